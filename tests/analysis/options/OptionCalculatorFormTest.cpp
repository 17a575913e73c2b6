// The option calculator's form offscreen: what a fill from the base data shows (contract terms,
// Eastern times, remaining time in the warning colour), the value fields' filter and commit
// rules (volatility sources, the risk-free rate cap), the exercise switch, the results' reset,
// and the calculate button and the empty cover in both skins.
#include "analysis/model/options/QVOptionCaculatorRules.h"
#include "analysis/options/calculator/QVOptionCaculatorView.h"
#include "analysis/options/calculator/QVUSOptionCaculatorEmptyView.h"
#include "ui/strategy/QVStrategyDropDrowMenuView.h"

#include "tests/support/WidgetProbe.h"
#include "tests/ui/controls/ControlTestSupport.h"
#include "ui/controls/QVButton.h"
#include "ui/controls/QVLabel.h"

#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace optioncalculatorformtest {

using namespace qv::optcal;

// Exercises the calculator's form on its own, without a controller, and counts what it reports to
// its delegate. Values enter by two routes: a fill through `configOptionCaculatorWithStock`, and
// user edits, imitated by setting a field's text and reporting that it lost focus. Results are
// read both from the row models and from the widgets, since the two have to agree after each
// commit. Much of the behaviour turns on the volatility row's three sources, implied, historical
// and the user's own, and on which of them is selected.
struct Heard : QVOptionCaculatorViewDelegate {
    int chain = 0, refresh = 0, calculate = 0;
    QStringList stocks;
    void optionCacalatorOptionBtnClick(QVOptionCaculatorView*) override { ++chain; }
    void optionCacalatorStockChanged(QVOptionCaculatorView*, const QVStockItem& s) override { stocks << s.securityCode(); }
    void optionCacalatorShouldRefreshData(QVOptionCaculatorView*) override { ++refresh; }
    void optionCacalatorShouldCaculateData(QVOptionCaculatorView*) override { ++calculate; }
};

class OptionCalculatorForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
        // The form is built from the standard row set, and the fixture owns it. The skin is set
        // beforehand so that the form is created under a known one.
        form.reset(QVOptionCaculatorView::OptionCaculatorViewWithArray(caculatorRows()));
        form->setDelegate(&heard);
    }
    QString text(const QString& id) const { return form->getCaculatorModelWithModelID(id)->rightText; }
    QVOptionCaculatorItemView* row(const QString& id) const { return form->itemView(id); }
    // Only the name and the volatilities vary. The remaining time is passed as finished text and
    // shown as such; the form is not asked to derive it from the two dates.
    void fill(const QString& name, const QString& implied = QStringLiteral("42.5"),
              const QString& history = QStringLiteral("38.1"))
    {
        form->configOptionCaculatorWithStock(QVStockItem("TSLA", "特斯拉", "20000"),
                                             QVStockItem("TSLA270115C150000", name, "20003"), start, start.addDays(3),
                                             QStringLiteral("3天0时"), QStringLiteral("251.30"), implied, history);
    }
    // Leaves a value field with a text, as the focus change reports it.
    void leave(const QString& id, const QString& typed)
    {
        // Calls the field's delegate directly, so a commit needs neither a visible window nor real
        // keyboard focus.
        TextFiledCursorSet* field = row(id)->rightTextField();
        field->setText(typed);
        field->responDelegate()->txtFieldDidResignFirstResponder(field);
    }
    // The user's own value is the last source. It is read from the source itself, because the
    // row's text shows whichever source is selected.
    QString customVol() const { return form->getCaculatorModelWithModelID(kVolatility)->dropItems.last().tempValue(); }

    const QDateTime start{QDate(2026, 12, 21), QTime(9, 45)};
    Heard heard;
    // Declared after `heard` so that the form, which points to it as its delegate, is destroyed
    // first.
    std::unique_ptr<QVOptionCaculatorView> form;
};

