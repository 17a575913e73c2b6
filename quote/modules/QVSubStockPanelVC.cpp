/*
 * Shows one security in a panel: a header with search box, name, price and buttons above a content
 * area that holds one chart or quote panel at a time. A security arrives from the page or the
 * search box, is stored by setStockItem(), and setTabMenuNomValue() then creates missing contents,
 * selects the current menu entry and loads its data. m_currentIndex addresses the titles, the
 * kinds and the created contents alike, so those three lists must keep the same order. Prices come
 * separately from m_feed, which runs while the panel is visible. removePanelAction() returns the
 * panel to its empty state, and selection is reported to the delegate, which calls back into
 * changeSelectViewUI().
 */
#include "quote/modules/QVSubStockPanelVC.h"

#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "data/security/QVStockModel.h"
#include "models/quote/StockDetailServices.h"
#include "quote/modules/QVQuotePanelVC.h"
#include "ui/controls/DrawViewBgColor.h"
#include "ui/controls/QVSkinImage.h"
#include "ui/controls/QVThemeColor.h"
#include "models/watchlist/QVOptionalStocksManager.h"
#include "core/theme/QVAppFont.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

namespace {

// Chart type of each chart kind 0-12 (the quote panels are kinds 13 and 14).
constexpr qint64 kSubPanelChartTypes[13] = {0, 1, 2, 3, 4, 11, 12, 5, 6, 7, 8, 9, 10};

QString subPanelColorCss(const char* name)
{
    return qv::skinColor(QString::fromLatin1(name)).name();
}

void setSubPanelIcon(QPushButton* b, const QString& name)
{
    // A missing image leaves the button's present icon in place.
    const QPixmap pm = qv::skinImage(name);
    if (!pm.isNull())
        b->setIcon(QIcon(pm));
}

} // namespace

int QVSubStockPanelVC::nameWidthFor(double textWidth)
{
    // A text 60.4 wide gives 70, and 276 still gives 286; beyond that the label takes a fixed 100.
    return textWidth <= 276 ? int(textWidth + 10) : 100;
}

QVSubStockPanelVC::QVSubStockPanelVC(qint64 marketType, const QStringList& titles, const QList<qint64>& kinds,
                                     QWidget* parent)
    : QWidget(parent), m_marketType(marketType), m_titleArray(titles), m_contrArr(kinds)
{
    setObjectName(QStringLiteral("QVSubStockPanelVC"));
    // The 13 slots must exist before chartForKind() or makeContent() index them; an empty slot
    // means the chart has not been created.
    m_charts.resize(13);
    setUpViews();
}

QVSubStockPanelVC::~QVSubStockPanelVC()
{
    QVNotificationCenter::defaultCenter().removeObserver(this);
    if (m_minutesKMenu)
        delete m_minutesKMenu.data();
}

