// The production gates, compiled as a production build compiles them: this program builds the
// gated units themselves (the node manager, the developer panel and the test web window) with
// QV_PRODUCTION defined, links them ahead of the development libraries, and checks that the
// override file is ignored, the panel factory gives nothing and the developer-only classes do
// not exist.
#include "net/nodes/SocketNodeManager.h"
#include "net/socket/QVSocketManager.h"
#include "ui/debug/QVDebugPanelFactory.h"
#include "ui/debug/QVDebugPanelServices.h"
#include "ui/debug/QVDebugSwithchView.h"
#include "ui/debug/TestWebWinCtr.h"
#include "tests/support/TestEnvironment.h"

#include <QFile>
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

static_assert(!Defined<TestWebWinCtr>, "the test web window must not exist in a production build");
static_assert(!Defined<QVDebugSwithchView>, "the developer panel must not exist in a production build");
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
