// The order ticket's widgets without a back end: the three styles with their buttons' colours in
// both skins (pictures kept for a person), the input field's reports, the direction tab, the
// session chooser's sizes, the trade-page book's rows and bars, and the ticket's guards.
#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "core/config/QVClientConfig.h"
#include "data/session/QVMarketPermission.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "tests/support/NamedSecurities.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/WidgetProbe.h"
#include "proto/basic_data.pb.h"
#include "trade/ticket/QVBuyAndSellTradeVC.h"
#include "trade/ticket/QVFiveLevVC.h"
#include "trade/ticket/QVFiveLevelCell.h"
#include "trade/ticket/QVOrderTextFiledVC.h"
#include "trade/ticket/QVPrePostTradeVC.h"
#include "ui/trade/QVTradeDireTabView.h"
#include "ui/panels/QVPanelTabVC.h"
#include "ui/controls/QVPopWindow.h"
#include "ui/common/CommonToolsUI.h"
#include "ui/controls/QVTipsButton.h"
#include "core/theme/QVAppFont.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTranslator>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

QColor skin(const char* name)
{
    return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name));
}

void useSkin(int id)
{
    QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000001"); });
    QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(id);
}

class TicketWidgets : public ::testing::Test {
protected:
    void SetUp() override
    {
        QVTicketServices::resetForTesting();
        QVTicketServices::current().hasLoginStockAccount = [] { return true; };
        useSkin(0);
    }
    void TearDown() override { QVTicketServices::resetForTesting(); }
};

// The code field may narrow for the name beside it, but its code still shows whole and legible.
void expectCodeReadsWhole(const QVBuyAndSellTradeVC& ticket)
{
    QLineEdit* field = ticket.codeTextBox()->field();
    EXPECT_GE(qv::fontPixels(field->font()), 9) << "the code stays legible";
    EXPECT_LE(QFontMetrics(field->font()).horizontalAdvance(field->text()), field->width() - 6) << "the code fits its field";
}

struct Recorder : QVOrderTextFiledDelegate {
    QStringList calls;
    void controlTextFiledDidChange(QVOrderTextFiledVC*) override { calls << "change"; }
    void dealTextFiledMinAddAction(QVOrderTextFiledVC*, int code) override { calls << QString("step%1").arg(code); }
    void lockClickActionCallBack(QVOrderTextFiledVC*, int kind) override { calls << QString("lock%1").arg(kind); }
    void stockDealTypeChange(QVOrderTextFiledVC*) override { calls << "arrow"; }
    void textFiledScrollWheelWithUpAndDownAction(QVOrderTextFiledVC*, bool up) override
    {
        calls << (up ? "wheelUp" : "wheelDown");
    }
    void insertNewlineCommandSelector(QVOrderTextFiledVC*) override { calls << "return"; }
    void textFiledMoveUpAndDownAction(QVOrderTextFiledVC*, bool up) override { calls << (up ? "up" : "down"); }
};

// A US stock ticket of a workspace card's style and width, shown with AAPL asked for.
std::unique_ptr<QVBuyAndSellTradeVC> shownAppleCard(int showType, int width)
{
    std::unique_ptr<QVBuyAndSellTradeVC> us(QVBuyAndSellTradeVC::initWithPanelType(showType, 2, false, 2));
    us->resize(width, 310);
    us->show();
    QVStockItem apple(QStringLiteral("AAPL"), QStringLiteral("苹果"), QStringLiteral("20000"));
    apple.setMarketType(2);
    us->requestStockBaseInfo(apple);
    return us;
}

} // namespace

TEST_F(TicketWidgets, InputFieldReportsItsActions)
{
    Recorder r;
    std::unique_ptr<QVOrderTextFiledVC> price(QVOrderTextFiledVC::createOrderTextFiledWithType(2, 0));
    price->setDelegate(&r);
    price->setNeedThousands(true);
    price->resize(160, 26);
    price->show();
    price->becomeFirstResponder();
    QTest::keyClicks(price->field(), "1234567");
    EXPECT_EQ(price->stringValue(), QStringLiteral("123456")) << "above 1,000,000 the last price stays";
    price->setStringValue(QString());
    QTest::keyClicks(price->field(), "1234.5");
    EXPECT_EQ(price->displayedText(), QStringLiteral("1,234.5"));
    EXPECT_EQ(price->stringValue(), QStringLiteral("1234.5"));
    r.calls.clear();
    price->minButton()->click();
    price->addButton()->click();
    price->setEnabled(false);
    price->lockButton()->click(); // a disabled field still reports its lock
    EXPECT_EQ(r.calls, (QStringList{"step0", "step1", "lock2"}));
    ASSERT_NE(price->greyView(), nullptr);
    r.calls.clear();
    price->scrollWheel(1000, -120);
    price->scrollWheel(1050, -120);
    price->scrollWheel(1200, 120);
    EXPECT_EQ(r.calls, (QStringList{"wheelUp", "wheelDown"})) << "two scrolls 0.05 s apart make one report";

    std::unique_ptr<QVOrderTextFiledVC> choice(QVOrderTextFiledVC::createOrderTextFiledWithType(1, 2));
    choice->setDelegate(&r);
    EXPECT_EQ(choice->stringValue(), QStringLiteral("限价单"));
    r.calls.clear();
    choice->setEnabled(false);
    choice->arrowButton()->click();
    EXPECT_TRUE(r.calls.isEmpty()) << "a disabled choice does not report its arrow";
    choice->setEnabled(true);
    choice->arrowButton()->click();
    EXPECT_EQ(r.calls, QStringList{"arrow"});
    EXPECT_EQ(std::unique_ptr<QVOrderTextFiledVC>(QVOrderTextFiledVC::createOrderTextFiledWithType(1, 0))->stringValue(),
              QStringLiteral("增强限价单"));
}

// A value set while the user has the field selected (a late fill of the same quantity) leaves the
// selection alone: the next key replaces the whole text, as the user meant (it deleted the last
// digit only, and the digits typed after it joined the rest).
TEST_F(TicketWidgets, SettingTheTextAlreadyShownKeepsTheUsersSelection)
{
    std::unique_ptr<QVOrderTextFiledVC> quantity(QVOrderTextFiledVC::createOrderTextFiledWithType(3, 0));
    quantity->setNeedThousands(true);
    quantity->resize(160, 26);
    quantity->show();
    quantity->setStringValue(QStringLiteral("1000"));
    QLineEdit* field = quantity->field();
    field->selectAll();
    quantity->setStringValue(QStringLiteral("1000"));
    EXPECT_TRUE(field->hasSelectedText());
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, "300");
    EXPECT_EQ(quantity->stringValue(), QStringLiteral("300"));
    // Another value replaces the text as before.
    quantity->setStringValue(QStringLiteral("1200"));
    EXPECT_EQ(field->text(), QStringLiteral("1,200"));
}

TEST_F(TicketWidgets, PriceFieldShowsTheWholeNumberWhenNarrow)
{
    // The price field as the panel's ticket card lays it out: about 110 points wide with its
    // steppers and its lock, the number between them never scrolled to its tail.
    std::unique_ptr<QVOrderTextFiledVC> price(QVOrderTextFiledVC::createOrderTextFiledWithType(2, 0));
    price->resize(110, 26);
    price->show();
    for (const char* value : {"82.550", "369.400", "0.010"}) {
        SCOPED_TRACE(value);
        price->setStringValue(QString::fromLatin1(value));
        QLineEdit* field = price->field();
        EXPECT_LE(QFontMetrics(field->font()).horizontalAdvance(field->text()), field->width() - 5)
            << "shown in " << qv::fontPixels(field->font()) << " pt in a field " << field->width() << " wide";
        EXPECT_GE(qv::fontPixels(field->font()), 8.0);
    }
    // A short number keeps the field's own size; a wider field the size of its font.
    price->setStringValue(QStringLiteral("1.5"));
    EXPECT_EQ(qv::fontPixels(price->field()->font()), 12.0);
    price->resize(200, 26);
    price->setStringValue(QStringLiteral("82.550"));
    EXPECT_EQ(qv::fontPixels(price->field()->font()), 12.0);
}

