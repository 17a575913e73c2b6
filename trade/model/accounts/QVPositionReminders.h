#pragma once

#include "models/trade/accounts/QVPositionModel.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The reminders a positions list raises after a stock refresh: derivatives falling due (Hong Kong
// warrants, callable bull/bear contracts and inline warrants; US options and warrants), options on
// their last trading day when AM-settled, and A-share holdings taken off the Shanghai-Shenzhen-
// Hong Kong Connect list. Each decides from the rows and what the list remembers; the list shows
// the texts and stores the codes. Widget-free.
namespace qv::reminders {

// "yyyyMMdd..." as day/month/year ("20260116" -> "16/01/2026"); shorter texts unchanged.
QString dateStringInvert(const QString& text);
// A date text read as yyyyMMdd (the first 10 characters without "/" and "-"); invalid otherwise.
QDate readDay(const QString& text);
// The code without its market suffix ("00700.HK" -> "00700").
QString codeWithoutSuffix(const QString& code);

// The preference that holds the derivatives already named: Hong Kong "QVHKEndDateKey", else
// "USOptionEndDateKey".
QString endDateKey(int tradeType);

struct ExpiryContext {
    int tradeType = 0;
    int reminderDays = 0; // OptionExpiryReminderDays
    // Upcoming trade days (day texts, today first) of the US and Hong Kong calendars.
    QStringList usDays, hkDays;
    // The data type the stock cache holds for a code ("" when unknown).
    std::function<QString(const QString& code)> cacheDataType;
    // The security master's sub-type of a code; empty when the code is not in it.
    std::function<QString(const QString& code)> masterSubType;
    QStringList namedCodes; // the preference of endDateKey
};

bool isOption(const QVPositionModel& row);
bool isHkWarrantFamily(const QString& cacheDataType);
bool isUsWarrant(const QVPositionModel& row, const ExpiryContext& context);
// The option's expiry text: expireDate, else "20" + the second word of the name.
QString optionExpiryText(const QVPositionModel& row);
// The row's code when it falls due within the reminder window, else "" (compare: "" also when
// the code was named before).
QString judgeUnitedBuyPower(const QVPositionModel& row, const ExpiryContext& context, bool compare);

struct ExpiryReminder {
    QString text;
    QStringList codes; // due in this run (also the groups not listed)
    bool showUSWarrant = false;
};
// The expiry reminder of a list, warrant reminder (71) and option reminder (72) as switched.
ExpiryReminder currentStockHasArriveEndTime(const QList<QVPositionModel>& rows, const ExpiryContext& context,
                                            bool warrantRemind, bool optionRemind);

struct LastTradingDay {
    QString names; // "%@\n" per option
    QStringList codes;
};
// AM-settled options whose last trading day is today (today: the market's server time text).
LastTradingDay optionTradeDateEndTime(const QList<QVPositionModel>& rows, const QStringList& namedCodes,
                                      const QString& serverTimeText);

// The Connect list: codes no longer held drop out of codes; rows whose flag is neither "1" nor
// "3" and not yet named are added and listed ("%@(%@)\n" name and code without suffix).
void judgeCurrentPositionRemove(QStringList& codes, const QList<QVPositionModel>& rows);
QString hsgtFlagPopTip(QStringList& codes, const QList<QVPositionModel>& rows);

// The reminder window's heading and its note (US lists).
QString reminderHeading(int tradeType);
QString reminderNote(int tradeType, bool showUSWarrant, bool warrantRemind, bool optionRemind);
QString reminderWindowTitle(int tradeType);

} // namespace qv::reminders
