#pragma once

#include "backend/market/SimulatedMarket.h"

#include <QList>

#include <vector>

namespace backend {

// The size of the simulated universe the back end serves: the checked-in securities alone
// (a few hundred, what most tests need), or those and a market of real size generated from
// them at start.
enum class UniverseSize { Small, Full };

// The seed of the universe's rows (not of the market's walk: the universe stays the same
// whatever walk is asked for).
inline constexpr quint64 kUniverseSeed = 20261230;

// Parses "small" or "full"; false for anything else.
bool parseUniverseSize(const QString& text, UniverseSize* out);

// The securities the full universe adds to the checked-in ones: Hong Kong shares, funds,
// warrants, CBBC and inline warrants over the large underlyings, US shares and funds, A-shares of
// both exchanges and all four boards, and A-share funds. Invented names throughout, drawn from the
// same stock of name characters and foreign syllables as the checked-in firms. Sizes follow a
// market's: a few large firms carry most of the turnover and a long tail trades little; prices,
// lots, issued shares and volatility spread with size. The same seed gives the same rows on any
// machine (no standard-library distribution is used). Codes never repeat a checked-in one.
QList<SimSecurity> generatedUniverse(const QList<SimSecurity>& base, quint64 seed = kUniverseSeed);

// The full universe's composite indices over the added shares too (the rows from firstAdded
// on): each keeps its constituents and takes the largest added shares of its kind up to its
// size, weighted by market value; its volume, turnover and volatility are recounted from them.
// Hong Kong's indices (HSI, HSCEI, HSTECH, HSCI and HSCCI, the red chips of the main board) weigh
// their members by free-float market value with no member above kHkIndexWeightCap: the excess is
// shared out among the rest.
void widenIndices(QList<SimSecurity>& all, qsizetype firstAdded);

inline constexpr double kHkIndexWeightCap = 0.08;

// Weights in proportion to `values`, summing to 1, none above `cap` (those above are held at the
// cap and the excess is shared out among the others in proportion, until none is above). With too
// few values for the cap (cap times the number of positive values below 1) no weighting holds it:
// the cap is raised to one share of that number, which gives each value an equal weight.
std::vector<double> cappedWeights(const std::vector<double>& values, double cap);

// The share of a firm's shares in free float (0.50 to 0.99, fixed by its code): the float the
// company figures show.
double freeFloatRatio(const QString& code);

// Whether a generated Hong Kong share is a red chip (a firm incorporated outside the mainland and
// controlled from it): about one in twelve, fixed by its code.
bool isRedChip(const SimSecurity& security);

// Grows a market loaded from the checked-in securities to the full universe: the generated rows
// added (under the master version suffix "-full") and the composite indices widened over them.
// False, with the reason, when the market refuses the rows.
bool growToFullUniverse(SimulatedMarket& market, QString* error);

// Full pinyin and initials of a name as the security master spells it (Chinese characters by
// the universe's table, letters and digits kept upper-cased, everything else dropped); false
// when a Chinese character has no reading in the table.
bool spellName(const QString& name, QString* full, QString* abbr);

} // namespace backend
