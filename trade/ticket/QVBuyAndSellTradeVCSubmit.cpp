// The road of one order in the ticket: direction and buttons, the click's guards and checks,
// confirmation, sending and every reply.
#include "trade/ticket/QVBuyAndSellTradeVC.h"
#include "trade/model/quantity/QVDealNumLockModel.h"
#include "trade/model/quantity/QVMaxQuantityDebounce.h"

#include "core/common/TextNumber.h"
#include "core/base/QVLocalized.h"
#include "core/diagnostics/QVZHelper.h"
#include "data/center/QVDataCenter.h"
#include "data/prefs/QVPreferenceManager.h"
#include "proto/cond_order.pb.h"
#include "proto/envelope.pb.h"
#include "models/trade/facade/QVTradeDataRequest.h"
#include "models/trade/rules/QVDealCommon.h"
#include "trade/model/ticket/QVTicketOrder.h"
#include "trade/gates/QVAttachedOrderBox.h"
#include "trade/gates/QVTicketGates.h"
#include "ui/trade/QVTradeDireTabView.h"
#include "ui/common/ThemeLookup.h"

#include <QLabel>
#include <QPushButton>

namespace {

// The side's background colour with a readable title: white on a dark background, the side's
// strong colour on a light one (the light skin's deal backgrounds are pale).
void paintOrderButton(QPushButton* b, const QColor& bg, bool buy)
{
    const QColor strong = qv::themeColor(buy ? QStringLiteral("kTheme_Bid_Chart") : QStringLiteral("kTheme_Ask_Chart"));
    const QColor text = bg.lightnessF() > 0.6 ? strong : qv::themeColor(QStringLiteral("kTheme_t_white"));
    // The button that holds the keyboard wears a ring in the page's text colour.
    b->setStyleSheet(QStringLiteral("QPushButton{background:%1;border:1px solid %2;border-radius:2px;color:%3;}"
                                    "QPushButton:focus{border:2px solid %4;}")
                         .arg(bg.name(QColor::HexArgb), strong.name(QColor::HexArgb), text.name(QColor::HexArgb),
                              qv::themeColor(QStringLiteral("kTheme_t_main")).name(QColor::HexArgb)));
}

QString text(const std::string& s)
{
    return QString::fromStdString(s);
}

} // namespace

void QVBuyAndSellTradeVC::buyClickAction(bool isBuy)
{
    buyOrSellBtnAction(isBuy);
    m_autoRefNum = true;
    if (m_kLineModel && m_stockItem && m_kLineModel->securityCode() == m_stockItem->securityCode())
        reLoadData(m_kLineModel.get());
    maxPanelFollowDirection();
    refreshStockData();
    setPriceTextIsEnabled();
    setPriceTxtCopriceState();
}

void QVBuyAndSellTradeVC::buyOrSellBtnAction(bool isBuy)
{
    if (m_showType == 0)
        m_buyOrSellBtn->setText(QVLocalizedString(isBuy ? "买入" : "卖出"));
    changeViewTypeInit(isBuy);
    priceTitleChange(false);
}

void QVBuyAndSellTradeVC::changeViewTypeInit(bool isBuy)
{
    m_isBuy = isBuy;
    const bool unlocked = QVTicketServices::current().hasLoginStockAccount();
    paintSideColors();
    if (m_showType != 0) {
        m_numberTextBox->setNeedLock(false);
        m_thiBuyBtn->setVisible(unlocked);
        m_thiSellBtn->setVisible(unlocked);
        m_buyOrSellBtn->hide();
    } else {
        m_numberTextBox->setNeedLock(true);
        m_buyOrSellBtn->setVisible(unlocked);
        m_thiBuyBtn->hide();
        m_thiSellBtn->hide();
        m_tradeDireTabView->selectTabWithType(isBuy);
        // A quantity taken from an order book is refilled for the new side from the stored
        // preset (a book quantity still outlives one automatic fill).
        if (m_tempStep > 0 && m_isLevClick)
            fillTradeNumberStyle(isBuy ? m_maxBuyNum : m_maxSellNum, QVDealNumLockModel::selectRow(m_tradeType));
    }
    m_lockScreenBtn->setVisible(!unlocked);
    m_shownUnlocked = unlocked;
    // The attached form follows the side: offered, re-attached or dropped.
    if (m_gates)
        m_gates->attachedBox()->setExtOrderAction();
    maxPanelFollowDirection();
}

