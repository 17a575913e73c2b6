// The indicator usage and settings window: choosing an indicator, its page and explanation,
// restoring its defaults, the keyboard.
#include "core/base/QVNotificationCenter.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/theme/QVSkinThemeManager.h"
#include "models/indicator/QVTechIndexModels.h"
#include "models/indicator/QVTechPreferenceStore.h"
#include "indicator/settings/QVTechConfigUnitView.h"
#include "indicator/settings/QVTechConfigView.h"
#include "indicator/settings/QVTechnicalIndexVC.h"
#include "indicator/settings/QVTechnicalIndicatorWindow.h"
#include "tests/chart/ChartSkin.h"
#include "tests/support/SkinLeftovers.h"
#include "tests/support/WidgetProbe.h"
#include "ui/pickers/QVColorWell.h"

#include <QLineEdit>
#include <QCheckBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

// Each test gets its own 600 by 480 window, shown and activated before the test body, since the
// tests send keys to its controls and ask which one has the focus. The window goes with the
// fixture object.
class TechSettingsWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000001"); });
        window = std::make_unique<QVTechnicalIndicatorWindow>(QRect(0, 0, 600, 480), 1000);
        window->show();
        window->activateWindow();
    }
    QVTechnicalIndexVC* vc() const { return window->techVc(); }
    std::unique_ptr<QVTechnicalIndicatorWindow> window;
};

} // namespace

TEST_F(TechSettingsWindow, ChoosingAnIndicatorShowsItsRowPageAndExplanation)
{
    ASSERT_EQ(vc()->techTypesArr().size(), 29);
    EXPECT_EQ(vc()->techTypesArr().last(), 9000);
    QListWidget* list = vc()->leftTableView();
    struct Case {
        qint64 type;
        int row;
        bool top;
    };
    // The order matters. Type 7 at row 27 leaves the list scrolled to its end, so type 1000 at row
    // 0 has to bring it back to the top. Ending on row 0 is also what the checks after the loop
    // start from.
    for (const Case& c : {Case{1, 8, true}, Case{7, 27, false}, Case{1000, 0, true}}) {
        SCOPED_TRACE(c.type);
        vc()->selectTechType(c.type);
        EXPECT_EQ(vc()->selectedRow(), c.row);
        EXPECT_EQ(list->currentRow(), c.row);
        QScrollBar* bar = list->verticalScrollBar();
        EXPECT_EQ(bar->value(), c.top ? 0 : bar->maximum());
        EXPECT_EQ(window->focusWidget(), vc()->resetBtn()) << "the reset button takes the keyboard";
        QVTechConfigView* page = vc()->currentConfigView();
        ASSERT_TRUE(page);
        EXPECT_EQ(page->techType(), c.type);
        EXPECT_TRUE(page->isVisible());
        EXPECT_NE(vc()->techInfoTextView()->toPlainText(), u"--");
        EXPECT_EQ(list->item(c.row)->background().color(), QColor(0x11, 0x6C, 0xD6));
        EXPECT_EQ(list->item(c.row)->foreground().color(), QColor(Qt::white));
    }
    // Row 8 was the first case and was painted white on blue, so black here shows that leaving a
    // row undoes its colours.
    EXPECT_EQ(list->item(8)->foreground().color(), QColor(Qt::black)) << "the row left goes back";
    // The loop left row 0 chosen, so an unknown type must leave it at 0.
    vc()->selectTechType(12345);
    EXPECT_EQ(vc()->selectedRow(), 0) << "a type not in the list changes nothing";
}

// Pages are compared by pointer: the same address after choosing the row again, and after a visit
// to type 1, means the page was reused and not built anew. The page of type 1 stays too, only
// hidden.
TEST_F(TechSettingsWindow, ChipRowAndTheSameRowKeepsItsPage)
{
    vc()->selectTechType(9000);
    EXPECT_EQ(vc()->selectedRow(), 28);
    EXPECT_EQ(vc()->currentConfigView()->techType(), 9000);
    QVTechConfigView* chips = vc()->currentConfigView();
    ASSERT_TRUE(chips);
    vc()->selectTechType(9000);
    EXPECT_EQ(vc()->currentConfigView(), chips);
    vc()->selectTechType(1);
    vc()->selectTechType(9000);
    EXPECT_EQ(vc()->configViewForType(9000), chips) << "pages are kept";
    EXPECT_FALSE(vc()->configViewForType(1)->isVisible()) << "one page at a time";
}

