/*
 * Checks which network environment is in force and which hosts it yields, with the choice coming
 * from a stored type, a local back end's ports or a name given at launch. Each config is built
 * from launch settings, while the stored type sits in the shared user defaults, so a config built
 * later picks up what an earlier one saved.
 */
#include "core/base/QVLaunchSettings.h"
#include "core/env/QVNetEnvironConfig.h"
#include "core/base/QVUserDefaults.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The file lies inside the caller's temporary folder and is deleted with it, so the folder object
// must live as long as configs are built from the returned path.
QString writeEnvironments(const QTemporaryDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("channel.ini"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write("[Open]\nkHost=https://api.broker.example\nkTradeHost=https://trade.broker.example\n"
            "kPtIp=203.0.113.10\ncookieDomains=.broker.example, .partner.example\n"
            "[Local]\nkHost=https://api.test.broker.example\nkPtIp=10.0.0.5\ncookieDomains=.test.broker.example\n"
            "[Feat]\nkHost=https://api.feat.broker.example\nkPtIp=10.0.0.5\n");
    return path;
}

} // namespace

TEST(NetEnvironConfig, StoredTypeTableAndPositions)
{
    QTemporaryDir dir;
    QVLaunchSettings launch;
    launch.channelFile = writeEnvironments(dir);

    // No stored type: production is in force.
    QVNetEnvironConfig env(launch);
    EXPECT_EQ(env.environType(), QVNetEnvironConfig::kEnvirTypeOpen);
    EXPECT_EQ(env.getNetWorkStrWithKey(QStringLiteral("kHost")), QStringLiteral("https://api.broker.example"));
    EXPECT_EQ(env.getNetWorkStrWithKey(QStringLiteral("kSnsHost")), QString());
    // The file puts a space after the comma, and the expected entries have none: the list is split
    // and trimmed.
    EXPECT_EQ(env.cookieDomains(), (QStringList{QStringLiteral(".broker.example"), QStringLiteral(".partner.example")}));

    // Four types are listed although the file has only three sections, so a type can exist without
    // hosts of its own.
    EXPECT_EQ(env.getEnvirTypes().size(), 4);
    // A type's number is not its position: type 4 comes first, at 0, while types 1 and 3 sit at 1
    // and 3.
    EXPECT_EQ(env.getTypeIdxWithType(4), 0);
    EXPECT_EQ(env.getTypeIdxWithType(1), 1);
    EXPECT_EQ(env.getTypeIdxWithType(3), 3);
    EXPECT_EQ(env.getTypeIdxWithType(5), QVNetEnvironConfig::kNotFound);
    EXPECT_EQ(QVNetEnvironConfig::hostKeys().size(), 15);

    // Switching, then saving; a type outside 1..4 is stored as 3 and gives no hosts.
    env.setEnvironType(1);
    // The switch shows in the next lookup, before anything is saved.
    EXPECT_EQ(env.getNetWorkStrWithKey(QStringLiteral("kPtIp")), QStringLiteral("10.0.0.5"));
    env.saveEnvironTypeToDefault();
    EXPECT_EQ(QVUserDefaults::standardUserDefaults().integerForKey(QVNetEnvironConfig::kStoredTypeKey), 1);
    // A fresh config starts from the saved 1 instead of falling back to production.
    EXPECT_EQ(QVNetEnvironConfig(launch).environType(), 1u);
    env.setEnvironType(7);
    EXPECT_FALSE(env.hasCurrentEnvirInfo());
    // The lookup comes back empty and does not keep answering with the hosts of type 1, which was
    // in force before.
    EXPECT_EQ(env.getNetWorkStrWithKey(QStringLiteral("kHost")), QString());
    env.saveEnvironTypeToDefault();
    EXPECT_EQ(QVUserDefaults::standardUserDefaults().integerForKey(QVNetEnvironConfig::kStoredTypeKey), 3);

    // A stored type outside 1..4 leaves no host dictionary in force.
    QVUserDefaults::standardUserDefaults().setInteger(9, QVNetEnvironConfig::kStoredTypeKey);
    EXPECT_EQ(QVNetEnvironConfig(launch).getNetWorkStrWithKey(QStringLiteral("kHost")), QString());
}

TEST(NetEnvironConfig, LocalBackendComesFromTheLaunchSettings)
{
    QVLaunchSettings launch;
    launch.loadBackendJson(R"({"platform":7001,"quote":7002,"push":7003,"https":7443,"control":7444})");
    QVNetEnvironConfig env(launch);
    // The back end fills the "Local" environment; the table keeps its four environments.
    EXPECT_EQ(env.environType(), QVNetEnvironConfig::kEnvirTypeLocal);
    EXPECT_EQ(env.getTypeIdxWithType(QVNetEnvironConfig::kEnvirTypeLocal), 1);
    EXPECT_EQ(env.getEnvirTypes().size(), 4);
    EXPECT_EQ(env.getNetWorkStrWithKey(QStringLiteral("kHost")), QStringLiteral("https://127.0.0.1:7443"));
    EXPECT_EQ(env.getNetWorkStrWithKey(QStringLiteral("kTradeHost")), QStringLiteral("https://127.0.0.1:7443"));
    // This host carries a path after the port, unlike the two above, which are the bare HTTPS base
    // built from port 7443.
    EXPECT_EQ(env.getNetWorkStrWithKey(QStringLiteral("kQuantHost")), QStringLiteral("https://127.0.0.1:7443/api"));
    EXPECT_EQ(env.getNetWorkStrWithKey(QStringLiteral("kPtIp")), QStringLiteral("127.0.0.1"));
    // Cookies are not separated by port, so the domain is the host alone.
    EXPECT_EQ(env.cookieDomains(), QStringList{QStringLiteral("127.0.0.1")});
    // The run's choice is not stored.
    EXPECT_FALSE(QVUserDefaults::standardUserDefaults().containsKey(QVNetEnvironConfig::kStoredTypeKey));

    // An environment named at launch is in force for the run.
    QVLaunchSettings named;
    // Only the name is set, with no back end or channel file, so the name by itself decides the
    // type.
    named.environment = QStringLiteral("Beta");
    EXPECT_EQ(QVNetEnvironConfig(named).environType(), QVNetEnvironConfig::kEnvirTypeBeta);
}
