// The chip panel's data side: support rule, the 0.15 s request throttle on an injected clock with
// the latest date winning, late replies, the histogram geometry and the tips texts.
#include "chart/model/StockChipFeed.h"

#include <gtest/gtest.h>

#include <QTimeZone>

namespace {

struct ChipClock {
    QDateTime now = QDateTime(QDate(2026, 12, 18), QTime(10, 0), QTimeZone::utc());
    void advance(double seconds) { now = now.addMSecs(qint64(seconds * 1000)); }
};

QVStockItem chipStock(qint64 stockType = 0)
{
    QVStockItem s(QStringLiteral("00700.HK"), QStringLiteral("Tencent"), QStringLiteral("10000"));
    s.setMarketType(0);
    s.setStockType(stockType);
    return s;
}

struct ChipFixture {
    ChipClock clock;
    qv::StockChipFeed feed;
    QStringList sent;
    int refreshes = 0;
    ChipFixture()
    {
        feed.setClock([this] { return clock.now; });
        feed.send = [this](const QString&, const QString&, const QString& date) { sent << date; };
        feed.refresh = [this] { ++refreshes; };
        feed.setKChartType(2);
        feed.setKFqType(1);
    }
    // The pending delayed request fires when its time has come on the injected clock.
    void fireIfDue()
    {
        const QDateTime due = feed.delay().fireDate();
        if (due.isValid() && due <= clock.now)
            feed.delay().delaySelector();
    }
};

HqChipResponse chipReply(const char* date, const char* code = "00700.HK")
{
    HqChipResponse r;
    r.set_securitycode(code);
    r.set_datatype("10000");
    r.set_date(date);
    return r;
}

TEST(StockChipFeed, ThrottleSendsAtOnceOrOnceLaterWithTheLatestDate)
{
    ChipFixture f;
    const QVStockItem s = chipStock();
    // 0 s: at once. 0.1 s: armed for 0.25 s. 0.2 s: 0.2 s after the last request: at once,
    // the armed one cancelled.
    f.feed.updateWithStock(s, "20261201");
    EXPECT_EQ(f.sent, QStringList({"20261201"}));
    f.clock.advance(0.1);
    f.feed.updateWithStock(s, "20261202");
    EXPECT_EQ(f.sent.size(), 1);
    EXPECT_EQ(f.feed.delay().fireDate(), f.clock.now.addMSecs(150));
    f.clock.advance(0.1);
    f.feed.updateWithStock(s, "20261203");
    EXPECT_EQ(f.sent, QStringList({"20261201", "20261203"}));
    EXPECT_FALSE(f.feed.delay().fireDate().isValid());

    // A change 0.1 s after a request goes 0.15 s after that change, with the latest date.
    f.clock.advance(0.1);
    f.feed.updateWithStock(s, "20261204");
    f.clock.advance(0.03);
    f.feed.updateWithStock(s, "20261205"); // 0.13 s after the request: re-armed 0.15 s after this change
    f.clock.advance(0.12);
    f.fireIfDue();
    EXPECT_EQ(f.sent.size(), 2);
    f.clock.advance(0.03);
    f.fireIfDue();
    EXPECT_EQ(f.sent, QStringList({"20261201", "20261203", "20261205"}));
    // The delayed request stamped its own time: a change 0.1 s later waits again.
    f.clock.advance(0.1);
    f.feed.updateWithStock(s, "20261206");
    EXPECT_EQ(f.sent.size(), 3);
    EXPECT_EQ(f.feed.delay().fireDate(), f.clock.now.addMSecs(150));
}

TEST(StockChipFeed, LateRepliesDroppedAndTheShownBarAskedNothing)
{
    ChipFixture f;
    const QVStockItem s = chipStock();
    f.feed.updateWithStock(s, "20261201");
    f.clock.advance(1);
    f.feed.updateWithStock(s, "20261202");
    EXPECT_EQ(f.sent.size(), 2);
    EXPECT_FALSE(f.feed.acceptReply(chipReply("20261201")));           // a bar already left
    EXPECT_FALSE(f.feed.acceptReply(chipReply("20261202", "09988.HK"))); // another security
    EXPECT_FALSE(f.feed.chipDatas().has_value());
    EXPECT_TRUE(f.feed.acceptReply(chipReply("20261202")));
    ASSERT_TRUE(f.feed.chipDatas().has_value());
    // Back to the bar whose chips are shown: nothing sent.
    f.clock.advance(1);
    f.feed.updateWithStock(s, "20261202");
    EXPECT_EQ(f.sent.size(), 2);
    // An empty date changes nothing.
    f.feed.updateWithStock(s, QString());
    EXPECT_EQ(f.feed.strDate(), "20261202");
    EXPECT_TRUE(f.feed.chipDatas().has_value());
}

TEST(StockChipFeed, NoRequestOffTheForwardAdjustedDayKOfAStock)
{
    struct Case {
        qint64 chartType, fqType, stockType;
    };
    const Case cases[] = {{3, 1, 0}, {2, 2, 0}, {2, 0, 0}, {2, 1, 1}};
    for (const Case& c : cases) {
        ChipFixture f;
        f.feed.setKChartType(c.chartType);
        f.feed.setKFqType(c.fqType);
        f.feed.updateWithStock(chipStock(c.stockType), "20261201");
        EXPECT_FALSE(f.feed.isSupportChip());
        EXPECT_TRUE(f.sent.isEmpty()) << c.chartType << c.fqType << c.stockType;
        EXPECT_FALSE(f.feed.chipDatas().has_value());
    }
    ChipFixture ok;
    ok.feed.updateWithStock(chipStock(), "20261201");
    EXPECT_TRUE(ok.feed.isSupportChip());
    EXPECT_EQ(ok.sent.size(), 1);
}

HqChipResponse chipEntries(std::initializer_list<std::pair<const char*, const char*>> entries, const char* avg)
{
    HqChipResponse r = chipReply("20261201");
    for (const auto& [p, v] : entries) {
        HqChipDetailVo* e = r.add_data();
        e->set_price(p);
        e->set_volume(v);
    }
    r.set_avgprice(avg);
    return r;
}

TEST(StockChipFeed, HistogramOnThePriceAxis)
{
    // Visible range 10..20 on 200 x 236 points with 18-point gaps: band 200.
    const HqChipResponse r = chipEntries({{"10", "50"}, {"15", "99"}, {"20", "10"}, {"25", "5000"}}, "15");
    const auto g = qv::StockChipGeometry::compute(&r, 20, 10, 0, 200, 236, 18, 18);
    // The entry above the range is neither drawn nor counted.
    ASSERT_EQ(g.bars.size(), 3u);
    EXPECT_EQ(g.maxVolume, 100);
    EXPECT_EQ(g.minVolume, 0);
    EXPECT_DOUBLE_EQ(g.bars[0].line.y1(), 18);
    EXPECT_DOUBLE_EQ(g.bars[1].line.y1(), 118);
    EXPECT_DOUBLE_EQ(g.bars[2].line.y1(), 218);
    EXPECT_DOUBLE_EQ(g.bars[1].line.x2(), 200 * 99 / 100.0); // just short of the full width
    EXPECT_LT(g.bars[1].line.x2(), 200);
    ASSERT_TRUE(g.avgY.has_value());
    EXPECT_DOUBLE_EQ(*g.avgY, 118);
    // Logarithmic axis: the geometric middle at half height.
    const HqChipResponse lr = chipEntries({{"20", "1"}}, "");
    const auto lg = qv::StockChipGeometry::compute(&lr, 40, 10, 1, 100, 236, 18, 18);
    ASSERT_EQ(lg.bars.size(), 1u);
    EXPECT_NEAR(lg.bars[0].line.y1(), 118, 1e-9);
    EXPECT_FALSE(lg.avgY.has_value());
    // Nothing inside the range: nothing drawn, the maximum 1.
    const HqChipResponse out = chipEntries({{"30", "10"}}, "15");
    const auto og = qv::StockChipGeometry::compute(&out, 20, 10, 0, 200, 236, 18, 18);
    EXPECT_TRUE(og.bars.empty());
    EXPECT_EQ(og.maxVolume, 1);
    // Equal ends: the middle.
    const auto eg = qv::StockChipGeometry::compute(&r, 15, 15, 0, 200, 236, 18, 18);
    ASSERT_EQ(eg.bars.size(), 1u);
    EXPECT_DOUBLE_EQ(eg.bars[0].line.y1(), 118);
}

TEST(StockChipFeed, TipsTexts)
{
    const QVStockItem s = chipStock();
    HqChipResponse r = chipReply("20261201");
    r.set_profitratio("0.4567");
    r.set_avgdailyturnoverratio("0.0123");
    r.set_chipcenterlow90("300");
    r.set_chipcenterhigh90("400");
    r.set_chipcenterlow70("320");
    r.set_chipcenterhigh70("370");
    auto t = qv::StockChipTips::of(&r, "20261201", s);
    EXPECT_EQ(t.date, "20261201");
    EXPECT_EQ(t.profit, "45.67%");
    EXPECT_EQ(t.turnOver, "1.23%");
    EXPECT_EQ(t.range90, "300.000~400.000");
    EXPECT_EQ(t.range70, "320.000~370.000");
    EXPECT_EQ(t.overlap, "50.00%");
    // Equal 90 % ends: 0.00 %; a missing end: "--" there and no overlap.
    r.set_chipcenterhigh90("300");
    EXPECT_EQ(qv::StockChipTips::of(&r, "20261201", s).overlap, "0.00%");
    r.set_chipcenterhigh70("");
    r.set_profitratio("");
    t = qv::StockChipTips::of(&r, "20261201", s);
    EXPECT_EQ(t.range70, "320.000~--");
    EXPECT_EQ(t.overlap, "--");
    EXPECT_EQ(t.profit, "--");
    // No reply: the shown date and dashes.
    t = qv::StockChipTips::of(nullptr, "20261202", s);
    EXPECT_EQ(t.date, "20261202");
    EXPECT_EQ(t.range90, "--");
    EXPECT_EQ(qv::StockChipTips::of(nullptr, "", s).date, "--");
}

} // namespace
