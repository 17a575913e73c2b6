#pragma once

#include <QJsonObject>
#include <QLoggingCategory>
#include <QString>

#include <optional>

namespace backend::statefile {

// A JSON object the back end keeps in its state folder. Nothing when the file does not exist; an
// empty object when it cannot be read (too large, not a JSON object): the file is then moved
// aside as "<path>.unreadable", so that the next write does not overwrite what it held, and the
// category logs where it went.
std::optional<QJsonObject> readObject(const QString& path, qint64 maxBytes, const QLoggingCategory& category,
                                      const char* what);
// Writes the object whole or not at all (a save file committed on success); a failure is logged.
bool writeObject(const QString& path, const QJsonObject& object, const QLoggingCategory& category, const char* what);

} // namespace backend::statefile
