#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

namespace qv {

// The small pictures of the order ticket: the skin's image of the name when the skin has one,
// else a simple drawing of our own in the given colour.
enum class TicketGlyph { Minus, Plus, PriceLock, QuantityLock, OpenLock, ArrowDown, Alarm, Help, Style, Close };
QIcon ticketIcon(const QString& imageName, TicketGlyph fallback, const QColor& color, int size = 16);

} // namespace qv
