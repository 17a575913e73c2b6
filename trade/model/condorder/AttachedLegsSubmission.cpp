/*
 * Takes an order with up to two attached trigger legs, one for a rise and one for a fall, from
 * hand-over to its answer, as a new order or as an amendment. The order is kept in m_order, a
 * fresh quote is requested, the legs are checked against order price and quote, the user may be
 * asked to confirm, and the request goes out. m_stage runs from Idle through Quote, Confirming and
 * Sending back to Idle, and quote or order answers that arrive in another stage are ignored.
 * Requests are built from form more than once on the way, so form and hooks must be filled in
 * before hand-over.
 */
#include "trade/model/condorder/AttachedLegsSubmission.h"

#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "data/security/QVStockModel.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "net/trade/QVTradeServices.h"
#include "proto/envelope.pb.h"
#include "trade/model/condorder/CondOrderPrefill.h"
#include "models/trade/facade/QVTradeDataRequest.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcAttachedSubmit, "trade.condorder.attached")

namespace {

// The pop-up's answer for the first button of the list. Answers are compared with this value
// alone, so reordering a button list changes what an answer means.
constexpr int kLegsFirstButton = 1000;
// Response codes of a refused order that entrustFailureWithRespObj handles in their own way; for
// other codes it just shows the message.
constexpr int kUseCondOrder = 30005;
constexpr int kInvestorId = 30007;
constexpr int kDeviation = 30030;
constexpr int kDeviationInfo = 30031;
// Used both as the type the amendment is sent under and in the name of the notification its answer
// is awaited on, so the two cannot drift apart.
constexpr int kAmendRequest = 175;

std::string legText(const QString& s)
{
    return s.toStdString();
}

// The order's quantity as a whole number ("1,000" and "100.0" read 1000 and 100).
int orderQuantity(const StockEntrustRequest& order)
{
    return qv::textIntValue(QString::fromStdString(order.entrustamount()).remove(u','));
}

// Drops grouping commas before parsing: "1,250.5" reads 1250.5. remove() edits in place, hence the
// copy.
double legNumber(const QString& s)
{
    return qv::textDoubleValue(QString(s).remove(u','));
}

} // namespace

AttachedLegsSubmission::AttachedLegsSubmission(QVTradeDataRequest* facade, QObject* parent)
    : QObject(parent), m_facade(facade)
{
    m_timeout.setSingleShot(true);
    m_timeout.setInterval(kAnswerTimeoutMs);
    // The stage decides what can be told to the user: in Quote nothing has been sent yet, while in
    // Sending the order may or may not have been placed. Waiting for the user in Confirming has no
    // time limit.
    connect(&m_timeout, &QTimer::timeout, this, [this] {
        if (m_stage == Stage::Quote)
            fail(quoteMissingMessage());
        else if (m_stage == Stage::Sending)
            fail(unknownStateMessage());
    });
    // The quote and order callbacks below reach this object through the facade's delegate. A null
    // facade is tolerated here; both hand-over methods then fail instead of requesting a quote.
    if (m_facade)
        m_facade->setDealDataDelegate(this);
}

AttachedLegsSubmission::~AttachedLegsSubmission()
{
    // The observer added in sendAmendment captures this, so it must be gone before the object is.
    QVSocketNotifyCenter::defaultCenter().removeObserver(&m_observer);
}

QString AttachedLegsSubmission::quoteMissingMessage()
{
    return QVLocalizedString("无法获取最新行情，订单未发送，请稍后重试");
}

QString AttachedLegsSubmission::unknownStateMessage()
{
    return QVLocalizedString("订单提交结果未知，请稍后在今日委托中确认");
}

// The hook takes precedence over the application-wide alert; with neither set the message is
// dropped.
void AttachedLegsSubmission::info(const QString& message) const
{
    if (hooks.infoMessage) {
        hooks.infoMessage(message);
        return;
    }
    if (const auto& alert = qv::TradeServices::current().alertTipMessage)
        alert(message);
}

