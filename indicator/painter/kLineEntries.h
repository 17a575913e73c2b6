#pragma once

#include "core/common/TextNumber.h"

#include <QPainter>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <algorithm>

// Reading the entries of the series painter's point elements (an element is a QVariantList of
// points followed by numbers or texts; an entry of the wrong kind reads as (0, 0) or 0, a number
// held as text by the terminal's one text-to-number rule), and the pens the painter strokes with.
namespace qv::kline {

// The element an entry of `points` holds; an empty element when it holds no list.
inline const QVariantList& elementOf(const QVariant& v)
{
    static const QVariantList empty;
    if (v.userType() == QMetaType::QVariantList)
        return *static_cast<const QVariantList*>(v.constData());
    return empty;
}

inline QPointF pointOf(const QVariant& v)
{
    if (v.userType() == QMetaType::QPointF)
        return *static_cast<const QPointF*>(v.constData());
    return v.toPointF();
}

// A number entry as an integer (toward zero), a text by its integer prefix.
inline qint64 integerOf(const QVariant& v)
{
    switch (v.userType()) {
    case QMetaType::QString: return qv::textLongLongValue(*static_cast<const QString*>(v.constData()));
    case QMetaType::Double:
    case QMetaType::Float: return qv::integerPartOf(v.toDouble()).value_or(0);
    default: return v.toLongLong();
    }
}

// A number entry as a 32-bit float, a text by its decimal prefix ("abc" reads 0).
inline float floatOf(const QVariant& v)
{
    if (v.userType() == QMetaType::QString)
        return float(qv::textDoubleValue(*static_cast<const QString*>(v.constData())));
    return float(v.toDouble());
}

// A number entry as a flag: set when not 0.
inline bool flagOf(const QVariant& v)
{
    if (v.userType() == QMetaType::QString)
        return qv::textDoubleValue(*static_cast<const QString*>(v.constData())) != 0;
    return v.toBool();
}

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
