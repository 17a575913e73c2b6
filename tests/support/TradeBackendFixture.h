#pragma once

// A started back end with the three socket connections up and the trade-rules windows recorded:
// the common ground of the tests that drive the trade request facade against it. Header-only so
// that only the test folders that link the network layer include it.
#include "tests/support/TestEnvironment.h"
#include "tests/support/BackendProcess.h"
#include "tests/support/BuildPaths.h"
#include "core/base/QVNotificationCenter.h"
#include "core/env/CipherSettings.h"
#include "core/common/CommonTools.h"
#include "net/socket/QVIPItem.h"
#include "net/socket/QVSocketManager.h"
#include "net/trade/QVTradeServices.h"

#include <QJsonArray>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace qvtest {

class TradeBackendFixture : public ::testing::Test {
protected:
    BackendProcess backend;
    QVSocketManager* sockets = nullptr;
    // What the trade-rules helper was asked to show.
    QStringList warnings, alerts, windows;
    QList<bool> prompts;
    QVariantMap prefsStored;
    bool m_clockPinned = false;
    std::map<std::string, std::string> m_frontMonths;

    virtual QString sessionId() const { return QStringLiteral("sid-trade"); }
    // The member whose session sessionId() is (opened as its login would): the trade unlock
    // accepts only this member's accounts.
    virtual QString memberId() const { return QStringLiteral("80000001"); }
    // The session becomes the session of the member of a trade account, as when that member logs
    // in (tests that unlock several accounts in turn).
    void loginMemberOf(const char* account)
    {
        ASSERT_TRUE(backend.openMemberSession(sessionId(), BackendProcess::memberOfAccount(QString::fromLatin1(account))));
    }
    // Arguments of the back end (e.g. a fixed market clock); none by default.
    virtual QStringList backendArguments() const { return {}; }

    void SetUp() override
    {
        ASSERT_TRUE(backend.start(backendArguments())) << backend.reason().toStdString();
        ASSERT_TRUE(backend.openMemberSession(sessionId(), memberId()));
        ASSERT_TRUE(qv::CipherSettings::loadRsaPublicKeyFile(qvtest::tlsDir() + QStringLiteral("/trade_rsa_public.pem")));
        qv::TradeServices::resetForTesting();
        auto& s = qv::TradeServices::current();
        s.warningWin = [this](const QString& m, const QString& i) { warnings << m + u'|' + i; };
        s.alertTipMessage = [this](const QString& i) { alerts << i; };
        s.waringPopWcWithTit = [this](const QString&, const QString& i, const QString& m, const QString&,
                                      const QStringList&) {
            windows << m + u'|' + i;
            return 0;
        };
        s.derivativeLeaignWithPopWCWithIdealMoney = [this](bool v) { prompts << v; };
        s.setAccountPreference = [this](const QString& k, const QVariant& v) { prefsStored.insert(k, v); };
        s.hasLoginStockAccount = [] { return true; };

        sockets = &QVSocketManager::shareSocketManager();
        sockets->setAutomaticTimer(false);
        sockets->setReachabilityMonitoring(false);
        sockets->services().hasLogin = [] { return true; };
        const QString sid = sessionId();
        sockets->services().sessionId = [sid] { return sid; };
        sockets->setPtIpObj(QVIPItem::itemWithHost(QStringLiteral("127.0.0.1"), backend.platformPort()));
        sockets->setHqIpObj(QVIPItem::itemWithHost(QStringLiteral("127.0.0.1"), backend.quotePort()));
        sockets->setHqPushIpObj(QVIPItem::itemWithHost(QStringLiteral("127.0.0.1"), backend.pushPort()));
        sockets->buildSocketConnect();
        ASSERT_TRUE(waitFor([&] { return sockets->ptInited() && sockets->hqInited(); }));
    }

