#pragma once

// Shared pieces of the benchmarks that count what a push repaints: every paint inside a root
// widget, each rectangle of its region measured against the smallest part (panel, module) of
// the page, and the settling of the page's delayed layouts before the measurement.
#include <QApplication>
#include <QEvent>
#include <QPaintEvent>
#include <QRect>
#include <QWidget>

#include <algorithm>
#include <chrono>

namespace qv::bench {

class PaintShareRecorder : public QObject {
public:
    QWidget* root = nullptr;
    double smallestPart = 1e12;   // area of the smallest part
    double verboseShare = 1.0;    // with QV_BENCH_VERBOSE, rectangles of this share and above are logged
    qint64 paints = 0, wholePartPaints = 0;
    double maxShare = 0;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w || (w != root && !root->isAncestorOf(w)))
            return false;
        // Each rectangle of the region by itself: a region may join two cells of parts far
        // apart, whose bounding box would span the page.
        ++paints;
        for (const QRect& r : static_cast<QPaintEvent*>(event)->region()) {
            const double share = double(r.width()) * r.height() / smallestPart;
            maxShare = std::max(maxShare, share);
            if (share >= 1.0)
                ++wholePartPaints;
            if (share >= verboseShare && qEnvironmentVariableIsSet("QV_BENCH_VERBOSE"))
                qInfo("large paint: %s %s %d,%d %dx%d", w->metaObject()->className(), qPrintable(w->objectName()),
                      r.x(), r.y(), r.width(), r.height());
        }
        return false;
    }
};

// Runs the event loop for half a second, so that delayed layouts and first paints settle.
inline void settleDelayedPaints()
{
    const auto settle = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    while (std::chrono::steady_clock::now() < settle)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

} // namespace qv::bench
