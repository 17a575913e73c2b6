#pragma once

// A fixture for tests that run the browser engine against the local back end's pages: the
// engine's sandbox is off for this test process only (it runs in a root container without a
// display), the program trusts the back end's CA and talks to it as its "Local" environment, a
// member session is in force and its cookies are written. Every wait is bounded.

#include "tests/support/TestEnvironment.h"
#include "core/env/QVDebuger.h"
#include "net/http/QVCookieStore.h"
#include "net/http/QVRequestManager.h"
#include "tests/net/HttpTestHelpers.h"
#include "tests/support/BackendProcess.h"
#include "ui/web/WebProfile.h"

#include <QEventLoop>
#include <QTest>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace webtest {

inline constexpr char kSid[] = "sid-web-member";

class WebEngineFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { qvtest::runWebEngineWithoutSandbox(); }

    void SetUp() override
    {
        ASSERT_TRUE(backend.start()) << qPrintable(backend.reason());
        launch = std::make_unique<httptest::LaunchWithBackend>(backend);
        QVDebuger::resetForTesting();
        session = std::make_unique<httptest::FakeSession>(QString::fromLatin1(kSid));
        base = backend.httpsBaseUrl();
        foreignBase = QString(base).replace(QStringLiteral("127.0.0.1"), QStringLiteral("localhost"));
        // The session cookies are written once the web views' profile mirrors the program's store.
        // The profile lives as long as the process, the store only as long as a test (its
        // transport is made again for each one): the profile mirrors each test's own store.
        QVCookieStore::sharedStore().setMirror(&qv::WebProfile::shared());
        QVRequestManager::updateHTTPCookie();
    }

    void TearDown() override
    {
        QVRequestManager::clearHTTPCookie();
        session.reset();
        launch.reset();
        QVDebuger::resetForTesting();
        qv::WebProfile::resetForTesting();
    }

    static bool waitFor(const std::function<bool()>& condition, int ms = 20000) { return QTest::qWaitFor(condition, qvtest::deadlineMs(ms)); }

    static QVariant runJs(QWebEngineView* view, const QString& script)
    {
        QVariant result;
        bool done = false;
        view->page()->runJavaScript(script, [&](const QVariant& v) {
            result = v;
            done = true;
        });
        waitFor([&] { return done; }, 10000);
        return result;
    }

    static QString text(QWebEngineView* view, const char* id)
    {
        return runJs(view, QStringLiteral("(document.getElementById('%1') || {}).textContent || ''").arg(QLatin1String(id)))
            .toString();
    }

    static bool loadAndWait(QWebEngineView* view, const std::function<void()>& start)
    {
        bool finished = false;
        bool ok = false;
        auto c = QObject::connect(view, &QWebEngineView::loadFinished, [&](bool success) {
            finished = true;
            ok = success;
        });
        start();
        waitFor([&] { return finished; });
        QObject::disconnect(c);
        return ok;
    }

    // Waits until the page's bridge start-up ran (window.bridgeState "ready").
    static bool bridgeReady(QWebEngineView* view)
    {
        return waitFor([&] { return runJs(view, QStringLiteral("window.bridgeState")).toString() == u"ready"; });
    }

    qvtest::BackendProcess backend;
    std::unique_ptr<httptest::LaunchWithBackend> launch;
    std::unique_ptr<httptest::FakeSession> session;
    QString base;
    QString foreignBase;
};

} // namespace webtest