    // The back end started again with the arguments, the sockets connected to it anew.
    void restartBackend(const QStringList& arguments)
    {
        sockets->cutOffSocket();
        backend.stop();
        m_frontMonths.clear();
        ASSERT_TRUE(backend.start(arguments)) << backend.reason().toStdString();
        ASSERT_TRUE(backend.openMemberSession(sessionId(), memberId()));
        sockets->setPtIpObj(QVIPItem::itemWithHost(QStringLiteral("127.0.0.1"), backend.platformPort()));
        sockets->setHqIpObj(QVIPItem::itemWithHost(QStringLiteral("127.0.0.1"), backend.quotePort()));
        sockets->setHqPushIpObj(QVIPItem::itemWithHost(QStringLiteral("127.0.0.1"), backend.pushPort()));
        sockets->buildSocketConnect();
        ASSERT_TRUE(waitFor([&] { return sockets->ptInited() && sockets->hqInited(); }));
    }
    // The quote-push connection down, as before its first init at start-up or after a drop.
    void cutPushConnection()
    {
        sockets->cutOffHqPushSocket();
        ASSERT_TRUE(waitFor([&] {
            return sockets->hqPushSocket()->state() == QAbstractSocket::UnconnectedState && !sockets->hqPushInited();
        }));
    }
    // The quote-push connection up again, its init followed as the shell follows it: every
    // remembered subscription sent again, then the notice that the connection is ready.
    void reconnectPushAsTheShellDoes()
    {
        sockets->connectToAddress(QVSocketManager::HqPush);
        ASSERT_TRUE(waitFor([&] { return sockets->hqPushInited(); }));
        sockets->resubScribedAllPush(CommonTools::generalRequestID(sockets), 0);
        QVNotificationCenter::defaultCenter().postNotification(QStringLiteral("KQVNotificationHqPushInitSuccess"));
    }

    // The front month the back end lists for a futures main code on its market's day ("HSImain"
    // -> "HSI2612" on 16 December 2026), asked once per market clock (a pinned clock or a restart
    // asks again): tests name the live month, not one that expires.
    const char* frontMonth(const char* mainCode)
    {
        std::string& month = m_frontMonths[mainCode];
        if (month.empty())
            month = backend.frontFuturesMonth(QString::fromLatin1(mainCode)).toStdString();
        return month.c_str();
    }
    const char* hsiMonth() { return frontMonth("HSImain"); }

    // The back end again on a market clock from the moment (ISO 8601; its day's minutes made for
    // it) and the market seed.
    void restartBackendAt(const QString& clock, const QString& seed = QStringLiteral("7"))
    {
        restartBackend({QStringLiteral("--clock-time"), clock, QStringLiteral("--market-seed"), seed});
    }

    void TearDown() override
    {
        if (sockets)
            sockets->cutOffSocket();
        qv::TradeServices::resetForTesting();
        qv::CipherSettings::resetForTesting();
        if (m_clockPinned)
            qv::setServerClockProvider({});
    }

    // Sets the back end's market clock to the moment (ISO 8601) and gives the terminal the same
    // server clock, so that both sides see one trading phase whatever the time of day the test
    // runs at (the terminal otherwise reads the local clock until a server clock arrives).
    bool pinMarketClock(const QString& iso)
    {
        const QDateTime at = QDateTime::fromString(iso, Qt::ISODate);
        if (!at.isValid()
            || !backend.control(QStringLiteral("/market/clock"), {{QStringLiteral("time"), iso}}).value(u"ok").toBool())
            return false;
        m_frontMonths.clear();
        const qint64 offsetMs = at.toMSecsSinceEpoch() - QDateTime::currentMSecsSinceEpoch();
        qv::setServerClockProvider([offsetMs] {
            return qv::serverClockReadingAt(QDateTime::fromMSecsSinceEpoch(QDateTime::currentMSecsSinceEpoch() + offsetMs));
        });
        m_clockPinned = true;
        return true;
    }

    static bool waitFor(const std::function<bool()>& done, int ms = 8000) { return QTest::qWaitFor(done, qvtest::deadlineMs(ms)); }

    void setPrice(const char* code, const char* price)
    {
        const auto r = backend.control(QStringLiteral("/trade/price"),
                                       {{QStringLiteral("code"), QString::fromLatin1(code)},
                                        {QStringLiteral("price"), QString::fromLatin1(price)}});
        ASSERT_TRUE(r.value(u"ok").toBool());
    }

    QJsonObject newestOrder()
    {
        const QJsonArray list = backend.controlGet(QStringLiteral("/trade/orders")).value(u"orders").toArray();
        return list.isEmpty() ? QJsonObject() : list.last().toObject();
    }

    // The password as the login window sends it: encrypted with the trade public key.
    static QString encryptedPassword(const char* password = "246810")
    {
        return CommonTools::rsaEncryptWithPubKey(QString::fromLatin1(password));
    }
};

} // namespace qvtest
