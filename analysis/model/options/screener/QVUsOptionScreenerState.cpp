/*
 * Keeps the option screener's choices and its history of underlyings, and moves them between
 * memory, the stored preference record and a saved plan. Reading fills m_conditionInfo, from which
 * the restore methods set the typed members, so a read has to come before them. Changes go through
 * setValue, which also notes the key in m_changedKeys, and saveConditionsToPreference writes just
 * those keys into an existing record. History changes take two steps: pushItemToHistoryArray
 * alters the list, and writeHistoryToRecord puts it into the record.
 */
#include "analysis/model/options/screener/QVUsOptionScreenerState.h"

#include "data/prefs/QVPreferenceManager.h"
#include "proto/member_settings.pb.h"

#include <QJsonDocument>

namespace {

// A record value that is a non-empty text, else nothing.
QString nonEmptyText(const QVariant& v)
{
    // The type is checked first because toString would also turn numbers and other values into
    // text.
    return v.typeId() == QMetaType::QString ? v.toString() : QString();
}

} // namespace

void QVUsOptionScreenerState::readConditionsInfo(const QVariant& stored)
{
    if (stored.typeId() != QMetaType::QVariantMap)
        return;
    const QVariantMap record = stored.toMap();
    if (record.isEmpty())
        return;
    const QVariant history = record.value(kStockItemsInfoKey);
    // Inserted directly, not through setValue, so values just read do not count as changes to be
    // saved. Keys that are missing or of the wrong type leave the current entry as it is.
    if (history.typeId() == QMetaType::QVariantList)
        m_conditionInfo.insert(kStockItemsInfoKey, history);
    for (const QString& key : {kModeTypeKey, kTypeKey, kPriceTypeKey, kDueDateKey, kStrikeCountKey}) {
        const QString text = nonEmptyText(record.value(key));
        if (!text.isEmpty())
            m_conditionInfo.insert(key, text);
    }
}

void QVUsOptionScreenerState::readConditionsInfoFromPreference()
{
    readConditionsInfo(QVPreferenceManager::getPreferenceValueByKey(kPreferenceKey));
}

void QVUsOptionScreenerState::setValue(const QString& key, const QVariant& value)
{
    m_conditionInfo.insert(key, value);
    m_changedKeys.insert(key);
}

void QVUsOptionScreenerState::saveConditionsToPreference()
{
    if (m_conditionInfo.isEmpty())
        return;
    // The record is read again just before writing, so keys changed elsewhere since the first read
    // survive; only this object's changed keys replace theirs. With nothing stored, the whole
    // condition map is written.
    const QVariant stored = QVPreferenceManager::getPreferenceValueByKey(kPreferenceKey);
    QVariantMap record = stored.typeId() == QMetaType::QVariantMap ? stored.toMap() : QVariantMap();
    if (record.isEmpty()) {
        record = m_conditionInfo;
    } else {
        for (const QString& key : std::as_const(m_changedKeys))
            record.insert(key, m_conditionInfo.value(key));
    }
    QVPreferenceManager::setPreferenceValue(record, kPreferenceKey);
    // Cleared after the write so that the next save does not put these values over newer ones.
    m_changedKeys.clear();
}

void QVUsOptionScreenerState::restoreConditionValues()
{
    // A text that matches none of the known keys leaves its member at the value it already had.
    if (m_conditionInfo.value(kModeTypeKey).toString() == kModeListKey)
        m_listType = 1;
    const QString type = m_conditionInfo.value(kTypeKey).toString();
    if (type == kCallTypeKey)
        m_callOrPutType = 1;
    else if (type == kPutTypeKey)
        m_callOrPutType = 2;
    const QString price = m_conditionInfo.value(kPriceTypeKey).toString();
    if (price == kPriceInTypeKey)
        m_priceType = 1;
    else if (price == kPriceOutTypeKey)
        m_priceType = 2;
}

bool QVUsOptionScreenerState::applyConditionChange(const QString& conditionID, quint64 index)
{
    // Returns true only for a real change; the same index again or an unknown ID gives false and
    // marks nothing. The record in memory is updated here, but the preference is not written.
    if (conditionID == kModeTypeKey && index != m_listType) {
        m_listType = index;
        setValue(kModeTypeKey, index != 0 ? kModeListKey : kModeTagKey);
        return true;
    }
    if (conditionID == kTypeKey && index != m_callOrPutType) {
        m_callOrPutType = index;
        // The texts for 1 and 2 must stay the ones restoreConditionValues maps back to 1 and 2.
        setValue(kTypeKey, index == 1 ? kCallTypeKey : index == 2 ? kPutTypeKey : QStringLiteral(""));
        return true;
    }
    if (conditionID == kPriceTypeKey && index != m_priceType) {
        m_priceType = index;
        setValue(kPriceTypeKey, index == 1 ? kPriceInTypeKey : index == 2 ? kPriceOutTypeKey : QStringLiteral(""));
        return true;
    }
    return false;
}

