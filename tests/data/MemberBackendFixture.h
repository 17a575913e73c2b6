#pragma once

// A back end with the three socket connections up and the HTTPS layer pointed at it, for the
// member-service tests.
#include "tests/support/TestEnvironment.h"
#include "tests/net/HttpTestHelpers.h"
#include "tests/support/BackendProcess.h"
#include "net/socket/QVSocketManager.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace membertest {

// Runs the event loop until the condition holds, sleeping between its turns.
inline bool waitFor(const std::function<bool()>& done, int ms = 8000)
{
    return QTest::qWaitFor(done, qvtest::deadlineMs(ms));
}

// Lets queued events run for a while (to show that nothing more arrives).
inline void settle(int ms = 300)
{
    waitFor([] { return false; }, ms);
}

class BackendFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(backend.start()) << backend.reason().toStdString();
        launch = std::make_unique<httptest::LaunchWithBackend>(backend);
    }
    void TearDown() override
    {
        QVSocketManager::shareSocketManager().cutOffSocket();
        launch.reset();
    }

    // Opens a member session under the id, as the member login would: the member stores answer
    // only a session a login issued.
    void openSession(const QString& sid, const QString& memberId = QStringLiteral("80000001"))
    {
        ASSERT_TRUE(backend.control(QStringLiteral("/login/bind"), {{QStringLiteral("sid"), sid}, {QStringLiteral("memberId"), memberId}})
                        .value(u"ok")
                        .toBool());
    }

    // The connections of a logged-in member (80000001 unless the session was opened for another
    // member before): the back end answers the member stores only for a session a login issued.
    void connectSockets(const QString& sid = QStringLiteral("sid-member"))
    {
        if (!sid.isEmpty()
            && backend.control(QStringLiteral("/login/session"), {{QStringLiteral("sid"), sid}}).value(u"memberId").toString().isEmpty())
            openSession(sid);
        QVSocketManager& m = QVSocketManager::shareSocketManager();
        m.setAutomaticTimer(false);
        m.setReachabilityMonitoring(false);
        m.services().hasLogin = [] { return true; };
        m.services().sessionId = [sid] { return sid; };
        m.setPtIpObj(QVIPItem::itemWithHost(QStringLiteral("127.0.0.1"), backend.platformPort()));
        m.setHqIpObj(QVIPItem::itemWithHost(QStringLiteral("127.0.0.1"), backend.quotePort()));
        m.setHqPushIpObj(QVIPItem::itemWithHost(QStringLiteral("127.0.0.1"), backend.pushPort()));
        m.buildSocketConnect();
        // All three connections: a push subscription made before the push connection is up is
        // not sent.
        ASSERT_TRUE(waitFor([&] { return m.ptInited() && m.hqInited() && m.hqPushInited(); }));
        clearRequests();
    }

    QJsonArray requests(int requestType = -1)
    {
        const QJsonArray all = backend.controlGet(QStringLiteral("/socket/requests")).value(u"requests").toArray();
        QJsonArray out;
        for (const QJsonValue& v : all)
            if (requestType < 0 || v[u"requestMsgType"].toInt() == requestType)
                out.append(v);
        return out;
    }
    void clearRequests() { backend.control(QStringLiteral("/socket/requests/clear")); }

    QJsonObject seen(const QString& path)
    {
        return backend.control(QStringLiteral("/https/seen"), {{QStringLiteral("path"), path}});
    }

    qvtest::BackendProcess backend;
    std::unique_ptr<httptest::LaunchWithBackend> launch;
};

} // namespace membertest
