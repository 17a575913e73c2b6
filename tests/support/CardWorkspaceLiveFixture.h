#pragma once

// A member's panel cards against the local back end: the member's own database in a folder of
// the test's, a real-time member with Hong Kong level 2 and the US market shown, the sockets up
// with the push connection, the program's ranking snapshots and a Hong Kong trading morning.
// Everything the cards leave behind (subscriptions, panel and ranking services, the member and
// the database) goes at the end.
#include "data/member/QVRankingSnapshotServices.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/UserModel.h"
#include "data/storage/QVUserDataDBManager.h"
#include "data/storage/StorageContext.h"
#include "net/push/QVSocketSubscribeManager.h"
#include "net/ranking/QVRankingServices.h"
#include "ui/panels/PanelServices.h"
#include "tests/support/TradeBackendFixture.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qvtest {

class CardWorkspaceLiveFixture : public TradeBackendFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        qv::StorageContext context;
        const QString folder = m_dir.path();
        context.applicationSupportPath = [folder] { return folder; };
        context.memberNumber = [] { return QStringLiteral("80000001"); };
        qv::StorageContext::install(context);
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("80000001"); });
        QVUserDataDBManager::userDBManager().loadDatabase();
        UserModel::resetForTesting();
        UserModel& u = UserModel::currentUser();
        u.setStatus(QStringLiteral("6"));
        u.marketPermission().hkPermission = QStringLiteral("LV2");
        setUpMember(u);
        u.marketPermission().displayUSMarket = true;
        setUpBeforeBackend();
        TradeBackendFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(waitFor([&] { return sockets->hqPushInited(); }));
        // The program's ranking snapshots, as the shell installs them.
        qv::RankingSnapshotServices::install();
        // A weekday morning in Hong Kong: the market trades.
        ASSERT_TRUE(pinMarketClock(QStringLiteral("2026-12-16T10:30:00+08:00")));
    }
    void TearDown() override
    {
        TradeBackendFixture::TearDown();
        QCoreApplication::processEvents();
        QVSocketSubscribeManager::resetForTesting();
        qv::PanelServices::resetForTesting();
        qv::RankingServices::resetForTesting();
        UserModel::resetForTesting();
        QVUserDataDBManager::userDBManager().closeDataBase();
        QVPreferenceManager::setCurrentAccountProvider({});
    }

    // More of the member's entitlements, set before the US market is shown.
    virtual void setUpMember(UserModel&) {}
    // The last step before the back end starts (a skin, say).
    virtual void setUpBeforeBackend() {}

    QTemporaryDir m_dir;
};

} // namespace qvtest
