/*
 * Shows and sends one futures order, either a new one made from a position or the amendment of an
 * existing one. The model keeps the order's values and decides what is visible, enabled or masked;
 * the widgets hand it the user's input, and refresh() then copies its state back and lays the rows
 * out again. The caller sets the contract first and then fills in a position or an order, because
 * the fill already sends requests for that contract. Answers arrive through the delegate methods
 * and feed the same model. Pressing the order button makes the model refuse, send at once or ask
 * for confirmation, and the window class at the end only hosts the form.
 */
#include "trade/futures/QVSpChangeOrderVC.h"

#include "ui/grid/QVNumberFit.h"

#include <QFontMetricsF>

#include "core/base/QVLocalized.h"
#include "core/config/QVClientConfig.h"
#include "data/clock/QVTimestamper.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/QVStockModel.h"
#include "net/trade/QVTradeServices.h"
#include "proto/envelope.pb.h"
#include "proto/futures_trade.pb.h"
#include "trade/futures/QVSpAffirmPopWC.h"
#include "ui/controls/QVWindowPlacement.h"
#include "trade/futures/QVSpViewKit.h"
#include "trade/model/futures/QVSpTicketRequests.h"
#include "trade/model/futures/QVSpTicketRules.h"
#include "models/trade/rules/QVDealCommon.h"
#include "trade/rules/QVTradeMaskView.h"
#include "trade/ticket/QVTicketServices.h"
#include "ui/controls/QVTipsButton.h"

#include <QCalendarWidget>
#include <cmath>
#include <QCheckBox>
#include <QMenu>
#include <QVBoxLayout>

using namespace qv::spkit;
using qv::SpTicketRules;

namespace {

// Pixels of the form's grid. The left margin is used on the right as well, and the title width is
// a minimum: with titles of 30 the fields begin at 8 + 30 + 4 = 42.
constexpr int kFormRowHeight = 24;
constexpr int kFormLeft = 8;
constexpr int kFormTitleWidth = 30;

// What the model needs from outside that does not depend on a form. The two request functions are
// added in initUI(), since they have to capture the form.
qv::SpChangeOrderModel::Services formServices()
{
    qv::SpChangeOrderModel::Services s;
    s.preference = [](const QString& key) { return QVPreferenceManager::getPreferenceValueByKey(key); };
    // The preference manager takes the value first and the key second, the reverse of the model's
    // function.
    s.setPreference = [](const QString& key, const QVariant& v) { QVPreferenceManager::setPreferenceValue(v, key); };
    s.nightSessionNow = [] { return QVDealCommon::judgeTradeTimeIsNightDeal(); };
    // The day is the server's date, not that of the local clock.
    s.today = [] { return QVTimestamper::shareTimestamper().serverDate(); };
    return s;
}

// A preference that was never stored counts as on, so orders are confirmed until the user switches
// it off. A stored 0 gives false and 1 gives true; a text that is no number reads as 0 and so also
// gives false.
bool formConfirmationOn()
{
    const QVariant pref =
        QVPreferenceManager::getPreferenceValueByKey(QString::fromLatin1(QVPreferenceManager::kOrderConfirmation));
    return !pref.isValid() || pref.toInt() != 0;
}

} // namespace

// The parent owns the result; without a parent the caller has to delete it.
QVSpChangeOrderVC* QVSpChangeOrderVC::createSpChangeOrderWithDealType(int tradeType, QWidget* parent)
{
    return new QVSpChangeOrderVC(tradeType, parent);
}

QVSpChangeOrderVC::QVSpChangeOrderVC(int tradeType, QWidget* parent)
    : QWidget(parent), m_tradeType(tradeType), m_model(formServices())
{
    setObjectName(QStringLiteral("QVSpChangeOrderVC"));
    // Registered before anything can be requested, because the quote, product, amount and order
    // answers come back through this object's callback methods.
    m_req.setDealDataDelegate(this);
    // The form's quote answers need no session status.
    initUI();
    // A later run of initUI() finds the widgets already built, so it only repaints the colours and
    // refreshes. What the user has entered stays in the model.
    qv::followTheme(this, [this] { initUI(); });
}

