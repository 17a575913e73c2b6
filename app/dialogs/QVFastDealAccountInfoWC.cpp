/*
 * Builds and runs the floating fast trade window: a hand-laid title bar above an order ticket
 * supplied from outside, or above a plain placeholder when no ticket view is supplied. Opening
 * requests, market changes and hot keys come in through the public methods, are kept as trade
 * type, market type and side, and are passed to whichever ticket callbacks are set. Clicks on the
 * lock, pin and funds controls go the other way, to a delegate that may be absent. The trade type
 * steers the lock icon and the maintenance notice, so it has to be stored before either is
 * refreshed. The login flags are only read from the shared user model here; notifications tell the
 * window when to read them again.
 */
#include "app/dialogs/QVFastDealAccountInfoWC.h"

#include "app/mainwindow/QVMainWindowImages.h"
#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "core/config/QVClientConfig.h"
#include "core/common/CommonTools.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "ui/common/CommonToolsUI.h"
#include "ui/controls/QVTipsButton.h"
#include "core/theme/QVAppFont.h"

#include <QAction>
#include <QApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Asks the theme at each call, so a repaint picks up the current skin, while a style sheet built
// from the result keeps its colour until it is set again.
QColor skinColor(const char* name)
{
    return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name));
}

// The title bar's texts: the application font at 12 points.
QFont barFont()
{
    QFont font = QApplication::font();
    qv::setFontPixels(font, 12);
    return font;
}

// Only 2 means sell; any other value reads as buy, the same rule changeDealDirection applies when
// it stores the side.
QString sideText(int direction)
{
    return QVLocalizedString(direction == 2 ? "卖出" : "买入");
}

} // namespace

// Returns a reference so that the application can assign the factory. Each window reads it once,
// in its constructor, so a factory assigned later has no effect on a window that already exists.
QVFastDealAccountInfoWC::ContentFactory& QVFastDealAccountInfoWC::contentFactory()
{
    static ContentFactory factory;
    return factory;
}

// Unlike the content factory, this is read again at each notice refresh, so a function assigned
// late takes effect the next time setSysMaintenanceTitle runs.
std::function<QString(int tradeType)>& QVFastDealAccountInfoWC::maintenanceNotice()
{
    static std::function<QString(int)> notice;
    return notice;
}

// The order matters: the fixed size comes first so that the first title layout works with the real
// width of 1200, and the title bar is built before setMarketType, which writes to its label and
// lock button.
QVFastDealAccountInfoWC::QVFastDealAccountInfoWC(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("QVFastDealAccountInfoWC"));
    setWindowTitle(QVLocalizedString("快捷交易"));
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    // A fixed window: not resizable, nor minimisable or zoomable.
    setFixedSize(kWidth, kHeight);
    buildTitleBar();

    auto* column = new QVBoxLayout(this);
    // The title bar is placed by hand outside this layout, so the top margin keeps its room: 30
    // for the bar and 1 for the line painted under it, which leaves 312 - 31 = 281 points for the
    // content.
    column->setContentsMargins(0, kTitleBarHeight + 1, 0, 0);
    column->setSpacing(0);
    if (const ContentFactory& make = contentFactory())
        m_content = make(this);
    // The test is on the view, not on the factory: a factory that returns callbacks without a view
    // still gets the placeholder, and its callbacks stay in use.
    if (!m_content.view) {
        // Until the order ticket is installed the window names what would be traded.
        m_placeholder = new QWidget(this);
        m_placeholder->setObjectName(QStringLiteral("fastTradePlaceholder"));
        auto* inner = new QVBoxLayout(m_placeholder);
        m_placeholderText = new QLabel(m_placeholder);
        m_placeholderText->setAlignment(Qt::AlignCenter);
        inner->addWidget(m_placeholderText);
        m_content.view = m_placeholder;
    }
    column->addWidget(m_content.view);

    // Login changes made elsewhere reach the lock icon through these two notifications. The
    // guarded pointer turns a call that comes after the window is gone into a no-op.
    QPointer<QVFastDealAccountInfoWC> self(this);
    auto relock = [self](const QVNotification&) {
        if (self)
            self->updateLockScreen();
    };
    QVNotificationCenter::defaultCenter().addObserver(this, QStringLiteral("QVRefreshDealLockKey"), relock);
    QVNotificationCenter::defaultCenter().addObserver(this, QString::fromLatin1(QVDealLockScreenKey), relock);
    // Gives the window a valid title and lock icon before any security is known: market 0 with
    // trade type 0 shows the Hong Kong word.
    setMarketType(0);
}

