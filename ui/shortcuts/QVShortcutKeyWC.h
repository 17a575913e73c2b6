#pragma once

#include <QPointer>
#include <QRectF>
#include <QWidget>

// A fixed-size window with a frame chosen by its creator: it can be neither resized nor
// minimised, and closing it only hides it. The shortcut help window is one of its users (400 x
// 437 points, titled "快捷键"); other small fixed windows use it with their own frames.
class QVShortcutKeyWC : public QWidget {
    Q_OBJECT
public:
    explicit QVShortcutKeyWC(const QRectF& windowFrame, QWidget* parent = nullptr);

    QRectF windowFrame() const { return m_windowFrame; }
    void setWindowFrame(const QRectF& frame);

    // The window's content (owned by its creator; shown inside the window while set).
    void setContentView(QWidget* content);
    QWidget* contentView() const { return m_content; }

    // The shortcut help window of the process: made on the first call (with its help page) and
    // kept; every call shows it, centred on the screen, with the help page as its content.
    static QVShortcutKeyWC* showShortCutWindow();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void windowDidLoad();

    QRectF m_windowFrame;
    QPointer<QWidget> m_content;
};
