// The live market's clock and its calendars' rules: per calendar the local day, the sessions and
// the trading intensity and variance time of each minute, and the market factor's path. The rules
// are defined in LiveCalendars.cpp; every source of the live market (LiveMarket*.cpp) reads them.
#pragma once

#include "backend/market/LiveMarket.h"
#include "backend/market/MarketCalendars.h"
#include "backend/market/MarketRandom.h"
#include "backend/market/SplitMix64.h"
#include "backend/market/TrackRandom.h"

#include "backend/FixedHash.h"
#include "backend/ThreadBeside.h"

#include <QTimeZone>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

namespace backend {

// The live market's own figures and calendar rules, shared by its sources (the rest of what they
// share is in LiveMarketParts.h).
namespace livemarket {

constexpr int kMinutesPerDay = 1440;
constexpr qint64 kMinuteMs = 60000;

// Variance time: a weekday's regular sessions count one day, the rest of a calendar day (lunch,
// extended hours, the night) a quarter of a day, so that the open gaps a little; a weekend day
// without a regular session a tenth, so that a Monday moves a little more than another day, not
// half as much again.
constexpr double kNightVariance = 0.25;
constexpr double kWeekendDayVariance = 0.1;

// US extended hours' trading intensity against the regular session's average.
constexpr double kPreMarketShare = 0.04;
constexpr double kAfterHoursShare = 0.05;
constexpr double kOvernightShare = 0.012;
// Extended hours trade more often, in smaller sizes, than their volume alone would give.
constexpr double kExtendedPace = 5;
// The Hong Kong futures' night session: its share of a day's volume and of its variance time.
constexpr double kFuturesNightShare = 0.18;
constexpr double kFuturesNightVariance = 0.2;

constexpr int kHkFutures = LiveMarket::kHkFutures;
constexpr int kCalendars = LiveMarket::kCalendars;

// A US futures minute's weight outside its busy minutes (usFuturesBusyMinutes).
constexpr double kUsFuturesQuietWeight = 0.35;

inline bool inMinutes(int m, int from, int to) { return m >= from && m < to; }

// A half day's early close (local minutes): the Hong Kong and Singapore futures at 12:30, the US
// futures at 13:00 New York time (12:00 in Chicago).
constexpr int kFuturesHalfDayClose = 750;
constexpr int kGreyHalfDayOpen = 855;
constexpr int kGreyHalfDayShift = 975 - kGreyHalfDayOpen; // from its usual 16:15

// The calendars' rules (LiveCalendars.cpp).
bool hasNightOpen(int market);
int nightOpenMinute(int market);
int nightCloseMinute(int market);
int dayStartMinute(int market);
bool isUsFuturesCalendar(int market);
QPair<int, int> usFuturesBusyMinutes(int market);
bool futuresNightMinute(int market, int m);
QString exchangeCalendarOf(int calendar);
int dayStatusOf(const QString& calendar, const QDate& day);
int usualDayStatus(const QDate& day);
QDate previousBusinessDay(int calendar, const QDate& day);
QDate nextBusinessDay(int calendar, const QDate& day);
LiveSession sessionAtLocal(int market, int dow, int m);
LiveSession sessionOnDate(int c, int minute, LiveSession usual, int before, int today, int after);
QDate comingDayOf(int calendar, qint64 ms);
qint64 lastSessionEndMs(int calendar, const QDate& day);

} // namespace livemarket

using namespace livemarket;

// Per market: the local calendar, the trading intensity and variance time of each minute, and
// the market factor's path (seeded per day, so any stretch of it is the same whenever walked).
struct LiveMarket::Clock {
    struct Local {
        QDate date;
        int dow = 1;
        int minute = 0;
        qint64 msInMinute = 0;
        qint64 dayStartMs = 0; // UTC milliseconds of the local midnight
        qint64 dayEndMs = 0;   // and of the next one
        double varianceBefore = 0; // the variance time at the date's start
    };
    struct Frame {
        QDate date;
        int dow = 1; // of the date, worked out with it
        qint64 startMs = 0;
        qint64 endMs = -1;
        double varianceBefore = 0; // the variance time at the date's start (see varianceAt)
    };
    struct Profile {
        std::array<double, kMinutesPerDay> intensity{}; // share of a day's volume per minute
        std::array<double, kMinutesPerDay> variance{};  // variance days per minute
        std::array<double, kMinutesPerDay + 1> varianceBefore{};
        std::array<int, kMinutesPerDay + 1> nextActive{}; // next minute with trading (1440: none)
        double varianceTotal = 0;

