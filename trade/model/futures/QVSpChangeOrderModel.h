#pragma once

#include "trade/model/futures/QVSpTicketModel.h"
#include "trade/model/futures/QVSpTicketRules.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

namespace qv {

// The form's price-lock codes (shared with the ticket through "SpPriceLockKey"): the same
// numbers, but 2 and 3 are ask 1 and bid 1 here while the ticket reads them as bid 1 and ask 1.
struct SpFormLock {
    enum Side { Last, Ask, Bid };
    // The one conversion of a stored code into the quote side the form fills from.
    static Side sideOf(int code) { return code == 2 ? Ask : code == 3 ? Bid : Last; }
    static QStringList menuKeys();             // "指定价", "最新价", "卖一价", "买一价"
    static QString titleKey(int code);          // "价格", "最新", "卖一", "买一"; empty for others
    static bool inMenu(int code) { return code >= 0 && code <= 3; }
};

// A futures position row and an order row, as the form reads them.
struct SpPositionRow {
    QString currentQty; // signed, negative for a short position
};
struct SpOrderRow {
    QString entrustId;
    QString entrustAmount;
    QString entrustPrice;
    QString entrustBs;      // "1" buy
    QString entrustTypeNum; // "0".."2"
    QString validType;      // "0".."4"
    QString validTypeDesc;  // yyyy/MM/dd for validity 4
    int orderOptions = 0;
};

// The headless amendment and close-out form: close-out of a futures position (a new order,
// request 158) or amendment of a pending futures order (price and quantity only, request 184).
// The view shows what it holds and forwards the user's actions and the facade's answers.
class SpChangeOrderModel {
public:
    struct Services {
        std::function<QVariant(const QString& key)> preference;
        std::function<void(const QString& key, const QVariant& value)> setPreference;
        std::function<QDate()> today;
        std::function<bool()> nightSessionNow;
        // Ask the quote (66) and the product information (169) again.
        std::function<void()> requestQuote;
        // Ask the quote (66) alone again (a new price lock fills from it).
        std::function<void()> requestPrice;
    };

    struct MaxAmount {
        qint64 positionAmount = 0;
        qint64 maxBuy = 0, maxSell = 0, maxShortBuy = 0, maxShortSell = 0;
        QString initialMargin, ccy;
        QString marginPrice; // the market's price the lot's margin was worked at (the last price known)
    };

    struct Outcome {
        enum Kind { Refused, Confirm, Send };
        Kind kind = Refused;
        QString messageKey;
        bool amend = false;
        bool isBuy = true;
        SpOrderFields fields;      // entrustType unused for an amendment
        QString entrustId;
        SpConfirmTexts confirm;
    };

    explicit SpChangeOrderModel(Services services = {});

    // ---- Fills ----
    void setContract(const QString& code, const QString& codeShowed, const QString& name);
    void fillPosition(const SpPositionRow& row);
    void fillOrder(const SpOrderRow& row);
    bool isChangeOrder() const { return m_isChangeOrder; }
    const QString& entrustId() const { return m_entrustId; }
    const QString& code() const { return m_code; }
    const QString& codeShowed() const { return m_codeShowed; }
    const QString& lastPrice() const { return m_last; }
    const QString& name() const { return m_name; }

    // ---- Answers ----
    void applyQuote(const QString& last, const QString& bid, const QString& ask);
    // tradeDay: the trading day an order placed now belongs to, as the product information gives
    // it (invalid: not given; the server's date stands for it).
    void applyProductInfo(const QString& tickText, qint64 lotSize, const QString& expiry, bool nightSession,
                          const QDate& tradeDay = QDate());
    void applyMaxAmount(const MaxAmount& amount);

    // ---- Side and available quantity ----
    bool isBuy() const { return m_isBuy; }
    qint64 positionsNum() const { return m_positionsNum; }
    QString availableTitleKey() const;    // "平仓", "可买", "沽空", "可卖"
    const QString& availableText() const { return m_available; }
    // An amendment's button says that it amends; a new or closing order's names its side.
    QString buttonTitleKey() const
    {
        if (m_isChangeOrder)
            return m_isBuy ? QStringLiteral("修改买单") : QStringLiteral("修改卖单");
        return m_isBuy ? QStringLiteral("买入") : QStringLiteral("卖出");
    }

