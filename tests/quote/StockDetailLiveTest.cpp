// The single-stock page against the local back end: the header's tags and alert sign from the
// live answers, the index distribution from the constituents' live prices, live prices reaching
// the header, opening another stock moving every subscription, the level-2 check, and offscreen
// pictures of a Hong Kong share, a US share and a Hong Kong index in both skins.
#include "core/common/TextNumber.h"
#include "core/config/QVClientConfig.h"
#include "data/security/QVStockModel.h"
#include "data/session/QVMarketPermission.h"
#include "data/entitlement/EntitlementServices.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "quote/IdxFluctatedDistribution.h"
#include "quote/QVFundInflowVC.h"
#include "quote/QVStockDetailVC.h"
#include "ui/dialogs/QVNoticeBannerHandler.h"
#include "ui/dialogs/QVNoticeBannerVC.h"
#include <QRegularExpression>
#include <QToolButton>
#include "quote/QVStockFiveLevView.h"
#include "quote/QVStockInfoHeader.h"
#include "models/quote/StockDetailServices.h"
#include "chart/QVTimeChart.h"
#include "chart/module/KlineTimeChartSwitchView.h"
#include "models/chart/KLineChartEntity.h"
#include "tests/net/HttpTestHelpers.h"
#include "tests/support/RequestBudgetCheck.h"
#include "tests/quote/LiveQuoteFixture.h"
#include "tests/support/TradeBackendFixture.h"
#include "tests/support/WidgetProbe.h"
#include "tests/ui/controls/ControlTestSupport.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVTipsButton.h"

#include <QElapsedTimer>
#include <QJsonArray>

#include <gtest/gtest.h>

namespace {

QVStockItem liveItem(const char* code, const char* dataType)
{
    return QVStockItem::itemWithCode(QString::fromLatin1(code), QString(), QString::fromLatin1(dataType));
}

class StockDetailLive : public qvtest::TradeBackendFixture {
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
        QVClientConfig::shareClientConfig().setBefAfterMarketType(1);
        qv::installEntitlementProviders();
        QVMarketPermission& p = UserModel::currentUser().marketPermission();
        p.hkPermission = QStringLiteral("LV2");
        p.displayUSMarket = true;
        p.usHqPermission = 101;
        qv::StockDetailServices::resetForTesting();
    }
    void TearDown() override
    {
        // What the page sent: every type within its budget and answered.
        EXPECT_REQUESTS_WITHIN_BUDGET(backend);
        qv::StockDetailServices::resetForTesting();
        launch.reset();
        TradeBackendFixture::TearDown();
    }

    // The securities of a topic the back end holds for this terminal.
    QStringList subscribed(const char* topic)
    {
        return qvtest::subscribedCodes(backend, topic);
    }

    std::unique_ptr<httptest::LaunchWithBackend> launch;
};

} // namespace

TEST_F(StockDetailLive, HeaderTagsAndAlertSignFromTheBackEnd)
{
    auto header = QVStockInfoHeader::stockInfoHeaderView(true);
    header->resize(404, 85);
    // Every Hong Kong share answered: the tags follow the flags of the answer in their order.
    for (const char* code : {"00700.HK", "09988.HK", "00005.HK", "01810.HK", "03690.HK"}) {
        auto model = std::make_shared<QVStockModel>();
        model->initWithCode(QString::fromLatin1(code), QString(), QStringLiteral("10000"));
        model->setLastPrice(QStringLiteral("10"));
        header->refreshData(model, true, false);
        ASSERT_TRUE(waitFor([&] { return header->isAlreadyQuery() && header->isAlreadyQueryWarngingSign(); })) << code;
        using H = QVStockInfoHeader;
        QList<H::Tag> expected;
        if (!model->marginFinance().isEmpty() && !model->emptyFlag().isEmpty())
            expected << H::FinanceTag;
        if (model->emptyFlag() == u"Y")
            expected << H::ShortSellTag;
        if (model->huFlag() == u"Y" || model->shenFlag() == u"Y")
            expected << H::TongTag;
        if (model->casFlag() == u"Y")
            expected << H::JingTag;
        EXPECT_EQ(header->visibleTags(), expected) << code;
        EXPECT_FALSE(model->huFlag().isEmpty()) << code;
    }
}

