#include "chart/drawing/QVDrawLayer.h"

#include "chart/QVTimeChart.h"
#include "chart/drawing/QVKDrawTextView.h"
#include "chart/drawing/QVKDrawTypesWin.h"
#include "models/chart/KLineChartEntity.h"
#include "models/chart/QVChartRecord.h"
#include "core/common/TextNumber.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// A drawing is unfinished while it has fewer spots than its tool takes (the spots are its
// lasting state: a drawing read from a store has spots but no anchors until it is laid out).
bool drawingUnfinished(const QVKDrawItem& item)
{
    return item.spotsArray.size() < qv::drawPointCount(item.drawType);
}

} // namespace

QVDrawLayer::QVDrawLayer(QWidget* chart, std::unique_ptr<QVDrawChartHost> host)
    : QObject(chart), m_chart(chart), m_host(std::move(host))
{
    setObjectName(QStringLiteral("QVDrawLayer"));
    if (chart)
        chart->installEventFilter(this);
}

QVDrawLayer::~QVDrawLayer()
{
    delete m_paletteWin.data();
    delete m_editWc.data();
}

QVDrawLayer* QVDrawLayer::layerOf(const QWidget* chart)
{
    return chart ? chart->findChild<QVDrawLayer*>(QStringLiteral("QVDrawLayer"), Qt::FindDirectChildrenOnly) : nullptr;
}

void QVDrawLayer::setSecurity(const QString& code, const QString& dataType, qint64 chartType)
{
    m_code = code;
    m_dataType = dataType;
    m_chartType = chartType;
}

void QVDrawLayer::setDrawItems(const QList<std::shared_ptr<QVKDrawItem>>& items)
{
    m_drawItems = items;
    _drawDrawView();
}

QVDrawView* QVDrawLayer::viewForItem(const QVKDrawItem* item) const
{
    for (const auto& v : m_views)
        if (v->drawItem().get() == item)
            return v.get();
    return nullptr;
}

void QVDrawLayer::configure(QVDrawView& view) const
{
    const auto [max, min] = m_host->priceRange();
    view.setFrame(m_host->drawViewFrame());
    view.setMaxValue(max);
    view.setMinValue(min);
    view.setKLineWidth(m_host->barWidth());
    view.setMaxXLocation(m_host->maxXLocation());
    view.setRecordsCount(m_host->recordsCount());
    view.setControlChart(m_chart);
}

void QVDrawLayer::_drawDrawView()
{
    const bool drewBefore = !m_views.empty();
    layoutViews();
    // The drawings are painted by the chart: it draws again when there were or are drawings to
    // place (a chart without any redraws what its own reload changed, no more).
    if (m_chart && (drewBefore || !m_views.empty()))
        m_chart->update();
}

void QVDrawLayer::layoutViews()
{
    if (m_dispatching > 0) {
        m_rebuildPending = true;
        return;
    }
    m_rebuildPending = false;
    std::vector<std::unique_ptr<QVDrawView>> views;
    if (m_host->buildsViews()) {
        for (const auto& item : m_drawItems) {
            std::unique_ptr<QVDrawView> view;
            for (auto& old : m_views)
                if (old && old->drawItem() == item)
                    view = std::move(old);
            const bool placing = drawingUnfinished(*item);
            // Anchors come from the stored spots, except while the drawing is placed or dragged.
            const bool tracking = view && view->isTracking();
            if (!placing && !tracking)
                qv::drawChangePointWith(*m_host, *item);
            if (!placing && !tracking && !qv::drawGetsView(*m_host, *item))
                continue;
            if (!view) {
                view = QVDrawView::drawViewWithFrame({}, item);
                view->setDelegate(const_cast<QVDrawLayer*>(this));
            }
            configure(*view);
            if (item->editing)
                if (auto* text = dynamic_cast<QVKDrawTextView*>(view.get()))
                    text->enterEditState();
            views.push_back(std::move(view));
        }
    }
    m_views = std::move(views);
}

