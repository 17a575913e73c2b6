/*
 * Builds and runs one page that shows a security's quote, a holding chart and a table of the same
 * records. The page is the delegate or data source of its chart, grid and quote handler. User
 * scrolling and the periodic tick turn into requests on the history model, whose reload handler
 * then refreshes chart and table together. Quote answers take a separate path: they are written
 * into the held stock entity, and the header labels are redrawn from it. Table rows are plain
 * indexes into the model's list. A pair has to be set before the history is requested, and the
 * table has to have its geometry before its columns are fitted.
 */
#include "analysis/ccass/QVHoldingHistoryChangedVc.h"

#include "analysis/ccass/QVCcassHoldersGridSupport.h"

#include "models/chart/ChartVIewDataRequestHandel.h"
#include "models/chart/KLineCommon.h"
#include "core/base/QVLocalized.h"
#include "core/common/TextNumber.h"
#include "data/center/QVDataCenter.h"
#include "data/security/QVStockModel.h"
#include "proto/basic_data.pb.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/grid/QVGridColumn.h"
#include "ui/grid/QVNumberColumns.h"
#include "ui/grid/QVTableGridCell.h"
#include "ui/grid/QVTableGridHeaderCell.h"
#include "ui/grid/QVTableGridHeaderView.h"
#include "core/theme/QVAppFont.h"

#include <QLoggingCategory>
#include <QResizeEvent>

Q_LOGGING_CATEGORY(lcHoldingHistoryVc, "qv.ccass.holdinghistory")

namespace {

qv::ThemeColor historyPageColor(const char* name) { return qv::ThemeColor::named(QString::fromLatin1(name)); }

// The caller gives only the horizontal alignment; vertical centring is added here, so labels as
// tall as the header strip have their text in its middle. The parent owns the label.
QVLabel* historyPageLabel(QWidget* parent, Qt::Alignment alignment, int pixelSize = 12)
{
    auto* l = new QVLabel(parent);
    l->setAlignment(alignment | Qt::AlignVCenter);
    QFont f = l->font();
    qv::setFontPixels(f, pixelSize);
    l->setFont(f);
    l->setTextColor(historyPageColor("kTheme_t_main"));
    return l;
}

} // namespace

// The model comes before setupUI because the grid's data source methods read m_model without a
// null check, and setupUI already hands this page to the grid and reloads it.
QVHoldingHistoryChangedVc::QVHoldingHistoryChangedVc(QWidget* parent) : QVBaseView(parent)
{
    setObjectName(QStringLiteral("QVHoldingHistoryChangedVc"));
    m_model = new QVHoldingHistoryPageModel(this);
    m_model->setReloadHandler([this] { reloadFromModel(); });
    // Has to stay callable: threeSecondEvent calls it without a check, and an empty std::function
    // would throw.
    m_isTrading = [] { return KLineCommon::isTradingTimeWithMarketType(0, 0, 301, false); };
    setupUI();
}

QVHoldingHistoryChangedVc::~QVHoldingHistoryChangedVc() = default;

