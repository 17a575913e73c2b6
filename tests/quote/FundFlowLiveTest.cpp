// The stock page's capital-flow tab against the local back end: 00700.HK's distribution, order
// sizes and 60 days from the live trades, trades made through the control endpoint moving the
// inflow or outflow of their order size and the net inflow by their amount, a switch to a US
// stock emptying the tab at once, and offscreen pictures in both skins.
#include "core/common/TextNumber.h"
#include "core/config/QVClientConfig.h"
#include "data/entitlement/EntitlementServices.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "market/capitalflow/QVCircleView.h"
#include "market/capitalflow/QVDayInflowView.h"
#include "market/capitalflow/QVFlowInOrOutDataItemView.h"
#include "market/capitalflow/QVFlowInOrOutDataView.h"
#include "market/capitalflow/QVFundFlowVC.h"
#include "market/capitalflow/QVTodayCapitalChart.h"
#include "market/capitalflow/QVTodayCapitalChartVC.h"
#include "market/finance/FinanaceView.h"
#include "market/finance/QVFinanceVC.h"
#include "models/chart/KLineChartEntity.h"
#include "models/chart/TimeChartRecordEntity.h"
#include "market/model/CapitalFlowRules.h"
#include "proto/envelope.pb.h"
#include "quote/QVFundInflowVC.h"
#include "quote/QVStockDetailVC.h"
#include "quote/QVStockInfoHeader.h"
#include "models/quote/StockDetailServices.h"
#include "tests/net/HttpTestHelpers.h"
#include "tests/support/RequestBudgetCheck.h"
#include "tests/support/TradeBackendFixture.h"
#include "tests/support/WidgetProbe.h"
#include "tests/ui/controls/ControlTestSupport.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVTabView.h"

#include <QJsonArray>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

QVStockItem fundLiveItem(const char* code, const char* dataType)
{
    return QVStockItem::itemWithCode(QString::fromLatin1(code), QString(), QString::fromLatin1(dataType));
}

double fundAmount(const QString& text)
{
    return qv::textDoubleValue(text);
}

class FundFlowLive : public qvtest::TradeBackendFixture {
protected:
    // The Hong Kong lunch break: the morning has traded, nothing trades until the test does.
    QStringList backendArguments() const override
    {
        return {QStringLiteral("--clock-time"), QStringLiteral("2026-12-16T12:30:00+08:00")};
    }
    void SetUp() override
    {
        TradeBackendFixture::SetUp();
        if (HasFatalFailure())
            return;
        launch = std::make_unique<httptest::LaunchWithBackend>(backend);
        ASSERT_TRUE(waitFor([&] { return sockets->hqPushInited(); }));
        controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
        QVClientConfig::shareClientConfig().setBefAfterMarketType(1);
        QVClientConfig::shareClientConfig().setLocalizedType(0);
        qv::installEntitlementProviders();
        QVMarketPermission& p = UserModel::currentUser().marketPermission();
        p.hkPermission = QStringLiteral("LV2");
        p.displayUSMarket = true;
        p.usHqPermission = 101;
        qv::StockDetailServices::resetForTesting();
        QVPreferenceManager::setPreferenceValue(QVariant(), QVFundInflowVC::kTabKey);
    }
    void TearDown() override
    {
        EXPECT_REQUESTS_WITHIN_BUDGET(backend);
        QVPreferenceManager::setPreferenceValue(QVariant(), QVFundInflowVC::kTabKey);
        qv::StockDetailServices::resetForTesting();
        launch.reset();
        TradeBackendFixture::TearDown();
    }

    // Opens the page's "资金" tab and waits for its three answers.
    QVFundFlowVC* openFundTab(QVStockDetailVC& page)
    {
        QVFundInflowVC* host = page.fundInflowVC();
        const int fund = int(host->tabTitles().indexOf(QVFundInflowVC::tabNameForType(QVFundInflowVC::Fund)));
        EXPECT_GE(fund, 0);
        host->tabMenu()->selectTab(fund);
        QVFundFlowVC* tab = host->fundFlowVC();
        EXPECT_NE(tab, nullptr);
        if (tab)
            EXPECT_TRUE(filled(tab));
        return tab;
    }
    bool filled(QVFundFlowVC* tab)
    {
        return waitFor([&] {
            return !tab->circle()->dataNil() && tab->circle()->pathArray().size() >= 2
                   && tab->fivInflowView()->dataArray().size() == 60
                   && !tab->flowInDataView()->dataArray().first().order1.flowIn.isEmpty();
        }, 10000);
    }
    QJsonObject flow(const char* code) { return backend.controlGet(QStringLiteral("/market/flow?code=") + QString::fromLatin1(code)); }
    // The table line of a back-end size class (0 small ... 3 extra large).
    static const QVFlowInOrOutDataModel& line(QVFundFlowVC* tab, int size)
    {
        const auto& groups = tab->flowInDataView()->dataArray();
        return size >= 2 ? (size == 3 ? groups[0].order1 : groups[0].order2) : (size == 1 ? groups[1].order1 : groups[1].order2);
    }
    void openPage(QVStockDetailVC& page)
    {
        page.resize(1920, 1080);
        page.show();
        ASSERT_TRUE(waitFor([&] {
            const QString t = page.headerInfo()->lblPrice()->text();
            return !t.isEmpty() && t != u"-- ";
        }));
    }

