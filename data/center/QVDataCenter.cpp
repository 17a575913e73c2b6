/*
 * Serves security models and chart record lists from two hash maps held by one shared object. A
 * model lookup tries the stock map, then the security master, then a bare model built from the
 * caller's data type. Chart reads and writes meet through a common text key, and empty codes or
 * lists never reach a map.
 */
#include "data/center/QVDataCenter.h"

#include "core/base/QVSingleton.h"
#include "data/security/QVStockList.h"

QVDataCenter& QVDataCenter::shareInstance()
{
    return qv::Singleton<QVDataCenter>::instance();
}

void QVDataCenter::resetForTesting()
{
    qv::Singleton<QVDataCenter>::resetForTesting();
}

QVDataCenter::StockPtr QVDataCenter::getStockWithStockCode(const QString& code, const QString& dataType)
{
    if (code.isEmpty())
        return nullptr;
    StockPtr model = m_stocks.value(code);
    if (!model) {
        if (const QVStockList::Row row = QVStockList::searchStock(code)) {
            model = std::make_shared<QVStockModel>(QVSearchStockData::initSearchStockData<QVStockModel>(*row));
        } else if (!dataType.isEmpty()) {
            // The bare model is stored at once, so a later call with the same code gets this
            // object even without a data type.
            model = std::make_shared<QVStockModel>();
            model->initWithCode(code, QString(), dataType);
            m_stocks.insert(code, model);
            return model;
        } else {
            return nullptr;
        }
    }
    if (!QVStockItem::isEffective(model.get()))
        m_stocks.insert(code, model);
    return model;
}

void QVDataCenter::setStock(StockPtr model, const QString& code)
{
    if (model && !code.isEmpty())
        m_stocks.insert(code, std::move(model));
}

QString QVDataCenter::chartKey(const QString& code, qint64 chartType, qint64 fqType)
{
    // The numbers fill the literal before it joins the code, so a percent sign in a code is left
    // alone: "00700" with 6 and 1 gives "00700-6-1".
    return code + QStringLiteral("-%1-%2").arg(chartType).arg(fqType);
}

QVariantList QVDataCenter::getChartData(const QString& code, qint64 chartType, qint64 fqType) const
{
    if (code.isEmpty())
        return {};
    return m_charts.value(chartKey(code, chartType, fqType));
}

bool QVDataCenter::hasChartData(const QString& code, qint64 chartType, qint64 fqType) const
{
    return !code.isEmpty() && m_charts.contains(chartKey(code, chartType, fqType));
}

void QVDataCenter::setChartData(const QVariantList& records, const QString& code, qint64 chartType, qint64 fqType)
{
    if (code.isEmpty() || records.isEmpty())
        return;
    m_charts.insert(chartKey(code, chartType, fqType), records);
}

void QVDataCenter::purge()
{
    m_stocks.clear();
    m_charts.clear();
}
