/*
 * Ranks the stocks of the simulated Hong Kong market on one date and writes each ranking as a
 * protobuf answer. The three rankings take the same path: walk data.stocks(), pass over stocks
 * that the static tests of BuybackRecords rule out, find the date's record with dayOf, sort the
 * rows and fill in the message. Nothing is kept between calls; the records come from the
 * BuybackRecords passed in, which caches them per security. The two short-selling rankings stop at
 * kRankingCount rows, while the buyback ranking is paged.
 */
#include "backend/buyback/BuybackRankings.h"

#include "backend/buyback/BuybackRecords.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/trade/TradeAnswers.h"
#include "proto/buyback_short_sell.pb.h"

#include <algorithm>
#include <optional>

namespace backend::buyback {

namespace {

using tradeanswers::fieldBytes;
using tradeanswers::isoText;

// Fixed notation, so large amounts never turn into exponents: 1234567.891 with 2 decimals gives
// "1234567.89".
std::string rankNum(double v, int decimals) { return fieldBytes(QString::number(v, 'f', decimals)); }
QString rankBare(const SimSecurity& s) { return s.code.endsWith(u".HK") ? s.code.left(s.code.size() - 3) : s.code; }

// One candidate row: a borrowed pointer to the security and a copy of its record, so the row
// outlives the list that dayOf searched.
template <class Day>
struct Ranked {
    const SimSecurity* sec = nullptr;
    Day day;
};

// The record of a security on one date, if it has one.
template <class Day>
std::optional<Day> dayOf(const QList<Day>& days, const QDate& date)
{
    // Days run oldest first: search from the end, where the recent dates are.
    for (qsizetype i = days.size() - 1; i >= 0; --i) {
        if (days.at(i).date == date)
            return days.at(i);
        // An older date means the wanted one is missing, since the days ascend. Looking for the
        // 5th in 3, 4, 6 stops at 4.
        if (days.at(i).date < date)
            break;
    }
    // Reached for an empty list, a gap, or a date before the first record; the rankings then leave
    // the security out.
    return std::nullopt;
}

} // namespace

// Stocks only, as stocks() leaves ETFs out, although the marketShare that shortDays fills in is
// measured against a market total that includes them. That total is summed over all shortable
// securities when the date isn't in its cache, so a first call costs far more than later ones.
std::shared_ptr<ShortSellListResponse> shortSellRanking(const BuybackRecords& data, const QDate& day)
{
    QList<Ranked<ShortDay>> rows;
    for (const SimSecurity* sec : data.stocks())
        if (!BuybackRecords::shortable(*sec)) // no records to make
            continue;
        else if (const auto d = dayOf(data.shortDays(*sec), day); d && d->shares > 0)
            rows.append({sec, *d});
    // Compares the unrounded ratios, so two rows that both print 12.35 may still be ordered by
    // their further digits. The code settles exact ties and keeps the order the same from call to
    // call.
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        return a.day.ratio != b.day.ratio ? a.day.ratio > b.day.ratio : a.sec->code < b.sec->code;
    });
    auto answer = std::make_shared<ShortSellListResponse>();
    for (qsizetype i = 0; i < rows.size() && i < kRankingCount; ++i) {
        const auto& r = rows.at(i);
        ShortSell* s = answer->add_shortsell();
        s->set_sharecode(fieldBytes(rankBare(*r.sec)));
        s->set_sharename(fieldBytes(r.sec->nameCn));
        s->set_shortselldate(isoText(r.day.date));
        s->set_shortsellnum(fieldBytes(QString::number(r.day.shares)));
        s->set_shortsellamount(rankNum(r.day.amount, 2));
        s->set_shortsellavgprice(rankNum(r.day.average, 3));
        s->set_shortsellpercent(rankNum(r.day.ratio, 2));
        s->set_shortsellbigpercent(rankNum(r.day.marketShare, 2));
        s->set_closeprice(rankNum(r.day.close, 3));
        s->set_openprice(rankNum(r.day.open, 3));
        s->set_precloseprice(rankNum(r.day.preClose, 3));
    }
    return answer;
}

