// Quote snapshots: the full basic quote, the statistics push and the derived display fields.
#include "models/chart/KLineCommon.h"
#include "tests/chart/model/ChartTestSupport.h"
#include "proto/push.pb.h"

#include <gtest/gtest.h>

namespace {

using charttest::security;

// QVariant values let a quote mix text with real numbers such as a lot size of 100. A key left out
// is absent from the map, which the parser treats differently from an empty text.
QVariantMap quote(std::initializer_list<std::pair<const char*, QVariant>> values)
{
    QVariantMap m;
    for (const auto& [k, v] : values)
        m.insert(QString::fromLatin1(k), v);
    return m;
}

// Sets the fields by name through protobuf reflection, so that a test lists just what the push
// carries. The names must match singular string fields of the message exactly: an unknown one
// gives a null descriptor, which SetString cannot take.
StatisticsNotify push(const char* code, std::initializer_list<std::pair<const char*, const char*>> values)
{
    StatisticsNotify n;
    n.set_stockcode(code);
    const auto* d = n.GetDescriptor();
    for (const auto& [k, v] : values)
        n.GetReflection()->SetString(&n, d->FindFieldByName(k), v);
    return n;
}

TEST(ChartQuote, AShareVolumeIsDividedOnceAndZeroPushesKeepIt)
{
    QVStockModel s = security(1, 0, "600000.SH", "30000");
    KLineCommon::parseStockInfo(quote({{"volume", "12345"}, {"lastPrice", "10"}, {"turnOver", "123450"}}), &s);
    EXPECT_EQ(s.volume(), "123");
    EXPECT_EQ(s.marketType(), 1);
    EXPECT_EQ(s.stockType(), 0);
    // The push brings the raw 12345 shares again. They become 123 lots, as in the quote; dividing
    // the stored lots once more would give 1.
    KLineCommon::parsePushStockInfo(push("600000.SH", {{"volume", "12345"}}), &s);
    EXPECT_EQ(s.volume(), "123");
    KLineCommon::parsePushStockInfo(push("600000.SH", {{"volume", "67890"}}), &s);
    EXPECT_EQ(s.volume(), "678");
    KLineCommon::parsePushStockInfo(push("600000.SH", {{"volume", "0"}}), &s);
    EXPECT_EQ(s.volume(), "678");
    // Average price: turnover over the volume in lots of 100.
    KLineCommon::parsePushStockInfo(push("600000.SH", {{"turnOver", "6780000"}}), &s);
    // 6780000 / (678 x 100) = 100.00, using the stored lots. The raw 67890 shares would give
    // 99.87. The push carries no volume, so 678 must have survived it.
    EXPECT_EQ(s.avgPrice(), "100.00");
}

TEST(ChartQuote, HongKongIndexShowsTurnoverAsVolume)
{
    QVStockModel s = security(0, 1, "HSI.HK");
    KLineCommon::parseStockInfo(
        quote({{"volume", "999"}, {"turnOver", "88888888"}, {"totalMarketCap", "1234567"}, {"lastPrice", "18000"}}),
        &s);
    EXPECT_EQ(s.volume(), "88888888");
    // The index's value is divided by 1000 and kept to one decimal: 1234.567 becomes 1234.6. The
    // volume of 999 in the quote is passed over for the turnover.
    EXPECT_EQ(s.totalMarketCap(), "1234.6");
}

// Applies several quotes to one security, so the order matters. A name survives a quote that has
// none, an empty name gives way to securityName, and a filled one wins over it.
TEST(ChartQuote, NamesAndDefaults)
{
    QVStockModel s = security(0, 0, "00700.HK");
    s.setName("kept");
    KLineCommon::parseStockInfo(quote({{"lastPrice", "1"}}), &s);
    EXPECT_EQ(s.name(), "kept");
    KLineCommon::parseStockInfo(quote({{"name", ""}, {"securityName", "腾讯控股"}}), &s);
    EXPECT_EQ(s.name(), "腾讯控股");
    KLineCommon::parseStockInfo(quote({{"name", "TENCENT"}, {"securityName", "x"}, {"high52", "--"},
                                       {"dueDate", "2025-06-30"}, {"overNightTradeFlag", "1"}, {"lotSize", 100}}),
                                &s);
    EXPECT_EQ(s.name(), "TENCENT");
    // The first quote had set 1. A full quote without a last price puts the default back instead
    // of keeping the old value, whereas a push leaves fields it does not carry.
    EXPECT_EQ(s.lastPrice(), "0");      // text or 0
    EXPECT_EQ(s.turnOver(), "");         // text or empty
    EXPECT_EQ(s.streetGoodRatio(), "--"); // text or dash
    EXPECT_EQ(s.highest52(), "--");      // and the derived fields leave it alone
    EXPECT_EQ(s.dueDate(), "2025.06.30");
    EXPECT_EQ(s.lotSize(), "100");
    // The overnight flag is a flag, not a price.
    EXPECT_EQ(s.overNightTradeFlag(), "1");
    EXPECT_TRUE(s.overnightLastPrice().isEmpty());
    // A non-index security without "totShr": "--" reads 0.
    EXPECT_EQ(s.totShr(), "--");
    EXPECT_EQ(s.totalMarketCap(), "0.00");
    // Nothing at all for no dictionary.
    QVStockModel untouched = security(0, 0, "00700.HK");
    KLineCommon::parseStockInfo({}, &untouched);
    // Null, not "0": an empty dictionary returns before the defaults are written.
    EXPECT_TRUE(untouched.lastPrice().isNull());
}

TEST(ChartQuote, ChangePercentAndAmplitude)
{
    struct Case {
        const char* last;
        const char* preClose;
        const char* high;
        const char* low;
        const char* change;
        const char* percent;
        const char* swing;
    };
    // Change is last minus previous close; percent and amplitude are divided by that close, so the
    // first row gives 0.5 / 10 and (10.8 - 9.9) / 10. With a close of 0 the change is the whole
    // price and both ratios are 0. A high of 0 gives a bare "0" amplitude, without the percent
    // sign.
    const Case cases[] = {
        {"10.5", "10", "10.8", "9.9", "0.500", "5.00%", "9.00%"},
        {"10.5", "0", "10.8", "9.9", "10.500", "0.00%", "0.00%"},
        {"10.5", "0", "0", "9.9", "10.500", "0.00%", "0"},
        {"9.5", "10", "10", "9.5", "-0.500", "-5.00%", "5.00%"},
    };
    for (const Case& c : cases) {
        QVStockModel s = security(0, 0, "00700.HK");
        KLineCommon::parseStockInfo(quote({{"lastPrice", c.last}, {"preClosePrice", c.preClose}, {"highPrice", c.high},
                                           {"lowPrice", c.low}}),
                                    &s);
        // highAndLow holds the change in price and highAndLowLimited the change in percent;
        // neither is the day's range, which is in swing.
        EXPECT_EQ(s.highAndLow(), c.change) << c.last << " " << c.preClose;
        EXPECT_EQ(s.highAndLowLimited(), c.percent) << c.last << " " << c.preClose;
        EXPECT_EQ(s.swing(), c.swing) << c.last << " " << c.preClose;
    }
}

TEST(ChartQuote, WarrantsAndUsOptions)
{
    // Listed today: no previous close, no change, no amplitude.
    QVStockModel today = security(0, 2, "12345.HK");
    // The quote does send a previous close of 0.2. Were it used, the change would be 0.050, or
    // 25%, and the amplitude 50%; the listing flag has to clear it before those are derived.
    KLineCommon::parseStockInfo(quote({{"lastPrice", "0.25"}, {"preClosePrice", "0.2"}, {"highPrice", "0.3"},
                                       {"lowPrice", "0.2"}, {"isTodayListing", "1"}}),
                                &today);
    EXPECT_EQ(today.preClosePrice(), "");
    EXPECT_EQ(today.highAndLow(), "0.000");
    EXPECT_EQ(today.highAndLowLimited(), "0.00%");
    EXPECT_EQ(today.swing(), "0");

    // A call warrant: P = 0.5 x 1 = 0.5, breakeven 100.5; (100.5 - 99.26) / 99.26 x 10000 = 124.92...
    // rounds up to 125, a premium of 1.25%.
    QVStockModel call = security(0, 2, "12346.HK");
    KLineCommon::parseStockInfo(quote({{"lastPrice", "0.5"}, {"preClosePrice", "0.5"}, {"warrantType", "DC"},
                                       {"stockPrice", "99.26"}, {"strikePrice", "100"}, {"exchangeRate", "1"},
                                       {"delta", "0.5"}, {"recoveryPrice", "95"}}),
                                &call);
    EXPECT_EQ(call.breakevenPoint(), "100.50");
    EXPECT_EQ(call.premium(), "1.25%");
    EXPECT_EQ(call.leverageRatio(), "198.52");
    // Gearing 99.26 / 0.5 = 198.52, times the delta of 0.5. That it equals the underlying price is
    // due to these inputs. The recovery distance below is (99.26 - 95) / 99.26 = 4.29 in percent,
    // without a sign.
    EXPECT_EQ(call.leverage(), "99.26");
    EXPECT_EQ(call.recoveryPriceRate(), "4.29");

    // A put: breakeven = strike - P, premium base = underlying - breakeven.
    QVStockModel put = security(0, 2, "12347.HK");
    KLineCommon::parseStockInfo(quote({{"lastPrice", "1"}, {"warrantType", "DP"}, {"stockPrice", "100"},
                                       {"strikePrice", "95"}, {"exchangeRate", "1"}}),
                                &put);
    // 95 - 1 = 94, and (100 - 94) / 100 gives the 6.00% below.
    EXPECT_EQ(put.breakevenPoint(), "94.00");
    EXPECT_EQ(put.premium(), "6.00%");

    // Underlying price 0: every ratio is 0.
    QVStockModel none = security(0, 3, "12348.HK");
    // No underlying price is sent and the last price is 0, so both divisors are 0 and the ratios
    // must come out as text for 0, not as infinity or NaN.
    KLineCommon::parseStockInfo(quote({{"lastPrice", "0"}, {"warrantType", "BU"}}), &none);
    EXPECT_EQ(none.premium(), "0.00%");
    EXPECT_EQ(none.leverageRatio(), "0.00");

    QVStockModel option = security(2, 801, "AAPL240621C200", "20000");
    // Premium and volatility are rounded and given a percent sign without being multiplied by 100,
    // so 0.4567 reads 0.46%. Open interest is cut, not rounded, and the expiry date keeps its
    // dashes, unlike the dotted due date of the Hong Kong security above.
    KLineCommon::parseStockInfo(quote({{"lastPrice", "3.2"}, {"premium", "12.345"}, {"impliedVolatility", "0.4567"},
                                       {"openInterest", "1234.9"}, {"expireDate", "2024-06-21"}}),
                                &option);
    EXPECT_EQ(option.premium(), "12.35%");
    EXPECT_EQ(option.impliedVolatility(), "0.46%");
    EXPECT_EQ(option.openInterest(), "1234");
    EXPECT_EQ(option.dueDate(), "2024-06-21");
    // The premium now ends in a percent sign, so this second pass has to read its own output
    // without losing the number or adding another sign.
    KLineCommon::adjustStockInfoEntity(&option); // derived again: the same texts
    EXPECT_EQ(option.premium(), "12.35%");
}

TEST(ChartQuote, StockRatios)
{
    QVStockModel s = security(2, 0, "AAPL", "20000");
    // Market value is 200 x 1000 = 200000, and over four quarters' profit of 4000 it gives the 50
    // below. Turnover ratio is 50 / 1000. The day's high of 210 is above the 52-week high of 150
    // and replaces it.
    KLineCommon::parseStockInfo(quote({{"lastPrice", "200"}, {"perProfit", "-2"}, {"totShr", "1000"},
                                       {"volume", "50"}, {"lastFourQuarterProfit", "4000"}, {"netAsset", "50000"},
                                       {"pernetAssets", "50"}, {"high52", "150"}, {"highPrice", "210"}}),
                                &s);
    EXPECT_EQ(s.pe(), "--");                // a loss gives no PE
    EXPECT_EQ(s.peTtm(), "50");
    EXPECT_EQ(s.pbNew(), "4.00");
    EXPECT_EQ(s.turnOverRatio(), "5.00%");
    EXPECT_EQ(s.floatMarketCap(), "200000.00");
    EXPECT_EQ(s.totalMarketCap(), "200000.00");
    EXPECT_EQ(s.highest52(), "210");
}

TEST(ChartQuote, PushesMergeOnlyTheirOwnSecurityAndSkipNull)
{
    QVStockModel s = security(0, 0, "00700.HK");
    KLineCommon::parseStockInfo(quote({{"lastPrice", "300"}, {"preClosePrice", "290"}}), &s);
    // The text "null" and an empty string both mean no value and must not overwrite the stored
    // 300, while the timestamp in the same push is still taken.
    KLineCommon::parsePushStockInfo(push("00700.HK", {{"lastPrice", "null"}, {"high", ""}, {"timestamp", "1700000000000"}}),
                                    &s);
    EXPECT_EQ(s.lastPrice(), "300");
    EXPECT_EQ(s.timestamp(), "1700000000000");
    KLineCommon::parsePushStockInfo(push("00700.HK", {{"lastPrice", "301"}, {"status", "3"}}), &s);
    EXPECT_EQ(s.lastPrice(), "301");
    // Derived again after the push from the stored previous close: 301 - 290.
    EXPECT_EQ(s.highAndLow(), "11.000");
    EXPECT_EQ(s.status(), "3");
    // The code differs from the security's, so the whole push is dropped and the price stays 301.
    KLineCommon::parsePushStockInfo(push("09988.HK", {{"lastPrice", "5"}}), &s);
    EXPECT_EQ(s.lastPrice(), "301");
}

TEST(ChartQuote, BasicQuoteMessageAsDictionary)
{
    HqBasicDataVo vo;
    vo.set_securitycode("00700.HK");
    vo.set_lastprice("300.2");
    vo.set_lotsize(100);
    vo.set_overnighttradeflag("1");
    // The keys are the camel-case names parseStockInfo looks up, so a message and a hand-built
    // dictionary take the same path. The lot size stays a number here and becomes text in the
    // security.
    const QVariantMap m = KLineCommon::basicDataDictionary(vo);
    EXPECT_EQ(m.value("securityCode").toString(), "00700.HK");
    EXPECT_EQ(m.value("lotSize").toInt(), 100);
    EXPECT_EQ(m.value("overNightTradeFlag").toString(), "1");
    QVStockModel s = security(0, 0, "00700.HK");
    KLineCommon::parseStockInfo(m, &s);
    EXPECT_EQ(s.lastPrice(), "300.2");
    EXPECT_EQ(s.lotSize(), "100");
}

} // namespace
