/*
 * Fills a tab style from the caller's font and four named theme colours.
 */
#include "quote/QuoteTabStyle.h"

#include "ui/controls/QVThemeColor.h"
#include "core/theme/QVAppFont.h"

namespace qv {

QVTabView::Style quoteTabStyle(QFont base)
{
    QVTabView::Style style;
    // The font came by value, so the size and weight set here leave the caller's font alone.
    qv::setFontPixels(base, 12);
    base.setWeight(QFont::Medium);
    style.font = base;
    style.fontColor = ThemeColor::named(QStringLiteral("kTheme_t_main"));
    style.selectColor = ThemeColor::named(QStringLiteral("kTheme_t_focus1"));
    style.backgroundColor = ThemeColor::named(QStringLiteral("kTheme_kmain_bg2"));
    style.selectBgColor = ThemeColor::named(QStringLiteral("kTheme_btnc_down2"));
    return style;
}

} // namespace qv