void QVSpChangeOrderVC::initUI()
{
    const QString secondary = QStringLiteral("kTheme_t_secondary");
    const QString main = QStringLiteral("kTheme_t_main");
    // Widgets and connections are made once. Without this test a second run would lay a new set of
    // widgets over the old one and connect every signal again.
    if (!m_codeTit) {
        m_codeTit = label(QVLocalizedString("代码"), this, "codeTit", secondary);
        m_typeTit = label(QVLocalizedString("类型"), this, "typeTit", secondary);
        m_priTit = label(QVLocalizedString("价格"), this, "priTit", secondary);
        m_numTit = label(QVLocalizedString("数量"), this, "numTit", secondary);
        m_timeTit = label(QVLocalizedString("时效"), this, "timeTit", secondary);
        m_codeBg = new RowFrame(this);
        m_typeBg = new RowFrame(this);
        m_priBg = new RowFrame(this);
        m_numBg = new RowFrame(this);
        m_timeBg = new RowFrame(this);
        m_codeTxt = field(m_codeBg, "stockCodeTxt");
        m_codeTxt->setEnabled(false);
        m_nameTxt = label(QString(), this, "stockNameTxt", QStringLiteral("kTheme_t_focus"));
        // Kept before any fitting, so that fitNameLine() starts from the full size each time and a
        // short name after a long one gets its normal font back.
        m_nameFont = m_nameTxt->font();
        m_jjTips = new QLabel(this);
        m_jjTips->setObjectName(QStringLiteral("jjTipsBtn"));
        m_jjTips->setPixmap(qv::ticketIcon(QStringLiteral("QVTrade_alarm"), qv::TicketGlyph::Alarm,
                                       qv::skinColor(QStringLiteral("kTheme_t_secondary")))
                            .pixmap(18, 12));
        m_jjTips->setToolTip(QVLocalizedString(SpTicketRules::auctionHintKey()));
        m_jjTips->hide();
        m_typeTxt = label(QVLocalizedString("限价单"), m_typeBg, "dealTypeTxt", main);
        m_typeBtn = imageButton(QStringLiteral("QVStock_fold_down"), qv::TicketGlyph::ArrowDown, m_typeBg, "dealTypeBtn");
        m_priTxt = field(m_priBg, "priTxt");
        m_priceFont = m_priTxt->font();
        // textChanged also fires for texts set by the program, so a price from a quote or a
        // stepper is fitted as well as a typed one.
        connect(m_priTxt, &QLineEdit::textChanged, this, [this] { fitPriceFont(); });
        m_priMin = imageButton(QStringLiteral("QVTrade_min"), qv::TicketGlyph::Minus, m_priBg, "priMinBtn");
        m_priAdd = imageButton(QStringLiteral("QVTrade_add"), qv::TicketGlyph::Plus, m_priBg, "priAddBtn");
        m_lockBtn = imageButton(QStringLiteral("QVTrade_priceLock"), qv::TicketGlyph::PriceLock, m_priBg, "priLockBtn");
        m_numTxt = field(m_numBg, "numTxt");
        m_numMin = imageButton(QStringLiteral("QVTrade_min"), qv::TicketGlyph::Minus, m_numBg, "numMinBtn");
        m_numAdd = imageButton(QStringLiteral("QVTrade_add"), qv::TicketGlyph::Plus, m_numBg, "numAddBtn");
        m_canTit = label(QVLocalizedString("可买") + u':', this, "canBuySellTit", secondary);
        m_canTxt = label(QStringLiteral("--"), this, "canBuySellTxt", secondary);
        m_timeTxt = label(QVLocalizedString("今日有效"), m_timeBg, "timeTxt", main);
        m_timeBtn = imageButton(QStringLiteral("QVStock_fold_down"), qv::TicketGlyph::ArrowDown, m_timeBg, "timeBtn");
        m_ageTxt = label(QString(), this, "ageTxt", secondary);
        m_calendarBtn = imageButton(QStringLiteral("QVStock_calendar"), qv::TicketGlyph::ArrowDown, this, "ageBtn");
        m_ageTipsBtn = qv::spkit::futuresHelpButton(QRect(0, 0, 18, 18), this);
        m_nightBox = new QCheckBox(QVLocalizedString("支持夜市交易"), this);
        m_nightBox->setObjectName(QStringLiteral("supNightDealBtn"));
        m_nightBox->setFocusPolicy(Qt::NoFocus);
        m_marginTit = label(QVLocalizedString("初始保证金"), this, "marginTit", secondary);
        m_marginTxt = label(QStringLiteral("0"), this, "marginTxt", main);
        m_orderBtn = new QPushButton(QVLocalizedString("买入"), this);
        m_orderBtn->setObjectName(QStringLiteral("placeOrderBtn"));
        m_orderBtn->setFocusPolicy(Qt::NoFocus);

        // The menus are fetched at the click and not beforehand, because fetching one refills it
        // and sets the check mark from the model's present state.
        connect(m_typeBtn, &QToolButton::clicked, this,
                [this] { typeMenu()->popup(m_typeBtn->mapToGlobal(QPoint(0, m_typeBtn->height() + 5))); });
        connect(m_lockBtn, &QToolButton::clicked, this,
                [this] { priLockMenu()->popup(m_lockBtn->mapToGlobal(QPoint(0, m_lockBtn->height() + 5))); });
        connect(m_timeBtn, &QToolButton::clicked, this,
                [this] { ageMenu()->popup(m_timeBtn->mapToGlobal(QPoint(0, m_timeBtn->height() + 5))); });
        connect(m_calendarBtn, &QToolButton::clicked, this, [this] {
            // Made anew for each click and deleted when it closes, whether a day was picked or the
            // user clicked elsewhere.
            auto* pop = new QWidget(this, Qt::Popup);
            pop->setAttribute(Qt::WA_DeleteOnClose);
            auto* cal = new QCalendarWidget(pop);
            auto* lay = new QVBoxLayout(pop);
            lay->setContentsMargins(0, 0, 0, 0);
            lay->addWidget(cal);
            const QDate shown = SpTicketRules::dateOfTitle(m_model.dateText());
            // A date text that cannot be read as a date leaves the calendar on its own default
            // day.
            if (shown.isValid())
                cal->setSelectedDate(shown);
            // close() only schedules the deletion, so the captured values are still valid when the
            // day is passed on.
            connect(cal, &QCalendarWidget::clicked, pop, [this, pop](const QDate& d) {
                pop->close();
                didSelectDate(d);
            });
            pop->resize(250, 240);
            pop->move(m_calendarBtn->mapToGlobal(QPoint(0, 0)));
            pop->show();
        });
        connect(m_nightBox, &QCheckBox::clicked, this, [this] { supportNightMarketDealAction(); });
        for (QToolButton* b : {m_priMin, m_priAdd, m_numMin, m_numAdd})
            connect(b, &QToolButton::clicked, this, [this, b] { priceAndNumberAddMinAction(b); });
        // textEdited fires for the user's typing only, so writing the model's version of the text
        // back does not call this handler again. The model may change or reject what was typed,
        // which is why the field is set from it and not left as it is.
        connect(m_priTxt, &QLineEdit::textEdited, this, [this](const QString& text) {
            const bool focus = m_model.typePrice(text);
            m_priTxt->setText(m_model.priceText());
            fitWholeText(m_marginTxt, m_model.marginText()); // the margin follows the order's price
            if (focus)
                m_priTxt->setFocus();
        });
        connect(m_numTxt, &QLineEdit::textEdited, this, [this](const QString& text) {
            m_model.typeQuantity(text);
            m_numTxt->setText(m_model.quantityText());
            fitWholeText(m_marginTxt, m_model.marginText());
        });
        connect(m_orderBtn, &QPushButton::clicked, this, [this] { placeAnOrderClickAction(); });

        // Replaces the model made in the constructor by one that can also send requests. That
        // discards the first model's state, which is harmless only because nothing has been filled
        // in yet; it must not move out of the part that runs once.
        qv::SpChangeOrderModel::Services s = formServices();
        s.requestQuote = [this] { requestQuote(); };
        // Asks for the quote alone, while requestQuote() asks for the product information too.
        s.requestPrice = [this] {
            if (!m_stockItem.securityCode().isEmpty())
                m_req.requestStockMarketDealingInfo(&m_stockItem);
        };
        m_model = qv::SpChangeOrderModel(s);
    }
    for (QLabel* l : {m_codeTit, m_typeTit, m_priTit, m_numTit, m_timeTit, m_marginTit, m_ageTxt, m_canTit, m_canTxt})
        paintText(l, secondary);
    for (QLabel* l : {m_typeTxt, m_timeTxt, m_marginTxt})
        paintText(l, main);
    paintText(m_nameTxt, QStringLiteral("kTheme_t_focus"));
    // An amendment's grey night box has to stay grey when the colours are applied again.
    paintText(m_nightBox, m_frozen ? QStringLiteral("kTheme_t_gray") : main);
    paintText(m_codeTxt, main);
    paintText(m_priTxt, main);
    paintText(m_numTxt, main);
    // Has to come after the painting: sideDisplay() gives the available amount its buy or sell
    // colour, which the secondary colour set above would otherwise replace.
    refresh();
}

