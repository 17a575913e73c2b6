#include "market/QVMarketModuleView.h"

#include "chart/model/KLineCommon.h"
#include "core/base/QVLocalized.h"
#include "data/security/QVStockModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "market/QVBaseMarketListVC.h"

#include <QKeyEvent>
#include <QResizeEvent>
#include <QTabBar>

namespace {

constexpr int kTabHeight = 30;

QString tabStyle()
{
    QVSkinThemeManager& skin = QVSkinThemeManager::shareSkinManager();
    return QStringLiteral("QTabBar { background: %1; }"
                          "QTabBar::tab { color: %2; background: %1; padding: 6px 14px; border: none; }"
                          "QTabBar::tab:selected { color: %3; border-bottom: 2px solid %3; }")
        .arg(skin.colorForName(QStringLiteral("kTheme_kmain_bg2")).name(),
             skin.colorForName(QStringLiteral("kTheme_t_main")).name(),
             skin.colorForName(QStringLiteral("kTheme_main_rise")).name());
}

} // namespace

QVMarketModuleView::QVMarketModuleView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVMarketModuleView"));
    setAutoFillBackground(false);
    m_marketTabs = new QTabBar(this);
    m_marketTabs->setObjectName(QStringLiteral("marketTabs"));
    m_marketTabs->setDrawBase(false);
    m_marketTabs->setExpanding(false);
    m_marketTabs->setStyleSheet(tabStyle());
    for (const char* market : {"港股", "美股", "A股"})
        m_marketTabs->addTab(QVLocalizedString(market));
    m_listTabs = new QTabBar(this);
    m_listTabs->setObjectName(QStringLiteral("listTabs"));
    m_listTabs->setDrawBase(false);
    m_listTabs->setExpanding(false);
    m_listTabs->setStyleSheet(tabStyle());
    m_list = new QVBaseMarketListVC(this);
    m_list->setReactsToPermissionChanges(true);
    m_list->setOpenStockBlock([this](const std::shared_ptr<QVStockModel>& stock) {
        if (!stock)
            return;
        // A board of a first-level board list opens its constituents; anything else its quotes.
        if (m_list->listModel().judgeCurrentViewIsSessionView() && !m_list->listModel().isSecondList()) {
            jumpToSecondList(*stock);
            return;
        }
        openStock(QVStockItem::itemWithItem(*stock));
    });
    m_list->setTradeStockBlock([this](const std::shared_ptr<QVStockModel>& stock) {
        if (stock)
            tradeStock(QVStockItem::itemWithItem(*stock));
    });
    connect(m_marketTabs, &QTabBar::currentChanged, this, [this](int index) {
        if (m_syncingTabs || index < 0)
            return;
        selectViewWithMarketType(QString::number(index + 1), QString(), QVariant());
    });
    connect(m_listTabs, &QTabBar::currentChanged, this, [this](int index) {
        if (m_syncingTabs || index < 0)
            return;
        selectViewWithMarketType(m_marketType, m_listTabs->tabData(index).toString(), QVariant());
    });
    showList(listTypeFor(m_marketType, m_subType));
}

QList<QVMarketModuleView::ListTab> QVMarketModuleView::listTabsOfMarket(int market)
{
    switch (market) {
    case 2:
        return {{2001, "全部美股"}, {2002, "纽交所"}, {2003, "美交所"}, {2004, "纳斯达克"}, {2005, "中概股"},
                {2006, "ETF"}, {2007, "可融资融券股票"}, {2008, "OTC市场"}, {2010, "夜盘"}, {2011, "全部指数"},
                {2012, "行业"}, {2013, "概念"}};
    case 3:
        return {{3001, "全部A股"}, {3002, "沪市主板"}, {3003, "深市主板"}, {3005, "创业板"}, {3006, "科创板"},
                {3007, "可融资股票"}, {3008, "行业"}, {3009, "概念"}};
    default:
        return {{1001, "全部港股"}, {1002, "主板"}, {1003, "创业板"}, {1004, "ETF"}, {1005, "港股通"},
                {1008, "可融资融券股票"}, {1009, "全部指数"}, {1010, "行业"}, {1011, "概念"}};
    }
}

void QVMarketModuleView::rebuildListTabs(bool retitle)
{
    m_syncingTabs = true;
    const int market = marketOf(m_list->stockListType());
    m_marketTabs->setCurrentIndex(std::clamp(market - 1, 0, 2));
    const QList<ListTab> tabs = listTabsOfMarket(market);
    bool same = m_listTabs->count() == tabs.size();
    for (int i = 0; same && i < tabs.size(); ++i)
        same = m_listTabs->tabData(i).toLongLong() == tabs[i].listType;
    if (!same || retitle) {
        while (m_listTabs->count() > 0)
            m_listTabs->removeTab(0);
        for (const ListTab& tab : tabs)
            m_listTabs->setTabData(m_listTabs->addTab(QVLocalizedString(tab.label)), QString::number(tab.listType));
    }
    for (int i = 0; i < m_listTabs->count(); ++i)
        if (m_listTabs->tabData(i).toLongLong() == m_list->stockListType())
            m_listTabs->setCurrentIndex(i);
    m_syncingTabs = false;
}

