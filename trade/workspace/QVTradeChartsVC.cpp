/*
 * Runs a chart card: a title row with search box, name and buttons, an optional base-information
 * header, and below them a chart in one of three styles. Construction just records the security,
 * style and header flag; viewDidLoad builds the widgets later. A new security goes through
 * setStockItem, which updates the current chart, search box, name and header and tells the panel.
 * A new style goes through initializeStyleTypeKline, which puts the old chart away before
 * setUpStyle brings up the next. The styles share m_stock, and m_selectIndex decides which chart a
 * refresh or a key reaches.
 */
#include "trade/workspace/QVTradeChartsVC.h"

#include "chart/module/KLineTimeChartFactory.h"
#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "data/security/QVStockModel.h"
#include "data/security/SecurityDisplayName.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "quote/modules/QVQuoteVC.h"
#include "ui/panels/QVPanelTabVC.h"
#include "models/trade/workspace/QVTradeWorkspaceRules.h"
#include "trade/workspace/QVDealChartsVC.h"
#include "ui/controls/DrawViewBgColor.h"
#include "ui/controls/QVPopWindow.h"
#include "ui/controls/QVSkinImage.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/controls/QVTipsButton.h"
#include "data/theme/QVSkinThemeManager.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

namespace {

constexpr int kChartsSearchLeft = 10;
constexpr int kChartsSearchWidth = 65;
constexpr int kChartsSearchHeight = 20;
constexpr int kChartsButtonSide = 30;

// The security a card without one shows, under its own name in the interface's language.
QVStockItem tradeChartsDefaultStock()
{
    return QVStockItem::itemWithCode(QStringLiteral("00700.HK"), QVLocalizedString("腾讯控股"),
                                     QStringLiteral("10000"));
}

} // namespace

QVTradeChartsVC* QVTradeChartsVC::initWithTradeChartsStockItem(const std::optional<QVStockItem>& stock,
                                                               qint64 panelStyle, bool showBaseInfo, QWidget* parent)
{
    return new QVTradeChartsVC(stock, panelStyle, showBaseInfo, parent);
}

QVTradeChartsVC::QVTradeChartsVC(const std::optional<QVStockItem>& stock, qint64 style, bool showBaseInfo,
                                 QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("QVTradeChartsVC"));
    // Nothing is loaded yet, so this only stores the security. An unset or empty one is ignored,
    // and viewDidLoad then fills in the default.
    setStockItem(stock);
    m_selectIndex = style;
    m_needShowBaseInfo = showBaseInfo;
}

QVTradeChartsVC::~QVTradeChartsVC()
{
    QVNotificationCenter::defaultCenter().removeObserver(this);
    // The pop-up is created with the window as its parent, not the card, so it would outlive the
    // card if it were not deleted here. The pointer is already null if the window destroyed it
    // first.
    if (m_stylePop)
        delete m_stylePop.data();
}

QStringList QVTradeChartsVC::styleImages()
{
    return {QStringLiteral("QVTrade_klineType1"), QStringLiteral("QVTrade_klineType2"),
            QStringLiteral("QVTrade_klineType3")};
}

QPoint QVTradeChartsVC::stylePopOrigin(const QRect& buttonGlobal, int screenRight)
{
    return QVQuoteVC::popOrigin(buttonGlobal, kPopWidth, screenRight);
}

void QVTradeChartsVC::setIsShowDelBtn(bool on)
{
    // Before viewDidLoad there are no buttons yet; the flag is kept and applied when they are
    // built.
    m_isShowDelBtn = on;
    if (m_delBtn)
        m_delBtn->setVisible(on);
    if (m_setStyleBtn)
        m_setStyleBtn->setVisible(on);
}

void QVTradeChartsVC::showEvent(QShowEvent* event)
{
    // The widgets are built on the first show; later shows return at once from viewDidLoad.
    viewDidLoad();
    QWidget::showEvent(event);
    QPointer<QVTradeChartsVC> self(this);
    // Removed before it is added, so that repeated show events leave a single registration and one
    // notification is not handled several times.
    QVNotificationCenter::defaultCenter().removeObserver(this, QVMarketPermission::kHqPermissionSwitchNotification);
    QVNotificationCenter::defaultCenter().addObserver(this, QVMarketPermission::kHqPermissionSwitchNotification,
                                                      [self](const QVNotification& n) {
                                                          if (self)
                                                              self->lev2SwitchAction(n.userInfo);
                                                      });
}

