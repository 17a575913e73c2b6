// The screening drop-down: the user's choices reach the delegate, the owner's updates never do;
// the changed state against the default item, multi-select all/none, two-level titles, the
// pop-up window's sizes, a disabled widget, reset on two levels, and the changed colours in both
// skins.
#include "data/theme/QVSkinThemeManager.h"
#include "ui/strategy/QVStrategyDropDrowMenuView.h"
#include "tests/support/WidgetProbe.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVTipLabel.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Item = QVDropDownMenuItem;

struct Recorder : QVStrategyDropDrowMenuViewDelegate {
    QList<Item> singles;
    QList<QPair<Item, Item>> seconds;
    QList<QList<Item>> multis;
    std::optional<bool> repeat;
    int repeatAsked = 0;
    void dropMenuViewItemClickWithDropMenuViewSelectItem(QVStrategyDropDrowMenuView*, const Item& i) override { singles << i; }
    void dropMenuViewItemClickWithDropMenuViewFirstItemSecondItem(QVStrategyDropDrowMenuView*, const Item& a,
                                                                  const Item& b) override
    {
        seconds.append({a, b});
    }
    void dropMenuMutiSelectViewItemClickWithDropMenuView(QVStrategyDropDrowMenuView*, const QList<Item>& items) override
    {
        multis << items;
    }
    std::optional<bool> dropMenuShouldRepeatSelect(QVStrategyDropDrowMenuView*, const Item&) override
    {
        ++repeatAsked;
        return repeat;
    }
};

QList<Item> choices()
{
    return {Item::dropDownItemWithTitle("不限", ""), Item::dropDownItemWithTitle("主板", "1"),
            Item::dropDownItemWithTitle("创业板", "2"), Item::dropDownItemWithTitle("科创板", "3")};
}

// Five entries with the catch-all first.
QList<Item> multiChoices()
{
    return {Item::dropDownItemWithTitle("全部", ""), Item::dropDownItemWithTitle("A", "a"),
            Item::dropDownItemWithTitle("B", "b"), Item::dropDownItemWithTitle("C", "c"),
            Item::dropDownItemWithTitle("D", "d")};
}

// A period list whose entries carry band crossings as second level.
QList<Item> twoLevel()
{
    const QList<Item> crossings = {Item::dropDownItemWithTitle("上穿", "u"), Item::dropDownItemWithTitle("下穿", "d")};
    return {Item::dropDownItemWithTitle("不限", ""), Item::dropDownItemWithTitle("5日", "5", crossings),
            Item::dropDownItemWithTitle("10日", "10", crossings)};
}

QAction* entryTitled(QMenu* menu, const QString& title)
{
    for (QAction* a : menu->actions())
        if (a->text() == title)
            return a;
    return nullptr;
}

struct Drop {
    QWidget host;
    QVStrategyDropDrowMenuView* view;
    Recorder rec;
    Drop(uint style, const QList<Item>& items, bool withDefault = true)
    {
        view = QVStrategyDropDrowMenuView::dropMenuViewWithStyle(
            style, withDefault ? std::optional<Item>(items.first()) : std::nullopt, QStringLiteral("id"),
            QStringLiteral("板块"), &host);
        view->setGeometry(0, 0, 300, 30);
        host.resize(300, 30);
        view->setMenuItems(items);
        view->setDelegate(&rec);
    }
    ~Drop()
    {
        if (view->dropMenu())
            view->dropMenu()->hide();
        if (view->popWindow())
            view->popWindow()->popDownWindow();
    }
    QMenu* open()
    {
        view->menuBtnClick();
        return view->dropMenu();
    }
};

} // namespace

