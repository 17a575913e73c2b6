// The single-chart factory, the market chart cards and the extended-hours chart against the local
// back end: a factory day chart with its indicator bar, both cards of the market column, AAPL's
// pre-market at 07:00 and after hours at 18:00 in New York; pictures in both skins, probed.
#include "chart/QVTimeChart.h"
#include "chart/extendedhours/QVBeforeAfterTimeChart.h"
#include "chart/extendedhours/QVBeforeAfterTimeChartVC.h"
#include "chart/model/ChartHelperServices.h"
#include "chart/model/ChartModuleServices.h"
#include "models/chart/KLineChartEntity.h"
#include "chart/module/KLineTimeChartFactory.h"
#include "chart/module/KlineTimeChartSwitchView.h"
#include "chart/module/QVMarketDayKView.h"
#include "chart/module/QVMarketFenshiView.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/UserModel.h"
#include "tests/chart/ChartSkin.h"
#include "tests/support/RequestBudgetCheck.h"
#include "tests/support/TradeBackendFixture.h"
#include "tests/support/WidgetProbe.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVMultiSelSegmentView.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace factorycardsbackendtest {

using qvtest::skinColor;
using qvtest::useSkin;

class FactoryCardsBackend : public qvtest::TradeBackendFixture {
protected:
    void SetUp() override
    {
        qvtest::TradeBackendFixture::SetUp();
        if (HasFatalFailure())
            return;
        qv::installChartHelperServices();
        qv::ChartModuleServices::resetForTesting();
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("70000094"); });
        auto& rights = UserModel::currentUser().marketPermission();
        rights.displayUSMarket = true;
        rights.usHqPermission = 100;
    }
    void TearDown() override
    {
        QVPreferenceManager::setCurrentAccountProvider({});
        qvtest::TradeBackendFixture::TearDown();
    }
    // The back end again on a market clock from the moment (its day's minutes made for it).
    void restartAt(const char* iso)
    {
        sockets->cutOffSocket();
        backend.stop();
        ASSERT_TRUE(backend.start({QStringLiteral("--clock-time"), QString::fromLatin1(iso), QStringLiteral("--market-seed"),
                                   QStringLiteral("7")}))
            << backend.reason().toStdString();
        sockets->setPtIpObj(QVIPItem::itemWithHost(QStringLiteral("127.0.0.1"), backend.platformPort()));
        sockets->setHqIpObj(QVIPItem::itemWithHost(QStringLiteral("127.0.0.1"), backend.quotePort()));
        sockets->setHqPushIpObj(QVIPItem::itemWithHost(QStringLiteral("127.0.0.1"), backend.pushPort()));
        sockets->buildSocketConnect();
        ASSERT_TRUE(waitFor([&] { return sockets->ptInited() && sockets->hqInited(); }));
    }
    static QString tone(int skin) { return skin == QVSkinThemeManager::kDarkSkinID ? QStringLiteral("dark") : QStringLiteral("white"); }
};

TEST_F(FactoryCardsBackend, FactoryDayChartAndBothCardsFill)
{
    // Thursday 14:00 in Hong Kong: the market trades.
    restartAt("2026-12-17T14:00:00+08:00");
    if (HasFatalFailure())
        return;
    const QVStockItem tencent(QStringLiteral("00700.HK"), QString(), QStringLiteral("10000"));
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        useSkin(skin);
        SCOPED_TRACE(tone(skin).toStdString());

        // A day-K factory with its indicator bar.
        std::unique_ptr<KLineTimeChartFactory> f(KLineTimeChartFactory::chartWithType(2, tencent, true, false));
        f->resize(900, 520);
        f->show();
        ASSERT_TRUE(waitFor([&] {
            const auto k = f->kLineChartView();
            return k->kLineEntity() && k->kLineEntity()->records.size() > 20 && k->reloadCount() > 0
                && !f->driver().isFullScreenKlineRequesting;
        }, 60000));
        ASSERT_TRUE(f->techIdxMenu());
        EXPECT_TRUE(f->techIdxMenu()->isVisibleTo(f.get()));
        ASSERT_TRUE(waitFor([&] { return f->kLineChartView()->visibleBarFramesRange().length > 0; }, 20000));
        const QImage shot = qvtest::saveShot(*f, QStringLiteral("factory_day_chart_%1.png").arg(tone(skin)));
        const QRect chart = f->kLineChartView()->geometry();
        EXPECT_TRUE(qvtest::hasColor(shot, chart, skinColor("kTheme_main_rise"), 40)
                    || qvtest::hasColor(shot, chart, skinColor("kTheme_main_fall"), 40));
        const QRect bar = f->techIdxMenu()->geometry();
        EXPECT_GE(bar.top(), chart.bottom());
        EXPECT_TRUE(qvtest::hasColor(shot, bar, skinColor("kTheme_kmain_bg"), 12));
        EXPECT_REQUESTS_WITHIN_BUDGET(backend);
        f.reset();

        // Both cards, as the market column stacks them.
        QWidget column;
        column.resize(340, 640);
        auto* fs = QVMarketFenshiView::marketFenshiView(&column);
        auto* day = QVMarketDayKView::marketDayKView(&column);
        fs->setGeometry(0, 0, 340, 320);
        day->setGeometry(0, 320, 340, 320);
        column.show();
        fs->setItem(tencent);
        day->setItem(tencent);
        ASSERT_TRUE(waitFor([&] {
            const auto k = day->klineView()->currentKlineView();
            return fs->klineView()->timeEntity() && !fs->klineView()->timeEntity()->records.isEmpty() && k
                && k->kLineEntity() && k->kLineEntity()->records.size() > 20 && k->reloadCount() > 0;
        }, 60000));
        ASSERT_TRUE(waitFor([&] {
            return !fs->titleTF()->text().isEmpty()
                && day->klineView()->currentKlineView()->visibleBarFramesRange().length > 0;
        }, 20000));
        const QImage cards = qvtest::saveShot(column, QStringLiteral("market_cards_%1.png").arg(tone(skin)));
        EXPECT_TRUE(qvtest::colorAt(cards, QPoint(330, 5), skinColor("kTheme_kline_subtitle_bg")));
        EXPECT_TRUE(qvtest::colorAt(cards, QPoint(330, 325), skinColor("kTheme_kline_subtitle_bg")));
        EXPECT_TRUE(qvtest::hasColor(cards, QRect(0, 21, 340, 299), skinColor("kTheme_l_kline_price"), 60)
                    || qvtest::lineColorIn(cards, QRect(0, 21, 340, 299), skinColor("kTheme_l_kline_price")));
        EXPECT_REQUESTS_WITHIN_BUDGET(backend);
    }
}

