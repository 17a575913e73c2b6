// Chart records and entities: defaults, the benchmark index of each market and the drawing state.
#include "models/chart/FiveDayTimeChartRecordEntity.h"
#include "models/chart/KLineChartEntity.h"
#include "models/chart/KLineChartRecordEntity.h"
#include "models/chart/QVKlineTimeDrawObj.h"
#include "models/chart/TimeChartRecordEntity.h"
#include "data/push/DelayTimeModel.h"
#include "tests/chart/model/ChartTestSupport.h"

#include <gtest/gtest.h>

namespace {

// A fresh record says "nothing" in several ways: a null string, an empty list, an optional without
// a value and a null pointer. The checks pin which field uses which, since a caller testing for
// one would misread another.
TEST(ChartRecords, FreshRecordsAndEntities)
{
    KLineChartRecordEntity bar;
    EXPECT_FALSE(bar.emptyRecord);
    EXPECT_FALSE(bar.serverAvgPrice);
    // Stricter than isEmpty(): a QString set to "" is empty but not null, so this holds only while
    // no text was set.
    EXPECT_TRUE(bar.price.isNull());
    EXPECT_TRUE(bar.finReportArr.isEmpty());
    EXPECT_TRUE(bar.bulletinArr.isEmpty());
    EXPECT_TRUE(bar.dividendtArr.isEmpty());
    EXPECT_TRUE(bar.repurchaseArr.isEmpty());
    // An optional holding an empty list would fail here, unlike the four lists above.
    EXPECT_FALSE(bar.splittArr.has_value());
    EXPECT_FALSE(bar.tradeInfoArr.has_value());
    EXPECT_EQ(bar.maObj(), nullptr);
    EXPECT_EQ(bar.rsiObj(), nullptr);

    TimeChartRecordEntity minute;
    EXPECT_FALSE(minute.tradeInfoArr.has_value());
    FiveDayTimeChartRecordEntity day;
    EXPECT_TRUE(day.records.isEmpty());

    const auto entity = KLineChartEntity::kEntityWithSotck(QVStockItem::itemWithCode("00700.HK", "x", "10000"));
    // Fatal on failure, because the next line dereferences the model.
    ASSERT_TRUE(entity->stockModel);
    EXPECT_EQ(entity->stockModel->securityCode(), "00700.HK");
    EXPECT_TRUE(entity->records.isEmpty());
    EXPECT_EQ(entity->entityType, 0);
    EXPECT_EQ(entity->count, 0);

    QVKlineTimeDrawObj draw;
    EXPECT_TRUE(draw.isKlineReqReturn);
    EXPECT_EQ(draw.klineLastReqDate, DelayTimeModel::distantPast());
    // Compares pointers: the drawing state must hold the very entity passed in, not an equal copy.
    EXPECT_EQ(QVKlineTimeDrawObj::klineTimeDrawObjWithStock(entity)->chartEntity, entity);
}

// The numbers a record keeps of its texts follow every change of the text: a new text, the same
// string changed where it lies (while the record's copy was the only one), a text of the same
// length and a literal.
TEST(ChartRecords, KeptNumbersFollowTheirTexts)
{
    KLineChartRecordEntity bar;
    EXPECT_EQ(bar.priceNumber(), 0) << "no text";
    bar.price = QStringLiteral("12.5");
    EXPECT_EQ(bar.priceNumber(), 12.5);
    EXPECT_EQ(bar.priceNumber(), 12.5) << "read again";
    bar.price[0] = u'3';
    EXPECT_EQ(bar.priceNumber(), 32.5) << "changed in place";
    bar.price.append(u'7');
    EXPECT_EQ(bar.priceNumber(), 32.57);
    // A heap string, not a literal: if nothing else shares it, the replace below overwrites the 4
    // where it lies, so neither address nor length shows that 45.25 became 95.25.
    bar.price = QString::number(45.25);
    EXPECT_EQ(bar.priceNumber(), 45.25);
    bar.price.replace(0, 1, u'9');
    EXPECT_EQ(bar.priceNumber(), 95.25) << "same length";
    bar.price.clear();
    EXPECT_EQ(bar.priceNumber(), 0);

    // Each field keeps its own number.
    bar.high = "11";
    bar.low = "9";
    bar.volume = "1e3";
    // Text that is no number reads as 0, just like a missing text, so the number alone cannot tell
    // them apart.
    bar.open = "abc";
    EXPECT_EQ(bar.highNumber(), 11);
    EXPECT_EQ(bar.lowNumber(), 9);
    EXPECT_EQ(bar.volumeNumber(), 1000);
    EXPECT_EQ(bar.openNumber(), 0);
    // QString assignment shares the characters, so both fields now point at one buffer; high must
    // still drop its 11.
    bar.high = bar.low;
    EXPECT_EQ(bar.highNumber(), 9) << "a text shared with another field";
    EXPECT_EQ(bar.lowNumber(), 9);

    EXPECT_EQ(bar.asKLineBar(), &bar);
    TimeChartRecordEntity minute;
    // Callers must test for null before using the result as a K-line bar.
    EXPECT_EQ(minute.asKLineBar(), nullptr);
}

TEST(ChartRecords, BenchmarkIndexOfEachMarketIsBuiltOnce)
{
    struct Case {
        qint64 market;
        const char* code;
        const char* index;
        const char* name;
        const char* dataType;
    };
    // The market alone does not settle the index: within market 1 the .SZ suffix picks 399001.SZ,
    // while .SH gives 000001.SH, as does market 3.
    const Case cases[] = {
        {0, "00700.HK", "HSI.HK", "恒生指数", "10001"},
        {2, "AAPL", "GSPC", "标普500", "20001"},
        {1, "000001.SZ", "399001.SZ", "深证成指", "30001"},
        {1, "000001.sz", "399001.SZ", "深证成指", "30001"}, // the test upper-cases the code
        {1, "600000.SH", "000001.SH", "上证指数", "30001"},
        {3, "D05.SG", "000001.SH", "上证指数", "30001"},
    };
    for (const Case& c : cases) {
        // A new entity for each row, since a kept index would answer HSI.HK for all of them.
        KLineChartEntity entity;
        entity.stockModel = std::make_shared<QVStockModel>(charttest::security(c.market, 0, QString::fromLatin1(c.code)));
        const auto index = entity.marketIndexItem();
        ASSERT_TRUE(index);
        EXPECT_EQ(index->securityCode(), QString::fromLatin1(c.index)) << c.code;
        EXPECT_EQ(index->name(), QString::fromUtf8(c.name)) << c.code;
        EXPECT_EQ(index->dataType(), QString::fromLatin1(c.dataType)) << c.code;
        // Built once: another snapshot afterwards changes nothing.
        entity.stockModel = std::make_shared<QVStockModel>(charttest::security(2, 0, "MSFT"));
        // Pointer equality matters in the AAPL row: MSFT would also give GSPC, so only identity
        // shows that nothing was rebuilt.
        EXPECT_EQ(entity.marketIndexItem(), index);
    }
}

} // namespace
