#include "ui/settings/QVSettingsResources.h"

#include <QDir>

#include <mutex>

// The resource initialiser has to be called from outside any namespace.
static void initSettingsResources()
{
    Q_INIT_RESOURCE(settings_resources);
}

namespace qv::settings {

void initResources()
{
    static std::once_flag once;
    std::call_once(once, [] { initSettingsResources(); });
}

} // namespace qv::settings
