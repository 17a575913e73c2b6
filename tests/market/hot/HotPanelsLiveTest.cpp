// The ranking and hot-board panels against the local back end: every market's panels list the
// live market's leaders in the live market's order, the boards carry their leading stocks' live
// figures, a tile opens its board's list, and the panels stay within their request budgets.
#include "data/center/QVDataCenter.h"
#include "data/security/QVStockItem.h"
#include "data/security/QVStockModel.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "analysis/ccass/QVCountingTimeChartViewController.h"
#include "market/hot/QVHKHotMarketTurnOver.h"
#include "market/hot/QVHotDashboardPage.h"
#include "market/hot/QVHotMarketTimeChartVC.h"
#include "market/model/QVHotIndexListModel.h"
#include "market/hot/QVHotMarketFundInOutVC.h"
#include "market/hot/QVHotMarketBarChartVC.h"
#include "market/hot/QVHotMarketPlateVC.h"
#include "market/hot/QVHotMarketSwingCommittee.h"
#include "market/hot/QVHotMarketZdVC.h"
#include "market/model/QVHotMarketServices.h"
#include "net/socket/QVSocketManager.h"
#include "tests/market/model/MarketListTestSupport.h"
#include "tests/support/BackendProcess.h"
#include "tests/support/BackendSockets.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/RequestBudgetCheck.h"
#include "tests/support/WidgetProbe.h"
#include "ui/controls/QVLabel.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include <algorithm>
#include <functional>
#include <limits>

using namespace marketlisttest;

namespace {

// A stock's last price and its change in percent against the previous close, computed here from
// the back end's quote rather than taken from a panel.
struct HotLiveQuote {
    QString code;
    double last = 0;
    double change = 0;
};

} // namespace

// Every test runs against its own back-end process. SetUp brings the market to a near standstill
// and connects the sockets; the tests then show a panel, wait until it has filled, and compare it
// with figures worked out from separate quote queries.
class HotPanelsLive : public ::testing::Test {
protected:
    qvtest::BackendProcess backend;
    // Not owned. It stays null when SetUp stops before the sockets are pointed at the back end,
    // which is why TearDown checks it.
    QVSocketManager* sockets = nullptr;
    // The securities of the checked-in file, in file order. The index test depends on that order.
    QJsonArray universe;

    // The checked-in universe unless a suite asks for the market of real size.
    virtual QStringList backendArguments() const { return {}; }

