#pragma once
// A started back end with one platform connection whose member session is logged in to trade,
// the requests on it numbered in turn.
#include "core/env/CipherSettings.h"
#include "proto/stock_account.pb.h"
#include "tests/support/BackendServerFixture.h"

#include <memory>
#include <string>

namespace qvtest {

class PlatformTradeFixture : public BackendServerFixture {
protected:
    std::unique_ptr<QSslSocket> platform;
    qv::SocketFrameReader reader;
    int nextId = 1;

    // Connects to the started back end's platform port, opens the member session `sessionId`
    // and logs its trade account in; the requests' ids are `idPrefix` and a running number.
    void openTradeSession(const std::string& sessionId, const std::string& idPrefix)
    {
        m_sessionId = sessionId;
        m_idPrefix = idPrefix;
        platform = connectTo(server->ports().platform);
        ASSERT_NO_FATAL_FAILURE(openMemberSession(QString::fromStdString(sessionId)));
        StockLoginRequest login;
        ASSERT_TRUE(tradeLoginRequest(&login));
        ASSERT_EQ(ask(13, &login).responsecode(), 0);
    }

    void TearDown() override
    {
        platform.reset();
        server.reset();
        qv::CipherSettings::resetForTesting();
    }

    PBResponse ask(int type, const google::protobuf::Message* payload)
    {
        return exchange(*platform, reader, request(type, m_idPrefix + std::to_string(nextId++), m_sessionId, payload));
    }

private:
    std::string m_sessionId;
    std::string m_idPrefix;
};

} // namespace qvtest