QVFastDealAccountInfoWC::~QVFastDealAccountInfoWC()
{
    // Hidden while the whole window still stands: the ticket resets its fields as it hides, and
    // doing so from the base destructor (a window released while open, at logout) touched
    // widgets already half torn down.
    hide();
}

// Needs m_subBarView to exist already, as the button is its child. The buttons show only an icon,
// so the tip doubles as the name that assistive tools read out.
QToolButton* QVFastDealAccountInfoWC::barButton(const QString& objectName, const QString& tip)
{
    auto* b = new QToolButton(m_subBarView);
    b->setObjectName(objectName);
    b->setAutoRaise(true);
    b->setFixedSize(20, 20);
    b->setIconSize(QSize(18, 18));
    b->setAccessibleName(tip);
    b->setToolTip(tip);
    return b;
}

// Creates each control before the single layoutTitleBar call at the end, because that method uses
// them all without null checks. A control added to the layout must therefore be created above that
// call.
void QVFastDealAccountInfoWC::buildTitleBar()
{
    m_barView = new QWidget(this);
    m_barView->setObjectName(QStringLiteral("barView"));
    m_barView->setAutoFillBackground(false);
    // The controls from 80 points after the leading edge: the window's own buttons come first.
    m_subBarView = new QWidget(m_barView);
    m_subBarView->setObjectName(QStringLiteral("subBarView"));
    m_titLabel = new QLabel(m_subBarView);
    m_titLabel->setObjectName(QStringLiteral("titLabel"));
    m_foldImage = new QLabel(m_subBarView);
    m_foldImage->setObjectName(QStringLiteral("foldImage"));
    m_foldImage->setFixedSize(20, 20);
    m_foldImage->setScaledContents(true);
    m_foldImage->setPixmap(QIcon(qv::mainWindowImagePath(QStringLiteral("QVStock_fold_down"))).pixmap(20, 20));
    // The mark takes no mouse events, so a click on it counts for the button that spans title and
    // mark.
    m_foldImage->setAttribute(Qt::WA_TransparentForMouseEvents);
    // An invisible button over the title and its fold mark opens the market menu.
    m_changeStyleBtn = new QToolButton(m_subBarView);
    m_changeStyleBtn->setObjectName(QStringLiteral("changeStyleBtn"));
    m_changeStyleBtn->setAutoRaise(true);
    m_changeStyleBtn->setStyleSheet(QStringLiteral("QToolButton{border:none;background:transparent;}"));
    m_changeStyleBtn->setAccessibleName(QVLocalizedString("切换交易市场"));
    connect(m_changeStyleBtn, &QToolButton::clicked, this, [this] {
        marketMenu()->popup(m_subBarView->mapToGlobal(menuTopLeft(m_changeStyleBtn->geometry(), true)));
    });
    m_sysMaintenanceTit = new QLabel(m_subBarView);
    m_sysMaintenanceTit->setObjectName(QStringLiteral("sysMaintenanceTit"));
    // Plain text keeps any markup characters in a notice visible as typed instead of letting the
    // label interpret them.
    m_sysMaintenanceTit->setTextFormat(Qt::PlainText);
    m_sysMaintenanceTit->hide();
    // Covers the notice and shows the whole of it as a tip while the pointer rests there.
    m_sysMaintenanceBtn = new QVTipsButton(m_subBarView);
    m_sysMaintenanceBtn->setObjectName(QStringLiteral("sysMaintenanceBtn"));
    m_sysMaintenanceBtn->setNeedHover(true);
    m_sysMaintenanceBtn->setTipViewSize(noticeTipSize(QString()));
    m_sysMaintenanceBtn->hide();
    m_lockDeal = barButton(QStringLiteral("lockDeal"), QVLocalizedString("解锁交易"));
    connect(m_lockDeal, &QToolButton::clicked, this, [this] { lockDealAction(); });
    m_stickBtn = barButton(QStringLiteral("stickBtn"), QVLocalizedString("窗口置顶"));
    // Starts with the "Set" image to match m_isTop, which is true from the start.
    m_stickBtn->setIcon(QIcon(qv::mainWindowImagePath(QStringLiteral("QVTrade_TopBtn_Set"))));
    connect(m_stickBtn, &QToolButton::clicked, this, [this] { stickBtnAction(); });
    m_configBtn = barButton(QStringLiteral("configBtn"), QVLocalizedString("资金"));
    m_configBtn->setIcon(QIcon(qv::mainWindowImagePath(QStringLiteral("QVStock_config"))));
    connect(m_configBtn, &QToolButton::clicked, this, [this] {
        fundsMenu()->popup(m_subBarView->mapToGlobal(menuTopLeft(m_configBtn->geometry(), false)));
    });
    layoutTitleBar();
}

