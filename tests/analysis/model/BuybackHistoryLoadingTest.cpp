// The buyback history page's loading on captured answers: the split of a range into three-year
// pieces, the pieces merged in any answer order, the price pages asked backwards until a page is
// short, the start is reached or 20 more were asked, the line's range over the points drawn,
// and only the current selection's answers taken.
#include "analysis/model/buyback/QVRepoHistoryModel.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/buyback_short_sell.pb.h"
#include "proto/chart_data.pb.h"
#include "proto/envelope.pb.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The model's sender is replaced by a recorder, and the tests act as the server: they pick a
// recorded request, wrap an answer under its id and call the model's callback themselves. The id
// ties an answer to the selection that asked for it, so each answer must carry the id of the
// request it belongs to. Results come back through four handlers, each appending to a list, so the
// tests can see how often a result was delivered as well as what it held. A new selection does not
// empty these lists; the tests clear them or look at the newest entries.
struct HistorySent {
    quint32 type = 0;
    QString id;
    HkBuyBackListRequest list;
    HqHistoryQueryKlineRequest kline;
    HkBuyBackStatRequest stat;
};

// Packs the answer into the envelope and notification the model's callbacks unpack. A code other
// than 0 makes it a failed answer, even when it carries records.
QVNotification historyWrap(const google::protobuf::Message& answer, const QString& id, int code = 0)
{
    auto r = std::make_shared<PBResponse>();
    r->set_requestid(id.toStdString());
    r->set_responsecode(code);
    qv::QVAnyPacking::pack(answer, r->mutable_payload());
    return QVNotification(QString(), nullptr,
                          {{QString::fromLatin1(QVSocketNotificationObjectKey), QVariant::fromValue(QVPBResponsePtr(r))}});
}

// The records keep the order of the given days, so the order after merging can be read back from
// the dates.
HkBuyBackListResponse historyRecords(const QStringList& days)
{
    HkBuyBackListResponse a;
    for (const QString& d : days) {
        HkBuyBack* b = a.add_hkbuyback();
        b->set_sharecode("00700");
        b->set_buybackdate(d.toStdString());
    }
    return a;
}

// Day bars oldest first, `count` trading days ending on `last`, weekends left out.
HqHistoryQueryKlineResponse historyBars(const QDate& last, int count, double close = 10)
{
    QList<QDate> days;
    // Walks back from the last day and prepends, which leaves the oldest bar at index 0. A last
    // day on a weekend is skipped, so the bars then end on the Friday before.
    for (QDate d = last; days.size() < count; d = d.addDays(-1))
        if (d.dayOfWeek() <= 5)
            days.prepend(d);
    HqHistoryQueryKlineResponse a;
    for (const QDate& d : days) {
        HqKlineDataVo* v = a.add_data();
        v->set_klinedate(d.toString(Qt::ISODate).toStdString());
        v->set_close(QString::number(close, 'f', 2).toStdString());
    }
    return a;
}

class BuybackHistory : public ::testing::Test {
protected:
    QVRepoHistoryModel model;
    QList<HistorySent> sent;
    QList<QList<QVRepoModel>> records;
    QList<QVHistoryStockItemModel> priceLines, indexLines, repoLines;

    void SetUp() override
    {
        // A fixed today keeps values such as the price offset and the number of index bars the
        // same on any day the test runs.
        model.setToday([] { return QDate(2026, 12, 16); });
        model.setSender([this](QVSocketManager::Connection, quint32 type, const google::protobuf::Message& m,
                               const QString& id) {
            HistorySent s;
            s.type = type;
            s.id = id;
            // Only the member matching the type is filled, the others stay empty. Whatever is
            // neither a list nor a statistics request is taken as a price request, and copying a
            // message of another class into it would fail, so a new request type needs its own
            // branch.
            if (type == HkBuyBackListRequestMsgType)
                s.list.CopyFrom(m);
            else if (type == HkBuyBackStatRequestMsgType)
                s.stat.CopyFrom(m);
            else
                s.kline.CopyFrom(m);
            sent.append(s);
        });
        // The first pair serves a selected company, records and price line; the second pair serves
        // the whole market, with the monthly buyback line first and the index line second.
        model.setHistoryHandlers([this](const QList<QVRepoModel>& r) { records.append(r); },
                                 [this](const QVHistoryStockItemModel& l) { priceLines.append(l); });
        model.setStatisticsHandlers([this](const QVHistoryStockItemModel& l) { repoLines.append(l); },
                                    [this](const QVHistoryStockItemModel& l) { indexLines.append(l); });
    }

