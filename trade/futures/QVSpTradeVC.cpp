/*
 * Runs an order ticket for futures contracts that can be drawn in four layouts, from a narrow form
 * to one with an order book beside or under it. The ticket's state lives in the SpTicketModel held
 * by m_req: widget handlers change the model and then call refreshFromModel(), which writes the
 * model back into the widgets and lays them out. Contracts reach m_req from the host, the code
 * field's drop-down or a click in a book. An order runs from tradeBuySellAction() through
 * m_req->press() to showOutcome(), which reports a refusal, opens the confirmation window or ends
 * with the order sent. A layout change goes through placeOrderStyleSelectType(), which sets the
 * model's layout first because the steps after it read it.
 */
#include "trade/futures/QVSpTradeVC.h"
#include "data/clock/QVTimestamper.h"

#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "core/common/CommonTools.h"
#include "core/config/QVClientConfig.h"
#include "core/diagnostics/QVZHelper.h"
#include "data/center/QVDataCenter.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/UserModel.h"
#include "net/trade/QVTradeServices.h"
#include "quote/QVFiveLevelVC.h"
#include "ui/panels/QVPanelTabVC.h"
#include "trade/futures/QVSpAffirmPopWC.h"
#include "ui/controls/QVWindowPlacement.h"
#include "trade/futures/QVSpViewKit.h"
#include "models/trade/rules/QVDealCommon.h"
#include "trade/gates/QVOrderGateServices.h"
#include "trade/gates/QVRiskDisclosureGate.h"
#include "trade/rules/QVTradeMaskView.h"
#include "ui/controls/DrawViewBgColor.h"
#include "ui/controls/QVTipsButton.h"
#include "trade/ticket/QVFiveLevVC.h"
#include "trade/ticket/QVTicketServices.h"
#include "ui/trade/QVTradeDireTabView.h"
#include "trade/quantity/QVDealNumLockPopVC.h"
#include "trade/quantity/QVMaxCanBuySellView.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include "ui/grid/QVNumberFit.h"
#include "core/theme/QVAppFont.h"

#include <QFontMetricsF>

using namespace qv::spkit;
using qv::SpTicketModel;
using qv::SpTicketRules;

namespace {

constexpr int kTicketRowHeight = 24;
// The least width of the row titles; layoutViews() widens them when a translated title needs more.
constexpr int kTicketTitleWidth = 30;
// The greatest width of a row's field; layoutViews() narrows it when wide titles leave less room
// in the 180-point form.
constexpr int kCodeBgWidth = 130;
// Height of the order book strip at the bottom of layout 3. The order buttons are placed above it,
// so both the strip and btnY in layoutViews() depend on this value.
constexpr int kBookStripHeight = 100;

// Milliseconds from a steady timer, not from the wall clock, so a change of the system time does
// not move it. The timer starts at the first call, which therefore returns about 1000000 and not
// 0; only differences between two readings mean anything.
qint64 ticketClockMs()
{
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer.elapsed() + 1000000;
}

// Gives the model its access to preferences, clock, date and account state as functions, so the
// model itself needs none of those classes. The functions capture tradeType by value because they
// are used long after this call has returned.
SpTicketModel::Services ticketServices(qint64 tradeType)
{
    SpTicketModel::Services s;
    s.preference = [](const QString& key) { return QVPreferenceManager::getPreferenceValueByKey(key); };
    s.setPreference = [](const QString& key, const QVariant& v) { QVPreferenceManager::setPreferenceValue(v, key); };
    s.clock = [] {
        // The hook is looked up at every reading, so a clock installed later takes effect at once;
        // without one the steady timer above answers.
        const auto& clock = QVTicketServices::current().clockMs;
        return clock ? clock() : ticketClockMs();
    };
    s.today = [] { return QVTimestamper::shareTimestamper().serverDate(); };
    s.accountUnlocked = [] { return UserModel::currentUser().hasLoginStockSpAccount(); };
    s.marketOrderReminderStops = [tradeType](int orderType) {
        // Only a market order can be stopped here. For another order type, or with no reminder
        // installed, the result is false and the reminder is not called.
        const auto& reminder = QVTicketServices::current().marketOrderReminder;
        return reminder && orderType == SpTicketRules::kMarket && reminder(orderType, int(tradeType));
    };
    return s;
}

// Order confirmation is on unless the preference is stored and reads as 0. A preference that was
// never stored counts as on, so a new user is asked before an order goes out.
bool ticketConfirmationOn()
{
    const QVariant pref =
        QVPreferenceManager::getPreferenceValueByKey(QString::fromLatin1(QVPreferenceManager::kOrderConfirmation));
    return !pref.isValid() || pref.toInt() != 0;
}

// Lets the button titles of layout 3 show "0" where the quote or the price field has no price yet.
QString priceOr0(const QString& price)
{
    return price.isEmpty() ? QStringLiteral("0") : price;
}


} // namespace

// ---------------------------------------------------------------- metrics

SpLayoutMetrics SpLayoutMetrics::of(int layout, int orderType, bool hiddenTopView)
{
    // Fields not set below keep the defaults of the struct, which stand for layout 0; the branches
    // change only what differs in layouts 2 and 3. Order type matters as well as layout: in layout
    // 3 a limit order gets a priTopMargin of 27 and the other types -12. The metrics therefore
    // have to be computed again when the type changes, as dealTypeAction() does.
    SpLayoutMetrics m;
    const bool limit = orderType == SpTicketRules::kLimit;
    m.topHeight = hiddenTopView ? 0 : 30;
    m.priTopMargin = limit ? 54 : 24;
    m.ageTitTopMargin = limit ? 85 : 55;
    if (layout == 2) {
        m.codeTitTop = 41;
        m.buyBtnLeft = 60;
        m.buyBtnWidth = 112;
        m.lockBtnLeft = 60;
        m.lockBtnWidth = 105;
        m.typeTitTopMargin = 80;
    } else if (layout == 3) {
        m.numLockWidth = 20;
        m.buyBtnWidth = 104;
        m.buyBtnHeight = 40;
        m.sellBtnLeft = 16;
        m.sellBtnWidth = 104;
        m.sellBtnHeight = 40;
        m.lockBtnLeft = 98;
        m.lockBtnWidth = 164;
        m.typeTitLeftMargin = 175;
        m.typeTitTopMargin = 12;
        m.priTopMargin = limit ? 27 : -12;
        m.numTitTop = 23;
        m.ageTitTopMargin = 28;
        m.codeLockWidthMargin = 20;
        m.marginBotton = 10;
    }
    return m;
}

// The size a host gives the module for a layout. Layout 0 has no case of its own and shares 180 x
// 310 with any number outside 1 to 3, in line with the constructor, which runs an unknown layout
// as 0.
QSize SpLayoutMetrics::moduleSize(int layout)
{
    switch (layout) {
    case 1: return {420, 310};
    case 2: return {180, 330};
    case 3: return {362, 358};
    default: return {180, 310};
    }
}

// The position in this list is the layout number: the picker reports the index of the clicked
// image and selectChangeStyleAction() passes it straight to placeOrderStyleSelectType().
// Reordering the images would make a picture open a different layout.
QStringList SpLayoutMetrics::pickerImages()
{
    return {QStringLiteral("QVPanel_trade3"), QStringLiteral("QVPanel_trade4"), QStringLiteral("QVPanel_trade1"),
            QStringLiteral("QVPanel_trade5")};
}

// ---------------------------------------------------------------- creation

QVSpTradeVC* QVSpTradeVC::initWithMarketWithType(qint64 layout, qint64 tradeType, bool isFast, QWidget* parent)
{
    return new QVSpTradeVC(layout, tradeType, isFast, parent);
}

// The steps depend on each other: m_req has to exist before the widgets are refreshed, and the
// widgets before placeOrderStyleSelectType() shows, hides and places them. The callbacks set on
// m_req can lead to refreshFromModel(), which returns early as long as the code field has not been
// built.
QVSpTradeVC::QVSpTradeVC(qint64 layout, qint64 tradeType, bool isFast, QWidget* parent)
    : QWidget(parent), m_layout(layout), m_tradeType(tradeType), m_isFast(isFast)
{
    setObjectName(QStringLiteral("QVSpTradeVC"));
    // A layout outside 0 to 3 runs as layout 0 in the model, while m_layout keeps the number the
    // host gave. With 7, the model works with 0 and the host still gets 7 back in the card data.
    const int effective = layout >= 0 && layout <= 3 ? int(layout) : 0;
    SpTicketModel::Services services = ticketServices(tradeType);
    // The derivatives and virtual-asset assessments the contract needs before an order opens.
    services.assessmentStops = [this](bool isBuy, int shortType) {
        // m_req is tested because this function is made before m_req and handed to its
        // constructor. Without an installed check, or without a contract, nothing stops the order
        // here.
        const auto& checks = QVOrderGateServices::current().knowledgeChecks;
        return checks && m_req && m_req->contract() && checks(*m_req->contract(), isBuy, shortType);
    };
    m_req = std::make_unique<QVSpTicketRequests>(effective, std::move(services), this);
    // Reads the presets at each call and not once at creation, so presets changed in the settings
    // are used by a ticket that is already open.
    m_req->model().buyPresets = [tradeType] { return SpTicketRules::presetsOr(QVDealCommon::preferenceNumValue(int(tradeType), true)); };
    m_req->onChanged = [this] { refreshFromModel(); };
    // The host's callback is tested when an order is accepted, not when this is set up, so the
    // host can install it after creating the ticket.
    m_req->onOrderAccepted = [this] {
        if (ordersSucessCallBack)
            ordersSucessCallBack();
    };
    // The outcome of an order can be unknown, which is neither acceptance nor refusal. The user
    // gets a notice with a single button, and the ticket's inputs are left as they are.
    m_req->onOrderStateUnknown = [](const QString& key) {
        auto& s = qv::TradeServices::current();
        if (s.waringPopWcWithTit)
            s.waringPopWcWithTit(QVLocalizedString("提示"), QVLocalizedString(key), QString(), QStringLiteral("QVTrade_alarm2"),
                                 {QVLocalizedString("确认")});
    };
    m_req->onSearchResults = [this](const QList<QVStockItem>& rows) { showSearchRows(rows); };
    // A contract's product information takes the keyboard to the price, or to the quantity once a
    // price stands, unless another ticket's lock change asked for it.
    m_req->onProductInfo = [this] {
        if (m_codeTxt->text().isEmpty() || model().lockNotified() || !isVisible())
            return;
        // The keyboard goes to the price only if its row is shown and still empty. With a price of
        // 100 already there, or with an order type that hides the row, it goes to the quantity.
        const bool toPrice = m_priceTxt->isVisibleTo(this) && m_priceBg->isVisibleTo(this) && m_priceTxt->text().isEmpty();
        (toPrice ? m_priceTxt : m_numTxt)->setFocus(Qt::OtherFocusReason);
    };
    buildViews();
    styleResetButton();
    // The reset button carries its colours inside a style sheet and the ticket paints others
    // itself, so a change of theme needs both the style sheet and a full refresh.
    qv::followTheme(this, [this] {
        styleResetButton();
        refreshFromModel();
    });
    placeOrderStyleSelectType(layout);
    refreshFromModel();
}

