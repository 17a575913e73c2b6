/*
 * Builds the parts of the compact quote once, on the first show or the first refresh, whichever
 * comes first, and places them by fixed numbers. A security enters through refreshQuotePanelData,
 * which passes it on to the parts that show data. A depth picked in the order book comes back
 * through fiveLevelViewDidSelectType, which changes m_levHeight and lays the parts out again. A
 * null m_baseInfoVC means that nothing was built, and layout and refresh then do nothing.
 */
#include "quote/modules/QVQuotePanelVC.h"

#include "core/diagnostics/QVZHelper.h"
#include "data/prefs/QVPreferenceManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "quote/QVBaseInfoVC.h"
#include "quote/QVStockFiveLevView.h"
#include "quote/broker/TradingBrokersVC.h"
#include "quote/modules/QVBrokerQueueArea.h"
#include "quote/ticks/PerTradeVC.h"
#include "ui/controls/DrawViewBgColor.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/controls/QVTipsButton.h"

QVQuotePanelVC::QVQuotePanelVC(int baseInfoType, qint64 marketType, QWidget* parent)
    : QWidget(parent), m_marketType(marketType), m_baseInfoType(baseInfoType)
{
    setObjectName(QStringLiteral("QVQuotePanelVC"));
}

QVQuotePanelVC::~QVQuotePanelVC()
{
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
}

// Reaches the parts only when set before the load, since viewDidLoad hands the market to their
// constructors and picks the book's height from it.
void QVQuotePanelVC::setMarketType(qint64 marketType)
{
    if (marketType != m_marketType)
        m_marketType = marketType;
}

void QVQuotePanelVC::showEvent(QShowEvent* event)
{
    viewDidLoad();
    QWidget::showEvent(event);
}

void QVQuotePanelVC::viewDidLoad()
{
    if (m_loaded)
        return;
    // Set before the type check, so a base info type other than 0 or 1 is tried once and leaves
    // the part pointers null.
    m_loaded = true;
    m_isFiveLevel = QVPreferenceManager::getPreferenceValueByKey(kFiveLevelPreferenceKey).toBool();
    if (m_baseInfoType != 0 && m_baseInfoType != 1)
        return;
    const bool first = m_baseInfoType == 0;
    // refreshQuotePanelData builds first and stores the security after, so the tick list starts
    // with a default item here.
    const QVStockItem stock = m_stockItem.value_or(QVStockItem());
    m_baseInfoVC = new QVBaseInfoVC(first, false, this);
    m_perTradeVC = PerTradeVC::initWithMarketType(m_marketType, true, !first, stock, this);
    m_perTradeVC->setAlwaysHideTipsBtn(true);
    if (m_perTradeVC->zoomBtn())
        m_perTradeVC->zoomBtn()->hide();
    m_perTradeVC->setDataCollectBlock(
        [](PerTradeVC*) { QVZHelper::defaultHelper().dataCollectForKey(QStringLiteral("Stock_detail_tick")); });
    m_line = new DrawViewBgColor(qv::skinColor(QStringLiteral("kTheme_l_main")), this);
    qv::followTheme(m_line, [line = m_line] { line->setBgColor(qv::skinColor(QStringLiteral("kTheme_l_main"))); });
    m_brokersVC = new QVBrokerQueueArea(false, this);
    // Opening the broker monitor from the queue is counted; a plain click is not.
    if (auto* queue = dynamic_cast<TradingBrokersVC*>(m_brokersVC->panel()))
        queue->tradVCBlock = [](TradingBrokersVC*, bool monitor) {
            if (monitor)
                QVZHelper::defaultHelper().dataCollectForKey(QStringLiteral("Stock_detail_brokers"));
        };
    m_levView = new QVStockFiveLevView(m_marketType, !first, this);
    m_levView->setShowLevType(0);
    m_levView->setFiveLevDelegate(this);
    // Market 0 with the preference off gives 240 here and 270 in layout 1; with it on, or for a
    // market of 2 or more, the heights are 140 and 170.
    if (first)
        m_levHeight = m_marketType >= 2 || m_isFiveLevel ? 140 : 240;
    else
        m_levHeight = m_marketType >= 2 || m_isFiveLevel ? 170 : 270;
    // Built while the panel is being shown (its first show or a refresh after it): children made
    // then stay hidden unless shown themselves.
    for (QWidget* part : {static_cast<QWidget*>(m_baseInfoVC), static_cast<QWidget*>(m_perTradeVC),
                          static_cast<QWidget*>(m_line), static_cast<QWidget*>(m_brokersVC),
                          static_cast<QWidget*>(m_levView)})
        part->show();
    layOutViews();
}

void QVQuotePanelVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layOutViews();
}

void QVQuotePanelVC::layOutViews()
{
    if (!m_baseInfoVC)
        return;
    const int W = width();
    const int H = height();
    // At 640 x 400 with a 240-point book, the book is 459 wide and the queue gets the 160 points
    // under it. The std::max calls keep sizes from going negative in a panel smaller than its
    // fixed parts.
    if (m_baseInfoType == 0) {
        m_baseInfoVC->setGeometry(0, 0, 180, 125);
        m_perTradeVC->setGeometry(0, 125, 180, std::max(0, H - 125));
        m_line->setGeometry(180, 0, 1, H);
        m_levView->setGeometry(181, 0, std::max(0, W - 181), m_levHeight);
        m_brokersVC->setGeometry(181, m_levHeight, std::max(0, W - 181), std::max(0, H - m_levHeight));
    } else {
        m_baseInfoVC->setGeometry(0, 0, 410, 60);
        m_brokersVC->setGeometry(0, 60, 410, std::max(0, H - 60));
        m_line->setGeometry(410, 0, 1, H);
        // The book stands on the bottom edge: a height of 400 and a 170-point book put it at 230,
        // and the tick list runs from -24 for 254 points to end at the same 230.
        m_levView->setGeometry(411, H - m_levHeight, std::max(0, W - 411), m_levHeight);
        // The tick list's top reaches 24 points above the panel's top edge.
        m_perTradeVC->setGeometry(411, -24, std::max(0, W - 411), std::max(0, H - m_levHeight + 24));
    }
}

void QVQuotePanelVC::fiveLevelViewDidSelectType(QWidget*, int type)
{
    if (m_marketType != 0 && m_marketType != 1)
        return;
    if (m_baseInfoType == 0) {
        m_isFiveLevel = type != 1;
        m_levHeight = type == 1 ? 240 : 140;
    } else {
        m_levHeight = type == 0 ? 170 : 270;
    }
    layOutViews();
}

void QVQuotePanelVC::refreshQuotePanelData(const QVStockItem* stock)
{
    viewDidLoad();
    if (!m_baseInfoVC)
        return;
    if (!stock) {
        m_baseInfoVC->refreshPanelBaseInfo(nullptr, false);
        return;
    }
    // Only a new code replaces the stored copy and resets the base box; the calls after this block
    // run on each refresh, even for the same security.
    if (!m_stockItem || m_stockItem->securityCode() != stock->securityCode()) {
        m_stockItem = QVStockItem::itemWithItem(*stock);
        m_baseInfoVC->setStockItem(stock);
        ++m_baseInfoSets;
    }
    m_baseInfoVC->refreshPanelBaseInfo(stock, false);
    m_perTradeVC->setItem(*stock);
    m_levView->resetWithStock(stock);
    m_brokersVC->setStockItem(*stock);
    // The queue is asked again while a side is empty (an answer lost at start-up, a quiet side).
    m_brokersVC->refreshBrokerData();
}
