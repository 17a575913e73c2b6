#pragma once

// The local back end on a Wednesday afternoon in New York (its clock nearly standing), one
// session's socket connections up and a US option chain model on the same clock: the common
// ground of the option analysis models' back-end tests.
#include "models/analysis/options/QVOptionsModel.h"
#include "models/analysis/options/QVOptsProfitStockModel.h"
#include "models/strategy/options/QVUsOptionChainModel.h"
#include "data/center/QVDataCenter.h"
#include "net/socket/QVSocketManager.h"
#include "tests/net/HttpTestHelpers.h"
#include "tests/support/BackendProcess.h"
#include "tests/support/BackendSockets.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/RequestBudgetCheck.h"

#include <QJsonArray>

#include <gtest/gtest.h>

#include <memory>

namespace analysistest {

class OptionChainBackendFixture : public ::testing::Test {
protected:
    OptionChainBackendFixture(const QString& sessionId, int chainType) : sid(sessionId), chain{quint64(chainType)} {}

    void SetUp() override
    {
        QVDataCenter::resetForTesting();
        ASSERT_TRUE(backend.start({QStringLiteral("--clock-time"), QStringLiteral("2026-12-16T15:00:00-05:00")}))
            << backend.reason().toStdString();
        backend.control(QStringLiteral("/market/clock"), {{QStringLiteral("speed"), 0.001}});
        backend.control(QStringLiteral("/entitlement/session"),
                        {{QStringLiteral("sid"), sid}, {QStringLiteral("memberId"), QStringLiteral("80000001")}});
        launch = std::make_unique<httptest::LaunchWithBackend>(backend);
        session = std::make_unique<httptest::FakeSession>(sid);
        QVSocketManager& m = qvtest::pointSocketsAt(backend, sid);
        m.buildSocketConnect();
        ASSERT_TRUE(httptest::waitFor([&] { return m.ptInited() && m.hqInited(); }));
        chain.setClock([] { return QDateTime::fromString(QStringLiteral("2026-12-16T15:00:00-05:00"), Qt::ISODate); });
    }
    void TearDown() override
    {
        EXPECT_REQUESTS_WITHIN_BUDGET(backend);
        QVSocketManager::shareSocketManager().cutOffSocket();
        session.reset();
        launch.reset();
    }
    // The requests of one type the back end received so far.
    QJsonArray requests(int type)
    {
        QJsonArray out;
        for (const QJsonValue& v : backend.controlGet(QStringLiteral("/socket/requests")).value(u"requests").toArray())
            if (v[u"requestMsgType"].toInt() == type)
                out.append(v);
        return out;
    }
    // A leg that knows only its contract's code.
    static QVOptsProfitStockModelPtr bareLeg(const QString& code)
    {
        auto contract = std::make_shared<QVStockModel>();
        contract->setSecurityCode(code);
        return std::make_shared<QVOptsProfitStockModel>(QVOptionsModel::modelWithModel(contract));
    }

    QString sid;
    qvtest::BackendProcess backend;
    std::unique_ptr<httptest::LaunchWithBackend> launch;
    std::unique_ptr<httptest::FakeSession> session;
    QVUsOptionChainModel chain;
};

} // namespace analysistest
