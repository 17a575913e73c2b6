/*
 * Registers the alert pictures once, before any lookup, and forwards picture and colour requests.
 */
#include "analysis/alerts/QVStockWarningImages.h"

#include "core/theme/QVHexColor.h"
#include "data/theme/QVSkinThemeManager.h"

#include <mutex>

// Stays outside the namespace because Q_INIT_RESOURCE cannot be used inside one.
static void initAlertImageResources()
{
    Q_INIT_RESOURCE(alerts_images);
}

namespace qv {

void ensureAlertImages()
{
    static std::once_flag once;
    std::call_once(once, initAlertImageResources);
}

QIcon alertImage(const QString& name)
{
    ensureAlertImages();
    return QVSkinThemeManager::shareSkinManager().commonImageForName(name);
}

QColor alertHexColor(const QString& hex)
{
    return colorWithHexString(hex);
}

} // namespace qv