// The confirmation window and the style picker are created without a parent, so Qt's deletion of
// child widgets does not reach them and they are deleted by hand. The observers are removed first,
// so that no notification arrives at a ticket being taken down.
QVSpTradeVC::~QVSpTradeVC()
{
    QVNotificationCenter::defaultCenter().removeObserver(this);
    if (m_affirm)
        delete m_affirm;
    delete m_stylePop;
    // The drop-down's window belongs to the host window, which may outlive the ticket.
    if (m_popWindow) {
        // The delegate is cleared before the deletion, so the closing window cannot call back into
        // a ticket that is half destroyed. The pointer is a guarded one and reads null if the host
        // window has already deleted the drop-down.
        m_popWindow->setPopDelegate(nullptr);
        delete m_popWindow.data();
    }
}

// Creates the fixed widgets once and connects them; which of them show is decided by the layout,
// the account and the order type, and where they stand by layoutViews(). Children of a row frame
// move with that frame and are placed in its coordinates, while widgets made on the ticket itself
// use the ticket's. The direction tab, the masks, the books and the pop-ups are made later, on
// first use.
void QVSpTradeVC::buildViews()
{
    const QString secondary = QStringLiteral("kTheme_t_secondary");
    const QString main = QStringLiteral("kTheme_t_main");
    // The top bar carries the card's copy and paste menu; the ticket paints its band.
    m_topView = new DrawViewBgColor(QColor(Qt::transparent), this);
    m_topView->setObjectName(QStringLiteral("topView"));
    m_topView->setNeedRightMouseMenu(true);
    m_topView->setPanelCreateNeedDataBlock([this] { return panelCardData(); });
    m_topTit = label(QVLocalizedString("期货交易"), m_topView, "topTit", main);
    m_delBtn = imageButton(QStringLiteral("QVPanel_closed"), qv::TicketGlyph::Close, m_topView, "delBtn");
    m_styleBtn = imageButton(QStringLiteral("QVStock_Panel_setter"), qv::TicketGlyph::Style, m_topView, "setStyleBtn");
    m_styleBtn->setToolTip(QVLocalizedString("切换样式"));
    // The ticket does not remove itself: it posts the request with itself as the sender, and
    // whoever observes the notification takes it away.
    connect(m_delBtn, &QToolButton::clicked, this,
            [this] { QVNotificationCenter::defaultCenter().postNotification(kRemoveSubViewNotification, this); });
    connect(m_styleBtn, &QToolButton::clicked, this, [this] { selectChangeStyleAction(); });

    m_codeTit = label(QVLocalizedString("代码"), this, "codeTit", secondary);
    m_typeTit = label(QVLocalizedString("类型"), this, "typeTit", secondary);
    m_priceTit = label(QVLocalizedString("价格"), this, "priceTit", secondary);
    m_numTit = label(QVLocalizedString("数量"), this, "numTit", secondary);
    m_ageTit = label(QVLocalizedString("时效"), this, "ageTit", secondary);
    m_marginTit = label(QVLocalizedString("初始保证金"), this, "marginTit", secondary);
    m_codeBg = new RowFrame(this);
    m_typeBg = new RowFrame(this);
    m_priceBg = new RowFrame(this);
    m_numBg = new RowFrame(this);
    m_ageBg = new RowFrame(this);

    m_codeTxt = field(m_codeBg, "codeTxt");
    m_codeMenu = imageButton(QStringLiteral("QVStock_fold_down"), qv::TicketGlyph::ArrowDown, m_codeBg, "codeMenu");
    // A child of the ticket and not of the code row, so the mask laid over the row when the code
    // is locked does not cover the button that unlocks it.
    m_codeLockBtn = imageButton(QStringLiteral("QVCommon_locktrade_open"), qv::TicketGlyph::PriceLock, this, "codeLock");
    m_codeName = label(QVLocalizedString("期货名称"), this, "codeName", QStringLiteral("kTheme_t_focus"));
    m_jjTips = new QLabel(this);
    m_jjTips->setObjectName(QStringLiteral("jjTipsBtn"));
    m_jjTips->setPixmap(qv::ticketIcon(QStringLiteral("QVTrade_alarm"), qv::TicketGlyph::Alarm,
                                       qv::skinColor(QStringLiteral("kTheme_t_secondary")))
                            .pixmap(18, 12));
    m_jjTips->setToolTip(QVLocalizedString(SpTicketRules::auctionHintKey()));
    m_typeTxt = label(QVLocalizedString("限价单"), m_typeBg, "typeTxt", main);
    m_typeMenuBtn = imageButton(QStringLiteral("QVStock_fold_down"), qv::TicketGlyph::ArrowDown, m_typeBg, "typeMenuBtn");
    m_condBtn = new QPushButton(QVLocalizedString("条件单"), m_typeBg);
    m_condBtn->setObjectName(QStringLiteral("condBtn"));
    m_condBtn->setFlat(true);
    m_condBtn->setFocusPolicy(Qt::NoFocus);
    m_condBtn->setCursor(Qt::PointingHandCursor);
    paintText(m_condBtn, main);
    connect(m_condBtn, &QPushButton::clicked, this, [this] { condOrderAction(); });
    m_priceTxt = field(m_priceBg, "priceTxt");
    m_priceMin = imageButton(QStringLiteral("QVTrade_min"), qv::TicketGlyph::Minus, m_priceBg, "priceMinBtn");
    m_priceAdd = imageButton(QStringLiteral("QVTrade_add"), qv::TicketGlyph::Plus, m_priceBg, "priceAddBtn");
    m_priceLockBtn = imageButton(QStringLiteral("QVTrade_priceLock"), qv::TicketGlyph::PriceLock, m_priceBg, "priceLockBtn");
    m_numTxt = field(m_numBg, "numTxt");
    m_numMin = imageButton(QStringLiteral("QVTrade_min"), qv::TicketGlyph::Minus, m_numBg, "numMinBtn");
    m_numAdd = imageButton(QStringLiteral("QVTrade_add"), qv::TicketGlyph::Plus, m_numBg, "numAddBtn");
    m_numLockBtn = imageButton(QStringLiteral("QVTrade_pos"), qv::TicketGlyph::QuantityLock, m_numBg, "numLockBtn");
    m_maxView = QVMaxCanBuySellView::createMaxBuySellView(int(m_tradeType), this);
    m_maxView->setObjectName(QStringLiteral("maxCanBuySellView"));
    // A click on a quantity puts it into the quantity field.
    m_maxView->setBuySellNumBlock([this](const QString& quantity) {
        model().setQuantity(quantity);
        // Usage is counted for layout 3 only; the quantity itself is taken over in the same way in
        // every layout.
        if (model().layout() == 3)
            QVZHelper::defaultHelper().dataCollectForKey(QStringLiteral("Panel_Future_AdvTrade_PowerDate"));
        refreshFromModel();
    });
    m_ageTxt = label(QVLocalizedString("今日有效"), m_ageBg, "ageTxt", main);
    m_ageMenuBtn = imageButton(QStringLiteral("QVStock_fold_down"), qv::TicketGlyph::ArrowDown, m_ageBg, "ageMenu");
    m_calendarTit = label(QString(), this, "calendarTit", secondary);
    m_ageTipsBtn = qv::spkit::futuresHelpButton(QRect(0, 0, 18, 12), this);
    m_calendarBtn = imageButton(QStringLiteral("QVStock_calendar"), qv::TicketGlyph::ArrowDown, this, "calendarBtn");
    m_nightBox = new QCheckBox(QVLocalizedString("支持夜市交易"), this);
    m_nightBox->setObjectName(QStringLiteral("nightMarketDealBtn"));
    m_nightBox->setFocusPolicy(Qt::NoFocus);
    paintText(m_nightBox, main);
    m_marginTxt = label(QStringLiteral("0"), this, "marginTxt", main);
    m_buyBtn = new QPushButton(QVLocalizedString("买入"), this);
    m_buyBtn->setObjectName(QStringLiteral("buyBtn"));
    m_sellBtn = new QPushButton(QVLocalizedString("卖出"), this);
    m_sellBtn->setObjectName(QStringLiteral("sellBtn"));
    m_coverBtn = new QPushButton(this);
    m_coverBtn->setObjectName(QStringLiteral("coverBtn"));
    m_resetBtn = new QPushButton(QVLocalizedString("重填"), this);
    m_resetBtn->setObjectName(QStringLiteral("resetBtn"));
    m_lockScreenBtn = new QPushButton(QVLocalizedString("解锁交易"), this);
    m_lockScreenBtn->setObjectName(QStringLiteral("lockScreenBtn"));
    // The order buttons do not take the keyboard when clicked, so it stays in the field where the
    // user was typing.
    for (QPushButton* b : {m_buyBtn, m_sellBtn, m_coverBtn, m_resetBtn, m_lockScreenBtn})
        b->setFocusPolicy(Qt::NoFocus);
    m_condBtn->setToolTip(QVLocalizedString("条件单入口"));
    // The clickable rows and the order buttons show the pointing hand.
    for (QWidget* w : std::initializer_list<QWidget*>{m_buyBtn, m_sellBtn, m_typeBg, m_ageBg})
        w->setCursor(Qt::PointingHandCursor);
    m_lineView = new QWidget(this);
    m_lineView->setObjectName(QStringLiteral("lineView"));
    m_lineView->setAutoFillBackground(true);

    // Inputs.
    connect(m_codeTxt, &QLineEdit::textEdited, this, [this](const QString& text) { codeTextChanged(text); });
    // The ticket sees the key presses of these three fields before they do. eventFilter() passes
    // them to handleFieldKey(), which runs the drop-down and moves the keyboard from field to
    // field.
    for (QLineEdit* f : {m_codeTxt, m_priceTxt, m_numTxt})
        f->installEventFilter(this);
    // The arrow of the code field lists the recent contracts in the drop-down.
    connect(m_codeMenu, &QToolButton::clicked, this, [this] { showSearchRows(m_req->recentContracts(), false); });
    connect(m_codeLockBtn, &QToolButton::clicked, this, [this] { stockCodeLockAction(); });
    // typeMenu() fills the menu afresh at each opening, so the order types offered and the tick
    // follow the model's present state.
    connect(m_typeMenuBtn, &QToolButton::clicked, this,
            [this] { typeMenu()->popup(m_typeBg->mapToGlobal(QPoint(0, m_typeBg->height()))); });
    connect(m_ageMenuBtn, &QToolButton::clicked, this,
            [this] { ageMenu()->popup(m_ageBg->mapToGlobal(QPoint(0, m_ageBg->height()))); });
    // The lock menu opens under its own button; the type and validity menus at their rows' left edge.
    connect(m_priceLockBtn, &QToolButton::clicked, this,
            [this] { priLockMenu()->popup(m_priceLockBtn->mapToGlobal(QPoint(0, m_priceLockBtn->height() + 5))); });
    connect(m_calendarBtn, &QToolButton::clicked, this, [this] {
        // The pop-up deletes itself when it is closed, taking the calendar along, and a new one is
        // made at every click. The connection below is bound to the pop-up, so it ends with it.
        auto* pop = new QWidget(this, Qt::Popup);
        pop->setAttribute(Qt::WA_DeleteOnClose);
        auto* cal = new QCalendarWidget(pop);
        auto* lay = new QVBoxLayout(pop);
        lay->setContentsMargins(0, 0, 0, 0);
        lay->addWidget(cal);
        // The shown title is read back as a date to preselect it. A title that is not a date gives
        // an invalid one, and the calendar then keeps its own default day.
        const QDate shown = SpTicketRules::dateOfTitle(model().dateRow().title);
        if (shown.isValid())
            cal->setSelectedDate(shown);
        connect(cal, &QCalendarWidget::clicked, pop, [this, pop](const QDate& d) {
            // Closing only schedules the deletion, so the rest of this handler still runs with its
            // captures intact. A day that chooseDate() turns down changes nothing and needs no
            // redraw.
            pop->close();
            if (model().chooseDate(d))
                refreshFromModel();
        });
        pop->resize(250, 240);
        pop->move(m_calendarBtn->mapToGlobal(QPoint(0, 0)));
        pop->show();
    });
    // The click has already flipped the box on screen. The model is toggled separately, and the
    // refresh then sets the box from the model, so the model has the last word on the tick.
    connect(m_nightBox, &QCheckBox::clicked, this, [this] {
        model().toggleNight();
        refreshFromModel();
    });
    connect(m_numLockBtn, &QToolButton::clicked, this, [this] { numLockAction(); });
    // One handler serves the four step buttons and tells them apart by the pointer it receives;
    // the hot keys use the same handler.
    for (QToolButton* b : {m_priceMin, m_priceAdd, m_numMin, m_numAdd})
        connect(b, &QToolButton::clicked, this, [this, b] { priceOrNumberClickAction(b); });
    // textEdited reports typing only, not setText(). The refresh can therefore write the model's
    // text back into the field without setting off this handler again.
    connect(m_priceTxt, &QLineEdit::textEdited, this, [this](const QString& text) {
        // typePrice() also tells whether the price field should get the keyboard. That is done
        // after the refresh, once the field's state matches the model.
        const bool focus = model().typePrice(text);
        refreshFromModel();
        if (focus)
            m_priceTxt->setFocus();
    });
    connect(m_numTxt, &QLineEdit::textEdited, this, [this](const QString& text) {
        model().typeQuantity(text);
        refreshFromModel();
    });
    connect(m_buyBtn, &QPushButton::clicked, this, [this] { tradeBuySellAction(m_buyBtn); });
    connect(m_sellBtn, &QPushButton::clicked, this, [this] { tradeBuySellAction(m_sellBtn); });
    connect(m_coverBtn, &QPushButton::clicked, this, [this] { tradeBuySellAction(m_coverBtn); });
    connect(m_resetBtn, &QPushButton::clicked, this, [this] { reSetScreenDataAction(); });
    connect(m_lockScreenBtn, &QPushButton::clicked, this, [this] { lockScreenAction(); });
}

