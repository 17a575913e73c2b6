/*
 * Builds the form that attaches a rise leg and a fall leg to an order, and the hook through which
 * a host drives it. The host supplies the security, order type and price; typing and the steppers
 * change the widgets, which hold the legs until syncSubmissionForm copies them into the
 * AttachedLegsSubmission. That object then works on the copy and calls back through the hooks set
 * in the constructor, for instance to open the confirmation window, whose answer goes back to it.
 * Running stopBlock first matters throughout, because the hook uses it to push the host's latest
 * price into the form.
 */
#include "trade/condorder/QVTakeProfitStopLossVC.h"

#include "core/base/QVLocalized.h"
#include "core/base/QVUserDefaults.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "core/config/QVClientConfig.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "net/trade/QVTradeServices.h"
#include "proto/QVAnyPacking.h"
#include "proto/basic_data.pb.h"
#include "proto/envelope.pb.h"
#include "trade/confirm/QVDealDeteWindow.h"
#include "trade/confirm/QVGridCondPopVC.h"
#include "data/security/QVStockModel.h"
#include "trade/model/condorder/AttachedLegsSubmission.h"
#include "trade/model/condorder/CondOrderCodes.h"
#include "trade/model/condorder/CondOrderTimeRules.h"
#include "trade/model/condorder/TakeProfitStopLossRules.h"
#include "models/trade/facade/QVTradeDataRequest.h"
#include "models/trade/rules/QVDealCommon.h"
#include "trade/rules/QVTradeMaskView.h"
#include "trade/ticket/QVTicketServices.h"
#include "trade/ticket/TicketGlyphs.h"
#include "ui/common/ThemeLookup.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/controls/QVTipsButton.h"
#include "ui/controls/TipsWindow.h"
#include "core/theme/QVAppFont.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>

#include <cmath>
#include <utility>

namespace {

QString tloc(const char* text)
{
    return QVLocalizedString(text);
}

// A row is 22 pixels high and the next starts 26 below it, which leaves a gap of 4. The minimum
// size set in the constructor is derived from the same pitch.
constexpr int kTpslRowH = 22;
constexpr int kTpslPitch = 26;

// Sets three text roles at once, so that one helper serves labels (WindowText), buttons
// (ButtonText) and fields (Text). The widget's other palette roles stay as they were.
void tpslColor(QWidget* w, const char* name)
{
    QPalette p = w->palette();
    const QColor c = qv::themeColor(QString::fromLatin1(name));
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::ButtonText, c);
    p.setColor(QPalette::Text, c);
    w->setPalette(p);
}

QIcon tpslRadio(bool selected)
{
    return QVSkinThemeManager::shareSkinManager().commonImageForName(
        selected ? QStringLiteral("QVCommon_radiobuttonSelected") : QStringLiteral("QVCommon_radiobutton"));
}

// The market type decides first; the trade type is looked at only when the market type is outside
// 0 to 2. tradeDatesArrived writes under this key and readStoredDates reads under it, so both must
// pass the same pair of values.
QString dateKeyOf(int marketType, int tradeType)
{
    switch (marketType) {
    case 0: return QStringLiteral("QVHKCondOrderDateKey");
    case 1: return QStringLiteral("QVHSCondOrderDateKey");
    case 2: return QStringLiteral("QVUSCondOrderDateKey");
    default: return tradeType == 3 ? QStringLiteral("QVSPCondOrderDateKey") : QStringLiteral("QVHKCondOrderDateKey");
    }
}

// A received day text with its weekday word localised ("2026/12/18周五").
QString localisedDay(const QString& received)
{
    const QString day = CondOrderTimeRules::dayTextOf(received);
    // A full text has 12 characters, ten for the date and two for the weekday. Anything shorter
    // has no weekday to translate and is returned unchanged. For "2026/12/18周五" the first ten
    // characters are kept and "周五" is looked up as a localisation key.
    if (day.size() < 12)
        return day;
    return day.left(day.size() - 2) + QVLocalizedString(day.right(2).toUtf8().constData());
}

// The notice's tip: 230 wide and as high as its four lines laid out at that width in 11 points,
// plus 5; never lower than the tip window needs to show every line inside its own margins.
QSizeF tipWindowSize(const QString& tips)
{
    const double laidOut = CommonTools::getSizeWithStringSizeFontLineSpacing(tips, QSizeF(230, 1e6), 11, 1).height();
    const double shown = TipsWindow::getHeightLineWithString(tips, 230, TipsWindow::tipFont(), true);
    return QSizeF(230, std::ceil(std::max(laidOut + 5, shown)));
}

} // namespace

QVTakeProfitStopLossVC* QVTakeProfitStopLossVC::createTakeProFitStopLossTrade(int tradeType, QWidget* parent)
{
    return new QVTakeProfitStopLossVC(tradeType, parent);
}