// Asks whether to carry on despite a warning. Without a pop-up service it answers yes, and any
// answer other than the first button counts as going on.
bool AttachedLegsSubmission::goOn(const QString& question) const
{
    // "取消" is the first button, "继续" the second.
    const auto& pop = qv::TradeServices::current().waringPopWcWithTit;
    return !pop
           || pop(QVLocalizedString("提示"), question, QVLocalizedString("提示"), QStringLiteral("QVTrade_answer"),
                  {QVLocalizedString("取消"), QVLocalizedString("继续")})
                  != kLegsFirstButton;
}

// ---------------------------------------------------------------- legs

bool AttachedLegsSubmission::judgeScreenDate() const
{
    // True means both legs are blank. A price counts as input only under price type 1, so text
    // left in the price field under another type does not make a leg filled.
    auto typedWithPrice = [](const AttachedLegsForm::Leg& l) { return l.priceType == 1 && !l.price.isEmpty(); };
    return form.rise.trigger.isEmpty() && form.fall.trigger.isEmpty() && !typedWithPrice(form.rise)
           && !typedWithPrice(form.fall);
}

// True when a leg has a typed order price but no trigger, so nothing could set it off. A new order
// is refused for this, while an amendment passes its checks.
bool AttachedLegsSubmission::judgeStopProfitLossHasScreenDate() const
{
    auto half = [](const AttachedLegsForm::Leg& l) { return l.trigger.isEmpty() && l.priceType == 1 && !l.price.isEmpty(); };
    return half(form.rise) || half(form.fall);
}

// Gives a leg's trigger price (value) and, for a spread leg, the distance it was entered as
// (change). Without spread the trigger field is the price itself and change stays empty. A spread
// that is empty or zero yields two empty texts, which the callers read as no leg.
AttachedLegsSubmission::LegValues AttachedLegsSubmission::legValues(const AttachedLegsForm::Leg& leg) const
{
    if (!leg.spread)
        return {leg.trigger, QString()};
    if (leg.trigger.isEmpty() || legNumber(leg.trigger) == 0)
        return {};
    // The price is what follows the first colon of the shown text: trigger "0.5" shown as
    // "x:10.50" gives value "10.50" and change "0.5". Without a colon the whole shown text is
    // used, and without shown text the raw trigger.
    const qsizetype colon = leg.shownTrigger.indexOf(u':');
    return {colon >= 0 ? leg.shownTrigger.mid(colon + 1) : leg.shownTrigger.isEmpty() ? leg.trigger : leg.shownTrigger,
            leg.trigger};
}

// Finds the offered date behind the chosen title. For a date laid out yyyy-MM-dd, mid(5) leaves
// MM-dd to compare with the title, and left(10) cuts off whatever follows the day. Empty when
// nothing matches.
QString AttachedLegsSubmission::endTime() const
{
    for (const QString& day : form.offeredDates)
        if (day.mid(5) == form.validityTitle)
            return day.left(10);
    return QString();
}

// The flag for a new order: "2" or "4" needs both the market's conditions and the user's allow,
// and everything else is "0". An amendment works out its flag separately in
// setStockOrderModifyModel.
QString AttachedLegsSubmission::entrustFlag() const
{
    if (form.tradeType == 0 && form.whiteListGrey && form.entrustType == 6)
        return form.allow ? QStringLiteral("2") : QStringLiteral("0");
    if (form.tradeType == 2 && form.supportAfBf && !form.usOption)
        return form.allow ? QStringLiteral("4") : QStringLiteral("0");
    return QStringLiteral("0");
}

