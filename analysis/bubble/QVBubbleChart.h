#pragma once

#include <optional>
#include <vector>

#include "data/push/DelayTimeModel.h"
#include "analysis/bubble/QVBubbleSprite.h"
#include "models/strategy/QVBubbleChartValues.h"
#include "ui/common/WeakDelegate.h"
#include "ui/controls/QVBaseView.h"
#include "ui/pickers/QVSlider.h"

#include <QColor>
#include <QHash>
#include <QLineF>
#include <QRectF>
#include <QPixmap>
#include <QPointer>

#include <functional>
#include <optional>
#include <unordered_map>

class QVBubbleChart;
#include "chart/kline/QVKLineTipsView.h"

// What the bubble chart tells its owner. All optional; indexes point into arrStocks, kNotFound
// for none.
class QVBubbleChartDelegate {
public:
    virtual ~QVBubbleChartDelegate() = default;
    virtual void bubbleChartHoverAtIndex(QVBubbleChart* chart, qint64 index) { (void)chart, (void)index; }
    virtual void bubbleChartClickAtIndex(QVBubbleChart* chart, qint64 index) { (void)chart, (void)index; }
    // Whether the owner takes double clicks on bubbles (a double click elsewhere toggles the
    // crosshair).
    virtual bool handlesBubbleDoubleClick() const { return false; }
    virtual void bubbleChartDoubleAtIndex(QVBubbleChart* chart, qint64 index) { (void)chart, (void)index; }
};

// The bubble chart: one bubble per security, placed by two fields (vertical and horizontal
// axis), filled by a third and sized by a fourth; two range sliders zoom the axes, relayouts
// are throttled to one per 0.2 s with a trailing one, the pointer hovers and selects bubbles,
// and a double click on empty space switches a crosshair with value tips. The owner (the bubble
// chart screen) sets the four field ids and the securities, then calls reloadData. Drawing
// uses the chart's own coordinates (origin bottom-left) converted once per shape.
class QVBubbleChart : public QVBaseView, public QVSliderDelegate {
    Q_OBJECT
public:
    static constexpr qint64 kNotFound = qv::bubble::kNotFound;
    static constexpr double kThrottleSeconds = 0.2;

    explicit QVBubbleChart(QWidget* parent = nullptr);
    ~QVBubbleChart() override;

    void setDelegate(QVBubbleChartDelegate* delegate) { m_delegate = delegate; }
    QVBubbleChartDelegate* delegate() const { return m_delegate.get(); }

    // ---- Inputs
    const qv::bubble::FieldIds& ids() const { return m_ids; }
    void setCoordsVerID(const QString& id) { m_ids.ver = id; m_figuresDirty = true; }
    void setCoordsHorID(const QString& id) { m_ids.hor = id; m_figuresDirty = true; }
    void setColorID(const QString& id) { m_ids.color = id; m_figuresDirty = true; }
    void setSizeID(const QString& id) { m_ids.size = id; m_figuresDirty = true; }
    QString coordsVerID() const { return m_ids.ver; }
    QString coordsHorID() const { return m_ids.hor; }
    QString colorID() const { return m_ids.color; }
    QString sizeID() const { return m_ids.size; }
    using TipsBlock = std::function<QString()>;
    void setCoordsVerTips(TipsBlock block) { m_verTips = std::move(block); }
    void setCoordsHorTips(TipsBlock block) { m_horTips = std::move(block); }
    const QVBubbleModels& arrStocks() const { return m_stocks; }
    void setArrStocks(const QVBubbleModels& stocks) { m_stocks = stocks; m_figuresDirty = true; }

    // Extremes, ranges and sliders from arrStocks, then a throttled relayout.
    void reloadData();
    void showTipsLine(bool show);
    bool showLines() const { return m_showLines; }
    qint64 stockIndexAtPoint(const QPointF& chartPoint, QPointF* centre = nullptr) const;

    QVariant maxColor() const { return m_extremes.maxColor; }
    QVariant minColor() const { return m_extremes.minColor; }
    // Current (zoomed) and full ranges.
    const qv::bubble::Ranges& ranges() const { return m_ranges; }
    const qv::bubble::Ranges& fullRanges() const { return m_full; }

