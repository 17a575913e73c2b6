// The months of a futures product: the main code and its front month are one contract (every
// figure the same), each further month moves by itself (not the main code's change carried over),
// and the continuous current-month code of the index future gives that month's contract terms.
#include "backend/market/FuturesContractInfo.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/PriceHistory.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/market/TradeQuoteHandlers.h"
#include "proto/basic_data.pb.h"
#include "proto/quote_snapshot.pb.h"
#include "tests/backend/InProcessAnswers.h"
#include "tests/support/BackendServerFixture.h"

#include <QSet>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

using backend::LiveQuote;

class FuturesMonthsBackend : public qvtest::BackendServerFixture {
protected:
    void SetUp() override
    {
        // Tuesday 2026-12-29, 14:30 in Hong Kong: the day session after lunch.
        ASSERT_NO_FATAL_FAILURE(startServerAt(QDateTime(QDate(2026, 12, 29), QTime(14, 30), QTimeZone("Asia/Hong_Kong")),
                                              1, QStringLiteral("HSImain")));
    }
    QStringList months(const char* instrument)
    {
        QStringList codes;
        const QDate day = backend::LiveMarket::tradingDayOf(backend::LiveMarket::kHkFutures, live()->now());
        for (const QDate& m : backend::futures::listedMonths(QString::fromLatin1(instrument), day))
            codes << backend::futures::contractCodeOf(QString::fromLatin1(instrument), m);
        return codes;
    }
};

} // namespace

// A mini contract's month is the full contract's month in a smaller size: each of its months
// stands where the full contract's same month does against its main code (the minis' main codes
// trade at the full ones' prices), on its one-point tick, at every moment of the day.
TEST_F(FuturesMonthsBackend, AMiniContractsMonthsStandWhereTheFullContractsSameMonthsDo)
{
    for (const auto& [mini, full] : {std::pair{"MHI", "HSI"}, std::pair{"MCH", "HHI"}}) {
        SCOPED_TRACE(mini);
        const QStringList minis = months(mini), fulls = months(full);
        ASSERT_EQ(minis.size(), fulls.size());
        for (const QTime at : {QTime(14, 30), QTime(15, 10), QTime(15, 55)}) {
            standClockAt(QDateTime(QDate(2026, 12, 29), at, QTimeZone("Asia/Hong_Kong")));
            const LiveQuote* miniMain = live()->quote(QString::fromLatin1(mini) + QStringLiteral("main"));
            const LiveQuote* fullMain = live()->quote(QString::fromLatin1(full) + QStringLiteral("main"));
            ASSERT_TRUE(miniMain && fullMain);
            for (qsizetype i = 1; i < minis.size(); ++i) {
                SCOPED_TRACE(minis[i].toStdString() + " at " + at.toString().toStdString());
                ASSERT_EQ(minis[i].right(4), fulls[i].right(4));
                const LiveQuote* m = live()->quote(minis[i]);
                const LiveQuote* f = live()->quote(fulls[i]);
                ASSERT_TRUE(m && f);
                EXPECT_NEAR(m->last, miniMain->last * f->last / fullMain->last, 1.0);
            }
        }
    }
}

