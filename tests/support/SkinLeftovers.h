#pragma once

// The screen check for the dark skin: which shown widgets of a window still stand on a light
// ground, i.e. a piece left in the white skin's colours (one of its page, pop-up or bar grounds,
// the platform's own light window ground a widget the skin never painted shows, or any other
// light box: lightness at least 0.85).

#include "data/theme/QVSkinThemeManager.h"
#include "tests/support/WidgetProbe.h"

#include <QApplication>
#include <QStringList>
#include <QStyle>

namespace qvtest {

// The grounds the white skin paints its pages, pop-ups and bars with, and the platform's.
inline QList<QColor> whiteSkinGrounds()
{
    QVSkinThemeManager& skin = QVSkinThemeManager::shareSkinManager();
    const int was = skin.skinID();
    skin.switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
    QList<QColor> grounds;
    for (const char* name : {"kTheme_kmain_bg2", "kTheme_kmain_bg", "kTheme_pop_bg", "kTheme_draw_bar_bg"})
        grounds << skin.colorForName(QString::fromLatin1(name));
    skin.switchThemeStyleByID(was);
    grounds << QApplication::style()->standardPalette().color(QPalette::Window) << QApplication::palette().color(QPalette::Window);
    return grounds;
}

// A ground no dark-skin surface has: one of the white skin's, or light (lightness 0.85 or more).
inline bool isLightGround(const QColor& ground, const QList<QColor>& whiteGrounds)
{
    if (ground.lightnessF() >= 0.85)
        return true;
    for (const QColor& white : whiteGrounds)
        if (colorDistance(ground, white) <= 2)
            return true;
    return false;
}

// The ground of `w` in `shot`, the picture of `window`: its commonest colour where it stands.
inline QColor groundIn(QWidget* w, QWidget* window, const QImage& shot)
{
    return mostCommonColor(shot, QRect(w->mapTo(window, QPoint(0, 0)), w->size()));
}

// Every shown widget of `window` (at least 24 x 12) whose own ground, the commonest colour of
// `shot` (the window's picture) where it stands, is light: named with where it is and its ground.
inline QStringList leftInTheWhiteSkin(QWidget* window, const QImage& shot, const QList<QColor>& whiteGrounds)
{
    QStringList found;
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* w : widgets) {
        if (!w->isVisibleTo(window) || w->width() < 24 || w->height() < 12)
            continue;
        const QRect at(w->mapTo(window, QPoint(0, 0)), w->size());
        const QColor ground = groundIn(w, window, shot);
        if (isLightGround(ground, whiteGrounds))
            found << QStringLiteral("%1 %2 at %3,%4 %5x%6 on %7")
                         .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName())
                         .arg(at.x()).arg(at.y()).arg(at.width()).arg(at.height())
                         .arg(ground.name());
    }
    return found;
}

} // namespace qvtest
