/*
 * Answers a security's yearly financial summary as three parallel lists: income, balance sheet and
 * cash flow. The handler finds the security, settles its currency and the market's current date,
 * then walks back year by year and adds one row to each list. The amounts come from the financials
 * functions and are scaled by one currency rate before they are rounded to whole units.
 */
#include "backend/market/FinanceHandlers.h"

#include "backend/BackendServer.h"
#include "backend/FixedHash.h"
#include "backend/market/CompanyFinancials.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/MarketListHandlers.h"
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

QString wholeText(double v)
{
    // Rounded to an integer first, since QString::number on a double would by default write large
    // amounts with an exponent. 1234567.5 becomes "1234568".
    return QString::number(std::llround(v));
}

QString currencyOf(const SimSecurity& s)
{
    // Markets other than 1 and 2 fall to the default, where the code's hash decides, so a security
    // keeps its currency between requests.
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
        // A payload that does not decode leaves no security and gets the same failure as an
        // unknown code.
        const SimSecurity* sec = req ? srv->market().find(QString::fromStdString(req->securitycode())) : nullptr;
        if (!sec)
            return fail(1, QStringLiteral("unknown security"));
        auto answer = std::make_shared<HqFinanceResponse>();
        // Only companies report; indices, warrants, futures and the like answer empty lists.
        if (!financials::reportsStatements(*sec))
            return withPayload(answer);
        const LiveMarket* live = tradequotes::liveMarketOf(*srv);
        const QDate today = live ? live->now().date() : QDate::currentDate();
        // Just the text "RMB" triggers the conversion below; "CNY" and the others keep their
        // figures as they are.
        const QString currency = currencyOf(*sec);
        // A Hong Kong listing that reports in renminbi states its figures in renminbi.
        const double rate = currency == u"RMB" ? 0.92 : 1.0;
        // The last financial year reported: the one before the market's current year.
        const int lastYear = today.year() - 1;
        // A company reports here for the years it was listed: those ending after its listing day.
        const QDate listed = QDate::fromString(marketlists::companyFigures(*srv, *sec).listingDate, QStringLiteral("yyyyMMdd"));
        // With a current year of 2030 the rows run from 2029 to 2025. For a company listed on 15
        // June 2027 they stop after 2027, and since earlier years would fail too, the loop ends
        // there. An unreadable listing date keeps all five.
        for (int k = 0; k < kFinanceYears; ++k) {
            const int year = lastYear - k; // newest first, as the statements are listed
            if (listed.isValid() && QDate(year, 12, 31) < listed)
                break;
            const financials::Period p = financials::year(*sec, year, today);
            const QString date = QStringLiteral("%1-12-31").arg(year);
            const double yearProfit = p.profit * rate;
            const double income = p.revenue * rate;
            HqzhsyDataVO* zhsy = answer->add_zhsy();
            zhsy->set_currency(finS8(currency));
            zhsy->set_date(finS8(date));
            zhsy->set_income(finS8(wholeText(income)));
            zhsy->set_profit(finS8(wholeText(yearProfit)));
            zhsy->set_type("F");
            const financials::BalanceSheet sheet = financials::balanceSheet(*sec, year, today);
            const double assets = sheet.assets * rate;
            // The ratio has no currency, so it is not scaled; assets of 1000 with 0.55 give
            // liabilities of 550 and the text "0.5500".
            const double ratio = sheet.ratio;
            HqzcfzDataVO* zcfz = answer->add_zcfz();
            zcfz->set_currency(finS8(currency));
            zcfz->set_date(finS8(date));
            zcfz->set_assets(finS8(wholeText(assets)));
            zcfz->set_liability(finS8(wholeText(assets * ratio)));
            zcfz->set_assetsliabilities(finS8(QString::number(ratio, 'f', 4)));
            zcfz->set_type("F");
            const double operating = financials::operatingCashFlow(*sec, year, today) * rate;
            // The absolute value lets the draw alone decide the sign, whatever the sign of the
            // operating flow. With an operating flow of 1000, a draw of 0.5 gives -500 here, and a
            // financing draw of -0.2 gives -200, so cash changes by 300.
            const double investment = -std::abs(operating) * financials::unit(sec->code, year, "invest", -0.3, 1.2);
            const double financing = std::abs(operating) * financials::unit(sec->code, year, "finance", -0.8, 0.5);
            HqxjllDataVO* xjll = answer->add_xjll();
            xjll->set_currency(finS8(currency));
            xjll->set_date(finS8(date));
            xjll->set_operating(finS8(wholeText(operating)));
            xjll->set_investment(finS8(wholeText(investment)));
            xjll->set_financing(finS8(wholeText(financing)));
            // The sum is taken before rounding, so it can differ slightly from the sum of the
            // three printed figures.
            xjll->set_cashchange(finS8(wholeText(operating + investment + financing)));
            xjll->set_type("F");
        }
        return withPayload(answer);
    });
}

} // namespace backend
