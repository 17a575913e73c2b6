// The condition-order form's rows: building, the rows and texts of each condition type, the
// menus, the session and short-sell rows, the direction and the place button.
#include "trade/condorder/QVStockCondOrderVC.h"

#include "ui/controls/QVReadableTextColor.h"

#include "trade/condorder/QVDatePicker.h"
#include "trade/condorder/QVGridCondOrderVC.h"

#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "core/config/QVClientConfig.h"
#include "core/diagnostics/QVZHelper.h"
#include "data/center/QVDataCenter.h"
#include "data/session/QVWhiteList.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "trade/confirm/QVDealDeteWindow.h"
#include "trade/model/condorder/CondOrderInputRules.h"
#include "trade/model/condorder/CondOrderSubmission.h"
#include "trade/model/condorder/CondOrderWarnings.h"
#include "models/trade/facade/QVTradeDataRequest.h"
#include "models/trade/rules/QVDealCommon.h"
#include "trade/quantity/QVMaxCanBuySellView.h"
#include "trade/rules/QVTradeMaskView.h"
#include "ui/common/CommonToolsUI.h"
#include "ui/common/ThemeLookup.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/controls/QVTipsButton.h"
#include "ui/controls/TipsWindow.h"
#include "core/theme/QVAppFont.h"

#include <algorithm>
#include <cmath>

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSet>

namespace {

QString loc(const char* text)
{
    return QVLocalizedString(text);
}

// The form is three columns: titles from 14 to 72, fields from 76 to 276 and side items from 286.
// A row is 22 high and rows start 25 apart, which leaves 3 between them. fitCondRowTitle's caller
// recognises a title by exactly kTitX and kTitW, so a title placed with other values is not
// fitted.
constexpr int kTitX = 14;
constexpr int kTitW = 58;
constexpr int kFieldX = 76;
constexpr int kFieldW = 200;
constexpr int kRightX = 286;
constexpr int kRowH = 22;
constexpr int kPitch = 25;

QIcon condBoxImage(bool checked)
{
    return QVSkinThemeManager::shareSkinManager().imageForName(checked ? QStringLiteral("QVMarket_checkbox2_selected")
                                                                       : QStringLiteral("QVMarket_checkbox2"));
}

QIcon radioImage(bool selected)
{
    return QVSkinThemeManager::shareSkinManager().commonImageForName(
        selected ? QStringLiteral("QVCommon_radiobuttonSelected") : QStringLiteral("QVCommon_radiobutton"));
}

// A row's title wider than its column (a longer language) reads whole: it steps down half a pixel
// at a time from the form's 12 to 10; still too wide, it takes two lines, broken after a space,
// "/" or "-", if both fit the row's height at 9 or more; else it steps on down to 8 on one line, as
// the fields' figures do. Each line of a two-line title counts.
void fitCondRowTitle(QLabel* title)
{
    // Measures a title as the label will draw it: text already broken by a newline counts by its
    // longest line, not by the sum of its lines.
    const auto widest = [](const QString& text, const QFont& font) {
        const QFontMetrics m(font);
        int w = 0;
        for (const QString& line : text.split(u'\n'))
            w = std::max(w, m.horizontalAdvance(line));
        return w;
    };
    // Height is tested only for text of several lines; a single line passes on width alone. In a
    // 22-high row a two-line title needs a font whose line height is at most 11.
    const auto fits = [&](const QString& text, const QFont& font) {
        const int lines = int(text.count(u'\n')) + 1;
        return widest(text, font) <= title->width() && (lines == 1 || QFontMetrics(font).height() * lines <= title->height());
    };
    // Each pass starts again at 12, so a title that was shrunk earlier grows back when its text
    // gets shorter. A title still holding a newline from an earlier pass is measured as two lines
    // and is not broken a second time.
    const QString text = title->text();
    QFont f = title->font();
    qv::setFontPixels(f, 12);
    while (qv::fontPixels(f) > 10 && !fits(text, f))
        qv::setFontPixels(f, qv::fontPixels(f) - 0.5);
    QString shown = text;
    if (!fits(text, f) && !text.contains(u'\n')) {
        // The break that leaves the shorter longer line.
        QString best;
        // The separator before position at stays on the first line, with spaces trimmed:
        // "Buy/Sell" has "/" at index 3, so at = 4 gives "Buy/" above "Sell". The bounds keep one
        // character or more on the first line and two or more on the second.
        for (qsizetype at = 1; at + 1 < text.size(); ++at) {
            const QChar c = text[at - 1];
            if (c != u' ' && c != u'/' && c != u'-')
                continue;
            const QString two = text.left(at).trimmed() + u'\n' + text.mid(at).trimmed();
            if (best.isEmpty() || widest(two, f) < widest(best, f))
                best = two;
        }
        if (!best.isEmpty()) {
            // The two-line attempt works on a copy of the font. If it does not fit even at 9, f
            // still holds the size the single line had reached, and the last loop goes on from
            // there.
            QFont g = f;
            qv::setFontPixels(g, 12);
            while (qv::fontPixels(g) > 9 && !fits(best, g))
                qv::setFontPixels(g, qv::fontPixels(g) - 0.5);
            if (fits(best, g)) {
                shown = best;
                f = g;
            }
        }
    }
    // Reached with text that still does not fit only when no two-line break was taken. The steps
    // end at 8 whether or not the title fits, so a very long title is cut off by its label at that
    // size.
    while (qv::fontPixels(f) > 8 && !fits(shown, f))
        qv::setFontPixels(f, qv::fontPixels(f) - 0.5);
    // layoutRows calls this on each pass, so font and text are written only when they differ;
    // otherwise each layout would make the label recompute its size for nothing.
    if (title->font() != f)
        title->setFont(f);
    if (shown != text)
        title->setText(shown);
}

// Labels draw with WindowText and buttons with ButtonText, so both roles are set and one helper
// serves either kind of widget.
void setTextColor(QWidget* w, const char* name)
{
    QPalette p = w->palette();
    const QColor c = qv::themeColor(QString::fromLatin1(name));
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::ButtonText, c);
    w->setPalette(p);
}

} // namespace

QVStockCondOrderVC* QVStockCondOrderVC::initCondOrderWithTradeType(qint64 tradeType, qint64 palceOrderType,
                                                                   qint64 orderType, QWidget* parent)
{
    return new QVStockCondOrderVC(tradeType, palceOrderType, orderType, parent);
}

// The order of the steps matters. The submission object comes first because m_form and m_time
// point into it, then the form's starting values, then buildViews, which reads the trade type, and
// last reSetUI, which writes to the widgets that buildViews created.
QVStockCondOrderVC::QVStockCondOrderVC(qint64 tradeType, qint64 palceOrderType, qint64 orderType, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("QVStockCondOrderVC"));
    // Two separate requests are held: m_dataReq reports back to this form as its delegate, while
    // m_submitReq is handed to the submission object as a raw pointer and stays owned here.
    m_dataReq = std::make_unique<QVTradeDataRequest>();
    m_dataReq->setDealDataDelegate(this);
    m_submitReq = std::make_unique<QVTradeDataRequest>();
    m_submit = std::make_unique<CondOrderSubmission>(m_submitReq.get());
    // These are plain pointers to members of m_submit, not copies. What the form writes is
    // therefore what the submission sees, and neither pointer may be used once m_submit is gone.
    m_form = &m_submit->form;
    m_time = &m_submit->time;
    m_form->tradeType = int(tradeType);
    m_form->palceOrderType = palceOrderType;
    m_form->orderType = orderType;
    m_form->isBuy = true;
    m_form->supportAfBf = true;
    m_redrawTimer.setSingleShot(true);
    connect(&m_redrawTimer, &QTimer::timeout, this, [this] { delayedRedraw(); });
    installSubmissionHooks();
    buildViews();
    qv::followTheme(this, [this] {
        applyColors();
        applyFace(m_form->isBuy);
        update();
    });
    reSetUI(tradeType);
}

// The notification callbacks capture this, so they have to be removed before the object dies, even
// when no hide event came first. The search window is deleted through the event loop, which lets a
// call still running inside it finish.
QVStockCondOrderVC::~QVStockCondOrderVC()
{
    reqUnorderStock();
    QVNotificationCenter::defaultCenter().removeObserver(this);
    if (m_popWindow)
        m_popWindow->deleteLater();
}

const CondOrderForm& QVStockCondOrderVC::form() const
{
    return *m_form;
}

CondOrderForm& QVStockCondOrderVC::mutableForm()
{
    return *m_form;
}

CondOrderTimeRules& QVStockCondOrderVC::timeRules()
{
    return *m_time;
}

// Titles have no member pointers; the object name given in makeLabel is their only handle. An
// unknown name gives null, and layoutRows uses most results without a test, so a name must be
// changed in both places together.
QLabel* QVStockCondOrderVC::label(const QString& objectName) const
{
    return findChild<QLabel*>(objectName);
}

QWidget* QVStockCondOrderVC::greyMask() const
{
    return m_greyView;
}

QWidget* QVStockCondOrderVC::shortMask() const
{
    return m_shortGreyView;
}

// Trade type 0 reads the HK margin status, 2 the US one, and any other value, -1 included, the
// remaining one. Only the exact string "1" makes the account a margin account; an empty status
// counts as none.
void QVStockCondOrderVC::setTradeType(qint64 tradeType)
{
    m_form->tradeType = int(tradeType);
    const UserModel& u = UserModel::currentUser();
    const QString status = tradeType == 0 ? u.hkMarginStatus() : tradeType == 2 ? u.usMarginStatus() : u.agtMarginStatus();
    m_form->isMargin = status == u"1";
}

