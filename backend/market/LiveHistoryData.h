#pragma once

#include "backend/BackendServer.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/PriceHistory.h"
#include "backend/market/TradeQuoteHandlers.h"

#include <memory>

namespace backend {

// A data set built over the live market's price history, made on first use: the live market
// starts later than the services are installed, so until it runs there is none (nullptr).
// `Data` is made as Data(market, history, now).
template <class Data>
class LiveHistoryData {
public:
    explicit LiveHistoryData(BackendServer& server) : m_server(server) {}

    const Data* data()
    {
        if (!m_data) {
            const LiveMarket* live = tradequotes::liveMarketOf(m_server);
            if (!live)
                return nullptr;
            m_history = std::make_unique<PriceHistory>(*live, tradequotes::entitlementsOf(m_server));
            m_data = std::make_unique<Data>(m_server.market(), *m_history, [live] { return live->now(); });
        }
        return m_data.get();
    }
    // The price history the data set reads, once there is one.
    const PriceHistory* history() { return data() ? m_history.get() : nullptr; }

private:
    BackendServer& m_server;
    std::unique_ptr<PriceHistory> m_history;
    std::unique_ptr<Data> m_data;
};

} // namespace backend
