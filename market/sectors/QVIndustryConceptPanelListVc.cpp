/*
 * Passes what the user does in a market list (selection, double click, quote action, column
 * changes) to a delegate that may be null, and runs a hover pop-up beside the rows. The pop-up
 * lives on two delays shared by the grid's hover calls, the card's own callbacks and hideEvent.
 * Entering a code or name cell moves the window at once and leaves its content to m_delayHover;
 * leaving goes through dismissKlineChart and m_delayCloseWin. Entering again cancels the pending
 * close, so the window stays open between neighbouring rows.
 */
#include "market/sectors/QVIndustryConceptPanelListVc.h"

#include "core/base/QVNotificationCenter.h"
#include "data/security/QVStockModel.h"
#include "ui/grid/QVTableGrid.h"
#include "watchlist/compact/MiniHoverCard.h"
#include "watchlist/compact/QVAppMiniMouseHoverVC.h"
#include "watchlist/compact/QVAppMiniWC.h"

#include <QHideEvent>
#include <QTimer>

QVIndustryConceptPanelListVc::QVIndustryConceptPanelListVc(const QVariantMap& extraInfo, QWidget* parent)
    : QVBaseMarketListVC(parent), m_extraInfo(extraInfo)
{
    setObjectName(QStringLiteral("QVIndustryConceptPanelListVc"));
    // The show delay's action puts the row under the pointer into the pop-up.
    m_delayHover.setBackBlock([this](const std::shared_ptr<void>& entity) {
        // The entity comes back untyped and the cast does not check it, so whatever is handed to
        // m_delayHover must be a QVStockItem.
        if (auto stock = std::static_pointer_cast<QVStockItem>(entity))
            resetHoverItem(*stock);
    });
    // Closing must leave the window object alive: m_hoverWC is a raw pointer that later hovers use
    // again and the destructor deletes.
    m_delayCloseWin.setBackBlock([this](const std::shared_ptr<void>&) {
        if (m_hoverWC)
            m_hoverWC->close();
    });
}

QVIndustryConceptPanelListVc::~QVIndustryConceptPanelListVc()
{
    QVNotificationCenter::defaultCenter().removeObserver(this);
    listModel().cancelSubscribePush();
    // Both blocks capture this and reach the pop-up, so they are cancelled before it is deleted.
    m_delayHover.cancelDelayAction();
    m_delayCloseWin.cancelDelayAction();
    // The window takes its content with it.
    delete m_hoverWC;
    // A QPointer reads null once the window has deleted the content; it still holds a content that
    // was made without a window.
    delete m_hoverVC.data();
}

// Empty grid slots are skipped, so a position in the result is not necessarily a grid index.
qv::industryconcept::ColumnRecords QVIndustryConceptPanelListVc::getCurrentColumns() const
{
    qv::industryconcept::ColumnRecords out;
    if (const std::shared_ptr<QVGridColumnArray>& columns = tableGrid()->gridColumns())
        for (const auto& c : *columns)
            if (c)
                out.append({c->identifier(), c->currentWidth()});
    return out;
}

void QVIndustryConceptPanelListVc::setDelayClock(DelayTimeModel::Clock clock)
{
    // The first delay gets the clock before the second call moves it away; both must run on the
    // same time.
    m_delayHover.setClock(clock);
    m_delayCloseWin.setClock(std::move(clock));
}

// ---------------------------------------------------------------- selection, clicks, columns

void QVIndustryConceptPanelListVc::tableGridDidChangeSelection(const QVNotification&)
{
    const QList<qint64> rows = tableGrid() ? selectedRowIndexes() : QList<qint64>();
    const QList<Row>& data = listModel().dataArrM();
    if (rows.isEmpty() || data.isEmpty() || rows.first() < 0 || rows.first() >= data.size())
        return;
    // The engine records the selection; the card, not the main window, hears of it.
    listModel().tableGridDidChangeSelection();
    // Cancelled after the engine call, so that a delayed action started there does not run beside
    // the delegate's.
    listModel().tableSelTimer().cancelDelayAction();
    // The flag is cleared before the delegate is called, so a selection made from inside the
    // callback already counts as a later one. Invalid rows return above and do not use it up.
    const bool first = m_isFirstSelect;
    m_isFirstSelect = false;
    if (m_panelDelegate)
        m_panelDelegate->industryConceptPanelListVcClickEventWithItem(data.at(rows.first()), first);
}

void QVIndustryConceptPanelListVc::tableGridDidMouseDoubleClick(QVTableGrid*, QMouseEvent* event)
{
    doubleClickRow(rowOfEvent(event));
}

void QVIndustryConceptPanelListVc::doubleClickRow(qint64 row)
{
    const QList<Row>& data = listModel().dataArrM();
    if (row < 0 || row >= data.size() || !m_panelDelegate)
        return;
    // The level is read from the opened board: without one, or with one that has no code, the
    // delegate gets false; with a code the row is a constituent and it gets true.
    const Row second = listModel().secondItem();
    const bool constituents = second && second->stockModel() && !second->stockModel()->securityCode().isEmpty();
    m_panelDelegate->industryConceptPanelListVcDoubleClickEventWithItem(data.at(row), constituents);
}

void QVIndustryConceptPanelListVc::jumpToDetailStock()
{
    // The row menu's quote action: always a jump, also on a board row.
    const QList<qint64> rows = selectedRowIndexes();
    const QList<Row>& data = listModel().dataArrM();
    if (!m_panelDelegate || rows.isEmpty() || rows.first() < 0 || rows.first() >= data.size())
        return;
    m_panelDelegate->industryConceptPanelListVcDoubleClickEventWithItem(data.at(rows.first()), true);
}

