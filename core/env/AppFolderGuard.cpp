/*
 * Deletes files and folders only when they lie inside the application's data folder. A removal
 * passes a check on the written path first and, if something exists there, a second one on the
 * path with links resolved.
 */
#include "core/env/AppFolderGuard.h"

#include "core/common/CommonTools.h"
#include "core/base/QVLogging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace qv {

bool AppFolderGuard::isInsideApplicationData(const QString& path)
{
    if (path.isEmpty())
        return false;
    // Canonical paths are empty for what does not exist, so a missing data folder or item gives
    // false.
    const QString root = QFileInfo(CommonTools::applicationSupportPath()).canonicalFilePath();
    if (root.isEmpty())
        return false;
    const QFileInfo info(path);
    // A link is judged by where it sits (its folder's canonical path plus its own name): removing
    // a link removes the link, not its target.
    QString canonical;
    if (info.isSymLink()) {
        const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
        if (folder.isEmpty())
            return false;
        canonical = folder + u'/' + info.fileName();
    } else {
        canonical = info.canonicalFilePath();
    }
    if (canonical.isEmpty())
        return false;
    // The added slash keeps a sibling out: with the root /u/App, /u/App2/x does not match. The
    // root itself does not count as inside.
    return canonical.startsWith(root + u'/') && canonical.size() > root.size() + 1;
}

namespace {
// The path, written out without "." and ".." components, lies strictly inside the data folder.
bool lexicallyInside(const QString& path)
{
    // Works on text, so it can also judge a path where nothing exists. Both spellings of the root
    // are accepted, as the caller's path may or may not have its links resolved. /u/App/../x
    // becomes /u/x and is refused.
    const QString raw = QDir::cleanPath(CommonTools::applicationSupportPath());
    const QString canonical = QFileInfo(raw).canonicalFilePath();
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    return clean.startsWith(raw + u'/') || (!canonical.isEmpty() && clean.startsWith(canonical + u'/'));
}
} // namespace

bool AppFolderGuard::removeRecursively(const QString& path)
{
    if (path.isEmpty() || !lexicallyInside(path)) {
        qCWarning(lcCore) << "refusing to remove" << path << ": it is not inside the application's data folder";
        return false;
    }
    const QFileInfo info(path);
    // exists() follows links, so a dangling link needs the second test to be removed. An item
    // already gone counts as success.
    if (!info.exists() && !info.isSymLink())
        return true;
    // Catches a linked folder on the way: /u/App/l/x passes the text check, but fails here if l
    // points outside.
    if (!isInsideApplicationData(path)) {
        qCWarning(lcCore) << "refusing to remove" << path << ": it is not inside the application's data folder";
        return false;
    }
    bool ok = false;
    // isDir() is also true for a link to a folder; such a link goes to QFile::remove, which leaves
    // its target alone.
    if (info.isDir() && !info.isSymLink())
        ok = QDir(path).removeRecursively();
    else
        ok = QFile::remove(path);
    if (!ok)
        qCWarning(lcCore) << "Failed to remove item at" << path;
    return ok;
}

} // namespace qv