TEST_F(OptionCalculatorForm, FillShowsTermsTimesAndVolatilities)
{
    // Nineteen rows of 30 pixels each, 570 in total.
    EXPECT_EQ(form->height(), 19 * 30);
    fill(QStringLiteral("TSLA 270115 C 150"));
    EXPECT_EQ(text(kOptionCode), u"TSLA 270115 C 150");
    EXPECT_EQ(text(kStrickPrice), u"150");
    EXPECT_EQ(text(kOptionType), u"看涨期权");
    EXPECT_EQ(text(kStartDate), u"2026/12/21 09:45 美东时间");
    EXPECT_EQ(text(kDueDate), u"2026/12/24 09:45 美东时间");
    EXPECT_EQ(text(kStockPrice), u"251.30");
    EXPECT_EQ(text(kVolatility), u"42.5") << "the implied source is selected at first";
    // The model's text and the field's text are separate copies, so both are checked.
    EXPECT_EQ(row(kVolatility)->rightTextField()->text(), u"42.5");
    // The user's own volatility starts at 50 and a fill does not change it.
    EXPECT_EQ(customVol(), u"50");
    EXPECT_EQ(form->getCaculatorModelWithModelID(kParentCode)->selStockItem->securityCode(), u"TSLA");

    fill(QStringLiteral("TSLA 270115 P 90"));
    EXPECT_EQ(text(kOptionType), u"看跌期权");
    // A second fill on the same form has to replace both terms of the first contract, not just add
    // what was missing.
    EXPECT_EQ(text(kStrickPrice), u"90");
    fill(QStringLiteral("TSLA 270115 95.00C"));
    EXPECT_EQ(text(kStrickPrice), u"90") << "a name of three parts leaves the terms as they were";
    EXPECT_EQ(text(kOptionType), u"看跌期权");
    // Missing volatilities fall back to the user's own value; an empty price keeps the shown one.
    form->configOptionCaculatorWithStock(std::nullopt, std::nullopt, std::nullopt, std::nullopt, QString(), QString(),
                                         QString(), QString());
    // The implied source was selected, but its value is now empty, so the row moves on to the
    // user's own 50.
    EXPECT_EQ(text(kVolatility), u"50");
    EXPECT_EQ(text(kStockPrice), u"251.30");
    EXPECT_EQ(text(kStrickPrice), u"") << "no contract: no terms";
    EXPECT_EQ(text(kStartDate), u"");

    // Unknown identifiers are harmless.
    EXPECT_FALSE(form->getCaculatorModelWithModelID(QStringLiteral("nope")));
    // An empty id is a special case: it gives a model whose own id is empty, whereas an unknown id
    // gives null. Callers therefore have to check the pointer for ids they do not know.
    ASSERT_TRUE(form->getCaculatorModelWithModelID(QString()));
    EXPECT_TRUE(form->getCaculatorModelWithModelID(QString())->itemID.isEmpty());
}

TEST_F(OptionCalculatorForm, ExpiredTimeIsDrawnInTheWarningColourInBothSkins)
{
    for (const int skinID : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        controltest::useSkin(skinID);
        // Both fills pass the same start and expiry, so the colour can depend only on the
        // remaining-time text.
        form->configOptionCaculatorWithStock(std::nullopt, std::nullopt, start, start, QStringLiteral("已到期"),
                                             QString(), QString(), QString());
        const QVLabel* label = row(kLeftTime)->rightLabel();
        // The expected colour is looked up again in each pass, because the same key gives the
        // colour of whichever skin is active.
        EXPECT_EQ(label->textColor(), controltest::skin("kTheme_t_focus")) << skinID;
        form->configOptionCaculatorWithStock(std::nullopt, std::nullopt, start, start, QStringLiteral("1时0分"),
                                             QString(), QString(), QString());
        EXPECT_EQ(row(kLeftTime)->rightLabel()->textColor(), controltest::skin("kTheme_t_main"));
    }
}

TEST_F(OptionCalculatorForm, TypingIsFilteredAsItHappens)
{
    TextFiledCursorSet* price = row(kStockPrice)->rightTextField();
    price->clear();
    // Keys are sent one at a time, so the filter sees each intermediate text: 12.3456 is accepted
    // and the following 7 is refused.
    QTest::keyClicks(price, QStringLiteral("12.34567"));
    EXPECT_EQ(price->text(), u"12.3456") << "a fifth decimal goes at once";
    price->clear();
    // The second point is refused, which leaves the text a readable number.
    QTest::keyClicks(price, QStringLiteral("1.2."));
    EXPECT_EQ(price->text(), u"1.2");
    price->clear();
    // Eight digits are the limit before the decimal point; the ninth is refused.
    QTest::keyClicks(price, QStringLiteral("123456789"));
    EXPECT_EQ(price->text(), u"12345678");
    price->clear();
    // Letters and the minus sign are both refused, so a negative price cannot be typed.
    QTest::keyClicks(price, QStringLiteral("7a-"));
    EXPECT_EQ(price->text(), u"7");
}