TEST(StrategyDropDown, UserChoicesReachTheDelegateAndRepeatsNeedItsConsent)
{
    Drop d(0, choices());
    d.open();
    d.view->menuItemClickEvent(entryTitled(d.view->dropMenu(), "主板"));
    ASSERT_EQ(d.rec.singles.size(), 1);
    EXPECT_EQ(d.rec.singles[0].itemID(), "1");
    EXPECT_TRUE(d.view->hasChanged());
    EXPECT_EQ(d.view->menuTitle(), "主板");
    EXPECT_EQ(d.view->currentselectIndex(), 1);
    // The same entry again: without consent nothing happens.
    d.open();
    d.view->menuItemClickEvent(entryTitled(d.view->dropMenu(), "主板"));
    EXPECT_EQ(d.rec.singles.size(), 1);
    EXPECT_EQ(d.rec.repeatAsked, 1);
    d.rec.repeat = true;
    d.open();
    d.view->menuItemClickEvent(entryTitled(d.view->dropMenu(), "主板"));
    EXPECT_EQ(d.rec.singles.size(), 2);
    // The menu's check mark is on the current entry only.
    d.open();
    EXPECT_TRUE(entryTitled(d.view->dropMenu(), "主板")->isChecked());
    EXPECT_FALSE(entryTitled(d.view->dropMenu(), "不限")->isChecked());
    // and the other entries carry no box at all (a one-choice menu, not a check-box list).
    for (const char* other : {"不限", "创业板", "科创板"})
        EXPECT_FALSE(entryTitled(d.view->dropMenu(), other)->isCheckable()) << other;
    // Back to the default: not changed.
    d.view->menuItemClickEvent(entryTitled(d.view->dropMenu(), "不限"));
    EXPECT_FALSE(d.view->hasChanged());

    // Without a default item every choice counts as changed.
    Drop none(2, choices(), false);
    none.open();
    none.view->menuItemClickEvent(entryTitled(none.view->dropMenu(), "不限"));
    EXPECT_TRUE(none.view->hasChanged());
}

TEST(StrategyDropDown, OwnersUpdatesAreSilent)
{
    Drop d(0, choices());
    d.view->updateSelectItem(choices()[2]);
    EXPECT_EQ(d.view->menuTitle(), "创业板");
    EXPECT_TRUE(d.view->hasChanged());
    EXPECT_EQ(d.view->currentselectIndex(), 2);
    // An unknown title is shown, the choice stays.
    d.view->updateSelectItem(Item::dropDownItemWithTitle("北交所", "9"));
    EXPECT_EQ(d.view->menuTitle(), "北交所");
    EXPECT_EQ(d.view->selectItem()->itemID(), "2");
    EXPECT_EQ(d.view->currentselectIndex(), 2);
    // The index already current: nothing, whatever the button shows.
    d.view->updateSelectTitleWithIdex(2);
    EXPECT_EQ(d.view->menuTitle(), "北交所");
    d.view->updateSelectTitleWithIdex(3);
    EXPECT_EQ(d.view->menuTitle(), "科创板");
    d.view->updateSelectTitleWithIdex(9);
    EXPECT_EQ(d.view->currentselectIndex(), 3);
    d.view->resetDropView();
    EXPECT_EQ(d.view->menuTitle(), "不限");
    EXPECT_EQ(d.view->currentselectIndex(), 0);
    EXPECT_FALSE(d.view->hasChanged());
    EXPECT_TRUE(d.rec.singles.isEmpty());
}

