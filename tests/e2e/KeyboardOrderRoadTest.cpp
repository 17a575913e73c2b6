// An order placed by keys alone in the real terminal: on 00700.HK's page the quick-trade key (F12)
// opens the fast trade window, whose trade password window holds the keyboard; the password and
// the one-time code are typed, and once that window goes the keyboard is back in the ticket. Tab
// goes price -> quantity -> 买入, Return presses it, Return confirms, and the order reaches the back
// end; a second Return on 买入 opens the confirmation again and Escape cancels it, sending nothing.
// The mouse only gives the main window the keyboard at the start (this display runs no window
// manager, which would have done so).
#include "tests/e2e/RoadFixture.h"
#include "tests/support/RequestBudgetCheck.h"

#include <QJsonArray>

#include <gtest/gtest.h>

using namespace e2e;

namespace {

const WidgetTest keysFastWindow = inWindowCls(QStringLiteral("QVFastDealAccountInfoWC"));
const WidgetTest keysPwdWindow = inWindowCls(QStringLiteral("QVTradePwdWC"));
const WidgetTest keysFocused = [](const Widget& w) { return w.focus; };

class KeyboardOrderRoad : public RoadTest {
protected:
    // What holds the keyboard now, for failure messages.
    QString holder() const
    {
        for (const Widget& w : d.widgets())
            if (w.focus)
                return QStringLiteral("%1/%2/%3 \"%4\"").arg(w.windowCls, w.cls, w.name, w.text);
        return QStringLiteral("nothing");
    }
    // Waits until the keyboard is in a widget that passes the test.
    bool keyboardIn(const WidgetTest& test, int timeoutMs = 30000)
    {
        return d.waitUntil([&] { return !d.find(keysFocused && test).isEmpty(); }, timeoutMs);
    }
};

} // namespace

