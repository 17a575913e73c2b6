/*
 * Drives a panel of two ranking tables, one descending and one ascending, that share a single
 * request object. That object holds both lists and calls back when one changes; the matching table
 * then reloads and fetches its cells through cellForRow. A click goes the other way, moving the
 * highlight and handing the item to the delegate. Changing tabs drops the selection, empties the
 * lists and requests again. Widgets exist only once viewDidLoad has run, so code that can run
 * earlier checks m_loaded or null pointers.
 */
#include "market/hot/QVHotMarketZdVC.h"

#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "core/config/QVClientConfig.h"
#include "data/security/QVStockItem.h"
#include "data/security/QVStockModel.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "models/market/QVBaseMarketListModel.h"
#include "ui/common/CommonToolsUI.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVButton.h"
#include "ui/controls/QVSkinImage.h"
#include "models/watchlist/QVOptionalStocksManager.h"
#include "core/theme/QVAppFont.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

#include <cmath>

using qv::hotmarket::CellText;

namespace {
qv::ThemeColor zdNamed(const char* name) { return qv::ThemeColor::named(QString::fromLatin1(name)); }

} // namespace

// The four columns of one table, drawn from the panel's cells.
class QVHotMarketZdVC::Rows : public QVHotCellRows {
public:
    // Both functions read the panel at call time, so this model keeps no copy of the data and a
    // reload is enough after a change. The row count comes from the panel's height, not from the
    // list's length; cellForRow fills the rows beyond the list with "--".
    Rows(const QVHotMarketZdVC* panel, bool descending)
        : QVHotCellRows(4, [=] { return int(panel->numberOfRow()); },
                        [=](int row, int column) {
                            const QVHotZdTableCell c = panel->cellForRow(descending, row);
                            return column == 0 ? c.code : column == 1 ? c.name : column == 2 ? c.zd : c.zdf;
                        })
    {
    }
};

// The constructor is private, so this is how other classes make a panel. Ownership follows the Qt
// parent; without one, the caller has to delete it.
QVHotMarketZdVC* QVHotMarketZdVC::initHotMarketZdVCWithMarketType(qint64 marketType, qint64 loadType, QWidget* parent)
{
    return new QVHotMarketZdVC(marketType, loadType, parent);
}

QVHotMarketZdVC::QVHotMarketZdVC(qint64 marketType, qint64 loadType, QWidget* parent)
    : QWidget(parent), m_requests(std::make_unique<QVHotRankingRequests>(marketType, loadType))
{
    // The request object names the list that changed by its order text, so only that table
    // reloads. Any order other than kDESC counts as ascending.
    m_requests->listChanged = [this](const QString& order) { reloadTable(order == QVHotRankingRequests::kDESC); };
    m_requests->firstDescending = [this](const std::shared_ptr<QVStockModel>& first) { selectFirstGainer(first); };
}

