#pragma once

#include "ui/controls/QVThemeColor.h"

#include <QWidget>

// A badge: a short text centred on a rounded background ("0" without text, black on white
// until colours are set).
class TagView : public QWidget {
    Q_OBJECT
public:
    explicit TagView(QWidget* parent = nullptr);

    void setStringValue(const QString& text);
    const QString& stringValue() const { return m_stringValue; }
    void setTxtColor(const qv::ThemeColor& color);
    const qv::ThemeColor& txtColor() const { return m_txtColor; }
    void setBgColor(const qv::ThemeColor& color);
    const qv::ThemeColor& bgColor() const { return m_bgColor; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_stringValue;
    qv::ThemeColor m_txtColor;
    qv::ThemeColor m_bgColor;
};
