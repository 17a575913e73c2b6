// The amendment form's frame, the loading of an order, the quote, the auction range and the
// maximum quantities.
#include "trade/amend/QVTradeModVC.h"

#include "data/security/SecurityDisplayName.h"
#include "ui/common/NameFit.h"

#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "core/config/QVClientConfig.h"
#include "data/center/QVDataCenter.h"
#include "proto/basic_data.pb.h"
#include "proto/stock_order.pb.h"
#include "trade/amend/QVTradeModServices.h"
#include "trade/confirm/QVDealDeteWindow.h"
#include "trade/confirm/QVGridCondPopVC.h"
#include "trade/model/amend/QVTradeModRequest.h"
#include "trade/model/amend/QVTradeModRules.h"
#include "models/trade/rules/QVDealCommon.h"
#include "trade/quantity/QVMaxCanBuySellView.h"
#include "trade/ticket/TicketGlyphs.h"
#include "ui/controls/QVPopWindow.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/controls/QVTipsButton.h"
#include "core/theme/QVAppFont.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>

using qv::AmendRules;

namespace {

// Geometry of the form's column (points).
constexpr int kLeft = 8;
constexpr int kTitleWidth = 30;
constexpr int kRowX = 40;
// The column ends at 40 + 127 = 167, which leaves 13 points at the right of the 180-point narrow
// window.
constexpr int kRowWidth = 127;
constexpr int kRowHeight = 24;
// The name row starts at 62 and is 16 high, so it ends at 78; rowRect counts the price row from
// here.
constexpr int kNameBottom = 78;
constexpr int kStepperWidth = 20;

QColor skin(const char* name)
{
    return qv::skinColor(QString::fromLatin1(name));
}

QFont fontOf(int size)
{
    QFont f;
    qv::setFontPixels(f, size);
    return f;
}

void setTextColor(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    // Both roles are set because labels draw with WindowText and line edits with Text.
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::Text, c);
    w->setPalette(p);
}

QVTakeProfitStopLossFactory& factoryStore()
{
    // Shared by all forms. While no factory is installed the function is empty and tests as false,
    // which stopProLossVC relies on.
    static QVTakeProfitStopLossFactory factory;
    return factory;
}

} // namespace

QVTradeModVC* QVTradeModVC::createModifyOrderVC(int marketType, int tradeType, QWidget* parent)
{
    return new QVTradeModVC(marketType, tradeType, parent);
}

void QVTradeModVC::setTakeProfitStopLossFactory(QVTakeProfitStopLossFactory factory)
{
    // Takes effect for panels built afterwards; a form that already has its panel keeps it.
    factoryStore() = std::move(factory);
}

const QVTakeProfitStopLossFactory& QVTradeModVC::takeProfitStopLossFactory()
{
    return factoryStore();
}

QVTradeModVC::QVTradeModVC(int marketType, int tradeType, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVTradeModVC"));
    m_marketType = marketType;
    // Has to come before buildViews, which creates the maximum-quantity view with m_tradeType. It
    // derives the market type as well.
    setTradeType(tradeType);
    m_clickGuard.setClock([] {
        // The clock is looked up at each reading, so one replaced after the form was built is
        // still used. Without a clock the time stands at 0.
        const auto& clock = QVTradeModServices::current().clockMs;
        return clock ? clock() : 0;
    });
    // Together with scheduleMaxQuery this joins a burst of changes into one query: changes at 0,
    // 100 and 200 ms restart the wait each time, and the query goes out at 450 ms.
    m_timer.setSingleShot(true);
    m_timer.setInterval(250);
    connect(&m_timer, &QTimer::timeout, this, [this] { requestBigBuyOrSell(); });
    // Not started here: refreshData starts it while the quote reports a running auction, and it
    // repeats until it is stopped.
    m_auctionTimer.setInterval(kAuctionRecheckMs);
    connect(&m_auctionTimer, &QTimer::timeout, this, [this] { recheckAuction(); });
    buildViews();
    qv::followTheme(this, [this] { applyStyle(); });
    resetScreen();
}

QVTradeModVC::~QVTradeModVC()
{
    // Closed here and in hideEvent, so that it does not stay on screen without the form it belongs
    // to.
    if (m_delDeteWindow)
        m_delDeteWindow->close();
}

void QVTradeModVC::setTradeType(int tradeType)
{
    m_tradeType = tradeType;
    // The market type is derived with each change of trade type, so the two cannot drift apart. No
    // view is touched, as the constructor calls this before the views exist.
    m_marketType = AmendRules::marketTypeOf(tradeType);
}

QVTradeModRequest* QVTradeModVC::dataRequset()
{
    // Made on first use and owned by the form as its QObject parent. Quote and quantity answers
    // come back through the delegate methods, the answer to an amendment through the function set
    // here.
    if (!m_dataRequset) {
        m_dataRequset = new QVTradeModRequest(this);
        m_dataRequset->setDealDataDelegate(this);
        m_dataRequset->setModifyAnswer([this](int code, const QString& message) { modifyEntrustCallback(code, message); });
    }
    return m_dataRequset;
}

// ------------------------------------------------------------------------------------- building

