#ifndef QV_PRODUCTION

#include "tests/support/TestEnvironment.h"
#include "ui/debug/TestWebWinCtr.h"
#include "tests/support/BuildPaths.h"

#include "tests/support/BackendProcess.h"
#include "ui/debug/QVDebugPanelServices.h"
#include "ui/debug/QVDebugSwithchView.h"
#include "core/base/QVLaunchSettings.h"
#include "tests/ui/UiTestHelpers.h"
#include "ui/web/QVWebView.h"
#include "ui/web/WebProfile.h"

#include <QCheckBox>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <gtest/gtest.h>

namespace {

// The web engine runs in a root container without a display: its sandbox is switched off for
// this test process only.
class TestWebWinCtrTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { qvtest::runWebEngineWithoutSandbox(); }

    void SetUp() override
    {
        savedCa = QVLaunchSettings::current().caFile;
        ASSERT_TRUE(backend.start()) << qPrintable(backend.reason());
        // The application trusts the local back end's CA through its launch settings.
        QVLaunchSettings::current().caFile = qvtest::BackendProcess::caFile();
        pageUrl = backend.httpsBaseUrl() + QStringLiteral("/debug/test-page");
    }

    void TearDown() override
    {
        QVLaunchSettings::current().caFile = savedCa;
        qv::WebProfile::resetForTesting();
    }

    static bool waitFor(const std::function<bool()>& condition, int ms = 15000)
    {
        return QTest::qWaitFor(condition, qvtest::deadlineMs(ms));
    }

