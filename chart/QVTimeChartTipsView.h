#pragma once

// The small panel listing the figures of the minute under a minute chart's crosshair: time,
// price, average, change, change percent, volume and turnover (turnover hidden for indices). Its
// chart gives it its frame (140 wide, 126 high for indices, 146 otherwise) and owns it.

#include "ui/controls/QVBaseView.h"

#include <QList>
#include <QSize>

class KLineChartEntity;
class QVChartRecord;
class QVLabel;

class QVTimeChartTipsView : public QVBaseView {
    Q_OBJECT
public:
    QVTimeChartTipsView(qint64 marketType, qint64 stockType, QWidget* parent = nullptr);

    // Fills every row from a minute; the entity gives the security's codes (a security of other
    // codes switches the row set first).
    void updateData(const QVChartRecord& record, double yClose, const KLineChartEntity& entity);

    // The pop-up form: the chart places the panel over its window and takes it down again.
    void dismissWindow() { hide(); }

    qint64 marketType() const { return m_marketType; }
    qint64 stockType() const { return m_stockType; }
    // Row titles and values, in row order (time, price, average, change, change percent, volume,
    // turnover).
    const QList<QVLabel*>& titleLabels() const { return m_titles; }
    const QList<QVLabel*>& valueLabels() const { return m_values; }
    QVLabel* lblTime() const { return m_values[0]; }
    QVLabel* lblPrice() const { return m_values[1]; }
    QVLabel* lblAvgPrice() const { return m_values[2]; }
    QVLabel* lblZdAmount() const { return m_values[3]; }
    QVLabel* lblZdPercent() const { return m_values[4]; }
    QVLabel* lblVolume() const { return m_values[5]; }
    QVLabel* lblTradeAmount() const { return m_values[6]; }
    // How many layout passes ran (a resize to the same size runs none).
    int layoutCount() const { return m_layoutCount; }

    static constexpr double kWidth = 140;
    static double heightFor(qint64 stockType);

protected:
    void paintContent(QPainter& painter) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void _updateUIType();
    void _layoutUI();

    double m_fontNo = 11.0;
    QSize m_currentSize;
    qint64 m_marketType = 0;
    qint64 m_stockType = 0;
    QList<QVLabel*> m_titles;
    QList<QVLabel*> m_values;
    int m_layoutCount = 0;
};
