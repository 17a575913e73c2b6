// What a security supports under the user's entitlements, and the status texts.
#include "models/chart/KLineCommon.h"
#include "models/chart/KLineCommonText.h"

#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "core/config/QVClientConfig.h"
#include "data/security/QVStockItem.h"
#include "data/security/QVStockModel.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"

#include <cmath>

namespace {

// Answers what a security supports by combining its market and type codes with the user's
// entitlements and the client configuration lists, and turns status codes and price comparisons
// into localized texts and theme colours. The entitlements are fetched from the current user on
// each call, so no result is kept here between calls. Auto refresh and quote push share the
// futures lookup and ask it first, falling back to the general market rules only when it has none
// for that market.
int typeOf(qint64 stockType)
{
    return int(qv::clampInt(stockType));
}

const QVMarketPermission& permission()
{
    return UserModel::currentUser().marketPermission();
}

// The out flag separates "no right" from "no rule here". With known true the caller returns the
// result as final; with known false it carries on. A market 1 future leaves known false, so
// supportAutoRefresh goes on to its market 1 rule and returns true.
bool futuresRight(qint64 marketType, bool* known)
{
    const QVMarketPermission& p = permission();
    *known = true;
    switch (marketType) {
    case 0: return p.hkFuturesPermission;
    case 2: return p.globalFuturesPermission;
    case 3: return p.SGPFuturesPermission;
    default: *known = false; return false;
    }
}

} // namespace

bool KLineCommon::isGreyMarketStock(const QString& code)
{
    return QVClientConfig::shareClientConfig().preIpoList().contains(code);
}

bool KLineCommon::isUSOverNightStock(const QVStockItem& stock)
{
    return permission().usNightPermission && stock.marketType() == 2
        && QVClientConfig::shareClientConfig().usNightStockDict().contains(stock.securityCode());
}

// displayUSMarket is needed for every type; type 200 needs quote level 101 on top of it.
bool KLineCommon::supportBeforeAfter(qint64 marketType, qint64 stockType)
{
    const QVMarketPermission& p = permission();
    if (marketType != 2 || !p.displayUSMarket)
        return false;
    switch (stockType) {
    case 0: case 4: case 201: return true;
    case 200: return p.usHqPermission == 101;
    default: return false;
    }
}

bool KLineCommon::isStockSupportTradeTagToChart(const QVStockItem& stock)
{
    return !CommonTools::isFuturesType(typeOf(stock.stockType()));
}

bool KLineCommon::supportAutoRefresh(const QVStockItem& stock)
{
    const qint64 m = stock.marketType();
    const int t = typeOf(stock.stockType());
    // Futures must be settled before the market rules: a market 2 future without
    // globalFuturesPermission returns false here, while the plain market 2 test below would let it
    // through.
    if (CommonTools::isFuturesType(t)) {
        bool known = false;
        const bool right = futuresRight(m, &known);
        if (known)
            return right;
    }
    if (CommonTools::isUSOptionTypeStockType(int(m), t))
        return true;
    if (m == 0 && UserModel::currentUser().canReadLv2())
        return true;
    if (m == 0 && CommonTools::isExchangeIndexType(t))
        return true;
    if (m == 1 || m == 2)
        return true;
    if (m == 0 && isGreyMarketStock(stock.securityCode()))
        return true;
    return m == 3;
}

bool KLineCommon::supportHQPush(const QVStockItem& stock, qint64 bfAftType)
{
    if (stock.securityCode().isEmpty() || stock.dataType().isEmpty())
        return false;
    const qint64 m = stock.marketType();
    const int t = typeOf(stock.stockType());
    const QVMarketPermission& p = permission();
    bool usSecurity = false;
    if (CommonTools::isFuturesType(t)) {
        bool known = false;
        const bool right = futuresRight(m, &known);
        if (known)
            return right;
    } else if (m == 2) {
        // Options and types 202 and 203 have entitlements of their own and return before the
        // session is looked at, so bfAftType has no effect on them.
        if (CommonTools::isUSOptionTypeStockType(2, t))
            return p.usOptionPermission;
        if (t == 202 || t == 203)
            return p.usCboeIndexPermission();
        if (bfAftType == -3)
            return isUSOverNightStock(stock);
        // Only noted, not answered yet: type 200 has to meet its stricter level test first, and
        // displayUSMarket decides for the remaining types.
        usSecurity = true;
    }
    if (t == 200)
        return p.usHqPermission == 101;
    if (usSecurity)
        return p.displayUSMarket;
    switch (m) {
    case 0:
        return UserModel::currentUser().canReadLv2() || CommonTools::isExchangeIndexType(t)
            || isGreyMarketStock(stock.securityCode());
    case 1:
    case 3:
        return true;
    default:
        return false;
    }
}

