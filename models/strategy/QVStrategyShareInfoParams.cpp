/*
 * Builds the picker's 10050 message from condition models and supplies the warrant screener's
 * choice rows, range rows and saved-plan codes. For the picker, stockPickerRequest turns the
 * market into an exchange letter, lets getStockRequestParamsWithConditions map each condition by
 * its key, then adds sort and language. For warrants, one constant table feeds both the range
 * models and the plan keys, so the two stay in step. The state kept here is the watchlist
 * provider, which must be installed before a request is built to have an effect on it; language
 * and issuers are read from the client config at call time.
 */
#include "models/strategy/QVStrategyShareInfo.h"

#include "core/base/QVLocalized.h"
#include "core/common/TextNumber.h"
#include "core/config/QVClientConfig.h"
#include "data/security/QVStockModel.h"
#include "proto/screener.pb.h"
#include "proto/warrant_futures_quote.pb.h"
#include "models/watchlist/QVOptionalStocksManager.h"

#include <QDate>

namespace {

// Holds the provider in a function-local static, so it is constructed on first use whatever the
// start-up order. The reference is returned so that the setter can assign through it.
QVStrategyShareInfo::WatchlistCodes& watchlistCodesProvider()
{
    static QVStrategyShareInfo::WatchlistCodes provider;
    return provider;
}

// An installed provider wins outright and the watchlist manager is then not consulted. Without
// one, a missing manager or "all" group gives an empty list, and null stocks are skipped.
QStringList currentWatchlistCodes()
{
    if (watchlistCodesProvider())
        return watchlistCodesProvider()();
    QStringList codes;
    QVOptionalStocksManager* manager = QVOptionalStocksManager::current();
    if (!manager || !manager->allGroup())
        return codes;
    for (const auto& stock : manager->allGroup()->stockArr)
        if (stock)
            codes << stock->securityCode();
    return codes;
}

// Turns an exchange choice into its request number. Numbers repeat between markets ("SSE" and
// "NASDAQ" are both "1"), so a number has meaning only together with the request's exchangeType.
// Any other id, the empty one included, gives an empty string.
QString exchangeNumber(const QString& id)
{
    if (id == u"SSE" || id == u"NASDAQ")
        return QStringLiteral("1");
    if (id == u"SZSE" || id == u"NYSE")
        return QStringLiteral("2");
    if (id == u"AMEX")
        return QStringLiteral("3");
    return QStringLiteral("");
}

std::string pickerText(const QString& text)
{
    return text.toStdString();
}

// Empty or unparsable text gives an invalid QDate, which the caller tests with isValid() to leave
// that bound unset.
QDate pickerSlashDate(const QString& text)
{
    return text.isEmpty() ? QDate() : QDate::fromString(text, QStringLiteral("yyyy/MM/dd"));
}

} // namespace

void QVStrategyShareInfo::setWatchlistCodesProvider(WatchlistCodes provider)
{
    // Replaces the previous provider. Passing an empty function brings back the reading of the
    // watchlist manager.
    watchlistCodesProvider() = std::move(provider);
}

// Exact, case-sensitive match. A key listed here takes the branch of the parameter builder that
// sends a cycle type, so a new indicator has to be added here or it would be sent as a numeric
// range.
bool QVStrategyShareInfo::isTechniqueCondition(const QString& key)
{
    static const QStringList keys{QStringLiteral("ma"),   QStringLiteral("ema"),  QStringLiteral("rsi"),
                                  QStringLiteral("macd"), QStringLiteral("boll"), QStringLiteral("kdj")};
    return keys.contains(key);
}

bool QVStrategyShareInfo::isCommonCondition(const QString& key)
{
    return key != u"exchangeCode" && key != u"indexCode" && key != u"industryCode" && key != u"conceptCode";
}

// Drops trailing zeros after the last dot, and the dot too when no decimals remain: "1.50" becomes
// "1.5" and "2.00" becomes "2". Text without a dot is returned as it is, so "100" keeps its zeros.
QString QVStrategyShareInfo::handleAfDotZeroStringWithString(const QString& text)
{
    const qsizetype dot = text.lastIndexOf(u'.');
    if (dot < 0)
        return text;
    qsizetype end = text.size();
    // Stopping just after the dot protects the integer part: for "10.0" the scan ends at the dot
    // and the zero of "10" survives.
    while (end > dot + 1 && text.at(end - 1) == u'0')
        --end;
    // No decimals are left, so the cut moves back onto the dot itself; "5." also ends up as "5".
    if (end == dot + 1)
        end = dot;
    return text.left(end);
}