    // A failed assertion here skips the test body but not TearDown. The order matters: the process
    // must run before it can be controlled, and the session must be registered before the sockets
    // use its id.
    void SetUp() override
    {
        ASSERT_TRUE(backend.start(backendArguments())) << backend.reason().toStdString();
        const QString sid = QStringLiteral("sid-hot-panels");
        backend.control(QStringLiteral("/entitlement/session"),
                        {{QStringLiteral("sid"), sid}, {QStringLiteral("memberId"), QStringLiteral("80000001")}});
        // A trading morning fast, then the Hong Kong and A-share lunch break almost standing
        // still, so the rankings the panels get and the quotes read here agree.
        backend.control(QStringLiteral("/market/clock"),
                        {{QStringLiteral("time"), QStringLiteral("2026-12-16T09:35:00+08:00")}, {QStringLiteral("speed"), 1200}});
        // Waits until a Hong Kong and an A-share stock have each ticked three times, so that
        // trading has left real figures behind. A quote without a tick count reads as 0 and keeps
        // the wait going.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                for (const char* code : {"00700.HK", "600519.SH"})
                    if (backend.controlGet(QStringLiteral("/market/quote?code=") + QLatin1String(code)).value(u"ticks").toInt() < 3)
                        return false;
                return true;
            },
            qvtest::deadlineMs(30000)));
        backend.control(QStringLiteral("/market/clock"),
                        {{QStringLiteral("time"), QStringLiteral("2026-12-16T12:05:00+08:00")}, {QStringLiteral("speed"), 0.001}});
        // Read from disk, so it describes the checked-in universe even for a suite that starts the
        // back end with another one.
        QFile file(qvtest::backendDataDir() + QStringLiteral("/securities.json"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        universe = QJsonDocument::fromJson(file.readAll()).object().value(u"securities").toArray();

        sockets = &qvtest::pointSocketsAt(backend, sid);
        sockets->buildSocketConnect();
        // Both connections have to be ready before a test shows a panel, because panels ask for
        // their data as they load.
        ASSERT_TRUE(QTest::qWaitFor([&] { return sockets->ptInited() && sockets->hqInited(); }, qvtest::deadlineMs(15000)));
        setHkLevel("LV2");
        UserModel::currentUser().marketPermission().displayUSMarket = true;
    }
    void TearDown() override
    {
        // Checked while the back end is still running. It is an expectation, so the cleanup below
        // happens even when the budget is exceeded.
        EXPECT_REQUESTS_WITHIN_BUDGET(backend);
        // Some tests install callbacks that capture their own locals; they are cleared before
        // another test can call them.
        qv::HotMarketServices::current() = {};
        if (sockets)
            sockets->cutOffSocket();
    }

    // Asks the back end afresh on every call. With a last price of 12 and a previous close of 10
    // the change is (12 - 10) / 10 * 100 = 20. Without a positive previous close it is 0, which
    // avoids a division by zero.
    HotLiveQuote quoteOf(const QString& code) const
    {
        const QJsonObject q = backend.controlGet(QStringLiteral("/market/quote?code=") + code);
        const double last = q.value(u"last").toDouble(), pre = q.value(u"preClose").toDouble();
        return {code, last, pre > 0 ? (last - pre) / pre * 100.0 : 0};
    }
    // The codes of a kind of the universe, ranked by the live change (ties by code).
    QStringList liveRanking(const std::function<bool(const QJsonObject&)>& keep, bool descending, int count) const
    {
        // Each quote is read once, before sorting, so the comparison works on fixed numbers even
        // if a price moves meanwhile.
        QList<HotLiveQuote> quotes;
        for (const QJsonValue& v : universe)
            if (keep(v.toObject()))
                quotes.append(quoteOf(v.toObject().value(u"code").toString()));
        // Ties go by ascending code in both directions, so the ascending ranking is not simply the
        // descending one reversed.
        std::stable_sort(quotes.begin(), quotes.end(), [descending](const HotLiveQuote& a, const HotLiveQuote& b) {
            if (a.change != b.change)
                return descending ? a.change > b.change : a.change < b.change;
            return a.code < b.code;
        });
        QStringList out;
        // A count larger than the list returns the whole list, which callers use to learn how many
        // stocks there are.
        for (int i = 0; i < quotes.size() && i < count; ++i)
            out << quotes[i].code;
        return out;
    }
    // The filter keeps the bare pointer, so pass a string literal or something else that outlives
    // it. Rights are left out although they can carry a share's data type.
    static std::function<bool(const QJsonObject&)> ofType(const char* dataType)
    {
        return [dataType](const QJsonObject& o) {
            return o.value(u"dataType").toString() == QLatin1String(dataType) && o.value(u"subType").toString() != u"RIGHTS";
        };
    }
    // Keeps the list's order, so comparing the result checks the ranking as well as its members.
    static QStringList codes(const QVHotRankingRequests::List& list)
    {
        QStringList out;
        for (const auto& s : list)
            out << s->securityCode();
        return out;
    }
    // Gainers and losers must both have rows, since the tests go on to read the first element of
    // either list.
    static bool filled(const QVHotMarketZdVC& panel)
    {
        return !panel.requests().ascArray().isEmpty() && !panel.requests().descArray().isEmpty();
    }
};

TEST_F(HotPanelsLive, RankingsOfEveryMarketFollowTheLiveMarket)
{
    // Which panel to open, by market and load, which of its tabs to choose, and the data type its
    // rows should have.
    struct Case {
        qint64 market, load;
        int tab;
        const char* dataType;
    };
    const Case cases[] = {{0, 0, 0, "10000"}, {1, 0, 0, "30000"}, {2, 0, 0, "20000"}, {0, 1, 1, "10002"}, {2, 1, 1, "20002"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "market " << c.market << " load " << c.load << " tab " << c.tab);
        // The factory returns a bare pointer; the unique_ptr takes it over and destroys the panel
        // before the next case starts.
        std::unique_ptr<QVHotMarketZdVC> panel(QVHotMarketZdVC::initHotMarketZdVCWithMarketType(c.market, c.load));
        panel->resize(360, 525);
        panel->show();
        if (c.tab != 0)
            panel->tabMenu()->selectTab(c.tab);
        ASSERT_TRUE(QTest::qWaitFor([&] { return filled(*panel); }, qvtest::deadlineMs(15000)));
        // The 1000 merely stands for no cap. A kind with 7 stocks gives n = 7, one with 60 gives n
        // = 10, so small kinds are compared in full.
        const int n = std::min<int>(10, int(liveRanking(ofType(c.dataType), true, 1000).size()));
        EXPECT_EQ(codes(panel->requests().descArray()), liveRanking(ofType(c.dataType), true, n));
        EXPECT_EQ(codes(panel->requests().ascArray()), liveRanking(ofType(c.dataType), false, n));
        // The rows carry the live figures, shared with every other screen.
        const auto& top = panel->requests().descArray().first();
        const HotLiveQuote q = quoteOf(top->securityCode());
        // Leaves room for a price rounded to three decimals, which can be off by up to 0.0005.
        EXPECT_NEAR(top->textForKey(QStringLiteral("lastPrice")).toDouble(), q.last, 0.0006);
        EXPECT_TRUE(panel->cellForRow(true, 0).code.text.size() > 0);
    }
}

