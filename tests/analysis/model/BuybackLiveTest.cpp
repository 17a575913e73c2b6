// The buyback list query and the short-selling records against the local back end: the list
// model's market answer in pages of 50 (page 2 appending) and one company's days, and 00700.HK's
// last 30 days of short selling as daily records, oldest first, inside each day's volume.
#include "analysis/model/buyback/QVOpenShortModel.h"
#include "analysis/model/buyback/QVRepoHistoryModel.h"
#include "analysis/model/buyback/QVRepoSearchListModel.h"

#include "core/common/CommonTools.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/buyback_short_sell.pb.h"
#include "proto/chart_data.pb.h"
#include "proto/envelope.pb.h"
#include "tests/data/MemberBackendFixture.h"
#include "tests/support/RequestBudgetCheck.h"
#include "tests/support/SocketAnswers.h"

#include <QJsonArray>
#include <QSet>

#include <gtest/gtest.h>

namespace {

// Each case starts the back end with a clock of 14:00 on 2026-12-16 (+08:00), so dates and
// expected ranges can be written as constants. The cases drive the list and history models over
// connected sockets, and wait for a handler to run before reading what the model holds. Where a
// case needs a raw answer, as a reference or to pick a company, it sends the message itself
// through ask. The back end also counts requests by message type, so a case that looks something
// up first clears the count before the model under test runs.
class BuybackLive : public membertest::BackendFixture {
protected:
    // The back end has to run before the launch object is built from it and before the sockets
    // connect. If the start fails, ASSERT_TRUE leaves SetUp at once, the test body is skipped and
    // TearDown still runs.
    void SetUp() override
    {
        ASSERT_TRUE(backend.start({QStringLiteral("--clock-time"), QStringLiteral("2026-12-16T14:00:00+08:00")}))
            << backend.reason().toStdString();
        launch = std::make_unique<httptest::LaunchWithBackend>(backend);
        connectSockets();
    }
    void TearDown() override
    {
        // TearDown also runs after a failed SetUp, so the back end is questioned only if it is up.
        if (backend.isRunning()) {
            EXPECT_EQ(backend.controlGet(QStringLiteral("/socket/unhandled")).value(u"unhandled").toArray(), QJsonArray());
            EXPECT_REQUESTS_WITHIN_BUDGET(backend);
        }
        // The base class comes last because the checks above still talk to the running back end.
        membertest::BackendFixture::TearDown();
    }

    // Sends one message and blocks until its own answer arrives. Out has to be the type packed in
    // the payload. A wait that runs out and a response code other than 0 both give nullopt, so
    // callers assert the result before they dereference it.
    template <class Out>
    std::optional<Out> ask(int type, const google::protobuf::Message& message)
    {
        QObject observer;
        QVPBResponsePtr answer;
        const QString id = CommonTools::generalRequestID(&observer);
        // The catcher is registered before the send, so an answer cannot arrive unheard. The
        // message type picks the notification and the id picks the answer.
        qvtest::catchAnswer(observer, QVSocketNotifyCenter::nameWithType(KSocketPtPbNotifyNamPrefix, type), id, answer);
        QVSocketManager& m = QVSocketManager::shareSocketManager();
        m.getPbDataWithHost(m.socket(), 1, 1, quint32(type), &message, id);
        const bool got = membertest::waitFor([&] { return bool(answer); });
        // This runs after a timeout too: observer and answer live on this stack frame, and a late
        // notification must not reach them once the function has returned.
        QVSocketNotifyCenter::defaultCenter().removeObserver(&observer);
        // The order matters: answer is still null when the wait ran out, so its code is read only
        // after got is known to be true.
        if (!got || answer->responsecode() != 0)
            return std::nullopt;
        return qv::QVAnyPacking::unpackAs<Out>(answer->payload());
    }
};

} // namespace

