/*
 * Works out a security's corporate events afresh on each call and keeps none of them. Dividends
 * and splits are read from the price history, while reports, notices and buybacks come from one
 * walk over the calendar quarters that the day bars span. That walk mixes the company's financial
 * figures with random draws seeded from the security's code, so the order and number of draws are
 * part of the result. The lookup of a single notice holds no table of ids: it takes the day out of
 * the id, builds that one day's events again and picks the match.
 */
#include "backend/market/InfoMineData.h"

#include "backend/FixedHash.h"
#include "backend/market/CompanyFinancials.h"
#include "backend/market/MarketListHandlers.h"
#include "backend/market/PriceHistory.h"
#include "backend/market/SimulatedMarket.h"

#include <QJsonArray>

#include <cmath>
#include <random>

namespace backend {

namespace {

QString infoNumber(double v) { return QString::number(v, 'f', 2); }

} // namespace

QJsonObject infoMinesOf(const PriceHistory& history, const SimSecurity& sec, const QDate& from, const QDate& to)
{
    // Both ends are inclusive, so passing the same day twice selects just that day.
    auto inRange = [&](const QDate& d) { return (!from.isValid() || d >= from) && (!to.isValid() || d <= to); };
    QJsonArray dividends, splits, reports, notices, buybacks;
    // The events of the whole past, as the K-lines reach it.
    for (const HistoryEvent& e : history.events(sec, PriceHistory::Reach::Whole)) {
        if (!inRange(e.date))
            continue;
        const QString date = e.date.toString(QStringLiteral("yyyyMMdd"));
        // Two separate tests, as one event can carry both a dividend and a split. A ratio of 1 or
        // less adds no split entry.
        if (e.dividend > 0)
            dividends.append(QJsonObject{{QStringLiteral("date"), date},
                                         {QStringLiteral("message"),
                                          QStringLiteral("Cash dividend %1 per share").arg(infoNumber(e.dividend))}});
        if (e.ratio > 1)
            splits.append(QJsonObject{{QStringLiteral("date"), date},
                                      {QStringLiteral("message"), QStringLiteral("1 share split into %1").arg(e.ratio)},
                                      {QStringLiteral("type"), QStringLiteral("1")}});
    }
    // Without day bars the last three lists stay empty, but their keys are still in the answer.
    const QList<HistoryBar> days = history.dayBars(sec);
    if (!days.isEmpty()) {
        std::mt19937 rng(fixedTextHash(sec.code));
        const QDate today = days.last().date;
        const double shares = marketlists::companyFigures(sec).shares;
        // A recent listing published nothing before its listing day.
        const QDate listed = history.listingDay(sec);
        const QString currency = sec.market == 0 ? QStringLiteral("HKD") : sec.market == 2 ? QStringLiteral("USD")
                                                                                           : QStringLiteral("CNY");
        // The added days bring the date back to the month's end, since addMonths keeps the day
        // number: 30 September gives 30 December, then 31 - 30 = 1 day more makes 31 December.
        for (QDate quarterEnd(days.first().date.year(), 3, 31); quarterEnd <= days.last().date;
             quarterEnd = quarterEnd.addMonths(3).addDays(quarterEnd.addMonths(3).daysInMonth() - quarterEnd.addMonths(3).day())) {
            const QDate published = quarterEnd.addDays(45);
            // The draws happen for every quarter, so a range gives the same figures as the whole.
            // The company's reported quarter (the draws stay, so the marks after them keep theirs).
            rng(), rng(), rng();
            const financials::Period q = financials::quarter(sec, quarterEnd, today);
            const financials::Period yearBefore = financials::quarter(sec, quarterEnd.addYears(-1), today);
            const QString eps = infoNumber(shares > 0 ? q.profit / shares : 0);
            const QString revenue = QString::number(std::llround(q.revenue));
            // Dividing by the absolute value keeps the sign right after a loss: from -50 to 25
            // gives 75 / 50 * 100 = 150.00. A zero profit the year before gives 0.00.
            const QString growth = infoNumber(
                std::fabs(yearBefore.profit) > 0 ? (q.profit - yearBefore.profit) / std::fabs(yearBefore.profit) * 100 : 0);
            // About one quarter in three. Other markets skip this draw altogether, which keeps the
            // sequence steady because a security's market is the same for all its quarters.
            const bool buyback = (sec.market == 0 || sec.market == 2) && rng() % 3 == 0;
            // 100 to 999 thousand shares; the amount below is 10 to 99 million. Both are drawn
            // even without a buyback.
            const QString repoNum = QString::number(qint64(100 + rng() % 900) * 1000);
            const QString repoAmt = QString::number(qint64(10 + rng() % 90) * 1000000);
            // Has to stay below the draws, or skipped quarters would shift them.
            if (published > days.last().date)
                continue;
            const QString date = published.toString(QStringLiteral("yyyyMMdd"));
            if (inRange(published) && !(listed.isValid() && published < listed)) {
                reports.append(QJsonObject{{QStringLiteral("date"), date},
                                           {QStringLiteral("currency"), currency},
                                           {QStringLiteral("eps"), eps},
                                           {QStringLiteral("totalRevenue"), revenue},
                                           {QStringLiteral("netProfitGrowthRatio"), growth},
                                           {QStringLiteral("quarterEnd"), quarterEnd.toString(QStringLiteral("yyyyMMdd"))}});
                notices.append(QJsonObject{{QStringLiteral("date"), date},
                                           {QStringLiteral("id"), QStringLiteral("%1-%2").arg(sec.code, date)},
                                           {QStringLiteral("headLine"), QStringLiteral("Results for the quarter ended %1")
                                                                            .arg(quarterEnd.toString(QStringLiteral("yyyy-MM-dd")))}});
            }
            // The buyback's own date is tested, a week after the report: for the quarter to 31
            // March, published 15 May, it falls on 22 May, so a range starting 20 May holds the
            // buyback without its report.
            if (buyback && inRange(published.addDays(7)) && published.addDays(7) <= days.last().date
                && !(listed.isValid() && published.addDays(7) < listed))
                buybacks.append(QJsonObject{{QStringLiteral("date"), published.addDays(7).toString(QStringLiteral("yyyyMMdd"))},
                                            {QStringLiteral("currency"), currency},
                                            {QStringLiteral("repoNum"), repoNum},
                                            {QStringLiteral("repoAmt"), repoAmt}});
        }
    }
    return QJsonObject{{QStringLiteral("dividendDTOList"), dividends},
                       {QStringLiteral("splitDTOList"), splits},
                       {QStringLiteral("finreportDTOList"), reports},
                       {QStringLiteral("noticeDTOList"), notices},
                       {QStringLiteral("repurchaseDTOList"), buybacks}};
}

// Report may be null, and is left untouched when no notice matches.
QJsonObject infoMineNotice(const PriceHistory& history, const SimSecurity& sec, const QString& id, QJsonObject* report)
{
    // "<code>-<yyyyMMdd>"
    const QString prefix = sec.code + u'-';
    if (!id.startsWith(prefix))
        return {};
    const QDate day = QDate::fromString(id.mid(prefix.size()), QStringLiteral("yyyyMMdd"));
    if (!day.isValid())
        return {};
    // Notices and reports are added in pairs with the same date, so this one-day range also holds
    // the notice's report.
    const QJsonObject all = infoMinesOf(history, sec, day, day);
    for (const auto& n : all.value(u"noticeDTOList").toArray()) {
        if (n.toObject().value(u"id").toString() != id)
            continue;
        if (report)
            for (const auto& r : all.value(u"finreportDTOList").toArray())
                if (r.toObject().value(u"date") == n.toObject().value(u"date"))
                    *report = r.toObject();
        return n.toObject();
    }
    // A well-formed id whose day has no notice ends here.
    return {};
}

} // namespace backend
