#pragma once

#include <QWidget>

#include <functional>

class QToolButton;

namespace qv {
// A cross in the skin's main text colour (16 points, the tip "关闭") that closes its parent's
// window; it follows the skin.
QToolButton* webWindowCloseButton(QWidget* parent);
} // namespace qv

// The strip above a web window's page, where a title bar holds the window's buttons: the skin's
// background with a bottom line, the window's close control at the leading edge, and the
// owner's own buttons, which the owner places on each resize (onLayout).
class QVWebTitleStrip : public QWidget {
public:
    static constexpr int kHeight = 28;
    static constexpr int kCloseSize = 16;
    static constexpr int kCloseLeading = 8;

    explicit QVWebTitleStrip(QWidget* parent);

    // Closes the strip's window.
    QToolButton* closeButton() const { return m_close; }
    std::function<void()> onLayout;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* m_close = nullptr;
};