QVTakeProfitStopLossVC::QVTakeProfitStopLossVC(int tradeType, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("QVTakeProfitStopLossVC"));
    // Sets m_marketType before anything below reads it: the session row's title and the key of the
    // stored dates both depend on it.
    setTradeType(tradeType);
    m_dataReq = std::make_unique<QVTradeDataRequest>();
    // The submission is handed a raw pointer to the request object, so m_dataReq has to exist
    // first and must not be replaced while m_submit uses it.
    m_submit = std::make_unique<AttachedLegsSubmission>(m_dataReq.get());
    AttachedLegsSubmission::Hooks& h = m_submit->hooks;
    // Runs stopBlock before answering, since the host may answer it with setCurrentPrice.
    // Returning m_currentPrice without that call could give the price of an earlier edit.
    h.currentPrice = [this] {
        if (stopBlock)
            stopBlock();
        return m_currentPrice;
    };
    h.initUI = [this] {
        if (initUIBlock)
            initUIBlock();
    };
    h.placed = [this] {
        if (proLossPlaceOrderBlock)
            proLossPlaceOrderBlock();
    };
    h.orderConfirmation = [] {
        // A preference that was never stored counts as yes, so orders are confirmed until the user
        // turns the confirmation off.
        const QVariant v = QVPreferenceManager::getPreferenceValueByKey(QStringLiteral("OrderConfirmation"));
        return !v.isValid() || v.toBool();
    };
    h.showConfirmation = [this](const StockCondProfitLossOrderSetRequest& model, const QString& title) {
        showConfirmation(model, title);
    };
    // Opens the condition-order window on this form's security with a prepared order, or does
    // nothing when no such service is set. The keys, "palceOrderType" included, are the ones that
    // window's base data uses, so their spelling must stay in step with it.
    h.openCondOrder = [this](const CondOrder& prefill) {
        if (const auto& open = QVTicketServices::current().showCondOrder)
            open(m_item, {{QStringLiteral("tradeType"), m_tradeType},
                          {QStringLiteral("palceOrderType"), 2},
                          {QStringLiteral("orderType"), 0},
                          {QStringLiteral("CondOrder"), QVariant::fromValue(prefill)}});
    };
    h.amendmentFinished = [this](bool accepted) {
        if (amendmentFinished)
            amendmentFinished(accepted);
    };
    h.quoteArrived = [this](const QVStockModel& quote) { takeQuote(quote); };
    // The form's information alert: "提示", the answer icon and one "确认".
    h.infoMessage = [](const QString& message) {
        // Prefers the titled alert and falls back to the plain one. With neither service set the
        // message is dropped.
        const qv::TradeServices& trade = qv::TradeServices::current();
        if (trade.waringPopWcWithTit)
            trade.waringPopWcWithTit(tloc("提示"), message, tloc("提示"), QStringLiteral("QVTrade_answer"), {tloc("确认")});
        else if (trade.alertTipMessage)
            trade.alertTipMessage(message);
    };
    h.prePostSupport = [this](bool support) { checkBeforeAndAfterSupportCallBack(support); };
    // An accepted order closes the confirmation window that sent it.
    connect(m_submit.get(), &AttachedLegsSubmission::finished, this, [this](bool accepted) {
        // Reacts to acceptance alone: after a refusal this handler leaves the confirmation window
        // as it is.
        if (accepted && m_orderWindow)
            m_orderWindow->close();
    });

    auto label = [this](const char* name, const QString& text) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        QFont f = l->font();
        qv::setFontPixels(f, 12);
        l->setFont(f);
        return l;
    };
    // The tag ties a button to its menu: 0 and 1 are the rise leg's trigger mode and price type, 2
    // and 3 the same for the fall leg, 4 the validity. menuItems and priceSelectItemClick branch
    // on these numbers, so a new button needs a case in both. The right-to-left layout puts the
    // arrow after the text.
    auto dropButton = [this](const char* name, int tag) {
        auto* b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setFocusPolicy(Qt::NoFocus);
        b->setCursor(Qt::PointingHandCursor);
        b->setIcon(QVSkinThemeManager::shareSkinManager().imageForName(QStringLiteral("QVStock_fold_down")));
        b->setLayoutDirection(Qt::RightToLeft);
        connect(b, &QPushButton::clicked, this, [this, b, tag] { popMenu(b, tag); });
        return b;
    };
    // Makes one bordered box with minus, field and plus, and hands the widgets back through the
    // pointers. Boxes 0 and 1 are the rise leg's trigger and price, 2 and 3 the fall leg's;
    // layoutRows and the masks rely on that numbering. The rise and price flags are captured so
    // that stepClicked knows which row was pressed.
    auto box = [this](int index, QLineEdit** edit, QPushButton** minus, QPushButton** plus, bool rise, bool price) {
        auto* bg = new QWidget(this);
        // applyColors uses this name as its style sheet selector, so that the border is drawn
        // round the box and not round its children.
        bg->setObjectName(QStringLiteral("tpslBox%1").arg(index));
        bg->setAttribute(Qt::WA_StyledBackground, true);
        m_boxes[index] = bg;
        *minus = new QPushButton(bg);
        *plus = new QPushButton(bg);
        (*minus)->setObjectName(QStringLiteral("tpslMin%1").arg(index));
        (*plus)->setObjectName(QStringLiteral("tpslAdd%1").arg(index));
        for (QPushButton* b : {*minus, *plus}) {
            b->setFlat(true);
            b->setFocusPolicy(Qt::NoFocus);
            b->setCursor(Qt::PointingHandCursor);
        }
        connect(*minus, &QPushButton::clicked, this, [this, rise, price] { stepClicked(rise, price, false); });
        connect(*plus, &QPushButton::clicked, this, [this, rise, price] { stepClicked(rise, price, true); });
        *edit = new QLineEdit(bg);
        (*edit)->setFrame(false);
        (*edit)->setAlignment(Qt::AlignCenter);
        QLineEdit* e = *edit;
        // textEdited fires for typing but not for setText. fieldEdited writes the filtered text
        // back into the same field, and with textChanged that would call it again.
        connect(e, &QLineEdit::textEdited, this, [this, e](const QString& t) { fieldEdited(e, t); });
    };
    m_proTit = label("stopProfitTit", tloc("上涨条件"));
    m_proBtn = dropButton("stopProfitBtn", 0);
    box(0, &m_proTxt, &m_proMin, &m_proAdd, true, false);
    m_proTxt->setObjectName(QStringLiteral("stopProfitTxt"));
    m_proExplain = label("stopProfitPriExplain", QString());
    m_proPriTit = label("stopProfitPriTit", tloc("上涨价格"));
    m_proPriBtn = dropButton("stopProfitPriBtn", 1);
    box(1, &m_proPriTxt, &m_proPriMin, &m_proPriAdd, true, true);
    m_proPriTxt->setObjectName(QStringLiteral("stopProfitPriTxt"));
    m_lossTit = label("stopLossTit", tloc("下跌条件"));
    m_lossBtn = dropButton("stopLossBtn", 2);
    box(2, &m_lossTxt, &m_lossMin, &m_lossAdd, false, false);
    m_lossTxt->setObjectName(QStringLiteral("stopLossTxt"));
    m_lossExplain = label("stopLossPriExplain", QString());
    m_lossPriTit = label("stopLossPriTit", tloc("下跌价格"));
    m_lossPriBtn = dropButton("stopLossPriBtn", 3);
    box(3, &m_lossPriTxt, &m_lossPriMin, &m_lossPriAdd, false, true);
    m_lossPriTxt->setObjectName(QStringLiteral("stopLossPriTxt"));
    // Starting to edit a price checks it against the tick at once.
    m_proPriTxt->installEventFilter(this);
    m_lossPriTxt->installEventFilter(this);
    m_expTit = label("expirationDateTit", tloc("有效日期"));
    m_expBtn = dropButton("expirationDateBtn", 4);
    m_afbfTit = label("afbfTit", m_marketType == 2 ? tloc("盘前盘后") : tloc("暗盘触发"));
    m_allowBtn = new QPushButton(tloc("允许"), this);
    m_notAllowBtn = new QPushButton(tloc("不允许"), this);
    for (QPushButton* b : {m_allowBtn, m_notAllowBtn}) {
        b->setFlat(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setCursor(Qt::PointingHandCursor);
        b->setIconSize(QSize(12, 12));
        b->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;text-align:left;}"));
    }
    m_allowBtn->setObjectName(QStringLiteral("afbfAllowBtn"));
    m_notAllowBtn->setObjectName(QStringLiteral("afbfNotAllowBtn"));
    connect(m_allowBtn, &QPushButton::clicked, this, [this] { afbfAllowTouchOffAction(true); });
    connect(m_notAllowBtn, &QPushButton::clicked, this, [this] { afbfAllowTouchOffAction(false); });
    // Starts on "not allowed" and gives both buttons their icons, which they don't have until this
    // first call.
    afbfAllowTouchOffAction(false);
    m_tipTit = label("tipTit", tloc("当左侧单成交了,止盈止损单将会生效"));
    const QString tips = QStringList{tloc("1.止盈止损单只有在委托单有成交的情况下,才会有效并提交至云端运行;"),
                                     tloc("2.止盈止损单在云端运行时,软件关闭后仍然有效,云端自动确认结算单;"),
                                     tloc("3.止盈止损单仅支持港股增强限价单、美股限价单和A股限价单;"),
                                     tloc("4.条件单支持美股沽空,系统会根据您下条件单或改条件单时确认的方向提交委托单")}
                             .join(u'\n');
    m_tipsBtn = new QVTipsButton(QRect(0, 0, 18, 12), QStringLiteral("QVTrade_alarm"), tips, tipWindowSize(tips), this);
    m_tipsBtn->setObjectName(QStringLiteral("tpslTipsBtn"));
    // The masks are children of the two price boxes, so they cover the field and its steppers
    // together while the chosen price type takes no typed price. profitLossPriceDisplayIsLoss
    // shows and hides them.
    m_proMask = new QVTradeMaskView(qv::ThemeColor::named(QStringLiteral("kTheme_bgView")), m_boxes[1]);
    m_lossMask = new QVTradeMaskView(qv::ThemeColor::named(QStringLiteral("kTheme_bgView")), m_boxes[3]);
    m_stepPop = new QVGridCondPopVC(false, this);
    m_stepPop->hide();
    // The requests' answers: the dates (10039).
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this,
        [this](const QVNotification& n) {
            const QVPBResponsePtr r = QVSocketNotifyCenter::responseOf(n);
            // Answers are announced by message type, so one meant for another requester, or for an
            // earlier request of this form, can arrive here too. Only the id of the latest
            // requestDates call is accepted, which keeps a late answer for the previous security
            // from replacing the current dates.
            if (!r || QString::fromStdString(r->requestid()) != m_requestId || r->responsecode() != 0)
                return;
            const auto answer = qv::QVAnyPacking::unpackAs<HqPublicQueryTradeDateListResponse>(r->payload());
            if (!answer)
                return;
            QStringList dates;
            QList<bool> flags;
            for (const std::string& d : answer->data())
                dates << QString::fromStdString(d);
            // The flags arrive as text; "1" and "true" count as set and everything else as not
            // set. They are matched to the dates by position.
            for (const std::string& b : answer->bool_())
                flags << (b == "1" || b == "true");
            tradeDatesArrived(dates, flags);
        },
        QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, HqPublicQueryTradeDateListRequestMsgType));
    // Has to come before initStopProfitLossType, which puts the first known day on the validity
    // button. With no stored days the button shows the dashes until an answer arrives.
    readStoredDates();
    initStopProfitLossType();
    qv::followTheme(this, [this] { applyColors(); });
    // Needs the widgets made above, because it styles them through their pointers without checking
    // for null.
    applyColors();
    // The height is 8 * 26 + 20 = 228. With the session row shown the last row ends at 6 + 4 * 26
    // + 32 + 26 + 26 + 22 = 216, so the content fits. A further row needs a larger factor here.
    setMinimumSize(240, 8 * kTpslPitch + 20);
}

