// The ticket's maximum quantities and presets against the local back end: request 182 from the
// ticket's own load, the panel under the quantity field for a cash and a short-selling margin
// account, a preset chosen in the presets pop-up, and a locked preset refilling on the next answer.
#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "net/trade/QVDealDataDelegate.h"
#include "proto/envelope.pb.h"
#include "tests/support/RequestBudgetCheck.h"
#include "tests/support/TradeBackendFixture.h"
#include "tests/support/WidgetProbe.h"
#include "models/trade/facade/QVTradeDataRequest.h"
#include "trade/model/quantity/QVDealNumLockModel.h"
#include "trade/model/quantity/QVMaxQuantityDebounce.h"
#include "trade/quantity/QVDealNumLockPopVC.h"
#include "trade/quantity/QVMaxCanBuySellView.h"
#include "trade/ticket/QVBuyAndSellTradeVC.h"
#include "ui/controls/QVPopWindow.h"

#include <QTest>

namespace {

struct Unlocker : QObject, QVDealDataDelegate {
    QList<int> codes;
    void loginIsNotSuccess(const PBResponse& r, const QString&) override { codes.append(r.responsecode()); }
};

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

class TicketQuantityLive : public qvtest::TradeBackendFixture {
protected:
    void SetUp() override
    {
        qvtest::TradeBackendFixture::SetUp();
        if (HasFatalFailure())
            return;
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000064"); });
        for (int t = 0; t < 4; ++t)
            QVPreferenceManager::removePreferenceValueByKey(QVDealNumLockModel::listKey(t));
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
        UserModel::resetForTesting();
        UserModel::currentUser().setHasLoginStockAccount(true);
        QVPreferenceManager::setPreferenceValue(false, QStringLiteral("SSHNewDevicesLoginKey"));
        QVTicketServices::resetForTesting();
        QVTicketServices::current().hasLoginStockAccount = [] { return true; };
    }

    void TearDown() override
    {
        QVTicketServices::resetForTesting();
        UserModel::resetForTesting();
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
        qvtest::TradeBackendFixture::TearDown();
    }

    void login(const char* account, const char* password)
    {
        loginMemberOf(account);
        Unlocker unlocker;
        QVTradeDataRequest facade;
        facade.setDealDataDelegate(&unlocker);
        facade.loginTradePbRequest(QString::fromLatin1(account), encryptedPassword(password), QStringLiteral("K"),
                                   QStringLiteral("0"), QStringLiteral("device"));
        ASSERT_TRUE(waitFor([&] { return !unlocker.codes.isEmpty(); }));
        ASSERT_EQ(unlocker.codes.last(), 0);
    }

    std::unique_ptr<QVBuyAndSellTradeVC> ticket(int style, const char* code, const char* name)
    {
        std::unique_ptr<QVBuyAndSellTradeVC> t(QVBuyAndSellTradeVC::initWithPanelType(style, 0, false, 0));
        t->resize(style == 1 ? 480 : 300, 330);
        t->show();
        t->requestStockPrice(QVStockItem(QString::fromLatin1(code), QString::fromUtf8(name), s("10000")));
        return t;
    }

    // The answer is in and no further request is due.
    static bool settled(QVBuyAndSellTradeVC& t, const std::function<bool()>& answered)
    {
        return answered() && (!t.maxQuantityDebounce() || !t.maxQuantityDebounce()->isPending());
    }

    static QString rowValue(QVBuyAndSellTradeVC& t, int row)
    {
        return t.maxCanBuySellView()->model().rows()[size_t(row)].value;
    }
    static QString rowTitle(QVBuyAndSellTradeVC& t, int row)
    {
        const auto& r = t.maxCanBuySellView()->model().rows()[size_t(row)];
        return r.visible ? r.title : QString();
    }
};

} // namespace

