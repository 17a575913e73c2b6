#pragma once

#include "data/security/QVSearchStockData.h"
#include "data/security/QVStockModel.h"

#include <QJsonArray>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>

// The rows that carry one security of the master, and their two field orders.
//
// Master file (table layout), by index:
//   0 securityCode, 1 dataType, 2 cnName, 3 enName, 4 ftName, 5 cnSpell, 6 cnSpellAbbr,
//   7 secName, 8 other0, 9 exchangeType, 10 aBlockType, 11 subType
//   (at least 9 fields; 9 and 10 read from 11 fields on, 11 from 12 on).
// Change feed of the quote server ("/hq/querySecurityChanges"), by index:
//   0 operation (1 insert, 2 update, 3 delete), 1 dataType, 2 securityCode, 3 cnName, 4 enName,
//   5 cnSpell, 6 cnSpellAbbr, 7 ftName, 8 exchangeType, 9 aBlockType, 10 secName, 11 other0,
//   12 subType (at least 13 fields).
// Code and data type swap places, the traditional name moves behind the pinyin, and exchange
// and board type come before the secondary names: a row of one kind must never be read with
// the other's indexes.
namespace qv {

// The texts of one read of a master, each distinct one held once: the rows share their data
// types, exchange and board types and weights, and a security's names often agree with one
// another. A null text stays null and an empty one empty.
class MasterTexts {
public:
    QString operator()(const QString& text);

private:
    QSet<QString> m_held;
};

// A master row from a table-layout row; nothing for a row shorter than 9 fields. With texts, the
// row's texts are the ones it already holds where equal.
std::optional<QVSearchStockData> masterRowFromFileRow(const QJsonArray& row, const QString& weight,
                                                      MasterTexts* texts = nullptr);

struct SecurityChange {
    int operation = 0;
    std::shared_ptr<QVStockModel> model;
};
// A change-feed row as operation and snapshot; nothing for a row shorter than 13 fields.
std::optional<SecurityChange> securityChangeFromFeedRow(const QJsonArray& row);

// Text of a JSON value as the master files carry it: a text unchanged, a number as its decimal
// text, anything else unset.
QString masterText(const QJsonValue& value);

} // namespace qv