QVTakeProfitStopLossVC::~QVTakeProfitStopLossVC()
{
    // The observer captures this form, so it must be gone before the form is; an answer arriving
    // later would otherwise run on a destroyed object.
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
    // The confirmation window belongs to the top-level window, not to this form, and would stay
    // open after it.
    if (m_orderWindow)
        m_orderWindow->close();
}

void QVTakeProfitStopLossVC::setTradeType(int tradeType)
{
    m_tradeType = tradeType;
    // Trade types 2 and 1 map to the market of the same number, and the rest, 3 included, map to
    // 0. setMarketType can set another value afterwards, but a later call here overwrites it.
    m_marketType = tradeType == 2 ? 2 : tradeType == 1 ? 1 : 0;
    if (m_afbfTit)
        m_afbfTit->setText(m_marketType == 2 ? tloc("盘前盘后") : tloc("暗盘触发"));
}

void QVTakeProfitStopLossVC::setStockItem(const QVStockItem& item)
{
    m_item = item;
}

void QVTakeProfitStopLossVC::setEntrustType(int entrustType)
{
    m_entrustType = entrustType;
}

void QVTakeProfitStopLossVC::setSupportAfBf(bool support)
{
    m_supportAfBf = support;
}

bool QVTakeProfitStopLossVC::usOption() const
{
    return CondOrderCodes::isUSOption(m_item);
}

QVTakeProfitStopLossVC::GreyConfig QVTakeProfitStopLossVC::greyConfig() const
{
    // Values set explicitly win. Otherwise the configuration and the user's white list are read
    // again on each call, so a change there takes effect without telling the form.
    if (m_greySet)
        return m_grey;
    const QVClientConfig& c = QVClientConfig::shareClientConfig();
    return {c.preIpoList(), c.preIpoDealStatus(), UserModel::currentUser().whiteList().supportDarkConditionSheet};
}

void QVTakeProfitStopLossVC::applyColors()
{
    for (QLabel* l : {m_proTit, m_proPriTit, m_lossTit, m_lossPriTit, m_expTit, m_afbfTit})
        tpslColor(l, "kTheme_t_secondary");
    tpslColor(m_proExplain, "kTheme_t_focus");
    tpslColor(m_lossExplain, "kTheme_t_focus");
    tpslColor(m_tipTit, "kTheme_t_gray");
    const QString bg = qv::themeColor(QStringLiteral("kTheme_trade_txt_bg")).name(QColor::HexArgb);
    const QString border = qv::themeColor(QStringLiteral("kTheme_trade_borderColor")).name(QColor::HexArgb);
    const QString main = qv::themeColor(QStringLiteral("kTheme_t_main")).name(QColor::HexArgb);
    for (QWidget* b : m_boxes)
        b->setStyleSheet(QStringLiteral("QWidget#%1{background:%2;border:1px solid %3;border-radius:2px;}"
                                        "QLineEdit{background:transparent;border:none;color:%4;}"
                                        "QPushButton{border:none;background:transparent;color:%4;}")
                             .arg(b->objectName(), bg, border, main));
    const QString secondary = qv::themeColor(QStringLiteral("kTheme_t_secondary")).name(QColor::HexArgb);
    for (QPushButton* b : {m_proBtn, m_proPriBtn, m_lossBtn, m_lossPriBtn, m_expBtn}) {
        // A pre-filled form shows its price types in the secondary colour.
        const bool dim = (b == m_proPriBtn && m_dimPriceType[0]) || (b == m_lossPriBtn && m_dimPriceType[1]);
        // The disabled colour matters for the validity button, which is disabled until a leg has a
        // trigger. The style sheet replaces the button's whole appearance, so a colour change
        // means building it again; priceSelectItemClick calls applyColors for that reason.
        b->setStyleSheet(QStringLiteral("QPushButton{background:%1;border:1px solid %2;border-radius:2px;color:%3;"
                                        "text-align:left;padding-left:4px;}QPushButton:disabled{color:%4;}")
                             .arg(bg, border, dim ? secondary : main, secondary));
    }
    // The steppers show the trade images (drawn in the text colour where the skin has none).
    const QColor glyph = qv::themeColor(QStringLiteral("kTheme_t_main"));
    for (QPushButton* b : {m_proMin, m_proPriMin, m_lossMin, m_lossPriMin})
        b->setIcon(qv::ticketIcon(QStringLiteral("QVTrade_min"), qv::TicketGlyph::Minus, glyph));
    for (QPushButton* b : {m_proAdd, m_proPriAdd, m_lossAdd, m_lossPriAdd})
        b->setIcon(qv::ticketIcon(QStringLiteral("QVTrade_add"), qv::TicketGlyph::Plus, glyph));
    // These two buttons have a style sheet without a colour, so their text colour comes from the
    // palette.
    tpslColor(m_allowBtn, "kTheme_t_main");
    tpslColor(m_notAllowBtn, "kTheme_t_main");
    // paintEvent fetches the background and separator colours itself, so a theme change needs a
    // repaint as well as new style sheets.
    update();
}

void QVTakeProfitStopLossVC::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), qv::themeColor(QStringLiteral("kTheme_kmain_bg")));
    // The separator between the legs.
    p.fillRect(QRect(8, m_lossTit->y() - 4, width() - 16, 1), qv::themeColor(QStringLiteral("kTheme_l_grid")));
}

void QVTakeProfitStopLossVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutRows();
}

void QVTakeProfitStopLossVC::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Shows or hides the price masks again from the current price types and fits them to the
    // boxes' present size.
    profitLossPriceDisplayIsLoss(true);
    profitLossPriceDisplayIsLoss(false);
}

void QVTakeProfitStopLossVC::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // A confirmation must not stay open for a form that is no longer visible. Closing it
    // unanswered tells the submission so, through the windowClosed handler in showConfirmation.
    if (m_orderWindow && m_orderWindow->isVisible())
        m_orderWindow->close();
}

