/*
 * Shows the two sides of a broker queue in a pair of tables, with buttons that switch between list
 * and grid and one that opens the broker monitor. The base panel holds the feed: row changes
 * arrive through onRowsChanged, reloadSide picks the table and fillTable turns the rows into
 * cells. Showing and hiding the panel switches the feed's on-screen state. The derived panels
 * create and place the titles and buttons, and tell through isBidTable which table holds bids. The
 * buttons are still null while the base constructor runs, so the shared update methods check for
 * them.
 */
#include "quote/broker/TradingBrokersVC.h"

#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "core/config/QVClientConfig.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "quote/broker/DealBrokerTable.h"
#include "quote/broker/QVBrokerMonitorServices.h"
#include "quote/model/BrokerMonitorStyles.h"
#include "ui/controls/QVScroller.h"
#include "ui/controls/QVSkinImage.h"
#include "ui/controls/QVThemeColor.h"
#include "core/theme/QVAppFont.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QWheelEvent>

using namespace qv::BrokerPanel;

// ---------------------------------------------------------------------------------------------
// Shared

BrokerQueuePanel::BrokerQueuePanel(BrokerQueueFeed::Style style, Variant variant, QWidget* parent)
    : QWidget(parent), m_variant(variant)
{
    m_feed = new BrokerQueueFeed(style, this);
    // Not on screen until first shown: a security given before then is asked, not followed.
    m_feed->setOnScreen(false);
    // Only stored here: the call leads to the pure virtual isBidTable, which has no answer until
    // the derived class is being constructed.
    m_feed->onRowsChanged = [this](bool isBid) { reloadSide(isBid); };
    m_buyTable = new DealBrokerTable(this);
    m_buyTable->setObjectName(QStringLiteral("buyTableView"));
    m_sellTable = new DealBrokerTable(this);
    m_sellTable->setObjectName(QStringLiteral("sellTableView"));
    for (DealBrokerTable* t : {m_buyTable, m_sellTable}) {
        t->onClick = [this] { tableClicked(); };
        t->onLabelClick = [this](const QString& text) { showBroMonitorWC(text); };
    }
    // Kept as a copy that every fill uses; brokerMonitorNoti rereads it when the notification
    // below arrives.
    m_styleArray = QVPreferenceManager::getPreferenceValueByKey(BrokerMonitorStyles::kStyleKey).toList();
    QVNotificationCenter& center = QVNotificationCenter::defaultCenter();
    center.addObserver(this, BrokerMonitorStyles::kAlterSetKey, [this](const QVNotification&) { brokerMonitorNoti(); });
    for (const QString& name : {QVMarketPermission::kHqPermissionSwitchNotification,
                                QVMarketPermission::kHqRealPermissionSwitchNotification})
        center.addObserver(this, name, [this](const QVNotification&) { updateMonitorButton(); });
    qv::followTheme(this, [this] { updateButtons(); });
}

BrokerQueuePanel::~BrokerQueuePanel()
{
    // The observers capture this, so they must not outlive the panel.
    QVNotificationCenter::defaultCenter().removeObserver(this);
}

QPushButton* BrokerQueuePanel::makeButton(QWidget* parent, const char* name)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setFlat(true);
    // A click on the button leaves the keyboard focus where it was.
    b->setFocusPolicy(Qt::NoFocus);
    b->setCursor(Qt::PointingHandCursor);
    b->setIconSize(QSize(16, 16));
    b->setFixedSize(20, 20);
    b->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;}"));
    return b;
}

void BrokerQueuePanel::updateButtons()
{
    // Every type from 1 up counts as grid, and exactly one of the two buttons gets its selected
    // icon.
    const bool grid = brokerShowType() >= 1;
    if (m_defStyleBtn)
        m_defStyleBtn->setIcon(qv::skinImage(grid ? QStringLiteral("QVStock_broker") : QStringLiteral("QVStock_broker_sel")));
    if (m_gridStyleBtn)
        m_gridStyleBtn->setIcon(qv::skinImage(grid ? QStringLiteral("QVStock_grid_sel") : QStringLiteral("QVStock_grid")));
    if (m_broMonBtn)
        m_broMonBtn->setIcon(qv::skinImage(QStringLiteral("QVStock_broMonitor_head")));
}

