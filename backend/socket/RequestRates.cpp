/*
 * Tallies requests per channel, request type and security code, keeping for each combination the
 * receive times of the last ten seconds and a running total. Counting appends a time and drops
 * expired ones; a snapshot drops them again before it reports, so a combination that has gone
 * quiet still shows a current window.
 */
#include "backend/socket/RequestRates.h"

#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <QDateTime>
#include <QJsonArray>

#include <algorithm>

namespace backend {

namespace {

const char* connectionName(int channel)
{
    return channel == 0 ? "platform" : channel == 1 ? "quote" : "push";
}

} // namespace

RequestRates::RequestRates(std::function<qint64()> clock)
    : m_clock(clock ? std::move(clock) : std::function<qint64()>([] { return QDateTime::currentMSecsSinceEpoch(); }))
{
    // Read from the same clock as the counts, so the uptime in a snapshot also follows a clock set
    // by a test.
    m_started = m_clock();
}

QString RequestRates::securityCodeOf(const PBRequest& request)
{
    if (!request.has_payload())
        return {};
    const auto payload = qv::QVAnyPacking::unpackAny(request.payload());
    if (!payload)
        return {};
    const google::protobuf::Descriptor* d = payload->GetDescriptor();
    const google::protobuf::Reflection* r = payload->GetReflection();
    // The first non-empty match in field order wins; an empty one does not end the search. Names
    // are compared in lower case, so securityCode matches but security_code would not.
    for (int i = 0; i < d->field_count(); ++i) {
        const google::protobuf::FieldDescriptor* f = d->field(i);
        if (f->is_repeated() || f->cpp_type() != google::protobuf::FieldDescriptor::CPPTYPE_STRING)
            continue;
        const QString name = QString::fromStdString(std::string(f->name())).toLower();
        if (name != u"securitycode" && name != u"stockcode")
            continue;
        const QString code = QString::fromStdString(r->GetString(*payload, f));
        if (!code.isEmpty())
            return code;
    }
    return {};
}

void RequestRates::count(int channel, const PBRequest& request)
{
    count(channel, int(request.requestmsgtype()), securityCodeOf(request));
}

void RequestRates::count(int channel, int requestType, const QString& securityCode)
{
    const qint64 now = m_clock();
    // The first request of a combination creates its counter here, and nothing removes it later.
    Counter& c = m_counters[Key{channel, requestType, securityCode}];
    c.recent.push_back(now);
    ++c.total;
    prune(c, now);
}

void RequestRates::prune(Counter& counter, qint64 now) const
{
    // Stops at the first time still in the window, relying on times being appended in rising
    // order. With now at 25000, a request at 15000 is dropped and one at 15001 stays.
    while (!counter.recent.empty() && counter.recent.front() <= now - kWindowMs)
        counter.recent.pop_front();
}

QJsonObject RequestRates::snapshot()
{
    const qint64 now = m_clock();
    // The hash has no stable order, so the keys are sorted to give rows a repeatable one.
    QList<Key> keys = m_counters.keys();
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        return std::tie(a.channel, a.type, a.code) < std::tie(b.channel, b.type, b.code);
    });
    QJsonArray rows;
    for (const Key& k : std::as_const(keys)) {
        Counter& c = m_counters[k];
        // Without this, a counter that receives nothing more would keep its last window count; its
        // row stays, with window 0 and its total.
        prune(c, now);
        rows.append(QJsonObject{{QStringLiteral("connection"), QString::fromLatin1(connectionName(k.channel))},
                                {QStringLiteral("requestMsgType"), k.type},
                                {QStringLiteral("securityCode"), k.code},
                                {QStringLiteral("window"), qint64(c.recent.size())},
                                {QStringLiteral("total"), c.total}});
    }
    return {{QStringLiteral("windowSeconds"), kWindowMs / 1000},
            {QStringLiteral("uptimeMs"), now - m_started},
            {QStringLiteral("rates"), rows}};
}

} // namespace backend
