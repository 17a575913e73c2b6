/*
 * Runs the analytics client against a real back-end process and reads back what the collector
 * recorded. Events enter through the helper, travel over HTTPS and are fetched as JSON through the
 * back end's control interface.
 */
#include "tests/core/DiagnosticsTestSupport.h"

#include "tests/support/BackendProcess.h"
#include "core/base/QVLaunchSettings.h"
#include "core/diagnostics/QVAnalyticsHttpClient.h"
#include "core/diagnostics/QVZHelper.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

TEST(QVAnalyticsHttpClient, EventsReachTheBackEndsCollector)
{
    qvtest::BackendProcess backend;
    ASSERT_TRUE(backend.start()) << backend.reason().toStdString();
    // The test CA is trusted the way the program trusts it: through the launch settings.
    const QString savedCa = QVLaunchSettings::current().caFile;
    QVLaunchSettings::current().caFile = qvtest::BackendProcess::caFile();
    auto client = std::make_shared<QVAnalyticsHttpClient>();
    QVZHelper helper;
    helper.setAnalyticsClient(client);
    helper.setupSA(backend.httpsBaseUrl() + QStringLiteral("/sa"));
    helper.sa_bindingUserId(QStringLiteral("Q200"));
    helper.sa_trackWithActionName(QStringLiteral("Panel_Selected"), {{QStringLiteral("n"), 1}});

    QJsonArray events;
    ASSERT_TRUE(qvtest::waitFor([&] {
        events = backend.controlGet(QStringLiteral("/usage/events")).value(u"analytics").toArray();
        // Stops at two or more, so a surplus event is still caught by the exact list comparison
        // below.
        return events.size() >= 2;
    }));
    QStringList seen;
    for (const QJsonValue& v : events) {
        const QJsonObject e = v.toObject();
        EXPECT_EQ(e.value(u"project").toString(), QStringLiteral("default"));
        EXPECT_EQ(e.value(u"distinctId").toString(), QStringLiteral("Q200"));
        // A login carries no event name, so its entry is "login " with the trailing space.
        seen.append(e.value(u"type").toString() + u' ' + e.value(u"event").toString());
    }
    seen.sort();
    EXPECT_EQ(seen, (QStringList{QStringLiteral("login "), QStringLiteral("track Panel_Selected")}));

    // A collector address that is not HTTPS is never used.
    client->start(QStringLiteral("http://127.0.0.1:%1/sa").arg(backend.httpsPort()));
    client->track(QStringLiteral("dropped"), {});
    // The condition never holds: this only lets 200 ms pass, so that an event sent by mistake
    // could arrive before the count is checked again.
    qvtest::waitFor([] { return false; }, 200);
    EXPECT_EQ(backend.controlGet(QStringLiteral("/usage/events")).value(u"analytics").toArray().size(), 2);
    QVLaunchSettings::current().caFile = savedCa;
}