void QVTradeModVC::buildViews()
{
    auto label = [this](const char* name, int size = 12) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setFont(fontOf(size));
        // The design size is kept apart from the font, because fitRowTexts shrinks the font of
        // long texts and must start from the full size each time.
        l->setProperty("qvBasePixels", size);
        return l;
    };
    m_typeTitle = label("typeTextField");
    m_typeTitle->setText(QVLocalizedString("类型"));
    m_codeTitle = label("codeTextField");
    m_codeTitle->setText(QVLocalizedString("代码"));
    m_priceTitle = label("priceTextField");
    m_priceTitle->setText(QVLocalizedString("价格"));
    m_amountTitle = label("amountTextField");
    m_amountTitle->setText(QVLocalizedString("数量"));
    m_typeTxt = label("typeTxt");
    m_codeTxt = label("codeTxt");
    m_codeName = label("codeName", 11);
    m_zdTxt = label("zdTxt", 11);
    m_zdTxt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_orderAmountTxt = label("orderAmountTxt", 11);
    m_bidScopeTit = label("bidScopeTit", 11);
    m_bidScopeTit->hide();

    auto field = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setFrame(false);
        e->setFont(fontOf(12));
        e->setAlignment(Qt::AlignCenter);
        e->setAttribute(Qt::WA_MacShowFocusRect, false);
        // textEdited reports only the user's typing. Texts set by code do not reach
        // controlTextDidChange, so such code has to refresh whatever depends on them itself.
        connect(e, &QLineEdit::textEdited, this, [this, e] { controlTextDidChange(e); });
        return e;
    };
    m_priceTxt = field("priceTxt");
    m_numTxt = field("NumTxt");

    // The position is the tag: 0 and 1 lower and raise the price, 2 and 3 the quantity. applyStyle
    // relies on the same order when it gives even tags the minus icon and odd ones the plus.
    const char* stepperNames[] = {"priSubBtn", "priAddBtn", "numSubBtn", "numAddBtn"};
    for (int tag = 0; tag < 4; ++tag) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(stepperNames[tag]));
        b->setAutoRaise(true);
        // Clicking a stepper leaves the keyboard focus in the field being edited.
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QToolButton::clicked, this, [this, tag] { priceOrNumAddSubAction(tag); });
        m_steppers[tag] = b;
    }

    // The information icon of Hong Kong at-auction orders.
    m_toolTipView = new QWidget(this);
    m_toolTipView->setObjectName(QStringLiteral("toolTipView"));
    m_toolTipView->setFixedSize(14, 14);
    m_toolTipView->setToolTip(QVLocalizedString("竞价单无需指定价格"));
    m_toolTipView->hide();

    m_modBtn = new QPushButton(this);
    m_modBtn->setObjectName(QStringLiteral("modBtn"));
    m_modBtn->setFont(fontOf(12));
    m_modBtn->setCursor(Qt::PointingHandCursor);
    connect(m_modBtn, &QPushButton::clicked, this, [this] { modBtnAction(); });

    m_maxCanBuySellView = QVMaxCanBuySellView::createMaxBuySellView(m_tradeType, this);
    m_maxCanBuySellView->setShowType(0);
    m_maxCanBuySellView->setBuySellNumBlock([this](const QString& quantity) {
        // The commas are taken out first so that the grouping starts from a plain number: "1,200"
        // goes in as "1200". setText does not emit textEdited, hence the explicit refresh of the
        // order amount.
        m_numTxt->setText(QVDealCommon::thousandsFromString(QString(quantity).remove(u','), false));
        refreshOrderAmountReloadData();
    });

    m_pricePopContent = new QVGridCondPopVC(false);
    m_pricePop = new QVPopWindow(QRect(0, 0, 100, 21), this);
    m_pricePop->setObjectName(QStringLiteral("pricePopover"));
    m_pricePop->setContentView(m_pricePopContent);
    m_pricePop->setCloseWhenResignKey(true);

    applyStyle();
}

