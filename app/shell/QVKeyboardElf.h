#pragma once

#include "ui/common/WeakDelegate.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

class QKeyEvent;
class QVKeyboardElf;

// What the keyboard elf reports. Every operation is optional; the defaults do nothing.
class KeyboardElfDelegate {
public:
    virtual ~KeyboardElfDelegate() = default;
    // Every key press and left mouse press of the application (user activity).
    virtual void keyboardElfKeyOrMouseDown(QVKeyboardElf* elf) { (void)elf; }
    // Every key press; true when the key was handled (it then goes no further).
    virtual bool keyboardElfKeyDownEvent(QVKeyboardElf* elf, QKeyEvent* event, QWidget* window)
    {
        (void)elf, (void)event, (void)window;
        return false;
    }
    // A printable key typed in the main window that may start a search; true when the delegate
    // took it (the key is then re-sent to the search box and goes nowhere else).
    virtual bool keyboardElfDidInput(QVKeyboardElf* elf, QKeyEvent* event)
    {
        (void)elf, (void)event;
        return false;
    }
    // The window that counts as the main window.
    virtual QWidget* keyboardElfMainWindow() const { return nullptr; }
};

// The application's own key and mouse watcher: one event filter on the application that sees
// every key press and left mouse press addressed to one of the program's windows before the
// widget does, and tells its delegate. A key typed in the main window while no text input has
// the focus becomes the first character of a stock search. The main window controller owns it
// and is its delegate; main thread only.
class QVKeyboardElf : public QObject {
    Q_OBJECT
public:
    explicit QVKeyboardElf(QObject* parent = nullptr);
    ~QVKeyboardElf() override;

    // Installs the application event filter unless it is installed.
    void beginMonitor();
    void endMonitor();
    bool isMonitoring() const { return m_monitoring; }

    void setDelegate(KeyboardElfDelegate* delegate) { m_delegate.set(delegate); }
    KeyboardElfDelegate* delegate() const { return m_delegate.get(); }

    // Whether a key press may start a search: it carries text of one printable character and no
    // Control, Alt, Meta or keypad modifier (Shift is allowed); Delete and Backspace never do.
    static bool mayStartSearch(const QKeyEvent& event);
    // The press as the filter sees it (tests call this directly).
    bool handleKeyPress(QObject* receiver, QKeyEvent* event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    qv::WeakDelegate<KeyboardElfDelegate> m_delegate;
    bool m_monitoring = false;
    // A key event is offered once, even though the filter sees it at every widget it passes.
    const QEvent* m_lastEvent = nullptr;
    QPointer<QWidget> m_lastReceiver;
    bool m_resending = false;
};