void QVBuyAndSellTradeVC::paintSideColors()
{
    const QColor buy = qv::themeColor(QStringLiteral("kTheme_Deal_buyBg"));
    const QColor sell = qv::themeColor(QStringLiteral("kTheme_Deal_sellBg"));
    const bool buySide = m_isBuy || m_showType != 0;
    if (m_showType != 0) {
        paintOrderButton(m_thiBuyBtn, buy, true);
        paintOrderButton(m_thiSellBtn, sell, false);
    } else {
        paintOrderButton(m_buyOrSellBtn, m_isBuy ? buy : sell, m_isBuy);
    }
    paintOrderButton(m_lockScreenBtn, buySide ? buy : sell, buySide);
    m_amountLabel->setStyleSheet(
        QStringLiteral("color:%1;background:transparent;")
            .arg(qv::themeColor(buySide ? QStringLiteral("kTheme_Bid_Chart") : QStringLiteral("kTheme_Ask_Chart")).name()));
}

void QVBuyAndSellTradeVC::dealBounced(const qv::TicketRules::Refusal& refusal, const QString& arg)
{
    QString body = QVLocalizedString(refusal.body);
    if (!arg.isEmpty())
        body.replace(QStringLiteral("%ld"), arg);
    QVTicketServices::current().alert(body, QVLocalizedString(refusal.headline));
    if (refusal.focusQuantity)
        m_numberTextBox->becomeFirstResponder();
    if (refusal.focusCode)
        m_codeTextBox->becomeFirstResponder();
}

void QVBuyAndSellTradeVC::buyOrSellAction(int tag)
{
    QVTicketServices& s = QVTicketServices::current();
    if (!s.hasLoginStockAccount())
        return;
    if (m_gates->sideCheck(tag == 0))
        return;
    if (!m_clickGuard.accept())
        return;
    m_isBuy = tag == 0;
    if (m_confirmOpen || m_gates->blocksClick())
        return;
    const QString codeText = m_codeTextBox->stringValue();
    if (m_stockItem && !isUSOption() && !QVDataCenter::shareInstance().getStockWithStockCode(m_stockItem->securityCode())
        && m_stockItem->codeShowed() != codeText) {
        dealBounced({QStringLiteral("请输入正确的股票代码"), QStringLiteral("交易操作失败!")});
        return;
    }
    if (auto refusal = qv::TicketRules::lotCheck(m_entrustType, m_tempStep, m_numberTextBox->stringValue())) {
        dealBounced(*refusal, QString::number(m_tempStep));
        return;
    }
    // A typed price (not an empty field, which the input check asks for) is a plain decimal of
    // the market before any check reads it.
    if (!qv::TicketRules::isPriceless(m_entrustType) && !m_priceTextBox->stringValue().trimmed().isEmpty()
        && !m_priceTextBox->holdsPlainPrice()) {
        dealBounced({qv::OrderInputFilter::kBadPrice, QStringLiteral("交易操作失败!")});
        return;
    }
    dealCheckBeforePlaceOrder(tag);
}

void QVBuyAndSellTradeVC::submitOrders(int tag)
{
    QVTicketServices& s = QVTicketServices::current();
    const QString code = m_codeTextBox->stringValue();
    m_currentPrice = m_priceTextBox->stringValue();
    const QString quantity = m_numberTextBox->stringValue();
    if (code.trimmed().isEmpty() || !m_stockItem) {
        qv::TicketRules::Refusal r{QStringLiteral("请输入正确的股票代码"), QStringLiteral("交易操作失败!")};
        r.focusCode = true;
        dealBounced(r);
        return;
    }
    m_dealDire = QVDealCommon::dealMarketTypeShortTradeDire(tag == 0, m_tradeType, m_stockShortType);
    if (auto refusal = qv::TicketRules::inputCheck(m_entrustType, m_currentPrice, quantity)) {
        if (!qv::TicketRules::isPriceless(m_entrustType))
            refusal->focusQuantity = false;
        dealBounced(*refusal);
        return;
    }
    if (auto refusal = qv::TicketRules::sellableCheck(m_dealDire, quantity, m_maxSellNum)) {
        dealBounced(*refusal);
        return;
    }
    const QString maxPrice = QVMaxQuantityDebounce::requestPrice(QVDealCommon::stringFromThousands(m_currentPrice),
                                                                 m_lastPrice, m_entrustType);
    if (!m_maxAnswerPrice.isEmpty() && maxPrice == m_maxAnswerPrice) {
        const bool margin = m_isMargin || QVDealCommon::currentDealMarketSupShortWithTradeType(m_tradeType);
        if (auto refusal = qv::TicketRules::buyableCheck(m_dealDire, quantity, m_maxBuyNum, margin)) {
            dealBounced(*refusal);
            return;
        }
    }
    if (qv::TicketRules::buyableUnknown(m_tradeType, m_dealDire, m_maxBuyNum) && !goOnWithUnknownBuyable())
        return;
    const bool priceless = qv::TicketRules::isPriceless(m_entrustType);
    if (m_gates->prompts(priceless))
        return;
    if (priceless) {
        if (s.marketOrderReminder && s.marketOrderReminder(m_entrustType, m_tradeType))
            return;
        if (s.ipoPlaceOrderTip
            && s.ipoPlaceOrderTip(m_stockItem->securityCode(), QString::number(m_entrustType), m_tradeType))
            return;
    } else {
        if (m_isShowDelBtn)
            dataCollectWithKey(tag == 0);
        if (m_markType == 4) {
            dealBounced({QStringLiteral("无此股票类型！"), QStringLiteral("交易操作失败!")});
            return;
        }
        // A US limit order with attached conditions: the extended sessions' notice comes first.
        const QVAttachedOrderBox* box = m_gates->attachedBox();
        if (m_tradeType == 2 && m_entrustType == qv::TicketRules::kLimit && box->allowed() && box->supportProfitLossDeal())
            firstPrePostDealTipWindow();
        if (m_gates->takeAttachedRoad(getStockEnturstModel()))
            return;
    }
    dealEntrustPlaceOrder();
}

