/*
 * Takes one press of the place button through input checks, questions to the user, a server
 * pre-check and the final request. The stage records what is being waited for, and a callback that
 * arrives in another stage is ignored. Type-specific checks may pause for a fresh last price, and
 * the later checks may pause for a risk disclosure or a confirmation. The pre-check and the final
 * request share one timer. Ending a submission returns the stage to idle and reports through the
 * finished signal whether the order was accepted.
 */
#include "trade/model/condorder/CondOrderSubmission.h"

#include "trade/model/ticket/QVOrderInputFilter.h"
#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "net/trade/QVTradeServices.h"
#include "trade/model/condorder/CondOrderCodes.h"
#include "trade/model/condorder/CondOrderInputRules.h"
#include "trade/model/condorder/CondOrderWarnings.h"
#include "models/trade/facade/QVTradeDataRequest.h"
#include "models/trade/rules/QVDealCommon.h"

#include <QLoggingCategory>

#include <cmath>

Q_LOGGING_CATEGORY(lcCondSubmit, "trade.condorder.submit")

namespace {

// The pop-up answer that ask takes as a yes.
constexpr int kFirstButton = 1000;

// Text that is not a number gives 0, so isZero treats an empty field like a typed zero.
double numberIn(const QString& text)
{
    return QVDealCommon::stringFromThousands(text).toDouble();
}

} // namespace

CondOrderSubmission::CondOrderSubmission(QVTradeDataRequest* facade, QObject* parent)
    : QObject(parent), m_facade(facade)
{
    // One single-shot timer is enough, because the two server calls follow each other and each
    // restarts it.
    m_timeout.setSingleShot(true);
    m_timeout.setInterval(kAnswerTimeoutMs);
    connect(&m_timeout, &QTimer::timeout, this, &CondOrderSubmission::onTimeout);
    // The facade's answers come back to this object through the delegate.
    if (m_facade)
        m_facade->setDealDataDelegate(this);
}

CondOrderSubmission::~CondOrderSubmission() = default;

// Used when the server gave no answer, where neither success nor refusal can be claimed.
QString CondOrderSubmission::unknownStateMessage()
{
    return QVLocalizedString("条件单提交结果未知，请稍后在条件单列表中确认");
}

bool CondOrderSubmission::isZero(const QString& text)
{
    return numberIn(text) == 0;
}

// Shows the text and ends the submission, so the caller must return at once. The result is true in
// all cases, which lets takeProfitStopLossErrors return it directly as "an error was found".
bool CondOrderSubmission::tip(const QString& text)
{
    if (const auto& alert = qv::TradeServices::current().alertTipMessage)
        alert(text);
    endSubmission(false);
    return true;
}

// Without a registered pop-up the answer counts as yes and the submission goes on.
bool CondOrderSubmission::ask(const QString& message, const QStringList& buttons) const
{
    const auto& pop = qv::TradeServices::current().waringPopWcWithTit;
    return !pop || pop(QString(), message, QString(), QString(), buttons) == kFirstButton;
}

// A short holding with a negative amount counts as held; an empty amount does not.
bool CondOrderSubmission::holds() const
{
    return form.currentAmount.toDouble() != 0;
}

// ---------------------------------------------------------------- stage 1

