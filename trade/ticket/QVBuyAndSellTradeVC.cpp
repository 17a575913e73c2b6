#include "trade/ticket/QVBuyAndSellTradeVC.h"

#include "data/security/SecurityDisplayName.h"
#include "ui/common/NameFit.h"
#include "ui/panels/QVPanelTabVC.h"
#include "trade/gates/QVAttachedOrderBox.h"
#include "trade/gates/QVRiskDisclosureGate.h"
#include "trade/gates/QVTicketGates.h"

#include "core/common/TextNumber.h"
#include "core/common/CommonTools.h"
#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "core/config/QVClientConfig.h"
#include "data/session/UserModel.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "models/trade/facade/QVTradeDataRequest.h"
#include "models/trade/rules/QVDealCommon.h"
#include "trade/ticket/QVFiveLevVC.h"
#include "trade/ticket/QVPrePostTradeVC.h"
#include "trade/gates/QVAttachedOrderBox.h"
#include "ui/trade/QVTradeDireTabView.h"
#include "trade/ticket/TicketGlyphs.h"
#include "trade/quantity/QVMaxCanBuySellView.h"
#include "ui/controls/QVTipsButton.h"
#include "ui/common/ThemeLookup.h"
#include "ui/controls/QVThemeColor.h"
#include "core/theme/QVAppFont.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QToolTip>

namespace {

constexpr int kTopBarHeight = 30;
constexpr int kRowHeight = 26;
constexpr int kRowGap = 10;
constexpr int kTitleWidth = 44;
// The narrowest the book beside the inputs is drawn.
constexpr int kTicketBookMinimumWidth = 120;
// The least the book keeps when the inputs beside it widen for the security's name.
constexpr int kTicketBookReadableWidth = 170;

QLabel* makeLabel(const QString& text, QWidget* parent, const QString& colorName, double points = 12)
{
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    qv::setFontPixels(f, points);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color:%1;background:transparent;").arg(qv::themeColor(colorName).name()));
    return l;
}

} // namespace

QVBuyAndSellTradeVC* QVBuyAndSellTradeVC::initWithPanelType(int panelType, int marketType, bool isFastTrade,
                                                            int tradeType, QWidget* parent)
{
    return new QVBuyAndSellTradeVC(panelType, marketType, isFastTrade, tradeType, parent);
}

QVBuyAndSellTradeVC::QVBuyAndSellTradeVC(int panelType, int marketType, bool isFastTrade, int tradeType,
                                         QWidget* parent)
    : QWidget(parent), m_showType(panelType), m_markType(marketType), m_tradeType(tradeType),
      m_isFastTrade(isFastTrade)
{
    setObjectName(QStringLiteral("QVBuyAndSellTradeVC"));
    m_clickGuard.setClock([] { return QVTicketServices::current().clockMs(); });
    m_dataReq = new QVTradeDataRequest(this);
    m_dataReq->setDealDataDelegate(this);
    m_followTimer.setSingleShot(true);
    connect(&m_followTimer, &QTimer::timeout, this, &QVBuyAndSellTradeVC::applyFollowUpdate);
    buildViews();
    buildGates();
    // The attached-order box sits between the quantity and the order buttons.
    if (QPushButton* attached = m_gates->attachedBox()->checkButton()) {
        attached->setFocusPolicy(Qt::TabFocus);
        setTabOrder(m_numberTextBox->field(), attached);
        setTabOrder(attached, m_buyOrSellBtn);
    }
    addMaxCanBuySellView();

    // Set-up, in the order of the frame.
    QVNotificationCenter::defaultCenter().addObserver(
        this, QStringLiteral("KQVNotificationHqPermissionSwitch"),
        [this](const QVNotification& n) { lev2SwitchAction(n.userInfo.value(QStringLiteral("object")).toLongLong()); });
    setDefaultTradeType();
    QVNotificationCenter::defaultCenter().addObserver(this, QStringLiteral("upDateLock"),
                                                      [this](const QVNotification&) { upDatePrice(); });
    if (m_showType == 2)
        m_numberTextBox->setNeedLock(false);
    priceTitleChange(false);
    // Without a security the price and the quantity take no input.
    initPriceAndNum();
    const UserModel& user = UserModel::currentUser();
    const QString margin = m_markType == 2   ? user.usMarginStatus()
                           : m_markType == 1 ? user.agtMarginStatus()
                                             : user.hkMarginStatus();
    m_isMargin = margin == u"1";
    buyOrSellBtnAction(true);
    setNeedHiddenTopView(false);
    m_isCopriceType = true;
    setPriceTxtCopriceState();
    if (QVSocketManager::shareSocketManager().hqInited())
        reqBaseTradeInfo();
    m_clickGuard.reset();
    applyStyleColors();
    setCurrentDealTypeUIState();
    qv::followTheme(this, [this] {
        applyStyleColors();
        paintSideColors();
        setPriceTxtCopriceState();
    });
}

QVBuyAndSellTradeVC::~QVBuyAndSellTradeVC()
{
    // The pop windows belong to the host window, which may outlive the ticket.
    delete m_dealPopWindow;
    delete m_pricePopWC;
    delete m_stylePop.data();
    unorderStock();
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
    QVNotificationCenter::defaultCenter().removeObserver(this);
}