// Reads m_order as well as form, so m_order has to be set first. The rise leg is always leg 1 and
// the fall leg leg 2, with both types set even when a leg is blank; a blank leg shows by its empty
// value, which send() tests. A leg's own order price is passed only under price type 1.
StockCondProfitLossOrderSetRequest AttachedLegsSubmission::getStopProfitLossCondition() const
{
    StockCondProfitLossOrderSetRequest r;
    const LegValues rise = legValues(form.rise), fall = legValues(form.fall);
    r.set_buyorsell(qv::textIntValue(QString::fromStdString(m_order.entrustbs())));
    r.set_entrustprice(m_order.entrustprice());
    r.set_condprice1type(form.rise.priceType);
    r.set_volume(orderQuantity(m_order));
    r.set_cond1type("1");
    r.set_cond1value(legText(rise.value));
    r.set_cond1price(form.rise.priceType == 1 ? legText(form.rise.price) : std::string());
    r.set_cond2type("2");
    r.set_cond2value(legText(fall.value));
    r.set_endtime(legText(endTime()));
    r.set_exchangetype(m_order.exchangetype());
    r.set_securitycode(legText(form.stockItem.securityCode()));
    r.set_stockname(legText(form.stockItem.name()));
    r.set_condprice2type(form.fall.priceType);
    r.set_entrusttype(std::to_string(form.entrustType));
    r.set_enablecashbuyamount(m_order.enablecashbuyamount());
    r.set_cond2price(form.fall.priceType == 1 ? legText(form.fall.price) : std::string());
    r.set_cond1pricechange(legText(rise.change));
    r.set_cond2pricechange(legText(fall.change));
    r.set_entrustflag(legText(entrustFlag()));
    r.set_sessiontype(m_order.sessiontype());
    r.set_datatype(legText(form.stockItem.dataType()));
    return r;
}

// Returns the first error found, or nothing when the legs may go on. The order matters: incomplete
// legs are dealt with before any number is compared.
std::optional<QString> AttachedLegsSubmission::correctnessError(const QString& orderPrice, const QString& side,
                                                                 bool amend) const
{
    if (judgeStopProfitLossHasScreenDate()) {
        // A half-filled amendment skips all the remaining checks, not just this one.
        if (amend)
            return std::nullopt;
        return QVLocalizedString("止盈止损价格条件不能为空！");
    }
    const LegValues rise = legValues(form.rise), fall = legValues(form.fall);
    if (form.rise.priceType == 1 && form.rise.price.isEmpty() && !rise.value.isEmpty())
        return QVLocalizedString("止盈价格不能为0！");
    if (form.fall.priceType == 1 && form.fall.price.isEmpty() && !fall.value.isEmpty())
        return QVLocalizedString("止损价格不能为0！");
    // For a new order on side "2" the triggers are not compared with the order price; an amendment
    // is compared whatever its side.
    if (!amend && side == u"2")
        return std::nullopt;
    const double price = legNumber(orderPrice);
    // Both bounds are strict: with an order price of 10, a rise trigger of 10 is refused and 10.01
    // passes, while a fall trigger of 10 is refused and 9.99 passes.
    if (!form.rise.trigger.isEmpty()) {
        if (price >= legNumber(rise.value))
            return QVLocalizedString("止盈触发价不能小于等于订单委托价格！");
        if (legNumber(rise.value) < 0)
            return QVLocalizedString("止盈触发价不能为负数，请重新设置！");
    }
    if (!form.fall.trigger.isEmpty()) {
        if (legNumber(fall.value) >= price)
            return QVLocalizedString("止损触发价不能大于等于订单委托价格！");
        if (legNumber(fall.value) < 0)
            return QVLocalizedString("止损触发价不能为负数，请重新设置！");
    }
    return std::nullopt;
}

// ---------------------------------------------------------------- flows

