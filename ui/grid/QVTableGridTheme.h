#pragma once

#include <QColor>
#include <QString>

// The skin colours a table grid falls back to when its owner sets none: one place that names
// them, so that a grid, its header and its cells look right in both skins without an owner's
// help. Owners that set their own colours are never overridden.
namespace qv {

enum class GridThemeRole {
    GridBackground,   // empty grid area and unselected cells: "kTheme_kmain_bg"
    CellBackground,   // a cell drawn without a background: "kTheme_kmain_bg"
    GridLine,         // cell grid lines: "kTheme_l_grid"
    Selection,        // selected rows: "kTheme_grid_selected"
    Hover,            // hover tint and line: "kTheme_grid_bottomline"
    Text,             // cell text: "kTheme_t_main"
    HeaderBackground, // title strip: "kTheme_kmain_bg2"
    HeaderLine,       // title borders: "kTheme_f_main"
    HeaderText,       // titles: "kTheme_t_main"
    SortArrow,        // sort arrow: "kTheme_btnc_sort"
    DropMark,         // drop lines and drop target: "kTheme_f_focus"
};

QString gridThemeColorName(GridThemeRole role);
QColor gridThemeColor(GridThemeRole role);

} // namespace qv
