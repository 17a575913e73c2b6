#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

namespace qv {

// The colours and images of the shared helpers and the developer screens, asked for by their
// skin names ("kTheme_trade_bg", "QVPanel_closed" ...), from the skin manager once a skin is in
// place. Before that, and for names the skin does not list, the light skin's values are given from
// here; a name known nowhere gives an invalid colour or a null icon.
QColor themeColor(const QString& name);
QIcon themeImage(const QString& name);

} // namespace qv