// Every value other than 0 and 2 falls through to "A", not just market 1.
QString QVStrategyShareInfo::exchangeTypeForMarket(uint marketType)
{
    return marketType == 0 ? QStringLiteral("K") : marketType == 2 ? QStringLiteral("P") : QStringLiteral("A");
}

// Emits one parameter per usable condition, in the order given. Null models and a watchlist range
// without a choice are left out. The key decides which fields are filled, and the special keys
// must be tested before the final branch, which treats anything unrecognised as a numeric range.
QList<PickerConditionParam> QVStrategyShareInfo::getStockRequestParamsWithConditions(
    const QVStrategyConditionModels& conditions)
{
    QList<PickerConditionParam> out;
    for (const QVStrategyConditionModelPtr& model : conditions) {
        if (!model)
            continue;
        PickerConditionParam p;
        const QString key = model->conditionId();
        p.set_key(pickerText(key));
        // Dates are reformatted from "yyyy/MM/dd" to "yyyyMMdd". Each bound is handled alone, so a
        // range open at one end sends only the other bound.
        if (key == u"listingDate") {
            const QDate from = pickerSlashDate(model->minStr());
            const QDate to = pickerSlashDate(model->maxStr());
            if (from.isValid())
                p.set_minval(pickerText(from.toString(QStringLiteral("yyyyMMdd"))));
            if (to.isValid())
                p.set_maxval(pickerText(to.toString(QStringLiteral("yyyyMMdd"))));
            p.set_pickfieldtype("6");
        } else if (key == u"selectRange") {
            if (model->selectArr().isEmpty())
                continue; // no choice: no restriction at all
            // The choice only switches the restriction on; the values sent are the watchlist codes
            // at the moment of the call, not the ids of the chosen items.
            for (const QString& code : currentWatchlistCodes())
                if (!code.isEmpty())
                    p.add_value(pickerText(code));
        } else if (key == u"exchangeCode") {
            p.set_pickfieldtype("1");
            for (const QVDropDownMenuItem& item : model->selectArr())
                p.add_value(pickerText(exchangeNumber(item.itemID())));
        } else if (key == u"indexCode" || key == u"newHighestPrice") {
            // Ids are passed on unchanged, an empty one included, unlike the industry and concept
            // branch below, which drops empty ids.
            p.set_pickfieldtype("1");
            for (const QVDropDownMenuItem& item : model->selectArr())
                p.add_value(pickerText(item.itemID()));
        } else if (key == u"industryCode" || key == u"conceptCode") {
            p.set_pickfieldtype("2");
            for (const QVDropDownMenuItem& item : model->selectArr())
                if (!item.itemID().isEmpty())
                    p.add_value(pickerText(item.itemID()));
        } else if (isTechniqueCondition(key)) {
            p.set_pickfieldtype("1");
            // For the technical keys, tempStr carries the cycle that the indicator is evaluated
            // on.
            p.set_cyctype(pickerText(model->tempStr()));
            // "boll" uses both selections: the second list supplies the values, while the last
            // item of the first list becomes techparam, or an empty text when nothing is chosen.
            // The other indicators send the first list as values.
            if (key == u"boll") {
                for (const QVDropDownMenuItem& item : model->selectSecondArr())
                    p.add_value(pickerText(item.itemID()));
                p.set_techparam(model->selectArr().isEmpty() ? std::string() : pickerText(model->selectArr().last().itemID()));
            } else {
                for (const QVDropDownMenuItem& item : model->selectArr())
                    p.add_value(pickerText(item.itemID()));
            }
        } else {
            p.set_pickfieldtype("6");
            // The bounds are sent as the model holds them, with the unit beside them rather than
            // multiplied in: "5" under "10000" goes out as minval "5" and unitval "10000". An
            // empty unit leaves unitval unset, but both bounds are set even when empty.
            if (!model->unitString().isEmpty())
                p.set_unitval(pickerText(model->unitString()));
            p.set_maxval(pickerText(model->maxStr()));
            p.set_minval(pickerText(model->minStr()));
        }
        out.append(p);
    }
    return out;
}

