/*
 * Creates a ticket and an order panel for each of the trade types 0, 1 and 2 up front, so a change
 * of market is only a change of visibility. showTradeType sets m_current, and refreshes and
 * right-click fills go to the widgets at that index. The view is the delegate of its tickets and
 * panels: a ticket's switch of order kind is passed to the panel of the same market, and a panel's
 * record is saved under the key from which the constructor restores it.
 */
#include "trade/QVTradeModuleView.h"

#include "core/base/QVLocalized.h"
#include "data/prefs/QVPreferenceManager.h"
#include "ui/common/ThemeLookup.h"

#include <QPainter>
#include <QPushButton>

namespace {
constexpr int kStripTop = 16;
constexpr int kStripHeight = 30;
// Strip order: Hong Kong, US, A-shares (trade types 0, 2, 1).
constexpr int kStripTypes[] = {0, 2, 1};
// The ticket's height above the order panel.
constexpr int kTicketHeight = 340;
const QString kOrderListBehaviorKey = QStringLiteral("DealOrderListBehaviorkey");
} // namespace

QVTradeModuleView::QVTradeModuleView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVTradeModuleView"));
    const char* names[] = {"港股交易", "美股交易", "A股交易"};
    for (int i = 0; i < 3; ++i) {
        // m_tabs is indexed by position in the strip, m_tickets and m_panels by trade type. The
        // second tab (i = 1) has type 2, so its widgets are m_tabs[1], m_tickets[2] and
        // m_panels[2].
        const int type = kStripTypes[i];
        auto* tab = new QPushButton(QVLocalizedString(names[i]), this);
        tab->setCheckable(true);
        tab->setFocusPolicy(Qt::NoFocus);
        // A checkable button toggles itself on a click, so a click on the current tab would
        // uncheck it; showTradeType sets the checked state of all three tabs again.
        connect(tab, &QPushButton::clicked, this, [this, type] { showTradeType(type); });
        m_tabs[size_t(i)] = tab;
        QVBuyAndSellTradeVC* t = QVBuyAndSellTradeVC::initWithPanelType(1, type, false, type, this);
        t->setQvBuyAndSellTradeDelegate(this);
        t->setNeedHiddenTopView(true);
        t->hide();
        m_tickets[size_t(type)] = t;
        // The market's order panel under its ticket, with the record the page saved for it
        // (element 1 of the page's array).
        const QVariantMap record =
            QVPreferenceManager::getPreferenceValueByKey(pageRecordKey(type)).toList().value(1).toMap();
        QVOrderListVC* panel = QVOrderListVC::createOrderInfoVCWithMarketType(type, type, false, record, this);
        panel->setReferenceType(1);
        panel->setDelegate(this);
        panel->setBehaviorDict(record);
        panel->viewDidLoad();
        panel->hide();
        m_panels[size_t(type)] = panel;
    }
    // Has to follow the loop, since showTradeType uses every element of the three arrays without a
    // null test.
    showTradeType(0);
}

QString QVTradeModuleView::title() const
{
    return QVLocalizedString("交易");
}

void QVTradeModuleView::showTradeType(int tradeType)
{
    if (tradeType < 0 || tradeType > 2)
        return;
    m_current = tradeType;
    for (int i = 0; i < 3; ++i) {
        m_tabs[size_t(i)]->setChecked(kStripTypes[i] == tradeType);
        const bool on = kStripTypes[i] == tradeType;
        m_tabs[size_t(i)]->setStyleSheet(
            QStringLiteral("QPushButton{border:none;border-bottom:2px solid %1;color:%2;background:transparent;padding:0 12px;}")
                .arg(on ? qv::themeColor(QStringLiteral("kTheme_t_focus")).name() : QStringLiteral("transparent"),
                     qv::themeColor(on ? QStringLiteral("kTheme_t_main") : QStringLiteral("kTheme_t_secondary")).name()));
    }
    for (int t = 0; t < 3; ++t) {
        m_tickets[size_t(t)]->setVisible(t == tradeType);
        m_panels[size_t(t)]->setVisible(t == tradeType);
    }
    // Lays the children out again without a real resize; the null event makes resizeEvent skip the
    // base class call.
    resizeEvent(nullptr);
}

