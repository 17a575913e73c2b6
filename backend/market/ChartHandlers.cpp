/*
 * Answers what a price chart asks for: minutes, K-lines, extended-session quotes, volume at price,
 * saved drawings and the marks of a member's trades. One service object registers its handlers
 * with the socket and HTTPS services and builds the price history on first need. A typical request
 * passes through securityHandler, which finds the security, then the history supplies bars and the
 * fill functions write them as text. Drawings take another path: they load from the state folder
 * once, live in memory by member key and are written back whole after a change. Trade marks join
 * seeded past fills with the order engine's own.
 */
#include "backend/market/ChartHandlers.h"

#include "backend/ccass/IssuedShares.h"

#include "backend/FixedHash.h"
#include "backend/market/ChartDrawingsFile.h"
#include "backend/market/CompanyFinancials.h"
#include "backend/market/InfoMineData.h"

#include "backend/BackendServer.h"
#include "backend/entitlement/EntitlementService.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/MarketListHandlers.h"
#include "backend/market/PriceHistory.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/market/TradeQuoteHandlers.h"
#include "backend/trade/TradeAnswers.h"
#include "backend/trade/TradeService.h"
#include "backend/warrants/WarrantTerms.h"
#include "core/common/TextNumber.h"
#include "proto/basic_data.pb.h"
#include "proto/chart_data.pb.h"
#include "proto/envelope.pb.h"
#include "proto/member_settings.pb.h"
#include "proto/order_book_tick.pb.h"
#include "proto/watchlist_alert.pb.h"

#include <QFile>
#include <QJsonArray>
#include <QLoggingCategory>
#include <QTimeZone>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>

