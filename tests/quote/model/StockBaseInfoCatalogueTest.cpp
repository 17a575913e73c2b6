// The base-quote field catalogue: which list a security gets, how each field reads from a
// snapshot and which colour it takes; and how a field cell fits its label and value.
#include "models/chart/KLineCommon.h"
#include "data/security/QVStockItem.h"
#include "data/security/QVStockModel.h"
#include "models/quote/StockBaseInfoCatalogue.h"
#include "quote/model/StockInfoCellFit.h"

#include <gtest/gtest.h>

using qv::StockBaseInfoCatalogue;
using qv::StockInfoCellFit;

namespace {

QVStockModel snapshot(qint64 market, qint64 type, const char* dataType = "10000", const char* code = "00700.HK")
{
    QVStockModel m;
    m.setSecurityCode(QString::fromLatin1(code));
    m.setDataType(QString::fromLatin1(dataType));
    m.setMarketType(market);
    m.setStockType(type);
    return m;
}

QVStockItem identity(qint64 market, qint64 type, const char* dataType)
{
    QVStockItem item = QVStockItem::itemWithCode(QStringLiteral("X"), QString(), QString::fromLatin1(dataType));
    item.setMarketType(market);
    item.setStockType(type);
    return item;
}

QString value(const QVStockModel& m, qint64 code, qint64 usLevel = 101)
{
    return StockBaseInfoCatalogue::getProperty(m, code, usLevel).value(1);
}

QString label(const QVStockModel& m, qint64 code)
{
    return StockBaseInfoCatalogue::getProperty(m, code, qint64(101)).value(0);
}

} // namespace

TEST(StockBaseInfoCatalogue, ListPerSecurity)
{
    const auto dict = StockBaseInfoCatalogue::defaultStockInfoDictionary();
    EXPECT_EQ(dict.size(), 31);
    struct Case {
        qint64 market, type;
        const char* dataType;
        const char* key; // nullptr: no list
    } cases[] = {
        {0, 6, "10000", "10000_hkStockRights"},      // Hong Kong rights
        {1, 6, "30000", "30000"},                    // type 6 outside Hong Kong is a plain stock
        {0, 201, "10000", "kStockUSWarrantType"},    // type 201 in every market
        {2, 201, "20000", "kStockUSWarrantType"},
        {1, 201, "30000", "kStockUSWarrantType"},
        {0, 1, "10001", "10001"},                    // indices
        {2, 202, "20001", "20001"},
        {1, 1, "30001", "10001"},
        {2, 1200, "21001", "21000"},                 // futures by market
        {0, 1000, "10012", "10009"},
        {3, 4200, "40003", "40001"},
        {1, 1200, "30006", "30006"},                 // A-share futures keep their data type (no list)
        {2, 801, "20003", "20003"},                  // US option
        {2, 800, "20003", "20003"},
        {0, 0, "10000", "10000"},
        {2, 0, "20000", "20000"},
        {2, 0, "20010", nullptr},                    // no list for this data type
    };
    for (const Case& c : cases) {
        const QString key = StockBaseInfoCatalogue::configurationKey(c.market, c.type, QLatin1String(c.dataType));
        const auto list = StockBaseInfoCatalogue::propertiesWithDataType(identity(c.market, c.type, c.dataType), 1);
        if (!c.key) {
            EXPECT_FALSE(list.has_value()) << c.dataType;
            continue;
        }
        EXPECT_EQ(key, QLatin1String(c.key)) << c.market << " " << c.type;
        if (!dict.contains(key)) {
            EXPECT_FALSE(list.has_value()) << c.key;
            continue;
        }
        ASSERT_TRUE(list.has_value()) << c.key;
        EXPECT_EQ(*list, dict.value(QLatin1String(c.key)));
    }
    // The 26-field lists put the filler 24th: nine rows, codes 10 and 23 in the last.
    const QList<qint64> hk = dict.value(QStringLiteral("10000"));
    ASSERT_EQ(hk.size(), 26);
    EXPECT_EQ(hk.at(23), StockBaseInfoCatalogue::kBlankCode);
    EXPECT_EQ(StockBaseInfoCatalogue::rowCountForFields(hk.size()), 9);
    EXPECT_EQ(hk.mid(24), (QList<qint64>{10, 23}));
    EXPECT_EQ(dict.value(QStringLiteral("20003")).size(), 24);
}