TEST_F(TicketQuantityLive, ACashAccountSeesItsMaximaAndFillsFromThePresets)
{
    login("60000002", "135790");
    UserModel::currentUser().setHkMarginStatus(s("0"));
    auto& skins = QVSkinThemeManager::shareSkinManager();

    // Order-book style: both sides in the panel, from the ticket's own request 182.
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        skins.switchThemeStyleByID(skin);
        auto t = ticket(1, "00005.HK", "汇丰控股");
        ASSERT_TRUE(waitFor([&] { return settled(*t, [&] { return t->maxSellNum() == u"800"; }); }))
            << "the sellable position";
        EXPECT_FALSE(t->enableCashBuyAmount().isEmpty());
        EXPECT_EQ(rowValue(*t, 0), t->enableCashBuyAmount()) << "the cash maximum";
        EXPECT_EQ(rowTitle(*t, 0), QVLocalizedString("可买"));
        EXPECT_EQ(rowTitle(*t, 1), QVLocalizedString("可卖"));
        EXPECT_EQ(rowValue(*t, 1), s("800"));
        EXPECT_TRUE(rowTitle(*t, 2).isEmpty()) << "no margin row on a cash account";
        QVMaxCanBuySellView* panel = t->maxCanBuySellView();
        const QImage shot = qvtest::saveShot(*t, s("ticket_max_panel_%1.png").arg(skin));
        const QRect sell = panel->valueRect(1).translated(panel->pos());
        EXPECT_GT(qvtest::countColor(shot, sell, skins.colorForName(s("kTheme_Deal_sellBg")), 40), 10) << skin;
        const QRect buy = panel->valueRect(0).translated(panel->pos());
        EXPECT_GT(qvtest::countColor(shot, buy, skins.colorForName(s("kTheme_Deal_buyBg")), 40), 10) << skin;
        // A click on the sell maximum fills the quantity field.
        QTest::mouseClick(panel, Qt::LeftButton, {}, panel->valueRect(1).center());
        EXPECT_EQ(t->numberTextBox()->stringValue(), s("800"));
    }

    // One-button style, selling: the presets pop-up fills by lots of 400.
    skins.switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
    auto t = ticket(0, "00005.HK", "汇丰控股");
    t->buyClickAction(false);
    ASSERT_TRUE(waitFor([&] {
        return settled(*t, [&] { return t->maxSellNum() == u"800" && t->tempStep() == 400; })
               && !t->numberTextBox()->stringValue().isEmpty();
    }));
    EXPECT_EQ(t->numberTextBox()->stringValue(), s("400")) << "no lock: one lot";
    EXPECT_EQ(rowTitle(*t, 0), QVLocalizedString("可卖"));
    t->openQuantityPresets();
    ASSERT_TRUE(t->dealPopWindow() && t->dealPopWindow()->isOpen());
    QVDealNumLockPopVC* pop = t->dealNumLockVC();
    EXPECT_EQ(pop->model().queryCanSell, s("800"));
    const QImage popShot = qvtest::saveShot(*pop, s("ticket_presets_white.png"));
    EXPECT_FALSE(popShot.isNull());
    pop->clickItem(0); // "全仓"
    EXPECT_EQ(t->numberTextBox()->stringValue(), s("800"));
    EXPECT_FALSE(t->dealPopWindow()->isOpen()) << "a choice closes the pop-up";
    t->openQuantityPresets();
    pop->clickItem(1); // "1/2仓"
    EXPECT_EQ(t->numberTextBox()->stringValue(), s("400"));

    // A locked "全仓" refills the quantity when the next answer arrives after a direction change.
    QVDealNumLockModel::setSelectRow(0, 1);
    t->buyClickAction(false);
    ASSERT_TRUE(waitFor([&] { return t->numberTextBox()->stringValue() == u"800"; }))
        << t->numberTextBox()->stringValue().toStdString();
}

