// The indicator list-order sheet as the user sees it: its rows keep their alternating band
// colours whatever the pointer does (a click, a drag, hovering); only the keys frame the current row.
#include "data/prefs/QVPreferenceManager.h"
#include "data/theme/QVSkinThemeManager.h"
#include "indicator/settings/QVKlineTechIdxSettingVC.h"
#include "tests/support/SkinLeftovers.h"
#include "tests/support/TestEnvironment.h"

#include <QListWidget>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class TechIdxOrderSheet : public ::testing::Test {
protected:
    void SetUp() override
    {
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000001"); });
        QVKlineTechIdxSettingVC::setSupportStockChipForTesting(false);
        // The sheet's bands are the skin's: the white skin's are the ones the cases name.
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
    }
    void TearDown() override { QVKlineTechIdxSettingVC::setSupportStockChipForTesting(std::nullopt); }
};

// The colour of a row in the painted list, between its name and its drag handle.
QColor rowColour(QListWidget* list, int row)
{
    const QImage shot = list->viewport()->grab().toImage();
    const QRect r = list->visualItemRect(list->item(row));
    return shot.pixelColor(r.left() + r.width() / 2, r.center().y());
}

TEST_F(TechIdxOrderSheet, RowsKeepTheirBandsWhenClickedDraggedOrHovered)
{
    QVKlineTechIdxSettingVC sheet;
    sheet.show();
    QListWidget* list = sheet.tableView();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
    const QColor even(0xF6, 0xF7, 0xFB), odd(Qt::white);
    const auto band = [&](int row) { return row % 2 == 0 ? even : odd; };
    for (int row : {0, 1, 2})
        EXPECT_EQ(rowColour(list, row), band(row)) << "row " << row << " before anything";

    // A click on a row's name makes it the current row (for the keys) but paints no highlight.
    const QRect second = list->visualItemRect(list->item(1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(second.left() + second.width() / 2, second.center().y()));
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_EQ(rowColour(list, 1), odd) << "a clicked row";

    // The row a drop moved keeps its new place's band.
    ASSERT_TRUE(sheet.acceptDrop(1, 0));
    list->setCurrentRow(0);
    EXPECT_EQ(rowColour(list, 0), even) << "the dropped row";

    // Hovering changes nothing either.
    const QRect third = list->visualItemRect(list->item(2));
    QTest::mouseMove(list->viewport(), QPoint(third.left() + third.width() / 2, third.center().y()));
    EXPECT_EQ(rowColour(list, 2), even) << "a hovered row";

    // The keys frame the row they act on; the next click takes the frame away again.
    sheet.activateWindow();
    list->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->hasFocus(); }, qvtest::deadlineMs(5000)));
    QTest::keyClick(list, Qt::Key_Down);
    ASSERT_EQ(list->currentRow(), 1);
    EXPECT_NE(rowColour(list, 1), odd) << "the row the arrow moved to";
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(third.left() + third.width() / 2, third.center().y()));
    EXPECT_EQ(rowColour(list, 2), even) << "clicked after the keys";
}

// The sheet in the skin shown, made in one and shown in the other: the white skin's bands are
// "#F6F7FB" and white with black names; in the dark skin nothing of it stands on a light ground
// and the names read on both bands.
TEST_F(TechIdxOrderSheet, TheSheetTakesTheSkinAndFollowsASwitch)
{
    QVSkinThemeManager& skin = QVSkinThemeManager::shareSkinManager();
    QVKlineTechIdxSettingVC sheet;
    sheet.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
    QListWidget* list = sheet.tableView();
    ASSERT_GE(list->count(), 2);
    for (const int id : {QVSkinThemeManager::kDarkSkinID, QVSkinThemeManager::kWhiteSkinID}) {
        SCOPED_TRACE(id);
        skin.switchThemeStyleByID(id);
        const QColor even = skin.colorForName(QStringLiteral("kTheme_techIdx_row_even"));
        const QColor odd = skin.colorForName(QStringLiteral("kTheme_techIdx_row_odd"));
        EXPECT_EQ(rowColour(list, 0), even);
        EXPECT_EQ(rowColour(list, 1), odd);
        const QColor name = list->item(0)->foreground().color();
        if (id == QVSkinThemeManager::kWhiteSkinID) {
            EXPECT_EQ(even, QColor(0xF6, 0xF7, 0xFB));
            EXPECT_EQ(odd, QColor(Qt::white));
            EXPECT_EQ(name, QColor(Qt::black));
        } else {
            const QImage shot = sheet.grab().toImage();
            const QStringList left = qvtest::leftInTheWhiteSkin(&sheet, shot, qvtest::whiteSkinGrounds());
            EXPECT_TRUE(left.isEmpty()) << left.join(u'\n').toStdString();
            // The scroll bar too, narrower than what the check looks at.
            QWidget* bar = list->verticalScrollBar();
            ASSERT_TRUE(bar->isVisible());
            const QColor track = qvtest::groundIn(bar, &sheet, shot);
            EXPECT_FALSE(qvtest::isLightGround(track, qvtest::whiteSkinGrounds())) << track.name().toStdString();
        }
        for (const QColor& band : {even, odd})
            EXPECT_GE(qvtest::contrastRatio(name, band), 4.5) << band.name().toStdString();
    }
}

} // namespace
