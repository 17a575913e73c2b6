#pragma once

#include "trade/model/condorder/QVSpDealDateModel.h"

#include <QList>
#include <QString>
#include <QStringList>

// The state of the condition-order form's clock control: hour, minute and second as two-digit
// texts, the selected component, the digits typed into it, and for futures the hours and
// minutes that lie in the sessions of the chosen trading date. Stocks step through the whole
// day with wrap-around; futures step only through the listed values. A plain value; the widget
// (QVDatePicker) shows it and reports the time.
struct DatePickerModel {
    enum Component { Hour = 0, Minute = 1, Second = 2 };

    QString hour = QStringLiteral("00");
    QString minute = QStringLiteral("00");
    QString second = QStringLiteral("00");
    int currentIndex = Second;
    QString typed;               // digits typed into the selected component so far
    int tradeType = 0;           // 3: futures
    QList<QVSpDealDateModel> spDealTimeArray;
    int spDateIndex = 0;
    QStringList hoursArray;      // futures: allowed hours
    QStringList minsArray;       // futures: allowed minutes of the shown hour

    // "HH:mm:ss" and the report form "HHmmss".
    QString timeStr() const;
    QString reportText() const;
    // Sets the components the text covers: hour from 3 characters, minute from 6, second from 8.
    void setTimeStr(const QString& text);
    void setSpDealTimeArray(const QList<QVSpDealDateModel>& dates);
    void setSpDateIndex(int index);

    // Selects a component; the typed digits start again.
    void select(int index);
    // The text of the typing field changed: the component takes the value when it is within its
    // limit. Answers the text the field keeps (the digits stay below 10 so a second can follow).
    QString type(const QString& fieldText);
    // Up or down one value. Answers whether the shown value changed.
    bool step(bool up);
    // Rebuilds the futures hours and minutes from the chosen date's sessions; a shown minute
    // outside the shown hour's minutes becomes the last listed minute.
    void screenShowTimeData();

    static QStringList secsArray();
    QString& component(int index);
    const QString& component(int index) const;
};
