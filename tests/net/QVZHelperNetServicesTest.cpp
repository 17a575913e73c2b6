/*
 * Sends one action report and one event log through the helper's net services to a back-end
 * process, then asks that process what it received. The session and launch helpers are set up
 * before the services, and the replaced service functions before the helper gets them.
 */
#include "tests/net/HttpTestHelpers.h"
#include "net/diagnostics/QVZHelperNetServices.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

TEST(QVZHelperNetServices, ActionReportsAndEventLogsReachTheBackEndSigned)
{
    qvtest::BackendProcess backend;
    ASSERT_TRUE(backend.start()) << backend.reason().toStdString();
    httptest::LaunchWithBackend launch(backend);
    httptest::FakeSession session(QStringLiteral("S-session-1"));

    QVZHelper::Services services;
    qv::addNetServices(services);
    // Set after addNetServices, so its own setup cannot replace these functions.
    services.actionReportUrl = [&backend] { return backend.httpsBaseUrl(); };
    services.hasLogin = [] { return true; };
    services.imei = [] { return QStringLiteral("D"); };
    QVZHelper helper;
    helper.setServices(services);

    helper.dataCollectForTradePositionParams(QStringLiteral("Trade_Position_locking"),
                                             {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    helper.logCollectForKeyAndValue(QStringLiteral("HQ_NET_TIME"), QStringLiteral("[{\"stockCode\":\"00700\"}]"));

    // Declared outside the wait, so the last answer polled stays available to the checks below.
    QJsonObject events;
    // Both lists must be filled before anything is read, since the two reports may arrive at
    // different times and in either order.
    ASSERT_TRUE(httptest::waitFor([&] {
        events = backend.controlGet(QStringLiteral("/usage/events"));
        return !events.value(u"actions").toArray().isEmpty() && !events.value(u"eventLogs").toArray().isEmpty();
    })) << backend.log().toStdString();
    const QJsonObject action = events.value(u"actions").toArray().first().toObject();
    EXPECT_EQ(action.value(u"buzz").toObject().value(u"eventName").toString(), QStringLiteral("Trade_Position_locking"));
    // The three parameters travel as one string joined by "||".
    EXPECT_EQ(action.value(u"buzz").toObject().value(u"attr").toObject().value(u"groupBy").toString(),
              QStringLiteral("A||B||C"));
    // A session exists in this test, yet its id must not appear in the base part of an action
    // report.
    EXPECT_FALSE(action.value(u"base").toObject().contains(u"sid"));
    const QJsonObject log = events.value(u"eventLogs").toArray().first().toObject().value(u"buzz").toObject();
    EXPECT_EQ(log.value(u"eventName").toString(), QStringLiteral("HQ_NET_TIME"));
    EXPECT_EQ(log.value(u"deviceCategory").toString(), QStringLiteral("Mac"));
    EXPECT_EQ(log.value(u"imei").toString(), QStringLiteral("D"));
}