// ---------------------------------------------------------------- host

void QVSpTradeVC::setHiddenTopView(bool hidden)
{
    // The bar's height, 30 or 0, shifts every row, so the whole layout is applied again. This has
    // the side effects of a layout change: the code lock is released, the side returns to buy, the
    // contract is shown again and onDealPanelStyle is called.
    m_hiddenTopView = hidden;
    placeOrderStyleSelectType(m_layout);
}

// The flag alone does not show the button: addFiveLevView() shows it only while the top bar is
// shown as well.
void QVSpTradeVC::setIsShowDelBtn(bool show)
{
    m_isShowDelBtn = show;
    addFiveLevView();
}

// The state a saved panel needs to come back: the contract's code, empty without a contract, and
// the layout number as the host gave it.
QVariantMap QVSpTradeVC::getSpDealUserBehavior() const
{
    const auto& item = m_req->contract();
    return {{QStringLiteral("code"), item ? item->securityCode() : QString()},
            {QStringLiteral("selectStyle"), m_layout}};
}

// Describes the ticket for the top bar's copy and paste menu. The entries of the inner list have
// no names and are told apart by position: class name, security, 0, layout, trade type, behaviour.
// A change of their order changes the meaning of each card.
QVariantMap QVSpTradeVC::panelCardData() const
{
    const auto& item = m_req->contract();
    const QVariantMap security{{QStringLiteral("code"), item ? item->securityCode() : QString()},
                               {QStringLiteral("name"), item ? item->name() : QString()},
                               {QStringLiteral("dataType"), item ? item->dataType() : QString()}};
    return {{QStringLiteral("control"), QVariantList{QStringLiteral("QVSpTradeVC"), security, 0, m_layout, m_tradeType,
                                                     getSpDealUserBehavior()}}};
}

// Tells whether the futures account is logged in. It decides between the order buttons and the
// unlock button and stops tradeBuySellAction(); the model gets the same answer through its
// accountUnlocked service.
bool QVSpTradeVC::unlocked() const
{
    return UserModel::currentUser().hasLoginStockSpAccount();
}

// ---------------------------------------------------------------- life cycle

void QVSpTradeVC::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Show events can come again without a hide between them, and m_shown lets the first one
    // through alone. Without it the observer below would be added a second time and the requests
    // would start twice.
    if (m_shown)
        return;
    m_shown = true;
    initLockIconUI();
    m_req->viewWillAppear();
    // When the account is locked or unlocked, the contract is loaded again, but only with the
    // account open; the buttons are swapped in both cases. The observer lives from show to hide,
    // so a hidden ticket does not react and catches up through initLockIconUI() when it is shown.
    QVNotificationCenter::defaultCenter().addObserver(this, kRefreshDealLockKey, [this](const QVNotification&) {
        if (unlocked() && m_req->contract())
            refreshSpStockItem(*m_req->contract());
        setLoginStockUI();
    });
    m_req->requestMaxAmount();
}

void QVSpTradeVC::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (!m_shown)
        return;
    m_shown = false;
    // The confirmation is a window of its own and would otherwise stay on screen after its ticket
    // has gone.
    if (m_affirm && m_affirm->isVisible())
        m_affirm->close();
    // The fast window's ticket starts empty every time it is shown again.
    if (m_isFast)
        removeScreenData();
    m_req->viewWillDisappear();
    QVNotificationCenter::defaultCenter().removeObserver(this, kRefreshDealLockKey);
}

// Picks up a code that was typed while no contract could be found for it, and then sets the
// buttons for the account's state. The lookup needs an open account, a text and no contract.
void QVSpTradeVC::initLockIconUI()
{
    if (unlocked() && !m_codeTxt->text().isEmpty() && !m_req->contract()) {
        const QString text = m_codeTxt->text();
        // The code is tried as typed and then with each suffix, and the first hit wins. For "ABC"
        // the order is "ABC", "ABC.HK", "ABC.hk".
        for (const QString& code : {text, text + QStringLiteral(".HK"), text + QStringLiteral(".hk")})
            if (const auto found = QVDataCenter::shareInstance().getStockWithStockCode(code)) {
                refreshSpStockItem(*found);
                break;
            }
    }
    setLoginStockUI();
}

// ---------------------------------------------------------------- contract

void QVSpTradeVC::refreshSpStockItem(const QVStockItem& item)
{
    // A contract that cannot be traded is turned away, unless it stands for another contract,
    // which m_req then resolves. On this return the ticket keeps the contract it had.
    if (!CommonTools::isFuturesSupportedTrade(int(item.stockType())) && !QVSpTicketRequests::standsForAnotherContract(item))
        return;
    closeSearchWindow();
    // The same contract again restarts its data; a new one reaches the books and the host when
    // it is drawn (also after a main code's transform or a choice in the drop-down).
    if (m_req->contract() && m_req->contract()->securityCode() == item.securityCode())
        m_shownCode.clear();
    // m_req gets the contract first and the redraw follows, because refreshFromModel() compares
    // the contract's code with m_shownCode to decide whether the books and the host must be told.
    m_req->showContract(item);
    refreshFromModel();
}

// The number waiting in m_fillNumber is used for one fill and then cleared, so it cannot reach a
// later contract. A minus sign is dropped, since an order quantity has none: "-3" of a short
// position becomes "3". The model gets the number before the contract is loaded.
void QVSpTradeVC::fillDealScreenData(const QVariantMap&, const QVStockItem& item)
{
    if (!m_fillNumber.isEmpty())
        model().setHostFillNumber(QString(m_fillNumber).remove(u'-'));
    m_fillNumber.clear();
    refreshSpStockItem(item);
}

// Takes a row clicked in one of the host's lists. The fast window starts from an empty ticket each
// time, while a docked one keeps its inputs until the new contract replaces them.
void QVSpTradeVC::setListNotifData(const QVariantMap& info)
{
    if (m_isFast)
        removeScreenData();
    const QVariant item = info.value(QStringLiteral("kStockItemKey"));
    if (!item.canConvert<QVStockItem>() || item.value<QVStockItem>().securityCode().isEmpty()) {
        // A row without a security: the contract is dropped and the books emptied.
        removeScreenData();
        return;
    }
    const QString number = info.value(QStringLiteral("fillNumber")).toString();
    // The sign is removed as in fillDealScreenData(): a short position of "-5" fills in 5. A row
    // without a number leaves the fill number alone.
    if (!number.isEmpty())
        model().setHostFillNumber(QString(number).remove(u'-'));
    refreshSpStockItem(item.value<QVStockItem>());
}

// Takes a price and quantity clicked in an order book elsewhere. The click goes to the model
// whatever the contract is, and the model learns through its flags whether the contract is
// tradable; a contract that cannot be traded is not loaded.
void QVSpTradeVC::fillSpDealLevelInfo(const QVariantMap& info)
{
    const QVStockItem item = info.value(QStringLiteral("stockItem")).value<QVStockItem>();
    const bool tradable = CommonTools::isFuturesSupportedTrade(int(item.stockType()));
    // True also when no contract is shown yet. It has to be worked out before the click changes
    // the model.
    const bool other = !m_req->contract() || m_req->contract()->securityCode() != item.securityCode();
    model().linkedLevelClick(item.securityCode(), item.codeShowed(), item.name(), item.dataType(),
                             CommonTools::isHKFuturesType(int(item.stockType())), tradable,
                             info.value(QStringLiteral("price")).toString(), info.value(QStringLiteral("number")).toString());
    if (tradable && other) {
        // The clicked price and quantity are kept through the new contract's first answers.
        const QString price = model().priceText();
        // The texts are read back from the model and not taken from the click again, so what the
        // model made of the click is what survives. The second linkedLevelClick() then puts them
        // back after showContract() has started the new contract.
        const QString quantity = model().quantityText();
        m_req->showContract(item);
        model().linkedLevelClick(item.securityCode(), item.codeShowed(), item.name(), item.dataType(),
                                 CommonTools::isHKFuturesType(int(item.stockType())), true, price, quantity);
    }
    refreshFromModel();
}

// Takes a click in the ticket's own book. The row's contract must be the model's, so a click on a
// book that still shows another contract, or none, is dropped instead of pricing the wrong one.
void QVSpTradeVC::fiveLevClickCell(QWidget*, const QVStockItem& stock, const qv::FiveLevFillData& fill)
{
    if (stock.securityCode().isEmpty() || stock.securityCode() != model().code())
        return;
    model().ownLevelClick(stock.securityCode(), fill.price, fill.number);
    refreshFromModel();
    if (m_layout == 3)
        QVZHelper::defaultHelper().dataCollectForKey(QStringLiteral("Panel_Future_AdvTrade_BidAndAsk"));
}

