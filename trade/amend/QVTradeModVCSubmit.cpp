// The amendment form's submission: the click's guard and checks, the confirmation window, request
// 77 and its answer, and the combined amendment handed to the attached panel.
#include "trade/amend/QVTradeModVC.h"
#include "data/security/SecurityDisplayName.h"

#include "trade/model/ticket/QVOrderInputFilter.h"

#include "core/base/QVLocalized.h"
#include "core/common/TextNumber.h"
#include "trade/amend/QVTradeModServices.h"
#include "trade/confirm/QVDealDeteWindow.h"
#include "trade/model/amend/QVTradeModRequest.h"
#include "trade/model/amend/QVTradeModRules.h"

#include <QLabel>
#include <QLineEdit>

using qv::AmendRules;

namespace {

QVTradeModServices& services()
{
    return QVTradeModServices::current();
}

// The body is localized before the number goes in, so a translation has to keep the "%ld"
// placeholder. An arg of 100 puts "100" in its place, 0 is inserted too, and a negative arg leaves
// the text as it stands.
QString bodyOf(const AmendRules::Refusal& r)
{
    QString body = QVLocalizedString(r.body);
    if (r.arg >= 0)
        body.replace(QStringLiteral("%ld"), QString::number(r.arg));
    return body;
}

} // namespace

QVDealDeteWindow* QVTradeModVC::confirmWindow() const
{
    return m_delDeteWindow.data();
}

QString QVTradeModVC::priceValue() const
{
    // The commas come out of a copy: "1,234.50" is handed on as "1234.50" while the field keeps
    // showing what the user typed.
    return QString(m_priceTxt->text()).remove(u',');
}

QString QVTradeModVC::quantityValue() const
{
    return QString(m_numTxt->text()).remove(u',');
}

void QVTradeModVC::requestCallBackErrorInfo(const QString& headline, const QString& text)
{
    QString info = text;
    // The server's own words for a session that timed out.
    if (info == QStringLiteral("登录超时"))
        info = QVLocalizedString("登录超时，请重新登录");
    // Without an installed alert the refusal is silent, yet the callers still stop as if it had
    // been shown.
    if (services().errorAlert)
        services().errorAlert(headline, info);
}

void QVTradeModVC::modBtnAction()
{
    if (!m_modOrderModel)
        return;
    if (!m_clickGuard.accept())
        return;
    // The permitted decimals depend on the typed price as well as on the trade and data type, so
    // they are worked out anew on each click and passed to inputCheck.
    const int decimals = qv::OrderInputFilter::priceDecimals(m_tradeType, priceValue(), dataType());
    if (const auto refusal = AmendRules::inputCheck(m_entrustType, priceValue(), quantityValue(), decimals)) {
        requestCallBackErrorInfo(QVLocalizedString(refusal->headline), bodyOf(*refusal));
        return;
    }
    // With no service to ask, the confirmation window is shown.
    const bool confirm = services().orderConfirmation ? services().orderConfirmation() : true;
    // This branch comes before the IPO tip and the confirmation window, so an order with an
    // attached part goes through neither. Its values are handed to the panel instead of being sent
    // from here.
    if (m_modOrderModel->hasAdditionalOrder() == 1 && m_todayOrderAddInfo && showsAttachedPanel()) {
        combinedAmendment();
        return;
    }
    const QString code = m_stockItem ? m_stockItem->securityCode() : m_modOrderModel->stockCode();
    // A true answer from the tip service ends the submission. The code comes from the stock item
    // if there is one, otherwise from the order itself.
    if (services().ipoPlaceOrderTip && services().ipoPlaceOrderTip(code, m_entrustType, m_tradeType))
        return;
    if (confirm)
        changeOrderConfirmPopWindow();
    else
        changeOrderPlaceAnOrder();
}

void QVTradeModVC::changeOrderPlaceAnOrder()
{
    // The attached-order test is made again so that a direct call takes the same route as a click
    // on the button.
    if (m_modOrderModel && m_modOrderModel->hasAdditionalOrder() == 1 && m_todayOrderAddInfo && showsAttachedPanel()) {
        combinedAmendment();
        return;
    }
    // The window closes once the server accepted the amendment (amendmentAccepted), not here: a
    // refusal keeps the user's values on screen.
    commonOrderChangeOrder();
}

