#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The typed-input and display rules of the attached take-profit/stop-loss form: the input filter
// of its four fields per market, the validity menu built from the offered dates, the price-type
// texts and codes, the shown trigger price of a spread leg and a stored date as the validity
// button shows it. Headless; every function is pure.
namespace TakeProfitStopLossRules {

// The field's text after a keystroke (separators removed). oldText is what a value above
// 1,000,000 falls back to: then nothing is answered. marketType: 0 Hong Kong, 1 A-share, 2 US.
std::optional<QString> inputFilter(const QString& text, int marketType, const QString& dataType, bool usOption);

// The validity menu's items: the first five dates, then the 10th, 20th and 60th with their day
// count ("(10日)"), each shown from its sixth character on.
QStringList validityMenu(const QStringList& dates);
// A chosen item's text up to its first "(".
QString validityTitleOf(const QString& item);
// "yyyy-MM-dd" as month/day and the weekday word ("12/18周五"); "" for another text.
QString judgeCurrentDateIsWeekDay(const QString& date);

// Price types: 1 "指定价", 2 "最新价", 3 "买一价", 4 "卖一价".
QString priceTypeText(int code); // any other code: "买一价"
int priceTypeCode(const QString& text); // any other text: 1
QStringList priceTypeTitles();

// The leg's shown trigger price for a spread from the order price ("价格:10.500"); "" when the
// order price is not set or the spread is not above 0.
QString shownTrigger(const QString& currentPrice, const QString& spread, bool rise, int tradeType,
                     const QString& dataType, bool usOption);
// A price or spread written for the market (US options at most two decimals).
QString format(double value, int tradeType, const QString& dataType, bool usOption);

} // namespace TakeProfitStopLossRules
