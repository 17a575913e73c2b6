#include "backend/member/RankingLists.h"

#include "backend/FixedHash.h"
#include "backend/accounts/OrderEngine.h"
#include "backend/market/BasicQuoteFields.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/MarketListHandlers.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/socket/SocketService.h"
#include "backend/trade/WarrantDetail.h"
#include "backend/warrants/WarrantTerms.h"
#include "proto/envelope.pb.h"
#include "proto/market_list.pb.h"
#include "proto/quote_snapshot.pb.h"
#include "proto/warrant_futures_quote.pb.h"
#include "proto/basic_data.pb.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace backend {

namespace {

constexpr qint64 kSpeedWindowMs = 5 * 60 * 1000;
constexpr size_t kMaxSamples = 1000; // per security, however often lists are asked for

template <class T>
const T* payloadAs(const SocketService::Request& request, T* out)
{
    if (!request.envelope || !request.envelope->has_payload() || !request.envelope->payload().UnpackTo(out))
        return nullptr;
    return out;
}

QString text(const std::string& s) { return QString::fromStdString(s); }
std::string s8(const QString& s) { return s.toStdString(); }
// A price, or a change of price, as the security's market quotes it.
std::string price(double v, int market) { return LiveMarket::priceText(v, market).toStdString(); }

int toInt(const std::string& s, int fallback)
{
    bool ok = false;
    const int v = QString::fromStdString(s).toInt(&ok);
    return ok ? v : fallback;
}

bool isHkStock(const SimSecurity& s) { return s.dataType == u"10000" && s.subType != u"RIGHTS"; }
bool isGem(const SimSecurity& s) { return s.code.startsWith(u"08"); }
bool isUsStock(const SimSecurity& s) { return s.dataType == u"20000"; }

// A-share list types: "6" all, "7" Shanghai main board, "8" Shenzhen main board, "9" STAR
// market, "10" ChiNext.
bool inAshareList(const SimSecurity& s, const QString& listType)
{
    if (s.dataType != u"30000")
        return false;
    if (listType == u"6")
        return true;
    // "11" and "13": the Shanghai and Shenzhen stocks open to Stock Connect.
    if (listType == u"11" || listType == u"13")
        return RankingLists::isAshareConnect(s) && s.code.endsWith(listType == u"11" ? u".SH" : u".SZ");
    static const QHash<QString, int> blocks{{QStringLiteral("7"), 101}, {QStringLiteral("8"), 102},
                                            {QStringLiteral("9"), 301}, {QStringLiteral("10"), 303}};
    return blocks.contains(listType) && s.aBlockType == blocks.value(listType);
}

// Warrant screen flags dc (call warrants), dp (put warrants), bu (bull), be (bear).
bool inWarrantScreen(const SimSecurity& s, bool dc, bool dp, bool bu, bool be)
{
    switch (warrants::kindOf(s)) {
    case warrants::Kind::Call: return dc;
    case warrants::Kind::Put: return dp;
    case warrants::Kind::Bull: return bu;
    case warrants::Kind::Bear: return be;
    default: return false;
    }
}

template <class Vo>
void fillDetail(Vo* vo, const SimSecurity& s, const RankingLists::Figures& f, const QString& lang)
{
    vo->set_securitycode(s8(s.code));
    vo->set_datatype(s8(s.dataType));
    vo->set_name(s8(lang.startsWith(u"en") ? s.nameEn : lang == u"zh_HK" ? s.nameTw : s.nameCn));
    vo->set_lastprice(price(f.last, s.market));
    vo->set_precloseprice(price(f.preClose, s.market));
    vo->set_highandlow(price(f.last - f.preClose, s.market));
    vo->set_highandlowlimited(QString::number(f.changePercent, 'f', 2).toStdString());
}

template <class Vo>
void fillFigures(Vo* vo, const SimSecurity& s, const RankingLists::Figures& f)
{
    // No high or low before the day's first trade.
    vo->set_highprice(f.ranged ? price(f.high, s.market) : std::string("--"));
    vo->set_lowprice(f.ranged ? price(f.low, s.market) : std::string("--"));
    vo->set_swing(QString::number(f.swing, 'f', 2).toStdString());
    vo->set_speed(QString::number(f.speed, 'f', 2).toStdString());
    vo->set_relativeratio(QString::number(f.relativeRatio, 'f', 2).toStdString());
}

SocketService::Answer answerWith(std::shared_ptr<google::protobuf::Message> payload)
{
    SocketService::Answer a;
    a.payload = std::move(payload);
    return a;
}

SocketService::Answer badRequest(const char* why)
{
    qWarning("ranking request refused: %s", why);
    SocketService::Answer a;
    a.code = 1;
    a.message = QString::fromLatin1(why);
    return a;
}

} // namespace

