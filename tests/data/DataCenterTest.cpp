// The in-memory data centre: stock lookups through memory, the master and bare models; chart store.
#include "data/center/QVDataCenter.h"
#include "tests/data/SecurityTestSupport.h"

namespace {

class DataCenterTest : public qvtest::SecurityTest {
protected:
    void SetUp() override
    {
        qvtest::SecurityTest::SetUp();
        QVDataCenter::resetForTesting();
        putRow(QStringLiteral("00700.HK"), QStringLiteral("10000"), QString());
    }
    void TearDown() override
    {
        QVDataCenter::resetForTesting();
        qvtest::SecurityTest::TearDown();
    }
    QVDataCenter& dc() { return QVDataCenter::shareInstance(); }
};

} // namespace

TEST_F(DataCenterTest, StockLookupsThroughMemoryMasterAndBareModels)
{
    // Known to the master, never stored: a fresh complete model on every call.
    const auto a = dc().getStockWithStockCode(QStringLiteral("00700.HK"));
    const auto b = dc().getStockWithStockCode(QStringLiteral("00700.HK"), QStringLiteral("10000"));
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_TRUE(QVStockItem::isEffective(a.get()));
    EXPECT_EQ(a->dataType(), QStringLiteral("10000"));
    EXPECT_EQ(dc().stockCount(), 0);

    // Unknown code with a data type: a bare model, stored and answered again.
    const auto bare = dc().getStockWithStockCode(QStringLiteral("AAPL"), QStringLiteral("20000"));
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->securityCode(), QStringLiteral("AAPL"));
    EXPECT_TRUE(bare->name().isEmpty());
    EXPECT_EQ(dc().getStockWithStockCode(QStringLiteral("AAPL")), bare);

    // Unknown code without a data type, or no code: none, nothing stored.
    EXPECT_FALSE(dc().getStockWithStockCode(QStringLiteral("NOPE")));
    EXPECT_FALSE(dc().getStockWithStockCode(QString(), QStringLiteral("10000")));
    EXPECT_EQ(dc().stockCount(), 1);

    // A stored model wins over the master; a stored incomplete model is answered (and kept).
    auto mine = std::make_shared<QVStockModel>();
    mine->initWithCode(QStringLiteral("00700.HK"), QStringLiteral("Mine"), QStringLiteral("10000"));
    dc().setStock(mine, QStringLiteral("00700.HK"));
    EXPECT_EQ(dc().getStockWithStockCode(QStringLiteral("00700.HK")), mine);
    auto incomplete = std::make_shared<QVStockModel>();
    dc().setStock(incomplete, QStringLiteral("HALF"));
    EXPECT_EQ(dc().getStockWithStockCode(QStringLiteral("HALF")), incomplete);
    dc().setStock(nullptr, QStringLiteral("HALF"));
    dc().setStock(mine, QString());
    EXPECT_EQ(dc().getStockWithStockCode(QStringLiteral("HALF")), incomplete);
}

TEST_F(DataCenterTest, ChartStoreKeysByCodeChartAndAdjustment)
{
    const QVariantList first{1, 2, 3};
    dc().setChartData(first, QStringLiteral("00700.HK"), 5, 1);
    EXPECT_EQ(QVDataCenter::chartKey(QStringLiteral("00700.HK"), 5, 1), QStringLiteral("00700.HK-5-1"));
    EXPECT_EQ(dc().getChartData(QStringLiteral("00700.HK"), 5, 1), first);
    EXPECT_TRUE(dc().getChartData(QStringLiteral("00700.HK"), 5, 0).isEmpty()); // another adjustment
    EXPECT_FALSE(dc().hasChartData(QStringLiteral("00700.HK"), 6, 1));
    dc().setChartData({}, QStringLiteral("00700.HK"), 5, 1);                  // empty list: kept
    EXPECT_EQ(dc().getChartData(QStringLiteral("00700.HK"), 5, 1), first);
    dc().setChartData({4}, QString(), 5, 1);
    EXPECT_TRUE(dc().getChartData(QString(), 5, 1).isEmpty());
    dc().setChartData({4}, QStringLiteral("00700.HK"), 5, 1);
    EXPECT_EQ(dc().getChartData(QStringLiteral("00700.HK"), 5, 1), QVariantList{4});
    dc().purge();
    EXPECT_EQ(dc().chartCount(), 0);
}
