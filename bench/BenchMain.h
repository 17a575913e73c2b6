#pragma once

// The main of a benchmark program that needs an application object. The object lives on main's
// stack, so it outlives every widget a benchmark makes and goes before the statics it relies on.
#include "core/base/QVSingleton.h"

#include <QApplication>
#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <type_traits>

namespace qv::bench {

template <class Application>
int runBenchmarks(int argc, char** argv)
{
    if constexpr (std::is_base_of_v<QApplication, Application>) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The services a benchmark made go while the application object lives, newest first.
    qv::SingletonRegistry::resetAll();
    return 0;
}

} // namespace qv::bench
