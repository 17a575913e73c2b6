/*
 * Decides whether a quick price change may go out at once or must pass the confirmation window
 * first, and fills that window. The order id and quote are stored in the caller's variables, where
 * the caller finds them on a true return or when the window reports back.
 */
#include "trade/orders/actions/QVFastChangeOrderPrompt.h"

#include "core/common/CommonTools.h"
#include "data/prefs/QVPreferenceManager.h"
#include "models/trade/rules/DecimalPrice.h"

#include <QLabel>

namespace qv::fastchange {

bool promptAmendWindow(QPointer<QVFastChangeOrderWC>& window, QVFastChangeOrderDelegate* delegate,
                       QString& sendEntrustId, std::optional<QVStockModel>& sendQuote, const QString& title,
                       const QVStockModel& quote, const UserTradeModel& row, bool isOption, const QString& price)
{
    const bool ask = qv::preferenceBool(QVPreferenceManager::getPreferenceValueByKey(QVFastChangeOrderWC::kConfirmationKey));
    if (!ask) {
        sendEntrustId = row.entrustId();
        sendQuote = quote;
        return true;
    }
    if (!window) {
        window = new QVFastChangeOrderWC();
        window->setFastChangeOrderDelegate(delegate);
    }
    // An open window keeps its order: storing another here would make its confirmation act on an
    // order it does not show.
    if (window->isVisible())
        return false;
    // What the window's confirmation will send: this order, priced from this quote.
    sendEntrustId = row.entrustId();
    sendQuote = quote;
    window->priceTit()->setText(title);
    window->show();
    window->raise();
    window->setModel(row);
    window->setHqModel(quote);
    const bool usOption = CommonTools::isUSOptionTypeStockType(int(quote.marketType()), int(quote.stockType()));
    window->setLotSize(usOption ? quote.lotSize().toLongLong() : 0);
    // The price goes last, because setEntrustPrice reads the model and may start a query whose
    // answer uses the quote and lot size.
    window->setEntrustPrice(isOption ? qv::fixedDecimalText(price.toDouble(), 2) : price);
    return false;
}

} // namespace qv::fastchange
