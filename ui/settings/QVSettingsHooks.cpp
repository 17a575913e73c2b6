/*
 * Hands out the one shared QVSettingsHooks through qv::Singleton and lets tests reset it.
 */
#include "ui/settings/QVSettingsHooks.h"

#include "core/base/QVSingleton.h"

QVSettingsHooks& QVSettingsHooks::current()
{
    return qv::Singleton<QVSettingsHooks>::instance();
}

void QVSettingsHooks::resetForTesting()
{
    qv::Singleton<QVSettingsHooks>::resetForTesting();
}
