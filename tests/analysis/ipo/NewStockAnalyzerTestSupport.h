/*
 * Records what a data service sends and builds screening answers for the widget tests. attach()
 * puts a recorder in place of the service's sender, and the lookups then search the recorded
 * messages by type. The answer builder and analyzerCode() form codes in the same way, so a test
 * can name the stock of a given row.
 */
#pragma once

// Captured requests of the analyzer's data services and hand-made answers for its widget tests.
#include "analysis/model/ipo/QVNewStockAnalyzerShareInfo.h"

#include "proto/ipo.pb.h"
#include "proto/screener.pb.h"
#include "proto/watchlist_alert.pb.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace analyzertest {

struct Requests {
    std::vector<std::pair<quint32, std::shared_ptr<google::protobuf::Message>>> sent;

    void attach(QVNewStockAnalyzerShareInfo& service)
    {
        // The sender keeps this pointer, so the recorder must not be moved and must live as long
        // as the service may send.
        service.setSender([this](QVSocketManager::Connection, quint32 type, const google::protobuf::Message& m,
                                 const QString&) {
            // New() makes an empty message of the same concrete type, so the copy is complete
            // although only the base class is known here, and it outlives the caller's message.
            std::shared_ptr<google::protobuf::Message> copy(m.New());
            copy->CopyFrom(m);
            sent.emplace_back(type, copy);
        });
    }
    int count(quint32 type) const
    {
        int n = 0;
        for (const auto& s : sent)
            n += s.first == type;
        return n;
    }
    // Searches from the newest back and returns null when none was sent. The cast is unchecked: T
    // must be the message class that goes with the type. The pointer belongs to the recorder and
    // dies when it is cleared.
    template <class T>
    const T* last(quint32 type) const
    {
        for (auto it = sent.rbegin(); it != sent.rend(); ++it)
            if (it->first == type)
                return static_cast<const T*>(it->second.get());
        return nullptr;
    }
    const StockPickerQueryListRequest* lastScreening() const
    {
        return last<StockPickerQueryListRequest>(HqQueryNewIpoPickResultCodeRequestMsgType);
    }
};

// Three rows give 02500.HK, 02501.HK and 02502.HK. A negative total, the default, means the number
// of rows.
inline NewIpoPickResultResponse screening(int rows, int total = -1)
{
    NewIpoPickResultResponse a;
    for (int i = 0; i < rows; ++i)
        a.add_stocks(QStringLiteral("%1.HK").arg(2500 + i, 5, 10, QLatin1Char('0')).toStdString());
    a.set_totalcount(total < 0 ? rows : total);
    return a;
}

inline std::string analyzerCode(int i) { return QStringLiteral("%1.HK").arg(2500 + i, 5, 10, QLatin1Char('0')).toStdString(); }

} // namespace analyzertest

#include <QTest>

namespace analyzertest {
// Runs the event loop until the condition holds (false when it never does).
inline bool waitUntil(const std::function<bool()>& done, int ms = 10000) { return QTest::qWaitFor(done, qvtest::deadlineMs(ms)); }
} // namespace analyzertest
