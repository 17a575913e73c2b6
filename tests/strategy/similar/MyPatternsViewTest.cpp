// The saved-pattern list: empty state, rows from the store, delete, drag to reorder, opening a
// pattern by double click, the chosen row; both skins.
#include "models/chart/KLineChartEntity.h"
#include "models/chart/KLineChartRecordEntity.h"
#include "data/center/QVDataCenter.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/QVStockModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "strategy/model/similar/QVKPatternItem.h"
#include "strategy/similar/QVKPatternChart.h"
#include "strategy/similar/QVKlintPatternCell.h"
#include "strategy/similar/QVMyKlinePatternVC.h"
#include "tests/support/WidgetProbe.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVMobileImgView.h"

#include <QDropEvent>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Exercises the saved-pattern list against the pattern store. Each test writes records to the
// store, lets the view read them when it is built or on reloadData(), and then acts through cells,
// drag payloads or mouse events. Results are compared on two sides where order matters: the names
// in the store and the names in the cells. The account provider, the store and the skin are shared
// by the whole process, so the fixture sets up the first two and puts all of them back.
class MyPatternsView : public ::testing::Test {
protected:
    // The provider comes first, so that the empty list is written under the test account.
    void SetUp() override
    {
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("70000246"); });
        QVKPatternStore::setPatterns({});
    }
    // The preference is removed before the provider is dropped, as the key has to go from the test
    // account. The skin is put back here and not at the end of a test, because a failed ASSERT
    // leaves the test body early.
    void TearDown() override
    {
        QVPreferenceManager::removePreferenceValueByKey(QLatin1String(QVKPatternStore::kPreferenceKey));
        QVPreferenceManager::setCurrentAccountProvider({});
        QVDataCenter::resetForTesting();
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(m_skin);
    }

    // A stored record of `bars` closes, as the pick controller writes it.
    static QVariantMap record(const QString& name, int bars, const QString& sid, const QString& start = "20250102",
                              const QString& end = "20250228")
    {
        // Closes run 10 to 16 and opens 10.5 to 14.5 in cycles of different length, all inside the
        // fixed low 9 and high 18. The first five bars fall (10.5 to 10 and so on), the sixth
        // rises (10.5 to 15), so a record needs at least six bars to hold both directions.
        QVariantList c, o, h, l;
        for (int i = 0; i < bars; ++i) {
            c << QString::number(10 + (i % 7));
            o << QString::number(10.5 + (i % 5));
            h << QString::number(18);
            l << QString::number(9);
        }
        // Numbers are stored as text. `sid` is the identity that deleting goes by, so tests give
        // equal values on purpose; an empty name is allowed and is shown as a placeholder.
        return {{"kline", QVariantMap{{"c", c}, {"o", o}, {"h", h}, {"l", l}}},
                {"req", QVariantMap{{"count", QString::number(bars)}, {"startDate", start}, {"endDate", end},
                                    {"paramDate", "0"}, {"paramMarket", "STOCK"}, {"stockCode", "00700.HK"},
                                    {"stockType", "10000"}}},
                {"patternName", name},
                {"sid", sid},
                {"date", "2026-12-20 06:00:00.000"}};
    }
    // Reads the store and not the view, so a change that was only drawn and never saved is
    // noticed.
    static QStringList storedNames()
    {
        QStringList out;
        for (const QVariant& v : QVKPatternStore::patterns())
            out << v.toMap().value("patternName").toString();
        return out;
    }
    // Takes the names from the labels of the cells, so a row whose data moved without its cell
    // being refreshed is noticed. It needs a cell for each entry of arrDatas().
    static QStringList shownNames(const QVMyKlinePatternVC& view)
    {
        QStringList out;
        for (int r = 0; r < view.arrDatas().size(); ++r)
            out << view.cellAt(r)->lblPatternName()->text();
        return out;
    }

    // Taken when the fixture is built, before a test can switch the skin; each test gets a new
    // fixture and so its own saved value.
    int m_skin = QVSkinThemeManager::shareSkinManager().skinID();
};

} // namespace