void QVSubStockPanelVC::setUpViews()
{
    QVNotificationCenter::defaultCenter().addObserver(this, QVOptionalStocksManager::kQuerySuccess,
                                                      [this](const QVNotification&) { updateBtnState(false); });
    m_topMenuBgView = new DrawViewBgColor(this);
    // The header is a child widget that receives its own mouse events; the filter passes its
    // clicks on to clickedAt().
    m_topMenuBgView->installEventFilter(this);
    m_stockName = new QLabel(kEmptyName, m_topMenuBgView);
    m_stockName->setObjectName(QStringLiteral("SubPanelStockName"));
    m_stockName->setText(QVLocalizedString("股票名称"));
    m_lastPrice = new QLabel(m_topMenuBgView);
    m_highAndLow = new QLabel(m_topMenuBgView);
    m_highAndLowLimited = new QLabel(m_topMenuBgView);
    // Clicks on the labels fall through to the header and so still select the panel or count as a
    // double click.
    for (QLabel* l : {m_stockName, m_lastPrice, m_highAndLow, m_highAndLowLimited})
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_switchBtn = new QPushButton(m_topMenuBgView);
    m_switchBtn->setObjectName(QStringLiteral("SubPanelSwitchBtn"));
    m_switchBtn->setFlat(true);
    m_switchBtn->setLayoutDirection(Qt::RightToLeft); // the fold image right of the title
    m_addOptionalBtn = new QPushButton(m_topMenuBgView);
    m_tradeBtn = new QPushButton(QVLocalizedString("交易"), m_topMenuBgView);
    m_closeBtn = new QPushButton(m_topMenuBgView);
    for (QPushButton* b : {m_switchBtn, m_addOptionalBtn, m_tradeBtn, m_closeBtn})
        b->setFocusPolicy(Qt::NoFocus);
    m_addOptionalBtn->setFlat(true);
    m_closeBtn->setFlat(true);
    connect(m_switchBtn, &QPushButton::clicked, this, [this] { switchTypeAction(); });
    connect(m_addOptionalBtn, &QPushButton::clicked, this, [this] { addOptionalAction(); });
    connect(m_tradeBtn, &QPushButton::clicked, this, [this] { jumpTradeAction(); });
    connect(m_closeBtn, &QPushButton::clicked, this, [this] { removePanelAction(); });
    m_contentBgView = new DrawViewBgColor(this);
    m_lineView = new DrawViewBgColor(this);
    m_defaultLogo = new QLabel(m_contentBgView);
    m_defaultLogo->setAlignment(Qt::AlignCenter);
    m_defaultLogo->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_stockSearchVc = QVStockSearchVc::searchVcWithShowTypeColumn(true, 0, m_topMenuBgView);
    m_stockSearchVc->setSupportTechIdx(false);
    m_stockSearchVc->setResultViewOffset(QRectF(0, 0, 275, 0));
    m_stockSearchVc->setDelegate(this);
    m_stockSearchVc->setPlaceHolder(QVLocalizedString("输入股票代码/名称/拼音"));

    // The feed's callback may fire late, so it holds a guarded pointer and does nothing once the
    // panel is gone.
    QPointer<QVSubStockPanelVC> self(this);
    m_feed.setDrawBlock([self](const SubStockPriceFeed::PriceLine& line) {
        if (self)
            self->drawPriceLine(line);
    });
    // Empty until the first security: the buttons wait for it.
    m_switchBtn->hide();
    m_addOptionalBtn->hide();
    m_tradeBtn->hide();
    m_closeBtn->hide();
    applyTheme();
    qv::followTheme(this, [this] { applyTheme(); });
    // This runs last because it ends in layoutHeader(), which places the widgets created above,
    // the search box included.
    setStockNameFrame();
}

void QVSubStockPanelVC::applyTheme()
{
    m_topMenuBgView->setBgColor(qv::skinColor(QStringLiteral("kTheme_kmain_bg2")));
    m_contentBgView->setBgColor(qv::skinColor(QStringLiteral("kTheme_kmain_bg")));
    m_lineView->setBgColor(qv::skinColor(QStringLiteral("kTheme_f_main")));
    const QString main = subPanelColorCss("kTheme_t_main");
    m_stockName->setStyleSheet(QStringLiteral("color:%1;font-size:12px;background:transparent;").arg(main));
    m_switchBtn->setStyleSheet(QStringLiteral("QPushButton{color:%1;font-size:12px;border:none;}").arg(main));
    m_tradeBtn->setStyleSheet(QStringLiteral("QPushButton{color:%1;background:%2;border-radius:2px;font-size:12px;}")
                                  .arg(subPanelColorCss("kTheme_t_inverse"), subPanelColorCss("kTheme_btnc_h")));
    m_closeBtn->setStyleSheet(QStringLiteral("QPushButton{border:none;}"));
    m_addOptionalBtn->setStyleSheet(QStringLiteral("QPushButton{border:none;}"));
    setSubPanelIcon(m_switchBtn, QStringLiteral("QVStock_fold_down"));
    setSubPanelIcon(m_closeBtn, QStringLiteral("QVPanel_closed"));
    // The image name is empty until updateBtnState() has run once; after that it is kept so that a
    // theme change can reload the same icon.
    if (!m_addOptionalImage.isEmpty())
        setSubPanelIcon(m_addOptionalBtn, m_addOptionalImage);
    // The default title is set just once; a title chosen from the menu survives a theme change.
    if (m_switchBtn->text().isEmpty())
        m_switchBtn->setText(QVLocalizedString("分时"));
    QPixmap logo = qv::skinImage(QStringLiteral("QVCommon_stockPanelBgImage"));
    if (logo.isNull())
        logo = qv::commonImage(QStringLiteral("QVCommon_stockPanelBgImage"));
    m_defaultLogo->setPixmap(logo);
    update();
}

