#pragma once

#include "trade/model/futures/QVSpTicketGuards.h"
#include "trade/model/futures/QVSpTicketRules.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>

namespace qv {

// The fields of a futures order (request 158), as texts.
struct SpOrderFields {
    QString stockCode;
    QString entrustPrice;
    QString entrustAmount; // without separators
    QString entrustBs;     // "1" buy, "2" sell
    QString entrustType;
    QString validTimeType;
    QString validTime;     // eight digits for validity 4, else empty
    QString orderOptions;  // "1" night-session limit order, else "0"
    bool operator==(const SpOrderFields&) const = default;
};

// What the confirmation window shows of an order: exactly what is sent.
struct SpConfirmTexts {
    QString titleKey;  // "买入" / "卖出"
    int orderType = 0;
    QString code;      // "code name"
    QString price;
    QString quantity;
    QString validity;  // the validity's title with the date row unless FAK or FOK
};

// Product information of a contract (request 169).
struct SpProductInfo {
    qint64 lotSize = 1;
    int decimals = 0;
    QString tick;       // tick size as text ("1", "0.25")
    QString contractSize;
    QString expiry;
    bool nightSession = false;
    QDate tradeDay;     // the trading day an order placed now belongs to (invalid: not given)
};

// The headless state of the futures order ticket: the contract and its quote, order type,
// validity with its date row and night-session box, the price lock and following, the price and
// quantity fields, maximum quantities and margin, the live pushes (throttled) and order-book
// clicks, and the order flow from a press to the fields of request 158. The view shows what it
// holds and forwards the user's actions and the facade's answers; the services reach the
// preference store and the rest of the application.
class SpTicketModel {
public:
    struct Services {
        std::function<QVariant(const QString& key)> preference;
        std::function<void(const QString& key, const QVariant& value)> setPreference;
        std::function<qint64()> clock;          // milliseconds, monotonic
        std::function<QDate()> today;           // the server's date
        std::function<bool()> nightSessionNow;  // the futures night session runs now
        std::function<bool()> accountUnlocked;  // the futures account is unlocked
        // The market-order reminder / knowledge checks: true stops the order.
        std::function<bool(int orderType)> marketOrderReminderStops;
        std::function<bool(bool isBuy, int shortType)> assessmentStops;
        // Subscribe (true) or cancel (false) the contract's snapshot and book pushes.
        std::function<void(bool subscribe)> subscription;
        // Ask the contract's quote and product information again.
        std::function<void()> requestQuote;
        // Tell the other tickets of the lock change (the "spPriceTitleSetKey" notification).
        std::function<void(int layout, int code)> shareLock;
    };

    enum class Button { Buy, Sell, CloseOut };

    struct Outcome {
        enum Kind { Nothing, Refused, Confirm, Send };
        Kind kind = Nothing;
        QString titleKey;    // the alert's window title ("错误提示", "提示")
        QString messageKey;  // the refusal
        bool withCancel = false;
        bool isBuy = true;
        SpOrderFields fields;
        SpConfirmTexts confirm;
    };

    explicit SpTicketModel(int layout, Services services = {});

    int layout() const { return m_layout; }
    void setLayout(int layout);

