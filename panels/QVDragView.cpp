/*
 * Lets the user move a child view by its title strip and resize it by the thin ring around its
 * edge. A left press picks the mode in beginGesture, moves go through continueGesture to
 * myMouseDragged or dragZoom, and the release ends the gesture. m_frame is the real position and
 * size in parent coordinates, and applyGeometry copies it, rounded, to the widget. Zone tests work
 * in the view's own y-up coordinates, while moving, snapping and resizing use the parent's y-down
 * ones, so the two must not be mixed.
 */
#include "panels/QVDragView.h"

#include "models/panels/PanelLayoutDocument.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

// A point of the frame's own Qt coordinates in the frame's y-up coordinates. A pointer position
// names the pixel it is over; the zones are tested at that pixel's centre, so the outermost row
// and column of every edge belong to the ring (a pixel row y covers y to y + 1 downwards, that
// is h - y - 1 to h - y upwards).
QPointF yUp(const QPointF& local, double h)
{
    // With h = 100, a pointer at y = 0.8 gives 99.5 and one at y = 99 gives 0.5. For frames of
    // whole-number size the result never falls exactly on a zone bound.
    return {std::floor(local.x()) + 0.5, h - (std::floor(local.y()) + 0.5)};
}

// Lower bounds included, upper bounds excluded.
bool inHalfOpen(double x, double y, double x0, double y0, double w, double h)
{
    return x >= x0 && x < x0 + w && y >= y0 && y < y0 + h;
}

// Rounds halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
double roundedF(double v)
{
    return double(std::round(float(v)));
}

// A length raised to the minimum and lowered to the maximum.
double limited(double length, double lo, double hi)
{
    // If lo is above hi, the result is hi, which lengthInRange then rejects.
    return std::min(std::max(length, lo), hi);
}

bool lengthInRange(double length, double lo, double hi)
{
    return lo <= length && length <= hi;
}

} // namespace

QVDragView::QVDragView(const QRectF& frame, QWidget* parent) : QWidget(parent)
{
    // Without tracking, Qt sends moves only while a button is down, and the resize cursors would
    // not appear on hover.
    setMouseTracking(true);
    setFrameF(frame);
}

QVDragView::QVDragView(const QRectF& frame, const qv::ThemeColor& bgColor, QWidget* parent) : QVDragView(frame, parent)
{
    m_bgColor = bgColor;
    // The starting size becomes the smallest size a resize may reach.
    m_minSize = frame.size();
}

// Takes the frame as given, with no rounding and no check against the minimum and maximum size.
void QVDragView::setFrameF(const QRectF& frame)
{
    m_frame = frame;
    applyGeometry();
}

void QVDragView::applyGeometry()
{
    // The four values are rounded separately and m_frame keeps its fractions. The resulting resize
    // event is what makes the content follow.
    setGeometry(QRect(int(std::lround(m_frame.x())), int(std::lround(m_frame.y())), int(std::lround(m_frame.width())),
                      int(std::lround(m_frame.height()))));
}

void QVDragView::setBgColor(const qv::ThemeColor& c)
{
    m_bgColor = c;
    update();
}

// Null just forgets the content. An earlier content widget is neither hidden nor deleted here.
void QVDragView::setContentView(QWidget* content)
{
    m_content = content;
    if (!content)
        return;
    content->setParent(this);
    // The content is inset by the ring so that presses there reach this view. The 4 stands for
    // both sides of the ring and must change together with kRing, here and in resizeEvent.
    content->setGeometry(int(kRing), int(kRing), std::max(0, width() - 4), std::max(0, height() - 4));
    // setParent() hides a widget, so it has to be shown again.
    content->show();
}

QVDragViewDelegate* QVDragView::delegate() const
{
    // For a delegate that is also an object, a null m_delegateObject means it is gone, and callers
    // get null. Any other delegate is returned unchecked and must be reset before it dies.
    if (m_delegateIsObject)
        return m_delegateObject ? m_delegate : nullptr;
    return m_delegate;
}

