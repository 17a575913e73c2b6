#pragma once

#include "ui/common/WeakDelegate.h"
#include "ui/controls/ScrollViewBase.h"

class QVSectionScrollView;

// What a section scroll view tells its table. Every method is optional.
class QVSectionScrollViewDelegate {
public:
    virtual ~QVSectionScrollViewDelegate() = default;
    virtual void scrollViewBeginScroll(QVSectionScrollView* scrollView) { Q_UNUSED(scrollView); }
    virtual void scrollViewDidScroll(QVSectionScrollView* scrollView) { Q_UNUSED(scrollView); }
    virtual void scrollViewScrollDidEnd(QVSectionScrollView* scrollView) { Q_UNUSED(scrollView); }
    // Asked before each wheel event is applied; false hands it to the enclosing widget (an owner
    // that drives sibling tables scrolls them itself).
    virtual bool scrollViewShouldScroll(QVSectionScrollView* scrollView, QWheelEvent* event)
    {
        Q_UNUSED(scrollView);
        Q_UNUSED(event);
        return true;
    }
};

// The scroll view of the section table: its header strip and its row area are one each, with
// the table as delegate. Each scroller can be given zero thickness on its own.
class QVSectionScrollView : public qv::ScrollViewBase {
    Q_OBJECT
public:
    explicit QVSectionScrollView(QWidget* parent = nullptr);
    ~QVSectionScrollView() override;

    // The delegate is held weakly when it is a QObject.
    void setDelegate(QVSectionScrollViewDelegate* delegate) { m_delegate.set(delegate); }
    QVSectionScrollViewDelegate* delegate() const { return m_delegate.get(); }

    bool hiddenVertiScroller() const { return isVerticalScrollerHidden(); }
    void setHiddenVertiScroller(bool hidden) { setVerticalScrollerHidden(hidden); }
    bool hiddenHoriScroller() const { return isHorizontalScrollerHidden(); }
    void setHiddenHoriScroller(bool hidden) { setHorizontalScrollerHidden(hidden); }

    // Track colour handed to both scrollers; invalid until set (the scrollers' own default).
    QColor scrollerSlotBgColor() const { return m_slotColor; }
    void setScrollerSlotBgColor(const QColor& color);

protected:
    void reportBeginScroll() override;
    void reportDidScroll() override;
    void reportEndScroll() override;
    bool shouldScrollWheel(QWheelEvent* event) override;

private:
    qv::WeakDelegate<QVSectionScrollViewDelegate> m_delegate;
    QColor m_slotColor;
};
