#include "app/QVAppDelegate.h"
#include "core/base/QVLaunchSettings.h"
#include "core/base/QVSingleton.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("terminal"));
    QApplication::setApplicationName(QStringLiteral("terminal"));

    QVLaunchSettings& settings = QVLaunchSettings::current();
    QString error;
    if (!settings.parseArguments(QApplication::arguments(), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 2;
    }

    int rc = 0;
    {
        QVAppDelegate delegate;
        QTimer::singleShot(0, &delegate, [&delegate] { delegate.applicationDidFinishLaunching(); });
        if (settings.quitAfterStart)
            QTimer::singleShot(0, &app, [] { QTimer::singleShot(50, qApp, &QApplication::quit); });
        rc = QApplication::exec();
        delegate.applicationWillTerminate();
    }
    // Process-wide services go before the application object does.
    qv::SingletonRegistry::resetAll();
    return rc;
}
