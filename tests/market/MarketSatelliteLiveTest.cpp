// The strategy centre's form of the satellite panel against the local back end: a Hong Kong share
// shows its header, base quotes and chart with live values; a Hong Kong warrant finds its
// underlying by request 65 and charts it; pictures of the panel in both skins. The market
// column's form with a warrant: its underlying charted and its related warrants, CBBCs and
// inline warrants listed and refreshed. What the panel's blocks sent stays within the request
// budgets and every request is answered.
#include "models/chart/KLineChartEntity.h"
#include "chart/module/KlineTimeChartSwitchView.h"
#include "data/security/QVStockModel.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "chart/module/QVMarketDayKView.h"
#include "chart/module/QVMarketFenshiView.h"
#include "quote/satellite/QVMarketSatelliteInfoView.h"
#include "market/home/QVMarketWarrantViews.h"
#include "quote/QVStockBaseInfo.h"
#include "quote/QVStockInfoHeader.h"
#include "tests/net/HttpTestHelpers.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/RequestBudgetCheck.h"
#include "tests/support/TradeBackendFixture.h"
#include "tests/support/WidgetProbe.h"
#include "tests/ui/controls/ControlTestSupport.h"
#include "ui/controls/QVLabel.h"
#include "watchlist/compact/QVAppMiniMouseHoverVC.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

QVStockItem liveSatelliteStock(const char* code, const char* dataType)
{
    return QVStockItem::itemWithCode(QString::fromLatin1(code), QString(), QString::fromLatin1(dataType));
}

