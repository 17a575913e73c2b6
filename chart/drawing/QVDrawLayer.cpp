#include "chart/drawing/QVDrawLayer.h"

#include "chart/QVTimeChart.h"
#include "chart/drawing/QVKDrawTextView.h"
#include "chart/drawing/QVKDrawTypesWin.h"
#include "chart/model/KLineChartEntity.h"
#include "chart/model/QVChartRecord.h"
#include "core/common/TextNumber.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

QVDrawLayer::QVDrawLayer(QWidget* chart, Mapping mapping) : QObject(chart), m_chart(chart), m_mapping(std::move(mapping))
{
    if (chart)
        chart->installEventFilter(this);
}

QVDrawLayer::~QVDrawLayer()
{
    delete m_paletteWin.data();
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
    view.setFrame(m_mapping.priceArea ? m_mapping.priceArea() : QRectF());
    if (m_mapping.priceRange) {
        const auto [max, min] = m_mapping.priceRange();
        view.setMaxValue(max);
        view.setMinValue(min);
    }
    view.setKLineWidth(m_mapping.barWidth ? m_mapping.barWidth() : 0);
    view.setMaxXLocation(m_mapping.maxXLocation ? m_mapping.maxXLocation() : 0);
    view.setRecordsCount(m_mapping.recordsCount ? m_mapping.recordsCount() : 0);
    view.setControlChart(m_chart);
}

