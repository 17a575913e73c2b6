#include "ui/shortcuts/ShortcutServices.h"

#include "ui/settings/QVSettingsHooks.h"
#include "ui/shortcuts/QVDesktopHotKeyBackend.h"
#include "ui/shortcuts/QVHotKeySettingVc.h"

namespace qv {

void installShortcutServices()
{
    QVDesktopHotKeyBackend::install();
    QVSettingsHooks::current().makeShortcutsPage = [](QWidget* parent) -> QWidget* {
        return new QVHotKeySettingVc(parent);
    };
}

} // namespace qv
