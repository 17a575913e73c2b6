#pragma once

#include "core/common/CommonToolsContext.h"

#include <QDate>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimeZone>
#include <QTimer>
#include <QVariantMap>

#include <functional>
#include <memory>

class QVStockItem;
class PBResponse;

// The terminal's idea of "now", kept in step with the broker's server, and the trading calendars
// of each market around today.
//
// The server time is fetched over HTTPS and advanced locally by a one-second clock held as Beijing
// (UTC+8) wall-clock fields; it is fetched again on every 70th tick and when the local count passes
// midnight (the date fields then come from the fresh answer). A failed fetch is logged and retried
// a few ticks later; the clock keeps running from the last server time (it is seeded from the
// device clock only when no server time has been received yet). US Eastern and Central times are
// worked out through the time-zone database.
//
// The fields count one second a tick between answers, and tickSecond() one a tick throughout, so
// that what runs on it (the charts' requests on every third second) keeps its pace when ticks come
// late or an answer moves the fields. The time shown (displayedTime()) runs
// instead from the last server time at the server clock's own pace over the steady clock: the
// pace is learnt from two answers some seconds apart (1 for a server in real time), so a busy
// machine's late ticks and a fast or slow server clock do not put it behind the server's. What
// the screens read as "now" (the time stamps, the date, the US Eastern time, the calendars' day)
// is that shown time; the raw fields and their tick count only pace the periodic requests.
//
// The calendars come from request 10039 on the quote connection, two halves per market (the 60
// trading days before today and the 60 from today on), and today's trading-day flags from request
// 10013. Calendars live in memory only. Main thread only.
class QVTimestamper : public QObject {
    Q_OBJECT
public:
    static inline const QString kSystemTimePath = QStringLiteral("/app/config/systemCurrentTime");
    static inline const QString kPre60Key = QStringLiteral("QVPre60TradeDayKey");
    static inline const QString kAft60Key = QStringLiteral("QVAft60TradeDayKey");
    static inline const QString kTradeDayKey = QStringLiteral("QVTradeDayKey");
    static inline const QString kTradeAllDayKey = QStringLiteral("QVTradeAllDayKey");
    // Ticks between two time requests; ticks before a failed request is tried again.
    static constexpr qint64 kResyncTicks = 70;
    static constexpr qint64 kRetryTicks = 5;
    // Two server answers at least this far apart give the server clock's pace; a pace within the
    // tolerance of 1 counts as 1, and a pace beyond kMaxRate (or below its inverse) is capped.
    static constexpr qint64 kRateSampleMs = 5000;
    static constexpr double kRateTolerance = 0.02;
    static constexpr double kMaxRate = 1000.0;
    // An answer further than this (and the tolerance of the time since the last) from where the
    // shown time stands is a new time, not a pace; the pace is looked at again this many ticks on.
    static constexpr qint64 kJumpSlackMs = 1000;
    static constexpr qint64 kPaceProbeTicks = 10;

    // The outcome of one time request: ok false for a transport failure; ms 0 when the answer
    // carried no usable time.
    struct TimeAnswer {
        bool ok = false;
        qint64 ms = 0;
    };
    using TimeFetcher = std::function<void(std::function<void(TimeAnswer)> done)>;

    static QVTimestamper& shareTimestamper();
    static void resetForTesting();

    QVTimestamper();
    ~QVTimestamper() override;

    // Test seams: the time request (default: the HTTPS request), the device clock (milliseconds
    // since 1970) and whether a real one-second timer drives the clock (tests call tick()).
    void setTimeFetcher(TimeFetcher fetcher);
    void setDeviceClock(std::function<qint64()> clock);
    void setAutomaticTimer(bool on);
    // The steady clock the shown time runs on between server answers (milliseconds from any
    // origin); default: the process's monotonic clock.
    void setElapsedClock(std::function<qint64()> clock);
    // The server clock's pace against the steady clock (1 for a server in real time).
    double serverRate() const { return m_rate; }

