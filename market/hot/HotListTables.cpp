#include "market/hot/HotListTables.h"

#include "market/hot/QVHotMarketTableView.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/table/QVTableRowView.h"
#include "ui/table/QVTableView.h"

#include <QHeaderView>
#include <QMouseEvent>

namespace qv::hotmarket {

void setUpListTable(QVHotMarketTableView* table, QAbstractItemModel* rows, QVTableViewEventDelegate* events,
                    std::function<bool(int row)> chosen)
{
    QVTableView* view = table->tableView();
    view->setModel(rows);
    for (int c = 0; c < table->columns().size(); ++c)
        view->horizontalHeader()->resizeSection(c, table->columns()[c].width);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->horizontalHeader()->setStretchLastSection(true);
    view->setEventDelegate(events);
    view->setRowViewFactory([chosen = std::move(chosen)](int row) {
        const auto named = [](const char* name) { return qv::ThemeColor::named(QString::fromLatin1(name)); };
        auto v = std::make_unique<QVTableRowView>(24, true);
        v->setDefBgColor(named("kTheme_kmain_bg"));
        v->setSelColor(named("kTheme_grid_selected"));
        v->setHoverColor(named("kTheme_grid_bottomline"));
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
