// The related-fund list of the information bar without a server: the list request by the
// underlying's market, the two fund arrays of one answer and the market shown, stale and empty
// answers, and quotes that name a fund outside the list.
#include "data/center/QVDataCenter.h"
#include "models/market/QVMarketListBlinkModel.h"
#include "quote/model/QVRelatedETFListModel.h"
#include "tests/market/model/MarketListTestSupport.h"

#include <gtest/gtest.h>

namespace relatedetftest {

using namespace marketlisttest;
using marketlisttest::Sent;

// Plays the server's side of the fund list: RelatedList captures the requests the model sends, and
// the tests hand back answers they build themselves. A list request (10103) carries the underlying
// in its id; its answer fills the Hong Kong and US arrays and the rows of the market shown, and
// leads to a quote request (10104). Quote answers are then written into the stock models behind
// the rows. An answer is built with the id of a captured request, so a request has to come first
// in each exchange.
QVBaseMarketListModel::Row underlying(const char* code, const char* dataType)
{
    auto m = std::make_shared<QVStockModel>();
    m->setSecurityCode(QString::fromLatin1(code));
    m->setDataType(QString::fromLatin1(dataType));
    return QVMarketListBlinkModel::modelWithStockModel(m);
}

// One list model with its grid, its clock and the log of what it sent. The default underlying is a
// Hong Kong stock; the log grows until a test clears it.
struct RelatedList {
    QVRelatedETFListModel list;
    FakeGrid grid;
    ManualClock clock;
    std::vector<marketlisttest::Sent> sent;

    explicit RelatedList(const char* code = "00700.HK", const char* dataType = "10000")
    {
        list.setGrid(&grid);
        list.setClock(clock.clock());
        // Capturing starts before the list type and the underlying are set, so a request caused by
        // either setter would be in the log too.
        capture(list, &sent);
        list.setStockListType(5002);
        list.setSecondItem(underlying(code, dataType));
    }
    // Searches from the newest request backwards and gives null if there is none of that type. The
    // pointer leads into `sent`, so it is valid until the next request is logged or the log is
    // cleared; copy the id if it is needed later.
    const marketlisttest::Sent* last(int type) const
    {
        for (auto it = sent.rbegin(); it != sent.rend(); ++it)
            if (it->type == type)
                return &*it;
        return nullptr;
    }
    int count(int type) const { return int(ofType(sent, type).size()); }
    QStringList shownCodes() const
    {
        QStringList out;
        for (const auto& row : list.dataArrM())
            out << row->stockModel()->securityCode();
        return out;
    }
    // Asks for the list and answers it with the given funds.
    void load(const QStringList& hk, const QStringList& us)
    {
        list.requestStockFundationInfoList();
        // A failed assertion here leaves load() but not the calling test, which goes on with the
        // rows it had. Tests that index rows after a load therefore check the size themselves.
        ASSERT_TRUE(last(10103));
        list.pbRequestStockFundationInfoListCallback(answer(last(10103)->id, &fundsOf(hk, us)));
    }
    static const HqPublicQueryListResponse& fundsOf(const QStringList& hk, const QStringList& us)
    {
        // Static, so that the address callers pass on outlives the call. Each call overwrites the
        // result of the one before, so two answers cannot be held side by side.
        static HqPublicQueryListResponse out;
        // The add_ calls below append, so without this the funds of an earlier call would come
        // back in the next answer.
        out.Clear();
        for (const QString& c : hk) {
            auto* vo = out.mutable_relatedetfcode()->add_hkstockcode();
            vo->set_securitycode(c.toStdString());
            vo->set_datatype("10002");
        }
        for (const QString& c : us) {
            auto* vo = out.mutable_relatedetfcode()->add_usstockcode();
            vo->set_securitycode(c.toStdString());
            vo->set_datatype("20002");
        }
        return out;
    }
};

// One quote per pair, in the given order, which matters where an unknown fund ends the processing.
// The last price is the same for all, so the aum value is what tells the funds apart.
HqRealTimeQueryDetailListResponse hkQuotes(const QList<std::pair<const char*, const char*>>& fundAum)
{
    HqRealTimeQueryDetailListResponse out;
    for (const auto& [code, aum] : fundAum) {
        auto* vo = out.add_hqhkdetailvo();
        vo->set_isrealtime("1");
        HqRelatedEtfDetailVo* d = vo->mutable_hqrelatedetfdetailvo();
        d->set_securitycode(code);
        d->set_aum(aum);
        d->set_lastprice("25.100");
    }
    return out;
}

} // namespace relatedetftest

