/*
 * Answers the strategy screens' quote requests on the server's socket and adds one control route
 * that shows a stock as the screening sees it. A request is unpacked to its message type, its
 * codes or conditions become securities of the simulated market or screening subjects, and their
 * figures go into a response message as text. Stock rows and the screening both read their figures
 * from subjects, so a list shows what a condition compared. The handlers share a price history
 * made on first use and a cache of each stock's industry board. Installation has an order: the
 * market lists' 10104 handler must be registered first, since it is wrapped here.
 */
#include "backend/market/StockScreener.h"

#include "backend/BackendServer.h"
#include "backend/control/ControlService.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/MarketListHandlers.h"
#include "backend/market/PriceHistory.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/market/TradeQuoteHandlers.h"
#include "backend/socket/SocketService.h"
#include "backend/trade/TradeAnswers.h"
#include "backend/warrants/WarrantMarket.h"
#include "proto/quote_snapshot.pb.h"
#include "proto/screener.pb.h"
#include "proto/warrant_futures_quote.pb.h"

#include <QHttpServerRequest>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

#include <algorithm>
#include <memory>

namespace backend {

namespace {

using tradeanswers::Answer;
using tradeanswers::Request;
using tradeanswers::fail;
using tradeanswers::payloadOf;
using tradeanswers::withPayload;

// The code of each failure answered here: a payload that is not the expected message, a market
// other than the three known, or a code list that is not a JSON array.
constexpr int kBadStrategyRequest = 30001;

// Protobuf string fields take UTF-8, which is what toStdString makes of a QString.
std::string u8s(const QString& s)
{
    return s.toStdString();
}

// The 'f' format keeps large amounts out of exponent notation: 1234567.891 becomes "1234567.89",
// and a market value of many digits stays plain digits.
QString twoDecimals(double v)
{
    return QString::number(v, 'f', 2);
}

// "K", "P" or "A" from the request; the screener does not guess another market.
bool knownExchangeType(const QString& t)
{
    return t == u"K" || t == u"P" || t == u"A";
}

// Codes of a JSON list of {"securityCode", ...}; nothing when the text is no such list.
std::optional<QStringList> codesOfJsonList(const std::string& text)
{
    // Text that does not parse leaves a null document, which is no array either, so both cases end
    // in nullopt. "[]" is a list, though an empty one, and gets an answer without rows instead of
    // a failure.
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(text));
    if (!doc.isArray())
        return std::nullopt;
    QStringList codes;
    // An element that is no object, or has no "securityCode" text, adds an empty string, so the
    // list keeps one entry per element.
    for (const QJsonValue& v : doc.array())
        codes << v.toObject().value(u"securityCode").toString();
    return codes;
}

bool isWarrant(const SimSecurity& s)
{
    return warrants::isCallPutWarrant(s) || warrants::isCbbc(s);
}

// The strategy screens' quote side: screening (10050), stock details (10046, 10047, 10083) and
// the warrant screener's refresh and sort (10066, 119; its screening, 10056, is the warrant market's). Owns the price history the technical conditions read.
class StrategyQuoteSide : public QObject {
public:
    // The server is the QObject parent and deletes this object, so the `this` that the handlers
    // and the control route capture lives on after the installing call returns.
    explicit StrategyQuoteSide(BackendServer& server) : QObject(&server), m_server(server)
    {
        registerHandlers();
        registerControl();
    }

private:
    // Makes the price history at the first call that finds a live market. Until then it returns
    // null and stores nothing, so a later call tries again; callers hand the null on to the
    // screener as it is.
    PriceHistory* history()
    {
        if (!m_history) {
            const LiveMarket* live = tradequotes::liveMarketOf(m_server);
            if (!live)
                return nullptr;
            m_history = std::make_unique<PriceHistory>(*live, tradequotes::entitlementsOf(m_server));
        }
        return m_history.get();
    }

    // The value a warrant is sorted by. Without a quote the price is the last close and volume and
    // turnover are 0, so a warrant that has not traded still has a defined place in the order.
    double warrantFigure(const SimSecurity& s, const QString& key) const
    {
        const LiveMarket* live = tradequotes::liveMarketOf(m_server);
        const LiveQuote* q = live ? live->quote(s.code) : nullptr;
        const double last = q && q->last > 0 ? q->last : s.lastClose;
        if (key == u"lastPrice")
            return last;
        if (key == u"volume")
            return q ? double(q->volume) : 0;
        if (key == u"turnOver")
            return q ? q->turnover : 0;
        // Gearing is compared by size, not by sign: -8 and 8 rank as equal and are then ordered by
        // code.
        if (key == u"leverageRatio" || key == u"leverage")
            return std::abs(s.gearing);
        // The change in percent against the previous close: a last price of 0.25 over 0.20 gives
        // 25. Without a quote both prices are the last close, so the change is 0. A close of 0
        // also gives 0 in place of a division by zero.
        const double pre = q && q->preClose > 0 ? q->preClose : s.lastClose;
        return pre > 0 ? (last - pre) / pre * 100 : 0; // highAndLowLimited and anything else
    }

