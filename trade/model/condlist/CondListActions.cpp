/*
 * Decides, without keeping any state, what a row of the list offers and which icon a point falls
 * on. Hit testing and drawing share the same square functions, so a square moved there moves for
 * both the painter and the click. condIconAt depends on condIcons for which icons are present and
 * in what order, and on condIconSquare for where the k-th one lies. Placed orders follow the same
 * split between placedActionAt and placedSquare. All frames and points must be in the same
 * coordinates.
 */
#include "trade/model/condlist/CondListActions.h"

#include "core/base/QVLocalized.h"
#include "trade/model/condorder/CondOrderCodes.h"
#include "trade/model/orderactions/FastPriceChange.h"

#include <QVariant>

namespace qv::condlist {

QList<MenuItem> menuItems(bool lowerGrid, qint64 tradeType, const UserTradeModel* row)
{
    QList<MenuItem> items;
    if (lowerGrid && tradeType != 3) {
        const bool buy = row && fastchange::isBuyOrder(row->entrustBs());
        const int type = row ? row->entrustTypeNum().toInt() : 0;
        // Without a row the three order items are still listed but disabled, so the menu keeps its
        // shape when the click hits no order.
        const bool amendable = row && type != 1 && type != 5 && row->canBeUpdated() != 0;
        items << MenuItem{QVLocalizedString("改单"), QStringLiteral("changeOrder"), amendable};
        items << MenuItem{QVLocalizedString("改至") + fastchange::bestPriceName(buy), QStringLiteral("fastChange"),
                          amendable};
        items << MenuItem{QVLocalizedString("撤单"), QStringLiteral("revocation"), row && row->canBeCanceled() == 1};
    }
    items << MenuItem{QVLocalizedString("买入"), QStringLiteral("buy"), true};
    items << MenuItem{QVLocalizedString("卖出"), QStringLiteral("sell"), true};
    items << MenuItem{QVLocalizedString("查看报价"), QStringLiteral("searchPrice"), true};
    return items;
}

QList<CondIcon> condIcons(const CondOrder& r)
{
    QList<CondIcon> icons;
    if (r.canbemodify() == 1)
        icons << CondIcon::Modify;
    if (r.status() == 12)
        icons << CondIcon::Wake;
    if (r.canberecall() == 1)
        icons << CondIcon::Cancel;
    // Copy has no condition, so the list is never empty and Copy closes it. Icons that are absent
    // leave no gap: with only Wake allowed, Wake is at index 0 and Copy at index 1.
    icons << CondIcon::Copy;
    return icons;
}

QString condIconTip(CondIcon icon)
{
    switch (icon) {
    case CondIcon::Modify: return QVLocalizedString("改单");
    case CondIcon::Wake: return QVLocalizedString("解除休眠");
    case CondIcon::Cancel: return QVLocalizedString("可撤单");
    case CondIcon::Copy: return QVLocalizedString("再来一单");
    }
    return {};
}

QRectF condIconSquare(int k, const QRectF& f)
{
    // Squares of 18 repeat every 22, leaving a gap of 4: index 0 covers x+4 to x+22, index 1 x+26
    // to x+44. The square is centred vertically.
    return QRectF(f.x() + 4 + 22 * k, f.y() + f.height() / 2 - 9, 18, 18);
}

std::optional<CondIcon> condIconAt(const CondOrder& r, const QRectF& frame, const QPointF& p)
{
    const QList<CondIcon> icons = condIcons(r);
    for (int k = 0; k < icons.size(); ++k)
        if (condIconSquare(k, frame).contains(p))
            return icons[k];
    return std::nullopt;
}

QRectF placedSquare(PlacedAction action, bool both, const QRectF& f)
{
    // A single icon is centred horizontally: in a cell 50 wide it starts at x+16. The vertical
    // offset is a fixed 4 and ignores the row height.
    if (!both)
        return QRectF(f.x() + f.width() / 2 - 9, f.y() + 4, 18, 18);
    return action == PlacedAction::Modify ? QRectF(f.x() + 4, f.y() + 4, 18, 18)
                                          : QRectF(f.x() + f.width() - 22, f.y() + 4, 18, 18);
}

PlacedAction placedActionAt(const UserTradeModel& row, const QRectF& f, const QPointF& p)
{
    const bool cancel = row.canBeCanceled() == 1, update = row.canBeUpdated() == 1;
    if (!cancel && !update)
        return PlacedAction::None;
    if (cancel && update) {
        if (placedSquare(PlacedAction::Modify, true, f).contains(p))
            return row.entrustTypeNum() == u"6" ? PlacedAction::None : PlacedAction::Modify;
        if (placedSquare(PlacedAction::Cancel, true, f).contains(p))
            return PlacedAction::Cancel;
        return PlacedAction::None;
    }
    // With one permission the centred square is tested, whichever action is named in the call,
    // because placedSquare ignores the action when both is false.
    if (!placedSquare(PlacedAction::Cancel, false, f).contains(p))
        return PlacedAction::None;
    return update ? PlacedAction::Modify : PlacedAction::Cancel;
}

QString placedActionTip(PlacedAction action)
{
    switch (action) {
    case PlacedAction::Modify: return QVLocalizedString("改单");
    case PlacedAction::Cancel: return QVLocalizedString("可撤单");
    case PlacedAction::None: break;
    }
    return {};
}

std::optional<bool> priceArrowAt(const QRectF& f, const QPointF& p)
{
    const double top = f.y() + f.height() / 2 - 9;
    // The left square is tested first, so it wins where the two overlap in a cell narrower than
    // 36.
    if (QRectF(f.x(), top, 18, 18).contains(p))
        return true;
    if (QRectF(f.x() + f.width() - 18, top, 18, 18).contains(p))
        return false;
    return std::nullopt;
}

QRectF priceMarkSquare(const QRectF& f)
{
    return QRectF(f.x() + f.width() - 22, f.y() + 5, 18, 18);
}

QRectF statusMarkSquare(const QRectF& f)
{
    return QRectF(f.x() + f.width() - 22, f.y() + f.height() / 2 - 9, 18, 18);
}

QVariantMap condWindowBaseData(const CondOrder& record, qint64 tradeType, bool modify)
{
    // The record is copied into the map, so the window's data stays valid after a new reply
    // replaces the list.
    return {{QStringLiteral("tradeType"), tradeType},
            {QStringLiteral("palceOrderType"), modify ? 1 : 2},
            {QStringLiteral("orderType"),
             CondOrderCodes::orderTypeOfCondType(QString::fromStdString(record.condtype()))},
            {QStringLiteral("CondOrder"), QVariant::fromValue(record)}};
}

} // namespace qv::condlist