void BrokerQueuePanel::updateMonitorButton()
{
    // The permission can change while the panel lives, so this runs on show, on a new security, on
    // refresh and on both permission notifications. Hiding the button is not enough to bar the
    // monitor: a label click reaches showBroMonitorWC without it, and that method checks the
    // permission again.
    if (m_broMonBtn)
        m_broMonBtn->setVisible(UserModel::currentUser().canReadLv2());
}

void BrokerQueuePanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    updateMonitorButton();
    m_feed->getBroderNameInfo();
    // The feed is marked as on screen before viewWillAppear, which is told whether the panel was
    // hidden since the last show. The flag is cleared last, so a second show event without a hide
    // between them passes false.
    m_feed->setOnScreen(true);
    m_feed->viewWillAppear(m_wasHidden);
    m_wasHidden = false;
}

void BrokerQueuePanel::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Makes the next showEvent pass true to viewWillAppear.
    m_wasHidden = true;
    m_feed->setOnScreen(false);
    m_feed->viewWillDisappear();
}

void BrokerQueuePanel::setStockItem(const QVStockItem& stock)
{
    m_feed->setStockItem(stock);
    updateButtons();
    updateMonitorButton();
    // Refills both tables at once from the rows the feed holds now; later changes come one side at
    // a time through reloadSide.
    reloadTables();
}

void BrokerQueuePanel::setBrokerShowType(qint64 type)
{
    // Brings the type to 0 or 1: -3 gives 0 and 7 gives 1. Unlike switchShowType, this does not
    // call showTypeBlock, so a host may call it from that block without starting a loop.
    m_feed->setBrokerShowType(type < 1 ? 0 : 1);
    updateButtons();
}

void BrokerQueuePanel::refreshBrokerData()
{
    updateMonitorButton();
    m_feed->refreshBrokerData();
}

void BrokerQueuePanel::switchShowType(int type)
{
    // The feed must have the new type first: the icons and the argument of showTypeBlock are read
    // back from it.
    m_feed->setBrokerShowType(type < 1 ? 0 : 1);
    // With no security there is nothing to request, but the choice is still kept and announced.
    if (m_feed->hasStock())
        m_feed->reqTradingBrokerInfo();
    updateButtons();
    if (showTypeBlock)
        showTypeBlock(this, brokerShowType());
}

void BrokerQueuePanel::brokerMonitorNoti()
{
    // The styles are reread before the refill because fillTable hands m_styleArray to every cell.
    m_styleArray = QVPreferenceManager::getPreferenceValueByKey(BrokerMonitorStyles::kStyleKey).toList();
    reloadTables();
}

void BrokerQueuePanel::fillTable(DealBrokerTable* table, const QList<TradingBroker>& rows, bool bid, bool lastShowsLevel)
{
    // Read once per fill, so a change of language reaches the cells at the next fill.
    const qint64 language = QVClientConfig::shareClientConfig().localizedType();
    QList<Cell> cells;
    cells.reserve(rows.size());
    // The last argument is true for one row at most: with 10 rows and lastShowsLevel set, only i
    // == 9 gets it. With no rows, setCells still runs and receives an empty list.
    for (qsizetype i = 0; i < rows.size(); ++i)
        cells << cellFor(rows[i], bid, int(brokerShowType()), m_styleArray, m_feed->selectedNameTable(), language,
                         m_variant, lastShowsLevel && i == rows.size() - 1);
    table->setCells(cells);
}

void BrokerQueuePanel::reloadTables()
{
    // One answer from isBidTable picks both the rows and the bid argument, so a table cannot get
    // the rows of one side drawn as the other.
    fillTable(m_buyTable, isBidTable(m_buyTable) ? m_feed->bidRows() : m_feed->askRows(), isBidTable(m_buyTable), false);
    fillTable(m_sellTable, isBidTable(m_sellTable) ? m_feed->bidRows() : m_feed->askRows(), isBidTable(m_sellTable), false);
}

