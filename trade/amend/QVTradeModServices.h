#pragma once

#include <QString>

#include <functional>

// What the amendment form asks of the rest of the program: its alerts, the first-day warning,
// the browser, the clock of the repeat guard and the confirmation preference. The defaults show
// the program's own modal alerts; tests replace them to answer without modal windows.
struct QVTradeModServices {
    // The form's error alert: headline, then the text under it; one button "确认".
    std::function<void(const QString& headline, const QString& text)> errorAlert;
    // The rule book's tip alert ("提示" / "错误提示" with the message).
    std::function<void(const QString& message)> tipAlert;
    // The first-day warning of a US market order on a new listing: true when the user cancelled.
    std::function<bool(const QString& code, const QString& entrustType, int tradeType)> ipoPlaceOrderTip;
    std::function<void(const QString& address)> openUrl;
    // Milliseconds of the repeat guard's clock.
    std::function<qint64()> clockMs;
    // The per-account preference "OrderConfirmation" (default on).
    std::function<bool()> orderConfirmation;

    static QVTradeModServices& current();
    static void resetForTesting();
};
