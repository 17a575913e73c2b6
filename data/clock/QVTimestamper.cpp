/*
 * Keeps a server-based clock and uses its day to decide when the markets' trading calendars are
 * asked for again. A time answer passes through learnRate(), which sets the anchor and pace of the
 * shown time, and then applyTimestamp(), which sets the wall-clock fields that the one-second tick
 * moves on. The tick also paces the next time request and the calendar check. Calendar and
 * trading-day answers come back through the notification centre, are matched by request id and
 * land in the maps and flags the getters copy out. The timer does not start until
 * reqForSystemTime() has had its first answer, good or failed.
 */
#include "data/clock/QVTimestamper.h"

#include "core/common/CommonTools.h"
#include "data/entitlement/EntitlementServices.h"
#include "proto/QVAnyPacking.h"
#include "core/base/QVLogging.h"
#include "net/http/QVNetworking.h"
#include "core/base/QVSingleton.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "data/security/QVStockItem.h"
#include "proto/basic_data.pb.h"
#include "proto/envelope.pb.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {
// Used both for the limit text of a request and for the keys answeredRecently() looks up, so the
// two change together.
constexpr int kCalendarDays = 60;

QString responseName(int type)
{
    return QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, type);
}

} // namespace

QVTimestamper& QVTimestamper::shareTimestamper()
{
    return qv::Singleton<QVTimestamper>::instance();
}

void QVTimestamper::resetForTesting()
{
    qv::Singleton<QVTimestamper>::resetForTesting();
}

QTimeZone QVTimestamper::beijingZone()
{
    static const QTimeZone zone("Asia/Hong_Kong");
    return zone;
}

QTimeZone QVTimestamper::newYorkZone()
{
    static const QTimeZone zone("America/New_York");
    return zone;
}

QTimeZone QVTimestamper::chicagoZone()
{
    static const QTimeZone zone("America/Chicago");
    return zone;
}

QVTimestamper::QVTimestamper()
{
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &QVTimestamper::sysTimeTimerTick);
    m_deviceClock = [] { return QDateTime::currentMSecsSinceEpoch(); };
    m_elapsedClock = steadyClock();
    // The time may come as a JSON number or as text. A missing field or unreadable text leaves 0,
    // which is still passed on as ok: onTimeAnswer() then logs it and leaves the clock alone,
    // unlike a transport failure, which brings an early retry.
    m_fetcher = [](std::function<void(TimeAnswer)> done) {
        QVNetworking::sharedRequest().getDataWithHost(
            qv::entitlementServices().hostUrl(), kSystemTimePath, {},
            [done](const QJsonValue& answer) {
                const QJsonValue v = answer.toObject().value(u"systemCurrentTime");
                qint64 ms = 0;
                if (v.isDouble())
                    ms = qint64(v.toDouble());
                else if (v.isString())
                    ms = v.toString().toLongLong();
                done({true, ms});
            },
            [done](const qv::HttpError& error) {
                qCWarning(lcData).noquote() << "server time request failed:" << error.description();
                done({false, 0});
            });
    };
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this,
        [this](const QVNotification& n) { fetchPushBaseStockInfo(QVSocketNotifyCenter::objectOf(n).toInt()); },
        QString::fromLatin1(KSMarketOpenTypeNotification));
}

QVTimestamper::~QVTimestamper() = default;

void QVTimestamper::setTimeFetcher(TimeFetcher fetcher)
{
    m_fetcher = std::move(fetcher);
}

void QVTimestamper::setDeviceClock(std::function<qint64()> clock)
{
    m_deviceClock = clock ? std::move(clock) : [] { return QDateTime::currentMSecsSinceEpoch(); };
}

void QVTimestamper::setElapsedClock(std::function<qint64()> clock)
{
    // Dropping the anchor makes displayedTime() fall back on the fields until the next server
    // answer, and that answer has no earlier one to measure a pace against.
    m_elapsedClock = clock ? std::move(clock) : steadyClock();
    m_anchorServerMs = 0; // readings of another clock do not carry over
    m_lastAnswerServerMs = 0;
    m_paceKnown = false;
    m_paceProbe = false;
}

std::function<qint64()> QVTimestamper::steadyClock()
{
    // Each call starts a timer with its own origin, so readings of two such clocks cannot be
    // compared. The shared pointer lets copies of the returned function read the same timer.
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    return [timer] { return timer->elapsed(); };
}

