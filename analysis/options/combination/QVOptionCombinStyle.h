// The look the combination page's pickers share: a drop-down box on the skin's input colours.
#pragma once

#include "ui/controls/QVThemeColor.h"

#include <QString>

namespace qv::combin {

inline QString comboBoxStyle()
{
    const QString bg = qv::skinColor(QStringLiteral("kTheme_trade_txt_bg")).name();
    const QString border = qv::skinColor(QStringLiteral("kTheme_trade_borderColor")).name();
    const QString text = qv::skinColor(QStringLiteral("kTheme_t_main")).name();
    return QStringLiteral("QComboBox { background: %1; color: %3; border: 1px solid %2; padding-left: 4px; }"
                          " QComboBox QAbstractItemView { background: %1; color: %3; selection-background-color: %2; }")
        .arg(bg, border, text);
}

} // namespace qv::combin
