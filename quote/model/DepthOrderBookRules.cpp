/*
 * Prepares the depth order book for display and decides what its exchange buttons and promotion
 * view do. screenDepthQuantity goes first over the visible levels, since the maximum it returns is
 * what depthOrderRow measures each bar against. The promotion functions all work on one
 * DepthBookerUser snapshot, so text, visibility and next step agree when given the same one.
 */
#include "quote/model/DepthOrderBookRules.h"

#include "core/common/CommonTools.h"
#include "data/session/UserModel.h"

#include <algorithm>

namespace qv {

double depthBookTop(bool chartOption, bool hasRows)
{
    return chartOption && hasRows ? kDepthChartTop : -1;
}

double depthBookHeight(int levels, double top)
{
    return levels * kDepthRowHeight + 40 + top;
}

qint64 screenDepthQuantity(QList<FiveLevModel>& levels, int shown, bool bands, const std::array<QColor, 3>& bandColors)
{
    // A negative count is treated as 0, which colours nothing and returns 0. Levels beyond the
    // count keep their colour and do not affect the maximum.
    const qsizetype n = std::min<qsizetype>(levels.size(), std::max(shown, 0));
    int band = -1;
    float previous = 0;
    qint64 maxQuantity = 0;
    for (qsizetype i = 0; i < n; ++i) {
        FiveLevModel& l = levels[i];
        if (bands) {
            const float p = l.price.toFloat();
            // A new band starts when the price differs from the row above. Prices 10, 10, 9.9,
            // 9.8, 9.7 give bands 0, 0, 1, 2, 3, and the last gets no colour as there are only
            // three. A leading price that reads as 0 equals the initial value and stays in band
            // -1, also uncoloured.
            if (p != previous) {
                ++band;
                previous = p;
            }
            l.bgColor = band >= 0 && band <= 2 ? bandColors[size_t(band)] : QColor();
        } else {
            l.bgColor = QColor();
        }
        maxQuantity = std::max(maxQuantity, l.aggregateQuantity.toLongLong());
    }
    return maxQuantity;
}

DepthOrderRowText depthOrderRow(const FiveLevModel& level, bool bidSide, double bestPrice, qint64 maxQuantity,
                                bool bars, double yClose)
{
    DepthOrderRowText r;
    r.participant = level.mpId.isEmpty() ? QStringLiteral("--") : level.mpId;
    r.price = level.price.isEmpty() ? QStringLiteral("--") : level.price;
    r.priceFontSize = r.price.size() < 9 ? 12 : 10;
    const float price = level.price.toFloat();
    // A best price of 0 stands for none, and no row is marked.
    if (bestPrice != 0)
        r.bestMarker = bidSide ? price >= float(bestPrice) : price <= float(bestPrice);
    r.quantity = level.aggregateQuantity.isEmpty()
        ? QStringLiteral("--")
        : CommonTools::convertUnitNumberToString(level.aggregateQuantity.toLongLong());
    // The zero check avoids a division by zero; 250 against a maximum of 1000 gives a quarter of
    // kDepthBarMaxWidth.
    if (bars && maxQuantity != 0)
        r.barWidth = double(level.aggregateQuantity.toFloat() / float(maxQuantity) * float(kDepthBarMaxWidth));
    // The close is narrowed to float like the price; a double 10.1 differs from the float 10.1 and
    // would never count as unchanged.
    const float close = float(yClose);
    r.trend = price == close ? 0 : price > close ? 1 : -1;
    return r;
}

ExchangeClick exchangeClick(const QList<DepthOrderExchangeModel>& list, int index)
{
    if (index < 0 || index >= list.size() || !list[index].permission)
        return ExchangeClick::Refused;
    const auto selected = std::count_if(list.begin(), list.end(), [](const auto& e) { return e.selected; });
    // At least one exchange has to stay selected, so switching off the last one is reported
    // separately.
    if (list[index].selected && selected <= 1)
        return ExchangeClick::OnlySelected;
    return ExchangeClick::Toggle;
}

DepthBookerUser DepthBookerUser::current()
{
    UserModel& user = UserModel::currentUser();
    const QVMarketPermission& p = user.marketPermission();
    DepthBookerUser u;
    u.hasOpenAccount = user.usStockStatus() == u"2";
    u.hasDepthPermission = !p.depthOrderBookPermission.isEmpty();
    u.signedDeclaration = p.usAllDeclaration;
    u.activated = p.depthOrderBookActivedState;
    return u;
}

bool shouldShowDepthBookSwitchView(const DepthBookerUser& u)
{
    // The declaration does not count here; it matters only in depthBookerNextStep.
    return !(u.hasOpenAccount && u.hasDepthPermission && u.activated);
}

// Tests account and permission in the same order as depthBookerNextStep, so that the offer matches
// the step that follows.
DepthBookerTexts depthBookerTexts(const DepthBookerUser& u)
{
    if (!u.hasOpenAccount)
        return {"开户赠送美股深度行情", "含ArcaBook 40档深度买卖摆盘报价", "立即启动"};
    if (u.hasDepthPermission)
        return {"启用美股深度行情", "活动期间免费赠送Arca深度摆盘", "免费体验"};
    return {"获取美股深度行情", "立即升级获取ArcaBook深度行情", "立即获取"};
}

DepthBookerStep depthBookerNextStep(const DepthBookerUser& u)
{
    if (!u.hasOpenAccount)
        return DepthBookerStep::OpenAccount;
    if (!u.hasDepthPermission)
        return DepthBookerStep::OpenDepthPage;
    // Checked before the declaration, so a user who is already activated is not asked to sign one.
    if (u.activated)
        return DepthBookerStep::Nothing;
    if (!u.signedDeclaration)
        return DepthBookerStep::ShowDeclaration;
    return DepthBookerStep::Activate;
}

} // namespace qv