    // The mode, the stock and the dates must be set before requestChartDate(), which builds the
    // requests from them. One call sends all the record pieces and the first price page.
    void company(const QDate& start, const QDate& end)
    {
        QVStockItem item(QStringLiteral("00700.HK"), QStringLiteral("n"), QStringLiteral("10000"));
        model.setSelecType(1);
        model.setStockItem(item);
        model.setDates(start, end);
        model.requestChartDate();
    }
    // Keeps the sending order, so last() is the newest request of that type.
    QList<HistorySent> of(quint32 type) const
    {
        QList<HistorySent> out;
        for (const HistorySent& s : sent)
            if (s.type == type)
                out.append(s);
        return out;
    }
};

QStringList historyDays(const QList<QVRepoModel>& list)
{
    QStringList out;
    for (const QVRepoModel& m : list)
        out.append(m.repoDate());
    return out;
}

} // namespace

TEST_F(BuybackHistory, RangesSplitIntoThreeYearPieces)
{
    // A piece ends on the same day three years on and the next starts a day later, since both ends
    // count: 2020-01-01 to 2023-01-01, then from 2023-01-02. In the one-day piece case, 2026-01-02
    // lies in two pieces.
    const struct {
        QDate start, end;
        int queryType;
        QList<QPair<std::string, std::string>> pieces;
    } cases[] = {
        {{2021, 1, 1}, {2023, 12, 1}, 4, {{"2021-01-01", "2023-12-01"}}},    // 2 years 11 months
        {{2020, 1, 1}, {2023, 1, 1}, 3, {{"2020-01-01", "2023-01-01"}}},     // 3 years
        {{2020, 1, 1}, {2023, 1, 2}, 3, {{"2020-01-01", "2023-01-01"}, {"2023-01-02", "2023-01-02"}}},
        // Seven pieces' worth of years ending one day after the second piece: the third piece's
        // start would fall after the end, so it is a one-day piece on the end.
        {{2020, 1, 1}, {2026, 1, 2}, 3,
         {{"2020-01-01", "2023-01-01"}, {"2023-01-02", "2026-01-02"}, {"2026-01-02", "2026-01-02"}}},
        // A start at a month's end: the day after rolls into the next month.
        {{2020, 1, 31}, {2023, 6, 30}, 3, {{"2020-01-31", "2023-01-31"}, {"2023-02-01", "2023-06-30"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start.toString(Qt::ISODate).toStdString() + " " + c.end.toString(Qt::ISODate).toStdString());
        sent.clear();
        company(c.start, c.end);
        const QList<HistorySent> lists = of(HkBuyBackListRequestMsgType);
        ASSERT_EQ(lists.size(), c.pieces.size());
        for (int i = 0; i < lists.size(); ++i) {
            const HkBuyBackListRequest& r = lists.at(i).list;
            EXPECT_EQ(r.querytype(), c.queryType);
            EXPECT_EQ(r.startdate(), c.pieces.at(i).first);
            EXPECT_EQ(r.enddate(), c.pieces.at(i).second);
            // Below three years the whole range goes out as one request of type 4, without a page
            // size. From exactly three years on it is type 3 with pages of 500, even when there is
            // just one piece, and the id carries a suffix that marks it as a piece.
            if (c.queryType == 4) {
                EXPECT_EQ(r.pagesize(), 0);
                EXPECT_EQ(r.sharecode(), "00700") << "the code as shown";
                EXPECT_FALSE(lists.at(i).id.contains(u"__"));
            } else {
                EXPECT_EQ(r.pagesize(), 500);
                EXPECT_EQ(r.sharecode(), "00700.HK");
                EXPECT_EQ(r.sortfield(), "buyBackDate");
                EXPECT_TRUE(r.isdesc());
                EXPECT_TRUE(lists.at(i).id.endsWith(u"__separate"));
            }
        }
    }
}

TEST_F(BuybackHistory, PiecesAnsweringInAnyOrderMergeOldestSpanFirst)
{
    const QList<QStringList> answers = {{"2021-06-02", "2020-03-01"}, {"2024-05-05", "2023-02-02"}, {"2026-01-02"}};
    const QStringList merged = {"2021-06-02", "2020-03-01", "2024-05-05", "2023-02-02", "2026-01-02"};
    // next_permutation visits all six orders only when it starts from the sorted one.
    QList<int> order = {0, 1, 2};
    do {
        sent.clear();
        records.clear();
        company({2020, 1, 1}, {2026, 1, 2});
        const QList<HistorySent> lists = of(HkBuyBackListRequestMsgType);
        ASSERT_EQ(lists.size(), 3);
        // Request k always gets answer k; only the time of arrival changes, so the merge has to go
        // by the piece an id stands for and not by arrival.
        for (int k : order)
            model.pbStockChartDataCallback(historyWrap(historyRecords(answers.at(k)), lists.at(k).id));
        ASSERT_EQ(records.size(), 1) << "merged once, when the last piece has answered";
        // Within a piece the newest day comes first, as the request asks, while the pieces run
        // from old to new. The merged list is therefore not sorted by date as a whole: 2020-03-01
        // is followed by 2024-05-05.
        EXPECT_EQ(historyDays(records.first()), merged);
    } while (std::next_permutation(order.begin(), order.end()));

    // An empty piece counts too; a failed one is not counted, so nothing is merged.
    records.clear();
    company({2020, 1, 1}, {2023, 1, 2});
    // Earlier requests are still in the list, so the two pieces of this selection are its last two
    // entries.
    QList<HistorySent> lists = of(HkBuyBackListRequestMsgType);
    model.pbStockChartDataCallback(historyWrap(HkBuyBackListResponse(), lists.at(lists.size() - 1).id));
    model.pbStockChartDataCallback(historyWrap(historyRecords({"2021-01-01"}), lists.at(lists.size() - 2).id, 7));
    EXPECT_TRUE(records.isEmpty());
}

TEST_F(BuybackHistory, PricePagesGoBackUntilShortStartOrLimit)
{
    // A company listed after the start: the first page is short and ends the paging.
    company({2024, 1, 2}, {2026, 12, 15});
    QList<HistorySent> pages = of(HqHistoryQueryKlineRequestMsgType);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages.at(0).kline.type(), "2");
    EXPECT_EQ(pages.at(0).kline.fqtype(), "1");
    EXPECT_EQ(pages.at(0).kline.offset(), "0");
    EXPECT_EQ(pages.at(0).kline.limit(), "250");
    // 120 bars are fewer than the 250 asked for, so there is nothing older to fetch: no second
    // page goes out and the line is delivered at once.
    model.pbPriceDataWithStock(historyWrap(historyBars({2026, 12, 15}, 120), pages.at(0).id));
    EXPECT_EQ(of(HqHistoryQueryKlineRequestMsgType).size(), 1);
    ASSERT_EQ(priceLines.size(), 1);
    EXPECT_EQ(priceLines.first().dataArray()->size(), 120);

    // A start far back: full pages go on to the limit of 20 more.
    sent.clear();
    priceLines.clear();
    company({2005, 1, 2}, {2026, 12, 15});
    QDate last(2026, 12, 15);
    // Each full answer triggers the next request, so before page n is answered n + 1 requests must
    // exist, the newest at offset 250 * n. Counting from 0 to the limit of 20 makes 21 pages.
    // Their 5250 weekdays reach back about 20 years, which is still short of the 2005 start, so
    // only the limit can end the paging.
    for (int page = 0; page <= QVRepoHistoryModel::kMaxRequestCount; ++page) {
        pages = of(HqHistoryQueryKlineRequestMsgType);
        ASSERT_EQ(pages.size(), page + 1);
        EXPECT_EQ(pages.last().kline.offset(), std::to_string(250 * page));
        // Only the last page, the oldest, closes at 99, so a highest price of 99 proves that this
        // page is in the line's range as well.
        const HqHistoryQueryKlineResponse bars = historyBars(last, 250, page == 20 ? 99.0 : 10.0);
        model.pbPriceDataWithStock(historyWrap(bars, pages.last().id));
        // Bar 0 is the oldest, so the next page ends on the day before it and the pages join
        // without overlap.
        last = QDate::fromString(QString::fromStdString(bars.data(0).klinedate()), Qt::ISODate).addDays(-1);
    }
    EXPECT_EQ(of(HqHistoryQueryKlineRequestMsgType).size(), 21) << "at most 21 pages";
    ASSERT_EQ(priceLines.size(), 1);
    EXPECT_EQ(model.priceArray().size(), 21 * 250);
    EXPECT_FLOAT_EQ(priceLines.first().maxPrice(), 99.0f);

    // A start without a bar (a Sunday): the paging ends with the page that reaches past it,
    // not at the limit.
    sent.clear();
    priceLines.clear();
    company({2024, 1, 7}, {2026, 12, 15});
    last = QDate(2026, 12, 15);
    // The bound of 10 keeps the test from running on if no line is ever delivered.
    for (int page = 0; page < 10 && priceLines.isEmpty(); ++page) {
        const HqHistoryQueryKlineResponse bars = historyBars(last, 250);
        model.pbPriceDataWithStock(historyWrap(bars, of(HqHistoryQueryKlineRequestMsgType).last().id));
        last = QDate::fromString(QString::fromStdString(bars.data(0).klinedate()), Qt::ISODate).addDays(-1);
    }
    // Three pages are 750 weekdays, or 150 weeks, and reach back to 2024-01-31, still after the
    // start. The fourth goes past it.
    EXPECT_EQ(of(HqHistoryQueryKlineRequestMsgType).size(), 4) << "three years of day bars take four pages";
    ASSERT_EQ(priceLines.size(), 1);
    // The start is a Sunday without a bar, so the line begins on the Monday after it.
    EXPECT_EQ(priceLines.first().dataArray()->first().tradeDate(), u"2024/01/08");

    // Points before the start: dropped from the line, kept in its range.
    sent.clear();
    priceLines.clear();
    company({2026, 6, 1}, {2026, 12, 15});
    pages = of(HqHistoryQueryKlineRequestMsgType);
    // 200 weekdays are 40 weeks, so bar 0 falls on 2026-03-11, well before the start of
    // 2026-06-01. The page is short, so one answer completes the line.
    HqHistoryQueryKlineResponse bars = historyBars({2026, 12, 15}, 200);
    bars.mutable_data(0)->set_close("55.5"); // before the start
    model.pbPriceDataWithStock(historyWrap(bars, pages.last().id));
    ASSERT_EQ(priceLines.size(), 1);
    EXPECT_FLOAT_EQ(priceLines.first().maxPrice(), 55.5f);
    // The dates can be compared as text because year, month and day are padded with zeros and
    // stand in that order.
    for (const QVHistoryStockLineChartModel& p : *priceLines.first().dataArray())
        EXPECT_GE(p.tradeDate(), u"2026/06/01");
    EXPECT_EQ(priceLines.first().holdingPercentShow(), u"10.00");

    // An end three whole years ago asks offset 600.
    sent.clear();
    company({2020, 1, 1}, {2023, 12, 16});
    EXPECT_EQ(of(HqHistoryQueryKlineRequestMsgType).last().kline.offset(), "600");
}

TEST_F(BuybackHistory, MarketModeAsksTheStatisticsAndTheIndexLine)
{
    // No stock or dates are set: in this mode the model asks for the HSI.HK index from its own
    // start date up to today.
    model.setSelecType(0);
    model.requestChartDate();
    const QList<HistorySent> kline = of(HqHistoryQueryKlineRequestMsgType);
    const QList<HistorySent> stat = of(HkBuyBackStatRequestMsgType);
    ASSERT_EQ(kline.size(), 1);
    ASSERT_EQ(stat.size(), 1);
    EXPECT_EQ(kline.at(0).kline.securitycode(), "HSI.HK");
    EXPECT_EQ(kline.at(0).kline.type(), "4");
    // 2009-01-01 to 2026-12-16: 215 months and 15 days.
    EXPECT_EQ(kline.at(0).kline.limit(), "217");
    EXPECT_EQ(stat.at(0).stat.startdate(), "2009-01-01");
    EXPECT_EQ(stat.at(0).stat.enddate(), "2026-12-16");

    HkBuyBackStatResponse counts;
    // The counts arrive as text by month; the line shows the month with a slash and takes its
    // range, 12 to 30, from the numbers.
    for (const auto& [month, n] : {std::pair{"2026-10", "12"}, std::pair{"2026-11", "30"}}) {
        HkBuyBackStat* s = counts.add_hkbuybackstat();
        s->set_buybackmonth(month);
        s->set_buybackcompanynum(n);
    }
    model.pbAllRepoChartDataCallback(historyWrap(counts, stat.at(0).id));
    ASSERT_EQ(repoLines.size(), 1);
    EXPECT_EQ(repoLines.first().dataArray()->first().tradeDate(), u"2026/10");
    EXPECT_DOUBLE_EQ(repoLines.first().maxPrice(), 30);
    EXPECT_DOUBLE_EQ(repoLines.first().minPrice(), 12);

    // The index answer arriving after a switch to a company is dropped.
    company({2024, 1, 2}, {2026, 12, 15});
    // Index and company prices come in through the same callback, so only the id of the earlier
    // request tells the model that these bars are not the company's. The empty price array shows
    // that they were not stored either.
    model.pbPriceDataWithStock(historyWrap(historyBars({2026, 12, 1}, 30), kline.at(0).id));
    EXPECT_TRUE(indexLines.isEmpty());
    EXPECT_TRUE(priceLines.isEmpty());
    EXPECT_TRUE(model.priceArray().isEmpty());
}

TEST_F(BuybackHistory, AnEarlierSelectionsLateAnswersAreDropped)
{
    company({2024, 1, 2}, {2026, 12, 15});
    // Copies are kept because the same type of request is sent again below, after which last()
    // finds the new one.
    const HistorySent oldList = of(HkBuyBackListRequestMsgType).last();
    const HistorySent oldPrice = of(HqHistoryQueryKlineRequestMsgType).last();
    // The stock is the same and only the start differs, which is enough to make the earlier ids
    // stale.
    company({2025, 1, 2}, {2026, 12, 15}); // another selection
    model.pbStockChartDataCallback(historyWrap(historyRecords({"2024-05-05"}), oldList.id));
    const qsizetype before = sent.size();
    // A full page of 250 is used because, for a current selection, it would ask for the next page;
    // a short one could not show that the late answer is ignored.
    model.pbPriceDataWithStock(historyWrap(historyBars({2026, 12, 15}, 250), oldPrice.id));
    EXPECT_TRUE(records.isEmpty());
    EXPECT_TRUE(priceLines.isEmpty());
    EXPECT_EQ(sent.size(), before) << "a late full page asks for no further page";
    EXPECT_TRUE(model.priceArray().isEmpty());
    // The current selection's answers are taken, each once.
    const HistorySent list = of(HkBuyBackListRequestMsgType).last();
    model.pbStockChartDataCallback(historyWrap(historyRecords({"2025-05-05"}), list.id));
    // The same id answers a second time with another day. One delivery holding only 2025-05-05
    // shows that an id is used up by its first answer.
    model.pbStockChartDataCallback(historyWrap(historyRecords({"2025-06-06"}), list.id));
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(historyDays(records.first()), QStringList{"2025-05-05"});
}