TEST_F(StockDetailLive, IndexDistributionCountsTheConstituents)
{
    IdxFluctatedDistribution view;
    view.resize(404, 124);
    EXPECT_EQ(view.upArray().size(), 5); // the placeholder rows
    view.refreshWithStock(liveItem("HSI.HK", "10001"));
    EXPECT_TRUE(view.upArray().isEmpty()); // a new index empties the tables
    ASSERT_TRUE(waitFor([&] { return view.upArray().size() == 4; }));
    int total = 0;
    double top = 0;
    for (const auto& rows : {view.upArray(), view.downArray()})
        for (const auto& r : rows) {
            total += r[1].toInt();
            top = std::max(top, r[2].toDouble());
        }
    EXPECT_GT(total, 0);
    EXPECT_DOUBLE_EQ(top, 1.0);
    // Two refreshes send two requests through one handler.
    const int asked = view.requestCount();
    view.refreshWithStock(liveItem("HSI.HK", "10001"));
    view.refreshWithStock(liveItem("HSI.HK", "10001"));
    EXPECT_EQ(view.requestCount(), asked + 2);
}

TEST_F(StockDetailLive, OpeningAnotherStockMovesEverySubscription)
{
    QVStockDetailVC page(liveItem("00700.HK", "10000"));
    page.resize(1920, 1040);
    page.show();
    // Live values reach the header and the order book.
    ASSERT_TRUE(waitFor([&] { return page.headerInfo()->lblPrice()->text() != u"-- " &&
                                     !page.headerInfo()->lblPrice()->text().isEmpty(); }));
    ASSERT_TRUE(waitFor([&] { return subscribed("11").contains(u"00700.HK") && subscribed("17").contains(u"00700.HK"); }));
    ASSERT_NE(page.fundInflowVC()->fiveLevView(), nullptr);
    ASSERT_TRUE(waitFor([&] { return !page.fundInflowVC()->fiveLevView()->buyArray().isEmpty(); }));
    // The level-2 check went out once, with the member id.
    ASSERT_TRUE(waitFor([&] { return backend.controlGet(QStringLiteral("/hq/level2In")).value(u"calls").toInt() >= 1; }));

    const QVStockItem apple = liveItem("AAPL", "20000");
    page.refreshDataWithStock(&apple);
    ASSERT_TRUE(waitFor([&] {
        return subscribed("11") == QStringList{QStringLiteral("AAPL")} && !subscribed("17").contains(u"00700.HK") &&
               subscribed("17").contains(u"AAPL");
    }));
    ASSERT_TRUE(waitFor([&] { return page.headerInfo()->lblCodeName()->text().startsWith(u"AAPL"); }));
    // The 3-second refresh keeps the security and its subscriptions.
    page.refreshDataWithStock(nullptr);
    EXPECT_EQ(page.stockItem().securityCode(), u"AAPL");
    EXPECT_TRUE(subscribed("11").contains(u"AAPL"));
}


TEST_F(StockDetailLive, AListingOfTodaysChartKeepsNoBaseOfTheStockBefore)
{
    QVStockDetailVC page(liveItem("00700.HK", "10000"));
    page.resize(1920, 1040);
    page.show();
    KlineTimeChartSwitchView* chart = page.chartHost();
    ASSERT_TRUE(chart);
    const auto drawn = [&](const char* code) {
        const auto e = chart->timeEntity();
        return e && e->stockModel && e->stockModel->securityCode() == QLatin1String(code) && !e->records.isEmpty()
               && chart->timeChartView();
    };
    ASSERT_TRUE(waitFor([&] { return drawn("00700.HK"); }));
    const double before = chart->timeChartView()->yCloseValue();
    const QVStockItem warrant = liveItem("55113.HK", "10004");
    page.refreshDataWithStock(&warrant);
    ASSERT_TRUE(waitFor([&] { return drawn("55113.HK"); }));
    ASSERT_TRUE(waitFor([&] { return chart->timeChartView()->isTodayListing(); }));
    // The base of a warrant listing today: its day's open, as the header's 今开 and 昨收 "--".
    const double open = qv::textDoubleValue(chart->timeEntity()->stockModel->openPrice());
    ASSERT_GT(open, 0);
    EXPECT_DOUBLE_EQ(chart->timeChartView()->yCloseValue(), open);
    EXPECT_NE(chart->timeChartView()->yCloseValue(), before);
}

