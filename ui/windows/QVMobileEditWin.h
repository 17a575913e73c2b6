#pragma once

#include "ui/windows/QVDragWindow.h"

#include <functional>

// A window moved by dragging anywhere on its background that tells its owner about each drag
// step (the mobile edit window).
class QVMobileEditWin : public QVDragWindow {
    Q_OBJECT
public:
    explicit QVMobileEditWin(QWidget* parent = nullptr);
    ~QVMobileEditWin() override;

    void setDraggedBlock(std::function<void()> block) { m_draggedBlock = std::move(block); }
    const std::function<void()>& draggedBlock() const { return m_draggedBlock; }

protected:
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    std::function<void()> m_draggedBlock;
};
