#pragma once

#include "models/market/QVBaseMarketListModel.h"
#include "proto/warrant_futures_quote.pb.h"

#include <QList>
#include <QString>

#include <utility>

// What the warrant lists (the warrant screener's table and the fast-warrant bottom bar) share in
// reading and asking for their rows. Main thread only.
namespace qv::warrantrows {

// A float read from the start of a text (0 when it does not begin with a number).
float leadingFloat(const QString& text);

// The securityCodes member of a refresh request: a JSON array of {securityCode, dataType}
// objects, each value escaped, the members in their fixed order.
QString securityCodesText(const QList<std::pair<QString, QString>>& codeAndType);

// The refresh request for these rows: their codes and data types in the current language. Without
// the level-2 right it also says how many of them are among the first `realTimeRows` rows of
// `shown` (the rows the server sends in real time).
HqRealTimeRefreshWarrantsRequest refreshRequestOf(const QList<QVBaseMarketListModel::Row>& rows,
                                                  const QList<QVBaseMarketListModel::Row>& shown, qint64 realTimeRows,
                                                  bool canReadLv2);

} // namespace qv::warrantrows
