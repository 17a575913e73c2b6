#pragma once

#include <QString>

#include <functional>

class QMenu;
class QWidget;

namespace qv::ticks {

// What the session menu of a tick screen asks of its owner, read each time the menu opens.
struct SessionMenuHooks {
    std::function<qint64()> current;       // the period shown (-3, -1, 1 or -2)
    std::function<bool()> offersOvernight; // the night session's item is shown
    std::function<bool()> offersExtended;  // the pre-market and after-hours items are shown
    std::function<void(qint64)> chosen;    // an item was picked
};

// The menu of the night, pre-market, regular and after-hours ticks (each item carrying its period
// as data, object name "bfAftSelMenu"); the check mark and the items on offer follow the hooks as
// it opens.
QMenu* makeSessionMenu(QWidget* parent, const QString& regularTitle, SessionMenuHooks hooks);

} // namespace qv::ticks
