// The profit tab's upper chart: the position's profit against the underlying price, at expiry
// (solid blue) and at the analysis date (dashed orange), with the zero line and its profit
// labels, the price scale, fills between each curve piece and zero, break-even marks and the
// hover line, dots and price tip. The tab owns it, fills its samples (profits and break-even
// flags come ready) and forwards the mouse of the area over both of its charts.
#pragma once

#include "analysis/model/options/QVOptChartGeometry.h"
#include "analysis/model/options/QVOptionProfitModel.h"
#include "ui/controls/QVThemeColor.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <initializer_list>

class QLabel;
class QPainter;
class QVLabel;

namespace qv {

// The application font at a point size (the charts' "system font of size N").
QFont optChartFont(double pointSize);

// A small label of the option charts (current price, price tip, probabilities): the cross
// background, 10-point text in the chart date colour, centred, hidden until shown.
QVLabel* creatOptChartTipLabel(QWidget* parent);
// Text widths of the charts: at 10 points within a height of 15.
double optChartTextWidth(const QString& text);
// A text whose lower-left corner sits at p, given from the bottom-left of a chart of height h.
void drawOptChartText(QPainter& painter, const QPointF& p, double h, const QString& text, const QFont& font,
                      const QColor& color);
// The colour of a theme name or of a "#RRGGBB" text.
QColor optChartColor(const char* name);
// The plot's frame, from (10, 20) to (w - 10, h - 30), in the chart line colour.
void drawOptChartFrame(QPainter& painter, const QVOptChartGeometry& geo, double w, double h);
// The price scale under the plot: ticks and prices at a third and two thirds of the width, the
// underlying-price title at the right and, while the current-price label has a text, the
// current price's tick in the intraday colour.
void drawOptChartPriceScale(QPainter& painter, const QVOptChartGeometry& geo, double w, double h,
                            const QVLabel& lastPriceLabel, const QString& lastPrice);
// The prices written under the scale ticks at the inner division points of `parts` equal parts:
// their boxes (widget coordinates) and texts. A price that would run into the current-price
// label or the axis title is left out (its tick stays), so that every figure reads whole.
struct OptChartScaleLabel {
    QRectF rect;
    QString text;
};
QList<OptChartScaleLabel> optChartScaleLabels(const QVOptChartGeometry& geo, int parts, double w, double h,
                                              const QLabel& lastPriceLabel);
void drawOptChartScaleLabels(QPainter& painter, const QList<OptChartScaleLabel>& labels, double h);
// The underlying-price title at the right end of the price scale: its box (widget coordinates),
// ending at the frame's right edge, and its drawing.
QRectF optChartAxisTitleRect(double w, double h);
void drawOptChartAxisTitle(QPainter& painter, double w, double h, const QColor& color);
// The current-price label centred over the current price, 14 high at 6 from the bottom; left
// where it is while it has no text or the prices cannot be mapped.
void placeOptChartLastPriceLabel(QVLabel& label, const QVOptChartGeometry& geo, const QString& lastPrice);

// The hover marks of an option chart, drawn above it on their own so that moving the mouse
// repaints only them: a dashed vertical line (6 on, 6 off) and dots 10 points across. Takes no
// mouse events. Coordinates are the chart widget's.
class OptChartHoverLayer : public QWidget {
public:
    struct Dot {
        QPointF center;
        qv::ThemeColor fill;
    };
    OptChartHoverLayer(const qv::ThemeColor& lineColor, QWidget* chart);

    void setLine(const QPointF& from, const QPointF& to);
    void setDots(const QList<Dot>& dots);
    bool hasLine() const { return m_hasLine; }
    QPointF lineFrom() const { return m_from; }
    const QList<Dot>& dots() const { return m_dots; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qv::ThemeColor m_lineColor;
    bool m_hasLine = false;
    QPointF m_from, m_to;
    QList<Dot> m_dots;
};

// The hover layer of a chart shown above it (made on first use), the labels given raised and
// shown over it.
void showOptChartHover(QPointer<OptChartHoverLayer>& layer, QWidget* chart, std::initializer_list<QWidget*> over);
// The hover line at plot x across the plot of a chart h high, and the price tip with its text
// over it, its top at tipTop and tipHeight high.
void placeOptChartHover(OptChartHoverLayer& layer, QVLabel& tip, const QVOptChartGeometry& geo, double x, double h,
                        const QString& tipText, double tipTop, double tipHeight);

} // namespace qv

class QVOptionProfitChartView : public QWidget {
    Q_OBJECT
public:
    using ModelBlock = std::function<void(const QVOptionProfitModel&)>;

    explicit QVOptionProfitChartView(QWidget* parent = nullptr);
    ~QVOptionProfitChartView() override;

