#pragma once

// A market list over the local back end, in each skin (the parameter): a member's session on a
// Hong Kong trading morning moving fast, the terminal's platform and quote sockets connected to
// it, and at the end every request type within its budget and answered.
#include "data/theme/QVSkinThemeManager.h"
#include "net/socket/QVSocketManager.h"
#include "tests/support/BackendProcess.h"
#include "tests/support/BackendSockets.h"
#include "tests/support/RequestBudgetCheck.h"

#include <QTest>

#include <gtest/gtest.h>

namespace marketlisttest {

class LiveListFixture : public ::testing::TestWithParam<int> {
protected:
    qvtest::BackendProcess backend;
    QVSocketManager* sockets = nullptr;

    // Starts the back end and connects the sockets on session `sid` of member 80000001.
    void connectSession(const QString& sid)
    {
        ASSERT_TRUE(backend.start()) << backend.reason().toStdString();
        backend.control(QStringLiteral("/entitlement/session"),
                        {{QStringLiteral("sid"), sid}, {QStringLiteral("memberId"), QStringLiteral("80000001")}});
        backend.control(QStringLiteral("/market/clock"),
                        {{QStringLiteral("time"), QStringLiteral("2026-12-16T02:00:00Z")}, {QStringLiteral("speed"), 20}});
        sockets = &qvtest::pointSocketsAt(backend, sid);
        sockets->buildSocketConnect();
        ASSERT_TRUE(QTest::qWaitFor([&] { return sockets->ptInited() && sockets->hqInited(); }, qvtest::deadlineMs(15000)));
    }

    // The test's skin, rise and fall in their usual colours.
    void switchToSkin()
    {
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(GetParam());
        QVSkinThemeManager::shareSkinManager().updateRedGreenColor(false);
    }

    void TearDown() override
    {
        EXPECT_REQUESTS_WITHIN_BUDGET(backend);
        if (sockets)
            sockets->cutOffSocket();
    }
};

} // namespace marketlisttest
