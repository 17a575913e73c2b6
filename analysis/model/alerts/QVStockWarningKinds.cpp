/*
 * Maps alert kinds between the numbers used on screen and those in the stored record, and decides
 * from market and security type which kinds are offered and how they are labelled. The lists start
 * from a full set in menu order and drop what does not apply, so the order of the remaining kinds
 * is kept. One table holds texts and pictures; a kind without a row there has no tips, and the
 * editor then leaves it out of its menu. The functions keep no state, but some read the current
 * user's white list or the colour preference.
 */
#include "analysis/model/alerts/QVStockWarningKinds.h"
#include "data/security/SecurityServices.h"

#include "core/base/QVLocalized.h"
#include "core/base/QVUnitFigures.h"
#include "core/common/CommonTools.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/QVWhiteList.h"
#include "data/session/UserModel.h"
#include "proto/watchlist_alert.pb.h"

namespace {

// The texts are keys for QVLocalizedString, translated at each use. The remindType column must
// agree with what remindTypeForType computes.
struct WarningKind {
    int property;
    int remindType;
    const char* text;
    const char* picture;
    const char* swapped; // the picture with "ColorSureKey" on
};

// The table is static, so the returned pointer stays valid. Null means the property is not in it.
const WarningKind* warningKindOf(int property)
{
    static const WarningKind kinds[] = {
        {1, 1, "价格上涨到", "QVCommon_ibell_rise", "QVCommon_ibell_rise2"},
        {2, 2, "价格下跌到", "QVCommon_ibell_fall", "QVCommon_ibell_fall2"},
        {3, 3, "日涨幅超", "QVCommon_ibell_dailyrise", "QVCommon_ibell_dailyfall"},
        {4, 4, "日跌幅超", "QVCommon_ibell_dailyfall", "QVCommon_ibell_dailyrise"},
        {5, 5, "公告提醒", "QVCommon_ibell_news", "QVCommon_ibell_news"},
        {6, 6, "5分钟涨幅超", "QVCommon_ibell_5rise", "QVCommon_ibell_5fall"},
        {7, 7, "5分钟跌幅超", "QVCommon_ibell_5fall", "QVCommon_ibell_5rise"},
        {8, 8, "换手率超", "QVCommon_ibell_rate", "QVCommon_ibell_rate"},
        {9, 14, "日成交量超", "QVCommon_bell_vol_above", "QVCommon_bell_vol_above"},
        {10, 15, "日成交额超", "QVCommon_bell_tur_below", "QVCommon_bell_tur_below"},
        {11, 16, "买一价高于", "QVCommon_bell_bidprice", "QVCommon_bell_askprice"},
        {12, 17, "卖一价低于", "QVCommon_bell_askprice", "QVCommon_bell_bidprice"},
        {13, 18, "买一量高于", "QVCommon_bell_bidsize", "QVCommon_ibell_asksize"},
        {14, 19, "卖一量高于", "QVCommon_ibell_asksize", "QVCommon_bell_bidsize"},
        {1009, 9, "标的价格上涨超", "QVCommon_ibell_rise", "QVCommon_ibell_rise"},
        {1010, 10, "标的价格下跌超", "QVCommon_ibell_fall", "QVCommon_ibell_fall"},
        {1011, 11, "隐含波动率大于", "QVCommon_ibell_wave", "QVCommon_ibell_wave"},
        {1012, 12, "隐含波动率小于", "QVCommon_ibell_wave_less", "QVCommon_ibell_wave_less"},
        {1013, 13, "离到期日还有", "QVCommon_ibell_date", "QVCommon_ibell_date"},
    };
    for (const WarningKind& k : kinds)
        if (k.property == property)
            return &k;
    return nullptr;
}

// These securities are counted in contracts, not shares, which changes the volume units below.
bool isContractCounted(int market, int stockType)
{
    return CommonTools::isFuturesType(stockType) || CommonTools::isUSOptionTypeStockType(market, stockType);
}

} // namespace

// Moves whole ranges: 9 to 14 become 14 to 19, and 1009 to 1013 become 9 to 13. So 11 is stored as
// 16, while 1011 is stored as 11. Property 1 and unknown ones give 1.
int QVStockWarningKinds::remindTypeForType(int p)
{
    if (p >= 2 && p <= 8)
        return p;
    if (p >= 9 && p <= 14)
        return p + 5;
    if (p >= 1009 && p <= 1013)
        return p - 1000;
    return 1;
}

// The inverse of remindTypeForType and to be changed together with it: 16 gives 11 again, and 11
// gives 1011. The 0 for unknown types lets the caller choose its own default.
int QVStockWarningKinds::warningPropertyForRemindType(int t)
{
    if (t >= 1 && t <= 8)
        return t;
    if (t >= 9 && t <= 13)
        return t + 1000;
    if (t >= 14 && t <= 19)
        return t - 5;
    return 0;
}

QList<int> QVStockWarningKinds::priceWarningProperties(int market, int stockType)
{
    QList<int> out{1, 2, 3, 4, 6, 7};
    // The underlying's kinds go in front, which also makes 1009 the first kind of a new option
    // alert in the editor.
    if (market == 2 && CommonTools::isUSOptionTypeStockType(market, stockType))
        out = QList<int>{1009, 1010} + out;
    return out;
}

