#pragma once

#include "tests/e2e/RoadDriver.h"

#include <QJsonObject>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>

namespace e2e {

// The market day of every road that needs no particular one: a Hong Kong and US trading day of
// the checked-in calendars (2026-12-30, a Wednesday), whatever the machine's date, so that a road
// run on any day at any hour sees the same market. A road that needs its own moment (a lunch, the
// US session) takes it on this day.
QDate roadMarketDay();
// Whether the back end's Hong Kong calendar trades on `day`.
bool isHongKongTradingDay(const QDate& day);
// The first Hong Kong trading day of the back end's calendar after `day` (invalid when none).
QDate nextHongKongTradingDay(const QDate& day);
// The first day on or after `from` on which the back end's US calendar trades (invalid when none).
QDate firstUSTradingDayFrom(const QDate& from);
// The back end's arguments for a fast morning (10:00) of roadMarketDay().
QStringList roadMorningArguments();
// The back end's arguments for roadMarketDay() at `hongKongTime`, at the market's own pace.
QStringList roadMomentArguments(const QTime& hongKongTime);

// A road of its own: a private display, the back end started with backendArguments(), the
// terminal against it; the terminal's log is printed when a step failed.
class RoadTest : public ::testing::Test {
protected:
    // Default: roadMorningArguments().
    virtual QStringList backendArguments() { return roadMorningArguments(); }
    // Runs once the back end is up, before the terminal starts (a road's own services).
    virtual void beforeTerminal() {}
    void SetUp() override;
    void TearDown() override;
    // The widget once on screen; a failure naming `what` when it does not come.
    Widget need(const WidgetTest& test, const char* what, int timeoutMs = 60000,
                std::source_location where = std::source_location::current());
    // Logs the first demo member in and waits for its three connections; false (with a failure
    // recorded) when a step did not come.
    bool logIn();
    // Opens a security's page from the main window's keyboard search (a click on its title first).
    bool openFromSearch(const QString& code);
    // Gives the main window the keyboard and quits by the Quit shortcut; false with the reason.
    bool quitFromMainWindow(QString* error);

    // ---- Trading ----
    // The trade password window, then the one-time code the back end logged; true once the window
    // is gone.
    bool unlockWithPassword();
    // The positions list reminds once of the account's derivatives near expiry when its rows
    // arrive; the reminder sits over the page and is closed.
    void closeExpiryReminder();
    // A field of a ticket or form on the row of its title (a label inside `area`'s window and rect).
    WidgetTest fieldOnRow(const Widget& area, const QString& title, const QString& fieldClass);
    // Presses the button and goes through what comes before the order leaves (warnings to go on,
    // a confirmation to accept: buttons of windows other than those named); true once `done`.
    bool pressAndConfirm(const Widget& button, const std::function<bool()>& done, const QString& shotName,
                         const QStringList& ownWindows = {});
    // The back end's orders of every member, oldest first.
    int orderCount();
    QJsonObject newestOrder();
    // How many requests of a type the terminal sent since the back end started.
    int requestsOf(int type);
    void expectWithinBudgets(const char* step);
    // A page that just sits open for `ticks` ticks of the main 3-second timer (counted by the
    // status bar's request 45, asked once a tick): each request type of `perTick` (type, and
    // security code or empty for every code) is asked at most that many times a tick, and every
    // type stays within its budget.
    struct PerTick {
        int requestType;
        QString securityCode;
        double maxPerTick; // below 1 for a request that comes every few ticks (0.5: every other one)
    };
    void expectSitting(const char* page, int ticks, const QList<PerTick>& perTick);

    // ---- Condition orders ----
    // From a ticket on the security: its condition-order entrance, the risk disclosure if asked,
    // a price condition (rise to `trigger`, `quantity` at the typed price) placed and confirmed.
    // True once the back end took request 113 and the window closed.
    bool placePriceCondition(const QString& code, const QString& trigger, const QString& quantity, const QString& shotPrefix);
    // The order panel's condition-order tab lists the security's order fired and, once its row is
    // clicked, the order it placed.
    bool condListShowsFired(const QString& code, const QString& shotName);

    RoadDriver d;
};

} // namespace e2e