// Follows one edit and its reset through four places: the shared store, the notification, the
// field on the page and the saved archive.
TEST_F(TechSettingsWindow, RestoringBollStoresSavesAnnouncesAndReloads)
{
    auto& store = QVTechPreferenceStore::shareStore();
    vc()->selectTechType(1002);
    QVTechConfigView* page = vc()->currentConfigView();
    QLineEdit* period = page->unitViewForIdx(0)->txtPeriod();
    period->setFocus();
    period->clear();
    QTest::keyClicks(period, QStringLiteral("30"));
    QTest::keyClick(period, Qt::Key_Return);
    // The 30 must be in the store before the reset; otherwise the checks below could pass on a
    // value that was never changed.
    ASSERT_EQ(store.getTechPerferenceInfoByModelKey(QStringLiteral("BOLL"))->valueForKey(QStringLiteral("countPeriod")).toLongLong(), 30);

    QObject observer;
    QList<qint64> posted;
    // The observer is added after the edit, so only the reset's own announcement is collected.
    // Comparing the whole list asks for exactly one post, carrying type 1002.
    QVNotificationCenter::defaultCenter().addObserver(&observer, QVTechConfigView::kChangeTechPerferNotification,
                                                      [&](const QVNotification& n) { posted << QVTechConfigView::changedTechType(n); });
    vc()->resetBtn()->click();
    const qlonglong builtIn =
        store.configDefaultTechInfo().value(QStringLiteral("BOLL"))->valueForKey(QStringLiteral("countPeriod")).toLongLong();
    EXPECT_EQ(store.getTechPerferenceInfoByModelKey(QStringLiteral("BOLL"))->valueForKey(QStringLiteral("countPeriod")).toLongLong(), builtIn);
    EXPECT_EQ(posted, QList<qint64>{1002});
    // This is the field pointer taken before the reset, so the open page itself must show the
    // restored value.
    EXPECT_EQ(period->text(), QString::number(builtIn));
    // Reads the archive back from the preferences and unpacks it, since the store in memory would
    // look right even if nothing had been written.
    const auto saved = QVTechPreferenceStore::unarchive(
        QVPreferenceManager::getPreferenceValueByKey(QStringLiteral("QVTechIndexSettingV1")).toByteArray());
    ASSERT_TRUE(saved) << "the archive was written";
    EXPECT_EQ(saved->value(QStringLiteral("BOLL"))->valueForKey(QStringLiteral("countPeriod")).toLongLong(), builtIn);
}

// Escape only hides the window; the object lives on. The period is then changed in the store
// behind its back, so the 7 can appear in the field only if showing the window again brings in the
// stored values.
TEST_F(TechSettingsWindow, ReopeningShowsTheStoredValuesAndEscapeCloses)
{
    vc()->selectTechType(1);
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    QVTechPreferenceStore::shareStore().modelForKey<QVTechIndexMACDModel>(QStringLiteral("MACD"))->setShortPeriod(7);
    window->show();
    EXPECT_EQ(vc()->currentConfigView()->unitViewForIdx(0)->txtPeriod()->text(), u"7");
    // The list answers the arrows.
    vc()->leftTableView()->setFocus();
    QTest::keyClick(vc()->leftTableView(), Qt::Key_Down);
    // Type 1 is at row 8, so one step down lands on row 9, and the page must follow the row to
    // type 2.
    EXPECT_EQ(vc()->selectedRow(), 9);
    EXPECT_EQ(vc()->currentConfigView()->techType(), 2);
}

// Tab goes from the list to the first unit's period field and then to that unit's check box. The
// second half opens a colour popover and closes the window, which must not leave the popover
// standing.
TEST_F(TechSettingsWindow, TabRunsThroughTheFieldsAndClosingTakesAnOpenColourPopover)
{
    vc()->selectTechType(2); // KDJ
    QVTechConfigView* page = vc()->currentConfigView();
    QLineEdit* first = page->unitViewForIdx(0)->txtPeriod();
    vc()->leftTableView()->setFocus();
    QTest::keyClick(vc()->leftTableView(), Qt::Key_Tab);
    EXPECT_EQ(window->focusWidget(), first);
    QTest::keyClick(first, Qt::Key_Tab);
    EXPECT_EQ(window->focusWidget(), page->unitViewForIdx(0)->btnCheckTech());

    QVColorWell* well = page->unitViewForIdx(1)->btnColor();
    well->showPopover();
    ASSERT_TRUE(well->isPopoverShown());
    window->close();
    EXPECT_FALSE(well->isPopoverShown());
}