// Turns the tick-driven fields into milliseconds since 1970, or 0 when they hold no usable date,
// as before the first seeding when the year is 0.
qint64 QVTimestamper::fieldsMs() const
{
    if (m_year < 1000 || m_year > 9999)
        return 0;
    const QDateTime t(QDate(int(m_year), int(m_month), int(m_day)), QTime(int(m_hour), int(m_minute), int(m_seconds)),
                      beijingZone());
    return t.isValid() ? t.toMSecsSinceEpoch() : 0;
}

QDateTime QVTimestamper::displayedTime() const
{
    qint64 ms = fieldsMs();
    // With an anchor the ticks play no part: an anchor of 1,000,000 ms, 2,500 ms elapsed and a
    // rate of 2 give 1,005,000 ms. The latest value shown acts as a floor, so a new answer
    // slightly behind the shown time holds the clock still for a moment instead of turning it
    // back. learnRate() and setClockFields() lift the floor by zeroing it.
    if (m_anchorServerMs > 0) {
        const qint64 elapsed = std::max<qint64>(0, m_elapsedClock() - m_anchorElapsedMs);
        ms = m_anchorServerMs + qint64(std::llround(double(elapsed) * m_rate));
        ms = std::max(ms, m_lastShownMs);
        m_lastShownMs = ms;
    }
    if (ms <= 0)
        return {};
    // Cuts to the whole second, after the floor was kept in full milliseconds: 1,005,750 becomes
    // 1,005,000.
    return QDateTime::fromMSecsSinceEpoch(ms - ms % 1000, beijingZone());
}

void QVTimestamper::setAutomaticTimer(bool on)
{
    // m_timerRunning records that the clock should run, apart from whether the real timer drives
    // it, so switching back on resumes only a clock that had been started.
    m_automatic = on;
    if (!on)
        m_timer.stop();
    else if (m_timerRunning)
        m_timer.start();
}

qint64 QVTimestamper::deviceNow() const
{
    return m_deviceClock();
}

// ---- Time ----

void QVTimestamper::reqForSystemTime()
{
    // Reset before the fetch, because a fetcher may answer at once and the answer can set the
    // counter to bring the next request forward.
    m_counter = 0;
    if (!m_fetcher)
        return;
    // The answer may arrive after this object is gone; the weak pointer has then expired and the
    // answer is dropped without touching a member.
    std::weak_ptr<int> alive = m_alive;
    m_fetcher([this, alive](TimeAnswer answer) {
        if (alive.lock())
            onTimeAnswer(answer);
    });
}

void QVTimestamper::onTimeAnswer(const TimeAnswer& answer)
{
    if (answer.ok) {
        if (answer.ms > 0) {
            m_sysTimestamp = QString::number(answer.ms);
            // The anchor moves before the fields do, because applyTimestamp() may emit
            // serverDayChanged and a listener that reads the shown time must already find the new
            // one.
            learnRate(answer.ms);
            applyTimestamp(answer.ms);
            m_serverSynced = true;
        } else {
            qCWarning(lcData) << "server time answer without a time; the clock keeps running";
        }
    } else {
        // Keep the server-based clock running and ask again soon rather than trusting the device
        // clock; only a clock that never had a server time starts from the device's.
        qCWarning(lcData) << "server time not received; asking again in" << kRetryTicks << "seconds";
        // The device time goes into the fields only and sets no anchor, so displayedTime() follows
        // the ticks until a server time comes. Each further failure before that seeds the fields
        // afresh.
        if (!m_serverSynced) {
            const qint64 now = deviceNow();
            m_sysTimestamp = QString::number(now);
            applyTimestamp(now);
        }
        // 70 - 5 = 65, and the tick asks when it finds 69 or more, so the fifth tick from here
        // sends the retry.
        m_counter = kResyncTicks - kRetryTicks;
    }
    startTimer();
}

