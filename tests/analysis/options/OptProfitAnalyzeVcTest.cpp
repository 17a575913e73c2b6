// The option profit analysis panel's widgets: the content height per tab and source, the fold
// arrow and report per source, the typing rules through the real line edits, the date input
// disabled until a leg's expiry is known, and the skin's colours of the title bar and inputs.
#include "analysis/options/profit/QVOptProfitAnalyzeVc.h"
#include "proto/us_option.pb.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/entitlement/EntitlementServices.h"
#include "data/session/UserModel.h"
#include "quote/QVFundInflowVC.h"
#include "data/theme/QVSkinThemeManager.h"
#include "tests/support/WidgetProbe.h"
#include "tests/ui/controls/ControlTestSupport.h"

#include <QApplication>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace optprofitanalyzevctest {

// Each test builds its panel here, so all of them share one fixed day, one size and a sender that
// does nothing. Model data arrives only when a test hands it over.
std::unique_ptr<QVOptProfitAnalyzeVc> makePanel(quint64 source)
{
    std::unique_ptr<QVOptProfitAnalyzeVc> panel(QVOptProfitAnalyzeVc::optProfitAnalyzeVcWithSource(source));
    // The fixed day goes in before confitDateData, so that the date state starts from 1 July 2022
    // and not from the day the test runs. The expected date texts and the day count depend on it.
    panel->model().setTodayProvider([] { return QDate(2022, 7, 1); });
    panel->model().confitDateData();
    panel->model().setRequestSender([](const QList<QVOptsProfitStockModelPtr>&) {});
    panel->resize(360, 850);
    return panel;
}

// The expiry is set on its own and need not agree with the 220715 inside the code. The date test
// passes 2022/07/02 and expects the calendar to end on that day, so the field counts, not the
// code's digits.
QVOptsProfitStockModelPtr leg(const QString& expiry)
{
    auto quote = std::make_shared<QVStockModel>();
    quote->setSecurityCode(QStringLiteral("AAPL220715C150000"));
    quote->setExpireDate(expiry);
    return std::make_shared<QVOptsProfitStockModel>(QVOptionsModel::modelWithModel(quote));
}

// Types a text into an input as a user does: focus, characters one by one, focus away.
void typeInto(QVInputView* input, const QString& text, QWidget* focusAway)
{
    TextFiledCursorSet* field = input->textfield();
    field->setFocus();
    // The focus change has to be handled first: entering a field rewrites its text, and a
    // selection made earlier could be lost.
    QApplication::processEvents();
    field->selectAll();
    // The old text is deleted explicitly, because with an empty text no key follows that would
    // replace it. The case that expects 0% relies on this.
    QTest::keyClick(field, Qt::Key_Backspace);
    for (const QChar c : text)
        QTest::keyClicks(field, QString(c));
    // Leaving the field is what puts the value in range and adds sign and unit, so callers can
    // read the final text as soon as this returns.
    focusAway->setFocus();
    QApplication::processEvents();
}

class OptProfitAnalyzeVc : public ::testing::Test {
protected:
    void SetUp() override { controltest::useSkin(QVSkinThemeManager::kWhiteSkinID); }
    // The skin is state shared by the whole test binary. Resetting it here keeps a test that ends
    // on the dark skin, or stops halfway, from colouring the next one.
    void TearDown() override { controltest::useSkin(QVSkinThemeManager::kWhiteSkinID); }
};

} // namespace optprofitanalyzevctest

