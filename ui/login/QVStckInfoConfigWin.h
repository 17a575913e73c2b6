#pragma once

#include <QRect>
#include <QWidget>

class QLabel;

// A small fixed-frame window that hosts another screen's content: the order ticket's custom
// quantities (225 x 124, titled "自定义常用数量" in its title bar) and the code panel when the
// member changes the trade verification method (200 x 200, "动态验证码"). It knows nothing of
// what it hosts.
class QVStckInfoConfigWin : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTitleBarHeight = 22;

    // The frame is applied once, when the window is first shown; customTitle writes the title.
    QVStckInfoConfigWin(const QRect& frame, bool customTitle, QWidget* parent = nullptr);

    QRect frame() const { return m_frame; }
    // Stores a new frame; a window already shown does not move.
    void setFrame(const QRect& frame) { m_frame = frame; }
    void customTitleActon();
    // A plain label (no background, border or editing).
    static QLabel* setupTextFieldWithStringName(const QString& text, const QRect& frame, int fontSize, QWidget* parent);

    // Where the hosted content goes (below the title bar).
    QWidget* contentView() const { return m_content; }
    void setContent(QWidget* content);
    QLabel* customTitleLabel() const { return m_customTitle; }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QRect m_frame;
    bool m_customTitleFlag = false;
    bool m_loaded = false;
    QWidget* m_content = nullptr;
    QWidget* m_titleBar = nullptr;
    QLabel* m_customTitle = nullptr;
};
