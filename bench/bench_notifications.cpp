// Cost of posting a notification to a handful of observers on the main thread.
#include "core/base/QVNotificationCenter.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

static void BM_PostToTenObservers(benchmark::State& state)
{
    // QCoreApplication keeps references to argc and argv, so they are declared before app and
    // outlive it.
    int argc = 1;
    char arg0[] = "bench";
    char* argv[] = {arg0, nullptr};
    QCoreApplication app(argc, argv);
    QVNotificationCenter center;
    QObject observers[10];
    int sink = 0;
    for (auto& o : observers)
        center.addObserver(&o, QStringLiteral("KBench"), [&sink](const QVNotification& n) { sink += n.userInfo.size(); });
    const QVariantMap info{{QStringLiteral("k"), 1}};
    for (auto _ : state)
        center.postNotification(QStringLiteral("KBench"), nullptr, info);
    benchmark::DoNotOptimize(sink);
    // One item is one post, not one delivery; with ten observers, the cost per handler is about a
    // tenth of the time per item.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PostToTenObservers);

BENCHMARK_MAIN();
