#pragma once

#include "data/security/QVStockModel.h"

#include <QHash>
#include <QString>
#include <QVariantList>

#include <memory>

// The process-wide memory store through which screens share security models and chart data.
//
// The stock store answers the model of a security from memory, else from the security master,
// else as a bare model made from the code and data type the caller knows. Incomplete models are
// kept so that whoever patches one patches the shared copy; a complete model made from the master
// is made afresh until someone stores one. The chart store keeps the last chart record list per
// security, chart type and price adjustment. Neither store has a limit; entries leave only when
// replaced or when the store is emptied (purge, on memory pressure). Nothing is written to disk.
// Main thread only.
class QVDataCenter {
public:
    using StockPtr = std::shared_ptr<QVStockModel>;

    static QVDataCenter& shareInstance();
    static void resetForTesting();

    StockPtr getStockWithStockCode(const QString& code) { return getStockWithStockCode(code, QString()); }
    StockPtr getStockWithStockCode(const QString& code, const QString& dataType);
    void setStock(StockPtr model, const QString& code);

    // The stored record list (chart records wrapped by the chart layer), or an empty list.
    QVariantList getChartData(const QString& code, qint64 chartType, qint64 fqType) const;
    // Stores a non-empty list under a non-empty code; anything else changes nothing.
    void setChartData(const QVariantList& records, const QString& code, qint64 chartType, qint64 fqType);
    bool hasChartData(const QString& code, qint64 chartType, qint64 fqType) const;

    static QString chartKey(const QString& code, qint64 chartType, qint64 fqType);

    // Drops every entry. The centre is a cache: callers refetch what they miss, so it may be
    // emptied whenever memory runs low.
    void purge();
    int stockCount() const { return int(m_stocks.size()); }
    int chartCount() const { return int(m_charts.size()); }

private:
    QHash<QString, StockPtr> m_stocks;
    QHash<QString, QVariantList> m_charts;
};