TEST_F(HotPanelsLive, StockConnectListAndTheSpeedRankingFill)
{
    std::unique_ptr<QVHotMarketZdVC> connect(QVHotMarketZdVC::initHotMarketZdVCWithMarketType(0, 0));
    connect->resize(360, 525);
    connect->show();
    connect->tabMenu()->selectTab(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return filled(*connect); }, qvtest::deadlineMs(15000)));
    // Starts above any real change, so the first row passes and sets the mark for the next.
    double previous = 1e9;
    for (const auto& s : connect->requests().descArray()) {
        EXPECT_TRUE(s->securityCode().endsWith(QStringLiteral(".HK")));
        const double change = quoteOf(s->securityCode()).change;
        // Equal changes may come in any order here; the small margin absorbs floating-point error
        // in the recomputed percentages.
        EXPECT_LE(change, previous + 1e-9) << s->securityCode().toStdString();
        previous = change;
    }
    std::unique_ptr<QVHotMarketZdVC> speed(QVHotMarketZdVC::initHotMarketZdVCWithMarketType(1, 1));
    speed->resize(360, 525);
    speed->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return filled(*speed); }, qvtest::deadlineMs(15000)));
    // The speed ranking is checked for being filled, not for its order, as the quotes read here
    // give no speed to compare with.
    EXPECT_EQ(speed->requests().descArray().size(), 10);
    EXPECT_FALSE(speed->cellForRow(true, 0).zdf.text.isEmpty());
}

TEST_F(HotPanelsLive, BoardsCarryTheirLeadersLiveFiguresAndOpenTheirLists)
{
    for (qint64 market : {0, 1, 2}) {
        SCOPED_TRACE(market);
        QVHotMarketPlateVC panel(market);
        panel.resize(600, 224);
        panel.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !panel.isEmptyTable(); }, qvtest::deadlineMs(15000)));
        const auto& boards = panel.requests().industryBoards();
        // Every card of the panel shows a board: each market lists more boards of each kind.
        EXPECT_EQ(boards.size(), 6);
        // The boards have to be in non-increasing order of change; equal neighbours are accepted.
        double previous = 1e9;
        for (int i = 0; i < boards.size(); ++i) {
            const HqBlockPopularDataVo& b = boards[i];
            const double change = QString::fromStdString(b.highandlowlimited()).toDouble();
            EXPECT_LE(change, previous) << "boards come by change, highest first";
            previous = change;
            // The board's change is its own quote's, as its list and its chart show it.
            EXPECT_NEAR(change, quoteOf(QString::fromStdString(b.industrycode())).change, 0.006) << b.industrycode();
            const HotLiveQuote leader = quoteOf(QString::fromStdString(b.securitycode()));
            EXPECT_NEAR(QString::fromStdString(b.stockhighandlowlimited()).toDouble(), leader.change, 0.006);
            EXPECT_NEAR(QString::fromStdString(b.lastprice()).toDouble(), leader.last, 0.0006);
            // In its market's form: two decimals for A-shares and US shares of a dollar or more.
            const QString last = QString::fromStdString(b.lastprice());
            // Counts the digits after the point: "12.34" has 5 characters with the point at index
            // 2, so 5 - 2 - 1 = 2. Hong Kong prices and those under 1 are left out, as they may
            // need more decimals.
            if (market != 0 && leader.last >= 1)
                EXPECT_EQ(last.size() - last.indexOf(u'.') - 1, 2) << last.toStdString();
            // Card i shows board i. The click further down relies on this, since it presses card 0
            // and expects board 0.
            EXPECT_EQ(panel.subPlateArrM()[i]->blockNameLabel()->text(), QString::fromStdString(b.industryname()));
        }

        QList<std::pair<QString, QString>> opened;
        // Installed anew for each market, because it captures the list declared in this round of
        // the loop.
        qv::HotMarketServices::current().selectViewWithMarketType = [&](const QVariant& tab, const QString& sub,
                                                                        const QVariant& item) {
            opened.append({tab.toString() + u'/' + sub, item.value<QVStockItem>().securityCode()});
        };
        // The click is handled before mouseClick() returns, so the result can be checked without
        // waiting.
        QTest::mouseClick(panel.subPlateArrM()[0], Qt::LeftButton);
        ASSERT_EQ(opened.size(), 1);
        // The first number is the market page's tab, the second the board list in it. They do not
        // follow the market number: market 1 opens tab 3 and market 2 opens tab 2.
        const QString target = market == 0 ? QStringLiteral("1/1010") : market == 1 ? QStringLiteral("3/3008") : QStringLiteral("2/2012");
        EXPECT_EQ(opened[0].first, target);
        EXPECT_EQ(opened[0].second, QString::fromStdString(boards[0].industrycode()));

        panel.tabView()->selectTab(1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !panel.isEmptyTable(); }, qvtest::deadlineMs(15000)));
        EXPECT_EQ(panel.requests().conceptBoards().size(), 6);
        // The same cards are used again for the second tab, so card 0 must now carry the name of
        // the first concept board.
        EXPECT_EQ(panel.subPlateArrM()[0]->blockNameLabel()->text(),
                  QString::fromStdString(panel.requests().conceptBoards().first().industryname()));
    }
}

