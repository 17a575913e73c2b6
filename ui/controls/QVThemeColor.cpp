/*
 * Resolves a control's colour when it is asked for: a name goes through skinColor() to the skin
 * manager, a fixed colour comes back as stored.
 */
#include "ui/controls/QVThemeColor.h"

#include "data/theme/QVSkinThemeManager.h"

#include <QWidget>

namespace qv {

ThemeColor ThemeColor::named(const QString& themeName)
{
    ThemeColor c;
    c.m_name = themeName;
    return c;
}

QColor ThemeColor::color() const
{
    // A name wins over m_fixed, whatever colour the skin returns for it.
    if (!m_name.isEmpty())
        return skinColor(m_name);
    return m_fixed;
}

QColor ThemeColor::colorOr(const QColor& fallback) const
{
    return isSet() ? color() : fallback;
}

QColor ThemeColor::colorOr(const ThemeColor& fallback) const
{
    return isSet() ? color() : fallback.color();
}

QColor skinColor(const QString& themeName)
{
    return QVSkinThemeManager::shareSkinManager().colorForName(themeName);
}

void followTheme(QWidget* widget, std::function<void()> reload)
{
    if (!widget)
        return;
    // With the widget as context, Qt drops the connection on its destruction, so the captured
    // pointer is not used afterwards.
    QObject::connect(&QVSkinThemeManager::shareSkinManager(), &QVSkinThemeManager::themeChanged, widget,
                     [widget, reload = std::move(reload)] {
                         if (reload)
                             reload();
                         widget->update();
                     });
}

} // namespace qv
