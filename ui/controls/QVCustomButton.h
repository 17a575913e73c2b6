#pragma once

#include <QPushButton>

class QVBaseView;

// A borderless push button with an underline shown on hover (style 1), a hand cursor on hover
// (styles 0 and 1; other styles do nothing on hover), and a small red dot badge at its top right.
// The click is the push button's own (sent on release inside).
class QVCustomButton : public QPushButton {
    Q_OBJECT
public:
    explicit QVCustomButton(QWidget* parent = nullptr);
    static QVCustomButton* buttonWithStyle(quint64 style, QWidget* parent = nullptr);

    void setStyle(quint64 style) { m_style = style; }
    // The hover style (this hides QWidget::style(); reach the widget style as QWidget::style()).
    quint64 style() const { return m_style; }
    // The dot starts hidden although hiddenDot reads false; setHiddenDot(false) shows it.
    void setHiddenDot(bool hidden);
    bool hiddenDot() const { return m_hiddenDot; }
    // Hides the underline and goes back to the arrow cursor.
    void resetState();

    QVBaseView* bottomLine() const { return m_bottomLine; }
    QVBaseView* dotView() const { return m_dotView; }
    bool showsHandCursor() const { return m_handCursor; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setupUI();
    void setupBottomLine();
    void placeDecorations();
    void setHandCursor(bool on);

    quint64 m_style = 0;
    bool m_hiddenDot = false;
    bool m_handCursor = false;
    QVBaseView* m_bottomLine = nullptr;
    QVBaseView* m_dotView = nullptr;
};
