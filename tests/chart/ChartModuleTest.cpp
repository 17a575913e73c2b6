// The chart module without a server: the reload driver on a recording request port and an
// injected clock, the layout, the chart-type tabs and the minute menu, the redraw throttle, the
// keys and hot keys, the tool bar and its US session strip.
#include "chart/QVTimeChart.h"
#include "chart/fiveday/QVFiveDayTimeChart.h"
#include "core/base/QVNotificationCenter.h"
#include "chart/model/ChartDataDriver.h"
#include "chart/model/ChartModuleServices.h"
#include "models/chart/KLineChartEntity.h"
#include "models/chart/KLineChartRecordEntity.h"
#include "models/chart/QVKlineTimeDrawObj.h"
#include "models/chart/TimeChartRecordEntity.h"
#include "chart/module/KlineTimeChartSwitchView.h"
#include "chart/module/KlineToolBarVC.h"
#include "core/base/QVLocalized.h"
#include "core/config/QVClientConfig.h"
#include "data/center/QVDataCenter.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/QVMarketTool.h"
#include "data/security/QVSearchStockData.h"
#include "data/security/QVStockList.h"
#include "data/security/QVStockModel.h"
#include "data/security/SecurityServices.h"
#include "data/session/UserModel.h"
#include "proto/basic_data.pb.h"
#include "proto/chart_data.pb.h"
#include "core/common/CommonTools.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/sector.pb.h"
#include "ui/controls/HoverButton.h"
#include "ui/controls/QVButton.h"
#include "ui/controls/QVSegmentView.h"
#include "ui/controls/QVDragDropdLabel.h"
#include "indicator/panes/QVKlineTechIdxView.h"
#include "tests/chart/ChartSkin.h"
#include "tests/support/TestEnvironment.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVTipsButton.h"
#include "net/trade/QVTradeServices.h"
#include "chart/fiveday/QVFiveDayTimeChart.h"
#include "chart/kline/QVKlineChart.h"
#include "chart/kline/QVKLineTipsView.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QTimeZone>
#include <QWindow>

#include <gtest/gtest.h>

namespace chartmoduletest {

struct Sent {
    QString kind; // "chart", "us", "31", "10007", "65"
    QString code;
    qint64 chartType = -1;
    QString start;
    QString direction;
    qint64 session = -1; // US session requests
};

class RecordingPort : public qv::ChartDataRequestPort {
public:
    QList<Sent> sent;
    bool quoteReady() const override { return true; }
    void reqForChartData(const QString& code, qint64 chartType, qint64, qint64, const QString&, const QString& start,
                         const QString& direction, bool) override
    {
        sent << Sent{QStringLiteral("chart"), code, chartType, start, direction};
    }
    void reqUSFsData(const QVStockItem& stock, qint64 session, const QString& start) override
    {
        sent << Sent{QStringLiteral("us"), stock.securityCode(), 0, start, QStringLiteral("1"), session};
    }
    void reqBaseStockInfo(const QString& code, const QString&) override { sent << Sent{QStringLiteral("31"), code}; }
    void reqSpecifiedSection(const QString& code, const QString&) override
    {
        sent << Sent{QStringLiteral("10007"), code};
    }
    void reqWarrantRelatedStock(const QString& code) override { sent << Sent{QStringLiteral("65"), code}; }
    int count(const char* kind) const
    {
        int n = 0;
        for (const Sent& s : sent)
            n += s.kind == QLatin1String(kind);
        return n;
    }
    // Chart data requests of the main security (time-sharing, US or K-line).
    QList<Sent> data(const QString& code) const
    {
        QList<Sent> out;
        for (const Sent& s : sent)
            if ((s.kind == u"chart" || s.kind == u"us") && s.code == code)
                out << s;
        return out;
    }
};

class Host : public KlineTimeChartSwitchViewDelegate {
public:
    QStringList calls;
    void klineTimeChartSwitchViewUpdateMaValue(KlineTimeChartSwitchView*, const std::shared_ptr<QVChartRecord>& r) override
    {
        calls << QStringLiteral("ma ") + (r ? r->date : QString());
    }
    void klineTimeChartSwitchViewSwitchType(KlineTimeChartSwitchView*, qint64 type) override
    {
        calls << QStringLiteral("switchType %1").arg(type);
    }
    void klineTimeChartChangedSelectChart(KlineTimeChartSwitchView*) override { calls << QStringLiteral("changed"); }
    void klineTimeChartSwitchViewLeftExpand(bool e) override { calls << QStringLiteral("left %1").arg(e); }
    void klineTimeChartSwitchViewDidDoubleClick(KlineTimeChartSwitchView*) override
    {
        calls << QStringLiteral("doubleClick");
    }
};

// n weekday bars ending on 2026-12-16, oldest first.
HqHistoryQueryKlineResponse dayBars(int n)
{
    QList<QDate> days;
    for (QDate d(2026, 12, 16); days.size() < n; d = d.addDays(-1))
        if (d.dayOfWeek() <= 5)
            days.prepend(d);
    HqHistoryQueryKlineResponse answer;
    double price = 300;
    for (const QDate& d : days) {
        HqKlineDataVo* b = answer.add_data();
        b->set_klinedate(d.toString(QStringLiteral("yyyy-MM-dd")).toStdString());
        b->set_timestamp(std::to_string(QDateTime(d, QTime(16, 0), QTimeZone(8 * 3600)).toMSecsSinceEpoch()));
        const bool up = d.day() % 2;
        b->set_open(std::to_string(up ? price : price + 1));
        b->set_high(std::to_string(price + 2));
        b->set_low(std::to_string(price - 2));
        b->set_close(std::to_string(up ? price + 1 : price));
        b->set_preclose(std::to_string(price));
        b->set_volume("1000000");
        b->set_turnover("300000000");
        price += up ? 0.5 : -0.3;
    }
    return answer;
}

// Five-day answer of the given days: each day's first half hour at prices 300-306 around a
// previous close of 300.
HqFiveDayDataResponse fiveDayAnswer(std::initializer_list<QDate> days)
{
    HqFiveDayDataResponse answer;
    for (const QDate& d : days) {
        HqFiveDayDataVO* day = answer.add_data();
        day->set_date(d.toString(QStringLiteral("yyyyMMdd")).toStdString());
        day->set_zsj("300");
        for (int i = 0; i < 30; ++i) {
            HqMinuteLineDataVO* minute = day->add_data();
            minute->set_timestamp(
                std::to_string(QDateTime(d, QTime(9, 31 + i), QTimeZone(8 * 3600)).toMSecsSinceEpoch()));
            minute->set_price(std::to_string(300 + i % 7));
            minute->set_volume("400");
            minute->set_turnover("120000");
        }
    }
    return answer;
}

class ChartModule : public ::testing::Test {
protected:
    std::shared_ptr<RecordingPort> port = std::make_shared<RecordingPort>();
    QDateTime clock = QDateTime(QDate(2026, 12, 16), QTime(2, 0), QTimeZone::utc());
    QStringList events;
    Host host;

    void SetUp() override
    {
        QVDataCenter::resetForTesting();
        QVMarketTool::resetForTesting();
        qv::ChartModuleServices::resetForTesting();
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("70000094"); });
        UserModel::currentUser().marketPermission() = QVMarketPermission();
        QVClientConfig::shareClientConfig().setUsNightStockDict({});
    }
    void TearDown() override
    {
        qv::ChartModuleServices::resetForTesting();
        qv::TradeServices::resetForTesting();
        QVPreferenceManager::setCurrentAccountProvider({});
        QVDataCenter::resetForTesting();
    }

    std::unique_ptr<KlineTimeChartSwitchView> make(const char* code, const char* dataType, qint64 type,
                                                   bool tabbar = true, qint64 page = 0, const QString& name = {})
    {
        auto m = std::make_unique<KlineTimeChartSwitchView>(
            QVStockItem(QString::fromLatin1(code), name, QString::fromLatin1(dataType)), type, tabbar, true, page);
        m->driver().setPort(port);
        m->driver().setClock([this] { return clock; });
        m->updateChartsDelayer().setClock([this] { return clock; });
        m->recordEvent = [this](const QString& e) { events << e; };
        m->setDelegate(&host);
        m->resize(1000, 600);
        m->layoutNow(); // a hidden widget gets its resize event only when shown
        return m;
    }
    // The server's answer of a day chart (the driver takes it as the handler would).
    void answerBars(KlineTimeChartSwitchView& m, int n)
    {
        m.driver().chartDataHandlerDidReceiveKLineData(&m.driver().reqHandle(), dayBars(n),
                                                       m.stockItem().securityCode(), false);
    }
    // A time-sharing day has come (one minute is enough for the reload rules).
    void answerMinutes(KlineTimeChartSwitchView& m)
    {
        m.currentChartEntity()->records.append(std::make_shared<TimeChartRecordEntity>());
        m.driver().changeStock = false;
        m.driver().changeKlineType = false;
    }
};

// ---------------------------------------------------------------- lifecycle

TEST_F(ChartModule, PageTypesAndTheAdjustmentPreference)
{
    QVPreferenceManager::setPreferenceValue(2, QStringLiteral("SelectRevertRightsType"));
    struct Case {
        qint64 page;
        bool tabbar;
        qint64 fq;
    };
    for (const Case& c : {Case{0, true, 2}, Case{1, false, 0}, Case{2, true, 2}}) {
        qv::ChartModuleServices::current().makeSelectorBar = [](QWidget* p, qint64) { return new QWidget(p); };
        auto m = make("00700.HK", "10000", 2, c.tabbar, c.page);
        EXPECT_EQ(m->klineFqType(), c.fq) << c.page;
        EXPECT_EQ(m->tabMenu() != nullptr, c.tabbar) << c.page;
        EXPECT_EQ(m->selectorBarView() != nullptr, c.page != 1) << c.page;
    }
}

