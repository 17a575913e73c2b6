#pragma once

// Chart data against the local back end over both roads: the sockets of the trade back-end
// fixture and the HTTPS host, the terminal launched against it on a session of the fixture's;
// and a delegate that keeps the K-line bars a request handler answered.
#include "models/chart/ChartVIewDataRequestHandel.h"
#include "proto/chart_data.pb.h"
#include "tests/net/HttpTestHelpers.h"
#include "tests/support/TradeBackendFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace qvtest {

class ChartSessionFixture : public TradeBackendFixture {
protected:
    std::unique_ptr<httptest::LaunchWithBackend> launch;
    std::unique_ptr<httptest::FakeSession> session;

    void SetUp() override
    {
        TradeBackendFixture::SetUp();
        if (HasFatalFailure())
            return;
        launch = std::make_unique<httptest::LaunchWithBackend>(backend);
        session = std::make_unique<httptest::FakeSession>(sessionId());
    }
    void TearDown() override
    {
        session.reset();
        launch.reset();
        TradeBackendFixture::TearDown();
    }
};

// The last K-line answer of a handler and the number of answers.
class KLineBars : public QObject, public ChartViewDataRequestHandelDelegate {
public:
    HqHistoryQueryKlineResponse kline;
    int answers = 0;
    void chartDataHandlerDidReceiveKLineData(ChartVIewDataRequestHandel*, const HqHistoryQueryKlineResponse& m,
                                             const QString&, bool) override
    {
        kline = m;
        ++answers;
    }
};

} // namespace qvtest
