// The decisions and texts behind the trade prompts: when the market-order reminder shows and
// what it says, the new-listing check of US market orders, the assessment checks of derivatives
// and virtual assets, and the condition-order warnings. The prompts themselves are widgets
// (trade/rules/QVDealCommonUI).
#include "models/trade/rules/QVDealCommon.h"

#include "core/base/QVLocalized.h"
#include "core/config/QVClientConfig.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/QVStockItem.h"
#include "data/session/UserModel.h"
#include "proto/ipo.pb.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

// Also the closing line of the built-in tips, which is how marketOrderNotice can give configured
// texts the same ending.
const char* const kMoreAboutMarketOrders = QT_TRID_NOOP("更多市价单说明");

// Closing trades of an order (selling what is held, buying back a short) need no assessment.
bool isClosingOrder(bool isBuy, int shortType, bool isEntrustOrder)
{
    // Both flags are needed together: a sell with shortType 0 or a buy with shortType 1 counts as
    // closing only if isEntrustOrder is set. A sell with another shortType opens a short and is
    // never exempt.
    return isEntrustOrder && ((!isBuy && shortType == 0) || (isBuy && shortType == 1));
}

} // namespace

QString QVDealCommon::getMarketOrderTips(int tradeType)
{
    // Each text is one translated whole (its lines differ by market only in the fourth).
    static constexpr const char* us = QT_TRID_NOOP("1、您当前正在使用市价单交易，请留意市价单的成交价格可能与您在下达指令时的预期价格存在差异，您的订单将可能以任何价格成交。\n2、市价单将可能被拆分成若干个订单执行，每个订单的最终成交价可能是不同的。\n3、当市场流通性较差或暂无摆盘时，可能导致市价单无法成交并撤单，请您在下单后持续关注订单状态。\n4、美股市价单仅会在美股盘中交易时段（美东时间9:30～16:00）正式提交到交易所，其他时段将暂存在证卷公司交易系统内，显示为未报状态。\n更多市价单说明");
    static constexpr const char* futures = QT_TRID_NOOP("1、您当前正在使用市价单交易，请留意市价单的成交价格可能与您在下达指令时的预期价格存在差异，您的订单将可能以任何价格成交。\n2、市价单将可能被拆分成若干个订单执行，每个订单的最终成交价可能是不同的。\n3、当市场流通性较差或暂无摆盘时，可能导致市价单无法成交并撤单，请您在下单后持续关注订单状态。\n4、期货市价单仅在对应合约的交易时段提交到交易所，其他时段将暂存在证卷公司交易系统内，显示为未报状态。\n更多市价单说明");
    static constexpr const char* hongKong = QT_TRID_NOOP("1、您当前正在使用市价单交易，请留意市价单的成交价格可能与您在下达指令时的预期价格存在差异，您的订单将可能以任何价格成交。\n2、市价单将可能被拆分成若干个订单执行，每个订单的最终成交价可能是不同的。\n3、当市场流通性较差或暂无摆盘时，可能导致市价单无法成交并撤单，请您在下单后持续关注订单状态。\n4、港股市价单仅能在持续交易时段（9:30~12:00；13:00~16:00）下单。\n更多市价单说明");
    // Each text is itself the lookup id, so an edit to one must be carried into the translations.
    // Trade types other than 2 and 3, A shares included, get the Hong Kong text.
    return QVLocalizedString(tradeType == 2 ? us : tradeType == 3 ? futures : hongKong);
}

bool QVDealCommon::needsMarketOrderReminder(int entrustType, int tradeType, bool isCondOrder)
{
    // The user's own switch comes first and silences the reminder for condition orders as well.
    if (!qv::preferenceBool(QVPreferenceManager::getPreferenceValueByKey(QVPreferenceManager::kMarketOrderRemindKey)))
        return false;
    // A condition order passes whatever its entrustType and tradeType are; the order type test
    // below is for ordinary orders.
    if (isCondOrder)
        return true;
    // Futures number their market orders 2, stocks 5.
    return tradeType == 3 ? entrustType == 2 : (tradeType >= 0 && tradeType <= 2 && entrustType == 5);
}

