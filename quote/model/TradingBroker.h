#pragma once

#include "core/config/QVTradeBrokers.h"

#include <QList>
#include <QString>

#include <utility>

class HqBrokerDataVO;
class BrokerQueueNotify;

// One entry of a broker queue and, once laid out, one row of a broker-queue table.
// `item` is a four-digit broker number, a spread marker ("+2", "-1") or empty; `level` is the
// spread level as decimal text ("1" is the best price). The grid fields hold up to three brokers
// of one level that share a row.
struct TradingBroker {
    QString item;
    QString name;
    QString type;
    QString level;
    bool isHiddenLevel = false;
    QString firstCode, firstName;
    QString secondCode, secondName;
    QString threeCode, threeName;

    int levelValue() const { return level.toInt(); }
    bool operator==(const TradingBroker&) const = default;
};
// Texts and a flag only: lists of rows grow and move by moving their bytes.
Q_DECLARE_TYPEINFO(TradingBroker, Q_RELOCATABLE_TYPE);

namespace qv::BrokerQueue {

// List display shows one broker a row; grid display up to three brokers of one level a row.
enum ShowType { ListShow = 0, GridShow = 1 };

// A broker number as four digits with leading zeros (7 -> "0007"); longer numbers stay as they
// are, negative ones are written as they are.
QString coverageCode(qint64 number);

// The broker's name in the interface language (0 simplified, 2 English, otherwise traditional),
// from the name table; `fallback` when the table has no record for the code.
QString brokerName(const QVTradeBrokers::Table& table, const QString& code, qint64 localizedType,
                   const QString& fallback);

// Entries of one side of an answer: the server's fields, the name replaced by the table's record
// when there is one (the server's own name in simplified Chinese).
QList<TradingBroker> entriesFromAnswer(const QList<HqBrokerDataVO>& list, const QVTradeBrokers::Table& table,
                                       qint64 localizedType);

// Entries of one pushed side: spread markers raise the level (by one, whatever their value) and
// become "-n" on the bid side and "+n" on the ask side; a marker of 0 is an empty entry of the
// current level; brokers get their four-digit number and their name, none when unknown.
struct PushedItem {
    qint64 item = 0;
    QString type;
};
QList<TradingBroker> matchBrokerName(bool isBid, const QList<PushedItem>& pushed, const QVTradeBrokers::Table& table,
                                     qint64 localizedType);
QList<PushedItem> pushedItems(const BrokerQueueNotify& push);

// Rows of one side, best level first: spread markers of the side dropped, only the first row of a
// level shows its level label; in grid display up to three brokers of one level share a row.
QList<TradingBroker> sideRows(const QList<TradingBroker>& entries, bool isBid, int showType);

// Ask rows of the vertical panel (asks above bids): the deepest level on top, each level's label on
// its bottom row; in grid display a level of four or more brokers (not a multiple of three) has
// its incomplete row on top of the level's rows.
QList<TradingBroker> verticalAskRows(const QList<TradingBroker>& entries, int showType);

} // namespace qv::BrokerQueue