    // ---- Time ----
    void reqForSystemTime();
    void stopTimer();
    bool isTimerRunning() const { return m_timerRunning; }
    // One clock tick (the timer's handler).
    void sysTimeTimerTick();

    QString sysTimestamp() const { return m_sysTimestamp; }
    qint64 year() const { return m_year; }
    qint64 month() const { return m_month; }
    qint64 day() const { return m_day; }
    qint64 hour() const { return m_hour; }
    qint64 minute() const { return m_minute; }
    qint64 seconds() const { return m_seconds; }
    qint64 counter() const { return m_counter; }
    // The second of the clock's own count, for what runs every few seconds (the charts' requests
    // on every third second): from the first server time on, one second a tick, not moved by later
    // answers, so that such a request comes once in so many ticks across a resync too.
    qint64 tickSecond() const { return m_tickSecond; }
    // The server's time now as a clock shows it, to the second, in Beijing time: the last server
    // time moved on at the server's pace (the fields' time until one came, and for fields set by
    // hand). Never earlier than a time it gave before, unless the server's clock was set back.
    QDateTime displayedTime() const;
    // The server's date now (the Beijing / Hong Kong wall-clock day of displayedTime()): the day
    // every screen shows as today. Before the clock is seeded, the device's present day there.
    QDate serverDate() const;
    // Whether the running clock comes from a server answer (false while only the device clock
    // seeded it).
    bool isServerSynced() const { return m_serverSynced; }
    void setClockFields(qint64 year, qint64 month, qint64 day, qint64 hour, qint64 minute, qint64 seconds);

    // The server's time now (displayedTime(), whole seconds) as a millisecond time stamp text;
    // empty for a year outside 1000 to 9999 or an impossible date. This, the date, the US Eastern
    // readings and the calendars' today follow the shown time, so a fast or slow server clock does
    // not leave them behind it between two answers; the fields keep the ticks' own count.
    QString currentSysTimestamp() const;
    // The same for the US Eastern wall-clock time, read as UTC+8 wall-clock time: a shifted
    // stamp that shows the US Eastern clock when displayed in Beijing time.
    QString currentUSSysTimestamp() const;
    // The server's date and hour now in US Eastern time (isMidUS: US Central time).
    void usYear(qint64* year, qint64* month, qint64* day, qint64* hour, bool isMidUS = false) const;
    // Whether New York is in daylight-saving time at the device's present moment.
    bool isUSDaylingSavingTime() const;
    // Whether New York keeps daylight-saving time during any part of that calendar day.
    static bool isUSDaylingSavingTime(qint64 year, qint64 month, qint64 day);
    static qint64 dayCountForMonth(qint64 month, qint64 year);
    // The device's UTC offset in whole hours.
    qint64 localTimeZone();

    // What the shared helpers read of the clock.
    qv::ServerClockReading serverClockReading() const;

    // ---- Calendars ----
    // A forced refresh (a market's opening, posted several times around a login) leaves alone a
    // calendar whose both halves were answered less than this long ago on the same day: the
    // server would answer the same.
    static constexpr qint64 kCalendarFreshMs = 60000;
    void reqQueryTradeDateList() { forceReqQueryTradeDateList(false); }
    void forceReqQueryTradeDateList(bool force);
    void reqQueryTradeDate(int direction, int tradeType, int stockType, bool isPreIPO);
    void queryTodayIsTradingDay();
    QVariantMap tradeDayListForStock(const QVStockItem& stock) const;
    // Today's flag of a market: false until the first 10013 answer, and after one that says no.
    bool isTradingDayForMarket(int marketType) const;
    // Whether a 10013 answer came: before it a false flag means "not told yet", not "no".
    bool hasTradingDayFlags() const { return m_tradingDayFlagsAnswered; }
    // Opening of a market (the KSMarketOpenTypeNotification number).
    void fetchPushBaseStockInfo(int openType);

