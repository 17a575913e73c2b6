#pragma once

// The main of a benchmark program: its application object on main's stack (so it outlives what a
// benchmark makes and goes before the statics it relies on), the benchmarks run, and the services
// they made released, newest first, while it still lives. A widget application draws offscreen
// unless the platform is given. Needs Qt Core alone; bench/BenchMain.h adds the widgets.
#include "core/base/QVSingleton.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <type_traits>

namespace qv::bench {

template <class Application = QCoreApplication>
int runBenchmarks(int argc, char** argv)
{
    if constexpr (!std::is_same_v<Application, QCoreApplication>) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    qv::SingletonRegistry::resetAll();
    return 0;
}

} // namespace qv::bench
