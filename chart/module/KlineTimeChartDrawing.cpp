/*
 * Ties the chart on show in the module to a drawing layer, a store for the drawings and a floating
 * tool palette. refresh is the centre: it runs after each chart draw, on show and before palette
 * actions, finds or installs the layer, and hands the store closures that read and write it.
 * Drawings are requested only when the chart, security or type differs from the last load, or when
 * a reload is forced. They are saved before a chart switch and when the module is hidden.
 */
#include "chart/module/KlineTimeChartDrawing.h"

#include "chart/QVTimeChart.h"
#include "chart/drawing/QVDrawLayer.h"
#include "chart/drawing/QVKDrawTypesWin.h"
#include "chart/fiveday/QVFiveDayTimeChart.h"
#include "chart/kline/QVKlineChart.h"
#include "models/chart/KLineChartEntity.h"
#include "models/chart/QVChartRecord.h"
#include "data/security/QVStockModel.h"
#include "chart/module/KlineTimeChartSwitchView.h"

#include <QEvent>

#include <algorithm>

// The store is a child of this object and this object a child of the module, so Qt deletes both
// along with the module.
KlineTimeChartDrawing::KlineTimeChartDrawing(KlineTimeChartSwitchView* module)
    : QObject(module), m_module(module), m_store(new qv::ChartDrawStore(this))
{
    module->installEventFilter(this);
    connect(module, &KlineTimeChartSwitchView::chartDrawn, this, [this] { refresh(); });
    module->deleteDrawView = [this] {
        if (QVDrawLayer* layer = currentLayer())
            layer->deleteDrawView();
    };
    module->toggleDrawingPalette = [this] { togglePalette(); };
    connect(module, &KlineTimeChartSwitchView::chartWillSwitch, this, [this] { chartWillSwitch(); });
}

KlineTimeChartDrawing::~KlineTimeChartDrawing()
{
    // togglePalette hands the palette to the top-level window, so it is not deleted as a child of
    // this object. If that window went first, the pointer is already null and the delete does
    // nothing.
    delete m_paletteWin.data();
}

QVDrawLayer* KlineTimeChartDrawing::currentLayer() const
{
    // Callers must expect null: this only looks a layer up, and installing one is left to
    // layerFor.
    if (!m_module)
        return nullptr;
    QWidget* chart = m_module->currentChartView();
    if (auto* k = qobject_cast<QVKlineChart*>(chart))
        return k->existingDrawLayer();
    return QVDrawLayer::layerOf(chart);
}

QVDrawLayer* KlineTimeChartDrawing::layerFor(QWidget* chart)
{
    QVDrawLayer* layer = nullptr;
    qint64 type = m_module->chartViewType();
    if (auto* k = qobject_cast<QVKlineChart*>(chart)) {
        if (k->supportKDraw() != m_module->supportKDraw())
            k->setSupportKDraw(m_module->supportKDraw());
        layer = k->drawLayer();
    } else if (auto* t = qobject_cast<QVTimeChart*>(chart)) {
        layer = QVDrawLayer::installOnTimeChart(t);
    } else if (auto* f = qobject_cast<QVFiveDayTimeChart*>(chart)) {
        layer = QVDrawLayer::installOnFiveDayChart(f);
    } else {
        return nullptr;
    }
    // The reports go to this module's store (set once per layer).
    if (layer->drawDragFinishedBlock())
        return layer;
    // The layer sits on a chart and keeps these callbacks, so they hold a guarded pointer and do
    // nothing once this object is gone.
    QPointer<KlineTimeChartDrawing> self(this);
    layer->setDrawDragFinishedBlock([self] {
        if (self)
            self->m_store->drawViewDragFinished();
    });
    layer->setStyleReport([self] {
        if (!self)
            return;
        self->m_store->reqSaveKTimeDrawData();
        // The type is read from the store when the report comes. Only the time-sharing and
        // five-day charts pass a style change on to other charts.
        const qint64 t = self->m_store->chartViewType();
        if (t == 0 || t == 1)
            self->m_store->_syncDrawInfoToOtherKlineTimeCharts();
    });
    // type is fixed when the layer is first set up. That is enough, because only 0 and 1 are told
    // apart: a K-line layer set up with type 2 and later showing type 5 still reports to the
    // K-line branch.
    layer->setDeleteReport([self, type](const qv::DrawItemList& deleted) {
        if (!self)
            return;
        if (type == 0)
            self->m_store->timeChartDeleteDraws(deleted);
        else if (type == 1)
            self->m_store->fiveDayDeleteDraws(deleted);
        else
            self->m_store->klineChartDeleteDraws(deleted);
    });
    return layer;
}