void QVSpChangeOrderVC::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), qv::skinColor(QStringLiteral("kTheme_kmain_bg")));
}

void QVSpChangeOrderVC::resizeEvent(QResizeEvent*)
{
    layoutRows();
}

void QVSpChangeOrderVC::hideEvent(QHideEvent* event)
{
    // The confirmation is a window of its own. Left open, it could still send the order of a form
    // that is no longer on screen.
    if (m_affirm && m_affirm->isVisible())
        m_affirm->close();
    QWidget::hideEvent(event);
}

void QVSpChangeOrderVC::fitPriceFont()
{
    // A price of the index futures ("6105.000") is wider than the narrow window's field: it takes
    // a smaller font step rather than scroll its first digits out of sight.
    const QString text = m_priTxt->text();
    const QMargins margins = m_priTxt->textMargins();
    // Width left for the figures. In a field 78 wide without text margins it is 72, so a price 80
    // wide in the normal font goes on to the smaller steps and takes the first one of 72 or less.
    // If none fits, the last step tried stays.
    const double room = m_priTxt->width() - margins.left() - margins.right() - 6;
    // Starts from the stored font, not the present one, so the price grows back once it is short
    // enough again.
    QFont font = m_priceFont;
    if (QFontMetricsF(font).horizontalAdvance(text) > room)
        for (const QFont& step : qv::smallerFontSteps(m_priceFont)) {
            font = step;
            if (QFontMetricsF(step).horizontalAdvance(text) <= room)
                break;
        }
    if (m_priTxt->font() != font)
        m_priTxt->setFont(font);
}

// Sets the name's font and wrapping for the given width and returns the height the line needs.
// layoutRows() moves all later rows down by that height.
int QVSpChangeOrderVC::fitNameLine(int width)
{
    // A main contract's name with its month ("国企指数期货主连(2701)") is wider than the narrow
    // window: it takes a smaller font step, and wraps onto a second line when even the smallest
    // step is too wide, so no character of it is lost.
    const QString text = m_nameTxt->text();
    QFont font = m_nameFont;
    bool fits = QFontMetricsF(font).horizontalAdvance(text) <= width;
    if (!fits)
        for (const QFont& step : qv::smallerFontSteps(m_nameFont)) {
            font = step;
            if ((fits = QFontMetricsF(step).horizontalAdvance(text) <= width))
                break;
        }
    if (m_nameTxt->font() != font)
        m_nameTxt->setFont(font);
    m_nameTxt->setWordWrap(!fits);
    if (fits)
        return 18;
    // The height of 1000 is only a generous limit for measuring. The result is rounded up so the
    // last line is not cut: 33.2 gives 34, and the rows below then sit 16 lower than with the
    // usual 18.
    const QRectF wrapped = QFontMetricsF(font).boundingRect(QRectF(0, 0, width, 1000), Qt::TextWordWrap, text);
    return std::max(18, int(std::ceil(wrapped.height())));
}

