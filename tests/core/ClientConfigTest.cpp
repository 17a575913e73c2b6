/*
 * Feeds configuration answers into the process-wide QVClientConfig object and checks what its
 * getters report afterwards. Single values go in through setValueForKey, whole answers through
 * setValuesForKeysWithDictionary, and both change the one shared object. resetForTesting drops
 * that object's state, so the next access starts from the archive on disk or from the defaults;
 * the archive tests save first and then reset to imitate a restart. The language tests put their
 * input into QVUserDefaults and must call judgmentLanguageType before the result can be read. The
 * tip texts in turn depend on the localized type that is set when they are read.
 */
#include "core/common/CommonTools.h"
#include "core/config/QVClientConfig.h"
#include "core/env/QVDebuger.h"
#include "core/base/QVUserDefaults.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Wraps the value under "v" because a JSON document has an object or array at its top. Rows use it
// to pass a real JSON object where others pass a text that contains JSON; the rules treat the two
// differently. Malformed text would give an undefined value rather than an error.
QJsonValue json(const char* text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object().value(u"v");
}

// Looks the object up at every call, so code that runs after resetForTesting works on the current
// object and not on a reference taken before the reset.
QVClientConfig& config()
{
    return QVClientConfig::shareClientConfig();
}

// One row of the rule table: value is stored under key in a freshly reset object, then check
// judges the getters. name appears only in the failure message.
struct RuleCase {
    const char* name;
    const char* key;
    QJsonValue value;
    // Returns true when the rule held. It gets the object after the value was applied, so it sees
    // the final state only, not whether the setter reported anything.
    std::function<bool(QVClientConfig&)> check;
};

} // namespace