using namespace relatedetftest;

TEST(RelatedEtfListModel, TheListRequestFollowsTheUnderlyingsMarket)
{
    struct Case {
        const char* code;
        const char* dataType;
        const char* market;
    };
    for (const Case& c : {Case{"00700.HK", "10000", "HK"}, Case{"AAPL", "20000", "US"}, Case{"600519.SH", "30000", "ASHARE"}}) {
        SCOPED_TRACE(c.code);
        RelatedList l(c.code, c.dataType);
        l.list.requestStockFundationInfoList();
        // Exactly one also shows that setting up the list with its underlying had not asked for it
        // already.
        ASSERT_EQ(l.count(10103), 1);
        const auto& m = as<HqPublicQueryListRequest>(*l.last(10103));
        EXPECT_EQ(m.markettype(), c.market);
        // The US market asks with type 30, Hong Kong and A-shares with 23.
        EXPECT_EQ(m.type(), QLatin1String(c.market) == QLatin1String("US") ? "30" : "23");
        EXPECT_EQ(m.issuercode(), c.code);
        // The code at the end of the id ties an answer to its underlying, so that an answer can be
        // told apart once the underlying has changed.
        EXPECT_TRUE(l.last(10103)->id.endsWith(QStringLiteral("__") + QLatin1String(c.code)));
    }
}

TEST(RelatedEtfListModel, OneAnswerKeepsBothMarketsAndTheTabChoosesTheRows)
{
    // The data center is shared by the whole process, so what earlier tests left there is cleared
    // first.
    QVDataCenter::resetForTesting();
    RelatedList l;
    l.list.setEtfListType(QVRelatedETFListModel::kUS);
    // Changing the market may itself ask for the list; clearing the log keeps such a request out
    // of what follows.
    l.sent.clear();
    // Hong Kong funds only while the US market is shown: no rows.
    l.load({QStringLiteral("02800.HK"), QStringLiteral("03033.HK")}, {});
    EXPECT_TRUE(l.list.dataArrM().isEmpty());
    // The funds of the market not shown are kept all the same, which is what lets the switch below
    // show them without waiting for an answer.
    EXPECT_EQ(l.list.hkDataArr().size(), 2);
    // Back to Hong Kong: the kept funds at once, and the list asked again.
    l.sent.clear();
    l.list.setEtfListType(QVRelatedETFListModel::kHK);
    EXPECT_EQ(l.shownCodes(), (QStringList{QStringLiteral("02800.HK"), QStringLiteral("03033.HK")}));
    // The kept funds may be out of date, so showing them does not replace the request.
    EXPECT_EQ(l.count(10103), 1);
    // The same market again changes nothing and asks nothing.
    l.sent.clear();
    l.list.setEtfListType(QVRelatedETFListModel::kHK);
    EXPECT_EQ(l.count(10103), 0);

    // An answer without any fund leaves the rows as they are.
    l.load({}, {});
    // Still the two funds from the first load: an answer with both arrays empty does not count as
    // "no funds".
    EXPECT_EQ(l.list.dataArrM().size(), 2);
    // A fund that comes back keeps its row.
    const auto kept = l.list.dataArrM().first();
    l.load({QStringLiteral("02800.HK")}, {QStringLiteral("SPY")});
    ASSERT_EQ(l.list.dataArrM().size(), 1);
    // Compares the row itself and not its code: the row for 02800.HK is reused, while 03033.HK,
    // absent from this answer, loses its row.
    EXPECT_EQ(l.list.dataArrM().first(), kept);
    // SPY goes into the US array although Hong Kong is shown, and the single row above shows that
    // it stays out of the rows.
    EXPECT_EQ(l.list.usDataArr().size(), 1);

    // A new underlying empties the rows and both arrays before its answer.
    l.list.resetRows();
    EXPECT_TRUE(l.list.dataArrM().isEmpty());
    EXPECT_TRUE(l.list.hkDataArr().isEmpty());
    EXPECT_TRUE(l.list.usDataArr().isEmpty());
}

