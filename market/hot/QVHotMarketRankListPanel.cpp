/*
 * Builds one table per sort key under a tab strip and shows the table of the current tab's
 * ranking. The rows live in the request object: its rowsChanged callback reloads the matching
 * model, which reads its texts back through cellFor(). Mouse events are turned into a ranking and
 * a row; a single click remembers the row and tells the delegate, a double click opens the
 * security. Keys, tables, models and remembered rows are all indexed by ranking, not by tab, and
 * the subclass maps one to the other. The tables exist only after viewDidLoad().
 */
#include "market/hot/QVHotMarketRankListPanel.h"

#include "core/base/QVLocalized.h"
#include "data/security/QVStockItem.h"
#include "market/hot/HotListTables.h"
#include "market/model/HotListQuoteCells.h"
#include "market/model/QVHotMarketServices.h"
#include "ui/common/CommonToolsUI.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVButton.h"
#include "ui/controls/QVSkinImage.h"
#include "core/theme/QVAppFont.h"

#include <QAbstractTableModel>

#include <cmath>

namespace {
qv::ThemeColor listNamed(const char* name) { return qv::ThemeColor::named(QString::fromLatin1(name)); }

} // namespace

// The five columns of one ranking's table.
class QVHotMarketRankListPanel::Rows : public QVHotCellRows {
public:
    // Keeps no copy of the rows: both lambdas ask the panel at each call, so the panel's request
    // object must outlive this model.
    Rows(const QVHotMarketRankListPanel* panel, int ranking)
        : QVHotCellRows(5, [=] { return int(panel->requests().rows(ranking).size()); }, [=](int row, int column) { return panel->cellFor(ranking, row, column).marketText; })
    {
    }
};

QVHotMarketRankListPanel::QVHotMarketRankListPanel(qint64 marketType, const QStringList& keys,
                                                   const QStringList& columnTitles, QWidget* parent)
    : QWidget(parent), m_requests(std::make_unique<QVHotListRankingRequests>(marketType, keys)),
      m_columnTitles(columnTitles)
{
    // -1 means no remembered row. With one entry per key from the start, a row can be set before
    // the tables are built.
    for (int i = 0; i < keys.size(); ++i)
        m_selectedRows.append(-1);
    m_requests->rowsChanged = [this](int ranking) { rowsArrived(ranking); };
}

