/*
 * Packs a folder into a zip archive and reads an archive back into memory, both through minizip.
 * Each function opens its own handle, works through the entries until the first failure clears its
 * ok flag, and closes the handle on the one way out after that; nothing is kept between calls. The
 * Unix mark and file mode written when packing are the same fields the reader uses to tell links
 * and folders from files.
 */
#include "core/diagnostics/QVZipArchive.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <minizip/unzip.h>
#include <minizip/zip.h>

#include <sys/stat.h>

namespace qv {

namespace {
void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}
} // namespace

bool zipFolderContents(const QString& folder, const QString& zipPath, QString* error)
{
    // Comes before the folder is looked at, so a missing folder does not leave an older archive to
    // be taken for a new one.
    QFile::remove(zipPath);
    const QDir root(folder);
    if (!root.exists()) {
        setError(error, QStringLiteral("no folder %1").arg(folder));
        return false;
    }
    const QByteArray nativeZip = QFile::encodeName(zipPath);
    zipFile zf = zipOpen64(nativeZip.constData(), APPEND_STATUS_CREATE);
    if (!zf) {
        setError(error, QStringLiteral("cannot create %1").arg(zipPath));
        return false;
    }
    bool ok = true;
    // Only files are listed, so an empty subfolder leaves no trace in the archive. Without the
    // Hidden flag, dot files would be left out.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (ok && it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        if (!info.isFile() || info.isSymLink())
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            setError(error, QStringLiteral("cannot read %1").arg(path));
            ok = false;
            break;
        }
        // The whole file is held in memory while it is added, one file at a time.
        const QByteArray data = file.readAll();
        // With the folder /d, the file /d/logs/a.txt is stored as logs/a.txt.
        const QByteArray name = root.relativeFilePath(path).toUtf8();
        zip_fileinfo zi = {};
        const QDateTime t = info.lastModified();
        zi.tmz_date.tm_sec = static_cast<uInt>(t.time().second());
        zi.tmz_date.tm_min = static_cast<uInt>(t.time().minute());
        zi.tmz_date.tm_hour = static_cast<uInt>(t.time().hour());
        zi.tmz_date.tm_mday = static_cast<uInt>(t.date().day());
        // minizip counts months from 0 while QDate counts from 1, so January goes in as 0. The
        // year is passed in full.
        zi.tmz_date.tm_mon = static_cast<uInt>(t.date().month() - 1);
        zi.tmz_date.tm_year = static_cast<uInt>(t.date().year());
        // The upper 16 bits hold the Unix mode: S_IFREG | 0644 is 0x81A4, stored as 0x81A40000.
        // The source file's own permissions are not carried over.
        zi.external_fa = static_cast<uLong>(S_IFREG | 0644) << 16;
        // Version made by: Unix (3), so that readers honour the file mode.
        if (zipOpenNewFileInZip4_64(zf, name.constData(), &zi, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                    Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY,
                                    nullptr, 0, (3 << 8) | 20, 1 << 11 /* names are UTF-8 */,
                                    data.size() > 0xffffffffLL ? 1 : 0)
            != ZIP_OK) {
            setError(error, QStringLiteral("cannot add %1").arg(path));
            ok = false;
            break;
        }
        // An empty file skips the write and still gets its entry, with no content.
        if (!data.isEmpty() && zipWriteInFileInZip(zf, data.constData(), static_cast<unsigned>(data.size())) != ZIP_OK) {
            setError(error, QStringLiteral("cannot write %1").arg(path));
            ok = false;
        }
        if (zipCloseFileInZip(zf) != ZIP_OK)
            ok = false;
    }
    // Runs after a failure too, since it releases the handle; on success it writes the central
    // directory, so an error here means the archive cannot be used.
    if (zipClose(zf, nullptr) != ZIP_OK)
        ok = false;
    // Must follow zipClose, which still writes to the file.
    if (!ok)
        QFile::remove(zipPath);
    return ok;
}

bool readZipEntries(const QString& zipPath, QList<ZipEntry>* entries, QString* error, qint64 maxTotalBytes)
{
    // After a failure the list still holds the entries read before it, so the return value has to
    // be checked before the list is used.
    entries->clear();
    const QByteArray nativeZip = QFile::encodeName(zipPath);
    unzFile uf = unzOpen64(nativeZip.constData());
    if (!uf) {
        setError(error, QStringLiteral("not a zip archive"));
        return false;
    }
    qint64 total = 0;
    bool ok = true;
    int rc = unzGoToFirstFile(uf);
    while (rc == UNZ_OK) {
        unz_file_info64 fi = {};
        char name[1024] = {};
        // One byte less than the buffer is offered, so the zeroed last byte always ends the name.
        if (unzGetCurrentFileInfo64(uf, &fi, name, sizeof(name) - 1, nullptr, 0, nullptr, 0) != UNZ_OK) {
            setError(error, QStringLiteral("unreadable entry"));
            ok = false;
            break;
        }
        ZipEntry entry;
        entry.name = QString::fromUtf8(name, static_cast<qsizetype>(qstrnlen(name, sizeof(name))));
        // The high byte names the system that made the entry. The mode bits are believed only for
        // 3 (Unix); for others, just a trailing slash marks a folder.
        const int madeBy = static_cast<int>(fi.version >> 8);
        const unsigned mode = static_cast<unsigned>(fi.external_fa >> 16);
        entry.isLink = madeBy == 3 && (mode & S_IFMT) == S_IFLNK;
        entry.isFolder = entry.name.endsWith(u'/') || (madeBy == 3 && (mode & S_IFMT) == S_IFDIR);
        if (!entry.isFolder && !entry.isLink) {
            // The declared size is counted before anything is inflated. Under the default limit of
            // 67108864 bytes, entries of 40 MiB and 30 MiB stop at the second one.
            total += static_cast<qint64>(fi.uncompressed_size);
            if (total > maxTotalBytes) {
                setError(error, QStringLiteral("archive too large"));
                ok = false;
                break;
            }
            if (unzOpenCurrentFile(uf) != UNZ_OK) {
                setError(error, QStringLiteral("cannot open entry %1").arg(entry.name));
                ok = false;
                break;
            }
            char buf[16384];
            int n = 0;
            while ((n = unzReadCurrentFile(uf, buf, sizeof(buf))) > 0) {
                entry.data.append(buf, n);
                // Holds the entry to the size it declared, on which the total above relies.
                // Setting n to -1 sends the overrun through the same failure branch as a read
                // error.
                if (entry.data.size() > static_cast<qint64>(fi.uncompressed_size)) {
                    n = -1;
                    break;
                }
            }
            // The close comes first in the condition so that it also runs after a failed read. It
            // reports a checksum mismatch once the entry was read to its end.
            if (unzCloseCurrentFile(uf) != UNZ_OK || n < 0) {
                setError(error, QStringLiteral("corrupt entry %1").arg(entry.name));
                ok = false;
                break;
            }
        }
        entries->append(std::move(entry));
        rc = unzGoToNextFile(uf);
    }
    // Leaving the loop with any other code means the walk broke off before the end of the list.
    if (ok && rc != UNZ_END_OF_LIST_OF_FILE) {
        setError(error, QStringLiteral("corrupt archive"));
        ok = false;
    }
    unzClose(uf);
    return ok;
}

} // namespace qv