TEST_F(FuturesMonthsBackend, TheMainCodeIsItsFrontMonthAndEachOtherMonthMovesByItself)
{
    for (const char* instrument : {"HSI", "HHI"}) {
        SCOPED_TRACE(instrument);
        const QStringList codes = months(instrument);
        ASSERT_EQ(codes.size(), 4);
        const LiveQuote* main = live()->quote(QString::fromLatin1(instrument) + QStringLiteral("main"));
        const LiveQuote* front = live()->quote(codes.first());
        ASSERT_TRUE(main && front);
        ASSERT_GT(main->volume, 0);
        EXPECT_EQ(front->last, main->last);
        EXPECT_EQ(front->open, main->open);
        EXPECT_EQ(front->high, main->high);
        EXPECT_EQ(front->low, main->low);
        EXPECT_EQ(front->preClose, main->preClose);
        EXPECT_EQ(front->volume, main->volume);
        EXPECT_EQ(front->turnover, main->turnover);
        EXPECT_EQ(front->bid, main->bid);
        EXPECT_EQ(front->ask, main->ask);

        // The other months: each its own change on the day, its high and low its own minutes'.
        QSet<qint64> changes{qint64(std::llround(main->last - main->preClose))};
        for (int i = 1; i < codes.size(); ++i) {
            SCOPED_TRACE(codes[i].toStdString());
            const LiveQuote* q = live()->quote(codes[i]);
            ASSERT_NE(q, nullptr);
            EXPECT_NEAR(q->last / main->last, 1.0, 0.03);
            changes.insert(std::llround(q->last - q->preClose));
            double high = q->last, low = q->last;
            for (const backend::LiveMinute& m : q->minutes)
                if (m.session == 1 && m.volume > 0) {
                    high = std::max(high, m.high);
                    low = std::min(low, m.low);
                }
            EXPECT_EQ(q->high, high);
            EXPECT_EQ(q->low, low);
            EXPECT_LE(q->low, q->last);
            EXPECT_GE(q->high, q->last);
        }
        EXPECT_GE(changes.size(), 3) << "the months' changes on the day are not one change for all";
    }
}

TEST_F(FuturesMonthsBackend, TheContinuousCurrentMonthCodeGivesItsMonthsTerms)
{
    const QStringList hsi = months("HSI");
    ASSERT_FALSE(hsi.isEmpty());
    HqFuturesContractInfoRequest req;
    req.set_lang("zh_CN");
    req.set_datatype("10009");
    req.set_securitycode(hsi.first().toStdString());
    int status = -1;
    const auto month = qvtest::askQuoteHandlerAs<HqFuturesContractInfoResponse>(*server, 10140, req, "w-months", &status);
    ASSERT_EQ(status, 0);
    req.set_securitycode("999010.HK");
    const auto current = qvtest::askQuoteHandlerAs<HqFuturesContractInfoResponse>(*server, 10140, req, "w-months", &status);
    ASSERT_EQ(status, 0) << "the current month's terms are known";
    EXPECT_FALSE(current.data().expiredate().empty());
    // Answered under the code asked for (the page matches the answer to its security by it),
    // every term the month's.
    EXPECT_EQ(current.data().contractcode(), "999010.HK");
    EXPECT_FALSE(current.data().contractname().empty());
    HqFuturesContractInfoVO terms = month.data();
    terms.set_contractcode(current.data().contractcode());
    terms.set_contractname(current.data().contractname());
    EXPECT_EQ(current.data().SerializeAsString(), terms.SerializeAsString());
}

