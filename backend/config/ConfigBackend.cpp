/*
 * Answers the client's remote configuration, the price-step file, fixed tip and type lists, the
 * security change feed and the reference lists of the quote connection, from the simulated market
 * and its reference data. installConfigBackend registers the handlers; the functions before it
 * work out the parts that depend on a session, a clock or a calendar. Clock, calendars and ports
 * are looked up when a request comes, so answers follow the live market once it runs. The page
 * switch and the staged changes are set through the control port and read by the HTTPS handlers.
 */
#include "backend/config/ConfigBackend.h"
#include "backend/pages/WebPages.h"

#include "backend/BackendServer.h"
#include "backend/control/ControlService.h"
#include "backend/entitlement/EntitlementService.h"
#include "backend/market/DepthBook.h"
#include "backend/market/FuturesContractInfo.h"
#include "backend/market/FuturesContracts.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/TradeQuoteHandlers.h"
#include "backend/trade/TradeAnswers.h"

#include "proto/basic_data.pb.h"
#include "proto/envelope.pb.h"
#include "proto/ipo.pb.h"
#include "proto/sector.pb.h"
#include "proto/us_option.pb.h"
#include "proto/warrant_futures_quote.pb.h"

#include <QHttpServerRequest>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimeZone>

namespace backend {

namespace {

// Protobuf string fields hold UTF-8, which is what toStdString gives, so Chinese names pass
// through unharmed.
std::string s(const QString& t)
{
    return t.toStdString();
}

// The port is read at the call, so callers build their addresses while answering a request rather
// than once at installation.
QString baseUrl(BackendServer& server)
{
    return QStringLiteral("https://127.0.0.1:%1").arg(server.ports().https);
}

// Used where a configuration value is a JSON object sent as text: the result goes into the outer
// object as a string, and its quotes are escaped when that object is written out.
QString compact(const QJsonObject& o)
{
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

// The windows, by session, in which condition orders may trigger (market local time). US
// options are keyed by their data type, each also with its half-day form.
QJsonObject conditionOrderWindows()
{
    const auto window = [](const char* start, const char* end) {
        return QJsonObject{{QStringLiteral("startTime"), QString::fromLatin1(start)},
                           {QStringLiteral("endTime"), QString::fromLatin1(end)}};
    };
    // GRAY covers the same 16:15 to 18:30 as the status computed in configBackendGreyMarket, which
    // has its own constants, so a change of those hours belongs in both places. The times carry no
    // zone; each is in the local time of its market.
    QJsonObject windows{{QStringLiteral("HK"), window("09:30:00", "16:00:00")},
                        {QStringLiteral("HK_HALF"), window("09:30:00", "12:00:00")},
                        {QStringLiteral("GRAY"), window("16:15:00", "18:30:00")},
                        {QStringLiteral("GRAY_HALF"), window("16:15:00", "17:00:00")},
                        {QStringLiteral("A"), window("09:30:00", "15:00:00")},
                        {QStringLiteral("US"), window("09:30:00", "16:00:00")},
                        {QStringLiteral("US_HALF"), window("09:30:00", "13:00:00")},
                        {QStringLiteral("US_PRE_POST"), window("04:00:00", "20:00:00")},
                        {QStringLiteral("US_PRE_POST_HALF"), window("04:00:00", "17:00:00")}};
    for (const char* option : {"20003", "20010", "20011"}) {
        windows.insert(QString::fromLatin1(option), window("09:30:00", "16:00:00"));
        windows.insert(QString::fromLatin1(option) + QStringLiteral("_HALF"), window("09:30:00", "13:00:00"));
    }
    return windows;
}

// A row of the change feed: the operation (1 insert, 2 update, 3 delete) and the security's
// master columns.
QJsonArray changeRow(int op, const SimSecurity& sec, const QString& cnName)
{
    // The columns have no names, so their order is the format: a column added or moved here shifts
    // what the client reads. The Chinese name comes as an argument of its own, which lets a caller
    // send a renamed row without touching the security. A data type that is not a number becomes
    // 0.
    return QJsonArray{op,          sec.dataType.toLongLong(), sec.code,        cnName,     sec.nameEn,
                      sec.cnSpell, sec.cnSpellAbbr,           sec.nameTw,      sec.exchangeType, sec.aBlockType,
                      sec.secName, sec.other0,                sec.subType};
}

SocketService::Answer answerWith(std::shared_ptr<google::protobuf::Message> payload)
{
    // Leaves the other fields of the answer at their defaults and hands over the payload. Handlers
    // pass their own response type, which converts to the message base class and stays alive
    // through the shared pointer.
    SocketService::Answer a;
    a.payload = std::move(payload);
    return a;
}

// The simulated market's clock (the wall clock before the live market runs).
QDateTime marketNow(BackendServer& server)
{
    // The live market is looked up at each call because it may be ready only after the handlers
    // are registered. Both branches give a moment in time; callers convert it to a market's zone
    // before they take a date or an hour from it.
    const LiveMarket* live = tradequotes::liveMarketOf(server);
    return live ? live->now() : QDateTime::currentDateTimeUtc();
}

// The market (0 HK, 1 A-share, 2 US) and trading calendar of a data type's first digit.
int marketOfDataType(const QString& dataType)
{
    // Any text that starts with neither 2 nor 3, the empty one included, counts as Hong Kong.
    // Handlers that want another default must therefore put it in before calling.
    return dataType.startsWith(u'2') ? 2 : dataType.startsWith(u'3') ? 1 : 0;
}

QTimeZone zoneOfMarket(int market)
{
    // Named zones rather than fixed offsets, so New York's daylight saving time is applied for the
    // date in question.
    return QTimeZone(market == 2 ? "America/New_York" : market == 1 ? "Asia/Shanghai" : "Asia/Hong_Kong");
}

QString calendarOfMarket(int market)
{
    // The calendar names start with the same digit that marketOfDataType reads, so the two
    // functions must keep the same numbering of markets.
    return market == 2 ? QStringLiteral("20000") : market == 1 ? QStringLiteral("30000") : QStringLiteral("10000");
}

// The n-th trading day after a day (n >= 1) of a calendar; invalid past the calendar's end.
QDate tradingDayAfter(const EntitlementService& calendars, const QString& calendar, const QDate& day, int n)
{
    QList<QPair<QString, QString>> days;
    // Asks for n trading days from the day after and takes the last of them. With n = 1 on a
    // Friday before an ordinary Monday, the list holds that Monday. A list shorter than n gives an
    // invalid date instead of an earlier day, so callers have to test the result.
    if (n < 1 || !calendars.tradeDays(calendar, day.addDays(1), n, &days) || days.size() < n)
        return {};
    return QDate::fromString(days.at(n - 1).first, QStringLiteral("yyyyMMdd"));
}

} // namespace

// The US market-time type of a moment: 1 regular, -1 pre-market, -2 after-hours, -3 overnight
// (only when asked for), 9 closed.
int configBackendUsMarketTimeType(LiveSession session, bool withOvernight)
{
    switch (session) {
    case LiveSession::Regular: return 1;
    case LiveSession::PreMarket: return -1;
    case LiveSession::AfterHours: return -2;
    case LiveSession::Overnight: return withOvernight ? -3 : 9;
    // Closed shares the final return, which also catches a value outside the enum. With no default
    // label, a compiler that warns about unhandled enumerators can point out a session added
    // later.
    case LiveSession::Closed: break;
    }
    return 9;
}

// Finds the Hong Kong listings due on the next trading day and the state of their grey market at
// the given moment. The caller passes the clock in, so the result depends on the arguments alone.
// Without such a listing, or on a day that is no trading day, both fields keep their defaults.
ConfigBackendGreyMarket configBackendGreyMarket(const SimulatedMarket& market, const EntitlementService& calendars,
                                                const QDateTime& now)
{
    ConfigBackendGreyMarket grey;
    // The date must be taken in Hong Kong time: 17:00 UTC is already 01:00 of the next day there,
    // and a UTC date would pick the wrong listings.
    const QDateTime local = now.toTimeZone(zoneOfMarket(0));
    const QDate today = local.date();
    if (!calendars.isTradingDay(calendarOfMarket(0), today))
        return grey;
    // Worked out once before the loop, since it is the same for all securities.
    const QDate tomorrow = tradingDayAfter(calendars, calendarOfMarket(0), today, 1);
    // A security qualifies when its own offset leads to the next trading day, which in practice
    // means an offset of 1. The validity test is needed because two invalid dates compare equal:
    // at the calendar's end each coming security would otherwise seem to list tomorrow.
    for (const SimSecurity& sec : market.securities())
        if (sec.coming && sec.market == 0
            && tradingDayAfter(calendars, calendarOfMarket(0), today, sec.ipo.listingOffset) == tomorrow
            && tomorrow.isValid())
            grey.codes << sec.code;
    // The status is left unset here, as it describes the dealing in the codes found and there are
    // none.
    if (grey.codes.isEmpty())
        return grey;
    // The grey market deals from 16:15 to 18:30 on the trading day before the listing.
    const int minute = local.time().hour() * 60 + local.time().minute();
    // Minutes since midnight, with the start included and the end excluded: 16:14 is 974, below
    // 975, and gives "8"; 16:15 to 18:29 give "7"; 18:30 is 1110 and gives "9".
    grey.status = minute < 16 * 60 + 15 ? QStringLiteral("8") : minute < 18 * 60 + 30 ? QStringLiteral("7")
                                                                                      : QStringLiteral("9");
    return grey;
}

// Builds the price steps as named tables, each a list of price bands in rising order. Numbers are
// sent as text, so the client gets the decimals as written here, trailing zeros included.
QJsonObject configBackendPriceStallTable()
{
    const auto band = [](const char* start, const char* end, const char* unit) {
        return QJsonObject{{QStringLiteral("start"), QString::fromLatin1(start)},
                           {QStringLiteral("end"), QString::fromLatin1(end)},
                           {QStringLiteral("unitPrice"), QString::fromLatin1(unit)}};
    };
    // Within a table a band starts at the price where the one before it ends, so there are no
    // gaps, and a boundary such as 0.25 stands in two bands. A price of 15.00 in table "01" falls
    // between 10.00 and 20.00 and moves in steps of 0.020.
    return QJsonObject{
        {QStringLiteral("01"), QJsonArray{band("0.01", "0.25", "0.001"), band("0.25", "0.50", "0.005"),
                                          band("0.50", "10.00", "0.010"), band("10.00", "20.00", "0.020"),
                                          band("20.00", "100.00", "0.050"), band("100.00", "200.00", "0.100"),
                                          band("200.00", "500.00", "0.200"), band("500.00", "1000.00", "0.500"),
                                          band("1000.00", "2000.00", "1.000"), band("2000.00", "5000.00", "2.000"),
                                          band("5000.00", "9995.00", "5.000")}},
        {QStringLiteral("02"), QJsonArray{band("0.01", "1.00", "0.010"), band("1.00", "100.00", "0.100")}},
        {QStringLiteral("03"), QJsonArray{band("0.50", "9999.95", "0.050")}},
    };
}

// Registers the handlers on the server's HTTPS, socket and control services. They keep references
// to the server, its market and its reference data, which must outlive them; state shared between
// handlers is held by shared pointers, because this function's locals are gone when requests
// arrive. A handler for the main configuration endpoint that should still be reached has to be
// registered before this call.
void installConfigBackend(BackendServer& server)
{
    HttpsService& https = server.https();
    SocketService& sockets = server.sockets();
    SimulatedMarket& market = server.market();

    // ---- The remote configuration ----
    // Other configuration types (e.g. the maintenance windows) go on to the handler registered before.
    const HttpsService::SignedHandler previous = https.signedEndpoint(QStringLiteral("/app/config/info/main"));
    // Whether the configuration names the web pages (a broker without them: the control port's
    // POST /config/pages {"served": false}).
    auto pagesNamed = std::make_shared<bool>(true);
    // Acts on the next configuration request; pages named in an earlier answer are not withdrawn.
    // A body without a boolean "served" switches the names on again. The setting lives in memory
    // and starts as true at each installation.
    server.control().route("POST", QStringLiteral("/config/pages"), [pagesNamed](const QHttpServerRequest& r) {
        *pagesNamed = ControlService::body(r).value(u"served").toBool(true);
        return HttpReply::json({{QStringLiteral("ok"), true}, {QStringLiteral("served"), *pagesNamed}});
    });
    // Takes the place of the endpoint's handler, while the earlier one lives on in the captured
    // copy. It had to be fetched before this registration, or the lookup would have found the new
    // handler and sent other types round in a circle.
    https.addSignedEndpoint(QStringLiteral("/app/config/info/main"), [&server, &market, previous, pagesNamed](const SignedRequest& request) {
        HttpsService::Answer answer;
        // The type is compared as text, so a 6 sent as a JSON number does not match and goes to
        // the earlier handler too.
        if (request.buzz.value(u"configType").toString() != u"6" && previous)
            return previous(request);
        // Reached for another type when there is no earlier handler to pass it to.
        if (request.buzz.value(u"configType").toString() != u"6") {
            answer.respCode = QStringLiteral("1001");
            answer.respMsg = QStringLiteral("unknown configType");
            return answer;
        }
        // Taken anew for each request, so that the socket and page addresses below carry the ports
        // in use at that moment.
        const BackendPorts ports = server.ports();
        const QString base = baseUrl(server);
        QJsonObject urls;
        // With the switch off, "urls" is still sent, but as an empty object.
        if (*pagesNamed)
            for (const QString& page : webPageNames())
                urls.insert(page, webPageAddress(base, page));
        // The form of a value matters as much as its content: some objects are sent as JSON text
        // through compact(), while urls, switches and commons are nested objects and refreshRate
        // is a number. The master's version here is the one that the change feed below builds on,
        // so both have to come from masterVersion().
        const QJsonObject config{
            {QStringLiteral("qvSocketInterfaceAddress"), QStringLiteral("127.0.0.1:%1|Local").arg(ports.platform)},
            {QStringLiteral("hqSocketInterfaceAddress"), QStringLiteral("127.0.0.1:%1|Local").arg(ports.quote)},
            {QStringLiteral("customerServicePhone"), QStringLiteral("400-000-0000")},
            {QStringLiteral("hkCustomerServicePhone"), QStringLiteral("+852-0000-0000")},
            {QStringLiteral("stockDefinitionVersion"), market.masterVersion()},
            {QStringLiteral("stockDefinitionV3Url"), base + SimulatedMarket::kMasterTablePath},
            {QStringLiteral("stockDefinitionNewUrl"), base + SimulatedMarket::kMasterObjectPath},
            {QStringLiteral("keyboardGeniusWeight"), base + SimulatedMarket::kWeightPath},
            {QStringLiteral("priceStall"), base + kPriceStallFilePath},
            {QStringLiteral("holdingsRefreshInterval"), QStringLiteral("5")},
            {QStringLiteral("HOLDINGS_REFRESH_INTERVAL_FUTURES"), QStringLiteral("5")},
            {QStringLiteral("conditionalOrderLimitTime"), compact(conditionOrderWindows())},
            // A nightly maintenance pause of futures trading (Beijing time), outside every session.
            {QStringLiteral("futureTradeSuspend"),
             compact({{QStringLiteral("startTime"), QStringLiteral("05:00")}, {QStringLiteral("endTime"), QStringLiteral("06:00")}})},
            // Options within this many US trade days of expiry are warned about before an order.
            {QStringLiteral("DAYS_OF_DOOMSDAY_OPTION_WARNING"), QStringLiteral("3")},
            {QStringLiteral("CBBC_RECALL_RATIO"), QStringLiteral("3")},
            // After this many confirmed orders the confirmation window stops offering its reminder.
            {QStringLiteral("orderConfirmationTimes"), QStringLiteral("20")},
            {QStringLiteral("TimeConfiguration"),
             compact({{QStringLiteral("Hour"), QStringLiteral("20")}, {QStringLiteral("Minutes"), QStringLiteral("00")}})},
            // Quote pushes slower than this (milliseconds, source to screen) are reported.
            {QStringLiteral("hqPcMsgPushDelayTime"), QStringLiteral("1000")},
            // Derivatives due within this many trade days are reminded of in the positions list.
            {QStringLiteral("OptionExpiryReminderDays"), QStringLiteral("7")},
            {QStringLiteral("refreshRate"), 3},
            {QStringLiteral("depthOrderBookerConfig"), QString::fromUtf8(QJsonDocument(depthBookConfig()).toJson(QJsonDocument::Compact))},
            {QStringLiteral("urls"), urls},
            {QStringLiteral("HQ_PC_NEW_ENDPOINT_CONFIG"),
             compact({{QStringLiteral("isOpen"), false}, {QStringLiteral("pollingEnabled"), false},
                      {QStringLiteral("pollingIntervalMs"), 60000}})},
            {QStringLiteral("stockShowTime"), compact({{QStringLiteral("hk"), QJsonArray{QStringLiteral("09:00:00-16:30:00")}}})},
            {QStringLiteral("switches"),
             QJsonObject{{QStringLiteral("pcAshareHqSwitch"), 1}, {QStringLiteral("pcStockPickerSwitch"), 1},
                         {QStringLiteral("pcHkFuturesHqSwitch"), 1}, {QStringLiteral("pcUsOptionHqSwitch"), 1},
                         {QStringLiteral("overnightTradeSwitch"), 1}, {QStringLiteral("HQ_US_24H"), 1},
                         {QStringLiteral("pcHqChipDistributedSwitch"), 1}}},
            {QStringLiteral("commons"),
             QJsonObject{{QStringLiteral("tipsOfSwitchHQ_Futures_HK"),
                          compact({{QStringLiteral("CN"), QStringLiteral("港股期货行情")},
                                   {QStringLiteral("HK"), QStringLiteral("港股期貨行情")},
                                   {QStringLiteral("EN"), QStringLiteral("HK futures quotes")}})}}},
        };
        // The configuration travels in the extra fields beside a null data value, not inside data.
        answer.data = QJsonValue();
        answer.extra = QJsonObject{{QStringLiteral("config"), config},
                                   {QStringLiteral("patch"), QJsonObject{{QStringLiteral("version"), QStringLiteral("1.0.0")},
                                                                         {QStringLiteral("update"), false},
                                                                         {QStringLiteral("enforce"), false}}}};
        return answer;
    });

    // ---- The tick-size file ----
    https.route("GET", kPriceStallFilePath,
                [](const QHttpServerRequest&) { return HttpReply::json(configBackendPriceStallTable()); });

    // ---- HTTPS lists ----
    https.addSignedEndpoint(QStringLiteral("/pdp/tip/position/all"), [&server](const SignedRequest&) {
        // The list is fixed but for its addresses, which hold the HTTPS port and are therefore
        // built for each request.
        HttpsService::Answer a;
        // 159: the VCM explanation page the stock page's cooling-off tip opens.
        const QString helpPage = webPageAddress(baseUrl(server), QStringLiteral("help"));
        // The help topics share one page and differ in the query part, so a new topic needs an
        // address built the same way and a section on that page.
        const QString vcmPage = helpPage + QStringLiteral("?topic=vcm");
        // Entries differ in their fields: 159 has an address per language, 206 has a link label
        // and no address, and most others have one address for all languages.
        a.data = QJsonArray{
            QJsonObject{{QStringLiteral("id"), QStringLiteral("159")}, {QStringLiteral("content"), QStringLiteral("市场波动调节机制")},
                        {QStringLiteral("contentTc"), QStringLiteral("市場波動調節機制")},
                        {QStringLiteral("contentEn"), QStringLiteral("Volatility control mechanism")},
                        {QStringLiteral("redirectUrl"), vcmPage}, {QStringLiteral("redirectUrlTc"), vcmPage},
                        {QStringLiteral("redirectUrlEn"), vcmPage}},
            QJsonObject{{QStringLiteral("id"), 47}, {QStringLiteral("content"), QStringLiteral("风险披露")},
                        {QStringLiteral("contentTc"), QStringLiteral("風險披露")}, {QStringLiteral("contentEn"), QStringLiteral("Risk disclosure")},
                        {QStringLiteral("redirectUrl"), riskDisclosureAddress(baseUrl(server), QStringLiteral("47"))}},
            QJsonObject{{QStringLiteral("id"), QStringLiteral("107")}, {QStringLiteral("content"), QStringLiteral("场外交易风险披露")},
                        {QStringLiteral("contentTc"), QStringLiteral("場外交易風險披露")}, {QStringLiteral("contentEn"), QStringLiteral("OTC trading risk disclosure")},
                        {QStringLiteral("redirectUrl"), riskDisclosureAddress(baseUrl(server), QStringLiteral("107"))}},
            QJsonObject{{QStringLiteral("id"), QStringLiteral("122")}, {QStringLiteral("content"), QStringLiteral("市价单风险披露")},
                        {QStringLiteral("contentTc"), QStringLiteral("市價單風險披露")}, {QStringLiteral("contentEn"), QStringLiteral("Market order risk disclosure")},
                        {QStringLiteral("redirectUrl"), riskDisclosureAddress(baseUrl(server), QStringLiteral("122"))}},
            QJsonObject{{QStringLiteral("id"), QStringLiteral("206")}, {QStringLiteral("content"), QStringLiteral("市价单提示")},
                        {QStringLiteral("contentTc"), QStringLiteral("市價單提示")},
                        {QStringLiteral("contentEn"), QStringLiteral("Market order notice")},
                        {QStringLiteral("position"), QStringLiteral("了解更多")}, {QStringLiteral("positionTc"), QStringLiteral("了解更多")},
                        {QStringLiteral("positionEn"), QStringLiteral("Learn more")}},
            // 96: the condition-order tips page; 204: the US trading sessions of the order ticket.
            QJsonObject{{QStringLiteral("id"), 96}, {QStringLiteral("content"), QStringLiteral("条件单说明")},
                        {QStringLiteral("contentTc"), QStringLiteral("條件單說明")},
                        {QStringLiteral("contentEn"), QStringLiteral("About condition orders")},
                        {QStringLiteral("redirectUrl"), helpPage + QStringLiteral("?topic=condorder")}},
            // 84: what the states of the condition-order list mean (its status column's help mark).
            QJsonObject{{QStringLiteral("id"), 84}, {QStringLiteral("content"), QStringLiteral("条件单状态说明")},
                        {QStringLiteral("contentTc"), QStringLiteral("條件單狀態說明")},
                        {QStringLiteral("contentEn"), QStringLiteral("Condition order statuses")},
                        {QStringLiteral("redirectUrl"), helpPage + QStringLiteral("?topic=condstatus")}},
            QJsonObject{{QStringLiteral("id"), 204}, {QStringLiteral("content"), QStringLiteral("交易时段说明")},
                        {QStringLiteral("contentTc"), QStringLiteral("交易時段說明")},
                        {QStringLiteral("contentEn"), QStringLiteral("About trading sessions")},
                        {QStringLiteral("redirectUrl"), helpPage + QStringLiteral("?topic=sessions")}},
            // 203: the settlement index's explanation beside a futures contract's index box.
            QJsonObject{{QStringLiteral("id"), QStringLiteral("203")},
                        {QStringLiteral("content"),
                         QStringLiteral("结算指数为期货合约到期结算所依据的指数，以最后交易日该指数每五分钟报价的平均值计算。")},
                        {QStringLiteral("contentTc"),
                         QStringLiteral("結算指數為期貨合約到期結算所依據的指數，以最後交易日該指數每五分鐘報價的平均值計算。")},
                        {QStringLiteral("contentEn"),
                         QStringLiteral("The settlement index is the index a futures contract settles on at expiry: the "
                                        "average of the index's five-minute quotes on the last trading day.")},
                        {QStringLiteral("redirectUrl"), helpPage + QStringLiteral("?topic=settlement")}}};
        return a;
    });
    https.addSignedEndpoint(QStringLiteral("/stock-ext/queryDerivativesTypeList"), [](const SignedRequest&) {
        HttpsService::Answer a;
        // Both /stock-ext answers set their response code themselves, while the other lists here
        // leave the default of the answer.
        a.respCode = QStringLiteral("0");
        a.data = QJsonArray{QStringLiteral("10003"), QStringLiteral("10004"), QStringLiteral("20003")};
        return a;
    });
    https.addSignedEndpoint(QStringLiteral("/stock-ext/queryStockDataByType"), [](const SignedRequest& r) {
        HttpsService::Answer a;
        a.respCode = QStringLiteral("0");
        // The answer is keyed by the query type asked for. An unknown type is no error and gets an
        // empty object.
        if (r.buzz.value(u"queryType").toString() == u"virCurrencyQuestion")
            a.data = QJsonObject{{QStringLiteral("virCurrencyQuestion"),
                                  QJsonArray{QJsonObject{{QStringLiteral("dataType"), QStringLiteral("10002")},
                                                         {QStringLiteral("stockCode"), QStringLiteral("03066.HK")}}}}};
        else
            a.data = QJsonObject();
        return a;
    });
    // The month of each main futures code's current contract: the front month its exchange lists
    // that day (futures::listingDay). Dated contracts (HSI2612) are their own month and are not listed.
    https.addSignedEndpoint(QStringLiteral("/hq/future/queryAllFuturesMainContractMonthAndYear"),
                            [&server, &market](const SignedRequest&) {
                                HttpsService::Answer a;
                                QJsonObject months;
                                // Read once, so that all contract months are worked out for the
                                // same moment even if the clock moves on during the loop.
                                const QDateTime now = marketNow(server);
                                // Selects the continuous "main" codes of the futures exchange
                                // type, in upper or lower case. The month is sent as year and
                                // month with two digits each: December 2026 becomes "2612", the
                                // same digits a dated code carries.
                                for (const SimSecurity& sec : market.securities())
                                    if (sec.exchangeType == u"F" && sec.code.endsWith(u"main", Qt::CaseInsensitive))
                                        months.insert(sec.code, futures::contractMonthOf(sec, futures::listingDay(sec, now))
                                                                    .toString(QStringLiteral("yyMM")));
                                a.data = months;
                                return a;
                            });
    // The security master is served whole at its version (above), and the universe changes no
    // security between versions: the change feed has nothing to tell until the control endpoint
    // stages a change set (tests of the client's change handling). A staged set leads to the
    // version after the master's own; a client at that version gets no changes again.
    auto staged = std::make_shared<QJsonArray>();
    // The handler keeps the staged rows by shared pointer, so it sees a set staged after
    // registration without being registered again.
    https.addSignedEndpoint(QStringLiteral("/hq/querySecurityChanges"), [&market, staged](const SignedRequest& r) {
        HttpsService::Answer a;
        // The staged set's version is derived and not stored: a master version of "7" leads to
        // "7.1". Staging a different set gives the same version again, so a client already at
        // "7.1" does not receive the second set.
        const QString next = market.masterVersion() + QStringLiteral(".1");
        // Two cases share the empty answer. With nothing staged the client is told the master's
        // version, even if it had reached the later one before a clear; with a set staged, a
        // client at the later version is told that version again and so stays there.
        if (staged->isEmpty() || r.buzz.value(u"version").toString() == next) {
            a.data = QJsonObject{{QStringLiteral("version"), staged->isEmpty() ? market.masterVersion() : next},
                                 {QStringLiteral("changes"), QJsonArray()}};
            return a;
        }
        // Reached by a client at any other version, not just the master's, since the set is not
        // tied to a starting version.
        a.data = QJsonObject{{QStringLiteral("version"), next}, {QStringLiteral("changes"), *staged}};
        return a;
    });
    // {}: stages one insert (a new listing, "09990.HK"), one update (the first security renamed)
    // and one delete (the second security) of the master; {"clear": true} withdraws them.
    server.control().route("POST", QStringLiteral("/master/changes"), [&market, staged](const QHttpServerRequest& r) {
        *staged = QJsonArray();
        // The old set is dropped before this point, so posting twice replaces the rows instead of
        // adding to them.
        const QList<SimSecurity>& all = market.securities();
        // Two securities are needed, one to rename and one to delete. A smaller market stages
        // nothing, and the reply then reports 0 changes, as it does after a clear.
        if (!ControlService::body(r).value(u"clear").toBool() && all.size() >= 2) {
            // A copy, so the market's own list stays as it is. The new listing keeps the first
            // security's remaining columns, such as its data type and spelling, and gets a code
            // and names of its own.
            SimSecurity added = all.first();
            added.code = QStringLiteral("09990.HK");
            added.nameEn = QStringLiteral("NEW LISTING");
            staged->append(changeRow(1, added, QStringLiteral("新上市")));
            // The new name exists in this row alone; the market goes on using the old one in its
            // other answers.
            staged->append(changeRow(2, all.first(), all.first().nameCn + QStringLiteral("-改")));
            staged->append(changeRow(3, all.at(1), all.at(1).nameCn));
        }
        // The count is 3 after staging and 0 otherwise, which lets a test tell whether its set was
        // taken.
        return HttpReply::json({{QStringLiteral("ok"), true}, {QStringLiteral("changes"), staged->size()}});
    });

    // ---- Reference lists over the quote connection ----
    sockets.registerHandler(HqPublicQueryBlockInfoRequestMsgType, [&market](const SocketService::Request&) {
        auto answer = std::make_shared<HqPublicQueryBlockInfoResponse>();
        // A group is added before its securities are looked for, so a type without any still
        // appears, with an empty list, and the groups keep this order. The whole universe is gone
        // through once per type.
        for (const char* type : {"10006", "10007", "20006", "20007", "30006", "30007"}) {
            HqBlockInfoTempDataVO* group = answer->add_data();
            group->set_datatype(type);
            for (const SimSecurity& sec : market.securities()) {
                if (sec.dataType != QLatin1String(type))
                    continue;
                HqBlockInfoDataVO* b = group->add_data();
                b->set_datatype(s(sec.dataType));
                b->set_securitycode(s(sec.code));
                // The block's own Chinese name serves as the industry name.
                b->set_industryname(s(sec.nameCn));
                b->set_cnspellabbr(s(sec.cnSpellAbbr));
            }
        }
        return answerWith(answer);
    });
    sockets.registerHandler(HqIndexMenuListRequestMsgType, [&market](const SocketService::Request&) {
        auto answer = std::make_shared<HqIndexMenuListResponse>();
        for (const SimSecurity& sec : market.securities()) {
            // Choosing the list also adds the entry to it, so the type has to be settled here:
            // calling an add function for a security that is then skipped would leave a blank row.
            // Other types give a null pointer and are passed over, and each list keeps the order
            // of the universe.
            HqIndexMenuVO* v = sec.dataType == u"10001"   ? answer->add_hklist()
                               : sec.dataType == u"20001" ? answer->add_uslist()
                               : sec.dataType == u"30001" ? answer->add_asharelist()
                                                          : nullptr;
            if (!v)
                continue;
            v->set_code(s(sec.code));
            v->set_name(s(sec.nameCn));
        }
        return answerWith(answer);
    });
    // ---- The invented firms of the simulated market ----
    const ReferenceData& reference = server.reference();
    sockets.registerHandler(HqQueryIpoSponsorRequestMsgType, [&reference](const SocketService::Request& r) {
        // A missing payload, or one of another message type, leaves the request at its defaults;
        // the sponsors are then still listed, with their names asked for in an empty language.
        HqQueryIpoSponsorRequest request;
        if (r.envelope && r.envelope->has_payload())
            r.envelope->payload().UnpackTo(&request);
        const QString lang = QString::fromStdString(request.lang());
        auto answer = std::make_shared<HqQueryIpoSponsorResponse>();
        for (const ReferenceData::Firm& f : reference.ipoSponsors()) {
            SponsorVO* v = answer->add_sponsordata();
            v->set_sponsorname(s(f.nameIn(lang)));
            v->set_cnspell(s(f.cnSpell));
        }
        return answerWith(answer);
    });
    sockets.registerHandler(HqPublicQueryWarrantIssuerListRequestMsgType, [&reference](const SocketService::Request&) {
        auto answer = std::make_shared<HqPublicQueryWarrantIssuerListResponse>();
        // Takes no account of the request: every issuer is sent with its Chinese names in both
        // scripts and its English name, so the choice of language is left to the client.
        for (const ReferenceData::Issuer& i : reference.warrantIssuers()) {
            HqWarrantIssuerVO* v = answer->add_data();
            v->set_code(s(i.code));
            v->set_shortname(s(i.shortCn));
            v->set_shortnametd(s(i.shortTw));
            v->set_fullname(s(i.fullCn));
            v->set_fullnametd(s(i.fullTw));
            v->set_enname(s(i.nameEn));
        }
        return answerWith(answer);
    });
    // Makes the handler for either of two requests that share a response type and differ only in
    // the seats they list. The flag is captured by value because the returned handler outlives
    // this call.
    const auto brokers = [&reference](bool greyMarket) {
        return [&reference, greyMarket](const SocketService::Request&) {
            auto answer = std::make_shared<HqBasicDataQueryCurrentSehkEpResponse>();
            // Every seat, with the names and the broker code of the broker that owns it.
            for (const ReferenceData::Seat& seat : greyMarket ? reference.greyMarketSeats() : reference.seats()) {
                // A broker that owns several seats appears once per seat, with the same names and
                // broker code but a different seat code.
                const ReferenceData::Firm& b = seat.broker;
                HqBasicDataQueryCurrentSehkEpVo* v = answer->add_data();
                v->set_code(s(seat.code));
                v->set_name(s(b.nameCn));
                v->set_nametd(s(b.nameTw));
                v->set_nameen(s(b.nameEn));
                v->set_cnspellabbr(s(b.cnSpellAbbr));
                v->set_cnspell(s(b.cnSpell));
                v->set_brokercode(s(b.code));
            }
            return answerWith(answer);
        };
    };
    // The flag is fixed at registration, so each request type keeps its own list of seats.
    sockets.registerHandler(HqBasicDataQueryCurrentSehkEpRequestMsgType, brokers(false));
    sockets.registerHandler(HqBasicDataQueryCurrentPreIpoEpRequestMsgType, brokers(true));

    // ---- Coming listings and the market's trading state, on the simulated clock ----
    const SocketService::Answer noCalendars = tradeanswers::fail(1, QStringLiteral("交易日历尚未就绪"));
    // The refusal is built once and copied into the handlers that need trading days.
    sockets.registerHandler(HqPublicQueryPreIpoListRequestMsgType, [&server, &market, noCalendars](
                                                                      const SocketService::Request&) {
        // Looked up per request, since the calendars may become available after registration;
        // until then the client gets an error rather than an empty list it could take for "no
        // listings".
        const EntitlementService* calendars = tradequotes::entitlementsOf(server);
        if (!calendars)
            return noCalendars;
        // Codes and status come from one reading of the clock, so they cannot fall on different
        // sides of 16:15 or midnight.
        const ConfigBackendGreyMarket grey = configBackendGreyMarket(market, *calendars, marketNow(server));
        auto answer = std::make_shared<HqPublicQueryPreIpoListResponse>();
        for (const QString& code : grey.codes)
            answer->add_securitycode(s(code));
        // When no listing is due the tomorrow, this is the status the structure starts with.
        answer->set_tradestatus(s(grey.status));
        return answerWith(answer);
    });
    sockets.registerHandler(HqQueryIpoStockListRequestMsgType, [&server, &market, noCalendars](
                                                                  const SocketService::Request& r) {
        const EntitlementService* calendars = tradequotes::entitlementsOf(server);
        if (!calendars)
            return noCalendars;
        // Without a readable payload the data type stays empty, which leads to the US default
        // below.
        HqQueryIpoStockListRequest request;
        if (r.envelope && r.envelope->has_payload())
            r.envelope->payload().UnpackTo(&request);
        const QString dataType = QString::fromStdString(request.datatype()).trimmed();
        // An empty type has to be replaced first, because marketOfDataType would take it for Hong
        // Kong.
        const int wanted = marketOfDataType(dataType.isEmpty() ? QStringLiteral("20000") : dataType);
        // The day is the wanted market's own: at 01:00 in Hong Kong it is still the day before in
        // New York, and the listing dates are counted from there.
        const QDate today = marketNow(server).toTimeZone(zoneOfMarket(wanted)).date();
        auto answer = std::make_shared<HqQueryIpoStockListResponse>();
        for (const SimSecurity& sec : market.securities()) {
            if (!sec.coming || sec.market != wanted)
                continue;
            // Counted from the current day in the same way as in configBackendGreyMarket, so a
            // Hong Kong listing shown here for the next trading day is also the one in the grey
            // market. An offset below 1 gives no valid date, and such a security is left out.
            const QDate listing = tradingDayAfter(*calendars, calendarOfMarket(wanted), today, sec.ipo.listingOffset);
            if (!listing.isValid())
                continue;
            HqStockIpoVO* v = answer->add_data();
            v->set_securitycode(s(sec.code));
            v->set_name(s(sec.nameCn));
            // Prices go through the market's own formatting, so the offer range is written like
            // its quotes.
            v->set_highpirce(s(LiveMarket::priceText(sec.ipo.offerHigh, sec.market)));
            v->set_lowprice(s(LiveMarket::priceText(sec.ipo.offerLow, sec.market)));
            v->set_listingdate(s(listing.toString(QStringLiteral("yyyyMMdd"))));
            v->set_shares(std::to_string(sec.ipo.shares));
            // The amount at the top of the offer range, written without decimals or exponent:
            // 100,000,000 shares at 12.50 give "1250000000".
            v->set_finacingamount(s(QString::number(double(sec.ipo.shares) * sec.ipo.offerHigh, 'f', 0)));
        }
        return answerWith(answer);
    });
    sockets.registerHandler(HqCurrentTradeStatusRequestMsgType, [&server](const SocketService::Request& r) {
        HqCurrentTradeStatusRequest request;
        if (r.envelope && r.envelope->has_payload())
            r.envelope->payload().UnpackTo(&request);
        const QString dataType = QString::fromStdString(request.datatype()).trimmed();
        // As with the coming listings, an empty type means the US market.
        const int m = marketOfDataType(dataType.isEmpty() ? QStringLiteral("20000") : dataType);
        const LiveMarket* live = tradequotes::liveMarketOf(server);
        // One moment serves both the session and the reported system time, so the two agree.
        const QDateTime now = marketNow(server);
        // Before the live market runs there is no session to ask for, and the market is reported
        // as closed whatever the wall clock says.
        const LiveSession session = live ? live->sessionOf(m, now) : LiveSession::Closed;
        auto answer = std::make_shared<HqCurrentTradeStatusResponse>();
        // The finer session types exist for the US alone. For Hong Kong and A-shares anything but
        // the regular session is 9, and the overnight flag has no effect; for the US, overnight
        // trading without a flag of "1" is reported as 9 too.
        answer->mutable_data()->set_mkttmtype(
            m == 2 ? configBackendUsMarketTimeType(session, request.overnightflag() == "1")
                   : (session == LiveSession::Regular ? 1 : 9));
        answer->mutable_data()->set_systime(now.toMSecsSinceEpoch());
        return answerWith(answer);
    });
    // The underlyings of the US options the universe and today's chains list, each once.
    sockets.registerHandler(HqUsOptionParentCodeRequestMsgType, [&market](const SocketService::Request&) {
        auto answer = std::make_shared<HqUsOptionParentCodeResponse>();
        // Kept as a list and searched before each insert, so the codes stay in the order in which
        // they are first met. The search is linear, which suits few underlyings better than many.
        QStringList parents;
        // The lists are visited through pointers, so neither is copied. An underlying named in
        // both is added while reading the first and skipped in the second.
        for (const QList<SimSecurity>* list : {&market.securities(), &market.dailySecurities()})
            for (const SimSecurity& sec : *list)
                if (sec.dataType == u"20003" && !sec.other0.isEmpty() && !parents.contains(sec.other0))
                    parents << sec.other0;
        // Iterating over a const view keeps Qt from detaching the list, that is, copying its data
        // if it were shared.
        for (const QString& code : std::as_const(parents))
            answer->add_parentcode(s(code));
        return answerWith(answer);
    });
    sockets.registerHandler(HqStockListRequestMsgType, [&market](const SocketService::Request& r) {
        auto answer = std::make_shared<HqStockListResponse>();
        // The list follows the universe, which does not change while the back end runs.
        const std::string version = "night-1";
        // An unreadable or missing payload leaves the version empty, which does not match, so the
        // client gets the full list.
        HqStockListRequest request;
        if (r.envelope && r.envelope->has_payload())
            r.envelope->payload().UnpackTo(&request);
        // Set before the comparison, because the short answer has to carry the version as well.
        answer->set_version(version);
        // This answer has neither codes nor a total count. A change of the securities listed below
        // needs a new version text, or clients that hold the old list would go on being told it is
        // current.
        if (request.version() == version)
            return answerWith(answer); // the client's list is current
        // The securities of the universe that trade in the US overnight session.
        for (const SimSecurity& sec : market.securities()) {
            // The same test decides about extended hours elsewhere, so a security enters or leaves
            // this list when that rule changes.
            if (!tradequotes::tradesUsExtendedHours(sec))
                continue;
            HqSecurityCodeVO* v = answer->add_stockcode();
            v->set_securitycode(s(sec.code));
            v->set_datatype(s(sec.dataType));
        }
        // Counted from the finished message, so the total matches the codes sent, after the
        // skipped securities are left out.
        answer->set_totalcount(std::to_string(answer->stockcode_size()));
        return answerWith(answer);
    });
}

} // namespace backend
