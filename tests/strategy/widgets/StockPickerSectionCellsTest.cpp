// The picker's condition cells: a condition row writes the user's choice into its model and
// marks it only for an owner that takes the call; the technical cell keeps each cycle's choices
// in its tab models, counts them in the tab titles, restores them on tab switches and reports
// every set condition with its cycle.
#include "data/theme/QVSkinThemeManager.h"
#include "models/strategy/QVStrategyShareInfo.h"
#include "strategy/widgets/QVStockPickerSetionListCell.h"
#include "tests/support/WidgetProbe.h"
#include "ui/controls/QVBaseView.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Item = QVDropDownMenuItem;

// Searches only the menu it is given: an entry inside a submenu is found by passing that submenu.
// The text must match exactly, the first of several equal titles wins, and no match gives null,
// which callers have to check.
QAction* menuEntryTitled(QMenu* menu, const QString& title)
{
    for (QAction* a : menu->actions())
        if (a->text() == title)
            return a;
    return nullptr;
}

// Opens a drop-down and chooses a first-level entry by title.
void choose(QVStrategyDropDrowMenuView* drop, const QString& title)
{
    // The button click comes first, so the entry is looked up in the menu as it stands once
    // opened.
    drop->menuBtnClick();
    QAction* entry = menuEntryTitled(drop->dropMenu(), title);
    // A fatal assertion leaves only this helper, not the test that called it, so the test's next
    // expectations still run after a missing title.
    ASSERT_TRUE(entry) << title.toStdString();
    drop->menuItemClickEvent(entry);
    drop->dropMenu()->hide();
}

// The two-level counterpart of choose(): the second title is searched in the submenu of the first
// entry, and only that inner action is handed to the drop-down.
void chooseSecond(QVStrategyDropDrowMenuView* drop, const QString& first, const QString& second)
{
    drop->menuBtnClick();
    QAction* parent = menuEntryTitled(drop->dropMenu(), first);
    // The order matters: the null test on the entry short-circuits before its menu is asked for.
    ASSERT_TRUE(parent && parent->menu());
    drop->secondIndexItemClickEvent(menuEntryTitled(parent->menu(), second));
    drop->dropMenu()->hide();
}

// An owner whose answer to handlesConditionChanged() can be flipped in mid-test through takes,
// while changes counts the notifications that reach it.
struct Screen : QVStockPickerSetionListCellDelegate {
    bool takes = true;
    int changes = 0;
    bool handlesConditionChanged() const override { return takes; }
    void cellViewConditionChanged(QVStockPickerSetionListCell*, const QVStrategyConditionModelPtr&) override { ++changes; }
};

// Stores each report as a whole list, so reports.size() is the number of notifications and
// reports.last() is the latest full set of conditions.
struct Technique : QVStockPickerTechniqueSectionCellDelegate {
    QList<QVStrategyConditionModels> reports;
    void pickerTechniqueCellConditionChanged(QVStockPickerTechniqueSectionCell*, const QVStrategyConditionModels& c) override
    {
        reports << c;
    }
};

// Builds one tab per catalogue cycle, each with its own list of models made from the cycle's
// sub-entries. With cycles = 2 only the first two are taken; asking for more than the catalogue
// holds just gives them all.
std::shared_ptr<QVStockPickerTechniqueCellModel> techniqueModel(int cycles = 5)
{
    auto model = std::make_shared<QVStockPickerTechniqueCellModel>();
    QList<QVStockPickerTechniqueTabModelPtr> tabs;
    for (const QVStrategyCatalogueEntry& cycle : QVStrategyShareInfo::getTechniqueInfoArr().mid(0, cycles)) {
        auto tab = QVStockPickerTechniqueTabModel::tabModelWithTitle(cycle.name, cycle.conditionId);
        QVStrategyConditionModels models;
        for (const QVStrategyCatalogueEntry& e : cycle.subEntries)
            models << e.makeModel();
        tab->setMenuModels(models);
        tabs << tab;
    }
    model->setTabModels(tabs);
    return model;
}

