#include "backend/warrants/CowBearStreet.h"

#include "backend/BackendServer.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/MarketCalendars.h"
#include "backend/market/PriceHistory.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/market/TradeQuoteHandlers.h"
#include "backend/socket/SocketService.h"
#include "backend/trade/TradeAnswers.h"
#include "backend/warrants/WarrantMarket.h"
#include "proto/warrant_futures_quote.pb.h"

#include <QHash>
#include <QTimeZone>

#include <algorithm>
#include <functional>
#include <cmath>
#include <memory>
#include <mutex>

namespace backend::warrants {

using tradeanswers::fail;
using tradeanswers::fieldBytes;
using tradeanswers::fieldText;
using tradeanswers::payloadOf;
using tradeanswers::withPayload;

namespace {

constexpr int kBadRequest = 30001;
constexpr double kBand = 0.10;              // zones within 10% of the close
constexpr double kIndexFuturesMultiplier = 50;

// A width or bound as the page shows it: the shortest decimal text ("100", "0.05").
QString numberText(double v)
{
    return QString::number(std::round(v * 1000) / 1000, 'g', 12);
}

bool isIndex(const SimSecurity& s)
{
    return s.dataType == u"10001";
}

// The percent of a contract's issue the market held at a day's close.
using HeldOn = std::function<double(const WarrantMarket::Row&, QDate)>;

// The quantity of one zone of bears or bulls on a day: that of the universe's live contracts of
// that kind whose call price lies in it and that were listed by that day, the same contracts the
// zone's list shows (its screen asks the zone's kind), each as much as the market held of it.
double zoneQuantity(bool index, bool bears, const StreetZone& z, QDate day, const QList<WarrantMarket::Row>& rows,
                    const HeldOn& heldOn)
{
    double held = 0;
    for (const WarrantMarket::Row& r : rows) {
        if (r.terms.kind != (bears ? Kind::Bear : Kind::Bull) || r.status != u"0" || r.terms.callPrice < z.from
            || r.terms.callPrice >= z.to || r.terms.ratio <= 0)
            continue;
        if (r.listed.isValid() && r.listed > day)
            continue;
        const double warrants = double(r.terms.issueSize) * heldOn(r, day) / 100.0;
        const double shares = warrants / r.terms.ratio;
        held += index ? shares / kIndexFuturesMultiplier : shares / 1000.0;
    }
    return held;
}

// The street is Hong Kong's: its days are the exchange's business days (no weekend, no holiday).
const QString kStreetCalendar = QStringLiteral("10000");

QDate previousWeekday(const QDate& d) { return marketcalendars::businessDayBefore(kStreetCalendar, d); }

QDate marketToday(BackendServer& server);

// The street is counted after each day's close: while Hong Kong's day is still trading (its
// sessions and the lunch break between them), the newest counted day is the weekday before it.
QDate lastCountedDay(BackendServer& server)
{
    LiveMarket* live = tradequotes::liveMarketOf(server);
    if (!live)
        return marketToday(server);
    const QDateTime now = live->now().toTimeZone(QTimeZone("Asia/Hong_Kong"));
    QDate day = live->tradingDay(0);
    if (!day.isValid())
        day = now.date();
    const QList<QPair<int, int>> sessions = LiveMarket::regularSessions(0);
    const int closeMinute = sessions.isEmpty() ? 16 * 60 : sessions.last().second;
    const int minute = now.time().hour() * 60 + now.time().minute();
    if (day == now.date() && marketcalendars::isBusinessDay(kStreetCalendar, day) && minute < closeMinute)
        return previousWeekday(day);
    return day;
}

// The close of a day before the newest counted one, from the price history (0 when the history
// has no bar of that day).
double pastClose(const PriceHistory& history, const SimSecurity& under, QDate day)
{
    for (const HistoryBar& bar : history.closingBars(under))
        if (bar.date == day)
            return bar.close;
    return 0;
}

// `past`: the day's own close when it lies before the newest counted day (0: none known).
StreetDistribution distribution(BackendServer& server, const SimSecurity& under, double width, QDate day, double past,
                                const HeldOn& heldOn)
{
    StreetDistribution out;
    WarrantMarket* market = WarrantMarket::of(server);
    const QList<WarrantMarket::Row> rows = market ? market->rowsOf(under.code) : QList<WarrantMarket::Row>{};
    // The zones lie around the close of the newest counted day: the last price once the quotes'
    // day has closed, the previous close while it still trades (a level of the running session
    // is no close).
    double close = under.lastClose;
    const LiveMarket* live = tradequotes::liveMarketOf(server);
    const LiveQuote* quote = live ? live->quote(under.code) : nullptr;
    const bool todayClosed = live && lastCountedDay(server) == live->tradingDay(0);
    // A past day's zones lie around that day's close.
    if (past > 0)
        close = past;
    else if (quote && todayClosed && quote->last > 0)
        close = quote->last;
    else if (quote && quote->preClose > 0)
        close = quote->preClose;
    else
        for (const WarrantMarket::Row& r : rows)
            if (r.underNow > 0) {
                close = r.underNow;
                break;
            }
    if (close <= 0 || width <= 0)
        return out;
    const bool index = isIndex(under);
    // An index closes in points of two decimals, a stock at its market's price decimals.
    out.closePrice = index ? QString::number(close, 'f', 2) : LiveMarket::priceText(close, under.market);
    const QDate before = previousWeekday(day);
    const auto fill = [&](bool bears, StreetZone z) {
        const double now = zoneQuantity(index, bears, z, day, rows, heldOn);
        const double then = zoneQuantity(index, bears, z, before, rows, heldOn);
        z.num = std::llround(now);
        z.change = std::llround(now) - std::llround(then);
        return z;
    };
    // Bears: zones from the one holding the close up to +10%, highest first. Bulls: zones from the
    // one holding the close down to -10%, nearest first. The zone holding the close (17800~17899
    // for a close of 17800.50) belongs to both groups, each with its own kind's contracts; a close
    // on a zone's lower bound belongs to the bears' zone above it alone. Each group starts at the
    // zone nearest the close that holds contracts of its kind (the page opens on the bulls' first
    // zone and lists its contracts): the empty zones between the close and the street are left
    // out, those further out stay.
    const double closeZone = std::floor(close / width + 1e-9) * width;
    for (double from = std::floor(close * (1 + kBand) / width) * width - width; from >= closeZone - 1e-9; from -= width)
        out.bears << fill(true, {from, from + width, 0, 0});
    while (!out.bears.isEmpty() && out.bears.last().num == 0)
        out.bears.removeLast();
    const double firstBullTop = close > closeZone + 1e-9 ? closeZone + width : closeZone;
    for (double to = firstBullTop; to - width >= close * (1 - kBand) - 1e-9; to -= width) {
        const StreetZone z = fill(false, {to - width, to, 0, 0});
        if (z.num > 0 || !out.bulls.isEmpty())
            out.bulls << z;
    }
    double bulls = 0, bears = 0;
    for (const StreetZone& z : out.bulls)
        bulls += double(z.num);
    for (const StreetZone& z : out.bears)
        bears += double(z.num);
    if (bulls + bears > 0) {
        out.bullRatio = std::round(bulls / (bulls + bears) * 10000) / 100;
        out.bearRatio = std::round((100 - out.bullRatio) * 100) / 100;
    }
    return out;
}

void fillZone(HqOutstandingDetailVO* vo, const StreetZone& z, double width)
{
    vo->set_num(fieldBytes(QString::number(z.num)));
    vo->set_changenum(fieldBytes(QString::number(z.change)));
    vo->set_from(fieldBytes(numberText(z.from)));
    // The upper bound shown is the last price step inside the zone.
    const double step = width >= 10 ? 1 : width >= 1 ? 0.01 : 0.001;
    vo->set_to(fieldBytes(numberText(z.to - step)));
}

QDate marketToday(BackendServer& server)
{
    if (LiveMarket* live = tradequotes::liveMarketOf(server))
        return live->now().toTimeZone(QTimeZone("Asia/Hong_Kong")).date();
    return QDate::currentDate();
}

} // namespace

QStringList zoneWidthsFor(double price)
{
    // The 1-2-5 step nearest above half a percent of the price, then the next two.
    static const double kSteps[] = {1, 2, 5};
    QList<double> widths;
    for (double decade = 0.001; widths.size() < 3 && decade < 1e7; decade *= 10)
        for (double s : kSteps)
            if (s * decade >= price * 0.005 - 1e-12 && widths.size() < 3)
                widths << s * decade;
    QStringList out;
    for (double w : widths)
        out << numberText(w);
    return out;
}

QStringList tradeDatesUpTo(QDate today)
{
    QStringList out;
    QDate d = today;
    if (!marketcalendars::isBusinessDay(kStreetCalendar, d))
        d = previousWeekday(d);
    for (int i = 0; i < 5; ++i, d = previousWeekday(d))
        out << d.toString(QStringLiteral("yyyyMMdd"));
    return out;
}

void installCowBearStreet(BackendServer& server)
{
    SocketService& sockets = server.sockets();
    sockets.registerHandler(10057, [&server](const SocketService::Request& r) -> SocketService::Answer {
        const auto req = payloadOf<HqQueryOutstandingSpreadRequest>(r);
        if (!req)
            return fail(kBadRequest, QStringLiteral("10057 without HqQueryOutstandingSpreadRequest"));
        const SimSecurity* under = server.market().find(fieldText(req->securitycode()));
        auto out = std::make_shared<HqStockOutstandingSpreadResponse>();
        if (under && under->market == 0 && under->lastClose > 0) {
            const QStringList widths = zoneWidthsFor(under->lastClose);
            for (const QString& w : widths)
                out->add_spread(fieldBytes(w));
            out->set_defaultspread(fieldBytes(widths.value(0)));
            for (const QString& d : tradeDatesUpTo(lastCountedDay(server)))
                out->add_tradedate(fieldBytes(d));
        }
        return withPayload(out);
    });
    // The price history of the past days' closes and of the contracts' day volumes, made on the
    // first question of a past day (the live market runs by then). A finished day's volume stays
    // as it is while the back end runs: each contract's recent days are read once a quotes' day.
    struct History {
        std::mutex lock;
        std::unique_ptr<PriceHistory> history;
        struct Volumes {
            QDate from, today; // the days held: from `from` to the one before `today`
            QHash<QDate, qint64> byDay;
        };
        QHash<QString, Volumes> volumes;
    };
    auto past = std::make_shared<History>();
    sockets.registerHandler(10058, [&server, past](const SocketService::Request& r) -> SocketService::Answer {
        const auto req = payloadOf<HqQueryOutstandingDetailRequest>(r);
        if (!req)
            return fail(kBadRequest, QStringLiteral("10058 without HqQueryOutstandingDetailRequest"));
        const QString code = fieldText(req->securitycode());
        const double width = fieldText(req->spread()).toDouble();
        const QDate day = QDate::fromString(fieldText(req->tradedate()), QStringLiteral("yyyyMMdd"));
        auto out = std::make_shared<HqStockOutstandingDetailResponse>();
        out->set_securitycode(fieldBytes(code));
        const SimSecurity* under = server.market().find(code);
        // An unknown underlying, width or day: an answer without zones.
        if (under && under->market == 0 && width > 0 && day.isValid()) {
            const std::lock_guard<std::mutex> hold(past->lock);
            const auto history = [&]() -> const PriceHistory* {
                if (!past->history)
                    if (const LiveMarket* live = tradequotes::liveMarketOf(server))
                        past->history = std::make_unique<PriceHistory>(*live, tradequotes::entitlementsOf(server));
                return past->history.get();
            };
            const QDate counted = lastCountedDay(server);
            double close = 0;
            if (day < counted)
                if (const PriceHistory* h = history())
                    close = pastClose(*h, *under, day);
            // The oldest day a street offered now compares with: the one before its fifth date.
            const QStringList offered = tradeDatesUpTo(counted);
            const QDate oldest =
                previousWeekday(std::min(day, QDate::fromString(offered.value(offered.size() - 1), QStringLiteral("yyyyMMdd"))));
            // What the market held of a contract at a day's close: the quotes' own figures on their
            // day (and later), else what that day's trading left (no trade: what it held at listing).
            const HeldOn heldOn = [&](const WarrantMarket::Row& row, QDate d) -> double {
                if (!row.today.isValid() || d >= row.today)
                    return row.figures.outstanding;
                const PriceHistory* h = history();
                if (!h)
                    return row.figures.outstanding;
                History::Volumes& v = past->volumes[row.security->code];
                if (v.today != row.today || !v.from.isValid() || d < v.from) {
                    v.from = std::min(d, oldest.isValid() ? oldest : d);
                    v.today = row.today;
                    v.byDay.clear();
                    for (const HistoryBar& bar : h->closingBars(*row.security))
                        if (bar.date >= v.from && bar.date < row.today)
                            v.byDay.insert(bar.date, bar.volume);
                }
                return outstandingAfter(row.terms, v.byDay.value(d, 0));
            };
            const StreetDistribution d = distribution(server, *under, width, day, close, heldOn);
            out->set_sdate(fieldBytes(day.toString(QStringLiteral("yyyy/MM/dd"))));
            out->set_closeprice(fieldBytes(d.closePrice));
            out->set_bullratio(fieldBytes(QString::number(d.bullRatio, 'f', 2)));
            out->set_bearratio(fieldBytes(QString::number(d.bearRatio, 'f', 2)));
            for (const StreetZone& z : d.bears)
                fillZone(out->add_beardata(), z, width);
            for (const StreetZone& z : d.bulls)
                fillZone(out->add_bulldata(), z, width);
        } else {
            out->set_bullratio("0");
            out->set_bearratio("0");
        }
        return withPayload(out);
    });
}

} // namespace backend::warrants
