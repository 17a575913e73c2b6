// The past-day minutes window against the local back end: a past day's minutes with its header,
// the flat placeholder day first, live updates only for today, the user's fills (a "T" period
// giving two tags) and the cancel of a working order from the tag pop-up.
#include "chart/KTimeTradeInfoView.h"
#include "chart/QVHistoryMinutesWC.h"
#include "chart/QVTimeChart.h"
#include "chart/model/ChartModuleServices.h"
#include "models/chart/ChartVIewDataRequestHandel.h"
#include "models/chart/KLineChartEntity.h"
#include "models/chart/KLineCommon.h"
#include "models/chart/KLineChartRecordEntity.h"
#include "models/chart/KTimeTradeInfoObj.h"
#include "models/chart/TimeChartRecordEntity.h"
#include "chart/overlays/KTimeEntrustEditWc.h"
#include "data/clock/QVTimestamper.h"
#include "net/trade/UserTradeModel.h"
#include "ui/controls/QVButton.h"
#include "data/session/UserModel.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/theme/QVSkinThemeManager.h"
#include "ui/controls/QVLabel.h"
#include "net/trade/QVTradeServices.h"
#include "core/common/CommonTools.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/chart_data.pb.h"
#include "proto/envelope.pb.h"
#include "tests/net/HttpTestHelpers.h"
#include "tests/support/TradeBackendFixture.h"
#include "tests/support/WidgetProbe.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

std::shared_ptr<KLineChartRecordEntity> dayBar(const QDate& date, const QString& yClose)
{
    auto r = std::make_shared<KLineChartRecordEntity>();
    r->date = date.toString(QStringLiteral("yyyy-MM-dd"));
    r->timestamp = QString::number(QDateTime(date, QTime(16, 0), QTimeZone(8 * 3600)).toMSecsSinceEpoch());
    r->yClose = yClose;
    return r;
}

class HistoryMinutesBackend : public qvtest::TradeBackendFixture {
protected:
    void SetUp() override
    {
        qvtest::TradeBackendFixture::SetUp();
        if (HasFatalFailure())
            return;
        restartBackendAt(QStringLiteral("2026-12-16T21:00:00+08:00"));
        if (HasFatalFailure())
            return;
        UserModel::currentUser().marketPermission().hkPermission = QStringLiteral("LV2");
        QVTimestamper::shareTimestamper().setClockFields(2026, 12, 16, 21, 0, 0);
    }
};

TEST_F(HistoryMinutesBackend, APastDayShowsItsMinutesHeaderAndFills)
{
    const QVStockItem stock(QStringLiteral("00700.HK"), QStringLiteral("TENCENT"), QStringLiteral("10000"));
    QVHistoryMinutesWC wc(stock, nullptr);
    wc.show();
    QSignalSpy shown(&wc, &QVHistoryMinutesWC::dayShown);
    wc.refreshStock(stock, dayBar(QDate(2026, 12, 15), QStringLiteral("400")));
    // At once: the flat placeholder day at the previous close, not live.
    EXPECT_EQ(wc.chartEntity()->records.size(), 331);
    EXPECT_EQ(wc.chartEntity()->records.first()->price, u"400");
    EXPECT_FALSE(wc.timeChart()->allowPushLogic());
    ASSERT_TRUE(shown.wait(qvtest::deadlineMs(15000)) || shown.count() > 0);
    EXPECT_GT(wc.chartEntity()->records.size(), 100);
    EXPECT_NE(wc.lblClose()->text(), u"--");
    EXPECT_TRUE(wc.lblUpPercent()->text().endsWith(u'%'));
    EXPECT_TRUE(wc.windowTitle().contains(QStringLiteral("2026-12-15")));
    EXPECT_FALSE(wc.timeChart()->pointArray().empty());

    // The day's trades: a "T" period gives a buy and a sell tag on one minute.
    const QString minute = wc.chartEntity()->records[20]->date;
    const QJsonArray trades{QJsonObject{{"tradeDate", "2026-12-15"}, {"tradeTime", minute}, {"tradeFlag", "T"},
                                        {"buy", QJsonObject{{"avgPrice", "400.2"}, {"count", "100"}}},
                                        {"sell", QJsonObject{{"avgPrice", "401"}, {"count", "100"}}}}};
    static_cast<ChartViewDataRequestHandelDelegate&>(wc).chartDataHandlerDidRecvKTradeData(&wc.requestHandler(),
                                                                                             trades);
    const auto& tags = wc.timeChart()->pEntrustInfoArr();
    ASSERT_EQ(tags.size(), 2u);
    EXPECT_EQ(tags[0].point, tags[1].point);
    EXPECT_EQ(tags[0].kind, 2);
    EXPECT_EQ(tags[1].kind, 3);
    for (int skin : {0, 1}) {
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000001"); });
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(skin);
        const QImage image = qvtest::saveShot(wc, QStringLiteral("history_minutes_%1.png").arg(skin ? "dark" : "white"));
        // The chart's background shows under the header.
        const QPoint inside = wc.timeChart()->mapTo(&wc, QPoint(5, 5));
        EXPECT_TRUE(qvtest::colorAt(image, inside, qv::skinColor(QStringLiteral("kTheme_kmain_bg")), 8));
    }

    // Today's date turns live updates on.
    wc.refreshStock(stock, dayBar(QDate(2026, 12, 16), QStringLiteral("400")));
    EXPECT_TRUE(wc.timeChart()->allowPushLogic());
}

