#pragma once

#include "ui/common/WeakDelegate.h"

#include <QHeaderView>
#include <QPointer>

#include <functional>

#include <QMenu>
class QPushButton;

// Checks the right-click menu of a header for the column under the pointer.
class QVCustomTableHeaderViewDelegate {
public:
    virtual ~QVCustomTableHeaderViewDelegate() = default;
    virtual void validateMenu(QMenu* menu, int column) { (void)menu, (void)column; }
};

// A table header that reports clicks by column index (walking the columns' widths from 0, gaps
// not counted), offers an owner's right-click menu and, in its warning variant, a fold button.
class QVCustomTableHeaderView : public QHeaderView {
    Q_OBJECT
public:
    explicit QVCustomTableHeaderView(QWidget* parent = nullptr, bool isWarningType = false);
    ~QVCustomTableHeaderView() override;

    bool isWarningType() const { return m_isWarningType; }
    QPushButton* foldButton() const { return m_foldButton; }

    std::function<void(int column, const QPoint& point)> clickHeaderCallback;
    void setRightClickMenu(QMenu* menu) { m_menu = menu; }
    QMenu* rightClickMenu() const { return m_menu; }
    void setDelegate(QVCustomTableHeaderViewDelegate* delegate) { m_delegate.set(delegate); }

    // The column whose stacked rectangle holds p; -1 right of the last one.
    int columnForClick(const QPoint& p) const;
    // The menu to show for a press at p (null when none); the delegate validates it first.
    QMenu* menuForPoint(const QPoint& p);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool m_isWarningType = false;
    QPointer<QMenu> m_menu;
    qv::WeakDelegate<QVCustomTableHeaderViewDelegate> m_delegate;
    QPushButton* m_foldButton = nullptr;
};