TEST(StockBaseInfoCatalogue, ValueTexts)
{
    QVStockModel hk = snapshot(0, 0);
    hk.setOpenPrice(QStringLiteral("0"));
    hk.setPreClosePrice(QStringLiteral("0"));
    hk.setPeTtm(QStringLiteral("-3.2"));
    EXPECT_EQ(value(hk, 0), QStringLiteral("--")); // open 0
    EXPECT_EQ(value(hk, 1), KLineCommon::floatPriceToString(0, 0, 0, QStringLiteral("00700.HK")));
    EXPECT_EQ(value(hk, 3), QStringLiteral("亏损"));
    hk.setPeTtm(QStringLiteral("0"));
    EXPECT_EQ(value(hk, 3), QStringLiteral("0.00"));
    hk.setPeTtm(QString());
    EXPECT_EQ(value(hk, 3), QStringLiteral("--"));

    // Volume: "--" for a Hong Kong index, "手" after an A-share index's volume.
    QVStockModel hkIndex = snapshot(0, 1, "10001", "HSI");
    hkIndex.setVolume(QStringLiteral("123456789"));
    EXPECT_EQ(value(hkIndex, 2), QStringLiteral("--"));
    QVStockModel aIndex = snapshot(1, 1, "30001", "000001.SH");
    aIndex.setVolume(QStringLiteral("123456789"));
    EXPECT_EQ(value(aIndex, 2), KLineCommon::fourSignificantFigures(123456789.0L) + QStringLiteral("手"));
    EXPECT_TRUE(value(aIndex, 2).endsWith(QStringLiteral("手")));
    aIndex.setVolume(QString());
    EXPECT_EQ(value(aIndex, 2), QStringLiteral("--"));
    // A volume is a whole count of shares (or lots): a stock without a trade yet reads 0.
    QVStockModel quiet = snapshot(0, 0);
    quiet.setVolume(QStringLiteral("0"));
    EXPECT_EQ(value(quiet, 2), QStringLiteral("0"));
    quiet.setVolume(QStringLiteral("500"));
    EXPECT_EQ(value(quiet, 2), QStringLiteral("500"));
    aIndex.setVolume(QStringLiteral("0"));
    EXPECT_EQ(value(aIndex, 2), QStringLiteral("0手"));

    // Turnover rate 0 of an exchange index, volume ratio and order imbalance by US level.
    aIndex.setTurnOverRatio(QStringLiteral("0.00"));
    EXPECT_EQ(value(aIndex, 7), QStringLiteral("--"));
    QVStockModel us = snapshot(2, 0, "20000", "AAPL");
    us.setRelativeRatio(QStringLiteral("1.25"));
    us.setEntrustRatio(QStringLiteral("-12.5"));
    EXPECT_EQ(value(us, 8, 100), QStringLiteral("--"));
    EXPECT_EQ(value(us, 21, 103), QStringLiteral("--"));
    EXPECT_EQ(value(us, 8, 101), QStringLiteral("1.25"));
    EXPECT_EQ(value(us, 21, 101), QStringLiteral("-12.5"));

    // Lot size with its unit; missing fields and an unknown code.
    hk.setLotSize(QStringLiteral("100"));
    EXPECT_EQ(value(hk, 11), QStringLiteral("100股"));
    EXPECT_EQ(value(hk, 12), QStringLiteral("--"));
    EXPECT_EQ(StockBaseInfoCatalogue::getProperty(hk, 60, qint64(101)), (QStringList{QString(), QStringLiteral("--")}));
    EXPECT_EQ(label(hk, 10000), QString());

    // Dates, percent, exercise style.
    QVStockModel warrant = snapshot(0, 3, "10003", "12345.HK");
    warrant.setDueDate(QStringLiteral("2024/06/28"));
    warrant.setRecoveryPriceRate(QStringLiteral("3.5"));
    EXPECT_EQ(value(warrant, 32), QStringLiteral("2024.06.28"));
    EXPECT_EQ(label(warrant, 32), QStringLiteral("到期日"));
    EXPECT_EQ(value(warrant, 36), QStringLiteral("3.5%"));
    EXPECT_EQ(label(warrant, 30), QStringLiteral("行使价"));
    QVStockModel option = snapshot(2, 801, "20003", "AAPL240628C00190000");
    option.setRealExpireDate(QStringLiteral("2024/06/28"));
    option.setDueDate(QStringLiteral("2024/07/01"));
    option.setOptionExpiryType(QStringLiteral("A"));
    EXPECT_EQ(value(option, 32), QStringLiteral("2024.06.28"));
    EXPECT_EQ(label(option, 30), QStringLiteral("行权价"));
    EXPECT_EQ(value(option, 2010), QStringLiteral("美式"));
    option.setOptionExpiryType(QStringLiteral("X"));
    EXPECT_EQ(value(option, 2010), QStringLiteral("--"));
}