// In y-up coordinates the title strip is the top kTitleHeight of the frame. It overlaps the ring's
// upper edge, so a point can be in both zones; beginGesture and continueGesture then let the ring
// win.
bool QVDragView::isConstraintsPoint(const QPointF& local) const
{
    const double w = m_frame.width(), h = m_frame.height();
    const QPointF p = yUp(local, h);
    return inHalfOpen(p.x(), p.y(), 0, h - kTitleHeight, w, kTitleHeight);
}

bool QVDragView::setDragChangeSize(const QPointF& local) const
{
    const double w = m_frame.width(), h = m_frame.height();
    const QPointF p = yUp(local, h);
    // On the ring means inside the frame but outside the inner rectangle that is kRing smaller on
    // each side.
    return inHalfOpen(p.x(), p.y(), 0, 0, w, h) && !inHalfOpen(p.x(), p.y(), kRing, kRing, w - 2 * kRing, h - 2 * kRing);
}

int QVDragView::judgmentClickOnTheBorder(const QPointF& local) const
{
    const double w = m_frame.width(), h = m_frame.height();
    const QPointF p = yUp(local, h);
    const double x = p.x(), y = p.y();
    // The sides leave out the last 2 pixels at both ends, which belong to the corners tested
    // below. In a frame 200 wide and 100 high, pixel (199, 50) is Right and pixel (199, 0) is
    // TopRight.
    if (x > w - 2 && 2 < y && y < h - 2)
        return Right;
    if (x < 2 && 2 < y && y < h - 2)
        return Left;
    if (y < 2 && 2 < x && x < w - 2)
        return Bottom;
    if (y > h - 2 && 2 < x && x < w - 2)
        return Top;
    if (0 < x && x < 2 && h - 2 < y && y < h)
        return TopLeft;
    if (0 < y && y < 2 && w - 2 < x && x < w)
        return BottomRight;
    if (w - 2 < x && x < w && h - 2 < y && y < h)
        return TopRight;
    if (0 < x && x < 2 && 0 < y && y < 2)
        return BottomLeft;
    return None;
}

Qt::CursorShape QVDragView::hoverCursorShape(const QPointF& local) const
{
    // Points off the ring, the title strip below it included, keep the arrow, which mouseMoveEvent
    // turns into no cursor of its own.
    if (!setDragChangeSize(local))
        return Qt::ArrowCursor;
    const double w = m_frame.width(), h = m_frame.height();
    const QPointF p = yUp(local, h);
    const double x = p.x(), y = p.y();
    if (inHalfOpen(x, y, 0, 2, 2, h - 4) || inHalfOpen(x, y, w - 2, 2, 2, h - 4))
        return Qt::SizeHorCursor;
    if (inHalfOpen(x, y, 2, h - 2, w - 4, 2) || inHalfOpen(x, y, 2, 0, w - 4, 2))
        return Qt::SizeVerCursor;
    if (inHalfOpen(x, y, 0, h - 2, 2, 2) || inHalfOpen(x, y, w - 2, 0, 2, 2))
        return Qt::SizeFDiagCursor; // top-left and bottom-right
    if (inHalfOpen(x, y, 0, 0, 2, 2) || inHalfOpen(x, y, w - 2, h - 2, 2, 2))
        return Qt::SizeBDiagCursor; // bottom-left and top-right
    return Qt::ArrowCursor;
}

QSizeF QVDragView::canvasSize() const
{
    // A usable override wins over the parent's size. With neither, the result is Qt's invalid size
    // of -1 by -1.
    if (m_canvasSizeOverride.isValid() && !m_canvasSizeOverride.isEmpty())
        return m_canvasSizeOverride;
    return parentWidget() ? QSizeF(parentWidget()->size()) : QSizeF();
}

QPointF QVDragView::canvasPointOf(const QPointF& global) const
{
    // Parent coordinates stay put while this widget moves under the pointer; its own coordinates
    // would shift with each step and distort the distance dragged.
    return parentWidget() ? QPointF(parentWidget()->mapFromGlobal(global)) : global;
}

// The list lasts until a title press reads the layout document successfully and replaces it.
void QVDragView::setFrameArray(const QList<QRectF>& frames)
{
    m_frames = frames;
}