TEST_F(HotPanelsLive, SwingAndTurnoverListsFollowTheLiveMarket)
{
    for (qint64 market : {0, 1, 2}) {
        SCOPED_TRACE(market);
        const char* type = market == 0 ? "10000" : market == 1 ? "30000" : "20000";
        QVHotMarketSwingCommittee swing(market);
        swing.resize(420, 24 + 264);
        swing.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !swing.currentDataArr().isEmpty(); }, qvtest::deadlineMs(15000)));
        // The day's range against the previous close, as the live quotes give it.
        QList<std::pair<double, QString>> ranges;
        // Works out the expected ranking from the quotes, over the shares of this market alone.
        for (const QJsonValue& v : universe) {
            if (!ofType(type)(v.toObject()))
                continue;
            const QString code = v.toObject().value(u"code").toString();
            const QJsonObject q = backend.controlGet(QStringLiteral("/market/quote?code=") + code);
            const double last = q.value(u"last").toDouble(), pre = q.value(u"preClose").toDouble();
            // The last price widens the range when it lies outside the reported high and low. With
            // high 10.5, low 9.8, last 10.6 and previous close 10, the swing is (10.6 - 9.8) / 10
            // * 100 = 8.
            const double high = std::max(q.value(u"high").toDouble(), last), low = std::min(q.value(u"low").toDouble(), last);
            ranges.append({pre > 0 ? (high - low) / pre * 100.0 : 0, code});
        }
        // Widest range first, and equal ranges by ascending code, the same tie rule as in
        // liveRanking().
        std::stable_sort(ranges.begin(), ranges.end(), [](const auto& a, const auto& b) {
            return a.first != b.first ? a.first > b.first : a.second < b.second;
        });
        const auto& rows = swing.currentDataArr();
        // Has to be fatal: the loop below uses the row's index on ranges as well, and more rows
        // than ranges would read past its end.
        ASSERT_EQ(rows.size(), std::min<qsizetype>(10, ranges.size()));
        for (int i = 0; i < rows.size(); ++i)
            EXPECT_EQ(QString::fromStdString(rows[i].securitycode()), ranges[i].second) << i;
        EXPECT_TRUE(swing.cellFor(0, 0, 4).marketText.text.endsWith(u'%'));

        // The second tab is checked for filling alone; the quotes read here are not turned into an
        // expected order for it.
        swing.tabView()->selectTab(1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !swing.currentDataArr().isEmpty(); }, qvtest::deadlineMs(15000)));
        QVHKHotMarketTurnOver turnover(market);
        turnover.resize(420, 24 + 264);
        turnover.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !turnover.isEmptyTable(); }, qvtest::deadlineMs(15000)));
        turnover.tabView()->selectTab(1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !turnover.isEmptyTable(); }, qvtest::deadlineMs(15000)));
        EXPECT_NE(turnover.cellFor(turnover.currentRanking(), 0, 4).marketText.text, QStringLiteral("--"));
    }
}

