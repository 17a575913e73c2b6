// The strategy request handler against the local back end: a plan saved, listed, renamed,
// copied, reordered and deleted in the member's store; a screening whose expected result the
// test computes from the back end's own figures and bars; stock details and the warrant screener;
// and every request within its budget.
#include "data/security/QVStockItem.h"
#include "data/security/QVStockModel.h"
#include "net/http/QVNetworking.h"
#include "net/socket/QVSocketManager.h"
#include "proto/quote_snapshot.pb.h"
#include "proto/screener.pb.h"
#include "proto/warrant_futures_quote.pb.h"
#include "models/strategy/QVStrategyReqHandler.h"
#include "tests/net/HttpTestHelpers.h"
#include "tests/strategy/model/StrategySupport.h"
#include "tests/support/BackendProcess.h"
#include "tests/support/BackendSockets.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/RequestBudgetCheck.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace strategytest;

namespace {

// Keeps what the handler reports. Results that a test asks for again are optionals: reset one,
// send the request, wait until it has a value. The yes-or-no answers are lists instead, so their
// length tells how many came back.
struct Recorder : QVStrategyReqHandlerDelegate {
    QList<QPair<QString, bool>> saves; // plan id, ok
    // The outer optional tells that the callback ran, the inner one is what the handler passed and
    // may be empty itself.
    std::optional<std::optional<QList<QVStrataryMyPlanModel>>> list;
    QList<bool> sorts, deletes, copies;
    // Empty means not answered yet. An answer without matches is an empty list, which still ends a
    // wait.
    std::optional<QStringList> picked;
    QString total;
    // Not an optional, so a test waits for the expected number of entries.
    QList<HqDetailBySecurityCodesVO> details;
    std::optional<QList<HqSecurityCodeVO>> warrants;
    std::optional<QList<HqWarrantDataVO>> warrantRows;
    void strategyReqStockPlanDidSaveSuccess(QVStrategyReqHandler*, const QString& id, bool, bool ok) override
    {
        saves.append({id, ok});
    }
    void strategyReqDidRecvMyStrategyData(QVStrategyReqHandler*, const std::optional<QList<QVStrataryMyPlanModel>>& p) override
    {
        list = p;
    }
    void strategyReqDidSortMyStrategyData(QVStrategyReqHandler*, bool ok) override { sorts.append(ok); }
    void strategyReqDidDeleteMyStrategyData(QVStrategyReqHandler*, bool ok) override { deletes.append(ok); }
    void strategyReqDidCopyMyStrategyData(QVStrategyReqHandler*, bool ok) override { copies.append(ok); }
    void strategyReqDidRecvStockPickerDatas(QVStrategyReqHandler*, const QList<std::shared_ptr<QVStockModel>>& stocks,
                                            const QString& count) override
    {
        picked = QStringList();
        for (const auto& s : stocks)
            picked->append(s->securityCode());
        total = count;
    }
    void strategyReqDidRecvStockPckDatasDetail(QVStrategyReqHandler*, const QList<HqDetailBySecurityCodesVO>& d) override
    {
        details = d;
    }
    void strategyReqDidRecvWarrantFilterData(QVStrategyReqHandler*, const QList<HqSecurityCodeVO>& w) override { warrants = w; }
    void strategyReqDidRecvWarrantDetailFilterData(QVStrategyReqHandler*, const QList<HqWarrantDataVO>& w) override
    {
        warrantRows = w;
    }
};

// Every test gets its own fixture and so its own back-end process and plan store. The helpers that
// refer to the back end are declared after it and the handler after its delegate, so they also go
// away first.
class StrategyBackend : public ::testing::Test {
protected:
    // The order matters: the process has to run before a session can be registered with it, and
    // HTTP and the sockets are pointed at it before anything connects. A failed assertion here
    // skips the test's body, but TearDown still runs.
    void SetUp() override
    {
        // A Saturday: every market shows its last session and stands still.
        ASSERT_TRUE(backend.start({QStringLiteral("--clock-time"), QStringLiteral("2026-12-12T12:00:00+08:00")}))
            << backend.reason().toStdString();
        // The back end must know the session id before the member session is opened. The same id
        // is used for HTTP and the sockets.
        backend.control(QStringLiteral("/entitlement/session"),
                        {{QStringLiteral("sid"), sid}, {QStringLiteral("memberId"), QStringLiteral("80000001")}});
        ASSERT_TRUE(backend.openMemberSession(sid));
        launch = std::make_unique<httptest::LaunchWithBackend>(backend);
        session = std::make_unique<httptest::FakeSession>(sid);
        QVSocketManager& m = qvtest::pointSocketsAt(backend, sid);
        m.buildSocketConnect();
        // Stocks and plans are asked for only once both sockets have finished their start.
        ASSERT_TRUE(httptest::waitFor([&] { return m.ptInited() && m.hqInited(); }));
        handler.setDelegate(&rec);
    }
    // The requests are checked while the back end still runs. The socket manager is shared by the
    // whole program, so its connection is cut before the process it talks to goes away.
    void TearDown() override
    {
        EXPECT_REQUESTS_WITHIN_BUDGET(backend);
        QVSocketManager::shareSocketManager().cutOffSocket();
        session.reset();
        launch.reset();
    }
    // Clears the old list first, or the wait would end at once on the previous answer. planNames
    // reads through both optionals, so this has to come before it.
    void listPlans()
    {
        rec.list.reset();
        handler.requestMyStrategyData(0, 50);
        ASSERT_TRUE(httptest::waitFor([&] { return rec.list.has_value(); }));
        ASSERT_TRUE(rec.list->has_value());
    }
    QStringList planNames() const
    {
        QStringList names;
        for (const auto& p : **rec.list)
            names << p.name();
        return names;
    }

