#include "OrderEngine.h"

namespace backend {

OrderEngine::OrderEngine(AccountStore& accounts, SimulatedMarket& market, QObject* parent)
    : QObject(parent), m_accounts(accounts), m_market(market)
{
}

} // namespace backend
