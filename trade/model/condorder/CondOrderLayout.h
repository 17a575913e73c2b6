#pragma once

#include "proto/cond_order.pb.h"
#include "trade/model/condorder/CondOrderForm.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What the condition-order window and form show for their state, without widgets: the type names
// and titles, the window height, the condition types offered per market, the trigger-kind and
// order price-type menus (items, dimmed items, defaults), the rows each condition type shows, the
// tips, the session row and its lock, the direction and the place button's face, the holding's
// titles, the short-sell row, the recent-code lists and the tracked extreme of a modified
// trailing order. Class operations on values; the form (trade/condorder) shows what they answer.
class CondOrderLayout {
public:
    CondOrderLayout() = delete;

    // ---- Names and window ----
    // "价格条件" ... "网格条件" (any other type: "价格条件").
    static QString typeName(qint64 orderType);
    // "修改价格条件" ... (any other type: "修改价格条件").
    static QString modifyTitle(qint64 orderType);
    // The window title: the modify title in mode 1, "条件单" otherwise.
    static QString windowTitle(qint64 palceOrderType, qint64 orderType);
    // 480 wide; 436 high for the grid, 424 for another type in the US, 400 otherwise.
    static int windowHeight(int tradeType, qint64 orderType);
    // The market icon of the title bar and of the market menu's items.
    static QString marketIcon(int tradeType);
    static QString marketMenuIcon(int tradeType);
    // The usage event of a type ("" outside 0 to 6).
    static QString usageEvent(qint64 orderType);
    // The condition types offered (no grid for futures).
    static QList<qint64> offeredTypes(int tradeType);
    // The markets of the title's market menu, in the order 0, 2, 1, 3.
    struct Account {
        QString status;          // "6": securities account opened
        QString usStockStatus;   // "2": US trading account
        QString agtStockStatus;  // "2": A-share trading account
        bool aSharePermission = false;
        bool supportSpTrade = false;
    };
    static QList<int> marketMenu(const Account& account);

    // ---- Trigger kinds ----
    enum class Menu { ProCond, PriCond, LossCond, TimePriCond, EntrPri, EntrPri1, EntrPri2 };
    static bool isTriggerMenu(Menu menu);
    static QStringList triggerItems(qint64 orderType, Menu menu);

    // ---- Order price types ----
    // Title of a price-type code 0 to 8 ("买十价" ... "卖十价").
    static QString priceCodeTitle(int code);
    // The codes a market lists, in menu order (futures by the contract's kind; no security: the
    // Hong Kong list).
    static QList<int> priceCodes(int tradeType, bool hkFutures, bool hasSecurity = true);
    static QStringList priceTitles(int tradeType, bool hkFutures, bool hasSecurity = true);
    // The menu index of "指定价".
    static int assignIndex(int tradeType, bool hkFutures, bool hasSecurity = true);
    // The default index: "最新价"; futures "卖一价" for a short holding or a rebound buy, else
    // "买一价"; the price and time conditions "指定价".
    static int defaultIndex(const CondOrderForm& form);
    // An index kept from another list falls back to the default.
    static QString validIndex(const CondOrderForm& form, const QString& index);
    // Whether a price-type item can be chosen: never "指定价" for trailing and rebound; not
    // "买十价", "市价单" or "卖十价" in Hong Kong while the session switch applies.
    static bool priceItemEnabled(const CondOrderForm& form, int index, bool sessionApplies);
    // Resets the menus' chosen indexes to the defaults (trigger kinds "0").
    static void setPriceDefLockValue(CondOrderForm& form);
    // The chosen price type's title for the price field ("" for "指定价").
    static QString entrustPriceText(const CondOrderForm& form, bool secondLeg = false);
    static bool isAssign(const CondOrderForm& form, const QString& index);

