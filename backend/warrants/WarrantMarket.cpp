/*
 * Keeps the derivatives of the simulated universe as rows that join fixed terms with live quotes,
 * and serves the warrant screener, the type ratios and the saving of screening plans from them.
 * Each row is computed afresh by row(); rowsOf() gathers them, screen() filters and sorts them
 * through passes() and fillRecord(). Two pieces of state outlive a request: the cached terms with
 * their expiry overrides, and the prices at which CBBC were called. A call is noted after a market
 * step or when a row is read, whichever comes first, and from then on the contract's price stands
 * still.
 */
#include "backend/warrants/WarrantMarket.h"

#include "backend/BackendServer.h"
#include "backend/control/ControlService.h"
#include "backend/market/BasicQuoteFields.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/market/TradeQuoteHandlers.h"
#include "backend/member/StockPickPlans.h"
#include "backend/socket/SocketService.h"
#include "backend/trade/TradeAnswers.h"
#include "proto/member_settings.pb.h"
#include "proto/screener.pb.h"
#include "proto/warrant_futures_quote.pb.h"

#include <QJsonDocument>
#include <QPointer>
#include <QJsonObject>

#include <algorithm>
#include <cmath>

namespace backend::warrants {

namespace {

using tradeanswers::Answer;
using tradeanswers::Request;
using tradeanswers::fail;
using tradeanswers::payloadOf;
using tradeanswers::withPayload;
using tradeanswers::fieldBytes;
using tradeanswers::fieldText;

constexpr int kBadWarrantRequest = 30001;

// A figure that rounds to zero reads as zero, without a minus sign.
QString unsignedZero(QString text)
{
    // The text is a zero when all but the sign and the point are "0": "-0.00" has 3 zeros and 5 -
    // 2 = 3, so the sign goes; "-0.05" has 2 zeros and keeps it.
    if (text.startsWith(u'-') && text.count(u'0') == text.size() - (text.contains(u'.') ? 2 : 1))
        text.remove(0, 1);
    return text;
}

QString fixed2(double v)
{
    return unsignedZero(QString::number(v, 'f', 2));
}

QString fixed3(double v)
{
    return unsignedZero(QString::number(v, 'f', 3));
}

// The figure a range condition of the screener reads, in the units the user types; none when the
// derivative carries no such figure.
std::optional<double> rangeFigure(const WarrantMarket::Row& r, const QString& key)
{
    // The kind guards matter: a key that does not fit the derivative falls through to the end and
    // yields no figure, which passes() takes as a refusal. A call price range therefore drops
    // every warrant instead of comparing with a zero.
    const Terms& t = r.terms;
    const Figures& f = r.figures;
    const bool warrant = t.kind == Kind::Call || t.kind == Kind::Put;
    const bool cbbc = t.kind == Kind::Bull || t.kind == Kind::Bear;
    const bool inl = t.kind == Kind::Inline;
    if (key == u"lastPrice")
        return r.last;
    if (key == u"streetGoodRatio")
        return f.outstanding;
    if (key == u"volume")
        return double(r.volume);
    if (key == u"turnOver")
        return r.turnover;
    if (key == u"leverageRatio")
        return f.gearing;
    if (key == u"exchangeRate")
        return t.ratio;
    if (key == u"priceInOutType" && !inl)
        return f.moneyness;
    if (key == u"strikePrice" && !inl)
        return t.strike;
    if (key == u"premium" && !inl)
        return f.premium;
    if (key == u"leverage" && warrant)
        return f.leverage;
    // The volatility is held as a fraction and typed as a percent: 0.35 is compared as 35. One
    // that is not positive counts as no figure.
    if (key == u"impliedVolatili" && warrant && f.iv > 0)
        return f.iv * 100;
    if (key == u"recoveryPrice" && cbbc)
        return t.callPrice;
    if (key == u"recoveryPriceRate" && cbbc)
        return f.callDistance;
    if (key == u"lowerStrike" && inl)
        return t.lower;
    if (key == u"upperStrike" && inl)
        return t.upper;
    if (key == u"nearLowerStrike" && inl)
        return f.nearLower;
    if (key == u"nearUpperStrike" && inl)
        return f.nearUpper;
    return std::nullopt;
}

bool isRangeKey(const QString& key)
{
    // Has to name the same keys as rangeFigure(). A key missing here would restrict nothing; a key
    // missing there would refuse every row once a bound is given.
    static const QSet<QString> kKeys{
        QStringLiteral("lastPrice"),      QStringLiteral("streetGoodRatio"), QStringLiteral("volume"),
        QStringLiteral("turnOver"),       QStringLiteral("priceInOutType"),  QStringLiteral("leverageRatio"),
        QStringLiteral("leverage"),       QStringLiteral("strikePrice"),     QStringLiteral("impliedVolatili"),
        QStringLiteral("recoveryPrice"),  QStringLiteral("recoveryPriceRate"), QStringLiteral("lowerStrike"),
        QStringLiteral("upperStrike"),    QStringLiteral("nearLowerStrike"), QStringLiteral("nearUpperStrike"),
        QStringLiteral("exchangeRate"),   QStringLiteral("premium")};
    return kKeys.contains(key);
}

// A "yyyyMMdd" bound; invalid when empty or not a date.
QDate dateBound(const std::string& text)
{
    return QDate::fromString(fieldText(text).trimmed(), QStringLiteral("yyyyMMdd"));
}

bool inDateRange(QDate day, const HqPickerConditionVo& c)
{
    // Both ends belong to the range, and a bound that cannot be read leaves its side open.
    const QDate lo = dateBound(c.minval()), hi = dateBound(c.maxval());
    return (!lo.isValid() || day >= lo) && (!hi.isValid() || day <= hi);
}

} // namespace

namespace {
QPointer<WarrantMarket>& currentMarket()
{
    // A QPointer turns null by itself when the object is destroyed, so a reader gets null and no
    // dangling address.
    static QPointer<WarrantMarket> market;
    return market;
}
} // namespace

// The server is the parent and so owns the market. The object name set here is what of() searches
// for; change both together.
WarrantMarket::WarrantMarket(BackendServer& server) : QObject(&server), m_server(server)
{
    setObjectName(QStringLiteral("warrantMarket"));
    currentMarket() = this;
    registerHandlers();
    registerControl();
    // The live market has to exist by now for the hooks to be set. Without it no step is followed,
    // and calls are noticed when row() finds a quote.
    if (LiveMarket* live = tradequotes::liveMarketOf(m_server)) {
        // Asked for every trade of every security: a look-up only. The calls themselves are
        // noted after each step of the market.
        QPointer<WarrantMarket> self(this);
        // The live market keeps these functions and may run them after this object is gone, hence
        // the guarded pointer in place of a plain `this`. The assignment replaces a function set
        // there earlier.
        live->tradingStopped = [self](const QString& code) { return self && self->isCalled(code); };
        live->addStepListener([self] {
            if (self)
                self->noteCalls();
        });
    }
}

bool WarrantMarket::isCalled(const QString& code) const
{
    return m_calledAt.contains(code);
}

void WarrantMarket::noteCalls()
{
    const LiveMarket* live = tradequotes::liveMarketOf(m_server);
    if (!live)
        return;
    // Collected at the first step with a live market and then kept, so later steps need not walk
    // the universe. The list holds addresses: the securities must stay where they are in memory,
    // and one added afterwards would not be watched.
    if (!m_cbbcsListed) {
        m_cbbcsListed = true;
        for (const SimSecurity& s : m_server.market().securities())
            if (isHkDerivative(s) && s.dataType == u"10004")
                m_cbbcs << &s;
    }
    for (const SimSecurity* s : std::as_const(m_cbbcs)) {
        // A call is final. Skipping a noted contract also keeps the price of the first touch from
        // being overwritten by a later step.
        if (m_calledAt.contains(s->code))
            continue;
        const SimSecurity* under = m_server.market().find(s->other0);
        const LiveQuote* u = under ? live->quote(under->code) : nullptr;
        // The underlying's low and high are tested, not its last price, so a touch that came and
        // went between two steps still counts.
        if (!u || !touchesCallPrice(termsFor(*s, *under), u->low, u->high))
            continue;
        const LiveQuote* q = live->quote(s->code);
        // The price the contract keeps from now on; one that has not traded keeps its last close.
        m_calledAt.insert(s->code, q && q->last > 0 ? q->last : s->lastClose);
    }
}

WarrantMarket* WarrantMarket::current()
{
    return currentMarket().data();
}

WarrantMarket::~WarrantMarket()
{
    // A market created later may have taken the place already; its entry must survive the end of
    // this one.
    if (currentMarket() == this)
        currentMarket() = nullptr;
}

WarrantMarket* WarrantMarket::of(BackendServer& server)
{
    // Null until installWarrantMarket() has run. The search covers the server's own children,
    // which is where the constructor places the market.
    return server.findChild<WarrantMarket*>(QStringLiteral("warrantMarket"), Qt::FindDirectChildrenOnly);
}

const Terms& WarrantMarket::termsFor(const SimSecurity& s, const SimSecurity& under)
{
    // Terms are worked out once per code and then reused. The returned reference points into the
    // cache, so use it at once or copy it, as row() does, before terms of another code are added.
    auto it = m_terms.find(s.code);
    if (it == m_terms.end())
        it = m_terms.insert(s.code, termsOf(s, under));
    // Applied at every look-up, so an override set after the terms were cached still takes effect.
    // It is written into the cached entry itself, which is why lifting an override must drop that
    // entry too.
    if (const auto day = m_expiryOverrides.constFind(s.code); day != m_expiryOverrides.cend())
        it->expiry = *day;
    return *it;
}

std::optional<WarrantMarket::Row> WarrantMarket::row(const QString& code)
{
    // No row for an unknown code, for a security that is no Hong Kong derivative, or for one whose
    // underlying is not in the universe. A returned row therefore has both pointers set, and the
    // other methods follow them unchecked.
    const SimSecurity* s = m_server.market().find(code);
    if (!s || !isHkDerivative(*s))
        return std::nullopt;
    const SimSecurity* under = m_server.market().find(s->other0);
    if (!under)
        return std::nullopt;
    Row r;
    r.security = s;
    r.underlying = under;
    r.terms = termsFor(*s, *under);
    const LiveMarket* live = tradequotes::liveMarketOf(m_server);
    const LiveQuote* q = live ? live->quote(s->code) : nullptr;
    const LiveQuote* u = live ? live->quote(under->code) : nullptr;
    // Status, listing and figures all count from this one day: the quotes' trading day, or the
    // computer's date when there is none.
    r.today = live ? live->tradingDay(0) : QDate::currentDate();
    if (!r.today.isValid())
        r.today = QDate::currentDate();
    // Before the first trade the last price is zero or the quote is missing; the last close then
    // stands in, so figures are not computed from a price of zero.
    r.last = q && q->last > 0 ? q->last : s->lastClose;
    r.preClose = q && q->preClose > 0 ? q->preClose : s->lastClose;
    r.high = q ? q->high : 0;
    r.low = q ? q->low : 0;
    r.volume = q ? q->volume : 0;
    r.turnover = q ? q->turnover : 0;
    r.bid = q ? q->bid : 0;
    r.ask = q ? q->ask : 0;
    r.bidVol = q ? q->bidVol : 0;
    r.askVol = q ? q->askVol : 0;
    r.speed = q ? fiveMinuteFigures(*q, *live).speed : 0;
    r.underNow = u && u->last > 0 ? u->last : under->lastClose;
    // Called once its underlying trades at the call price; it keeps the price it had then.
    if (!m_calledAt.contains(s->code) && u && touchesCallPrice(r.terms, u->low, u->high))
        m_calledAt.insert(s->code, r.last);
    // Asked after the check above, so a contract whose call is discovered by this very read is
    // already shown as called.
    const bool called = m_calledAt.contains(s->code);
    if (called) {
        // The frozen price has to be in place before the figures are computed below, or they would
        // follow a quote that no longer counts. Bid, ask and speed are cleared, while volume and
        // turnover remain as traded.
        r.last = m_calledAt.value(s->code);
        r.bid = r.ask = 0;
        r.bidVol = r.askVol = 0;
        r.speed = 0;
    }
    r.status = statusOf(r.terms, r.today, called);
    // Without a live market the listing is reckoned from the row's own day, and listed today means
    // zero days since listing.
    r.listed = live ? listingDay(*s, *live) : listingDayFrom(*s, r.today);
    r.todayListed = live ? listedToday(*s, *live) : r.terms.listedDaysAgo == 0;
    r.figures = figuresOf(r.terms, Market{r.last, r.underNow, r.volume, r.today});
    return r;
}

QList<WarrantMarket::Row> WarrantMarket::rowsOf(const QString& underlying)
{
    // An empty underlying selects the derivatives of the whole universe. Every row is computed
    // anew, and reading rows can note calls, so this is not a plain look-up.
    QList<Row> rows;
    for (const SimSecurity& s : m_server.market().securities())
        if (isHkDerivative(s) && (underlying.isEmpty() || s.other0 == underlying))
            if (auto r = row(s.code))
                rows.append(*r);
    // Ordered by code, which makes the result independent of the universe's own order.
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.security->code < b.security->code; });
    return rows;
}

