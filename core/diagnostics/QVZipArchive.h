#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace qv {

// Zip archives of the diagnostic folders.

// Writes every regular file under `folder` (recursively; links are skipped) into a new archive
// at `zipPath`, replacing it, with paths relative to the folder. False with a reason on failure
// (no archive is left behind then).
bool zipFolderContents(const QString& folder, const QString& zipPath, QString* error = nullptr);

struct ZipEntry {
    QString name;        // the path stored in the archive, as it stands
    QByteArray data;     // empty for folders and links
    bool isFolder = false;
    bool isLink = false; // a symbolic link recorded by a Unix zip tool
};

// Reads every entry of the archive. Reading stops with an error when the inflated content would
// exceed maxTotalBytes, or an entry is unreadable.
bool readZipEntries(const QString& zipPath, QList<ZipEntry>* entries, QString* error = nullptr,
                    qint64 maxTotalBytes = 64 * 1024 * 1024);

} // namespace qv
