// The compact base-quote box offscreen: the push throttle on an injected clock, the rendering
// rules (open 0, no previous close, a percent that already ends in "%", futures change decimals),
// the strip tests per US market-time type, a host refresh with another security, and the hover
// chart window and field pop-up.
#include "models/chart/KLineCommon.h"
#include "core/config/QVClientConfig.h"
#include "data/push/QVStockSubscribeSubPushManager.h"
#include "data/security/QVStockModel.h"
#include "data/session/QVMarketPermission.h"
#include "data/entitlement/EntitlementServices.h"
#include "data/session/UserModel.h"
#include "quote/QVAroundMarketVC.h"
#include "quote/QVBaseInfoVC.h"
#include "quote/QVStockBaseInfo.h"
#include "models/quote/StockBaseInfoCatalogue.h"
#include "models/quote/StockDetailServices.h"
#include "tests/ui/controls/ControlTestSupport.h"
#include "ui/controls/QVButton.h"
#include "ui/controls/QVLabel.h"
#include "core/theme/QVAppFont.h"

#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

using controltest::skin;

QVStockItem item(const char* code, const char* dataType)
{
    return QVStockItem::itemWithCode(QString::fromLatin1(code), QString(), QString::fromLatin1(dataType));
}

class BaseInfoBox : public controltest::ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        qv::installEntitlementProviders();
        QVClientConfig::shareClientConfig().setBefAfterMarketType(1);
        QVClientConfig::shareClientConfig().setPushFrequencyNum(0);
        UserModel::currentUser().marketPermission().displayUSMarket = true;
        UserModel::currentUser().marketPermission().hkPermission = QStringLiteral("LV2");
    }
    void TearDown() override { QVClientConfig::shareClientConfig().setPushFrequencyNum(0); }

    QDateTime now = QDateTime(QDate(2026, 12, 17), QTime(10, 0), Qt::UTC);
};

QVStockModel snapshot(qint64 market, qint64 type, const char* last, const char* change, const char* percent)
{
    QVStockModel m;
    m.initWithCode(QStringLiteral("00700.HK"), QStringLiteral("腾讯"), QStringLiteral("10000"));
    m.setMarketType(market);
    m.setStockType(type);
    m.setLastPrice(QString::fromLatin1(last));
    m.setHighAndLow(QString::fromLatin1(change));
    m.setHighAndLowLimited(QString::fromLatin1(percent));
    return m;
}

} // namespace

TEST_F(BaseInfoBox, PushesAreDrawnAtMostOncePerInterval)
{
    QVBaseInfoVC box(true, true);
    box.resize(180, 180);
    box.delayModel().setClock([this] { return now; });
    const QVStockItem tencent = item("00700.HK", "10000");
    box.setStockItem(&tencent);
    QVStockSubscribeSubPushManager& manager = box.stockPushManager();
    ASSERT_NE(manager.stockEntity(), nullptr);
    QVStockModel* model = manager.stockEntity().get();

    // Interval 0: every push is drawn at once.
    for (int i = 0; i < 3; ++i)
        box.stockSubRecvPushCallBack(&manager, model);
    EXPECT_EQ(box.renderCount(), 3);

    // Interval 1 s: pushes at 0, 0.3 and 0.6 s draw at 0 s and once at 1 s with the 0.6 s values.
    QVClientConfig::shareClientConfig().setPushFrequencyNum(1);
    now = now.addSecs(5);
    model->setLastPrice(QStringLiteral("370.0"));
    box.stockSubRecvPushCallBack(&manager, model);
    EXPECT_EQ(box.renderCount(), 4);
    now = now.addMSecs(300);
    model->setLastPrice(QStringLiteral("371.0"));
    box.stockSubRecvPushCallBack(&manager, model);
    now = now.addMSecs(300);
    model->setLastPrice(QStringLiteral("372.0"));
    box.stockSubRecvPushCallBack(&manager, model);
    EXPECT_EQ(box.renderCount(), 4);
    ASSERT_TRUE(box.delayModel().isDelaying());
    now = now.addMSecs(400);
    box.delayModel().delaySelector();
    EXPECT_EQ(box.renderCount(), 5);
    EXPECT_EQ(box.priceTxt()->text(), KLineCommon::floatPriceToString(372.0, model->marketType(), model->stockType(),
                                                                       model->securityCode()));
    // A push of another security is ignored.
    QVStockModel other = snapshot(0, 0, "64.3", "0", "0");
    other.setSecurityCode(QStringLiteral("00005.HK"));
    box.stockSubRecvPushCallBack(&manager, &other);
    EXPECT_EQ(box.renderCount(), 5);
}

