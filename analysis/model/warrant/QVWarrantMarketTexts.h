#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Texts and figures of the warrant market page, without widgets: amount texts, dates, shares,
// ratios, the update-time title, the tooltip rows and the page's refresh counter. Main thread only.
namespace QVWarrantMarketTexts {

// One trading day of warrant, CBBC and market turnover; every field is a decimal text, a missing
// or non-numeric text counts as 0 where a number is needed.
struct Day {
    QString tradeDate;
    QString marketTurnover, warrantTurnover, cbbcTurnover, otherTurnover;
    QString lpTurnover, spTurnover, callTurnover, putTurnover, bullTurnover, bearTurnover;
    QString marketWarrantTurnover, marketCbbcTurnover;
};

double number(const QString& text);

// Amount text of the page's panels: 万 from 10,000, 亿 above 100,000,000.
QString amountText(double v, int decimals = 2);
// Amount text of the day tooltip: like amountText with a 千万 step from a whole part of 10,000,001.
QString tipAmountText(double v, int decimals = 2);

// tradeDate with "/" for "-"; "----/--/--" when empty.
QString dateText(const QString& tradeDate);
// "<amount>(<share>%)" of value against base; the base 0 gives "--" for the share.
QString tipShareText(double value, double base);
// "a:b" where a = first/(first+second) in percent and b = 100 - a, each rounded half away from zero;
// shareOfSecond computes the second side's share and the first as its rest (bull:bear). A zero pair
// gives "0:0".
QString ratioText(double first, double second, bool shareOfSecond = false);

// Update-time title: placeholder until an answer with a time came.
QString updateTimePlaceholder();
// The new title for an answer's update time, or nothing when the answer carries none.
std::optional<QString> updateTimeTitle(const QString& updateTime);

// The market-turnover tooltip: date and three value texts (warrants, CBBCs, stocks); std::nullopt
// values for a day whose total is not positive (the caller keeps what it showed).
struct TurnoverTip {
    QString date;
    std::optional<QStringList> values;
};
TurnoverTip turnoverTip(const Day& day);

// One row of the share tooltip.
struct TipRow {
    QString title;
    QString value;
    QString colour; // swatch colour, "" for a ratio row
};
// The share tooltip's rows under its date, leaving out the hidden line indexes (0 long .. 5 bear).
QList<TipRow> shareTipRows(const Day& day, const QList<int>& hidden);
int shareTipHeight(const QList<int>& hidden); // 30 + 17 per row

// The six share lines: titles, colours and the value of a day.
QStringList lineTitles();
QStringList lineColours();
double lineValue(const Day& day, int line);
// Share of the day's market turnover of a line in percent (0 for a zero market).
double lineShare(const Day& day, int line);

// The turnover panel's three rows and pie percentages for today's answer.
struct TodayShares {
    bool valid = false;     // false: all three rows show "---(------)", the pie keeps its data
    QStringList rowTexts;   // three row texts
    QStringList percents;   // "10.10%", "8.08%", "81.82%"
};
TodayShares todayShares(double warrant, double cbbc, double stock, double market);
// Centre text when the pointer left the pie: warrants' and CBBCs' share together.
QString pieCombinedText(const QStringList& percents);

// Statistics value: "<v>%" or "----".
QString statisticText(const QString& value);

// The most active underlyings list: the five day titles ("MM-DD") from the first underlying with
// exactly five days, else none; the code without its market suffix; a day cell's three lines
// (the two kinds' shares of the market's warrant or CBBC turnover and their ratio).
QStringList topListDayTitles(const QList<QStringList>& tradeDatesOfUnderlyings);
QString codeWithoutMarket(const QString& code);
QStringList topListDayCell(const std::optional<Day>& day, bool cbbc);

// The page's refresh counter: every 60th timer tick is a minute tick; a forced refresh restarts.
class RefreshCounter {
public:
    struct Tick {
        bool timer;
        bool minute;
    };
    Tick next(bool timerTick);
    int count() const { return m_count; }

private:
    int m_count = 0;
};

} // namespace QVWarrantMarketTexts
