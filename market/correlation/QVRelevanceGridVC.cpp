/*
 * Shows a correlation matrix whose rows and columns both come from one security list in m_model,
 * and lets the user add, replace, reorder and delete entries in it. Row r stands for stock r, but
 * column c stands for stock c - 1, because column 0 holds the names. History requests go out
 * through reqHistoryStockPrice; the replies are stored in the model, reloadData redraws the cells,
 * and a selected pair that is affected is sent out again. Mouse input reaches the grid through an
 * event filter on the cells, while edits and selections leave through m_editBlock and
 * m_selStockRelevance. Until viewDidLoad has built the table, changes touch only the model.
 */
#include "market/correlation/QVRelevanceGridVC.h"

#include "models/chart/ChartVIewDataRequestHandel.h"
#include "models/chart/KLineCommon.h"
#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "core/config/QVClientConfig.h"
#include "data/center/QVDataCenter.h"
#include "data/clock/QVTimestamper.h"
#include "data/prefs/QVPreferenceManager.h"
#include "market/correlation/QVRelevanceTableCell.h"
#include "proto/chart_data.pb.h"
#include "ui/controls/QVReadableTextColor.h"
#include "ui/controls/QVScroller.h"
#include "ui/controls/QVSkinImage.h"
#include "ui/controls/QVThemeColor.h"

#include <QApplication>
#include <QDateTime>
#include <QDrag>
#include <QTimeZone>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>

namespace {

// The table body: grid lines show between the cells; drops of the matrix's own drag type land here.
class RelevanceTableView : public QWidget {
public:
    RelevanceTableView(QVRelevanceGridVC* grid, QWidget* parent) : QWidget(parent), m_grid(grid)
    {
        setAcceptDrops(true);
    }
    QColor gridColor;
    QColor background;
    std::function<void(QDropEvent*)> onDrop;
    std::function<void()> onBlankClick;

protected:
    // A click below the rows or right of the columns (cells take their own clicks).
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }
    // The press handler accepts its event so that Qt delivers the matching release here; an
    // ignored press would pass to the parent, and the release with it.
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton && onBlankClick)
            onBlankClick();
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), background);
        // The lines between cells (cells are one point smaller than their slots).
        const int rows = m_grid->model().rowCount();
        const int cols = m_grid->model().columnCount();
        const QRect used(0, 0, cols * QVRelevanceGridVC::kColumnWidth,
                         QVRelevanceGridVC::kHeaderHeight + rows * QVRelevanceGridVC::kRowHeight);
        // The whole used area is filled with the line colour. The cells are child widgets painted
        // on top, so only the one-point gaps between them stay visible as grid lines.
        p.fillRect(used, gridColor);
    }
    void dragEnterEvent(QDragEnterEvent* e) override
    {
        if (e->mimeData()->hasFormat(QVRelevanceGridVC::kDragType))
            e->acceptProposedAction();
    }
    void dragMoveEvent(QDragMoveEvent* e) override
    {
        if (e->mimeData()->hasFormat(QVRelevanceGridVC::kDragType))
            e->acceptProposedAction();
    }
    void dropEvent(QDropEvent* e) override
    {
        if (onDrop)
            onDrop(e);
    }

private:
    QVRelevanceGridVC* m_grid;
};

} // namespace

// Returns nothing when there is no data or the format is absent, so callers can test the result
// before using its row flag and index.
std::optional<qv::RelevanceDrag> QVRelevanceGridVC::dragOf(const QMimeData* data)
{
    if (!data || !data->hasFormat(kDragType))
        return std::nullopt;
    return qv::relevanceDragPayload(data->data(kDragType));
}

QVRelevanceGridVC::QVRelevanceGridVC(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVRelevanceGridVC"));
    // The account's first matrix starts with the default securities.
    const QVariant first = QVPreferenceManager::getPreferenceValueByKey(QVRelevanceMatrixModel::kFirstOpenKey);
    // A preference that was never stored counts as a first opening, just like one stored as true.
    if (!first.isValid() || qv::preferenceBool(first)) {
        EntityList defaults;
        for (const QString& code : QVRelevanceMatrixModel::defaultCodes()) {
            // Codes the data centre cannot resolve are skipped, so the starting list may be
            // shorter than the default codes.
            if (const auto model = QVDataCenter::shareInstance().getStockWithStockCode(code)) {
                auto entity = std::make_shared<KLineChartEntity>();
                entity->stockModel = model;
                defaults.append(entity);
            }
        }
        m_model.setStockArr(defaults);
        // The flag is cleared at once, so a grid built later does not fill in the defaults again.
        // m_isFirst remembers until viewDidLoad that they still have to be reported.
        QVPreferenceManager::setPreferenceValue(false, QVRelevanceMatrixModel::kFirstOpenKey);
        m_isFirst = true;
    }
}