TEST_F(BaseInfoBox, RenderingRules)
{
    QVBaseInfoVC box(true, true);
    box.resize(180, 180);
    // Open 0 is "--" in the unchanged colour; volume 0 is the formatted zero; no previous close
    // draws every positive high and low in the rise colour.
    QVStockModel m = snapshot(0, 0, "368.2", "0", "0.00%");
    m.setOpenPrice(QStringLiteral("0"));
    m.setHighPrice(QStringLiteral("370"));
    m.setLowPrice(QStringLiteral("360"));
    m.setVolume(QStringLiteral("0"));
    box.reloadRefreshData(m);
    EXPECT_EQ(box.valueLabel(QVBaseInfoVC::Open)->text(), u"--");
    EXPECT_EQ(box.valueLabel(QVBaseInfoVC::Open)->textColor(), skin("kTheme_main_stop"));
    EXPECT_EQ(box.valueLabel(QVBaseInfoVC::Volume)->text(), u"0"); // a count, never "0.000"
    EXPECT_EQ(box.valueLabel(QVBaseInfoVC::Amount)->text(), u"--");
    EXPECT_EQ(box.valueLabel(QVBaseInfoVC::High)->textColor(), skin("kTheme_main_rise"));
    EXPECT_EQ(box.valueLabel(QVBaseInfoVC::Low)->textColor(), skin("kTheme_main_rise"));
    // A zero change: no plus sign, the unchanged colour; a percent ending in "%" keeps one.
    qint64 digits = 0;
    KLineCommon::floatPriceToString(368.2, 0, 0, QStringLiteral("00700.HK"), &digits);
    EXPECT_EQ(box.zdTxt()->text(), KLineCommon::changeValuePattern(0, int(digits)));
    EXPECT_FALSE(box.zdTxt()->text().startsWith(u'+'));
    EXPECT_EQ(box.zdfTxt()->text(), u"0.00%");
    EXPECT_EQ(box.priceTxt()->textColor(), skin("kTheme_main_stop"));
    // A fall below the previous close.
    m.setPreClosePrice(QStringLiteral("380"));
    m.setHighAndLow(QStringLiteral("-11.8"));
    m.setHighAndLowLimited(QStringLiteral("-3.11"));
    box.reloadRefreshData(m);
    EXPECT_EQ(box.zdfTxt()->text(), u"-3.11%");
    EXPECT_EQ(box.priceTxt()->textColor(), skin("kTheme_main_fall"));
    EXPECT_EQ(box.valueLabel(QVBaseInfoVC::High)->textColor(), skin("kTheme_main_fall"));

    // Futures change decimals by type.
    struct Case {
        qint64 type;
        double change;
        const char* text;
    };
    for (const Case& c : {Case{1002, 12.4, "+12"}, Case{1202, -3.26, "-3.3"}, Case{1201, 0.5, "+0.5000"},
                          Case{1000, 1.234, "+1.23"}})
        EXPECT_EQ(QVBaseInfoVC::futuresChangeText(c.change, c.type), QString::fromLatin1(c.text)) << c.type;
}

TEST_F(BaseInfoBox, StripTestsFollowTheUsSession)
{
    QVBaseInfoVC box(true, true);
    box.resize(180, 180);
    const QVStockItem apple = item("AAPL", "20000");
    box.setStockItem(&apple);
    QVClientConfig& config = QVClientConfig::shareClientConfig();
    config.setBefAfterMarketType(1);
    EXPECT_FALSE(box.disPlayBfAftView());
    EXPECT_FALSE(box.disPlayUSOverNightView());
    box.layoutUI();
    EXPECT_EQ(box.priceTopMargin(), 4);
    config.setBefAfterMarketType(-1);
    EXPECT_TRUE(box.disPlayBfAftView());
    box.layoutUI();
    EXPECT_EQ(box.priceTopMargin(), 20);
    // Overnight: the overnight strip for a security with overnight quotes, else pre/post.
    config.setBefAfterMarketType(-3);
    const bool overnight = box.disPlayUSOverNightView();
    EXPECT_EQ(box.disPlayBfAftView(), !overnight);
    config.setBefAfterMarketType(1);
    box.layoutUIWithIsVertical(false);
    EXPECT_EQ(box.priceTopMargin(), 10);
    // A Hong Kong security never shows a strip.
    QVBaseInfoVC hk(true, true);
    const QVStockItem tencent = item("00700.HK", "10000");
    hk.setStockItem(&tencent);
    config.setBefAfterMarketType(-1);
    EXPECT_FALSE(hk.disPlayBfAftView());
    config.setBefAfterMarketType(1);
}

