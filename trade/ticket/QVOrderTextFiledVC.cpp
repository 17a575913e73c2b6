/*
 * Builds one entry box of an order ticket: a line edit inside a painted border, with buttons
 * chosen by the kind given at construction. Code and choice boxes get an arrow, the other kinds a
 * minus, a plus and a lock. Typed text of those other kinds runs through m_filter before the
 * delegate hears of it, while setStringValue formats text set by the program. Buttons, wheel and
 * special keys change no value here; they are handed to the delegate, which is looked up at each
 * use and may be gone. layoutParts places everything and ends by fitting the font.
 */
#include "trade/ticket/QVOrderTextFiledVC.h"

#include <QFontMetrics>

#include "core/base/QVLocalized.h"
#include "trade/rules/QVTradeMaskView.h"
#include "trade/ticket/TicketGlyphs.h"
#include "ui/common/ThemeLookup.h"
#include "ui/controls/QVThemeColor.h"
#include "core/theme/QVAppFont.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QToolButton>
#include <QWheelEvent>

namespace {

// No focus for the buttons: a click on one leaves the caret and the keyboard in the field being
// edited.
QToolButton* makeButton(QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QStringLiteral("QToolButton{border:none;background:transparent;}"));
    return b;
}

} // namespace

QVOrderTextFiledVC* QVOrderTextFiledVC::createOrderTextFiledWithType(int kind, int tradeType, QWidget* parent)
{
    return new QVOrderTextFiledVC(kind, tradeType, parent);
}

QVOrderTextFiledVC::QVOrderTextFiledVC(int kind, int tradeType, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVOrderTextFiledVC"));
    setTradeType(tradeType);
    m_filter.config().kind = kind;

    m_field = new TextFiledCursorSet(this);
    m_field->setFrame(false);
    m_field->setResponDelegate(this);
    m_field->installEventFilter(this);
    m_field->setStyleSheet(QStringLiteral("QLineEdit{background:transparent;border:none;}"));
    QFont f = font();
    qv::setFontPixels(f, 12);
    m_baseFont = f;
    m_field->setFont(f);
    // Qt sends textEdited for the user's edits alone, but textChanged for setText as well, so the
    // font is refitted however the text came in.
    connect(m_field, &QLineEdit::textEdited, this, &QVOrderTextFiledVC::textEdited);
    connect(m_field, &QLineEdit::textChanged, this, [this] { fitTextToField(); });

    // The buttons of the branch not taken stay null, which is why shared code tests them first.
    // layoutParts uses them untested, but inside the same split by kind.
    if (kind == kCode || kind == kChoice) {
        m_arrowBtn = makeButton(this);
        connect(m_arrowBtn, &QToolButton::clicked, this, [this] {
            // applyEnabled does not disable the arrow, so the click has to check m_enabled itself.
            if (m_enabled)
                if (auto* d = m_delegate.get())
                    d->stockDealTypeChange(this);
        });
        if (kind == kChoice) {
            m_field->setReadOnly(true);
            // The preset order type: trade types 1 to 3 start with the plain limit order, any
            // other, such as 0, with the enhanced one.
            m_field->setText(QVLocalizedString(tradeType >= 1 && tradeType <= 3 ? "限价单" : "增强限价单"));
            m_field->installEventFilter(this);
        }
    } else {
        m_minBtn = makeButton(this);
        m_addBtn = makeButton(this);
        connect(m_minBtn, &QToolButton::clicked, this, [this] { stepperClicked(false); });
        connect(m_addBtn, &QToolButton::clicked, this, [this] { stepperClicked(true); });
        m_lockBtn = makeButton(this);
        if (kind == kPrice)
            m_lockBtn->setToolTip(QVLocalizedString("价格锁"));
        else if (kind == kQuantity)
            m_lockBtn->setToolTip(QVLocalizedString("数量锁"));
        // Reported without a look at m_enabled: the lock still answers while the box is disabled.
        connect(m_lockBtn, &QToolButton::clicked, this, [this] {
            if (auto* d = m_delegate.get())
                d->lockClickActionCallBack(this, textFiledType());
        });
    }
    setMinimumHeight(26);
    applyColors();
    qv::followTheme(this, [this] { applyColors(); });
    layoutParts();
}

