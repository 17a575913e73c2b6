/*
 * Loads the stored record into a dictionary held in memory, rebuilds the list of recent securities
 * from it and writes changes to that list back. A push reorders the list, turns it into dictionary
 * entries and saves them, so one call runs the whole chain. Reading has to come before the first
 * push: the save replaces the stored history with this list, and an unread list would hold just
 * the pushed item.
 */
#include "analysis/model/options/QVOptionCombinConditions.h"

#include "data/prefs/QVPreferenceManager.h"

#include <QVariantList>

void QVOptionCombinConditions::readFromPreference()
{
    const QVariant stored = QVPreferenceManager::getPreferenceValueByKey(kPreferenceKey);
    // The type must match exactly; a value that could merely be converted to a map leaves this
    // copy as it was.
    if (stored.metaType() != QMetaType::fromType<QVariantMap>())
        return;
    const QVariantMap map = stored.toMap();
    if (map.isEmpty())
        return;
    if (map.contains(kStockItemsInfoKey))
        m_conditionInfo.insert(kStockItemsInfoKey, map.value(kStockItemsInfoKey));
    // An empty text or a value that is not a string is passed over, so an earlier choice in this
    // copy survives it.
    for (const QString& key : {kModeTypeKey, kTypeKey, kPriceTypeKey, kDueDateKey, kStrikeCountKey}) {
        const QVariant value = map.value(key);
        if (value.metaType() == QMetaType::fromType<QString>() && !value.toString().isEmpty())
            m_conditionInfo.insert(key, value);
    }
    m_history.clear();
    const QVariant items = m_conditionInfo.value(kStockItemsInfoKey);
    if (items.metaType() != QMetaType::fromType<QVariantList>())
        return;
    for (const QVariant& entry : items.toList()) {
        if (entry.metaType() != QMetaType::fromType<QVariantMap>())
            continue;
        const QVariantMap e = entry.toMap();
        const QString code = e.value(kStockItemCodeKey).toString();
        // Entries past the eighth are dropped, and one without a code does not use up a place.
        if (code.isEmpty() || m_history.size() >= kMaxHistory)
            continue;
        m_history.append(QVStockItem::itemWithCode(code, e.value(kStockItemNameKey).toString(),
                                                   e.value(kStockItemDataTypeKey).toString()));
    }
}

void QVOptionCombinConditions::saveToPreference() const
{
    if (m_conditionInfo.isEmpty())
        return;
    // The option chain screen keeps its own choices in the same record and may have changed them
    // since this copy was read: only the history, which this page changes, replaces what is
    // stored; a record that holds nothing usable takes the whole copy.
    const QVariant stored = QVPreferenceManager::getPreferenceValueByKey(kPreferenceKey);
    QVariantMap record = stored.metaType() == QMetaType::fromType<QVariantMap>() ? stored.toMap() : QVariantMap();
    if (record.isEmpty())
        record = m_conditionInfo;
    else if (m_conditionInfo.contains(kStockItemsInfoKey))
        record.insert(kStockItemsInfoKey, m_conditionInfo.value(kStockItemsInfoKey));
    QVPreferenceManager::setPreferenceValue(record, kPreferenceKey);
}

void QVOptionCombinConditions::pushItemToHistory(const QVStockItem& item)
{
    qsizetype known = -1;
    for (qsizetype i = 0; i < m_history.size(); ++i)
        if (m_history.at(i).securityCode() == item.securityCode())
            known = i;
    if (known >= 0) {
        // The list is not shifted: pushing C onto A, B, C gives C, B, A. The entry already held
        // stays, so a different name in the pushed item is not taken over.
        if (m_history.size() >= 2)
            m_history.swapItemsAt(0, known);
    } else {
        if (m_history.size() > kMaxHistory - 1)
            m_history.removeAt(kMaxHistory - 1);
        m_history.prepend(item);
    }
    writeHistory();
}

void QVOptionCombinConditions::writeHistory()
{
    if (m_history.isEmpty())
        return;
    QVariantList list;
    for (const QVStockItem& item : std::as_const(m_history)) {
        // Every stored entry carries all three values (an unknown one as an empty text).
        list.append(QVariantMap{{kStockItemCodeKey, item.securityCode()},
                                {kStockItemNameKey, item.name()},
                                {kStockItemDataTypeKey, item.dataType()}});
    }
    // Must come before the save, which takes the history from this dictionary and not from the
    // list.
    m_conditionInfo.insert(kStockItemsInfoKey, list);
    saveToPreference();
}
