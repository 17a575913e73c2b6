/*
 * Maps each grid drawing role to a skin colour name and asks the shared skin manager for the
 * colour on each call; nothing is cached here.
 */
#include "ui/grid/QVTableGridTheme.h"

#include "data/theme/QVSkinThemeManager.h"

namespace qv {

QString gridThemeColorName(GridThemeRole role)
{
    // There is no default label, so a compiler that checks enum switches can report a role added
    // without a name. A value outside the enum ends at the empty string.
    switch (role) {
    case GridThemeRole::GridBackground:
    case GridThemeRole::CellBackground: return QStringLiteral("kTheme_kmain_bg");
    case GridThemeRole::GridLine: return QStringLiteral("kTheme_l_grid");
    case GridThemeRole::Selection: return QStringLiteral("kTheme_grid_selected");
    case GridThemeRole::Hover: return QStringLiteral("kTheme_grid_bottomline");
    case GridThemeRole::Text:
    case GridThemeRole::HeaderText: return QStringLiteral("kTheme_t_main");
    case GridThemeRole::HeaderBackground: return QStringLiteral("kTheme_kmain_bg2");
    case GridThemeRole::HeaderLine: return QStringLiteral("kTheme_f_main");
    case GridThemeRole::SortArrow: return QStringLiteral("kTheme_btnc_sort");
    case GridThemeRole::DropMark: return QStringLiteral("kTheme_f_focus");
    }
    return QString();
}

QColor gridThemeColor(GridThemeRole role)
{
    return QVSkinThemeManager::shareSkinManager().colorForName(gridThemeColorName(role));
}

} // namespace qv