// Empties the whole ticket, code included. Clearing the code field by program emits no textEdited,
// so it starts no search.
void QVSpTradeVC::removeScreenData()
{
    m_req->removeContract();
    m_codeTxt->clear();
    clearContractInputs();
}

// Drops the contract but leaves the typed code, which lets the user go on typing. Both books are
// emptied if they exist, hidden or not. The refresh clears m_shownCode as well, so the same
// contract chosen again counts as new and reaches the books and the host.
void QVSpTradeVC::clearContractInputs()
{
    m_req->removeContract();
    m_priceTxt->clear();
    m_numTxt->clear();
    if (m_fiveLevVC)
        m_fiveLevVC->emptyDataReload();
    if (m_verFivLevVC)
        m_verFivLevVC->emptyDataReload();
    refreshFromModel();
}

// Runs for typing only. Length alone decides: with "ABC12" shown, "ABC1" is shorter and drops the
// contract, while another text of five characters keeps it until a new contract is chosen.
void QVSpTradeVC::codeTextChanged(const QString& text)
{
    m_req->search(text);
    // A code shortened below the shown contract's drops that contract; the typed text stays.
    if (const auto& item = m_req->contract()) {
        const QString shown = item->codeShowed().isEmpty() ? item->securityCode() : item->codeShowed();
        if (text.size() < shown.size())
            clearContractInputs();
    }
}

void QVSpTradeVC::reSetScreenDataAction()
{
    removeScreenData();
}

// Makes the preset panel at the first use and hands out the same one afterwards. Its block reads
// the presets again at each click, so the position is matched against the current list.
QVDealNumLockPopVC* QVSpTradeVC::dealNumLockVC()
{
    if (!m_dealNumLockVC) {
        m_dealNumLockVC = new QVDealNumLockPopVC(this);
        m_dealNumLockVC->hide();
        // The block holds a guarded pointer, because the panel is shown inside a window that
        // belongs to the host and a call could come when the ticket is gone.
        QPointer<QVSpTradeVC> self(this);
        m_dealNumLockVC->setNumLockBlock([self](bool, bool, int position) {
            if (!self)
                return;
            // The preset after the clicked position ("不锁定" is never taken); "1" for none.
            const QVariantMap presets =
                SpTicketRules::presetsOr(QVDealCommon::preferenceNumValue(int(self->m_tradeType), true));
            // An empty result means that the position carries no quantity; the model's quantity
            // then stays and the panel still closes.
            const QString quantity = SpTicketRules::presetQuantity(presets, position);
            if (!quantity.isEmpty())
                self->model().setQuantity(quantity);
            self->refreshFromModel();
            if (self->m_dealPopWindow)
                self->m_dealPopWindow->popDownWindow();
        });
        m_dealNumLockVC->setSettingsHook([](const QVariantMap& info) {
            if (const auto& open = QVTicketServices::current().showTradeNumLockSet)
                open(info);
        });
    }
    return m_dealNumLockVC;
}

void QVSpTradeVC::numLockAction()
{
    // The futures presets are the buy side's for both sides.
    QVDealNumLockPopVC* pop = dealNumLockVC();
    // The panel is reused, so side, lot and presets are set again at every opening; they may have
    // changed since the last one.
    pop->setIsBuy(true);
    pop->setShowType(0);
    pop->setTradeType(int(m_tradeType));
    pop->setStepPrice(model().lot());
    pop->setShowDataDict(QVDealCommon::preferenceNumValue(int(m_tradeType), true));
    constexpr int kPresetsWidth = 260;
    constexpr int kPresetsHeight = 175;
    constexpr int kOpenAbove = 202;
    const QSize size(kPresetsWidth, kPresetsHeight);
    // The window is made once, as a child of the host window, and then only resized and moved.
    if (!m_dealPopWindow) {
        m_dealPopWindow = new QVPopWindow(QRect(QPoint(), size), window());
        m_dealPopWindow->setNeedCornerRadius(true);
        m_dealPopWindow->setContentView(pop);
    }
    m_dealPopWindow->resize(size);
    pop->resize(size);
    // Under the quantity row, right-aligned with it; above the row when the screen ends too soon.
    QWidget* row = m_numLockBtn->parentWidget();
    QPoint at = row->mapToGlobal(QPoint(row->width() - kPresetsWidth, row->height()));
    const QScreen* screen = row->screen() ? row->screen() : QGuiApplication::primaryScreen();
    // On a screen whose usable area ends at 1079, a row ending at 900 leaves 179, less than 202,
    // so the top moves up to 698. The panel then ends at 873, just above a row 24 high that begins
    // at 876.
    if (screen && screen->availableGeometry().bottom() - at.y() < kOpenAbove)
        at.ry() -= kOpenAbove;
    m_dealPopWindow->setFrameTopLeftPoint(at);
    m_dealPopWindow->popUpWindow();
}

// Toggles the lock on the code and needs both a text and a contract, so an empty ticket cannot be
// locked. The lock lasts until the next click or the next setLoginStockUI(), which runs on show,
// on an account change and on a layout change.
void QVSpTradeVC::stockCodeLockAction()
{
    if (m_codeTxt->text().isEmpty() || !m_req->contract())
        return;
    m_lockCode = !m_lockCode;
    // The skins carry the closed lock as "QVCommon_locktrade_close".
    m_codeLockBtn->setIcon(qv::ticketIcon(m_lockCode ? QStringLiteral("QVCommon_locktrade_close")
                                                     : QStringLiteral("QVCommon_locktrade_open"),
                                          qv::TicketGlyph::PriceLock,
                                          qv::skinColor(m_lockCode ? QStringLiteral("kTheme_Deal_buyBg")
                                                                   : QStringLiteral("kTheme_t_secondary"))));
    addOverLayViewWithType(0, m_lockCode);
    // The locked code stays readable above its mask.
    if (m_lockCode)
        m_codeTxt->raise();
    QVZHelper::defaultHelper().dataCollectForKey(QStringLiteral("Panel_Future_AdvTrade_ClockCode"));
}

void QVSpTradeVC::openOrCloseCopriceAction()
{
    model().toggleFollowing();
    refreshFromModel();
}

// Brings the mask on the price and the button over the price title into line with the model's
// lock. It runs at the end of every refresh, so it must do nothing when the state already fits.
void QVSpTradeVC::setPriceTxtCopriceState()
{
    const SpTicketModel& m = m_req->model();
    // The opposite price while it follows is shown but cannot be edited: the field is masked.
    const bool editable = m.priceEditable();
    // Acts only on a change: an editable price with its mask showing, or a locked price without
    // one. isHidden() is used since it reports the mask's own state even while the whole ticket is
    // off screen.
    if (editable != !(m_priMask && !m_priMask->isHidden()))
        addOverLayViewWithType(1, !editable);
    if (!editable)
        m_priceTxt->raise();
    // A fixed price follows nothing, so the button that switches following on and off is removed.
    // deleteLater() is needed because this code can be reached from the button's own click, by way
    // of openOrCloseCopriceAction() and the refresh.
    if (m.lockCode() == SpTicketRules::kLockFixed) {
        if (m_priTipsBtn) {
            m_priTipsBtn->hide();
            m_priTipsBtn->deleteLater();
            m_priTipsBtn = nullptr;
        }
        return;
    }
    if (!m_priTipsBtn) {
        m_priTipsBtn = new QVTipsButton(this);
        m_priTipsBtn->setObjectName(QStringLiteral("priTipsBtn"));
        m_priTipsBtn->setTipViewSize(QSizeF(0, 0));
        m_priTipsBtn->setNeedAnewLayout(true);
        m_priTipsBtn->setNeedChangeToHand(true);
        m_priTipsBtn->setClickBlock([this](QVTipsButton*) { openOrCloseCopriceAction(); });
    }
    m_priTipsBtn->setText(QVLocalizedString(SpTicketRules::followTipKey(m.following())));
    // The button lies exactly over the price title, whose frame is drawn in paintEvent(), so that
    // the title itself acts as the switch.
    m_priTipsBtn->setGeometry(m_priceTit->geometry());
    m_priTipsBtn->setVisible(m_priceTit->isVisibleTo(this));
    m_priTipsBtn->raise();
}

// ---------------------------------------------------------------- keys and orders

void QVSpTradeVC::handleHotKeyEventWithKeyId(const QString& keyId)
{
    // With a locked account the buy and sell keys ask for the unlock first. Then the key goes on
    // like a click, and tradeBuySellAction() returns by itself if the account is still locked.
    if (keyId == u"KeyId_Buy" || keyId == u"KeyId_Sell")
        lockScreenAction();
    // The other keys act on a contract; without one, or with an empty code field, they do nothing.
    if (!m_req->contract() || m_codeTxt->text().isEmpty())
        return;
    if (keyId == u"KeyId_PricePlus")
        priceOrNumberClickAction(m_priceAdd);
    else if (keyId == u"KeyId_PriceMinus")
        priceOrNumberClickAction(m_priceMin);
    else if (keyId == u"KeyId_QuantityPlus")
        priceOrNumberClickAction(m_numAdd);
    else if (keyId == u"KeyId_QuantityMinus")
        priceOrNumberClickAction(m_numMin);
    else if (keyId == u"KeyId_Buy")
        tradeBuySellAction(m_buyBtn);
    else if (keyId == u"KeyId_Sell")
        tradeBuySellAction(m_sellBtn);
}

// Does nothing when the account is already open, so the buy and sell keys can call it each time
// without asking.
void QVSpTradeVC::lockScreenAction()
{
    if (unlocked())
        return;
    if (const auto& unlock = QVTicketServices::current().unlockTrade)
        unlock(int(m_tradeType));
}

// A step is the model's business, which knows the tick and the lot; the ticket passes on only the
// direction, true for the plus buttons.
void QVSpTradeVC::priceOrNumberClickAction(QToolButton* sender)
{
    if (sender == m_priceAdd || sender == m_priceMin)
        model().stepPrice(sender == m_priceAdd);
    else if (sender == m_numAdd || sender == m_numMin)
        model().stepQuantity(sender == m_numAdd);
    refreshFromModel();
}

// The common way in for clicks and hot keys. m_req->press() does the checks and answers with an
// outcome: refused, to be confirmed, or sent. Nothing is done for a locked account.
void QVSpTradeVC::tradeBuySellAction(QPushButton* sender)
{
    if (!unlocked())
        return;
    const SpTicketModel::Button button = sender == m_coverBtn ? SpTicketModel::Button::CloseOut
                                         : sender == m_sellBtn ? SpTicketModel::Button::Sell
                                                               : SpTicketModel::Button::Buy;
    // Layout 2 has one order button whose side comes from the direction tab. The other layouts
    // have a button for each side, so the tab value is fixed at true there.
    const bool tabIsBuy = m_layout == 2 ? m_isBuy : true;
    const SpTicketModel::Outcome out = m_req->press(button, ticketConfirmationOn(), tabIsBuy);
    // An order that passed its checks, confirmed next or sent at once.
    if (m_layout == 3 && (out.kind == SpTicketModel::Outcome::Confirm || out.kind == SpTicketModel::Outcome::Send))
        QVZHelper::defaultHelper().dataCollectForKey(QStringLiteral("Panel_Future_AdvTrade_BuyAndSell"));
    showOutcome(out);
}