    // ---- Contract ----
    void setContract(const QString& code, const QString& codeShowed, const QString& name, const QString& dataType,
                     bool isHkFutures);
    void clearContract();
    bool hasContract() const { return !m_code.isEmpty(); }
    const QString& code() const { return m_code; }
    const QString& name() const { return m_name; }
    // The product information: tick, decimals, expiry, night session; with a lot size the
    // quantity field takes the lot (layout 3: the saved buy preset at its "selectRow"), or once
    // the host's fill number, unless a linked click's quantity is kept.
    void applyProductInfo(const SpProductInfo& info);
    // A quantity the host wants in the field with the next product information (a position row).
    void setHostFillNumber(const QString& number)
    {
        m_hostFill = number;
        m_hostFillPending = !number.isEmpty();
    }
    const QString& hostFillNumber() const { return m_hostFill; }
    // The saved quantity presets of the buy side ("dealSPBuySelectNum") for layout 3.
    std::function<QVariantMap()> buyPresets;
    // The quote answer: the prices, then the price field by the lock (unless a linked click's
    // price is kept).
    void applyQuote(const QString& last, const QString& bid, const QString& ask);
    // The two halves of applyQuote: the snapshot answer keeps the prices and forgets the tick and
    // decimals until the product information gives them again; the price field is filled once
    // that has arrived (or straight away when it is not asked).
    void setQuote(const QString& last, const QString& bid, const QString& ask);
    void fillFromQuote();
    const QString& tick() const { return m_tick; }
    const QString& expiry() const { return m_expiry; }
    bool supportsNight() const { return m_supportsNight; }
    // initialMargin: one lot's, worked at the market's price; marginPrice: that price (the last
    // price known when the answer came; empty: the quote's last price).
    void applyMaxAmount(qint64 positionAmount, const QString& initialMargin, const QString& ccy,
                        const QString& marginPrice = QString());
    const SpTicketRules::Quote& quote() const { return m_quote; }
    // The market's price the answered lot margin was worked at, once known.
    const QString& marginPrice() const { return m_marginPrice; }
    void setMarginPrice(const QString& price) { m_marginPrice = price; }
    double priceStep() const { return m_priceStep; }
    int decimals() const { return m_decimals; }
    qint64 lot() const { return m_lot; }
    qint64 positionAmount() const { return m_positionAmount; }
    bool hasMaxAmount() const { return m_hasMaxAmount; }
    int shortType() const { return SpTicketRules::shortTypeOf(m_positionAmount); }

    // ---- Order type and validity ----
    QList<int> orderTypes() const { return SpTicketRules::orderTypes(hasContract(), m_isHk); }
    int orderType() const { return m_orderType; }
    void setOrderType(int type);
    bool showsAuctionHint() const { return SpTicketRules::showsAuctionHint(m_code, m_orderType); }
    int validity() const { return m_validity; }
    void setValidity(int validity);
    const SpTicketRules::DateRow& dateRow() const { return m_dateRow; }
    // The day the validity names as today: the contract's trading day from its product
    // information (a Hong Kong contract's night session already belongs to the next business
    // day), else the server's date.
    QDate tradeDay() const;
    // A calendar choice; false when the day lies before that day (nothing changes).
    bool chooseDate(const QDate& day);
    bool nightBoxVisible() const { return SpTicketRules::nightBoxVisible(m_orderType, m_supportsNight); }
    bool nightTicked() const { return m_nightTicked; }
    void toggleNight() { m_nightTicked = !m_nightTicked; }

    // ---- Price lock ----
    int lockCode() const { return m_lockCode; }
    bool following() const { return m_following; }
    bool subscribed() const { return m_subscribed; }
    bool lockNotified() const { return m_lockNotified; }
    QString priceTitleKey() const { return SpTicketRules::lockTitleKey(m_lockCode, m_layout); }
    bool priceEditable() const { return SpTicketRules::priceEditable(m_lockCode, m_following); }
    // A choice in the lock menu.
    void chooseLock(int code);
    // Another ticket's (or this one's) lock change.
    void lockShared(int layout, int code, bool fromOther);
    // The follow tip was clicked.
    void toggleFollowing();

    // ---- Inputs ----
    const QString& priceText() const { return m_priceText; }
    const QString& quantityText() const { return m_quantityText; }
    // What the layout-3 buttons show as the last price.
    const QString& buttonLastPrice() const { return m_buttonLast; }
    // A typed price: the field's new text (or the last accepted one); true when it took the focus.
    bool typePrice(const QString& text);
    void stepPrice(bool up);
    void typeQuantity(const QString& text);
    void stepQuantity(bool up);
    void setQuantity(const QString& text);
    // Empties the price and quantity fields (a deletion in the code field).
    void clearInputs()
    {
        m_priceText.clear();
        m_currentPrice.clear();
        m_quantityText.clear();
    }
    QString marginText() const;

