#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

namespace qv {

// The rules of the futures order ticket that need no widget: the order types of a contract's
// market, the validities and their date row, the price-lock codes and what each fills in, the
// filters of the price and quantity fields, stepping by tick and lot, the margin text, the
// recent-contract list and the quantity presets. Pure functions; the ticket's state
// (SpTicketModel) and its view apply them.
class SpTicketRules {
public:
    SpTicketRules() = delete;

    // Order types, sent as entrustType.
    static constexpr int kLimit = 0;
    static constexpr int kAuction = 1;
    static constexpr int kMarket = 2;
    // Validities, sent as validTimeType.
    static constexpr int kToday = 0;
    static constexpr int kFillAndKill = 1;
    static constexpr int kFillOrKill = 2;
    static constexpr int kToExpiry = 3;
    static constexpr int kToDate = 4;
    // Price-lock codes.
    static constexpr int kLockFixed = 0;
    static constexpr int kLockLast = 1;
    static constexpr int kLockBid = 2;
    static constexpr int kLockAsk = 3;
    static constexpr int kLockOpposite = 4;
    static constexpr int kLockMid = 5;
    // The advanced layout (buy, sell and close-out buttons, its own lock menu and key).
    static constexpr int kAdvancedLayout = 3;

    // ---- Order types ----
    // Menu order: Hong Kong futures offer limit and auction; every other contract (and the empty
    // ticket) limit, market and auction.
    static QList<int> orderTypes(bool hasContract, bool isHkFutures);
    // Simplified-Chinese key of a type's name ("限价单", "竞价单", "市价单"); empty for others.
    static QString orderTypeKey(int orderType);
    // The short key of a type's name ("限价", "竞价", "市价"), for a field too narrow for the
    // full one beside the condition button; empty for others.
    static QString shortOrderTypeKey(int orderType);
    // The auction-time hint: an auction or market order on a contract whose code begins with
    // HSI, MHI, HHI or MCH.
    static bool showsAuctionHint(const QString& securityCode, int orderType);
    static QString auctionHintKey();
    // Auction and market orders have no price row.
    static bool hasPriceRow(int orderType) { return orderType == kLimit; }

    // ---- Validity ----
    static QStringList validityKeys();
    // The date row of a validity: the title text (already localised) and which of its parts show.
    struct DateRow {
        bool titleVisible = false;
        bool calendarVisible = false;
        QString title;
        bool operator==(const DateRow&) const = default;
    };
    // today: the local date; expiry: the contract's expiry as the product information gives it.
    static DateRow dateRow(int validity, const QDate& today, const QString& expiry);
    // The date row after a calendar choice: the chosen day unless it lies before today.
    static std::optional<QString> chosenDateTitle(const QDate& chosen, const QDate& today);
    // The day of a date title ("2026-12-24收盘前"), invalid when it holds none.
    static QDate dateOfTitle(const QString& title);
    // validTime of an order: for validity 4 the eight digits of the date title, else empty.
    static QString validTimeOf(int validity, const QString& dateTitle);
    // The night-session box shows only for a limit order on a contract with a night session.
    static bool nightBoxVisible(int orderType, bool supportsNight) { return orderType == kLimit && supportsNight; }
    // orderOptions: "1" for a limit order with the night-session box ticked.
    static QString orderOptionsOf(int orderType, bool nightTicked)
    {
        return orderType == kLimit && nightTicked ? QStringLiteral("1") : QStringLiteral("0");
    }

    // ---- Price lock ----
    // The lock codes of a layout's menu, in menu order.
    static QList<int> lockMenu(int layout);
    static QString lockMenuKey(int code);
    // The price row's title key; empty for a code above 5 (the title stays).
    static QString lockTitleKey(int code, int layout);
    // "kSpAdvancedTradePriLockKey" for the advanced layout, "SpPriceLockKey" for the others.
    static QString lockPreferenceKey(int layout);
    // A stored lock code: a number from 0 to 5; anything else (absent included) reads as 0.
    static int lockCodeFromPreference(const QVariant& stored);
    // What the price field shows for a lock code: the last price (0, 1), bid 1 (2), ask 1 (3),
    // the word for the opposite price while following and nothing when not (4), the middle of
    // bid and ask on the tick (5; empty when either is 0). A missing quote value gives "".
    struct Quote {
        QString last;
        QString bid;
        QString ask;
    };
    static QString fillPrice(int code, bool following, const Quote& quote, const QString& spreadStr);
    // The middle of bid and ask on the tick grid, or "" when either is missing or 0.
    static QString midPrice(const QString& bid, const QString& ask, const QString& spreadStr);
    // The price field is editable unless the opposite-price lock is following.
    static bool priceEditable(int code, bool following) { return !(code == kLockOpposite && following); }
    static QString followTipKey(bool following);