void KlineTimeChartDrawing::refresh(bool reload)
{
    if (!m_module)
        return;
    const bool support = m_module->supportKDraw();
    m_store->setSupportKDraw(support);
    QWidget* chart = m_module->currentChartView();
    QVDrawLayer* layer = support && chart ? layerFor(chart) : nullptr;
    if (!layer) {
        // An empty chart makes the store let go of the closures for the previous layer.
        m_store->setChart({});
        return;
    }
    const qint64 type = m_module->chartViewType();
    const QVStockItem& stock = m_module->stockItem();
    // The data type as the chart's data were asked with (the module's item may carry none).
    QString dataType = stock.dataType();
    if (dataType.isEmpty())
        if (const auto entity = m_module->currentChartEntity(); entity && entity->stockModel)
            dataType = entity->stockModel->dataType();
    // Layer and store get the same code and data type before anything is loaded, so drawings are
    // not filed under the previous security.
    layer->setSecurity(stock.securityCode(), dataType, type);
    m_store->setStock(stock.securityCode(), dataType);

    qv::ChartDrawStore::Chart c;
    c.chartType = type;
    // The store may keep these closures longer than the chart lives; with the layer gone, reads
    // give an empty list and writes do nothing.
    QPointer<QVDrawLayer> weak(layer);
    c.items = [weak] { return weak ? weak->drawItems() : qv::DrawItemList(); };
    c.setItems = [weak](const qv::DrawItemList& items) {
        if (weak)
            weak->setDrawItems(items);
    };
    c.cleanDrawingViews = [weak] {
        if (weak)
            weak->cleanDrawingViews();
    };
    if (auto* t = qobject_cast<QVTimeChart*>(chart)) {
        QPointer<QVTimeChart> tc(t);
        c.firstMinuteTimestamp = [tc]() -> QString {
            if (!tc || !tc->timeChartEntity() || tc->timeChartEntity()->records.isEmpty())
                return {};
            const auto& first = tc->timeChartEntity()->records.first();
            return first ? first->timestamp : QString();
        };
    }
    if (auto* f = qobject_cast<QVFiveDayTimeChart*>(chart)) {
        QPointer<QVFiveDayTimeChart> fc(f);
        // Null days are left out, so this list can be shorter than fiveDayRecords.
        c.dayDates = [fc] {
            QStringList dates;
            if (fc && fc->timeChartEntity())
                for (const auto& day : fc->timeChartEntity()->fiveDayRecords)
                    if (day)
                        dates << day->date;
            return dates;
        };
    }
    m_store->setChart(std::move(c));

    // chartDrawn calls refresh after each draw, and without this test each redraw would request
    // the drawings again.
    if (!reload && m_loadedChart == chart && m_loadedCode == stock.securityCode() && m_loadedType == type)
        return;
    if (m_loadedChart == chart && m_loadedCode != stock.securityCode()) {
        // Another security on the same chart: the old drawings go at once.
        layer->setDrawItems({});
        layer->closeDrawEditWin();
    }
    // Noted before the request, so a redraw that the request itself causes finds a match and
    // returns above.
    m_loadedChart = chart;
    m_loadedCode = stock.securityCode();
    m_loadedType = type;
    m_store->reqKTimeDrawData();
}

