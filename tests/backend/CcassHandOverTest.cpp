// The CCASS answers of past days while the day is replayed at start (made over the still market,
// their price history read off the event loop) are those of the ready market, request kind by
// request kind, and the records the live dataset keeps from then are those it makes of its own.
#include "backend/ccass/CcassDataset.h"
#include "backend/ccass/CcassParticipants.h"
#include "backend/ccass/CcassService.h"
#include "backend/market/PriceHistory.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/market/TradeQuoteHandlers.h"
#include "proto/ccass.pb.h"
#include "tests/backend/ReplayHoldFixture.h"

#include <QCryptographicHash>
#include <QTimeZone>

#include <iostream>
#include <memory>

using namespace backend;

namespace {

// One row of the request table. The name is sent as the request id and labels a failure, and it
// must point at text that outlives the list, as the string literals here do. The payload is held
// as the base message type so that different request kinds fit one list, and it may be null for a
// request without a body.
struct HandOverAsked {
    const char* name;
    int type;
    std::shared_ptr<google::protobuf::Message> payload;
};

// T has to be named at the call, since a lambda cannot tell it. The std::function signature then
// gives the lambda's auto& parameter its type. The filling runs before the function returns, so a
// lambda may capture the caller's locals by reference.
template <typename T>
std::shared_ptr<google::protobuf::Message> madeAsk(std::function<void(T&)> fill)
{
    auto m = std::make_shared<T>();
    fill(*m);
    return m;
}

// One of each request kind answered from past days' records, over dates of the last day, an
// older day and ranges across them.
QList<HandOverAsked> everyCcassKindOfPastDays()
{
    // Codes are taken from the participant table by position rather than written out: the first
    // entry and the middle one (index 2 of 5, by integer division). The table must not be empty.
    const std::string custodian = ccass::participants().at(0).code.toStdString();
    const std::string broker = ccass::participants().at(ccass::participants().size() / 2).code.toStdString();
    QList<HandOverAsked> asked;
    // No trade date is set, which leaves the choice of day to the service. The next request names
    // its day, so both ways of settling the date are covered.
    asked.append({"10069 last day", ShareholdingChangeListRequestMsgType, madeAsk<ShareholdingChangeListRequest>([](auto& r) {
                      for (int type = 1; type <= 4; ++type)
                          r.add_types(type);
                      r.set_limit(30);
                  })});
    asked.append({"10069 older day", ShareholdingChangeListRequestMsgType, madeAsk<ShareholdingChangeListRequest>([](auto& r) {
                      r.add_types(3);
                      r.add_types(2);
                      r.set_tradedate("2026-06-15");
                      r.set_limit(10);
                  })});
    asked.append({"10070", ShareBrokerListRequestMsgType, madeAsk<ShareBrokerListRequest>([](auto& r) {
                      r.set_sharecode("00700");
                      r.set_startdate("2026-03-02");
                      r.set_enddate("2026-12-28");
                  })});
    asked.append({"10071 one day", ConcentrationListRequestMsgType, madeAsk<ConcentrationListRequest>([](auto& r) {
                      r.add_types(1);
                      r.set_days("1");
                      r.set_limit(15);
                  })});
    asked.append({"10071 seven days", ConcentrationListRequestMsgType, madeAsk<ConcentrationListRequest>([](auto& r) {
                      r.add_types(1);
                      r.set_days("7");
                      r.set_date("2026-11-20");
                  })});
    asked.append({"10072", ShareSummaryRequestMsgType, madeAsk<ShareSummaryRequest>([](auto& r) {
                      r.set_sharecode("00700.HK");
                      r.set_tradedate("2026-12-28");
                  })});
    // A start date without an end date, and the second page of 40, so the answer depends on an
    // open range and on rows being skipped as well as cut.
    asked.append({"10073", BrokerShareholdingListRequestMsgType, madeAsk<BrokerShareholdingListRequest>([&](auto& r) {
                      r.set_sharecode("00700");
                      r.set_brokercode(custodian);
                      r.set_startdate("2026-01-05");
                      r.set_pagesize(40);
                      r.set_pageno(2);
                  })});
    // The three orderings share one name. Answers are paired with requests by their place in the
    // list, not by name, so a repeated name does no harm. Ordering 2 asks about the middle
    // participant, 1 and 3 about the first.
    for (int orderBy = 1; orderBy <= 3; ++orderBy)
        asked.append({"10074", BrokerShareholdingTopListRequestMsgType,
                      madeAsk<BrokerShareholdingTopListRequest>([&](auto& r) {
                          r.set_brokercode(orderBy == 2 ? broker : custodian);
                          r.set_startdate("2026-11-02");
                          r.set_enddate("2026-12-28");
                          r.set_orderby(orderBy);
                      })});
    asked.append({"10078", ShareBrokerTopListRequestMsgType, madeAsk<ShareBrokerTopListRequest>([](auto& r) {
                      r.set_sharecode("00700");
                      r.set_startdate("2026-10-01");
                      r.set_enddate("2026-12-28");
                      r.set_top(20);
                  })});
    asked.append({"10079", ShareConcentrationListRequestMsgType, madeAsk<ShareConcentrationListRequest>([](auto& r) {
                      r.set_sharecode("00700");
                      r.set_startdate("2026-01-01");
                      r.set_enddate("2026-12-28");
                  })});
    // The same participant and day in four orders, descending. Only the first 50 rows are asked
    // for, so a different order can also change which rows come back.
    for (const char* field : {"holdingCount", "stake", "shareCode", "marketValue"})
        asked.append({"10082", BrokerShareholdingPageRequestMsgType, madeAsk<BrokerShareholdingPageRequest>([&](auto& r) {
                          r.set_brokercode(custodian);
                          r.set_date("2026-12-28");
                          r.set_sortfield(field);
                          r.set_isdesc(true);
                          r.set_pagesize(50);
                      })});
    // The second page of 100 notices of three kinds, joined by commas in one text field. The order
    // of the whole list has to agree before and after for this page to agree.
    asked.append({"10111 all stocks", MarketPositionChangeRequestMsgType, madeAsk<MarketPositionChangeRequest>([](auto& r) {
                      r.set_querytype(1);
                      r.set_remindtype("D1,D3,T1");
                      r.set_pagesize(100);
                      r.set_pageno(2);
                  })});
    asked.append({"10111 one stock", MarketPositionChangeRequestMsgType, madeAsk<MarketPositionChangeRequest>([](auto& r) {
                      r.set_querytype(3);
                      r.set_stockcode("00700");
                      r.add_remindlevel("L3");
                      r.set_lang("en_US");
                  })});
    asked.append({"10085", NotInCCASSLatestChangeRequestMsgType, madeAsk<NotInCCASSLatestChangeRequest>([](auto& r) {
                      r.set_sharecode("00700");
                      r.set_days(60);
                  })});
    // This request has no body: the null pointer is handed on to request() as it is.
    asked.append({"10096", ShortSellDateRequestMsgType, nullptr});
    return asked;
}

// Puts the table of requests to the server over its quote socket and keeps the answers as plain
// bytes, so that two runs of the same table can be compared by position with a simple equality.
class CcassHandOver : public qvtest::ReplayHoldFixture {
protected:
    // Each request's answer (code, message and payload) as bytes, in the table's order.
    QList<QByteArray> answersOf(const QList<HandOverAsked>& asked)
    {
        // Each call opens its own connection and starts with an empty frame reader, so nothing
        // unread from an earlier run can slip into this one.
        auto s = connectTo(server->sockets().port(SocketService::Quote));
        qv::SocketFrameReader reader;
        QList<QByteArray> out;
        for (const HandOverAsked& a : asked) {
            const PBResponse r = exchange(*s, reader, request(a.type, a.name, "", a.payload.get()));
            // EXPECT and not ASSERT: a gtest ASSERT returns without a value and cannot stand in a
            // function that returns a list. Going on after a failure also keeps one entry per
            // request, which the comparison by index relies on.
            EXPECT_EQ(r.requestid(), a.name);
            EXPECT_EQ(r.responsecode(), 0) << a.name << ": " << r.responsemsg();
            // The request id is left out of the bytes and checked above. With code 0, an empty
            // message and an empty payload the entry is "0||", three bytes.
            out.append(QByteArray::number(r.responsecode()) + '|' + QByteArray::fromStdString(r.responsemsg()) + '|'
                       + QByteArray::fromStdString(r.payload().SerializeAsString()));
        }
        return out;
    }
};

// Runs in two stages. The same table is asked while the replay is held and again once the market
// is ready, and the bytes must match. Then the dataset the server kept is compared, security by
// security and day by day, with one built afresh from the live market.
TEST_F(CcassHandOver, EveryKindOfAnswerIsTheSameBeforeAndAfterTheMarketIsReady)
{
    // QV_CCASS_FULL_MARKET=1 runs it over the full market (to compare one build's digest with another's).
    if (qEnvironmentVariableIntValue("QV_CCASS_FULL_MARKET") == 1)
        universe = UniverseSize::Full;
    // A Tuesday at 11:00 in Hong Kong: past days are answered while the replay is held.
    ASSERT_NO_FATAL_FAILURE(startReplayHeldAt(QDateTime(QDate(2026, 12, 29), QTime(11, 0), QTimeZone("Asia/Hong_Kong"))));
    // Waits until the replay has come to the latch, so that what is asked next is asked of a
    // market that is held and not of one still on its way there.
    ASSERT_TRUE(QTest::qWaitFor([&] { return latch.entered.load(); }, qvtest::deadlineMs(10000)));
    const QList<HandOverAsked> asked = everyCcassKindOfPastDays();
    const QList<QByteArray> early = answersOf(asked);
    // Checked after the early answers are in. Had the market become ready meanwhile, the
    // comparison below would set ready answers against ready answers and prove nothing.
    EXPECT_FALSE(push->isReady());

    // Only now may the replay go on. The wait is longer than the first because the rest of the day
    // has to be replayed within it.
    latch.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return push->isReady(); }, qvtest::deadlineMs(30000)));
    const QList<QByteArray> ready = answersOf(asked);
    // Equal lengths come first, because the loop reads both lists with the index of the request
    // table.
    ASSERT_EQ(ready.size(), early.size());
    QCryptographicHash all(QCryptographicHash::Sha256);
    for (qsizetype i = 0; i < asked.size(); ++i) {
        EXPECT_EQ(ready.at(i), early.at(i)) << asked.at(i).name;
        // Two equal but empty answers would pass the comparison above. Beyond the three bytes of
        // "0||", more than four means that a message or payload really came back.
        EXPECT_GT(early.at(i).size(), 4) << asked.at(i).name << " answered nothing";
        // Fed in the table's order, so adding, removing or moving a row changes the printed digest
        // even when no answer has changed. The digest is printed and not compared with anything
        // here.
        all.addData(early.at(i));
    }
    // The digest of every answer, to compare one build with another.
    std::cout << "[ ccass answers ] " << all.result().toHex().toStdString() << std::endl;

    // The records kept from the still market are those the live market's history makes afresh;
    // a participant's holding is the same read one by one or by the day's row.
    const ccass::CcassDataset* kept = ccass::datasetOf(*server);
    // An ASSERT, because the pointer is dereferenced from here to the end of the test.
    ASSERT_TRUE(kept);
    // Declared before the dataset that is built from it, and so destroyed after it.
    const PriceHistory history(*live(), tradequotes::entitlementsOf(*server));
    const LiveMarket* market = live();
    // The fresh dataset reads the time from the live market through this callable, not from the
    // computer's clock, which has nothing to do with the market's date.
    const ccass::CcassDataset fresh(server->market(), history, [market] { return market->now(); });
    const QList<const SimSecurity*> securities = kept->securities();
    // With no securities the loops below would compare nothing and the test would still pass.
    ASSERT_FALSE(securities.isEmpty());
    for (qsizetype k = 0; k < securities.size(); ++k) {
        const SimSecurity* sec = securities.at(k);
        const QList<QDate> days = kept->days(*sec);
        // The day lists must be equal before anything else, since the index d is used for both
        // datasets and has to mean the same date in each.
        ASSERT_EQ(days, fresh.days(*sec)) << sec->code.toStdString();
        for (int d = 0; d < days.size(); ++d) {
            const QList<qint64> row = kept->holdings(*sec, d);
            ASSERT_EQ(row, fresh.holdings(*sec, d)) << sec->code.toStdString() << " day " << d;
            // The closes are compared exactly, without a tolerance: the same inputs must lead to
            // the same double, not to a close one.
            ASSERT_EQ(kept->close(*sec, d), fresh.close(*sec, d));
            ASSERT_EQ(kept->volume(*sec, d), fresh.volume(*sec, d));
            const QList<ccass::CcassDataset::Transfer> moves = kept->transfers(*sec, d);
            const QList<ccass::CcassDataset::Transfer> again = fresh.transfers(*sec, d);
            // The count is checked before the entries are read by index. The order of a day's
            // transfers counts too, as the entries are compared place by place.
            ASSERT_EQ(moves.size(), again.size());
            for (qsizetype i = 0; i < moves.size(); ++i) {
                EXPECT_EQ(moves.at(i).from, again.at(i).from);
                EXPECT_EQ(moves.at(i).to, again.at(i).to);
                EXPECT_EQ(moves.at(i).shares, again.at(i).shares);
            }
            // The view is kept in a local for as long as the span obtained from it is read, rather
            // than being a temporary that ends with the statement.
            const ccass::CcassDataset::View view = kept->view(*sec);
            const std::span<const qint64> viewed = view.holdings(d);
            ASSERT_EQ(qsizetype(viewed.size()), row.size());
            // One by one on every day of the first securities, on every seventh of the others.
            if (k >= 3 && d % 7 != 0)
                continue;
            // For the fourth security (k = 3) this runs on days 0, 7, 14 and so on. On day 8 the
            // rows, figures and transfers above are still compared, and only the reading one by
            // one is left out.
            for (int p = 0; p < row.size(); ++p) {
                ASSERT_EQ(kept->holding(*sec, d, p), row.at(p)) << sec->code.toStdString() << " day " << d << " participant " << p;
                ASSERT_EQ(viewed[size_t(p)], row.at(p));
            }
        }
    }
}

} // namespace