// The fund in/out panel lists the market's stocks by today's net inflow as the back end's flow of
// the live trades has it: the largest inflows first, then on its second tab the largest outflows.
TEST_F(HotPanelsLive, FundInAndOutListTheLiveNetFlows)
{
    QVHotMarketFundInOutVC panel(0);
    panel.resize(420, 24 + 264);
    panel.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !panel.requests().list(0).isEmpty(); }, qvtest::deadlineMs(15000)));
    // Asks for the current net flow of one stock, so the order is checked against the back end and
    // not against the figures in the panel's own answer.
    const auto netOf = [&](const QString& code) {
        return backend.controlGet(QStringLiteral("/market/flow?code=") + code).value(u"net").toDouble();
    };
    // Walks one list and compares each net flow with the one before: 5, 3, 3 passes as descending,
    // 5, 3, 4 does not. The fatal check on the size ends just this lambda, not the whole test.
    const auto checkOrder = [&](int tab, bool descending) {
        const auto& rows = panel.requests().list(tab);
        ASSERT_GE(rows.size(), 5);
        // The starting value lets the first row pass in either direction. For the ascending case
        // it has to be lowest(), because min() is the smallest positive double and would reject an
        // outflow.
        double before = descending ? std::numeric_limits<double>::max() : std::numeric_limits<double>::lowest();
        for (const auto& s : rows) {
            SCOPED_TRACE(s->securityCode().toStdString());
            const double net = netOf(s->securityCode());
            EXPECT_TRUE(descending ? net <= before + 1e-6 : net >= before - 1e-6) << net << " after " << before;
            EXPECT_EQ(s->dataType(), QStringLiteral("10000"));
            before = net;
        }
    };
    checkOrder(0, true);
    EXPECT_GT(netOf(panel.requests().list(0).first()->securityCode()), 0) << "the first of the inflows takes money in";
    // Asks for the outflow list straight through the request object, so its tab does not have to
    // be selected. The list has its own rows, which the wait below looks for.
    panel.requests().refresh(1, true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !panel.requests().list(1).isEmpty(); }, qvtest::deadlineMs(15000)));
    checkOrder(1, false);
    EXPECT_LT(netOf(panel.requests().list(1).first()->securityCode()), 0) << "the first of the outflows gives money out";
}

TEST_F(HotPanelsLive, DistributionCountsTheWholeMarket)
{
    for (qint64 market : {0, 1, 2}) {
        SCOPED_TRACE(market);
        const char* type = market == 0 ? "10000" : market == 1 ? "30000" : "20000";
        // The expected counts, made from the quotes with the same share filter as the rankings.
        int falling = 0, flat = 0, rising = 0;
        for (const QJsonValue& v : universe) {
            if (!ofType(type)(v.toObject()))
                continue;
            const HotLiveQuote q = quoteOf(v.toObject().value(u"code").toString());
            // A stock without a price is in none of the three counts.
            if (q.last <= 0)
                continue;
            (std::abs(q.change) < 1e-9 ? flat : q.change > 0 ? rising : falling) += 1;
        }
        // The A-share tabs name the main indices the security store knows.
        if (market == 1)
            for (const char* code : {"000001.SH", "399001.SZ", "399006.SZ", "000688.SH"}) {
                auto model = std::make_shared<QVStockModel>();
                model->initWithCode(QString::fromLatin1(code), QString::fromLatin1(code), QStringLiteral("30001"));
                QVDataCenter::shareInstance().setStock(model, QString::fromLatin1(code));
            }
        QVHotMarketBarChartVC panel(market);
        panel.resize(460, 260);
        panel.show();
        // The chart may not exist yet, so the pointer is tested first; a maximum above zero means
        // that counts have arrived.
        ASSERT_TRUE(QTest::qWaitFor([&] { return panel.barChart() && panel.barChart()->realMaxValue() > 0; }, qvtest::deadlineMs(15000)));
        // The order is falling, flat, rising.
        EXPECT_EQ(panel.totals(), (QStringList{QString::number(falling), QString::number(flat), QString::number(rising)}));
        // The bands split the same stocks by size of change, so their sum must match the three
        // totals: nobody is lost between bands or counted twice.
        qint64 bands = 0;
        for (const auto& band : panel.barChart()->chartModels())
            bands += band.yCountStr.toLongLong();
        EXPECT_EQ(bands, falling + flat + rising);

        // An A-share index's tab counts that index's constituents, not the whole market again.
        if (market != 1)
            continue;
        const qint64 whole = falling + flat + rising;
        // Starts at 1 because tab 0 is the whole market, which has been checked above.
        for (int tab = 1; tab < panel.tabItems().size(); ++tab) {
            SCOPED_TRACE(panel.tabItems()[tab].securityCode().toStdString());
            panel.tabView()->selectTab(tab);
            // Adds up the totals on every poll, so the wait sees the numbers change as the answer
            // comes in.
            const auto counted = [&] {
                qint64 n = 0;
                for (const QString& t : panel.totals())
                    n += t.toLongLong();
                return n;
            };
            // Right after the switch the whole market's sum may still be showing, so a sum equal
            // to whole does not count as an answer. A failure is reported with both numbers and
            // the next tab is still tried.
            EXPECT_TRUE(QTest::qWaitFor([&] { return counted() > 0 && counted() < whole; }, qvtest::deadlineMs(15000)))
                << counted() << " of " << whole;
        }
    }
}