void QVDrawLayer::layoutAndPaint(QPainter& painter)
{
    if (!isDrawDragging())
        layoutViews();
    painter.save();
    painter.setClipRect(m_host->drawClipRect(), Qt::IntersectClip);
    paint(painter);
    painter.restore();
}

void QVDrawLayer::cleanDrawingViews()
{
    // A drawing is unfinished while it takes anchors: awaiting its first one (no view was ever
    // needed for it to count) or part-placed. A finished drawing without a view lies outside
    // the shown part and stays.
    m_drawItems.removeIf([](const std::shared_ptr<QVKDrawItem>& item) { return drawingUnfinished(*item); });
    _drawDrawView();
}

void QVDrawLayer::deleteDrawView()
{
    const auto it = std::find_if(m_views.begin(), m_views.end(), [](const auto& v) { return v->selected(); });
    if (it == m_views.end())
        return;
    const std::shared_ptr<QVKDrawItem> item = (*it)->drawItem();
    if (!item)
        return;
    if (m_drawItems.removeOne(item)) {
        _drawDrawView();
        if (m_deleteReport)
            m_deleteReport({item});
    }
    closeDrawEditWin();
}

bool QVDrawLayer::isDrawDragging() const
{
    return std::any_of(m_views.begin(), m_views.end(), [](const auto& v) { return v->isDrawDragging(); });
}

bool QVDrawLayer::isSelectedDrawView() const
{
    return std::any_of(m_views.begin(), m_views.end(), [](const auto& v) { return v->selected(); });
}

QVDrawEditWC* QVDrawLayer::drawEditWc()
{
    if (!m_editWc) {
        m_editWc = new QVDrawEditWC(m_chart ? m_chart->window() : nullptr);
        m_editWc->setDelegate(this);
    }
    return m_editWc;
}

void QVDrawLayer::closeDrawEditWin()
{
    if (m_editWc)
        m_editWc->closeWindow();
}

void QVDrawLayer::restyled()
{
    _drawDrawView();
    if (m_styleReport)
        m_styleReport();
}

void QVDrawLayer::kDrawEditWcClickEdit(QVDrawEditWC* wc)
{
    for (const auto& v : m_views)
        if (auto* text = dynamic_cast<QVKDrawTextView*>(v.get()); text && v->drawItem() == wc->drawItem()) {
            text->enterEditState();
            return;
        }
}

std::shared_ptr<QVKDrawItem> QVDrawLayer::addDrawingForTool(qint64 drawType)
{
    cleanDrawingViews();
    if (drawType < 1)
        return nullptr;
    for (const auto& item : m_drawItems)
        item->selected = false;
    closeDrawEditWin();
    auto item = QVKDrawItem::create();
    item->stockCode = m_code;
    item->dataType = m_dataType;
    item->chartType = m_chartType;
    item->techIdxType = QVKDrawItem::kMainTechIdxType;
    item->drawType = drawType;
    m_drawItems << item;
    _drawDrawView();
    return item;
}

QVKDrawTypesWin* QVDrawLayer::drawTypesWin(const QRect& rect)
{
    if (!m_paletteWin) {
        m_paletteWin = QVKDrawTypesWin::setupKDrawTypesWin(rect, this);
        m_palette = m_paletteWin->typesView();
    }
    return m_paletteWin;
}

void QVDrawLayer::toggleDrawTypesWin(const QRect& rect)
{
    drawTypesWin(rect)->toggle();
}

void QVDrawLayer::kDrawTypesDidClick(QVKDrawTypesView* view, const QVSectionIndexPath& indexPath)
{
    const auto code = QVKDrawTypesView::drawTypeAt(view->sections(), indexPath);
    if (!code)
        return;
    m_palette = view;
    if (*code == 0) {
        cleanDrawingViews();
        view->deselectAll();
        return;
    }
    addDrawingForTool(*code);
}

void QVDrawLayer::paint(QPainter& painter)
{
    for (const auto& view : m_views)
        view->paint(painter);
}

qint64 QVDrawLayer::drawViewIndexWithOffset(QVDrawView*, double x)
{
    return m_host->indexWithOffset(x);
}

