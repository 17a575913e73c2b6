/*
 * Builds a watchlist group from a server record and derives the order in which its stocks are
 * shown. Filling resolves the record's entries to stock models shared through the data center and
 * puts them in the stored list and the code map, then rebuilds the shown list. That list is either
 * the stored order or market blocks joined in an order that depends on the time of day. Column
 * sorting reorders the blocks and joins them again, leaving the stored list alone. Code that
 * changes the stored list directly has to rebuild the map and the shown order itself.
 */
#include "models/watchlist/QVOptionalGroupOperateModel.h"

#include "core/common/TextNumber.h"
#include "core/config/QVClientConfig.h"
#include "data/center/QVDataCenter.h"
#include "data/security/QVStockModel.h"
#include "data/session/UserModel.h"
#include "proto/watchlist_alert.pb.h"
#include "models/watchlist/QVOptUIComponets.h"
#include "models/watchlist/QVOptionalStocksManager.h"

#include <algorithm>

namespace {

QString q(const std::string& s)
{
    return QString::fromStdString(s);
}

// Read from the current user at each call, so a changed right shows at the next reloadShowStocks.
bool hasAShareRight()
{
    return UserModel::currentUser().marketPermission().ASharePermission;
}

// The value a column compares by; `numeric` says whether it is compared as a number.
QString columnText(const QVStockModel& s, const QString& key)
{
    if (key == u"name")
        return s.name();
    if (key == u"securityCode")
        return s.securityCode();
    return s.textForKey(key);
}

} // namespace

QString QVOptionalGroupOperateModel::nameForLanguage(const MemberOptStockGroup& record)
{
    const qint64 language = QVClientConfig::shareClientConfig().localizedType();
    // A translated name that is empty falls through to groupname, so a record with no English name
    // still gets a label in language 2.
    if (language == 1 && !record.groupftname().empty())
        return q(record.groupftname());
    if (language == 2 && !record.groupenname().empty())
        return q(record.groupenname());
    return q(record.groupname());
}

std::shared_ptr<QVOptionalGroupOperateModel> QVOptionalGroupOperateModel::groupWithData(const MemberOptStockGroup& record)
{
    auto g = std::make_shared<QVOptionalGroupOperateModel>();
    g->groupId = q(record.id());
    g->name = nameForLanguage(record);
    g->isSystem = q(record.issystem());
    // Must be set before fillStocks, which ends by building the shown order: isShown reads this
    // index to let A-share members through in the positions group.
    g->systemGroupIndex = q(record.systemgroupindex());
    g->orderNum = QString::number(record.ordernum());
    g->fillStocks(record, true);
    return g;
}

void QVOptionalGroupOperateModel::updateGroupWithData(const MemberOptStockGroup& record)
{
    // fillStocks appends, so without clearing first a refill would list the old members again.
    stockArr.clear();
    stockMap.clear();
    fillStocks(record, false);
}

void QVOptionalGroupOperateModel::fillStocks(const MemberOptStockGroup& record, bool fresh)
{
    QVDataCenter& center = QVDataCenter::shareInstance();
    for (const MemberOptionalStock& e : record.optionstocks()) {
        const QString code = q(e.securitycode());
        const QString dataType = q(e.datatype());
        // The data center's model is reused where one exists, so groups containing the same
        // security share one object. A new model is registered there at once for later lookups.
        StockPtr model = center.getStockWithStockCode(code, dataType);
        if (!model) {
            model = std::make_shared<QVStockModel>();
            model->setSecurityCodeDataType(code, dataType);
            model->setName(q(e.name()));
            center.setStock(model, code);
        }
        const bool valid = QVStockItem::isEffective(model.get());
        // A new group also repairs a model whose name is empty; a refill rewrites just those that
        // aren't effective. Otherwise the shared model keeps its name even if the record carries a
        // different one.
        if (fresh) {
            if (!valid || model->name().isEmpty()) {
                model->setSecurityCodeDataType(code, dataType);
                model->setName(q(e.name()));
            }
        } else if (!valid) {
            model->setSecurityCodeDataType(code, dataType);
            model->setName(q(e.name()));
        }
        // Such entries are left out of both the list and the map, though their models stay in the
        // data center.
        if (model->marketType() == 4 || model->stockType() == -1)
            continue;
        // A-share members stay in the stored list whatever the user's right: the shown order
        // leaves them out (reloadShowStocks), so that reorders and the local copy keep them.
        stockArr.append(model);
        stockMap.insert(model->securityCode(), model);
    }
    reloadShowStocks();
}

QVOptionalGroupOperateModel::StockPtr QVOptionalGroupOperateModel::getStockitemWithSecuretyCode(const QString& code) const
{
    return stockMap.value(code);
}

