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

private:
    void applyTheme();
};