QVHotMarketZdVC::~QVHotMarketZdVC()
{
    // The observer's callback captures this, so it has to be gone before the members it uses are
    // destroyed.
    QVNotificationCenter::defaultCenter().removeObserver(this);
    // The tables read the lists while they go: they go first.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

void QVHotMarketZdVC::setDelegate(MarketSendDataDelegate* delegate)
{
    m_delegate = delegate;
    // If the delegate is also a QObject, the QPointer becomes null when that object is destroyed.
    // The flag keeps that case apart from a delegate that is no QObject, for which the pointer is
    // null from the start.
    m_delegateObject = dynamic_cast<QObject*>(delegate);
    m_delegateIsObject = m_delegateObject != nullptr;
}

QString QVHotMarketZdVC::computeSecondTit() const
{
    const qint64 type = QVClientConfig::shareClientConfig().befAfterMarketType();
    return type == 1 || type == -1 ? QVLocalizedString("盘前涨跌幅") : QVLocalizedString("盘后涨跌幅");
}

// A title's position is the tab index that later selects the ranking and the last column's
// content, so reordering titles changes what a tab shows. For the US with load type 1, the ETF
// title stands at 1 while US data is shown and at 0 while it is hidden; cellForRow allows for
// both.
QStringList QVHotMarketZdVC::tabTitles(qint64 marketType, qint64 loadType, bool usDataShown, qint64 befAfterMarketType)
{
    const auto tr = [](const char* key) { return QVLocalizedString(key); };
    switch (marketType) {
    case 0:
        return loadType == 0 ? QStringList{tr("涨跌幅"), tr("港股通涨跌幅")} : QStringList{tr("5分钟涨速"), tr("ETF涨跌幅")};
    case 1:
        return loadType == 0 ? QStringList{tr("涨跌幅"), tr("沪股通涨跌幅"), tr("深股通涨跌幅")} : QStringList{tr("5分钟涨速")};
    case 2:
        if (loadType == 0) {
            if (!usDataShown)
                return {tr("主要美股涨跌幅")};
            const bool pre = befAfterMarketType == 1 || befAfterMarketType == -1;
            return {tr("主要美股涨跌幅"), pre ? tr("盘前涨跌幅") : tr("盘后涨跌幅")};
        }
        return usDataShown ? QStringList{tr("主要美股5分钟涨速"), tr("ETF涨跌幅")} : QStringList{tr("ETF涨跌")};
    default:
        return {};
    }
}

void QVHotMarketZdVC::viewDidLoad()
{
    if (m_loaded)
        return;
    // Set before anything is built, because layoutPanel does nothing while it is false and
    // initTabMenu calls it below. The widgets that layoutPanel touches must therefore be made
    // before initTabMenu runs.
    m_loaded = true;
    m_topView = new QVBaseView(this);
    m_topView->setBackgroundColor(zdNamed("kTheme_kmain_bg2"));
    m_marginLineView = new QVBaseView(this);
    m_marginLineView->setBackgroundColor(zdNamed("kTheme_f_main"));
    auto* bottom = new QVBaseView(this);
    bottom->setBackgroundColor(zdNamed("kTheme_kmain_bg"));
    m_bottomView = bottom;
    m_lineView = new QVBaseView(m_bottomView);
    m_lineView->setBackgroundColor(zdNamed("kTheme_FundFlow_Line"));
    m_jumpBtn = new QVButton(QString(), qv::commonImage(QStringLiteral("QVMarket_arrow")), false, m_topView);
    m_jumpBtn->hide();

    for (bool descending : {true, false}) {
        auto* table = new QVTableView(m_bottomView);
        auto* rows = new Rows(this, descending);
        // Qt's views do not take ownership of a model, so the table becomes its parent and deletes
        // it.
        rows->setParent(table);
        table->setObjectName(descending ? QStringLiteral("HotZdDESCTableCellView") : QStringLiteral("HotZdASCTableCellView"));
        table->setModel(rows);
        table->horizontalHeader()->hide();
        // The minimum is lowered as well, since a larger minimum would win over the default
        // height. The same 24 is used for the row views and for the row count in layoutPanel, so
        // the three have to change together.
        table->verticalHeader()->setDefaultSectionSize(24);
        table->verticalHeader()->setMinimumSectionSize(24);
        table->setTableBackgroundColor(zdNamed("kTheme_kmain_bg"));
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The code and the figures keep their widths; the name takes the rest.
        QHeaderView* header = table->horizontalHeader();
        header->setSectionResizeMode(QHeaderView::Fixed);
        header->resizeSection(0, kCodeWidth);
        header->resizeSection(2, kFigureWidth);
        header->resizeSection(3, kFigureWidth);
        // This has to follow the call that makes all sections Fixed, which would otherwise undo
        // the stretch. Both need the model to be set already, because the sections come from its
        // columns.
        header->setSectionResizeMode(1, QHeaderView::Stretch);
        table->setEventDelegate(this);
        // The highlight is taken from the stored selection when a row view is made, so a view
        // created after the selection was set comes up marked without a further call.
        table->setRowViewFactory([this, descending](int row) {
            auto v = std::make_unique<QVTableRowView>(24, true);
            v->setDefBgColor(zdNamed("kTheme_kmain_bg"));
            v->setSelColor(zdNamed("kTheme_grid_selected"));
            v->setHoverColor(zdNamed("kTheme_grid_bottomline"));
            markHotRow(v.get(), row == (descending ? m_descSelRow : m_ascSelRow));
            return v;
        });
        (descending ? m_descTable : m_ascTable) = table;
        (descending ? m_descRows : m_ascRows) = rows;
    }
    // Made while the panel may be coming on screen: shown explicitly.
    for (QWidget* w : {static_cast<QWidget*>(m_topView), static_cast<QWidget*>(m_marginLineView), m_bottomView,
                       static_cast<QWidget*>(m_lineView), static_cast<QWidget*>(m_descTable),
                       static_cast<QWidget*>(m_ascTable)})
        w->show();
    // The first request, then the tab row.
    m_requests->refreshData(false);
    initTabMenu();
    m_jumpBtn->hide();
    // Only a US panel has a title that depends on the extended-hours state. The destructor removes
    // the observer again.
    if (marketType() == 2)
        QVNotificationCenter::defaultCenter().addObserver(this, QVClientConfig::KStockBefAfterMarketNotification,
                                                          [this](const QVNotification&) { usMarketStateChanged(); });
    layoutPanel();
}

void QVHotMarketZdVC::initTabMenu()
{
    // Deletion waits for the event loop, so the old strip stays valid if this call was made from
    // one of its own handlers.
    if (m_tabMenu)
        m_tabMenu->deleteLater();
    m_tabMenu = nullptr;
    const bool shown = UserModel::currentUser().marketPermission().displayUSMarket;
    m_secondTit = computeSecondTit();
    const QStringList titles =
        tabTitles(marketType(), hotType(), shown, QVClientConfig::shareClientConfig().befAfterMarketType());
    QFont font = this->font();
    qv::setFontPixels(font, 12);
    m_tabMenu = new QVHotMarketTabView(titles, font, zdNamed("kTheme_t_main"), zdNamed("kTheme_t_focus2"),
                                       zdNamed("kTheme_kmain_bg2"), zdNamed("kTheme_btnc_tabSelBg"), this, kTitleHeight,
                                       16, m_topView);
    m_tabMenu->show();
    // The new strip was created after the button and so lies above it among the children of
    // m_topView; raising the button puts it back on top.
    m_jumpBtn->raise();
    layoutPanel();
}

void QVHotMarketZdVC::switchUSStockNotiEvent()
{
    // The tab row needs m_topView and m_jumpBtn, which do not exist before the panel is built.
    if (!m_loaded)
        viewDidLoad();
    initTabMenu();
    const bool shown = UserModel::currentUser().marketPermission().displayUSMarket;
    // With US data hidden, a panel of nonzero load type passes 1, the place the ETF title has in
    // the two-title US strip. In the other cases the first tab is chosen.
    const int tab = shown ? 0 : hotType() != 0 ? 1 : 0;
    // Through the tab change itself, so the lists are emptied and asked for at once.
    widthSelfFitTabViewDidSelectIndex(m_tabMenu, tab);
}

void QVHotMarketZdVC::usMarketStateChanged()
{
    // Only this combination has an extended-hours title at position 1. It is replaced in place, so
    // neither the selection nor the lists are touched.
    if (marketType() != 2 || hotType() != 0 || !UserModel::currentUser().marketPermission().displayUSMarket)
        return;
    m_secondTit = computeSecondTit();
    if (m_tabMenu)
        m_tabMenu->updateTitle(m_secondTit, 1);
}

void QVHotMarketZdVC::widthSelfFitTabViewDidSelectIndex(QVHotMarketTabView*, int index)
{
    // The stored rows are positions in the old ranking and mean nothing in the next one. They are
    // cleared directly, so the delegate is not told.
    m_ascSelRow = -1;
    m_descSelRow = -1;
    // Set before the reloads because cellForRow chooses between change and speed by the current
    // tab.
    m_requests->setCurrentIndex(index);
    if (m_jumpBtn)
        m_jumpBtn->hide();
    // With the lists emptied, the reloads below show "--" in the rows until an answer arrives,
    // instead of the old tab's figures under the new tab.
    m_requests->clearLists();
    reloadTable(true);
    reloadTable(false);
    m_requests->requestSelectIndexData(index, true);
}

bool QVHotMarketZdVC::judgeIsEmptyTable() const
{
    // One empty list is enough; both must have entries for this to be false.
    return m_requests->ascArray().isEmpty() || m_requests->descArray().isEmpty();
}

void QVHotMarketZdVC::setASCSelRow(qint64 row)
{
    // Unlike a click, this leaves the other table's selection alone and reports nothing to the
    // delegate. The same holds for setDESCSelRow.
    m_ascSelRow = row;
    reloadTable(false);
}

void QVHotMarketZdVC::setDESCSelRow(qint64 row)
{
    m_descSelRow = row;
    reloadTable(true);
}

const QVHotRankingRequests::List& QVHotMarketZdVC::listOf(bool descending) const
{
    return descending ? m_requests->descArray() : m_requests->ascArray();
}

void QVHotMarketZdVC::reloadTable(bool descending)
{
    // The row models are null until viewDidLoad has run, and a list or a selection may be set
    // before that.
    if (Rows* rows = descending ? m_descRows : m_ascRows)
        rows->reload();
}

QVHotZdTableCell QVHotMarketZdVC::cellForRow(bool descending, int row) const
{
    using namespace qv::hotmarket;
    const QString title = kTitleColor;
    QVHotZdTableCell cell{{QStringLiteral("--"), title}, {QStringLiteral("--"), title}, {QStringLiteral("--"), title},
                          {QStringLiteral("--"), title}};
    const auto& list = listOf(descending);
    // An ordinary case, not only a guard: the table has as many rows as fit its height, which can
    // be more than the list holds.
    if (row < 0 || row >= list.size() || !list[row])
        return cell;
    const QVStockModel& m = *list[row];
    const QString code = m.securityCode();
    cell.code.text = codeWithoutSuffix(code);
    cell.name.text = m.name();
    const QVOptionalStocksManager* watchlist = QVOptionalStocksManager::current();
    if (watchlist && watchlist->judgeCurrentStockIsExistInOptionalListWithCode(code))
        cell.code.colorName = cell.name.colorName = kWatchlistColor;
    // The change also colours the price, so both figures share one colour even when the last
    // column shows the speed.
    const QString change = m.textForKey(QStringLiteral("highAndLowLimited"));
    cell.zd = {m.textForKey(QStringLiteral("lastPrice")), signColorName(change)};
    // The speed is shown only for a nonzero load type on tab 0, except for the US with its data
    // hidden, where tab 0 is the ETF ranking. Hong Kong with load type 1 thus shows the speed on
    // tab 0 and the change on tab 1.
    const bool usShown = UserModel::currentUser().marketPermission().displayUSMarket;
    const int tab = currentIndex();
    // Changes and five-minute speeds are percentages, shown as the dashboard's other panels show
    // them: signed, two decimals and "%".
    if (hotType() == 0 || !(tab == 0 && !(marketType() == 2 && !usShown))) {
        cell.zdf = {percentCellText(change), signColorName(change)};
    } else {
        const QString speed = m.textForKey(QStringLiteral("speed"));
        cell.zdf = {percentCellText(speed), signColorName(speed)};
    }
    return cell;
}

void QVHotMarketZdVC::tableViewSelectionDidChange(QVTableView* table, int n)
{
    const bool descending = table == m_descTable;
    if (!descending && table != m_ascTable)
        return;
    // A reference, so that the assignment below writes to the member of the table that was
    // clicked.
    qint64& stored = descending ? m_descSelRow : m_ascSelRow;
    const auto& list = listOf(descending);
    // Choosing the selected row again does nothing, so the delegate hears of a row once until the
    // selection changes.
    if (n == stored)
        return;
    if (stored >= 0 && stored < list.size())
        markHotRow(table->rowViewAtRow(int(stored)), false);
    if (n >= 0 && n < list.size())
        markHotRow(table->rowViewAtRow(n, true), true);
    stored = n;
    (descending ? m_ascSelRow : m_descSelRow) = -1;
    // The other table's selection was cleared just before, which keeps one highlight across both;
    // its row views read that value when they are made.
    reloadTable(!descending);
    table->viewport()->update();
    // A click on a filler row still moves the selection, but there is no item to report.
    if (list.isEmpty() || n < 0 || n >= m_numberOfRow || n >= list.size())
        return;
    const QVStockModel& m = *list[n];
    const QVStockItem item = QVStockItem::itemWithCode(m.securityCode(), m.name(), m.dataType());
    // A delegate that was a QObject and has been destroyed counts as none. One that is no QObject
    // is used as stored, so it must outlive the panel or be reset through setDelegate.
    MarketSendDataDelegate* d = m_delegateIsObject && !m_delegateObject ? nullptr : m_delegate;
    if (d)
        d->hotMarketTableViewDidSelectedItem(table, item, n);
}

void QVHotMarketZdVC::selectFirstGainer(const std::shared_ptr<QVStockModel>& first)
{
    // Stored directly instead of through tableViewSelectionDidChange, which would report nothing
    // if row 0 were already selected.
    m_descSelRow = 0;
    reloadTable(true);
    if (!first)
        return;
    const QVStockItem item = QVStockItem::itemWithCode(first->securityCode(), first->name(), first->dataType());
    MarketSendDataDelegate* d = m_delegateIsObject && !m_delegateObject ? nullptr : m_delegate;
    if (d)
        d->hotMarketTableViewDidSelectedItem(m_descTable, item, 0);
}

void QVHotMarketZdVC::doubleClickRow(QVTableView* table, int row)
{
    if (row < 0)
        return;
    const bool descending = table == m_descTable;
    const auto& list = listOf(descending);
    // Stays an invalid QVariant when the row has no item; the module switch below takes place all
    // the same.
    QVariant stock;
    if (!list.isEmpty() && row < list.size() && list[row]) {
        const QVStockModel& m = *list[row];
        stock = QVariant::fromValue(QVStockItem::itemWithCode(m.securityCode(), m.name(), m.dataType()));
    }
    CommonToolsUI::swithToModule(1, stock);
}

int QVHotMarketZdVC::rowUnder(QVTableView* table, QInputEvent* event) const
{
    // rowAt expects viewport coordinates, so the global position is mapped into the viewport
    // whichever widget got the event. It gives -1 below the last row. Events other than mouse
    // events fall back on the table's current row.
    if (auto* mouse = dynamic_cast<QMouseEvent*>(event))
        return table->rowAt(int(table->viewport()->mapFromGlobal(mouse->globalPosition()).y()));
    return table->currentIndex().isValid() ? table->currentIndex().row() : -1;
}

void QVHotMarketZdVC::tableViewDidMouseClick(QVTableView* table, QInputEvent* event)
{
    const int row = rowUnder(table, event);
    if (row >= 0)
        tableViewSelectionDidChange(table, row);
}

void QVHotMarketZdVC::tableViewDidMouseDoubleClick(QVTableView* table, QInputEvent* event)
{
    doubleClickRow(table, rowUnder(table, event));
}

void QVHotMarketZdVC::layoutPanel()
{
    if (!m_loaded)
        return;
    const int w = width(), h = height();
    m_topView->setGeometry(0, 0, w, kTitleHeight);
    // The strip leaves 24 pixels free for the button. At a width of 300 it ends at 276 and the
    // button covers 278 to 294.
    if (m_tabMenu)
        m_tabMenu->setGeometry(0, 0, std::max(0, w - 24), kTitleHeight);
    m_jumpBtn->setGeometry(w - 22, 4, 16, 16);
    m_marginLineView->setGeometry(0, kTitleHeight, w, 1);
    const int bottomHeight = std::max(0, h - kTitleHeight - 1);
    m_bottomView->setGeometry(0, kTitleHeight + 1, w, bottomHeight);
    const int half = bottomHeight / 2;
    m_descTable->setGeometry(0, 0, w, half);
    m_lineView->setGeometry(0, half, w, 1);
    m_ascTable->setGeometry(0, half + 1, w, std::max(0, bottomHeight - half - 1));
    const int n = int(std::trunc(bottomHeight * 0.5 / 24));
    // The tables reload only when the number of whole rows changes. Growing the area from 480 to
    // 490 still gives 10 and costs no reload.
    if (n != m_numberOfRow) {
        m_numberOfRow = n;
        reloadTable(true);
        reloadTable(false);
    }
}

void QVHotMarketZdVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutPanel();
}

void QVHotMarketZdVC::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_loaded)
        viewDidLoad();
}
