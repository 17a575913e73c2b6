#include "backend/market/FinanceHandlers.h"

#include "backend/BackendServer.h"
#include "backend/FixedHash.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/market/TradeQuoteHandlers.h"
#include "backend/trade/TradeAnswers.h"
#include "proto/capital_flow_finance.pb.h"
#include "proto/envelope.pb.h"

#include <QDate>

#include <cmath>
#include <memory>

namespace backend {

namespace {

using tradeanswers::Answer;
using tradeanswers::Request;
using tradeanswers::fail;
using tradeanswers::payloadOf;
using tradeanswers::withPayload;

constexpr int kFinanceYears = 5;

std::string finS8(const QString& t) { return t.toStdString(); }

// A number in [lo, hi) from the security, a year and a purpose; fixed between runs.
double finUnit(const QString& code, int year, const char* what, double lo, double hi)
{
    quint32 h = fixedTextHash(code + u'|' + QString::number(year) + u'|' + QLatin1String(what));
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return lo + (hi - lo) * double(h % 1000003u) / 1000003.0;
}

QString wholeText(double v)
{
    return QString::number(std::llround(v));
}

QString currencyOf(const SimSecurity& s)
{
    switch (s.market) {
    case 1: return QStringLiteral("CNY");
    case 2: return QStringLiteral("USD");
    default:
        // Some Hong Kong listings report in renminbi.
        return fixedTextHash(s.code) % 4 == 0 ? QStringLiteral("RMB") : QStringLiteral("HKD");
    }
}

} // namespace

void installFinanceHandlers(BackendServer& server)
{
    BackendServer* srv = &server;
    server.sockets().registerHandler(HqPublicQueryFinanceRequestMsgType, [srv](const Request& r) -> Answer {
        const auto req = payloadOf<HqPublicQueryFinanceRequest>(r);
        const SimSecurity* sec = req ? srv->market().find(QString::fromStdString(req->securitycode())) : nullptr;
        if (!sec)
            return fail(1, QStringLiteral("unknown security"));
        auto answer = std::make_shared<HqFinanceResponse>();
        // Only companies report; indices, warrants, futures and the like answer empty lists.
        const bool company = sec->dataType.endsWith(u"0000") || sec->dataType == u"30000" || sec->dataType == u"20000";
        if (!company)
            return withPayload(answer);
        const LiveMarket* live = tradequotes::liveMarketOf(*srv);
        const LiveQuote* q = live ? live->quote(sec->code) : nullptr;
        const double price = q && q->last > 0 ? q->last : (sec->lastPrice > 0 ? sec->lastPrice : sec->lastClose);
        const double shares = sec->sharesIssued > 0 ? double(sec->sharesIssued)
                                                    : double(fixedTextHash(sec->code) % 9000 + 1000) * 1e6;
        const double marketValue = std::max(1e8, price * shares);
        const QString currency = currencyOf(*sec);
        // The last financial year reported: the one before the market's current year.
        const int lastYear = (live ? live->now().date().year() : QDate::currentDate().year()) - 1;
        // The latest year from the market value, earlier ones back through seeded growth.
        double profit = marketValue / finUnit(sec->code, lastYear, "pe", 8, 35);
        struct Year {
            int year;
            double profit;
        };
        QList<Year> years;
        for (int k = 0; k < kFinanceYears; ++k) {
            const int year = lastYear - k;
            years.append(Year{year, profit}); // newest first, as the statements are listed
            profit /= 1 + finUnit(sec->code, year, "growth", -0.12, 0.25);
        }
        for (const Year& y : years) {
            const QString date = QStringLiteral("%1-12-31").arg(y.year);
            const double margin = finUnit(sec->code, y.year, "margin", 0.06, 0.32);
            // One year in eight is a loss year for some companies.
            const bool loss = finUnit(sec->code, y.year, "loss", 0, 1) < 0.08;
            const double yearProfit = loss ? -y.profit * finUnit(sec->code, y.year, "lossSize", 0.1, 0.5) : y.profit;
            const double income = y.profit / margin;
            HqzhsyDataVO* zhsy = answer->add_zhsy();
            zhsy->set_currency(finS8(currency));
            zhsy->set_date(finS8(date));
            zhsy->set_income(finS8(wholeText(income)));
            zhsy->set_profit(finS8(wholeText(yearProfit)));
            zhsy->set_type("F");
            const double assets = income * finUnit(sec->code, y.year, "assets", 1.2, 4.0);
            const double ratio = finUnit(sec->code, y.year, "leverage", 0.25, 0.85);
            HqzcfzDataVO* zcfz = answer->add_zcfz();
            zcfz->set_currency(finS8(currency));
            zcfz->set_date(finS8(date));
            zcfz->set_assets(finS8(wholeText(assets)));
            zcfz->set_liability(finS8(wholeText(assets * ratio)));
            zcfz->set_assetsliabilities(finS8(QString::number(ratio, 'f', 4)));
            zcfz->set_type("F");
            const double operating = y.profit * finUnit(sec->code, y.year, "cash", 0.7, 1.6)
                                     * (finUnit(sec->code, y.year, "cashSign", 0, 1) < 0.1 ? -0.3 : 1);
            const double investment = -std::abs(operating) * finUnit(sec->code, y.year, "invest", -0.3, 1.2);
            const double financing = std::abs(operating) * finUnit(sec->code, y.year, "finance", -0.8, 0.5);
            HqxjllDataVO* xjll = answer->add_xjll();
            xjll->set_currency(finS8(currency));
            xjll->set_date(finS8(date));
            xjll->set_operating(finS8(wholeText(operating)));
            xjll->set_investment(finS8(wholeText(investment)));
            xjll->set_financing(finS8(wholeText(financing)));
            xjll->set_cashchange(finS8(wholeText(operating + investment + financing)));
            xjll->set_type("F");
        }
        return withPayload(answer);
    });
}

} // namespace backend
