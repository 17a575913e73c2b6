#pragma once

// The drawings of one chart: the records in drawing order, one light drawing view per record
// (rebuilt whenever the chart lays out), painted over the chart by its paint pass and offered
// the chart's mouse first. The chart's side comes as a mapping (price area, record index under
// an x, spots to and from view points). The layer is the views' delegate and the palette's
// delegate of its chart: a tool click adds an empty drawing of that kind. A child of its chart.

#include "chart/drawing/QVDrawView.h"
#include "chart/drawing/QVKDrawTypesView.h"
#include "chart/model/QVKDrawItem.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

class QVTimeChart;
class QVKDrawTypesWin;

class QVDrawLayer : public QObject, public QVDrawViewDataDelegate, public QVKDrawTypesViewDelegate {
    Q_OBJECT
public:
    // What the layer needs of its chart.
    struct Mapping {
        std::function<QRectF()> priceArea;        // in the chart widget's coordinates
        std::function<quint64()> recordsCount;
        std::function<double()> maxXLocation;     // view x of the last record
        std::function<double()> barWidth;
        std::function<qint64(double)> indexForX;  // -1 beyond the data
        std::function<double(qint64)> xForIndex;
        std::function<void(QVKDrawItem&)> changeDrawSpots;    // anchors -> spots
        std::function<void(QVKDrawItem&)> changeDrawPointWith; // spots -> anchors
        std::function<std::pair<double, double>()> priceRange; // max, min
    };

    QVDrawLayer(QWidget* chart, Mapping mapping);
    ~QVDrawLayer() override;

    // The layer of a time-sharing chart: rebuilt after each of its reloads, painted in its
    // paint pass.
    static QVDrawLayer* installOnTimeChart(QVTimeChart* chart);

    // The security and chart type new drawings belong to.
    void setSecurity(const QString& code, const QString& dataType, qint64 chartType);

    const QList<std::shared_ptr<QVKDrawItem>>& drawItems() const { return m_drawItems; }
    void setDrawItems(const QList<std::shared_ptr<QVKDrawItem>>& items);
    const std::vector<std::unique_ptr<QVDrawView>>& drawViews() const { return m_views; }
    QVDrawView* viewForItem(const QVKDrawItem* item) const;
    // Called after a drawing was placed or moved (the host stores the drawings there).
    void setDrawDragFinishedBlock(std::function<void()> block) { m_dragFinished = std::move(block); }

    // Rebuilds the views from the records and repaints.
    void _drawDrawView();
    // Drops the drawings still being placed.
    void cleanDrawingViews();
    // Removes the selected drawing.
    void deleteDrawView();
    // Whether any drawing is being dragged.
    bool isDrawDragging() const;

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
    void drawViewDragFinished(QVDrawView* view) override;
    void changeDrawSpots(QVKDrawItem& item) override;

    // QVKDrawTypesViewDelegate
    void kDrawTypesDidClick(QVKDrawTypesView* view, const QVSectionIndexPath& indexPath) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool mousePress(const QPointF& p, int clickCount);
    bool dispatchMouse(QEvent* event);
    void configure(QVDrawView& view) const;

    QPointer<QWidget> m_chart;
    Mapping m_mapping;
    QString m_code, m_dataType;
    qint64 m_chartType = 0;
    QList<std::shared_ptr<QVKDrawItem>> m_drawItems;
    std::vector<std::unique_ptr<QVDrawView>> m_views;
    std::function<void()> m_dragFinished;
    QPointer<QVKDrawTypesView> m_palette;
    QPointer<QVKDrawTypesWin> m_paletteWin;
    // While a view handles the mouse (its reports may change the drawings), a rebuild waits
    // until it returns, so that no view is destroyed under its own call.
    int m_dispatching = 0;
    bool m_rebuildPending = false;
};
