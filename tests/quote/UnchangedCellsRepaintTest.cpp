// The quote views set every field again at each push: a field whose text and colour stayed is
// not drawn again (quote box cells, labels, broker queue tables), and one that changed is.
#include "quote/QVStockInfoCell.h"
#include "quote/broker/DealBrokerTable.h"
#include "tests/ui/controls/ControlTestSupport.h"
#include "ui/controls/QVLabel.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Counts the paint events of one widget.
class RepaintTally : public QObject {
public:
    // Qt removes the filter when the tally is destroyed, so a tally can live on the stack, as in
    // paintsAfter, while the widget lives on.
    explicit RepaintTally(QWidget* w) { w->installEventFilter(this); }
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // False passes the event on, so the widget still draws itself as it would unwatched.
        return false;
    }
};

// Delivers the pending update requests, so that every paint an update asked for has happened.
void deliverPendingPaints()
{
    // Handling one event can post another, such as a layout request that ends in an update, so a
    // single round could return with a paint still due.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// Shows the widget, lets its first paints happen, then runs `again` and counts its paints.
int paintsAfter(QWidget* shown, QWidget* painted, const std::function<void()>& again)
{
    shown->show();
    // EXPECT and not ASSERT, because ASSERT returns without a value and this function returns an
    // int. If the window is not exposed no paints arrive, and a case that expects none would pass
    // without testing anything.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(shown));
    deliverPendingPaints();
    // The tally starts only after the first paints are through, since showing a widget draws it
    // whatever its fields hold.
    RepaintTally tally(painted);
    again();
    deliverPendingPaints();
    return tally.paints;
}

const qv::ThemeColor kSecondary = qv::ThemeColor::named(QStringLiteral("kTheme_t_secondary"));
const qv::ThemeColor kMain = qv::ThemeColor::named(QStringLiteral("kTheme_t_main"));
const qv::ThemeColor kRise = qv::ThemeColor::named(QStringLiteral("kTheme_main_rise"));

} // namespace

class UnchangedCellsRepaint : public ::testing::Test {
protected:
    void SetUp() override { controltest::useSkin(0); }
};

