#pragma once

// The minute chart of one US extended session of one security: pre-market "04:00" to "09:30"
// (330 slots, pType "-1") or after hours "16:00" to "20:00" (240 slots, any other pType). From the
// bottom: a 16-point strip of three time labels, the volume pane (one 1-point bar per minute at
// the centre of its slot, the tallest 5 points below the pane's top), and the price pane with the
// price line over a shaded area, the dashed previous-close line and four tags (highest and lowest
// of the range at the left, their distance from the previous close at the right). A pulsing dot
// marks the latest minute while the session runs. A crosshair with read-outs follows the mouse;
// a double click switches it off and on.
//
// The chart is passive: the host hands it an entity with parsed minutes, sets pType and draws.
// Geometry is kept in chart coordinates, y growing upwards from the bottom edge (as the plot
// entries, frames and tags are given); painting and subviews convert. Main thread only.

#include "models/chart/QVChartRecord.h"
#include "ui/common/WeakDelegate.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVThemeColor.h"

#include <QList>
#include <QMap>
#include <QPointF>
#include <QRectF>

#include <memory>
#include <optional>

class KLineChartEntity;
class QLabel;
class QVBeforeAfterTimeChart;
class QVLabel;
class QVariantAnimation;

// What the chart tells its host; every call optional.
class QVBeforeAfterTimeChartProtocol {
public:
    virtual ~QVBeforeAfterTimeChartProtocol() = default;
    // The end of every reload, before the plot entries are rebuilt.
    virtual void timeChartCurrentMaxPriceCurrentMinPrice(QVBeforeAfterTimeChart*, double maxValue, double minValue)
    {
        Q_UNUSED(maxValue);
        Q_UNUSED(minValue);
    }
    virtual void timeChartBeginLongPressed(QVBeforeAfterTimeChart*) {}
    // The minute under the crosshair and the previous close as the stock model holds it.
    virtual void timeChartLongPressedChange(QVBeforeAfterTimeChart*, const std::shared_ptr<QVChartRecord>& record,
                                            const QString& yClose)
    {
        Q_UNUSED(record);
        Q_UNUSED(yClose);
    }
    virtual void timeChartEndLongPressed(QVBeforeAfterTimeChart*) {}
};

class QVBeforeAfterTimeChart : public QVBaseView {
    Q_OBJECT
public:
    static constexpr int kPreMarketSlots = 330;
    static constexpr int kAfterHoursSlots = 240;
    static constexpr double kBottomHeight = 16;
    static constexpr int kDotSize = 6;
    static constexpr int kPulseHalfMs = 1500;

    // One plot entry per record: points relative to the bottom-left corner of their pane.
    struct PlotEntry {
        QPointF pricePoint;
        QPointF volumePoint;
    };

    explicit QVBeforeAfterTimeChart(QWidget* parent = nullptr);
    ~QVBeforeAfterTimeChart() override;

    void setDelegate(QVBeforeAfterTimeChartProtocol* delegate) { m_delegate.set(delegate); }

    // ---- The host's calls ----
    // Colours (unset ones from the skin), the dot, a reload and the pulse.
    void setUp();
    void reloadData();
    void drawTimeChart(const std::shared_ptr<KLineChartEntity>& entity, bool needVol, bool isFullScreen);
    void drawTimeChart(const std::shared_ptr<KLineChartEntity>& entity, bool needVol, bool needAveragePrice,
                       bool isFullScreen);
    void startPulse();
    void endPulse();

    // ---- Properties ----
    // "-1" pre-market, anything else after hours. A change rebuilds the time labels.
    const QString& pType() const { return m_pType; }
    void setPType(const QString& type);
    const std::shared_ptr<KLineChartEntity>& timeChartEntity() const { return m_entity; }
    bool needVol() const { return m_needVol; }
    double leftMargin = 10;
    double rightMargin = 10;
    // Recomputed by every reload (20 % of the height with volume).
    double volumeHeight = 0;
    qint64 marketType = 0;
    // Unset colours are taken from the skin by set-up.
    qv::ThemeColor textColor, priceLineColor, increaseColor, decreaseColor, crossLineColor, labelBgColor,
        labelTitleColor;
    std::optional<QColor> priceFillColor;

