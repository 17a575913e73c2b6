#pragma once

// The trade back end with the terminal launched against it for the test account (its session,
// the host and the account's preferences), the account unlocked on demand and platform requests
// sent outside the trade facade: the common ground of the condition-order and attached-leg tests.
// Widget-free, so that both the model tests and the window tests include it.
#include "core/common/CommonTools.h"
#include "core/env/QVNetEnvironConfig.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/UserModel.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/cond_order.pb.h"
#include "proto/envelope.pb.h"
#include "proto/stock_order.pb.h"
#include "tests/net/HttpTestHelpers.h"
#include "tests/support/SocketAnswers.h"
#include "tests/support/TradeBackendFixture.h"
#include "models/trade/facade/QVTradeDataRequest.h"

#include <QJsonArray>

#include <gtest/gtest.h>

#include <memory>

namespace qvtest {

// A Hong Kong limit buy of `qty` at `price`, not drawing on the buying power.
inline StockEntrustRequest hkLimitBuyRequest(const char* code, const char* price, const char* qty)
{
    StockEntrustRequest r;
    r.set_stockcode(code);
    r.set_entrustprice(price);
    r.set_entrustamount(qty);
    r.set_entrustbs("1");
    r.set_entrusttype("2");
    r.set_exchangetype("K");
    r.set_ext("{\"enableBalance\":\"0\"}");
    return r;
}

class LaunchedTradeFixture : public TradeBackendFixture {
protected:
    std::unique_ptr<httptest::LaunchWithBackend> launch;
    // Receives the answers ask() waits for; the tests may observe with it too (removed at the end).
    QObject observer;

    // The terminal launched against the back end on this session, with the test account's
    // preferences current.
    void launchTerminal()
    {
        launch = std::make_unique<httptest::LaunchWithBackend>(backend);
        UserModel::currentUser().setSid(sessionId());
        qv::TradeServices::current().hostUrl = [] {
            return QVNetEnvironConfig::sharedConfig().getNetWorkStrWithKey(QStringLiteral("kHost"));
        };
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000001"); });
    }

    // Sets the back end's market clock only (the terminal keeps its own); a test failure unless
    // accepted.
    void setClock(const char* time)
    {
        ASSERT_TRUE(backend.control(QStringLiteral("/market/clock"), {{QStringLiteral("time"), QString::fromLatin1(time)}})
                        .value(u"ok")
                        .toBool());
    }

    // The Hong Kong limit buy above, for the tests built on this fixture.
    static StockEntrustRequest hkLimitBuy(const char* code, const char* price, const char* qty)
    {
        return hkLimitBuyRequest(code, price, qty);
    }

    // Every socket request the back end received was handled (checked while it still runs).
    void expectEveryRequestHandled()
    {
        expectNoUnhandledRequests(backend);
    }

    void TearDown() override
    {
        QVSocketNotifyCenter::defaultCenter().removeObserver(&observer);
        launch.reset();
        QVPreferenceManager::resetForTesting();
        TradeBackendFixture::TearDown();
    }

    // The test account's trade login through a facade of its own; a test failure unless accepted.
    void unlock()
    {
        struct Unlocker : public QObject, public QVDealDataDelegate {
            QList<int> codes;
            void loginIsNotSuccess(const PBResponse& r, const QString&) override { codes << r.responsecode(); }
        };
        QVTradeDataRequest login;
        Unlocker u;
        login.setDealDataDelegate(&u);
        login.loginTradePbRequest(QStringLiteral("60000001"), encryptedPassword(), QStringLiteral("K"),
                                  QStringLiteral("0"), QStringLiteral("device"));
        ASSERT_TRUE(waitFor([&] { return !u.codes.isEmpty(); }));
        ASSERT_EQ(u.codes.last(), 0);
    }

    // Sends a platform request outside the facade and waits for its answer.
    QVPBResponsePtr ask(int type, const google::protobuf::Message& message)
    {
        QVPBResponsePtr answer;
        const QString id = CommonTools::generalRequestID(&observer);
        const QString name = QVSocketNotifyCenter::nameWithType(KSocketPtPbNotifyNamPrefix, type);
        catchAnswer(observer, name, id, answer);
        sockets->sendRequest(QVSocketManager::Pt, quint32(type), &message, id);
        EXPECT_TRUE(waitFor([&] { return bool(answer); })) << "no answer to " << type;
        QVSocketNotifyCenter::defaultCenter().removeObserver(&observer, name);
        return answer;
    }

    // The condition orders the back end keeps for the exchange (one page of 200).
    QList<CondOrder> listed(const char* exchange = "K")
    {
        StockCondOrderGetRequest get;
        get.set_exchangetype(exchange);
        get.set_pageno("0");
        get.set_pagesize("200");
        get.set_apiversion(3);
        return condOrdersFor(get);
    }

    // The condition orders the back end answers to a list request (114) as given.
    QList<CondOrder> condOrdersFor(const StockCondOrderGetRequest& get)
    {
        const QVPBResponsePtr r = ask(114, get);
        QList<CondOrder> out;
        if (!r || r->responsecode() != 0)
            return out;
        if (const auto page = qv::QVAnyPacking::unpackAs<StockCondOrderPageResponse>(r->payload()))
            for (const CondOrder& c : page->data())
                out << c;
        return out;
    }
};

} // namespace qvtest