namespace optprofitanalyzevctest {

TEST_F(OptProfitAnalyzeVc, ContentHeightFollowsTheTabExceptOnTheOptionPage)
{
    // Expected layout per source: the content height on the first and second tab, then whether the
    // top bar and the direction buttons are there.
    struct Case {
        quint64 source;
        int profitHeight, riskHeight;
        bool topBar, direction;
    };
    for (const Case& c : QList<Case>{{0, 650, 550, false, true}, {1, 650, 550, true, true}, {2, 550, 550, true, false}}) {
        auto panel = makePanel(c.source);
        panel->show();
        EXPECT_EQ(panel->currentSelIndex(), 0);
        EXPECT_EQ(panel->contentView()->height(), c.profitHeight) << "source " << c.source;
        EXPECT_EQ(panel->topView()->isVisibleTo(panel.get()), c.topBar);
        // A missing top bar must also give up its 23 pixels; hiding it alone would leave a gap
        // above the content.
        EXPECT_EQ(panel->topView()->height(), c.topBar ? 23 : 0);
        EXPECT_EQ(panel->directionView()->isVisibleTo(panel.get()), c.direction);
        // For sources 0 and 1 the content shrinks from 650 to 550 here, while source 2 stays at
        // 550. The room check below still adds the first tab's height, so the content may start at
        // most at 160, 200 and 146 for sources 0, 1 and 2.
        panel->tabView()->selectTabAtIndex(1);
        EXPECT_EQ(panel->currentSelIndex(), 1);
        EXPECT_EQ(panel->contentView()->height(), c.riskHeight) << "source " << c.source;
        // The whole panel fits the room its hosts give it.
        EXPECT_LE(panel->contentView()->mapTo(panel.get(), QPoint(0, 0)).y() + c.profitHeight,
                  c.source == 0 ? 810 : c.source == 1 ? 850 : 696);
    }
}

TEST_F(OptProfitAnalyzeVc, TheFoldButtonFlipsTheArrowAndReportsExceptOnTheDetailPage)
{
    for (quint64 source : {0u, 1u, 2u}) {
        auto panel = makePanel(source);
        QList<bool> reported;
        panel->setNeedFold(source != 0);
        panel->setFoldBtnClickBlock([&](bool folded) { reported << folded; });
        // The arrow is read from the button's imageName property, so the check needs no rendering
        // and does not depend on the skin.
        EXPECT_EQ(panel->foldButton()->property("imageName").toString(), QStringLiteral("QVPanel_arrow_up"));
        panel->foldBtnClick();
        // On source 0 the click must change nothing: the panel stays open and the callback stays
        // silent, so the remaining steps do not apply.
        if (source == 0) {
            EXPECT_FALSE(panel->isFold());
            EXPECT_TRUE(reported.isEmpty());
            continue;
        }
        EXPECT_TRUE(panel->isFold());
        EXPECT_EQ(panel->foldButton()->property("imageName").toString(), QStringLiteral("QVPanel_arrow_down"));
        panel->setIsFold(true); // unchanged: no report
        panel->setIsFold(false);
        EXPECT_EQ(panel->foldButton()->property("imageName").toString(), QStringLiteral("QVPanel_arrow_up"));
        // Three calls leave two reports: the click gives true, the repeated true gives none, and
        // setIsFold(false) gives false. A change made through the setter is therefore reported
        // just like a click.
        EXPECT_EQ(reported, (QList<bool>{true, false})) << "source " << source;
    }
}

TEST_F(OptProfitAnalyzeVc, TypingThroughTheFieldsIsCutBackAndClampedOnLeaving)
{
    auto panel = makePanel(1);
    panel->show();
    // The rules under test run on focus changes, so the window has to be up before any typing
    // starts.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    QWidget* away = panel->buyButton();
    away->setFocusPolicy(Qt::StrongFocus);
    struct Case {
        bool price;
        QString typed, shown;
    };
    // The order matters, as each case starts from the value the previous one left. 3 is raised to
    // 5, and 150 ends as 15. The text abc then gives 5, which shows that the earlier 15 is not
    // kept. In the same way the empty text gives 0 and not the earlier -200.
    const QList<Case> cases{{true, QStringLiteral("3"), QStringLiteral("±5%")},
                            {true, QStringLiteral("150"), QStringLiteral("±15%")},
                            {true, QStringLiteral("abc"), QStringLiteral("±5%")},
                            {false, QStringLiteral("-2000"), QStringLiteral("-200%")},
                            {false, QString(), QStringLiteral("0%")}};
    for (const Case& c : cases) {
        QVInputView* input = c.price ? panel->priceInput() : panel->volInput();
        typeInto(input, c.typed, away);
        EXPECT_EQ(input->textfield()->text(), c.shown) << c.typed.toStdString();
    }
    // These are the results of the last case for each field: 5 after abc and 0 after the empty
    // text. The stored numbers carry no sign mark or unit.
    EXPECT_EQ(panel->getParamForCaculate().priceChangeRate, 5);
    EXPECT_EQ(panel->getParamForCaculate().volChangeValue, 0);
    // Entering a field takes the sign and the unit away.
    panel->priceInput()->textfield()->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(panel->priceInput()->textfield()->text(), QStringLiteral("5"));
    away->setFocus();
    QApplication::processEvents();
    // The buttons step and show the stored value; a value still being typed is stepped.
    panel->priceInput()->addBtn()->click();
    EXPECT_EQ(panel->priceInput()->textfield()->text(), QStringLiteral("±6%"));
    panel->volInput()->textfield()->setFocus();
    QApplication::processEvents();
    panel->volInput()->textfield()->selectAll();
    // The 12 is not committed by leaving the field, and click() does not move the focus. A result
    // of 11 shows that the typed text was stepped; stepping the stored 0 would not give it.
    QTest::keyClicks(panel->volInput()->textfield(), QStringLiteral("12"));
    panel->volInput()->minusBtn()->click();
    EXPECT_EQ(panel->getParamForCaculate().volChangeValue, 11);
}

// Follows the date input from disabled to a range of two days, first with the step button and then
// with the calendar.
TEST_F(OptProfitAnalyzeVc, TheDateInputWaitsForALegsExpiry)
{
    auto panel = makePanel(2);
    QVInputView* date = panel->dateInput();
    EXPECT_FALSE(date->textfield()->isEnabled());
    EXPECT_FALSE(date->minusBtn()->isEnabled());
    EXPECT_FALSE(date->addBtn()->isEnabled());
    EXPECT_EQ(date->textfield()->text(), QStringLiteral("--"));
    panel->toggleCalendar();
    EXPECT_FALSE(panel->calendarWindow()) << "no calendar while the date is disabled";

    // An expiry one day after the fixed today leaves just 1 and 2 July to choose from, so a single
    // step reaches the upper end.
    panel->configDataWithRelatedStock(nullptr, {leg(QStringLiteral("2022/07/02"))});
    EXPECT_TRUE(date->textfield()->isEnabled());
    EXPECT_EQ(date->textfield()->text(), QStringLiteral("22/07/01"));
    date->addBtn()->click();
    EXPECT_EQ(date->textfield()->text(), QStringLiteral("22/07/02"));
    EXPECT_FALSE(date->addBtn()->isEnabled());
    // Qt ignores click() on a disabled button, so the date cannot run past the expiry this way.
    date->addBtn()->click(); // refused: the text stays
    EXPECT_EQ(date->textfield()->text(), QStringLiteral("22/07/02"));

    panel->show();
    panel->toggleCalendar();
    ASSERT_TRUE(panel->calendarWindow());
    EXPECT_TRUE(panel->calendarWindow()->isOpen());
    // The calendar takes its limit from the leg's expiry and its selection from the input, which
    // the step button had moved to 2 July.
    EXPECT_EQ(panel->calendar()->maxDate(), QDate(2022, 7, 2));
    EXPECT_EQ(panel->calendar()->selectedDate(), QDate(2022, 7, 2));
    // Called directly in place of a click on a day. It has to close the window, rewrite the input
    // and update the parameters together.
    panel->didSelectDate(QDate(2022, 7, 1), QString());
    EXPECT_FALSE(panel->calendarWindow()->isOpen());
    EXPECT_EQ(date->textfield()->text(), QStringLiteral("22/07/01"));
    // The days left run from the chosen date to the expiry: 2 July minus 1 July is 1.
    EXPECT_EQ(panel->getParamForCaculate().leftDay, 1);
}

TEST_F(OptProfitAnalyzeVc, TitleBarAndInputBoxesTakeTheSkinsColours)
{
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        // The skin is switched before the panel is made, so this covers building under a skin;
        // switching under a living panel is covered by the direction button test.
        controltest::useSkin(skin);
        auto panel = makePanel(1);
        panel->show();
        const QImage shot = qvtest::renderWidget(*panel);
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(200, 8), qv::skinColor(QStringLiteral("kTheme_kline_subtitle_bg"))))
            << "title bar, skin " << skin;
        // The title bar is 23 pixels high and covers rows 0 to 22, so y = 22 is its last row,
        // where the dividing line is drawn.
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(200, 22), qv::skinColor(QStringLiteral("kTheme_f_main"))))
            << "title bar's bottom line, skin " << skin;
        QWidget* box = panel->volInput()->tfBgView();
        // Two pixels in from the last column lies past the border, and the right end keeps the
        // sample away from text that starts at the left.
        const QPoint inside = box->mapTo(panel.get(), QPoint(box->width() - 3, box->height() / 2));
        EXPECT_TRUE(qvtest::colorAt(shot, inside, qv::skinColor(QStringLiteral("kTheme_trade_txt_bg"))))
            << "text box, skin " << skin;
        // The column at width - 1 is the last one in the box, so this samples the border itself.
        const QPoint edge = box->mapTo(panel.get(), QPoint(box->width() - 1, box->height() / 2));
        EXPECT_TRUE(qvtest::colorAt(shot, edge, qv::skinColor(QStringLiteral("kTheme_trade_borderColor"))))
            << "text box border, skin " << skin;
    }
}

