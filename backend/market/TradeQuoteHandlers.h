#pragma once

#include <QDate>
#include <QList>
#include <QJsonObject>
#include <QString>

#include <array>

class HqBfAfDataVO;
class SimpleBysecurityCodesVO;
namespace google::protobuf {
class Message;
}

namespace backend {

class BackendServer;
class EntitlementService;
class LiveMarket;
struct LiveQuote;
struct SimSecurity;
struct SimOrder;

// What the trade screens ask of the quote side beside the order inputs, answered on the quote
// connection from the live market, the security universe and the trading calendars:
//   10138 securities that may carry condition orders      10149 next trading days of a futures market
//   10113 current contract of a US futures main code       10107 US pre-market / after-hours quote
//   10150 US overnight quote                               10122 Hong Kong closing-auction price limits
//   10110 trading periods and status of a market for a day
// Unknown securities answer code 1 with a message; an unknown US futures main code answers 30030.
namespace tradequotes {

// Response code of an unknown US futures main code.
constexpr int kUnknownMainCode = 30030;

// The live market of the back end (none before it has started).
LiveMarket* liveMarketOf(BackendServer& server);
// The market for what the day's trades so far leave as they are: the trading days, the clock,
// the previous closes and the securities' figures, read without waiting for the day's replay at
// start (LivePushService::untradedMarket); none before the market has started.
const LiveMarket* untradedMarketOf(BackendServer& server);
EntitlementService* entitlementsOf(BackendServer& server);

// Security kinds by data type.
bool isDerivative(const SimSecurity& security);      // warrants, CBBC, inline warrants, options
bool isUsOption(const SimSecurity& security);
bool isFutures(const SimSecurity& security);
// US stocks and ETFs: they trade before and after the regular session and overnight.
bool tradesUsExtendedHours(const SimSecurity& security);
// Stocks, ETFs and derivatives of the Hong Kong, US and A-share exchanges and futures contracts
// (not indices or boards): the securities a condition order may be placed on.
bool mayCarryConditionOrders(const SimSecurity& security);
// A condition-order warning for a security that may carry them (empty when none): derivatives
// are leveraged, and a price that moved 10 % or more from the previous close is volatile.
QString conditionOrderWarning(const SimSecurity& security, const LiveQuote* quote);

// A language as 2 English ("en..."), 1 traditional Chinese ("zh-TW", "zh_HK", "...Hant"), else 0
// simplified Chinese (also none).
int languageIndexOf(const QString& lang);
// The interface language of a web view's request, from its user agent's "LANG/zh_CN", "LANG/zh_HK"
// (or zh_TW) or "LANG/en_US": 0 simplified Chinese (also without one), 1 traditional, 2 English.
int agentLanguageIndex(const QString& userAgent);
// A text in simplified Chinese, traditional Chinese and English (UTF-8), and the one of a language
// index.
using Wording = std::array<const char*, 3>;
QString wordingIn(const Wording& wording, int language);
// The name of a security in a language (as languageIndexOf reads it).
QString nameIn(const SimSecurity& security, const QString& lang);

// The US extended-session quote of a security: the current extended session's last trade, or the
// regular session's close when none has traded yet. overnightOnly: only the overnight session's.
// Its bid and ask are the first levels of that session's book while it trades, with the
// accounts' resting orders (`orders`), as the session's book pushes show them.
void fillBfAf(const LiveQuote& quote, const LiveMarket& live, const QList<SimOrder>& orders, HqBfAfDataVO* vo,
              bool overnightOnly = false);
// The pre-market/after-hours quote alone (the answer to its own request): as fillBfAf, but while
// the overnight session trades, the after-hours session's last trade (or the regular close).
void fillPrePost(const LiveQuote& quote, const LiveMarket& live, const QList<SimOrder>& orders, HqBfAfDataVO* vo);
// A futures contract's distance below the index it follows (index - contract, two decimals): 0 or
// more is a discount, below 0 a premium. Empty for a security that follows no quoted index.
QString premiumOrDiscountText(const SimSecurity& security, const LiveQuote& quote, const LiveMarket& live);
// The holdings-quote row of a security (fields of SimpleBysecurityCodesVO).
// A price of the simple quote of a security: a futures contract's in its tick's decimals, a share's
// in its market's.
QString simpleQuotePriceText(double price, const SimSecurity& security, const LiveQuote& quote);
void fillSimpleQuote(const SimSecurity& security, const LiveQuote& quote, const LiveMarket& live,
                     const QList<SimOrder>& orders, bool realTime, bool overnightEnabled, SimpleBysecurityCodesVO* vo);
// A message as a JSON object keyed by its proto field names (empty texts left out).
QJsonObject toJson(const google::protobuf::Message& message);

// Calendar key of a data type in calendars.json ("10000", "10010", "20000", "21000", "30000"; empty
// when the market has none).
QString calendarOf(const QString& dataType, bool futures);

} // namespace tradequotes

// Registers the handlers above on the back end's socket service (called from its constructor).
void installTradeQuoteHandlers(BackendServer& server);

} // namespace backend
