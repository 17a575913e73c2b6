// The connection-state window in its three states, refreshed from the socket manager; the
// pictures go to the test's shots folder.
#include "core/base/QVLocalized.h"
#include "ui/connection/QVNetWarningWc.h"
#include "net/socket/QVSocketManager.h"
#include "net/nodes/SocketNodeManager.h"
#include "data/theme/QVSkinThemeManager.h"
#include "tests/ui/UiTestHelpers.h"
#include "ui/controls/QVSkinImage.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// A node with three addresses that differ only in port. The host is a dummy, which is enough
// because the fixture's connector never dials it.
QVServerIPNode node()
{
    QVServerIPNode n;
    n.code = QStringLiteral("HK01");
    n.ipList = {QVIPItem::itemWithHost(QStringLiteral("h"), 1), QVIPItem::itemWithHost(QStringLiteral("h"), 2),
                QVIPItem::itemWithHost(QStringLiteral("h"), 3)};
    return n;
}

// Runs the window against the real shared managers with their network side cut off, so the
// connection state changes only when a test sets it.
class NetWarning : public ::testing::Test {
protected:
    QVSocketManager* manager = nullptr;
    qv::SocketNodeManager* nodes = nullptr;

    void SetUp() override
    {
        manager = &QVSocketManager::shareSocketManager();
        // With the timer and the reachability monitor off, no background event can alter the flags
        // between setting them and checking the labels.
        manager->setAutomaticTimer(false);
        manager->setReachabilityMonitoring(false);
        nodes = &qv::SocketNodeManager::shared();
        nodes->install(*manager);
        // Connection attempts become no-ops, so a reconnect neither succeeds nor fails by itself.
        nodes->setConnector([](int, const QVIPItem&) {});
        // The callbacks are never called, so no downloaded answer can replace the node list that a
        // test has set. The auto parameters accept whatever callback types the service passes.
        nodes->services().httpGet = [](const QString&, const QString&, auto, auto) {};
    }
    void TearDown() override
    {
        // Torn down in the reverse order of SetUp: the node manager was installed on the socket
        // manager, so it goes first.
        qv::SocketNodeManager::resetForTesting();
        QVSocketManager::resetForTesting();
    }
    // The order is platform, quote, quote push, the same as that of the three icons in the window.
    void flags(bool pt, bool hq, bool push)
    {
        manager->setPtInited(pt);
        manager->setHqInited(hq);
        manager->setHqPushInited(push);
    }
};

} // namespace

// The flags tell connected from interrupted; the node list and the attempts left then decide
// between reconnecting and failed. The steps share one window, so each also checks that the texts
// of the previous state are replaced.
TEST_F(NetWarning, ThreeStatesFromTheSocketManager)
{
    QVNetWarningWc window;
    window.show();

    // Connected: all three up.
    nodes->setQvIpList({node()});
    flags(true, true, true);
    window.updateConnectedState();
    EXPECT_EQ(window.lblMainTips()->text(), QVLocalizedString("瑞曦汇服务已连接:"));
    EXPECT_EQ(window.lblConnectState()->text(), QVLocalizedString("连接成功"));
    EXPECT_EQ(window.lblHqTips()->text(),
              QStringLiteral("%1: %2").arg(QVLocalizedString("行情拉取服务"), QVLocalizedString("连接成功")));
    EXPECT_TRUE(window.grab().save(uitest::shotPath(QStringLiteral("QVNetWarningWc-connected.png"))));

    // Reconnecting: platform up, quote down, quote push up, attempts still to go.
    flags(true, false, true);
    // Resetting the quote attempts makes sure that some remain, which the "reconnecting" text
    // depends on.
    nodes->resetHqReconnectState();
    window.updateConnectedState();
    EXPECT_EQ(window.lblMainTips()->text(), QVLocalizedString("瑞曦汇服务有中断:"));
    EXPECT_TRUE(window.ptIconConnected());
    EXPECT_FALSE(window.hqIconConnected());
    EXPECT_TRUE(window.hqPushIconConnected());
    EXPECT_EQ(window.lblHqTips()->text(),
              QStringLiteral("%1: %2").arg(QVLocalizedString("行情拉取服务"), QVLocalizedString("断线")));
    EXPECT_EQ(window.lblConnectState()->text(), QVLocalizedString("正在尝试重新连接......"));
    EXPECT_TRUE(window.grab().save(uitest::shotPath(QStringLiteral("QVNetWarningWc-reconnecting.png"))));

    // Failed: no node left to try.
    nodes->setQvIpList({});
    flags(false, false, false);
    window.updateConnectedState();
    EXPECT_EQ(window.lblConnectState()->text(), QVLocalizedString("连接失败，已断线"));
    EXPECT_FALSE(window.ptIconConnected());
    EXPECT_TRUE(window.grab().save(uitest::shotPath(QStringLiteral("QVNetWarningWc-failed.png"))));
}

