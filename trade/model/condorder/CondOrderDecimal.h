#pragma once

#include <QString>

#include <optional>

// Exact decimal arithmetic of the condition-order rules: prices and amounts read from their texts
// (or doubles, by their shortest decimal text) onto one fixed scale, so that comparisons at a
// boundary never depend on binary rounding. Values of prices and quantities only (|v| < 10^10).
namespace qv::condorder {

// A value at scale 10^8; nothing for an unreadable or out-of-range value.
using Fixed = __int128;
inline constexpr int kFixedDecimals = 8;
inline constexpr Fixed kFixedUnit = 100000000; // 10^kFixedDecimals
std::optional<Fixed> fixedOf(const QString& text);
std::optional<Fixed> fixedOf(double value);
// -1, 0 or 1; nothing when either side cannot be read.
std::optional<int> compareTexts(const QString& a, const QString& b);
// Whether num1 / den1 <= num2 / den2 for positive denominators (each pair at one scale).
bool ratioAtMost(Fixed num1, Fixed den1, Fixed num2, Fixed den2);

} // namespace qv::condorder
