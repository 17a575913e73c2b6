#pragma once

#include "analysis/model/volatility/QVOptLineChartGeometry.h"
#include "ui/controls/QVBaseView.h"

#include <QList>
#include <QPointF>

// The drawing surface of the volatility index chart: the value grid with its percent scale (and
// the price scale in day mode), the intraday time grid, the first and last dates, up to four
// percent series and the close price with its area, and the pointer's crosshair, dots and
// readout. Its owner computes every point and range and keeps it over the visible part of its
// scrolling document; setting the records redraws. Points are bottom-up (origin bottom-left).
class QVOptionKLine : public QVBaseView {
    Q_OBJECT
public:
    explicit QVOptionKLine(QWidget* parent = nullptr);

    double rightMargin() const { return m_rightMargin; }
    double bottonMargin() const { return m_bottonMargin; }
    double topMagrin() const { return m_topMagrin; }
    qint64 HLayLineNum() const { return m_HLayLineNum; }
    qint64 currentBarIndex() const { return m_currentBarIndex; }

    // Stored only; the owner sets them before the records.
    bool isFsView() const { return m_isFsView; }
    void setIsFsView(bool on) { m_isFsView = on; }
    bool mouseEnter() const { return m_mouseEnter; }
    void setMouseEnter(bool on) { m_mouseEnter = on; }
    QPointF mousePoint() const { return m_mousePoint; }
    void setMousePoint(const QPointF& p) { m_mousePoint = p; }
    void setStartScale(double v) { m_startScale = v; }
    void setEndScale(double v) { m_endScale = v; }
    void setPriStartScale(double v) { m_priStartScale = v; }
    void setPriEndScale(double v) { m_priEndScale = v; }
    double startScale() const { return m_startScale; }
    double endScale() const { return m_endScale; }
    double priStartScale() const { return m_priStartScale; }
    double priEndScale() const { return m_priEndScale; }
    void setNeedDrawVix(bool on) { m_needDrawVix = on; }
    void setNeedDrawVix20(bool on) { m_needDrawVix20 = on; }
    void setNeedDrawVix30(bool on) { m_needDrawVix30 = on; }
    void setNeedAngle(bool on) { m_needAngle = on; }
    void setNeedPrice(bool on) { m_needPrice = on; }
    bool needPrice() const { return m_needPrice; }
    void setFsVLinePoints(const QList<QVOptLineChartTimeEntry>& entries) { m_fsVLinePoints = entries; }
    const QList<QVOptLineChartTimeEntry>& fsVLinePoints() const { return m_fsVLinePoints; }

    // Stores the records, clears the hovered index and redraws.
    void setVLinePoints(const QList<QVOptionKLineChartModel>& points);
    const QList<QVOptionKLineChartModel>& vLinePoints() const { return m_vLinePoints; }

    // The fixed series colours, in series order.
    static QColor seriesColor(int series);

    // The scales' texts as drawn last, over the curves: the percentages at the right, the prices
    // at the left (on the chart's ground) and the price title, with their boxes in this view's
    // coordinates.
    struct ScaleText {
        QString text;
        QRectF box;
        bool onGround = false;
        double pointSize = 10; // the type the text is drawn in
    };
    QList<ScaleText> scaleTexts() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointF flip(const QPointF& p) const { return QPointF(p.x(), height() - p.y()); }
    QRectF flip(const QRectF& r) const { return QRectF(r.x(), height() - r.y() - r.height(), r.width(), r.height()); }
    void drawHLayLine(QPainter& p);
    void drawScaleTexts(QPainter& p);
    void drawVLayLine(QPainter& p);
    void drawLineChart(QPainter& p);
    void drawText(QPainter& p, const QString& text, const QRectF& rect, int alignment, bool readout = false,
                  double pointSize = 10);
    void drawSeries(QPainter& p, const QList<QPointF>& points, const QColor& color);
    void drawPriceArea(QPainter& p, const QList<QPointF>& points, const QColor& areaColor);

    double m_rightMargin = qv::optlinechart::kRightMargin;
    double m_bottonMargin = qv::optlinechart::kBottomMargin;
    double m_topMagrin = qv::optlinechart::kTopMargin;
    qint64 m_currentBarIndex = -1;
    bool m_isFsView = false;
    bool m_mouseEnter = false;
    bool m_needDrawVix = false, m_needDrawVix20 = false, m_needDrawVix30 = false, m_needAngle = false,
         m_needPrice = false;
    double m_startScale = 0, m_endScale = 0, m_priStartScale = 0, m_priEndScale = 0;
    QList<QVOptionKLineChartModel> m_vLinePoints;
    QList<QVOptLineChartTimeEntry> m_fsVLinePoints;
    qint64 m_HLayLineNum = qv::optlinechart::kGridIntervals;
    QPointF m_mousePoint;
};