void BrokerQueuePanel::reloadSide(bool isBid)
{
    // When isBidTable is true for m_buyTable alone, reloadSide(true) refills that table and leaves
    // m_sellTable with its cells.
    for (DealBrokerTable* table : {m_buyTable, m_sellTable})
        if (isBidTable(table) == isBid)
            fillTable(table, isBid ? m_feed->bidRows() : m_feed->askRows(), isBid, false);
}

void BrokerQueuePanel::showBroMonitorWC(const QString& text)
{
    if (!UserModel::currentUser().canReadLv2())
        return;
    // A label click passes its text, which goes out as the name. The monitor button passes an
    // empty string, and then the first broker of m_sellTable is taken: from the asks in
    // TradingBrokersVC, from the bids in QVTradeBrokerVC.
    MonitorTarget target;
    if (!text.isEmpty())
        target.name = text;
    else
        target = firstBrokerOf(isBidTable(m_sellTable) ? m_feed->bidRows() : m_feed->askRows());
    // The hook is optional; without it the call ends here and no monitor is requested.
    if (QVBrokerMonitorServices::current().showBrokerMonitor)
        QVBrokerMonitorServices::current().showBrokerMonitor(
            {{QStringLiteral("isPreIpo"), m_feed->isPreIpo()},
             {QStringLiteral("code"), target.code},
             {QStringLiteral("name"), target.name}},
            m_feed->stockItem());
}

// ---------------------------------------------------------------------------------------------
// Side by side

namespace {

QLabel* titleLabel(QWidget* parent, const char* name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    QFont f = l->font();
    qv::setFontPixels(f, 12);
    l->setFont(f);
    // In WindowText (set by colourTitle) whatever background role it inherits from the page.
    l->setForegroundRole(QPalette::WindowText);
    return l;
}

void colourTitle(QLabel* l)
{
    // The colour is read from the skin at the moment of the call, so this has to run again after
    // each theme change.
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, qv::skinColor(QStringLiteral("kTheme_t_main")));
    l->setPalette(p);
}

} // namespace

TradingBrokersVC::TradingBrokersVC(QWidget* parent)
    : BrokerQueuePanel(BrokerQueueFeed::Style::SideBySide, Variant::SideBySide, parent)
{
    setObjectName(QStringLiteral("TradingBrokersVC"));
    m_buytxt = titleLabel(this, "buytxt");
    m_buytxt->setText(QVLocalizedString("买盘经纪"));
    m_rightBrokerLabel = titleLabel(this, "rightBrokerLabel");
    m_rightBrokerLabel->setText(QVLocalizedString("卖盘经纪"));
    m_defStyleBtn = makeButton(this, "defStyleBtn");
    m_gridStyleBtn = makeButton(this, "gridStyleBtn");
    m_broMonBtn = makeButton(this, "broMonBtn");
    connect(m_defStyleBtn, &QPushButton::clicked, this, [this] { switchShowType(0); });
    connect(m_gridStyleBtn, &QPushButton::clicked, this, [this] { switchShowType(1); });
    connect(m_broMonBtn, &QPushButton::clicked, this, [this] { showBroMonitorWC(QString()); });
    // Scrollers that show only while the tables scroll.
    for (DealBrokerTable* t : {m_buyTable, m_sellTable}) {
        // Created without a parent because setVerticalScrollBar gives the table ownership. Each
        // table needs its own.
        auto* scroller = new QVScroller(Qt::Vertical);
        scroller->setScrollerStyle(QVScroller::Overlay);
        scroller->setSingleStep(DealBrokerTable::kRowHeight);
        t->setVerticalScrollBar(scroller);
    }
    // Only the sell table gets this wheel check; the buy table is left without one.
    m_sellTable->shouldScroll = [this](QWheelEvent* e, DealBrokerTable* t) {
        const QScrollBar* bar = t->verticalScrollBar();
        // Offsets counted from the top: the bottom edge sits at document − view height.
        const double doc = t->numberOfRows() * DealBrokerTable::kRowHeight;
        // angleDelta counts eighths of a degree, so a common wheel notch of 120 is passed on as 15
        // degrees.
        return m_wheel.shouldScroll(e->angleDelta().y() / 8.0, bar->value(), 0, doc, t->viewport()->height());
    };
    qv::followTheme(this, [this] {
        colourTitle(m_buytxt);
        colourTitle(m_rightBrokerLabel);
    });
    // A first colouring, so the titles need not wait for a theme change.
    colourTitle(m_buytxt);
    colourTitle(m_rightBrokerLabel);
    // Needed again here: the three buttons did not exist yet when the base constructor ran.
    updateButtons();
    updateMonitorButton();
}

