// The main window's saved place across restarts, as a user meets it: the place the terminal was
// quit on comes back after the next login of an account this computer knows, with its password
// remembered or not (the account's first login on a computer opens the market tab).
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
        if (checked(box) != remember) {
            ASSERT_TRUE(d.click(box));
        }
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

TEST_F(SavedPlaceRoad, TheStockPageQuitOnComesBackAtTheNextLogin)
{
    // The account's first login here (the password not remembered, as the box starts): the
    // market tab.
    logInRemembering(false);
    if (HasFatalFailure())
        return;
    // The market tab's Hong Kong list; no stock page comes over it while the terminal goes on
    // for a few more turns (the place is chosen as the main window opens).
    need(cls(QStringLiteral("QVSubHKStockVC")) && inWindowCls(QStringLiteral("QVMainWindowCtr")), "the market tab's Hong Kong list");
    d.shot(QStringLiteral("place-01-first-login"));
    const qint64 listed = d.mapSeq();
    d.waitUntil([&] { return onTencentPage(0) || d.mapSeq() >= listed + 16; });
    EXPECT_FALSE(onTencentPage(0)) << "a first login opened a saved place";
    ASSERT_TRUE(openFromSearch(QStringLiteral("00700")));
    ASSERT_TRUE(onTencentPage(60000)) << "00700's page did not open";
    restart();
    if (HasFatalFailure())
        return;

    // A known account, the password still not remembered: back on 00700's page.
    logInRemembering(false);
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(onTencentPage(60000)) << "the terminal did not reopen on 00700's page";
    d.shot(QStringLiteral("place-02-restored"));
    restart();
    if (HasFatalFailure())
        return;

    // And with the password remembered.
    logInRemembering(true);
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(onTencentPage(60000)) << "the terminal did not reopen on 00700's page";
    d.shot(QStringLiteral("place-03-restored-remembered"));
}

TEST_F(SavedPlaceRoad, ASkinSwitchStaysOnTheStockPage)
{
    // The skin change builds the main window anew; the user stays on the page he was on, even on
    // the account's first login here.
    logInRemembering(false);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(openFromSearch(QStringLiteral("00700")));
    ASSERT_TRUE(onTencentPage(60000)) << "00700's page did not open";
    const qint64 opened = d.mapSeq();
    d.waitUntil([&] { return d.mapSeq() >= opened + 4; }, 15000);
    ASSERT_TRUE(d.click(need([](const Widget& w) { return w.acc == u"更换皮肤"; }, "skin button")));
    ASSERT_TRUE(d.click(need(
        [](const Widget& w) {
            return w.cls == u"QAction" && w.windowCls == u"QMenu" && w.raw.contains(u"checked") && !w.raw.value(u"checked").toBool();
        },
        "the other skin's entry")));
    ASSERT_TRUE(d.waitForMaps(3));
    const qint64 rebuilt = d.mapSeq();
    d.waitUntil([&] { return d.mapSeq() >= rebuilt + 8; }, 20000);
    EXPECT_TRUE(onTencentPage(30000)) << "the skin switch left 00700's page";
    EXPECT_TRUE(d.find(cls(QStringLiteral("QVSubHKStockVC")) && inWindowCls(QStringLiteral("QVMainWindowCtr")))
                    .isEmpty())
        << "the market list is shown after the skin switch";
    d.shot(QStringLiteral("place-04-skin-switched"));

    // The same from the settings window's display page: the pick closes the window and the
    // rebuilt main window is on 00700's page again.
    ASSERT_TRUE(d.click(need(RoadDriver::shows("设置") && inWindowCls(QStringLiteral("QVMainWindowCtr")) && inside(QRect(0, 400, 80, 2000)),
                             "settings button")));
    need(inWindowCls(QStringLiteral("QVSetterWindowCtr")), "settings window");
    bool onDisplayPage = false;
    for (int page = 0; page < 6 && !onDisplayPage; ++page) {
        const QList<Widget> item = d.find(named(QStringLiteral("settingsItem%1").arg(page)) && inWindowCls(QStringLiteral("QVSetterWindowCtr")));
        if (item.isEmpty())
            break;
        ASSERT_TRUE(d.click(item.first()));
        onDisplayPage = d.waitUntil(
            [&] { return !d.find(cls(QStringLiteral("QRadioButton")) && RoadDriver::shows("深色") && inWindowCls(QStringLiteral("QVSetterWindowCtr"))).isEmpty(); },
            5000);
    }
    ASSERT_TRUE(onDisplayPage) << "no display page with the skin buttons";
    const auto unchecked = [](const Widget& w) { return !w.raw.value(QLatin1String("checked")).toBool(); };
    const QList<Widget> skins = d.find(cls(QStringLiteral("QRadioButton")) && inWindowCls(QStringLiteral("QVSetterWindowCtr")));
    const Widget* other = nullptr;
    for (const Widget& w : skins)
        if ((w.text == u"深色" || w.text == u"白色") && unchecked(w))
            other = &w;
    ASSERT_TRUE(other) << "no unticked skin button";
    const Widget pick = *other;
    ASSERT_TRUE(d.click(pick));
    ASSERT_TRUE(d.waitForMaps(3));
    const qint64 again = d.mapSeq();
    d.waitUntil([&] { return d.mapSeq() >= again + 8; }, 20000);
    EXPECT_TRUE(onTencentPage(30000)) << "the settings window's skin pick left 00700's page";
    EXPECT_TRUE(d.find(cls(QStringLiteral("QVSubHKStockVC")) && inWindowCls(QStringLiteral("QVMainWindowCtr"))).isEmpty())
        << "the market list is shown after the settings window's skin pick";
    d.shot(QStringLiteral("place-05-settings-skin-switched"));
}
