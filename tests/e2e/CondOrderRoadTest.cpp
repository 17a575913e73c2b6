// The condition-order window in the real terminal: from the trade tab's ticket, after the unlock,
// "条件单入口" opens the window on the ticket's security; a price condition typed there is
// confirmed and accepted by the back end, and the window closes. A trade across the trigger then
// fires it, and the order panel's condition-order tab lists it fired with the order it placed.
#include "tests/e2e/RoadDriver.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/RequestBudgetCheck.h"
#include "tests/support/UniverseNames.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace e2e;

namespace {

class CondOrderRoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (const QString missing = RoadDriver::missingTools(); !missing.isEmpty())
            GTEST_SKIP() << "missing tools: " << missing.toStdString();
        // The last Hong Kong trading day before today, in trading hours.
        const QDate today = QDateTime::currentDateTime().toTimeZone(QTimeZone("Asia/Hong_Kong")).date();
        QDate day;
        QFile calendars(qvtest::backendDataDir() + QStringLiteral("/calendars.json"));
        ASSERT_TRUE(calendars.open(QIODevice::ReadOnly));
        for (const QJsonValue& v : QJsonDocument::fromJson(calendars.readAll()).object().value(u"calendars").toObject().value(u"10000").toArray())
            if (v.toArray().at(1).toString() == u"1") {
                const QDate d = QDate::fromString(v.toArray().at(0).toString(), QStringLiteral("yyyyMMdd"));
                if (d < today)
                    day = d;
            }
        if (!day.isValid() || day < today.addDays(-6))
            GTEST_SKIP() << "the back end's trading calendar does not reach " << today.toString(Qt::ISODate).toStdString();
        QString error;
        ASSERT_TRUE(d.startDisplay(&error)) << error.toStdString();
        ASSERT_TRUE(d.startRoadBackend(RoadDriver::fastMorningOf(day), &error)) << error.toStdString();
        ASSERT_TRUE(d.startTerminal(&error)) << error.toStdString();
    }
    void TearDown() override
    {
        if (HasFailure()) {
            std::fprintf(stderr, "terminal log:\n%s\n", d.terminalLog().right(6000).constData());
            const QList<QByteArray> lines = d.backend().log().split('\n');
            for (qsizetype i = std::max<qsizetype>(0, lines.size() - 30); i < lines.size(); ++i)
                std::fprintf(stderr, "backend: %s\n", lines.at(i).constData());
        }
        d.stopAll();
    }
    // The positions list on the trading page reminds once of the account's derivatives near
    // expiry when its rows arrive: the reminder is closed so that it does not take the keys.
    void closeExpiryReminder()
    {
        const std::optional<Widget> ok =
            d.waitFor(cls(QStringLiteral("QPushButton")) && text(QStringLiteral("确认")) && inWindowCls(QStringLiteral("QVCustomAlertWC")), 15000);
        if (!ok)
            return;
        d.shot(QStringLiteral("expiry-reminder"));
        d.click(*ok);
        d.waitGone(inWindowCls(QStringLiteral("QVCustomAlertWC")), 10000);
    }

    Widget need(const WidgetTest& test, const char* what, int timeoutMs = 60000)
    {
        const std::optional<Widget> w = d.waitFor(test, timeoutMs);
        if (!w)
            ADD_FAILURE() << "not on screen: " << what;
        return w.value_or(Widget{});
    }
    int requestsOf(int type)
    {
        for (const QJsonValue& v : d.backend().controlGet(QStringLiteral("/socket/rates")).value(u"rates").toArray())
            if (v.toObject().value(u"requestMsgType").toInt() == type)
                return v.toObject().value(u"total").toInt();
        return 0;
    }

    RoadDriver d;
};

const WidgetTest inCondWindow = inWindowCls(QStringLiteral("QVStockCondOrderWC"));

} // namespace