TEST_F(TicketWidgets, ADisabledFieldStillShowsItsTextInBothSkins)
{
    for (int id : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        useSkin(id);
        for (int kind : {0, 1}) { // the code and the choice fields a modified condition order freezes
            std::unique_ptr<QVOrderTextFiledVC> f(QVOrderTextFiledVC::createOrderTextFiledWithType(kind, 0));
            f->resize(160, 26);
            f->setStringValue(kind == 0 ? QStringLiteral("00700") : QStringLiteral("增强限价单"));
            f->setEnabled(false);
            f->show();
            QCoreApplication::processEvents();
            const QImage image = qvtest::renderWidget(*f);
            const QRect text = f->field()->geometry();
            const QColor bg = image.pixelColor(text.left() + 1, text.top() + 1);
            int ink = 0;
            for (int x = text.left(); x <= text.right(); ++x)
                for (int y = text.top(); y <= text.bottom(); ++y)
                    ink += qvtest::contrastRatio(image.pixelColor(x, y), bg) >= 3.0;
            EXPECT_GT(ink, 20) << "kind " << kind << " skin " << id << ": the frozen text is drawn";
        }
    }
    useSkin(0);
}

TEST_F(TicketWidgets, DirectionTabTellsOnlyOnClicks)
{
    QVTradeDireTabView tab;
    QList<bool> told;
    tab.setTradeDireChangeBlock([&](bool buy) { told << buy; });
    tab.sellBtn()->click();
    tab.sellBtn()->click();
    EXPECT_EQ(told, (QList<bool>{false, false}));
    tab.selectTabWithType(true);
    EXPECT_TRUE(tab.isBuySelected());
    EXPECT_EQ(told.size(), 2);
}

TEST_F(TicketWidgets, SessionChooserSizesAndSelection)
{
    EXPECT_EQ(QVPrePostTradeVC::popupSize(0, false, false), QSize(126, 48));
    EXPECT_EQ(QVPrePostTradeVC::popupSize(0, false, true), QSize(126, 72));
    EXPECT_EQ(QVPrePostTradeVC::popupSize(2, true, true), QSize(166, 96));
    QVPrePostTradeVC chooser;
    QList<std::pair<int, int>> told;
    chooser.setSelectTypeBlock([&](int s, int p) { told.append({s, p}); });
    chooser.prePostTradeingAction(2);
    chooser.prePostTradeingAction(0);
    EXPECT_EQ(told, (QList<std::pair<int, int>>{{3, 1}, {0, 3}}));
    chooser.selectDealTime(3);
    chooser.setSupportOverNightDeal(false);
    chooser.prepareForShowing();
    EXPECT_EQ(chooser.dealSessionType(), 1) << "overnight without overnight support falls back";
    EXPECT_EQ(told.size(), 2);
}