TEST(RelatedEtfListModel, AnswersOfAnotherUnderlyingOrWithAnErrorAreDropped)
{
    QVDataCenter::resetForTesting();
    RelatedList l;
    l.list.requestStockFundationInfoList();
    // A copy, because requests sent later may move the log's elements.
    const QString oldId = l.last(10103)->id;
    // The underlying changes before the answer comes.
    l.list.setSecondItem(underlying("00005.HK", "10000"));
    l.list.pbRequestStockFundationInfoListCallback(
        answer(oldId, &RelatedList::fundsOf({QStringLiteral("02800.HK")}, {})));
    EXPECT_TRUE(l.list.dataArrM().isEmpty()) << "a late answer for the previous security";
    l.list.requestStockFundationInfoList();
    // The last argument is the error status. The id is the current one, so the status alone causes
    // the drop.
    l.list.pbRequestStockFundationInfoListCallback(
        answer(l.last(10103)->id, &RelatedList::fundsOf({QStringLiteral("02800.HK")}, {}), 1));
    EXPECT_TRUE(l.list.dataArrM().isEmpty()) << "an error answer";
    // The same id and funds as the failed answer, now without an error, are accepted. This shows
    // that the two drops above were not caused by the data, and that an error answer does not use
    // up its request.
    l.list.pbRequestStockFundationInfoListCallback(
        answer(l.last(10103)->id, &RelatedList::fundsOf({QStringLiteral("02800.HK")}, {})));
    EXPECT_EQ(l.shownCodes(), QStringList{QStringLiteral("02800.HK")});
}

TEST(RelatedEtfListModel, QuotesFillTheFundFiguresAndAnUnknownFundEndsTheAnswer)
{
    QVDataCenter::resetForTesting();
    setHkLevel("LV2");
    RelatedList l;
    l.load({QStringLiteral("02800.HK"), QStringLiteral("03033.HK")}, {});
    // Ends the test before at(0) and at(1) could run past the rows.
    ASSERT_EQ(l.list.dataArrM().size(), 2);
    const marketlisttest::Sent* detail = l.last(10104);
    ASSERT_TRUE(detail) << "the list answer asks for the quotes";
    EXPECT_EQ(as<HqRealTimeQueryDetailListRequest>(*detail).markettype(), "HK");
    // The quote request names the underlying as parent, not one of the funds.
    EXPECT_EQ(as<HqRealTimeQueryDetailListRequest>(*detail).parentcode(), "00700.HK");

    const auto quotes = hkQuotes({{"02800.HK", "1250000000.00"}, {"03033.HK", "830000000.00"}});
    l.list.pbRefreshDetailDataCallback(answer(detail->id, &quotes));
    EXPECT_EQ(l.list.dataArrM().at(0)->stockModel()->aum(), QStringLiteral("1250000000.00"));
    EXPECT_EQ(l.list.dataArrM().at(1)->stockModel()->aum(), QStringLiteral("830000000.00"));

    // A fund outside the list: the fund before it is updated, nothing after it, no redraw.
    l.list.manualRefreshVisibleListDetailData();
    // Taken after the refresh and before the answer, so that just the answer's own redraws would
    // show. Both kinds of reload are added up, since either would be a redraw.
    const int reloads = l.grid.reloads + l.grid.limitedReloads;
    const auto odd = hkQuotes({{"02800.HK", "1.00"}, {"09999.HK", "2.00"}, {"03033.HK", "3.00"}});
    l.list.pbRefreshDetailDataCallback(answer(l.last(10104)->id, &odd));
    EXPECT_EQ(l.list.dataArrM().at(0)->stockModel()->aum(), QStringLiteral("1.00"));
    // Processing stopped at 09999.HK, so the 3.00 that follows it was not applied and the figure
    // of the first answer stands.
    EXPECT_EQ(l.list.dataArrM().at(1)->stockModel()->aum(), QStringLiteral("830000000.00"));
    EXPECT_EQ(l.grid.reloads + l.grid.limitedReloads, reloads);
}
