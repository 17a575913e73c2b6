/*
 * Turns JSON values into report text in two independent layouts. One serializes compactly and then
 * inserts line breaks in a single scan over the characters; the other walks the value recursively
 * and indents by depth. Both leave the escaping of strings to QJsonDocument.
 */
#include "core/diagnostics/QVReportJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace qv {

QString layOutReportJson(const QString& compactJson)
{
    QString out;
    out.reserve(compactJson.size() + compactJson.size() / 8);
    bool inString = false;
    bool escaped = false;
    for (qsizetype i = 0; i < compactJson.size(); ++i) {
        const QChar c = compactJson.at(i);
        if (inString) {
            out += c;
            // An escaped character never ends the string: in "a\"b" the inner quote is skipped and
            // only the last one closes it. Otherwise braces and commas in the rest of the text
            // would be misread as tokens.
            if (escaped)
                escaped = false;
            else if (c == u'\\')
                escaped = true;
            else if (c == u'"')
                inString = false;
            continue;
        }
        switch (c.unicode()) {
        case u'"':
            inString = true;
            out += c;
            break;
        case u'{':
        case u'}':
            out += u'\n';
            out += c;
            out += u'\n';
            break;
        case u',':
            out += c;
            // The comma in {"a":1,"b":2} gets a break, the one in [1,2] does not. The size check
            // keeps a trailing comma from reading past the end.
            if (i + 1 < compactJson.size() && compactJson.at(i + 1) == u'"')
                out += u'\n';
            break;
        default:
            out += c;
        }
    }
    return out;
}

namespace {
QString compactText(const QJsonValue& value)
{
    if (value.isObject())
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    if (value.isArray())
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    // A scalar: write it inside an array and take the brackets off.
    const QString inArray = QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact));
    // For the number 5 the array text is "[5]", and dropping the first and last character leaves
    // "5".
    return inArray.mid(1, inArray.size() - 2);
}

void writeIndented(const QJsonValue& value, int level, QString& out)
{
    // Members sit one level deeper than their closing bracket: at level 1 they get four spaces and
    // the bracket two. The opening bracket needs no padding because the caller has already written
    // the indent or key before it.
    const QString pad(2 * (level + 1), u' ');
    const QString closePad(2 * level, u' ');
    if (value.isObject()) {
        const QJsonObject o = value.toObject();
        if (o.isEmpty()) {
            out += QStringLiteral("{\n\n%1}").arg(closePad);
            return;
        }
        out += QStringLiteral("{\n");
        bool first = true;
        for (auto it = o.begin(); it != o.end(); ++it) {
            if (!first)
                out += QStringLiteral(",\n");
            first = false;
            // Keys go through compactText() too, so quotes and backslashes in them come out
            // escaped.
            out += pad + compactText(QJsonValue(it.key())) + QStringLiteral(" : ");
            writeIndented(it.value(), level + 1, out);
        }
        out += u'\n' + closePad + u'}';
    } else if (value.isArray()) {
        const QJsonArray a = value.toArray();
        if (a.isEmpty()) {
            out += QStringLiteral("[\n\n%1]").arg(closePad);
            return;
        }
        out += QStringLiteral("[\n");
        bool first = true;
        for (const QJsonValue& v : a) {
            if (!first)
                out += QStringLiteral(",\n");
            first = false;
            out += pad;
            writeIndented(v, level + 1, out);
        }
        out += u'\n' + closePad + u']';
    } else {
        out += compactText(value);
    }
}
} // namespace

QString reportJsonText(const QJsonValue& value)
{
    return layOutReportJson(compactText(value));
}

QString indentedReportJson(const QJsonValue& value)
{
    QString out;
    writeIndented(value, 0, out);
    return out;
}

} // namespace qv