void QVTakeProfitStopLossVC::layoutRows()
{
    const int x = 6, titW = 52, btnX = x + titW + 2, btnW = 64;
    // The box takes the width left over, but at least 80. At the minimum form width of 240 the
    // button starts at 60, the box at 128, and the box is 240 - 128 - 8 = 104 wide; less 40 for
    // the steppers, the field gets 64.
    const int boxX = btnX + btnW + 4, boxW = std::max(80, width() - boxX - 8);
    int y = 6;
    auto boxRow = [&](QLabel* tit, QPushButton* btn, int index, QLineEdit* edit, QPushButton* minus, QPushButton* plus) {
        tit->setGeometry(x, y, titW, kTpslRowH);
        btn->setGeometry(btnX, y, btnW, kTpslRowH);
        m_boxes[index]->setGeometry(boxX, y, boxW, kTpslRowH);
        minus->setGeometry(1, 1, 18, kTpslRowH - 2);
        plus->setGeometry(boxW - 19, 1, 18, kTpslRowH - 2);
        edit->setGeometry(20, 1, boxW - 40, kTpslRowH - 2);
        y += kTpslPitch;
    };
    boxRow(m_proTit, m_proBtn, 0, m_proTxt, m_proMin, m_proAdd);
    // The explanation sits under the trigger row, in the 12 extra pixels added next. For the rise
    // leg it runs from 26 to 42 and the price row starts at 44.
    m_proExplain->setGeometry(boxX, y - 6, boxW, 16);
    y += 12;
    boxRow(m_proPriTit, m_proPriBtn, 1, m_proPriTxt, m_proPriMin, m_proPriAdd);
    // Room for the separator, which paintEvent places 4 pixels above the fall title. The rise
    // price row ends at 66, the fall title starts at 78 and the line is drawn at 74.
    y += 8;
    boxRow(m_lossTit, m_lossBtn, 2, m_lossTxt, m_lossMin, m_lossAdd);
    m_lossExplain->setGeometry(boxX, y - 6, boxW, 16);
    y += 12;
    boxRow(m_lossPriTit, m_lossPriBtn, 3, m_lossPriTxt, m_lossPriMin, m_lossPriAdd);
    m_expTit->setGeometry(x, y, titW, kTpslRowH);
    m_expBtn->setGeometry(btnX, y, boxX + boxW - btnX, kTpslRowH);
    y += kTpslPitch;
    // When the session row is hidden y does not advance, so the tip line moves up into its place.
    // Code that changes what afbfRowShown depends on has to lay the rows out again, as
    // setAllowTouchOffBtnHiddenType does.
    const bool afbf = afbfRowShown();
    for (QWidget* w : std::initializer_list<QWidget*>{m_afbfTit, m_allowBtn, m_notAllowBtn})
        w->setVisible(afbf);
    if (afbf) {
        m_afbfTit->setGeometry(x, y, titW, kTpslRowH);
        m_allowBtn->setGeometry(btnX, y, 60, kTpslRowH);
        m_notAllowBtn->setGeometry(btnX + 64, y, 70, kTpslRowH);
        y += kTpslPitch;
    }
    // Keeps 30 pixels free for the alarm button, which follows the text directly; on a narrow form
    // the text is cut instead.
    const int tipW = std::min(width() - x - 30, m_tipTit->sizeHint().width());
    m_tipTit->setGeometry(x, y, tipW, kTpslRowH);
    m_tipsBtn->setGeometry(x + tipW, y + kTpslRowH / 2 - 9 - 2, 18, 18);
    if (m_proMask)
        m_proMask->setGeometry(m_boxes[1]->rect());
    if (m_lossMask)
        m_lossMask->setGeometry(m_boxes[3]->rect());
}

// ---------------------------------------------------------------- reset and menus

void QVTakeProfitStopLossVC::initStopProfitLossType()
{
    // Shows the day without its year: mid(5) turns "2026/12/18周五" into "12/18周五". The array still
    // holds the full text.
    m_expBtn->setText(m_dateArray.isEmpty() ? QStringLiteral("--/-- --") : m_dateArray.first().mid(5));
    m_proBtn->setText(tloc("价格"));
    m_lossBtn->setText(tloc("价格"));
    m_proPriBtn->setText(tloc("买一价"));
    m_lossPriBtn->setText(tloc("买一价"));
    // Reads the price type titles, so it must follow the setText calls above. Both types are back
    // at 买一价, so both price fields are cleared and masked.
    profitLossPriceDisplayIsLoss(false);
    profitLossPriceDisplayIsLoss(true);
    for (QLineEdit* e : {m_proTxt, m_proPriTxt, m_lossTxt, m_lossPriTxt})
        e->clear();
    for (QLabel* l : {m_proExplain, m_lossExplain}) {
        l->clear();
        l->hide();
    }
    // Set explicitly because the mask calls above worked out the button's state while the old
    // triggers were still in their fields, and clearing a field in code does not run fieldEdited.
    m_expBtn->setEnabled(false);
    m_stepPop->hide();
}

QStringList QVTakeProfitStopLossVC::menuItems(int tag) const
{
    if (tag == 0 || tag == 2)
        return {tloc("价格"), tloc("价差")};
    if (tag == 1 || tag == 3)
        return TakeProfitStopLossRules::priceTypeTitles();
    // Built from the days at hand at the moment of the click, so days that arrived since the last
    // menu are included.
    return TakeProfitStopLossRules::validityMenu(m_dateArray);
}

void QVTakeProfitStopLossVC::popMenu(QPushButton* button, int tag)
{
    const QStringList items = menuItems(tag);
    if (items.isEmpty())
        return;
    // The menu is rebuilt on each click, because its items depend on the tag and on the dates
    // received so far. An empty list returned earlier, leaving the previous menu object in place.
    delete m_menu;
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("price"));
    for (const QString& item : items) {
        QAction* a = m_menu->addAction(item);
        connect(a, &QAction::triggered, this, [this, tag, item] { priceSelectItemClick(tag, item); });
    }
    m_menu->popup(button->mapToGlobal(QPoint(0, button->height() + 5)));
}

void QVTakeProfitStopLossVC::priceSelectItemClick(int tag, const QString& title)
{
    if (tag == 0 || tag == 2) {
        QPushButton* b = tag == 0 ? m_proBtn : m_lossBtn;
        // Choosing the current mode again keeps what was typed. A real change clears the trigger,
        // because 10.5 as a price and 10.5 as a spread mean different things.
        if (b->text() == title)
            return;
        b->setText(title);
        QLabel* explain = tag == 0 ? m_proExplain : m_lossExplain;
        explain->setVisible(title == tloc("价差"));
        explain->clear();
        (tag == 0 ? m_proTxt : m_lossTxt)->clear();
        refreshValidityEnabled();
    } else if (tag == 1 || tag == 3) {
        QPushButton* b = tag == 1 ? m_proPriBtn : m_lossPriBtn;
        if (b->text() == title)
            return;
        b->setText(title);
        // Takes the pre-filled mark off this leg and restyles only if it was set. Index 0 is the
        // rise leg and index 1 the fall leg, as in applyColors.
        if (std::exchange(m_dimPriceType[tag == 3 ? 1 : 0], false))
            applyColors(); // a chosen type reads in the main colour again
        profitLossPriceDisplayIsLoss(tag == 3);
        (tag == 1 ? m_proPriTxt : m_lossPriTxt)->clear();
    } else if (tag == 4) {
        // The menu's wording and the button's differ, so the item is converted first. The button's
        // text is the stored choice: syncSubmissionForm reads the validity from there.
        m_expBtn->setText(TakeProfitStopLossRules::validityTitleOf(title));
    }
}

QString QVTakeProfitStopLossVC::modeTitle(bool rise) const
{
    return (rise ? m_proBtn : m_lossBtn)->text();
}

QString QVTakeProfitStopLossVC::priceTypeTitle(bool rise) const
{
    return (rise ? m_proPriBtn : m_lossPriBtn)->text();
}

QString QVTakeProfitStopLossVC::validityTitle() const
{
    return m_expBtn->text();
}

bool QVTakeProfitStopLossVC::validityEnabled() const
{
    return m_expBtn->isEnabled();
}

QWidget* QVTakeProfitStopLossVC::priceMask(bool rise) const
{
    return rise ? m_proMask : m_lossMask;
}

void QVTakeProfitStopLossVC::refreshValidityEnabled()
{
    // One leg with a trigger is enough, since a validity has a meaning as soon as either leg
    // exists. setText and clear do not trigger this by themselves, so code that changes a trigger
    // has to call it.
    m_expBtn->setEnabled(!m_proTxt->text().isEmpty() || !m_lossTxt->text().isEmpty());
}

