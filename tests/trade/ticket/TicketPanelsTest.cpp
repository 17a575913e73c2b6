// The ticket's panels without a back end: the price checks in the pop-over over the price field,
// the maximum panel and the presets pop-up placed in the ticket, and the trade-page book's header
// (quote-push throttle, the US extended-session strip), in both skins.
#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "core/config/QVClientConfig.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/QVStockModel.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/basic_data.pb.h"
#include "proto/push.pb.h"
#include "proto/QVAnyPacking.h"
#include "quote/QVAroundMarketVC.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/WidgetProbe.h"
#include "trade/condorder/QVGridOrderInfoVC.h"
#include "trade/confirm/QVGridCondPopVC.h"
#include "trade/model/quantity/QVDealNumLockModel.h"
#include "trade/quantity/QVDealNumLockPopVC.h"
#include "trade/quantity/QVMaxCanBuySellView.h"
#include "trade/ticket/QVBuyAndSellTradeVC.h"
#include "trade/ticket/QVFiveLevVC.h"
#include "trade/gates/QVAttachedOrderBox.h"
#include "trade/accounts/QVAccountsListView.h"
#include "trade/gates/QVTakeProfitStopLossForm.h"
#include "trade/gates/QVTicketGates.h"
#include "trade/model/ticket/QVTicketRules.h"
#include "trade/workspace/QVTradeChartsVC.h"
#include "ui/statusbar/QVStatusBarView.h"
#include "ui/controls/QVPopWindow.h"
#include "ui/dialogs/QVTodoWC.h"
#include "ui/dialogs/QVUpdateChecker.h"
#include "ui/dialogs/QVUpdateWC.h"
#include "ui/statusbar/QVDataWarehouseWC.h"
#include "ui/web/WebAlertPanel.h"
#include "ui/web/WebDialogRoutes.h"

#include <QApplication>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

class TicketPanels : public ::testing::Test {
protected:
    void SetUp() override
    {
        QVTicketServices::resetForTesting();
        QVTicketServices::current().hasLoginStockAccount = [] { return true; };
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000064"); });
        for (int t = 0; t < 4; ++t)
            QVPreferenceManager::removePreferenceValueByKey(QVDealNumLockModel::listKey(t));
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
        config.setPushFrequencyNum(1.0);
        config.setBefAfterMarketType(1);
    }
    void TearDown() override
    {
        QVTicketServices::resetForTesting();
        config.setPushFrequencyNum(savedFrequency);
        config.setBefAfterMarketType(savedSession);
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
    }

    QVClientConfig& config = QVClientConfig::shareClientConfig();
    const double savedFrequency = QVClientConfig::shareClientConfig().pushFrequencyNum();
    const qint64 savedSession = QVClientConfig::shareClientConfig().befAfterMarketType();
};

QVStockModel quoteOf(const char* code, const char* dataType, qint64 market)
{
    QVStockModel m;
    m.setSecurityCode(QString::fromLatin1(code));
    m.setDataType(QString::fromLatin1(dataType));
    m.setMarketType(market);
    return m;
}

// A ticket of the given style and size on 00700 at 380 in lots of 500, its maxima answered with
// 可买 12,300 and the given cash; the answer is kept for a case to change and give again.
std::unique_ptr<QVBuyAndSellTradeVC> ticketOn00700At380(int style, QSize size, MaxAvailableAssetVo& answer, const char* cash)
{
    std::unique_ptr<QVBuyAndSellTradeVC> t(QVBuyAndSellTradeVC::initWithPanelType(style, 0, false, 0));
    t->resize(size);
    t->show();
    t->requestStockPrice(QVStockItem(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股"), QStringLiteral("10000")));
    QVStockModel quote = quoteOf("00700.HK", "10000", 0);
    quote.setLastPrice(QStringLiteral("380"));
    quote.setLotSize(QStringLiteral("500"));
    t->reqStockHqBaseInfoCallBack(&quote);
    answer.set_position("0");
    answer.set_cashavailabletoopen("12300");
    answer.set_longopenavailable("12300");
    answer.set_longcloseavailable("0");
    answer.set_cashavailableamount(cash);
    t->shortDealAmountCallBack(&answer, true);
    return t;
}

// A quote push; the change follows from the last price and the previous close.
void postQuotePush(const char* code, const char* last)
{
    StatisticsNotify push;
    push.set_stockcode(code);
    push.set_lastprice(last);
    auto any = std::make_shared<google::protobuf::Any>();
    qv::QVAnyPacking::pack(push, any.get());
    QVSocketNotifyCenter::defaultCenter().postNotificationName(
        QVSocketNotifyCenter::nameWithType(KSocketHqPbPushNotifyNamPrefix, 0), QVariant::fromValue(QVPBAnyPtr(any)));
}

} // namespace

TEST_F(TicketPanels, PriceChecksShowInThePopoverOverThePriceField)
{
    auto& skins = QVSkinThemeManager::shareSkinManager();
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        skins.switchThemeStyleByID(skin);
        std::unique_ptr<QVBuyAndSellTradeVC> hk(QVBuyAndSellTradeVC::initWithPanelType(1, 0, false, 0));
        hk->resize(480, 330);
        hk->show();
        hk->requestStockPrice(QVStockItem(s("00700.HK"), s("腾讯控股"), s("10000")));
        hk->selectRowChangeType(3);
        ASSERT_EQ(hk->entrustType(), 0) << "at-auction limit";
        HqPosCasPriceLimitVO band;
        band.set_securitycode("00700.HK");
        band.set_tradingsession("2");
        band.set_lowerprice("9.50");
        band.set_upperprice("10.50");
        hk->hqPosCasPriceLimitCallback(&band);
        hk->priceTextBox()->setStringValue(s("11"));
        hk->controlTextFiledDidChange(hk->priceTextBox());
        const QString message = QVLocalizedString("委托价格已超出价格范围,继续下单,不会在竞价阶段成交或拒绝.");
        ASSERT_EQ(hk->priceWarning(), message);
        QVPopWindow* pop = hk->pricePopWindow();
        ASSERT_TRUE(pop);
        EXPECT_TRUE(pop->isOpen());
        auto* content = qobject_cast<QVGridCondPopVC*>(pop->contentView());
        ASSERT_TRUE(content);
        EXPECT_EQ(content->showInfo(), message);
        // On the field's upper edge, not over the form below it, nor over the type row and the
        // band line above it or the order book beside: it wraps inside the input column.
        const QPoint fieldTop = hk->priceTextBox()->mapToGlobal(QPoint(0, 0));
        const QRect popArea = pop->frameGeometry();
        EXPECT_LE(popArea.bottom(), fieldTop.y());
        const auto global = [&](const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); };
        for (const QWidget* above : std::initializer_list<const QWidget*>{hk->typeTextBox(), hk->posPriceLimitLabel()})
            EXPECT_FALSE(popArea.intersects(global(above))) << skin << ": " << above->objectName().toStdString();
        ASSERT_TRUE(hk->fiveLevVC());
        EXPECT_FALSE(popArea.intersects(global(hk->fiveLevVC()))) << skin;
        EXPECT_GE(popArea.left(), hk->mapToGlobal(QPoint(0, 0)).x()) << skin;
        EXPECT_GT(popArea.height(), 21) << "the message wraps onto a second line";
        // The message is drawn: the picture holds text pixels apart from its background.
        const QImage shot = qvtest::saveShot(*content, s("ticket_price_popover_%1.png").arg(skin));
        const QColor bg = shot.pixelColor(1, shot.height() / 2);
        int ink = 0;
        for (int x = 0; x < shot.width(); ++x)
            for (int y = 0; y < shot.height(); ++y)
                ink += qvtest::colorDistance(shot.pixelColor(x, y), bg) > 60;
        EXPECT_GT(ink, 30) << skin;
        // An empty price closes the pop-over; the form itself shows no warning text.
        hk->priceTextBox()->setStringValue(QString());
        hk->controlTextFiledDidChange(hk->priceTextBox());
        EXPECT_TRUE(hk->priceWarning().isEmpty());
        EXPECT_FALSE(pop->isOpen());
        EXPECT_TRUE(hk->priceTextBox()->toolTip().isEmpty());
    }
}

