/*
 * Sets up the list tables of the dashboard panels and fits their columns to the width at hand.
 * setUpListTable attaches the model, installs a resize filter on the viewport and gives the view a
 * factory for its rows. On each viewport resize the filter asks uniformColumnWidths for new widths
 * and puts them on the header. listRowUnder is separate and turns an input event into a row.
 */
#include "market/hot/HotListTables.h"

#include "market/hot/QVHotMarketTableView.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/table/QVTableRowView.h"
#include "ui/table/QVTableView.h"

#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>

namespace qv::hotmarket {

namespace {

// Child of the view it serves, so it lives as long as the view and needs no other owner.
class UniformColumns : public QObject {
public:
    UniformColumns(QVTableView* view, QList<QVHotMarketColumn> columns)
        : QObject(view), m_view(view), m_columns(std::move(columns))
    {
    }

    void apply()
    {
        // The widths are worked out from the columns' own figures and not from the header's
        // present sizes, so repeated resizing does not add up rounding errors.
        const QList<int> widths = uniformColumnWidths(m_columns, m_view->viewport()->width());
        QHeaderView* header = m_view->horizontalHeader();
        for (int c = 0; c < widths.size() && c < header->count(); ++c)
            if (header->sectionSize(c) != widths[c])
                header->resizeSection(c, widths[c]);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize && watched == m_view->viewport())
            apply();
        return QObject::eventFilter(watched, event);
    }

private:
    QVTableView* m_view;
    QList<QVHotMarketColumn> m_columns;
};

} // namespace

// Example: widths 100 (no maximum) and 50 (maximum 60) in 190 pixels leave 40 to share. Round one
// adds 20 to the first and 10 to the second, which meets its bound; round two gives the last 10 to
// the first, for 130 and 60. If the lower bounds do not fit, the sum stays above `available`.
QList<int> uniformColumnWidths(const QList<QVHotMarketColumn>& columns, int available)
{
    QList<double> widths;
    for (const QVHotMarketColumn& c : columns)
        widths << double(c.width);
    if (columns.isEmpty() || available <= 0) {
        QList<int> out;
        for (double w : widths)
            out << int(w);
        return out;
    }
    double total = 0;
    for (double w : widths)
        total += w;
    // The difference is shared equally among the columns that can still move, again and again
    // while a share takes one to its bound; growth past every bound goes to the unbounded ones.
    double left = double(available) - total;
    // A round either uses up the difference or takes a column to its bound, so one round more than
    // there are columns is enough.
    for (int round = 0; round < columns.size() + 1 && std::abs(left) >= 0.5; ++round) {
        QList<int> movable;
        for (int c = 0; c < columns.size(); ++c) {
            const QVHotMarketColumn& col = columns[c];
            const bool growing = left > 0;
            if (growing && (col.maxWidth <= 0 || widths[c] < col.maxWidth))
                movable << c;
            else if (!growing && widths[c] > std::max(col.minWidth, 20))
                movable << c;
        }
        if (movable.isEmpty())
            break;
        const double share = left / double(movable.size());
        for (int c : movable) {
            const QVHotMarketColumn& col = columns[c];
            double next = widths[c] + share;
            if (share > 0 && col.maxWidth > 0)
                next = std::min(next, double(col.maxWidth));
            if (share < 0)
                next = std::max(next, double(std::max(col.minWidth, 20)));
            left -= next - widths[c];
            widths[c] = next;
        }
    }
    // Whole pixels that add up to the width given where it was reached.
    QList<int> out;
    // The fraction cut from one column is carried to the next: three widths of 33.33 become 33, 33
    // and 34. The 1e-9 keeps a sum just short of a whole number from losing a pixel.
    double carry = 0;
    for (double w : widths) {
        const double exact = w + carry;
        const int whole = int(std::floor(exact + 1e-9));
        carry = exact - whole;
        out << whole;
    }
    return out;
}

void setUpListTable(QVHotMarketTableView* table, QAbstractItemModel* rows, QVTableViewEventDelegate* events,
                    std::function<bool(int row)> chosen)
{
    QVTableView* view = table->tableView();
    view->setModel(rows);
    // Needs the model set first, as the header has no sections without one.
    for (int c = 0; c < table->columns().size(); ++c)
        view->horizontalHeader()->resizeSection(c, table->columns()[c].width);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Uniform autoresizing: a width change is shared by every column within its bounds; what the
    // bounded columns cannot take goes to those without a bound (the name).
    auto* fit = new UniformColumns(view, table->columns());
    view->viewport()->installEventFilter(fit);
    fit->apply();
    view->setEventDelegate(events);
    view->setRowViewFactory([chosen = std::move(chosen)](int row) {
        const auto named = [](const char* name) { return qv::ThemeColor::named(QString::fromLatin1(name)); };
        auto v = std::make_unique<QVTableRowView>(24, true);
        v->setDefBgColor(named("kTheme_kmain_bg"));
        v->setSelColor(named("kTheme_grid_selected"));
        v->setHoverColor(named("kTheme_grid_bottomline"));
        // `chosen` is asked when the row view is made, so it must not be empty and must give the
        // selection of that moment.
        markHotRow(v.get(), chosen(row));
        return v;
    });
}

int listRowUnder(QVTableView* table, QInputEvent* event)
{
    if (auto* mouse = dynamic_cast<QMouseEvent*>(event))
        return table->rowAt(int(table->viewport()->mapFromGlobal(mouse->globalPosition()).y()));
    return table->currentIndex().isValid() ? table->currentIndex().row() : -1;
}

} // namespace qv::hotmarket
