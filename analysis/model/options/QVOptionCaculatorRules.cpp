/*
 * Builds the form's rows and converts between the texts on the form, the pricing request and the
 * contract list. Both easternReading and parseBaseDate end in wallClock, so leftTimeText can
 * subtract their results without a daylight-saving shift. Volatility passes through
 * volatilityFraction on its way into fillPricingRequest, and figures that come back are formatted
 * by resultText. filtrateWithArray first flattens the strike lines into single sides and then
 * applies the moneyness filter. No function keeps state between calls.
 */
#include "analysis/model/options/QVOptionCaculatorRules.h"
#include "analysis/model/options/QVOptionsProfitTool.h"

#include "core/base/QVLocalized.h"
#include "core/common/TextNumber.h"
#include "data/clock/QVTimestamper.h"
#include "proto/us_option.pb.h"

#include <QTimeZone>

#include <cmath>

namespace qv::optcal {

namespace {

QString percentTitle(const char* key)
{
    return QVLocalizedString(key) + QStringLiteral("(%)");
}

} // namespace

QDateTime wallClock(const QDate& date, const QTime& time)
{
    return QDateTime(date, time, QTimeZone::utc());
}

QDateTime easternReading(const QDateTime& stampMoment)
{
    if (!stampMoment.isValid())
        return {};
    // The conversion keeps the moment and changes only the reading, whose fields are then
    // relabelled as UTC. A moment of 01:30 UTC reads 09:30 in Beijing and is returned as 09:30 in
    // UTC fields.
    const QDateTime shown = stampMoment.toTimeZone(QVTimestamper::beijingZone());
    return wallClock(shown.date(), shown.time());
}

std::optional<QDateTime> parseBaseDate(const QString& text)
{
    // The length test has to come first, because it guarantees that index 10 exists. The 16
    // characters are ten for the date, one blank and five for the time.
    if (text.size() != kBaseDateFormat.size() || text.at(10) != u' ')
        return std::nullopt;
    const QDate date = QDate::fromString(text.left(10), QStringLiteral("yyyy/MM/dd"));
    const QTime time = QTime::fromString(text.mid(11), QStringLiteral("HH:mm"));
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return wallClock(date, time);
}

QList<QVOptionCaculatorModelPtr> caculatorRows()
{
    using M = QVOptionCaculatorModel;
    using S = QVOptionCaculatorSwitchModel;
    QList<QVOptionCaculatorModelPtr> rows;
    rows << M::modelWithStyle(M::StockSearch, kParentCode, QVLocalizedString("标的"));
    rows << M::modelWithStyle(M::Contract, kOptionCode, QVLocalizedString("期权合约"));
    auto price = M::modelWithStyle(M::TextInput, kStockPrice, QVLocalizedString("标的价格"));
    price->leftBtnIcon = kRefreshIcon;
    rows << price;
    rows << M::modelWithStyle(M::ReadOnly, kStrickPrice, QVLocalizedString("行权价格"));
    rows << M::modelWithStyle(M::ReadOnly, kOptionType, QVLocalizedString("期权类型"));
    rows << M::modelWithStyle(M::ReadOnly, kStartDate, QVLocalizedString("起始日期"));
    rows << M::modelWithStyle(M::ReadOnly, kDueDate, QVLocalizedString("到期日"));
    rows << M::modelWithStyle(M::ReadOnly, kLeftTime, QVLocalizedString("剩余时间"));
    auto calType = M::modelWithStyle(M::Switch, kCalType, QVLocalizedString("行权方式"));
    // The choice flagged true is also the first, the one setSwitchModels selects, so flag and
    // selection agree.
    calType->setSwitchModels({S::caculatorSwitchModelWithID(QStringLiteral("1"), QVLocalizedString("美式"), true),
                              S::caculatorSwitchModelWithID(QStringLiteral("2"), QVLocalizedString("欧式"), false)});
    rows << calType;
    auto model = M::modelWithStyle(M::Switch, kPricingModel, QVLocalizedString("定价模型"));
    model->rightText = QStringLiteral("Black-Scholes");
    // The tree choice's id "2" is the same text fillPricingRequest compares with before it sends a
    // step count.
    model->setSwitchModels(
        {S::caculatorSwitchModelWithID(QStringLiteral("1"), QStringLiteral("BAW"), true),
         S::caculatorSwitchModelWithID(QStringLiteral("2"), QVLocalizedString("二叉树(500步)"), false)});
    rows << model;
    auto vol = M::modelWithStyle(M::Volatility, kVolatility, percentTitle("隐含波动率"));
    vol->dropItems = {QVDropDownMenuItem::dropDownItemWithTitle(percentTitle("隐含波动率"), kVolImplied),
                      QVDropDownMenuItem::dropDownItemWithTitle(percentTitle("历史波动率"), kVolHistory),
                      QVDropDownMenuItem::dropDownItemWithTitle(percentTitle("自定义波动率"), kVolCustom)};
    rows << vol;
    auto rate = M::modelWithStyle(M::TextInput, kRiskFreeRate, QVLocalizedString("无风险利率"));
    rate->rightText = kDefaultRiskFreeRate;
    rows << rate;
    rows << M::modelWithStyle(M::Action, kCaculate, QVLocalizedString("计算"));
    rows << M::modelWithStyle(M::ReadOnly, kTheoreticalPrice, QVLocalizedString("理论价格"));
    rows << M::modelWithStyle(M::ReadOnly, kDelta, QStringLiteral("Delta"));
    rows << M::modelWithStyle(M::ReadOnly, kGamma, QStringLiteral("Gamma"));
    rows << M::modelWithStyle(M::ReadOnly, kTheta, QStringLiteral("Theta"));
    rows << M::modelWithStyle(M::ReadOnly, kVega, QStringLiteral("Vega"));
    rows << M::modelWithStyle(M::ReadOnly, kRho, QStringLiteral("Rho"));
    return rows;
}

std::optional<ContractTerms> contractTerms(const QString& name)
{
    if (name.isEmpty())
        return std::nullopt;
    // Empty parts are kept by the split, so two blanks in a row raise the count to five and the
    // name is rejected. The type letter must be a capital.
    const QStringList parts = name.split(u' ');
    // "AAPL 270115 C 185": the third part is the kind. A name of four other parts (one after the
    // underlying's name, "卡德拉 270115 购 185.00") tells no terms.
    if (parts.size() != 4 || (parts.at(2) != u"C" && parts.at(2) != u"P"))
        return std::nullopt;
    return ContractTerms{parts.at(2), parts.at(3)};
}

QString leftTimeText(const std::optional<QDateTime>& start, const std::optional<QDateTime>& expire, bool* expired)
{
    if (expired)
        *expired = false;
    // A missing or invalid moment counts as an interval of 0, so it leads to the empty text and
    // not to the expired one. An expiry equal to the start does the same.
    const bool both = start && expire && start->isValid() && expire->isValid();
    const double interval = both ? double(start->msecsTo(*expire)) / 1000.0 : 0.0;
    if (interval < 0) {
        if (expired)
            *expired = true;
        return QVLocalizedString("已到期");
    }
    // Fractions of a second are dropped. For 93780 seconds, d is 1, h is 26 % 24 = 2 and m is 1563
    // % 60 = 3, which reads "1天2时3分".
    const qint64 S = qint64(std::trunc(std::abs(interval)));
    const qint64 m = (S / 60) % 60;
    const qint64 h = (S / 3600) % 24;
    const qint64 d = S / 86400;
    auto piece = [](qint64 v, const char* unit) { return QString::number(v) + QVLocalizedString(unit); };
    QString out;
    if (S >= 86400) {
        out += piece(d, "天") + piece(h, "时");
        // From one day up the hours are written even when 0, and the minutes are left out only
        // when both are 0: two full days read "2天0时", one day and five minutes "1天0时5分".
        if (m > 0 || h > 0)
            out += piece(m, "分");
    } else if (h > 0) {
        out += piece(h, "时") + piece(m, "分");
    } else if (m > 0) {
        out += piece(m, "分");
    }
    return out;
}

QString filterInput(const QString& text)
{
    const qsizetype L = text.size();
    const bool dot = text.contains(u'.');
    const bool minus = text.contains(u'-');
    // The limit is eight characters, and a dot and a minus sign each raise it by one: "123456789"
    // is cut to "12345678", while "1234.5678" keeps all nine.
    if (L >= 9)
        return text.left(dot && minus ? 10 : (dot || minus) ? 9 : 8);
    // The last character is taken to be the surplus one, so "1.2." goes back to "1.2".
    if (text.count(u'-') >= 2 || text.count(u'.') >= 2)
        return text.left(L - 1);
    QString kept;
    for (const QChar c : text)
        if ((c >= u'0' && c <= u'9') || c == u'.')
            kept += c;
    // At most four decimals stay: "1.23456" has its dot at index 1, so the first six characters,
    // "1.2345", are kept.
    const qsizetype at = kept.indexOf(u'.');
    if (at >= 0)
        kept = kept.left(at + 1 + 4);
    return kept;
}

QString volatilityFraction(const QString& percentText)
{
    const float v = float(qv::textDoubleValue(percentText)) / 100.0f;
    return QString::asprintf("%f", double(v));
}

QString resultText(const std::string& value)
{
    QString text = QString::fromStdString(value).trimmed().toLower();
    // The sign is removed only from this copy, so that "-inf" and "+nan" are matched too; the
    // shown figure is read from the original value.
    if (text.startsWith(u'-') || text.startsWith(u'+'))
        text.remove(0, 1);
    bool ok = false;
    // Reading as a double and then narrowing also catches figures too large for single precision:
    // 1e39 is finite as a double but becomes infinite as a float, and shows "--".
    const double read = text.toDouble(&ok);
    if (text == u"nan" || text == u"inf" || text == u"infinity" || (ok && !std::isfinite(float(read))))
        return QStringLiteral("--");
    const float v = float(qv::textDoubleValue(QString::fromStdString(value)));
    return QVOptionsProfitTool::figureText(double(v));
}

QString dividendYieldNote(const QString& dividendRatioPercent)
{
    bool ok = false;
    const double percent = dividendRatioPercent.trimmed().toDouble(&ok);
    // Empty, non-numeric, infinite and negative ratios give no note, but zero passes and is shown
    // as 0.00%.
    if (!ok || !std::isfinite(percent) || percent < 0)
        return QString();
    return QVLocalizedString("股息率") + u' ' + QString::number(percent, 'f', 2) + u'%';
}

void fillPricingRequest(const PricingInputs& in, HqOptionPriceCalculateRequest* out)
{
    out->set_underlyingprice(in.underlyingPrice.toStdString());
    // Without a valid expiry the field is left unset. Only the date is sent; the time of day is
    // dropped by the format.
    if (in.expireDate && in.expireDate->isValid())
        out->set_expiredate(in.expireDate->toString(kPricingDateFormat).toStdString());
    out->set_optiontype(in.optionType.toStdString());
    out->set_strikeprice(in.strikePrice.toStdString());
    // The rate goes out as the text stands, unlike the volatility, which is turned from percent
    // into a fraction.
    out->set_riskfreerate(in.riskFreeRate.toStdString());
    out->set_vol(volatilityFraction(in.volatility).toStdString());
    if (in.pricingModelType == u"2")
        out->set_steps("500");
    out->set_calctype(in.calcType.toStdString());
    out->set_pricingmodeltype(in.pricingModelType.toStdString());
    out->set_targettype("3");
    out->set_optioncode(in.optionCode.toStdString());
    out->set_parentcode(in.parentCode.toStdString());
}

namespace {

QVUsOptionModel rowOf(const UsOptionBaseVO& side, bool call)
{
    QVUsOptionModel m;
    m.securityCode = QString::fromStdString(side.securitycode());
    m.securityName = QString::fromStdString(side.securityname());
    m.strikePrice = QString::fromStdString(side.strikeprice());
    m.flagInOut = side.flaginout();
    m.dataType = QString::fromStdString(side.datatype());
    // The type comes from the side the caller picked, with the same numbers that filtrateWithArray
    // takes as callOrPutType.
    m.callOrPutType = call ? QStringLiteral("1") : QStringLiteral("2");
    return m;
}

} // namespace

QList<QVUsOptionModel> filtrateWithArray(const QList<UsOptionBaseLineVO>& lines, quint64 listType,
                                         quint64 callOrPutType, quint64 priceType)
{
    QList<QVUsOptionModel> sides;
    // Each line's call is added before its put, so the result keeps the strike order and the two
    // sides of a strike stay neighbours.
    for (const UsOptionBaseLineVO& line : lines) {
        const bool takeCall = callOrPutType == 1 || callOrPutType == 0;
        const bool takePut = callOrPutType == 2 || callOrPutType == 0;
        if (takeCall && !line.call().securitycode().empty())
            sides << rowOf(line.call(), true);
        if (takePut && !line.put().securitycode().empty())
            sides << rowOf(line.put(), false);
    }
    QList<QVUsOptionModel> kept;
    // Choosing a type or a non-zero listType makes the list one-sided; there the moneyness filter
    // drops rows.
    const bool oneSide = listType != 0 || callOrPutType != 0;
    // Taken by value because the clean calls below alter the row.
    for (QVUsOptionModel m : sides) {
        if (oneSide) {
            // A row whose flagInOut is neither 1 nor 2 appears here only with priceType 0.
            if (priceType == 0 || (priceType == 1 && m.flagInOut == 1) || (priceType == 2 && m.flagInOut == 2))
                kept << m;
            continue;
        }
        if (priceType == 0) {
            kept << m;
        } else if (priceType == 1) {
            // No row is dropped in this mode, and priceType 2 makes the same two calls the other
            // way round. Any flag other than 1 takes the else branch, whereas the one-sided list
            // compares with 2 exactly.
            if (m.flagInOut == 1)
                m.cleanOutsidePriceData();
            else
                m.cleanWithinPriceData();
            kept << m;
        } else if (priceType == 2) {
            if (m.flagInOut == 1)
                m.cleanWithinPriceData();
            else
                m.cleanOutsidePriceData();
            kept << m;
        }
    }
    return kept;
}

} // namespace qv::optcal
