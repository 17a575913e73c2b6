#pragma once

#include <QString>
#include <QStringList>

class HqFuturesContractInfoVO;
class QVStockItem;

// The fifteen rows of a futures contract's terms as the information view shows them:
// the keys in row order, the values of a contract (from the security alone, or with the answer
// of request 10140), whether the first-notice row is shown and the exchange page's address.
// A value that is missing or empty shows "--"; the trading hours come on one line, their line
// breaks turned into " | ". Headless.
namespace qv::futuresinfo {

inline constexpr int kRowCount = 15;
inline constexpr int kFirstNoticeRow = 3;
inline constexpr int kTradingHoursRow = 12;
inline constexpr int kSpecRow = 14;
inline constexpr const char* kNoValue = "--";

// The localised keys, row 0 to 14.
QStringList rowKeys();
// The values of the rows: name and code from the security, the rest from the answer (all "--"
// without one); the last row is always the link text.
QStringList rowValues(const QVStockItem& item, const HqFuturesContractInfoVO* info);
bool showsFirstNotice(const HqFuturesContractInfoVO* info);
QString specificationUrl(const HqFuturesContractInfoVO* info);
// The trading hours on one line.
QString oneLineHours(const QString& hours);

} // namespace qv::futuresinfo