TEST_F(MyPatternsView, EmptyStateUntilAPatternIsStoredAndRowsShowTheirPattern)
{
    QVMyKlinePatternVC view;
    view.resize(560, 420);
    EXPECT_EQ(view.tableView()->model()->rowCount(), 0);
    // The view is never shown here, so isVisible() would be false for every child; isHidden()
    // tells whether the child itself was hidden.
    EXPECT_FALSE(view.lblNoData()->isHidden());
    EXPECT_FALSE(view.imgViewNoData()->isHidden());
    EXPECT_EQ(view.lblNoData()->text(), "您还没有保存形态哦~");

    // The second record differs in three ways at once: no name, 45 bars instead of 20, and a start
    // date that already has dashes.
    QVKPatternStore::setPatterns({record("头肩底", 20, "00700.HK a"), record(QString(), 45, "00700.HK b", "2025-01-02", "20250301")});
    view.reloadData();
    ASSERT_EQ(view.tableView()->model()->rowCount(), 2);
    EXPECT_TRUE(view.lblNoData()->isHidden());
    EXPECT_TRUE(view.imgViewNoData()->isHidden());
    EXPECT_EQ(view.tableView()->rowHeight(0), QVMyKlinePatternVC::kRowHeight);

    QVKlintPatternCell* first = view.cellAt(0);
    QVKlintPatternCell* second = view.cellAt(1);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->lblPatternName()->text(), "头肩底");
    EXPECT_EQ(second->lblPatternName()->text(), "--") << "a pattern without a name";
    // Eight digits are split with slashes, "20250102" to "2025/01/02". The ten characters of
    // "2025-01-02" do not fit that pattern and pass through unchanged, even beside an end date
    // that is split.
    EXPECT_EQ(first->lblDatePrd()->text(), "2025/01/02 ~ 2025/02/28");
    EXPECT_EQ(second->lblDatePrd()->text(), "2025-01-02 ~ 2025/03/01") << "a date of another length as stored";
    const auto& stock = view.arrDatas()[0].kEntity->stockModel;
    ASSERT_TRUE(stock);
    EXPECT_EQ(first->lblCodeName()->text(), stock->securityCode() + ' ' + stock->name());
    // 20 bars as candles, 45 as a close line, both centred in the chart area.
    EXPECT_TRUE(first->kChart()->isCandlestick());
    EXPECT_FALSE(second->kChart()->isCandlestick());
    EXPECT_TRUE(first->kChart()->alignCenter());
    EXPECT_EQ(first->kChart()->pointArray().size(), 20);
    EXPECT_EQ(second->kChart()->pointArray().size(), 45);
    // The chart fills its area inside the one-point border.
    EXPECT_EQ(first->kChart()->geometry(), first->chartBgView()->rect().adjusted(1, 1, -1, -1));
    // The equality above would hold for a collapsed area too, so a real width is asked for as
    // well.
    EXPECT_GT(first->kChart()->width(), 100);
}

TEST_F(MyPatternsView, DeleteButtonShowsUnderThePointerAndRemovesTheFirstOfEqualIdentities)
{
    QVKPatternStore::setPatterns({record("甲", 5, "same"), record("乙", 5, "other"), record("丙", 5, "same")});
    QVMyKlinePatternVC view;
    view.resize(560, 420);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QVKlintPatternCell* cell = view.cellAt(2);
    ASSERT_TRUE(cell);
    EXPECT_TRUE(cell->btnDelete()->isHidden());
    // The enter and leave events are sent straight to the cell, so the result does not depend on
    // where the real pointer is.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(cell, &enter);
    EXPECT_FALSE(cell->btnDelete()->isHidden());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(cell, &leave);
    EXPECT_TRUE(cell->btnDelete()->isHidden());

    // The third row shares the first one's identity: deleting it removes the first.
    cell->setToHoverState(true);
    // The button is hidden until the hover state is set, so that step has to come before the
    // click. The click rebuilds the rows; `cell` is not used after it, and the last check fetches
    // its cell again.
    QTest::mouseClick(cell->btnDelete(), Qt::LeftButton);
    EXPECT_EQ(storedNames(), (QStringList{"乙", "丙"}));
    EXPECT_EQ(shownNames(view), (QStringList{"乙", "丙"}));
    // Each cell is made afresh, with the delete button hidden.
    EXPECT_TRUE(view.cellAt(1)->btnDelete()->isHidden());
}