TEST_F(ChartModule, TheReloadDriver)
{
    // The first reload after creation is full: base data, sectors and the chart from the start.
    {
        auto m = make("00700.HK", "10000", 2);
        m->reloadData();
        EXPECT_EQ(port->count("31"), 1);
        EXPECT_EQ(port->count("10007"), 1);
        const QList<Sent> data = port->data(QStringLiteral("00700.HK"));
        ASSERT_EQ(data.size(), 1);
        EXPECT_EQ(data[0].chartType, 2);
        EXPECT_EQ(data[0].start, QString());
        EXPECT_EQ(data[0].direction, u"0");

        // Answered: a repeated reload of an ordinary stock's K-line asks for nothing.
        answerBars(*m, 500);
        port->sent.clear();
        m->reloadData();
        EXPECT_TRUE(port->data(QStringLiteral("00700.HK")).isEmpty());

        // A superimposed stock whose data has not come is asked for again.
        auto obj = qv::ChartDataDriver::drawObjForStock(QVStockItem(QStringLiteral("HSI.HK"), QString(), QStringLiteral("10001")));
        ASSERT_TRUE(obj && obj->chartEntity);
        m->driver().currentSuperimpose() = {obj};
        m->reloadData();
        EXPECT_FALSE(port->data(QStringLiteral("HSI.HK")).isEmpty());
    }
    // An index that refreshes by itself asks for the increment on a repeated K-line reload.
    {
        port->sent.clear();
        auto m = make("399001.SZ", "30007", 2);
        m->reloadData();
        answerBars(*m, 500);
        port->sent.clear();
        clock = clock.addSecs(5);
        m->reloadData();
        const QList<Sent> data = port->data(QStringLiteral("399001.SZ"));
        ASSERT_EQ(data.size(), 1);
        EXPECT_EQ(data[0].direction, u"1");
        EXPECT_FALSE(data[0].start.isEmpty());
    }
    // A US security without the right to show the US market: every repeated reload increments,
    // on K-lines and on time-sharing.
    UserModel::currentUser().marketPermission().displayUSMarket = false;
    for (qint64 type : {2, 0}) {
        port->sent.clear();
        auto m = make("AAPL", "20000", type);
        m->reloadData();
        if (type == 2)
            answerBars(*m, 500);
        else
            answerMinutes(*m);
        port->sent.clear();
        clock = clock.addSecs(5);
        m->reloadData();
        EXPECT_EQ(port->data(QStringLiteral("AAPL")).size(), 1) << type;
    }
}

TEST_F(ChartModule, APushedTimeSharingChartIsAskedAgainAfterSixtySeconds)
{
    auto m = make("600519.SH", "30000", 0);
    m->reloadData();
    ASSERT_EQ(port->data(QStringLiteral("600519.SH")).size(), 1);
    answerMinutes(*m);
    const QDateTime asked = clock;
    struct Case {
        int seconds;
        int requests;
    };
    for (const Case& c : {Case{59, 0}, Case{60, 1}}) {
        port->sent.clear();
        clock = asked.addSecs(c.seconds);
        m->setStockItem(QVStockItem(QStringLiteral("600519.SH"), QString(), QStringLiteral("30000")));
        m->reloadData();
        EXPECT_EQ(port->data(QStringLiteral("600519.SH")).size(), c.requests) << c.seconds;
    }
}

TEST_F(ChartModule, Layout)
{
    qv::ChartModuleServices::current().makeOverlayBar = [](QWidget* p, qint64) { return new QWidget(p); };
    qv::ChartModuleServices::current().makeSelectorBar = [](QWidget* p, qint64) { return new QWidget(p); };
    // With the chip panel on a 1000-point module with a strip.
    auto m = make("00700.HK", "10000", 2);
    auto* chip = new QWidget();
    m->setStockChipView(chip);
    EXPECT_EQ(m->chartFrame().width(), 800);
    EXPECT_EQ(chip->width(), 200);
    EXPECT_EQ(chip->height(), m->chartFrame().height() + 20);
    ASSERT_TRUE(m->overlayBarView());
    EXPECT_EQ(m->overlayBarView()->width(), 620);
    EXPECT_EQ(m->chartFrame().top(), 30 + 20);
    EXPECT_EQ(m->chartFrame().bottom() + 1, 600 - 25); // the selector bar below
    // Without a strip the chart reaches the top edge.
    auto bare = make("00700.HK", "10000", 0, false, 1);
    EXPECT_EQ(bare->chartFrame().top(), 0);
    EXPECT_EQ(bare->chartFrame().height(), 600);
    // The five-day room spans the width and reaches the bottom edge.
    auto five = make("00700.HK", "10000", 1);
    EXPECT_EQ(five->chartFrame(), QRect(0, 50, 1000, 550));
}

TEST_F(ChartModule, JumpToADayKRangeFromAnyType)
{
    for (qint64 type : {0, 1, 2, 9, 12}) {
        auto m = make("00700.HK", "10000", type);
        m->jumpDayKAndExtentWithKCount({{QStringLiteral("extentKCount"), 20},
                                        {QStringLiteral("originBeginMatchDate"), QStringLiteral("20261101")},
                                        {QStringLiteral("preSelTime"), QStringLiteral("0")}});
        EXPECT_EQ(m->chartViewType(), 2) << type;
        EXPECT_EQ(m->klineState(), 3) << type;
        EXPECT_EQ(m->extentKCount(), 20) << type;
    }
    // Already on the day chart with its bars (the same security opened again): the range shows
    // at once, with no answer to wait for.
    auto m = make("00700.HK", "10000", 2);
    m->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m.get()));
    answerBars(*m, 300);
    QVKlineChart* k = m->currentKlineView();
    ASSERT_TRUE(k);
    m->jumpDayKAndExtentWithKCount({{QStringLiteral("extentKCount"), 20},
                                    {QStringLiteral("originBeginMatchDate"), QStringLiteral("20261102")},
                                    {QStringLiteral("preSelTime"), QStringLiteral("0")}});
    EXPECT_EQ(k->klineExtentState(), 3);
    EXPECT_TRUE(QTest::qWaitFor([&] { return k->extentRange().length == 20u; }, qvtest::deadlineMs(2000)))
        << k->extentRange().length;
    EXPECT_TRUE(k->shownExtentMask());
}

// ---------------------------------------------------------------- tabs and switching

TEST_F(ChartModule, MenuIndexes)
{
    EXPECT_EQ(KlineTimeChartSwitchView::menuIdxForChart(7), 1835626059 + 7);
    for (qint64 type = 0; type <= 12; ++type)
        EXPECT_EQ(KlineTimeChartSwitchView::chartTypeForMenuIdx(KlineTimeChartSwitchView::menuIdxForChart(type)), type);
    EXPECT_EQ(KlineTimeChartSwitchView::chartTypeForMenuIdx(8), 0);
    EXPECT_EQ(KlineTimeChartSwitchView::chartTypeForMenuIdx(1835626058), 0);
}

TEST_F(ChartModule, TheMinuteMenuAndTabSeven)
{
    for (qint64 page : {0, 2}) {
        events.clear();
        QVPreferenceManager::setPreferenceValue(2, QStringLiteral("QVStockMainChartType"));
        auto m = make("00700.HK", "10000", 2, true, page);
        events.clear();
        m->moreKlineMenuAction(false);
        QAction* sixty = nullptr;
        for (QAction* a : m->minutesKMenu()->actions())
            if (a->data().toLongLong() == 9)
                sixty = a;
        ASSERT_TRUE(sixty);
        sixty->trigger();
        EXPECT_EQ(m->chartViewType(), 9);
        EXPECT_EQ(m->tabMenu()->currentIndex(), 7);
        EXPECT_EQ(m->tabMenu()->buttonWithIndex(7)->title(), QStringLiteral("60分    "));
        EXPECT_EQ(QVPreferenceManager::getPreferenceValueByKey(QStringLiteral("QVStockMainChartType")).toLongLong(), 9);
        EXPECT_EQ(events.contains(QStringLiteral("stockDetailK60minsClick")), page == 0);
        m->moreKlineMenuAction(false);
        for (QAction* a : m->minutesKMenu()->actions())
            EXPECT_EQ(a->isChecked(), a->data().toLongLong() == 9) << a->text().toStdString();
        // Another tab, then tab 7 again: back to the minute type last chosen.
        m->tabMenu()->selectSeg(0);
        EXPECT_EQ(m->chartViewType(), 0);
        m->tabMenu()->selectSeg(7);
        EXPECT_EQ(m->chartViewType(), 9);
    }
}

// The strip of chart-type tabs holds all eight tabs whole in every language and with every
// minute title on tab 7 (the English wording is longer than the Chinese one the strip is made for).
TEST_F(ChartModule, TheTabStripHoldsEveryTabInEachLanguage)
{
    for (const int language : {int(QVLocalizer::English), int(QVLocalizer::SimplifiedChinese)}) {
        ASSERT_TRUE(QVLocalizer::setLanguage(language));
        auto m = make("00700.HK", "10000", 2);
        m->show(); // the tabs lay out their titles when they are shown
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m.get()));
        for (qint64 tag = 7; tag <= 12; ++tag) {
            m->minutesItemClick(tag);
            QApplication::processEvents();
            QVSegmentView* tabs = m->tabMenu();
            const QVButton* tab7 = tabs->buttonWithIndex(7);
            const std::string what = std::to_string(language) + " " + tab7->title().toStdString();
            EXPECT_LE(tab7->geometry().right(), tabs->width() - 1) << what;
            for (int i = 0; i < 8; ++i) {
                const QVButton* tab = tabs->buttonWithIndex(i);
                const QLabel* title = tab->lblTitle();
                ASSERT_TRUE(title);
                EXPECT_LE(title->geometry().right(), tab->width() - 1) << what << " tab " << i;
                EXPECT_GE(title->width(), std::ceil(title->fontMetrics().horizontalAdvance(title->text().trimmed())))
                    << what << " tab " << i;
            }
            EXPECT_LE(m->minuteMenuButton()->geometry().right(), tab7->width() - 1) << what;
        }
    }
    QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
}

