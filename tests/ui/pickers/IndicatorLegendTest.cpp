/*
 * Checks a chart legend at three levels: the model of one line, the item view that draws it, and
 * the pick view that lays items out and limits which lines may be switched off. A click or Space
 * on an item flips the selected flag in its shared model; the item then redraws, and the pick view
 * reports the flags of the whole list to its delegate. Tests therefore read results from the
 * models as well as from the widgets. A pick view gets its data first and builds its items in
 * reloadData(), so itemViews() is read after that call.
 */
#include "tests/ui/pickers/PickerTestSupport.h"

#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVReadableTextColor.h"
#include "ui/controls/QVTipsButton.h"
#include "ui/pickers/QVIndicatorItemView.h"
#include "ui/pickers/QVIndicatorPickView.h"

#include <QLineEdit>
#include <QTest>

using namespace pickertest;

namespace {

// Gives a theme colour that is the same in both skins. fromRgb() ignores the alpha byte, so the
// result is opaque.
qv::ThemeColor fixed(QRgb rgb)
{
    return QColor::fromRgb(rgb);
}

// Builds a model whose two colour arguments are the same, so a test can expect one known colour.
// The title is read as UTF-8 because some tests pass Chinese text.
QVIndicatorModelPtr line(const char* title, bool canSelect, bool selected, QRgb colour = 0xff3366cc)
{
    auto m = QVIndicatorModel::modelWithTitle(QString::fromUtf8(title), fixed(colour), canSelect, fixed(colour));
    m->setSelected(selected);
    return m;
}

// Stores the flags of a report as plain values. The models are shared and change with later
// clicks, so keeping the pointers would make older reports show the newest state.
struct PickRecorder : QVIndicatorPickViewDelegate {
    QList<QList<bool>> reports;
    void indicatorViewSelectChangeWithDataArr(QVIndicatorPickView*, const QList<QVIndicatorModelPtr>& models) override
    {
        QList<bool> on;
        for (const auto& m : models)
            on << m->selected();
        reports << on;
    }
};

QList<bool> selection(const QVIndicatorPickView& view)
{
    QList<bool> on;
    for (const auto& m : view.dataArr())
        on << m->selected();
    return on;
}

class IndicatorLegendTest : public PickersTest {};

TEST_F(IndicatorLegendTest, ModelDefaults)
{
    QVIndicatorModel model;
    // A default model is switched on but cannot be switched by the user, so an entry is fixed
    // unless canSelect is set.
    EXPECT_TRUE(model.selected());
    EXPECT_FALSE(model.canSelect());
    EXPECT_FALSE(model.isSquare());
    EXPECT_EQ(model.deSelColor().name(), QStringLiteral("kTheme_legend_gray_bg"));
    EXPECT_EQ(model.deSelTitColor().name(), QStringLiteral("kTheme_t_gray"));
    EXPECT_FALSE(model.tipsInfo().has_value());
    QVIndicatorTipsInfo tips;
    EXPECT_TRUE(tips.imageName().endsWith(QStringLiteral("QVStock_help.svg"))) << qPrintable(tips.imageName());
}

// The minimum limits switching off, not switching on, and it counts selectable lines only. In the
// fifth case both lines are on but one is fixed, so the count is 1 and the click is refused;
// counting the fixed line would give 2 and let it go. In the last case no line is on, below the
// minimum of 2, yet a click still switches one on.
TEST_F(IndicatorLegendTest, MinimumSelectionRules)
{
    struct Case {
        const char* what;
        qint64 least;
        QList<bool> canSelect, selected;
        QList<int> clicks;
        QList<bool> after;
        // The number of delegate calls expected; a refused click makes none, so three clicks in
        // the third case give 2.
        int reports;
    } cases[] = {
        {"minimum 1: the only line cannot be switched off", 1, {true, true, true}, {true, false, false}, {0}, {true, false, false}, 0},
        {"minimum 1: a second line on, then either may go", 1, {true, true, true}, {true, false, false}, {1, 0},
         {false, true, false}, 2},
        {"minimum 1: back to one line, it stays", 1, {true, true, true}, {true, false, false}, {1, 0, 1},
         {false, true, false}, 2},
        {"minimum 0: the last line can go", 0, {true, true}, {true, false}, {0}, {false, false}, 1},
        {"unselectable lines do not count", 1, {false, true}, {true, true}, {1}, {true, true}, 0},
        {"an unselected line can always be switched on", 2, {true, true, true}, {false, false, false}, {2},
         {false, false, true}, 1},
    };
    for (const Case& c : cases) {
        // The factory returns a plain pointer that the caller owns.
        std::unique_ptr<QVIndicatorPickView> view(QVIndicatorPickView::indicatorPickViewWithStyle(0));
        view->resize(300, 30);
        QList<QVIndicatorModelPtr> models;
        for (int i = 0; i < c.canSelect.size(); ++i)
            models << line("MA", c.canSelect[i], c.selected[i]);
        view->setDataArr(models);
        view->setLeastCount(c.least);
        PickRecorder recorder;
        view->setDelegate(&recorder);
        view->reloadData();
        view->show();
        // itemViews() is asked again for each click, so no item pointer is kept across a click
        // that might change the list.
        for (int index : c.clicks)
            QTest::mouseClick(view->itemViews()[index], Qt::LeftButton);
        EXPECT_EQ(selection(*view), c.after) << c.what;
        EXPECT_EQ(recorder.reports.size(), c.reports) << c.what;
        // last() must not be called on an empty list, and cases where the click is refused leave
        // it empty.
        if (!recorder.reports.isEmpty())
            EXPECT_EQ(recorder.reports.last(), c.after) << c.what;
        // The models were built without an index; the view numbers them by their place in the
        // list.
        for (int i = 0; i < models.size(); ++i)
            EXPECT_EQ(models[i]->index(), i) << c.what;
    }
    // An empty legend: no items, and no switching off (for any minimum of 0 or more).
    QVIndicatorPickView empty;
    empty.reloadData();
    EXPECT_TRUE(empty.itemViews().isEmpty());
    EXPECT_FALSE(empty.cancelSelect());
}

// Style 0 shows the marker only, style 1 neither marker nor value, and style 2 both. The value
// also needs its line to be on, which is why the second entry is switched off.
TEST_F(IndicatorLegendTest, StylesDecideMarkerAndValue)
{
    struct Case {
        unsigned style;
        bool marker;
        bool value;
    } cases[] = {{0, true, false}, {1, false, false}, {2, true, true}};
    for (const Case& c : cases) {
        std::unique_ptr<QVIndicatorPickView> view(QVIndicatorPickView::indicatorPickViewWithStyle(c.style));
        view->resize(300, 30);
        auto on = line("VIX", true, true);
        on->setValueStr(QStringLiteral("18.25"));
        auto off = line("VXN", true, false);
        off->setValueStr(QStringLiteral("20.10"));
        view->setDataArr({on, off});
        view->reloadData();
        view->show();
        const auto items = view->itemViews();
        ASSERT_EQ(items.size(), 2);
        // isVisibleTo() asks whether the label would show if its item did, so the result does not
        // depend on the window being on screen.
        EXPECT_EQ(items[0]->colorView()->isVisibleTo(items[0]), c.marker) << c.style;
        EXPECT_EQ(items[0]->valueLabel()->isVisibleTo(items[0]), c.value) << c.style;
        // A deselected entry hides its value.
        EXPECT_FALSE(items[1]->valueLabel()->isVisibleTo(items[1])) << c.style;
        EXPECT_EQ(items[0]->fontSize(), 12.0);
    }
}

TEST_F(IndicatorLegendTest, AValueWiderThanItsPlaceIsShownWhole)
{
    // "60.29%" at 13 points does not fit the usual value place: the label grows to its text, and
    // the entry's fitting width with it, so the "%" is not cut off.
    for (const char* value : {"60.29%", "100.00%", "2.47%"}) {
        QVIndicatorItemView item;
        item.setNeedValueLabel(true);
        item.setFontSize(13);
        auto m = line("历史波动率(30)", true, true);
        m->setValueStr(QString::fromLatin1(value));
        item.setModel(m);
        item.resize(item.fittingWidth(), 30);
        // The needed width is measured with the label's own font, so the check holds whatever font
        // the machine supplies.
        const int needed = item.valueLabel()->fontMetrics().horizontalAdvance(QString::fromLatin1(value));
        EXPECT_GE(item.valueLabel()->width(), needed) << value;
        // 55 is the least width of the value place: a short text such as "2.47%" does not shrink
        // the label below it.
        EXPECT_GE(item.valueLabel()->width(), 55) << value;
        EXPECT_LE(item.valueLabel()->geometry().right(), item.width()) << value;
        const int titleNeeded = item.titleLabel()->fontMetrics().horizontalAdvance(item.titleLabel()->text());
        EXPECT_GE(item.titleLabel()->width(), titleNeeded) << "the title stays whole at the fitting width: " << value;
    }
}

TEST_F(IndicatorLegendTest, ItemColoursFollowSelectionOnlyForSelectableModels)
{
    QVIndicatorItemView item;
    item.resize(120, 24);
    item.setNeedValueLabel(true);
    auto model = line("IV", true, true, 0xffcc3333);
    model->setValueStr(QStringLiteral("31.2%"));
    model->setIsSquare(true);
    model->setTipsInfo(QVIndicatorTipsInfo());
    item.setModel(model);
    EXPECT_EQ(item.markerSize(), QSize(10, 10));
    EXPECT_EQ(item.colorView()->backgroundColor(), QColor(0xcc, 0x33, 0x33));
    // The item is never shown in this test, so isVisible() would be false for its children in any
    // case; isHidden() reads their own flag.
    EXPECT_FALSE(item.tipBtn()->isHidden());
    // Without cancelSelect a click does nothing.
    QTest::mouseClick(&item, Qt::LeftButton);
    EXPECT_TRUE(model->selected());
    item.setCancelSelect(true);
    QTest::mouseClick(&item, Qt::LeftButton);
    EXPECT_FALSE(model->selected());
    EXPECT_EQ(item.colorView()->backgroundColor(), skin("kTheme_legend_gray_bg"));
    EXPECT_EQ(item.titleLabel()->textColor(), skin("kTheme_t_gray"));
    EXPECT_TRUE(item.valueLabel()->isHidden());
    item.setFocus();
    QTest::keyClick(&item, Qt::Key_Space);
    EXPECT_TRUE(model->selected());
    EXPECT_FALSE(item.valueLabel()->isHidden());
    // A fixed entry keeps its colours whatever it says, and clicks leave it alone.
    auto fixedModel = line("OI", false, false, 0xff22aa22);
    // The item keeps cancelSelect from above when its model is replaced, so the later click on
    // this fixed entry is still acted on.
    item.setModel(fixedModel);
    EXPECT_EQ(item.colorView()->backgroundColor(), QColor(0x22, 0xaa, 0x22));
    // (Its title in the shade of its green that reads on the page.)
    EXPECT_EQ(item.titleLabel()->textColor(), qv::readableShade(QColor(0x22, 0xaa, 0x22), skin("kTheme_kmain_bg")));
    // Without isSquare the marker is a bar 10 wide and 2 high instead of a 10 x 10 square.
    EXPECT_EQ(item.markerSize(), QSize(10, 2));
    EXPECT_TRUE(item.tipBtn()->isHidden());
    QTest::mouseClick(&item, Qt::LeftButton);
    EXPECT_TRUE(fixedModel->selected()); // toggled by the click, as the entry allowed it ...
    EXPECT_EQ(item.colorView()->backgroundColor(), QColor(0x22, 0xaa, 0x22)); // ... but drawn the same
    // No title shows an empty one.
    item.setModel(std::make_shared<QVIndicatorModel>());
    EXPECT_EQ(item.titleLabel()->text(), QString());
}

// A line's title that is on reads at 3:1 at least on the page in either skin, in its line's hue
// (the marker keeps the line's own colour); a line switched off keeps its faint grey.
TEST_F(IndicatorLegendTest, TitlesOfLinesOnReadOnThePageInBothSkins)
{
    for (int id : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        useSkin(id);
        // The page colour belongs to the current skin, so it has to be read after useSkin().
        const QColor page = skin("kTheme_kmain_bg");
        for (const QRgb colour : {0xffF5A623u, 0xff4781FFu, 0xff38C2C3u, 0xff81CE6Du, 0xffFD55C5u}) {
            QVIndicatorItemView item;
            item.resize(160, 24);
            auto model = line("2026-12-31", true, true, colour);
            item.setModel(model);
            SCOPED_TRACE(QColor(colour).name().toStdString() + " skin " + std::to_string(id));
            EXPECT_GE(qv::contrastRatio(item.titleLabel()->textColor(), page), 3.0) << item.titleLabel()->textColor().name().toStdString();
            // Hue runs from 0 to 1, so 0.05 allows a shift of 18 degrees: the shade may get darker
            // or lighter but must stay recognisably the line's colour.
            EXPECT_NEAR(item.titleLabel()->textColor().hsvHueF(), QColor(colour).hsvHueF(), 0.05);
            EXPECT_EQ(item.colorView()->backgroundColor(), QColor(colour));
            item.setCancelSelect(true);
            QTest::mouseClick(&item, Qt::LeftButton);
            ASSERT_FALSE(model->selected());
            EXPECT_EQ(item.titleLabel()->textColor(), skin("kTheme_t_gray"));
        }
    }
}

TEST_F(IndicatorLegendTest, AClickSwitchesTheLineWithoutLeavingAFocusFrame)
{
    QWidget window;
    window.resize(300, 40);
    // The edit and the item are children of the window but live on the stack. Declared after it,
    // they are destroyed first and leave its child list before it would delete them.
    QLineEdit edit(&window);
    edit.setGeometry(150, 5, 100, 30);
    QVIndicatorItemView item(&window);
    item.setGeometry(10, 5, 120, 30);
    auto model = line("IV", true, true, 0xffcc3333);
    item.setModel(model);
    item.setCancelSelect(true);
    window.show();
    window.activateWindow();
    // In an inactive window no widget has the focus, so hasFocus() would be false whatever the
    // click did; the test stops here instead of passing for that reason.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // The focus is parked in the edit, so the item would have to take it over to show a frame.
    edit.setFocus();
    const QImage before = item.grab().toImage();
    QTest::mouseClick(&item, Qt::LeftButton, {}, QPoint(60, 15));
    EXPECT_FALSE(model->selected());
    EXPECT_FALSE(item.hasFocus());
    QTest::mouseClick(&item, Qt::LeftButton, {}, QPoint(60, 15));
    EXPECT_TRUE(model->selected());
    // Two clicks bring the model back to its first state, so a difference between the images can
    // only come from something the clicks left behind.
    EXPECT_EQ(item.grab().toImage(), before) << "drawn as before the clicks, without a frame";
}

TEST_F(IndicatorLegendTest, FlowLayoutAndPictures)
{
    for (int skinID : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        useSkin(skinID);
        std::unique_ptr<QVIndicatorPickView> view(QVIndicatorPickView::indicatorPickViewWithStyle(2));
        view->resize(250, 60);
        view->setItemSize(QSize(120, 24));
        // By the positions checked below, this 6 separates the rows, while the 4 set as VItemSpace
        // separates the items within a row.
        view->setHItemSpace(6);
        view->setVItemSpace(4);
        auto a = line("VIX", true, true, 0xffe0463c);
        a->setValueStr(QStringLiteral("18.25"));
        a->setValueColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_main")));
        a->setIsSquare(true);
        auto b = line("VXN", true, false, 0xff2f7ae5);
        auto c = line("RVX", true, true, 0xff24a148);
        view->setDataArr({a, b, c});
        view->reloadData();
        view->show();
        const auto items = view->itemViews();
        // The second item starts at 120 + 4 = 124 and ends within the 250 available. A third would
        // start at 248 and not fit, so it wraps to y = 24 + 6 = 30.
        EXPECT_EQ(items[1]->geometry(), QRect(124, 0, 120, 24));
        EXPECT_EQ(items[2]->geometry(), QRect(0, 30, 120, 24));
        const QImage image = qvtest::saveShot(*view, QStringLiteral("legend-%1.png").arg(skinName(skinID)));
        // The marker's geometry is relative to its item, so its centre is mapped to the view,
        // whose image is sampled.
        const QPoint markerA = items[0]->mapTo(view.get(), items[0]->colorView()->geometry().center());
        const QPoint markerB = items[1]->mapTo(view.get(), items[1]->colorView()->geometry().center());
        EXPECT_TRUE(qvtest::colorAt(image, markerA, QColor(0xe0, 0x46, 0x3c))) << skinName(skinID);
        EXPECT_TRUE(qvtest::colorAt(image, markerB, skin("kTheme_legend_gray_bg"))) << skinName(skinID);
        // (248, 58) lies right of the second item, which ends at x = 243, and below the third,
        // which ends at y = 53, so it shows bare background.
        EXPECT_TRUE(qvtest::colorAt(image, QPoint(248, 58), skin("kTheme_kmain_bg"))) << skinName(skinID);
    }
}

} // namespace