namespace backend {

namespace {

using tradeanswers::Answer;
using tradeanswers::Request;
using tradeanswers::fail;
using tradeanswers::payloadOf;
using tradeanswers::withPayload;

// Also the code for a request without payload; the message text differs.
constexpr int kUnknownSecurity = 1;

std::string s(const QString& t)
{
    return t.toStdString();
}

QString q(const std::string& t)
{
    return QString::fromStdString(t);
}

// Fixed notation with no exponent: 12.5 becomes "12.50" with the default decimals.
QString number(double v, int decimals = 2)
{
    return QString::number(v, 'f', decimals);
}

// A fixed offset of 28800 seconds without daylight saving. The static is built once, so the
// returned reference stays valid.
const QTimeZone& utc8()
{
    static const QTimeZone zone(8 * 3600);
    return zone;
}

// "yyyyMMdd", "yyyyMMddHHmm" or "yyyyMMddHHmmss" on the UTC+8 clock, or milliseconds; 0 when empty.
qint64 startMs(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0;
    // Text this long counts as a time only when it begins with 1 or 2, as a present-day
    // millisecond count or a year does.
    if (t.size() >= 13 && !t.startsWith(u'2') && !t.startsWith(u'1'))
        return 0;
    // Thirteen characters are taken as milliseconds. The written forms have 8, 12 or 14, so the
    // length alone decides.
    if (t.size() == 13)
        return t.toLongLong();
    // The longest format comes first; otherwise "202401050930" would match as a bare date and lose
    // its 09:30.
    for (const char* format : {"yyyyMMddHHmmss", "yyyyMMddHHmm", "yyyyMMdd"}) {
        // The fields are read without a zone and then placed on the UTC+8 clock, so "202401050930"
        // means 01:30 UTC whatever the host's own zone is.
        const QDateTime d = QDateTime::fromString(t.left(qsizetype(qstrlen(format))), QString::fromLatin1(format));
        if (d.isValid() && t.size() >= qsizetype(qstrlen(format)))
            return QDateTime(d.date(), d.time(), utc8()).toMSecsSinceEpoch();
    }
    return 0;
}

// Reads the date from the front of the text and ignores a time behind it: "20240105093000" and
// "2024-01-05" both give 5 January 2024. What matches neither form goes through startMs(), and an
// invalid date is returned when that finds nothing. Callers take the invalid date as a bound that
// was not given.
QDate dateOf(const QString& text)
{
    for (const char* format : {"yyyyMMdd", "yyyy-MM-dd"}) {
        const QDate d = QDate::fromString(text.trimmed().left(format[4] == '-' ? 10 : 8), QString::fromLatin1(format));
        if (d.isValid())
            return d;
    }
    const qint64 ms = startMs(text);
    return ms > 0 ? QDateTime::fromMSecsSinceEpoch(ms, utc8()).date() : QDate();
}

// The axis marks of a night-session futures day (17:15 the evening before to 16:30, the lunch
// break and the gap from 03:00 to 09:15 left out): the evening's date where the night session
// opens, the next calendar date from midnight on, the trading day's own for the day session; the
// coordinates count the axis' minutes from 17:15.
void fillNightFuturesScale(const QDate& evening, const QDate& day, HqMinuteLineDataResponse* answer)
{
    struct Mark {
        int dayOffset; // 0 the evening, 1 the next calendar day, 2 the trading day
        const char* time;
        int minute;
    };
    // The minutes skip the closed hours. 17:15 to 03:00 is 585 minutes, so 09:15 continues at 585;
    // 12:00 is 750, and 13:00 after lunch is 750 again; 16:30 closes the axis at 960.
    static constexpr Mark kMarks[] = {{0, "17:15", 0},   {0, "20:00", 165}, {0, "22:00", 285},
                                      {1, "00:00", 405}, {1, "02:00", 525}, {2, "09:15", 585},
                                      {2, "13:00", 750}, {2, "16:30", 960}};
    for (const Mark& m : kMarks) {
        HqScaleDataVo* vo = answer->add_scale();
        // The day after the evening and the trading day can differ: for a Friday evening before a
        // Monday, 00:00 is dated Saturday and 09:15 Monday.
        const QDate date = m.dayOffset == 0 ? evening : m.dayOffset == 1 ? evening.addDays(1) : day;
        vo->set_date(s(date.toString(QStringLiteral("yyyyMMdd"))));
        vo->set_time(m.time);
        vo->set_coordinate(std::to_string(m.minute));
    }
}

// A US extended session's quote as the minutes' answers carry it: its last price, the close it
// follows, the change against that close and the session's volume.
void fillSessionQuote(double last, double pre, qint64 volume, const SimSecurity& sec, HqPDataVO* p)
{
    // With a last price of 101 against 100 the change is "1.00" and the percentage "1.00". A
    // missing close leaves the percentage at "0.00" to avoid a division by zero, though the
    // difference is still written.
    p->set_lastprice(s(LiveMarket::priceText(last, sec)));
    p->set_precloseprice(s(LiveMarket::priceText(pre, sec)));
    p->set_highandlow(s(number(last - pre, 2)));
    p->set_highandlowlimited(s(pre > 0 ? number((last - pre) / pre * 100, 2) : QStringLiteral("0.00")));
    p->set_volume(s(QString::number(volume)));
}

// Times are written on the exchange's own clock and mark the minute's end, so the bar from 09:30
// to 09:31 reads "0931". The timestamp carries the same moment in milliseconds, without a zone.
void fillMinute(const HistoryBar& m, const SimSecurity& sec, HqMinuteLineDataVO* vo)
{
    const QDateTime end = QDateTime::fromMSecsSinceEpoch(m.endMs, LiveMarket::zoneOf(sec));
    vo->set_klinedatetime(s(end.toString(QStringLiteral("HHmm"))));
    vo->set_price(s(LiveMarket::priceText(m.close, sec)));
    vo->set_volume(s(QString::number(m.volume)));
    vo->set_turnover(s(number(m.turnover)));
    vo->set_timestamp(s(QString::number(m.endMs)));
    vo->set_high(s(LiveMarket::priceText(m.high, sec)));
    vo->set_low(s(LiveMarket::priceText(m.low, sec)));
}

// The bar's prices, volume, turnover and end time, as K-line and minute-bar records both carry them.
template <typename BarVo>
void fillBar(const HistoryBar& b, const SimSecurity& sec, BarVo* vo)
{
    // The template serves two record types, so both must have these setters. Date fields differ
    // between them and are left to the callers.
    vo->set_open(s(LiveMarket::priceText(b.open, sec)));
    vo->set_high(s(LiveMarket::priceText(b.high, sec)));
    vo->set_low(s(LiveMarket::priceText(b.low, sec)));
    vo->set_close(s(LiveMarket::priceText(b.close, sec)));
    vo->set_preclose(s(LiveMarket::priceText(b.preClose, sec)));
    vo->set_volume(s(QString::number(b.volume)));
    vo->set_turnover(s(number(b.turnover)));
    vo->set_timestamp(s(QString::number(b.endMs)));
}

// Adds the K-line's date and the copies of volume and turnover to the shared bar fields. The date
// comes from the bar itself and not from its end time, so no zone conversion can move it.
void fillKline(const HistoryBar& b, const SimSecurity& sec, HqKlineDataVo* vo)
{
    vo->set_klinedate(s(b.date.toString(QStringLiteral("yyyy-MM-dd"))));
    fillBar(b, sec, vo);
    vo->set_volumenotcurrent(s(QString::number(b.volume)));
    vo->set_turnovernotcurrent(s(number(b.turnover)));
    // Ordinary shares carry their floating shares, from which the chart's tips work out the day's
    // turnover rate; other kinds (indexes, warrants, futures) have none.
    if (sec.dataType.size() == 5 && sec.dataType.endsWith(u"0000")) {
        // Left unset when the figure is zero or negative, so that a missing share count is not
        // sent as a number.
        const double floating = marketlists::companyFigures(sec).floatShares;
        if (floating > 0)
            vo->set_floatshare(s(QString::number(qint64(std::llround(floating)))));
    }
}

// Unlike fillMinute(), this writes the time on the UTC+8 clock whatever the exchange: a bar ending
// at 10:00 in New York in winter reads 23:00.
void fillMinuteBar(const HistoryBar& b, const SimSecurity& sec, HqMinuteDataVo* vo)
{
    vo->set_minutedate(s(QDateTime::fromMSecsSinceEpoch(b.endMs, utc8()).toString(QStringLiteral("yyyy-MM-dd HH:mm"))));
    fillBar(b, sec, vo);
}

// What an ordinary share's bars carry for the valuation charts: its shares, the profit, net
// assets and sales of its last four quarters (the company's own figures, so that the chart's P/E
// and P/B of the newest bar are those of the quote), and the medians of its industry's P/E (of
// the members that make a profit), P/B and P/S. Empty for other kinds.
struct BarValuation {
    // An empty totShare marks the whole set as absent, and fillValuation() tests nothing else.
    std::string totShare, profit, netAsset, sales, industryPE, industryPB, industryPS;
};

// Takes the list by value because sorting changes it. For 8, 12, 20 and 40 the result is 16, the
// mean of the middle two; an empty list gives 0, which spares the callers a check.
double median(QList<double> values)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n % 2 ? values.at(n / 2) : (values.at(n / 2 - 1) + values.at(n / 2)) / 2;
}

// Gathers the company's figures first and then looks for its industry board to take the medians
// over the members. An early return leaves totShare empty, so the bars carry no valuation. The
// figures do not depend on a bar, so the handlers call this once and reuse the result.
BarValuation valuationOf(SimulatedMarket& market, const SimSecurity& sec, const QDate& today)
{
    BarValuation v;
    const auto ordinary = [](const SimSecurity& x) { return x.dataType.size() == 5 && x.dataType.endsWith(u"0000"); };
    if (!ordinary(sec))
        return v;
    const marketlists::CompanyFigures c = marketlists::companyFigures(sec);
    // Written as a negated comparison so that a NaN is turned away as well as zero and negative
    // values.
    if (!(c.shares > 0) || !(sec.lastClose > 0))
        return v;
    v.totShare = s(QString::number(qint64(std::llround(c.shares))));
    // A loss is sent as a negative number, whereas net assets and sales are left empty below when
    // they are not positive.
    v.profit = s(number(financials::ttmProfit(sec)));
    if (const double equity = financials::latestEquity(sec); equity > 0)
        v.netAsset = s(number(equity));
    const double sales = financials::trailing(sec, today).revenue;
    if (sales > 0)
        v.sales = s(number(sales));
    // Looks for a board of kind 1 whose data type starts with the same character as the security's
    // and that lists the security. The cheap tests come before the membership lookup.
    for (const SimSecurity& board : market.securities()) {
        if (boardKindOf(board.dataType) != 1 || board.dataType.at(0) != sec.dataType.at(0) ||
            !marketlists::isInBoard(market, sec, board))
            continue;
        // The three lists fill independently: a member making a loss is missing from the P/E
        // median but can still count in P/B and P/S.
        QList<double> pe, pb, ps;
        for (const SimSecurity* member : marketlists::boardMembers(market, board)) {
            if (!ordinary(*member) || !(member->lastClose > 0))
                continue;
            const marketlists::CompanyFigures m = marketlists::companyFigures(*member);
            if (m.peTtm > 0)
                pe.append(m.peTtm);
            if (m.pb > 0)
                pb.append(m.pb);
            // Price to sales is market value over trailing revenue: a price of 10 with 1,000,000
            // shares and sales of 5,000,000 gives 2.
            if (const double memberSales = financials::trailing(*member, today).revenue; memberSales > 0 && m.shares > 0)
                ps.append(member->lastClose * m.shares / memberSales);
        }
        // Should no member qualify, the median is 0 and travels as "0.00", whereas a security
        // without a board leaves these texts empty.
        v.industryPE = s(QString::number(median(pe), 'f', 2));
        v.industryPB = s(QString::number(median(pb), 'f', 2));
        v.industryPS = s(QString::number(median(ps), 'f', 2));
        // The first matching board decides, so the order of the market's list matters if a
        // security is in several.
        break;
    }
    return v;
}

template <typename BarVo>
void fillValuation(const BarValuation& v, BarVo* vo)
{
    // Leaves the fields untouched for securities without a valuation, so they keep the protobuf
    // default.
    if (v.totShare.empty())
        return;
    vo->set_totshare(v.totShare);
    vo->set_lastfourquarterprofit(v.profit);
    vo->set_netasset(v.netAsset);
    vo->set_lastfoursales(v.sales);
    vo->set_industrype(v.industryPE);
    vo->set_industrypb(v.industryPB);
    vo->set_industryps(v.industryPS);
}

// One fill of the trade list: its side decides which of the buy and sell figures it fills.
QJsonObject fillRecord(const QString& entrustId, const QString& date, const QString& time, bool buy,
                       const QString& price, qint64 count)
{
    // The same fill is given twice, as flat fields and as an object named "buy" or "sell". The
    // flat fields of the other side stay present with an empty price and a count of 0.
    return QJsonObject{{QStringLiteral("entrustId"), entrustId},
                       {QStringLiteral("tradeDate"), date},
                       {QStringLiteral("tradeTime"), time},
                       {QStringLiteral("tradeFlag"), buy ? QStringLiteral("B") : QStringLiteral("S")},
                       {QStringLiteral("buyAvgPrice"), buy ? price : QString()},
                       {QStringLiteral("buyCount"), buy ? count : 0},
                       {QStringLiteral("sellAvgPrice"), buy ? QString() : price},
                       {QStringLiteral("sellCount"), buy ? 0 : count},
                       {buy ? QStringLiteral("buy") : QStringLiteral("sell"),
                        QJsonObject{{QStringLiteral("avgPrice"), price}, {QStringLiteral("count"), count}}}};
}

// The security's issued shares (the one figure every answer reports).
qint64 simShareCount(const SimSecurity& sec)
{
    // Both the share query and the chip answer go through here, so the turnover ratio rests on the
    // same count the client is told.
    return ccass::issuedShares(sec);
}

Q_LOGGING_CATEGORY(lcChartDrawings, "backend.drawings")

// The chart answers' state: the price history and every session's saved drawings (kept in the
// state folder when the back end has one).
class ChartService : public QObject {
public:
    // The server becomes the QObject parent and deletes the service; the registered handlers hold
    // this, so the service has to live as long as they can be called.
    explicit ChartService(BackendServer& server) : QObject(&server), m_server(server) { registerAll(); }

private:
    // Returns null while there is no live market and keeps no memory of the failure, so a later
    // call can still succeed. Once made, the history is reused, and the pointer stays owned by the
    // service.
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
    // The market's date (the live clock's).
    QDate today() const
    {
        const LiveMarket* live = tradequotes::liveMarketOf(m_server);
        // Falls back to the host's date when there is no live market.
        return live ? live->now().date() : QDate::currentDate();
    }
    const LiveQuote* quote(const QString& code) const
    {
        const LiveMarket* live = tradequotes::liveMarketOf(m_server);
        return live ? live->quote(code) : nullptr;
    }