void QVHoldingHistoryChangedVc::setupUI()
{
    m_topBgView = new QVBaseView(this);
    m_midBgView = new QVBaseView(this);
    m_btmBgView = new QVBaseView(this);

    m_lblCodeName = historyPageLabel(m_topBgView, Qt::AlignLeft, 15);
    m_lblPriceZdf = historyPageLabel(m_topBgView, Qt::AlignLeft, 15);
    m_ratioIndicatorView = new QVBaseView(m_topBgView);
    m_closeIndicatorView = new QVBaseView(m_topBgView);
    m_changeIndicatorView = new QVBaseView(m_topBgView);
    m_ratioKeyLable = historyPageLabel(m_topBgView, Qt::AlignLeft);
    m_closeKeyLable = historyPageLabel(m_topBgView, Qt::AlignLeft);
    m_changeKeyLabel = historyPageLabel(m_topBgView, Qt::AlignLeft);
    m_ratioKeyLable->setText(QVLocalizedString("持股比例"));
    m_closeKeyLable->setText(QVLocalizedString("当日收盘价"));
    m_changeKeyLabel->setText(QVLocalizedString("净买卖股数"));
    m_ratioValueLabel = historyPageLabel(m_topBgView, Qt::AlignLeft);
    m_closeValueLabel = historyPageLabel(m_topBgView, Qt::AlignLeft);
    m_changeValueLabel = historyPageLabel(m_topBgView, Qt::AlignLeft);
    m_ratioIndicatorView->setBackgroundColor(historyPageColor("kTheme_l_proportion"));
    m_changeIndicatorView->setBackgroundColor(historyPageColor("kTheme_l_proportion"));
    m_closeIndicatorView->setBackgroundColor(historyPageColor("kTheme_l_nline_close"));

    m_historyHoldChart = new QVHoldingHistoryChartVC(m_midBgView);
    m_historyHoldChart->setDelegate(this);

    m_tableFrameView = new qv::ccassgrid::BorderedView("kTheme_l_grid", m_btmBgView);
    m_tableView = new QVTableGrid(m_tableFrameView);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_tableView->setScrollViewDelegate(this);
    m_tableView->setAllowsMultipleSelection(false);
    m_tableView->setAllowHoverState(true);
    m_tableView->setHoverStateType(1);
    m_tableView->setRowHeight(kTableRowHeight);
    m_tableView->setTitleRowHeight(kTableHeaderHeight);
    // Columns come before the skin, because applySkin also colours the header cells held in
    // m_columns and would find none in an empty array.
    buildColumns();
    applySkin();
    // The price label's rise or fall colour is set in updateStockInfo and not in applySkin, so a
    // theme change runs both.
    qv::followTheme(this, [this] {
        applySkin();
        updateStockInfo();
    });
    setInfoWithModel(nullptr);
}

// The colours are resolved to fixed QColor values here, so they follow a theme change only because
// this runs again. It needs the views of setupUI to exist.
void QVHoldingHistoryChangedVc::applySkin()
{
    const QColor bg = qv::skinColor(QStringLiteral("kTheme_kmain_bg"));
    setBackgroundColor(bg);
    for (QVBaseView* v : {m_topBgView.data(), m_midBgView.data(), m_btmBgView.data(), m_tableFrameView.data()})
        v->setBackgroundColor(bg);
    m_tableView->setBackgroundColor(bg);
    m_tableView->setSelectedColor(qv::skinColor(QStringLiteral("kTheme_grid_selected")));
    m_tableView->setHoverColor(qv::skinColor(QStringLiteral("kTheme_grid_over")));
    m_tableView->setGridColor(qv::skinColor(QStringLiteral("kTheme_l_grid")));
    QVTableGridHeaderView* header = m_tableView->columnHeaderView();
    header->setBgColor(qv::skinColor(QStringLiteral("kTheme_kmain_bg2")));
    header->setArrowColor(qv::skinColor(QStringLiteral("kTheme_btnc_sort")));
    header->setGridColor(qv::skinColor(QStringLiteral("kTheme_l_grid")));
    header->setTextColor(qv::skinColor(QStringLiteral("kTheme_t_main")));
    // Header cells keep the colours they first drew with: give them the new skin's.
    for (const auto& c : *m_columns)
        if (QVTableGridHeaderCell* cell = c->headerCell()) {
            cell->setBgColor(qv::skinColor(QStringLiteral("kTheme_kmain_bg2")));
            cell->setArrowColor(qv::skinColor(QStringLiteral("kTheme_btnc_sort")));
            cell->setBorderColor(qv::skinColor(QStringLiteral("kTheme_l_grid")));
        }
    m_tableView->reloadVisibleGridData();
}

