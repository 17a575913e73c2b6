/*
 * Puts a check box and a condition-order button in one row of a ticket and, while the box is
 * checked, lays a take-profit and stop-loss form over the ticket's right side. A click on either
 * button goes first to the disclosure gate, which calls back to toggle the form or open the
 * condition window. The ticket's values are not kept here: each step reads them anew through
 * stateProvider. The check mark and the form's visibility are separate states, so a form can be
 * hidden while its box stays checked. The form is built on first need and then reused, with its
 * security code remembered so that a change of security resets its legs.
 */
#include "trade/gates/QVAttachedOrderBox.h"

#include <QCoreApplication>

#include "core/base/QVLocalized.h"
#include "core/diagnostics/QVZHelper.h"
#include "data/theme/QVSkinThemeManager.h"
#include "trade/gates/QVRiskDisclosureGate.h"
#include "trade/gates/QVTakeProfitStopLossForm.h"
#include "models/trade/rules/QVDealCommon.h"
#include "ui/common/ThemeLookup.h"
#include "ui/controls/QVThemeColor.h"
#include "core/theme/QVAppFont.h"

#include <QHBoxLayout>
#include <QFontInfo>
#include <QLayout>
#include <QPainter>
#include <QPushButton>

#include <algorithm>

namespace {

// The check box's image, or a drawn box of the skin's colours where the skin has none.
QIcon checkImage(bool checked)
{
    const QIcon image = QVSkinThemeManager::shareSkinManager().imageForName(
        checked ? QStringLiteral("QVMarket_checkbox2_selected") : QStringLiteral("QVMarket_checkbox2"));
    if (!image.isNull())
        return image;
    // The drawing is 28 pixels square, twice the 14-pixel icon size set on the button, so it is
    // scaled down when shown.
    QPixmap pm(28, 28);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor accent = qv::themeColor(QStringLiteral("kTheme_btnc_h"));
    const QRectF box(3, 3, 22, 22);
    if (checked) {
        p.setPen(Qt::NoPen);
        p.setBrush(accent);
        p.drawRoundedRect(box, 4, 4);
        p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(8, 14), QPointF(12, 19), QPointF(20, 9)}));
    } else {
        p.setPen(QPen(qv::themeColor(QStringLiteral("kTheme_t_explain")), 2));
        p.setBrush(Qt::NoBrush);
        // Drawing the outline 1 pixel further in lets its 2-pixel pen end at the same 3 to 25
        // square that the checked box fills.
        p.drawRoundedRect(box.adjusted(1, 1, -1, -1), 4, 4);
    }
    return QIcon(pm);
}

// Room a word needs beside it: the check box's mark gap and margins; the entrance's padding and frame.
constexpr int kCheckExtra = 12;
// The style sheet in paintCheckBox uses 14 of these pixels: 6 of padding and 1 of border on each
// side. A wider padding there needs a larger number here.
constexpr int kEntryExtra = 18;

} // namespace