// Finds a condition's drop-down by its view ID; null when the cell has none with that ID.
QVStrategyDropDrowMenuView* dropOf(QVStockPickerTechniqueSectionCell& cell, const char* id)
{
    for (QVStrategyDropDrowMenuView* d : cell.dropViews())
        if (d->viewID() == QLatin1String(id))
            return d;
    return nullptr;
}

} // namespace

TEST(StockPickerSectionCells, ConditionRowsWriteTheChoiceAndMarkItForAnOwnerThatTakesIt)
{
    const QList<Item> boards = {Item::dropDownItemWithTitle("全部", ""), Item::dropDownItemWithTitle("主板", "1"),
                                Item::dropDownItemWithTitle("创业板", "2"), Item::dropDownItemWithTitle("科创板", "3")};
    // A single choice without the owner's operation: the model gets the choice, not the mark.
    auto single = QVStrategyConditionModel::modelWithID("exchange", 0, "板块", "", boards);
    // Clears the mark up front, so that a true value later can only come from the choice made in
    // the row.
    single->setChecked(false);
    Screen screen;
    screen.takes = false;
    QWidget host;
    auto* row = QVStockPickerSetionListCell::cellWithType(0, &host);
    row->setGeometry(0, 0, 300, 30);
    row->setDelegate(&screen);
    row->setModel(single);
    EXPECT_EQ(row->dropView()->menuTitle(), "全部");
    choose(row->dropView(), "主板");
    ASSERT_EQ(single->selectArr().size(), 1);
    EXPECT_EQ(single->selectArr().first().itemID(), "1");
    // The qualified name calls the base class's hasChanged() directly, past any override in the
    // condition model.
    EXPECT_TRUE(single->QVSectionListCellModel::hasChanged());
    EXPECT_FALSE(single->checked());
    EXPECT_EQ(screen.changes, 0);
    screen.takes = true;
    choose(row->dropView(), "创业板");
    EXPECT_TRUE(single->checked());
    // One, not two: the choice made while the owner declined is not reported afterwards.
    EXPECT_EQ(screen.changes, 1);
    // A stored choice comes back with the model.
    auto* again = QVStockPickerSetionListCell::cellWithType(0, &host);
    // This row gets no delegate, so the title and the changed state it shows come from the model
    // alone.
    again->setModel(single);
    EXPECT_EQ(again->dropView()->menuTitle(), "创业板");
    EXPECT_TRUE(again->conditionChanged());

    // A multiple choice whose boxes are all cleared keeps the stored choice and stands for all.
    auto multi = QVStrategyConditionModel::modelWithID("exchangeM", 2, "板块", "", boards);
    auto* rowM = QVStockPickerSetionListCell::cellWithType(2, &host);
    rowM->setGeometry(0, 0, 300, 30);
    rowM->setDelegate(&screen);
    rowM->setModel(multi);
    rowM->dropView()->menuBtnClick();
    const QList<QCheckBox*> boxes = rowM->dropView()->mutiSelectView()->buttons();
    // The cast in the last return gives both returns the type QCheckBox*; a bare nullptr would
    // break the lambda's return type deduction.
    const auto box = [&](const char* t) {
        for (QCheckBox* b : boxes)
            if (b->text() == QString::fromUtf8(t))
                return b;
        return static_cast<QCheckBox*>(nullptr);
    };
    box("主板")->click();
    // All three boards start ticked, so this click clears one and leaves two. The next click
    // leaves one, and the last would leave none, which is not stored.
    ASSERT_EQ(multi->selectArr().size(), 2);
    EXPECT_TRUE(multi->QVSectionListCellModel::hasChanged());
    box("创业板")->click();
    box("科创板")->click();
    EXPECT_EQ(multi->selectArr().size(), 1) << "the last real subset stays";
    // The flag, not the list, tells whether a subset is in force: here one board is still stored,
    // yet the row counts as unchanged.
    EXPECT_FALSE(multi->QVSectionListCellModel::hasChanged());
    // One change from the single-choice row plus one for each of the three box clicks, since both
    // rows share this owner.
    EXPECT_EQ(screen.changes, 4);
    rowM->dropView()->popWindow()->popDownWindow();
    // Rebuilt (a market switch and back), the row shows what the model stands for: all.
    auto* rebuilt = QVStockPickerSetionListCell::cellWithType(2, &host);
    rebuilt->setModel(multi);
    EXPECT_FALSE(rebuilt->conditionChanged());
    EXPECT_EQ(rebuilt->dropView()->menuTitle(), "全部");
    // A subset in force (typed by the user or read from a plan) comes back as it was.
    multi->setSelectArr({boards[1], boards[2]});
    // Setting the selection is not enough by itself: as the rebuilt row shows, a stored subset
    // without this flag is displayed as all.
    multi->setHasChanged(true);
    auto* restored = QVStockPickerSetionListCell::cellWithType(2, &host);
    restored->setModel(multi);
    EXPECT_TRUE(restored->conditionChanged());
    EXPECT_EQ(restored->dropView()->menuTitle(), "主板,创业板");

    // Range kinds get the input row.
    auto* range = QVStockPickerSetionListCell::cellWithType(3, &host);
    EXPECT_TRUE(range->textFieldView());
    // A row has either the input view or the drop-down, so code handling mixed kinds must check
    // for null before using one.
    EXPECT_FALSE(range->dropView());
}