TEST_F(TicketWidgets, SessionChooserHelpIconOpensItsTipLink)
{
    QList<QUrl> opened;
    CommonToolsUI::hooks().openExternalUrl = [&](const QUrl& url) {
        opened << url;
        return true;
    };
    H5UrlsConfiger& urls = QVClientConfig::shareClientConfig().urls();
    // Without the position, or with an empty link, the chooser has no help icon.
    for (const QString& link : {QStringLiteral("-"), QString()}) {
        H5UrlsConfiger::PositionTable table;
        if (link != u"-") {
            QVHandoutsItem item;
            item.setRedirectUrl(link);
            table.insert(QStringLiteral("204"), item);
        }
        urls.setCmsPositionDict(table);
        QVPrePostTradeVC chooser;
        EXPECT_EQ(chooser.helpButton(), nullptr) << qPrintable(link);
    }
    H5UrlsConfiger::PositionTable table;
    QVHandoutsItem item;
    item.setRedirectUrl(QStringLiteral("https://example.com/sessions"));
    table.insert(QStringLiteral("204"), item);
    urls.setCmsPositionDict(table);
    QVPrePostTradeVC chooser;
    chooser.resize(QVPrePostTradeVC::popupSize(0, true, true));
    chooser.prepareForShowing();
    chooser.show();
    QVTipsButton* help = chooser.helpButton();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->imageName(), u"QVStock_help");
    EXPECT_TRUE(help->text().isEmpty());
    EXPECT_EQ(help->tipViewSize(), QSizeF(200, 32));
    const QLabel* title = chooser.findChild<QLabel*>(QStringLiteral("titName"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(help->geometry().size(), QSize(20, 20));
    EXPECT_EQ(help->geometry().left(), title->x() + QFontMetrics(title->font()).horizontalAdvance(title->text()));
    EXPECT_EQ(help->geometry().top(), title->y() - 1);
    QTest::mouseClick(help, Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.at(0).toString(), u"https://example.com/sessions");
    urls.setCmsPositionDict(std::nullopt);
    CommonToolsUI::hooks().openExternalUrl = nullptr;
}

TEST_F(TicketWidgets, TradePageBookRowsAndBars)
{
    std::unique_ptr<QVFiveLevVC> book(QVFiveLevVC::initWithMarketType(0));
    book->resize(220, 300);
    book->show();
    book->setLevels({{"10.02", "400"}, {"10.04", "200"}, {"10.06", "800"}}, {{"10.00", "800"}, {"9.98", "100"}});
    EXPECT_EQ(book->cellAt(0)->priceText(), QStringLiteral("--")) << "three asks leave rows 0 and 1 empty";
    EXPECT_EQ(book->cellAt(1)->priceText(), QStringLiteral("--"));
    EXPECT_EQ(book->cellAt(4)->levText(), QVLocalizedString("卖") + u'1');
    EXPECT_NE(book->cellAt(2)->priceText(), QStringLiteral("--"));
    EXPECT_EQ(book->maxQuantity(), 800);
    const int full = book->cellAt(2)->barWidth();
    EXPECT_GT(full, 0);
    EXPECT_NEAR(book->cellAt(4)->barWidth(), full / 2, 1) << "bars proportional to quantities";
    EXPECT_NEAR(book->cellAt(3)->barWidth(), full / 4, 1);
    const QImage shot = qvtest::saveShot(*book, QStringLiteral("trade_book_hk_white.png"));
    EXPECT_FALSE(shot.isNull());

    std::unique_ptr<QVFiveLevVC> us(QVFiveLevVC::initWithMarketType(2));
    us->resize(220, 300);
    us->setMarketType(2);
    us->setLevels({{"1.5", "1"}, {"1.6", "1"}}, {{"1.4", "1"}});
    for (int r = 0; r < 10; ++r)
        EXPECT_EQ(us->cellAt(r)->priceText() != u"--", r == 4 || r == 5) << r;
}

TEST_F(TicketWidgets, ThreeStylesInBothSkins)
{
    for (int skinId : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        useSkin(skinId);
        for (int style = 0; style < 3; ++style) {
            std::unique_ptr<QVBuyAndSellTradeVC> t(QVBuyAndSellTradeVC::initWithPanelType(style, 0, false, 0));
            t->setIsShowDelBtn(true);
            t->resize(style == 1 ? 480 : 260, 330);
            t->show();
            QVStockItem stock(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股"), QStringLiteral("10000"));
            const QString name = QStringLiteral("ticket_style%1_%2.png").arg(style).arg(skinId ? "dark" : "white");
            QCoreApplication::processEvents();
            const QImage shot = qvtest::saveShot(*t, name);
            if (style == 0) {
                ASSERT_FALSE(t->buyOrSellBtn()->isHidden());
                EXPECT_TRUE(qvtest::colorAt(shot, t->buyOrSellBtn()->geometry().center() + QPoint(30, 0),
                                            skin("kTheme_Deal_buyBg"), 12));
                EXPECT_FALSE(t->tradeDireTabView()->isHidden());
                t->buyClickAction(false);
                const QImage sell = qvtest::renderWidget(*t);
                EXPECT_TRUE(qvtest::colorAt(sell, t->buyOrSellBtn()->geometry().center() + QPoint(30, 0),
                                            skin("kTheme_Deal_sellBg"), 12));
            } else {
                EXPECT_TRUE(qvtest::colorAt(shot, t->thiBuyBtn()->geometry().topLeft() + QPoint(6, 6),
                                            skin("kTheme_Deal_buyBg"), 12));
                EXPECT_TRUE(qvtest::colorAt(shot, t->thiSellBtn()->geometry().topLeft() + QPoint(6, 6),
                                            skin("kTheme_Deal_sellBg"), 12));
                EXPECT_TRUE(t->tradeDireTabView()->isHidden());
            }
            EXPECT_EQ(t->fiveLevVC() != nullptr && !t->fiveLevVC()->isHidden(), style == 1);
            EXPECT_FALSE(t->styleButton()->isHidden()) << "a card ticket has the style button";
        }
    }
    useSkin(0);
}

// The style button opens the pictures of the three styles in a pop-up under it (to its left at
// the screen's right edge), the current style marked; a picture switches the ticket and tells the
// host, and the pop-up closes and is kept for the next opening.
TEST_F(TicketWidgets, TheStyleChooserShowsThePicturesOfTheThreeStyles)
{
    struct Row {
        QRect button;
        int screenRight;
        QPoint corner;
    };
    for (const Row& r : {Row{QRect(100, 50, 30, 30), 1920, QPoint(100, 80)},
                         Row{QRect(1600, 50, 30, 30), 1920, QPoint(1600, 80)},
                         Row{QRect(1601, 50, 30, 30), 1920, QPoint(1281, 80)}})
        EXPECT_EQ(QVBuyAndSellTradeVC::stylePopOrigin(r.button, r.screenRight), r.corner) << r.button.x();

    struct Host : BuyOrSellTradeViewDelegate {
        QList<int> styles;
        void ticketDidChooseStyle(QVBuyAndSellTradeVC*, int style) override { styles << style; }
    } host;
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_TRUE(screen);
    const int screenRight = screen->geometry().right() + 1;
    for (int skinId : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        useSkin(skinId);
        host.styles.clear();
        std::unique_ptr<QVBuyAndSellTradeVC> t(QVBuyAndSellTradeVC::initWithPanelType(0, 0, false, 0));
        t->setIsShowDelBtn(true);
        t->setQvBuyAndSellTradeDelegate(&host);
        t->resize(260, 330);
        t->move(screenRight - t->width(), 100);
        t->show();
        QTRY_VERIFY(t->styleButton()->isVisible());
        const QPoint buttonAt = t->styleButton()->mapToGlobal(QPoint(0, 0));
        QTest::mouseClick(t->styleButton(), Qt::LeftButton);
        QVPopWindow* pop = t->stylePopWindow();
        ASSERT_TRUE(pop);
        EXPECT_TRUE(pop->isOpen());
        EXPECT_EQ(pop->size(), QSize(320, 120));
        EXPECT_EQ(pop->frameGeometry().topLeft(),
                  QPoint(buttonAt.x() - 320, buttonAt.y() + t->styleButton()->height()))
            << "at the right edge it opens to the left of the button";
        QVPanelTabVC* picker = t->stylePopVC();
        ASSERT_TRUE(picker);
        EXPECT_EQ(picker->imageArray(),
                  (QStringList{"QVPanel_trade1", "QVPanel_trade2", "QVPanel_trade3"}));
        ASSERT_EQ(picker->items().size(), 3);
        EXPECT_TRUE(picker->items().at(0)->selState()) << "the current style is marked";
        // Every picture is drawn: each item shows more than its plain background.
        for (QVPanelTabItem* item : picker->items()) {
            const QImage shot = qvtest::renderWidget(*item);
            const QRgb corner = shot.pixel(shot.width() / 2, shot.height() / 2);
            int other = 0;
            for (int y = 0; y < shot.height(); y += 2)
                for (int x = 0; x < shot.width(); x += 2)
                    other += shot.pixel(x, y) != corner;
            EXPECT_GT(other, 50) << item->imageName().toStdString() << " skin " << skinId;
        }
        qvtest::saveShot(*picker, QStringLiteral("ticket_style_chooser_%1.png").arg(skinId ? "dark" : "white"));

        // The order-book picture: the book is embedded, two buttons, the host hears it.
        QTest::mouseClick(picker->items().at(1), Qt::LeftButton);
        EXPECT_EQ(t->showType(), 1);
        EXPECT_EQ(host.styles, QList<int>{1});
        EXPECT_FALSE(pop->isOpen()) << "a choice closes the chooser";
        EXPECT_TRUE(t->fiveLevVC() && !t->fiveLevVC()->isHidden());
        EXPECT_FALSE(t->thiBuyBtn()->isHidden());

        // Opened again: the same window, the new style marked; the two-button picture.
        QTest::mouseClick(t->styleButton(), Qt::LeftButton);
        EXPECT_EQ(t->stylePopWindow(), pop);
        EXPECT_TRUE(pop->isOpen());
        EXPECT_TRUE(picker->items().at(1)->selState());
        EXPECT_FALSE(picker->items().at(0)->selState());
        QTest::mouseClick(picker->items().at(2), Qt::LeftButton);
        EXPECT_EQ(t->showType(), 2);
        EXPECT_TRUE(t->fiveLevVC()->isHidden());
        EXPECT_EQ(host.styles, (QList<int>{1, 2}));
    }
    useSkin(0);
}

// A change of the default price source announced from another window reloads the loaded
// security (its host hears of it again); a ticket without a security only redraws.
TEST_F(TicketWidgets, APriceSourceChangeElsewhereReloadsTheLoadedSecurity)
{
    struct Host : BuyOrSellTradeViewDelegate {
        QStringList codes;
        void comboBoxEditVC(QVBuyAndSellTradeVC*, const QVStockItem& stock) override { codes << stock.securityCode(); }
    } host;
    std::unique_ptr<QVBuyAndSellTradeVC> empty(QVBuyAndSellTradeVC::initWithPanelType(1, 0, false, 0));
    empty->setQvBuyAndSellTradeDelegate(&host);
    std::unique_ptr<QVBuyAndSellTradeVC> t(QVBuyAndSellTradeVC::initWithPanelType(1, 0, false, 0));
    t->setQvBuyAndSellTradeDelegate(&host);
    t->resize(420, 330);
    t->show();
    QVStockItem stock(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股"), QStringLiteral("10000"));
    stock.setMarketType(0);
    t->requestStockBaseInfo(stock);
    QTest::keyClicks(t->priceTextBox()->field(), QStringLiteral("380.2"));
    QTest::keyClicks(t->numberTextBox()->field(), QStringLiteral("300"));
    ASSERT_EQ(t->numberTextBox()->stringValue(), QStringLiteral("300"));
    ASSERT_FALSE(t->autoRefNum()) << "typed";
    host.codes.clear();
    QVNotificationCenter::defaultCenter().postNotification(QStringLiteral("upDateLock"), nullptr, {});
    EXPECT_EQ(host.codes, QStringList{QStringLiteral("00700.HK")}) << "only the ticket with a security reloads";
    ASSERT_TRUE(t->stockItem());
    EXPECT_EQ(t->stockItem()->securityCode(), QStringLiteral("00700.HK"));
    EXPECT_EQ(t->numberTextBox()->stringValue(), QStringLiteral("300")) << "the reload keeps the typed order";
    EXPECT_EQ(t->priceTextBox()->stringValue(), QStringLiteral("380.2"));
}

TEST_F(TicketWidgets, LockedAccountShowsTheUnlockButtonAndSendsNothing)
{
    bool unlocked = false;
    int unlockAsked = 0;
    QVTicketServices::current().hasLoginStockAccount = [&] { return unlocked; };
    QVTicketServices::current().unlockTrade = [&](int) { ++unlockAsked; };
    std::unique_ptr<QVBuyAndSellTradeVC> t(QVBuyAndSellTradeVC::initWithPanelType(1, 0, false, 0));
    t->show();
    EXPECT_FALSE(t->lockScreenBtn()->isHidden());
    EXPECT_TRUE(t->thiBuyBtn()->isHidden());
    t->handleHotKeyEventWithKeyId(QStringLiteral("KeyId_Buy"), true);
    EXPECT_EQ(unlockAsked, 1);
    EXPECT_FALSE(t->lastSentOrder().has_value());
    unlocked = true;
    t->refreshData();
    EXPECT_TRUE(t->lockScreenBtn()->isHidden());
    EXPECT_FALSE(t->thiBuyBtn()->isHidden());
}

TEST_F(TicketWidgets, OrderTypesAndSavedBehaviour)
{
    std::unique_ptr<QVBuyAndSellTradeVC> hk(QVBuyAndSellTradeVC::initWithPanelType(1, 0, false, 0));
    EXPECT_EQ(hk->orderTypeNames().size(), 6);
    EXPECT_TRUE(hk->orderTypeEnabledAt(4)) << "grey-market item with an empty code field";
    std::unique_ptr<QVBuyAndSellTradeVC> us(QVBuyAndSellTradeVC::initWithPanelType(2, 2, false, 2));
    EXPECT_EQ(us->orderTypeNames(), (QStringList{QVLocalizedString("限价单"), QVLocalizedString("市价单")}));
    EXPECT_EQ(us->getDealUserBehavior().value("moduleId").toInt(), 7);
    EXPECT_EQ(us->getDealUserBehavior().value("code").toString(), QString());
    EXPECT_EQ(us->getDealUserBehavior().value("selectStyle").toInt(), 2);
    us->selectRowChangeType(1);
    EXPECT_EQ(us->entrustType(), 5);
    EXPECT_TRUE(us->priceTextBox()->isHidden() || !us->priceTextBox()->isVisible());
    std::unique_ptr<QVBuyAndSellTradeVC> a(QVBuyAndSellTradeVC::initWithPanelType(1, 1, false, 1));
    EXPECT_EQ(a->orderTypeNames().size(), 1);
}

TEST_F(TicketWidgets, SpecialOrderTypesShowTheirRuleBeforeTheName)
{
    // As wide as the trade page's ticket beside its book.
    std::unique_ptr<QVBuyAndSellTradeVC> hk(QVBuyAndSellTradeVC::initWithPanelType(1, 0, false, 0));
    hk->resize(420, 330);
    hk->show();
    QVStockItem tencent(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股"), QStringLiteral("10000"));
    tencent.setMarketType(0);
    hk->requestStockBaseInfo(tencent);
    const struct {
        int row;
        const char* tip; // empty: no icon
    } cases[] = {
        {0, ""}, // enhanced limit
        {1, ""}, // market
        {2, "竞价交易需在9:00-9:20下单,无需指定价格,9:15之后将不能改单和撤单"},
        {3, ""}, // at-auction limit: its help goes with the band line
        {5, "碎股限价单为人工撮合，成交价格一般会差于市场实时价格，请耐心等待成交，适当的高买或低卖可以提高成交机会"},
        {0, ""},
    };
    for (const auto& c : cases) {
        hk->selectRowChangeType(c.row);
        QVTipsButton* icon = hk->typeTipBtn();
        if (!*c.tip) {
            EXPECT_EQ(icon, nullptr) << "row " << c.row;
            continue;
        }
        ASSERT_NE(icon, nullptr) << "row " << c.row;
        EXPECT_TRUE(icon->isVisible());
        EXPECT_EQ(icon->text(), QVLocalizedString(c.tip));
        EXPECT_EQ(icon->imageName(), QStringLiteral("QVTrade_alarm"));
        EXPECT_EQ(icon->size(), QSize(18, 18));
        EXPECT_EQ(icon->geometry().right() + 1 + 4, hk->nameLabel()->x()) << "4 before the name";
        EXPECT_GE(icon->x(), hk->codeTextBox()->geometry().right()) << "clear of the code field";
        EXPECT_EQ(icon->tipViewSize().width(), 250);
        QLabel* name = hk->nameLabel();
        EXPECT_GE(name->width(), QFontMetrics(name->font()).horizontalAdvance(name->text())) << "the name is whole";
        expectCodeReadsWhole(*hk);
    }
    // One icon at a time: the previous one goes with its type.
    hk->selectRowChangeType(2);
    hk->selectRowChangeType(5);
    EXPECT_EQ(hk->findChildren<QVTipsButton*>(QStringLiteral("typeTipBtn")).size(), 1);
}

TEST_F(TicketWidgets, TheNameReadsWholeBesideTheCodeAndIsCutOnlyWhenNothingElseGives)
{
    const struct {
        int showType;
        int width;
        const char* name;
        int typeRow; // -1: the default type (no icon before the name)
        bool whole;  // false: too long for any share of the row
    } cases[] = {
        {1, 420, "蘅芷生物-B", -1, true},
        {1, 520, "蘅芷生物-B", 2, true}, // beside the at-auction type's alarm icon
        {1, 520, "蘅芷生物-B", 5, true}, // beside the odd-lot type's alarm icon
        {0, 300, "蘅芷生物-B", -1, true},
        {1, 420, "蘅芷生物-B", 2, true},  // the trade page's ticket: the column takes some of the book
        {1, 420, "蘅芷生物-B", 5, true},
        {1, 380, "蘅芷生物科技控股-B", 2, false}, // the book keeps what it needs to read a level
        {2, 300, "蘅芷生物科技控股集团有限公司-B", 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.showType << " width " << c.width << " row " << c.typeRow << " " << c.name);
        std::unique_ptr<QVBuyAndSellTradeVC> hk(QVBuyAndSellTradeVC::initWithPanelType(c.showType, 0, false, 0));
        hk->resize(c.width, 330);
        hk->show();
        QVStockItem stock(QStringLiteral("02511.HK"), QString::fromUtf8(c.name), QStringLiteral("10000"));
        stock.setMarketType(0);
        hk->requestStockBaseInfo(stock);
        if (c.typeRow >= 0)
            hk->selectRowChangeType(c.typeRow);
        QLabel* label = hk->nameLabel();
        const QFontMetrics fm(label->font());
        EXPECT_LE(fm.horizontalAdvance(label->text()), label->width()) << "what the label shows fits it";
        expectCodeReadsWhole(*hk);
        EXPECT_GT(label->width(), 0);
        EXPECT_EQ(hk->nameText(), QString::fromUtf8(c.name)) << "the ticket keeps the whole name";
        EXPECT_GE(label->x(), hk->codeTextBox()->geometry().right()) << "clear of the code field";
        if (c.showType == 1) {
            ASSERT_TRUE(hk->fiveLevVC());
            // The book gives the name row room only while it keeps 170 (a narrower ticket's
            // column stays at its least, 200).
            EXPECT_GE(hk->fiveLevVC()->x() + hk->fiveLevVC()->width(), c.width) << "the book reaches the edge";
            EXPECT_GE(hk->fiveLevVC()->width(), std::min(170, c.width - 10 - 200 - 12)) << "the book stays readable";
            EXPECT_LE(label->geometry().right(), hk->fiveLevVC()->x() - 6) << "the name ends before the cross line";
        }
        if (c.whole) {
            EXPECT_EQ(label->text(), QString::fromUtf8(c.name));
        } else {
            EXPECT_TRUE(label->text().endsWith(QChar(0x2026))) << label->text().toStdString();
            EXPECT_EQ(label->toolTip(), QString::fromUtf8(c.name)) << "the whole name as its tip";
        }
    }
}

// A workspace card without the book is 180 wide: beside a code field at its least a four-character
// name would show two characters, so the name takes its own line under the code, whole, and the
// rows below make room for it while the buttons stay inside the card.
TEST_F(TicketWidgets, ANarrowCardPutsTheNameUnderTheCodeRatherThanCutItToTwoCharacters)
{
    const struct {
        int showType;
        int typeRow; // -1: the default type
        const char* name;
        bool whole;
    } cases[] = {
        {0, -1, "晔棹控股", true},
        {2, -1, "晔棹控股", true},
        {2, 2, "晔棹控股", true}, // the at-auction type's alarm icon goes with the name
        {0, -1, "蘅芷生物科技控股集团有限公司-B", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.showType << " row " << c.typeRow << " " << c.name);
        std::unique_ptr<QVBuyAndSellTradeVC> hk(QVBuyAndSellTradeVC::initWithPanelType(c.showType, 0, false, 0));
        hk->resize(175, 305);
        hk->show();
        QVStockItem stock(QStringLiteral("01234.HK"), QString::fromUtf8(c.name), QStringLiteral("10000"));
        stock.setMarketType(0);
        hk->requestStockBaseInfo(stock);
        if (c.typeRow >= 0)
            hk->selectRowChangeType(c.typeRow);
        QApplication::processEvents();
        QLabel* label = hk->nameLabel();
        const QRect code = hk->codeTextBox()->geometry();
        expectCodeReadsWhole(*hk);
        EXPECT_FALSE(label->geometry().intersects(code)) << "the name is clear of the code field";
        EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->text()), label->width());
        EXPECT_LE(label->geometry().right(), hk->width() - 10) << "inside the card";
        EXPECT_LE(label->geometry().bottom(), hk->typeTextBox()->geometry().top()) << "above the type row";
        EXPECT_GT(label->height(), QFontMetrics(label->font()).tightBoundingRect(label->text()).height())
            << "the line is tall enough for the name's strokes";
        if (QVTipsButton* icon = hk->typeTipBtn()) {
            EXPECT_FALSE(icon->geometry().intersects(code));
            EXPECT_EQ(icon->geometry().right() + 1 + 4, label->x()) << "4 before the name";
        }
        if (c.whole) {
            EXPECT_EQ(label->text(), QString::fromUtf8(c.name));
        } else {
            EXPECT_TRUE(label->text().endsWith(QChar(0x2026))) << label->text().toStdString();
            EXPECT_EQ(label->toolTip(), QString::fromUtf8(c.name));
        }
        QPushButton* last = c.showType == 0 ? hk->buyOrSellBtn() : hk->thiSellBtn();
        EXPECT_LE(last->geometry().bottom(), hk->height()) << "the order button stays inside";
    }
}

// A US option's code field shows the option's name, as wide as a name: the name label beside it
// would read "…", so it takes its own line under the code and reads whole, in the trade page's
// ticket beside the book as in a workspace card, while the rows below and the buttons stay inside.
// Both read the name in the interface language, also when the option came by a position's row
// (which carries the server's simplified Chinese name).
TEST_F(TicketWidgets, AUsOptionsNameReadsWholeUnderTheCodeFieldThatHoldsIt)
{
    int language = 0;
    const qvtest::NamedSecurities names(
        {{"AAPL270115C185000", "卡德拉 270115 购 185.00", "卡德拉 270115 購 185.00", "AAPL 270115 C 185.00"}},
        [&] { return language; });
    const struct {
        int showType;
        int width;
        int height;
        int language;
        const char* name;
    } cases[] = {
        {1, 424, 300, 0, "卡德拉 270115 购 185.00"}, // the trade page's ticket at 1920 and 1366
        {1, 424, 300, 2, "AAPL 270115 C 185.00"},
        {1, 424, 300, 1, "卡德拉 270115 購 185.00"},
        {1, 520, 330, 0, "卡德拉 270115 购 185.00"},
        {0, 300, 330, 2, "AAPL 270115 C 185.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.showType << " " << c.width << "x" << c.height << " " << c.name);
        language = c.language;
        std::unique_ptr<QVBuyAndSellTradeVC> us(QVBuyAndSellTradeVC::initWithPanelType(c.showType, 2, false, 2));
        us->resize(c.width, c.height);
        us->show();
        QVStockItem option(QStringLiteral("AAPL270115C185000"), QStringLiteral("卡德拉 270115 购 185.00"), QStringLiteral("20003"));
        option.setMarketType(2);
        option.setStockType(800);
        us->requestStockBaseInfo(option);
        QCoreApplication::processEvents();
        EXPECT_EQ(us->codeTextBox()->stringValue(), QString::fromUtf8(c.name)) << "the code field shows the name";
        expectCodeReadsWhole(*us);
        QLabel* label = us->nameLabel();
        EXPECT_EQ(label->text(), QString::fromUtf8(c.name));
        EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->text()), label->width());
        EXPECT_FALSE(label->geometry().intersects(us->codeTextBox()->geometry())) << "clear of the code field";
        EXPECT_LE(label->geometry().bottom(), us->typeTextBox()->geometry().top()) << "above the type row";
        if (c.showType == 1) {
            ASSERT_TRUE(us->fiveLevVC());
            EXPECT_LE(label->geometry().right(), us->fiveLevVC()->x() - 6) << "the name ends before the book";
            EXPECT_GE(us->fiveLevVC()->width(), 170) << "the book stays readable";
        }
        QPushButton* last = c.showType == 0 ? us->buyOrSellBtn() : us->thiSellBtn();
        EXPECT_LE(last->geometry().bottom(), us->height()) << "the order button stays inside";
    }
}

TEST_F(TicketWidgets, AnOptionsTypedPriceKeepsNoMoreDecimalsThanItsTick)
{
    std::unique_ptr<QVBuyAndSellTradeVC> us(QVBuyAndSellTradeVC::initWithPanelType(1, 2, false, 2));
    us->resize(480, 330);
    us->show();
    QVStockItem option(QStringLiteral("AAPL261218C200000"), QStringLiteral("AAPL 261218 200.00 购"), QStringLiteral("20010"));
    option.setMarketType(2);
    option.setStockType(800);
    us->requestStockBaseInfo(option);
    ASSERT_TRUE(us->stockItem());
    us->priceTextBox()->becomeFirstResponder();
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {{"1.2345", "1.23"}, {"0.5", "0.5"}, {"12", "12"}, {"3.10", "3.10"}};
    for (const auto& c : cases) {
        us->priceTextBox()->setStringValue(QString());
        QTest::keyClicks(us->priceTextBox()->field(), QString::fromLatin1(c.typed));
        EXPECT_EQ(us->priceTextBox()->stringValue(), QString::fromLatin1(c.shown)) << c.typed;
    }
    // A stock keeps the decimals of its market.
    std::unique_ptr<QVBuyAndSellTradeVC> stock(QVBuyAndSellTradeVC::initWithPanelType(1, 2, false, 2));
    stock->resize(480, 330);
    stock->show();
    QVStockItem apple(QStringLiteral("AAPL"), QStringLiteral("苹果"), QStringLiteral("20000"));
    apple.setMarketType(2);
    stock->requestStockBaseInfo(apple);
    stock->priceTextBox()->becomeFirstResponder();
    QTest::keyClicks(stock->priceTextBox()->field(), "0.1234");
    EXPECT_EQ(stock->priceTextBox()->stringValue(), QStringLiteral("0.1234"));
}

TEST_F(TicketWidgets, PriceAndQuantityTakeInputOnlyWithASecurity)
{
    for (int market : {0, 1, 2}) {
        std::unique_ptr<QVBuyAndSellTradeVC> t(QVBuyAndSellTradeVC::initWithPanelType(1, market, false, market));
        t->resize(480, 330);
        t->show();
        EXPECT_FALSE(t->priceTextBox()->isEnabledField()) << market;
        EXPECT_FALSE(t->numberTextBox()->isEnabledField()) << "a fresh ticket, market " << market;
        QTest::keyClicks(t->numberTextBox()->field(), "500");
        EXPECT_EQ(t->numberTextBox()->stringValue(), QString()) << market;
        const char* codes[] = {"00700.HK", "600519.SH", "AAPL"};
        QVStockItem stock(QString::fromLatin1(codes[market]), QStringLiteral("名称"),
                          QString::fromLatin1(market == 0 ? "10000" : market == 1 ? "30000" : "20000"));
        stock.setMarketType(market);
        t->requestStockBaseInfo(stock);
        EXPECT_TRUE(t->priceTextBox()->isEnabledField()) << market;
        EXPECT_TRUE(t->numberTextBox()->isEnabledField()) << market;
    }
}

TEST_F(TicketWidgets, TheExtendedSessionsNoticeComesOncePerAccount)
{
    QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000002"); });
    QVPreferenceManager::setPreferenceValue(true, QStringLiteral("USFirstPrePostDealKey"));
    QStringList shown;
    QVTicketServices::current().warning = [&](const QString&, const QString& headline, const QString& text,
                                              const QString& icon, const QStringList& buttons) {
        shown << headline + u'|' + text + u'|' + icon + u'|' + buttons.join(u',');
        return 1000;
    };
    std::unique_ptr<QVBuyAndSellTradeVC> us(QVBuyAndSellTradeVC::initWithPanelType(1, 2, false, 2));
    us->firstPrePostDealTipWindow();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.first(),
              QVLocalizedString("交易提示") + u'|'
                  + QVLocalizedString("目前支持美股盘前盘后交易,该交易时段请注意流动性风险。如果不想参与美股盘前盘后交易请到下单界面修改设置项。\n盘前:美东时间04:00-09:30\n盘后:美东时间16:00-20:00")
                  + QStringLiteral("|QVTrade_alarm2|") + QVLocalizedString("知道了"));
    EXPECT_FALSE(qv::preferenceBool(QVPreferenceManager::getPreferenceValueByKey(QStringLiteral("USFirstPrePostDealKey"))));
    us->firstPrePostDealTipWindow();
    EXPECT_EQ(shown.size(), 1) << "pressed once, it does not come again for the account";
    QVPreferenceManager::setPreferenceValue(true, QStringLiteral("USFirstPrePostDealKey"));
}

