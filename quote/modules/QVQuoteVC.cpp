/*
 * Shows one security's quote in one of five panel styles, numbered 0 to 4, and switches style,
 * order-book depth and security while it runs. The view model holds these three values and reports
 * changes through blocks and delegate calls, which rebuild, lay out or refill the sub-views. The
 * full build waits for the first show, so the handlers test the sub-view pointers before using
 * them. Sub-views are made on demand and kept hidden between styles, apart from the tick list,
 * which is made anew. The user's choices go out to the owner through blocks such as
 * panelModuleChanged and savedUserBehaviorPreference.
 */
#include "quote/modules/QVQuoteVC.h"

#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "data/security/QVStockModel.h"
#include "data/security/SecurityDisplayName.h"
#include "data/theme/QVSkinThemeManager.h"
#include "quote/QVBaseInfoVC.h"
#include "quote/QVFiveLevelVC.h"
#include "quote/QVStockFiveLevView.h"
#include "quote/broker/TradingBrokersVC.h"
#include "quote/modules/QVBrokerQueueArea.h"
#include "ui/panels/QVPanelTabVC.h"
#include "quote/ticks/PerTradeVC.h"
#include "ui/controls/DrawViewBgColor.h"
#include "ui/controls/QVSkinImage.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/controls/QVTipsButton.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QToolButton>

namespace {

// Order-book heights of the horizontal book: style 0 and 4, then style 1.
int quoteBookHeight(qint64 depth)
{
    // Depths other than 0 and 1 share the last height, here and in the function below.
    return depth == 0 ? 140 : depth == 1 ? 240 : 59;
}

int quoteSimpleBookHeight(qint64 depth)
{
    return depth == 0 ? 170 : depth == 1 ? 270 : 90;
}

} // namespace

// The position in this list is the style number: a pick of the third image arrives as index 2 and
// goes to switchPanelType as style 2. Reordering the images would therefore change what each one
// selects.
QStringList QVQuoteVC::styleImages()
{
    return {QStringLiteral("QVTrade_qute1"), QStringLiteral("QVTrade_qute2"), QStringLiteral("QVTrade_qute3"),
            QStringLiteral("QVTrade_qute4"), QStringLiteral("QVTrade_qute5")};
}

// Gives the size a style asks its owner for, not the size it has. Styles 0 and 1 keep one size at
// any depth, because the broker queue or the tick list gives up the room; the others grow for
// depth 1. An unknown style has no size, and callers then keep the one they had.
std::optional<QSizeF> QVQuoteVC::styleSize(qint64 style, qint64 depth)
{
    switch (style) {
    case 0:
    case 1:
        return QSizeF(540, 395);
    case 2:
    case 3:
        return QSizeF(360, depth == 1 ? 548 : 348);
    case 4:
        return QSizeF(360, depth == 1 ? 485 : 385);
    default:
        return std::nullopt;
    }
}

// Works from its arguments alone. A sub-view that the style doesn't use keeps a null rectangle,
// which layoutModule reads as "leave it alone". The std::max calls stop heights and widths from
// going negative when the module is smaller than its fixed parts.
QVQuoteVC::Geometry QVQuoteVC::geometryFor(qint64 style, qint64 depth, const QSize& size)
{
    const int W = size.width();
    const int H = size.height();
    Geometry g;
    switch (style) {
    case 0: {
        const int b = quoteBookHeight(depth);
        // The tick list's top at 210 is the end of the base box with a 30-point header (30 + 180);
        // the 120 in the other styles is likewise 30 + 90. A change of kHeaderHeight must be
        // carried into these numbers.
        g.baseInfo = QRect(0, kHeaderHeight, 180, 180);
        g.perTrade = QRect(0, 210, 180, std::max(0, H - 210));
        g.fiveLev = QRect(180, kHeaderHeight, std::max(0, W - 180), b);
        g.broker = QRect(180, kHeaderHeight + b, std::max(0, W - 180), std::max(0, H - kHeaderHeight - b));
        g.separator = QRect(180, kHeaderHeight, 1, std::max(0, H - kHeaderHeight));
        break;
    }
    case 1: {
        const int b = quoteSimpleBookHeight(depth);
        // With a height of 395 and depth 1 the book is 270 high and starts at 125; the tick list
        // starts at 6 and is 119 high, so it ends at 125 too.
        g.baseInfo = QRect(0, kHeaderHeight, 360, 90);
        g.broker = QRect(0, 120, 360, std::max(0, H - 120));
        g.fiveLev = QRect(360, H - b, std::max(0, W - 360), b);
        // The tick list reaches under the header, to 6 points below the top edge.
        g.perTrade = QRect(360, 6, std::max(0, W - 360), std::max(0, H - b - 6));
        g.separator = QRect(360, kHeaderHeight, 1, std::max(0, H - kHeaderHeight));
        break;
    }
    case 2:
    case 3: {
        // Fits the heights from styleSize: 548 - 428 and 348 - 228 both leave 120, the line where
        // the base box ends with a 30-point header.
        const int v = depth == 1 ? 428 : 228;
        g.baseInfo = QRect(0, kHeaderHeight, 360, 90);
        g.verFiveLev = QRect(0, H - v, W / 2, v);
        if (style == 2)
            g.verBroker = QRect(W / 2, H - v, W / 2, v);
        else
            g.perTrade = QRect(W / 2, H - v, W / 2, v);
        g.separator = QRect(W / 2, 120, 1, std::max(0, H - 120));
        break;
    }
    case 4: {
        // Both usual depths leave the tick list the same room at the style's own size: 485 - 240 -
        // 120 and 385 - 140 - 120 are each 125.
        const int b = quoteBookHeight(depth);
        g.baseInfo = QRect(0, kHeaderHeight, 360, 90);
        g.fiveLev = QRect(0, H - b, W, b);
        g.perTrade = QRect(0, 120, W, std::max(0, H - b - 120));
        break;
    }
    default:
        break;
    }
    return g;
}

