#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantMap>

namespace qv {

// Reads an XML document into nested maps: { root element name -> element }, where an element is
// a map of its attributes (texts), its child elements under their (local) element name (a
// repeated child becomes a list of elements, in document order) and its non-blank text under
// "text". Namespace processing is on: names are local names. Malformed XML gives an empty map
// and, when asked, the parser's reason with line and column.
QVariantMap dictionaryForXmlData(const QByteArray& data, QString* error = nullptr);

// The same for a file (resource paths included); an unreadable file gives an empty map.
QVariantMap dictionaryForXmlFile(const QString& path, QString* error = nullptr);

} // namespace qv