// The current-month codes' open interest, the day's change in it and the last trading day are
// their month contract's, as the rest of their quote is.
TEST_F(FuturesMonthsBackend, TheContinuousMonthCodesOpenInterestIsItsMonths)
{
    for (const auto& [code, instrument] : {std::pair{"999010.HK", "HSI"}, std::pair{"999050.HK", "HHI"}}) {
        SCOPED_TRACE(code);
        const QStringList codes = months(instrument);
        ASSERT_FALSE(codes.isEmpty());
        HqBasicDataQueryBasicRequest req;
        req.set_securitycode(codes.first().toStdString());
        const HqBasicDataVo month =
            qvtest::askQuoteHandlerAs<HqQueryBasicResponse>(*server, HqBasicDataQueryBasicRequestMsgType, req, "w-months").data();
        req.set_securitycode(code);
        const HqBasicDataVo current =
            qvtest::askQuoteHandlerAs<HqQueryBasicResponse>(*server, HqBasicDataQueryBasicRequestMsgType, req, "w-months").data();
        ASSERT_GT(QString::fromStdString(month.openinterest()).toLongLong(), 0);
        EXPECT_EQ(current.openinterest(), month.openinterest());
        EXPECT_EQ(current.preopeninterest(), month.preopeninterest());
        EXPECT_EQ(current.duedate(), month.duedate());
        // The quote's readers take a contract's last day from its expiry.
        EXPECT_FALSE(month.expiredate().empty());
        EXPECT_EQ(current.expiredate(), month.expiredate());
        EXPECT_EQ(current.presettle(), month.presettle());
        EXPECT_EQ(current.lastprice(), month.lastprice());

        // A list's row of it (a watchlist's) the same.
        HqRealTimeQueryDetailListRequest list;
        list.set_securitycodes(QStringLiteral(R"([{"securityCode":"%1","dataType":"10009"},{"securityCode":"%2","dataType":"10009"}])")
                                   .arg(codes.first(), QString::fromLatin1(code))
                                   .toStdString());
        const auto rows = qvtest::askQuoteHandler<HqRealTimeQueryDetailListResponse>(
            *server, HqRealTimeQueryDetailListRequestMsgType, list);
        ASSERT_TRUE(rows && rows->hqhkdetailvo_size() == 2);
        const HqBasicDetailVo& monthRow = rows->hqhkdetailvo(0).hqbasicdetailvo();
        const HqBasicDetailVo& currentRow = rows->hqhkdetailvo(1).hqbasicdetailvo();
        EXPECT_EQ(monthRow.openinterest(), month.openinterest());
        EXPECT_EQ(currentRow.openinterest(), monthRow.openinterest());
        // The day's change in the open interest (the lists' 日增仓) is the quote's, on every row.
        const qint64 increment = QString::fromStdString(month.openinterest()).toLongLong()
            - QString::fromStdString(month.preopeninterest()).toLongLong();
        for (const HqBasicDetailVo* row : {&monthRow, &currentRow}) {
            ASSERT_FALSE(row->dailyincrement().empty()) << "no day increment";
            EXPECT_EQ(QString::fromStdString(row->dailyincrement()).toLongLong(), increment);
        }
        EXPECT_EQ(currentRow.expiredate(), monthRow.expiredate());
        EXPECT_EQ(currentRow.presettle(), monthRow.presettle());
        EXPECT_EQ(currentRow.lastprice(), monthRow.lastprice());
    }
}

// A main code's list row and its front month's tell one day's change in the open interest (the
// lists' 日增仓), as they tell one open interest: Hong Kong and US futures alike.
TEST_F(FuturesMonthsBackend, AMainCodesDayIncrementIsItsFrontMonths)
{
    for (const char* instrument : {"HSI", "ES", "CL", "GC"}) {
        SCOPED_TRACE(instrument);
        const QString main = QString::fromLatin1(instrument) + QStringLiteral("main");
        const backend::SimSecurity* mainSec = server->market().find(main);
        ASSERT_TRUE(mainSec);
        const QDate day = backend::futures::tradingDate(*mainSec, live()->now());
        const QString month = backend::futures::contractCodeOf(QString::fromLatin1(instrument),
                                                               backend::futures::contractMonthOf(*mainSec, day));
        ASSERT_TRUE(server->market().find(month)) << month.toStdString();
        HqRealTimeQueryDetailListRequest list;
        list.set_securitycodes(QStringLiteral(R"([{"securityCode":"%1","dataType":"%2"},{"securityCode":"%3","dataType":"%2"}])")
                                   .arg(main, mainSec->dataType, month)
                                   .toStdString());
        const auto rows = qvtest::askQuoteHandler<HqRealTimeQueryDetailListResponse>(
            *server, HqRealTimeQueryDetailListRequestMsgType, list);
        ASSERT_TRUE(rows && rows->hqhkdetailvo_size() + rows->hqusdetailvo_size() == 2);
        const auto row = [&](int i) -> const HqBasicDetailVo& {
            return rows->hqhkdetailvo_size() ? rows->hqhkdetailvo(i).hqbasicdetailvo() : rows->hqusdetailvo(i).hqbasicdetailvo();
        };
        ASSERT_FALSE(row(0).dailyincrement().empty());
        EXPECT_EQ(row(0).openinterest(), row(1).openinterest());
        EXPECT_EQ(row(0).dailyincrement(), row(1).dailyincrement()) << main.toStdString() << " against " << month.toStdString();
    }
}

