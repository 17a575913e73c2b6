// The production gates, compiled as a production build compiles them: this program builds the
// gated units themselves (the node manager, the launch settings, the socket transport gate, the
// developer panel and the test web window) with QV_PRODUCTION defined, links them ahead of the
// development libraries, and checks that the override file is ignored, no launch flag or
// environment variable steers servers, trust or keys, a plain socket server is refused, the panel
// factory gives nothing and the developer-only classes do not exist.
#include "app/QVWidgetMap.h"
#include "core/base/QVLaunchSettings.h"
#include "net/nodes/SocketNodeManager.h"
#include "net/socket/SocketTransportGate.h"
#include "net/socket/QVSocketManager.h"
#include "ui/debug/QVDebugPanelFactory.h"
#include "ui/debug/QVDebugPanelServices.h"
#include "ui/debug/QVDebugSwithchView.h"
#include "ui/debug/TestWebWinCtr.h"
#include "tests/support/TestEnvironment.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QWidget>

#include <gtest/gtest.h>

#ifndef QV_PRODUCTION
#error "the production gate test must be compiled with QV_PRODUCTION"
#endif

namespace {

// A type is defined when its size is known; the developer-only headers define nothing here.
template <class T>
concept Defined = requires { sizeof(T); };

} // namespace

class TestWebWinCtr;
class QVDebugSwithchView;
class QVWidgetMap;

static_assert(!Defined<TestWebWinCtr>, "the test web window must not exist in a production build");
static_assert(!Defined<QVDebugSwithchView>, "the developer panel must not exist in a production build");
static_assert(!Defined<QVWidgetMap>, "the widget-map test hook must not exist in a production build");
static_assert(!qv::kDebugPanelAvailable, "a production build must not offer the developer panel");

TEST(ProductionGates, TheDeveloperPanelFactoryGivesNothing)
{
    QWidget about;
    EXPECT_EQ(qv::createDebugPanel(&about), nullptr);
    EXPECT_TRUE(about.children().isEmpty());
}

TEST(ProductionGates, TheNodeOverrideFileIsIgnored)
{
    auto& manager = QVSocketManager::shareSocketManager();
    manager.setAutomaticTimer(false);
    manager.setReachabilityMonitoring(false);
    auto& nodes = qv::SocketNodeManager::shared();
    nodes.install(manager);
    const QString path = qvtest::testHome() + QStringLiteral("/QVServerProfile.json");
    nodes.services().overrideFilePath = [path] { return path; };
    // A file a development build would take: enabled, with a well-formed node pointing elsewhere.
    QJsonArray servers;
    for (const char* kind : {"pc-hq-socket", "pc-hq-push-socket", "pc-platform-socket"})
        servers.append(QJsonObject{{"ip", "10.9.9.9"}, {"owner_type", QString::fromLatin1(kind)}, {"port", 9000}});
    const QJsonObject profile{
        {"enable", true},
        {"nodeList", QJsonArray{QJsonObject{{"id", 1}, {"code", "ELSEWHERE"}, {"servers", servers}}}}};
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QJsonDocument(profile).toJson());
    }
    EXPECT_FALSE(nodes.loadLocalIPListData());
    EXPECT_FALSE(nodes.useLocalIpList());
    EXPECT_TRUE(nodes.qvIpList().isEmpty());
    QFile::remove(path);
    qv::SocketNodeManager::resetForTesting();
    QVSocketManager::resetForTesting();
}