    // ---- Input ----
    // The digit filter of the price and quantity fields, judging the last character typed
    // (separators removed first).
    static QString digitFilter(const QString& text, int decimals);
    // The quantity field after a change: at most nine digits, filtered, grouped from 100 up;
    // "0" shows as empty.
    static QString cleanQuantity(const QString& text, int decimals);
    // The price field after a change. rejected: the field goes back to the last accepted price;
    // focus: the field takes the keyboard focus (a price above 1,000,000).
    struct PriceEdit {
        QString text;
        bool rejected = false;
        bool focus = false;
        bool operator==(const PriceEdit&) const = default;
    };
    static PriceEdit cleanPrice(const QString& text, const QString& currentPrice, int decimals);
    static constexpr double kMaxPrice = 1000000.0;
    // A price in a contract's decimals, as the quotes and order lists write it ("2000" of a
    // one-decimal contract reads 2000.0); an empty text or one that is no number as given.
    static QString inDecimals(const QString& price, int decimals);
    // The decimals a limit price may carry before the contract's tick is known (the server holds
    // the price to the tick).
    static constexpr int kDecimalsBeforeTick = 8;

    // ---- Stepping ----
    // The last digit of the tick written with the price decimals (0.05 -> 5, 1 -> 1, 10 -> 0).
    static int endFigure(double priceStep, int decimals);
    // The price after a plus or minus; nothing when the tick is 0 (the field keeps its text).
    static std::optional<QString> stepPrice(const QString& priceText, bool up, double priceStep, int decimals);
    // The quantity after a plus or minus, grouped; nothing when the lot is 0.
    static std::optional<QString> stepQuantity(const QString& quantityText, bool up, qint64 lot);

    // ---- Maximum quantities and margin ----
    // 0 long, 1 short, 2 none.
    static int shortTypeOf(qint64 positionAmount) { return positionAmount > 0 ? 0 : positionAmount < 0 ? 1 : 2; }
    // The margin of the entered quantity (1 lot when empty or 0): "25,000.00HKD".
    static QString marginText(const QString& initialMargin, const QString& quantityText, const QString& ccy);
    // The same at the order's price: a lot's margin worked at marginPrice follows the order's
    // price when both are known (above 0), as the order freezes it; else as answered.
    static QString marginText(const QString& initialMargin, const QString& quantityText, const QString& ccy,
                              const QString& orderPrice, const QString& marginPrice);
    static QString marginAtPrice(const QString& initialMargin, const QString& orderPrice, const QString& marginPrice);

    // ---- Trading day ----
    // The trading day an order placed at a moment belongs to, from the contract's sessions (axis
    // order, exchange wall clock) and the moment on that clock: the day's own until its last
    // session closes, the next weekday's from then on (a night or evening session that opens after
    // the close belongs to the next day); a weekend moment belongs to the Monday. Invalid without
    // sessions or a moment.
    struct Session {
        int start = 0, end = 0; // minutes after midnight; end not after start runs past midnight
    };
    static QDate orderTradingDay(const QList<Session>& sessions, const QDateTime& exchangeNow);

    // ---- Recent contracts and presets ----
    static QString recentKey() { return QStringLiteral("SPDealSearchCodeKey"); }
    static constexpr int kRecentLimit = 10;
    // The stored list after choosing a contract: its entry moved (or added) to the front when it
    // has a code, a data type and a name; at most ten. Bare code texts count as entries.
    static QVariantList pushRecent(const QVariant& stored, const QString& code, const QString& name,
                                   const QString& dataType);
    // The code of an entry (a text, or a dictionary's "code").
    static QString recentCode(const QVariant& entry);
    // The presets of "dealSPBuySelectNum", the default when none are stored.
    static QVariantMap presetsOr(const QVariantMap& stored);
    // The quantity a preset index gives: the entry after it ("不锁定" is never taken); "1" for a
    // negative index; empty when there is none.
    static QString presetQuantity(const QVariantMap& presets, int index);

    // Plain number of a text with separators (0 when it is none).
    static double number(const QString& text);
};

} // namespace qv