void CondOrderSubmission::press()
{
    // A submission under way refuses further presses until it is answered or times out.
    if (inFlight()) {
        qCInfo(lcCondSubmit) << "press refused: a submission is under way";
        return;
    }
    // This comes before the stage is set: a locked press only starts the unlocking, stays idle and
    // emits no finished signal.
    if (hooks.hasTradeLogin && !hooks.hasTradeLogin(form.tradeType)) {
        if (hooks.dealUnlock)
            hooks.dealUnlock(form.tradeType);
        return;
    }
    m_stage = Stage::Checking;
    // Side codes 1 and 3 are the buying sides; the flag is needed only by the experience hook
    // below.
    const int side = CondOrderCodes::sideCode(form);
    const bool buy = side == 1 || side == 3;
    if (form.stockItem.securityCode().isEmpty()) {
        tip(QVLocalizedString("请输入正确的股票代码"));
        return;
    }
    const int priceCode = QVDealCommon::accordingIdentifMatchPriceType(form.entrPriMenu, form.tradeType, form.isHKFuturesDeal);
    // Price code 1 is a typed price, the only kind that needs text in the field. Types 2 and 6 are
    // left out: the former checks its two legs later, the latter is handed over to the grid.
    if (form.orderType != 2 && form.orderType != 6 && isZero(form.entrPri1Text) && priceCode == 1) {
        tip(QVLocalizedString("请输入您的委托价格"));
        return;
    }
    if (form.orderType != 6 && isZero(form.entrNumText)) {
        tip(QVLocalizedString("请输入您的委托数量"));
        return;
    }
    // A typed order price is a plain decimal with its market's (or contract's) decimals.
    if (form.orderType != 2 && form.orderType != 6 && priceCode == 1
        && !qv::OrderInputFilter::isPlainPrice(
            form.entrPri1Text, form.tradeType == 3 || form.isHKFuturesDeal
                                   ? form.decInPrice
                                   : qv::OrderInputFilter::priceDecimals(form.tradeType, form.entrPri1Text,
                                                                     form.stockItem.dataType()))) {
        tip(QVLocalizedString(qv::OrderInputFilter::kBadPrice));
        return;
    }
    const qint64 quantity = QVDealCommon::stringFromThousands(form.entrNumText).toLongLong();
    // A lot size of 0 skips the test, which also avoids a division by zero. With a lot of 100, 250
    // leaves 50 and is refused, while 300 passes.
    if (form.lotSize != 0 && form.orderType != 6 && quantity % form.lotSize != 0) {
        tip(QVLocalizedString("数量必须为%ld的整数倍。").replace(QStringLiteral("%ld"), QString::number(form.lotSize)));
        return;
    }
    if (form.isFutures()) {
        // The typed price of the first leg, else (take-profit/stop-loss) of the stop-loss leg, must
        // be a whole number of the contract's price steps.
        auto code = [&](const QString& menu) {
            return QVDealCommon::accordingIdentifMatchPriceType(menu, form.tradeType, form.isHKFuturesDeal);
        };
        const bool tp = form.orderType == 2;
        // Stays empty when no leg has a typed price, and the step test is then skipped.
        std::optional<QString> tested;
        if (code(tp ? form.entrPri1Menu : form.entrPriMenu) == 1 && !(tp ? form.proPriText : form.entrPri1Text).isEmpty())
            tested = form.entrPri1Text;
        else if (tp && code(form.entrPri2Menu) == 1 && !form.lossPriText.isEmpty())
            tested = form.entrPri2Text;
        if (tested) {
            const double step = form.priceStep.toDouble();
            // With a step of 0.5, 100.5 gives 201 and passes, while 100.25 gives 200.5 and is
            // refused. The tolerance is needed because 0.3 / 0.1 is not exactly 3 in floating
            // point. A missing or zero step gives no quotient and refuses the price.
            const double q = step > 0 ? numberIn(*tested) / step : NAN;
            if (!(step > 0) || std::abs(q - std::round(q)) > 1e-6) {
                tip(QVLocalizedString("输入的期货委托价格不是期货合约变动单位的整数倍"));
                return;
            }
        }
    }
    // When the hook answers true the submission ends here without a further tip.
    if (hooks.experienceStops && hooks.experienceStops(form, buy)) {
        endSubmission(false);
        return;
    }
    stageOneTypeChecks();
}

