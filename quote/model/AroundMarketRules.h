#pragma once

#include <QString>

namespace qv {

// The quote of one US extended session as the strip keeps it (pre-market and after-hours share
// one, the overnight session has its own).
struct ExtendedSessionQuote {
    QString securityCode;
    QString lastPrice;
    QString preClosePrice;
    QString highAndLow;        // change
    QString highAndLowLimited; // change percent, without "%"
    QString tradeTime;
    QString status;            // overnight only
    qint64 mktType = 0;
};

// What the pre/post-market and overnight strip decides: which session it shows, its title, how
// a push updates a session quote and how a quote reads on screen. Pure functions.
class AroundMarketRules {
public:
    AroundMarketRules() = delete;

    // US market-time types.
    static constexpr qint64 kOvernight = -3;
    static constexpr qint64 kAfterHours = -2;
    static constexpr qint64 kPreMarket = -1;
    static constexpr qint64 kRegular = 1;
    // Strip kinds.
    static constexpr qint64 kAutomatic = 0;
    static constexpr qint64 kPrePost = 1;
    static constexpr qint64 kOvernightOnly = 2;

    static bool isBfAftTypeValiable(qint64 kind) { return kind == kAutomatic || kind == kPrePost; }
    static bool overNightTypeValiable(qint64 kind) { return kind == kAutomatic || kind == kOvernightOnly; }

    struct Session {
        qint64 isPrePostDeal = kRegular; // the type the strip works with (routing, click)
        qint64 shown = kRegular;         // the session whose title shows
    };
    // current: the configuration's US market-time type.
    static Session chooseSession(qint64 kind, qint64 current, bool supportBfAft, bool supportUSOverNight);
    // The overnight variant serves the request, subscription and cancel.
    static bool routesToOvernight(qint64 kind, qint64 isPrePostDeal)
    {
        return kind == kOvernightOnly || (kind == kAutomatic && isPrePostDeal == kOvernight);
    }
    static bool routesToPrePost(qint64 kind, qint64 isPrePostDeal)
    {
        return kind == kPrePost || (kind == kAutomatic && isPrePostDeal != kOvernight);
    }
    // The localised title of a session ("" for the regular session); the overnight title of a
    // kind-2 strip names the status when it is "1".
    static QString title(qint64 session, qint64 kind, const QString& overnightStatus);
    // The session a click reports (9 is reported as after-hours).
    static qint64 clickSession(qint64 isPrePostDeal) { return isPrePostDeal == 9 ? kAfterHours : isPrePostDeal; }

    // A push's previous close and last price onto a session quote, with change and percent worked
    // out again, and its trade time from "yyyy-MM-dd HH:mm..." days: the time beside a live price
    // is that price's, in every session (the overnight one too).
    static void applyPush(ExtendedSessionQuote& quote, const QString& preClose, const QString& lastPrice,
                          const QString& tradingDay);

    // The time beside a price: hour and minute, as a push gives it ("19:50:45" from a snapshot
    // reads "19:50"), so every session's strip reads its time alike; other texts stay as they are.
    static QString shownTime(const QString& tradeTime);

    // Texts and colour names of a quote on screen.
    struct Display {
        QString price, change, percent;
        QString priceColor, changeColor; // "kTheme_main_rise", "kTheme_main_fall", "kTheme_main_stop"
    };
    static Display display(const ExtendedSessionQuote& quote, qint64 marketType, qint64 stockType);
};

} // namespace qv
