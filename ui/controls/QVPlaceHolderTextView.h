#pragma once

#include <QColor>
#include <QFont>
#include <QTextEdit>

// A plain-text view that shows a light-grey placeholder while it is empty (the stock remark
// window).
class QVPlaceHolderTextView : public QTextEdit {
    Q_OBJECT
public:
    explicit QVPlaceHolderTextView(QWidget* parent = nullptr);
    ~QVPlaceHolderTextView() override;

    // Grey (192/255) in the view's font; a null text counts as empty.
    void setPlaceholderString(const QString& text);
    QString placeholderString() const { return m_placeholder; }
    QColor placeholderColor() const { return QColor(192, 192, 192); }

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