void QVBuyAndSellTradeVC::buildViews()
{
    m_topView = new QWidget(this);
    m_titLabel = makeLabel(QString(), m_topView, QStringLiteral("kTheme_entrust_tit"), 13);
    m_styleBtn = new QToolButton(m_topView);
    m_styleBtn->setAutoRaise(true);
    m_styleBtn->setToolTip(QVLocalizedString("切换样式"));
    connect(m_styleBtn, &QToolButton::clicked, this, &QVBuyAndSellTradeVC::showStyleChooser);
    m_delBtn = new QToolButton(m_topView);
    m_delBtn->setAutoRaise(true);
    connect(m_delBtn, &QToolButton::clicked, this, [this] {
        QVNotificationCenter::defaultCenter().postNotification(QStringLiteral("tradeRemoveSubViewNotification"), this,
                                                               {{QStringLiteral("object"), m_identifier}});
    });

    m_tradeDireTabView = new QVTradeDireTabView(this);
    m_tradeDireTabView->setTradeDireChangeBlock([this](bool isBuy) { buyClickAction(isBuy); });

    m_codeTit = makeLabel(QVLocalizedString("代码"), this, QStringLiteral("kTheme_t_secondary"));
    m_typeTit = makeLabel(QVLocalizedString("类型"), this, QStringLiteral("kTheme_t_secondary"));
    m_numTit = makeLabel(QVLocalizedString("数量"), this, QStringLiteral("kTheme_t_secondary"));
    m_priceTitle = new QPushButton(QVLocalizedString("价格"), this);
    m_priceTitle->setFlat(true);
    {
        QFont f = m_priceTitle->font();
        qv::setFontPixels(f, 12);
        m_priceTitle->setFont(f);
    }
    m_priceTitle->setFocusPolicy(Qt::NoFocus);
    m_priceTitle->setCursor(Qt::PointingHandCursor);
    connect(m_priceTitle, &QPushButton::clicked, this, [this] {
        if (QVDealCommon::preferencePriceValue(modeSide() == 1, m_markType) != 0)
            openOrCloseCopriceAction();
        else
            popPriceMenu();
    });
    m_nameFull = QVLocalizedString("股票名称");
    m_nameLabel = makeLabel(m_nameFull, this, QStringLiteral("kTheme_t_focus"));
    m_nameFont = m_nameLabel->font();
    m_amountLabel = makeLabel(QVLocalizedString("订单金额"), this, QStringLiteral("kTheme_Deal_buyBg"));
    // A figure alone does not say what it is: while the amount shows one, its caption stands
    // before it as the other fields' titles do.
    m_amountTit = makeLabel(QVLocalizedString("订单金额"), this, QStringLiteral("kTheme_t_secondary"));
    m_amountTit->hide();
    m_marginTip = makeLabel(QVLocalizedString("若买入,会用到融资"), this, QStringLiteral("kTheme_t_secondary"), 11);
    m_marginTip->hide();
    m_bidScopeTit = makeLabel(QString(), this, QStringLiteral("kTheme_t_secondary"), 11);
    m_bidScopeTit->hide();
    // The at-auction limit order's help: shown with the band line, it opens the help page.
    m_firTipBtn = new QVTipsButton(QRect(0, 0, 20, 20), QStringLiteral("QVStock_help"), QString(), QSizeF(), this);
    m_firTipBtn->setObjectName(QStringLiteral("firTipBtn"));
    m_firTipBtn->setClickBlock([this](QVTipsButton*) { posPriceLimitHelpAction(); });
    m_firTipBtn->hide();

    m_codeTextBox = QVOrderTextFiledVC::createOrderTextFiledWithType(QVOrderTextFiledVC::kCode, m_tradeType, this);
    m_typeTextBox = QVOrderTextFiledVC::createOrderTextFiledWithType(QVOrderTextFiledVC::kChoice, m_tradeType, this);
    m_priceTextBox = QVOrderTextFiledVC::createOrderTextFiledWithType(QVOrderTextFiledVC::kPrice, m_tradeType, this);
    m_numberTextBox = QVOrderTextFiledVC::createOrderTextFiledWithType(QVOrderTextFiledVC::kQuantity, m_tradeType, this);
    for (QVOrderTextFiledVC* f : {m_codeTextBox, m_typeTextBox, m_priceTextBox, m_numberTextBox})
        f->setDelegate(this);
    m_priceTextBox->setNeedThousands(true);
    m_numberTextBox->setNeedThousands(true);
    m_codeTextBox->setPlaceholderString(QVLocalizedString("代码/名称"));
    m_tmpView = m_codeTextBox;

    m_prePostTradeBtn = new QToolButton(this);
    m_prePostTradeBtn->setAutoRaise(true);
    m_prePostTradeBtn->setToolTip(QVLocalizedString("选择交易时段"));
    m_prePostTradeBtn->hide();
    connect(m_prePostTradeBtn, &QToolButton::clicked, this, &QVBuyAndSellTradeVC::prePostTradingAction);

    QFont big = font();
    qv::setFontPixels(big, 14);
    m_buyOrSellBtn = new QPushButton(this);
    m_thiBuyBtn = new QPushButton(QVLocalizedString("买入"), this);
    m_thiSellBtn = new QPushButton(QVLocalizedString("卖出"), this);
    m_lockScreenBtn = new QPushButton(QVLocalizedString("解锁交易"), this);
    for (QPushButton* b : {m_buyOrSellBtn, m_thiBuyBtn, m_thiSellBtn, m_lockScreenBtn}) {
        b->setFont(big);
        // Reached by Tab (a click leaves the keyboard in the field it was in); Return or Space
        // presses the button that holds it.
        b->setFocusPolicy(Qt::TabFocus);
        b->installEventFilter(this);
        b->setCursor(Qt::PointingHandCursor);
    }
    // The keyboard's way through the ticket: code, order type (Space, Return or an arrow opens
    // its menu), price, quantity, the attached-order box (buildGates), then the order buttons.
    m_typeTextBox->field()->setFocusPolicy(Qt::StrongFocus);
    setTabOrder(m_codeTextBox->field(), m_typeTextBox->field());
    setTabOrder(m_typeTextBox->field(), m_priceTextBox->field());
    setTabOrder(m_priceTextBox->field(), m_numberTextBox->field());
    setTabOrder(m_numberTextBox->field(), m_buyOrSellBtn);
    setTabOrder(m_buyOrSellBtn, m_thiBuyBtn);
    setTabOrder(m_thiBuyBtn, m_thiSellBtn);
    setTabOrder(m_thiSellBtn, m_lockScreenBtn);
    connect(m_buyOrSellBtn, &QPushButton::clicked, this, [this] { buyOrSellAction(m_isBuy ? 0 : 1); });
    connect(m_thiBuyBtn, &QPushButton::clicked, this, [this] { buyOrSellAction(0); });
    connect(m_thiSellBtn, &QPushButton::clicked, this, [this] { buyOrSellAction(1); });
    connect(m_lockScreenBtn, &QPushButton::clicked, this, &QVBuyAndSellTradeVC::lockScreenAction);

    if (m_showType == 1)
        fiveLevVC();
}