    // ---- Pushes and book clicks ----
    void snapshotPush(const QString& code, const QString& last);
    // The throttle's trailing write, when due; true when the price was written.
    bool pollThrottle();
    SpPushThrottle& throttle() { return m_throttle; }
    void bookPush(const QString& code, bool bidSide, const QString& price);
    // A level of this ticket's own order book was clicked.
    void ownLevelClick(const QString& code, const QString& price, const QString& number);
    // A level of a linked module: another contract is shown first, keeping the clicked price and
    // quantity through its first quote.
    void linkedLevelClick(const QString& code, const QString& codeShowed, const QString& name, const QString& dataType,
                          bool isHkFutures, bool tradable, const QString& price, const QString& number);

    // ---- Orders ----
    // The price sent for the given side now.
    QString priceToSend(bool isBuy) const;
    Outcome press(Button button, bool confirmationOn, bool tabIsBuy = true);
    // The confirmation window's confirm: the order captured at the press.
    Outcome confirm();
    void cancelConfirm() { m_pendingConfirm.reset(); }
    // The order's answer arrived (any code).
    void answered() { m_guard.answered(); }
    // The order has waited too long: true once, with the message of the unknown state.
    bool expireOrder() { return m_guard.expire(); }
    static QString unknownStateKey() { return QStringLiteral("委托结果未知，请在委托列表中确认后再下单"); }
    SpSubmitGuard& guard() { return m_guard; }

    // ---- Condition orders ----
    // The answer to the disclosure state (129): signed opens the condition-order window, else
    // the disclosure is shown first (its signing, 128, then opens the window).
    enum class CondEntry { OpenWindow, ShowDisclosure };
    static CondEntry condEntryFor(bool signed_) { return signed_ ? CondEntry::OpenWindow : CondEntry::ShowDisclosure; }
    // What the condition-order window is given: a new price-condition order of this trade type.
    static QVariantMap condOrderBaseData(int tradeType = 3)
    {
        return {{QStringLiteral("tradeType"), tradeType},
                {QStringLiteral("palceOrderType"), 0},
                {QStringLiteral("orderType"), 0}};
    }

private:
    QVariant pref(const QString& key) const { return m_services.preference ? m_services.preference(key) : QVariant(); }
    void storeLock(int code);
    void applyFollowingState();
    void leaveLock();
    void subscribe();
    void unsubscribe();
    void refreshDateRow();
    void pushDataFill(const QString& price);
    void retitle();
    std::optional<QString> inputRefusal(bool isBuy) const;
    SpOrderFields fieldsFor(bool isBuy) const;

    int m_layout = 0;
    Services m_services;
    SpPushThrottle m_throttle;
    SpSubmitGuard m_guard;

    QString m_code, m_codeShowed, m_name, m_dataType;
    bool m_isHk = false;
    bool m_isOldHk = false;
    SpTicketRules::Quote m_quote;
    QString m_lastPrice;   // the latest pushed (or, in layout 3, typed) last price
    QString m_buttonLast;  // the last price the layout-3 buttons show
    QString m_buttonBid, m_buttonAsk;
    double m_priceStep = 0;
    QString m_tick;
    int m_decimals = 0;
    qint64 m_lot = 0;
    QString m_expiry;
    // The contract's trading day as its product information gave it.
    QDate m_tradeDay;
    bool m_supportsNight = false;
    qint64 m_positionAmount = 0;
    bool m_hasMaxAmount = false;
    QString m_initialMargin, m_ccy, m_marginPrice;

    int m_orderType = SpTicketRules::kLimit;
    int m_validity = SpTicketRules::kToday;
    SpTicketRules::DateRow m_dateRow;
    bool m_nightTicked = false;

    int m_lockCode = 0;
    bool m_following = true;
    bool m_subscribed = false;
    bool m_lockNotified = false;
    bool m_fillPrice = true;
    bool m_fillNumber = true;
    QString m_hostFill;
    bool m_hostFillPending = false;

    QString m_priceText, m_currentPrice, m_quantityText;
    std::optional<Outcome> m_pendingConfirm;
};

} // namespace qv
