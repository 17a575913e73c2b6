/*
 * Ties answers about attached orders to the fetch that asked for them, and caches the orders by
 * their first entrustNo. sent() files a request under its id and take() hands it out once, so a
 * second answer with that id finds nothing. The cache is a plain list searched from the front.
 */
#include "trade/model/orderactions/AttachedOrders.h"

namespace qv {

namespace {

struct Marker {
    AttachedOrders::Mode mode;
    const char* text;
};
// Tested in this order, as the answers are.
constexpr Marker kMarkers[] = {{AttachedOrders::Details, "_addOrder"},
                               {AttachedOrders::Amend, "_todayOrder"},
                               {AttachedOrders::Cache, "_All"}};

} // namespace

QString AttachedOrders::suffix(Mode mode, qint64 number)
{
    for (const Marker& m : kMarkers)
        if (m.mode == mode)
            return QString::fromLatin1(m.text) + QString::number(number);
    return {};
}

std::optional<AttachedOrders::Parsed> AttachedOrders::parseSuffix(const QString& requestId)
{
    // The table's order decides, not the position in the id: one holding both "_All5" and
    // "_todayOrder3" parses as Amend with 3.
    for (const Marker& m : kMarkers) {
        const QString marker = QString::fromLatin1(m.text);
        const qsizetype at = requestId.indexOf(marker);
        if (at < 0)
            continue;
        qsizetype end = at + marker.size();
        const qsizetype start = end;
        // suffix() can write a negative number, so a leading minus belongs to it.
        if (end < requestId.size() && requestId[end] == u'-')
            ++end;
        while (end < requestId.size() && requestId[end].isDigit())
            ++end;
        bool ok = false;
        const qint64 number = requestId.mid(start, end - start).toLongLong(&ok);
        // A marker with no digits, or a number too large for qint64, still yields its mode, with
        // number 0.
        return Parsed{m.mode, ok ? number : 0};
    }
    return std::nullopt;
}

void AttachedOrders::sent(const QString& requestId, Mode mode, const UserTradeModel& row)
{
    m_pending.insert(requestId, {mode, row});
}

std::optional<AttachedOrders::Pending> AttachedOrders::take(const QString& requestId)
{
    const auto it = m_pending.find(requestId);
    if (it == m_pending.end())
        return std::nullopt;
    // Copied before the erase, which invalidates the iterator.
    Pending p = *it;
    m_pending.erase(it);
    return p;
}

void AttachedOrders::store(const CondOrder& order)
{
    // Without an entrustNo there is no key to find or replace the entry by.
    if (order.entrustno_size() == 0)
        return;
    for (CondOrder& entry : m_cache) {
        if (entry.entrustno_size() > 0 && entry.entrustno(0) == order.entrustno(0)) {
            entry = order;
            return;
        }
    }
    m_cache.append(order);
}

void AttachedOrders::remove(const QString& entrustId)
{
    const std::string id = entrustId.toStdString();
    for (qsizetype i = 0; i < m_cache.size(); ++i) {
        if (m_cache[i].entrustno_size() > 0 && m_cache[i].entrustno(0) == id) {
            m_cache.removeAt(i);
            return;
        }
    }
}

const CondOrder* AttachedOrders::find(const QString& entrustId) const
{
    const std::string id = entrustId.toStdString();
    for (const CondOrder& entry : m_cache)
        if (entry.entrustno_size() > 0 && entry.entrustno(0) == id)
            return &entry;
    return nullptr;
}

} // namespace qv
