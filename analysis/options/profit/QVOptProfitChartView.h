// The mouse surface behind the profit tab's two charts: it tracks the pointer over its whole
// area, clicks or not, and hands each enter, move and exit to the callbacks its tab sets (the
// tab passes them on to both charts). The charts inside do not track the mouse themselves, so
// their moves come up to the surface; moving onto a chart is no exit. It draws nothing.
#pragma once

#include <QWidget>

#include <functional>

class QMouseEvent;

class QVOptProfitChartView : public QWidget {
    Q_OBJECT
public:
    // The pointer's position in global coordinates.
    using MouseCallback = std::function<void(const QPointF& globalPos)>;

    explicit QVOptProfitChartView(QWidget* parent = nullptr);

    void setMouseEnterCallback(MouseCallback callback) { m_enter = std::move(callback); }
    void setMouseMoveCallback(MouseCallback callback) { m_move = std::move(callback); }
    void setMouseExitCallback(MouseCallback callback) { m_exit = std::move(callback); }
    const MouseCallback& mouseEnterCallback() const { return m_enter; }
    const MouseCallback& mouseMoveCallback() const { return m_move; }
    const MouseCallback& mouseExitCallback() const { return m_exit; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    MouseCallback m_enter, m_move, m_exit;
    bool m_inside = false;
};
