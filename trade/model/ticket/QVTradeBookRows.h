#pragma once

#include <QList>
#include <QString>

namespace qv {

// The ten rows of the trade pages' order book: which level a row shows (asks deepest first over
// bids best first; Hong Kong and A-shares five per side, the US and Singapore only the best of
// each), its label, the price text and its font, and the quantity bar. Pure functions.
class TradeBookRows {
public:
    TradeBookRows() = delete;
    static constexpr int kRows = 10;

    struct Level {
        QString price;
        QString quantity; // aggregate quantity as received (may carry a unit)
    };
    // Whether the row is an ask row (rows 0 to 4).
    static bool isAskRow(int row) { return row < 5; }
    // Index into the side's levels for the row, -1 when the row stays empty.
    static int levelIndex(int row, int marketType, int askCount, int bidCount);
    // "卖5" ... "卖1", "买1" ... "买5" from the localised words.
    static QString label(int row, const QString& sellWord, const QString& buyWord);
    // The price as the row writes it; a missing price "0.000" (HK), "0.00" (A-share), "0.0000".
    static QString priceText(const QString& price, int marketType, int stockType, const QString& code);
    // Point size of the price by its length: 12 below 8 characters, 9 up to 10, 8 from 11.
    static int priceFontSize(const QString& text);
    // The largest quantity of the first five levels of both sides; 0 when none reads.
    static double maxQuantity(const QList<Level>& asks, const QList<Level>& bids);
    // The bar width for a quantity within the available width: proportional to the largest
    // quantity, at least 1, the whole width when no quantity reads; whole points.
    static int barWidth(double available, const QString& quantity, double maxQuantity);
    // The row's price against the reference: 1 above, -1 below, 0 equal (single precision).
    static int priceTrend(const QString& price, double closePrice);
    // Whole shares of a clicked quantity ("%.0f" of the read unit text); empty for none or 0.
    static QString fillNumber(const QString& quantity);
};

} // namespace qv