TEST(StrategyDropDown, MultiSelectAllOrNoneStandsForAll)
{
    Drop d(1, multiChoices());
    d.view->setAutoMutiWinSize(true);
    d.open();
    ASSERT_TRUE(d.view->popWindow());
    // Five entries with the catch-all: 5 x 18 + 6 x 3 high, as wide as the widget.
    EXPECT_EQ(d.view->popWindow()->size(), QSize(300, 108));
    EXPECT_EQ(d.view->borderColorName(), "kTheme_f_high");
    const auto box = [&](const char* title) -> QCheckBox* {
        for (QCheckBox* b : d.view->mutiSelectView()->buttons())
            if (b->text() == QString::fromUtf8(title))
                return b;
        return nullptr;
    };
    // Everything starts ticked; clearing two of four is a real subset.
    box("A")->click();
    box("B")->click();
    ASSERT_EQ(d.rec.multis.size(), 2);
    EXPECT_TRUE(d.view->hasChanged());
    EXPECT_FALSE(d.view->isSelectAll());
    EXPECT_EQ(d.view->mutiSelectItems().size(), 2);
    EXPECT_EQ(d.view->menuTitle(), "D,C"); // the list reports its boxes from the last
    // Clearing the rest: none ticked stands for all, the delegate hears an empty choice.
    box("C")->click();
    box("D")->click();
    EXPECT_TRUE(d.rec.multis.last().isEmpty());
    EXPECT_FALSE(d.view->hasChanged());
    EXPECT_TRUE(d.view->isSelectAll());
    EXPECT_EQ(d.view->menuTitle(), "全部");
    // Closing ticks every box again, silently.
    const int calls = d.rec.multis.size();
    d.view->dismissMenuView();
    EXPECT_EQ(d.view->mutiSelectItems().size(), 4);
    EXPECT_TRUE(box("A")->isChecked());
    EXPECT_EQ(d.rec.multis.size(), calls);
    EXPECT_EQ(d.view->borderColorName(), "kTheme_trade_borderColor");

    // Owner's updates: all items read "全部", three of four list their titles.
    QList<Item> real = multiChoices().mid(1);
    d.view->updateSelectItems(real);
    EXPECT_EQ(d.view->menuTitle(), "全部");
    EXPECT_FALSE(d.view->hasChanged());
    d.view->updateSelectItems(real.mid(0, 3));
    EXPECT_EQ(d.view->menuTitle(), "A,B,C");
    EXPECT_TRUE(d.view->hasChanged());
    EXPECT_EQ(d.rec.multis.size(), calls);

    // Without the automatic size: 500 high, as wide as the button.
    Drop plain(1, multiChoices());
    plain.open();
    EXPECT_EQ(plain.view->popWindow()->size(), QSize(QVStrategyDropDrowMenuView::kButtonWidth, 500));
}

TEST(StrategyDropDown, SecondLevelChoicesAndTheirTitles)
{
    Drop d(6, twoLevel());
    EXPECT_TRUE(d.view->hasSecondMenu());
    QMenu* menu = d.open();
    QAction* five = entryTitled(menu, "5日");
    ASSERT_TRUE(five && five->menu());
    d.view->secondIndexItemClickEvent(entryTitled(five->menu(), "上穿"));
    ASSERT_EQ(d.rec.seconds.size(), 1);
    EXPECT_EQ(d.rec.seconds[0].first.itemID(), "5");
    EXPECT_EQ(d.rec.seconds[0].second.tempValue(), "5");
    EXPECT_EQ(d.view->menuTitle(), "上穿");
    EXPECT_TRUE(d.view->hasChanged());
    // The same choice again still counts as changed and reaches the delegate.
    menu = d.open();
    EXPECT_TRUE(entryTitled(entryTitled(menu, "5日")->menu(), "上穿")->isChecked());
    EXPECT_TRUE(entryTitled(menu, "5日")->isChecked());
    d.view->secondIndexItemClickEvent(entryTitled(entryTitled(menu, "5日")->menu(), "上穿"));
    EXPECT_EQ(d.rec.seconds.size(), 2);
    EXPECT_TRUE(d.view->hasChanged());

    // The owner's two-level choice shows both levels.
    d.view->updateSelectItemSecondItem(twoLevel()[2], twoLevel()[2].subMenuItems()[1]);
    EXPECT_EQ(d.view->menuTitle(), "下穿(10)");
    d.view->setShowAllLvTitle(false);
    d.view->updateSelectItemSecondItem(twoLevel()[2], twoLevel()[2].subMenuItems()[1]);
    EXPECT_EQ(d.view->menuTitle(), "下穿");
    EXPECT_EQ(d.rec.seconds.size(), 2);

    // Reset: the default title; the second-level choice stays recorded and, under another
    // first-level item, leaves the next menu without check marks.
    d.view->resetDropView();
    EXPECT_EQ(d.view->menuTitle(), "不限");
    EXPECT_FALSE(d.view->hasChanged());
    EXPECT_TRUE(d.view->secondSelectItem().has_value());
    menu = d.open();
    for (QAction* a : menu->actions())
        EXPECT_FALSE(a->isChecked()) << a->text().toStdString();
}