QPoint QVFastDealAccountInfoWC::menuTopLeft(const QRect& buttonFrame, bool marketMenu)
{
    // The menus hang under their button: the market menu 20 points left and 5 lower, the funds
    // menu 90 points left so that it stays inside the window.
    const int below = buttonFrame.y() + buttonFrame.height();
    // With the funds button at x 1095, y 5 and 20 high, its menu opens at (1005, 25) in the bar's
    // coordinates; the caller maps that point to the screen.
    return marketMenu ? QPoint(buttonFrame.x() - 20, below + 5) : QPoint(buttonFrame.x() - 90, below);
}

// Places everything from the title's text width outwards, so it must run again whenever the title,
// its font or the notice changes. At width 1200 the sub bar is 1120 wide and the title centres on
// 510. A title 100 wide then covers 460 to 560, the fold mark follows up to 580, and the notice
// starts at 585.
void QVFastDealAccountInfoWC::layoutTitleBar()
{
    m_barView->setGeometry(0, 0, width(), kTitleBarHeight);
    const int subWidth = std::max(0, width() - kSubBarLeft);
    m_subBarView->setGeometry(kSubBarLeft, 0, subWidth, kTitleBarHeight);
    const int mid = (kTitleBarHeight - 20) / 2;
    const int centre = subWidth / 2 - 50;
    const int labelWidth = m_titLabel->sizeHint().width();
    m_titLabel->setGeometry(centre - labelWidth / 2, mid, labelWidth, 20);
    m_foldImage->move(m_titLabel->x() + labelWidth, mid);
    m_changeStyleBtn->setGeometry(m_titLabel->x(), mid, labelWidth + m_foldImage->width(), 20);
    // The buttons are set from the right edge in steps of 25: funds at 1095, pin at 1070, lock at
    // 1045. The last x is the lock button's, and it bounds the notice below.
    int x = subWidth - 5 - 20;
    m_configBtn->move(x, mid);
    x -= 25;
    m_stickBtn->move(x, mid);
    x -= 25;
    m_lockDeal->move(x, mid);
    const int noticeLeft = m_changeStyleBtn->x() + m_changeStyleBtn->width() + 5;
    // The notice takes what is left between title and lock button, less a gap of 8: 1045 - 8 - 585
    // = 452 in the example. A very long title brings this to 0, never below.
    const QRect notice(noticeLeft, (kTitleBarHeight - 18) / 2 + 2, std::max(0, x - 8 - noticeLeft), 18);
    m_sysMaintenanceTit->setGeometry(notice);
    m_sysMaintenanceBtn->setGeometry(notice);
    // The button must lie over the notice label, or the label would take the pointer and the tip
    // would not open.
    m_sysMaintenanceBtn->raise();
    // One line, cut at its end.
    m_sysMaintenanceTit->setText(
        QFontMetrics(barFont()).elidedText(m_noticeText, Qt::ElideRight, std::max(0, notice.width() - 4)));
}