void QVDragView::takeOutViewFrameArrayPerAction()
{
    const std::optional<QJsonObject> root = qv::PanelLayoutDocument::readRoot();
    if (!root)
        return;
    const QJsonArray cards = qv::PanelLayoutDocument::cards(*root);
    // With no readable document or no card at this index, the earlier frames are kept for
    // snapping.
    if (m_identifTag < 0 || m_identifTag >= cards.size())
        return;
    m_frames.clear();
    for (const QJsonValue& m : cards.at(m_identifTag).toObject().value(qv::PanelLayoutDocument::kModule).toArray()) {
        const QJsonObject o = m.toObject();
        // Going through QVariant also accepts numbers stored as strings; a missing key gives 0.
        // The cast to float drops the extra double precision.
        auto num = [&](const char* key) { return double(float(o.value(QLatin1String(key)).toVariant().toDouble())); };
        m_frames.append(QRectF(num("x"), num("y"), num("width"), num("height")));
    }
}

// Pulls the proposed left edge to the nearest right edge among m_frames, and the top to the
// nearest bottom. m_tempOrigin must hold the frame's current origin, which myMouseDragged sets
// beforehand.
QPointF QVDragView::setSubViewAdsorb(const QPointF& proposed)
{
    const QRectF f = m_frame;
    double px = proposed.x(), py = proposed.y();

    double best = kUnbounded;
    std::optional<double> candidate;
    for (const QRectF& s : m_frames) {
        // Only modules whose vertical span touches the frame's current one count, with equal edges
        // included. On equal distances the first in the list wins, since d must be smaller than
        // best.
        if (s.y() <= f.y() + f.height() && f.y() <= s.y() + s.height()) {
            const double d = std::abs(px - (s.x() + s.width()));
            if (d < best) {
                best = d;
                candidate = s.x() + s.width();
            }
        }
    }
    if (candidate) {
        // A frame already on the edge must be able to leave it, or small steps would keep snapping
        // back. With the edge at 200 and the frame on it, a proposed 203 jumps to 216 and 197 to
        // 184, while 201 is within 2 and falls to the snap test.
        if (f.x() == *candidate && std::abs(m_tempOrigin.x() - px) > 2)
            px = px < m_tempOrigin.x() ? *candidate - 16 : *candidate + 16;
        else if (std::abs(*candidate - px) < kSnapDistance)
            px = *candidate;
    }

    // The same for the vertical axis; best and candidate are reset so nothing carries over from x.
    best = kUnbounded;
    candidate.reset();
    for (const QRectF& s : m_frames) {
        if (s.x() <= f.x() + f.width() && f.x() <= s.x() + s.width()) {
            const double d = std::abs(py - (s.y() + s.height()));
            if (d < best) {
                best = d;
                candidate = s.y() + s.height();
            }
        }
    }
    if (candidate) {
        if (f.y() == *candidate && std::abs(m_tempOrigin.y() - py) > 2)
            py = py < m_tempOrigin.y() ? *candidate - 16 : *candidate + 16;
        else if (std::abs(*candidate - py) < kSnapDistance)
            py = *candidate;
    }
    return {px, py};
}

void QVDragView::myMouseDragged(const QPointF& m)
{
    if (!m_canDrag)
        return;
    if (QVDragViewDelegate* d = delegate())
        d->clickSelectDragViewMouseDrag(this);
    const QRectF f = m_frame;
    m_tempOrigin = f.topLeft();
    // The step is the pointer's travel since the last event: from 150 to 153 with the frame at 100
    // gives 103. That is why m_lastDragLocation is renewed at the end of each move.
    double x = m.x() - m_lastDragLocation.x() + f.x();
    double y = m.y() - m_lastDragLocation.y() + f.y();
    if (m_isHasAdsorb) {
        // Near the canvas edge the frame is held at 5 while it moves towards the edge or stays. A
        // step away makes x larger than m_tempOrigin.x() and releases it.
        if (x <= kSnapDistance && x <= m_tempOrigin.x())
            x = 5;
        if (y <= kSnapDistance && y <= m_tempOrigin.y())
            y = 5;
        const QPointF snapped = setSubViewAdsorb({x, y});
        // A guide while the frame sits on another module's edge.
        m_snapX.reset();
        m_snapY.reset();
        for (const QRectF& s : std::as_const(m_frames)) {
            if (snapped.x() == s.x() + s.width() && s != f)
                m_snapX = snapped.x();
            if (snapped.y() == s.y() + s.height() && s != f)
                m_snapY = snapped.y();
        }
        x = snapped.x();
        y = snapped.y();
    }
    const QSizeF canvas = canvasSize();
    // This comes after snapping and overrides it. The test uses the position before this step: on
    // a canvas 600 high, a frame at y = 580 is put at 569.
    if (f.y() > canvas.height() - 30)
        y = canvas.height() - 31;
    if (f.x() > canvas.width() - 30)
        x = canvas.width() - 31;
    m_frame.moveTopLeft({roundedF(x), roundedF(y)});
    applyGeometry();
    m_lastDragLocation = m;
    update();
}