TEST_F(ChartModule, ASwitchReleasesTheOldChartAndTellsTheHostTwice)
{
    auto m = make("00700.HK", "10000", 0);
    m->reloadData();
    QPointer<QVTimeChart> first = m->timeChartView();
    ASSERT_TRUE(first);
    port->sent.clear();
    host.calls.clear();
    m->tabMenu()->selectSeg(2);
    EXPECT_EQ(host.calls, QStringList({QStringLiteral("switchType 2"), QStringLiteral("changed")}));
    EXPECT_TRUE(m->currentKlineView());
    EXPECT_FALSE(m->timeChartView());
    host.calls.clear();
    clock = clock.addSecs(1);
    m->tabMenu()->selectSeg(0);
    EXPECT_EQ(host.calls, QStringList({QStringLiteral("switchType 0"), QStringLiteral("changed")}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(first);
    ASSERT_TRUE(m->timeChartView());
    // The new time-sharing chart asks for its day from scratch.
    const QList<Sent> data = port->data(QStringLiteral("00700.HK"));
    ASSERT_FALSE(data.isEmpty());
    EXPECT_EQ(data.last().chartType, 0);
    EXPECT_EQ(data.last().start, QString());
    // The same type again changes nothing.
    host.calls.clear();
    m->setChartViewType(0);
    EXPECT_TRUE(host.calls.isEmpty());
}

TEST_F(ChartModule, EachChartSwitchAsksTheSectorOnce)
{
    // The sector answer lives on the chart entity, which every switch replaces: one request per
    // switch (and none for a switch to the type already shown), whatever the chart type. One
    // still unanswered is not asked again: its answer lands on the chart shown when it comes.
    auto m = make("00700.HK", "10000", 0);
    const auto answerSector = [&m](const char* industry) {
        HqBelongBlockBySecurityCodesResponse answer;
        HqBelongBlockBySecurityCodesVO* block = answer.add_data();
        block->set_type("1");
        block->set_industrycode(industry);
        block->set_industryname("Industry");
        PBResponse response;
        response.set_requestid(CommonTools::generalRequestID(&m->driver()).toStdString());
        qv::QVAnyPacking::pack(answer, response.mutable_payload());
        m->driver().pbSpecifiedSectionCallback(response);
    };
    m->reloadData();
    ASSERT_EQ(port->count("10007"), 1);
    answerSector("BK1001");
    port->sent.clear();
    for (int seg : {2, 3, 0}) {
        clock = clock.addSecs(1);
        m->tabMenu()->selectSeg(seg);
        answerSector("BK1001");
    }
    m->setChartViewType(0);
    EXPECT_EQ(port->count("10007"), 3);

    // Two switches before the answer: one request, and the answer is the second chart's.
    port->sent.clear();
    clock = clock.addSecs(1);
    m->tabMenu()->selectSeg(2);
    clock = clock.addSecs(1);
    m->tabMenu()->selectSeg(3);
    EXPECT_EQ(port->count("10007"), 1);
    answerSector("BK1002");
    ASSERT_TRUE(m->currentChartEntity()->industryIndexItem);
    EXPECT_EQ(m->currentChartEntity()->industryIndexItem->securityCode(), QStringLiteral("BK1002"));
    clock = clock.addSecs(1);
    m->tabMenu()->selectSeg(0);
    EXPECT_EQ(port->count("10007"), 2);
}

TEST_F(ChartModule, RefreshPassesBeforeTheFirstAnswerAskTheSideFiguresOnceAndKeepTheirAnswers)
{
    // A slow connection: the base data and the sector have answered but the chart's day has not,
    // while the page's refresh passes reload the chart every 3 s. The chart is asked again; the
    // base data, the sector and (for a warrant) the underlying are not, and what they answered
    // stays, so the day is drawn when it comes.
    struct Case {
        const char* code;
        const char* dataType;
        int warrantLookups;
    };
    const auto answerDay = [](KlineTimeChartSwitchView& chart) {
        HqMinuteLineDataResponse day;
        day.set_precloseprice("100.000");
        for (int i = 0; i < 30; ++i) {
            HqMinuteLineDataVO* minute = day.add_data();
            const QDateTime at(QDate(2026, 12, 16), QTime(9, 31 + i), QTimeZone(8 * 3600));
            minute->set_klinedatetime(at.toString(QStringLiteral("yyyyMMddHHmm")).toStdString());
            minute->set_timestamp(std::to_string(at.toMSecsSinceEpoch()));
            minute->set_price(std::to_string(100 + i % 3));
            minute->set_volume("1000");
            minute->set_turnover("101000");
        }
        chart.driver().chartDataHandlerDidReceiveFsChartData(&chart.driver().reqHandle(), day,
                                                             chart.stockItem().securityCode(), false);
    };
    const auto answerBase = [](KlineTimeChartSwitchView& chart) {
        HqBasicDataVo base;
        base.set_securitycode(chart.stockItem().securityCode().toStdString());
        base.set_name("Answered");
        base.set_lastprice("101.000");
        base.set_precloseprice("100.000");
        chart.driver().chartDataHandlerDidRecvStockDetail(&chart.driver().reqHandle(), base);
    };
    for (const Case& c : {Case{"HSI.HK", "10001", 0}, Case{"13500.HK", "10003", 1}}) {
        SCOPED_TRACE(c.code);
        port->sent.clear();
        const QString code = QString::fromLatin1(c.code);
        auto m = make(c.code, c.dataType, 0);
        m->reloadData();
        ASSERT_EQ(port->count("31"), 1);
        ASSERT_EQ(port->count("10007"), 1);
        ASSERT_EQ(port->count("65"), c.warrantLookups);
        answerBase(*m);
        const auto sector = std::make_shared<QVStockItem>(
            QVStockItem::itemWithCode(QStringLiteral("BK1001"), QStringLiteral("sector"), QStringLiteral("10006")));
        m->currentChartEntity()->industryIndexItem = sector;

        for (int pass = 0; pass < 4; ++pass) {
            clock = clock.addSecs(3);
            m->reloadData();
        }
        EXPECT_EQ(port->count("31"), 1);
        EXPECT_EQ(port->count("10007"), 1);
        EXPECT_EQ(port->count("65"), c.warrantLookups);
        EXPECT_GE(port->data(code).size(), 2) << "the chart whose day has not come is asked again";

        // The day comes: drawn with the base data and the sector answered before the passes.
        clock = clock.addSecs(3);
        answerDay(*m);
        ASSERT_TRUE(m->timeEntity()) << "the day is not drawn";
        EXPECT_FALSE(m->timeEntity()->records.isEmpty());
        EXPECT_EQ(m->timeEntity()->stockModel->name(), u"Answered");
        EXPECT_EQ(m->currentChartEntity()->industryIndexItem, sector);

        // Answered: the next passes ask no side figure either; another security asks them once.
        clock = clock.addSecs(3);
        m->reloadData();
        EXPECT_EQ(port->count("10007"), 1);
        m->setStockItem(QVStockItem(QStringLiteral("00700.HK"), QString(), QStringLiteral("10000")));
        m->reloadData();
        clock = clock.addSecs(3);
        m->reloadData();
        EXPECT_EQ(port->count("31"), 2);
        EXPECT_EQ(port->count("10007"), 2);
        // Answered, and the day dropped before any other pass: the next reload is full again.
        answerMinutes(*m);
        static_cast<QVTimeChartProtocol&>(*m).timeChartForceCleanData(nullptr); // the day rolled over
        clock = clock.addSecs(3);
        m->reloadData();
        EXPECT_EQ(port->count("31"), 3);
    }

    // Side requests that never left (their connection was down) go with the next pass, once.
    port->sent.clear();
    auto m = make("HSI.HK", "10001", 0);
    m->reloadData();
    for (int type : {31, 10007}) {
        ChartDataRequestFailure notSent;
        notSent.requestType = type;
        notSent.notSent = true;
        m->driver().chartDataHandlerDidFail(&m->driver().reqHandle(), notSent);
    }
    for (int pass = 0; pass < 2; ++pass) {
        clock = clock.addSecs(3);
        m->reloadData();
    }
    EXPECT_EQ(port->count("31"), 2);
    EXPECT_EQ(port->count("10007"), 2);

    // The day came but the base data's answer was lost: the next pass asks for it once more, and
    // its answer draws the day.
    port->sent.clear();
    auto lost = make("HSCEI.HK", "10001", 0);
    lost->reloadData();
    clock = clock.addSecs(3);
    answerDay(*lost);
    EXPECT_FALSE(lost->timeEntity() && !lost->timeEntity()->records.isEmpty());
    for (int pass = 0; pass < 3; ++pass) {
        clock = clock.addSecs(3);
        lost->reloadData();
    }
    EXPECT_EQ(port->count("31"), 2);
    answerBase(*lost);
    clock = clock.addSecs(3);
    lost->_updateChartViews();
    ASSERT_TRUE(lost->timeEntity());
    EXPECT_FALSE(lost->timeEntity()->records.isEmpty());
}

TEST_F(ChartModule, TheCodeLabel)
{
    QVPreferenceManager::setPreferenceValue(1, QStringLiteral("QVStockInfoStockShow"));
    auto m = make("00700.HK", "10000", 0, true, 0, QString(60, QChar(u'W')));
    m->reloadData();
    EXPECT_EQ(m->lblCode()->width(), 130);
    // The long name ends in an ellipsis within the label, whole in its tip.
    EXPECT_TRUE(m->lblCode()->text().endsWith(QChar(0x2026))) << m->lblCode()->text().toStdString();
    EXPECT_LE(m->lblCode()->fontMetrics().horizontalAdvance(m->lblCode()->text()), m->lblCode()->width());
    EXPECT_EQ(m->lblCode()->toolTip(), QString(60, QChar(u'W')));
    // A security without code or data type shows "--" and asks for nothing.
    port->sent.clear();
    auto none = make("", "", 0);
    none->reloadData();
    EXPECT_EQ(none->lblCode()->text(), u"--");
    EXPECT_TRUE(port->sent.isEmpty());
}

// A name on the code label reads in the interface language, as the quote header's does (a US
// option's label always names it): in traditional Chinese the security master's traditional
// name, not the simplified one the quote carried.
TEST_F(ChartModule, TheCodeLabelNamesInTheInterfaceLanguage)
{
    auto table = std::make_shared<QVStockList::StockMap>();
    auto option = std::make_shared<QVSearchStockData>();
    option->setSecurityCode(QStringLiteral("BABA261231C97500"));
    option->setFtName(QStringLiteral("璇驍集團 261231 購 97.50"));
    table->insert(option->securityCode(), option);
    QVStockList::setAllStockDict(table);
    qv::SecurityServices services;
    services.localizedType = [] { return 1; };
    qv::SecurityServices::install(services);
    QVPreferenceManager::setPreferenceValue(1, QStringLiteral("QVStockInfoStockShow"));
    auto m = make("BABA261231C97500", "20000", 0, true, 0, QStringLiteral("璇骁集团 261231 购 97.50"));
    m->reloadData();
    // Whole on the label, or in its tip where the label ends it in an ellipsis.
    const QString whole = m->lblCode()->toolTip().isEmpty() ? m->lblCode()->text() : m->lblCode()->toolTip();
    EXPECT_EQ(whole, QStringLiteral("璇驍集團 261231 購 97.50"));
    EXPECT_TRUE(m->lblCode()->text().startsWith(QStringLiteral("璇驍集團"))) << m->lblCode()->text().toStdString();
    qv::SecurityServices::resetForTesting();
    QVStockList::setAllStockDict(std::make_shared<QVStockList::StockMap>());
}

TEST_F(ChartModule, FivePushesInAFifthOfASecondGiveOneTrailingRedraw)
{
    auto m = make("00700.HK", "10000", 2);
    m->_updateChartViews();
    EXPECT_EQ(m->redrawCount(), 1);
    const QDateTime previous = clock;
    for (int i = 0; i < 5; ++i) {
        clock = clock.addMSecs(40);
        m->_updateChartViews();
    }
    EXPECT_EQ(m->redrawCount(), 1);
    ASSERT_TRUE(m->updateChartsDelayer().isDelaying());
    EXPECT_EQ(m->updateChartsDelayer().fireDate(), previous.addMSecs(500));
    clock = previous.addMSecs(500);
    m->updateChartsDelayer().delaySelector();
    EXPECT_EQ(m->redrawCount(), 2);
    EXPECT_FALSE(m->updateChartsDelayer().isDelaying());
}

TEST_F(ChartModule, TheCollapseButtons)
{
    auto m = make("00700.HK", "10000", 0);
    QVTipsButton* left = m->btnLeftExpanded();
    m->btnExpandAction(left);
    EXPECT_EQ(left->imageName(), u"QVStock_leftExpand");
    EXPECT_EQ(left->text(), u"展开左侧");
    m->btnExpandAction(left);
    EXPECT_EQ(left->imageName(), u"QVStock_leftShrink");
    EXPECT_EQ(host.calls, QStringList({QStringLiteral("left 0"), QStringLiteral("left 1")}));
    // The trade charts page has neither collapse buttons nor code label.
    auto trade = make("00700.HK", "10000", 0, true, 2);
    EXPECT_EQ(trade->btnLeftExpanded()->width(), 0);
    EXPECT_EQ(trade->lblCode()->width(), 0);
    EXPECT_EQ(trade->tabMenu()->x(), 14);
}

// ---------------------------------------------------------------- keys

TEST_F(ChartModule, KeysAndHotKeys)
{
    QVPreferenceManager::setPreferenceValue(0, QStringLiteral("SelectRevertRightsType"));
    struct Case {
        const char* what;
        qint64 from;
        qint64 fq;
        std::function<void(KlineTimeChartSwitchView&)> act;
        qint64 type;
        qint64 fqAfter;
    };
    auto f5 = [](KlineTimeChartSwitchView& m) { m.hotKeyAction(QStringLiteral("hotKeysForF5")); };
    auto ctrB = [](KlineTimeChartSwitchView& m) { m.hotKeyAction(QStringLiteral("hotKeysForCtrB")); };
    auto ctrV = [](KlineTimeChartSwitchView& m) { m.hotKeyAction(QStringLiteral("hotKeysForCtrV")); };
    auto key = [](int k) {
        return [k](KlineTimeChartSwitchView& m) {
            QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
            QApplication::sendEvent(&m, &e);
        };
    };
    const Case cases[] = {
        {"F5 on time-sharing", 0, 0, f5, 2, 0},
        {"F5 on five-day", 1, 0, f5, 2, 0},
        {"F5 on day K", 2, 0, f5, 0, 0},
        {"F5 on week K", 3, 0, f5, 0, 0},
        {"Enter without crosshair", 2, 0, [](KlineTimeChartSwitchView& m) { m.hotKeysForEnter(); }, 0, 0},
        {"Ctrl+B from none", 2, 0, ctrB, 2, 1},
        {"Ctrl+B from forward", 2, 1, ctrB, 2, 0},
        {"Ctrl+B from backward", 2, 2, ctrB, 2, 1},
        {"Ctrl+V from none", 2, 0, ctrV, 2, 2},
        {"Ctrl+V from backward", 2, 2, ctrV, 2, 0},
        {"Ctrl+B on time-sharing", 0, 0, ctrB, 0, 0},
        {"Ctrl+V on five-day", 1, 0, ctrV, 1, 0},
        {"Up on time-sharing", 0, 0, key(Qt::Key_Up), 0, 0},
        {"Down on time-sharing", 0, 0, key(Qt::Key_Down), 0, 0},
        {"Delete on time-sharing", 0, 0,
         [key](KlineTimeChartSwitchView& m) {
             int deleted = 0;
             m.deleteDrawView = [&deleted] { ++deleted; };
             key(Qt::Key_Delete)(m);
             EXPECT_EQ(deleted, 1);
         },
         0, 0},
        {"Left on day K", 2, 0, key(Qt::Key_Left), 2, 0},
    };
    for (const Case& c : cases) {
        events.clear();
        QVPreferenceManager::setPreferenceValue(c.fq, QStringLiteral("SelectRevertRightsType"));
        auto m = make("00700.HK", "10000", c.from);
        events.clear();
        c.act(*m);
        EXPECT_EQ(m->chartViewType(), c.type) << c.what;
        EXPECT_EQ(m->klineFqType(), c.fqAfter) << c.what;
        EXPECT_TRUE(events.isEmpty()) << c.what; // hot keys record no usage event
    }
    // A click on a tab after a hot key records its event again.
    auto m = make("00700.HK", "10000", 0);
    events.clear();
    m->hotKeysForF5();
    m->tabMenu()->selectSeg(1);
    EXPECT_EQ(events, QStringList({QStringLiteral("stockDetail5daysClick")}));

    // Up and down zoom the K-line.
    auto k = make("00700.HK", "10000", 2);
    answerBars(*k, 300);
    const double level = k->currentKlineView()->kLineLvl();
    key(Qt::Key_Up)(*k);
    const double expanded = k->currentKlineView()->kLineLvl();
    EXPECT_GT(expanded, level);
    key(Qt::Key_Down)(*k);
    EXPECT_LT(k->currentKlineView()->kLineLvl(), expanded);

    // A dead key without text goes on to the window.
    QKeyEvent dead(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString());
    dead.setAccepted(true);
    QApplication::sendEvent(k.get(), &dead);
    EXPECT_FALSE(dead.isAccepted());
    EXPECT_EQ(k->chartViewType(), 2);
}

TEST_F(ChartModule, EnterOnTheDayChartOpensThePastDayUnderTheCrosshair)
{
    auto m = make("00700.HK", "10000", 2);
    answerBars(*m, 300);
    const auto bar = std::dynamic_pointer_cast<KLineChartRecordEntity>(m->currentChartEntity()->records.value(100));
    ASSERT_TRUE(bar);
    m->dayChartCrosshairRecord = [bar] { return bar; };
    m->hotKeysForEnter();
    EXPECT_EQ(m->chartViewType(), 2);
    ASSERT_TRUE(m->historyMinuteWin());
    EXPECT_EQ(m->historyMinuteWin()->record(), bar);
    // The crosshair hidden: the window closes and F5 applies.
    m->dayChartCrosshairRecord = [] { return std::shared_ptr<KLineChartRecordEntity>(); };
    m->hotKeysForEnter();
    EXPECT_EQ(m->chartViewType(), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(m->historyMinuteWin());
}

// The arrow keys move the day chart's crosshair; an open past-day window follows it to each bar.
TEST_F(ChartModule, ArrowKeysCarryAnOpenPastDayWindowAlongTheCrosshair)
{
    QVPreferenceManager::setPreferenceValue(true, QStringLiteral("QVShowCrossCurveLine"));
    auto m = make("00700.HK", "10000", 2);
    m->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m.get()));
    answerBars(*m, 300);
    QVKlineChart* k = m->currentKlineView();
    ASSERT_TRUE(k);
    ASSERT_TRUE(QTest::qWaitFor([&] { return k->visibleBarFramesRange().found(); }, qvtest::deadlineMs(5000)));
    const auto press = [&](int key) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(m.get(), &e);
    };
    press(Qt::Key_Left);
    ASSERT_GE(k->hoverRecordIdx(), 0);
    const auto first = std::dynamic_pointer_cast<KLineChartRecordEntity>(k->tipsRecord());
    ASSERT_TRUE(first);
    m->hotKeysForEnter();
    ASSERT_TRUE(m->historyMinuteWin());
    EXPECT_EQ(m->historyMinuteWin()->record(), first);
    for (const int key : {Qt::Key_Left, Qt::Key_Left, Qt::Key_Right}) {
        const qsizetype before = k->hoverRecordIdx();
        press(key);
        EXPECT_EQ(k->hoverRecordIdx(), before + (key == Qt::Key_Left ? -1 : 1));
        ASSERT_TRUE(m->historyMinuteWin()->record() && k->tipsRecord());
        EXPECT_EQ(m->historyMinuteWin()->record()->date, k->tipsRecord()->date) << k->hoverRecordIdx();
    }
    EXPECT_NE(m->historyMinuteWin()->record()->date, first->date);
    m->closeHistoryMinuteWin();
}