// Opens the window to the right of the button's left edge, or moves it left by its own width if it
// would cross the screen's edge. With a width of 200 and a screen edge at 1920, a button at 1700
// keeps x = 1700, while one at 1800 gives 1600. QRect::bottom() is the last row inside the button,
// so + 1 is the first row under it.
QPoint QVQuoteVC::popOrigin(const QRect& buttonGlobal, int popWidth, int screenRight)
{
    int x = buttonGlobal.x();
    if (x + popWidth > screenRight)
        x -= popWidth;
    return QPoint(x, buttonGlobal.bottom() + 1);
}

QVQuoteVC* QVQuoteVC::initWithQuoteStockItem(const std::optional<QVStockItem>& stock, qint64 panelStyle,
                                             QWidget* parent)
{
    return new QVQuoteVC(stock, panelStyle, parent);
}

QVQuoteVC::QVQuoteVC(const std::optional<QVStockItem>& stock, qint64 panelStyle, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVQuoteVC"));
    m_viewModel = QVQuoteViewModel::viewModelWithStock(stock, panelStyle);
    // The blocks hold a QPointer, which turns null when the module is destroyed, so a block run
    // after that does nothing.
    QPointer<QVQuoteVC> self(this);
    m_viewModel->setReloadStockBlock([self](const QVStockItem& s, bool changed) {
        if (self)
            self->stockItemDidReload(s, changed);
    });
    m_viewModel->setQuoteTypeChangedBlock([self](qint64 style) {
        if (self)
            self->panelTypeDidChanged(style);
    });
    m_viewModel->setBuySellLevTypeChangedBlock([self](qint64 depth) {
        if (self)
            self->levTypeDidChanged(depth);
    });
    m_viewModel->setDelegate(this);
    // Comes after the blocks and the delegate are set, so that what the load reports is heard. No
    // sub-view exists yet; the handlers skip the missing ones, and the ensure methods fetch the
    // security from the view model when they build.
    if (stock)
        m_viewModel->loadWithStock(*stock);
}

QVQuoteVC::~QVQuoteVC()
{
    // The view model is cut off first, so it can't call a delegate that is being destroyed.
    m_viewModel->removeObserver();
    m_viewModel->setDelegate(nullptr);
    // The window was created with the top-level window, not with this module, so it has to be
    // deleted here; the QPointer is null if it has already gone.
    if (m_qutePopWindow)
        delete m_qutePopWindow.data();
}

// Without a security the market is 0, and sub-views built at that time are constructed with it.
qint64 QVQuoteVC::marketType() const
{
    const std::optional<QVStockItem>& s = m_viewModel->stockItem();
    return s ? s->marketType() : 0;
}

// May be called before the first show: the value is kept, and viewDidLoad applies it when it makes
// the button.
void QVQuoteVC::setIsShowDelBtn(bool on)
{
    m_isShowDelBtn = on;
    if (m_delBtn)
        m_delBtn->setVisible(on);
}

