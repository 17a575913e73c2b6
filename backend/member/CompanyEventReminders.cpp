#include "backend/member/CompanyEventReminders.h"

#include "backend/BackendServer.h"
#include "backend/FixedHash.h"
#include "backend/https/HttpsService.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/market/TradeQuoteHandlers.h"
#include "core/common/TextNumber.h"

#include <QJsonObject>
#include <QTimeZone>

#include <random>

namespace backend {

namespace companyevents {

QJsonObject item(const SimSecurity& sec, const char* code, const QString& name, const QString& content)
{
    return {{QStringLiteral("stockCode"), sec.code},
            {QStringLiteral("subEventCode"), QString::fromLatin1(code)},
            {QStringLiteral("subEventName"), name},
            {QStringLiteral("content"), content},
            {QStringLiteral("changeStockCode"), QString()}};
}

// A US company's new ticker after a change of name: its old ticker's first letters with the
// next letter of the alphabet added, so that it never equals the old one.
QString newTickerOf(const QString& code, unsigned draw)
{
    const QString stem = code.left(qMin<qsizetype>(3, code.size()));
    const QChar last = stem.isEmpty() ? QLatin1Char('A') : stem.back();
    const char next = char('A' + ((last.toLatin1() - 'A' + 1 + int(draw % 5)) % 26));
    return stem + QLatin1Char(next);
}

QString day(const QDate& d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

QString currencyOf(const SimSecurity& sec)
{
    return sec.market == 0 ? QStringLiteral("港元") : sec.market == 2 ? QStringLiteral("美元") : QStringLiteral("人民币");
}

} // namespace companyevents

QJsonArray CompanyEventReminders::eventsOf(const SimSecurity& sec, const QDate& today)
{
    using namespace companyevents;
    QJsonArray out;
    // Only listed shares have corporate events here (not indices, boards, warrants or futures).
    const QString kind = sec.dataType.mid(1);
    if (kind != QStringLiteral("0000"))
        return out;
    std::mt19937 rng(fixedTextHash(sec.code + QStringLiteral("|events")));
    // Results: 45 days after the next quarter's end, when that falls within 60 days.
    QDate quarterEnd(today.year(), ((today.month() - 1) / 3) * 3 + 3, 1);
    quarterEnd = QDate(quarterEnd.year(), quarterEnd.month(), quarterEnd.daysInMonth());
    for (QDate q = quarterEnd.addMonths(-3); q <= today.addDays(60); q = q.addMonths(3)) {
        const QDate end(q.year(), q.month(), q.daysInMonth());
        const QDate published = end.addDays(45);
        if (published >= today && published <= today.addDays(60)) {
            const bool interim = end.month() == 6 || end.month() == 12;
            out.append(item(sec, interim ? "101" : "102", interim ? QStringLiteral("业绩公布") : QStringLiteral("业绩预告"),
                            QStringLiteral("%1 公布截至%2的%3").arg(day(published), day(end),
                                                               interim ? QStringLiteral("业绩")
                                                                       : QStringLiteral("季度业绩"))));
            break;
        }
    }
    const unsigned draw = rng();
    if (draw % 2 == 0) {
        const QDate exDate = today.addDays(10 + int(rng() % 40));
        const double perShare = (20 + rng() % 300) / 100.0;
        out.append(item(sec, "201", QStringLiteral("派息"),
                        QStringLiteral("%1 除净，每股派%2%3").arg(day(exDate), QString::number(perShare, 'f', 2),
                                                               currencyOf(sec))));
    }
    if (draw % 7 == 1)
        out.append(item(sec, "203", QStringLiteral("拆股"),
                        QStringLiteral("%1 生效，1股拆为%2股").arg(day(today.addDays(20 + int(rng() % 30))))
                            .arg(2 + rng() % 4)));
    else if (draw % 7 == 2)
        out.append(item(sec, "202", QStringLiteral("合股"),
                        QStringLiteral("%1 生效，每%2股合并为1股").arg(day(today.addDays(20 + int(rng() % 30))))
                            .arg(5 + rng() % 6)));
    if (draw % 5 == 3)
        out.append(item(sec, "502", QStringLiteral("股东大会"),
                        QStringLiteral("%1 召开股东周年大会").arg(day(today.addDays(5 + int(rng() % 50))))));
    // Now and then a US company changes its name and, with it, its ticker.
    if (sec.market == 2 && (fixedTextHash(sec.code + QStringLiteral("|ticker")) >> 8) % 12 == 1) {
        const QString ticker = newTickerOf(sec.code, rng());
        QJsonObject change = item(sec, "601", QStringLiteral("更改代码"),
                                  QStringLiteral("%1 起证券代码由 %2 更改为").arg(day(today.addDays(15 + int(rng() % 30))),
                                                                            sec.code));
        change.insert(QStringLiteral("changeStockCode"), ticker);
        out.prepend(change);
    }
    return out;
}

void installCompanyEventReminders(BackendServer& server)
{
    BackendServer* srv = &server;
    server.https().addSignedEndpoint(CompanyEventReminders::kPath, [srv](const SignedRequest& r) {
        HttpsService::Answer a;
        const QString code = qv::jsonScalarText(r.buzz.value(u"stockCode"));
        const SimSecurity* sec = srv->market().find(code);
        if (!sec) {
            a.respCode = QStringLiteral("1");
            a.respMsg = QStringLiteral("unknown security %1").arg(code);
            return a;
        }
        const LiveMarket* live = tradequotes::liveMarketOf(*srv);
        const QDateTime now = live ? live->now() : QDateTime::currentDateTimeUtc();
        const QDate today = now.toTimeZone(QTimeZone("Asia/Hong_Kong")).date();
        a.respCode = QStringLiteral("0000");
        a.data = CompanyEventReminders::eventsOf(*sec, today);
        return a;
    });
}

} // namespace backend
