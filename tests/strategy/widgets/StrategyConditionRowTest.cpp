// The range condition's input row: typed bounds filtered as they are typed and reported 0.2 s
// later (refused keystrokes never), given bounds cut, Tab moving within the row and then to the
// owner, disabling emptying the bounds, and the date row's calendar and quick ranges with the
// bounds kept in order; the filled colours in both skins.
#include "core/base/QVLocalized.h"
#include "data/clock/QVTimestamper.h"
#include "data/theme/QVSkinThemeManager.h"
#include "ui/strategy/QVStrategyConditionTextFieldView.h"
#include "tests/strategy/model/StrategySupport.h"
#include "tests/support/WidgetProbe.h"
#include "ui/controls/QVButton.h"
#include "ui/controls/QVPopWindow.h"
#include "ui/controls/QVTipLabel.h"
#include "core/theme/QVAppFont.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Drives condition rows with key events and direct calls, then compares what the widgets show,
// what the model holds and how often the owner was told. Row puts one input row in a shown window
// with an Owner as its delegate; Owner's counters are not reset, so the expected numbers are
// running totals within a test. numberModel supplies the number conditions, while the date tests
// build theirs from the listingDate row. The skin and the language are shared state, so the tests
// that switch them set them back at the end.
struct Owner : QVStrategyConditionTextFieldViewDelegate {
    int changes = 0;
    int tabs = 0;
    void conditionTextViewValueDidChanged(QVStrategyConditionTextFieldView*, const QVStrategyConditionModelPtr&) override
    {
        ++changes;
    }
    bool textFieldViewShouldLetNextViewBecomeFirstResponderWithTfView(QVStrategyConditionTextFieldView*) override
    {
        ++tabs;
        return true;
    }
};

// Types text as keystrokes (characters beyond ASCII as text-only key events).
void typeText(QWidget* field, const QString& text)
{
    // sendEvent delivers synchronously, so the field's text can be checked as soon as this
    // returns. Qt's letter key codes equal the upper-case ASCII codes, hence toUpper: 'x' is sent
    // as key 0x58 (Qt::Key_X) with the text "x".
    for (const QChar c : text) {
        const int key = c.unicode() < 128 ? int(c.toUpper().unicode()) : 0;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &release);
    }
}

// The digit count goes in twice, as text to the factory and as a number to the setter. The tip
// "tip" is the one the long-name test later expects back from the label.
QVStrategyConditionModelPtr numberModel(bool minus, qint64 digits)
{
    auto m = QVStrategyConditionModel::modelWithID(QStringLiteral("pbNew"), 3, QStringLiteral("市净率MRQ"),
                                                  QStringLiteral("tip"), minus, QString::number(digits));
    m->setDecimalDigits(digits);
    return m;
}

// Type 3 gives the row with two text fields; the date test passes 4 for the row with date buttons.
// The model is set before the delegate, so filling the row from the model is not counted in owner.
struct Row {
    QWidget host;
    QVStrategyConditionTextFieldView* row;
    Owner owner;
    explicit Row(const QVStrategyConditionModelPtr& model, uint type = 3)
    {
        row = QVStrategyConditionTextFieldView::conditionTextFieldViewWithType(type, &host);
        row->setModel(model);
        row->setDelegate(&owner);
        row->setGeometry(0, 0, 320, 30);
        host.resize(320, 30);
        host.show();
        // EXPECT rather than ASSERT, because gtest's ASSERT macros return from the function and
        // cannot be used in a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&host));
    }
    ~Row()
    {
        // Runs before the members are destroyed, so the row is still there to ask. The window is
        // null for rows whose calendar was not opened.
        if (row->datePopWindow())
            row->datePopWindow()->popDownWindow();
    }
};

} // namespace

