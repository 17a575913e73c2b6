#pragma once

// The terminal's sockets on the local back end with the push connection up, for a member with
// Hong Kong level 2 and the US market shown (extended sessions of both markets), and what the
// back end saw: the topics it holds for this terminal and the requests it logged.
#include "core/config/QVClientConfig.h"
#include "data/push/QVPushServices.h"
#include "data/security/QVStockItem.h"
#include "data/session/UserModel.h"
#include "tests/support/TradeBackendFixture.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QStringList>

#include <gtest/gtest.h>

namespace qvtest {

// The securities of a topic the back end holds for this terminal.
inline QStringList subscribedCodes(const BackendProcess& backend, const char* topic)
{
    QStringList codes;
    const QJsonArray clients = backend.controlGet(QStringLiteral("/push/subscriptions")).value(u"clients").toArray();
    for (const QJsonValue& c : clients)
        for (const QJsonValue& code : c.toObject().value(u"topics").toObject().value(QLatin1String(topic)).toArray())
            codes << code.toString();
    return codes;
}

class LiveQuoteFixture : public TradeBackendFixture {
protected:
    void SetUp() override
    {
        TradeBackendFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(waitFor([&] { return sockets->hqPushInited(); }));
        QVClientConfig::shareClientConfig().setBefAfterMarketType(1);
        UserModel::currentUser().marketPermission().hkPermission = QStringLiteral("LV2");
        UserModel::currentUser().marketPermission().displayUSMarket = true;
    }

    // The securities of a topic the back end holds for this terminal.
    QStringList subscribed(const char* topic)
    {
        return subscribedCodes(backend, topic);
    }

    static QVStockItem item(const char* code, const char* dataType)
    {
        return QVStockItem::itemWithCode(QString::fromLatin1(code), QString(), QString::fromLatin1(dataType));
    }

    // Requests of a type in the back end's log, oldest first.
    QList<QJsonObject> requests(int type)
    {
        QList<QJsonObject> out;
        const QJsonArray log = backend.controlGet(QStringLiteral("/socket/requests")).value(u"requests").toArray();
        for (const QJsonValue& v : log)
            if (v.toObject().value(u"requestMsgType").toInt() == type)
                out << v.toObject();
        return out;
    }
};

// The same with the push services the shell installs for such a member: every security pushed and
// refreshed, the US extended sessions shown (no overnight quotes), pushes drawn every 0.2 s.
class LivePushQuoteFixture : public LiveQuoteFixture {
protected:
    void SetUp() override
    {
        LiveQuoteFixture::SetUp();
        if (HasFatalFailure())
            return;
        qv::PushServices s;
        s.supportHQPush = [](const QVStockItem&) { return true; };
        s.supportAutoRefresh = [](const QVStockItem&) { return true; };
        s.isGreyMarketStock = [](const QString&) { return false; };
        s.supportBeforeAfter = [](qint64 market, qint64) { return market == 2; };
        s.isUSOverNightStock = [](const QVStockItem&) { return false; };
        s.pushFrequencyNum = [] { return 0.2; };
        qv::PushServices::install(s);
    }
    void TearDown() override
    {
        qv::PushServices::resetForTesting();
        LiveQuoteFixture::TearDown();
    }
};

} // namespace qvtest
