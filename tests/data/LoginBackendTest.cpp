// The back end's member login as the terminal speaks to it: sessions bound to members, so that
// a member's preferences follow it from one login to the next; refusals; the one-time code.
#include "data/login/QVLoginAnswer.h"
#include "data/login/QVLoginForm.h"

#include "core/common/CommonTools.h"
#include "core/config/QVClientConfig.h"
#include "core/env/CipherSettings.h"
#include "core/env/QVDebuger.h"
#include "net/http/QVNetworking.h"
#include "tests/net/HttpTestHelpers.h"
#include "tests/support/BackendProcess.h"
#include "tests/support/BuildPaths.h"

#include <QJsonArray>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <optional>

namespace {
// Runs each test against a back end process of its own, so members, codes and log lines start
// anew. post() turns the asynchronous request into a plain return value, and login() builds the
// real login form, sends it through post() and evaluates the answer. Logging in does not switch
// the session: a test must copy the answer's sid into the session before it posts as that member.
class LoginBackendTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // On failure the test body is skipped but TearDown() still runs, with the launch pointer
        // still null, which its reset() accepts.
        ASSERT_TRUE(backend.start()) << backend.reason().toStdString();
        // Needs the running back end, and must exist before the first post(), which takes its host
        // from the client configuration.
        launch = std::make_unique<httptest::LaunchWithBackend>(backend);
        ASSERT_TRUE(qv::CipherSettings::loadRsaPublicKeyFile(qvtest::tlsDir() + QStringLiteral("/trade_rsa_public.pem")));
    }
    void TearDown() override
    {
        // The cipher settings are global, so the key loaded for this test must not stay for the
        // next one.
        qv::CipherSettings::resetForTesting();
        launch.reset();
    }

    QJsonObject post(const QString& path, const QJsonObject& form)
    {
        // Stays empty until a callback has run. That keeps "no answer yet" apart from an answer
        // that is an empty object.
        std::optional<QJsonObject> answer;
        // A failed request is stored as an empty object, so the wait below ends at once instead of
        // running into its time limit. The callbacks write to a local variable, which is why this
        // function waits for them before it returns.
        QVNetworking::sharedRequest().getDataWithHost(
            QVClientConfig::shareClientConfig().debuger().hostUrl(), path, qv::HttpParameters(form),
            [&](const QJsonValue& a) { answer = a.toObject(); }, [&](const qv::HttpError&) { answer = QJsonObject(); });
        // A timeout is recorded as a failure but does not stop the test; the caller then gets an
        // empty object.
        EXPECT_TRUE(httptest::waitFor([&] { return answer.has_value(); }));
        return answer.value_or(QJsonObject());
    }
    // The default device number makes repeated logins come from the same device unless a test says
    // otherwise.
    qv::LoginAnswer login(const QString& account, const QString& password, int mode, const QString& deviceNo = QStringLiteral("dev-A"))
    {
        QVRegionObj china;
        china.setAlpha3Code(QStringLiteral("CHN"));
        qv::LoginFields f;
        f.account = account;
        f.password = password;
        f.mode = mode;
        // The form fields hold only a pointer to the region, so the region object has to live
        // until the form is built.
        f.region = &china;
        const qv::LoginRequest r = qv::LoginForm::build(f, deviceNo, QStringLiteral("model"), QStringLiteral("os"));
        // The local form check has to pass even for the wrong passwords used below, as short as
        // "x", so that the refusal under test comes from the back end.
        EXPECT_TRUE(r.ok());
        return qv::LoginAnswer::evaluate(post(qv::LoginForm::kLoginPath, r.parameters));
    }

    // Declared before the launch object that is built from it, so it is destroyed after it.
    qvtest::BackendProcess backend;
    std::unique_ptr<httptest::LaunchWithBackend> launch;
    // The sid assigned here decides which member the later posts act for.
    httptest::FakeSession session;
};
} // namespace