QVFiveLevVC* QVBuyAndSellTradeVC::fiveLevVC()
{
    if (!m_fiveLevVC) {
        m_fiveLevVC = QVFiveLevVC::initWithMarketType(m_tradeType, this);
        m_fiveLevVC->setFiveLevDelegate(this);
        m_fiveLevVC->setVisible(m_showType == 1);
    }
    return m_fiveLevVC;
}

QVPrePostTradeVC* QVBuyAndSellTradeVC::prePostTradeVC()
{
    if (!m_prePostTradeVC) {
        m_prePostTradeVC = new QVPrePostTradeVC();
        m_prePostTradeVC->setSelectTypeBlock([self = QPointer<QVBuyAndSellTradeVC>(this)](int, int) {
            if (self)
                self->tradingTimeConfirmation();
        });
        m_prePostTradeVC->selectDealTime(m_chosenSession);
        m_prePostTradeVC->setParent(this);
        m_prePostTradeVC->hide();
    }
    return m_prePostTradeVC;
}

QVSearchVC* QVBuyAndSellTradeVC::searchVC()
{
    if (!m_searchVC) {
        m_searchVC = new QVSearchVC();
        m_searchVC->setSearchDelegate(this);
    }
    return m_searchVC;
}

int QVBuyAndSellTradeVC::sessionChoice() const
{
    return m_prePostTradeVC ? m_prePostTradeVC->dealSessionType() : m_chosenSession;
}

void QVBuyAndSellTradeVC::chooseSession(int session)
{
    m_chosenSession = session;
    prePostTradeVC()->selectDealTime(session);
}

void QVBuyAndSellTradeVC::setNeedHiddenTopView(bool hidden)
{
    m_needHiddenTopView = hidden;
    m_titLabel->setText(QVLocalizedString(qv::TicketRules::tradeTitleKey(m_markType)));
    m_styleBtn->setVisible(m_isShowDelBtn && !m_isFastTrade);
    m_delBtn->setVisible(m_isShowDelBtn && !m_isFastTrade);
    m_topView->setVisible(!hidden);
    layoutViews();
}

void QVBuyAndSellTradeVC::setIsShowDelBtn(bool show)
{
    m_isShowDelBtn = show;
    setNeedHiddenTopView(m_needHiddenTopView);
}

QVariantMap QVBuyAndSellTradeVC::getDealUserBehavior() const
{
    return {{QStringLiteral("code"), m_stockItem ? m_stockItem->securityCode() : QString()},
            {QStringLiteral("selectStyle"), m_showType},
            {QStringLiteral("moduleId"), m_tradeType == 2 ? 7 : m_tradeType == 1 ? 35 : 3}};
}

void QVBuyAndSellTradeVC::setDefaultTradeType()
{
    const int type = qv::TicketRules::defaultOrderType(m_markType);
    if (type < 0)
        return;
    m_entrustType = type;
    m_typeTextBox->setStringValue(QVLocalizedString(qv::TicketRules::orderTypeKey(type)));
}

void QVBuyAndSellTradeVC::reqBaseTradeInfo()
{
    if (m_isFastTrade || m_tradeType != 0 || currentStockIsGrteyCode())
        return;
    m_dataReq->reqForBasicDataTradeStatus(QString(), QString(), QString());
}

void QVBuyAndSellTradeVC::refreshTradeType()
{
    // The first pair of init notices after a (re)connection asks for the phase once more, even
    // when the load already asked; later notices do not.
    const QVSocketManager& m = QVSocketManager::shareSocketManager();
    if (m.hqInited() && m.ptInited() && !m_isFastTrade && m_isFisrtLoad) {
        m_isFisrtLoad = false;
        reqBaseTradeInfo();
    }
}

void QVBuyAndSellTradeVC::askQuoteDroppedOffline()
{
    if (!m_quoteAskedOffline || !QVSocketManager::shareSocketManager().hqInited())
        return;
    m_quoteAskedOffline = false;
    if (m_stockItem && !m_codeTextBox->stringValue().isEmpty())
        m_dataReq->requestStockPrice(&*m_stockItem, true);
}

void QVBuyAndSellTradeVC::subscribeDroppedOffline()
{
    if (!m_pushAskedOffline || !QVSocketManager::shareSocketManager().hqPushInited())
        return;
    m_pushAskedOffline = false;
    if (!m_orderedItem && !m_levItem)
        return;
    unorderStock();
    subscriptionPrice();
}

