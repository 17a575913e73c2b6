#pragma once

#include "analysis/model/volatility/QVTransactionHoldChartGeometry.h"
#include "ui/controls/QVBaseView.h"

#include <QPointer>

class QVOptAnalyzeTipInfoView;

// The hover box content of the put/call chart: the hovered record's date and its rows.
struct QVDealHoldChartPopViewModel {
    QString title;
    QList<std::pair<QString, QString>> array; // (label, value), labels already localised
};

// The drawing view of the put/call chart: the grid with its left (close price) and right
// (ratios, volumes, open interest) axis labels, up to three lines (chart types 0 and 1) or the
// stacked call/put bars of each expiry (type 2), the dates under the plot, and while the pointer
// is over the plot the crosshair with its value and date boxes and the hover box. Its owner
// hands it ready screen data and keeps it over the visible part of its scrolling document.
// Coordinates are bottom-up.
class QVDealHoldChartView : public QVBaseView {
    Q_OBJECT
public:
    static constexpr qint64 kHLayLineNum = 4;

    explicit QVDealHoldChartView(QWidget* parent = nullptr);

    void setChartType(int type);
    int chartType() const { return m_chartType; }
    double leftMargin() const { return m_leftMargin; }
    bool needLeftScale() const { return m_needLeftScale; }
    void setMouseEnter(bool on) { m_mouseEnter = on; }
    bool mouseEnter() const { return m_mouseEnter; }
    void setMousePoint(const QPointF& p) { m_mousePoint = p; }
    QPointF mousePoint() const { return m_mousePoint; }

    // The screen data of one reload (ranges, points or bars, dates, the record under the pointer
    // and the hover rows); places the hover box and redraws.
    void setFrame(const qv::pcrchart::Frame& frame, const qv::pcrchart::Params& params);
    const qv::pcrchart::Frame& frame() const { return m_frame; }
    qint64 currentIndex() const { return m_currentIndex; }
    const QVDealHoldChartPopViewModel& model() const { return m_model; }
    QVOptAnalyzeTipInfoView* tipView() const { return m_tipView; }

    // The bar colours, by the red-for-rise preference read when the view is built.
    QColor buyBgColor() const { return m_buyBgColor; }
    QColor sellBgColor() const { return m_sellBgColor; }
    QColor buyBgColor1() const { return m_buyBgColor1; }
    QColor sellBgColor1() const { return m_sellBgColor1; }

    // The texts of the axis labels (for the row i of 0..n), as drawn.
    QString rightLabel(qint64 i) const;
    QString leftLabel(qint64 i) const;

    // One axis label as painted: its text and box in the view's top-down coordinates, each box
    // as wide as its text; onGround when the box reaches into the plot and is painted over a
    // patch of the chart's ground.
    struct ScaleText {
        QString text;
        QRectF box;
        bool onGround = false;
    };
    QList<ScaleText> scaleTexts() const;
    // The expiry dates under the bars (per-expiry chart), as painted: text and box in top-down
    // coordinates, indexed by group. Where the groups stand closer than their dates are wide,
    // a date that would run into the last one shown is left out; none reaches past the view.
    struct ExpiryLabel {
        qsizetype group = -1;
        QString text;
        QRectF box;
    };
    QList<ExpiryLabel> expiryLabels() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointF flip(const QPointF& p) const { return QPointF(p.x(), height() - p.y()); }
    QRectF flip(const QRectF& r) const { return QRectF(r.x(), height() - r.y() - r.height(), r.width(), r.height()); }
    bool hasPoints() const;
    bool hovering() const;
    void updateTip();
    void drawHLayLine(QPainter& p);
    void drawKline(QPainter& p);
    void drawScaleTexts(QPainter& p);
    void drawReadouts(QPainter& p);
    void drawCrossLine(QPainter& p, const QPointF& at);
    void drawText(QPainter& p, const QString& text, const QRectF& rect, int alignment, bool boxed = false);
    void drawLine(QPainter& p, const QPointF& a, const QPointF& b, bool dash, const QColor& color);
    void drawSeries(QPainter& p, const QList<QPointF>& points, const QColor& color);

    int m_chartType = 0;
    double m_leftMargin = 50;
    double m_rightMargin = qv::pcrchart::kRightMargin;
    double m_bottomMargin = qv::pcrchart::kBottomMargin;
    bool m_needLeftScale = true;
    bool m_mouseEnter = false;
    QPointF m_mousePoint;
    qv::pcrchart::Frame m_frame;
    double m_kLineWidth = 5;
    std::array<bool, 3> m_switches{true, true, true};
    qint64 m_currentIndex = -1;
    QVDealHoldChartPopViewModel m_model;
    QColor m_buyBgColor, m_sellBgColor, m_buyBgColor1, m_sellBgColor1;
    QPointer<QVOptAnalyzeTipInfoView> m_tipView;
};
