#pragma once

#include "market/model/QVHotBarChartModel.h"
#include "ui/common/WeakDelegate.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QSize>
#include <QStringList>
#include <QWidget>

// Told of a click on a band (optional).
class QVHotMarketBarChartDelegate {
public:
    virtual ~QVHotMarketBarChartDelegate() = default;
    virtual void chartViewDidClickWithClickModel(const QVHotMarketChartModel& model) { (void)model; }
};

// The bar chart of the rise/fall distribution: one bar per band with its count above and its
// caption below, a value axis of evenly spaced labelled grid lines, a pointing hand over the bars
// (Hong Kong and A-share charts) and a single click naming the band. Nothing is drawn until a
// non-zero maximum arrived; a maximum of 0 never replaces the one held.
class QVHotMarketBarChart : public QWidget {
    Q_OBJECT
public:
    QVHotMarketBarChart(qint64 stockType, qint64 markLabelCount, QWidget* parent = nullptr);
    ~QVHotMarketBarChart() override;

    qint64 marketType() const { return m_marketType; }
    qint64 markLabelCount() const { return m_markLabelCount; }
    void setDelegate(QVHotMarketBarChartDelegate* delegate) { m_delegate.set(delegate); }
    void setChartModels(const QList<QVHotMarketChartModel>& models) { m_models = models; }
    const QList<QVHotMarketChartModel>& chartModels() const { return m_models; }
    // Counts of the bands (the owner writes them before reloading).
    void setCount(int band, const QString& count);
    void setShouldResetLabels(bool reset) { m_shouldResetLabels = reset; }
    bool shouldResetLabels() const { return m_shouldResetLabels; }
    void setLocations(const QList<double>& locations) { m_locations = locations; }
    void setBackgroundLineColor(const QColor& color) { m_backgroundLineColor = color; }
    void reloadDataWithRealMaxValue(qint64 realMaxValue);
    void reloadData();
    qint64 realMaxValue() const { return m_realMaxValue; }

    // The layout of the last draw and the caption texts it shows (kept until labels are reset).
    const qv::hotmarket::BarChartLayout& layout() const { return m_layout; }
    const QStringList& captionTexts() const { return m_captions; }
    // The fonts the last draw wrote the value-axis labels, the captions and the counts in: the
    // system font of size 10, or smaller where a text would not stand whole in its frame.
    const QFont& axisFont() const { return m_axisFont; }
    const QFont& captionFont() const { return m_captionFont; }
    const QFont& countFont() const { return m_countFont; }
    int draws() const { return m_draws; }
    // Lays the chart out as a draw does (tests and the paint event).
    void layoutForDraw();

    // Pointer handling (also reached by tests): a band under the point, the cursor rules, a click.
    int bandAt(const QPointF& point) const;
    void mouseMovedTo(const QPointF& point);
    bool isHandCursor() const { return m_isHandCursor; }
    void clickAt(const QPointF& point, int clickCount);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    qint64 m_marketType;
    qint64 m_markLabelCount;
    qv::WeakDelegate<QVHotMarketBarChartDelegate> m_delegate;
    QList<QVHotMarketChartModel> m_models;
    QList<double> m_locations;
    QColor m_backgroundLineColor;
    QColor m_lineColor;
    QColor m_labelColor;
    bool m_shouldResetLabels = true;
    bool m_isHandCursor = false;
    qint64 m_realMaxValue = 0;
    qv::hotmarket::BarChartLayout m_layout;
    QStringList m_captions;
    QSize m_currentViewSize;
    QFont m_axisFont;
    QFont m_captionFont;
    QFont m_countFont;
    int m_draws = 0;
};