QVRelevanceGridVC::~QVRelevanceGridVC() = default;

QColor QVRelevanceGridVC::color(const char* name) const
{
    return qv::skinColor(QString::fromLatin1(name));
}

// Created on first use and owned by the grid. Setting the delegate is what brings replies back to
// chartDataHandlerDidRecvIntervalKData. With m_requestSender set, reqHistoryStockPrice never gets
// this far.
ChartVIewDataRequestHandel* QVRelevanceGridVC::reqHandle()
{
    if (!m_reqHandle) {
        m_reqHandle = new ChartVIewDataRequestHandel(this);
        m_reqHandle->setDelegate(this);
    }
    return m_reqHandle;
}

// Runs its body once; later calls return at the m_loaded check, so the table and its scroll bars
// are not built twice.
void QVRelevanceGridVC::viewDidLoad()
{
    if (m_loaded)
        return;
    m_loaded = true;
    initialTableViewUI();
    if (m_isFirst) {
        m_isFirst = false;
        // The card stores the defaults once it is built.
        QTimer::singleShot(200, this, [this] { relvanceGridDidEditOrSelectChangned(); });
    }
}

void QVRelevanceGridVC::initialTableViewUI()
{
    m_scrollView = new QScrollArea(this);
    m_scrollView->setObjectName(QStringLiteral("RelevanceScrollView"));
    m_scrollView->setFrameShape(QFrame::NoFrame);
    // The scroll area must not stretch the table: reloadData sets the table's size from the row
    // and column counts, and scrolling depends on that size.
    m_scrollView->setWidgetResizable(false);
    auto* table = new RelevanceTableView(this, m_scrollView);
    table->setObjectName(QStringLiteral("RelevanceTableView"));
    table->gridColor = color("kTheme_l_main");
    table->background = color("kTheme_grid_item_ex");
    table->onDrop = [this](QDropEvent* e) { handleDrop(e); };
    table->onBlankClick = [this] { tableViewDidMouseClick(-1, -1); };
    // Must be set before the reloadData call below, which returns early without a table and
    // creates the cells as its children.
    m_tableView = table;
    m_scrollView->setWidget(table);
    // The skin's flat bars, on the area's ground with a knob that shows on it.
    auto* across = new QVScroller(Qt::Horizontal);
    auto* down = new QVScroller(Qt::Vertical);
    for (QVScroller* bar : {across, down})
        bar->setScrollerStyle(QVScroller::Legacy);
    m_scrollView->setHorizontalScrollBar(across);
    m_scrollView->setVerticalScrollBar(down);
    // Captures the two bars directly. The scroll area owns them, and the theme registration below
    // is made on that same scroll area.
    const auto paintBars = [across, down] {
        const QColor ground = qv::skinColor(QStringLiteral("kTheme_kmain_bg2"));
        for (QVScroller* bar : {across, down}) {
            bar->setSlotColor(ground);
            bar->setBarColor(qv::readableShade(qv::skinColor(QStringLiteral("kTheme_src_nor")), ground, 3.0));
        }
    };
    paintBars();
    qv::followTheme(m_scrollView, paintBars);
    QPalette pal = m_scrollView->palette();
    pal.setColor(QPalette::Window, color("kTheme_kmain_bg2"));
    m_scrollView->setPalette(pal);
    m_scrollView->setAutoFillBackground(true);
    m_scrollView->viewport()->setPalette(pal);
    m_scrollView->viewport()->setAutoFillBackground(true);
    m_scrollView->setGeometry(rect());
    reloadData();
    // A child added to a parent that is already visible stays hidden until it is shown explicitly.
    m_scrollView->show();
}

void QVRelevanceGridVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_scrollView)
        m_scrollView->setGeometry(rect());
}

