// The option calculator's two hosts offscreen: the window (470 by 600, its own 30-point title bar
// with the title and a disabled minimise and zoom, 710 wide while the contract list is open,
// hidden by its close button) and the workspace card (the default underlying, its description
// for the copy menu, the removal notice with its index, widening through its page).
#include "analysis/options/calculator/QVUSOptionCaculatorPanelVc.h"
#include "analysis/options/calculator/QVUSOptionCaculatorWc.h"

#include "core/base/QVNotificationCenter.h"
#include "data/center/QVDataCenter.h"
#include "panels/QVAddTradeCardVC.h"
#include "panels/QVDragView.h"
#include "panels/QVPanelVC.h"
#include "ui/panels/QVTradeTabView.h"
#include "tests/quote/panels/PanelTestSupport.h"
#include "tests/support/WidgetProbe.h"
#include "tests/ui/controls/ControlTestSupport.h"
#include "ui/controls/DrawViewBgColor.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVButton.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace optioncalculatorhoststest {

// Builds the calculator's hosts as live widgets, drives them through mouse clicks or the callbacks
// their controls use, and reads back geometry, pixels, delegate calls and notifications. The two
// window tests compare rendered colours with the skin's named colours. The card is then driven
// alone, with stub requesters and a recording Page delegate standing where the page would be.
// Finally a panel creates the card itself, so widening and closing can be followed through to the
// frame's size and the card's removal.
TEST(OptionCalculatorHosts, WindowTitleBarSizesAndClose)
{
    // The window is built inside the loop, after the skin is set, so each pass starts narrow and
    // visible although the pass before ended with a hidden window.
    for (const int skinID : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        controltest::useSkin(skinID);
        QVUSOptionCaculatorWc wc;
        wc.show();
        EXPECT_EQ(wc.size(), QSize(470, 600));
        EXPECT_EQ(wc.barView()->geometry(), QRect(0, 0, 470, 30));
        EXPECT_EQ(wc.titleLabel()->text(), u"期权计算器");
        // QRect::center() works in whole points, so a centred title may read one short: a label
        // filling 0 to 469 has its centre at 234, not 235.
        EXPECT_NEAR(wc.titleLabel()->geometry().center().x(), 235, 1) << "the title is centred";
        EXPECT_TRUE(wc.closeButton()->enable());
        EXPECT_FALSE(wc.miniaturizeButton()->enable());
        EXPECT_FALSE(wc.zoomButton()->enable());
        // The form gets what the bar leaves: it starts at y 30 and is 600 - 30 = 570 high.
        EXPECT_EQ(wc.caculatorVc()->geometry(), QRect(0, 30, 470, 570));
        const QImage shot = qvtest::saveShot(wc, QStringLiteral("option_calculator_window_%1.png").arg(skinID));
        // The bar is the pop-up title fill, and its title reads on it in both skins.
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(100, 10), controltest::skin("kTheme_pop_tit"))) << skinID;
        // The text colour comes from the palette, not from the picture, where smoothed glyph edges
        // blend into the bar and give no clean colour to measure.
        EXPECT_GE(qvtest::contrastRatio(wc.titleLabel()->palette().color(QPalette::WindowText),
                                        controltest::skin("kTheme_pop_tit")),
                  4.5)
            << skinID;
        // The bar covers rows 0 to 29, so its line is sampled on the last of them.
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(100, 29), controltest::skin("kTheme_f_main"))) << "the bar's line";

        // Opening the list adds 240 points of width, 470 + 240 = 710, and leaves the height alone.
        wc.optionCacalatorOptionBtnClick(true);
        EXPECT_EQ(wc.size(), QSize(710, 600));
        EXPECT_EQ(wc.caculatorVc()->width(), 710);
        wc.optionCacalatorOptionBtnClick(false);
        EXPECT_EQ(wc.width(), 470);

        QTest::mouseClick(wc.closeButton(), Qt::LeftButton);
        EXPECT_FALSE(wc.isVisible()) << "closing only hides the window";
    }
}

TEST(OptionCalculatorHosts, AnOpenWindowFollowsASkinSwitch)
{
    controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
    QVUSOptionCaculatorWc wc;
    // An empty requester, set before the list is opened, so that a list request made here goes
    // nowhere.
    wc.caculatorVc()->listVc()->setOptionListRequester([](const QVStockItem&, const ExpireDateVO*) {});
    wc.show();
    // Enters through the form's callback, not the window's, so the width below also proves that
    // the form passes the change on to its window.
    wc.caculatorVc()->optionCacalatorOptionBtnClick(wc.caculatorVc()->caculatorView());
    // Stops here if the window stayed narrow, because the list's sample point at x 590 would lie
    // outside it.
    ASSERT_EQ(wc.width(), 710);
    // The window was built in the white skin, so dark has to come first for both passes to be
    // actual switches.
    for (const int skinID : {QVSkinThemeManager::kDarkSkinID, QVSkinThemeManager::kWhiteSkinID}) {
        controltest::useSkin(skinID);
        const QImage shot = qvtest::renderWidget(wc);
        // Title bar, a row's label column, a value box, the list's area: each in the new skin.
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(100, 10), controltest::skin("kTheme_pop_tit"))) << skinID;
        // The y is 165: the 30-point bar, four rows of 30, then half a row.
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(150, 30 + 30 * 4 + 15), controltest::skin("kTheme_kmain_bg"))) << skinID;
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(194 + 20, 30 + 30 * 2 + 8), controltest::skin("kTheme_trade_txt_bg")))
            << skinID;
        // 120 points past the form's 470 is the middle of the 240-point list, near its bottom.
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(470 + 120, 560), controltest::skin("kTheme_kmain_bg"))) << skinID;
    }
}

