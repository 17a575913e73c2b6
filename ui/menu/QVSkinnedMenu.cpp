/*
 * Colours Qt's own menus and menu bars by writing the current skin's colours into their palettes.
 * A menu is painted anew each time it is about to show, while a bar, which stays on screen, is
 * painted again when the theme changes. The property qvFollowsSkin marks a widget that is already
 * connected, so the explicit calls, the walk over submenus and the application-wide filter can all
 * meet the same widget without connecting it twice.
 */
#include "ui/menu/QVSkinnedMenu.h"

#include "data/theme/QVSkinThemeManager.h"
#include "ui/controls/QVReadableTextColor.h"

#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>

namespace qv {

namespace {

QColor menuSkinColor(const char* name)
{
    return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name));
}

// Takes the colours afresh at each call and keeps none. Text is fitted to the ground it stands on,
// so the ground is read first.
void paintMenuInSkin(QMenu* menu)
{
    const QColor ground = menuSkinColor("kTheme_pop_bg");
    const QColor hover = menuSkinColor("kTheme_grid_selected");
    const QColor text = readableShade(menuSkinColor("kTheme_t_main"), ground, 4.5);
    const QColor disabled = readableShade(menuSkinColor("kTheme_t_secondary"), ground, 3.0);
    QPalette p = menu->palette();
    // Qt picks the group by the state of the window and the item, so all three are filled; a group
    // left out would keep its old colours.
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(g, QPalette::Window, ground);
        p.setColor(g, QPalette::Base, ground);
        p.setColor(g, QPalette::Button, ground);
        p.setColor(g, QPalette::Highlight, hover);
        // The hovered row has another ground, so its text is fitted to the hover colour
        // separately.
        p.setColor(g, QPalette::HighlightedText, readableShade(text, hover, 4.5));
        const QColor ink = g == QPalette::Disabled ? disabled : text;
        for (QPalette::ColorRole r : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            p.setColor(g, r, ink);
        p.setColor(g, QPalette::Mid, menuSkinColor("kTheme_pop_l_grid"));
    }
    // The style etches a disabled item's text with the light shade under it; on the dark ground
    // that shade outshone the enabled items, so it takes the ground's colour.
    p.setColor(QPalette::Disabled, QPalette::Light, ground);
    menu->setPalette(p);
    // Makes Qt fill the widget with the palette's Window colour, which is the ground set above.
    menu->setAutoFillBackground(true);
}

// Works as paintMenuInSkin does, but on the bar's own ground and without the Mid role.
void paintMenuBarInSkin(QMenuBar* bar)
{
    const QColor ground = menuSkinColor("kTheme_kmain_bg2");
    const QColor open = menuSkinColor("kTheme_grid_selected");
    const QColor text = readableShade(menuSkinColor("kTheme_t_main"), ground, 4.5);
    const QColor disabled = readableShade(menuSkinColor("kTheme_t_secondary"), ground, 3.0);
    QPalette p = bar->palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(g, QPalette::Window, ground);
        p.setColor(g, QPalette::Base, ground);
        p.setColor(g, QPalette::Button, ground);
        p.setColor(g, QPalette::Highlight, open);
        p.setColor(g, QPalette::HighlightedText, readableShade(text, open, 4.5));
        const QColor ink = g == QPalette::Disabled ? disabled : text;
        for (QPalette::ColorRole r : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            p.setColor(g, r, ink);
    }
    // For the same reason as in the menus: the etched shade under disabled text must vanish into
    // the ground.
    p.setColor(QPalette::Disabled, QPalette::Light, ground);
    bar->setPalette(p);
    bar->setAutoFillBackground(true);
}

// Paints the menu and its direct submenus. Deeper levels follow when a submenu opens, because its
// own aboutToShow runs this function for it. The actions are read anew each time, so a submenu
// added later is picked up at the parent's next opening.
void paintWithSubmenus(QMenu* menu)
{
    paintMenuInSkin(menu);
    for (QAction* a : menu->actions())
        if (QMenu* sub = a->menu()) {
            paintMenuInSkin(sub);
            if (!sub->property("qvFollowsSkin").toBool()) {
                sub->setProperty("qvFollowsSkin", true);
                // The submenu is both sender and context, so the connection ends with it and the
                // captured pointer stays valid.
                QObject::connect(sub, &QMenu::aboutToShow, sub, [sub] { paintWithSubmenus(sub); });
            }
        }
}

// Catches the first showing of every menu of the application.
class MenuSkinner : public QObject {
public:
    using QObject::QObject;

protected:
    // Sees the events of the whole application, so the cheap type check comes first. A menu has
    // sent aboutToShow before its Show event arrives; the first colours therefore come from the
    // direct painting in followSkin, not from the connection it makes. A widget with its own style
    // sheet is left alone.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto* menu = qobject_cast<QMenu*>(watched);
                menu && !menu->property("qvFollowsSkin").toBool() && menu->styleSheet().isEmpty())
                followSkin(menu);
            else if (auto* bar = qobject_cast<QMenuBar*>(watched);
                     bar && !bar->property("qvFollowsSkin").toBool() && bar->styleSheet().isEmpty())
                followSkin(bar);
        }
        // Nothing is swallowed: the widget still gets its Show event.
        return false;
    }
};

} // namespace

// Must be given the application object, since a filter on another object sees only that object's
// events. The filter is a child of the application and goes with it unless deleted earlier.
QObject* followSkinInEveryMenu(QObject* application)
{
    auto* skinner = new MenuSkinner(application);
    application->installEventFilter(skinner);
    return skinner;
}

// Null does nothing. A second call paints again but adds no connection.
void followSkin(QMenu* menu)
{
    if (!menu)
        return;
    paintWithSubmenus(menu);
    if (menu->property("qvFollowsSkin").toBool())
        return;
    menu->setProperty("qvFollowsSkin", true);
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu] { paintWithSubmenus(menu); });
}

void followSkin(QMenuBar* bar)
{
    if (!bar)
        return;
    paintMenuBarInSkin(bar);
    if (bar->property("qvFollowsSkin").toBool())
        return;
    bar->setProperty("qvFollowsSkin", true);
    // With the bar as context, the connection to the longer-lived manager ends when the bar is
    // destroyed.
    QObject::connect(&QVSkinThemeManager::shareSkinManager(), &QVSkinThemeManager::themeChanged, bar,
                     [bar] { paintMenuBarInSkin(bar); });
}

} // namespace qv