void AttachedLegsSubmission::setEntrustModel(const StockEntrustRequest& order)
{
    // form and m_order are shared by the whole run, so a second order must not replace them while
    // the first is still being answered.
    if (inFlight()) {
        qCInfo(lcAttachedSubmit) << "hand-over refused: an order with legs is under way";
        return;
    }
    m_amend = false;
    m_order = order;
    m_tradeModel = getStopProfitLossCondition();
    // The stage has to leave Idle before fail() can be called, because end() emits finished only
    // when a run was under way.
    m_stage = Stage::Quote;
    if (!m_facade || QVTradeDataRequest::stockPriceRequestType(&form.stockItem, false) == 0) {
        fail(quoteMissingMessage());
        return;
    }
    // Started before the request, so that an answer delivered during the call finds a running
    // timer to stop.
    m_timeout.start();
    m_facade->requestStockPrice(&form.stockItem, false);
}

// Hand-over of an amendment. The request brings the order's own fields; the legs, flag and
// validity are filled in from form, and then the same quote and check path is taken as for a new
// order.
void AttachedLegsSubmission::setStockOrderModifyModel(const StockCondProfitLossOrderModifyRequest& request)
{
    if (inFlight())
        return;
    m_amend = true;
    m_modify = request;
    // The checks and getStopProfitLossCondition read the order from m_order, so the amended values
    // are copied there too.
    m_order.set_entrustprice(request.entrustprice());
    m_order.set_entrustamount(request.entrustamount());
    m_order.set_entrustbs(request.entrustbs());
    m_order.set_exchangetype(request.exchangetype());
    m_order.set_enablecashbuyamount(request.enablecashbuyamount());
    const LegValues rise = legValues(form.rise), fall = legValues(form.fall);
    auto fillLeg1 = [&](const AttachedLegsForm::Leg& l, const LegValues& v, const char* type) {
        m_modify.set_cond1type(type);
        m_modify.set_cond1value(legText(v.value));
        m_modify.set_condprice1type(l.priceType);
        m_modify.set_cond1price(l.priceType == 1 ? legText(l.price) : std::string());
        m_modify.set_cond1pricechange(legText(v.change));
    };
    // Legs are packed from the front: with both, rise is leg 1 and fall leg 2; with only a fall
    // leg, it goes in the leg 1 fields under type "2". With neither, the leg fields keep what the
    // request came with.
    if (!rise.value.isEmpty()) {
        fillLeg1(form.rise, rise, "1");
        if (!fall.value.isEmpty()) {
            m_modify.set_cond2type("2");
            m_modify.set_cond2value(legText(fall.value));
            m_modify.set_condprice2type(form.fall.priceType);
            m_modify.set_cond2price(form.fall.priceType == 1 ? legText(form.fall.price) : std::string());
            m_modify.set_cond2pricechange(legText(fall.change));
        }
    } else if (!fall.value.isEmpty()) {
        fillLeg1(form.fall, fall, "2");
    }
    if (!form.stockItem.dataType().isEmpty())
        m_modify.set_datatype(legText(form.stockItem.dataType()));
    // Here the first case depends on greyMarket and not on the entrust type, and trade type 2
    // depends on allow alone, which differs from entrustFlag().
    QString flag = QStringLiteral("0");
    if (form.whiteListGrey && form.tradeType == 0)
        flag = form.allow && form.greyMarket ? QStringLiteral("2") : QStringLiteral("0");
    else if (form.tradeType == 2)
        flag = form.allow ? QStringLiteral("4") : QStringLiteral("0");
    m_modify.set_entrustflag(legText(flag));
    // No offered date matches: the attached order keeps the validity it has.
    const QString end = endTime();
    m_modify.set_endtime(legText(end.isEmpty() ? form.fillEndTime : end));
    m_tradeModel = getStopProfitLossCondition();
    m_stage = Stage::Quote;
    if (!m_facade || QVTradeDataRequest::stockPriceRequestType(&form.stockItem, false) == 0) {
        fail(quoteMissingMessage());
        return;
    }
    m_timeout.start();
    m_facade->requestStockPrice(&form.stockItem, false);
}