// Members are destroyed before the QWidget base deletes its children. Left to that, the tables
// would go after m_requests, and their models could read a list already freed.
QVHotMarketRankListPanel::~QVHotMarketRankListPanel()
{
    // The tables read the lists while they go: they go first.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

void QVHotMarketRankListPanel::setDelegate(MarketSendDataDelegate* delegate)
{
    m_delegate = delegate;
    // The QPointer turns null when a QObject delegate is destroyed, and the flag tells that case
    // from a delegate that never was a QObject. The latter is kept as a bare pointer, so its owner
    // must reset it before it goes.
    m_delegateObject = dynamic_cast<QObject*>(delegate);
    m_delegateIsObject = m_delegateObject != nullptr;
}

void QVHotMarketRankListPanel::viewDidLoad()
{
    if (m_loaded)
        return;
    m_loaded = true;
    m_curentIndex = 0;
    m_topView = new QVBaseView(this);
    m_topView->setBackgroundColor(listNamed("kTheme_kmain_bg2"));
    QFont font = this->font();
    qv::setFontPixels(font, 12);
    // tabTitles() is pure virtual and can be called only once the subclass is constructed, which
    // is why the strip is built here and not in the constructor.
    m_tabView = new QVHotMarketTabView(tabTitles(), font, listNamed("kTheme_t_main"), listNamed("kTheme_t_focus2"),
                                       listNamed("kTheme_kmain_bg2"), listNamed("kTheme_btnc_tabSelBg"), this, kTitleHeight,
                                       16, m_topView);
    m_moreBtn = new QVButton(QString(), qv::commonImage(QStringLiteral("QVMarket_arrow")), false, m_topView);
    m_moreBtn->setHoverImage(qv::commonImage(QStringLiteral("QVMarket_arrow")));
    m_moreBtn->addTarget(this, [this](QVButton*) { moreBtnClick(); });
    auto* bottom = new QVBaseView(this);
    bottom->setBackgroundColor(listNamed("kTheme_kmain_bg"));
    m_bottomView = bottom;
    const QStringList ids{QStringLiteral("securityCode"), QStringLiteral("name"), QStringLiteral("lastPrice"),
                          QStringLiteral("highAndLowLimited")};
    const QStringList titles{QVLocalizedString("代码"), QVLocalizedString("名称"), QVLocalizedString("最新价"),
                             QVLocalizedString("涨跌幅")};
    for (int i = 0; i < m_requests->keys().size(); ++i) {
        // The fifth column takes the sort key itself as its id, so a ranking with the key "swing"
        // has the columns securityCode, name, lastPrice, highAndLowLimited and swing.
        auto* table = new QVHotMarketTableView(ids + QStringList{m_requests->keys()[i]},
                                               titles + QStringList{m_columnTitles.value(i)}, i,
                                               m_bottomView);
        auto* rows = new Rows(this, i);
        // The table owns its model, and both go together.
        rows->setParent(table);
        table->tableView()->setObjectName(QStringLiteral("QVMarketFiledView"));
        // The predicate looks up the remembered row at each call, so it needs no update when the
        // selection moves.
        qv::hotmarket::setUpListTable(table, rows, this,
                                      [this, i](int row) { return row == m_selectedRows.value(i, -1); });
        table->hide();
        m_tables.append(table);
        m_models.append(rows);
    }
    for (QWidget* w : {static_cast<QWidget*>(m_topView), static_cast<QWidget*>(m_tabView),
                       static_cast<QWidget*>(m_moreBtn), m_bottomView})
        w->show();
    showTableOf(currentRanking());
    // The first request comes before the first layout: it asks for "10".
    m_requests->request(currentRanking());
    layoutPanel();
}

// Null for a ranking out of range and for any ranking before the panel is loaded.
QVHotMarketTableView* QVHotMarketRankListPanel::tableOf(int ranking) const { return m_tables.value(ranking, nullptr); }

void QVHotMarketRankListPanel::showTableOf(int ranking)
{
    for (int i = 0; i < m_tables.size(); ++i)
        m_tables[i]->setVisible(i == ranking);
}

qint64 QVHotMarketRankListPanel::selectedRow(int ranking) const { return m_selectedRows.value(ranking, -1); }

// Remembers a row without telling the delegate, unlike a click; -1 forgets it. The row is not
// checked against the list, which may not have arrived yet: rowsArrived() does that before marking
// it.
void QVHotMarketRankListPanel::setSelectedRow(int ranking, qint64 row)
{
    if (ranking < 0 || ranking >= m_selectedRows.size())
        return;
    const qint64 old = m_selectedRows[ranking];
    m_selectedRows[ranking] = row;
    if (QVHotMarketTableView* t = tableOf(ranking)) {
        if (old >= 0)
            markHotRow(t->tableView()->rowViewAtRow(int(old)), false);
        t->tableView()->viewport()->update();
    }
}

bool QVHotMarketRankListPanel::refreshList(bool force) { return m_requests->refresh(currentRanking(), force); }

QVMarketFiledView QVHotMarketRankListPanel::cellFor(int ranking, int row, int column) const
{
    using namespace qv::hotmarket;
    const auto& rows = m_requests->rows(ranking);
    // The "--" stays for a row outside the list and for an unknown column.
    QVMarketFiledView cell{{QStringLiteral("--"), kTitleColor}};
    if (row < 0 || row >= rows.size())
        return cell;
    const HqDetailBySecurityCodesVO& r = rows[row];
    const QString code = QString::fromStdString(r.securitycode());
    const QString change = QString::fromStdString(r.highandlowlimited());
    switch (column) {
    case 0:
    case 1:
    case 2:
    case 3:
        cell.marketText = listQuoteCell(column, code, QString::fromStdString(r.name()),
                                        QString::fromStdString(r.lastprice()), change);
        break;
    case 4: {
        const QString key = m_requests->keys().value(ranking);
        // The value is found by field name through protobuf reflection, so one branch serves every
        // ranking: the key "entrustRatio" reads the field of that name. An unknown name gives an
        // empty text. A key must name a string field, as GetString() on another type is a fatal
        // error.
        const auto* field = r.GetDescriptor()->FindFieldByName(key.toStdString());
        const QString text = field ? QString::fromStdString(r.GetReflection()->GetString(r, field)) : QString();
        cell.marketText = rankingValueCell(key, text);
        break;
    }
    default:
        break;
    }
    return cell;
}

void QVHotMarketRankListPanel::rowsArrived(int ranking)
{
    if (Rows* rows = m_models.value(ranking, nullptr))
        rows->reload();
    // What is remembered is a position, not a security: if row 3 was chosen, row 3 is marked again
    // whatever stock now stands there. A list too short for it leaves the memory as it is, so a
    // longer one later gets the mark back.
    const qint64 remembered = selectedRow(ranking);
    if (remembered >= 0 && remembered < m_requests->rows(ranking).size())
        if (QVHotMarketTableView* t = tableOf(ranking))
            markHotRow(t->tableView()->rowViewAtRow(int(remembered), true), true);
}

void QVHotMarketRankListPanel::tableViewSelectionDidChange(int ranking, int r)
{
    const auto& rows = m_requests->rows(ranking);
    // Also drops the -1 that rankingOfTable() gives for a table it does not know.
    if (r < 0 || r >= rows.size() || ranking < 0 || ranking >= m_selectedRows.size())
        return;
    // A second click on the remembered row is not reported again.
    if (r == m_selectedRows[ranking])
        return;
    QVTableView* table = tableOf(ranking)->tableView();
    const qint64 previous = m_selectedRows[ranking];
    // The list may have become shorter since that row was remembered.
    if (previous >= 0 && previous < currentDataArr().size())
        markHotRow(table->rowViewAtRow(int(previous)), false);
    markHotRow(table->rowViewAtRow(r, true), true);
    // Stored before the delegate is called, so a delegate that asks selectedRow() gets the new
    // row.
    m_selectedRows[ranking] = r;
    table->viewport()->update();
    const HqDetailBySecurityCodesVO& row = rows[r];
    const QVStockItem item = QVStockItem::itemWithCode(QString::fromStdString(row.securitycode()),
                                                       QString::fromStdString(row.name()),
                                                       QString::fromStdString(row.datatype()));
    // A QObject delegate that has been destroyed counts as none; m_delegate alone would still hold
    // its old address.
    MarketSendDataDelegate* d = m_delegateIsObject && !m_delegateObject ? nullptr : m_delegate;
    if (d)
        d->hotMarketTableViewDidSelectedItem(table, item, r);
}

void QVHotMarketRankListPanel::doubleClickRow(int ranking, int r)
{
    const auto& rows = m_requests->rows(ranking);
    if (r < 0 || r >= rows.size())
        return;
    const HqDetailBySecurityCodesVO& row = rows[r];
    // The data type comes from the panel's market here, whereas a single click passes the row's
    // own.
    const QVStockItem item = QVStockItem::itemWithCode(QString::fromStdString(row.securitycode()),
                                                       QString::fromStdString(row.name()),
                                                       qv::hotmarket::genericDataType(marketType()));
    CommonToolsUI::swithToModule(1, QVariant::fromValue(item));
}

void QVHotMarketRankListPanel::moreBtnClick()
{
    // The market's full list, sorted by the tab's key, and brought on screen as the other
    // panels' more buttons bring theirs.
    const qint64 listType = qv::hotmarket::fullListType(marketType());
    const auto& services = qv::HotMarketServices::current();
    // The list is told its sort key before the page is selected; either callback may be unset.
    if (services.reloadTableData)
        services.reloadTableData(listType, currentKey(), 1);
    // The empty item says that no single security was chosen.
    if (services.selectViewWithMarketType)
        services.selectViewWithMarketType(qv::hotmarket::marketTabOf(marketType()), QString::number(listType),
                                          QVariant::fromValue(QVStockItem::itemWithCode(QString(), QString(), QString())));
}

void QVHotMarketRankListPanel::widthSelfFitTabViewDidSelectIndex(QVHotMarketTabView*, int index)
{
    // Stored first, because currentRanking() derives from it. The table is then switched at once,
    // with the rows it already has, and the request follows.
    m_curentIndex = index;
    showTableOf(currentRanking());
    m_requests->request(currentRanking());
}

int QVHotMarketRankListPanel::rankingOfTable(QVTableView* table) const
{
    for (int i = 0; i < m_tables.size(); ++i)
        if (m_tables[i]->tableView() == table)
            return i;
    return -1;
}

int QVHotMarketRankListPanel::rowUnder(QVTableView* table, QInputEvent* event) const
{
    return qv::hotmarket::listRowUnder(table, event);
}

void QVHotMarketRankListPanel::tableViewDidMouseClick(QVTableView* table, QInputEvent* event)
{
    tableViewSelectionDidChange(rankingOfTable(table), rowUnder(table, event));
}

void QVHotMarketRankListPanel::tableViewDidMouseDoubleClick(QVTableView* table, QInputEvent* event)
{
    doubleClickRow(rankingOfTable(table), rowUnder(table, event));
}

void QVHotMarketRankListPanel::layoutPanel()
{
    // Resizes before the first show find no child widgets yet.
    if (!m_loaded)
        return;
    const int w = width(), h = height();
    m_topView->setGeometry(0, 0, w, kTitleHeight);
    m_tabView->setGeometry(0, 0, std::max(0, w - 20), kTitleHeight);
    m_moreBtn->setGeometry(w - 20, 4, 16, 16);
    m_bottomView->setGeometry(0, kTitleHeight, w, std::max(0, h - kTitleHeight));
    // Past this point the work depends on the size alone. m_currentSize starts invalid, so the
    // first call always goes on.
    if (size() == m_currentSize)
        return;
    m_currentSize = size();
    // Counts whole rows of 24 pixels after taking off 24: a panel 300 high has a lower part of
    // 276, and 252 / 24 = 10.5 gives 10 rows.
    m_requests->setNumberOfRowCount(qint64(std::trunc((m_bottomView->height() - 24) / 24.0)));
    // Hidden tables are sized too, so a tab change needs no layout.
    for (QVHotMarketTableView* t : m_tables) {
        t->setGeometry(m_bottomView->rect());
        t->resizeSubviewsWithOldSize();
    }
}

void QVHotMarketRankListPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutPanel();
}

void QVHotMarketRankListPanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Later shows keep the tables, the tab and the remembered rows.
    if (!m_loaded)
        viewDidLoad();
}
