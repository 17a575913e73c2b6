#pragma once
// The Hong Kong trade account 60000001 unlocked through the terminal's own request facade, as
// the unlock window does, for tests that drive the trade screens against the local back end.
#include "models/trade/facade/QVTradeDataRequest.h"
#include "net/trade/QVDealDataDelegate.h"
#include "proto/envelope.pb.h"
#include "tests/support/TestEnvironment.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QTest>

#include <gtest/gtest.h>

namespace qvtest {

// The codes of the trade logins the back end refused (and of the accepted one, 0).
struct TradeLoginCodes : QObject, QVDealDataDelegate {
    QList<int> codes;
    void loginIsNotSuccess(const PBResponse& r, const QString&) override { codes.append(r.responsecode()); }
};

// Logs in to 60000001 through the given facade with the password as the login window sends it
// (encrypted); a test failure when no answer comes or the back end refuses it. The facade is left
// without a delegate.
inline void unlockTradeAccount(QVTradeDataRequest& facade, const QString& encryptedPassword)
{
    TradeLoginCodes unlocker;
    facade.setDealDataDelegate(&unlocker);
    facade.loginTradePbRequest(QStringLiteral("60000001"), encryptedPassword, QStringLiteral("K"), QStringLiteral("0"),
                               QStringLiteral("device"));
    const bool answered = QTest::qWaitFor([&] { return !unlocker.codes.isEmpty(); }, qvtest::deadlineMs(8000));
    facade.setDealDataDelegate(nullptr);
    ASSERT_TRUE(answered);
    ASSERT_EQ(unlocker.codes.last(), 0);
}

// The same through a facade of its own.
inline void unlockTradeAccount(const QString& encryptedPassword)
{
    QVTradeDataRequest facade;
    unlockTradeAccount(facade, encryptedPassword);
}

} // namespace qvtest
