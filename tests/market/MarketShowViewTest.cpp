// The pop-up grid of boards: cell places of the fixed and the scrolling forms, the "全部"
// entry, letters shown once per run and their alignment, exact against partial selection, and
// every item of the scrolling grid inside its six columns.
#include "data/security/QVStockModel.h"
#include "market/home/QVShowView.h"
#include "ui/controls/QVReadableTextColor.h"

#include <QJsonObject>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

QJsonArray showBoards(int n, const QString& dataType = QStringLiteral("10006"))
{
    QJsonArray out;
    for (int i = 0; i < n; ++i)
        out.append(QJsonObject{{QStringLiteral("securityCode"), QStringLiteral("BK%1").arg(1000 + i)},
                               {QStringLiteral("industryName"), QStringLiteral("Board %1").arg(i)},
                               {QStringLiteral("cnSpellAbbr"), QString(QChar(u'a' + i % 26)) + QStringLiteral("bc")},
                               {QStringLiteral("dataType"), dataType}});
    return out;
}

struct Picks : QVShowViewDelegate {
    QList<std::shared_ptr<QVStockModel>> items;
    void showViewDidSelectItem(QVShowView*, const std::shared_ptr<QVStockModel>& item) override { items << item; }
};

} // namespace

TEST(MarketShowView, FixedGridColumnsTopEntryAndClicks)
{
    // 10 items, 4 per column: 3 columns of 4, 4 and 2; item 5 in column 1, row 1.
    QVShowView grid(QRect(0, 0, 3 * 158, 5 * 24), showBoards(10), 4, true, QString(), 3);
    Picks picks;
    grid.setDelegate(&picks);
    ASSERT_EQ(grid.nameBtnArrM().size(), 10);
    ASSERT_EQ(grid.dataArray().size(), 11);
    const QLabel* letter5 = grid.letterLabels().at(5);
    EXPECT_EQ(letter5->x(), 158 + 4);
    EXPECT_EQ(grid.nameBtnArrM().at(5)->x(), 158 + 30);
    EXPECT_EQ(grid.nameBtnArrM().at(5)->y(), grid.nameBtnArrM().at(1)->y());
    EXPECT_EQ(grid.nameBtnArrM().at(9)->x(), 2 * 158 + 30);
    // In a grid 24 x (count + 1) high, row r starts 22 + 24 r below the top; the last ends 2 above the bottom.
    EXPECT_EQ(grid.nameBtnArrM().at(0)->y(), 22);
    EXPECT_EQ(grid.nameBtnArrM().at(3)->geometry().bottom() + 1, grid.height() - 2);

    // The "全部" entry: tag 0, empty code, the grid type's data type; data items from tag 1.
    ASSERT_TRUE(grid.firstNameBtn());
    grid.nameBtnClick(grid.nameBtnArrM().first());
    grid.nameBtnClick(grid.firstNameBtn());
    ASSERT_EQ(picks.items.size(), 2);
    EXPECT_EQ(picks.items[0], grid.dataArray().at(1));
    EXPECT_EQ(picks.items[0]->securityCode(), QStringLiteral("BK1000"));
    EXPECT_EQ(picks.items[0]->name(), QStringLiteral("Board 0"));
    EXPECT_EQ(picks.items[0]->letters(), QStringLiteral("A"));
    EXPECT_TRUE(picks.items[1]->securityCode().isEmpty());
    EXPECT_EQ(picks.items[1]->dataType(), QStringLiteral("10006"));

    // The top entry's data type follows the grid type; types of 7 and more have none.
    const QList<std::pair<int, QString>> types{{0, "20006"}, {1, "20007"}, {2, ""}, {3, "10006"}, {4, "10007"},
                                               {5, "30006"}, {6, "30007"}, {7, ""}};
    for (const auto& [type, dataType] : types)
        EXPECT_EQ(QVShowView::topDataType(type), dataType) << type;
    // Without the top entry the first item has tag 0.
    QVShowView plain(QRect(0, 0, 158, 5 * 24), showBoards(3), 4, false, QString(), 3);
    EXPECT_FALSE(plain.firstNameBtn());
    EXPECT_EQ(plain.nameBtnArrM().first()->tag(), 0);
    EXPECT_EQ(plain.dataArray().size(), 3);
}

TEST(MarketShowView, LettersOncePerRunAndTheirAlignment)
{
    QJsonArray items;
    for (const char* abbr : {"bank", "bio", "build", "car", "", "7days"})
        items.append(QJsonObject{{QStringLiteral("securityCode"), QStringLiteral("BK") + QString::fromLatin1(abbr)},
                                 {QStringLiteral("industryName"), QString::fromLatin1(abbr)},
                                 {QStringLiteral("cnSpellAbbr"), QString::fromLatin1(abbr)}});
    QVShowView grid(QRect(0, 0, 2 * 158, 5 * 24), items, 4, true, QString(), 4);
    const auto& letters = grid.letterLabels();
    ASSERT_EQ(letters.size(), 6);
    EXPECT_EQ(letters[0]->text(), QStringLiteral("B"));
    EXPECT_FALSE(letters[0]->isHidden());
    EXPECT_TRUE(letters[1]->isHidden());
    EXPECT_TRUE(letters[2]->isHidden());
    EXPECT_FALSE(letters[3]->isHidden());
    // A grid item of type 2 keeps its "letters" as they are.
    const QList<std::pair<QString, bool>> cases{{"A", true}, {"7", true}, {"42", true}, {"", true},
                                                {QString::fromUtf8("中"), false}, {"A1", false}, {"ab", true}};
    for (const auto& [text, centred] : cases)
        EXPECT_EQ(QVShowView::letterIsCentred(text), centred) << text.toStdString();
    EXPECT_TRUE(letters[0]->alignment() & Qt::AlignHCenter);
}