void QVRelevanceGridVC::setStockArr(const EntityList& stocks)
{
    m_model.setStockArr(stocks);
    if (m_loaded)
        reloadData();
}

// Only stores the period; no request starts and nothing is redrawn here. Delayed requests and
// replies that carry a different period are dropped by the checks further down.
void QVRelevanceGridVC::setRecentDayes(int days)
{
    m_model.setRecentDayes(days);
}

void QVRelevanceGridVC::autoRefreshRelevance(bool onlyMissing)
{
    const QList<int> positions = m_model.stocksToRequest(onlyMissing);
    const int period = m_model.recentDayes();
    for (int n = 0; n < positions.size(); ++n) {
        // Positions are turned into entities now, because an edit made before a timer fires could
        // shift the indexes.
        const EntityPtr entity = m_model.stockArr().at(positions.at(n));
        if (n == 0) {
            reqHistoryStockPrice(entity, period);
            continue;
        }
        // Spread out: the n-th request 10 ms after the one before; dropped when the period moved on.
        std::weak_ptr<KLineChartEntity> weak = entity;
        // For four positions the requests start at 0, 10, 20 and 30 ms. The weak pointer keeps a
        // removed entity from being held alive by its timer, and the contains check drops one that
        // is still alive elsewhere but no longer in the list.
        QTimer::singleShot(10 * n, this, [this, weak, period] {
            const EntityPtr e = weak.lock();
            if (!e || period != m_model.recentDayes() || !m_model.stockArr().contains(e))
                return;
            reqHistoryStockPrice(e, period);
        });
    }
}

void QVRelevanceGridVC::reqHistoryStockPrice(const EntityPtr& entity, int days)
{
    if (!entity || !entity->stockModel)
        return;
    const QVStockModel& stock = *entity->stockModel;
    const QVTimestamper& clock = QVTimestamper::shareTimestamper();
    const QString now = stock.marketType() == 2 ? clock.currentUSSysTimestamp() : clock.currentSysTimestamp();
    qint64 nowMs = qv::textLongLongValue(now);
    if (nowMs < 1) {
        // The server clock has not started yet: the device's moment, as the clock would show it.
        nowMs = QDateTime::currentMSecsSinceEpoch();
        if (stock.marketType() == 2) {
            const QDateTime at = QDateTime::fromMSecsSinceEpoch(nowMs);
            // Shifts the moment so that it reads as New York wall time when shown at UTC+8. In
            // winter the offset is -5 h, so the shift is -5 - 8 = -13 h; in summer it is -4 - 8 =
            // -12 h.
            nowMs += qint64(QTimeZone("America/New_York").offsetFromUtc(at) - 8 * 3600) * 1000;
        }
    }
    QString start, end;
    qv::relevanceRequestDates(nowMs, days, &start, &end);
    // An installed sender replaces the network handler completely and receives the same code,
    // type, dates and period.
    if (m_requestSender) {
        m_requestSender(stock.securityCode(), stock.dataType(), start, end, days);
        return;
    }
    reqHandle()->reqIntervalKline(stock.securityCode(), stock.dataType(), 2, 1, start, end, days);
}

void QVRelevanceGridVC::chartDataHandlerDidRecvIntervalKData(ChartVIewDataRequestHandel*,
                                                             const HqHistoryQueryKlineResponse& m,
                                                             const QString& stockCode, qint64 days)
{
    // The request's day count comes back with the reply, so an answer for a period that has since
    // changed is ignored. A security deleted in the meantime is caught by the index check that
    // follows.
    if (days != m_model.recentDayes())
        return;
    const int index = m_model.indexOfCode(stockCode);
    if (index < 0)
        return;
    const EntityPtr entity = m_model.stockArr().at(index);
    const bool hkIndex = entity->stockModel && entity->stockModel->marketType() == 0 &&
                         CommonTools::isIndexType(int(entity->stockModel->stockType()));
    const auto parsed = KLineCommon::_parseKlineTradeData(m.data(), entity.get(), hkIndex);
    // A failed parse is stored as an empty record set, so the model still receives an answer for
    // this code and period.
    m_model.receiveRecords(stockCode, days, parsed.value_or(KLineCommon::ChartRecords{}));
    reloadData();
    // The receiver of the selected pair got the entities as they were before these records, so the
    // pair is sent again when either side has changed.
    if (stockCode == m_model.selRowStockCode() || stockCode == m_model.selColStockCode())
        resendSelectedPair();
}

