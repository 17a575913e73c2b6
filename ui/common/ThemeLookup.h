#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

namespace qv {

// The colours and images of the shared helpers and the developer screens, asked for by their
// skin names ("kTheme_trade_bg", "QVPanel_closed" ...). Until the skin manager answers these
// names the light skin's values are given from here; an unknown name gives an invalid colour
// or a null icon.
QColor themeColor(const QString& name);
QIcon themeImage(const QString& name);

} // namespace qv
