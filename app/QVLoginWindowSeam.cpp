/*
 * Builds the login window and connects the hooks it calls to the shell, the node list, the
 * watchlist and a web window of its own. Calls from the shell arrive through the handle interface
 * and are passed on to the controller; calls from the controller go back through the hooks.
 */
#include "app/QVLoginWindowSeam.h"

#include "app/QVAppDelegate.h"
#include "app/QVMainWindowCtr.h"
#include "core/base/QVLogging.h"
#include "data/session/UserModel.h"
#include "net/nodes/SocketNodeManager.h"
#include "net/socket/QVSocketManager.h"
#include "core/base/QVLocalized.h"
#include "ui/login/QVLoginWC.h"
#include "ui/web/QVWebWindowCtr.h"
#include "ui/web/WebDialogRoutes.h"
#include "models/watchlist/QVOptionalStocksManager.h"

#include <QPointer>
#include <QSize>
#include <QUrl>

namespace {

// The login window controller with its hand-over wired to the shell.
class LoginWindow : public QVLoginWindowHandle {
public:
    explicit LoginWindow(QVAppDelegate& shell)
    {
        // The hooks hold a guarded pointer, so a call that comes after the shell is gone does
        // nothing.
        QPointer<QVAppDelegate> s(&shell);
        QVLoginHooks& h = m_wc.hooks();
        h.setUpMainWindow = [s] {
            if (s)
                s->setUpMainWindowForLogin();
        };
        h.showMainWindow = [s] {
            if (s)
                s->showMainWindow();
        };
        h.handleLoginSuccessAction = [s] {
            if (s)
                s->handleLoginSuccessAction();
        };
        h.closeMainWindow = [s] {
            if (s)
                s->releaseMainWindow();
        };
        h.requestServerIPList = [] { qv::SocketNodeManager::shared().requestServerIPList(); };
        h.initOptionalData = [] {
            if (QVOptionalStocksManager* watchlist = QVOptionalStocksManager::current())
                watchlist->initOptionalData();
        };
        // Registration and find-password pages open in the program's own web window (the one the
        // web routes give every common page), titled with the link's text; only web addresses.
        h.showCommonWebWin = [this](const QString& url, const QString& titleKey, int width, int height) {
            const QUrl address(url);
            if (!address.isValid() || (address.scheme() != u"https" && address.scheme() != u"http")) {
                qCWarning(lcApp) << "login: not a web address, not opened";
                return;
            }
            if (QVWebWindowCtr* web = m_web.showCommonWebWin(url, QSize(width, height)))
                web->setWindowTitle(QVLocalizedString(titleKey));
        };
    }
    QWidget* window() override { return &m_wc; }
    void reqForRegiones() override { m_wc.reqForRegiones(); }
    void relogin(QVReloginSecret secret) override { m_wc.relogin(std::move(secret)); }
    void didLogout() override { m_wc.didLogout(); }

private:
    // Declared before the controller and therefore destroyed after it: a hook inside m_wc uses
    // m_web.
    qv::WebDialogRoutes m_web;
    QVLoginWC m_wc;
};

} // namespace

namespace qv {

std::unique_ptr<QVLoginWindowHandle> makeLoginWindow(QVAppDelegate& shell)
{
    return std::make_unique<LoginWindow>(shell);
}

} // namespace qv
