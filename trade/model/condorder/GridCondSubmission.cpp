/*
 * Carries a grid form from the press of the place button to the finished signal, with m_stage
 * recording how far it has come. placeAnOrderClickAction runs the checks and questions in order,
 * then either opens the confirmation or sends at once. After that the facade's callbacks, the two
 * timers and the confirmation window drive it, and they test the stage or a running timer first,
 * so an event that no longer fits is dropped. end() is the one way back to Idle.
 */
#include "trade/model/condorder/GridCondSubmission.h"

#include "core/base/QVLocalized.h"
#include "net/trade/QVTradeServices.h"
#include "trade/model/condorder/CondOrderSubmission.h"
#include "trade/model/condlist/CondListData.h"
#include "proto/cond_order.pb.h"
#include "models/trade/facade/QVTradeDataRequest.h"
#include "models/trade/rules/QVDealCommon.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcGridSubmit, "trade.condorder.grid")

namespace {
constexpr int kGridFirstButton = 1000;
}

GridCondSubmission::GridCondSubmission(QVTradeDataRequest* facade, QObject* parent)
    : QObject(parent)
    , m_facade(facade)
{
    // The answers to the create call and to the level read come back through this delegate.
    // Without a facade nothing is sent, and a submission in Sending ends by its time-out.
    if (m_facade)
        m_facade->setDealDataDelegate(this);
    m_timeout.setSingleShot(true);
    m_timeout.setInterval(kAnswerTimeoutMs);
    connect(&m_timeout, &QTimer::timeout, this, [this] {
        if (m_stage != Stage::Sending)
            return;
        qCInfo(lcGridSubmit) << "no answer to the grid order";
        if (const auto& alert = qv::TradeServices::current().alertTipMessage)
            alert(CondOrderSubmission::unknownStateMessage());
        // Reported as not accepted although the order's real state is unknown, which is what the
        // alert tells the user.
        end(false);
    });
    m_levelRead.setSingleShot(true);
    m_levelRead.setInterval(kLevelReadTimeoutMs);
    connect(&m_levelRead, &QTimer::timeout, this, [this] {
        qCInfo(lcGridSubmit) << "no answer to the grid's level read";
        confirmWithLevel(false);
    });
}

GridCondSubmission::~GridCondSubmission() = default;

void GridCondSubmission::placeAnOrderClickAction()
{
    // Confirming counts as in flight too, so a second press cannot open another confirmation.
    if (inFlight()) {
        qCInfo(lcGridSubmit) << "press refused: a grid order is under way";
        return;
    }
    if (const std::optional<QString> error = GridCondRules::checkError(form)) {
        if (const auto& alert = qv::TradeServices::current().alertTipMessage)
            alert(*error);
        return;
    }
    // The stage is still Idle here, so a user who stops can simply press again.
    if (judgeCondAndCollectInfo())
        return;
    const QVariantMap body = GridCondRules::requestBody(form);
    if (hooks.marketOrderReminder && hooks.marketOrderReminder(form.tradeType, GridCondRules::isMarketOrder(body)))
        return;
    // A missing preference hook counts as "confirm". With no window hook either, control falls
    // through and the order is sent directly.
    if (!hooks.orderConfirmation || hooks.orderConfirmation()) {
        if (hooks.showConfirmation) {
            // Set before the window opens: a window that answers inside the call would otherwise
            // have its Sending or Idle stage overwritten by Confirming.
            m_stage = Stage::Confirming;
            if (m_facade && GridCondRules::baseLeftAsShown(form))
                readLevelThenConfirm();
            else
                hooks.showConfirmation(body);
            return;
        }
    }
    conditionOrderTrade();
}

