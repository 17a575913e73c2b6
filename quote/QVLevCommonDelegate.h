#pragma once

#include "models/quote/FiveLevRules.h"

class QWidget;
class QVStockItem;

// What an order book tells its host; every call optional.
class QVLevCommonDelegate {
public:
    virtual ~QVLevCommonDelegate() = default;
    virtual void fiveLevMouseDownClick() {}
    // A level was clicked in a trade page: the host fills its ticket.
    virtual void fiveLevClickCell(QWidget* book, const QVStockItem& stock, const qv::FiveLevFillData& fillData)
    {
        (void)book, (void)stock, (void)fillData;
    }
    // The user chose a depth (showLevType).
    virtual void fiveLevelViewDidSelectType(QWidget* book, int showLevType) { (void)book, (void)showLevType; }
};

// Best-price changes of the stock-page book.
class QVFiveLevDelegate {
public:
    virtual ~QVFiveLevDelegate() = default;
    virtual void fiveLevViewDidUpdateBuy1Sell1(QWidget* book, const QString& buy1, const QString& sell1)
    {
        (void)book, (void)buy1, (void)sell1;
    }
};
