/*
 * Frames the condition-order form in a frameless window with a title bar of its own, and keeps
 * title, market icon and height in step with the order shown. showCondOrderWithStockItem stores
 * the request, refreshes the bar, creates the form on first use and then fills it for a new or an
 * existing order. The form reports a changed order type through a callback, which resizes and
 * retitles the window. Choosing a market or clicking the pin is passed to the delegate, and
 * without one neither has an effect.
 */
#include "trade/condorder/QVStockCondOrderWC.h"

#include "core/base/QVLocalized.h"
#include "core/config/QVClientConfig.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/QVWhiteList.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "trade/condorder/QVStockCondOrderVC.h"
#include "trade/model/condorder/CondOrderLayout.h"
#include "ui/common/CommonToolsUI.h"
#include "ui/common/ThemeLookup.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVThemeColor.h"
#include "core/theme/QVAppFont.h"

#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QToolButton>

namespace {

// One opener shared by all windows of this class, created at first use. It starts empty, and
// helpAction then falls back to the browser.
std::function<void(const QString&)>& urlOpener()
{
    static std::function<void(const QString&)> opener;
    return opener;
}

QToolButton* barButton(QWidget* parent, const QString& name)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setAutoRaise(true);
    // A click on the bar leaves the keyboard focus where it was, such as in a price field of the
    // form.
    b->setFocusPolicy(Qt::NoFocus);
    b->setIconSize(QSize(15, 15));
    b->setStyleSheet(QStringLiteral("QToolButton{border:none;background:transparent;}"));
    return b;
}

// The pin's image, or a drawn pin of the skin's colours where the skin has none.
QIcon pinImage(const QString& name)
{
    const QIcon image = QVSkinThemeManager::shareSkinManager().imageForName(name);
    if (!image.isNull())
        return image;
    // The drawn pin shows its state by the name's ending: "_Set" is filled in the highlight
    // colour, any other name is an outline in the secondary one.
    const bool set = name.endsWith(QLatin1String("_Set"));
    // Drawn at twice the button's 15-pixel icon size. The head spans x 9 to 21, the bar 7 to 23
    // and the needle stands at 15, so all share one centre line.
    QPixmap pm(30, 30);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor c = qv::themeColor(set ? QStringLiteral("kTheme_btnc_h") : QStringLiteral("kTheme_t_secondary"));
    p.setPen(QPen(c, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(set ? c : Qt::transparent);
    p.drawEllipse(QRectF(9, 4, 12, 12));
    p.drawLine(QPointF(15, 16), QPointF(15, 27));
    p.drawLine(QPointF(7, 16), QPointF(23, 16));
    return QIcon(pm);
}

} // namespace

QVStockCondOrderWC::QVStockCondOrderWC(QWidget* parent) : QVDragWindow(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("QVStockCondOrderWC"));
    setWindowTitle(QVLocalizedString("条件单"));
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    m_pinImage = QStringLiteral("QVTrade_TopBtn_Set");
    // The height is provisional until applySize takes it from the order type. The size is set
    // before the bar is built, because layoutBar places the buttons by width().
    resize(kWidth, 400);
    setUpTitleBar();
    // Icons and palette colours are fetched values that don't follow the skin by themselves, so a
    // theme change reruns the bar's setup and repaints the background.
    qv::followTheme(this, [this] {
        setUpTitleBar();
        update();
    });
}

QVStockCondOrderWC::~QVStockCondOrderWC() = default;

QString QVStockCondOrderWC::helpAddress()
{
    return QVClientConfig::shareClientConfig().urls().helpOfConditionalOrder();
}

// Replaces the opener for every window of this class; an empty function brings back the default
// browser.
void QVStockCondOrderWC::setUrlOpener(std::function<void(const QString&)> opener)
{
    urlOpener() = std::move(opener);
}

QWidget* QVStockCondOrderWC::barView() const
{
    return m_bar;
}