void QVBuyAndSellTradeVC::placeOrderStyleSelectType(int type)
{
    m_showType = type;
    buyOrSellBtnAction(type != 0 ? true : m_isBuy);
    if (type == 1) {
        fiveLevVC()->show();
        if (m_stockItem && !m_codeTextBox->stringValue().isEmpty())
            fiveLevVC()->setStockItem(*m_stockItem);
    } else if (m_fiveLevVC) {
        m_fiveLevVC->hide();
    }
    m_numberTextBox->setNeedLock(type == 0);
    maxPanelFollowDirection();
    setCurrentDealTypeUIState();
    setPriceTxtCopriceState();
    if (m_gates)
        m_gates->typeChanged();
    layoutViews();
}

void QVBuyAndSellTradeVC::chooseStyle(int type)
{
    if (type < 0 || type > 2)
        return;
    placeOrderStyleSelectType(type);
    if (BuyOrSellTradeViewDelegate* d = m_delegate.get())
        d->ticketDidChooseStyle(this, type);
}

QStringList QVBuyAndSellTradeVC::stylePictures()
{
    return {QStringLiteral("QVPanel_trade1"), QStringLiteral("QVPanel_trade2"), QStringLiteral("QVPanel_trade3")};
}

QPoint QVBuyAndSellTradeVC::stylePopOrigin(const QRect& buttonGlobal, int screenRight)
{
    int x = buttonGlobal.x();
    if (x + kStylePopWidth > screenRight)
        x -= kStylePopWidth;
    return QPoint(x, buttonGlobal.bottom() + 1);
}

void QVBuyAndSellTradeVC::showStyleChooser()
{
    QToolTip::hideText();
    if (!m_stylePop) {
        m_stylePop = new QVPopWindow(QRect(0, 0, kStylePopWidth, kStylePopHeight), window());
        m_stylePop->setObjectName(QStringLiteral("ticketStylePopWindow"));
        m_stylePop->setPopDelegate(this);
    }
    if (!m_stylePopVC) {
        m_stylePopVC = QVPanelTabVC::createPanelTabWithImageArray(stylePictures());
        m_stylePopVC->setGeometry(0, 0, kStylePopWidth, kStylePopHeight);
        m_stylePopVC->setItemSelIndexBlock([self = QPointer<QVBuyAndSellTradeVC>(this)](int index) {
            if (!self)
                return;
            if (self->m_stylePop)
                self->m_stylePop->popDownWindow();
            self->chooseStyle(index);
        });
        m_stylePop->setContentView(m_stylePopVC);
    }
    m_stylePop->resize(kStylePopWidth, kStylePopHeight);
    const QRect global(m_styleBtn->mapToGlobal(QPoint(0, 0)), m_styleBtn->size());
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int screenRight = screen ? screen->geometry().right() + 1 : 1 << 20;
    m_stylePop->setFrameTopLeftPoint(stylePopOrigin(global, screenRight));
    m_stylePopVC->setSelectIndex(m_showType);
    m_stylePop->popUpKeyWindow();
    m_stylePopVC->reloadData();
}

void QVBuyAndSellTradeVC::lockScreenAction()
{
    if (!QVTicketServices::current().hasLoginStockAccount())
        QVTicketServices::current().unlockTrade(m_tradeType);
}

void QVBuyAndSellTradeVC::lev2SwitchAction(qint64 mask)
{
    setPriceTxtCopriceState();
    if (!m_stockItem
        || !CommonTools::shouldRefreshHQPermissinForMarketStockType(mask, int(m_stockItem->marketType()),
                                                                    int(m_stockItem->stockType())))
        return;
    // The topics of the old permission go; Hong Kong and US securities come back with the new
    // one (an A-share stays as it is until it is loaded again).
    unorderStock();
    if (m_markType != 0 && m_markType != 2)
        return;
    UserModel& user = UserModel::currentUser();
    const bool entitled = (m_markType == 0 && user.canReadLv2())
                          || (m_markType == 2 && user.marketPermission().displayUSMarket);
    if ((mask & 3) && entitled) {
        m_spreadCode.clear();
        m_dataReq->requestStockPrice(&*m_stockItem, true);
    }
    // Another change that concerns the security (the overnight list, a US level, option quotes)
    // keeps its live price: the subscription follows the permission in force, or stays dropped
    // when pushes no longer apply.
    if (!(mask & 3) || entitled)
        subscriptionPrice();
}

void QVBuyAndSellTradeVC::upDatePrice()
{
    if (m_stockItem) {
        const QVStockItem stock = *m_stockItem;
        if (auto* d = m_delegate.get())
            d->comboBoxEditVC(this, stock);
        // The same security again keeps what the user typed.
        requestStockBaseInfo(stock);
        m_spreadCode.clear();
        if (m_stockItem)
            m_dataReq->requestStockPrice(&*m_stockItem, true);
    }
    setCondiOrderIsEnabled();
}

void QVBuyAndSellTradeVC::defaultSettingStyle(const QColor& color)
{
    m_numberTextBox->resignFirstResponder();
    m_codeTextBox->becomeFirstResponder();
    if (m_showType == 0)
        m_buyOrSellBtn->setProperty("focusBorder", color);
}

