#pragma once

#include <QGuiApplication>

// Closing the program's last window ends the program. While one window gives way to another (the
// main window to the login window at a logout, the main window to its rebuilt self at a skin
// change) none is on screen for a moment, and any turn of the event loop then (a nested wait in a
// teardown) would end the program. For the guard's life closing the last window ends nothing; the
// setting comes back as it was when the guard goes.
class QVWindowSwapGuard {
public:
    QVWindowSwapGuard() : m_quitOnClose(QGuiApplication::quitOnLastWindowClosed())
    {
        QGuiApplication::setQuitOnLastWindowClosed(false);
    }
    ~QVWindowSwapGuard() { QGuiApplication::setQuitOnLastWindowClosed(m_quitOnClose); }
    QVWindowSwapGuard(const QVWindowSwapGuard&) = delete;
    QVWindowSwapGuard& operator=(const QVWindowSwapGuard&) = delete;

private:
    const bool m_quitOnClose;
};