// Called with every outcome, from showOutcome() and again after the confirmation, but acts only on
// a sent order. A refusal leaves the keyboard where it was, so that the input can be corrected.
void QVSpTradeVC::orderSent(const SpTicketModel::Outcome& out)
{
    // The keyboard goes back to the code, ready for the next contract.
    if (out.kind == SpTicketModel::Outcome::Send)
        m_codeTxt->setFocus(Qt::OtherFocusReason);
}

// Turns an outcome into what the user sees. A sent order needs only the focus change, a refusal
// gets an alert and an order to be confirmed opens the window.
void QVSpTradeVC::showOutcome(const SpTicketModel::Outcome& out)
{
    orderSent(out);
    if (out.kind == SpTicketModel::Outcome::Refused) {
        auto& s = qv::TradeServices::current();
        QStringList buttons{QVLocalizedString("确认")};
        if (out.withCancel)
            buttons << QVLocalizedString("取消");
        // The input errors are failed operations; the close-out without a position ("提示", with
        // "取消") is a plain notice and leaves the alert its own heading.
        const QString message = out.withCancel ? QString() : QVLocalizedString("交易操作失败!");
        if (s.waringPopWcWithTit)
            s.waringPopWcWithTit(QVLocalizedString(out.titleKey), QVLocalizedString(out.messageKey), message,
                                 QStringLiteral("QVTrade_alarm2"), buttons);
        return;
    }
    if (out.kind != SpTicketModel::Outcome::Confirm)
        return;
    if (!m_affirm) {
        m_affirm = new QVSpAffirmPopWC(nullptr);
        m_affirm->setWindowFlag(Qt::WindowStaysOnTopHint, true);
        // The callback's arguments are ignored: the order waiting for confirmation is held by
        // m_req, and confirm() sends that one. The same window is reused for later orders, which
        // is why contract, title and texts are set anew below.
        m_affirm->buyOrSellCallBack = [this](bool, const QString&) { orderSent(m_req->confirm()); };
    }
    m_affirm->setStockItem(m_req->contract().value_or(QVStockItem()));
    m_affirm->setTitleName(QVLocalizedString(out.confirm.titleKey));
    m_affirm->setOrderType(out.confirm.orderType);
    m_affirm->setTexts(out.confirm.code, out.confirm.price, out.confirm.quantity, out.confirm.validity);
    qv::centerOnParentWindow(m_affirm, this);
    m_affirm->show();
    m_affirm->raise();
}

// ---------------------------------------------------------------- menus

QMenu* QVSpTradeVC::typeMenu()
{
    // The menu and its connection are made once, the entries at each call. The connection is on
    // the menu and not on the entries, so it outlives clear(), and the code carried as an entry's
    // data tells which type was chosen.
    if (!m_typeMenu) {
        m_typeMenu = new QMenu(this);
        connect(m_typeMenu, &QMenu::triggered, this, [this](QAction* a) { dealTypeAction(a->data().toInt()); });
    }
    m_typeMenu->clear();
    m_typeMenu->setMinimumWidth(m_typeBg->width());
    for (int t : model().orderTypes()) {
        QAction* a = m_typeMenu->addAction(QVLocalizedString(SpTicketRules::orderTypeKey(t)));
        a->setData(t);
        a->setCheckable(true);
        a->setChecked(t == model().orderType());
    }
    return m_typeMenu;
}

QMenu* QVSpTradeVC::ageMenu()
{
    if (!m_ageMenu) {
        m_ageMenu = new QMenu(this);
        connect(m_ageMenu, &QMenu::triggered, this, [this](QAction* a) {
            dealAgeingAction(a->data().toInt());
            if (model().layout() == 3)
                QVZHelper::defaultHelper().dataCollectForKey(QStringLiteral("Panel_Future_AdvTrade_OrderAge"));
        });
    }
    m_ageMenu->clear();
    m_ageMenu->setMinimumWidth(m_ageBg->width());
    // The position in this list is the validity code: it is stored as the entry's data, compared
    // with the model's validity and used again in refreshFromModel() to find the text.
    const QStringList keys = SpTicketRules::validityKeys();
    for (int i = 0; i < keys.size(); ++i) {
        QAction* a = m_ageMenu->addAction(QVLocalizedString(keys.at(i)));
        a->setData(i);
        a->setCheckable(true);
        a->setChecked(i == model().validity());
    }
    return m_ageMenu;
}

QMenu* QVSpTradeVC::priLockMenu()
{
    if (!m_lockMenu) {
        m_lockMenu = new QMenu(this);
        connect(m_lockMenu, &QMenu::triggered, this, [this](QAction* a) { priceLockAction(a->data().toInt()); });
    }
    m_lockMenu->clear();
    // Which price locks are offered depends on the layout, so the list is asked for again at each
    // opening.
    for (int code : SpTicketRules::lockMenu(model().layout())) {
        QAction* a = m_lockMenu->addAction(QVLocalizedString(SpTicketRules::lockMenuKey(code)));
        a->setData(code);
        a->setCheckable(true);
        a->setChecked(code == model().lockCode());
    }
    return m_lockMenu;
}

void QVSpTradeVC::dealTypeAction(int type)
{
    model().setOrderType(type);
    // The row positions depend on the order type, so the metrics are computed again before the
    // redraw. The adjustment below lasts until changeScreenUILayout() computes them the next time.
    m_metrics = SpLayoutMetrics::of(int(model().layout()), model().orderType(), m_hiddenTopView);
    // A type chosen in layout 3 moves a limit order's price row 3 points lower than the layout does.
    if (model().layout() == 3 && model().orderType() == SpTicketRules::kLimit)
        m_metrics.priTopMargin = 30;
    refreshFromModel();
}

void QVSpTradeVC::dealAgeingAction(int validity)
{
    model().setValidity(validity);
    refreshFromModel();
}

void QVSpTradeVC::priceLockAction(int code)
{
    // The lock decides where the price comes from. The refresh after it also updates the mask, the
    // price title and the button titles of layout 3.
    model().chooseLock(code);
    refreshFromModel();
    if (model().layout() == 3)
        QVZHelper::defaultHelper().dataCollectForKey(QStringLiteral("Panel_Future_AdvTrade_PriceType"));
}

// ---------------------------------------------------------------- layouts

void QVSpTradeVC::placeOrderStyleSelectType(qint64 layout)
{
    // Applies a layout from start to end, and the order counts. The model's layout comes first, as
    // every step below reads it; the books and buttons follow, then the metrics, the side and the
    // direction tab. Showing the contract again restarts its data under the new layout.
    m_layout = layout;
    const int effective = layout >= 0 && layout <= 3 ? int(layout) : 0;
    if (model().layout() != effective)
        model().setLayout(effective);
    addFiveLevView();
    m_codeLockBtn->setVisible(effective == 3);
    setLoginStockUI();
    changeScreenUILayout();
    // Each change of layout starts on the buy side, in step with the direction tab, which is set
    // to buy as well.
    buyClickAction(true);
    addStyleThreeDealDireView();
    if (m_req->contract())
        m_req->showContract(*m_req->contract());
    // The host gets the number it passed in, not the corrected one, once the ticket has taken on
    // the layout.
    if (onDealPanelStyle)
        onDealPanelStyle(this, int(layout));
    refreshFromModel();
}

// Layout 1 has a book beside the form and layout 3 a strip below it. Each is made when its layout
// is first used and is only hidden afterwards, so coming back to a layout finds it again. A hidden
// book is not given the contract, which is why it gets it here when it is shown.
void QVSpTradeVC::addFiveLevView()
{
    const int effective = model().layout();
    m_delBtn->setVisible(!m_hiddenTopView && m_isShowDelBtn);
    m_styleBtn->setVisible(!m_hiddenTopView);
    m_topView->setVisible(!m_hiddenTopView);
    m_lineView->setVisible(effective == 1);
    if (effective == 1 && !m_fiveLevVC) {
        m_fiveLevVC = QVFiveLevVC::initWithMarketType(int(m_tradeType), this);
        m_fiveLevVC->setFiveLevDelegate(this);
    }
    if (effective == 3 && !m_verFivLevVC) {
        // The market is taken from the contract present when the strip is made, or 0 without one;
        // later contracts come through setStockItem().
        const qint64 market = m_req->contract() ? m_req->contract()->marketType() : 0;
        m_verFivLevVC = new QVFiveLevelVC(false, market, this);
        m_verFivLevVC->setHiddenTitChart(true);
        m_verFivLevVC->setIsDealPage(true);
        m_verFivLevVC->setFiveLevDelegate(this);
    }
    if (m_fiveLevVC) {
        m_fiveLevVC->setVisible(effective == 1);
        if (effective == 1 && m_req->contract())
            m_fiveLevVC->setStockItem(*m_req->contract());
    }
    if (m_verFivLevVC) {
        m_verFivLevVC->setVisible(effective == 3);
        if (effective == 3 && m_req->contract())
            m_verFivLevVC->setStockItem(*m_req->contract());
    }
}

void QVSpTradeVC::changeScreenUILayout()
{
    // Computes the metrics from scratch, so an adjustment made by dealTypeAction() is dropped
    // here.
    m_metrics = SpLayoutMetrics::of(model().layout(), model().orderType(), m_hiddenTopView);
    m_resetBtn->setVisible(model().layout() == 2);
    layoutViews();
}

void QVSpTradeVC::addStyleThreeDealDireView()
{
    if (model().layout() == 2) {
        if (!m_direTab) {
            m_direTab = new QVTradeDireTabView(this);
            m_direTab->setTradeDireChangeBlock([this](bool isBuy) { buyClickAction(isBuy); });
        }
        // The tab is put back on buy each time layout 2 is entered, matching buyClickAction(true)
        // just before.
        m_direTab->selectTabWithType(true);
        m_direTab->show();
    } else if (m_direTab) {
        m_direTab->hide();
    }
    layoutViews();
}

// Sets the buttons for the account and the layout, and releases the code lock with its mask and
// icon. A locked account shows only the unlock button. An open one shows buy and sell in layouts 0
// and 1, a single button in layout 2, and buy, sell and close-out in layout 3.
void QVSpTradeVC::setLoginStockUI()
{
    addOverLayViewWithType(0, false);
    if (m_lockCode) {
        m_lockCode = false;
        m_codeLockBtn->setIcon(qv::ticketIcon(QStringLiteral("QVCommon_locktrade_open"), qv::TicketGlyph::PriceLock,
                                              qv::skinColor(QStringLiteral("kTheme_t_secondary"))));
    }
    const bool open = unlocked();
    const int effective = model().layout();
    m_lockScreenBtn->setVisible(!open);
    m_buyBtn->setVisible(open);
    m_sellBtn->setVisible(open && effective != 2);
    m_coverBtn->setVisible(open && effective == 3);
    setDealBtnUI(m_lockScreenBtn, m_isBuy ? QStringLiteral("kTheme_Deal_buyBg") : QStringLiteral("kTheme_Deal_sellBg"));
}