// A share that has not traded yet: the server gives its price as "--"; the figures made of the
// price (ratios, market values, the amplitude) read "--" rather than the 0 the missing price
// would make of them, while its share counts and earnings stand. A priced share shows them.
TEST(StockBaseInfoCatalogue, AShareWithoutAPriceHasNoFiguresMadeOfIt)
{
    QVStockModel m = snapshot(0, 0, "10000", "02617.HK");
    m.setLastPrice(QStringLiteral("--"));
    m.setPreClosePrice(QStringLiteral("16.800"));
    m.setPeTtm(QStringLiteral("0"));
    m.setFloatMarketCap(QStringLiteral("0.00"));
    m.setTotalMarketCap(QStringLiteral("0.00"));
    m.setPbNew(QStringLiteral("0.00"));
    m.setDividendRatioTtm(QStringLiteral("0.00%"));
    m.setSwing(QStringLiteral("0"));
    m.setTotShr(QStringLiteral("8897000"));
    m.setEps(QStringLiteral("1.31"));
    for (const qint64 code : {3, 5, 12, 16, 18, 20})
        EXPECT_EQ(value(m, code), QStringLiteral("--")) << code;
    EXPECT_EQ(value(m, 4), QStringLiteral("1.31"));
    EXPECT_NE(value(m, 19), QStringLiteral("--"));
    m.setLastPrice(QStringLiteral("16.900"));
    m.setPeTtm(QStringLiteral("12.9"));
    m.setFloatMarketCap(QStringLiteral("101600000"));
    EXPECT_EQ(value(m, 3), QStringLiteral("12.90"));
    EXPECT_NE(value(m, 5), QStringLiteral("--"));
    EXPECT_EQ(value(m, 20), QStringLiteral("0"));
}