    std::unique_ptr<httptest::LaunchWithBackend> launch;
};

} // namespace

TEST_F(FundFlowLive, TheTabShowsTheLiveFlowAndTradesMoveIt)
{
    QVStockDetailVC page(fundLiveItem("00700.HK", "10000"));
    openPage(page);
    QVFundFlowVC* tab = openFundTab(page);
    ASSERT_NE(tab, nullptr);

    // The table and the ring show the back end's sums of the morning's trades.
    const QJsonObject sums = flow("00700.HK");
    const QJsonArray buy = sums.value(u"buy").toArray(), sell = sums.value(u"sell").toArray();
    ASSERT_EQ(buy.size(), 4);
    double total = 0;
    for (int size = 0; size < 4; ++size) {
        EXPECT_NEAR(fundAmount(line(tab, size).flowIn), buy[size].toDouble(), 0.01) << size;
        EXPECT_NEAR(fundAmount(line(tab, size).flowOut), sell[size].toDouble(), 0.01) << size;
        total += buy[size].toDouble() + sell[size].toDouble();
    }
    EXPECT_GT(total, 0);
    EXPECT_NEAR(fundAmount(tab->circle()->fundFlowTxt()), sums.value(u"net").toDouble(), 0.01);
    // Real-looking: the main force moves a real part of the money, not all of it.
    const double main = buy[2].toDouble() + buy[3].toDouble() + sell[2].toDouble() + sell[3].toDouble();
    EXPECT_GT(main / total, 0.05);
    EXPECT_LT(main / total, 0.8);
    EXPECT_TRUE(qv::CapitalFlowRules::ringSharesValid(tab->circle()->drawnShares(), {}));
    // 60 days, oldest first; today's is the day's net inflow; each has a close.
    const auto& days = tab->fivInflowView()->dataArray();
    EXPECT_NEAR(fundAmount(days.last().flowInCount), sums.value(u"net").toDouble(), 0.01);
    for (const auto& d : days)
        EXPECT_GT(fundAmount(d.price), 0) << d.date.toStdString();
    EXPECT_NE(tab->fivInflowView()->closeValueLabel()->text(), u"--");

    // An active buy above the last price, then an active sell below it: each moves its side of
    // its order size and the net inflow by its amount.
    const double last = backend.controlGet(QStringLiteral("/market/quote?code=00700.HK")).value(u"last").toDouble();
    for (const double price : {last * 1.01, last * 0.98}) {
        const QJsonObject before = flow("00700.HK");
        ASSERT_TRUE(backend.control(QStringLiteral("/market/trade"), {{QStringLiteral("code"), QStringLiteral("00700.HK")},
                                                                        {QStringLiteral("price"), price}})
                        .value(u"ok").toBool());
        const QJsonObject t = flow("00700.HK").value(u"last").toObject();
        const int size = t.value(u"size").toInt();
        const double amount = t.value(u"amount").toDouble();
        ASSERT_EQ(t.value(u"side").toInt(), price > last ? 1 : -1);
        const double in = fundAmount(line(tab, size).flowIn), out = fundAmount(line(tab, size).flowOut);
        const double net = fundAmount(tab->circle()->fundFlowTxt());
        ASSERT_NEAR(net, before.value(u"net").toDouble(), 0.01);
        // The page's 3-second refresh asks again.
        page.refreshDataWithStock(nullptr);
        ASSERT_TRUE(waitFor([&] { return std::abs(fundAmount(tab->circle()->fundFlowTxt()) - net) > 0.005; }));
        const double sign = price > last ? 1 : -1;
        EXPECT_NEAR(fundAmount(tab->circle()->fundFlowTxt()), net + sign * amount, 0.02);
        EXPECT_NEAR(fundAmount(line(tab, size).flowIn), in + (sign > 0 ? amount : 0), 0.02);
        EXPECT_NEAR(fundAmount(line(tab, size).flowOut), out + (sign < 0 ? amount : 0), 0.02);
        ASSERT_TRUE(waitFor([&] { return std::abs(fundAmount(tab->fivInflowView()->dataArray().last().flowInCount) -
                                                  (net + sign * amount)) < 0.02; }));
    }
    // Past days are the same at every asking.
    const QList<QVDayInflowModel> pastBefore = tab->fivInflowView()->dataArray().mid(0, 59);
    page.refreshDataWithStock(nullptr);
    const int sent = tab->sentCount(HqPublicQueryMultiFundFlowRequestMsgType);
    ASSERT_TRUE(waitFor([&] { return qvtest::requestsSinceStart(backend, HqPublicQueryMultiFundFlowRequestMsgType) >= sent; }));
    QTest::qWait(200);
    const auto& pastAfter = tab->fivInflowView()->dataArray();
    for (int i = 0; i < 59; ++i)
        EXPECT_EQ(pastAfter[i].flowInCount, pastBefore[i].flowInCount) << i;

    // A US stock: emptied at once, then its own figures.
    const QVStockItem apple = fundLiveItem("AAPL", "20000");
    page.refreshDataWithStock(&apple);
    ASSERT_TRUE(waitFor([&] { return tab->stockItem().securityCode() == u"AAPL"; }));
    EXPECT_TRUE(filled(tab));
    EXPECT_NEAR(fundAmount(tab->circle()->fundFlowTxt()), flow("AAPL").value(u"net").toDouble(), 0.01);
}

