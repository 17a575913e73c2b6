// One keystroke in the stock search box, over a generated master of 30,000 securities: from the
// edit of the field to the result list loaded and its pop-up painted (the search, the filters,
// placing the pop window and painting the list). Reported as the median and the 99th percentile
// per keystroke; the engine alone is measured by bench_search.

#include <benchmark/benchmark.h>

#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <chrono>
#include <vector>

#include "bench/SearchUniverse.h"
#include "core/theme/QVAppFont.h"
#include "data/storage/DataBaseManager.h"
#include "ui/controls/TextFiledCursorSet.h"
#include "ui/search/QVStockSearchResultVc.h"
#include "ui/search/QVStockSearchVc.h"

namespace {

using benchsearch::SearchUniverse;

void BM_KeystrokeToList(benchmark::State& state, const char* text)
{
    if (!SearchUniverse::instance().ready()) {
        state.SkipWithError("search database could not be built");
        return;
    }
    QWidget host;
    host.setGeometry(100, 100, 600, 400);
    host.show();
    auto box = QVStockSearchVc::searchVcWithShowTypeColumn(true, 4, &host);
    box->setGeometry(10, 10, 300, 28);
    box->show();
    // Each keystroke comes a second after the previous one, so every one searches at once.
    QDateTime now = QDateTime::currentDateTimeUtc();
    box->searchView()->setClock([&now] { return now; });
    TextFiledCursorSet* field = box->searchView()->searchFiled();
    const QString query = QString::fromUtf8(text);
    std::vector<double> micros;
    qint64 found = 0;
    for (auto _ : state) {
        state.PauseTiming();
        field->setText(query.left(query.size() - 1));
        now = now.addSecs(1);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        field->setText(query);
        emit field->textEdited(query);
        QVPopWindow* pop = box->resultPopWindow();
        pop->repaint();
        const auto end = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        found = pop->isVisible() ? box->resultVc()->searchArr().size() : -1;
        benchmark::DoNotOptimize(found);
    }
    if (micros.empty())
        return;
    std::sort(micros.begin(), micros.end());
    const auto at = [&](double q) { return micros[std::min(micros.size() - 1, size_t(q * double(micros.size())))]; };
    state.counters["median_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["results"] = double(found);
}

BENCHMARK_CAPTURE(BM_KeystrokeToList, digit_7, "7")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_KeystrokeToList, digits_700, "700")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_KeystrokeToList, code_00700, "00700")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_KeystrokeToList, chinese_1, "腾")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_KeystrokeToList, chinese_2, "腾讯")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_KeystrokeToList, letter_T, "T")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_KeystrokeToList, initials_TXKG, "TXKG")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_KeystrokeToList, indicator_MACD, "MACD")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_KeystrokeToList, no_match, "QZQZQZ")->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // The offscreen platform reports every raise of the pop window; keep the output readable.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type != QtDebugMsg && type != QtInfoMsg && !message.contains(QLatin1String("does not support raise")))
            fprintf(stderr, "%s\n", qPrintable(message));
    });
    QApplication app(argc, argv);
    qv::installApplicationFont();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DataBaseManager::resetForTesting();
    return 0;
}
