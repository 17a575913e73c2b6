#pragma once

#include "analysis/model/options/QVOptionCombinConditions.h"
#include "data/security/QVStockItem.h"

#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariantMap>

#include <optional>

class MemberStockPickPlanSetRequest;

// The option screener's conditions without widgets: the view mode, option side and moneyness,
// the recently chosen underlyings (at most 8, newest first) and the condition record kept per
// account under "kUsOptionConditionKey1", plus the plan an option screen saves (pick type "8").
// The record is the one the combination page reads (QVOptionCombinConditions, whose key names
// are used here). The screener page owns one and mirrors it into its condition panel and chain.
class QVUsOptionScreenerState {
public:
    static inline const QString& kPreferenceKey = QVOptionCombinConditions::kPreferenceKey;
    static inline const QString& kStockItemsInfoKey = QVOptionCombinConditions::kStockItemsInfoKey;
    static inline const QString& kStockItemCodeKey = QVOptionCombinConditions::kStockItemCodeKey;
    static inline const QString& kStockItemNameKey = QVOptionCombinConditions::kStockItemNameKey;
    static inline const QString& kStockItemDataTypeKey = QVOptionCombinConditions::kStockItemDataTypeKey;
    static inline const QString& kModeTypeKey = QVOptionCombinConditions::kModeTypeKey;
    static inline const QString kModeTagKey = QStringLiteral("kModeTagKey");
    static inline const QString kModeListKey = QStringLiteral("kModeListKey");
    static inline const QString& kTypeKey = QVOptionCombinConditions::kTypeKey;
    static inline const QString kCallTypeKey = QStringLiteral("kCallTypeKey");
    static inline const QString kPutTypeKey = QStringLiteral("kPutTypeKey");
    static inline const QString& kPriceTypeKey = QVOptionCombinConditions::kPriceTypeKey;
    static inline const QString kPriceInTypeKey = QStringLiteral("kPriceInTypeKey");
    static inline const QString kPriceOutTypeKey = QStringLiteral("kPriceOutTypeKey");
    static inline const QString& kDueDateKey = QVOptionCombinConditions::kDueDateKey;
    static inline const QString& kStrikeCountKey = QVOptionCombinConditions::kStrikeCountKey;
    static constexpr int kHistoryCapacity = 8;
    static constexpr const char* kOptionPickType = "8";

    // ---- the record
    const QVariantMap& conditionInfo() const { return m_conditionInfo; }
    // Takes what the store holds: nothing unless it is a dictionary with at least one key; then
    // the history array (when it is an array) and each other key that is a non-empty text.
    void readConditionsInfo(const QVariant& stored);
    void readConditionsInfoFromPreference();
    // Writes the record for the current account, only when it has at least one key. The
    // combination page keeps a copy of the same record and writes it too, so only the keys this
    // state changed since it last saved replace the stored ones; the others stay as stored.
    void saveConditionsToPreference();
    QString dueDate() const { return m_conditionInfo.value(kDueDateKey).toString(); }
    QString strikeCount() const { return m_conditionInfo.value(kStrikeCountKey).toString(); }
    void setDueDate(const QString& date) { setValue(kDueDateKey, date); }
    void setStrikeCount(qint64 count) { setValue(kStrikeCountKey, QString::number(count)); }

    // ---- the three conditions (0 tag / 1 list; 0 all / 1 calls / 2 puts; 0 all / 1 in / 2 out)
    quint64 listType() const { return m_listType; }
    quint64 callOrPutType() const { return m_callOrPutType; }
    quint64 priceType() const { return m_priceType; }
    void setListType(quint64 v) { m_listType = v; }
    void setCallOrPutType(quint64 v) { m_callOrPutType = v; }
    void setPriceType(quint64 v) { m_priceType = v; }
    // The record's three values as numbers (the record is not changed).
    void restoreConditionValues();
    // A picker's report: when the index differs from the condition's value it is taken and the
    // record's key rewritten; false for an unknown id or an unchanged value (nothing to do).
    bool applyConditionChange(const QString& conditionID, quint64 index);

    // ---- the history
    const QList<QVStockItem>& historyItems() const { return m_historyItems; }
    // The record's history entries that make a usable identity, in their order.
    void restoreHistoryItems();
    // The history as stored now (the combination page adds to it too), before a new entry.
    void reloadStoredHistory();
    // The same code again swaps it with the first entry; a new one goes first, the eighth is
    // dropped when the history is full.
    void pushItemToHistoryArray(const QVStockItem& item);
    // Rewrites the record's history from the list.
    void writeHistoryToRecord();

    // ---- plans
    // The seven condition texts of an option plan ("ZG" and "ZGNAME" only with an underlying).
    QJsonObject planConditions(const std::optional<QVStockItem>& underlying) const;
    // The save request: the edited plan's id when it has one, the name, the conditions as compact
    // JSON text and pick type "8".
    static MemberStockPickPlanSetRequest saveRequest(const QString& name, const QString& editPlanID,
                                                     const QJsonObject& conditions);

private:
    void setValue(const QString& key, const QVariant& value);

    QVariantMap m_conditionInfo;
    QSet<QString> m_changedKeys;
    QList<QVStockItem> m_historyItems;
    quint64 m_listType = 0;
    quint64 m_callOrPutType = 0;
    quint64 m_priceType = 0;
};
