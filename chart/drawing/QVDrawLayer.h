#pragma once

// The drawings of one chart: the records in drawing order, one light drawing view per record
// that is to be seen (rebuilt whenever the chart lays out), painted over the chart by its paint
// pass and offered the chart's mouse first. The chart's side is one interface, QVDrawChartHost:
// its mapping (qv::DrawChartMapping) and where its drawing views lie in the widget. The layer is
// the views' delegate, the palette's delegate of its chart (a tool click adds an empty drawing
// of that kind) and the delegate of the chart's edit bar. A child of its chart.

#include "chart/drawing/QVDrawEditWC.h"
#include "chart/drawing/QVDrawView.h"
#include "chart/drawing/QVKDrawTypesView.h"
#include "chart/model/QVDrawChartMapping.h"
#include "chart/model/QVKDrawItem.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

class QVTimeChart;
class QVKDrawTypesWin;

// A chart's side of its drawings: the mapping, and the rectangle of the event widget (y down)
// whose bottom-left corner is the drawing views' origin (view x 0, the price area's bottom).
class QVDrawChartHost : public qv::DrawChartMapping {
public:
    virtual QRectF drawViewFrame() const = 0;
    // Where drawings show (default: the view frame).
    virtual QRectF drawClipRect() const { return drawViewFrame(); }
};

class QVDrawLayer : public QObject,
                    public QVDrawViewDataDelegate,
                    public QVKDrawTypesViewDelegate,
                    public QVDrawEditWCDelegate {
    Q_OBJECT
public:
    // `chart` receives the mouse and is repainted; the layer becomes its child.
    QVDrawLayer(QWidget* chart, std::unique_ptr<QVDrawChartHost> host);
    ~QVDrawLayer() override;

    // The layer of a time-sharing chart: rebuilt after each of its reloads, painted in its
    // paint pass.
    static QVDrawLayer* installOnTimeChart(QVTimeChart* chart);
    // The layer a chart widget carries, if any.
    static QVDrawLayer* layerOf(const QWidget* chart);
    QVDrawChartHost& host() const { return *m_host; }

    // The security and chart type new drawings belong to.
    void setSecurity(const QString& code, const QString& dataType, qint64 chartType);

    const QList<std::shared_ptr<QVKDrawItem>>& drawItems() const { return m_drawItems; }
    void setDrawItems(const QList<std::shared_ptr<QVKDrawItem>>& items);
    const std::vector<std::unique_ptr<QVDrawView>>& drawViews() const { return m_views; }
    QVDrawView* viewForItem(const QVKDrawItem* item) const;
    // Called after a drawing was placed or moved (the host stores the drawings there).
    void setDrawDragFinishedBlock(std::function<void()> block) { m_dragFinished = std::move(block); }
    const std::function<void()>& drawDragFinishedBlock() const { return m_dragFinished; }
    // Told the deleted drawing (a one-element list) after deleteDrawView removed it.
    void setDeleteReport(std::function<void(const QList<std::shared_ptr<QVKDrawItem>>&)> report)
    {
        m_deleteReport = std::move(report);
    }
    // Told after the edit bar restyled a drawing (the host stores the drawings there).
    void setStyleReport(std::function<void()> report) { m_styleReport = std::move(report); }

    // Rebuilds the views from the records and repaints.
    void _drawDrawView();
    // The same without asking for a repaint (the chart's paint pass lays out its drawings).
    void layoutViews();
    // Lays out (unless a drawing is being dragged) and paints: the chart's paint pass.
    void layoutAndPaint(QPainter& painter);
    // Drops the drawings never finished: ones without a view while they await their first
    // anchor, and ones still being placed. Finished drawings stay, shown or not.
    void cleanDrawingViews();
    // Removes the first selected drawing, reports it and hides the edit bar; nothing at all
    // while no drawing is selected.
    void deleteDrawView();
    // Whether any drawing is being dragged, or is selected.
    bool isDrawDragging() const;
    bool isSelectedDrawView() const;
    // The edit bar of this chart (made on first use) and its hiding.
    QVDrawEditWC* drawEditWc();
    QVDrawEditWC* existingDrawEditWc() const { return m_editWc; }
    void closeDrawEditWin();

    // A new empty drawing of the tool (1 to 11) after dropping unplaced ones; 0 adds nothing.
    std::shared_ptr<QVKDrawItem> addDrawingForTool(qint64 drawType);

    // The palette of this chart, made on first use, shown or hidden.
    QVKDrawTypesWin* drawTypesWin(const QRect& rect = {});
    void toggleDrawTypesWin(const QRect& rect = {});

    void paint(QPainter& painter);

    // QVDrawViewDataDelegate
    qint64 drawViewIndexWithOffset(QVDrawView* view, double x) override;
    double drawViewOffstAtIndex(QVDrawView* view, qint64 index) override;
    void drawViewDidSelectedLine(QVDrawView* view) override;
    void drawViewDisSelectedLine(QVDrawView* view) override;
    void drawViewDragFinished(QVDrawView* view) override;
    void changeDrawSpots(QVKDrawItem& item) override;

    // QVDrawEditWCDelegate
    void kDrawEditWcClickColor(QVDrawEditWC*, const QColor&) override { restyled(); }
    void kDrawEditWcClickLineWidth(QVDrawEditWC*, double) override { restyled(); }
    void kDrawEditWcClickLineType(QVDrawEditWC*, qint64) override { restyled(); }
    void kDrawEditWcClickFontSize(QVDrawEditWC*, double) override { restyled(); }
    void kDrawEditWcClickEdit(QVDrawEditWC* wc) override;
    void kDrawEditClickedDelete(QVDrawEditWC*) override { deleteDrawView(); }

    // QVKDrawTypesViewDelegate
    void kDrawTypesDidClick(QVKDrawTypesView* view, const QVSectionIndexPath& indexPath) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool mousePress(const QPointF& p, int clickCount);
    bool dispatchMouse(QEvent* event);
    void configure(QVDrawView& view) const;
    void restyled();

    QPointer<QWidget> m_chart;
    std::unique_ptr<QVDrawChartHost> m_host;
    QString m_code, m_dataType;
    qint64 m_chartType = 0;
    QList<std::shared_ptr<QVKDrawItem>> m_drawItems;
    std::vector<std::unique_ptr<QVDrawView>> m_views;
    std::function<void()> m_dragFinished;
    std::function<void(const QList<std::shared_ptr<QVKDrawItem>>&)> m_deleteReport;
    std::function<void()> m_styleReport;
    QPointer<QVDrawEditWC> m_editWc;
    QPointer<QVKDrawTypesView> m_palette;
    QPointer<QVKDrawTypesWin> m_paletteWin;
    // While a view handles the mouse (its reports may change the drawings), a rebuild waits
    // until it returns, so that no view is destroyed under its own call.
    int m_dispatching = 0;
    bool m_rebuildPending = false;
};
