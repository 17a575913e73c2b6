#pragma once

#include <QColor>
#include <QProxyStyle>

class QAction;
class QMenu;

// A menu whose items may carry a tone: the text up to the tone's start in the menu's own text
// colour, the rest in the tone's colour (a server's grade after its name, a link after a comma).
// Items without a tone are drawn as usual.
class QVToneMenuStyle : public QProxyStyle {
public:
    // Gives the menu this style (owned by the menu).
    static void install(QMenu* menu);
    // The tone of an item: from character `start` of its text (its length: none of it) on.
    static void setTone(QAction* item, qsizetype start, const QColor& color);
    // Where an item's tone starts (-1 without one) and its colour.
    static qsizetype toneStart(const QAction* item);
    static QColor toneColor(const QAction* item);

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
};
