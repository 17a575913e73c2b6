// The multi-select drop-down: the tri-state "all" box, reports in reverse order, the list height
// and the letter-indexed style.
#include "tests/ui/controls/ControlTestSupport.h"

#include "core/base/QVLocalized.h"
#include "ui/controls/QVLabel.h"
#include "ui/menu/QVDropDownMutiSelectMenuView.h"

#include <QCheckBox>
#include <QTest>

using namespace controltest;

namespace {

struct Listener : QVDropDownMutiSelectMenuViewDelegate {
    QList<QList<QVDropDownMenuItem>> reports;
    void dropMutiViewItemStateChanged(QVDropDownMutiSelectMenuView*, const QList<QVDropDownMenuItem>& items) override
    {
        reports << items;
    }
};

// Builds n + 1 items: the "all" entry first, given no id or letter here, then E0, E1 and so on
// with the letters A, B and so on. E0 is therefore at list index 1 but at index 0 in buttons().
QList<QVDropDownMenuItem> entries(int n)
{
    QList<QVDropDownMenuItem> list{QVDropDownMenuItem::dropDownItemWithTitle(QVLocalizedString("全部"))};
    for (int i = 0; i < n; ++i) {
        auto item = QVDropDownMenuItem::dropDownItemWithTitle(QStringLiteral("E%1").arg(i), QStringLiteral("id%1").arg(i));
        item.setIndexLetter(QString(QChar(u'A' + i)));
        list.append(item);
    }
    return list;
}

QStringList titles(const QList<QVDropDownMenuItem>& items)
{
    QStringList t;
    for (const auto& i : items)
        t << i.title();
    return t;
}

class DropDownMultiSelect : public ControlsTest {};

TEST_F(DropDownMultiSelect, AllBoxIsTriStateAndReportsComeLastFirst)
{
    QVDropDownMutiSelectMenuView view(0, {});
    view.resize(200, 150);
    view.updateMenuViewWithItems(entries(3));
    Listener listener;
    view.setDelegate(&listener);
    ASSERT_TRUE(view.allButton());
    // buttons() leaves the "all" box out, so three entries give three boxes. They start checked,
    // which is why the first click below clears E1.
    ASSERT_EQ(view.buttons().size(), 3);
    EXPECT_EQ(view.exceptAllItems().size(), 3);

    // Clearing one entry: "all" mixed, the others reported last first.
    view.buttons()[1]->click();
    EXPECT_EQ(view.allButton()->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(titles(listener.reports.last()), (QStringList{"E2", "E0"}));
    // Checking the last clear entry checks "all".
    view.buttons()[1]->click();
    EXPECT_EQ(view.allButton()->checkState(), Qt::Checked);
    // A checked "all" clears everything and stays mixed.
    view.allButton()->click();
    // Mixed does not mean that some entry is checked: here none is. It makes the next click on
    // "all" check everything, so whether anything is chosen has to be read from the reported list,
    // not from this state.
    EXPECT_EQ(view.allButton()->checkState(), Qt::PartiallyChecked);
    EXPECT_TRUE(listener.reports.last().isEmpty());
    for (QCheckBox* box : view.buttons())
        EXPECT_EQ(box->checkState(), Qt::Unchecked);
    // A mixed "all" checks everything.
    view.allButton()->click();
    EXPECT_EQ(view.allButton()->checkState(), Qt::Checked);
    EXPECT_EQ(titles(listener.reports.last()), (QStringList{"E2", "E1", "E0"}));

    // Keyboard: Space toggles the focused box like a click.
    view.buttons()[0]->setFocus();
    QTest::keyClick(view.buttons()[0], Qt::Key_Space);
    EXPECT_EQ(view.buttons()[0]->checkState(), Qt::Unchecked);
    EXPECT_EQ(view.allButton()->checkState(), Qt::PartiallyChecked);

    // Index 2 is E1, since "all" is at 0. The item comes from a newly built list, so it is matched
    // by its contents and not by being the same object.
    view.selectTitlesWithItems({entries(3)[2]}, false);
    EXPECT_EQ(view.buttons()[1]->checkState(), Qt::Checked);
    EXPECT_EQ(view.buttons()[0]->checkState(), Qt::Unchecked);
    EXPECT_EQ(view.allButton()->checkState(), Qt::PartiallyChecked);
}

TEST_F(DropDownMultiSelect, BoxesAreMadeOnceAndEmptyListsKeepEntries)
{
    QVDropDownMutiSelectMenuView view(0, {});
    view.resize(200, 150);
    view.updateMenuViewWithItems(entries(2));
    QCheckBox* first = view.buttons().first();
    // An empty list is ignored, so "all" and the two entries stay, three items in total.
    view.setItems({});
    EXPECT_EQ(view.items().size(), 3);
    view.updateMenuViewWithItems(entries(5));
    // A later update with five entries still leaves the two boxes of the first one, and the first
    // box is the same object as before.
    EXPECT_EQ(view.buttons().size(), 2);
    EXPECT_EQ(view.buttons().first(), first);
}

TEST_F(DropDownMultiSelect, TenEntriesGiveA213PointListAndLetters)
{
    // This fits rows of 18 px with a 3 px gap after each and one more gap at the top: 10 * 21 + 3
    // = 213. The ten include "all", so the list below needs just nine entries.
    EXPECT_FLOAT_EQ(QVDropDownMutiSelectMenuView::listHeight(10), 213.f);
    QVDropDownMutiSelectMenuView view(QVDropDownMutiSelectMenuView::kLetterStyle, {});
    view.resize(200, 120);
    auto list = entries(9);
    list[3].setIndexLetter(QString()); // no letter: shown as nothing
    view.updateMenuViewWithItems(list);
    EXPECT_EQ(view.documentView()->height(), 213);
    // The "all" row has a letter label too, so E0 has its letter at index 1 here but its box at
    // index 0 in buttons(). Index 3 is E2, whose letter C was cleared above.
    ASSERT_EQ(view.letterLabels().size(), 10);
    EXPECT_EQ(view.letterLabels()[1]->text(), QStringLiteral("A"));
    EXPECT_EQ(view.letterLabels()[3]->text(), QString());
    EXPECT_EQ(view.buttons()[0]->x(), 30);
    EXPECT_EQ(view.buttons()[0]->y(), 3 + 18 + 3);
}

} // namespace
