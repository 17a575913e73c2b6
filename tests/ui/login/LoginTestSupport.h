/*
 * Runs each login test against a freshly started back end process and a real login window. SetUp
 * goes from the outside in: the process first, because the later steps need its ports, then the
 * key, keyring and socket manager, and the window last. The socket manager, keyring and cipher
 * settings are shared by the whole process, so TearDown cuts or resets them. A test drives the
 * window through fill, then compares the hook counters with what the back end reports.
 */
#pragma once

// A back end, the HTTPS layer and the socket connections pointed at it, a keyring in memory and
// the login window with hooks that count what the shell would have done.
#include "ui/login/QVLoginWC.h"
#include "data/login/QVLoginForm.h"

#include "backend/control/ServedSid.h"
#include "core/env/CipherSettings.h"
#include "core/env/MemoryKeyring.h"
#include "data/session/UserModel.h"
#include "net/socket/QVSocketManager.h"
#include "tests/net/HttpTestHelpers.h"
#include "tests/support/BackendProcess.h"
#include "tests/support/BuildPaths.h"

#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace logintest {

class LoginFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(backend.start()) << backend.reason().toStdString();
        launch = std::make_unique<httptest::LaunchWithBackend>(backend);
        ASSERT_TRUE(qv::CipherSettings::loadRsaPublicKeyFile(qvtest::tlsDir() + QStringLiteral("/trade_rsa_public.pem")));
        auto ring = std::make_unique<qv::MemoryKeyring>();
        // The plain pointer is taken before ownership moves to Keyring, and is good only until
        // resetForTesting in TearDown.
        keyring = ring.get();
        qv::Keyring::setSharedForTesting(std::move(ring));
        QVSocketManager& m = QVSocketManager::shareSocketManager();
        m.setAutomaticTimer(false);
        m.setReachabilityMonitoring(false);
        // Both lambdas read the current user when called, so a login made during the test is seen
        // without setting them again.
        m.services().hasLogin = [] { return UserModel::currentUser().hasLogin(); };
        m.services().sessionId = [] { return UserModel::currentUser().sid(); };
        m.setPtIpObj(QVIPItem::itemWithHost(QStringLiteral("127.0.0.1"), backend.platformPort()));
        m.setHqIpObj(QVIPItem::itemWithHost(QStringLiteral("127.0.0.1"), backend.quotePort()));
        m.setHqPushIpObj(QVIPItem::itemWithHost(QStringLiteral("127.0.0.1"), backend.pushPort()));
        makeWindow();
    }
    void TearDown() override
    {
        // Runs even when SetUp stopped early; resetting an empty pointer does nothing. The window
        // goes first, while the services it was built on still stand.
        wc.reset();
        QVSocketManager::shareSocketManager().cutOffSocket();
        qv::Keyring::resetForTesting();
        qv::CipherSettings::resetForTesting();
        launch.reset();
    }

    // Can be called again within a test. The old window is destroyed before the new one is built,
    // so the two never overlap, and the counters run on across both.
    void makeWindow()
    {
        wc.reset();
        wc = std::make_unique<QVLoginWC>();
        QVLoginHooks& h = wc->hooks();
        h.setUpMainWindow = [this] { ++setUps; };
        h.showMainWindow = [this] { ++shows; };
        h.handleLoginSuccessAction = [this] { ++handOvers; };
        h.closeMainWindow = [this] { ++closes; };
        wc->show();
    }

    // Phone mode with a region's menu title ("+86", "+852"), or account mode when region is empty.
    void fill(const QString& account, const QString& password, const QString& region = {})
    {
        const bool phone = !region.isEmpty();
        // The button toggles between the modes, so it is clicked only when the current mode is the
        // wrong one.
        if ((wc->loginAccountType() == qv::kLoginPhoneMode) != phone)
            wc->otherWayLoginBtnClick();
        if (phone && wc->telRegionCode() != region) {
            const QList<QVRegionObj>& regions = wc->regionesList();
            // Menu items are chosen by their index in the region list. A title that matches none
            // leaves the region as it was.
            for (int i = 0; i < regions.size(); ++i)
                if (regions.at(i).menuTitle() == region)
                    wc->popMenuDidClickItem(i);
        }
        wc->txtAccount()->setText(account);
        wc->txtPwd()->setText(password);
    }

    int backendLogins() { return backend.controlGet(QStringLiteral("/login/state")).value(u"logins").toInt(); }
    QString memberOfSession(const QString& sid)
    {
        return backend.control(QStringLiteral("/login/session"), {{QStringLiteral("sid"), sid}}).value(u"memberId").toString();
    }
    QJsonObject seen(const QString& path)
    {
        return backend.control(QStringLiteral("/https/seen"), {{QStringLiteral("path"), path}});
    }
    // The latest one-time code the back end wrote to its log.
    QString lastCode()
    {
        static const QRegularExpression re(QStringLiteral("auth code type \\d+ for member \\d+: (\\d{6})"));
        QString code;
        // Each match overwrites the one before, so the last in the log wins; with no match the
        // result is empty.
        for (auto it = re.globalMatch(QString::fromUtf8(backend.log())); it.hasNext();)
            code = it.next().captured(1);
        return code;
    }

    // Declared first and so destroyed last, after the launch and window that use it.
    qvtest::BackendProcess backend;
    std::unique_ptr<httptest::LaunchWithBackend> launch;
    qv::MemoryKeyring* keyring = nullptr;
    std::unique_ptr<QVLoginWC> wc;
    int setUps = 0, shows = 0, handOvers = 0, closes = 0;
};

} // namespace logintest