        // The running sums and next-trading-minute table, once intensity and variance are set.
        void finish()
        {
            varianceBefore[0] = 0;
            for (int minute = 0; minute < kMinutesPerDay; ++minute)
                varianceBefore[minute + 1] = varianceBefore[minute] + variance[minute];
            varianceTotal = varianceBefore[kMinutesPerDay];
            nextActive[kMinutesPerDay] = kMinutesPerDay;
            for (int minute = kMinutesPerDay - 1; minute >= 0; --minute)
                nextActive[minute] = intensity[minute] > 0 ? minute : nextActive[minute + 1];
        }
    };
    struct FactorDay {
        double start = 0;
        std::vector<double> path; // value at each minute's start, 1441 values
    };

    // What a clock reads of the calendars in force and never changes: the zones, the profiles of
    // the timetables' weekdays and the exchanges' unusual days. Made once for those calendars and
    // shared by every clock made over them (several megabytes, tens of milliseconds of work).
    struct Tables {
        // The calendars' generation as it stood before the tables read them: any later one may
        // have other days in force.
        const quint64 calendars = marketcalendars::generation();
        QTimeZone zones[kCalendars];
        Profile profiles[kCalendars][7];
        double weekVariance[kCalendars] = {}; // a week's variance time (its weekdays' summed in order)
        // The local dates on which a calendar's exchange calendar changes its timetable (a holiday,
        // a half day, a day beside one): each with the sessions of its minutes and its profile.
        QHash<qint64, int> unusual[kCalendars];
        std::deque<Profile> unusualProfiles; // grown without copying what it holds (each a few dozen KB)
        std::vector<std::array<qint8, kMinutesPerDay>> unusualSessions;

        Tables()
        {
            for (int m = 0; m < kCalendars; ++m) {
                zones[m] = LiveMarket::zoneOf(m);
                int regular = 0;
                for (const auto& [from, to] : LiveMarket::regularSessions(m))
                    regular += to - from;
                const int nightMinutes = hasNightOpen(m) ? kMinutesPerDay - nightOpenMinute(m) + nightCloseMinute(m) : 0;
                const double night = kNightVariance / double(kMinutesPerDay - regular - nightMinutes);
                // The futures' night is a session of its own, quieter than the day's.
                auto futuresNight = [&](int minute, LiveSession s) {
                    return hasNightOpen(m) && s == LiveSession::Regular && futuresNightMinute(m, minute);
                };
                if (isUsFuturesCalendar(m)) {
                    usFuturesProfiles(m, regular);
                    markUnusualDays(m);
                    continue;
                }
                for (int dow = 1; dow <= 7; ++dow) {
                    Profile& p = profiles[m][dow - 1];
                    bool regularDay = false;
                    for (int minute = 0; minute < kMinutesPerDay && !regularDay; ++minute)
                        regularDay = sessionAtLocal(m, dow, minute) == LiveSession::Regular;
                    const double closedMinute = regularDay ? night : kWeekendDayVariance / double(kMinutesPerDay);
                    // The U shape over the day's regular minutes: busy at the open and the close.
                    int k = 0;
                    double sum = 0;
                    for (int minute = 0; minute < kMinutesPerDay; ++minute) {
                        const LiveSession s = sessionAtLocal(m, dow, minute);
                        if (futuresNight(minute, s)) {
                            p.variance[minute] = kFuturesNightVariance / double(nightMinutes);
                        } else if (s == LiveSession::Regular) {
                            const double x = (k + 0.5) / regular;
                            p.intensity[minute] = 0.55 + 2.2 * std::pow(2 * x - 1, 4);
                            sum += p.intensity[minute];
                            ++k;
                            p.variance[minute] = 1.0 / regular;
                        } else {
                            p.variance[minute] = closedMinute;
                        }
                    }
                    const double perMinute = 1.0 / std::max(1, regular);
                    for (int minute = 0; minute < kMinutesPerDay; ++minute) {
                        const LiveSession s = sessionAtLocal(m, dow, minute);
                        if (futuresNight(minute, s)) {
                            p.intensity[minute] = kFuturesNightShare / double(nightMinutes);
                            continue;
                        }
                        switch (s) {
                        case LiveSession::Regular: p.intensity[minute] /= sum; break;
                        case LiveSession::PreMarket: p.intensity[minute] = kExtendedPace * kPreMarketShare * perMinute; break;
                        case LiveSession::AfterHours: p.intensity[minute] = kExtendedPace * kAfterHoursShare * perMinute; break;
                        case LiveSession::Overnight: p.intensity[minute] = kExtendedPace * kOvernightShare * perMinute; break;
                        case LiveSession::Closed: p.intensity[minute] = 0; break;
                        }
                    }
                    p.finish();
                }
                markUnusualDays(m);
            }
            for (int m = 0; m < kCalendars; ++m) {
                weekVariance[m] = 0;
                for (int dow = 1; dow <= 7; ++dow)
                    weekVariance[m] += profile(m, dow).varianceTotal;
            }
        }