void QVQuoteVC::showEvent(QShowEvent* event)
{
    viewDidLoad();
    QWidget::showEvent(event);
}

void QVQuoteVC::viewDidLoad()
{
    if (m_reloadView)
        return;
    // Set before the depth is applied below: levTypeDidChanged returns while this is false. Its
    // layout pass then finds no sub-views, and place() skips null pointers.
    m_reloadView = true;
    QPointer<QVQuoteVC> self(this);

    // Title rows fill with the second background: the title colour of the skins is a text colour.
    m_topView = new DrawViewBgColor(qv::skinColor(QStringLiteral("kTheme_kmain_bg2")), this);
    m_topView->setObjectName(QStringLiteral("QVQuoteTopView"));
    m_topView->setNeedRightMouseMenu(true);
    m_topView->setPanelCreateNeedDataBlock([self]() { return self ? self->copyDescriptor() : QVariantMap(); });

    // The kept depth first: a change runs the depth block at once.
    m_viewModel->setBuySellLevType(m_viewModel->getFiveLevTypeOrBrokerTypeFromCache(true));

    m_topLineView = new DrawViewBgColor(qv::skinColor(QStringLiteral("kTheme_l_main")), m_topView);
    m_stockSearchVc = QVStockSearchVc::searchVcWithShowTypeColumn(true, 0, m_topView);
    m_stockSearchVc->setSupportTechIdx(false);
    m_stockSearchVc->setResultViewOffset(QRectF(0, 0, 280, 0));
    m_stockSearchVc->setDelegate(this);
    m_stockSearchVc->setPlaceHolder(QVLocalizedString("输入股票代码/名称/拼音"));
    m_stockName = new QLabel(m_topView);
    m_stockName->setObjectName(QStringLiteral("QVQuoteStockName"));
    m_stockName->setAutoFillBackground(false);

    m_delBtn = new QToolButton(m_topView);
    m_delBtn->setObjectName(QStringLiteral("QVQuoteDelBtn"));
    m_delBtn->setAutoRaise(true);
    m_delBtn->setFocusPolicy(Qt::NoFocus);
    m_delBtn->setVisible(m_isShowDelBtn);
    connect(m_delBtn, &QToolButton::clicked, this, [this] { removeSelfAction(); });

    // Builds the sub-views for the current style and reports the size to the owner, before the
    // style button exists; layoutHeader tests for that button for this reason.
    reInitViewWithType(m_viewModel->panelType());

    m_setStyleBtn = new QVTipsButton(QRect(), QVSkinThemeManager::shareSkinManager().imageStringForName(
                                                  QStringLiteral("QVStock_Panel_setter")),
                                     QVLocalizedString("切换样式"), QSizeF(55, 20), m_topView);
    m_setStyleBtn->setObjectName(QStringLiteral("QVQuoteStyleBtn"));
    m_setStyleBtn->setClickBlock([self](QVTipsButton* b) {
        if (self)
            self->popUpToSwitchQuoteType(b);
    });
    const QPixmap closed = qv::skinImage(QStringLiteral("QVPanel_closed"));
    if (!closed.isNull())
        m_delBtn->setIcon(QIcon(closed));
    else
        m_delBtn->setText(QStringLiteral("×"));

    // Also run on a theme change, when the separator may be missing: a module that started in
    // style 4 has none. One made later takes the current colour as it is created.
    auto applyColours = [this] {
        m_topView->setBgColor(qv::skinColor(QStringLiteral("kTheme_kmain_bg2")));
        m_topLineView->setBgColor(qv::skinColor(QStringLiteral("kTheme_l_main")));
        if (m_styleOneLine)
            m_styleOneLine->setBgColor(qv::skinColor(QStringLiteral("kTheme_f_main")));
        m_stockName->setStyleSheet(QStringLiteral("QLabel{color:%1;background:transparent;font-size:12px;}")
                                       .arg(qv::skinColor(QStringLiteral("kTheme_t_main")).name()));
        update();
    };
    applyColours();
    qv::followTheme(this, applyColours);
    layoutHeader();
    // A security loaded before the first show met no search field, and setSearchViewData returns
    // without one, so the title row is filled here.
    if (const std::optional<QVStockItem>& s = m_viewModel->stockItem())
        setSearchViewData(*s);
}