TEST_F(OptionCalculatorForm, LeavingTheVolatilityFieldKeepsTheSourcesInStep)
{
    fill(QStringLiteral("TSLA 270115 C 150"));
    // Zero, an empty text and a text that is no number are treated alike: none is a usable
    // volatility, so the selected source's value comes back.
    for (const char* zero : {"0", "", "abc"}) {
        leave(kVolatility, QString::fromLatin1(zero));
        EXPECT_EQ(text(kVolatility), u"42.5") << zero;
        // The field has to be rewritten too, or it would go on showing the rejected text while
        // 42.5 is used.
        EXPECT_EQ(row(kVolatility)->rightTextField()->text(), u"42.5") << zero;
    }
    leave(kVolatility, QStringLiteral("42.5"));
    EXPECT_EQ(row(kVolatility)->selectedSourceIndex(), 0) << "the selected source's own value changes nothing";
    EXPECT_EQ(customVol(), u"50");
    // 35.5 differs from the selected implied value of 42.5, so it is stored in the user's own
    // source, and that source becomes the selected one.
    leave(kVolatility, QStringLiteral("35.5"));
    EXPECT_EQ(row(kVolatility)->selectedSourceIndex(), 2);
    EXPECT_EQ(customVol(), u"35.5");
    EXPECT_EQ(text(kVolatility), u"35.5");
    // The drop-down keeps its own selection and has to follow, or its title would name a source
    // other than the one in use.
    EXPECT_EQ(row(kVolatility)->dropMenuView()->selectItem()->itemID(), kVolCustom);

    // handleCodeChanged: results cleared, the custom value back to 50, the others kept.
    form->configOptionCaculatorWithPrice("1.235", "0.5", "0.01", "0.2", "-0.05", "0.1");
    EXPECT_EQ(text(kRho), u"0.1");
    // A change of contract discards what belonged to the old one: the results and the user's typed
    // volatility. The implied and historical values stay until the next fill supplies new ones.
    form->handleCodeChanged();
    for (const QString& id : {kTheoreticalPrice, kDelta, kGamma, kVega, kTheta, kRho})
        EXPECT_EQ(text(id), u"") << id.toStdString();
    EXPECT_EQ(customVol(), u"50");
    EXPECT_EQ(text(kVolatility), u"50") << "the custom source stays selected and shows its new value";
    const auto& sources = form->getCaculatorModelWithModelID(kVolatility)->dropItems;
    EXPECT_EQ(sources.at(0).tempValue(), u"42.5");
    EXPECT_EQ(sources.at(1).tempValue(), u"38.1");
}

// The volatility drop-down's title stands whole beside its arrow for each of the three sources.
TEST_F(OptionCalculatorForm, EveryVolatilitySourceTitleIsWhole)
{
    form->resize(470, 570);
    form->show();
    // Label widths are measured below, so the window must be up and laid out first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    fill(QStringLiteral("TSLA 270115 C 150"));
    QVStrategyDropDrowMenuView* drop = row(kVolatility)->dropMenuView();
    ASSERT_NE(drop, nullptr);
    const auto& sources = form->getCaculatorModelWithModelID(kVolatility)->dropItems;
    ASSERT_EQ(sources.size(), 3);
    for (const auto& source : sources) {
        // Sets the title on the drop-down directly, without changing the row's selected source.
        // Events are processed afterwards so that pending layout is done before measuring.
        drop->updateSelectItem(source, sources);
        QCoreApplication::processEvents();
        QVLabel* title = drop->menuTitleLabel();
        const int need = QFontMetrics(title->font()).horizontalAdvance(source.title());
        EXPECT_GE(title->width(), need) << source.title().toStdString();
        // Adds the text's own width to the label's left edge to find where the letters end, since
        // the label may be wider than its text. They may reach at most three pixels into the
        // arrow's box.
        EXPECT_LE(title->geometry().left() + need, drop->triangleImgView()->geometry().left() + 3)
            << source.title().toStdString();
        EXPECT_LE(drop->geometry().right(), int(form->getCaculatorModelWithModelID(kVolatility)->leftWidth))
            << "the drop-down ends left of the title column's line";
    }
}

