#include "backend/market/MarketCalendars.h"

#include "backend/BuildPaths.h"
#include "backend/market/SimulatedMarket.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <memory>
#include <mutex>

namespace backend::marketcalendars {

namespace {

// One calendar: its trading days within the years it covers.
struct Days {
    QDate first, last;
    QSet<qint64> open; // Julian day numbers
    QSet<qint64> half; // of them, the half days
    bool operator==(const Days&) const = default;
};
using Calendars = QHash<QString, Days>;

// The calendars in force and their count of changes, made before the program runs (constant
// initialisation) so that they go after every object made while it runs: a helper thread joined as
// the program ends (the live market's clock tables) may still read them then.
constinit std::mutex calendarsLock;
constinit std::shared_ptr<const Calendars> calendarsInstalled;
// Counts the calendars that came into force with other days than those before (under the lock).
constinit quint64 calendarsChanges = 0;

std::mutex& lock()
{
    return calendarsLock;
}

std::shared_ptr<const Calendars>& installed()
{
    return calendarsInstalled;
}

quint64& changes()
{
    return calendarsChanges;
}

// A day written yyyyMMdd: eight digits read at once (the calendars hold thousands of them, and the
// general parser takes microseconds a day); anything else as the date parser reads it.
QDate dayOf(const QString& text)
{
    if (text.size() == 8) {
        int digits[8];
        bool plain = true;
        for (int i = 0; i < 8 && plain; ++i) {
            const char16_t c = text.at(i).unicode();
            plain = c >= u'0' && c <= u'9';
            digits[i] = int(c - u'0');
        }
        if (plain)
            return QDate(digits[0] * 1000 + digits[1] * 100 + digits[2] * 10 + digits[3], digits[4] * 10 + digits[5],
                         digits[6] * 10 + digits[7]);
    }
    return QDate::fromString(text, QStringLiteral("yyyyMMdd"));
}

std::shared_ptr<const Calendars> made(const QHash<QString, QList<QPair<QString, QString>>>& lists)
{
    auto out = std::make_shared<Calendars>();
    for (auto it = lists.begin(); it != lists.end(); ++it) {
        Days days;
        for (const auto& [text, flag] : it.value()) {
            const QDate d = dayOf(text);
            if (!d.isValid())
                continue;
            days.open.insert(d.toJulianDay());
            if (flag == u"0")
                days.half.insert(d.toJulianDay());
            if (!days.first.isValid() || d < days.first)
                days.first = d;
            if (!days.last.isValid() || d > days.last)
                days.last = d;
        }
        if (!days.open.isEmpty())
            out->insert(it.key(), days);
    }
    return out;
}

// The calendars of the build's data folder, read once.
std::shared_ptr<const Calendars> fromDataFolder()
{
    QHash<QString, QList<QPair<QString, QString>>> lists;
    QFile file(buildDataDir() + QStringLiteral("/calendars.json"));
    if (file.open(QIODevice::ReadOnly)) {
        const QJsonObject calendars = QJsonDocument::fromJson(file.readAll()).object().value(u"calendars").toObject();
        for (auto it = calendars.begin(); it != calendars.end(); ++it)
            for (const QJsonValue& v : it.value().toArray())
                if (const QJsonArray pair = v.toArray(); pair.size() == 2)
                    lists[it.key()].append({pair.at(0).toString(), pair.at(1).toString()});
    }
    return made(lists);
}

std::shared_ptr<const Calendars> current()
{
    std::lock_guard<std::mutex> guard(lock());
    std::shared_ptr<const Calendars>& c = installed();
    if (!c) {
        c = fromDataFolder();
        ++changes();
    }
    return c;
}

} // namespace

void install(const QHash<QString, QList<QPair<QString, QString>>>& calendars)
{
    std::shared_ptr<const Calendars> c = made(calendars);
    std::lock_guard<std::mutex> guard(lock());
    std::shared_ptr<const Calendars>& now = installed();
    if (!now || *now != *c)
        ++changes();
    now = std::move(c);
}

quint64 generation()
{
    current(); // the data folder's are read first
    std::lock_guard<std::mutex> guard(lock());
    return changes();
}

bool isBusinessDay(const QString& calendar, const QDate& day)
{
    if (!day.isValid() || day.dayOfWeek() > 5)
        return false;
    const std::shared_ptr<const Calendars> c = current();
    const auto it = c->constFind(calendar);
    if (it == c->constEnd() || day < it->first || day > it->last)
        return true;
    return it->open.contains(day.toJulianDay());
}

bool isHalfDay(const QString& calendar, const QDate& day)
{
    if (!day.isValid())
        return false;
    const std::shared_ptr<const Calendars> c = current();
    const auto it = c->constFind(calendar);
    return it != c->constEnd() && it->half.contains(day.toJulianDay());
}

QList<QDate> unusualDays(const QString& calendar)
{
    QList<QDate> out;
    const std::shared_ptr<const Calendars> c = current();
    const auto it = c->constFind(calendar);
    if (it == c->constEnd())
        return out;
    for (QDate d = it->first; d <= it->last; d = d.addDays(1))
        if (d.dayOfWeek() <= 5 && (!it->open.contains(d.toJulianDay()) || it->half.contains(d.toJulianDay())))
            out << d;
    return out;
}

QDate businessDayBefore(const QString& calendar, const QDate& day)
{
    QDate d = day.addDays(-1);
    while (!isBusinessDay(calendar, d))
        d = d.addDays(-1);
    return d;
}

QDate businessDayAfter(const QString& calendar, const QDate& day)
{
    QDate d = day.addDays(1);
    while (!isBusinessDay(calendar, d))
        d = d.addDays(1);
    return d;
}

int businessDaysBetween(const QString& calendar, const QDate& from, const QDate& to)
{
    int n = 0;
    for (QDate d = from; d < to; d = d.addDays(1))
        n += isBusinessDay(calendar, d) ? 1 : 0;
    return n;
}

QString calendarOfFuturesMarket(int market)
{
    if (market == 2)
        return QString::fromLatin1(kUsFutures);
    if (market == 3)
        return QString::fromLatin1(kSingapore);
    return QString::fromLatin1(kHongKongFutures);
}

QString calendarOfFutures(const SimSecurity& security)
{
    return calendarOfFuturesMarket(security.market);
}

QString calendarOfStockMarket(int market)
{
    switch (market) {
    case 1: return QStringLiteral("30000");
    case 2: return QStringLiteral("20000");
    case 3: return QString::fromLatin1(kSingapore);
    default: return QStringLiteral("10000");
    }
}

QString calendarOfSecurity(const SimSecurity& security)
{
    if (security.exchangeType == u"F")
        return calendarOfFutures(security);
    return calendarOfStockMarket(security.market);
}

} // namespace backend::marketcalendars