// Over the market of real size: the distribution counts its thousands of shares, not a sample.
class HotPanelsLiveFullUniverse : public HotPanelsLive {
protected:
    // The fixture's SetUp passes these to the back end when it starts. The override takes effect
    // there because SetUp runs after the object is fully constructed.
    QStringList backendArguments() const override { return {QStringLiteral("--universe"), QStringLiteral("full")}; }
};

TEST_F(HotPanelsLiveFullUniverse, DistributionCountsTheWholeMarketOfRealSize)
{
    // The fixture's universe comes from the checked-in file, so the list of this larger market is
    // fetched from the back end itself.
    const qvtest::HttpsAnswer master =
        qvtest::BackendProcess::httpsGet(backend.httpsBaseUrl() + QStringLiteral("/hq/stockDefinition/objects/CDefaultNetworkingFile.json"));
    ASSERT_EQ(master.status, 200);
    const QJsonArray rows = QJsonDocument::fromJson(master.body).array();
    // The lower bound on the number of shares makes the test fail if a small market is served;
    // otherwise the comparison below could pass on a mere sample.
    struct Case {
        qint64 market;
        const char* type;
        int atLeast;
    };
    for (const Case& c : {Case{0, "10000", 2000}, Case{1, "30000", 4000}, Case{2, "20000", 4500}}) {
        SCOPED_TRACE(c.market);
        // Applies the same rule as ofType(): the market's share type, without rights.
        int listed = 0;
        for (const QJsonValue& v : rows)
            if (v.toObject().value(u"dataType").toString() == QLatin1String(c.type) &&
                v.toObject().value(u"subType").toString() != u"RIGHTS")
                ++listed;
        ASSERT_GE(listed, c.atLeast);
        QVHotMarketBarChartVC panel(c.market);
        panel.resize(460, 260);
        panel.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return panel.barChart() && panel.barChart()->realMaxValue() > 0; }, qvtest::deadlineMs(15000)));
        qint64 bands = 0;
        for (const auto& band : panel.barChart()->chartModels())
            bands += band.yCountStr.toLongLong();
        qint64 totals = 0;
        for (const QString& t : panel.totals())
            totals += t.toLongLong();
        EXPECT_EQ(bands, totals);
        // Every listed share but the few coming listings (not traded yet).
        EXPECT_LE(bands, listed);
        // With 2000 shares listed, any sum from 1995 to 2000 passes.
        EXPECT_GE(bands, listed - 5);
    }
}

// The parameter is the skin's id. Each skin is a test of its own and so gets a fresh back end.
class HotPanelsLivePicture : public HotPanelsLive, public ::testing::WithParamInterface<int> {};

TEST_P(HotPanelsLivePicture, GainersAndLosersInBothSkins)
{
    QVSkinThemeManager& skins = QVSkinThemeManager::shareSkinManager();
    // The skin and the rise and fall colours are set before the panel is created, and the expected
    // colours are looked up afterwards, so both sides use the same theme.
    skins.switchThemeStyleByID(GetParam());
    skins.updateRedGreenColor(false);
    std::unique_ptr<QVHotMarketZdVC> panel(QVHotMarketZdVC::initHotMarketZdVCWithMarketType(0, 0));
    panel->resize(360, 525);
    panel->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return filled(*panel); }, qvtest::deadlineMs(15000)));
    // Lets pending events run, so that repaints queued by the last answer are done before the
    // picture is taken.
    QTest::qWait(0);
    const QImage shot = qvtest::saveShot(*panel, QStringLiteral("hot-ranking-skin%1.png").arg(GetParam()));
    const QColor rise = skins.colorForName(QStringLiteral("kTheme_main_rise"));
    const QColor fall = skins.colorForName(QStringLiteral("kTheme_main_fall"));
    // A widget's geometry is relative to its parent. Adding the position of the bottom view turns
    // it into the panel's coordinates, which are those of the picture.
    const QRect gainers = panel->descTableView()->geometry().translated(panel->bottomView()->pos());
    const QRect losers = panel->ascTableView()->geometry().translated(panel->bottomView()->pos());
    const auto topChange = panel->requests().descArray().first()->textForKey(QStringLiteral("highAndLowLimited"));
    const auto lastChange = panel->requests().ascArray().first()->textForKey(QStringLiteral("highAndLowLimited"));
    // The first gainer is chosen by the panel itself: its row in the chosen colour.
    const QColor chosen = skins.colorForName(QStringLiteral("kTheme_grid_selected"));
    EXPECT_TRUE(qvtest::colorAt(shot, gainers.topLeft() + QPoint(gainers.width() / 2, 2), chosen));
    // On a day when nothing rises even the top gainer is not positive, and no rise colour is to be
    // expected. The losers are treated the same way below.
    if (qv::hotmarket::valueOf(topChange) > 0) {
        EXPECT_TRUE(qvtest::hasColor(shot, gainers, rise, 40));
    }
    if (qv::hotmarket::valueOf(lastChange) < 0) {
        EXPECT_TRUE(qvtest::hasColor(shot, losers, fall, 40));
    }
}

