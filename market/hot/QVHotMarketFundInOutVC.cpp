/*
 * Shows two fund-flow lists, inflow and outflow, in two tables that share one place, with one
 * visible at a time. m_requests fetches and holds the lists; its listChanged callback leads to
 * listArrived, which reloads that tab's model, and the tables read their text back through
 * cellFor. Clicks come in through the table delegate methods, update the remembered row in
 * m_selected and go on to the dashboard's delegate. The views exist only after viewDidLoad, which
 * the first show event triggers if nothing called it before, so code that touches the tables must
 * run after it.
 */
#include "market/hot/QVHotMarketFundInOutVC.h"

#include "core/base/QVLocalized.h"
#include "data/security/QVStockItem.h"
#include "data/security/QVStockModel.h"
#include "market/hot/HotListTables.h"
#include "market/model/HotListQuoteCells.h"
#include "market/model/QVHotListRankingModel.h"
#include "ui/common/CommonToolsUI.h"
#include "ui/controls/QVBaseView.h"
#include "core/theme/QVAppFont.h"

#include <QAbstractTableModel>

#include <cmath>

namespace {
qv::ThemeColor fundNamed(const char* name) { return qv::ThemeColor::named(QString::fromLatin1(name)); }

} // namespace

// Serves one tab's five columns to its table. It copies nothing: row count and text are read from
// the panel on demand, so it must not be used once the panel's m_requests is gone.
class QVHotMarketFundInOutVC::Rows : public QVHotCellRows {
public:
    Rows(const QVHotMarketFundInOutVC* panel, int tab)
        : QVHotCellRows(5, [=] { return int(panel->requests().list(tab).size()); }, [=](int row, int column) { return panel->cellFor(tab, row, column).marketText; })
    {
    }
};

QVHotMarketFundInOutVC::QVHotMarketFundInOutVC(qint64 marketType, QWidget* parent)
    : QWidget(parent), m_requests(std::make_unique<QVHotFundFlowRequests>(marketType))
{
    m_requests->listChanged = [this](int tab) { listArrived(tab); };
}

