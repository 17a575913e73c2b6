// Quote snapshots: the full basic quote, the statistics push and the display fields derived from
// a snapshot's own values.
#include "models/chart/KLineCommon.h"
#include "models/chart/KLineCommonText.h"

#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "data/security/ModelValueTexts.h"
#include "data/security/QVStockModel.h"
#include "proto/basic_data.pb.h"
#include "proto/push.pb.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/reflection.h>

#include <cmath>

namespace {

using qv::fixedText;
using qv::percentText;

// Fills a security's model from quote data, then recomputes its display figures from the stored
// texts. A full quote arrives as a map, which basicDataDictionary can build from the protobuf
// message, and parseStockInfo copies it key by key; a push updates a smaller set of fields on the
// security already held. Both end in adjustStockInfoEntity, which reads the model and not the
// input, so raw fields have to be stored before it runs. Market and stock type must already be set
// on the model, because they choose volume units, optional groups and formulas.
bool isText(const QVariant& v)
{
    return v.typeId() == QMetaType::QString;
}

// Only a QString with at least one character passes. A field held as an integer fails, so the
// readers built on this test treat it as missing.
bool nonEmptyText(const QVariant& v)
{
    return isText(v) && !v.toString().isEmpty();
}

double num(const QString& text)
{
    return qv::textDoubleValue(text);
}

// The readers of one key, named after the rules of the full quote.
struct Reader {
    // Held by reference, so a Reader must not outlive the map it reads.
    const QVariantMap& info;

    bool has(const char* key) const { return info.contains(QLatin1String(key)); }
    QVariant value(const char* key) const { return info.value(QLatin1String(key)); }
    // The value unchanged; nothing when absent.
    std::optional<QString> copied(const char* key) const
    {
        // Presence of the key decides, not its content: a key with an empty text still yields a
        // value, and setIf then overwrites what the model held.
        const auto it = info.constFind(QLatin1String(key));
        if (it == info.constEnd())
            return std::nullopt;
        return qv::variantText(*it);
    }
    std::optional<QString> text(const char* key) const { return copied(key); }
    QString textOrZero(const char* key) const
    {
        // Missing, empty and non-text values all become "0", so the stored value is replaced in
        // each of these cases.
        const QVariant v = value(key);
        return nonEmptyText(v) ? v.toString() : QStringLiteral("0");
    }
    QString textOrEmpty(const char* key) const
    {
        // Same test as textOrZero, but for fields where a zero would read as a real figure.
        const QVariant v = value(key);
        return nonEmptyText(v) ? v.toString() : QStringLiteral("");
    }
    QString textOrDash(const char* key) const { return KLineCommon::_getValueFrom(info, QLatin1String(key)); }
};

// Leaves the model's earlier value in place when the key was absent, unlike the textOr... readers,
// whose fallback overwrites it.
template <class Setter>
void setIf(const std::optional<QString>& v, Setter set)
{
    if (v)
        set(*v);
}

// Such a warrant has no previous close to compare with, so adjustStockInfoEntity shows no change
// and no amplitude for it. The flag is read from the model and must be stored before that call.
bool isTodayListedHKWarrant(const QVStockModel& s)
{
    return s.marketType() == 0 && CommonTools::isWarrantType(int(s.stockType())) && s.isTodayListing() == u"1";
}

// Leaves the decision about what counts as no value to isValueNull, so that the derived figures
// share one rule.
bool hasValue(const QString& text)
{
    return !KLineCommon::isValueNull(QVariant(text));
}

} // namespace

