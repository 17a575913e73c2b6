/*
 * Takes an order click through a chain of checks, each of which can end it, hold it or let it on.
 * submit() shows the whole chain: the side check, then checkBeforePlaceOrder(), whose callback
 * runs prompts() and takeAttachedRoad() before proceed. The ticket's state is fetched anew through
 * state() by the steps that need it, since time may pass between them. An OTC click and a US
 * option can be left waiting for a disclosure, and the callbacks set in the constructor resume
 * them.
 */
#include "trade/gates/QVTicketGates.h"

#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "data/prefs/QVPreferenceManager.h"
#include "trade/gates/QVAttachedOrderBox.h"
#include "trade/gates/QVOrderGateServices.h"
#include "trade/gates/QVOrderValidator.h"
#include "trade/gates/QVRiskDisclosureGate.h"
#include "trade/model/ticket/QVTicketRules.h"

#include <utility>

using Prompt = QVTicketPromptRules;

namespace {

constexpr const char* kOtcFirOrderKey = "QVOTCDealFirOrderKey";

} // namespace

QVTicketGates::QVTicketGates(QWidget* ticket) : QObject(ticket), m_ticket(ticket)
{
    // Made before the box, which is handed the same disclosure gate.
    m_disclosures = new QVRiskDisclosureGate(ticket);
    m_box = new QVAttachedOrderBox(ticket, m_disclosures);
    m_disclosures->otcFlag = [this](bool due) {
        // The flag and the stored preference change together, so getOTCPreference() finds the
        // latest value at the next load.
        m_otcFirOrder = due;
        auto& g = QVOrderGateServices::current();
        if (g.setPreference)
            g.setPreference(QString::fromLatin1(kOtcFirOrderKey), due);
    };
    m_disclosures->continueOtcOrder = [this] {
        // The click that waited goes on where it stopped, without a second click.
        if (auto click = std::exchange(m_otcWaitingClick, {}))
            click();
    };
    m_disclosures->loadOption = [this] {
        if (m_optionDealItem && loadHeldOption)
            loadHeldOption(*m_optionDealItem);
    };
    m_disclosures->showOptionAgreement = [this](QWidget*) { showOptionAgreement(); };
}

QVTicketGates::~QVTicketGates()
{
    // The page may already have been destroyed; the QPointer is then null and the delete does
    // nothing.
    delete m_optionAgreement.data();
}

bool QVTicketGates::sideCheck(bool isBuy)
{
    return m_box->pairDirectionExtCondCheck(isBuy);
}

bool QVTicketGates::blocksClick() const
{
    return m_disclosures->sheetVisible();
}

void QVTicketGates::checkBeforePlaceOrder(std::function<StockEntrustRequest()> order, std::function<void()> submit)
{
    const TicketState s = state();
    if (s.stock && s.stock->stockType() == 200 && m_otcFirOrder) {
        // The stored click runs this method again with the same arguments, so the flag must be off
        // by then or it would wait again. Since `order` is a builder, the request is built on
        // resuming, not now. A later click that gets here replaces the waiting one.
        m_otcWaitingClick = [this, order, submit] { checkBeforePlaceOrder(order, submit); };
        m_disclosures->showFor(QVRiskDisclosureRouter::OtcFirst);
        return;
    }
    // A new click replaces the last validator and its agreement window.
    delete m_validator.data();
    // The validator may answer after this object is gone, so its callback checks the guarded
    // pointer before it runs submit.
    QPointer<QVTicketGates> self(this);
    m_validator = QVOrderValidator::validatedModel(
        order ? order() : StockEntrustRequest(), s.stock.value_or(QVStockItem()),
        [self, submit](bool goOn) {
            if (self && goOn && submit)
                submit();
        },
        m_ticket);
}

void QVTicketGates::submit(const StockEntrustRequest& order, std::function<void()> proceed)
{
    if (sideCheck(state().prompt.isBuy))
        return;
    // The request is captured by value, so a click resumed after the disclosure continues with the
    // same order. Prompts come before the attached road because a refused order must not reach the
    // form; a true from either means proceed is not run.
    checkBeforePlaceOrder([order] { return order; }, [this, order, proceed] {
        if (prompts(qv::TicketRules::isPriceless(state().prompt.entrustType)) || takeAttachedRoad(order))
            return;
        if (proceed)
            proceed();
    });
}

bool QVTicketGates::takeAttachedRoad(const StockEntrustRequest& order)
{
    if (!m_box->allowed() || !m_box->supportProfitLossDeal())
        return false;
    return m_box->takeAttachedRoad(order);
}

