#pragma once

// Shared pieces of the quote-push benchmarks: a stream of push frames as they arrive on the
// socket, the decode-only step (inflate, parse, unpack) they are compared with, and a reporter
// that keeps each benchmark's rates for the closing ratios.
#include "core/socket/SocketFrameCodec.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/push.pb.h"

#include <QByteArray>

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace qv::bench {

struct PushStream {
    QByteArray bytes;               // all frames back to back, as they arrive on the socket
    std::vector<QByteArray> bodies; // each frame's deflated body

    // Appends `q` packed into `n` as one deflated push frame.
    void append(const StatisticsNotify& q, PBNotify n)
    {
        qv::QVAnyPacking::pack(q, n.mutable_payload());
        const QByteArray f = qv::socketframe::buildFrame(qv::socketframe::kPush,
                                                         QByteArray::fromStdString(n.SerializeAsString()), true);
        bytes += f;
        bodies.push_back(f.mid(4));
    }
};

// One frame body inflated, parsed and its quote unpacked; adds the quote's price length to
// `sink`. False when any step fails.
inline bool decodeQuotePush(const QByteArray& body, qint64& sink)
{
    const auto plain = qv::socketframe::zlibInflate(body);
    PBNotify n;
    StatisticsNotify q;
    if (plain && n.ParseFromArray(plain->constData(), int(plain->size())) && qv::QVAnyPacking::unpack(n.payload(), &q)) {
        sink += qint64(q.lastprice().size());
        return true;
    }
    return false;
}

// Prints the usual table and keeps, for each of the named counters, each benchmark's value.
class RateReporter : public benchmark::ConsoleReporter {
public:
    explicit RateReporter(std::vector<std::string> counters) : m_counters(std::move(counters)) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs)
            for (const std::string& counter : m_counters) {
                const auto it = run.counters.find(counter);
                if (it != run.counters.end() && run.run_type == Run::RT_Iteration)
                    m_values[counter][run.run_name.function_name] = it->second.value;
            }
    }
    // The counter's value of a benchmark, 0 when it did not report one.
    double value(const std::string& counter, const std::string& benchmark) const
    {
        const auto c = m_values.find(counter);
        if (c == m_values.end())
            return 0;
        const auto b = c->second.find(benchmark);
        return b == c->second.end() ? 0 : b->second;
    }

private:
    std::vector<std::string> m_counters;
    std::map<std::string, std::map<std::string, double>> m_values;
};

} // namespace qv::bench
