#pragma once

#include "ui/controls/QVThemeColor.h"

#include <QWidget>

// The calendar's root view: fills its whole area with one background colour (clear until set).
class QVCalendarBackground : public QWidget {
    Q_OBJECT
public:
    explicit QVCalendarBackground(QWidget* parent = nullptr);

    void setBackgroundColor(const qv::ThemeColor& color);
    const qv::ThemeColor& backgroundColor() const { return m_backgroundColor; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qv::ThemeColor m_backgroundColor{QColor(Qt::transparent)};
};
