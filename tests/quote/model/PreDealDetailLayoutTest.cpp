// The tick page's arithmetic: the newspaper grid, the automatic scroll and older-page rules, the
// in-flight rule of page requests, where a tick cell and the header draw their parts, the legend
// of the big-trade colours and the statistics' count format.
#include "core/base/QVLocalized.h"
#include "core/config/QVClientConfig.h"
#include "quote/model/PreDealDetailLayout.h"
#include "tests/support/InterfaceLanguage.h"
#include "tests/support/QStringPrinter.h"

#include <QTimeZone>
#include <QVariantMap>

#include <gtest/gtest.h>

using namespace qv::ticks;

TEST(PreDealDetailLayout, NewspaperGridPlacesTicksDownEachColumn)
{
    // 400 high with an 18-point header: 19 rows; 100 ticks need 6 columns, 950 points show 5.
    const int rows = detailRowCount(400, 18);
    EXPECT_EQ(rows, 19);
    EXPECT_EQ(detailFilledColumns(100, rows), 6);
    EXPECT_EQ(detailVisibleColumns(950), 5);
    EXPECT_EQ(detailColumnCount(100, rows, 950), 6);
    EXPECT_EQ(detailColumnOfTick(99, rows), 5);
    EXPECT_EQ(detailRowOfTick(99, rows), 4);
    EXPECT_EQ(detailTickIndex(5, 4, rows), 99);
    EXPECT_TRUE(detailNeedScroll(100, rows, 950));
    // Fewer ticks than the area holds: the columns still fill the width, and nothing scrolls.
    EXPECT_EQ(detailColumnCount(20, rows, 950), 5);
    EXPECT_FALSE(detailNeedScroll(20, rows, 950));
    // A grid too low for one row has none (and no column of ticks).
    EXPECT_EQ(detailRowCount(30, 18), 0);
    EXPECT_EQ(detailColumnCount(100, 0, 380), 2);
    // The area's width is shared by whole columns of 190 points or more: scrolled to the newest
    // column, the first one on screen is whole too.
    struct Width {
        double area;
        int columns;
        double width;
    };
    for (const Width& w : {Width{950, 5, 190}, Width{1000, 5, 200}, Width{1139, 5, 227.8}, Width{300, 1, 300},
                           Width{120, 1, 190}}) {
        EXPECT_EQ(detailVisibleColumns(w.area), w.columns) << w.area;
        EXPECT_DOUBLE_EQ(detailColumnWidth(w.area), w.width) << w.area;
        if (w.area >= 190)
            EXPECT_DOUBLE_EQ(detailColumnWidth(w.area) * detailVisibleColumns(w.area), w.area);
    }
}

TEST(PreDealDetailLayout, ScrollRules)
{
    struct Case {
        double content, x, width;
        bool atEnd;
    };
    for (const Case& c : {Case{1140, 190, 893, true}, Case{1140, 190, 894, true}, Case{1140, 189, 893, false},
                          Case{600, 0, 950, true}, Case{5000, 0, 950, false}})
        EXPECT_EQ(detailViewAtEnd(c.content, c.x, c.width), c.atEnd) << c.content << " " << c.x << " " << c.width;
    // Older pages: at an offset of 380 or less, after the first page, not while scrolling by program.
    EXPECT_TRUE(detailOlderPageDue(380, true, false));
    EXPECT_FALSE(detailOlderPageDue(381, true, false));
    EXPECT_FALSE(detailOlderPageDue(0, false, false));
    EXPECT_FALSE(detailOlderPageDue(0, true, true));
    // After an older page of n ticks the view stands at column ceil(n / rows) - 1.
    EXPECT_EQ(detailOlderPageColumn(500, 19), 26);
    EXPECT_EQ(detailOlderPageColumn(19, 19), 0);
    EXPECT_EQ(detailOlderPageColumn(20, 19), 1);
    EXPECT_EQ(detailOlderPageColumn(0, 19), -1);
    // One request in flight for at most 2 s.
    const QDateTime t0 = QDateTime::fromMSecsSinceEpoch(1765850400000, QTimeZone::utc());
    EXPECT_TRUE(detailRequestInFlight(t0, t0.addMSecs(1999), false));
    EXPECT_FALSE(detailRequestInFlight(t0, t0.addMSecs(2000), false));
    EXPECT_FALSE(detailRequestInFlight(t0, t0.addMSecs(10), true));
    EXPECT_FALSE(detailRequestInFlight(QDateTime(), t0, false));
    EXPECT_DOUBLE_EQ(detailRedrawInterval(0.25), 0.4);
    EXPECT_DOUBLE_EQ(detailRedrawInterval(1.0), 1.0);
    EXPECT_TRUE(detailPriceHighlighted(true, QStringLiteral("12.50"), QStringLiteral("12.50")));
    EXPECT_FALSE(detailPriceHighlighted(true, QStringLiteral("12.50"), QStringLiteral("12.5")));
    EXPECT_FALSE(detailPriceHighlighted(false, QStringLiteral("12.50"), QStringLiteral("12.50")));
}