// Builds the notice from the configured item for the market, with a separate fallback for each
// part: an item that has content but no title keeps its content and gets the built-in title.
QVDealCommon::MarketOrderNotice QVDealCommon::marketOrderNotice(int tradeType)
{
    const QString position = tradeType == 2 ? QStringLiteral("206") : tradeType == 3 ? QStringLiteral("207")
                                                                                     : QStringLiteral("205");
    // The item is optional, so each later read of it is guarded.
    const std::optional<QVHandoutsItem> item = QVClientConfig::shareClientConfig().urls().positionItem(position);
    MarketOrderNotice notice;
    const QString more = QVLocalizedString(kMoreAboutMarketOrders);
    const QString content = item ? item->currentContent() : QString();
    if (!content.isEmpty()) {
        notice.content = content;
        // The translated closing line is added only when the configured content does not already
        // end with it; otherwise it would show twice. The built-in tips in the other branch carry
        // it themselves.
        if (!content.endsWith(more))
            notice.content += u'\n' + more;
    } else {
        notice.content = getMarketOrderTips(tradeType);
    }
    const QString title = item ? item->currentPosition() : QString();
    notice.title = !title.isEmpty() ? title : QVLocalizedString("市价单提醒");
    // There is no built-in link: without an item the link is empty.
    notice.link = item ? item->currentRedirectUrl() : QString();
    return notice;
}

// True while a US market order is for a security whose listing time still lies ahead. Any other
// market or order type answers false before the listings are touched.
bool QVDealCommon::isBeforeUSListing(const QString& securityCode, const QString& entrustType, int tradeType)
{
    if (tradeType != 2 || entrustType != u"5")
        return false;
    const auto& listings = QVClientConfig::shareClientConfig().iPOListDict();
    const auto it = listings.constFind(securityCode);
    // The order of these tests matters: the end iterator must not be dereferenced, and the stored
    // pointer may be null. The code inside the record must also equal the key it was found under.
    if (it == listings.constEnd() || !*it || QString::fromStdString((*it)->securitycode()) != securityCode)
        return false;
    // The time node supplies hours and minutes, so a node of 09:30 becomes 09:30:00. Dashes are
    // turned into slashes because the format used for parsing knows only slashes.
    const QString listing = QStringLiteral("%1 %2:00")
                                .arg(QString::fromStdString((*it)->listingdate()),
                                     QString::fromStdString((*it)->timenode()))
                                .replace(u'-', u'/');
    const QDateTime listingTime = QDateTime::fromString(listing, QStringLiteral("yyyy/MM/dd HH:mm:ss"));
    const QDateTime now = QDateTime::fromString(getCurrentUSTime(), QStringLiteral("yyyy/MM/dd HH:mm:ss"));
    // If either time cannot be parsed the answer is false, the same as for a security already
    // listed.
    if (!listingTime.isValid() || !now.isValid())
        return false;
    // Both are US Eastern wall-clock times, compared as such.
    return now.secsTo(listingTime) > 0;
}

// True means the prompt is due: the item is a derivative, the order does not close a position, and
// the user has no evaluation yet. Either the configured data types or stock type 201 is enough to
// make the item a derivative.
bool QVDealCommon::needsDerivativeAssessment(const QVStockItem& item, bool isBuy, int shortType, bool isEntrustOrder)
{
    const bool derivative = QVClientConfig::shareClientConfig().supDerivativeTypes().contains(item.dataType())
                            || item.stockType() == 201;
    // Keeps a holder able to get out: selling a held derivative through an entrust order asks for
    // nothing, even without an evaluation.
    if (!derivative || isClosingOrder(isBuy, shortType, isEntrustOrder))
        return false;
    return !UserModel::currentUser().hasEvaluation();
}

bool QVDealCommon::needsIdealMoneyAssessment(const QVStockItem& item, bool isBuy, int shortType, bool isEntrustOrder)
{
    bool listed = false;
    for (const QJsonValue& entry : QVClientConfig::shareClientConfig().idealMoneyTypes()) {
        const QJsonObject o = entry.toObject();
        // Code and data type must match within the same entry; a listed code under another data
        // type does not count. An entry that is no object reads as an empty one.
        if (o.value(u"stockCode").toString() == item.securityCode() && o.value(u"dataType").toString() == item.dataType()) {
            listed = true;
            break;
        }
    }
    if (!listed || isClosingOrder(isBuy, shortType, isEntrustOrder))
        return false;
    // Reached only for listed securities in orders that do not close a position, so the user's
    // state decides nothing for the rest.
    return !UserModel::currentUser().hasIDealMoney();
}

