/*
 * Checks how channel settings, launch settings and the stored environment type together decide the
 * program's identity, keys, hosts and ports. QVNetEnvironConfig selects a table of addresses by
 * type, and QVDebuger answers from that table, holding on to the hosts it has found. The stored
 * type and the locked quote site live in user defaults, outside both objects, so tests write them
 * before they build a new pair. The last tests load the settings from files and command-line
 * arguments.
 */
#include "core/env/QVDebuger.h"
#include "tests/support/BuildPaths.h"
#include "core/base/QVLaunchSettings.h"
#include "core/env/QVNetEnvironConfig.h"
#include "core/base/QVUserDefaults.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QVChannelSettings testChannel()
{
    QVChannelSettings c;
    c.appStoreBundleIdentifier = QStringLiteral("test.store");
    // Differs from the store identifier, so these settings describe the direct build until a test
    // makes the two equal.
    c.bundleIdentifier = QStringLiteral("test.direct");
    c.appStoreChannelKey = QStringLiteral("AbCdEfGhIjKlMnOpQrStUvWxYz01234567");
    c.directChannelKey = QStringLiteral("dGVzdC1rZXktMTYtYnl0ZQ==");
    c.hkQuoteHostUrl = QStringLiteral("https://hq-hk.test.invalid");
    c.sgQuoteHostUrl = QStringLiteral("https://hq-sg.test.invalid");
    for (const char* env : {"Feat", "Local", "Beta", "Open"}) {
        auto& t = c.environments[QLatin1String(env)];
        for (const QString& key : QVNetEnvironConfig::tableKeys())
            t.insert(key, QStringLiteral("https://%1.%2.invalid").arg(key, QLatin1String(env)));
    }
    return c;
}

std::unique_ptr<QVDebuger> makeDebuger(const QVChannelSettings& c, const QVLaunchSettings& launch = {})
{
    // The QVDebuger owns its environment config, and both are built from the same channel
    // settings. With the default launch settings no local back end takes part.
    return std::make_unique<QVDebuger>(std::make_unique<QVNetEnvironConfig>(c, launch), c);
}

TEST(QVDebuger, ChannelTableByBuild)
{
    QVChannelSettings c = testChannel();
    auto direct = makeDebuger(c);
    EXPECT_FALSE(direct->isMacStore());
    EXPECT_EQ(direct->channelType(), 2);
    EXPECT_EQ(direct->qvAppType(), QStringLiteral("4"));
    EXPECT_EQ(direct->qvAgentID(), QStringLiteral("1110126"));
    EXPECT_EQ(direct->qvAgentEncodedID(), QStringLiteral("SIFX"));
    EXPECT_EQ(direct->channelKey(), c.directChannelKey);
    EXPECT_EQ(QByteArray::fromBase64(direct->channelKey().toLatin1()).size(), 16);

    // This one change turns the direct build into the store build: channel type 2 becomes 0, app
    // type "4" becomes "3", and the agent ids and the key follow.
    c.bundleIdentifier = c.appStoreBundleIdentifier;
    auto store = makeDebuger(c);
    EXPECT_TRUE(store->isMacStore());
    EXPECT_EQ(store->channelType(), 0);
    EXPECT_EQ(store->qvAppType(), QStringLiteral("3"));
    EXPECT_EQ(store->qvAgentID(), QStringLiteral("200007"));
    EXPECT_EQ(store->qvAgentEncodedID(), QStringLiteral("9CMK"));
    // The store key is 34 plain letters and digits, unlike the direct key, which is Base64 for 16
    // bytes.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Za-z0-9]{34}$")).match(store->channelKey()).hasMatch());

    // No configured key: empty, never a built-in one.
    QVChannelSettings bare;
    EXPECT_TRUE(makeDebuger(bare)->channelKey().isEmpty());
    EXPECT_FALSE(makeDebuger(bare)->isMacStore());
}

