// The alerts page against the back end: the alert delivery settings (request 110, sent at every
// login) come back as the member stored them (request 109), and every request of the page is
// answered within its budget.
#include "tests/ui/settings/SettingsTestSupport.h"

#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/watchlist_alert.pb.h"
#include "tests/support/RequestBudgetCheck.h"
#include "ui/settings/QVSettingsRequests.h"
#include "ui/settings/QVWarningSettingVC.h"

using settingstest::SettingsBackendFixture;

namespace {

using AlertsPage = SettingsBackendFixture;

struct Read {
    bool answered = false;
    int code = -1;
    StockRemindSettingResponse settings;
};

Read readSettings(qv::SettingsSocketClient& client)
{
    Read r;
    client.send(110, nullptr, QStringLiteral("110"), [&r](const PBResponse* response) {
        r.answered = true;
        if (!response)
            return;
        r.code = response->responsecode();
        qv::QVAnyPacking::unpack(response->payload(), &r.settings);
    });
    QTest::qWaitFor([&] { return r.answered; }, qvtest::deadlineMs(8000));
    return r;
}

} // namespace

TEST_F(AlertsPage, TheAlertSettingsComeBackAsTheMemberStoredThem)
{
    QVWarningSettingVC page;
    page.requestUserWarningSetting();
    ASSERT_TRUE(waitFor([&] { return page.answersReceived() == 1; }));

    qv::SettingsSocketClient client;
    // A member who never chose: every way of telling on.
    Read r = readSettings(client);
    ASSERT_TRUE(r.answered);
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.settings.istooltip(), "1");
    EXPECT_EQ(r.settings.issound(), "1");
    EXPECT_EQ(r.settings.isappremind(), "1");

    // A set keeps all three switches; a set with a switch that is neither "0" nor "1" keeps none.
    for (const auto& [tooltip, sound, app, taken] :
         {std::tuple{"0", "1", "0", true}, std::tuple{"1", "x", "1", false}, std::tuple{"", "0", "0", false}}) {
        StockRemindSettingSetRequest set;
        set.set_istooltip(tooltip);
        set.set_issound(sound);
        set.set_isappremind(app);
        bool answered = false, success = false;
        client.send(109, &set, QStringLiteral("109"), [&](const PBResponse* response) {
            answered = true;
            CommonBoolResponse b;
            success = response && response->responsecode() == 0 && qv::QVAnyPacking::unpack(response->payload(), &b) &&
                      b.success();
        });
        ASSERT_TRUE(waitFor([&] { return answered; }));
        EXPECT_EQ(success, taken) << tooltip << sound << app;
        r = readSettings(client);
        EXPECT_EQ(r.settings.istooltip(), "0");
        EXPECT_EQ(r.settings.issound(), "1");
        EXPECT_EQ(r.settings.isappremind(), "0");
    }
    // The control endpoint seeds and reports them too.
    const QJsonObject seeded = memberSettings({{QStringLiteral("alertSettings"), QJsonObject{{QStringLiteral("isSound"), QStringLiteral("0")}}}});
    EXPECT_EQ(seeded.value(u"alertSettings").toObject().value(u"isSound").toString(), u"0");
    EXPECT_EQ(readSettings(client).settings.issound(), "0");
    EXPECT_REQUESTS_WITHIN_BUDGET(backend);
}
