#pragma once

#include "market/model/QVRelevanceChartModel.h"

#include <QColor>
#include <QPointF>
#include <QWidget>

#include <functional>
#include <memory>

class RelevanceCrosshairLayer;

// The pair chart of the correlation card: the two securities' closes as percentage lines from
// each one's own base on one common range, with a grid, percentage tags on the right, the first
// and last dates below and, while the pointer is over the plot, a dashed crosshair with its
// percentage and date tags. The crosshair lives in a layer of its own, so pointer moves never
// repaint the chart. Colours are taken when the view is made. The pair chart controller owns it.
class QVRelevanceChart : public QWidget {
    Q_OBJECT
public:
    using EntityPtr = QVRelevanceChartModel::EntityPtr;
    using RecordPtr = std::shared_ptr<QVChartRecord>;
    using HoverBlock = std::function<void(EntityPtr, RecordPtr, EntityPtr, RecordPtr)>;
    static inline const QString kPriceColor1 = QStringLiteral("#FFA300");
    static inline const QString kPriceColor2 = QStringLiteral("#D979B7");

    explicit QVRelevanceChart(QWidget* parent = nullptr);
    ~QVRelevanceChart() override;

    void refreshData(const QVRelevanceChartModel::EntityList& entities);
    void setHoverRecordsBack(HoverBlock block) { m_hover = std::move(block); }
    const QVRelevanceChartModel& model() const { return m_model; }

    QColor lineColor() const { return m_lineColor; }
    QColor textColor() const { return m_textColor; }
    QColor priceColor1() const { return m_priceColor1; }
    QColor priceColor2() const { return m_priceColor2; }

    // The crosshair as a test or a screenshot reads it.
    bool isCrosshairShown() const;
    QString crosshairPercentText() const;
    QString crosshairDateText() const;
    // The vertical line's x (view coordinates), or -1 before a point was chosen.
    double crosshairX() const;
    // The view's y of a height measured upwards from the bottom edge.
    double viewY(double y) const { return height() - y; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void updatePressPoint(const QPointF& viewPoint);
    void mouseMoveHandle();
    void initHoverViewes();
    void hideHoverViewes(bool hidden);
    void showHoverLineViewes(bool show);
    void updateLongPressTips();

    QVRelevanceChartModel m_model;
    HoverBlock m_hover;
    QColor m_lineColor, m_textColor, m_priceColor1, m_priceColor2;
    RelevanceCrosshairLayer* m_crosshair = nullptr;
    // Pointer position, measured upwards like the model's coordinates.
    QPointF m_pressPoint;
    bool m_isMouseEnter = false;
    bool m_isMouseExit = true;
    bool m_showHoverLines = false;
};
