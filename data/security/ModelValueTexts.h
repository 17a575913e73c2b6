#pragma once

#include <QJsonValue>
#include <QString>
#include <QVariant>

#include "core/common/TextNumber.h"

#include <optional>

// How the models turn the values they are given into the texts and flags they keep. Every
// record that stores server numbers as text uses these, so one number always reads the same.
namespace qv {

// The boolean reading of a text: true on the first "Y", "y", "T", "t" or digit 1-9 after
// blanks, a sign and leading zeros.
bool textBool(const QString& text);
// The boolean reading of a key-value input: booleans as they are, texts by textBool, numbers
// non-zero; anything else false.
bool variantBool(const QVariant& v);
// Text form of a key-value input; an unusable value (a list, a map) gives a null text.
QString variantText(const QVariant& v);
// Text form of a mapper input; std::nullopt when the value cannot fill a text field.
std::optional<QString> jsonText(const QJsonValue& v);

} // namespace qv