// Changing the mode drops the chosen security and sets the trade type to -1. The next reSetUI with
// a real trade type then sees a difference and works out the margin flag again. No widget is
// touched here, so the screen changes only with that later call.
void QVStockCondOrderVC::setPalceOrderType(qint64 mode)
{
    if (mode == m_form->palceOrderType)
        return;
    m_form->palceOrderType = mode;
    m_form->stockItem = QVStockItem();
    m_form->tradeType = -1;
}

// ---------------------------------------------------------------- building

QLabel* QVStockCondOrderVC::makeLabel(const QString& name, const QString& text)
{
    auto* l = new QLabel(text, this);
    l->setObjectName(name);
    QFont f = l->font();
    qv::setFontPixels(f, 12);
    l->setFont(f);
    return l;
}

QVOrderTextFiledVC* QVStockCondOrderVC::makeField(int kind, const QString& name)
{
    QVOrderTextFiledVC* field = QVOrderTextFiledVC::createOrderTextFiledWithType(kind, m_form->tradeType, this);
    field->setObjectName(name);
    field->setDelegate(this);
    field->setNeedLock(false);
    return field;
}

// The button is not checkable: the choice lives in the form data and is shown only by the icon, so
// whoever changes the value must set the icons of both buttons. NoFocus leaves the keyboard with
// the field being typed in. The two tick boxes are made here too and get their box icon later.
QPushButton* QVStockCondOrderVC::makeRadio(const QString& name, const QString& text)
{
    auto* b = new QPushButton(text, this);
    b->setObjectName(name);
    b->setFlat(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setCursor(Qt::PointingHandCursor);
    b->setIcon(radioImage(false));
    b->setIconSize(QSize(12, 12));
    b->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;text-align:left;}"));
    return b;
}

// Runs once, from the constructor. It creates the widgets of every condition type as children of
// the form, without positions; layoutRows decides which are seen and where. The object names are
// looked up later by label(). A trade type of -1 is treated as 0 for the texts that need a market.
void QVStockCondOrderVC::buildViews()
{
    const int t = m_form->tradeType < 0 ? 0 : m_form->tradeType;
    makeLabel(QStringLiteral("codeTit"), loc("代码"));
    makeLabel(QStringLiteral("typeTit"), loc("类型"));
    m_codeField = makeField(QVOrderTextFiledVC::kCode, QStringLiteral("codeTextFiled"));
    m_codeName = makeLabel(QStringLiteral("codeName"), loc("股票名称"));
    m_typeField = makeField(QVOrderTextFiledVC::kChoice, QStringLiteral("typeTextFiled"));
    m_trigArea = new QWidget(this);
    m_trigArea->setObjectName(QStringLiteral("trigCondBgView"));
    m_gridArea = new QWidget(this);
    m_gridArea->setObjectName(QStringLiteral("gridCondOrderView"));
    m_gridArea->hide();
    makeLabel(QStringLiteral("timeGetTit"), loc("时间到达"));
    m_timeDateField = makeField(QVOrderTextFiledVC::kChoice, QStringLiteral("timeDateTextFiled"));
    m_datePicker = QVDatePicker::initDatePickerWithMarketType(t, this);
    m_datePicker->setObjectName(QStringLiteral("timePicker"));
    m_datePicker->datePickerTimeStr = [this](const QString& sixDigits) { datePickerTimeStr(sixDigits); };
    makeLabel(QStringLiteral("costTit"), QString());
    m_costField = makeField(QVOrderTextFiledVC::kPrice, QStringLiteral("costPriTextFiled"));
    makeLabel(QStringLiteral("trackTit"), loc("最高点"));
    m_trackTxt = makeLabel(QStringLiteral("trackTxt"), loc("提交后开始跟踪"));
    makeLabel(QStringLiteral("proPriTit"), loc("价格"));
    m_proCondField = makeField(QVOrderTextFiledVC::kChoice, QStringLiteral("proCondZdTextFiled"));
    m_proPriField = makeField(QVOrderTextFiledVC::kPrice, QStringLiteral("proPriTextFiled"));
    m_addCondBtn = makeRadio(QStringLiteral("addCondBtn"), QStringLiteral(" ") + loc("附加"));
    m_customBtn = makeRadio(QStringLiteral("customBtn"), loc("自定义"));
    connect(m_addCondBtn, &QPushButton::clicked, this, [this] { extraCondClickAction(); });
    connect(m_customBtn, &QPushButton::clicked, this, [this] { customBtnClickAction(); });
    makeLabel(QStringLiteral("lossPriTit"), loc("价格"));
    m_lossCondField = makeField(QVOrderTextFiledVC::kChoice, QStringLiteral("lossPriZdTextFiled"));
    m_lossPriField = makeField(QVOrderTextFiledVC::kPrice, QStringLiteral("lossPriTextFiled"));
    makeLabel(QStringLiteral("entrustTit"), loc("委托单"));
    makeLabel(QStringLiteral("direTit"), loc("方向"));
    m_buyBtn = makeRadio(QStringLiteral("buyDireBtn"), loc("买入"));
    m_sellBtn = makeRadio(QStringLiteral("sellDireBtn"), loc("卖出"));
    connect(m_buyBtn, &QPushButton::clicked, this, [this] { changeBuySellDiretionAction(true); });
    connect(m_sellBtn, &QPushButton::clicked, this, [this] { changeBuySellDiretionAction(false); });
    makeLabel(QStringLiteral("entrPri1Tit"), loc("价格"));
    m_entrPri1Field = makeField(QVOrderTextFiledVC::kPrice, QStringLiteral("entrPri1TextFiled"));
    makeLabel(QStringLiteral("entrPri2Tit"), loc("下跌价格"));
    m_entrPri2Field = makeField(QVOrderTextFiledVC::kPrice, QStringLiteral("entrPri2TextFiled"));
    // The price fields' drop-down buttons pop their price-type menus.
    m_entrPri1Field->setNeedLock(true);
    m_entrPri2Field->setNeedLock(true);
    makeLabel(QStringLiteral("entrNumTit"), loc("数量"));
    m_entrNumField = makeField(QVOrderTextFiledVC::kQuantity, QStringLiteral("entrNumTextFiled"));
    m_orderAmount = makeLabel(QStringLiteral("orderAmount"), CondOrderLayout::amountTitle(t));
    m_spOrderAmount = makeLabel(QStringLiteral("spOrderAmount"), QStringLiteral("0HKD"));
    makeLabel(QStringLiteral("expDateTit"), loc("有效日期"));
    m_expDateField = makeField(QVOrderTextFiledVC::kChoice, QStringLiteral("expDateTextFiled"));
    makeLabel(QStringLiteral("allowCondTitle"), CondOrderLayout::sessionTitle(t));
    m_allowBtn = makeRadio(QStringLiteral("allowBtn"), loc("允许"));
    m_notAllowBtn = makeRadio(QStringLiteral("notAllowBtn"), loc("不允许"));
    connect(m_allowBtn, &QPushButton::clicked, this, [this] { allowClicked(true); });
    connect(m_notAllowBtn, &QPushButton::clicked, this, [this] { allowClicked(false); });
    m_afbfTipsBtn = new QVTipsButton(QRect(0, 0, 18, 12), QVSkinThemeManager::shareSkinManager().imageStringForName(
                                                              QStringLiteral("QVStock_help")),
                                     QString(), QSizeF(155, 50), this);
    m_afbfTipsBtn->setObjectName(QStringLiteral("afbfTipsBtn"));
    setAfbfTipText(loc("出于风险考虑,选择市价单,盘前盘后不可选择允许。"));
    // For a security without the extended sessions the tip leads to the condition-order tips page.
    m_afbfTipsBtn->setClickBlock([this](QVTipsButton*) {
        // With the extended sessions supported, a click does nothing more here. Otherwise the page
        // opens only if the configuration has the item and its link is not empty; a missing one
        // leaves the click without effect.
        if (m_form->supportAfBf)
            return;
        const std::optional<QVHandoutsItem> tip = QVClientConfig::shareClientConfig().urls().positionItem(
            QStringLiteral("96"));
        if (tip && !tip->currentRedirectUrl().isEmpty())
            CommonToolsUI::openUrlOnSafari(tip->currentRedirectUrl());
    });
    // The mask is sized with the button's rect(), so it lies in the button's own coordinates and
    // needs no move when the row moves. This one covers "允许", so that while it is up only "不允许"
    // can be chosen.
    m_greyView = new QVTradeMaskView(qv::ThemeColor::named(QStringLiteral("kTheme_bgView")), m_allowBtn);
    m_greyView->setObjectName(QStringLiteral("greyView"));
    m_greyView->hide();
    makeLabel(QStringLiteral("shortTitle"), loc("沽空"));
    m_shortYesBtn = makeRadio(QStringLiteral("shortAllBtn"), loc("是"));
    m_shortNoBtn = makeRadio(QStringLiteral("shortNotAllBtn"), loc("否"));
    connect(m_shortYesBtn, &QPushButton::clicked, this, [this] { shortClicked(true); });
    connect(m_shortNoBtn, &QPushButton::clicked, this, [this] { shortClicked(false); });
    // Here the mask covers "否", the opposite side from the session row: when it is up, the
    // short-sell choice is held at "是", and shortClicked refuses a no.
    m_shortGreyView = new QVTradeMaskView(qv::ThemeColor::named(QStringLiteral("kTheme_bgView")), m_shortNoBtn);
    m_shortGreyView->setObjectName(QStringLiteral("shortGreyView"));
    m_shortGreyView->hide();
    m_tipsTit = makeLabel(QStringLiteral("tipsTit"), loc("满足触发条件，提交委托订单"));
    m_condTipsBtn = new QVTipsButton(QRect(0, 0, 18, 12), QStringLiteral("QVTrade_alarm"), QString(), QSizeF(270, 60), this);
    m_condTipsBtn->setObjectName(QStringLiteral("condTipsBtn"));
    m_placeBtn = new QPushButton(loc("买入"), this);
    m_placeBtn->setObjectName(QStringLiteral("placeAnOrderBtn"));
    m_placeBtn->setFocusPolicy(Qt::NoFocus);
    m_placeBtn->setCursor(Qt::PointingHandCursor);
    connect(m_placeBtn, &QPushButton::clicked, this, [this] { placeAnOrderAction(); });
    m_proCondField->setStringValue(loc("价格"));
    m_lossCondField->setStringValue(loc("价格"));
    buildInputTip();
    applyColors();
}

