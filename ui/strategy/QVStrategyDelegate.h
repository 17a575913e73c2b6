#pragma once

#include "data/security/QVStockItem.h"
#include "models/strategy/QVStrataryMyPlanModel.h"

#include <QVariantMap>

// What the strategy screens tell the strategy centre. Strategy types: 0 warrant screener,
// 1 stock picker, 2 US option chain, 3 saved plans. All optional.
class QVStrategyDelegate {
public:
    virtual ~QVStrategyDelegate() = default;
    // The screen's market or underlying changed, or it was shown: record the page.
    virtual void saveDataWithStrategyType(int type, const QVariantMap& extraInfo) { (void)type, (void)extraInfo; }
    virtual void strategyVcSaveSuccessWithStrategyType(int type, bool isEdit) { (void)type, (void)isEdit; }
    // A result row was chosen (type 2: an option contract).
    virtual void tableViewSelectStockWithStock(const QVStockItem& stock, int type) { (void)stock, (void)type; }
    // A list row's trade item was clicked.
    virtual void listVcDidClickRightItem(const QVStockItem& item, int strategyType) { (void)item, (void)strategyType; }
};

// The saved-plan page's own call: edit of a US option plan.
class QVMyStrategyVCDelegate : public QVStrategyDelegate {
public:
    virtual void myStrategyVcEditeBtnClickEventWithStrategyType(qint64 type, const QVStrataryMyPlanModel& plan)
    {
        (void)type, (void)plan;
    }
};