void TradingBrokersVC::tableClicked()
{
    if (tradVCBlock)
        tradVCBlock(this, false);
}

void TradingBrokersVC::showBroMonitorWC(const QString& text)
{
    // The block runs ahead of the permission check in the base method, so true announces a request
    // for the monitor, not an open window.
    if (tradVCBlock)
        tradVCBlock(this, true);
    BrokerQueuePanel::showBroMonitorWC(text);
}

void TradingBrokersVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int w = width(), h = height();
    const int half = w / 2;
    // With half = 200 the title ends at 148 and the two 20-point buttons cover 152 to 172 and 174
    // to 194, all left of the middle.
    m_buytxt->setGeometry(8, 0, half - 60, kTitleHeight);
    m_defStyleBtn->move(half - 48, 2);
    m_gridStyleBtn->move(half - 26, 2);
    m_rightBrokerLabel->setGeometry(half + 9, 0, half - 40, kTitleHeight);
    m_broMonBtn->move(w - 24, 2);
    // At w = 401, half is 200: the buy table covers 0 to 199 and the sell table 201 to 401, which
    // leaves 2 points for the divider. std::max keeps the height from going negative when the
    // panel is lower than its title band.
    m_buyTable->setGeometry(0, kTitleHeight, half - 1, std::max(0, h - kTitleHeight));
    m_sellTable->setGeometry(half + 1, kTitleHeight, w - half - 1, std::max(0, h - kTitleHeight));
}

void TradingBrokersVC::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Painted back to front: the page, the title band over it, then the lines on top.
    p.fillRect(rect(), qv::skinColor(QStringLiteral("kTheme_kmain_bg")));
    const int half = width() / 2;
    p.fillRect(QRect(0, 0, width(), kTitleHeight), qv::skinColor(QStringLiteral("kTheme_tit")));
    const QColor line = qv::skinColor(QStringLiteral("kTheme_f_main"));
    p.fillRect(QRect(0, kTitleHeight - 1, width(), 1), line);
    // Fills the 2 points that resizeEvent leaves between the tables, and runs up through the title
    // band as well.
    p.fillRect(QRect(half - 1, 0, 2, height()), line);
}

// ---------------------------------------------------------------------------------------------
// Vertical

QVTradeBrokerVC::QVTradeBrokerVC(bool vertical, QWidget* parent)
    : BrokerQueuePanel(BrokerQueueFeed::Style::Vertical, Variant::Vertical, parent), m_vertical(vertical)
{
    setObjectName(QStringLiteral("QVTradeBrokerVC"));
    m_title = titleLabel(this, vertical ? "verticalTitle" : "horizonalBuyTitle");
    // In this class m_buyTable holds the asks and m_sellTable the bids, so the left title names
    // the ask side although its object name says Buy.
    m_title->setText(vertical ? QVLocalizedString("买卖盘经纪") : QVLocalizedString("卖盘经纪"));
    // m_rightTitle stays null in the vertical form. m_vertical is set only at construction, so the
    // horizontal branch of resizeEvent can use the label without a check.
    if (!vertical) {
        m_rightTitle = titleLabel(this, "horizonalSellTitle");
        m_rightTitle->setText(QVLocalizedString("买盘经纪"));
    }
    m_defStyleBtn = makeButton(this, vertical ? "verBrokerBtn" : "horBrokerBtn");
    m_gridStyleBtn = makeButton(this, vertical ? "verGridBtn" : "horGridBtn");
    m_broMonBtn = makeButton(this, "broMonBtn");
    connect(m_defStyleBtn, &QPushButton::clicked, this, [this] { switchShowType(0); });
    connect(m_gridStyleBtn, &QPushButton::clicked, this, [this] { switchShowType(1); });
    connect(m_broMonBtn, &QPushButton::clicked, this, [this] { showBroMonitorWC(QString()); });
    m_line = new QWidget(this);
    m_line->setObjectName(QStringLiteral("line"));
    // Without this a plain child widget would not paint the Window colour set below.
    m_line->setAutoFillBackground(true);
    const auto colours = [this] {
        colourTitle(m_title);
        if (m_rightTitle)
            colourTitle(m_rightTitle);
        QPalette p = m_line->palette();
        p.setColor(QPalette::Window, qv::skinColor(QStringLiteral("kTheme_f_main")));
        m_line->setPalette(p);
    };
    qv::followTheme(this, colours);
    colours();
    m_line->setVisible(vertical);
    updateButtons();
    updateMonitorButton();
}