void QVTradeModVC::applyStyle()
{
    // Runs when the views are built, when the theme changes and for each loaded order, since the
    // button and the amount line take their colours from the order's side. All views must exist by
    // then.
    const QColor main = skin("kTheme_t_main");
    for (QLabel* l : {m_typeTitle, m_codeTitle, m_priceTitle, m_amountTitle, m_typeTxt, m_codeTxt, m_bidScopeTit})
        setTextColor(l, main);
    setTextColor(m_codeName, skin("kTheme_t_focus"));
    for (QLineEdit* e : {m_priceTxt, m_numTxt}) {
        QPalette p = e->palette();
        p.setColor(QPalette::Base, Qt::transparent);
        p.setColor(QPalette::Text, main);
        e->setPalette(p);
        // The fields have no background or frame of their own; paintEvent draws the rounded boxes
        // behind them.
        e->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; }"));
    }
    const QIcon minus = qv::ticketIcon(QStringLiteral("QVTrade_min"), qv::TicketGlyph::Minus, main);
    const QIcon plus = qv::ticketIcon(QStringLiteral("QVTrade_add"), qv::TicketGlyph::Plus, main);
    for (int tag = 0; tag < 4; ++tag)
        m_steppers[tag]->setIcon(tag % 2 == 0 ? minus : plus);
    // The submit button follows the order's side. The side colours of the skins are pale fills in
    // the white skin: its title then takes the side's strong colour, as on the order ticket.
    const bool buy = AmendRules::isBuySide(m_buyOrSellDire);
    const QColor bg = skin(buy ? "kTheme_Deal_buyBg" : "kTheme_Deal_sellBg");
    const QColor strong = skin(buy ? "kTheme_Bid_Chart" : "kTheme_Ask_Chart");
    // A fill with lightness 0.9 gets the strong side colour as its text, one with 0.4 gets white.
    // White text on the pale fill would be hard to read.
    const QColor text = bg.lightnessF() > 0.6 ? strong : skin("kTheme_t_white");
    // The button says that it amends, and which side the amended order is on.
    m_modBtn->setText(QVLocalizedString(buy ? "修改买单" : "修改卖单"));
    m_modBtn->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: 3px; }")
            .arg(bg.name(QColor::HexArgb), text.name(QColor::HexArgb), strong.name(QColor::HexArgb)));
    setTextColor(m_orderAmountTxt, strong);
    // m_changeSign is 0 after a reset, so the stop colour also covers the time before a quote has
    // arrived.
    setTextColor(m_zdTxt, m_changeSign > 0 ? riseColor() : m_changeSign < 0 ? fallColor() : skin("kTheme_main_stop"));
    update();
}

QColor QVTradeModVC::riseColor() const
{
    return skin("kTheme_main_rise");
}

QColor QVTradeModVC::fallColor() const
{
    return skin("kTheme_main_fall");
}

QRect QVTradeModVC::rowRect(int row) const
{
    // With a margin of 20 the price row starts at 78 + 20 - 6 = 92, with 25 at 97. The quantity
    // row hangs 28 below it, so both move together and keep a gap of 4 between them.
    const int priceY = kNameBottom + m_priTopMargin - 6;
    switch (row) {
    case 0: return {kRowX, 8, kRowWidth, kRowHeight};
    case 1: return {kRowX, 36, kRowWidth, kRowHeight};
    case 2: return {kRowX, priceY, kRowWidth, kRowHeight};
    case 3: return {kRowX, priceY + 28, kRowWidth, kRowHeight};
    default: return {};
    }
}

void QVTradeModVC::layoutViews()
{
    // Depends on the margins, the tip kind and the panel's visibility, so it has to run again
    // after a change to one of them. The window's size alone does not tell.
    const QRect type = rowRect(0), code = rowRect(1), price = rowRect(2), qty = rowRect(3);
    auto title = [](QLabel* l, const QRect& row) { l->setGeometry(kLeft, row.y(), kTitleWidth, row.height()); };
    title(m_typeTitle, type);
    title(m_codeTitle, code);
    title(m_priceTitle, price);
    title(m_amountTitle, qty);
    m_typeTxt->setGeometry(type.adjusted(6, 0, -4, 0));
    m_codeTxt->setGeometry(code.adjusted(6, 0, -4, 0));
    m_toolTipView->move(code.right() - 18, code.y() + (code.height() - 14) / 2);
    // For the name and the change only the y and the height given here last; fitRowTexts, called
    // further down, sets x and width from the texts.
    m_codeName->setGeometry(kRowX, 62, kRowWidth * 2 / 3, 16);
    m_zdTxt->setGeometry(kRowX + kRowWidth / 3, 62, kRowWidth * 2 / 3, 16);
    // Both tip kinds start at x 18, left of the column. The alarm (kind 2) stands at y 62 beside
    // the name, the help button (kind 1) at y 79 beside the auction range.
    if (m_tipButton) {
        if (m_tipKind == 2)
            m_tipButton->move(kRowX - 4 - 18, 62 + (16 - 18) / 2 + 1);
        else
            m_tipButton->move(kRowX - 22, 80 + (16 - 20) / 2 + 1);
    }
    // The range line covers y 80 to 95. That is why showRangeText raises the margin to 25, which
    // puts the price row at 97; at 92 the two would overlap.
    m_bidScopeTit->setGeometry(kRowX, 80, kRowWidth, 16);
    m_steppers[0]->setGeometry(price.x() + 1, price.y() + 2, kStepperWidth, price.height() - 4);
    m_steppers[1]->setGeometry(price.right() - kStepperWidth, price.y() + 2, kStepperWidth, price.height() - 4);
    // The field takes what the steppers leave: they cover x 41 to 60 and 146 to 165, the field 62
    // to 144.
    m_priceTxt->setGeometry(price.adjusted(kStepperWidth + 2, 1, -kStepperWidth - 2, -1));
    m_steppers[2]->setGeometry(qty.x() + 1, qty.y() + 2, kStepperWidth, qty.height() - 4);
    m_steppers[3]->setGeometry(qty.right() - kStepperWidth, qty.y() + 2, kStepperWidth, qty.height() - 4);
    m_numTxt->setGeometry(qty.adjusted(kStepperWidth + 2, 1, -kStepperWidth - 2, -1));
    // Comes after the geometry above because the fitting reads the widths and y positions set
    // there.
    fitRowTexts();
    m_orderAmountTxt->setGeometry(kRowX, qty.bottom() + 3, kRowWidth, 16);
    const int panelTop = m_orderAmountTxt->geometry().bottom() + 1;
    m_maxCanBuySellView->setGeometry(0, panelTop, code.right() + 1 - 10, QVMaxCanBuySellView::kOneSideHeight);
    // Anchored to the bottom edge. In a form 300 high the button starts at 266 with the normal
    // margin of 10 and at 221 with the 55 used beside the attached panel.
    m_modBtn->setGeometry(kLeft, height() - m_modBtnBottomMargin - kRowHeight, kRowX + kRowWidth - kLeft, kRowHeight);
    if (showsAttachedPanel())
        m_stopProLossVC->view()->setGeometry(width() - AmendRules::kPanelWidth, 0, AmendRules::kPanelWidth, height());
    update();
}

