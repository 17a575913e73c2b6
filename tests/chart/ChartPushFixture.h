#pragma once

// A chart fed the way pushes feed it, without a back end: a member with Hong Kong level 2, the
// US market shown and A shares, a push connection taken for ready, the subscriptions the chart
// takes recorded in `sent` ("+topic" and "-topic") instead of leaving, and a test clock `now`
// for the chart's delay model.
#include "core/config/QVClientConfig.h"
#include "data/session/UserModel.h"
#include "net/push/QVSocketSubscribeManager.h"
#include "net/socket/QVSocketManager.h"

#include <QDateTime>
#include <QStringList>

#include <gtest/gtest.h>

namespace qvtest {

class ChartPushFixture : public testing::Test {
protected:
    void SetUp() override
    {
        UserModel::resetForTesting();
        QVClientConfig::resetForTesting();
        auto& rights = UserModel::currentUser().marketPermission();
        rights.hkPermission = QStringLiteral("LV2");
        rights.displayUSMarket = true;
        rights.ASharePermission = true;
        // Subscriptions are taken only on a ready push connection; the sender stands in for it.
        QVSocketManager::shareSocketManager().setInited(QVSocketManager::HqPush, true);
        QVSocketSubscribeManager::sharedInstance().cleanOrderCounter();
        QVSocketSubscribeManager::sharedInstance().setSender(
            [this](bool subscribe, qint64, const QString& topic, const QString&, const QString&) {
                sent << (subscribe ? QStringLiteral("+") : QStringLiteral("-")) + topic;
            });
    }
    void TearDown() override
    {
        QVSocketSubscribeManager::sharedInstance().setSender({});
        QVSocketManager::shareSocketManager().setInited(QVSocketManager::HqPush, false);
        QVSocketSubscribeManager::sharedInstance().cleanOrderCounter();
        UserModel::resetForTesting();
        QVClientConfig::resetForTesting();
    }

    QDateTime now = QDateTime::fromMSecsSinceEpoch(1'800'000'000'000, Qt::UTC);
    QStringList sent;
};

} // namespace qvtest
