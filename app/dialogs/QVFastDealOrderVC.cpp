#include "app/dialogs/QVFastDealOrderVC.h"

#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "core/common/TextNumber.h"
#include "core/config/QVClientConfig.h"
#include "trade/accounts/QVAccountsListView.h"
#include "data/prefs/QVPreferenceManager.h"
#include "models/trade/rules/QVDealCommon.h"
#include "trade/orderlist/QVOrderListVC.h"
#include "trade/orders/actions/QVOrderActionController.h"
#include "ui/common/CommonToolsUI.h"
#include "ui/common/ThemeLookup.h"
#include "ui/grid/QVGridColumn.h"
#include "ui/grid/QVTableGrid.h"
#include "core/theme/QVAppFont.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace {

QColor themed(const char* name)
{
    return qv::themeColor(QString::fromLatin1(name));
}

} // namespace

QVFastDealOrderVC* QVFastDealOrderVC::creatFastDealOrderMarketType(qint64 marketType, qint64 tradeType, QWidget* parent)
{
    return new QVFastDealOrderVC(marketType, tradeType, parent);
}

QVFastDealOrderVC::QVFastDealOrderVC(qint64 marketType, qint64 tradeType, QWidget* parent)
    : QWidget(parent), m_marketType(marketType), m_tradeType(tradeType)
{
    setObjectName(QStringLiteral("QVFastDealOrderVC"));
    m_interval = [](qint64 type) {
        const QVClientConfig& config = QVClientConfig::shareClientConfig();
        return type == 3 ? config.HOLDINGS_REFRESH_INTERVAL_FUTURES() : config.holdingsRefreshInterval();
    };

    QVSegmentView::Style style;
    QFont f = QApplication::font();
    qv::setFontPixels(f, 11);
    f.setWeight(QFont::Medium);
    style.font = f;
    style.fontColor = qv::ThemeColor::named(QStringLiteral("kTheme_t_main"));
    // The selected tab on the pressed-button background, as the other tab strips of the trade area.
    style.selectColor = qv::ThemeColor::named(QStringLiteral("kTheme_t_focus1"));
    style.backgroundColor = qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg2"));
    style.selectBackgroundColor = qv::ThemeColor::named(QStringLiteral("kTheme_btnc_down2"));
    style.borderColor = qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg2"));
    const QStringList tabs{QVLocalizedString("账户持仓"), QVLocalizedString("今日订单"), QVLocalizedString("条件单")};
    m_tabMenu = new QVSegmentView(tabs, style, this, this);
    // The tabs share the strip equally: it widens until the widest title (English "Conditional
    // order") stands whole in its share, with a little room either side.
    const QFontMetrics tabMetrics(f);
    int widestTab = 0;
    for (const QString& t : tabs)
        widestTab = std::max(widestTab, tabMetrics.horizontalAdvance(t));
    m_tabStripWidth = std::max<int>(kTabStripWidth, int(tabs.size()) * (widestTab + 16));

    m_currentView = new QWidget(this);
    m_positions = QVAccountsListView::createPositionVCWithMarketType(int(marketType), int(tradeType), true, {}, m_currentView);
    connect(m_positions, &QVAccountsListView::fillPlaceOrderRequested, this, &QVFastDealOrderVC::passFill);
    m_orderListView = new QVOrderListView(marketType, tradeType, 12, true, {}, {}, m_currentView);
    m_orderListView->setOrderDelegate(this);
    followAccount();
    auto* actions = new QVOrderActionController(m_orderListView);
    actions->attach(m_orderListView);
    connect(actions, &QVOrderActionController::fillPlaceOrderRequested, this, &QVFastDealOrderVC::passFill);
    connect(actions, &QVOrderActionController::jumpStockRequested, this,
            [](const QVStockItem& stock) { CommonToolsUI::swithToModule(1, QVariant::fromValue(stock)); });
    m_orderActions = actions;
    m_condPage = new QVCondiOrderListVC(marketType, tradeType, true, {}, m_currentView);
    m_condPage->setObjectName(QStringLiteral("fastCondOrderPage"));
    m_condPage->setCondiOrderDelegate(this);
    m_condPage->setReferenceType(0);
    for (QWidget* list : {static_cast<QWidget*>(m_positions), static_cast<QWidget*>(m_orderListView),
                          static_cast<QWidget*>(m_condPage)})
        list->hide();

    // The tab chosen last for this market, through the strip as if clicked; absent: positions.
    m_currentIndex = 0;
    const int saved = QVPreferenceManager::getPreferenceValueByKey(tabPreferenceKey(tradeType)).toInt();
    const int tab = saved >= 0 && saved <= 2 ? saved : 0;
    m_tabMenu->selectSegment(tab, false);
    segmentViewDidSelectIndex(m_tabMenu, tab);
    layoutParts();
}

