/*
 * Measures the document's direct children against the visible part of the scroll view whenever the
 * document or the viewport moves or resizes, or the document is shown or laid out anew. refresh()
 * marks the widgets it hides with a property, so a later pass can bring them back without touching
 * cells their owner hid. The range callback runs after that pass, when visibility is settled.
 */
#include "analysis/options/combination/QVWholeColumnsInView.h"

#include "ui/controls/ScrollViewBase.h"

#include <QEvent>

namespace {

// Set on a column this helper hid: only those are shown again.
constexpr const char* kCutByEdge = "qvColumnCutByEdge";

} // namespace

QVWholeColumnsInView::QVWholeColumnsInView(qv::ScrollViewBase* area, QWidget* document, std::function<void(int, int)> range)
    : QObject(document), m_area(area), m_document(document), m_range(std::move(range))
{
    if (m_area)
        m_area->viewport()->installEventFilter(this);
    if (m_document)
        m_document->installEventFilter(this);
    refresh();
}

int QVWholeColumnsInView::left() const
{
    // Scrolling moves the document to a negative x: at x = -120 the left edge shown is 120, and
    // with a viewport 300 wide right() is 420.
    return m_document ? -m_document->x() : 0;
}

int QVWholeColumnsInView::right() const
{
    return left() + (m_area ? m_area->viewport()->width() : 0);
}

bool QVWholeColumnsInView::isWhole(int x, int width) const
{
    return x >= left() && x + width <= right();
}

void QVWholeColumnsInView::refresh()
{
    // Hiding or showing children can send layout events back through eventFilter(); the flag stops
    // a pass from starting inside another.
    if (!m_area || !m_document || m_refreshing)
        return;
    m_refreshing = true;
    const int documentWidth = m_document->width();
    for (QObject* child : m_document->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w->isWindow() || w->width() >= documentWidth)
            continue;
        const bool cut = w->property(kCutByEdge).toBool();
        if (w->isHidden() && !cut)
            continue; // hidden by its owner
        const bool whole = isWhole(w->x(), w->width());
        if (!whole && !cut) {
            w->setProperty(kCutByEdge, true);
            w->hide();
        } else if (whole && cut) {
            w->setProperty(kCutByEdge, QVariant());
            w->show();
        }
    }
    m_refreshing = false;
    if (m_range)
        m_range(left(), right());
}

bool QVWholeColumnsInView::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type t = event->type();
    if (t == QEvent::Move || t == QEvent::Resize || (watched == m_document && (t == QEvent::Show || t == QEvent::LayoutRequest)))
        refresh();
    return QObject::eventFilter(watched, event);
}