StockPickerQueryListRequest QVStrategyShareInfo::stockPickerRequest(uint marketType,
                                                                    const QVStrategyConditionModels& conditions,
                                                                    const QString& orderBy, const QString& order)
{
    StockPickerQueryListRequest r;
    r.set_exchangetype(pickerText(exchangeTypeForMarket(marketType)));
    for (const PickerConditionParam& p : getStockRequestParamsWithConditions(conditions))
        *r.add_condition() = p;
    r.set_orderby(pickerText(orderBy.isEmpty() ? QStringLiteral("highAndLowLimited") : orderBy));
    r.set_order(pickerText(order.isEmpty() ? QStringLiteral("DESC") : order));
    r.set_lang(pickerText(QVClientConfig::shareClientConfig().languageString()));
    return r;
}

// ---- warrant screener catalogue ----

namespace {

// One range filter of the warrant screener, shared by the model builder and the plan-key lookup.
struct WarrantRange {
    const char* id;
    // The untranslated source text. It is only marked for translation here and looked up on each
    // use, so the table can be constant while the shown name follows the current language.
    const char* name;
    bool minus;
    const char* unit;
    // The key of this filter in saved plans; changing it would stop matching plans already stored
    // under the old key.
    const char* planKey;
    // Adds "%" after translation, so that the sign is not part of the text looked up. Names that
    // already contain "%" keep this false, or the sign would show twice.
    bool percentSuffix;
};

// The row order is the order of the models from getWarrantConditonInfo. Ids must stay unique,
// because the plan-key lookup returns the first match.
const WarrantRange kWarrantRanges[] = {
    {"lastPrice", QT_TRID_NOOP("最新价"), false, "", "ZXJ", false},
    {"streetGoodRatio", QT_TRID_NOOP("街货占比"), false, "", "JHZB", false},
    {"volume", QT_TRID_NOOP("成交量(万)"), false, "10000", "CJL", false},
    {"turnOver", QT_TRID_NOOP("成交额(万)"), false, "10000", "CJE", false},
    {"priceInOutType", QT_TRID_NOOP("价外/内"), true, "", "JWJN", true},
    {"leverageRatio", QT_TRID_NOOP("杠杆比率"), false, "", "GGBL", false},
    {"leverage", QT_TRID_NOOP("有效杠杆"), true, "", "YXGG", false},
    {"strikePrice", QT_TRID_NOOP("行使价"), false, "", "XSJ", false},
    {"impliedVolatili", QT_TRID_NOOP("引伸波幅"), false, "", "YSBF", false},
    {"recoveryPrice", QT_TRID_NOOP("收回价"), false, "", "SHJ", false},
    {"recoveryPriceRate", QT_TRID_NOOP("距收回价%"), true, "", "JSHJ", false},
    {"lowerStrike", QT_TRID_NOOP("下限价"), false, "", "XXJ", false},
    {"upperStrike", QT_TRID_NOOP("上限价"), false, "", "SXJ", false},
    {"nearLowerStrike", QT_TRID_NOOP("距下限价%"), true, "", "JXXJ", false},
    {"nearUpperStrike", QT_TRID_NOOP("距上限价%"), true, "", "JSXJ", false},
    {"exchangeRate", QT_TRID_NOOP("换股比率%"), false, "", "HGBL", false},
    {"premium", QT_TRID_NOOP("溢价"), true, "", "YJ", true},
};

QVDropDownMenuItem warrantItem(const QString& title, const char* id)
{
    return QVDropDownMenuItem::dropDownItemWithTitle(title, QString::fromLatin1(id));
}

// Language 0 takes shortname, 1 takes shortnametd and any other value takes enname. An issuer
// without a text in the chosen language falls back to shortname.
QString issuerTitle(const HqWarrantIssuerVO& issuer, qint64 language)
{
    const std::string& chosen = language == 0 ? issuer.shortname() : language == 1 ? issuer.shortnametd() : issuer.enname();
    return QString::fromStdString(chosen.empty() ? issuer.shortname() : chosen);
}

} // namespace

