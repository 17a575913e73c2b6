#pragma once

#include <QString>

#include <optional>

// Amounts written with a unit: the Chinese interface writes 万, 千万 and 亿 (萬, 千萬 and 億 in the
// traditional table), the English interface thousands, millions and billions (K, M, B, T). A
// screen that shows "1.23万" in Chinese shows the same amount as "12.3K" in English, never the
// English table's name of a Chinese unit ("10K") after a figure counted in 万.
namespace qv::units {

// Whether amounts take the Chinese units: the interface language and its text table are both
// Chinese (the application sets them together; were one English, the English units keep the
// figure right).
bool chineseUnits();

// The amount `figure` × `unitSize` that a Chinese screen writes as `figure` with `decimals`
// decimals and the unit `unitKey` ("万" for 10,000, "千万" for 10,000,000, "亿" for 100,000,000):
// exactly that in Chinese (the unit from the text table); in English the amount in K (below a
// million), M (below a billion), B or T, with the decimals that keep its last figure on the same
// place value (no fewer than none, no more than two beyond the Chinese ones, a figure of 1000
// stepping up to the next unit). A negative amount keeps its sign.
QString figureText(double figure, double unitSize, const char* unitKey, int decimals);

// The label of a field whose figure the user types in 万 (e.g. "≥ [50] 万"): 万 (萬) in Chinese,
// "×10K" in English, so that the typed figure means the same amount in both.
QString multiplierLabel(const char* unitKey);

// The amount a text of figureText (or any figure with one of the units of either language) stands
// for: "1.23万" 12300, "12.3K" 12300, "3.4亿" 340000000, "2.5M" 2500000, "1,234" 1234; nullopt for
// a text without a leading number.
std::optional<double> amountValue(const QString& text);

// A count of contracts (futures, options) or of shares with its unit: "3张" ("3張"), "3 contracts",
// and for one "1张", "1 contract"; "3股", "3 shares", "1 share". The count as shown (thousands
// separators kept).
QString contractsText(const QString& countText);
QString sharesText(const QString& countText);

} // namespace qv::units