// Walks the message's descriptor, so a new singular string, int32 or int64 field appears in the
// map under its proto name without a change here. Fields that were not set are inserted too, with
// their default value, so for a key of the message being present does not mean that the server
// sent it.
QVariantMap KLineCommon::basicDataDictionary(const HqBasicDataVo& data)
{
    using google::protobuf::FieldDescriptor;
    QVariantMap map;
    const auto* descriptor = data.GetDescriptor();
    const auto* reflection = data.GetReflection();
    for (int i = 0; i < descriptor->field_count(); ++i) {
        const FieldDescriptor* f = descriptor->field(i);
        // The singular getters used below must not be called on a repeated field.
        if (f->is_repeated())
            continue;
        const QString key = QString::fromStdString(f->name());
        switch (f->cpp_type()) {
        case FieldDescriptor::CPPTYPE_STRING:
            map.insert(key, QString::fromStdString(reflection->GetString(data, f)));
            break;
        case FieldDescriptor::CPPTYPE_INT32:
            // Integers stay integers in the map. A key that parseStockInfo reads through
            // nonEmptyText needs a string field; variantText is the way to read the others.
            map.insert(key, reflection->GetInt32(data, f));
            break;
        case FieldDescriptor::CPPTYPE_INT64:
            // int64_t can be a plain long, for which QVariant's constructors are ambiguous; the
            // cast picks one.
            map.insert(key, qlonglong(reflection->GetInt64(data, f)));
            break;
        default:
            break;
        }
    }
    // The message spells a few fields differently from the keys the quote parser reads (and
    // from the other quote answers); both names are offered, the parser's own winning.
    static const std::pair<const char*, const char*> aliases[] = {
        {"TurnOverRatio", "turnOverRatio"}, {"peTTM", "peTtm"},           {"dividendRatioTTM", "dividendRatioTtm"},
        {"avgPrice", "avePrice"},           {"floatMarketCap", "hkMarketCap"}, {"effectiveGearing", "leverage"},
    };
    for (const auto& [from, to] : aliases) {
        const QString key = QLatin1String(to);
        // The test is for the key alone, so a field of the parser's own name wins even when its
        // text is empty.
        if (!map.contains(key) && map.contains(QLatin1String(from)))
            map.insert(key, map.value(QLatin1String(from)));
    }
    return map;
}