TEST_F(TicketWidgets, LevelFillsAndTheReturnChain)
{
    std::unique_ptr<QVBuyAndSellTradeVC> a(QVBuyAndSellTradeVC::initWithPanelType(0, 1, false, 1));
    a->show();
    a->buyClickAction(false);
    QVBuyAndSellTradeVC::LevelFill fill;
    fill.stockItem = QVStockItem(QStringLiteral("600519.SH"), QStringLiteral("贵州茅台"), QStringLiteral("30000"));
    fill.price = QStringLiteral("1688.00");
    fill.number = QStringLiteral("3");
    a->fillDealLevelInfo(fill);
    EXPECT_EQ(a->numberTextBox()->stringValue(), QStringLiteral("300")) << "the A-share book counts lots of 100";
    EXPECT_EQ(a->priceTextBox()->stringValue(), QStringLiteral("1688.00"));
    EXPECT_FALSE(a->isBuy()) << "a level fill leaves the direction";
    EXPECT_FALSE(a->isCopriceType()) << "the clicked price is no longer followed";
    EXPECT_EQ(a->codeTextBox()->stringValue(), QStringLiteral("600519"));

    // Return: price -> quantity -> code.
    QApplication::setActiveWindow(a.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(a.get()));
    a->priceTextBox()->becomeFirstResponder();
    a->insertNewlineCommandSelector(a->priceTextBox());
    EXPECT_TRUE(a->numberTextBox()->hasEditingFocus());
    a->insertNewlineCommandSelector(a->numberTextBox());
    EXPECT_TRUE(a->codeTextBox()->hasEditingFocus());

    // Quantity steps of the A-share market: 100; 50 down by 100 gives 0.
    a->dealTextFiledMinAddAction(a->numberTextBox(), 3);
    EXPECT_EQ(a->numberTextBox()->stringValue(), QStringLiteral("400"));
    a->numberTextBox()->setStringValue(QStringLiteral("50"));
    a->dealTextFiledMinAddAction(a->numberTextBox(), 2);
    EXPECT_EQ(a->numberTextBox()->stringValue(), QStringLiteral("0"));
}

