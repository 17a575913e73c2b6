/*
 * Derives a security's shown code, market, stock type, block type and pre-IPO mark from its code
 * and data type. The setters do the deriving, so their order matters: decoding the data type reads
 * the code, and the sub-type refinement does nothing until both are set. Some steps look the code
 * up in the code table, so their result depends on what is loaded at that moment. The archive
 * stores just the three input texts, from which the setters derive the rest again.
 */
#include "data/security/QVStockItem.h"

#include "data/security/QVSearchStockData.h"
#include "data/security/QVStockList.h"
#include "data/security/SecurityKinds.h"
#include "data/security/SecurityServices.h"
#include "data/storage/VersionedArchive.h"

#include <QIODevice>
#include <QVariantMap>

namespace {
constexpr quint32 kArchiveMagic = 0x51565349; // "QVSI"
constexpr quint16 kArchiveVersion = 1;
} // namespace

QVStockItem::QVStockItem(const QString& code, const QString& name, const QString& dataType)
{
    initWithCode(code, name, dataType);
}

void QVStockItem::initWithCode(const QString& code, const QString& name, const QString& dataType)
{
    setSecurityCode(code);
    setName(name);
    setDataType(dataType);
}

bool QVStockItem::isEffective(const QVStockItem* item)
{
    return item && !item->securityCode().isEmpty() && !item->dataType().isEmpty();
}

void QVStockItem::setName(const QString& name)
{
    QString v = name.isNull() ? QString(QLatin1String("")) : name;
    // Underscores can be recognised as option separators only once the data type is known;
    // setDataType repeats the replacement for a name that was set earlier.
    if (!m_dataType.isEmpty() && qv::isUSOptionStockType(m_marketType, m_stockType))
        v.replace(QLatin1Char('_'), QLatin1Char(' '));
    m_name = v;
}

void QVStockItem::setSecurityCode(const QVariant& code)
{
    if (code.typeId() != QMetaType::QString)
        return;
    setSecurityCode(code.toString());
}

void QVStockItem::setSecurityCode(const QString& code)
{
    // An empty code cannot clear the item, and setting the same code again repeats no lookup.
    if (code.isEmpty() || code == m_securityCode)
        return;
    m_securityCode = code;
    m_isPreIpo = qv::SecurityServices::current()->isGreyMarketStock(code);
    if (code.contains(QLatin1String(".SZ")) || code.contains(QLatin1String(".SH"))) {
        if (const auto row = QVStockList::searchStock(code))
            m_aBlockType = row->aBlockType();
    }
    qsizetype at = code.indexOf(QLatin1String(".HK"), 0, Qt::CaseInsensitive);
    if (at < 0)
        at = code.indexOf(QLatin1String(".SH"), 0, Qt::CaseInsensitive);
    if (at < 0)
        at = code.indexOf(QLatin1String(".SZ"), 0, Qt::CaseInsensitive);
    // The suffix search ignores case, so "00700.hk" gives "00700", while a code without one of the
    // three suffixes is shown whole.
    m_codeShowed = at >= 0 ? code.left(at) : code;
}

void QVStockItem::setDataType(const QVariant& dataType)
{
    if (dataType.typeId() != QMetaType::QString)
        return;
    setDataType(dataType.toString());
}

void QVStockItem::setDataType(const QString& dataType)
{
    if (dataType.isEmpty())
        return;
    // "20000" is always processed again: its stock type depends on the code table, which may
    // have been loaded since.
    if (dataType == m_dataType && dataType != QLatin1String("20000"))
        return;
    m_dataType = dataType;
    qv::decodeDataType(m_marketType, m_stockType, m_dataType, m_securityCode);
    if (qv::isUSOptionStockType(m_marketType, m_stockType) && !m_name.isEmpty())
        m_name.replace(QLatin1Char('_'), QLatin1Char(' '));
    // Comes last because it may override the stock type just decoded.
    updateStockTypeWithSub();
}