void QVSubStockPanelVC::layoutHeader()
{
    const int W = width();
    m_topMenuBgView->setGeometry(0, 0, W, kTopViewHeight);
    m_lineView->setGeometry(0, kTopViewHeight, W, 1);
    m_contentBgView->setGeometry(0, kTopViewHeight + 1, W, std::max(0, height() - kTopViewHeight - 1));
    m_defaultLogo->setGeometry(m_contentBgView->rect());
    if (m_currentVc)
        m_currentVc->setGeometry(m_contentBgView->rect());
    m_stockSearchVc->setGeometry(3, (kTopViewHeight - 18) / 2, 65, 18);
    int x = 3 + 65 + 6;
    m_stockName->setGeometry(x, 6, m_nameWidth, 18);
    x += m_nameWidth;
    for (QLabel* l : {m_lastPrice, m_highAndLow, m_highAndLowLimited}) {
        // The width follows the text, so new prices need another layoutHeader(); an empty label
        // still takes 8 points.
        const int w = int(QFontMetricsF(l->font()).horizontalAdvance(l->text())) + 8;
        l->setGeometry(x, 6, w, 18);
        x += w;
    }
    // Right side: close, trade (when tradable), the watchlist button at its offset, the switch.
    m_closeBtn->setGeometry(W - 27, 4, 22, 22);
    m_tradeBtn->setGeometry(W - 69, 6, 38, 18);
    // The offset is 75 with a trade button and 33 without. In a panel 613 wide the button starts
    // at 516, left of the trade button at 544, or at 558, next to the close button at 586.
    const int addX = W - m_addPptBtnTrading - 22;
    m_addOptionalBtn->setGeometry(addX, 4, 22, 22);
    m_switchBtn->setGeometry(addX - 4 - 64, 4, 64, 22);
}

void QVSubStockPanelVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (size() != m_currentViewSize) {
        m_currentViewSize = size();
        setStockNameFrame();
    }
    layoutHeader();
}

void QVSubStockPanelVC::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), qv::skinColor(QStringLiteral("kTheme_kmain_bg")));
}

void QVSubStockPanelVC::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The feed is told about visibility here and in hideEvent(), so the two calls have to stay
    // paired.
    m_feed.viewWillAppear();
}

void QVSubStockPanelVC::hideEvent(QHideEvent* event)
{
    m_feed.viewWillDisappear();
    QWidget::hideEvent(event);
}

void QVSubStockPanelVC::setStockNameFrame()
{
    QFont f = m_stockName->font();
    // Measured at 12 pixels to match the size in the label's style sheet; a different size here
    // would cut the name off or leave a gap.
    qv::setFontPixels(f, 12);
    const double w = QFontMetricsF(f).boundingRect(QRectF(0, 0, 1e6, 18), Qt::AlignLeft | Qt::AlignVCenter,
                                                   m_stockName->text())
                         .width();
    m_nameWidth = nameWidthFor(w);
    layoutHeader();
}

// ---------------------------------------------------------------------------------------------
// Security

void QVSubStockPanelVC::setStockItem(const std::optional<QVStockItem>& stock)
{
    if (stock)
        m_feed.setStockItem(*stock);
    m_stockItem = stock;
    if (stock) {
        m_marketType = stock->marketType();
        m_stockType = stock->stockType();
    }
    // A hidden close button marks an empty panel whose header buttons are not shown yet.
    // isHidden() is used because it reflects this button's own state, while isVisible() would also
    // be false whenever the panel itself is off screen.
    m_tradeBtn->setVisible(stock && CommonTools::isSupportTrade(int(stock->stockType())) && !m_closeBtn->isHidden());
    if (m_delegate)
        m_delegate->changeStockItem(stock);
    if (stock)
        m_feed.reqBaseStockInfo(stock->securityCode(), stock->dataType());
}