// Compares the new answer with the previous one to set the pace, then makes it the anchor of the
// shown time. It must see the old anchor and rate before replacing them, since they tell where the
// clock was expected to stand.
void QVTimestamper::learnRate(qint64 serverMs)
{
    // The server's clock against the steady clock between two answers some seconds apart; a real
    // server's transit times make its rate differ from 1 by a few thousandths, which count as 1.
    // An answer far from where the shown time stands (its clock set forward or back, or its pace
    // changed) is a new time: shown as it is, earlier or later, and not read as a pace, which a
    // short second look tells.
    const auto paceOf = [](double rate) {
        return std::abs(rate - 1.0) < kRateTolerance ? 1.0 : std::clamp(rate, 1.0 / kMaxRate, kMaxRate);
    };
    const qint64 now = m_elapsedClock();
    // The mark is taken and cleared here, on a usable answer only, so a failed request in between
    // leaves the second look still due.
    const bool probe = std::exchange(m_paceProbe, false);
    const bool knewPace = m_paceKnown;
    if (m_lastAnswerServerMs > 0) {
        const qint64 elapsed = now - m_lastAnswerElapsedMs;
        const qint64 advanced = serverMs - m_lastAnswerServerMs;
        bool kept = true;
        if (m_anchorServerMs > 0) {
            // The allowed gap grows with the time since the anchor: after 70,000 ms at rate 1 an
            // answer may be off by 1000 + 0.02 * 70,000 = 2400 ms and still count as the same
            // clock. Without an anchor, as after setClockFields(), the answer counts as kept.
            const double since = double(std::max<qint64>(0, now - m_anchorElapsedMs)) * m_rate;
            const double expected = double(m_anchorServerMs) + since;
            kept = std::abs(double(serverMs) - expected) <= double(kJumpSlackMs) + kRateTolerance * since;
        }
        if (advanced <= 0) {
            // An answer equal to the previous one lands here too, as no pace can be drawn from it.
            m_rate = 1.0; // set back: on from the new time at the normal pace
        } else if (elapsed >= kRateSampleMs && (kept || probe || !knewPace)) {
            // With 70,000 ms elapsed, an advance of 140,000 gives rate 2, while 70,700 gives 1.01
            // and so 1. An unexpected answer teaches a pace only when none is known yet or when it
            // is the second look; otherwise a jump of an hour would be taken for a very fast
            // clock.
            m_rate = paceOf(double(advanced) / double(elapsed));
            m_paceKnown = true;
        }
        if (!kept || advanced <= 0) {
            // Without the floor the shown time can step back to an earlier server time.
            m_lastShownMs = 0;
            // Whether the pace stayed is seen over the next few seconds, free of the move.
            if (knewPace && !probe) {
                // The counter becomes 60, so the tenth tick from here asks again. A second look
                // never orders another one, which keeps a server that jumps at each answer from
                // being asked every ten ticks without end.
                m_paceProbe = true;
                m_counter = kResyncTicks - kPaceProbeTicks;
            }
        }
    }
    // The last answer is kept apart from the anchor: setting the fields by hand clears the anchor,
    // yet the pace can still be measured against this answer.
    m_lastAnswerServerMs = serverMs;
    m_lastAnswerElapsedMs = now;
    m_anchorServerMs = serverMs;
    m_anchorElapsedMs = now;
}

void QVTimestamper::applyTimestamp(qint64 ms)
{
    if (ms <= 0)
        return;
    const QDateTime t = QDateTime::fromMSecsSinceEpoch(ms, beijingZone());
    // The old date is read before the fields are overwritten. It is null on the first seeding, so
    // that one reports no day change.
    const QDate previous = m_year >= 1000 ? QDate(int(m_year), int(m_month), int(m_day)) : QDate();
    m_year = t.date().year();
    m_month = t.date().month();
    m_day = t.date().day();
    m_hour = t.time().hour();
    m_minute = t.time().minute();
    m_seconds = t.time().second();
    // Taken from the first time only; later answers move m_seconds but leave this count to run on
    // tick by tick.
    if (!m_tickSecondSet) {
        m_tickSecond = m_seconds;
        m_tickSecondSet = true;
    }
    // Emitted last, so listeners find all the fields on the new day. The tick does not advance the
    // day fields, so the first answer after midnight still meets yesterday's date here.
    if (previous.isValid() && previous != t.date())
        emit serverDayChanged(previous, t.date());
}

void QVTimestamper::startTimer()
{
    // Reached after each time answer, also one that arrives after stopTimer(), which then sets the
    // clock going again.
    m_timerRunning = true;
    if (m_automatic)
        m_timer.start();
}

void QVTimestamper::stopTimer()
{
    m_timer.stop();
    m_timerRunning = false;
}