QVFastDealOrderVC::~QVFastDealOrderVC()
{
    QVNotificationCenter::defaultCenter().removeObserver(this);
}

QString QVFastDealOrderVC::tabPreferenceKey(qint64 tradeType)
{
    switch (tradeType) {
    case 1:
        return QStringLiteral("QVHSFastTradeTabSelKey");
    case 2:
        return QStringLiteral("QVUSFastTradeTabSelKey");
    case 3:
        return QStringLiteral("QVSPFastTradeTabSelKey");
    default:
        return QStringLiteral("QVHKFastTradeTabSelKey");
    }
}

QString QVFastDealOrderVC::columnPreferenceKey(qint64 tradeType)
{
    switch (tradeType) {
    case 1:
        return QStringLiteral("QVHSFastDealColKey");
    case 2:
        return QStringLiteral("QVUSFastDealColKey");
    case 3:
        return QStringLiteral("QVSPFastDealColKey");
    default:
        return QStringLiteral("QVHKFastDealColKey");
    }
}

QVariantList QVFastDealOrderVC::columnRecords(const QVTableGrid* grid)
{
    QVariantList records;
    if (!grid || !grid->gridColumns())
        return records;
    for (const std::shared_ptr<QVGridColumn>& c : *grid->gridColumns()) {
        if (!c)
            continue;
        records << QVariantMap{{QStringLiteral("colName"), c->title()},
                               {QStringLiteral("width"), c->currentWidth()},
                               {QStringLiteral("identif"), c->identifier()}};
    }
    return records;
}

QVariantList QVFastDealOrderVC::mergedColumnLayout(const QVariant& stored, const QList<QVariantList>& lists)
{
    QVariantList value = stored.typeId() == QMetaType::QVariantList ? stored.toList() : QVariantList();
    if (value.isEmpty()) {
        for (const QVariantList& list : lists)
            value << QVariant(list);
        return value;
    }
    for (qsizetype i = 0; i < lists.size(); ++i) {
        if (lists.at(i).isEmpty())
            continue;
        // A shorter stored value (this panel always stores three) grows with empty entries.
        while (value.size() <= i)
            value << QVariant(QVariantList());
        value[i] = lists.at(i);
    }
    return value;
}

void QVFastDealOrderVC::saveColumns()
{
    const QString key = columnPreferenceKey(m_tradeType);
    const QList<QVariantList> lists{columnRecords(m_positions->tableGrid()), columnRecords(m_orderListView->orderTableGrid()),
                                    columnRecords(m_condPage->tableGrid())};
    QVPreferenceManager::setPreferenceValue(mergedColumnLayout(QVPreferenceManager::getPreferenceValueByKey(key), lists), key);
}

void QVFastDealOrderVC::setGate(std::function<bool(qint64 tradeType)> gate)
{
    m_orderListView->listData().setGate(gate);
    m_condPage->setGate(gate);
    // Without a gate the positions follow the rule book.
    m_positions->setGate(gate ? std::function<bool(int)>([gate](int type) { return gate(type); }) : std::function<bool(int)>());
}

int QVFastDealOrderVC::intervalSeconds() const
{
    QString text = m_interval ? m_interval(m_tradeType) : QString();
    if (text.isEmpty())
        text = QStringLiteral("3");
    return qv::textIntValue(text);
}

void QVFastDealOrderVC::segmentViewDidSelectIndex(QVSegmentView*, int index)
{
    QWidget* next = index == 0   ? static_cast<QWidget*>(m_positions)
                    : index == 1 ? static_cast<QWidget*>(m_orderListView)
                    : index == 2 ? m_condPage
                                 : m_contentBgVC.data();
    if (index >= 0 && index <= 2)
        m_currentIndex = index;
    m_hkRefTime = 0;
    // The new tab's list loads at once; a panel not yet on screen loads it as it appears.
    if (isVisible())
        refreshFastOrderListVC();
    if (m_contentBgVC && m_contentBgVC != next)
        m_contentBgVC->hide();
    m_contentBgVC = next;
    if (next) {
        next->setGeometry(m_currentView->rect());
        next->show();
    }
    QVPreferenceManager::setPreferenceValue(m_currentIndex, tabPreferenceKey(m_tradeType));
}

