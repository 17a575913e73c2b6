// Drawing types 101 to 103: the MACD histogram with its DIF and DEA lines, and the three lines of
// KDJ and of RSI, over the bars' separator lines. These indicators have a value on every bar, so
// every point is joined. The user's switches and colours are read at every display.
#include "indicator/painter/kLine.h"

#include "models/indicator/QVTechIndexModels.h"
#include "models/indicator/QVTechPreferenceStore.h"
#include "indicator/painter/kLineEntries.h"
#include "indicator/painter/kLineRaster.h"

#include <QPainter>
#include <QPolygonF>

#include <array>
#include <cmath>

void kLine::drawMACDWithContext(QPainter& p)
{
    if (m_walk->isEmpty())
        return;
    const auto model = QVTechPreferenceStore::shareStore().modelForKey<QVTechIndexMACDModel>(QStringLiteral("MACD"));
    const bool histogram = model && model->haveMACD();
    const double w = m_lineWidth;
    const double h = height();
    const QColor rise = asColor();
    const QColor fall = desColor();
    QPolygonF dif, dea;
    // The histogram by colour, filled after the walk without antialiasing (axis-aligned bars).
    QList<QRectF> bars[2]; // [rising]
    for (qsizetype i = 0; i < m_walk->size(); ++i) {
        const qv::PointElements::Element el = m_walk->at(i);
        if (el.size() < 8)
            break;
        const QPointF difPoint = el.point(0);
        const QPointF deaPoint = el.point(1);
        const QPointF lower = el.point(2);
        const QPointF upper = el.point(3);
        // A text that is no number reads 0 and takes the fall colour.
        const float macd = el.number(6);
        drawGridLineSepType(p, el.integer(7), QPointF(difPoint.x(), 0), QPointF(difPoint.x(), h));
        const QRectF bar(lower.x() - w / 2, lower.y(), w, std::abs(upper.y() - lower.y()));
        if (histogram && bar.width() != 0 && bar.height() != 0)
            bars[macd > 0 ? 1 : 0].append(viewRect(bar));
        // An empty slot has no line point: the lines join the minutes either side of it.
        if (!qv::kline::isMissing(difPoint.y()))
            dif.append(difPoint);
        if (!qv::kline::isMissing(deaPoint.y()))
            dea.append(deaPoint);
    }
    if (m_raster) {
        for (int r = 0; r < 2; ++r) {
            const quint32 c = qv::kline::RasterTarget::premultiplied(r ? rise : fall);
            for (const QRectF& rect : std::as_const(bars[r]))
                m_raster->fillRectPremultiplied(rect, c);
        }
    } else {
        const qv::kline::PenKeeper keep(p);
        p.setRenderHint(QPainter::Antialiasing, false);
        // fillRect, not drawRects: aliased rectangles are filled by spans.
        for (int r = 0; r < 2; ++r) {
            const QColor& c = r ? rise : fall;
            for (const QRectF& rect : std::as_const(bars[r]))
                p.fillRect(rect, c);
        }
        p.setRenderHint(QPainter::Antialiasing, true);
    }
    // The lines lie over the histogram and are 1.0 wide whatever the bar width.
    if (model && model->haveDIF()) {
        p.setPen(qv::kline::pen(colorOr(model->difColor()), 1.0));
        strokePolyline(p, dif, 0, 0);
    }
    if (model && model->haveDEA()) {
        p.setPen(qv::kline::pen(colorOr(model->deaColor()), 1.0));
        strokePolyline(p, dea, 0, 0);
    }
}

void kLine::drawKDJWithContext(QPainter& p)
{
    static const char* const switches[3] = {"haveK", "haveD", "haveJ"};
    static const char* const colours[3] = {"kColor", "dColor", "jColor"};
    drawThreeLines(p, QStringLiteral("KDJ"), switches, colours);
}

void kLine::drawRSIWithContext(QPainter& p)
{
    static const char* const switches[3] = {"haveRSI1", "haveRSI2", "haveRSI3"};
    static const char* const colours[3] = {"rsi1Color", "rsi2Color", "rsi3Color"};
    drawThreeLines(p, QStringLiteral("RSI"), switches, colours);
}

void kLine::drawThreeLines(QPainter& p, const QString& key, const char* const switches[3],
                           const char* const colours[3])
{
    if (m_walk->isEmpty())
        return;
    const double h = height();
    std::array<QPolygonF, 3> lines;
    for (qsizetype e = 0; e < m_walk->size(); ++e) {
        const qv::PointElements::Element el = m_walk->at(e);
        if (el.size() < 7)
            break;
        for (int i = 0; i < 3; ++i)
            if (!qv::kline::isMissing(el.point(i).y()))
                lines[i].append(el.point(i));
        const double x = el.point(0).x();
        drawGridLineSepType(p, el.integer(6), QPointF(x, 0), QPointF(x, h));
    }
    const auto model = QVTechPreferenceStore::shareStore().getTechPerferenceInfoByModelKey(key);
    if (!model)
        return;
    for (int i = 0; i < 3; ++i) {
        if (!model->valueForKey(QString::fromLatin1(switches[i])).toBool())
            continue;
        p.setPen(qv::kline::pen(colorOr(model->valueForKey(QString::fromLatin1(colours[i])).value<QColor>()),
                                m_lineWidth));
        strokePolyline(p, lines[i], 0, 0);
    }
}