void WarrantMarket::fillRecord(HqWarrantDataVO* vo, const Row& r, const QString& lang)
{
    const SimSecurity& s = *r.security;
    const Terms& t = r.terms;
    const Figures& f = r.figures;
    const bool warrant = t.kind == Kind::Call || t.kind == Kind::Put;
    const bool cbbc = t.kind == Kind::Bull || t.kind == Kind::Bear;
    const bool inl = t.kind == Kind::Inline;
    // Two formats: prices of the derivative take the decimals of its own market, while strikes,
    // call prices and break-even points take those of the underlying's market.
    const auto price = [&](double v) { return fieldBytes(LiveMarket::priceText(v, s.market)); };
    const auto underPrice = [&](double v) { return fieldBytes(LiveMarket::priceText(v, r.underlying->market)); };
    vo->set_securitycode(fieldBytes(s.code));
    vo->set_datatype(fieldBytes(s.dataType));
    vo->set_name(fieldBytes(tradequotes::nameIn(s, lang)));
    vo->set_lastprice(price(r.last));
    vo->set_precloseprice(price(r.preClose));
    vo->set_highandlow(price(r.last - r.preClose));
    // From 0.250 to 0.260 is 0.010 / 0.250 * 100 = "4.00". Without a previous close the change
    // reads "0.00", which avoids a division by zero.
    vo->set_highandlowlimited(fieldBytes(fixed2(r.preClose > 0 ? (r.last - r.preClose) / r.preClose * 100 : 0)));
    vo->set_status(fieldBytes(r.status));
    vo->set_statusdescription(r.status == u"5" ? "已回收" : r.status == u"1" ? "停牌" : r.status == u"8" ? "已到期" : "");
    // A side without an offer leaves its price unset rather than showing a price of zero; the
    // volumes are written in either case.
    if (r.bid > 0)
        vo->set_buyprice(price(r.bid));
    if (r.ask > 0)
        vo->set_sellprice(price(r.ask));
    vo->set_buyvolume(fieldBytes(QString::number(r.bidVol)));
    vo->set_sellvolume(fieldBytes(QString::number(r.askVol)));
    vo->set_turnover(fieldBytes(fixed2(r.turnover)));
    vo->set_volume(fieldBytes(QString::number(r.volume)));
    // Needs a high, a low and a previous close; a day without trades has no range and reads
    // "0.00".
    vo->set_swing(fieldBytes(fixed2(r.preClose > 0 && r.high > 0 && r.low > 0 ? (r.high - r.low) / r.preClose * 100 : 0)));
    vo->set_speed(fieldBytes(fixed2(r.speed)));
    vo->set_warranttype(fieldBytes(kindCode(t.kind)));
    vo->set_issuer(fieldBytes(t.issuer));
    vo->set_relatedsecuritycode(fieldBytes(r.underlying->code));
    vo->set_relatedlastprice(underPrice(r.underNow));
    vo->set_duedate(fieldBytes(t.expiry.toString(QStringLiteral("yyyy-MM-dd"))));
    vo->set_ltradedate(fieldBytes(t.expiry.toString(QStringLiteral("yyyyMMdd"))));
    vo->set_leverageratio(fieldBytes(fixed2(f.gearing)));
    vo->set_leverage(fieldBytes(fixed2(f.leverage)));
    vo->set_delta(fieldBytes(fixed3(f.delta)));
    vo->set_exchangerate(fieldBytes(QString::number(t.ratio)));
    // The ratio is the number of derivatives per share of the underlying, so this is the outlay
    // per share: 0.25 at a ratio of 10 gives 2.5.
    vo->set_exchangeprice(underPrice(r.last * t.ratio));
    vo->set_streetgoodratio(fieldBytes(fixed2(f.outstanding)));
    // The market's share of the issue as a count: 12.5 percent of 100,000,000 is 12,500,000.
    vo->set_totcirculation(fieldBytes(QString::number(qint64(std::llround(double(t.issueSize) * f.outstanding / 100.0)))));
    vo->set_istodaylisting(r.todayListed ? "1" : "0");
    vo->set_isrealtime("1");
    // What does not apply to a kind stays unset here and below. The sort in screen() relies on
    // that: an empty text is no number and ranks beneath every real figure.
    if (warrant || cbbc) {
        vo->set_strikeprice(underPrice(t.strike));
        vo->set_breakevenpoint(underPrice(f.breakEven));
        vo->set_premium(fieldBytes(fixed2(f.premium)));
        vo->set_priceinout(fieldBytes(fixed2(f.moneyness)));
    }
    if (warrant && f.iv > 0)
        vo->set_impliedvolatili(fieldBytes(fixed2(f.iv * 100)));
    if (cbbc) {
        vo->set_recoveryprice(underPrice(t.callPrice));
        vo->set_recoverypricerate(fieldBytes(fixed2(f.callDistance)));
    }
    if (inl) {
        vo->set_lowerstrike(underPrice(t.lower));
        vo->set_upperstrike(underPrice(t.upper));
        vo->set_nearlowerstrike(fieldBytes(fixed2(f.nearLower)));
        vo->set_nearupperstrike(fieldBytes(fixed2(f.nearUpper)));
    }
}

