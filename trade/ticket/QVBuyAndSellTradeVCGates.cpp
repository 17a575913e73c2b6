// The ticket's gates between the click and the confirmation (trade/gates): what they read of the
// ticket and what their waiting actions do in it.
#include "trade/ticket/QVBuyAndSellTradeVC.h"

#include "core/base/QVLocalized.h"
#include "data/prefs/QVPreferenceManager.h"
#include "trade/gates/QVAttachedOrderBox.h"
#include "trade/gates/QVRiskDisclosureGate.h"
#include "trade/gates/QVTicketGates.h"
#include "models/trade/facade/QVTradeDataRequest.h"
#include "models/trade/rules/QVDealCommon.h"
#include "trade/workspace/QVTradeChartsVC.h"

// Connects the ticket to its gates through callbacks: the gates pull a fresh snapshot of the
// ticket each time they call a state provider, and hand their outcome back through the actions
// stored here. The snapshots read m_gates itself and the price and quantity boxes, so these must
// exist before a provider is called. The other methods are the points where the ticket stops to
// ask: before an order is submitted, before an option is loaded and before a row of the type menu
// is applied. The two that return bool answer true when a gate has taken over, and the caller must
// then drop its own action.
void QVBuyAndSellTradeVC::buildGates()
{
    m_gates = new QVTicketGates(this);
    m_gates->stateProvider = [this] {
        QVTicketGates::TicketState s;
        QVTicketPromptRules::State& p = s.prompt;
        p.tradeType = m_tradeType;
        p.isBuy = m_isBuy;
        // An explicit direction wins; without one it is derived from the side, the trade type and
        // the short type.
        p.dealDire = m_dealDire.isEmpty() ? QVDealCommon::dealMarketTypeShortTradeDire(m_isBuy, m_tradeType, m_stockShortType)
                                          : m_dealDire;
        p.entrustType = m_entrustType;
        p.stockShortType = m_stockShortType;
        p.supportShortDeal = m_supportShortDeal;
        p.shortOpenAvailable = m_gates->quantities().shortOpenAvailable;
        p.quantityText = m_numberTextBox->stringValue();
        p.isUSOption = isUSOption();
        p.marketSupportsShort = QVDealCommon::currentDealMarketSupShortWithTradeType(m_tradeType);
        p.hkShortRight = qv::preferenceBool(QVPreferenceManager::getPreferenceValueByKey(QStringLiteral("HKSupportShortKey")));
        s.stock = m_stockItem;
        return s;
    };
    QVAttachedOrderBox* box = m_gates->attachedBox();
    box->stateProvider = [this] {
        QVAttachedOrderBox::TicketState s;
        s.rules.entrustType = m_entrustType;
        s.rules.showType = m_showType;
        s.rules.marketSupportsShort = QVDealCommon::currentDealMarketSupShortWithTradeType(m_tradeType);
        s.rules.isBuy = m_isBuy;
        s.rules.positionStatus = m_gates->quantities().positionStatus;
        s.rules.isMargin = m_isMargin;
        s.rules.maxSellNum = m_gates->quantities().maxSellNum;
        s.tradeType = m_tradeType;
        s.isFastTrade = m_isFastTrade;
        s.supportAfBf = m_supportAfBf;
        s.price = m_priceTextBox->stringValue();
        s.cashAvailableAmount = m_cashAvailableAmount;
        s.stock = m_stockItem;
        return s;
    };
    box->ask = [](const QString& text, const QString& headline, const QStringList& buttons) {
        return QVTicketServices::current().choice(headline, text, buttons);
    };
    box->showCondOrder = [](const QVStockItem& item, const QVariantMap& base) {
        QVTicketServices::current().showCondOrder(item, base);
    };
    box->placedOrder = [this] { dealChangeOrderListTab(); };
    // A panel card takes the width the ticket asks for with or without the attached form.
    connect(box, &QVAttachedOrderBox::moduleSizeChanged, this, [this](QSize size) {
        // The delegate is fetched at each size change, so a ticket with no panel around it just
        // skips the call.
        if (QVPanelCommonDelegate* d = m_panelDelegate.get())
            d->panelModuleVC(this, m_stockItem, m_showType, QSizeF(size));
    });

    QVRiskDisclosureGate* d = m_gates->disclosures();
    d->language = [] { return QVLocalizer::language(); };
    // The types that wait for their disclosure: grey-market limit (row 4) and market (row 1) of
    // the Hong Kong ticket.
    auto applyRow = [this](int row) {
        selectRowChangeType(row);
        if (m_stockItem) {
            m_dataReq->requestStockPrice(&*m_stockItem, true);
            // The old spread code goes with the old type; reLoadData sets it again when the quote
            // asked for above arrives.
            m_spreadCode.clear();
        }
        m_gates->attachedBox()->initExtraCondition();
    };
    d->applyGreyType = [this, applyRow] {
        // Checked again when the answer comes, so that the fixed row numbers are applied only on
        // market 0, whose menu they index.
        if (m_markType == 0)
            applyRow(4);
    };
    d->applyMarketType = [this, applyRow] {
        if (m_markType == 0)
            applyRow(1);
    };
    d->resetTypeMenu = [this, d] {
        // A declined grey-market disclosure is not asked again for the same stock.
        if (d->router().current() == QVRiskDisclosureRouter::GreyMarket && currentStockIsGrteyCode())
            m_greyDeclinedCode = m_stockItem->securityCode();
        // Row 0 is the fallback type, so the ticket does not stay on a type whose disclosure was
        // not accepted.
        dealTypeChangeAction(0);
    };
    // A US option held for its agreement loads without asking again once signed.
    m_gates->loadHeldOption = [this](const QVStockItem& option) { requestStockBaseInfo(option); };
    // Runs after the box's callbacks are set, so that whatever the form reads of the ticket
    // through them is there.
    box->initExtraCondition();
    m_gates->getOTCPreference();
}

