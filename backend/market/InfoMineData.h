#pragma once

#include <QDate>
#include <QJsonObject>

namespace backend {

class PriceHistory;
struct SimSecurity;

// The corporate events of a simulated security between two days (either may be invalid: open),
// as "/infomine/queryDividendsNew" answers them: "dividendDTOList" and "splitDTOList" (the
// history's events, the ones the price adjustment uses), "finreportDTOList" (a report 45 days
// after each quarter), "noticeDTOList" (an announcement with each report, id "<code>-<date>") and
// "repurchaseDTOList" (buybacks of Hong Kong and US stocks now and then). Deterministic per code.
QJsonObject infoMinesOf(const PriceHistory& history, const SimSecurity& security, const QDate& from, const QDate& to);

// The announcement of an id made above with its report, or an empty object.
QJsonObject infoMineNotice(const PriceHistory& history, const SimSecurity& security, const QString& id,
                           QJsonObject* report);

} // namespace backend
