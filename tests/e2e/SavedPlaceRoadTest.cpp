// The main window's saved place across restarts, as a user meets it: the place the terminal was
// quit on comes back after the next login once the account logs in again with its password
// remembered (the first remembered login on a computer is a first login and opens the market
// tab); a login without the password remembered keeps what the account's flag says.
#include "tests/e2e/RoadFixture.h"

#include <gtest/gtest.h>

using namespace e2e;

namespace {

class SavedPlaceRoad : public RoadTest {
protected:
    // Logs in with "记住密码" as asked (the box keeps its state between runs).
    void logInRemembering(bool remember)
    {
        const Widget account = need(named(QStringLiteral("txtAccount")), "account field", 120000);
        ASSERT_TRUE(d.fill(account, QStringLiteral("13800000001")));
        ASSERT_TRUE(d.fill(need(named(QStringLiteral("txtPwd")), "password field"), QStringLiteral("Demo1234")));
        const Widget box = need(cls(QStringLiteral("QCheckBox")) && text(QString::fromUtf8("记住密码")), "remember box");
        const auto checked = [](const Widget& w) { return w.raw.value(QLatin1String("checked")).toBool(); };
        if (checked(box) != remember)
            ASSERT_TRUE(d.click(box));
        ASSERT_TRUE(d.waitUntil(
            [&] { return checked(need(cls(QStringLiteral("QCheckBox")) && text(QString::fromUtf8("记住密码")), "remember box")) == remember; },
            10000));
        ASSERT_TRUE(d.key(QStringLiteral("Return")));
        need(inWindowCls(QStringLiteral("QVMainWindowCtr")), "main window", 120000);
    }
    void restart()
    {
        QString error;
        ASSERT_TRUE(quitFromMainWindow(&error)) << error.toStdString();
        ASSERT_TRUE(d.startTerminal(&error)) << error.toStdString();
    }
    // The stock page shows 00700: its header names it.
    bool onTencentPage(int timeoutMs)
    {
        return d.waitUntil(
            [&] {
                for (const Widget& header : d.find(cls(QStringLiteral("QVStockInfoHeader")) && inWindowCls(QStringLiteral("QVMainWindowCtr"))))
                    if (!d.find(textContains(QStringLiteral("00700")) && inside(header.rect)).isEmpty())
                        return true;
                return false;
            },
            timeoutMs);
    }
};

} // namespace

TEST_F(SavedPlaceRoad, TheStockPageQuitOnComesBackAfterARememberedLogin)
{
    // Logins without the password remembered: the account's first-login flag stays as it was
    // (set), so the page quit on does not come back.
    logInRemembering(false);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(openFromSearch(QStringLiteral("00700")));
    ASSERT_TRUE(onTencentPage(60000)) << "00700's page did not open";
    restart();
    if (HasFatalFailure())
        return;
    logInRemembering(false);
    if (HasFatalFailure())
        return;
    d.shot(QStringLiteral("place-01-not-remembered"));
    EXPECT_FALSE(onTencentPage(8000)) << "a first login restored the saved place";

    // The first login with the password remembered is this computer's first login of the account.
    ASSERT_TRUE(openFromSearch(QStringLiteral("00700")));
    ASSERT_TRUE(onTencentPage(60000)) << "00700's page did not open";
    restart();
    if (HasFatalFailure())
        return;
    logInRemembering(true);
    if (HasFatalFailure())
        return;
    d.shot(QStringLiteral("place-02-first-remembered"));
    EXPECT_FALSE(onTencentPage(8000)) << "a first login restored the saved place";

    // A known account: back on 00700's page after the next remembered login.
    ASSERT_TRUE(openFromSearch(QStringLiteral("00700")));
    ASSERT_TRUE(onTencentPage(60000)) << "00700's page did not open";
    restart();
    if (HasFatalFailure())
        return;
    logInRemembering(true);
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(onTencentPage(60000)) << "the terminal did not reopen on 00700's page";
    d.shot(QStringLiteral("place-03-restored"));
}