// A quote permission change that concerns the loaded security drops its live topics and takes
// them again only while the new permission still gives live prices; another market's change
// (mask 8, Hong Kong futures) leaves them.
TEST_F(TicketWidgets, APermissionChangeResubscribesOnlyWhileEntitled)
{
    QVMarketPermission& permission = UserModel::currentUser().marketPermission();
    permission.hkPermission = QStringLiteral("LV2");
    std::unique_ptr<QVBuyAndSellTradeVC> t(QVBuyAndSellTradeVC::initWithPanelType(2, 0, false, 0));
    t->show();
    t->requestStockPrice(QVStockItem(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股"), QStringLiteral("10000")));
    const QString statistics = QVSocketNotifyCenter::nameWithType(KSocketHqPbPushNotifyNamPrefix, 0);
    const QString book = QVSocketNotifyCenter::nameWithType(KSocketHqPbPushNotifyNamPrefix, 9);
    const auto subscribed = [&] {
        const QVSocketNotifyCenter& c = QVSocketNotifyCenter::defaultCenter();
        return c.isRegistered(t.get(), statistics) && c.isRegistered(t.get(), book);
    };
    const auto permissionChanged = [](qint64 mask) {
        QVNotificationCenter::defaultCenter().postNotification(QVMarketPermission::kHqPermissionSwitchNotification,
                                                               nullptr, {{QVMarketPermission::kObjectKey, mask}});
    };
    ASSERT_TRUE(subscribed());
    permissionChanged(8);
    EXPECT_TRUE(subscribed()) << "a futures permission does not concern a Hong Kong stock";
    permission.hkPermission = QStringLiteral("BMP");
    permissionChanged(1);
    EXPECT_FALSE(subscribed()) << "delayed quotes: the live topics go";
    permission.hkPermission = QStringLiteral("LV2");
    permissionChanged(1);
    EXPECT_TRUE(subscribed()) << "live quotes again: subscribed again";
    UserModel::resetForTesting();
}

TEST_F(TicketWidgets, PriceModesAndTheAuctionBand)
{
    std::unique_ptr<QVBuyAndSellTradeVC> hk(QVBuyAndSellTradeVC::initWithPanelType(1, 0, false, 0));
    hk->resize(480, 330);
    hk->show();
    QVStockItem stock(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股"), QStringLiteral("10000"));
    hk->requestStockPrice(stock);
    ASSERT_TRUE(hk->stockItem());

    // "跟卖一" on the buy side stores 4 under the buy key and follows.
    hk->selectPriceMode(4);
    EXPECT_EQ(QVPreferenceManager::getPreferenceValueByKey(QStringLiteral("dealHKBuyPrice")).toInt(), 4);
    EXPECT_EQ(hk->priceTitleText(), QVLocalizedString("卖一"));
    EXPECT_TRUE(hk->isCopriceType());
    // Typing a price goes back to the specified price.
    hk->priceTextBox()->setStringValue(QStringLiteral("10.5"));
    hk->controlTextFiledDidChange(hk->priceTextBox());
    EXPECT_EQ(QVPreferenceManager::getPreferenceValueByKey(QStringLiteral("dealHKBuyPrice")).toInt(), 0);
    EXPECT_EQ(hk->priceTitleText(), QVLocalizedString("价格"));
    EXPECT_FALSE(hk->isCopriceType());

    // The band line of an at-auction limit order, and its range message.
    hk->selectRowChangeType(3);
    ASSERT_EQ(hk->entrustType(), 0);
    HqPosCasPriceLimitVO band;
    band.set_securitycode("00700.HK");
    band.set_tradingsession("1");
    band.set_lowerprice("9.50");
    band.set_upperprice("10.50");
    hk->hqPosCasPriceLimitCallback(&band);
    EXPECT_EQ(hk->posPriceLimitText(), QVLocalizedString("竞价范围 %1-%2").arg("9.50", "10.50"));
    hk->priceTextBox()->setStringValue(QStringLiteral("11"));
    hk->controlTextFiledDidChange(hk->priceTextBox());
    EXPECT_EQ(hk->priceWarning(), QVLocalizedString("委托价格已超出价格范围,继续下单,会被拒绝."));
    const QImage shot = qvtest::saveShot(*hk, QStringLiteral("ticket_band_white.png"));
    EXPECT_FALSE(shot.isNull());
    // A band of another security clears the line.
    band.set_securitycode("00005.HK");
    hk->hqPosCasPriceLimitCallback(&band);
    EXPECT_EQ(hk->posPriceLimitText(), QString());
    QVPreferenceManager::setPreferenceValue(0, QStringLiteral("dealHKBuyPrice"));
}

// A ticket shown through a skin switch takes the new skin's colours at once: the direction
// tabs, the order button, the code field's text and glyphs and the condition-order entrance.
TEST_F(TicketWidgets, ASkinSwitchRecoloursTheShownTicket)
{
    useSkin(QVSkinThemeManager::kWhiteSkinID);
    const QColor whiteBg = skin("kTheme_kmain_bg"), whiteText = skin("kTheme_t_main");
    std::unique_ptr<QVBuyAndSellTradeVC> t(QVBuyAndSellTradeVC::initWithPanelType(0, 0, false, 0));
    t->resize(260, 330);
    t->show();
    QCoreApplication::processEvents();
    useSkin(QVSkinThemeManager::kDarkSkinID);
    QCoreApplication::processEvents();
    const QColor darkBuy = skin("kTheme_Deal_buyBg"), darkBg = skin("kTheme_kmain_bg"), darkText = skin("kTheme_t_main");
    ASSERT_NE(whiteBg, darkBg);
    ASSERT_NE(whiteText, darkText);
    const QImage shot = qvtest::saveShot(*t, QStringLiteral("ticket_after_skin_switch.png"));
    QVTradeDireTabView* tabs = t->tradeDireTabView();
    const QPoint buyTab = tabs->mapTo(t.get(), tabs->buyBtn()->geometry().topLeft() + QPoint(5, 5));
    const QPoint sellTab = tabs->mapTo(t.get(), tabs->sellBtn()->geometry().topRight() + QPoint(-5, 5));
    EXPECT_TRUE(qvtest::colorAt(shot, buyTab, darkBuy, 12));
    EXPECT_TRUE(qvtest::colorAt(shot, sellTab, darkBg, 12)) << "the unselected tab keeps the old background";
    EXPECT_TRUE(qvtest::colorAt(shot, t->buyOrSellBtn()->geometry().center() + QPoint(30, 0), darkBuy, 12));
    auto* code = t->codeTextBox()->findChild<QLineEdit*>();
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(code->palette().color(QPalette::Text), darkText);
    if (auto* cond = t->findChild<QPushButton*>(QStringLiteral("firCondBtn"))) {
        EXPECT_TRUE(cond->styleSheet().contains(darkText.name())) << cond->styleSheet().toStdString();
        EXPECT_FALSE(cond->styleSheet().contains(whiteText.name()));
    }
    useSkin(0);
}

// Ordering by keys alone: Tab goes code -> order type -> price -> quantity -> attached orders ->
// 买入 -> 卖出 inside the ticket (a grid made after it in the window, the positions list of the
// trade page, comes only after them); the order type's menu opens from the keyboard;
// the button that holds the keyboard wears a ring, Return presses it, and the unlock hands the
// keyboard to the field the order needs.
TEST_F(TicketWidgets, TheKeyboardGoesPriceQuantityBuySellAndReturnPressesTheButton)
{
    bool unlocked = false;
    QStringList alerts;
    QVTicketServices::current().hasLoginStockAccount = [&] { return unlocked; };
    QVTicketServices::current().unlockTrade = [](int) {};
    QVTicketServices::current().alert = [&](const QString& body, const QString&) { alerts << body; };
    QVTicketServices::current().alertTipMessage = [&](const QString& message) { alerts << message; };
    QWidget page;
    page.resize(900, 520);
    QVBuyAndSellTradeVC* t = QVBuyAndSellTradeVC::initWithPanelType(2, 0, false, 0, &page);
    t->setGeometry(0, 0, 360, 500);
    auto* positions = new QTableView(&page); // the positions grid beside the ticket
    positions->setGeometry(370, 0, 200, 30);
    page.show();
    page.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));

    // Locked, then unlocked: the keyboard goes to the code field (no security yet).
    positions->setFocus();
    unlocked = true;
    QVNotificationCenter::defaultCenter().postNotification(QStringLiteral("QVRefreshDealLockKey"), nullptr);
    EXPECT_TRUE(t->codeTextBox()->field()->hasFocus()) << "the unlock left the keyboard outside the ticket";
    ASSERT_FALSE(t->thiBuyBtn()->isHidden());

    t->codeTextBox()->field()->setFocus();
    t->codeTextBox()->setStringValue(QStringLiteral("00700"));
    t->priceTextBox()->setEnabled(true);
    t->numberTextBox()->setEnabled(true);
    const auto tab = [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); };
    tab();
    EXPECT_EQ(QApplication::focusWidget(), t->typeTextBox()->field()) << "the order type is not on the keyboard's way";
    // Space opens its menu (Escape closes it and leaves the keyboard in the field).
    QTest::keyClick(t->typeTextBox()->field(), Qt::Key_Space);
    QMenu* typeMenu = nullptr;
    EXPECT_TRUE(QTest::qWaitFor([&] {
        typeMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        return typeMenu != nullptr;
    }, qvtest::deadlineMs(2000))) << "Space on the order type opens no menu";
    if (typeMenu) {
        EXPECT_GE(typeMenu->actions().size(), 2);
        typeMenu->close();
    }
    t->typeTextBox()->field()->setFocus();
    tab();
    EXPECT_EQ(QApplication::focusWidget(), t->priceTextBox()->field());
    tab();
    EXPECT_EQ(QApplication::focusWidget(), t->numberTextBox()->field());
    tab();
    if (QWidget* attached = t->findChild<QPushButton*>(QStringLiteral("extConditionBtn")); attached && attached->isVisible()) {
        EXPECT_EQ(QApplication::focusWidget(), attached) << "the attached orders are not on the keyboard's way";
        tab();
    }
    EXPECT_EQ(QApplication::focusWidget(), t->thiBuyBtn()) << "Tab left the ticket for "
                                                            << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "nothing");
    EXPECT_TRUE(t->thiBuyBtn()->styleSheet().contains(QStringLiteral(":focus"))) << "no ring on the button that holds the keyboard";
    // Both buttons are on the ticket, side by side, readable.
    const QRect buy = t->thiBuyBtn()->geometry(), sell = t->thiSellBtn()->geometry();
    EXPECT_TRUE(t->rect().contains(buy) && t->rect().contains(sell));
    EXPECT_FALSE(buy.intersects(sell));
    EXPECT_EQ(t->thiBuyBtn()->text(), QStringLiteral("买入"));
    // Return presses the button that holds the keyboard (and goes no further).
    int presses = 0;
    QObject::connect(t->thiBuyBtn(), &QPushButton::clicked, [&] { ++presses; });
    QTest::keyClick(t->thiBuyBtn(), Qt::Key_Return);
    EXPECT_EQ(presses, 1) << "Return did not press 买入";
    tab();
    EXPECT_EQ(QApplication::focusWidget(), t->thiSellBtn());

    // A click on a button leaves the keyboard where it was.
    t->numberTextBox()->field()->setFocus();
    QTest::mouseClick(t->thiSellBtn(), Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), t->numberTextBox()->field());
}