// The secondary colour goes to all direct child labels first and the exceptions follow, so the
// order must stay. Looking only at direct children leaves alone the labels inside the input fields
// and the grid form.
void QVStockCondOrderVC::applyColors()
{
    for (QLabel* l : findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        setTextColor(l, "kTheme_t_secondary");
    setTextColor(m_codeName, "kTheme_t_focus");
    setTextColor(m_trackTxt, m_form->orderType == 5 ? "kTheme_t_focus" : "kTheme_t_main");
    setTextColor(m_spOrderAmount, "kTheme_t_main");
    setTextColor(m_tipsTit, "kTheme_t_gray");
    for (QPushButton* b : {m_addCondBtn, m_customBtn, m_buyBtn, m_sellBtn, m_allowBtn, m_notAllowBtn, m_shortYesBtn,
                           m_shortNoBtn})
        setTextColor(b, "kTheme_t_secondary");
}

void QVStockCondOrderVC::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), qv::themeColor(QStringLiteral("kTheme_kmain_bg")));
    // The line sits 2 below the track title and takes its position from that label's geometry, so
    // it is right only after layoutRows has placed the label; layoutRows ends with update() for
    // this reason.
    if (m_rows.lineView) {
        p.setPen(qv::themeColor(QStringLiteral("kTheme_l_grid")));
        const QLabel* track = label(QStringLiteral("trackTit"));
        if (track)
            p.drawLine(kTitX, track->geometry().bottom() + 2, width() - kTitX, track->geometry().bottom() + 2);
    }
}

void QVStockCondOrderVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutRows();
}

// ---------------------------------------------------------------- rows

void QVStockCondOrderVC::layoutRows()
{
    // m_rows says which rows the current type has, and y is the running top of the next one, moved
    // on only by rows that are shown. The code row is at 8, the type row at 33, and the type's own
    // area starts at 58. m_rows, m_face and m_shortRow must be up to date before this is called.
    const CondOrderLayout::Rows& r = m_rows;
    const qint64 t = m_form->orderType;
    int y = 8;
    // Rows that stay are never hidden on the way: hiding the field being typed in would hand the
    // focus to the next field.
    QSet<QWidget*> placed;
    // Placing also shows the widget and records it. The sweep near the end hides the trigger
    // widgets that were not recorded, so a row is left out simply by not placing it.
    auto place = [&placed](QWidget* w, int x, int yy, int width, int height = kRowH) {
        w->setGeometry(x, yy, width, height);
        w->show();
        placed.insert(w);
    };
    auto hideAll = [](std::initializer_list<QWidget*> ws) {
        for (QWidget* w : ws)
            if (w)
                w->hide();
    };
    QLabel* codeTit = label(QStringLiteral("codeTit"));
    place(codeTit, kTitX, y, kTitW);
    place(m_codeField, kFieldX, y, kFieldW);
    place(m_codeName, kRightX, y, width() - kRightX - 8);
    y += kPitch;
    place(label(QStringLiteral("typeTit")), kTitX, y, kTitW);
    place(m_typeField, kFieldX, y, kFieldW);
    y += kPitch;
    const int areaTop = y;

    // The widgets whose presence depends on the condition type. A new widget for a trigger row
    // must be listed here as well, or it will stay on screen after a change to a type that does
    // not place it.
    QWidget* trigWidgets[] = {label(QStringLiteral("timeGetTit")), m_timeDateField, m_datePicker,
                              label(QStringLiteral("costTit")), m_costField, label(QStringLiteral("trackTit")),
                              m_trackTxt, label(QStringLiteral("proPriTit")), m_proCondField, m_proPriField,
                              m_addCondBtn, m_customBtn, label(QStringLiteral("lossPriTit")), m_lossCondField,
                              m_lossPriField, label(QStringLiteral("entrustTit")), label(QStringLiteral("direTit")),
                              m_buyBtn, m_sellBtn, label(QStringLiteral("entrPri1Tit")), m_entrPri1Field,
                              label(QStringLiteral("entrPri2Tit")), m_entrPri2Field, label(QStringLiteral("entrNumTit")),
                              m_entrNumField, m_orderAmount, m_spOrderAmount};
    if (r.triggerArea) {
        m_gridArea->hide();
        if (r.time) {
            place(label(QStringLiteral("timeGetTit")), kTitX, y, kTitW);
            place(m_timeDateField, kFieldX, y, 120);
            place(m_datePicker, kFieldX + 124, y, kFieldW - 124);
            if (r.addCond)
                place(m_addCondBtn, kRightX, y, 80);
            y += kPitch;
        }
        // The tracking text has a row of its own except for type 5, where it stands at the right
        // of the reference field two blocks further down and shows the tracked security's name.
        if (r.trackTit || (r.trackTxt && t != 5)) {
            QLabel* trackTit = label(QStringLiteral("trackTit"));
            trackTit->setText(r.trackTitText);
            place(trackTit, kTitX, y, kTitW);
            place(m_trackTxt, kFieldX, y, kFieldW);
            if (r.custom)
                place(m_customBtn, kRightX, y, 80);
            y += kPitch;
        }
        if (r.reference) {
            QLabel* costTit = label(QStringLiteral("costTit"));
            costTit->setText(r.costTit);
            // For type 5 the title gets 2 * 22 - 6 = 38 of height, which lets fitCondRowTitle
            // break it into two lines, and the next row starts 31 lower instead of 25.
            const bool twoLines = t == 5;
            place(costTit, kTitX, y, kTitW, twoLines ? 2 * kRowH - 6 : kRowH);
            place(m_costField, kFieldX, y, t == 3 || t == 4 ? 100 : kFieldW - 30);
            if (t == 5)
                place(m_trackTxt, kRightX - 20, y, width() - kRightX + 12);
            y += kPitch + (twoLines ? 6 : 0);
        }
        if (r.firstCondition) {
            QLabel* tit = label(QStringLiteral("proPriTit"));
            tit->setText(r.proPriTit);
            place(tit, kTitX, y, kTitW);
            // The condition menu and its price share one field's width: 90 + 4 + 106 = 200, so
            // both end where the plain fields end. The second condition below is divided the same
            // way.
            place(m_proCondField, kFieldX, y, 90);
            place(m_proPriField, kFieldX + 94, y, kFieldW - 94);
            y += kPitch;
        }
        if (r.secondCondition) {
            QLabel* tit = label(QStringLiteral("lossPriTit"));
            tit->setText(r.lossPriTit);
            place(tit, kTitX, y, kTitW);
            place(m_lossCondField, kFieldX, y, 90);
            place(m_lossPriField, kFieldX + 94, y, kFieldW - 94);
            y += kPitch;
        }
        place(label(QStringLiteral("direTit")), kTitX, y, kTitW);
        place(m_buyBtn, kFieldX, y, 110);
        // When the face has no sell side, the button is just not placed and the sweep at the end
        // hides it; the buy button's title then carries whatever text applyFace gave it.
        if (m_face.sellVisible)
            place(m_sellBtn, kFieldX + 112, y, 88);
        place(label(QStringLiteral("entrustTit")), kRightX, y, 80);
        y += kPitch;
        QLabel* p1 = label(QStringLiteral("entrPri1Tit"));
        p1->setText(r.entrPri1Tit);
        place(p1, kTitX, y, kTitW);
        place(m_entrPri1Field, kFieldX, y, kFieldW);
        y += kPitch;
        if (r.secondPrice) {
            place(label(QStringLiteral("entrPri2Tit")), kTitX, y, kTitW);
            place(m_entrPri2Field, kFieldX, y, kFieldW);
            y += kPitch;
        }
        place(label(QStringLiteral("entrNumTit")), kTitX, y, kTitW);
        place(m_entrNumField, kFieldX, y, kFieldW);
        if (r.orderAmount) {
            // The amount label is half a row high, 22 / 2 + 2 = 13. For futures the margin figure
            // starts 11 lower in the same row, so the two lines share one pitch.
            place(m_orderAmount, kRightX, y, width() - kRightX - 8, kRowH / 2 + 2);
            if (m_form->isFutures())
                place(m_spOrderAmount, kRightX, y + kRowH / 2, width() - kRightX - 8, kRowH / 2 + 2);
        }
        y += kPitch;
        // The maximum panel once a security is chosen on an unlocked account.
        if (m_maxPanel) {
            if (loggedIn() && !m_form->stockItem.securityCode().isEmpty()) {
                place(m_maxPanel, kFieldX - 20, y, width() - kFieldX + 10, 25);
                y += kPitch;
            } else {
                m_maxPanel->hide();
            }
        }
        // This widget only marks out the area; the rows are children of the form itself and are
        // placed in the form's coordinates, which is why areaTop is not subtracted from them.
        m_trigArea->setGeometry(0, areaTop, width(), y - areaTop);
    } else {
        m_trigArea->setGeometry(0, areaTop, width(), 0);
        // The price forms' maximum panel belongs to their rows: over the grid form it would
        // cover the fall step and the maximum holding.
        if (m_maxPanel)
            m_maxPanel->hide();
        // The grid form's rows take the trigger area's place (its own form, built separately).
        m_gridArea->setGeometry(0, areaTop, width(), 9 * kPitch);
        m_gridArea->show();
        // The accessor is called before m_gridVC is used directly, because that pointer can still
        // be null: the other methods here test it first. The grid area is a fixed 9 * 25 = 225
        // high, so the rows below it start at 58 + 225 = 283.
        gridCondOrderVC()->setGeometry(m_gridArea->rect());
        m_gridVC->show();
        y = areaTop + 9 * kPitch;
    }
    QLabel* expTit = label(QStringLiteral("expDateTit"));
    if (r.validity) {
        place(expTit, kTitX, y, kTitW);
        place(m_expDateField, kFieldX, y, kFieldW);
        y += kPitch;
    } else {
        hideAll({expTit, m_expDateField});
    }
    QLabel* allowTit = label(QStringLiteral("allowCondTitle"));
    // Set on each pass, since the title depends on the market and the trade type can change while
    // the form lives.
    allowTit->setText(CondOrderLayout::sessionTitle(m_form->tradeType));
    if (sessionRowShown()) {
        place(allowTit, kTitX, y, kTitW);
        // The choices as wide as their words need (the English "Not allowed" is wider than 80).
        const int allowW = std::max(70, m_allowBtn->sizeHint().width());
        const int notAllowX = kFieldX + allowW + 2;
        const int notAllowW = std::max(80, m_notAllowBtn->sizeHint().width());
        place(m_allowBtn, kFieldX, y, allowW);
        place(m_notAllowBtn, notAllowX, y, notAllowW);
        if (m_form->tradeType == 2) {
            // Right after the button's title, 20 x 20, its centre 1 point below the button's.
            const int notAllowEnd = notAllowX + std::min(notAllowW, m_notAllowBtn->sizeHint().width());
            place(m_afbfTipsBtn, notAllowEnd, y + (kRowH - 20) / 2 + 1, 20, 20);
        } else
            m_afbfTipsBtn->hide();
        // The button's width depends on the language, so the mask is sized again after the button
        // is placed; a mask left at an older size would leave part of the button uncovered.
        m_greyView->setGeometry(m_allowBtn->rect());
        y += kPitch;
    } else {
        hideAll({allowTit, m_allowBtn, m_notAllowBtn, m_afbfTipsBtn});
    }
    QLabel* shortTit = label(QStringLiteral("shortTitle"));
    if (m_shortRow.shown) {
        place(shortTit, kTitX, y, kTitW);
        place(m_shortYesBtn, kFieldX, y, 70);
        place(m_shortNoBtn, kFieldX + 72, y, 70);
        m_shortGreyView->setGeometry(m_shortNoBtn->rect());
        y += kPitch;
    } else {
        hideAll({shortTit, m_shortYesBtn, m_shortNoBtn});
    }
    // The button keeps to the bottom edge while there is room and is pushed down by the rows when
    // there is not. With a height of 500 the bottom is 492 and the button starts at 464; if the
    // rows end at y = 450 it starts at 475. The tip line is one pitch above it, so it never covers
    // the last row.
    const int bottom = height() - 8;
    const int placeTop = std::max(y + kPitch, bottom - 28);
    place(m_tipsTit, kTitX, placeTop - kPitch, m_tipsTit->sizeHint().width());
    // Right after the tip's title, 15 x 15, its centre 1 point below the title's.
    place(m_condTipsBtn, kTitX + m_tipsTit->sizeHint().width() + 2, placeTop - kPitch + kRowH / 2 + 1 - 7, 15, 15);
    place(m_placeBtn, kTitX, placeTop, width() - 2 * kTitX, 28);
    for (QWidget* w : trigWidgets)
        if (!placed.contains(w))
            w->hide();
    // Titles are picked out by their column and width, not by a list. This runs after all rows are
    // placed because fitting needs each label's final size, and the order within the set does not
    // matter.
    for (QWidget* w : placed)
        if (auto* title = qobject_cast<QLabel*>(w); title && w->x() == kTitX && w->width() == kTitW)
            fitCondRowTitle(title);
    update();
}

