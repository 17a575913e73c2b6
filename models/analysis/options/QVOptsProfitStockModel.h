// A value of option position analysis (computed by QVOptionsProfitTool).
#pragma once

#include "models/analysis/options/QVOptionsModel.h"

#include <QString>

#include <memory>

// A row of the combination table wrapping one leg (also the analysis panel's leg element).
class QVOptsProfitStockModel {
public:
    QVOptsProfitStockModel() = default;
    explicit QVOptsProfitStockModel(QVOptionsModelPtr options) : optionsModel(std::move(options)) {}

    QVOptionsModelPtr optionsModel;
    bool hasSelected = false;
    QString delta, gamma, vega, theta;

    quint64 selPriceType() const { return m_selPriceType; }
    // Stores the premium source (0 ask, 1 last, 2 mid, 3 bid) and, for those four, copies the
    // contract's price of that side into the leg's premium. Any other index is only stored.
    void setSelPriceType(quint64 type);

    bool isLock() const { return m_isLock; }
    const QString& lockPrice() const { return m_lockPrice; }
    // Locking keeps the current premium; unlocking lets it follow the quote again.
    void setIsLock(bool lock);
    // The premium the user typed or stepped for a locked leg.
    void setLockPrice(const QString& price) { m_lockPrice = price; }

private:
    quint64 m_selPriceType = 0;
    bool m_isLock = false;
    QString m_lockPrice;
};

using QVOptsProfitStockModelPtr = std::shared_ptr<QVOptsProfitStockModel>;