void QVTradeModVC::setWholeText(QLabel* label, const QString& text)
{
    // The label itself may show a cut text, so the whole one is stored as a property and each new
    // fitting starts from it.
    label->setProperty("qvWholeText", text);
    fitRowTexts();
}

void QVTradeModVC::fitRowTexts()
{
    // The type and the security's name read whole where their rows hold them, a pixel at a time
    // smaller down to 10 pixels ("Enhanced limit order"), else cut with the whole text as a tip;
    // the name takes the row but for the change beside it. A name that even so does not read
    // whole beside the change ("YEZHAO HOLDINGS" beside "-3.23%") starts under the titles, where
    // no mark stands before it on its row.
    const auto fit = [](QLabel* l, int width) {
        const QString whole = l->property("qvWholeText").toString();
        QFont f = l->font();
        // Starts from the design size again; otherwise a text shrunk once would stay small after
        // the row got wider.
        qv::setFontPixels(f, l->property("qvBasePixels").toDouble());
        const qv::NameFit r = qv::fitName(whole, f, std::max(0, width), 10);
        l->setFont(r.font);
        l->setText(r.text);
        l->setToolTip(r.whole ? QString() : whole);
        return r.whole;
    };
    if (m_typeTxt)
        fit(m_typeTxt, m_typeTxt->width() - 2);
    if (m_codeName && m_zdTxt) {
        // The change's frame holds its text and no more, right-aligned at the row's end, so that
        // the name's frame ends before it and the two never share a pixel.
        const int change = QFontMetrics(m_zdTxt->font()).horizontalAdvance(m_zdTxt->text());
        // For a change text 34 wide the frame is 36 wide and starts at 131. The name then ends at
        // 167 - 40 = 127, which leaves a gap of 4. Without a change the name has the row up to
        // 167.
        const int changeWidth = change > 0 ? change + 2 : 0;
        m_zdTxt->setGeometry(kRowX + kRowWidth - changeWidth, m_zdTxt->y(), changeWidth, m_zdTxt->height());
        const int end = kRowX + kRowWidth - (change > 0 ? change + 6 : 0);
        m_codeName->setGeometry(kRowX, m_codeName->y(), std::max(0, end - kRowX), m_codeName->height());
        const bool markBefore = m_tipButton && m_tipKind == 2;
        // With the name ending at 127, the second try from x 8 offers 119 points instead of 87. It
        // is left out when the alarm mark stands at x 18, which the longer frame would run over.
        if (!fit(m_codeName, m_codeName->width() - 2) && !markBefore) {
            m_codeName->setGeometry(kLeft, m_codeName->y(), std::max(0, end - kLeft), m_codeName->height());
            fit(m_codeName, m_codeName->width() - 2);
        }
    }
}

void QVTradeModVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutViews();
}

void QVTradeModVC::paintEvent(QPaintEvent*)
{
    // The boxes come from rowRect as well, so they stay under the fields when the margin moves the
    // lower rows.
    QPainter p(this);
    p.fillRect(rect(), skin("kTheme_kmain_bg"));
    p.setRenderHint(QPainter::Antialiasing);
    const QColor fill = skin("kTheme_trade_txt_bg");
    const QColor border = skin("kTheme_trade_borderColor");
    for (int row = 0; row < 4; ++row) {
        // An order type without a price row gets no box there, in step with the hidden title and
        // steppers.
        if (row == 2 && !m_priceRowVisible)
            continue;
        // Moved in by half a pixel so that the one-pixel border falls on whole pixels and stays
        // sharp.
        const QRectF r = QRectF(rowRect(row)).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath path;
        path.addRoundedRect(r, 3, 3);
        p.fillPath(path, row < 2 ? skin("kTheme_bgView") : fill);
        p.setPen(QPen(border, 1));
        p.drawPath(path);
    }
}

void QVTradeModVC::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (m_delDeteWindow && m_delDeteWindow->isVisible())
        m_delDeteWindow->close();
    // An open price popover is closed too, so that neither of the two remains without the form.
    if (m_pricePop->isOpen())
        m_pricePop->popDownWindow();
}

// --------------------------------------------------------------------------------- the order

bool QVTradeModVC::isUSOption() const
{
    // Without a security the answer is false, as in isOption; both therefore depend on
    // setStockItem having been called.
    return m_stockItem && CommonTools::isUSOptionTypeStockType(int(m_stockItem->marketType()), int(m_stockItem->stockType()));
}