// A hidden card stops listening; the next showEvent registers it again.
void QVTradeChartsVC::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    QVNotificationCenter::defaultCenter().removeObserver(this, QVMarketPermission::kHqPermissionSwitchNotification);
}

void QVTradeChartsVC::viewDidLoad()
{
    if (m_loaded)
        return;
    // Set before the building starts, so layoutParts already works while the parts are being made:
    // refreshStockBaseInfo and setUpStyle both call it below. It uses the title row, line,
    // buttons, name label and header container without a test, so these must exist before those
    // two calls. The search box, the header view and the charts are tested for null and may come
    // later.
    m_loaded = true;
    QPointer<QVTradeChartsVC> self(this);

    // The title row fills with the second background, as the quote card's: the skins' title
    // colour is a text colour (dark on the white skin).
    m_topView = new DrawViewBgColor(qv::skinColor(QStringLiteral("kTheme_kmain_bg2")), this);
    m_topView->setObjectName(QStringLiteral("QVTradeChartsTopView"));
    m_topView->setNeedRightMouseMenu(true);
    // The block is kept by the title row, so it holds a guarded pointer and gives an empty map
    // once the card is gone.
    m_topView->setPanelCreateNeedDataBlock([self]() { return self ? self->copyDescriptor() : QVariantMap(); });
    m_topLineView = new DrawViewBgColor(qv::skinColor(QStringLiteral("kTheme_f_main")), this);
    m_delBtn = new QToolButton(m_topView);
    m_delBtn->setObjectName(QStringLiteral("QVTradeChartsDelBtn"));
    m_delBtn->setAutoRaise(true);
    m_delBtn->setFocusPolicy(Qt::NoFocus);
    connect(m_delBtn, &QToolButton::clicked, this, [this] { removeSelfAction(); });
    const QPixmap closed = qv::skinImage(QStringLiteral("QVPanel_closed"));
    if (!closed.isNull())
        m_delBtn->setIcon(QIcon(closed));
    else
        m_delBtn->setText(QStringLiteral("×"));

    // 1. The style button, left of the delete button.
    m_setStyleBtn = new QVTipsButton(
        QRect(), QVSkinThemeManager::shareSkinManager().imageStringForName(QStringLiteral("QVStock_Panel_setter")),
        QVLocalizedString("切换样式"), QSizeF(55, 20), m_topView);
    m_setStyleBtn->setObjectName(QStringLiteral("QVTradeChartsStyleBtn"));
    m_setStyleBtn->setClickBlock([self](QVTipsButton* b) {
        if (self)
            self->changeStyleAction(b);
    });
    // 2. Without the delete button there is no style button either.
    m_delBtn->setVisible(m_isShowDelBtn);
    m_setStyleBtn->setVisible(m_isShowDelBtn);

    // 3. Colours.
    m_stockName = new QLabel(m_topView);
    m_stockName->setObjectName(QStringLiteral("QVTradeChartsStockName"));
    // The background views are given fixed colours and the label a finished style sheet, so a
    // change of theme has to set them anew. The same function gives the first colours and is
    // handed to followTheme.
    auto applyColours = [this] {
        m_topView->setBgColor(qv::skinColor(QStringLiteral("kTheme_kmain_bg2")));
        m_topLineView->setBgColor(qv::skinColor(QStringLiteral("kTheme_f_main")));
        m_stockName->setStyleSheet(QStringLiteral("QLabel{color:%1;background:%2;font-size:12px;}")
                                       .arg(qv::skinColor(QStringLiteral("kTheme_t_main")).name(),
                                            qv::skinColor(QStringLiteral("kTheme_f_main")).name()));
        update();
    };
    applyColours();
    qv::followTheme(this, applyColours);

    // 4. A card without a security shows the default one.
    if (!m_stock || m_stock->securityCode().isEmpty())
        m_stock = tradeChartsDefaultStock();

    // 6. The header.
    m_baseInfoView = new QWidget(this);
    m_baseInfoView->setObjectName(QStringLiteral("QVTradeChartsBaseInfoView"));
    if (m_needShowBaseInfo) {
        m_baseInfo = QVStockBaseInfo::stockBaseInfoView();
        m_baseInfo->setParent(m_baseInfoView);
        m_baseInfo->setConfigType(1);
        m_baseInfo->setRowHeight(qv::tradews::kHeaderRowHeight);
        m_baseInfo->show();
        // Needs the security settled in step 4, as the header's height depends on that security's
        // number of fields.
        refreshStockBaseInfo();
    } else {
        m_baseInfoHeight = 0;
    }

    // 7. The period the full chart module starts on.
    m_chartViewType = 0;
    // A stored state overrides the default period 0. It must be read before the style is set up,
    // because the full module takes the period in its constructor.
    if (!m_behaviorDict.isEmpty())
        m_chartViewType = m_behaviorDict.value(kKIndexKey).toLongLong();

    // 8. The style's chart; the host is not told.
    setUpStyle(m_selectIndex == 0 || m_selectIndex == 2 ? m_selectIndex : 1);

    // 9. The search box.
    m_search = QVStockSearchVc::searchVcWithShowTypeColumn(true, 0, m_topView);
    m_search->setSupportTechIdx(false);
    m_search->setResultViewOffset(QRectF(0, 0, 280, 0));
    m_search->setPlaceHolder(QVLocalizedString("输入股票代码/名称/拼音"));
    m_search->setFollowTheme(true);
    m_search->setDelegate(this);
    auto entry = std::make_shared<QVStockModel>();
    entry->initWithCode(m_stock->securityCode(), m_stock->name(), m_stock->dataType());
    m_search->setCurrentItem(entry);
    // Also lays out the title row, now that the search box exists.
    showName();
    // Built while the card may already be shown: its own parts are shown explicitly.
    m_topView->show();
    m_topLineView->show();
    m_baseInfoView->show();
    layoutParts();
}

