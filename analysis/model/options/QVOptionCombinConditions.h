// The combination page's copy of the stored US option conditions it shares with the option chain
// screen (one per-account dictionary): the recent underlyings (at most 8, most recent first), the
// chain's expiry and strike-count choice and the chain screen's own picker choices, which are
// kept as read. Read once when the page is set up; when the history changes it replaces the stored
// history, and the chain screen's choices stay as that screen last stored them. Main thread only.
#pragma once

#include "data/security/QVStockItem.h"

#include <QList>
#include <QString>
#include <QVariantMap>

class QVOptionCombinConditions {
public:
    static inline const QString kPreferenceKey = QStringLiteral("kUsOptionConditionKey1");
    static inline const QString kStockItemsInfoKey = QStringLiteral("kStockItemsInfoKey");
    static inline const QString kStockItemCodeKey = QStringLiteral("kStockItemCodeKey");
    static inline const QString kStockItemNameKey = QStringLiteral("kStockItemNameKey");
    static inline const QString kStockItemDataTypeKey = QStringLiteral("kStockItemDataTypeKey");
    static inline const QString kDueDateKey = QStringLiteral("kDueDateKey");
    static inline const QString kStrikeCountKey = QStringLiteral("kStrikeCountKey");
    static inline const QString kModeTypeKey = QStringLiteral("kModeTypeKey");
    static inline const QString kTypeKey = QStringLiteral("kTypeKey");
    static inline const QString kPriceTypeKey = QStringLiteral("kPriceTypeKey");
    static constexpr int kMaxHistory = 8;

    // Reads the stored dictionary (entries of the wrong kind are skipped) and the history in it.
    void readFromPreference();
    // Stores the history into the stored dictionary when this copy holds anything (the whole copy
    // when nothing usable is stored); the other stored entries stay.
    void saveToPreference() const;

    const QVariantMap& conditionInfo() const { return m_conditionInfo; }
    const QList<QVStockItem>& historyItems() const { return m_history; }
    QString dueDate() const { return m_conditionInfo.value(kDueDateKey).toString(); }
    QString strikeCount() const { return m_conditionInfo.value(kStrikeCountKey).toString(); }

    // A security searched for: a new one goes in front (the oldest of 8 drops out), a known one
    // swaps places with the first; then the history is written into the dictionary and stored.
    void pushItemToHistory(const QVStockItem& item);

private:
    void writeHistory();

    QVariantMap m_conditionInfo;
    QList<QVStockItem> m_history;
};