// One window goes through both skins, so the second pass also checks that controls made under the
// white skin are repainted for the dark one.
TEST_F(TechSettingsWindow, PicturesInBothSkins)
{
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        qvtest::useSkin(skin);
        vc()->selectTechType(1);
        const QImage shot = qvtest::saveShot(*window, QStringLiteral("tech-settings-macd-%1.png").arg(skin));
        EXPECT_EQ(shot.size(), QSize(600, 480));
        // The chosen row's blue is on the picture.
        EXPECT_GT(qvtest::countColor(shot, QRect(0, 0, 200, 480), QColor(0x11, 0x6C, 0xD6)), 100);
        // The boxes: the white skin's "#E6E6E6"; under the dark skin nothing of the window (its
        // boxes, the page's fields and scrolling content, the reset button) stands on a light
        // ground, and the names read on their box.
        const QColor box = qvtest::mostCommonColor(shot, QRect(vc()->leftTableView()->mapTo(window.get(), QPoint(0, 0)),
                                                               vc()->leftTableView()->size()));
        const QColor name = vc()->leftTableView()->item(0)->foreground().color();
        if (skin == QVSkinThemeManager::kWhiteSkinID) {
            // A distance of up to 2 is let through, so a tiny difference in the drawn colour
            // doesn't fail the test.
            EXPECT_LE(qvtest::colorDistance(box, QColor(0xE6, 0xE6, 0xE6)), 2) << box.name().toStdString();
            EXPECT_EQ(name, QColor(Qt::black));
        } else {
            const QImage whole = window->grab().toImage();
            const QStringList left = qvtest::leftInTheWhiteSkin(window.get(), whole, qvtest::whiteSkinGrounds());
            EXPECT_TRUE(left.isEmpty()) << left.join(u'\n').toStdString();
            // The scroll bars too, narrower than what the check looks at.
            for (QScrollBar* bar : {vc()->leftTableView()->verticalScrollBar(), vc()->techInfoTextView()->verticalScrollBar()}) {
                const QColor track = qvtest::groundIn(bar, window.get(), whole);
                // A hidden bar has no track to judge, so only a visible one can fail here.
                EXPECT_FALSE(bar->isVisible() && qvtest::isLightGround(track, qvtest::whiteSkinGrounds())) << track.name().toStdString();
            }
        }
        EXPECT_GE(qvtest::contrastRatio(name, box), 4.5) << name.name().toStdString() << " on " << box.name().toStdString();
        // A line's check box shows its box, ticked or not, on the page as the window draws it.
        QCheckBox* line = vc()->currentConfigView()->unitViewForIdx(0)->btnCheckTech();
        for (const bool on : {true, false}) {
            line->setChecked(on);
            QStyleOptionButton option;
            option.initFrom(line);
            const QRect indicator = line->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, line);
            const QImage drawn = window->grab().toImage();
            // The style gives the indicator's place within the check box, so it is moved to window
            // coordinates to match the grabbed picture. One more pixel on each side takes in the
            // ground around the box, which its outline has to stand out from.
            EXPECT_GE(qvtest::inkContrast(drawn, indicator.translated(line->mapTo(window.get(), QPoint(0, 0))).adjusted(-1, -1, 1, 1)), 1.5)
                << "ticked " << on;
        }
        // The loop ends unticked, so the line is ticked again before another page is chosen.
        line->setChecked(true);
        // A page first made in this skin: its check boxes' names read on the box.
        const qint64 fresh = vc()->techTypesArr().at(skin == QVSkinThemeManager::kWhiteSkinID ? 5 : 6);
        // Pages are kept once made, so each skin needs an entry of its own: index 5 for white and
        // 6 for dark. With one index for both, the dark pass would get the page built under the
        // white skin.
        vc()->selectTechType(fresh);
        ASSERT_EQ(vc()->currentConfigView()->techType(), fresh);
        QCheckBox* first = vc()->currentConfigView()->unitViewForIdx(0)->btnCheckTech();
        QStyleOptionButton option;
        option.initFrom(first);
        const QRect label = first->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, first);
        const QImage page = window->grab().toImage();
        // Only the label's part of the check box is measured, and it is asked for more contrast
        // than the indicator, 3.0 against 1.5, since it has to be read.
        EXPECT_GE(qvtest::inkContrast(page, label.translated(first->mapTo(window.get(), QPoint(0, 0)))), 3.0)
            << first->text().toStdString();
    }
}