// Checks what only one order type needs. A case either ends the submission, leaves to wait for the
// last price, or breaks out and reaches stageTwo.
void CondOrderSubmission::stageOneTypeChecks()
{
    switch (form.orderType) {
    case 0:
        if (isZero(form.proPriText)) {
            tip(QVLocalizedString("请输入您的触发价格"));
            return;
        }
        break;
    case 1: {
        const CondOrderTimeRules::TimeCheck check = time.datePickerTimeStrJudge(form.timeStr, true);
        // A failed check shows no tip from here; the time warning hook runs only if the rules
        // issued a warning.
        if (!check.ok) {
            // The time rules' warning resets the picker (the form shows it).
            if (check.warned && hooks.timeWarning)
                hooks.timeWarning(check.resetTime);
            endSubmission(false);
            return;
        }
        // The trigger price belongs to the optional added condition, so it may stay empty without
        // one.
        if (form.timePriText.isEmpty() && form.isAddition) {
            tip(QVLocalizedString("请输入您的触发价格"));
            return;
        }
        break;
    }
    case 2:
        // The stage is set before the hook runs, so a price delivered from inside the call is
        // accepted. Without a hook the form's present price is used at once.
        m_stage = Stage::WaitingPrice;
        if (hooks.requestLastPrice)
            hooks.requestLastPrice();
        else
            lastPriceArrived(form.lastPrice);
        return;
    case 3:
    case 4: {
        // A trailing stop needs a holding to protect; a rebound buy does not.
        if (form.orderType == 3 && !holds()) {
            tip(QVLocalizedString("请选择持仓股票进行跟踪止损条件委托."));
            return;
        }
        if (isZero(form.proPriText)) {
            // Menu item "0" asks for a percentage, any other item for a price spread.
            tip(form.priCondMenu == u"0" ? QVLocalizedString("请输入触发百分比") : QVLocalizedString("请输入触发价差"));
            return;
        }
        // Applies to a stored order whose extreme is already tracked. If tracking has begun, the
        // submission first fetches a fresh last price.
        if (form.palceOrderType != 0 && form.condOrderModel) {
            const CondOrder& rec = *form.condOrderModel;
            // Rebound orders and buying sides follow the low, the others the high.
            const bool fromLow = form.orderType == 4 || rec.buyorsell() == 1 || rec.buyorsell() == 3;
            const QString extreme = QString::fromStdString(fromLow ? rec.low() : rec.high());
            if (!extreme.isEmpty()) {
                const double a = numberIn(form.costPriText);
                const double x = extreme.toDouble();
                // Tells whether the extreme has reached the start price. For a sell with a high of
                // 105, a start of 100 is passed and 110 is not. An empty start price counts as
                // begun.
                const bool passed = fromLow ? a >= x : x >= a;
                if (form.costPriText.isEmpty() || passed) {
                    m_stage = Stage::WaitingPrice;
                    if (hooks.requestLastPrice)
                        hooks.requestLastPrice();
                    else
                        lastPriceArrived(form.lastPrice);
                    return;
                }
            }
        }
        break;
    }
    case 5:
        // Both are required: the typed text alone does not show that a security was found for it.
        if (form.costPriText.isEmpty() || form.assCondStockItem.securityCode().isEmpty()) {
            tip(QVLocalizedString("请输入正确的跟踪股票"));
            return;
        }
        if (isZero(form.proPriText)) {
            tip(QVLocalizedString("请输入您的触发价格"));
            return;
        }
        break;
    default:
        break;
    }
    stageTwo();
}

void CondOrderSubmission::lastPriceArrived(const QString& lastPrice)
{
    // A price that comes when none is awaited, for example after the submission has ended, must
    // not restart the checks.
    if (m_stage != Stage::WaitingPrice)
        return;
    // An empty answer keeps the last known price.
    if (!lastPrice.isEmpty())
        form.lastPrice = lastPrice;
    // For type 2 this is the first holding test. For type 3 it repeats the earlier one, since the
    // form may have changed during the wait.
    if ((form.orderType == 2 || form.orderType == 3) && !holds()) {
        tip(QVLocalizedString("请选择持仓股票进行止盈止损条件委托."));
        return;
    }
    if (takeProfitStopLossErrors())
        return;
    stageTwo();
}

