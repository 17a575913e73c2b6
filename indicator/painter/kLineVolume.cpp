// Drawing types 100 (VOL) and 108 (VOLV): one column per bar in the rise or fall colour over the
// bar's separator line, up to three volume averages, and on the newest VOLV bar a dashed outline up
// (or down) to the forecast volume. The user's switches and colours are read at every display.
#include "indicator/painter/kLine.h"

#include "models/indicator/QVTechIndexModels.h"
#include "models/indicator/QVTechPreferenceStore.h"
#include "indicator/painter/kLineEntries.h"
#include "indicator/painter/kLineRaster.h"

#include <QPainter>
#include <QPolygonF>

#include <array>
#include <cmath>

namespace {

// The three average lines of a volume walk, each started by its first point with a value.
struct VolumeAverages {
    std::array<QPolygonF, 3> lines;

    void add(const qv::PointElements::Element& el)
    {
        for (int i = 0; i < 3; ++i) {
            const QPointF pt = el.point(2 + i);
            if (!qv::kline::isMissing(pt.y()))
                lines[i].append(pt);
        }
    }
};

// The switches and colours of the three averages.
struct AverageSettings {
    std::array<bool, 3> shown{};
    std::array<QColor, 3> colours;

    template <class Model>
    static AverageSettings of(const Model* m)
    {
        AverageSettings s;
        if (!m)
            return s;
        s.shown = {m->haveMAVOL1(), m->haveMAVOL2(), m->haveMAVOL3()};
        s.colours = {m->mavol1Color(), m->mavol2Color(), m->mavol3Color()};
        return s;
    }
};

// The columns of a walk by colour, filled at its end in one call per colour without antialiasing
// (axis-aligned: the raster engine's span path, edges on whole pixels).
struct VolumeColumns {
    std::array<QList<QRectF>, 2> rects; // [rising]

    void add(const QRectF& viewRect, bool rising)
    {
        if (viewRect.width() != 0 && viewRect.height() != 0)
            rects[rising ? 1 : 0].append(viewRect);
    }
    void flush(QPainter& p, const qv::kline::RasterTarget* raster, const QColor& rise, const QColor& fall)
    {
        if (raster) {
            for (int r = 0; r < 2; ++r) {
                const quint32 c = qv::kline::RasterTarget::premultiplied(r ? rise : fall);
                for (const QRectF& rect : std::as_const(rects[r]))
                    raster->fillRectPremultiplied(rect, c);
                rects[r].clear();
            }
            return;
        }
        const qv::kline::PenKeeper keep(p);
        p.setRenderHint(QPainter::Antialiasing, false);
        // fillRect, not drawRects: the raster engine fills an aliased rectangle by spans, while
        // drawRects of QRectF goes through its rasterizer.
        for (int r = 0; r < 2; ++r) {
            const QColor& c = r ? rise : fall;
            for (const QRectF& rect : std::as_const(rects[r]))
                p.fillRect(rect, c);
            rects[r].clear();
        }
        p.setRenderHint(QPainter::Antialiasing, true);
    }
};

} // namespace

void kLine::drawVolumeWithContext(QPainter& p)
{
    const auto model = QVTechPreferenceStore::shareStore().modelForKey<QVTechIndexVOLModel>(QStringLiteral("VOL"));
    const bool columns = model && model->haveVOL();
    const double h = height();
    VolumeAverages averages;
    VolumeColumns bars;
    for (qsizetype i = 0; i < m_walk->size(); ++i) {
        const qv::PointElements::Element el = m_walk->at(i);
        // Entries 0 to 6 are read; a shorter element ends the walk, as in VOLV.
        if (el.size() < 7)
            break;
        averages.add(el);
        const QPointF top = el.point(0);
        const QPointF bottom = el.point(1);
        drawGridLineSepType(p, el.integer(6), QPointF(bottom.x(), 0), QPointF(bottom.x(), h));
        if (columns)
            bars.add(viewRect(QRectF(top.x() - m_lineWidth / 2, bottom.y(), m_lineWidth, std::abs(top.y() - bottom.y()))),
                     el.flag(5));
    }
    bars.flush(p, m_raster, asColor(), desColor());
    const AverageSettings settings = AverageSettings::of(model.get());
    for (int i = 0; i < 3; ++i) {
        if (!settings.shown[i])
            continue;
        p.setPen(qv::kline::pen(colorOr(settings.colours[i]), 1.0));
        strokePolyline(p, averages.lines[i], 0, 0);
    }
}

void kLine::drawVolumeWithContext(QPainter& p, const QPointF& top, const QPointF& bottom, double width, bool isRaise)
{
    drawRectangle(p, QRectF(top.x() - width / 2, bottom.y(), width, std::abs(top.y() - bottom.y())),
                  isRaise ? asColor() : desColor(), true);
}

void kLine::drawVOLVWithContext(QPainter& p)
{
    const auto model = QVTechPreferenceStore::shareStore().modelForKey<QVTechIndexVOLVModel>(QStringLiteral("VOLV"));
    const bool columns = model && model->haveVOLTDX();
    const QColor forecastColour = model ? colorOr(model->volTdxColor()) : color();
    const double h = height();
    VolumeAverages averages;
    for (qsizetype i = 0; i < m_walk->size(); ++i) {
        const qv::PointElements::Element el = m_walk->at(i);
        if (el.size() < 9)
            break;
        averages.add(el);
        const QPointF top = el.point(0);
        const QPointF bottom = el.point(1);
        drawGridLineSepType(p, el.integer(6), QPointF(bottom.x(), 0), QPointF(bottom.x(), h));
        if (columns) {
            const bool last = i == m_walk->size() - 1 && m_isContainLastKIdx;
            drawVOLVWithContext(p, top, bottom, el.point(8), m_lineWidth, el.flag(5), last, forecastColour);
        }
    }
    const AverageSettings settings = AverageSettings::of(model.get());
    for (int i = 0; i < 3; ++i) {
        if (!settings.shown[i])
            continue;
        p.setPen(qv::kline::pen(colorOr(settings.colours[i]), 1.0));
        strokePolyline(p, averages.lines[i], 0, 0);
    }
}

void kLine::drawVOLVWithContext(QPainter& p, const QPointF& top, const QPointF& bottom, const QPointF& fakeVol,
                                double width, bool isRaise, bool lastIdx, const QColor& volvColor)
{
    const QRectF column(top.x() - width / 2, bottom.y(), width, std::abs(top.y() - bottom.y()));
    if (lastIdx && !qv::kline::isMissing(fakeVol.y())) {
        // An open outline from the column's top up (or down) to the forecast, on whole points,
        // dashed 2 on 2; the column is filled over it afterwards.
        const double left = std::trunc(top.x() - width / 2);
        const double right = std::trunc(top.x() - width / 2 + width - 0.5);
        const double columnTop = std::trunc(top.y());
        const double forecast = std::trunc(fakeVol.y());
        QPolygonF outline;
        outline << QPointF(left, columnTop) << QPointF(left, forecast) << QPointF(right, forecast)
                << QPointF(right, columnTop);
        const qv::kline::PenKeeper keep(p);
        p.setPen(qv::kline::pen(volvColor, 1.0));
        p.setBrush(Qt::NoBrush);
        strokePolyline(p, outline, 2, 2);
    }
    drawRectangle(p, column, isRaise ? asColor() : desColor(), true);
}
