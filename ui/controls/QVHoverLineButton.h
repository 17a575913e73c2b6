#pragma once

#include "ui/controls/QVThemeColor.h"

#include <QPushButton>

class QVBaseView;

// A push button that shows a coloured line under its title while the pointer is over it (the
// status bar's marquee items); red until a line colour is set. Hand cursor throughout.
class QVHoverLineButton : public QPushButton {
    Q_OBJECT
public:
    explicit QVHoverLineButton(QWidget* parent = nullptr);

    void setBottomLineColor(const qv::ThemeColor& color);
    const qv::ThemeColor& bottomLineColor() const { return m_bottomLineColor; }
    QVBaseView* bottomLine() const { return m_bottomLine; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    qv::ThemeColor m_bottomLineColor;
    QVBaseView* m_bottomLine = nullptr;
};