// A level's word and number read whole in every language: "卖5" at 12 points, the longer "Sell5"
// smaller but inside the label column (it read "Sell" then the price, its number cut).
TEST_F(TicketWidgets, ALevelsWordAndNumberFitTheirColumn)
{
    QWidget host;
    for (const QString& label : {QStringLiteral("卖5"), QStringLiteral("Sell5"), QStringLiteral("Buy1"), QStringLiteral("賣5")}) {
        const QFont f = QVFiveLevelCell::labelFont(label, host.font());
        EXPECT_LE(QFontMetrics(f).horizontalAdvance(label), QVFiveLevelCell::kLabelWidth) << label.toStdString();
        EXPECT_GE(qv::fontPixels(f), 8);
    }
    EXPECT_EQ(qv::fontPixels(QVFiveLevelCell::labelFont(QStringLiteral("卖5"), host.font())), 12) << "the Chinese word keeps its size";
}

// The ticket names the firm as the lists beside it do: in the interface language from the
// security master, whether the security came by its code or by a position's fill (which carries
// the server's simplified Chinese name); a name the master lacks stays as it came.
TEST_F(TicketWidgets, TheNameIsInTheInterfaceLanguage)
{
    int language = 2;
    const qvtest::NamedSecurities names({{"00700.HK", "晔棹控股", "曄棹控股", "YEZHAO HOLDINGS"}}, [&] { return language; });

    const struct {
        int language;
        const char* code;
        const char* shown;
    } cases[] = {{2, "00700.HK", "YEZHAO HOLDINGS"}, {1, "00700.HK", "曄棹控股"}, {0, "00700.HK", "晔棹控股"},
                 {2, "09988.HK", "晔棹控股"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.language << " " << c.code);
        language = c.language;
        std::unique_ptr<QVBuyAndSellTradeVC> hk(QVBuyAndSellTradeVC::initWithPanelType(1, 0, false, 0));
        hk->resize(520, 330);
        hk->show();
        QVStockItem stock(QString::fromUtf8(c.code), QStringLiteral("晔棹控股"), QStringLiteral("10000"));
        stock.setMarketType(0);
        hk->requestStockBaseInfo(stock);
        EXPECT_EQ(hk->nameText(), QString::fromUtf8(c.shown)) << "by its code";
        EXPECT_EQ(hk->nameLabel()->text(), QString::fromUtf8(c.shown));
        QVBuyAndSellTradeVC::ScreenFill fill;
        fill.stockItem = stock;
        fill.dire = QStringLiteral("2");
        hk->fillDealScreenData(fill);
        EXPECT_EQ(hk->nameText(), QString::fromUtf8(c.shown)) << "by a position's fill";
    }
}

