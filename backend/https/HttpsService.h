#pragma once

#include "HttpEndpointServer.h"

#include <QString>

namespace backend {

// The back end's HTTPS JSON service on loopback. Endpoints are added to its table by the
// features that need them.
class HttpsService : public HttpEndpointServer {
    Q_OBJECT
public:
    explicit HttpsService(QObject* parent = nullptr);

    // Loads the server certificate and key (PEM) from tlsDir; false with a reason on failure.
    bool setupTls(const QString& tlsDir, QString* error);
    quint16 start(quint16 port, QString* error);

    quint16 port() const { return m_port; }

private:
    quint16 m_port = 0;
};

} // namespace backend
