// The user's update check against the back end's "/app/config/update-check": the up-to-date
// alert, an offer shown even when silenced, a forced offer run modally, refusals and failures,
// a second check while one runs, and the store build that shows nothing.
#include "core/base/QVUserDefaults.h"
#include "core/config/QVClientConfig.h"
#include "core/env/QVDebuger.h"
#include "tests/net/HttpTestHelpers.h"
#include "tests/support/BackendProcess.h"
#include "ui/dialogs/QVUpdateChecker.h"
#include "ui/dialogs/QVUpdateWC.h"

#include <QAbstractButton>
#include <QJsonObject>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

namespace updatecheckertest {

// Each test gets its own back end process, launch state and checker. A test scripts the reply with
// offer(), starts a check, waits for it with waitDone() and then reads the checker's alerts, its
// window and the back end's query count.
class UpdateCheck : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here skips the test body but not TearDown(), which then resets a launch
        // that is still null; that does nothing.
        ASSERT_TRUE(backend.start()) << backend.reason().toStdString();
        launch = std::make_unique<httptest::LaunchWithBackend>(backend);
        QVDebuger::resetForTesting();
        // The hook is reached through a static accessor and outlives the fixture, while the lambda
        // writes to this object's counter. TearDown() must therefore replace it before the fixture
        // goes away. Counting also keeps a forced offer's close from ending the test program.
        QVUpdateWC::quitApplication() = [this] { ++quits; };
        checker.hooks().version = [] { return QStringLiteral("3.2.1"); };
    }
    void TearDown() override
    {
        QVUpdateWC::quitApplication() = [] { QCoreApplication::quit(); };
        // The silenced version is kept in the shared user defaults, so a value left behind would
        // reach the tests that follow.
        QVUserDefaults::standardUserDefaults().removeObjectForKey(QVUpdateWC::kUpdateNotifyKey);
        launch.reset();
        QVDebuger::resetForTesting();
    }
    // failures is the number of queries refused before the offer is given: with 2, the silent
    // check and the user check after it both fail. The version is sent for every kind, "none"
    // included.
    void offer(const char* kind, int failures = 0)
    {
        backend.control(QStringLiteral("/shell/update"),
                        {{"kind", kind}, {"version", "9.9.0"}, {"failures", failures}});
    }
    // Runs the event loop until the check ends, and returns false if the deadline passes first, so
    // callers assert on it.
    bool waitDone() { return QTest::qWaitFor([&] { return !checker.isChecking(); }, qvtest::deadlineMs(10000)); }
    // Counted by the back end, so it shows whether an ignored second check really sent no request.
    int queries() const { return backend.controlGet(QStringLiteral("/shell/state")).value(u"updateQueries").toInt(); }

    // Declared before launch, which is built from it, so that it is destroyed after it.
    qvtest::BackendProcess backend;
    std::unique_ptr<httptest::LaunchWithBackend> launch;
    QVUpdateChecker checker;
    int quits = 0;
};

TEST_F(UpdateCheck, NoUpdateShowsTheUpToDateAlertWithTheVersion)
{
    offer("none");
    checker.handleCheckUpdate();
    // No events have been processed yet, so the checking alert must come up within the call
    // itself, ahead of any reply.
    ASSERT_TRUE(checker.checkingAlert());
    EXPECT_TRUE(checker.checkingAlert()->isVisible());
    EXPECT_EQ(checker.checkingAlert()->text(), u"正在检测更新...");
    EXPECT_EQ(checker.checkingAlert()->windowTitle(), u"正在更新 瑞曦汇");
    // A second check while one runs does nothing.
    checker.handleCheckUpdate();
    ASSERT_TRUE(waitDone());
    EXPECT_EQ(queries(), 1);
    EXPECT_FALSE(checker.checkingAlert()->isVisible());
    ASSERT_TRUE(checker.resultAlert());
    EXPECT_TRUE(checker.resultAlert()->isVisible());
    EXPECT_EQ(checker.resultAlert()->text(), u"您的软件是最新版本！");
    EXPECT_EQ(checker.resultAlert()->informativeText(), u"瑞曦汇3.2.1是当前最新版本。");
    // The window may never have been created; either no window or a hidden one passes.
    EXPECT_FALSE(checker.updateWc() && checker.updateWc()->isVisible());
    EXPECT_FALSE(QVClientConfig::shareClientConfig().shouldUpdate());
}