void QVRelevanceGridVC::relvanceGridDidEditOrSelectChangned()
{
    if (m_editBlock)
        m_editBlock(this);
}

// ---- Table ----

QVRelevanceTableCell* QVRelevanceGridVC::makeCell()
{
    // Cells are children of the table. The event filter routes clicks and drags through the grid,
    // while hovering over body cells arrives by the callback.
    auto* cell = new QVRelevanceTableCell(m_tableView);
    cell->installEventFilter(this);
    cell->setCellHoverBlock([this](QVRelevanceTableCell* c, int, int, bool exit) { mouseHoverInTableView(c, exit); });
    return cell;
}

QVRelevanceTableCell* QVRelevanceGridVC::cellAt(int row, int col) const
{
    // The model's counts are checked as well as the pool's size, because the pool can hold hidden
    // cells left from a larger matrix.
    if (row < 0 || row >= m_model.rowCount() || col < 0 || col >= m_model.columnCount() || row >= m_cells.size() ||
        col >= m_cells.at(row).size())
        return nullptr;
    return m_cells.at(row).at(col);
}

QVRelevanceTableCell* QVRelevanceGridVC::headerCellAt(int col) const
{
    if (col < 0 || col >= m_model.columnCount() || col >= m_headerCells.size())
        return nullptr;
    return m_headerCells.at(col);
}

// Brings all cells in line with the model. The cell pool only grows: missing cells are created,
// surplus ones are hidden and reused later. Cells are therefore not destroyed by a deletion, and
// row, column, text and colours must be set afresh on each call.
void QVRelevanceGridVC::reloadData()
{
    if (!m_tableView)
        return;
    const int rows = m_model.rowCount();
    const int cols = m_model.columnCount();
    while (m_headerCells.size() < cols)
        m_headerCells.append(makeCell());
    while (m_cells.size() < rows)
        m_cells.append(QList<QVRelevanceTableCell*>());
    for (auto& row : m_cells)
        while (row.size() < cols)
            row.append(makeCell());
    for (int c = 0; c < m_headerCells.size(); ++c) {
        QVRelevanceTableCell* h = m_headerCells.at(c);
        if (c >= cols) {
            h->hide();
            continue;
        }
        h->setRow(-1);
        h->setCol(c);
        h->setTag(-1);
        h->setObjectName(QStringLiteral("RelevanceHeader_%1").arg(c));
        QString title;
        if (c == 0)
            title = QVLocalizedString("相关性矩阵");
        else if (m_model.isAddMoreCol(c))
            title = QVLocalizedString("单击添加代码");
        else {
            title = QVRelevanceMatrixModel::nameOf(m_model.stockArr().at(c - 1));
            if (title.isEmpty())
                title = QStringLiteral("--");
        }
        h->setText(title);
        applyHeaderColors(h, c);
        // One point narrower and lower than its slot, which leaves the grid line visible at the
        // right and bottom.
        h->setGeometry(c * kColumnWidth, 0, kColumnWidth - 1, kHeaderHeight - 1);
        h->show();
    }
    for (int r = 0; r < m_cells.size(); ++r) {
        for (int c = 0; c < m_cells.at(r).size(); ++c) {
            QVRelevanceTableCell* cell = m_cells.at(r).at(c);
            if (r >= rows || c >= cols) {
                cell->hide();
                continue;
            }
            cell->setRow(r);
            cell->setCol(c);
            cell->setTag(QVRelevanceMatrixModel::cellTag(r, c));
            // The text has to be set before applyCellColors, which reads it back from the cell to
            // choose the colours.
            cell->setText(m_model.dataForRow(r, c));
            applyCellColors(cell, r, c);
            cell->setGeometry(c * kColumnWidth, kHeaderHeight + r * kRowHeight, kColumnWidth - 1, kRowHeight - 1);
            cell->show();
        }
    }
    // The width never falls below 300, so a matrix with few columns still leaves blank table area
    // on the right that can take clicks.
    m_tableView->resize(std::max(cols * kColumnWidth, 300), kHeaderHeight + rows * kRowHeight);
    m_tableView->update();
}