void QVBuyAndSellTradeVC::observeWhileShown(bool on)
{
    QVNotificationCenter& c = QVNotificationCenter::defaultCenter();
    const QStringList names{QStringLiteral("priceTitleSetKey"), QStringLiteral("dealOrderBuySell"),
                            QStringLiteral("KQVWhiteListQueryInnerTestNotification"),
                            QStringLiteral("KQVNotificationHqInitSuccess"), QStringLiteral("KQVNotificationPtInitSuccess"),
                            QStringLiteral("KSMarketOpenTypeNotification"), QStringLiteral("QVRefreshDealLockKey"),
                            QStringLiteral("KQVNotificationHqPushInitSuccess")};
    for (const QString& n : names)
        c.removeObserver(this, n);
    if (!on)
        return;
    c.addObserver(this, names[0], [this](const QVNotification& n) {
        if (n.object() != this)
            priceTitleChange(false);
    });
    // Order notices come in bursts (the order's own answer, each status push, a cancel): the old
    // maxima go at once unless the notice keeps them, and one request follows the burst.
    c.addObserver(this, names[1], [this](const QVNotification& n) {
        if (!n.userInfo.value(QStringLiteral("object")).toBool()) {
            clearMaxPanel();
            maxPanelFollowDirection();
        }
        requestedBiggestSellOrBuy();
    });
    // The white list answered: the attached order starts again, then the session button.
    c.addObserver(this, names[2], [this](const QVNotification&) {
        if (m_gates)
            m_gates->attachedBox()->initExtraCondition();
        setCurrentDealTypeUIState();
    });
    c.addObserver(this, names[3], [this](const QVNotification&) {
        askQuoteDroppedOffline();
        if (m_tradeType == 0)
            refreshTradeType();
    });
    if (m_tradeType == 0)
        c.addObserver(this, names[4], [this](const QVNotification&) { refreshTradeType(); });
    c.addObserver(this, names[5], [this](const QVNotification&) {
        if (m_stockItem)
            changeTradeTypeAction();
    });
    c.addObserver(this, names[7], [this](const QVNotification&) { subscribeDroppedOffline(); });
    c.addObserver(this, names[6], [this](const QVNotification&) {
        const bool wasUnlocked = m_shownUnlocked;
        buyOrSellBtnAction(m_isBuy);
        // The account's figures may be shown now (an unlock, or the end of the new-device check
        // that held them back): 可买 and 可卖 are asked without waiting for an edit. The request
        // shares the debounce with the order notice that follows an unlock.
        if (QVDealCommon::currentDealStateAllowShowData(m_tradeType))
            requestedBiggestSellOrBuy();
        // Just unlocked: the keyboard goes to the field the order needs next, unless the trader
        // is typing elsewhere in this window.
        if (!wasUnlocked && m_shownUnlocked && isVisible()) {
            QWidget* focus = window()->focusWidget();
            if (!focus || isAncestorOf(focus) || !qobject_cast<QLineEdit*>(focus))
                judgeSelectedTextFiled();
        }
    });
}

bool QVBuyAndSellTradeVC::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        auto* button = qobject_cast<QPushButton*>(watched);
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && button && button->isVisible() && button->isEnabled()
            && (button == m_buyOrSellBtn || button == m_thiBuyBtn || button == m_thiSellBtn || button == m_lockScreenBtn)) {
            if (!m_confirmOpen)
                button->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void QVBuyAndSellTradeVC::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    priceTitleChange(false);
    observeWhileShown(true);
    askQuoteDroppedOffline();
    subscribeDroppedOffline();
    // Whether the member may sell Hong Kong stocks short (kept for the short-selling check).
    if (m_tradeType == 0)
        m_dataReq->getTradePermission();
    if (m_isFastTrade && m_tradeType == 0 && !currentStockIsGrteyCode())
        m_dataReq->reqForBasicDataTradeStatus(QString(), QString(), QString());
    buyOrSellBtnAction(m_isBuy);
    requestedBiggestSellOrBuy();
    layoutViews();
}

void QVBuyAndSellTradeVC::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    observeWhileShown(false);
    if (m_isFastTrade) {
        m_stockItem.reset();
        selectRowChangeType(0);
    }
    defaultSettingStyle(Qt::transparent);
    if (m_isFastTrade)
        removePlaceOrderData();
    // Nothing the ticket opened stays on screen without it.
    if (m_confirmOpen)
        if (const auto& close = QVTicketServices::current().closeConfirmation)
            close(this);
    m_gates->disclosures()->closeSheet();
}

void QVBuyAndSellTradeVC::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    if (m_tmpView) {
        m_tmpView->setBorderColor(qv::themeColor(QStringLiteral("kTheme_trade_borderColor")));
        m_tmpView->resignFirstResponder();
    }
}

void QVBuyAndSellTradeVC::applyStyleColors()
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, qv::themeColor(QStringLiteral("kTheme_kmain_bg")));
    setPalette(pal);
    m_priceTitle->setStyleSheet(QStringLiteral("QPushButton{color:%1;border:none;background:transparent;text-align:left;}")
                                    .arg(qv::themeColor(QStringLiteral("kTheme_t_secondary")).name()));
    m_amountTit->setStyleSheet(
        QStringLiteral("color:%1;background:transparent;").arg(qv::themeColor(QStringLiteral("kTheme_t_secondary")).name()));
    const QColor glyph = qv::themeColor(QStringLiteral("kTheme_t_main"));
    m_styleBtn->setIcon(qv::ticketIcon(QStringLiteral("QVStock_Panel_setter"), qv::TicketGlyph::Style, glyph));
    m_delBtn->setIcon(qv::ticketIcon(QStringLiteral("QVPanel_closed"), qv::TicketGlyph::Close, glyph));
    m_prePostTradeBtn->setIcon(qv::ticketIcon(QStringLiteral("QVTrade_set_maket"), qv::TicketGlyph::Style, glyph));
}

void QVBuyAndSellTradeVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutViews();
}

bool QVBuyAndSellTradeVC::event(QEvent* event)
{
    // The attached-order form came or went: the rows and the book make room for it.
    if (event->type() == QEvent::LayoutRequest) {
        layoutViews();
        update();
    }
    return QWidget::event(event);
}

void QVBuyAndSellTradeVC::layoutViews()
{
    // A ticket shorter than its rows (the fast trade window's column) closes the gaps between
    // them, so that its buttons and the condition-order entrance stay inside.
    // While a price warning shows, the host is told the height the rows need with their gaps
    // closed, so that it can make room (and is told 0 when the warning goes).
    // The height told is that of the rows with the margin hint's line kept, whatever the last
    // layout chose, so that it does not change with the choice it leads to.
    m_reserveMarginLine = true;
    const int needed = m_priceWarningHeight > 0 ? layoutRows(6, 4) : 0;
    int bottom = layoutRows(10, kRowGap);
    // A column still too short closes them further, to 2 (4 while a price warning stands over
    // the price row; a name on its own line under the code to nothing), the first row moving up
    // with them.
    const int leastGap = m_nameUnder ? 0 : m_priceWarningHeight > 0 ? 4 : 2;
    const auto closeGaps = [&] {
        for (int gap = kRowGap - 1; bottom > height() && height() > 0 && gap >= leastGap; --gap)
            bottom = layoutRows(gap >= 4 ? 6 : gap + 2, gap);
    };
    closeGaps();
    // Where even the least gaps leave no room for the margin hint's own line (a template's short
    // ticket), the hint takes its line only while it shows, so that the buttons and the
    // condition-order entrance stay inside.
    if (bottom > height() && height() > 0) {
        m_reserveMarginLine = false;
        bottom = layoutRows(10, kRowGap);
        closeGaps();
    }
    if (needed != m_neededHeight) {
        m_neededHeight = needed;
        if (auto* d = m_delegate.get())
            d->ticketNeedsHeight(this, needed);
    }
}

