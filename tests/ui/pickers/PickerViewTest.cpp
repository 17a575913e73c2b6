/*
 * Checks a row of radio buttons or check boxes under a title: which indexes are chosen, what the
 * delegate hears, how the row divides its width and how titles look in both skins. Clicks, Space
 * and selectBtnWithIndexSet() all change the same set of chosen indexes, and a change is reported
 * with the whole set, not with the button that changed. Because setting indexes from code reports
 * too, the point at which a test installs its recorder decides which reports it sees.
 */
#include "tests/ui/pickers/PickerTestSupport.h"

#include "ui/controls/QVLabel.h"
#include "ui/pickers/QVPickerView.h"

#include <QAbstractButton>
#include <QTest>

using namespace pickertest;

namespace {

struct PickRecorder : QVPickerViewDelegate {
    QList<std::set<int>> reports;
    // The set is copied into the list, so earlier reports stay as they were when the choice
    // changes again.
    void pickerViewSelectDidChanged(QVPickerView*, const std::set<int>& indexes) override { reports << indexes; }
};

const QStringList kTitles{QStringLiteral("全部"), QStringLiteral("认购"), QStringLiteral("认沽")};

class PickerViewTest : public PickersTest {};

// Style 0 gives radio buttons, styles 1 and 2 check boxes. In the fourth case the clicks 0, 2, 0
// add 0, add 2 and take 0 away again, giving the reports {0}, {0, 2} and {2}.
TEST_F(PickerViewTest, ClicksKeepTheChosenIndexes)
{
    struct Case {
        const char* what;
        unsigned style;
        std::set<int> initial; // chosen through selectBtnWithIndexSet before recording
        QList<int> clicks;
        std::set<int> chosen;
        // {} means no report at all, while {{}} means one report carrying an empty set, as when
        // the last box is switched off.
        QList<std::set<int>> reports;
    } cases[] = {
        {"radio: choosing another moves the choice", 0, {0}, {2}, {2}, {{2}}},
        {"radio: the chosen button again sends nothing", 0, {0}, {0, 0}, {0}, {}},
        {"radio: nothing chosen yet", 0, {}, {1, 2}, {2}, {{1}, {2}}},
        {"check: boxes add and remove", 1, {}, {0, 2, 0}, {2}, {{0}, {0, 2}, {2}}},
        {"check: every box off still reports", 2, {1}, {1}, {}, {{}}},
    };
    for (const Case& c : cases) {
        QVPickerView picker(c.style, kTitles, qv::ThemeColor::named(QStringLiteral("kTheme_t_main")));
        picker.resize(300, 44);
        picker.show();
        PickRecorder recorder;
        // Runs before the recorder is installed, because this call would otherwise add its own
        // reports to those of the clicks.
        picker.selectBtnWithIndexSet(c.initial);
        picker.setDelegate(&recorder);
        // The clicks land 6 points from the button's left edge instead of in its centre, which can
        // lie beyond a short title in a wide button.
        for (int index : c.clicks)
            QTest::mouseClick(picker.buttonArr()[index], Qt::LeftButton, {}, QPoint(6, picker.buttonArr()[index]->height() / 2));
        EXPECT_EQ(picker.selectIndexs(), c.chosen) << c.what;
        EXPECT_EQ(recorder.reports, c.reports) << c.what;
        for (int i = 0; i < kTitles.size(); ++i)
            EXPECT_EQ(picker.buttonArr()[i]->isChecked(), c.chosen.count(i) == 1) << c.what << " button " << i;
    }
}

TEST_F(PickerViewTest, IndexSetsLayoutAndKeyboard)
{
    QVPickerView picker(1, kTitles, {});
    picker.setViewID(QStringLiteral("optionType"));
    picker.titleLabel()->setText(QStringLiteral("期权类型"));
    picker.resize(300, 44);
    picker.show();
    PickRecorder recorder;
    picker.setDelegate(&recorder);
    // An index past the last button is ignored; the others are reported one by one.
    picker.selectBtnWithIndexSet({0, 2, 7});
    // The extra parentheses keep the macro from splitting its argument at the comma inside the
    // braces.
    EXPECT_EQ(picker.selectIndexs(), (std::set<int>{0, 2}));
    EXPECT_EQ(recorder.reports.size(), 2);
    // One row under the title, equal widths, down to the bottom.
    for (int i = 0; i < 3; ++i) {
        const QRect g = picker.buttonArr()[i]->geometry();
        // Three buttons share 300 points, so they start at 0, 100 and 200.
        EXPECT_EQ(g.left(), i * 100);
        EXPECT_EQ(g.width(), 100);
        // QRect::bottom() is the last row inside the title, so + 1 is the first row below it and +
        // 4 is the space between title and buttons.
        EXPECT_EQ(g.top(), picker.titleLabel()->geometry().bottom() + 1 + 4);
        EXPECT_EQ(g.bottom(), 43);
    }
    // Tab reaches the boxes and Space switches them.
    picker.buttonArr()[1]->setFocus();
    // Space adds box 1 to the 0 and 2 chosen above.
    QTest::keyClick(picker.buttonArr()[1], Qt::Key_Space);
    EXPECT_EQ(picker.selectIndexs(), (std::set<int>{0, 1, 2}));
    EXPECT_TRUE(picker.buttonArr()[1]->focusPolicy() & Qt::TabFocus);
    // No titles: only the title label.
    QVPickerView empty(0, {}, {});
    EXPECT_TRUE(empty.buttonArr().isEmpty());
    // With no buttons even index 0 is past the end, so it is ignored.
    empty.selectBtnWithIndexSet({0});
    EXPECT_TRUE(empty.selectIndexs().empty());
}

TEST_F(PickerViewTest, TitlesTooLongForEqualSharesGetTheirOwnWidths)
{
    const QStringList titles{QStringLiteral("全部"), QStringLiteral("看涨期权"), QStringLiteral("看跌期权")};
    QVPickerView picker(0, titles, {});
    int total = 0, widest = 0;
    for (QAbstractButton* b : picker.buttonArr()) {
        total += b->sizeHint().width();
        widest = std::max(widest, b->sizeHint().width());
    }
    // Equal shares would cut the widest title; the row holds all of them.
    const int width = std::max(total + 6, 3 * widest - 3);
    ASSERT_LT(width / 3, widest);
    picker.resize(width, 44);
    picker.show();
    int left = 0;
    for (QAbstractButton* b : picker.buttonArr()) {
        EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString();
        EXPECT_EQ(b->x(), left);
        // right() is the last column inside the button, so the next one must start at right() + 1,
        // without gap or overlap.
        left = b->geometry().right() + 1;
    }
    EXPECT_EQ(left, width) << "the row still fills the picker";
    // Wide enough: equal shares again.
    picker.resize(3 * widest + 30, 44);
    EXPECT_EQ(picker.buttonArr()[0]->width(), picker.buttonArr()[2]->width());
}

TEST_F(PickerViewTest, PictureShowsTitlesInTheSkinColour)
{
    for (int skinID : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        useSkin(skinID);
        QWidget panel;
        panel.setAutoFillBackground(true);
        QPalette p = panel.palette();
        // The panel's ground is set from the current skin, so the titles are captured on the
        // pop-up background rather than on the platform's default.
        p.setColor(QPalette::Window, skin("kTheme_pop_bg"));
        panel.setPalette(p);
        panel.resize(320, 56);
        auto* picker = new QVPickerView(0, kTitles, qv::ThemeColor::named(QStringLiteral("kTheme_t_main")), &panel);
        picker->titleLabel()->setText(QStringLiteral("期权类型"));
        picker->titleLabel()->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_main")));
        picker->setGeometry(10, 6, 300, 44);
        picker->selectBtnWithIndexSet({1});
        panel.show();
        const QImage image = qvtest::saveShot(panel, QStringLiteral("picker-%1.png").arg(skinName(skinID)));
        // Some pixels of every button's title are in the text colour.
        for (QAbstractButton* button : picker->buttonArr()) {
            // Button geometry is relative to the picker, and the image shows the panel, so the
            // picker's position is added.
            const QRect r = button->geometry().translated(picker->pos());
            int text = 0;
            // The first 20 columns are skipped so that the radio mark does not count as text. The
            // distance of 60 lets in smoothed edge pixels, and more than 5 matches are needed
            // because a few could be chance.
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left() + 20; x <= r.right(); ++x)
                    text += qvtest::colorDistance(image.pixelColor(x, y), skin("kTheme_t_main")) < 60 ? 1 : 0;
            EXPECT_GT(text, 5) << skinName(skinID) << " " << qPrintable(button->text());
        }
        EXPECT_TRUE(picker->buttonArr()[1]->isChecked());
    }
}

} // namespace