// Treats the map as a complete quote: many missing keys reset their field to "0", an empty text or
// "--", and only the setIf fields keep an old value. A map with a few changed keys would therefore
// wipe the rest. An empty map changes nothing.
void KLineCommon::parseStockInfo(const QVariantMap& info, QVStockModel* entity)
{
    if (info.isEmpty() || !entity)
        return;
    QVStockModel& s = *entity;
    const Reader r{info};
    const qint64 m = s.marketType();
    const qint64 t = s.stockType();
    const bool hkExchangeIndex = m == 0 && CommonTools::isExchangeIndexType(int(t));

    // 1-2: status, identity and name.
    setIf(r.copied("securityStatusDescr"), [&](const QString& v) { s.setStatusDescr(v); });
    setIf(r.copied("securityStatus"), [&](const QString& v) { s.setStatus(v); });
    setIf(r.copied("tradeStatusDescr"), [&](const QString& v) { s.setTradeStatusDescr(v); });
    setIf(r.copied("tradeStatus"), [&](const QString& v) { s.setTradeStatusCode(v); });
    setIf(r.copied("spreadLevel"), [&](const QString& v) { s.setSpreadLevel(v); });
    setIf(r.copied("securityCode"), [&](const QString& v) { s.setSecurityCode(v); });
    if (nonEmptyText(r.value("name")))
        s.setName(r.value("name").toString());
    else if (nonEmptyText(r.value("securityName")))
        s.setName(r.value("securityName").toString());

    // 3-4: prices.
    s.setLastPrice(r.textOrZero("lastPrice"));
    setIf(r.text("midPrice"), [&](const QString& v) { s.setMidPrice(v); });
    setIf(r.text("highAndLow"), [&](const QString& v) { s.setHighAndLow(v); });
    // The percent sign is added here because the quote carries the bare number. When last price
    // and previous close both have a value, adjustStockInfoEntity writes this field again.
    setIf(r.text("highAndLowLimited"), [&](const QString& v) { s.setHighAndLowLimited(v + QLatin1Char('%')); });
    s.setOpenPrice(r.textOrZero("openPrice"));
    s.setPreClosePrice(r.textOrZero("preClosePrice"));
    setIf(r.copied("issueDate"), [&](const QString& v) { s.setIssueDate(v); });
    setIf(r.copied("strikeSide"), [&](const QString& v) { s.setStrikeSide(v); });
    setIf(r.copied("isTodayListing"), [&](const QString& v) { s.setIsTodayListing(v); });
    s.setPtpFlag(r.textOrZero("ptpFlag"));
    setIf(r.text("highPrice"), [&](const QString& v) { s.setHighPrice(v); });
    setIf(r.text("lowPrice"), [&](const QString& v) { s.setLowPrice(v); });
    s.setTurnOver(r.textOrEmpty("turnOver"));

    // 5: volume (Hong Kong indices show their turnover; A-shares count lots of 100).
    if (hkExchangeIndex) {
        // Reads back the turnover stored just above, so that setter has to stay ahead of this
        // block.
        s.setVolume(s.turnOver());
    } else {
        QVariant volume = r.value("volume");
        // Integer division drops an incomplete lot: 12,345 shares become "123". The check for the
        // key keeps a missing volume empty, where the conversion would have turned it into a
        // number.
        if (m == 1 && r.has("volume"))
            volume = QString::number(qv::textLongLongValue(qv::variantText(volume)) / 100);
        s.setVolume(nonEmptyText(volume) ? volume.toString() : QStringLiteral(""));
    }

    // 6-7: ratios, caps and the quote time.
    s.setTurnOverRatio(r.textOrZero("turnOverRatio"));
    s.setSwing(r.textOrZero("swing"));
    s.setPe(r.textOrZero("pe"));
    setIf(r.copied("netAsset"), [&](const QString& v) { s.setNetAsset(v); });
    setIf(r.copied("lastFourQuarterProfit"), [&](const QString& v) { s.setLastFourQuarterProfit(v); });
    s.setTotalMarketCap(r.textOrZero("totalMarketCap"));
    // Replaces the plain copy with a thousandth of the value at one decimal: 2,500,000 becomes
    // "2500.0".
    if (hkExchangeIndex)
        s.setTotalMarketCap(fixedText(num(qv::variantText(r.value("totalMarketCap"))) / 1000.0, 1));
    s.setTime(r.textOrEmpty("tradingDay"));
    s.setRelativeRatio(r.textOrEmpty("relativeRatio"));
    s.setPremiumOrDiscount(r.textOrEmpty("premiumOrDiscount"));
    {
        // Read with variantText, not textOrZero, so a lot size that arrives as a number is kept as
        // well.
        const QString lot = qv::variantText(r.value("lotSize"));
        s.setLotSize(lot.isEmpty() ? QStringLiteral("0") : lot);
    }

    // 8: data type.
    if (nonEmptyText(r.value("type")))
        s.setDataType(r.value("type").toString());

    // 9-10: marks and flags.
    s.setEntrustRatio(r.textOrZero("entrustRatio"));
    s.setHighest52(r.textOrZero("high52"));
    s.setLowest52(r.textOrZero("low52"));
    setIf(r.copied("high20"), [&](const QString& v) { s.setHigh20(v); });
    setIf(r.copied("low20"), [&](const QString& v) { s.setLow20(v); });
    s.setHighest(r.textOrZero("highest"));
    s.setLowest(r.textOrZero("lowest"));
    setIf(r.copied("avgCount"), [&](const QString& v) { s.setAvgCount(v); });
    setIf(r.copied("upCount"), [&](const QString& v) { s.setUpCount(v); });
    setIf(r.copied("downCount"), [&](const QString& v) { s.setDownCount(v); });
    setIf(r.copied("zdf5"), [&](const QString& v) { s.setZdf5(v); });
    setIf(r.copied("zdf20"), [&](const QString& v) { s.setZdf20(v); });
    setIf(r.copied("strikePrice"), [&](const QString& v) { s.setStrikePrice(v); });
    setIf(r.copied("premium"), [&](const QString& v) { s.setPremium(v); });
    s.setCasFlag(r.textOrEmpty("casFlag"));
    setIf(r.copied("marginFinance"), [&](const QString& v) { s.setMarginFinance(v); });
    setIf(r.copied("interestRate"), [&](const QString& v) { s.setInterestRate(v); });
    // The snapshot keeps the quote's "hstEmptyFlag" as qvzEmptyFlag.
    setIf(r.copied("hstEmptyFlag"), [&](const QString& v) { s.setQvzEmptyFlag(v); });
    s.setHuFlag(r.textOrEmpty("huFlag"));
    s.setEmptyFlag(r.textOrEmpty("emptyFlag"));
    s.setShenFlag(r.textOrEmpty("shenFlag"));
    s.setHsgtFlag(r.textOrEmpty("hsgtFlag"));
    s.setResidualValue(r.textOrEmpty("residualValue"));
    // The overnight trading flag is the snapshot's flag, not a price.
    if (nonEmptyText(r.value("overNightTradeFlag")))
        s.setOverNightTradeFlag(r.value("overNightTradeFlag").toString());

    // 11-12: related security and expiry.
    const QString related = r.textOrEmpty("code");
    if (!related.isEmpty())
        s.setRelatedSecurityCode(related);
    else
        setIf(r.copied("parentCode"), [&](const QString& v) { s.setRelatedSecurityCode(v); });
    // Dashes become dots, so "yyyy-MM-dd" is stored as "yyyy.MM.dd". For futures, US options and
    // type 201 a later "expireDate" replaces this text as it was sent.
    if (r.has("dueDate"))
        s.setDueDate(qv::variantText(r.value("dueDate")).replace(u'-', u'.'));
    setIf(r.copied("leverage"), [&](const QString& v) { s.setLeverage(v); });

    // 13-15: warrant and share figures ("--" when missing).
    s.setStreetGoodRatio(r.textOrDash("streetGoodRatio"));
    s.setStreetGoodQty(r.textOrDash("streetGoodQty"));
    s.setImpliedVolatili(r.textOrDash("impliedVolatili"));
    s.setExchangeRate(r.textOrDash("exchangeRate"));
    s.setRecoveryPrice(r.textOrDash("recoveryPrice"));
    s.setBreakevenPoint(r.textOrDash("breakevenPoint"));
    s.setLeverageRatio(r.textOrDash("leverageRatio"));
    s.setLTradeDate(r.textOrDash("lTradeDate"));
    s.setRightsIssueFirstDate(r.textOrDash("rightsIssueFirstDate"));
    setIf(r.copied("secCodeRe"), [&](const QString& v) { s.setSecCodeRe(v); });
    s.setPb(r.textOrDash("pb"));
    s.setPbNew(r.textOrDash("pbNew"));
    // The fallback hangs on the key being absent; an "exchange" that is present but has no value
    // does not lead to "marketType".
    s.setExchange(r.has("exchange") ? r.textOrDash("exchange") : r.textOrDash("marketType"));
    // Provisional for A-shares, whose own key overwrites it further down, and for any security
    // with a share base, where adjustStockInfoEntity computes the cap anew.
    s.setFloatMarketCap(r.textOrDash("hkMarketCap"));
    s.setTotShr(r.textOrDash("totShr"));
    s.setIssueShr(r.textOrDash("issueShr"));
    s.setEps(r.textOrDash("perProfit"));
    s.setPernetAssets(r.textOrDash("pernetAssets"));
    s.setAvgPrice(r.textOrDash("avePrice"));
    // The sell count feeds InVol and the buy count OutVol; exchanging the two keys would swap the
    // figures on display.
    s.setInVol(r.textOrDash("sellCount"));
    s.setOutVol(r.textOrDash("buyCount"));
    s.setDelta(r.textOrDash("delta"));
    s.setWarrantType(r.textOrDash("warrantType"));
    s.setUnderStckPrice(r.textOrDash("stockPrice"));
    s.setDividendRatio(r.textOrDash("dividendRatio"));
    s.setDividendRatioTtm(r.textOrDash("dividendRatioTtm"));

    // 16: inline warrants.
    if (t == 9) {
        s.setUpperStrike(r.textOrDash("upperStrike"));
        s.setLowerStrike(r.textOrDash("lowerStrike"));
        s.setNearUpperStrike(r.textOrDash("nearUpperStrike"));
        s.setNearLowerStrike(r.textOrDash("nearLowerStrike"));
        setIf(r.copied("potentialReturnRate"), [&](const QString& v) { s.setPotentialReturnRate(v); });
        setIf(r.copied("potentialLossRate"), [&](const QString& v) { s.setPotentialLossRate(v); });
    }

    // 17-18: TTM figures and A-share limits.
    s.setPeTtm(r.textOrDash("peTtm"));
    if (m == 1) {
        s.setIsSTStock(qv::textBool(qv::variantText(r.value("stFlag"))));
        s.setEpsTtm(r.textOrDash("epsTTM"));
        s.setUpPrice(r.textOrDash("upPrice"));
        s.setDownPrice(r.textOrDash("downPrice"));
        // Has to come after the general float cap above, which would otherwise overwrite it with
        // the value of "hkMarketCap".
        s.setFloatMarketCap(r.textOrDash("floatMarketCap"));
    }

    // 19-20: futures and US options.
    const bool usOption = CommonTools::isUSOptionTypeStockType(int(m), int(t));
    if (CommonTools::isFuturesType(int(t)) || usOption) {
        if (usOption) {
            s.setImpliedVolatility(r.textOrDash("impliedVolatility"));
            s.setGamma(r.textOrDash("gamma"));
            s.setVega(r.textOrDash("vega"));
            s.setTheta(r.textOrDash("theta"));
            s.setRho(r.textOrDash("rho"));
            setIf(r.copied("optionType"), [&](const QString& v) { s.setOptionType(v); });
            setIf(r.copied("riskFreeRate"), [&](const QString& v) { s.setRiskFreeRate(v); });
            setIf(r.copied("intrinsicValue"), [&](const QString& v) { s.setIntrinsicValue(v); });
            setIf(r.copied("timeValue"), [&](const QString& v) { s.setTimeValue(v); });
            setIf(r.copied("remainingTime"), [&](const QString& v) { s.setRemainingTime(v); });
            // Overrides the "leverage" copied earlier, so for a US option the effective gearing
            // wins when both keys are there.
            setIf(r.copied("effectiveGearing"), [&](const QString& v) { s.setLeverage(v); });
            setIf(r.copied("contractSize"), [&](const QString& v) { s.setContractSize(v); });
            setIf(r.copied("multiplier"), [&](const QString& v) { s.setMultiplier(v); });
            setIf(r.copied("optionExpiryType"), [&](const QString& v) { s.setOptionExpiryType(v); });
            setIf(r.copied("settlementTicker"), [&](const QString& v) { s.setSettlementTicker(v); });
            setIf(r.copied("settlementDateType"), [&](const QString& v) { s.setSettlementDateType(v); });
            setIf(r.copied("optionSecurityType"), [&](const QString& v) { s.setOptionSecurityType(v); });
        }
        // For US and Singapore futures this is the base of change and amplitude, so it must be
        // stored before the closing call to adjustStockInfoEntity.
        setIf(r.copied("preSettle"), [&](const QString& v) { s.setPreSettle(v); });
        setIf(r.copied("preOpenInterest"), [&](const QString& v) { s.setPreOpenInterest(v); });
        setIf(r.copied("expireDate"), [&](const QString& v) { s.setDueDate(v); });
        setIf(r.copied("realExpireDate"), [&](const QString& v) { s.setRealExpireDate(v); });
        // Goes through a whole number, so the stored text is a plain integer whether the map held
        // text or a number.
        s.setOpenInterest(QString::number(qv::textLongLongValue(qv::variantText(r.value("openInterest")))));
    } else if (t == 201) {
        // Of this group, type 201 takes only the expiry date.
        setIf(r.copied("expireDate"), [&](const QString& v) { s.setDueDate(v); });
    }

    // 21: identity kept, then the derived fields.
    s.setMarketType(m);
    s.setStockType(t);
    setIf(r.copied("spreadCode"), [&](const QString& v) { s.setSpreadCode(v); });
    // Comes last because it reads prices, share counts and ratios stored by nearly all the steps
    // above, and replaces several of them.
    adjustStockInfoEntity(&s);
}

