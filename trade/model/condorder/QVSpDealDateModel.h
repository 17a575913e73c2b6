#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class HqTradeTimeVO;

// One trading date of a futures contract (request 10149): its day text ("yyyy/MM/dd" and a
// weekday word) and its sessions in server order, each [start "HH:mm", end "HH:mm", ...]; a
// session with fewer than three elements counts nowhere. A plain value.
struct QVSpDealDateModel {
    QString date;
    QList<QStringList> timeArray;

    // The model of one answer row: the sessions parsed from its JSON "time" text (a text that is
    // not a JSON array leaves the date without sessions); a compact day ("yyyyMMdd") is written
    // out as "yyyy/MM/dd" with its weekday word.
    static QVSpDealDateModel fromVO(const HqTradeTimeVO& vo);
    static QVSpDealDateModel fromTexts(const QString& date, const QString& timeJson);
    // Sessions with at least three elements, in order.
    QList<QStringList> usableSessions() const;
};