TEST_F(UnchangedCellsRepaint, QuoteBoxCellDrawsAgainOnlyWhenItsFieldChanged)
{
    struct Case {
        const char* what;
        const char* title;
        const char* detail;
        qv::ThemeColor detailColor;
        // The width is applied before the fields are set again. 132 is the starting width, so
        // there the resize changes nothing; only the 90 case tests the cell's size.
        int width;
        bool drawn;
    };
    const Case cases[] = {
        {"the same field", "最高", "548.000", kMain, 132, false},
        {"a new value", "最高", "549.000", kMain, 132, true},
        {"a new colour", "最高", "548.000", kRise, 132, true},
        {"a new label", "最低", "548.000", kMain, 132, true},
        {"a narrower cell", "最高", "548.000", kMain, 90, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QVStockInfoCell cell;
        // Each case fills and fits a cell of its own before showing it, so no fields carry over
        // from the case before.
        cell.resize(132, 18);
        cell.setTitle(QStringLiteral("最高"), kSecondary);
        cell.setDetail(QStringLiteral("548.000"), kMain);
        cell.updateTextFrame();
        const int paints = paintsAfter(&cell, &cell, [&] {
            cell.resize(c.width, 18);
            cell.setTitle(QString::fromUtf8(c.title), kSecondary);
            cell.setDetail(QString::fromUtf8(c.detail), c.detailColor);
            cell.updateTextFrame();
        });
        // Qt may merge several update requests into one paint, so the test compares none with some
        // and leaves the exact count to the message.
        EXPECT_EQ(paints > 0, c.drawn) << paints << " paints";
    }
}

// A refit after the value changed is the fit a new cell makes of the same texts.
TEST_F(UnchangedCellsRepaint, QuoteBoxCellRefitsWhenTheValueWidens)
{
    QVStockInfoCell cell;
    cell.resize(110, 18);
    cell.setTitle(QStringLiteral("成交额"), kSecondary);
    cell.setDetail(QStringLiteral("1.0亿"), kMain);
    cell.updateTextFrame();
    // This second call finds nothing changed, and it must not cause the fit after the longer value
    // to be skipped: 1.0亿 has 4 characters, 426888.08亿 has 10, in the same 110 pixels.
    cell.updateTextFrame();
    cell.setDetail(QStringLiteral("426888.08亿"), kMain);
    cell.updateTextFrame();
    QVStockInfoCell fresh;
    fresh.resize(110, 18);
    fresh.setTitle(QStringLiteral("成交额"), kSecondary);
    fresh.setDetail(QStringLiteral("426888.08亿"), kMain);
    fresh.updateTextFrame();
    EXPECT_EQ(cell.detailFontSize(), fresh.detailFontSize());
    EXPECT_EQ(cell.titleFontSize(), fresh.titleFontSize());
    EXPECT_EQ(cell.detailFrame(), fresh.detailFrame());
    EXPECT_EQ(cell.titleWidth(), fresh.titleWidth());
}

TEST_F(UnchangedCellsRepaint, LabelDrawsAgainOnlyForANewColour)
{
    for (const bool newColour : {false, true}) {
        SCOPED_TRACE(newColour ? "new colour" : "same colour");
        QVLabel label(QStringLiteral("3.20%"));
        label.resize(60, 18);
        label.setTextColor(kMain);
        label.setBackgroundColor(kSecondary);
        // Text and background are repeated in both rounds, so a paint in the second round can only
        // come from the text colour.
        const int paints = paintsAfter(&label, &label, [&] {
            label.setText(QStringLiteral("3.20%"));
            label.setTextColor(newColour ? kRise : kMain);
            label.setBackgroundColor(kSecondary);
        });
        EXPECT_EQ(paints > 0, newColour) << paints << " paints";
    }
}

TEST_F(UnchangedCellsRepaint, BrokerTableDrawsAgainOnlyForNewRows)
{
    using qv::BrokerPanel::Cell;
    auto row = [](const char* level, const char* code, const char* name) {
        Cell c;
        c.level = QString::fromUtf8(level);
        c.levelColor = QStringLiteral("kTheme_t_main");
        c.code.text = QString::fromUtf8(code);
        c.name.text = QString::fromUtf8(name);
        return c;
    };
    const QList<Cell> rows{row("买1", "6998", "中国投资"), row("", "5338", "高盛"), row("买2", "8738", "摩根")};
    struct Case {
        const char* what;
        QList<Cell> next;
        bool drawn;
    };
    // QList copies on write, so renaming a broker in this copy leaves `rows` as it is for the
    // other cases and for the starting state.
    QList<Cell> renamed = rows;
    renamed[1].name.text = QStringLiteral("瑞银");
    const Case cases[] = {
        {"the same rows", rows, false},
        {"a broker renamed", renamed, true},
        {"a row fewer", rows.mid(0, 2), true},
        {"a wider level mark", {row("Sell10", "6998", "CICC")}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DealBrokerTable table;
        table.resize(200, 100);
        table.setCells(rows);
        const int levelWidth = table.levelWidth();
        // The rows are drawn on the viewport, which receives its own paint events; a tally on the
        // table itself would miss them.
        const int paints = paintsAfter(&table, table.viewport(), [&] { table.setCells(c.next); });
        EXPECT_EQ(paints > 0, c.drawn) << paints << " paints";
        EXPECT_EQ(table.cells(), c.next);
        // The other cases have 3, 3 and 2 rows, so a single row picks out the wider mark.
        if (c.next.size() == 1) {
            EXPECT_GT(table.levelWidth(), levelWidth) << "the level column widens to its widest mark";
            // The width has to follow the rows now set, not the widest mark the table has ever
            // held.
            table.setCells(rows);
            EXPECT_EQ(table.levelWidth(), levelWidth) << "and narrows back";
        }
    }
}
