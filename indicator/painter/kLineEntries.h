#pragma once

#include "core/common/TextNumber.h"
#include "models/indicator/PointElements.h"

#include <QPainter>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <algorithm>

// The series painter's helpers: the missing-value marker, segment clipping and the pens it strokes
// with (the readings of element entries are in models/indicator/PointElements.h).
namespace qv::kline {

inline bool isMissing(double y)
{
    return y == 9223372036854775808.0;
}

// The part [t0, t1] (parameters along a to b, narrowed from the given ones) of the segment that
// lies in rect; false when none does.
inline bool clipSegment(const QPointF& a, const QPointF& b, const QRectF& rect, double& t0, double& t1)
{
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x() - rect.left(), rect.right() - a.x(), a.y() - rect.top(), rect.bottom() - a.y()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
    }
    return t0 < t1;
}

// A solid pen with flat ends and mitred corners (the ends of a stroke stop at its points).
inline QPen pen(const QColor& color, double width)
{
    QPen p(QBrush(color), width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    p.setMiterLimit(10);
    return p;
}

// Keeps a QPainter's pen and brush across a primitive (the primitives set their own).
class PenKeeper {
public:
    explicit PenKeeper(QPainter& p) : m_p(p), m_pen(p.pen()), m_brush(p.brush()) {}
    ~PenKeeper()
    {
        m_p.setPen(m_pen);
        m_p.setBrush(m_brush);
    }
    PenKeeper(const PenKeeper&) = delete;
    PenKeeper& operator=(const PenKeeper&) = delete;

private:
    QPainter& m_p;
    QPen m_pen;
    QBrush m_brush;
};

} // namespace qv::kline