// The security of the back end's universe, read from its own data.
QJsonObject liveSatelliteSecurity(const QString& code)
{
    QFile f(qvtest::sourceDir() + QStringLiteral("/backend/data/securities.json"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    for (const QJsonValue& v : QJsonDocument::fromJson(f.readAll()).object().value(u"securities").toArray())
        if (v.toObject().value(u"code").toString() == code)
            return v.toObject();
    return {};
}

class MarketSatelliteLive : public qvtest::TradeBackendFixture {
protected:
    // A Hong Kong trading morning, whatever the time of day the tests run at.
    QStringList backendArguments() const override
    {
        return {QStringLiteral("--clock-time"), QStringLiteral("2026-12-16T10:30:00+08:00")};
    }
    void SetUp() override
    {
        TradeBackendFixture::SetUp();
        if (HasFatalFailure())
            return;
        launch = std::make_unique<httptest::LaunchWithBackend>(backend);
        ASSERT_TRUE(waitFor([&] { return sockets->hqPushInited(); }));
        controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
        QVMarketPermission& p = UserModel::currentUser().marketPermission();
        p.hkPermission = QStringLiteral("LV2");
        p.displayUSMarket = true;
        p.usHqPermission = 101;
    }
    void TearDown() override
    {
        panel.reset();
        EXPECT_REQUESTS_WITHIN_BUDGET(backend);
        launch.reset();
        controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
        TradeBackendFixture::TearDown();
    }
    void make()
    {
        panel.reset(QVMarketSatelliteInfoView::marketSatelliteInfoView(1));
        panel->resize(403, 900);
        panel->show();
    }
    static bool chartHasDay(const QVAppMiniMouseHoverVC* chart, const QString& code)
    {
        const auto& entity = chart->klineView()->timeEntity();
        return chart->item().securityCode() == code && entity && !entity->records.isEmpty();
    }
    static bool priceShown(const QVStockInfoHeader* header)
    {
        const QString text = header->lblPrice()->text().trimmed();
        return !text.isEmpty() && text != u"--";
    }

    std::unique_ptr<httptest::LaunchWithBackend> launch;
    std::unique_ptr<QVMarketSatelliteInfoView> panel;
};

} // namespace

TEST_F(MarketSatelliteLive, AHongKongShareShowsItsLiveQuote)
{
    make();
    const QString code = QStringLiteral("00700.HK");
    panel->requestWithSelectedStockItem(liveSatelliteStock("00700.HK", "10000"));
    ASSERT_TRUE(waitFor([&] { return priceShown(panel->headerInfo()); }, 15000))
        << QJsonDocument(backend.controlGet(QStringLiteral("/socket/unhandled"))).toJson().toStdString();
    ASSERT_TRUE(waitFor([&] { return chartHasDay(panel->fsKChart(), code); }, 15000));

    // Header and table show the one snapshot the table keeps; the header has the name the back
    // end answered.
    const auto entity = panel->stockBaseInfo()->stockEntity();
    ASSERT_TRUE(entity);
    EXPECT_EQ(panel->entity(), entity);
    EXPECT_GT(entity->lastPrice().toDouble(), 0);
    EXPECT_TRUE(panel->headerInfo()->lblCodeName()->text().contains(entity->name())) << panel->headerInfo()->lblCodeName()->text().toStdString();
    EXPECT_FALSE(entity->name().isEmpty());
    int filled = 0;
    for (const QVStockBaseInfo::Entry& e : panel->stockBaseInfo()->datas())
        filled += !e.value.isEmpty() && e.value != u"--";
    EXPECT_GE(filled, 6) << "the base quotes have live values";
    // The chart's last minute is near the live price.
    const double last = entity->lastPrice().toDouble();
    const double charted = panel->fsKChart()->klineView()->timeEntity()->records.last()->price.toDouble();
    EXPECT_NEAR(charted, last, last * 0.05);

    // Three ticks of the host: the table and the charts follow, within the budgets.
    const int redraws = panel->stockBaseInfo()->redrawCount();
    for (int i = 0; i < 3; ++i)
        panel->threeSecondRefresh();
    ASSERT_TRUE(waitFor([&] { return qvtest::requestsSinceStart(backend, 31, code) >= 1; }));
    EXPECT_EQ(qvtest::requestsSinceStart(backend, 65), 0) << "a share is not looked up";
    // The related column asks for its ADR line once on the selection; 00700 has no ADR, so its
    // hidden box asks nothing on the ticks, and the base quotes' answers and pushes ask nothing.
    ASSERT_TRUE(waitFor([&] { return panel->stockBaseInfo()->redrawCount() > redraws; }, 15000));
    ASSERT_TRUE(waitFor([&] { return qvtest::requestsSinceStart(backend, 10037, code) >= 1; }));
    waitFor([] { return false; }, 500); // the ticks' answers would come meanwhile
    EXPECT_EQ(qvtest::requestsSinceStart(backend, 10037, code), 1);
}

TEST_F(MarketSatelliteLive, AHongKongWarrantChartsItsUnderlying)
{
    const QString warrant = QStringLiteral("13500.HK");
    const QString underlying = liveSatelliteSecurity(warrant).value(u"other0").toString();
    ASSERT_FALSE(underlying.isEmpty());
    make();
    panel->requestWithSelectedStockItem(liveSatelliteStock("13500.HK", "10003"));
    ASSERT_TRUE(panel->relatedChartPlaced());
    ASSERT_TRUE(waitFor([&] { return panel->underlyingStock().has_value(); }, 15000))
        << QJsonDocument(backend.controlGet(QStringLiteral("/socket/unhandled"))).toJson().toStdString();
    EXPECT_EQ(panel->underlyingStock()->securityCode(), underlying);
    ASSERT_TRUE(waitFor([&] { return chartHasDay(panel->relatedFsKChart(), underlying); }, 15000));
    ASSERT_TRUE(waitFor([&] { return chartHasDay(panel->fsKChart(), warrant); }, 15000));
    ASSERT_TRUE(waitFor([&] { return priceShown(panel->headerInfo()); }, 15000));
    // The panel's lookup and the warrant chart's own (the chart module asks for its underlying).
    const int lookups = qvtest::requestsSinceStart(backend, 65, warrant);
    EXPECT_GE(lookups, 1);
    EXPECT_LE(lookups, 2);

    // Known: the ticks ask no more.
    for (int i = 0; i < 3; ++i)
        panel->threeSecondRefresh();
    ASSERT_TRUE(waitFor([&] { return panel->underlyingStock().has_value(); }));
    EXPECT_EQ(panel->underlyingStock()->securityCode(), underlying);
    EXPECT_EQ(qvtest::requestsSinceStart(backend, 65, warrant), lookups);
}

TEST_F(MarketSatelliteLive, PicturesInBothSkins)
{
    for (int skinId : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        SCOPED_TRACE(skinId);
        controltest::useSkin(skinId);
        make();
        const QString code = QStringLiteral("13500.HK");
        panel->requestWithSelectedStockItem(liveSatelliteStock("13500.HK", "10003"));
        ASSERT_TRUE(waitFor([&] { return priceShown(panel->headerInfo()); }, 15000));
        ASSERT_TRUE(waitFor([&] { return chartHasDay(panel->fsKChart(), code) && panel->underlyingStock()
                                         && chartHasDay(panel->relatedFsKChart(), panel->underlyingStock()->securityCode()); },
                            15000));
        const QImage shot = panel->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        shot.save(qvtest::shotPath(QStringLiteral("satellite_type1_%1.png")
                                       .arg(skinId == QVSkinThemeManager::kDarkSkinID ? u"dark" : u"white")));
        // The scrolling area's background under the charts, the lines in their skin colour.
        const QRect area(panel->btmScrollView()->geometry());
        const int chartsBottom = area.top() + panel->relatedFsKChart()->geometry().bottom() + 2;
        ASSERT_LT(chartsBottom + 20, area.bottom());
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(area.center().x(), (chartsBottom + area.bottom()) / 2),
                                    controltest::skin("kTheme_kmain_bg")));
        const QRect bottomLine(panel->baseInfoBottomLine()->geometry());
        EXPECT_TRUE(qvtest::colorAt(shot, bottomLine.center(), controltest::skin("kTheme_FundFlow_Line")));
        const QRect sep(panel->btmSepLine()->geometry().translated(area.topLeft()));
        EXPECT_TRUE(qvtest::colorAt(shot, sep.center(), controltest::skin("kTheme_FundFlow_Line")));
        // The header's price in its change colour.
        QVStockInfoHeader* header = panel->headerInfo();
        const QString change = header->lblZd()->text();
        const char* colorName = change.startsWith(u'+') ? "kTheme_main_rise"
                                : change.startsWith(u'-') ? "kTheme_main_fall" : "kTheme_main_stop";
        const QRect price(header->mapTo(panel.get(), header->lblPrice()->geometry().topLeft()), header->lblPrice()->size());
        EXPECT_TRUE(qvtest::hasColor(shot, price, controltest::skin(colorName), 60));

        // A US option: its charts on their title bars over the profit analysis.
        const QString option = QStringLiteral("AAPL260116C185000");
        panel->requestWithSelectedStockItem(liveSatelliteStock("AAPL260116C185000", "20003"));
        ASSERT_TRUE(panel->profitPlaced());
        ASSERT_TRUE(waitFor([&] { return priceShown(panel->headerInfo()) && panel->headerInfo()->stockItem()
                                         && panel->headerInfo()->stockItem()->securityCode() == option; }, 15000));
        const QImage optionShot = panel->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        optionShot.save(qvtest::shotPath(QStringLiteral("satellite_type1_option_%1.png")
                                             .arg(skinId == QVSkinThemeManager::kDarkSkinID ? u"dark" : u"white")));
        const QRect profit(panel->profitAnaVc()->geometry().translated(panel->btmScrollView()->geometry().topLeft()));
        EXPECT_TRUE(qvtest::colorAt(optionShot, QPoint(profit.center().x(), profit.top() + 40),
                                    controltest::skin("kTheme_kmain_bg")));
        panel.reset();
    }
}