// Creates the form on first use from m_dict, so the request must be stored before the first call;
// keys that are absent read as 0. Later calls return the same form, whatever m_dict holds by then.
QVStockCondOrderVC* QVStockCondOrderWC::stockCondOrderVc()
{
    if (!m_form) {
        m_form = QVStockCondOrderVC::initCondOrderWithTradeType(m_dict.value(QStringLiteral("tradeType")).toLongLong(),
                                                                m_dict.value(QStringLiteral("palceOrderType")).toLongLong(),
                                                                m_dict.value(QStringLiteral("orderType")).toLongLong(), this);
        QPointer<QVStockCondOrderWC> self(this);
        m_form->condOrderBlock = [self](qint64 type) {
            if (!self)
                return;
            // Stored before setUpTitleBar, which builds the title from m_orderType.
            self->m_orderType = type;
            self->applySize(self->m_tradeType, type);
            self->setUpTitleBar();
        };
        m_form->closeWindow = [self] {
            if (self)
                self->close();
        };
        // The form is in no layout, so it gets the area below the bar by hand, here and again in
        // layoutBar. It also needs show(), as a child created after its parent became visible
        // stays hidden.
        m_form->setGeometry(0, kTitleBarHeight, width(), height() - kTitleBarHeight);
        m_form->show();
    }
    return m_form;
}

void QVStockCondOrderWC::applySize(int tradeType, qint64 orderType)
{
    resize(kWidth, CondOrderLayout::windowHeight(tradeType, orderType));
    // A window that grows (the grid form is the tallest) stays on its screen: it moves up rather
    // than push its place button below the screen's edge.
    if (const QScreen* screen = this->screen()) {
        const QRect room = screen->availableGeometry();
        // bottom() is the last row inside, hence the + 1: with a screen from 0 to 1079 and a
        // height of 700, a window at y 450 ends at 1149 and moves to 380. If it is taller than the
        // screen, the top edge wins and the title bar stays reachable.
        if (isVisible() && geometry().bottom() > room.bottom())
            move(x(), std::max(room.top(), room.bottom() + 1 - height()));
    }
}

// Entry point for each showing. Mode 0 starts a new order from the stock, any other mode loads an
// existing order from baseData.
void QVStockCondOrderWC::showCondOrderWithStockItem(const std::optional<QVStockItem>& stock, const QVariantMap& baseData)
{
    m_dict = baseData;
    const qint64 trade = baseData.value(QStringLiteral("tradeType")).toLongLong();
    const qint64 mode = baseData.value(QStringLiteral("palceOrderType")).toLongLong();
    const qint64 type = baseData.value(QStringLiteral("orderType")).toLongLong();
    m_palceOrderType = mode;
    m_orderType = type;
    // Comes after the mode and the order type are stored, because it rebuilds the title from them.
    setTradeType(int(trade));
    QVStockCondOrderVC* form = stockCondOrderVc();
    // Repeated on every call, since an existing form was built from an earlier request. The three
    // values go in before the form is filled.
    form->setTradeType(trade);
    form->setPalceOrderType(mode);
    form->setOrderType(type);
    if (mode == 0)
        form->refashScreenDate(stock, trade);
    else
        form->changeCondOrder(stock, baseData, trade);
}

// Also puts the pin back to its starting state; tag 0 and the "_Set" image belong together and
// must change together.
void QVStockCondOrderWC::setTradeType(int tradeType)
{
    m_tradeType = tradeType;
    m_pinTag = 0;
    m_pinImage = QStringLiteral("QVTrade_TopBtn_Set");
    setUpTitleBar();
}

QString QVStockCondOrderWC::titleText() const
{
    return m_titLabel ? m_titLabel->text() : QString();
}

