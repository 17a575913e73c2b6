// The K-line price grid (1-2-5 steps compared in single precision) and the time-sharing rows.
#include "models/chart/KLineCommon.h"

#include <gtest/gtest.h>

namespace {

struct Grid {
    double high, low, padHeight = -1, padPrice = -1;
    qint64 count = -1;
};

Grid grid(qint64 market, double height, double high, double low, qint64 scaleType = 0)
{
    Grid g{high, low};
    KLineCommon::klineDrawForMarket(market, scaleType, QString(), height, &g.high, &g.low, &g.padHeight, &g.padPrice,
                                    &g.count);
    return g;
}

TEST(ChartAxis, PriceGridSteps)
{
    // US: the only step between 30 and 75 pixels is 1.
    Grid g = grid(2, 400, 110, 100);
    EXPECT_DOUBLE_EQ(g.padPrice, 1.0);
    EXPECT_DOUBLE_EQ(g.padHeight, 40.0);
    EXPECT_EQ(g.count, 10);
    EXPECT_EQ(g.high, 110);
    EXPECT_EQ(g.low, 100);

    // Hong Kong: 0.05 in single precision is slightly above 0.05, so the rows are slightly above
    // 30 pixels and only 9 fit.
    g = grid(0, 300, 10.5, 10.0);
    EXPECT_EQ(g.padPrice, double(0.05f));
    EXPECT_GT(g.padHeight, 30.0);
    EXPECT_LT(g.padHeight, 30.001);
    EXPECT_EQ(g.count, 9);

    // A flat range: tick-size rows of 30 pixels, the range untouched.
    g = grid(1, 300, 10, 10);
    EXPECT_DOUBLE_EQ(g.padHeight, 30.0);
    EXPECT_NEAR(g.padPrice, 0.01, 1e-7);
    EXPECT_EQ(g.count, 10);
    EXPECT_EQ(g.high, 10);

    // So narrow that even the smallest step needs 75 pixels: the range is rebuilt around the middle.
    g = grid(1, 300, 10.01, 10.00);
    EXPECT_NEAR(g.padPrice, 0.01, 1e-7);
    EXPECT_DOUBLE_EQ(g.padHeight, 30.0);
    EXPECT_EQ(g.count, 10);
    EXPECT_NEAR(g.high, 10.055, 1e-6);
    EXPECT_NEAR(g.low, 9.955, 1e-6);

    // Rebuilt around a middle close to zero (a cheap option): the rows start at zero instead of
    // under it, and the range still holds every price.
    g = grid(1, 300, 0.03, 0.02);
    EXPECT_NEAR(g.padPrice, 0.01, 1e-7);
    EXPECT_DOUBLE_EQ(g.low, 0);
    EXPECT_NEAR(g.high, 0.1, 1e-6);
    // A range that itself reaches under zero is rebuilt about its middle as before.
    g = grid(1, 300, 0.005, -0.005);
    EXPECT_NEAR(g.low, -0.05, 1e-6);

    // So wide that 30 pixels are worth more than 100000: tick-size rows.
    g = grid(2, 100, 1e8, 0);
    EXPECT_DOUBLE_EQ(g.padHeight, 30.0);
    EXPECT_EQ(g.count, 3);
    EXPECT_EQ(g.high, 1e8);

    // Scale type 2 (the percentage axis) starts at 0.01 whatever the market.
    EXPECT_EQ(grid(2, 300, 0.04, 0.0).padPrice, double(0.005f));
    EXPECT_EQ(grid(2, 300, 0.04, 0.0, 2).padPrice, double(0.01f));

    // No height: nothing is written.
    g = grid(2, 0, 110, 100);
    EXPECT_EQ(g.count, -1);
    EXPECT_EQ(g.padHeight, -1);
}

TEST(ChartAxis, TimeSharingRowBands)
{
    struct Case {
        qint64 height;
        bool needVol;
        int priceRows;
        double priceRow;
        int volumeRows;
        double volumeRow, residual;
    };
    const Case cases[] = {
        {191, true, 4, 32, 2, 31, 1},   {191, false, 6, 32, 0, 31, 1},  {200, true, 6, 25, 2, 25, 0},
        {503, true, 14, 28, 4, 27, 3},  {504, true, 16, 24, 5, 24, 0},  {504, false, 21, 24, 0, 24, 0},
        {242, true, 8, 24, 2, 25, 0},   {245, true, 8, 24, 2, 26, 1},   {0, true, 4, 0, 2, 0, 0},
        {1000, true, 16, 47, 5, 49, 3},
    };
    for (const Case& c : cases) {
        double priceRow = -1, volumeRow = -1, residual = -1;
        int priceRows = -1, volumeRows = -1;
        KLineCommon::timeDrawHeight(c.height, &priceRow, &priceRows, &volumeRow, &volumeRows, &residual, c.needVol);
        EXPECT_EQ(priceRows, c.priceRows) << c.height;
        EXPECT_EQ(priceRow, c.priceRow) << c.height;
        EXPECT_EQ(volumeRows, c.volumeRows) << c.height;
        EXPECT_EQ(volumeRow, c.volumeRow) << c.height;
        EXPECT_EQ(residual, c.residual) << c.height;
        if (c.needVol) {
            EXPECT_EQ(priceRows * priceRow + volumeRows * volumeRow + residual, double(c.height)) << c.height;
        }
    }
}

} // namespace