    // ---- Layout state (chart coordinates: origin bottom-left)
    QRectF priceFrame() const { return m_priceFrame; }
    const qv::bubble::PlacedBubbles& points() const { return m_points; }
    QVSlider* horSlider() const { return m_horSlider; }
    QVSlider* verSlider() const { return m_verSlider; }
    QVKLineTimeTipsLabel* hSmallerLab() const { return m_hSmaller; }
    QVKLineTimeTipsLabel* hBiggerLab() const { return m_hBigger; }
    QVKLineTimeTipsLabel* vSmallerLab() const { return m_vSmaller; }
    QVKLineTimeTipsLabel* vBiggerLab() const { return m_vBigger; }
    QVKLineTimeTipsLabel* crossLeftTip() const { return m_crossLeft; }
    QVKLineTimeTipsLabel* crossBottomTip() const { return m_crossBottom; }
    // Background and text colour of every tip and knob label.
    QColor tipsBgColor() const { return m_tipsBgColor; }
    QColor tipsTxtColor() const { return m_tipsTxtColor; }
    bool hasCrossLines() const { return m_crossLines.has_value(); }
    struct CrossLines {
        QLineF vertical, horizontal; // chart coordinates
    };
    const std::optional<CrossLines>& crossLines() const { return m_crossLines; }
    qint64 hoverIdx() const { return m_hoverIdx; }
    qint64 mouseSelIdx() const { return m_mouseSelIdx; }
    bool hasHoverLayer() const { return m_hoverLayer.has_value(); }
    // Counters the tests and the benchmark read: relayouts and picture rebuilds.
    int relayoutCount() const { return m_relayouts; }
    int pictureCount() const { return m_pictures; }

    // The throttle and its clock.
    DelayTimeModel& delayModel();
    void setClock(DelayTimeModel::Clock clock);

    // Relayout now (placed list, sliders), and the drawing of the whole chart into a picture
    // (premultiplied ARGB, the picture's device pixel ratio honoured).
    void reloadLayoutDatas();
    void drawChart(QImage& picture);
    // Many bubbles are drawn band by band, into a premultiplied picture on helper threads as well
    // (faster, the same pixels; tile by tile into other pictures); off draws them in one pass.
    void setTiledDrawing(bool on) { m_tiledDrawing = on; }
    // Whether that drawing may share its bands out to helper threads (on by default).
    void setHelperThreads(bool on) { m_compositor.setThreaded(on); }
    // The pointer, in chart coordinates (the platform handlers convert and call these).
    void pointerMoved(const QPointF& chartPoint);
    void pointerPressed(const QPointF& chartPoint, int clickCount);

    // Chart coordinates to the widget's and back.
    QPointF toWidget(const QPointF& p) const { return {p.x(), height() - p.y()}; }
    QRectF toWidget(const QRectF& r) const { return {r.x(), height() - r.y() - r.height(), r.width(), r.height()}; }
    QPointF toChart(const QPointF& p) const { return {p.x(), height() - p.y()}; }

    // Slider delegate: the knob labels while dragging.
    void sliderBeginSliding(QVSlider* slider, const QRectF& biggerRect, const QRectF& smallerRect) override;
    void sliderIsSliding(QVSlider* slider, const QRectF& biggerRect, const QRectF& smallerRect) override;
    void sliderSlidingEnded(QVSlider* slider, const QRectF& biggerRect, const QRectF& smallerRect) override;
    void updateSlider(QVSlider* slider, const QRectF& biggerRect, const QRectF& smallerRect);
    // The zoom of a slider's axis from its knobs (the changed block).
    void sliderZoom(QVSlider* slider);