void QVTimestamper::sysTimeTimerTick()
{
    // The count before the increment is tested, so the 70th tick since the last request asks. If
    // the request is answered at once, its values stand in the fields before the lines below move
    // them on.
    const qint64 before = m_counter++;
    m_tickSecond = (m_tickSecond + 1) % 60;
    if (before >= kResyncTicks - 1)
        reqForSystemTime();
    if (++m_seconds >= 60) {
        m_seconds = 0;
        ++m_minute;
    }
    if (m_minute >= 60) {
        m_minute = 0;
        // Only the hour wraps locally; the request made here brings the new date. An immediate
        // answer has already replaced the hour, which the check below then leaves as it is.
        if (++m_hour == 24)
            reqForSystemTime();
    }
    if (m_hour >= 24)
        m_hour = 0;
    // Once a minute the unforced check runs. It sends nothing while the days are unchanged and the
    // calendars hold both halves, so a calendar that got no answer is asked for again within about
    // a minute.
    if (m_seconds == 5)
        reqQueryTradeDateList();
}

void QVTimestamper::setClockFields(qint64 year, qint64 month, qint64 day, qint64 hour, qint64 minute, qint64 seconds)
{
    m_year = year;
    m_month = month;
    m_day = day;
    m_hour = hour;
    m_minute = minute;
    m_seconds = seconds;
    m_tickSecond = seconds;
    m_tickSecondSet = true;
    // Fields set by hand are what is shown until the next server answer.
    m_anchorServerMs = 0;
    m_lastShownMs = 0;
}

QDateTime QVTimestamper::serverNow() const
{
    const QDateTime shown = displayedTime();
    if (!shown.isValid() || shown.date().year() < 1000 || shown.date().year() > 9999)
        return {};
    return shown;
}

QDate QVTimestamper::serverDate() const
{
    const QDateTime now = serverNow();
    if (now.isValid())
        return now.date();
    return QDateTime::currentDateTimeUtc().toTimeZone(beijingZone()).date();
}

QString QVTimestamper::currentSysTimestamp() const
{
    const QDateTime now = serverNow();
    return now.isValid() ? QString::number(now.toSecsSinceEpoch() * 1000) : QString();
}

QString QVTimestamper::currentUSSysTimestamp() const
{
    const QDateTime now = serverNow();
    if (!now.isValid())
        return {};
    // Minutes and seconds come from the Beijing reading, since the two zones lie whole hours
    // apart. At 21:30 in Beijing in July it is 09:30 in New York, so the result is the stamp of
    // 09:30 Beijing time that day, twelve hours before now.
    qint64 y = 0, mo = 0, d = 0, h = 0;
    usYear(&y, &mo, &d, &h);
    if (y < 1000 || y > 9999)
        return {};
    const QDateTime t(QDate(int(y), int(mo), int(d)), QTime(int(h), now.time().minute(), now.time().second()),
                      beijingZone());
    return t.isValid() ? QString::number(t.toSecsSinceEpoch() * 1000) : QString();
}

void QVTimestamper::usYear(qint64* year, qint64* month, qint64* day, qint64* hour, bool isMidUS) const
{
    // Null pointers are skipped, so a caller asks only for the parts it needs. Without a valid
    // server time the Beijing fields are given unconverted.
    const QDateTime now = serverNow();
    const QDateTime us = now.isValid() ? now.toTimeZone(isMidUS ? chicagoZone() : newYorkZone()) : QDateTime();
    const bool ok = us.isValid();
    if (year)
        *year = ok ? us.date().year() : m_year;
    if (month)
        *month = ok ? us.date().month() : m_month;
    if (day)
        *day = ok ? us.date().day() : m_day;
    if (hour)
        *hour = ok ? us.time().hour() : m_hour;
}

qint64 QVTimestamper::beijingDayToday() const
{
    const QDateTime now = serverNow();
    return now.isValid() ? now.date().day() : m_day;
}

qint64 QVTimestamper::usDayToday() const
{
    qint64 d = 0;
    usYear(nullptr, nullptr, &d, nullptr);
    return d;
}

bool QVTimestamper::isUSDaylingSavingTime() const
{
    return newYorkZone().isDaylightTime(QDateTime::fromMSecsSinceEpoch(deviceNow(), QTimeZone::utc()));
}