// Builds the bar's widgets once and refreshes texts, icons, colours and positions on every call,
// so it can be called after any change of market, order type or skin.
void QVStockCondOrderWC::setUpTitleBar()
{
    if (!m_bar) {
        m_bar = new QVBaseView(this);
        m_bar->setObjectName(QStringLiteral("barView"));
        m_titLabel = new QLabel(m_bar);
        m_titLabel->setObjectName(QStringLiteral("titFiled"));
        QFont f = m_titLabel->font();
        qv::setFontPixels(f, 12);
        m_titLabel->setFont(f);
        m_marketBtn = barButton(m_bar, QStringLiteral("imageTips"));
        m_marketBtn->setIconSize(QSize(14, 14));
        connect(m_marketBtn, &QToolButton::clicked, this, [this] { popMarketMenu(); });
        m_pinBtn = barButton(m_bar, QStringLiteral("stickTopBtn"));
        connect(m_pinBtn, &QToolButton::clicked, this, [this] { stickTopAction(); });
        m_helpBtn = barButton(m_bar, QStringLiteral("helpBtn"));
        connect(m_helpBtn, &QToolButton::clicked, this, [this] { helpAction(); });
        m_line = new QVBaseView(m_bar);
        m_line->setObjectName(QStringLiteral("lineView"));
        // The window's only standard button: close (it orders the window out).
        m_closeBtn = barButton(m_bar, QStringLiteral("closeBtn"));
        m_closeBtn->setIconSize(QSize(12, 12));
        connect(m_closeBtn, &QToolButton::clicked, this, [this] { close(); });
        setTitleBarView(m_bar);
    }
    const QString title = CondOrderLayout::windowTitle(m_palceOrderType, m_orderType);
    m_titLabel->setText(title);
    setWindowTitle(title);
    m_iconName = CondOrderLayout::marketIcon(m_tradeType);
    QVSkinThemeManager& skin = QVSkinThemeManager::shareSkinManager();
    m_marketBtn->setIcon(skin.commonImageForName(m_iconName));
    m_marketBtn->setToolTip(QString());
    m_pinBtn->setIcon(pinImage(m_pinImage));
    m_helpBtn->setIcon(skin.imageForName(QStringLiteral("QVStock_help")));
    m_closeBtn->setIcon(skin.imageForName(QStringLiteral("QVPanel_closed")));
    applyBarColors();
    layoutBar();
}

void QVStockCondOrderWC::applyBarColors()
{
    // The line and the title label are created together with the bar, so this one check covers
    // them too.
    if (!m_bar)
        return;
    // The skins define "kTheme_entrust_tit" as a title's text colour: the bar takes the pop-up
    // title bar's fill, as the other trade windows do.
    m_bar->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_pop_tit")));
    m_line->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_f_main")));
    QPalette p = m_titLabel->palette();
    p.setColor(QPalette::WindowText, qv::themeColor(QStringLiteral("kTheme_t_main")));
    m_titLabel->setPalette(p);
}

void QVStockCondOrderWC::layoutBar()
{
    if (!m_bar)
        return;
    m_bar->setGeometry(0, 0, width(), kTitleBarHeight);
    const int tw = m_titLabel->sizeHint().width();
    // Moved 7 right of the middle to balance the market icon on the title's left. With a width of
    // 320 and a title of 60, the title starts at 137 and the icon at 120, so the pair spans 120 to
    // 197.
    const int cx = width() / 2 + 7;
    m_titLabel->setGeometry(cx - tw / 2, 0, tw, kTitleBarHeight);
    m_marketBtn->setGeometry(cx - tw / 2 - 3 - 14, (kTitleBarHeight - 14) / 2, 14, 14);
    m_pinBtn->setGeometry(width() - 8 - 20, (kTitleBarHeight - 20) / 2, 20, 20);
    // Measured from the right edge: the pin takes 20 pixels after a margin of 8, and the help
    // button sits 2 further left. At a width of 320 they start at 292 and 270.
    m_helpBtn->setGeometry(width() - 8 - 20 - 2 - 20, (kTitleBarHeight - 20) / 2, 20, 20);
    m_line->setGeometry(0, kTitleBarHeight - 1, width(), 1);
    m_closeBtn->setGeometry(6, (kTitleBarHeight - 18) / 2, 18, 18);
    m_closeBtn->raise();
    if (m_form)
        m_form->setGeometry(0, kTitleBarHeight, width(), height() - kTitleBarHeight);
}

