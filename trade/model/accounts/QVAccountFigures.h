#pragma once

#include <QList>
#include <QString>

#include <optional>

class QVPositionModel;
class QVRiskControlModel;
class SpCycRateVo;
class SpFundInfoVo;
class SpHoldsVo;
class SimpleBysecurityCodesVO;

// The money arithmetic of the account summary and the positions list, without state: number
// formats, the risk level, a futures position's P/L from a price, its conversion into the display
// currency and the futures totals. Amounts arrive and leave as decimal text; they are read as
// doubles only to compute and written back with the formats named here.
namespace qv::accounts {

// Theme names of the figures' colours.
inline constexpr char kRiseColor[] = "kTheme_main_rise";
inline constexpr char kFallColor[] = "kTheme_main_fall";
inline constexpr char kSameColor[] = "kTheme_main_stop";
inline constexpr char kMainTextColor[] = "kTheme_t_main";
// The safe state takes the skins' green that reads on their backgrounds (it does not turn with
// the rise and fall colours); the other risk colours are fixed, the same in both skins.
inline constexpr char kSafeColor[] = "kTheme_Not_in_ccass_Green";
inline constexpr char kWarnColor[] = "#60B4F9";
inline constexpr char kDangerColor[] = "#FAB843";
inline constexpr char kLiquidationColor[] = "#FF3D3D";

// A decimal text as a number; an absent, empty or unreadable text reads 0 (grouping commas are
// allowed).
double number(const QString& text);
// Grouped with exactly two decimals; an empty or unreadable text gives "0.00".
QString grouped2(const QString& text);
// The display grouping of the futures figures: texts with "," unchanged, magnitudes below 100
// as "%.2f", others grouped with two decimals; an empty text reads "0.00".
QString thousands(const QString& text);
// A text that reads 0 loses its "-" (or, without one, its "+"): "-0.00" gives "0.00".
QString replaceAssignString(const QString& text);
// Rounded to cents, halves away from zero.
double roundCents(double value);
// "%.2f" of a value rounded to cents, "0.00" for zero (never "-0.00").
QString cents(double value);

// The risk level of a status code and ratio: its text (localised) and colour (a theme name or a
// fixed "#RRGGBB"). Without a ratio the level is "--" in the main text colour, except status "4":
// a liquidation is always shown.
struct RiskLevel {
    QString text;
    QString colorName;
};
RiskLevel riskLevel(const QString& statusCode, const QString& ratio);

// Today's P/L texts of a stock account from its statistics: the value, the rate and the theme
// colour name (by the rounded rate).
struct TodayProfit {
    QString value;
    QString rate;
    QString colorName;
};
TodayProfit todayProfit(const QString& profit, const QString& rateFraction, bool showTodayProfit);

// A futures position's P/L in its own currency at a price: n x (last - cost) x contract value for
// a long position, n x (cost - last) x contract value for a short one, 0 when flat.
double futuresProfit(const QString& currentQty, const QString& costPrice, const QString& lastPrice,
                     const QString& contractValue);
double futuresProfit(qint64 currentQty, double costPrice, double lastPrice, double contractValue);

// The rate from a contract currency ("HKD", "USD", "CNH", "JPY", "SGD") into the display currency
// (cashType 0 HKD, 1 USD, 2 CNH; other values read as HKD) from the funds' rate sets; nothing when
// the currency is not one of the five or its rate is empty or not above 0. A currency converted
// into itself has the rate 1 whatever the set says.
std::optional<double> displayRate(const SpFundInfoVo& funds, const QString& ccy, int cashType);
// The currency text of a display currency (request 159's currencyNo): "HKD", "USD", "CNH".
QString cashTypeCurrency(int cashType);

// The account summary and the positions list of one market each send the unified-buying-power
// request on their cycle of the holdings refresh interval; within one such cycle (less a second)
// of the last one for the same exchange another adds nothing (both only refresh the same flag),
// so the two together ask once a cycle, on whichever ticks their cycles fall. True when a request
// at nowMs (a monotonic clock) may go out, and then it is counted as sent.
qint64 unitedBuyPowerWindowMs();
bool unitedBuyPowerGate(const QString& exchange, qint64 nowMs);
void resetUnitedBuyPowerGate();

// The futures totals of one computation.
struct FuturesTotals {
    double unrealised = 0;  // S: the converted P/L, position by position rounded to cents
    double netAssets = 0;   // E: the received net assets plus S
    double marginCall = 0;  // iMargin - E when mMargin exceeds E, else 0
    int unconverted = 0;    // positions left out of S for want of a rate
};
// pnl: each position's P/L in its contract currency (std::nullopt: no figure yet, counts 0).
FuturesTotals futuresTotals(const SpFundInfoVo& received, const SpFundInfoVo& funds,
                            const QList<std::pair<QString, std::optional<double>>>& pnlByCcy, int cashType);

} // namespace qv::accounts
