#pragma once

// The whole program launched against the local back end, its configuration loaded and the login
// window up, and a member's login typed into that window: the common ground of the tests that log
// in the way a user does. Each test waits for the part of the post-login work it needs.
#include "app/QVAppDelegate.h"
#include "app/QVMainWindowCtr.h"
#include "core/env/MemoryKeyring.h"
#include "data/login/QVLoginForm.h"
#include "data/session/UserModel.h"
#include "data/storage/QVUserDataDBManager.h"
#include "net/socket/QVSocketManager.h"
#include "tests/net/HttpTestHelpers.h"
#include "tests/support/BackendProcess.h"
#include "ui/login/QVLoginWC.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace applogintest {

// The program's options for a test: no reachability watch, no crash guard, nothing scheduled.
inline QVAppDelegate::Options quietProgramOptions()
{
    QVAppDelegate::Options o;
    o.monitorReachability = false;
    o.enableCrashGuard = false;
    o.schedule = [](int, std::function<void()>) {};
    return o;
}

class ProgramLoginFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(backend.start()) << backend.reason().toStdString();
        launch = std::make_unique<httptest::LaunchWithBackend>(backend);
        qv::Keyring::setSharedForTesting(std::make_unique<qv::MemoryKeyring>());
        QVAppDelegate::Options o = quietProgramOptions();
        adjustOptions(o);
        delegate = std::make_unique<QVAppDelegate>(o);
        delegate->applicationDidFinishLaunching();
        ASSERT_TRUE(QTest::qWaitFor([&] { return delegate->reqConfigSucess(); }, qvtest::deadlineMs(30000)));
    }
    // A test's own additions to the program's options, made before the program is created.
    virtual void adjustOptions(QVAppDelegate::Options&) {}

    void TearDown() override
    {
        if (UserModel::currentUser().hasLogin())
            UserModel::currentUser().quitLogin();
        delegate.reset();
        QVSocketManager::shareSocketManager().cutOffSocket();
        qv::Keyring::resetForTesting();
        launch.reset();
    }

    // Types the account (a phone number, or an e-mail address: the window is switched to that
    // way of logging in) and its password into the login window, password not remembered, and
    // presses login; false when there is no login window.
    bool submitLogin(const QString& account, const QString& password)
    {
        auto* wc = qobject_cast<QVLoginWC*>(delegate->loginWc()->window());
        if (!wc)
            return false;
        const bool phone = !account.contains(u'@');
        if ((wc->loginAccountType() == qv::kLoginPhoneMode) != phone)
            wc->otherWayLoginBtnClick();
        wc->btnRememberPwd()->setChecked(false);
        wc->txtAccount()->setText(account);
        wc->txtPwd()->setText(password);
        wc->loginAction();
        return true;
    }

    // Logged in, the main window shown and the member's own database loaded.
    bool memberSessionReady() const
    {
        return UserModel::currentUser().hasLogin() && delegate->mainWindow() && delegate->mainWindow()->isVisible()
            && QVUserDataDBManager::userDBManager().hasLoad();
    }

    qvtest::BackendProcess backend;
    std::unique_ptr<httptest::LaunchWithBackend> launch;
    std::unique_ptr<QVAppDelegate> delegate;
};

} // namespace applogintest