// Needs an order and a visible attached panel, which both callers have tested. It sends nothing
// itself: it checks the lot and then loads the panel with the combined values.
void QVTradeModVC::combinedAmendment()
{
    const UserTradeModel& order = *m_modOrderModel;
    const qint64 lot = AmendRules::checkLot(isUSOption(), m_tempStep);
    // The substituted type goes into the lot check alone; the panel below receives the order's own
    // entrustTypeNum.
    const QString type = AmendRules::isOddLot(order) ? QStringLiteral("7") : m_entrustType;
    if (const auto refusal = AmendRules::lotCheck(type, lot, m_tempStep, quantityValue())) {
        requestCallBackErrorInfo(QVLocalizedString(refusal->headline), bodyOf(*refusal));
        return;
    }
    const StockCondProfitLossOrderModifyRequest part =
        AmendRules::combinedRequest(order, priceValue(), quantityValue(), m_cashAvailableAmount, dataType());
    QVTakeProfitStopLossPanel* panel = m_stopProLossVC.get();
    if (m_stockItem)
        panel->setStockItem(*m_stockItem);
    panel->setEntrustType(int(qv::textLongLongValue(order.entrustTypeNum())));
    panel->setEntrustSessionType(int(qv::textLongLongValue(order.sessionType())));
    panel->setEnableBalance(m_cashAvailableAmount);
    // The amendment goes in last, when the panel already holds the stock, the type, the session
    // and the balance.
    panel->setStockOrderModifyModel(part);
}

// Returns true only when a request went out. The server's verdict comes later, in
// modifyEntrustCallback.
bool QVTradeModVC::commonOrderChangeOrder()
{
    if (!m_modOrderModel)
        return false;
    const UserTradeModel& order = *m_modOrderModel;
    if (AmendRules::unchanged(priceValue(), quantityValue(), order)) {
        if (services().tipAlert)
            services().tipAlert(QVLocalizedString(AmendRules::kUnchanged));
        return false;
    }
    const qint64 lot = AmendRules::checkLot(isUSOption(), m_tempStep);
    // Odd-lot orders stay within one lot and are sent like any other amendment.
    const QString type = AmendRules::isOddLot(order) ? QStringLiteral("7") : m_entrustType;
    if (const auto refusal = AmendRules::lotCheck(type, lot, m_tempStep, quantityValue())) {
        requestCallBackErrorInfo(QVLocalizedString(refusal->headline), bodyOf(*refusal));
        return false;
    }
    dataRequset()->sendModifyEntrust(
        AmendRules::modifyRequest(m_tradeType, order, priceValue(), quantityValue(), m_cashAvailableAmount));
    return true;
}

void QVTradeModVC::changeOrderConfirmPopWindow()
{
    // One confirmation at a time: the pointer is replaced, and deteDealStockWindow compares
    // against it, so an answer from an earlier window is ignored.
    if (m_delDeteWindow) {
        m_delDeteWindow->close();
        m_delDeteWindow = nullptr;
    }
    const UserTradeModel& order = *m_modOrderModel;
    auto* w = new QVDealDeteWindow(window());
    w->setDelegate(this);
    w->setPromChecked(false);
    QVDealConfirmInputs inputs;
    inputs.isChangeOrder = true;
    inputs.titleName = QVLocalizedString("改单确认");
    if (m_stockItem)
        inputs.setStockItem(*m_stockItem);
    if (m_kLineModel)
        inputs.setKLineModel(*m_kLineModel);
    inputs.shortType = m_stockShortType;
    if (AmendRules::isBuySide(order.entrustBs()))
        inputs.enableBalance = m_cashAvailableAmount;
    // The firm as the interface names it (the order row carries the simplified name).
    inputs.name = qv::securityDisplayName(order.stockCode(), order.exchangeType(), order.stockName());
    inputs.tradeType = m_tradeType;
    // The lot is held at zero or more before the cast, because -1 as an unsigned 64-bit number
    // would become 18446744073709551615.
    inputs.lotSize = quint64(qMax<qint64>(0, AmendRules::confirmLot(isUSOption(), m_tempStep)));
    w->setIsChangeOrder(true);
    w->setInputs(inputs);
    w->setTitleName(inputs.titleName);
    w->setEntrustModel(AmendRules::confirmOrder(order, priceValue(), quantityValue(), m_cashAvailableAmount));
    // Stored before the window is shown, so that its answer is recognised as coming from the
    // current one.
    m_delDeteWindow = w;
    w->show();
    w->raise();
    w->activateWindow();
}

// The request the window passes is not used: commonOrderChangeOrder builds the amendment from the
// form's fields as they stand at that moment, after its own unchanged and lot checks.
void QVTradeModVC::deteDealStockWindow(QVDealDeteWindow* window, const StockEntrustRequest*, bool isOrder)
{
    if (window != m_delDeteWindow || !isOrder)
        return;
    if (m_modOrderModel && m_modOrderModel->hasAdditionalOrder() == 1 && m_todayOrderAddInfo && showsAttachedPanel())
        return;
    commonOrderChangeOrder();
}

void QVTradeModVC::modifyEntrustCallback(int code, const QString& message)
{
    // These two codes end here without an alert or a signal, so the form stays as it is.
    if (code == 20003 || code == 20033)
        return;
    if (code != 0) {
        requestCallBackErrorInfo(QVLocalizedString("改单操作失败！"), message);
        emit amendmentRefused(message);
        return;
    }
    // The delegate, if there is one, hears of the success before the signal goes out.
    if (TradeModVCDelegate* d = m_delegate.get())
        d->tradeModViewChangeOrderSucess();
    emit amendmentAccepted();
}