QList<QVStrategyWarrantBaseRow> QVStrategyShareInfo::getWarrantBaseInfo()
{
    QVStrategyWarrantBaseRow status;
    status.rowId = QStringLiteral("securityStatus");
    status.name = QVLocalizedString("状态");
    status.items = {warrantItem(QVLocalizedString("全部"), ""), warrantItem(QVLocalizedString("正常"), "0"), warrantItem(QVLocalizedString("待上市"), "6"), warrantItem(QVLocalizedString("停牌"), "1"),
                    warrantItem(QVLocalizedString("已回收"), "5")};
    status.defaultItemIdx = QStringLiteral("1");
    status.tipText = QStringLiteral("");

    QVStrategyWarrantBaseRow issuers;
    issuers.rowId = QStringLiteral("issuers");
    issuers.name = QVLocalizedString("发行人");
    issuers.isMulti = true;
    // The element type is spelled out because a bare braced list cannot be an operand of +. "全部"
    // stays first, so the issuer list has one item even when no issuers are configured.
    issuers.items = QList<QVDropDownMenuItem>{warrantItem(QVLocalizedString("全部"), "")} + warrantIssuerItems();
    issuers.tipText = QStringLiteral("");

    QVStrategyWarrantBaseRow due;
    due.rowId = QStringLiteral("dueDate");
    due.name = QVLocalizedString("到期日");
    // Here "全部" has the id "0", whereas in the other rows it is empty, so a test for an empty id
    // does not recognise the neutral choice of this row.
    due.items = {warrantItem(QVLocalizedString("全部"), "0"),    warrantItem(QVLocalizedString("近一周"), "2"),  warrantItem(QVLocalizedString("1周-1个月"), "3"),
                 warrantItem(QVLocalizedString("1-3个月"), "4"), warrantItem(QVLocalizedString("3-6个月"), "5"), warrantItem(QVLocalizedString("6-12个月"), "6"),
                 warrantItem(QVLocalizedString("12个月以上"), "7")};
    due.tipText = QStringLiteral("");

    QVStrategyWarrantBaseRow listing;
    listing.rowId = QStringLiteral("listingDate");
    listing.name = QVLocalizedString("上市日期");
    listing.items = {warrantItem(QVLocalizedString("全部"), ""), warrantItem(QVLocalizedString("今天上市"), "1"), warrantItem(QVLocalizedString("过去1周"), "2"),
                     warrantItem(QVLocalizedString("过去1月"), "3")};
    listing.tipText = QStringLiteral("");
    return {status, issuers, due, listing};
}

// Reads the configuration on every call, keeps its order and skips null entries.
QList<QVDropDownMenuItem> QVStrategyShareInfo::warrantIssuerItems()
{
    QList<QVDropDownMenuItem> items;
    const QVClientConfig& config = QVClientConfig::shareClientConfig();
    for (const auto& issuer : config.warrantPublisherArr())
        if (issuer)
            items << QVDropDownMenuItem::dropDownItemWithTitle(issuerTitle(*issuer, config.localizedType()),
                                                               QString::fromStdString(issuer->code()));
    return items;
}

QVStrategyConditionModels QVStrategyShareInfo::getWarrantConditonInfo()
{
    QVStrategyConditionModels out;
    for (const WarrantRange& r : kWarrantRanges) {
        QString name = QVLocalizedString(r.name);
        if (r.percentSuffix)
            name += u'%';
        out << QVStrategyConditionModel::modelWithName(name, r.minus, QString::fromLatin1(r.id), QString::fromLatin1(r.unit),
                                                       QStringLiteral(""));
    }
    return out;
}

// A linear search over the range table; the choice rows such as "issuers" are not in it and give
// an empty string.
QString QVStrategyShareInfo::warrantPlanKeyForConditionId(const QString& conditionId)
{
    for (const WarrantRange& r : kWarrantRanges)
        if (conditionId == QLatin1String(r.id))
            return QString::fromLatin1(r.planKey);
    return {};
}

// Plan codes differ from the item ids: "正常" has id "0" and is saved as "1", "停牌" goes from "1" to
// "2", "已回收" from "5" to "3" and "待上市" from "6" to "4". The empty id of "全部" is saved as "0", so
// an item id must not be stored directly. An unknown id gives an empty string.
QString QVStrategyShareInfo::warrantPlanStatusCode(const QString& id)
{
    if (id.isEmpty())
        return QStringLiteral("0");
    if (id == u"0")
        return QStringLiteral("1");
    if (id == u"1")
        return QStringLiteral("2");
    if (id == u"5")
        return QStringLiteral("3");
    if (id == u"6")
        return QStringLiteral("4");
    return QStringLiteral("");
}

QString QVStrategyShareInfo::warrantPlanListingCode(const QString& id)
{
    // Plan codes sit one above the item ids: "过去1周" has id "2" and is saved as "3".
    return QString::number(qv::textIntValue(id) + 1);
}