void QVRelevanceGridVC::applyHeaderColors(QVRelevanceTableCell* cell, int col)
{
    const QColor grid = color("kTheme_l_main");
    if (m_model.isColSelected(col))
        cell->setColors(color("kTheme_btnc_down2"), color("kTheme_t_focus1"), grid);
    else
        cell->setColors(color("kTheme_kmain_bg2"),
                        m_model.isAddMoreCol(col) ? color("kTheme_t_edit_def") : color("kTheme_t_main"), grid);
}

// Body cells are coloured by their relevance text, the name column by selection. A selected name
// keeps its focus colour because textSet skips the choice of text colour at the end.
void QVRelevanceGridVC::applyCellColors(QVRelevanceTableCell* cell, int row, int col)
{
    const QString text = cell->text();
    QColor bg, fg, border;
    bool textSet = false;
    const bool rowSelected = m_model.isRowSelected(row);
    if (col >= 1) {
        if (m_model.isAddMoreCol(col) || m_model.isAddMoreRow(row))
            bg = color("kTheme_grid_item_ex");
        else
            bg = qv::skinColor(QVRelevanceMatrixModel::bgColorNameForRelevance(text));
        // Only the cell where the selected row and column cross gets the selection border;
        // elsewhere the border equals the background and disappears.
        border = rowSelected && m_model.isColSelected(col) ? color("QVPanel_RelevanceGrid_SelGrid") : bg;
    } else {
        if (rowSelected) {
            bg = color("kTheme_btnc_down2");
            fg = color("kTheme_t_focus1");
            textSet = true;
        } else {
            bg = color("kTheme_kmain_bg2");
        }
        border = bg;
    }
    if (!textSet) {
        if (col == 0 && m_model.isAddMoreRow(row))
            fg = color("kTheme_t_edit_def");
        else if (!text.isEmpty() && text != u"--" && qv::textDoubleValue(text) < 0)
            fg = color("QVPanel_RelevanceGrid_minusTit");
        else
            fg = color("kTheme_t_main");
    }
    cell->setColors(bg, fg, border);
}

// A click has three outcomes. The name column and the add row open the search box, a cell between
// two stocks selects that pair, and anything else, including the blank area's (-1, -1), clears the
// selection.
void QVRelevanceGridVC::tableViewDidMouseClick(int row, int col)
{
    if (m_model.isAddMoreRow(row) || (col == 0 && row >= 0 && row < m_model.count())) {
        QVRelevanceTableCell* header = cellAt(row, 0);
        if (header)
            showSearchViewIn(header, QRect(-1, -1, header->width() + 2, header->height() + 2),
                             m_model.isAddMoreRow(row) ? Target::Append : Target::Replace, row);
        return;
    }
    if (row >= 0 && row < m_model.count() && col >= 1 && col <= m_model.count()) {
        // The selection is kept as codes, not positions, so it can be found again after a move.
        // Both codes must be set before selectGrid, whose reload draws the highlight from them.
        m_model.setSelRowStockCode(QVRelevanceMatrixModel::codeOf(m_model.stockArr().at(row)));
        m_model.setSelColStockCode(QVRelevanceMatrixModel::codeOf(m_model.stockArr().at(col - 1)));
        selectGrid(row, col - 1);
        relvanceGridDidEditOrSelectChangned();
        return;
    }
    cleanSelStockState();
    reloadData();
}

// Takes two stock positions, so the caller has already subtracted 1 from the table column. The
// pair is sent out before the redraw.
void QVRelevanceGridVC::selectGrid(int row, int colStock)
{
    const EntityList pair = m_model.pairFor(row, colStock);
    if (m_selStockRelevance)
        m_selStockRelevance(pair);
    reloadData();
}

// Looks the stored codes up again, since positions may have changed since the click. If either
// security has left the list, nothing is sent.
void QVRelevanceGridVC::resendSelectedPair()
{
    if (!m_model.selRowStockCode() || !m_model.selColStockCode())
        return;
    const int r = m_model.indexOfCode(*m_model.selRowStockCode());
    const int c = m_model.indexOfCode(*m_model.selColStockCode());
    if (r >= 0 && c >= 0)
        selectGrid(r, c);
}

// Reports an edit only when the model's call returns true, so repeated clicks on blank space need
// not notify the card each time. Redrawing is left to the caller.
void QVRelevanceGridVC::cleanSelStockState()
{
    if (m_model.cleanSelStockState())
        relvanceGridDidEditOrSelectChangned();
}

