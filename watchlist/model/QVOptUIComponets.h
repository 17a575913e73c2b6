#pragma once

#include <QString>

#include <functional>

// The watchlist's display settings: smart sort (market blocks by time of day) and the groups the
// Hong Kong and US smart-show views use. Read from the account's preferences when made; the
// cloud copy (QVOptNetComponets) may replace them.
class QVOptUIComponets {
public:
    // Account preference keys.
    static inline const QString kSmartSortKey = QStringLiteral("kPreferSmartSortKey");
    static inline const QString kSmartShowGroupKey = QStringLiteral("kPreferSmartShowGroupKey");
    static inline const QString kHkShowGroupKey = QStringLiteral("kPreferSmartHKGroupKey");
    static inline const QString kUsShowGroupKey = QStringLiteral("kPreferSmartUSGroupKey");
    // Posted on the default centre when smart sort is switched.
    static inline const QString kSmartSortChangedNotification = QStringLiteral("kQVOptionalSmartSortChangedNotification");

    QVOptUIComponets();

    bool needSmartSort() const { return m_needSmartSort; }
    // Stores the switch, posts kSmartSortChangedNotification when it changed.
    void setNeedSmartSort(bool on);
    // Whether a watchlist view opens on the group of the current period (stored locally only
    // through the setter's caller).
    bool needSmartShowGroup = true;
    QString hkShowGroupId;
    QString usShowGroupId;

    void readFastOptionalPreference();
    void saveFastOptionalPreference() const;

    // True while the server clock's hour and minute lie between 08:00 and 18:30, both included.
    static bool isHKMarketTradeTime();
    // Tests fix the time of day (minutes after midnight, UTC+8); empty: the server clock.
    static void setTimeOfDayForTesting(std::function<int()> minutes);

private:
    bool m_needSmartSort = true;
};
