#pragma once

#include "models/chart/KLineChartEntity.h"
#include "models/chart/QVKlineTimeDrawObj.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <memory>
#include <optional>

// The geometry of the correlation pair chart: every series measured in percent from its own base
// on one common range, the plot frame, the points, the grid lines with their percentage tags, the
// date texts and what the crosshair picks. All coordinates here grow upwards from the view's
// bottom edge (the view turns them round when it paints). Main thread only.
class QVRelevanceChartModel {
public:
    using EntityPtr = std::shared_ptr<KLineChartEntity>;
    using EntityList = QList<EntityPtr>;

    static constexpr double kLMargin = 0;
    static constexpr double kRMargin = 54;
    static constexpr double kGridStep = 28;
    static constexpr double kBandInset = 12;

    // One record's place: empty for a record marked empty (it keeps its slot on the time axis).
    struct Point {
        bool empty = true;
        QPointF point;
        QString date;
    };
    struct Series {
        std::shared_ptr<QVKlineTimeDrawObj> obj;
        QList<Point> points;
    };
    struct Tag {
        double y = 0; // the grid line it labels
        QString text;
    };
    struct Pick {
        int index = -1;
        QPointF point;
        QString date;
    };

    // Replaces every series (any number; the controller gives two) and recomputes.
    void refreshData(const EntityList& entities);
    // True when the size differed and the points were recomputed.
    bool setViewSize(const QSizeF& size);
    QSizeF viewSize() const { return m_size; }

    const QList<Series>& series() const { return m_series; }
    qint64 maxCount() const { return m_maxCount; }
    QRectF priceFrame() const { return m_priceFrame; }
    double volBarWidth() const { return m_volBarWidth; }

    QList<double> gridLineYs() const;
    // The right-hand tags of the grid lines (empty without a series).
    QList<Tag> tags() const;
    // First and last date of the first series with "/" for "-", "--" without one.
    QString beginDateText() const;
    QString endDateText() const;
    // The point of the last series the crosshair settles on for a mouse x (clamped into the plot).
    std::optional<Pick> pickAt(double mouseX) const;
    // The crosshair's percentage text at a mouse height, for the last series.
    QString percentTextAt(double mouseY) const;
    // A series' record at an index, or null.
    std::shared_ptr<QVChartRecord> recordAt(int series, int index) const;

private:
    void changeMaxMinValue();
    void reclaculatePoint();
    // k and the value at the plot's bottom edge for a series.
    void scaleOf(const Series& s, double* k, double* bottom) const;

    QList<Series> m_series;
    qint64 m_maxCount = 0;
    QSizeF m_size;
    QRectF m_priceFrame;
    double m_volBarWidth = 0;
};