// Escape takes the crosshair and its tips box off the day chart (the arrow keys' crosshair as
// much as the pointer's); the next arrow key brings both back.
TEST_F(ChartModule, EscapeTakesTheCrosshairTipsBoxOff)
{
    QVPreferenceManager::setPreferenceValue(true, QStringLiteral("QVShowCrossCurveLine"));
    auto m = make("00700.HK", "10000", 2);
    // The pointer away from the chart: the arrow keys' crosshair stands in the price area.
    QCursor::setPos(m->mapToGlobal(QPoint(-200, -200)));
    m->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m.get()));
    answerBars(*m, 300);
    QVKlineChart* k = m->currentKlineView();
    ASSERT_TRUE(k);
    ASSERT_TRUE(QTest::qWaitFor([&] { return k->visibleBarFramesRange().found(); }, qvtest::deadlineMs(5000)));
    const auto press = [&](int key) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(m.get(), &e);
        return e.isAccepted();
    };
    const auto tipsShown = [&] { return k->tipsView() && k->tipsView()->isVisible(); };
    press(Qt::Key_Left);
    ASSERT_GE(k->hoverRecordIdx(), 0);
    ASSERT_TRUE(tipsShown());
    EXPECT_TRUE(press(Qt::Key_Escape));
    EXPECT_FALSE(tipsShown());
    EXPECT_LT(k->hoverRecordIdx(), 0);
    press(Qt::Key_Left);
    EXPECT_GE(k->hoverRecordIdx(), 0);
    EXPECT_TRUE(tipsShown());
    press(Qt::Key_Escape);
    press(Qt::Key_Escape);
    EXPECT_FALSE(tipsShown()) << "a second Escape finds nothing to take off";
}

// The module's own crosshair lookup: a day chart whose crosshair is not on screen names no day
// (its tips hold the newest bar then), so Return opens no past-day window and acts as F5.
TEST_F(ChartModule, EnterWithoutACrosshairOnScreenOpensNoPastDay)
{
    auto m = make("00700.HK", "10000", 2);
    answerBars(*m, 300);
    QVKlineChart* k = m->currentKlineView();
    ASSERT_TRUE(k);
    // The pointer came and went: the tips fall back on the newest bar.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(k, &leave);
    ASSERT_LT(k->hoverRecordIdx(), 0) << "no crosshair on a bar";
    ASSERT_TRUE(k->tipsRecord()) << "the tips hold a bar while no crosshair shows";
    m->hotKeysForEnter();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(m->historyMinuteWin());
    EXPECT_EQ(m->chartViewType(), 0);
}