// The day has to be a report date: positions are dated on the last trading day of a week, and
// dayOf wants an exact match, so a midweek date usually gives an answer without rows.
std::shared_ptr<NotClosePositionShortSellListResponse> openShortRanking(const BuybackRecords& data, const QDate& day)
{
    QList<Ranked<ShortPosition>> rows;
    for (const SimSecurity* sec : data.stocks())
        if (!BuybackRecords::shortable(*sec)) // no records to make
            continue;
        else if (const auto p = dayOf(data.positions(*sec), day); p && p->shares > 0)
            rows.append({sec, *p});
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        return a.day.percentOfIssued != b.day.percentOfIssued ? a.day.percentOfIssued > b.day.percentOfIssued
                                                              : a.sec->code < b.sec->code;
    });
    auto answer = std::make_shared<NotClosePositionShortSellListResponse>();
    for (qsizetype i = 0; i < rows.size() && i < kRankingCount; ++i) {
        const auto& r = rows.at(i);
        NotClosePositionShortSell* s = answer->add_shortsell();
        s->set_shortselldate(isoText(r.day.date));
        s->set_sharecode(fieldBytes(rankBare(*r.sec)));
        s->set_sharename(fieldBytes(r.sec->nameCn));
        s->set_shortsellshares(fieldBytes(QString::number(r.day.shares)));
        // The open position valued at the report day's close, not at its cost: 10000 shares at 2.5
        // give 25000.00.
        s->set_shortsellamount(rankNum(r.day.shares * r.day.close, 2));
        s->set_weekshortsellshares(fieldBytes(QString::number(r.day.weekSold)));
        s->set_weekshortsellamount(rankNum(r.day.weekSoldAmount, 2));
        s->set_issuedsecuritiespercent(rankNum(r.day.percentOfIssued, 4));
        s->set_weekshortsellchange(fieldBytes(QString::number(r.day.change)));
        s->set_notclosepositiongainloss(rankNum(r.day.gainLoss, 2));
        s->set_close(rankNum(r.day.close, 3));
        s->set_preclose(rankNum(r.day.preClose, 3));
    }
    return answer;
}

std::shared_ptr<HkBuyBackListResponse> buyBackRanking(const BuybackRecords& data, const QDate& day, int pageNo,
                                                      int pageSize)
{
    // No test for zero shares is needed here, unlike in the short-selling rankings: a buyback day
    // is made with at least 100 shares.
    QList<Ranked<BuybackDay>> rows;
    for (const SimSecurity* sec : data.stocks())
        if (!BuybackRecords::buysBack(*sec)) // no records to make
            continue;
        else if (const auto b = dayOf(data.buybacks(*sec), day))
            rows.append({sec, *b});
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        return a.day.amount != b.day.amount ? a.day.amount > b.day.amount : a.sec->code < b.sec->code;
    });
    auto answer = std::make_shared<HkBuyBackListResponse>();
    // A page size of 0 or less means kRankingCount, and 1000 is cut to 500. The size is therefore
    // at least 1, which the division below relies on.
    const int size = std::clamp(pageSize > 0 ? pageSize : kRankingCount, 1, 500);
    const int page = std::max(1, pageNo);
    answer->set_totalcount(int(rows.size()));
    // Rounds up: 45 rows at 20 a page give 64 / 20 = 3 pages, and no rows give 19 / 20 = 0.
    answer->set_totalpages(int((rows.size() + size - 1) / size));
    answer->set_statuscode(rows.isEmpty() ? "empty" : "");
    // Page 3 of 45 rows at 20 covers rows 40 to 44; a page past the end adds nothing but still
    // carries the totals. The page is widened before multiplying, so a large page number doesn't
    // overflow an int on 64-bit builds.
    for (qsizetype i = qsizetype(page - 1) * size; i < rows.size() && i < qsizetype(page) * size; ++i) {
        const auto& r = rows.at(i);
        HkBuyBack* b = answer->add_hkbuyback();
        b->set_sharecode(fieldBytes(rankBare(*r.sec)));
        b->set_sharename(fieldBytes(r.sec->nameCn));
        b->set_buybackdate(isoText(r.day.date));
        b->set_buybacknum(fieldBytes(QString::number(r.day.shares)));
        b->set_buybackamount(rankNum(r.day.amount, 2));
        b->set_buybackhighestprice(rankNum(r.day.highest, 3));
        b->set_buybackavgprice(rankNum(r.day.average, 3));
        b->set_buybacklowestprice(rankNum(r.day.lowest, 3));
        b->set_buybackpercent(rankNum(r.day.percentOfVolume, 2));
        // The figure is per mille of the issued shares, not percent: 5000 of 10000000 shares give
        // 0.5000.
        b->set_buybacktotalsharespercent(rankNum(r.day.perMilleOfIssued, 4));
    }
    return answer;
}

} // namespace backend::buyback