TEST_F(KeyboardOrderRoad, F12ThePasswordTabAndReturnPlaceAnOrderAndEscapeCancelsOne)
{
    ASSERT_TRUE(logIn());
    ASSERT_TRUE(openFromSearch(QStringLiteral("00700")));
    need(named(QStringLiteral("fiveLevView")), "the order book of 00700's page");
    ASSERT_TRUE(d.click(need(text(QStringLiteral("瑞曦汇行情交易软件")) && cls(QStringLiteral("QLabel")), "title")));
    ASSERT_TRUE(d.key(QStringLiteral("F12")));
    need(named(QStringLiteral("titLabel")) && keysFastWindow, "the fast window's title");

    // The trade password window holds the keyboard: the six digits, then the one-time code.
    ASSERT_TRUE(keyboardIn(named(QStringLiteral("tempTextFied")) && keysPwdWindow)) << "the password entry lacks the keyboard; it is in " << holder().toStdString();
    ASSERT_TRUE(d.typeText(QStringLiteral("246810")));
    const WidgetTest codeField = placeholder(QStringLiteral("请输入手机验证码")) && keysPwdWindow;
    ASSERT_TRUE(d.waitUntil([&] { return !d.find(codeField).isEmpty() || d.find(keysPwdWindow).isEmpty(); }, 60000))
        << "the password was not taken";
    if (!d.find(codeField).isEmpty()) {
        const QString code = d.waitForAuthCode();
        ASSERT_FALSE(code.isEmpty()) << "no one-time code in the back end's log";
        ASSERT_TRUE(keyboardIn(keysPwdWindow && [](const Widget& w) { return w.cls == u"QLineEdit" || w.cls == u"QVLineEdit"; }))
            << "the code field lacks the keyboard; it is in " << holder().toStdString();
        ASSERT_TRUE(d.typeText(code));
        // The code field checks on Return: Return once the field reads the whole code, unless the
        // window has gone already. The back end keeps a code five minutes, so no wait for the
        // window to go by itself comes first (a sanitizer build stretched that wait past the
        // code's life, and the late Return sent a spent code).
        const WidgetTest codeTyped = keysPwdWindow && [code](const Widget& w) { return w.text == code; };
        ASSERT_TRUE(d.waitUntil([&] { return !d.find(codeTyped).isEmpty() || d.find(keysPwdWindow).isEmpty(); }))
            << "the code did not reach its field; the keyboard is in " << holder().toStdString();
        if (!d.find(keysPwdWindow).isEmpty()) {
            ASSERT_TRUE(d.key(QStringLiteral("Return")));
        }
    }
    ASSERT_TRUE(d.waitGone(keysPwdWindow, 60000)) << "the trade password window stays";
    d.shot(QStringLiteral("ko-01-unlocked"));
    // No expiry reminder comes on the roads' day: the account's one Hong Kong derivative matures in
    // March, past the reminder's seven trading days (and a reminder leaves the keyboard where it is).
    // The unlocked window asks the ticket's maxima while the quantity is being typed: what is typed
    // stays as typed.

    // The keyboard is back in the ticket, in its price or quantity field.
    const Widget ticket = need(cls(QStringLiteral("QVBuyAndSellTradeVC")) && keysFastWindow, "the window's ticket");
    need(cls(QStringLiteral("TextFiledCursorSet")) && keysFastWindow && text(QStringLiteral("00700")), "the ticket's code");
    const WidgetTest priceField = fieldOnRow(ticket, QStringLiteral("价格"), QStringLiteral("TextFiledCursorSet"));
    const WidgetTest quantityField = fieldOnRow(ticket, QStringLiteral("数量"), QStringLiteral("TextFiledCursorSet"));
    need(priceField && [](const Widget& w) { return w.text.contains(u'.'); }, "the price from the quote");
    ASSERT_TRUE(keyboardIn(keysFastWindow && inside(ticket.rect) && cls(QStringLiteral("TextFiledCursorSet"))))
        << "after the unlock the keyboard is in " << holder().toStdString();
    if (!d.find(keysFocused && priceField).isEmpty()) {
        ASSERT_TRUE(d.key(QStringLiteral("Tab")));
    }
    ASSERT_TRUE(keyboardIn(quantityField)) << "Tab from the price went to " << holder().toStdString();
    ASSERT_TRUE(d.key(QStringLiteral("ctrl+a")) && d.key(QStringLiteral("BackSpace")) && d.typeText(QStringLiteral("300")));
    need(quantityField && text(QStringLiteral("300")), "300 shares typed");
    // Tab goes on to the attached-order button, then to 买入.
    ASSERT_TRUE(d.key(QStringLiteral("Tab")));
    const WidgetTest attached = named(QStringLiteral("extConditionBtn")) && keysFastWindow;
    ASSERT_TRUE(keyboardIn(attached)) << "Tab from the quantity went to " << holder().toStdString();
    ASSERT_TRUE(d.key(QStringLiteral("Tab")));
    const WidgetTest buyButton = cls(QStringLiteral("QPushButton")) && text(QStringLiteral("买入")) && keysFastWindow && inside(ticket.rect);
    ASSERT_TRUE(keyboardIn(buyButton)) << "Tab from the attached-order button went to " << holder().toStdString();
    d.shot(QStringLiteral("ko-02-buy-holds-the-keyboard"));

    // Return presses 买入, Return confirms (and any notice before the confirmation).
    const int before = orderCount();
    const WidgetTest confirmation = inWindowCls(QStringLiteral("QVDealDeteWindow"));
    ASSERT_TRUE(d.key(QStringLiteral("Return")));
    ASSERT_TRUE(d.waitUntil([&] { return !d.find(confirmation).isEmpty(); }, 30000)) << "Return on 买入 opened no confirmation";
    d.shot(QStringLiteral("ko-03-confirmation"));
    ASSERT_TRUE(d.key(QStringLiteral("Return")));
    ASSERT_TRUE(d.waitUntil([&] { return orderCount() > before; }, 60000)) << "the order did not reach the back end";
    const QJsonObject placed = newestOrder();
    EXPECT_EQ(placed.value(u"code").toString(), QStringLiteral("00700.HK"));
    EXPECT_EQ(placed.value(u"quantity").toInt(), 300) << "the quantity as typed";
    ASSERT_TRUE(d.waitGone(confirmation, 30000));
    EXPECT_EQ(orderCount(), before + 1) << "the confirming Return placed a second order";

    // The keyboard is back in the fast window: on 买入 again, Return opens the confirmation and
    // Escape cancels it.
    ASSERT_TRUE(keyboardIn(keysFastWindow)) << "after the order the keyboard is in " << holder().toStdString();
    if (d.find(keysFocused && buyButton).isEmpty()) {
        ASSERT_TRUE(d.waitUntil([&] {
            if (!d.find(keysFocused && buyButton).isEmpty())
                return true;
            d.key(QStringLiteral("Tab"));
            d.waitForMaps(2, 10000);
            return false;
        }, 60000)) << "Tab does not reach 买入; the keyboard is in " << holder().toStdString();
    }
    ASSERT_TRUE(d.key(QStringLiteral("Return")));
    ASSERT_TRUE(d.waitUntil([&] { return !d.find(confirmation).isEmpty(); }, 30000)) << "the second Return opened no confirmation";
    ASSERT_TRUE(d.key(QStringLiteral("Escape")));
    ASSERT_TRUE(d.waitGone(confirmation, 30000)) << "Escape did not cancel";
    d.waitForMaps(3, 10000);
    EXPECT_EQ(orderCount(), before + 1) << "the cancelled confirmation sent an order";
    expectWithinBudgets("the keyboard's orders");

    QString error;
    EXPECT_TRUE(quitFromMainWindow(&error)) << error.toStdString();
}