// A double click on the chart flips the lasting crosshair once, on the chart on screen too, and
// tells the host once; with the crosshair not allowed it only tells the host.
TEST_F(ChartModule, ADoubleClickFlipsTheCrosshairOnceOnEveryChartType)
{
    const QString key = QStringLiteral("QVShowCrossCurveLine");
    for (const qint64 type : {qint64(0), qint64(1), qint64(2), qint64(6)}) {
        QVPreferenceManager::setPreferenceValue(true, key);
        auto m = make("00700.HK", "10000", type);
        m->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m.get()));
        if (type >= 2)
            answerBars(*m, 300);
        QWidget* chart = m->currentChartView();
        ASSERT_TRUE(chart) << type;
        QWidget* target = chart;
        if (QVKlineChart* k = m->currentKlineView())
            target = k->viewport();
        // Through the window, as the platform gives it: press, release, press, double click, release.
        const auto doubleClick = [&] {
            QWindow* w = m->window()->windowHandle();
            QTest::mouseDClick(w, Qt::LeftButton, Qt::NoModifier, target->mapTo(m->window(), target->rect().center()));
        };
        const auto crosshairOn = [&] {
            if (QVKlineChart* k = m->currentKlineView())
                return k->tipsLineVisible();
            if (auto* t = qobject_cast<QVTimeChart*>(chart))
                return t->showLines();
            auto* f = qobject_cast<QVFiveDayTimeChart*>(chart);
            return f && f->showLines();
        };
        ASSERT_TRUE(crosshairOn()) << type;
        for (const bool expected : {false, true}) {
            host.calls.clear();
            doubleClick();
            EXPECT_EQ(QVPreferenceManager::getPreferenceValueByKey(key).toBool(), expected) << type;
            EXPECT_EQ(crosshairOn(), expected) << type;
            EXPECT_EQ(host.calls.count(QStringLiteral("doubleClick")), 1) << type;
        }
        m->setAllowCrossCurveLine(false);
        EXPECT_FALSE(crosshairOn()) << type;
        host.calls.clear();
        doubleClick();
        EXPECT_TRUE(QVPreferenceManager::getPreferenceValueByKey(key).toBool()) << type;
        EXPECT_EQ(host.calls.count(QStringLiteral("doubleClick")), 1) << type;
    }
}

// A new price adjustment brings other bars: the newest stands at the right edge again,
// whatever the count of the old bars and of the new ones.
TEST_F(ChartModule, TheNewestBarStandsAtTheRightEdgeAfterAnAdjustmentChange)
{
    const auto newestAtRight = [](KlineTimeChartSwitchView& m) -> testing::AssertionResult {
        QVKlineChart* k = m.currentKlineView();
        if (!k || m.currentChartEntity()->records.isEmpty())
            return testing::AssertionFailure() << "no bars";
        const qsizetype last = m.currentChartEntity()->records.size() - 1;
        const qv::Range r = k->visibleBarFramesRange();
        if (!r.found() || qsizetype(r.location + r.length) - 1 != last)
            return testing::AssertionFailure() << "visible " << r.location << "+" << r.length << ", newest " << last;
        const std::optional<double> x = k->viewportXOfBar(last);
        const double right = k->areaFrames().priceFrame.right() - k->contentOffset().x();
        if (!x || *x < right - 40)
            return testing::AssertionFailure() << "newest bar at " << x.value_or(-1) << ", price area ends at " << right;
        return testing::AssertionSuccess();
    };
    struct Case {
        int before, after;
    };
    for (const Case c : {Case{500, 500}, Case{800, 300}, Case{300, 800}}) {
        SCOPED_TRACE(c.before);
        auto m = make("00700.HK", "10000", 2);
        m->show();
        answerBars(*m, c.before);
        // The chart redraws behind its throttle.
        (void)QTest::qWaitFor([&] { return bool(newestAtRight(*m)); }, qvtest::deadlineMs(3000));
        ASSERT_TRUE(newestAtRight(*m));
        // Scrolled back a little, then the adjustment changes.
        QVKlineChart* k = m->currentKlineView();
        k->setContentOffset(k->contentOffset() - QPoint(120, 0));
        clock = clock.addSecs(5); // past the module's redraw throttle
        m->klineToolBarChooseRevertRightType(nullptr, m->klineFqType() == 0 ? 1 : 0);
        clock = clock.addSecs(5);
        answerBars(*m, c.after);
        (void)QTest::qWaitFor([&] { return bool(newestAtRight(*m)); }, qvtest::deadlineMs(3000));
        EXPECT_TRUE(newestAtRight(*m)) << "after the adjustment";
    }
}

// A day chart zoomed out, then the month chart of a security whose whole history is one short
// page: the month chart opens at the user's narrow bars, asks for nothing older (the page ended
// the history), and lays the history out from the left edge with the newest bar where the
// history ends; the rest of the chart stays free.
TEST_F(ChartModule, AShortWholeHistoryKeepsTheUsersLevelAndStartsAtTheLeftEdge)
{
    auto m = make("00700.HK", "10000", 2);
    m->show();
    answerBars(*m, 500);
    QVKlineChart* day = m->currentKlineView();
    ASSERT_TRUE(day);
    // Zoomed out to 0.5 (the chart tells the module its new level).
    day->setKLineLvl(0.5);
    m->kLineChartKlineLvlDidChanged(day, 0.5);
    clock = clock.addSecs(5);
    m->setChartViewType(4);
    QVKlineChart* k = m->currentKlineView();
    ASSERT_TRUE(k);
    ASSERT_NE(k, day);
    EXPECT_DOUBLE_EQ(k->kLineLvl(), 0.5);
    port->sent.clear();
    answerBars(*m, 84);
    const qsizetype n = m->currentChartEntity()->records.size();
    ASSERT_EQ(n, 84);
    // No page of older bars: the answer was shorter than the limit.
    for (const Sent& s : port->data(QStringLiteral("00700.HK")))
        EXPECT_FALSE(s.direction == u"0" && !s.start.isEmpty()) << "asked for older bars from " << s.start.toStdString();
    EXPECT_FALSE(m->driver().isFullScreenKlineRequesting);
    const auto laidOut = [&]() -> testing::AssertionResult {
        const qv::Range r = k->visibleBarFramesRange();
        if (!r.found() || r.location != 0 || qsizetype(r.length) != n)
            return testing::AssertionFailure() << "visible " << r.location << "+" << r.length;
        const std::optional<double> first = k->viewportXOfBar(0);
        const std::optional<double> newest = k->viewportXOfBar(n - 1);
        if (!first || !newest)
            return testing::AssertionFailure() << "bars not placed";
        const double pitch = k->barGeometry().pitch();
        if (k->contentOffset().x() != 0 || *first > pitch + 1 || std::abs(*newest - *first - double(n - 1) * pitch) > 1)
            return testing::AssertionFailure() << "offset " << k->contentOffset().x() << ", first " << *first
                                               << ", newest " << *newest << ", pitch " << pitch;
        return testing::AssertionSuccess();
    };
    (void)QTest::qWaitFor([&] { return bool(laidOut()); }, qvtest::deadlineMs(3000));
    EXPECT_TRUE(laidOut());
    EXPECT_DOUBLE_EQ(k->kLineLvl(), 0.5);
    EXPECT_LT(*k->viewportXOfBar(n - 1), k->areaFrames().priceFrame.width() / 2);
}

// A sub-chart pane's own name menu switches that pane: the module keeps the new type in its
// lists and the chart shows it after the module redraws.
TEST_F(ChartModule, APanesNameMenuSwitchesItsIndicator)
{
    auto m = make("00700.HK", "10000", 2);
    m->show();
    answerBars(*m, 300);
    m->driver().volCharts = {0, 1};
    m->currentChartEntity()->volCharts = {0, 1};
    clock = clock.addSecs(5);
    m->_updateChartViews();
    QVKlineChart* k = m->currentKlineView();
    ASSERT_TRUE(k);
    const auto typesShown = [&] {
        QList<qint64> out;
        for (QVKlineTechIdxView* p : k->volChartViews())
            out << p->volChartType();
        return out;
    };
    (void)QTest::qWaitFor([&] { return typesShown() == QList<qint64>({0, 1}); }, qvtest::deadlineMs(3000));
    ASSERT_EQ(typesShown(), (QList<qint64>{0, 1}));
    k->volChartViews().at(1)->menuItemClick(3);
    clock = clock.addSecs(5);
    m->_updateChartViews();
    (void)QTest::qWaitFor([&] { return typesShown() == QList<qint64>({0, 3}); }, qvtest::deadlineMs(3000));
    EXPECT_EQ(typesShown(), (QList<qint64>{0, 3}));
    EXPECT_EQ(m->currentChartEntity()->volCharts, (QList<qint64>{0, 3}));
    EXPECT_EQ(m->driver().volCharts, (QList<qint64>{0, 3}));
}

// The indicator a pane's name menu picks has its values at once, on every bar, whichever pane it
// is (the top one or the last), and one shown before gets them for the bars that came since:
// the tips read the newest bar's values, not 0.000.
TEST_F(ChartModule, APanesNameMenuGivesTheNewIndicatorItsValuesAtOnce)
{
    for (const qsizetype at : {qsizetype(0), qsizetype(1)}) {
        SCOPED_TRACE(at);
        auto m = make("00700.HK", "10000", 2);
        m->show();
        answerBars(*m, 300);
        const QList<qint64> types = at == 0 ? QList<qint64>{1, 0} : QList<qint64>{0, 1};
        m->driver().volCharts = types;
        m->currentChartEntity()->volCharts = types;
        m->driver().calculateAllKlineTechIndex();
        clock = clock.addSecs(5);
        m->_updateChartViews();
        QVKlineChart* k = m->currentKlineView();
        ASSERT_TRUE(k);
        ASSERT_TRUE(QTest::qWaitFor([&] { return k->volChartViews().size() == 2; }, qvtest::deadlineMs(3000)));
        const auto entity = m->currentChartEntity();
        const auto newest = [&] { return entity->records.last(); };
        ASSERT_TRUE(newest()->macdObj()) << "MACD is shown from the start";
        EXPECT_FALSE(newest()->rsiObj());

        QVKlineTechIdxView* pane = k->volChartViews().at(at);
        pane->menuItemClick(3);
        ASSERT_TRUE(newest()->rsiObj()) << "RSI picked from the menu has no values";
        EXPECT_FALSE(newest()->rsiObj()->rsi1.isEmpty());
        EXPECT_TRUE(entity->records.first()->rsiObj());
        const QString tip = pane->tipLabel(1)->text();
        EXPECT_TRUE(tip.startsWith(u"RSI1:")) << tip.toStdString();
        EXPECT_NE(tip, u"RSI1:0.000");

        // Bars come while RSI is shown; MACD picked again covers them too.
        for (int i = 1; i <= 3; ++i) {
            const auto* last = dynamic_cast<KLineChartRecordEntity*>(newest().get());
            ASSERT_TRUE(last);
            auto bar = std::make_shared<KLineChartRecordEntity>();
            bar->open = last->open;
            bar->high = last->high;
            bar->low = last->low;
            bar->price = last->price;
            bar->yClose = last->price;
            bar->volume = last->volume;
            bar->timestamp = last->timestamp;
            bar->date = QDate(2026, 12, 16).addDays(i).toString(QStringLiteral("yyyy-MM-dd"));
            entity->records.append(bar);
        }
        entity->count = entity->records.size();
        pane->menuItemClick(1);
        ASSERT_TRUE(newest()->macdObj()) << "the bars since have no MACD";
        EXPECT_NE(pane->tipLabel(1)->text(), u"DIFF:0.000");
    }
}