void QVSubStockPanelVC::configSearchVcWithStockItem(const QVStockItem& stock)
{
    auto entry = std::make_shared<QVStockModel>();
    entry->setSecurityCode(stock.securityCode());
    entry->setName(stock.name());
    entry->setDataType(stock.dataType());
    entry->setMarketType(stock.marketType());
    entry->setStockType(stock.stockType());
    m_stockSearchVc->setCurrentItem(entry);
}

void QVSubStockPanelVC::stockPanelJumpRefreshUI(const QVStockItem& stock)
{
    // Reopening the same code keeps the stored item and sends no new base request; the header and
    // the contents are still refreshed below.
    if (!m_stockItem || m_stockItem->securityCode() != stock.securityCode()) {
        setStockItem(stock);
        if (const std::optional<QVStockItem>& ordered = m_feed.orderedItem())
            m_feed.reqUnorderStock(ordered->securityCode(), ordered->dataType());
    }
    configSearchVcWithStockItem(stock);
    m_stockName->setText(stock.name());
    setStockNameFrame();
    setTabMenuNomValue(std::nullopt, m_titleArray, m_contrArr, false);
}

// Brings header, contents and data in line with the stored security. The first parameter is
// ignored, as the security is taken from m_stockItem. The order matters: contents must exist
// before updateTabMenu() selects one, and a selection must exist before refreshPanelData() can
// load it. It can be repeated, since existing contents are reused.
void QVSubStockPanelVC::setTabMenuNomValue(const std::optional<QVStockItem>&, const QStringList& titles,
                                           const QList<qint64>& kinds, bool isRemoveTiele)
{
    // This also drops the security, so the steps below that depend on m_stockItem are skipped.
    if (isRemoveTiele)
        removePanelAction();
    m_titleArray = titles;
    m_contrArr = kinds;
    setBtnType(false);
    initStockPanels(m_contrArr);
    updateTabMenu(m_titleArray);
    if (m_stockItem) {
        // The chart of kind 0 is loaded even while another kind is shown.
        if (KLineTimeChartFactory* fs = chartForKind(0)) {
            fs->resetStockWithItem(*m_stockItem);
            fs->reloadData();
        }
    }
    refreshPanelData();
    stockMarketTypeIsChange();
    if (m_stockItem) {
        updateBtnState(false);
        m_feed.refreshLastPriceView(*m_stockItem);
    }
}

void QVSubStockPanelVC::setBtnType(bool hidden)
{
    m_addOptionalBtn->setHidden(hidden);
    m_closeBtn->setHidden(hidden);
    // Room for the trade button is assumed first and taken back below when the security cannot be
    // traded; layoutHeader() reads the result.
    m_addPptBtnTrading = 75;
    if (m_stockItem && CommonTools::isSupportTrade(int(m_stockItem->stockType()))) {
        m_tradeBtn->setHidden(hidden);
    } else {
        m_tradeBtn->hide();
        m_addPptBtnTrading = 33;
    }
    m_switchBtn->setHidden(hidden);
    layoutHeader();
}

KLineTimeChartFactory* QVSubStockPanelVC::chartForKind(qint64 kind) const
{
    return kind >= 0 && kind < 13 ? m_charts.at(int(kind)).data() : nullptr;
}

// Creates the content of one kind, hidden, and returns it. A null result means the kind is unknown
// or its slot is already filled, so the caller registers new widgets just once. Kinds 0-12 go
// through the type table, where kind 5 gives chart type 11 and kind 7 gives type 5.
QWidget* QVSubStockPanelVC::makeContent(qint64 kind)
{
    if (kind >= 0 && kind < 13) {
        if (m_charts.at(int(kind)))
            return nullptr;
        auto* chart = KLineTimeChartFactory::chartWithType(kSubPanelChartTypes[kind], m_stockItem.value_or(QVStockItem()),
                                                           true, false, m_contentBgView);
        if (kind >= 2)
            chart->setLeftMargin(0);
        chart->setDelegate(this);
        chart->hide();
        m_charts[int(kind)] = chart;
        return chart;
    }
    if (kind == 13 || kind == 14) {
        QPointer<QVQuotePanelVC>& slot = kind == 13 ? m_quoteOnePanelVC : m_quoteTwoPanelVC;
        if (slot)
            return nullptr;
        slot = new QVQuotePanelVC(kind == 13 ? 0 : 1, m_marketType, m_contentBgView);
        slot->hide();
        return slot;
    }
    return nullptr;
}