// Sets the side of the ticket. In layout 2 the one order button takes the side's word and colour
// from here, and the unlock button follows the colour so that it fits the chosen tab.
void QVSpTradeVC::buyClickAction(bool isBuy)
{
    m_isBuy = isBuy;
    // In layout 3 the titles carry a price above the word and are written by
    // setStyleFourOrderBtnTitle(); setting them here would lose the price.
    if (model().layout() != 3) {
        m_buyBtn->setText(QVLocalizedString(isBuy ? "买入" : "卖出"));
        m_sellBtn->setText(QVLocalizedString("卖出"));
    }
    setDealBtnUI(m_buyBtn, isBuy ? QStringLiteral("kTheme_Deal_buyBg") : QStringLiteral("kTheme_Deal_sellBg"));
    setDealBtnUI(m_sellBtn, QStringLiteral("kTheme_Deal_sellBg"));
    setDealBtnUI(m_lockScreenBtn, isBuy ? QStringLiteral("kTheme_Deal_buyBg") : QStringLiteral("kTheme_Deal_sellBg"));
    setStyleFourOrderBtnTitle();
    refreshFromModel();
}

// Shows on each button of layout 3 the price its order would go by, depending on the price lock.
// Without a contract, or for a type other than limit, buy and sell show "0" and the close-out its
// own words. It runs at every refresh, so the prices follow the quote.
void QVSpTradeVC::setStyleFourOrderBtnTitle()
{
    if (model().layout() != 3)
        return;
    QString buy = QStringLiteral("0"), sell = QStringLiteral("0");
    QString cover = QVLocalizedString("先开先平");
    const SpTicketModel& m = m_req->model();
    if (m.hasContract() && m.orderType() == SpTicketRules::kLimit) {
        const auto& q = m.quote();
        switch (m.lockCode()) {
        case SpTicketRules::kLockFixed: buy = sell = cover = priceOr0(m.priceText()); break;
        case SpTicketRules::kLockLast: buy = sell = cover = priceOr0(m.buttonLastPrice()); break;
        case SpTicketRules::kLockOpposite:
            buy = priceOr0(q.ask);
            sell = priceOr0(q.bid);
            // Closing a short position buys, so it shows the ask, and closing a long one the bid.
            // With a bid of 100 and an ask of 102, buy shows 102 and sell 100; a position of -1
            // shows 102 on the close-out button and a position of 1 shows 100. No position also
            // shows the bid.
            cover = m.positionAmount() < 0 ? priceOr0(q.ask) : priceOr0(q.bid);
            break;
        case SpTicketRules::kLockMid: buy = sell = cover = priceOr0(SpTicketRules::midPrice(q.bid, q.ask, m.tick())); break;
        default: cover = QStringLiteral("0"); break;
        }
    }
    m_buyBtn->setText(buy + u'\n' + QVLocalizedString("买入"));
    m_sellBtn->setText(sell + u'\n' + QVLocalizedString("卖出"));
    m_coverBtn->setText(cover + u'\n' + QVLocalizedString("平仓"));
    setDealBtnUI(m_buyBtn, QStringLiteral("kTheme_Deal_buyBg"));
    setDealBtnUI(m_sellBtn, QStringLiteral("kTheme_Deal_sellBg"));
    setDealBtnUI(m_coverBtn, QStringLiteral("kTheme_btnc_close"));
}

// Masks or frees one of the fields: 0 is the code, 1 the price and any other number the quantity.
// A mask is made the first time it is needed and afterwards hidden and shown. The field is also
// disabled, because the mask stops the mouse but not the keyboard. Callers raise the field again
// when its text should stay readable.
void QVSpTradeVC::addOverLayViewWithType(int field, bool isAdd)
{
    // A reference to the member, so that the mask created below is kept in it.
    QVTradeMaskView*& mask = field == 0 ? m_codeMask : field == 1 ? m_priMask : m_numMask;
    QWidget* bg = field == 0 ? m_codeBg : field == 1 ? m_priceBg : m_numBg;
    QLineEdit* edit = field == 0 ? m_codeTxt : field == 1 ? m_priceTxt : m_numTxt;
    if (!isAdd) {
        if (mask)
            mask->hide();
        edit->setEnabled(true);
        return;
    }
    if (!mask)
        mask = new QVTradeMaskView(qv::ThemeColor::named(QStringLiteral("kTheme_bgView")), bg);
    // The drop-down or lock at the right edge stays usable.
    const bool narrow = field != 2 || model().layout() == 3;
    // In a row 130 wide the mask covers 110 and leaves the button at the right edge free. The
    // quantity row has such a button only in layout 3 and is covered whole elsewhere.
    mask->setGeometry(0, 0, bg->width() - (narrow ? 20 : 0), bg->height());
    mask->show();
    mask->raise();
    edit->setEnabled(false);
}

// Opens the layout picker under its button. A negative screenWidth means the width of the primary
// screen, or 1920 if there is none; a caller may pass a width of its own.
void QVSpTradeVC::selectChangeStyleAction(int screenWidth)
{
    if (!m_stylePop) {
        m_stylePop = new QWidget(nullptr, Qt::Popup);
        m_stylePop->setObjectName(QStringLiteral("stylePopWindow"));
        m_stylePop->resize(320, 220);
        m_stylePopVC = QVPanelTabVC::createPanelTabWithImageArray(SpLayoutMetrics::pickerImages(), m_stylePop);
        auto* lay = new QVBoxLayout(m_stylePop);
        lay->setContentsMargins(0, 0, 0, 0);
        lay->addWidget(m_stylePopVC);
        m_stylePopVC->setItemSelIndexBlock([this](int index) {
            // The picker is hidden before the layout changes, so it does not float over a ticket
            // that is being rearranged.
            m_stylePop->hide();
            placeOrderStyleSelectType(index);
            if (index == 3)
                QVZHelper::defaultHelper().dataCollectForKey(QStringLiteral("Panel_Future_AdvTrade_ChangeMode"));
        });
    }
    QPoint at = m_styleBtn->mapToGlobal(QPoint(0, m_styleBtn->height()));
    if (screenWidth < 0)
        screenWidth = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry().width() : 1920;
    // Too close to the right edge, the picker moves left by its own width. On a screen 1920 wide,
    // a button at 1700 would end the picker at 2020, so it opens at 1380.
    if (at.x() + m_stylePop->width() > screenWidth)
        at.rx() -= m_stylePop->width();
    m_styleAt = at;
    m_stylePop->move(at);
    m_stylePopVC->setSelectIndex(int(m_layout));
    m_stylePopVC->reloadData();
    m_stylePop->show();
}

// ---------------------------------------------------------------- drawing

void QVSpTradeVC::refreshFromModel()
{
    // Resize events and model changes can arrive before buildViews() has made the widgets.
    if (!m_codeTxt)
        return;
    const SpTicketModel& m = m_req->model();
    const auto& item = m_req->contract();
    if (item) {
        // The code field shows a new contract; while the same one stays, it keeps what is typed.
        const QString shown = item->codeShowed().isEmpty() ? item->securityCode() : item->codeShowed();
        // Compared by security code, so a new quote for the same contract leaves the user's typing
        // alone. Whoever wants the books and the host told again clears m_shownCode, as
        // refreshSpStockItem() does.
        if (item->securityCode() != m_shownCode) {
            m_shownCode = item->securityCode();
            m_codeTxt->setText(shown);
            if (model().layout() == 1 && m_fiveLevVC)
                m_fiveLevVC->setStockItem(*item);
            if (model().layout() == 3 && m_verFivLevVC)
                m_verFivLevVC->setStockItem(*item);
            if (onStockItem)
                onStockItem(this, *item);
        }
        fitWholeText(m_codeName, item->name().isEmpty() ? QVLocalizedString("股票名称") : item->name());
    } else {
        // Forgetting the code here makes the next contract count as new, even if it is the one
        // just dropped.
        m_shownCode.clear();
        fitWholeText(m_codeName, QVLocalizedString("期货名称"));
    }
    const QString title = m.priceTitleKey();
    if (!title.isEmpty())
        m_priceTit->setText(QVLocalizedString(title));
    // Written only when it differs, because setText() moves the cursor to the end and would
    // disturb someone typing in the middle of the text.
    if (m_priceTxt->text() != m.priceText())
        m_priceTxt->setText(m.priceText());
    m_priceTxt->setReadOnly(!m.priceEditable());
    if (m_numTxt->text() != m.quantityText())
        m_numTxt->setText(m.quantityText());
    m_ageTxt->setText(QVLocalizedString(SpTicketRules::validityKeys().value(m.validity())));
    m_calendarTit->setText(m.dateRow().title);
    m_calendarTit->setVisible(m.dateRow().titleVisible);
    m_calendarBtn->setVisible(m.dateRow().calendarVisible);
    m_nightBox->setVisible(m.nightBoxVisible());
    m_nightBox->setChecked(m.nightTicked());
    m_jjTips->setVisible(m.showsAuctionHint());
    // Only the full text is stored here. layoutViews() sets the label once its width is known, so
    // the margin can be fitted to that width.
    m_marginTxt->setProperty("qvWholeText", m.hasMaxAmount() ? m.marginText() : QStringLiteral("0"));
    // The maximum quantities of the contract shown (the side of the tab in layout 2). Every
    // layout's rows fit the panel's one line.
    m_maxView->setShowType(0);
    m_maxView->setIsBuy(model().layout() == 2 ? m_isBuy : true);
    m_maxView->setIsShortTrade(true);
    const auto& amount = m_req->lastAmount();
    // The panel gets a pointer into m_req's last answer, and none when there is no contract or no
    // answer, so amounts of a dropped contract do not stay on screen.
    m_maxView->setSpBuySellAmountModel(amount && item ? &*amount : nullptr);
    const bool priceRow = SpTicketRules::hasPriceRow(m.orderType());
    m_priceTit->setVisible(priceRow);
    m_priceBg->setVisible(priceRow);
    QPalette lp = m_lineView->palette();
    lp.setColor(QPalette::Window, qv::skinColor(QStringLiteral("kTheme_l_main")));
    m_lineView->setPalette(lp);
    // The order matters: the button titles and row visibility come before the layout, and the lock
    // state after it, since the button over the price title copies that title's final position.
    // The repaint draws the title's frame, which is not a widget.
    setStyleFourOrderBtnTitle();
    layoutViews();
    setPriceTxtCopriceState();
    update();
}

// The colours are written into the style sheet as fixed values, so this has to run again whenever
// the theme changes.
void QVSpTradeVC::styleResetButton()
{
    // 12-point title in the main text colour on "kTheme_btnc_R", corner radius 2, no border.
    QFont f = m_resetBtn->font();
    qv::setFontPixels(f, 12);
    m_resetBtn->setFont(f);
    m_resetBtn->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:%2;border:0px solid %3;border-radius:2px;}")
                                  .arg(qv::skinColor(QStringLiteral("kTheme_btnc_R")).name(),
                                       qv::skinColor(QStringLiteral("kTheme_t_main")).name(),
                                       qv::skinColor(QStringLiteral("kTheme_f_edit")).name()));
}

