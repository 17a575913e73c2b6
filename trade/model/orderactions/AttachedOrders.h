#pragma once

#include "net/trade/UserTradeModel.h"
#include "proto/cond_order.pb.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace qv {

// The take-profit/stop-loss orders attached to today's orders: the requests (174) under way with
// what each was for, and the cache the fast price change checks against. An answer is tied to the
// order it was asked for, kept with the request, never to a row index a refresh may have moved.
// Headless; main thread only.
class AttachedOrders {
public:
    // What a fetch is for: the details window, the amendment, or the cache.
    enum Mode { Details = 0, Amend = 1, Cache = 2 };
    static constexpr int kTradeLocked = 20003;
    static constexpr int kTradeTimedOut = 20033;
    static constexpr int kNoConditions = 20034;

    struct Pending {
        Mode mode = Cache;
        UserTradeModel row;
    };
    // The suffix a request id carries for a mode and number ("_addOrder12", "_todayOrder3",
    // "_All12345").
    static QString suffix(Mode mode, qint64 number);
    // The mode and the whole number after the first mode marker of a request id.
    struct Parsed {
        Mode mode;
        qint64 number;
    };
    static std::optional<Parsed> parseSuffix(const QString& requestId);

    // A fetch is sent: the suffix of its request id (unique per fetch) and the order it is for.
    void sent(const QString& suffix, Mode mode, const UserTradeModel& row);
    // The fetch an answer's suffix belongs to, taken out of the pending set; nothing for a
    // stranger's.
    std::optional<Pending> take(const QString& suffix);
    int pendingCount() const { return int(m_pending.size()); }
    QStringList pendingSuffixes() const { return m_pending.keys(); }

    // The cache: one entry per order (the first element of entrustNo).
    void store(const CondOrder& order);
    void remove(const QString& entrustId);
    const CondOrder* find(const QString& entrustId) const;
    const QList<CondOrder>& cache() const { return m_cache; }

private:
    QHash<QString, Pending> m_pending;
    QList<CondOrder> m_cache;
};

} // namespace qv