void QVHoldingHistoryChangedVc::buildColumns()
{
    QVGridColumnArray columns;
    for (const QString& id : QVHoldingHistoryPageModel::columnIdentifiers()) {
        // Header and data cell share one alignment, so a title stands over its figures.
        const Qt::Alignment alignment =
            (QVHoldingHistoryPageModel::isCentredColumn(id) ? Qt::AlignHCenter : Qt::AlignRight) | Qt::AlignVCenter;
        auto column = std::make_shared<QVGridColumn>(id);
        column->setTitle(QVHoldingHistoryPageModel::columnTitle(id));
        // The same 80 is the floor in fitColumns. The 120 below is just a starting width until the
        // first fit.
        column->setMinWidth(80);
        column->setCurrentWidth(120);
        auto header = std::make_unique<QVTableGridHeaderCell>();
        header->setAlignment(alignment);
        column->setHeaderCell(std::move(header));
        auto cell = std::make_unique<QVTableGridCell>();
        cell->setAlignment(alignment);
        column->setDataCell(std::move(cell));
        columns.push_back(std::move(column));
    }
    *m_columns = std::move(columns);
    m_tableView->setGridColumns(m_columns);
    m_tableView->reloadData();
}

void QVHoldingHistoryChangedVc::fitColumns()
{
    // Each column is as wide as its title and its widest figure; the table's width left over is
    // shared out, so the eight columns fill the table and none runs past its edge while they fit.
    if (!m_columns || m_columns->empty())
        return;
    // Every loaded record is measured for each column, so the cost of a fit grows with each
    // further page, and it is paid on every resize as well as on every reload.
    const QList<Shareholding>& rows = m_model->holdList();
    std::vector<double> need;
    double total = 0;
    for (const auto& column : *m_columns) {
        QStringList texts;
        for (const Shareholding& r : rows)
            texts << QVHoldingHistoryPageModel::cellText(r, column->identifier());
        // Rounded up to a whole number so that a fraction lost in layout can't clip the widest
        // text.
        const double w = std::ceil(std::max({80.0, qv::textColumnWidth(*column, texts), qv::headerTitleWidth(*column)}));
        need.push_back(w);
        total += w;
    }
    const double available = std::floor(m_tableView->visibleRect().width());
    // Rounded down so that the shares never add up to more than the space left. With eight columns
    // needing 800 in a table 1001 wide, each gets floor(201 / 8) = 25 more and 1 stays blank. At
    // 700 wide the extra is 0, and the columns keep their needed widths and exceed the visible
    // area.
    const double extra = available > total ? std::floor((available - total) / double(need.size())) : 0;
    bool changed = false;
    for (size_t i = 0; i < need.size(); ++i) {
        const double w = need[i] + extra;
        QVGridColumn& column = *(*m_columns)[i];
        // The limit is raised before the width is set, so the width never exceeds the column's own
        // maximum. It is not lowered again when the table narrows.
        if (column.maxWidth() < w)
            column.setMaxWidth(w);
        // Fitted widths are whole numbers, so a real change is at least 1 and half a point is
        // enough to tell it from rounding noise. The grid is reloaded only if some column changed.
        if (std::abs(column.currentWidth() - w) > 0.5) {
            column.setCurrentWidth(w);
            changed = true;
        }
    }
    if (changed)
        m_tableView->reloadData();
}