TEST(QVDebuger, HostsComeFromTheCurrentEnvironmentAndPortsAreFixed)
{
    struct Case {
        int storedType;
        bool open;
        const char* env;
    } cases[] = {{3, true, "Open"}, {4, false, "Feat"}, {2, false, "Beta"}, {1, false, "Local"}};
    for (const Case& c : cases) {
        // The type must be stored before the objects are made, and each case needs a new pair, as
        // hosts already read would keep the previous environment's values.
        QVUserDefaults::standardUserDefaults().setInteger(c.storedType, QVNetEnvironConfig::kStoredTypeKey);
        auto d = makeDebuger(testChannel());
        EXPECT_EQ(d->isOpenEnv(), c.open) << c.env;
        const QString suffix = QStringLiteral(".%1.invalid").arg(QLatin1String(c.env));
        EXPECT_EQ(d->hostUrl(), QStringLiteral("https://kHost") + suffix);
        EXPECT_EQ(d->tradeHostUrl(), QStringLiteral("https://kTradeHost") + suffix);
        EXPECT_EQ(d->newsHostUrl(), QStringLiteral("https://NewsHost") + suffix);
        EXPECT_EQ(d->snsHostUrl(), QStringLiteral("https://kSnsHost") + suffix);
        EXPECT_EQ(d->hqHostUrl(), QStringLiteral("https://kHqHost") + suffix);
        EXPECT_EQ(d->quantHostUrl(), QStringLiteral("https://kQuantHost") + suffix);
        EXPECT_EQ(d->actionReportUrl(), QStringLiteral("https://kReportUrl") + suffix);
        EXPECT_EQ(d->IPListHostUrl(), QStringLiteral("https://kIpListHost") + suffix);
        EXPECT_EQ(d->IPListBKHostUrl(), QStringLiteral("https://kIpListHostSpare") + suffix);
        EXPECT_EQ(d->IPListAutoSwitchHostUrl(), QStringLiteral("https://kIpListAutoSwitchHostKey") + suffix);
        EXPECT_EQ(d->smartTrackingHostUrl(), QStringLiteral("https://kSmartWatchHost") + suffix);
        EXPECT_EQ(d->exceptionRepUrl(), QStringLiteral("https://kUploadCrashFileHost") + suffix);
        // The two IP getters return the table's text unchanged, which is why a full address
        // appears here.
        EXPECT_EQ(d->defPtIp(), QStringLiteral("https://kPtIp") + suffix);
        EXPECT_EQ(d->defHqIp(), QStringLiteral("https://kHqIp") + suffix);
        // The ports have no table entry and are the same in all four environments.
        EXPECT_EQ(d->defPtPort(), 8888);
        EXPECT_EQ(d->defHqPort(), 8889);
        EXPECT_EQ(d->defHqPushPort(), 8892);
    }
}

TEST(QVDebuger, LockedQuoteSiteOnlyInProductionAndExactly)
{
    QVUserDefaults& defaults = QVUserDefaults::standardUserDefaults();
    struct Case {
        int type;
        const char* site;
        // The lock applies to type 3 with exactly "sg" or "hk". Upper-case "HK" and an empty code
        // fall back to the kHqHost entry of the environment, and type 2 ignores a valid "hk".
        const char* expected;
    } cases[] = {
        {3, "sg", "https://hq-sg.test.invalid"},
        {3, "hk", "https://hq-hk.test.invalid"},
        {3, "HK", "https://kHqHost.Open.invalid"},
        {3, "", "https://kHqHost.Open.invalid"},
        {2, "hk", "https://kHqHost.Beta.invalid"},
    };
    for (const Case& c : cases) {
        defaults.setInteger(c.type, QVNetEnvironConfig::kStoredTypeKey);
        defaults.setString(QString::fromLatin1(c.site), QStringLiteral("QVLockedHqSiteCodeKey"));
        auto d = makeDebuger(testChannel());
        EXPECT_EQ(d->hqHostUrl(), QString::fromLatin1(c.expected)) << c.type << " " << c.site;
        // The lock changes the quote host alone; the general host still comes from the
        // environment's table.
        EXPECT_EQ(d->hostUrl(), QStringLiteral("https://kHost.%1.invalid").arg(QVNetEnvironConfig::environName(c.type)));
        // Changing the site while running has no effect until the next start.
        defaults.setString(QStringLiteral("sg"), QStringLiteral("QVLockedHqSiteCodeKey"));
        // In the "hk" case, for example, the answer stays hq-hk although "sg" is now stored. The
        // next pass overwrites the stored code before it builds its own object.
        EXPECT_EQ(d->hqHostUrl(), QString::fromLatin1(c.expected));
    }
}

TEST(QVDebuger, MissingValuesAreNotCached)
{
    QVChannelSettings c = testChannel();
    c.environments[QStringLiteral("Open")].remove(QStringLiteral("kHost"));
    // Needs user defaults without a stored type, so that the object starts in type 3, the
    // environment whose kHost was just removed.
    auto d = makeDebuger(c);
    EXPECT_TRUE(d->hostUrl().isNull());
    d->netConfiger().setEnvironType(2);
    // The null answer was not kept, so this read looks again, finds Beta's entry and holds on to
    // it. Going back to type 3 below no longer changes the result.
    EXPECT_EQ(d->hostUrl(), QStringLiteral("https://kHost.Beta.invalid"));
    d->netConfiger().setEnvironType(3);
    EXPECT_EQ(d->hostUrl(), QStringLiteral("https://kHost.Beta.invalid")) << "fixed at the first read";
}