TEST_F(OptionCalculatorForm, ANewPriceTurnsTheImpliedVolatilityIntoTheUsersOwn)
{
    fill(QStringLiteral("TSLA 270115 C 150"));
    leave(kStockPrice, QStringLiteral("251.30"));
    EXPECT_EQ(row(kVolatility)->selectedSourceIndex(), 0) << "the same price: nothing changed";
    // An implied volatility belongs to the price it was derived from. Once the user types another
    // price, 42.5 is copied into the user's own source and that is selected, so the figure stays
    // and only its origin changes.
    leave(kStockPrice, QStringLiteral("260"));
    EXPECT_EQ(row(kVolatility)->selectedSourceIndex(), 2);
    EXPECT_EQ(customVol(), u"42.5");
    EXPECT_EQ(text(kVolatility), u"42.5");
    // With another source selected a new price leaves it alone.
    row(kVolatility)->selectSource(1);
    row(kVolatility)->reloadData();
    // The historical volatility does not depend on the typed price, so the selection stays at
    // index 1.
    leave(kStockPrice, QStringLiteral("270"));
    EXPECT_EQ(row(kVolatility)->selectedSourceIndex(), 1);
}

TEST_F(OptionCalculatorForm, ThePriceTypedOnTheFirstEditOrAfterAFillCountsAsAHandChange)
{
    fill(QStringLiteral("TSLA 270115 C 150"));
    TextFiledCursorSet* field = row(kStockPrice)->rightTextField();
    // The very first edit of the price already turns the implied volatility into the user's own.
    field->responDelegate()->txtFieldDidBecomeFirstResponder(field);
    // Entering the field was reported just before this. The price present on entry, 251.30, must
    // count as the old value even on the first edit, or the change to 260 would be missed.
    leave(kStockPrice, QStringLiteral("260"));
    EXPECT_EQ(row(kVolatility)->selectedSourceIndex(), 2);
    EXPECT_EQ(customVol(), u"42.5");

    // A new quote fills the row; entering and leaving the field without typing changes nothing.
    row(kVolatility)->selectSource(0);
    row(kVolatility)->reloadData();
    // This fill replaces the typed 260 with 255.10, so the reference for the next edit has to move
    // with it.
    form->configOptionCaculatorWithStock(QVStockItem("TSLA", "特斯拉", "20000"),
                                         QVStockItem("TSLA270115C150000", "TSLA 270115 C 150", "20003"), start,
                                         start.addDays(3), QStringLiteral("3天0时"), QStringLiteral("255.10"),
                                         QStringLiteral("42.5"), QStringLiteral("38.1"));
    ASSERT_EQ(text(kStockPrice), u"255.10");
    field->responDelegate()->txtFieldDidBecomeFirstResponder(field);
    // The text equals the filled price. Measured against the earlier 260 it would look like an
    // edit and wrongly turn the implied volatility into the user's own.
    leave(kStockPrice, QStringLiteral("255.10"));
    EXPECT_EQ(row(kVolatility)->selectedSourceIndex(), 0) << "the filled price is no hand change";
}

TEST_F(OptionCalculatorForm, AClearedPriceFieldShowsThePriceThatIsPriced)
{
    fill(QStringLiteral("TSLA 270115 C 150"));
    TextFiledCursorSet* field = row(kStockPrice)->rightTextField();
    field->responDelegate()->txtFieldDidBecomeFirstResponder(field);
    // An empty text is no price: the row keeps 251.30 and the field is filled with it again, so
    // the implied source stays selected as well.
    leave(kStockPrice, QString());
    EXPECT_EQ(text(kStockPrice), u"251.30");
    EXPECT_EQ(field->text(), u"251.30") << "the field never shows less than what is priced";
    EXPECT_EQ(row(kVolatility)->selectedSourceIndex(), 0) << "no new price";
}

TEST_F(OptionCalculatorForm, RiskFreeRateIsCappedAndAClearedFieldKeepsTheRate)
{
    EXPECT_EQ(text(kRiskFreeRate), u"0.004");
    // The rate is a fraction with an upper limit of 0.1, so 0.5 is cut to 0.1 in the model and in
    // the field alike.
    leave(kRiskFreeRate, QStringLiteral("0.5"));
    EXPECT_EQ(text(kRiskFreeRate), u"0.1");
    EXPECT_EQ(row(kRiskFreeRate)->rightTextField()->text(), u"0.1");
    leave(kRiskFreeRate, QStringLiteral("0.03"));
    // Clearing the field brings back the last committed rate, 0.03, and neither the default of
    // 0.004 nor the cap.
    leave(kRiskFreeRate, QString());
    EXPECT_EQ(text(kRiskFreeRate), u"0.03");
    EXPECT_EQ(row(kRiskFreeRate)->rightTextField()->text(), u"0.03");
}