    QColor colorNamed(const QString& name, const QString& fallbackName = {}) const;

protected:
    void paintContent(QPainter& painter) override;
    void resizeEvent(QResizeEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void readColors();
    void reLayoutAndDrawChart();
    void resetSliders();
    void mouseMoveHandle();
    void updateLongPressTips();
    void updateCrossLineLongPressTips(qint64 index, const QPointF& centre);
    void initLongPressTips();
    void removeHoverState();
    QVKLineTimeTipsLabel* tipsLabel(Qt::Alignment alignment);
    void paintTip(QVKLineTimeTipsLabel* tip) const;
    qv::bubble::ColorPair colorsFor(const QString& value, const QVBubbleModel& stock) const;
    void drawCoordinate(QPainter& p) const;
    void drawTags(QPainter& p) const;
    void drawBubbles(QPainter& p, QImage& picture);
    // A bubble as drawn: its sprite and where the sprite's top-left corner goes.
    struct BubbleStamp {
        QPointF at;
        const QVBubbleSprite* sprite = nullptr;
    };
    BubbleStamp stampFor(const qv::bubble::PlacedBubble& b, qreal ratio) const;
    void drawStamps(QPainter& p, const std::vector<BubbleStamp>& stamps, qreal ratio) const;
    bool drawStampsInBands(QPainter& p, QImage& picture, const std::vector<BubbleStamp>& stamps, qreal ratio);
    void drawCoordsNames(QPainter& p) const;
    void drawLastPriceLine(QPainter& p, bool isHor) const;
    // The underlying's last-price line across an axis and its label, in chart coordinates;
    // nothing when no price axis shows it or the price lies outside the axis's range.
    struct LastPriceMark {
        QLineF line;
        QRectF label;
        float price = 0;
    };
    std::optional<LastPriceMark> lastPriceMark(bool isHor) const;
    void drawString(QPainter& p, const QString& text, const QRectF& chartRect) const;
    QSizeF textSize(const QString& text) const;

    qv::WeakDelegate<QVBubbleChartDelegate> m_delegate;
    qv::bubble::FieldIds m_ids;
    TipsBlock m_verTips, m_horTips;
    QVBubbleModels m_stocks;
    qv::bubble::Extremes m_extremes;
    qv::bubble::Ranges m_ranges, m_full;
    qv::bubble::PlacedBubbles m_points;
    // The securities' figures read from their texts, kept between zooms and resizes; read again
    // after new data or field ids.
    qv::bubble::PreparedBubbles m_figures;
    bool m_figuresDirty = true;

    double m_leftMargin = 60, m_rightMargin = 60;
    QRectF m_priceFrame, m_middleGapFrame, m_bottomFrame;
    QVSlider* m_horSlider = nullptr;
    QVSlider* m_verSlider = nullptr;
    QPointer<QVKLineTimeTipsLabel> m_hSmaller, m_hBigger, m_vSmaller, m_vBigger;
    QPointer<QVKLineTimeTipsLabel> m_crossLeft, m_crossBottom;
    std::optional<CrossLines> m_crossLines;
    std::optional<qv::bubble::PlacedBubble> m_hoverLayer;
    DelayTimeModel* m_delayModel = nullptr;
    DelayTimeModel::Clock m_clock;

    QColor m_textColor, m_lineColor, m_borderColor, m_selBorderColor, m_hoverBorderColor, m_hoverColor,
        m_tipsBgColor, m_tipsTxtColor, m_crossColor;
    mutable std::optional<QColor> m_relationPriceColor;
    mutable QHash<QString, QColor> m_colorCache;

    QPointF m_pressPoint;
    qint64 m_hoverIdx = kNotFound;
    qint64 m_mouseSelIdx = kNotFound;
    bool m_showLines = false;
    bool m_isMouseEnter = false;
    bool m_isMouseExit = true;
    QSize m_currentSize;
    int m_relayouts = 0;
    int m_pictures = 0;
    // The chart drawn once per redraw request; the crosshair and the hover highlight are painted
    // over it, so moving them does not draw the bubbles again.
    QImage m_picture;
    bool m_pictureDirty = true;
    // One rendered bubble per diameter, fill and border (diameters come in 2-point steps, so a
    // few hundred at most): a redraw of thousands of bubbles copies pictures instead of
    // rasterising two antialiased circles each.
    struct SpriteKey {
        quint64 colors = 0, size = 0;
        bool operator==(const SpriteKey&) const = default;
    };
    struct SpriteKeyHash {
        size_t operator()(const SpriteKey& k) const noexcept { return size_t(k.colors * 0x9E3779B97F4A7C15ULL ^ k.size); }
    };
    // Node-based, so the sprites stay where they are while more are added during a redraw.
    mutable std::unordered_map<SpriteKey, QVBubbleSprite, SpriteKeyHash> m_sprites;
    bool m_tiledDrawing = true;
    QVBubbleCompositor m_compositor;
    const QVBubbleSprite& spriteFor(double diameter, const QColor& fill, const QColor& border, qreal ratio) const;
    void setNeedsDisplay();
};
