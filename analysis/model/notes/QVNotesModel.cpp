/*
 * Turns a note into its stored JSON text and back, and keeps its tag list and the day order of a
 * list. Reading goes in two steps: dictionaryWithJsonString() parses the text and decodes Cont,
 * then fromDictionary() copies the known keys. Writing refuses a text that cannot be encoded, so a
 * caller must check for a missing result before sending.
 */
#include "analysis/model/notes/QVNotesModel.h"

#include "core/common/CommonTools.h"
#include "core/common/CountStringCodec.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUuid>

namespace {

// One JSON string value, written by the JSON writer (quotes and escapes included).
QString jsonString(const QString& value)
{
    // The JSON writer takes only an array or an object at the top, so the value is wrapped in an
    // array and the two brackets are cut off: ["a"] becomes "a", with its quotes.
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

QString textOf(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return QString();
    switch (v.typeId()) {
    case QMetaType::Double: {
        const double d = v.toDouble();
        // Whole numbers lose their decimal part, so 1.0 becomes "1" and a numeric Status compares
        // equal to the text constants.
        if (d == double(qint64(d)))
            return QString::number(qint64(d));
        return QString::number(d, 'g', 15);
    }
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    default:
        return v.canConvert<QString>() ? v.toString() : QString();
    }
}

} // namespace

QString QVNotesModel::get_ONLYID()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

bool QVNotesModel::validateNumberString(const QString& text)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]*$"));
    return hex.match(text).hasMatch();
}

std::optional<QVariantMap> QVNotesModel::dictionaryWithJsonString(const QString& text)
{
    // Null and empty differ: a null text gives an empty dictionary, while an empty text that is
    // not null fails to parse and gives nothing.
    if (text.isNull())
        return QVariantMap();
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        qWarning("json解析失败：%s", qPrintable(error.error != QJsonParseError::NoError ? error.errorString()
                                                                                  : QStringLiteral("not an object")));
        return std::nullopt;
    }
    QVariantMap map = doc.object().toVariantMap();
    const QVariant cont = map.value(QStringLiteral("Cont"));
    // Cont may also be plain text. A value such as "hello" has non-hexadecimal letters and is kept
    // as it stands, as is one whose decoding comes out empty.
    if (cont.typeId() == QMetaType::QString && validateNumberString(cont.toString())) {
        QString decoded = qv::CountStringCodec::HexToBin(cont.toString());
        // GBK has a code for the full-width yen sign U+FFE5 but none for U+00A5, so the exchange
        // keeps the text storable.
        if (!decoded.isEmpty())
            map.insert(QStringLiteral("Cont"), decoded.replace(QChar(0x00A5), QChar(0xFFE5)));
    }
    return map;
}

QVNotesModel QVNotesModel::fromDictionary(const QVariantMap& map)
{
    QVNotesModel m;
    const auto take = [&map](const char* key, QString& into) {
        const auto it = map.constFind(QString::fromLatin1(key));
        // A key that is absent leaves the member at its empty default.
        if (it != map.constEnd())
            into = textOf(it.value());
    };
    take("Guid", m.Guid);
    take("Status", m.Status);
    take("Title", m.Title);
    take("Date", m.Date);
    take("Cont", m.Cont);
    take("Keys", m.Keys);
    return m;
}

std::optional<QVNotesModel> QVNotesModel::fromStoredText(const QString& text)
{
    const std::optional<QVariantMap> map = dictionaryWithJsonString(text);
    if (!map)
        return std::nullopt;
    return fromDictionary(*map);
}

std::optional<QString> QVNotesModel::storedForm() const
{
    const QString hex = qv::CountStringCodec::BinToHex(Cont);
    // An empty result for a text that is not empty means the encoding failed; an empty Cont is
    // valid and is written as "".
    if (hex.isEmpty() && !Cont.isEmpty())
        return std::nullopt;
    return QStringLiteral("{\"Guid\":%1,\"Status\":%2,\"Title\":%3,\"Date\":%4,\"Cont\":%5,\"Keys\":%6}")
        .arg(jsonString(Guid), QString::number(Status.toInt()), jsonString(Title), jsonString(Date), jsonString(hex),
             jsonString(Keys));
}

QString QVNotesModel::tagWith(const QString& name, const QString& securityCode)
{
    return QStringLiteral("$%1(%2)$").arg(name, securityCode);
}

QString QVNotesModel::codeOfTag(const QString& tag)
{
    // The last "(" is used because a name may contain brackets itself: "$A(B)(123)$" gives "123".
    const qsizetype open = tag.lastIndexOf(u'(');
    if (open < 0)
        return QString();
    const qsizetype close = tag.indexOf(u')', open + 1);
    return close < 0 ? tag.mid(open + 1) : tag.mid(open + 1, close - open - 1);
}

QString QVNotesModel::keysAddingTag(const QString& keys, const QString& tag)
{
    // A substring test is enough for tags built by tagWith(), since the closing ")$" keeps
    // "$A(1)$" from matching inside "$A(10)$".
    if (!keys.isEmpty() && keys.contains(tag))
        return keys;
    return keys.isEmpty() ? tag : QStringLiteral("%1^%2").arg(keys, tag);
}

QString QVNotesModel::keysPrunedForText(const QString& keys, const QString& text)
{
    if (keys.isEmpty())
        return keys;
    QStringList kept;
    // Keys "$A(1)$^$B(2)$" with a text that holds only the second tag become "$B(2)$", with no
    // stray separator.
    for (const QString& tag : keys.split(u'^'))
        if (!CommonTools::getRangeStr(text, tag).isEmpty())
            kept << tag;
    return kept.join(u'^');
}

void QVNotesModel::dataSort(QList<QVNotesModel>& notes)
{
    const qsizetype count = notes.size();
    const QString midnight = QStringLiteral(" 00:00:00");
    for (qsizetype p = 0; p < count; ++p)
        for (qsizetype i = 1; i < count - p; ++i)
            if (CommonTools::compareDateWithDate(notes[i - 1].Date + midnight, notes[i].Date + midnight) < 0)
                notes.swapItemsAt(i - 1, i);
}