    // The warrant market's record: the same figures as the warrant lists and the screening.
    void fillWarrant(const SimSecurity& s, const QString& lang, HqWarrantDataVO* vo) const
    {
        warrants::WarrantMarket* market = warrants::WarrantMarket::of(m_server);
        // When there is no warrant market, or it has no row for the code, the record stays as it
        // was passed in. The 10066 handler has added it to the answer by then, so an empty record
        // is sent.
        if (const auto row = market ? market->row(s.code) : std::nullopt)
            warrants::WarrantMarket::fillRecord(vo, *row, lang);
    }

    // Fills a whole quote row from the stock's screening subject. The subject is asked for day
    // bars but not for boards or the technical cycles, which no field of the row uses.
    void fillDetail(const SimSecurity& s, const QString& lang, HqDetailBySecurityCodesVO* vo)
    {
        const screener::Subject subject = screener::subjectOf(m_server, history(), s, screener::Needs{false, true, {}});
        const auto& v = subject.values;
        const double last = v.value(QStringLiteral("lastPrice"));
        const double change = v.value(QStringLiteral("highAndLowLimited"));
        vo->set_securitycode(u8s(s.code));
        vo->set_datatype(u8s(s.dataType));
        vo->set_name(u8s(tradequotes::nameIn(s, lang)));
        vo->set_lastprice(u8s(LiveMarket::priceText(last, s.market)));
        // The subject carries the last price and the change but this row also needs the previous
        // close, so it is worked back: 110 with a change of 10 gives 110 / 1.1 = 100, and a
        // difference of 10. A change of -100 would make the divisor 0, hence the separate case.
        const double pre = change != -100 ? last / (1 + change / 100) : 0;
        vo->set_precloseprice(u8s(LiveMarket::priceText(pre, s.market)));
        vo->set_highandlow(u8s(LiveMarket::priceText(last - pre, s.market)));
        vo->set_highandlowlimited(u8s(twoDecimals(change)));
        // Volume is a double among the subject's values; the cast to a whole number keeps decimals
        // and exponents out of the text.
        vo->set_volume(u8s(QString::number(qint64(v.value(QStringLiteral("volume"))))));
        vo->set_turnover(u8s(twoDecimals(v.value(QStringLiteral("turnOver")))));
        vo->set_listingdate(u8s(subject.listingDate));
        vo->set_status("0");
        vo->set_isrealtime("1");
        const std::pair<const char*, void (HqDetailBySecurityCodesVO::*)(const std::string&)> figures[] = {
            {"PE", &HqDetailBySecurityCodesVO::set_pe},
            {"peTTM", &HqDetailBySecurityCodesVO::set_pettm},
            {"pbNew", &HqDetailBySecurityCodesVO::set_pbnew},
            {"totalMarketCap", &HqDetailBySecurityCodesVO::set_totalmarketcap},
            {"comShsVal", &HqDetailBySecurityCodesVO::set_floatmarketcap},
            {"swing", &HqDetailBySecurityCodesVO::set_swing},
            {"turnOverRatio", &HqDetailBySecurityCodesVO::set_turnoverratio},
            {"dividendRatio", &HqDetailBySecurityCodesVO::set_dividendratio},
            {"dividendRatioTTM", &HqDetailBySecurityCodesVO::set_dividendratiottm},
        };
        // These fields are written in each row: value() gives 0 for a key the subject lacks, which
        // becomes "0.00". The loop after this one looks the key up first and can therefore leave a
        // field empty.
        for (const auto& [key, setter] : figures)
            (vo->*setter)(u8s(twoDecimals(v.value(QLatin1String(key)))));
        // A figure the subject lacks (one its statements leave undefined) stays empty: "--".
        for (const screener::DetailFigure& f : screener::sharedDetailFigures())
            if (const auto it = v.constFind(QLatin1String(f.key)); it != v.constEnd())
                (vo->*f.set)(u8s(twoDecimals(*it)));
        vo->set_upnday(u8s(QString::number(qint64(v.value(QStringLiteral("upnday"))))));
        vo->set_downnday(u8s(QString::number(qint64(v.value(QStringLiteral("downnday"))))));
    }