void QVSpTradeVC::showSearchRows(const QList<QVStockItem>& rows, bool fromSearch)
{
    // Matches of a text that is gone, or that arrive once the field lost the keyboard, show nothing.
    if (fromSearch && (m_codeTxt->text().trimmed().isEmpty() || !m_codeTxt->hasFocus())) {
        closeSearchWindow();
        return;
    }
    // The rows are kept beside the list widget, because Enter and a click give only a row number
    // and takeSearchRow() looks it up here. An index of -1 means that no row is marked yet.
    m_searchRows = rows;
    m_searchIndex = -1;
    if (!m_searchVC) {
        m_searchVC = new QVSearchVC();
        m_searchVC->setSearchDelegate(this);
    }
    QVSearchVC::ModelList entries;
    entries.reserve(rows.size());
    for (const QVStockItem& r : rows)
        entries.append(std::make_shared<QVStockModel>(
            QVStockItem::itemWithCode<QVStockModel>(r.securityCode(), r.name(), r.dataType())));
    m_searchVC->setSupObject(m_codeTxt);
    m_searchVC->setTempDataArray(entries);
    // Under the code field's box, four times its height, as wide as it or as the rows need to
    // show their codes and names whole.
    const int width = std::max(m_codeBg->width(), std::min(m_searchVC->preferredWidth(), kSearchListMaxWidth));
    // With rows 24 high the list is 96 high. A box 130 wide and a preferred width of 90 give 130;
    // a longer name widens the list up to kSearchListMaxWidth.
    const QSize size(width, m_codeBg->height() * 4);
    // A child of the host window and not of the ticket, which is why the destructor has to delete
    // it.
    if (!m_popWindow) {
        m_popWindow = new QVPopWindow(QRect(QPoint(0, 0), size), window());
        m_popWindow->setPopDelegate(this);
        m_popWindow->setContentView(m_searchVC);
    }
    m_popWindow->resize(size);
    m_searchVC->resize(size);
    m_popWindow->setFrameTopLeftPoint(m_codeBg->mapToGlobal(QPoint(0, m_codeBg->height())));
    // The code field keeps the keyboard: the arrows and Enter move through the rows.
    m_popWindow->popUpWindow();
}

// The rows are forgotten even if the window is already closed, so that a later arrow or Enter key
// finds no old list.
void QVSpTradeVC::closeSearchWindow()
{
    if (m_popWindow && m_popWindow->isOpen())
        m_popWindow->popDownWindow();
    m_searchRows.clear();
    m_searchIndex = -1;
}

void QVSpTradeVC::searchViewPopViewSelectedRowCell(QVSearchVC*, int row)
{
    takeSearchRow(row);
}

// Covers a drop-down that closes on its own, without closeSearchWindow(). Other windows that use
// the same delegate are ignored.
void QVSpTradeVC::qvPopWindowWillClosed(QVPopWindow* window)
{
    if (window != m_popWindow)
        return;
    m_searchRows.clear();
    m_searchIndex = -1;
}

void QVSpTradeVC::resizeEvent(QResizeEvent*)
{
    layoutViews();
}

void QVSpTradeVC::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), qv::skinColor(QStringLiteral("kTheme_kmain_bg")));
    // The top bar takes the module title fill of the panel cards.
    if (!m_hiddenTopView)
        p.fillRect(m_topView->geometry(), qv::skinColor(QStringLiteral("kTheme_kmain_bg2")));
    // A price that follows the quote carries a framed title: the focus colour while it follows.
    const SpTicketModel& m = m_req->model();
    if (m.lockCode() != SpTicketRules::kLockFixed && m_priceTit->isVisibleTo(this)) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(qv::skinColor(m.following() ? QStringLiteral("kTheme_f_focus")
                                                  : QStringLiteral("kTheme_trade_borderColor")),
                      1));
        // The frame is drawn on the ticket itself and shows through behind the title label. The
        // half-point inset puts the one-point pen on the middle of the pixels, which keeps the
        // line sharp with antialiasing on.
        p.setBrush(qv::skinColor(QStringLiteral("kTheme_btnc_R")));
        p.drawRoundedRect(QRectF(m_priceTit->geometry()).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    }
}

// Places every widget from the metrics, the order type and the ticket's size. It runs on each
// resize and each refresh, so it works only from present state and can be repeated without any
// effect adding up. The rows come first, as the masks and the button over the price title copy
// their geometry at the end.
void QVSpTradeVC::layoutViews()
{
    if (!m_codeTxt)
        return;
    const SpLayoutMetrics& k = m_metrics;
    const int layout = model().layout();
    const int w = width();
    const int h = height();
    const bool limit = SpTicketRules::hasPriceRow(model().orderType());
    const int top = k.topHeight;
    m_topView->setGeometry(0, 0, w, top);
    m_topTit->setGeometry(8, 0, 120, top);
    m_delBtn->setGeometry(w - 30, 0, 30, top);
    // The style button moves into the corner when the close button is hidden.
    m_styleBtn->setGeometry(m_delBtn->isVisibleTo(this) ? w - 60 : w - 30, 0, 30, top);

    const int formW = 180;
    const int left = 8;
    // The row titles take what the widest needs (English "Validity"), the fields the rest of the
    // form, at most their usual width.
    const int titleW = std::max(kTicketTitleWidth, wordsWidth({m_codeTit, m_typeTit, m_priceTit, m_numTit, m_ageTit}));
    // With titles 30 wide the fields start at 40 and 138 would be free, so they get their usual
    // 130. With titles 50 wide they start at 60 and get 118.
    const int bgLeft = left + titleW + 2;
    const int bgW = std::min(kCodeBgWidth, formW - 2 - bgLeft);
    auto row = [&](QLabel* tit, QWidget* bg, int x, int y, int width) {
        tit->setGeometry(x, y, titleW, kTicketRowHeight);
        bg->setGeometry(x + titleW + 2, y, width, kTicketRowHeight);
    };
    if (m_direTab)
        m_direTab->setGeometry(8, top + 8, 164, 24);

    // Code row and contract name.
    const int codeY = top + k.codeTitTop;
    // In layout 3 the code field is 20 narrower, which makes room for the lock button standing to
    // its right.
    row(m_codeTit, m_codeBg, left, codeY, bgW - k.codeLockWidthMargin);
    m_codeTxt->setGeometry(4, 0, m_codeBg->width() - 24, kTicketRowHeight);
    m_codeMenu->setGeometry(m_codeBg->width() - 20, 2, 20, 20);
    m_codeLockBtn->setGeometry(m_codeBg->geometry().right() + 2, codeY + 2, 20, 20);
    m_jjTips->setGeometry(left + titleW - 18, codeY + kTicketRowHeight + 1, 18, 18);

    // Type row: under the code in the plain layouts, in the right column in layout 3.
    const int typeX = left + k.typeTitLeftMargin;
    const int typeY = top + k.typeTitTopMargin;
    // The contract name stands in the gap under the code row, never over the frame of the type
    // row beneath it (its text would read on that frame's border).
    const int nameY = codeY + kTicketRowHeight + 1;
    const bool typeBeneath = typeX < bgLeft + bgW && typeY > codeY;
    // The name may run on past the code field to the form's edge (the ticket's, or the line before
    // the order book beside the form), or to the type row beside it.
    const int formRight = layout == 1 ? formW : w;
    // In layout 3 at 362 wide, with titles of 30, the name could take 318. The type row beside it
    // starts at 183, so the line below cuts the name to 139.
    int nameW = std::max(bgW, formRight - bgLeft - 4);
    if (!typeBeneath && typeY < nameY + 16 && typeX > bgLeft)
        nameW = std::clamp(typeX - bgLeft - 4, bgW, nameW);
    m_codeName->setGeometry(bgLeft, nameY, nameW, typeBeneath ? std::clamp(typeY - nameY, 12, 16) : 16);
    fitWholeText(m_codeName, wholeTextOf(m_codeName));
    row(m_typeTit, m_typeBg, typeX, typeY, bgW);
    layoutTypeField(bgW);

    // An order type without a price (auction, market) hides the price row and keeps its room: the
    // quantity and validity rows stay where a limit order has them, so that a click aimed at one
    // just after the type menu closed lands on it.
    int priceY = 0, numY = 0, ageY = 0, ageX = left;
    // Layout 3 has two columns, with type and validity on the right. Whether or not the price row
    // is shown, the quantity row lands at the same height for a priTopMargin of 27: codeY + 24 +
    // 27 + 24 + 6, which is codeY + 81.
    if (layout == 3) {
        priceY = codeY + kTicketRowHeight + k.priTopMargin;
        numY = (limit ? priceY : codeY + kTicketRowHeight + 27) + kTicketRowHeight + 6;
        ageX = typeX;
        ageY = typeY + k.ageTitTopMargin + 2;
    } else {
        priceY = typeY + 30;
        numY = typeY + 60;
        ageY = numY + kTicketRowHeight + 18;
    }
    row(m_priceTit, m_priceBg, left, priceY, bgW);
    m_priceMin->setGeometry(0, 2, 20, 20);
    // In a field of 130 the minus button ends at 20, the text runs from 22 to 88, the plus button
    // starts at 88 and the lock at 108.
    m_priceTxt->setGeometry(22, 0, bgW - 64, kTicketRowHeight);
    m_priceAdd->setGeometry(bgW - 42, 2, 20, 20);
    m_priceLockBtn->setGeometry(bgW - 22, 2, 20, 20);
    row(m_numTit, m_numBg, left, numY, bgW);
    // A lock width of 0 means that the layout has no quantity lock: the button is hidden and the
    // text gains its room. In a field of 130 the text is 66 wide with a lock of 20, and 86 without
    // one.
    const int lockW = k.numLockWidth;
    m_numMin->setGeometry(0, 2, 20, 20);
    m_numTxt->setGeometry(22, 0, bgW - 44 - lockW, kTicketRowHeight);
    m_numAdd->setGeometry(bgW - 22 - lockW, 2, 20, 20);
    m_numLockBtn->setGeometry(bgW - 20, 2, lockW, 20);
    m_numLockBtn->setVisible(lockW > 0);
    m_maxView->setGeometry(bgLeft - 10, numY + kTicketRowHeight, bgW + 10, 18);

    row(m_ageTit, m_ageBg, ageX, ageY, bgW);
    m_ageTxt->setGeometry(6, 0, bgW - 28, kTicketRowHeight);
    m_ageMenuBtn->setGeometry(bgW - 22, 2, 20, 20);
    // The date line takes the field's width, less the calendar button's where it shows.
    m_calendarTit->setGeometry(ageX + titleW + 2, ageY + kTicketRowHeight + 2,
                               bgW - (m_calendarBtn->isHidden() ? 0 : 20), 16);
    m_calendarBtn->setGeometry(ageX + titleW + 2 + bgW - 18, ageY + kTicketRowHeight + 1, 18, 18);
    m_ageTipsBtn->setGeometry(ageX + (titleW - 18) / 2, ageY + kTicketRowHeight + 1, 18, 18);
    const int nightY = ageY + kTicketRowHeight + 20;
    m_nightBox->setGeometry(ageX, nightY, 160, 16);

    // Buttons at the bottom (above the book strip in layout 3); the margin row above them.
    const int bookH = layout == 3 ? kBookStripHeight : 0;
    // Measured from the bottom, so the buttons keep to the lower edge when the ticket grows. In
    // layout 3 at a height of 358 this is 358 - 100 - 8 - 40 = 210, just above the book strip.
    const int btnY = h - bookH - 8 - k.buyBtnHeight;
    const int btnX = k.buyBtnLeft;
    m_buyBtn->setGeometry(btnX, btnY, k.buyBtnWidth, k.buyBtnHeight);
    m_sellBtn->setGeometry(btnX + k.buyBtnWidth + k.sellBtnLeft, btnY, k.sellBtnWidth, k.sellBtnHeight);
    // QRect::right() is one less than the true edge, hence the added 1 before the gap of 16.
    m_coverBtn->setGeometry(m_sellBtn->geometry().right() + 1 + 16, btnY, 104, k.sellBtnHeight);
    m_resetBtn->setGeometry(8, btnY, 44, kTicketRowHeight);
    m_lockScreenBtn->setGeometry(k.lockBtnLeft, btnY, k.lockBtnWidth, k.buyBtnHeight);
    // In the single-column layouts the margin row stands above the buttons, but no higher than 18
    // below the night box, so the two do not overlap on a low ticket.
    const int marginY = layout == 3 ? nightY + 20 : std::max(btnY - k.marginBotton, nightY + 18);
    // The margin's title as wide as its words, the value after it to the form's edge.
    const int marginTitW = wordsWidth({m_marginTit});
    m_marginTit->setGeometry(ageX, marginY, marginTitW, 18);
    const int marginX = ageX + marginTitW + 4;
    m_marginTxt->setGeometry(marginX, marginY, std::max(0, (layout == 3 ? w : formW) - 2 - marginX), 18);
    // The width has just changed, so the full text is fitted again; otherwise a text shrunk for a
    // narrow ticket would stay small on a wide one.
    fitWholeText(m_marginTxt, wholeTextOf(m_marginTxt));

    m_lineView->setGeometry(formW, top, 1, std::max(0, h - top));
    if (m_fiveLevVC && layout == 1)
        m_fiveLevVC->setGeometry(formW + 1, top, std::max(0, w - formW - 1), std::max(0, h - top));
    if (m_verFivLevVC && layout == 3)
        m_verFivLevVC->setGeometry(0, h - kBookStripHeight, w, kBookStripHeight);
    // The masks follow their rows when the fields change width, and leave the same 20 at the right
    // edge as when they were added.
    if (m_codeMask && m_codeMask->isVisible())
        m_codeMask->setGeometry(0, 0, m_codeBg->width() - 20, m_codeBg->height());
    if (m_priMask && !m_priMask->isHidden())
        m_priMask->setGeometry(0, 0, m_priceBg->width() - 20, m_priceBg->height());
    if (m_priTipsBtn)
        m_priTipsBtn->setGeometry(m_priceTit->geometry());
}