// The status bar's current-month index future is its month's contract, figure for figure (not a
// price stream of its own), under its own code and data type; the next-month code is the second
// month's.
TEST_F(FuturesMonthsBackend, TheContinuousMonthCodesQuoteTheirMonthsContract)
{
    struct Case {
        const char* code;
        const char* instrument;
        int rank;
    } cases[] = {{"999010.HK", "HSI", 0}, {"999011.HK", "HSI", 1}, {"999050.HK", "HHI", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const QStringList codes = months(c.instrument);
        ASSERT_GT(codes.size(), c.rank);
        const LiveQuote* month = live()->quote(codes.at(c.rank));
        const LiveQuote* continuous = live()->quote(QString::fromLatin1(c.code));
        if (!continuous && c.rank > 0)
            continue; // the universe lists no such code
        ASSERT_TRUE(month && continuous);
        ASSERT_GT(month->volume, 0);
        EXPECT_EQ(continuous->code, QString::fromLatin1(c.code));
        EXPECT_EQ(continuous->dataType, QStringLiteral("10009"));
        EXPECT_EQ(continuous->last, month->last);
        EXPECT_EQ(continuous->open, month->open);
        EXPECT_EQ(continuous->high, month->high);
        EXPECT_EQ(continuous->low, month->low);
        EXPECT_EQ(continuous->preClose, month->preClose);
        EXPECT_EQ(continuous->volume, month->volume);
        EXPECT_EQ(continuous->turnover, month->turnover);
        EXPECT_EQ(continuous->bid, month->bid);
        EXPECT_EQ(continuous->ask, month->ask);
        ASSERT_FALSE(continuous->ticks.empty());
        EXPECT_EQ(continuous->ticks.back().seq, month->ticks.back().seq);
        EXPECT_EQ(continuous->ticks.back().price, month->ticks.back().price);
        if (c.rank == 0) {
            const LiveQuote* main = live()->quote(QString::fromLatin1(c.instrument) + QStringLiteral("main"));
            ASSERT_TRUE(main);
            EXPECT_EQ(continuous->last, main->last);
            EXPECT_EQ(continuous->volume, main->volume);
        }
    }
}

// The current-month index future's past days are its month contract's (as a real current-month
// future's history is): the same day bars, and the same minutes of a past day, for every day the
// contract traded; not a series of its own.
TEST_F(FuturesMonthsBackend, TheContinuousMonthCodesPastIsItsMonthsPast)
{
    backend::PriceHistory history(*live(), backend::tradequotes::entitlementsOf(*server));
    struct Case {
        const char* code;
        const char* instrument;
    } cases[] = {{"999010.HK", "HSI"}, {"999050.HK", "HHI"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const QStringList codes = months(c.instrument);
        ASSERT_FALSE(codes.isEmpty());
        const backend::SimSecurity* continuous = server->market().find(QString::fromLatin1(c.code));
        const backend::SimSecurity* month = server->market().find(codes.first());
        ASSERT_TRUE(continuous && month);
        const QList<backend::HistoryBar> own = history.dayBars(*continuous);
        const QList<backend::HistoryBar> of = history.dayBars(*month);
        ASSERT_GT(of.size(), 20);
        ASSERT_EQ(own.size(), of.size());
        for (qsizetype i = 0; i < of.size(); ++i) {
            SCOPED_TRACE(of[i].date.toString(Qt::ISODate).toStdString());
            EXPECT_EQ(own[i].date, of[i].date);
            EXPECT_EQ(own[i].open, of[i].open);
            EXPECT_EQ(own[i].high, of[i].high);
            EXPECT_EQ(own[i].low, of[i].low);
            EXPECT_EQ(own[i].close, of[i].close);
            EXPECT_EQ(own[i].volume, of[i].volume);
            if (HasFailure())
                break;
        }
        // A past day's minutes, and the five-minute bars over the last days.
        const QDate past = of[of.size() - 3].date;
        const QList<backend::HistoryBar> ownMinutes = history.dayMinutes(*continuous, past);
        const QList<backend::HistoryBar> ofMinutes = history.dayMinutes(*month, past);
        ASSERT_FALSE(ofMinutes.isEmpty());
        ASSERT_EQ(ownMinutes.size(), ofMinutes.size());
        EXPECT_EQ(ownMinutes.first().open, ofMinutes.first().open);
        EXPECT_EQ(ownMinutes.last().close, ofMinutes.last().close);
        const QList<backend::HistoryBar> ownFive = history.minuteBars(*continuous, 5, 0, 0, 0, 3, true);
        const QList<backend::HistoryBar> ofFive = history.minuteBars(*month, 5, 0, 0, 0, 3, true);
        ASSERT_EQ(ownFive.size(), ofFive.size());
        ASSERT_FALSE(ofFive.isEmpty());
        EXPECT_EQ(ownFive.first().endMs, ofFive.first().endMs);
        EXPECT_EQ(ownFive.first().close, ofFive.first().close);
    }
}

// The months' past days trade at the pace the live market trades each of them: the front month
// about the main code's (tens of thousands of contracts and more a day), each month further out
// thinner, each month's last days of the same order as its day so far; a past day's money is
// that of its contracts (the price times the contract's size) as today's is, and its minutes add
// up to it.
TEST_F(FuturesMonthsBackend, TheMonthsPastDaysTradeAtTheirLivePace)
{
    backend::PriceHistory history(*live(), backend::tradequotes::entitlementsOf(*server));
    for (const char* instrument : {"HSI", "HHI"}) {
        SCOPED_TRACE(instrument);
        const QStringList codes = months(instrument);
        ASSERT_EQ(codes.size(), 4);
        double nearer = 0;
        for (qsizetype i = 0; i < codes.size(); ++i) {
            SCOPED_TRACE(codes[i].toStdString());
            const backend::SimSecurity* month = server->market().find(codes[i]);
            const LiveQuote* q = live()->quote(codes[i]);
            ASSERT_TRUE(month && q);
            ASSERT_GT(q->volume, 0);
            const QDate today = history.today(*month);
            QList<backend::HistoryBar> past = history.dayBars(*month);
            while (!past.isEmpty() && past.last().date >= today)
                past.removeLast();
            ASSERT_GE(past.size(), 20);
            past = past.mid(past.size() - 5);
            double volume = 0, money = 0;
            for (const backend::HistoryBar& b : past) {
                volume += double(b.volume);
                money += b.turnover;
            }
            const double perDay = volume / double(past.size());
            EXPECT_GT(double(q->volume) / perDay, 0.25) << "today " << q->volume << ", the last days " << perDay;
            EXPECT_LT(double(q->volume) / perDay, 3.0) << "today " << q->volume << ", the last days " << perDay;
            if (i == 0)
                EXPECT_GT(perDay, 10000);
            else
                EXPECT_LT(perDay, nearer) << "a month further out trades less";
            nearer = perDay;
            // Money per contract: the past's and today's alike.
            const double todayPerContract = q->turnover / double(q->volume);
            EXPECT_NEAR(money / volume / todayPerContract, 1.0, 0.1);
            // A past day's minutes add up to its bar.
            const QList<backend::HistoryBar> minutes = history.dayMinutes(*month, past.first().date);
            ASSERT_FALSE(minutes.isEmpty());
            qint64 sum = 0;
            for (const backend::HistoryBar& m : minutes)
                sum += m.volume;
            EXPECT_EQ(sum, past.first().volume);
        }
    }
}