// An accepted order: the ticket's own success and the order notice that follows it 0.3 s later
// ask the maxima once between them (each asked before); without the notice the ticket still asks;
// a burst of notices asks once.
TEST_F(TicketQuantityLive, AnOrderSuccessAndItsOrderNoticeAskTheMaximaOnce)
{
    login("60000002", "135790");
    UserModel::currentUser().setHkMarginStatus(s("0"));
    auto t = ticket(1, "00005.HK", "汇丰控股");
    ASSERT_TRUE(waitFor([&] { return settled(*t, [&] { return t->maxSellNum() == u"800"; }); }));
    const auto asked = [&] { return qvtest::requestsSinceStart(backend, StockQueryMaxAvailableAssetRequestMsgType, s("00005.HK")); };
    const int before = asked();
    ASSERT_GE(before, 1);

    t->entrustSuccessRefreshData();
    QVNotificationCenter::defaultCenter().postNotification(QStringLiteral("dealOrderBuySell"), nullptr,
                                                           {{QStringLiteral("object"), false}});
    ASSERT_TRUE(waitFor([&] { return asked() == before + 1 && settled(*t, [&] { return t->maxSellNum() == u"800"; }); }));
    EXPECT_EQ(asked(), before + 1);

    t->entrustSuccessRefreshData();
    ASSERT_TRUE(waitFor([&] { return asked() == before + 2 && settled(*t, [&] { return t->maxSellNum() == u"800"; }); }))
        << "without the order notice the ticket asks by itself";

    // A burst of order notices (the order's status pushes, a cancel) asks once after the burst.
    for (int i = 0; i < 4; ++i)
        QVNotificationCenter::defaultCenter().postNotification(QStringLiteral("dealOrderBuySell"), nullptr,
                                                               {{QStringLiteral("object"), i % 2 == 0}});
    ASSERT_TRUE(waitFor([&] { return asked() == before + 3 && settled(*t, [&] { return t->maxSellNum() == u"800"; }); }));
    EXPECT_EQ(asked(), before + 3);
}

// The maxima follow the price: a click on a level of the ticket's book sets a price and asks them
// at once; a price the live feed moved is asked for on the host's next refresh.
TEST_F(TicketQuantityLive, ABookClickAndAFollowedPriceAskTheMaximaAgain)
{
    login("60000002", "135790");
    UserModel::currentUser().setHkMarginStatus(s("0"));
    // Live prices: the host's refresh asks no base quote (whose answer would ask the maxima).
    UserModel::currentUser().marketPermission().hkPermission = s("LV2");
    auto t = ticket(1, "00005.HK", "汇丰控股");
    ASSERT_TRUE(waitFor([&] { return settled(*t, [&] { return t->maxSellNum() == u"800"; }); }));
    const auto asked = [&] { return qvtest::requestsSinceStart(backend, StockQueryMaxAvailableAssetRequestMsgType, s("00005.HK")); };
    const int before = asked();

    const QVStockItem stock(s("00005.HK"), s("汇丰控股"), s("10000"));
    const auto fill = qv::FiveLevFillData::make(stock, t->lastPrice(), s("400"), true, false);
    t->fiveLevClickCell(nullptr, stock, fill);
    ASSERT_TRUE(waitFor([&] { return asked() == before + 1 && settled(*t, [&] { return t->maxSellNum() == u"800"; }); }))
        << "the clicked level's price";

    t->priceTextBox()->setStringValue(QString::number(t->lastPrice().toDouble() + 0.05, 'f', 2));
    t->refreshData();
    ASSERT_TRUE(waitFor([&] { return asked() == before + 2 && settled(*t, [&] { return t->maxSellNum() == u"800"; }); }))
        << "the moved price";
}

TEST_F(TicketQuantityLive, AShortPositionShowsTheQuantityToBuyBack)
{
    login("60000006", "778899");
    UserModel::currentUser().setHkMarginStatus(s("1"));
    auto t = ticket(0, "00700.HK", "腾讯控股");
    ASSERT_TRUE(waitFor([&] { return settled(*t, [&] { return t->maxAvailableAssetVo().has_value(); }); }));
    EXPECT_EQ(t->stockShortType(), 1) << "short";
    EXPECT_EQ(t->maxBuyNum(), s("300")) << "buying is capped by the short position";
    EXPECT_EQ(t->buyNum(), 300);
    EXPECT_EQ(rowTitle(*t, 0), QVLocalizedString("平仓"));
    EXPECT_EQ(rowValue(*t, 0), s("300"));
    EXPECT_TRUE(rowTitle(*t, 1).isEmpty()) << "buying while short: one row";
    // Selling shows the short-sale maximum.
    t->buyClickAction(false);
    EXPECT_EQ(rowTitle(*t, 0), QVLocalizedString("沽空"));
}