// Places everything from top to bottom with y as the running position. With a one-line name, the
// price row and the night box, the rows start at 8 (code), 32 (name), 52 (type), 82 (price), 112
// (quantity), 136 (available), 156 (validity), 180 (date), 200 (night) and 220 (margin). A hidden
// price row takes 30 off all that follows it, a hidden night box 20. It reads visibility and
// masks, so those have to be set before it runs.
void QVSpChangeOrderVC::layoutRows()
{
    const int w = width();
    // The row titles take what the widest needs (English "Validity"), the fields the rest.
    const int titleW = std::max(kFormTitleWidth, wordsWidth({m_codeTit, m_typeTit, m_priTit, m_numTit, m_timeTit}));
    const int bgLeft = kFormLeft + titleW + 4;
    // A form 180 wide with titles of 30 gives 180 - 42 - 8 = 130. The minimum of 60 keeps the
    // widths derived from it positive in a very narrow form.
    const int bgWidth = std::max(60, w - bgLeft - kFormLeft);
    int y = 8;
    auto row = [&](QLabel* tit, QWidget* bg) {
        tit->setGeometry(kFormLeft, y, titleW, kFormRowHeight);
        bg->setGeometry(bgLeft, y, bgWidth, kFormRowHeight);
    };
    row(m_codeTit, m_codeBg);
    m_codeTxt->setGeometry(4, 0, bgWidth - 8, kFormRowHeight);
    y += kFormRowHeight;
    const int nameHeight = fitNameLine(bgWidth);
    m_nameTxt->setGeometry(bgLeft, y, bgWidth, nameHeight);
    m_jjTips->setGeometry(kFormLeft + titleW - 18, y, 18, 18);
    y += nameHeight + 2;
    row(m_typeTit, m_typeBg);
    m_typeTxt->setGeometry(6, 0, bgWidth - 30, kFormRowHeight);
    {
        // The type's full name where the field holds it, else its short one ("Auction"), the
        // full name in the tip.
        const int type = m_model.orderType();
        const QString full = QVLocalizedString(SpTicketRules::orderTypeKey(type));
        const QString shortName = QVLocalizedString(SpTicketRules::shortOrderTypeKey(type));
        // The choice is measured in the label's base font where one is stored. Measuring in a font
        // already reduced would let the full name pass as fitting.
        const QFont base = m_typeTxt->property("qvBaseFont").isValid() ? m_typeTxt->property("qvBaseFont").value<QFont>()
                                                                        : m_typeTxt->font();
        const bool whole = shortName.isEmpty() || QFontMetricsF(base).horizontalAdvance(full) <= m_typeTxt->width();
        fitWholeText(m_typeTxt, whole ? full : shortName);
        if (!whole && m_typeTxt->toolTip().isEmpty())
            m_typeTxt->setToolTip(full);
    }
    m_typeBtn->setGeometry(bgWidth - 22, 2, 20, 20);
    m_typeBtn->setVisible(!m_frozen);
    y += kFormRowHeight + 6;
    // The price row: gone for auction and market orders (its top margin pulls the rest up).
    const bool priceRow = m_model.priceRowVisible();
    m_priTit->setVisible(priceRow);
    m_priBg->setVisible(priceRow);
    if (priceRow) {
        row(m_priTit, m_priBg);
        // Narrow steppers: the 180-point window leaves the price the room of its widest figures.
        const int step = 16;
        // With fields 130 wide and the lock shown, minus takes 1 to 17, the price 18 to 96, plus
        // 96 to 112 and the lock 113 to 129. Without the lock its 17 pixels go to the price, which
        // is then 95 wide instead of 78.
        const int lockW = m_lockWidth ? step + 1 : 0;
        m_priMin->setGeometry(1, 2, step, 20);
        m_priTxt->setGeometry(step + 2, 0, std::max(0, bgWidth - 2 * step - 3 - lockW), kFormRowHeight);
        // Called here as well as on text changes, because the room has just changed while the text
        // may not have.
        fitPriceFont();
        m_priAdd->setGeometry(bgWidth - step - 1 - lockW, 2, step, 20);
        m_lockBtn->setGeometry(bgWidth - step - 1, 2, step, 20);
        m_lockBtn->setVisible(lockW > 0);
        y += kFormRowHeight + 6;
    }
    row(m_numTit, m_numBg);
    m_numMin->setGeometry(0, 2, 20, 20);
    m_numTxt->setGeometry(22, 0, bgWidth - 44, kFormRowHeight);
    m_numAdd->setGeometry(bgWidth - 22, 2, 20, 20);
    y += kFormRowHeight;
    const int canTitW = wordsWidth({m_canTit});
    m_canTit->setGeometry(bgLeft, y, canTitW, 18);
    m_canTxt->setGeometry(bgLeft + canTitW + 2, y, std::max(0, bgWidth - canTitW - 2), 18);
    // Fitted again from the whole text, since the label's width has just been set and a text
    // shortened for the old width must not be the starting point.
    fitWholeText(m_canTxt, wholeTextOf(m_canTxt));
    y += 20;
    row(m_timeTit, m_timeBg);
    m_timeTxt->setGeometry(6, 0, bgWidth - 30, kFormRowHeight);
    m_timeBtn->setGeometry(bgWidth - 22, 2, 20, 20);
    y += kFormRowHeight;
    // The date line takes the field's width, less the calendar button's where it shows.
    m_ageTxt->setGeometry(bgLeft, y, bgWidth - (m_calendarBtn->isHidden() ? 0 : 20), 18);
    m_calendarBtn->setGeometry(bgLeft + bgWidth - 18, y, 18, 18);
    // Centred under the validity title, on the line of the date text.
    m_ageTipsBtn->setGeometry(kFormLeft + (titleW - 18) / 2, y, 18, 18);
    y += 20;
    m_nightBox->setGeometry(kFormLeft, y, w - 2 * kFormLeft, 18);
    // Asks whether the box would show once the form does, so the first layout, made before the
    // window opens, already leaves its row free.
    if (m_nightBox->isVisibleTo(this))
        y += 20;
    // The margin's title as wide as its words, the value after it.
    const int marginTitW = wordsWidth({m_marginTit});
    m_marginTit->setGeometry(kFormLeft, y, marginTitW, 18);
    m_marginTxt->setGeometry(kFormLeft + marginTitW + 4, y, std::max(0, w - 2 * kFormLeft - marginTitW - 4), 18);
    fitWholeText(m_marginTxt, wholeTextOf(m_marginTxt));
    // The button sits 8 above the bottom edge, but never less than 22 below the top of the margin
    // row. In a form 300 high it is at 268, unless the margin row starts below 246.
    m_orderBtn->setGeometry(kFormLeft, std::max(y + 22, height() - kFormRowHeight - 8), w - 2 * kFormLeft,
                            kFormRowHeight);
    // Masks follow their rows.
    const int priceMaskWidth = m_model.orderType() == SpTicketRules::kLimit ? bgWidth - 17 : bgWidth;
    // The masks are made on first need, so any of them may still be null here.
    if (m_priMask)
        m_priMask->setGeometry(0, 0, priceMaskWidth, kFormRowHeight);
    if (m_numMask)
        m_numMask->setGeometry(0, 0, bgWidth, kFormRowHeight);
    if (m_typeMask)
        m_typeMask->setGeometry(m_typeBg->rect());
    if (m_timeMask)
        m_timeMask->setGeometry(m_timeBg->rect());
}