TEST_F(StockDetailLive, TheOpenPageAsksForMinutesOnlyAtTheChartsPace)
{
    // A Hong Kong share on a live morning: the page asks for the day once, then the chart's minute
    // timer asks for an increment every third second of the server clock. Each answer redraws the
    // chart; a redraw must not make the timer ask again (that sent request 123 dozens of times a
    // second for as long as the page stayed open).
    QVStockDetailVC page(liveItem("01211.HK", "10000"));
    QElapsedTimer clock;
    clock.start();
    // The server clock's seconds as a real clock runs them (the back end's market keeps trading).
    page.chartHost()->timeChartView()->setServerTickSource(
        [&clock] { return QVTimeChart::ServerTick{true, true, (clock.elapsed() / 1000) % 60}; });
    page.resize(1920, 1040);
    page.show();
    ASSERT_TRUE(waitFor([&] { return page.chartHost()->timeEntity() && !page.chartHost()->timeEntity()->records.isEmpty(); },
                        15000));
    const QString code = QStringLiteral("01211.HK");
    // The day and a first increment (its answer is drawn like every other).
    ASSERT_TRUE(waitFor([&] { return qvtest::requestsSinceStart(backend, 123, code) >= 2; }, 15000));
    // Watch the page for two more of the chart's third seconds. The check is an upper bound, so
    // a slow machine only sends less.
    QElapsedTimer watched;
    watched.start();
    (void)QTest::qWaitFor([&] { return watched.elapsed() >= 7000; }, qvtest::deadlineMs(8000));
    const int inWindow = qvtest::requestsInWindow(backend, 123, code);
    EXPECT_LE(inWindow, 5) << "request 123 for 01211.HK " << inWindow << " times in 10 s";
    EXPECT_GE(qvtest::requestsSinceStart(backend, 123, code), 3); // the increments go on
    EXPECT_REQUESTS_WITHIN_BUDGET(backend);
}

TEST_F(StockDetailLive, PicturesInBothSkins)
{
    struct Shot {
        const char* code;
        const char* dataType;
        const char* name;
    };
    for (int skinId : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        controltest::useSkin(skinId);
        for (const Shot& s : {Shot{"00700.HK", "10000", "hk"}, Shot{"AAPL", "20000", "us"}, Shot{"HSI.HK", "10001", "index"}}) {
            QVStockDetailVC page(liveItem(s.code, s.dataType));
            page.resize(1920, 1080);
            page.show();
            QVStockInfoHeader* header = page.headerInfo();
            ASSERT_TRUE(waitFor([&] { return header->lblPrice()->text() != u"-- " && !header->lblPrice()->text().isEmpty(); }))
                << s.code;
            ASSERT_TRUE(waitFor([&] { return page.chartHost()->timeChartView() && page.chartHost()->timeEntity(); }, 10000)) << s.code;
            const bool index = QByteArray(s.name) == "index";
            if (index)
                ASSERT_TRUE(waitFor([&] { return page.fundInflowVC()->indexZdDis() &&
                                                 page.fundInflowVC()->indexZdDis()->upArray().size() == 4; }));
            else
                ASSERT_TRUE(waitFor([&] { return page.fundInflowVC()->fiveLevView() &&
                                                 !page.fundInflowVC()->fiveLevView()->buyArray().isEmpty(); }));
            QTest::qWait(300);
            const QImage shot = qvtest::saveShot(
                page, QStringLiteral("stock_detail_%1_%2.png").arg(QString::fromLatin1(s.name),
                                                                   skinId == QVSkinThemeManager::kDarkSkinID ? QStringLiteral("dark") : QStringLiteral("white")));
            // The quote's time: its newest trade's date and time, then the zone's word.
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d \\S+$"))
                            .match(header->lblTime()->text())
                            .hasMatch())
                << header->lblTime()->text().toStdString();
            // The header's price is drawn in its change colour.
            const QString change = header->lblZd()->text();
            const char* colorName = change.startsWith(u'+') ? "kTheme_main_rise"
                                    : change.startsWith(u'-') ? "kTheme_main_fall" : "kTheme_main_stop";
            EXPECT_EQ(header->lblPrice()->textColor(), controltest::skin(colorName)) << s.code;
            const QRect price(header->mapTo(&page, header->lblPrice()->geometry().topLeft()), header->lblPrice()->size());
            EXPECT_TRUE(qvtest::hasColor(shot, price, controltest::skin(colorName), 60)) << s.code;
            // The chart draws its price line; the order book or the distribution has its rows.
            const QRect chart(page.chartHost()->mapTo(&page, QPoint(0, 0)), page.chartHost()->size());
            EXPECT_TRUE(qvtest::hasColor(shot, chart.adjusted(60, 30, -60, -60),
                                         controltest::skin("kTheme_l_kline_price"), 40)) << s.code;
            if (index) {
                IdxFluctatedDistribution* d = page.fundInflowVC()->indexZdDis();
                // The longest bar (ratio 1.00) is drawn in its table's colour.
                for (bool up : {true, false}) {
                    const auto& rows = up ? d->upArray() : d->downArray();
                    for (int i = 0; i < rows.size(); ++i)
                        if (rows[i][2] == u"1.00") {
                            const QRect bar(d->mapTo(&page, d->barRect(up, i).topLeft()), d->barRect(up, i).size());
                            EXPECT_TRUE(qvtest::colorAt(shot, bar.center(),
                                                        controltest::skin(up ? "kTheme_main_rise" : "kTheme_main_fall"), 12));
                        }
                }
            } else {
                QVStockFiveLevView* book = page.fundInflowVC()->fiveLevView();
                EXPECT_GT(book->height(), 50);
                EXPECT_FALSE(book->buyPriceText().isEmpty() && book->buyArray().isEmpty());
            }
        }
    }
    controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
}

