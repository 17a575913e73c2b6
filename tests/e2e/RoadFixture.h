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

    RoadDriver d;
};

} // namespace e2e