        // The dates of a calendar whose sessions its exchange's holidays and half days change, with
        // their profiles: the usual weekday's with no trading in the minutes closed (the US half
        // day's afternoon at the after-hours pace). The variance time stays the weekday's.
        void markUnusualDays(int c)
        {
            const QString exchange = exchangeCalendarOf(c);
            QSet<qint64> dates;
            for (const QDate& d : marketcalendars::unusualDays(exchange))
                for (int k = -1; k <= 1; ++k)
                    dates.insert(d.addDays(k).toJulianDay());
            std::map<std::pair<int, std::array<qint8, kMinutesPerDay>>, int> made;
            // A date's sessions follow from its weekday and the statuses of it and the days either
            // side alone: each such day is worked out once (its profile, or none where its sessions
            // are the usual weekday's), however many dates of the years it stands for.
            std::map<std::array<int, 4>, int> byStatus;
            for (const qint64 jd : std::as_const(dates)) {
                const QDate date = QDate::fromJulianDay(jd);
                const int before = dayStatusOf(exchange, date.addDays(-1));
                const int today = dayStatusOf(exchange, date);
                const int after = dayStatusOf(exchange, date.addDays(1));
                if (before == usualDayStatus(date.addDays(-1)) && today == usualDayStatus(date)
                    && after == usualDayStatus(date.addDays(1)))
                    continue;
                const int dow = date.dayOfWeek();
                const std::array<int, 4> status{dow, before, today, after};
                auto known = byStatus.find(status);
                if (known == byStatus.end())
                    known = byStatus.emplace(status, unusualProfileOf(c, dow, before, today, after, made)).first;
                if (known->second >= 0)
                    unusual[c].insert(jd, known->second);
            }
        }

        // The profile of a day of a calendar whose statuses (and those of the days either side) are
        // unusual: made once per sessions of a weekday (in `made`), -1 where they are the usual ones.
        int unusualProfileOf(int c, int dow, int before, int today, int after,
                             std::map<std::pair<int, std::array<qint8, kMinutesPerDay>>, int>& made)
        {
            std::array<qint8, kMinutesPerDay> sessions{};
            bool differs = false;
            for (int minute = 0; minute < kMinutesPerDay; ++minute) {
                const LiveSession usual = sessionAtLocal(c, dow, minute);
                const LiveSession s = sessionOnDate(c, minute, usual, before, today, after);
                sessions[size_t(minute)] = qint8(s);
                differs = differs || s != usual;
            }
            if (!differs)
                return -1;
            const auto key = std::make_pair(dow, sessions);
            auto it = made.find(key);
            if (it == made.end()) {
                const Profile& usualProfile = profiles[c][dow - 1];
                Profile& p = unusualProfiles.emplace_back(usualProfile);
                for (int minute = 0; minute < kMinutesPerDay; ++minute) {
                    const auto s = LiveSession(sessions[size_t(minute)]);
                    if (s == sessionAtLocal(c, dow, minute))
                        continue;
                    if (s == LiveSession::AfterHours)
                        p.intensity[size_t(minute)] = usualProfile.intensity[960];
                    else if (s == LiveSession::Regular && c == LiveMarket::kHkGreyMarket) // its hours moved earlier
                        p.intensity[size_t(minute)] = usualProfile.intensity[size_t(minute + kGreyHalfDayShift)];
                    else
                        p.intensity[size_t(minute)] = 0.0;
                }
                p.finish();
                unusualSessions.push_back(sessions);
                it = made.emplace(key, int(unusualProfiles.size()) - 1).first;
            }
            return it->second;
        }

