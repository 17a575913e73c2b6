#pragma once

#include "market/model/CapitalFlowRules.h"
#include "market/model/QVDayInflowModel.h"

#include <QList>
#include <QWidget>

#include <array>

class QVDayFlowInOutView;
class QVLabel;

// The multi-day net-inflow chart of the capital-flow tab: each trading day's net inflow as a bar
// above or below the zero line (the bar area from x 10 to W - 10 and y 60 to 194, y down), the
// daily close as a line over the bars, a header with the latest or the hovered day and four boxes
// with the net inflow of the last 5, 10, 20 and 60 days.
class QVDayInflowView : public QWidget {
    Q_OBJECT
public:
    static inline const char* const kPeriodTitles[4] = {QT_TRID_NOOP("近5日"), QT_TRID_NOOP("近10日"),
                                                        QT_TRID_NOOP("近20日"), QT_TRID_NOOP("近60日")};

    explicit QVDayInflowView(QWidget* parent = nullptr);

    void setMarketType(qint64 v) { m_marketType = v; }
    void setStockType(qint64 v) { m_stockType = v; }
    // Oldest day first.
    void setDataArray(const QList<QVDayInflowModel>& days);
    const QList<QVDayInflowModel>& dataArray() const { return m_dataArray; }
    void reloadData();
    void clearData();
    static QString changeValuePattern(double value);

    // The pointer over the chart (widget coordinates): entering, moving in and leaving the bar area.
    void pointerMoved(const QPointF& at);
    void pointerLeft();

    // ---- State, for the tab and tests ----
    const qv::CapitalFlowRules::DayInflowPlot& plot() const { return m_plot; }
    int mouseState() const { return m_mouseState; }
    int hoverIndex() const { return m_hoverIndex; }
    QVLabel* flowInValueLabel() const { return m_flowInValueLabel; }
    QVLabel* closeValueLabel() const { return m_closeValueLabel; }
    QVLabel* hoverDateLabel() const { return m_tipDateLabel; }
    const QList<QVDayFlowInOutView*>& flowViews() const { return m_flowViews; }
    static QRectF barArea(double width) { return QRectF(10, 60, width - 20, 134); }
    // The texts painted around the bar area: the largest inflow and outflow (left), the highest and
    // lowest close (right), the first and the last date (below), each in the rectangle it is drawn in.
    struct PaintedText {
        QRectF rect;
        QString text;
        QString color;
    };
    QList<PaintedText> paintedTexts() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void calculate();
    void showDay(int index);
    void showLastData();
    void placeBoxes();

    QList<QVDayInflowModel> m_dataArray;
    qint64 m_marketType = 0, m_stockType = 0;
    qv::CapitalFlowRules::DayInflowPlot m_plot;
    int m_mouseState = 0;
    int m_hoverIndex = -1;
    QVLabel* m_flowInValueLabel = nullptr;
    QVLabel* m_closeValueLabel = nullptr;
    QVLabel* m_tipDateLabel = nullptr;
    QList<QWidget*> m_legend;
    QList<QVDayFlowInOutView*> m_flowViews;
};