    QString sid = QStringLiteral("sid-strategy");
    qvtest::BackendProcess backend;
    std::unique_ptr<httptest::LaunchWithBackend> launch;
    std::unique_ptr<httptest::FakeSession> session;
    Recorder rec;
    QVStrategyReqHandler handler;
};

} // namespace

TEST_F(StrategyBackend, PlansRoundTripThroughTheMembersStore)
{
    installBoards();
    const QJsonObject hk = QVStrategyShareInfo::getSaveStockPickerPlanWithMarketType(
        0, {chosen(0, "indexCode", {QStringLiteral("HSI.HK")}), ranged(0, "totalMarketCap", QStringLiteral("12.5"), QString())}, {});
    // An empty plan id makes a new plan. The rename below passes an existing id and changes that
    // plan instead.
    handler.requestSaveStockPickerPlan(0, QStringLiteral("恒指大盘"), hk, QString());
    // Waits before saving the second plan, so that the order in the list is known.
    ASSERT_TRUE(httptest::waitFor([&] { return rec.saves.size() == 1; }));
    ASSERT_TRUE(rec.saves[0].second);
    const QString first = rec.saves[0].first;
    handler.requestSaveStockPickerPlan(2, QStringLiteral("美股低估"),
                                       QVStrategyShareInfo::getSaveStockPickerPlanWithMarketType(
                                           2, {ranged(2, "PE", QStringLiteral("5"), QStringLiteral("15"))}, {}),
                                       QString());
    ASSERT_TRUE(httptest::waitFor([&] { return rec.saves.size() == 2; }));

    listPlans();
    ASSERT_EQ(planNames(), (QStringList{"恒指大盘", "美股低估"}));
    // A copy, since later calls of listPlans replace the list it comes from.
    const QVStrataryMyPlanModel saved = (*rec.list)->at(0);
    EXPECT_EQ(saved.planID(), first);
    EXPECT_EQ(saved.pickType(), 2);
    // The saved conditions read back as the picker's models.
    const auto back = QVStrategyShareInfo::convertMyPlanModelToStockPickerConditions(saved);
    EXPECT_EQ(back.size(), 2);
    // Conditions left unset read as "全部". A bound is shown with two decimals and an open upper
    // bound is left out, so 12.5 becomes ">=12.50".
    EXPECT_EQ(QVStrategyShareInfo::getMyStrategyBaseStringWithDict(*saved.conditionDict(), 0),
              QString::fromUtf8("选股范围:全部,指数:恒生指数,行业:全部,概念:全部,总市值(亿):>=12.50,"));

    // Rename through an update, copy, reorder, delete.
    handler.requestSaveStockPickerPlan(0, QStringLiteral("恒指权重"), hk, first);
    ASSERT_TRUE(httptest::waitFor([&] { return rec.saves.size() == 3; }));
    // The update reports the id it was given, so the plan was changed in place and not saved as a
    // new one.
    EXPECT_EQ(rec.saves[2], qMakePair(first, true));
    handler.requestCopyMyStrategyDataWithPlanName(QStringLiteral("恒指权重副本"), first);
    ASSERT_TRUE(httptest::waitFor([&] { return rec.copies.size() == 1; }));
    EXPECT_TRUE(rec.copies[0]);
    listPlans();
    // The renamed plan keeps its place and the copy goes to the end.
    ASSERT_EQ(planNames(), (QStringList{"恒指权重", "美股低估", "恒指权重副本"}));
    // The request takes the whole list in the wanted order. The copy leaves the recorded list as
    // it is.
    QList<QVStrataryMyPlanModel> reversed = **rec.list;
    std::reverse(reversed.begin(), reversed.end());
    handler.requestSortMyStrategyData(reversed);
    ASSERT_TRUE(httptest::waitFor([&] { return rec.sorts.size() == 1; }));
    EXPECT_TRUE(rec.sorts[0]);
    // The order is read back from the store, not taken from the recorded list.
    listPlans();
    EXPECT_EQ(planNames(), (QStringList{"恒指权重副本", "美股低估", "恒指权重"}));
    // After the reversal the middle plan is still the US one.
    handler.requestDeleteMyStrategyData((*rec.list)->at(1));
    ASSERT_TRUE(httptest::waitFor([&] { return rec.deletes.size() == 1; }));
    EXPECT_TRUE(rec.deletes[0]);
    // A plan already gone is not deleted twice, and an update of it fails.
    handler.requestDeleteMyStrategyData((*rec.list)->at(1));
    ASSERT_TRUE(httptest::waitFor([&] { return rec.deletes.size() == 2; }));
    EXPECT_FALSE(rec.deletes[1]);
    // A save under an id that no longer exists must fail and not create a plan. The list below has
    // to hold two names.
    handler.requestSaveStockPickerPlan(2, QStringLiteral("x"), hk, (*rec.list)->at(1).planID());
    ASSERT_TRUE(httptest::waitFor([&] { return rec.saves.size() == 4; }));
    EXPECT_FALSE(rec.saves[3].second);
    listPlans();
    EXPECT_EQ(planNames(), (QStringList{"恒指权重副本", "恒指权重"}));
    qv::SecurityServices::resetForTesting();
}

