// Cost of a theme colour look-up while painting: after the first conversion every look-up is two
// hash look-ups and a cache hit.
#include "data/theme/QVSkinThemeManager.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

static void BM_CachedThemeColour(benchmark::State& state)
{
    int argc = 1;
    char arg0[] = "bench";
    char* argv[] = {arg0, nullptr};
    QGuiApplication app(argc, argv);
    QVSkinThemeManager skin;
    skin.switchThemeStyleByID(1);
    skin.updateRedGreenColor(false);
    const QString names[] = {QStringLiteral("kTheme_main_rise"), QStringLiteral("kTheme_main_fall"),
                             QStringLiteral("kTheme_t_main"), QStringLiteral("kTheme_grid_item_ex")};
    unsigned sink = 0;
    for (auto _ : state)
        for (const QString& name : names)
            sink += skin.colorForName(name).rgba();
    benchmark::DoNotOptimize(sink);
    state.SetItemsProcessed(state.iterations() * 4);
}
BENCHMARK(BM_CachedThemeColour);

BENCHMARK_MAIN();
