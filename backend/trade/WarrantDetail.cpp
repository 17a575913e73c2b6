/*
 * Answers request 71 by reading a JSON list of codes, asking the warrant market for a row per code
 * and letting that market write the records, so both quote paths share one way of filling them.
 * The helpers in warrantdetail serve callers that already hold a security and its prices: they
 * build a row by hand from the same terms, status and figures functions. The market has to be
 * installed before a request arrives, which the installer does first.
 */
#include "backend/trade/WarrantDetail.h"

#include "backend/BackendServer.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/trade/TradeAnswers.h"
#include "backend/warrants/WarrantMarket.h"
#include "backend/warrants/WarrantTerms.h"
#include "proto/warrant_futures_quote.pb.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>


namespace backend {

using namespace tradeanswers;

namespace warrantdetail {

QDate lastTradeDate(const SimSecurity& security)
{
    // One rule for every answer: the warrant market's terms, the live rows and the positions.
    return warrants::expiryOf(security);
}

bool isPutOrBear(const SimSecurity& security)
{
    const warrants::Kind kind = warrants::kindOf(security);
    return kind == warrants::Kind::Put || kind == warrants::Kind::Bear;
}

void fillWarrantRow(HqWarrantDataVO* vo, const SimSecurity& s, const SimSecurity* under, double last, double preClose,
                    double underNow, const QString& lang, QDate marketDay, QDate listed)
{
    // Terms and figures need the underlying; without it the record carries identity, price and
    // kind, and its other fields stay unset.
    if (!under) {
        vo->set_securitycode(s.code.toStdString());
        vo->set_datatype(s.dataType.toStdString());
        vo->set_name((lang.startsWith(u"en") ? s.nameEn : lang == u"zh_HK" ? s.nameTw : s.nameCn).toStdString());
        vo->set_lastprice(QString::number(last, 'f', 3).toStdString());
        vo->set_warranttype(warrants::kindCode(warrants::kindOf(s)).toStdString());
        return;
    }
    warrants::WarrantMarket::Row r;
    r.security = &s;
    r.underlying = under;
    r.terms = warrants::termsOf(s, *under);
    r.last = last;
    r.preClose = preClose;
    // An underlying without a current price counts at its last close.
    r.underNow = underNow > 0 ? underNow : under->lastClose;
    r.today = marketDay;
    r.status = warrants::statusOf(r.terms, r.today, false);
    r.listed = listed;
    r.todayListed = warrants::isHkDerivative(s) && listed == marketDay;
    // The zero stands where row() passes the day's volume, so the figures here are those of a day
    // without trading.
    r.figures = warrants::figuresOf(r.terms, warrants::Market{r.last, r.underNow, 0, r.today});
    warrants::WarrantMarket::fillRecord(vo, r, lang);
}

} // namespace warrantdetail

void installWarrantDetail(BackendServer& server)
{
    warrants::installWarrantMarket(server);
    server.sockets().registerHandler(71, [&server](const Request& r) {
        const auto req = payloadOf<HqRealTimeRefreshWarrantsRequest>(r);
        if (!req)
            return fail(30001, QStringLiteral("窝轮请求无效"));
        // securityCodes: a JSON list of {"securityCode", "dataType"}.
        const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(req->securitycodes()));
        if (!doc.isArray())
            return fail(30001, QStringLiteral("证券代码列表无效"));
        // Found by name among the server's children; the install call above has put it there.
        warrants::WarrantMarket* market = warrants::WarrantMarket::of(server);
        auto out = std::make_shared<HqWarrantDataResponse>();
        const QString lang = QString::fromStdString(req->lang());
        // A code that is no derivative, or whose underlying is unknown, adds no record, so the
        // answer can be shorter than the request.
        for (const QJsonValue& v : doc.array())
            if (const auto row = market->row(v.toObject().value(u"securityCode").toString()))
                market->fillRecord(out->add_data(), *row, lang);
        Answer a;
        a.payload = out;
        return a;
    });
}

} // namespace backend