TEST_F(MarketSatelliteLive, TheMarketColumnShowsAWarrantsRelatedListsFromTheBackEnd)
{
    const QString warrant = QStringLiteral("13500.HK");
    const QString underlying = liveSatelliteSecurity(warrant).value(u"other0").toString();
    ASSERT_FALSE(underlying.isEmpty());
    panel.reset(QVMarketSatelliteInfoView::marketSatelliteInfoView(0));
    panel->resize(360, 900);
    panel->show();
    panel->requestWithSelectedStockItem(liveSatelliteStock("13500.HK", "10003"));

    // The lookup answers the underlying: both cards chart it, the tabs are titled by its name.
    ASSERT_TRUE(waitFor([&] { return panel->underlyingStock().has_value(); }, 15000))
        << QJsonDocument(backend.controlGet(QStringLiteral("/socket/unhandled"))).toJson().toStdString();
    EXPECT_EQ(panel->underlyingStock()->securityCode(), underlying);
    EXPECT_EQ(panel->fenshiView()->item()->securityCode(), underlying);
    EXPECT_EQ(panel->dayKView()->item()->securityCode(), underlying);
    QVMarketWarrantCBBCView* tabs = panel->warrantCBBCView();
    ASSERT_TRUE(tabs && tabs->isVisibleTo(panel.get()));

    // Each tab lists its kind of the underlying's derivatives, prices as Hong Kong quotes write
    // them (three decimals).
    const QRegularExpression hkPrice(QStringLiteral("^\\d+\\.\\d{3}$"));
    struct Tab {
        int index;
        const char* dataType;
        const char* priceField; // a column of prices of the kind
    };
    for (const Tab& t : {Tab{0, "10003", "strikePrice"}, Tab{1, "10004", "leverage"}, Tab{2, "10016", "strikePrice"}}) {
        SCOPED_TRACE(t.index);
        tabs->tabViewDidSelectIndex(tabs->tabView(), t.index);
        QVMarketWarrantRelatedView* list = tabs->shownList();
        ASSERT_TRUE(waitFor([&] { return !list->dataArray().isEmpty(); }, 15000));
        for (const HqWarrantDataVO& row : list->dataArray()) {
            SCOPED_TRACE(row.securitycode());
            EXPECT_EQ(row.datatype(), t.dataType);
            EXPECT_EQ(row.relatedsecuritycode(), underlying.toStdString());
            EXPECT_TRUE(hkPrice.match(QString::fromStdString(row.lastprice())).hasMatch());
            const QString price = QVWarrantRowsModel::cellText(row, QString::fromLatin1(t.priceField), list->currentPageType());
            EXPECT_TRUE(hkPrice.match(price).hasMatch()) << price.toStdString();
        }
    }

    // The tick refreshes the rows on screen of the shown tab.
    const int refreshes = qvtest::requestsSinceStart(backend, 71);
    panel->threeSecondRefresh();
    ASSERT_TRUE(waitFor([&] { return qvtest::requestsSinceStart(backend, 71) > refreshes; }));
    EXPECT_EQ(qvtest::requestsSinceStart(backend, 65, warrant), 1) << "the known underlying is not asked again";
}
