#pragma once

#include "models/chart/ChartRecordAttachments.h"
#include "models/chart/FiveDayTimeChartRecordEntity.h"
#include "models/chart/QVChartRecord.h"

#include <QList>
#include <QString>

#include <map>
#include <memory>
#include <optional>

class QVStockItem;
class QVStockModel;

// The chart data of one security in one chart type: its quote snapshot (shared with the data
// centre), related securities, the indicator choices in effect and the records, oldest first.
// Time-sharing (0) and K-line (2 to 12) entities keep their minutes or bars in records; the
// five-day entity (1) keeps its days in fiveDayRecords.
class KLineChartEntity {
public:
    // A time-axis mark delivered with a time-sharing answer.
    struct Scale {
        QString date;
        QString time;
        QString coordinate;
    };

    KLineChartEntity() = default;
    KLineChartEntity(const KLineChartEntity&) = delete;
    KLineChartEntity& operator=(const KLineChartEntity&) = delete;

    // A new entity whose snapshot is the data centre's for the item.
    static std::shared_ptr<KLineChartEntity> kEntityWithSotck(const QVStockItem& item);

    std::shared_ptr<QVStockModel> stockModel;
    std::shared_ptr<QVStockItem> industryIndexItem;
    std::shared_ptr<QVStockItem> relatedStockItem;
    qint64 entityType = 0;
    qint64 klineFqType = 0;
    QList<qint64> mainCharts;
    QList<qint64> volCharts;
    // TimeChartRecordEntity (chart type 0) or KLineChartRecordEntity (2 to 12), oldest first.
    QList<std::shared_ptr<QVChartRecord>> records;
    // Chart type 1: one entry per day, oldest first.
    QList<std::shared_ptr<FiveDayTimeChartRecordEntity>> fiveDayRecords;
    qint64 count = 0;
    QList<Scale> scales;
    std::shared_ptr<KTimeEntrustInfoObj> preBuyEntrustObj;
    std::shared_ptr<KTimeEntrustInfoObj> preSellEntrustObj;

    // The benchmark index of the snapshot's market, built once on first read.
    std::shared_ptr<QVStockItem> marketIndexItem();
    void setMarketIndexItem(std::shared_ptr<QVStockItem> item) { m_marketIndexItem = std::move(item); }

    // The benchmark index of a market as {code, name key, data type}.
    struct IndexIdentity {
        const char* code;
        const char* nameKey;
        const char* dataType;
    };
    static IndexIdentity marketIndexIdentity(qint64 marketType, const QString& securityCode);

    // Data derived from the records (the indicator engine's number columns and series), kept by
    // key until the records change. A record more or less, or another first, middle or last
    // record, is noticed on the next read (copies of the list do not count); whoever replaces or
    // edits other records in place calls recordsChanged(). The last record may change in place
    // (live updates): users of a derived column re-read it themselves. Computing thread only.
    std::shared_ptr<void> derivedData(int key);
    void setDerivedData(int key, std::shared_ptr<void> data);
    template <class T>
    std::shared_ptr<T> derived(int key)
    {
        return std::static_pointer_cast<T>(derivedData(key));
    }
    void recordsChanged();

    // Results a formula keeps across changes of the records, for formulas whose value per record
    // depends only on inputs they can compare (the formula checks each record it reuses). A memo is
    // replaced whole, never edited, so a reader of the old one is never disturbed. Computing thread
    // only.
    std::shared_ptr<const void> memo(int key) const;
    void setMemo(int key, std::shared_ptr<const void> data);

private:
    struct RecordsSignature {
        const void* list = nullptr;
        qsizetype size = -1;
        const void* first = nullptr;
        const void* last = nullptr;
        bool operator==(const RecordsSignature&) const = default;
    };
    RecordsSignature recordsSignature() const;

    std::shared_ptr<QVStockItem> m_marketIndexItem;
    RecordsSignature m_derivedFor;
    std::map<int, std::shared_ptr<void>> m_derived;
    std::map<int, std::shared_ptr<const void>> m_memos;
};
