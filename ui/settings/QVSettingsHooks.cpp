#include "ui/settings/QVSettingsHooks.h"

QVSettingsHooks& QVSettingsHooks::current()
{
    static QVSettingsHooks hooks;
    return hooks;
}

void QVSettingsHooks::resetForTesting()
{
    current() = QVSettingsHooks{};
}