// The charts of styles 0 and 1 are kept after a switch, so existing is not enough: they must also
// not be hidden. isHidden tells an explicit hide, so a chart counts even while the card itself is
// not on screen. The full module is dropped on a switch, so its pointer alone answers.
QWidget* QVTradeChartsVC::currentChartView() const
{
    switch (m_selectIndex) {
    case 0: return m_fsView && m_fsView->parent() == this && !m_fsView->isHidden() ? m_fsView.data() : nullptr;
    case 1: return m_dayView && m_dayView->parent() == this && !m_dayView->isHidden() ? m_dayView.data() : nullptr;
    case 2: return m_kline.data();
    default: return nullptr;
    }
}

// The two simple charts are only hidden and used again by setUpStyle. The full module is given up
// and built anew next time; deleteLater lets a handler of it that is still running finish, and
// clearing the pointer at once keeps later calls away from it.
void QVTradeChartsVC::detachCharts()
{
    if (m_fsView)
        m_fsView->hide();
    if (m_dayView)
        m_dayView->hide();
    if (m_kline) {
        m_kline->hide();
        m_kline->deleteLater();
        m_kline = nullptr;
    }
}

// Builds or brings back the chart of a style and loads it. It does not hide the other charts, so a
// switch has to call detachCharts first; it also leaves m_selectIndex to the caller.
void QVTradeChartsVC::setUpStyle(qint64 style)
{
    if (!m_stock)
        return;
    if (style == 0 || style == 1) {
        // A reference to the member pointer, so the chart created below is stored in m_fsView or
        // m_dayView and found again at the next switch. Style 0 asks the factory for chart type 0,
        // style 1 for type 2.
        QPointer<KLineTimeChartFactory>& chart = style == 0 ? m_fsView : m_dayView;
        if (!chart) {
            chart = KLineTimeChartFactory::chartWithType(style == 0 ? 0 : 2, *m_stock, true, false, this);
            chart->setObjectName(style == 0 ? QStringLiteral("QVTradeChartsFsView")
                                            : QStringLiteral("QVTradeChartsDayView"));
            chart->setSupportTradeTag(true);
        }
        // Needed for a kept chart too: setStockItem passes a new security to the current style's
        // chart alone, so one that was hidden meanwhile still has the former security.
        chart->resetStockWithItem(*m_stock);
        chart->reloadData();
        chart->show();
    } else if (style == 2) {
        m_kline = new KlineTimeChartSwitchView(*m_stock, m_chartViewType, true, true, 2, this);
        m_kline->setObjectName(QStringLiteral("QVTradeChartsKlineView"));
        m_kline->setSupportMenu(true);
        m_kline->setSupportKDraw(true);
        m_kline->setAllowCrossCurveLine(true);
        m_kline->setSupportInfoMines(true);
        m_kline->setSupportTradeTag(true);
        m_kline->setDelegate(this);
        m_kline->setStockItem(*m_stock);
        m_kline->reloadData();
        m_kline->show();
        // The stored period is selected once the module has been built and loaded.
        QPointer<KlineTimeChartSwitchView> kline(m_kline);
        QPointer<QVTradeChartsVC> self(this);
        // Runs on a later pass of the event loop, when the card may be gone or the style switched
        // again. The comparison with m_kline keeps the period from being set on a module that has
        // since been replaced.
        QTimer::singleShot(0, this, [self, kline] {
            if (self && kline && self->m_kline == kline)
                kline->setChartViewType(self->m_chartViewType);
        });
    }
    layoutParts();
}