void QVOrderTextFiledVC::applyColors()
{
    // The focused field keeps its highlight.
    m_borderColor = qv::themeColor(m_field->hasFocus() ? QStringLiteral("kTheme_f_high")
                                                       : QStringLiteral("kTheme_trade_borderColor"));
    m_field->setTextColor(qv::themeColor(QStringLiteral("kTheme_t_main")));
    // Disabled text takes the normal text colour instead of the palette's grey, so a held value
    // stays readable over the grey cover.
    QPalette disabled = m_field->palette();
    disabled.setColor(QPalette::Disabled, QPalette::Text, qv::themeColor(QStringLiteral("kTheme_t_main")));
    m_field->setPalette(disabled);
    // Setting the same placeholder again renews its colour, which setPlaceholderString takes from
    // the theme.
    if (!m_field->placeholderText().isEmpty())
        setPlaceholderString(m_field->placeholderText());
    const QColor glyph = qv::themeColor(QStringLiteral("kTheme_t_main"));
    const int kind = textFiledType();
    if (m_arrowBtn)
        m_arrowBtn->setIcon(qv::ticketIcon(QStringLiteral("QVStock_fold_down"), qv::TicketGlyph::ArrowDown, glyph));
    if (m_minBtn)
        m_minBtn->setIcon(qv::ticketIcon(QStringLiteral("QVTrade_min"), qv::TicketGlyph::Minus, glyph));
    if (m_addBtn)
        m_addBtn->setIcon(kind == kPrice || kind == kQuantity
                              ? qv::ticketIcon(QStringLiteral("QVTrade_add"), qv::TicketGlyph::Plus, glyph)
                              : qv::ticketIcon(QStringLiteral("QVLogin_check"), qv::TicketGlyph::Plus, glyph));
    if (m_lockBtn && kind == kPrice)
        m_lockBtn->setIcon(qv::ticketIcon(QStringLiteral("QVTrade_priceLock"), qv::TicketGlyph::PriceLock, glyph));
    else if (m_lockBtn && kind == kQuantity)
        m_lockBtn->setIcon(qv::ticketIcon(QStringLiteral("QVTrade_pos"), qv::TicketGlyph::QuantityLock, glyph));
    update();
}

QVOrderTextFiledVC::~QVOrderTextFiledVC() = default;

// The filter takes over whatever trade type is given, but the market changes for 0 to 3 alone: 2
// gives market 2, 3 gives market 0, and -1 keeps the market set before.
void QVOrderTextFiledVC::setTradeType(int tradeType)
{
    m_filter.config().tradeType = tradeType;
    static const int markets[] = {0, 1, 2, 0};
    if (tradeType >= 0 && tradeType < 4)
        m_marketType = markets[tradeType];
}

// In code and choice boxes this same flag shows the arrow, as they have no lock.
void QVOrderTextFiledVC::setNeedLock(bool on)
{
    m_needLock = on;
    layoutParts();
}

// For kinds other than kOther this changes the filter's setting and lays out again, without
// touching the plus button's look.
void QVOrderTextFiledVC::setNeedPercent(bool on)
{
    m_filter.config().needPercent = on;
    if (m_addBtn && textFiledType() == kOther) {
        m_addBtn->setVisible(on);
        // A tool button in its default style shows its text only while it has no icon, so the icon
        // must go for the "%" to appear.
        m_addBtn->setIcon(QIcon());
        m_addBtn->setText(on ? QStringLiteral("%") : QString());
    }
    layoutParts();
}

// Hides QWidget's non-virtual setEnabled: the widget itself stays enabled for Qt, and a call
// through a QWidget pointer would bypass m_enabled and the grey cover.
void QVOrderTextFiledVC::setEnabled(bool on)
{
    m_enabled = on;
    applyEnabled();
}