// The day's fills are asked when the trade rules let the account's data show for the trade type,
// whatever the account login says; the answer reaches the chart.
TEST_F(HistoryMinutesBackend, TheDaysFillsAreAskedWhenTheTradeRulesShowDealData)
{
    httptest::LaunchWithBackend launch(backend);
    UserModel::currentUser().setSid(sessionId());
    QList<int> askedTypes;
    bool allowed = false;
    qv::TradeServices::current().currentDealStateAllowShowData = [&](int type) {
        askedTypes << type;
        return allowed;
    };
    const auto requests = [&] {
        return backend.control(QStringLiteral("/https/count"), {{QStringLiteral("path"), QStringLiteral("/stock/queryTradeList")}})
            .value(u"count")
            .toInt();
    };
    const QVStockItem stock(QStringLiteral("00700.HK"), QStringLiteral("TENCENT"), QStringLiteral("10000"));
    QVHistoryMinutesWC wc(stock, dayBar(QDate(2026, 12, 15), QStringLiteral("400")));
    wc.requestHandler().setHostUrl(backend.httpsBaseUrl());
    QSignalSpy redrawn(wc.timeChart(), &QVTimeChart::reloaded);

    // The rules show the data although no securities account is logged in: asked, answered, drawn.
    UserModel::currentUser().setHasLoginStockAccount(false);
    allowed = true;
    wc.tradeOrderStateChangeNotify();
    ASSERT_TRUE(QTest::qWaitFor([&] { return redrawn.count() > 0; }, qvtest::deadlineMs(10000)));
    EXPECT_EQ(requests(), 1);

    // A logged-in account whose data the rules hold back: nothing is asked. The next allowed
    // request, answered, shows that none went before it.
    UserModel::currentUser().setHasLoginStockAccount(true);
    allowed = false;
    wc.tradeOrderStateChangeNotify();
    allowed = true;
    redrawn.clear();
    wc.tradeOrderStateChangeNotify();
    ASSERT_TRUE(QTest::qWaitFor([&] { return redrawn.count() > 0; }, qvtest::deadlineMs(10000)));
    EXPECT_EQ(requests(), 2);
    EXPECT_EQ(askedTypes, (QList<int>{0, 0, 0})); // the Hong Kong trade type
    UserModel::resetForTesting();
    qv::TradeServices::resetForTesting();
}

TEST(QVHistoryMinutesWC, CancellingAWorkingOrderAsksFirstThenUnlocksWithoutAnAccount)
{
    UserModel::resetForTesting();
    const QVStockItem stock(QStringLiteral("00700.HK"), QStringLiteral("TENCENT"), QStringLiteral("10000"));
    QVHistoryMinutesWC wc(stock, nullptr);
    auto order = std::make_shared<KTimeEntrustInfoObj>();
    order->status = QStringLiteral("2");
    order->entrustId = QStringLiteral("E1");
    int asked = 0, unlocks = 0;
    bool answer = false;
    wc.confirm = [&] {
        ++asked;
        return answer;
    };
    wc.tradeUnlock = [&](qint64 type) {
        ++unlocks;
        EXPECT_EQ(type, 0);
    };
    wc.cancelOrder(order);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(unlocks, 0); // declined
    answer = true;
    wc.cancelOrder(order);
    EXPECT_EQ(unlocks, 1); // no securities account logged in
}