    // The security of a request, or the answer that refuses it.
    const SimSecurity* security(const std::string& code, Answer* refusal)
    {
        const SimSecurity* sec = m_server.market().find(q(code));
        // A missing history is refused with the same text as an unknown code, so handlers that
        // receive a security may use history() without a null test.
        if (!sec || !history())
            *refusal = fail(kUnknownSecurity, QStringLiteral("unknown security %1").arg(q(code)));
        return sec && history() ? sec : nullptr;
    }

    // A handler of a request about one security: its body sees the payload and the security
    // found; a request without payload, or about a code the market does not know, is refused.
    template <typename Req, typename Body>
    SocketService::Handler securityHandler(Body body)
    {
        // The body is copied into the handler, so whatever it captures must outlive the
        // registration. The refusal is filled by security() alone, which is not called without a
        // payload; that case gets its own message.
        return [this, body](const Request& r) -> Answer {
            const auto req = payloadOf<Req>(r);
            Answer refusal;
            const SimSecurity* sec = req ? security(req->securitycode(), &refusal) : nullptr;
            if (!sec)
                return req ? refusal : fail(kUnknownSecurity, QStringLiteral("no request"));
            return body(req, sec);
        };
    }

    // The day shown by the time-sharing chart: the trading day the quotes show, with no minutes
    // and the quote's previous close while nothing has traded on it yet (the last past day is
    // the past-day window's); a coming listing without any past has no day.
    QDate shownDay(const SimSecurity& sec, double* preClose)
    {
        // Leaves preClose untouched when there are no bars, so callers must set it beforehand.
        const QList<HistoryBar> days = history()->dayBars(sec);
        if (days.isEmpty())
            return {};
        const QDate today = history()->today(sec);
        const LiveQuote* live = quote(sec.code);
        // On a Tuesday before the first trade the newest bar is Monday's. With a quote whose
        // previous close is 50 this returns Tuesday and 50, and the chart starts empty; without
        // such a quote Monday is shown with its own previous close.
        if (days.last().date < today && live && live->preClose > 0) {
            *preClose = live->preClose;
            return today;
        }
        *preClose = days.last().preClose;
        return days.last().date;
    }

    void registerAll();
    void registerHttps();
    QString memberOfSid(const QString& sid) const
    {
        // The trade service is looked up among the server's children at the time of the call, so
        // it may be created after this object. Without it the member is empty, and the trade lists
        // then come back empty.
        const auto* trade = m_server.findChild<TradeService*>();
        return trade ? trade->memberOfSid(sid) : QString();
    }
    QJsonArray fills(const QString& member, const SimSecurity& sec);
    // On the first drawing request (the state folder is set after the service is made).
    void loadDrawings()
    {
        if (m_drawingsLoaded)
            return;
        // Set before the reading starts, so a failed read is not repeated and a later request
        // cannot replace drawings already changed in memory. With no state folder the drawings
        // simply stay in memory.
        m_drawingsLoaded = true;
        if (m_server.stateDir().isEmpty())
            return;
        ChartDrawingsState state;
        QString error;
        const QString path = chartDrawingsPath(m_server.stateDir());
        if (!readChartDrawings(path, &state, &error)) {
            // Kept aside, not overwritten by the next save.
            const QString aside = path + QStringLiteral(".unreadable");
            // QFile::rename does not overwrite an existing file, so an earlier set-aside copy has
            // to go first. This means that one such copy is kept at a time.
            QFile::remove(aside);
            QFile::rename(path, aside);
            qCWarning(lcChartDrawings) << "saved drawings not read:" << error << "- the file is kept as" << aside;
            return;
        }
        m_drawings = state.drawings;
        // Rebuilds the owner index from the drawings, since the file does not store it separately.
        for (auto m = m_drawings.cbegin(); m != m_drawings.cend(); ++m)
            for (const auto& [id, d] : m.value())
                m_drawingIds.insert(id, m.key());
        // The larger value wins, so a file without a counter keeps the high starting id and a
        // stored one cannot make ids go backwards.
        m_nextDrawingId = std::max(m_nextDrawingId, state.nextId);
    }
    // Writes the drawings of all members together with the id counter. After a failed write the
    // state stays in memory, so the next successful save includes the changes that were missed.
    void storeDrawings()
    {
        if (m_server.stateDir().isEmpty())
            return;
        QString error;
        if (!writeChartDrawings(chartDrawingsPath(m_server.stateDir()), {m_drawings, m_nextDrawingId}, &error))
            qCWarning(lcChartDrawings) << "saved drawings not written:" << error;
    }

