// The option charts' hover box: its border, background and title in both skins; an empty row
// list still shows the title line; an empty title keeps the previous one; the square flag sets
// the label margin whatever colour a row carries, and flag and font reach the rows only at the
// next reload; rows beyond the box's height are cut off.
#include "analysis/volatility/QVOptAnalyzeTipInfoCellView.h"
#include "analysis/volatility/QVOptAnalyzeTipInfoView.h"
#include "tests/support/WidgetProbe.h"
#include "tests/ui/controls/ControlTestSupport.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVLabel.h"
#include "core/theme/QVAppFont.h"

#include <gtest/gtest.h>

namespace {

// Rows are built from their index: row 0 reads "到期日2024-01-19" and "IV:30.10%", row 1
// "到期日2024-01-20" and "IV:31.10%". Without a colour argument each row carries an invalid QColor,
// which the tests use for "no colour".
QList<QVOptAnalyzeInfoModelPtr> tipRows(int n, const QColor& color = QColor())
{
    QList<QVOptAnalyzeInfoModelPtr> out;
    for (int i = 0; i < n; ++i) {
        auto row = QVOptAnalyzeInfoModel::modelWithTitle(QStringLiteral("到期日2024-01-%1").arg(19 + i),
                                                         QStringLiteral("IV:3%1.10%").arg(i));
        row->colorPiece = color;
        out << row;
    }
    return out;
}

} // namespace

TEST(OptionAnalysisTip, BorderBackgroundAndTitleInBothSkinsWithoutRows)
{
    // The skin is chosen before the box is built, so each pass tests a box made under that skin.
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        controltest::useSkin(skin);
        std::unique_ptr<QVOptAnalyzeTipInfoView> box(QVOptAnalyzeTipInfoView::optAnalyzeTipInfoView());
        box->resize(190, 20);
        box->setTitle(QStringLiteral("行权价 105.00"));
        box->reloadWithDataSource({});
        box->show();
        const QImage shot = qvtest::saveShot(*box, QStringLiteral("opt-tip-empty-%1.png").arg(skin));
        EXPECT_TRUE(box->cellViews().isEmpty());
        // On a box of 190 by 20 these two points are the left edge and the last pixel of the
        // bottom right corner; (185, 10) below lies inside the border, away from the area scanned
        // for the title.
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(0, 10), controltest::skin("kTheme_kline_infoform_rect"))) << skin;
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(189, 19), controltest::skin("kTheme_kline_infoform_rect"))) << skin;
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(185, 10), controltest::skin("kTheme_kline_infoform_bg"))) << skin;
        // The title is written in the main text colour over the box's background.
        const QColor ink = controltest::skin("kTheme_t_main");
        int inked = 0;
        // The scan stays two pixels off the top, left and bottom edges so that the border is not
        // counted. A distance below 60 also takes in the softened edges of the glyphs.
        for (int x = 2; x < 120; ++x)
            for (int y = 2; y < 18; ++y)
                inked += qvtest::colorDistance(shot.pixelColor(x, y), ink) < 60;
        EXPECT_GT(inked, 15) << skin;
    }
    // The skin outlives the test, so the white one is put back for the tests that follow.
    controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
}

TEST(OptionAnalysisTip, AnEmptyTitleKeepsThePreviousOne)
{
    QVOptAnalyzeTipInfoView box;
    box.setTitle(QStringLiteral("行权价 95.00"));
    box.setTitle(QString());
    EXPECT_EQ(box.title(), QStringLiteral("行权价 95.00"));
    EXPECT_EQ(box.titleLabel()->text(), QStringLiteral("行权价 95.00"));
}