void QVTradeBrokerVC::showEvent(QShowEvent* event)
{
    BrokerQueuePanel::showEvent(event);
    // The host hears the display type once, when the panel first comes on screen.
    if (!m_typeAnnounced) {
        // Set before the block runs, so a show event caused by the block does not announce twice.
        // It is set even when there is no block, so a host that wants the call must assign
        // showTypeBlock before the first show.
        m_typeAnnounced = true;
        if (showTypeBlock)
            showTypeBlock(this, brokerShowType());
    }
}

void QVTradeBrokerVC::tableClicked()
{
    if (brokerBlock)
        brokerBlock(this);
}

void QVTradeBrokerVC::reloadTables()
{
    // The deepest ask on top; the best ask (the last row) always shows its level.
    fillTable(m_buyTable, m_feed->askRows(), false, m_vertical);
    fillTable(m_sellTable, m_feed->bidRows(), true, false);
    // The best ask is the last row, so the end of the table is brought into view, right above the
    // bids.
    if (m_vertical)
        m_buyTable->scrollToBottom();
}

void QVTradeBrokerVC::reloadSide(bool isBid)
{
    if (isBid) {
        // Returning after this leaves the ask table's scroll position alone when only bids
        // changed.
        fillTable(m_sellTable, m_feed->bidRows(), true, false);
        return;
    }
    fillTable(m_buyTable, m_feed->askRows(), false, m_vertical);
    if (m_vertical)
        m_buyTable->scrollToBottom();
}

void QVTradeBrokerVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int w = width(), h = height();
    m_broMonBtn->move(w - 24, 2);
    if (m_vertical) {
        // At h = 324, half is 150: asks take 24 to 174, the line sits at 174, and bids start at
        // 175 with the remaining 149 points.
        const int half = (h - kTitleHeight) / 2;
        m_title->setGeometry(8, 0, w - 90, kTitleHeight);
        m_defStyleBtn->move(w - 70, 2);
        m_gridStyleBtn->move(w - 48, 2);
        m_buyTable->setGeometry(0, kTitleHeight, w, half);
        m_sellTable->setGeometry(0, kTitleHeight + half + 1, w, std::max(0, h - kTitleHeight - half - 1));
        m_line->setGeometry(0, kTitleHeight + half, w, 1);
    } else {
        const int half = w / 2;
        m_title->setGeometry(8, 0, half - 60, kTitleHeight);
        // At w = 401 this title runs from 208 to 328 and ends 3 points before the first button at
        // 331.
        m_rightTitle->setGeometry(half + 8, 0, half - 80, kTitleHeight);
        m_defStyleBtn->move(w - 70, 2);
        m_gridStyleBtn->move(w - 48, 2);
        // The tables meet without a gap here, and an odd width gives the spare point to the right
        // one: 200 and 201 at w = 401.
        m_buyTable->setGeometry(0, kTitleHeight, half, std::max(0, h - kTitleHeight));
        m_sellTable->setGeometry(half, kTitleHeight, w - half, std::max(0, h - kTitleHeight));
    }
}

void QVTradeBrokerVC::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), qv::skinColor(QStringLiteral("kTheme_kmain_bg")));
    p.fillRect(QRect(0, 0, width(), kTitleHeight), qv::skinColor(QStringLiteral("kTheme_kline_subtitle_bg")));
    // Only the lower edge of the title band is drawn; the line between the tables is the child
    // widget m_line.
    p.fillRect(QRect(0, kTitleHeight - 1, width(), 1), qv::skinColor(QStringLiteral("kTheme_f_main")));
}