TEST(StrategyConditionRow, TypedBoundsAreFilteredAndReportedLater)
{
    struct Case {
        bool minus;
        int digits;
        const char* keys;
        const char* bound;
    };
    // With two digits the third decimal of "1.234" is refused; with none the point itself is, so
    // "1.5" becomes "15". A second point or minus is dropped and typing goes on. "-1234567.89"
    // stops at ten characters although the format would still allow its second decimal.
    const Case cases[] = {
        {true, 2, "1.234", "1.23"}, {true, 2, "1..5", "1.5"}, {true, 2, "--3", "-3"},
        {true, 2, "12a3", "123"},   {true, 0, "1.5", "15"},   {true, 2, "-1234567.89", "-1234567.8"},
        {true, 2, "1。5", "1。5"},
    };
    for (const Case& c : cases) {
        Row r(numberModel(c.minus, c.digits));
        r.row->startValueTF()->setFocus();
        typeText(r.row->startValueTF(), QString::fromUtf8(c.keys));
        EXPECT_EQ(r.row->startValueTF()->text(), QString::fromUtf8(c.bound)) << c.keys;
        EXPECT_EQ(r.row->model()->minStr(), QString::fromUtf8(c.bound)) << c.keys;
        // Nothing has run the event loop since the typing, so a count above 0 here would mean a
        // report made directly from the keystroke.
        EXPECT_EQ(r.owner.changes, 0) << "reported only 0.2 s after the keystroke";
        EXPECT_TRUE(QTest::qWaitFor([&] { return r.owner.changes > 0; }, qvtest::deadlineMs(5000))) << c.keys;
    }
}

TEST(StrategyConditionRow, RefusedKeystrokesAreSilentAndGivenBoundsAreCut)
{
    Row r(numberModel(true, 2));
    r.row->endValueTF()->setFocus();
    typeText(r.row->endValueTF(), QStringLiteral("12"));
    // Each accepted keystroke makes its own report, so "12" gives two. Waiting for both leaves
    // none pending when the next keys are typed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return r.owner.changes == 2; }, qvtest::deadlineMs(5000)));
    // A letter, a second point after a decimal beyond the format, then one digit: one report.
    typeText(r.row->endValueTF(), QStringLiteral("x"));
    typeText(r.row->endValueTF(), QStringLiteral(".5"));
    typeText(r.row->endValueTF(), QStringLiteral("59"));
    // "x" is refused, ".5" adds two reports, the "5" of "59" adds one and its "9" would be a third
    // decimal: 2 + 2 + 1 = 5.
    ASSERT_TRUE(QTest::qWaitFor([&] { return r.owner.changes == 5; }, qvtest::deadlineMs(5000)));
    EXPECT_EQ(r.row->model()->maxStr(), QStringLiteral("12.55"));
    // All three are refused: the letter, a second point in "12.55", and a minus that is not at the
    // front. The total must stay at 5 until Backspace makes it 6.
    typeText(r.row->endValueTF(), QStringLiteral("x."));
    typeText(r.row->endValueTF(), QStringLiteral("-"));
    QTest::qWait(0); // nothing is pending: the next accepted key alone reports
    QTest::keyClick(r.row->endValueTF(), Qt::Key_Backspace);
    ASSERT_TRUE(QTest::qWaitFor([&] { return r.owner.changes == 6; }, qvtest::deadlineMs(5000)));
    EXPECT_EQ(r.row->model()->maxStr(), QStringLiteral("12.5"));

    // Given bounds are cut to the digits and shown; nothing is reported.
    auto whole = numberModel(false, 0);
    Row cut(whole);
    // Cutting differs from typing: with zero digits a typed point is refused, but a given "12.5"
    // loses only what follows the point and stays "12.".
    cut.row->setConditonViewWithStartStr(QStringLiteral("12.5"), QStringLiteral("3"));
    EXPECT_EQ(cut.row->startValueTF()->text(), QStringLiteral("12."));
    EXPECT_EQ(whole->minStr(), QStringLiteral("12."));
    EXPECT_EQ(whole->maxStr(), QStringLiteral("3"));
    EXPECT_EQ(cut.row->boxBackgroundName(true), QStringLiteral("kTheme_f_focus"));
    // The row counts as changed because its bounds are filled, even though the owner received no
    // report.
    EXPECT_TRUE(cut.row->conditonHasChanged());
    EXPECT_EQ(cut.owner.changes, 0);
}