// ---------------------------------------------------------------- fills

void QVSpChangeOrderVC::setStockItem(const QVStockItem& item)
{
    // Only stores the contract, here and in the model. Nothing is requested or redrawn until one
    // of the fill methods runs, and those take the code from here.
    m_stockItem = item;
    m_model.setContract(item.securityCode(), item.codeShowed(), item.name());
}

void QVSpChangeOrderVC::initDataFillToScreen()
{
    fitWholeText(m_canTxt, QStringLiteral("--"));
    const QString code = m_stockItem.securityCode();
    // The model must be filled before this, since it decides whether the order's id goes along. An
    // amendment sends the id of the order being changed, a new order an empty one.
    if (!code.isEmpty())
        m_req.requestSpBuyOrSellAmount(code, m_model.isChangeOrder() ? m_model.entrustId() : QString());
    m_codeTxt->setEnabled(false);
    // The shown code falls back to the security code, so the field is not left blank for a
    // contract without one.
    m_codeTxt->setText(m_stockItem.codeShowed().isEmpty() ? m_stockItem.securityCode() : m_stockItem.codeShowed());
    m_nameTxt->setText(m_stockItem.name());
    layoutRows();
}

void QVSpChangeOrderVC::requestQuote()
{
    // Without a contract there is nothing to ask for. The model can also call this through its
    // services.
    if (m_stockItem.securityCode().isEmpty())
        return;
    m_req.requestStockMarketDealingInfo(&m_stockItem);
    m_req.requestSpTradeQueryProductInfo({m_stockItem.securityCode()});
}

void QVSpChangeOrderVC::fillDataToScreen(const qv::SpPositionRow& row)
{
    // The position goes into the model first, because the following calls read the order's kind
    // and texts from it.
    m_model.fillPosition(row);
    initDataFillToScreen();
    // One quote and product information ask for the fill (the type applied asks them).
    requestQuote();
    refresh();
}

void QVSpChangeOrderVC::changeOrderFillDataToScreen(const UserTradeModel& order)
{
    m_lockWidth = false;
    // From here on the type, lock and validity actions do nothing, the type's arrow is hidden and
    // the night box is painted grey.
    m_frozen = true;
    qv::SpOrderRow row;
    row.entrustId = order.entrustId();
    row.entrustAmount = order.entrustAmount();
    row.entrustPrice = order.entrustPrice();
    row.entrustBs = order.entrustBs();
    row.entrustTypeNum = order.entrustTypeNum();
    row.validType = order.validType();
    row.validTypeDesc = order.validTypeDesc();
    row.orderOptions = order.orderOptions();
    m_model.fillOrder(row);
    initDataFillToScreen();
    requestQuote();
    // Only price and quantity can change: the type and validity rows are masked.
    if (!m_typeMask) {
        // Both masks are made together, so testing one is enough. They cover their whole rows and
        // are sized in layoutRows(), which the refresh() at the end reaches.
        m_typeMask = new QVTradeMaskView(qv::ThemeColor::named(QStringLiteral("kTheme_bgView")), m_typeBg);
        m_timeMask = new QVTradeMaskView(qv::ThemeColor::named(QStringLiteral("kTheme_bgView")), m_timeBg);
    }
    m_typeMask->show();
    m_timeMask->show();
    // The masks take the clicks; the frozen type and validity still read above them.
    m_typeTxt->raise();
    m_timeTxt->raise();
    m_timeBtn->setEnabled(false);
    m_calendarBtn->setEnabled(false);
    paintText(m_nightBox, QStringLiteral("kTheme_t_gray"));
    refresh();
}

