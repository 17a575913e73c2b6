// The quote-permission switch: banner types, what the real-time check's answer leads to, the
// level-2 switch answers and the pages it may open.
#include "core/base/QVNotificationCenter.h"
#include "core/common/CommonTools.h"
#include "core/config/QVClientConfig.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "models/market/QVBMPSwitchHandle.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/member_settings.pb.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

TEST(BMPSwitchHandle, BannerTypes)
{
    struct Case {
        qint64 market;
        qint64 stock;
        qint64 type;
    };
    const Case cases[] = {
        {2, 200, 4}, {2, 202, 128}, {2, 203, 128}, {2, 0, 2},    {1, 0, 1},    {3, 0, 1},   {0, 0, 1},
        {0, 2300, 16}, {2, 2300, 16}, {3, 4300, 32}, {0, 1001, 8}, {0, 801, 64}, {1, 802, 64}, {2, 800, 64},
        {0, 800, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.market << "/" << c.stock);
        EXPECT_EQ(QVBMPSwitchHandle::delaySwitchTypeForMarket(c.market, c.stock), c.type);
    }
}

// What the windows layer was asked to do.
struct Windows {
    QStringList events;
    int chooseButton = 0;

    void install()
    {
        qv::BMPSwitchServices s;
        s.runAlert = [this](const QString& title, const QString& text, const QStringList& buttons) {
            events << QStringLiteral("alert:%1:%2:%3").arg(title, text, buttons.join(u'/'));
            return chooseButton;
        };
        s.showBMPAlertWindow = [this](const QString& m) { events << QStringLiteral("bmpAlert:") + m; };
        s.showQuotesMallWin = [this] { events << QStringLiteral("mall"); };
        s.showOpenAccountWindow = [this](const QString& qr) {
            events << (qr.isNull() ? QStringLiteral("account") : QStringLiteral("account:") + qr);
        };
        s.checkUSInfoDeclaration = [this](bool) { events << QStringLiteral("usDeclaration"); };
        s.openInBrowser = [this](const QString& url) { events << QStringLiteral("browser:") + url; };
        s.defaultCustomerServiceUrl = QStringLiteral("https://help.example.invalid/service");
        qv::BMPSwitchServices::install(s);
    }
};

