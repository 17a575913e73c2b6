/*
 * Shows a futures order row by row for a last yes or no and reports a yes through
 * buyOrSellCallBack; it does not send the order itself. The caller sets the title (or
 * setAmendment()), the order type and the texts. The title decides the side kept in m_isBuy, which
 * drives the colours and is handed to the callback. The order type decides which rows show and
 * sets m_numTopMargin, from which layoutRows() places the lower rows. The do-not-remind box works
 * apart from the answer and is stored on the click.
 */
#include "trade/futures/QVSpAffirmPopWC.h"

#include "core/base/QVLocalized.h"
#include "data/prefs/QVPreferenceManager.h"
#include "trade/confirm/QVConfirmPrefSync.h"
#include "trade/futures/QVSpViewKit.h"
#include "trade/model/futures/QVSpTicketRules.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/grid/QVNumberFit.h"
#include "core/theme/QVAppFont.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {

constexpr int kAffirmTitleBar = 30;
constexpr int kAffirmRowHeight = 22;

QLabel* affirmLabel(const QString& text, QWidget* parent, const char* name)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setTextInteractionFlags(Qt::NoTextInteraction);
    return l;
}

// Sets both text roles, so one helper serves the labels and the check box whichever of the two the
// style reads.
void paintText(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::ButtonText, c);
    w->setPalette(p);
}

// A check box whose words are wider than its room takes a smaller font step until they fit, else
// ends them in an ellipsis with the whole as its tip; the box is then as wide as what it shows.
void fitPromptBox(QCheckBox* box, const QString& whole, int x, int y, int room)
{
    // The font of the first call is kept on the box, because this function changes the box's font.
    // Without it each layout pass would start from the last reduced font, and the words could not
    // grow back when the room does.
    if (!box->property("qvBaseFont").isValid())
        box->setProperty("qvBaseFont", box->font());
    const QFont base = box->property("qvBaseFont").value<QFont>();
    box->setFont(base);
    box->setText(whole);
    // What the box needs besides its words: the tick square, spacing and margins. It is right only
    // while the box holds the base font and the whole text, so both are set first.
    const int indicator = box->sizeHint().width() - QFontMetrics(base).horizontalAdvance(whole);
    QFont font = base;
    QString shown = whole;
    if (indicator + QFontMetrics(base).horizontalAdvance(whole) > room) {
        bool fits = false;
        // Takes the first step that fits. With 22 points for the indicator, 150 of room and words
        // 140 wide, 162 is too much; a step that brings the words to 126 gives 148 and ends the
        // loop.
        for (const QFont& step : qv::smallerFontSteps(base)) {
            font = step;
            if ((fits = indicator + QFontMetrics(step).horizontalAdvance(whole) <= room))
                break;
        }
        // When no step fits, font holds the last one tried, and the words are cut in that font.
        // The lower bound of 0 covers a room narrower than the indicator.
        if (!fits)
            shown = QFontMetrics(font).elidedText(whole, Qt::ElideRight, std::max(0, room - indicator));
    }
    box->setFont(font);
    box->setText(shown);
    box->setToolTip(shown == whole ? QString() : whole);
    box->setGeometry(x, y, std::min(room, indicator + QFontMetrics(font).horizontalAdvance(shown) + 2), 24);
}

} // namespace

QVSpAffirmPopWC::QVSpAffirmPopWC(QWidget* parent)
    : QVTradModOrdeWindow(QRect(0, 0, kWidth, kHeight), kAffirmTitleBar, parent)
{
    setObjectName(QStringLiteral("QVSpAffirmPopWC"));
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    QWidget* c = contentView();
    // The labels and buttons are made before anything here can resize the window: a resize reaches
    // layoutRows(), which uses them without null checks.
    m_typeTit = affirmLabel(QVLocalizedString("类型"), c, "typeTit");
    m_codeTit = affirmLabel(QVLocalizedString("代码"), c, "codeTit");
    m_priceTit = affirmLabel(QVLocalizedString("价格"), c, "priceTit");
    m_numTit = affirmLabel(QVLocalizedString("数量"), c, "numTit");
    m_ageTit = affirmLabel(QVLocalizedString("时效"), c, "ageTit");
    m_conditionTit = affirmLabel(QVLocalizedString("条件"), c, "conditionTit");
    m_typeTxt = affirmLabel(QString(), c, "typeTxt");
    m_codeTxt = affirmLabel(QString(), c, "codeTxt");
    m_priceTxt = affirmLabel(QString(), c, "priceTxt");
    m_numTxt = affirmLabel(QString(), c, "numTxt");
    m_ageTxt = affirmLabel(QString(), c, "ageTxt");
    m_conditionTxt = affirmLabel(QString(), c, "conditionTxt");
    m_promBtn = new QCheckBox(QVLocalizedString("不再提醒"), c);
    m_promBtn->setObjectName(QStringLiteral("promBtn"));
    m_cancelBtn = new QPushButton(QVLocalizedString("取消"), c);
    m_cancelBtn->setObjectName(QStringLiteral("cancelBtn"));
    m_affirmBtn = new QPushButton(QVLocalizedString("确定"), c);
    m_affirmBtn->setObjectName(QStringLiteral("affirmBtn"));
    for (QPushButton* b : {m_cancelBtn, m_affirmBtn}) {
        b->setFlat(true);
        // Neither button takes the keyboard focus, by click or by Tab.
        b->setFocusPolicy(Qt::NoFocus);
    }
    connect(m_cancelBtn, &QPushButton::clicked, this, [this] { cancelOrAffirmAction(0); });
    connect(m_affirmBtn, &QPushButton::clicked, this, [this] { cancelOrAffirmAction(1); });
    // clicked, not toggled: setTitleName() ticks the box from the stored preference, and that must
    // not write the preference back.
    connect(m_promBtn, &QCheckBox::clicked, this, [this](bool on) { promClick(on); });
    loadWindow();
    // The side's word stands out in the title bar: 16 points.
    if (QLabel* title = titleLabel()) {
        QFont font = title->font();
        qv::setFontPixels(font, 16);
        title->setFont(font);
    }
    m_titleName = QVLocalizedString("下单确认");
    setTitleName(m_titleName);
    setInitUI();
    qv::followTheme(this, [this] { applySideColours(); });
    applySideColours();
}