void QVTakeProfitStopLossVC::profitLossPriceDisplayIsLoss(bool fall)
{
    // The argument names the leg: true is the fall leg, false the rise leg. Several callers hold a
    // rise flag and therefore pass its negation.
    QPushButton* type = fall ? m_lossPriBtn : m_proPriBtn;
    QLineEdit* field = fall ? m_lossPriTxt : m_proPriTxt;
    QVTradeMaskView* mask = fall ? m_lossMask : m_proMask;
    if (type->text() == tloc("指定价")) {
        mask->hide();
        field->show();
    } else {
        // Clearing is needed and not just hiding, because syncSubmissionForm copies the price
        // field whatever the price type is; a hidden old price would otherwise go along.
        field->clear();
        field->hide();
        mask->setGeometry(m_boxes[fall ? 3 : 1]->rect());
        mask->show();
        mask->raise();
    }
    refreshValidityEnabled();
}

// ---------------------------------------------------------------- typing and stepping

void QVTakeProfitStopLossVC::fieldEdited(QLineEdit* field, const QString& text)
{
    // The accepted characters depend on the market and the kind of security, so the security has
    // to be set before the user types. No value means that the text is refused as a whole.
    const std::optional<QString> filtered =
        TakeProfitStopLossRules::inputFilter(text, m_marketType, m_item.dataType(), usOption());
    if (!filtered) {
        // Above 1,000,000: the previous text comes back.
        field->setText(field->property("tpslOld").toString());
        field->setFocus();
    } else {
        field->setText(*filtered);
        // Remembers the last accepted typing for this field alone. A field without one has an
        // empty property, so a refused first entry empties it.
        field->setProperty("tpslOld", *filtered);
    }
    // Comes before the explanation is written, because the host may answer with setCurrentPrice,
    // which rewrites or clears both explanations and changes the price used below.
    if (stopBlock)
        stopBlock();
    if (field == m_proTxt || field == m_lossTxt) {
        const bool rise = field == m_proTxt;
        QLabel* explain = rise ? m_proExplain : m_lossExplain;
        explain->setText(TakeProfitStopLossRules::shownTrigger(m_currentPrice, field->text(), rise, m_tradeType,
                                                                m_item.dataType(), usOption()));
        // The trigger does not change the mask; the call is useful here for its last step, which
        // enables or disables the validity button.
        profitLossPriceDisplayIsLoss(!rise);
    } else {
        putInPriceCheckoutSpread(field);
    }
}

// Checks a price against the smallest step at that price level and shows advice when it is off. It
// neither corrects the text nor stops the user.
void QVTakeProfitStopLossVC::putInPriceCheckoutSpread(QLineEdit* field)
{
    const double price = qv::textDoubleValue(QVDealCommon::stringFromThousands(field->text()));
    const bool option = QVDealCommon::checkIsOptionStockWithDataType(m_item.dataType(), m_item.stockType());
    // An option steps by its quote's tick ladder.
    const QString step = option ? QVDealCommon::filterSpreadWithTickSize(m_tickSize, price, true)
                                : CommonTools::minimumAddPriSpreadsCodeMarketTypeStockType(
                                      price, m_spreadCode, m_marketType, int(m_item.stockType()));
    // Price and step are scaled to whole numbers by the step's decimals, since a remainder on
    // doubles such as 10.005 and 0.005 is unreliable. Step "0.005" has three decimals, so 10.003
    // becomes 10003 and 10003 % 5 = 3 shows the advice, while 10.005 gives remainder 0 and hides
    // it.
    const int d = int(step.contains(u'.') ? step.size() - step.indexOf(u'.') - 1 : 0);
    const double scale = std::pow(10.0, d);
    const qint64 p = qint64(std::llround(price * scale));
    const qint64 s = qint64(std::llround(qv::textDoubleValue(step) * scale));
    // A zero step means that none is known; testing it first also avoids a division by zero.
    if (s != 0 && p % s != 0) {
        // The outer %1 takes in the translated sentence, and the single arg(step) that follows
        // then fills both of the sentence's own %1 marks.
        const QString text = QStringLiteral("%1").arg(
            tloc(option ? "该合约最小变动单位是%1，请修改委托价格至%1的整数倍"
                     : "该股最小变动单位是%1，请修改委托价格至%1的整数倍"))
                                 .arg(step);
        // Wrapped inside the form, so that the whole advice shows over the price box.
        const QSizeF size = m_stepPop->getCurrentShowInfoWithSize(text, std::max(120, width() - 24));
        QWidget* box = field->parentWidget();
        // Keeps the popup inside the form: in a form 240 wide, a popup of 216 can start at 24 at
        // most, although the box starts at 128. It ends 2 pixels above the box, unless that would
        // put it above the form's top edge.
        m_stepPop->setGeometry(std::clamp(box->x(), 0, std::max(0, width() - int(size.width()))),
                               std::max(0, box->y() - int(size.height()) - 2), int(size.width()), int(size.height()));
        m_stepPop->show();
        m_stepPop->raise();
    } else {
        m_stepPop->hide();
    }
}

QWidget* QVTakeProfitStopLossVC::stepPopup() const
{
    return m_stepPop;
}

QString QVTakeProfitStopLossVC::stepTip() const
{
    // Reports the advice only while it is on screen; the popup keeps its last text after hiding.
    return m_stepPop->isVisible() ? m_stepPop->showInfo() : QString();
}

void QVTakeProfitStopLossVC::stepClicked(bool rise, bool priceRow, bool plus)
{
    // Spread steps are worked out from m_currentPrice, so the host gets the chance to refresh it
    // before the arithmetic.
    if (stopBlock)
        stopBlock();
    const bool option = usOption();
    if (!priceRow) {
        QLineEdit* field = rise ? m_proTxt : m_lossTxt;
        if (modeTitle(rise) == tloc("价格")) {
            // Options move by a fixed 0.01 here, and a result of 0 or less empties the field: 0.01
            // minus one step leaves no trigger. Other securities step by the tick that belongs to
            // their price.
            if (option) {
                const double v = qv::textDoubleValue(field->text()) + (plus ? 0.01 : -0.01);
                field->setText(v > 0 ? QString::number(v, 'f', 2) : QString());
            } else {
                field->setText(QVDealCommon::orderPriceAddMin(plus, QVDealCommon::stringFromThousands(field->text()),
                                                              m_marketType, int(m_item.stockType()), m_spreadCode));
            }
        } else {
            QLabel* explain = rise ? m_proExplain : m_lossExplain;
            // The tick depends on the price level, so it is looked up at the trigger price and not
            // at the spread. That price stands after the colon in the explanation; with no colon
            // the current price serves. The text written below must keep this plain colon.
            const qsizetype colon = explain->text().indexOf(u':');
            const double reference = qv::textDoubleValue(colon >= 0 ? explain->text().mid(colon + 1) : m_currentPrice);
            const double step =
                option ? 0.01
                       : qv::textDoubleValue(plus ? CommonTools::minimumAddPriSpreadsCodeMarketTypeStockType(
                                                        reference, m_spreadCode, m_marketType, int(m_item.stockType()))
                                                  : CommonTools::minimumPriSpreadsCodeMarketTypeStockType(
                                                        reference, m_spreadCode, m_marketType, int(m_item.stockType())));
            const double spread = qv::textDoubleValue(field->text()) + (plus ? step : -step);
            const double base = qv::textDoubleValue(m_currentPrice);
            // A spread cannot go below zero: it stays at zero, and the explanation is cleared.
            if (spread < 0) {
                explain->clear();
                field->setText(TakeProfitStopLossRules::format(0, m_tradeType, m_item.dataType(), option));
            } else {
                // The spread is added for the rise leg and subtracted for the fall leg. With a
                // current price of 10 and a spread going from 0.50 to 0.51, the rise leg shows a
                // trigger at 10.51 and the fall leg one at 9.49, before formatting.
                explain->setText(QStringLiteral("%1:%2").arg(
                    tloc("价格"), TakeProfitStopLossRules::format(rise ? base + spread : base - spread, m_tradeType,
                                                                 m_item.dataType(), option)));
                field->setText(TakeProfitStopLossRules::format(spread, m_tradeType, m_item.dataType(), option));
            }
        }
        // setText does not emit textEdited, so fieldEdited has not run and the validity button
        // must be brought up to date here.
        refreshValidityEnabled();
        return;
    }
    // Other price types have no price of their own to step; their field is masked and empty.
    if (priceTypeTitle(rise) != tloc("指定价"))
        return;
    QLineEdit* field = rise ? m_proPriTxt : m_lossPriTxt;
    const QString text = QVDealCommon::stringFromThousands(field->text());
    QString next = option ? QVDealCommon::optionOrderPriceAddMin(plus, text, m_tickSize)
                          : QVDealCommon::orderPriceAddMin(plus, text, m_marketType, int(m_item.stockType()), m_spreadCode);
    // Written as a negation so that a result that is not a number becomes 0 too, along with zero
    // and negative ones.
    if (!(qv::textDoubleValue(next) > 0))
        next = QStringLiteral("0");
    field->setText(next);
}

