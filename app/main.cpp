#include "app/QVAppDelegate.h"
#include "app/QVStartupServices.h"
#include "app/QVWidgetMap.h"
#include "core/base/QVInstanceGuard.h"
#include "core/base/QVLaunchSettings.h"
#include "core/base/QVSingleton.h"
#include "core/base/QVThreadSanitizerProcessStart.h"
#include "core/common/QVZTools.h"
#include "core/diagnostics/QVCrashGuard.h"
#include "core/diagnostics/QVReportRedaction.h"
#include "core/diagnostics/QVStallDetector.h"
#include "core/env/CryptoPrimitives.h"
#include "core/theme/QVAppFont.h"
#include "ui/controls/QVSkinnedToolTips.h"
#include "ui/menu/QVSkinnedMenu.h"

#include <QApplication>
#include <QTimer>

#include <memory>

#include <cstdio>

int main(int argc, char* argv[])
{
    // Before any TLS: the cipher library's state outlives the network threads that end at exit.
    qv::CryptoPrimitives::keepLibraryStateUntilExit();
    // A production build's trust is not steered by the environment (before anything reads it).
    QVLaunchSettings::dropUntrustedEnvironment();
    // Every log line passes the secret redaction before it is written anywhere.
    qv::installRedactingMessageHandler();
    // Before the application object, which sets up the platform and the web engine's context.
    QVLaunchSettings::keepOpenGLOut();
    // An exception escaping an event handler is reported and the event dropped, not the process.
    QVGuardedApplication<QApplication> app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("terminal"));
    QApplication::setApplicationName(QStringLiteral("terminal"));
    QApplication::setApplicationVersion(qv::applicationVersionText());
    qv::installApplicationFont();

    QVLaunchSettings& settings = QVLaunchSettings::current();
    QString error;
    if (!settings.parseArguments(QApplication::arguments(), &error) || !settings.loadInstalledSettings(&error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 2;
    }

    // One terminal per home: a second start brings the first to the front and ends.
    QVInstanceGuard instance;
    if (!instance.claim()) {
        const bool brought = QVZTools::checkAppDuplicateAndBringToFrontWithBundle();
        std::fprintf(stderr, "%s\n",
                     brought ? "another terminal runs on this data folder: it was brought to the front"
                             : "another terminal runs on this data folder and did not answer");
        return 0;
    }

    int rc = 0;
    {
#if !defined(NDEBUG) && !defined(__SANITIZE_THREAD__)
        // Debug builds say where the main thread waits (its stack, once per stall over 100 ms) when
        // QV_STALL_STACKS is set: a developer's tool, kept out of ordinary runs and the tests.
        QVStallDetector stalls;
        if (qEnvironmentVariableIsSet("QV_STALL_STACKS"))
            stalls.start();
#endif
        // Plain menus take the skin's colours (a white menu is unreadable in the dark skin).
        qv::followSkinInEveryMenu(&app);
        // So do the tool tips (a light tip is a glaring box over the dark skin).
        qv::followSkinInEveryToolTip(&app);
        QVAppDelegate delegate;
        QTimer::singleShot(0, &delegate, [&delegate] { delegate.applicationDidFinishLaunching(); });
        QObject::connect(&instance, &QVInstanceGuard::frontRequested, &delegate,
                         [&delegate] { delegate.applicationShouldHandleReopen(); });
#ifndef QV_PRODUCTION
        std::unique_ptr<QVWidgetMap> widgetMap;
        if (!settings.widgetMapFile.isEmpty())
            widgetMap = std::make_unique<QVWidgetMap>(settings.widgetMapFile);
#endif
        if (settings.quitAfterStart)
            QTimer::singleShot(0, &app, [] { QTimer::singleShot(50, qApp, &QApplication::quit); });
        rc = QApplication::exec();
        delegate.applicationWillTerminate();
    }
    // Process-wide services go before the application object does.
    qv::SingletonRegistry::resetAll();
    return rc;
}