// Maps an error code to its warning. The texts are translated while the table is built, so it
// follows the language of the moment. A code without a row, such as "4-10", has no warning, and
// callers must allow for that.
QHash<QString, QString> QVDealCommon::getCondOrderErrorInfo(int tradeType)
{
    // Only "4-1" and "4-2" depend on this. For futures they speak of a short or long position that
    // may be opened; for stocks, of holdings and funds that fall short.
    const bool futures = tradeType == 3;
    // Translated once and shared by four codes, as the next two texts are by three each; a change
    // of wording reaches all of them.
    const QString immediate = QVLocalizedString("价格已达到触发条件,盘中可能立即触发,是否继续设置?");
    const QString riseBelowLast = QVLocalizedString("上涨触发价小于最新价，盘中可能立即触发，是否继续设置？");
    const QString fallAboveLast = QVLocalizedString("下跌触发价大于最新价，盘中可能立即触发，是否继续设置？");
    // The price-step warnings come in mirrored pairs, and swapping two would reverse the advice:
    // "4-6" allows 4 steps above the trigger and 49 below, "4-7" 49 above and 4 below. "4-8" and
    // "4-9" do the same with 9 and 24.
    return {
        {QStringLiteral("4-1"),
         futures ? QVLocalizedString("当前可卖数量不足,条件单触发后可能会形成空仓或下单失败,是否继续.")
                 : QVLocalizedString("当前可卖数量不足，继续操作可能导致条件单触发后下单失败")},
        {QStringLiteral("4-2"),
         futures ? QVLocalizedString("当前可平仓数量不足,条件单触发后可能会形成多仓或下单失败,是否继续.")
                 : QVLocalizedString("当前资金不足，继续操作可能导致条件单触发后下单失败")},
        {QStringLiteral("4-3"), QVLocalizedString("当前现金可买不足，继续操作可能导致条件单触发后使用到融资")},
        {QStringLiteral("4-4"), QVLocalizedString("当前可平仓数量不足，继续操作可能导致条件单触发后下单失败")},
        {QStringLiteral("4-5"), QVLocalizedString("当前可沽空数量不足，继续操作可能导致条件单触发后下单失败")},
        {QStringLiteral("4-6"),
         QVLocalizedString("委托价格高于触发价4个价位或低于触发价49个价位，若继续，暗盘时段触发下单，可能成为废单")},
        {QStringLiteral("4-7"),
         QVLocalizedString("委托价格高于触发价49个价位或低于触发价4个价位，若继续，暗盘时段触发下单，可能成为废单")},
        {QStringLiteral("4-8"), QVLocalizedString("委托价格高于触发价9个价位或低于触发价24个价位，若继续，触发下单后，可能成为废单")},
        {QStringLiteral("4-9"), QVLocalizedString("委托价格高于触发价24个价位或低于触发价9个价位，若继续，触发下单后，可能成为废单")},
        {QStringLiteral("4-11"),
         QVLocalizedString("现价大于等于上涨触发价格，提交可能会立即触发，请检查您的基准价、触发价差/百分比是否正确。")},
        {QStringLiteral("4-12"),
         QVLocalizedString("现价小于等于下跌触发价格，提交可能会立即触发，请检查您的基准价、触发价差/百分比是否正确。")},
        {QStringLiteral("4-13"), immediate},
        {QStringLiteral("4-14"), immediate},
        {QStringLiteral("4-17"), immediate},
        {QStringLiteral("4-18"), immediate},
        {QStringLiteral("4-15"), QVLocalizedString("当前时间距时间条件不足5分钟,满足后可能触发,是否继续设置?")},
        {QStringLiteral("4-16"),
         QVLocalizedString("价格已达到触发条件,盘中可能立即触发且当前时间距时间条件不足5分钟,满足后可能触发,是否继续设置?")},
        {QStringLiteral("4-19"), riseBelowLast},
        {QStringLiteral("4-21"), riseBelowLast},
        {QStringLiteral("3-54"), riseBelowLast},
        {QStringLiteral("4-20"), fallAboveLast},
        {QStringLiteral("4-22"), fallAboveLast},
        {QStringLiteral("3-55"), fallAboveLast},
    };
}
