#include "backend/trade/WarrantDetail.h"

#include "backend/BackendServer.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/trade/TradeAnswers.h"
#include "proto/warrant_futures_quote.pb.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <cmath>

namespace backend {

using namespace tradeanswers;

namespace warrantdetail {

QDate lastTradeDate(const SimSecurity& security)
{
    static const QRegularExpression kMonth(QStringLiteral("\\b(\\d{2})(\\d{2})\\b"));
    const QRegularExpressionMatch m = kMonth.match(security.nameEn);
    if (!m.hasMatch())
        return {};
    const int year = 2000 + m.captured(1).toInt();
    const int month = m.captured(2).toInt();
    if (month < 1 || month > 12)
        return {};
    QDate day = QDate(year, month, 1).addMonths(1).addDays(-1);
    auto weekday = [](QDate d) {
        while (d.dayOfWeek() > 5)
            d = d.addDays(-1);
        return d;
    };
    day = weekday(day);           // the final weekday of the month
    return weekday(day.addDays(-1)); // trading ends the weekday before
}

double callPrice(const SimSecurity& security, double underlyingClose)
{
    if (security.dataType != u"10003" || underlyingClose <= 0)
        return 0;
    const bool bear = security.nameEn.contains(QStringLiteral("BEAR"));
    return underlyingClose * (bear ? 1.06 : 0.94);
}

} // namespace warrantdetail

void installWarrantDetail(BackendServer& server)
{
    SimulatedMarket& market = server.market();
    OrderEngine& engine = server.orders();
    server.sockets().registerHandler(71, [&market, &engine](const Request& r) {
        const auto req = payloadOf<HqRealTimeRefreshWarrantsRequest>(r);
        if (!req)
            return fail(30001, QStringLiteral("窝轮请求无效"));
        // securityCodes: a JSON list of {"securityCode", "dataType"}.
        const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(req->securitycodes()));
        if (!doc.isArray())
            return fail(30001, QStringLiteral("证券代码列表无效"));
        auto out = std::make_shared<HqWarrantDataResponse>();
        for (const QJsonValue& v : doc.array()) {
            const QString code = v.toObject().value(u"securityCode").toString();
            const SimSecurity* sec = market.find(code);
            if (!sec || (sec->dataType != u"10003" && sec->dataType != u"10004"))
                continue;
            HqWarrantDataVO* vo = out->add_data();
            vo->set_securitycode(code.toStdString());
            vo->set_datatype(sec->dataType.toStdString());
            vo->set_name(sec->nameCn.toStdString());
            vo->set_lastprice(QString::number(engine.currentPrice(code), 'f', 3).toStdString());
            const QDate last = warrantdetail::lastTradeDate(*sec);
            if (last.isValid())
                vo->set_ltradedate(last.toString(QStringLiteral("yyyyMMdd")).toStdString());
            const SimSecurity* under = market.find(sec->other0);
            const double call = warrantdetail::callPrice(*sec, under ? under->lastClose : 0);
            if (call > 0) {
                const double now = engine.currentPrice(sec->other0);
                vo->set_recoveryprice(QString::number(call, 'f', 3).toStdString());
                if (now > 0)
                    vo->set_recoverypricerate(
                        (QString::number(std::abs(now - call) / now * 100.0, 'f', 2) + u'%').toStdString());
            }
        }
        Answer a;
        a.payload = out;
        return a;
    });
}

} // namespace backend