QVAttachedOrderBox::QVAttachedOrderBox(QWidget* ticket, QVRiskDisclosureGate* disclosures)
    : QWidget(ticket), m_ticket(ticket), m_disclosures(disclosures)
{
    setObjectName(QStringLiteral("attachedOrderBox"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    m_extConditionBtn = new QPushButton(this);
    m_extConditionBtn->setObjectName(QStringLiteral("extConditionBtn"));
    m_extConditionBtn->setFlat(true);
    m_extConditionBtn->setFocusPolicy(Qt::NoFocus);
    m_extConditionBtn->setIconSize(QSize(14, 14));
    m_firCondBtn = new QPushButton(QVLocalizedString("条件单入口"), this);
    m_firCondBtn->setObjectName(QStringLiteral("firCondBtn"));
    m_firCondBtn->setToolTip(QVLocalizedString("条件单入口"));
    m_firCondBtn->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(m_extConditionBtn);
    layout->addStretch(1);
    layout->addWidget(m_firCondBtn);
    connect(m_extConditionBtn, &QPushButton::clicked, this, [this] { extraConditionAction(); });
    connect(m_firCondBtn, &QPushButton::clicked, this, [this] { condOrderAction(); });
    // The gate's two callbacks are assigned, so a later box given the same gate would take them
    // over. Without a gate both buttons do nothing when clicked.
    if (m_disclosures) {
        m_disclosures->attachCondition = [this] { addOrderClickAction(); };
        m_disclosures->openCondOrder = [this] { creatCondOrderPopWindow(); };
    }
    // The sizes must be set before the first paintCheckBox, which writes m_fitPoints into the
    // style sheets. m_textPoints stays the upper limit, and m_fitPoints is the size now in use.
    m_textPoints = m_fitPoints = QFontInfo(font()).pixelSize();
    paintCheckBox();
    qv::followTheme(this, [this] { paintCheckBox(); });
}

void QVAttachedOrderBox::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitTexts();
}

void QVAttachedOrderBox::fitTexts()
{
    if (width() <= 0 || m_textPoints <= 0)
        return;
    const int spacing = layout() ? layout()->spacing() : 0;
    // Both words a pixel smaller at a time, down to 10 pixels, until the row holds them (the
    // check box with its mark, the entrance with its padding and frame); what 10 pixels cannot
    // hold ends in an ellipsis, with the whole word in its tip.
    const QString checkWord = QVLocalizedString("附加订单"), entryWord = QVLocalizedString("条件单入口");
    // Measures the row's width at one text size, counting only buttons that are not hidden.
    // isHidden is used because isVisible would be false for both until the ticket itself is shown.
    // Empty words give the fixed part alone: icon, padding and spacing.
    const auto need = [&](double points, const QString& a, const QString& b) {
        QFont f = font();
        qv::setFontPixels(f, points);
        const QFontMetrics m(f);
        int needed = 0, shown = 0;
        if (!m_extConditionBtn->isHidden()) {
            needed += m.horizontalAdvance(a) + m_extConditionBtn->iconSize().width() + kCheckExtra;
            ++shown;
        }
        if (!m_firCondBtn->isHidden()) {
            needed += m.horizontalAdvance(b) + kEntryExtra;
            ++shown;
        }
        return needed + spacing * std::max(0, shown - 1);
    };
    // A base size of 13 tries 13, 12, 11 and then 10; a base already at 10 or less is kept as it
    // is.
    double points = m_textPoints;
    while (points > 10 && need(points, checkWord, entryWord) > width())
        points -= 1;
    QString a = checkWord, b = entryWord;
    if (need(points, a, b) > width()) {
        // Each word keeps its share of the row.
        QFont f = font();
        qv::setFontPixels(f, points);
        const QFontMetrics m(f);
        // With 60 pixels of room and words 40 and 60 wide, the first gets 60 * 40 / 100 = 24 and
        // the second the remaining 36, including what the division rounds off.
        const int room = width() - need(points, QString(), QString());
        const int total = m.horizontalAdvance(checkWord) + m.horizontalAdvance(entryWord);
        const int roomA = total > 0 ? room * m.horizontalAdvance(checkWord) / total : 0;
        a = m.elidedText(checkWord, Qt::ElideRight, roomA);
        b = m.elidedText(entryWord, Qt::ElideRight, room - roomA);
    }
    m_extConditionBtn->setToolTip(a == checkWord ? QString() : checkWord);
    m_firCondBtn->setToolTip(entryWord);
    if (m_extConditionBtn->text() != a)
        m_extConditionBtn->setText(a);
    if (m_firCondBtn->text() != b)
        m_firCondBtn->setText(b);
    if (points == m_fitPoints)
        return;
    // paintCheckBox calls fitTexts again, so the new size is stored first: the second pass finds
    // the same size and returns above instead of recursing without end.
    m_fitPoints = points;
    paintCheckBox();
}

// attachForm made the view a child of the ticket. Unparenting it here keeps the ticket's own
// destruction from deleting it as a child after the form has gone.
QVAttachedOrderBox::~QVAttachedOrderBox()
{
    if (m_form && m_form->view())
        m_form->view()->setParent(nullptr);
}

// Without a provider this is a default state, so callers test its stock pointer before using it.
QVAttachedOrderBox::TicketState QVAttachedOrderBox::state() const
{
    return stateProvider ? stateProvider() : TicketState{};
}

void QVAttachedOrderBox::paintCheckBox()
{
    m_extConditionBtn->setIcon(checkImage(m_checked));
    // The word is set only while the button has none; otherwise each theme change would put the
    // whole word back over one that fitTexts had shortened.
    if (m_extConditionBtn->text().isEmpty())
        m_extConditionBtn->setText(QVLocalizedString("附加订单"));
    const QColor main = qv::themeColor(QStringLiteral("kTheme_t_main"));
    const QColor border = qv::themeColor(QStringLiteral("kTheme_line"));
    const QColor bg = qv::themeColor(QStringLiteral("kTheme_trade_txt_bg"));
    m_extConditionBtn->setStyleSheet(
        QStringLiteral("QPushButton{color:%1;border:none;background:transparent;text-align:left;font-size:%2px;}")
            .arg(main.name())
            .arg(m_fitPoints));
    m_firCondBtn->setStyleSheet(QStringLiteral("QPushButton{color:%1;background:%2;border:1px solid %3;border-radius:2px;"
                                               "padding:1px 6px;font-size:%4px;}")
                                    .arg(main.name(), bg.isValid() ? bg.name() : QStringLiteral("transparent"),
                                         border.isValid() ? border.name() : main.name())
                                    .arg(m_fitPoints));
    fitTexts();
}

bool QVAttachedOrderBox::allowed() const
{
    // Without a form to embed no order can carry legs here.
    if (!QVTakeProfitStopLossForm::factory() && !m_form)
        return false;
    return QVAttachedOrderRules::allowed(state().rules);
}

void QVAttachedOrderBox::setHiddenExtraBtn()
{
    const bool ok = allowed();
    m_extConditionBtn->setVisible(ok);
    fitTexts();
    if (!ok) {
        // Setting the mark to true first forces addOrderClickAction into its unchecking branch,
        // which hides the form, repaints the box and reports the new card size, even if the box
        // was not checked before.
        m_checked = true;
        addOrderClickAction();
    }
}

// Returns the row to unchecked for a fresh ticket. The form is only hidden, so the next check
// shows the same object again.
void QVAttachedOrderBox::initExtraCondition()
{
    setHiddenExtraBtn();
    m_checked = false;
    paintCheckBox();
    removeForm();
}

// Returns the existing form or makes one, and null when there is no factory or it yields nothing.
// The trade type is passed only at creation. Recording the code here keeps the next followStock
// from resetting a form that already has the right security.
QVTakeProfitStopLossForm* QVAttachedOrderBox::ensureForm()
{
    if (m_form)
        return m_form.get();
    const auto& factory = QVTakeProfitStopLossForm::factory();
    if (!factory)
        return nullptr;
    const TicketState s = state();
    m_form = factory(s.tradeType);
    if (!m_form)
        return nullptr;
    m_form->setIsBuy(s.rules.isBuy);
    if (s.stock)
        m_form->setStockItem(*s.stock);
    m_formCode = s.stock ? s.stock->securityCode() : QString();
    // The form's callbacks hold a guarded pointer, so one that fires after this box is destroyed
    // does nothing.
    QPointer<QVAttachedOrderBox> self(this);
    m_form->stopBlock = [self] {
        if (self)
            self->setStopProfitLossInitData();
    };
    m_form->initLookBlock = [self] {
        if (self && self->m_ticket)
            self->m_ticket->update();
    };
    m_form->placeOrderBlock = [self] {
        if (self && self->placedOrder)
            self->placedOrder();
    };
    return m_form.get();
}

// The width is worked out here and kept until the next attach. m_formShown must be true before
// placeForm, which otherwise returns at once, and show comes last because Qt hides a widget when
// it moves to a new parent.
void QVAttachedOrderBox::attachForm(bool reattach)
{
    QVTakeProfitStopLossForm* form = ensureForm();
    if (!form || !form->view() || !m_ticket)
        return;
    const TicketState s = state();
    m_formWidth = QVAttachedOrderRules::formWidth(s.isFastTrade, reattach, m_ticket->width(), crossLineX);
    form->view()->setParent(m_ticket);
    m_formShown = true;
    placeForm();
    form->view()->show();
}

void QVAttachedOrderBox::placeForm()
{
    if (!m_formShown || !m_form || !m_form->view() || !m_ticket)
        return;
    // Flush with the right edge: a ticket 600 by 300 with a form width of 250 and a formTop of 40
    // gives x 350, y 40 and height 260. A ticket shorter than formTop gives height 0, not a
    // negative one.
    m_form->view()->setGeometry(m_ticket->width() - m_formWidth, formTop, m_formWidth,
                                std::max(0, m_ticket->height() - formTop));
}

void QVAttachedOrderBox::removeForm()
{
    if (m_form && m_form->view())
        m_form->view()->hide();
    m_formShown = false;
}

int QVAttachedOrderBox::formWidthShown() const
{
    // m_formWidth keeps its last value after the form is hidden, so the flag decides.
    return m_formShown ? m_formWidth : 0;
}

// The mark does not change here, for checking or unchecking; it changes when the gate calls
// attachCondition.
void QVAttachedOrderBox::extraConditionAction()
{
    if (m_disclosures)
        m_disclosures->start(QVRiskDisclosureRouter::Attached);
}

void QVAttachedOrderBox::addOrderClickAction()
{
    const TicketState s = state();
    // Checking needs an order type that may carry legs and a form that can be made; if either
    // fails, the click leaves the box unchecked. ensureForm stands last so that no form is built
    // for a type that cannot use it.
    if (!m_checked && QVAttachedOrderRules::typeMayCarryLegs(s.rules.entrustType) && ensureForm()) {
        m_form->setSupportAfBf(s.supportAfBf);
        m_form->setEntrustType(s.rules.entrustType);
        if (s.stock) {
            followStock();
            m_form->changeStockJudgeGrayAllow(*s.stock);
        }
        attachForm(false);
        // Set only now: followStock above still sees an unchecked box and leaves
        // changeStockJudgeGrayAllow to this method, so it runs once.
        m_checked = true;
    } else {
        m_checked = false;
        removeForm();
    }
    paintCheckBox();
    styleChangeCallBack();
}

void QVAttachedOrderBox::followStock()
{
    if (!m_form)
        return;
    const TicketState s = state();
    const QString code = s.stock ? s.stock->securityCode() : QString();
    if (code == m_formCode)
        return;
    // The code is stored even when there is no security. Going from one security to none and back
    // therefore counts as a change and clears the legs.
    m_formCode = code;
    if (!s.stock)
        return;
    // Legs typed for the previous security never carry over to this one.
    m_form->setStockItem(*s.stock);
    m_form->initStopProfitLossType();
    if (m_checked)
        m_form->changeStockJudgeGrayAllow(*s.stock);
}

// Brings the form in line after the ticket's side, type or security changes. followStock and
// setHiddenExtraBtn run first because the latter may clear the mark that the branches below test.
// Where short selling is supported the order type decides; elsewhere only a buy shows the form.
// The branches hide the form without clearing the mark, so switching back shows it again.
void QVAttachedOrderBox::setExtOrderAction()
{
    followStock();
    setHiddenExtraBtn();
    const TicketState s = state();
    const bool mayCarry = QVAttachedOrderRules::typeMayCarryLegs(s.rules.entrustType);
    if (s.rules.marketSupportsShort) {
        if (mayCarry && m_checked)
            attachForm(true);
        else if (!mayCarry)
            removeForm();
    } else if (s.rules.isBuy && m_checked) {
        if (m_form)
            m_form->setEntrustType(s.rules.entrustType);
        attachForm(true);
    } else {
        removeForm();
    }
    styleChangeCallBack();
}

void QVAttachedOrderBox::styleChangeCallBack()
{
    emit moduleSizeChanged(QVAttachedOrderRules::cardSize(state().rules.showType, m_checked));
    // The ticket lays its rows out again around the form (and repaints).
    if (m_ticket)
        QCoreApplication::postEvent(m_ticket, new QEvent(QEvent::LayoutRequest));
}

// True tells the caller to stop the order, false to go on. 1000 is the answer for the confirm
// button; with no ask function the answer is 1001, so the order stops.
bool QVAttachedOrderBox::pairDirectionExtCondCheck(bool clickedBuy)
{
    const TicketState s = state();
    if (!QVAttachedOrderRules::needsSideConfirm(s.rules, m_checked, clickedBuy))
        return false;
    const int answer = ask ? ask(QVLocalizedString(QVAttachedOrderRules::kSideConfirm), QVLocalizedString("提示"),
                                 {QVLocalizedString("确认"), QVLocalizedString("取消")})
                           : 1001;
    if (answer == 1000) {
        addOrderClickAction(); // unchecks: the order goes on without legs
        return false;
    }
    return true;
}

bool QVAttachedOrderBox::supportProfitLossDeal() const
{
    return m_checked && m_form && !m_form->judgeScreenDate();
}

// True means the form has been given the order; false means nothing was handed over. Security,
// cash and session support are set before setEntrustModel, so the form already holds current
// values when the order arrives.
bool QVAttachedOrderBox::takeAttachedRoad(const StockEntrustRequest& order)
{
    if (!allowed() || !supportProfitLossDeal())
        return false;
    const TicketState s = state();
    if (s.stock)
        m_form->setStockItem(*s.stock);
    m_form->setEnableBalance(s.cashAvailableAmount);
    m_form->setSupportAfBf(s.supportAfBf);
    m_form->setEntrustModel(order);
    return true;
}

void QVAttachedOrderBox::setStopProfitLossInitData()
{
    if (m_checked && m_form) {
        QString price = state().price;
        // Grouping commas are removed, so "1,234.50" reaches the form as "1234.50".
        price.remove(u',');
        m_form->setCurrentPrice(price);
    }
}

void QVAttachedOrderBox::condOrderAction()
{
    if (m_disclosures)
        m_disclosures->start(QVRiskDisclosureRouter::CondOrder);
}

// Reached through the gate's openCondOrder callback. The state is read at this point, so the
// window gets the security and trade type the ticket has now, not those at the click.
void QVAttachedOrderBox::creatCondOrderPopWindow()
{
    QVZHelper::defaultHelper().dataCollectForKey(QStringLiteral("Trade_cond_entrance"));
    const TicketState s = state();
    // A ticket without a security yet (an A-share page opens on none) opens the window empty:
    // the user types the code there.
    if (showCondOrder)
        showCondOrder(s.stock ? *s.stock : QVStockItem(), {{QStringLiteral("tradeType"), s.tradeType},
                                 {QStringLiteral("palceOrderType"), 0},
                                 {QStringLiteral("orderType"), 0}});
}