bool QVBuyAndSellTradeVC::goOnWithUnknownBuyable()
{
    QVTicketServices& s = QVTicketServices::current();
    const int answer = s.choice ? s.choice(QVLocalizedString(qv::TicketRules::kUnknownBuyableHeadline),
                                           QVLocalizedString(qv::TicketRules::kUnknownBuyableText),
                                           {QVLocalizedString(qv::TicketRules::kGoOnAnyway), QVLocalizedString("取消")})
                                : 1001;
    if (answer == 1000)
        return true;
    // Held back: the figure is asked for at once, so that the next click is weighed against it.
    reqBiggestSellOrBuy(true);
    m_numberTextBox->becomeFirstResponder();
    return false;
}

void QVBuyAndSellTradeVC::dataCollectWithKey(bool isBuy)
{
    const char* market = m_tradeType == 0 ? "HK" : m_tradeType == 2 ? "US" : m_tradeType == 1 ? "A" : nullptr;
    if (!market)
        return;
    QVZHelper::defaultHelper().dataCollectForKey(
        QStringLiteral("Panel_trade%1_%2").arg(QLatin1String(market), isBuy ? QStringLiteral("buy") : QStringLiteral("sell")));
}

qv::TicketOrderInputs QVBuyAndSellTradeVC::orderInputs() const
{
    qv::TicketOrderInputs in;
    in.securityCode = m_stockItem ? m_stockItem->securityCode() : QString();
    in.tradeType = m_tradeType;
    in.marketType = m_markType;
    in.entrustType = m_entrustType;
    in.isBuy = m_isBuy;
    in.sideCode = m_dealDire.isEmpty() ? QVDealCommon::dealMarketTypeShortTradeDire(m_isBuy, m_tradeType, m_stockShortType)
                                       : m_dealDire;
    in.priceText = m_priceTextBox->stringValue();
    in.lastPrice = m_lastPrice;
    in.quantityText = m_numberTextBox->stringValue();
    in.enableCashBuyAmount = m_enableCashBuyAmount;
    in.cashAvailableAmount = m_cashAvailableAmount == u"0" ? QString() : m_cashAvailableAmount;
    in.isUSOption = isUSOption();
    in.supportAfBf = m_supportAfBf;
    in.supportOvernight = supportOvernight();
    in.chosenSession = sessionChoice();
    return in;
}

StockEntrustRequest QVBuyAndSellTradeVC::getStockEnturstModel() const
{
    return qv::TicketOrder::build(orderInputs());
}

