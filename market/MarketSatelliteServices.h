#pragma once

// The right-hand panel that follows the one security selected beside it (the market root page's
// column, the strategy centre's panel, the option analysis page's panel). The panel puts together
// blocks of the quote and analysis screens, which sit above this folder, so the panel itself lives
// with them; the hosts make it through MarketSatelliteServices, which the application shell fills
// at start-up (app/QVScreenHooks.cpp).

#include "data/security/QVStockItem.h"
#include "models/analysis/options/QVOptionsProfitParam.h"
#include "models/analysis/options/QVOptsProfitStockModel.h"
#include "models/market/QVBaseMarketListModel.h"
#include "ui/controls/QVBaseView.h"

#include <QList>

#include <functional>
#include <optional>

// What the hosts ask of the panel.
class QVMarketSatellite : public QVBaseView {
public:
    using QVBaseView::QVBaseView;

    virtual int satelliteType() const = 0;
    // Shows a security; the one shown already is reloaded only with force.
    virtual void requestWithSelectedStockItem(const QVStockItem& item, bool needForceRefresh = false) = 0;
    virtual void setItem(const QVStockItem& item) = 0;
    // The host's 3-second tick while the panel is on screen.
    virtual void threeSecondRefresh() = 0;
    // Tests capture requests here (the quote socket by default).
    virtual void setRequestSender(QVBaseMarketListModel::RequestSender sender) = 0;

    // ---- Types 1 and 2: the profit analysis.
    virtual void configProfitAnalyzeDataWithRelatedStock(const QVOptionsModelPtr& relatedStock,
                                                         const QList<QVOptsProfitStockModelPtr>& optionModels) = 0;
    virtual void configProfitAnalyzeDataWithRelatedStock(const std::optional<QVStockItem>& relatedStock,
                                                         const QList<QVOptsProfitStockModelPtr>& optionModels) = 0;
    // The analysis's calculation parameters (a spare empty set for type 0).
    virtual QVOptionsProfitParam& paramForCaculate() = 0;
    // Whether the profit chart shows the at-expiry curve.
    virtual bool getChartIsSelectExpire() const = 0;
    // Run every time the profit chart's conditions change.
    virtual void setProfitChartConditionChangedBlock(std::function<void()> block) = 0;

    // The security classes the panel decides by.
    static bool isWarrant(const QVStockItem& item);
    static bool isUSOption(const QVStockItem& item);
    static bool getsRelatedList(const QVStockItem& item);
};

namespace qv {

struct MarketSatelliteServices {
    // A panel of type 0 (market root page), 1 (strategy centre) or 2 (option analysis page) made
    // for a parent; null for another type. Unset: no panel (the host's right-hand area stays
    // empty).
    std::function<QVMarketSatellite*(int satelliteType, QWidget* parent)> makeSatellite;

    static MarketSatelliteServices& current();
    // The installed maker's panel, or null when none is installed.
    static QVMarketSatellite* make(int satelliteType, QWidget* parent);
};

} // namespace qv