void QVSubStockPanelVC::initStockPanels(const QList<qint64>& kinds)
{
    for (qint64 kind : kinds) {
        if (QWidget* content = makeContent(kind)) {
            // The filter lets a click inside a chart or quote panel select this panel too. It
            // covers the children present now; widgets added to the content later do not get it.
            content->installEventFilter(this);
            for (QWidget* child : content->findChildren<QWidget*>())
                child->installEventFilter(this);
            // didSelectMenuIndex() uses one index for this array and for m_contrArr, so kinds must
            // be appended in menu order.
            m_subVCArray.append(content);
            m_subKinds.append(kind);
        }
    }
    // By the type table, chart types 0-4 belong to kinds 0-4.
    for (const QPointer<KLineTimeChartFactory>& chart : std::as_const(m_charts))
        if (chart && chart->chartType() <= 4)
            chart->setSupportTradeTag(true);
}

void QVSubStockPanelVC::updateTabMenu(const QStringList& titles)
{
    m_titleArray = titles;
    if (m_currentIndex >= 0 && m_currentIndex < m_titleArray.size())
        m_switchBtn->setText(m_titleArray.at(m_currentIndex));
    // The entry is selected again even if the index is unchanged, because the contents behind it
    // may have just been created.
    didSelectMenuIndex(m_currentIndex);
}

void QVSubStockPanelVC::showContent(QWidget* content)
{
    if (m_currentVc && m_currentVc != content)
        m_currentVc->hide();
    m_currentVc = content;
    if (content) {
        content->setGeometry(m_contentBgView->rect());
        content->show();
        content->raise();
    }
    // With no content the logo fills the area, which is how an empty panel looks.
    m_defaultLogo->setVisible(!content);
}

void QVSubStockPanelVC::didSelectMenuIndex(int index)
{
    m_currentIndex = index;
    QWidget* content = index >= 0 && index < m_subVCArray.size() ? m_subVCArray.at(index).data() : nullptr;
    // This comes before the data requests because refreshCurrentViewPanelData() works on
    // m_currentVc.
    showContent(content);
    if (!content || index >= m_contrArr.size())
        return;
    const qint64 k = m_contrArr.at(m_currentIndex);
    if (m_stockItem)
        stockMarketTypeIsChange();
    if (k == 0 || k == 1 || k == 13 || k == 14) {
        refreshCurrentViewPanelData(k);
    } else if (auto* chart = qobject_cast<KLineTimeChartFactory*>(content)) {
        // The level last reported by a chart is handed on before the reload, so changing from one
        // K-line kind to another keeps it. Kinds 0 and 1 take the branch above and do not receive
        // it.
        chart->setKlineLvl(m_klineLvl);
        if (m_stockItem)
            chart->resetStockWithItem(*m_stockItem);
        chart->reloadData();
    }
    // Text in the search box is left alone, since it may be something the user is typing.
    if (m_stockItem && !m_stockSearchVc->searchTfString().isEmpty())
        return;
    if (m_stockItem) {
        configSearchVcWithStockItem(*m_stockItem);
        m_stockName->setText(m_stockItem->name());
        setStockNameFrame();
    }
}