// Table of conversion rules, one key per row. Rows are independent of each other, so a new one can
// be added anywhere.
TEST(ClientConfig, AppliesEachKeyByItsRule)
{
    const QList<RuleCase> cases = {
        {"socket list", "hqSocketInterfaceAddress", QStringLiteral("10.0.0.1:8889|A;10.0.0.2:8892|B"),
         [](QVClientConfig& c) {
             const auto l = c.hqServerIPList();
             // The order of the conditions matters: the list may be absent, so it is tested before
             // it is dereferenced, and the size is tested before at(1), which requires a valid
             // index.
             return l && l->size() == 2 && l->at(0).value(QStringLiteral("IP")).toString() == u"10.0.0.1" &&
                    l->at(0).value(QStringLiteral("Port")).toString() == u"8889" && l->at(1).value(QStringLiteral("Name")).toString() == u"B";
         }},
        {"no colon gives no list", "hqSocketInterfaceAddress", QStringLiteral("10.0.0.1|A"),
         [](QVClientConfig& c) { return !c.hqServerIPList(); }},
        {"five-digit port read whole", "qvSocketInterfaceAddress", QStringLiteral("10.0.0.1:12345|A"),
         [](QVClientConfig& c) {
             // All five digits belong to the port. Reading a fixed four characters would give
             // "1234" and spoil the name.
             const auto l = c.ptServerIPList();
             return l && l->size() == 1 && l->at(0).value(QStringLiteral("Port")).toString() == u"12345" &&
                    l->at(0).value(QStringLiteral("Name")).toString() == u"A";
         }},
        {"short port is not padded with the name", "qvSocketInterfaceAddress", QStringLiteral("10.0.0.1:88|Main"),
         [](QVClientConfig& c) {
             // The port ends at the '|', however short it is: "88|Main" gives "88" and "Main", not
             // the four characters "88|M".
             const auto l = c.ptServerIPList();
             return l && l->at(0).value(QStringLiteral("Port")).toString() == u"88" && l->at(0).value(QStringLiteral("Name")).toString() == u"Main";
         }},
        {"unusable port skipped, others kept", "qvSocketInterfaceAddress",
         QStringLiteral("10.0.0.1:99999|A;10.0.0.1:x|B;10.0.0.3:7000|C"),
         [](QVClientConfig& c) {
             // 99999 is above 65535, the highest port number, and "x" is no number. Both entries
             // drop out alone, so C moves up to index 0.
             const auto l = c.ptServerIPList();
             return l && l->size() == 1 && l->at(0).value(QStringLiteral("Name")).toString() == u"C";
         }},
        {"endpoint config", "HQ_PC_NEW_ENDPOINT_CONFIG",
         QStringLiteral(R"({"isOpen":true,"pollingEnabled":true,"pollingIntervalMs":90000})"),
         [](QVClientConfig& c) {
             // The interval arrives in milliseconds and is reported in whole seconds: 90000
             // becomes 90. The next row shows the rest being cut, not rounded, as 1999 gives 1,
             // and a number sent as text being accepted.
             return c.hqServerAutoSwitchedApiIsOpen() && c.hqServerAutoSwitchedApiPollingEnabled() &&
                    c.hqServerAutoSwitchedApiPollingInterval() == 90;
         }},
        {"endpoint interval truncates", "HQ_PC_NEW_ENDPOINT_CONFIG", QStringLiteral(R"({"pollingIntervalMs":"1999"})"),
         [](QVClientConfig& c) { return c.hqServerAutoSwitchedApiPollingInterval() == 1; }},
        {"endpoint text not JSON", "HQ_PC_NEW_ENDPOINT_CONFIG", QStringLiteral("{nope"),
         [](QVClientConfig& c) {
             // Text that cannot be parsed ends in the switched-off state: flag false and interval
             // 0.
             return !c.hqServerAutoSwitchedApiIsOpen() && c.hqServerAutoSwitchedApiPollingInterval() == 0;
         }},
        {"cookie domains", "WEBVIEW_COOKIE_DOMAINS", QStringLiteral("a.example,.b.example,,"),
         [](QVClientConfig& c) {
             // "a.example" gains a leading dot, ".b.example" keeps the one it has, and the empty
             // pieces after the last commas are dropped. List equality also fixes the order.
             return c.WEBVIEW_COOKIE_DOMAINS() == QStringList({QStringLiteral(".a.example"), QStringLiteral(".b.example")});
         }},
        {"switches container", "switches", json(R"({"v":{"pcStockPickerSwitch":2}})"),
         [](QVClientConfig& c) { return c.pcStockPickerSwitch() == 2; }},
        {"switches not an object", "switches", QStringLiteral("x"),
         [](QVClientConfig& c) { return c.pcStockPickerSwitch() == 0; }},
        {"tips inside commons", "commons", json(R"({"v":{"tipsOfSwitchHQ_Futures_HK":"{\"CN\":\"t\"}"}})"),
         [](QVClientConfig& c) { return c.tipsConfiger().tipsSwitchHQFuturesHK() == u"t"; }},
        {"phone not a text", "customerServicePhone", 12,
         [](QVClientConfig& c) { return !c.customerServicePhone().isNull() && c.customerServicePhone().isEmpty(); }},
        {"integer from decimal text", "pcAshareHqSwitch", QStringLiteral("2"),
         [](QVClientConfig& c) { return c.pcAshareHqSwitch() == 2; }},
        {"integer from bad text unchanged", "pcAshareHqSwitch", QStringLiteral("abc"),
         [](QVClientConfig& c) { return c.pcAshareHqSwitch() == 0; }},
        {"text member from number", "priceStall", 7, [](QVClientConfig& c) { return c.priceStall() == u"7"; }},
        {"depth config array", "depthOrderBookerConfig", QStringLiteral(R"([{"code":"N"}])"),
         [](QVClientConfig& c) { return c.depthOrderBookerConfig() && c.depthOrderBookerConfig()->size() == 1; }},
        {"depth config not array", "depthOrderBookerConfig", QStringLiteral(R"({"a":1})"),
         [](QVClientConfig& c) { return !c.depthOrderBookerConfig(); }},
        {"condition window", "conditionalOrderLimitTime", QStringLiteral(R"({"HK":{"startTime":"09:30"}})"),
         [](QVClientConfig& c) { return c.condOrderLimitTimeDict() && c.condOrderLimitTimeDict()->contains(u"HK"); }},
        {"condition window not text", "conditionalOrderLimitTime", 5,
         [](QVClientConfig& c) { return !c.condOrderLimitTimeDict(); }},
        {"time configuration text", "TimeConfiguration", QStringLiteral(R"({"Hour":"20"})"),
         [](QVClientConfig& c) { return c.TimeConfiguration().toObject().value(u"Hour").toString() == u"20"; }},
        {"time configuration object kept as received", "TimeConfiguration", json(R"({"v":{"Hour":"21"}})"),
         [](QVClientConfig& c) { return c.TimeConfiguration().toObject().value(u"Hour").toString() == u"21"; }},
        {"futures suspension", "futureTradeSuspend", QStringLiteral(R"({"startTime":"12:00"})"),
         [](QVClientConfig& c) { return c.futureTradeSuspendDict() && !c.futureTradeSuspendDict()->isEmpty(); }},
        {"futures suspension not text ignored", "futureTradeSuspend", json(R"({"v":{"a":1}})"),
         [](QVClientConfig& c) { return !c.futureTradeSuspendDict(); }},
        {"display window", "stockShowTime", QStringLiteral(R"({"hk":["09:00:00-16:30:00"]})"),
         [](QVClientConfig& c) { return c.hkStartDate() == QTime(9, 0) && c.hkEndDate() == QTime(16, 30); }},
        {"display window without dash", "stockShowTime", QStringLiteral(R"({"hk":["09:00:00"]})"),
         [](QVClientConfig& c) { return !c.hkStartDate().isValid() && c.stockShowTime().contains(u"09:00:00"); }},
        {"urls", "urls", json(R"({"v":{"about":"https://a/about","nope":"x"}})"),
         [](QVClientConfig& c) { return c.urls().about() == u"https://a/about" && c.urls().valueForKey(QStringLiteral("nope")).isNull(); }},
        {"unknown key ignored", "notAMember", 1, [](QVClientConfig& c) { return c.refreshRate() == 0; }},
    };
    for (const RuleCase& rc : cases) {
        // Needed before every row. Without it "integer from bad text unchanged" would still find
        // the 2 stored by the row before it, and its check for 0 would fail.
        QVClientConfig::resetForTesting();
        // The value comes first and the key second, the reverse of a usual map insertion.
        config().setValueForKey(rc.value, QString::fromLatin1(rc.key));
        // EXPECT rather than ASSERT, so one broken rule does not hide the rows after it.
        EXPECT_TRUE(rc.check(config())) << rc.name;
    }
}

