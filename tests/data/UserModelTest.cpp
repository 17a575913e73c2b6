/*
 * Checks the life of the shared user session: filled from member JSON, opened and closed by its
 * session id, and emptied by a logout. A recording set of services notes each logout step with the
 * session state at that moment, so the tests can compare order as well as result. The full logout
 * test also starts a local back end, to see which session id the server logout carried. All tests
 * use the same UserModel object, and what one leaves there, such as its services, is met by the
 * next one run in the same process.
 */
#include "tests/net/HttpTestHelpers.h"
#include "backend/control/ServedSid.h"
#include "net/http/QVCookieStore.h"
#include "net/http/QVNetworking.h"
#include "core/base/QVSingleton.h"
#include "data/session/UserModel.h"
#include "data/center/QVDataCenter.h"
#include "data/push/QVPushServices.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// Records the logout steps it is asked for, with the session state at that moment.
class RecordingServices : public QVSessionServices {
public:
    // Notes being ended and being destroyed as separate steps, because logout treats the helpers
    // differently: the watchlist is ended and dropped, the shortcuts are just dropped, and the
    // remarks are ended but kept.
    class Helper : public QVSessionHelper {
    public:
        // Keeps a plain reference to the services object, which therefore has to outlive the
        // helper: the destructor still writes through it.
        Helper(RecordingServices& owner, QString name) : m_owner(owner), m_name(std::move(name)) {}
        ~Helper() override { m_owner.record(m_name + QStringLiteral(".dropped")); }
        void sessionDidEnd() override { m_owner.record(m_name + QStringLiteral(".end")); }

    private:
        RecordingServices& m_owner;
        QString m_name;
    };

    std::unique_ptr<QVSessionHelper> makeOptionalStocksManager() override
    {
        return std::make_unique<Helper>(*this, QStringLiteral("watchlist"));
    }
    std::unique_ptr<QVSessionHelper> makeShortcutDataCenter() override
    {
        return std::make_unique<Helper>(*this, QStringLiteral("shortcuts"));
    }
    std::unique_ptr<QVSessionHelper> makeStockRemarkCache() override
    {
        return std::make_unique<Helper>(*this, QStringLiteral("remarks"));
    }
    void saveTechPreferences() override { record(QStringLiteral("saveTech")); }
    void removeDeliveredNotifications() override { record(QStringLiteral("notifications")); }

    // Each step with whether a session id and the member number were still set.
    void record(const QString& step)
    {
        // A helper may be destroyed along with the session that owns it, and its destructor comes
        // here. Asking for the current user at that point would reach for an object that is going
        // away.
        if (!qv::Singleton<UserModel>::exists())
            return; // the session itself is going away
        const UserModel& u = UserModel::currentUser();
        // The suffixes show what was still set when the step ran: "remarks.end+sid+qvNo" means
        // both the session id and the member number, a bare "remarks.end" means neither.
        steps.append(step + (u.hasLogin() ? QStringLiteral("+sid") : QString())
                     + (u.qvNo().isEmpty() ? QString() : QStringLiteral("+qvNo")));
    }
    QStringList steps;
};

// Mixes numbers, texts and booleans on purpose: one status is the number 2, another the text "2",
// and one flag is true while the other is 1. The parser has to accept each form.
QJsonObject memberJson()
{
    return QJsonDocument::fromJson(R"({"tid": 880001, "stockAccount": "S-77", "qvNo": "Q1001", "countryCode": "852",
        "name": "Chan", "mobile": "91234567", "status": 6, "avatar": "https://img/a.png", "usStockStatus": 2,
        "hkFuturesStockStatus": "2", "agtStockStatus": 1, "hkMarginStatus": 1, "usMarginStatus": 0,
        "agtMarginStatus": "0", "flags": {"NPU_HQ_STM_OPTIONS_US": true, "NPU_HQ_STM_US_STOCK_ALLUS": 1}})")
        .object();
}

} // namespace