RankingLists::RankingLists(SocketService& sockets, SimulatedMarket& market, QObject* parent)
    : QObject(parent), m_market(market)
{
    // Hong Kong code lists: type "0" all stocks, "5" Main Board, "3" GEM.
    sockets.registerHandler(10103, [this](const SocketService::Request& r) {
        HqPublicQueryListRequest req;
        if (!payloadAs(r, &req))
            return badRequest("10103 without HqPublicQueryListRequest");
        const QString type = text(req.type());
        auto pool = select([&](const SimSecurity& s) {
            if (!isHkStock(s))
                return false;
            if (type == u"5")
                return !isGem(s);
            if (type == u"3")
                return isGem(s);
            return true;
        });
        auto out = std::make_shared<HqPublicQueryListResponse>();
        const auto list = ranked(pool, text(req.orderby()), text(req.order()), 0, 0);
        out->set_totalcount(std::to_string(list.size()));
        for (const SimSecurity* s : list) {
            auto* vo = out->add_stockcode();
            vo->set_securitycode(s8(s->code));
            vo->set_datatype(s8(s->dataType));
        }
        return answerWith(out);
    });

    // Hong Kong details of a code list (JSON text of {"securityCode", "dataType"} objects).
    sockets.registerHandler(10104, [this](const SocketService::Request& r) {
        HqRealTimeQueryDetailListRequest req;
        if (!payloadAs(r, &req))
            return badRequest("10104 without HqRealTimeQueryDetailListRequest");
        const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(req.securitycodes()));
        if (!doc.isArray())
            return badRequest("10104 securityCodes is not a JSON list");
        const bool limited = !req.hkneedrealtimenum().empty();
        int realTimeLeft = limited ? toInt(req.hkneedrealtimenum(), 0) : INT_MAX;
        auto out = std::make_shared<HqRealTimeQueryDetailListResponse>();
        for (const QJsonValue& v : doc.array()) {
            const SimSecurity* s = m_market.find(v.toObject().value(u"securityCode").toString());
            if (!s)
                continue;
            const Figures f = figures(*s);
            auto* vo = out->add_hqhkdetailvo();
            fillDetail(vo->mutable_hqbasicdetailvo(), *s, f, text(req.lang()));
            fillFigures(vo->mutable_hqbasicdetailvo(), *s, f);
            const bool realTime = realTimeLeft > 0;
            if (realTime && limited)
                --realTimeLeft;
            vo->set_isrealtime(realTime ? "1" : "0");
        }
        return answerWith(out);
    });

    // All-stock lists: 10024 Hong Kong ("0") and US ("2"), 10045 A-shares.
    auto allList = [this](const SocketService::Request& r, bool ashare) {
        HqPublicQueryAllListRequest req;
        if (!payloadAs(r, &req))
            return badRequest("all-list request without HqPublicQueryAllListRequest");
        const QString listType = text(req.listtype());
        auto pool = select([&](const SimSecurity& s) {
            if (ashare)
                return inAshareList(s, listType);
            // "2" and "5" US stocks, "0" and "4" Hong Kong stocks.
            if (listType == u"2" || listType == u"5")
                return isUsStock(s);
            return isHkStock(s);
        });
        auto out = std::make_shared<HqDetailBySecurityCodesResponse>();
        for (const SimSecurity* s : ranked(pool, text(req.key()), text(req.order()), toInt(req.offset(), 0),
                                           toInt(req.limit(), 20)))
            fillRow(out->add_data(), *s, text(req.lang()));
        return answerWith(out);
    };
    sockets.registerHandler(10024, [allList](const SocketService::Request& r) { return allList(r, false); });
    sockets.registerHandler(10045, [allList](const SocketService::Request& r) { return allList(r, true); });

    // US exchange boards: market type "1" NASDAQ, "2" NYSE, "3" AMEX.
    sockets.registerHandler(56, [this](const SocketService::Request& r) {
        HqPublicQueryUsMarketBlockRequest req;
        if (!payloadAs(r, &req))
            return badRequest("56 without HqPublicQueryUsMarketBlockRequest");
        const QString board = text(req.markettype());
        auto pool = select([&](const SimSecurity& s) { return isUsStock(s) && s.usBoard == board; });
        auto out = std::make_shared<HqDetailBySecurityCodesResponse>();
        for (const SimSecurity* s :
             ranked(pool, text(req.key()), text(req.order()), toInt(req.offset(), 0), toInt(req.limit(), 20)))
            fillDetail(out->add_data(), *s, figures(*s), text(req.lang()));
        return answerWith(out);
    });

    // US-listed China concept stocks.
    sockets.registerHandler(55, [this](const SocketService::Request& r) {
        HqPublicQueryChinaConceptRequest req;
        if (!payloadAs(r, &req))
            return badRequest("55 without HqPublicQueryChinaConceptRequest");
        auto pool = select([](const SimSecurity& s) { return isUsStock(s) && s.chinaConcept; });
        auto out = std::make_shared<HqDetailBySecurityCodesResponse>();
        for (const SimSecurity* s :
             ranked(pool, text(req.key()), text(req.order()), toInt(req.offset(), 0), toInt(req.limit(), 20)))
            fillDetail(out->add_data(), *s, figures(*s), text(req.lang()));
        return answerWith(out);
    });

    // Warrants and CBBC screened by the four flags; with a securityCode, the warrants (DC, DP),
    // CBBCs (BU, BE) and inline warrants (IL) of that underlying (a derivative's own underlying
    // when the code is one), sorted by any column of the rows and paged by offset and limit.
    sockets.registerHandler(70, [this](const SocketService::Request& r) {
        HqRealTimeQueryWarrantsRequest req;
        if (!payloadAs(r, &req))
            return badRequest("70 without HqRealTimeQueryWarrantsRequest");
        const bool dc = req.dc() == "1", dp = req.dp() == "1", bu = req.bu() == "1", be = req.be() == "1";
        const QString code = text(req.securitycode());
        if (code.isEmpty()) {
            auto pool = select([&](const SimSecurity& s) { return inWarrantScreen(s, dc, dp, bu, be); });
            auto out = std::make_shared<HqWarrantDataResponse>();
            for (const SimSecurity* s : ranked(pool, text(req.orderby()), text(req.order()), toInt(req.offset(), 0),
                                               toInt(req.limit(), 20))) {
                const Figures f = figures(*s);
                auto* vo = out->add_data();
                vo->set_securitycode(s8(s->code));
                vo->set_datatype(s8(s->dataType));
                vo->set_name(s8(s->nameCn));
                vo->set_lastprice(price(f.last, s->market));
                vo->set_highandlow(price(f.last - f.preClose, s->market));
                vo->set_highandlowlimited(QString::number(f.changePercent, 'f', 2).toStdString());
            }
            return answerWith(out);
        }
        return answerWith(relatedWarrants(req));
    });
}