// On the five-day chart too: the pane switched from its name menu stays switched when the module
// redraws (the module's lists take the new type).
TEST_F(ChartModule, AFiveDayPanesNameMenuSwitchesItsIndicator)
{
    auto m = make("00700.HK", "10000", 1);
    m->show();
    m->driver().volCharts = {1, 2};
    const HqFiveDayDataResponse answer = fiveDayAnswer({QDate(2026, 12, 15), QDate(2026, 12, 16)});
    m->driver().chartDataHandlerDidReceiveFiveDayData(&m->driver().reqHandle(), answer, QStringLiteral("00700.HK"));
    clock = clock.addSecs(5);
    m->_updateChartViews();
    auto* five = qobject_cast<QVFiveDayTimeChart*>(m->fiveDayTimeChartView());
    ASSERT_TRUE(five);
    const auto typesShown = [&] {
        QList<qint64> out;
        for (QVKlineTechIdxView* p : five->volChartViews())
            out << p->volChartType();
        return out;
    };
    (void)QTest::qWaitFor([&] { return typesShown() == QList<qint64>({1, 2}); }, qvtest::deadlineMs(3000));
    ASSERT_EQ(typesShown(), (QList<qint64>{1, 2}));
    five->volChartViews().at(0)->menuItemClick(3);
    clock = clock.addSecs(5);
    m->_updateChartViews();
    QTRY_COMPARE(typesShown(), (QList<qint64>{3, 2}));
    EXPECT_EQ(m->driver().volCharts, (QList<qint64>{3, 2}));
}

// A coming listing has no days: after a week of another security its five-day chart stands on its
// own quote's previous close (the issue price 9.200), not on the 300.000 of the week before.
TEST_F(ChartModule, AFiveDayChartOfASecurityWithoutDaysStandsOnItsOwnClose)
{
    auto m = make("00700.HK", "10000", 1);
    m->show();
    const auto answerBase = [&](const char* code, const char* preClose) {
        HqBasicDataVo base;
        base.set_securitycode(code);
        base.set_precloseprice(preClose);
        m->driver().chartDataHandlerDidRecvStockDetail(&m->driver().reqHandle(), base);
    };
    const HqFiveDayDataResponse week = fiveDayAnswer({QDate(2026, 12, 24), QDate(2026, 12, 28)});
    answerBase("00700.HK", "305.000");
    m->driver().chartDataHandlerDidReceiveFiveDayData(&m->driver().reqHandle(), week, QStringLiteral("00700.HK"));
    clock = clock.addSecs(5);
    m->_updateChartViews();
    auto* five = qobject_cast<QVFiveDayTimeChart*>(m->fiveDayTimeChartView());
    ASSERT_TRUE(five);
    QTRY_COMPARE(five->yCloseValue(), 300.0);

    m->setStockItem(QVStockItem(QStringLiteral("02598.HK"), QString(), QStringLiteral("10000")));
    m->reloadData();
    answerBase("02598.HK", "9.200");
    m->driver().chartDataHandlerDidReceiveFiveDayData(&m->driver().reqHandle(), HqFiveDayDataResponse(),
                                                      QStringLiteral("02598.HK"));
    clock = clock.addSecs(5);
    m->_updateChartViews();
    five = qobject_cast<QVFiveDayTimeChart*>(m->fiveDayTimeChartView());
    ASSERT_TRUE(five);
    QTRY_COMPARE(five->yCloseValue(), 9.2);
    ASSERT_TRUE(five->leftTag(0));
    EXPECT_EQ(five->leftTag(0)->text().toStdString(), "9.200");
}

// The virtual-volume pane's values come through the indicator request handler of the chart on
// show. A week chart has no volume forecast, so they are made at once from the bars: averages on
// every bar and, on the newest bar only, the forecast volume, which is then its own volume.
TEST_F(ChartModule, TheVirtualVolumePaneGetsItsValuesThroughTheChartsHandler)
{
    auto m = make("00700.HK", "10000", 3);
    m->show();
    m->driver().volCharts = {0, 8};
    m->currentChartEntity()->volCharts = {0, 8};
    m->currentChartEntity()->stockModel->setStockType(0);
    answerBars(*m, 300);
    const auto entity = m->currentChartEntity();
    const auto bar = [&](qsizetype i) -> const KLineChartRecordEntity* {
        return i < entity->records.size() ? dynamic_cast<const KLineChartRecordEntity*>(entity->records[i].get())
                                          : nullptr;
    };
    const auto newest = [&] { return bar(entity->records.size() - 1); };
    (void)QTest::qWaitFor([&] { return newest() && newest()->volvObj(); }, qvtest::deadlineMs(3000));
    ASSERT_TRUE(newest() && newest()->volvObj());
    EXPECT_EQ(newest()->volvObj()->vvol.value(), double(newest()->volume.toFloat()));
    EXPECT_FALSE(newest()->volvObj()->volMa1.isEmpty());
    ASSERT_TRUE(bar(0)->volvObj());
    EXPECT_EQ(bar(0)->volvObj()->vvolText(), "--");
}

TEST_F(ChartModule, PageDownStepsThroughTheRememberedList)
{
    QList<QVStockItem> opened;
    qv::ChartModuleServices::current().switchToStock = [&](const QVStockItem& s) { opened << s; };
    auto list = std::make_shared<qv::MarketList>();
    for (const char* code : {"00700.HK", "00005.HK", "00941.HK"})
        list->append(std::make_shared<QVStockItem>(QString::fromLatin1(code), QString(), QStringLiteral("10000")));
    auto m = make("00700.HK", "10000", 0);
    const QVStockItem middle(QStringLiteral("00005.HK"), QString(), QStringLiteral("10000"));
    QVMarketTool::saveMarketListArrM(list, &middle);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
    QApplication::sendEvent(m.get(), &down);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].securityCode(), u"00941.HK");
    // On the last security Page Down does nothing.
    QApplication::sendEvent(m.get(), &down);
    EXPECT_EQ(opened.size(), 1);
}

// ---------------------------------------------------------------- tool bar

std::shared_ptr<QVStockItem> stock(const char* code, const char* name)
{
    return std::make_shared<QVStockItem>(QString::fromLatin1(code), QString::fromLatin1(name), QStringLiteral("10000"));
}

TEST_F(ChartModule, ToolBarLegends)
{
    for (qint64 type : {0, 2}) {
        KlineToolBarVC bar(QStringLiteral("KlineToolBarVC"), type);
        bar.currentView()->resize(600, 20);
        bar.setArrSuperimposeItems({stock("HSI.HK", "恒生指数"), stock("00005.HK", "H"), stock("00941.HK", "China"),
                                    stock("00001.HK", "Four")});
        ASSERT_EQ(bar.arrSuperimposeTipsViews().size(), 4);
        EXPECT_EQ(bar.arrSuperimposeTipsViews()[3]->txtColor(), QColor(255, 149, 0)) << type;
        EXPECT_EQ(bar.arrSuperimposeTipsViews()[0]->txtColor(), QColor(type == 0 ? "#F24BEF" : "#D979B7")) << type;
        EXPECT_EQ(bar.arrSuperimposeTipsViews()[1]->width(), 41) << type; // a one-letter name
    }
    // Time-sharing to five-day keeps the legends; day K to week K takes them off.
    KlineToolBarVC fs(QStringLiteral("KlineToolBarVC"), 0);
    fs.setArrSuperimposeItems({stock("HSI.HK", "恒生指数")});
    fs.setChartViewType(1);
    EXPECT_TRUE(fs.arrSuperimposeTipsViews()[0]->parentWidget());
    KlineToolBarVC k(QStringLiteral("KlineToolBarVC"), 2);
    k.setArrSuperimposeItems({stock("HSI.HK", "恒生指数")});
    k.setChartViewType(3);
    EXPECT_FALSE(k.arrSuperimposeTipsViews()[0]->parentWidget());
    k.setArrSuperimposeItems({stock("HSI.HK", "恒生指数")});
    EXPECT_EQ(k.arrSuperimposeTipsViews()[0]->parentWidget(), k.klineBar());
}

// The coordinates-flip button stands only for exactly one superimposed security with double
// coordinates on (a missing setting counts as on); it shows and runs the flip; a closed legend goes.
TEST_F(ChartModule, ToolBarFlipButtonAndLegendClose)
{
    const QList<std::shared_ptr<QVStockItem>> three{stock("HSI.HK", "恒生指数"), stock("00005.HK", "H"),
                                                    stock("00941.HK", "China")};
    struct Case {
        int stocks;
        QVariant doubleCoords;
        bool shown;
    };
    for (const Case& c : {Case{0, {}, false}, Case{1, {}, true}, Case{1, true, true}, Case{1, false, false},
                          Case{2, {}, false}, Case{3, {}, false}}) {
        QVPreferenceManager::setPreferenceValue(c.doubleCoords, QStringLiteral("QVStockImposeTagsSwitch"));
        KlineToolBarVC bar(QStringLiteral("KlineToolBarVC"), 0);
        bar.timeChartBar()->resize(600, 26);
        bar.setArrSuperimposeItems(three.mid(0, c.stocks));
        EXPECT_EQ(!bar.btnFsReverse()->isHidden(), c.shown) << c.stocks << " " << c.doubleCoords.toString().toStdString();
    }
    QVPreferenceManager::setPreferenceValue(QVariant(), QStringLiteral("QVStockImposeTagsSwitch"));

    KlineToolBarVC bar(QStringLiteral("KlineToolBarVC"), 0);
    bar.timeChartBar()->resize(600, 26);
    int flips = 0;
    bar.setFsCoordsReverseBlock([&] {
        ++flips;
        bar.setChartReverState(!bar.chartReverState());
    });
    bar.setArrSuperimposeItems({three[0]});
    EXPECT_EQ(bar.btnFsReverse()->toolTip(), u"开启坐标翻转");
    bar.btnFsReverse()->click();
    EXPECT_EQ(flips, 1);
    EXPECT_EQ(bar.btnFsReverse()->toolTip(), u"关闭坐标翻转");

    // The close button tells the host with the very item; a host that drops it takes the row away.
    struct Host : KlineToolBarDelegate {
        KlineToolBarVC* bar = nullptr;
        std::shared_ptr<QVStockItem> closed;
        void klineToolBarCloseSuperimposeStock(KlineToolBarVC*, const std::shared_ptr<QVStockItem>& s) override
        {
            closed = s;
            auto rest = bar->arrSuperimposeItems();
            rest.removeAll(s);
            bar->setArrSuperimposeItems(rest);
        }
    } host;
    host.bar = &bar;
    bar.setDelegate(&host);
    bar.setArrSuperimposeItems(three.mid(0, 2));
    ASSERT_EQ(bar.arrSuperimposeTipsViews().size(), 2);
    bar.arrSuperimposeTipsViews()[0]->closeAction();
    EXPECT_EQ(host.closed, three[0]);
    ASSERT_EQ(bar.arrSuperimposeTipsViews().size(), 1);
    EXPECT_EQ(bar.arrSuperimposeItems(), QList<std::shared_ptr<QVStockItem>>{three[1]});
    EXPECT_FALSE(bar.btnFsReverse()->isHidden()) << "one security left";
}

