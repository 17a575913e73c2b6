#include "backend/ipo/IpoRecords.h"

#include "backend/BackendServer.h"
#include "backend/FixedHash.h"
#include "backend/entitlement/EntitlementService.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/MarketListHandlers.h"
#include "backend/market/PriceHistory.h"
#include "backend/market/ReferenceData.h"
#include "backend/market/SimulatedMarket.h"

#include <QTimeZone>

#include <algorithm>
#include <cmath>

namespace backend::ipo {

namespace {

const QString kHkCalendar = QStringLiteral("10000");
// Brokerage 1 %, the levies and the trading fee on top of a lot's price.
constexpr double kEntranceFeeFactor = 1.010077;

double roundTo(double v, int decimals)
{
    const double f = std::pow(10.0, decimals);
    return std::round(v * f) / f;
}

// The calendar's own entries beside the universe's coming listings, so that every state shows:
// code, names, offer range, shares, listing offset, sponsor.
struct ExtraListing {
    const char* code;
    const char* nameCn;
    const char* nameTw;
    const char* nameEn;
    double low, high;
    qint64 shares;
    int offset;
    int sponsor;
};
constexpr ExtraListing kExtraListings[] = {
    {"02651.HK", "澄岫医药", "澄岫醫藥", "CHENGXIU PHARMA", 5.20, 5.80, 160000000, 4, 3},
    {"02672.HK", "栖榕物流", "棲榕物流", "QIRONG LOGISTICS", 3.10, 3.50, 250000000, 10, 4},
};

int statusOfOffset(int offset)
{
    if (offset <= 1)
        return 10;
    if (offset <= 3)
        return 3;
    if (offset == 4)
        return 2;
    if (offset <= 8)
        return 1;
    return 4;
}

} // namespace

QString ComingIpo::nameIn(const QString& lang) const
{
    const QString l = lang.toLower();
    if (l.startsWith(u"en"))
        return nameEn;
    if (l.contains(u"tw") || l.contains(u"hk") || l.contains(u"hant"))
        return nameTw;
    return nameCn;
}

const QStringList& firstDayBuckets()
{
    static const QStringList buckets{QStringLiteral("low40"),    QStringLiteral("low20_40"),  QStringLiteral("low10_20"),
                                     QStringLiteral("low0_10"),  QStringLiteral("zero"),      QStringLiteral("high0_10"),
                                     QStringLiteral("high10_40"), QStringLiteral("high40_70"), QStringLiteral("high70")};
    return buckets;
}

// Lower bounds belong to the bucket above them below zero, upper bounds above zero (-40 is in
// "-40%~-20%", 10 in "0%~10%").
QString firstDayBucket(double c)
{
    const QStringList& b = firstDayBuckets();
    if (c < -40)
        return b[0];
    if (c < -20)
        return b[1];
    if (c < -10)
        return b[2];
    if (c < 0)
        return b[3];
    if (c == 0)
        return b[4];
    if (c <= 10)
        return b[5];
    if (c <= 40)
        return b[6];
    if (c <= 70)
        return b[7];
    return b[8];
}

IpoRecords::IpoRecords(BackendServer& server, const PriceHistory& history, const LiveMarket& live,
                       const EntitlementService& calendars)
    : m_server(server), m_history(history), m_live(live), m_calendars(calendars)
{
}

QDate IpoRecords::today() const
{
    return m_live.now().toTimeZone(QTimeZone("Asia/Hong_Kong")).date();
}

QDate IpoRecords::tradingDayFrom(const QDate& day, int n) const
{
    if (n == 0)
        return day;
    QList<QPair<QString, QString>> days;
    if (n > 0) {
        if (!m_calendars.tradeDays(kHkCalendar, day.addDays(1), n, &days) || days.size() < n)
            return {};
        return QDate::fromString(days.at(n - 1).first, QStringLiteral("yyyyMMdd"));
    }
    if (!m_calendars.tradeDays(kHkCalendar, day, n, &days) || days.size() < -n)
        return {};
    // The days before `day`, in date order: the first is the n-th back.
    QList<QDate> before;
    for (const auto& d : days)
        if (const QDate date = QDate::fromString(d.first, QStringLiteral("yyyyMMdd")); date < day)
            before << date;
    return before.size() >= -n ? before.at(before.size() + n) : QDate();
}

void IpoRecords::industryOf(const SimSecurity& sec, QString* code, QString* name) const
{
    SimulatedMarket& market = m_server.market();
    for (const SimSecurity& board : market.securities())
        if (board.dataType == u"10006" && !sec.coming && marketlists::isInBoard(market, sec, board)) {
            *code = board.code;
            *name = board.nameCn;
            return;
        }
    // A coming listing belongs to no board yet: a biotech issuer listed without revenue (its name
    // ends in "-B") goes to health care, any other to the board its code falls on.
    QList<const SimSecurity*> boards;
    for (const SimSecurity& board : market.securities())
        if (board.dataType == u"10006")
            boards << &board;
    if (boards.isEmpty())
        return;
    if (sec.nameCn.endsWith(QStringLiteral("-B")) || sec.nameEn.endsWith(QStringLiteral("-B")))
        for (const SimSecurity* board : boards)
            if (board->nameEn == u"HEALTHCARE") {
                *code = board->code;
                *name = board->nameCn;
                return;
            }
    const SimSecurity* b = boards.at(int(fixedTextHash(sec.code + QStringLiteral("/industry")) % boards.size()));
    *code = b->code;
    *name = b->nameCn;
}

std::optional<PastIpo> IpoRecords::pastOf(const SimSecurity& sec) const
{
    // (Rights of a rights issue trade as a new line but were offered to the holders, not to the
    // market: no IPO.)
    if (sec.dataType != u"10000" || sec.coming || sec.market != 0 || sec.subType == u"RIGHTS")
        return std::nullopt;
    // A past IPO is a share whose history starts at its listing, inside the last years: its first
    // day bar is the listing day's.
    const QDate listed = m_history.listingDay(sec);
    if (!listed.isValid())
        return std::nullopt;
    const QList<HistoryBar> bars = m_history.dayBars(sec);
    if (bars.isEmpty() || bars.first().date != listed)
        return std::nullopt;
    const HistoryBar& bar = bars.first();
    if (!(bar.close > 0) || !(bar.open > 0))
        return std::nullopt;
    if (bar.date < today().addYears(-5))
        return std::nullopt;

    PastIpo p;
    p.security = &sec;
    p.listing = bar.date;
    p.firstOpen = bar.open;
    p.firstClose = bar.close;
    // The listing day's previous close is the issue price: its changes are the first day's.
    p.issuePrice = bar.preClose > 0 ? bar.preClose : PriceHistory::issuePriceFor(sec, bar.close);
    p.closeChange = roundTo((bar.close / p.issuePrice - 1) * 100, 2);
    p.openChange = roundTo((bar.open / p.issuePrice - 1) * 100, 2);
    // The grey market on the eve (the open followed it); its best is above its close.
    const PriceHistory::FirstDay first = PriceHistory::firstDayOf(sec);
    p.greyChange = first.greyChange;
    p.greyHighest = roundTo(std::max(p.greyChange, 0.0) + 4 + 18 * fixedUnitDraw(sec.code, "greyHigh"), 2);
    const double width = 0.06 + 0.12 * fixedUnitDraw(sec.code, "range");
    p.pricePlace = roundTo(100 * fixedUnitDraw(sec.code, "place"), 0);
    p.offerLow = roundTo(p.issuePrice / (1 + width * p.pricePlace / 100), 2);
    p.offerHigh = roundTo(p.offerLow * (1 + width), 2);
    if (p.offerHigh > p.offerLow)
        p.pricePlace = roundTo(std::clamp((p.issuePrice - p.offerLow) / (p.offerHigh - p.offerLow) * 100, 0.0, 100.0), 2);
    const LiveQuote* q = m_live.quote(sec.code);
    p.lotSize = q && q->lotSize > 0 ? q->lotSize : LiveMarket::lotSizeFor(0, p.issuePrice);
    p.oneLotIncome = roundTo((p.firstClose - p.issuePrice) * double(p.lotSize), 2);
    p.entranceFee = roundTo(p.issuePrice * double(p.lotSize) * kEntranceFeeFactor, 2);
    // Hot offers are covered many times and allot few lots.
    const double heat = std::clamp((p.greyChange + 30) / 80, 0.05, 1.5);
    p.subscriptionRate = roundTo(1.2 + 400 * heat * heat * fixedUnitDraw(sec.code, "cover"), 2);
    p.successRate = roundTo(std::clamp(100 / std::sqrt(p.subscriptionRate) * (0.4 + 0.6 * fixedUnitDraw(sec.code, "win")), 1.0, 100.0), 2);
    p.cornerstoneShare = fixedUnitDraw(sec.code, "corner") < 0.3 ? 0.0 : roundTo(15 + 45 * fixedUnitDraw(sec.code, "cornerShare"), 2);
    const double issued = sec.sharesIssued > 0 ? double(sec.sharesIssued) : 1e9;
    p.sharesOffered = qint64(std::llround(issued * (0.1 + 0.15 * fixedUnitDraw(sec.code, "float")) / double(p.lotSize))) * p.lotSize;
    p.funds = roundTo(double(p.sharesOffered) * p.issuePrice, 0);
    p.board = fixedUnitDraw(sec.code, "board") < 0.85 ? QStringLiteral("MAIN") : QStringLiteral("GEM");
    const int sponsors = int(m_server.reference().ipoSponsors().size());
    p.sponsor = sponsors > 0 ? int(fixedTextHash(sec.code + QStringLiteral("/sponsor")) % quint32(sponsors)) : 0;
    industryOf(sec, &p.industryCode, &p.industryName);
    return p;
}

QList<PastIpo> IpoRecords::pastIpos() const
{
    // A share listing today is in them once it has dealt, with its first day so far (made again
    // for every answer); the others' records stand all day.
    const QString& listingToday = m_live.listingToday();
    const QDate day = today();
    if (!day.isValid() || day != m_pastFor) {
        QList<PastIpo> out;
        for (const SimSecurity& sec : m_server.market().securities())
            if (sec.code != listingToday)
                if (std::optional<PastIpo> p = pastOf(sec))
                    out << *p;
        m_pastFor = day;
        m_past = out;
    }
    QList<PastIpo> out = m_past;
    if (const SimSecurity* sec = listingToday.isEmpty() ? nullptr : m_server.market().find(listingToday))
        if (std::optional<PastIpo> p = pastOf(*sec))
            out << *p;
    return out;
}

std::optional<PastIpo> IpoRecords::pastIpo(const QString& code) const
{
    const SimSecurity* sec = m_server.market().find(code);
    return sec ? pastOf(*sec) : std::nullopt;
}

QList<ComingIpo> IpoRecords::calendar() const
{
    QList<ComingIpo> out;
    const QDate day = today();
    auto complete = [&](ComingIpo& c) -> bool {
        c.status = statusOfOffset(c.offset);
        c.listing = tradingDayFrom(day, c.offset);
        if (!c.listing.isValid())
            return false;
        // Results two trading days before the listing, the subscription closing two before those
        // after four days open.
        c.resultDate = tradingDayFrom(c.listing, -2);
        c.deadline = tradingDayFrom(c.listing, -4);
        c.offerStart = tradingDayFrom(c.deadline, -3);
        if (!c.resultDate.isValid() || !c.deadline.isValid() || !c.offerStart.isValid())
            return false;
        c.deadlineAt = QDateTime(c.deadline, QTime(12, 0), QTimeZone("Asia/Hong_Kong"));
        const double u = fixedUnitDraw(c.code, "financing");
        c.financing = u < 0.7;
        c.leverage = c.financing ? (u < 0.35 ? 10 : 20) : 0;
        c.cornerstoneShare = fixedUnitDraw(c.code, "corner") < 0.3 ? 0.0 : roundTo(15 + 45 * fixedUnitDraw(c.code, "cornerShare"), 2);
        c.board = fixedUnitDraw(c.code, "board") < 0.85 ? QStringLiteral("MAIN") : QStringLiteral("GEM");
        c.lotSize = LiveMarket::lotSizeFor(0, c.offerHigh);
        if (const LiveQuote* q = c.security ? m_live.quote(c.code) : nullptr; q && q->lotSize > 0)
            c.lotSize = q->lotSize;
        SimSecurity probe;
        probe.code = c.code;
        probe.coming = true;
        probe.nameCn = c.nameCn;
        probe.nameEn = c.nameEn;
        industryOf(c.security ? *c.security : probe, &c.industryCode, &c.industryName);
        return true;
    };
    for (const SimSecurity& sec : m_server.market().securities()) {
        if (!sec.coming || sec.market != 0)
            continue;
        ComingIpo c;
        c.code = sec.code;
        c.nameCn = sec.nameCn;
        c.nameTw = sec.nameTw;
        c.nameEn = sec.nameEn;
        c.security = &sec;
        c.offset = sec.ipo.listingOffset;
        c.offerLow = sec.ipo.offerLow;
        c.offerHigh = sec.ipo.offerHigh;
        c.sharesOffered = sec.ipo.shares;
        c.sponsor = std::max(0, sec.ipo.sponsor);
        if (complete(c))
            out << c;
    }
    for (const ExtraListing& e : kExtraListings) {
        ComingIpo c;
        c.code = QString::fromLatin1(e.code);
        c.nameCn = QString::fromUtf8(e.nameCn);
        c.nameTw = QString::fromUtf8(e.nameTw);
        c.nameEn = QString::fromLatin1(e.nameEn);
        c.offset = e.offset;
        c.offerLow = e.low;
        c.offerHigh = e.high;
        c.sharesOffered = e.shares;
        c.sponsor = e.sponsor;
        if (complete(c))
            out << c;
    }
    std::sort(out.begin(), out.end(), [](const ComingIpo& a, const ComingIpo& b) {
        return a.offset != b.offset ? a.offset < b.offset : a.code < b.code;
    });
    return out;
}

std::optional<ComingIpo> IpoRecords::comingIpo(const QString& code) const
{
    for (const ComingIpo& c : calendar())
        if (c.code == code)
            return c;
    return std::nullopt;
}

} // namespace backend::ipo
