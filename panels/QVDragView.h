#pragma once

#include "ui/controls/QVThemeColor.h"

#include <QHash>
#include <QList>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QWidget>

#include <functional>
#include <limits>
#include <optional>

class QVDragView;

// What a module frame tells its owner. Every operation is optional.
class QVDragViewDelegate {
public:
    virtual ~QVDragViewDelegate() = default;
    virtual void clickSelectDragView(QVDragView* view) { (void)view; }
    virtual void clickDragViewChangeSize(QVDragView* view) { (void)view; }
    virtual void clickSelectDragViewMouseDrag(QVDragView* view) { (void)view; }
    virtual void mouseEnteredDragView(QVDragView* view) { (void)view; }
    virtual void mouseExitedDragView(QVDragView* view) { (void)view; }
};

// The frame of one module on a panel card: holds the module's content inset by 2 points, draws a
// 2-point border, moves the module by its top strip of 30 points and resizes it by its edge ring
// of 2 points. While snapping is on, a moved frame is pulled to the canvas's left and top edges
// and to the right and bottom edges of the card's other stored modules. The end of every gesture
// of a movable frame hands the frame to the mouse-up block, with which the owner stores it.
//
// The frame keeps its own rectangle in canvas points as doubles (frameF); its widget geometry is
// that rectangle rounded. Hit zones are worked out in the frame's own coordinates with y growing
// upwards (so "top" is the visual top edge); the canvas's coordinates grow downwards.
class QVDragView : public QWidget {
    Q_OBJECT
public:
    // Border codes of judgmentClickOnTheBorder.
    enum Border { None = -1, Right = 0, Left = 1, Bottom = 2, Top = 3, TopLeft = 4, BottomRight = 5, TopRight = 6, BottomLeft = 7 };
    static constexpr double kTitleHeight = 30;
    static constexpr double kRing = 2;
    static constexpr double kSnapDistance = 15;
    static constexpr double kUnbounded = std::numeric_limits<float>::max();

    explicit QVDragView(const QRectF& frame = {}, QWidget* parent = nullptr);
    QVDragView(const QRectF& frame, const qv::ThemeColor& bgColor, QWidget* parent = nullptr);

    QRectF frameF() const { return m_frame; }
    void setFrameF(const QRectF& frame);

    bool isCanDrag() const { return m_isCanDrag; }
    void setIsCanDrag(bool on) { m_isCanDrag = on; }
    bool allowZoom() const { return m_allowZoom; }
    void setAllowZoom(bool on) { m_allowZoom = on; }
    bool isHasAdsorb() const { return m_isHasAdsorb; }
    void setIsHasAdsorb(bool on) { m_isHasAdsorb = on; }
    QSizeF minSize() const { return m_minSize; }
    void setMinSize(const QSizeF& s) { m_minSize = s; }
    QSizeF maxSize() const { return m_maxSize; }
    void setMaxSize(const QSizeF& s) { m_maxSize = s; }
    int identifTag() const { return m_identifTag; }
    void setIdentifTag(int tag) { m_identifTag = tag; }
    // The module's index on its card, as decimal text.
    QString identifier() const { return m_identifier; }
    void setIdentifier(const QString& id) { m_identifier = id; }
    qv::ThemeColor bgColor() const { return m_bgColor; }
    void setBgColor(const qv::ThemeColor& c);
    void setDelegate(QVDragViewDelegate* d)
    {
        m_delegate = d;
        m_delegateObject = dynamic_cast<QObject*>(d);
        m_delegateIsObject = m_delegateObject != nullptr;
    }
    std::function<void(QVDragView*)> mouseUpBlock;

    // The module's content: laid into the rectangle inset by 2 points.
    void setContentView(QWidget* content);
    QWidget* contentView() const { return m_content; }

    // ---- Tests of a point in the frame's own coordinates (Qt's, y down) ----
    bool isConstraintsPoint(const QPointF& local) const;
    bool setDragChangeSize(const QPointF& local) const;
    int judgmentClickOnTheBorder(const QPointF& local) const;
    // The cursor the hover logic shows at a point of the ring (Qt::ArrowCursor off the ring).
    Qt::CursorShape hoverCursorShape(const QPointF& local) const;

    // ---- Steps, with the pointer in canvas coordinates ----
    // Starts a gesture at a press (what mousePressEvent does): selection, snap candidates, the
    // origin kept, moving or resizing decided; one resize step at once on the ring.
    void beginGesture(const QPointF& local, const QPointF& canvasPoint);
    void continueGesture(const QPointF& canvasPoint);
    void endGesture();
    void myMouseDragged(const QPointF& canvasPoint);
    void dragZoom(int border, const QPointF& canvasPoint);
    QPointF setSubViewAdsorb(const QPointF& proposed);
    // Reads the card's stored module frames from the layout document (the snap candidates).
    void takeOutViewFrameArrayPerAction();
    // The snap candidates as set (tests set them directly).
    void setFrameArray(const QList<QRectF>& frames);
    const QList<QRectF>& frameArray() const { return m_frames; }
    QPointF tempOrigin() const { return m_tempOrigin; }
    // The edges the frame snapped to at the last move step of the running gesture (canvas x of a
    // module's right edge, canvas y of a bottom edge); none outside a gesture.
    std::optional<double> snapGuideX() const { return m_snapX; }
    std::optional<double> snapGuideY() const { return m_snapY; }
    void setLastDragLocation(const QPointF& p) { m_lastDragLocation = p; }
    // The canvas size the keeping-in rule uses (the parent's size unless set).
    void setCanvasSizeForTesting(const QSizeF& s) { m_canvasSizeOverride = s; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void enterEvent(QEnterEvent* event) override;

private:
    QVDragViewDelegate* delegate() const;
    QSizeF canvasSize() const;
    QPointF canvasPointOf(const QPointF& global) const;
    void applyGeometry();

    QRectF m_frame;
    QPointF m_tempOrigin;
    QPointF m_lastDragLocation;
    bool m_canDrag = false;
    bool m_inGesture = false;
    bool m_gestureOnRing = false;
    int m_gestureBorder = None;
    bool m_isCanDrag = false;
    bool m_allowZoom = false;
    bool m_isHasAdsorb = false;
    QSizeF m_minSize;
    QSizeF m_maxSize;
    int m_identifTag = 0;
    QString m_identifier;
    qv::ThemeColor m_bgColor;
    QVDragViewDelegate* m_delegate = nullptr;
    QPointer<QObject> m_delegateObject;
    bool m_delegateIsObject = false;
    QPointer<QWidget> m_content;
    QList<QRectF> m_frames;
    QSizeF m_canvasSizeOverride;
    std::optional<double> m_snapX, m_snapY;
};
