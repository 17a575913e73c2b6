#pragma once

#include <QJsonValue>
#include <QString>

namespace qv {

// Texts of the diagnostic report files.

// Compact JSON laid out for reading: a line break before and after every "{" and "}", and one
// after every "," that is followed by a quotation mark. Breaks go only between tokens, never
// inside a string, so the text stays valid JSON with the same content.
QString layOutReportJson(const QString& compactJson);
// The value written compactly, then laid out as above.
QString reportJsonText(const QJsonValue& value);
// The indented layout of the collector's files: two spaces per level, " : " between key and
// value, one member or element per line.
QString indentedReportJson(const QJsonValue& value);

} // namespace qv
