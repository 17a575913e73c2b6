#pragma once

#include "ui/controls/QVScroller.h"
#include "ui/controls/RestartableTimer.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QPointer>

#include <memory>

class QWheelEvent;

namespace qv {

// What QVScrollView and QVSectionScrollView share: a scroll area with the kit's themed scrollers
// that can stop user scrolling, reports the begin, every step and the end of a scroll (the end
// 0.5 s after the last movement), remembers the direction of the last step, and sets offsets
// without ever showing space past the document's far edges.
//
// The document is either a widget placed in the viewport (setDocumentView, owned by the area)
// or, for views that paint their viewport themselves, a size (setDocumentSize). The offset is
// the document point shown at the viewport's top-left corner; it is the area's own state, so an
// owner may set a negative offset (the scroll bars then rest at their start).
class ScrollViewBase : public QAbstractScrollArea {
    Q_OBJECT
    // Read by controls inside a scroll view (tips wait while it scrolls).
    Q_PROPERTY(bool isScrolling READ isScrolling)
public:
    // Direction codes of the last step.
    enum ScrollDirection : unsigned { Up = 0, Left = 1, Down = 2, Right = 3 };

    static constexpr int kScrollEndDelayMs = 500;

    explicit ScrollViewBase(QWidget* parent = nullptr);
    ~ScrollViewBase() override;

    // ---- Document ----
    // Places the widget in the viewport at minus the offset; the area owns it and deletes the
    // previous one. Null removes the document.
    void setDocumentView(QWidget* view);
    QWidget* documentView() const { return m_document; }
    // The size of a document painted by a subclass (used when there is no document widget).
    void setDocumentSize(const QSize& size);
    QSize documentSize() const;

    // ---- Offset ----
    QPoint contentOffset() const { return m_offset; }
    // Clamped so that the viewport never shows space past the document's right or bottom edge;
    // a negative coordinate is applied as it is.
    virtual void setContentOffset(const QPoint& offset);
    void scrollToTop();
    void scrollToBottom();
    void scrollToRight();

    // ---- Switches ----
    bool scrollEnabled() const { return m_scrollEnabled; }
    // Scrolling by user input (wheel, keys, scrollers); also shows or hides both scrollers.
    void setScrollEnabled(bool enabled);
    bool isScrolling() const { return m_isScrolling; }
    void setIsScrolling(bool scrolling) { m_isScrolling = scrolling; }
    unsigned scrollDirection() const { return m_direction; }
    void setScrollDirection(unsigned direction) { m_direction = direction; }
    int scrollViewTag() const { return m_tag; }
    void setScrollViewTag(int tag) { m_tag = tag; }

    // ---- Scrollers ----
    QVScroller* verticalScroller() const;
    QVScroller* horizontalScroller() const;
    QVScroller::ScrollerStyle scrollerStyle() const { return m_scrollerStyle; }
    // While alwaysAutoHideScrollBar is set, the overlay style is used whatever is asked.
    void setScrollerStyle(QVScroller::ScrollerStyle style);
    bool alwaysAutoHideScrollBar() const { return m_alwaysAutoHide; }
    void setAlwaysAutoHideScrollBar(bool autoHide);
    // Track colour handed to both scrollers.
    void setScrollerSlotBgColor(const QColor& color);
    // Zero thickness for one scroller (it still scrolls by wheel and keys).
    void setVerticalScrollerHidden(bool hidden);
    void setHorizontalScrollerHidden(bool hidden);
    bool isVerticalScrollerHidden() const { return m_hiddenVertical; }
    bool isHorizontalScrollerHidden() const { return m_hiddenHorizontal; }

    // ---- Background ----
    // Painted behind the document; invalid leaves the viewport transparent.
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color);

    // The nearest kit scroll view that holds the widget (in its viewport), or null; views inside
    // one ask it whether a scroll is under way before reacting to the pointer.
    static ScrollViewBase* enclosingScrollView(const QWidget* widget);
    // Whether any scroll view around the widget is scrolling now.
    static bool isInsideScrollingView(const QWidget* widget);

    // The end-of-scroll timer (tests inject one they fire by hand).
    void setScrollEndTimer(std::unique_ptr<RestartableTimer> timer);

protected:
    // Reports to the owner, called in this order during one scroll.
    virtual void reportBeginScroll() {}
    virtual void reportDidScroll() {}
    // After a step that changed the offset, with the offset before it.
    virtual void reportOffsetStep(const QPoint& previous, const QPoint& current)
    {
        Q_UNUSED(previous);
        Q_UNUSED(current);
    }
    virtual void reportEndScroll() {}
    // Whether a wheel event may scroll the view; false hands it to the enclosing widget.
    virtual bool shouldScrollWheel(QWheelEvent* event)
    {
        Q_UNUSED(event);
        return true;
    }

    // The viewport's size, laid out first while the view is hidden.
    QSize visibleSize() const;

    // Applies an offset without clamping.
    void applyContentOffset(const QPoint& offset);

    void scrollContentsBy(int dx, int dy) override;
    // A view whose viewport may be copied on scroll even under a shown overlay scroller: its
    // pixels move by the offset, whatever it paints. The platform copies nothing of a viewport
    // another widget lies over, so such a view has the free part copied and the covered strips
    // redrawn instead of all of it.
    virtual bool copiesViewportUnderScrollers() const { return false; }
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void scrollViewport(int dx, int dy);
    void offsetDidChange();
    void endScrolling();
    void updateRanges();
    void placeDocument();
    void syncScrollBars();
    void applyScrollerStyle();

    QPointer<QWidget> m_document;
    QSize m_documentSize;
    QPoint m_offset;
    QPoint m_lastOffset;
    bool m_scrollEnabled = true;
    bool m_isScrolling = false;
    bool m_alwaysAutoHide = false;
    bool m_hiddenVertical = false;
    bool m_hiddenHorizontal = false;
    bool m_syncing = false;
    unsigned m_direction = Up;
    int m_tag = 0;
    QVScroller::ScrollerStyle m_scrollerStyle = QVScroller::Overlay;
    QColor m_backgroundColor;
    std::unique_ptr<RestartableTimer> m_endTimer;
};

} // namespace qv