// Switches the style and reports it. Loading comes first: on a card not yet built, viewDidLoad
// sets up the style given at construction, and detachCharts then clears it for the new one. A
// style outside 0 to 2 is stored and reported but leaves no chart showing.
void QVTradeChartsVC::initializeStyleTypeKline(qint64 style)
{
    viewDidLoad();
    m_selectIndex = style;
    detachCharts();
    if (style >= 0 && style <= 2)
        setUpStyle(style);
    if (m_stock && !m_stock->securityCode().isEmpty())
        tellPanel();
}

// The way in for a change of security. An unset or empty security is ignored, so a card never
// loses the one it has. The same code returns early, with no reload and no word to the panel, even
// if the name differs.
void QVTradeChartsVC::setStockItem(const std::optional<QVStockItem>& stock)
{
    if (!stock || stock->securityCode().isEmpty())
        return;
    if (m_stock && m_stock->securityCode() == stock->securityCode())
        return;
    m_stock = stock;
    // Before loading, storing is enough: viewDidLoad builds everything from m_stock.
    if (!m_loaded)
        return;
    // Only the current style's chart is reloaded; a hidden one catches up in setUpStyle when its
    // style is chosen.
    if ((m_selectIndex == 0 || m_selectIndex == 1)) {
        if (KLineTimeChartFactory* chart = m_selectIndex == 0 ? m_fsView.data() : m_dayView.data()) {
            chart->resetStockWithItem(*stock);
            chart->forceReloadData();
        }
    } else if (m_selectIndex == 2 && m_kline) {
        m_kline->setStockItem(*stock);
        m_kline->reloadData();
    }
    if (m_search) {
        auto entry = std::make_shared<QVStockModel>();
        entry->initWithCode(stock->securityCode(), stock->name(), stock->dataType());
        m_search->setCurrentItem(entry);
    }
    showName();
    tellPanel();
    refreshStockBaseInfo();
}

// Box and name are written before setStockItem, which returns early for an unchanged code. Picking
// the current security again therefore still restores its text in the box.
void QVTradeChartsVC::searchResultReload(const QVStockItem& stock)
{
    if (m_search && !stock.securityCode().isEmpty()) {
        auto entry = std::make_shared<QVStockModel>();
        entry->initWithCode(stock.securityCode(), stock.name(), stock.dataType());
        m_search->setCurrentItem(entry);
        if (m_stockName)
            m_stockName->setText(qv::securityDisplayName(stock.securityCode(), stock.name()));
        layoutParts();
    }
    setStockItem(stock);
}

void QVTradeChartsVC::refreshChartsData(bool timeRefresh)
{
    if (!m_stock || m_stock->securityCode().isEmpty())
        return;
    // The simple charts and the full module have separate reload calls, so the style chooses the
    // branch. A style whose chart does not exist is left alone.
    if (m_selectIndex == 0 || m_selectIndex == 1) {
        KLineTimeChartFactory* chart = m_selectIndex == 0 ? m_fsView.data() : m_dayView.data();
        if (!chart)
            return;
        chart->resetStockWithItem(*m_stock);
        // A manual refresh reloads in full; the periodic one leaves the increments to the chart.
        if (timeRefresh)
            chart->reloadData();
        else
            chart->forceReloadData();
    } else if (m_selectIndex == 2 && m_kline) {
        m_kline->setChangeKlineType(!timeRefresh);
        m_kline->setStockItem(*m_stock);
        // The periodic refresh leaves out what the chart's own timers asked since the last one.
        if (timeRefresh)
            m_kline->autoRefreshData();
        else
            m_kline->reloadData();
    }
}

// Returns the card's state for saving and also keeps it in m_behaviorDict, where viewDidLoad looks
// for the period. The code is left out while there is no security.
QVariantMap QVTradeChartsVC::getQuoteUserBehavior()
{
    QVariantMap d;
    if (m_stock && !m_stock->securityCode().isEmpty())
        d.insert(kCodeKey, m_stock->securityCode());
    d.insert(kSelectStyleKey, m_selectIndex);
    d.insert(kModuleIdKey, kModuleId);
    d.insert(kKIndexKey, m_chartViewType);
    m_behaviorDict = d;
    return d;
}

