#pragma once

// QtTest's QTRY_VERIFY and QTRY_COMPARE record a failure in QtTest's own log, which a GoogleTest
// program neither prints nor counts: a condition that never came true passed in silence. Every
// test source gets these versions first (tests/CMakeLists.txt): they wait the same way (the event
// loop runs until the condition holds or the time is up) and then fail the GoogleTest case, and
// leave it as QtTest's do. Their time bounds go through qvtest::deadlineMs, so they stretch with the
// build and the machine's load.
#include <QTest>

#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#undef QTRY_VERIFY_WITH_TIMEOUT
#undef QTRY_VERIFY
#undef QTRY_COMPARE_WITH_TIMEOUT
#undef QTRY_COMPARE
#undef QTRY_VERIFY2_WITH_TIMEOUT
#undef QTRY_VERIFY2

#define QTRY_VERIFY_WITH_TIMEOUT(expr, timeout)                                                                   \
    do {                                                                                                          \
        ASSERT_TRUE(QTest::qWaitFor([&]() { return bool(expr); }, qvtest::deadlineMs(int(timeout)))) << "still false: " #expr;        \
    } while (false)

#define QTRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT(expr, 5000)

#define QTRY_VERIFY2_WITH_TIMEOUT(expr, message, timeout)                                                         \
    do {                                                                                                          \
        ASSERT_TRUE(QTest::qWaitFor([&]() { return bool(expr); }, qvtest::deadlineMs(int(timeout))))                                  \
            << "still false: " #expr " " << (message);                                                            \
    } while (false)

#define QTRY_VERIFY2(expr, message) QTRY_VERIFY2_WITH_TIMEOUT(expr, message, 5000)

#define QTRY_COMPARE_WITH_TIMEOUT(actual, expected, timeout)                                                      \
    do {                                                                                                          \
        (void)QTest::qWaitFor([&]() { return bool((actual) == (expected)); }, qvtest::deadlineMs(int(timeout)));                            \
        ASSERT_EQ(actual, expected);                                                                              \
    } while (false)

#define QTRY_COMPARE(actual, expected) QTRY_COMPARE_WITH_TIMEOUT(actual, expected, 5000)
