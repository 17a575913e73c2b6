#include "backend/trade/WarrantDetail.h"

#include "backend/FixedHash.h"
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

bool isPutOrBear(const SimSecurity& security)
{
    const QString name = security.nameEn.toUpper();
    if (security.dataType == u"10003")
        return name.contains(u"BEAR");
    static const QRegularExpression kPut(QStringLiteral("\\b\\d{4} P"));
    return kPut.match(name).hasMatch() || name.endsWith(u" P");
}

void fillWarrantRow(HqWarrantDataVO* vo, const SimSecurity& s, const SimSecurity* under, double last, double preClose,
                    double underNow, const QString& lang)
{
    const auto n3 = [](double v) { return QString::number(v, 'f', 3).toStdString(); };
    const auto n2 = [](double v) { return QString::number(v, 'f', 2).toStdString(); };
    vo->set_securitycode(s.code.toStdString());
    vo->set_datatype(s.dataType.toStdString());
    vo->set_name((lang.startsWith(u"en") ? s.nameEn : lang == u"zh_HK" ? s.nameTw : s.nameCn).toStdString());
    vo->set_lastprice(n3(last));
    vo->set_precloseprice(n3(preClose));
    vo->set_highandlow(n3(preClose > 0 ? last - preClose : 0));
    vo->set_highandlowlimited(n2(preClose > 0 ? (last - preClose) / preClose * 100.0 : 0));
    vo->set_istodaylisting("0");
    vo->set_warranttype(s.dataType == u"10003" ? (isPutOrBear(s) ? "BEAR" : "BULL") : (isPutOrBear(s) ? "PUT" : "CALL"));
    if (!under)
        return;
    vo->set_relatedsecuritycode(under->code.toStdString());
    if (underNow > 0)
        vo->set_relatedlastprice(n3(underNow));
    const double base = under->lastClose;
    if (s.dataType == u"10003") {
        const double call = callPrice(s, base);
        vo->set_recoveryprice(n3(call));
        vo->set_strikeprice(n3(isPutOrBear(s) ? call * 1.01 : call * 0.99));
        if (underNow > 0)
            vo->set_recoverypricerate(n2(std::abs(underNow - call) / underNow * 100.0));
        return;
    }
    // Strike 5 to 14 % out of the money by a fixed hash of the code; ten warrants per share.
    const quint32 h = fixedTextHash(s.code);
    const double away = 0.05 + double(h % 10) / 100.0;
    const double strike = base * (isPutOrBear(s) ? 1.0 - away : 1.0 + away);
    vo->set_strikeprice(n3(strike));
    if (last > 0 && underNow > 0)
        vo->set_leverage(n2(underNow / (last * 10.0) * 0.5));
    vo->set_impliedvolatili(n2((s.volatility > 0 ? s.volatility : 0.3) * 100.0));
    vo->set_premium(n2(base > 0 ? std::abs(strike - base) / base * 100.0 : 0));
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
            const SimSecurity* under = market.find(sec->other0);
            warrantdetail::fillWarrantRow(vo, *sec, under, engine.currentPrice(code), sec->lastClose,
                                          under ? engine.currentPrice(sec->other0) : 0,
                                          QString::fromStdString(req->lang()));
            const QDate last = warrantdetail::lastTradeDate(*sec);
            if (last.isValid())
                vo->set_ltradedate(last.toString(QStringLiteral("yyyyMMdd")).toStdString());
        }
        Answer a;
        a.payload = out;
        return a;
    });
}

} // namespace backend