// ---------------------------------------------------------------- answers

void QVSpChangeOrderVC::reqStockHqBaseInfoCallBack(const QVStockModel* quote)
{
    // An answer can arrive after the contract has changed. Its prices would then land in another
    // contract's order, so a quote with a different code is dropped.
    if (!quote || quote->securityCode() != m_stockItem.securityCode())
        return;
    m_model.applyQuote(quote->lastPrice(), quote->bidPrice(), quote->askPrice());
    refresh();
    // With a price in place the quantity is the next thing to enter. Without one the price field
    // gets the focus, provided it can be edited at all.
    if (!m_model.priceText().isEmpty())
        m_numTxt->setFocus();
    else if (m_priTxt->isEnabled())
        m_priTxt->setFocus();
}

void QVSpChangeOrderVC::spTradeQueryProductInfoCallback(const QList<const SpProductInfoVo*>& list)
{
    // requestQuote() asks for a single code, so normally one entry comes back. Null entries are
    // skipped, and an empty list still refreshes the form with unchanged values.
    for (const SpProductInfoVo* p : list)
        if (p)
            m_model.applyProductInfo(QString::fromStdString(p->pricedecimalpoint()), p->lotsize(),
                                     QString::fromStdString(p->expirydate()), p->issupportt1() != 0,
                                     QVSpTicketRequests::orderTradingDayNow(m_stockItem));
    refresh();
}

void QVSpChangeOrderVC::spBuyOrSellAmountCallBack(const SpTradeQueryBuySellAmountResponse* a)
{
    // No answer keeps the amounts last applied.
    if (!a)
        return;
    qv::SpChangeOrderModel::MaxAmount m;
    m.positionAmount = a->positionamount();
    m.maxBuy = a->maxbuyamount();
    m.maxSell = a->maxsellamount();
    m.maxShortBuy = a->maxshortbuyamount();
    m.maxShortSell = a->maxshortsellamount();
    m.initialMargin = QString::fromStdString(a->initialmargincyc());
    m.marginPrice = m_model.lastPrice(); // the lot's margin is answered at the market's price
    m.ccy = QString::fromStdString(a->ccy());
    m_model.applyMaxAmount(m);
    refresh();
}

bool QVSpChangeOrderVC::entrustSuccessRefreshData()
{
    closeWindow();
    return true;
}

bool QVSpChangeOrderVC::entrustFailureWithRespObj(const PBResponse& response)
{
    // The form closes on failure as well; the message is shown through the trade services and does
    // not need it.
    closeWindow();
    QString message = QString::fromStdString(response.responsemsg());
    // A message of blanks alone counts as missing. With response code 5 the user then reads the
    // general busy text followed by "(5)".
    if (message.trimmed().isEmpty())
        message = QStringLiteral("%1 (%2)").arg(QVLocalizedString("系统繁忙，请稍后重试")).arg(response.responsecode());
    alert(QString(), message);
    return true;
}

void QVSpChangeOrderVC::alert(const QString& title, const QString& informative)
{
    auto& s = qv::TradeServices::current();
    // Where no message service is set, nothing is shown and the caller simply goes on.
    if (s.waringPopWcWithTit)
        s.waringPopWcWithTit(title, informative, QVLocalizedString("交易操作失败!"), QStringLiteral("QVTrade_alarm2"),
                             {QVLocalizedString("确认")});
}

// ---------------------------------------------------------------- view state

void QVSpChangeOrderVC::sideDisplay()
{
    // Everything that depends on the side is set together, so the available amount, its colour and
    // the button cannot show different sides.
    const bool buy = m_model.isBuy();
    m_canTit->setText(QVLocalizedString(m_model.availableTitleKey()) + u':');
    fitWholeText(m_canTxt, m_model.availableText());
    QPalette cp = m_canTxt->palette();
    cp.setColor(QPalette::WindowText,
                sideTextColor(buy ? QStringLiteral("kTheme_Deal_buyBg") : QStringLiteral("kTheme_Deal_sellBg")));
    m_canTxt->setPalette(cp);
    m_orderBtn->setText(QVLocalizedString(m_model.buttonTitleKey()));
    setDealBtnUI(m_orderBtn, buy ? QStringLiteral("kTheme_Deal_buyBg") : QStringLiteral("kTheme_Deal_sellBg"));
}

