#pragma once

// The chart module against the local back end: the program's chart helper services, the chart
// module's own reset, a member account of the test's with the US market shown at US level 1,
// and the back end started again on a market clock when a test needs one.
#include "chart/model/ChartHelperServices.h"
#include "chart/model/ChartModuleServices.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/UserModel.h"
#include "tests/support/TradeBackendFixture.h"

#include <gtest/gtest.h>

namespace qvtest {

class ChartModuleBackendFixture : public TradeBackendFixture {
protected:
    // The account whose preferences the module reads and writes.
    virtual QString chartAccount() const { return QStringLiteral("70000094"); }

    void SetUp() override
    {
        TradeBackendFixture::SetUp();
        if (HasFatalFailure())
            return;
        qv::installChartHelperServices();
        qv::ChartModuleServices::resetForTesting();
        const QString account = chartAccount();
        QVPreferenceManager::setCurrentAccountProvider([account] { return account; });
        auto& rights = UserModel::currentUser().marketPermission();
        rights.displayUSMarket = true;
        rights.usHqPermission = 100;
    }
    // The back end again on a market clock from the moment (its day's minutes made for it).
    void restartAt(const char* iso) { restartBackendAt(QString::fromLatin1(iso)); }
    void TearDown() override
    {
        QVPreferenceManager::setCurrentAccountProvider({});
        TradeBackendFixture::TearDown();
    }
};

} // namespace qvtest