TEST(UserModel, MemberParseAndDerivedValues)
{
    UserModel& u = UserModel::currentUser();
    EXPECT_FALSE(u.hasLogin());
    EXPECT_EQ(u.sid(), QString());
    u.refreshUserModel(memberJson());
    // The number 880001 from the tid field must come out as plain digits, without an exponent or a
    // decimal part.
    EXPECT_EQ(u.memberId(), QStringLiteral("880001"));
    EXPECT_EQ(u.status(), QStringLiteral("6"));
    EXPECT_EQ(u.usStockStatus(), QStringLiteral("2"));
    EXPECT_EQ(u.qvNo(), QStringLiteral("Q1001"));
    EXPECT_EQ(u.stockAccount(), QStringLiteral("S-77"));
    EXPECT_TRUE(u.marketPermission().usOptionDeclaration);
    EXPECT_TRUE(u.marketPermission().usAllDeclaration);

    // A null member number becomes the empty text; an empty or non-object member changes nothing.
    QJsonObject m = memberJson();
    m.insert(QStringLiteral("qvNo"), QJsonValue::Null);
    u.refreshUserModel(m);
    EXPECT_EQ(u.qvNo(), QString());
    // The refresh before this left the number empty. A new value is needed to show that the next
    // two refreshes, an empty object and a plain text, do not touch it.
    u.setQvNo(QStringLiteral("kept"));
    u.refreshUserModel(QJsonObject());
    u.refreshUserModel(QJsonValue(QStringLiteral("not a member")));
    EXPECT_EQ(u.qvNo(), QStringLiteral("kept"));

    // Despite the method's name LV1 is enough; BMP and an unset level are not.
    for (const auto& [level, real] : {std::pair{"BMP", false}, {"LV1", true}, {"LV2", true}, {"", false}}) {
        u.marketPermission().hkPermission = QString::fromLatin1(level);
        EXPECT_EQ(u.canReadLv2(), real) << level;
    }
}

TEST(UserModel, SessionIdDrivesTheSessionProviderAndCookies)
{
    UserModel& u = UserModel::currentUser();
    EXPECT_EQ(QVSessionProvider::current(), &u);
    // Planted before the login so that the end of the session has something to remove. Clearing
    // the id must empty the cookie store, or the next session would send the old cookies.
    QVCookieStore::sharedStore().insertCookie(QNetworkCookie("stale", "1"));
    u.setSid(QStringLiteral("s-1"));
    EXPECT_TRUE(u.hasLogin());
    EXPECT_EQ(QVSessionProvider::currentSessionId(), QStringLiteral("s-1"));
    u.setSid(QString());
    EXPECT_FALSE(u.hasLogin());
    EXPECT_TRUE(QVCookieStore::sharedStore().cookies().isEmpty());
}