TEST_F(FactoryCardsBackend, TimeSharingCardFollowsTheChosenFuturesContract)
{
    // A New York morning: the Hong Kong futures' night session and the US futures trade.
    restartAt("2026-12-17T22:45:00+08:00");
    if (HasFatalFailure())
        return;
    // Both cards of the market column, as the right-hand panel stacks and feeds them.
    QWidget column;
    column.resize(340, 640);
    auto* fs = QVMarketFenshiView::marketFenshiView(&column);
    auto* day = QVMarketDayKView::marketDayKView(&column);
    fs->setGeometry(0, 0, 340, 320);
    day->setGeometry(0, 320, 340, 320);
    column.show();
    const auto drawnCode = [&] {
        const auto& e = fs->klineView()->timeEntity();
        return e && e->stockModel && !e->records.isEmpty() ? e->stockModel->securityCode() : QString();
    };
    // One futures page's contract month, then another page's (months the back end lists on the
    // 17th), then a main contract: the card draws each in turn.
    for (const auto& [code, dataType] : {std::pair{"HSI2612", "10009"}, std::pair{"ES2703", "21029"},
                                         std::pair{"HSImain", "10009"}}) {
        SCOPED_TRACE(code);
        const QVStockItem item(QString::fromLatin1(code), QString(), QString::fromLatin1(dataType));
        fs->setItem(item);
        day->setItem(item);
        ASSERT_TRUE(waitFor([&] { return drawnCode() == QLatin1String(code); }, 30000))
            << "the card still draws " << drawnCode().toStdString();
    }
    EXPECT_REQUESTS_WITHIN_BUDGET(backend);
}

