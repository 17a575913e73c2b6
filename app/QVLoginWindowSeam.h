#pragma once

#include "data/session/QVReloginSecret.h"

#include <QString>

#include <functional>
#include <memory>

class QVAppDelegate;
class QWidget;

// The login window as the shell drives it: created on first use, asked once for the phone-region
// list at launch, and brought to the front or closed by the choice of the current window. This is
// the one place where the shell meets the login window controller; makeLoginWindow() makes the
// program's own and connects its hand-over to the shell.
class QVLoginWindowHandle {
public:
    virtual ~QVLoginWindowHandle() = default;
    // The window itself (owned by the handle).
    virtual QWidget* window() = 0;
    // Requests the phone-region list of the login form.
    virtual void reqForRegiones() = 0;
    // Logs in again after a session time-out or kick-out (the secret was taken from the session
    // before it ended).
    virtual void relogin(QVReloginSecret secret) { secret.wipe(); }
    // The logout: the typed password is forgotten.
    virtual void didLogout() {}
};

using QVLoginWindowFactory = std::function<std::unique_ptr<QVLoginWindowHandle>()>;

namespace qv {
// The program's login window, handing over to `shell` after a login.
std::unique_ptr<QVLoginWindowHandle> makeLoginWindow(QVAppDelegate& shell);
} // namespace qv