TEST(StrategyConditionRow, TabMovesWithinTheRowThenToTheOwnerAndDisablingEmptiesIt)
{
    Row r(numberModel(true, 2));
    // A widget has focus only in the active window, and activation may arrive later, hence the
    // wait below before any Tab is sent.
    r.host.activateWindow();
    r.row->becomeFirstResponder();
    ASSERT_TRUE(QTest::qWaitFor([&] { return r.row->startValueTF()->hasFocus(); }, qvtest::deadlineMs(5000)));
    EXPECT_EQ(r.row->boxBorderName(true), QStringLiteral("kTheme_f_high"));
    QTest::keyClick(r.row->startValueTF(), Qt::Key_Tab);
    EXPECT_TRUE(r.row->endValueTF()->hasFocus());
    EXPECT_EQ(r.row->boxBorderName(true), QStringLiteral("kTheme_trade_borderColor"));
    EXPECT_EQ(r.owner.tabs, 0);
    QTest::keyClick(r.row->endValueTF(), Qt::Key_Tab);
    QTest::keyClick(r.row->endValueTF(), Qt::Key_Return);
    // Tab and Return in the upper field each ask the owner once. The Tab from the lower field
    // stayed inside the row and left the count at 0.
    EXPECT_EQ(r.owner.tabs, 2);

    r.row->setConditonViewWithStartStr(QStringLiteral("1"), QStringLiteral("2"));
    // Gives the model a chosen item as well, so the checks below show that disabling clears the
    // selection along with both bounds.
    r.row->model()->setSelectArr({QVDropDownMenuItem::dropDownItemWithTitle("x", "x")});
    r.row->setEnable(false);
    EXPECT_TRUE(r.row->startValueTF()->text().isEmpty());
    EXPECT_TRUE(r.row->endValueTF()->text().isEmpty());
    EXPECT_TRUE(r.row->model()->minStr().isEmpty());
    EXPECT_TRUE(r.row->model()->maxStr().isEmpty());
    EXPECT_TRUE(r.row->model()->selectArr().isEmpty());
    EXPECT_FALSE(r.row->startValueTF()->isEnabled());
    EXPECT_EQ(r.row->boxBackgroundName(false), QStringLiteral("kTheme_trade_txt_bg"));
}

TEST(StrategyConditionRow, DatesKeepTheirBoundsInOrderAndQuickRangesFillThem)
{
    auto listing = strategytest::rowOf(0, QStringLiteral("listingDate")).makeModel();
    ASSERT_FALSE(listing->conditionItems().isEmpty());
    // Set before the row is built, since the upper button takes its title from the model it is
    // given.
    listing->setMaxStr(QStringLiteral("2024/05/01"));
    Row r(listing, 4);
    EXPECT_EQ(r.row->endBtn()->title(), QStringLiteral("2024/05/01"));
    // true opens the calendar for the lower bound, false for the upper. The choice decides which
    // bound the next picked date is written to.
    r.row->dateBtnClick(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return r.row->datePopWindow() && r.row->datePopWindow()->isOpen(); }, qvtest::deadlineMs(5000)));
    QVStrategyDatePickView* picker = r.row->datePickView();
    EXPECT_EQ(picker->size(), QSize(360, 256));
    EXPECT_EQ(picker->calenderView()->selectedDate(), QVTimestamper::shareTimestamper().serverDate())
        << "an empty bound opens on the server's today";
    // A lower bound after the upper one pulls the upper along.
    picker->didSelectDate(QDate(2024, 5, 10), QString());
    EXPECT_FALSE(r.row->datePopWindow()->isOpen());
    EXPECT_EQ(listing->minStr(), QStringLiteral("2024/05/10"));
    EXPECT_EQ(listing->maxStr(), QStringLiteral("2024/05/10"));
    EXPECT_EQ(r.row->endBtn()->title(), QStringLiteral("2024/05/10"));
    // Both bounds moved, yet the owner hears of it once, and without the delay that typed bounds
    // have.
    EXPECT_EQ(r.owner.changes, 1);
    EXPECT_FALSE(picker->selectIndexPath().has_value());
    // An upper bound before the lower one pulls the lower along.
    r.row->dateBtnClick(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return r.row->datePopWindow()->isOpen(); }, qvtest::deadlineMs(5000)));
    EXPECT_EQ(picker->calenderView()->selectedDate(), QDate(2024, 5, 10));
    picker->didSelectDate(QDate(2024, 4, 1), QString());
    EXPECT_EQ(listing->minStr(), QStringLiteral("2024/04/01"));
    EXPECT_EQ(listing->maxStr(), QStringLiteral("2024/04/01"));
    EXPECT_EQ(r.row->currentDate(), QDate(2024, 4, 1));

    // "1年以前": no lower bound, the upper 365 days back.
    const auto rowOfId = [&](const char* id) {
        // Finds the list position by ID, so the test does not depend on the order of the quick
        // ranges. An empty ID finds the unlimited entry; -1 means there is no such entry.
        for (int i = 0; i < listing->conditionItems().size(); ++i)
            if (listing->conditionItems()[i].itemID() == QLatin1String(id))
                return i;
        return -1;
    };
    r.row->dateBtnClick(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return r.row->datePopWindow()->isOpen(); }, qvtest::deadlineMs(5000)));
    picker->sectionCellSelectChange(QVSectionIndexPath::indexPathForRowInSection(rowOfId("by"), 0));
    EXPECT_TRUE(listing->minStr().isEmpty());
    EXPECT_EQ(listing->maxStr(),
              QVTimestamper::shareTimestamper().serverDate().addDays(-365).toString(QStringLiteral("yyyy/MM/dd")))
        << "365 days before the server's today";
    ASSERT_EQ(listing->selectArr().size(), 1);
    EXPECT_EQ(listing->selectArr().first().itemID(), QStringLiteral("by"));
    // The calendar was opened for the lower bound, which this range leaves empty, so there is no
    // current date.
    EXPECT_FALSE(r.row->currentDate().has_value());
    // Two picked dates and one quick range make three reports.
    EXPECT_EQ(r.owner.changes, 3);
    // Opening again marks the chosen range; choosing it again changes and reports nothing.
    r.row->dateBtnClick(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return r.row->datePopWindow()->isOpen(); }, qvtest::deadlineMs(5000)));
    ASSERT_TRUE(picker->selectIndexPath().has_value());
    EXPECT_EQ(picker->selectIndexPath()->row, rowOfId("by"));
    EXPECT_TRUE(picker->rangeCell(rowOfId("by"))->select());
    picker->sectionCellSelectChange(*picker->selectIndexPath());
    // Choosing the range already marked leaves the window open, unlike picking a date, which
    // closes it.
    EXPECT_TRUE(r.row->datePopWindow()->isOpen());
    EXPECT_EQ(r.owner.changes, 3);
    // "不限" empties both.
    picker->sectionCellSelectChange(QVSectionIndexPath::indexPathForRowInSection(rowOfId(""), 0));
    EXPECT_TRUE(listing->minStr().isEmpty());
    EXPECT_TRUE(listing->maxStr().isEmpty());
    EXPECT_TRUE(r.row->startBtn()->title().isEmpty());
    EXPECT_EQ(r.owner.changes, 4);
}