// Tells whether a row meets one condition. A condition without usable values lets every row
// through, so an untouched filter on the page does no harm.
bool WarrantMarket::passes(const Row& r, const HqPickerConditionVo& c)
{
    const QString key = fieldText(c.key());
    QStringList values;
    // Empty entries are dropped first; a list holding nothing but an empty text thus counts as no
    // choice.
    for (const std::string& v : c.value())
        if (!v.empty())
            values << fieldText(v);
    if (key == u"warrantTypeList")
        return values.isEmpty() || values.contains(kindCode(r.terms.kind));
    if (key == u"issuers")
        return values.isEmpty() || values.contains(r.terms.issuer);
    if (key == u"securityStatus")
        return values.isEmpty() || values.contains(r.status);
    if (key == u"dueDate")
        return inDateRange(r.terms.expiry, c);
    if (key == u"listingDate")
        return inDateRange(r.listed, c);
    if (!isRangeKey(key))
        return true; // a condition this market does not know restricts nothing
    bool hasMin = false, hasMax = false;
    const QString minText = fieldText(c.minval()).trimmed(), maxText = fieldText(c.maxval()).trimmed();
    double lo = minText.toDouble(&hasMin), hi = maxText.toDouble(&hasMax);
    // A text that is no number counts as a missing bound. With both missing the figure is not
    // looked at, so even a derivative without that figure passes.
    if (!hasMin && !hasMax)
        return true;
    bool unitOk = false;
    const double unit = fieldText(c.unitval()).toDouble(&unitOk);
    // Bounds may be typed in a larger unit: "1" to "5" with unit "10000" compares with 10000 to
    // 50000. A missing or non-positive unit leaves them as typed.
    if (unitOk && unit > 0) {
        lo *= unit;
        hi *= unit;
    }
    const std::optional<double> v = rangeFigure(r, key);
    if (!v)
        return false;
    // Both bounds are inclusive.
    return (!hasMin || *v >= lo) && (!hasMax || *v <= hi);
}