TEST_F(ChartModule, ToolBarAdjustmentAndMarks)
{
    // A new account starts with forward adjustment; without an account there is none.
    {
        KlineToolBarVC bar(QStringLiteral("KlineToolBarVC"), 2);
        EXPECT_EQ(bar.lblFq()->text(), u"前复权");
        EXPECT_EQ(bar.revRightsType(), 1);
        bar.setKCoordsType(1);
        EXPECT_EQ(bar.lblKCoordinateType()->text(), u"对数坐标");
        bar.setKCoordsType(0);
        EXPECT_TRUE(bar.lblKCoordinateType()->text().isEmpty());
        // Picking the current adjustment still stores it and tells the delegate.
        struct D : KlineToolBarDelegate {
            QList<qint64> picks;
            void klineToolBarChooseRevertRightType(KlineToolBarVC*, qint64 t) override { picks << t; }
        } d;
        bar.setDelegate(&d);
        bar.selectRevertRightsType(1);
        bar.selectRevertRightsType(2);
        EXPECT_EQ(d.picks, QList<qint64>({1, 2}));
        EXPECT_EQ(QVPreferenceManager::getPreferenceValueByKey(QStringLiteral("SelectRevertRightsType")).toLongLong(), 2);
        EXPECT_EQ(bar.lblFq()->text(), u"后复权");
    }
    QVPreferenceManager::setCurrentAccountProvider({});
    KlineToolBarVC none(QStringLiteral("KlineToolBarVC"), 2);
    EXPECT_EQ(none.lblFq()->text(), u"不复权");
}

// The adjustment and scale labels of the K-line bar hold their wording whole in every language:
// they grow leftwards from the fold arrow and stay apart.
TEST_F(ChartModule, ToolBarLabelsAreWholeInEachLanguage)
{
    for (const int language : {int(QVLocalizer::English), int(QVLocalizer::SimplifiedChinese)}) {
        ASSERT_TRUE(QVLocalizer::setLanguage(language));
        for (const qint64 fq : {0, 1, 2}) {
            KlineToolBarVC bar(QStringLiteral("KlineToolBarVC"), 2);
            bar.klineBar()->resize(900, 30);
            bar.layoutIfNeeded(true);
            bar.selectRevertRightsType(fq);
            bar.setKCoordsType(1);
            const QLabel* adj = bar.lblFq();
            const QLabel* coords = bar.lblKCoordinateType();
            const std::string what = std::to_string(language) + " " + adj->text().toStdString();
            EXPECT_LE(adj->fontMetrics().horizontalAdvance(adj->text()), adj->width()) << what;
            EXPECT_LE(coords->fontMetrics().horizontalAdvance(coords->text()), coords->width()) << what;
            EXPECT_LE(coords->geometry().right(), adj->x()) << what;
            EXPECT_GE(coords->x(), 0) << what;
        }
    }
    QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
}

// The main-chart overlay bar along the top of a K-line chart stops short of the tool bar's
// adjustment and scale labels, whose English wording is longer than the room the Chinese leaves.
TEST_F(ChartModule, TheOverlayBarLeavesTheToolBarLabelsUncovered)
{
    qv::ChartModuleServices::current().makeOverlayBar = [](QWidget* p, qint64) { return new QWidget(p); };
    qv::ChartModuleServices::current().makeSelectorBar = [](QWidget* p, qint64) { return new QWidget(p); };
    for (const int language : {int(QVLocalizer::English), int(QVLocalizer::SimplifiedChinese)}) {
        ASSERT_TRUE(QVLocalizer::setLanguage(language));
        auto m = make("00700.HK", "10000", 2);
        ASSERT_TRUE(m->overlayBarView() && m->toolBar());
        for (const qint64 coords : {0, 1})
            for (const qint64 fq : {0, 1, 2}) {
                m->toolBar()->setKCoordsType(coords);
                m->toolBar()->selectRevertRightsType(fq);
                const QLabel* adj = m->toolBar()->lblFq();
                const QLabel* scale = m->toolBar()->lblKCoordinateType();
                const std::string what = std::to_string(language) + " " + adj->text().toStdString() + " "
                                         + scale->text().toStdString();
                const int barRight = m->overlayBarView()->geometry().right();
                EXPECT_LT(barRight, adj->mapTo(m.get(), QPoint(0, 0)).x()) << what;
                if (!scale->text().isEmpty())
                    EXPECT_LT(barRight, scale->mapTo(m.get(), QPoint(0, 0)).x()) << what;
                // The room the Chinese wording leaves stays the bar's.
                EXPECT_GE(m->overlayBarView()->width(), 1000 - 180 - 160) << what;
            }
    }
    QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
}

std::shared_ptr<QVStockModel> usModel(const char* code, const char* dataType, const char* pre, const char* last,
                                      const char* high)
{
    auto m = std::make_shared<QVStockModel>();
    m->initWithCode(QString::fromLatin1(code), QString(), QString::fromLatin1(dataType));
    m->setPreClosePrice(QString::fromLatin1(pre));
    m->setLastPrice(QString::fromLatin1(last));
    m->setHighPrice(QString::fromLatin1(high));
    m->setLowPrice(QStringLiteral("180"));
    m->setVolume(QStringLiteral("1234567"));
    return m;
}

TEST_F(ChartModule, TheUsSessionStrip)
{
    UserModel::currentUser().marketPermission().displayUSMarket = true;
    KlineToolBarVC bar(QStringLiteral("KlineToolBarVC"), 0);
    bar.timeChartBar()->resize(900, 20);
    bar.setStockEntity(usModel("AAPL", "20000", "190", "185", "195"));
    // Intraday: the switch shows "盘中行情", the strip is hidden.
    bar.setTimeTradeType(1);
    bar.setStockEntity(bar.stockEntity());
    EXPECT_TRUE(bar.isBfAftSwitchShown());
    EXPECT_EQ(bar.btnBfAft()->text(), u"盘中行情");
    EXPECT_FALSE(bar.isBfAftStripShown());
    // Pre-market: the strip begins with the session; below the previous close price and change
    // take the fall colour, the high above it the rise colour, the volume the text colour.
    bar.setTimeTradeType(0);
    bar.setStockEntity(bar.stockEntity());
    ASSERT_TRUE(bar.isBfAftStripShown());
    ASSERT_EQ(bar.fsBfAftValuesArr().size(), 5);
    EXPECT_EQ(bar.fsBfAftTipsArr()[0]->text(), u"盘前行情");
    EXPECT_EQ(bar.fsBfAftValuesArr()[1]->text(), u"-2.63%");
    const QColor fall = QVSkinThemeManager::shareSkinManager().colorForName(QStringLiteral("kTheme_main_fall"));
    const QColor rise = QVSkinThemeManager::shareSkinManager().colorForName(QStringLiteral("kTheme_main_rise"));
    EXPECT_EQ(bar.fsBfAftValuesArr()[0]->textColor(), fall);
    EXPECT_EQ(bar.fsBfAftValuesArr()[1]->textColor(), fall);
    EXPECT_EQ(bar.fsBfAftValuesArr()[2]->textColor(), rise);
    EXPECT_TRUE(bar.fsBfAftValuesArr()[0]->isVisibleTo(bar.timeChartBar()));
    // After-hours with a previous close of 0: the change reads 0.00%.
    bar.setTimeTradeType(2);
    bar.setStockEntity(usModel("AAPL", "20000", "0", "185", "195"));
    EXPECT_EQ(bar.fsBfAftTipsArr()[0]->text(), u"盘后行情");
    EXPECT_EQ(bar.fsBfAftValuesArr()[1]->text(), u"0.00%");
    // A session without trades yet: its volume reads 0 shares, never "0.000".
    auto quiet = usModel("AAPL", "20000", "190", "185", "195");
    quiet->setVolume(QStringLiteral("0"));
    bar.setStockEntity(quiet);
    EXPECT_EQ(bar.fsBfAftValuesArr()[4]->text(), u"0");
    // A visible legend hides the strip even in an extended session.
    bar.setArrSuperimposeItems({stock("HSI.HK", "恒生指数")});
    EXPECT_FALSE(bar.isBfAftStripShown());
    bar.setArrSuperimposeItems({});
    EXPECT_TRUE(bar.isBfAftStripShown());
    // -1 is stored as 1.
    bar.setTimeTradeType(-1);
    EXPECT_EQ(bar.timeTradeType(), 1);
    EXPECT_EQ(bar.btnBfAft()->text(), u"盘中行情");
    // The five-day chart never shows the switch.
    bar.setChartViewType(1);
    EXPECT_FALSE(bar.isBfAftSwitchShown());
}