        // A US futures calendar: one intensity per local minute whatever the weekday (a trading day
        // spans two local days), so Sunday's evening and Friday's morning trade at a full day's pace.
        // Of a full day's volume most trades in its busy part (the U shape), the rest at an even,
        // quiet pace; a trading minute carries a full day's variance over its day's minutes.
        void usFuturesProfiles(int m, int regular)
        {
            const auto [busyFrom, busyTo] = usFuturesBusyMinutes(m);
            std::array<double, kMinutesPerDay> weight{};
            double sum = 0;
            for (int minute = 0; minute < kMinutesPerDay; ++minute) {
                if (sessionAtLocal(m, 2, minute) != LiveSession::Regular) // a Tuesday: a whole day's minutes
                    continue;
                double w = kUsFuturesQuietWeight;
                if (inMinutes(minute, busyFrom, busyTo)) {
                    const double x = (minute - busyFrom + 0.5) / double(busyTo - busyFrom);
                    w = 0.55 + 2.2 * std::pow(2 * x - 1, 4);
                }
                weight[size_t(minute)] = w;
                sum += w;
            }
            const double closed = kNightVariance / double(kMinutesPerDay - 390);
            for (int dow = 1; dow <= 7; ++dow) {
                Profile& p = profiles[m][dow - 1];
                for (int minute = 0; minute < kMinutesPerDay; ++minute) {
                    const bool trading = sessionAtLocal(m, dow, minute) == LiveSession::Regular;
                    p.intensity[size_t(minute)] = trading ? weight[size_t(minute)] / sum : 0.0;
                    p.variance[size_t(minute)] = trading ? 1.0 / regular : closed;
                }
                p.finish();
            }
        }

        const Profile& profile(int market, int dow) const { return profiles[market][dow - 1]; }
    };

    // The tables, made on a thread of their own from the moment the first clock of their calendars
    // is made: a clock waits for them only where it first reads them.
    class TablesRef {
    public:
        TablesRef() = default;
        explicit TablesRef(std::shared_future<std::shared_ptr<const Tables>> made) : m_made(std::move(made)) {}
        TablesRef(const TablesRef& other) : m_made(other.m_made), m_at(other.m_at.load(std::memory_order_acquire)) {}
        TablesRef& operator=(const TablesRef& other)
        {
            m_made = other.m_made;
            m_at.store(other.m_at.load(std::memory_order_acquire), std::memory_order_release);
            return *this;
        }
        const Tables& get() const
        {
            if (const Tables* at = m_at.load(std::memory_order_acquire))
                return *at;
            const Tables* at = m_made.get().get(); // held by the shared state as long as m_made
            m_at.store(at, std::memory_order_release);
            return *at;
        }

    private:
        std::shared_future<std::shared_ptr<const Tables>> m_made;
        mutable std::atomic<const Tables*> m_at{nullptr};
    };

    TablesRef tables;
    const Tables& t() const { return tables.get(); }

    Frame frames[kCalendars];
    Frame spare[kCalendars];
    std::map<qint64, FactorDay> factor[kCalendars];
    // The factor day asked last of each calendar (a day of factor[], forgotten when they change).
    const FactorDay* lastFactorDay[kCalendars] = {};
    qint64 lastFactorJd[kCalendars] = {};
    void forgetFactor(int market)
    {
        factor[market].clear();
        lastFactorDay[market] = nullptr;
    }
    quint64 span[kCalendars]; // changes whenever a market's factor span starts anew
    quint32 seed = 0;
    // While several threads walk tracks at once: the frames are not cached, and the factor days
    // asked for are already made (nothing is written).
    bool shared = false;

