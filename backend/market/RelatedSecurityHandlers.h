#pragma once

#include <QString>

namespace backend {

class BackendServer;

// What the stock page's related column asks, from the universe and the live market:
//   10037 (quote)    ADR pairs: the ADR's price converted to HKD at a fixed rate and its premium
//                    against the Hong Kong share, with the counterpart's live quote
//   10052 (quote)    A/H pairs: the other listing's converted price and its premium
//   10130 (quote)    related US securities of a US stock (other share classes), warrantFlag "0"
//   10117 (quote)    the futures main chain of a futures contract or of the index it follows
//   10085 (platform) the latest large CCASS share transfer of some Hong Kong stocks
//   10143 (quote)    the VCM state of a Hong Kong stock; push notify 41 (sub-type 0) when a
//                    cooling-off period of the watched stock starts (its price 10 % from where
//                    it stood five minutes before) or ends (five minutes on) on the market clock,
//                    to the connections subscribed to that stock
//   HTTPS "/cms/stock-event/remind-list": the coming corporate events of the infomine reports
//   control POST /vcm {"code", "on"}: starts (on true) or ends a cooling-off period now;
//   GET /vcm: the state of every security with one
void installRelatedSecurityHandlers(BackendServer& server);

namespace related {
// A quote's change as the related boxes' answers write it: in the decimals of its last price (a
// US stock's change of -1.43 or 0.44 has two, as its price has; a Hong Kong stock's three).
QString changeText(double change, double last, int market);
} // namespace related

// The stock of the market clock's cooling-off episodes.
inline const QString kVcmSeededStock = QStringLiteral("00700.HK");

} // namespace backend