TEST_F(NetWarning, CloseButtonRunsTheCallbackAndDetaches)
{
    QWidget parent;
    // Allocated on the heap because closing detaches the window: the parent no longer deletes it,
    // so the test has to.
    auto* window = new QVNetWarningWc(&parent);
    int closed = 0;
    window->setCloseActionBlock([&closed] { ++closed; });
    window->show();
    window->btnClose()->click();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(window->isVisible());
    // With no parent left, the delete below is the only one.
    EXPECT_EQ(window->parentWidget(), nullptr);
    delete window;

    QVNetWarningWc lone; // never attached: closing has nothing to detach
    lone.show();
    lone.closeWinAction();
    EXPECT_FALSE(lone.isVisible());
    EXPECT_EQ(QVNetWarningWc::stateTips(false), QVLocalizedString("断线"));
}

// The window is light grey with dark text in both skins, so its close cross is the white skin's
// in both: the dark skin's pale cross would all but vanish on it.
TEST_F(NetWarning, TheWarningIconIsCommonAndTheCloseCrossReadsInBothSkins)
{
    auto& skin = QVSkinThemeManager::shareSkinManager();
    // The skin manager is shared by the whole process, so the skin found here is put back at the
    // end for the tests that follow.
    const int before = skin.skinID();
    for (int id : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        // The skin is switched before the window is built, so this part covers the images chosen
        // at construction.
        skin.switchThemeStyleByID(id);
        QVNetWarningWc window;
        const QImage alarm = qv::commonImage(QStringLiteral("QVTrade_alarm")).toImage();
        // Two null images compare as equal, so without this check a missing picture would pass the
        // comparison below.
        ASSERT_FALSE(alarm.isNull());
        EXPECT_EQ(window.imgWarn()->pixmap().toImage(), alarm);
        window.show();
        QApplication::processEvents();
        const QImage shot = qvtest::saveShot(window, QStringLiteral("net_warning_close_%1.png").arg(id));
        const QRect close = window.btnClose()->geometry();
        // The pixel just inside the button's corner must show the light grey window colour, within
        // a tolerance of 4, in both skins. This fixes the background against which the cross is
        // measured.
        EXPECT_TRUE(qvtest::colorAt(shot, close.topLeft() + QPoint(1, 1), QColor(0xEC, 0xEC, 0xEC), 4)) << id;
        EXPECT_GE(qvtest::inkContrast(shot, close), 3.0) << "skin " << id;
        // A switch while it is open keeps the cross that reads.
        skin.switchThemeStyleByID(id == QVSkinThemeManager::kWhiteSkinID ? QVSkinThemeManager::kDarkSkinID
                                                                          : QVSkinThemeManager::kWhiteSkinID);
        // Lets events queued by the switch be handled before the window is drawn again.
        QApplication::processEvents();
        EXPECT_GE(qvtest::inkContrast(qvtest::renderWidget(window), close), 3.0) << "after a switch from " << id;
    }
    skin.switchThemeStyleByID(before);
}
