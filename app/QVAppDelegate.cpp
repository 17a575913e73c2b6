#include "app/QVAppDelegate.h"

#include "core/base/QVLaunchSettings.h"
#include "core/base/QVLogging.h"
#include "app/QVMainWindowCtr.h"
#include "chart/model/ChartHelperServices.h"
#include "data/security/QVStockList.h"

#include <QtConcurrent/QtConcurrentRun>

QVAppDelegate::QVAppDelegate()
{
    // The chart helper's rules replace the data layer's fallbacks before anything formats a
    // price or subscribes a push.
    qv::installChartHelperServices();
}
QVAppDelegate::~QVAppDelegate() = default;

void QVAppDelegate::applicationDidFinishLaunching()
{
    const QVLaunchSettings& s = QVLaunchSettings::current();
    if (s.hasBackend())
        qCInfo(lcApp).noquote() << "servers:" << s.environment << s.host << "platform" << s.platformPort << "quote"
                                << s.quotePort << "push" << s.pushPort << "https" << s.httpsBaseUrl;
    else
        qCWarning(lcApp) << "no servers configured (use --config or --backend)";
    // The security master (downloaded copy, else the shipped one), read off the main thread.
    (void)QtConcurrent::run([] {
        const auto table = QVStockList::getAllStockMap();
        qCInfo(lcApp) << "security master loaded:" << (table ? table->size() : 0) << "securities";
    });
    m_mainWindow = std::make_unique<QVMainWindowCtr>();
    m_mainWindow->show();
}

void QVAppDelegate::applicationWillTerminate()
{
    m_mainWindow.reset();
}