TEST(StrategyConditionRow, FilledBoundsTakeTheFocusColourInBothSkins)
{
    QVSkinThemeManager& skin = QVSkinThemeManager::shareSkinManager();
    // Remembers the skin in use so that it can be restored after the loop.
    const int first = skin.skinID();
    for (int id : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        skin.switchThemeStyleByID(id);
        Row r(numberModel(false, 2));
        r.row->setConditonViewWithStartStr(QStringLiteral("5"), QString());
        QApplication::processEvents();
        const QImage shot = qvtest::saveShot(r.host, QStringLiteral("strategy-condition-row-skin%1.png").arg(id));
        // The box is shrunk by 2 on each side so that its border cannot supply the colour; the
        // fill itself has to. Only the lower bound was given, so the upper box must keep the plain
        // background.
        EXPECT_TRUE(qvtest::hasColor(shot, r.row->startValueBgView()->geometry().adjusted(2, 2, -2, -2),
                                     skin.colorForName("kTheme_f_focus")));
        EXPECT_TRUE(qvtest::hasColor(shot, r.row->endValueBgView()->geometry().adjusted(2, 2, -2, -2),
                                     skin.colorForName("kTheme_trade_txt_bg")));
    }
    skin.switchThemeStyleByID(first);
}

TEST(StrategyConditionRow, LongNamesStayWholeBeforeTheLowerBound)
{
    // In the picker's 282-point column: short names keep the 12-point font; the long ones take a
    // smaller one and still end before the lower bound's box, whole.
    for (const char* name : {"PEG", "净利润增长率%", "3日平均换手率%", "主力净流入(万)"}) {
        auto model = numberModel(true, 2);
        model->setName(QString::fromUtf8(name));
        Row r(model);
        r.row->setGeometry(0, 0, 282, 30);
        QApplication::processEvents();
        const QVTipLabel* label = r.row->viewNameLabel();
        // QRect::right() is x + width - 1, so a label that ends exactly where the box begins has
        // right() equal to x - 1.
        EXPECT_LE(label->geometry().right(), r.row->startValueBgView()->x() - 1) << name;
        // The text is measured in the font the label ended up with, so this holds for a reduced
        // font too: the label must be at least as wide as its text.
        EXPECT_GE(label->width(), QFontMetrics(label->font()).horizontalAdvance(label->text())) << name;
        if (QString::fromUtf8(name) == QLatin1String("PEG"))
            EXPECT_EQ(qv::fontPixels(label->font()), 12.0);
        EXPECT_EQ(label->tipText(), QStringLiteral("tip")) << "the condition's own tip stays";
    }
    // A name too long even for the smallest font is cut at its tail and shows itself whole on
    // hover, ahead of the condition's own tip; a name that fits shows only the tip.
    struct Case {
        const char* name;
        const char* tip;
        const char* hover;
    };
    // The hover text depends on whether the name was cut: cut without a tip gives the name, cut
    // with a tip gives "name: tip", and a name that fits gives the tip alone, here empty.
    const Case cases[] = {{"Float market cap (100M)", "", "Float market cap (100M)"},
                          {"Float market cap (100M)", "Last price * floating shares",
                           "Float market cap (100M): Last price * floating shares"},
                          {"PEG", "", ""}};
    for (const Case& c : cases) {
        auto model = numberModel(true, 2);
        model->setName(QString::fromUtf8(c.name));
        model->setTipText(QString::fromUtf8(c.tip));
        Row r(model);
        r.row->setGeometry(0, 0, 282, 30);
        QApplication::processEvents();
        const QVTipLabel* label = r.row->viewNameLabel();
        EXPECT_LE(label->geometry().right(), r.row->startValueBgView()->x() - 1);
        EXPECT_EQ(label->lineBreakMode(), Qt::ElideRight);
        EXPECT_EQ(label->tipText(), QString::fromUtf8(c.hover)) << c.name << " / " << c.tip;
    }
}