    // ---- State after the last reload (chart coordinates) ----
    double xWidth() const { return m_xWidth; }
    double yHeight() const { return m_yHeight; }
    QRectF bottomFrame() const { return m_bottomFrame; }
    QRectF volumeFrame() const { return m_volumeFrame; }
    QRectF priceFrame() const { return m_priceFrame; }
    double volBarWidth() const { return m_volBarWidth; }
    double maxValue() const { return m_maxValue; }
    double minValue() const { return m_minValue; }
    double yCloseValue() const { return m_yCloseValue; }
    qint64 maxVolume() const { return m_maxVolume; }
    qint64 minVolume() const { return m_minVolume; }
    const QList<PlotEntry>& pointArray() const { return m_points; }
    // The previous-close line's height in the price pane; none when not a number.
    std::optional<double> closeLineY() const;
    // Whether entry i's volume bar counts as rising.
    bool isRisingEntry(qsizetype i) const;
    // Texts of the time labels and the labels themselves (in the order of the texts).
    const QStringList& timeTips() const { return m_timeTips; }
    const QList<QVLabel*>& timeTipsLbl() const { return m_timeTipsLbl; }
    // Price tags: key 0 upper, key 1 lower.
    QVLabel* leftTag(int key) const { return m_leftTags.value(key); }
    QVLabel* rightTag(int key) const { return m_rightTags.value(key); }
    // The dot, the name of its image and whether it pulses.
    QLabel* cycle() const { return m_cycle; }
    const QString& cycleImageName() const { return m_cycleImage; }
    bool isPulsing() const { return m_cycleAnimation != nullptr; }
    // A rectangle in chart coordinates as a widget rectangle (and back for points).
    QRectF viewRect(const QRectF& chartRect) const;
    QPointF chartPoint(const QPointF& viewPoint) const;

    // ---- Crosshair ----
    void updateTipsLine(bool on);
    void leftKeyDown();
    void rightKeyDown();
    // The pointer at a place in chart coordinates (what a mouse move does).
    void pointerMovedTo(const QPointF& chartPoint);
    bool showLines() const { return m_showLines; }
    bool showCrossLineFlag() const { return m_showCrossLineFlag; }
    bool isMouseEnter() const { return m_isMouseEnter; }
    bool isMouseExit() const { return m_isMouseExit; }
    QPointF pressPoint() const { return m_pressPoint; }
    // The crosshair pieces while made: the vertical line's x (none before the first match),
    // the horizontal line's y, the price dot's centre and the three labels.
    bool crosshairMade() const { return m_crossMade; }
    std::optional<double> verticalLineX() const { return m_vLineX; }
    double horizontalLineY() const { return m_hLineY; }
    QPointF priceDotCentre() const { return m_priceDot; }
    QVLabel* moveLineHorizonLLab() const { return m_hLeftLab; }
    QVLabel* moveLineHorizonRLab() const { return m_hRightLab; }
    QVLabel* movelineDateLab() const { return m_dateLab; }

protected:
    void paintContent(QPainter& painter) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void enterEvent(QEnterEvent* event) override;

private:
    void computeGeometry();
    void placeTags();
    void placeDot();
    void updateCycleImage();
    QVLabel* makeTag(const QRectF& frame);
    // At least `width` wide and as wide as its text, from its left edge or its right.
    void fitTag(QVLabel* tag, int width, bool keepRight);
    void setLabelFrame(QWidget* label, const QRectF& chartRect);
    QString priceText(double value) const;
    double previousClose() const;
    QColor fillColor() const;
    // Crosshair.
    void initLongPressTips();
    void removeLongPressTips();
    void mouseMoveHandle();
    void updateLongPressTips();
    void updateVLineTips(qsizetype index);

    qv::WeakDelegate<QVBeforeAfterTimeChartProtocol> m_delegate;
    QString m_pType;
    std::shared_ptr<KLineChartEntity> m_entity;
    bool m_needVol = true;
    double m_lineWidth = 1.0;
    double m_xWidth = 0, m_yHeight = 0;
    QRectF m_bottomFrame, m_volumeFrame, m_middleGapFrame, m_priceFrame;
    double m_volBarWidth = 0;
    double m_maxValue = 0, m_minValue = 0, m_yCloseValue = 0;
    qint64 m_maxVolume = 0, m_minVolume = 0;
    QList<PlotEntry> m_points;
    QStringList m_timeTips;
    QList<QVLabel*> m_timeTipsLbl;
    QMap<int, QVLabel*> m_leftTags, m_rightTags;
    bool m_shouldResetTimeTags = true;
    bool m_shouldResetPriceTags = true;
    QSizeF m_currentViewSize;
    QLabel* m_cycle = nullptr;
    QVariantAnimation* m_cycleAnimation = nullptr;
    QString m_cycleImage;
    std::shared_ptr<QVChartRecord> m_preLastRecord;

    QPointF m_pressPoint;
    bool m_showLines = true;
    bool m_showCrossLineFlag = true;
    bool m_isMouseEnter = false;
    bool m_isMouseExit = true;
    bool m_crossMade = false;
    std::optional<double> m_vLineX;
    double m_vLineBottom = 0, m_vLineTop = 0;
    double m_hLineY = 0;
    QPointF m_priceDot;
    bool m_priceDotShown = false;
    QVLabel* m_hLeftLab = nullptr;
    QVLabel* m_hRightLab = nullptr;
    QVLabel* m_dateLab = nullptr;
};