void QVOrderTextFiledVC::applyEnabled()
{
    m_field->setEnabled(m_enabled);
    if (m_minBtn)
        m_minBtn->setEnabled(m_enabled);
    if (m_addBtn)
        m_addBtn->setEnabled(m_enabled);
    if (m_enabled) {
        delete m_greyView;
        m_greyView = nullptr;
    } else {
        if (!m_greyView)
            m_greyView = new QVTradeMaskView(qv::ThemeColor::named(QStringLiteral("kTheme_bgView")), this);
        // The grey lies under the text: a disabled field still shows what it holds.
        m_greyView->show();
        m_greyView->stackUnder(m_field);
    }
    // A newly made cover has no useful geometry until layoutParts stretches it over the box.
    layoutParts();
    update();
}

// Relies on the order of the kinds: from kPrice on the text is returned stripped, below it as
// typed. displayedText gives the shown form for all kinds.
QString QVOrderTextFiledVC::stringValue() const
{
    const QString t = m_field->text();
    return textFiledType() >= kPrice ? qv::OrderInputFilter::strip(t) : t;
}

QString QVOrderTextFiledVC::displayedText() const
{
    return m_field->text();
}

// From kPrice on the value is stripped before it is formatted, so callers may pass it plain or
// already formatted. An empty value clears the field without going through the filter.
void QVOrderTextFiledVC::setStringValue(const QString& value)
{
    const QString shown =
        value.isEmpty() ? QString() : textFiledType() >= kPrice ? m_filter.display(qv::OrderInputFilter::strip(value)) : value;
    // The text shown already stays as it is: setting it again would drop the user's selection and
    // caret (a late fill of the same quantity under a select-all turned the next key into an edit
    // of the last digit).
    if (shown != m_field->text()) {
        m_settingText = true;
        m_field->setText(shown);
        m_settingText = false;
    }
    // Done even when the text did not change, so the filter's next edit starts from what the field
    // shows.
    m_filter.beginEditing(m_field->text());
}

void QVOrderTextFiledVC::setPlaceholderString(const QString& text)
{
    m_field->setPlaceholderText(text);
    QPalette pal = m_field->palette();
    pal.setColor(QPalette::PlaceholderText, qv::themeColor(QStringLiteral("kTheme_t_edit_def")));
    m_field->setPalette(pal);
}

// The wanted font is kept apart from the field's own, which fitTextToField may have shrunk.
// Measuring from m_baseFont lets the text grow back once there is room.
void QVOrderTextFiledVC::setFont(const QFont& font)
{
    m_baseFont = font;
    m_field->setFont(font);
    fitTextToField();
}

double QVOrderTextFiledVC::basePixels() const
{
    return qv::fontPixels(m_baseFont);
}

int QVOrderTextFiledVC::widthShowingWhole(const QString& text, double points) const
{
    QFont f = m_baseFont;
    qv::setFontPixels(f, points);
    // As layoutParts lays out a code field: a pixel on the right, the arrow, the field's left
    // inset of 6, and the line edit's own side margins and cursor (fitTextToField's 6).
    const int arrow = m_needLock ? kAdornmentWidth : 0;
    // A text 80 wide without the arrow gives 94. layoutParts then makes the field 94 - 1 - 6 = 87
    // wide and fitTextToField finds 81 of room, one pixel to spare.
    return QFontMetrics(f).horizontalAdvance(text) + 1 + arrow + 6 + 6 + 1;
}

void QVOrderTextFiledVC::fitTextToField()
{
    // A number wider than the field would scroll and show only its tail ("82.550" as ".550" under
    // a clipped digit): the font steps down, to 8 points at the least, until the whole text fits.
    const QString text = m_field->text().isEmpty() ? m_field->placeholderText() : m_field->text();
    // The line edit's own side margins and its cursor.
    const int room = m_field->width() - 6;
    // Starts from the base font at every call and goes down by 0.5. Without room, or with a base
    // of 8 or less, the base font stays; a text too wide even at 8 is still cut.
    QFont f = m_baseFont;
    if (room > 0 && !text.isEmpty() && qv::fontPixels(f) > 0)
        while (qv::fontPixels(f) > 8 && QFontMetrics(f).horizontalAdvance(text) > room)
            qv::setFontPixels(f, std::max(8.0, qv::fontPixels(f) - 0.5));
    if (m_field->font() != f)
        m_field->setFont(f);
}

