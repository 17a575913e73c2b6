#include "trade/gates/QVTicketGates.h"

#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "trade/gates/QVAttachedOrderBox.h"
#include "trade/gates/QVOrderGateServices.h"
#include "trade/gates/QVOrderValidator.h"
#include "trade/gates/QVRiskDisclosureGate.h"

using Prompt = QVTicketPromptRules;

QVTicketGates::QVTicketGates(QWidget* ticket) : QObject(ticket), m_ticket(ticket)
{
    m_disclosures = new QVRiskDisclosureGate(ticket);
    m_box = new QVAttachedOrderBox(ticket, m_disclosures);
}

QVTicketGates::~QVTicketGates() = default;

void QVTicketGates::submit(const StockEntrustRequest& order, std::function<void()> proceed)
{
    const TicketState s = stateProvider ? stateProvider() : TicketState{};
    if (m_box->pairDirectionExtCondCheck(s.prompt.isBuy))
        return;
    // A new click replaces the last validator and its agreement window.
    delete m_validator.data();
    QPointer<QVTicketGates> self(this);
    m_validator = QVOrderValidator::validatedModel(
        order, s.stock.value_or(QVStockItem()),
        [self, order, proceed](bool goOn) {
            if (self && goOn)
                self->afterValidator(order, proceed);
        },
        m_ticket);
}

void QVTicketGates::afterValidator(const StockEntrustRequest& order, const std::function<void()>& proceed)
{
    const TicketState s = stateProvider ? stateProvider() : TicketState{};
    if (prompts(s))
        return;
    if (m_box->takeAttachedRoad(order))
        return;
    if (proceed)
        proceed();
}

bool QVTicketGates::prompts(const TicketState& s)
{
    auto& g = QVOrderGateServices::current();
    const Prompt::State& p = s.prompt;
    const bool buySide = p.dealDire == u"1" || p.dealDire == u"3";
    if (s.stock && g.knowledgeChecks && g.knowledgeChecks(*s.stock, buySide, p.stockShortType))
        return true;
    if (Prompt::auctionBuyToCoverHint(p) && g.linkAlert) {
        if (g.linkAlert(QVLocalizedString(Prompt::kAuctionCoverText), QVLocalizedString("订单类型错误"),
                        {QVLocalizedString("确定")}, QVLocalizedString(Prompt::kLearnMore))
            == 1000)
            return true;
    }
    const auto shortVerdict = Prompt::shortSelling(p);
    switch (shortVerdict.kind) {
    case Prompt::Short::None: break;
    case Prompt::Short::NotShortable:
        if (g.alert)
            g.alert(QVLocalizedString("股票不支持沽空"), QVLocalizedString("委托订单错误"), {QVLocalizedString("确认")});
        return true;
    case Prompt::Short::HkTypeAlert:
        if (g.linkAlert)
            g.linkAlert(QVLocalizedString(Prompt::kHkShortTypeText), QVLocalizedString("订单类型错误"),
                        {QVLocalizedString("我知道了")}, QVLocalizedString(Prompt::kLearnMore));
        return true;
    case Prompt::Short::RiskConfirm:
        if (!g.alert || g.alert(QVLocalizedString(Prompt::kShortRisk), QVLocalizedString(shortVerdict.headline.toUtf8().constData()),
                                {QVLocalizedString("确认"), QVLocalizedString("取消")})
                            != 1000)
            return true;
        break;
    case Prompt::Short::HkNotOpened:
        if (g.alert
            && g.alert(QVLocalizedString("尚未开通港股沽空。"), QVLocalizedString("下单失败"),
                       {QVLocalizedString("去开通"), QVLocalizedString("确认")})
                   == 1000
            && g.showHkShortApplication)
            g.showHkShortApplication(m_ticket);
        return true;
    }
    if (p.isUSOption && g.preference && !g.preference(Prompt::kFirstOptionKey).toBool()) {
        if (g.alert)
            g.alert(QVLocalizedString(Prompt::kOptionNotice), QVLocalizedString("交易操作失败!"), {QVLocalizedString("确认")});
        if (g.setPreference)
            g.setPreference(Prompt::kFirstOptionKey, true);
    }
    return false;
}

void QVTicketGates::layoutInTicket(const QRect& boxRow, int formTop)
{
    m_box->setGeometry(boxRow);
    m_box->formTop = formTop;
    m_box->placeForm();
}

int QVTicketGates::reservedWidth() const
{
    return m_box->formWidthShown();
}

void QVTicketGates::quantitiesArrived(const Quantities& q)
{
    m_quantities = q;
    m_box->setExtOrderAction();
}

void QVTicketGates::typeChanged()
{
    m_box->initExtraCondition();
}