TEST_F(CondOrderRoad, TheTicketsEntranceOpensTheWindowAndItsOrderIsAccepted)
{
    ASSERT_TRUE(d.fill(need(named(QStringLiteral("txtAccount")), "account field", 120000), QStringLiteral("13800000001")));
    ASSERT_TRUE(d.fill(need(named(QStringLiteral("txtPwd")), "password field"), QStringLiteral("Demo1234")));
    ASSERT_TRUE(d.key(QStringLiteral("Return")));
    need(inWindowCls(QStringLiteral("QVMainWindowCtr")), "main window", 120000);

    // The trade tab, unlocked with the trade password and the one-time code.
    ASSERT_TRUE(d.click(need(cls(QStringLiteral("QVButton")) && inWindowCls(QStringLiteral("QVMainWindowCtr")) && inside(QRect(0, 380, 72, 70)), "trade button")));
    ASSERT_TRUE(d.click(need(cls(QStringLiteral("QPushButton")) && text(QStringLiteral("解锁交易")), "unlock button")));
    need(named(QStringLiteral("tempTextFied")) && inWindowCls(QStringLiteral("QVTradePwdWC")), "trade password entry");
    ASSERT_TRUE(d.typeText(QStringLiteral("246810")));
    ASSERT_TRUE(d.key(QStringLiteral("Return")));
    const Widget smsField = need(placeholder(QStringLiteral("请输入手机验证码")), "one-time code field");
    const QString code = d.waitForAuthCode();
    ASSERT_FALSE(code.isEmpty()) << "no one-time code in the back end's log";
    ASSERT_TRUE(d.fill(smsField, code));
    ASSERT_TRUE(d.click(need(text(QStringLiteral("确定")) && inWindowCls(QStringLiteral("QVTradePwdWC")), "confirm button")));
    ASSERT_TRUE(d.waitGone(text(QStringLiteral("解锁交易")), 60000)) << "trading stays locked";
    ASSERT_TRUE(d.waitGone(inWindowCls(QStringLiteral("QVTradePwdWC")), 60000));
    closeExpiryReminder();

    // The ticket on 00700, then its condition-order entrance.
    const Widget codeField = need(placeholder(QStringLiteral("代码/名称")) && inWindowCls(QStringLiteral("QVMainWindowCtr")), "code field");
    ASSERT_TRUE(d.fill(codeField, QStringLiteral("00700")));
    need(inWindowCls(QStringLiteral("QVPopWindow")), "code suggestions");
    ASSERT_TRUE(d.key(QStringLiteral("Return")));
    need(cls(QStringLiteral("QLabel")) && text(qvtest::universeName(QStringLiteral("00700.HK"))) && inWindowCls(QStringLiteral("QVMainWindowCtr")),
         "ticket security name");
    // The condition-order disclosure counts as accepted: its page is a web page, which this
    // display does not run.
    for (const char* member : {"60000001", "80000001"})
        ASSERT_TRUE(d.backend().control(QStringLiteral("/trade/disclosure"), {{QStringLiteral("member"), QString::fromLatin1(member)},
                                                                             {QStringLiteral("type"), QStringLiteral("cond")}})
                        .value(u"ok").toBool());
    d.shot(QStringLiteral("c0-ticket"));
    const Widget entrance = need(named(QStringLiteral("firCondBtn")) && inWindowCls(QStringLiteral("QVMainWindowCtr")), "condition-order entrance");
    ASSERT_TRUE(d.click(entrance));
    // A first use asks for the condition-order risk disclosure.
    const WidgetTest sheet = cls(QStringLiteral("QCheckBox")) && text(QStringLiteral("已阅读且完全理解揭示内容"));
    const WidgetTest codeInWindow = named(QStringLiteral("codeTextFiled")) && inCondWindow;
    const bool opened = d.waitUntil([&] { return !d.find(sheet).isEmpty() || !d.find(codeInWindow).isEmpty(); }, 60000);
    if (!opened) {
        d.shot(QStringLiteral("c0-nothing"));
        QStringList windows;
        for (const Widget& w : d.widgets())
            if (!windows.contains(w.windowCls + u'/' + w.cls + u'/' + w.text) && (w.cls.contains(u"Button") || w.cls.contains(u"Box")))
                windows << w.windowCls + u'/' + w.cls + u'/' + w.text;
        FAIL() << "neither the disclosure nor the window; windows: " << windows.join(u", ").toStdString();
    }
    if (!d.find(sheet).isEmpty()) {
        d.shot(QStringLiteral("c0-disclosure"));
        const Widget box = need(sheet, "disclosure check box");
        ASSERT_TRUE(d.click(box.rect.topLeft() + QPoint(8, box.rect.height() / 2)));
        const Widget goOn = need(cls(QStringLiteral("QPushButton")) && text(QStringLiteral("继续")), "disclosure continue");
        ASSERT_TRUE(d.waitUntil([&] {
            const QList<Widget> found = d.find(cls(QStringLiteral("QPushButton")) && text(QStringLiteral("继续")));
            return !found.isEmpty() && found.first().enabled;
        }, 20000));
        ASSERT_TRUE(d.click(goOn));
    }
    need(codeInWindow, "the condition-order window");
    const Widget name = need(named(QStringLiteral("codeName")) && inCondWindow && text(qvtest::universeName(QStringLiteral("00700.HK"))),
                             "the ticket's security in the window");
    Q_UNUSED(name);
    need(named(QStringLiteral("titFiled")) && inCondWindow && text(QStringLiteral("条件单")), "window title");
    // The typed price starts at the last price once the quote is there.
    const WidgetTest priceEdit = [](const Widget& w) {
        return w.cls == u"TextFiledCursorSet" && w.windowCls == u"QVStockCondOrderWC" && !w.text.isEmpty()
               && w.text.contains(u'.');
    };
    need(priceEdit, "the order price from the quote");
    d.shot(QStringLiteral("c1-window"));

    // A price condition: rise to 480, 100 shares at the typed price.
    const Widget trigger = need(named(QStringLiteral("proPriTextFiled")) && inCondWindow, "trigger field");
    ASSERT_TRUE(d.fill(Widget{trigger.window, trigger.windowCls, {}, {}, {}, {}, {}, trigger.rect.adjusted(30, 0, -30, 0)},
                       QStringLiteral("480")));
    const Widget quantity = need(named(QStringLiteral("entrNumTextFiled")) && inCondWindow, "quantity field");
    ASSERT_TRUE(d.fill(Widget{quantity.window, quantity.windowCls, {}, {}, {}, {}, {}, quantity.rect.adjusted(30, 0, -50, 0)},
                       QStringLiteral("100")));
    d.shot(QStringLiteral("c2-filled"));
    const int sentBefore = requestsOf(113);
    ASSERT_TRUE(d.click(need(named(QStringLiteral("placeAnOrderBtn")) && inCondWindow, "place button")));
    // Warnings ("继续") may come before the confirmation window.
    bool confirmed = false;
    for (int step = 0; step < 6 && !confirmed; ++step) {
        const WidgetTest confirm = cls(QStringLiteral("QPushButton")) && text(QStringLiteral("买入")) && inWindowCls(QStringLiteral("QVDealDeteWindow"));
        const WidgetTest goOn = cls(QStringLiteral("QPushButton")) && text(QStringLiteral("继续"));
        ASSERT_TRUE(d.waitUntil([&] { return !d.find(confirm).isEmpty() || !d.find(goOn).isEmpty(); }, 60000))
            << "no confirmation after the press";
        if (!d.find(confirm).isEmpty()) {
            d.shot(QStringLiteral("c3-confirm"));
            ASSERT_TRUE(d.click(d.find(confirm).first()));
            confirmed = true;
        } else {
            ASSERT_TRUE(d.click(d.find(goOn).first()));
            d.waitGone(goOn, 10000);
        }
    }
    ASSERT_TRUE(confirmed);
    // The server's pre-check may ask once more ("确定" goes on).
    const WidgetTest question = cls(QStringLiteral("QPushButton")) && text(QStringLiteral("确定"))
                                && [](const Widget& w) { return w.windowCls != u"QVMainWindowCtr" && w.windowCls != u"QVStockCondOrderWC"; };
    ASSERT_TRUE(d.waitUntil([&] {
        if (requestsOf(113) > sentBefore)
            return true;
        const QList<Widget> asked = d.find(question);
        if (!asked.isEmpty()) {
            d.shot(QStringLiteral("c3-question"));
            d.click(asked.first());
        }
        return false;
    }, 60000)) << "request 113 was not sent";
    EXPECT_TRUE(d.waitGone(codeInWindow, 60000)) << "the accepted order leaves the window open";
    d.shot(QStringLiteral("c4-accepted"));
    EXPECT_EQ(requestsOf(113), sentBefore + 1) << "one press, one order";
    QStringList faults;
    for (const QString& f : qvtest::requestBudgetFaults(d.backend()))
        if (f.startsWith(u"request 113 ") || f.startsWith(u"request 10138 ") || f.startsWith(u"request 19 ")
            || f.contains(u"no handler") || f.contains(u"could not be read"))
            faults << f;
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();

    // A trade across the trigger fires the order; the order panel's "条件单" tab lists it fired,
    // with the order it placed below.
    const QString lastOrder = d.backend().controlGet(QStringLiteral("/trade/orders")).value(u"orders").toArray().last().toObject().value(u"orderId").toString();
    ASSERT_TRUE(d.backend().control(QStringLiteral("/market/trade"), {{QStringLiteral("code"), QStringLiteral("00700.HK")},
                                                                      {QStringLiteral("price"), 480}})
                    .value(u"ok").toBool());
    ASSERT_TRUE(d.waitUntil([&] {
        const QJsonArray orders = d.backend().controlGet(QStringLiteral("/trade/orders")).value(u"orders").toArray();
        return !orders.isEmpty() && orders.last().toObject().value(u"orderId").toString() != lastOrder;
    }, 60000)) << "the condition did not fire";
    const WidgetTest condTab = inWindowCls(QStringLiteral("QVMainWindowCtr")) && [](const Widget& w) {
        return w.text.trimmed() == u"条件单" && w.name != u"firCondBtn";
    };
    ASSERT_TRUE(d.click(need(condTab, "the order panel's condition-order tab")));
    const WidgetTest firedRow = named(QStringLiteral("condTableGrid")) && [](const Widget& w) {
        return w.hasRow([](const QStringList& row) { return row.contains(QStringLiteral("00700")) && row.contains(QStringLiteral("已触发")); });
    };
    need(firedRow, "the fired order in the condition-order list");
    const WidgetTest placedRow = named(QStringLiteral("condEntrustTableGrid")) && [](const Widget& w) {
        return w.hasRow([](const QStringList& row) { return row.contains(QStringLiteral("00700")); });
    };
    // Its placed order shows below once the row is clicked.
    const Widget grid = need(named(QStringLiteral("condTableGrid")), "the condition-order grid");
    ASSERT_TRUE(d.click(grid.rect.topLeft() + QPoint(60, 36)));
    need(placedRow, "the placed order under the condition order");
    d.shot(QStringLiteral("c5-list"));
    // The closed window leaves the keyboard nowhere on this display (no window manager hands it
    // back): the user clicks the main window's title before the Quit shortcut.
    ASSERT_TRUE(d.click(need(text(QStringLiteral("瑞曦汇行情交易软件")) && cls(QStringLiteral("QLabel")), "title")));
    QString error;
    EXPECT_TRUE(d.quitTerminal(&error)) << error.toStdString();
}