void QVFastDealOrderVC::refreshFastOrderListVC()
{
    switch (m_currentIndex) {
    case 0:
        m_positions->refreshPositionsList();
        break;
    case 1:
        if (m_hkRefTime == 0) {
            followAccount();
            m_orderListView->listData().requestData();
        }
        m_hkRefTime += 3;
        if (m_hkRefTime >= intervalSeconds())
            m_hkRefTime = 0;
        break;
    case 2:
        ++m_condReloads;
        m_condPage->refreshCondiOrder();
        break;
    default:
        break;
    }
}

void QVFastDealOrderVC::removeFastOrderListDate()
{
    switch (m_currentIndex) {
    case 0:
        m_positions->refreshPositionsList();
        break;
    case 1:
        followAccount();
        m_orderListView->listData().requestData();
        break;
    case 2:
        ++m_condReloads;
        m_condPage->refreshCondiOrder();
        break;
    default:
        break;
    }
}

void QVFastDealOrderVC::followAccount()
{
    // Today's orders are of the window's trading account, as in the trade page's order panel:
    // another member's or account's rows go before the next fetch.
    m_orderListView->listData().setAccount(QVOrderListVC::currentTradeAccount());
}

void QVFastDealOrderVC::handleHotKeyEventWithKeyId(const QString& keyId)
{
    // Today's orders and the condition-order list take their keys; the positions never do.
    if (m_currentIndex == 1 && m_orderActions)
        m_orderActions->handleHotKey(keyId);
    else if (m_currentIndex == 2)
        m_condPage->handleHotKeyEventWithKeyId(keyId);
}

void QVFastDealOrderVC::currentOrderMappingCondOrder(const QString& condOrderId)
{
    m_tabMenu->selectSegment(2, true);
    m_condPage->selectMappingOrderIdRow(condOrderId);
}

void QVFastDealOrderVC::condOrderSearchStockMarket(QVCondiOrderListVC*, const QVStockItem& stock)
{
    CommonToolsUI::swithToModule(1, QVariant::fromValue(stock));
}

void QVFastDealOrderVC::passFill(const QVariantMap& info)
{
    if (QVFastDealOrderDelegate* d = m_delegate.get())
        d->mouseRightFillPlaceOrderInfo(info);
}

void QVFastDealOrderVC::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    auto& centre = QVNotificationCenter::defaultCenter();
    centre.removeObserver(this);
    // Trade data changed: the current list at once (the positions list reloads itself on it).
    centre.addObserver(this, QStringLiteral("dealOrderBuySell"), [this](const QVNotification&) {
        m_hkRefTime = 0;
        if (m_currentIndex != 0)
            refreshFastOrderListVC();
    });
    centre.addObserver(this, QStringLiteral("QVCondOrderPlaceOrderSucessKey"), [this](const QVNotification& n) {
        // The order's trade market as the object; the condition-order window names it "tradeType".
        QVariant type = n.userInfo.value(QStringLiteral("object"));
        if (!type.isValid())
            type = n.userInfo.value(QStringLiteral("tradeType"));
        bool ok = false;
        if (type.toLongLong(&ok) == m_tradeType && ok)
            m_tabMenu->selectSegment(2, true);
    });
    m_hkRefTime = 0;
    // The positions list loads itself as it appears; the other two lists are loaded here.
    if (m_currentIndex != 0)
        refreshFastOrderListVC();
}

void QVFastDealOrderVC::hideEvent(QHideEvent* event)
{
    // The columns as the user left them, before the lists go from the screen.
    saveColumns();
    QWidget::hideEvent(event);
    QVNotificationCenter::defaultCenter().removeObserver(this);
    m_orderListView->closeGroupSortWindow();
}

void QVFastDealOrderVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutParts();
}

void QVFastDealOrderVC::layoutParts()
{
    m_tabMenu->setGeometry(-1, 0, m_tabStripWidth, kTopHeight - 1);
    m_currentView->setGeometry(0, kTopHeight, width(), std::max(0, height() - kTopHeight));
    if (m_contentBgVC)
        m_contentBgVC->setGeometry(m_currentView->rect());
}

void QVFastDealOrderVC::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), themed("kTheme_kmain_bg2"));
    p.fillRect(QRect(0, kTopHeight - 1, width(), 1), themed("kTheme_f_main"));
}