    explicit Clock(TablesRef made) : tables(std::move(made)) { std::fill(std::begin(span), std::end(span), quint64(1)); }

    // A clock of the calendars in force, nothing walked yet, over the tables of those calendars
    // (whose making starts with the first such clock). The first one does not wait for the
    // calendars either: the making reads them (their first reading, of the data folder, takes a
    // while), and notes which calendars it read, so a later clock over other ones has its own.
    static std::unique_ptr<Clock> fresh()
    {
        static std::mutex mutex;
        static std::shared_future<std::shared_ptr<const Tables>> made;
        // The thread making them, joined when the next one replaces it (it has handed its tables
        // over by then) or at the program's end, before the tables' future goes.
        static std::jthread making;
        std::shared_future<std::shared_ptr<const Tables>> tables;
        {
            const std::lock_guard lock(mutex);
            if (!made.valid() || made.get()->calendars != marketcalendars::generation()) {
                std::packaged_task<std::shared_ptr<const Tables>()> make([] { return std::make_shared<const Tables>(); });
                made = make.get_future().share();
                making = threadBeside<std::jthread>(std::move(make));
            }
            tables = made;
        }
        return std::make_unique<Clock>(TablesRef(std::move(tables)));
    }

    int unusualOf(int c, const QDate& date) const
    {
        const QHash<qint64, int>& days = t().unusual[c];
        return days.isEmpty() ? -1 : days.value(date.toJulianDay(), -1);
    }
    // The profile and the session of a calendar at a local moment, its exchange's days kept.
    const Profile& profileOn(int c, const Local& l) const
    {
        const int u = unusualOf(c, l.date);
        return u < 0 ? profile(c, l.dow) : t().unusualProfiles[size_t(u)];
    }
    LiveSession sessionOn(int c, const QDate& date, int dow, int minute) const
    {
        const int u = unusualOf(c, date);
        return u < 0 ? sessionAtLocal(c, dow, minute) : LiveSession(t().unusualSessions[size_t(u)][size_t(minute)]);
    }
    LiveSession sessionOn(int c, const Local& l) const { return sessionOn(c, l.date, l.dow, l.minute); }

    Frame frameOf(int market, qint64 ms)
    {
        if (const Frame& f = frames[market]; ms >= f.startMs && ms < f.endMs)
            return f;
        if (const Frame& f = spare[market]; ms >= f.startMs && ms < f.endMs)
            return f;
        const Frame f = makeFrame(market, ms);
        if (!shared)
            frames[market] = f;
        return f;
    }

    // Keeps the day of a moment at hand beside the current one (the day a replay starts from,
    // which every track's first move looks back to).
    void keepSpareFrame(int market, qint64 ms) { spare[market] = makeFrame(market, ms); }

    Frame makeFrame(int market, qint64 ms) const
    {
        Frame f;
        const QDate date = QDateTime::fromMSecsSinceEpoch(ms, t().zones[market]).date();
        f.date = date;
        f.dow = date.dayOfWeek();
        f.startMs = QDateTime(date, QTime(0, 0), t().zones[market]).toMSecsSinceEpoch();
        f.endMs = QDateTime(date.addDays(1), QTime(0, 0), t().zones[market]).toMSecsSinceEpoch();
        if (ms < f.startMs || ms >= f.endMs) { // a zone without that midnight: a plain day
            f.startMs = ms - ms % kMinuteMs;
            f.endMs = f.startMs + kMinuteMs;
        }
        f.varianceBefore = varianceBefore(market, date);
        return f;
    }

    // Variance time (trading days) at a date's start, counted from a fixed Monday: its whole
    // weeks', then its weekdays' before it in order.
    double varianceBefore(int market, const QDate& date) const
    {
        static const qint64 kEpoch = QDate(2000, 1, 3).toJulianDay(); // a Monday
        const qint64 days = date.toJulianDay() - kEpoch;
        const qint64 weeks = days >= 0 ? days / 7 : (days - 6) / 7;
        const qint64 rest = days - weeks * 7;
        double v = double(weeks) * t().weekVariance[market];
        for (int dow = 1; dow <= rest; ++dow)
            v += profile(market, dow).varianceTotal;
        return v;
    }