    static QVariant runJs(QVWebView* view, const QString& script) { return runJs(view->currentWebView(), script); }
    static bool loadAndWait(QVWebView* view, const std::function<void()>& start)
    {
        return loadAndWait(view->currentWebView(), start);
    }
    static QVariant runJs(QWebEngineView* view, const QString& script)
    {
        QVariant result;
        bool done = false;
        view->page()->runJavaScript(script, [&](const QVariant& v) {
            result = v;
            done = true;
        });
        waitFor([&] { return done; }, 5000);
        return result;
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

    // The back end's https host and port, as a bridge host entry.
    QString backendOrigin() const
    {
        const QUrl base(backend.httpsBaseUrl());
        return QStringLiteral("%1:%2").arg(base.host()).arg(base.port());
    }

    qvtest::BackendProcess backend;
    QString pageUrl;
    QString savedCa;
};

TEST_F(TestWebWinCtrTest, ShowsBackendPageWithBridgeAndSwitchesViews)
{
    TestWebWinCtr::setDefaultTestPageAddress(pageUrl);
    qv::WebProfile::setBridgeHostsProvider([this] { return QStringList{backendOrigin()}; });
    TestWebWinCtr win(QStringLiteral("TestWebWinCtr"), true);
    ASSERT_NE(win.btnBack(), nullptr);
    EXPECT_EQ(win.btnBack()->size(), QSize(18, 18));
    QVariant echoed;
    win.registerJSStrForHandler(QStringLiteral("echo"), [&](const QVariant& d) { echoed = d; });
    win.resize(900, 560);
    win.show();

    // An empty field loads the default page and shows its address.
    EXPECT_FALSE(win.isCurrentWKWebView());
    ASSERT_TRUE(loadAndWait(win.jsWebView(), [&] { win.btnRefresh()->click(); }));
    EXPECT_EQ(win.txtUrl()->text(), pageUrl);
    ASSERT_TRUE(waitFor([&] { return runJs(win.jsWebView(), QStringLiteral("window.bridgeState")).toString() == u"answered"; }));
    EXPECT_EQ(echoed.toMap().value(QStringLiteral("msg")).toString(), u"hello");
    QTest::qWait(300);
    EXPECT_TRUE(win.grab().save(uitest::shotPath(QStringLiteral("test-web-window.png"))));

    // The check box shows the other view and loads the field's address into it.
    ASSERT_TRUE(loadAndWait(win.jsWKWebView(), [&] { win.btnSwichType()->click(); }));
    EXPECT_TRUE(win.isCurrentWKWebView());
    EXPECT_EQ(win.currentWebView(), win.jsWKWebView());
    EXPECT_TRUE(win.jsWebView()->isHidden());
    EXPECT_FALSE(win.jsWKWebView()->isHidden());
    EXPECT_EQ(win.jsWKWebView()->currentWebView()->url().toString(), pageUrl);

    // Back and forward move the shown view.
    const QString second = backend.httpsBaseUrl() + QStringLiteral("/health");
    ASSERT_TRUE(loadAndWait(win.jsWKWebView(), [&] {
        win.txtUrl()->setText(second);
        win.btnRefresh()->click();
    }));
    ASSERT_TRUE(loadAndWait(win.jsWKWebView(), [&] { win.btnBack()->click(); }));
    EXPECT_EQ(win.jsWKWebView()->currentWebView()->url().toString(), pageUrl);
    ASSERT_TRUE(loadAndWait(win.jsWKWebView(), [&] { win.btnGo()->click(); }));
    EXPECT_EQ(win.jsWKWebView()->currentWebView()->url().toString(), second);
    EXPECT_EQ(win.jsWebView()->currentWebView()->url().toString(), pageUrl);

    // Other schemes are not loaded.
    EXPECT_FALSE(win.setConnectUrl(QStringLiteral("file:///etc/passwd")));
    EXPECT_FALSE(win.setConnectUrl(QStringLiteral("javascript:alert(1)")));
    EXPECT_EQ(win.jsWKWebView()->currentWebView()->url().toString(), second);
}

TEST_F(TestWebWinCtrTest, BridgeOnlyForBrokerHosts)
{
    TestWebWinCtr win(QStringLiteral("TestWebWinCtr"), false);
    EXPECT_EQ(win.findChild<QPushButton*>(QStringLiteral("btnBack")), nullptr);
    // Another host, and the back end's host on another port.
    qv::WebProfile::setBridgeHostsProvider([this] {
        const QUrl base(backend.httpsBaseUrl());
        return QStringList{QStringLiteral("broker.invalid"), QStringLiteral("%1:%2").arg(base.host()).arg(base.port() + 1)};
    });
    bool called = false;
    win.registerJSStrForHandler(QStringLiteral("echo"), [&](const QVariant&) { called = true; });
    win.show();
    win.txtUrl()->setText(pageUrl);
    ASSERT_TRUE(loadAndWait(win.jsWebView(), [&] { win.btnRefresh()->click(); }));
    // The page reaches the bridge object, which answers a foreign page with nothing.
    ASSERT_TRUE(waitFor([&] { return runJs(win.jsWebView(), QStringLiteral("window.bridgeState")).toString() == u"answered"; }));
    EXPECT_EQ(runJs(win.jsWebView(), QStringLiteral("window.bridgeAnswer == null")).toBool(), true);
    EXPECT_FALSE(called);

    // Once the host is a broker host, the reloaded page gets the bridge.
    qv::WebProfile::setBridgeHostsProvider([this] { return QStringList{backendOrigin()}; });
    ASSERT_TRUE(loadAndWait(win.jsWebView(), [&] { win.btnRefresh()->click(); }));
    EXPECT_TRUE(waitFor([&] { return runJs(win.jsWebView(), QStringLiteral("window.bridgeState")).toString() == u"answered"; }));
    EXPECT_TRUE(called);
}

// The panel makes one test window with back and forward buttons and shows it on every press.
TEST_F(TestWebWinCtrTest, PanelOpensOneTestWindow)
{
    const QString savedBase = QVLaunchSettings::current().httpsBaseUrl;
    QVLaunchSettings::current().httpsBaseUrl = backend.httpsBaseUrl();
    QVDebugPanelServices::resetForTesting();
    {
        QVDebugSwithchView panel;
        panel.resize(600, 400);
        panel.show();
        panel.btnShowTestWebWin()->click();
        TestWebWinCtr* wc = panel.testWebWc();
        EXPECT_TRUE(wc->isVisible());
        EXPECT_TRUE(wc->supportGoOrBack());
        wc->hide();
        panel.btnShowTestWebWin()->click();
        EXPECT_EQ(panel.testWebWc(), wc);
        EXPECT_TRUE(wc->isVisible());
    }
    QVLaunchSettings::current().httpsBaseUrl = savedBase;
}

} // namespace

#endif // QV_PRODUCTION