TEST(QVNetEnvironConfig, TypesStoredTypeAndLookups)
{
    QVNetEnvironConfig t(testChannel(), QVLaunchSettings());
    EXPECT_EQ(t.environType(), 3u) << "production when nothing is stored";
    const QVariantList types = t.getEnvirTypes();
    ASSERT_EQ(types.size(), 4);
    // The list begins with type 4, so position and number differ: type 4 is at index 0 and type 3
    // at index 3.
    const int order[] = {4, 1, 2, 3};
    const char* names[] = {"Feat", "Local", "Beta", "Open"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(types[i].toMap().value(QStringLiteral("kEnvirType")).toInt(), order[i]);
        EXPECT_EQ(types[i].toMap().value(QStringLiteral("kEnvirName")).toString(), QLatin1String(names[i]));
        EXPECT_EQ(t.getTypeIdxWithType(uint(order[i])), i);
    }
    EXPECT_EQ(t.getTypeIdxWithType(7), QVNetEnvironConfig::NotFound);
    EXPECT_TRUE(t.getNetWorkStrWithKey(QStringLiteral("notAKey")).isNull());

    // The setter accepts a type that has no table; lookups then give a null text.
    t.setEnvironType(9);
    EXPECT_TRUE(t.getNetWorkStrWithKey(QStringLiteral("kHost")).isNull());
    t.saveEnvironTypeToDefault();
    // Saving the unknown type 9 leaves 3 in the store, so the next start comes up in production.
    EXPECT_EQ(QVUserDefaults::standardUserDefaults().integerForKey(QVNetEnvironConfig::kStoredTypeKey), 3);
    t.setEnvironType(4);
    t.saveEnvironTypeToDefault();
    // A new object reads the saved type back, as the next start would.
    EXPECT_EQ(QVNetEnvironConfig(testChannel(), QVLaunchSettings()).environType(), 4u);
}

TEST(QVNetEnvironConfig, TheLaunchedLocalBackEndFillsAndSelectsTheLocalEnvironment)
{
    QVLaunchSettings launch;
    // Only the https port, 4443, shows up in the host addresses checked below.
    ASSERT_TRUE(launch.loadBackendJson(R"({"platform":1,"quote":2,"push":3,"https":4443})"));
    QVChannelSettings c; // nothing configured for Local
    QVNetEnvironConfig t(c, launch);
    // No type was set here: the launched back end alone makes the Local environment, type 1, the
    // current one.
    EXPECT_EQ(t.environType(), 1u);
    // The IP entry is a bare address, while host entries carry the scheme and the https port.
    EXPECT_EQ(t.getNetWorkStrWithKey(QStringLiteral("kPtIp")), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(t.getNetWorkStrWithKey(QStringLiteral("kHost")), QStringLiteral("https://127.0.0.1:4443"));
    EXPECT_EQ(t.getNetWorkStrWithKey(QStringLiteral("kUploadCrashFileHost")), QStringLiteral("https://127.0.0.1:4443"));
    // The QVDebuger takes ownership of its config, so it gets a second one built from the same
    // settings.
    QVDebuger d(std::make_unique<QVNetEnvironConfig>(c, launch), c);
    EXPECT_FALSE(d.isOpenEnv());
}

TEST(QVChannelSettings, TheLocalBackEndFileHoldsUsableTestValues)
{
    QVChannelSettings c;
    ASSERT_TRUE(c.loadFile(qvtest::sourceDir() + QStringLiteral("/backend/data/channel.ini")));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Za-z0-9]{34}$")).match(c.appStoreChannelKey).hasMatch());
    // 16 bytes make 24 Base64 characters, padding included; both the length and the decoded size
    // are checked.
    EXPECT_EQ(c.directChannelKey.size(), 24);
    EXPECT_EQ(QByteArray::fromBase64(c.directChannelKey.toLatin1()).size(), 16);
    EXPECT_FALSE(c.appStoreBundleIdentifier.isEmpty());
    EXPECT_FALSE(c.hkQuoteHostUrl.isEmpty());

    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("terminal.ini"));
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[backend]\nchannelFile=channel.ini\n");
    // Closed before parsing, as buffered text might not yet be in the file when it is read.
    f.close();
    QVLaunchSettings launch;
    QString error;
    ASSERT_TRUE(launch.parseArguments({QStringLiteral("terminal"), QStringLiteral("--config"), ini}, &error));
    // A relative channelFile is resolved against the folder of the ini file, not the working
    // directory. The named file does not exist here, so parsing does not depend on it.
    EXPECT_EQ(launch.channelFile, dir.filePath(QStringLiteral("channel.ini")));
    // Parsing into the same object again replaces the earlier path, and an absolute path is taken
    // as it stands.
    ASSERT_TRUE(launch.parseArguments({QStringLiteral("terminal"), QStringLiteral("--channel-file"),
                                       QStringLiteral("/x/channel.ini")},
                                      &error));
    EXPECT_EQ(launch.channelFile, QStringLiteral("/x/channel.ini"));
    // A file that is not there is reported through the return value.
    EXPECT_FALSE(QVChannelSettings().loadFile(dir.filePath(QStringLiteral("missing.ini"))));
}

TEST(QVChannelSettings, LaunchableProgramsAreTheOnesTheFileNames)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("channel.ini"));
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The blank after the comma is deliberate: it must not become part of the second path.
    f.write("[programs]\nlaunchable=/opt/a/tool, /usr/bin/b\n");
    f.close();
    QVChannelSettings c;
    EXPECT_TRUE(c.launchablePrograms.isEmpty()); // none unless configured
    ASSERT_TRUE(c.loadFile(ini));
    EXPECT_EQ(c.launchablePrograms, (QStringList{QStringLiteral("/opt/a/tool"), QStringLiteral("/usr/bin/b")}));
}

} // namespace