INSTANTIATE_TEST_SUITE_P(Skins, HotPanelsLivePicture, ::testing::Values(0, 1));

TEST_F(HotPanelsLive, IndexListNamesEachMarketsMainIndicesWithLiveFigures)
{
    QVHotIndexListRequests requests(0);
    bool updated = false;
    // Set before the request goes out, so that the answer cannot arrive unnoticed.
    requests.listUpdated = [&updated] { updated = true; };
    requests.requestIndexListData();
    ASSERT_TRUE(QTest::qWaitFor([&] { return updated; }, qvtest::deadlineMs(15000)));
    // The object was created for market 0, yet a single request fills the lists of all three
    // markets.
    for (const auto& [market, dataType] : {std::pair<qint64, const char*>{0, "10001"}, {1, "30001"}, {2, "20001"}}) {
        QStringList expected;
        // The first four indices of the type in file order are expected, so the comparison at the
        // end also checks the order.
        for (const QJsonValue& v : universe)
            if (v.toObject().value(u"dataType").toString() == QLatin1String(dataType) && expected.size() < 4)
                expected << v.toObject().value(u"code").toString();
        QStringList got;
        for (const auto& e : requests.serverList(market)) {
            got << e->securityCode();
            EXPECT_EQ(e->dataType(), QLatin1String(dataType));
            EXPECT_FALSE(e->name().isEmpty());
            const HotLiveQuote q = quoteOf(e->securityCode());
            EXPECT_NEAR(e->lastPrice().remove(u',').toDouble(), q.last, 0.01) << e->securityCode().toStdString();
            EXPECT_NEAR(e->highAndLowLimited().toDouble(), q.change, 0.011) << e->securityCode().toStdString();
        }
        EXPECT_EQ(got, expected) << market;
    }
}

// Each market's whole dashboard against the back end: every panel fills, the index panel takes
// the server's indices, a ranking row moves the chart panel, a double click on the index chart
// hands the index to the market page; pictures of the page in both skins.
class HotDashboardLive : public HotPanelsLive, public ::testing::WithParamInterface<std::tuple<int, int>> {
protected:
    // The wait's condition for the whole page. The casts are unchecked, so the numbers must match
    // the order in which the page holds its panels; if that order changes, these have to change
    // with it.
    static bool allFilled(QVHotDashboardPage& page)
    {
        auto* bars = static_cast<QVHotMarketBarChartVC*>(page.panel(1));
        auto* boards = static_cast<QVHotMarketPlateVC*>(page.panel(2));
        auto* gainers = static_cast<QVHotMarketZdVC*>(page.panel(3));
        auto* speed = static_cast<QVHotMarketZdVC*>(page.panel(4));
        auto* fund = static_cast<QVHotMarketFundInOutVC*>(page.panel(5));
        auto* turn = static_cast<QVHKHotMarketTurnOver*>(page.panel(6));
        auto* swing = static_cast<QVHotMarketSwingCommittee*>(page.panel(7));
        auto* index = static_cast<QVHotMarketTimeChartVC*>(page.panel(0));
        // Each pointer is tested before it is used, since a panel that does not exist yet gives
        // null and then simply counts as not filled.
        return index && index->requests().hasServerList() && bars && !bars->isEmptyData() && boards
               && !boards->isEmptyTable() && gainers && !gainers->judgeIsEmptyTable() && speed
               && !speed->judgeIsEmptyTable() && fund && !fund->isEmptyTable() && turn && !turn->isEmptyTable()
               && swing && !swing->currentDataArr().isEmpty();
    }
};