// Places the title row from the right edge inwards. At a width of 540 with the delete button
// shown, that button is at 512, the style button at 482, and the name is 396 wide and ends at 478,
// 4 points before it. Without the delete button the style button moves to 506.
void QVQuoteVC::layoutHeader()
{
    if (!m_topView)
        return;
    m_topView->setGeometry(0, 0, width(), kHeaderHeight);
    m_topLineView->setGeometry(0, kHeaderHeight - 1, width(), 1);
    m_stockSearchVc->setGeometry(10, (kHeaderHeight - 20) / 2, 65, 20);
    const int delX = width() - 28;
    m_delBtn->setGeometry(delX, 3, 24, 24);
    const int right = m_isShowDelBtn ? delX : width() - 4;
    if (m_setStyleBtn)
        m_setStyleBtn->setGeometry(right - 30, 0, 30, 30);
    m_stockName->setGeometry(82, 5, std::max(0, right - 30 - 86), 20);
}

void QVQuoteVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutHeader();
    // Before the first show there is nothing to place; viewDidLoad ends its own build with a
    // layout pass.
    if (width() > 0 && m_reloadView)
        layoutModule();
}

void QVQuoteVC::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), qv::skinColor(QStringLiteral("kTheme_kmain_bg")));
}

// Tells the owner that the module was clicked. Clicks inside the tick list, the books and the
// queues are reported by their own blocks through the same quoteVCBlock.
void QVQuoteVC::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    if (quoteVCBlock)
        quoteVCBlock(this);
}

// ---------------------------------------------------------------------------------------------
// Sub-views

QVBaseInfoVC* QVQuoteVC::ensureBaseInfo()
{
    // The pattern of all the ensure methods: build at the first need, start hidden until
    // reInitViewWithType shows the view, and hand over the security only at the build. A view used
    // again gets a newer security from stockItemDidReload.
    if (!m_baseInfoVC) {
        m_baseInfoVC = new QVBaseInfoVC(true, true, this);
        m_baseInfoVC->hide();
        if (const std::optional<QVStockItem>& s = m_viewModel->stockItem())
            m_baseInfoVC->setStockItem(&*s);
    }
    return m_baseInfoVC;
}

QVStockFiveLevView* QVQuoteVC::ensureFiveLev()
{
    if (!m_fiveLecelVC) {
        // Always built in the ordinary form, whatever the style; fetchSettings switches the simple
        // form on for style 1 afterwards, as the same book serves styles 0, 1 and 4.
        m_fiveLecelVC = new QVStockFiveLevView(marketType(), false, this);
        m_fiveLecelVC->hide();
        m_fiveLecelVC->setIsDealPage(true);
        m_fiveLecelVC->setShowLevType(int(m_viewModel->buySellLevType()));
        m_fiveLecelVC->setFiveLevDelegate(this);
        QPointer<QVQuoteVC> self(this);
        m_fiveLecelVC->setStockFivBlock([self](QVStockFiveLevView*) {
            if (self && self->quoteVCBlock)
                self->quoteVCBlock(self);
        });
        if (const std::optional<QVStockItem>& s = m_viewModel->stockItem())
            m_fiveLecelVC->setStockItem(*s);
    }
    return m_fiveLecelVC;
}

QVFiveLevelVC* QVQuoteVC::ensureVerFiveLev()
{
    if (!m_verFiveLevVC) {
        m_verFiveLevVC = new QVFiveLevelVC(true, marketType(), this);
        m_verFiveLevVC->hide();
        m_verFiveLevVC->setShowLevType(int(m_viewModel->buySellLevType()));
        m_verFiveLevVC->setIsDealPage(true);
        m_verFiveLevVC->setFiveLevDelegate(this);
        if (const std::optional<QVStockItem>& s = m_viewModel->stockItem())
            m_verFiveLevVC->setStockItem(*s);
    }
    return m_verFiveLevVC;
}

QVBrokerQueueArea* QVQuoteVC::ensureBroker()
{
    if (!m_brokerVC) {
        m_brokerVC = new QVBrokerQueueArea(false, this);
        m_brokerVC->hide();
        // The flag false reads the queue's list/grid type from the cache, where true reads the
        // depth. The type is set before wireBroker, so if this call announces a type, no block is
        // there yet to save it.
        m_brokerVC->setBrokerShowType(m_viewModel->getFiveLevTypeOrBrokerTypeFromCache(false));
        wireBroker(m_brokerVC);
        if (const std::optional<QVStockItem>& s = m_viewModel->stockItem())
            m_brokerVC->setStockItem(*s);
    }
    return m_brokerVC;
}

