// Stock screening speed on the back end: 5,000 made-up stocks, each with its figures, boards and
// 250 day bars, screened by 20 conditions (fourteen ranges, boards, exchange, listing date and
// three technical signals on the day bars), sorted and paged as the picker asks.
// Target: 20 ms or less in Release.
#include "backend/market/StockScreener.h"
#include "proto/screener.pb.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using namespace backend::screener;

// Shared by universe() and twentyConditions(), so every range condition finds a figure under its
// key in each stock. A key added here adds one condition as well.
const char* const kRangeKeys[] = {"PE",    "peTTM",          "pbNew",         "dividendRatio", "roe",
                                  "roa",   "totalMarketCap", "lastPrice",     "volume",        "turnOver",
                                  "swing", "turnOverRatio",  "currentRatio",  "beta"};

// Everything is derived from the stock's index and nothing is random, so each run screens the same
// data.
QList<Subject> universe()
{
    QList<Subject> out;
    for (int i = 0; i < 5000; ++i) {
        Subject s;
        s.code = QStringLiteral("%1.HK").arg(i, 5, 10, QChar(u'0'));
        // Figures run from 0.0 to 99.9 in steps of 0.1: stock 1 at k = 2 gets (37 + 202) % 1000 /
        // 10 = 23.9.
        for (int k = 0; k < int(std::size(kRangeKeys)); ++k)
            s.values.insert(QLatin1String(kRangeKeys[k]), double((i * 37 + k * 101) % 1000) / 10.0);
        // The sort key runs from -10.0 to 9.9 and repeats every 200 stocks, so 25 stocks share
        // each value and the sort meets many ties.
        s.values.insert(QStringLiteral("highAndLowLimited"), double(i % 200) / 10.0 - 10);
        // Days stop at 28, so the date exists in every month; stock 34 gets "20241107".
        s.listingDate = QStringLiteral("%1%2%3").arg(1990 + i % 35).arg(1 + i % 12, 2, 10, QChar(u'0')).arg(1 + i % 28, 2, 10, QChar(u'0'));
        s.exchangeNumber = QString::number(1 + i % 2);
        s.boards = {QStringLiteral("BK10%1").arg(i % 10, 2, 10, QChar(u'0')), QStringLiteral("BK11%1").arg(i % 7, 2, 10, QChar(u'0'))};
        // A reference, so the bars land in s itself; they must be filled before s is appended to
        // out.
        CycleBars& day = s.cycles[kDayCycle];
        double price = 20 + i % 50;
        for (int b = 0; b < 250; ++b) {
            // The index shifts the phase of the wave, so stocks rise and fall at different bars;
            // one bar moves the price by at most 2%.
            price *= 1 + 0.02 * std::sin(b * 0.3 + i);
            day.close << price;
            day.high << price * 1.01;
            day.low << price * 0.99;
        }
        out << s;
    }
    return out;
}

QList<Condition> twentyConditions()
{
    QList<PickerConditionParam> params;
    for (const char* key : kRangeKeys) {
        PickerConditionParam p;
        p.set_key(key);
        p.set_pickfieldtype("6");
        // The bounds cut both ends of the made-up figures: 0.5 and 99.5 fall outside.
        p.set_minval("1");
        p.set_maxval("99");
        params << p;
    }
    // Returns a pointer to the element just appended, for setting further fields. It is good only
    // until the next append, which may move the elements.
    auto list = [&](const char* key, const char* type, std::initializer_list<const char*> values, const char* cyc = "") {
        PickerConditionParam p;
        p.set_key(key);
        p.set_pickfieldtype(type);
        for (const char* v : values)
            p.add_value(v);
        p.set_cyctype(cyc);
        params << p;
        return &params.last();
    };
    // BK1000 and BK1009 are left out, so stocks whose index ends in 0 or 9 belong to none of the
    // listed boards.
    list("industryCode", "2", {"BK1001", "BK1002", "BK1003", "BK1004", "BK1005", "BK1006", "BK1007", "BK1008"});
    list("exchangeCode", "1", {"1", "2"});
    PickerConditionParam listing;
    listing.set_key("listingDate");
    listing.set_pickfieldtype("6");
    // Only a lower bound is set, and it equals the earliest date universe() makes, that of stock
    // 0.
    listing.set_minval("19900101");
    params << listing;
    list("ma", "1", {"ma5u"}, "2");
    list("rsi", "1", {"rsi12_u50"}, "2");
    list("boll", "1", {"cam"}, "2")->set_techparam("20");
    QList<Condition> out;
    for (const auto& p : params)
        out << conditionOf(p);
    return out;
}

void ScreenFiveThousandStocks(benchmark::State& state)
{
    // Stocks and converted conditions are prepared once, outside the loop, so only screen() is
    // timed.
    const QList<Subject> subjects = universe();
    const QList<Condition> conditions = twentyConditions();
    int total = 0;
    for (auto _ : state) {
        const QStringList codes = screen(subjects, conditions, QStringLiteral("highAndLowLimited"), QStringLiteral("DESC"), 0,
                                         0, &total);
        benchmark::DoNotOptimize(codes.size());
    }
    // The total of the last pass; with fixed input it should stay the same between runs unless the
    // screening result changes.
    state.counters["matches"] = total;
    state.counters["conditions"] = double(conditions.size());
}
BENCHMARK(ScreenFiveThousandStocks)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