void QVStockCondOrderVC::accordStockOrderTypeResetUI()
{
    // Rebuilds the whole form for the current type, market and mode, and throws away what was
    // typed. The rules fill in defaults first, then the rows, fields, dates, direction, session
    // and short-sell states follow, and the layout comes last. Callers that want to keep a
    // security's figures must request them again afterwards.
    CondOrderForm& f = *m_form;
    CondOrderLayout::setPriceDefLockValue(f);
    m_typeField->setStringValue(CondOrderLayout::typeName(f.orderType));
    // Has to come before applyFace, which reads triggerArea from these rows to decide whether the
    // sell button is seen, and before any layout.
    m_rows = CondOrderLayout::rowsOf(f);
    configureValueFields();
    m_customTag = CondOrderLayout::customTicked(f);
    m_customBtn->setIcon(condBoxImage(m_customTag));
    if (f.orderType == 3 || f.orderType == 4)
        m_costField->setStringValue(QString());
    m_trackTxt->setText(f.orderType == 5 ? (f.assCondStockItem.securityCode().isEmpty() ? loc("股票名称") : f.trackTxt)
                                         : loc("提交后开始跟踪"));
    setTextColor(m_trackTxt, f.orderType == 5 ? "kTheme_t_focus" : "kTheme_t_main");
    m_codeField->setPlaceholderString(CondOrderLayout::codePlaceholder(f.orderType));
    // An order being modified keeps its security and type, so both fields are disabled.
    // stockDealTypeChange and changeBuySellDiretionAction make the same test for their own
    // actions.
    const bool modifying = f.palceOrderType == 1;
    m_codeField->setEnabled(!modifying);
    m_typeField->setEnabled(!modifying);
    m_entrNumField->setNeedLock(!f.isFutures());
    clearScreenDate();
    applyFace(CondOrderLayout::ruleButtonIsBuy(f));
    m_allowBtn->setEnabled(true);
    m_notAllowBtn->setEnabled(true);
    hiddenGrayOrAfBfIcon();
    setGreyOrderCondAndAfbfCond();
    applyShortRow();
    m_orderAmount->setText(CondOrderLayout::amountTitle(f.tradeType));
    QFont amountFont = m_orderAmount->font();
    // For futures this label shares the row with the margin figure and has only half the height,
    // hence the smaller size.
    qv::setFontPixels(amountFont, f.isFutures() ? 11 : 12);
    m_orderAmount->setFont(amountFont);
    reloadTipsInfo();
    layoutRows();
}

void QVStockCondOrderVC::configureValueFields()
{
    // Fits the price fields to the type, the market and the security: kind, data type, decimals
    // and percent sign. It must run again after a change of any of these, and it works on the
    // fields only, leaving the form's texts alone.
    const CondOrderForm& f = *m_form;
    const QVStockItem& s = f.stockItem;
    // The reference field holds a code for the associated condition, a price otherwise.
    const int costKind = f.orderType == 5 ? QVOrderTextFiledVC::kCode : QVOrderTextFiledVC::kPrice;
    // The kind is given when a field is created, so a change between price and code replaces the
    // field. The old one goes through deleteLater because this may run inside one of its own
    // callbacks. m_costField then points to a new widget, which stays hidden until layoutRows
    // places it.
    if (m_costField->textFiledType() != costKind) {
        const QRect g = m_costField->geometry();
        m_costField->deleteLater();
        m_costField = makeField(costKind, QStringLiteral("costPriTextFiled"));
        m_costField->setGeometry(g);
    }
    for (QVOrderTextFiledVC* field : {m_costField, m_entrPri1Field, m_entrPri2Field, m_lossPriField, m_proPriField}) {
        field->setTradeType(f.tradeType < 0 ? 0 : f.tradeType);
        field->setDataType(s.dataType());
        field->setStockType(int(s.stockType()));
        if (f.isFutures())
            field->setDecPlaces(f.decInPrice);
    }
    // In an associated condition the trigger price belongs to the tracked security, not to the one
    // being ordered, so this field overrides the data type set in the loop above.
    if (f.orderType == 5 && !f.assCondStockItem.securityCode().isEmpty())
        m_proPriField->setDataType(f.assCondStockItem.dataType());
    // The index that means percent differs by type: type 2 uses percent at "1", while types 3 and
    // 4 use it at "0". The two tests cannot be merged into one comparison.
    const bool percent2 = f.orderType == 2 && f.proCondMenu == u"1";
    const bool trail = f.orderType == 3 || f.orderType == 4;
    m_proPriField->setNeedPercent(percent2 || (trail && f.priCondMenu == u"0"));
    m_lossPriField->setNeedPercent(f.orderType == 2 && f.lossCondMenu == u"1");
    m_costField->setEnabled(!(f.orderType == 2 && !loggedIn()) && !(f.orderType == 5 && f.palceOrderType == 1));
}

