#pragma once

#include "data/security/QVStockItem.h"
#include "net/trade/UserTradeModel.h"
#include "trade/model/orderactions/OrderCancelFlows.h"

#include <QPoint>
#include <QStringList>

#include <functional>

class CondOrder;
class QMenu;

// What the order actions of today's list ask of the rest of the program: their alerts and
// warnings, the trade unlock, the amendment window, the pop-up of a menu and the clock of the
// repeat guard. The defaults show the program's own windows; the application shell routes the
// amendment and the unlock to the dialog router, and tests answer without modal windows.
struct QVOrderActionServices {
    // "确认" / "取消" with the icon "QVTrade_answer" and, when asked, the "不再提醒" box.
    std::function<qv::OrderCancelFlows::AlertAnswer(const QString& title, const QString& text, bool withBox)> alert;
    // The same alert under a window title of its own (the condition list's "订单确认" over its "撤单");
    // unset, the list asks `alert`. The application shell installs titledMessageAlert.
    std::function<qv::OrderCancelFlows::AlertAnswer(const QString& windowTitle, const QString& title,
                                                   const QString& text, bool withBox)>
        titledAlert;
    // The rule book's warning: window title, text, message, icon name, buttons; 1000 for the first.
    std::function<int(const QString& title, const QString& text, const QString& message, const QString& icon,
                      const QStringList& buttons)>
        warning;
    // The trade unlock of a trade type.
    std::function<void(int tradeType)> unlockTrade;
    // The amendment window of an order, with its attached take-profit/stop-loss order or none.
    std::function<void(const QVStockItem& stock, int tradeType, const UserTradeModel& order, const CondOrder* attached)>
        openAmendment;
    // Shows a rebuilt right-click menu at a screen point.
    std::function<void(QMenu* menu, const QPoint& globalPos)> popUpMenu;
    // Saves a member preference on the server; unset, the list's trade request facade sends it.
    std::function<void(const QString& prefType, const QString& prefValue)> setMemberPreference;
    // Milliseconds of the repeat guard's clock.
    std::function<qint64()> clockMs;

    // The program's own alert with a window title apart from its message.
    // The alert's look in the current skin: its body, texts, buttons and the do-not-remind box,
    // whose square is drawn in the skin's border colour (filled with the text colour when ticked).
    static QString alertStyleSheet();
    static qv::OrderCancelFlows::AlertAnswer titledMessageAlert(const QString& windowTitle, const QString& title,
                                                                const QString& text, bool withBox);

    static QVOrderActionServices& current();
    static void resetForTesting();
};
