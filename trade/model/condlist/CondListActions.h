#pragma once

#include "net/trade/UserTradeModel.h"
#include "proto/cond_order.pb.h"

#include <QList>
#include <QRectF>
#include <QString>
#include <QVariantMap>

#include <optional>

// What the rows of the condition-order list offer: the right-click menus of both grids, the
// operation icons of a condition order and the hot squares of every clickable icon, and the
// base data that opens the condition-order window for a modify or a copy. Headless.
namespace qv::condlist {

struct MenuItem {
    QString text;   // localised
    QString action; // changeOrder, fastChange, revocation, buy, sell, searchPrice
    bool enabled = true;
};
// The menu of the upper grid (or of any row of a futures list): buy, sell, quote. The lower
// grid of another market: amend, to the best price, cancel, buy, sell, quote; amend and the
// price change disabled for at-auction and market orders and for orders that may not be
// amended, cancel for orders that may not be cancelled.
QList<MenuItem> menuItems(bool lowerGrid, qint64 tradeType, const UserTradeModel* row);

// The icons of a condition order's operation cell, in drawing order.
enum class CondIcon { Modify, Wake, Cancel, Copy };
QList<CondIcon> condIcons(const CondOrder& record);
QString condIconTip(CondIcon icon);
// The k-th icon's square in a cell frame (grid coordinates).
QRectF condIconSquare(int k, const QRectF& frame);
// The icon under a point; nothing outside every present icon.
std::optional<CondIcon> condIconAt(const CondOrder& record, const QRectF& frame, const QPointF& point);

// A placed order's operation cell: modify at the left, cancel at the right when both are
// allowed, else the one allowed icon centred; a grey-market limit order ("6") has no modify
// square.
enum class PlacedAction { None, Modify, Cancel };
PlacedAction placedActionAt(const UserTradeModel& row, const QRectF& frame, const QPointF& point);
QString placedActionTip(PlacedAction action);
QRectF placedSquare(PlacedAction action, bool both, const QRectF& frame);
// The price cell's arrows: true down (left square), false up (right square); nothing elsewhere.
std::optional<bool> priceArrowAt(const QRectF& frame, const QPointF& point);
// The price cell's mark square of the upper grid.
QRectF priceMarkSquare(const QRectF& frame);
// The status cell's mark square.
QRectF statusMarkSquare(const QRectF& frame);

// The base data of the condition-order window: {"tradeType", "palceOrderType" (1 modify, 2
// copy), "orderType" (the form type of the record's condType), "CondOrder"}.
QVariantMap condWindowBaseData(const CondOrder& record, qint64 tradeType, bool modify);

} // namespace qv::condlist