void QVStockCondOrderVC::clearScreenDate()
{
    // Empties the quotes, the typed values and their copies in the form, then puts back the
    // defaults of the current type. m_settingFields is up during the writes to mark them as the
    // form's own and not as typing, and must be lowered on every way out.
    CondOrderForm& f = *m_form;
    closeInputTip();
    m_settingFields = true;
    f.hasEditNumTxt = false;
    f.lastPrice.clear();
    f.spreadCode.clear();
    f.assSpreadCode.clear();
    m_askPrice.clear();
    m_bidPrice.clear();
    m_openPrice.clear();
    for (QVOrderTextFiledVC* field : {m_costField, m_proPriField, m_lossPriField, m_entrNumField})
        field->setStringValue(QString());
    f.costPriText.clear();
    f.proPriText.clear();
    f.lossPriText.clear();
    f.timePriText.clear();
    f.entrNumText.clear();
    // Worked out only after the quantity text has been cleared, so the figure shown belongs to an
    // empty form and not to the previous quantity.
    m_spOrderAmount->setText(CondOrderInputRules::initialMarginResult(f));
    f.buyNum.clear();
    f.maxBuyNum.clear();
    f.maxSellNum.clear();
    if (f.orderType == 2 || CondOrderLayout::isAssign(f, f.entrPriMenu))
        m_entrPri1Field->setStringValue(QString());
    if (f.orderType == 2 && CondOrderLayout::isAssign(f, f.entrPri2Menu))
        m_entrPri2Field->setStringValue(QString());
    f.entrPri1Text.clear();
    f.entrPri2Text.clear();
    // The rule gives a text for a named price type and an empty string for an assigned price, so a
    // field that takes a typed price is left blank and the others show the name of their type.
    m_entrPri1Field->setStringValue(CondOrderLayout::entrustPriceText(f));
    if (f.orderType == 2)
        m_entrPri2Field->setStringValue(CondOrderLayout::entrustPriceText(f, true));
    // Shows the first item of the menu. value(0) gives an empty string for a type that has no such
    // menu, where at(0) would fail.
    m_proCondField->setStringValue(CondOrderLayout::triggerItems(f.orderType, f.orderType == 2 ? CondOrderLayout::Menu::ProCond
                                                                                                : CondOrderLayout::Menu::PriCond)
                                       .value(0));
    m_lossCondField->setStringValue(
        CondOrderLayout::triggerItems(f.orderType, f.orderType == 2 ? CondOrderLayout::Menu::LossCond
                                                                   : CondOrderLayout::Menu::TimePriCond)
            .value(0));
    // Dates: the first validity day (the last for the grid) and the default trigger time.
    m_time->tradeType = f.tradeType < 0 ? 0 : f.tradeType;
    // The time rules keep their own copies of type, mode and security, so these are written before
    // resetDateInfoWithType and expDateMenu, which would otherwise work from the previous type.
    m_time->orderType = f.orderType;
    m_time->palceOrderType = f.palceOrderType;
    m_time->stockItem = f.stockItem;
    m_time->resetDateInfoWithType(0);
    const QList<CondOrderTimeRules::MenuItem> exp = m_time->expDateMenu();
    if (!exp.isEmpty())
        m_time->chooseValidity(f.orderType == 6 ? exp.last() : exp.first());
    m_expDateField->setStringValue(m_time->expDateText);
    f.timeDateText = m_time->timeDateText;
    m_timeDateField->setStringValue(m_time->timeDateText);
    if (f.orderType == 1) {
        // A new time is taken over only when the rules return one, and then into both the rules
        // and the form. With none, the picker is still refreshed with the time the rules already
        // hold.
        if (const std::optional<QString> t = m_time->setArriveTime()) {
            m_time->timeStr = *t;
            f.timeStr = *t;
        }
        setPickerTime(m_time->timeStr);
    }
    // Lowered before setInputFieldEnabled on purpose: that method raises and lowers the same flag
    // for its own write. It is a plain bool and does not count, so a nested use would end the
    // outer one early.
    m_settingFields = false;
    setInputFieldEnabled();
}

void QVStockCondOrderVC::setInputFieldEnabled()
{
    // Type 2 opens its quantity and both trigger prices only once a security is chosen; the other
    // price types hold back just the quantity. An entrust price field is open only for an assigned
    // price. The fields of type 6 belong to the grid form and are not touched.
    const CondOrderForm& f = *m_form;
    const bool chosen = !f.stockItem.securityCode().isEmpty();
    if (f.orderType == 2) {
        m_entrNumField->setEnabled(chosen);
        m_proPriField->setEnabled(chosen);
        m_lossPriField->setEnabled(chosen);
        m_entrPri1Field->setEnabled(CondOrderLayout::isAssign(f, f.entrPri1Menu));
        m_entrPri2Field->setEnabled(CondOrderLayout::isAssign(f, f.entrPri2Menu));
    } else if (f.orderType != 6) {
        m_proPriField->setEnabled(true);
        m_lossCondField->setEnabled(true);
        m_lossPriField->setEnabled(true);
        m_entrPri1Field->setEnabled(CondOrderLayout::isAssign(f, f.entrPriMenu));
        m_entrNumField->setEnabled(chosen);
    }
    // For these types the reference field shows the holding cost. Without an unlocked account type
    // 2 shows a hint in its place, and the form's own text is kept empty so that the hint is never
    // read as a price. In the other cases a locked account leaves the field blank.
    if (f.orderType == 0 || f.orderType == 1 || f.orderType == 2 || f.orderType == 6) {
        QString text;
        if (loggedIn() && (chosen || f.orderType == 6))
            text = m_costPrice;
        else if (f.orderType == 2 && !loggedIn())
            text = loc("解锁即可获取");
        m_settingFields = true;
        m_costField->setStringValue(text);
        m_form->costPriText = f.orderType == 2 && !loggedIn() ? QString() : text;
        m_settingFields = false;
    }
}

void QVStockCondOrderVC::setAfbfTipText(const QString& text)
{
    // The tip is 155 points wide and as high as its text at 11 points, plus 5; the text is
    // measured in the width the tip window wraps it in (3 points in from each side).
    m_afbfTipsBtn->setText(text);
    constexpr double kWidth = 155;
    const QRectF r = QFontMetricsF(TipsWindow::tipFont()).boundingRect(QRectF(0, 0, kWidth - 6, 1e6), Qt::TextWordWrap,
                                                                        text);
    m_afbfTipsBtn->setTipViewSize(QSizeF(kWidth, std::ceil(r.height()) + 5));
}

void QVStockCondOrderVC::reloadTipsInfo()
{
    const QString text = tipsText();
    m_condTipsBtn->setText(text);
    // The grid's tip is one line, as wide as its text plus 10 and 20 high. The tips of the other
    // types are wrapped at 270 wide, and the height follows from the measured text plus 5.
    if (m_form->orderType == 6) {
        m_condTipsBtn->setTipViewSize(QSizeF(QFontMetricsF(font()).horizontalAdvance(text) + 10, 20));
    } else {
        QFont f = font();
        qv::setFontPixels(f, 11);
        const QRectF r = QFontMetricsF(f).boundingRect(QRectF(0, 0, 270, 1000), Qt::TextWordWrap, text);
        m_condTipsBtn->setTipViewSize(QSizeF(270, r.height() + 5));
    }
}

QString QVStockCondOrderVC::tipsText() const
{
    return CondOrderLayout::tipsText(m_form->orderType);
}

bool QVStockCondOrderVC::sessionApplies() const
{
    // The configuration and the white list are read on each call and not stored, so a change in
    // either counts from the next question on. All rules that need the answer get it from here.
    CondOrderLayout::GreyMarket grey;
    const QVClientConfig& c = QVClientConfig::shareClientConfig();
    grey.preIpoList = c.preIpoList();
    grey.preIpoDealStatus = c.preIpoDealStatus();
    grey.supportDarkConditionSheet = UserModel::currentUser().whiteList().supportDarkConditionSheet;
    return CondOrderLayout::sessionApplies(*m_form, grey);
}

bool QVStockCondOrderVC::sessionRowShown() const
{
    // This flag overrules the layout rule whatever the market says. dealTypeAction clears it, so
    // choosing another type brings the row back where the rule allows it.
    if (m_recordHidesSession)
        return false;
    return CondOrderLayout::sessionRowShown(*m_form, sessionApplies());
}

void QVStockCondOrderVC::hiddenGrayOrAfBfIcon()
{
    layoutRows();
}

void QVStockCondOrderVC::setGreyOrderCondAndAfbfCond()
{
    // Takes the session state from the rules and shows it in the mask and the two icons. It must
    // run again after each change of price type, since the lock depends on it; for the grid the
    // lock comes from the grid form's own price types, and the shown choice is read back from the
    // form.
    m_sessionLock = CondOrderLayout::applySessionLock(*m_form, sessionApplies());
    if (m_form->orderType != 6 && !m_form->isFutures()) {
        m_greyView->setGeometry(m_allowBtn->rect());
        m_greyView->setVisible(m_sessionLock.masked);
        m_greyView->raise();
    } else if (m_form->orderType == 6 && m_gridVC) {
        // The grid's price types decide the lock (a US market order keeps "允许" off).
        setGridOrderCondGreyAndAfbfCond(GridCondRules::lockPair(m_gridVC->gridForm()).value(0));
        m_sessionLock.allowShown = m_form->allowGreyAfbf;
    }
    m_allowBtn->setIcon(radioImage(m_sessionLock.allowShown));
    m_notAllowBtn->setIcon(radioImage(!m_sessionLock.allowShown));
}

void QVStockCondOrderVC::allowClicked(bool allow)
{
    if (allow && m_greyView->isVisible())
        return; // the mask takes the click
    CondOrderLayout::allowClicked(*m_form, allow, sessionApplies());
    m_sessionLock.allowShown = m_form->allowGreyAfbf;
    // The grid form keeps its own copy of this state and has to be told. It gets true only when
    // the security supports the sessions and the user allows them.
    if (m_gridVC)
        m_gridVC->setSupportAfBfOrGrayDeal(m_form->supportAfBf && m_form->allowGreyAfbf);
    m_allowBtn->setIcon(radioImage(m_form->allowGreyAfbf));
    m_notAllowBtn->setIcon(radioImage(!m_form->allowGreyAfbf));
    layoutRows();
}

