// The past-day minutes window against the local back end: a past day's minutes with its header,
// the flat placeholder day first, live updates only for today, the user's fills (a "T" period
// giving two tags) and the cancel of a working order from the tag pop-up.
#include "chart/KTimeTradeInfoView.h"
#include "chart/QVHistoryMinutesWC.h"
#include "chart/QVTimeChart.h"
#include "chart/model/KLineChartEntity.h"
#include "chart/model/KLineChartRecordEntity.h"
#include "chart/model/KTimeTradeInfoObj.h"
#include "chart/model/TimeChartRecordEntity.h"
#include "data/clock/QVTimestamper.h"
#include "data/session/UserModel.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/theme/QVSkinThemeManager.h"
#include "ui/controls/QVLabel.h"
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

} // namespace