TEST_F(BuybackLive, TheListModelPagesTheMarketAndListsOneCompany)
{
    QVRepoSearchListModel list;
    int reloads = 0;
    QStringList empty;
    list.setReloadHandler([&] { ++reloads; });
    list.setEmptyViewHandlers([&](const QString& t) { empty.append(t); }, [] {});
    list.setDateTitles(QStringLiteral("2024/01/01"), QStringLiteral("2026/12/16"));
    list.requestDataList();
    // The reload counter is the sign that an answer has been applied; the rows are not read before
    // it moves.
    ASSERT_TRUE(membertest::waitFor([&] { return reloads == 1; }));
    ASSERT_EQ(list.dataArray().size(), QVRepoSearchListModel::kPageSize);
    list.setCurrentPage(2);
    list.requestDataList();
    ASSERT_TRUE(membertest::waitFor([&] { return reloads == 2; }));
    ASSERT_EQ(list.dataArray().size(), 2 * QVRepoSearchListModel::kPageSize);
    // A key is code plus date, so one company on two days counts as two rows. A row returned on
    // both pages would leave 99 keys for 100 rows.
    QSet<QString> keys;
    for (const QVRepoModel& m : list.dataArray()) {
        keys.insert(m.securityCode() + m.repoDate());
        EXPECT_FALSE(m.stockName().isEmpty());
        EXPECT_FALSE(m.repoCountShow().isEmpty());
    }
    EXPECT_EQ(keys.size(), 2 * QVRepoSearchListModel::kPageSize) << "pages join without repeats";
    // Year-first, zero-padded dates compare correctly as text. Equal neighbours are allowed, since
    // several companies can buy on the same day.
    for (int i = 1; i < list.dataArray().size(); ++i)
        EXPECT_GE(list.dataArray().at(i - 1).repoDate(), list.dataArray().at(i).repoDate()) << "newest first";

    // One company: the first company of the market list, by its code as the list shows it.
    const QString company = list.dataArray().first().securityCode();
    list.setCurrentSelectType(1);
    list.setSelectedEntry({company, QStringLiteral("10000")});
    // The page is still 2 from the market query, so it is set back to 1; otherwise the company's
    // second page would be asked for.
    list.setCurrentPage(1);
    list.requestDataList();
    ASSERT_TRUE(membertest::waitFor([&] { return reloads == 3; }));
    ASSERT_FALSE(list.dataArray().isEmpty());
    for (const QVRepoModel& m : list.dataArray())
        EXPECT_EQ(m.securityCode(), company);
    // Two market pages and one company query make three requests.
    EXPECT_EQ(requests(HkBuyBackListRequestMsgType).size(), 3);
    EXPECT_TRUE(empty.isEmpty());
}

TEST_F(BuybackLive, TencentsLastThirtyDaysOfShortSellingBecomeDailyRecords)
{
    ShortSellListRequest r;
    r.set_sharecode("00700.HK");
    r.set_datatype("10000");
    r.set_querytype(3);
    r.set_tradedays(-30);
    r.set_includezero(true);
    const auto answer = ask<ShortSellListResponse>(ShortSellListRequestMsgType, r);
    ASSERT_TRUE(answer);
    const QList<QVOpenShortModel> days = QVOpenShortModel::dailyRecords(*answer);
    ASSERT_EQ(days.size(), 30);
    // The answer comes newest first and dailyRecords turns it round, so the answer's element 0 has
    // to be the last record.
    EXPECT_EQ(days.last().hollowDate(), QString::fromStdString(answer->shortsell(0).shortselldate()));
    EXPECT_LT(days.last().hollowDate(), u"2026-12-16") << "today's record is not out yet";
    for (int i = 0; i < days.size(); ++i) {
        const QVOpenShortModel& d = days.at(i);
        SCOPED_TRACE(d.hollowDate().toStdString());
        if (i > 0)
            EXPECT_LT(days.at(i - 1).hollowDate(), d.hollowDate());
        const double ratio = d.shortSellPercent().toDouble();
        EXPECT_GT(ratio, 0);
        EXPECT_LE(ratio, 100);
        EXPECT_GT(d.shortSellNum().toLongLong(), 0);
        EXPECT_FALSE(d.shortSellNumShow().isEmpty());
        EXPECT_GT(d.closingPrice().toDouble(), 0);
        EXPECT_FALSE(d.hollowDateShow().isEmpty());
    }

    NotClosePositionShortSellListRequest w;
    w.set_sharecode("00700.HK");
    w.set_datatype("10000");
    w.set_querytype(3);
    w.set_weeks(-30);
    const auto weeks = ask<NotClosePositionShortSellListResponse>(NotClosePositionShortSellListRequestMsgType, w);
    ASSERT_TRUE(weeks);
    // Both lists come from the same answer: the table keeps its order and the chart reverses it,
    // so the table's first date is the chart's last.
    const QList<QVOpenShortModel> table = QVOpenShortModel::weeklyRecords(*weeks);
    const QList<QVOpenShortModel> chart = QVOpenShortModel::ratioChartRecords(*weeks);
    ASSERT_EQ(table.size(), 30);
    ASSERT_EQ(chart.size(), 30);
    EXPECT_EQ(table.first().hollowDate(), chart.last().hollowDate());
    // This field holds the percentage of issued securities from the answer, not a number of
    // shares.
    EXPECT_GT(table.first().totalShareCapital().toDouble(), 0);
}