// Both texts must be filled; a row with a last price but no high and low still counts as not
// refreshed.
bool KLineCommon::judgeStockHadRefreshed(const QVStockModel& row)
{
    return !row.lastPrice().isEmpty() && !row.highAndLow().isEmpty();
}

QString KLineCommon::stockStatusDesc(qint64 status)
{
    const char* key = nullptr;
    switch (status) {
    case 1: key = QT_TRID_NOOP("停牌"); break;
    case 2: key = QT_TRID_NOOP("暂停交易"); break;
    case 3: key = QT_TRID_NOOP("恢复交易"); break;
    case 4: key = QT_TRID_NOOP("退市"); break;
    // The key is only marked for translation here; the lookup happens at the return, so the text
    // follows the language in force at the call.
    case 5: key = QT_TRID_NOOP("已回收"); break;
    case 6: key = QT_TRID_NOOP("待上市"); break;
    case 7: key = QT_TRID_NOOP("熔断"); break;
    case 8: key = QT_TRID_NOOP("已到期"); break;
    case 9: key = QT_TRID_NOOP("暗盘"); break;
    case 22: key = QT_TRID_NOOP("已过最后交易时间"); break;
    default: return {};
    }
    return QVLocalizedString(QString::fromUtf8(key));
}

// These codes are numbered apart from those of stockStatusDesc and must not be mixed: 退市 is 18
// here but 4 there. An unlisted code gives an empty string.
QString KLineCommon::stockTradeStatusDesc(qint64 tradeStatus)
{
    const char* key = nullptr;
    switch (tradeStatus) {
    case 1: key = QT_TRID_NOOP("等待开盘"); break;
    case 2: case 6: key = QT_TRID_NOOP("竞价中"); break;
    case 3: key = QT_TRID_NOOP("交易中"); break;
    case 4: key = QT_TRID_NOOP("午间休市"); break;
    case 5: key = QT_TRID_NOOP("已收盘"); break;
    case 7: key = QT_TRID_NOOP("暗盘交易中"); break;
    case 8: key = QT_TRID_NOOP("等待暗盘开盘"); break;
    case 9: key = QT_TRID_NOOP("暗盘已收盘"); break;
    case 10: key = QT_TRID_NOOP("等待上市"); break;
    case 11: key = QT_TRID_NOOP("白市交易中"); break;
    case 12: key = QT_TRID_NOOP("夜市交易中"); break;
    case 13: key = QT_TRID_NOOP("开市前议价"); break;
    case 14: key = QT_TRID_NOOP("盘后固定价格交易"); break;
    case 15: key = QT_TRID_NOOP("竞价对盘"); break;
    case 16: key = QT_TRID_NOOP("预开市"); break;
    case 17: key = QT_TRID_NOOP("预收市"); break;
    case 18: key = QT_TRID_NOOP("退市"); break;
    case 19: key = QT_TRID_NOOP("已到期"); break;
    default: return {};
    }
    return QVLocalizedString(QString::fromUtf8(key));
}

QString KLineCommon::colorNameWithPrice(double price, double compare)
{
    if (price > compare)
        return QStringLiteral("kTheme_main_rise");
    // NaN on either side fails the greater-than test and compares unequal, so it ends up as fall,
    // never as stop. Equality is exact, with no tolerance.
    if (price != compare || std::isnan(price))
        return QStringLiteral("kTheme_main_fall");
    return QStringLiteral("kTheme_main_stop");
}

QColor KLineCommon::colorWithPrice(double price, double compare)
{
    return QVSkinThemeManager::shareSkinManager().colorForName(colorNameWithPrice(price, compare));
}

bool KLineCommon::shouldEachTradeCalculated(const QString& tradeType)
{
    static const QStringList skipped = {QStringLiteral("X"), QStringLiteral("M"), QStringLiteral("D"),
                                        QStringLiteral("Y"), QStringLiteral("P")};
    // Matches the whole string and its case: "X" is skipped, while "x" or "XM" is calculated.
    return !skipped.contains(tradeType);
}