    // ---- Choices ----
    static QList<int> orderTypes() { return {SpTicketRules::kLimit, SpTicketRules::kAuction, SpTicketRules::kMarket}; }
    int orderType() const { return m_orderType; }
    void setOrderType(int type);
    bool showsAuctionHint() const { return SpTicketRules::showsAuctionHint(m_code, m_orderType); }
    int validity() const { return m_validity; }
    void setValidity(int validity);
    int lockCode() const { return m_lockCode; }
    // The title of the price row; it stays as it was for a code outside the menu.
    const QString& priceTitleKey() const { return m_priceTitle; }
    void chooseLock(int code);
    bool priceRowVisible() const { return SpTicketRules::hasPriceRow(m_orderType); }

    // ---- Validity date row and night box ----
    const QString& dateText() const { return m_dateText; }
    bool dateTextVisible() const { return m_validity == 0 || m_validity == 3 || m_validity == 4; }
    bool calendarVisible() const { return m_validity == 4; }
    bool chooseDate(const QDate& day);
    bool nightBoxVisible() const { return SpTicketRules::nightBoxVisible(m_orderType, m_isSupportT1); }
    bool nightTicked() const { return m_nightTicked; }
    void toggleNight();

    // ---- Inputs ----
    const QString& priceText() const { return m_priceText; }
    const QString& quantityText() const { return m_quantityText; }
    bool priceEnabled() const { return m_priceEnabled; }
    // Masks: none without a code; the price row masked for auction and market orders.
    bool priceMasked() const { return m_code.isEmpty() || m_orderType != SpTicketRules::kLimit; }
    bool quantityMasked() const { return m_code.isEmpty(); }
    // True when the field should take the focus (a price above the maximum).
    bool typePrice(const QString& text);
    void typeQuantity(const QString& text);
    void stepPrice(bool up);
    void stepQuantity(bool up);
    // The initial margin of the order: a close-out holds none for the contracts it closes, only
    // for any beyond the position (they open the other way).
    QString marginText() const;
    double priceStep() const { return m_priceStep; }
    // A quoted price in the contract's decimals (as quoted until its tick is known).
    QString inContractDecimals(const QString& quoted) const;
    int decimals() const { return m_decimals; }

    // ---- Order ----
    Outcome press(bool confirmationOn) const;
    SpOrderFields fields() const;

    static QString validityText(int validity, const QString& dateText);

private:
    QDate today() const
    {
        if (m_tradeDay.isValid())
            return m_tradeDay;
        return m_services.today ? m_services.today() : QDate::currentDate();
    }
    void refreshDateRow();
    void setPriceTitle(int code);

    Services m_services;
    QString m_code, m_codeShowed, m_name;
    bool m_isChangeOrder = false;
    QString m_entrustId;
    bool m_isBuy = true;
    qint64 m_positionsNum = 0;
    qint64 m_closedQty = 0; // a close-out: the contracts of the position it closes
    std::optional<MaxAmount> m_amount;
    QString m_available = QStringLiteral("--");
    int m_orderType = 0;
    int m_validity = 0;
    int m_lockCode = 0;
    QString m_priceTitle = QStringLiteral("价格");
    bool m_nightTicked = false;
    bool m_needFillPrice = false;
    bool m_priceEnabled = true;
    QString m_currentPrice, m_priceText, m_quantityText;
    QString m_ask, m_bid, m_last;
    int m_decimals = 0;
    bool m_productKnown = false; // the contract's tick (and so its decimals) has come
    double m_priceStep = 0;
    qint64 m_numStep = 0;
    QString m_dateDue;
    QDate m_tradeDay;
    bool m_isSupportT1 = false;
    QString m_initialMargin, m_ccy, m_marginPrice;
    QString m_changeOrderAgeDate;
    QString m_dateText;
};

} // namespace qv