TEST_F(UpdateCheck, AUserCheckShowsTheOfferEvenWhenItWasSilenced)
{
    offer("optional");
    // Silences exactly the version that offer() announces.
    QVUserDefaults::standardUserDefaults().setObjectForKey(QStringLiteral("9.9.0"), QVUpdateWC::kUpdateNotifyKey);
    // "取消" ends only the checking alert; the outcome still shows.
    checker.handleCheckUpdate();
    ASSERT_TRUE(checker.checkingAlert());
    checker.checkingAlert()->buttons().first()->click();
    EXPECT_TRUE(checker.isChecking());
    checker.handleCheckUpdate();
    ASSERT_TRUE(waitDone());
    EXPECT_EQ(queries(), 1) << "a check after the alert was cancelled, while the first runs, is ignored";
    ASSERT_TRUE(checker.updateWc());
    EXPECT_TRUE(checker.updateWc()->isVisible());
    EXPECT_EQ(checker.updateWc()->targetVerson(), u"9.9.0");
    EXPECT_FALSE(checker.updateWc()->forceUpdate());
    EXPECT_EQ(checker.updateWc()->windowModality(), Qt::NonModal);
    // A silent check of the same offer respects the choice when the configuration allows it.
    QVClientConfig& config = QVClientConfig::shareClientConfig();
    // With 9.9.0 both offered and silenced, (false, false) is refused and (true, false) is shown,
    // because the first argument marks a user's check. Once 9.8.0 is stored the versions differ
    // and the silent check shows the offer again. The second argument, the store build, overrides
    // even a user's check.
    config.updateApps(QJsonObject{{"ignoreShowable", true}});
    EXPECT_FALSE(QVUpdateChecker::shouldShowUpdate(false, false));
    EXPECT_TRUE(QVUpdateChecker::shouldShowUpdate(true, false));
    QVUserDefaults::standardUserDefaults().setObjectForKey(QStringLiteral("9.8.0"), QVUpdateWC::kUpdateNotifyKey);
    EXPECT_TRUE(QVUpdateChecker::shouldShowUpdate(false, false)) << "another version is offered again";
    EXPECT_FALSE(QVUpdateChecker::shouldShowUpdate(true, true)) << "the store build shows nothing";
    // The configuration is a shared object that TearDown() does not reset, so the flag is switched
    // off here.
    config.updateApps(QJsonObject{{"ignoreShowable", false}});
}

TEST_F(UpdateCheck, AForcedOfferRunsModallyAndClosingItEndsTheProgram)
{
    offer("forced");
    checker.handleCheckUpdate();
    ASSERT_TRUE(waitDone());
    ASSERT_TRUE(checker.updateWc());
    QVUpdateWC* w = checker.updateWc();
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->forceUpdate());
    EXPECT_EQ(w->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(w->headlineText(), u"检测到重大更新，请升级至最新版");
    // Only a forced offer's close is expected to reach the quit hook, and it must do so once.
    w->close();
    EXPECT_EQ(quits, 1);
}

TEST_F(UpdateCheck, RefusalsAndFailuresShowTheErrorAlertOnlyToTheUser)
{
    offer("optional", 2);
    checker.autoCheckUpdate();
    ASSERT_TRUE(waitDone());
    EXPECT_FALSE(checker.resultAlert()) << "a silent check says nothing";
    checker.handleCheckUpdate();
    ASSERT_TRUE(waitDone());
    ASSERT_TRUE(checker.resultAlert());
    EXPECT_EQ(checker.resultAlert()->text(), u"更新错误！");
    EXPECT_EQ(checker.resultAlert()->informativeText(), u"获取升级信息时出现错误，请稍后再试。");
    EXPECT_FALSE(checker.updateWc() && checker.updateWc()->isVisible());

    // No answer at all (the request fails).
    checker.resultAlert()->close();
    bool asked = false;
    // Takes the place of the network request and reports the failure before it returns, so the
    // checker has to accept an outcome that arrives inside its own request call.
    checker.hooks().request = [&](std::function<void(const QJsonValue&)>, std::function<void()> failed) {
        asked = true;
        failed();
    };
    checker.handleCheckUpdate();
    ASSERT_TRUE(waitDone());
    EXPECT_TRUE(asked);
    // The alert was closed before this check, so seeing it again proves that this failure raised
    // it.
    EXPECT_TRUE(checker.resultAlert()->isVisible());
    EXPECT_EQ(checker.resultAlert()->text(), u"更新错误！");

    // "0000" without a patch clears the offer: the user sees the up-to-date alert.
    checker.hooks().request = [](std::function<void(const QJsonValue&)> answered, std::function<void()>) {
        answered(QJsonObject{{"ro", QJsonObject{{"respCode", "0000"}}}});
    };
    checker.handleCheckUpdate();
    ASSERT_TRUE(waitDone());
    EXPECT_EQ(checker.resultAlert()->text(), u"您的软件是最新版本！");
    EXPECT_FALSE(QVClientConfig::shareClientConfig().shouldUpdate());
    EXPECT_TRUE(QVClientConfig::shareClientConfig().needUpdateVersion().isEmpty());
}

} // namespace updatecheckertest
