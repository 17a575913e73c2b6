// How a security enters the ticket and how its price stays live: loading, the base quote, the
// statistics and order-book pushes, the host's refresh and the fills from order books.
#include "data/security/SecurityDisplayName.h"
#include "trade/ticket/QVBuyAndSellTradeVC.h"

#include "models/chart/KLineCommon.h"
#include "core/common/TextNumber.h"
#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "core/config/QVClientConfig.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/basic_data.pb.h"
#include "proto/push.pb.h"
#include "trade/gates/QVAttachedOrderBox.h"
#include "trade/gates/QVTicketGates.h"
#include "models/trade/facade/QVTradeDataRequest.h"
#include "models/trade/rules/QVDealCommon.h"
#include "trade/ticket/QVFiveLevVC.h"
#include "ui/trade/QVTradeDireTabView.h"
#include "ui/common/ThemeLookup.h"

#include <QDateTime>
#include <QJsonObject>
#include <QLabel>

namespace {

// Loads a security into the ticket and keeps its price, amount and maxima current. A load passes
// the agreement gate, resets the fields, asks for the quote and subscribes to two push feeds; the
// quote's answer then fills price, quantity and limits through reLoadData. Pushes are matched
// against m_stockItem by security code, and the price preference decides which of them moves the
// price box. Fills from order books write price and quantity directly and switch that following
// off. What was subscribed is remembered in m_orderedItem and m_levItem, because the cancel must
// name the same security even after m_stockItem has changed.
QString pushName(int type)
{
    return QVSocketNotifyCenter::nameWithType(KSocketHqPbPushNotifyNamPrefix, type);
}

QVariant topicParameters(const QVStockItem& s)
{
    // The payload is a list of securities, each itself a list of code and data type, hence the
    // double nesting for a single one. Subscribing and cancelling both build it here so that they
    // match.
    return QVariantList{QVariant(QVariantList{s.securityCode(), s.dataType()})};
}

} // namespace

bool QVBuyAndSellTradeVC::isUSOption() const
{
    return m_stockItem && CommonTools::isUSOptionTypeStockType(int(m_stockItem->marketType()), int(m_stockItem->stockType()));
}

bool QVBuyAndSellTradeVC::supportOvernight() const
{
    return m_stockItem && QVDealCommon::supportOverNightDeal(&*m_stockItem);
}

int QVBuyAndSellTradeVC::modeSide() const
{
    // Gives 1 for the buy side and 0 for the sell side. With a non-zero m_showType the answer is 1
    // whatever m_isBuy says.
    return (m_showType != 0 || m_isBuy) ? 1 : 0;
}

void QVBuyAndSellTradeVC::requestStockPrice(const QVStockItem& stock)
{
    // The gate comes first: a held option must not reach the quote request or the subscriptions
    // below.
    if (optionWaitsForAgreement(stock))
        return;
    requestStockBaseInfo(stock);
    // Both are needed: the overnight session chosen in the configuration and a security that can
    // trade in it. Otherwise the ticket falls back to the extended session.
    const bool overnight = QVClientConfig::shareClientConfig().befAfterMarketType() == -3
                           && QVDealCommon::supportOverNightDeal(&stock);
    chooseSession(overnight ? qv::TicketRules::kSessionOvernight : qv::TicketRules::kSessionExtended);
}