void QVBuyAndSellTradeVC::setPanelCommonDelegate(QVPanelCommonDelegate* d)
{
    m_panelDelegate.set(d);
}

void QVBuyAndSellTradeVC::dealCheckBeforePlaceOrder(int tag)
{
    // The order model is passed as a function, so it is built from the ticket's fields when the
    // gate calls for it; tag travels unchanged to submitOrders.
    m_gates->checkBeforePlaceOrder([this] { return getStockEnturstModel(); }, [this, tag] { submitOrders(tag); });
}

bool QVBuyAndSellTradeVC::optionWaitsForAgreement(const QVStockItem& stock)
{
    // Before buildGates has run there is nothing to hold the option, and loading goes on.
    if (!m_gates || !m_gates->holdOptionForAgreement(stock, m_isFastTrade))
        return false;
    // The ticket forgets what it showed until the agreement is found signed.
    m_stockItem.reset();
    removePlaceOrderData();
    return true;
}

bool QVBuyAndSellTradeVC::typeChangeWaitsForDisclosure(int row)
{
    if (!m_gates || m_markType != 0 || m_tradeType != 0)
        return false;
    const QList<int> types = qv::TicketRules::orderTypes(m_tradeType);
    // The row comes from a menu, so one outside the current type list is left to the caller as an
    // ordinary change.
    if (row < 0 || row >= types.size())
        return false;
    // The type is looked up by value, not by row number, so this check follows the list if its
    // order changes, unlike the rows fixed in buildGates.
    if (types.at(row) == qv::TicketRules::kGreyLimit) {
        m_gates->disclosures()->start(QVRiskDisclosureRouter::GreyMarket);
        return true;
    }
    if (types.at(row) == qv::TicketRules::kMarket) {
        m_gates->disclosures()->start(QVRiskDisclosureRouter::HkMarket);
        return true;
    }
    return false;
}
