#pragma once

// What the boxes of a security's listed counterpart (its ADR, its other A or H line) share: the
// counterpart's name and item, and the box's two painted lines.

#include "data/security/QVStockItem.h"

#include <QRect>
#include <QRectF>
#include <QString>

class QPainter;

namespace qv::related {

// The counterpart's name: the server's, or with a traditional-Chinese or English interface the
// code table's when it knows one.
QString counterpartName(const QString& code, const QString& serverName);

// The item a click on the counterpart opens: the code table's when it knows the code's data
// type, else one of the server's code and name in `dataType`.
QVStockItem counterpartItem(const QString& code, const QString& serverName, const QString& dataType);

// The texts of a counterpart box (colours are skin colour names).
struct CounterpartBoxTexts {
    QString conversionDesc, conversionPrice; // "…换算价" and the converted price
    QString compareDesc, compare;            // the premium's label and value
    QString compareColor;                    // of the converted price and the premium
    QString destinationDesc, destination;    // the counterpart's label and its link
    QString priceLine, priceLineColor;       // the counterpart's price and change, right-aligned
};

// Where a painted box put the counterpart's link and its price line.
struct CounterpartBoxPlaces {
    QRectF link;
    QRectF priceLine;
};

// Paints a counterpart box over `bounds`: the background and a rule on top, the conversion and
// the premium on the first line (`priceGap` after the converted price), the counterpart's link
// and price line on the second, up to `right`. The price line stands whole where it can: a long
// name gives way to it.
CounterpartBoxPlaces paintCounterpartBox(QPainter& p, const QRect& bounds, const CounterpartBoxTexts& texts,
                                         double priceGap, double right);

} // namespace qv::related
