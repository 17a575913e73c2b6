// Start-up: from the application delegate's creation (every start-up hook installed) through the
// launch sequence to the login window on screen, fed by the configuration answer of a local back
// end in the same process. The target is 0.5 s in a Release build.
#include "app/QVAppDelegate.h"
#include "backend/BackendServer.h"
#include "backend/BuildPaths.h"
#include "core/base/QVLaunchSettings.h"
#include "core/base/QVSingleton.h"
#include "core/env/Keyring.h"
#include "core/env/MemoryKeyring.h"
#include "core/theme/QVAppFont.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

backend::BackendServer* startBackend()
{
    static backend::BackendServer* server = [] {
        auto* s = new backend::BackendServer(qApp);
        QString error;
        if (!s->start({}, backend::buildDataDir(), backend::buildTlsDir(), &error)) {
            std::fprintf(stderr, "back end: %s\n", qPrintable(error));
            return static_cast<backend::BackendServer*>(nullptr);
        }
        QVLaunchSettings settings;
        settings.loadBackendJson(QJsonDocument(s->announcement()).toJson(QJsonDocument::Compact));
        settings.caFile = backend::buildTlsDir() + QStringLiteral("/ca.pem");
        QVLaunchSettings::current() = settings;
        return s;
    }();
    return server;
}

void BM_StartUpToLoginWindow(benchmark::State& state)
{
    // The device id and remembered passwords live in the keyring; a machine without a keyring
    // service answers each call only after a D-Bus time-out, which is not the program's start-up.
    qv::Keyring::setSharedForTesting(std::make_unique<qv::MemoryKeyring>());
    if (!startBackend()) {
        state.SkipWithError("the local back end did not start");
        return;
    }
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        QVAppDelegate::Options options;
        options.enableCrashGuard = false;
        QVAppDelegate delegate(options);
        delegate.applicationDidFinishLaunching();
        QWidget* login = delegate.loginWc()->window();
        while (!login->isVisible() && clock.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        if (!login->isVisible())
            state.SkipWithError("the login window did not appear");
        // The next round starts with no configuration request in flight (not timed).
        while (delegate.isRequestingConfig() && clock.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        delegate.applicationWillTerminate();
    }
}
BENCHMARK(BM_StartUpToLoginWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    // A home of its own, so that downloaded files and settings of a real installation are untouched.
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());
    qputenv("XDG_CACHE_HOME", (home.path() + QStringLiteral("/cache")).toUtf8());
    QApplication app(argc, argv);
    qv::installApplicationFont();
    QApplication::setOrganizationName(QStringLiteral("terminal"));
    QApplication::setApplicationName(QStringLiteral("terminal"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Process-wide services go before the application object does.
    qv::SingletonRegistry::resetAll();
    return 0;
}
