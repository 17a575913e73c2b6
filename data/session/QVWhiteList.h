#pragma once

// Which optional features the logged-in user may see. This holds the flags and their initial
// state (all off); the white-list queries that set them are added with those queries.
class QVWhiteList {
public:
    bool supportStockpicker = false;
    bool inInnerWhiteList = false;
    bool supportDarkConditionSheet = false;
    bool supportStockWarningAskBid = false;
    bool supportDepthOrderBook = false;
    bool supportSpTrade = false;
    bool supPerDealBatchPushData = false;
    bool supportCombinOptsAnalyze = false;
    bool supportNewVersionF10 = false;
    bool supportSGPMarketList = false;
    bool supportMarketPushReport = false;
    bool supportTaxFilingExport = false;
};