// A bar made in one skin and switched to the other looks like a bar made in the other: texts,
// marks, buttons and the session strip's colours follow the switch.
TEST_F(ChartModule, ToolBarFollowsASkinSwitch)
{
    UserModel::currentUser().marketPermission().displayUSMarket = true;
    const auto dress = [](KlineToolBarVC& bar) {
        bar.klineBar()->resize(600, 26);
        bar.timeChartBar()->resize(900, 26);
        bar.setBgColor(QStringLiteral("kTheme_kline_subtitle_bg"));
        bar.layoutIfNeeded(true);
        bar.setKCoordsType(1);
        bar.setIsFsFullCoordinate(true);
        bar.setTimeTradeType(0);
        bar.setStockEntity(usModel("AAPL", "20000", "190", "185", "195"));
        bar.setArrSuperimposeItems({});
    };
    const auto shots = [](KlineToolBarVC& bar) {
        return std::make_pair(bar.klineBar()->grab().toImage(), bar.timeChartBar()->grab().toImage());
    };
    for (const auto& [from, to] : {std::pair{int(QVSkinThemeManager::kWhiteSkinID), int(QVSkinThemeManager::kDarkSkinID)},
                                   std::pair{int(QVSkinThemeManager::kDarkSkinID), int(QVSkinThemeManager::kWhiteSkinID)}}) {
        qvtest::useSkin(from);
        KlineToolBarVC switched(QStringLiteral("KlineToolBarVC"), 0);
        dress(switched);
        ASSERT_TRUE(switched.isBfAftStripShown());
        qvtest::useSkin(to);
        QCoreApplication::processEvents();
        KlineToolBarVC fresh(QStringLiteral("KlineToolBarVC"), 0);
        dress(fresh);
        const QColor text = qvtest::skinColor("kTheme_t_main");
        EXPECT_EQ(switched.lblFq()->palette().color(QPalette::WindowText), text) << to;
        EXPECT_EQ(switched.lblFsCoordinateType()->palette().color(QPalette::WindowText), text) << to;
        EXPECT_EQ(switched.fsBfAftTipsArr()[1]->textColor(), text) << to;
        EXPECT_EQ(switched.fsBfAftValuesArr()[0]->textColor(), qvtest::skinColor("kTheme_main_fall")) << to;
        const auto [kSwitched, fsSwitched] = shots(switched);
        const auto [kFresh, fsFresh] = shots(fresh);
        EXPECT_TRUE(kSwitched == kFresh) << "the K-line bar after a switch to skin " << to;
        EXPECT_TRUE(fsSwitched == fsFresh) << "the time-sharing bar after a switch to skin " << to;
        if (kSwitched != kFresh || fsSwitched != fsFresh) {
            kSwitched.save(qvtest::shotPath(QStringLiteral("toolbar-k-switched-%1.png").arg(to)));
            kFresh.save(qvtest::shotPath(QStringLiteral("toolbar-k-fresh-%1.png").arg(to)));
            fsSwitched.save(qvtest::shotPath(QStringLiteral("toolbar-fs-switched-%1.png").arg(to)));
            fsFresh.save(qvtest::shotPath(QStringLiteral("toolbar-fs-fresh-%1.png").arg(to)));
        }
    }
    qvtest::useSkin(QVSkinThemeManager::kWhiteSkinID);
}

// The stock page's extended-hours strip and header price: the module shows the time-sharing
// chart of the session the market-state code names, and asks for that session's minutes.
TEST_F(ChartModule, TheStockPageSwitchesTheTimeSharingChartToAUsSession)
{
    UserModel::currentUser().marketPermission().displayUSMarket = true;
    struct Case {
        qint64 code;
        qint64 session;
    };
    // From the day chart, and from one session to another.
    for (const Case c : {Case{-1, 0}, Case{-2, 2}, Case{-3, 1}}) {
        auto day = make("AAPL", "20000", 2);
        day->reloadData();
        port->sent.clear();
        day->swithToTimeChartBfAftType(c.code);
        EXPECT_EQ(day->chartViewType(), 0) << c.code;
        const auto sent = port->data(QStringLiteral("AAPL"));
        ASSERT_FALSE(sent.isEmpty()) << c.code;
        EXPECT_EQ(sent.last().session, c.session) << c.code;
        clock = clock.addSecs(5);
    }
    auto m = make("AAPL", "20000", 2);
    m->reloadData();
    for (const Case c : {Case{-1, 0}, Case{-2, 2}, Case{1, 1}, Case{-1, 0}, Case{0, 1}}) {
        port->sent.clear();
        m->swithToTimeChartBfAftType(c.code);
        EXPECT_EQ(m->chartViewType(), 0) << c.code;
        EXPECT_EQ(m->driver().timeTradingType, c.session) << c.code;
        EXPECT_EQ(m->driver().currentTimeTradeType(), c.session) << c.code;
        const auto sent = port->data(QStringLiteral("AAPL"));
        ASSERT_FALSE(sent.isEmpty()) << c.code;
        EXPECT_EQ(sent.last().kind, QStringLiteral("us")) << c.code;
        EXPECT_EQ(sent.last().session, c.session) << c.code;
        clock = clock.addSecs(5);
    }
    // The session already shown asks nothing more.
    port->sent.clear();
    m->swithToTimeChartType(1);
    EXPECT_TRUE(port->data(QStringLiteral("AAPL")).isEmpty());
}

TEST_F(ChartModule, AnOvernightOnlyStockOffersOnlyOvernightAndIntraday)
{
    UserModel::currentUser().marketPermission().displayUSMarket = true;
    UserModel::currentUser().marketPermission().usNightPermission = true;
    auto model = usModel("NITE", "20003", "10", "10.5", "11");
    QVClientConfig::shareClientConfig().setUsNightStockDict({{QStringLiteral("NITE"), model}});
    KlineToolBarVC bar(QStringLiteral("KlineToolBarVC"), 0);
    bar.setStockEntity(model);
    bar.validateBfAftMenu();
    QStringList offered;
    for (QAction* a : bar.bfAftMenu()->actions())
        if (a->isVisible())
            offered << a->text();
    EXPECT_EQ(offered, QStringList({QStringLiteral("夜盘行情"), QStringLiteral("盘中行情")}));
    bar.setTimeTradeType(2);
    bar.setStockEntity(model);
    EXPECT_FALSE(bar.isBfAftStripShown());
    bar.setTimeTradeType(3);
    bar.setStockEntity(model);
    EXPECT_TRUE(bar.isBfAftStripShown());
    EXPECT_EQ(bar.fsBfAftTipsArr()[0]->text(), u"夜盘行情");
}

TEST_F(ChartModule, TheOrderTagsFollowTheirSettingWhileTheChartIsOpen)
{
    qv::TradeServices::current().currentDealStateAllowShowData = [](int) { return true; };
    auto m = make("00700.HK", "10000", 0);
    m->setSupportTradeTag(true);
    ASSERT_NE(m->timeChartView(), nullptr);
    EXPECT_TRUE(m->timeChartView()->supportEntrustTag()) << "on when nothing is stored";

    QVPreferenceManager::setPreferenceValue(false, QStringLiteral("QVStockTimeEntrustTagsSwitch"));
    QVNotificationCenter::defaultCenter().postNotification(QStringLiteral("QVStockTimeEntrustTagsSwitchNoty"));
    EXPECT_FALSE(m->timeChartView()->supportEntrustTag());
    QVPreferenceManager::setPreferenceValue(true, QStringLiteral("QVStockTimeEntrustTagsSwitch"));
    QVNotificationCenter::defaultCenter().postNotification(QStringLiteral("QVStockTimeEntrustTagsSwitchNoty"));
    EXPECT_TRUE(m->timeChartView()->supportEntrustTag());

    // A chart that shows no trade marks keeps its order tags off.
    m->setSupportTradeTag(false);
    QVNotificationCenter::defaultCenter().postNotification(QStringLiteral("QVStockTimeEntrustTagsSwitchNoty"));
    EXPECT_FALSE(m->timeChartView()->supportEntrustTag());
}

TEST_F(ChartModule, TradeTagsFollowTheirSwitchTheDealDataAndTheChartType)
{
    bool dealData = true;
    qv::TradeServices::current().currentDealStateAllowShowData = [&dealData](int) { return dealData; };
    const auto tradeSwitch = [](bool on) {
        QVPreferenceManager::setPreferenceValue(on, QStringLiteral("QVStockKTradeInfoTagsSwitch"));
        QVNotificationCenter::defaultCenter().postNotification(QStringLiteral("QVStockKTradeInfoTagsSwitchNoty"));
    };
    // The trade-tag switch of the quote settings, on each kind of chart that carries tags.
    auto time = make("00700.HK", "10000", 0);
    auto five = make("00700.HK", "10000", 1);
    auto day = make("00700.HK", "10000", 2);
    for (auto* m : {time.get(), five.get(), day.get()})
        m->setSupportTradeTag(true);
    auto* fiveView = qobject_cast<QVFiveDayTimeChart*>(five->fiveDayTimeChartView());
    ASSERT_TRUE(time->timeChartView() && fiveView && day->currentKlineView());
    const auto flags = [&] {
        return std::vector<bool>{time->timeChartView()->supportTradeTag(), fiveView->supportTradeTag(),
                                 day->currentKlineView()->supportTradeTag()};
    };
    EXPECT_EQ(flags(), std::vector<bool>({true, true, true}));
    tradeSwitch(false);
    EXPECT_EQ(flags(), std::vector<bool>({false, false, false}));
    EXPECT_TRUE(time->timeChartView()->supportEntrustTag()) << "the order tags keep their own switch";
    tradeSwitch(true);
    EXPECT_EQ(flags(), std::vector<bool>({true, true, true}));

    // Without deal data that may be shown, no chart draws tags; the next redraw takes them back.
    dealData = false;
    clock = clock.addSecs(5);
    day->_updateChartViews();
    EXPECT_FALSE(day->currentKlineView()->supportTradeTag());
    dealData = true;
    clock = clock.addSecs(5);
    day->_updateChartViews();
    EXPECT_TRUE(day->currentKlineView()->supportTradeTag());

    // Minute, quarter and year charts never draw tags; without tags allowed nothing listens.
    for (const qint64 type : {5, 11, 12}) {
        auto k = make("00700.HK", "10000", type);
        k->setSupportTradeTag(true);
        ASSERT_TRUE(k->currentKlineView()) << type;
        EXPECT_FALSE(k->currentKlineView()->supportTradeTag()) << type;
    }
    day->setSupportTradeTag(false);
    EXPECT_FALSE(day->currentKlineView()->supportTradeTag());
    tradeSwitch(true);
    EXPECT_FALSE(day->currentKlineView()->supportTradeTag());
}

TEST_F(ChartModule, TheCrosshairsBarReachesTheOverlayBarAndTheHost)
{
    auto m = make("00700.HK", "10000", 2);
    auto record = std::make_shared<KLineChartRecordEntity>();
    record->date = QStringLiteral("2026-12-16");
    host.calls.clear();
    m->fsKChartUpdateMaValue(m->currentKlineView(), record);
    EXPECT_EQ(host.calls, QStringList({QStringLiteral("ma 2026-12-16")}));
}

// Another security on the chart: what was drawn for the one before goes at once, before the new
// one's data come (the title changes at once, so the old bars would read as the new security's).
TEST_F(ChartModule, AnotherSecurityClearsTheChartOfTheOneBefore)
{
    auto m = make("HSImain", "10000", 2);
    m->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m.get()));
    m->reloadData();
    answerBars(*m, 120);
    QVKlineChart* k = m->currentKlineView();
    ASSERT_TRUE(k);
    ASSERT_TRUE(QTest::qWaitFor([&] { return k->kLineEntity() && !k->kLineEntity()->records.isEmpty(); },
                                qvtest::deadlineMs(2000)))
        << "the first security's bars are not drawn";
    m->setStockItem(QVStockItem(QStringLiteral("ESmain"), QString(), QStringLiteral("20000")));
    ASSERT_TRUE(k->kLineEntity());
    EXPECT_TRUE(k->kLineEntity()->records.isEmpty()) << "the bars before stay under the new title";
    ASSERT_TRUE(k->kLineEntity()->stockModel);
    EXPECT_EQ(k->kLineEntity()->stockModel->securityCode(), u"ESmain");
}

} // namespace chartmoduletest