TEST_F(OptionCalculatorForm, EuropeanExerciseShowsBlackScholes)
{
    QVOptionCaculatorItemView* exercise = row(kCalType);
    QVOptionCaculatorItemView* model = row(kPricingModel);
    ASSERT_EQ(exercise->switchButtons().size(), 2);
    // The label already carries this name while the model switch is showing. Choosing the second
    // exercise option hides the switch, and choosing the first one brings it back.
    EXPECT_EQ(model->rightLabel()->text(), u"Black-Scholes");
    EXPECT_FALSE(model->switchBtnBgView()->isHidden());
    exercise->switchButtonClicked(1);
    EXPECT_TRUE(model->switchBtnBgView()->isHidden());
    EXPECT_EQ(exercise->model()->selectSwitchModel->ID, u"2");
    // The two options exclude each other, so selecting the second has to clear the first one's
    // flag.
    EXPECT_FALSE(exercise->model()->switchModels().at(0)->isSelect);
    exercise->switchButtonClicked(0);
    EXPECT_FALSE(model->switchBtnBgView()->isHidden());
    model->switchButtonClicked(1);
    // Unlike the exercise row, choosing a pricing model changes no other row.
    EXPECT_EQ(model->model()->selectSwitchModel->ID, u"2") << "the model row only records the choice";
    // The radio geometry of two options: 200 to 320 and 320 to 470.
    form->resize(470, form->height());
    QRadioButton* second = exercise->switchButtons().at(1);
    // The button's position is mapped to the row because it sits inside a nested container. 320 +
    // 150 = 470 takes it exactly to the row's right edge.
    EXPECT_EQ(second->mapTo(exercise, QPoint(0, 0)).x(), 320);
    EXPECT_EQ(second->width(), 150);
}

TEST_F(OptionCalculatorForm, ButtonsReachTheDelegate)
{
    // The handlers are called directly, so this checks the path from a row to the form's delegate
    // and not the mouse handling.
    row(kOptionCode)->optionBtnClicked();
    row(kStockPrice)->iconBtnClicked();
    row(kCaculate)->rightBtnClicked();
    row(kStrickPrice)->iconBtnClicked(); // no icon row: nothing
    EXPECT_EQ(heard.chain, 1);
    EXPECT_EQ(heard.refresh, 1);
    EXPECT_EQ(heard.calculate, 1);
    form->setCaculateBtnState(false);
    // The handler runs although the button is disabled, so the row itself has to hold the event
    // back; the count stays at 1.
    row(kCaculate)->rightBtnClicked();
    EXPECT_EQ(heard.calculate, 1) << "a disabled button sends nothing";
}

TEST_F(OptionCalculatorForm, CalculateButtonAndEmptyCoverInBothSkins)
{
    // The pixel positions below are counted from a width of 470.
    form->resize(470, form->height());
    for (const int skinID : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        controltest::useSkin(skinID);
        form->setEmptyViewWithShow(false);
        QVButton* button = row(kCaculate)->rightBtn();
        // The sample point lies 4 pixels inside the button's left edge at half its height. It is
        // used for both pictures, so the same spot is compared with and without the cover.
        const QPoint inButton = button->mapTo(form.get(), QPoint(4, button->height() / 2));
        QImage shot = qvtest::renderWidget(*form);
        EXPECT_TRUE(qvtest::colorAt(shot, inButton, controltest::skin("kTheme_btnc_h"))) << skinID;
        EXPECT_FALSE(form->emptyView()->isVisible());

        form->setEmptyViewWithShow(true);
        // Showing the cover also disables calculation, as there is no contract to price.
        EXPECT_FALSE(row(kCaculate)->isCaculateBtnEnabled());
        EXPECT_EQ(form->emptyView()->textLabel()->text(), u"暂无期权");
        // The cover is 278 wide and leaves one pixel free at the form's right edge: 470 - 1 - 278
        // puts its left edge at 191.
        EXPECT_EQ(form->emptyView()->geometry(), QRect(470 - 1 - 278, 31, 278, 327));
        // The picture is a snapshot, so it has to be taken again to show the cover and the
        // disabled button's colour.
        shot = qvtest::renderWidget(*form);
        EXPECT_TRUE(qvtest::colorAt(shot, inButton, controltest::skin("kTheme_btnc_g"))) << skinID;
        // The cover hides the values under it in the form's background.
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(470 - 10, 40), controltest::skin("kTheme_kmain_bg"))) << skinID;
        // Hiding the cover enables the button again, so the pass for the next skin starts from the
        // same state.
        form->setEmptyViewWithShow(false);
        EXPECT_TRUE(row(kCaculate)->isCaculateBtnEnabled());
    }
}

} // namespace optioncalculatorformtest
