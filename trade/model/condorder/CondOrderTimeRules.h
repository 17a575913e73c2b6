#pragma once

#include "data/security/QVStockItem.h"
#include "proto/cond_order.pb.h"
#include "trade/model/condorder/QVSpDealDateModel.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <optional>

// The dates and times of a condition order: the coming trading days of the security's market
// (futures: the contract's dates of request 10149), the validity and trigger-date menus made from
// them, the session bounds a trigger time must fall in, the default and the remembered trigger
// time, the check of a trigger time, and the date and time texts of the request. The form owns
// one, keeps its inputs current and shows what it answers. Main thread only.
class CondOrderTimeRules {
public:
    // One trading day: its day text ("yyyy/MM/dd" and a weekday word; futures: the date), whether
    // it is a full day, and a futures date's sessions.
    struct Day {
        QString text;
        bool fullDay = true;
        QList<QStringList> sessions;
    };
    struct MenuItem {
        QString title;
        int tag = 0;
        bool enabled = true;
    };
    // The outcome of checking a trigger time: whether it passes, and after a failed check with
    // warning the tip to show and the time the picker returns to.
    struct TimeCheck {
        bool ok = false;
        bool warned = false;
        QString tip; // "触发时间需在交易时间段" after a failed check with warning
        QString resetTime;
    };

    // ---- Inputs (the form keeps them current) ----
    int tradeType = 0;          // 0 Hong Kong, 1 A-share, 2 US, 3 futures
    qint64 orderType = 0;       // 1 time, 6 grid
    qint64 palceOrderType = 0;  // 0 new, 1 modify, 2 copy
    QVStockItem stockItem;
    bool greyMarket = false;    // the grey-market test of a Hong Kong security
    bool supportAfBf = false;
    std::optional<CondOrder> condOrderModel;
    QString timeDateText;       // the trigger-date field
    QString expDateText;        // the validity field
    QString timeArriIndex = QStringLiteral("0"); // chosen trigger-date item
    QString expDateIndex = QStringLiteral("0");  // chosen validity item
    QString timeStr;            // the picker's time "HH:mm:ss"
    QList<QVSpDealDateModel> spDealDateArray;
    // The stock market's 60 coming days (the calendar's "QVAft60TradeDayKey" list); tests and
    // the form set it, loadCalendar() reads the trading calendars.
    QVariantList tradeDayList;
    // "conditionalOrderLimitTime" of the configuration (loadCalendar() reads it).
    QJsonObject limitTimeDict;
    qint64 befAfterMarketType = 1; // the US session of the configuration: 1 regular, -1 pre-market
    // The market's current time "yyyy/MM/dd HH:mm:ss" (US Eastern for the US); the server clock
    // unless set.
    std::function<QString()> now;

    // Reads the trading calendar of the form's market and the session bounds of the configuration.
    void loadCalendar();
    static QVariantList calendarDays(int tradeType, bool greyMarket);

    // ---- Trading days ----
    QList<Day> getCurrent60TradeDay() const;
    // The 1st, 2nd, 3rd, 4th, 5th, 10th, 20th and 60th day, those the list has.
    QList<Day> getCurrentStockTradeDayList() const;
    // Month, day and weekday of a day text (from its 6th character); "" when shorter than 6.
    static QString labelOf(const QString& dayText);
    // A calendar day as the menus read it: "yyyy/MM/dd" and the weekday word; a compact
    // "yyyyMMdd" day (as the trading calendars may keep it) is written out so, anything else kept.
    static QString dayTextOf(const QString& calendarText);
    // The weekday word after the first 10 characters, localised.
    static QString tradeDateLocal(const QString& dayText);
    // The label of futures date k: today's date text for a date without sessions, today's text
    // uncut beyond the list.
    QString getSpDateTime(int k) const;
    QString todayText() const;

    // ---- Menus ----
    QList<MenuItem> expDateMenu() const;
    QList<MenuItem> timeArriMenu() const;
    // A trigger-date item chosen: the field's text, the validity field when the trigger passes
    // it; answers the time the picker shows.
    QString chooseTriggerDate(const MenuItem& item);
    // A validity item chosen: the title up to "(" into the validity field.
    void chooseValidity(const MenuItem& item);
    // Writes the first day's labels: 0 both fields, 1 trigger date, 2 validity.
    void resetDateInfoWithType(int type);
    // 10149 arrived: the futures dates replaced; a new order resets both fields, a copy the
    // trigger date; answers the picker's time for a new order.
    std::optional<QString> spCondOrderDealDateList(const QList<QVSpDealDateModel>& dates);

    // ---- Sessions and trigger times ----
    QString sessionKey(bool halfDay, bool grey) const;
    std::optional<QString> getStockDealTimeWithIsHalfDay(bool halfDay, bool wantStart, bool grey) const;
    // The default trigger time (nothing without a session bound); a new order prefers the
    // remembered one.
    std::optional<QString> setArriveTime() const;
    std::optional<QString> screenPickerTime(int index) const;
    static QString spArriveTimeOf(const QVSpDealDateModel* date);
    QString getSpArriveTime(int index) const;
    // The preference key of the remembered trigger time ("" outside the time condition).
    QString arriveTimePreferenceKey() const;
    void saveArriveTime() const;
    QString storedArriveTime() const;
    // The remembered time when it passes the check for the chosen day and is not past; else "".
    QString prefArriveTimeFill() const;
    TimeCheck datePickerTimeStrJudge(const QString& time, bool needPopWaring) const;
    // Whether t lies in [start, end] (stocks) or [start, end) by minutes (futures; a session whose
    // end lies before its start runs past midnight).
    static bool comperDealTime(const QString& start, const QString& end, const QString& t, bool futures);

    // ---- Request values ----
    QString screenToDate() const;
    QString getArriveTime() const;
    // The date of the validity day ("" when the text matches no listed day).
    QString getCurrentEndTime() const;
    QString getEndTime() const;
    // The calendar moment of the trigger: getArriveTime(), but a futures time in the small hours
    // of a night session that runs past midnight (17:15-03:00) lies on the next calendar day.
    QString arriveMoment() const;
    bool arriveTimeIsExpirationTime() const;
    // The tip that stops a submission ("到达时间过期或超出限制。", "有效日期已经过期，...").
    std::optional<QString> submissionTip() const;

private:
    bool isFutures() const { return tradeType == 3; }
    bool hkGrey() const { return tradeType == 0 && greyMarket; }
    QString currentNow() const;
    QString entryLabel(const QList<Day>& offsets, int index) const;
    std::optional<int> triggerDayIndex(QString* cutText, bool* grey) const;
    QString storedTriggerDate() const;
};