// The title also sets the side, the confirm button's words, the check box and the colours. Pass
// the localized word, since it is compared with localized strings: the sell word makes m_isBuy
// false and becomes the button's text, while the neutral title leaves the button's text alone.
void QVSpAffirmPopWC::setTitleName(const QString& title)
{
    m_titleName = title;
    QVTradModOrdeWindow::setTitleName(title);
    setWindowTitle(title);
    m_isBuy = title != QVLocalizedString("卖出");
    // Any title but the sell word is a buy; the box starts unticked for every order.
    if (title != QVLocalizedString("下单确认"))
        m_affirmBtn->setText(title);
    const QVariant pref = QVPreferenceManager::getPreferenceValueByKey(
        QString::fromLatin1(QVPreferenceManager::kOrderConfirmation));
    // Ticked only when a stored preference reads 0, the value promClick() writes for a tick; with
    // no stored value the box is clear.
    m_promBtn->setChecked(pref.isValid() && pref.toInt() == 0);
    applySideColours();
}

void QVSpAffirmPopWC::setAmendment(bool isBuy)
{
    // Has to come first: setTitleName() takes any title but the sell word for a buy and puts the
    // title on the button. For a sell amendment m_isBuy is true after this call and false after
    // the next line, so the colours are applied once more at the end.
    setTitleName(QVLocalizedString("改单确认"));
    m_isBuy = isBuy;
    m_affirmBtn->setText(QVLocalizedString("确认改单"));
    applySideColours();
}

// Run after each change of m_isBuy and on a skin switch. The style sheet holds colour values
// rather than theme names, so it has to be built again for a new skin.
void QVSpAffirmPopWC::applySideColours()
{
    const QString sideTheme = m_isBuy ? QStringLiteral("kTheme_Deal_buyBg") : QStringLiteral("kTheme_Deal_sellBg");
    const QColor side = qv::spkit::sideTextColor(sideTheme);
    if (titleLabel())
        paintText(titleLabel(), side);
    qv::spkit::setDealBtnUI(m_affirmBtn, sideTheme);
    m_cancelBtn->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:%2;border:1px solid %3;border-radius:2px;}")
                                   .arg(qv::skinColor(QStringLiteral("kTheme_trade_txt_bg")).name(),
                                        qv::skinColor(QStringLiteral("kTheme_t_main")).name(),
                                        qv::skinColor(QStringLiteral("kTheme_trade_borderColor")).name()));
    const QColor secondary = qv::skinColor(QStringLiteral("kTheme_t_secondary"));
    const QColor main = qv::skinColor(QStringLiteral("kTheme_t_main"));
    for (QLabel* l : {m_typeTit, m_codeTit, m_priceTit, m_numTit, m_ageTit, m_conditionTit})
        paintText(l, secondary);
    for (QLabel* l : {m_typeTxt, m_codeTxt, m_ageTxt, m_conditionTxt})
        paintText(l, main);
    paintText(m_promBtn, secondary);
    paintText(m_priceTxt, side);
    paintText(m_numTxt, side);
}

// Brings back the rows an earlier setOrderType() call may have hidden, so the window can be given
// another type. It neither resizes nor places anything; the caller does that.
void QVSpAffirmPopWC::setInitUI()
{
    m_priceTit->show();
    m_priceTxt->show();
    m_conditionTit->show();
    m_conditionTxt->show();
    m_numTopMargin = 28;
}

