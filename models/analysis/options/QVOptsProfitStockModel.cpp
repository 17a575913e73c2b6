/*
 * Copies a leg's premium from its contract's quote, and holds it aside while locked.
 */
#include "models/analysis/options/QVOptsProfitStockModel.h"

void QVOptsProfitStockModel::setSelPriceType(quint64 type)
{
    // Stored before the checks, so a later unlock can use it even without a leg now.
    m_selPriceType = type;
    if (type > 3 || !optionsModel || !optionsModel->stockModel)
        return;
    const QVStockModel& quote = *optionsModel->stockModel;
    switch (type) {
    case 0: optionsModel->selectPrice = quote.askPrice(); break;
    case 1: optionsModel->selectPrice = quote.lastPrice(); break;
    case 2: optionsModel->selectPrice = quote.midPrice(); break;
    default: optionsModel->selectPrice = quote.bidPrice(); break;
    }
}

void QVOptsProfitStockModel::setIsLock(bool lock)
{
    if (lock) {
        m_isLock = true;
        m_lockPrice = optionsModel ? optionsModel->selectPrice : QString();
        return;
    }
    m_isLock = false;
    m_lockPrice.clear();
    // Copies again, as the quote may have moved meanwhile.
    setSelPriceType(m_selPriceType);
}