std::shared_ptr<HqWarrantDataResponse> RankingLists::relatedWarrants(const HqRealTimeQueryWarrantsRequest& req)
{
    auto out = std::make_shared<HqWarrantDataResponse>();
    const SimSecurity* asked = m_market.find(text(req.securitycode()));
    if (!asked)
        return out;
    const SimSecurity* under = asked->other0.isEmpty() ? asked : m_market.find(asked->other0);
    if (!under)
        return out;
    const bool dc = req.dc() == "1", dp = req.dp() == "1", bu = req.bu() == "1", be = req.be() == "1";
    const bool il = req.il() == "1";
    const QList<const SimSecurity*> pool = select([&](const SimSecurity& s) {
        if (s.other0 != under->code)
            return false;
        const bool other = warrantdetail::isPutOrBear(s);
        if (warrants::isCallPutWarrant(s))
            return other ? dp : dc;
        if (warrants::isCbbc(s))
            return other ? be : bu;
        // Inline warrants: their own data type, or the sub-type "IL".
        return il && (warrants::isInline(s) || s.subType == u"IL");
    });
    const Figures underFigures = figures(*under);
    fillUnderlying(out->mutable_hkdata(), *under, underFigures, text(req.lang()));
    // The Hong Kong market's day on the back end's clock, as the warrant market's records take it.
    QDate marketDay = m_live ? m_live->tradingDay(0) : QDate();
    if (!marketDay.isValid())
        marketDay = QDate::currentDate();
    QList<HqWarrantDataVO> rows;
    for (const SimSecurity* s : pool) {
        HqWarrantDataVO vo;
        // The warrant market's own record, as request 71 answers it: a row that traded today
        // tells its volume and book, one that has not traded tells none.
        if (liveWarrantRecord && liveWarrantRecord(s->code, text(req.lang()), &vo)) {
            rows.append(vo);
            continue;
        }
        const Figures f = figures(*s);
        const QDate listed = m_live ? warrants::listingDay(*s, *m_live) : warrants::listingDayFrom(*s, marketDay);
        warrantdetail::fillWarrantRow(&vo, *s, under, f.last, f.preClose, underFigures.last, text(req.lang()), marketDay,
                                      listed);
        rows.append(vo);
    }
    // Sorted by the column's number (codes by their text), ties by code; "ASC" ascending.
    QString key = text(req.orderby());
    const bool asc = req.order() == "ASC";
    const google::protobuf::FieldDescriptor* field = HqWarrantDataVO::descriptor()->FindFieldByName(s8(key));
    if (!field || field->type() != google::protobuf::FieldDescriptor::TYPE_STRING)
        field = HqWarrantDataVO::descriptor()->FindFieldByName("highAndLowLimited");
    const auto value = [field](const HqWarrantDataVO& vo) {
        return QString::fromStdString(vo.GetReflection()->GetString(vo, field));
    };
    const bool byText = field->name() == "securityCode" || field->name() == "name";
    std::stable_sort(rows.begin(), rows.end(), [&](const HqWarrantDataVO& a, const HqWarrantDataVO& b) {
        int c = 0;
        if (byText) {
            c = value(a).compare(value(b));
        } else {
            bool okA = false, okB = false;
            const double x = value(a).toDouble(&okA), y = value(b).toDouble(&okB);
            // Rows without the figure go last either way.
            if (okA != okB)
                return okA;
            c = x < y ? -1 : x > y ? 1 : 0;
        }
        if (c == 0)
            return a.securitycode() < b.securitycode();
        return asc ? c < 0 : c > 0;
    });
    const int offset = std::max(0, toInt(req.offset(), 0));
    const int limit = std::max(0, toInt(req.limit(), 60));
    // Basic-market-price users get real-time figures for the first hkNeedRealTimeNum rows only.
    const bool limited = !req.hkneedrealtimenum().empty();
    const int realTime = limited ? std::max(0, toInt(req.hkneedrealtimenum(), 0)) : 0;
    for (int i = offset; i < rows.size() && i < offset + limit; ++i) {
        HqWarrantDataVO* vo = out->add_data();
        *vo = rows[i];
        vo->set_isrealtime(!limited || i - offset < realTime ? "1" : "0");
    }
    return out;
}