void AttachedLegsSubmission::reqStockHqBaseInfoCallBack(const QVStockModel* model)
{
    // A quote that comes after the timeout, or one not asked for by this run, must not start a
    // second submission.
    if (m_stage != Stage::Quote)
        return;
    m_timeout.stop();
    if (!model) {
        fail(quoteMissingMessage());
        return;
    }
    // Runs before the checks, so a ticket that updates itself from the quote has done so when
    // currentPrice is asked below.
    if (hooks.quoteArrived)
        hooks.quoteArrived(*model);
    onQuote(model->textForKey(QStringLiteral("lastPrice")));
}

void AttachedLegsSubmission::onQuote(const QString& lastPrice)
{
    // The price shown on the ticket now wins over the one handed over, if the hook supplies it.
    const QString price = hooks.currentPrice ? hooks.currentPrice() : QString::fromStdString(m_order.entrustprice());
    if (const auto error = correctnessError(price, QString::fromStdString(m_order.entrustbs()), m_amend)) {
        info(*error);
        end(false);
        return;
    }
    // Neither warning is asked for a half-filled amendment or when the quote has no last price, as
    // there is nothing sound to compare.
    const bool halfFilled = m_amend && judgeStopProfitLossHasScreenDate();
    const double last = legNumber(lastPrice);
    const LegValues rise = legValues(form.rise), fall = legValues(form.fall);
    if (!halfFilled && !lastPrice.isEmpty()) {
        // These are questions, not errors: a trigger already reached by the last price could fire
        // at once. With a last price of 10, a rise trigger of 10 or less asks, and so does a fall
        // trigger of 10 or more. Declining ends the run as not accepted.
        if (!form.rise.trigger.isEmpty() && last >= legNumber(rise.value)
            && !goOn(QVLocalizedString("上涨触发价小于等于最新价，盘中有可能会立马触发！"))) {
            end(false);
            return;
        }
        if (!form.fall.trigger.isEmpty() && legNumber(fall.value) >= last
            && !goOn(QVLocalizedString("下跌触发价大于等于最新价，盘中有可能会立马触发！"))) {
            end(false);
            return;
        }
    }
    present();
}

void AttachedLegsSubmission::present()
{
    const bool confirmOn = hooks.orderConfirmation ? hooks.orderConfirmation() : true;
    // Confirmation counts as wanted when no hook says otherwise, but without a showConfirmation
    // hook the order is sent straight away.
    if (confirmOn && hooks.showConfirmation) {
        m_stage = Stage::Confirming;
        // Rebuilt so that the dialog shows the legs as form holds them now. Sides 1 and 3 get the
        // buy title, all others the sell title.
        m_tradeModel = getStopProfitLossCondition();
        const int side = m_tradeModel.buyorsell();
        hooks.showConfirmation(m_tradeModel, side == 1 || side == 3 ? QVLocalizedString("委托买入确认")
                                                                    : QVLocalizedString("委托卖出确认"));
        return;
    }
    send(false);
}

// The stage check makes a second click harmless, since the first one has already moved the run on
// to Sending.
void AttachedLegsSubmission::confirm()
{
    if (m_stage == Stage::Confirming)
        send(false);
}

// Closing the dialog after confirm() does nothing here, because the stage is no longer Confirming;
// only an unanswered dialog abandons the order.
void AttachedLegsSubmission::confirmationClosed()
{
    if (m_stage == Stage::Confirming) {
        if (hooks.initUI)
            hooks.initUI();
        end(false);
    }
}