// Stores a preference under one session and reads it back under the next, then reads the same
// preference as another member. The sid is replaced after each login; without that, the later
// queries would still run in the earlier session.
TEST_F(LoginBackendTest, PreferencesFollowTheMemberAcrossLogins)
{
    const qv::LoginAnswer first = login(QStringLiteral("13800000001"), QStringLiteral("Demo1234"), qv::kLoginPhoneMode);
    ASSERT_EQ(first.kind, qv::LoginAnswer::Kind::Success);
    EXPECT_EQ(first.member.value(u"qvNo").toString(), u"80000001");
    EXPECT_EQ(first.member.value(u"usStockStatus").toString(), u"2") << "the member holds a US stock account";
    EXPECT_EQ(first.member.value(u"agtStockStatus").toString(), u"2") << "the member holds A-share stock accounts";
    session.sid = first.sid;
    EXPECT_EQ(qv::loginJsonText(post(QStringLiteral("/memberpref/setPref"),
                                     {{QStringLiteral("prefType"), QStringLiteral("68")}, {QStringLiteral("prefValue"), QStringLiteral("1")}})
                                    .value(u"ro").toObject().value(u"respCode")),
              u"0000");

    const qv::LoginAnswer second = login(QStringLiteral("13800000001"), QStringLiteral("Demo1234"), qv::kLoginPhoneMode);
    ASSERT_EQ(second.kind, qv::LoginAnswer::Kind::Success);
    // A different sid shows that the value read below is kept with the member and not with the
    // session.
    EXPECT_NE(second.sid, first.sid);
    session.sid = second.sid;
    const QJsonArray prefs = post(QStringLiteral("/memberpref/batchQueryPref"), {{QStringLiteral("prefTypes"), QStringLiteral("68")}})
                                 .value(u"data").toArray();
    ASSERT_EQ(prefs.size(), 1);
    // The value was sent as the text "1" but has to come back as a JSON number, since toInt()
    // gives 0 for a JSON string.
    EXPECT_EQ(prefs.at(0).toObject().value(u"value").toInt(), 1);

    // Another member does not see it.
    const qv::LoginAnswer other = login(QStringLiteral("demo2@example.com"), QStringLiteral("Demo2345"), qv::kLoginAccountMode);
    ASSERT_EQ(other.kind, qv::LoginAnswer::Kind::Success);
    EXPECT_EQ(other.member.value(u"agtStockStatus").toString(), u"0") << "no A-share stock account";
    session.sid = other.sid;
    const QJsonArray otherPrefs = post(QStringLiteral("/memberpref/batchQueryPref"), {{QStringLiteral("prefTypes"), QStringLiteral("68")}})
                                      .value(u"data").toArray();
    // One entry is expected even though this member has not set the preference in this test, so
    // the check is on the entry's value and not on its absence.
    ASSERT_EQ(otherPrefs.size(), 1);
    EXPECT_NE(otherPrefs.at(0).toObject().value(u"value").toInt(), 1);
}

TEST_F(LoginBackendTest, MemberStatusTellsWhetherASecuritiesAccountIsOpened)
{
    // The first member has the stock accounts checked in the test above and reports status "6";
    // the second reports "1" and has neither a US stock nor a Hong Kong futures account.
    struct Case {
        const char* account;
        const char* password;
        const char* status;
    } cases[] = {{"13800000001", "Demo1234", "6"}, {"13800000007", "Open7890", "1"}};
    for (const Case& c : cases) {
        const qv::LoginAnswer a = login(QString::fromLatin1(c.account), QString::fromLatin1(c.password), qv::kLoginPhoneMode);
        // A failed login ends the whole test, not just this case, because the checks below need
        // the member data.
        ASSERT_EQ(a.kind, qv::LoginAnswer::Kind::Success) << c.account;
        // toString() gives an empty string for a JSON number, so the status has to arrive as text.
        EXPECT_EQ(a.member.value(u"status").toString(), QString::fromLatin1(c.status)) << c.account;
        if (QString::fromLatin1(c.status) == u"1") {
            EXPECT_EQ(a.member.value(u"usStockStatus").toString(), u"0");
            EXPECT_EQ(a.member.value(u"hkFuturesStockStatus").toString(), u"0");
        }
    }
}