void QVOrderTextFiledVC::becomeFirstResponder()
{
    m_field->setFocus(Qt::OtherFocusReason);
}

void QVOrderTextFiledVC::resignFirstResponder()
{
    if (m_field->hasFocus())
        m_field->clearFocus();
}

bool QVOrderTextFiledVC::hasEditingFocus() const
{
    return m_field->hasFocus();
}

// Lasts until the next applyColors, which chooses the border again by focus and theme.
void QVOrderTextFiledVC::setBorderColor(const QColor& color)
{
    m_borderColor = color;
    update();
}

void QVOrderTextFiledVC::textEdited(const QString& text)
{
    if (m_settingText)
        return;
    const int kind = textFiledType();
    // Code and choice texts are reported as they are, without the filter.
    if (kind == kCode || kind == kChoice) {
        if (auto* d = m_delegate.get())
            d->controlTextFiledDidChange(this);
        return;
    }
    const auto r = m_filter.filter(text, m_field->cursorPosition());
    m_settingText = true;
    // setText moves the cursor to the end, so an unchanged text is not written again, and after a
    // rewrite the caret is put back where the filter says, clamped to the new length. A negative
    // caret leaves the cursor alone.
    if (m_field->text() != r.text)
        m_field->setText(r.text);
    if (r.caret >= 0)
        m_field->setCursorPosition(std::min<int>(r.caret, int(r.text.size())));
    m_settingText = false;
    // Reported last, so a delegate that reads stringValue gets the filtered text.
    if (r.report)
        if (auto* d = m_delegate.get())
            d->controlTextFiledDidChange(this);
}

void QVOrderTextFiledVC::stepperClicked(bool plus)
{
    const int kind = textFiledType();
    // With a percent box the plus button is just the "%" sign, so clicks do nothing.
    if (kind == kOther && needPercent())
        return;
    // Codes for the delegate: 0 and 1 are price down and up, 2 and 3 quantity down and up.
    int code = 0;
    if (kind == kPrice)
        code = plus ? 1 : 0;
    else if (kind == kQuantity)
        code = plus ? 3 : 2;
    if (auto* d = m_delegate.get())
        d->dealTextFiledMinAddAction(this, code);
}

void QVOrderTextFiledVC::scrollWheel(qint64 timestampMs, double deltaY)
{
    // Events too close to the last one accepted are dropped, and a dropped event does not move
    // m_lastScrollTime, so steady scrolling still steps once per interval. The zero start value
    // lets the first event through.
    if (timestampMs - m_lastScrollTime < kScrollIntervalMs && m_lastScrollTime != 0)
        return;
    m_lastScrollTime = timestampMs;
    if (auto* d = m_delegate.get())
        d->textFiledScrollWheelWithUpAndDownAction(this, deltaY < 0);
}

void QVOrderTextFiledVC::wheelEvent(QWheelEvent* event)
{
    // The sign is turned: a wheel rolled away from the user gives +120, arrives as -120 and is
    // reported as true, like the Up key.
    scrollWheel(qint64(event->timestamp()), -event->angleDelta().y());
    // Accepting keeps a scroll area around the ticket from moving too.
    event->accept();
}