TEST_F(FundFlowLive, PicturesInBothSkins)
{
    using qv::CapitalFlowRules::ringCentre;
    for (int skinId : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        controltest::useSkin(skinId);
        QVStockDetailVC page(fundLiveItem("00700.HK", "10000"));
        openPage(page);
        QVFundFlowVC* tab = openFundTab(page);
        ASSERT_NE(tab, nullptr);
        QTest::qWait(200);
        const QString skinName = skinId == QVSkinThemeManager::kDarkSkinID ? QStringLiteral("dark") : QStringLiteral("white");
        qvtest::saveShot(page, QStringLiteral("fundflow_page_%1.png").arg(skinName));
        const QImage shot = qvtest::saveShot(*tab, QStringLiteral("fundflow_tab_%1.png").arg(skinName));
        // Each wedge in its slice colour, halfway through the ring.
        QVCircleView* ring = tab->circle();
        const QPoint ringAt = ring->geometry().topLeft();
        const QPointF c = ringCentre(ring->width(), ring->height());
        for (const auto& s : ring->slices()) {
            if (s.endAngle - s.startAngle < 0.2)
                continue;
            const double mid = (s.startAngle + s.endAngle) / 2;
            const QPoint at = ringAt + QPoint(int(c.x() + 55 * std::cos(mid)), int(ring->height() - (c.y() + 55 * std::sin(mid))));
            EXPECT_TRUE(qvtest::colorAt(shot, at, controltest::skin(QVCircleView::kSliceColors[s.position]), 12)) << s.position;
        }
        // The corner value and the centre value in their colours.
        const QVLabel* mainValue = ring->mainFlowInValueLabel();
        EXPECT_TRUE(qvtest::hasColor(shot, QRect(ringAt + mainValue->geometry().topLeft(), mainValue->size()),
                                     mainValue->textColor(), 60));
        const auto centre = ring->labelArray().last();
        EXPECT_TRUE(qvtest::hasColor(shot, centre.rect.translated(ringAt), controltest::skin(centre.colorName.toLatin1().constData()), 60));
        // The bars of the multi-day chart in the inflow and outflow colours.
        QVDayInflowView* days = tab->fivInflowView();
        const QPoint daysAt = days->geometry().topLeft();
        // Somewhere in the bar, away from the close line (which may cross a short bar whole): the
        // pixels of the bar's inside more than 2 points from every segment of the line.
        const auto offTheLine = [&](QPoint at) {
            const QPointF p = QPointF(at - daysAt) + QPointF(0.5, 0.5);
            for (const QList<QPointF>& segment : days->plot().closeLine)
                for (qsizetype i = 1; i < segment.size(); ++i) {
                    const QPointF a = segment[i - 1], d = segment[i] - a;
                    const double len2 = QPointF::dotProduct(d, d);
                    const double t = len2 > 0 ? std::clamp(QPointF::dotProduct(p - a, d) / len2, 0.0, 1.0) : 0.0;
                    const QPointF near = a + t * d;
                    if (std::hypot(p.x() - near.x(), p.y() - near.y()) <= 2)
                        return false;
                }
            return true;
        };
        int probed = 0;
        for (const auto& b : days->plot().bars) {
            if (b.rect.height() < 3)
                continue;
            const QRect r = b.rect.toAlignedRect().translated(daysAt).adjusted(1, 1, -1, -1);
            const QColor colour = controltest::skin(b.outflow ? "kTheme_FivBarChart_DBg" : "kTheme_FivBarChart_ZBg");
            bool free = false, coloured = false;
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    if (offTheLine(QPoint(x, y))) {
                        free = true;
                        coloured = coloured || qvtest::hasColor(shot, QRect(x, y, 1, 1), colour, 12);
                    }
            if (!free)
                continue;
            EXPECT_TRUE(coloured) << "bar at " << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
            ++probed;
        }
        EXPECT_GT(probed, 10);
        // A ratio bar of the table.
        QVFlowInOrOutDataItemView* mainRows = tab->flowInDataView()->itemViews().first();
        const QRectF bar = mainRows->ratioBar(0);
        if (bar.width() >= 3) {
            const QPoint at = tab->flowInDataView()->geometry().topLeft() + mainRows->geometry().topLeft() + bar.center().toPoint();
            EXPECT_TRUE(qvtest::colorAt(shot, at, controltest::skin(mainRows->ratioBarIsOutflow(0) ? "kTheme_FivBarChart_DBg" : "kTheme_FivBarChart_ZBg"), 12));
        }
    }
    controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
}