void QVBuyAndSellTradeVC::requestStockBaseInfo(const QVStockItem& stock)
{
    m_isTxtEdit = false;
    const QString typedPrice = m_priceTextBox->stringValue();
    const QString typedQuantity = m_numberTextBox->stringValue();
    // A security of another market, or of a type that cannot be traded, empties the ticket instead
    // of leaving the previous security in place under a new request.
    if (int(stock.marketType()) != m_markType || !CommonTools::isSupportTrade(int(stock.stockType()))) {
        m_stockItem.reset();
        removePlaceOrderData();
        if (m_showType == 1 && m_fiveLevVC)
            m_fiveLevVC->emptyDataReload();
        return;
    }
    // Reloading the same security keeps the ticket's loaded state when both fields hold text; no
    // new quote or subscription is asked for. If either field is blank, the full load below runs.
    if (m_stockItem && m_stockItem->securityCode() == stock.securityCode() && !typedPrice.isEmpty()
        && !typedQuantity.isEmpty()) {
        initPriceAndNum();
        return;
    }
    // The ticket keeps its own item, so later changes to it do not touch the caller's. Market and
    // stock type are then set explicitly from the source.
    m_stockItem = QVStockItem::itemWithItem(stock);
    m_stockItem->setMarketType(stock.marketType());
    m_stockItem->setStockType(stock.stockType());
    if (m_tmpView)
        m_tmpView->setBorderColor(qv::themeColor(QStringLiteral("kTheme_trade_borderColor")));
    // A US option's code field shows its name, in the interface language as the name label does.
    m_codeTextBox->setStringValue(isUSOption() ? qv::securityDisplayName(stock.securityCode(), stock.exchangeType(), stock.name())
                                               : stock.codeShowed());
    setStockNameText(stock);
    m_priceTextBox->setStringValue(QString());
    m_numberTextBox->setStringValue(QString());
    m_priceTextBox->setDataType(stock.dataType());
    m_priceTextBox->setStockType(int(stock.stockType()));
    m_codeStrLength = int(stock.codeShowed().size());
    // With both flags on and the fields blank, the quote's answer may fill in price and quantity.
    m_autoRefNum = m_autoRefPri = true;
    m_isLevClick = false;
    m_spreadCode.clear();
    // Step and multiplier of the previous security must not price or fill the new one; both stay
    // zero until the quote arrives.
    m_tempStep = 0;
    m_multiplier = 0;
    // Notes that the quote was asked for before the quote socket was ready. The matching answer
    // clears the flag in reqStockHqBaseInfoCallBack.
    m_quoteAskedOffline = !QVSocketManager::shareSocketManager().hqInited();
    m_dataReq->requestStockPrice(&*m_stockItem, true);
    if (QVDealCommon::currentDealMarketSupShortWithTradeType(m_tradeType)) {
        // Short selling is assumed until getTradeShortSaleRateCallBack brings the real answer;
        // trade type 1 sends no such request here.
        m_supportShortDeal = true;
        if (isUSOption())
            m_tickSize = QStringLiteral("0.01");
        if (m_tradeType != 1)
            m_dataReq->getDealShortSaleRateWithStockItem(&*m_stockItem);
        if (m_tradeType == 2) {
            m_supportAfBf = true;
            // For an option the answer is known to be no, so the callback is run at once in place
            // of a request. For other securities support is assumed until the reply.
            if (isUSOption())
                checkBeforeAndAfterSupportCallBack(false);
            else
                m_dataReq->checkBeforeAndAfterSupportWithStockItem(&*m_stockItem);
        }
    }
    if (m_showType == 1)
        fiveLevVC()->setStockItem(*m_stockItem);
    subscriptionPrice();
    changeTradeTypeAction();
    initPriceAndNum();
}

void QVBuyAndSellTradeVC::reqStockHqBaseInfoCallBack(const QVStockModel* model)
{
    // An answer can arrive after the user has moved to another security; one whose code no longer
    // matches is dropped.
    if (!model || !m_stockItem || model->securityCode() != m_stockItem->securityCode())
        return;
    m_quoteAskedOffline = false;
    reLoadData(model);
}

