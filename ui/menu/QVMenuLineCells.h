#pragma once

#include <QColor>
#include <QWidget>

#include <functional>

class QPainter;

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
    // Draws the sample in its area the way the menu's owner draws that line elsewhere (the
    // drawing tools' own sample); without one a plain Qt pen style stands in.
    using SamplePainter = std::function<void(QPainter& painter, const QRectF& area, int lineIdx, double lineWidth)>;
    void setSamplePainter(SamplePainter painter);
    // Where the sample is drawn: the row's middle, 10 points in from either side.
    QRectF sampleArea() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_highLight = false;
    QColor m_bgColor, m_highLightBgColor;
    int m_lineIdx = 0;
    double m_lineWidth = 0;
    SamplePainter m_samplePainter;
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