void QVDragView::dragZoom(int border, const QPointF& m)
{
    const QRectF f = m_frame;
    // The delegate is told before the frame changes and again after it. It is looked up anew for
    // the second call.
    if (QVDragViewDelegate* d = delegate())
        d->clickDragViewChangeSize(this);
    const double minW = m_minSize.width(), maxW = m_maxSize.width();
    const double minH = m_minSize.height(), maxH = m_maxSize.height();
    QRectF out = f;
    bool originChanged = false;
    // Corners limit a length where the side cases refuse it. With a minimum width of 100 and the
    // pointer 80 from the left edge, BottomRight sets 100 while Right leaves the width alone.
    auto corner = [&](double w, double h, std::optional<QPointF> origin) {
        w = limited(float(w), minW, maxW);
        h = limited(float(h), minH, maxH);
        // After the limiting this fails when a minimum exceeds its maximum; the corner then
        // changes nothing.
        if (!lengthInRange(w, minW, maxW) || !lengthInRange(h, minH, maxH))
            return;
        if (origin) {
            out.moveTopLeft(*origin);
            originChanged = true;
        }
        out.setSize({w, h});
    };
    switch (border) {
    case Right: {
        const double w = float(std::abs(m.x() - f.x()));
        if (lengthInRange(w, minW, maxW))
            out.setWidth(w);
        break;
    }
    case Left: {
        const double w = float(std::abs(f.x() + f.width() - m.x()));
        if (lengthInRange(w, minW, maxW)) {
            // Origin and width change together so that the right edge stays in place: x = 100 and
            // width 200 with the pointer at 80 give x = 80 and width 220.
            out = QRectF(m.x(), f.y(), w, f.height());
            originChanged = true;
        }
        break;
    }
    case Bottom: {
        const double h = float(std::abs(m.y() - f.y()));
        if (lengthInRange(h, minH, maxH))
            out.setHeight(h);
        break;
    }
    case Top: {
        const double h = float(std::abs(f.y() + f.height() - m.y()));
        // The top edge resizes only while the frame's y is at least 5.
        if (m_frame.y() >= 5 && lengthInRange(h, minH, maxH)) {
            out = QRectF(f.x(), m.y(), f.width(), h);
            originChanged = true;
        }
        break;
    }
    case TopLeft:
        corner(std::abs(m.x() - (f.x() + f.width())), std::abs(m.y() - (f.y() + f.height())), m);
        break;
    case BottomRight:
        corner(std::abs(m.x() - f.x()), std::abs(m.y() - f.y()), std::nullopt);
        break;
    case TopRight:
        corner(std::abs(f.x() - m.x()), std::abs(m.y() - (f.y() + f.height())), QPointF(f.x(), m.y()));
        break;
    case BottomLeft:
        corner(std::abs(f.x() + f.width() - m.x()), std::abs(m.y() - f.y()), QPointF(m.x(), f.y()));
        break;
    default:
        break;
    }
    switch (border) {
    case Left: case Right: setCursor(Qt::SizeHorCursor); break;
    case Top: case Bottom: setCursor(Qt::SizeVerCursor); break;
    case TopLeft: case BottomRight: setCursor(Qt::SizeFDiagCursor); break;
    case TopRight: case BottomLeft: setCursor(Qt::SizeBDiagCursor); break;
    default: break;
    }
    // endGesture places the frame at m_tempOrigin, so a resize that moved the origin must record
    // it here.
    if (originChanged)
        m_tempOrigin = out.topLeft();
    m_frame = QRectF(roundedF(out.x()), roundedF(out.y()), roundedF(out.width()), roundedF(out.height()));
    applyGeometry();
    if (QVDragViewDelegate* d = delegate())
        d->clickDragViewChangeSize(this);
}