    Local local(int market, qint64 ms)
    {
        const Frame f = frameOf(market, ms);
        Local l;
        l.varianceBefore = f.varianceBefore;
        l.date = f.date;
        l.dow = f.dow;
        l.dayStartMs = f.startMs;
        l.dayEndMs = f.endMs;
        const qint64 in = ms - f.startMs;
        l.minute = int(std::clamp<qint64>(in / kMinuteMs, 0, kMinutesPerDay - 1));
        l.msInMinute = std::clamp<qint64>(in - qint64(l.minute) * kMinuteMs, 0, kMinuteMs);
        return l;
    }

    const Profile& profile(int market, int dow) const { return t().profile(market, dow); }

    qint64 msAt(int market, const QDate& date, int minute)
    {
        return QDateTime(date, QTime(0, 0), t().zones[market]).toMSecsSinceEpoch() + qint64(minute) * kMinuteMs;
    }

    // Variance time (trading days) at a moment, counted from a fixed Monday (of a moment of
    // local(market, ms)).
    double varianceAt(int market, qint64 ms) { return varianceAt(market, local(market, ms)); }
    double varianceAt(int market, const Local& l) const
    {
        const Profile& p = profile(market, l.dow);
        return l.varianceBefore + p.varianceBefore[l.minute] + p.variance[l.minute] * double(l.msInMinute) / double(kMinuteMs);
    }

    const FactorDay& factorDay(int market, const QDate& date)
    {
        std::map<qint64, FactorDay>& days = factor[market];
        const qint64 jd = date.toJulianDay();
        // The day asked last is at hand (while several threads walk, as it was before them:
        // nothing is written then).
        if (lastFactorDay[market] && lastFactorJd[market] == jd)
            return *lastFactorDay[market];
        if (auto it = days.find(jd); it != days.end()) {
            if (!shared) {
                lastFactorDay[market] = &it->second;
                lastFactorJd[market] = jd;
            }
            return it->second;
        }
        lastFactorDay[market] = nullptr; // the days change below
        auto pathOf = [&](qint64 day) {
            MarketRandom rng(seed ^ (quint32(market + 1) * 0x9E3779B9u) ^ quint32(day * 2654435761u));
            std::normal_distribution<double> z(0.0, 1.0);
            const Profile& p = profile(market, QDate::fromJulianDay(day).dayOfWeek());
            FactorDay d;
            d.path.resize(kMinutesPerDay + 1);
            d.path[0] = 0;
            for (int m = 0; m < kMinutesPerDay; ++m)
                d.path[m + 1] = d.path[m] + std::sqrt(p.variance[m]) * z(rng);
            return d;
        };
        // Days are kept as one unbroken span, chained by their totals; far from it, a new span
        // starts (only differences of the factor between moments days apart are ever used).
        if (days.empty() || jd < days.begin()->first - 30 || jd > days.rbegin()->first + 30) {
            days.clear();
            ++span[market];
            return days.emplace(jd, pathOf(jd)).first->second;
        }
        for (qint64 day = days.rbegin()->first + 1; day <= jd; ++day) {
            FactorDay d = pathOf(day);
            const FactorDay& before = days.at(day - 1);
            d.start = before.start + before.path.back();
            days.emplace(day, std::move(d));
        }
        for (qint64 day = days.begin()->first - 1; day >= jd; --day) {
            FactorDay d = pathOf(day);
            d.start = days.at(day + 1).start - d.path.back();
            days.emplace(day, std::move(d));
        }
        while (days.size() > 64) {
            if (jd - days.begin()->first > days.rbegin()->first - jd)
                days.erase(days.begin());
            else
                days.erase(std::prev(days.end()));
        }
        return days.at(jd);
    }

    double factorAt(int market, qint64 ms) { return factorAt(market, local(market, ms)); }
    double factorAt(int market, const Local& l)
    {
        const FactorDay& d = factorDay(market, l.date);
        const double f = double(l.msInMinute) / double(kMinuteMs);
        return d.start + d.path[l.minute] + (d.path[l.minute + 1] - d.path[l.minute]) * f;
    }
};

} // namespace backend
