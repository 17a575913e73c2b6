/*
 * Keeps one server row of a comparison list as texts by field name and ties it to a list row and
 * its stock. A message goes through setValuesFromMessage into setValueForKey, where the subclass's
 * properties() decides which names are kept and the display codes are derived. rowWithRecord and
 * replaceRecord then copy the Hong Kong fields into the row's stock. compareAdrRows reads the same
 * texts by key and turns figures into numbers only while comparing, so the record itself holds no
 * numeric value.
 */
#include "market/model/QVComparisonRecords.h"

#include "core/base/QVLocalized.h"
#include "core/base/QVUnitFigures.h"
#include "core/common/TextNumber.h"
#include "data/security/QVStockModel.h"
#include "proto/QVMessageFields.h"

#include <google/protobuf/message.h>

#include <optional>

QString QVComparisonRecord::codeShowedOf(const QString& code)
{
    QString out = code;
    // The suffixes match by exact case, so "600000.SH" becomes "600000" while "600000.sh" stays
    // whole. A code without a listed suffix is returned as it came.
    for (const char* suffix : {".HK", ".hk", ".SH", ".SZ"}) {
        const qsizetype at = out.indexOf(QLatin1String(suffix));
        if (at >= 0)
            out = out.left(at);
    }
    return out;
}

QString QVComparisonRecord::value(const QString& key) const
{
    // The display codes live outside m_fields, so they are answered here first. An unknown key and
    // a field that was never set both give an empty string.
    if (key == QLatin1String("hkCodeShowed"))
        return m_hkCodeShowed;
    if (key == QLatin1String("ashareCodeShowed"))
        return m_ashareCodeShowed;
    return m_fields.value(key);
}

void QVComparisonRecord::setValueForKey(const QString& value, const QString& key)
{
    if (!properties().contains(key))
        return;
    m_fields.insert(key, value);
    // Deriving the display code in the same step keeps it in line with the stored code. An ADR
    // record never reaches the A-share branch, because its properties() lacks that name and the
    // call has already returned.
    if (key == QLatin1String("hkSecurityCode"))
        m_hkCodeShowed = codeShowedOf(value);
    else if (key == QLatin1String("ashareSecurityCode"))
        m_ashareCodeShowed = codeShowedOf(value);
}

void QVComparisonRecord::setValuesFromMessage(const google::protobuf::Message& message)
{
    const QVariantMap all = qv::QVMessageFields::toVariantMap(message);
    // Non-text fields are skipped. A field absent from the map keeps whatever text the record
    // already had.
    for (auto it = all.cbegin(); it != all.cend(); ++it)
        if (it.value().typeId() == QMetaType::QString)
            setValueForKey(it.value().toString(), it.key());
}

const QSet<QString>& QVMarketAHListModel::properties() const
{
    static const QSet<QString> names{
        QStringLiteral("hkSecurityCode"),      QStringLiteral("hkSecurityName"),
        QStringLiteral("hkDataType"),          QStringLiteral("hkLastPrice"),
        QStringLiteral("hkHighAndLow"),        QStringLiteral("hkHighAndLowLimited"),
        QStringLiteral("hkTurnOverRatio"),     QStringLiteral("ashareSecurityCode"),
        QStringLiteral("ashareSecurityName"),  QStringLiteral("ashareDataType"),
        QStringLiteral("ashareLastPrice"),     QStringLiteral("ashareHighAndLow"),
        QStringLiteral("ashareHighAndLowLimited"), QStringLiteral("ashareTurnOverRatio"),
        QStringLiteral("totalMarketCap"),      QStringLiteral("premiumLimited"),
        QStringLiteral("premiumLimitedRange"), QStringLiteral("isRealTime"),
        QStringLiteral("warningSign"),
    };
    return names;
}

// Names match by exact case: the turnover ratio is hkTurnoverRatio here but hkTurnOverRatio in the
// AH list, and the wrong spelling would be dropped silently by setValueForKey.
const QSet<QString>& QVMarketADRModel::properties() const
{
    static const QSet<QString> names{
        QStringLiteral("hkSecurityCode"),        QStringLiteral("hkSecurityName"),
        QStringLiteral("hkDataType"),            QStringLiteral("hkLastPrice"),
        QStringLiteral("hkHighAndLow"),          QStringLiteral("hkHighAndLowLimited"),
        QStringLiteral("hkTurnoverRatio"),       QStringLiteral("hkTotalMarketCap"),
        QStringLiteral("highAndLowLimitedToHk"), QStringLiteral("highAndLowToHk"),
        QStringLiteral("usSecurityCode"),        QStringLiteral("usDataType"),
        QStringLiteral("exchangePrice"),         QStringLiteral("usLastPrice"),
        QStringLiteral("usHighAndLow"),          QStringLiteral("usHighAndLowLimited"),
        QStringLiteral("exchangeRate"),          QStringLiteral("isRealTime"),
        QStringLiteral("warningSign"),
    };
    return names;
}