// The trade page's ticket (428 x 300): a warning over the price field, with or without the band
// line, covers no row; the ticket tells its host the height its rows then need, and in that
// height every row, the buttons and the condition-order entrance are whole.
TEST_F(TicketPanels, APriceWarningInTheTradePagesTicketLeavesEveryRowInside)
{
    for (const bool band : {false, true}) {
        std::unique_ptr<QVBuyAndSellTradeVC> hk(QVBuyAndSellTradeVC::initWithPanelType(1, 0, false, 0));
        hk->setNeedHiddenTopView(true); // as the trade page has it
        hk->resize(428, 300);
        hk->show();
        hk->requestStockPrice(QVStockItem(s("00700.HK"), s("腾讯控股"), s("10000")));
        hk->selectRowChangeType(3);
        HqPosCasPriceLimitVO limit;
        limit.set_securitycode("00700.HK");
        limit.set_tradingsession("2");
        limit.set_lowerprice(band ? "9.50" : "");
        limit.set_upperprice(band ? "10.50" : "");
        hk->hqPosCasPriceLimitCallback(&limit);
        const QRect before = hk->priceTextBox()->geometry();
        hk->priceTextBox()->setStringValue(s("11"));
        hk->controlTextFiledDidChange(hk->priceTextBox());
        if (!band) // no band: the tick check speaks instead
            hk->showPriceWarningForTesting(s("该股最小变动单位是0.200，请修改委托价格至0.200的整数倍"));
        ASSERT_FALSE(hk->priceWarning().isEmpty()) << band;
        QVPopWindow* pop = hk->pricePopWindow();
        ASSERT_TRUE(pop && pop->isOpen()) << band;
        // The rows tell what they need; a host that gives it holds them all.
        EXPECT_GT(hk->neededHeight(), 0) << band;
        hk->resize(428, std::max(300, hk->neededHeight()));
        QCoreApplication::processEvents();
        const QRect popArea(hk->mapFromGlobal(pop->frameGeometry().topLeft()), pop->frameGeometry().size());
        EXPECT_FALSE(popArea.intersects(hk->typeTextBox()->geometry())) << band;
        EXPECT_FALSE(popArea.intersects(hk->priceTextBox()->geometry())) << band;
        if (band)
            EXPECT_FALSE(popArea.intersects(hk->posPriceLimitLabel()->geometry()));
        EXPECT_GE(hk->priceTextBox()->y(), before.y()) << band;
        const QWidget* entrance = hk->findChild<QWidget*>(s("firCondBtn"));
        for (const QWidget* w : std::initializer_list<const QWidget*>{hk->numberTextBox(), hk->lockScreenBtn(), entrance}) {
            ASSERT_TRUE(w);
            EXPECT_LE(w->mapTo(hk.get(), QPoint(0, w->height())).y(), hk->height()) << band << " " << w->objectName().toStdString();
        }
        hk->showPriceWarningForTesting(QString());
        EXPECT_EQ(hk->neededHeight(), 0) << "the room is given back";
    }
}

// The warning closes by itself on a click elsewhere; the room it took above the price row goes
// with it, as when a corrected price closes it.
TEST_F(TicketPanels, APriceWarningClosedByAClickElsewhereGivesItsRoomBack)
{
    std::unique_ptr<QVBuyAndSellTradeVC> hk(QVBuyAndSellTradeVC::initWithPanelType(1, 0, false, 0));
    hk->setNeedHiddenTopView(true);
    hk->resize(428, 300);
    hk->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(hk.get()));
    hk->requestStockPrice(QVStockItem(s("00700.HK"), s("腾讯控股"), s("10000")));
    const int priceY = hk->priceTextBox()->y();
    const int numberY = hk->numberTextBox()->y();
    hk->showPriceWarningForTesting(s("该股最小变动单位是0.200，请修改委托价格至0.200的整数倍"));
    QVPopWindow* pop = hk->pricePopWindow();
    ASSERT_TRUE(pop && pop->isOpen());
    ASSERT_GT(hk->priceTextBox()->y(), priceY) << "the warning makes room above the price";
    // A press on the ticket's window outside the warning.
    QTest::mouseClick(hk->windowHandle(), Qt::LeftButton, {}, QPoint(hk->width() - 5, hk->height() - 5));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pop->isOpen(); }, qvtest::deadlineMs(5000)));
    EXPECT_EQ(hk->priceTextBox()->y(), priceY) << "the price row returns to its place";
    EXPECT_EQ(hk->numberTextBox()->y(), numberY);
    EXPECT_EQ(hk->neededHeight(), 0);
    EXPECT_TRUE(hk->priceWarning().isEmpty());
}