// With the bid-and-ask right, a market 2 stock of type 0 gets 9, 10, 8, 11, 12, 13, 14; without it
// only 8 is left.
QList<int> QVStockWarningKinds::panKouWarningProperties(int m, int t, bool bidAskRight)
{
    QList<int> out{9, 10, 8, 11, 12, 13, 14};
    const bool index = CommonTools::isIndexType(t);
    // Indexes in markets 0 and 1 lose the volume kind, those in market 2 the turnover kind.
    if (index) {
        if (m == 0 || m == 1)
            out.removeAll(9);
        else if (m == 2)
            out.removeAll(10);
    }
    // The turnover rate is kept for these types only in markets 0 and 2; in market 1 just the
    // indexes lose it.
    const bool plainStock = t == 0 || t == 4 || t == 200;
    if ((m == 1 && index) || ((m == 0 || m == 2) && !plainStock))
        out.removeAll(8);
    if (index)
        for (int k : {11, 12, 13, 14})
            out.removeAll(k);
    if (CommonTools::isUSOptionTypeStockType(m, t))
        out << 1011 << 1012 << 1013;
    // The right covers volume and turnover, 9 and 10, as well as the bid and ask kinds. Kind 8 and
    // the option kinds lie outside the range and stay.
    if (!bidAskRight)
        for (int k = 9; k <= 14; ++k)
            out.removeAll(k);
    return out;
}

QList<int> QVStockWarningKinds::panKouWarningPropertiesForCurrentUser(int market, int stockType)
{
    return panKouWarningProperties(market, stockType, UserModel::currentUser().whiteList().supportStockWarningAskBid);
}

QList<int> QVStockWarningKinds::eventWarningProperties(int, int stockType)
{
    if (stockType == 0 || stockType == 200)
        return {5};
    return {};
}

QString QVStockWarningKinds::unitForProperty(int p, int market, int stockType)
{
    // The index test comes before the market, since an index is quoted in points and not in money.
    // Futures get no unit.
    auto priceUnit = [&]() -> QString {
        if (CommonTools::isIndexType(stockType))
            return QVLocalizedString("点");
        if (CommonTools::isFuturesType(stockType))
            return {};
        switch (market) {
        case 0: return QVLocalizedString("港币");
        case 1: return QVLocalizedString("人民币");
        case 2: return QVLocalizedString("美元");
        default: return {};
        }
    };
    switch (p) {
    case 1: case 2: case 11: case 12: case 1009: case 1010:
        return priceUnit();
    case 3: case 4: case 6: case 7: case 8: case 1011: case 1012:
        return QStringLiteral("%");
    // The unit scales the number: 5 means 50,000 shares here, but 5,000 shares for the bid and ask
    // sizes 13 and 14.
    case 9:
        return isContractCounted(market, stockType) ? QVLocalizedString("张") : QVLocalizedString("万股");
    case 10:
        return qv::units::multiplierLabel("万");
    case 13: case 14:
        return isContractCounted(market, stockType) ? QVLocalizedString("张") : QVLocalizedString("千股");
    case 1013:
        return QVLocalizedString("交易日");
    default:
        return {};
    }
}

QString QVStockWarningKinds::valueTextForProperty(int p, int market, int stockType, const QString& code,
                                                  const QString& value)
{
    switch (p) {
    case 1: case 2: case 11: case 12: case 1009: case 1010: {
        bool ok = false;
        const double price = value.trimmed().toDouble(&ok);
        // Text that is not a number is shown exactly as kept, including any spaces around it.
        if (!ok)
            return value;
        return qv::SecurityServices::current()->formatPrice(price, market, stockType, code, nullptr);
    }
    default:
        return value;
    }
}

std::optional<QStringList> QVStockWarningKinds::tipsForWarnProperty(int p, int market, int stockType,
                                                                    std::optional<bool> colorSure)
{
    const WarningKind* k = warningKindOf(p);
    if (!k)
        return std::nullopt;
    // The preference is read only when the caller passes no value. Callers that merely ask whether
    // a kind exists can pass false and spare the lookup.
    const bool swap = colorSure ? *colorSure
                                : qv::preferenceBool(QVPreferenceManager::getPreferenceValueByKey(
                                      QString::fromLatin1(QVPreferenceManager::kColorSureKey)));
    return QStringList{QVLocalizedString(k->text), unitForProperty(p, market, stockType),
                       QString::fromLatin1(swap ? k->swapped : k->picture)};
}

// Any position other than 1 or 2 reads as the first entry, in line with the editor's fallback for
// an unreadable frequency.
QString QVStockWarningKinds::tipsForWarnRate(int position)
{
    switch (position) {
    case 1: return QVLocalizedString("每日提醒一次");
    case 2: return QVLocalizedString("持续提醒");
    default: return QVLocalizedString("仅提醒一次");
    }
}

// Only type and status are set; other fields keep their protobuf defaults.
StockRemindParam QVStockWarningKinds::newParModelForRemindType(int remindType, int status)
{
    StockRemindParam p;
    p.set_remindtype(remindType);
    p.set_status(status);
    return p;
}

// The editor acts on the result: on true it would keep typed text unchecked and leave Save on.
bool QVStockWarningKinds::forbidStockWarningSet(QString*, int, int)
{
    return false;
}