void QVIndustryConceptPanelListVc::saveInfo()
{
    if (m_panelDelegate)
        m_panelDelegate->industryConceptPanelListVcSaveInfo(this);
}

void QVIndustryConceptPanelListVc::tableGridResizeColumnWithIndex(QVTableGrid*, qint64)
{
    // The index is not needed, because the delegate reads all columns afresh.
    saveInfo();
}

bool QVIndustryConceptPanelListVc::tableGridMoveColumns(QVTableGrid*, const qv::IndexSet&, qint64)
{
    saveInfo();
    return true;
}

bool QVIndustryConceptPanelListVc::tableGridCanMoveColumns(QVTableGrid*, const qv::IndexSet& columns, qint64)
{
    // Judged by the first index of the set: a move starting at column 2 is refused, one starting
    // at 3 is allowed.
    return !columns.empty() && *columns.begin() >= 3;
}

// ---------------------------------------------------------------- hover quote card

QVAppMiniMouseHoverVC* QVIndustryConceptPanelListVc::mouseHoverVC()
{
    // The first callback stops a pending close and the second begins one, so the card keeps the
    // window open just as a code or name cell does.
    if (!m_hoverVC)
        m_hoverVC = qv::minihover::makeCardContent([this] { m_delayCloseWin.cancelDelayAction(); },
                                                   [this] { dismissKlineChart(); });
    return m_hoverVC;
}

QVAppMiniWC* QVIndustryConceptPanelListVc::mouseHoverWC()
{
    if (!m_hoverWC)
        m_hoverWC = qv::minihover::makeCardWindow(QSize(kHoverWidth, kHoverHeight), mouseHoverVC());
    return m_hoverWC;
}

bool QVIndustryConceptPanelListVc::hoverWindowVisible() const
{
    return m_hoverWC && m_hoverWC->isVisible();
}

QRectF QVIndustryConceptPanelListVc::hoverAnchorRect(qint64 row) const
{
    // Column 2 is the last of the three leading columns, so the window opens to the right of them
    // whichever cell is hovered.
    return tableGrid()->rectOfRow(row).intersected(tableGrid()->rectOfColumn(2));
}

void QVIndustryConceptPanelListVc::tableGridHoverEnterRow(QVTableGrid* grid, qint64 row, qint64 column)
{
    const std::shared_ptr<QVGridColumnArray>& columns = tableGrid()->gridColumns();
    const qint64 count = columns ? qint64(columns->size()) : 0;
    const QList<Row>& data = listModel().dataArrM();
    // Fewer than three columns would leave hoverAnchorRect without its column 2.
    if (listModel().isScrollViewing() || column < 0 || column >= count || row < 0 || row >= data.size() || count < 3)
        return;
    const QString id = columns->at(size_t(column)) ? columns->at(size_t(column))->identifier() : QString();
    if (id != u"securityCode" && id != u"name") {
        dismissKlineChart();
        return;
    }
    QVTableGrid* g = grid ? grid : tableGrid();
    const QRectF anchor = hoverAnchorRect(row);
    const QPoint topLeft = g->mapToGlobal(anchor.topRight()).toPoint();
    QVAppMiniWC* wc = mouseHoverWC();
    wc->setFrameTopLeftPoint(topLeft);
    // A visible window has only been moved, so going from row to row does not show it anew.
    if (!wc->isVisible())
        wc->showAsChildOf(window());
    m_delayCloseWin.cancelDelayAction();

    const std::shared_ptr<QVStockModel> model = data.at(row) ? data.at(row)->stockModel() : nullptr;
    if (!model)
        return;
    auto stock = std::make_shared<QVStockItem>(QVStockItem::itemWithItem(*model));
    // This lambda and the block set in the constructor both end in resetHoverItem; the shared
    // pointer keeps the item alive until the delay is over.
    qv::minihover::hoverAfterDelay(m_delayHover, stock, kShowDelay,
                                   [this](const QVStockItem& shown) { resetHoverItem(shown); });
}

void QVIndustryConceptPanelListVc::tableGridHoverExitRow(QVTableGrid* grid, qint64 row, qint64 column)
{
    QVBaseMarketListVC::tableGridHoverExitRow(grid, row, column);
    // No close is begun while the list scrolls, just as entering a row is ignored then.
    if (listModel().isScrollViewing())
        return;
    dismissKlineChart();
}

void QVIndustryConceptPanelListVc::resetHoverItem(const QVStockItem& stock)
{
    mouseHoverVC()->setItem(stock);
    // The layout is asked for after the item is set, since the size has to follow the new content.
    mouseHoverWC()->relayoutContentLater(kRelayoutDelay);
}

void QVIndustryConceptPanelListVc::dismissKlineChart()
{
    // True means the 0.5 s are already up and the window closes here; otherwise the block set in
    // the constructor closes it later.
    if (m_delayCloseWin.waitedSinceRoundBegan(kCloseDelay) && m_hoverWC)
        m_hoverWC->close();
}

void QVIndustryConceptPanelListVc::hideEvent(QHideEvent* event)
{
    m_delayCloseWin.cancelDelayAction();
    m_delayHover.cancelDelayAction();
    if (m_hoverWC)
        m_hoverWC->close();
    // Dates the close delay's round to the moment of hiding, so time from an earlier hover does
    // not count at the next dismissal.
    m_delayCloseWin.setDate(m_delayCloseWin.now());
    QVBaseMarketListVC::hideEvent(event);
}