TEST_F(TicketPanels, TheMaximumPanelSitsUnderTheQuantityAndFillsIt)
{
    for (int style : {0, 1}) {
        std::unique_ptr<QVBuyAndSellTradeVC> t(QVBuyAndSellTradeVC::initWithPanelType(style, 0, false, 0));
        t->resize(480, 330);
        t->show();
        QVMaxCanBuySellView* panel = t->maxCanBuySellView();
        ASSERT_TRUE(panel->isVisible());
        EXPECT_EQ(panel->height(), style == 0 ? QVMaxCanBuySellView::kOneSideHeight
                                              : QVMaxCanBuySellView::kBothSidesHeight);
        EXPECT_GE(panel->geometry().top(), t->numberTextBox()->geometry().bottom()) << "under the quantity";
        const QPushButton* button = style == 0 ? t->buyOrSellBtn() : t->thiBuyBtn();
        EXPECT_LE(panel->geometry().bottom(), button->geometry().top()) << "above the order buttons";
        // A click on a value puts the grouped quantity into the field and stops the automatic refill.
        panel->setQueryCanBuy(s("12345678"));
        panel->changeBuySellDire();
        QTest::mouseClick(panel, Qt::LeftButton, {}, panel->valueRect(0).center());
        EXPECT_EQ(t->numberTextBox()->stringValue(), s("12345678"));
        EXPECT_FALSE(t->autoRefNum());
    }
}

TEST_F(TicketPanels, PresetsOpenFromTheQuantityLockOfTheOneButtonStyle)
{
    std::unique_ptr<QVBuyAndSellTradeVC> t(QVBuyAndSellTradeVC::initWithPanelType(0, 0, false, 0));
    t->resize(300, 330);
    t->show();
    QVariantMap asked;
    QVTicketServices::current().showTradeNumLockSet = [&](const QVariantMap& info) { asked = info; };
    t->lockClickActionCallBack(t->numberTextBox(), QVOrderTextFiledVC::kQuantity);
    ASSERT_TRUE(t->dealPopWindow());
    EXPECT_TRUE(t->dealPopWindow()->isOpen());
    EXPECT_EQ(t->dealPopWindow()->size(), QSize(260, 175)) << "a cash account buying: no tab strip";
    // The settings button reaches the custom quantity editor through the ticket's services.
    t->dealNumLockVC()->settingsButton()->click();
    EXPECT_EQ(asked.value(s("tradeType")).toInt(), 0);
    EXPECT_TRUE(asked.value(s("isBuy")).toBool());
    // Without a security a choice fills nothing and closes the pop-up.
    t->dealNumLockVC()->clickItem(0);
    EXPECT_TRUE(t->numberTextBox()->stringValue().isEmpty());
    EXPECT_FALSE(t->dealPopWindow()->isOpen());
    // The two-button style has no lock and never opens the presets.
    std::unique_ptr<QVBuyAndSellTradeVC> two(QVBuyAndSellTradeVC::initWithPanelType(2, 0, false, 0));
    two->openQuantityPresets();
    EXPECT_FALSE(two->dealPopWindow());
}

TEST_F(TicketPanels, PresetHotKeysFillFromTheMaximaByLots)
{
    std::unique_ptr<QVBuyAndSellTradeVC> t(QVBuyAndSellTradeVC::initWithPanelType(1, 0, false, 0));
    t->resize(480, 330);
    t->show();
    t->requestStockPrice(QVStockItem(s("00700.HK"), s("腾讯控股"), s("10000")));
    QVStockModel quote = quoteOf("00700.HK", "10000", 0);
    quote.setLastPrice(s("380"));
    quote.setLotSize(s("500"));
    t->reqStockHqBaseInfoCallBack(&quote);
    ASSERT_EQ(t->tempStep(), 500);
    MaxAvailableAssetVo answer;
    answer.set_position("0");
    answer.set_cashavailabletoopen("12300");
    answer.set_longopenavailable("12300");
    answer.set_longcloseavailable("0");
    answer.set_cashavailableamount("4674000");
    t->shortDealAmountCallBack(&answer, true);
    EXPECT_EQ(t->buyNum(), 12300);
    struct Case {
        const char* key;
        const char* quantity;
    };
    for (const Case& c : {Case{"KeyId_MaxBuyOnCash", "12,000"}, Case{"KeyId_MaxBuyOn1_2Cash", "6,000"},
                          Case{"KeyId_MaxBuyOn1_3Cash", "4,000"}, Case{"KeyId_MaxBuyOn1_4Cash", "3,000"}}) {
        t->numberTextBox()->setStringValue(QString());
        t->handleHotKeyEventWithKeyId(s(c.key), true);
        EXPECT_EQ(t->numberTextBox()->displayedText(), s(c.quantity)) << c.key;
        EXPECT_FALSE(t->autoRefNum()) << "a preset fill stays until the next load";
    }
    // A cash account has no margin keys; a failed answer clears the maxima and the panel.
    t->numberTextBox()->setStringValue(s("1"));
    t->handleHotKeyEventWithKeyId(s("KeyId_MaxBuyable"), true);
    EXPECT_EQ(t->numberTextBox()->stringValue(), s("1"));
    t->reqBiggestSellOrBuy(false);
    EXPECT_TRUE(t->maxBuyNum().isEmpty());
    t->shortDealAmountCallBack(nullptr, false);
    EXPECT_EQ(QVMaxCanBuySellModel::compactText(t->maxCanBuySellView()->model().rows()[0].value), s("--"));
}

// A quantity taken from a book outlives one automatic fill. In the one-button style a direction
// switch refills it from the locked preset: the switch back to buy, made before the first
// switch's answer came, takes that one pass, so the answer fills the locked whole quantity again.
TEST_F(TicketPanels, ADirectionSwitchAfterABookClickRefillsFromTheLockedPreset)
{
    QVDealNumLockModel::setSelectRow(0, 1); // "全仓" locked
    std::unique_ptr<QVBuyAndSellTradeVC> t(QVBuyAndSellTradeVC::initWithPanelType(0, 0, false, 0));
    t->resize(300, 330);
    t->show();
    const QVStockItem stock(s("00700.HK"), s("腾讯控股"), s("10000"));
    t->requestStockPrice(stock);
    QVStockModel quote = quoteOf("00700.HK", "10000", 0);
    quote.setLastPrice(s("380"));
    quote.setLotSize(s("500"));
    t->reqStockHqBaseInfoCallBack(&quote);
    ASSERT_EQ(t->tempStep(), 500);
    MaxAvailableAssetVo answer;
    answer.set_position("1500");
    answer.set_cashavailabletoopen("12300");
    answer.set_longopenavailable("12300");
    answer.set_longcloseavailable("1500");
    answer.set_cashavailableamount("4674000");
    t->shortDealAmountCallBack(&answer, true);
    ASSERT_EQ(t->numberTextBox()->displayedText(), s("12,000")) << "the locked whole quantity in lots";

    QVBuyAndSellTradeVC::LevelFill level;
    level.stockItem = stock;
    level.price = s("380.20");
    level.number = s("1000");
    level.isBuyLev = true;
    t->fillDealLevelInfo(level);
    ASSERT_EQ(t->numberTextBox()->displayedText(), s("1,000"));
    t->shortDealAmountCallBack(&answer, true);
    EXPECT_EQ(t->numberTextBox()->displayedText(), s("1,000")) << "the book's quantity stays";

    t->buyClickAction(false);
    EXPECT_EQ(t->numberTextBox()->displayedText(), s("1,000")) << "the switch itself keeps it";
    t->buyClickAction(true);
    t->shortDealAmountCallBack(&answer, true);
    EXPECT_EQ(t->numberTextBox()->displayedText(), s("12,000")) << "the next answer fills by the lock";
    // Without a book click a switch refills nothing by itself: the answer does.
    t->numberTextBox()->setStringValue(s("500"));
    t->buyClickAction(false);
    EXPECT_EQ(t->numberTextBox()->displayedText(), s("500"));
    t->shortDealAmountCallBack(&answer, true);
    EXPECT_EQ(t->numberTextBox()->displayedText(), s("1,500")) << "the whole sellable position";
}

