/*
 * Carries the steps the end-to-end tests share: a set market day with its clock arguments, the
 * start and stop of display, back end and terminal, and the user paths from login to a placed
 * condition order. Steps act on the screen through the driver and judge the outcome from the
 * widget map and from the back end's control replies. SetUp has to succeed first, and logIn comes
 * before the steps that click in the main window. A failed step returns false or an empty value,
 * often with a test failure already recorded, so a caller must look at the result to stop.
 */
#include "tests/e2e/RoadFixture.h"

#include "tests/support/BuildPaths.h"
#include "tests/support/RequestBudgetCheck.h"
#include "tests/support/UniverseNames.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace e2e {

namespace {

// The trading days of one of the back end's calendars ("10000" Hong Kong, "20000" the US), in order.
QList<QDate> tradingDaysOf(const char* calendar)
{
    // A file that cannot be opened, broken JSON and an unknown calendar name all give an empty
    // list, so callers see "no trading day" and not an error.
    QList<QDate> out;
    QFile calendars(qvtest::backendDataDir() + QStringLiteral("/calendars.json"));
    if (!calendars.open(QIODevice::ReadOnly))
        return out;
    const QJsonArray days = QJsonDocument::fromJson(calendars.readAll())
                                .object()
                                .value(u"calendars")
                                .toObject()
                                .value(QLatin1String(calendar))
                                .toArray();
    // An entry is a pair of strings, date and flag: ["20261230", "1"] adds 30 December 2026. The
    // flag is compared as text; a numeric 1 would read as an empty string and drop the day.
    for (const QJsonValue& v : days)
        if (v.toArray().at(1).toString() == u"1")
            out << QDate::fromString(v.toArray().at(0).toString(), QStringLiteral("yyyyMMdd"));
    // The lookups below return the first day that passes their test, which is the nearest one only
    // in ascending order.
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

// A set day keeps the tests independent of today's date. SetUp checks it against the Hong Kong
// calendar, so a new value must be a trading day there.
QDate roadMarketDay()
{
    return {2026, 12, 30};
}

bool isHongKongTradingDay(const QDate& day)
{
    return tradingDaysOf("10000").contains(day);
}

// Strictly later: a trading day passed in gives the one after it. A null date comes back when the
// calendar ends first.
QDate nextHongKongTradingDay(const QDate& day)
{
    for (const QDate& d : tradingDaysOf("10000"))
        if (d > day)
            return d;
    return {};
}

// Unlike nextHongKongTradingDay this includes the day passed in: `from` itself is returned when
// the US trades on it. A null date means the calendar has none left.
QDate firstUSTradingDayFrom(const QDate& from)
{
    for (const QDate& d : tradingDaysOf("20000"))
        if (d >= from)
            return d;
    return {};
}

QStringList roadMorningArguments()
{
    return RoadDriver::fastMorningOf(roadMarketDay());
}

// The time zone puts the offset into the text, so the moment does not depend on the machine's own
// zone: 10:00 becomes 2026-12-30T10:00:00+08:00.
QStringList roadMomentArguments(const QTime& hongKongTime)
{
    return {QStringLiteral("--clock-time"),
            QDateTime(roadMarketDay(), hongKongTime, QTimeZone("Asia/Hong_Kong")).toString(Qt::ISODate),
            QStringLiteral("--market-seed"), QStringLiteral("7")};
}

void RoadTest::SetUp()
{
    // A machine without the tools skips the test and does not fail it; the macro also returns from
    // SetUp, so nothing is started.
    if (const QString missing = RoadDriver::missingTools(); !missing.isEmpty())
        GTEST_SKIP() << "missing tools: " << missing.toStdString();
    ASSERT_TRUE(isHongKongTradingDay(roadMarketDay()))
        << "the back end's calendar does not trade on the roads' day " << roadMarketDay().toString(Qt::ISODate).toStdString();
    QString error;
    ASSERT_TRUE(d.startDisplay(&error)) << error.toStdString();
    ASSERT_TRUE(d.startRoadBackend(backendArguments(), &error)) << error.toStdString();
    // The back end already runs and the terminal does not: this is the last point where a variable
    // or language set on the driver still reaches the terminal's first start.
    beforeTerminal();
    // A fatal assertion inside beforeTerminal leaves only that function. Without this check the
    // terminal would start on a half-prepared state.
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(d.startTerminal(&error)) << error.toStdString();
}

void RoadTest::TearDown()
{
    // Printed before stopAll, and only the last 6000 bytes, where the end of the run is. The test
    // framework calls TearDown after a failed or skipped SetUp too, so stopAll also cleans up a
    // partial start.
    if (HasFailure())
        std::fprintf(stderr, "terminal log:\n%s\n", d.terminalLog().right(6000).constData());
    d.stopAll();
}

// On a timeout this records a failure but does not end the test: the caller gets a default Widget
// with an empty class and an empty rect. Callers that must stop test `cls.isEmpty()`.
Widget RoadTest::need(const WidgetTest& test, const char* what, int timeoutMs, std::source_location where)
{
    const std::optional<Widget> w = d.waitFor(test, timeoutMs, where);
    if (!w)
        ADD_FAILURE() << "not on screen: " << what;
    return w.value_or(Widget{});
}

bool RoadTest::logIn()
{
    // The first field gets two minutes, since the terminal may still be starting. The || chain
    // stops at the first input that fails, so Return is not pressed on a half-filled form.
    if (!d.fill(need(named(QStringLiteral("txtAccount")), "account field", 120000), QStringLiteral("13800000001"))
        || !d.fill(need(named(QStringLiteral("txtPwd")), "password field"), QStringLiteral("Demo1234"))
        || !d.key(QStringLiteral("Return")))
        return false;
    if (need(inWindowCls(QStringLiteral("QVMainWindowCtr")), "main window", 120000).cls.isEmpty())
        return false;
    // The main window can show before its sockets are up. All three counts must be above zero in
    // the same reply before later steps may rely on data and pushes.
    const bool connected = d.waitUntil(
        [&] {
            const QJsonObject c = d.backend().controlGet(QStringLiteral("/socket/connections"));
            return c.value(u"platform").toInt() > 0 && c.value(u"quote").toInt() > 0 && c.value(u"push").toInt() > 0;
        },
        120000);
    if (!connected)
        ADD_FAILURE() << "the terminal did not open its three connections";
    return connected;
}

bool RoadTest::openFromSearch(const QString& code)
{
    // The click on the title gives the main window the keyboard without pressing a control; the
    // keys typed next go to its search.
    if (!d.click(need(text(QStringLiteral("瑞曦汇行情交易软件")) && cls(QStringLiteral("QLabel")), "title")) || !d.typeText(code))
        return false;
    // Return opens whatever the search lists, so the whole code must be in the field before it is
    // pressed.
    if (!d.searchHolds(code)) {
        ADD_FAILURE() << "not on screen: search results for " << code.toStdString();
        return false;
    }
    // True means only that Return was sent; the security's page is not waited for here.
    return d.key(QStringLiteral("Return"));
}

// `error` is written without a check, so it must not be null. A missing title is also recorded as
// a test failure by need.
bool RoadTest::quitFromMainWindow(QString* error)
{
    // A closed window leaves the keyboard nowhere on a display without a window manager.
    if (!d.click(need(text(QStringLiteral("瑞曦汇行情交易软件")) && cls(QStringLiteral("QLabel")), "title"))) {
        *error = QStringLiteral("the main window's title is not on screen");
        return false;
    }
    return d.quitTerminal(error);
}

} // namespace e2e

namespace e2e {

// Turns the driver's reason into a test failure, so callers need only the bool.
bool RoadTest::unlockWithPassword()
{
    QString error;
    if (d.unlockTrading(&error))
        return true;
    ADD_FAILURE() << error.toStdString();
    return false;
}

// Whether a reminder was there is not passed on: its absence fails nothing.
void RoadTest::closeExpiryReminder()
{
    d.closeExpiryReminder();
}

// Finds a field by the title to its left, for fields without a name of their own to go by. The
// title is located once, now, and the returned test keeps copies of it and of `area`; after the
// window moves or scrolls, build a new test.
WidgetTest RoadTest::fieldOnRow(const Widget& area, const QString& title, const QString& fieldClass)
{
    const Widget titleLabel = need(text(title) && inWindowCls(area.windowCls) && inside(area.rect), "field title");
    return [titleLabel, area, fieldClass](const Widget& w) {
        // Same row means centres less than 8 pixels apart: with the title's centre at y 200,
        // fields centred from 193 to 207 match. The field's centre must also lie right of the
        // title's right edge.
        return w.cls == fieldClass && w.windowCls == area.windowCls && area.rect.contains(w.rect.center())
               && w.rect.center().x() > titleLabel.rect.right() && std::abs(w.rect.center().y() - titleLabel.rect.center().y()) < 8;
    };
}

// Presses the button once, then clicks through whatever confirmation windows appear until `done`
// holds or a minute has passed. A timeout returns false without recording a failure.
bool RoadTest::pressAndConfirm(const Widget& button, const std::function<bool()>& done, const QString& shotName,
                               const QStringList& ownWindows)
{
    if (!d.click(button))
        return false;
    // The main window, the pressed button's window and `ownWindows` are left out because they can
    // hold buttons with the same words; pressing one of those could send a second order.
    const WidgetTest elsewhere = [&](const Widget& w) {
        return w.cls == u"QPushButton" && w.windowCls != u"QVMainWindowCtr" && w.windowCls != button.windowCls
               && !ownWindows.contains(w.windowCls)
               && (w.text == u"买入" || w.text == u"卖出" || w.text == u"确认" || w.text == u"确定" || w.text == u"继续"
                   || w.text == u"下单" || w.text == u"确认改单");
    };
    bool shot = false;
    return d.waitUntil(
        [&] {
            // Tested before looking for questions, so nothing more is clicked once the goal is
            // reached.
            if (done())
                return true;
            const QList<Widget> asked = d.find(elsewhere);
            if (!asked.isEmpty()) {
                // Only the first question is pictured; a later one would overwrite the file of the
                // same name.
                if (!shot)
                    d.shot(shotName);
                shot = true;
                d.click(asked.first());
            }
            return false;
        },
        60000);
}

// A reply without an `orders` array counts as 0.
int RoadTest::orderCount()
{
    return int(d.backend().controlGet(QStringLiteral("/trade/orders")).value(u"orders").toArray().size());
}

// Takes the last entry of the back end's list as the newest; an empty list gives an empty object.
QJsonObject RoadTest::newestOrder()
{
    const QJsonArray orders = d.backend().controlGet(QStringLiteral("/trade/orders")).value(u"orders").toArray();
    return orders.isEmpty() ? QJsonObject() : orders.last().toObject();
}

// Reads the first row of the type and adds nothing up, unlike expectSitting, which sums the rows
// split by security. A type with no row gives 0. The figure is a running total, so compare two
// readings.
int RoadTest::requestsOf(int type)
{
    for (const QJsonValue& v : d.backend().controlGet(QStringLiteral("/socket/rates")).value(u"rates").toArray())
        if (v.toObject().value(u"requestMsgType").toInt() == type)
            return v.toObject().value(u"total").toInt();
    return 0;
}

void RoadTest::expectWithinBudgets(const char* step)
{
    // Faults are expected away, not asserted, so the test goes on and can report later steps too.
    const QStringList faults = qvtest::requestBudgetFaults(d.backend());
    EXPECT_TRUE(faults.isEmpty()) << "after " << step << ":\n" << faults.join(u'\n').toStdString();
}

// Checks that a page left alone does not ask too often. It reads the request totals, waits for the
// given number of main timer ticks, reads again and compares each request's growth with its
// allowance per tick.
void RoadTest::expectSitting(const char* page, int ticks, const QList<PerTick>& perTick)
{
    // The growth of this request type's total serves as the tick count, so the allowance follows
    // the terminal's own pace and not the wall clock.
    constexpr int kStatusBarTick = 45;
    const auto counts = [&] {
        const QJsonArray rates = d.backend().controlGet(QStringLiteral("/socket/rates")).value(u"rates").toArray();
        QList<int> out;
        // An empty code adds up the type's rows for all securities; a code picks out its own rows.
        const auto total = [&](int type, const QString& code) {
            int n = 0;
            for (const QJsonValue& v : rates) {
                const QJsonObject row = v.toObject();
                if (row.value(u"requestMsgType").toInt() == type
                    && (code.isEmpty() || row.value(u"securityCode").toString() == code))
                    n += row.value(u"total").toInt();
            }
            return n;
        };
        // The tick count comes first, so the total of `perTick` entry i sits at index i + 1.
        out.append(total(kStatusBarTick, QString()));
        for (const PerTick& p : perTick)
            out.append(total(p.requestType, p.securityCode));
        return out;
    };
    const QList<int> before = counts();
    QList<int> after = before;
    // The condition stores each reading in `after`, so the comparison uses the very reading that
    // met it. The deadline grows with the ticks: 5 ticks allow (5 + 4) * 3000 * 4 = 108000 ms.
    if (!d.waitUntil([&] { after = counts(); return after.first() - before.first() >= ticks; }, (ticks + 4) * 3000 * 4)) {
        ADD_FAILURE() << page << ": the main timer did not tick " << ticks << " times";
        return;
    }
    // Polling may notice late, so this can exceed `ticks`; the limits use the ticks really seen.
    const int ticked = after.first() - before.first();
    for (int i = 0; i < perTick.size(); ++i) {
        const PerTick& p = perTick.at(i);
        // For the limit below, an allowance times ticks of 2.5 gives 3 + 1 = 4, while an allowance
        // of 0 stays 0.
        const int sent = after.at(i + 1) - before.at(i + 1);
        // One more than the ticks allow: a tick may fall on either edge of the reading (none for a
        // request that may not come at all).
        const int most = int(std::ceil(p.maxPerTick * ticked)) + (p.maxPerTick > 0 ? 1 : 0);
        EXPECT_LE(sent, most)
            << page << ": request " << p.requestType
            << (p.securityCode.isEmpty() ? std::string() : " for " + p.securityCode.toStdString()) << " " << sent
            << " times in " << ticked << " ticks, at most " << p.maxPerTick << " a tick";
    }
    expectWithinBudgets(page);
}

// Needs the main window with the security's ticket open. It serves buy orders only, as the
// confirmation is recognised by its 买入 button. Passing means that one request 113 went out and the
// window closed.
bool RoadTest::placePriceCondition(const QString& code, const QString& trigger, const QString& quantity, const QString& shotPrefix)
{
    const WidgetTest inCondWindow = inWindowCls(QStringLiteral("QVStockCondOrderWC"));
    // The condition-order disclosure counts as accepted: its page is a web page, which the road's
    // display does not run.
    for (const char* member : {"60000001", "80000001"})
        if (!d.backend().control(QStringLiteral("/trade/disclosure"), {{QStringLiteral("member"), QString::fromLatin1(member)},
                                                                      {QStringLiteral("type"), QStringLiteral("cond")}})
                 .value(u"ok").toBool()) {
            ADD_FAILURE() << "the back end did not take the disclosure";
            return false;
        }
    d.shot(shotPrefix + QStringLiteral("0-ticket"));
    if (!d.click(need(named(QStringLiteral("firCondBtn")) && inWindowCls(QStringLiteral("QVMainWindowCtr")), "condition-order entrance")))
        return false;
    // A first use asks for the condition-order risk disclosure.
    const WidgetTest sheet = cls(QStringLiteral("QCheckBox")) && text(QStringLiteral("已阅读且完全理解揭示内容"));
    const WidgetTest codeInWindow = named(QStringLiteral("codeTextFiled")) && inCondWindow;
    // Either window may come first, so both are waited for; the disclosure steps run only if its
    // check box is there.
    if (!d.waitUntil([&] { return !d.find(sheet).isEmpty() || !d.find(codeInWindow).isEmpty(); }, 60000)) {
        d.shot(shotPrefix + QStringLiteral("0-nothing"));
        ADD_FAILURE() << "neither the disclosure nor the condition-order window";
        return false;
    }
    if (!d.find(sheet).isEmpty()) {
        d.shot(shotPrefix + QStringLiteral("0-disclosure"));
        // The box takes a tick once the disclosure's page has loaded.
        if (!d.waitUntil([&] {
                const QList<Widget> found = d.find(sheet);
                return !found.isEmpty() && found.first().enabled;
            }, 30000)) {
            d.shot(shotPrefix + QStringLiteral("0-disclosure-unloaded"));
            ADD_FAILURE() << "the disclosure's page did not load";
            return false;
        }
        const Widget box = need(sheet, "disclosure check box");
        // Aims 8 pixels in from the left edge at mid height, at the box itself and not the middle
        // of its label: a widget at (100, 200), 20 high, is clicked at (108, 210).
        if (!d.click(box.rect.topLeft() + QPoint(8, box.rect.height() / 2)))
            return false;
        const WidgetTest goOn = cls(QStringLiteral("QPushButton")) && text(QStringLiteral("继续"));
        // The button must be enabled as well as listed, or the click would do nothing. The || also
        // keeps `first()` from running on an empty list after a timeout.
        if (!d.waitUntil([&] {
                const QList<Widget> found = d.find(goOn);
                return !found.isEmpty() && found.first().enabled;
            }, 20000)
            || !d.click(d.find(goOn).first()))
            return false;
    }
    if (need(codeInWindow, "the condition-order window").cls.isEmpty())
        return false;
    // The name as the universe gives it (the security-master change check may add to it).
    need(named(QStringLiteral("codeName")) && inCondWindow && [name = qvtest::universeName(code)](const Widget& w) { return w.text.startsWith(name); },
         "the ticket's security in the window");
    need(named(QStringLiteral("titFiled")) && inCondWindow && text(QStringLiteral("条件单")), "window title");
    // The typed price starts at the last price once the quote is there.
    need([](const Widget& w) { return w.cls == u"TextFiledCursorSet" && w.windowCls == u"QVStockCondOrderWC" && w.text.contains(u'.'); },
         "the order price from the quote");
    d.shot(shotPrefix + QStringLiteral("1-window"));

    // Rise to the trigger; the quantity at the typed price. The fields sit between their steppers.
    const Widget triggerField = need(named(QStringLiteral("proPriTextFiled")) && inCondWindow, "trigger field");
    const Widget quantityField = need(named(QStringLiteral("entrNumTextFiled")) && inCondWindow, "quantity field");
    Widget inner = triggerField;
    inner.rect = triggerField.rect.adjusted(30, 0, -30, 0);
    if (!d.fill(inner, trigger))
        return false;
    inner = quantityField;
    // The wider trim on the right shifts the centre left: a field from x 100 to 299 becomes 130 to
    // 249, with its centre at 189 in place of 199.
    inner.rect = quantityField.rect.adjusted(30, 0, -50, 0);
    if (!d.fill(inner, quantity))
        return false;
    d.shot(shotPrefix + QStringLiteral("2-filled"));
    // Read before the press, so the checks below count only what this press sends.
    const int sentBefore = requestsOf(113);
    if (!d.click(need(named(QStringLiteral("placeAnOrderBtn")) && inCondWindow, "place button")))
        return false;
    // Warnings ("继续") may come before the confirmation window.
    const WidgetTest confirm = cls(QStringLiteral("QPushButton")) && text(QStringLiteral("买入")) && inWindowCls(QStringLiteral("QVDealDeteWindow"));
    const WidgetTest goOn = cls(QStringLiteral("QPushButton")) && text(QStringLiteral("继续"));
    bool confirmed = false;
    // Each round handles one window, a warning or the confirmation, and the confirmation wins if
    // both are up. Six rounds bound the loop should warnings keep coming.
    for (int step = 0; step < 6 && !confirmed; ++step) {
        if (!d.waitUntil([&] { return !d.find(confirm).isEmpty() || !d.find(goOn).isEmpty(); }, 60000)) {
            ADD_FAILURE() << "no confirmation after the press";
            return false;
        }
        if (!d.find(confirm).isEmpty()) {
            d.shot(shotPrefix + QStringLiteral("3-confirm"));
            confirmed = d.click(d.find(confirm).first());
        } else {
            d.click(d.find(goOn).first());
            // Lets the warning go before the next round, which could otherwise press the same one
            // again. The result is unused: a second warning with the same button is simply handled
            // in the next round.
            d.waitGone(goOn, 10000);
        }
    }
    if (!confirmed)
        return false;
    // The server's pre-check may ask once more ("确定" goes on).
    const WidgetTest question = cls(QStringLiteral("QPushButton")) && text(QStringLiteral("确定"))
                                && [](const Widget& w) { return w.windowCls != u"QVMainWindowCtr" && w.windowCls != u"QVStockCondOrderWC"; };
    // The request count is looked at first, so no question is answered after the order has gone
    // out.
    if (!d.waitUntil([&] {
            if (requestsOf(113) > sentBefore)
                return true;
            const QList<Widget> asked = d.find(question);
            if (!asked.isEmpty()) {
                d.shot(shotPrefix + QStringLiteral("3-question"));
                d.click(asked.first());
            }
            return false;
        }, 60000)) {
        ADD_FAILURE() << "request 113 was not sent";
        return false;
    }
    const bool closed = d.waitGone(codeInWindow, 60000);
    EXPECT_TRUE(closed) << "the accepted order leaves the window open";
    d.shot(shotPrefix + QStringLiteral("4-accepted"));
    // Read after the window closed, so a repeated request sent meanwhile shows up. A mismatch
    // fails the test but does not change the return value.
    EXPECT_EQ(requestsOf(113), sentBefore + 1) << "one press, one order";
    return closed;
}

bool RoadTest::condListShowsFired(const QString& code, const QString& shotName)
{
    // The grids are searched for the code without its market suffix: "00700.HK" becomes "00700".
    const QString shortCode = code.section(u'.', 0, 0);
    // The tab is found by its words; the ticket's entrance button is ruled out by name so that it
    // is not pressed instead.
    const WidgetTest condTab = inWindowCls(QStringLiteral("QVMainWindowCtr")) && [](const Widget& w) {
        return w.text.trimmed() == u"条件单" && w.name != u"firCondBtn";
    };
    if (!d.click(need(condTab, "the order panel's condition-order tab")))
        return false;
    // Both texts must be whole cells of one row, so another security's fired order does not pass.
    // Only the first rows, which the map lists, are searched.
    const WidgetTest firedRow = named(QStringLiteral("condTableGrid")) && [shortCode](const Widget& w) {
        return w.hasRow([&](const QStringList& row) { return row.contains(shortCode) && row.contains(QStringLiteral("已触发")); });
    };
    if (need(firedRow, "the fired order in the condition-order list").cls.isEmpty())
        return false;
    // Its placed order shows below once the row is clicked.
    const Widget grid = need(named(QStringLiteral("condTableGrid")), "the condition-order grid");
    // The point is measured from the grid's corner and does not follow the row found above, so the
    // fired order is expected at that place in the list.
    if (!d.click(grid.rect.topLeft() + QPoint(60, 36)))
        return false;
    const WidgetTest placedRow = named(QStringLiteral("condEntrustTableGrid")) && [shortCode](const Widget& w) {
        return w.hasRow([&](const QStringList& row) { return row.contains(shortCode); });
    };
    const bool placed = !need(placedRow, "the placed order under the condition order").cls.isEmpty();
    d.shot(shotName);
    return placed;
}

} // namespace e2e