TEST_F(MyPatternsView, DropsMoveTheFirstDraggedRowAndStoreTheNewOrder)
{
    // `drop` names a gap, 0 to 3 for three rows, counted before the dragged row is taken out. Row
    // 0 dropped at gap 3 therefore ends at index 2, and at gap 1 it stays where it is, which still
    // counts as accepted. Gap 4 and the rows 5 and -1 do not exist and are refused.
    const struct {
        QList<int> dragged;
        int drop;
        bool accepted;
        QStringList order;
    } cases[] = {
        {{0}, 3, true, {"b", "c", "a"}},      // below the last row: target 2
        {{2}, 0, true, {"c", "a", "b"}},
        {{0}, 1, true, {"a", "b", "c"}},      // just below itself: no move
        {{1, 0}, 0, true, {"b", "a", "c"}},   // only the first dragged row moves
        {{0}, 4, false, {"a", "b", "c"}},
        {{5}, 0, false, {"a", "b", "c"}},
        {{-1}, 0, false, {"a", "b", "c"}},
    };
    for (const auto& c : cases) {
        // Store and view are made anew for each case, so no case starts from the order the one
        // before left behind.
        QVKPatternStore::setPatterns({record("a", 3, "1"), record("b", 3, "2"), record("c", 3, "3")});
        QVMyKlinePatternVC view;
        // The caller owns the payload that is returned, hence the unique_ptr.
        std::unique_ptr<QMimeData> data(view.writeRowsWithIndexes(c.dragged));
        EXPECT_EQ(view.acceptDrop(data.get(), c.drop), c.accepted) << c.drop;
        // Checked for refused drops as well: they must leave both the store and the rows at a, b,
        // c.
        EXPECT_EQ(storedNames(), c.order) << c.drop;
        EXPECT_EQ(shownNames(view), c.order) << c.drop;
    }

    QVKPatternStore::setPatterns({record("a", 3, "1"), record("b", 3, "2"), record("c", 3, "3")});
    QVMyKlinePatternVC view;
    view.resize(560, 500);
    // A payload of another kind or of junk changes nothing.
    QMimeData junk;
    // The right type with an unreadable row number; the next payload is the reverse, a readable
    // "0" without the drag type. Both are refused, and so is a null payload.
    junk.setData(QVMyKlinePatternVC::kDragType, "x,1");
    EXPECT_FALSE(view.acceptDrop(&junk, 0));
    QMimeData other;
    other.setText("0");
    EXPECT_FALSE(view.acceptDrop(&other, 0));
    EXPECT_FALSE(view.acceptDrop(nullptr, 0));

    // A drop on the list: the lower half of row 1 is drop row 2, below the rows the end.
    const int row = QVMyKlinePatternVC::kRowHeight;
    // With H as the row height, y = H + 10 is in the upper half of row 1 and gives gap 1, y = 2H -
    // 10 is in its lower half and gives gap 2. Below the last row the answer stops at 3, the
    // number of rows, which acceptDrop() still takes.
    EXPECT_EQ(view.dropRowAt(QPoint(20, row + 10)), 1);
    EXPECT_EQ(view.dropRowAt(QPoint(20, row + row - 10)), 2);
    EXPECT_EQ(view.dropRowAt(QPoint(20, 3 * row + 40)), 3);
    std::unique_ptr<QMimeData> first(view.writeRowsWithIndexes({0}));
    // The event only points at the payload, so `first` has to live until handleDrop() is done.
    QDropEvent drop(QPointF(20, row + row - 10), Qt::MoveAction, first.get(), Qt::LeftButton, Qt::NoModifier);
    view.handleDrop(&drop);
    EXPECT_TRUE(drop.isAccepted());
    // Row 0 went to gap 2; with the row itself taken out, that is index 1, between b and c.
    EXPECT_EQ(storedNames(), (QStringList{"b", "a", "c"}));
}

