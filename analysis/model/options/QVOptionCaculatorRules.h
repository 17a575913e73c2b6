// The option calculator's rules without widgets: the 19 rows of its form, the terms read from a
// contract's name, the remaining-time text, the filter of what the user types into a value
// field, the texts of the pricing request and of its results, and the contract list's filter by
// type and moneyness. Pure functions; the controller, the form and the list call them.
#pragma once

#include "analysis/model/options/QVOptionCaculatorModel.h"
#include "models/analysis/options/QVOptionChainModels.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>
#include <string>

class HqOptionPriceCalculateRequest;
class UsOptionBaseLineVO;

namespace qv::optcal {

// Row identifiers, as the controller and the form find the rows.
inline const QString kParentCode = QStringLiteral("parentCode");
inline const QString kOptionCode = QStringLiteral("optionCode");
inline const QString kStockPrice = QStringLiteral("stockPrice");
inline const QString kStrickPrice = QStringLiteral("strickPrice");
inline const QString kOptionType = QStringLiteral("optionType");
inline const QString kStartDate = QStringLiteral("startDate");
inline const QString kDueDate = QStringLiteral("dueDate");
inline const QString kLeftTime = QStringLiteral("leftTime");
inline const QString kCalType = QStringLiteral("calType");
inline const QString kPricingModel = QStringLiteral("riskFreeRate"); // the pricing model row, despite its name
inline const QString kVolatility = QStringLiteral("volatility");
inline const QString kRiskFreeRate = QStringLiteral("Risk-freeRate");
inline const QString kCaculate = QStringLiteral("caculate");
inline const QString kTheoreticalPrice = QStringLiteral("theoreticalPrice");
inline const QString kDelta = QStringLiteral("delta");
inline const QString kGamma = QStringLiteral("gamma");
inline const QString kTheta = QStringLiteral("theta");
inline const QString kVega = QStringLiteral("vega");
inline const QString kRho = QStringLiteral("rho");
// Volatility sources of the volatility row; the last one is the user's own.
inline const QString kVolImplied = QStringLiteral("volatility_Im");
inline const QString kVolHistory = QStringLiteral("volatility_Hi");
inline const QString kVolCustom = QStringLiteral("volatility_Cus");
inline const QString kDefaultCustomVol = QStringLiteral("50");
inline const QString kDefaultRiskFreeRate = QStringLiteral("0.004");
inline const QString kMaxRiskFreeRate = QStringLiteral("0.1");
inline const QString kRefreshIcon = QStringLiteral("QVBmp_refresh");
// The suffix of the start and expiry times.
inline constexpr const char* kEasternSuffix = "美东时间";
// The date formats of the base data, the contract list and the pricing request.
inline const QString kBaseDateFormat = QStringLiteral("yyyy/MM/dd HH:mm");
inline const QString kListDateFormat = QStringLiteral("yyyy/MM/dd");
inline const QString kPricingDateFormat = QStringLiteral("yyyy-MM-dd");

// The calculator's times are US Eastern wall-clock readings: a date and a time of day kept as
// UTC fields, so that their differences are wall-clock differences on any machine.
QDateTime wallClock(const QDate& date, const QTime& time);
// The reading of a start moment as the hosts give it: the server clock's Eastern stamp turned into
// a date (the Eastern wall clock when read in Beijing time).
QDateTime easternReading(const QDateTime& stampMoment);
// The base data's expiry ("yyyy/MM/dd HH:mm") as a wall-clock reading; none when it is not one.
std::optional<QDateTime> parseBaseDate(const QString& text);

// The 19 rows of the form in form order, as built for a new calculator.
QList<QVOptionCaculatorModelPtr> caculatorRows();

// The type letter (third part) and strike (fourth part) of a contract name of exactly four
// blank-separated parts; none for any other name.
struct ContractTerms {
    QString typeLetter;
    QString strike;
};
std::optional<ContractTerms> contractTerms(const QString& name);

// The remaining time from start to expiry (both wall-clock readings): "已到期" when the expiry lies
// before the start (*expired set), else days, hours and minutes as the form shows them; the
// empty text when either is missing or less than a minute is left.
QString leftTimeText(const std::optional<QDateTime>& start, const std::optional<QDateTime>& expire,
                     bool* expired = nullptr);

// What a value field keeps of a text the user has just edited.
QString filterInput(const QString& text);

// The volatility the pricing request carries: the percentage text's numeric value over 100, in
// single precision, written with six decimals ("35.5" -> "0.355000").
QString volatilityFraction(const QString& percentText);
// A pricing result as shown: its numeric value in single precision with three decimals; "--" for
// a figure the server could not work out (not a finite number: "nan", "inf").
QString resultText(const std::string& value);
// The note beside the rate: the dividend yield the contract is priced with, from its quote's
// dividend ratio in percent ("0.60" -> "股息率 0.60%"); empty when the quote names none.
QString dividendYieldNote(const QString& dividendRatioPercent);

// The inputs of one pricing request, as the form and the controller hold them.
struct PricingInputs {
    QString underlyingPrice;
    std::optional<QDateTime> expireDate;
    QString optionType;
    QString strikePrice;
    QString riskFreeRate;
    QString volatility; // percent
    QString calcType;
    QString pricingModelType;
    QString optionCode;
    QString parentCode;
};
void fillPricingRequest(const PricingInputs& in, HqOptionPriceCalculateRequest* out);

// The contract list's rows: a strike line's call, put or both (type 1, 2 or 0), each side only
// with a contract code, then filtered by moneyness (0 all, 1 in, 2 out of the money). With both
// sides listed the moneyness blanks one side of each row instead of dropping rows.
QList<QVUsOptionModel> filtrateWithArray(const QList<UsOptionBaseLineVO>& lines, quint64 listType,
                                         quint64 callOrPutType, quint64 priceType);

} // namespace qv::optcal