// Applies a push to the security it belongs to. It brings no previous close, share counts or
// strike, so the derived figures combine the new price with those of the last full quote.
void KLineCommon::parsePushStockInfo(const StatisticsNotify& push, QVStockModel* entity)
{
    if (!entity)
        return;
    QVStockModel& s = *entity;
    // A push for another code is dropped before anything is written.
    if (QString::fromStdString(push.stockcode()) != s.securityCode())
        return;
    auto field = [](const std::string& v) { return QVariant(QString::fromStdString(v)); };
    // The stored value goes along with the pushed one, and _assignValue settles which of them the
    // field gets; the same pattern serves the other fields below.
    s.setLastPrice(_assignValue(field(push.lastprice()), s.lastPrice()));
    if (!push.tradingday().empty())
        s.setTime(_assignValue(field(push.tradingday()), s.time()));
    QString volume = QString::fromStdString(push.volume());
    if (s.marketType() == 1)
        volume = QString::number(qv::textLongLongValue(volume) / 100);
    // A zero volume does not replace the stored one. The test runs after the conversion to lots,
    // so an A-share push of 99 shares also counts as zero.
    if (num(volume) != 0)
        s.setVolume(_assignValue(QVariant(volume), s.volume()));
    // Written without a fallback, so an empty status in the push clears the stored one.
    s.setStatus(QString::fromStdString(push.status()));
    s.setTurnOver(_assignValue(field(push.turnover()), s.turnOver()));
    s.setRelativeRatio(_assignValue(field(push.quantityrelativeratio()), s.relativeRatio()));
    s.setCurrentVolume(_assignValue(field(push.currentvolume()), s.currentVolume()));
    s.setCurrentTurnOver(_assignValue(field(push.currentturnover()), s.currentTurnOver()));
    s.setPremiumOrDiscount(_assignValue(field(push.premiumordiscount()), s.premiumOrDiscount()));
    s.setHighPrice(_assignValue(field(push.high()), s.highPrice()));
    s.setLowPrice(_assignValue(field(push.low()), s.lowPrice()));
    s.setOpenPrice(_assignValue(field(push.open()), s.openPrice()));
    if (!push.timestamp().empty())
        s.setTimestamp(QString::fromStdString(push.timestamp()));
    s.setUnderStckPrice(_assignValue(field(push.stocklastprice()), s.underStckPrice()));
    adjustStockInfoEntity(&s);
}