TEST_F(MyPatternsView, DoubleClickOpensThePatternAndSelectionColoursTheRowInBothSkins)
{
    QVSkinThemeManager& skins = QVSkinThemeManager::shareSkinManager();
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        skins.switchThemeStyleByID(skin);
        const QString tag = skin == QVSkinThemeManager::kWhiteSkinID ? QStringLiteral("white") : QStringLiteral("dark");
        // The round for the first skin leaves two patterns stored, and the view must start empty
        // again for the picture of the empty state.
        QVKPatternStore::setPatterns({});
        QVMyKlinePatternVC view;
        view.resize(560, 420);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        const QImage empty = qvtest::saveShot(view, QStringLiteral("my_patterns_empty_%1.png").arg(tag));
        const QColor bg = qv::skinColor(QStringLiteral("kTheme_pop_bg"));
        EXPECT_TRUE(qvtest::colorAt(empty, QPoint(10, 400), bg)) << tag.toStdString();
        const QColor gray = qv::skinColor(QStringLiteral("kTheme_t_gray"));
        // Text edges blend with the background, so near-gray pixels are counted with a wide
        // tolerance instead of testing one point.
        EXPECT_GT(qvtest::countColor(empty, view.lblNoData()->geometry(), gray, 40), 10) << "the empty text";

        QVKPatternStore::setPatterns({record("一", 20, "1"), record("二", 45, "2")});
        view.reloadData();
        QList<QString> opened;
        view.setSelPatternBlock([&](const QVKPatternItem& item) { opened << item.patternName; });

        // A single click only selects; the chosen row takes the selected colour.
        QWidget* secondRow = view.cellAt(1);
        // The rows get their places only after the reload has been laid out; a click sent earlier
        // could miss row 1.
        ASSERT_TRUE(QTest::qWaitFor([&] { return secondRow->y() == QVMyKlinePatternVC::kRowHeight; }, qvtest::deadlineMs(5000)));
        QTest::mouseClick(secondRow, Qt::LeftButton, {}, QPoint(300, 100));
        EXPECT_EQ(view.selectedRow(), 1);
        EXPECT_TRUE(opened.isEmpty());
        QTest::mouseDClick(secondRow, Qt::LeftButton, {}, QPoint(300, 100));
        EXPECT_EQ(opened, (QList<QString>{"二"}));

        view.selectRow(0);
        EXPECT_EQ(view.selectedRow(), 0);
        // A row outside the list leaves the selection alone; it neither clears it nor moves it to
        // the last row.
        view.selectRow(7); // no such row
        EXPECT_EQ(view.selectedRow(), 0);
        // Lets pending layout and repaint work finish before the picture is taken.
        QApplication::processEvents();
        const QImage shot = qvtest::saveShot(view, QStringLiteral("my_patterns_%1.png").arg(tag));
        const QColor selected = qv::skinColor(QStringLiteral("kTheme_grid_selected"));
        // Six points from the right edge the row's own fill is looked at, beside its contents. Row
        // 1 was the chosen one until selectRow(0), so its plain background also shows that the old
        // selection was cleared.
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(view.width() - 6, 100), selected, 2)) << tag.toStdString();
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(view.width() - 6, 132 + 100), bg, 2)) << tag.toStdString();
        // The thumbnail draws its bars in the chart area.
        const QRect chartArea = view.cellAt(0)->kChart()->geometry().translated(view.cellAt(0)->chartBgView()->pos());
        const QColor rise = qv::skinColor(QStringLiteral("kTheme_main_rise"));
        const QColor fall = qv::skinColor(QStringLiteral("kTheme_main_fall"));
        const QRect inView = chartArea.translated(0, 1);
        // Rise and fall pixels are added together, so the check holds for whichever direction
        // dominates; the 20 bars contain both.
        EXPECT_GT(qvtest::countColor(shot, inView, rise, 30) + qvtest::countColor(shot, inView, fall, 30), 40)
            << tag.toStdString();
    }
}
