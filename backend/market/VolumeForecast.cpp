/*
 * Answers the volume forecast by arithmetic alone: no traded volume is read, only the session
 * length of the security's market and its trading calendar. The security, its market and the
 * minutes are checked in that order, and the first failure ends the request with a refusal. A
 * request that passes gets one share per minute count, in the order sent.
 */
#include "backend/market/VolumeForecast.h"

#include "backend/BackendServer.h"
#include "backend/entitlement/EntitlementService.h"
#include "backend/https/HttpsService.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/market/TradeQuoteHandlers.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>

namespace backend {

namespace {

// Minutes of the regular session of a market (0: no forecast there).
int sessionMinutes(int market)
{
    return market == 0 ? 330 : market == 2 ? 390 : 0;
}

HttpsService::Answer forecastFailure(const QString& message)
{
    HttpsService::Answer a;
    a.respCode = QStringLiteral("1");
    a.respMsg = message;
    return a;
}

} // namespace

void installVolumeForecast(BackendServer& server)
{
    BackendServer* srv = &server;
    server.https().addSignedGetEndpoint(QStringLiteral("/widget/forecast/volume"), [srv](const SignedRequest& r) {
        const QString code = r.buzz.value(u"securityCode").toString();
        const SimSecurity* security = srv->market().find(code);
        if (!security)
            return forecastFailure(QStringLiteral("证券不存在: %1").arg(code));
        // The zero check must stay ahead of the division by day below.
        const int day = sessionMinutes(security->market);
        if (day == 0)
            return forecastFailure(QStringLiteral("该市场没有成交量预测: %1").arg(code));
        const QStringList parts = r.buzz.value(u"minutes").toString().split(u',');
        QList<int> minutes;
        // A missing or empty field splits into one empty part, which fails the number parse and is
        // refused here, before the count check. Both ends are valid: 0 gives 0.0% and the full
        // session 100.0%.
        for (const QString& part : parts) {
            bool ok = false;
            const int m = part.trimmed().toInt(&ok);
            if (!ok || m < 0 || m > day)
                return forecastFailure(QStringLiteral("minutes 无效: %1").arg(r.buzz.value(u"minutes").toString()));
            minutes.append(m);
        }
        if (minutes.size() != 3)
            return forecastFailure(QStringLiteral("minutes 须为三个分钟数"));
        QJsonArray list;
        const QString calendar = tradequotes::calendarOf(security->dataType, false);
        const EntitlementService* calendars = tradequotes::entitlementsOf(*srv);
        // Without an entitlement service the list stays empty and the request still succeeds.
        if (calendars && calendars->isTradingDay(calendar, calendars->today(calendar))) {
            for (int m : minutes) {
                // For a US security, minute 30 gives 30 * 100 / 390 = 7.69, sent as "7.7%".
                const double share = double(m) * 100.0 / double(day);
                list.append(QJsonObject{{QStringLiteral("volumeRatio"), QString::asprintf("%.1f%%", share)}});
            }
        }
        HttpsService::Answer answer;
        answer.data = QJsonObject{{QStringLiteral("volumeList"), list}};
        return answer;
    });
}

} // namespace backend