void QVTakeProfitStopLossVC::setCurrentPrice(const QString& price)
{
    m_currentPrice = price;
    for (bool rise : {true, false}) {
        QLineEdit* field = rise ? m_proTxt : m_lossTxt;
        QLabel* explain = rise ? m_proExplain : m_lossExplain;
        // Only a spread needs a new trigger price when the market moves; a trigger typed as a
        // price stands on its own. Without a price or a spread there is nothing to compute, and an
        // old result must not stay on show.
        if (!price.isEmpty() && modeTitle(rise) == tloc("价差") && !field->text().isEmpty())
            explain->setText(TakeProfitStopLossRules::shownTrigger(price, field->text(), rise, m_tradeType,
                                                                    m_item.dataType(), usOption()));
        else
            explain->clear();
    }
}

// ---------------------------------------------------------------- session switch and dates

void QVTakeProfitStopLossVC::afbfAllowTouchOffAction(bool allow)
{
    // The two buttons act as one switch: m_afbfAllow holds the state and the icons are opposites.
    // Setting the flag elsewhere without this method would leave the icons wrong.
    m_afbfAllow = allow;
    m_allowBtn->setIcon(tpslRadio(allow));
    m_notAllowBtn->setIcon(tpslRadio(!allow));
}

bool QVTakeProfitStopLossVC::afbfRowShown() const
{
    // m_supportAfBf is required in each of the three cases. Market 0 also needs the white list and
    // entrust type 6, and market 2 excludes options. The row's wanted state is a separate
    // condition, so a request to show it does not override these.
    const bool allowedHere =
        (m_marketType == 1 && m_supportAfBf)
        || (m_marketType == 0 && greyConfig().whiteList && m_entrustType == 6 && m_supportAfBf)
        || (m_marketType == 2 && !usOption() && m_supportAfBf);
    return allowedHere && m_afbfRowWanted;
}

void QVTakeProfitStopLossVC::setAllowTouchOffBtnHiddenType(bool hidden, bool enabled)
{
    // Stores the wish and lets afbfRowShown decide. The enabled state is kept as well, so that
    // checkBeforeAndAfterSupportCallBack can change the visibility without unlocking a row that a
    // pre-filled order has locked.
    m_afbfRowWanted = !hidden;
    m_afbfEnabled = enabled;
    const bool shown = afbfRowShown();
    for (QWidget* w : std::initializer_list<QWidget*>{m_afbfTit, m_allowBtn, m_notAllowBtn})
        w->setVisible(shown);
    m_allowBtn->setEnabled(enabled);
    m_notAllowBtn->setEnabled(enabled);
    layoutRows();
}

void QVTakeProfitStopLossVC::setAfbfDealBtnHiddenState(const QString& code)
{
    // Decides whether the session switch applies to this security and asks for matching dates.
    // Where it applies it starts as allowed, otherwise as not allowed, so a caller that wants
    // another state must set it afterwards, as setFillDataModel does.
    const GreyConfig g = greyConfig();
    m_isGreyMarket = m_tradeType == 0 && g.preIpoList.contains(code) && g.preIpoDealStatus != 9 && g.whiteList;
    const bool offer = m_isGreyMarket || (m_tradeType == 2 && !usOption());
    afbfAllowTouchOffAction(offer);
    setAllowTouchOffBtnHiddenType(!offer, true);
    // Sent last, because the request carries m_isGreyMarket and has to use the value just worked
    // out for this security.
    requestDates();
}

void QVTakeProfitStopLossVC::changeStockJudgeGrayAllow(const QVStockItem& item)
{
    // Stored first, because the US option test in the next call looks at m_item.
    m_item = item;
    setAfbfDealBtnHiddenState(item.securityCode());
}

void QVTakeProfitStopLossVC::requestDates()
{
    HqPublicQueryTradeDateListRequest request;
    const char* dataType = m_tradeType == 1 ? "30000" : m_tradeType == 2 ? "20000" : m_tradeType == 3 ? "10010" : "10000";
    request.set_datatype(dataType);
    request.set_tradedate("");
    request.set_limit("60");
    request.set_ispreipo(m_isGreyMarket);
    request.set_lang(QVClientConfig::shareClientConfig().languageString().toStdString());
    // Replaces the id of the previous request, so an answer still under way for that one no longer
    // matches and is ignored. It is set before sending, so that the answer finds it in place.
    m_requestId = CommonTools::generalRequestID(this);
    ++m_dateRequests;
    QVSocketManager::shareSocketManager().sendRequest(QVSocketManager::Hq, HqPublicQueryTradeDateListRequestMsgType,
                                                      &request, m_requestId);
}

void QVTakeProfitStopLossVC::tradeDatesArrived(const QStringList& dates, const QList<bool>& flags)
{
    // The old days go even when the answer is empty, since they may belong to another security. In
    // that case the button's text and the stored list stay as they are.
    m_dateArray.clear();
    m_halfDayArray.clear();
    if (dates.isEmpty())
        return;
    QVariantList stored;
    for (int i = 0; i < dates.size(); ++i) {
        m_dateArray << localisedDay(dates.at(i));
        // The received text is stored, not the localised one, so readStoredDates can translate the
        // weekday into the language in use then. Days beyond the end of the flag list are offered
        // in the menu but not stored.
        if (i < flags.size())
            stored << QVariantMap{{QStringLiteral("date"), dates.at(i)}, {QStringLiteral("allDay"), flags.at(i)}};
    }
    m_halfDayArray = flags;
    if (!flags.isEmpty())
        QVUserDefaults::standardUserDefaults().setObjectForKey(stored, dateKeyOf(m_marketType, m_tradeType));
    // A pre-filled form keeps the day of its order; taking the first offered day would change the
    // order's validity unnoticed.
    if (!m_isFill) {
        m_expBtn->setText(m_dateArray.first().mid(5));
        tpslColor(m_expBtn, "kTheme_t_main");
    }
}

void QVTakeProfitStopLossVC::readStoredDates()
{
    // Gives the form days to offer before the first answer arrives. It appends to both arrays
    // without clearing them, so it suits the single call from the constructor, when they are still
    // empty.
    const QVariantList stored =
        QVUserDefaults::standardUserDefaults().objectForKey(dateKeyOf(m_marketType, m_tradeType)).toList();
    for (const QVariant& v : stored) {
        const QVariantMap m = v.toMap();
        m_dateArray << localisedDay(m.value(QStringLiteral("date")).toString());
        m_halfDayArray << m.value(QStringLiteral("allDay")).toBool();
    }
}

// ---------------------------------------------------------------- pre-fill and sending