void QVTradeModuleView::refreshJumpTradeData(const QVStockItem& stock, bool timeRefresh)
{
    ++m_refreshCount;
    if (!timeRefresh && !stock.securityCode().isEmpty()) {
        m_stock = stock;
        // The stock's market number serves directly as trade type and array index, hence the range
        // test. A stock of another market is still kept in m_stock but leaves the shown market
        // alone.
        const int market = int(stock.marketType());
        if (market >= 0 && market <= 2) {
            showTradeType(market);
            m_tickets[size_t(market)]->requestStockPrice(stock);
        }
    }
    if (timeRefresh) {
        m_tickets[size_t(m_current)]->refreshData();
        m_panels[size_t(m_current)]->refreshOrderListVC();
    }
}

void QVTradeModuleView::clickLoginTrade()
{
    ++m_refreshCount;
    m_tickets[size_t(m_current)]->refreshData();
    m_panels[size_t(m_current)]->refreshOrderListVC();
}

QString QVTradeModuleView::pageRecordKey(int tradeType)
{
    switch (tradeType) {
    case 1:
        return QStringLiteral("HSTradeTabKey");
    case 2:
        return QStringLiteral("USTradeTabKey");
    case 3:
        return QStringLiteral("SPTradeTabKey");
    default:
        return QStringLiteral("HKTradeTabKey");
    }
}

void QVTradeModuleView::dealChangeOrderTab(QVBuyAndSellTradeVC* ticket, bool typeIsConditionOrder)
{
    for (int t = 0; t < 3; ++t)
        if (m_tickets[size_t(t)] == ticket)
            m_panels[size_t(t)]->tabMenu()->selectSegment(typeIsConditionOrder ? 1 : 0, true);
}

void QVTradeModuleView::mouseRightFillPlaceOrderInfo(const QVariantMap& info)
{
    const QVariant stock = info.value(QStringLiteral("kStockItemKey"));
    if (stock.canConvert<QVStockItem>())
        m_tickets[size_t(m_current)]->requestStockPrice(stock.value<QVStockItem>());
}

void QVTradeModuleView::getOrderListUserBehaviorCallBack(QVOrderListVC* panel, const QVariantMap& record)
{
    QVPreferenceManager::setPreferenceValue(record, kOrderListBehaviorKey);
    const int type = int(panel->tradeType());
    QVariantList saved = QVPreferenceManager::getPreferenceValueByKey(pageRecordKey(type)).toList();
    // Pads a missing or short array so that element 1 exists; element 0, if there was one, is
    // written back unchanged.
    while (saved.size() < 2)
        saved.append(QVariantMap());
    saved[1] = record;
    QVPreferenceManager::setPreferenceValue(saved, pageRecordKey(type));
}

void QVTradeModuleView::resizeEvent(QResizeEvent* event)
{
    if (event)
        QWidget::resizeEvent(event);
    int x = 10;
    for (QPushButton* tab : m_tabs) {
        const int w = tab->fontMetrics().horizontalAdvance(tab->text()) + 28;
        tab->setGeometry(x, kStripTop, w, kStripHeight);
        x += w + 4;
    }
    const int w = std::min(width(), 520);
    const int top = kStripTop + kStripHeight;
    // The ticket takes its height first and the panel gets the rest. At a height of 700 the ticket
    // has 340 from y = 46 and the panel 314; at 300 the ticket shrinks to 254 and the panel to 0.
    const int ticketH = std::min(kTicketHeight, std::max(0, height() - top));
    for (QVBuyAndSellTradeVC* t : m_tickets)
        t->setGeometry(0, top, w, ticketH);
    for (QVOrderListVC* panel : m_panels)
        panel->setGeometry(0, top + ticketH, width(), std::max(0, height() - top - ticketH));
}

void QVTradeModuleView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The page in the main window's page colour; the market strip's line under it.
    p.fillRect(rect(), qv::themeColor(QStringLiteral("kTheme_kmain_bg2")));
    p.setPen(qv::themeColor(QStringLiteral("kTheme_l_main")));
    // y = 45 is the strip's last pixel row; the tickets start at 46 and so leave the line
    // uncovered.
    p.drawLine(0, kStripTop + kStripHeight - 1, width(), kStripTop + kStripHeight - 1);
}