void QVStockCondOrderVC::applyShortRow()
{
    // The rules return whether the row is shown and whether "否" is masked, and the icons follow
    // the form's value. layoutRows reads m_shortRow, so callers lay out again after this.
    m_shortRow = CondOrderLayout::shortDealDefFill(*m_form);
    m_shortGreyView->setVisible(m_shortRow.noMasked);
    m_shortGreyView->raise();
    m_shortYesBtn->setIcon(radioImage(m_form->supportShortDeal));
    m_shortNoBtn->setIcon(radioImage(!m_form->supportShortDeal));
}

void QVStockCondOrderVC::shortClicked(bool yes)
{
    if (!yes && m_shortGreyView->isVisible())
        return;
    m_form->supportShortDeal = yes;
    m_shortYesBtn->setIcon(radioImage(yes));
    m_shortNoBtn->setIcon(radioImage(!yes));
}

void QVStockCondOrderVC::applyFace(bool buyButton)
{
    // Brings the direction to the screen: the rules turn the wanted side, the login state and the
    // market's short-selling support into titles, selection and colours, and this method only
    // applies them. It does not move widgets, so a caller whose change adds or removes the sell
    // button must also call layoutRows.
    const bool marketShorts = QVDealCommon::currentDealMarketSupShortWithTradeType(m_form->tradeType);
    m_face = CondOrderLayout::directionSwitch(*m_form, buyButton, loggedIn(), marketShorts);
    m_buyBtn->setText(m_face.buyTitle);
    m_buyBtn->setIcon(radioImage(!m_face.sellSelected));
    m_sellBtn->setIcon(radioImage(m_face.sellSelected));
    m_sellBtn->setVisible(m_face.sellVisible && m_rows.triggerArea);
    m_placeBtn->setText(m_face.submitTitle);
    const QColor bg = qv::themeColor(m_face.submitBackground);
    QColor fg = qv::themeColor(m_face.submitText);
    QString border = QStringLiteral("none");
    // The white skin's side colours are pale fills: white on them cannot be read, so the title
    // (and a one-point frame) take the side's text colour there, as on the order ticket.
    if (m_face.submitBackground != u"kTheme_btnc_h" && bg.lightnessF() > 0.75) {
        fg = qv::themeColor(m_face.isBuy ? QStringLiteral("kTheme_t_buy_text") : QStringLiteral("kTheme_t_sell_text"));
        border = QStringLiteral("1px solid ") + fg.name(QColor::HexArgb);
    }
    // The grid's title on the skin's accent: the inverse colour where it reads, else the body's
    // colour (the dark skin's accent is a bright yellow that white cannot be read on).
    if (m_face.submitBackground == u"kTheme_btnc_h")
        fg = qv::readableTextColor(bg, fg, qv::themeColor(QStringLiteral("kTheme_pop_bg")));
    // The colours are written with their alpha, which Qt style sheets accept as #AARRGGBB; the
    // plain name would make a translucent theme colour opaque.
    m_placeBtn->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:%2;border:%3;border-radius:2px;}")
                                  .arg(bg.name(QColor::HexArgb), fg.name(QColor::HexArgb), border));
    // The amount reads in the rows' text colour on either side.
    setTextColor(m_orderAmount, "kTheme_t_secondary");
}

void QVStockCondOrderVC::changeBuySellDiretionAction(bool buy)
{
    if (m_form->palceOrderType == 1)
        return;
    applyFace(buy);
    // A short-sell choice belongs to the side it was made for, so switching always returns it to
    // "否". The maxima also depend on the side: an unlocked account asks for them again, otherwise
    // an existing panel is reset to its starting state.
    m_form->supportShortDeal = false;
    m_shortYesBtn->setIcon(radioImage(false));
    m_shortNoBtn->setIcon(radioImage(true));
    if (loggedIn())
        reqBiggestSellOrBuy();
    else if (m_maxPanel)
        maxCanBuySellView()->initScreenData();
    layoutRows();
}

void QVStockCondOrderVC::reSetUI(qint64 tradeType)
{
    // The entry point for a new market. The margin flag is worked out only when the trade type
    // really changes. The rules' trade type is set before the calendar is loaded, and the calendar
    // comes before the reset at the end, which derives the default dates.
    if (tradeType != m_form->tradeType)
        setTradeType(tradeType);
    m_time->tradeType = int(tradeType);
    m_time->loadCalendar();
    for (QVOrderTextFiledVC* f : {m_codeField, m_typeField, m_costField, m_entrPri1Field, m_entrPri2Field, m_entrNumField,
                                  m_expDateField, m_timeDateField, m_proCondField, m_lossCondField, m_proPriField,
                                  m_lossPriField})
        f->setTradeType(int(tradeType));
    m_addCondBtn->setIcon(condBoxImage(m_form->isAddition));
    accordStockOrderTypeResetUI();
}

// ---------------------------------------------------------------- menus

QList<QVStockCondOrderVC::MenuEntry> QVStockCondOrderVC::typeMenuEntries() const
{
    // The rows keep the order of offeredTypes, because stockDealTypeChange turns the chosen row
    // back into a type through the same list. Sorting or leaving out entries here would pick the
    // wrong type.
    QList<MenuEntry> entries;
    for (qint64 t : CondOrderLayout::offeredTypes(m_form->tradeType))
        entries << MenuEntry{CondOrderLayout::typeName(t), true, t == m_form->orderType};
    return entries;
}

QList<QVStockCondOrderVC::MenuEntry> QVStockCondOrderVC::menuEntries(CondOrderLayout::Menu menu) const
{
    using M = CondOrderLayout::Menu;
    const CondOrderForm& f = *m_form;
    QList<MenuEntry> entries;
    // The form stores a menu choice as the row number in text, so a stored "1" ticks the second
    // row. A stored value that matches no row leaves the menu without a tick.
    if (CondOrderLayout::isTriggerMenu(menu)) {
        const QString& chosen = menu == M::ProCond ? f.proCondMenu : menu == M::LossCond ? f.lossCondMenu
                                : menu == M::PriCond                   ? f.priCondMenu
                                                                       : f.timePriCondMenu;
        const QStringList items = CondOrderLayout::triggerItems(f.orderType, menu);
        for (int i = 0; i < items.size(); ++i)
            entries << MenuEntry{items.at(i), true, QString::number(i) == chosen};
        return entries;
    }
    // Type 2 has a separate price type for each of its two legs; the other types share
    // entrPriMenu. The stored index first goes through validIndex, since the list of titles
    // depends on the market and on whether a security is chosen.
    const QString& stored = menu == M::EntrPri2 ? f.entrPri2Menu : menu == M::EntrPri1 ? f.entrPri1Menu : f.entrPriMenu;
    const QString chosen = CondOrderLayout::validIndex(f, stored);
    const bool applies = sessionApplies();
    const QStringList titles =
        CondOrderLayout::priceTitles(f.tradeType, f.isHKFuturesDeal, !f.stockItem.securityCode().isEmpty());
    for (int i = 0; i < titles.size(); ++i)
        entries << MenuEntry{titles.at(i), CondOrderLayout::priceItemEnabled(f, i, applies), QString::number(i) == chosen};
    return entries;
}

QList<QVStockCondOrderVC::MenuEntry> QVStockCondOrderVC::validityMenuEntries() const
{
    QList<MenuEntry> entries;
    // Validity entries are compared by their tag and not by their row, unlike the other menus,
    // because the rules identify a day by its tag.
    for (const CondOrderTimeRules::MenuItem& item : m_time->expDateMenu())
        entries << MenuEntry{item.title, item.enabled, QString::number(item.tag) == m_time->expDateIndex};
    return entries;
}

void QVStockCondOrderVC::popMenu(QVOrderTextFiledVC* field, const QList<MenuEntry>& entries,
                                 std::function<void(int)> chosen)
{
    // One menu exists at a time: the previous one is deleted before the new one is made. popup()
    // returns at once, long before a row is chosen, so the callback and the row number are
    // captured by value.
    delete m_menu;
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("condOrderMenu"));
    m_menu->setMinimumWidth(field->width());
    for (int i = 0; i < entries.size(); ++i) {
        QAction* a = m_menu->addAction(entries.at(i).title);
        a->setCheckable(true);
        a->setChecked(entries.at(i).checked);
        a->setEnabled(entries.at(i).enabled);
        connect(a, &QAction::triggered, this, [chosen, i] { chosen(i); });
    }
    m_menu->popup(field->mapToGlobal(QPoint(0, field->height() + 5)));
}

void QVStockCondOrderVC::dealTypeAction(qint64 orderType)
{
    // Choosing the current type again or one the market does not offer does nothing, so nothing
    // typed is lost. Otherwise the listener is told first, then the form is reset for the new type
    // and the security's data requested.
    CondOrderForm& f = *m_form;
    if (orderType == f.orderType || !CondOrderLayout::offeredTypes(f.tradeType).contains(orderType))
        return;
    f.orderType = orderType;
    m_recordHidesSession = false;
    if (condOrderBlock)
        condOrderBlock(orderType);
    const QString event = CondOrderLayout::usageEvent(orderType);
    if (!event.isEmpty())
        QVZHelper::defaultHelper().dataCollectForKey(event);
    // The security survives a change of type: it is copied before the reset and put back after it.
    // The reset empties the prices and quantities, so the base data is requested again.
    const QVStockItem stock = f.stockItem;
    accordStockOrderTypeResetUI();
    f.stockItem = stock;
    if (orderType == 6)
        resetGridForm();
    if (!stock.securityCode().isEmpty()) {
        setInputFieldEnabled();
        reqBaseDate(stock);
        if (f.isFutures())
            requestSpStockBaseData(stock);
    }
}