// True means a tip was shown and the submission has ended, so the caller must stop. Types other
// than 2 pass untouched.
bool CondOrderSubmission::takeProfitStopLossErrors()
{
    if (form.orderType != 2)
        return false;
    // The legs' trigger prices, which the warnings compare with the last price.
    CondOrderInputRules::stopProfitLossTriggers(form);
    const bool takeProfit = CondOrderCodes::hasTakeProfitLeg(form);
    const bool stopLoss = CondOrderCodes::hasStopLossLeg(form);
    // One leg is enough; only an order with neither is refused.
    if (!takeProfit && !stopLoss)
        return tip(QVLocalizedString("止盈止损价格条件不能为空！"));
    const bool typed1 = QVDealCommon::accordingIdentifMatchPriceType(form.entrPri1Menu, form.tradeType, form.isHKFuturesDeal) == 1;
    const bool typed2 = QVDealCommon::accordingIdentifMatchPriceType(form.entrPri2Menu, form.tradeType, form.isHKFuturesDeal) == 1;
    // The order price of a leg is tested only when its trigger is filled in, so an order with one
    // leg may leave the other's fields blank.
    if (typed1 && !form.proPriText.isEmpty() && form.entrPri1Text.isEmpty())
        return tip(QVLocalizedString("止盈价格不能为0！"));
    if (typed2 && !form.lossPriText.isEmpty() && form.entrPri2Text.isEmpty())
        return tip(QVLocalizedString("止损价格不能为0！"));
    if (!form.proPriText.isEmpty() && form.proPriCond < 0)
        return tip(QVLocalizedString("止盈触发价不能为负数，请重新设置！"));
    if (!form.lossPriText.isEmpty() && form.lossPriCond < 0)
        return tip(QVLocalizedString("止损触发价不能为负数，请重新设置！"));
    return false;
}

// ---------------------------------------------------------------- stage 2

