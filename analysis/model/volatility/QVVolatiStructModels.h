#pragma once

// The data of the term structure pane and chart: one expiry point of a strike
// (QVVolatiStructDayModel) and one strike's line (QVVolatiStructPriceModel). The pane fills them
// from its answers; the chart adds the points by date, their places and the point under its
// hover line. Widget-free.

#include <QColor>
#include <QHash>
#include <QList>
#include <QPointF>
#include <QString>

#include <memory>

class QVVolatiStructDayModel {
public:
    QString expireDate; // "yyyy/MM/dd"; empty when the answer's date did not read
    QString impliedVix; // percent as the server sent it, "0" when it sent none

    static std::shared_ptr<QVVolatiStructDayModel> modelWithDate(const QString& date, const QString& vo)
    {
        auto m = std::make_shared<QVVolatiStructDayModel>();
        m->expireDate = date;
        m->impliedVix = vo;
        return m;
    }
};
using QVVolatiStructDayModelPtr = std::shared_ptr<QVVolatiStructDayModel>;

class QVVolatiStructPriceModel {
public:
    QString strikePrice; // as the answer names it
    QColor showColor;
    QList<QVVolatiStructDayModelPtr> dayArray;           // in the server's order
    QHash<QString, QVVolatiStructDayModelPtr> dayMap;    // by date
    QList<QPointF> pointArray;                           // the chart's places, from the bottom-left corner
    QVVolatiStructDayModelPtr currentDayModel;           // the point under the chart's hover line

    static std::shared_ptr<QVVolatiStructPriceModel> modelWithPrice(const QString& price,
                                                                   const QList<QVVolatiStructDayModelPtr>& days)
    {
        auto m = std::make_shared<QVVolatiStructPriceModel>();
        m->strikePrice = price;
        m->dayArray = days;
        return m;
    }
};
using QVVolatiStructPriceModelPtr = std::shared_ptr<QVVolatiStructPriceModel>;