TEST_F(TicketPanels, AQuoteWithoutAPriceEmptiesTheMaximaOfABuyButNotOfASale)
{
    for (const bool buy : {true, false}) {
        std::unique_ptr<QVBuyAndSellTradeVC> t(QVBuyAndSellTradeVC::initWithPanelType(0, 0, false, 0));
        t->resize(480, 330);
        t->show();
        t->requestStockPrice(QVStockItem(s("00700.HK"), s("腾讯控股"), s("10000")));
        QVStockModel quote = quoteOf("00700.HK", "10000", 0);
        quote.setLastPrice(s("380"));
        quote.setLotSize(s("500"));
        t->reqStockHqBaseInfoCallBack(&quote);
        if (!buy)
            t->buyClickAction(false);
        MaxAvailableAssetVo answer;
        answer.set_position("1000");
        answer.set_cashavailabletoopen("12300");
        answer.set_longopenavailable("12300");
        answer.set_longcloseavailable("1000");
        answer.set_cashavailableamount("4674000");
        t->shortDealAmountCallBack(&answer, true);
        const auto shown = [&] { return QVMaxCanBuySellModel::compactText(t->maxCanBuySellView()->model().rows()[0].value); };
        ASSERT_NE(shown(), s("--")) << buy;
        // The next quote carries no price: nothing to buy at.
        QVStockModel bare = quoteOf("00700.HK", "10000", 0);
        bare.setLotSize(s("500"));
        t->reqStockHqBaseInfoCallBack(&bare);
        ASSERT_TRUE(t->priceTextBox()->stringValue().isEmpty() || t->priceTextBox()->stringValue().toDouble() == 0);
        if (buy)
            EXPECT_EQ(shown(), s("--")) << "a buy at no price has no maximum";
        else
            EXPECT_NE(shown(), s("--")) << "a sale's maximum does not hang on the price";
    }
}

// The auction band lives while the security's quote says it is in an auction and the order is an
// at-auction limit order; the periodic refresh takes it down otherwise.
TEST_F(TicketPanels, ThePeriodicRefreshTakesDownABandThatNoLongerApplies)
{
    std::unique_ptr<QVBuyAndSellTradeVC> hk(QVBuyAndSellTradeVC::initWithPanelType(1, 0, false, 0));
    hk->resize(428, 330);
    hk->show();
    hk->requestStockPrice(QVStockItem(s("00700.HK"), s("腾讯控股"), s("10000")));
    QVStockModel quote = quoteOf("00700.HK", "10000", 0);
    quote.setLastPrice(s("380"));
    quote.setPosFlag(s("1"));
    hk->reqStockHqBaseInfoCallBack(&quote);
    hk->selectRowChangeType(3); // at-auction limit
    HqPosCasPriceLimitVO limit;
    limit.set_securitycode("00700.HK");
    limit.set_tradingsession("1");
    limit.set_lowerprice("370");
    limit.set_upperprice("390");
    hk->hqPosCasPriceLimitCallback(&limit);
    ASSERT_TRUE(hk->posPriceLimitLabel()->isVisible());
    hk->refreshData();
    EXPECT_TRUE(hk->posPriceLimitLabel()->isVisible()) << "still in the auction: the band stays";
    // The auction is over: the next quote carries neither flag, and the band it had is dropped
    // at the next refresh even before any answer.
    QVStockModel after = quoteOf("00700.HK", "10000", 0);
    after.setLastPrice(s("380"));
    hk->reqStockHqBaseInfoCallBack(&after);
    hk->hqPosCasPriceLimitCallback(&limit); // a late answer to the request made in the auction
    ASSERT_TRUE(hk->posPriceLimitLabel()->isVisible());
    hk->refreshData();
    EXPECT_FALSE(hk->posPriceLimitLabel()->isVisible());
    EXPECT_TRUE(hk->posPriceLimitLabel()->text().isEmpty());
    hk->priceTextBox()->setStringValue(s("400"));
    hk->controlTextFiledDidChange(hk->priceTextBox());
    EXPECT_NE(hk->priceWarning(), QVLocalizedString(s("委托价格已超出价格范围,继续下单,会被拒绝."))) << "the band's bounds went with it";
}

namespace {
// The attached-order form recording the price it is given.
class PricedStubForm : public QVTakeProfitStopLossForm {
public:
    QWidget widget;
    QString price;
    QWidget* view() override { return &widget; }
    void setIsBuy(bool) override {}
    void setStockItem(const QVStockItem&) override {}
    void setSupportAfBf(bool) override {}
    void setEntrustType(int) override {}
    void changeStockJudgeGrayAllow(const QVStockItem&) override {}
    void setCurrentPrice(const QString& p) override { price = p; }
    void setEnableBalance(const QString&) override {}
    bool judgeScreenDate() const override { return true; }
    void setEntrustModel(const StockEntrustRequest&) override {}
};

// A panel card as the ticket sees it: the sizes it is asked for.
class CardSizes : public QVPanelCommonDelegate {
public:
    QList<QSize> sizes;
    void panelModuleVC(QWidget*, const std::optional<QVStockItem>&, qint64, const QSizeF& size) override
    {
        sizes << size.toSize();
    }
};
} // namespace

