#pragma once

#include "analysis/model/ccass/QVParticipantHistoryChartLayout.h"
#include "ui/common/WeakDelegate.h"
#include "ui/controls/QVBaseView.h"

#include <QLineF>
#include <QPixmap>
#include <QPointer>
#include <QSize>

#include <optional>

class QVLabel;
class QVParticipantQueryHistoryLineChartView;

// What the chart tells the history pane while the pointer is over it.
class QVParticipantQueryHistoryLineChartViewDelegate {
public:
    virtual ~QVParticipantQueryHistoryLineChartViewDelegate() = default;
    // The lines, after their holdingPercent and holdingPercentShow took the hovered date's values.
    virtual void lineChartViewUpdateHoldingPercentWithInfoModels(const QList<QVHistoryStockItemModel*>& lines)
    {
        Q_UNUSED(lines);
    }
    // The pointer left the chart.
    virtual void lineChartViewRecoverHoldingPercent() {}
};

// The line chart of the participant's top-five holding history: up to five lines over the trade
// dates of a twelve-month window, on a framed plot of five bands with six value labels at the
// right edge and month marks along the bottom. While the pointer is over it, a dashed cross-hair,
// the date and value tips and a dot on every line at the hovered date follow it, and the delegate
// gets the lines' values there. It asks for nothing: the pane hands it lines (which stay the
// pane's) and dates. Colours are read by skin name at each paint. Main thread only.
class QVParticipantQueryHistoryLineChartView : public QVBaseView {
    Q_OBJECT
public:
    using L = QVParticipantHistoryChartLayout;

    explicit QVParticipantQueryHistoryLineChartView(QWidget* parent = nullptr);
    ~QVParticipantQueryHistoryLineChartView() override;

    // Keeps the lines and dates, rebuilds the scale and redraws.
    void reloadDataWithModelArr(const QList<QVHistoryStockItemModel*>& lines, const QStringList& dates);
    void setDrawType(int type) { m_layout.setDrawType(type); }
    int drawType() const { return m_layout.drawType(); }
    void setDelegate(QVParticipantQueryHistoryLineChartViewDelegate* delegate) { m_delegate.set(delegate); }

    const QVParticipantHistoryChartLayout& chartLayout() const { return m_layout; }
    // Chart coordinates (y up) to widget coordinates.
    double qtY(double y) const { return height() - y; }

    // ---- the pointer (the mouse events call these; tests may too)
    void mouseEnteredChart();
    // px, py in chart coordinates (y up).
    void handleMouseMovedActionWithPoint(const QPointF& chartPoint);
    void mouseExitedChart();
    int mouseState() const { return m_mouseState; }
    const std::optional<QLineF>& verticalCrosshair() const { return m_vLine; }
    const std::optional<QLineF>& horizontalCrosshair() const { return m_hLine; }
    // The dots' centres in chart coordinates, one per line with a point at the hovered date.
    const QList<QPointF>& dotCenters() const { return m_dots; }
    QVLabel* tipDateLabel() const { return m_tipDateLabel; }
    QVLabel* tipPercentLabel() const { return m_tipPercentLabel; }
    qsizetype hoverIndex() const { return m_hoverIndex; }
    // How often the plot itself was drawn (the pointer's moves do not draw it).
    int plotPaintCount() const { return m_plotPaintCount; }

protected:
    void paintContent(QPainter& painter) override;
    void resizeEvent(QResizeEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void paintPlot(QPainter& painter);
    void paintHoverMarks(QPainter& painter);
    void setupMouseMoveTipLayer();
    void removeMouseMoveTipLayer();
    void updateCircleLayersWithIdx(qsizetype index);
    QVLabel* makeTipLabel();

    QVParticipantHistoryChartLayout m_layout;
    qv::WeakDelegate<QVParticipantQueryHistoryLineChartViewDelegate> m_delegate;
    int m_mouseState = 0;
    std::optional<QLineF> m_vLine, m_hLine;
    QList<QPointF> m_dots;
    QList<QColor> m_dotColors;
    bool m_hoverMarks = false;
    qsizetype m_hoverIndex = -1;
    QPointer<QVLabel> m_tipDateLabel;
    QPointer<QVLabel> m_tipPercentLabel;
    QPixmap m_plotCache;
    bool m_plotDirty = true;
    int m_plotPaintCount = 0;
};