TEST_F(BuybackLive, FiveYearsOfOneCompanyLoadInPiecesWithItsPriceLine)
{
    // A company that bought back before the five years start, from the market list: listed by
    // then, its price line covers all five years (a recent listing's starts on its listing day).
    HkBuyBackListRequest market;
    market.set_startdate("2020-01-01");
    market.set_enddate("2021-06-30");
    market.set_querytype(2);
    market.set_datatype("10000");
    market.set_sortfield("buyBackDate");
    market.set_isdesc(true);
    market.set_pageno(1);
    market.set_pagesize(1);
    const auto first = ask<HkBuyBackListResponse>(HkBuyBackListRequestMsgType, market);
    // A page size of 1 must give exactly one row; the null check comes first because a failed ask
    // has nothing to dereference.
    ASSERT_TRUE(first && first->hkbuyback_size() == 1);
    const QString code = QString::fromStdString(first->hkbuyback(0).sharecode()) + QStringLiteral(".HK");
    // The lookup above used the message type counted below; without clearing, the two pieces would
    // count as three requests.
    clearRequests();

    QVRepoHistoryModel history;
    // The model's own today is pinned to the back end's date, so the result does not depend on the
    // day the test runs.
    history.setToday([] { return QDate(2026, 12, 16); });
    QList<QVRepoModel> records;
    std::optional<QVHistoryStockItemModel> price;
    history.setHistoryHandlers([&](const QList<QVRepoModel>& r) { records = r; },
                               [&](const QVHistoryStockItemModel& l) { price = l; });
    QVStockItem item(code, QStringLiteral("n"), QStringLiteral("10000"));
    history.setSelecType(1);
    history.setStockItem(item);
    history.setDates(QDate(2021, 12, 16), QDate(2026, 12, 15));
    history.requestChartDate();
    // Records and price line come through separate handlers, so the wait needs both and assumes no
    // order between them.
    ASSERT_TRUE(membertest::waitFor([&] { return !records.isEmpty() && price.has_value(); }));
    EXPECT_EQ(requests(HkBuyBackListRequestMsgType).size(), 2) << "five years in two pieces";
    // Pages of 250 day bars go back until one ends exactly on the start or comes short (the
    // history reaches 2009), 21 at most: at least the six that five years take.
    const qsizetype pages = requests(HqHistoryQueryKlineRequestMsgType).size();
    EXPECT_GE(pages, 6);
    EXPECT_LE(pages, 21);
    // A day delivered by both pieces would be one entry in the set but two in the list, and the
    // sizes would differ.
    QSet<QString> days;
    for (const QVRepoModel& m : records) {
        EXPECT_EQ(m.securityCode() + QStringLiteral(".HK"), code);
        EXPECT_GE(m.repoDate(), u"2021-12-16");
        EXPECT_LE(m.repoDate(), u"2026-12-15");
        days.insert(m.repoDate());
    }
    EXPECT_EQ(days.size(), records.size()) << "the pieces do not overlap";
    ASSERT_TRUE(price->dataArray());
    // The floor of 1200 bars is 240 trading days a year over five years.
    ASSERT_GE(price->dataArray()->size(), 1200);
    // The line covers the whole five years.
    EXPECT_GE(price->dataArray()->first().tradeDate(), u"2021/12/16");
    // The first bar may fall a few days after the start, as the start need not be a trading day.
    // Price dates use slashes where buyback dates use dashes.
    EXPECT_LE(price->dataArray()->first().tradeDate(), u"2021/12/20");
    EXPECT_EQ(price->dataArray()->last().tradeDate(), u"2026/12/15");
    for (int i = 1; i < price->dataArray()->size(); ++i)
        ASSERT_LT(price->dataArray()->at(i - 1).tradeDate(), price->dataArray()->at(i).tradeDate());
    EXPECT_GT(price->minPrice(), 0);
}

