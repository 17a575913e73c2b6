/*
 * Pins the numeric tables that classify securities: a data type code decodes to a market and a
 * stock type, and that pair then decides trading support, quote permissions, delayed display and
 * reloads. The expected values are written out here and compared with the CommonTools functions,
 * mostly at the edges of ranges. allRows feeds both the decoding test and the check that the US
 * futures types are complete. Permission checks take an explicit HqPermissions or, in their short
 * form, read the installed provider, which has to be reset afterwards.
 */
#include "core/common/CommonTools.h"

#include <gtest/gtest.h>

#include <map>

namespace {

struct Row {
    int dataType;
    int market;
    int stock;
};

// The complete data-type table.
std::vector<Row> allRows()
{
    // 20001 is left out because its stock type also depends on the security code;
    // UsIndexDependsOnTheCode covers it. Gaps such as 10008 or 20004 are unknown codes, tested
    // separately.
    std::vector<Row> rows = {
        {10000, 0, 0},    {10001, 0, 1},    {10002, 0, 4},    {10003, 0, 3},    {10004, 0, 2},    {10005, 0, 5},
        {10006, 0, 7},    {10007, 0, 8},    {10009, 0, 1000}, {10010, 0, 1002}, {10011, 0, 1001}, {10012, 0, 1200},
        {10013, 0, 1201}, {10014, 0, 1202}, {10015, 0, 1203}, {10016, 0, 9},    {10017, 0, 1204}, {10018, 0, 1208},
        {10019, 0, 1205}, {10020, 0, 1206}, {10021, 0, 1207},
        {20000, 2, 0},    {20002, 2, 4},    {20003, 2, 800},  {20006, 2, 7},    {20007, 2, 8},    {20009, 2, 200},
        {20010, 2, 801},  {20011, 2, 802},  {20012, 2, 203},
        {30000, 1, 0},    {30001, 1, 1},    {30002, 1, 4},    {30006, 1, 7},    {30007, 1, 8},
        {40001, 3, 4200}, {40002, 3, 4201}, {40003, 3, 4202}, {40004, 3, 4203}, {40005, 3, 4206}, {40006, 3, 4208},
        {40007, 3, 4204}, {40008, 3, 4209}, {40009, 3, 4207}, {40010, 3, 4205},
    };
    // Position is the key: entry i belongs to data type 21000 + i, so 21000 gives 2256 and 21084
    // gives 2224. Inserting or moving an entry shifts every code after it.
    const int usFutures[85] = {
        2256, 2257, 2258, 2259, 2260, 2261, 2225, 2226, 2227, 2229, 2230, 2228, 2244, 2245, 2246, 2247, 2248,
        2212, 2213, 2214, 2215, 2268, 2271, 2272, 2269, 2270, 2265, 2266, 2267, 2200, 2206, 2201, 2203, 2202,
        2204, 2210, 2205, 2211, 2231, 2232, 2233, 2234, 2235, 2236, 2237, 2238, 2239, 2249, 2250, 2251, 2274,
        2273, 2275, 2207, 2262, 2216, 2216, 2218, 2219, 2276, 2277, 2278, 2279, 2252, 2253, 2254, 2208, 2220,
        2221, 2222, 2280, 2281, 2282, 2283, 2284, 2263, 2264, 2209, 2240, 2241, 2242, 2243, 2255, 2223, 2224};
    for (int i = 0; i < 85; ++i)
        rows.push_back({21000 + i, 2, usFutures[i]});
    return rows;
}

TEST(SecurityClassification, EveryDataTypeRowDecodes)
{
    for (const Row& r : allRows()) {
        // No row expects -9, so an output the function failed to set shows up as a mismatch.
        int market = -9, stock = -9;
        CommonTools::judgeMarketAndStockTypeFromDataTypeCode(&market, &stock, QString::number(r.dataType), QString());
        EXPECT_EQ(market, r.market) << r.dataType;
        EXPECT_EQ(stock, r.stock) << r.dataType;
    }
}

TEST(SecurityClassification, UnknownDataTypesAndTheEmptyText)
{
    // Covers gaps in the table, 21085 just past the last US futures code, a negative number, plain
    // text, and a number too large for 64 bits. Each gives market 4 and stock type -1.
    for (const char* text : {"10008", "20004", "20005", "20008", "30003", "30004", "30005", "40000", "40011", "49999",
                             "99999", "abc", "21085", "-10000", "99999999999999999999"}) {
        int market = -9, stock = -9;
        CommonTools::judgeMarketAndStockTypeFromDataTypeCode(&market, &stock, QString::fromLatin1(text));
        EXPECT_EQ(market, 4) << text;
        EXPECT_EQ(stock, -1) << text;
    }
    // 77 is a marker: the empty text sets the market to 4 but does not write the stock type, so a
    // caller has to give that variable a value beforehand.
    int market = -9, stock = 77;
    CommonTools::judgeMarketAndStockTypeFromDataTypeCode(&market, &stock, QString());
    EXPECT_EQ(market, 4);
    EXPECT_EQ(stock, 77) << "the empty data type leaves the stock type alone";
    // Leading blanks and trailing text are read like any numeric prefix.
    CommonTools::judgeMarketAndStockTypeFromDataTypeCode(&market, &stock, QStringLiteral(" 10002x"));
    // The number read is 10002, whose row is market 0 and stock type 4; both variables held other
    // values from the call before.
    EXPECT_EQ(market, 0);
    EXPECT_EQ(stock, 4);
}

TEST(SecurityClassification, UsIndexDependsOnTheCode)
{
    // For data type 20001 these codes give stock type 1 and the others tested give 202. The
    // comparison is case-sensitive: SPX is in the list, while spx falls to 202.
    const char* exchange[] = {"DJI", "IXIC", "NDX", "QNET", "NBI", "NDXE", "NQGS",
                              "CELS", "NQGM", "DIVQ", "VOLNDX", "SOX", "SPX", "GSPC"};
    for (const char* code : exchange) {
        int market = 0, stock = 0;
        CommonTools::judgeMarketAndStockTypeFromDataTypeCode(&market, &stock, QStringLiteral("20001"),
                                                              QString::fromLatin1(code));
        EXPECT_EQ(market, 2);
        EXPECT_EQ(stock, 1) << code;
    }
    for (const char* code : {"VIX", "spx", ""}) {
        int market = 0, stock = 0;
        CommonTools::judgeMarketAndStockTypeFromDataTypeCode(&market, &stock, QStringLiteral("20001"),
                                                              QString::fromLatin1(code));
        EXPECT_EQ(stock, 202) << code;
    }
}

// Checks the table above rather than CommonTools: 85 data types map to 84 different stock types,
// since 2217 is not produced and 2216 comes from both 21055 and 21056.
TEST(SecurityClassification, ProducedUsFuturesTypesCover2200To2284Except2217)
{
    std::map<int, int> produced;
    for (const Row& r : allRows())
        if (r.dataType >= 21000 && r.dataType < 22000)
            ++produced[r.stock];
    // count() looks without inserting, unlike operator[]. It gives at most 1 for a map, so the
    // double 2216 needs its own check below.
    for (int s = 2200; s <= 2284; ++s)
        EXPECT_EQ(produced.count(s), s == 2217 ? 0u : 1u) << s;
    EXPECT_EQ(produced[2216], 2);
}

// Every stock type predicate, at the edges of its ranges.
TEST(SecurityClassification, StockTypePredicates)
{
    using P = bool (*)(int);
    // Values on both sides of each limit. Hong Kong futures start at 1000 and 2199 still counts,
    // US futures run from 2200 to 4199, and Singapore starts at 4200. The US groups adjoin: index
    // futures end at 2211 and treasury bonds begin at 2212, and so on up to forex from 2265.
    // isMidUSTime cuts across these groups, taking 2208 but not 2207, so it cannot be replaced by
    // one range.
    struct Case {
        const char* name;
        P predicate;
        std::vector<int> yes, no;
    } cases[] = {
        {"isExchangeIndexType", CommonTools::isExchangeIndexType, {1, 202, 203}, {-1, 0, 2, 7, 8, 200, 201, 204}},
        {"isIndexType", CommonTools::isIndexType, {1, 7, 8, 202, 203}, {-1, 0, 2, 4, 6, 9, 200}},
        {"isWarrantType", CommonTools::isWarrantType, {2, 3, 9}, {-1, 0, 1, 4, 5, 8, 10}},
        {"isFuturesType", CommonTools::isFuturesType, {1000, 1001, 1002, 1200, 1208, 2200, 4209},
         {-1, 0, 999, 1003, 1199, 800}},
        {"isFuturesSupportedTrade", CommonTools::isFuturesSupportedTrade, {1000, 1002, 1200, 4200}, {1003, 1199, -1}},
        {"isHKFuturesType", CommonTools::isHKFuturesType, {1000, 1208, 2199}, {999, 2200, -1}},
        {"isUSFuturesType", CommonTools::isUSFuturesType, {2200, 2284, 4199}, {2199, 4200, -1}},
        {"isSingapFuturesType", CommonTools::isSingapFuturesType, {4200, 4209}, {4199, -1}},
        {"isUSIndexFutures", CommonTools::isUSIndexFutures, {2200, 2211}, {2199, 2212}},
        {"isUSTreasuryBondFutures", CommonTools::isUSTreasuryBondFutures, {2212, 2224}, {2211, 2225}},
        {"isUSFarmFutures", CommonTools::isUSFarmFutures, {2225, 2243}, {2224, 2244}},
        {"isUSMatalFutures", CommonTools::isUSMatalFutures, {2244, 2255}, {2243, 2256}},
        {"isUSEnergyFutures", CommonTools::isUSEnergyFutures, {2256, 2264}, {2255, 2265}},
        {"isUSForexFutures", CommonTools::isUSForexFutures, {2265, 4199}, {2264, 4200}},
        {"isMidUSTime", CommonTools::isMidUSTime,
         {2208, 2209, 2212, 2234, 2240, 2243, 2253, 2254, 2265, 2273, 2276, 2284},
         {2207, 2210, 2211, 2235, 2239, 2244, 2252, 2255, 2264, 2274, 2275, 2285, -1}},
        {"isSupportF10", CommonTools::isSupportF10StockType, {0, 4, 6, 200, 201}, {-1, 1, 2, 5, 202, 800}},
        {"isSupportTrade", CommonTools::isSupportTrade, {0, 2, 4, 200, 800, 1000, 4200}, {1, 7, 8, 202, 203}},
    };
    for (const Case& c : cases) {
        for (int s : c.yes)
            EXPECT_TRUE(c.predicate(s)) << c.name << " " << s;
        // Many of these lists hold -1, the stock type of an unknown data type, which must not slip
        // into a range that has only an upper limit.
        for (int s : c.no)
            EXPECT_FALSE(c.predicate(s)) << c.name << " " << s;
    }
}

TEST(SecurityClassification, UsOptionNeedsMarket2OnlyForType800)
{
    // Type 800 counts as a US option only together with market 2, while 801 and 802 pass here with
    // markets 0 and 4. 803 lies just outside.
    EXPECT_TRUE(CommonTools::isUSOptionTypeStockType(2, 800));
    EXPECT_FALSE(CommonTools::isUSOptionTypeStockType(0, 800));
    EXPECT_TRUE(CommonTools::isUSOptionTypeStockType(0, 801));
    EXPECT_TRUE(CommonTools::isUSOptionTypeStockType(4, 802));
    EXPECT_FALSE(CommonTools::isUSOptionTypeStockType(2, 803));
}

// Offers just the accessors the item predicates call. isTodayListing returns text, not a bool, and
// "1" means yes.
struct FakeItem {
    int m, s;
    QString listing;
    int marketType() const { return m; }
    int stockType() const { return s; }
    QString isTodayListing() const { return listing; }
};

TEST(SecurityClassification, ItemPredicates)
{
    EXPECT_TRUE(CommonTools::isSupportF10(FakeItem{2, 201, {}}));
    EXPECT_FALSE(CommonTools::isSupportF10(FakeItem{2, 202, {}}));
    // Needs market 0, a warrant stock type and the listing text "1" together. Each of the three
    // refusals below breaks exactly one of these conditions.
    EXPECT_TRUE(CommonTools::isTodayListingHKWarrant(FakeItem{0, 9, QStringLiteral("1")}));
    EXPECT_FALSE(CommonTools::isTodayListingHKWarrant(FakeItem{0, 9, QStringLiteral("0")}));
    EXPECT_FALSE(CommonTools::isTodayListingHKWarrant(FakeItem{2, 2, QStringLiteral("1")}));
    EXPECT_FALSE(CommonTools::isTodayListingHKWarrant(FakeItem{0, 4, QStringLiteral("1")}));
}

TEST(SecurityClassification, TextHelpers)
{
    // Market 4, which unknown data types decode to, and an out-of-range -1 both show the
    // placeholder.
    EXPECT_EQ(CommonTools::getMarketStrWithMarketType(4), QStringLiteral("--"));
    EXPECT_EQ(CommonTools::getMarketStrWithMarketType(-1), QStringLiteral("--"));
    EXPECT_FALSE(CommonTools::getMarketStrWithMarketType(0).isEmpty());

    // The suffix is recognised in either case here, unlike in rangeOfString below, which leaves
    // 600000.sh as it is.
    EXPECT_EQ(CommonTools::judgeHSStockExchangeType(QStringLiteral("600000.sh")), QStringLiteral("SSE"));
    EXPECT_EQ(CommonTools::judgeHSStockExchangeType(QStringLiteral("000001.SZ")), QStringLiteral("SZSE"));
    EXPECT_TRUE(CommonTools::judgeHSStockExchangeType(QStringLiteral("00700.HK")).isNull());

    // .HK is removed in upper and lower case, but .SH only in upper case; a code without a known
    // suffix comes back unchanged.
    const std::pair<const char*, const char*> codes[] = {
        {"00700.HK", "00700"}, {"00700.hk", "00700"}, {"600000.SH", "600000"}, {"000001.SZ", "000001"},
        {"600000.sh", "600000.sh"}, {"AAPL", "AAPL"}, {"", ""}};
    for (const auto& [in, out] : codes)
        EXPECT_EQ(CommonTools::rangeOfString(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;

    EXPECT_EQ(CommonTools::jugeWarrantType(QStringLiteral("5")), QStringLiteral(""));
    EXPECT_FALSE(CommonTools::jugeWarrantType(QStringLiteral("1")).isEmpty());
    // The exact text matters because it is used as an SQL condition. BETWEEN includes both ends,
    // and the ranges step over 10016 because that code decodes to stock type 9, a warrant and not
    // a future.
    EXPECT_EQ(CommonTools::futuresSupportedTradeSqlCmd(),
              QStringLiteral("(dataType between '21000' and '22000') or (dataType between '10009' and '10015') or "
                             "(dataType between '10017' and '11000') or (dataType between '40001' and '41000')"));
}

TEST(SecurityClassification, RealTimePermissionTable)
{
    // A default HqPermissions grants nothing, which the refusals below depend on.
    qv::HqPermissions none;
    qv::HqPermissions all;
    all.canReadLv2 = all.SGPFuturesPermission = all.usOptionPermission = all.usCboeIndexPermission =
        all.globalFuturesPermission = all.displayUSMarket = all.hkFuturesPermission = true;
    // The US quote permission is a numeric level, not a flag, so it is set apart from the chain
    // above.
    all.usHqPermission = 101;

    struct Case {
        int market, stock;
        // A pointer to member lets one loop switch on a different flag for each row.
        bool qv::HqPermissions::*flag;
    } flagged[] = {
        {3, 4200, &qv::HqPermissions::SGPFuturesPermission},
        {2, 800, &qv::HqPermissions::usOptionPermission},
        {2, 801, &qv::HqPermissions::usOptionPermission},
        {2, 202, &qv::HqPermissions::usCboeIndexPermission},
        {2, 203, &qv::HqPermissions::usCboeIndexPermission},
        {2, 2200, &qv::HqPermissions::globalFuturesPermission},
        {2, 0, &qv::HqPermissions::displayUSMarket},
        {2, 4, &qv::HqPermissions::displayUSMarket},
        {0, 1000, &qv::HqPermissions::hkFuturesPermission},
        {0, 0, &qv::HqPermissions::canReadLv2},
        {0, 2, &qv::HqPermissions::canReadLv2},
    };
    for (const Case& c : flagged) {
        // With a single flag set, the first check shows that this flag alone is enough, and the
        // second that access is refused without it.
        qv::HqPermissions only;
        only.*(c.flag) = true;
        EXPECT_TRUE(CommonTools::hasHqPermissionStockType(c.market, c.stock, only)) << c.market << "/" << c.stock;
        EXPECT_FALSE(CommonTools::hasHqPermissionStockType(c.market, c.stock, none)) << c.market << "/" << c.stock;
    }
    // Stock type 200 needs the full US level.
    qv::HqPermissions us;
    us.usHqPermission = 100;
    // The general US flag is on in both checks, so only the step from level 100 to 101 opens stock
    // type 200.
    us.displayUSMarket = true;
    EXPECT_FALSE(CommonTools::hasHqPermissionStockType(2, 200, us));
    us.usHqPermission = 101;
    EXPECT_TRUE(CommonTools::hasHqPermissionStockType(2, 200, us));
    // Singapore non-futures: never; A-shares and unknown markets: always.
    EXPECT_FALSE(CommonTools::hasHqPermissionStockType(3, 0, all));
    EXPECT_TRUE(CommonTools::hasHqPermissionStockType(1, 0, none));
    EXPECT_TRUE(CommonTools::hasHqPermissionStockType(4, -1, none));

    // Delayed: US non-futures without permission only.
    EXPECT_TRUE(CommonTools::isDelayMarketStockType(2, 0, none));
    EXPECT_FALSE(CommonTools::isDelayMarketStockType(2, 0, all));
    // US futures are not shown as delayed even without permission; the same market with stock type
    // 0 is.
    EXPECT_FALSE(CommonTools::isDelayMarketStockType(2, 2200, none));
    EXPECT_FALSE(CommonTools::isDelayMarketStockType(0, 0, none));

    // The provider the session installs is what the short forms read.
    qv::setHqPermissionsProvider([all] { return all; });
    EXPECT_TRUE(CommonTools::hasHqPermissionStockType(2, 0));
    EXPECT_FALSE(CommonTools::isDelayMarketStockType(2, 0));
    // After the reset the short form refuses again, so without an installed provider nothing is
    // granted for this pair.
    qv::resetCommonToolsContextForTesting();
    EXPECT_FALSE(CommonTools::hasHqPermissionStockType(2, 0));
}

TEST(SecurityClassification, RefreshAfterPermissionChangeByBit)
{
    // Each bit stands for one permission and refreshes only the types that depend on it. Bit 8
    // takes 1000 and 1208 but neither 1100 nor 1209; bit 2 covers US stock type 0 but not 200,
    // which belongs to bit 4. With no bit set nothing is refreshed.
    struct Case {
        qint64 bit;
        int market, stock;
        bool expected;
    } cases[] = {
        {1, 0, 0, true},      {1, 0, 1000, false},  {1, 2, 0, false},
        {2, 2, 0, true},      {2, 2, 200, false},   {2, 2, 800, false},   {2, 2, 2200, false},
        {4, 2, 200, true},    {4, 2, 801, false},   {4, 2, 2200, false},
        {8, 0, 1000, true},   {8, 0, 1208, true},   {8, 0, 1100, false},  {8, 0, 1209, false},
        {16, 2, 2200, true},  {16, 2, 4200, false},
        {32, 3, 4200, true},  {32, 3, 4209, true},  {32, 2, 2200, false},
        {64, 2, 800, true},   {64, 0, 800, false},  {64, 2, 802, true},
        {128, 2, 202, true},  {128, 2, 203, true},  {128, 2, 1, false},
        {256, 2, 0, true},    {256, 2, 4, true},    {256, 2, 1, false},   {256, 0, 0, false},
        {0, 0, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommonTools::shouldRefreshHQPermissinForMarketStockType(c.bit, c.market, c.stock), c.expected)
            << "bit " << c.bit << " market " << c.market << " stock " << c.stock;
    // Bits can be combined, and one match is enough: bit 1 does not apply to market 3, but bit 32
    // does.
    EXPECT_TRUE(CommonTools::shouldRefreshHQPermissinForMarketStockType(1 | 32, 3, 4201));
}

TEST(SecurityClassification, ReloadAfterMarketOpen)
{
    // The open type chooses which rule applies to the market and stock type. Type 1 takes market 0
    // with stock types 0 to 999, and 1000 is left to type 4. Type 5 follows the option rule above,
    // so 800 needs market 2 while 801 passes with market 0. The unknown pair 4 and -1 reloads even
    // with open type 0.
    struct Case {
        int market, stock, openType;
        bool expected;
    } cases[] = {
        {4, -1, 0, true},
        {2, 203, 9, true},   {2, 202, 9, false},
        {2, 0, 10, true},    {2, 4, 10, true},    {2, 1, 10, false},
        {0, 0, 1, true},     {0, 999, 1, true},   {0, 1000, 1, false}, {0, -1, 1, false},  {2, 0, 1, false},
        {2, 0, 2, true},     {1, 0, 3, true},     {1, 0, 2, false},
        {0, 1000, 4, true},  {0, 1208, 4, true},  {0, 1209, 4, false}, {2, 1000, 4, false},
        {2, 2200, 6, true},  {2, 4199, 6, true},  {2, 2199, 6, false}, {0, 2200, 6, false},
        // Every Singapore futures code reloads when global futures open (4201 to 4209 were missed).
        {3, 4200, 6, true},  {3, 4201, 6, true},  {3, 4209, 6, true},
        {2, 800, 5, true},   {0, 801, 5, true},   {0, 800, 5, false},
        {0, 0, 7, false},    {2, 0, 8, false},
    };
    // The failure text carries all three inputs, since the rows have no names to tell them apart.
    for (const Case& c : cases)
        EXPECT_EQ(CommonTools::shouldReloadDataWithMarketTypeStockTypeOpenType(c.market, c.stock, c.openType),
                  c.expected)
            << "market " << c.market << " stock " << c.stock << " open " << c.openType;
}

} // namespace