void QVFastDealAccountInfoWC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutTitleBar();
}

// The bar widget fills no background of its own, so the colour painted here shows through it. The
// dividing line sits at y 30, in the one-point gap the content layout leaves free.
void QVFastDealAccountInfoWC::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), skinColor("kTheme_pop_bg"));
    p.fillRect(QRect(0, 0, width(), kTitleBarHeight), skinColor("kTheme_FastBar_Bg"));
    p.fillRect(QRect(0, kTitleBarHeight, width(), 1), skinColor("kTheme_l_main"));
}

// Futures are tested first, so a tradable futures contract gives 3 whatever its market type; only
// then do market types 2 and 1 decide, and the rest falls to 0.
int QVFastDealAccountInfoWC::tradeTypeOfStock(const QVStockItem& stock)
{
    if (CommonTools::isFuturesSupportedTrade(int(stock.stockType())))
        return 3;
    if (stock.marketType() == 2)
        return 2;
    if (stock.marketType() == 1)
        return 1;
    return 0;
}

// Trade type matters only when it is 3; otherwise the market type picks the word. So (3, 1) gives
// the futures word and (0, 1) the A-share word.
QString QVFastDealAccountInfoWC::marketWord(int tradeType, int marketType)
{
    if (tradeType == 3)
        return QVLocalizedString("期货交易");
    if (marketType == 1)
        return QVLocalizedString("A股交易");
    if (marketType == 2)
        return QVLocalizedString("美股交易");
    return QVLocalizedString("港股交易");
}

// Returns the account number or "--". With forMarketWord the number also depends on an opened
// account, while the market menu's items show it regardless.
QString QVFastDealAccountInfoWC::accountPart(bool forMarketWord) const
{
    const UserModel& user = UserModel::currentUser();
    const QString account = user.stockAccount().isEmpty() ? QStringLiteral("--") : user.stockAccount();
    if (!forMarketWord)
        return account;
    // Status "6" counts only outside market 2, whereas each of the other three statuses is enough
    // alone in any market. In market 2 with status "6" and none of the three at "2", the title
    // shows "--".
    const bool opened = (m_marketType != 2 && user.status() == u"6") || user.usStockStatus() == u"2"
                        || user.agtStockStatus() == u"2" || user.hkFuturesStockStatus() == u"2";
    return opened ? account : QStringLiteral("--");
}

void QVFastDealAccountInfoWC::setTitleText(const QString& word)
{
    m_titLabel->setText(word);
    m_titLabel->setFont(barFont());
    m_titLabel->setStyleSheet(QStringLiteral("color:%1;").arg(skinColor("kTheme_t_main").name()));
    // Comes after text, font and style, since the layout measures the label's size hint.
    layoutTitleBar();
}

// Reads m_tradeType for both the word and the lock icon, so a caller that changes both types must
// store the trade type first, as fastTradeWin does.
void QVFastDealAccountInfoWC::setMarketType(int marketType)
{
    m_marketType = marketType;
    setTitleText(marketWord(m_tradeType, m_marketType) + u' ' + accountPart(true));
    updateLockScreen();
}

QString QVFastDealAccountInfoWC::titleText() const
{
    return m_titLabel->text();
}