void RankingLists::fillUnderlying(HqWarrantCodeDataVO* vo, const SimSecurity& s, const Figures& f, const QString& lang)
{
    vo->set_securitycode(s8(s.code));
    vo->set_name(s8(lang.startsWith(u"en") ? s.nameEn : lang == u"zh_HK" ? s.nameTw : s.nameCn));
    vo->set_lastprice(price(f.last, s.market));
    vo->set_highandlow(price(f.last - f.preClose, s.market));
    vo->set_highandlowlimited(QString::number(f.changePercent, 'f', 2).toStdString());
    vo->set_istodaylisting("0");
}

QList<const SimSecurity*> RankingLists::select(const std::function<bool(const SimSecurity&)>& keep) const
{
    QList<const SimSecurity*> out;
    for (const SimSecurity& s : m_market.securities())
        if (keep(s))
            out.append(&s);
    return out;
}

bool RankingLists::liveFigures(const SimSecurity& s, Figures* f) const
{
    const LiveQuote* q = m_live ? m_live->quote(s.code) : nullptr;
    if (!q || q->preClose <= 0)
        return false;
    f->last = q->last;
    f->preClose = q->preClose;
    f->high = std::max(q->high, q->last);
    f->low = std::min(q->low, q->last);
    f->ranged = q->tradedToday && !m_live->notTradedYet(*q);
    f->changePercent = (q->last - q->preClose) / q->preClose * 100.0;
    f->swing = (f->high - f->low) / q->preClose * 100.0;
    f->turnover = q->turnover;
    f->volume = double(q->volume);
    const marketlists::CompanyFigures company = marketlists::companyFigures(s);
    f->turnOverRatio = company.floatShares > 0 ? f->volume / company.floatShares * 100.0 : 0;
    const FiveMinuteFigures five = fiveMinuteFigures(*q, *m_live);
    f->speed = five.speed;
    f->relativeRatio = five.volumeRatio;
    return true;
}

std::optional<double> RankingLists::entrustRatio(const SimSecurity& s) const
{
    const LiveQuote* q = m_live ? m_live->quote(s.code) : nullptr;
    if (!q)
        return std::nullopt;
    return bookImbalance(*q, *m_live, m_orders ? *m_orders : QList<SimOrder>{});
}