void QVBuyAndSellTradeVC::reLoadData(const QVStockModel* model)
{
    // Without a quote only the amount line is worked out again from what the fields hold.
    if (!model) {
        refreshStockData();
        return;
    }
    // The caller may pass the stored model itself. Replacing it then could free the object that
    // model points to while the lines below still read it.
    if (model != m_kLineModel.get())
        m_kLineModel = std::make_shared<QVStockModel>(*model);
    m_askPrice = model->askPrice();
    m_bidPrice = model->bidPrice();
    m_lastPrice = model->lastPrice();
    // The price limits are kept for market 1 only; other markets get empty strings, which also
    // clears limits left by an earlier security.
    m_upPrice = m_markType == 1 ? model->upPrice() : QString();
    m_downPrice = m_markType == 1 ? model->downPrice() : QString();
    m_spreadCode = model->spreadCode();
    m_posFlag = model->posFlag();
    m_casFlag = model->casFlag();
    // A quote without a tick size keeps the earlier one, such as the 0.01 set for a US option at
    // loading.
    if (!model->tickSize().isEmpty())
        m_tickSize = model->tickSize();
    QString lot = model->lotSize();
    // A missing or non-positive lot becomes 1 on market 2 and 100 on market 1. Market 0 has no
    // common lot to fall back on, so it stays empty.
    if (lot.isEmpty() || qv::textDoubleValue(lot) <= 0)
        lot = m_markType == 2 ? QStringLiteral("1") : m_markType == 1 ? QStringLiteral("100") : QString();
    // Set by fillDealLevelInfo, this flag spares the price clicked in the book from the first
    // quote that follows. It is used up here, so the next quote fills the price as usual.
    if (m_fivLevFillData) {
        m_fivLevFillData = false;
    } else if (!m_codeTextBox->stringValue().isEmpty()) {
        const bool buySide = m_showType != 0 || m_isBuy;
        const QString price = qv::TicketRules::isPriceless(m_entrustType)
                                  ? QString()
                                  : QVDealCommon::screenFillPrice(model, m_markType, buySide);
        // The quote's price is held back only when automatic refresh is off and the user has
        // edited the text.
        if (m_autoRefPri || !m_isTxtEdit) {
            m_currentPrice = price;
            m_priceTextBox->setStringValue(price);
        }
    }
    putInPriceCheckoutSpread();
    m_tempPrice = m_priceTextBox->stringValue();
    // An option is counted in single contracts whatever lot the quote reports; other securities
    // step by their lot.
    m_tempStep = isUSOption() ? 1 : qv::textLongLongValue(lot);
    if (isUSOption()) {
        m_multiplier = qv::textLongLongValue(model->multiplier());
        // A quote without a multiplier counts as 100 units per contract, so that the amount is not
        // worked out with zero.
        if (m_multiplier == 0)
            m_multiplier = 100;
    } else {
        m_multiplier = 0;
    }
    if (m_tradeType == 0) {
        // Either auction flag asks for the price band; with neither set, a band left from before
        // is removed.
        if (m_posFlag == u"1" || m_casFlag == u"1")
            m_dataReq->reqForHqPosCasPriceLimit(&*m_stockItem);
        else
            setPosPriceLimit(QString());
    }
    // Nothing can be bought at no price: the buy maxima of an earlier price go.
    if (m_isBuy && qv::textDoubleValue(QVDealCommon::stringFromThousands(m_priceTextBox->stringValue())) == 0)
        clearMaxPanel();
    // Fills in one step, for example 100 on market 1 when the quote has no lot. A quantity already
    // there, or a step of zero, leaves the box as it is.
    if (m_autoRefNum && m_numberTextBox->stringValue().isEmpty() && m_tempStep > 0)
        m_numberTextBox->setStringValue(QString::number(m_tempStep));
    setPriceTextIsEnabled();
    refreshStockData();
    reqBiggestSellOrBuy(true);
}

void QVBuyAndSellTradeVC::refreshStockData()
{
    const QString price = m_priceTextBox->stringValue();
    const QString quantity = m_numberTextBox->stringValue();
    // The multiplier is passed for options only; zero stands for a security without one.
    const auto amount = qv::TicketRules::orderAmount(price, quantity, isUSOption() ? m_multiplier : 0);
    const QString title = QVLocalizedString("订单金额");
    // A market order has no price to multiply, so it shows the bare title, as does a ticket with
    // no computable amount. The margin tip goes too, since it compares that amount with cash.
    if (!amount || m_entrustType == qv::TicketRules::kMarket) {
        m_amountLabel->setText(title);
        m_marginTip->hide();
    } else {
        const QString dataType = m_stockItem ? m_stockItem->dataType() : QString();
        const QString cut = QVDealCommon::decimalPlaceCutOut(*amount, m_tradeType, dataType);
        const QString shown = QVDealCommon::thousandsFromString(cut, true);
        // The group separators are taken out before the number is read back, so that an amount cut
        // down to zero is recognised and replaced by the title.
        m_amountLabel->setText(qv::textDoubleValue(QString(shown).remove(u',')) == 0 ? title : shown);
        // Margin is promised only to a buy the account can make: one beyond the buying power is
        // refused at the click.
        const double cash = qv::textDoubleValue(m_cashAvailableAmount);
        // The tip needs a buy that costs more than the cash at hand yet stays within the maximum
        // quantity. With 10000 in cash, an order of 12000 shows it if the quantity is buyable,
        // while one of 9000 does not.
        const bool tip = cash > 0 && m_buyNum != 0 && *amount > cash && m_isBuy
                         && !(m_markType == 2 && m_stockShortType == 1)
                         && qv::TicketRules::withinBuyable(quantity, m_maxBuyNum);
        // Must be read before setVisible: hidden equal to wanted means that the state is about to
        // flip. The layout is redone only then, and not when the line's space is reserved anyway.
        const bool changed = m_marginTip->isHidden() == tip;
        m_marginTip->setVisible(tip);
        if (changed && !m_reserveMarginLine)
            layoutViews();
    }
    m_amountLabel->setVisible(!qv::TicketRules::isPriceless(m_entrustType));
    syncAmountTitle();
    // The attached form's current price follows the ticket's.
    if (m_gates)
        m_gates->attachedBox()->setStopProfitLossInitData();
}