// Without a security the window keeps the last one with its trade type and title, and only the
// side, prepared order and notice are dealt with. With one, the ticket receives it before any side
// or order, so those apply to the new security.
void QVFastDealAccountInfoWC::fastTradeWin(const std::optional<QVStockItem>& stock, bool rechoose, int type,
                                           bool convenientlyTrade, const QVariantMap& convenTradeInfo)
{
    if (stock) {
        m_tradeType = tradeTypeOfStock(*stock);
        m_stock = stock;
        setMarketType(int(stock->marketType()));
        if (m_content.setStockItem)
            m_content.setStockItem(*stock, m_tradeType);
    }
    // A prepared order outranks the side preselection: when both flags are set, rechoose and type
    // are ignored. Otherwise type 0 becomes side 1 (buy) and any other type side 2 (sell).
    if (convenientlyTrade)
        convenientlyTradeClick(convenTradeInfo);
    else if (rechoose)
        changeDealDirection(type != 0 ? 2 : 1);
    setSysMaintenanceTitle();
    if (m_placeholderText) {
        const QString what = m_stock ? QStringLiteral("%1 %2").arg(m_stock->securityCode(), m_stock->name()).trimmed()
                                     : QString();
        m_placeholderText->setText(what.isEmpty() ? marketWord(m_tradeType, m_marketType)
                                                  : QStringLiteral("%1\n%2").arg(what, sideText(m_direction)));
    }
}

// Any value but 2 is stored and passed on as 1, so the ticket only ever receives 1 or 2 from here.
void QVFastDealAccountInfoWC::changeDealDirection(int direction)
{
    m_direction = direction == 2 ? 2 : 1;
    if (m_content.changeDealDirection)
        m_content.changeDealDirection(m_direction);
    if (m_placeholderText && m_stock)
        m_placeholderText->setText(QStringLiteral("%1 %2\n%3").arg(m_stock->securityCode(), m_stock->name(),
                                                                   sideText(m_direction)));
}

void QVFastDealAccountInfoWC::convenientlyTradeClick(const QVariantMap& info)
{
    if (m_content.convenientlyTradeClick)
        m_content.convenientlyTradeClick(info);
}

// Changes the trade market but leaves the title text and market type alone. The type is stored
// first because the notice and the lock icon are both worked out from it.
void QVFastDealAccountInfoWC::dealTypeChange(int tradeType)
{
    m_tradeType = tradeType;
    if (m_content.dealTypeChange)
        m_content.dealTypeChange(tradeType);
    setSysMaintenanceTitle();
    updateLockScreen();
}

// The counter goes up even when the ticket has no refresh callback; it counts requests, not
// completed refreshes.
void QVFastDealAccountInfoWC::refreshDate()
{
    ++m_refreshes;
    if (m_content.refreshDate)
        m_content.refreshDate();
    setSysMaintenanceTitle();
}

void QVFastDealAccountInfoWC::handleHotKeyEventWithKeyId(const QString& keyId, bool needDeal)
{
    if (m_content.handleHotKeyEventWithKeyId)
        m_content.handleHotKeyEventWithKeyId(keyId, needDeal);
}

// The flag flips before the delegate hears of it, so the delegate gets the new state: the first
// click on a new window reports false. Raising or lowering the window is left to the delegate.
void QVFastDealAccountInfoWC::stickBtnAction()
{
    m_isTop = !m_isTop;
    m_stickBtn->setIcon(QIcon(qv::mainWindowImagePath(m_isTop ? QStringLiteral("QVTrade_TopBtn_Set")
                                                              : QStringLiteral("QVTrade_TopBtn_Nor"))));
    if (FastDealDelegate* d = m_delegate.get())
        d->fastDealWindowIsPlacedAtTheTop(m_isTop);
}