QVBrokerQueueArea* QVQuoteVC::ensureVerBroker()
{
    if (!m_verBrokeVC) {
        m_verBrokeVC = new QVBrokerQueueArea(true, this);
        m_verBrokeVC->hide();
        m_verBrokeVC->setBrokerShowType(m_viewModel->getFiveLevTypeOrBrokerTypeFromCache(false));
        wireBroker(m_verBrokeVC);
        if (const std::optional<QVStockItem>& s = m_viewModel->stockItem())
            m_verBrokeVC->setStockItem(*s);
    }
    return m_verBrokeVC;
}

// Serves both queue forms: the two casts below find out which panel the area holds, and the one
// that doesn't match gives null and is passed over.
void QVQuoteVC::wireBroker(QVBrokerQueueArea* area)
{
    QPointer<QVQuoteVC> self(this);
    // A list/grid switch is kept with the module. The vertical queue also announces its type when
    // it first comes on screen; that is the kept type, so nothing is saved for it.
    area->panel()->showTypeBlock = [self](BrokerQueuePanel*, qint64 type) {
        if (self && type != self->m_viewModel->getFiveLevTypeOrBrokerTypeFromCache(false))
            self->saveUserBehaviorAction();
    };
    // A click in a queue selects the module; opening the broker monitor does not.
    if (auto* side = qobject_cast<TradingBrokersVC*>(area->panel()))
        side->tradVCBlock = [self](TradingBrokersVC*, bool monitor) {
            if (self && !monitor && self->quoteVCBlock)
                self->quoteVCBlock(self);
        };
    if (auto* vertical = qobject_cast<QVTradeBrokerVC*>(area->panel()))
        vertical->brokerBlock = [self](QVTradeBrokerVC*) {
            if (self && self->quoteVCBlock)
                self->quoteVCBlock(self);
        };
}

// Overwrites m_perTradeVC without deleting the old list, so removeSubViewAction must have run
// first, as it does in reInitViewWithType. The list is made anew for each style because two of its
// creation arguments depend on the style.
void QVQuoteVC::makePerTrade(qint64 style)
{
    const QVStockItem stock = m_viewModel->stockItem().value_or(QVStockItem());
    m_perTradeVC = PerTradeVC::initWithMarketType(marketType(), style != 4, style == 1, stock, this);
    m_perTradeVC->hide();
    QPointer<QVQuoteVC> self(this);
    m_perTradeVC->setPerVCBlock([self](PerTradeVC*) {
        if (self && self->quoteVCBlock)
            self->quoteVCBlock(self);
    });
}

// Sets what differs by style on sub-views that outlive a style change. It must run after they are
// made, since missing ones are skipped. The base box is vertical only in style 0, where its column
// is 180 wide; the other styles give it a row of 360.
void QVQuoteVC::fetchSettings(qint64 style)
{
    if (m_baseInfoVC)
        m_baseInfoVC->layoutUIWithIsVertical(style == 0);
    if (m_perTradeVC) {
        if (m_perTradeVC->zoomBtn())
            m_perTradeVC->zoomBtn()->setVisible(style != 1);
        m_perTradeVC->setAlwaysHideTipsBtn(style == 1);
    }
    if (m_fiveLecelVC)
        m_fiveLecelVC->changeFiveSimpleStyle(style == 1);
}

void QVQuoteVC::removeSubViewAction()
{
    for (QWidget* w : std::initializer_list<QWidget*>{m_styleOneLine, m_baseInfoVC, m_fiveLecelVC, m_verFiveLevVC,
                                                      m_brokerVC, m_verBrokeVC})
        if (w)
            w->hide();
    if (m_perTradeVC) {
        m_perTradeVC->hide();
        // The style change may have started in an event handler, so the list is deleted once
        // control is back in the event loop. It is hidden at once, and the pointer is cleared so
        // that no refresh reaches it in between.
        m_perTradeVC->deleteLater();
        m_perTradeVC = nullptr;
    }
}