    QVariantMap hkTradeDayList() const { return m_hk; }
    QVariantMap hkPreIpoTradeDayList() const { return m_hkPreIpo; }
    QVariantMap hsTradeDayList() const { return m_hs; }
    QVariantMap hkFutueTradeDayList() const { return m_hkFutures; }
    QVariantMap usTradeDayList() const { return m_us; }
    QVariantMap usFutueTradeDayList() const { return m_usFutures; }
    bool isHKTradingDay() const { return m_isHKTradingDay; }
    bool isUSTradingDay() const { return m_isUSTradingDay; }
    bool isHSTradingDay() const { return m_isHSTradingDay; }
    qint64 tmpBeiJingDay() const { return m_tmpBeiJingDay; }
    qint64 tmpUSDay() const { return m_tmpUSDay; }

    // Handlers of the two answers (the response as the socket layer delivers it).
    void queryTradeDateCallback(const PBResponse& response);
    void queryTodayIsTradingDayCallback(const PBResponse& response);

    // "dataType" of a calendar request.
    static QString dataTypeForTradeType(int tradeType, int stockType);
    // A flag text of the 10013 answer read as a boolean.
    static bool flagTextIsTrue(const QString& text);
    static bool isComplete(const QVariantMap& calendar);

    static QTimeZone beijingZone();
    static QTimeZone newYorkZone();
    static QTimeZone chicagoZone();

signals:
    // A server time put the clock on another Beijing date than the one it ran on (the answer
    // after midnight, or a server whose day moved on while the terminal was away).
    void serverDayChanged(const QDate& previous, const QDate& today);

private:
    void onTimeAnswer(const TimeAnswer& answer);
    void learnRate(qint64 serverMs);
    void applyTimestamp(qint64 ms);
    static std::function<qint64()> steadyClock();
    qint64 fieldsMs() const;
    void startTimer();
    qint64 deviceNow() const;
    // The server's time now (displayedTime() within the years 1000 to 9999), none before the clock
    // is seeded; and its Beijing and US Eastern day of month (the fields' while there is none).
    QDateTime serverNow() const;
    qint64 beijingDayToday() const;
    qint64 usDayToday() const;

    TimeFetcher m_fetcher;
    std::function<qint64()> m_deviceClock;
    std::function<qint64()> m_elapsedClock;
    // The shown time: the server time it last took and the steady clock's reading then (no anchor
    // while 0), the pace, the previous answer for learning it, and the latest time it showed.
    qint64 m_anchorServerMs = 0;
    qint64 m_anchorElapsedMs = 0;
    double m_rate = 1.0;
    // Whether a pace was learnt from two answers, and whether the next answer is the second look
    // that follows a new time.
    bool m_paceKnown = false;
    bool m_paceProbe = false;
    qint64 m_lastAnswerServerMs = 0;
    qint64 m_lastAnswerElapsedMs = 0;
    mutable qint64 m_lastShownMs = 0;
    bool m_automatic = true;
    QTimer m_timer;
    bool m_timerRunning = false;

    QString m_sysTimestamp;
    qint64 m_year = 0, m_month = 0, m_day = 0, m_hour = 0, m_minute = 0, m_seconds = 0;
    qint64 m_counter = 0;
    qint64 m_tickSecond = 0;
    bool m_tickSecondSet = false;
    qint64 m_localTimeZone = -1;
    bool m_localTimeZoneKnown = false;
    bool m_serverSynced = false;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);

    bool answeredRecently(const QString& dataType, bool preIpo) const;
    // Device time and day of each calendar half's last answer, by "dataType_limit[_PreIPO]".
    struct CalendarAnswer {
        qint64 atMs = 0;
        qint64 beijingDay = 0;
        qint64 usDay = 0;
    };
    QHash<QString, CalendarAnswer> m_calendarAnswers;

    qint64 m_tmpBeiJingDay = 0, m_tmpUSDay = 0;
    bool m_isHKTradingDay = false, m_isUSTradingDay = false, m_isHSTradingDay = false;
    bool m_tradingDayFlagsAnswered = false;
    QVariantMap m_hk, m_hkPreIpo, m_hs, m_hkFutures, m_us, m_usFutures;
};