TEST(UserModel, LogoutRunsItsStepsInOrderAndLeavesNothingBehind)
{
    qvtest::BackendProcess backend;
    ASSERT_TRUE(backend.start()) << backend.reason().toStdString();
    // Has to be in place before the logout, whose request must reach this back end.
    httptest::LaunchWithBackend launch(backend);

    UserModel& u = UserModel::currentUser();
    auto services = std::make_shared<RecordingServices>();
    // The model shares ownership with the test, which keeps its own pointer to read the recorded
    // steps afterwards.
    u.setServices(services);
    u.refreshUserModel(memberJson());
    u.setSid(QStringLiteral("sid-leaving"));
    // From here on the account's fields get values that differ from their empty state, so each
    // check after the logout proves a reset. A field added to the session belongs both here and in
    // the checks below.
    u.setTradeVerifyType(QStringLiteral("2"));
    u.setHasLoginStockAccount(true);
    u.setHasLoginStockSpAccount(true);
    u.setLoginDealTimeOut(true);
    u.setAvoidSecretLogin(true);
    u.setUnitedBuyPowerFlag(true);
    u.setHasSetDealPwd(true);
    u.setHasEvaluation(true);
    u.setHasIDealMoney(true);
    u.setIsFirLoadAgent(true);
    u.setPanelAgentDatas({1, 2});
    u.setStockTradeSuspendDict({{QStringLiteral("start"), QStringLiteral("01:00")}});
    u.setFutureTradeSuspendDict({{QStringLiteral("start"), QStringLiteral("02:00")}});
    u.setTradeLoginSuspendDict({{QStringLiteral("start"), QStringLiteral("03:00")}});
    u.setImei(QStringLiteral("device-1"));
    u.marketPermission().hkPermission = QStringLiteral("LV2");
    u.whiteList().supportSpTrade = true;
    QByteArray password("secret-password");
    u.setReloginSecret(QVReloginSecret(QStringLiteral("Q1001"), std::move(password)));
    // These checks also create the helpers: the getters make them on first access, and logout
    // drops only those that exist.
    ASSERT_NE(u.optionalStocksManager(), nullptr);
    ASSERT_NE(u.shortcutDC(), nullptr);
    ASSERT_TRUE(u.hasReloginSecret());

    // The steps depend on their order. The remarks end while the session id is set, and the member
    // number must last until the indicators are saved, since they belong to that account.
    u.quitLogin();

    // The remark cache empties while the session id is still set; the account stays current for
    // the indicator save; the server logout went out signed with the leaving session id.
    EXPECT_EQ(services->steps, (QStringList{QStringLiteral("remarks.end+sid+qvNo"), QStringLiteral("shortcuts.dropped+qvNo"),
                                            QStringLiteral("watchlist.end+qvNo"), QStringLiteral("watchlist.dropped+qvNo"),
                                            QStringLiteral("saveTech+qvNo"), QStringLiteral("notifications+qvNo")}));
    // The request arrives some time after quitLogin returns, when the model's own session id is
    // already empty. It must therefore have taken the leaving id beforehand; servedSid gives the
    // form in which the back end reports it.
    ASSERT_TRUE(httptest::waitFor([&] {
        return backend.control(QStringLiteral("/https/seen"), {{QStringLiteral("path"), QStringLiteral("/passport/logout")}})
                   .value(u"base").toObject().value(u"sid").toString() == backend::servedSid(QStringLiteral("sid-leaving"));
    }));

    // Nothing of the account is left for the next one.
    EXPECT_FALSE(u.hasLogin());
    for (const QString& v : {u.memberId(), u.qvNo(), u.userName(), u.phoneNum(), u.countryCode(), u.tradeVerifyType(),
                             u.avatarPath(), u.status(), u.hkFuturesStockStatus(), u.usStockStatus(), u.agtStockStatus(),
                             u.hkMarginStatus(), u.usMarginStatus(), u.agtMarginStatus(), u.stockAccount()})
        EXPECT_TRUE(v.isEmpty()) << v.toStdString();
    for (bool flag : {u.hasLoginStockAccount(), u.hasLoginStockSpAccount(), u.loginDealTimeOut(), u.avoidSecretLogin(),
                      u.unitedBuyPowerFlag(), u.hasSetDealPwd(), u.hasEvaluation(), u.hasIDealMoney(), u.isFirLoadAgent()})
        EXPECT_FALSE(flag);
    EXPECT_TRUE(u.panelAgentDatas().isEmpty());
    EXPECT_TRUE(u.stockTradeSuspendDict().isEmpty());
    EXPECT_TRUE(u.futureTradeSuspendDict().isEmpty());
    EXPECT_TRUE(u.tradeLoginSuspendDict().isEmpty());
    EXPECT_EQ(u.marketPermission().hkPermission, QString());
    // The permissions return to their starting values, and for this one that is 103, not zero.
    EXPECT_EQ(u.marketPermission().usHqPermission, 103);
    EXPECT_FALSE(u.whiteList().supportSpTrade);
    EXPECT_FALSE(u.hasReloginSecret());
    // Asks whether a helper exists without creating it. Calling the getter here would make a fresh
    // one and hide whether logout had dropped the old one.
    EXPECT_FALSE(u.hasOptionalStocksManager());
    EXPECT_FALSE(u.hasShortcutDC());
    EXPECT_TRUE(QVCookieStore::sharedStore().cookies().isEmpty());
    EXPECT_EQ(u.imei(), QStringLiteral("device-1")); // the device's, not the account's

    // The next access makes fresh helpers; a second logout repeats every step without harm.
    services->steps.clear();
    // Only the watchlist is made again, so the second logout records no shortcuts step.
    ASSERT_NE(u.optionalStocksManager(), nullptr);
    u.quitLogin();
    // No suffixes this time, as the id and the number are already gone. The remarks end again
    // because the first logout did not drop them.
    EXPECT_EQ(services->steps, (QStringList{QStringLiteral("remarks.end"), QStringLiteral("watchlist.end"),
                                            QStringLiteral("watchlist.dropped"), QStringLiteral("saveTech"),
                                            QStringLiteral("notifications")}));
}