QVariantMap QVTradeChartsVC::copyDescriptor()
{
    auto text = [](const QString& s) { return s.isEmpty() ? QString() : s; };
    const QVariantMap security = {{QStringLiteral("code"), m_stock ? text(m_stock->securityCode()) : QString()},
                                  {QStringLiteral("name"), m_stock ? text(m_stock->name()) : QString()},
                                  {QStringLiteral("dataType"), m_stock ? text(m_stock->dataType()) : QString()}};
    // The list carries no keys, so the order is part of the format: class name, security, 0,
    // style, 0, and the saved state last.
    return {{QStringLiteral("control"), QVariantList{QStringLiteral("QVTradeChartsVC"), security, 0, m_selectIndex, 0,
                                                     getQuoteUserBehavior()}}};
}

void QVTradeChartsVC::addKeyboardRemoveEvents(quint16 character)
{
    switch (character) {
    case 63233: // down arrow
        // The arrows act on the day chart alone; with the other styles they do nothing here.
        if (m_selectIndex == 1 && m_dayView)
            m_dayView->shrinkKlineChartFactory();
        break;
    case 63232: // up arrow
        if (m_selectIndex == 1 && m_dayView)
            m_dayView->expandKlineChartFactory();
        break;
    case 13:
        // Return steps through the styles in a circle: 0 to 1, 1 to 2, and 2 back to 0. A value
        // outside that range also goes to 0.
        initializeStyleTypeKline(m_selectIndex >= 0 && m_selectIndex < 2 ? m_selectIndex + 1 : 0);
        break;
    default:
        break;
    }
}

void QVTradeChartsVC::removeSelfAction()
{
    // The card does not delete itself; it posts a request with its identifier, and removal is up
    // to the observer.
    QVNotificationCenter::defaultCenter().postNotification(kRemoveSubViewNotification, this,
                                                           {{QStringLiteral("identifier"), m_identifier}});
}

void QVTradeChartsVC::changeStyleAction(QWidget* button)
{
    if (!button)
        return;
    const QRect global(button->mapToGlobal(QPoint(0, 0)), button->size());
    // The pop-up and its content are made on the first click and reused. The pop-up is tested each
    // time because its parent window may have destroyed it.
    if (!m_stylePop)
        m_stylePop = new QVPopWindow(QRect(0, 0, kPopWidth, kPopHeight), window());
    if (!m_panelTabVC) {
        m_panelTabVC = QVPanelTabVC::createPanelTabWithImageArray(styleImages());
        QPointer<QVTradeChartsVC> self(this);
        m_panelTabVC->setItemSelIndexBlock([self](int index) {
            if (self)
                self->initializeStyleTypeKline(index);
        });
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    // QRect::right() is one less than the true edge: a screen 1920 wide starting at 0 gives 1919,
    // so 1 is added. Without a screen the limit is 1048576, far beyond a usual button position.
    const int screenRight = screen ? screen->geometry().right() + 1 : 1 << 20;
    m_panelTabVC->setGeometry(0, 0, kPopWidth, kPopHeight);
    m_stylePop->setContentView(m_panelTabVC);
    m_stylePop->resize(kPopWidth, kPopHeight);
    m_stylePop->setFrameTopLeftPoint(stylePopOrigin(global, screenRight));
    // The present style is set on every opening, as it may have changed by the Return key since
    // the last one.
    m_panelTabVC->setSelectIndex(int(m_selectIndex));
    m_stylePop->popUpKeyWindow();
    m_panelTabVC->reloadData();
}

// A pick in the search box. A changed security is already reported by setStockItem, reached
// through searchResultReload; the call at the end covers a pick of the security already shown.
void QVTradeChartsVC::stockItemChangedWithSearchItem(const std::shared_ptr<QVStockModel>& entry)
{
    if (!entry)
        return;
    const QVStockItem picked = QVStockItem::itemWithCode(entry->securityCode(), entry->name(), entry->dataType());
    searchResultReload(picked);
    if (m_search)
        m_search->selectCurrentText();
    // Told even when the security did not change.
    tellPanel();
}

bool QVTradeChartsVC::txtFieldDidBecomeFirstResponder(TextFiledCursorSet*)
{
    if (m_search)
        m_search->selectCurrentText();
    return false;
}

void QVTradeChartsVC::klineTimeChartSwitchViewSwitchType(KlineTimeChartSwitchView*, qint64 type)
{
    // Remembered in the card because the module is destroyed on a switch of style; the next one is
    // built with this period. The change goes to m_delegate with the saved state, not to the
    // panel.
    m_chartViewType = type;
    if (DealChartsDelegate* d = m_delegate.get())
        d->tradeChartsView(this, getQuoteUserBehavior());
}

void QVTradeChartsVC::tellPanel()
{
    if (QVPanelCommonDelegate* d = m_panelDelegate.get())
        d->panelModuleVC(this, m_stock, m_selectIndex, QSizeF(0, 0));
}

void QVTradeChartsVC::showName()
{
    if (m_stockName)
        m_stockName->setText(m_stock ? qv::securityDisplayName(m_stock->securityCode(), m_stock->name()) : QString());
    layoutParts();
}

void QVTradeChartsVC::refreshStockBaseInfo()
{
    // Without a header, or before it is built, the height stays as it is.
    if (!m_needShowBaseInfo || !m_baseInfo || !m_stock)
        return;
    // An installed fieldCount takes precedence over the catalogue's count. The header here is
    // always unfolded, so its height follows the number of fields and the chart below must be laid
    // out again.
    const qsizetype n = fieldCount ? fieldCount(*m_stock) : QVDealChartsVC::headerFieldCount(*m_stock);
    m_baseInfoHeight = qv::tradews::unfoldedHeaderHeight(n);
    m_baseInfo->refreshWithStock(*m_stock, false);
    layoutParts();
}

void QVTradeChartsVC::lev2SwitchAction(const QVariantMap& info)
{
    const int mask = info.value(QVMarketPermission::kObjectKey).toInt();
    if ((mask & 1) && UserModel::currentUser().canReadLv2() && m_stock)
        setStockItem(m_stock);
}

void QVTradeChartsVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutParts();
}