void QVBuyAndSellTradeVC::subscriptionPrice()
{
    if (!m_stockItem || m_stockItem->securityCode().isEmpty() || m_stockItem->dataType().isEmpty())
        return;
    const qint64 session = QVClientConfig::shareClientConfig().befAfterMarketType();
    // Securities without push in this session get no subscription; refreshData asks for their
    // quote again instead.
    if (!KLineCommon::supportHQPush(*m_stockItem, session))
        return;
    QVSocketManager& sockets = QVSocketManager::shareSocketManager();
    QVSocketNotifyCenter& center = QVSocketNotifyCenter::defaultCenter();
    m_pushAskedOffline = !sockets.hqPushInited();
    const bool us = m_markType == 2;
    const bool overnight = us && supportOvernight();
    const bool grey = KLineCommon::isGreyMarketStock(m_stockItem->securityCode());
    // Statistics.
    m_orderedItem = QVStockItem::itemWithCode(m_stockItem->securityCode(), m_stockItem->name(), m_stockItem->dataType());
    QString topic = QStringLiteral("11");
    int notify = 0;
    // The session picks the feed on market 2. With session -3, a stock that supports overnight
    // gets topic 35 and notification 60; one that does not falls through to topic 23 and
    // notification 33. Session 1 and the other markets keep topic 11.
    if (us && session == -3 && overnight) {
        topic = QStringLiteral("35");
        notify = 60;
    } else if (us && session != 1) {
        topic = QStringLiteral("23");
        notify = 33;
    }
    // The observer is registered before the subscription is sent, so that the first push already
    // finds a receiver.
    center.addObserver(this, [this](const QVNotification& n) { dealPushCallback(n); }, pushName(notify));
    // Grey-market statistics may also come under a second notification, so this observer is added
    // to the one above, not put in its place.
    if (grey)
        center.addObserver(this, [this](const QVNotification& n) { dealPushCallback(n); }, pushName(20));
    sockets.subscribePbPushWithSocketType(0, topic, topicParameters(*m_orderedItem),
                                          CommonTools::generalRequestID(this), this);
    // Order book.
    m_levItem = m_orderedItem;
    QString bookTopic = QStringLiteral("17");
    int bookNotify = 9;
    // Here the grey-market notification replaces the default one. Otherwise only stocks that
    // support overnight leave topic 17: session -3 gives 36 and 62, any other session 24 and 34.
    if (grey) {
        bookNotify = 22;
    } else if (overnight) {
        bookTopic = session == -3 ? QStringLiteral("36") : QStringLiteral("24");
        bookNotify = session == -3 ? 62 : 34;
    }
    center.addObserver(this, [this](const QVNotification& n) { fullNotifyPushCallback(n); }, pushName(bookNotify));
    sockets.subscribePbPushWithSocketType(0, bookTopic, topicParameters(*m_levItem),
                                          CommonTools::generalRequestID(this), this);
}