bool QVTimestamper::isUSDaylingSavingTime(qint64 year, qint64 month, qint64 day)
{
    // Braces make this a variable; with round brackets the line would be read as the declaration
    // of a function.
    const QDate date{int(year), int(month), int(day)};
    if (!date.isValid())
        return false;
    const QTimeZone ny = newYorkZone();
    // The switch happens in the small hours, so a day touched by daylight-saving time at either
    // end counts: the day of the spring change and the day of the autumn change are both inside.
    const QDateTime start(date, QTime(0, 0), ny);
    const QDateTime end(date, QTime(23, 59, 59), ny);
    return ny.isDaylightTime(start) || ny.isDaylightTime(end);
}

qint64 QVTimestamper::dayCountForMonth(qint64 month, qint64 year)
{
    switch (month) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12:
        return 31;
    case 2:
        // The century rule gives 1900 28 days and 2000 29. A month outside 1 to 12 falls to the
        // default of 30.
        return ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0) ? 29 : 28;
    default:
        return 30;
    }
}

qint64 QVTimestamper::localTimeZone()
{
    // The first reading is kept for the life of the object. A separate flag marks it as known
    // because the initial -1 is itself a real offset. Part hours are cut off: UTC+5:30 gives 19800
    // / 3600 = 5.
    if (!m_localTimeZoneKnown) {
        const QDateTime now = QDateTime::fromMSecsSinceEpoch(deviceNow());
        m_localTimeZone = now.offsetFromUtc() / 3600;
        m_localTimeZoneKnown = true;
    }
    return m_localTimeZone;
}

qv::ServerClockReading QVTimestamper::serverClockReading() const
{
    qv::ServerClockReading r;
    r.currentSysTimestamp = currentSysTimestamp();
    r.currentUSSysTimestamp = currentUSSysTimestamp();
    const QDateTime now = serverNow();
    r.hour = now.isValid() ? now.time().hour() : int(m_hour);
    r.minute = now.isValid() ? now.time().minute() : int(m_minute);
    return r;
}

// ---- Calendars ----

bool QVTimestamper::isComplete(const QVariantMap& calendar)
{
    return calendar.contains(kPre60Key) && calendar.contains(kAft60Key);
}

QString QVTimestamper::dataTypeForTradeType(int tradeType, int stockType)
{
    // queryTradeDateCallback() turns these texts back into a calendar, so a new value needs a
    // branch there or its answers are dropped. The stock type matters for trade type 3 alone.
    switch (tradeType) {
    case 3:
        return CommonTools::isUSFuturesType(stockType) ? QStringLiteral("21000") : QStringLiteral("10010");
    case 1:
        return QStringLiteral("30000");
    case 2:
        return QStringLiteral("20000");
    default:
        return QStringLiteral("10000");
    }
}

void QVTimestamper::forceReqQueryTradeDateList(bool force)
{
    // Returning here leaves the remembered days as they are, so the next check still finds the
    // same calendars due.
    if (!QVSocketManager::shareSocketManager().hqInited())
        return;
    const qint64 usDay = usDayToday();
    // The remembered days are those of the last accepted calendar answer and start at 0, which no
    // day of the month equals, so the first check asks for all calendars.
    const bool beijingChanged = force || m_tmpBeiJingDay != beijingDayToday();
    const bool usChanged = force || m_tmpUSDay != usDay;

    // Sends the backward and the forward half as two requests. Only a forced refresh is held back
    // by recent answers; an unforced one gets here just for a changed day or a missing half.
    auto both = [this, force](int tradeType, int stockType, bool preIpo) {
        if (force && answeredRecently(dataTypeForTradeType(tradeType, stockType), preIpo))
            return;
        reqQueryTradeDate(-1, tradeType, stockType, preIpo);
        reqQueryTradeDate(1, tradeType, stockType, preIpo);
    };
    struct Group {
        const QVariantMap* calendar;
        int tradeType, stockType;
        bool preIpo;
    };
    const Group hkGroup[] = {{&m_hk, 0, 0, false}, {&m_hkPreIpo, 0, 0, true}, {&m_hs, 1, 0, false},
                             {&m_hkFutures, 3, 1000, false}};
    for (const Group& g : hkGroup) {
        if (beijingChanged || !isComplete(*g.calendar))
            both(g.tradeType, g.stockType, g.preIpo);
    }
    if (usChanged || !isComplete(m_usFutures)) {
        both(2, 0, false);
        both(3, 2200, false);
    } else if (!isComplete(m_us)) {
        // A refused US stocks half is asked for again too, not only on the next US day.
        both(2, 0, false);
    }
}

