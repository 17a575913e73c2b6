#pragma once

#include "ui/common/WeakDelegate.h"

#include <QPointer>
#include <QWidget>

class QVSplitView;

// Declared for owners of a split view; the view itself never sends them (the divider does not
// move by mouse).
class QVSplitViewDelegate {
public:
    virtual ~QVSplitViewDelegate() = default;
    virtual void splitViewDidChangeSplitSize(QVSplitView* splitView) { Q_UNUSED(splitView); }
    virtual void splitViewChangeSizeEnd(QVSplitView* splitView) { Q_UNUSED(splitView); }
};

// A vertical two-pane container: a top pane, a 1-point divider, and a bottom pane of a set
// height that keeps its height when the container is resized (the single-stock detail page).
// Owners put their content into topView() and bottomView().
class QVSplitView : public QWidget {
    Q_OBJECT
public:
    static constexpr double kDefaultBottomHeight = 250.0;

    explicit QVSplitView(QWidget* parent = nullptr);
    ~QVSplitView() override;

    QWidget* topView() const { return m_topView; }
    QWidget* bottomView() const { return m_bottomView; }
    QWidget* separatorLine() const { return m_separatorLine; }

    // The divider's rectangle (widget coordinates, y down): full width, 1 point high, with the
    // bottom pane below it.
    QRect separatorFrame() const;
    // Moves the divider; the bottom pane takes the space below it.
    void setSeparatorFrame(const QRect& frame);
    // Height of the bottom pane; 0 until the first layout, which then uses defaultBottomHeight.
    double bottomHeight() const { return m_bottomHeight; }
    void setBottomHeight(double height);

    double defaultBottomHeight() const { return m_defaultBottomHeight; }
    void setDefaultBottomHeight(double height) { m_defaultBottomHeight = height; }

    // Limits kept for the owner (-1 = unset); the view does not apply them.
    double maxBottomHeight() const { return m_maxBottomHeight; }
    void setMaxBottomHeight(double v) { m_maxBottomHeight = v; }
    double minBottomHeight() const { return m_minBottomHeight; }
    void setMinBottomHeight(double v) { m_minBottomHeight = v; }
    double maxTopHeight() const { return m_maxTopHeight; }
    void setMaxTopHeight(double v) { m_maxTopHeight = v; }
    double minTopHeight() const { return m_minTopHeight; }
    void setMinTopHeight(double v) { m_minTopHeight = v; }

    void setDelegate(QVSplitViewDelegate* delegate) { m_delegate.set(delegate); }
    QVSplitViewDelegate* delegate() const { return m_delegate.get(); }

    QSize currentSize() const { return m_currentSize; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void resizeUI();
    void applySeparatorColor();

    QWidget* m_topView = nullptr;
    QWidget* m_bottomView = nullptr;
    QWidget* m_separatorLine = nullptr;
    double m_bottomHeight = 0.0;
    double m_defaultBottomHeight = kDefaultBottomHeight;
    double m_maxBottomHeight = -1;
    double m_minBottomHeight = -1;
    double m_maxTopHeight = -1;
    double m_minTopHeight = -1;
    QSize m_currentSize;
    qv::WeakDelegate<QVSplitViewDelegate> m_delegate;
};