    // With filter keys (10083) a row carries its identity (code, data type, name) and only the
    // figures asked for; the keys are the screening keys ("peTTM", "comShsVal" ...).
    Answer details(const QStringList& codes, const QString& lang, const QStringList& filterKeys = {})
    {
        // Rows follow the order of the codes. A code the market does not know gets no row, and a
        // repeated code gets a row each time, so clients have to match rows by code and not by
        // position.
        auto out = std::make_shared<HqDetailBySecurityCodesResponse>();
        for (const QString& code : codes)
            if (const SimSecurity* s = m_server.market().find(code)) {
                HqDetailBySecurityCodesVO* vo = out->add_data();
                fillDetail(*s, lang, vo);
                if (!filterKeys.isEmpty())
                    keepOnly(vo, filterKeys);
            }
        return withPayload(out);
    }

    // Clears each field of a filled row whose name is not among the kept ones. The comparison is
    // by exact protobuf field name, so a key in another spelling keeps nothing. It goes through
    // the descriptor, so a field added to the message later is cleared too unless a request names
    // it.
    static void keepOnly(HqDetailBySecurityCodesVO* vo, const QStringList& filterKeys)
    {
        QSet<QString> kept{QStringLiteral("securityCode"), QStringLiteral("dataType"), QStringLiteral("name")};
        // This figure's screening key differs from its field name. Without the translation a
        // request for "comShsVal" would have its own field cleared.
        for (const QString& k : filterKeys)
            kept.insert(k == u"comShsVal" ? QStringLiteral("floatMarketCap") : k);
        const google::protobuf::Descriptor* d = vo->GetDescriptor();
        const google::protobuf::Reflection* r = vo->GetReflection();
        for (int i = 0; i < d->field_count(); ++i)
            if (!kept.contains(QString::fromStdString(std::string(d->field(i)->name()))))
                r->ClearField(vo, d->field(i));
    }

    // The industry board a stock belongs to (its code, or empty), kept once found: boards do not
    // change while the server runs.
    const SimSecurity* industryOf(const SimSecurity& stock)
    {
        // An empty cached code means the boards were searched and none held the stock, so the full
        // scan below is not repeated for it. The cache holds codes, and the board is looked up
        // afresh on each call.
        if (const auto it = m_industry.constFind(stock.code); it != m_industry.constEnd())
            return it->isEmpty() ? nullptr : m_server.market().find(*it);
        SimulatedMarket& market = m_server.market();
        // A board's data type starts with the same character as its stocks' and ends in "0006": a
        // stock type that starts with "1" is matched against boards of type "10006".
        const QString industryType = stock.dataType.left(1) + QStringLiteral("0006");
        // The first matching board in the market's order wins, so a stock found in several
        // industry boards is given the same one each time.
        for (const SimSecurity& board : market.securities())
            if (board.dataType == industryType && marketlists::isInBoard(market, stock, board)) {
                m_industry.insert(stock.code, board.code);
                return &board;
            }
        m_industry.insert(stock.code, QString());
        return nullptr;
    }

