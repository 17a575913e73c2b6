// The pass reader of indicator values (TechLineReader) holds the columns of the series it last
// met: it must read what techLineValues reads for every record of a pass, whatever the mix of
// sources along the pass, and a new pass must see the columns of the latest run.
#include "models/chart/KLineChartRecordEntity.h"
#include "models/indicator/QVTechIndexItems.h"
#include "models/indicator/TechSeries.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using qv::TechLineReader;
using qv::TechSeries;

// A run of a MACD series over n records: dif = base + i, dea missing on odd i, macd = -i.
void runMacd(TechSeries<MACDItem>& series, size_t n, double base)
{
    double* dif = series.beginLine(0, n);
    double* dea = series.beginLine(1, n);
    double* macd = series.beginLine(2, n);
    for (size_t i = 0; i < n; ++i) {
        dif[i] = base + double(i);
        dea[i] = i % 2 ? qv::noTechValue() : base * 2;
        macd[i] = -double(i);
    }
    series.publish();
}

std::vector<std::shared_ptr<QVChartRecord>> makeBars(size_t n)
{
    std::vector<std::shared_ptr<QVChartRecord>> bars;
    for (size_t i = 0; i < n; ++i)
        bars.push_back(std::make_shared<KLineChartRecordEntity>());
    return bars;
}

std::vector<QVChartRecord*> raw(const std::vector<std::shared_ptr<QVChartRecord>>& records)
{
    std::vector<QVChartRecord*> out;
    for (const auto& r : records)
        out.push_back(r.get());
    return out;
}

// One pass over the records compared with techLineValues record by record.
void expectPassReadsAsEachRecord(const std::vector<std::shared_ptr<QVChartRecord>>& pass)
{
    TechLineReader<MACDItem> read;
    for (size_t i = 0; i < pass.size(); ++i)
        EXPECT_EQ(read(pass[i]->macdObjView()), qv::techLineValues(pass[i]->macdObjView())) << "record " << i;
}

} // namespace

TEST(TechLineReader, FollowsEverySourceAlongAPassAndTheLatestRun)
{
    // Two entities' bars bound to two series, a bar with its own object and a bar without one.
    const auto a = makeBars(6), b = makeBars(4);
    auto seriesA = std::make_shared<TechSeries<MACDItem>>();
    auto seriesB = std::make_shared<TechSeries<MACDItem>>();
    runMacd(*seriesA, a.size(), 100);
    runMacd(*seriesB, b.size(), 500);
    qv::bindTechSeries(seriesA, raw(a), &QVChartRecord::macdObjRef);
    qv::bindTechSeries(seriesB, raw(b), &QVChartRecord::macdObjRef);
    auto own = std::make_shared<KLineChartRecordEntity>();
    own->setMacdObj(MACDItem::macdWithDif(TechValue(7.5), TechValue(), TechValue(-1), QString()));
    const auto none = std::make_shared<KLineChartRecordEntity>();

    // The series change within the pass, back and forth, with other sources between them.
    const std::vector<std::shared_ptr<QVChartRecord>> pass{a[0], a[1], b[2], a[2], own, b[0], none, a[5], b[3], a[3]};
    expectPassReadsAsEachRecord(pass);
    EXPECT_EQ(TechLineReader<MACDItem>()(a[3]->macdObjView())->at(0), 103);
    EXPECT_EQ(TechLineReader<MACDItem>()(b[3]->macdObjView())->at(0), 503);

    // A later run of A (the records' values changed) and a longer run of B (a new bar bound).
    runMacd(*seriesA, a.size(), 200);
    const auto b2 = makeBars(5);
    runMacd(*seriesB, b2.size(), 900);
    qv::bindTechSeries(seriesB, raw(b2), &QVChartRecord::macdObjRef);
    expectPassReadsAsEachRecord({a[0], b2[4], a[4], b[1], b2[0], a[5]});
    TechLineReader<MACDItem> read;
    EXPECT_EQ(read(a[4]->macdObjView())->at(0), 204);
    EXPECT_EQ(read(b2[4]->macdObjView())->at(0), 904);
    // The records bound before B's new binding still read B's latest run at their index.
    EXPECT_EQ(read(b[1]->macdObjView())->at(0), 901);
    EXPECT_FALSE(read(none->macdObjView()).has_value());
}

TEST(TechLineReader, AReferenceBoundAnewMidPassReadsItsNewSource)
{
    // The reader holds the block of the binding it met first; references that leave that block
    // during the pass (bound again, or given an object of their own) must not read through it.
    const auto bars = makeBars(8);
    auto first = std::make_shared<TechSeries<MACDItem>>();
    auto second = std::make_shared<TechSeries<MACDItem>>();
    runMacd(*first, bars.size(), 100);
    runMacd(*second, bars.size(), 700);
    qv::bindTechSeries(first, raw(bars), &QVChartRecord::macdObjRef);
    TechLineReader<MACDItem> read;
    EXPECT_EQ(read(bars[0]->macdObjView())->at(0), 100);
    EXPECT_EQ(read(bars[1]->macdObjView())->at(0), 101);
    // Bars 4 and up bound to the second series; bars 2 and 3 bound again to the first one (a
    // second block of the same series); bar 1 given its own object.
    qv::bindTechSeriesWhere(second, raw(bars), &QVChartRecord::macdObjRef, [](size_t i) { return i >= 4; });
    qv::bindTechSeriesWhere(first, raw(bars), &QVChartRecord::macdObjRef, [](size_t i) { return i == 2 || i == 3; });
    bars[1]->macdObjRef().set(MACDItem::macdWithDif(TechValue(-3), TechValue(), TechValue(), QString()));
    const std::vector<double> want{100, -3, 102, 103, 704, 705, 706, 707};
    for (size_t i : {1, 0, 2, 5, 3, 4, 0, 6, 7, 1})
        EXPECT_EQ(read(bars[i]->macdObjView())->at(0), want[i]) << "bar " << i;
    expectPassReadsAsEachRecord(bars);
}