void QVUsOptionScreenerState::restoreHistoryItems()
{
    // Entries are added to the list without clearing it, so a caller that reloads has to empty it
    // first. An entry needs a code and a data type; its name may be missing.
    const QVariantList entries = m_conditionInfo.value(kStockItemsInfoKey).toList();
    for (const QVariant& v : entries) {
        if (v.typeId() != QMetaType::QVariantMap)
            continue;
        const QVariantMap e = v.toMap();
        const QString code = nonEmptyText(e.value(kStockItemCodeKey));
        const QString dataType = nonEmptyText(e.value(kStockItemDataTypeKey));
        if (code.isEmpty() || dataType.isEmpty())
            continue;
        m_historyItems << QVStockItem::itemWithCode(code, nonEmptyText(e.value(kStockItemNameKey)), dataType);
        if (m_historyItems.size() >= kHistoryCapacity)
            break;
    }
}

void QVUsOptionScreenerState::reloadStoredHistory()
{
    const QVariant stored = QVPreferenceManager::getPreferenceValueByKey(kPreferenceKey);
    if (stored.typeId() != QMetaType::QVariantMap)
        return;
    const QVariant history = stored.toMap().value(kStockItemsInfoKey);
    // A history changed here but not yet saved takes precedence over the stored one.
    if (history.typeId() != QMetaType::QVariantList || m_changedKeys.contains(kStockItemsInfoKey))
        return;
    m_conditionInfo.insert(kStockItemsInfoKey, history);
    m_historyItems.clear();
    restoreHistoryItems();
}

void QVUsOptionScreenerState::pushItemToHistoryArray(const QVStockItem& item)
{
    qsizetype found = -1;
    for (qsizetype i = 0; i < m_historyItems.size(); ++i)
        if (m_historyItems[i].securityCode() == item.securityCode()) {
            found = i;
            break;
        }
    if (found >= 0) {
        // A known security trades places with the first entry and the others stay put: C pushed
        // onto A, B, C gives C, B, A. The existing entry is kept, so a different name in item is
        // not taken over.
        if (m_historyItems.size() >= 2)
            m_historyItems.swapItemsAt(0, found);
        return;
    }
    if (m_historyItems.isEmpty()) {
        m_historyItems.append(item);
        return;
    }
    // Makes room for one: a list exactly at capacity loses its last entry, and a longer one is cut
    // to one below capacity before the new item goes in front.
    if (m_historyItems.size() >= kHistoryCapacity)
        m_historyItems.remove(kHistoryCapacity - 1, m_historyItems.size() - kHistoryCapacity + 1);
    m_historyItems.prepend(item);
}

void QVUsOptionScreenerState::writeHistoryToRecord()
{
    QVariantList entries;
    for (const QVStockItem& item : m_historyItems)
        entries << QVariantMap{{kStockItemCodeKey, item.securityCode()},
                               {kStockItemNameKey, item.name()},
                               {kStockItemDataTypeKey, item.dataType()}};
    // Going through setValue marks the history as changed, which makes the next save write it and
    // keeps reloadStoredHistory from replacing it.
    setValue(kStockItemsInfoKey, entries);
}

QJsonObject QVUsOptionScreenerState::planConditions(const std::optional<QVStockItem>& underlying) const
{
    QJsonObject dict;
    if (underlying) {
        dict.insert(u"ZG", underlying->securityCode());
        dict.insert(u"ZGNAME", underlying->name());
    }
    // Each value above 1 becomes "2", so the plan holds just three possible choices.
    const auto choice = [](quint64 v) { return v == 0 ? QStringLiteral("0") : v == 1 ? QStringLiteral("1") : QStringLiteral("2"); };
    dict.insert(u"usListType", m_listType != 0 ? QStringLiteral("1") : QStringLiteral("0"));
    dict.insert(u"callType", choice(m_callOrPutType));
    // Due date and strike count come straight from the record, as texts; a missing one is sent as
    // an empty text.
    dict.insert(u"usOptionDQR", nonEmptyText(m_conditionInfo.value(kDueDateKey)));
    dict.insert(u"priceType", choice(m_priceType));
    dict.insert(u"strikeCount", nonEmptyText(m_conditionInfo.value(kStrikeCountKey)));
    return dict;
}

MemberStockPickPlanSetRequest QVUsOptionScreenerState::saveRequest(const QString& name, const QString& editPlanID,
                                                                   const QJsonObject& conditions)
{
    MemberStockPickPlanSetRequest req;
    // The id is set only when an existing plan is edited; otherwise the field stays unset.
    if (!editPlanID.isEmpty())
        req.set_id(editPlanID.toStdString());
    req.set_name(name.toStdString());
    req.set_pickindexinfo(QJsonDocument(conditions).toJson(QJsonDocument::Compact).toStdString());
    req.set_picktype(kOptionPickType);
    return req;
}