void QVSpAffirmPopWC::setOrderType(qint64 type)
{
    m_orderType = type;
    setInitUI();
    // Types 0 to 2 have their own names and no condition row; 1 and 2 also lose the price row and
    // use the short window. Any other value reads as a limit order and keeps the condition row.
    if (type >= 0 && type <= 2) {
        m_typeTxt->setText(QVLocalizedString(qv::SpTicketRules::orderTypeKey(int(type))));
        m_conditionTit->hide();
        m_conditionTxt->hide();
        if (type != 0) {
            m_priceTit->hide();
            m_priceTxt->hide();
            m_numTopMargin = 6;
        }
        resize(kWidth, type == 0 ? kHeight : kShortHeight);
    } else {
        m_typeTxt->setText(QVLocalizedString("限价单"));
    }
    // Called directly because resize() brings no resize event when the size stays the same, for
    // example between types 1 and 2, or not until the window is shown.
    layoutRows();
}

void QVSpAffirmPopWC::setTexts(const QString& code, const QString& price, const QString& quantity,
                               const QString& validity)
{
    qv::spkit::fitWholeText(m_codeTxt, code);
    // Set in full, without fitting: cancelOrAffirmAction() reads this label back as the price it
    // gives the callback, even when the price row is hidden.
    m_priceTxt->setText(price);
    m_numTxt->setText(quantity);
    qv::spkit::fitWholeText(m_ageTxt, validity);
    m_conditionTxt->clear();
}

void QVSpAffirmPopWC::cancelOrAffirmAction(int tag)
{
    // The callback runs before close(), while the window and its texts still stand. Cancel closes
    // without calling it, and an unset callback is skipped.
    if (tag != 0 && buyOrSellCallBack)
        buyOrSellCallBack(m_isBuy, m_priceTxt->text());
    close();
}

void QVSpAffirmPopWC::promClick(bool on)
{
    // Takes effect at once, whether the order is then confirmed or cancelled.
    QVPreferenceManager::setPreferenceValue(on ? 0 : 1, QString::fromLatin1(QVPreferenceManager::kOrderConfirmation));
    // The same value goes to the local preference and to key 93 of QVConfirmPrefSync: a tick
    // stores 0, clearing it stores 1. setTitleName() reads the local one.
    QVConfirmPrefSync::instance().save(QStringLiteral("93"), on ? QStringLiteral("0") : QStringLiteral("1"));
}

void QVSpAffirmPopWC::resizeEvent(QResizeEvent* event)
{
    QVTradModOrdeWindow::resizeEvent(event);
    layoutRows();
}

void QVSpAffirmPopWC::layoutRows()
{
    const int w = contentView()->width();
    auto row = [&](QLabel* tit, QLabel* txt, int y) {
        tit->setGeometry(20, y, 50, kAffirmRowHeight);
        txt->setGeometry(76, y, std::max(0, w - 96), kAffirmRowHeight);
    };
    // With 22-point rows the code row starts at 30 and the price row at 52. The quantity row then
    // starts at 74 with margin 28, right below the price, or at 52 with margin 6, in the hidden
    // price row's place.
    const int codeY = 8 + kAffirmRowHeight;
    row(m_typeTit, m_typeTxt, 8);
    row(m_codeTit, m_codeTxt, codeY);
    row(m_priceTit, m_priceTxt, codeY + kAffirmRowHeight);
    // The quantity row hangs numTopMargin under the price row's top edge: 28 leaves room for the
    // price, 6 pulls it up under the code when the price row is hidden.
    const int numY = codeY + kAffirmRowHeight + m_numTopMargin - 6;
    row(m_numTit, m_numTxt, numY);
    row(m_ageTit, m_ageTxt, numY + kAffirmRowHeight);
    row(m_conditionTit, m_conditionTxt, numY + 2 * kAffirmRowHeight);
    // A contract's code and name, and the validity with its date, take a smaller step where the
    // row is short of them (an English main contract's name), else end cut with the whole as tip.
    qv::spkit::fitWholeText(m_codeTxt, qv::spkit::wholeTextOf(m_codeTxt));
    // Fitted from the whole text, not from what the label shows, which may already be cut; a wider
    // row can then show more of it.
    qv::spkit::fitWholeText(m_ageTxt, qv::spkit::wholeTextOf(m_ageTxt));
    const int bottom = contentView()->height();
    // The check box's words ("Don't Remind Me Again") stop short of the cancel button.
    fitPromptBox(m_promBtn, QVLocalizedString("不再提醒"), 20, bottom - 34, std::max(0, w - 170 - 6 - 20));
    // At a content width of 300 cancel spans 130 to 200 and confirm 210 to 280, ending level with
    // the value column. The check box gets 104 points from 20, so it stops at 124, 6 short of
    // cancel.
    m_cancelBtn->setGeometry(w - 170, bottom - 34, 70, 24);
    m_affirmBtn->setGeometry(w - 90, bottom - 34, 70, 24);
}