// The picker's market-cap rows in English fit the 282-point column whole (their wording holds a
// figure, "100M", which a cut would change).
TEST(StrategyConditionRow, TheMarketCapNamesAreWholeInEnglish)
{
    // Must come before the names are looked up, because QVLocalizedString returns the text of the
    // language set at that moment.
    ASSERT_TRUE(QVLocalizer::setLanguage(QVLocalizer::English));
    for (const QString& name : {QVLocalizedString("流通市值(亿)"), QVLocalizedString("总市值(亿)")}) {
        auto model = numberModel(true, 2);
        model->setName(name);
        Row r(model);
        r.row->setGeometry(0, 0, 282, 30);
        QApplication::processEvents();
        const QVTipLabel* label = r.row->viewNameLabel();
        EXPECT_LE(label->geometry().right(), r.row->startValueBgView()->x() - 1) << name.toStdString();
        EXPECT_GE(label->width(), QFontMetrics(label->font()).horizontalAdvance(label->text())) << name.toStdString();
    }
    QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
}

TEST(StrategyConditionRow, TheDatePickerGoesWithItsWindowAndComesBackOnTheNextClick)
{
    auto listing = strategytest::rowOf(0, QStringLiteral("listingDate")).makeModel();
    auto* first = new QWidget;
    auto* row = QVStrategyConditionTextFieldView::conditionTextFieldViewWithType(4, first);
    row->setModel(listing);
    row->setGeometry(0, 0, 320, 30);
    first->resize(320, 30);
    first->show();
    row->dateBtnClick(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return row->datePopWindow() && row->datePopWindow()->isOpen(); }, qvtest::deadlineMs(5000)));
    row->datePopWindow()->popDownWindow();
    QWidget second;
    second.resize(320, 30);
    // The row has to leave its first window before that is deleted, or it would be deleted as a
    // child. setParent also hides a widget, which is why show() is called on it again below.
    row->setParent(&second);
    delete first;
    // Both accessors must return null once the first window has taken the pop-up and picker with
    // it; a stale pointer here would break the next click.
    EXPECT_EQ(row->datePopWindow(), nullptr);
    EXPECT_EQ(row->datePickView(), nullptr) << "the picker went with its window";
    second.show();
    row->show();
    row->dateBtnClick(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return row->datePopWindow() && row->datePopWindow()->isOpen(); }, qvtest::deadlineMs(5000)));
    ASSERT_TRUE(row->datePickView());
    // The new picker must be given the row's model again, since the one that held it is gone.
    EXPECT_EQ(row->datePickView()->model(), listing);
    row->datePopWindow()->popDownWindow();
}