void QVSubStockPanelVC::switchTypeAction()
{
    if (!m_minutesKMenu)
        m_minutesKMenu = new QMenu(this);
    // The menu is reused; clearing it deletes the actions it owns along with their connections, so
    // handlers do not pile up.
    m_minutesKMenu->clear();
    for (int i = 0; i < m_titleArray.size(); ++i) {
        QAction* a = m_minutesKMenu->addAction(m_titleArray.at(i));
        a->setCheckable(true);
        a->setChecked(i == m_currentIndex);
        a->setData(i);
        connect(a, &QAction::triggered, this, [this, i, title = m_titleArray.at(i)] {
            m_switchBtn->setText(title);
            didSelectMenuIndex(i);
        });
    }
    // The button's lower-left corner moved 10 points left and 10 points down.
    const QRect button = m_switchBtn->geometry();
    // bottom() is the last row inside the rectangle, hence the extra 1. A button at x = 448, y = 4
    // and 22 high opens the menu at header position (438, 36).
    m_minutesKMenu->popup(m_topMenuBgView->mapToGlobal(QPoint(button.left() - 10, button.bottom() + 1 + 10)));
}

// Reloads the visible content and the price line; hidden contents wait until they are selected. An
// empty panel does nothing, so it can be called on each tick.
void QVSubStockPanelVC::refreshPanelData()
{
    if (!m_stockItem || m_contrArr.isEmpty())
        return;
    if (m_currentIndex >= 0 && m_currentIndex < m_contrArr.size())
        refreshCurrentViewPanelData(m_contrArr.at(m_currentIndex));
    m_feed.tickRefresh();
}

void QVSubStockPanelVC::refreshCurrentViewPanelData(qint64 kind)
{
    if (!m_stockItem)
        return;
    if (kind == 13 || kind == 14) {
        if (QVQuotePanelVC* panel = quotePanel(kind == 13 ? 0 : 1)) {
            // The market type is set before the refresh, so the panel loads its data for the right
            // market.
            panel->setMarketType(m_marketType);
            panel->refreshQuotePanelData(&*m_stockItem);
        }
        return;
    }
    if (auto* chart = qobject_cast<KLineTimeChartFactory*>(m_currentVc.data())) {
        chart->resetStockWithItem(*m_stockItem);
        chart->reloadData();
    }
}

void QVSubStockPanelVC::stockMarketTypeIsChange()
{
    if (m_contrArr.isEmpty() || !m_stockItem)
        return;
    m_marketType = m_stockItem->marketType();
    m_stockType = m_stockItem->stockType();
    if (m_currentIndex >= 0 && m_currentIndex < m_contrArr.size()) {
        const qint64 k = m_contrArr.at(m_currentIndex);
        // Just the quote panels are reloaded here; a visible chart is reset by the callers' own
        // paths.
        if (k == 13 || k == 14)
            refreshCurrentViewPanelData(k);
    }
}

// Reloads the selected entry for a changed security, like the second half of didSelectMenuIndex()
// but without switching contents or touching the header text.
void QVSubStockPanelVC::changeCodeReqData()
{
    if (m_currentIndex < 0 || m_currentIndex >= m_contrArr.size())
        return;
    const qint64 k = m_contrArr.at(m_currentIndex);
    if (m_stockItem)
        stockMarketTypeIsChange();
    if (k == 0 || k == 1 || k == 13 || k == 14) {
        refreshCurrentViewPanelData(k);
    } else if (auto* chart = qobject_cast<KLineTimeChartFactory*>(m_currentVc.data())) {
        if (m_stockItem)
            chart->resetStockWithItem(*m_stockItem);
        chart->reloadData();
    }
}

// Empties the panel while keeping m_currentIndex, m_titleArray and m_contrArr, so the next
// security opens on the same menu entry.
void QVSubStockPanelVC::removePanelAction()
{
    // The security goes first: the drawRectBorder() call below writes names back into panels that
    // still hold one, and would otherwise restore this one.
    setStockItem(std::nullopt);
    m_stockSearchVc->setSearchTfString(QString());
    m_stockName->setText(QVLocalizedString("股票名称"));
    for (QLabel* l : {m_lastPrice, m_highAndLow, m_highAndLowLimited})
        l->clear();
    if (const std::optional<QVStockItem>& ordered = m_feed.orderedItem())
        m_feed.reqUnorderStock(ordered->securityCode(), ordered->dataType());
    if (m_delegate)
        m_delegate->drawRectBorder(this, true);
    setBtnType(true);
    // The current content is released before its widget is scheduled for deletion, and the logo
    // returns.
    showContent(nullptr);
    for (const QPointer<QWidget>& w : std::as_const(m_subVCArray))
        if (w)
            w->deleteLater();
    m_subVCArray.clear();
    m_subKinds.clear();
    // Deferred deletion leaves these guarded pointers set for a while. If they were not cleared
    // now, makeContent() would take the old charts as present and create none for the next
    // security.
    for (QPointer<KLineTimeChartFactory>& c : m_charts)
        c = nullptr;
    m_quoteOnePanelVC = nullptr;
    m_quoteTwoPanelVC = nullptr;
    setStockNameFrame();
}