void QVBuyAndSellTradeVC::unorderStock()
{
    QVSocketManager& sockets = QVSocketManager::shareSocketManager();
    QVSocketNotifyCenter& center = QVSocketNotifyCenter::defaultCenter();
    if (m_orderedItem && !m_orderedItem->securityCode().isEmpty() && !m_orderedItem->dataType().isEmpty()) {
        // Removes every name subscriptionPrice may have used, not just the current one, because
        // the configured session can have changed since. The topics below are cancelled in full
        // for the same reason.
        for (int t : {0, 20, 33, 60})
            center.removeObserver(this, pushName(t));
        for (const char* topic : {"11", "23", "35"})
            sockets.cancelPbSubscribeWithSocketType(0, QString::fromLatin1(topic), topicParameters(*m_orderedItem),
                                                    CommonTools::generalRequestID(this), this);
    }
    // Clearing the item makes a second call do nothing for this feed.
    m_orderedItem.reset();
    if (m_levItem && !m_levItem->securityCode().isEmpty() && !m_levItem->dataType().isEmpty()) {
        for (int t : {22, 9, 34, 62})
            center.removeObserver(this, pushName(t));
        for (const char* topic : {"17", "24", "36"})
            sockets.cancelPbSubscribeWithSocketType(0, QString::fromLatin1(topic), topicParameters(*m_levItem),
                                                    CommonTools::generalRequestID(this), this);
    }
    m_levItem.reset();
}

void QVBuyAndSellTradeVC::dealPushCallback(const QVNotification& note)
{
    const QVPBAnyPtr any = QVSocketNotifyCenter::payloadOf(note);
    StatisticsNotify push;
    // A payload of another message type fails to unpack and is ignored, as is a push that arrives
    // while the ticket is empty.
    if (!any || !any->UnpackTo(&push) || !m_stockItem)
        return;
    const QString last = QString::fromStdString(push.lastprice());
    if (last.isEmpty() || QString::fromStdString(push.stockcode()) != m_stockItem->securityCode()
        || qv::TicketRules::isPriceless(m_entrustType))
        return;
    m_lastPrice = last;
    if (m_kLineModel)
        m_kLineModel->setLastPrice(last);
    // Stored before the throttle, so that an update held back uses the newest price and not the
    // one that started the wait.
    m_pendingFollowPrice = last;
    const double interval = QVClientConfig::shareClientConfig().pushFrequencyNum();
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // Limits how often the ticket is redrawn. With an interval of 2 seconds and the last update at
    // 10000 ms, a push at 11200 ms only starts the timer for 2000 ms, while one at 12000 ms is
    // applied at once.
    if (now - m_lastFollowMs < qint64(interval * 1000)) {
        m_followTimer.start(int(interval * 1000));
        return;
    }
    m_followTimer.stop();
    applyFollowUpdate();
}

void QVBuyAndSellTradeVC::applyFollowUpdate()
{
    m_lastFollowMs = QDateTime::currentMSecsSinceEpoch();
    // Only mode 1 follows the last price; the other modes handled here take theirs from the order
    // book in fullNotifyPushCallback.
    if (QVDealCommon::preferencePriceValue(modeSide() == 1, m_markType) == 1) {
        refreshPriceText(m_pendingFollowPrice);
        refreshStockData();
    }
}

void QVBuyAndSellTradeVC::fullNotifyPushCallback(const QVNotification& note)
{
    const QVPBAnyPtr any = QVSocketNotifyCenter::payloadOf(note);
    OrderBookFullNotify push;
    if (!any || !any->UnpackTo(&push) || !m_stockItem)
        return;
    if (QString::fromStdString(push.stockcode()) != m_stockItem->securityCode() || push.orderbookitemnotifylist_size() == 0
        || qv::TicketRules::isPriceless(m_entrustType))
        return;
    QString price;
    // Only the best level matters to the ticket. A push that does not carry level 1 changes
    // nothing.
    for (const auto& item : push.orderbookitemnotifylist())
        if (item.pricelevel() == "1") {
            price = QString::fromStdString(item.price());
            break;
        }
    if (price.isEmpty())
        return;
    const bool bidSide = push.side() == "0";
    if (bidSide) {
        // Stored in the ticket and in the model whatever the mode, and before the mode is looked
        // at, because the mid price below is worked out from the model.
        m_bidPrice = price;
        if (m_kLineModel)
            m_kLineModel->setBidPrice(price);
    } else {
        m_askPrice = price;
        if (m_kLineModel)
            m_kLineModel->setAskPrice(price);
    }
    const int mode = QVDealCommon::preferencePriceValue(modeSide() == 1, m_markType);
    // Mode 4 follows the ask and mode 3 the bid, each only on a push for its own side; mode 2
    // takes the midpoint on either. In any other mode the book does not move the price.
    if ((mode == 4 && !bidSide) || (mode == 3 && bidSide))
        m_currentPrice = price;
    else if (mode == 2 && m_kLineModel)
        m_currentPrice = QVDealCommon::midPrice(*m_kLineModel);
    else
        return;
    refreshStockData();
    refreshPriceText(m_currentPrice);
}