bool QVTradeModVC::isOption() const
{
    return m_stockItem && QVDealCommon::checkIsOptionStockWithDataType(m_stockItem->dataType(), m_stockItem->stockType());
}

int QVTradeModVC::stockType() const
{
    return m_stockItem ? int(m_stockItem->stockType()) : 0;
}

QString QVTradeModVC::dataType() const
{
    return m_stockItem ? m_stockItem->dataType() : QString();
}

bool QVTradeModVC::showsAttachedPanel() const
{
    // isHidden tells whether the view itself was hidden, whatever its window does. The answer is
    // therefore right while the window is not on screen yet, when isVisible would be false.
    return m_stopProLossVC && m_stopProLossVC->view() && !m_stopProLossVC->view()->isHidden();
}

QVTakeProfitStopLossPanel* QVTradeModVC::stopProLossVC()
{
    // The panel is built at the first order that needs it. If no factory is installed or it
    // returns nothing, the result is null and the next call tries again.
    if (!m_stopProLossVC && factoryStore()) {
        m_stopProLossVC = factoryStore()(m_tradeType, this);
        if (m_stopProLossVC) {
            if (QWidget* v = m_stopProLossVC->view()) {
                v->setParent(this);
                // Qt shows children together with their parent unless they were hidden explicitly.
                // This keeps the panel out of sight, and showsAttachedPanel false, until
                // setModOrderModel shows it.
                v->hide();
            }
            m_stopProLossVC->setPriceProvider([this] { return m_priceTxt->text(); });
            // The outcome may arrive when the form is already gone. The guarded pointer is null
            // then and the report is dropped.
            QPointer<QVTradeModVC> self(this);
            m_stopProLossVC->setFinished([self](bool accepted) {
                // Only an accepted amendment is passed on, and it closes the window. After a
                // refusal the form stays open with its values.
                if (self && accepted)
                    emit self->amendmentAccepted();
            });
        }
    }
    return m_stopProLossVC.get();
}

void QVTradeModVC::resetScreen()
{
    // Touches the panel only if it already exists; a reset alone does not build one.
    for (QLabel* l : {m_typeTxt, m_codeTxt, m_codeName})
        l->clear();
    m_numTxt->clear();
    m_priceTxt->clear();
    m_orderAmountTxt->setText(QVLocalizedString("订单金额"));
    m_orderAmountTxt->show();
    m_zdTxt->clear();
    m_changeSign = 0;
    if (m_stopProLossVC)
        m_stopProLossVC->initStopProfitLossType();
    if (m_pricePop->isOpen())
        m_pricePop->popDownWindow();
    // A price hint belongs to the order it was shown for.
    m_priceTip.clear();
}

void QVTradeModVC::setModOrderModel(const std::optional<UserTradeModel>& order)
{
    m_modOrderModel = order;
    // Set before applyStyle, which picks the button's text and colours by the side.
    m_buyOrSellDire = order ? order->entrustBs() : QString();
    resetScreen();
    applyStyle();
    // Stands in until an answer brings the real amount, so the panel does not go on with the cash
    // of the order before.
    m_cashAvailableAmount = QStringLiteral("0");
    if (m_stopProLossVC)
        m_stopProLossVC->setEnableBalance(m_cashAvailableAmount);
    const bool shortCapable = QVDealCommon::currentDealMarketSupShortWithTradeType(m_tradeType);
    m_maxCanBuySellView->setIsShortTrade(shortCapable && (!order || order->entrustTypeNum() != u"-1"));
    m_entrustType = order ? order->entrustTypeNum() : QString();
    const AmendRules::PriceRow row = AmendRules::priceRow(m_tradeType, m_entrustType);
    m_amountVisible = row.amountVisible;
    m_orderAmountTxt->setVisible(row.amountVisible);
    m_maxCanBuySellView->setTradeType(m_tradeType);
    // Drops the limits of the order loaded before; otherwise they would stay on show until the new
    // query is answered.
    m_maxCanBuySellView->setMaxAvailableAssetVo(nullptr);
    m_maxCanBuySellView->setIsBuy(AmendRules::isBuySide(m_buyOrSellDire));
    m_maxCanBuySellView->initScreenData();
    if (m_stopProLossVC) {
        // Hidden for each load and shown again below only for an order with attached orders, so
        // the panel of one order does not remain beside the next.
        if (QWidget* v = m_stopProLossVC->view())
            v->hide();
        m_stopProLossVC->setTradeType(m_tradeType);
        m_stopProLossVC->setMarketType(m_marketType);
    }
    m_priceRowVisible = row.rowVisible;
    m_priceTitle->setVisible(row.rowVisible);
    m_priTopMargin = row.priTopMargin;
    // The auction state belongs to the security loaded before. With the flags empty and the timer
    // stopped, no range is asked for until the new quote has set the flags.
    m_posFlag.clear();
    m_casFlag.clear();
    m_auctionTimer.stop();
    m_bidType.clear();
    m_tradingSession.clear();
    m_lowerPrice.clear();
    m_upperPrice.clear();
    // Uses the entrust type set above and has to run before the layout, which places the new
    // button.
    rebuildTypeTip();
    // A working value until the quote brings the security's own tick size.
    m_tickSize = QStringLiteral("0.01");
    m_rangeText.clear();
    m_bidScopeTit->hide();
    if (m_tipKind == 1)
        m_tipButton->hide();
    // Without an order there is nothing to fill and nothing is requested. fillFields reads the
    // order unchecked, so this return has to stay ahead of it.
    if (!order) {
        m_priceTxt->setVisible(row.rowVisible);
        layoutViews();
        return;
    }
    // stopProLossVC() stands last in the condition because calling it builds the panel. Orders
    // without attached orders, or a form told not to show them, do not create one.
    if (order->hasAdditionalOrder() == 1 && m_needAddInfo && stopProLossVC()) {
        if (QWidget* v = m_stopProLossVC->view())
            v->show();
        fillFields();
        m_stopProLossVC->setCurrentPrice(order->entrustPrice());
        m_modBtnBottomMargin = 55;
        // Missing at the first load of an order: the panel then shows without its legs. The window
        // loads the order again when the information has arrived, and this branch fills them in.
        if (m_todayOrderAddInfo) {
            m_stopProLossVC->setSupportAfBf(true);
            if (m_stockItem)
                m_stopProLossVC->setStockItem(*m_stockItem);
            m_stopProLossVC->setEntrustType(int(qv::textLongLongValue(order->entrustTypeNum())));
            // Follows the reset and the trade type, market and security set before, so the legs
            // are filled into a panel already prepared for this order.
            m_stopProLossVC->setFillDataModel(AmendRules::fillModel(*order, *m_todayOrderAddInfo));
        }
    } else {
        m_modBtnBottomMargin = 10;
        fillFields();
    }
    // Needed at the end because the margins, the tip button and the panel's visibility may all
    // have changed above.
    layoutViews();
}

