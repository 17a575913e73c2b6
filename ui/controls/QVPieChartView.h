#pragma once

#include "ui/controls/QVPieChartModel.h"

#include <QList>
#include <QWidget>

// A flat pie: the slices in order, counter-clockwise from three o'clock, each its ratio of the
// full circle. Ratios are not checked: less than 1 in all leaves a gap before three o'clock,
// more overlaps the first slices. Nothing is drawn without slices or without a radius.
class QVPieChartView : public QWidget {
    Q_OBJECT
public:
    explicit QVPieChartView(QWidget* parent = nullptr);

    void setPieChartModels(const QList<QVPieChartModel>& models) { m_models = models; }
    const QList<QVPieChartModel>& pieChartModels() const { return m_models; }
    void setRadius(double radius) { m_radius = radius; }
    double radius() const { return m_radius; }
    void reloadPieChartView() { update(); }

    // A slice's start and sweep in degrees, counter-clockwise from three o'clock.
    struct Slice {
        double startDegrees;
        double sweepDegrees;
    };
    static QList<Slice> sliceAngles(const QList<QVPieChartModel>& models);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<QVPieChartModel> m_models;
    double m_radius = 0;
};
