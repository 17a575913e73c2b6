#pragma once

#include <QString>

#include <optional>

namespace qv {

// An exact decimal price: units / 10^scale. Trade screens carry prices as texts and step them on
// decimal grids; working on these instead of doubles keeps 1.015 from becoming 1.01499999...
// Magnitudes are those of prices and quantities (up to about 10^12 with up to 6 decimals).
struct DecimalPrice {
    qint64 units = 0;
    int scale = 0;

    // The number the double stands for, read through its shortest decimal text (so 0.1 + 0.2 is
    // 0.30000000000000004, but 1.015 is 1.015). Nothing for NaN, the infinities and magnitudes of
    // 10^12 and more.
    static std::optional<DecimalPrice> fromDouble(double value);
    // A decimal text read by the terminal's one text-to-number rule, then as above.
    static std::optional<DecimalPrice> fromText(const QString& text);

    // The same value written with `decimals` digits after the point, rounded half away from zero
    // when digits are dropped.
    DecimalPrice rescaled(int decimals) const;
    // Sum and difference, at the larger of the two scales.
    DecimalPrice plus(const DecimalPrice& other) const;
    DecimalPrice minus(const DecimalPrice& other) const;

    int sign() const { return units > 0 ? 1 : units < 0 ? -1 : 0; }
    double toDouble() const;
    // Written with exactly `decimals` digits after the point (rounded half away from zero).
    QString toText(int decimals) const;
    // Written with its own scale.
    QString toText() const { return toText(scale); }
};

// 10^n for 0 <= n <= 18.
qint64 powerOfTen(int n);
// The value written with `decimals` digits after the point, rounded half away from zero on its
// decimal value (12.3455 gives 12.346); numbers out of DecimalPrice's range fall back to the
// platform's rounding.
QString fixedDecimalText(double value, int decimals);

} // namespace qv
