#include "backend/member/CompanyEventReminders.h"

#include "backend/BackendServer.h"
#include "backend/FixedHash.h"
#include "backend/https/HttpsService.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/MarketListHandlers.h"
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

// The event texts of one language: simplified Chinese (0), traditional Chinese (1), English (2).
int languageIndex(const QString& lang)
{
    return lang == u"en_US" ? 2 : lang == u"zh_HK" ? 1 : 0;
}

QString text(int language, const char* simplified, const char* traditional, const char* english)
{
    return QString::fromUtf8(language == 2 ? english : language == 1 ? traditional : simplified);
}

QString currencyOf(const SimSecurity& sec, int language)
{
    if (sec.market == 0)
        return text(language, "港元", "港元", " HKD");
    if (sec.market == 2)
        return text(language, "美元", "美元", " USD");
    return text(language, "人民币", "人民幣", " CNY");
}

} // namespace companyevents

QJsonArray CompanyEventReminders::eventsOf(const SimSecurity& sec, const QDate& today, const QString& lang)
{
    using namespace companyevents;
    const int l = languageIndex(lang);
    QJsonArray out;
    // Only listed shares have corporate events here (not indices, boards, warrants or futures,
    // nor a coming listing, which has announced no results date, dividend or split yet).
    const QString kind = sec.dataType.mid(1);
    if (kind != QStringLiteral("0000") || sec.coming)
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
            out.append(item(sec, interim ? "101" : "102",
                            interim ? text(l, "业绩公布", "業績公佈", "Results") : text(l, "业绩预告", "業績預告", "Results preview"),
                            text(l, "%1 公布截至%2的%3", "%1 公佈截至%2的%3", "%1 %3 to %2")
                                .arg(day(published), day(end),
                                     interim ? text(l, "业绩", "業績", "results") : text(l, "季度业绩", "季度業績", "quarterly results"))));
            break;
        }
    }
    const unsigned draw = rng();
    if (draw % 2 == 0) {
        const QDate exDate = today.addDays(10 + int(rng() % 40));
        // A part of the year's dividend the company's yield gives at its price (none when it pays
        // none), not an amount of its own: a penny stock pays fractions of a cent.
        const double part = 0.3 + double(rng() % 300) / 750.0;
        const double perShare = sec.lastClose * marketlists::companyFigures(sec).dividendRatio / 100.0 * part;
        if (perShare >= 0.0005)
            out.append(item(sec, "201", text(l, "派息", "派息", "Dividend"),
                            text(l, "%1 除净，每股派%2%3", "%1 除淨，每股派%2%3", "%1 ex-div, %2%3/share")
                                .arg(day(exDate), QString::number(perShare, 'f', perShare < 0.1 ? 3 : 2), currencyOf(sec, l))));
    }
    if (draw % 7 == 1)
        out.append(item(sec, "203", text(l, "拆股", "拆股", "Share split"),
                        text(l, "%1 生效，1股拆为%2股", "%1 生效，1股拆為%2股", "%1 split, 1 share into %2")
                            .arg(day(today.addDays(20 + int(rng() % 30))))
                            .arg(2 + rng() % 4)));
    else if (draw % 7 == 2)
        out.append(item(sec, "202", text(l, "合股", "合股", "Share consolidation"),
                        text(l, "%1 生效，每%2股合并为1股", "%1 生效，每%2股合併為1股", "%1 consolidation, %2 shares into 1")
                            .arg(day(today.addDays(20 + int(rng() % 30))))
                            .arg(5 + rng() % 6)));
    if (draw % 5 == 3)
        out.append(item(sec, "502", text(l, "股东大会", "股東大會", "General meeting"),
                        text(l, "%1 召开股东周年大会", "%1 召開股東週年大會", "%1 annual general meeting")
                            .arg(day(today.addDays(5 + int(rng() % 50))))));
    // Now and then a US company changes its name and, with it, its ticker.
    if (sec.market == 2 && (fixedTextHash(sec.code + QStringLiteral("|ticker")) >> 8) % 12 == 1) {
        const QString ticker = newTickerOf(sec.code, rng());
        QJsonObject change = item(sec, "601", text(l, "更改代码", "更改代碼", "Ticker change"),
                                  text(l, "%1 起证券代码由 %2 更改为", "%1 起證券代碼由 %2 更改為", "%1 ticker %2 changes to")
                                      .arg(day(today.addDays(15 + int(rng() % 30))), sec.code));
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
        a.data = CompanyEventReminders::eventsOf(*sec, today, r.base.value(u"lang").toString());
        return a;
    });
}

} // namespace backend