TEST_F(BaseInfoBox, TheUsSessionStripSitsAlongTheTopEdge)
{
    QVClientConfig& config = QVClientConfig::shareClientConfig();
    QVBaseInfoVC box(true, true);
    box.resize(180, 180);
    const QVStockItem apple = item("AAPL", "20000");
    box.setStockItem(&apple);
    auto strip = [&] { return box.findChild<QVAroundMarketVC*>(); };
    EXPECT_TRUE(!strip() || strip()->isHidden()) << "regular session: no strip";

    // Pre-market: the strip comes, over the top 20 points, for the box's security.
    config.setBefAfterMarketType(-1);
    box.befAfterMarketAction();
    ASSERT_TRUE(strip());
    EXPECT_FALSE(strip()->isHidden());
    EXPECT_EQ(strip()->geometry(), QRect(-5, 0, 172, 20));
    ASSERT_TRUE(strip()->stockItem().has_value());
    EXPECT_EQ(strip()->stockItem()->securityCode(), u"AAPL");
    EXPECT_EQ(box.priceTopMargin(), 20);
    // Under the strip the price and change rows stay clear of the fields below them.
    const int openTop = box.valueLabel(QVBaseInfoVC::Open)->geometry().top();
    EXPECT_LE(box.zdTxt()->geometry().bottom(), openTop) << "change row runs into the open row";
    EXPECT_LE(box.priceTxt()->geometry().bottom(), box.zdTxt()->geometry().top());
    EXPECT_GE(qv::fontPixels(box.priceTxt()->font()), 12);
    // The host's refresh reaches the strip.
    const QVStockItem msft = item("MSFT", "20000");
    box.refreshPanelBaseInfo(&msft, false);
    EXPECT_EQ(strip()->stockItem()->securityCode(), u"MSFT");
    // Laid out horizontally in a wider box the strip follows the width.
    box.resize(360, 90);
    box.layoutUIWithIsVertical(false);
    EXPECT_EQ(strip()->geometry(), QRect(-5, 0, 352, 20));

    // Back to the regular session: the strip stops and goes.
    config.setBefAfterMarketType(1);
    box.befAfterMarketAction();
    EXPECT_TRUE(!strip() || strip()->isHidden());
    EXPECT_EQ(box.priceTopMargin(), 10);
    box.resize(180, 180);
    box.layoutUIWithIsVertical(true);
    EXPECT_EQ(qv::fontPixels(box.priceTxt()->font()), 20.0) << "without the strip the price has its own size";

    // A box without the last-price row never carries a strip.
    QVBaseInfoVC bare(true, false);
    bare.resize(180, 180);
    bare.setStockItem(&apple);
    config.setBefAfterMarketType(-1);
    bare.befAfterMarketAction();
    EXPECT_EQ(bare.findChild<QVAroundMarketVC*>(), nullptr);
    config.setBefAfterMarketType(1);
}

TEST_F(BaseInfoBox, HostRefreshWithAnotherSecurityCancelsTheSubscription)
{
    QVBaseInfoVC box(false, false);
    box.resize(360, 90);
    const QVStockItem tencent = item("00700.HK", "10000");
    box.setStockItem(&tencent);
    ASSERT_TRUE(box.stockPushManager().orderedItem().has_value());
    // The same security again asks nothing new.
    box.setStockItem(&tencent);
    EXPECT_EQ(box.stockPushManager().orderedItem()->securityCode(), u"00700.HK");
    const QVStockItem hsbc = item("00005.HK", "10000");
    box.refreshPanelBaseInfo(&hsbc, false);
    EXPECT_EQ(box.stockItem()->securityCode(), u"00700.HK");
    // The box's own security is asked again (and subscribed anew).
    EXPECT_EQ(box.stockPushManager().orderedItem()->securityCode(), u"00700.HK");
    // None: every value "--".
    box.refreshPanelBaseInfo(nullptr, false);
    EXPECT_EQ(box.valueLabel(QVBaseInfoVC::High)->text(), u"--");
    // No security: blank, and the subscription is left alone.
    box.setStockItem(nullptr);
    EXPECT_TRUE(box.stockPushManager().orderedItem().has_value());
}