void QVTradeChartsVC::layoutParts()
{
    // Resizes can arrive before viewDidLoad has made the parts; it lays them out itself when it is
    // done.
    if (!m_loaded || !m_topView)
        return;
    const int w = width();
    // The row and the line share kTopHeight: the last pixel is the line's, so the title row and
    // its buttons are one lower.
    m_topView->setGeometry(0, 0, w, kTopHeight - 1);
    m_topLineView->setGeometry(0, kTopHeight - 1, w, 1);
    m_delBtn->setGeometry(w - kChartsButtonSide, 0, kChartsButtonSide, kChartsButtonSide - 1);
    m_setStyleBtn->setGeometry(w - 2 * kChartsButtonSide, 0, kChartsButtonSide, kChartsButtonSide - 1);
    if (m_search)
        m_search->setGeometry(kChartsSearchLeft, (kTopHeight - 1 - kChartsSearchHeight) / 2, kChartsSearchWidth, kChartsSearchHeight);
    const int nameLeft = kChartsSearchLeft + kChartsSearchWidth + 8;
    // The name label is as wide as its name, within the room left of the buttons.
    const int room = std::max(0, w - nameLeft - 2 * kChartsButtonSide - 4);
    // With w = 400 the name starts at 10 + 65 + 8 = 83 and has 400 - 83 - 60 - 4 = 253 of room; a
    // text 60 wide gets a label of 68. The buttons' 60 is kept free even when they are hidden.
    const int nameWidth = m_stockName->text().isEmpty() ? 0 : m_stockName->fontMetrics().horizontalAdvance(m_stockName->text()) + 8;
    m_stockName->setGeometry(nameLeft, (kTopHeight - 1 - kChartsSearchHeight) / 2, std::min(room, nameWidth),
                             kChartsSearchHeight);
    m_baseInfoView->setGeometry(0, kTopHeight, w, m_baseInfoHeight);
    if (m_baseInfo)
        m_baseInfo->setGeometry(0, 0, w, std::max(0, m_baseInfoHeight - 1));
    const QRect chartRect(0, kTopHeight + m_baseInfoHeight, w, std::max(0, height() - kTopHeight - m_baseInfoHeight));
    // Hidden charts are sized as well, so a kept one already fits when its style comes back.
    for (QWidget* chart : {static_cast<QWidget*>(m_fsView.data()), static_cast<QWidget*>(m_dayView.data()),
                           static_cast<QWidget*>(m_kline.data())})
        if (chart)
            chart->setGeometry(chartRect);
}

void QVTradeChartsVC::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), qv::skinColor(QStringLiteral("kTheme_kmain_bg")));
}