    // A stock's record of a detail list (10104) gets the screening's company figures, period gains,
    // rising and falling days and industry where the market list left them out, so that the
    // picker's condition columns show what the screening compared.
    void addScreeningFigures(HqBasicDetailVo* vo, const QString& lang)
    {
        const SimSecurity* s = m_server.market().find(QString::fromStdString(vo->securitycode()));
        if (!s || !screener::isScreenedStock(*s))
            return;
        const screener::Subject subject = screener::subjectOf(m_server, history(), *s, screener::Needs{false, true, {}});
        const auto& v = subject.values;
        const google::protobuf::Descriptor* d = vo->GetDescriptor();
        const google::protobuf::Reflection* r = vo->GetReflection();
        // Writes a field only while it is empty, so a value the market list has set is never
        // replaced. A name the message does not have is passed over, but a name it has must be a
        // string field, because GetString and SetString accept no other type.
        const auto fill = [&](const char* field, const QString& value) {
            const google::protobuf::FieldDescriptor* f = d->FindFieldByName(field);
            if (f && r->GetString(*vo, f).empty())
                r->SetString(vo, f, u8s(value));
        };
        // No "PE": the lists sort and show that column by the P/E TTM, which the record carries.
        static const char* const kFigures[] = {
            "peTTM", "pbNew", "peg", "totalMarketCap", "swing", "speed", "turnOverRatio", "avgTurnoverRate",
            "dividendRatio", "dividendRatioTTM", "currentRatio", "quickRatio", "epsTTM", "cfps",
            "assetsLiabilityRatio", "mainGrossProfitRatio", "saleNetProfitRatio", "revenueGrowthRatio",
            "netProfitGrowthRatio", "roe", "roa", "payoutRatio", "payoutRatioTTM", "beta", "highAndLowLimitedWeek",
            "highAndLowLimitedMonth", "highAndLowLimited3Month", "highAndLowLimited6Month", "highAndLowLimitedYear",
            "highAndLowLimitedThisYear", "mainFundFlowIn", "fundFlowIn"};
        // Looking the key up first leaves a figure the subject lacks empty; value() would turn it
        // into "0.00", which reads as a real figure.
        for (const char* key : kFigures)
            if (const auto it = v.constFind(QLatin1String(key)); it != v.constEnd())
                fill(key, twoDecimals(*it));
        if (const auto it = v.constFind(QStringLiteral("comShsVal")); it != v.constEnd())
            fill("floatMarketCap", twoDecimals(*it));
        for (const char* key : {"upnday", "downnday"})
            if (const auto it = v.constFind(QLatin1String(key)); it != v.constEnd())
                fill(key, QString::number(qint64(*it)));
        if (const SimSecurity* board = industryOf(*s))
            fill("industryName", tradequotes::nameIn(*board, lang));
    }

