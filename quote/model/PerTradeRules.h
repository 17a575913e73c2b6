#pragma once

#include <QList>
#include <QString>
#include <QVariant>

class HqTradeDataVO;
class HqTradeStaticsVO;

// The rules of the tick lists and the deal statistics that need no widget: the big-trade rule,
// the time and price texts of a row, the redraw interval, the grid's capacity and trimming, the
// trading period and title of a list, the short number format of the statistics and the checks
// of the big-trade settings window. Pure functions; the screens in quote/ticks call them.
namespace qv::ticks {

// Periods of the tick screens: 1 regular (the only one outside the US), -1 pre-market,
// -2 after-hours, -3 overnight, 9 none chosen.
inline constexpr qint64 kPeriodRegular = 1;
inline constexpr qint64 kPeriodNone = 9;

// The per-account preference of the big-trade rule and the notification of a saved change.
inline const QString kPerDealSettingKey = QStringLiteral("QVPerDealWindowSettingKey");
inline const QString kPerDealSettingChangedNoty = QStringLiteral("QVPerDealSettingPereferenceChagedNoty");

// The direction of a tick by its type: "A" active buy, "V" active sell, "O" neutral; anything
// else carries none.
enum class TickDirection { None, Buy, Sell, Neutral };
TickDirection tickDirection(const QString& type);

// The list's redraw interval for the quote refresh frequency: max(pushFrequencyNum, 0.35) s.
double perTradeRedrawInterval(double pushFrequencyNum);
// Rows of a list view of that height: (height - 24 title) / 20, whole rows, never negative.
int perTradeRowCount(double viewHeight);
// Ticks a list with no row yet keeps (a view not laid out, or too low for a row): more than the
// tallest screen's two columns show, so the page that arrives before the first layout is drawn
// whole once the view has rows.
inline constexpr int kTicksKeptWithoutRows = 1000;
// Removes the oldest ticks (the front) until capacity fit; a capacity under 1 keeps the newest
// kTicksKeptWithoutRows.
void trimTicks(QList<HqTradeDataVO>& ticks, int capacity);

// The time column: Hong Kong and A-share (0, 1) the time as sent; US and market 3 (2, 3)
// characters 9 to 14 of a timestamp of 14 or more characters as "HH:mm:ss", else nothing;
// other markets nothing.
QString tickTimeText(const QString& time, qint64 marketType);
// The font size of a price text: 12 under 8 characters, 11 for 8 to 10, 10 for 11 or more.
double tickPriceFontSize(qsizetype length);

// The big-trade rule. settings: the stored preference value (a dictionary with "type" and
// "count"; absent, not a dictionary or empty means type 3); criticalValue: the page's average
// shares per trade. A-share quantities are in lots of 100 shares.
bool isBigTrade(const QString& quantity, const QString& price, qint64 marketType, const QVariant& settings,
                const QString& criticalValue);

// The current period of a list: the choice, else (auto-switch) the market's, limited to what
// the security supports; never 9.
qint64 currentPeriod(qint64 selected, bool autoSwitch, qint64 marketPeriod, bool supportBfAft,
                     bool supportOverNight);
// The list's title (A-share "分时成交", US by period, others "逐笔交易"), localised.
QString perTradeTitle(qint64 marketType, qint64 period);
// The regular item of the period menu (A-share "分时成交", US "盘中逐笔", others "逐笔交易").
QString perTradeRegularTitle(qint64 marketType);

// Whether a two-column list shows the compact statistics: never in one-column style; a US
// option, a non-US security or a futures type when live quotes are allowed; another US
// security only in the regular period with US quote level 101.
struct StatisticsShownInput {
    bool oneColumn = false;
    qint64 marketType = 0;
    bool usOption = false;
    bool futures = false;
    bool supportHQPush = false;
    qint64 period = kPeriodRegular;
    int usHqPermission = 0;
};
bool needShowDealsStatistics(const StatisticsShownInput& in);

// The short number format of the statistics: above 1,000,000 "%.1fM", above 1,000 "%.1fK",
// otherwise the text unchanged.
QString dealsShortNumber(const QString& text);
// The share text of a rate fraction: "%.2f%%" of rate x 100 (single precision); empty for empty.
QString dealsRateText(const QString& rate);

// The three widths of a rate bar: length = rate / maxRate x full (0 when maxRate is 0 or rate is
// empty), split by the row's buy, sell and neutral parts; a width between 0 and 1 becomes 1.
struct RateBar {
    double buy = 0, sell = 0, mid = 0;
    double length() const { return buy + sell + mid; }
};
RateBar rateBar(const HqTradeStaticsVO& row, double maxRate, double fullLength);
// Rows by rate, largest first (equal rates keep their order).
void sortByRate(QList<HqTradeStaticsVO>& rows);

// ---- The big-trade settings window ----
// Rows: 1 the amount (N x 10,000), 2 the volume (N shares), 3 ten times the average.
bool perDealCountInRange(int type, const QString& text);
QString perDealRangeMessage(int type);
// Whether the text reads wholly as a number (sign, decimals, exponent allowed).
bool isNumberStr(const QString& text);

} // namespace qv::ticks