void QVTakeProfitStopLossVC::setFillDataModel(const StockCondProfitLossOrderSetRequest& model)
{
    // Set before the dates are requested further down, because tradeDatesArrived uses it to leave
    // the order's own day on the button.
    m_isFill = true;
    m_fillEndTime = QString::fromStdString(model.endtime());
    m_entrustType = qv::textIntValue(QString::fromStdString(model.entrusttype()));
    // Clears the remains of an earlier order, as the loop below writes only the legs that the
    // model contains.
    initStopProfitLossType();
    auto qs = [](const std::string& s) { return QString::fromStdString(s); };
    // Brings the model's two numbered conditions into one shape, so that a single loop can fill
    // the form from both.
    struct LegIn {
        std::string type, value, price, change;
        int priceType;
    };
    const LegIn legs[] = {{model.cond1type(), model.cond1value(), model.cond1price(), model.cond1pricechange(),
                           model.condprice1type()},
                          {model.cond2type(), model.cond2value(), model.cond2price(), model.cond2pricechange(),
                           model.condprice2type()}};
    for (const LegIn& leg : legs) {
        // The type decides the leg, not the position: "1" is the rise and "2" the fall, so the
        // first condition may well fill the fall leg. Any other value means that the condition is
        // unused.
        if (leg.type != "1" && leg.type != "2")
            continue;
        const bool rise = leg.type == "1";
        QLineEdit* trigger = rise ? m_proTxt : m_lossTxt;
        QLabel* explain = rise ? m_proExplain : m_lossExplain;
        // A price change marks a leg given as a spread. With change 0.5 and value 10.5 the field
        // shows 0.5, the mode is 价差 and the explanation reads 价格:10.5. Without a change, the value
        // itself is the trigger price.
        if (!leg.change.empty()) {
            trigger->setText(qs(leg.change));
            (rise ? m_proBtn : m_lossBtn)->setText(tloc("价差"));
            explain->setText(QStringLiteral("%1:%2").arg(tloc("价格"), qs(leg.value)));
            explain->show();
        } else {
            trigger->setText(qs(leg.value));
        }
        (rise ? m_proPriBtn : m_lossPriBtn)->setText(TakeProfitStopLossRules::priceTypeText(leg.priceType));
        // Needs the price type set just before, and must come before the price is filled in,
        // because it empties the field for types without a typed price.
        profitLossPriceDisplayIsLoss(!rise);
        (rise ? m_proPriTxt : m_lossPriTxt)->setText(leg.priceType == 1 ? qs(leg.price) : QString());
    }
    // This sets the switch to the default for the security, so the order's own flag can only be
    // applied after it.
    setAfbfDealBtnHiddenState(qs(model.securitycode()));
    // The default for trade type 2 may be "allowed". It is taken back here, so that the flag "4"
    // below is what turns it on.
    if (m_tradeType == 2)
        afbfAllowTouchOffAction(false);
    const std::string flag = model.entrustflag();
    if (m_marketType != 0) {
        if (flag == "4")
            afbfAllowTouchOffAction(true);
    } else if (m_isGreyMarket) {
        afbfAllowTouchOffAction(flag == "2");
        setAllowTouchOffBtnHiddenType(false, true);
    } else {
        // Outside the grey market the row appears only for an order that already carries flag "2",
        // and its buttons are locked: the setting can be seen but not changed.
        afbfAllowTouchOffAction(flag == "2");
        setAllowTouchOffBtnHiddenType(flag != "2", false);
    }
    // The first ten characters are the day: "2026/12/18 16:00:00" becomes "2026-12-18". An empty
    // result leaves the text that initStopProfitLossType put on the button.
    const QString shown = TakeProfitStopLossRules::judgeCurrentDateIsWeekDay(qs(model.endtime()).left(10).replace(u'/', u'-'));
    if (!shown.isEmpty())
        m_expBtn->setText(shown);
    refreshValidityEnabled();
    // Whether the security trades before and after the session decides the switch row; a US
    // option never does.
    if (usOption())
        checkBeforeAndAfterSupportCallBack(false);
    else
        m_dataReq->checkBeforeAndAfterSupportWithStockItem(&m_item);
    // Marks both price types as pre-filled; priceSelectItemClick removes the mark when the user
    // chooses another type.
    m_dimPriceType[0] = m_dimPriceType[1] = true;
    applyColors();
}

void QVTakeProfitStopLossVC::takeQuote(const QVStockModel& quote)
{
    m_spreadCode = quote.spreadCode();
    // A quote without a tick size keeps the previous one, as option prices could not be checked or
    // stepped without it.
    if (!quote.tickSize().isEmpty())
        m_tickSize = quote.tickSize();
    const bool option = usOption();
    const int lot = int(qv::textDoubleValue(quote.lotSize()));
    // The lot size means different things: for a stock with lot 100 the step becomes 100 and the
    // contract value 0, for an option the step becomes 1 and the contract value 100. Negative lots
    // count as 0. confirmationInputs picks the matching field.
    m_tempStep = option ? 1 : std::max(0, lot);
    m_contractValue = option ? std::max(0, lot) : 0;
}

void QVTakeProfitStopLossVC::checkBeforeAndAfterSupportCallBack(bool support)
{
    // Must be stored before the row is updated, since afbfRowShown reads it. A US option keeps the
    // row hidden even if the answer is yes.
    m_supportAfBf = support;
    setAllowTouchOffBtnHiddenType(!support || usOption(), m_afbfEnabled);
}

bool QVTakeProfitStopLossVC::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_proPriTxt || watched == m_lossPriTxt) {
        if (event->type() == QEvent::FocusIn)
            putInPriceCheckoutSpread(static_cast<QLineEdit*>(watched));
        else if (event->type() == QEvent::FocusOut)
            m_stepPop->hide(); // the advice is transient: it goes when the field is left
    }
    // The event is only observed; passing it on lets the field handle its focus change as usual.
    return QWidget::eventFilter(watched, event);
}

bool QVTakeProfitStopLossVC::judgeScreenDate() const
{
    // The check runs on the submission's copy, which may be older than the widgets, so it is
    // refreshed first. The cast is needed because the copying method is not const; it writes to
    // that copy and to none of this form's own members.
    const_cast<QVTakeProfitStopLossVC*>(this)->syncSubmissionForm();
    return m_submit->judgeScreenDate();
}

void QVTakeProfitStopLossVC::syncSubmissionForm()
{
    // Copies the widgets and settings into the submission's form, which is otherwise out of date
    // after an edit. It runs before a check or a submission, so a new input needs a line here to
    // reach either of them.
    AttachedLegsForm& f = m_submit->form;
    auto leg = [this](bool rise) {
        AttachedLegsForm::Leg l;
        l.spread = modeTitle(rise) == tloc("价差");
        // Thousands separators are for display; they are removed here so that the submission gets
        // plain numbers.
        l.trigger = QVDealCommon::stringFromThousands((rise ? m_proTxt : m_lossTxt)->text());
        l.priceType = TakeProfitStopLossRules::priceTypeCode(priceTypeTitle(rise));
        l.price = QVDealCommon::stringFromThousands((rise ? m_proPriTxt : m_lossPriTxt)->text());
        l.shownTrigger = (rise ? m_proExplain : m_lossExplain)->text();
        return l;
    };
    f.rise = leg(true);
    f.fall = leg(false);
    f.tradeType = m_tradeType;
    f.stockItem = m_item;
    f.validityTitle = m_expBtn->text();
    f.offeredDates = m_dateArray;
    f.allow = m_afbfAllow;
    f.whiteListGrey = greyConfig().whiteList;
    f.greyMarket = m_isGreyMarket;
    f.supportAfBf = m_supportAfBf;
    f.usOption = usOption();
    f.entrustType = m_entrustType;
    f.enableBalance = m_enableBalance;
    f.fillEndTime = m_fillEndTime;
    // The condition order offered after a refusal trades before and after the session as the
    // account's setting says (absent: yes), whatever the legs' own switch.
    const QVariant prePost = QVPreferenceManager::getPreferenceValueByKey(QStringLiteral("QVPrePostTradeKey"));
    f.prePostTrade = !prePost.isValid() || qv::preferenceBool(prePost);
}

void QVTakeProfitStopLossVC::setEntrustModel(const StockEntrustRequest& order)
{
    // The order matters: the price refresh may rewrite the explanations, the copy then takes them
    // over as the shown triggers, and the submission works on that copy. Copying first would send
    // a trigger price computed from an older quote.
    if (stopBlock)
        stopBlock();
    syncSubmissionForm();
    m_submit->setEntrustModel(order);
}