double QVDrawLayer::drawViewOffstAtIndex(QVDrawView*, qint64 index)
{
    return m_host->offsetAtIndex(index);
}

void QVDrawLayer::drawViewDidSelectedLine(QVDrawView* view)
{
    QVDrawEditWC* wc = drawEditWc();
    wc->setDrawItem(view->drawItem());
    for (const auto& other : m_views)
        if (other.get() != view)
            other->setSelected(false);
    // Over the chart's window, clear of the palette the tool came from, the keyboard staying
    // with the chart.
    QRect palette;
    if (m_palette && m_palette->isVisible())
        palette = m_palette->window() != (m_chart ? m_chart->window() : nullptr)
            ? m_palette->window()->frameGeometry()
            : QRect(m_palette->mapToGlobal(QPoint(0, 0)), m_palette->size());
    wc->showOver(m_chart, palette);
    if (m_chart)
        m_chart->update();
}

void QVDrawLayer::drawViewDisSelectedLine(QVDrawView*)
{
    if (m_editWc)
        m_editWc->closeAllMenu();
    closeDrawEditWin();
}

void QVDrawLayer::drawViewDragFinished(QVDrawView*)
{
    if (m_palette)
        m_palette->deselectAll();
    if (m_chart)
        m_chart->update();
    if (m_dragFinished)
        m_dragFinished();
}

void QVDrawLayer::changeDrawSpots(QVKDrawItem& item)
{
    qv::drawChangeSpots(*m_host, item);
}

bool QVDrawLayer::mousePress(const QPointF& p, int clickCount)
{
    if (m_views.empty())
        return false;
    // The drawings lie over the price area: a click elsewhere (a pane below, the price axis)
    // goes to the chart, also while a drawing is being placed.
    if (!m_host->drawClipRect().contains(p))
        return false;
    // A drawing being placed takes every click in it; else the topmost drawing first.
    for (auto it = m_views.rbegin(); it != m_views.rend(); ++it)
        if ((*it)->isDrawing())
            return (*it)->mouseDown(p, clickCount);
    std::vector<QVDrawView*> order;
    for (auto it = m_views.rbegin(); it != m_views.rend(); ++it)
        order.push_back(it->get());
    for (QVDrawView* view : order)
        if (view->mouseDown(p, clickCount))
            return true;
    return false;
}

bool QVDrawLayer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_chart) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease: {
            ++m_dispatching;
            const bool handled = dispatchMouse(event);
            --m_dispatching;
            if (m_dispatching == 0 && m_rebuildPending)
                _drawDrawView();
            if (handled && event->type() != QEvent::MouseMove && event->type() != QEvent::MouseButtonRelease) {
                // The click stays with the drawings; the keyboard goes where a click on the chart
                // would send it (the Delete key reaches the chart's host).
                for (QWidget* w = m_chart; w; w = w->parentWidget())
                    if (w->focusPolicy() & Qt::ClickFocus) {
                        w->setFocus(Qt::MouseFocusReason);
                        break;
                    }
            }
            if (handled)
                return true;
            break;
        }
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

bool QVDrawLayer::dispatchMouse(QEvent* event)
{
    auto* e = static_cast<QMouseEvent*>(event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (e->button() != Qt::LeftButton)
            return false;
        return mousePress(e->position(), event->type() == QEvent::MouseButtonDblClick ? 2 : 1);
    case QEvent::MouseMove:
        for (const auto& view : m_views)
            if (view->isTracking())
                return view->mouseDragged(e->position());
        // The figure being placed follows the pointer over the price area and 4 points around it.
        if (m_host->drawClipRect().adjusted(-4, -4, 4, 4).contains(e->position()))
            for (const auto& view : m_views)
                view->mouseMoved(e->position());
        return false;
    case QEvent::MouseButtonRelease:
        for (const auto& view : m_views)
            if (view->isTracking())
                return view->mouseUp(e->position());
        return false;
    default:
        return false;
    }
}

