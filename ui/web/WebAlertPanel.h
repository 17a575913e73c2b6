#pragma once

#include "ui/windows/QVDragWindow.h"

#include <QString>

#include <functional>

class QLabel;
class QPushButton;

namespace qv {

// The small native notice the router's declarations use beside their web pages: an icon, a bold
// message, an informative text (plain or styled, optionally with links) and one button. The
// owner decides what the button and a link do; closing only hides the window.
class WebAlertPanel : public QVDragWindow {
    Q_OBJECT
public:
    explicit WebAlertPanel(QWidget* parent = nullptr);

    void setIconName(const QString& imageName);
    void setMessageText(const QString& text);
    // Plain text, shown as it stands.
    void setInformativeText(const QString& text);
    // Rich text (the owner escapes what it did not write itself).
    void setInformativeHtml(const QString& html);
    void setButtonTitle(const QString& title);

    std::function<void()> buttonHandler;
    std::function<void(const QString& link)> linkHandler;

    QLabel* messageLabel() const { return m_message; }
    QLabel* informativeLabel() const { return m_informative; }
    QPushButton* button() const { return m_button; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* m_icon = nullptr;
    QLabel* m_message = nullptr;
    QLabel* m_informative = nullptr;
    QPushButton* m_button = nullptr;
};

} // namespace qv
