// The member login without widgets: the request form, the answers, the remembered accounts
// (passwords in the keyring only) and the code panel's texts.
#include "data/login/QVLoginAccountStore.h"
#include "data/login/QVLoginAnswer.h"
#include "data/login/QVLoginForm.h"
#include "data/login/QVPairsFactorRules.h"

#include "core/base/QVLocalized.h"
#include "core/base/QVUserDefaults.h"
#include "core/common/CommonTools.h"
#include "core/env/CipherSettings.h"
#include "core/env/MemoryKeyring.h"
#include "core/env/SecretStore.h"
#include "net/http/HttpError.h"
#include "tests/support/BuildPaths.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

using qv::LoginAnswer;
using qv::LoginForm;

namespace {
// Text that is malformed or holds an array comes back as an empty object, because
// QJsonDocument::object() returns one when the document is not an object. A caller that needs an
// array must parse it itself.
QJsonObject json(const char* text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

// The RSA key is process-wide state in CipherSettings, so the fixture loads it before each test
// and clears it afterwards. Without the reset a later test would inherit the key.
class LoginFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here makes GoogleTest skip the test body, so a missing key file is
        // reported as such and not as a wrong password value further on. TearDown still runs.
        ASSERT_TRUE(qv::CipherSettings::loadRsaPublicKeyFile(qvtest::tlsDir() + QStringLiteral("/trade_rsa_public.pem")));
    }
    void TearDown() override { qv::CipherSettings::resetForTesting(); }
};
} // namespace

TEST_F(LoginFormTest, FieldsBecomeTheFormOrTheMessage)
{
    // The table keeps this object's address, so it has to stay in scope until the last build()
    // call.
    QVRegionObj hk;
    hk.setAlpha3Code(QStringLiteral("HKG"));
    struct Case {
        const char* account;
        const char* password;
        int mode;
        const QVRegionObj* region;
        const char* error;
        const char* sentAccount;
        const char* countryCode; // nullptr: no such key
    } cases[] = {
        {"138 0000 0001", "pw", qv::kLoginPhoneMode, &hk, "", "13800000001", "HKG"},
        {"13800000001", "pw", qv::kLoginPhoneMode, nullptr, "", "13800000001", "0086"},
        {" demo2@example.com ", "pw", qv::kLoginAccountMode, &hk, "", "demo2@example.com", nullptr},
        {"   ", "pw", qv::kLoginPhoneMode, nullptr, "请输入手机/邮箱/瑞曦号", "", nullptr},
        {"", "", qv::kLoginPhoneMode, nullptr, "请输入手机/邮箱/瑞曦号", "", nullptr},
        {"13800000001", "", qv::kLoginPhoneMode, nullptr, "请输入密码", "13800000001", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.account);
        qv::LoginFields f;
        f.account = QString::fromUtf8(c.account);
        f.password = QString::fromUtf8(c.password);
        f.mode = c.mode;
        f.region = c.region;
        f.autoLogin = true;
        const qv::LoginRequest r = LoginForm::build(f, QStringLiteral("dev-1"), QStringLiteral("Model"), QStringLiteral("Linux6.1"));
        EXPECT_EQ(r.error, QString::fromUtf8(c.error));
        // A rejected form must carry no parameters at all, so nothing half-built can be sent. An
        // account of spaces counts as missing, and when both fields are empty the account message
        // comes first.
        if (!r.ok()) {
            EXPECT_TRUE(r.parameters.isEmpty());
            continue;
        }
        EXPECT_EQ(r.parameters.value(u"account").toString(), QString::fromUtf8(c.sentAccount));
        // The count guards the keys not read by name below. Six are checked in every accepted row
        // and countryCode makes seven, so the total of 8 leaves one more, and a key added to or
        // dropped from the form shows up here.
        EXPECT_EQ(r.parameters.size(), c.countryCode ? 8 : 7);
        if (c.countryCode)
            EXPECT_EQ(r.parameters.value(u"countryCode").toString(), QString::fromUtf8(c.countryCode));
        EXPECT_EQ(r.parameters.value(u"autoLogin").toInt(), 1);
        EXPECT_EQ(r.parameters.value(u"apiVersion").toString(), u"2");
        EXPECT_EQ(r.parameters.value(u"deviceNo").toString(), u"dev-1");
        EXPECT_EQ(r.parameters.value(u"systemVersion").toString(), u"Linux6.1");
        const QString cipher = r.parameters.value(u"password").toString();
        EXPECT_FALSE(cipher.isEmpty());
        EXPECT_NE(cipher, QString::fromUtf8(c.password));
        // The quotes are part of the search, so this matches a whole JSON string equal to the
        // password in any field. A ciphertext that merely contains the letters pw does not trip
        // it.
        EXPECT_FALSE(QJsonDocument(r.parameters).toJson().contains(QByteArray("\"pw\"")));
    }
}