QJsonObject answerOf(const char* json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

TEST(BMPSwitchHandle, RealTimeCheckAnswers)
{
    QVMarketPermission& p = UserModel::currentUser().marketPermission();
    struct Case {
        const char* why;
        qint64 type;
        qint64 usHeld;
        qint64 usInForce;
        const char* answer;
        int button;
        const char* expected;
    };
    const Case cases[] = {
        {"HK purchase", 1, 0, 103, R"({"data":{"AC_OPENED":1,"tipReal":"buy HK"}})", 0, "alert:提示:buy HK:去购买/取消|mall"},
        {"HK purchase cancelled", 1, 0, 103, R"({"data":{"AC_OPENED":"1"}})", 1, "alert:提示:--:去购买/取消"},
        {"HK account", 1, 0, 103, R"({"data":{"AC_OPENED":"0","AC_OPEN_QRCODE_IMG_URL":"qr.png"}})", 0, "account:qr.png"},
        {"no data", 2, 0, 103, R"({})", 0, "account"},
        {"US declaration", 2, 100, 103, R"({"data":{"PERM_US_BASIC":"1"}})", 0, "usDeclaration"},
        {"US already all", 2, 101, 101, R"({"data":{"PERM_US_BASIC":"1"}})", 0, ""},
        {"OTC without all-US", 4, 100, 100, R"({"data":{"PERM_US_BASIC":"1","tipsOfOTC":{"CN":"otc cn"}}})", 1,
         "alert:提示:otc cn:去购买/取消"},
        {"OTC default text", 4, 100, 100, R"({"data":{"PERM_US_BASIC":"1"}})", 1,
         "alert:提示:如需获得全美行情，请咨询在线客服。:去购买/取消"},
        {"US purchase", 2, 0, 103, R"({"data":{"AC_OPENED":"1","tip":"buy US"}})", 1, "alert:提示:buy US:去购买/取消"},
        {"refused check shows the reason", 1, 0, 103,
         R"({"ro":{"respCode":"1001","respMsg":"系统繁忙"},"data":{}})", 0, "bmpAlert:系统繁忙"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Windows w;
        w.chooseButton = c.button;
        w.install();
        p.usRealHqPermission = c.usHeld;
        p.usHqPermission = c.usInForce;
        QVBMPSwitchHandle handle;
        handle.handleSwitchCheckAnswer(c.type, answerOf(c.answer));
        EXPECT_EQ(w.events.join(u'|'), QString::fromUtf8(c.expected));
    }
    // Level-2 right: the switch request goes out and its answer is awaited.
    Windows w;
    w.install();
    QVBMPSwitchHandle handle;
    handle.handleSwitchCheckAnswer(1, answerOf(R"({"data":{"PERM_HK_REAL":"1","AC_OPENED":"0"}})"));
    EXPECT_TRUE(w.events.isEmpty());
    EXPECT_TRUE(QVSocketNotifyCenter::defaultCenter().isRegistered(
        &handle, QVSocketNotifyCenter::nameWithType(KSocketPtPbNotifyNamPrefix, 7)));
}

TEST(BMPSwitchHandle, OtherTypesLeadToTheAccountOrTheMall)
{
    Windows w;
    w.install();
    QVBMPSwitchHandle handle;
    UserModel::currentUser().setStatus(QStringLiteral("1"));
    handle.switchDelayMarketWithType(128);
    UserModel::currentUser().setStatus(QStringLiteral("6"));
    handle.switchDelayMarketWithType(128);
    handle.switchDelayMarketWithType(8);
    EXPECT_EQ(w.events.join(u'|'), QStringLiteral("account|mall|mall"));
    EXPECT_EQ(handle.switchType(), 8);
}

PBResponse lv2Answer(const QObject* owner, int code, const QString& message, const char* level)
{
    PBResponse r;
    r.set_requestid(CommonTools::generalRequestID(owner).toStdString());
    r.set_responsecode(code);
    r.set_responsemsg(message.toStdString());
    if (level) {
        Lv2SwitchResponse a;
        a.set_newpermission(level);
        qv::QVAnyPacking::pack(a, r.mutable_payload());
    }
    return r;
}

TEST(BMPSwitchHandle, LevelTwoSwitchAnswers)
{
    QVMarketPermission& p = UserModel::currentUser().marketPermission();
    int masks = 0, lastMask = 0;
    QObject observer;
    QVNotificationCenter::defaultCenter().addObserver(&observer, QVMarketPermission::kHqPermissionSwitchNotification,
                                                      [&](const QVNotification& n) {
                                                          ++masks;
                                                          lastMask = n.userInfo.value(QVMarketPermission::kObjectKey).toInt();
                                                      });
    Windows w;
    w.install();
    QVBMPSwitchHandle handle;
    int succeeded = 0, failed = 0;
    handle.setSwitchSuccessBlock([&] { ++succeeded; });
    handle.setSwitchFailedBlock([&] { ++failed; });

    handle.switchLv2ResultCallback(lv2Answer(&handle, 30015, QString(), nullptr));
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(w.events.isEmpty());

    w.chooseButton = 1; // "关闭"
    handle.switchLv2ResultCallback(lv2Answer(&handle, 30015, QStringLiteral("no right"), nullptr));
    EXPECT_EQ(w.events.join(u'|'), QStringLiteral("alert:提示:no right:在线客服/关闭"));
    w.events.clear();
    w.chooseButton = 0; // "在线客服", not logged in: straight to the browser
    handle.switchLv2ResultCallback(lv2Answer(&handle, 30015, QStringLiteral("no right"), nullptr));
    EXPECT_EQ(w.events.last(), QStringLiteral("browser:https://help.example.invalid/service"));
    w.events.clear();
    handle.switchLv2ResultCallback(lv2Answer(&handle, 500, QStringLiteral("busy"), nullptr));
    EXPECT_EQ(w.events.join(u'|'), QStringLiteral("bmpAlert:busy"));
    EXPECT_EQ(failed, 4);

    p.hkPermission = QStringLiteral("BMP");
    QVBMPSwitchHandle other;
    handle.switchLv2ResultCallback(lv2Answer(&other, 0, QString(), "LV2")); // another handler's answer
    EXPECT_EQ(p.hkPermission, QStringLiteral("BMP"));
    handle.switchLv2ResultCallback(lv2Answer(&handle, 0, QString(), "LV2"));
    EXPECT_EQ(p.hkPermission, QStringLiteral("LV2"));
    EXPECT_EQ(succeeded, 1);
    EXPECT_EQ(masks, 1);
    EXPECT_EQ(lastMask, 1);
    handle.switchLv2ResultCallback(lv2Answer(&handle, 0, QString(), "LV2"));
    EXPECT_EQ(failed, 5);
    EXPECT_EQ(masks, 1);
}

TEST(BMPSwitchHandle, TokenisedAddressesOpenOnlyOnBrokerPages)
{
    Windows w;
    w.install();
    QVClientConfig::shareClientConfig().urls().setValueForKey(QStringLiteral("https://pages.broker.example/help"),
                                                               QStringLiteral("onlineCustomerService"));
    QVBMPSwitchHandle handle;
    EXPECT_TRUE(QVBMPSwitchHandle::isBrokerPageAddress(QStringLiteral("https://pages.broker.example/x?token=1")));
    EXPECT_FALSE(QVBMPSwitchHandle::isBrokerPageAddress(QStringLiteral("http://pages.broker.example/x?token=1")));
    EXPECT_FALSE(QVBMPSwitchHandle::isBrokerPageAddress(QStringLiteral("https://elsewhere.example/x?token=1")));
    EXPECT_FALSE(handle.webJumpSucess(QStringLiteral("https://elsewhere.example/x?token=1")));
    EXPECT_TRUE(w.events.isEmpty());

    // Logged in: the page jump's address opens when it is the broker's, else the plain address.
    UserModel::currentUser().setSid(QStringLiteral("sid-1"));
    QString jumped;
    qv::BMPSwitchServices::current().webJump = [&](const QString& target, std::function<void(const QString&)> done) {
        EXPECT_EQ(target, QStringLiteral("21002"));
        done(jumped);
    };
    jumped = QStringLiteral("https://pages.broker.example/help?ticket=abc");
    handle.openOnlineCustomerService();
    jumped = QStringLiteral("https://evil.example/help?ticket=abc");
    handle.openOnlineCustomerService();
    jumped = QString();
    handle.openOnlineCustomerService();
    EXPECT_EQ(w.events,
              QStringList({QStringLiteral("browser:https://pages.broker.example/help?ticket=abc"),
                           QStringLiteral("browser:https://pages.broker.example/help"),
                           QStringLiteral("browser:https://pages.broker.example/help")}));
}

TEST(BMPSwitchHandle, OptionDeclaration)
{
    QVMarketPermission& p = UserModel::currentUser().marketPermission();
    p.usOptionOrgPermission = true;
    p.usOptionDeclaration = false;
    QString shown;
    std::function<void()> close;
    qv::BMPSwitchServices::current().showOptionDeclarationWindow = [&](const QString& url, std::function<void()> onClose) {
        shown = url;
        close = std::move(onClose);
    };
    int lastMask = 0;
    QObject observer;
    QVNotificationCenter::defaultCenter().addObserver(&observer, QVMarketPermission::kHqPermissionSwitchNotification,
                                                      [&](const QVNotification& n) {
                                                          lastMask = n.userInfo.value(QVMarketPermission::kObjectKey).toInt();
                                                      });
    QVBMPSwitchHandle handle;
    handle.switchDelayMarketWithType(64); // no page configured: nothing
    EXPECT_TRUE(shown.isEmpty());
    QVClientConfig::shareClientConfig().urls().setValueForKey(QStringLiteral("https://pages.broker.example/npu"),
                                                               QStringLiteral("npuStatementOfOptionsQuote"));
    handle.switchDelayMarketWithType(64);
    ASSERT_EQ(shown, QStringLiteral("https://pages.broker.example/npu"));
    close();
    EXPECT_TRUE(p.usOptionDeclaration);
    EXPECT_EQ(lastMask, 64);
}

} // namespace
