#pragma once

#include "data/security/QVStockItem.h"
#include "data/security/QVStockModel.h"
#include "proto/stock_order.pb.h"

#include <QStringList>
#include <QVariantMap>

#include <functional>

class QWidget;

// What the order ticket asks of the rest of the program: its alerts, the confirmation window,
// the condition-order window, the identification consent, the trade unlock and the clock of the
// repeat guard. The defaults show the program's own windows; the application shell may replace
// them and tests replace them to answer without modal windows.
struct QVTicketConfirmRequest {
    QString titleName;      // "委托买入确认" / "委托卖出确认"
    QVStockItem stockItem;
    int tradeType = 0;
    QString name;
    int shortType = 2;
    QString enableBalance;
    qint64 lotSize = 0;
    bool supportAfBfDeal = false;
    QVStockModel quote;
    StockEntrustRequest order;
};

struct QVTicketServices {
    // The ticket's standard alert: body, headline, one button "确认".
    std::function<void(const QString& body, const QString& headline)> alert;
    // The server's refusal shown as "提示" / "错误提示" with one button.
    std::function<void(const QString& message)> alertTipMessage;
    // A warning with a headline, a text and buttons; answers 1000 for the first button, 1001 ...
    std::function<int(const QString& headline, const QString& text, const QStringList& buttons)> choice;
    // The same with a window title and a skin image name (empty: the alarm image).
    std::function<int(const QString& title, const QString& headline, const QString& text, const QString& icon,
                      const QStringList& buttons)>
        warning;
    // Shows the confirmation of an order and calls done exactly once with the answer.
    std::function<void(QWidget* form, const QVTicketConfirmRequest& request, std::function<void(bool confirmed)> done)>
        confirmOrder;
    // Closes, as cancelled, the confirmation a form has open (nothing when it has none).
    std::function<void(QWidget* form)> closeConfirmation;
    // The condition-order window for the security with its base data.
    std::function<void(const QVStockItem& stock, const QVariantMap& baseData)> showCondOrder;
    // The Hong Kong investor-identification consent.
    std::function<void()> hkConsent;
    // The trade unlock of a trade type.
    std::function<void(int tradeType)> unlockTrade;
    // Whether the securities account is unlocked.
    std::function<bool()> hasLoginStockAccount;
    // The market-order reminder and the first-day warning: true when the order must stop.
    std::function<bool(int entrustType, int tradeType)> marketOrderReminder;
    std::function<bool(const QString& code, const QString& entrustType, int tradeType)> ipoPlaceOrderTip;
    // The custom quantity editor of the presets pop-up: {"isBuy", "tradeType"}.
    std::function<void(const QVariantMap& info)> showTradeNumLockSet;
    // Milliseconds of the repeat guard's clock.
    std::function<qint64()> clockMs;
    // Opens an address in the system browser.
    std::function<void(const QString& address)> openUrl;

    static QVTicketServices& current();
    static void resetForTesting();
};
