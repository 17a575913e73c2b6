/*
 * Reads and replaces whole JSON object files, keeping no state between calls; failures reach the
 * caller only through the return value and the log.
 */
#include "backend/state/StateFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>

namespace backend::statefile {

std::optional<QJsonObject> readObject(const QString& path, qint64 maxBytes, const QLoggingCategory& category,
                                      const char* what)
{
    QFile file(path);
    if (!file.exists())
        return std::nullopt;
    QJsonParseError parse{};
    QJsonDocument doc;
    // The size is checked before opening, so an oversized file is never loaded; doc then stays
    // null and takes the same path as bad JSON.
    if (file.size() <= maxBytes && file.open(QIODevice::ReadOnly))
        doc = QJsonDocument::fromJson(file.readAll(), &parse);
    file.close();
    if (doc.isObject())
        return doc.object();
    const QString aside = path + QStringLiteral(".unreadable");
    // QFile::rename does not overwrite, so an earlier set-aside copy must go first; only the
    // latest is kept.
    QFile::remove(aside);
    QFile::rename(path, aside);
    qCWarning(category).noquote() << "saved" << what << "not read:" << path << parse.errorString()
                                  << "- the file is kept as" << aside;
    return QJsonObject();
}

bool writeObject(const QString& path, const QJsonObject& object, const QLoggingCategory& category, const char* what)
{
    QSaveFile file(path);
    // The folder must exist before open, which creates the temporary file there; a failed step
    // skips commit, leaving the old file untouched.
    if (QDir().mkpath(QFileInfo(path).absolutePath()) && file.open(QIODevice::WriteOnly)
        && file.write(QJsonDocument(object).toJson(QJsonDocument::Compact)) >= 0 && file.commit())
        return true;
    qCWarning(category).noquote() << "saved" << what << "not written:" << path << file.errorString();
    return false;
}

} // namespace backend::statefile
