/*
 * Checks how a data type's text, with the security's code, becomes a market and a stock type, and
 * the predicates and number readers that go with it. decodeDataType answers through reference
 * parameters, so the tests preset these to see what it writes. An unknown type gives market 4 and
 * stock type -1, while an empty one leaves the stock type as it was.
 */
#include "data/security/SecurityKinds.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* dataType;
    const char* code;
    qint64 market;
    qint64 stockType;
};

} // namespace

TEST(SecurityKinds, DataTypeDecodesToMarketAndStockType)
{
    // The code decides only among the 20001 rows: "SPX" gives 1, while "VIX", an empty code and
    // lower-case "spx" give 202, so case matters. Several types may share a stock type, as 21055
    // and 21056 do with 2216.
    const Case cases[] = {
        {"10000", "00700.HK", 0, 0},  {"10001", "HSI.HK", 0, 1},   {"10002", "02800.HK", 0, 4},
        {"10003", "13500.HK", 0, 3},  {"10004", "55100.HK", 0, 2}, {"10005", "x", 0, 5},
        {"10006", "BK1001", 0, 7},    {"10007", "BK1101", 0, 8},   {"10009", "HSImain", 0, 1000},
        {"10010", "x", 0, 1002},      {"10011", "x", 0, 1001},     {"10012", "x", 0, 1200},
        {"10016", "47100.HK", 0, 9},  {"10018", "x", 0, 1208},     {"10021", "x", 0, 1207},
        {"20000", "AAPL", 2, 0},      {"20001", "SPX", 2, 1},      {"20001", "VIX", 2, 202},
        {"20001", "", 2, 202},        {"20001", "spx", 2, 202},    {"20002", "SPY", 2, 4},
        {"20003", "x", 2, 800},       {"20006", "x", 2, 7},        {"20007", "x", 2, 8},
        {"20009", "TCEHY", 2, 200},   {"20010", "x", 2, 801},      {"20011", "x", 2, 802},
        {"20012", "OEX", 2, 203},     {"21000", "CLmain", 2, 2256}, {"21029", "ESmain", 2, 2200},
        {"21055", "x", 2, 2216},      {"21056", "x", 2, 2216},     {"21084", "x", 2, 2224},
        {"30000", "600519.SH", 1, 0}, {"30001", "x", 1, 1},        {"30002", "x", 1, 4},
        {"30006", "x", 1, 7},         {"30007", "x", 1, 8},        {"40001", "CNmain", 3, 4200},
        {"40005", "x", 3, 4206},      {"40010", "x", 3, 4205},     {"10008", "x", 4, -1},
        {"20004", "x", 4, -1},        {"20005", "x", 4, -1},       {"20008", "x", 4, -1},
        {"21085", "x", 4, -1},        {"30003", "x", 4, -1},       {"40000", "x", 4, -1},
        {"40011", "x", 4, -1},        {"49999", "x", 4, -1},       {"99999", "x", 4, -1},
        {"abc", "x", 4, -1},          {"9999", "x", 4, -1},
    };
    for (const Case& c : cases) {
        // No row expects 99, so an output left unwritten fails the comparison.
        qint64 market = 99, stockType = 99;
        qv::decodeDataType(market, stockType, QString::fromLatin1(c.dataType), QString::fromLatin1(c.code));
        EXPECT_EQ(market, c.market) << c.dataType << " " << c.code;
        EXPECT_EQ(stockType, c.stockType) << c.dataType << " " << c.code;
    }
}

TEST(SecurityKinds, EmptyDataTypeLeavesStockTypeAndNoTypeGives2217)
{
    qint64 market = 0, stockType = 42;
    qv::decodeDataType(market, stockType, QString(), QStringLiteral("AAPL"));
    EXPECT_EQ(market, 4);
    EXPECT_EQ(stockType, 42);

    // Goes by 1000 up to 10000 and then by one, so each five-digit type is tried but few of the
    // shorter numbers.
    for (int d = 0; d < 100000; d += (d < 10000 ? 1000 : 1)) {
        qint64 m = 0, s = 0;
        qv::decodeDataType(m, s, QString::number(d), QString());
        ASSERT_NE(s, 2217) << d;
    }
}

TEST(SecurityKinds, PredicatesAndLeadingNumbers)
{
    // 800 counts only together with market 2, while 801 counts even with market 0.
    EXPECT_TRUE(qv::isUSOptionStockType(2, 800));
    EXPECT_FALSE(qv::isUSOptionStockType(0, 800));
    EXPECT_TRUE(qv::isUSOptionStockType(0, 801));
    // The futures types have a gap: 1002 and 1200 belong, 1003 and 1199 do not. Neither does -1,
    // the stock type of an unknown data type.
    EXPECT_TRUE(qv::isFuturesStockType(1002));
    EXPECT_TRUE(qv::isFuturesStockType(1200));
    EXPECT_FALSE(qv::isFuturesStockType(1003));
    EXPECT_FALSE(qv::isFuturesStockType(1199));
    EXPECT_FALSE(qv::isFuturesStockType(-1));
    EXPECT_TRUE(qv::isWarrantStockType(9));
    EXPECT_FALSE(qv::isWarrantStockType(4));

    EXPECT_EQ(qv::leadingInteger(QStringLiteral(" 12abc")), 12);
    EXPECT_EQ(qv::leadingInteger(QStringLiteral("-3")), -3);
    // Text without a leading number reads as 0, so callers cannot tell it from a real zero.
    EXPECT_EQ(qv::leadingInteger(QStringLiteral("abc")), 0);
    EXPECT_DOUBLE_EQ(qv::leadingDouble(QStringLiteral("2.50%")), 2.5);
    EXPECT_DOUBLE_EQ(qv::leadingDouble(QStringLiteral("abc")), 0.0);
    EXPECT_DOUBLE_EQ(qv::leadingDouble(QString()), 0.0);
}