TEST(PreDealDetailLayout, CellPartsByTypeCodeAndPriceLength)
{
    const QRectF row(0, 18, 190, 20);
    struct Case {
        qsizetype type, price;
        double timeRight, typeLeft, typeRight, priceLeft, priceRight, quantityRight, iconLeft, font, priceHeight;
    };
    for (const Case& c : {Case{0, 7, 64, 64, 74, 78, 149, 175, 177, 12, 17}, Case{1, 8, 64, 64, 74, 78, 149, 175, 177, 11, 16},
                          Case{2, 11, 60, 59, 77, 81, 152, 179, 181, 10, 15}}) {
        const DetailCellLayout l = detailCellLayout(row, c.type, c.price, 30);
        EXPECT_DOUBLE_EQ(l.time.left(), 4);
        EXPECT_DOUBLE_EQ(l.time.right(), c.timeRight);
        EXPECT_DOUBLE_EQ(l.type.left(), c.typeLeft);
        EXPECT_DOUBLE_EQ(l.type.right(), c.typeRight);
        EXPECT_DOUBLE_EQ(l.price.left(), c.priceLeft);
        EXPECT_DOUBLE_EQ(l.price.right(), c.priceRight);
        EXPECT_DOUBLE_EQ(l.quantity.right(), c.quantityRight);
        EXPECT_DOUBLE_EQ(l.icon.left(), c.iconLeft);
        EXPECT_DOUBLE_EQ(l.icon.width(), 10);
        EXPECT_DOUBLE_EQ(l.priceFontSize, c.font);
        EXPECT_DOUBLE_EQ(l.price.height(), c.priceHeight);
        // Centred in the row.
        EXPECT_DOUBLE_EQ(l.price.center().y(), row.center().y());
    }
    // A quantity of any length ends at the same edge and grows to the left.
    EXPECT_DOUBLE_EQ(detailCellLayout(row, 0, 5, 12).quantity.right(), detailCellLayout(row, 0, 5, 80).quantity.right());
    EXPECT_DOUBLE_EQ(detailCellLayout(row, 0, 5, 80).quantity.left(), 95);
    // Frames land on whole points; the width of the frame is not used.
    const DetailCellLayout shifted = detailCellLayout(QRectF(380.4, 37.6, 250, 20), 0, 0, 30);
    EXPECT_DOUBLE_EQ(shifted.time.left(), 384);
    EXPECT_DOUBLE_EQ(shifted.quantity.right(), 380 + 175);
    EXPECT_DOUBLE_EQ(shifted.priceFontSize, 12);
    const DetailHeaderLayout h = detailHeaderLayout(QRectF(190, 0, 190, 18), 24);
    EXPECT_DOUBLE_EQ(h.time.left(), 194);
    EXPECT_DOUBLE_EQ(h.price.left(), 268);
    EXPECT_DOUBLE_EQ(h.quantity.left(), 190 + 186 - 24);
    EXPECT_DOUBLE_EQ(h.time.top(), 0.5);
}

TEST(PreDealDetailLayout, LegendNamesTheRuleInForce)
{
    auto settings = [](const char* type, const char* count) {
        return QVariant(QVariantMap{{QStringLiteral("type"), QString::fromLatin1(type)},
                                    {QStringLiteral("count"), QString::fromLatin1(count)}});
    };
    struct Case {
        QVariant settings;
        qint64 stockType;
        const char* measure;
        QString threshold;
    };
    const Case cases[] = {
        {settings("1", "100"), 0, "成交额", QStringLiteral("100万")},
        {settings("2", "5000"), 0, "成交量", QStringLiteral("5000股")},
        {settings("3", ""), 2, "成交量", QStringLiteral("10倍近3个交易日的平均每笔成交量")},
        {QVariant(), 1, "成交量", QStringLiteral("10倍近1个月的平均每笔成交量")},
        {settings("4", "7"), 0, "成交额", QStringLiteral("100万")},
    };
    for (const Case& c : cases) {
        const DetailLegend l = detailLegend(c.settings, c.stockType);
        EXPECT_EQ(l.measure, QVLocalizedString(c.measure));
        EXPECT_EQ(l.threshold, c.threshold);
        EXPECT_EQ(l.text, QStringLiteral("青色和紫色的数量分别表示%1大于等于%2的内外盘分时成交").arg(l.measure, l.threshold));
    }
}

// The amount threshold, typed in 万, reads as the same amount in English ("1.00M", not "10010K").
TEST(PreDealDetailLayout, EnglishLegendWritesTheThresholdAmount)
{
    qvtest::InterfaceLanguage english(QVLocalizer::English);
    for (const auto& [count, threshold] : {std::pair{"100", "1.00M"}, {"50", "500K"}, {"2.5", "25K"}, {"0.5", "5K"}}) {
        const QVariant settings(QVariantMap{{QStringLiteral("type"), QStringLiteral("1")},
                                            {QStringLiteral("count"), QString::fromLatin1(count)}});
        EXPECT_EQ(detailLegend(settings, 0).threshold, QString::fromLatin1(threshold)) << count;
    }
}

TEST(PreDealDetailLayout, CountTextKeepsSmallIntegersAndScalesLargeOnes)
{
    auto& config = QVClientConfig::shareClientConfig();
    const qint64 language = config.localizedType();
    config.setLocalizedType(0);
    struct Case {
        const char* text;
        const char* shown;
    };
    for (const Case& c : {Case{"9999", "9999"}, Case{"9999.9", "9999"}, Case{"", "0"}, Case{"5000", "5000"},
                          Case{"10000", "1.000万"}, Case{"-12345", "-1.234万"}, Case{"99996", "10.00万"},
                          Case{"250000000", "2.500亿"}})
        EXPECT_EQ(dealsCountText(QString::fromUtf8(c.text)), QString::fromUtf8(c.shown)) << c.text;
    config.setLocalizedType(2);
    EXPECT_EQ(dealsCountText(QStringLiteral("10000")), QStringLiteral("10.00K"));
    EXPECT_EQ(dealsCountText(QStringLiteral("1234567890")), QStringLiteral("1.235B"));
    config.setLocalizedType(language);
}