TEST(StrategyDropDown, ADisabledWidgetOpensNothing)
{
    Drop d(0, choices());
    d.host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.host));
    d.view->setEnable(false);
    d.view->menuBtnClick();
    EXPECT_FALSE(d.view->dropMenu());
    EXPECT_TRUE(d.view->menuButton()->hasFocus());
    // No list: nothing opens either.
    Drop empty(0, {}, false);
    empty.view->menuBtnClick();
    EXPECT_FALSE(empty.view->dropMenu());
}

TEST(StrategyDropDown, ChangedChoiceIsDrawnInTheFocusColourInBothSkins)
{
    QVSkinThemeManager& skin = QVSkinThemeManager::shareSkinManager();
    const int first = skin.skinID();
    for (int id : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        skin.switchThemeStyleByID(id);
        Drop d(0, choices());
        d.host.resize(300, 30);
        d.host.setStyleSheet(QString());
        d.host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.host));
        const QRect button = d.view->menuButton()->geometry();
        QImage shot = qvtest::saveShot(d.host, QStringLiteral("strategy-dropdown-plain-skin%1.png").arg(id));
        EXPECT_TRUE(qvtest::hasColor(shot, button.adjusted(2, 2, -25, -2), skin.colorForName("kTheme_trade_txt_bg")));
        d.view->updateSelectItem(choices()[1]);
        shot = qvtest::saveShot(d.host, QStringLiteral("strategy-dropdown-changed-skin%1.png").arg(id));
        EXPECT_TRUE(qvtest::hasColor(shot, button.adjusted(2, 2, -25, -2), skin.colorForName("kTheme_f_focus")));
        EXPECT_EQ(d.view->triangleImageName(), "QVCommon_fglist_sel");
        EXPECT_FALSE(skin.imageForName(d.view->triangleImageName()).isNull());
    }
    skin.switchThemeStyleByID(first);
}

TEST(StrategyDropDown, LongTitlesAreCutAtTheirTailInsideTheirPlaces)
{
    Drop d(1, multiChoices());
    d.host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.host));
    // A choice whose joined titles outrun the button: cut at the tail, 20 inside the button.
    d.view->setMenuTitle(QStringLiteral("资讯科技业,医疗保健业,能源业,金融业"));
    const QVLabel* title = d.view->menuTitleLabel();
    EXPECT_EQ(title->lineBreakMode(), Qt::ElideRight);
    EXPECT_LE(title->x() + title->width(), d.view->menuButton()->width() - 20);
    // A left title longer than its room ends before the button, cut at its tail too.
    d.view->setViewTitle(QStringLiteral("一个很长很长很长很长的条件名称"));
    EXPECT_LE(d.view->titleLabel()->geometry().right(), d.view->menuButton()->x() - 1);
    EXPECT_EQ(d.view->titleLabel()->lineBreakMode(), Qt::ElideRight);
}

TEST(StrategyDropDown, ChoicesOpenAgainAfterThePopUpsWindowWentFirst)
{
    // The pop-up window is a child of the window the widget first opened in; a widget moved on
    // to another window outlives it and opens a new one.
    auto* first = new QWidget;
    auto* view = QVStrategyDropDrowMenuView::dropMenuViewWithStyle(1, multiChoices().first(), QStringLiteral("id"),
                                                                   QStringLiteral("板块"), first);
    view->setMenuItems(multiChoices());
    view->setGeometry(0, 0, 300, 30);
    first->resize(300, 30);
    first->show();
    view->menuBtnClick();
    ASSERT_TRUE(view->popWindow());
    view->popWindow()->popDownWindow();
    QWidget second;
    second.resize(300, 30);
    view->setParent(&second);
    delete first;
    EXPECT_EQ(view->popWindow(), nullptr);
    EXPECT_EQ(view->mutiSelectView(), nullptr) << "the check-box list went with its window";
    second.show();
    view->show();
    view->menuBtnClick();
    ASSERT_TRUE(view->mutiSelectView());
    EXPECT_EQ(view->mutiSelectView()->buttons().size(), 4);
    view->popWindow()->popDownWindow();
}