// The broker's notice strip at the top of the information column: asked for when the page
// appears, then on the 3-second refresh only once five minutes have passed since a notice came
// (every refresh while none is configured); the close button removes it for good.
TEST_F(StockDetailLive, TheNoticeStripShowsTheConfiguredNoticeAndAsksAtItsPace)
{
    auto queries = [&] { return backend.controlGet(QStringLiteral("/shell/state")).value(u"noticeQueries").toInt(); };
    QVStockDetailVC page(liveItem("00700.HK", "10000"));
    page.resize(1920, 1040);
    page.show();
    ASSERT_TRUE(waitFor([&] { return page.showsNoticeBanner(); }, 15000));
    QWidget* strip = page.bannerHandler()->bannerView();
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->parentWidget(), page.stockInfoBgView());
    EXPECT_EQ(strip->geometry(), QRect(0, 0, page.stockInfoBgView()->width(), 31));
    EXPECT_EQ(page.headerInfo()->y(), 31) << "the column moves down under the strip";
    const QImage shot = qvtest::saveShot(page, QStringLiteral("stock_detail_notice.png"));
    const QPoint at = strip->mapTo(&page, QPoint(strip->width() / 2, 2));
    EXPECT_TRUE(qvtest::colorAt(shot, at, controltest::skin("kTheme_kmain_bg")));
    for (int i = 0; i < 5; ++i)
        page.refreshDataWithStock(nullptr);
    EXPECT_EQ(page.bannerHandler()->requestCount(), 1) << "within five minutes of a notice the refreshes ask nothing";

    // The user closes it: it stays away, also through later answers with its id.
    auto* vc = qobject_cast<QVNoticeBannerVC*>(strip);
    ASSERT_TRUE(vc);
    vc->btnClose()->click();
    EXPECT_FALSE(page.showsNoticeBanner());
    EXPECT_EQ(page.headerInfo()->y(), 0);
    const QDateTime answered = page.bannerHandler()->lastReqDate();
    page.bannerHandler()->requestBannerInfo();
    ASSERT_TRUE(waitFor([&] { return page.bannerHandler()->lastReqDate() > answered; }));
    EXPECT_EQ(queries(), 2);
    EXPECT_FALSE(page.showsNoticeBanner());

    // Without a configured notice every refresh asks again.
    backend.control(QStringLiteral("/shell/notice"), {{QStringLiteral("clear"), true}});
    QVStockDetailVC other(liveItem("00005.HK", "10000"));
    other.resize(1920, 1040);
    other.show();
    ASSERT_TRUE(waitFor([&] { return queries() == 3; }));
    other.refreshDataWithStock(nullptr);
    other.refreshDataWithStock(nullptr);
    EXPECT_EQ(other.bannerHandler()->requestCount(), 3);
    ASSERT_TRUE(waitFor([&] { return queries() == 5; }));
    EXPECT_FALSE(other.showsNoticeBanner());
}