void QVBuyAndSellTradeVC::dealEntrustPlaceOrder()
{
    const QVariant pref = QVPreferenceManager::getPreferenceValueByKey(QString::fromLatin1(QVPreferenceManager::kOrderConfirmation));
    const bool confirm = !pref.isValid() || qv::preferenceBool(pref);
    const StockEntrustRequest order = getStockEnturstModel();
    if (!confirm) {
        dealChangeOrderListTab();
        sendOrder(order);
        return;
    }
    QVTicketConfirmRequest request;
    request.titleName = m_isBuy ? QStringLiteral("委托买入确认") : QStringLiteral("委托卖出确认");
    request.stockItem = *m_stockItem;
    request.tradeType = m_tradeType;
    request.name = nameText() == QVLocalizedString("股票名称") ? QStringLiteral("--") : nameText();
    request.shortType = m_stockShortType;
    request.enableBalance = m_isBuy ? m_cashAvailableAmount : QString();
    request.lotSize = isUSOption() ? m_multiplier : m_tempStep;
    request.supportAfBfDeal = m_supportAfBf;
    if (m_kLineModel)
        request.quote = *m_kLineModel;
    request.order = order;
    m_confirmOpen = true;
    QPointer<QVBuyAndSellTradeVC> self(this);
    // The order sent is exactly the order the user confirmed, not one rebuilt from inputs that a
    // followed price may have changed while the window was open.
    QVTicketServices::current().confirmOrder(this, request, [self, order](bool confirmed) {
        if (!self)
            return;
        self->m_confirmOpen = false;
        if (confirmed) {
            self->dealChangeOrderListTab();
            self->sendOrder(order);
        } else {
            self->defaultSettingStyle(Qt::transparent);
        }
    });
}

void QVBuyAndSellTradeVC::sendOrder(const StockEntrustRequest& order)
{
    m_lastSent = order;
    m_dataReq->reqOrderEffectiveEntrust(order);
}

void QVBuyAndSellTradeVC::dealChangeOrderListTab()
{
    if (auto* d = m_delegate.get())
        d->dealChangeOrderTab(this, false);
}

bool QVBuyAndSellTradeVC::entrustSuccessRefreshData()
{
    defaultSettingStyle(Qt::transparent);
    m_numberTextBox->resignFirstResponder();
    // The old maxima go at once; the new ones are asked once: the order's "dealOrderBuySell"
    // follows 0.3 s later and asks them itself (the debounce goes when no such notice comes).
    clearMaxPanel();
    maxPanelFollowDirection();
    requestedBiggestSellOrBuy();
    return true;
}

QVariantMap QVBuyAndSellTradeVC::condOrderBaseData() const
{
    CondOrder c;
    c.set_stockname(m_stockItem ? m_stockItem->name().toStdString() : std::string());
    c.set_securitycode(m_stockItem ? m_stockItem->securityCode().toStdString() : std::string());
    c.set_buyorsell(m_isBuy ? 1 : 2);
    c.set_volume(int(qv::TicketRules::quantityValue(m_numberTextBox->stringValue())));
    c.set_condpricetype(1);
    const std::string price = m_priceTextBox->stringValue().toStdString();
    c.set_condprice(price);
    c.set_condtype("1");
    c.set_cond1type("1");
    c.set_cond1value(price);
    const char* flag = "0";
    if (m_markType == 0 && m_entrustType == qv::TicketRules::kGreyLimit)
        flag = "2";
    const QVariant prePost = QVPreferenceManager::getPreferenceValueByKey(QStringLiteral("QVPrePostTradeKey"));
    if (m_markType == 2 && m_supportAfBf && (!prePost.isValid() || qv::preferenceBool(prePost)))
        flag = "4";
    c.set_entrustflag(flag);
    return {{QStringLiteral("tradeType"), m_tradeType},
            {QStringLiteral("palceOrderType"), 2},
            {QStringLiteral("orderType"), 0},
            {QStringLiteral("CondOrder"), QVariant::fromValue(QByteArray::fromStdString(c.SerializeAsString()))}};
}

bool QVBuyAndSellTradeVC::entrustFailureWithRespObj(const PBResponse& response)
{
    QVTicketServices& s = QVTicketServices::current();
    const int code = response.responsecode();
    const QString message = text(response.responsemsg());
    switch (code) {
    case 30005:
        if (s.choice(QVLocalizedString("错误提示"), message, {QVLocalizedString("用条件单"), QVLocalizedString("取消")})
                == 1000
            && m_stockItem)
            s.showCondOrder(*m_stockItem, condOrderBaseData());
        break;
    case 30007: s.hkConsent(); break;
    case 30030:
        if (s.choice(text(response.responsetitle()), message, {QVLocalizedString("确定"), QVLocalizedString("取消")})
                == 1000
            && m_lastSent) {
            // The same order again, now forced.
            StockEntrustRequest forced = *m_lastSent;
            forced.set_forcedorder(true);
            sendOrder(forced);
        }
        break;
    case 30031: s.choice(text(response.responsetitle()), message, {QVLocalizedString("我知道了")}); break;
    default: s.alertTipMessage(message); break;
    }
    return true;
}
