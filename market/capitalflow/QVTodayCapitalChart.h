#pragma once

#include "market/model/TodayCapitalChartModel.h"

#include <QWidget>

#include <memory>

class KLineChartEntity;
class QVTodayCapitalChart;

class QVTodayCapitalChartProtocol {
public:
    virtual ~QVTodayCapitalChartProtocol() = default;
    // Either text may be empty (no record).
    virtual void capitalChart(QVTodayCapitalChart* chart, const QString& turnover, const QString& price) = 0;
};

// Today's minute chart of a security's capital flow: the price around the previous close and the
// net inflow around zero over one time axis of the market's minute slots, value tags at both
// sides, the market's time labels, and a hover line with a dot on each curve and the minute in a
// tip under the plot. The minute under the pointer, and the last minute when it leaves, go to the
// delegate as texts. A plot too low for its scale shows only its frame.
class QVTodayCapitalChart : public QWidget {
    Q_OBJECT
public:
    explicit QVTodayCapitalChart(QWidget* parent = nullptr);

    // Takes an entity's minutes (nothing is ignored) and redraws.
    void drawTimeChart(const std::shared_ptr<KLineChartEntity>& entity);
    void reloadData();
    void setDelegate(QVTodayCapitalChartProtocol* delegate) { m_delegate = delegate; }
    void setSupportHoverTips(bool on) { m_supportHoverTips = on; }
    bool supportHoverTips() const { return m_supportHoverTips; }
    // NO only while the hover line exists and is hidden.
    bool isHoverState() const { return !m_hoverMade || m_hoverShown; }

    // The pointer over the chart (widget coordinates) and leaving it.
    void pointerMoved(const QPointF& at);
    void pointerLeft();

    // ---- State, for the controller and tests ----
    const std::shared_ptr<KLineChartEntity>& chartEntity() const { return m_entity; }
    qint64 marketType() const { return m_marketType; }
    const qv::TodayCapitalChartModel::Layout& chartLayout() const { return m_layout; }
    const QList<qv::TodayCapitalChartModel::Tag>& valueTags() const { return m_tags; }
    const qv::TodayCapitalChartModel::TimeAxis& axis() const { return m_axis; }
    // Times the tags and the time labels were made anew.
    int tagResets() const { return m_tagResets; }
    int hoverIndexShown() const { return m_hoverIndex; }
    bool hoverShown() const { return m_hoverShown; }
    QRectF dateTipRect() const; // widget coordinates
    QString dateTipText() const { return m_dateTipText; }
    // The hover line's x and the dots' centres (widget coordinates).
    double hoverLineX() const { return m_hoverX; }
    QPointF priceDot() const;
    QPointF capitalDot() const;
    double margin() const { return m_margin; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void showEntry(int index);
    void updateHoverState();
    QList<qv::TodayCapitalChartModel::Minute> minutes() const;
    // y up to widget y.
    double toWidget(double y) const { return height() - y; }

    std::shared_ptr<KLineChartEntity> m_entity;
    QVTodayCapitalChartProtocol* m_delegate = nullptr;
    double m_margin = 10;
    qint64 m_marketType = 0, m_stockType = 0;
    bool m_supportHoverTips = true;
    bool m_shouldResetTags = true;
    qv::TodayCapitalChartModel::Layout m_layout;
    QList<qv::TodayCapitalChartModel::Tag> m_tags;
    qv::TodayCapitalChartModel::TimeAxis m_axis;
    int m_tagResets = 0;
    QSize m_currentViewSize;
    // Hover.
    bool m_hoverMade = false;
    bool m_hoverShown = false;
    bool m_pointerInside = false;
    QPointF m_pointer;
    int m_hoverIndex = -1;
    double m_hoverX = 0;
    QPointF m_priceDot, m_capitalDot; // y up
    QString m_dateTipText;
    double m_dateTipX = 0;
};
