#pragma once

#include <QHash>
#include <QJsonObject>
#include <QString>

#include <deque>
#include <functional>

class PBRequest;

namespace backend {

// Counts what the terminal sends: per connection kind, request type and security code (empty for
// requests that name none), the requests of the last ten seconds of wall time and those since the
// back end started. The socket service hands it every request it decodes; the control endpoint
// reads it (GET /socket/rates). Main thread only.
class RequestRates {
public:
    static constexpr qint64 kWindowMs = 10'000;

    // The clock (ms since the epoch) the window is measured on; the wall clock unless a test sets one.
    explicit RequestRates(std::function<qint64()> clock = {});

    // One request received on a channel (0 platform, 1 quote, 2 push).
    void count(int channel, const PBRequest& request);
    void count(int channel, int requestType, const QString& securityCode);

    // {"windowSeconds":10, "uptimeMs":N, "rates":[{"connection":"quote","requestMsgType":123,
    //   "securityCode":"01211.HK","window":N,"total":M}, ...]} sorted by connection, type and code.
    QJsonObject snapshot();

    // The security code a request's payload names (its securityCode or stockCode field, or the
    // codes field of a request for one security), empty when none.
    static QString securityCodeOf(const PBRequest& request);

private:
    struct Key {
        int channel = 0;
        int type = 0;
        QString code;
        bool operator==(const Key& o) const { return channel == o.channel && type == o.type && code == o.code; }
    };
    friend size_t qHash(const Key& k, size_t seed) { return qHashMulti(seed, k.channel, k.type, k.code); }
    struct Counter {
        std::deque<qint64> recent; // receive times within the window
        qint64 total = 0;
    };
    void prune(Counter& counter, qint64 now) const;

    std::function<qint64()> m_clock;
    qint64 m_started = 0;
    QHash<Key, Counter> m_counters;
};

} // namespace backend