    void registerHandlers()
    {
        SocketService& sockets = m_server.sockets();
        // The market lists answer 10104; their stock records gain the screening's figures.
        const SocketService::Handler listDetails = sockets.handler(10104);
        // The handler found above is captured by value, because registering 10104 again puts the
        // new one in its place. If no handler was registered before this point, 10104 is left
        // alone.
        if (listDetails)
            sockets.registerHandler(10104, [this, listDetails](const Request& r) -> Answer {
                Answer answer = listDetails(r);
                // A failure, or a payload of another type, fails the cast and goes out unchanged.
                // Otherwise the records are extended in place, inside the payload the first
                // handler made.
                auto* out = dynamic_cast<HqRealTimeQueryDetailListResponse*>(answer.payload.get());
                const auto req = out ? payloadOf<HqRealTimeQueryDetailListRequest>(r) : std::nullopt;
                if (!out || !req)
                    return answer;
                const QString lang = QString::fromStdString(req->lang());
                // The three markets have their own record types, but each wraps the same basic
                // record, which is the part extended here.
                for (auto& vo : *out->mutable_hqhkdetailvo())
                    addScreeningFigures(vo.mutable_hqbasicdetailvo(), lang);
                for (auto& vo : *out->mutable_hqusdetailvo())
                    addScreeningFigures(vo.mutable_hqbasicdetailvo(), lang);
                for (auto& vo : *out->mutable_hqasharedetailvo())
                    addScreeningFigures(vo.mutable_hqbasicdetailvo(), lang);
                return answer;
            });
        sockets.registerHandler(10050, [this](const Request& r) -> Answer {
            const auto req = payloadOf<StockPickerQueryListRequest>(r);
            if (!req)
                return fail(kBadStrategyRequest, QStringLiteral("10050 without StockPickerQueryListRequest"));
            const QString exchange = QString::fromStdString(req->exchangetype());
            if (!knownExchangeType(exchange))
                return fail(kBadStrategyRequest, QStringLiteral("选股市场无效"));
            QList<screener::Condition> conditions;
            for (const PickerConditionParam& p : req->condition())
                conditions << screener::conditionOf(p);
            // The result grid sorts by its column names; two of them name a figure differently.
            QString orderBy = QString::fromStdString(req->orderby());
            if (orderBy == u"peTtm")
                orderBy = QStringLiteral("peTTM");
            else if (orderBy == u"floatMarketCap")
                orderBy = QStringLiteral("comShsVal");
            // Worked out before the subjects are built, so that boards and bars are gathered only
            // if a condition or the sort key uses them. The sort key must be translated by now,
            // since it is compared with the subjects' keys.
            const screener::Needs needs = screener::needsOf(conditions, orderBy);
            const QList<screener::Subject> pool =
                screener::subjects(m_server, history(), screener::universe(m_server, exchange), needs);
            int total = 0;
            const QString order = QString::fromStdString(req->order());
            // Offset and limit come as text, and toInt gives 0 for empty or unreadable text: the
            // page then starts at the first match, and a limit of 0 means no limit.
            const int offset = QString::fromStdString(req->offset()).toInt();
            const int limit = QString::fromStdString(req->limit()).toInt();
            QStringList codes;
            if (orderBy == u"industryName") {
                // The industry column sorts by the industry's name as the grid shows and compares
                // it (code unit order), in the request's language; ties by code.
                const QString lang = QString::fromStdString(req->lang());
                // The industry name is not one of the sort figures, so all matches are fetched
                // first, with offset and limit 0, and paged only after the sort by name. Paging
                // here would sort just one page's stocks among themselves.
                const QStringList all = screener::screen(pool, conditions, QStringLiteral("code"), QStringLiteral("ASC"), 0, 0, &total);
                QList<QPair<QString, QString>> named;
                for (const QString& c : all) {
                    const SimSecurity* s = m_server.market().find(c);
                    const SimSecurity* board = s ? industryOf(*s) : nullptr;
                    // A stock without an industry board gets an empty name, which puts it first in
                    // ascending order and last in descending order.
                    named.append({board ? tradequotes::nameIn(*board, lang) : QString(), c});
                }
                const bool ascending = order.compare(u"ASC", Qt::CaseInsensitive) == 0;
                std::stable_sort(named.begin(), named.end(), [ascending](const auto& a, const auto& b) {
                    const int byName = QString::compare(a.first, b.first, Qt::CaseSensitive);
                    if (byName != 0)
                        return ascending ? byName < 0 : byName > 0;
                    // Codes ascend in both directions, so stocks of one industry keep their order
                    // when the user reverses the column, and pages do not overlap.
                    return a.second < b.second;
                });
                // With offset 20 and limit 10 this takes entries 20 to 29. A negative offset
                // starts at 0, and one past the end gives an empty page.
                for (qsizetype i = qMax(0, offset); i < named.size() && (limit <= 0 || codes.size() < limit); ++i)
                    codes << named[i].second;
            } else {
                codes = screener::screen(pool, conditions, orderBy, order, offset, limit, &total);
            }
            auto out = std::make_shared<StockPickerQueryListResponse>();
            out->set_exchangetype(req->exchangetype());
            // The number of all matches, not of the codes on this page, so that the client can
            // work out how many pages there are.
            out->set_totalcount(u8s(QString::number(total)));
            for (const QString& c : codes)
                out->add_stockcode(u8s(c));
            return withPayload(out);
        });
        // Both requests carry the same message and get the same rows; the type is captured only
        // for the failure text.
        for (int type : {10046, 10047}) {
            sockets.registerHandler(type, [this, type](const Request& r) -> Answer {
                const auto req = payloadOf<HqRealTimeQueryStockDetailRequest>(r);
                if (!req)
                    return fail(kBadStrategyRequest, QStringLiteral("%1 without HqRealTimeQueryStockDetailRequest").arg(type));
                const auto codes = codesOfJsonList(req->securitycodes());
                if (!codes)
                    return fail(kBadStrategyRequest, QStringLiteral("证券代码列表无效"));
                return details(*codes, QString::fromStdString(req->lang()));
            });
        }
        sockets.registerHandler(10083, [this](const Request& r) -> Answer {
            const auto req = payloadOf<HqRealTimeRefreshStockDetailFilterRequest>(r);
            if (!req)
                return fail(kBadStrategyRequest, QStringLiteral("10083 without HqRealTimeRefreshStockDetailFilterRequest"));
            QStringList codes;
            for (const std::string& c : req->securitycodes())
                codes << QString::fromStdString(c);
            QStringList keys;
            for (const std::string& k : req->filterkeys())
                keys << QString::fromStdString(k);
            // With no filter keys the rows stay whole, as for 10046 and 10047.
            return details(codes, QString::fromStdString(req->lang()), keys);
        });
        sockets.registerHandler(119, [this](const Request& r) -> Answer {
            const auto req = payloadOf<HqRealTimeSortWarrantsRequest>(r);
            if (!req)
                return fail(kBadStrategyRequest, QStringLiteral("119 without HqRealTimeSortWarrantsRequest"));
            const auto codes = codesOfJsonList(req->securitycodes());
            if (!codes)
                return fail(kBadStrategyRequest, QStringLiteral("证券代码列表无效"));
            QList<const SimSecurity*> list;
            for (const QString& c : *codes)
                if (const SimSecurity* s = m_server.market().find(c))
                    list << s;
            sortWarrants(&list, QString::fromStdString(req->orderby()), QString::fromStdString(req->order()));
            auto out = std::make_shared<HqSortWarrantDataResponse>();
            // The answer is just the new order, as codes with their data types; the whole list is
            // returned, without paging.
            for (const SimSecurity* s : list) {
                HqSecurityCodeVO* vo = out->add_codelist();
                vo->set_securitycode(u8s(s->code));
                vo->set_datatype(u8s(s->dataType));
            }
            return withPayload(out);
        });
        sockets.registerHandler(10066, [this](const Request& r) -> Answer {
            const auto req = payloadOf<HqRealTimeRefreshWarrantsFilterRequest>(r);
            if (!req)
                return fail(kBadStrategyRequest, QStringLiteral("10066 without HqRealTimeRefreshWarrantsFilterRequest"));
            auto out = std::make_shared<HqWarrantDataResponse>();
            // Codes that are unknown, or belong to neither a call or put warrant nor a CBBC, are
            // dropped, so the answer can be shorter than the request.
            for (const std::string& c : req->securitycodes())
                if (const SimSecurity* s = m_server.market().find(QString::fromStdString(c)); s && isWarrant(*s))
                    fillWarrant(*s, QString::fromStdString(req->lang()), out->add_data());
            return withPayload(out);
        });
    }