// ---- Editing ----

void QVRelevanceGridVC::tableViewDidClickTableColumn(int col)
{
    const bool stockColumn = col >= 1 && col <= m_model.count();
    if (!stockColumn && !m_model.isAddMoreCol(col))
        return;
    QVRelevanceTableCell* header = headerCellAt(col);
    if (!header)
        return;
    // The frame is one point wider than the header cell on both sides. Qt clips a child to its
    // parent, so the box's outer edges fall outside the visible part.
    showSearchViewIn(header, QRect(-1, 0, header->width() + 2, header->height()),
                     stockColumn ? Target::Replace : Target::Append, col - 1);
}

// One search box serves all cells and moves to whichever was clicked. The position is a stock
// index for a replacement; an append does not use it.
void QVRelevanceGridVC::showSearchViewIn(QWidget* host, const QRect& frame, Target target, int position)
{
    removeSearchView();
    if (!m_searchVc) {
        std::unique_ptr<QVStockSearchVc> box = QVStockSearchVc::searchVcWithShowTypeColumn(true, 0, this);
        box->setSupportTechIdx(false);
        box->setPlaceHolder(QVLocalizedString("输入股票"));
        box->setResultViewOffset(QRectF(0, 0, 164, 0));
        box->setDelegate(this);
        box->setObjectName(QStringLiteral("RelevanceSearchBox"));
        // Qt parenthood owns the box from here (it moves between cells).
        m_searchVc = box.release();
    }
    // Must follow removeSearchView, which resets the target to None.
    m_searchTarget = target;
    m_searchPosition = position;
    m_searchVc->setParent(host);
    m_searchVc->setGeometry(frame);
    m_searchVc->setSearchTfString(QString());
    // Changing the parent hides a widget in Qt, so it has to be shown again after each move.
    m_searchVc->show();
    m_searchVc->raise();
    m_searchVc->becomeFirstResponder();
}

void QVRelevanceGridVC::removeSearchView()
{
    if (!m_searchVc)
        return;
    m_searchVc->dismissResultView();
    m_searchVc->hide();
    // The box goes back to the grid, so it is not left as a child of a cell while out of use.
    m_searchVc->setParent(this);
    m_searchTarget = Target::None;
}

bool QVRelevanceGridVC::txtFieldDidResignFirstResponder(TextFiledCursorSet*)
{
    // Closed on the next turn: the pick that took the focus away is handled first.
    QTimer::singleShot(0, this, [this] {
        // Focus that moved to another widget inside the box leaves it open; only focus outside it,
        // or none at all, closes it.
        if (m_searchVc && m_searchVc->isVisible() && !m_searchVc->isAncestorOf(QApplication::focusWidget()))
            removeSearchView();
    });
    return false;
}

// Turns the picked search entry into a list entry. An entry that is null or already in the matrix
// is ignored, and the search box then stays open for another pick.
void QVRelevanceGridVC::stockItemChangedWithSearchItem(const std::shared_ptr<QVStockModel>& entry)
{
    if (!entry || m_model.isStockExist(entry->securityCode()))
        return;
    // Both values are copied first because removeSearchView, called before they are used, clears
    // the target.
    const Target target = m_searchTarget;
    const int position = m_searchPosition;
    EntityPtr entity = KLineChartEntity::kEntityWithSotck(*entry);
    if (!entity->stockModel) {
        entity->stockModel = std::make_shared<QVStockModel>();
        entity->stockModel->initWithCode(entry->securityCode(), entry->name(), entry->dataType());
    }
    // The name follows the client's language setting; if that language has no name, the entry's
    // general name is used instead.
    switch (QVClientConfig::shareClientConfig().localizedType()) {
    case 1: entity->stockModel->setName(entry->ftName()); break;
    case 2: entity->stockModel->setName(entry->enName()); break;
    default: entity->stockModel->setName(entry->cnName()); break;
    }
    if (entity->stockModel->name().isEmpty())
        entity->stockModel->setName(entry->name());
    removeSearchView();
    if (target == Target::Append) {
        if (!m_model.isFull())
            addStock(entity, true);
        return;
    }
    if (target != Target::Replace || position < 0 || position >= m_model.count())
        return;
    // The replacement is deleted, added and then moved into place. With four stocks and position
    // 1, the deletion leaves three, the addition makes four, and column 4 moves to column 2, which
    // is stock index 1. The first two steps skip the redraw because the move does it.
    deleteStockAtIndex(position, false);
    addStock(entity, false);
    tableViewColumnDidMove(m_model.count(), position + 1);
}

