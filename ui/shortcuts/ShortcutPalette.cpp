#include "ui/shortcuts/ShortcutPalette.h"

#include "data/theme/QVSkinThemeManager.h"
#include "ui/controls/QVThemeColor.h"

namespace qv::shortcutpalette {

Palette current()
{
    const bool dark = QVSkinThemeManager::shareSkinManager().skinID() == QVSkinThemeManager::kDarkSkinID
                      && QVSkinThemeManager::shareSkinManager().hasColorTables();
    if (!dark)
        return Palette{QColor(0xEC, 0xEC, 0xEC), QColor(0xDC, 0xDC, 0xDC), QColor(0x00, 0x00, 0x00),
                       QColor(0x23, 0x23, 0x23), QColor(0xDC, 0xD7, 0xD6), QColor(Qt::white),
                       QColor(0xC1, 0xC1, 0xC1), QColor(0xDD, 0xEB, 0xFC), QColor(0x3D, 0x8B, 0xFF),
                       QColor(0x99, 0x99, 0x99)};
    const auto skin = [](const char* name) { return qv::skinColor(QString::fromLatin1(name)); };
    QColor recording = skin("kTheme_src_nor");
    recording = QColor::fromRgbF(recording.redF() * 0.7f + 0.3f * 0.24f, recording.greenF() * 0.7f + 0.3f * 0.55f,
                                 recording.blueF() * 0.7f + 0.3f * 1.0f);
    return Palette{skin("kTheme_trade_bg"), skin("kTheme_src_nor"), skin("kTheme_t_main"), skin("kTheme_t_gray"),
                   skin("kTheme_l_grid"),   skin("kTheme_src_nor"), skin("kTheme_l_grid"), recording,
                   QColor(0x3D, 0x8B, 0xFF), skin("kTheme_t_gray")};
}

} // namespace qv::shortcutpalette
