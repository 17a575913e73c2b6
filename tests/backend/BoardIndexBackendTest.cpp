// An industry or concept board is an index of its members: its past days move with its members'
// days, its previous close is where that past ends (each board its own figure, not a base of
// 1000), and the live board starts from it; the snapshot, the time-sharing chart and the day
// K-lines agree on it.
#include "backend/BackendServer.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/MarketListHandlers.h"
#include "backend/market/PriceHistory.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/market/TradeQuoteHandlers.h"
#include "proto/basic_data.pb.h"
#include "proto/chart_data.pb.h"
#include "proto/envelope.pb.h"
#include "proto/quote_snapshot.pb.h"
#include "tests/backend/InProcessAnswers.h"
#include "tests/support/BackendServerFixture.h"

#include <QSet>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

using namespace backend;

namespace {

class BoardIndexBackend : public qvtest::BackendServerFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(startServer(QStringLiteral("BK1001")));
        // A Tuesday morning in Hong Kong, the afternoon before in New York.
        standClockAt(QDateTime(QDate(2026, 12, 29), QTime(11, 0), QTimeZone("Asia/Hong_Kong")));
    }

    template <class Out>
    Out ask(int type, const google::protobuf::Message& payload)
    {
        return qvtest::askQuoteHandlerAs<Out>(*server, type, payload, "w-boards");
    }
};

double correlation(const std::vector<double>& a, const std::vector<double>& b)
{
    const double n = double(a.size());
    double ma = 0, mb = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        ma += a[i] / n;
        mb += b[i] / n;
    }
    double sab = 0, saa = 0, sbb = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        sab += (a[i] - ma) * (b[i] - mb);
        saa += (a[i] - ma) * (a[i] - ma);
        sbb += (b[i] - mb) * (b[i] - mb);
    }
    return saa > 0 && sbb > 0 ? sab / std::sqrt(saa * sbb) : 0;
}

} // namespace

TEST_F(BoardIndexBackend, ABoardIsTheIndexOfItsMembersFromItsPastToItsLiveLevel)
{
    PriceHistory history(*live(), tradequotes::entitlementsOf(*server));
    QStringList boards;
    for (const SimSecurity& s : server->market().securities()) {
        const int kind = boardKindOf(s.dataType);
        if ((kind == 1 || kind == 2) && s.follows.isEmpty() && !marketlists::boardMembers(server->market(), s).isEmpty())
            boards << s.code;
    }
    ASSERT_GE(boards.size(), 8);
    QSet<QString> preCloses;
    for (const QString& code : boards) {
        SCOPED_TRACE(code.toStdString());
        const SimSecurity* board = server->market().find(code);
        const LiveQuote* q = live()->quote(code);
        ASSERT_TRUE(board && q);
        const QDate today = history.today(*board);
        QList<HistoryBar> days = history.dayBars(*board);
        days.removeIf([&](const HistoryBar& b) { return b.date >= today; });
        ASSERT_GT(days.size(), 100);
        const HistoryBar& last = days.last();

        // The snapshot's previous close, the live board's and the time-sharing chart's: where its
        // past ends.
        HqBasicDataQueryBasicRequest basic;
        basic.set_securitycode(code.toStdString());
        const std::string preClose =
            ask<HqQueryBasicResponse>(HqBasicDataQueryBasicRequestMsgType, basic).data().precloseprice();
        EXPECT_NEAR(QString::fromStdString(preClose).toDouble(), last.close, 0.005);
        EXPECT_NEAR(q->preClose, last.close, 0.005);
        preCloses.insert(QString::fromStdString(preClose));
        HqRealTimeQueryMinuteTimeRequestV2 minutes;
        minutes.set_securitycode(code.toStdString());
        minutes.set_datatype(board->dataType.toStdString());
        const auto sharing = ask<HqMinuteLineDataResponse>(HqRealTimeQueryMinuteTimeRequestMsgTypeV2, minutes);
        EXPECT_EQ(sharing.precloseprice(), preClose);
        if (!q->minutes.isEmpty())
            EXPECT_LT(std::abs(q->minutes.first().open / q->preClose - 1), 0.03) << "the live board starts from it";

        // The day K-lines end their past on that close, and today's bar starts from it.
        HqHistoryQueryKlineRequestV2 kline;
        kline.set_securitycode(code.toStdString());
        kline.set_type("2");
        kline.set_limit("5");
        const auto bars = ask<HqHistoryQueryKlineResponse>(125, kline);
        ASSERT_GT(bars.data_size(), 1);
        bool found = false;
        for (const auto& b : bars.data()) {
            if (b.klinedate() == last.date.toString(QStringLiteral("yyyy-MM-dd")).toStdString()) {
                EXPECT_EQ(b.close(), preClose);
                found = true;
            } else if (b.klinedate() == today.toString(QStringLiteral("yyyy-MM-dd")).toStdString()) {
                EXPECT_EQ(b.preclose(), preClose);
            }
        }
        EXPECT_TRUE(found);

        // Its past volume is on the scale the live board trades.
        std::vector<double> volumes;
        for (qsizetype i = days.size() - 20; i < days.size(); ++i)
            volumes.push_back(double(days[i].volume));
        std::sort(volumes.begin(), volumes.end());
        const double perDay = double(live()->figures(code).avgVolume);
        ASSERT_GT(perDay, 0);
        EXPECT_GT(volumes[10] / perDay, 0.3);
        EXPECT_LT(volumes[10] / perDay, 3.0);

        // Its past moves with its members' (an index of them by their value, as the live board
        // weighs them; not a walk of its own).
        const QList<const SimSecurity*> members = marketlists::boardMembers(server->market(), *board);
        std::map<QDate, std::pair<double, double>> memberReturns;
        for (const SimSecurity* m : members) {
            const double value = m->sharesIssued > 0 ? double(m->sharesIssued) * m->lastClose : std::max(1.0, m->avgTurnover) * 100;
            for (const HistoryBar& b : history.dayBars(*m))
                if (b.date < today && b.preClose > 0) {
                    auto& [sum, weights] = memberReturns[b.date];
                    sum += value * (b.close / b.preClose - 1);
                    weights += value;
                }
        }
        std::vector<double> own, theirs;
        for (qsizetype i = days.size() - 120; i < days.size(); ++i) {
            const auto it = memberReturns.find(days[i].date);
            if (it == memberReturns.end() || !(days[i].preClose > 0))
                continue;
            own.push_back(days[i].close / days[i].preClose - 1);
            theirs.push_back(it->second.first / it->second.second);
        }
        ASSERT_GT(own.size(), 100u);
        EXPECT_GT(correlation(own, theirs), 0.8);
    }
    EXPECT_EQ(preCloses.size(), qsizetype(boards.size())) << "each board its own level";
    EXPECT_FALSE(preCloses.contains(QStringLiteral("1000.00")));
}