bool QVTicketGates::prompts(bool pricelessRoad)
{
    auto& g = QVOrderGateServices::current();
    const TicketState s = state();
    const Prompt::State& p = s.prompt;
    const bool buySide = p.dealDire == u"1" || p.dealDire == u"3";
    if (s.stock && g.knowledgeChecks && g.knowledgeChecks(*s.stock, buySide, p.stockShortType))
        return true;
    // A lambda because the two roads show the notice at different points. Without a preference
    // reader it is skipped, as there is no telling whether it was shown before.
    auto firstOptionNotice = [&] {
        if (p.isUSOption && g.preference && !g.preference(Prompt::kFirstOptionKey).toBool()) {
            if (g.alert)
                // A notice before the order goes on: nothing failed, so it is headed as a notice.
                g.alert(QVLocalizedString(Prompt::kOptionNotice), QVLocalizedString("提示"), {QVLocalizedString("确认")});
            if (g.setPreference)
                g.setPreference(Prompt::kFirstOptionKey, true);
        }
    };
    // The at-auction and market road asks about the order type before the short sale; the other
    // orders show the first option notice before it.
    if (pricelessRoad && Prompt::auctionBuyToCoverHint(p) && g.linkAlert) {
        // Here the result 1000 stops the order; any other result lets it go on to the
        // short-selling check.
        if (g.linkAlert(QVLocalizedString(Prompt::kAuctionCoverText), QVLocalizedString("订单类型错误"),
                        {QVLocalizedString("确定")}, QVLocalizedString(Prompt::kLearnMore))
            == 1000)
            return true;
    }
    if (!pricelessRoad)
        firstOptionNotice();
    // Only None and RiskConfirm can let the order go on. The other verdicts stop it even when no
    // alert service is there to say why.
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
        // Here 1000 is the one answer that lets the order continue, the opposite of the auction
        // hint. Without an alert service nobody can confirm the risk, so the order stops.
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
    // Shown last on this road, so an order stopped by the short-selling check does not use up the
    // one-time notice.
    if (pricelessRoad)
        firstOptionNotice();
    return false;
}

void QVTicketGates::getOTCPreference()
{
    auto& g = QVOrderGateServices::current();
    const QVariant stored = g.preference ? g.preference(QString::fromLatin1(kOtcFirOrderKey)) : QVariant();
    // A missing value counts as on: with nothing stored the flag is true and the server is asked,
    // while a stored false skips the query.
    m_otcFirOrder = !stored.isValid() || stored.toBool();
    if (m_otcFirOrder)
        m_disclosures->start(QVRiskDisclosureRouter::OtcFirst);
}

bool QVTicketGates::holdOptionForAgreement(const QVStockItem& item, bool fastTrade)
{
    if (fastTrade || !CommonTools::isUSOptionTypeStockType(int(item.marketType()), int(item.stockType()))) {
        // Forgets an option held earlier, so a late answer or a closing agreement page cannot load
        // it over the newer security.
        m_optionDealItem.reset();
        return false;
    }
    // Held before the query starts, because loadOption reads this item when the answer allows it.
    m_optionDealItem = item;
    m_disclosures->start(QVRiskDisclosureRouter::UsOption);
    return true;
}

void QVTicketGates::showOptionAgreement()
{
    auto& g = QVOrderGateServices::current();
    const QString link = g.optionAgreementLink ? g.optionAgreementLink() : QString();
    // Without a page the option stays unloaded.
    if (link.isEmpty() || !g.showOptionAgreement)
        return;
    QPointer<QVTicketGates> self(this);
    m_optionAgreement = g.showOptionAgreement(m_optionAgreement, link, [self] {
        // The page was closed: ask again, which loads the option once it is signed.
        if (self && self->m_optionDealItem)
            self->holdOptionForAgreement(*self->m_optionDealItem, false);
    });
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
    // On a US margin ticket an order that would close the position (buying back a short one,
    // selling a long one) carries no legs: the attached order starts over.
    const TicketState s = state();
    const QVTicketPromptRules::State& p = s.prompt;
    if (p.tradeType == 2 && p.marketSupportsShort && s.stock
        && ((p.isBuy && p.stockShortType == 1) || (!p.isBuy && p.stockShortType == 0)))
        m_box->initExtraCondition();
    // Runs after every quantity answer and comes after the reset, so the box acts on legs already
    // cleared.
    m_box->setExtOrderAction();
}

void QVTicketGates::typeChanged()
{
    m_box->initExtraCondition();
}
