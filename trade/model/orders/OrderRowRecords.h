#pragma once

#include "net/trade/UserTradeModel.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariantMap>

class SpOrderVo;

namespace qv {

// Rows of the order and deal lists: filling a UserTradeModel from a list answer's object or a
// futures SpOrderVo, the fee breakdown of a deal, and the small readings of row fields the lists
// share (status groups, side text, order origin, Unix times of 10 or 13 digits).
namespace orderrows {

// One row from one element of a list answer's "data" array. Keys name fields; other keys are
// ignored. Numbers arriving for text fields become their decimal text (never exponent form);
// texts arriving for integer fields are read by their leading number. "fareList" is not read
// here (see fareFromList).
UserTradeModel rowFromJson(const QJsonObject& object);

// One futures row: the message's fields by name (validTime has no row field and is dropped).
UserTradeModel rowFromSpOrderVo(const SpOrderVo& vo);
QVariantMap spOrderVoDictionary(const SpOrderVo& vo);

// The fee breakdown of a "fareList" ([{"fareType": code, "fare": amount}]): code c sets the field
// "fare" + c; later entries of a code win; codes that name no field are ignored. hasAny tells
// whether any entry set a field.
FareModel fareFromList(const QJsonArray& fareList, bool* hasAny = nullptr);

// Status groups of the order filters: 已成交 "5" and "8"; 待成交 "0" to "4", "7", "A", "E", "H".
bool isDealtStatus(const QString& status);
bool isWaitingStatus(const QString& status);

// Placed by a condition order: 1900000 <= type < 2000000; 1900010 a grid condition order.
bool isFromConditionOrder(qint32 fromSourceType);
bool isFromGridOrder(qint32 fromSourceType);

// The moment of a Unix time of the row: 13 digits are milliseconds, any other length seconds.
// An invalid time for 0.
QDateTime instantOfUnixTime(qint64 value);

// Localisation keys of a row's US session: "1" 盘中+盘前盘后, "3" 仅夜盘, anything else 仅盘中.
QString sessionTypeKey(const QString& sessionType);

// The side text key of a side code: "2" 卖出, "4" 沽空, any other 买入.
QString sideTextKey(const QString& entrustBs);
// Sets entrustBsDesc: a server text is kept only when present and the interface is simplified
// Chinese (interfaceLanguage 0); otherwise it is built from entrustBs (localised).
void fillSideText(UserTradeModel& row, int interfaceLanguage);

// A futures price of an order or a fill in its contract's decimals, as the ticket and the
// condition triggers write it: an index future's "6135", gold's "2040.0" where the server wrote
// "2040"; an average between ticks keeps the digits it needs ("6100.5"), nothing is rounded. The
// contract is known by its data type (the security master's); without one, or for a text that
// is no number ("--", "市价"), the text stays as written.
QString futuresPriceText(const QString& value, const QString& code, const QString& dataType);

} // namespace orderrows
} // namespace qv