void QVStockCondOrderWC::resizeEvent(QResizeEvent* event)
{
    QVDragWindow::resizeEvent(event);
    layoutBar();
}

void QVStockCondOrderWC::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), qv::themeColor(QStringLiteral("kTheme_kmain_bg")));
}

// m_pinTag 0 means the pin shows as set, so the first click reports false, shows the "_Nor" image
// and stores 1; the next click reports true and goes back. Without a delegate nothing changes, so
// the image can't claim a state that nobody was told of.
void QVStockCondOrderWC::stickTopAction()
{
    QVStockCondOrderDelegate* d = m_delegate.get();
    if (!d)
        return;
    const bool top = m_pinTag != 0;
    d->stockCondOrderWinIsPlacedAtTheTop(top);
    m_pinImage = top ? QStringLiteral("QVTrade_TopBtn_Set") : QStringLiteral("QVTrade_TopBtn_Nor");
    m_pinBtn->setIcon(pinImage(m_pinImage));
    m_pinTag = top ? 0 : 1;
}

void QVStockCondOrderWC::helpAction()
{
    const QString address = helpAddress();
    // Without a configured address the click does nothing.
    if (address.isEmpty())
        return;
    if (urlOpener())
        urlOpener()(address);
    else
        CommonToolsUI::openUrlOnSafari(address);
}

// Copies the user's statuses and permissions into a plain struct and leaves the choice of markets
// to CondOrderLayout. It is read anew for each menu, so a changed permission shows at the next
// opening.
QList<int> QVStockCondOrderWC::titMenuArray() const
{
    UserModel& u = UserModel::currentUser();
    CondOrderLayout::Account a;
    a.status = u.status();
    a.usStockStatus = u.usStockStatus();
    a.agtStockStatus = u.agtStockStatus();
    a.aSharePermission = u.marketPermission().ASharePermission;
    a.supportSpTrade = u.whiteList().supportSpTrade;
    return CondOrderLayout::marketMenu(a);
}

void QVStockCondOrderWC::popMarketMenu()
{
    // The market changes only for a new order.
    if (m_palceOrderType != 0)
        return;
    // The menu is rebuilt each time, since markets, icons and the tick may have changed. It can't
    // be a local object, because popup() returns at once while the menu is still open.
    delete m_titMenu;
    m_titMenu = new QMenu(this);
    m_titMenu->setObjectName(QStringLiteral("titMenu"));
    QVSkinThemeManager& skin = QVSkinThemeManager::shareSkinManager();
    for (int market : titMenuArray()) {
        QAction* a = m_titMenu->addAction(skin.commonImageForName(CondOrderLayout::marketMenuIcon(market)),
                                          QVLocalizedString("条件单"));
        a->setData(market);
        a->setCheckable(true);
        a->setChecked(market == m_tradeType);
        // The market is captured by value, so each entry keeps its own number after the loop has
        // moved on.
        connect(a, &QAction::triggered, this, [this, market] { changeTradeType(market); });
    }
    m_titMenu->popup(m_marketBtn->mapToGlobal(QPoint(-18, m_marketBtn->height() + 5)));
}

// Only reports the choice together with the current order type. m_tradeType and the bar stay as
// they are until setTradeType is called.
void QVStockCondOrderWC::changeTradeType(int tradeType)
{
    if (QVStockCondOrderDelegate* d = m_delegate.get())
        d->stockMarketTypeChange(tradeType, int(m_orderType));
}