QStringList WarrantMarket::screen(const QString& underlying, const QList<HqPickerConditionVo>& conditions,
                                  const QString& orderBy, const QString& order, int offset, int limit, int* total)
{
    struct Hit {
        QString code;
        HqWarrantDataVO record;
    };
    QList<Hit> hits;
    // A row has to pass all conditions; an empty condition list keeps every row.
    for (const Row& r : rowsOf(underlying)) {
        if (!std::all_of(conditions.begin(), conditions.end(), [&](const HqPickerConditionVo& c) { return passes(r, c); }))
            continue;
        Hit h{r.security->code, {}};
        // The record is filled in simplified Chinese whatever the reader's language, so sorting by
        // name goes by the simplified names.
        fillRecord(&h.record, r, QStringLiteral("zh_CN"));
        hits.append(std::move(h));
    }
    // Sorted by the number of a record field (code and name by their text), as the records say.
    const google::protobuf::FieldDescriptor* field = HqWarrantDataVO::descriptor()->FindFieldByName(fieldBytes(orderBy));
    // The field name comes from the request. GetString() may be used on string fields alone, so an
    // unknown name or another type falls back to the percent change.
    if (!field || field->type() != google::protobuf::FieldDescriptor::TYPE_STRING)
        field = HqWarrantDataVO::descriptor()->FindFieldByName("highAndLowLimited");
    const bool byText = field->name() == "securityCode" || field->name() == "name";
    // Anything but "ASC", an empty text included, sorts in descending order.
    const bool asc = order.compare(u"ASC", Qt::CaseInsensitive) == 0;
    const auto text = [field](const HqWarrantDataVO& vo) { return fieldText(vo.GetReflection()->GetString(vo, field)); };
    const auto number = [&](const HqWarrantDataVO& vo) {
        bool ok = false;
        const double v = text(vo).toDouble(&ok);
        // In ascending order such rows therefore come first.
        return ok ? v : -1e300; // no figure: last when descending
    };
    std::stable_sort(hits.begin(), hits.end(), [&](const Hit& a, const Hit& b) {
        if (byText) {
            const int c = QString::compare(text(a.record), text(b.record));
            if (c != 0)
                return asc ? c < 0 : c > 0;
        } else {
            const double va = number(a.record), vb = number(b.record);
            if (va != vb)
                return asc ? va < vb : va > vb;
        }
        // Ties go by ascending code in both directions. This gives equal rows a fixed order, so
        // pages fetched one after another do not swap them.
        return a.code < b.code;
    });
    // The number of all hits, taken before the page is cut, so the caller can tell how many pages
    // there are.
    if (total)
        *total = int(hits.size());
    QStringList codes;
    const int start = std::max(0, offset);
    // A limit of zero or less means up to the end. With 45 hits, offset 40 and limit 20 the page
    // is rows 40 to 44; an offset past the end gives an empty page.
    const int end = limit > 0 ? std::min<int>(int(hits.size()), start + limit) : int(hits.size());
    for (int i = start; i < end; ++i)
        codes << hits.at(i).code;
    return codes;
}

