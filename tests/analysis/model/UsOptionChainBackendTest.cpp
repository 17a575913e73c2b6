// The option chain model against the local back end: AAPL's expiry list and the chosen expiry's
// strikes through the strategy request handler, the visible contracts quoted, the underlying's
// price from its basic quote, and the quotes following the live price; every request within its
// budget and answered.
#include "analysis/model/options/QVUsOptionChainModel.h"
#include "data/center/QVDataCenter.h"
#include "net/socket/QVIPItem.h"
#include "net/socket/QVSocketManager.h"
#include "tests/net/HttpTestHelpers.h"
#include "tests/support/BackendProcess.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/RequestBudgetCheck.h"

#include <QJsonArray>

#include <gtest/gtest.h>

namespace {

class UsOptionChainBackend : public ::testing::Test {
protected:
    void SetUp() override
    {
        QVDataCenter::resetForTesting();
        // A Wednesday in the regular session; the clock stands still so prices move only by trades.
        ASSERT_TRUE(backend.start({QStringLiteral("--clock-time"), QStringLiteral("2026-12-16T15:00:00-05:00")}))
            << backend.reason().toStdString();
        backend.control(QStringLiteral("/market/clock"), {{QStringLiteral("speed"), 0.001}});
        backend.control(QStringLiteral("/entitlement/session"),
                        {{QStringLiteral("sid"), sid}, {QStringLiteral("memberId"), QStringLiteral("80000001")}});
        launch = std::make_unique<httptest::LaunchWithBackend>(backend);
        session = std::make_unique<httptest::FakeSession>(sid);
        QVSocketManager& m = QVSocketManager::shareSocketManager();
        m.setAutomaticTimer(false);
        m.setReachabilityMonitoring(false);
        m.services().hasLogin = [] { return true; };
        m.services().sessionId = [this] { return sid; };
        m.setPtIpObj(QVIPItem::itemWithHost(QStringLiteral("127.0.0.1"), backend.platformPort()));
        m.setHqIpObj(QVIPItem::itemWithHost(QStringLiteral("127.0.0.1"), backend.quotePort()));
        m.setHqPushIpObj(QVIPItem::itemWithHost(QStringLiteral("127.0.0.1"), backend.pushPort()));
        m.buildSocketConnect();
        ASSERT_TRUE(httptest::waitFor([&] { return m.ptInited() && m.hqInited(); }));
        QVUsOptionChainModel::View view;
        // The strike table shows eight rows around the middle of the chosen expiry.
        view.visibleIndexPaths = [this] {
            QList<QVUsOptionChainModel::IndexPath> rows;
            const auto date = chain.selDateModel();
            const qint64 n = date ? date->showArray.size() : 0;
            for (qint64 r = std::max<qint64>(0, n / 2 - 4); r < std::min<qint64>(n, n / 2 + 4); ++r)
                rows.append({0, r});
            return rows;
        };
        chain.setView(view);
        // The terminal's server clock is not synced in this test: the back end's moment.
        chain.setClock([] { return QDateTime::fromString(QStringLiteral("2026-12-16T15:00:00-05:00"), Qt::ISODate); });
    }
    void TearDown() override
    {
        EXPECT_REQUESTS_WITHIN_BUDGET(backend);
        QVSocketManager::shareSocketManager().cutOffSocket();
        session.reset();
        launch.reset();
    }

    double liveLast()
    {
        return backend.controlGet(QStringLiteral("/market/quote?code=AAPL")).value(u"last").toDouble();
    }
    std::shared_ptr<QVStockModel> middleCall()
    {
        const auto date = chain.selDateModel();
        if (!date || date->showArray.isEmpty())
            return nullptr;
        return date->showArray.at(date->showArray.size() / 2)->callModel()->stockModel;
    }

    QString sid = QStringLiteral("sid-options");
    qvtest::BackendProcess backend;
    std::unique_ptr<httptest::LaunchWithBackend> launch;
    std::unique_ptr<httptest::FakeSession> session;
    QVUsOptionChainModel chain{2};
};

} // namespace

TEST_F(UsOptionChainBackend, AaplChainLoadsAndFollowsTheLivePrice)
{
    QVStockItem aapl;
    aapl.setSecurityCode(QStringLiteral("AAPL"));
    aapl.setDataType(QStringLiteral("20000"));
    chain.setSelectItem(aapl);
    ASSERT_TRUE(httptest::waitFor([&] {
        return chain.expireDateArr().size() >= 10 && chain.selDateModel() && chain.selDateModel()->dataArray;
    }));
    // The first expiry is this week's Friday, its AM-settled monthly, captioned with its days left.
    EXPECT_EQ(chain.selDateModel()->expireDate, QStringLiteral("2026-12-18"));
    EXPECT_FALSE(chain.firstExpiryExpired());
    EXPECT_GT(chain.selDateModel()->dataArray->size(), 20);

    chain.refreshAction(); // the second expiry's strikes and the visible quotes
    ASSERT_TRUE(httptest::waitFor([&] {
        const auto call = middleCall();
        return call && !call->bidPrice().isEmpty() && chain.expireDateArr()[1]->dataArray;
    }));
    ASSERT_TRUE(httptest::waitFor([&] { return std::abs(chain.lastPrice().toDouble() - liveLast()) < 0.005; }));
    const auto call = middleCall();
    const double before = call->lastPrice().toDouble();
    EXPECT_GT(before, 0);
    EXPECT_LT(call->bidPrice().toDouble(), call->askPrice().toDouble());

    // The underlying moves; the next refresh quotes the call the same way.
    const double spot0 = liveLast();
    for (int i = 0; i < 60 && std::abs(liveLast() - spot0) < 0.5; ++i)
        backend.control(QStringLiteral("/market/trade"), {{QStringLiteral("code"), QStringLiteral("AAPL")}, {QStringLiteral("count"), 20}});
    const double spot1 = liveLast();
    ASSERT_GE(std::abs(spot1 - spot0), 0.5);
    chain.refreshAction();
    ASSERT_TRUE(httptest::waitFor([&] { return std::abs(chain.lastPrice().toDouble() - spot1) < 0.005; }));
    ASSERT_TRUE(httptest::waitFor([&] { return middleCall()->lastPrice().toDouble() != before; }));
    EXPECT_EQ(middleCall()->lastPrice().toDouble() > before, spot1 > spot0);
    EXPECT_TRUE(backend.controlGet(QStringLiteral("/socket/unhandled")).value(u"unhandled").toArray().isEmpty());
}