void QVTradeModVC::fillFields()
{
    // Requires a loaded order; setModOrderModel calls this only after its check for an empty one.
    const UserTradeModel& order = *m_modOrderModel;
    setWholeText(m_typeTxt, QVLocalizedString(qv::TicketRules::orderTypeKey(int(qv::textLongLongValue(m_entrustType)))));
    const AmendRules::PriceRow row = AmendRules::priceRow(m_tradeType, m_entrustType);
    // The row and the field are decided separately: a type can keep the row, with its box and
    // steppers, while the field in it is hidden.
    m_priceTxt->setVisible(row.rowVisible && row.fieldVisible);
    m_priceTxt->setEnabled(row.editable);
    m_priceTxt->setReadOnly(!row.editable);
    m_steppers[0]->setEnabled(row.steppersEnabled);
    m_steppers[1]->setEnabled(row.steppersEnabled);
    m_steppers[0]->setVisible(row.rowVisible);
    m_steppers[1]->setVisible(row.rowVisible);
    m_isBidTrade = row.isBidTrade;
    if (m_tradeType == 2)
        m_tempStep = 0;
    // Such an order shows "0" instead of its stored price; the assignment further down leaves it
    // out for the same reason.
    if (row.isBidTrade)
        m_priceTxt->setText(QStringLiteral("0"));
    m_toolTipView->setVisible(row.toolTipVisible);
    m_codeTxt->setText(AmendRules::codeText(order));
    setWholeText(m_codeName, qv::securityDisplayName(order.stockCode(), order.exchangeType(), order.stockName()));
    m_numTxt->setText(AmendRules::quantityText(order.entrustAmount()));
    // Type "5" gets no price from the order either, so its field keeps what the reset and the step
    // above left there.
    if (m_entrustType != u"5" && !m_isBidTrade) {
        m_priceTxt->setText(order.entrustPrice());
        m_oldPrice = order.entrustPrice();
        // Counts the decimals of the order's price: "12.345" has 6 characters and its point at
        // index 2, so 6 - 2 - 1 = 3. A price without a point gives 0.
        m_oldPriceLength = int(order.entrustPrice().contains(u'.')
                                   ? order.entrustPrice().size() - order.entrustPrice().indexOf(u'.') - 1
                                   : 0);
        // isVisible is true only when the window is on screen as well, so an order loaded before
        // the window opens does not take the focus.
        if (!order.entrustPrice().isEmpty() && m_priceTxt->isVisible())
            m_priceTxt->setFocus();
    }
    if (m_stockItem)
        dataRequset()->requestStockPrice(&*m_stockItem, true);
    m_cashAvailableAmount.clear();
    // Sent at once, without the 250 ms wait, so the limits of a newly loaded order do not lag
    // behind it.
    requestBigBuyOrSell();
    refreshOrderAmountReloadData();
}