TEST(StockBaseInfoCatalogue, FuturesFields)
{
    QVStockModel f = snapshot(0, 1000, "10012", "HSImain");
    EXPECT_EQ(label(f, 32), QStringLiteral("最后交易"));
    f.setOpenInterest(QStringLiteral("1200"));
    f.setPreOpenInterest(QStringLiteral("1500"));
    EXPECT_EQ(value(f, 2014), QStringLiteral("-300"));
    EXPECT_EQ(value(f, 2015), QStringLiteral("1200"));
    f.setPreOpenInterest(QString());
    EXPECT_EQ(value(f, 2014), QStringLiteral("--"));

    // Premium: the label follows the sign, a negative number shows its absolute value.
    f.setPremiumOrDiscount(QStringLiteral("-1.234"));
    auto p = StockBaseInfoCatalogue::getProperty(f, 46, qint64(101));
    EXPECT_EQ(p.value(0), QStringLiteral("高水"));
    EXPECT_EQ(p.value(1), KLineCommon::floatPriceToString(1.23, 0, 1000, QStringLiteral("HSImain")));
    EXPECT_EQ(StockBaseInfoCatalogue::colorType(f, 46, p), StockBaseInfoCatalogue::kRise);
    f.setPremiumOrDiscount(QStringLiteral("0"));
    p = StockBaseInfoCatalogue::getProperty(f, 46, qint64(101));
    EXPECT_EQ(p.value(0), QStringLiteral("低水"));
    EXPECT_EQ(p.value(1), KLineCommon::floatPriceToString(0, 0, 1000, QStringLiteral("HSImain")));
    EXPECT_EQ(StockBaseInfoCatalogue::colorType(f, 46, p), StockBaseInfoCatalogue::kFall);
    f.setPremiumOrDiscount(QString());
    EXPECT_EQ(value(f, 46), QStringLiteral("--"));
}

TEST(StockBaseInfoCatalogue, Colours)
{
    QVStockModel m = snapshot(0, 0);
    m.setPreClosePrice(QStringLiteral("100"));
    struct Case {
        qint64 code;
        const char* value;
        int colour;
    } cases[] = {
        {13, "101.000", StockBaseInfoCatalogue::kRise},
        {14, "99.000", StockBaseInfoCatalogue::kFall},
        {13, "100.000", StockBaseInfoCatalogue::kNeutral}, // equal to the previous close
        {13, "--", StockBaseInfoCatalogue::kNeutral},
        {10, "120.000", StockBaseInfoCatalogue::kRise},
        {44, "--", StockBaseInfoCatalogue::kRise},         // limit-up always rises
        {45, "1.0", StockBaseInfoCatalogue::kFall},
        {15, "999", StockBaseInfoCatalogue::kNeutral},     // not a price field
    };
    for (const Case& c : cases)
        EXPECT_EQ(StockBaseInfoCatalogue::colorType(m, c.code, {QString(), QLatin1String(c.value)}), c.colour)
            << c.code << " " << c.value;
    // US futures compare with the previous settlement.
    QVStockModel usf = snapshot(2, 2200, "21001", "ESmain");
    usf.setPreClosePrice(QStringLiteral("10"));
    usf.setPreSettle(QStringLiteral("200"));
    EXPECT_EQ(StockBaseInfoCatalogue::colorType(usf, 13, {QString(), QStringLiteral("150")}),
              StockBaseInfoCatalogue::kFall);
}

TEST(StockInfoCellFit, FontSizeByCombinedLength)
{
    struct Case {
        int length;
        bool tips;
        int size;
    } cases[] = {{16, false, 12}, {17, false, 11}, {20, false, 11}, {21, false, 10},
                 {11, true, 12},  {12, true, 11},  {15, true, 11},  {16, true, 10}};
    for (const Case& c : cases)
        EXPECT_EQ(StockInfoCellFit::detailFontSize(c.length, c.tips), c.size) << c.length << " " << c.tips;
}