TEST_F(FactoryCardsBackend, UsFuturesTimeSharingFillsItsOwnSessionsAxis)
{
    // A New York morning, Tuesday 09:45 New York (08:45 Chicago): each US contract's day opened
    // on Monday evening, on its own clock.
    restartAt("2026-12-29T22:45:00+08:00");
    if (HasFatalFailure())
        return;
    QWidget column;
    column.resize(340, 320);
    auto* fs = QVMarketFenshiView::marketFenshiView(&column);
    fs->setGeometry(0, 0, 340, 320);
    column.show();
    // The axis of each (the terminal's session table) and where its minutes lie on it, in the
    // contract's own clock: the evening open before the day, up to the clock's now.
    const struct {
        const char* code;
        const char* dataType;
        qint64 axisMinutes;
        QTime open, now;
    } contracts[] = {
        {"ZNmain", "21057", 1380, QTime(17, 0), QTime(8, 45)}, // 17:00-16:00 Chicago
        {"ESmain", "21033", 1380, QTime(18, 0), QTime(9, 45)}, // 18:01-17:00 New York
    };
    for (const auto& c : contracts) {
        SCOPED_TRACE(c.code);
        fs->setItem(QVStockItem(QString::fromLatin1(c.code), QString(), QString::fromLatin1(c.dataType)));
        const auto& entity = [&]() -> const std::shared_ptr<KLineChartEntity>& { return fs->klineView()->timeEntity(); };
        ASSERT_TRUE(waitFor([&] {
            const auto& e = entity();
            return e && e->stockModel && e->stockModel->securityCode() == QLatin1String(c.code) && e->records.size() > 300;
        }, 30000));
        ASSERT_TRUE(fs->klineView()->timeChartView());
        EXPECT_EQ(fs->klineView()->timeChartView()->maxCount(), c.axisMinutes);
        const auto& records = entity()->records;
        EXPECT_LE(records.size(), c.axisMinutes);
        // Minutes from the evening open (an hour at most after it), in the axis's order: the
        // evening's first, then past midnight up to now, none after the clock.
        auto onAxis = [&](const QString& hhmm) {
            const QTime t = QTime::fromString(hhmm, QStringLiteral("HH:mm"));
            const int minute = t.hour() * 60 + t.minute();
            const int open = c.open.hour() * 60 + c.open.minute();
            return minute > open ? minute - open : minute + 1440 - open;
        };
        const QString first = records.first()->date, last = records.last()->date;
        EXPECT_GT(onAxis(first), 0) << first.toStdString();
        EXPECT_LE(onAxis(first), 60) << first.toStdString();
        const int nowOnAxis = onAxis(c.now.toString(QStringLiteral("HH:mm")));
        EXPECT_LE(onAxis(last), nowOnAxis + 1) << last.toStdString();
        EXPECT_GE(onAxis(last), nowOnAxis - 10) << last.toStdString();
        int before = 0;
        for (const auto& r : records) {
            const int at = onAxis(r->date);
            ASSERT_GT(at, before) << r->date.toStdString();
            before = at;
        }
    }
    EXPECT_REQUESTS_WITHIN_BUDGET(backend);
}

struct NoData : QVBeforeAfterTimeChartVCDelegate {
    QList<bool> flags;
    void beforeAfterTimeChartVcNoDataFlag(QVBeforeAfterTimeChartVC*, bool noData) override { flags << noData; }
};

TEST_F(FactoryCardsBackend, ExtendedHoursOfAaplBothSessions)
{
    // (New York moment, session, its label)
    const std::tuple<const char*, const char*, const char*> sessions[] = {
        {"2026-12-16T07:00:00-05:00", "-1", "盘前"}, {"2026-12-16T18:00:00-05:00", "-2", "盘后"}};
    for (const auto& [at, pType, label] : sessions) {
        SCOPED_TRACE(at);
        restartAt(at);
        if (HasFatalFailure())
            return;
        for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
            useSkin(skin);
            std::unique_ptr<QVBeforeAfterTimeChartVC> vc(QVBeforeAfterTimeChartVC::beforeAfterTimeChart());
            NoData rec;
            vc->setDelegate(&rec);
            vc->resize(760, 380);
            vc->show();
            vc->reqBeforeAfterTimeChartData(QVStockItem(QStringLiteral("AAPL"), QString(), QStringLiteral("20000")));
            ASSERT_TRUE(waitFor([&] { return !rec.flags.isEmpty(); }, 30000));
            ASSERT_EQ(rec.flags, (QList<bool>{false}));
            QVBeforeAfterTimeChart* chart = vc->beforeAfterTimeChartView();
            EXPECT_EQ(chart->pType(), QString::fromLatin1(pType));
            EXPECT_EQ(vc->pTypeLabel()->text(), QString::fromUtf8(label));
            ASSERT_FALSE(chart->pointArray().isEmpty());
            EXPECT_FALSE(vc->latestPriceLabel()->text().isEmpty());
            EXPECT_FALSE(vc->maxValueLabel()->text().isEmpty());
            // Mid-session: the dot pulses on the latest minute.
            EXPECT_TRUE(chart->isPulsing());
            EXPECT_TRUE(chart->cycle()->isVisibleTo(chart));
            const QImage shot = qvtest::saveShot(*vc, QStringLiteral("extended_%1_%2.png").arg(pType, tone(skin)));
            const QPoint origin = chart->mapTo(vc.get(), QPoint(0, 0));
            // The price line, and the dashed previous-close line where the chart puts it.
            const QRect pane = chart->viewRect(chart->priceFrame()).toRect().translated(origin);
            EXPECT_TRUE(qvtest::lineColorIn(shot, pane, chart->priceLineColor.color()));
            if (const auto y = chart->closeLineY()) {
                const int row = origin.y() + int(std::lround(chart->viewRect(QRectF(0, chart->priceFrame().y() + *y, 1, 0)).y()));
                EXPECT_TRUE(qvtest::lineColorIn(shot, QRect(pane.right() - 120, row - 1, 110, 3),
                                                skinColor("kTheme_l_kline_close")));
            }
            EXPECT_TRUE(qvtest::colorAt(shot, QPoint(vc->width() - 5, 30), skinColor("kTheme_kmain_bg")));
        }
        EXPECT_REQUESTS_WITHIN_BUDGET(backend);
    }
}

} // namespace factorycardsbackendtest