void QVTradeModVC::rebuildTypeTip()
{
    // The two kinds are built with different sizes, icons and texts, so the button is replaced
    // rather than changed. The pointer is cleared and the kind set to 0 because other methods test
    // them; a kind above 0 means that the button exists.
    delete m_tipButton;
    m_tipButton = nullptr;
    m_tipKind = 0;
    m_typeTip = AmendRules::typeTip(m_entrustType);
    const AmendRules::TipKind kind = AmendRules::tipKind(m_entrustType);
    if (kind == AmendRules::TipKind::Help) {
        m_tipButton = new QVTipsButton(QRect(0, 0, 20, 20), QStringLiteral("QVStock_help"), QString(), QSizeF(), this);
        m_tipButton->setObjectName(QStringLiteral("helpTipButton"));
        m_tipButton->setClickBlock([](QVTipsButton*) {
            // The address is read at the click, so a configuration that changes later still
            // counts. With an empty address the click does nothing.
            const QString address = QVClientConfig::shareClientConfig().urls().hkAtAuctionLMT();
            if (!address.isEmpty() && QVTradeModServices::current().openUrl)
                QVTradeModServices::current().openUrl(address);
        });
        // Explains the auction range and therefore appears only together with it, in
        // showRangeText.
        m_tipButton->hide();
        m_tipKind = 1;
    } else if (kind == AmendRules::TipKind::Alarm) {
        const QString text = QVLocalizedString(m_typeTip);
        // The text is measured at the fixed width of 250 and only its height is used, plus 5: a
        // text 40 high gets a tip of 250 x 45.
        const QSizeF size = CommonTools::getSizeWithStringSizeFontLineSpacing(text, QSizeF(250, 10000), 12, 1);
        m_tipButton = new QVTipsButton(QRect(0, 0, 18, 18), QStringLiteral("QVTrade_alarm"), text,
                                       QSizeF(250, size.height() + 5), this);
        m_tipButton->setObjectName(QStringLiteral("alarmTipButton"));
        // Unlike the help button this one shows at once, as it depends on the order type alone.
        m_tipButton->show();
        m_tipKind = 2;
    }
}

int QVTradeModVC::typeTipKind() const
{
    return m_tipKind;
}

// ------------------------------------------------------------------------- quote and auction

void QVTradeModVC::reqStockHqBaseInfoCallBack(const QVStockModel* model)
{
    // An answer can arrive after another security was loaded; its prices and flags must not reach
    // the new order.
    if (!model || !m_stockItem || model->securityCode() != m_stockItem->securityCode())
        return;
    // Kept as a copy, since the pointer is only the argument of this call.
    m_kLineModel = std::make_shared<QVStockModel>(*model);
    m_spreadCode = model->spreadCode();
    if (m_stopProLossVC)
        m_stopProLossVC->setSpreadCode(m_spreadCode);
    m_posFlag = model->posFlag();
    m_casFlag = model->casFlag();
    // A quote without a tick size leaves the current one, so the value does not become empty.
    if (!model->tickSize().isEmpty())
        m_tickSize = model->tickSize();
    // Has to follow the two flags, which it reads to decide whether to ask for the auction range.
    refreshData();
    m_yClose = model->preClosePrice();
    // An option's step comes from the contract multiplier in the quote, so the amount computed
    // when the fields were filled is refreshed below.
    m_tempStep = AmendRules::lotOfQuote(isUSOption(), model->multiplier(), model->lotSize());
    if (isUSOption())
        refreshOrderAmountReloadData();
    showChange(model->lastPrice());
}

void QVTradeModVC::refreshData()
{
    // The auction flags are the quote's as it was last answered; nothing pushes their change.
    // While they say a session runs, the periodic check asks the quote again (never this call,
    // which the quote's answer makes).
    if ((m_posFlag == u"1" || m_casFlag == u"1") && m_entrustType == u"0" && m_tradeType == 0 && m_stockItem) {
        // Asked only for trade type 0 with entrust type "0" while one of the flags is "1". The
        // other cases stop the timer and take the range away.
        dataRequset()->reqForHqPosCasPriceLimit(&*m_stockItem);
        // A running timer is left alone, since starting it again would restart its interval.
        if (!m_auctionTimer.isActive())
            m_auctionTimer.start();
    } else {
        m_auctionTimer.stop();
        showRangeText(QString());
    }
}

void QVTradeModVC::recheckAuction()
{
    // The timer leads to a new quote, whose answer runs refreshData, which asks for the range
    // again or stops the timer once the flags are off.
    if (!m_stockItem || !isVisible()) {
        // Opening the window again asks the quote anew.
        m_auctionTimer.stop();
        return;
    }
    dataRequset()->requestStockPrice(&*m_stockItem, true);
}

void QVTradeModVC::hqPosCasPriceLimitCallback(const HqPosCasPriceLimitVO* limit)
{
    // Without a usable answer for the current security no range is shown.
    if (!limit || !m_stockItem || QString::fromStdString(limit->securitycode()) != m_stockItem->securityCode()) {
        showRangeText(QString());
        return;
    }
    m_bidType = QString::fromStdString(limit->bidtype());
    m_tradingSession = QString::fromStdString(limit->tradingsession());
    m_lowerPrice = QString::fromStdString(limit->lowerprice());
    m_upperPrice = QString::fromStdString(limit->upperprice());
    // Both ends are needed: with only a lower or only an upper price the line stays hidden.
    showRangeText(!m_lowerPrice.isEmpty() && !m_upperPrice.isEmpty()
                      ? QVLocalizedString("竞价范围 %1-%2").arg(m_lowerPrice, m_upperPrice)
                      : QString());
}

