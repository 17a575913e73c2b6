/*
 * Builds the list of tab types for a security: baseTabs gives the ordered list for its market and
 * type, and tabTypes then removes the tabs that are not available and adds the related futures.
 * The position in the list is the tab's index, which fastTypeWithIndex turns back into a type. The
 * other functions map a type to its title key and usage event, or tell which markets need the
 * related-fund check.
 */
#include "quote/model/StockFastTabs.h"

#include "core/common/CommonTools.h"

namespace qv::stockfast {

namespace {

bool isIndexTypeOfBar(qint64 t) { return t == 1 || t == 202 || t == 203; }

// The order within each list is the tab order. A combination not listed gets the short list {0, 4}
// in market 0 and no tabs elsewhere.
QList<qint64> baseTabs(qint64 m, qint64 t)
{
    const bool index = isIndexTypeOfBar(t);
    const bool futures = CommonTools::isFuturesType(int(t));
    switch (m) {
    case 0:
        if (t == 0 || t == 5 || t == 6)
            return {0, 1, 2, 3, 7, 4};
        if (index)
            return {0, 3, 4, 6};
        if (t == 2 || t == 3 || t == 4 || t == 9)
            return {0, 1, 2, 3, 4};
        return {0, 4};
    case 2:
        if (t == 0 || t == 200 || t == 201)
            return {0, 1, 5, 6, 7, 4};
        if (index)
            return {0, 5, 6, 4};
        if (t == 7 || t == 8 || CommonTools::isUSOptionTypeStockType(int(m), int(t)))
            return {0, 4, 5};
        if (t == 4)
            return {4, 5};
        if (futures)
            return {0, 4};
        return {};
    case 1:
        if (t == 0)
            return {0, 1, 4};
        if (t == 1 || t == 4 || t == 7 || t == 8 || t == 202 || t == 203)
            return {0, 4};
        return {};
    case 3:
        return futures ? QList<qint64>{0, 4} : QList<qint64>{};
    default:
        return {};
    }
}

} // namespace

QList<qint64> tabTypes(const TabInputs& in)
{
    QList<qint64> tabs = baseTabs(in.marketType, in.stockType);
    if (in.marketType == 2 && !in.usOptionsAllowed)
        tabs.removeAll(5);
    // Only index types are filtered here; a US stock keeps its tab 6 whatever its code.
    if (isIndexTypeOfBar(in.stockType) && in.securityCode != u"HSI.HK" && in.securityCode != u"SPX" &&
        in.securityCode != u"DJI")
        tabs.removeAll(6);
    // No answer yet and an answer without markets both drop tab 7.
    if (!in.etfMarketTypes || in.etfMarketTypes->isEmpty())
        tabs.removeAll(7);
    // This step has to come after the removals, since the place depends on tab 7 still being
    // there. A Hong Kong stock gets {0, 1, 2, 3, 8, 7, 4}, or {0, 1, 2, 3, 8, 4} without tab 7.
    // Elsewhere 8 goes before the last tab, and an empty list stays empty.
    if (in.supportRelatedFuturesList && !tabs.isEmpty()) {
        const qsizetype at = tabs.indexOf(7);
        if (in.marketType == 0 && at >= 0)
            tabs.insert(at, 8);
        else
            tabs.insert(tabs.size() - 1, 8);
    }
    return tabs;
}

QString tabTitleKey(qint64 type, qint64 stockType)
{
    switch (type) {
    case 0: return QStringLiteral("新闻");
    case 1: return QStringLiteral("公告");
    case 2: return QStringLiteral("研报");
    case 3: return QStringLiteral("相关窝轮/牛熊");
    case 4: return QStringLiteral("投资笔记");
    case 5: return QStringLiteral("期权链");
    case 6: return CommonTools::isExchangeIndexType(int(stockType)) ? QStringLiteral("ETF") : QStringLiteral("所属ETF");
    case 7: return QStringLiteral("相关ETF_tab");
    case 8: return QStringLiteral("相关期货");
    default: return {};
    }
}

QString usageEventKey(qint64 type, bool* withSecurity)
{
    if (withSecurity)
        *withSecurity = type >= 0 && type <= 2;
    switch (type) {
    case 0: return QStringLiteral("News_Clicks");
    case 1: return QStringLiteral("Announce_Clicks");
    case 2: return QStringLiteral("Reports_Clicks");
    case 3: return QStringLiteral("Stock_detail_warrant");
    case 4: return QStringLiteral("Stock_detail_note");
    default: return {};
    }
}

qint64 fastTypeWithIndex(const QList<qint64>& types, qint64 index)
{
    // The fallback 0 is also the news type, so the result alone does not tell a bad index from the
    // news tab.
    return index >= 0 && index < types.size() ? types.at(index) : 0;
}

bool sendsRelatedEtfCheck(qint64 marketType)
{
    // These are the two markets whose base lists can contain tab 7.
    return marketType == 0 || marketType == 2;
}

} // namespace qv::stockfast