    BackendServer& m_server;
    // Null until history() finds a live market, so reach it through that method.
    std::unique_ptr<PriceHistory> m_history;
    QHash<QString, std::map<qint64, KlineDraw>> m_drawings; // member key -> id -> drawing
    // Deleting a drawing leaves its id here. A save that first clears a chart's set can therefore
    // still see that the ids sent back belong to the caller, and keep them.
    QHash<qint64, QString> m_drawingIds;                     // id -> member key that owns it
    // 64-bit ids, beyond what 32 bits hold.
    qint64 m_nextDrawingId = (qint64(1) << 32) + 1;
    // Every drawing handler calls loadDrawings() before it touches the maps above, which this flag
    // turns into a single read.
    bool m_drawingsLoaded = false;
};

void ChartService::registerAll()
{
    SocketService& sockets = m_server.sockets();

    auto timeSharing = securityHandler<HqRealTimeQueryMinuteTimeRequestV2>([this](const auto& req, const SimSecurity* sec) -> Answer {
        // Zero means no reference close is known yet; the field is then left out of the answer.
        double preClose = 0;
        const QDate day = shownDay(*sec, &preClose);
        // Without a day (a coming listing before its first deal) the reference is the quote's own.
        if (const LiveQuote* live = quote(sec->code); !day.isValid() && live)
            preClose = live->preClose;
        // An empty start gives 0, which lets every minute through the test below.
        const qint64 from = startMs(q(req->starttimestr()));
        auto answer = std::make_shared<HqMinuteLineDataResponse>();
        if (preClose > 0)
            answer->set_precloseprice(s(LiveMarket::priceText(preClose, *sec)));
        // An invalid day equals no date, so a listing without bars reports "0".
        answer->set_tradedatestatus(day == history()->today(*sec) ? "1" : "0");
        const LiveMarket* live = tradequotes::liveMarketOf(m_server);
        answer->set_istodaylisting(live && warrants::listedToday(*sec, *live) ? "1" : "0");
        // The reference close and the flags are still sent for a security without a day, but there
        // are no minutes to ask the history for.
        if (!day.isValid())
            return withPayload(answer);
        const QList<HistoryBar> minutes = history()->dayMinutes(*sec, day);
        for (const HistoryBar& m : minutes)
            if (m.endMs >= from)
                fillMinute(m, *sec, answer->add_data());
        if (const LiveQuote* live = quote(sec->code); live && live->clock == LiveMarket::kHkFutures) {
            // The evening the night session opened: its first minute's (one that ends by 03:00
            // belongs to the evening before), else the weekday before the trading day.
            QDate evening;
            if (!minutes.isEmpty()) {
                // Steps back from the minute's end to its start. A first minute starting at 01:00
                // on Tuesday is before noon, so the evening is Monday; one starting at 17:15 on
                // Monday keeps Monday.
                const QDateTime first = QDateTime::fromMSecsSinceEpoch(minutes.first().endMs - 60000,
                                                                       QTimeZone(QByteArrayLiteral("Asia/Hong_Kong")));
                evening = first.time() < QTime(12, 0) ? first.date().addDays(-1) : first.date();
            } else {
                // Before the first minute the evening is estimated from the calendar: for a Monday
                // it steps over Sunday and Saturday to Friday.
                evening = day.addDays(-1);
                while (evening.dayOfWeek() > 5)
                    evening = evening.addDays(-1);
            }
            fillNightFuturesScale(evening, day, answer.get());
        }
        return withPayload(answer);
    });
    // One handler serves both request numbers, as the payload and the answer are the same.
    sockets.registerHandler(123, timeSharing);
    sockets.registerHandler(10044, timeSharing);

    sockets.registerHandler(10145, securityHandler<HqRealTimeQuerySeveralDayRequest>([this](const auto& req, const SimSecurity* sec) -> Answer {
        // Minutes before this time are left out, so a client can ask for just what it is missing.
        const qint64 from = startMs(q(req->starttimestr()));
        QList<HistoryBar> days = history()->dayBars(*sec);
        // Keeps the newest five bars; a security with a shorter past answers with fewer.
        if (days.size() > 5)
            days = days.mid(days.size() - 5);
        auto answer = std::make_shared<HqFiveDayDataResponse>();
        for (const HistoryBar& d : days) {
            // A coarse test that spares building the minutes of days well before the start. The
            // two-day margin keeps days near the limit, and the minute test below decides exactly,
            // so a kept day may have an entry without minutes.
            if (from > 0 && PriceHistory::dayMs(d.date) + 2 * 86400000 < from)
                continue;
            HqFiveDayDataVO* vo = answer->add_data();
            vo->set_date(s(d.date.toString(QStringLiteral("yyyyMMdd"))));
            vo->set_zsj(s(LiveMarket::priceText(d.preClose, *sec)));
            for (const HistoryBar& m : history()->dayMinutes(*sec, d.date))
                if (m.endMs >= from)
                    fillMinute(m, *sec, vo->add_data());
        }
        return withPayload(answer);
    }));

    sockets.registerHandler(125, securityHandler<HqHistoryQueryKlineRequestV2>([this](const auto& req, const SimSecurity* sec) -> Answer {
        const int type = q(req->type()).toInt();
        // Types other than these four fall back to 2, an unreadable type included.
        const int chartType = type == 3 || type == 4 || type == 11 || type == 12 ? type : 2;
        // K-lines reach as far back as the security's past goes (from 2009 for the Hong Kong
        // stocks and indices); the chart pages them.
        QList<HistoryBar> bars =
            history()->periodBars(*sec, chartType, q(req->fqtype()).toInt(), PriceHistory::Reach::Whole);
        // A limit that is absent, zero, negative or no number becomes 200.
        const int limit = std::max(1, q(req->limit()).toInt() > 0 ? q(req->limit()).toInt() : 200);
        const QDate start = dateOf(q(req->starttimestr()));
        // Newer bars include the start date and are taken from the front, so the page joins on to
        // the start without a gap.
        if (start.isValid() && req->querydirectionstr() == "1") {
            bars.removeIf([&](const HistoryBar& b) { return b.date < start; });
            bars = bars.mid(0, limit);
        } else {
            // Older bars exclude the start date, so a chart that passes the date of its oldest bar
            // does not receive that bar twice. The cut then keeps the bars nearest to it: of 500
            // older bars with a limit of 200, the last 200 remain. Without a start these are the
            // newest ones.
            if (start.isValid())
                bars.removeIf([&](const HistoryBar& b) { return b.date >= start; });
            if (bars.size() > limit)
                bars = bars.mid(bars.size() - limit);
        }
        auto answer = std::make_shared<HqHistoryQueryKlineResponse>();
        const BarValuation valuation = valuationOf(m_server.market(), *sec, today());
        for (const HistoryBar& b : bars) {
            HqKlineDataVo* vo = answer->add_data();
            fillKline(b, *sec, vo);
            fillValuation(valuation, vo);
        }
        return withPayload(answer);
    }));

    auto minuteKline = securityHandler<HqHistoryQueryMinuteRequestV2>([this](const auto& req, const SimSecurity* sec) -> Answer {
        // Maps the request's chart type to minutes per bar; an unknown type gives one-minute bars.
        static const QHash<int, int> minutesOfType{{5, 1}, {6, 5}, {7, 15}, {8, 30}, {9, 60}, {10, 120}};
        const int minutes = minutesOfType.value(q(req->type()).toInt(), 1);
        const qint64 start = startMs(q(req->starttimestr()));
        // The start is passed as a different bound for each direction, and 0 leaves the other one
        // open.
        const bool newer = req->querydirectionstr() == "1";
        // The limit counts trading days of bars (the terminal asks 2 days of one-minute bars, 10 of
        // five-minute ones and so on).
        const QList<HistoryBar> bars = history()->minuteBars(*sec, minutes, q(req->fqtype()).toInt(), newer ? 0 : start,
                                                             newer ? start : 0, q(req->limit()).toInt(), true);
        auto answer = std::make_shared<HqHistoryQueryMinuteResponse>();
        const BarValuation valuation = valuationOf(m_server.market(), *sec, today());
        for (const HistoryBar& b : bars) {
            HqMinuteDataVo* vo = answer->add_data();
            fillMinuteBar(b, *sec, vo);
            fillValuation(valuation, vo);
        }
        return withPayload(answer);
    });
    // Both numbers share one handler and so answer alike.
    sockets.registerHandler(10040, minuteKline);
    sockets.registerHandler(10139, minuteKline);

    sockets.registerHandler(10026, securityHandler<HqRealTimeQueryUsMinuteTimeRequest>([this](const auto& req, const SimSecurity* sec) -> Answer {
        const int display = req->displaytype();
        // Display 2 becomes session 0, which takes the minutes of every session. The three
        // negative values select one extended session, and anything else means the regular one.
        const int session = display == -1 ? -1 : display == -2 ? -2 : display == -3 ? -3 : display == 2 ? 0 : 1;
        const qint64 from = startMs(q(req->starttimestr()));
        auto answer = std::make_shared<HqUsMinuteLineDataResponse>();
        const LiveQuote* live = quote(sec->code);
        // Without a quote the security's last close stands in, so the field has a value in either
        // case.
        answer->set_precloseprice(s(LiveMarket::priceText(live ? live->preClose : sec->lastClose, *sec)));
        answer->set_tradingsessiontype(s(QString::number(display)));
        const QList<HistoryBar> minutes = history()->todayMinutes(*sec);
        for (const HistoryBar& m : minutes)
            if ((session == 0 || m.session == session) && m.endMs >= from)
                fillMinute(m, *sec, answer->add_data());
        // An extended session's own quote (the chart's strip reads it): its last price, extremes
        // and volume over its minutes, against the close it follows (yesterday's for the
        // pre-market, today's regular close after it).
        if (session < 0) {
            // Zero means not seen yet in these figures. The regular close is gathered in the same
            // pass from the minutes of session 1, ending with the last of them.
            double last = 0, high = 0, low = 0, regularClose = 0;
            qint64 volume = 0;
            for (const HistoryBar& m : minutes) {
                if (m.session == 1)
                    regularClose = m.close;
                if (m.session != session)
                    continue;
                last = m.close;
                // The first minute sets the extremes; without the test for 0 the low would stay at
                // 0.
                high = high == 0 ? m.high : std::max(high, m.high);
                low = low == 0 ? m.low : std::min(low, m.low);
                volume += m.volume;
            }
            // Session -1 is measured against the previous close. The other extended sessions use
            // today's regular close, or the previous one if there have been no regular minutes.
            double pre = session == -1 || regularClose <= 0 ? (live ? live->preClose : sec->lastClose) : regularClose;
            // The quote replaces the figures from the minutes when it is in the session asked for,
            // because it can be newer than the last minute bar. The larger volume is kept, so the
            // figure does not fall when the quote counts less than the minutes.
            if (live && live->extSession == session && live->extLast > 0) {
                last = live->extLast;
                pre = live->extPreClose > 0 ? live->extPreClose : pre;
                volume = std::max(volume, live->extVolume);
            }
            // A session without a price sends no quote, and the answer then keeps the reference
            // close set above.
            if (last > 0) {
                HqPDataVO* p = answer->mutable_pdate();
                p->set_securitycode(s(sec->code));
                p->set_ptype(s(QString::number(session)));
                fillSessionQuote(last, pre, volume, *sec, p);
                // The quote's last price may lie outside the range of the minutes: a high of 10.2
                // with a last of 10.3 is sent as 10.3. With no minutes both extremes equal the
                // last price.
                p->set_highprice(s(LiveMarket::priceText(std::max(high, last), *sec)));
                p->set_lowprice(s(LiveMarket::priceText(low > 0 ? std::min(low, last) : last, *sec)));
                // The session's chart stands on the close it follows, which the quote gives.
                answer->clear_precloseprice();
            }
        }
        return withPayload(answer);
    }));

    sockets.registerHandler(86, securityHandler<HqRealTimeQueryUsPMinuteRequest>([this](const auto&, const SimSecurity* sec) -> Answer {
        const LiveQuote* live = quote(sec->code);
        auto answer = std::make_shared<HqPDataResponse>();
        // When the quote names no extended session, session -1 is shown.
        const int session = live && live->extSession != 0 ? live->extSession : -1;
        double high = 0, low = 0;
        for (const HistoryBar& m : history()->todayMinutes(*sec)) {
            // Minutes of other sessions are skipped before the extremes are taken, so regular
            // trading cannot widen the session's range.
            if (m.session != session)
                continue;
            fillMinute(m, *sec, answer->add_data());
            high = high == 0 ? m.high : std::max(high, m.high);
            low = low == 0 ? m.low : std::min(low, m.low);
        }
        HqPDataVO* p = answer->mutable_pdate();
        p->set_securitycode(s(sec->code));
        p->set_ptype(s(QString::number(session)));
        if (live) {
            // If the session has no price yet, the last price is used on both sides, which makes
            // the change 0. Once it has one, the change is measured against the close that session
            // follows.
            const double last = live->extLast > 0 ? live->extLast : live->last;
            const double pre = live->extLast > 0 ? live->extPreClose : live->last;
            fillSessionQuote(last, pre, live->extVolume, *sec, p);
        }
        // Without minutes in the session the extremes are left unset, so no zero price is sent.
        if (high > 0) {
            p->set_highprice(s(LiveMarket::priceText(high, *sec)));
            p->set_lowprice(s(LiveMarket::priceText(low, *sec)));
        }
        return withPayload(answer);
    }));

    sockets.registerHandler(10120, securityHandler<HqHistoryQueryKlineByDateRequest>([this](const auto& req, const SimSecurity* sec) -> Answer {
        const int type = q(req->type()).toInt();
        QList<HistoryBar> bars =
            history()->periodBars(*sec, type == 3 || type == 4 ? type : 2, q(req->fqtype()).toInt());
        // Both bounds are inclusive, and a missing or unreadable one leaves that side open, so a
        // request without dates receives all the bars fetched.
        const QDate from = dateOf(q(req->starttimestr()));
        const QDate to = dateOf(q(req->endtimestr()));
        auto answer = std::make_shared<HqHistoryQueryKlineResponse>();
        const BarValuation valuation = valuationOf(m_server.market(), *sec, today());
        for (const HistoryBar& b : bars)
            if ((!from.isValid() || b.date >= from) && (!to.isValid() || b.date <= to)) {
                HqKlineDataVo* vo = answer->add_data();
                fillKline(b, *sec, vo);
                fillValuation(valuation, vo);
            }
        return withPayload(answer);
    }));

    sockets.registerHandler(10006, securityHandler<HqHistoryQueryMinuteHistoryRequest>([this](const auto& req, const SimSecurity* sec) -> Answer {
        // An unreadable date matches no bar, and the answer comes back empty without an error.
        const QDate day = dateOf(q(req->klinedate()));
        auto answer = std::make_shared<HqMinuteLineDataResponse>();
        // Any day of the K-lines, the older past's included.
        for (const HistoryBar& d : history()->dayBars(*sec, q(req->fqtype()).toInt(), PriceHistory::Reach::Whole)) {
            if (d.date != day)
                continue;
            answer->set_precloseprice(s(LiveMarket::priceText(d.preClose, *sec)));
            // The day's own bar, for the window's header.
            fillKline(d, *sec, answer->add_hqkinedata());
            for (const HistoryBar& m : history()->dayMinutes(*sec, day))
                fillMinute(m, *sec, answer->add_data());
        }
        return withPayload(answer);
    }));

    sockets.registerHandler(81, [this](const Request& r) -> Answer {
        const auto req = payloadOf<HqBasicDataQueryTotShrRequest>(r);
        // The field can hold several codes separated by commas, and the first one is answered:
        // "00700.HK,00005.HK" gives the shares of 00700.HK. This handler does its own lookup
        // because it needs no price history.
        const QString code = req ? q(req->securitycodes()).section(u',', 0, 0) : QString();
        const SimSecurity* sec = m_server.market().find(code);
        if (!sec)
            return fail(kUnknownSecurity, QStringLiteral("unknown security %1").arg(code));
        const qint64 shares = simShareCount(*sec);
        auto answer = std::make_shared<HqBasicDataQueryTotShrResponse>();
        answer->mutable_data()->set_totshr(s(QString::number(shares)));
        return withPayload(answer);
    });

    sockets.registerHandler(10106, securityHandler<HqRealTimeQueryChipRequest>([this](const auto& req, const SimSecurity* sec) -> Answer {
        QList<HistoryBar> days = history()->dayBars(*sec, 1);
        const QDate until = dateOf(q(req->date()));
        // Cutting at the date asked for comes before the 120-day limit, so the window ends at that
        // date and reaches back from there.
        if (until.isValid())
            days.removeIf([&](const HistoryBar& d) { return d.date > until; });
        if (days.size() > 120)
            days = days.mid(days.size() - 120);
        // Volume at price: each day's volume spread evenly over its range on the tick grid, older
        // days fading as their shares change hands.
        std::map<qint64, double> atPrice; // price in 1/10000 -> shares
        for (qsizetype i = 0; i < days.size(); ++i) {
            const HistoryBar& d = days[i];
            // The newest day has weight 1, the day before 0.98, and the oldest of 120 days about
            // 0.09.
            const double fade = std::pow(0.98, double(days.size() - 1 - i));
            const double step = LiveMarket::tickStep(sec->market, d.close);
            // Counts the price steps with both ends included: a range of 10.00 to 10.10 with a
            // step of 0.05 gives 3 levels. A day that traded at one price gives 1, so the division
            // below has no zero.
            const int levels = std::max(1, int(std::round((d.high - d.low) / step)) + 1);
            for (int k = 0; k < levels; ++k) {
                // Whole-number keys let equal prices of different days meet in one entry, which
                // doubles with rounding errors might not: 10.05 becomes 100500.
                const double price = std::round((d.low + k * step) * 10000);
                atPrice[qint64(price)] += double(d.volume) * fade / levels;
            }
        }
        auto answer = std::make_shared<HqChipResponse>();
        answer->set_securitycode(req->securitycode());
        answer->set_datatype(req->datatype());
        answer->set_date(req->date());
        // The totals need a pass of their own, since the shares in the next loop are measured
        // against the final total.
        double total = 0, weighted = 0;
        for (const auto& [p, v] : atPrice) {
            total += v;
            weighted += v * double(p) / 10000;
        }
        const double last = days.isEmpty() ? sec->lastClose : days.last().close;
        double below = 0, running = 0;
        // Prices below which 5, 15, 85 and 95 percent of the volume lies; they stay 0 when there
        // is no volume.
        double q5 = 0, q15 = 0, q85 = 0, q95 = 0;
        for (const auto& [p, v] : atPrice) {
            const double price = double(p) / 10000;
            HqChipDetailVo* vo = answer->add_data();
            vo->set_price(s(LiveMarket::priceText(price, *sec)));
            vo->set_volume(s(QString::number(qint64(std::round(v)))));
            // Volume at or below the last close counts as in profit.
            if (price <= last)
                below += v;
            const double before = running;
            running += v;
            // Sets the price at which the running volume first reaches a share. With 100 in total,
            // a step from 4 to 9 crosses 5 and sets the 5 percent mark; as the running sum does
            // not fall, later prices cannot set it again. This relies on the map being sorted by
            // price.
            auto mark = [&](double share, double* out) {
                if (before < share * total && running >= share * total)
                    *out = price;
            };
            mark(0.05, &q5);
            mark(0.15, &q15);
            mark(0.85, &q85);
            mark(0.95, &q95);
        }
        if (total > 0) {
            // Ratios travel as fractions (0.4567 is 45.67 %).
            answer->set_profitratio(s(number(below / total, 4)));
            answer->set_avgprice(s(LiveMarket::priceText(weighted / total, *sec)));
        }
        // The days' average turnover against the share count the share query gives (request 81).
        if (!days.isEmpty()) {
            // The days' real volumes are used here, without the fading applied above.
            const double shares = double(simShareCount(*sec));
            double turnover = 0;
            for (const HistoryBar& d : days)
                turnover += double(d.volume) / shares;
            answer->set_avgdailyturnoverratio(s(number(turnover / double(days.size()), 6)));
        }
        // The 90 percent range leaves out 5 percent at either end, and the 70 percent range 15
        // percent.
        answer->set_chipcenterlow90(s(LiveMarket::priceText(q5, *sec)));
        answer->set_chipcenterhigh90(s(LiveMarket::priceText(q95, *sec)));
        answer->set_chipcenterlow70(s(LiveMarket::priceText(q15, *sec)));
        answer->set_chipcenterhigh70(s(LiveMarket::priceText(q85, *sec)));
        return withPayload(answer);
    }));

    // Saved drawings, per account: a member's later logins and other terminals see them. A save
    // replaces the stored set of its security, data type, K-line type and pane; a delete removes
    // only the caller's own ids.
    auto ownerOf = [this](const Request& r) {
        // The key comes from the session and not from the payload, so a request reaches the
        // drawings of its own session's member. A request without an envelope is looked up with an
        // empty session id.
        return m_server.sessions().memberKey(r.envelope ? q(r.envelope->sid()) : QString());
    };
    sockets.registerHandler(87, [this, ownerOf](const Request& r) -> Answer {
        loadDrawings();
        const auto req = payloadOf<MemberQueryKlineDrawRequest>(r);
        if (!req)
            return fail(kUnknownSecurity, QStringLiteral("no request"));
        auto answer = std::make_shared<MemberQueryKlineDrawResponse>();
        // value() returns a copy and adds no entry for a member without drawings, unlike the index
        // operator. The four fields together name one chart pane.
        for (const auto& [id, d] : m_drawings.value(ownerOf(r)))
            if (d.stockcode() == req->stockcode() && d.datatype() == req->datatype() &&
                d.klinetype() == req->klinetype() && d.indextype() == req->indextype())
                *answer->add_drawlist() = d;
        return withPayload(answer);
    });
    sockets.registerHandler(90, [this, ownerOf](const Request& r) -> Answer {
        loadDrawings();
        const auto req = payloadOf<MemberSaveKlineDrawRequest>(r);
        if (!req)
            return fail(kUnknownSecurity, QStringLiteral("no request"));
        // Creates the member's entry on the first save. The reference must not be held across an
        // insertion of another member, which could move the hash's contents.
        auto& own = m_drawings[ownerOf(r)];
        // The new list stands for the whole set of that chart.
        for (auto it = own.begin(); it != own.end();) {
            const KlineDraw& d = it->second;
            if (d.stockcode() == req->stockcode() && d.datatype() == req->datatype() &&
                d.klinetype() == req->klinetype() && d.indextype() == req->indextype())
                it = own.erase(it);
            else
                ++it;
        }
        // The drawing is copied because its id and chart fields are changed before it is stored. A
        // known id that is still in the set at this point belongs to another chart or came earlier
        // in this list, so it is replaced and does not overwrite that drawing.
        for (KlineDraw d : req->klinelist()) {
            // An id this account does not own (or none) gets a new one.
            if (d.id() == 0 || own.count(d.id()) > 0 || !m_drawingIds.contains(d.id()) ||
                m_drawingIds.value(d.id()) != ownerOf(r)) {
                // The counter moves on at once and is stored with the drawings, so ids stay unique
                // across members and restarts.
                d.set_id(m_nextDrawingId++);
                m_drawingIds.insert(d.id(), ownerOf(r));
            }
            // The chart fields are taken from the request and not from the drawing, so the set is
            // found again by the same four values.
            d.set_stockcode(req->stockcode());
            d.set_datatype(req->datatype());
            d.set_klinetype(req->klinetype());
            d.set_indextype(req->indextype());
            own[d.id()] = d;
        }
        storeDrawings();
        auto answer = std::make_shared<CommonBoolResponse>();
        answer->set_success(true);
        return withPayload(answer);
    });
    sockets.registerHandler(89, [this, ownerOf](const Request& r) -> Answer {
        loadDrawings();
        const auto req = payloadOf<MemberDeleteKlineDrawRequest>(r);
        if (!req)
            return fail(kUnknownSecurity, QStringLiteral("no request"));
        auto& own = m_drawings[ownerOf(r)];
        bool removed = false;
        // The erase stands before the "or" so that it runs for each id; the other way round, the
        // first success would skip the rest. Looking in the caller's own map means that another
        // member's id removes nothing.
        for (qint64 id : req->id())
            removed = own.erase(id) > 0 || removed;
        // A delete that found nothing leaves the file alone and answers false.
        if (removed)
            storeDrawings();
        auto answer = std::make_shared<CommonBoolResponse>();
        answer->set_success(removed);
        return withPayload(answer);
    });
    // Accepts the request without reading its payload or changing any state.
    sockets.registerHandler(153, [](const Request&) -> Answer {
        auto answer = std::make_shared<CommonBoolResponse>();
        answer->set_success(true);
        return withPayload(answer);
    });
    registerHttps();
}

// Builds the member's trade marks for one security: seeded past ones first, then those of the
// order engine. The past part is walked from new to old and prepended, so it comes out oldest
// first, an order the limit and the date range of the callers depend on.
QJsonArray ChartService::fills(const QString& member, const SimSecurity& sec)
{
    QJsonArray out;
    if (member.isEmpty())
        return out;
    // Seeded past fills: a trade every few weeks inside that day's range.
    const QList<HistoryBar> days = history()->dayBars(sec);
    // Seeding by member and code gives the same fills again for the same bars, and different ones
    // for another member or security.
    std::mt19937 rng(fixedTextHash(member + u'|' + sec.code));
    std::uniform_int_distribution<int> gap(8, 25);
    std::uniform_real_distribution<double> within(0.0, 1.0);
    // Futures are counted in single contracts, other securities in whole lots of their market.
    const qint64 lot = tradequotes::isFutures(sec) ? 1 : LiveMarket::lotSizeFor(sec.market, sec.lastClose);
    const QDate today = history()->today(sec);
    // Steps back 8 to 25 bars at a time and stops after the newest 250, which gives roughly 10 to
    // 30 fills. A short past can end the loop before the first one.
    for (qsizetype i = days.size() - 1 - gap(rng); i >= 0 && i >= days.size() - 250; i -= gap(rng)) {
        const HistoryBar& d = days[i];
        if (d.date >= today)
            continue;
        // The price is a random point between the day's low and high, set on the tick grid. The
        // order of the draws from here down is part of the result: adding or moving one changes
        // the fills that follow.
        const double price = LiveMarket::roundToTick(sec.market, d.low + (d.high - d.low) * within(rng));
        const bool buy = (rng() & 1) != 0;
        const qint64 count = lot * (1 + qint64(rng() % 5));
        // Hours run from 10 to 14 and minutes from 0 to 59, padded to two digits. The text has no
        // seconds, which the trade list uses later to choose the time format.
        const QString time = QStringLiteral("%1:%2").arg(10 + int(rng() % 5), 2, 10, QLatin1Char('0')).arg(int(rng() % 60), 2, 10, QLatin1Char('0'));
        out.prepend(fillRecord(QStringLiteral("H%1%2").arg(d.date.toString(QStringLiteral("yyyyMMdd"))).arg(i),
                               d.date.toString(QStringLiteral("yyyy-MM-dd")), time, buy,
                               LiveMarket::priceText(price, sec), count));
    }
    // Today's fills from the order engine.
    for (const SimOrder& o : m_server.orders().orders()) {
        // Orders without a fill are skipped, which also keeps the average below from dividing by
        // zero.
        if (o.memberId != member || o.code != sec.code || o.filled <= 0)
            continue;
        const QDateTime at = o.created.toTimeZone(LiveMarket::zoneOf(sec));
        const bool buy = o.isBuy();
        // One mark stands for the whole order at its average price: 200 shares for 2010 give
        // 10.05.
        const double avg = o.filledBalance / double(o.filled);
        out.append(fillRecord(o.orderId, at.date().toString(QStringLiteral("yyyy-MM-dd")),
                              at.time().toString(QStringLiteral("HH:mm:ss")), buy, LiveMarket::priceText(avg, sec),
                              o.filled));
    }
    return out;
}

void ChartService::registerHttps()
{
    HttpsService& https = m_server.https();
    using SignedAnswer = HttpsService::Answer;
    // Captures nothing, so the endpoints can copy it freely.
    auto unknown = [](const QString& code) {
        SignedAnswer a;
        a.respCode = QStringLiteral("1");
        a.respMsg = QStringLiteral("unknown security %1").arg(code);
        return a;
    };

    https.addSignedEndpoint(QStringLiteral("/infomine/queryDividendsNew"), [this, unknown](const SignedRequest& r) {
        const QString code = qv::jsonScalarText(r.buzz.value(u"securityCode"));
        const SimSecurity* sec = m_server.market().find(code);
        if (!sec || !history())
            return unknown(code);
        // Missing bounds become invalid dates and are handed on as such.
        const QDate from = dateOf(qv::jsonScalarText(r.buzz.value(u"startTime")));
        const QDate to = dateOf(qv::jsonScalarText(r.buzz.value(u"endTime")));
        // The client files the lists under the security they name.
        QJsonObject data = infoMinesOf(*history(), *sec, from, to);
        data.insert(QStringLiteral("seccode"), sec->code);
        SignedAnswer a;
        a.data = data;
        return a;
    });

    auto codeOf = [this](const SignedRequest& r) {
        // Returns null for an unknown code, and the endpoints then build the refusal from the raw
        // text of the request.
        return m_server.market().find(qv::jsonScalarText(r.buzz.value(u"stockCode")));
    };

    https.addSignedEndpoint(QStringLiteral("/stock/queryTradeList"), [this, codeOf, unknown](const SignedRequest& r) {
        const SimSecurity* sec = codeOf(r);
        if (!sec || !history())
            return unknown(qv::jsonScalarText(r.buzz.value(u"stockCode")));
        const int queryType = qv::textIntValue(qv::jsonScalarText(r.buzz.value(u"queryType")));
        // An unknown session gives an empty member and so an empty list, not an error.
        const QJsonArray all = fills(memberOfSid(r.sid()), *sec);
        const QDate start = dateOf(qv::jsonScalarText(r.buzz.value(u"startDate")));
        const QDate end = dateOf(qv::jsonScalarText(r.buzz.value(u"endDate")));
        const bool newer = qv::textIntValue(qv::jsonScalarText(r.buzz.value(u"queryDirection"))) == 1;
        const int limit = qv::textIntValue(qv::jsonScalarText(r.buzz.value(u"limit")));
        const QDate today = history()->today(*sec);
        QJsonArray out;
        for (const QJsonValue& v : all) {
            const QDate d = dateOf(v[u"tradeDate"].toString());
            bool keep = true;
            // Type 1 keeps a single day, today if no start is given. Type 5 keeps an inclusive
            // range that may be open at either end. Other types keep the start date and what lies
            // on the side the direction names, or everything without a start.
            switch (queryType) {
            case 1: keep = d == (start.isValid() ? start : today); break;
            case 5: keep = (!start.isValid() || d >= start) && (!end.isValid() || d <= end); break;
            default: keep = !start.isValid() || (newer ? d >= start : d <= start); break;
            }
            if (!keep)
                continue;
            // The five-day list reports US times on the UTC+8 server clock, as the service does
            // (the terminal turns them back into New York time); day lists keep exchange days.
            if (queryType == 5 && sec->market == 2) {
                // Changes a copy after the filter has run, so the choice of days rests on the
                // exchange's dates. A fill at 14:30 in New York on 5 January is sent as 03:30 on 6
                // January.
                QJsonObject o = v.toObject();
                const QString t = o.value(u"tradeTime").toString();
                // Seeded fills have times of five characters and engine fills have seconds; the
                // length picks the format for reading and again for writing.
                const QTime time = QTime::fromString(t, t.size() == 5 ? QStringLiteral("HH:mm") : QStringLiteral("HH:mm:ss"));
                const QDateTime at = QDateTime(d, time, LiveMarket::zoneOf(*sec)).toTimeZone(utc8());
                o.insert(QStringLiteral("tradeDate"), at.date().toString(QStringLiteral("yyyy-MM-dd")));
                o.insert(QStringLiteral("tradeTime"), at.time().toString(t.size() == 5 ? QStringLiteral("HH:mm") : QStringLiteral("HH:mm:ss")));
                out.append(o);
                continue;
            }
            out.append(v);
        }
        // The list is oldest first, so the newer direction keeps the front and the older one the
        // back: of 30 fills with a limit of 10, that is 0 to 9 or 20 to 29. A limit of 0 or less
        // cuts nothing.
        if (limit > 0 && out.size() > limit) {
            QJsonArray cut;
            const qsizetype from = newer ? 0 : out.size() - limit;
            for (qsizetype i = from; i < from + limit; ++i)
                cut.append(out[i]);
            out = cut;
        }
        SignedAnswer a;
        a.data = out;
        return a;
    });

    https.addSignedEndpoint(QStringLiteral("/stock/queryTradeDateRange"), [this, codeOf, unknown](const SignedRequest& r) {
        const SimSecurity* sec = codeOf(r);
        if (!sec || !history())
            return unknown(qv::jsonScalarText(r.buzz.value(u"stockCode")));
        const QJsonArray all = fills(memberOfSid(r.sid()), *sec);
        SignedAnswer a;
        QJsonObject range;
        if (!all.isEmpty()) {
            // The ends of the list are taken as the range without searching, which relies on the
            // order fills() produces. Dashes are removed, so "2024-01-05" is sent as "20240105".
            range.insert(QStringLiteral("minTradeDate"), all.first()[u"tradeDate"].toString().remove(u'-'));
            range.insert(QStringLiteral("maxTradeDate"), all.last()[u"tradeDate"].toString().remove(u'-'));
        } else {
            // With no fills both keys are still present, with empty texts.
            range.insert(QStringLiteral("minTradeDate"), QString());
            range.insert(QStringLiteral("maxTradeDate"), QString());
        }
        a.data = range;
        return a;
    });

    https.addSignedEndpoint(QStringLiteral("/stock-ext/queryLastDayEntrustList"), [this, codeOf, unknown](const SignedRequest& r) {
        const SimSecurity* sec = codeOf(r);
        // The price history is not needed for orders, so its absence does not refuse this request.
        if (!sec)
            return unknown(qv::jsonScalarText(r.buzz.value(u"stockCode")));
        const QString member = memberOfSid(r.sid());
        const QDate day = dateOf(qv::jsonScalarText(r.buzz.value(u"queryDate")));
        QJsonArray out;
        for (const SimOrder& o : m_server.orders().orders()) {
            // The empty member is ruled out first, so orders that carry no member are not shown to
            // an unknown session.
            if (member.isEmpty() || o.memberId != member || o.code != sec->code)
                continue;
            // The day is compared on the exchange's clock, while the date sent for a US order may
            // be the next one: 14:30 in New York on 5 January is listed under that day but shown
            // as 6 January.
            const QDateTime at = o.created.toTimeZone(LiveMarket::zoneOf(*sec));
            if (day.isValid() && at.date() != day)
                continue;
            // US orders carry the UTC+8 server clock, like the service's.
            const QDateTime shown = sec->market == 2 ? o.created.toTimeZone(utc8()) : at;
            const QString date = shown.date().toString(QStringLiteral("yyyy-MM-dd"));
            const QString time = shown.time().toString(QStringLiteral("HH:mm:ss"));
            // An at-auction order has no price of its own (it takes the auction's): its tag, like
            // the order lists, gives "0", never the last price its cash was held back at.
            const QString price = OrderEngine::shownPriceText(o) == u"0" ? QStringLiteral("0") : OrderEngine::priceText(o.price);
            // The average price stays empty until something has filled, which also avoids a
            // division by zero. Cancelling and changing are offered under the same condition, that
            // the order is open.
            out.append(QJsonObject{{QStringLiteral("entrustId"), o.orderId},
                                   {QStringLiteral("stockCodeWithSuffix"), o.code},
                                   {QStringLiteral("stockCode"), o.code.section(u'.', 0, 0)},
                                   {QStringLiteral("stockName"), o.name},
                                   {QStringLiteral("dataType"), sec->dataType},
                                   {QStringLiteral("entrustBs"), o.side},
                                   {QStringLiteral("entrustPrice"), price},
                                   {QStringLiteral("entrustAmount"), QString::number(o.quantity)},
                                   {QStringLiteral("businessPrice"), o.filled > 0 ? LiveMarket::priceText(o.filledBalance / double(o.filled), *sec) : QString()},
                                   {QStringLiteral("businessAmount"), QString::number(o.filled)},
                                   {QStringLiteral("status"), o.status},
                                   {QStringLiteral("entrustDate"), date},
                                   {QStringLiteral("entrustTime"), time},
                                   {QStringLiteral("businessDate"), date},
                                   {QStringLiteral("businessTime"), time},
                                   {QStringLiteral("canBeCanceled"), o.isOpen() ? QStringLiteral("1") : QStringLiteral("0")},
                                   {QStringLiteral("canBeUpdated"), o.isOpen() ? QStringLiteral("1") : QStringLiteral("0")},
                                   {QStringLiteral("sessionType"), QString::number(o.sessionType)},
                                   {QStringLiteral("entrustType"), o.entrustType}});
        }
        SignedAnswer a;
        a.data = out;
        return a;
    });
}

} // namespace

void installChartHandlers(BackendServer& server)
{
    // The server, as QObject parent, owns the new service, so no pointer is kept here.
    new ChartService(server);
}

} // namespace backend
