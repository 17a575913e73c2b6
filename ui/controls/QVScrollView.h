#pragma once

#include "ui/common/WeakDelegate.h"
#include "ui/controls/ScrollViewBase.h"

class QVScrollView;

// What a scroll view tells its owner. Every method is optional.
class QVScrollViewDelegate {
public:
    virtual ~QVScrollViewDelegate() = default;
    // Asked for every wheel event while scrolling is on; false hands the event to the enclosing
    // widget instead of scrolling.
    virtual bool scrollViewShouldScroll(QVScrollView* scrollView, QWheelEvent* event)
    {
        Q_UNUSED(scrollView);
        Q_UNUSED(event);
        return true;
    }
    // First movement after a pause.
    virtual void scrollViewBeginScroll(QVScrollView* scrollView) { Q_UNUSED(scrollView); }
    // Every movement.
    virtual void scrollViewDidScroll(QVScrollView* scrollView) { Q_UNUSED(scrollView); }
    // 0.5 s after the last movement.
    virtual void scrollViewScrollDidEnd(QVScrollView* scrollView) { Q_UNUSED(scrollView); }
    // A movement towards the end came near the document's end: time to load more.
    virtual void scrollViewDidScrollToTriggerReload(QVScrollView* scrollView) { Q_UNUSED(scrollView); }
};

// The kit's scroll view: lists, tab bars and pages put their content in one, and the table grid
// and several charts build on it. Owners learn when a scroll begins and ends (to request data
// for the rows that came into view) and when the user nears the end of the document.
class QVScrollView : public qv::ScrollViewBase {
    Q_OBJECT
public:
    explicit QVScrollView(QWidget* parent = nullptr);
    ~QVScrollView() override;

    // The delegate is held weakly when it is a QObject.
    void setDelegate(QVScrollViewDelegate* delegate) { m_delegate.set(delegate); }
    QVScrollViewDelegate* delegate() const { return m_delegate.get(); }

    // Both scrollers without thickness (they still scroll by wheel and keys).
    bool needHiddenScroller() const { return m_needHiddenScroller; }
    void setNeedHiddenScroller(bool hidden);

    // Track colour for owners and the scrollers; the skin's "kTheme_src_over" until set.
    QColor scrollerSlotBgColor() const;
    void setScrollerSlotBgColor(const QColor& color);

    // The reload trigger: moving towards the end with less than min(400, 0.75 x height) of the
    // document left below the offset.
    static bool isNearEnd(double documentHeight, double offsetY);

protected:
    void reportBeginScroll() override;
    void reportDidScroll() override;
    void reportOffsetStep(const QPoint& previous, const QPoint& current) override;
    void reportEndScroll() override;
    bool shouldScrollWheel(QWheelEvent* event) override;

private:
    qv::WeakDelegate<QVScrollViewDelegate> m_delegate;
    bool m_needHiddenScroller = false;
    QColor m_slotColor;
};