// Recomputes the derived fields in place, each step guarded so that missing input leaves the
// earlier text standing. Later steps use what earlier code stored, such as volumes already in lots
// for A-shares. It runs again on every push, so the texts it writes must stay readable as numbers.
void KLineCommon::adjustStockInfoEntity(QVStockModel* entity)
{
    if (!entity)
        return;
    QVStockModel& s = *entity;
    const qint64 m = s.marketType();
    const int t = int(qv::clampInt(s.stockType()));
    // Prices are parsed once, before any setter runs, so all steps work on the same figures.
    const double last = num(s.lastPrice());
    const double high = num(s.highPrice());
    const double low = num(s.lowPrice());
    const bool futuresBase = CommonTools::isUSFuturesType(t) || CommonTools::isSingapFuturesType(t);
    // Shared by change and amplitude. With a base of 10.00, a last price of 10.50 is a change of 5
    // percent, and a high of 11.00 with a low of 10.00 is an amplitude of 10 percent.
    const double base = num(futuresBase ? s.preSettle() : s.preClosePrice());
    const bool listedToday = isTodayListedHKWarrant(s);

    // 1. Change and change percent.
    if (hasValue(s.lastPrice()) && hasValue(s.preClosePrice())) {
        double change = 0, percent = 0;
        if (listedToday) {
            // Change and percent keep their initial zeros for a warrant on its first day.
            s.setPreClosePrice(QStringLiteral(""));
        } else {
            change = last - base;
            // Dividing by the absolute base keeps the sign of the move when prices are negative:
            // from -2 to -1 is a change of 1 and 50 percent up, not down. A zero base gives 0
            // instead of a division by zero.
            percent = base == 0 ? 0 : change / std::fabs(base) * 100.0;
        }
        qint64 decimals = 0;
        // Called only for the number of decimals it reports, so the change is shown as finely as
        // the price: with three decimals, 0.5 becomes "0.500".
        floatPriceToString(last, m, t, s.securityCode(), &decimals);
        s.setHighAndLowLimited(percentText(percent));
        s.setHighAndLow(fixedText(change, int(decimals)));
    }

    // 2. Amplitude.
    if (!listedToday && hasValue(s.highPrice()) && hasValue(s.lowPrice()) && high != 0 && low != 0)
        s.setSwing(percentText(base == 0 ? 0 : (high - low) / std::fabs(base) * 100.0));
    else
        s.setSwing(QStringLiteral("0"));

    // 3. 52-week marks.
    if (hasValue(s.highest52()) && hasValue(s.highPrice()) && high > num(s.highest52()))
        s.setHighest52(s.highPrice());
    // The mark moves only outward, as the high mark does above: with a mark of 8.00, a low of 7.50
    // replaces it and one of 8.20 does not.
    if (hasValue(s.lowest52()) && hasValue(s.lowPrice()) && num(s.lowest52()) > low)
        s.setLowest52(s.lowPrice());

    // 4. Turnover ratio and float cap on the share base.
    const QString shares = m == 2 ? s.totShr() : s.issueShr();
    // Without a share count the ratio and float cap of the quote stay as they are.
    if (hasValue(shares)) {
        const double sh = num(shares);
        double ratio = 0;
        if (sh != 0) {
            // An A-share volume is in lots, so it is brought back to shares before the step to
            // percent: 50,000 lots on 100,000,000 shares give 0.0005, then 0.05, shown as 5
            // percent.
            ratio = double(qv::textLongLongValue(s.volume())) / sh;
            if (m == 1)
                ratio *= 100;
        }
        s.setTurnOverRatio(percentText(ratio * 100));
        s.setFloatMarketCap(fixedText(sh * last, 2));
    }

    // 5. Total market cap.
    if (!CommonTools::isIndexType(t) && !s.totShr().isEmpty())
        s.setTotalMarketCap(fixedText(num(s.totShr()) * last, 2));

    // 6. PE, PE TTM and PB of stocks.
    if (t == 0 || t == 200) {
        if (hasValue(s.eps()) && hasValue(s.lastPrice())) {
            const double eps = num(s.eps());
            const double pe = eps == 0 ? 0 : last / eps;
            // A loss or zero earnings has no meaningful multiple and shows "--"; a price of 50 on
            // earnings of 2.5 gives "20.00".
            s.setPe(pe <= 0 ? QStringLiteral("--") : fixedText(pe, 2));
        }
        // Market value over the profit of four quarters. A zero profit leaves the quote's figure
        // in place, while a loss gives a negative ratio, not the "--" used for PE.
        const double profit = num(s.lastFourQuarterProfit());
        if (profit != 0)
            s.setPeTtm(qv::numberText(num(s.totShr()) * last / profit));
        // The net assets per share only decide whether this runs; the divisor comes from netAsset
        // and totShr. Assets of 500 million on 100 million shares are 5 per share, so a price of
        // 10 gives "2.00".
        if (hasValue(s.pernetAssets()) && hasValue(s.lastPrice())) {
            const double totShr = num(s.totShr());
            const double perShare = totShr == 0 ? 0 : num(s.netAsset()) / totShr;
            s.setPbNew(fixedText(perShare == 0 ? 0 : last / perShare, 2));
        }
    }

    // 7. Average price.
    if (hasValue(s.volume()) && hasValue(s.turnOver())) {
        const double v = num(s.volume());
        const double amount = num(s.turnOver());
        // A-share lots are turned back into shares, since turnover is money: 210,000 over 200 lots
        // is 210,000 / 20,000 = 10.5. Left in lots, the average would be a hundred times too high.
        const double avg = v == 0 ? 0 : (m == 1 ? amount / (v * 100) : amount / v);
        s.setAvgPrice(floatPriceToString(avg, m, t, s.securityCode()));
    }

    // 8. Warrants and callable bull/bear contracts.
    if (t == 2 || t == 3) {
        const double u = num(s.underStckPrice());
        const double k = num(s.strikePrice());
        // Scales the warrant's price so that it can be set against the underlying and the strike.
        // The example below uses a price of 0.25, a rate of 100, a strike of 300 and an underlying
        // at 320, so p is 25.
        const double p = last * num(s.exchangeRate());
        // In the example 320 / 25 = 12.8; the next figure weighs this with delta, so a delta of
        // 0.5 gives "6.40".
        const double leverageRatio = p == 0 ? 0 : u / p;
        s.setLeverageRatio(fixedText(leverageRatio, 2));
        s.setLeverage(fixedText(num(s.delta()) * leverageRatio, 2));
        // These two codes use the call side's formulas; any other text, a missing type included,
        // takes the put side's.
        const bool call = s.warrantType() == u"DC" || s.warrantType() == u"BU";
        // The underlying price at which the holder is even: 25 + 300 = 325 for a call, 300 - 25 =
        // 275 for a put.
        const double breakeven = call ? p + k : k - p;
        const double premiumBase = call ? breakeven - u : u - breakeven;
        s.setBreakevenPoint(fixedText(breakeven, 2));
        // How far the underlying still has to move to break even, in percent and rounded up at the
        // second decimal: 5 / 320 is 1.5625 percent and becomes 1.57.
        s.setPremium(percentText(u == 0 ? 0 : std::ceil(premiumBase / u * 10000.0) / 100.0));
        // Distance to the recovery price as a share of the underlying: a recovery price of 304
        // gives 16 / 320, "5.00". It turns negative once the underlying is below that price.
        s.setRecoveryPriceRate(fixedText(u == 0 ? 0 : (u - num(s.recoveryPrice())) / u * 100.0, 2));
    }

    // 9. Inline warrants.
    if (t == 9) {
        const double u = num(s.underStckPrice());
        // Room left to each strike in percent of the underlying: at 100 between strikes of 95 and
        // 110 the results are "10.00" and "5.00". A negative value means that strike has been
        // passed.
        s.setNearUpperStrike(fixedText(u == 0 ? 0 : (num(s.upperStrike()) - u) / u * 100.0, 2));
        s.setNearLowerStrike(fixedText(u == 0 ? 0 : (u - num(s.lowerStrike())) / u * 100.0, 2));
    }

    // 10. US options.
    if (CommonTools::isUSOptionTypeStockType(int(m), t)) {
        // Only reformats the stored figures, with no calculation behind them. Each push reads back
        // the text written here, so textDoubleValue has to understand what percentText produces.
        s.setPremium(percentText(num(s.premium())));
        s.setImpliedVolatility(percentText(num(s.impliedVolatility())));
    }
}