TEST(MarketShowView, ExactOrPartialSelectionAndTheRepaint)
{
    const QString selected = QStringLiteral("BK100");
    // Fixed grid: the code must match exactly.
    QVShowView fixed(QRect(0, 0, 158, 5 * 24), showBoards(3), 4, true, selected, 3);
    for (QVButton* b : fixed.nameBtnArrM())
        EXPECT_EQ(b->titleColor().name(), QStringLiteral("kTheme_t_main"));
    QVShowView exact(QRect(0, 0, 158, 5 * 24), showBoards(3), 4, true, QStringLiteral("BK1001"), 3);
    EXPECT_EQ(exact.nameBtnArrM().at(1)->titleColor().name(), QStringLiteral("kTheme_btnc_h"));
    EXPECT_EQ(exact.nameBtnArrM().at(0)->titleColor().name(), QStringLiteral("kTheme_t_main"));
    // Scrolling grid: a part of the code is enough.
    std::unique_ptr<QVShowView> scrolling(QVShowView::scrollingGrid(QRect(0, 0, 780, 368), showBoards(3), selected, 5));
    for (QVButton* b : scrolling->nameBtnArrM())
        EXPECT_EQ(b->titleColor().name(), QStringLiteral("kTheme_btnc_h"));

    // The repaint by name; an item with an empty code clears the highlight.
    scrolling->setSelectedItem(QVStockItem::itemWithCode(QStringLiteral("BK1002"), QStringLiteral("Board 2"), QStringLiteral("30006")));
    scrolling->updateSelectedItemColor();
    EXPECT_EQ(scrolling->selNameBtn(), scrolling->nameBtnArrM().at(2));
    EXPECT_EQ(scrolling->nameBtnArrM().at(0)->titleColor().name(), QStringLiteral("kTheme_t_main"));
    scrolling->setSelectedItem(QVStockItem::itemWithCode(QString(), QString(), QStringLiteral("30006")));
    scrolling->updateSelectedItemColor();
    EXPECT_EQ(scrolling->selNameBtn(), nullptr);
    for (QVButton* b : scrolling->nameBtnArrM())
        EXPECT_EQ(b->titleColor().name(), QStringLiteral("kTheme_t_main"));

    // An item without a code keeps no code in its model; grids not following the theme use fixed colours.
    QJsonArray items = showBoards(1);
    QJsonObject first = items[0].toObject();
    first.insert(QStringLiteral("securityCode"), QString());
    items[0] = first;
    QVShowView uncoded(QRect(0, 0, 158, 2 * 24), items, 1, false, QString(), 3, false);
    EXPECT_TRUE(uncoded.dataArray().first()->securityCode().isEmpty());
    EXPECT_EQ(uncoded.nameBtnArrM().first()->titleColor().color(), QColor(QStringLiteral("#181818")));
    // The fixed highlight is an orange that reads on the light page such a grid lies on.
    QVShowView fixedSelected(QRect(0, 0, 158, 5 * 24), showBoards(3), 4, true, QStringLiteral("BK1001"), 3, false);
    const QColor highlight = fixedSelected.nameBtnArrM().at(1)->titleColor().color();
    EXPECT_GE(qv::contrastRatio(highlight, Qt::white), 3.0) << highlight.name().toStdString();
    EXPECT_GT(highlight.red(), highlight.blue());
}

TEST(MarketShowView, ScrollingGridKeepsEveryItemInsideItsSixColumns)
{
    // Rows: ceil(count / 6), at least one; so 1 to 5 items get a row and nothing lies beyond 780.
    const QList<std::pair<int, int>> cases{{0, 1}, {1, 1}, {5, 1}, {6, 1}, {7, 2}, {12, 2}, {13, 3}, {40, 7}};
    for (const auto& [count, rows] : cases) {
        SCOPED_TRACE(count);
        EXPECT_EQ(QVShowView::scrollingRows(count), rows);
        std::unique_ptr<QVShowView> grid(QVShowView::scrollingGrid(QRect(0, 0, 780, 368), showBoards(count), QString(), 6));
        const QWidget* document = grid->scrollView()->documentView();
        ASSERT_TRUE(document);
        EXPECT_EQ(document->width(), 780);
        EXPECT_EQ(document->height(), 24 * (rows + 1));
        for (QVButton* b : grid->nameBtnArrM()) {
            EXPECT_LE(b->geometry().right(), 779);
            EXPECT_LE(b->geometry().bottom(), document->height() - 1);
        }
        // The top entry of a concept grid.
        EXPECT_EQ(grid->dataArray().first()->dataType(), QStringLiteral("30007"));
        if (count == 13) {
            // Items run down the columns: item 3 starts column 1.
            EXPECT_EQ(grid->nameBtnArrM().at(3)->x(), 130 + 30);
            EXPECT_EQ(grid->nameBtnArrM().at(3)->y(), 22);
            EXPECT_EQ(grid->nameBtnArrM().at(12)->x(), 4 * 130 + 30);
        }
    }
}