TEST_F(BaseInfoBox, HoverChartAndFieldPopup)
{
    QWidget window;
    window.resize(400, 300);
    QVBaseInfoVC box(true, true, &window);
    box.setGeometry(10, 10, 180, 180);
    window.show();
    box.delayCloseWin().setClock([this] { return now; });
    const QVStockItem tencent = item("00700.HK", "10000");
    box.setStockItem(&tencent);
    box.layoutUI();
    const QPoint trend = box.kLineBtn()->geometry().center();
    box.pointerMovedTo(trend);
    ASSERT_TRUE(box.isHoverShown());
    // Away and back within 0.5 s keeps it; away for 0.5 s closes it.
    box.pointerMovedTo(QPoint(2, 170));
    EXPECT_TRUE(box.isHoverShown());
    now = now.addMSecs(300);
    box.pointerMovedTo(trend);
    EXPECT_TRUE(box.isHoverShown());
    EXPECT_FALSE(box.delayCloseWin().isDelaying());
    box.pointerMovedTo(QPoint(2, 170));
    now = now.addMSecs(500);
    box.delayCloseWin().delaySelector();
    EXPECT_FALSE(box.isHoverShown());

    // A click on the field area opens the pop-up, a second click closes it; the open row (above
    // the high title in the vertical box) does not open it.
    box.clickAt(QPoint(20, box.valueLabel(QVBaseInfoVC::Open)->geometry().center().y()));
    EXPECT_EQ(box.popWindow(), nullptr);
    box.clickAt(QPoint(20, box.valueLabel(QVBaseInfoVC::Low)->geometry().center().y()));
    ASSERT_NE(box.popWindow(), nullptr);
    EXPECT_TRUE(box.popWindow()->isOpen());
    // Its content is the base-quote table in the pop-up's configuration (type 1, 20-point
    // rows), as high as the security's fields need.
    QVStockBaseInfo* fields = box.popFieldTable();
    ASSERT_NE(fields, nullptr);
    EXPECT_EQ(fields->configType(), 1);
    EXPECT_EQ(fields->rowHeight(), 20);
    EXPECT_EQ(fields->stockItem().securityCode(), u"00700.HK");
    const auto list = qv::StockBaseInfoCatalogue::propertiesWithDataType(tencent, 1);
    ASSERT_TRUE(list && !list->isEmpty());
    EXPECT_EQ(fields->height(), 19 + int((list->size() + 2) / 3) * 20);
    box.clickAt(QPoint(20, box.valueLabel(QVBaseInfoVC::Low)->geometry().center().y()));
    EXPECT_EQ(box.popWindow(), nullptr);
    // Without the last-price row neither appears.
    QVBaseInfoVC plain(true, false, &window);
    plain.resize(180, 180);
    plain.setStockItem(&tencent);
    plain.pointerMovedTo(plain.kLineBtn()->geometry().center());
    EXPECT_FALSE(plain.isHoverShown());
    plain.clickAt(QPoint(20, 150));
    EXPECT_EQ(plain.popWindow(), nullptr);
}

TEST_F(BaseInfoBox, PicturesInBothSkins)
{
    for (int skinId : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        controltest::useSkin(skinId);
        for (bool vertical : {true, false}) {
            QVBaseInfoVC box(vertical, true);
            box.resize(vertical ? 180 : 360, vertical ? 180 : 90);
            box.show();
            QVStockModel m = snapshot(0, 0, "368.2", "2.4", "0.66");
            m.setOpenPrice(QStringLiteral("366"));
            m.setHighPrice(QStringLiteral("369"));
            m.setLowPrice(QStringLiteral("364"));
            m.setPreClosePrice(QStringLiteral("365.8"));
            m.setVolume(QStringLiteral("17320000"));
            m.setTurnOver(QStringLiteral("6344000000"));
            box.reloadRefreshData(m);
            box.layoutUI();
            const QString name = QStringLiteral("base_info_box_%1_%2.png")
                                     .arg(skinId == QVSkinThemeManager::kDarkSkinID ? QStringLiteral("dark") : QStringLiteral("white"),
                                          vertical ? QStringLiteral("vertical") : QStringLiteral("horizontal"));
            QImage shot = qvtest::saveShot(box, name);
            EXPECT_TRUE(qvtest::hasColor(shot, box.priceTxt()->geometry(), skin("kTheme_main_rise"), 60));
            EXPECT_TRUE(qvtest::hasColor(shot, box.zdTxt()->geometry(), skin("kTheme_main_rise"), 60));
            // No change: the unchanged colour.
            m.setHighAndLow(QStringLiteral("0"));
            m.setHighAndLowLimited(QStringLiteral("0.00"));
            box.reloadRefreshData(m);
            shot = qvtest::renderWidget(box);
            EXPECT_TRUE(qvtest::hasColor(shot, box.priceTxt()->geometry(), skin("kTheme_main_stop"), 60));
            EXPECT_FALSE(qvtest::hasColor(shot, box.priceTxt()->geometry(), skin("kTheme_main_rise"), 20));
        }
    }
    controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
}
