#pragma once

// The condition-order window against the local back end, the trade account unlocked and the
// market clock pinned to a Wednesday morning in Hong Kong: the common ground of the form tests
// that open the window on a pinned trading day and read the stored orders back.
#include "core/common/CommonTools.h"
#include "core/env/QVNetEnvironConfig.h"
#include "data/clock/QVTimestamper.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/UserModel.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/cond_order.pb.h"
#include "proto/envelope.pb.h"
#include "tests/net/HttpTestHelpers.h"
#include "tests/support/TradeBackendFixture.h"
#include "trade/condorder/QVStockCondOrderVC.h"
#include "trade/condorder/QVStockCondOrderWC.h"
#include "trade/model/facade/QVTradeDataRequest.h"

#include <QJsonArray>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace qvtest {

class CondFormBackendFixture : public TradeBackendFixture {
protected:
    std::unique_ptr<httptest::LaunchWithBackend> launch;
    std::unique_ptr<QVStockCondOrderWC> window;
    QObject observer;
    qint64 clickMs = 100000;
    // The button every question is answered with (1000, the first: "继续").
    int answerButton = 1000;

    // The back end up and its clock pinned; the window comes with openWindow().
    void SetUp() override
    {
        TradeBackendFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(pinMarketClock(QStringLiteral("2026-12-16T10:00:00+08:00")));
    }

    // The terminal launched against the back end, the account unlocked, the window made.
    void openWindow()
    {
        launch = std::make_unique<httptest::LaunchWithBackend>(backend);
        UserModel::currentUser().setSid(sessionId());
        auto& s = qv::TradeServices::current();
        s.hostUrl = [] { return QVNetEnvironConfig::sharedConfig().getNetWorkStrWithKey(QStringLiteral("kHost")); };
        s.currentDealStateAllowShowData = [](int) { return true; };
        s.waringPopWcWithTit = [this](const QString&, const QString& i, const QString& m, const QString&,
                                      const QStringList&) {
            windows << m + u'|' + i;
            return answerButton;
        };
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000001"); });
        unlock();
        UserModel::currentUser().setHasLoginStockAccount(true);
        // The unlock above comes from a new device; the account's data show once it is known.
        QVPreferenceManager::setPreferenceValue(false, QStringLiteral("SSHNewDevicesLoginKey"));
        window = std::make_unique<QVStockCondOrderWC>();
    }

    void TearDown() override
    {
        if (backend.isRunning()) {
            EXPECT_EQ(backend.controlGet(QStringLiteral("/socket/unhandled")).value(u"unhandled").toArray(), QJsonArray());
        }
        window.reset();
        QVSocketNotifyCenter::defaultCenter().removeObserver(&observer);
        UserModel::currentUser().setHasLoginStockAccount(false);
        launch.reset();
        QVPreferenceManager::resetForTesting();
        TradeBackendFixture::TearDown();
    }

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

    // Opens the window on the stock with the base settings and the validity chosen; the trading
    // days are those of the pinned market day (the calendars are not loaded here).
    QVStockCondOrderVC* openForm(const std::optional<QVStockItem>& stock, const QVariantMap& base, int validity)
    {
        window->showCondOrderWithStockItem(stock, base);
        window->applySize(base.value(QStringLiteral("tradeType")).toInt(), base.value(QStringLiteral("orderType")).toInt());
        window->show();
        QVStockCondOrderVC* form = window->stockCondOrderVc();
        CondOrderTimeRules& t = form->timeRules();
        t.tradeDayList = {QVariantMap{{QVTimestamper::kTradeDayKey, QString::fromUtf8("2026/12/16周三")},
                                      {QVTimestamper::kTradeAllDayKey, QStringLiteral("1")}},
                          QVariantMap{{QVTimestamper::kTradeDayKey, QString::fromUtf8("2026/12/17周四")},
                                      {QVTimestamper::kTradeAllDayKey, QStringLiteral("1")}}};
        t.now = [] { return QStringLiteral("2026/12/16 10:00:00"); };
        form->chooseValidity(validity);
        return form;
    }

    // Sends a platform request and waits for its answer.
    QVPBResponsePtr ask(int type, const google::protobuf::Message& message)
    {
        QVPBResponsePtr answer;
        const QString id = CommonTools::generalRequestID(&observer);
        const QString name = QVSocketNotifyCenter::nameWithType(KSocketPtPbNotifyNamPrefix, type);
        QVSocketNotifyCenter::defaultCenter().addObserver(
            &observer,
            [&answer, id](const QVNotification& n) {
                const QVPBResponsePtr r = QVSocketNotifyCenter::responseOf(n);
                if (r && QString::fromStdString(r->requestid()) == id)
                    answer = r;
            },
            name);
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