// Qt would delete the children only in the QWidget base destructor, after m_requests is destroyed,
// and the Rows callbacks could then read a dead object.
QVHotMarketFundInOutVC::~QVHotMarketFundInOutVC()
{
    // The tables read the lists while they go: they go first.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

void QVHotMarketFundInOutVC::setDelegate(MarketSendDataDelegate* delegate)
{
    m_delegate = delegate;
    // A QPointer turns null when its object is destroyed. The flag remembers that there was an
    // object, since a delegate that is not a QObject leaves the pointer null too.
    m_delegateObject = dynamic_cast<QObject*>(delegate);
    m_delegateIsObject = m_delegateObject != nullptr;
}

void QVHotMarketFundInOutVC::viewDidLoad()
{
    if (m_loaded)
        return;
    // Set before the views are built because layoutPanel, called at the end, does nothing while it
    // is false.
    m_loaded = true;
    m_topView = new QVBaseView(this);
    m_topView->setBackgroundColor(fundNamed("kTheme_kmain_bg2"));
    QFont font = this->font();
    qv::setFontPixels(font, 12);
    m_tabView = new QVHotMarketTabView({QVLocalizedString("资金流入"), QVLocalizedString("资金流出")}, font,
                                       fundNamed("kTheme_t_main"), fundNamed("kTheme_t_focus2"),
                                       fundNamed("kTheme_kmain_bg2"), fundNamed("kTheme_btnc_tabSelBg"), this,
                                       kTitleHeight, 16, m_topView);
    auto* bottom = new QVBaseView(this);
    bottom->setBackgroundColor(fundNamed("kTheme_kmain_bg"));
    m_bottomView = bottom;
    const QStringList ids{QStringLiteral("securityCode"), QStringLiteral("name"), QStringLiteral("lastPrice"),
                          QStringLiteral("highAndLowLimited"), QStringLiteral("fundFlow")};
    for (int tab = 0; tab < 2; ++tab) {
        const QStringList titles{QVLocalizedString("代码"), QVLocalizedString("名称"), QVLocalizedString("最新价"),
                                 QVLocalizedString("涨跌幅"),
                                 tab == 0 ? QVLocalizedString("资金流入") : QVLocalizedString("资金流出")};
        auto* table = new QVHotMarketTableView(ids, titles, tab, m_bottomView);
        auto* rows = new Rows(this, tab);
        rows->setParent(table);
        qv::hotmarket::setUpListTable(table, rows, this, [this, tab](int row) { return row == m_selected[tab]; });
        table->setVisible(tab == 0);
        m_tables[tab] = table;
        m_models[tab] = rows;
    }
    // Qt does not show a child added to a parent that is already visible, and this can run from
    // showEvent, so the views are shown by hand.
    for (QWidget* w : {static_cast<QWidget*>(m_topView), static_cast<QWidget*>(m_tabView), m_bottomView})
        w->show();
    // The first request goes out before any layout: "10" rows.
    m_requests->requestFundInOutListData(0);
    layoutPanel();
}

void QVHotMarketFundInOutVC::selectMenuViewWithIndex(int index)
{
    m_curentIndex = index == 0 ? 0 : 1;
    m_tables[0]->setVisible(m_curentIndex == 0);
    m_tables[1]->setVisible(m_curentIndex == 1);
    m_requests->requestFundInOutListData(m_curentIndex);
}

void QVHotMarketFundInOutVC::widthSelfFitTabViewDidSelectIndex(QVHotMarketTabView*, int index)
{
    selectMenuViewWithIndex(index);
}

// Remembers a row without reporting it to the delegate. Only the old row's mark is removed here;
// listArrived marks the new row when the list next comes.
void QVHotMarketFundInOutVC::setSelectedRow(int tab, qint64 row)
{
    const qint64 old = m_selected[tab];
    m_selected[tab] = row;
    if (m_tables[tab] && old >= 0)
        markHotRow(m_tables[tab]->tableView()->rowViewAtRow(int(old)), false);
}

QVMarketFiledView QVHotMarketFundInOutVC::cellFor(int tab, int row, int column) const
{
    using namespace qv::hotmarket;
    const auto& list = m_requests->list(tab);
    QVMarketFiledView cell{{QStringLiteral("--"), kTitleColor}};
    if (row < 0 || row >= list.size() || !list[row])
        return cell;
    const QVStockModel& m = *list[row];
    const QString code = m.securityCode();
    const QString change = m.textForKey(QStringLiteral("highAndLowLimited"));
    switch (column) {
    case 0:
    case 1:
    case 2:
    case 3:
        cell.marketText = listQuoteCell(column, code, m.name(), m.textForKey(QStringLiteral("lastPrice")), change);
        break;
    case 4:
        cell.marketText = fundFlowCell(m.textForKey(QStringLiteral("fundFlowIn")));
        break;
    default:
        break;
    }
    return cell;
}

void QVHotMarketFundInOutVC::listArrived(int tab)
{
    if (m_models[tab])
        m_models[tab]->reload();
    // What is kept is a row number, not a stock: after a new list, row 3 marks whichever stock now
    // stands there. If the list has shrunk to 3 rows, nothing is marked, but the 3 stays
    // remembered.
    const qint64 remembered = m_selected[tab];
    if (remembered >= 0 && remembered < m_requests->list(tab).size() && m_tables[tab])
        markHotRow(m_tables[tab]->tableView()->rowViewAtRow(int(remembered), true), true);
}

void QVHotMarketFundInOutVC::tableViewSelectionDidChange(int tab, int r)
{
    if (tab != 0 && tab != 1)
        return;
    const auto& list = m_requests->list(tab);
    if (r < 0 || r >= list.size() || r == m_selected[tab])
        return;
    QVTableView* table = m_tables[tab]->tableView();
    if (m_selected[tab] >= 0 && m_selected[tab] < list.size())
        markHotRow(table->rowViewAtRow(int(m_selected[tab])), false);
    markHotRow(table->rowViewAtRow(r, true), true);
    // Stored after the old row is unmarked, which needs the old number, and before the delegate
    // call, so a delegate that asks the panel for its selected row gets the new one.
    m_selected[tab] = r;
    table->viewport()->update();
    const QVStockModel& m = *list[r];
    // A delegate that was a QObject and has been destroyed counts as none. One that never was a
    // QObject is used as it is, so it must outlive the panel or be replaced.
    MarketSendDataDelegate* d = m_delegateIsObject && !m_delegateObject ? nullptr : m_delegate;
    if (d)
        d->hotMarketTableViewDidSelectedItem(table, QVStockItem::itemWithCode(m.securityCode(), m.name(), m.dataType()), r);
}

void QVHotMarketFundInOutVC::doubleClickRow(int tab, int r)
{
    const auto& list = m_requests->list(tab);
    if (r < 0 || r >= list.size())
        return;
    const QVStockModel& m = *list[r];
    // The data type comes from the panel's market type here, while a single click passes on the
    // row's own.
    CommonToolsUI::swithToModule(1, QVariant::fromValue(QVStockItem::itemWithCode(
                                        m.securityCode(), m.name(), qv::hotmarket::genericDataType(marketType()))));
}

int QVHotMarketFundInOutVC::rowUnder(QVTableView* table, QInputEvent* event) const
{
    return qv::hotmarket::listRowUnder(table, event);
}

void QVHotMarketFundInOutVC::tableViewDidMouseClick(QVTableView* table, QInputEvent* event)
{
    tableViewSelectionDidChange(table == m_tables[0]->tableView() ? 0 : 1, rowUnder(table, event));
}

void QVHotMarketFundInOutVC::tableViewDidMouseDoubleClick(QVTableView* table, QInputEvent* event)
{
    doubleClickRow(table == m_tables[0]->tableView() ? 0 : 1, rowUnder(table, event));
}

void QVHotMarketFundInOutVC::layoutPanel()
{
    if (!m_loaded)
        return;
    const int w = width(), h = height();
    m_topView->setGeometry(0, 0, w, kTitleHeight);
    m_tabView->setGeometry(0, 0, w, kTitleHeight);
    m_bottomView->setGeometry(0, kTitleHeight, w, std::max(0, h - kTitleHeight));
    if (size() == m_currentSize)
        return;
    m_currentSize = size();
    // Counts whole rows: in a panel 300 high the title leaves 276, and (276 - 24) / 24 = 10.5
    // becomes 10.
    m_numberOfRowCount = qint64(std::trunc((m_bottomView->height() - 24) / 24.0));
    m_requests->setNumberOfRowCount(m_numberOfRowCount);
    for (QVHotMarketTableView* t : m_tables) {
        t->setGeometry(m_bottomView->rect());
        t->resizeSubviewsWithOldSize();
    }
}

void QVHotMarketFundInOutVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutPanel();
}

void QVHotMarketFundInOutVC::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_loaded)
        viewDidLoad();
}