TEST(ReloginSecret, TakenBeforeLogoutSurvivesAndIsWipedOtherwise)
{
    UserModel& u = UserModel::currentUser();
    u.setReloginSecret(QVReloginSecret(QStringLiteral("acc"), QByteArray("pw-1")));
    // Taking moves the secret out of the session, so the caller alone holds it and the logout that
    // follows cannot wipe it. A secret left in the session is gone after logout, as the test above
    // shows.
    QVReloginSecret taken = u.takeReloginSecret();
    EXPECT_FALSE(u.hasReloginSecret());
    u.quitLogin();
    EXPECT_EQ(taken.account(), QStringLiteral("acc"));
    EXPECT_EQ(taken.password(), QByteArray("pw-1"));
    taken.wipe();
    EXPECT_TRUE(taken.isEmpty());
    EXPECT_TRUE(taken.password().isEmpty());
}

TEST(UserModel, PushSnapshotsAreTheDataCentresAndGoAtLogout)
{
    // Both hold shared state, so they are emptied first; a snapshot left under this code would
    // otherwise be found instead of made.
    qv::PushServices::resetForTesting();
    QVDataCenter::resetForTesting();
    // A security the master does not know: a bare snapshot made from the code and data type,
    // the one the screens read from the data centre.
    const auto pushed = qv::PushServices::current()->stockModel(QStringLiteral("ZZTEST1"), QStringLiteral("20000"));
    ASSERT_TRUE(pushed);
    // Compares addresses, not contents: the push side and the screens must hold the same object,
    // or pushed quotes would not reach what the screens show.
    EXPECT_EQ(pushed.get(), QVDataCenter::shareInstance().getStockWithStockCode(QStringLiteral("ZZTEST1")).get());
    EXPECT_EQ(pushed.get(),
              qv::PushServices::current()->stockModel(QStringLiteral("ZZTEST1"), QStringLiteral("20000")).get());

    // Snapshots filled under the leaving account's quote rights do not outlive it.
    UserModel::currentUser().quitLogin();
    // This lookup returns null for a code it does not hold and does not create an entry, so it can
    // show that logout removed the snapshot.
    EXPECT_EQ(QVDataCenter::shareInstance().getStockWithStockCode(QStringLiteral("ZZTEST1")), nullptr);
    const auto after = qv::PushServices::current()->stockModel(QStringLiteral("ZZTEST1"), QStringLiteral("20000"));
    ASSERT_TRUE(after);
    // The old snapshot is still held by the pushed pointer, so its memory cannot be reused and a
    // different address proves a new object.
    EXPECT_NE(after.get(), pushed.get());
    // Removes the test security so that later tests do not find it.
    QVDataCenter::resetForTesting();
}
