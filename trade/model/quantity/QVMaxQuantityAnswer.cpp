/*
 * One answer about maximum quantities is turned into the figures a ticket needs, and these are
 * then passed to the panel model. read() fills either the long/short answer or the margin record,
 * never both, and feedPanel() uses whichever is there to choose the panel's setter. Both calls
 * need the same ticket, because its flags select the branch in each.
 */
#include "trade/model/quantity/QVMaxQuantityAnswer.h"

#include "core/common/TextNumber.h"
#include "trade/model/quantity/QVMaxCanBuySellModel.h"

#include <algorithm>

namespace {

QString qs(const std::string& v)
{
    return QString::fromStdString(v);
}

qint64 n(const std::string& v)
{
    return qv::textLongLongValue(QString::fromStdString(v));
}

} // namespace

QVMaxQuantityAnswer::Outcome QVMaxQuantityAnswer::read(const MaxAvailableAssetVo& a, const Ticket& t)
{
    Outcome o;
    o.cashAvailableAmount = qs(a.cashavailableamount());
    const qint64 position = n(a.position());
    o.stockShortType = position > 0 ? 0 : position < 0 ? 1 : 2;

    if (t.supportsShort) {
        o.maxAvailableAssetVo = a;
        o.enableCashBuyAmount = qs(a.cashavailabletoopen());
        qint64 cash = n(a.cashavailabletoopen());
        o.maxBuyNum = qs(a.longopenavailable());
        o.maxSellNum = qs(a.longcloseavailable());
        // With no position there is nothing to close, so the sell limit is what can be opened
        // short.
        if (o.stockShortType == 2) {
            o.maxSellNum = qs(a.shortopenavailable());
        } else if (o.stockShortType == 1) {
            o.maxSellNum = qs(a.shortopenavailable());
            // Buying against a short position is limited by its size as well as by cash: cash for
            // 500 and 300 left to close give 300.
            cash = std::min(cash, n(a.shortcloseavailable()));
            o.maxBuyNum = QString::number(cash);
        }
        o.buyNum = cash;
        o.fillQuantity = t.isBuy ? QString::number(cash) : o.maxSellNum;
        if (t.isAllTrade) {
            if (o.stockShortType == 1)
                o.fillQuantity = t.isFillDireBuy ? qs(a.shortcloseavailable()) : qs(a.shortopenavailable());
            else
                o.fillQuantity = t.isFillDireBuy ? o.maxBuyNum : o.maxSellNum;
            o.sideBecomesBuy = t.showType != 0;
        }
        return o;
    }

    MarginBuyAmountVo record;
    record.set_maxbuyamount(n(a.longopenavailable()));
    record.set_enablecashbuyamount(n(a.cashavailabletoopen()));
    record.set_maxsellamount(n(a.longcloseavailable()));
    o.marginRecord = record;
    o.enableCashBuyAmount = qs(a.cashavailabletoopen());
    o.buyNum = n(a.cashavailabletoopen());
    o.maxSellNum = qs(a.longcloseavailable());
    const bool oneSide = t.showType == 0;
    // maxBuyNum takes the margin maximum here, while buyNum stays at the cash figure. A one-sided
    // margin sale skips this branch and fills the sell maximum below.
    if (t.isMargin && (!oneSide || t.isBuy)) {
        // marginCanBuy
        o.maxBuyNum = QString::number(record.maxbuyamount());
        o.buyNum = record.enablecashbuyamount();
        o.fillQuantity = QString::number(record.enablecashbuyamount());
        if (t.isAllTrade)
            o.fillQuantity = QString::number(t.isFillDireBuy ? record.maxbuyamount() : record.maxsellamount());
    } else if (oneSide) {
        if (t.isBuy) {
            o.maxBuyNum = qs(a.cashavailabletoopen());
            o.fillQuantity = o.maxBuyNum;
        } else {
            o.fillQuantity = o.maxSellNum;
        }
    } else if (t.isAllTrade) {
        o.maxBuyNum = qs(a.cashavailabletoopen());
        o.fillQuantity = t.isFillDireBuy ? qs(a.cashavailabletoopen()) : qs(a.longcloseavailable());
    } else {
        o.maxBuyNum = qs(a.cashavailabletoopen());
        o.fillQuantity = t.isBuy ? o.maxBuyNum : o.maxSellNum;
    }
    if (t.isAllTrade && !oneSide)
        o.sideBecomesBuy = true;
    return o;
}

void QVMaxQuantityAnswer::feedPanel(QVMaxCanBuySellModel& panel, const Outcome& o, const Ticket& t)
{
    // The inputs come before the data because the panel's setters lay out their rows from them at
    // once.
    panel.tradeType = t.tradeType;
    panel.isMargin = t.isMargin;
    panel.isShortTrade = t.supportsShort;
    panel.showType = t.showType == 0 ? 0 : t.showType == 1 ? 1 : 2;
    // Two-sided layouts show both directions, so the side is fixed to buy there.
    panel.isBuy = t.showType == 0 ? t.isBuy : true;
    if (t.supportsShort && o.maxAvailableAssetVo) {
        // The panel copies the answer and draws it itself, so no redraw follows.
        panel.setMaxAvailableAssetVo(&*o.maxAvailableAssetVo);
        return;
    }
    if (t.isMargin && o.marginRecord) {
        panel.setFoundInfo(&*o.marginRecord);
        panel.changeBuySellDire();
        return;
    }
    panel.setQueryCanBuy(o.enableCashBuyAmount);
    panel.setQueryCanSell(o.maxSellNum);
    // Needed last: in the one-sided layout setQueryCanSell() has put the sell maximum into row 0,
    // and this redraw restores the buy maximum for a buy ticket.
    panel.changeBuySellDire();
}
