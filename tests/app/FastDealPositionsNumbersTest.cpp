// The fast trade window's positions list: every number of a large account drawn whole, in every
// stock market (the columns the user did not size grow to their widest value).
#include "data/prefs/QVPreferenceManager.h"
#include "data/theme/QVSkinThemeManager.h"
#include "tests/support/WidgetProbe.h"
#include "trade/accounts/QVAccountsListView.h"

#include <QApplication>
#include <QJsonDocument>

#include <gtest/gtest.h>

// Feeds a canned one-holding account answer to a fresh list view for each of trade types 0, 1 and
// 2, paints it, and expects the grid to report no shortened number.
TEST(FastDealPositionsNumbers, FastTradePositionsDrawEveryNumberWhole)
{
    QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
    // Indexed by trade type, so the order matters: type 1 puts "v,t" in the answer's exchangeType.
    const char* exchanges[] = {"K", "v,t", "P"};
    for (int tradeType : {0, 1, 2}) {
        QVAccountsListView view(tradeType, tradeType, true, {});
        auto& r = view.listModel().requests();
        // The request hooks are replaced before the answer goes in, so the canned JSON is the only
        // source of figures.
        r.holdings = [](const QString&, bool, bool, bool) {};
        r.unitedBuyPower = [](const QString&) {};
        r.positionPrices = [](QList<QVPositionModel>&, bool) {};
        r.marginRatios = {};
        r.memberPreference = [](int) {};
        view.setGate([](int) { return true; });
        const QString answer = QStringLiteral(R"({"exchangeType": "%1", "showTodayProfit": true,
            "marketStatistics": {"unifiedAssetsValue": "99999999.99"},
            "holdingDTOList": [{"stockCode": "X", "stockName": "N", "currentAmount": "99999999", "enableAmount": "99999999",
              "lastPrice": "12345.678", "costPrice": "12000.5", "keepCostPrice": "12000.5", "marketValue": "98765432.10",
              "keepHoldingProfit": "-87654321.09", "keepHoldingProfitRate": "-0.9999", "keepTodayProfit": "-8765432.10"}]})")
                                   .arg(QLatin1String(exchanges[tradeType]));
        view.listModel().refreshAccountListInfo(std::make_shared<QVTradeModel>(
            QVTradeModel::modelWithJSON(QJsonDocument::fromJson(answer.toUtf8()).object())));
        // Stops here if the holding was not taken in, since an empty grid would also count zero
        // shortened numbers.
        ASSERT_EQ(view.chiCangInfo().size(), 1);
        view.resize(1600, 200);
        view.show();
        qvtest::renderWidget(view);
        // The count belongs to the last paint, so the render must come first.
        EXPECT_EQ(view.tableGrid()->elidedNumbersInLastPaint(), 0) << "market " << tradeType;
    }
    QVPreferenceManager::resetForTesting();
}