TEST_F(LoginBackendTest, RefusalsAndTheDeviceCheck)
{
    // A wrong password and an unknown account get the same code, so the answer does not tell which
    // of the two was wrong.
    EXPECT_EQ(login(QStringLiteral("13800000001"), QStringLiteral("nope"), qv::kLoginPhoneMode).respCode, u"20102");
    EXPECT_EQ(login(QStringLiteral("nobody@example.com"), QStringLiteral("x"), qv::kLoginAccountMode).respCode, u"20102");
    // The lock is reported only when the password is right; the same member with a wrong password
    // gets the ordinary refusal below.
    EXPECT_EQ(login(QStringLiteral("13800000003"), QStringLiteral("Lock3456"), qv::kLoginPhoneMode).message, u"账户已冻结，请联系客服：400-000-0000");
    // A locked member's wrong password says nothing about the lock.
    EXPECT_EQ(login(QStringLiteral("13800000003"), QStringLiteral("nope"), qv::kLoginPhoneMode).respCode, u"20102");

    // The password is right here, yet the login ends in a device check instead of a success.
    const qv::LoginAnswer verify = login(QStringLiteral("verify5@example.com"), QStringLiteral("Verify56"), qv::kLoginAccountMode);
    ASSERT_EQ(verify.kind, qv::LoginAnswer::Kind::DeviceVerification);
    EXPECT_TRUE(verify.byEmail);
    // Both contacts arrive encrypted and must decrypt to the member's own, the mobile number too,
    // although the check goes by email.
    EXPECT_EQ(CommonTools::rsaDecryptWithPrivateKey(verify.emailCipher), u"verify5@example.com");
    EXPECT_EQ(CommonTools::rsaDecryptWithPrivateKey(verify.mobileCipher), u"13800000005");
    // A check without a code sent, and a binding without a checked code, are refused.
    EXPECT_EQ(qv::loginJsonText(post(QStringLiteral("/passport/sms/auth-code/use"),
                                     {{QStringLiteral("email"), QStringLiteral("verify5@example.com")},
                                      {QStringLiteral("authWay"), QStringLiteral("1")},
                                      {QStringLiteral("code"), QStringLiteral("000000")}})
                                    .value(u"ro").toObject().value(u"respCode")),
              u"20302");
    // A token that was never issued has a refusal code of its own, 20303, apart from the 20302 of
    // a failed code check.
    EXPECT_EQ(qv::loginJsonText(post(QStringLiteral("/member/device/bind"),
                                     {{QStringLiteral("token"), QStringLiteral("made-up")}, {QStringLiteral("deviceNo"), QStringLiteral("dev-A")}})
                                    .value(u"ro").toObject().value(u"respCode")),
              u"20303");
    // The same device is asked to verify again, so neither refused call above has bound it.
    EXPECT_EQ(login(QStringLiteral("verify5@example.com"), QStringLiteral("Verify56"), qv::kLoginAccountMode).kind,
              qv::LoginAnswer::Kind::DeviceVerification);
    // Nothing the terminal sent in the clear reaches the back end's log.
    EXPECT_FALSE(backend.log().contains("Verify56"));
    EXPECT_FALSE(backend.log().contains("Demo1234"));
}

// A six-digit code stands only a few wrong tries; then it is spent and the member asks anew.
TEST_F(LoginBackendTest, AOneTimeCodeIsSpentByTooManyWrongTries)
{
    // Shared by sending and checking, so both name the same code type and member. Here authWay "0"
    // goes with the mobile number, while the email check in the test above uses "1".
    const QJsonObject phone{{QStringLiteral("type"), QStringLiteral("16")},
                            {QStringLiteral("countryCode"), QStringLiteral("0086")},
                            {QStringLiteral("mobile"), QStringLiteral("13800000001")},
                            {QStringLiteral("email"), QStringLiteral("")},
                            {QStringLiteral("authWay"), QStringLiteral("0")}};
    const auto code = [](const QJsonObject& a) { return qv::loginJsonText(a.value(u"ro").toObject().value(u"respCode")); };
    // Reads the codes from the back end's log, where they appear in the order they were sent, so
    // the last match is the newest. The log keeps growing during the test, and codes of earlier
    // cases stay in the list.
    const auto codesSent = [&] {
        static const QRegularExpression re(QStringLiteral("auth code type \\d+ for member \\d+: (\\d{6})"));
        QStringList found;
        for (auto it = re.globalMatch(QString::fromUtf8(backend.log())); it.hasNext();)
            found << it.next().captured(1);
        return found;
    };
    const auto use = [&](const QString& digits) {
        // Works on a copy, so the form used for sending never carries a code.
        QJsonObject form = phone;
        form.insert(QStringLiteral("code"), digits);
        form.insert(QStringLiteral("uid"), QStringLiteral(""));
        return post(QStringLiteral("/passport/sms/auth-code/use"), form);
    };
    // The limit lies between the two cases: after four wrong tries the right code is still
    // accepted, after five it is refused like a wrong one. The accepted case comes first because a
    // used code frees the next send at once, and the second case sends again without waiting.
    struct Case {
        int wrongTries;
        bool rightCodeTaken;
    } cases[] = {{4, true}, {5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wrongTries);
        // Counted before the send, so that the wait below can tell the new code from old ones: the
        // first case waits for the count to pass 0, the second for it to pass 1.
        const qsizetype before = codesSent().size();
        ASSERT_EQ(code(post(QStringLiteral("/passport/sms/auth-code/send"), phone)), u"0000");
        // The log comes from another process, so its line may arrive later than the answer to the
        // request.
        ASSERT_TRUE(httptest::waitFor([&] { return codesSent().size() > before; }));
        const QString right = codesSent().constLast();
        // The code could itself be "000000", in which case the other value is used, so the wrong
        // try is wrong for every possible code.
        const QString wrong = right == u"000000" ? QStringLiteral("111111") : QStringLiteral("000000");
        // Every wrong try gets the same answer, including the fifth, which spends the code.
        for (int i = 0; i < c.wrongTries; ++i)
            EXPECT_EQ(code(use(wrong)), u"20302");
        const QJsonObject answer = use(right);
        EXPECT_EQ(code(answer), c.rightCodeTaken ? u"0000" : u"20302");
        // The token stands beside "ro", not inside it, and must be there exactly when the code was
        // accepted.
        EXPECT_EQ(!qv::loginJsonText(answer.value(u"token")).isEmpty(), c.rightCodeTaken);
    }
}