// Nothing happens if the model refuses the entity. Otherwise its history is requested for the
// current period, and the reply fills in its cells later.
void QVRelevanceGridVC::addStock(const EntityPtr& entity, bool reload)
{
    if (!m_model.addStock(entity))
        return;
    if (reload)
        reloadData();
    reqHistoryStockPrice(entity, m_model.recentDayes());
    relvanceGridDidEditOrSelectChangned();
}

void QVRelevanceGridVC::deleteStockAtIndex(int p, bool reload)
{
    if (!m_model.deleteStockAtIndex(p))
        return;
    if (reload)
        reloadData();
    relvanceGridDidEditOrSelectChangned();
}

// The name column and the add column can neither be moved nor serve as a destination.
bool QVRelevanceGridVC::shouldReorderColumn(int col, int to) const
{
    return col != 0 && to != 0 && !m_model.isAddMoreCol(col) && !m_model.isAddMoreCol(to) &&
           col < m_model.columnCount() && to < m_model.columnCount();
}

// Takes table columns and subtracts 1 to get list positions. Rows and columns read the same list,
// so one move reorders both.
void QVRelevanceGridVC::tableViewColumnDidMove(int oldCol, int newCol)
{
    if (!m_model.moveStock(oldCol - 1, newCol - 1))
        return;
    reloadData();
    relvanceGridDidEditOrSelectChangned();
}

QMimeData* QVRelevanceGridVC::writeRowsWithIndexes(int row) const
{
    if (row < 0 || row >= m_model.count())
        return nullptr;
    auto* data = new QMimeData;
    data->setData(kDragType, qv::relevanceDragData(true, row));
    return data;
}

QMimeData* QVRelevanceGridVC::writeColumn(int col) const
{
    // Passing the column as its own destination tests just whether it may be dragged at all.
    if (!shouldReorderColumn(col, col))
        return nullptr;
    auto* data = new QMimeData;
    data->setData(kDragType, qv::relevanceDragData(false, col));
    return data;
}

// Here row is a gap between rows, from 0 above the first to n below the last, not the row under
// the pointer.
bool QVRelevanceGridVC::acceptDrop(const QMimeData* data, int row)
{
    const int n = m_model.count();
    if (row < 0 || row > n)
        return false;
    const auto drag = dragOf(data);
    if (!drag || !drag->isRow)
        return false;
    const int source = drag->index;
    if (source < 0 || source > n)
        return false;
    // The source's column goes to the drop place; the rows follow the list.
    tableViewColumnDidMove(source + 1, source < row ? row : row + 1);
    return true;
}

void QVRelevanceGridVC::handleDrop(QDropEvent* event)
{
    const auto drag = dragOf(event->mimeData());
    if (!drag)
        return;
    const QPointF pos = event->position();
    bool accepted = false;
    if (drag->isRow) {
        // Rounding picks the nearest gap: 1.4 row heights below the header gives gap 1, and 1.6
        // gives gap 2. The clamp sends drops above or below the rows to the first or last gap.
        const int row = int(std::lround((pos.y() - kHeaderHeight) / kRowHeight));
        accepted = acceptDrop(event->mimeData(), std::clamp(row, 0, m_model.count()));
    } else {
        // Columns use the one under the pointer, so the division truncates instead of rounding.
        const int to = int(pos.x()) / kColumnWidth;
        if (shouldReorderColumn(drag->index, to)) {
            tableViewColumnDidMove(drag->index, to);
            accepted = true;
        }
    }
    if (accepted)
        event->acceptProposedAction();
}

void QVRelevanceGridVC::startDrag(QVRelevanceTableCell* cell)
{
    QMimeData* data = cell->isHeader() ? writeColumn(cell->col()) : writeRowsWithIndexes(cell->row());
    if (!data)
        return;
    // Hidden before the cell is grabbed, since the button is a child of the cell and would appear
    // in the drag picture.
    hideDelButton();
    auto* drag = new QDrag(cell);
    drag->setMimeData(data);
    drag->setPixmap(cell->grab());
    // Blocks until the drag ends. Its result is not needed, because handleDrop has already
    // reordered the list by then.
    drag->exec(Qt::MoveAction);
}

