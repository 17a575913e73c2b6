#pragma once

#include <QString>

namespace qv {

// A root folder of the diagnostic files: the application-support folder with `name` appended,
// percent-encoded with the characters allowed in a URL query (so "Application Support" reads
// "Application%20Support": the encoded path is the folder actually used). Created on first ask.
QString diagnosticsRootFolder(const QString& name);
// The same without creating anything.
QString diagnosticsRootPath(const QString& name);
// Creates the folder (with intermediate folders) unless something exists at the path.
void createDiagnosticsFolder(const QString& path);

} // namespace qv