void CondOrderSubmission::stageTwo(bool afterDisclosure)
{
    // The repeat guard: a press within 0.5 s of the previous one is dropped.
    if (!afterDisclosure && !guard.accept()) {
        qCInfo(lcCondSubmit) << "press within the repeat interval ignored";
        endSubmission(false);
        return;
    }
    // Pauses a first order of this stock type until disclosureAccepted clears the flag and calls
    // stageTwo again, which then gets past this point.
    if (form.stockItem.stockType() == 200 && otcFirstOrder) {
        m_stage = Stage::Disclosure;
        if (hooks.showDisclosure)
            hooks.showDisclosure(QVRiskDisclosureRouter::OtcFirst);
        return;
    }
    // Leaves the waiting or disclosure stage, so a repeated price or acceptance is ignored from
    // here on.
    m_stage = Stage::Checking;
    if (const auto stop = time.submissionTip()) {
        tip(*stop);
        return;
    }
    // The times are fixed in the form here, and buildRequest then uses them instead of asking the
    // rules again.
    form.arriveTime = time.getArriveTime();
    form.endTime = time.getEndTime();
    // A modification for which the rules give no end keeps the end of the stored order.
    if (form.endTime.isEmpty() && form.palceOrderType == 1 && form.condOrderModel)
        form.endTime = QString::fromStdString(form.condOrderModel->endtime());
    if (form.orderType == 6) {
        // Only a security with the session takes it: a Hong Kong share without a grey market never
        // does, whatever the session switch read for the security shown before.
        const bool session = form.supportAfBf && form.greyOrAfBf && !CondOrderCodes::isUSOption(form.stockItem)
                             && form.allowGreyAfbf;
        if (hooks.gridHandOver)
            hooks.gridHandOver(form.palceOrderType, session);
        // The grid goes on elsewhere and nothing was sent from here, hence the end with false.
        endSubmission(false);
        return;
    }
    // Asked before the general warnings; a refusal ends the submission and leaves the form's
    // inputs alone.
    if (const auto question = CondOrderWarnings::changesOrderTriggerPopWindow(form)) {
        if (!CondOrderWarnings::askImmediateTrigger(*question)) {
            endSubmission(false);
            return;
        }
    }
    // The hook replaces the market clock when it is set.
    const QString now = hooks.now ? hooks.now() : CondOrderWarnings::currentTime(form.tradeType);
    const QStringList codes = CondOrderWarnings::jumdgeCurrentData(form, now);
    if (const auto alert = CondOrderWarnings::popCondErrorInfo(codes, form.tradeType)) {
        if (!CondOrderWarnings::askWarnings(*alert)) {
            endSubmission(false);
            return;
        }
    }
    // This request is built only to look at its price types; placeOrderToServer builds the one
    // that is sent. Type 8 counts as a market order, and the second leg matters for type 2 alone.
    const StockCondOrderSetRequest built = buildRequest();
    const bool marketOrder = built.condpricetype() == 8 || (form.orderType == 2 && built.cond2pricetype() == 8);
    // An answer of true stops the order.
    if (hooks.marketOrderReminder && hooks.marketOrderReminder(form.tradeType, marketOrder)) {
        endSubmission(false);
        return;
    }
    // Confirmation is on unless the hook says otherwise, but with no way to show it the order goes
    // straight to the pre-check.
    const bool confirmOn = hooks.orderConfirmation ? hooks.orderConfirmation() : true;
    if (confirmOn && hooks.showConfirmation) {
        // Set before the dialog opens, so a confirmation given while the hook is still running is
        // accepted.
        m_stage = Stage::Confirming;
        const QString side = QString::number(CondOrderCodes::sideCode(form));
        hooks.showConfirmation(CondOrderWarnings::getStockEnturstModel(form, side, CondOrderCodes::exchangeCode(form)),
                               CondOrderWarnings::titleName(form));
        return;
    }
    checkCondStock();
}

void CondOrderSubmission::disclosureAccepted()
{
    if (m_stage != Stage::Disclosure)
        return;
    otcFirstOrder = false;
    // The same press goes on: the guard is not asked twice.
    stageTwo(true);
}

// A second click does nothing, because the first one has already left the confirming stage.
void CondOrderSubmission::confirm()
{
    if (m_stage != Stage::Confirming)
        return;
    checkCondStock();
}

void CondOrderSubmission::confirmationClosed()
{
    // The dialog also closes after a confirmation; the stage has moved on by then and the running
    // submission must not be ended.
    if (m_stage == Stage::Confirming)
        endSubmission(false);
}

// ---------------------------------------------------------------- stage 3 and 4

void CondOrderSubmission::checkCondStock()
{
    // The sending step uses the facade without its own test and relies on this one, as it is
    // reached only through a pre-check answer.
    if (!m_facade) {
        endSubmission(false);
        return;
    }
    // Stage and timer are set before the call, so an immediate answer finds the right stage and
    // can stop the timer.
    m_stage = Stage::PreCheck;
    startTimeout();
    m_facade->checkCondStockWithItem(&form.stockItem, QString::number(CondOrderCodes::sideCode(form)));
}

// Despite its name this is also the way forward: only code "7777" asks the user, and any other
// code goes on to place the order.
void CondOrderSubmission::checkCondStockFailWithErrorCode(const QString& errorCode, const QString& errorMsg)
{
    if (m_stage != Stage::PreCheck)
        return;
    // The timer stops before the question, or a slow reader would have the submission ended by the
    // time-out while the pop-up is open.
    m_timeout.stop();
    if (errorCode == u"7777" && !ask(errorMsg, {QVLocalizedString("确定"), QVLocalizedString("取消")})) {
        endSubmission(false);
        return;
    }
    placeOrderToServer();
}

