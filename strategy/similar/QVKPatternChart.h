#pragma once

#include "ui/controls/QVBaseView.h"

#include <QList>
#include <QPointF>
#include <QRectF>

#include <array>
#include <limits>
#include <memory>

class KLineChartEntity;

// A small K-line thumbnail without axes, labels or interaction: all bars of one entity fitted
// into the view, as candles or as a line through the closes. The geometry is worked out once per
// reload (drawKLineChart / reloadData) in a y-up frame (0 at the bottom edge) and only replayed
// when painting; a resized chart keeps its points until it is reloaded.
class QVKPatternChart : public QVBaseView {
    Q_OBJECT
public:
    // High, low, open and close of one bar, in this order.
    using BarPoints = std::array<QPointF, 4>;

    static constexpr int kDrawAuto = -1;
    static constexpr int kDrawHollowCandles = 0;
    static constexpr int kDrawFilledCandles = 1;
    static constexpr int kDrawLine = 3;
    // Automatic style: candles for up to this many bars, a close line for more.
    static constexpr int kMaxAutoCandles = 30;

    explicit QVKPatternChart(QWidget* parent = nullptr);
    QVKPatternChart(const QRect& frame, QWidget* parent = nullptr);
    ~QVKPatternChart() override;

    // Makes the entity the chart's data and reloads; set the style first.
    void drawKLineChart(std::shared_ptr<KLineChartEntity> entity);
    // The frame, the price range and the points afresh, then a repaint.
    void reloadData();
    bool isCandlestick() const;

    const std::shared_ptr<KLineChartEntity>& kLineEntity() const { return m_entity; }
    void setKLineEntity(std::shared_ptr<KLineChartEntity> entity) { m_entity = std::move(entity); }

    int kDrawType() const { return m_kDrawType; }
    void setKDrawType(int type) { m_kDrawType = type; }
    double foreignMaxValue() const { return m_foreignMax; }
    double foreignMinValue() const { return m_foreignMin; }
    void setForeignMaxValue(double v) { m_foreignMax = v; }
    void setForeignMinValue(double v) { m_foreignMin = v; }
    double topGap() const { return m_topGap; }
    double bottomGap() const { return m_bottomGap; }
    void setTopGap(double v) { m_topGap = v; }
    void setBottomGap(double v) { m_bottomGap = v; }
    double kLineWidth() const { return m_kLineWidth; }
    double kLinePadding() const { return m_kLinePadding; }
    void setKLineWidth(double v) { m_kLineWidth = v; }
    void setKLinePadding(double v) { m_kLinePadding = v; }
    double leftMargin() const { return m_leftMargin; }
    double rightMargin() const { return m_rightMargin; }
    void setLeftMargin(double v) { m_leftMargin = v; }
    void setRightMargin(double v) { m_rightMargin = v; }
    bool alignCenter() const { return m_alignCenter; }
    void setAlignCenter(bool on) { m_alignCenter = on; }
    bool drawOverspread() const { return m_drawOverspread; }
    void setDrawOverspread(bool on) { m_drawOverspread = on; }

    // Skin colours by name until a colour is set from outside.
    QColor priceLineColor() const { return m_priceLineColor.color(); }
    QColor asColor() const { return m_asColor.color(); }
    QColor desColor() const { return m_desColor.color(); }
    void setPriceLineColor(const qv::ThemeColor& c) { m_priceLineColor = c; }
    void setAsColor(const qv::ThemeColor& c) { m_asColor = c; }
    void setDesColor(const qv::ThemeColor& c) { m_desColor = c; }

    // The bars' own range of the last reload, and the frame it was laid out in.
    double maxValue() const { return m_maxValue; }
    double minValue() const { return m_minValue; }
    QRectF priceFrame() const { return m_priceFrame; }
    // Per record, the points of the last reload in the y-up frame (empty before any reload).
    const QList<BarPoints>& pointArray() const { return m_points; }
    // The x step between bars of the last reload.
    double step() const { return m_step; }

protected:
    void paintContent(QPainter& painter) override;

private:
    void changeKPoint(double max, double min);
    void drawLine(QPainter& p) const;
    void drawCandles(QPainter& p, int style) const;

    std::shared_ptr<KLineChartEntity> m_entity;
    int m_kDrawType = kDrawAuto;
    double m_foreignMax = 0;
    double m_foreignMin = std::numeric_limits<double>::max();
    double m_topGap = 10.0;
    double m_bottomGap = 10.0;
    QList<BarPoints> m_points;
    qv::ThemeColor m_priceLineColor = qv::ThemeColor::named(QStringLiteral("kTheme_l_kline_average_price"));
    double m_kLineWidth = 5.0;
    double m_kLinePadding = 1.0;
    double m_leftMargin = 0;
    double m_rightMargin = 1.0;
    qv::ThemeColor m_asColor = qv::ThemeColor::named(QStringLiteral("kTheme_main_rise"));
    qv::ThemeColor m_desColor = qv::ThemeColor::named(QStringLiteral("kTheme_main_fall"));
    double m_maxValue = 0;
    double m_minValue = std::numeric_limits<double>::max();
    QRectF m_priceFrame;
    bool m_alignCenter = false;
    bool m_drawOverspread = false;
    double m_step = 0;
};