void WarrantMarket::registerHandlers()
{
    SocketService& sockets = m_server.sockets();
    sockets.registerHandler(10056, [this](const Request& r) -> Answer {
        const auto req = payloadOf<HqWarrantsPickerQueryListRequest>(r);
        if (!req)
            return fail(kBadWarrantRequest, QStringLiteral("10056 without HqWarrantsPickerQueryListRequest"));
        QList<HqPickerConditionVo> conditions(req->condition().begin(), req->condition().end());
        // A request that names no field sorts by volume; the percent change is used when a named
        // field is not usable.
        const QString orderBy = fieldText(req->orderby()).isEmpty() ? QStringLiteral("volume") : fieldText(req->orderby());
        int total = 0;
        // Empty or unreadable offset and limit texts become 0: start at the first hit, with no
        // limit.
        const QStringList codes = screen(fieldText(req->securitycode()), conditions, orderBy, fieldText(req->order()),
                                         fieldText(req->offset()).toInt(), fieldText(req->limit()).toInt(), &total);
        auto out = std::make_shared<HqWarrantsPickerQueryListResponse>();
        out->set_totalcount(fieldBytes(QString::number(total)));
        for (const QString& c : codes) {
            HqSecurityCodeVO* vo = out->add_stockcode();
            vo->set_securitycode(fieldBytes(c));
            // The look-up can be followed without a check, as each code comes from a row that
            // row() found in this same universe.
            vo->set_datatype(fieldBytes(m_server.market().find(c)->dataType));
        }
        return withPayload(out);
    });
    sockets.registerHandler(10067, [this](const Request& r) -> Answer {
        const auto req = payloadOf<HqQueryWarrantTypeRatioRequest>(r);
        if (!req)
            return fail(kBadWarrantRequest, QStringLiteral("10067 without HqQueryWarrantTypeRatioRequest"));
        const QString code = fieldText(req->securitycode());
        int calls = 0, puts = 0, bulls = 0, bears = 0;
        // The guard is needed because rowsOf() takes an empty code as the whole universe; here it
        // has to give ratios of zero.
        if (!code.isEmpty())
            for (const Row& row : rowsOf(code)) {
                // Called, suspended and expired contracts carry other status codes and are left
                // out. Inline warrants are counted in neither pair.
                if (row.status != u"0")
                    continue;
                calls += row.terms.kind == Kind::Call;
                puts += row.terms.kind == Kind::Put;
                bulls += row.terms.kind == Kind::Bull;
                bears += row.terms.kind == Kind::Bear;
            }
        // Each pair is shared out on its own: 3 calls and 1 put give "75.00" and "25.00". A pair
        // without contracts reads "0.00" on both sides.
        const auto share = [](int part, int all) { return fieldBytes(fixed2(all > 0 ? 100.0 * part / all : 0)); };
        auto out = std::make_shared<HqWarrantTypeRatioResponse>();
        out->set_dcratio(share(calls, calls + puts));
        out->set_dpratio(share(puts, calls + puts));
        out->set_bullratio(share(bulls, bulls + bears));
        out->set_bearratio(share(bears, bulls + bears));
        return withPayload(out);
    });
    // A screening plan saved by a screener page (pick type "1" from the warrant screener): a new
    // plan without an id, an update of the member's plan with one.
    sockets.registerHandler(145, [this](const Request& r) -> Answer {
        const auto req = payloadOf<MemberStockPickPlanSetRequest>(r);
        if (!req)
            return fail(kBadWarrantRequest, QStringLiteral("145 without MemberStockPickPlanSetRequest"));
        // Looked up at each request, so the plan service may be created after this market.
        StockPickPlans* plans = m_server.findChild<StockPickPlans*>();
        if (!plans)
            return fail(kBadWarrantRequest, QStringLiteral("策略服务不可用"));
        // The member is taken from the session in the envelope, not from the request's own fields;
        // a request without an envelope is looked up with an empty session id.
        const QString member = m_server.sessions().memberKey(r.envelope ? fieldText(r.envelope->sid()) : QString());
        const QString name = fieldText(req->name());
        if (name.isEmpty() || name.size() > 50)
            return fail(kBadWarrantRequest, QStringLiteral("策略名称无效"));
        // A text that is no number becomes 0, and isPickType() decides on that like on any other
        // value.
        const int type = fieldText(req->picktype()).trimmed().toInt();
        if (!StockPickPlans::isPickType(type))
            return fail(kBadWarrantRequest, QStringLiteral("策略类型无效"));
        const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(req->pickindexinfo()));
        if (!doc.isObject())
            return fail(kBadWarrantRequest, QStringLiteral("策略条件无效"));
        // Conditions are stored as re-written compact JSON, so spacing and line breaks of the
        // sender are not kept.
        const QString info = QString::fromUtf8(doc.toJson(QJsonDocument::Compact));
        const QString idText = fieldText(req->id()).trimmed();
        if (idText.isEmpty()) {
            plans->add(member, name, type, info);
            return Answer{};
        }
        bool ok = false;
        const qint64 id = idText.toLongLong(&ok);
        // An unreadable id, one below 1 and an update that is turned down all get the same answer.
        // The id is checked first, so update() never sees a value that failed to parse.
        if (!ok || id <= 0 || !plans->update(member, id, name, type, info))
            return fail(kBadWarrantRequest, QStringLiteral("策略不存在"));
        return Answer{};
    });
}