void CondOrderSubmission::checkCondStockDidFail(const QString& errorCode, bool transport)
{
    if (m_stage != Stage::PreCheck)
        return;
    qCInfo(lcCondSubmit) << "pre-check failed" << errorCode << (transport ? "(no answer)" : "");
    // With no answer the user gets the unknown-result message; a real refusal ends silently here.
    if (transport) {
        tip(unknownStateMessage());
        return;
    }
    // The facade showed the refusal (or started the trade-login time-out for "112").
    endSubmission(false);
}

// Works on a copy, so filling in missing times does not change the form. Times already fixed by
// stageTwo are kept.
StockCondOrderSetRequest CondOrderSubmission::buildRequest() const
{
    CondOrderForm f = form;
    if (f.arriveTime.isEmpty())
        f.arriveTime = time.getArriveTime();
    if (f.endTime.isEmpty())
        f.endTime = time.getEndTime();
    return CondOrderCodes::request(f);
}

void CondOrderSubmission::placeOrderToServer()
{
    // Modifications are not counted in the usage event.
    if (form.palceOrderType != 1 && hooks.dataCollect)
        hooks.dataCollect(QStringLiteral("Trade_cond_submit"));
    const StockCondOrderSetRequest request = buildRequest();
    if (hooks.rememberArriveTime)
        hooks.rememberArriveTime();
    m_stage = Stage::Sending;
    m_lastSent = request;
    // The market is remembered as sent, because the success notification must name it even if the
    // form changes before the answer.
    m_sentTradeType = form.tradeType;
    startTimeout();
    m_facade->reqForCondOrderSet(request);
}

bool CondOrderSubmission::entrustSuccessRefreshData()
{
    // False tells the facade that the answer belongs to no request of this object.
    if (m_stage != Stage::Sending)
        return false;
    m_timeout.stop();
    // The window closes and the notification goes out before finished is emitted, so its receivers
    // run last.
    if (hooks.closeWindow)
        hooks.closeWindow();
    QVNotificationCenter::defaultCenter().postNotification(QStringLiteral("QVCondOrderPlaceOrderSucessKey"), nullptr,
                                                           {{QStringLiteral("object"), qint64(m_sentTradeType)}});
    endSubmission(true);
    // The facade posts "dealOrderBuySell" 0.5 s later.
    return true;
}

bool CondOrderSubmission::entrustFailureWithRespObj(const PBResponse&)
{
    // A reply with success false: nothing is shown, the form keeps its inputs.
    return m_stage == Stage::Sending;
}

// Ends the submission without a message; the response code goes only to the log.
void CondOrderSubmission::condOrderSetDidFail(int responseCode)
{
    if (m_stage != Stage::Sending)
        return;
    qCInfo(lcCondSubmit) << "request 113 answered with" << responseCode;
    endSubmission(false);
}

void CondOrderSubmission::startTimeout()
{
    m_timeout.start();
}

void CondOrderSubmission::onTimeout()
{
    // Time-outs matter only while the server owes an answer, not while the user is reading a
    // dialog.
    if (m_stage != Stage::PreCheck && m_stage != Stage::Sending)
        return;
    qCInfo(lcCondSubmit) << "no answer within" << m_timeout.interval() << "ms";
    // This returns the stage to idle, so an answer arriving afterwards is dropped unless a new
    // submission has reached the same stage.
    tip(unknownStateMessage());
}

// Calling it again when already idle emits nothing, so a submission reports its end once. The
// stage is idle before the signal goes out, so a receiver finds the submission over.
void CondOrderSubmission::endSubmission(bool accepted)
{
    m_timeout.stop();
    const bool was = m_stage != Stage::Idle;
    m_stage = Stage::Idle;
    if (was)
        emit finished(accepted);
}