void QVDragView::beginGesture(const QPointF& local, const QPointF& canvasPoint)
{
    // Both zones are worked out before the delegate is told, so a frame change it makes does not
    // alter these answers. The delegate may also delete the view, hence the guarded pointer.
    const bool inTitle = isConstraintsPoint(local);
    const bool onRing = setDragChangeSize(local);
    QPointer<QVDragView> self(this);
    if (QVDragViewDelegate* d = delegate())
        d->clickSelectDragView(this);
    // A press elsewhere selects the view but starts no gesture, so the moves that follow are
    // ignored.
    if (!self || (!inTitle && !onRing))
        return;
    if (inTitle)
        takeOutViewFrameArrayPerAction();
    m_tempOrigin = m_frame.topLeft();
    m_canDrag = inTitle && m_isCanDrag;
    m_lastDragLocation = canvasPoint;
    // With zoom off the border is None, and dragZoom then keeps the size apart from rounding, yet
    // still notifies the delegate.
    m_gestureBorder = m_allowZoom ? judgmentClickOnTheBorder(local) : None;
    m_gestureOnRing = onRing;
    m_inGesture = true;
    if (onRing)
        dragZoom(m_gestureBorder, canvasPoint);
}

void QVDragView::continueGesture(const QPointF& canvasPoint)
{
    if (!m_inGesture)
        return;
    // A press on the ring never turns into a move, even where the ring overlaps the title strip or
    // zoom is off.
    if (!m_gestureOnRing)
        myMouseDragged(canvasPoint);
    else if (m_allowZoom)
        dragZoom(m_gestureBorder, canvasPoint);
}

void QVDragView::endGesture()
{
    // A release without a started gesture must not touch the frame or call mouseUpBlock.
    if (!m_inGesture)
        return;
    m_inGesture = false;
    m_snapX.reset();
    m_snapY.reset();
    if (m_isCanDrag) {
        m_frame.moveTopLeft({std::trunc(m_tempOrigin.x()), std::trunc(m_tempOrigin.y())});
        applyGeometry();
        m_canDrag = false;
        // Runs once the final frame is applied. The view has to outlive the call, since
        // unsetCursor() follows.
        if (mouseUpBlock)
            mouseUpBlock(this);
    }
    unsetCursor();
}

void QVDragView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    beginGesture(event->position(), canvasPointOf(event->globalPosition()));
    event->accept();
}

void QVDragView::mouseMoveEvent(QMouseEvent* event)
{
    // While the left button is down the hover cursor is left alone, so the shape dragZoom set
    // stays during the resize.
    if (event->buttons() & Qt::LeftButton) {
        continueGesture(canvasPointOf(event->globalPosition()));
        return;
    }
    if (m_allowZoom) {
        const Qt::CursorShape shape = hoverCursorShape(event->position());
        if (shape == Qt::ArrowCursor)
            unsetCursor();
        else
            setCursor(shape);
    }
}

void QVDragView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        endGesture();
}

void QVDragView::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    if (QVDragViewDelegate* d = delegate())
        d->mouseEnteredDragView(this);
}

void QVDragView::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    unsetCursor();
    if (QVDragViewDelegate* d = delegate())
        d->mouseExitedDragView(this);
}

void QVDragView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_content)
        m_content->setGeometry(int(kRing), int(kRing), std::max(0, width() - 4), std::max(0, height() - 4));
}

void QVDragView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QColor c = m_bgColor.color();
    if (!c.isValid())
        return;
    QPen pen(c, 2);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // A 2-pixel pen centred 1 pixel in covers the outer 2 pixels on each side, the area the
    // content leaves free. The miter join keeps the corners square.
    p.drawRect(QRectF(1, 1, width() - 2, height() - 2));
}
