// Opening the quick amend window for one order, shared by the order list and the condition
// order list: both keep the window, the order it was opened for and the quote it was priced from.
#pragma once

#include "trade/orders/actions/QVFastChangeOrderWC.h"

#include <QPointer>
#include <QString>

#include <optional>


namespace qv::fastchange {

// With the confirmation turned off, stores the order and quote and returns true: the caller sends
// the price at once. Otherwise makes the window on first use (reporting to delegate), and unless
// it is already open stores the order and quote, shows it titled title with the order, quote,
// lot size (US options only) and price (two decimals for options); returns false.
bool promptAmendWindow(QPointer<QVFastChangeOrderWC>& window, QVFastChangeOrderDelegate* delegate,
                       QString& sendEntrustId, std::optional<QVStockModel>& sendQuote, const QString& title,
                       const QVStockModel& quote, const UserTradeModel& row, bool isOption, const QString& price);

} // namespace qv::fastchange