void KlineTimeChartDrawing::togglePalette()
{
    if (!m_module)
        return;
    // currentLayer only looks up, so refresh must first install the layer.
    refresh();
    QVDrawLayer* layer = currentLayer();
    if (!layer)
        return;
    // A drawing still being placed is dropped.
    layer->cleanDrawingViews();
    // Made once, hanging under the right end of the tool bar (55 points in from it), a window of
    // the module's window, kept over the module itself: its right edge does not pass the
    // module's, so the quote beside the chart stays in view. Later openings keep where the user
    // left it.
    const bool fresh = !m_paletteWin;
    QRect module;
    if (!m_paletteWin) {
        QRect rect;
        if (const QWidget* bar = m_module->midBgView()) {
            module = QRect(m_module->mapToGlobal(QPoint(0, 0)), m_module->size());
            const QPoint under = bar->mapToGlobal(QPoint(bar->width() - 55, bar->height()));
            // With the module from x = 0 to 999 and a bar of equal width, 945 is cut to 1000 - 176
            // = 824. In a module 150 wide the limit would be -26, and the left edge, 0, wins.
            rect = QRect(QPoint(std::max(module.left(), std::min(under.x(), module.right() + 1 - 176)), under.y()),
                         QSize(176, 85));
        }
        m_paletteWin = QVKDrawTypesWin::setupKDrawTypesWin(rect, this);
        if (QWidget* top = m_module->window(); top && top != m_paletteWin)
            m_paletteWin->setParent(top, m_paletteWin->windowFlags());
        if (!rect.isEmpty())
            m_paletteWin->setGeometry(rect);
    }
    m_paletteWin->toggle();
    if (m_paletteWin->isVisible()) {
        // The window's frame (its title bar above the palette, its borders) stays over the
        // module and below the tool bar's top too.
        if (fresh && !module.isEmpty()) {
            // Measured after toggle, once the window is visible and has a frame. A frame ending at
            // 1007 over a module ending at 999 moves 8 to the left; up is added to y, so it moves
            // the window down.
            const QRect frame = m_paletteWin->frameGeometry();
            const int right = std::max(0, frame.right() - module.right());
            const int up = std::max(0, module.top() + (m_module->midBgView() ? m_module->midBgView()->y() : 0) - frame.top());
            if (right || up)
                m_paletteWin->move(m_paletteWin->pos() + QPoint(-right, up));
        }
        m_paletteWin->activateWindow();
    }
}

QVKDrawTypesWin* KlineTimeChartDrawing::drawTypesWin() const
{
    return m_paletteWin.data();
}

void KlineTimeChartDrawing::kDrawTypesDidClick(QVKDrawTypesView* view, const QVSectionIndexPath& indexPath)
{
    // The user may have changed chart since the palette opened, so the layer is brought up to date
    // before the tool reaches it.
    refresh();
    if (QVDrawLayer* layer = currentLayer())
        layer->kDrawTypesDidClick(view, indexPath);
    else if (view)
        view->deselectAll();
}

void KlineTimeChartDrawing::chartWillSwitch()
{
    if (m_paletteWin && m_paletteWin->isVisible())
        m_paletteWin->typesView()->deselectAll();
    // Must run before the switch, while the store still points at the chart being left.
    m_store->reqSaveKTimeDrawData();
}

bool KlineTimeChartDrawing::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_module) {
        // Back in sight: the drawings stored meanwhile elsewhere (another window of the account,
        // another machine) are read again.
        if (event->type() == QEvent::Show)
            refresh(true);
        else if (event->type() == QEvent::Hide)
            moduleHidden();
    }
    // Show and Hide are only observed; the module still receives them.
    return QObject::eventFilter(watched, event);
}

void KlineTimeChartDrawing::moduleHidden()
{
    // Saved first, because the next show reads the stored drawings again.
    m_store->reqSaveKTimeDrawData();
    // The palette is a window of the main window: it must not stay over the page that replaced
    // the module.
    if (m_paletteWin && m_paletteWin->isVisible())
        m_paletteWin->close();
    if (QVDrawLayer* layer = currentLayer())
        layer->closeDrawEditWin();
}
