#pragma once

#include <QPointer>
#include <QRect>
#include <QWidget>

// The window around the group pop-up: a fixed 296 x 274 window above normal windows, not movable,
// whose content (one of the pop-ups) is swapped at each showing; the pop-ups stay owned by their
// host. A host that wants the pop-up gone on a click elsewhere calls becomeFirstResponder: a click
// in any other window closes it, except in a window marked as one of the pop-up's own
// (kSubWindowProperty, the new-group window).
class QVOptionalGroupWc : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 296;
    static constexpr int kHeight = 274;
    static constexpr char kSubWindowProperty[] = "QVOptionalSubWindow";

    explicit QVOptionalGroupWc(const QRect& windowFrame = QRect(0, 0, kWidth, kHeight), QWidget* parent = nullptr);
    ~QVOptionalGroupWc() override;

    QRect windowFrame() const { return m_windowFrame; }
    // The content fills the window; the previous content is taken out (not deleted).
    void setContentView(QWidget* view);
    QWidget* contentView() const { return m_content; }
    void showCentered();

    // Installs the click-outside watch once.
    void becomeFirstResponder();
    void popDownWindow();
    bool hasClickMonitor() const { return m_monitorInstalled; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void removeMonitor();

    QRect m_windowFrame;
    QPointer<QWidget> m_content;
    bool m_monitorInstalled = false;
};
