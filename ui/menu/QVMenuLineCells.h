#pragma once

#include <QColor>
#include <QWidget>

// The line-sample row of a menu window (drawing tools' line width and style menus): the
// background like a default cell and a sample of the item's line.
class QVMenuEditLineCell : public QWidget {
    Q_OBJECT
public:
    explicit QVMenuEditLineCell(QWidget* parent = nullptr);

    void setHighLight(bool highlight);
    bool highLight() const { return m_highLight; }
    void setBgColor(const QColor& color);
    void setHighLightBgColor(const QColor& color) { m_highLightBgColor = color; }
    // The sample: line style index (0 solid, 1 dashed, 2 dotted, 3 dash-dot) and width.
    void setLine(int lineIdx, double lineWidth);
    int lineIdx() const { return m_lineIdx; }
    double lineWidth() const { return m_lineWidth; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_highLight = false;
    QColor m_bgColor, m_highLightBgColor;
    int m_lineIdx = 0;
    double m_lineWidth = 0;
};

// The separator row of a menu window: an optional background and a 1-point line at mid-height.
class QVMenuSeparatorCell : public QWidget {
    Q_OBJECT
public:
    explicit QVMenuSeparatorCell(QWidget* parent = nullptr);
    void setBgColor(const QColor& color) { m_bgColor = color; update(); }
    QColor bgColor() const { return m_bgColor; }
    void setLineColor(const QColor& color) { m_lineColor = color; update(); }
    QColor lineColor() const { return m_lineColor.isValid() ? m_lineColor : QColor(Qt::lightGray); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_bgColor, m_lineColor;
};

// A two-label row (title left, value right) for tables that list facts.
class QVInfoCell : public QWidget {
    Q_OBJECT
public:
    explicit QVInfoCell(QWidget* parent = nullptr);
    class QLabel* leftTit() const { return m_left; }
    class QLabel* rightTxt() const { return m_right; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class QLabel* m_left;
    class QLabel* m_right;
};
