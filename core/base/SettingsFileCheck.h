#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// A look at a settings file (the INI form the settings library writes) before the library reads
// it. Values written as "@Variant(...)" or "@DateTime(...)" hold the binary stream of a value,
// which the library decodes while it opens the file, trusting every stored length and count: a
// damaged count makes it reserve memory for billions of elements and ends the program at start.
// Each such value is scanned here the way the library will read it (the same line, quote and
// escape rules), and its stream walked: every length and count within the bytes left, known
// types only, a bounded nesting depth, nothing left over after the value.
namespace qv {

struct SettingsFileVerdict {
    bool sound = true;
    QString problem; // what is wrong and on which line, for the log (never a value's content)
};

// The file's bytes as the library would read them.
SettingsFileVerdict checkSettingsFileBytes(QByteArrayView bytes);
// The file at `path`; a missing or unreadable file is sound (the library starts empty then).
SettingsFileVerdict checkSettingsFile(const QString& path);

// One stored value's stream: the bytes between "@Variant(" (or "@DateTime(") and the closing
// parenthesis, as Latin-1. `problem` (if given) says what is wrong.
bool isSoundStoredVariant(QByteArrayView stream, bool dateTimeForm, QString* problem = nullptr);

// Moves a damaged file aside, next to it with ".damaged-<UTC time>" added to its name, and
// answers the new path; an empty string when it could not be moved.
QString moveDamagedSettingsFileAside(const QString& path);

} // namespace qv