void QVSpTradeVC::layoutTypeField(int fieldW)
{
    // The type's name, the condition button sized to its words and the menu arrow share the
    // field: the full names where both fit, else the short name of the type, then the short word of
    // the button (an English field holds "Limit" and "Cond." but not "Limit order" and
    // "Conditional order"); a type that is still too wide takes a smaller font step.
    const int textLeft = 6, gap = 2;
    // In a field of 130 the arrow starts at 108, which leaves 100 for the type's name and the
    // button. A button word 36 wide makes the button 44, so the name may take up to 56.
    const int arrowLeft = fieldW - 22;
    m_typeMenuBtn->setGeometry(arrowLeft, 2, 20, 20);
    const int orderType = model().orderType();
    const QString typeFull = QVLocalizedString(SpTicketRules::orderTypeKey(orderType));
    const QString typeShort = QVLocalizedString(SpTicketRules::shortOrderTypeKey(orderType));
    const bool button = !m_condBtn->isHidden();
    const QString buttonFull = QVLocalizedString("条件单");
    const QString buttonShort = QVLocalizedString("条件下单");
    // Measured with the label's base font where one is recorded, not with a font already stepped
    // down. A shrunken font would make the full name seem to fit.
    const QFont typeFont = m_typeTxt->property("qvBaseFont").isValid() ? m_typeTxt->property("qvBaseFont").value<QFont>()
                                                                        : m_typeTxt->font();
    const QFontMetricsF typeMetrics(typeFont), buttonMetrics(m_condBtn->font());
    // A hidden button takes no room at all; a shown one takes its words plus 8.
    auto buttonWidth = [&](const QString& words) {
        return button ? int(std::ceil(buttonMetrics.horizontalAdvance(words))) + 8 : 0;
    };
    const QList<std::pair<QString, QString>> choices{
        {typeFull, buttonFull}, {typeShort, buttonFull}, {typeFull, buttonShort}, {typeShort, buttonShort}};
    // The pairs are tried in order and the first that fits wins. The last one, short with short,
    // stays when none fits, and fitWholeText() then reduces the type's font. A type without a
    // short name is passed over and falls back to the full one below.
    std::pair<QString, QString> chosen = choices.back();
    for (const auto& choice : choices)
        if (!choice.first.isEmpty()
            && typeMetrics.horizontalAdvance(choice.first) <= arrowLeft - textLeft - gap - buttonWidth(choice.second)) {
            chosen = choice;
            break;
        }
    if (chosen.first.isEmpty())
        chosen.first = typeFull;
    const int buttonW = buttonWidth(chosen.second);
    m_condBtn->setText(chosen.second);
    m_condBtn->setGeometry(arrowLeft - buttonW, 2, buttonW, 20);
    m_typeTxt->setGeometry(textLeft, 0, std::max(0, arrowLeft - buttonW - gap - textLeft), kTicketRowHeight);
    fitWholeText(m_typeTxt, chosen.first);
    // The whole name stays in the tip where the field shows the short one.
    if (m_typeTxt->toolTip().isEmpty() && chosen.first != typeFull)
        m_typeTxt->setToolTip(typeFull);
}

// ---------------------------------------------------------------- condition orders

QVRiskDisclosureGate* QVSpTradeVC::riskDisclosureGate()
{
    // Made at the first use and kept. The gate calls openCondOrder when the way is free, so the
    // condition order window opens from there and not from the button. The language is read when
    // the gate asks, not when it is made.
    if (!m_riskGate) {
        m_riskGate = new QVRiskDisclosureGate(this);
        m_riskGate->openCondOrder = [this] { creatCondOrderPopWindow(); };
        m_riskGate->language = [] { return QVClientConfig::shareClientConfig().localizedType(); };
    }
    return m_riskGate;
}

void QVSpTradeVC::condOrderAction()
{
    riskDisclosureGate()->start(QVRiskDisclosureGate::Kind::CondOrder);
}

void QVSpTradeVC::creatCondOrderPopWindow()
{
    QVZHelper::defaultHelper().dataCollectForKey(QStringLiteral("Trade_cond_entrance"));
    const auto& show = QVTicketServices::current().showCondOrder;
    if (!show)
        return;
    // Without a contract the window opens with an empty item.
    const auto& item = m_req->contract();
    show(item ? *item : QVStockItem(), {{QStringLiteral("tradeType"), m_tradeType},
                                        {QStringLiteral("palceOrderType"), 0},
                                        {QStringLiteral("orderType"), 0}});
}

// ---------------------------------------------------------------- keys of the fields

void QVSpTradeVC::takeSearchRow(int row)
{
    // An index outside the list is ignored, for instance when the rows were cleared before the
    // click arrived.
    if (row < 0 || row >= m_searchRows.size())
        return;
    // A copy, since closeSearchWindow() empties the list before this method ends. Setting the code
    // field by program starts no new search.
    const QVStockItem item = m_searchRows.at(row);
    if (!item.codeShowed().isEmpty())
        m_codeTxt->setText(item.codeShowed());
    if (!item.name().isEmpty())
        fitWholeText(m_codeName, item.name());
    m_req->chooseContract(item);
    if (!item.securityCode().isEmpty())
        QVZHelper::defaultHelper().dataCollectForStockItemForKey(item.securityCode(), item.name(),
                                                                 QStringLiteral("search_stat"));
    closeSearchWindow();
    refreshFromModel();
}

// Returns true when the key is used up and false to let the field handle it. Enter and Tab lead
// round from code to price to quantity and back to code; the arrows run the drop-down while it is
// open.
bool QVSpTradeVC::handleFieldKey(QObject* field, QKeyEvent* key)
{
    const int k = key->key();
    const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
    // Taken once at the start: takeSearchRow() closes the list further down, and the last return
    // still needs to know that it was open.
    const bool listShown = m_popWindow && m_popWindow->isOpen() && !m_searchRows.isEmpty();
    if (field == m_codeTxt && listShown && (k == Qt::Key_Up || k == Qt::Key_Down)) {
        const int last = int(m_searchRows.size()) - 1;
        // The first arrow, up or down, marks row 0. With three rows Down stops at row 2; Up from
        // row 0 gives -1, and the next arrow starts at row 0 again.
        if (m_searchIndex < 0)
            m_searchIndex = 0;
        else if (k == Qt::Key_Down)
            m_searchIndex = std::min(m_searchIndex + 1, last);
        else
            --m_searchIndex;
        // Leaving the first row upwards changes nothing else.
        if (m_searchIndex >= 0)
            m_searchVC->selectRow(m_searchIndex);
        return true;
    }
    // A deletion in the code field empties the price and quantity (with a contract shown, the
    // shortened code drops it too); the deletion itself goes on.
    if (field == m_codeTxt && k == Qt::Key_Backspace) {
        // With a contract shown, nothing is done here: the deletion goes on to the field, and
        // codeTextChanged() drops the contract once the text is shorter than its code.
        if (!m_req->contract()) {
            model().clearInputs();
            refreshFromModel();
        }
        return false;
    }
    const bool tab = k == Qt::Key_Tab;
    if (!enter && !tab)
        return false;
    QWidget* next = nullptr;
    if (field == m_codeTxt) {
        // Enter without a marked row takes the first one, since -1 is raised to 0. Tab leaves the
        // field without choosing.
        if (enter && listShown)
            takeSearchRow(std::max(0, m_searchIndex));
        // The price field itself stays unhidden (its row hides for auction and market orders,
        // which go on to the quantity).
        if (!m_priceTxt->isHidden()) {
            // Read after the row has been taken, so it is the order type as it stands for the new
            // contract.
            const int type = model().orderType();
            next = (type == 1 || type == 2) ? m_numTxt : m_priceTxt;
        }
    } else if (field == m_priceTxt) {
        next = m_numTxt;
    } else if (field == m_numTxt) {
        next = m_codeTxt;
    }
    // Without a field to go to, Enter still counts as used if it took a row from the list; any
    // other key goes on to the field.
    if (!next)
        return enter && field == m_codeTxt && listShown;
    next->setFocus(Qt::TabFocusReason);
    setCursor(Qt::CrossCursor);
    return true;
}

bool QVSpTradeVC::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses of the three input fields are examined. A key that handleFieldKey() does
    // not use, and every other event, takes its normal course.
    if (event->type() == QEvent::KeyPress && (watched == m_codeTxt || watched == m_priceTxt || watched == m_numTxt))
        if (handleFieldKey(watched, static_cast<QKeyEvent*>(event)))
            return true;
    return QWidget::eventFilter(watched, event);
}