TEST_F(TicketPanels, TheAttachedFormFollowsTheSideAndThePriceAndTheCardTakesItsWidth)
{
    PricedStubForm* form = nullptr;
    QVTakeProfitStopLossForm::setFactory([&form](int) {
        auto f = std::make_unique<PricedStubForm>();
        form = f.get();
        return f;
    });
    // A Hong Kong cash account in the direction-tab style: only a buy carries legs.
    CardSizes card;
    std::unique_ptr<QVBuyAndSellTradeVC> t(QVBuyAndSellTradeVC::initWithPanelType(0, 0, false, 0));
    t->setPanelCommonDelegate(&card);
    t->resize(410, 330);
    t->show();
    QCoreApplication::processEvents();
    QVAttachedOrderBox* box = t->gates()->attachedBox();
    ASSERT_TRUE(t->isBuy());
    box->addOrderClickAction();
    ASSERT_TRUE(box->checked());
    ASSERT_TRUE(form);
    EXPECT_EQ(card.sizes.value(card.sizes.size() - 1), QSize(410, 310)) << "the card is told the ticket's size";

    // The form's current price follows the ticket's whenever the order amount is recomputed.
    t->codeTextBox()->setStringValue(s("00700"));
    t->priceTextBox()->setStringValue(s("1,234.5"));
    MaxAvailableAssetVo none;
    t->shortDealAmountCallBack(&none, true);
    EXPECT_EQ(form->price, s("1234.5"));

    // Turning to sell drops the legs: the box goes, the form goes, the card narrows.
    t->buyClickAction(false);
    QCoreApplication::processEvents();
    EXPECT_TRUE(box->checkButton()->isHidden());
    EXPECT_FALSE(box->checked());
    EXPECT_FALSE(form->widget.isVisible());
    EXPECT_EQ(card.sizes.value(card.sizes.size() - 1), QSize(180, 310));
    t->buyClickAction(true);
    EXPECT_FALSE(box->checkButton()->isHidden()) << "buying offers the box again";
    t.reset();

    // In the fast trade window the form takes the room right of the cross line, where the book was.
    std::unique_ptr<QVBuyAndSellTradeVC> fast(QVBuyAndSellTradeVC::initWithPanelType(1, 0, true, 0));
    fast->resize(600, 330);
    fast->show();
    QCoreApplication::processEvents();
    QVAttachedOrderBox* fastBox = fast->gates()->attachedBox();
    fastBox->addOrderClickAction();
    QCoreApplication::processEvents();
    ASSERT_TRUE(fastBox->checked());
    const int crossLine = 10 + 260 + 6;
    EXPECT_EQ(form->widget.geometry().left(), crossLine);
    EXPECT_EQ(form->widget.geometry().right(), 599);
    EXPECT_LT(fast->thiSellBtn()->geometry().right(), crossLine) << "the inputs end before the form";
    fast.reset();
    QVTakeProfitStopLossForm::setFactory({});
}

TEST_F(TicketPanels, BookHeaderRedrawsOncePerPushInterval)
{
    std::unique_ptr<QVFiveLevVC> book(QVFiveLevVC::initWithMarketType(1));
    book->resize(220, 280);
    book->show();
    QDateTime now = QDateTime::fromMSecsSinceEpoch(1'800'000'000'000, Qt::UTC);
    book->baseDelayObj().setClock([&] { return now; });
    QVStockItem stock(s("600519.SH"), s("贵州茅台"), s("30000"));
    stock.setMarketType(1);
    book->setStockItem(stock);
    QVStockModel quote = quoteOf("600519.SH", "30000", 1);
    quote.setLastPrice(s("1500.00"));
    quote.setHighAndLow(s("10.00"));
    quote.setHighAndLowLimited(s("0.67"));
    quote.setPreClosePrice(s("1490.00"));
    book->reqStockHqBaseInfoCallBack(&quote);
    ASSERT_TRUE(book->orderedItem()) << "the header follows the quote push";
    EXPECT_EQ(book->headerRedraws(), 1);
    EXPECT_EQ(book->changeLabel()->text(), s("+10.00"));
    EXPECT_EQ(book->changePercentLabel()->text(), s("+0.67%"));

    postQuotePush("600519.SH", "1501.00");
    EXPECT_EQ(book->headerRedraws(), 2) << "the first push after a quiet interval draws at once";
    now = now.addMSecs(300);
    postQuotePush("600519.SH", "1502.00");
    postQuotePush("600519.SH", "1480.00");
    postQuotePush("000001.SZ", "9.00"); // another security: dropped
    EXPECT_EQ(book->headerRedraws(), 2) << "pushes inside the interval wait";
    ASSERT_TRUE(book->baseDelayObj().isDelaying());
    now = now.addMSecs(1000);
    book->baseDelayObj().delaySelector();
    EXPECT_EQ(book->headerRedraws(), 3) << "one trailing redraw";
    EXPECT_EQ(book->changeLabel()->text(), s("-10.00")) << "of the latest quote";
    EXPECT_TRUE(book->priceLabel()->text().endsWith(s("↓")));

    // With no interval every push draws at once.
    config.setPushFrequencyNum(0);
    postQuotePush("600519.SH", "1490.00");
    postQuotePush("600519.SH", "1491.00");
    EXPECT_EQ(book->headerRedraws(), 5);
    EXPECT_EQ(book->changeLabel()->text(), s("+1.00"));
    // Emptying the book ends the quote subscription; later pushes change nothing.
    book->emptyDataReload();
    EXPECT_FALSE(book->orderedItem());
    postQuotePush("600519.SH", "1499.00");
    EXPECT_EQ(book->headerRedraws(), 5);
}

TEST_F(TicketPanels, TheUSBookShowsTheExtendedSessionStripOutsideRegularHours)
{
    UserModel::currentUser().marketPermission().displayUSMarket = true;
    auto& skins = QVSkinThemeManager::shareSkinManager();
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        skins.switchThemeStyleByID(skin);
        config.setBefAfterMarketType(-2);
        std::unique_ptr<QVFiveLevVC> book(QVFiveLevVC::initWithMarketType(2));
        book->resize(220, 280);
        book->show();
        QVStockItem aapl(s("AAPL"), s("苹果"), s("20000"));
        aapl.setMarketType(2);
        aapl.setStockType(0);
        book->setStockItem(aapl);
        ASSERT_TRUE(book->disPlayBfAftView());
        ASSERT_TRUE(book->stripShown()) << "after-hours";
        EXPECT_TRUE(book->priceLabel()->isHidden()) << "the price moves next to the change";
        EXPECT_EQ(book->aroundMarketVC()->geometry(), QRect(0, 0, 220, 15));
        QVStockModel quote = quoteOf("AAPL", "20000", 2);
        quote.setLastPrice(s("190.50"));
        quote.setHighAndLow(s("1.50"));
        quote.setHighAndLowLimited(s("0.79%"));
        book->reqStockHqBaseInfoCallBack(&quote);
        EXPECT_TRUE(book->changeLabel()->text().startsWith(s("190.50")));
        EXPECT_EQ(book->changePercentLabel()->text(), s("+1.50 +0.79%"));
        const QImage shot = qvtest::saveShot(*book, s("trade_book_strip_%1.png").arg(skin));
        const QColor rise = skins.colorForName(s("kTheme_main_rise"));
        EXPECT_GT(qvtest::countColor(shot, book->changeLabel()->geometry(), rise, 40), 5) << skin;

        // Back in the regular session the strip goes and the price label returns.
        config.setBefAfterMarketType(1);
        QVNotificationCenter::defaultCenter().postNotification(QVClientConfig::KStockBefAfterMarketNotification);
        EXPECT_FALSE(book->stripShown());
        EXPECT_FALSE(book->priceLabel()->isHidden());
    }
    // Hong Kong books never show it.
    config.setBefAfterMarketType(-2);
    std::unique_ptr<QVFiveLevVC> hk(QVFiveLevVC::initWithMarketType(0));
    hk->setStockItem(QVStockItem(s("00700.HK"), s("腾讯控股"), s("10000")));
    EXPECT_FALSE(hk->stripShown());
}