void QVHoldingHistoryChangedVc::resizeEvent(QResizeEvent* event)
{
    QVBaseView::resizeEvent(event);
    const int w = width(), h = height();
    // The chart takes its full height only if the table gets at least as much. At a height of 700
    // the half is 330, so the chart has 300 and the lower area 360; at 500 both have 230. Below
    // the header's own height the result is 0, not negative.
    const int chartH = std::min(kChartHeight, std::max(0, (h - kTopHeight) / 2));
    m_topBgView->setGeometry(0, 0, w, kTopHeight);
    m_midBgView->setGeometry(0, kTopHeight, w, chartH);
    m_btmBgView->setGeometry(0, kTopHeight + chartH, w, std::max(0, h - kTopHeight - chartH));
    // The chart runs to 12 points inside the area's right edge.
    m_historyHoldChart->setGeometry(0, 0, std::max(0, w - 12), chartH);
    // Leaves a margin of 12 at the left, right and bottom; the chart above adjoins without one.
    m_tableFrameView->setGeometry(12, 0, std::max(0, w - 24), std::max(0, m_btmBgView->height() - 12));
    // The table is inset by the border's width, otherwise it would cover the frame's lines.
    constexpr int inset = kTableBorderWidth;
    m_tableView->setGeometry(inset, inset, std::max(0, m_tableFrameView->width() - 2 * inset),
                             std::max(0, m_tableFrameView->height() - 2 * inset));
    // Has to follow the table's setGeometry, since the widths are shared out from its visible
    // rectangle.
    fitColumns();

    m_lblCodeName->setGeometry(12, 0, 200, kTopHeight);
    m_lblPriceZdf->setGeometry(212, 0, 180, kTopHeight);
    // The three value pairs side by side at the right, each as wide as its title needs.
    constexpr int kValueWidth = 100;
    const auto keyWidth = [](const QVLabel* l) { return l->fontMetrics().horizontalAdvance(l->text()) + 4; };
    // Per pair: marker 8, gap 4, value 100 and trailing gap 16, which is 128 plus the title's
    // width. The loop below has to advance by the same sum, or the block no longer ends where
    // planned.
    const int pairsWidth = 3 * (8 + 4 + kValueWidth + 16) + keyWidth(m_ratioKeyLable) + keyWidth(m_closeKeyLable)
                           + keyWidth(m_changeKeyLabel);
    // The price label ends at 212 + 180 = 392, so the pairs never start left of 400. With titles
    // 180 wide in total the block is 564: a page 1200 wide starts it at 624, while at 900 the
    // computed 324 becomes 400 and the block runs past the right edge.
    int x = std::max(400, w - 12 - pairsWidth);
    const struct {
        QVBaseView* marker;
        QVLabel* key;
        QVLabel* value;
    } pairs[] = {{m_ratioIndicatorView, m_ratioKeyLable, m_ratioValueLabel},
                 {m_closeIndicatorView, m_closeKeyLable, m_closeValueLabel},
                 {m_changeIndicatorView, m_changeKeyLabel, m_changeValueLabel}};
    for (const auto& pr : pairs) {
        const int kw = keyWidth(pr.key);
        pr.marker->setGeometry(x, (kTopHeight - 8) / 2, 8, 8);
        pr.key->setGeometry(x + 12, 0, kw, kTopHeight);
        pr.value->setGeometry(x + 12 + kw, 0, kValueWidth, kTopHeight);
        x += 12 + kw + kValueWidth + 16;
    }
}

// ---------------------------------------------------------------- pair and requests

void QVHoldingHistoryChangedVc::setStockItem(const QVStockItem& stockItem)
{
    // An empty code is ignored, and the same code keeps the present item and entity along with the
    // quote already in it.
    if (stockItem.securityCode().isEmpty() || (m_stockItem && m_stockItem->securityCode() == stockItem.securityCode()))
        return;
    m_stockItem = QVStockItem::itemWithItem<QVStockItem>(stockItem);
    // Quote answers are later written straight into this object. It can be null, which is why its
    // users check it first.
    m_stockEntity = QVDataCenter::shareInstance().getStockWithStockCode(stockItem.securityCode(), stockItem.dataType());
}

// The order matters: the pair has to be in the model before refreshAction requests its history.
// updateStockInfo runs in between so that the header shows the name and any quote already held
// without waiting for an answer.
void QVHoldingHistoryChangedVc::refreshWith(const QVStockItem& stockItem, const QVParticipantModel& participant)
{
    setStockItem(stockItem);
    m_participantObj = participant;
    if (m_stockItem)
        m_model->setPair(m_stockItem->securityCode(), m_stockItem->dataType(), participant.participantCode());
    updateStockInfo();
    refreshAction();
}

void QVHoldingHistoryChangedVc::refreshAction()
{
    requestQuote();
    // False asks for the first page; the scroll paths pass true for the next one.
    m_model->requestHoldingList(false);
}

// Creates the handler at first use, so a page with its own quote requester never makes one. The
// page owns it as its parent, and if it is deleted earlier the QPointer turns null and the next
// call creates another.
ChartVIewDataRequestHandel& QVHoldingHistoryChangedVc::reqHandle()
{
    if (!m_reqHandle) {
        m_reqHandle = new ChartVIewDataRequestHandel(this);
        m_reqHandle->setDelegate(this);
    }
    return *m_reqHandle;
}