void QVTakeProfitStopLossVC::setStockOrderModifyModel(const StockCondProfitLossOrderModifyRequest& request)
{
    // Follows the same three steps as setEntrustModel, for a change to an existing order.
    if (stopBlock)
        stopBlock();
    syncSubmissionForm();
    m_submit->setStockOrderModifyModel(request);
}

QVDealConfirmInputs QVTakeProfitStopLossVC::confirmationInputs() const
{
    QVDealConfirmInputs in;
    in.setStockItem(m_item);
    in.tradeType = m_tradeType;
    in.name = m_item.name();
    in.enableBalance = m_enableBalance;
    // The lot the amount counts in: an option's contract size, else the quote's lot.
    in.lotSize = quint64(std::max(0, usOption() ? m_contractValue : m_tempStep));
    in.supportAfBfDeal = m_tradeType == 2 && m_afbfAllow;
    in.supportGrayDeal = m_marketType == 0 && greyConfig().whiteList && m_afbfAllow;
    return in;
}

void QVTakeProfitStopLossVC::showConfirmation(const StockCondProfitLossOrderSetRequest& model, const QString& title)
{
    // At most one confirmation is open at a time; a new request closes the previous one.
    if (m_orderWindow)
        m_orderWindow->close();
    auto* w = new QVDealDeteWindow(window());
    // The window deletes itself when closed, so nothing here frees it and its widgets must not be
    // used afterwards.
    w->setAttribute(Qt::WA_DeleteOnClose);
    QVDealConfirmInputs inputs = confirmationInputs();
    // An amendment is confirmed as one: 改单确认 over a 确认改单 button, not as a new buy or sell.
    inputs.isChangeOrder = m_submit->isAmendment();
    w->setInputs(inputs);
    w->setTitleName(title);
    w->setTradeModel(model);
    // Shared by the two handlers below, since a window can report an answer and then its closing.
    // The submission must hear of a cancelled confirmation once, and not at all when the closing
    // follows a confirmed order.
    auto answered = std::make_shared<bool>(false);
    connect(w, &QVDealDeteWindow::finished, this, [this, answered](bool confirmed) {
        *answered = true;
        if (confirmed)
            m_submit->confirm();
        else
            m_submit->confirmationClosed();
    });
    connect(w, &QVDealDeteWindow::windowClosed, this, [this, answered] {
        if (!*answered)
            m_submit->confirmationClosed();
        // The host's view is refreshed whenever the window closes, whatever the answer was.
        if (initUIBlock)
            initUIBlock();
    });
    m_orderWindow = w;
    w->show();
    w->raise();
}

// ---------------------------------------------------------------- hooks

QVTakeProfitStopLossHook::QVTakeProfitStopLossHook(int tradeType, QWidget* parent)
    : m_vc(QVTakeProfitStopLossVC::createTakeProFitStopLossTrade(tradeType, parent))
{
    // The form's callbacks look up the hook's own ones when they are called, not now, so the host
    // may set or replace them after construction. They capture the hook, which therefore has to
    // outlive the form.
    m_vc->stopBlock = [this] {
        if (stopBlock)
            stopBlock();
        if (m_price && m_vc) {
            QString price = m_price();
            // The host's text may carry thousands separators: "1,234.50" must become "1234.50"
            // before the form calculates with it.
            price.remove(u',');
            m_vc->setCurrentPrice(price);
        }
    };
    m_vc->initUIBlock = [this] {
        if (initLookBlock)
            initLookBlock();
    };
    m_vc->proLossPlaceOrderBlock = [this] {
        if (placeOrderBlock)
            placeOrderBlock();
    };
    m_vc->amendmentFinished = [this](bool accepted) {
        if (m_finished)
            m_finished(accepted);
    };
}

QVTakeProfitStopLossHook::~QVTakeProfitStopLossHook()
{
    // The form is deleted in the destructor's body, while the hook's members still exist, because
    // closing an open confirmation can call back into them. If the form has already gone with its
    // parent, this deletes a null pointer, which does nothing.
    delete m_vc.data();
}

void QVTakeProfitStopLossHook::setIsBuy(bool isBuy)
{
    // The test, repeated in the forwarding methods below, covers a form that its parent widget has
    // deleted before the hook; the call then has no effect.
    if (m_vc)
        m_vc->setIsBuy(isBuy);
}
void QVTakeProfitStopLossHook::setStockItem(const QVStockItem& item)
{
    if (m_vc)
        m_vc->setStockItem(item);
}
void QVTakeProfitStopLossHook::setSupportAfBf(bool support)
{
    if (m_vc)
        m_vc->setSupportAfBf(support);
}
void QVTakeProfitStopLossHook::setEntrustType(int entrustType)
{
    if (m_vc)
        m_vc->setEntrustType(entrustType);
}
void QVTakeProfitStopLossHook::changeStockJudgeGrayAllow(const QVStockItem& item)
{
    if (m_vc)
        m_vc->changeStockJudgeGrayAllow(item);
}
void QVTakeProfitStopLossHook::setCurrentPrice(const QString& price)
{
    if (m_vc)
        m_vc->setCurrentPrice(price);
}
void QVTakeProfitStopLossHook::setEnableBalance(const QString& amount)
{
    if (m_vc)
        m_vc->setEnableBalance(amount);
}
bool QVTakeProfitStopLossHook::judgeScreenDate() const
{
    // Without a form there are no legs whose date could be wrong, so the check passes and does not
    // hold up the order.
    return !m_vc || m_vc->judgeScreenDate();
}
void QVTakeProfitStopLossHook::setEntrustModel(const StockEntrustRequest& order)
{
    if (m_vc)
        m_vc->setEntrustModel(order);
}
void QVTakeProfitStopLossHook::initStopProfitLossType()
{
    if (m_vc)
        m_vc->initStopProfitLossType();
}
void QVTakeProfitStopLossHook::setTradeType(int tradeType)
{
    if (m_vc)
        m_vc->setTradeType(tradeType);
}
void QVTakeProfitStopLossHook::setMarketType(int marketType)
{
    if (m_vc)
        m_vc->setMarketType(marketType);
}
void QVTakeProfitStopLossHook::setSpreadCode(const QString& spreadCode)
{
    if (m_vc)
        m_vc->setSpreadCode(spreadCode);
}
void QVTakeProfitStopLossHook::setEntrustSessionType(int sessionType)
{
    if (m_vc)
        m_vc->setEntrustSessionType(sessionType);
}
void QVTakeProfitStopLossHook::setFillDataModel(const StockCondProfitLossOrderSetRequest& model)
{
    if (m_vc)
        m_vc->setFillDataModel(model);
}
void QVTakeProfitStopLossHook::setStockOrderModifyModel(const StockCondProfitLossOrderModifyRequest& order)
{
    if (m_vc)
        m_vc->setStockOrderModifyModel(order);
}
void QVTakeProfitStopLossHook::setPriceProvider(PriceProvider provider)
{
    // Asked each time the form runs stopBlock. Without a provider the form keeps the last price
    // given through setCurrentPrice.
    m_price = std::move(provider);
}
void QVTakeProfitStopLossHook::setFinished(Finished finished)
{
    m_finished = std::move(finished);
}

std::unique_ptr<QVTakeProfitStopLossForm> QVTakeProfitStopLossHook::ticketForm(int tradeType)
{
    // Made without a parent, so the hook is the form's owner and deletes it unless the host puts
    // the form into a widget of its own.
    return std::make_unique<QVTakeProfitStopLossHook>(tradeType, nullptr);
}

std::unique_ptr<QVTakeProfitStopLossPanel> QVTakeProfitStopLossHook::amendmentPanel(int tradeType, QWidget* parent)
{
    // Here the form has a parent from the start, and whichever of the parent and the hook goes
    // first deletes it.
    return std::make_unique<QVTakeProfitStopLossHook>(tradeType, parent);
}
