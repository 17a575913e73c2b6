// The editing rules of the combination table's quantity and premium steppers, without their
// widgets: the premium sources of the drop menu, what a typed text becomes, where a plus or minus
// step lands and how a premium the user sets reaches the leg. The cells apply them; tests read
// them directly. Plain functions, main thread or any.
#pragma once

#include "models/analysis/options/QVOptsProfitStockModel.h"

#include <QList>
#include <QString>

#include <optional>

namespace qv {

// One entry of the premium-source menu.
struct CombinPriceSource {
    QString title;      // simplified-Chinese lookup key of the menu title
    QString identifier; // "BID", "ASK", "MID", "LAST"
    quint64 type;       // the row's selPriceType
};

class QVOptionCombinInputRules {
public:
    static constexpr double kMinPrice = 0.0;
    static constexpr double kMaxPrice = 100000.0;
    static constexpr double kPerPrice = 1.0;
    static constexpr qint64 kMinCount = 1;
    static constexpr qint64 kMaxCount = 100000;
    static constexpr qint64 kPerCount = 1;

    // The four sources in menu order: bid, ask, mid, last.
    static const QList<CombinPriceSource>& priceSources();
    // Identifier to type (0 for an unknown identifier) and back (empty above 3).
    static quint64 typeOfIdentifier(const QString& identifier);
    static QString identifierOfType(quint64 type);

    // The premium field's text for a leg: its premium, or "--" without one.
    static QString premiumText(const QVOptsProfitStockModel& row);
    static bool hasPremium(const QVOptsProfitStockModel& row);

    // A premium being typed. `shown` is what the field is to hold; `lockPrice` is set when the
    // text is a usable premium that the leg takes.
    struct PremiumEdit {
        QString shown;
        std::optional<QString> lockPrice;
    };
    static std::optional<PremiumEdit> premiumWhileTyping(const QString& text);
    // A plus (true) or minus step from a base premium: the new text ("%.2f"), or none when it
    // would leave the limits.
    static std::optional<QString> steppedPremium(const QString& base, bool plus);
    // The leg takes a premium the user set (typed or stepped): it is locked and both its locked
    // premium and the premium the analysis reads become the text.
    static void applyUserPremium(QVOptsProfitStockModel& row, const QString& price);

    // A quantity being typed: the field's new text.
    static QString countWhileTyping(const QString& text);
    // A plus or minus step from the committed quantity; none outside 1 to 100000 or without one.
    static std::optional<QString> steppedCount(const QString& countStr, bool plus);
};

} // namespace qv
