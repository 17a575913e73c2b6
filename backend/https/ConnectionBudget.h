#pragma once

#include <QHash>
#include <QHostAddress>
#include <QSslServer>

#include <functional>

namespace backend {

// The open connections of each peer address, over any number of listening servers: a server
// admits a new connection only while its address holds fewer than the limit (0: no limit). A
// QObject so that the sockets it counts stop reporting to it when it goes first.
class ConnectionBudget : public QObject {
    Q_OBJECT
public:
    void setLimit(int perAddress) { m_limit = perAddress; }
    int limit() const { return m_limit; }
    // Counts a connection of the address; false (nothing counted) when it is at its limit.
    bool admit(const QHostAddress& address);
    void release(const QHostAddress& address);
    int count(const QHostAddress& address) const { return m_open.value(key(address)); }
    int refused() const { return m_refused; }

private:
    static QString key(const QHostAddress& address);

    int m_limit = 0;
    QHash<QString, int> m_open;
    int m_refused = 0;
};

// A TLS server that holds every connection to its budget, from the moment the connection is
// accepted until its socket is deleted: a connection over the budget is closed at once, before
// any TLS work is spent on it.
class GuardedSslServer : public QSslServer {
    Q_OBJECT
public:
    explicit GuardedSslServer(QObject* parent = nullptr) : QSslServer(parent) { setHandshakeTimeout(defaultHandshakeTimeout()); }
    // How long a client has to finish its TLS handshake on the servers made from now on (10 s
    // unless set: the back end's command line sets it, a test on a loaded machine gives more).
    static int defaultHandshakeTimeout() { return handshakeTimeoutSetting(); }
    static void setDefaultHandshakeTimeout(int ms) { handshakeTimeoutSetting() = ms > 0 ? ms : 10000; }
    void setBudget(ConnectionBudget* budget) { m_budget = budget; }
    // Called with every socket made for an admitted connection, before its handshake, so that a
    // watcher connected now sees its bytes before anyone who connects once it is handed over.
    void setSocketHook(std::function<void(QSslSocket*)> hook) { m_hook = std::move(hook); }

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    static int& handshakeTimeoutSetting()
    {
        static int ms = 10000;
        return ms;
    }
    ConnectionBudget* m_budget = nullptr;
    std::function<void(QSslSocket*)> m_hook;
};

} // namespace backend