// ---------------------------------------------------------------- list row

QVComparisonRow::Ptr QVComparisonRow::rowWithRecord(std::shared_ptr<QVComparisonRecord> record)
{
    auto row = std::make_shared<QVComparisonRow>();
    row->m_record = std::move(record);
    // The stock must be attached before applyToStock, which does nothing without one. With a null
    // record the row keeps this blank stock.
    row->setStockModel(std::make_shared<QVStockModel>());
    row->applyToStock();
    return row;
}

void QVComparisonRow::replaceRecord(std::shared_ptr<QVComparisonRecord> record)
{
    if (!record)
        return;
    m_record = std::move(record);
    applyToStock();
}

void QVComparisonRow::applyToStock()
{
    const auto stock = stockModel();
    if (!m_record || !stock)
        return;
    // The remind sign is read before the stock is initialised again and put back afterwards, so it
    // survives the new record. The record's own warningSign text is not used here.
    const QString sign = stock->warningSign();
    stock->initWithCode(m_record->hkSecurityCode(), m_record->hkSecurityName(), m_record->hkDataType());
    stock->setIsRealTime(m_record->isRealTime());
    stock->setWarningSign(sign);
}

// ---------------------------------------------------------------- client order and signs

namespace qv::comparison {

int signOf(const QString& text)
{
    const double v = qv::textDoubleValue(text);
    return v > 0 ? 1 : v < 0 ? -1 : 0;
}

namespace {

// Gives no value for blank text alone; any other text, even "--", counts as present and is ordered
// by the number it is read as. A market value that amountValue cannot read also falls back to the
// plain number.
std::optional<double> cmpAdrFigure(const QString& key, const QString& text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    if (key == QLatin1String("hkTotalMarketCap")) {
        // "1.23万" or "12.3K": the amount, in either language's units.
        if (const std::optional<double> v = qv::units::amountValue(text))
            return *v;
    }
    return qv::textDoubleValue(text);
}

} // namespace

int compareAdrRows(const QString& key, bool ascending, const QVComparisonRecord& a, const QVComparisonRecord& b)
{
    static const QSet<QString> texts{QStringLiteral("hkSecurityCode"), QStringLiteral("hkSecurityName"),
                                     QStringLiteral("usSecurityCode")};
    static const QSet<QString> figures{
        QStringLiteral("hkLastPrice"),     QStringLiteral("highAndLowLimitedToHk"), QStringLiteral("hkHighAndLowLimited"),
        QStringLiteral("hkHighAndLow"),    QStringLiteral("hkTurnoverRatio"),       QStringLiteral("exchangePrice"),
        QStringLiteral("usHighAndLow"),    QStringLiteral("exchangeRate"),          QStringLiteral("usHighAndLowLimited"),
        QStringLiteral("hkTotalMarketCap"),
    };
    // Texts compare by character code, so Chinese names follow their Unicode values, not their
    // pronunciation.
    if (texts.contains(key)) {
        const int c = QString::compare(a.value(key), b.value(key));
        return ascending ? c : -c;
    }
    // A key in neither set, such as usLastPrice, makes every pair equal, so a stable sort would
    // leave the rows as they were.
    if (!figures.contains(key))
        return 0;
    const std::optional<double> x = cmpAdrFigure(key, a.value(key));
    const std::optional<double> y = cmpAdrFigure(key, b.value(key));
    // Two missing figures must be equal; otherwise each row would claim to follow the other and
    // the sort would have no consistent order. The missing cases return before the direction is
    // applied, which is why descending does not move them to the front.
    if (!x && !y)
        return 0;
    // A missing figure goes last in either direction.
    if (!x)
        return 1;
    if (!y)
        return -1;
    if (*x == *y)
        return 0;
    const int c = *x < *y ? -1 : 1;
    return ascending ? c : -c;
}

} // namespace qv::comparison