// Sends what the user agreed to. forced is true only when the user has accepted the deviation
// prompt, and it has no effect on an amendment.
void AttachedLegsSubmission::send(bool forced)
{
    if (m_amend) {
        sendAmendment();
        return;
    }
    StockCondProfitLossOrderSetRequest r = getStopProfitLossCondition();
    if (r.cond1value().empty()) {
        // Only the fall leg: it travels as leg 1.
        StockCondProfitLossOrderSetRequest fallOnly;
        const LegValues fall = legValues(form.fall);
        fallOnly.set_entrustprice(m_order.entrustprice());
        fallOnly.set_volume(orderQuantity(m_order));
        fallOnly.set_buyorsell(qv::textIntValue(QString::fromStdString(m_order.entrustbs())));
        fallOnly.set_entrusttype(m_order.entrusttype());
        fallOnly.set_exchangetype(m_order.exchangetype());
        fallOnly.set_enablecashbuyamount(m_order.enablecashbuyamount());
        fallOnly.set_cond1type("2");
        fallOnly.set_cond1value(legText(fall.value));
        fallOnly.set_condprice1type(form.fall.priceType);
        fallOnly.set_cond1price(form.fall.priceType == 1 ? legText(form.fall.price) : std::string());
        fallOnly.set_cond1pricechange(legText(fall.change));
        fallOnly.set_endtime(r.endtime());
        fallOnly.set_entrustflag(r.entrustflag());
        fallOnly.set_securitycode(r.securitycode());
        r = fallOnly;
    }
    // Set after the possible swap to fallOnly, which starts empty and does not carry these fields
    // over.
    r.set_datatype(legText(form.stockItem.dataType()));
    r.set_sessiontype(m_order.sessiontype());
    // An enableBalance text of "500" travels as {"enableBalance":"500"}; an empty one leaves ext
    // empty.
    r.set_ext(form.enableBalance.isEmpty()
                  ? std::string()
                  : QJsonDocument(QJsonObject{{QStringLiteral("enableBalance"), form.enableBalance}})
                        .toJson(QJsonDocument::Compact)
                        .toStdString());
    r.set_forcedorder(forced);
    m_tradeModel = r;
    m_lastSent = r;
    // The stage changes before the hook and the request, since the answer callbacks act only in
    // Sending.
    m_stage = Stage::Sending;
    if (hooks.placed)
        hooks.placed();
    m_timeout.start();
    m_facade->reqStopProfitLossOrderEntrustInfo(r);
    if (hooks.initUI)
        hooks.initUI();
}

// Amendments bypass the facade and go directly to the socket, so their answer comes as a
// notification and not through the entrust callbacks. The observer is registered before sending so
// that no answer can be missed.
void AttachedLegsSubmission::sendAmendment()
{
    m_stage = Stage::Sending;
    m_lastAmend = m_modify;
    m_amendRequestId = CommonTools::generalRequestID(&m_observer);
    const QString name = QVSocketNotifyCenter::nameWithType(KSocketPtPbNotifyNamPrefix, kAmendRequest);
    QVSocketNotifyCenter::defaultCenter().addObserver(
        &m_observer,
        [this](const QVNotification& n) {
            const QVPBResponsePtr r = QVSocketNotifyCenter::responseOf(n);
            // The notification name depends only on the request type, so answers to other requests
            // of that type arrive here too; the request id picks out this one. The stage check
            // drops an answer that comes after the timeout.
            if (!r || QString::fromStdString(r->requestid()) != m_amendRequestId || m_stage != Stage::Sending)
                return;
            m_timeout.stop();
            if (r->responsecode() != 0) {
                info(QString::fromStdString(r->responsemsg()));
                if (hooks.amendmentFinished)
                    hooks.amendmentFinished(false);
                end(false);
                return;
            }
            QVNotificationCenter::defaultCenter().postNotification(QStringLiteral("dealOrderBuySell"));
            if (hooks.amendmentFinished)
                hooks.amendmentFinished(true);
            end(true);
        },
        name);
    m_timeout.start();
    QVSocketManager::shareSocketManager().sendRequest(QVSocketManager::Pt, kAmendRequest, &m_modify, m_amendRequestId);
}