void QVTimestamper::reqQueryTradeDate(int direction, int tradeType, int stockType, bool isPreIPO)
{
    HqPublicQueryTradeDateListRequest request;
    const QString dataType = dataTypeForTradeType(tradeType, stockType);
    // Only the sign of the direction counts: below zero gives "-60", anything else "60".
    const QString limit = direction < 0 ? QStringLiteral("-%1").arg(kCalendarDays) : QString::number(kCalendarDays);
    request.set_datatype(dataType.toStdString());
    request.set_limit(limit.toStdString());
    request.set_tradedate("");
    request.set_ispreipo(isPreIPO);
    // The data type, limit and mark travel in the request id, because the callback learns from it
    // alone which calendar and which half were answered, for example an ending of
    // "_10000_-60_PreIPO". An underscore inside one of these parts would shift the others when the
    // id is split.
    QString requestId = CommonTools::generalRequestID(this) + u'_' + dataType + u'_' + limit;
    if (isPreIPO)
        requestId += QStringLiteral("_PreIPO");
    // The observer is in place before the request leaves, so a quick answer finds its handler.
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this,
        [this](const QVNotification& n) {
            if (const QVPBResponsePtr r = QVSocketNotifyCenter::responseOf(n))
                queryTradeDateCallback(*r);
        },
        responseName(HqPublicQueryTradeDateListRequestMsgType));
    QVSocketManager::shareSocketManager().sendRequest(QVSocketManager::Hq, HqPublicQueryTradeDateListRequestMsgType,
                                                      &request, requestId);
}

void QVTimestamper::queryTradeDateCallback(const PBResponse& response)
{
    const QString requestId = QString::fromStdString(response.requestid());
    if (!CommonTools::judgeRequestIDHandleByObject(requestId, this) || response.responsecode() != 0)
        return;
    const auto answer = qv::QVAnyPacking::unpackAs<HqPublicQueryTradeDateListResponse>(response.payload());
    // Dates and flags are parallel lists joined by index below, so unequal lengths are refused
    // whole. The odd accessor names come from protobuf, which adds an underscore to a field named
    // after a C++ keyword.
    if (!answer || answer->data_size() == 0 || answer->data_size() != answer->bool__size()) {
        qCInfo(lcData) << "trading calendar answer without matching dates and flags; ignored";
        return;
    }
    // The context after the owner and the id proper: data type, limit and the grey-market mark.
    const QStringList parts = requestId.split(u'_');
    if (parts.size() < 4)
        return;
    const QString dataType = parts.at(2);
    const QString limit = parts.at(3);
    const bool preIpo = parts.size() > 4 && parts.at(4) == u"PreIPO";
    QVariantMap* calendar = nullptr;
    if (dataType == u"10000")
        calendar = preIpo ? &m_hkPreIpo : &m_hk;
    else if (dataType == u"20000")
        calendar = &m_us;
    else if (dataType == u"30000")
        calendar = &m_hs;
    else if (dataType == u"10010")
        calendar = &m_hkFutures;
    else if (dataType == u"21000")
        calendar = &m_usFutures;
    if (!calendar)
        return;

    // Only an answer that passed the checks above moves the remembered days, so a refused one does
    // not make the calendars look up to date.
    m_tmpBeiJingDay = beijingDayToday();
    m_tmpUSDay = usDayToday();
    QVariantList entries;
    entries.reserve(answer->data_size());
    for (int i = 0; i < answer->data_size(); ++i) {
        entries.append(QVariantMap{{kTradeDayKey, QString::fromStdString(answer->data(i))},
                                   {kTradeAllDayKey, QString::fromStdString(answer->bool_(i))}});
    }
    // Replaces one half and leaves the other, so a calendar becomes complete only after both
    // answers have come.
    calendar->insert(limit.startsWith(u'-') ? kPre60Key : kAft60Key, entries);
    // The key has to match the one answeredRecently() builds, or a forced refresh would never find
    // a calendar fresh.
    m_calendarAnswers.insert(dataType + u'_' + limit + (preIpo ? QStringLiteral("_PreIPO") : QString()),
                             CalendarAnswer{deviceNow(), m_tmpBeiJingDay, m_tmpUSDay});
}

