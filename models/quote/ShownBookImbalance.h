#pragma once

#include <QString>

#include <optional>

namespace qv {

// What an order book has on screen, for the base quote beside it: its 委比 is worked from the
// very levels the book shows (one, five or ten a side, as they stand after the last snapshot or
// push), so the two never tell of different moments of the book.
class ShownBookLevels {
public:
    virtual ~ShownBookLevels() = default;
    // Whether the book shows the security now, with levels or with a side or both reading "--"
    // (none yet, or none left: an auction matched, a listing not trading).
    virtual bool showsSecurity(const QString& securityCode) const = 0;
    // The summed quantities of the levels shown on each side for the security; false when the
    // book shows another security, or no level on either side.
    virtual bool shownQuantities(const QString& securityCode, double* bid, double* ask) const = 0;
};

// Posted (sender: the book) after a book redrew its levels; userInfo "securityCode".
inline const QString kShownBookLevelsChangedNotification = QStringLiteral("QVShownBookLevelsChanged");

// (bid - ask) / (bid + ask) x 100; none when both sides are empty or a side is negative.
std::optional<double> bookImbalancePercent(double bid, double ask);
// The figure as the quote answers write it: two decimals and a percent sign ("-12.50%").
QString bookImbalanceText(double percent);
// A level's quantity as received ("1200", "1.2K", "3.5万"); 0 for a placeholder, junk or less.
double levelQuantity(const QString& text);

} // namespace qv
