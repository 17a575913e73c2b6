/*
 * Sets the application's tool tip palette from the current skin, once at the call and then at each
 * theme change.
 */
#include "ui/controls/QVSkinnedToolTips.h"

#include "data/theme/QVSkinThemeManager.h"
#include "ui/controls/QVReadableTextColor.h"

#include <QPalette>
#include <QToolTip>

namespace qv {

namespace {

void paintToolTipsInSkin()
{
    auto& skin = QVSkinThemeManager::shareSkinManager();
    const QColor ground = skin.colorForName(QStringLiteral("kTheme_pop_bg"));
    const QColor text = readableShade(skin.colorForName(QStringLiteral("kTheme_t_main")), ground, 4.5);
    // Starts from the palette in use, so roles not set below keep their colours.
    QPalette p = QToolTip::palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(g, QPalette::ToolTipBase, ground);
        p.setColor(g, QPalette::ToolTipText, text);
        // (The tip label paints its ground and text with these roles.)
        p.setColor(g, QPalette::Window, ground);
        p.setColor(g, QPalette::WindowText, text);
    }
    QToolTip::setPalette(p);
}

} // namespace

// The first call is needed because the signal comes only with a later switch. Passing the owner as
// context ends the connection when it is destroyed; calling this twice would connect twice.
void followSkinInEveryToolTip(QObject* owner)
{
    paintToolTipsInSkin();
    QObject::connect(&QVSkinThemeManager::shareSkinManager(), &QVSkinThemeManager::themeChanged, owner,
                     [] { paintToolTipsInSkin(); });
}

} // namespace qv
