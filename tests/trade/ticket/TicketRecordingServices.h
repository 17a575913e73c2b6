#pragma once

// The ticket's services for a test that places orders against the back end: every question,
// warning, alert and tip is recorded in `said` and answered at once with the first button (1000),
// an order goes without its confirmation window, the market-order and IPO reminders stay away, and
// the ticket's clock is the test's own.
#include "trade/ticket/QVTicketServices.h"

#include <QStringList>

namespace qvtest {

inline void installRecordingTicketServices(QStringList& said, const qint64& clockMs)
{
    QVTicketServices::resetForTesting();
    auto& s = QVTicketServices::current();
    s.hasLoginStockAccount = [] { return true; };
    s.clockMs = [&clockMs] { return clockMs; };
    s.confirmOrder = [](QWidget*, const QVTicketConfirmRequest&, std::function<void(bool)> done) { done(true); };
    s.choice = [&said](const QString& headline, const QString& text, const QStringList&) {
        said << headline + u'|' + text;
        return 1000;
    };
    s.warning = [&said](const QString& title, const QString& headline, const QString& text, const QString&,
                        const QStringList&) {
        said << title + u'|' + headline + u'|' + text;
        return 1000;
    };
    s.alert = [&said](const QString& body, const QString&) { said << QStringLiteral("alert|") + body; };
    s.alertTipMessage = [&said](const QString& m) { said << QStringLiteral("tip|") + m; };
    s.marketOrderReminder = [](int, int) { return false; };
    s.ipoPlaceOrderTip = [](const QString&, const QString&, int) { return false; };
}

} // namespace qvtest