// The code reads at the field's own size beside any name: a long (English) name steps down a
// pixel at a time, to 10 pixels, and is then cut with its tip, rather than squeezing the code
// into a smaller type.
TEST_F(TicketWidgets, ALongNameNeverShrinksTheCode)
{
    const struct {
        int width;
        const char* name;
    } cases[] = {{420, "YEZHAO HOLDINGS"}, {520, "YEZHAO HOLDINGS"}, {420, "XUANXIAO GROUP HOLDING LTD"},
                 {420, "蘅芷生物科技控股-B"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " " << c.name);
        std::unique_ptr<QVBuyAndSellTradeVC> hk(QVBuyAndSellTradeVC::initWithPanelType(1, 0, false, 0));
        hk->resize(c.width, 330);
        hk->show();
        QVStockItem stock(QStringLiteral("00700.HK"), QString::fromUtf8(c.name), QStringLiteral("10000"));
        stock.setMarketType(0);
        hk->requestStockBaseInfo(stock);
        QCoreApplication::processEvents();
        QLineEdit* field = hk->codeTextBox()->field();
        EXPECT_EQ(field->text(), u"00700");
        EXPECT_EQ(qv::fontPixels(field->font()), hk->codeTextBox()->basePixels()) << "the code at its own size";
        expectCodeReadsWhole(*hk);
        QLabel* label = hk->nameLabel();
        EXPECT_GE(qv::fontPixels(label->font()), 10);
        EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->text()), label->width());
        EXPECT_EQ(label->toolTip(), QString::fromUtf8(c.name));
    }
}

