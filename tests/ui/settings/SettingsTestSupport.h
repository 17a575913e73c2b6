#pragma once

// The settings pages against the local back end: the three socket connections and the HTTPS
// layer pointed at it, a logged-in session whose preferences the back end keeps per session id,
// and the per-account preference store keyed by a fixed customer number.
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "tests/net/HttpTestHelpers.h"
#include "tests/support/RequestBudgetCheck.h"
#include "tests/support/TradeBackendFixture.h"
#include "ui/settings/QVSettingsHooks.h"

#include <QJsonObject>
#include <QTest>

#include <memory>

namespace settingstest {

inline constexpr char kCustomer[] = "C8800001";

// The store's account for the tests that run without a back end.
inline void useTestAccount()
{
    QVPreferenceManager::setCurrentAccountProvider([] { return QString::fromLatin1(kCustomer); });
}

class SettingsBackendFixture : public qvtest::TradeBackendFixture {
protected:
    QString sessionId() const override { return QStringLiteral("sid-settings"); }

    void SetUp() override
    {
        qvtest::TradeBackendFixture::SetUp();
        if (HasFatalFailure())
            return;
        launch = std::make_unique<httptest::LaunchWithBackend>(backend);
        useTestAccount();
        UserModel::currentUser().setSid(sessionId());
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(0);
    }
    void TearDown() override
    {
        // What the pages sent: every type within its budget and answered.
        EXPECT_REQUESTS_WITHIN_BUDGET(backend);
        launch.reset();
        qvtest::TradeBackendFixture::TearDown();
    }

    // The member preferences the back end holds for the session, as text by type.
    QString serverPref(int type)
    {
        return backend.control(QStringLiteral("/member/prefs/read"), {{QStringLiteral("sid"), sessionId()}})
            .value(u"prefs")
            .toObject()
            .value(QString::number(type))
            .toString();
    }
    void seedPref(int type, const QString& value)
    {
        backend.control(QStringLiteral("/member/prefs"), {{QStringLiteral("sid"), sessionId()},
                                                          {QStringLiteral("type"), type},
                                                          {QStringLiteral("value"), value}});
    }
    // {"notifyOption": n, "condConfig": {...}} after seeding the given members.
    QJsonObject memberSettings(QJsonObject seed = {})
    {
        seed.insert(QStringLiteral("sid"), sessionId());
        return backend.control(QStringLiteral("/member/settings"), seed);
    }
    // The next answer to a platform request type carries this code (the request changes nothing).
    void failNextSocket(int requestType, int code = 1, const QString& message = QStringLiteral("设置被拒绝"))
    {
        backend.control(QStringLiteral("/socket/next-code"), {{QStringLiteral("channel"), 0},
                                                               {QStringLiteral("requestMsgType"), requestType},
                                                               {QStringLiteral("code"), code},
                                                               {QStringLiteral("message"), message}});
    }
    // Every later answer to a platform request type is a CommonBoolResponse with success NO.
    void answerSuccessNo(int requestType)
    {
        backend.control(QStringLiteral("/socket/answer"), {{QStringLiteral("requestMsgType"), requestType},
                                                            {QStringLiteral("payloadType"), QStringLiteral("CommonBoolResponse")},
                                                            {QStringLiteral("payload"), QJsonObject{{QStringLiteral("success"), false}}}});
    }
    // The next answer of an HTTPS path: a "ro" with this code, or a transport failure (status 500).
    void failNextHttp(const QString& path, const QString& respCode)
    {
        QJsonObject o{{QStringLiteral("path"), path}, {QStringLiteral("once"), true}};
        if (respCode.isEmpty()) {
            o.insert(QStringLiteral("status"), 500);
        }
        else {
            o.insert(QStringLiteral("respCode"), respCode);
            o.insert(QStringLiteral("respMsg"), QStringLiteral("拒绝"));
        }
        backend.control(QStringLiteral("/http/fault"), o);
    }
    int socketRequests(int type)
    {
        int n = 0;
        for (const QJsonValue& v : backend.controlGet(QStringLiteral("/socket/requests")).value(u"requests").toArray())
            n += v[u"requestMsgType"].toInt() == type ? 1 : 0;
        return n;
    }

    std::unique_ptr<httptest::LaunchWithBackend> launch;
};

} // namespace settingstest
