#pragma once

#include "tests/e2e/RoadDriver.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace e2e {

// The back end's arguments for a fast morning (10:00) of the last Hong Kong trading day of its
// calendar before today; empty when the calendar has none.
QStringList lastHongKongMorningArguments();

// A road of its own: a private display, the back end started with backendArguments(), the
// terminal against it; the terminal's log is printed when a step failed.
class RoadTest : public ::testing::Test {
protected:
    // Default: lastHongKongMorningArguments() (the road is skipped when that is empty).
    virtual QStringList backendArguments() { return lastHongKongMorningArguments(); }
    void SetUp() override;
    void TearDown() override;
    // The widget once on screen; a failure naming `what` when it does not come.
    Widget need(const WidgetTest& test, const char* what, int timeoutMs = 60000);
    // Logs the first demo member in and waits for its three connections; false (with a failure
    // recorded) when a step did not come.
    bool logIn();
    // Opens a security's page from the main window's keyboard search (a click on its title first).
    bool openFromSearch(const QString& code);
    // Gives the main window the keyboard and quits by the Quit shortcut; false with the reason.
    bool quitFromMainWindow(QString* error);

    RoadDriver d;
};

} // namespace e2e
