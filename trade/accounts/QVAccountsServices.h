#pragma once

#include "data/security/QVStockItem.h"

#include <QPoint>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>

class QMenu;

// What the account summary and the positions list ask of the rest of the program: the dialog
// router's windows (funds pages, unified buying power, condition orders, settings), the stock
// page, the browser, and the pop-up of menus and of the modal last-trading-day alert. The
// defaults do what needs no router (menus, browser, alert); the application shell installs the
// router's, and tests answer without windows.
struct QVAccountsServices {
    // The funds menu: 0 deposit, 1 withdrawal, 2 securities/futures transfer, 3 unified buying power.
    std::function<void(int tag)> fundsAction;
    // The unified buying power sign-up window of the router.
    std::function<void()> unifyPurPower;
    // The condition-order window with a security and its base data.
    std::function<void(const QVStockItem& stock, const QVariantMap& baseData)> showCondOrder;
    // The main window's module (1 the stock page) with a security.
    std::function<void(int module, const QVStockItem& stock)> switchToModule;
    // The settings window at a setting type and sub-index.
    std::function<void(int type, int secondIndex)> showSettings;
    // Opens an address in the default browser.
    std::function<void(const QString& address)> openUrl;
    // Shows a rebuilt menu at a screen point.
    std::function<void(QMenu* menu, const QPoint& globalPos)> popUpMenu;
    // The modal alert with a title, an HTML text and buttons; the index of the pressed button.
    std::function<int(const QString& title, const QString& html, const QStringList& buttons)> modalAlert;
    // An analytics event without a value.
    std::function<void(const QString& key)> record;

    static QVAccountsServices& current();
    static void resetForTesting();
};
