#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

namespace backend {

struct SimSecurity;

// The exchanges' trading days as the back end's calendars (calendars.json) give them, for the
// code that counts business days without a server at hand: the futures' last trading days, the
// roll of their months, the day an order belongs to. The entitlement service installs the
// calendars it loads (and answers the client's calendar requests from the same ones); until it
// does, those of the build's data folder are read on first use.
//
// A calendar is named by the quote server's data type ("10000" Hong Kong stocks, "10010" Hong Kong
// futures, "20000" US stocks, "21000" US futures, "30000" A-shares) or "SGX" (the Singapore
// exchange). Safe to call from any thread.
namespace marketcalendars {

inline constexpr const char* kHongKongFutures = "10010";
inline constexpr const char* kUsFutures = "21000";
inline constexpr const char* kSingapore = "SGX";

// Replaces the calendars: data type -> (yyyyMMdd, flag) pairs in date order.
void install(const QHash<QString, QList<QPair<QString, QString>>>& calendars);
// Changes whenever calendars with other days than the ones before come into force (install() of
// the same days leaves it): what is worked out of the calendars may be kept while it stands.
quint64 generation();
// Whether a day is a business day of a calendar: a trading day it lists (a half day too). A
// weekday outside the calendar's years, or of a calendar not known.
bool isBusinessDay(const QString& calendar, const QDate& day);
// Whether a business day of a calendar is a half day (the market closes early).
bool isHalfDay(const QString& calendar, const QDate& day);
// The weekdays of a calendar's years that are holidays or half days, in date order.
QList<QDate> unusualDays(const QString& calendar);
// The business day before (or, with forward, after) a day.
QDate businessDayBefore(const QString& calendar, const QDate& day);
QDate businessDayAfter(const QString& calendar, const QDate& day);
// The business days from one day (included) to another (excluded).
int businessDaysBetween(const QString& calendar, const QDate& from, const QDate& to);
// The calendar of a futures contract's exchange: Hong Kong's, the US exchanges' or Singapore's.
QString calendarOfFutures(const SimSecurity& security);
QString calendarOfFuturesMarket(int market);
// The calendar of a security's exchange: its futures exchange's for a contract, else its stock
// market's (Hong Kong's, the A-shares', the US exchanges' or Singapore's).
QString calendarOfSecurity(const SimSecurity& security);
// The stock calendar of a market as SimSecurity numbers them (0 Hong Kong, 1 A-shares, 2 US,
// 3 Singapore).
QString calendarOfStockMarket(int market);

} // namespace marketcalendars

} // namespace backend
