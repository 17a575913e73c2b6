#pragma once

#include <QColor>
#include <QWidget>

// A table cell with a line along its bottom that lights up while the pointer is over the cell:
// the base of the message centre's category tabs. The owner sets isHover; the line is clear
// until the pointer enters.
class QVTbHoverLineCell : public QWidget {
    Q_OBJECT
public:
    explicit QVTbHoverLineCell(QWidget* parent = nullptr);

    bool isHover() const { return m_isHover; }
    // Stores the flag and clears the bottom line.
    void setIsHover(bool hover);
    int currentIndex() const { return m_currentIndex; }
    void setCurrentIndex(int index) { m_currentIndex = index; }
    // The lit line's colour: the skin's link colour until set.
    QColor hoverColor() const;
    void setHoverColor(const QColor& color) { m_hoverColor = color; }
    // The line's colour now; invalid (clear) when the pointer is not over the cell.
    QColor bottomLineColor() const { return m_lineColor; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_isHover = false;
    int m_currentIndex = 0;
    QColor m_hoverColor;
    QColor m_lineColor;
};