TEST_F(StrategyBackend, ScreeningReturnsExactlyTheMatchingStocksInOrder)
{
    // The expectation from the back end's figures and day bars: P/E 5 to 15 and above MA20.
    QFile file(qvtest::backendDataDir() + QStringLiteral("/securities.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject universe = QJsonDocument::fromJson(file.readAll()).object();
    // A matching stock with the figure the result is sorted by.
    struct Row {
        QString code;
        double change;
    };
    QList<Row> expected;
    int hkStocks = 0;
    for (const QJsonValue& v : universe.value(u"securities").toArray()) {
        // Counts ordinary Hong Kong stocks only: rights and entries with an "ipo" part are left
        // out.
        const QJsonObject s = v.toObject();
        if (s.value(u"dataType").toString() != u"10000" || s.value(u"subType").toString() == u"RIGHTS" || s.contains(u"ipo"))
            continue;
        // Counted before the check for enough closes, since such a stock is part of the market
        // even though it cannot match.
        ++hkStocks;
        const QString code = s.value(u"code").toString();
        const QJsonObject subject =
            backend.controlGet(QStringLiteral("/screener/subject?code=") + QString::fromLatin1(QUrl::toPercentEncoding(code)));
        const double pe = subject.value(u"values").toObject().value(u"PE").toDouble();
        const QJsonArray closes = subject.value(u"dayCloses").toArray();
        // A share listed under a month ago (the one listing today) has no 20-day average: the
        // condition cannot hold for it.
        if (closes.size() < 21)
            continue;
        // The average takes the last 20 closes, today's included. With 21 closes the index runs
        // from 1 to 20 and skips only the oldest.
        double sum = 0;
        for (qsizetype i = closes.size() - 20; i < closes.size(); ++i)
            sum += closes[i].toDouble();
        // Both ends of the P/E range count, while the close must be truly above the average. A
        // stock without a P/E reads as 0 here and falls out below 5.
        if (pe >= 5 && pe <= 15 && closes.last().toDouble() > sum / 20)
            expected.append({code, subject.value(u"values").toObject().value(u"highAndLowLimited").toDouble()});
    }
    // Guards the comparison against a data file that was read but yields hardly any stocks.
    ASSERT_GT(hkStocks, 20);
    // The largest change comes first. Stocks with an equal change are ordered by code, so the
    // expected list has just one order.
    std::stable_sort(expected.begin(), expected.end(), [](const Row& a, const Row& b) {
        return a.change != b.change ? a.change > b.change : a.code < b.code;
    });
    QStringList expectedCodes;
    for (const Row& r : expected)
        expectedCodes << r.code;
    ASSERT_FALSE(expectedCodes.isEmpty()) << "the universe should hold such stocks";
    // Some stocks must fall out, or a screening that ignored its conditions would pass too.
    ASSERT_LT(expectedCodes.size(), hkStocks);

    auto ma = chosen(0, "ma", {QStringLiteral("ma20u")});
    ma->setTempStr(QStringLiteral("2"));
    const StockPickerQueryListRequest request =
        QVStrategyShareInfo::stockPickerRequest(0, {ranged(0, "PE", QStringLiteral("5"), QStringLiteral("15")), ma});
    handler.reqStockPickerDatas(&request);
    ASSERT_TRUE(httptest::waitFor([&] { return rec.picked.has_value(); }));
    // Compares the order as well as the codes.
    EXPECT_EQ(*rec.picked, expectedCodes);
    EXPECT_EQ(rec.total, QString::number(expectedCodes.size()));

    // A page of the same screening, by P/E ascending.
    StockPickerQueryListRequest paged = request;
    paged.set_orderby("PE");
    paged.set_order("ASC");
    paged.set_offset("1");
    paged.set_limit("2");
    // Without the reset the wait would end on the first screening's result.
    rec.picked.reset();
    handler.reqStockPickerDatas(&paged);
    ASSERT_TRUE(httptest::waitFor([&] { return rec.picked.has_value(); }));
    // A page may hold fewer than two stocks when few match, so the limit is an upper bound. What
    // it holds must come from the full result.
    EXPECT_LE(rec.picked->size(), 2);
    for (const QString& c : *rec.picked)
        EXPECT_TRUE(expectedCodes.contains(c));

    // The details of two results.
    QList<QVStockItem> rows;
    // Takes one stock if only one matched. The list is known not to be empty, so there is a first
    // detail to read below.
    for (const QString& c : expectedCodes.mid(0, 2))
        rows << QVStockItem(c, c, QStringLiteral("10000"));
    handler.reqStockPickerDetailDatas(rows, 0, QString());
    ASSERT_TRUE(httptest::waitFor([&] { return rec.details.size() == rows.size(); }));
    // The figure comes as text. It is held against the range of the screening, which shows that
    // both requests use the same P/E.
    const double pe = QString::fromStdString(rec.details.first().pe()).toDouble();
    EXPECT_GE(pe, 5);
    EXPECT_LE(pe, 15);
    EXPECT_FALSE(rec.details.first().name().empty());
}

TEST_F(StrategyBackend, WarrantScreenerOverTheUnderlyingsWarrants)
{
    QVStockItem tencent(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股"), QStringLiteral("10000"));
    // One condition on the warrant type. The rows at the end must report the same value, "1", as
    // their type.
    HqPickerConditionVo calls;
    calls.set_key("warrantTypeList");
    calls.set_pickfieldtype("2");
    calls.add_value("1");
    // The stock item limits the search to warrants on that stock.
    handler.filtrateWarrants({calls}, &tencent);
    ASSERT_TRUE(httptest::waitFor([&] { return rec.warrants.has_value(); }));
    ASSERT_FALSE(rec.warrants->isEmpty());
    QStringList codes;
    for (const auto& w : *rec.warrants)
        codes << QString::fromStdString(w.securitycode());
    // The screening gives only codes, so the rows are fetched in a second request built from them.
    handler.reqWarrantDetailFilterDatas(codes, {QStringLiteral("lastPrice")}, QString());
    ASSERT_TRUE(httptest::waitFor([&] { return rec.warrantRows.has_value(); }));
    // One row for each code asked for, so no warrant is lost between the two requests.
    ASSERT_EQ(rec.warrantRows->size(), codes.size());
    for (const auto& w : *rec.warrantRows) {
        EXPECT_EQ(w.relatedsecuritycode(), "00700.HK");
        EXPECT_EQ(w.warranttype(), "1");
    }
}

TEST_F(StrategyBackend, EveryCatalogueIndexScreensItsConstituents)
{
    // Each index of the picker's index lists keeps some stocks of its market.
    for (uint market : {0u, 1u, 2u}) {
        rec.picked.reset();
        // Without conditions the screening returns the whole market, which sets the upper limit
        // for each index below.
        const StockPickerQueryListRequest all = QVStrategyShareInfo::stockPickerRequest(market, {});
        handler.reqStockPickerDatas(&all);
        ASSERT_TRUE(httptest::waitFor([&] { return rec.picked.has_value(); }));
        const qsizetype stocks = rec.picked->size();
        ASSERT_GT(stocks, 0) << market;
        // The choices come from the picker's own catalogue, so an index added there is tested as
        // well. An item with an empty id names no index and is skipped.
        for (const QVDropDownMenuItem& index : rowOf(market, QStringLiteral("indexCode")).items) {
            if (index.itemID().isEmpty())
                continue;
            rec.picked.reset();
            const StockPickerQueryListRequest request =
                QVStrategyShareInfo::stockPickerRequest(market, {chosen(market, "indexCode", {index.itemID()})});
            handler.reqStockPickerDatas(&request);
            ASSERT_TRUE(httptest::waitFor([&] { return rec.picked.has_value(); }));
            // No result would mean that the back end does not know the index. More stocks than the
            // market has would mean that the condition was lost.
            EXPECT_GT(rec.picked->size(), 0) << market << " " << index.itemID().toStdString();
            EXPECT_LE(rec.picked->size(), stocks) << market << " " << index.itemID().toStdString();
        }
    }
}

TEST_F(StrategyBackend, ExchangesSplitTheirMarketsStocks)
{
    // A-shares and US stocks each trade on one of the market's exchanges.
    for (uint market : {1u, 2u}) {
        rec.picked.reset();
        const StockPickerQueryListRequest all = QVStrategyShareInfo::stockPickerRequest(market, {});
        handler.reqStockPickerDatas(&all);
        ASSERT_TRUE(httptest::waitFor([&] { return rec.picked.has_value(); }));
        // Copied before the loop, which resets the recorded result for each exchange.
        const QStringList stocks = *rec.picked;
        QStringList split;
        for (const QVDropDownMenuItem& exchange : rowOf(market, QStringLiteral("exchangeCode")).items) {
            if (exchange.itemID().isEmpty())
                continue;
            rec.picked.reset();
            const StockPickerQueryListRequest request =
                QVStrategyShareInfo::stockPickerRequest(market, {chosen(market, "exchangeCode", {exchange.itemID()})});
            handler.reqStockPickerDatas(&request);
            ASSERT_TRUE(httptest::waitFor([&] { return rec.picked.has_value(); }));
            // Collects the stocks of every exchange without removing doubles.
            split << *rec.picked;
        }
        // Sorted lists are compared, not sets: a stock on two exchanges would appear twice and one
        // on none would be missing, and either makes the lists differ.
        split.sort();
        QStringList expected = stocks;
        expected.sort();
        EXPECT_EQ(split, expected) << market;
    }
}

TEST_F(StrategyBackend, EveryRangeOfTheCatalogueHasItsFigure)
{
    // Ranges no figure can leave keep every stock: each range key names a figure the screening
    // knows for every stock of the market (one request with all of them, as a user may set them),
    // but the figures a company's statements define, which a company may not have (no growth after
    // a loss, no payout without a profit, no PEG for a shrinking profit): ranges over them keep the
    // stocks that report them, some of the market's.
    static const QSet<QString> kStatementFigures{
        QStringLiteral("roe"),         QStringLiteral("roa"),
        QStringLiteral("payoutRatio"), QStringLiteral("payoutRatioTTM"),
        QStringLiteral("peg"),         QStringLiteral("saleNetProfitRatio"),
        QStringLiteral("cfps"),        QStringLiteral("revenueGrowthRatio"),
        QStringLiteral("netProfitGrowthRatio"), QStringLiteral("assetsLiabilityRatio")};
    // Returns a value, so it cannot use the ASSERT macros, which need a void function. Without an
    // answer it gives -1, which matches no count of stocks.
    const auto pick = [&](uint market, const QVStrategyConditionModels& ranges) {
        rec.picked.reset();
        const StockPickerQueryListRequest request = QVStrategyShareInfo::stockPickerRequest(market, ranges);
        handler.reqStockPickerDatas(&request);
        EXPECT_TRUE(httptest::waitFor([&] { return rec.picked.has_value(); }));
        return rec.picked ? rec.picked->size() : qsizetype(-1);
    };
    for (uint market : {0u, 1u, 2u}) {
        const qsizetype stocks = pick(market, {});
        ASSERT_GT(stocks, 0) << market;
        // The catalogue comes in two parts, the conditions common to the picker and those of the
        // market. Both have to be searched for ranges.
        QVStrategyCatalogue rows = QVStrategyShareInfo::getSotckPickerBaseConditonsWithMarketType(market);
        rows << QVStrategyShareInfo::getSotckPickerMarketConditonsWithMarketType(market);
        QVStrategyConditionModels ranges, statementRanges;
        // Splits the number ranges into the two groups. The lower bound lies far below any figure
        // and the upper one is open, so a stock can fall out only because the figure is missing.
        for (const QVStrategyCatalogueEntry& row : rows)
            if (row.conditionType == QVStrategyConditionModel::NumberRange)
                (kStatementFigures.contains(row.conditionId) ? statementRanges : ranges)
                    << ranged(market, row.conditionId.toLatin1().constData(), QStringLiteral("-99999999"), QString());
        // With hardly any ranges found the comparisons below would pass without testing much.
        ASSERT_GE(ranges.size() + statementRanges.size(), 40) << market;
        // A single key unknown to the back end, or a single stock without its figure, makes the
        // count smaller.
        EXPECT_EQ(pick(market, ranges), stocks) << market;
        // Every statement figure at once: the companies that report them all.
        const qsizetype reporting = pick(market, ranges + statementRanges);
        EXPECT_GT(reporting, 0) << market;
        EXPECT_LE(reporting, stocks) << market;
    }
}
