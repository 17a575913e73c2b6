#pragma once

#include <QString>

namespace qv {

// What the order input field (QVOrderTextFiledVC) lets through on each change of its text: the
// characters of its kind, one decimal point, the decimals of the market, a quantity that never
// starts with 0 and has at most nine digits, a price of at most 1,000,000. Works on texts only,
// so that the widget merely shows the result.
class OrderInputFilter {
public:
    // Field kinds.
    static constexpr int kCode = 0;
    static constexpr int kChoice = 1;
    static constexpr int kPrice = 2;
    static constexpr int kQuantity = 3;
    static constexpr int kOther = 4;

    struct Config {
        int kind = kCode;
        int tradeType = 0;     // 0 HK, 1 A-share, 2 US, 3 futures
        int stockType = 0;     // for the US option test
        QString dataType;      // "30002" allows three A-share decimals
        int decPlaces = 0;     // futures decimals
        bool needPercent = false;
        bool needThousands = false;
    };

    struct Result {
        QString text;      // what the field shows now
        bool report = true; // the change reaches the delegate
        int caret = -1;     // where the caret goes; -1 at the end
    };

    OrderInputFilter() = default;
    explicit OrderInputFilter(Config config) : m_config(std::move(config)) {}
    Config& config() { return m_config; }
    const Config& config() const { return m_config; }

    // Editing began with this text.
    void beginEditing(const QString& text) { m_oldInput = strip(text); }
    const QString& oldInput() const { return m_oldInput; }

    // The field's text changed to newText with the caret at caretPosition (after the change).
    Result filter(const QString& newText, int caretPosition);
    // The decimal limit of a text (one character cut per call when it has too many decimals).
    QString decimalPlaceprocessing(const QString& text);

    // ---- Order prices as sent ----
    // The highest order price a field takes.
    static constexpr double kMaxPrice = 1000000;
    // The decimals an order price of a trade market may carry: Hong Kong 3, A-shares 2 (3 for
    // data type "30002"), US 4 below 1 and 2 from 1, futures their contract's decimals.
    static int priceDecimals(int tradeType, const QString& priceText, const QString& dataType = {},
                             int futuresDecimals = 0);
    // The decimals of this field's market for a price text (a US option's price field limits
    // none: its price is sent with two).
    int priceDecimals(const QString& priceText) const;
    // An order price as it may be sent: a plain decimal (digits, at most one point, thousands
    // separators allowed) above 0 and at most kMaxPrice with no more than `decimals` decimals.
    // "1e308", "300.0000000001", "0x10" and "inf" are none.
    static bool isPlainPrice(const QString& text, int decimals);
    // The same where zeros past `decimals` change nothing: a quote writes a contract's price in
    // its market's decimals ("6105.000" of a contract priced in whole points).
    static bool isPlainPriceOfDecimals(const QString& text, int decimals);
    // What a refused order price says.
    static inline const QString kBadPrice = QStringLiteral("请输入正确的委托价格");

    // The text as shown: grouped by thousands when the field wants it (kinds 2 to 4).
    QString display(const QString& plain) const;
    static QString strip(const QString& text);

private:
    Config m_config;
    QString m_oldInput;
    int m_oldPriceLength = 0;
};

} // namespace qv