bool QVRelevanceGridVC::isDeleteButtonShown() const
{
    // A button whose parent is the grid itself is parked, not shown in a cell.
    return m_delButton && m_delButton->parentWidget() != this && m_delButton->isVisible();
}

void QVRelevanceGridVC::mouseHoverInTableView(QVRelevanceTableCell* cell, bool exit)
{
    if (cell && cell->col() == 0 && !exit && cell->row() >= 0 && !m_model.isAddMoreRow(cell->row()))
        showDelButtonIn(cell, QRect(0, (cell->height() - 20) / 2, 20, 20), cell->row());
    else
        hideDelButton();
}

void QVRelevanceGridVC::mouseHoverInTableHeader(int col)
{
    QVRelevanceTableCell* header = headerCellAt(col);
    if (header && col >= 1 && col <= m_model.count())
        showDelButtonIn(header, QRect(0, (header->height() - 20) / 2, 20, 20), col - 1);
    else
        hideDelButton();
}

// One button is shared by all cells and created on first use. The stock index is stored with it,
// so the click handler knows what to delete without asking the cell.
void QVRelevanceGridVC::showDelButtonIn(QWidget* host, const QRect& frame, int position)
{
    if (!m_delButton) {
        auto* b = new QToolButton(this);
        b->setObjectName(QStringLiteral("RelevanceDeleteButton"));
        b->setAutoRaise(true);
        // Clicking the button leaves the keyboard focus where it was.
        b->setFocusPolicy(Qt::NoFocus);
        const QPixmap image = qv::skinImage(QStringLiteral("QVCommon_configClosed"));
        if (!image.isNull())
            b->setIcon(QIcon(image));
        else
            b->setText(QStringLiteral("×"));
        connect(b, &QToolButton::clicked, this, [this] { deleteBtnClickAction(); });
        m_delButton = b;
    }
    if (m_delButton->parentWidget() != host)
        m_delButton->setParent(host);
    m_delButton->setGeometry(frame);
    m_delPosition = position;
    m_delButton->show();
    m_delButton->raise();
}

void QVRelevanceGridVC::hideDelButton()
{
    if (!m_delButton)
        return;
    m_delButton->hide();
    m_delButton->setParent(this);
}

void QVRelevanceGridVC::deleteBtnClickAction()
{
    const int position = m_delPosition;
    // Hidden first: the cell holding it may go with the deletion.
    hideDelButton();
    deleteStockAtIndex(position, true);
}

// Tells clicks from drags for all cells. Cell events always return false, so the cell still
// handles them itself after the grid has looked at them.
bool QVRelevanceGridVC::eventFilter(QObject* watched, QEvent* event)
{
    auto* cell = qobject_cast<QVRelevanceTableCell*>(watched);
    if (!cell)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() == Qt::LeftButton) {
            m_pressCell = cell;
            m_pressPos = e->position().toPoint();
            m_dragged = false;
        }
        return false;
    }
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        // With the left button held the move may become a drag, so the delete button is not
        // brought up then.
        if (cell->isHeader() && !(e->buttons() & Qt::LeftButton))
            mouseHoverInTableHeader(cell->col());
        if (m_pressCell == cell && (e->buttons() & Qt::LeftButton) && !m_dragged &&
            (e->position().toPoint() - m_pressPos).manhattanLength() >= QApplication::startDragDistance()) {
            // Set before startDrag and even if that cell cannot be dragged, so the gesture starts
            // only once and its release is not taken for a click.
            m_dragged = true;
            startDrag(cell);
        }
        return false;
    }
    case QEvent::Enter:
        if (cell->isHeader())
            mouseHoverInTableHeader(cell->col());
        return false;
    case QEvent::MouseButtonRelease: {
        auto* e = static_cast<QMouseEvent*>(event);
        const bool click = m_pressCell == cell && !m_dragged && e->button() == Qt::LeftButton;
        // Cleared before the click is handled, and on the release of any button, so no stale cell
        // is left for later moves.
        m_pressCell = nullptr;
        if (click) {
            if (cell->isHeader())
                tableViewDidClickTableColumn(cell->col());
            else
                tableViewDidMouseClick(cell->row(), cell->col());
        }
        return false;
    }
    default:
        return false;
    }
}
