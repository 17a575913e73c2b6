/*
 * Sorts the keys of a holdings answer into one text, two nested records and two record lists. Each
 * value is converted into a temporary first, and the member is assigned only if that succeeds, so
 * an unusable value leaves earlier data in place. Applying a second map therefore updates only the
 * members whose keys it carries.
 */
#include "models/trade/accounts/QVTradeModel.h"

#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcTradeModel, "qv.trade.accounts")

// The records made from a non-empty list of dictionaries, or std::nullopt when the value is not
// a non-empty list. Elements that are not dictionaries cannot make a record and are skipped.
template <class Record>
std::optional<QList<Record>> recordsFromList(const QVariant& value, const QString& key)
{
    const auto list = qv::recordList(value);
    if (!list || list->isEmpty())
        return std::nullopt;
    QList<Record> records;
    records.reserve(list->size());
    for (qsizetype i = 0; i < list->size(); ++i) {
        const auto element = qv::recordDictionary(list->at(i));
        if (!element) {
            qCWarning(lcTradeModel) << "holdings answer:" << key << "element" << i << "is not an object; skipped";
            continue;
        }
        Record record;
        // Each element fills a fresh record, so a key missing from one element cannot inherit the
        // previous element's value.
        record.setValuesForKeysWithDictionary(*element);
        records.append(std::move(record));
    }
    // May be an engaged but empty list: for [3, 5] both elements are skipped, and the caller still
    // replaces its old list.
    return records;
}

// Starts from a new record, so the caller replaces the old one whole and fields absent from the
// dictionary do not survive from it.
template <class Record>
std::optional<Record> recordFromDictionary(const QVariant& value)
{
    const auto dictionary = qv::recordDictionary(value);
    if (!dictionary)
        return std::nullopt;
    Record record;
    record.setValuesForKeysWithDictionary(*dictionary);
    return record;
}

} // namespace

void QVTradeModel::setValueForKey(const QVariant& value, const QString& key)
{
    if (key == QLatin1String("holdingDTOList")) {
        if (auto list = recordsFromList<QVHoldListModel>(value, key))
            m_holdList = std::move(list);
    } else if (key == QLatin1String("marketStatistics")) {
        if (auto record = recordFromDictionary<QVAssetInfoModel>(value))
            m_assetInfoModel = std::move(record);
    } else if (key == QLatin1String("controlAccount")) {
        if (auto record = recordFromDictionary<QVRiskControlModel>(value))
            m_riskControlModel = std::move(record);
    } else if (key == QLatin1String("quotes")) {
        if (auto list = recordsFromList<QVTradeQuotesModel>(value, key))
            m_quotesList = std::move(list);
    } else if (key == QLatin1String("exchangeType")) {
        if (const auto text = qv::recordText(value))
            m_exchangeType = *text;
    }
}

void QVTradeModel::setValuesForKeysWithDictionary(const QVariantMap& data)
{
    // The map iterates in key order, not answer order; this is harmless because each handled key
    // writes a different member.
    for (auto it = data.constBegin(); it != data.constEnd(); ++it)
        setValueForKey(it.value(), it.key());
}

QVTradeModel QVTradeModel::modelWithJSON(const QJsonObject& data)
{
    QVTradeModel model;
    model.setValuesForKeysWithDictionary(data.toVariantMap());
    return model;
}