void QVTradeModVC::showRangeText(const QString& text)
{
    // The range line exists only for this one combination. For other orders the line is hidden and
    // the margin chosen by setModOrderModel stays.
    const bool applies = m_tradeType == 0 && m_entrustType == u"0";
    m_rangeText = applies ? text : QString();
    if (applies && !text.isEmpty()) {
        m_bidScopeTit->setText(text);
        m_bidScopeTit->show();
        if (m_tipKind == 1)
            m_tipButton->show();
        m_priTopMargin = 25;
    } else {
        m_bidScopeTit->hide();
        if (m_tipKind == 1)
            m_tipButton->hide();
        // With the text gone the stored limits go too, so that no later step works with the range
        // of an ended session.
        if (applies) {
            m_bidType.clear();
            m_upperPrice.clear();
            m_lowerPrice.clear();
            m_tradingSession.clear();
            m_priTopMargin = 20;
        }
    }
    layoutViews();
}

QString QVTradeModVC::bidScopeText() const
{
    // The stored text, which is empty whenever the range does not apply to the order.
    return m_rangeText;
}

bool QVTradeModVC::bidScopeVisible() const
{
    return !m_bidScopeTit->isHidden();
}

// ------------------------------------------------------------------------ maximum quantities

void QVTradeModVC::scheduleMaxQuery()
{
    // Starting a running timer begins its wait anew, so only the last of several quick calls leads
    // to a query.
    m_timer.start();
}

void QVTradeModVC::requestBigBuyOrSell()
{
    // A direct call replaces a waiting one; otherwise the same query would go out twice.
    m_timer.stop();
    if (!m_modOrderModel || !m_stockItem)
        return;
    const UserTradeModel& order = *m_modOrderModel;
    UserTradeModel query;
    QString code = m_stockItem->securityCode();
    // For trade type 1, a code with no recognised exchange is looked up in the data center and
    // replaced by the code known there. If the lookup finds nothing, the code stays as it is.
    if (m_tradeType == 1 && CommonTools::judgeHSStockExchangeType(code).isEmpty()) {
        if (const auto known = QVDataCenter::shareInstance().getStockWithStockCode(code))
            code = known->securityCode();
    }
    query.setStockCode(code);
    const QString price = priceValue();
    // An empty field is sent as "0", so the query does not carry an empty price.
    query.setEntrustPrice(price.isEmpty() ? QStringLiteral("0") : price);
    ++m_maxQueries;
    const bool shortCapable = QVDealCommon::currentDealMarketSupShortWithTradeType(m_tradeType);
    // The side and the market's support for short trading choose the request. The first two take
    // the order's own code, exchange and id; only the last sends the code resolved above. All
    // three use the price now in the field, so a changed price needs a new query.
    switch (AmendRules::maxQuery(order.entrustBs(), shortCapable)) {
    case AmendRules::MaxQuery::AmendMaxAsset:
        dataRequset()->reqForStockQueryAmendMaxAvailableAssetCode(order.stockCode(), query.entrustPrice(),
                                                                  order.exchangeType(), order.entrustId());
        break;
    case AmendRules::MaxQuery::ModifyBuy:
        // Sends the order's original price, quantity and filled quantity along with the new price,
        // so the request describes the order being replaced as well.
        dataRequset()->reqForChangeOrderBuyAmountCode(order.stockCode(), query.entrustPrice(), order.exchangeType(),
                                                      order.entrustPrice(), order.entrustAmount(),
                                                      order.businessAmount(), QStringLiteral("1"), order.entrustId(),
                                                      order.entrustBs());
        break;
    case AmendRules::MaxQuery::Sellable:
        dataRequset()->requestBigBuyOrSell(query, QStringLiteral("2"), m_marketType, m_entrustType, false);
        break;
    }
}

void QVTradeModVC::shortDealAmountCallBack(const MaxAvailableAssetVo* asset, bool reqIsSucess)
{
    // A failed query leaves the limits and the cash as they are.
    if (!reqIsSucess || !asset)
        return;
    m_maxCanBuySellView->setMaxAvailableAssetVo(asset);
    m_cashAvailableAmount = QString::fromStdString(asset->cashavailableamount());
    // The position decides the short type, so it is derived again with each answer.
    m_stockShortType = AmendRules::shortTypeOfPosition(QString::fromStdString(asset->position()));
}

void QVTradeModVC::changeOrderQueryCanBuySellDataCallBack(const MarginBuyAmountVo* info)
{
    if (!info)
        return;
    m_cashAvailableAmount = QString::number(info->enablecashbuyamount());
    m_maxCanBuySellView->setFoundInfo(info);
}

void QVTradeModVC::queryCanSell(const QString& amount)
{
    // The sellable amount is worked out together with the order being amended, so an answer
    // without a loaded order is dropped.
    if (m_modOrderModel)
        m_maxCanBuySellView->setQueryCanSell(AmendRules::sellableWithOrder(amount, *m_modOrderModel));
}

void QVTradeModVC::queryCanBuy(const QString& amount)
{
    m_maxCanBuySellView->setQueryCanBuy(amount);
}

void QVTradeModVC::marginCanBuy(const MarginBuyAmountVo* info)
{
    m_maxCanBuySellView->setFoundInfo(info);
}