void QVStockCondOrderVC::chooseTrigger(CondOrderLayout::Menu menu, int index)
{
    using M = CondOrderLayout::Menu;
    CondOrderForm& f = *m_form;
    const QStringList items = CondOrderLayout::triggerItems(f.orderType, menu);
    if (index < 0 || index >= items.size())
        return;
    const QString i = QString::number(index);
    switch (menu) {
    case M::ProCond: f.proCondMenu = i; break;
    case M::LossCond: f.lossCondMenu = i; break;
    case M::PriCond: f.priCondMenu = i; break;
    default: f.timePriCondMenu = i; break;
    }
    // Has to follow the new index, because the percent sign of the price fields is derived from
    // it.
    configureValueFields();
    // Here the menu switches the same field between a price and a percentage, so the old number is
    // dropped: 350 typed as a price would otherwise stand as 350%. In types where the unit does
    // not change, the typed value stays.
    if ((menu == M::ProCond && f.orderType == 2) || (menu == M::PriCond && (f.orderType == 3 || f.orderType == 4))) {
        m_proPriField->setStringValue(QString());
        f.proPriText.clear();
    }
    if (menu == M::LossCond && f.orderType == 2) {
        m_lossPriField->setStringValue(QString());
        f.lossPriText.clear();
    }
    if (menu == M::ProCond || menu == M::PriCond)
        m_proCondField->setStringValue(items.at(index));
    else
        m_lossCondField->setStringValue(items.at(index));
}

void QVStockCondOrderVC::choosePriceType(CondOrderLayout::Menu menu, int index)
{
    using M = CondOrderLayout::Menu;
    CondOrderForm& f = *m_form;
    // The entries are built again at the moment of the choice, so a price type that became
    // unavailable while the menu was open is refused.
    const QList<MenuEntry> entries = menuEntries(menu);
    if (index < 0 || index >= entries.size() || !entries.at(index).enabled)
        return;
    QVOrderTextFiledVC* target = menu == M::EntrPri2 ? m_entrPri2Field : m_entrPri1Field;
    // A reference into the form, so the assignment below stores the choice directly. It comes
    // before the session lock is worked out, which depends on the chosen price type.
    QString& stored = menu == M::EntrPri2 ? f.entrPri2Menu : menu == M::EntrPri1 ? f.entrPri1Menu : f.entrPriMenu;
    stored = QString::number(index);
    const bool assign = CondOrderLayout::isAssign(f, stored);
    // An assigned price starts from the last price and opens the field for typing. A named type
    // shows its title, and the form's price text is then left empty so that a title is never taken
    // for a number.
    const QString text = assign ? f.lastPrice : entries.at(index).title;
    setGreyOrderCondAndAfbfCond();
    target->setEnabled(assign);
    m_settingFields = true;
    target->setStringValue(text);
    m_settingFields = false;
    (menu == M::EntrPri2 ? f.entrPri2Text : f.entrPri1Text) = assign ? text : QString();
    if (assign)
        target->becomeFirstResponder();
    m_orderAmount->setText(orderAmountText());
    // For a new order of types 0, 1, 4 and 5 the base data is requested again after the price type
    // changes. Modified orders and types 2 and 3 are left out.
    if (menu == M::EntrPri && f.orderType != 2 && f.orderType != 3 && f.palceOrderType == 0
        && !f.stockItem.securityCode().isEmpty())
        reqBaseDate(f.stockItem);
}

void QVStockCondOrderVC::chooseValidity(int index)
{
    const QList<CondOrderTimeRules::MenuItem> items = m_time->expDateMenu();
    if (index < 0 || index >= items.size() || !items.at(index).enabled)
        return;
    m_time->chooseValidity(items.at(index));
    m_expDateField->setStringValue(m_time->expDateText);
}

void QVStockCondOrderVC::extraCondClickAction()
{
    CondOrderForm& f = *m_form;
    f.isAddition = !f.isAddition;
    // The tick adds or removes whole rows and may affect the short-sell row, so both are worked
    // out again before the layout. What was typed in the other fields stays.
    m_addCondBtn->setIcon(condBoxImage(f.isAddition));
    m_rows = CondOrderLayout::rowsOf(f);
    applyShortRow();
    layoutRows();
}

void QVStockCondOrderVC::customBtnClickAction()
{
    // Only types 3 and 4 have this box, and each remembers its own tick. The reference price is
    // emptied either way, so a value typed while the box was on does not stay behind when its row
    // goes.
    CondOrderForm& f = *m_form;
    if (f.orderType != 3 && f.orderType != 4)
        return;
    m_customTag = !m_customTag;
    (f.orderType == 3 ? f.isShowTrackCustumPri : f.isShowBounceCustumPri) = m_customTag;
    m_customBtn->setIcon(condBoxImage(m_customTag));
    m_costField->setStringValue(QString());
    f.costPriText.clear();
    m_rows = CondOrderLayout::rowsOf(f);
    // rowsOf has just replaced m_rows as a whole, so the title that depends on the holding has to
    // be put in again before the layout reads it.
    if (const auto titles = CondOrderLayout::holdingTitles(f))
        m_rows.costTit = titles->costTit;
    layoutRows();
}

QString QVStockCondOrderVC::trackText() const
{
    return m_trackTxt->text();
}

QString QVStockCondOrderVC::orderAmountText() const
{
    // Futures show their initial margin under the title instead (spOrderAmount).
    if (m_form->isFutures())
        return CondOrderLayout::amountTitle(m_form->tradeType);
    const QString amount = CondOrderInputRules::orderAmountCalculate(*m_form);
    return amount.isEmpty() ? CondOrderLayout::amountTitle(m_form->tradeType)
                            : QStringLiteral("%1 %2").arg(CondOrderLayout::amountTitle(m_form->tradeType), amount);
}

// ---------------------------------------------------------------- fields

void QVStockCondOrderVC::syncFormFromFields()
{
    // Copies the screen into the form and the time rules; showFormInFields goes the other way. It
    // has to run before the rules or the submission read the form, since several values live only
    // in the fields until then.
    CondOrderForm& f = *m_form;
    f.proPriText = m_proPriField->stringValue();
    // One field serves two purposes: for type 1 it is the price that goes with the trigger time,
    // for the others the second trigger price. showFormInFields makes the same distinction.
    if (f.orderType == 1)
        f.timePriText = m_lossPriField->stringValue();
    else
        f.lossPriText = m_lossPriField->stringValue();
    // The reference field is read only where the user types a price in it. In types 0, 1 and 6 it
    // shows the holding cost, in type 5 a code, and for a locked type 2 a hint.
    if (f.orderType == 3 || f.orderType == 4 || (f.orderType == 2 && loggedIn()))
        f.costPriText = m_costField->stringValue();
    // For a named price type the field holds the type's title, so it is read only for an assigned
    // price.
    if (CondOrderLayout::isAssign(f, f.orderType == 2 ? f.entrPri1Menu : f.entrPriMenu))
        f.entrPri1Text = m_entrPri1Field->stringValue();
    if (f.orderType == 2 && CondOrderLayout::isAssign(f, f.entrPri2Menu))
        f.entrPri2Text = m_entrPri2Field->stringValue();
    f.entrNumText = m_entrNumField->stringValue();
    f.timeStr = m_datePicker->timeStr();
    m_time->timeStr = f.timeStr;
    m_time->timeDateText = f.timeDateText;
    m_time->stockItem = f.stockItem;
    m_time->condOrderModel = f.condOrderModel;
    m_time->supportAfBf = f.supportAfBf;
    const QString track = f.orderType == 3 || f.orderType == 4 ? label(QStringLiteral("proPriTit"))->text() : QString();
    f.proPriTit = track;
    // What the rules read besides the fields: whether the session switch applies, the white
    // list's grey-market flag and the legs' trigger prices.
    f.greyOrAfBf = sessionApplies();
    f.supportDarkConditionSheet = UserModel::currentUser().whiteList().supportDarkConditionSheet;
    // Comes last because it works from the texts and menu choices gathered above.
    CondOrderWarnings::legTriggers(f);
}

void QVStockCondOrderVC::showFormInFields()
{
    // Fills the fields from the form and the time rules, for values that did not come from typing.
    // m_settingFields is up for the whole run, and the form is only read.
    const CondOrderForm& f = *m_form;
    m_settingFields = true;
    m_codeField->setStringValue(f.stockItem.codeShowed().isEmpty() ? f.stockItem.securityCode() : f.stockItem.codeShowed());
    m_codeName->setText(shownName(f.stockItem));
    m_proPriField->setStringValue(f.proPriText);
    m_lossPriField->setStringValue(f.orderType == 1 ? f.timePriText : f.lossPriText);
    if (f.orderType != 0 && f.orderType != 1 && f.orderType != 2)
        m_costField->setStringValue(f.costPriText);
    else if (f.orderType == 2)
        m_costField->setStringValue(f.costPriText);
    // An empty text from the rule means an assigned price: the stored number is shown and the
    // field is open. Otherwise the name of the price type is shown and the field is closed.
    const QString p1 = CondOrderLayout::entrustPriceText(f);
    m_entrPri1Field->setStringValue(p1.isEmpty() ? f.entrPri1Text : p1);
    m_entrPri1Field->setEnabled(p1.isEmpty());
    if (f.orderType == 2) {
        const QString p2 = CondOrderLayout::entrustPriceText(f, true);
        m_entrPri2Field->setStringValue(p2.isEmpty() ? f.entrPri2Text : p2);
        m_entrPri2Field->setEnabled(p2.isEmpty());
    }
    m_entrNumField->setStringValue(f.entrNumText);
    using M = CondOrderLayout::Menu;
    const bool tp = f.orderType == 2;
    m_proCondField->setStringValue(
        CondOrderLayout::triggerItems(f.orderType, tp ? M::ProCond : M::PriCond).value((tp ? f.proCondMenu : f.priCondMenu).toInt()));
    m_lossCondField->setStringValue(CondOrderLayout::triggerItems(f.orderType, tp ? M::LossCond : M::TimePriCond)
                                        .value((tp ? f.lossCondMenu : f.timePriCondMenu).toInt()));
    m_expDateField->setStringValue(m_time->expDateText);
    m_timeDateField->setStringValue(m_time->timeDateText);
    setPickerTime(m_time->timeStr);
    m_addCondBtn->setIcon(condBoxImage(f.isAddition));
    m_settingFields = false;
}