// Under three years the history page asks one query without a page: every buyback day of the
// range comes back (more than a page of 50), so the chart can mark each of them on its day.
TEST_F(BuybackLive, AHistoryUnderThreeYearsHasEveryBuybackDayOfItsRange)
{
    // A company buying back on more days of the range than a page holds: the first such of the
    // market list's companies (which ones they are follows the generated market).
    HkBuyBackListRequest market;
    market.set_startdate("2024-01-02");
    market.set_enddate("2026-12-15");
    market.set_querytype(2);
    market.set_datatype("10000");
    market.set_sortfield("buyBackDate");
    market.set_isdesc(true);
    market.set_pageno(1);
    market.set_pagesize(200);
    const auto listed = ask<HkBuyBackListResponse>(HkBuyBackListRequestMsgType, market);
    ASSERT_TRUE(listed);
    QString code;
    std::optional<HkBuyBackListResponse> expected;
    QSet<QString> tried;
    // The market list has a row per buyback, so a company can come up many times. The tried set
    // skips repeats without a request and ends the search after 20 companies.
    for (const auto& row : listed->hkbuyback()) {
        const QString candidate = QString::fromStdString(row.sharecode()) + QStringLiteral(".HK");
        if (tried.size() >= 20 || !code.isEmpty())
            break;
        if (tried.contains(candidate))
            continue;
        tried.insert(candidate);
        HkBuyBackListRequest all;
        all.set_startdate("2024-01-02");
        all.set_enddate("2026-12-15");
        all.set_querytype(3);
        all.set_sharecode(candidate.toStdString());
        all.set_datatype("10000");
        all.set_sortfield("buyBackDate");
        all.set_isdesc(true);
        all.set_pageno(1);
        all.set_pagesize(500);
        const auto answer = ask<HkBuyBackListResponse>(HkBuyBackListRequestMsgType, all);
        // More than 50 is needed: with exactly 50 days, an answer cut to one page would look the
        // same as a complete one.
        if (answer && answer->hkbuyback_size() > 50) {
            code = candidate;
            expected = *answer;
        }
    }
    ASSERT_FALSE(code.isEmpty()) << "no company buying back on more days than a page holds";
    // The search used the same message type, so its requests are cleared before the single history
    // query is counted.
    clearRequests();

    QVRepoHistoryModel history;
    history.setToday([] { return QDate(2026, 12, 16); });
    QList<QVRepoModel> records;
    history.setHistoryHandlers([&](const QList<QVRepoModel>& r) { records = r; }, [](const QVHistoryStockItemModel&) {});
    history.setSelecType(1);
    history.setStockItem(QVStockItem(code, QStringLiteral("n"), QStringLiteral("10000")));
    history.setDates(QDate(2024, 1, 2), QDate(2026, 12, 15));
    history.requestChartDate();
    ASSERT_TRUE(membertest::waitFor([&] { return !records.isEmpty(); }));
    ASSERT_EQ(requests(HkBuyBackListRequestMsgType).size(), 1) << "one query under three years";
    ASSERT_EQ(records.size(), expected->hkbuyback_size());
    // Comparing by index checks the order as well as the days: the records keep the newest-first
    // order of the reference answer.
    for (int i = 0; i < records.size(); ++i)
        EXPECT_EQ(records.at(i).repoDate(), QString::fromStdString(expected->hkbuyback(i).buybackdate())) << i;
}

// Market mode: the monthly counts of buying companies and HSI.HK's monthly closes both start in
// January 2009 and end in the running month, one point a month.
TEST_F(BuybackLive, MarketModesLinesStartInJanuary2009)
{
    QVRepoHistoryModel history;
    history.setToday([] { return QDate(2026, 12, 16); });
    std::optional<QVHistoryStockItemModel> counts, index;
    history.setStatisticsHandlers([&](const QVHistoryStockItemModel& l) { counts = l; },
                                  [&](const QVHistoryStockItemModel& l) { index = l; });
    history.setSelecType(0);
    history.requestChartDate();
    ASSERT_TRUE(membertest::waitFor([&] { return counts.has_value() && index.has_value(); }));
    EXPECT_EQ(requests(HqHistoryQueryKlineRequestMsgType).size(), 1);
    EXPECT_EQ(requests(HkBuyBackStatRequestMsgType).size(), 1);
    for (const QVHistoryStockItemModel* line : {&*counts, &*index}) {
        ASSERT_TRUE(line->dataArray());
        // The years 2009 to 2026 are 18 with both ends counted, so 216 months. With fixed ends and
        // strictly rising months, 216 points leave no room for a gap or a repeat.
        ASSERT_EQ(line->dataArray()->size(), 18 * 12);
        EXPECT_EQ(line->dataArray()->first().tradeDate(), u"2009/01");
        EXPECT_EQ(line->dataArray()->last().tradeDate(), u"2026/12");
        for (int i = 1; i < line->dataArray()->size(); ++i)
            ASSERT_LT(line->dataArray()->at(i - 1).tradeDate(), line->dataArray()->at(i).tradeDate());
    }
    // The index needs a positive close in each month, while a month's count may be 0, so only the
    // largest count is checked.
    EXPECT_GT(index->minPrice(), 0);
    EXPECT_GT(counts->maxPrice(), 0);
}