// Changes the set of visible sub-views: hide all, show those of the style, apply settings and
// depth, then compute the size, place and report. The size must be known before the report, which
// passes m_size on. An unknown style shows just the base box and the separator and leaves m_size
// as it was.
void QVQuoteVC::reInitViewWithType(qint64 style)
{
    removeSubViewAction();
    auto add = [](QWidget* w) {
        w->show();
        w->raise();
    };
    add(ensureBaseInfo());
    switch (style) {
    case 0:
    case 1:
        makePerTrade(style);
        add(m_perTradeVC);
        add(ensureFiveLev());
        add(ensureBroker());
        break;
    case 2:
        add(ensureVerFiveLev());
        add(ensureVerBroker());
        break;
    case 3:
        add(ensureVerFiveLev());
        makePerTrade(style);
        add(m_perTradeVC);
        break;
    case 4:
        makePerTrade(style);
        add(m_perTradeVC);
        add(ensureFiveLev());
        break;
    default:
        break;
    }
    // add() raises each sub-view, and in style 1 the tick list reaches under the header, so the
    // title row has to be brought back on top. It is missing if the style changes before the first
    // show.
    if (m_topView)
        m_topView->raise();
    // Raised last because in styles 0 and 1 it shares its column of points with the left edge of
    // the book, which would otherwise cover it. Style 4 stacks its parts in full rows and needs no
    // separator.
    if (style != 4) {
        if (!m_styleOneLine)
            m_styleOneLine = new DrawViewBgColor(qv::skinColor(QStringLiteral("kTheme_f_main")), this);
        add(m_styleOneLine);
    }
    fetchSettings(style);
    updateFiveLevViewLvType();
    getCurrentStyleSize();
    layoutModule();
    noticeDelegatePanelTypeOrSizeChanged();
}

// Sets both forms of the book, the hidden one too, so that either shows the current depth when a
// style brings it back.
void QVQuoteVC::updateFiveLevViewLvType()
{
    const int depth = int(m_viewModel->buySellLevType());
    if (m_fiveLecelVC)
        m_fiveLecelVC->setShowLevType(depth);
    if (m_verFiveLevVC)
        m_verFiveLevVC->setShowLevType(depth);
}

void QVQuoteVC::getCurrentStyleSize()
{
    if (const std::optional<QSizeF> s = styleSize(m_viewModel->panelType(), m_viewModel->buySellLevType()))
        m_size = *s;
}

// Places the sub-views by the module's real size(), while m_size is the size the style asks for
// and may differ until the owner has resized the module. The count goes up even for an unknown
// style, which places nothing.
void QVQuoteVC::layoutModule()
{
    ++m_layoutCount;
    const qint64 style = m_viewModel->panelType();
    const qint64 depth = m_viewModel->buySellLevType();
    if (const std::optional<QSizeF> s = styleSize(style, depth))
        m_size = *s;
    if (style < 0 || style > 4)
        return;
    const Geometry g = geometryFor(style, depth, size());
    // Skips views not built and rectangles the style left null, so a hidden view keeps its last
    // place.
    auto place = [](QWidget* w, const QRect& r) {
        if (w && !r.isNull())
            w->setGeometry(r);
    };
    place(m_baseInfoVC, g.baseInfo);
    place(m_perTradeVC, g.perTrade);
    place(m_fiveLecelVC, g.fiveLev);
    place(m_verFiveLevVC, g.verFiveLev);
    place(m_brokerVC, g.broker);
    place(m_verBrokeVC, g.verBroker);
    place(m_styleOneLine, g.separator);
}

void QVQuoteVC::noticeDelegatePanelTypeOrSizeChanged()
{
    // Counted whether or not an owner listens.
    ++m_sizeReports;
    if (panelModuleChanged)
        panelModuleChanged(this, m_viewModel->stockItem(), m_viewModel->panelType(), m_size);
}

// ---------------------------------------------------------------------------------------------
// Style, depth, security

