// The list-type table: the fields of the sorted-list request of every list type, the market of
// the detail requests, the columns types, the default sorts and the view tests.
#include "models/market/MarketListTypes.h"

#include <gtest/gtest.h>

using namespace qv::marketlist;

namespace {

// Builds a filled second-level entry. Setting present separates it from the default-constructed
// SecondItem that the tests pass as none. In the tables below, market 0 goes with HK, 1 with HS
// and 2 with US, so a code passed without a market counts as an HK one.
SecondItem item(const char* code, qint64 market = 0, qint64 stock = 0)
{
    SecondItem s;
    s.present = true;
    s.code = QString::fromLatin1(code);
    s.marketType = market;
    s.stockType = stock;
    return s;
}

// One table row: the first three fields are the arguments of listQueryFor, the rest the request
// fields expected back. The item is passed on even when second is false, because the 5001 rows
// take their market from it.
struct QueryCase {
    qint64 listType;
    bool second;
    SecondItem item;
    const char* market;
    const char* type;
    const char* issuer;
    // Separate from issuer because an issuer can be set without being part of the request id: 2002
    // sends the fixed issuer "2" with the flag off, while 1009 with HSI.HK sends the item's code
    // with it on.
    bool issuerInId;
};

TEST(MarketListTypes, ListRequestFieldsOfEveryListType)
{
    const SecondItem none;
    const SecondItem board = item("BK1001");
    // Most types appear once without a second-level item and again with one when the item changes
    // the request: 1009 alone asks for type 10 with no issuer, with HSI.HK for type 4 and that
    // code. 2003 is the exception, keeping type 11 and issuer "3" and changing just the request id
    // flag. For 5001 the item decides: market 2 gives US type 14, or 13 once its stock type is 1.
    const QueryCase cases[] = {
        {1001, false, none, "HK", "0", "", false},        {1002, false, none, "HK", "5", "", false},
        {1003, false, none, "HK", "3", "", false},        {1004, false, none, "HK", "2", "", false},
        {1005, false, none, "HK", "9", "", false},        {1008, true, item("1"), "HK", "15", "1", true},
        {1009, false, none, "HK", "10", "", false},       {1009, true, item("HSI.HK"), "HK", "4", "HSI.HK", true},
        {1010, false, none, "HK", "12", "", false},       {1010, true, board, "HK", "7", "BK1001", true},
        {1011, false, none, "HK", "11", "", false},       {1011, true, board, "HK", "6", "BK1001", true},
        {2001, false, none, "US", "17", "", false},       {2002, false, none, "US", "11", "2", false},
        {2003, false, none, "US", "11", "3", false},      {2003, true, board, "US", "11", "3", true},
        {2004, false, none, "US", "11", "1", false},      {2005, false, none, "US", "8", "", false},
        {2006, false, none, "US", "7", "", false},        {2006, true, item("100"), "US", "10", "100", true},
        {2007, true, item("2"), "US", "12", "2", true},   {2008, false, none, "USOTC", "0", "", false},
        {2009, false, none, "US", "16", "", false},       {2010, false, none, "US", "25", "", false},
        {2011, false, none, "US", "4", "", false},        {2011, true, item("DJI"), "US", "2", "DJI", true},
        {2012, false, none, "US", "3", "", false},        {2012, true, board, "US", "6", "BK1001", true},
        {2013, false, none, "US", "9", "", false},        {2013, true, board, "US", "5", "BK1001", true},
        {3001, false, none, "ASHARE", "0", "", false},    {3002, false, none, "ASHARE", "7", "", false},
        {3003, false, none, "ASHARE", "8", "", false},    {3004, false, none, "ASHARE", "10", "", false},
        {3005, false, none, "ASHARE", "9", "", false},    {3006, false, none, "ASHARE", "14", "", false},
        {3007, false, none, "ASHARE", "15", "", false},   {3008, false, none, "ASHARE", "6", "", false},
        {3008, true, board, "ASHARE", "3", "BK1001", true}, {3009, false, none, "ASHARE", "5", "", false},
        {3009, true, board, "ASHARE", "3", "BK1001", true},
        {4000, false, none, "HkFutures", "0", "", false}, {4004, false, none, "HkFutures", "4", "", false},
        {4002, true, item("HSImain"), "HkFutures", "-1", "HSImain", true},
        {4200, false, none, "UsFutures", "0", "", false}, {4206, false, none, "UsFutures", "6", "", false},
        {4203, true, item("CLmain"), "UsFutures", "7", "CLmain", true},
        {4400, false, none, "SgFutures", "0", "", false}, {4402, false, none, "SgFutures", "2", "", false},
        {4403, false, none, "SgFutures", "4", "", false}, {4404, false, none, "SgFutures", "3", "", false},
        {4401, true, item("CNmain"), "SgFutures", "-1", "CNmain", true},
        {5001, false, item("00700.HK", 0, 0), "HK", "16", "00700.HK", true},
        {5001, false, item("AAPL", 2, 0), "US", "14", "AAPL", true},
        {5001, false, item("SPX", 2, 1), "US", "13", "SPX", true},
        {5001, false, item("600519.SH", 1, 0), "HS", "14", "600519.SH", true},
    };
    for (const QueryCase& c : cases) {
        // The EXPECT checks don't stop the loop, so the trace is what ties a failure to its row;
        // the suffix tells apart two rows of the same list type.
        SCOPED_TRACE(testing::Message() << c.listType << (c.second ? " second" : ""));
        const ListQuery q = listQueryFor(c.listType, c.second, c.item);
        EXPECT_EQ(q.marketType, QString::fromLatin1(c.market));
        EXPECT_EQ(q.type, QString::fromLatin1(c.type));
        EXPECT_EQ(q.issuerCode, QString::fromLatin1(c.issuer));
        EXPECT_EQ(q.issuerInRequestId, c.issuerInId);
        // The version follows from the list type, so it needs no column: 4200, 4203 and 4206
        // expect "100", the other rows an empty string. QString compares null and empty as equal,
        // so either passes.
        EXPECT_EQ(q.version, isUSFuturesView(c.listType) ? QStringLiteral("100") : QString());
    }
    // Types without a list of their own send nothing.
    for (qint64 t : {0, 1, 2, 3, 4, 5, 1000, 1006, 1007, 2000, 3000, 4207, 4405, 4999, 5000, 5002, 7000}) {
        SCOPED_TRACE(t);
        // An empty market is the sign that there is no list to ask for. Having no list doesn't
        // mean being unknown elsewhere: 1006 and 5000 still have columns types below, and 4207
        // still counts as a US futures view.
        EXPECT_TRUE(listQueryFor(t, false, none).marketType.isEmpty());
    }
}

TEST(MarketListTypes, DetailMarketColumnsTypeAndDefaultSort)
{
    const SecondItem none;
    struct Case {
        qint64 listType;
        bool second;
        SecondItem item;
        const char* detailMarket;
        quint64 columnsType;
        const char* sortKey;
        const char* sortOrder;
    };
    // The item can matter at either stage. For 2007, item "1" gives columns 8 sorted by
    // marginFinance and item "2" columns 9 sorted by marginRatio. For 5001, AAPL and SPX share
    // columns 5000 yet sort by weight and by highAndLowLimited, so the columns type alone can't
    // settle the sort. Types 2 and 0 expect an empty key and order.
    const Case cases[] = {
        {1001, false, none, "HK", 0, "highAndLowLimited", "DESC"},
        {1010, false, none, "HK", 2, "highAndLowLimited", "DESC"},
        {1010, true, item("BK1001"), "HK", 3, "highAndLowLimited", "DESC"},
        {1006, false, none, "HK", 4, "hkHighAndLowLimited", "DESC"},
        {1007, false, none, "HK", 5, "hkHighAndLowLimited", "DESC"},
        {3007, false, none, "ASHARE", 6, "marginFinance", "ASC"},
        {1008, true, item("0"), "HK", 7, "marginFinance", "ASC"},
        {2007, true, item("1"), "US", 8, "marginFinance", "ASC"},
        {2007, true, item("2"), "US", 9, "marginRatio", "ASC"},
        {2010, false, none, "US", 10, "overnightHighAndLowLimited", "DESC"},
        {2008, false, none, "USOTC", 0, "highAndLowLimited", "DESC"},
        {5000, false, none, "", 15, "highAndLowLimited", "DESC"},
        {5001, false, item("AAPL", 2, 0), "US", 5000, "weight", "DESC"},
        {5001, false, item("SPX", 2, 1), "US", 5000, "highAndLowLimited", "DESC"},
        {5002, false, none, "", 5001, "highAndLowLimited", "DESC"},
        {4200, false, none, "UsFutures", 11, "volume", "DESC"},
        {4400, true, item("CNmain"), "SgFutures", 12, "expireDate", "ASC"},
        {4000, false, none, "HkFutures", 13, "volume", "DESC"},
        {4001, true, item("HSImain"), "HkFutures", 14, "expireDate", "ASC"},
        {2, false, none, "US", 1, "", ""},
        {0, false, none, "", 1, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.listType << (c.second ? " second" : ""));
        EXPECT_EQ(detailMarketFor(c.listType, c.item), QString::fromLatin1(c.detailMarket));
        const quint64 columns = columnsTypeFor(c.listType, c.second, c.item);
        EXPECT_EQ(columns, c.columnsType);
        // The sort is worked out from the columns type just computed, not from the expected one,
        // so a wrong columns type can make the sort checks fail too; look at the columns failure
        // first.
        const DefaultSort sort = defaultSortFor(c.listType, c.second, c.item, columns);
        EXPECT_EQ(sort.key, QString::fromLatin1(c.sortKey));
        EXPECT_EQ(sort.order, QString::fromLatin1(c.sortOrder));
    }
}

// Probes the edges of the type ranges, where a changed bound would show: 1011 is an HK view and
// 1012 is not, 4 is a system optional view and 5 is not.
TEST(MarketListTypes, ViewTests)
{
    const SecondItem none;
    EXPECT_TRUE(isHKView(1011, none));
    EXPECT_FALSE(isHKView(1012, none));
    EXPECT_TRUE(isHKView(5001, item("00700.HK", 0)));
    EXPECT_TRUE(isUSView(2, none)); // the watchlist's US group
    EXPECT_TRUE(isUSView(5001, item("AAPL", 2)));
    EXPECT_TRUE(isHSView(5001, item("600519.SH", 1)));
    // 5001 has no market of its own. Without an item it must not fall back to HK, even though an
    // item with market 0 does count as HK.
    EXPECT_FALSE(isHKView(5001, none));
    EXPECT_TRUE(isUSFuturesView(4207));
    EXPECT_FALSE(isHKFuturesView(4005));
    // The view range reaches past the types that have a list: 4999 is an SG futures view, yet
    // listQueryFor gives it an empty market.
    EXPECT_TRUE(isSGFuturesView(4999));
    EXPECT_TRUE(isHqList(4, none));
    EXPECT_FALSE(isHqList(5000, none));
    EXPECT_TRUE(isSystemOptionalView(4));
    EXPECT_FALSE(isSystemOptionalView(5));
    EXPECT_TRUE(isSessionView(1009));
    // 1009 is a session view but not an industry or concept one, although it too takes a
    // second-level item.
    EXPECT_FALSE(isIndustryOrConceptView(1009));
    EXPECT_TRUE(isETFView(1004));
}

} // namespace