void RankingLists::fillRow(HqDetailBySecurityCodesVO* vo, const SimSecurity& s, const QString& lang)
{
    const Figures f = figures(s);
    fillDetail(vo, s, f, lang);
    fillFigures(vo, s, f);
    // The texts of the basic quote: percents with their sign, the turnover and volume as numbers.
    const auto percent = [](double v) { return (QString::number(v, 'f', 2) + QStringLiteral("%")).toStdString(); };
    vo->set_swing(percent(f.swing));
    vo->set_turnoverratio(percent(f.turnOverRatio));
    if (const std::optional<double> ratio = entrustRatio(s))
        vo->set_entrustratio(percent(*ratio));
    vo->set_turnover(QString::number(f.turnover, 'f', 2).toStdString());
    vo->set_volume(QString::number(qint64(f.volume)).toStdString());
}

bool RankingLists::isHkConnect(const SimSecurity& s)
{
    // The rule of the stock page's header tags: Shanghai or Shenzhen connect (or both).
    return s.dataType == u"10000" && s.subType != u"RIGHTS" && fixedTextHash(s.code + QStringLiteral("connect")) % 4 != 3;
}

bool RankingLists::isAshareConnect(const SimSecurity& s)
{
    // The stock page's "hsgtFlag" is "0" for the quarter of A-shares outside the scheme.
    return s.dataType == u"30000" && fixedTextHash(s.code + QStringLiteral("hsgt")) % 4 != 3;
}

RankingLists::Figures RankingLists::figures(const SimSecurity& s)
{
    Figures f;
    if (liveFigures(s, &f))
        return f;
    const double close = s.lastClose;
    const double price = s.lastPrice > 0 ? s.lastPrice : close;
    f.last = price;
    f.preClose = close;
    Track& t = m_tracks[s.code];
    if (t.samples.empty()) {
        t.high = std::max(close, price);
        t.low = std::min(close, price);
    }
    t.high = std::max(t.high, price);
    t.low = std::min(t.low, price);
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    t.samples.push_back({now, price});
    while (t.samples.size() > 1 && (now - t.samples.front().ms > kSpeedWindowMs || t.samples.size() > kMaxSamples))
        t.samples.pop_front();
    const double past = t.samples.front().price;
    f.high = t.high;
    f.low = t.low;
    if (close > 0) {
        f.changePercent = (price - close) / close * 100.0;
        f.swing = (t.high - t.low) / close * 100.0;
    }
    if (past > 0)
        f.speed = (price - past) / past * 100.0;
    // Without the live market there are no volumes: the volume ratio is a fixed figure per security.
    const QByteArray h = QCryptographicHash::hash(s.code.toUtf8(), QCryptographicHash::Md5);
    f.relativeRatio = 0.2 + (quint8(h[0]) * 256 + quint8(h[1])) / 65535.0 * 4.8;
    return f;
}

double RankingLists::keyValue(const Figures& f, const QString& key)
{
    if (key == u"speed")
        return f.speed;
    if (key == u"swing")
        return f.swing;
    if (key == u"relativeRatio")
        return f.relativeRatio;
    if (key == u"turnOver")
        return f.turnover;
    if (key == u"turnOverRatio")
        return f.turnOverRatio;
    return f.changePercent;
}

QList<const SimSecurity*> RankingLists::ranked(const QList<const SimSecurity*>& pool, const QString& key,
                                               const QString& order, int offset, int limit)
{
    // A row without a figure (no 委比 beside an empty book) goes last either way.
    using Row = std::pair<std::optional<double>, const SimSecurity*>;
    QList<Row> rows;
    const bool byBook = key == u"entrustRatio";
    for (const SimSecurity* s : pool)
        rows.append({byBook ? entrustRatio(*s) : std::optional<double>(keyValue(figures(*s), key)), s});
    const bool asc = order.compare(u"ASC", Qt::CaseInsensitive) == 0;
    std::stable_sort(rows.begin(), rows.end(), [asc](const Row& a, const Row& b) {
        if (a.first.has_value() != b.first.has_value())
            return a.first.has_value();
        if (a.first && *a.first != *b.first)
            return asc ? *a.first < *b.first : *a.first > *b.first;
        return a.second->code < b.second->code;
    });
    QList<const SimSecurity*> out;
    for (int i = std::max(0, offset); i < rows.size() && (limit <= 0 || out.size() < limit); ++i)
        out.append(rows[i].second);
    return out;
}

} // namespace backend