void QVSubStockPanelVC::changeSelectViewUI()
{
    if (!m_stockSearchVc)
        return;
    if (m_stockItem) {
        configSearchVcWithStockItem(*m_stockItem);
        m_stockName->setText(m_stockItem->name());
        setStockNameFrame();
    }
    // Tells the next txtFieldDidBecomeFirstResponder() that the panel is already selected, so it
    // does not report the selection again and lose the focus to the content.
    m_isFirstRespond = true;
    if (m_currentVc)
        m_currentVc->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------------------------------------
// Search box

void QVSubStockPanelVC::stockItemChangedWithSearchItem(const std::shared_ptr<QVStockModel>& entry)
{
    if (!entry)
        return;
    const QVStockItem stock = QVStockItem::itemWithItem(*entry);
    if (!m_stockItem || m_stockItem->securityCode() != stock.securityCode()) {
        // The old subscription ends before setStockItem() hands the feed the new security. The
        // copy keeps the code and type valid whatever the feed does with its own item.
        if (const std::optional<QVStockItem> ordered = m_feed.orderedItem())
            m_feed.reqUnorderStock(ordered->securityCode(), ordered->dataType());
        setStockItem(stock);
    } else {
        setStockItem(stock);
    }
    stockMarketTypeIsChange();
    // For the first security this is what creates the contents; later it reuses them.
    setTabMenuNomValue(std::nullopt, m_titleArray, m_contrArr, false);
    configSearchVcWithStockItem(stock);
    m_stockName->setText(stock.name());
    setStockNameFrame();
    changeCodeReqData();
}

bool QVSubStockPanelVC::txtFieldDidBecomeFirstResponder(TextFiledCursorSet*)
{
    // Storing the same security again has a purpose: it tells the delegate which security is now
    // current and requests its base data anew.
    setStockItem(m_stockItem);
    m_stockSearchVc->selectCurrentText();
    if (!m_isFirstRespond) {
        if (m_delegate)
            m_delegate->drawRectBorder(this, true);
    } else {
        m_isFirstRespond = false;
    }
    return false;
}

bool QVSubStockPanelVC::txtFieldDidResignFirstResponder(TextFiledCursorSet*)
{
    if (m_stockItem && !m_stockItem->securityCode().isEmpty()) {
        QPointer<QVSubStockPanelVC> self(this);
        // Restoring the entry waits until the focus change is over, and replaces unfinished input
        // with the panel's security. The check is repeated because the panel may have been emptied
        // in between.
        QTimer::singleShot(0, this, [self] {
            if (self && self->m_stockItem)
                self->configSearchVcWithStockItem(*self->m_stockItem);
        });
    }
    return false;
}

void QVSubStockPanelVC::kLineTimeFactoryKlineLvlDidChanged(KLineTimeChartFactory*, double level)
{
    // One level is shared by the whole panel; didSelectMenuIndex() passes it to the next K-line
    // chart.
    m_klineLvl = level;
}

// ---------------------------------------------------------------------------------------------
// Watchlist and trade buttons, price line

void QVSubStockPanelVC::updateBtnState(bool fromAllGroup)
{
    if (!m_stockItem)
        return;
    bool inList = false;
    if (QVOptionalStocksManager* m = QVOptionalStocksManager::current()) {
        if (!fromAllGroup) {
            inList = m->judgeCurrentStockIsExistInOptionalListWithCode(m_stockItem->securityCode());
        } else if (const auto all = m->allGroup()) {
            inList = all->containStockWithCode(m_stockItem->securityCode());
        }
    }
    QPointer<QVSubStockPanelVC> self(this);
    // The result is captured by value, so the icon set in the next event loop pass shows the state
    // found now.
    QTimer::singleShot(0, this, [self, inList] {
        if (!self)
            return;
        self->m_addOptionalImage = inList ? QStringLiteral("QVStock_zxAdd") : QStringLiteral("QVStock_zxNoExist");
        setSubPanelIcon(self->m_addOptionalBtn, self->m_addOptionalImage);
    });
}

void QVSubStockPanelVC::reloadAddOptionalIcon()
{
    updateBtnState(true);
}

void QVSubStockPanelVC::addOptionalAction()
{
    if (!m_stockItem)
        return;
    QVOptionalStocksManager* m = QVOptionalStocksManager::current();
    const bool inList = m && m->judgeCurrentStockIsExistInOptionalListWithCode(m_stockItem->securityCode());
    QStringList menu;
    if (inList) {
        menu << QVLocalizedString("删除自选");
    } else {
        menu << QVLocalizedString("添加自选");
        // Custom groups that already hold the security are left out, and null groups are skipped.
        if (m)
            for (const auto& g : m->getCustomOptionalGroupModels())
                if (g && !g->containStockWithCode(m_stockItem->securityCode()))
                    menu << g->name;
    }
    QPointer<QVSubStockPanelVC> self(this);
    // The popup may finish after the panel has gone, so its callback checks the guarded pointer.
    // The icons are refreshed once right away below and again from that callback.
    if (const auto& popup = qv::StockDetailServices::current().showOptionalGroupPopup)
        popup(m_addOptionalBtn, *m_stockItem, inList ? 1 : 0, menu, [self] {
            if (self && self->m_delegate)
                self->m_delegate->upDataAddOptionalIcon();
        });
    if (m_delegate)
        m_delegate->upDataAddOptionalIcon();
}

void QVSubStockPanelVC::jumpTradeAction()
{
    if (!m_stockItem)
        return;
    if (const auto& trade = qv::StockDetailServices::current().showFastTradeWin)
        trade(*m_stockItem, 0);
}

void QVSubStockPanelVC::drawPriceLine(const SubStockPriceFeed::PriceLine& line)
{
    m_lastPrice->setText(line.lastPrice);
    m_highAndLow->setText(line.change);
    // Despite its name, this label shows the change in percent terms, next to the absolute change.
    m_highAndLowLimited->setText(line.changeRatio);
    const QString css = QStringLiteral("color:%1;font-size:12px;background:transparent;")
                            .arg(qv::skinColor(line.colorName).name());
    for (QLabel* l : {m_lastPrice, m_highAndLow, m_highAndLowLimited})
        l->setStyleSheet(css);
    // Must follow both the texts and the style sheets, since the label widths are measured from
    // the text and the font in force.
    layoutHeader();
}

// ---------------------------------------------------------------------------------------------
// Mouse

void QVSubStockPanelVC::clickedAt(const QPoint& pointInPanel, int clickCount)
{
    if (m_delegate)
        m_delegate->drawRectBorder(this, true);
    if (m_topMenuBgView->geometry().contains(pointInPanel) && clickCount == 2 && m_delegate)
        m_delegate->didMouseDoubleClick(m_stockItem);
    if (m_delegate)
        m_delegate->changeStockItem(m_stockItem);
}

void QVSubStockPanelVC::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    clickedAt(event->position().toPoint(), 1);
}

bool QVSubStockPanelVC::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        auto* w = qobject_cast<QWidget*>(watched);
        auto* me = static_cast<QMouseEvent*>(event);
        // The position is relative to the watched child, so it is mapped to the panel before
        // clickedAt() compares it with the header. A double click arrives as a press counted 1,
        // followed by an event counted 2.
        if (w && me->button() == Qt::LeftButton)
            clickedAt(w->mapTo(this, me->position().toPoint()), event->type() == QEvent::MouseButtonDblClick ? 2 : 1);
    }
    // The event is not consumed, so buttons and charts still react to the same click.
    return QWidget::eventFilter(watched, event);
}