// Asked on a tab selection and on the 3-second tick while the market trades or the list is empty.
void QVHoldingHistoryChangedVc::requestQuote()
{
    if (!m_stockItem)
        return;
    if (m_quoteRequester)
        m_quoteRequester(m_stockItem->securityCode(), m_stockItem->dataType());
    else
        reqHandle().reqBaseStockInfo(m_stockItem->securityCode(), m_stockItem->dataType());
}

// With the market closed and records loaded, a tick does nothing. While it trades, a tick renews
// the quote only. With an empty list it asks for both at any hour, so a first page that failed or
// came back empty is tried again on the next tick.
void QVHoldingHistoryChangedVc::threeSecondEvent()
{
    if (!m_isTrading() && !m_model->holdList().isEmpty())
        return;
    requestQuote();
    if (m_model->holdList().isEmpty())
        m_model->requestHoldingList(false);
}

bool QVHoldingHistoryChangedVc::chartDataHandlerDidRecvStockDetail(ChartVIewDataRequestHandel*, const HqBasicDataVo& data)
{
    if (!m_stockEntity)
        return true;
    // A late answer for another security never overwrites this page's quote.
    const QString code = QString::fromStdString(data.securitycode());
    // An answer that carries no code is accepted as this page's own.
    if (!code.isEmpty() && code != m_stockEntity->securityCode())
        return true;
    // The entity is filled first and adjusted after, and only then are the labels redrawn from it.
    KLineCommon::parseStockInfo(KLineCommon::basicDataDictionary(data), m_stockEntity.get());
    KLineCommon::adjustStockInfoEntity(m_stockEntity.get());
    updateStockInfo();
    return true;
}

void QVHoldingHistoryChangedVc::updateStockInfo()
{
    // Name and price are handled separately: without an entity the name is still shown and the
    // price label keeps its text.
    if (m_stockItem)
        m_lblCodeName->setText(QStringLiteral("%1 %2").arg(m_stockItem->codeShowed(), m_stockItem->name()));
    if (!m_stockEntity)
        return;
    const QString change = m_stockEntity->highAndLowLimited();
    m_lblPriceZdf->setText(QStringLiteral("%1 %2").arg(m_stockEntity->lastPrice(), change));
    // The colour follows the sign of the number parsed from the displayed change text: -1.2 gives
    // the fall colour, exactly 0 the stop colour.
    const float v = float(qv::textDoubleValue(change));
    m_lblPriceZdf->setTextColor(historyPageColor(v > 0 ? "kTheme_main_rise" : v < 0 ? "kTheme_main_fall" : "kTheme_main_stop"));
}

// Runs whenever the model reports a reload. The grid takes the new rows before the columns are
// fitted to their texts, and the selection is set last because fitColumns may reload the grid
// again.
void QVHoldingHistoryChangedVc::reloadFromModel()
{
    m_historyHoldChart->setHoldingList(m_model->holdList());
    m_tableView->reloadData();
    fitColumns();
    // The selection is kept by row index, not by record, and starts at 0, so the first load
    // selects the first row. If the remembered row is 5 and the list has 3 records, no selection
    // is set here.
    if (m_selectRow >= 0 && m_selectRow < qint64(m_model->holdList().size()))
        m_tableView->setSelectedRowIndexes({m_selectRow});
}

// valueTexts accepts null and supplies the texts and theme colour names for that case too. The
// ratio label gets no colour here and keeps the one from historyPageLabel.
void QVHoldingHistoryChangedVc::setInfoWithModel(const Shareholding* record)
{
    const QVHoldingHistoryPageModel::ValueTexts t = QVHoldingHistoryPageModel::valueTexts(record);
    m_ratioValueLabel->setText(t.ratio);
    m_closeValueLabel->setText(t.close);
    m_closeValueLabel->setTextColor(qv::ThemeColor::named(t.closeColor));
    m_changeValueLabel->setText(t.change);
    m_changeValueLabel->setTextColor(qv::ThemeColor::named(t.changeColor));
}

