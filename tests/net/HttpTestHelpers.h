#pragma once

#include "tests/support/TestEnvironment.h"
#include "tests/support/BackendProcess.h"
#include "core/base/QVLaunchSettings.h"
#include "net/http/QVSessionProvider.h"

#include <QTest>

#include <functional>

namespace httptest {

// Points the process's launch settings at a started back end (its HTTPS base URL, channel file
// and the test CA) for one test, and restores them afterwards. Singletons made during the test
// read these settings.
class LaunchWithBackend {
public:
    explicit LaunchWithBackend(const qvtest::BackendProcess& backend, bool trustTestCa = true)
        : m_saved(QVLaunchSettings::current())
    {
        QVLaunchSettings s;
        s.loadBackendJson(backend.announcement());
        if (trustTestCa)
            s.caFile = qvtest::BackendProcess::caFile();
        QVLaunchSettings::current() = s;
    }
    ~LaunchWithBackend() { QVLaunchSettings::current() = m_saved; }

private:
    QVLaunchSettings m_saved;
};

// A session id source standing in for the user session.
class FakeSession : public QVSessionProvider {
public:
    explicit FakeSession(QString sid = {}) : sid(std::move(sid)) { setCurrent(this); }
    QString sessionId() const override { return sid; }
    QString sid;
};

inline bool waitFor(const std::function<bool()>& done, int ms = 10000)
{
    return QTest::qWaitFor(done, qvtest::deadlineMs(ms));
}

} // namespace httptest