namespace {
// The attached-order form as the ticket sees it: a plain widget.
class PanelStubForm : public QVTakeProfitStopLossForm {
public:
    QWidget widget;
    QWidget* view() override { return &widget; }
    void setIsBuy(bool) override {}
    void setStockItem(const QVStockItem&) override {}
    void setSupportAfBf(bool) override {}
    void setEntrustType(int) override {}
    void changeStockJudgeGrayAllow(const QVStockItem&) override {}
    void setCurrentPrice(const QString&) override {}
    void setEnableBalance(const QString&) override {}
    bool judgeScreenDate() const override { return true; }
    void setEntrustModel(const StockEntrustRequest&) override {}
};
} // namespace

// While the attached-order form is on beside the book, a click on a level of the book leaves the
// ticket's price and quantity as they are; with the form off it fills them.
TEST_F(TicketPanels, BookLevelsFillNothingWhileTheAttachedFormIsOn)
{
    PanelStubForm* form = nullptr;
    QVTakeProfitStopLossForm::setFactory([&form](int) {
        auto f = std::make_unique<PanelStubForm>();
        form = f.get();
        return f;
    });
    std::unique_ptr<QVBuyAndSellTradeVC> t(QVBuyAndSellTradeVC::initWithPanelType(1, 0, false, 0));
    t->resize(700, 330);
    t->show();
    const QVStockItem stock(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股"), QStringLiteral("10000"));
    t->requestStockPrice(stock);
    t->priceTextBox()->setStringValue(QStringLiteral("369.4"));
    t->numberTextBox()->setStringValue(QStringLiteral("100"));
    QVAttachedOrderBox* box = t->gates()->attachedBox();
    box->addOrderClickAction();
    ASSERT_TRUE(box->checked());
    const auto level = qv::FiveLevFillData::make(stock, QStringLiteral("370.2"), QStringLiteral("300"), false, false);
    t->fiveLevClickCell(nullptr, stock, level);
    EXPECT_EQ(t->priceTextBox()->stringValue(), QStringLiteral("369.4"));
    EXPECT_EQ(t->numberTextBox()->stringValue(), QStringLiteral("100"));
    box->addOrderClickAction();
    ASSERT_FALSE(box->checked());
    t->fiveLevClickCell(nullptr, stock, level);
    EXPECT_EQ(t->priceTextBox()->stringValue(), QStringLiteral("370.2"));
    EXPECT_EQ(t->numberTextBox()->stringValue(), QStringLiteral("300"));
    QVTakeProfitStopLossForm::setFactory({});
}

TEST_F(TicketPanels, TheAttachedOrderFormCoversNothingOfTheTicketBesideTheBook)
{
    PanelStubForm* form = nullptr;
    QVTakeProfitStopLossForm::setFactory([&form](int) {
        auto f = std::make_unique<PanelStubForm>();
        form = f.get();
        return f;
    });
    for (int width : {425, 520, 700}) {
        std::unique_ptr<QVBuyAndSellTradeVC> t(QVBuyAndSellTradeVC::initWithPanelType(1, 0, false, 0));
        t->resize(width, 330);
        t->show();
        QCoreApplication::processEvents();
        QVAttachedOrderBox* box = t->gates()->attachedBox();
        box->addOrderClickAction();
        QCoreApplication::processEvents();
        ASSERT_TRUE(box->checked()) << width;
        ASSERT_TRUE(form && form->widget.isVisible()) << width;
        const QRect covered = form->widget.geometry();
        // Every input, button and label of the ticket stays left of the form; the book shows
        // beside it whole or steps aside.
        for (QWidget* w : t->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (w == &form->widget || !w->isVisible() || w->geometry().isEmpty() || w->geometry().top() < 30)
                continue;
            EXPECT_FALSE(w->geometry().intersects(covered))
                << width << ": " << w->metaObject()->className() << " " << w->objectName().toStdString() << " at "
                << w->geometry().x() << "," << w->geometry().y() << " " << w->geometry().width() << "x" << w->geometry().height();
        }
        EXPECT_FALSE(t->thiSellBtn()->geometry().intersects(covered)) << width;
        if (width >= 700)
            EXPECT_TRUE(t->fiveLevVC()->isVisible()) << "room for the book beside the form";
        // Unchecked: the book comes back at its full width.
        box->addOrderClickAction();
        QCoreApplication::processEvents();
        EXPECT_TRUE(t->fiveLevVC()->isVisible()) << width;
        EXPECT_EQ(t->fiveLevVC()->geometry().right(), width - 1) << width;
    }
    QVTakeProfitStopLossForm::setFactory({});
}

TEST_F(TicketPanels, TheWhiteListsAnswerStartsTheAttachedOrderAgain)
{
    QVTakeProfitStopLossForm::setFactory([](int) { return std::make_unique<PanelStubForm>(); });
    std::unique_ptr<QVBuyAndSellTradeVC> t(QVBuyAndSellTradeVC::initWithPanelType(1, 0, false, 0));
    t->resize(700, 330);
    t->show();
    QVAttachedOrderBox* box = t->gates()->attachedBox();
    box->addOrderClickAction();
    ASSERT_TRUE(box->checked());
    QVNotificationCenter::defaultCenter().postNotification(QStringLiteral("KQVWhiteListQueryInnerTestNotification"),
                                                           nullptr);
    EXPECT_FALSE(box->checked());
    QVTakeProfitStopLossForm::setFactory({});
}

// The margin hint under the maximum panel comes and goes with the amount; the rows above it stay
// where they are, in every style and in a column too short for its rows' full gaps, and the hint
// lies clear of the order buttons.
TEST_F(TicketPanels, TheMarginHintNeverMovesTheRows)
{
    // A column too short for every row and the hint's own line even with the least gaps (the last
    // case) keeps no line for the hint while it is hidden, so that the buttons and the condition-order
    // entrance stay inside then: there the hint takes its line while it shows.
    struct Case {
        int style;
        QSize size;
        bool roomy;
    };
    for (const Case c : {Case{0, {300, 330}, true}, Case{0, {300, 420}, true}, Case{1, {480, 330}, true},
                         Case{2, {300, 300}, false}}) {
        SCOPED_TRACE(testing::Message() << "style " << c.style << " " << c.size.width() << "x" << c.size.height());
        MaxAvailableAssetVo answer;
        const auto t = ticketOn00700At380(c.style, c.size, answer, "900000000");
        const auto type = [&] {
            t->numberTextBox()->setStringValue(QString());
            QTest::keyClicks(t->numberTextBox()->field(), s("12000"));
        };
        type();
        ASSERT_EQ(t->numberTextBox()->displayedText(), s("12,000"));
        ASSERT_FALSE(t->marginTipShown());
        const QRect price = t->priceTextBox()->geometry();
        const QRect quantity = t->numberTextBox()->geometry();
        answer.set_cashavailableamount("1000000");
        t->shortDealAmountCallBack(&answer, true);
        type();
        ASSERT_TRUE(t->marginTipShown()) << "4,560,000 to pay out of 1,000,000 in cash";
        if (c.roomy) {
            EXPECT_EQ(t->priceTextBox()->geometry(), price);
            EXPECT_EQ(t->numberTextBox()->geometry(), quantity);
        }
        const QRect tip = t->marginTipLabel()->geometry();
        EXPECT_GE(tip.top(), quantity.bottom());
        EXPECT_LE(tip.bottom(), t->height());
        QPushButton* button = c.style == 0 ? t->buyOrSellBtn() : t->thiBuyBtn();
        EXPECT_FALSE(tip.intersects(button->geometry())) << "the hint over the buy button";
    }
}

// The hint promises margin only to a buy beyond the cash that the account can still make: within
// the cash it needs none, beyond the most the account can buy the click refuses it.
TEST_F(TicketPanels, TheMarginHintShowsOnlyForABuyWithinTheBuyingPower)
{
    MaxAvailableAssetVo answer;
    const auto t = ticketOn00700At380(0, {300, 420}, answer, "1000000");
    const struct {
        const char* quantity;
        bool hint;
    } cases[] = {
        {"2000", false},  // 760,000 out of 1,000,000 in cash
        {"12000", true},  // 4,560,000: beyond the cash, within 可买 12,300
        {"12300", true},  // all of it
        {"12500", false}, // beyond 可买: refused at the click, no margin to use
    };
    for (const auto& c : cases) {
        t->numberTextBox()->setStringValue(QString());
        QTest::keyClicks(t->numberTextBox()->field(), s(c.quantity));
        EXPECT_EQ(t->marginTipShown(), c.hint) << c.quantity;
    }
}

// Choosing a type without a price (market, auction) hides the price row and keeps its room: the
// quantity, the maximum panel and the order buttons stay where the limit order had them, in every
// style, and stay there when a limit type comes back.
TEST_F(TicketPanels, APricelessTypeKeepsThePriceRowsRoom)
{
    struct Case {
        int style;
        int tradeType;
        const char* code;
        const char* dataType;
        int pricelessRow;
        QSize size;
    };
    for (const Case c : {Case{0, 0, "00700.HK", "10000", 1, {300, 420}}, Case{1, 0, "00700.HK", "10000", 1, {480, 330}},
                         Case{1, 0, "00700.HK", "10000", 2, {480, 330}}, Case{2, 0, "00700.HK", "10000", 1, {300, 330}},
                         Case{1, 2, "AAPL", "20000", 1, {480, 330}}, Case{2, 2, "AAPL", "20000", 1, {300, 330}}}) {
        SCOPED_TRACE(testing::Message() << "style " << c.style << " trade type " << c.tradeType << " row " << c.pricelessRow);
        std::unique_ptr<QVBuyAndSellTradeVC> t(QVBuyAndSellTradeVC::initWithPanelType(c.style, c.tradeType, false, c.tradeType));
        t->resize(c.size);
        t->show();
        t->requestStockPrice(QVStockItem(s(c.code), s(c.code), s(c.dataType)));
        QCoreApplication::processEvents();
        QPushButton* button = c.style == 0 ? t->buyOrSellBtn() : t->thiBuyBtn();
        const QRect quantity = t->numberTextBox()->geometry();
        const QRect buy = button->geometry();
        const QRect price = t->priceTextBox()->geometry();
        ASSERT_TRUE(t->priceTextBox()->isVisible());
        t->selectRowChangeType(c.pricelessRow);
        QCoreApplication::processEvents();
        ASSERT_TRUE(qv::TicketRules::isPriceless(t->entrustType())) << t->entrustType();
        EXPECT_FALSE(t->priceTextBox()->isVisible());
        EXPECT_EQ(t->numberTextBox()->geometry(), quantity);
        EXPECT_EQ(button->geometry(), buy);
        t->selectRowChangeType(0);
        QCoreApplication::processEvents();
        EXPECT_TRUE(t->priceTextBox()->isVisible());
        EXPECT_EQ(t->priceTextBox()->geometry(), price);
        EXPECT_EQ(t->numberTextBox()->geometry(), quantity);
        EXPECT_EQ(button->geometry(), buy);
    }
}

// A notice that opens by itself (the one-time grid notice over the order list) while a quantity is
// being typed leaves the keyboard in the field: the digits typed after it opened land there, and
// the ticket's window stays the active one.
TEST_F(TicketPanels, ANoticeOpeningByItselfLeavesTheKeyboardInTheTicket)
{
    // Each opens without a click: on a timer, a push or a service dropping, while the user may be
    // typing a quantity.
    struct Case {
        const char* name;
        std::function<QWidget*(QWidget& window)> open;
        // What the window holds before the typing starts, when the notice comes from it.
        std::function<void(QWidget& window)> prepare = {};
    };
    std::unique_ptr<qv::WebDialogRoutes> routes;
    // A window the case made without a parent (the reminder alert outlives the list it came from).
    QPointer<QWidget> loose;
    // The main window's status bar under the ticket, and whether its connections are up.
    QPointer<QVStatusBarView> bar;
    bool connectionsUp = true;
    const auto prepareBar = [&bar, &connectionsUp](QWidget& window) {
        connectionsUp = true;
        QVStatusBarView::Hooks h;
        h.send = [](int, quint32, const google::protobuf::Message&, const QString&) {};
        h.inited = [&connectionsUp](int) { return connectionsUp; };
        h.connectedState = [&connectionsUp] { return connectionsUp ? 0 : 1; };
        h.hasLogin = [] { return false; };
        bar = new QVStatusBarView(&window, h);
        bar->setGeometry(0, window.height() - QVStatusBarView::kHeight, window.width(), QVStatusBarView::kHeight);
        bar->show();
    };
    const std::vector<Case> cases{
        {"grid order tip",
         [](QWidget& window) -> QWidget* {
             auto* tip = new QVGridPopWC(&window);
             return tip->showNoticeAt(QRect(100, 100, 80, 20), QRect(0, 0, 1920, 1080)) ? tip : nullptr;
         }},
        {"connection warning: the network drops",
         [&bar, &connectionsUp](QWidget&) -> QWidget* {
             // The reachability watcher's report reaches the status bar, which opens its state window.
             connectionsUp = false;
             QVSocketNotifyCenter::defaultCenter().postNotificationName(QString::fromLatin1(KLocalNetworkChangeNotification), 0);
             return bar && bar->hasIpStateWc() && bar->ipStateWc()->isVisible() ? bar->ipStateWc() : nullptr;
         },
         prepareBar},
        {"connection warning: the trade connection drops",
         [&bar, &connectionsUp](QWidget&) -> QWidget* {
             // A connection's drop has the shell ask the status bar to follow the connections.
             connectionsUp = false;
             bar->serverNetworkLinks();
             return bar->hasIpStateWc() && bar->ipStateWc()->isVisible() ? bar->ipStateWc() : nullptr;
         },
         prepareBar},
        {"holdings transfer notice",
         [](QWidget& window) -> QWidget* {
             auto* notice = new QVDataWarehouseWC(&window);
             notice->showWithTips({QVTransferTip{s("00700"), s("腾讯控股"), s("1"), s("10000"), s("2026-12-30")}});
             return notice;
         }},
        {"callable bull/bear contract reminder",
         [&routes](QWidget&) -> QWidget* {
             routes = std::make_unique<qv::WebDialogRoutes>();
             routes->showBullBearDueRemind(60);
             return routes->bullBearAlertWc();
         }},
        {"to-do tasks",
         [](QWidget& window) -> QWidget* {
             auto* todo = new QVTodoWC(&window);
             todo->openTodoWin();
             return todo;
         }},
        {"derivatives due reminder",
         [&loose](QWidget& window) -> QWidget* {
             // The positions list beside the ticket finds a warrant near its last trading day.
             auto* list = new QVAccountsListView(0, 0, false, {}, &window);
             list->popEndDateWindow(s("12345 腾讯摩通六甲购A 将于2026-12-30到期"));
             loose = list->customAlertWC();
             return loose;
         }},
        {"optional update offer at start-up",
         [&loose](QWidget& window) -> QWidget* {
             // The configuration answered at start-up offers a newer version the user may skip.
             QVClientConfig::shareClientConfig().updateApps(QJsonObject{{"update", true},
                                                                        {"enforce", false},
                                                                        {"version", "9.9.0"},
                                                                        {"ignoreShowable", false}});
             auto* offer = new QVUpdateWC;
             loose = offer;
             if (!QVUpdateChecker::showUpdateTipsWin(*offer, false, false, &window))
                 return nullptr;
             return offer;
         }},
    };
    // One case failing does not hide the others.
    for (const Case& c : cases) [&] {
        SCOPED_TRACE(c.name);
        QVPreferenceManager::removePreferenceValueByKey(QVGridPopWC::kPreferenceKey);
        QWidget window;
        window.resize(480, 360);
        auto* t = QVBuyAndSellTradeVC::initWithPanelType(1, 0, false, 0);
        t->setParent(&window);
        t->setGeometry(0, 0, 480, 330);
        if (c.prepare)
            c.prepare(window);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        t->requestStockPrice(QVStockItem(s("00700.HK"), s("腾讯控股"), s("10000")));
        QVStockModel quote = quoteOf("00700.HK", "10000", 0);
        quote.setLastPrice(s("380"));
        quote.setLotSize(s("100"));
        t->reqStockHqBaseInfoCallBack(&quote);
        QWidget* field = t->numberTextBox()->field();
        ASSERT_TRUE(field->isEnabled());
        field->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == field; }));
        t->numberTextBox()->setStringValue(QString());
        QTest::keyClicks(field, QStringLiteral("22"));

        QWidget* notice = c.open(window);
        ASSERT_NE(notice, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(notice));
        QCoreApplication::processEvents();
        // The keys go where the keyboard is, as a user's would.
        for (const char digit : {'0', '0'}) {
            QWidget* target = QApplication::focusWidget();
            ASSERT_EQ(target, field) << "the notice took the keyboard: "
                                     << (target ? target->metaObject()->className() : "nothing") << " in "
                                     << (QApplication::activeWindow() ? QApplication::activeWindow()->metaObject()->className() : "no window");
            QTest::keyClick(target, digit);
        }
        EXPECT_EQ(QApplication::activeWindow(), &window);
        EXPECT_EQ(t->numberTextBox()->stringValue().remove(u','), s("2200"));
        EXPECT_TRUE(notice->isVisible());
        routes.reset();
        delete loose.data();
    }();
    QVPreferenceManager::removePreferenceValueByKey(QVGridPopWC::kPreferenceKey);
    QVClientConfig::shareClientConfig().updateApps(QJsonObject{{"update", false}});
}