// Returns whether the answer belonged to this object: false leaves it to the caller, as no order
// was being sent.
bool AttachedLegsSubmission::entrustSuccessRefreshData()
{
    if (m_stage != Stage::Sending)
        return false;
    m_timeout.stop();
    // The ticket may be used again at once (its look was restored when the order went out too).
    if (hooks.initUI)
        hooks.initUI();
    end(true);
    return true;
}

void AttachedLegsSubmission::checkBeforeAndAfterSupportCallBack(bool support)
{
    if (hooks.prePostSupport)
        hooks.prePostSupport(support);
}

// Handles a refused order and returns true if it was this object's to handle. The timer is stopped
// first, so a prompt can stay open without the unknown-result message appearing over it.
bool AttachedLegsSubmission::entrustFailureWithRespObj(const PBResponse& response)
{
    if (m_stage != Stage::Sending)
        return false;
    m_timeout.stop();
    if (hooks.initUI)
        hooks.initUI();
    const int code = response.responsecode();
    const QString message = QString::fromStdString(response.responsemsg());
    const auto& pop = qv::TradeServices::current().waringPopWcWithTit;
    if (code == kInvestorId) {
        if (hooks.investorIdentification)
            hooks.investorIdentification();
    } else if (code == kUseCondOrder) {
        // Without a pop-up service the answer is 0, which matches no button, so the order is not
        // carried over to a condition order.
        const int answer = pop ? pop(QString(), message, QString(), QString(),
                                     {QVLocalizedString("用条件单"), QVLocalizedString("取消")})
                               : 0;
        if (answer == kLegsFirstButton && hooks.openCondOrder) {
            auto order = UserTradeModel::itemWithCode(form.stockItem.securityCode(), form.stockItem.name());
            order->setEntrustBs(QString::fromStdString(m_order.entrustbs()));
            order->setEntrustAmount(QString::fromStdString(m_order.entrustamount()));
            order->setEntrustPrice(QString::fromStdString(m_order.entrustprice()));
            hooks.openCondOrder(CondOrderPrefill::fromOrder(*order, form.tradeType, form.entrustType, form.supportAfBf,
                                                            form.prePostTrade));
        }
    } else if (code == kDeviation || code == kDeviationInfo) {
        // Only the first code offers a choice; the other is a notice with a single button, and
        // whatever the answer the run ends.
        const QStringList buttons = code == kDeviation ? QStringList{QVLocalizedString("确定"), QVLocalizedString("取消")}
                                                       : QStringList{QVLocalizedString("我知道了")};
        const int answer = pop ? pop(QString(), message, QString::fromStdString(response.responsetitle()), QString(), buttons)
                               : 0;
        // Returns without end(): send() has put the run back in Sending with a new timer, and
        // finished is emitted once the repeated order is answered.
        if (code == kDeviation && answer == kLegsFirstButton) {
            // The same order and legs again, the deviation confirmed.
            send(true);
            return true;
        }
    } else {
        info(message);
    }
    end(false);
    return true;
}

void AttachedLegsSubmission::attachedOrderPrompted(int responseCode)
{
    // The knowledge-assessment prompt is up: the order was not placed and the ticket is free.
    if (m_stage != Stage::Sending)
        return;
    qCInfo(lcAttachedSubmit) << "order with legs answered with prompt" << responseCode;
    if (hooks.initUI)
        hooks.initUI();
    end(false);
}

// The common way out when a run cannot continue: tell the user, restore the ticket, then report
// the end.
void AttachedLegsSubmission::fail(const QString& message)
{
    info(message);
    if (hooks.initUI)
        hooks.initUI();
    end(false);
}

void AttachedLegsSubmission::end(bool accepted)
{
    // Every run ends here. The stage is Idle before finished is emitted, so directly connected
    // slots see the run as over, and a call made while already Idle emits nothing.
    m_timeout.stop();
    const bool was = m_stage != Stage::Idle;
    m_stage = Stage::Idle;
    if (was)
        emit finished(accepted);
}