TEST(QVHistoryMinutesWC, AFillsPopUpLinksToTheOrderListOfItsDay)
{
    UserModel::resetForTesting();
    qv::ChartModuleServices::resetForTesting();
    QVariantMap opened;
    int opens = 0;
    qv::ChartModuleServices::current().popOrderListWcWithInfo = [&](const QVariantMap& info, const QVStockItem&) {
        opened = info;
        ++opens;
    };
    int modifies = 0;
    qv::ChartModuleServices::current().showDealModifyOrderWc = [&](const QVStockItem&, int type, const UserTradeModel&) {
        ++modifies;
        EXPECT_EQ(type, 2);
    };
    const QVStockItem stock(QStringLiteral("AAPL.US"), QStringLiteral("APPLE"), QStringLiteral("20000"));
    QVHistoryMinutesWC wc(stock, nullptr);
    wc.usNow = [] { return QDateTime(QDate(2026, 12, 16), QTime(21, 5)); };
    wc.localToday = [] { return QDate(2026, 12, 17); };
    auto fill = std::make_shared<KTimeEntrustInfoObj>();
    fill->status = QStringLiteral("8");
    fill->entrustBs = QStringLiteral("1");
    fill->entrustId = QStringLiteral("F1");
    fill->businessPrice = QStringLiteral("190.5");
    fill->businessAmount = QStringLiteral("10");
    KTimeTradeInfoView tag;
    tag.setObj(fill);
    static_cast<QVTimeChartProtocol&>(wc).timeCharHoverInEntrustTag(wc.timeChart(), &tag, false);
    KTimeEntrustEditWc* popUp = wc.tradeTagEditWc();
    ASSERT_TRUE(popUp->tradeEditView());
    EXPECT_FALSE(popUp->tradeEditView()->btnDetail()->isHidden()); // the details link is offered
    // A US trade of the US today after the 20:00 cut-off opens the history tab on that day.
    const struct {
        const char* date;
        int tab;
    } cases[] = {{"2026-12-16", 2}, {"2026-12-10", 2}};
    for (const auto& c : cases) {
        auto trade = std::make_shared<KTimeTradeInfoObj>();
        trade->tradeDate = QString::fromLatin1(c.date);
        trade->entrustId = QStringLiteral("F1");
        ASSERT_TRUE(popUp->detailTradeInfoBlock);
        popUp->detailTradeInfoBlock(trade);
        const QString day = QString::fromLatin1(c.date).replace(u'-', u'/');
        EXPECT_EQ(opened.value(QStringLiteral("startDate")).toString(), day);
        EXPECT_EQ(opened.value(QStringLiteral("endDate")).toString(), day);
        EXPECT_EQ(opened.value(QStringLiteral("todayOrderTab")).toInt(), c.tab) << c.date;
        EXPECT_EQ(opened.value(QStringLiteral("screenIndex")).toInt(), 1);
        EXPECT_EQ(opened.value(QStringLiteral("tradeType")).toInt(), 2);
        EXPECT_EQ(opened.value(QStringLiteral("entrustId")).toString(), u"F1");
    }
    EXPECT_EQ(opens, 2);
    // Before the cut-off a US today is today's tab.
    wc.usNow = [] { return QDateTime(QDate(2026, 12, 16), QTime(19, 59)); };
    auto today = std::make_shared<KTimeTradeInfoObj>();
    today->tradeDate = QStringLiteral("2026-12-16");
    popUp->detailTradeInfoBlock(today);
    EXPECT_EQ(opened.value(QStringLiteral("todayOrderTab")).toInt(), 0);
    // A working order's amendment goes to the main window's ticket.
    ASSERT_TRUE(popUp->editEntrustBlock);
    auto working = std::make_shared<KTimeEntrustInfoObj>();
    working->status = QStringLiteral("2");
    popUp->editEntrustBlock(working);
    EXPECT_EQ(modifies, 1);
    popUp->closeWin();
    qv::ChartModuleServices::resetForTesting();
}

} // namespace

// The header's volume is a whole count of shares below the first unit (a day without trades
// reads 0, never "0.00"), two decimals of a unit above it.
TEST(QVHistoryMinutesWC, TheDaysVolumeIsAWholeCount)
{
    const QVStockItem stock(QStringLiteral("02633.HK"), QStringLiteral("LINGYUN"), QStringLiteral("10000"));
    QVHistoryMinutesWC wc(stock, nullptr);
    wc.refreshStock(stock, dayBar(QDate(2026, 12, 15), QStringLiteral("23.5")));
    struct Case {
        const char* volume;
        const char* text;
    };
    const QString large = KLineCommon::changeValuePattern(123456, 2); // "12.35万" in Chinese
    for (const Case& c : {Case{"0", "0"}, Case{"500", "500"}, Case{"123456", nullptr}}) {
        PBResponse answer;
        answer.set_requestid(CommonTools::generalRequestID(&wc).toStdString());
        HqMinuteLineDataResponse data;
        HqKlineDataVo* day = data.add_hqkinedata();
        day->set_close("23.5");
        day->set_preclose("23.5");
        day->set_volume(c.volume);
        qv::QVAnyPacking::pack(data, answer.mutable_payload());
        QVSocketNotifyCenter::defaultCenter().postNotificationName(
            QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, QVHistoryMinutesWC::kMinutesRequest),
            QVariant::fromValue(QVPBResponsePtr(std::make_shared<PBResponse>(answer))));
        EXPECT_EQ(wc.lblVolume()->text(), c.text ? QString::fromUtf8(c.text) : large) << c.volume;
    }
}
