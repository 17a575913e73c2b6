#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

// The pictures and fixed colours of the alert screens: the alert kinds' bells, the switch, fold
// and add pictures come with the screens' own resources and are found by the skin manager as
// common images; colours given as hexadecimal text.
namespace qv {

// Makes the screens' own pictures known to the skin manager (once; every lookup does it too).
void ensureAlertImages();
QIcon alertImage(const QString& name);
QColor alertHexColor(const QString& hex);

} // namespace qv