void WarrantMarket::registerControl()
{
    // POST /warrants/expiry {"code", "date": "yyyyMMdd"}: moves a derivative's last trading day
    // (tests of the expiry reminders); an empty date restores the universe's.
    m_server.control().route("POST", QStringLiteral("/warrants/expiry"), [this](const QHttpServerRequest& r) {
        const QJsonObject o = ControlService::body(r);
        const QString code = o.value(u"code").toString();
        const SimSecurity* s = m_server.market().find(code);
        // Checked before the date, so an unknown code answers 404 even when the date is wrong as
        // well.
        if (!s || !isHkDerivative(*s))
            return HttpReply::json({{QStringLiteral("error"), QStringLiteral("unknown derivative")}}, 404);
        const QString text = o.value(u"date").toString();
        if (text.isEmpty()) {
            m_expiryOverrides.remove(code);
            // termsFor() has written the moved day into the cached terms. Removing the override
            // alone would leave that day in place; without the entry the next look-up works the
            // terms out anew.
            m_terms.remove(code);
            return HttpReply::json({{QStringLiteral("ok"), true}});
        }
        const QDate day = QDate::fromString(text, QStringLiteral("yyyyMMdd"));
        if (!day.isValid())
            return HttpReply::json({{QStringLiteral("error"), QStringLiteral("date must be yyyyMMdd")}}, 400);
        // The cache can stay as it is: the next termsFor() puts this day over the cached one, and
        // status and figures follow with the next row.
        m_expiryOverrides.insert(code, day);
        return HttpReply::json({{QStringLiteral("ok"), true}});
    });
}

void installWarrantMarket(BackendServer& server)
{
    // Calling this again is harmless: a second market would register the same requests and take
    // over the live market's hook. The server owns the new object as its parent, so nothing here
    // deletes it.
    if (!WarrantMarket::of(server))
        new WarrantMarket(server);
}

} // namespace backend::warrants