TEST_F(FundFlowLive, TheMinuteChartAndTheStatementsFollowTheSecurity)
{
    QVStockDetailVC page(fundLiveItem("00700.HK", "10000"));
    openPage(page);
    QVFundFlowVC* tab = openFundTab(page);
    ASSERT_NE(tab, nullptr);
    QVTodayCapitalChartVC* minutes = tab->capitalChartVc();
    ASSERT_NE(minutes, nullptr);
    ASSERT_TRUE(waitFor([&] { return minutes->chartEntity() && minutes->chartEntity()->records.size() > 100; }));
    // The morning's minutes with the day's net inflow up to each; at the lunch break the last
    // minute's is the day's.
    const auto* last = dynamic_cast<const TimeChartRecordEntity*>(minutes->chartEntity()->records.last().get());
    ASSERT_NE(last, nullptr);
    EXPECT_NEAR(fundAmount(last->capital), flow("00700.HK").value(u"net").toDouble(), 0.01);
    EXPECT_EQ(minutes->capitalChartView()->chartLayout().maxCount, 331);
    EXPECT_FALSE(minutes->lblPrice()->text().isEmpty());
    EXPECT_NE(minutes->lblTurnOver()->text(), u"--");

    // The statements tab: five years, liabilities below assets, Hong Kong dollars or renminbi.
    QVFundInflowVC* host = page.fundInflowVC();
    host->tabMenu()->selectTab(int(host->tabTitles().indexOf(QVFundInflowVC::tabNameForType(QVFundInflowVC::Finance))));
    QVFinanceVC* finance = host->financeVC();
    ASSERT_NE(finance, nullptr);
    ASSERT_TRUE(waitFor([&] { return finance->chart(0)->dataArray().size() == 5; }));
    for (const auto& p : finance->chart(1)->dataArray())
        EXPECT_LT(fundAmount(p.v2), fundAmount(p.v1)) << p.date.toStdString();
    EXPECT_TRUE(finance->chart(0)->dataArray().first().date < finance->chart(0)->dataArray().last().date);
    EXPECT_TRUE(finance->titleLabel(0)->text().startsWith(u"近五年年报"));
    const QImage shot = qvtest::saveShot(*finance, QStringLiteral("finance_live_hk.png"));
    EXPECT_TRUE(qvtest::hasColor(shot, finance->chart(0)->geometry(), QColor(0x60, 0xB4, 0xF9), 16));
    qvtest::saveShot(*minutes, QStringLiteral("capital_chart_live_hk.png"));

    // A US stock: its statements in US dollars, then its minute chart of 391 slots.
    const QVStockItem apple = fundLiveItem("AAPL", "20000");
    page.refreshDataWithStock(&apple);
    ASSERT_TRUE(waitFor([&] { return finance->stockItem().securityCode() == u"AAPL" && finance->chart(2)->dataArray().size() == 5; }));
    EXPECT_EQ(finance->chart(2)->marketType(), 2);
    EXPECT_TRUE(finance->titleLabel(2)->text().contains(u"美元"));
    host->tabMenu()->selectTab(int(host->tabTitles().indexOf(QVFundInflowVC::tabNameForType(QVFundInflowVC::Fund))));
    ASSERT_TRUE(waitFor([&] { return minutes->stockItem().securityCode() == u"AAPL" && !minutes->chartEntity()->records.isEmpty(); }));
    EXPECT_EQ(minutes->capitalChartView()->chartLayout().maxCount, 391);
}