void QVStockItem::setSecurityCodeDataType(const QString& code, const QString& dataType)
{
    setSecurityCode(code);
    setDataType(dataType);
}

void QVStockItem::setEnName(const QString& v)
{
    // Null stays null, which localizedName tells apart from an empty text.
    m_enName = v.isNull() ? QString() : v.toUpper();
}

void QVStockItem::setSubType(const QString& v)
{
    const bool changed = m_subType.isNull() || v != m_subType;
    m_subType = v;
    if (changed)
        updateStockTypeWithSub();
}

void QVStockItem::updateStockTypeWithSub()
{
    if (m_dataType.isEmpty() || m_securityCode.isEmpty())
        return;
    if (m_dataType == QLatin1String("20000")) {
        // Here the table row's sub-type alone decides; for "10000" the item's own sub-type counts
        // too, but only when the table has a row for the code.
        const auto row = QVStockList::searchStock(m_securityCode);
        if (row && row->subType() == QLatin1String("20"))
            m_stockType = 201;
    } else if (m_dataType == QLatin1String("10000")) {
        const auto row = QVStockList::searchStock(m_securityCode);
        if (!row)
            return;
        if (row->subType() == QLatin1String("RIGHTS") || m_subType == QLatin1String("RIGHTS"))
            m_stockType = 6;
    }
}

QString QVStockItem::localizedName()
{
    const int language = qv::SecurityServices::current()->localizedType();
    const QString preferred = language == 1 ? m_ftName : language == 2 ? m_enName : m_cnName;
    // An empty but non-null preferred name still goes on to the fallback below: English, then
    // ftName, then cnName.
    if (!preferred.isNull()) {
        m_name = preferred;
        if (!preferred.isEmpty())
            return preferred;
    }
    if (!m_enName.isEmpty())
        m_name = m_enName;
    else if (!m_ftName.isEmpty())
        m_name = m_ftName;
    else
        m_name = m_cnName;
    // Returns the preferred text even when the name came from the fallback: with language 1, a
    // null ftName and enName "ABC", the name becomes "ABC" but the result is null.
    return preferred;
}

QByteArray QVStockItem::encodeWithCoder() const
{
    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    // Must match the version set in decodeArchive, or the map may be read differently from how it
    // was written.
    s.setVersion(QDataStream::Qt_6_4);
    QVariantMap keyed;
    keyed.insert(QStringLiteral("securityCode"), m_securityCode);
    keyed.insert(QStringLiteral("name"), m_name);
    keyed.insert(QStringLiteral("dataType"), m_dataType);
    s << kArchiveMagic << kArchiveVersion << keyed;
    return out;
}

bool QVStockItem::decodeArchive(const QByteArray& archive, QString* code, QString* name, QString* dataType)
{
    QDataStream s(archive);
    s.setVersion(QDataStream::Qt_6_4);
    quint32 magic = 0;
    quint16 version = 0;
    QVariantMap keyed;
    s >> magic >> version;
    // An archive shorter than the header's six bytes (4 + 2) fails the status test here, so the
    // slice below stays within the data.
    if (s.status() != QDataStream::Ok || magic != kArchiveMagic || version != kArchiveVersion)
        return false;
    // A damaged archive must not size the map by a stored count (see VersionedArchive).
    if (!qv::VersionedArchive::isSoundStream(QByteArrayView(archive).sliced(sizeof magic + sizeof version),
                                             QMetaType::QVariantMap))
        return false;
    s >> keyed;
    // The output texts are written only after this last test, so a failed decode leaves them
    // untouched.
    if (s.status() != QDataStream::Ok)
        return false;
    *code = keyed.value(QStringLiteral("securityCode")).toString();
    *name = keyed.value(QStringLiteral("name")).toString();
    *dataType = keyed.value(QStringLiteral("dataType")).toString();
    return true;
}