// Both halves must have been answered within the window and on today's Beijing and US days. An
// answer at 10,000 ms is recent at 69,999 and no longer at 70,000; a device clock set back to
// before the answer also makes it stale.
bool QVTimestamper::answeredRecently(const QString& dataType, bool preIpo) const
{
    const QString suffix = preIpo ? QStringLiteral("_PreIPO") : QString();
    const qint64 now = deviceNow();
    const qint64 usDay = usDayToday();
    for (const QString& limit : {QStringLiteral("-%1").arg(kCalendarDays), QString::number(kCalendarDays)}) {
        const auto it = m_calendarAnswers.constFind(dataType + u'_' + limit + suffix);
        if (it == m_calendarAnswers.constEnd() || now < it->atMs || now - it->atMs >= kCalendarFreshMs
            || it->beijingDay != beijingDayToday() || it->usDay != usDay)
            return false;
    }
    return true;
}

bool QVTimestamper::flagTextIsTrue(const QString& text)
{
    if (text.isEmpty())
        return false;
    // Only the first character counts: "1", "Y" and "true" are yes, while "0", "N", "01" and text
    // with a leading space are no.
    const QChar c = text.at(0).toUpper();
    return (c >= u'1' && c <= u'9') || c == u'Y' || c == u'T';
}

void QVTimestamper::queryTodayIsTradingDay()
{
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this,
        [this](const QVNotification& n) {
            if (const QVPBResponsePtr r = QVSocketNotifyCenter::responseOf(n))
                queryTodayIsTradingDayCallback(*r);
        },
        responseName(HqPublicQueryTradeDateRequestMsgType));
    QVSocketManager::shareSocketManager().sendRequest(QVSocketManager::Hq, HqPublicQueryTradeDateRequestMsgType,
                                                      nullptr, CommonTools::generalRequestID(this));
}

void QVTimestamper::queryTodayIsTradingDayCallback(const PBResponse& response)
{
    // A refused or unreadable answer leaves the flags of the previous one standing.
    if (!CommonTools::judgeRequestIDHandleByObject(QString::fromStdString(response.requestid()), this) ||
        response.responsecode() != 0)
        return;
    const auto answer = qv::QVAnyPacking::unpackAs<HqPublicQueryTradeDateResponse>(response.payload());
    if (!answer)
        return;
    m_isHKTradingDay = flagTextIsTrue(QString::fromStdString(answer->data().istradedatehk()));
    m_isUSTradingDay = flagTextIsTrue(QString::fromStdString(answer->data().istradedateus()));
    m_isHSTradingDay = flagTextIsTrue(QString::fromStdString(answer->data().istradedateashare()));
    m_tradingDayFlagsAnswered = true;
}

QVariantMap QVTimestamper::tradeDayListForStock(const QVStockItem& stock) const
{
    const int stockType = int(stock.stockType());
    switch (stock.marketType()) {
    case 2:
        return CommonTools::isUSFuturesType(stockType) ? m_usFutures : m_us;
    case 1:
        return m_hs;
    case 0: {
        // The grey-market test is an optional hook, so it is checked before the call. It comes
        // ahead of the futures test and wins when both would hold.
        const auto& grey = qv::entitlementServices().isGreyMarketStock;
        if (grey && grey(stock.securityCode()))
            return m_hkPreIpo;
        return CommonTools::isFuturesType(stockType) ? m_hkFutures : m_hk;
    }
    default:
        return {};
    }
}

bool QVTimestamper::isTradingDayForMarket(int marketType) const
{
    if (marketType == 2)
        return m_isUSTradingDay;
    if (marketType == 1)
        return m_isHSTradingDay;
    // Any market type other than 1 and 2 gets the Hong Kong flag, whereas tradeDayListForStock()
    // gives an unknown type an empty map.
    return m_isHKTradingDay;
}

void QVTimestamper::fetchPushBaseStockInfo(int openType)
{
    const qv::EntitlementServices& s = qv::entitlementServices();
    if (openType == 0 || openType == 4 || openType == 6) {
        if (s.reqAllFuturesMainContractMonthAndYear)
            s.reqAllFuturesMainContractMonthAndYear();
    } else if (openType == 2) {
        if (s.requestBeforeAfterMarket)
            s.requestBeforeAfterMarket();
    }
    // These two follow for each opening number, including those with no branch above. The flags
    // are asked for each time; the calendars pass through answeredRecently(), so openings posted
    // in quick succession do not fetch them again.
    queryTodayIsTradingDay();
    forceReqQueryTradeDateList(true);
}