// The update offer the user asked for (the menu's or the About window's check) is the window
// worked in, also when the same offer came by itself before; a forced one too, as it blocks the rest.
TEST_F(TicketPanels, AnUpdateOfferTheUserAskedForTakesTheKeyboard)
{
    QWidget window;
    window.resize(480, 360);
    auto* field = new QLineEdit(&window);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QVClientConfig& config = QVClientConfig::shareClientConfig();
    config.updateApps(QJsonObject{{"update", true}, {"enforce", false},
                                  {"version", "9.9.0"}, {"ignoreShowable", false}});
    QVUpdateWC offer;
    // By itself first: the keyboard stays in the field.
    field->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == field; }));
    ASSERT_TRUE(QVUpdateChecker::showUpdateTipsWin(offer, false, false, &window));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&offer));
    QCoreApplication::processEvents();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }));
    EXPECT_EQ(QApplication::focusWidget(), field);
    EXPECT_TRUE(offer.testAttribute(Qt::WA_ShowWithoutActivating)) << "a platform that honours it activates nothing";
    // Then asked for.
    ASSERT_TRUE(QVUpdateChecker::showUpdateTipsWin(offer, true, false, &window));
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &offer; }));
    EXPECT_FALSE(offer.testAttribute(Qt::WA_ShowWithoutActivating));
    offer.close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !offer.isVisible(); }));

    // Forced, even by itself: modal, and the window worked in.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    config.updateApps(QJsonObject{{"enforce", true}});
    int quits = 0;
    QVUpdateWC::quitApplication() = [&quits] { ++quits; };
    QVUpdateWC forced;
    ASSERT_TRUE(QVUpdateChecker::showUpdateTipsWin(forced, false, false, &window));
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &forced; }));
    EXPECT_EQ(forced.windowModality(), Qt::ApplicationModal);
    forced.hide();
    QVUpdateWC::quitApplication() = [] { QCoreApplication::quit(); };
    config.updateApps(QJsonObject{{"update", false}, {"enforce", false}});
}
