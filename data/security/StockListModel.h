#pragma once

#include "data/security/QVStockModel.h"

#include <QString>

#include <memory>

// A row of the index-constituent list: a snapshot with two row flags.
class StockListModel {
public:
    std::shared_ptr<QVStockModel> stockModel() const { return m_stockModel; }
    void setStockModel(std::shared_ptr<QVStockModel> v) { m_stockModel = std::move(v); }
    bool isOptional() const { return m_isOptional; }
    void setIsOptional(bool v) { m_isOptional = v; }
    QString isRealTime() const { return m_isRealTime; }
    void setIsRealTime(const QString& v) { m_isRealTime = v; }

private:
    std::shared_ptr<QVStockModel> m_stockModel;
    bool m_isOptional = false;
    QString m_isRealTime;
};
