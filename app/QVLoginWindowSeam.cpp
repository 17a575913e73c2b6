#include "app/QVLoginWindowSeam.h"

#include "app/QVAppDelegate.h"
#include "app/QVMainWindowCtr.h"
#include "core/base/QVLogging.h"
#include "data/session/UserModel.h"
#include "net/nodes/SocketNodeManager.h"
#include "net/socket/QVSocketManager.h"
#include "ui/common/CommonToolsUI.h"
#include "ui/login/QVLoginWC.h"
#include "models/watchlist/QVOptionalStocksManager.h"

#include <QPointer>

namespace {

// The login window controller with its hand-over wired to the shell.
class LoginWindow : public QVLoginWindowHandle {
public:
    explicit LoginWindow(QVAppDelegate& shell)
    {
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
        // Registration and find-password pages open in the desktop's browser until the program
        // has its own web window; only web addresses are opened.
        h.showCommonWebWin = [](const QString& url, const QString&, int, int) {
            if (!CommonToolsUI::openUrlOnSafari(url))
                qCWarning(lcApp) << "login: the page could not be opened in the browser";
        };
    }
    QWidget* window() override { return &m_wc; }
    void reqForRegiones() override { m_wc.reqForRegiones(); }
    void relogin(QVReloginSecret secret) override { m_wc.relogin(std::move(secret)); }
    void didLogout() override { m_wc.didLogout(); }

private:
    QVLoginWC m_wc;
};

} // namespace

namespace qv {

std::unique_ptr<QVLoginWindowHandle> makeLoginWindow(QVAppDelegate& shell)
{
    return std::make_unique<LoginWindow>(shell);
}

} // namespace qv
