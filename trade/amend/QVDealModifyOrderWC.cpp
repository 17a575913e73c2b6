/*
 * Hosts the amendment form in a fixed-size window and loads orders into it one after another. The
 * setters for the security, the trade type and the attached-order switch only store values here.
 * setModifyOrderModel passes them to the form, so they have to be called before it. When the form
 * shows its attached panel, the window widens and sends a request whose answer loads the same
 * order a second time, now with the attached information. An accepted amendment reported by the
 * form closes the window.
 */
#include "trade/amend/QVDealModifyOrderWC.h"

#include "core/base/QVLocalized.h"
#include "trade/amend/QVTradeModVC.h"
#include "trade/model/amend/QVTradeModRules.h"
#include "models/trade/facade/QVTradeDataRequest.h"
#include "ui/controls/QVThemeColor.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

using qv::AmendRules;

QVDealModifyOrderWC* QVDealModifyOrderWC::createModifyOrderWc(bool needAddOrder, QWidget* parent)
{
    return new QVDealModifyOrderWC(needAddOrder, parent);
}

QVDealModifyOrderWC::QVDealModifyOrderWC(bool needAddOrder, QWidget* parent)
    : QVTradModOrdeWindow(QRect(QPoint(0, 0), AmendRules::kNarrow), AmendRules::kTitleBarHeight, parent),
      m_needAddOrder(needAddOrder)
{
    setObjectName(QStringLiteral("QVDealModifyOrderWC"));
    // Not resizable; the window manager keeps only its close button.
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    applySize(AmendRules::kNarrow);
    setCloseButtonShown(true);
    loadWindow();
    // Builds the form at once, so its signal is connected before an order is loaded.
    tradeModVC();
    setTradeType(0);
}

QVDealModifyOrderWC::~QVDealModifyOrderWC() = default;

QVTradeModVC* QVDealModifyOrderWC::tradeModVC()
{
    // The layout and the connection belong to the first call only; a second layout on the same
    // content widget would be refused by Qt.
    if (!m_tradeModVC) {
        QWidget* content = contentView();
        content->setAutoFillBackground(true);
        QPalette p = content->palette();
        p.setColor(QPalette::Window, qv::skinColor(QStringLiteral("kTheme_pop_bg")));
        content->setPalette(p);
        auto* layout = new QVBoxLayout(content);
        layout->setContentsMargins(0, 0, 0, 0);
        m_tradeModVC = QVTradeModVC::createModifyOrderVC(m_marketType, m_tradeType, content);
        layout->addWidget(m_tradeModVC);
        connect(m_tradeModVC, &QVTradeModVC::amendmentAccepted, this, [this] { close(); });
    }
    return m_tradeModVC;
}

void QVDealModifyOrderWC::setTradeType(int tradeType)
{
    m_tradeType = tradeType;
    m_marketType = AmendRules::marketTypeOf(tradeType);
    setTitleName(QVLocalizedString(AmendRules::windowTitleKey(tradeType)));
    setWindowTitle(titleName());
}

void QVDealModifyOrderWC::applySize(const QSize& size)
{
    setFixedSize(size);
}

void QVDealModifyOrderWC::setModifyOrderModel(const std::optional<UserTradeModel>& order)
{
    m_modifyOrderModel = order;
    // Attached information belongs to one order; a new facade never hears the old one's answers.
    m_todayOrderAddInfo.reset();
    // Deleting the facade drops the request of the order loaded before.
    m_dataReq.reset();
    QVTradeModVC* form = tradeModVC();
    form->setStockItem(m_stockItem);
    form->setTodayOrderAddInfo(std::nullopt);
    form->setNeedAddInfo(m_needAddOrder);
    form->setTradeType(m_tradeType);
    form->setModOrderModel(order);
    // showsAttachedPanel is asked only after setModOrderModel, which decides whether the panel is
    // shown. Without an installed panel factory the window stays narrow and sends no request.
    if (order && order->hasAdditionalOrder() == 1 && m_needAddOrder && form->showsAttachedPanel()) {
        applySize(AmendRules::kWide);
        m_dataReq = std::make_unique<QVTradeDataRequest>();
        m_dataReq->setDealDataDelegate(this);
        ++m_attachedRequests;
        m_dataReq->reqForStopProfitLossOrder(AmendRules::attachedQuery(*order));
    } else {
        applySize(AmendRules::kNarrow);
    }
    resetTitBarViewFrame();
}

void QVDealModifyOrderWC::stockAdditionalOrderCallBackInfo(const CondOrder* order)
{
    if (!order || !m_modifyOrderModel)
        return;
    // Copied, as the pointer is only the argument of this call.
    m_todayOrderAddInfo = *order;
    QVTradeModVC* form = tradeModVC();
    form->setTodayOrderAddInfo(m_todayOrderAddInfo);
    form->setStockItem(m_stockItem);
    // The form fills the panel's legs only while loading an order, so the information has to be
    // set first and the order loaded again.
    form->setModOrderModel(m_modifyOrderModel);
    applySize(AmendRules::kWide);
    resetTitBarViewFrame();
    if (isVisible()) {
        const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
        // Growing keeps the top left corner, so a visible window is centred again. On an available
        // area of 1440 x 900 at the origin, a 430 x 300 window moves to (504, 299).
        if (screen)
            move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    }
}

void QVDealModifyOrderWC::refreshData()
{
    tradeModVC()->refreshData();
}
