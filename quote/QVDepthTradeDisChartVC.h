#pragma once

// The depth distribution chart of the US depth book: cumulative bid quantity towards lower prices
// on the left and cumulative ask quantity towards higher prices on the right, each filled to the
// base line, over a quantity grid, with the end prices of each curve and a crosshair on the point
// under the mouse. The depth book owns it and hands it the merged lists.

#include "quote/model/DepthDistribution.h"
#include "ui/controls/QVBaseView.h"

class QVDepthTradeDisChartVC : public QVBaseView {
    Q_OBJECT
public:
    explicit QVDepthTradeDisChartVC(QWidget* parent = nullptr);

    // The merged bid and ask lists, best first (all levels; at most 40 per side are drawn).
    void updateDepthTradeDisChartData(const QList<FiveLevModel>& bids, const QList<FiveLevModel>& asks);
    const qv::DepthDisSeries& series() const { return m_series; }
    // The mouse at a point in chart coordinates (y up), or gone.
    void mouseAt(const QPointF& chartPoint);
    void mouseGone();
    // The crosshair's point (index into bids then asks), -1 when none shows.
    qsizetype crossIndex() const;
    // The end prices written under the base line, in view coordinates (y down): the best bid
    // ending at its point and the best ask starting at its, then the lowest bid and the highest
    // ask, each as wide as its text, kept inside the view and left out where it would run into
    // one placed before.
    QList<std::pair<QRectF, QString>> priceLabels() const;

protected:
    void paintContent(QPainter& painter) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void drawGrid(QPainter& p) const;
    void drawGridLabels(QPainter& p) const;
    void drawSide(QPainter& p, bool bid) const;
    QFont labelFont() const;
    void drawCross(QPainter& p) const;
    QPointF flip(const QPointF& pt) const { return QPointF(pt.x(), height() - pt.y()); }
    QRectF flip(const QRectF& r) const { return QRectF(r.x(), height() - r.y() - r.height(), r.width(), r.height()); }

    qv::DepthDisSeries m_series;
    bool m_mouseEnter = false;
    QPointF m_mouse;
};