    // ---- Session switch ----
    struct GreyMarket {
        QStringList preIpoList;
        qint64 preIpoDealStatus = 0; // 9: closed
        bool supportDarkConditionSheet = false;
    };
    // Whether the session switch applies to the security: the US always, A-shares and futures
    // never, Hong Kong a listed grey-market code while the grey market is not closed and the
    // white list allows it.
    static bool sessionApplies(const CondOrderForm& form, const GreyMarket& grey);
    // Whether the session row (title and both buttons) is shown.
    static bool sessionRowShown(const CondOrderForm& form, bool sessionApplies);
    // Whether a chosen price type forbids the extended session (Hong Kong "买十价"/"卖十价",
    // US "市价单").
    static bool sessionBlocked(const CondOrderForm& form, bool sessionApplies);
    // The session row's switch after a price-type change or a support answer: allowGreyAfbf is
    // cleared when blocked; answers whether the lock mask lies over "允许" and what the radio
    // pair shows.
    struct SessionLock {
        bool masked = false;
        bool allowShown = false;
    };
    static SessionLock applySessionLock(CondOrderForm& form, bool sessionApplies);
    // "允许" or "不允许" clicked.
    static void allowClicked(CondOrderForm& form, bool allow, bool sessionApplies);

    // ---- Rows ----
    struct Rows {
        bool triggerArea = true, time = false, reference = false, trackTit = false, trackTxt = false;
        bool firstCondition = false, addCond = false, custom = false, secondCondition = false;
        bool secondPrice = false, orderAmount = true, validity = true, lineView = false;
        bool gridForm = false;
        QString costTit, trackTitText, proPriTit, lossPriTit, entrPri1Tit;
    };
    static Rows rowsOf(const CondOrderForm& form);
    // Whether the "自定义" box of the form's type is ticked (trailing and rebound only).
    static bool customTicked(const CondOrderForm& form);
    static QString tipsText(qint64 orderType);
    static QString codePlaceholder(qint64 orderType);
    // Market-dependent labels: the amount title and the session title.
    static QString amountTitle(int tradeType);
    static QString sessionTitle(int tradeType);

    // ---- Direction ----
    struct Face {
        bool isBuy = true;
        QString buyTitle;       // the buy button's title
        bool sellVisible = true;
        bool sellSelected = false;
        QString submitTitle;    // "买入", "卖出", "提交" (grid) or "解锁交易"
        QString submitBackground; // skin colour names
        QString submitText;
    };
    // The direction switch given the buy (true) or sell button. marketShorts: the market allows
    // short selling for the user (or futures).
    static Face directionSwitch(CondOrderForm& form, bool buyButton, bool loggedIn, bool marketShorts);
    // The button the type's rule sends to the switch: sell for types 2 and 3 or while on the
    // sell side, buy for type 4 and otherwise.
    static bool ruleButtonIsBuy(const CondOrderForm& form);

    // ---- Holdings ----
    struct HoldingTitles {
        QString proPriTit, trackTit, costTit;
    };
    // Titles of a trailing stop or a rebound buy by the holding's side (nothing for other types).
    static std::optional<HoldingTitles> holdingTitles(const CondOrderForm& form);
    // The reference field: "解锁即可获取" for type 2 while locked, else the cost price.
    static QString costPriTips(const CondOrderForm& form, bool loggedIn, const QString& costPrice);
    // The short-sell row.
    struct ShortRow {
        bool shown = false;
        bool noMasked = false;
        int topMargin = 10;
    };
    static ShortRow shortDealDefFill(CondOrderForm& form);

    // ---- Recent codes ----
    static QString recentCodeKey(int tradeType, bool entrustCode);
    // The code put at the head, without repeats, at most 10.
    static QStringList pushRecentCode(const QVariant& stored, const QString& code);

    // ---- Tracked extreme of a modified trailing order ----
    // From the list's records: the tracking label's text, or nothing when the record is not in
    // the list. The record's high and low are updated when given.
    static std::optional<QString> trackRefresh(CondOrder& modified, const QList<CondOrder>& listed);
};