TEST(OptionAnalysisTip, TheSquareFlagSetsTheLabelMarginAtTheNextReload)
{
    QVOptAnalyzeTipInfoView box;
    box.resize(190, 60);
    // isVisible() is true only for a child of a shown window, so pieceShown could not be checked
    // on a hidden box.
    box.show();
    struct Case {
        bool pieces;
        QColor color;
        int margin;
        bool pieceShown;
    };
    // All four pairings of flag and colour: the margin is 16 with the flag and 6 without it,
    // whether or not the row has a colour.
    const Case cases[] = {{true, QColor(), 16, true},
                          {true, QColor("#F5A623"), 16, true},
                          {false, QColor("#F5A623"), 6, false},
                          {false, QColor(), 6, false}};
    for (const Case& c : cases) {
        box.setNeedColorPiece(c.pieces);
        box.reloadWithDataSource(tipRows(2, c.color));
        ASSERT_EQ(box.cellViews().size(), 2);
        for (QVOptAnalyzeTipInfoCellView* cell : box.cellViews()) {
            EXPECT_EQ(cell->leftLabMargin(), c.margin);
            EXPECT_EQ(cell->leftTitleLabel()->x(), c.margin);
            EXPECT_EQ(cell->colorPieceBg()->isVisible(), c.pieceShown);
        }
        // The square takes the row's colour even in the third case, where it is hidden, so the
        // colour is checked apart from the visibility.
        const QColor painted = box.cellViews().first()->colorPieceBg()->backgroundColor();
        if (c.color.isValid())
            EXPECT_EQ(painted, c.color);
        else
            EXPECT_EQ(painted.alpha(), 0) << "no colour leaves the square transparent";
    }

    // Flag and font wait for the next reload.
    box.setNeedColorPiece(false);
    // This reload fixes the starting point with the flag off; the flag and font set after it must
    // leave these cells alone.
    box.reloadWithDataSource(tipRows(1));
    QFont big;
    qv::setFontPixels(big, 20);
    box.setNeedColorPiece(true);
    box.setCellFont(big);
    QVOptAnalyzeTipInfoCellView* cell = box.cellViews().first();
    EXPECT_EQ(cell->leftLabMargin(), 6);
    EXPECT_NE(qv::fontPixels(cell->leftTitleLabel()->font()), 20);
    box.reloadWithDataSource(tipRows(1));
    // The cell is fetched again because a reload may put other cells in the list; the earlier
    // pointer is not used past it.
    cell = box.cellViews().first();
    EXPECT_EQ(cell->leftLabMargin(), 16);
    EXPECT_EQ(qv::fontPixels(cell->leftTitleLabel()->font()), 20);
    EXPECT_EQ(qv::fontPixels(cell->rightTitleLabel()->font()), 20);
    EXPECT_EQ(cell->rightTitleLabel()->text(), QStringLiteral("IV:30.10%"));
}

TEST(OptionAnalysisTip, RowsBeyondTheBoxAreCutOff)
{
    controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
    QWidget host;
    host.resize(300, 200);
    QVOptAnalyzeTipInfoView* box = QVOptAnalyzeTipInfoView::optAnalyzeTipInfoView(&host);
    box->setGeometry(10, 10, 190, 60); // the title and two rows
    box->setTitle(QStringLiteral("到期日 2026/12/18"));
    box->reloadWithDataSource(tipRows(4));
    host.show();
    // All four cells exist although the box has no room for them: rows are cut off in the painting
    // and not left out of the list.
    ASSERT_EQ(box->cellViews().size(), 4);
    EXPECT_EQ(box->cellViews()[1]->geometry().top(), 20);
    const QImage shot = qvtest::saveShot(host, QStringLiteral("opt-tip-cut.png"));
    // Below the box the host's own background stays: nothing of rows 3 and 4 shows there.
    const QColor under = shot.pixelColor(100, 150);
    // The box covers y 10 to 69. With a title and four rows of 20 each, uncut content would reach
    // y 109, so this scan covers the place where it would show, and the sample at y 150 lies clear
    // of it.
    for (int y = 71; y < 130; ++y)
        for (int x = 10; x < 200; x += 3)
            ASSERT_EQ(shot.pixelColor(x, y), under) << x << "," << y;
    // The bottom border is drawn over the third row.
    EXPECT_TRUE(qvtest::colorAt(shot, QPoint(100, 69), controltest::skin("kTheme_kline_infoform_rect")));
}

TEST(OptionAnalysisTip, TheFittingWidthShowsEveryRowWhole)
{
    controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
    std::unique_ptr<QVOptAnalyzeTipInfoView> box(QVOptAnalyzeTipInfoView::optAnalyzeTipInfoView());
    box->resize(190, 40);
    box->setTitle(QStringLiteral("行权价 105.00"));
    box->reloadWithDataSource({QVOptAnalyzeInfoModel::modelWithTitle(QStringLiteral("今天"), QStringLiteral("IV:3.10%"))});
    // The argument is a lower bound: the result grows past it only when a row needs more, as the
    // long one below does.
    EXPECT_EQ(box->fittingWidth(190), 190) << "short rows keep the host's width";
    box->reloadWithDataSource({QVOptAnalyzeInfoModel::modelWithTitle(QStringLiteral("到期日2026-12-18到期日2026-12-18"),
                                                                     QStringLiteral("IV:141.8557%"))});
    const int w = box->fittingWidth(190);
    EXPECT_GT(w, 190);
    box->resize(w, 40);
    box->show();
    const QVOptAnalyzeTipInfoCellView* cell = box->cellViews().first();
    // A label narrower than its size hint would cut its text; the last check keeps the left label
    // from running into the right one.
    EXPECT_GE(cell->leftTitleLabel()->width(), cell->leftTitleLabel()->sizeHint().width());
    EXPECT_GE(cell->rightTitleLabel()->width(), cell->rightTitleLabel()->sizeHint().width());
    EXPECT_LT(cell->leftTitleLabel()->geometry().right(), cell->rightTitleLabel()->geometry().left());
}