TEST(StockPickerSectionCells, TechnicalCyclesKeepTheirChoicesAndCounts)
{
    auto model = techniqueModel();
    Technique owner;
    QWidget host;
    auto* cell = QVStockPickerTechniqueSectionCell::stockPickerTechniqueCellWithModel(model, &host);
    cell->setDelegate(&owner);
    cell->setGeometry(0, 0, 320, 200);
    ASSERT_EQ(cell->currentTabIndex(), 2) << "five cycles open on the third";
    EXPECT_EQ(cell->dropViews().size(), 6);
    QVStrategyDropDrowMenuView* ma = dropOf(*cell, "ma");
    ASSERT_TRUE(ma);
    // Entry 0 of a condition is its default, so entry 1 is the first that counts as a choice.
    const QString firstMa = model->tabModels()[2]->menuModels()[0]->conditionItems()[1].title();
    choose(ma, firstMa);
    // The count is added only to the title shown; the tab model's own title stays bare.
    EXPECT_EQ(cell->tabTitle(2), model->tabModels()[2]->tabTitle() + "(1)");
    ASSERT_EQ(owner.reports.size(), 1);
    ASSERT_EQ(owner.reports.last().size(), 1);
    EXPECT_EQ(owner.reports.last().first()->tempStr(), "2");
    EXPECT_TRUE(owner.reports.last().first()->checked());

    // The same condition on the weekly cycle: reported once per cycle.
    cell->segmentView()->selectSegment(3, true);
    EXPECT_EQ(cell->currentTabIndex(), 3);
    EXPECT_FALSE(ma->hasChanged()) << "not set on this cycle: the default, plain colours";
    EXPECT_EQ(ma->menuTitle(), model->tabModels()[3]->menuModels()[0]->conditionItems()[0].title());
    choose(ma, firstMa);
    ASSERT_EQ(owner.reports.last().size(), 2);
    EXPECT_EQ(owner.reports.last()[0]->tempStr(), "2");
    EXPECT_EQ(owner.reports.last()[1]->tempStr(), "3");

    // A two-level choice, then back to the daily cycle and again: titles restored.
    QVStrategyDropDrowMenuView* boll = dropOf(*cell, "boll");
    ASSERT_TRUE(boll && boll->hasSecondMenu());
    const Item period = model->tabModels()[3]->menuModels()[4]->conditionItems()[2];
    chooseSecond(boll, period.title(), period.subMenuItems()[0].title());
    // A two-level choice shows the inner title with the outer entry's ID in brackets: inner title
    // X under an outer ID of 7 reads X(7).
    const QString twoLevelTitle = QStringLiteral("%1(%2)").arg(period.subMenuItems()[0].title(), period.itemID());
    EXPECT_EQ(boll->menuTitle(), twoLevelTitle);
    // Two conditions on this cycle, ma and boll; the two-level choice counts once, and the ma set
    // on the other cycle is not included.
    EXPECT_EQ(cell->tabTitle(3), model->tabModels()[3]->tabTitle() + "(2)");
    cell->segmentView()->selectSegment(2, true);
    EXPECT_EQ(ma->menuTitle(), firstMa);
    EXPECT_TRUE(ma->hasChanged());
    EXPECT_FALSE(boll->hasChanged());
    cell->segmentView()->selectSegment(3, true);
    EXPECT_EQ(boll->menuTitle(), twoLevelTitle);
    EXPECT_EQ(ma->menuTitle(), firstMa);

    // Back to the default entry: removed, the count drops.
    choose(ma, model->tabModels()[3]->menuModels()[0]->conditionItems()[0].title());
    EXPECT_EQ(cell->tabTitle(3), model->tabModels()[3]->tabTitle() + "(1)");
    EXPECT_EQ(model->tabModels()[3]->changedModels().size(), 1);
    // Three conditions were set over both cycles; what remains is ma on the third tab and boll on
    // the fourth.
    EXPECT_EQ(owner.reports.last().size(), 2);

    // Fewer than three cycles open on the first.
    auto* two = QVStockPickerTechniqueSectionCell::stockPickerTechniqueCellWithModel(techniqueModel(2), &host);
    EXPECT_EQ(two->currentTabIndex(), 0);
}

