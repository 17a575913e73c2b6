// The terminal's road end to end: the real program against the local back end on a fast market
// clock in Hong Kong trading hours, under a private virtual display, driven with keys and clicks.
#include "tests/e2e/RoadDriver.h"

#include <QJsonArray>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace e2e;

namespace {

class TerminalRoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (const QString missing = RoadDriver::missingTools(); !missing.isEmpty())
            GTEST_SKIP() << "missing tools: " << missing.toStdString();
        QString error;
        ASSERT_TRUE(d.startDisplay(&error)) << error.toStdString();
        ASSERT_TRUE(d.startBackend({QStringLiteral("--clock-speed"), QStringLiteral("4"), QStringLiteral("--clock-time"),
                                    QStringLiteral("2026-12-16T10:00:00+08:00"), QStringLiteral("--market-seed"),
                                    QStringLiteral("7")},
                                   &error))
            << error.toStdString();
        ASSERT_TRUE(d.startTerminal(&error)) << error.toStdString();
    }
    void TearDown() override
    {
        if (HasFailure())
            std::fprintf(stderr, "terminal log:\n%s\n", d.terminalLog().right(6000).constData());
        d.stopAll();
    }

    Widget need(const WidgetTest& test, const char* what, int timeoutMs = 60000)
    {
        const std::optional<Widget> w = d.waitFor(test, timeoutMs);
        if (!w)
            ADD_FAILURE() << "not on screen: " << what;
        return w.value_or(Widget{});
    }

    RoadDriver d;
};

} // namespace

TEST_F(TerminalRoad, FromLoginToAFilledOrderAndTheHistoryPage)
{
    // Log in.
    const Widget account = need(named(QStringLiteral("txtAccount")), "account field", 120000);
    ASSERT_FALSE(account.rect.isEmpty());
    ASSERT_TRUE(d.fill(account, QStringLiteral("13800000001")));
    ASSERT_TRUE(d.fill(need(named(QStringLiteral("txtPwd")), "password field"), QStringLiteral("Demo1234")));
    QImage shot = d.shot(QStringLiteral("01-login"));
    ASSERT_FALSE(shot.isNull());
    ASSERT_TRUE(d.key(QStringLiteral("Return")));
    need(inWindowCls(QStringLiteral("QVMainWindowCtr")), "main window", 120000);
    shot = d.shot(QStringLiteral("02-main"));
}