TEST(ProductionGates, NoLaunchFlagNamesAServerATrustAnchorOrAKey)
{
    ASSERT_TRUE(QVLaunchSettings::isProductionBuild());
    const QList<QStringList> refused = {
        {QStringLiteral("--host"), QStringLiteral("10.9.9.9")},
        {QStringLiteral("--https=https://10.9.9.9")},
        {QStringLiteral("--ca-file"), QStringLiteral("/tmp/evil-ca.pem")},
        {QStringLiteral("--trade-key"), QStringLiteral("/tmp/evil-key.pem")},
        {QStringLiteral("--channel-file"), QStringLiteral("/tmp/evil.ini")},
        {QStringLiteral("--backend"), QStringLiteral(R"({"platform":1,"quote":2,"push":3,"https":4})")},
        {QStringLiteral("--config"), QStringLiteral("/tmp/evil.ini")},
        {QStringLiteral("--env"), QStringLiteral("local")},
        {QStringLiteral("--platform-port"), QStringLiteral("9000")},
        {QStringLiteral("--quote-port=9001")},
        {QStringLiteral("--push-port"), QStringLiteral("9002")},
        {QStringLiteral("--control-port"), QStringLiteral("9003")},
        {QStringLiteral("--widget-map"), QStringLiteral("/tmp/map.json")},
        {QStringLiteral("--ignore-certificate-errors")},
    };
    for (const QStringList& flag : refused) {
        QVLaunchSettings s;
        QString error;
        EXPECT_FALSE(s.parseArguments(QStringList{QStringLiteral("terminal")} + flag, &error)) << flag.join(u' ').toStdString();
        EXPECT_TRUE(error.contains(flag.first().section(u'=', 0, 0))) << error.toStdString();
        EXPECT_TRUE(s.host.isEmpty() && s.httpsBaseUrl.isEmpty() && s.caFile.isEmpty() && s.tradeKeyFile.isEmpty()
                    && s.channelFile.isEmpty() && s.widgetMapFile.isEmpty() && s.platformPort == 0);
    }
    QVLaunchSettings quit;
    EXPECT_TRUE(quit.parseArguments({QStringLiteral("terminal"), QStringLiteral("--quit-after-start")}));
    EXPECT_TRUE(quit.quitAfterStart);
    EXPECT_FALSE(QVLaunchSettings::usage().contains(QStringLiteral("--ca-file")));
}

TEST(ProductionGates, TheInstalledSettingsFileIsTheOneSource)
{
    // terminal.ini beside the program file.
    EXPECT_EQ(QVLaunchSettings::installedSettingsPath(),
              QCoreApplication::applicationDirPath() + QStringLiteral("/terminal.ini"));
    // The file form is read as in any build (here from a file of the test's own).
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("terminal.ini"));
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[backend]\nhost=quotes.example.test\nplatformPort=7001\nquotePort=7002\npushPort=7003\n"
            "httpsBaseUrl=https://api.example.test\ncaFile=ca.pem\ntradeKeyFile=trade.pem\nchannelFile=channel.ini\n");
    f.close();
    QVLaunchSettings s;
    ASSERT_TRUE(s.loadFile(ini));
    EXPECT_EQ(s.host, QStringLiteral("quotes.example.test"));
    EXPECT_EQ(s.caFile, dir.filePath(QStringLiteral("ca.pem")));
    EXPECT_EQ(s.tradeKeyFile, dir.filePath(QStringLiteral("trade.pem")));
    EXPECT_TRUE(s.tls);
    // No installed file beside this test program: the launch fails with a reason.
    QVLaunchSettings installed;
    QString error;
    EXPECT_FALSE(installed.loadInstalledSettings(&error));
    EXPECT_TRUE(error.contains(QStringLiteral("terminal.ini"))) << error.toStdString();
}

TEST(ProductionGates, TheEnvironmentCannotWeakenTrust)
{
    const char* names[] = {"QTWEBENGINE_CHROMIUM_FLAGS", "QTWEBENGINE_REMOTE_DEBUGGING", "SSL_CERT_FILE", "SSL_CERT_DIR"};
    QHash<QString, QByteArray> saved;
    for (const char* n : names) {
        if (qEnvironmentVariableIsSet(n))
            saved.insert(QString::fromLatin1(n), qgetenv(n));
        qputenv(n, "--ignore-certificate-errors");
    }
    const QStringList dropped = QVLaunchSettings::dropUntrustedEnvironment();
    EXPECT_EQ(dropped.size(), 4);
    for (const char* n : names)
        EXPECT_FALSE(qEnvironmentVariableIsSet(n)) << n;
    for (auto it = saved.cbegin(); it != saved.cend(); ++it)
        qputenv(it.key().toLatin1().constData(), it.value());
}

TEST(ProductionGates, APlainSocketServerIsRefused)
{
    QVIPItem plain = QVIPItem::itemWithHost(QStringLiteral("127.0.0.1"), 9);
    plain.tls = false;
    QString why;
    EXPECT_FALSE(qv::socketServerAdmitted(plain, &why));
    EXPECT_TRUE(why.contains(QStringLiteral("TLS"))) << why.toStdString();
    EXPECT_TRUE(qv::socketServerAdmitted(QVIPItem::itemWithHost(QStringLiteral("127.0.0.1"), 9)));

    // The socket manager does not even start connecting to it.
    auto& manager = QVSocketManager::shareSocketManager();
    manager.setAutomaticTimer(false);
    manager.setReachabilityMonitoring(false);
    manager.setPtIpObj(plain);
    manager.connectToAddress(QVSocketManager::Pt);
    EXPECT_EQ(manager.connectionSocket(QVSocketManager::Pt)->state(), QAbstractSocket::UnconnectedState);
    QVSocketManager::resetForTesting();
}
