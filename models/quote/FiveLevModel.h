#pragma once

#include <QColor>
#include <QString>

class HqLevelDataVO;
class OrderBookItemNotify;

// One price level of one side of an order book, as the stock-page book and the depth map keep
// it. Every field but the flag and the colour is text exactly as the server sent it; views parse
// it only when they format or compare. A book keeps one list per side, index 0 the best level.
class FiveLevModel {
public:
    QString price = QStringLiteral("0");
    // Position on its side, "1" the best.
    QString priceLevel = QStringLiteral("-");
    // Total quantity at the price; may carry a unit ("1.5K", "2.3万").
    QString aggregateQuantity = QStringLiteral("0");
    // Orders at the price (shown for Hong Kong).
    QString numberOfOrders = QStringLiteral("0");
    // The single best level of a one-level display a view built itself (the cell hides the tag).
    bool isOneLev = false;
    // Market participant quoting the level (the US depth book only).
    QString mpId;
    // Display colour a view attaches (the US depth book's price bands).
    QColor bgColor;

    // The snapshot's level: the four fields of the same names.
    static FiveLevModel fromLevelData(const HqLevelDataVO& level);
    // A pushed item: quantity becomes aggregateQuantity; mpId only when asked (depth book).
    static FiveLevModel fiveLevModelFrom(const OrderBookItemNotify& item, bool withMpId = false);
};
