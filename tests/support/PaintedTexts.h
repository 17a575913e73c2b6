#pragma once

// The texts a widget paints, as it paints them: each text item's string, font and the rectangle
// its glyphs take (baseline position, advance, ascent and descent, in the widget's pixels), so a
// test reads whether a name was drawn whole, cut, in which font and where, without pixels.

#include <QFont>
#include <QGuiApplication>
#include <QList>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QScreen>
#include <QString>
#include <QTransform>
#include <QWidget>

#include <algorithm>

namespace qvtest {

struct PaintedText {
    QString text;
    QFont font;
    QRectF rect;  // in the rendered widget's coordinates
    QRectF clip;  // the painter's clip bounds there (null when none)
};

class TextRecordingEngine : public QPaintEngine {
public:
    TextRecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& state) override
    {
        if (state.state() & DirtyTransform)
            m_transform = state.transform();
        if (state.state() & (DirtyClipRegion | DirtyClipPath | DirtyClipEnabled | DirtyTransform)) {
            const QPainter* p = painter();
            m_clip = p && p->hasClipping() ? p->clipBoundingRect() : QRectF();
            if (!m_clip.isNull())
                m_clip = p->deviceTransform().mapRect(m_clip);
        }
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        const QRectF local(p.x(), p.y() - item.ascent(), item.width(), item.ascent() + item.descent());
        const QTransform t = painter() ? painter()->deviceTransform() : m_transform;
        texts.append({item.text(), item.font(), t.mapRect(local), m_clip});
    }
    Type type() const override { return QPaintEngine::User; }

    QList<PaintedText> texts;

private:
    QTransform m_transform;
    QRectF m_clip;
};

class TextRecordingDevice : public QPaintDevice {
public:
    explicit TextRecordingDevice(QSize size) : m_size(size) {}
    QPaintEngine* paintEngine() const override { return &m_engine; }
    QList<PaintedText> texts() const { return m_engine.texts; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const int dpi = screen ? int(screen->logicalDotsPerInch()) : 96;
        switch (m) {
        case PdmWidth: return m_size.width();
        case PdmHeight: return m_size.height();
        case PdmWidthMM: return m_size.width() * 254 / (dpi * 10);
        case PdmHeightMM: return m_size.height() * 254 / (dpi * 10);
        case PdmNumColors: return 0x7fffffff;
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return dpi;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    QSize m_size;
    mutable TextRecordingEngine m_engine;
};

// Renders the widget (its children included) and answers the texts it painted, in its coordinates.
inline QList<PaintedText> paintedTexts(QWidget& widget)
{
    TextRecordingDevice device(widget.size());
    widget.render(&device, QPoint(), QRegion(), QWidget::DrawChildren);
    return device.texts();
}

// The painted texts whose rectangle's centre lies in the area.
inline QList<PaintedText> paintedTextsIn(const QList<PaintedText>& texts, const QRectF& area)
{
    QList<PaintedText> out;
    std::copy_if(texts.cbegin(), texts.cend(), std::back_inserter(out),
                 [&](const PaintedText& t) { return area.contains(t.rect.center()); });
    return out;
}

// The texts painted in the area (their centres in it), as one, from left to right: a line that
// falls back on other faces is painted in several items. Its font and rectangle are those of the
// items together (the font of the first).
inline PaintedText paintedTextIn(const QList<PaintedText>& texts, const QRectF& area)
{
    QList<PaintedText> in = paintedTextsIn(texts, area);
    std::sort(in.begin(), in.end(), [](const PaintedText& a, const PaintedText& b) { return a.rect.left() < b.rect.left(); });
    PaintedText out;
    for (const PaintedText& t : in) {
        if (out.text.isEmpty()) {
            out = t;
            continue;
        }
        out.text += t.text;
        out.rect = out.rect.united(t.rect);
    }
    return out;
}

} // namespace qvtest