TEST_F(LoginFormTest, NoKeyMeansAnEmptyPasswordValueNeverThePlainText)
{
    // The fixture has already loaded the key, so it has to be dropped again to reach the case
    // without one. The form is still accepted, and the password goes out as an empty string
    // instead of falling back to the typed text.
    qv::CipherSettings::resetForTesting();
    qv::LoginFields f;
    f.account = QStringLiteral("13800000001");
    f.password = QStringLiteral("plain-secret");
    const qv::LoginRequest r = LoginForm::build(f, {}, {}, {});
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.parameters.value(u"password").toString(), QString());
    // The device number was passed in as a null QString and must still appear as a JSON string,
    // not as null or as an absent key.
    EXPECT_TRUE(r.parameters.value(u"deviceNo").isString());
}

// Success takes three things together: code "0000", a member that is a non-empty object, and a
// sid. Lacking one of them the answer is refused with the general text, while a missing token is
// accepted. A refusal shows respMsg when that is a non-empty string, so "" and the number 7 both
// fall back to the general text.
TEST(LoginAnswer, CodesAndTheirMeanings)
{
    struct Case {
        const char* answer;
        LoginAnswer::Kind kind;
        const char* message;
    } cases[] = {
        {R"({"ro":{"respCode":"0000"},"member":{"tid":"1"},"sid":"s1","token":"t1"})", LoginAnswer::Kind::Success, ""},
        {R"({"ro":{"respCode":"0000"},"member":{"tid":"1"},"sid":"s1"})", LoginAnswer::Kind::Success, ""},
        {R"({"ro":{"respCode":"0000"},"sid":"s1"})", LoginAnswer::Kind::Refused, "登录失败"},
        {R"({"ro":{"respCode":"0000"},"member":{},"sid":"s1"})", LoginAnswer::Kind::Refused, "登录失败"},
        {R"({"ro":{"respCode":"0000"},"member":[1],"sid":"s1"})", LoginAnswer::Kind::Refused, "登录失败"},
        {R"({"ro":{"respCode":"0000"},"member":{"tid":"1"}})", LoginAnswer::Kind::Refused, "登录失败"},
        {R"({"ro":{"respCode":"20222"},"mobile":"AAAA"})", LoginAnswer::Kind::DeviceVerification, ""},
        {R"({"ro":{"respCode":"20105","respMsg":"账户已锁定"}})", LoginAnswer::Kind::Refused, "账户已锁定"},
        {R"({"ro":{"respCode":"20102","respMsg":""}})", LoginAnswer::Kind::Refused, "登录失败"},
        {R"({"ro":{"respCode":"20102","respMsg":7}})", LoginAnswer::Kind::Refused, "登录失败"},
        {R"({"ro":{"respCode":10016,"respMsg":"已在别处登录"}})", LoginAnswer::Kind::Refused, "已在别处登录"},
        {R"([])", LoginAnswer::Kind::Refused, "登录失败"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // json() would turn "[]" into an empty object, so the array row is detected here and
        // handed over as a real array value. That lets evaluate() meet a top-level value of the
        // wrong type.
        const LoginAnswer a = LoginAnswer::evaluate(QJsonDocument::fromJson(QByteArray(c.answer)).isArray()
                                                        ? QJsonValue(QJsonArray())
                                                        : QJsonValue(json(c.answer)));
        EXPECT_EQ(a.kind, c.kind);
        // The message is compared for refusals alone; the empty text in the other rows is just a
        // filler.
        if (c.kind == LoginAnswer::Kind::Refused)
            EXPECT_EQ(a.message, QString::fromUtf8(c.message));
    }
    const LoginAnswer withToken = LoginAnswer::evaluate(json(R"({"ro":{"respCode":"0000"},"member":{"tid":"1"},"sid":"s1","token":"t1"})"));
    EXPECT_EQ(withToken.sid, u"s1");
    // A fatal assertion is needed because the next line dereferences the optional, which is
    // undefined when it holds nothing.
    ASSERT_TRUE(withToken.token.has_value());
    EXPECT_EQ(*withToken.token, u"t1");
    EXPECT_FALSE(LoginAnswer::evaluate(json(R"({"ro":{"respCode":"0000"},"member":{"tid":"1"},"sid":"s1"})")).token.has_value());
}

TEST(LoginAnswer, DeviceVerificationChannels)
{
    // The presence of authWay_1 and its value are reported separately. Absent gives hasAuthWay
    // false, the number 1 gives both flags true, and the text "0" gives hasAuthWay true with
    // byEmail false. A countryCode the answer lacks reads as empty.
    const LoginAnswer sms = LoginAnswer::evaluate(json(R"({"ro":{"respCode":"20222"},"mobile":"M","countryCode":"852"})"));
    EXPECT_FALSE(sms.hasAuthWay);
    EXPECT_FALSE(sms.byEmail);
    EXPECT_EQ(sms.mobileCipher, u"M");
    EXPECT_EQ(sms.countryCode, u"852");
    const LoginAnswer mail = LoginAnswer::evaluate(
        json(R"({"ro":{"respCode":"20222"},"mobile":"M","authWay_1":1,"email":"E","uid":"80000005"})"));
    EXPECT_TRUE(mail.hasAuthWay);
    EXPECT_TRUE(mail.byEmail);
    EXPECT_EQ(mail.emailCipher, u"E");
    EXPECT_EQ(mail.uid, u"80000005");
    EXPECT_TRUE(mail.countryCode.isEmpty());
    const LoginAnswer other = LoginAnswer::evaluate(json(R"({"ro":{"respCode":"20222"},"authWay_1":"0"})"));
    EXPECT_TRUE(other.hasAuthWay);
    EXPECT_FALSE(other.byEmail);
}

// A request that failed in transport: a server that refused or closed the connection unanswered
// (at its cap of connections), or said it is overloaded, is busy and to be tried again; a
// certificate that did not verify says so; anything else is a network error.
TEST(LoginForm, TransportFailuresSayWhetherTheServerIsBusy)
{
    // Both the Qt error and the HTTP status matter. Status 429 arrives as UnknownContentError and
    // is still busy, whereas 500 is a plain network error although it too comes from the server. A
    // status of 0 stands for a request that got no HTTP answer.
    const struct {
        QNetworkReply::NetworkError error;
        int status;
        bool untrusted;
        QString text;
    } cases[] = {
        {QNetworkReply::ConnectionRefusedError, 0, false, qv::LoginForm::kServerBusy},
        {QNetworkReply::RemoteHostClosedError, 0, false, qv::LoginForm::kServerBusy},
        {QNetworkReply::ServiceUnavailableError, 503, false, qv::LoginForm::kServerBusy},
        {QNetworkReply::UnknownContentError, 429, false, qv::LoginForm::kServerBusy},
        {QNetworkReply::InternalServerError, 500, false, qv::LoginForm::kNetworkError},
        {QNetworkReply::HostNotFoundError, 0, false, qv::LoginForm::kNetworkError},
        {QNetworkReply::TimeoutError, 0, false, qv::LoginForm::kNetworkError},
        {QNetworkReply::SslHandshakeFailedError, 0, true, qv::LoginForm::kUntrustedCertificate},
    };
    for (const auto& c : cases) {
        qv::HttpError error(c.error, QStringLiteral("failed"), c.status);
        error.untrustedCertificate = c.untrusted;
        EXPECT_EQ(qv::LoginForm::transportErrorText(error), c.text) << int(c.error) << " " << c.status;
    }
    // The rows above compare against the constant itself and would pass with any wording, so the
    // text is pinned once here.
    EXPECT_EQ(qv::LoginForm::kServerBusy, QStringLiteral("服务器繁忙，请稍后再试"));
}

TEST(LoginForm, RegionCodesIntervalsAndCompletions)
{
    const QList<QVRegionObj> regions = QVRegionObj::defaultRegionObjes();
    // The zero after the plus goes in "+01" but stays in "+0+1", which gives "01". Replacing the
    // parsing with one that strips leading zeros from the digits would therefore change a result.
    // A title without a plus passes through.
    struct Code {
        const char* title;
        const char* tel;
    } codes[] = {{"+86", "86"}, {"+01", "1"}, {"+852", "852"}, {"+0+1", "01"}, {"86", "86"}};
    for (const Code& c : codes)
        EXPECT_EQ(LoginForm::telCodeOfTitle(QString::fromLatin1(c.title)), QString::fromLatin1(c.tel)) << c.title;
    const int china = LoginForm::regionIndexForCode(regions, QStringLiteral("+86"));
    // An unknown code yields -1, so the index must be checked before at() uses it.
    ASSERT_GE(china, 0);
    EXPECT_EQ(regions.at(china).alpha3Code(), u"CHN");
    EXPECT_EQ(LoginForm::regionIndexForCode(regions, QStringLiteral("+999")), -1);

    // Values 0 to 4 map to fixed seconds, and -1 gets the same 0.2 as 4. The entry for 2 is
    // exactly 0.33: EXPECT_DOUBLE_EQ allows only a few units in the last place, so computing 1.0 /
    // 3 would fail.
    const std::pair<int, double> intervals[] = {{0, 1.0}, {1, 0.5}, {2, 0.33}, {3, 0.25}, {4, 0.2}, {-1, 0.2}};
    for (const auto& [value, seconds] : intervals)
        EXPECT_DOUBLE_EQ(LoginForm::pushIntervalForFrequency(value), seconds) << value;

    const QStringList completions = LoginForm::emailCompletions(QStringLiteral("me@"));
    ASSERT_EQ(completions.size(), 5);
    // "me@" is three characters long, so a size above 4 demands at least two characters of domain
    // after it.
    for (const QString& c : completions)
        EXPECT_TRUE(c.startsWith(u"me@") && c.size() > 4) << c.toStdString();
}

TEST(PairsFactorRules, MaskedDestinations)
{
    // Stars replace digits one for one, so the length is kept except for empty input, which gives
    // four stars. With 11 digits, 13800000001 keeps its first three and last four and gets four
    // stars. Shorter numbers give up visible digits at the ends: 6123456 keeps three and two,
    // 61234 two and two, 612 just the first two, and a single digit none.
    const std::pair<const char*, const char*> phones[] = {
        {"13800000001", "138****0001"}, {"1380000000", "138***0000"}, {"61234567", "612**567"},
        {"612345678", "612***678"},     {"6123456", "612**56"},       {"61234", "61*34"},
        {"612345", "61**45"},           {"612", "61*"},               {"6", "*"},
        {"", "****"},
    };
    for (const auto& [in, out] : phones)
        EXPECT_EQ(qv::PairsFactorRules::maskedPhone(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
    const std::pair<const char*, const char*> mails[] = {
        {"abcdefg@example.com", "abc****@example.com"}, {"abc@example.com", "a****@example.com"},
        {"abcde@x.org", "abc****@x.org"},               {"a@b@c.com", "a****@c.com"},
        {"no-at-sign", "****"},                         {"", "****"},
    };
    for (const auto& [in, out] : mails)
        EXPECT_EQ(qv::PairsFactorRules::maskedEmail(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
}

TEST(PairsFactorRules, RequestTypesServicePhoneAndCountDown)
{
    using R = qv::PairsFactorRules;
    // A true first argument decides alone and gives "20". Otherwise "17" needs both a true second
    // argument and the text "1", and the other combinations tested give "16".
    EXPECT_EQ(R::requestType(true, true, QStringLiteral("1")), u"20");
    EXPECT_EQ(R::requestType(true, false, QStringLiteral("0")), u"20");
    EXPECT_EQ(R::requestType(false, true, QStringLiteral("1")), u"17");
    EXPECT_EQ(R::requestType(false, true, QStringLiteral("0")), u"16");
    EXPECT_EQ(R::requestType(false, false, QStringLiteral("1")), u"16");
    // The 11 digits with the 852 prefix are grouped as 852, 2345 and 6789. Eight digits without
    // the prefix come back unchanged.
    EXPECT_EQ(R::hkServicePhone(QStringLiteral("85223456789")), u"+852-2345-6789");
    EXPECT_EQ(R::hkServicePhone(QStringLiteral("23456789")), u"23456789");
    // The upper-case S belongs to the Chinese texts, so this relies on the language in force. The
    // LoginTexts tests put Simplified Chinese back when they finish for that reason.
    EXPECT_EQ(R::countDownTitle(59), u"59S");
    EXPECT_EQ(R::countDownTitle(1), u"01S");
    EXPECT_EQ(R::clampCode(QStringLiteral("1234567")), u"123456");
}

namespace {
// The keyring lives in memory and is new for each test, while the settings behind the store are
// the shared standard defaults. Passwords and account lists can thus be inspected separately.
class AccountStoreTest : public ::testing::Test {
protected:
    void SetUp() override { qv::CipherSettings::setChannelKeySource([] { return QStringLiteral("test-channel-key"); }); }
    void TearDown() override { qv::CipherSettings::resetForTesting(); }

    // Reduces a list to its account names in order, so one comparison checks both membership and
    // recency.
    QStringList accounts(const qv::LoginAccountList& list) const
    {
        QStringList out;
        for (const auto& e : list)
            out << e.account;
        return out;
    }
    // Pending settings have to be written out first, or the bytes read would lag behind what the
    // store recorded. A file that cannot be opened reads as empty.
    QByteArray settingsFile()
    {
        QVUserDefaults::standardUserDefaults().synchronize();
        QFile f(QVUserDefaults::standardUserDefaults().storageFile());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The declaration order matters: members are constructed top down and destroyed bottom up, so
    // the keyring outlives the SecretStore that points to it, and both outlive the store.
    qv::MemoryKeyring keyring;
    qv::SecretStore secrets{&keyring};
    qv::LoginAccountStore store{QVUserDefaults::standardUserDefaults(), secrets};
};
} // namespace

TEST_F(AccountStoreTest, FiveMostRecentPerListAndPasswordsOnlyInTheKeyring)
{
    qv::LoginAccountList list = store.load(qv::kLoginPhoneMode, QStringLiteral("+86"));
    EXPECT_TRUE(list.isEmpty());
    // record() updates the list passed in as well as the stored one, placing the newest account
    // first, so five calls leave the numbers in descending order.
    for (int i = 1; i <= 5; ++i)
        store.record(qv::kLoginPhoneMode, QStringLiteral("+86"), list, QStringLiteral("1380000000%1").arg(i),
                     QStringLiteral("Secret-%1").arg(i), true);
    EXPECT_EQ(accounts(list), (QStringList{"13800000005", "13800000004", "13800000003", "13800000002", "13800000001"}));
    // A sixth drops the oldest and its password; logging in again with the second moves it.
    store.record(qv::kLoginPhoneMode, QStringLiteral("+86"), list, QStringLiteral("13800000006"), QStringLiteral("Secret-6"), true);
    // After the sixth account the list reads 6, 5, 4, 3, 2. Recording 5 again moves it to the
    // front without adding a duplicate, giving 5, 6, 4, 3, 2.
    store.record(qv::kLoginPhoneMode, QStringLiteral("+86"), list, QStringLiteral("13800000005"), QStringLiteral("Secret-5"), true);
    EXPECT_EQ(accounts(list), (QStringList{"13800000005", "13800000006", "13800000004", "13800000003", "13800000002"}));
    EXPECT_EQ(store.password(qv::kLoginPhoneMode, QStringLiteral("+86"), QStringLiteral("13800000001")), QString());
    EXPECT_EQ(store.password(qv::kLoginPhoneMode, QStringLiteral("+86"), QStringLiteral("13800000004")), u"Secret-4");

    // Remember off: the entry stays, the password goes.
    store.record(qv::kLoginPhoneMode, QStringLiteral("+86"), list, QStringLiteral("13800000004"), QStringLiteral("Secret-4"), false);
    // Recording also moves an account whose password is not remembered, so the first entry is now
    // 13800000004.
    EXPECT_FALSE(list.first().hasPassword);
    EXPECT_EQ(store.password(qv::kLoginPhoneMode, QStringLiteral("+86"), QStringLiteral("13800000004")), QString());

    // What a new store reads back; the settings file holds no password in any form.
    qv::LoginAccountList again = store.load(qv::kLoginPhoneMode, QStringLiteral("+86"));
    EXPECT_EQ(accounts(again), accounts(list));
    // The order is now 4, 5, 6, 3, 2, so index 1 is 13800000005, which was recorded with its
    // password remembered. The flag has to survive a reload.
    EXPECT_TRUE(again.at(1).hasPassword);
    // The raw settings are read past the store: the dictionary holds a map per list type, which
    // holds one list of entries per region code.
    const QVariantList entries = QVUserDefaults::standardUserDefaults()
                                     .dictionaryForKey(qv::LoginAccountStore::kListKey)
                                     .value(QStringLiteral("PhoneTypeKey")).toMap().value(QStringLiteral("+86")).toList();
    ASSERT_EQ(entries.size(), 5);
    for (const QVariant& e : entries)
        EXPECT_EQ(e.toMap().value(QStringLiteral("password")).toString(), QString());
    const QByteArray file = settingsFile();
    for (int i = 1; i <= 6; ++i) {
        EXPECT_FALSE(file.contains(QStringLiteral("Secret-%1").arg(i).toUtf8()));
        // Looks for the password as UTF-16 as well, since a settings format may store strings that
        // way. "Secret-1" has 8 characters, hence 16 bytes. fromRawData() does not copy, so the
        // temporary string must live through the whole expression, and it does as long as this
        // stays a single statement.
        EXPECT_FALSE(file.contains(QByteArray::fromRawData(reinterpret_cast<const char*>(QStringLiteral("Secret-%1").arg(i).utf16()), 16)));
    }
}

TEST_F(AccountStoreTest, ListsAreSeparatePerRegionAndMode)
{
    qv::LoginAccountList hk = store.load(qv::kLoginPhoneMode, QStringLiteral("+852"));
    store.record(qv::kLoginPhoneMode, QStringLiteral("+852"), hk, QStringLiteral("61234567"), QStringLiteral("pw852"), true);
    // In account mode the region does not separate the lists: what is recorded here under "+852"
    // is found below when loading with "+86". Phone lists are kept per region.
    qv::LoginAccountList mail = store.load(qv::kLoginAccountMode, QStringLiteral("+852"));
    store.record(qv::kLoginAccountMode, QStringLiteral("+852"), mail, QStringLiteral("me@example.com"), QStringLiteral("pwMail"), true);
    EXPECT_TRUE(store.load(qv::kLoginPhoneMode, QStringLiteral("+86")).isEmpty());
    EXPECT_EQ(accounts(store.load(qv::kLoginPhoneMode, QStringLiteral("+852"))), QStringList{"61234567"});
    EXPECT_EQ(accounts(store.load(qv::kLoginAccountMode, QStringLiteral("+86"))), QStringList{"me@example.com"});
    // The two loads with "+86" in between must not change the stored region; it stays the one last
    // recorded.
    EXPECT_EQ(store.storedRegionCode(), u"+852");
    EXPECT_EQ(store.password(qv::kLoginPhoneMode, QStringLiteral("+86"), QStringLiteral("61234567")), QString());
    EXPECT_EQ(store.password(qv::kLoginPhoneMode, QStringLiteral("+852"), QStringLiteral("61234567")), u"pw852");
    // Removing forgets the password too.
    EXPECT_TRUE(store.remove(qv::kLoginPhoneMode, QStringLiteral("+852"), hk, QStringLiteral("61234567")));
    // The first call took the entry out of both the list and the store, so a repeated removal
    // finds nothing and reports false.
    EXPECT_FALSE(store.remove(qv::kLoginPhoneMode, QStringLiteral("+852"), hk, QStringLiteral("61234567")));
    EXPECT_EQ(store.password(qv::kLoginPhoneMode, QStringLiteral("+852"), QStringLiteral("61234567")), QString());
}

TEST_F(AccountStoreTest, OlderFilesMoveTheirPasswordsIntoTheKeyringAndLongListsAreTrimmed)
{
    QVUserDefaults& d = QVUserDefaults::standardUserDefaults();
    const QString oldCipher = CommonTools::AES256ParmEncryptWithString(QStringLiteral("OldSecret"));
    ASSERT_FALSE(oldCipher.isEmpty());
    // The older layout is a flat list under its own key, with the encrypted password inside the
    // entry. One entry has a password and one has none.
    d.setObjectForKey(QVariantList{QVariantMap{{"account", "13900000001"}, {"password", oldCipher}},
                                   QVariantMap{{"account", "13900000002"}, {"password", ""}}},
                      qv::LoginAccountStore::kOldPhoneKey);
    QVariantList stored;
    // These five already fill the newer list, so merging in the two older entries must push some
    // out.
    for (int i = 3; i <= 7; ++i)
        stored << QVariantMap{{"account", QStringLiteral("1390000000%1").arg(i)}, {"password", ""}};
    d.setObjectForKey(QVariantMap{{"RegionTelCode", "+86"}, {"PhoneTypeKey", QVariantMap{{"+86", stored}}}},
                      qv::LoginAccountStore::kListKey);

    const qv::LoginAccountList list = store.load(qv::kLoginPhoneMode, QStringLiteral("+86"));
    // Older entries go in front: 1 and 2 followed by 3 to 7 make seven, and the cut to five drops
    // 6 and 7.
    EXPECT_EQ(accounts(list), (QStringList{"13900000001", "13900000002", "13900000003", "13900000004", "13900000005"}));
    EXPECT_FALSE(d.containsKey(qv::LoginAccountStore::kOldPhoneKey));
    EXPECT_EQ(store.password(qv::kLoginPhoneMode, QStringLiteral("+86"), QStringLiteral("13900000001")), u"OldSecret");
    EXPECT_FALSE(settingsFile().contains(oldCipher.left(16).toLatin1()));
    // A second load must give the same list. It can, because the first one removed the old key and
    // leaves nothing to merge again.
    EXPECT_EQ(accounts(store.load(qv::kLoginPhoneMode, QStringLiteral("+86"))), accounts(list));
}

TEST(LoginTexts, TextsWithLineBreaksAreTranslated)
{
    // The language is process-wide. The lookup key contains a line break, and the translation has
    // to keep the break and both %@ placeholders, which are filled in later.
    ASSERT_TRUE(QVLocalizer::setLanguage(QVLocalizer::English));
    EXPECT_EQ(QVLocalizedString("大陆客服 %@\n香港客服 %@"), u"Mainland service %@\nHong Kong service %@");
    ASSERT_TRUE(QVLocalizer::setLanguage(QVLocalizer::TraditionalChinese));
    EXPECT_EQ(QVLocalizedString("登录超时，请重新登录"), u"登錄超時，請重新登錄");
    QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
}

// The code button's count-down: "56S" in Chinese, the seconds' own abbreviation in English.
TEST(LoginTexts, TheCountDownReadsInTheLanguageShown)
{
    const struct {
        QVLocalizer::Language language;
        const char16_t* at56;
        const char16_t* at1;
    } cases[] = {
        {QVLocalizer::SimplifiedChinese, u"56S", u"01S"},
        {QVLocalizer::TraditionalChinese, u"56S", u"01S"},
        {QVLocalizer::English, u"56s", u"01s"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(QVLocalizer::setLanguage(c.language));
        EXPECT_EQ(qv::PairsFactorRules::countDownTitle(56), QStringView(c.at56)) << int(c.language);
        EXPECT_EQ(qv::PairsFactorRules::countDownTitle(1), QStringView(c.at1)) << int(c.language);
    }
    QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
}