void QVBuyAndSellTradeVC::refreshPriceText(const QString& price)
{
    // After a click in the book convenientlyTradeDire clears this flag, so live prices no longer
    // overwrite the price the user picked.
    if (!m_isCopriceType)
        return;
    m_priceTextBox->setStringValue(price);
}

void QVBuyAndSellTradeVC::refreshData()
{
    buyOrSellBtnAction(m_isBuy);
    bool quoteAsked = false;
    // m_tempPrice holds the price last dealt with, so the requests below go out only when the text
    // has really changed.
    if (!m_codeTextBox->stringValue().isEmpty() && m_priceTextBox->stringValue() != m_tempPrice) {
        m_tempPrice = m_priceTextBox->stringValue();
        // The maxima follow a price the live feed moved as they follow a typed one.
        requestedBiggestSellOrBuy();
        if (m_autoRefPri && m_stockItem
            && !KLineCommon::supportHQPush(*m_stockItem, QVClientConfig::shareClientConfig().befAfterMarketType())) {
            m_dataReq->requestStockPrice(&*m_stockItem, true);
            // Remembered so that the auction check below does not ask for the same quote twice in
            // one refresh.
            quoteAsked = true;
        }
    }
    if (m_fiveLevVC)
        m_fiveLevVC->refreshDataAction();
    // The auction flags are the quote's as it was last loaded, and the live feed does not carry
    // them: while they say an auction session runs, the quote is asked again, and its answer asks
    // for the band once more or, the session over, takes the band down.
    if ((m_posFlag == u"1" || m_casFlag == u"1") && m_entrustType == 0 && m_tradeType == 0 && m_stockItem) {
        if (!quoteAsked)
            m_dataReq->requestStockPrice(&*m_stockItem, true);
    } else {
        setPosPriceLimit(QString());
    }
}

void QVBuyAndSellTradeVC::fillDealScreenData(const ScreenFill& data)
{
    const bool isBuy = data.dire == u"1";
    // These two are set even when the trade type does not match and the rest of the fill is
    // ignored.
    m_isAllTrade = data.dealAll;
    m_isFillDireBuy = isBuy;
    if (data.tradeType != m_tradeType)
        return;
    const QVStockItem& stock = data.stockItem;
    // Dropping the old item here makes the next requestStockBaseInfo take its full path instead of
    // the shortcut for the same security.
    if (!m_stockItem || stock.securityCode() != m_stockItem->securityCode()) {
        m_autoRefNum = true;
        m_kLineModel.reset();
        m_stockItem.reset();
    }
    if (m_showType == 0)
        m_tradeDireTabView->selectTabWithType(isBuy);
    if (isBuy != m_isBuy || m_showType != 0)
        buyClickAction(isBuy);
}

void QVBuyAndSellTradeVC::takeOverHeld(const QVStockItem& stock, bool isBuy, int entrustType)
{
    if (m_markType != int(stock.marketType()))
        return;
    ScreenFill fill;
    fill.stockItem = stock;
    fill.dire = isBuy ? QStringLiteral("1") : QStringLiteral("2");
    fill.tradeType = m_tradeType;
    // The side is set first, then the security is loaded, and the type is chosen last, when the
    // ticket already holds the security.
    fillDealScreenData(fill);
    requestStockPrice(stock);
    // A type that this trade type does not offer gives -1, and the ticket keeps the type it has.
    const int row = int(qv::TicketRules::orderTypes(m_tradeType).indexOf(entrustType));
    if (row >= 0 && entrustType != m_entrustType)
        selectRowChangeType(row);
}