    void sortWarrants(QList<const SimSecurity*>* list, const QString& orderBy, const QString& order) const
    {
        // An empty sort key means the change in percent, which is also what warrantFigure returns
        // for a key it does not know.
        const QString key = orderBy.isEmpty() ? QStringLiteral("highAndLowLimited") : orderBy;
        const bool ascending = order.compare(u"ASC", Qt::CaseInsensitive) == 0;
        // Figures are read from the live market at each comparison, so the order is consistent
        // only while the quotes hold still during the sort. Equal figures fall back to the code,
        // ascending in either direction.
        std::stable_sort(list->begin(), list->end(), [&](const SimSecurity* a, const SimSecurity* b) {
            const double va = warrantFigure(*a, key), vb = warrantFigure(*b, key);
            if (va != vb)
                return ascending ? va < vb : va > vb;
            return a->code < b->code;
        });
    }

    // GET /screener/subject?code=X: what the screener sees of a stock (its figures, listing date,
    // exchange number, boards and the day closes), for tests that check the screening.
    void registerControl()
    {
        m_server.control().route("GET", QStringLiteral("/screener/subject"), [this](const QHttpServerRequest& r) {
            const QString code = QUrlQuery(r.url()).queryItemValue(QStringLiteral("code"));
            const SimSecurity* s = m_server.market().find(code);
            if (!s)
                return HttpReply::json({{QStringLiteral("error"), QStringLiteral("unknown security")}}, 404);
            // Boards and day bars are asked for because both are put in the reply. The flags for
            // the technical cycles stay off, so only the day cycle is read below.
            screener::Needs needs{true, true, {}};
            const screener::Subject subject = screener::subjectOf(m_server, history(), *s, needs);
            QJsonObject values;
            for (auto it = subject.values.constBegin(); it != subject.values.constEnd(); ++it)
                values.insert(it.key(), it.value());
            QJsonArray closes;
            // The closes keep the order of the bars, oldest first, so the last element is the
            // latest day.
            for (double c : subject.cycles[screener::kDayCycle].close)
                closes.append(c);
            QJsonArray boards;
            for (const QString& b : subject.boards)
                boards.append(b);
            return HttpReply::json({{QStringLiteral("code"), subject.code},
                                    {QStringLiteral("values"), values},
                                    {QStringLiteral("listingDate"), subject.listingDate},
                                    {QStringLiteral("exchangeNumber"), subject.exchangeNumber},
                                    {QStringLiteral("boards"), boards},
                                    {QStringLiteral("dayCloses"), closes}});
        });
    }

    BackendServer& m_server;
    std::unique_ptr<PriceHistory> m_history;
    QHash<QString, QString> m_industry; // stock code -> industry board code ("" for none)
};

} // namespace

// The pointer is not kept here because the constructor hands the object to the server. Call this
// once per server, after the market lists have registered their handlers; called earlier, it would
// find no 10104 handler to extend.
void installStrategyQuoteHandlers(BackendServer& server)
{
    new StrategyQuoteSide(server);
}

} // namespace backend
