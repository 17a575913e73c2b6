/*
 * Keeps the watchlist's smart-sort and smart-group settings in memory and carries them to and from
 * the account preferences. The constructor loads them; changing the sort switch stores it and
 * posts a notification, while the plain public fields reach the preferences through
 * saveFastOptionalPreference().
 */
#include "watchlist/model/QVOptUIComponets.h"

#include "core/base/QVNotificationCenter.h"
#include "data/clock/QVTimestamper.h"
#include "data/prefs/QVPreferenceManager.h"

namespace {

std::function<int()>& timeOfDayOverride()
{
    static std::function<int()> f;
    return f;
}

bool boolPreference(const QString& key, bool fallback)
{
    const QVariant v = QVPreferenceManager::getPreferenceValueByKey(key);
    // A key that was never stored takes the fallback, while a stored false stays false.
    return v.isValid() && !v.isNull() ? v.toBool() : fallback;
}

} // namespace

QVOptUIComponets::QVOptUIComponets()
{
    readFastOptionalPreference();
}

void QVOptUIComponets::setNeedSmartSort(bool on)
{
    if (on == m_needSmartSort)
        return;
    // Changed before the post, so an observer that calls needSmartSort() reads the new value.
    m_needSmartSort = on;
    QVPreferenceManager::setPreferenceValue(on, kSmartSortKey);
    QVNotificationCenter::defaultCenter().postNotification(kSmartSortChangedNotification);
}

void QVOptUIComponets::readFastOptionalPreference()
{
    needSmartShowGroup = boolPreference(kSmartShowGroupKey, true);
    m_needSmartSort = boolPreference(kSmartSortKey, true);
    hkShowGroupId = QVPreferenceManager::getPreferenceValueByKey(kHkShowGroupKey).toString();
    usShowGroupId = QVPreferenceManager::getPreferenceValueByKey(kUsShowGroupKey).toString();
}

void QVOptUIComponets::saveFastOptionalPreference() const
{
    QVPreferenceManager::setPreferenceValue(needSmartShowGroup, kSmartShowGroupKey);
    QVPreferenceManager::setPreferenceValue(m_needSmartSort, kSmartSortKey);
    QVPreferenceManager::setPreferenceValue(hkShowGroupId, kHkShowGroupKey);
    QVPreferenceManager::setPreferenceValue(usShowGroupId, kUsShowGroupKey);
}

bool QVOptUIComponets::isHKMarketTradeTime()
{
    int minutes = 0;
    if (timeOfDayOverride()) {
        minutes = timeOfDayOverride()();
    } else {
        const QVTimestamper& clock = QVTimestamper::shareTimestamper();
        minutes = int(clock.hour() * 60 + clock.minute());
    }
    // The range is 480 to 1110 minutes. Seconds are dropped, so 18:30:59 still counts as 1110 and
    // passes; 18:31 gives 1111 and fails.
    return minutes >= 8 * 60 && minutes <= 18 * 60 + 30;
}

void QVOptUIComponets::setTimeOfDayForTesting(std::function<int()> minutes)
{
    timeOfDayOverride() = std::move(minutes);
}
