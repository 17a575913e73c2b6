#pragma once

#include <QColor>
#include <QFont>
#include <QTextEdit>

// A plain-text view that shows a placeholder while it is empty (the stock remark window): light
// grey in the white skin, the skin's hint colour in the dark one (where light grey reads as text).
class QVPlaceHolderTextView : public QTextEdit {
    Q_OBJECT
public:
    explicit QVPlaceHolderTextView(QWidget* parent = nullptr);
    ~QVPlaceHolderTextView() override;

    // Drawn in the view's font; a null text counts as empty.
    void setPlaceholderString(const QString& text);
    QString placeholderString() const { return m_placeholder; }
    QColor placeholderColor() const;

    // Whether the placeholder is drawn now (there is one and the text is empty).
    bool isShowingPlaceholder() const;
    // Where it is drawn, in viewport coordinates: from (5, 1).
    QRect placeholderRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void applyColors();

    QString m_placeholder;
};