// The type row of a US ticket in the workspace's cards (the one-sided and two-button styles 180
// wide, the book style 430): the session button beside the order type stands whole inside the
// card and clear of the type field, whose text reads whole, in both skins and every language.
TEST_F(TicketWidgets, TheSessionButtonBesideTheTypeStandsWholeInTheWorkspaceCards)
{
    QTranslator english, traditional;
    ASSERT_TRUE(english.load(QStringLiteral(":/i18n/ticket_en.qm")));
    ASSERT_TRUE(traditional.load(QStringLiteral(":/i18n/ticket_zh_HK.qm")));
    const struct {
        int showType, width;
    } cards[] = {{0, 180}, {2, 180}, {1, 430}};
    for (QTranslator* language : {static_cast<QTranslator*>(nullptr), &english, &traditional}) {
        if (language)
            QCoreApplication::installTranslator(language);
        for (int skinId : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
            useSkin(skinId);
            for (const auto& c : cards) {
                SCOPED_TRACE(testing::Message() << "style " << c.showType << " at " << c.width << " skin " << skinId << " "
                                                << (language == &english ? "en" : language ? "zh_HK" : "zh_CN"));
                std::unique_ptr<QVBuyAndSellTradeVC> us = shownAppleCard(c.showType, c.width);
                QCoreApplication::processEvents();
                QToolButton* session = us->prePostTradeBtn();
                ASSERT_TRUE(session->isVisible()) << "a US limit order offers its sessions";
                const QRect inside = us->rect().adjusted(10, 0, -10, 0);
                EXPECT_TRUE(inside.contains(session->geometry()))
                    << "the session button at " << session->geometry().x() << ".." << session->geometry().right();
                QVOrderTextFiledVC* type = us->typeTextBox();
                EXPECT_FALSE(session->geometry().intersects(type->geometry()));
                QLineEdit* field = type->field();
                EXPECT_FALSE(field->text().isEmpty());
                EXPECT_LE(QFontMetrics(field->font()).horizontalAdvance(field->text()), field->width() - 6)
                    << field->text().toStdString() << " whole";
            }
        }
        if (language)
            QCoreApplication::removeTranslator(language);
    }
    useSkin(QVSkinThemeManager::kWhiteSkinID);
}

// The order amount in the workspace's cards (the one-sided and two-button styles 180 wide, the book
// style 430): a figure carries its caption "订单金额" before it, both whole, apart and above the
// order buttons; a figure with no room beside the caption (a long English caption) goes on the
// line under it; no amount shows the caption alone, as the amount's own text.
TEST_F(TicketWidgets, TheOrderAmountReadsWithItsCaptionInTheWorkspaceCards)
{
    QTranslator english;
    ASSERT_TRUE(english.load(QStringLiteral(":/i18n/ticket_en.qm")));
    const struct {
        int showType, width;
        bool english;
        const char* quantity;
        const char* figure;
        bool under;
    } cases[] = {
        {0, 180, false, "1", "196.72", false},
        {2, 180, false, "1", "196.72", false},
        {1, 430, false, "1", "196.72", false},
        {0, 180, false, "100000", "19,672,000.00", false},
        {0, 180, true, "1", "196.72", false},
        {2, 180, true, "100000", "19,672,000.00", true},
        {1, 430, true, "100000", "19,672,000.00", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.showType << " at " << c.width << (c.english ? " in English " : " ")
                                        << c.figure);
        if (c.english)
            QCoreApplication::installTranslator(&english);
        std::unique_ptr<QVBuyAndSellTradeVC> us = shownAppleCard(c.showType, c.width);
        const QString title = QVLocalizedString("订单金额");
        if (c.english)
            EXPECT_EQ(title, u"Order amount");
        QLabel* amount = us->orderAmountLabel();
        QLabel* caption = us->orderAmountTitleLabel();
        for (QVOrderTextFiledVC* f : {us->priceTextBox(), us->numberTextBox()})
            f->setStringValue(QString());
        QTest::keyClicks(us->priceTextBox()->field(), "196.72");
        QTest::keyClicks(us->numberTextBox()->field(), QString::fromLatin1(c.quantity));
        QCoreApplication::processEvents();
        ASSERT_EQ(us->orderAmountText(), QString::fromLatin1(c.figure));
        EXPECT_TRUE(caption->isVisible()) << "a figure alone does not say what it is";
        EXPECT_EQ(caption->text(), title);
        const QRect inside = us->rect().adjusted(10, 0, -10, 0);
        for (QLabel* l : {caption, amount}) {
            EXPECT_LE(QFontMetrics(l->font()).horizontalAdvance(l->text()), l->width()) << l->text().toStdString() << " whole";
            EXPECT_TRUE(inside.contains(l->geometry())) << l->text().toStdString() << " inside the card";
        }
        EXPECT_FALSE(caption->geometry().intersects(amount->geometry()));
        if (c.under) {
            EXPECT_GE(amount->y(), caption->geometry().bottom()) << "the figure under its caption";
        } else {
            EXPECT_EQ(amount->y(), caption->y()) << "the figure beside its caption";
            EXPECT_GT(amount->x(), caption->geometry().right());
        }
        QPushButton* button = c.showType == 0 ? us->buyOrSellBtn() : us->thiBuyBtn();
        EXPECT_LT(std::max(amount->geometry().bottom(), caption->geometry().bottom()), button->y()) << "above the buttons";
        EXPECT_LE(button->geometry().bottom(), us->height()) << "the buttons stay inside";

        // No amount: the amount shows its title, and no caption doubles it.
        us->priceTextBox()->setStringValue(QString());
        QTest::keyClicks(us->priceTextBox()->field(), "0");
        QCoreApplication::processEvents();
        EXPECT_EQ(us->orderAmountText(), title);
        EXPECT_FALSE(caption->isVisible());
        EXPECT_TRUE(amount->isVisible());
        EXPECT_LE(QFontMetrics(amount->font()).horizontalAdvance(amount->text()), amount->width());
        if (c.english)
            QCoreApplication::removeTranslator(&english);
    }
}