// ---------------------------------------------------------------- chart

void QVHoldingHistoryChangedVc::chartViewMoveInModel(const Shareholding& record) { setInfoWithModel(&record); }

// Unlike on moving in, the record may be null here, so the pointer is passed on unchecked and
// setInfoWithModel deals with it.
void QVHoldingHistoryChangedVc::chartViewMoveOutModel(const Shareholding* record) { setInfoWithModel(record); }

// The chart asks at every scroll stop near its oldest date, whatever is outstanding.
void QVHoldingHistoryChangedVc::chartViewShouldLoadMoreData() { m_model->requestHoldingList(true); }

// ---------------------------------------------------------------- table

qint64 QVHoldingHistoryChangedVc::numberOfRowsInTableGrid(QVTableGrid*) { return m_model->holdList().size(); }

qint64 QVHoldingHistoryChangedVc::numberOfColumnsInTableGrid(QVTableGrid*) { return qint64(m_columns->size()); }

// An index out of range yields an invalid QVariant. The text comes from the same cellText that
// fitColumns measures; a different formatting here would no longer match the column widths.
QVariant QVHoldingHistoryChangedVc::tableGridObjectValueForColumn(QVTableGrid*, qint64 column, qint64 row)
{
    if (row < 0 || row >= m_model->holdList().size() || column < 0 || column >= qint64(m_columns->size()))
        return {};
    return QVHoldingHistoryPageModel::cellText(m_model->holdList().at(row), (*m_columns)[size_t(column)]->identifier());
}

QString QVHoldingHistoryChangedVc::tableGridHeaderStringForColumn(QVTableGrid*, qint64 column)
{
    if (column < 0 || column >= qint64(m_columns->size()))
        return {};
    return (*m_columns)[size_t(column)]->title();
}

// Rows have to stay in the model's order, because a row number is used directly as an index into
// holdList.
bool QVHoldingHistoryChangedVc::tableGridCanMoveRows(QVTableGrid*, const qv::IndexSet&, qint64) { return false; }

// An emptied selection leaves m_selectRow as it was, so the next reload can restore the last
// chosen row. Multiple selection is off, so the first index is the selected row.
void QVHoldingHistoryChangedVc::tableGridDidChangeSelection(const QVNotification&)
{
    const qv::IndexSet& rows = m_tableView->selectedRowIndexes();
    if (!rows.empty() && *rows.begin() < qint64(m_model->holdList().size()))
        m_selectRow = *rows.begin();
}

void QVHoldingHistoryChangedVc::tableGridDidMouseDoubleClick(QVTableGrid*, QMouseEvent*)
{
    // The row is taken from the selection, not from the mouse position, so a double click with
    // nothing selected does nothing.
    const qv::IndexSet& rows = m_tableView->selectedRowIndexes();
    if (rows.empty() || *rows.begin() >= qint64(m_model->holdList().size()))
        return;
    const Shareholding& r = m_model->holdList().at(*rows.begin());
    qCInfo(lcHoldingHistoryVc).noquote() << "double click:" << QString::fromStdString(r.sharecode())
                                         << QString::fromStdString(r.sharename());
}

void QVHoldingHistoryChangedVc::gridTableScrollViewScrollDidEnd(QVTableGrid*, QWidget*)
{
    // Finds the run of rows now in view; an empty table or a view without rows ends here.
    const qv::GridRowRun run = m_tableView->rowsInRect(m_tableView->visibleRect());
    if (run.location == qv::kGridNotFound || run.length <= 0)
        return;
    // Here the model's rule decides from the first visible row, the number visible, the total and
    // whether a request is running. The chart's path has no such check and passes each of its
    // calls on.
    if (QVHoldingHistoryPageModel::shouldLoadMoreFromTable(run.location, run.length, m_model->holdList().size(),
                                                            m_model->isRequesting()))
        m_model->requestHoldingList(true);
}
