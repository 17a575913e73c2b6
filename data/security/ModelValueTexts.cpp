/*
 * Reduces loosely typed values to the two forms the models keep, a flag or a text. Texts and UTF-8
 * bytes get their flag from textBool, floating values their text from numberText, and JSON values
 * other than null, lists and objects go on to jsonScalarText.
 */
#include "data/security/ModelValueTexts.h"

#include <QLocale>

namespace qv {

bool textBool(const QString& text)
{
    for (const QChar c : text) {
        // "-007" is true at the 7; "0.5" is false, since the point is the first character not
        // skipped. A text of skipped characters alone leaves the loop and is false.
        if (c.isSpace() || c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('0'))
            continue;
        return c == QLatin1Char('Y') || c == QLatin1Char('y') || c == QLatin1Char('T') || c == QLatin1Char('t') ||
               (c >= QLatin1Char('1') && c <= QLatin1Char('9'));
    }
    return false;
}

bool variantBool(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool();
    case QMetaType::QString: return textBool(v.toString());
    case QMetaType::QByteArray: return textBool(QString::fromUtf8(v.toByteArray()));
    default: return v.canConvert<double>() ? v.toDouble() != 0.0 : false;
    }
}

QString variantText(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::QString: return v.toString();
    // QVariant's own text for a boolean would be "true" or "false".
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort: return QString::number(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float: return numberText(v.toDouble());
    case QMetaType::QByteArray: return QString::fromUtf8(v.toByteArray());
    case QMetaType::QVariantList:
    case QMetaType::QVariantMap:
    case QMetaType::QJsonArray:
    case QMetaType::QJsonObject: return {};
    default: return v.canConvert<QString>() ? v.toString() : QString();
    }
}

std::optional<QString> jsonText(const QJsonValue& v)
{
    switch (v.type()) {
    // A null text inside a filled optional lets the caller tell a JSON null from a value it cannot
    // use.
    case QJsonValue::Null: return QString();
    case QJsonValue::Array:
    case QJsonValue::Object:
    case QJsonValue::Undefined: return std::nullopt;
    default: return jsonScalarText(v);
    }
}

} // namespace qv