void QVBuyAndSellTradeVC::fillDealLevelInfo(const LevelFill& data)
{
    const QVStockItem& stock = data.stockItem;
    if (stock.securityCode().isEmpty())
        return;
    const bool changed = !m_stockItem || m_stockItem->securityCode() != stock.securityCode();
    if (changed) {
        m_stockItem = QVStockItem::itemWithItem(stock);
        m_stockItem->setMarketType(stock.marketType());
        m_stockItem->setStockType(stock.stockType());
        m_spreadCode.clear();
        // Set before the request, so that the quote's answer leaves the clicked price alone.
        m_fivLevFillData = true;
        m_dataReq->requestStockPrice(&*m_stockItem, true);
    }
    if (int(stock.marketType()) == m_markType && !CommonTools::isFuturesType(int(stock.stockType()))) {
        // A picked level is a fixed price, so the live feeds are cancelled before it is written to
        // the ticket.
        unorderStock();
        m_codeTextBox->setStringValue(stock.codeShowed());
        setStockNameText(stock);
        if (m_showType == 1)
            fiveLevVC()->setStockItem(stock);
        m_currentPrice = data.price;
        // Passing changed puts off the maxima and the amount for a new security until its quote
        // arrives.
        convenientlyTradeDire(m_currentPrice, data.number, changed);
    }
}

void QVBuyAndSellTradeVC::fiveLevMouseDownClick()
{
    if (auto* d = m_delegate.get())
        d->clickFiveLevSelectPlaceOrderDealVC(this);
}

void QVBuyAndSellTradeVC::fiveLevClickCell(QWidget*, const QVStockItem& stock, const qv::FiveLevFillData& fill)
{
    // A click that belongs to a security the ticket has already left is ignored.
    if (!m_stockItem || stock.securityCode() != m_stockItem->securityCode())
        return;
    // Beside the attached-order form the book's levels price no order.
    if (m_showType == 1 && m_gates && m_gates->attachedBox()->checked())
        return;
    unorderStock();
    convenientlyTradeDire(fill.price, fill.number, false);
}

void QVBuyAndSellTradeVC::convenientlyTradeDire(const QString& price, const QString& number, bool codeChange)
{
    if (!number.isEmpty())
        m_isLevClick = true;
    // Types without a price keep their price box untouched; only the quantity of the clicked level
    // is taken over.
    if (!price.isEmpty() && !qv::TicketRules::isPriceless(m_entrustType)) {
        m_priceTextBox->setStringValue(price);
        m_currentPrice = price;
    }
    if (!number.isEmpty()) {
        m_autoRefNum = false;
        // Separators are removed before the number is read: 1,200 becomes 1200. For trade type 1,
        // a level showing 35 becomes 3500 shares.
        qint64 q = qv::textLongLongValue(QString(number).remove(u','));
        if (m_tradeType == 1)
            q *= 100; // the A-share book counts lots of 100 shares
        m_numberTextBox->setStringValue(QVDealCommon::thousandsFromString(QString::number(q), false));
    } else if (m_numberTextBox->stringValue().isEmpty()) {
        // With no quantity clicked and none typed, the next quote may still fill in one step.
        m_autoRefNum = true;
    }
    m_priceTextBox->setEnabled(true);
    m_numberTextBox->setEnabled(true);
    // A new security's quote answer does both.
    if (!codeChange && m_stockItem) {
        reqBiggestSellOrBuy(true);
        refreshStockData();
    }
    priceTitleChange(true);
    setPriceTextIsEnabled();
    // Ends price following after the click; the state is then shown by the call below.
    m_isCopriceType = false;
    setPriceTxtCopriceState();
}

void QVBuyAndSellTradeVC::checkBeforeAndAfterSupportCallBack(bool support)
{
    m_supportAfBf = support;
    setCurrentDealTypeUIState();
}

void QVBuyAndSellTradeVC::getTradeShortSaleRateCallBack(const QJsonValue& data)
{
    // A reply that is not an object, or lacks a boolean here, counts as no support and takes back
    // the assumption made at loading.
    m_supportShortDeal = data.toObject().value(QStringLiteral("supportShort")).toBool(false);
}