void QVSpChangeOrderVC::overlayView()
{
    // The pointer is taken by reference, so the mask made on the first call is kept in the member
    // and reused after that.
    auto mask = [](QVTradeMaskView*& m, QWidget* bg) {
        if (!m)
            m = new QVTradeMaskView(qv::ThemeColor::named(QStringLiteral("kTheme_bgView")), bg);
        return m;
    };
    const bool priceMasked = m_model.priceMasked();
    mask(m_priMask, m_priBg)->setVisible(priceMasked);
    // Two conditions have to hold: the row is not masked and the model allows the price to be
    // edited.
    m_priTxt->setEnabled(!priceMasked && m_model.priceEnabled());
    // refresh() has written the model's price just before, so the clearing has to come after it.
    // Only the field is emptied here.
    if (priceMasked)
        m_priTxt->clear();
    const bool numMasked = m_model.quantityMasked();
    mask(m_numMask, m_numBg)->setVisible(numMasked);
    m_numTxt->setEnabled(!numMasked);
    m_priMask->raise();
    m_numMask->raise();
}

void QVSpChangeOrderVC::refresh()
{
    // Nothing can be shown before the widgets exist.
    if (!m_codeTxt)
        return;
    m_priTit->setText(QVLocalizedString(m_model.priceTitleKey()));
    // Setting a line edit's text moves the cursor to the end and drops the selection, so it is
    // done only when the text really differs.
    if (m_priTxt->text() != m_model.priceText())
        m_priTxt->setText(m_model.priceText());
    if (m_numTxt->text() != m_model.quantityText())
        m_numTxt->setText(m_model.quantityText());
    // The validity is a position in the list of keys; value() returns an empty key for one outside
    // it instead of failing.
    m_timeTxt->setText(QVLocalizedString(SpTicketRules::validityKeys().value(m_model.validity())));
    m_ageTxt->setText(m_model.dateText());
    m_ageTxt->setVisible(m_model.dateTextVisible());
    m_calendarBtn->setVisible(m_model.calendarVisible());
    m_nightBox->setVisible(m_model.nightBoxVisible());
    // setChecked() does not emit clicked, so this cannot toggle the model again.
    m_nightBox->setChecked(m_model.nightTicked());
    m_jjTips->setVisible(m_model.showsAuctionHint());
    fitWholeText(m_marginTxt, m_model.marginText());
    sideDisplay();
    overlayView();
    // Last of the steps, because it reads which rows are visible and sizes the masks overlayView()
    // may just have made.
    layoutRows();
    update();
}

// ---------------------------------------------------------------- menus

void QVSpChangeOrderVC::fillMenu(QMenu* menu, const QStringList& keys, const QList<int>& codes, int checked, bool byTag)
{
    // Clearing deletes the old actions. The menu's triggered connection is unaffected, as it
    // belongs to the menu and reads the code from the chosen action.
    menu->clear();
    for (int i = 0; i < keys.size(); ++i) {
        QAction* a = menu->addAction(QVLocalizedString(keys.at(i)));
        a->setCheckable(true);
        a->setData(codes.at(i));
        // By tag the checked value is compared with the row's code, otherwise with its position.
        // With codes 0 and 2 and a checked value of 2, the tag marks the second row while the
        // position would mark none. There must be a code for every key, since both lists are read
        // at the same index.
        a->setChecked(byTag ? codes.at(i) == checked : i == checked);
    }
}

QMenu* QVSpChangeOrderVC::typeMenu()
{
    if (!m_typeMenu) {
        m_typeMenu = new QMenu(this);
        m_typeMenu->setMinimumWidth(m_typeBg->width());
        connect(m_typeMenu, &QMenu::triggered, this, [this](QAction* a) { dealTypeAction(a->data().toInt()); });
    }
    // Keys and codes come from the same list, so each title keeps its own type.
    QStringList keys;
    for (int t : qv::SpChangeOrderModel::orderTypes())
        keys << SpTicketRules::orderTypeKey(t);
    fillMenu(m_typeMenu, keys, qv::SpChangeOrderModel::orderTypes(), m_model.orderType(), true);
    return m_typeMenu;
}

QMenu* QVSpChangeOrderVC::priLockMenu()
{
    if (!m_lockMenu) {
        m_lockMenu = new QMenu(this);
        connect(m_lockMenu, &QMenu::triggered, this, [this](QAction* a) { priceLockAction(a->data().toInt()); });
    }
    // The four codes equal their row numbers, so the lock code can be compared by position.
    fillMenu(m_lockMenu, qv::SpFormLock::menuKeys(), {0, 1, 2, 3}, m_model.lockCode(), false);
    return m_lockMenu;
}

QMenu* QVSpChangeOrderVC::ageMenu()
{
    if (!m_ageMenu) {
        m_ageMenu = new QMenu(this);
        m_ageMenu->setMinimumWidth(m_timeBg->width());
        connect(m_ageMenu, &QMenu::triggered, this, [this](QAction* a) { dealAgeingAction(a->data().toInt()); });
    }
    fillMenu(m_ageMenu, SpTicketRules::validityKeys(), {0, 1, 2, 3, 4}, m_model.validity(), false);
    return m_ageMenu;
}

void QVSpChangeOrderVC::dealTypeAction(int type)
{
    // An amendment keeps the type of its order, whatever calls this.
    if (m_frozen)
        return;
    m_model.setOrderType(type);
    refresh();
}

void QVSpChangeOrderVC::priceLockAction(int code)
{
    if (m_frozen)
        return;
    m_model.chooseLock(code);
    refresh();
}

void QVSpChangeOrderVC::dealAgeingAction(int validity)
{
    if (m_frozen)
        return;
    m_model.setValidity(validity);
    refresh();
}

