/*
 * Keeps one security's chart records together with two caches of results computed from them.
 * Reading or writing derived data compares a cheap signature of the records with the one the cache
 * was filled for, and a difference drops every key at once. Memos skip that check and outlive
 * record changes. The benchmark index is picked from the snapshot's market and kept after first
 * use.
 */
#include "models/chart/KLineChartEntity.h"

#include "core/base/QVLocalized.h"
#include "data/center/QVDataCenter.h"
#include "data/security/QVStockItem.h"
#include "data/security/QVStockModel.h"

std::shared_ptr<KLineChartEntity> KLineChartEntity::kEntityWithSotck(const QVStockItem& item)
{
    auto entity = std::make_shared<KLineChartEntity>();
    entity->stockModel = QVDataCenter::shareInstance().getStockWithStockCode(item.securityCode(), item.dataType());
    return entity;
}

// Market types other than 0 and 2 share the mainland pair, where a .SZ in the code decides in any
// letter case: "000002.sz" gives 399001.SZ, a code without it 000001.SH.
KLineChartEntity::IndexIdentity KLineChartEntity::marketIndexIdentity(qint64 marketType, const QString& securityCode)
{
    switch (marketType) {
    case 0: return {"HSI.HK", QT_TRID_NOOP("恒生指数"), "10001"};
    case 2: return {"GSPC", QT_TRID_NOOP("标普500"), "20001"};
    default:
        if (securityCode.toUpper().contains(QLatin1String(".SZ")))
            return {"399001.SZ", QT_TRID_NOOP("深证成指"), "30001"};
        return {"000001.SH", QT_TRID_NOOP("上证指数"), "30001"};
    }
}

std::shared_ptr<QVStockItem> KLineChartEntity::marketIndexItem()
{
    // Without a snapshot the market counts as 0, so the item is HSI.HK, and it stays even if
    // stockModel is set later.
    if (!m_marketIndexItem) {
        const qint64 market = stockModel ? stockModel->marketType() : 0;
        const QString code = stockModel ? stockModel->securityCode() : QString();
        const IndexIdentity id = marketIndexIdentity(market, code);
        m_marketIndexItem = std::make_shared<QVStockItem>(QVStockItem::itemWithCode(
            QString::fromLatin1(id.code), QVLocalizedString(QString::fromUtf8(id.nameKey)),
            QString::fromLatin1(id.dataType)));
    }
    return m_marketIndexItem;
}

KLineChartEntity::RecordsSignature KLineChartEntity::recordsSignature() const
{
    // The records by identity, not the list's storage: a copy of the list (which readers keep) and
    // its detaching leave the records as they were.
    RecordsSignature s;
    s.size = records.size();
    if (!records.isEmpty()) {
        s.first = records.constFirst().get();
        s.list = records.at(records.size() / 2).get();
        s.last = records.constLast().get();
    }
    return s;
}

std::shared_ptr<void> KLineChartEntity::derivedData(int key)
{
    const RecordsSignature now = recordsSignature();
    if (!(now == m_derivedFor)) {
        m_derived.clear();
        m_derivedFor = now;
        return nullptr;
    }
    const auto it = m_derived.find(key);
    return it == m_derived.end() ? nullptr : it->second;
}

void KLineChartEntity::setDerivedData(int key, std::shared_ptr<void> data)
{
    // Writing repeats the check so that a value computed after the records changed does not join
    // keys left from the old ones.
    const RecordsSignature now = recordsSignature();
    if (!(now == m_derivedFor)) {
        m_derived.clear();
        m_derivedFor = now;
    }
    m_derived[key] = std::move(data);
}

std::shared_ptr<const void> KLineChartEntity::memo(int key) const
{
    const auto it = m_memos.find(key);
    return it == m_memos.end() ? nullptr : it->second;
}

void KLineChartEntity::setMemo(int key, std::shared_ptr<const void> data)
{
    m_memos[key] = std::move(data);
}

void KLineChartEntity::recordsChanged()
{
    // The blank signature has size -1, which no list has, so the next read misses as well; memos
    // stay.
    m_derived.clear();
    m_derivedFor = RecordsSignature();
}
