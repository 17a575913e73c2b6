#pragma once

#include <QObject>

namespace qv {

// Watches network reachability and posts "KLocalNetworkChangeNotification" on every change with
// the status as object: -1 unknown, 0 not reachable, 1 reachable (wide-area), 2 reachable by Wi-Fi.
// Where no reachability back end can be loaded the network counts as reachable and nothing is
// ever posted, so the connections are left to the heartbeat rule.
class NetworkReachability : public QObject {
    Q_OBJECT
public:
    explicit NetworkReachability(QObject* parent = nullptr);

    // Loads the platform's reachability back end; false when there is none.
    bool start();
    bool hasBackend() const { return m_backend; }
    int currentStatus() const { return m_status; }

    // -1 / 0 / 1 / 2 from the platform's reachability and transport medium.
    static int statusFor(int reachability, int transportMedium);

private:
    void update();

    bool m_backend = false;
    int m_status = 1;
};

} // namespace qv