bool QVMarketModuleView::shouldRefreshCurrentList() const
{
    if (!m_list)
        return false;
    if (m_list->listModel().dataArrM().isEmpty())
        return true;
    const qint64 marketType = marketOf(m_list->stockListType()) == 1 ? 0 : marketOf(m_list->stockListType()) == 2 ? 2 : 1;
    return KLineCommon::isTradingTimeWithMarketType(marketType, 0);
}

QString QVMarketModuleView::title() const
{
    return QVLocalizedString("行情");
}

QString QVMarketModuleView::description() const
{
    return QVLocalizedString("这里将显示自选股，港股、美股、A股和期货的行情列表、板块与排行。");
}

qint64 QVMarketModuleView::listTypeFor(const QString& marketType, const QString& subType)
{
    bool ok = false;
    const qint64 requested = subType.toLongLong(&ok);
    const qint64 market = marketType.toLongLong();
    // A list type of the market's own range (1001 .. 1005 for Hong Kong ...) is taken as asked.
    if (ok && market >= 1 && market <= 3)
        for (const ListTab& tab : listTabsOfMarket(int(market)))
            if (tab.listType == requested)
                return requested;
    switch (market) {
    case 2: return 2001;
    case 3: return 3001;
    default: return 1001;
    }
}

void QVMarketModuleView::jumpToSecondList(const QVStockItem& board)
{
    if (board.securityCode().isEmpty())
        return;
    QVBaseMarketListModel& list = m_list->listModel();
    list.cancelSubscribePush();
    list.dataArrM().clear();
    m_list->reloadData();
    m_list->setSecondItem(QVBaseMarketListModel::convertStockItemToBlinkModel(board));
    m_list->tableViewTypeChanged();
    list.setHadRefreshed(false);
    m_list->setIsFirstIn(true);
    m_list->requestStockFundationInfoList();
    m_secondInfo = QVariant::fromValue(QVStockItem::itemWithItem(board));
    if (m_listTabs->currentIndex() >= 0 && !board.name().isEmpty())
        m_listTabs->setTabText(m_listTabs->currentIndex(), board.name());
    savePreferenceData();
}

bool QVMarketModuleView::escBack()
{
    QVBaseMarketListModel& list = m_list->listModel();
    if (!list.judgeCurrentViewIsSessionView() || !list.isSecondList())
        return false;
    list.cancelSubscribePush();
    list.dataArrM().clear();
    m_list->setSecondItem(nullptr);
    list.setIsSecondList(false);
    m_list->tableViewTypeChanged();
    list.setHadRefreshed(false);
    m_list->setIsFirstIn(true);
    m_list->requestStockFundationInfoList();
    m_secondInfo = QVariant();
    rebuildListTabs(true);
    savePreferenceData();
    return true;
}

void QVMarketModuleView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && escBack()) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void QVMarketModuleView::showList(qint64 listType)
{
    if (m_list->stockListType() != listType) {
        m_list->setIsFirstIn(true);
        m_list->listModel().dataArrM().clear();
        m_list->setIsSecondList(false);
        // Each list starts with its own default sort, as a page of its own would.
        m_list->listModel().setSortKey(QString());
        m_list->listModel().setSortAsc(QString());
        // Margin lists open on their first category (margin and short selling).
        m_list->setSecondItem(listType == 1008 || listType == 2007
                                  ? QVBaseMarketListModel::convertStockItemToBlinkModel(
                                        QVStockItem::itemWithCode(QStringLiteral("0"), QString(), QStringLiteral("0")))
                                  : nullptr);
        m_list->setStockListType(listType);
        m_list->tableViewTypeChanged();
        m_list->requestStockFundationInfoList();
        // The banner of the list's market: Hong Kong basic market price, US delayed quotes.
        m_list->hideBanners();
        if (marketOf(listType) == 1)
            m_list->updateBmpLv2View();
        else if (marketOf(listType) == 2)
            m_list->updatePermissionUI();
    }
    rebuildListTabs();
}

void QVMarketModuleView::refreshStock()
{
    ++m_refreshCount;
    // The list refreshes while it has nothing yet or its market trades.
    if (m_list && m_list->isVisible() && shouldRefreshCurrentList()) {
        m_list->listModel().refreshStockWarningSign();
        m_list->threeSecondEvent();
    }
}

void QVMarketModuleView::savePreferenceData()
{
    if (m_report)
        m_report(0, m_marketType, m_subType, QString(), m_secondInfo);
}

void QVMarketModuleView::selectViewWithMarketType(const QString& marketType, const QString& subType,
                                                  const QVariant& secondInfo)
{
    m_marketType = marketType.isEmpty() ? QStringLiteral("1") : marketType;
    m_subType = subType;
    m_secondInfo = secondInfo;
    showList(listTypeFor(m_marketType, m_subType));
    savePreferenceData();
}

void QVMarketModuleView::openStock(const QVStockItem& stock)
{
    if (m_markBlock)
        m_markBlock(stock);
}

void QVMarketModuleView::tradeStock(const QVStockItem& stock)
{
    if (m_markDealBlock)
        m_markDealBlock(stock);
}

void QVMarketModuleView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_marketTabs->setGeometry(0, 0, width(), kTabHeight);
    m_listTabs->setGeometry(0, kTabHeight, width(), kTabHeight);
    m_list->setGeometry(0, 2 * kTabHeight, width(), std::max(0, height() - 2 * kTabHeight));
}
