#pragma once

#include <QColor>
#include <QFont>
#include <QWidget>

// One box of a verification code: draws its single character centred over its background (the
// digit boxes of the two-factor page).
class QVPassWordView : public QWidget {
    Q_OBJECT
public:
    explicit QVPassWordView(QWidget* parent = nullptr);
    ~QVPassWordView() override;

    // Invalid paints no background.
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color) { m_backgroundColor = color; }
    // Invalid takes the skin's "kTheme_t_main".
    QColor txtColor() const { return m_txtColor; }
    void setTxtColor(const QColor& color) { m_txtColor = color; }
    QFont textFont() const { return m_font; }
    void setTextFont(const QFont& font) { m_font = font; }

    QString stringValue() const { return m_stringValue; }
    void setStringValue(const QString& value);

    // Where the string is drawn: its measured size centred in the bounds.
    QRectF textRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_backgroundColor;
    QColor m_txtColor;
    QFont m_font;
    QString m_stringValue;
};