int QVBuyAndSellTradeVC::layoutRows(int firstRowTop, int rowGap)
{
    int y = 0;
    if (!m_needHiddenTopView) {
        m_topView->setGeometry(0, 0, width(), kTopBarHeight);
        m_titLabel->setGeometry(10, 0, 200, kTopBarHeight);
        m_delBtn->setGeometry(width() - 30, 0, 30, 30);
        m_styleBtn->setGeometry(width() - (m_delBtn->isVisible() ? 60 : 30), 0, 30, 30);
        y = kTopBarHeight;
    }
    const int left = 10;
    const int reserved = m_gates ? m_gates->reservedWidth() : 0;
    // The security's name follows the code field and reads whole: the code field gives up its
    // room, down to what its code needs, before the name is cut, and a name cut even then ends in
    // an ellipsis with the whole name as its tip. An order type's alarm icon before the name takes
    // its room from the code field too.
    const int iconRoom = m_typeTipBtn ? 18 + 4 : 0;
    const QFontMetrics nameMetrics(m_nameFont);
    const int nameNeed = nameMetrics.horizontalAdvance(m_nameFull) + 2;
    // The code field's least width shows its code whole at the field's own size (a code is what
    // the user typed and reads back: it is never drawn smaller to make room for the name, which
    // steps down or is cut instead); the icon, when there is one, follows the field closer than
    // the name does.
    const QString codeText = m_codeTextBox->stringValue().isEmpty() ? QStringLiteral("00000") : m_codeTextBox->stringValue();
    const int codeWhole = m_codeTextBox->widthShowingWhole(codeText, m_codeTextBox->basePixels());
    const int codeGap = m_typeTipBtn ? 2 : 6;
    int inputsWidth = m_showType == 1 ? std::min(260, std::max(200, width() / 2)) : width() - 2 * left - reserved;
    if (m_showType == 1 && reserved > 0) {
        // Beside the book, the inputs end before an attached-order form on the right.
        inputsWidth = std::max(0, std::min(inputsWidth, width() - reserved - left - 6));
    } else if (m_showType == 1) {
        // The name row may take some of the book's width, as long as the book keeps enough to
        // read its levels. A code field as wide as a name (a US option's shows the option's
        // name) leaves the name too little room beside it even then: the name takes its own line
        // under the code, and the column widens only as far as the longer of the two lines.
        const int rowNeed = kTitleWidth + codeWhole + codeGap + iconRoom + nameNeed;
        const int most = std::min(260, width() - left - 12 - kTicketBookReadableWidth);
        const int leadNeed = QFontMetrics(m_nameFont).horizontalAdvance(m_nameFull.left(4)) + 2;
        const int besideAtMost = most - kTitleWidth - std::min(most - kTitleWidth, codeWhole) - codeGap - iconRoom;
        const int need = rowNeed > most && (besideAtMost < leadNeed || (isUSOption() && besideAtMost < nameNeed))
                             ? kTitleWidth + std::max(codeWhole, iconRoom + nameNeed)
                             : rowNeed;
        if (need > inputsWidth && most > inputsWidth)
            inputsWidth = std::min(need, most);
    }
    m_inputsWidth = inputsWidth;
    y += firstRowTop;
    m_tradeDireTabView->setVisible(m_showType == 0);
    if (m_showType == 0) {
        m_tradeDireTabView->setGeometry(left, y, inputsWidth, 22);
        y += 22 + rowGap;
    }
    const int fieldX = left + kTitleWidth;
    const int fieldW = inputsWidth - kTitleWidth;
    const int codeMin = std::min(fieldW, codeWhole);
    const int codeMax = std::max(codeMin, m_showType == 1 ? 145 : 125);
    // Where the room beside the code would show fewer than four characters of the name (a narrow
    // workspace card), or a code field holding a US option's name leaves the name too little room
    // to read whole beside it, the name takes its own line under the code, its icon before it.
    const int leadNeed = nameMetrics.horizontalAdvance(m_nameFull.left(4)) + 2;
    const int beside = fieldW - codeMin - codeGap - iconRoom;
    const bool nameUnder = (beside < leadNeed || (isUSOption() && beside < nameNeed)) && fieldW - iconRoom >= leadNeed;
    m_nameUnder = nameUnder;
    const int codeW = nameUnder ? std::min(fieldW, codeMax)
                                : std::clamp(fieldW - codeGap - iconRoom - nameNeed, codeMin, codeMax);
    m_codeTit->setGeometry(left, y, kTitleWidth, kRowHeight);
    m_codeTextBox->setGeometry(fieldX, y, codeW, kRowHeight);
    // The line is as tall as the name's strokes, not its font's whole leading.
    const int nameLineHeight = std::max(18, nameMetrics.tightBoundingRect(m_nameFull).height() + 1);
    const int nameY = nameUnder ? y + kRowHeight : y;
    const int nameH = nameUnder ? nameLineHeight : kRowHeight;
    int nameX = nameUnder ? fieldX : fieldX + codeW + codeGap;
    if (m_typeTipBtn) {
        // The order type's alarm icon ends 4 before the name, its centre 1 below the name's.
        m_typeTipBtn->setGeometry(nameX, nameY + (nameH - 18) / 2 + 1, 18, 18);
        nameX += 18 + 4;
    }
    const int nameW = std::max(0, inputsWidth + left - nameX);
    m_nameLabel->setGeometry(nameX, nameY, nameW, nameH);
    if (nameUnder)
        y += nameLineHeight;
    // A name longer than its room steps down a pixel at a time to 10 pixels, then is cut with
    // the whole name as its tip.
    const qv::NameFit fit = qv::fitName(m_nameFull, m_nameFont, std::max(0, nameW - 2), 10);
    m_nameLabel->setFont(fit.font);
    m_nameLabel->setText(fit.text);
    m_nameLabel->setToolTip(m_nameFull);
    y += kRowHeight + rowGap;
    const int typeW = m_showType == 1 ? 95 : 85;
    m_typeTit->setGeometry(left, y, kTitleWidth, kRowHeight);
    // The session button stands 4 after the type field, inside the inputs' column: in a narrow
    // card the field gives up the room.
    const int sessionRoom = m_prePostTradeBtn->isHidden() ? 0 : 4 + 20;
    const int typeFieldW = std::max(0, std::min(typeW + 50, fieldW - sessionRoom));
    m_typeTextBox->setGeometry(fieldX, y, typeFieldW, kRowHeight);
    m_prePostTradeBtn->setGeometry(fieldX + typeFieldW + 4, y + 3, 20, 20);
    y += kRowHeight + rowGap;
    const bool priceless = qv::TicketRules::isPriceless(m_entrustType);
    m_priceTitle->setVisible(!priceless);
    m_priceTextBox->setVisible(!priceless);
    if (!priceless) {
        // The band line sits in the price row's enlarged top margin, its help icon just before it.
        const int margin = priTopMargin() - (m_showType == 1 ? 17 : 15);
        int above = y - rowGap; // the lowest edge of what stands over the price row
        if (!m_bidScopeTit->isHidden()) {
            // The band line keeps its room when the rows close up.
            const int typeBottom = y - rowGap;
            m_bidScopeTit->setGeometry(fieldX, typeBottom + 3, fieldW, 16);
            m_firTipBtn->setGeometry(fieldX - 20, typeBottom + 2, 20, 20);
            y = typeBottom + kRowGap;
            above = typeBottom + 3 + 16;
        }
        y += margin;
        // A price warning takes the room it needs over the field.
        if (m_priceWarningHeight > 0)
            y = std::max(y, above + m_priceWarningHeight + 4);
        m_priceTitle->setGeometry(left, y, kTitleWidth, kRowHeight);
        m_priceTextBox->setGeometry(fieldX, y, fieldW, kRowHeight);
        y += kRowHeight + rowGap;
    } else {
        // A type without a price (market, auction) leaves the price row's room empty: the rows
        // and buttons under it stay where they were, so that a click aimed at one just after the
        // type menu closed lands on it.
        y += priTopMargin() - (m_showType == 1 ? 17 : 15) + kRowHeight + rowGap;
    }
    m_numTit->setGeometry(left, y, kTitleWidth, kRowHeight);
    m_numberTextBox->setGeometry(fieldX, y, fieldW, kRowHeight);
    y += kRowHeight + 6;
    if (m_maxCanBuySellView) {
        const int h = m_showType == 0 ? QVMaxCanBuySellView::kOneSideHeight : QVMaxCanBuySellView::kBothSidesHeight;
        m_maxCanBuySellView->setGeometry(left, y, inputsWidth, h);
        y += h + 2;
    }
    // The caption reads whole before a figure, the figure starting with the other fields or
    // after the caption when that is wider than their titles; a figure that then has no room
    // beside it goes on its own line under the caption. Without a figure the amount's own text
    // (the title) stands with the fields.
    const int amountTitW = QFontMetrics(m_amountTit->font()).horizontalAdvance(m_amountTit->text()) + 2;
    const int amountX = std::max(fieldX, left + amountTitW + 6);
    m_amountUnder = !m_amountTit->isHidden() && amountFigureUnder(inputsWidth);
    m_amountTit->setGeometry(left, y, amountTitW, 18);
    if (m_amountTit->isHidden()) {
        m_amountLabel->setGeometry(fieldX, y, fieldW, 18);
    } else if (m_amountUnder) {
        y += 18;
        m_amountLabel->setGeometry(fieldX, y, fieldW, 18);
    } else {
        m_amountLabel->setGeometry(amountX, y, std::max(0, left + inputsWidth - amountX), 18);
    }
    y += 20;
    // The margin hint's line is kept whether it shows or not, so that its coming and going never
    // moves the rows (a click aimed at a field lands on it), unless the column has no room for it.
    if (m_reserveMarginLine || !m_marginTip->isHidden()) {
        m_marginTip->setGeometry(fieldX, y, fieldW, 16);
        y += 18;
    }
    y += 4;
    const int buttonH = 32;
    const int gap = m_showType == 2 ? 8 : 24;
    if (m_showType == 0) {
        m_buyOrSellBtn->setGeometry(left, y, inputsWidth, buttonH);
    } else {
        const int w = (inputsWidth - gap) / 2;
        m_thiBuyBtn->setGeometry(left, y, w, buttonH);
        m_thiSellBtn->setGeometry(left + w + gap, y, inputsWidth - w - gap, buttonH);
    }
    m_lockScreenBtn->setGeometry(left, y, inputsWidth, buttonH);
    int bottom = y + buttonH;
    if (m_gates) {
        // Where the cross line between inputs and book stands: in the fast trade window the
        // attached form takes the room right of it.
        m_gates->attachedBox()->crossLineX = left + std::min(260, std::max(200, width() / 2)) + 6;
        m_gates->layoutInTicket(QRect(left, y + buttonH + 8, inputsWidth, 22), m_needHiddenTopView ? 0 : kTopBarHeight);
        bottom = y + buttonH + 8 + 22;
    }
    if (m_fiveLevVC) {
        const int bookX = left + inputsWidth + 12;
        const int top = m_needHiddenTopView ? 0 : kTopBarHeight;
        // The book takes what the attached-order form leaves, and steps aside when that is too
        // little to read a level.
        const int bookW = std::max(0, width() - reserved - bookX);
        m_fiveLevVC->setGeometry(bookX, top + 10, bookW, std::max(0, height() - top - 10));
        if (m_showType == 1)
            m_fiveLevVC->setVisible(reserved == 0 || bookW >= kTicketBookMinimumWidth);
    }
    return bottom;
}