void QVDrawLayer::_drawDrawView()
{
    if (m_dispatching > 0) {
        m_rebuildPending = true;
        return;
    }
    m_rebuildPending = false;
    std::vector<std::unique_ptr<QVDrawView>> views;
    for (const auto& item : m_drawItems) {
        std::unique_ptr<QVDrawView> view;
        for (auto& old : m_views)
            if (old && old->drawItem() == item)
                view = std::move(old);
        const bool placing = qv::drawIsPlacing(*item);
        // Anchors come from the stored spots, except while the drawing is placed or dragged.
        if (!placing && !(view && view->isTracking()) && m_mapping.changeDrawPointWith)
            m_mapping.changeDrawPointWith(*item);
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
    m_views = std::move(views);
    if (m_chart)
        m_chart->update();
}

void QVDrawLayer::cleanDrawingViews()
{
    m_drawItems.removeIf([](const std::shared_ptr<QVKDrawItem>& item) { return qv::drawIsPlacing(*item); });
    _drawDrawView();
}

void QVDrawLayer::deleteDrawView()
{
    m_drawItems.removeIf([](const std::shared_ptr<QVKDrawItem>& item) { return item->selected; });
    _drawDrawView();
}

bool QVDrawLayer::isDrawDragging() const
{
    return std::any_of(m_views.begin(), m_views.end(), [](const auto& v) { return v->isDrawDragging(); });
}

std::shared_ptr<QVKDrawItem> QVDrawLayer::addDrawingForTool(qint64 drawType)
{
    cleanDrawingViews();
    if (drawType < 1)
        return nullptr;
    for (const auto& item : m_drawItems)
        item->selected = false;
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
    return m_mapping.indexForX ? m_mapping.indexForX(x) : 0;
}

double QVDrawLayer::drawViewOffstAtIndex(QVDrawView*, qint64 index)
{
    return m_mapping.xForIndex ? m_mapping.xForIndex(index) : 0;
}

void QVDrawLayer::drawViewDidSelectedLine(QVDrawView* view)
{
    for (const auto& other : m_views)
        if (other.get() != view)
            other->setSelected(false);
    if (m_chart)
        m_chart->update();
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
    if (m_mapping.changeDrawSpots)
        m_mapping.changeDrawSpots(item);
}

bool QVDrawLayer::mousePress(const QPointF& p, int clickCount)
{
    if (m_views.empty())
        return false;
    // A drawing being placed takes every click; else the topmost drawing first.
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

QVDrawLayer* QVDrawLayer::installOnTimeChart(QVTimeChart* chart)
{
    QPointer<QVTimeChart> c(chart);
    const auto records = [c]() -> const QList<std::shared_ptr<QVChartRecord>>* {
        return c && c->timeChartEntity() ? &c->timeChartEntity()->records : nullptr;
    };
    const auto count = [records]() -> qint64 { return records() ? records()->size() : 0; };
    const auto priceArea = [c]() -> QRectF {
        if (!c)
            return {};
        const QRectF& pf = c->frames().priceFrame;
        return {pf.x(), c->height() - pf.y() - pf.height(), pf.width(), pf.height()};
    };
    // Price <-> view height within the price frame less its top and bottom gaps.
    const auto drawable = [c]() { return c ? c->frames().priceFrame.height() - 2 * c->priceTopGap() : 0.0; };
    Mapping m;
    m.priceArea = priceArea;
    m.recordsCount = [count] { return quint64(count()); };
    m.barWidth = [c] { return c ? c->volBarWidth() : 0.0; };
    m.maxXLocation = [c, count] { return c ? std::max<qint64>(count() - 1, 0) * c->volBarWidth() : 0.0; };
    m.indexForX = [c, count](double x) -> qint64 {
        const qint64 n = count();
        if (!c || n == 0 || c->volBarWidth() <= 0)
            return 0;
        return std::clamp<qint64>(qint64(std::llround(x / c->volBarWidth())), 0, n - 1);
    };
    m.xForIndex = [c, count](qint64 i) { return c && i >= 0 && i < count() ? i * c->volBarWidth() : 0.0; };
    m.priceRange = [c] { return c ? std::pair(c->maxValue(), c->minValue()) : std::pair(0.0, 0.0); };
    m.changeDrawSpots = [c, records, drawable](QVKDrawItem& item) {
        const auto* list = records();
        if (!c || !list || list->isEmpty() || item.spotsArray.size() != item.spotsCoords.size() || drawable() <= 0)
            return;
        for (qsizetype i = 0; i < item.spotsCoords.size(); ++i) {
            const QVDrawCoord& coord = item.spotsCoords[i];
            const qint64 index = coord.index == QVDrawCoord::kNoIndex ? 0 : std::min<qint64>(coord.index, list->size() - 1);
            const auto& record = list->at(index);
            const double price =
                (coord.y - c->priceTopGap()) / drawable() * (c->maxValue() - c->minValue()) + c->minValue();
            item.spotsArray[i].set_x(record ? record->date.toStdString() : std::string());
            item.spotsArray[i].set_y(QString::asprintf("%.3f", price).toStdString());
        }
    };
    m.changeDrawPointWith = [c, records, drawable](QVKDrawItem& item) {
        const auto* list = records();
        if (!c || !list)
            return;
        item.spotsCoords.clear();
        for (const Spot& spot : item.spotsArray) {
            const QString date = QString::fromStdString(spot.x());
            qint64 index = QVDrawCoord::kNoIndex;
            for (qsizetype i = 0; i < list->size(); ++i)
                if (list->at(i) && list->at(i)->date == date) {
                    index = i;
                    break;
                }
            const double x = index == QVDrawCoord::kNoIndex ? 0 : index * c->volBarWidth();
            const double range = c->maxValue() - c->minValue();
            const double price = qv::textDoubleValue(QString::fromStdString(spot.y()));
            const double y = range == 0 ? c->priceTopGap() + drawable() / 2
                                        : c->priceTopGap() + drawable() * (price - c->minValue()) / range;
            item.spotsCoords << QVDrawCoord{x, y, index};
        }
    };
    auto* layer = new QVDrawLayer(chart, std::move(m));
    QObject::connect(chart, &QVTimeChart::reloaded, layer, [layer] { layer->_drawDrawView(); });
    QPointer<QVDrawLayer> weak(layer);
    chart->setDrawingPainter([weak](QPainter& painter) {
        if (weak)
            weak->paint(painter);
    });
    return layer;
}