bool QVOptionalGroupOperateModel::containStockWithCode(const QString& code) const
{
    const StockPtr s = stockMap.value(code);
    // Stricter than getStockitemWithSecuretyCode: a member that isn't effective counts as absent
    // here.
    return s && QVStockItem::isEffective(s.get());
}

// Needed after stockArr was edited directly. It leaves the shown order untouched; reloadShowStocks
// rebuilds that.
void QVOptionalGroupOperateModel::resetStockMap()
{
    stockMap.clear();
    for (const StockPtr& s : std::as_const(stockArr))
        if (s)
            stockMap.insert(s->securityCode(), s);
}

bool QVOptionalGroupOperateModel::needSmartSort()
{
    QVOptionalStocksManager* manager = QVOptionalStocksManager::current();
    // With no current manager the answer is false, and the shown order then follows the stored
    // one.
    return manager && manager->uiComponets().needSmartSort();
}

bool QVOptionalGroupOperateModel::isHKMarketTradeTime()
{
    return QVOptUIComponets::isHKMarketTradeTime();
}

bool QVOptionalGroupOperateModel::isShown(const QVStockModel& stock) const
{
    return stock.marketType() != 1 || systemGroupIndex == kPositionsIndex || hasAShareRight();
}

void QVOptionalGroupOperateModel::reloadShowStocks()
{
    showStockMrr.clear();
    hkStockMrr.clear();
    hsStockMrr.clear();
    usStockMrr.clear();
    otherStockMrr.clear();
    if (!needSmartSort()) {
        for (const StockPtr& s : std::as_const(stockArr))
            if (s && isShown(*s))
                showStockMrr.append(s);
        return;
    }
    for (const StockPtr& s : std::as_const(stockArr)) {
        // Hidden members are dropped before the split, so later column sorts can't bring them
        // back.
        if (!s || !isShown(*s))
            continue;
        switch (s->marketType()) {
        case 0: hkStockMrr.append(s); break;
        case 1: hsStockMrr.append(s); break;
        case 2: usStockMrr.append(s); break;
        default: otherStockMrr.append(s); break;
        }
    }
    loadSmartSortMrr();
}

// Appends to showStockMrr, so the caller must have emptied it. At 10:00 Hong Kong stocks lead,
// then A-shares, then US; at 22:00 US stocks move to the front. The time is checked only when this
// runs, so an existing list keeps its order until the next rebuild or sort.
void QVOptionalGroupOperateModel::loadSmartSortMrr()
{
    if (isHKMarketTradeTime())
        showStockMrr << hkStockMrr << hsStockMrr << usStockMrr << otherStockMrr;
    else
        showStockMrr << usStockMrr << hkStockMrr << hsStockMrr << otherStockMrr;
}

void QVOptionalGroupOperateModel::sortWithKey(const QString& keyText, const QString& sortAsc)
{
    if (keyText.isEmpty() || sortAsc.isEmpty())
        return;
    static const QHash<QString, QString> renamed{{QStringLiteral("sellPrice"), QStringLiteral("askPrice")},
                                                 {QStringLiteral("buyPrice"), QStringLiteral("bidPrice")},
                                                 {QStringLiteral("sellVolume"), QStringLiteral("askVol")},
                                                 {QStringLiteral("buyVolume"), QStringLiteral("volume")},
                                                 {QStringLiteral("PE"), QStringLiteral("pe")}};
    static const QStringList textKeys{QStringLiteral("name"),         QStringLiteral("securityCode"),
                                      QStringLiteral("remarkNote"),   QStringLiteral("industrycode"),
                                      QStringLiteral("industryName"), QStringLiteral("status")};
    // Column names that differ from the model's own keys are mapped; others pass through
    // unchanged.
    const QString key = renamed.value(keyText, keyText);
    const bool ascending = sortAsc == u"ASC";
    const bool asText = textKeys.contains(key);
    auto number = [&](const QVStockModel& s) {
        double v = qv::textDoubleValue(columnText(s, key));
        if (key == u"volume" && s.marketType() == 1)
            v *= 100;
        return v;
    };
    // Descending swaps the operands instead of negating the result, since a negated "less" would
    // be true for equal values and break the strict ordering std::stable_sort requires.
    auto less = [&](const StockPtr& a, const StockPtr& b) {
        const StockPtr& x = ascending ? a : b;
        const StockPtr& y = ascending ? b : a;
        if (asText)
            return QString::compare(columnText(*x, key), columnText(*y, key)) < 0;
        return number(*x) < number(*y);
    };
    // Sorting stays within a market, so a US stock never lands among Hong Kong ones. Equal values
    // keep their previous order: 3a, 1, 3b sorted descending gives 3a, 3b, 1.
    for (Stocks* block : {&usStockMrr, &hkStockMrr, &hsStockMrr, &otherStockMrr})
        if (!block->isEmpty())
            std::stable_sort(block->begin(), block->end(), less);
    showStockMrr.clear();
    loadSmartSortMrr();
}