// Trade type 3 has a login flag of its own; the other markets share one. The image shows the
// present state, while the accessible name says what a click would do: an open lock is named "lock
// trading".
void QVFastDealAccountInfoWC::updateLockScreen()
{
    const UserModel& user = UserModel::currentUser();
    const bool unlocked = m_tradeType == 3 ? user.hasLoginStockSpAccount() : user.hasLoginStockAccount();
    m_lockImage = unlocked ? QStringLiteral("QVCommon_locktrade_open") : QStringLiteral("QVCommon_locktrade");
    m_lockDeal->setIcon(QIcon(qv::mainWindowImagePath(m_lockImage)));
    m_lockDeal->setAccessibleName(QVLocalizedString(unlocked ? "锁定交易" : "解锁交易"));
}

// Only asks for the change. Neither the login flags nor the icon are touched here; the icon
// follows when one of the observed notifications arrives. Users whose status is not "6" get no
// reaction.
void QVFastDealAccountInfoWC::lockDealAction()
{
    const UserModel& user = UserModel::currentUser();
    if (user.status() != u"6")
        return;
    const bool unlocked = m_tradeType == 3 ? user.hasLoginStockSpAccount() : user.hasLoginStockAccount();
    if (FastDealDelegate* d = m_delegate.get())
        d->fastDealLockAction(!unlocked, m_tradeType);
}

// Always asks to unlock, never to lock, and for the market the caller names, which need not be the
// one the window shows.
void QVFastDealAccountInfoWC::askForUnlock(int tradeType)
{
    if (UserModel::currentUser().status() != u"6")
        return;
    if (FastDealDelegate* d = m_delegate.get())
        d->fastDealLockAction(true, tradeType);
}

// Tags outside 0 to 3 are dropped, so the delegate only sees the four known actions.
void QVFastDealAccountInfoWC::fundsAction(int tag)
{
    if (tag < 0 || tag > 3)
        return;
    if (FastDealDelegate* d = m_delegate.get())
        d->fastDealFundsAction(tag);
}

QMenu* QVFastDealAccountInfoWC::marketMenu()
{
    // Made once, at its first use: its items follow the rights of that moment.
    if (m_titMenu)
        return m_titMenu;
    m_titMenu = new QMenu(this);
    m_titMenu->setObjectName(QStringLiteral("titMenu"));
    UserModel& user = UserModel::currentUser();
    const QString account = accountPart(false);
    struct Item {
        const char* word;
        const char* identifier;
        bool shown;
    };
    const Item items[] = {{"港股交易", "1", true},
                          {"美股交易", "2", true},
                          {"A股交易", "3", user.marketPermission().ASharePermission},
                          {"期货交易", "4", user.whiteList().supportSpTrade}};
    for (const Item& item : items) {
        if (!item.shown)
            continue;
        QAction* a = m_titMenu->addAction(QVLocalizedString(item.word) + u' ' + account);
        // The connection captures this string by value, because the items array is gone by the
        // time an entry is clicked.
        const QString identifier = QString::fromLatin1(item.identifier);
        a->setData(identifier);
        connect(a, &QAction::triggered, this, [this, identifier] { addTitItem(identifier); });
    }
    return m_titMenu;
}

// Menu identifiers follow the menu's order, not the trade type numbers: "3" becomes 1 and "4"
// becomes 3. Passing an identifier on as a trade type would pick the wrong market.
int QVFastDealAccountInfoWC::tradeTypeOfMenuIdentifier(const QString& identifier)
{
    if (identifier == u"2")
        return 2;
    if (identifier == u"3")
        return 1;
    if (identifier == u"4")
        return 3;
    return 0;
}

// Sets the title directly instead of through setMarketType, which would derive the word from the
// last security's market. The new trade type is stored before the delegate is told, and the lock
// icon is redrawn last because futures use another login flag.
void QVFastDealAccountInfoWC::addTitItem(const QString& identifier)
{
    m_tradeType = tradeTypeOfMenuIdentifier(identifier);
    // The item's own market word (the market type stays that of the last security).
    const char* word = m_tradeType == 3 ? "期货交易" : m_tradeType == 1 ? "A股交易" : m_tradeType == 2 ? "美股交易" : "港股交易";
    setTitleText(QVLocalizedString(word) + u' ' + accountPart(false));
    if (FastDealDelegate* d = m_delegate.get())
        d->fastDealAccountTypeChange(m_tradeType);
    updateLockScreen();
}

