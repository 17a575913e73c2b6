#pragma once

#include <QPushButton>

// The borderless title-bar buttons of the volatility panes (expiry, strike and axis choice): a
// title in the main text colour with the fold-down arrow to its right. Follows the skin.
class QVOptAnaFoldButton : public QPushButton {
    Q_OBJECT
public:
    QVOptAnaFoldButton(const QString& title, double fontSize, QWidget* parent = nullptr);
    // The button's width for its title and arrow.
    int fittingWidth() const;
    // A smaller arrow and no side padding: the axis buttons over a chart's corner, whose titles
    // ("Delta") must fit their 50 points without covering the first axis figure.
    void setCompact(bool compact);
    // Takes its own type size again, then a smaller one, half a point at a time down to 8
    // points, until title and arrow fit `width`.
    void fitWithin(int width);

private:
    void applyTheme();

    bool m_compact = false;
    double m_fontSize = 12;
};