TEST(StockPickerSectionCells, TechnicalCellInBothSkins)
{
    QVSkinThemeManager& skin = QVSkinThemeManager::shareSkinManager();
    // The skin manager is shared by the whole process, so the current skin is remembered here and
    // put back after the loop.
    const int first = skin.skinID();
    for (int id : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        skin.switchThemeStyleByID(id);
        auto model = techniqueModel();
        QVBaseView host;
        host.setBackgroundColor(qv::ThemeColor::named("kTheme_kmain_bg"));
        host.resize(330, 210);
        auto* cell = QVStockPickerTechniqueSectionCell::stockPickerTechniqueCellWithModel(model, &host);
        cell->setGeometry(0, 0, 330, 210);
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
        QVStrategyDropDrowMenuView* ma = dropOf(*cell, "ma");
        choose(ma, model->tabModels()[2]->menuModels()[0]->conditionItems()[1].title());
        const QImage shot = qvtest::saveShot(host, QStringLiteral("picker-technique-cell-skin%1.png").arg(id));
        // Moves the button's rectangle into the coordinates of the drop-down's parent, then trims
        // the border and the right end. A 100x30 button at (10, 5) becomes 73x26 at (12, 7).
        const QRect button = ma->menuButton()->geometry().translated(ma->pos()).adjusted(2, 2, -25, -2);
        EXPECT_TRUE(qvtest::hasColor(shot, button, skin.colorForName("kTheme_f_focus")));
        const QRect other = dropOf(*cell, "rsi")->menuButton()->geometry().translated(dropOf(*cell, "rsi")->pos()).adjusted(2, 2, -25, -2);
        // The untouched condition is the control: without it, a cell painting every button in the
        // focus colour would pass too.
        EXPECT_FALSE(qvtest::hasColor(shot, other, skin.colorForName("kTheme_f_focus")));
    }
    skin.switchThemeStyleByID(first);
}