// Made once and kept, like the market menu. An entry's index is also its action tag, so the titles
// must stay in the order fundsAction's delegate expects.
QMenu* QVFastDealAccountInfoWC::fundsMenu()
{
    if (m_fundsMenu)
        return m_fundsMenu;
    m_fundsMenu = new QMenu(this);
    const char* titles[] = {"存入资金", "提取资金", "证期互转", "统一购买力"};
    const bool unified = !QVClientConfig::shareClientConfig().urls().UnifiedPurchasingPowerSettings().isEmpty();
    for (int tag = 0; tag < 4; ++tag) {
        // The fourth entry appears only if its address was configured when the menu was first
        // made. Being last, it can be left out without shifting tags 0 to 2.
        if (tag == 3 && !unified)
            continue;
        QAction* a = m_fundsMenu->addAction(QVLocalizedString(titles[tag]));
        connect(a, &QAction::triggered, this, [this, tag] { fundsAction(tag); });
    }
    return m_fundsMenu;
}

QString QVFastDealAccountInfoWC::maintenanceText() const
{
    return m_noticeText;
}

// A notice 150 wide gives a tip of 150 x 20; one of exactly 200 already takes the wrapping branch.
QSizeF QVFastDealAccountInfoWC::noticeTipSize(const QString& notice)
{
    const QFontMetricsF metrics(barFont());
    const double oneLine = metrics.horizontalAdvance(notice);
    if (oneLine < kNoticeTipMaxWidth)
        return QSizeF(oneLine, 20);
    // The height of 100000 is simply room enough for the text to wrap freely, and breaking
    // anywhere keeps a long run without spaces within the width. The height is rounded up so that
    // the last line is not cut: 43.2 becomes 44.
    const QRectF wrapped = metrics.boundingRect(QRectF(0, 0, kNoticeTipMaxWidth, 100000),
                                                Qt::TextWordWrap | Qt::TextWrapAnywhere, notice);
    return QSizeF(kNoticeTipMaxWidth, std::ceil(wrapped.height()));
}

// Fetches the notice for the current trade type, and an empty one hides both label and button. The
// layout comes last, since it cuts the stored text to the room available.
void QVFastDealAccountInfoWC::setSysMaintenanceTitle()
{
    m_noticeText = maintenanceNotice() ? maintenanceNotice()(m_tradeType) : QString();
    m_sysMaintenanceTit->setFont(barFont());
    m_sysMaintenanceTit->setStyleSheet(
        QStringLiteral("color:%1;background:#1AFF8200;").arg(skinColor("kTheme_t_sysMaintain").name()));
    // The label shows a shortened text, so the accessible name carries the whole notice.
    m_sysMaintenanceTit->setAccessibleName(m_noticeText);
    const bool shown = !m_noticeText.isEmpty();
    m_sysMaintenanceTit->setVisible(shown);
    m_sysMaintenanceBtn->setVisible(shown);
    if (shown) {
        m_sysMaintenanceBtn->setText(m_noticeText);
        m_sysMaintenanceBtn->setTipViewSize(noticeTipSize(m_noticeText));
    }
    layoutTitleBar();
}

// A reply whose "url" is absent or not a string reads as empty, and then nothing is opened.
void QVFastDealAccountInfoWC::webJumpSucess(const QJsonObject& reply)
{
    // The address carries the login: https only.
    const QString url = reply.value(u"url").toString();
    if (!url.isEmpty())
        CommonToolsUI::openSecureUrlOnSafari(url);
}

void QVFastDealAccountInfoWC::webJumpFailureURL(const QString& fallbackUrl)
{
    if (!fallbackUrl.isEmpty())
        CommonToolsUI::openUrlOnSafari(fallbackUrl);
}