void QVQuoteVC::popUpToSwitchQuoteType(QWidget* button)
{
    if (!button)
        return;
    const QRect global(button->mapToGlobal(QPoint(0, 0)), button->size());
    // Window and tab are kept between uses. The window is checked each time because it can be
    // destroyed together with the top-level window it was created with.
    if (!m_qutePopWindow) {
        m_qutePopWindow = new QVPopWindow(QRect(0, 0, kPopWidth, kPopHeight), window());
        m_qutePopWindow->setPopDelegate(this);
    }
    if (!m_panelTabVC) {
        m_panelTabVC = QVPanelTabVC::createPanelTabWithImageArray(styleImages());
        QPointer<QVQuoteVC> self(this);
        m_panelTabVC->setItemSelIndexBlock([self](int index) {
            // Goes through the view model, not straight to the views: its style block then runs
            // panelTypeDidChanged, which rebuilds them.
            if (self)
                self->m_viewModel->switchPanelType(index);
        });
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    // QRect::right() is the last column inside the screen, so + 1 gives the edge popOrigin
    // compares with. Without a screen the large number keeps the window from being moved left.
    const int screenRight = screen ? screen->geometry().right() + 1 : 1 << 20;
    m_panelTabVC->setGeometry(0, 0, kPopWidth, kPopHeight);
    m_qutePopWindow->setContentView(m_panelTabVC);
    m_qutePopWindow->resize(kPopWidth, kPopHeight);
    m_qutePopWindow->setFrameTopLeftPoint(popOrigin(global, kPopWidth, screenRight));
    m_panelTabVC->setSelectIndex(int(m_viewModel->panelType()));
    m_panelTabVC->reloadData();
    m_qutePopWindow->popUpWindow();
}

void QVQuoteVC::panelTypeDidChanged(qint64 style)
{
    reInitViewWithType(style);
    // Taken as a copy, because loadWithStock may replace the view model's own item while it still
    // reads its argument. The load is needed after the rebuild: views reused from an earlier style
    // may still hold an older security.
    if (const std::optional<QVStockItem> s = m_viewModel->stockItem())
        m_viewModel->loadWithStock(*s);
}

// Changes size and places only. Until the first show it does nothing, as viewDidLoad applies the
// kept depth itself.
void QVQuoteVC::levTypeDidChanged(qint64)
{
    if (!m_reloadView)
        return;
    getCurrentStyleSize();
    layoutModule();
    noticeDelegatePanelTypeOrSizeChanged();
}

void QVQuoteVC::fiveLevelViewDidSelectType(QWidget*, int showLevType)
{
    m_viewModel->updateAndGetQuoteUserBehavior();
    // A changed depth runs levTypeDidChanged from here, so the module is laid out before the
    // record is saved. The save comes last so that its record is taken after the new depth is in
    // the view model.
    m_viewModel->setBuySellLevType(showLevType);
    saveUserBehaviorAction();
}

void QVQuoteVC::fiveLevClickCell(QWidget*, const QVStockItem&, const qv::FiveLevFillData& fillData)
{
    if (fiveLevDidClickTradeInfo)
        fiveLevDidClickTradeInfo(this, fillData);
}

// The view model's record is brought up to date even if no owner takes it.
void QVQuoteVC::saveUserBehaviorAction()
{
    const QJsonObject record = m_viewModel->updateAndGetQuoteUserBehavior();
    if (savedUserBehaviorPreference)
        savedUserBehaviorPreference(this, record);
}

void QVQuoteVC::setSearchViewData(const QVStockItem& stock)
{
    if (!m_stockSearchVc)
        return;
    // The search field takes a QVStockModel, so the fields are copied into a new one. The entry
    // keeps the name as it came; only the label gets the display name.
    auto entry = std::make_shared<QVStockModel>();
    entry->setSecurityCode(stock.securityCode());
    entry->setName(stock.name());
    entry->setDataType(stock.dataType());
    entry->setMarketType(stock.marketType());
    entry->setStockType(stock.stockType());
    m_stockSearchVc->setCurrentItem(entry);
    // The security linked in carries the quote server's (simplified Chinese) name.
    m_stockName->setText(qv::securityDisplayName(stock.securityCode(), stock.name()));
}

void QVQuoteVC::stockItemDidReload(const QVStockItem& stock, bool codeChanged)
{
    setSearchViewData(stock);
    if (m_baseInfoVC)
        m_baseInfoVC->setStockItem(&stock);
    if (m_perTradeVC)
        m_perTradeVC->setItem(stock);
    // Only the form of book and queue that the style uses is refilled. The other form keeps its
    // old security until a style change loads the security again through panelTypeDidChanged.
    const qint64 style = m_viewModel->panelType();
    if (style != 2 && style != 3) {
        if (m_fiveLecelVC)
            m_fiveLecelVC->resetWithStock(&stock);
        if (m_brokerVC)
            m_brokerVC->setStockItem(stock);
    } else {
        if (m_verFiveLevVC)
            m_verFiveLevVC->setStockItem(stock);
        if (m_verBrokeVC)
            m_verBrokeVC->setStockItem(stock);
    }
    if (codeChanged)
        updateFiveLevViewLvType();
    if (codeChanged || m_reloadView)
        layoutModule();
}

// Passes a refresh on to the views of the current style only: style 2 has no tick list, and styles
// 3 and 4 have no queue. Without a security code nothing is refreshed, not even the base box.
void QVQuoteVC::quoteVMDidRefreshQuoteData(QVQuoteViewModel*)
{
    const std::optional<QVStockItem>& s = m_viewModel->stockItem();
    if (!s || s->securityCode().isEmpty())
        return;
    const qint64 style = m_viewModel->panelType();
    if (m_baseInfoVC)
        m_baseInfoVC->refreshPanelBaseInfo(&*s, false);
    if ((style == 0 || style == 1) && m_brokerVC)
        m_brokerVC->refreshBrokerData();
    if ((style == 0 || style == 1 || style == 4) && m_fiveLecelVC)
        m_fiveLecelVC->resetWithStock(&*s);
    if ((style == 2 || style == 3) && m_verFiveLevVC)
        m_verFiveLevVC->refreshFiveLevel();
    if (style == 2 && m_verBrokeVC)
        m_verBrokeVC->refreshBrokerData();
    if (style != 2 && m_perTradeVC)
        m_perTradeVC->refreshPerTradeData(*s);
}

// Refreshes the base box alone; the flag true marks the refresh as asked for by the user, where
// the regular one passes false.
void QVQuoteVC::quoteVMDidBMPManualRefresh(QVQuoteViewModel*)
{
    const std::optional<QVStockItem>& s = m_viewModel->stockItem();
    if (s && m_baseInfoVC)
        m_baseInfoVC->refreshPanelBaseInfo(&*s, true);
}

// Answers from the queue form that belongs to the style. Styles 3 and 4 show no queue, so they
// answer from one built under an earlier style, or 0 if there is none.
qint64 QVQuoteVC::quoteVMGetBrokerShowType(QVQuoteViewModel*)
{
    const qint64 style = m_viewModel->panelType();
    if (style == 0 || style == 1 || style == 4)
        return m_brokerVC ? m_brokerVC->brokerShowType() : 0;
    if (style == 2 || style == 3)
        return m_verBrokeVC ? m_verBrokeVC->brokerShowType() : 0;
    return 0;
}

void QVQuoteVC::stockItemChangedWithSearchItem(const std::shared_ptr<QVStockModel>& entry)
{
    if (!entry)
        return;
    searchResultReload(QVStockItem::itemWithItem(*entry));
    if (m_stockSearchVc)
        m_stockSearchVc->selectCurrentText();
}

bool QVQuoteVC::txtFieldDidBecomeFirstResponder(TextFiledCursorSet*)
{
    if (m_stockSearchVc)
        m_stockSearchVc->selectCurrentText();
    return false;
}

// Loads first, so the owner hears of the search when the view model has already been given the
// security. The constructor and style changes call loadWithStock directly and so don't report a
// search.
void QVQuoteVC::searchResultReload(const std::optional<QVStockItem>& stock)
{
    if (!stock)
        return;
    m_viewModel->loadWithStock(*stock);
    if (didSearchStock)
        didSearchStock(this, m_viewModel->panelType(), *stock);
}

// Only posts a request that carries the module's identifier; the module neither hides nor deletes
// itself here, which is left to whoever observes the notification.
void QVQuoteVC::removeSelfAction()
{
    QVNotificationCenter::defaultCenter().postNotification(kRemoveSubViewNotification, this,
                                                           {{QStringLiteral("identifier"), m_identifier}});
}

// Describes the module for a copy: class name, security, market, style, a constant 0 and the
// behaviour record, in that order. Without a usable security a built-in sample takes its place
// with market 0. The data type has its own fallback: a usable security with an empty type keeps
// its code and name and gets "10000".
QVariantMap QVQuoteVC::copyDescriptor()
{
    const std::optional<QVStockItem>& s = m_viewModel->stockItem();
    const bool usable = s && !s->securityCode().isEmpty();
    const QVariantMap security = {
        {QStringLiteral("code"), usable ? s->securityCode() : QStringLiteral("00700.HK")},
        {QStringLiteral("name"), usable ? s->name() : QVLocalizedString("腾讯控股")},
        {QStringLiteral("dataType"), usable && !s->dataType().isEmpty() ? s->dataType() : QStringLiteral("10000")}};
    // The record is brought up to date at the moment of the copy, so the descriptor doesn't depend
    // on an earlier save.
    const QJsonObject record = m_viewModel->updateAndGetQuoteUserBehavior();
    return {{QStringLiteral("control"),
             QVariantList{QStringLiteral("QVQuoteVC"), security, usable ? s->marketType() : qint64(0),
                          m_viewModel->panelType(), 0, record.toVariantMap()}}};
}
