#pragma once

#include "backend/BackendServer.h"
#include "backend/tracking/TrackingEvents.h"
#include "tests/support/BackendServerFixture.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace qvtest {

// A back end at the replayed Hong Kong morning of 16 December 2026, 11:30, on a clock standing at
// that moment: its smart tracking service has events of every common kind, big trades among them.
class TrackingMorningFixture : public BackendServerFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(
            startServerAt(QDateTime(QDate(2026, 12, 16), QTime(11, 30), QTimeZone("Asia/Hong_Kong")), 1, QStringLiteral("00700.HK")));
        tracking = server->findChild<backend::TrackingEventService*>();
        ASSERT_NE(tracking, nullptr);
    }
    backend::TrackingEventService* tracking = nullptr;
};

} // namespace qvtest