void QVSpChangeOrderVC::didSelectDate(const QDate& day)
{
    // A day the model does not accept changes nothing, so there is nothing to redraw.
    if (m_model.chooseDate(day))
        refresh();
}

void QVSpChangeOrderVC::supportNightMarketDealAction()
{
    // The click has already flipped the box itself. The refresh sets it to the model's state,
    // which decides.
    m_model.toggleNight();
    refresh();
}

void QVSpChangeOrderVC::priceAndNumberAddMinAction(QToolButton* sender)
{
    // The flag is true for plus and false for minus. The size of a step and its limits are left to
    // the model.
    if (sender == m_priMin || sender == m_priAdd)
        m_model.stepPrice(sender == m_priAdd);
    else if (sender == m_numMin || sender == m_numAdd)
        m_model.stepQuantity(sender == m_numAdd);
    refresh();
}

// ---------------------------------------------------------------- order

void QVSpChangeOrderVC::placeAnOrderClickAction()
{
    // The model checks the order and picks one of three ways: refused with a message, sent at
    // once, or confirmed first. The confirmation preference is read at each press, so switching it
    // off takes effect with the next order.
    const qv::SpChangeOrderModel::Outcome out = m_model.press(formConfirmationOn());
    if (out.kind == qv::SpChangeOrderModel::Outcome::Refused) {
        alert(QVLocalizedString("错误提示"), QVLocalizedString(out.messageKey));
        return;
    }
    if (out.kind == qv::SpChangeOrderModel::Outcome::Send) {
        buyOrSellCallBack(out.isBuy, out.fields.entrustPrice);
        return;
    }
    // One confirmation is made on first need and refilled for each order. It belongs to the
    // top-level window and goes with it.
    if (!m_affirm) {
        m_affirm = new QVSpAffirmPopWC(window());
        m_affirm->setWindowFlag(Qt::Tool, true);
        m_affirm->buyOrSellCallBack = [this](bool isBuy, const QString& price) { buyOrSellCallBack(isBuy, price); };
    }
    m_affirm->setStockItem(m_stockItem);
    if (out.amend)
        m_affirm->setAmendment(out.isBuy);
    else
        m_affirm->setTitleName(QVLocalizedString(out.confirm.titleKey));
    m_affirm->setOrderType(out.confirm.orderType);
    m_affirm->setTexts(out.confirm.code, out.confirm.price, out.confirm.quantity, out.confirm.validity);
    // Centred after the order type is set, because the type decides the height: 200 for a limit
    // order, 180 for auction and market orders.
    qv::centerOnParentWindow(m_affirm, this);
    // show() returns at once; the order is sent later, from the callback, if the user confirms.
    m_affirm->show();
    m_affirm->raise();
}

void QVSpChangeOrderVC::buyOrSellCallBack(bool, const QString&)
{
    // Every value is the form's own.
    const qv::SpOrderFields f = m_model.fields();
    // An amendment is sent with the id of its order and without an order type, which cannot
    // change. A new order carries its type and no id.
    if (m_model.isChangeOrder())
        m_req.reqSpTradeModifyEntrustWithCode(f.stockCode, f.entrustPrice, f.entrustAmount, f.entrustBs,
                                              m_model.entrustId(), f.validTimeType, f.validTime, f.orderOptions);
    else
        m_req.reqSpOrderEffectiveEntrustWithCode(f.stockCode, f.entrustPrice, f.entrustAmount, f.entrustBs,
                                                 f.entrustType, f.validTimeType, f.validTime, f.orderOptions);
}

void QVSpChangeOrderVC::closeWindow()
{
    // The confirmation goes first, so it does not outlast the window whose order it shows.
    if (m_affirm && m_affirm->isVisible())
        m_affirm->close();
    // Closes the window that hosts the form. A form that is itself the top-level window is left
    // open.
    if (QWidget* w = window(); w && w != this)
        w->close();
}

// ---------------------------------------------------------------- window

QVSpChangeOrderWC* QVSpChangeOrderWC::createSpChangeOrderWithDealType(int tradeType, QWidget* parent)
{
    return new QVSpChangeOrderWC(tradeType, parent);
}

// A window of fixed size around one form. The form is a child of the content view and fills it
// through a layout without margins, so it gets its width and its resize events from there.
QVSpChangeOrderWC::QVSpChangeOrderWC(int tradeType, QWidget* parent)
    : QVTradModOrdeWindow(QRect(0, 0, kWidth, kHeight), 24, parent), m_tradeType(tradeType)
{
    setObjectName(QStringLiteral("QVSpChangeOrderWC"));
    // Changing window flags hides a window that is already shown, so this is done here, before the
    // first show.
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setFixedSize(kWidth, kHeight);
    m_form = QVSpChangeOrderVC::createSpChangeOrderWithDealType(tradeType, contentView());
    auto* lay = new QVBoxLayout(contentView());
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(m_form);
    setCloseButtonShown(true);
    loadWindow();
    // The amendment title is only a fallback and does not replace one already set by then.
    if (titleName().isEmpty())
        setTitleName(QVLocalizedString("改单"));
}

void QVSpChangeOrderWC::setStockItem(const QVStockItem& item)
{
    // Passed on to the form, with the same rule: set the contract before filling in a position or
    // an order.
    m_form->setStockItem(item);
}
