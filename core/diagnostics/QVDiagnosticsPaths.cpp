#include "core/diagnostics/QVDiagnosticsPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

namespace qv {

QString diagnosticsRootPath(const QString& name)
{
    const QString plain = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + u'/' + name;
    // Characters a URL query may hold besides the unreserved ones stay as they are.
    return QString::fromUtf8(QUrl::toPercentEncoding(plain, "!$&'()*+,/:;=?@"));
}

void createDiagnosticsFolder(const QString& path)
{
    if (!QFileInfo::exists(path))
        QDir().mkpath(path);
}

QString diagnosticsRootFolder(const QString& name)
{
    const QString path = diagnosticsRootPath(name);
    createDiagnosticsFolder(path);
    return path;
}

} // namespace qv
