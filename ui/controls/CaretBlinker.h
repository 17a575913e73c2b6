#pragma once

#include <QObject>
#include <QTimer>

class QWidget;

namespace qv {

// The blink of a caret that a text control paints itself (in the skin's caret colour): on while
// the control has focus, toggled at the platform's flash rate, shown again at once after every
// move or key.
class CaretBlinker : public QObject {
    Q_OBJECT
public:
    // `target` is repainted on every toggle.
    explicit CaretBlinker(QWidget* target);

    bool isOn() const { return m_active && m_on; }
    void start();
    void stop();
    // Shows the caret and restarts the blink (after a move or an edit).
    void restart();

private:
    void toggle();

    QWidget* m_target;
    QTimer m_timer;
    bool m_active = false;
    bool m_on = false;
};

} // namespace qv