// The direction buttons read checked and unchecked, in both skins and after a switch: the
// checked one stands out from its neighbour, both titles at 4.5:1 on what is behind them.
TEST_F(OptProfitAnalyzeVc, TheDirectionButtonsReadCheckedOrNotInBothSkins)
{
    // One panel lives through the whole loop, so its buttons have to recolour on each switch.
    // Dark, white, dark covers the change in both directions.
    auto panel = makePanel(1);
    panel->show();
    for (int skin : {QVSkinThemeManager::kDarkSkinID, QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        controltest::useSkin(skin);
        QApplication::processEvents();
        for (bool buy : {true, false}) {
            (buy ? panel->buyButton() : panel->sellButton())->click();
            QApplication::processEvents();
            ASSERT_EQ(panel->buyButton()->isChecked(), buy);
            const QImage shot = qvtest::saveShot(*panel, QStringLiteral("option-profit-direction-%1-%2.png").arg(skin).arg(buy));
            // Maps a button's rectangle into panel coordinates, which are the ones the screenshot
            // uses.
            const auto area = [&](QToolButton* b) { return QRect(b->mapTo(panel.get(), QPoint()), b->size()); };
            // The 2 pixel margin keeps the button's border out of the measurement, so the contrast
            // is that of the title against its background.
            for (QToolButton* b : {panel->buyButton(), panel->sellButton()})
                EXPECT_GE(qvtest::inkContrast(shot, area(b).adjusted(2, 2, -2, -2)), 4.5)
                    << b->text().toStdString() << (b->isChecked() ? " checked" : "") << " in skin " << skin;
            QToolButton* on = buy ? panel->buyButton() : panel->sellButton();
            QToolButton* off = buy ? panel->sellButton() : panel->buyButton();
            const QPoint inset(3, 3);
            // Both samples sit 3 pixels in from the top left corner, where the button's fill is
            // expected and not its title.
            EXPECT_GT(qvtest::colorDistance(shot.pixelColor(area(on).topLeft() + inset), shot.pixelColor(area(off).topLeft() + inset)), 12)
                << "the checked button looks like the other in skin " << skin;
        }
    }
}

// Counts the notifications, so that the test below can tie each step to exactly one recompute.
struct ChangeCounter : QVOptProfitChartDelegate {
    int changes = 0;
    void profitChartConditionChanged() override { ++changes; }
};

TEST_F(OptProfitAnalyzeVc, TheTabsFillTheContentAreaAndARepliedPriceRecomputesThem)
{
    auto panel = makePanel(1);
    ChangeCounter host;
    panel->setDelegate(&host);
    panel->show();
    ASSERT_TRUE(panel->profitTab()) << "the profit tab is made with the panel";
    // The second tab's view is made only when that tab is selected, unlike the first one.
    EXPECT_FALSE(panel->riskTab());
    EXPECT_EQ(panel->profitTab()->geometry(), panel->contentView()->rect());
    EXPECT_TRUE(panel->getChartIsSelectExpire());

    panel->configDataWithRelatedStock(nullptr, {leg(QStringLiteral("2022/07/15"))});
    EXPECT_EQ(host.changes, 0) << "nothing is shown before the parameters arrive";
    HqOptionProfitLossParamResponse reply;
    reply.set_parentprice("150");
    reply.set_vix("0.3");
    reply.set_riskfreerate("0.04");
    // The reply is handed to the model directly, since the panel's sender does nothing. Legs alone
    // caused no notification; legs together with parameters cause the first.
    panel->model().optionProfitAnalyzeDidReceiveDetail(nullptr, reply, false);
    EXPECT_EQ(host.changes, 1);

    panel->tabView()->selectTabAtIndex(1);
    ASSERT_TRUE(panel->riskTab());
    EXPECT_TRUE(panel->riskTab()->isVisibleTo(panel.get()));
    EXPECT_FALSE(panel->profitTab()->isVisibleTo(panel.get()));
    EXPECT_EQ(panel->riskTab()->geometry(), panel->contentView()->rect());
    EXPECT_EQ(host.changes, 2) << "a tab change recomputes";
    panel->priceInput()->addBtn()->click();
    EXPECT_EQ(host.changes, 3);
    // The counter is declared after the panel and so is destroyed first. Without this the panel
    // would hold a pointer to a dead delegate while it is torn down.
    panel->setDelegate(nullptr);
}

TEST_F(OptProfitAnalyzeVc, TheDetailPageShowsThePanelWithItsSecurityAsTheOneLeg)
{
    qv::installEntitlementProviders();
    QVMarketPermission& permission = UserModel::currentUser().marketPermission();
    // What the test sets is put back, however it ends, so later tests of the binary see none of it.
    struct Restore {
        // The reference reaches the live permission object and the second member copies its state.
        // The initialiser names the same object twice for that reason, and it has to run before
        // the first assignment below.
        QVMarketPermission& permission;
        QVMarketPermission before;
        ~Restore()
        {
            permission = before;
            qv::setHqPermissionsProvider({});
            qv::setServerClockProvider({});
        }
    } restore{permission, permission};
    permission.displayUSMarket = true;
    permission.usHqPermission = 101;
    permission.usOptionPermission = true;
    // Clears the stored tab before the host is made, so a choice left by an earlier test cannot
    // open this tab early. The check that the panel does not exist yet depends on it.
    QVPreferenceManager::setPreferenceValue(QVariant(), QVFundInflowVC::kTabKey);
    QVFundInflowVC host;
    host.resize(404, 700);
    QVStockItem option = QVStockItem::itemWithCode(QStringLiteral("AAPL260116C185000"),
                                                   QStringLiteral("AAPL 260116 C 185000"), QStringLiteral("20003"));
    option.setMarketType(2);
    option.setStockType(801);
    host.refreshFundInflowDataWithStock(&option, true);
    const QStringList titles = host.tabTitles();
    const qsizetype tab = titles.indexOf(QStringLiteral("盈亏分析"));
    // indexOf gives -1 for a missing title, and the test stops here before that could be used as a
    // tab index.
    ASSERT_GE(tab, 0) << titles.join(u',').toStdString();
    EXPECT_FALSE(host.tabContentView(QVFundInflowVC::ProfitAnalysis)) << "made when the tab is first shown";
    host.tabMenu()->selectTab(int(tab));
    // The cast gives null for a widget of another class, so the assertion below checks the type as
    // well as the existence.
    auto* panel = qobject_cast<QVOptProfitAnalyzeVc*>(host.tabContentView(QVFundInflowVC::ProfitAnalysis));
    ASSERT_TRUE(panel);
    // The host makes this panel itself, without makePanel, so the silent sender can be set only
    // now, before the refresh further down.
    panel->model().setRequestSender([](const QList<QVOptsProfitStockModelPtr>&) {});
    EXPECT_EQ(panel->source(), 0u);
    ASSERT_EQ(panel->optionModels().size(), 1);
    EXPECT_EQ(panel->optionModels().first()->optionsModel->stockModel->securityCode(), option.securityCode());
    EXPECT_FALSE(panel->relatedStock());
    // The page's refresh reaches it.
    const qint64 before = panel->refreshCount();
    host.refreshFundInflowDataWithStock(&option, false);
    // The count is compared with its value just before the call, because opening the tab may
    // already have refreshed the panel. One page refresh must add exactly one.
    EXPECT_EQ(panel->refreshCount(), before + 1);
    QVPreferenceManager::setPreferenceValue(QVariant(), QVFundInflowVC::kTabKey);
}

} // namespace optprofitanalyzevctest