bool GridCondSubmission::judgeCondAndCollectInfo()
{
    const QString code = GridCondRules::immediateTriggerCode(form);
    if (code.isEmpty())
        return false;
    const QString text = QVDealCommon::getCondOrderErrorInfo(form.tradeType).value(code);
    const auto& pop = qv::TradeServices::current().waringPopWcWithTit;
    // With no pop-up service installed the question counts as answered with "继续".
    const bool goOn = !pop
                      || pop(QString(), QStringLiteral("• %1").arg(text), QVLocalizedString("提示"), QString(),
                             {QVLocalizedString("继续"), QVLocalizedString("取消")})
                             == kGridFirstButton;
    if (hooks.dataCollect)
        hooks.dataCollect(QStringLiteral("Trade_cond_skipped_tips"),
                          {{QStringLiteral("options"), code},
                           {QStringLiteral("clickButton"), goOn ? QStringLiteral("continue") : QStringLiteral("cancel")}});
    return !goOn;
}

void GridCondSubmission::conditionOrderTrade()
{
    // Stops a second confirm from sending the order twice.
    if (m_stage == Stage::Sending)
        return;
    if (form.palceOrderType != 1 && hooks.dataCollect)
        hooks.dataCollect(QStringLiteral("Trade_cond_submit"), {});
    // Built from the form again at this moment, not taken from the body that the confirmation
    // displayed.
    m_lastSent = GridCondRules::sentBody(form);
    m_stage = Stage::Sending;
    ++m_sent;
    // Started before the call, so that an answer given inside it finds the timer running and end()
    // can stop it.
    m_timeout.start();
    if (m_facade)
        m_facade->createGridCondOrderWithData(m_lastSent, form.palceOrderType != 1);
}

void GridCondSubmission::readLevelThenConfirm()
{
    // The grid may have stepped since the list last answered: the confirmation shows the level
    // it stands at now, read with the list's own request.
    StockCondOrderGetRequest r;
    r.set_exchangetype(qv::condlist::CondListData::exchangeTypeOf(form.tradeType).toStdString());
    // One page is asked for, so a grid that is not on it ends up as not known.
    r.set_pageno("0");
    r.set_pagesize(std::to_string(qv::condlist::CondListData::kPageSize));
    r.set_apiversion(3);
    r.set_stocktradesupplier(form.tradeType == 3 ? 1 : 0);
    // The running timer is also the mark that a read is awaited; condOrderListCallBack ignores
    // list answers without it.
    m_levelRead.start();
    m_facade->reqForCondOrderGet(r);
}

void GridCondSubmission::condOrderListCallBack(int code, const QString&, const StockCondOrderPageResponse* page)
{
    if (!m_levelRead.isActive())
        return;
    m_levelRead.stop();
    bool known = false;
    if (code == 0 && page && form.condOrderModel)
        for (const CondOrder& c : page->data())
            if (c.id() == form.condOrderModel->id()) {
                GridCondRules::followLevel(form, form.basePrice, c);
                known = true;
                emit levelRead(c);
                break;
            }
    // A failed read or a grid not found still opens the confirmation, with known as false.
    confirmWithLevel(known);
}

void GridCondSubmission::confirmWithLevel(bool known)
{
    m_levelRead.stop();
    // The user may have closed the submission while the level was being read; then no window
    // opens.
    if (m_stage != Stage::Confirming || !hooks.showConfirmation)
        return;
    hooks.showConfirmation(GridCondRules::confirmationBody(form, known));
}

void GridCondSubmission::confirmationClosed()
{
    // A window that closes after its confirm arrives here in Sending, and must not end the order.
    if (m_stage == Stage::Confirming)
        end(false);
}

void GridCondSubmission::gridCondPlaceOrderCallBack(bool success)
{
    if (m_stage != Stage::Sending)
        return;
    end(success);
    if (success && hooks.closeWindow)
        hooks.closeWindow();
}

void GridCondSubmission::gridCondPlaceOrderDidFail(const QString& respCode, bool transport)
{
    if (m_stage != Stage::Sending)
        return;
    qCInfo(lcGridSubmit) << "grid order not accepted:" << respCode << (transport ? "(no answer)" : "");
    // A refusal was shown by the facade; an answer that says nothing is told here.
    if (transport)
        if (const auto& alert = qv::TradeServices::current().alertTipMessage)
            alert(CondOrderSubmission::unknownStateMessage());
    end(false);
}

void GridCondSubmission::end(bool accepted)
{
    m_timeout.stop();
    // Idle before the signal, so a slot on finished may place the next order.
    m_stage = Stage::Idle;
    emit finished(accepted);
}