struct Page : QVUSOptionCaculatorPanelVcDelegate {
    // Keeps the values in order, so a missing, repeated or swapped call shows in one comparison.
    QList<bool> expands;
    void optionCaculatorPanelVcShouldExpand(QVUSOptionCaculatorPanelVc*, bool expand) override { expands << expand; }
};

TEST(OptionCalculatorHosts, CardStartsOnItsDefaultUnderlyingAndAsksToBeRemoved)
{
    controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
    // Drops what earlier tests left in the data centre; a TSLA entry there could supply another
    // name than the fixed default checked below.
    QVDataCenter::resetForTesting();
    QVUSOptionCaculatorPanelVc card;
    EXPECT_EQ(card.defaultStock().securityCode(), u"TSLA");
    EXPECT_EQ(card.defaultStock().name(), u"特斯拉") << "not known to the data centre: the fixed default";
    EXPECT_EQ(card.defaultStock().dataType(), u"20000");
    EXPECT_EQ(card.titleLabel()->text(), u"期权计算器");
    // Both stubs go in before viewDidLoad(), since loading sets the underlying and asks for its
    // quote.
    card.caculatorVc()->setSender([](int, const google::protobuf::Message&, const QString&) {});
    QStringList asked;
    card.caculatorVc()->setQuoteRequester([&](const QString& code, const QString&) { asked << code; });
    card.viewDidLoad();
    ASSERT_TRUE(card.caculatorVc()->stock());
    EXPECT_EQ(card.caculatorVc()->stock()->securityCode(), u"TSLA");
    EXPECT_FALSE(card.caculatorVc()->optionStock()) << "the server names the contract";
    // Compares the whole list, so a second quote request during loading would fail as well.
    EXPECT_EQ(asked, QStringList{"TSLA"});

    // The copy menu's description names the card's class and the default underlying.
    const QVariantList control = card.topView()->panelCreateNeedDataBlock()().value(QStringLiteral("control")).toList();
    // Checked first because at() needs a valid index; the first two of the five entries are read
    // below.
    ASSERT_EQ(control.size(), 5);
    EXPECT_EQ(control.at(0).toString(), u"QVUSOptionCaculatorPanelVc");
    EXPECT_EQ(control.at(1).toMap().value(QStringLiteral("code")).toString(), u"TSLA");
    EXPECT_EQ(card.topView()->currentFatherClassName(), u"QVUSOptionCaculatorPanelVc");

    // Widening goes to the page.
    Page page;
    card.setDelegate(&page);
    card.optionCacalatorOptionBtnClick(true);
    card.optionCacalatorOptionBtnClick(false);
    EXPECT_EQ(page.expands, (QList<bool>{true, false}));

    // The close button posts the removal notice from the card, with its index.
    card.setIdentifier(QStringLiteral("3"));
    QObject observer;
    QList<QVNotification> heard;
    QVNotificationCenter::defaultCenter().addObserver(&observer, QStringLiteral("tradeRemoveSubViewNotification"),
                                                      [&](const QVNotification& n) { heard << n; });
    card.resize(471, 599);
    card.show();
    QTest::mouseClick(card.closeBtn(), Qt::LeftButton);
    ASSERT_EQ(heard.size(), 1);
    EXPECT_EQ(heard.first().object(), &card);
    EXPECT_EQ(heard.first().userInfo.value(QStringLiteral("identifier")).toString(), u"3");
    // QRect::bottom() is top + height - 1, so a card 599 high ends at 598.
    EXPECT_EQ(card.caculatorVc()->geometry().bottom(), 598) << "the whole form fits under the title bar";
}

class OptionCalculatorCardOnCanvas : public paneltest::PanelWidgetTest {};

TEST_F(OptionCalculatorCardOnCanvas, ThePagePlacesWidensAndRemovesTheCard)
{
    QVPanelVC panel;
    panel.resize(1200, 760);
    panel.show();
    panel.tradeTabView()->addTabCardAction(false);
    // Must hold before first() is called, which is not allowed on an empty list.
    ASSERT_EQ(panel.tradeVCArray().size(), 1);
    QVAddTradeCardVC* canvas = panel.tradeVCArray().first();
    canvas->createDesignationModuleView(105);
    // The cast gives null for an empty slot as well as for a module of another class, so the one
    // check below covers both.
    auto* card = qobject_cast<QVUSOptionCaculatorPanelVc*>(canvas->moduleAt(0));
    ASSERT_TRUE(card) << "the calculator kind makes the calculator card";
    EXPECT_EQ(card->identifier(), u"0");
    QVDragView* frame = canvas->frames().first();
    // The frame is 4 points larger than the card both ways; widened, 716 - 4 gives the card's 712.
    EXPECT_EQ(frame->frameF().size(), QSizeF(475, 603));
    // The test never calls viewDidLoad() here, so a set underlying shows that placing the card
    // also loaded it.
    EXPECT_EQ(card->caculatorVc()->stock()->securityCode(), u"TSLA");

    card->optionCacalatorOptionBtnClick(true);
    EXPECT_EQ(frame->frameF().size(), QSizeF(716, 603));
    // The frame's size is checked at once, but the card may follow later, so this runs the event
    // loop until the width matches or the wait times out.
    QTRY_COMPARE(card->width(), 712);
    card->optionCacalatorOptionBtnClick(false);
    EXPECT_EQ(frame->frameF().size(), QSizeF(475, 603));

    // The card pointer is not used after this call; the check asks the canvas, because the page
    // may have destroyed the card.
    card->closeBtnClick();
    EXPECT_EQ(canvas->moduleAt(0), nullptr) << "the page removes the card";
}

} // namespace optioncalculatorhoststest