// Sees the field's events before the line edit does. True swallows an event; false lets the line
// edit handle it after the delegate was told.
bool QVOrderTextFiledVC::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_field) {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            // The order type's field is a menu: Space, Return and the arrows open it.
            if (textFiledType() == kChoice && m_enabled && !(key->modifiers() & ~Qt::KeypadModifier)
                && (key->key() == Qt::Key_Space || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter
                    || key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
                if (auto* d = m_delegate.get())
                    d->stockDealTypeChange(this);
                return true;
            }
            // Return and Backspace still reach the line edit, so at Backspace the delegate sees
            // the text before the deletion. Up and Down end here.
            switch (key->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                if (auto* d = m_delegate.get())
                    d->insertNewlineCommandSelector(this);
                return false;
            case Qt::Key_Up:
            case Qt::Key_Down:
                if (auto* d = m_delegate.get())
                    d->textFiledMoveUpAndDownAction(this, key->key() == Qt::Key_Up);
                return true;
            case Qt::Key_Backspace:
                if (textFiledType() == kCode)
                    if (auto* d = m_delegate.get())
                        d->deleteBackward(this);
                return false;
            default: break;
            }
        } else if (event->type() == QEvent::FocusIn) {
            // Editing starts from the text present when the focus arrives.
            m_filter.beginEditing(m_field->text());
        } else if (event->type() == QEvent::MouseButtonPress && textFiledType() == kChoice && m_enabled) {
            if (auto* d = m_delegate.get())
                d->stockDealTypeChange(this);
            return true;
        } else if (event->type() == QEvent::Wheel) {
            wheelEvent(static_cast<QWheelEvent*>(event));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void QVOrderTextFiledVC::txtFieldDidBecomeFirstResponder(TextFiledCursorSet*)
{
    if (auto* d = m_delegate.get())
        d->txtFieldDidBecomeFirstResponder(this);
}

void QVOrderTextFiledVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutParts();
}

void QVOrderTextFiledVC::layoutParts()
{
    const int h = height();
    const int kind = textFiledType();
    int right = width() - 1;
    // Where the grey cover ends: left of the lock or arrow, which stays uncovered in a disabled
    // box.
    int coverRight = right;
    if (kind == kCode || kind == kChoice) {
        const int w = m_needLock ? kAdornmentWidth : 0;
        if (m_arrowBtn) {
            m_arrowBtn->setGeometry(right - w, 1, w, h - 2);
            m_arrowBtn->setVisible(w > 0);
        }
        right -= w;
        coverRight = right;
        m_field->setGeometry(6, 1, std::max(0, right - 6), h - 2);
    } else {
        const int lockW = (m_needLock && kind != kOther) ? kAdornmentWidth : 0;
        m_lockBtn->setGeometry(right - lockW, 1, lockW, h - 2);
        m_lockBtn->setVisible(lockW > 0);
        right -= lockW;
        coverRight = right;
        // Narrow fields (a ticket card in a panel) keep more of their width for the number.
        const int stepper = right < 4 * kStepperWidth + 40 ? kNarrowStepperWidth : kStepperWidth;
        int addW = stepper;
        int minW = stepper;
        // The minus button of this kind is a blank margin of 5. At width 120 without percent,
        // right is 119 and the field starts at 6 with a width of 113, ending at 119.
        if (kind == kOther) {
            minW = 5;
            addW = needPercent() ? stepper : 0;
            m_minBtn->setIcon(QIcon());
        }
        m_addBtn->setGeometry(right - addW, 1, addW, h - 2);
        m_addBtn->setVisible(addW > 0);
        right -= addW;
        m_minBtn->setGeometry(1, 1, minW, h - 2);
        m_field->setGeometry(1 + minW, 1, std::max(0, right - minW - 1), h - 2);
        m_field->setAlignment(Qt::AlignCenter);
    }
    if (m_greyView)
        m_greyView->setGeometry(0, 0, std::max(0, coverRight), h);
    // Must come last, since the fit measures the field's final width.
    fitTextToField();
}

void QVOrderTextFiledVC::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inwards, so the one-pixel border falls on whole pixels and is not cut at the
    // edge.
    QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(m_borderColor, 1));
    p.setBrush(qv::themeColor(QStringLiteral("kTheme_trade_txt_bg")));
    p.drawRoundedRect(r, 2, 2);
    const int kind = textFiledType();
    // The divider takes its place from the lock button, so it follows whatever layoutParts last
    // set.
    if ((kind == kPrice || kind == kQuantity) && m_needLock && m_lockBtn) {
        p.setPen(qv::themeColor(QStringLiteral("kTheme_deal_board")));
        const int x = m_lockBtn->geometry().left();
        p.drawLine(x, 4, x, height() - 4);
    }
}
