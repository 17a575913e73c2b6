#include "app/QVAppDelegate.h"

#include "core/base/QVLaunchSettings.h"
#include "core/base/QVLogging.h"
#include "app/QVAppSessionServices.h"
#include "app/QVMainWindowCtr.h"
#include "chart/model/ChartHelperServices.h"
#include "data/security/QVStockList.h"
#include "data/session/UserModel.h"
#include "watchlist/model/QVOptionalStocksManager.h"
#include "ui/controls/QVPopWindow.h"

#include <QtConcurrent/QtConcurrentRun>

QVAppDelegate::QVAppDelegate()
{
    // The chart helper's rules replace the data layer's fallbacks before anything formats a
    // price or subscribes a push.
    qv::installChartHelperServices();
    // The session's per-user helpers, and the watchlist's positions group as the held codes of
    // the trade rules.
    UserModel::currentUser().setServices(std::make_shared<QVAppSessionServices>());
    QVOptionalStocksManager::installServices();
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
    // Pop windows close when the main window loses activation.
    QVPopWindow::setMainWindowProvider([this]() -> QWidget* { return m_mainWindow.get(); });
    m_mainWindow->show();
}

void QVAppDelegate::applicationWillTerminate()
{
    QVPopWindow::setMainWindowProvider({});
    m_mainWindow.reset();
}