void QVStockCondOrderVC::stockDealTypeChange(QVOrderTextFiledVC* field)
{
    using M = CondOrderLayout::Menu;
    // Handles a press on a field's drop-down part. The field and the condition type together
    // decide which menu opens. While an order is modified the type and code fields stay closed,
    // but dates, triggers and price types can still be changed.
    const CondOrderForm& f = *m_form;
    const bool modifying = f.palceOrderType == 1;
    if (field == m_typeField) {
        if (modifying)
            return;
        const QList<qint64> types = CondOrderLayout::offeredTypes(f.tradeType);
        popMenu(field, typeMenuEntries(), [this, types](int i) { dealTypeAction(types.value(i)); });
    } else if (field == m_expDateField) {
        popMenu(field, validityMenuEntries(), [this](int i) { chooseValidity(i); });
    } else if (field == m_proCondField) {
        const M m = f.orderType == 2 ? M::ProCond : M::PriCond;
        popMenu(field, menuEntries(m), [this, m](int i) { chooseTrigger(m, i); });
    } else if (field == m_lossCondField) {
        const M m = f.orderType == 2 ? M::LossCond : M::TimePriCond;
        popMenu(field, menuEntries(m), [this, m](int i) { chooseTrigger(m, i); });
    } else if (field == m_entrPri1Field || field == m_entrPri2Field) {
        const M m = field == m_entrPri2Field ? M::EntrPri2 : f.orderType == 2 ? M::EntrPri1 : M::EntrPri;
        popMenu(field, menuEntries(m), [this, m](int i) { choosePriceType(m, i); });
    } else if (field == m_timeDateField) {
        QList<MenuEntry> entries;
        // The list is kept for the callback, so the row chosen is looked up in the entries that
        // were shown even if the rules would give others by then. The trigger day can move the
        // validity day, so both fields are refreshed.
        const QList<CondOrderTimeRules::MenuItem> items = m_time->timeArriMenu();
        for (const CondOrderTimeRules::MenuItem& item : items)
            entries << MenuEntry{item.title, item.enabled, false};
        popMenu(field, entries, [this, items](int i) {
            if (i < 0 || i >= items.size())
                return;
            const QString time = m_time->chooseTriggerDate(items.at(i));
            m_form->timeDateText = m_time->timeDateText;
            m_timeDateField->setStringValue(m_time->timeDateText);
            m_expDateField->setStringValue(m_time->expDateText);
            if (!time.isEmpty())
                setPickerTime(time);
        });
    } else if ((field == m_codeField && !modifying) || field == m_costField) {
        accordInputContentSearchCodeList(field, true);
    }
}

void QVStockCondOrderVC::textFiledMoveUpAndDownAction(QVOrderTextFiledVC* field, bool up)
{
    // Up and Down move the search list's row from any field while the list is open.
    if (m_popWindow && m_popWindow->isVisible() && !m_resultArr.isEmpty()) {
        m_searchIndex = CondOrderInputRules::moveSearchRow(m_searchIndex, up, int(m_resultArr.size()));
        if (m_searchVC && m_searchIndex >= 0)
            m_searchVC->selectRow(m_searchIndex);
        return;
    }
    // The step codes are 3 and 2 for quantity up and down, 1 and 0 for price up and down. Fields
    // of the other kinds ignore the keys.
    if (field == m_entrNumField)
        dealTextFiledMinAddAction(field, up ? 3 : 2);
    else if (field->textFiledType() == QVOrderTextFiledVC::kPrice)
        dealTextFiledMinAddAction(field, up ? 1 : 0);
}

void QVStockCondOrderVC::insertNewlineCommandSelector(QVOrderTextFiledVC* field)
{
    // Only the code field, or the tracked security's field of an associated condition, takes a
    // search row; other fields ignore Enter.
    const bool searchField = field == m_codeField || (field == m_costField && m_form->orderType == 5);
    if (searchField && m_popWindow && m_popWindow->isVisible() && !m_resultArr.isEmpty()) {
        // The rule turns the marked row and the number of results into the row to take; a negative
        // answer means that Enter chooses nothing.
        const int row = CondOrderInputRules::returnSearchRow(m_searchIndex, int(m_resultArr.size()));
        if (row >= 0)
            chooseSearchRow(row);
    }
}

void QVStockCondOrderVC::txtFieldDidBecomeFirstResponder(QVOrderTextFiledVC* field)
{
    // The earlier field gets its normal border back before the new one is marked, so only one
    // field looks active. The comparison avoids resetting a field that merely receives the focus
    // again.
    if (m_focusField && m_focusField != field)
        m_focusField->setBorderColor(qv::themeColor(QStringLiteral("kTheme_trade_borderColor")));
    field->setBorderColor(qv::themeColor(QStringLiteral("kTheme_f_high")));
    m_focusField = field;
    if (field == m_costField && m_form->orderType == 5 && !m_form->stockItem.securityCode().isEmpty()
        && field->stringValue().isEmpty()) {
        // The securities the server allows to be tracked with this one.
        m_resultArr.clear();
        for (const QString& code : m_associated)
            if (auto m = QVDataCenter::shareInstance().getStockWithStockCode(code))
                m_resultArr.append(m);
        popSearchWindow(field);
    }
    inputFieldFocused(field);
}

// ---------------------------------------------------------------- life cycle

void QVStockCondOrderVC::observeWhileShown(bool on)
{
    QVNotificationCenter& c = QVNotificationCenter::defaultCenter();
    // Show and hide events can repeat, so the state is remembered: without the test a second show
    // would register each callback again and one notification would be handled twice.
    if (on == m_observing)
        return;
    m_observing = on;
    if (!on) {
        c.removeObserver(this, QStringLiteral("QVRefreshDealLockKey"));
        c.removeObserver(this, QStringLiteral("QVTimerRefreshTrackOrderCondKey"));
        c.removeObserver(this, QStringLiteral("dealOrderBuySell"));
        return;
    }
    c.addObserver(this, QStringLiteral("QVRefreshDealLockKey"), [this](const QVNotification&) {
        // After a lock or unlock the direction, the open fields and the field kinds are all worked
        // out again, as each depends on the login state. Account data is requested only if a
        // security is chosen and the deal state allows it to be shown.
        applyFace(CondOrderLayout::ruleButtonIsBuy(*m_form));
        setInputFieldEnabled();
        configureValueFields();
        if (!m_form->stockItem.securityCode().isEmpty() && QVDealCommon::currentDealStateAllowShowData(m_form->tradeType)) {
            loginTradeReqDate(m_form->stockItem);
            reqBiggestSellOrBuy();
        }
        layoutRows();
    });
    c.addObserver(this, QStringLiteral("QVTimerRefreshTrackOrderCondKey"),
                  [this](const QVNotification& n) { timerRefreshTrackOrderCond(n.userInfo); });
    // Trade data changed: the holdings and the buy/sell maxima are asked again.
    c.addObserver(this, QStringLiteral("dealOrderBuySell"), [this](const QVNotification&) {
        if (m_form->stockItem.securityCode().isEmpty())
            return;
        loginTradeReqDate(m_form->stockItem);
        reqBiggestSellOrBuy();
    });
}

void QVStockCondOrderVC::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    observeWhileShown(true);
    layoutRows();
}

void QVStockCondOrderVC::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // The confirmation and the search list are windows of their own and would stay on screen
    // without their form, so both are taken down here. The observers go too, and a hidden form no
    // longer asks for data.
    if (m_orderWindow && m_orderWindow->isVisible())
        m_orderWindow->close();
    observeWhileShown(false);
    if (m_popWindow)
        m_popWindow->popDownWindow();
}

// ---------------------------------------------------------------- time picker

void QVStockCondOrderVC::setPickerTime(const QString& time)
{
    m_datePicker->setTradeType(m_form->tradeType);
    // Futures have their own session times, which depend on the chosen day. Sessions and day index
    // are given to the picker before the time, so that the time is set against the right day.
    if (m_form->isFutures()) {
        m_datePicker->setSpDealTimeArray(m_time->spDealDateArray);
        m_datePicker->setSpDateIndex(m_time->timeArriIndex.toInt());
    }
    m_datePicker->setTimeStr(time);
}

void QVStockCondOrderVC::datePickerTimeStr(const QString& sixDigits)
{
    // Partly typed times are ignored until all six digits are there. "093000" becomes "09:30:00",
    // the form in which both the form data and the time rules keep it.
    if (sixDigits.size() != 6)
        return;
    const QString time = sixDigits.left(2) + u':' + sixDigits.mid(2, 2) + u':' + sixDigits.mid(4, 2);
    // The time is stored in both places before the check. If the check objects, the warning step
    // gets the time to go back to.
    m_form->timeStr = time;
    m_time->timeStr = time;
    // A time outside the sessions of the chosen day goes back to the time the rules give.
    const CondOrderTimeRules::TimeCheck check = m_time->datePickerTimeStrJudge(time, true);
    if (check.warned)
        dealTimeWaringTip(check.resetTime);
}
