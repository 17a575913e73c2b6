/*
 * Looks up the default icon name once, when a tip is created.
 */
#include "ui/pickers/QVIndicatorTipsInfo.h"

#include "data/theme/QVSkinThemeManager.h"

QVIndicatorTipsInfo::QVIndicatorTipsInfo()
    : m_imageName(QVSkinThemeManager::shareSkinManager().imageStringForName(QStringLiteral("QVStock_help")))
{
}
