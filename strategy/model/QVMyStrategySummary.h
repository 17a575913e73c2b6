#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

// The texts the list of saved plans shows for a plan: the kind's name and strip colour, and
// the one- or two-line summary of a warrant or US option plan's conditions as the server keeps
// them (stock-picker plans are summarised by QVStrategyShareInfo). Plan kinds: 1 warrants,
// 2 Hong Kong, 3 US, 6 A-shares, 8 US options.
namespace qv::plansummary {

// The kind's name ("窝轮", "港股市场" ...), empty for another kind.
QString kindTitle(qint64 pickType);
// The kind's strip colour name, empty for another kind.
QString kindColorName(qint64 pickType);
// ">=1.00、<=5.50", ">=3.00", "<=20.00" or nothing, from the bounds as typed.
QString rangeText(const QString& min, const QString& max);
// The configured issuers' short names of the codes, joined by "、"; unknown codes are skipped.
QString issuerNames(const QStringList& codes);
// Underlying, status, issuers, expiry, listing date and the ranges set; no trailing ",".
QString warrantSummary(const QJsonObject& dict);
// Underlying, call/put, the expiry on a second line, moneyness and the strike rows.
QString usOptionSummary(const QJsonObject& dict);

} // namespace qv::plansummary
