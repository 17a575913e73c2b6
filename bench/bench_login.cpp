// Login timings against the back end in this process (median of 10 runs each):
//  - from creating the login window to its being shown with the region list asked for;
//  - from Return in the password field to the shell being told to show the main window.
#include "core/theme/QVAppFont.h"
#include "ui/login/QVLoginWC.h"

#include "backend/BackendServer.h"
#include "backend/BuildPaths.h"
#include "core/base/QVLaunchSettings.h"
#include "core/base/QVUserDefaults.h"
#include "core/env/CipherSettings.h"
#include "core/env/MemoryKeyring.h"
#include "data/session/UserModel.h"
#include "net/socket/QVSocketManager.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

namespace {

// Checks the condition before the clock, so one that already holds returns true without running
// any events. Otherwise it runs the event loop in slices of at most about 5 ms, since the awaited
// work arrives as events on this thread. It gives up once more than ms have passed.
bool waitUntil(const std::function<bool()>& done, int ms = 10000)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

void BM_LaunchToLoginWindowShown(benchmark::State& state)
{
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto wc = std::make_unique<QVLoginWC>();
        wc->show();
        wc->reqForRegiones();
        QCoreApplication::processEvents();
        const bool shown = wc->isVisible();
        // The time is taken before the window is torn down, so neither the reset nor the events
        // after it count. UseManualTime makes this the reported figure.
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (!shown)
            state.SkipWithError("the login window was not shown");
        wc.reset();
        QCoreApplication::processEvents();
    }
}
// One iteration in each of ten repetitions gives ten separate timings, from which the library can
// report a median; ten iterations in one run would give only their mean.
BENCHMARK(BM_LaunchToLoginWindowShown)->Iterations(1)->Repetitions(10)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ReturnToMainWindowShown(benchmark::State& state)
{
    for (auto _ : state) {
        bool mainShown = false;
        auto wc = std::make_unique<QVLoginWC>();
        // The hook only sets a flag, so the timing ends at the hand-over and no main window is
        // built. The flag is captured by reference and is declared before the window so that it
        // outlives it.
        wc->hooks().showMainWindow = [&mainShown] { mainShown = true; };
        if (wc->loginAccountType() != 0)
            wc->otherWayLoginBtnClick();
        wc->txtAccount()->setText(QStringLiteral("13800000001"));
        wc->txtPwd()->setText(QStringLiteral("Demo1234"));
        wc->show();
        QCoreApplication::processEvents();
        // The clock starts once the window is shown and its pending events are run, so creating it
        // is left out of this figure.
        const auto start = std::chrono::steady_clock::now();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        // sendEvent delivers the key before it returns, so the event can live on the stack; what
        // follows the key press is awaited below.
        QApplication::sendEvent(wc->txtPwd(), &press);
        const bool ok = waitUntil([&] { return mainShown; });
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (!ok)
            state.SkipWithError("no hand-over");
        // The socket manager and the current user are shared and outlive the window, so each round
        // ends its connection and login here, on failure too, before the next one starts.
        QVSocketManager::shareSocketManager().cutOffSocket();
        UserModel::currentUser().quitLogin();
        wc.reset();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_ReturnToMainWindowShown)->Iterations(1)->Repetitions(10)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Must come before the QApplication, which picks its platform plugin as it is constructed. A
    // platform already set is kept; an unset or empty one becomes offscreen.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    qv::installApplicationFont();
    QTemporaryDir home;
    // Settings go to a temporary folder and keys to memory, so that a run neither reads nor
    // changes the user's own.
    QVUserDefaults::setStorageFileForTesting(home.filePath(QStringLiteral("UserDefaults.ini")));
    qv::Keyring::setSharedForTesting(std::make_unique<qv::MemoryKeyring>());

    backend::BackendServer server;
    QString error;
    if (!server.start({}, backend::buildDataDir(), backend::buildTlsDir(), &error)) {
        std::fprintf(stderr, "back end: %s\n", qPrintable(error));
        return 1;
    }
    QVLaunchSettings settings;
    settings.loadBackendJson(QJsonDocument(server.announcement()).toJson(QJsonDocument::Compact));
    settings.caFile = backend::buildTlsDir() + QStringLiteral("/ca.pem");
    QVLaunchSettings::current() = settings;
    qv::CipherSettings::loadRsaPublicKeyFile(backend::buildTlsDir() + QStringLiteral("/trade_rsa_public.pem"));
    QVSocketManager& sockets = QVSocketManager::shareSocketManager();
    sockets.setAutomaticTimer(false);
    sockets.setReachabilityMonitoring(false);
    // Both callbacks ask the current user at each call, so they follow every login and logout of
    // the rounds.
    sockets.services().hasLogin = [] { return UserModel::currentUser().hasLogin(); };
    sockets.services().sessionId = [] { return UserModel::currentUser().sid(); };
    sockets.setPtIpObj(QVIPItem::itemWithHost(QStringLiteral("127.0.0.1"), server.ports().platform));
    sockets.setHqIpObj(QVIPItem::itemWithHost(QStringLiteral("127.0.0.1"), server.ports().quote));
    sockets.setHqPushIpObj(QVIPItem::itemWithHost(QStringLiteral("127.0.0.1"), server.ports().push));

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Cut while the server still exists: it is a local of main and goes only on return, whereas
    // the socket manager is shared.
    sockets.cutOffSocket();
    return 0;
}