// Codes go out no faster than a text-message gateway sends them: a second send within the spacing
// is refused with its wait, sends nothing and leaves the code sent before good; another member is
// not held up, and a used code frees the next send at once.
TEST_F(LoginBackendTest, OneTimeCodesGoOutNoFasterThanAGatewaySendsThem)
{
    const auto form = [](const char* mobile) {
        return QJsonObject{{QStringLiteral("type"), QStringLiteral("17")},
                           {QStringLiteral("countryCode"), QStringLiteral("0086")},
                           {QStringLiteral("mobile"), QString::fromLatin1(mobile)},
                           {QStringLiteral("email"), QStringLiteral("")},
                           {QStringLiteral("authWay"), QStringLiteral("0")}};
    };
    const auto ro = [](const QJsonObject& a) { return a.value(u"ro").toObject(); };
    // Takes the member number as the log prints it, not the mobile number that send() and use()
    // take: 80000001 belongs to 13800000001. The pattern depends on the member, so it is built
    // anew on each call.
    const auto codesFor = [&](const char* member) {
        const QRegularExpression re(QStringLiteral("auth code type \\d+ for member %1: (\\d{6})").arg(QLatin1String(member)));
        QStringList found;
        for (auto it = re.globalMatch(QString::fromUtf8(backend.log())); it.hasNext();)
            found << it.next().captured(1);
        return found;
    };
    const auto send = [&](const char* mobile) { return ro(post(QStringLiteral("/passport/sms/auth-code/send"), form(mobile))); };
    const auto use = [&](const char* mobile, const QString& digits) {
        QJsonObject f = form(mobile);
        f.insert(QStringLiteral("code"), digits);
        f.insert(QStringLiteral("uid"), QStringLiteral(""));
        return qv::loginJsonText(ro(post(QStringLiteral("/passport/sms/auth-code/use"), f)).value(u"respCode"));
    };

    ASSERT_EQ(qv::loginJsonText(send("13800000001").value(u"respCode")), u"0000");
    // Waits for the log line, since the code itself is needed below and is read from nowhere else.
    ASSERT_TRUE(httptest::waitFor([&] { return codesFor("80000001").size() == 1; }));
    const QString first = codesFor("80000001").constFirst();

    // Sent right after the first one, so it falls within the spacing.
    const QJsonObject again = send("13800000001");
    EXPECT_EQ(qv::loginJsonText(again.value(u"respCode")), u"20306");
    static const QRegularExpression wait(QStringLiteral("^验证码发送过于频繁，请(\\d+)秒后再试$"));
    const QRegularExpressionMatch m = wait.match(qv::loginJsonText(again.value(u"respMsg")));
    // Without a match the captured text would be empty and count as 0 seconds, so the test stops
    // here and shows the message it got.
    ASSERT_TRUE(m.hasMatch()) << qv::loginJsonText(again.value(u"respMsg")).toStdString();
    EXPECT_GT(m.captured(1).toInt(), 0);
    // Together with the check above, the wait told to the member must lie between 1 and 50
    // seconds.
    EXPECT_LE(m.captured(1).toInt(), 50);

    // Another member's code goes out meanwhile (its log line also shows the refused send wrote none).
    ASSERT_EQ(qv::loginJsonText(send("13800000002").value(u"respCode")), u"0000");
    ASSERT_TRUE(httptest::waitFor([&] { return codesFor("80000002").size() == 1; }));
    // Compares the whole list, so an additional code and a replaced one would both fail. Waiting
    // for the other member's later line first spares a fixed pause before checking that something
    // did not happen.
    EXPECT_EQ(codesFor("80000001"), QStringList{first});

    // The code sent before the refusal is good; once used, the next one goes out at once.
    EXPECT_EQ(use("13800000001", first), u"0000");
    // Follows at once, without waiting out the seconds named in the refusal, so it succeeds only
    // because the code has been used.
    ASSERT_EQ(qv::loginJsonText(send("13800000001").value(u"respCode")), u"0000");
    // The first code's line stays in the log, so the new code makes two.
    ASSERT_TRUE(httptest::waitFor([&] { return codesFor("80000001").size() == 2; }));
}
