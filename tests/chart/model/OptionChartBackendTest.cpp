// A US option contract's page against the local back end: the chart data handler gets the
// contract's day of minutes, its day K-lines and its minute K-lines, and the snapshot's last
// price is the last minute's and the last K-line's.
#include "models/chart/ChartVIewDataRequestHandel.h"
#include "proto/basic_data.pb.h"
#include "proto/chart_data.pb.h"
#include "tests/net/HttpTestHelpers.h"
#include "tests/support/BackendProcess.h"
#include "tests/support/TradeBackendFixture.h"

#include <gtest/gtest.h>

namespace optionchart {

// Receives the handler's answers for the test. Each callback stores the newest message of its kind
// and raises the matching counter, and the test waits on that counter before it reads the message.
// A later answer of the same kind replaces the earlier one.
class Page : public QObject, public ChartViewDataRequestHandelDelegate {
public:
    int fsCount = 0, klineCount = 0, minuteCount = 0, detailCount = 0, failures = 0;
    HqMinuteLineDataResponse fs;
    HqHistoryQueryKlineResponse kline;
    HqHistoryQueryMinuteResponse minutes;
    HqBasicDataVo detail;

    void chartDataHandlerDidReceiveFsChartData(ChartVIewDataRequestHandel*, const HqMinuteLineDataResponse& m,
                                               const QString&, bool) override
    {
        // The message is stored before the count goes up, so a count above zero means that fs is
        // filled. The other callbacks keep the same order.
        fs = m;
        ++fsCount;
    }
    void chartDataHandlerDidReceiveKLineData(ChartVIewDataRequestHandel*, const HqHistoryQueryKlineResponse& m,
                                             const QString&, bool) override
    {
        kline = m;
        ++klineCount;
    }
    void chartDataHandlerDidRecvMinKlineData(ChartVIewDataRequestHandel*, const HqHistoryQueryMinuteResponse& m,
                                             const QString&, bool, bool) override
    {
        minutes = m;
        ++minuteCount;
    }
    void chartDataHandlerDidRecvStockDetailReqId(ChartVIewDataRequestHandel*, const HqBasicDataVo& d,
                                                 const QString&) override
    {
        detail = d;
        ++detailCount;
    }
    // A failure only counts here and ends no wait: a failed request shows first as a 15-second
    // timeout.
    void chartDataHandlerDidFail(ChartVIewDataRequestHandel*, const ChartDataRequestFailure&) override { ++failures; }
};

class OptionChartBackend : public qvtest::TradeBackendFixture {
protected:
    // A Wednesday afternoon in New York; the clock then almost stands, so prices move only by trades.
    QStringList backendArguments() const override
    {
        // 14:30 at offset -05:00 is five hours after New York's 9:30 open, so the day already has
        // minutes to chart.
        return {QStringLiteral("--clock-time"), QStringLiteral("2026-12-16T14:30:00-05:00")};
    }
    void SetUp() override
    {
        qvtest::TradeBackendFixture::SetUp();
        // A fatal assertion in the base SetUp leaves only that function. Without this check the
        // lines below would go on to use a back end that may not have started.
        if (HasFatalFailure())
            return;
        // At a thousandth of normal speed a full 15-second wait moves the market by about 15 ms,
        // so answers fetched one after another can be held to the same last price.
        backend.control(QStringLiteral("/market/clock"), {{QStringLiteral("speed"), 0.001}});
        launch = std::make_unique<httptest::LaunchWithBackend>(backend);
        session = std::make_unique<httptest::FakeSession>(sessionId());
        handler.setDelegate(&page);
        handler.setHostUrl(backend.httpsBaseUrl());
    }
    void TearDown() override
    {
        // Taken down in the reverse order of SetUp: the session, then the launch object made from
        // the backend, and the base fixture last.
        session.reset();
        launch.reset();
        qvtest::TradeBackendFixture::TearDown();
    }

    std::unique_ptr<httptest::LaunchWithBackend> launch;
    std::unique_ptr<httptest::FakeSession> session;
    ChartVIewDataRequestHandel handler;
    Page page;
};

} // namespace optionchart

using optionchart::OptionChartBackend;

TEST_F(OptionChartBackend, ContractPageGetsMinutesKlinesAndOneLastPrice)
{
    // This week's Friday, at the strike next to AAPL's close.
    const QString contract = QStringLiteral("AAPL261218C190000");
    const QString type = QStringLiteral("20003");
    // The snapshot comes first because its last price is the yardstick for the three chart
    // requests that follow.
    handler.reqBaseStockInfo(contract, type, QStringLiteral("header"));
    ASSERT_TRUE(waitFor([&] { return page.detailCount > 0; }, 15000));
    const double last = QString::fromStdString(page.detail.lastprice()).toDouble();
    EXPECT_GT(last, 0);

    handler.reqForChartData(contract, 0, 0, 0, type, QString());
    ASSERT_TRUE(waitFor([&] { return page.fsCount > 0; }, 15000));
    ASSERT_GT(page.fs.data_size(), 100);
    // Exact equality works without a tolerance because both doubles are parsed from decimal text:
    // equal prices parse to equal values. The size assertion above keeps the last index valid.
    EXPECT_EQ(QString::fromStdString(page.fs.data(page.fs.data_size() - 1).price()).toDouble(), last);

    handler.reqForChartData(contract, 2, 0, 100, type, QString());
    ASSERT_TRUE(waitFor([&] { return page.klineCount > 0; }, 15000));
    ASSERT_GT(page.kline.data_size(), 5);
    EXPECT_EQ(QString::fromStdString(page.kline.data(page.kline.data_size() - 1).close()).toDouble(), last);

    // The second argument picks the kind of chart and with it the callback: 0 came back as the
    // minute line, 2 as K-lines, and 7 is awaited as minute K-lines.
    handler.reqForChartData(contract, 7, 0, 50, type, QString());
    ASSERT_TRUE(waitFor([&] { return page.minuteCount > 0; }, 15000));
    ASSERT_GT(page.minutes.data_size(), 0);
    EXPECT_EQ(QString::fromStdString(page.minutes.data(page.minutes.data_size() - 1).close()).toDouble(), last);
    EXPECT_EQ(page.failures, 0);
}