// A later answer is merged into what is already there, both at the top level and inside "urls".
TEST(ClientConfig, DefaultsAndLaterAnswersKeepEarlierValues)
{
    // No value has been set in this test yet, so both intervals show the text the object starts
    // with.
    EXPECT_EQ(config().holdingsRefreshInterval(), u"3");
    EXPECT_EQ(config().HOLDINGS_REFRESH_INTERVAL_FUTURES(), u"3");
    // Null means that no phone was ever received. A phone of the wrong type is stored as an empty,
    // non-null text instead, as the "phone not a text" row checks.
    EXPECT_TRUE(config().customerServicePhone().isNull());
    config().setValuesForKeysWithDictionary(
        QJsonDocument::fromJson(R"({"urls":{"about":"https://a"},"holdingsRefreshInterval":"5"})").object());
    // This "urls" object has no "about". Replacing the stored addresses as a whole would lose the
    // one from the first answer, so they have to be merged key by key.
    config().setValuesForKeysWithDictionary(QJsonDocument::fromJson(R"({"urls":{"help":"https://h"}})").object());
    EXPECT_EQ(config().urls().about(), u"https://a");
    EXPECT_EQ(config().urls().help(), u"https://h");
    EXPECT_EQ(config().holdingsRefreshInterval(), u"5");
}

// Writes values of several kinds, saves, resets and reads them back from the file.
TEST(ClientConfig, ArchiveSurvivesARestart)
{
    config().setValuesForKeysWithDictionary(QJsonDocument::fromJson(R"({
        "priceStall":"https://x/p.json","stockDefinitionV3Url":"https://x/m","stockDefinitionVersion":"v9",
        "customerServicePhone":"400","stockDefinitionNewUrl":"https://x/n","refreshRate":4,
        "holdingsRefreshInterval":"9"})").object());
    // The update answer uses other names than the getters: "downloadUrl" comes back as appId() and
    // "enforce" as shouldForceToUpdate().
    config().updateApps(QJsonDocument::fromJson(R"({"downloadUrl":"app-1","enforce":true})").object());
    // Ends the test on failure, because without a written file the checks below would only look at
    // an empty object.
    ASSERT_TRUE(config().saveDataBase());

    // Memory is cleared while the saved file stays, so the values below can only come from the
    // archive.
    QVClientConfig::resetForTesting();
    EXPECT_EQ(config().priceStall(), u"https://x/p.json");
    EXPECT_EQ(config().stockDefinitionV3Url(), u"https://x/m");
    EXPECT_EQ(config().stockDefinitionVersion(), u"v9");
    EXPECT_EQ(config().customerServicePhone(), u"400");
    EXPECT_EQ(config().stockDefinitionNewUrl(), u"https://x/n");
    EXPECT_EQ(config().refreshRate(), 4);
    EXPECT_EQ(config().appId(), u"app-1");
    EXPECT_TRUE(config().shouldForceToUpdate());
    // The "9" set above is gone and the default is back.
    EXPECT_EQ(config().holdingsRefreshInterval(), u"3"); // not archived
    // Restoring the archive does not count as a successful load.
    EXPECT_FALSE(config().loadSuccess());
}

// A damaged archive must act like a missing one: no values, no failure, and no obstacle to the
// next save.
TEST(ClientConfig, UnreadableArchiveStartsEmpty)
{
    const QString path = QVClientConfig::getDBPath();
    // Three kinds of damage: unrelated text, a file that ends after four bytes, and an empty file.
    for (const QByteArray& junk : {QByteArray("not an archive"), QByteArray("QVAC"), QByteArray()}) {
        QFile f(path);
        // WriteOnly truncates the file, so nothing of the previous round remains behind shorter
        // junk.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(junk);
        // Closing flushes the buffered bytes. They must be on disk before the reset, after which
        // the fresh object looks at the file.
        f.close();
        QVClientConfig::resetForTesting();
        EXPECT_TRUE(config().priceStall().isNull());
        EXPECT_EQ(config().refreshRate(), 0);
    }
    // A save after a bad archive replaces it with a readable one.
    config().setPriceStall(QStringLiteral("https://y"));
    ASSERT_TRUE(config().saveDataBase());
    QVClientConfig::resetForTesting();
    EXPECT_EQ(config().priceStall(), u"https://y");
}

// The types are 0 for zh_CN, 1 for zh_HK and 2 for en_US.
TEST(ClientConfig, LanguageChoice)
{
    // The first identifier naming a Chinese script decides; English only through the stored pick.
    EXPECT_EQ(QVClientConfig::typeForLanguageName({QStringLiteral("en-US"), QStringLiteral("zh-Hant-HK")}), 1);
    // English in the system list is passed over, so the result is the default 0 and not 2.
    EXPECT_EQ(QVClientConfig::typeForLanguageName({QStringLiteral("en-US")}), 0);
    EXPECT_EQ(QVClientConfig::typeForLanguageName({QStringLiteral("fr-FR"), QStringLiteral("zh-Hant-HK")}), 1);
    EXPECT_EQ(QVClientConfig::typeForLanguageName({QStringLiteral("fr-FR")}), 0);
    // Both scripts are listed, and the earlier one wins: zh-Hans gives 0 before zh-Hant is
    // considered.
    EXPECT_EQ(QVClientConfig::typeForLanguageName({QStringLiteral("zh-Hans-CN"), QStringLiteral("zh-Hant")}), 0);
    // A stored choice takes precedence over the system's language list.
    QVUserDefaults::standardUserDefaults().setInteger(2, QVClientConfig::kLocalizedLanKey);
    config().judgmentLanguageType();
    EXPECT_EQ(config().localizedType(), 2);
    EXPECT_EQ(config().languageString(), u"en_US");
    // The stored 2 has to go first; otherwise it would win again and the system list set next
    // would have no effect.
    QVUserDefaults::standardUserDefaults().removeObjectForKey(QVClientConfig::kLocalizedLanKey);
    QVUserDefaults::standardUserDefaults().setObjectForKey(QStringList{QStringLiteral("fr-FR"), QStringLiteral("zh-Hant-HK")},
                                                           QVClientConfig::kAppleLanguagesKey);
    // "fr-FR" names no Chinese script and is skipped, then "zh-Hant-HK" gives type 1, hence zh_HK.
    config().judgmentLanguageType();
    EXPECT_EQ(config().languageString(), u"zh_HK");
    // An English system with no stored choice starts in simplified Chinese.
    QVUserDefaults::standardUserDefaults().setObjectForKey(QStringList{QStringLiteral("en-US")},
                                                           QVClientConfig::kAppleLanguagesKey);
    // Changing the defaults alone is not enough; the choice is made again by this call.
    config().judgmentLanguageType();
    EXPECT_EQ(config().localizedType(), 0);
    EXPECT_EQ(config().languageString(), u"zh_CN");
}

TEST(ClientConfig, TipsAndTipPositionsFollowTheLanguage)
{
    config().setLocalizedType(2);
    QVHandoutsItem item;
    item.setContent(QStringLiteral("cn"));
    EXPECT_EQ(item.currentContent(), u"cn"); // empty English falls back
    item.setContentEn(QStringLiteral("en"));
    EXPECT_EQ(item.currentContent(), u"en");
    // 5 is none of the known types. No content is chosen then, not even the Chinese text that
    // replaces a missing English one.
    config().setLocalizedType(5);
    EXPECT_TRUE(item.currentContent().isEmpty());

    // The number 47 and the text "47" become the same key, so the later entry replaces the first;
    // the bare 3 is no object and is skipped. One entry with content "b" remains.
    const auto table = H5UrlsConfiger::positionTableFromData(
        QJsonDocument::fromJson(R"([{"id":47,"content":"a"},{"id":"47","content":"b"},3])").array());
    ASSERT_EQ(table.size(), 1);
    EXPECT_EQ(table.value(QStringLiteral("47")).content(), u"b");

    // Type 1 selects the "HK" text of a tip, so "h" is expected and not "c".
    config().setLocalizedType(1);
    config().setValueForKey(QStringLiteral(R"({"CN":"c","HK":"h"})"), QStringLiteral("tipsOfSwitchHQ_Options_US"));
    EXPECT_EQ(config().tipsConfiger().tipsSwitchHQOptionUS(), u"h");
    // Sent after the tip was read once. That first read fixed the text, so a newer value does not
    // show.
    config().setValueForKey(QStringLiteral(R"({"HK":"new"})"), QStringLiteral("tipsOfSwitchHQ_Options_US"));
    EXPECT_EQ(config().tipsConfiger().tipsSwitchHQOptionUS(), u"h"); // cached for the process
    config().setValueForKey(QStringLiteral("{bad"), QStringLiteral("tipsOfSwitchHQ_Futures_US"));
    // Text that is not JSON leaves no parsed tip, and the text derived from it is null.
    EXPECT_FALSE(config().tipsConfiger().tipsOfSwitchHQ_Futures_US());
    EXPECT_TRUE(config().tipsConfiger().tipsSwitchHQFuturesUS().isNull());
}

// QVDebuger::shared() and the configuration's debuger() must lead to the same object; the
// addresses are compared, not the contents.
TEST(ClientConfig, OwnsTheEnvironmentSettings)
{
    QVDebuger& viaShared = QVDebuger::shared();
    EXPECT_EQ(&viaShared, &config().debuger());
    // viaShared must not be used from here on, since the object it refers to has been given up.
    QVDebuger::resetForTesting();
    // Asks without creating. It has to run before the next check, whose calls build the object
    // again on demand.
    EXPECT_FALSE(config().hasDebuger());
    EXPECT_EQ(&QVDebuger::shared(), &config().debuger());
}

// A tick table that is missing or unusable reads as an empty dictionary, so callers have one case
// to handle.
TEST(ClientConfig, TickTableFileReading)
{
    const QString path = QVClientConfig::priceStallFilePath();
    EXPECT_TRUE(QVClientConfig::parsingDownloadFile(path).isEmpty()); // missing
    // "[1,2]" is valid JSON but not an object, and "{oops" is not JSON at all; both count as
    // unusable.
    for (const QByteArray& content : {QByteArray("[1,2]"), QByteArray("{oops")}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
        EXPECT_TRUE(QVClientConfig::parsingDownloadFile(path).isEmpty()) << content.constData();
    }
    EXPECT_TRUE(QVClientConfig::parsingDownloadFile(QStringLiteral("/tmp/x")).isEmpty()); // too short
    EXPECT_FALSE(QVClientConfig::defaultPriceStallDict().contains(u"02"));
    // Code "06" shares the tick table of "01".
    EXPECT_EQ(QVClientConfig::defaultPriceStallDict().value(u"06"), QVClientConfig::defaultPriceStallDict().value(u"01"));
}

// Sends usable numbers first and then ones out of range. Integer members keep the earlier value,
// the polling interval falls to 0, and text members take the number's written form.
TEST(ClientConfig, NumbersNoIntegerCanHoldLeaveTheEarlierValue)
{
    // Found by fuzzing the configuration answer: such numbers were cast to integers, which is
    // undefined (on x86 they became the most negative integer).
    config().setValuesForKeysWithDictionary(QJsonDocument::fromJson(
        R"({"refreshRate":7,"pcAshareHqSwitch":1,"appId":"a1","HQ_PC_NEW_ENDPOINT_CONFIG":"{\"pollingIntervalMs\":60000}"})").object());
    // A 64-bit integer ends near 9.22e18 on either side of zero. 1e300, -1e19 and -9.3e18 lie
    // outside that range, 9.2e18 just inside.
    config().setValuesForKeysWithDictionary(QJsonDocument::fromJson(
        R"({"refreshRate":1e300,"pcAshareHqSwitch":-1e19,"appId":1e300,"CBBC_RECALL_RATIO":9.2e18,"orderConfirmationTimes":-9.3e18,)"
        R"("HQ_PC_NEW_ENDPOINT_CONFIG":"{\"isOpen\":1e300,\"pollingIntervalMs\":1e30}"})").object());
    EXPECT_EQ(config().refreshRate(), 7);
    EXPECT_EQ(config().pcAshareHqSwitch(), 1);
    EXPECT_EQ(config().hqServerAutoSwitchedApiPollingInterval(), 0); // an unreadable interval reads as none
    // Any size of number other than zero can switch the flag on, so 1e300 needs no conversion to
    // an integer here.
    EXPECT_TRUE(config().hqServerAutoSwitchedApiIsOpen());
    // Texts of numbers: whole numbers as integers, the rest in exponent form, never a wrapped value.
    EXPECT_EQ(config().appId(), QStringLiteral("1e+300"));
    // 9.2e18 is below 9223372036854775807 and is written out digit by digit; -9.3e18 is below the
    // lowest integer and keeps its exponent.
    EXPECT_EQ(config().CBBC_RECALL_RATIO(), QStringLiteral("9200000000000000000"));
    EXPECT_EQ(config().orderConfirmationTimes(), QStringLiteral("-9.3e+18"));

    // The tip positions' ids likewise: an entry whose id no integer can hold is left out.
    const auto table = H5UrlsConfiger::positionTableFromData(QJsonDocument::fromJson(
        R"([{"id":12,"positionName":"a"},{"id":1e300,"positionName":"b"},{"id":"7","positionName":"c"}])").array());
    // Ids 12 and "7" remain, one sent as a number and one as text, and both are stored under text
    // keys.
    EXPECT_EQ(table.size(), 2);
    EXPECT_TRUE(table.contains(QStringLiteral("12")));
    EXPECT_TRUE(table.contains(QStringLiteral("7")));
}