TEST_P(HotDashboardLive, EveryPanelFillsAndARowMovesTheChart)
{
    const auto [market, skin] = GetParam();
    QVSkinThemeManager& skins = QVSkinThemeManager::shareSkinManager();
    skins.switchThemeStyleByID(skin);
    skins.updateRedGreenColor(false);
    std::unique_ptr<QVHotDashboardPage> page;
    if (market == 0)
        page = std::make_unique<QVHKMarketHot>();
    else if (market == 1)
        page = std::make_unique<QVHSMarketHot>();
    else
        page = std::make_unique<QVUSMarketHot>();
    // Empty until the page hands over a stock, so a value further down proves that the double
    // click got through.
    std::optional<QVStockItem> opened;
    page->setHotBlock([&opened](const QVStockItem& s) { opened = s; });
    page->resize(1200, 760);
    page->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    // The market page's first tick, as the tab is selected.
    page->threeSecondsRefresh(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return allFilled(*page); }, qvtest::deadlineMs(20000)));
    // The gainers panel chose its top row by itself: the chart shows it.
    auto* gainers = static_cast<QVHotMarketZdVC*>(page->panel(3));
    QVCountingTimeChartViewController* chart = dynamic_cast<QVCountingTimeChartViewController*>(page->chartVc());
    ASSERT_TRUE(chart->stock());
    EXPECT_EQ(chart->stock()->securityCode(), gainers->requests().descArray().first()->securityCode());
    // Another row, of the turnover panel: the chart follows it.
    auto* turn = static_cast<QVHKHotMarketTurnOver*>(page->panel(6));
    const int ranking = turn->currentRanking();
    // Row 1 is the second row, so at least two are needed before it is selected.
    ASSERT_GE(turn->currentDataArr().size(), 2);
    // Selects through the panel's own handler, as a table would. The chart takes over the stock at
    // once, while its price data needs the wait below.
    turn->tableViewSelectionDidChange(ranking, 1);
    EXPECT_EQ(chart->stock()->securityCode(), QString::fromStdString(turn->currentDataArr()[1].securitycode()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return chart->priceView()->isHadRefreshed(); }, qvtest::deadlineMs(15000)));
    // The index panel lists the server's indices of the market.
    auto* index = static_cast<QVHotMarketTimeChartVC*>(page->panel(0));
    const QString dataType = market == 0 ? QStringLiteral("10001") : market == 1 ? QStringLiteral("30001") : QStringLiteral("20001");
    for (const auto& e : index->currentStockList())
        EXPECT_EQ(e->dataType(), dataType);
    EXPECT_EQ(index->currentStockList().size(), 4);
    // Calls the handler directly instead of sending mouse events to the chart. The first index of
    // the list is the one shown at this point, so it is the one that must be handed over.
    index->klineTimeChartSwitchViewDidDoubleClick(index->timeChart());
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->securityCode(), index->currentStockList().first()->securityCode());

    QTest::qWait(0);
    const QImage shot = qvtest::saveShot(*page, QStringLiteral("hot-dashboard-m%1-skin%2.png").arg(market).arg(skin));
    // The frames of the containers and the chosen row's colour on the turnover table.
    const QColor frame = skins.colorForName(QStringLiteral("kTheme_f_main"));
    // The slot's geometry is relative to the container view, so that view's position is added to
    // get the page's coordinates.
    const QRect slot4 = page->contentArrM()[4]->geometry().translated(page->containerView()->pos());
    // Samples the middle of the top edge, where the frame is drawn and no corner interferes.
    EXPECT_TRUE(qvtest::colorAt(shot, slot4.topLeft() + QPoint(slot4.width() / 2, 0), frame, 24));
    const QColor rise = skins.colorForName(QStringLiteral("kTheme_main_rise"));
    const QColor fall = skins.colorForName(QStringLiteral("kTheme_main_fall"));
    // Either colour is enough, because a market may stand entirely on one side.
    EXPECT_TRUE(qvtest::hasColor(shot, shot.rect(), rise, 40) || qvtest::hasColor(shot, shot.rect(), fall, 40));
}

// Three markets in two skins give six runs, each with its own back end and picture.
INSTANTIATE_TEST_SUITE_P(MarketsAndSkins, HotDashboardLive,
                         ::testing::Combine(::testing::Values(0, 1, 2), ::testing::Values(0, 1)));
