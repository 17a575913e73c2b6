#pragma once

#include "ui/controls/QVThemeColor.h"

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

// The themed column title of a table header: background, optional top/right/bottom border or a
// bottom line, the title inset by its alignment and a small filled triangle for the primary sort
// column. QVTableHeaderView paints one per section that has one.
class QVCustomHeaderCell {
public:
    QVCustomHeaderCell(const QString& title, Qt::Alignment alignment, bool drawBorder, bool arrowHugTitle = false);

    void setSortAscending(bool ascending, int priority)
    {
        m_ascending = ascending;
        m_priority = priority;
    }
    bool ascending() const { return m_ascending; }
    int priority() const { return m_priority; }

    QString title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    Qt::Alignment alignment() const { return m_alignment; }
    bool drawBorder() const { return m_drawBorder; }
    void setDrawBorder(bool draw) { m_drawBorder = draw; }
    bool lastCell() const { return m_lastCell; }
    void setLastCell(bool last) { m_lastCell = last; }
    bool drawBottomLine() const { return m_drawBottomLine; }
    void setDrawBottomLine(bool draw) { m_drawBottomLine = draw; }
    bool arrowHugTitle() const { return m_arrowHugTitle; }
    void setArrowHugTitle(bool hug) { m_arrowHugTitle = hug; }
    // Dark grey and white until set.
    void setArrowColor(const qv::ThemeColor& color) { m_arrowColor = color; }
    QColor arrowColor() const { return m_arrowColor.colorOr(QColor(Qt::darkGray)); }
    void setBorderColor(const qv::ThemeColor& color) { m_borderColor = color; }
    QColor borderColor() const { return m_borderColor.colorOr(QColor(Qt::white)); }
    void setTextColor(const qv::ThemeColor& color) { m_textColor = color; }
    void setBackgroundColor(const qv::ThemeColor& color) { m_bgColor = color; }

    // Geometry, reachable by tests: where the title goes and where the indicator's apex sits.
    QRectF titleRect(const QRectF& r, const QFont& font) const;
    QPointF arrowApex(const QRectF& r, const QFont& font) const;

    // The highlight flag changes nothing.
    void draw(QPainter& painter, const QRectF& r, const QFont& font, bool highlighted = false) const;

    static constexpr double kTitleInset = 6;
    // The least size a title too wide for its column steps down to before it is cut.
    static constexpr double kLeastTitlePixels = 10;

private:
    QString m_title;
    Qt::Alignment m_alignment;
    bool m_ascending = true;
    int m_priority = 1;
    bool m_drawBorder = false;
    bool m_lastCell = false;
    bool m_drawBottomLine = false;
    bool m_arrowHugTitle = false;
    qv::ThemeColor m_arrowColor;
    qv::ThemeColor m_borderColor;
    qv::ThemeColor m_textColor;
    qv::ThemeColor m_bgColor;
};