    // The samples in ascending price order. A non-empty list is stored; the points, break-even
    // lists and pieces follow unless the profit range is flat or unbounded. Set lastPrice and
    // lastPriceModel first: the current-price label is made from lastPrice here.
    void setChartDataArr(const QList<QVOptionProfitModel>& data);
    // The stored samples, with their points on this chart (dueProPoint, intraProPoint, from the
    // bottom-left corner).
    const QList<QVOptionProfitModel>& chartDataArr() const { return m_data; }
    void setLastPrice(const QString& lastPrice) { m_lastPrice = lastPrice; }
    const QString& lastPrice() const { return m_lastPrice; }
    void setLastPriceModel(const QVOptionProfitModel& model) { m_lastPriceModel = model; }
    const QVOptionProfitModel& lastPriceModel() const { return m_lastPriceModel; }
    void setShowExpiryLine(bool show);
    bool showExpiryLine() const { return m_showExpiryLine; }
    void setShowIntradeLine(bool show);
    bool showIntradeLine() const { return m_showIntradeLine; }
    void setMouseMovedBlock(ModelBlock block) { m_mouseMovedBlock = std::move(block); }
    void setMouseExitBlock(ModelBlock block) { m_mouseExitBlock = std::move(block); }
    void cleanData();

    // The tab's mouse over its chart area, by global position (only x counts).
    void cusMouseEntered(const QPointF& globalPos);
    void cusMouseMoved(const QPointF& globalPos);
    void cusMouseExited(const QPointF& globalPos);
    // The hover at a point in this view's coordinates.
    void handleMouseMovedActionWithPoint(const QPointF& point);
    // The index of the sample nearest to x by its expiry point; -1 without data.
    int searchNearsetModelWithX(double x) const;

    // The hint group shown when the legs expire on different dates.
    QWidget* containView() const { return m_containView; }

    double minPrice() const { return m_minPrice; }
    double maxPrice() const { return m_maxPrice; }
    double minProfit() const { return m_minProfit; }
    double maxProfit() const { return m_maxProfit; }
    double xAxisY() const { return geometryNow().zeroBaseline(); }
    QVOptChartGeometry geometryNow() const;
    // Indices into chartDataArr: the break-even samples and each curve's pieces between them.
    const QList<int>& expiryBepArray() const { return m_expiryBep; }
    const QList<int>& intradeBepArray() const { return m_intradeBep; }
    const QList<QList<int>>& expirySepaArray() const { return m_expirySepa; }
    const QList<QList<int>>& intradeSepaArray() const { return m_intradeSepa; }

    // The break-even labels as drawn: their boxes in this view's coordinates and their texts.
    struct BreakEvenLabel {
        QRectF rect;
        QString text;
    };
    QList<BreakEvenLabel> breakEvenLabels() const;
    // The prices under the scale ticks as drawn.
    QList<qv::OptChartScaleLabel> scaleLabels() const;
    // The profit labels down the left frame line as drawn (the maximum, the minimum and "0"
    // at the zero line), in this view's coordinates.
    QList<BreakEvenLabel> profitAxisLabels() const;

    QVLabel* titleLabel() const { return m_titleLabel; }
    QVLabel* lastPriceLabel() const { return m_lastPriceLabel; }
    QVLabel* priceTipLabel() const { return m_priceTipLabel; }
    // The hover marks; null while the mouse is outside.
    qv::OptChartHoverLayer* hoverLayer() const { return m_hoverLayer; }

    static constexpr const char* kExpiryColor = "#4781FF";
    static constexpr const char* kIntradayColor = "#F5A623";

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void setupUI();
    void caculateDataToPoint();
    void configSeparateArray();
    void refreshShownLines();
    void layoutView();
    void placeLastPriceLabel();
    void drawCoordinate(QPainter& painter) const;
    void drawScale(QPainter& painter) const;
    void drawProfit(QPainter& painter) const;
    void drawCurve(QPainter& painter, const QList<int>& indices, bool isExpiry, const QColor& color, bool dashed) const;
    void drawFill(QPainter& painter, const QList<int>& indices, bool isExpiry, const QColor& color) const;
    void updateHoverDots(int index);
    // The hover marks at a point; the hovered sample's index, -1 when nothing is shown.
    int placeHover(const QPointF& point);
    // The samples marked as break-even on the chart (the expiry curve's while it is shown), or
    // none when there are none or more than five.
    const QList<int>* breakEvenMarks() const;

    QList<QVOptionProfitModel> m_data;
    QString m_lastPrice;
    QVOptionProfitModel m_lastPriceModel;
    bool m_showExpiryLine = false;
    bool m_showIntradeLine = false;
    bool m_pointsValid = false;
    double m_minPrice = 0, m_maxPrice = 0, m_minProfit = 0, m_maxProfit = 0;
    QSize m_currentSize{0, 0};
    double m_hoverX = 0; // the mouse's x while it is over the chart
    QList<int> m_expiryBep, m_intradeBep;
    QList<QList<int>> m_expirySepa, m_intradeSepa;
    ModelBlock m_mouseMovedBlock, m_mouseExitBlock;

    QVLabel* m_titleLabel = nullptr;
    QWidget* m_containView = nullptr;
    QVLabel* m_hintLabel = nullptr;
    QVLabel* m_lastPriceLabel = nullptr;
    QVLabel* m_priceTipLabel = nullptr;
    QPointer<qv::OptChartHoverLayer> m_hoverLayer;
};