TEST(StockInfoCellFit, LabelAndValueWidths)
{
    // Six points a character at every size, so widths are easy to follow.
    const StockInfoCellFit::Measure measure = [](const QString& t, int) { return 6.0 * double(t.size()); };
    StockInfoCellFit::Input in;
    in.titleX = 4;
    in.detailFrame = QRectF(40, 2, 60, 14.4); // right edge 100
    in.cellBounds = QRectF(0, 0, 104, 16);

    // A short label still gets 29; the value then starts 28 after the label's x.
    in.title = QStringLiteral("ab");    // 12 wide
    in.detail = QStringLiteral("1234"); // 24 wide, D = 25
    auto r = StockInfoCellFit::fit(in, measure);
    EXPECT_EQ(r.titleWidth, 29);
    EXPECT_EQ(r.detailFrame.x(), in.titleX + 28);
    EXPECT_EQ(r.detailFrame.right(), 100);
    EXPECT_EQ(r.detailFrame.height(), 15);
    EXPECT_TRUE(r.tipsFrame.isEmpty());

    // A label of 30 points: width T + 1, the value starts T after the label's x.
    in.title = QStringLiteral("abcde");
    r = StockInfoCellFit::fit(in, measure);
    EXPECT_EQ(r.titleWidth, 31);
    EXPECT_EQ(r.detailFrame.x(), in.titleX + 30);

    // A label wider than the room is cut to it and the value keeps its own width.
    in.title = QStringLiteral("abcdefghijkl"); // 72 wide; room = 100 - 25 - 4 = 71
    r = StockInfoCellFit::fit(in, measure);
    EXPECT_EQ(r.titleWidth, 71);
    EXPECT_EQ(r.detailFrame.width(), 25);

    // A room under 29 costs the value the difference as well.
    in.detail = QStringLiteral("123456789012"); // 72 wide, D = 73; room = 23
    in.title = QStringLiteral("abcdefghijklmnop");
    r = StockInfoCellFit::fit(in, measure);
    EXPECT_EQ(r.titleWidth, 29);
    EXPECT_EQ(r.detailFrame.width(), 73 - 6);

    // With tips: 12 less room, the button right after the label and vertically centred.
    in.withTips = true;
    in.title = QStringLiteral("ab");
    in.detail = QStringLiteral("12");
    r = StockInfoCellFit::fit(in, measure);
    EXPECT_EQ(r.titleWidth, 29);
    EXPECT_EQ(r.tipsFrame, QRectF(4 + 29, 2, 12, 12));
    // room = 100 - 13 - 4 - 12 = 71 > 12: width 13, slack 59, value 72 minus 16.
    EXPECT_EQ(r.detailFrame.width(), 59 + 13 - 16);
}

TEST(StockInfoCellFit, ALabelThatWouldBeCutTakesSmallerSteps)
{
    // Half a point a character per point of size.
    const StockInfoCellFit::Measure measure = [](const QString& t, int size) { return 0.5 * size * double(t.size()); };
    StockInfoCellFit::Input in;
    in.titleX = 4;
    in.detailFrame = QRectF(4, 0, 96, 16); // right edge 100
    in.cellBounds = QRectF(0, 0, 102, 16);
    // At 12 points: 48 + 49 > 96; the value at 11 points: 48 + 45 fits.
    in.title = QStringLiteral("abcdefgh");
    in.detail = QStringLiteral("12345678");
    auto r = StockInfoCellFit::fit(in, measure);
    EXPECT_EQ(r.titleFontSize, 12);
    EXPECT_EQ(r.detailFontSize, 11);
    EXPECT_GE(r.titleWidth, 48);
    // Wider texts: the value down to 9 is not enough, the label goes to 11.
    in.title = QStringLiteral("abcdefghij");   // 60 at 12, 55 at 11
    in.detail = QStringLiteral("12345678");    // 36 at 9
    r = StockInfoCellFit::fit(in, measure);
    EXPECT_EQ(r.titleFontSize, 11);
    EXPECT_GE(r.titleWidth, 55);
    EXPECT_GE(r.detailFrame.width(), 0.5 * r.detailFontSize * 8);
    // Nothing helps: the usual sizes (10 for 34 characters), the label cut to the room.
    in.title = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
    r = StockInfoCellFit::fit(in, measure);
    EXPECT_EQ(r.titleFontSize, 12);
    EXPECT_EQ(r.detailFontSize, 10);
}