void QVBuyAndSellTradeVC::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), qv::themeColor(QStringLiteral("kTheme_kmain_bg")));
    if (!m_needHiddenTopView) {
        p.fillRect(QRect(0, 0, width(), kTopBarHeight), qv::themeColor(QStringLiteral("kTheme_bgView")));
        p.setPen(qv::themeColor(QStringLiteral("kTheme_l_main")));
        p.drawLine(0, kTopBarHeight - 1, width(), kTopBarHeight - 1);
    }
    if (m_showType == 1 && m_fiveLevVC && !m_fiveLevVC->isHidden()) {
        // The cross line between inputs and book.
        p.setPen(qv::themeColor(QStringLiteral("kTheme_l_main")));
        const int x = m_fiveLevVC->geometry().left() - 6;
        p.drawLine(x, m_fiveLevVC->geometry().top(), x, height() - 10);
    }
}

QString QVBuyAndSellTradeVC::nameText() const
{
    return m_nameFull;
}

void QVBuyAndSellTradeVC::setNameText(const QString& name)
{
    m_nameFull = name;
    layoutViews();
}

void QVBuyAndSellTradeVC::setStockNameText(const QVStockItem& stock)
{
    setNameText(qv::securityDisplayName(stock.securityCode(), stock.exchangeType(), stock.name()));
}

bool QVBuyAndSellTradeVC::amountFigureUnder(int inputsWidth) const
{
    const int left = 10;
    const int amountTitW = QFontMetrics(m_amountTit->font()).horizontalAdvance(m_amountTit->text()) + 2;
    const int amountX = std::max(left + kTitleWidth, left + amountTitW + 6);
    const int figureW = QFontMetrics(m_amountLabel->font()).horizontalAdvance(m_amountLabel->text()) + 2;
    return amountX + figureW > left + inputsWidth;
}

void QVBuyAndSellTradeVC::syncAmountTitle()
{
    const bool figure = !m_amountLabel->isHidden() && m_amountLabel->text() != m_amountTit->text();
    const bool under = figure && amountFigureUnder(m_inputsWidth);
    if (figure == !m_amountTit->isHidden() && under == m_amountUnder)
        return;
    m_amountTit->setVisible(figure);
    layoutViews();
}

QString QVBuyAndSellTradeVC::orderAmountText() const
{
    return m_amountLabel->text();
}

bool QVBuyAndSellTradeVC::marginTipShown() const
{
    return !m_marginTip->isHidden();
}

QString QVBuyAndSellTradeVC::priceTitleText() const
{
    return m_priceTitle->text();
}

int QVBuyAndSellTradeVC::priTopMargin() const
{
    if (!m_bidScopeTit->isHidden())
        return 26;
    return m_showType == 1 ? 17 : 15;
}

QString QVBuyAndSellTradeVC::posPriceLimitText() const
{
    return m_bidScopeTit->isHidden() ? QString() : m_bidScopeTit->text();
}

QStringList QVBuyAndSellTradeVC::searchRowCodes() const
{
    QStringList out;
    for (const auto& m : m_resultArr)
        if (m)
            out << m->securityCode();
    return out;
}
