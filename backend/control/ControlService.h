#pragma once

#include "backend/http/HttpEndpointServer.h"

namespace backend {

class BackendServer;

// The test control endpoint (plain HTTP, loopback only): tests use it to inject faults and
// pushes and to read what the back end saw. Every command is a JSON POST.
class ControlService : public HttpEndpointServer {
    Q_OBJECT
public:
    explicit ControlService(BackendServer& server, QObject* parent = nullptr);
    quint16 start(quint16 port, QString* error);

    // Parses a control request body; an empty or malformed body gives an empty object.
    static QJsonObject body(const QHttpServerRequest& request);

private:
    BackendServer& m_server;
};

} // namespace backend
