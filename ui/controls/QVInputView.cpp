/*
 * Runs a numeric entry row and passes its events to a delegate, which is fetched and tested for
 * null at each use. Each text change goes through textChanged, which remembers the text if it is a
 * number and then tells the delegate. Losing focus and clicking a button both go through
 * validateText first, so a refused text is replaced before the delegate hears of the event.
 * Half-typed input is therefore tolerated while the user is still editing.
 */
#include "ui/controls/QVInputView.h"

#include "data/theme/QVSkinThemeManager.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QToolButton>

namespace {
QColor skin(const char* name)
{
    return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name));
}
} // namespace

QVInputView::QVInputView(QWidget* parent) : QWidget(parent)
{
    m_titleLabel = new QLabel(this);
    m_tfBgView = new QWidget(this);
    m_tfBgView->setAutoFillBackground(true);
    m_textfield = new TextFiledCursorSet(m_tfBgView);
    m_textfield->setFrame(false);
    m_textfield->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_minusBtn = new QToolButton(this);
    m_minusBtn->setText(QStringLiteral("\u2212"));
    m_minusBtn->setProperty("tag", kMinusTag);
    m_addBtn = new QToolButton(this);
    m_addBtn->setText(QStringLiteral("+"));
    m_addBtn->setProperty("tag", kPlusTag);
    for (QToolButton* b : {m_minusBtn, m_addBtn}) {
        b->setAutoRaise(true);
        // A click on a button leaves the focus in the field, so no focus loss triggers the check;
        // btnClickEvent has to validate the text itself.
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QToolButton::clicked, this, [this, b] { btnClickEvent(b); });
    }

    m_boxLayout = new QHBoxLayout(m_tfBgView);
    m_boxLayout->setContentsMargins(4, 0, 4, 0);
    m_boxLayout->addWidget(m_textfield);

    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(4);
    m_layout->addWidget(m_titleLabel);
    m_layout->addWidget(m_minusBtn);
    m_layout->addWidget(m_tfBgView, 1);
    m_layout->addWidget(m_addBtn);

    // The field reports focus changes to this view through a plain callback interface, which the
    // destructor has to detach again.
    m_textfield->setResponDelegate(this);
    connect(m_textfield, &QLineEdit::textChanged, this, &QVInputView::textChanged);
    connect(&QVSkinThemeManager::shareSkinManager(), &QVSkinThemeManager::themeChanged, this,
            &QVInputView::applyColors);
    // The signal covers later theme changes only, so the first colours are set here.
    applyColors();
}

QVInputView::~QVInputView()
{
    // The field is a child and is destroyed by the base class, after this class's own part is
    // gone. Detaching it first keeps a late focus report from reaching a dead object.
    m_textfield->setResponDelegate(nullptr);
}

void QVInputView::applyColors()
{
    QPalette title = m_titleLabel->palette();
    title.setColor(QPalette::WindowText, skin("kTheme_t_main"));
    m_titleLabel->setPalette(title);
    QPalette box = m_tfBgView->palette();
    box.setColor(QPalette::Window, skin("kTheme_edit_bg"));
    m_tfBgView->setPalette(box);
    for (QToolButton* b : {m_minusBtn, m_addBtn}) {
        QPalette p = b->palette();
        p.setColor(QPalette::ButtonText, skin("kTheme_t_main"));
        b->setPalette(p);
    }
}

void QVInputView::setTfBgViewWidth(int width)
{
    m_tfBgView->setFixedWidth(width);
}

void QVInputView::setTfLeadingWidth(int width)
{
    QMargins m = m_boxLayout->contentsMargins();
    m.setLeft(width);
    m_boxLayout->setContentsMargins(m);
}

void QVInputView::setTitleLeadingWidth(int width)
{
    QMargins m = m_layout->contentsMargins();
    m.setLeft(width);
    m_layout->setContentsMargins(m);
}

bool QVInputView::isNumberText(const QString& text)
{
    // Digits are needed on at least one side of the point: "+1.5", "5." and ".5" match, while "",
    // "-", "1e3" and "1,000" do not. Surrounding blanks are ignored.
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
    return number.match(text.trimmed()).hasMatch();
}

void QVInputView::setText(const QString& text)
{
    m_textfield->setText(text);
    // Stored here as well because the field emits no textChanged when its text stays the same or
    // its signals are blocked. Text that is not a number is still shown, but the earlier number
    // remains the one to return to.
    if (isNumberText(text))
        m_lastValid = text.trimmed();
}

void QVInputView::textChanged()
{
    const QString text = m_textfield->text();
    // Typing "12x" stores "1", then "12", and leaves "12" in place at the "x".
    if (isNumberText(text))
        m_lastValid = text.trimmed();
    if (auto* d = delegate())
        d->textfieldTextDidChange(this, m_textfield);
}

bool QVInputView::validateText()
{
    const QString text = m_textfield->text();
    if (isNumberText(text))
        return true;
    // Not a number: the last valid value comes back and the owner is told what was refused.
    const QSignalBlocker block(m_textfield);
    // With signals blocked, putting the value back does not reach the delegate as an ordinary text
    // change. Before any number has been entered the stored value is empty, so the field is
    // emptied; an empty field is itself refused.
    m_textfield->setText(m_lastValid);
    if (auto* d = delegate())
        d->inputViewDidRejectText(this, text);
    return false;
}

void QVInputView::txtFieldDidBecomeFirstResponder(TextFiledCursorSet* field)
{
    if (auto* d = delegate())
        d->txtFieldDidBecomeFirstResponder(this, field);
}

void QVInputView::txtFieldDidResignFirstResponder(TextFiledCursorSet* field)
{
    // validateText calls the delegate, which may delete this view. The guarded pointer then reads
    // null and the second notification is skipped.
    QPointer<QVInputView> self(this);
    validateText();
    if (!self)
        return;
    if (auto* d = delegate())
        d->txtFieldDidResignFirstResponder(this, field);
}

void QVInputView::btnClickEvent(QToolButton* button)
{
    if (!button)
        return;
    QPointer<QVInputView> self(this);
    // Validating first lets the delegate step from the restored value: with "12x" in the field,
    // plus puts "12" back, reports the refusal and then sends tag 3.
    validateText();
    if (!self)
        return;
    if (auto* d = delegate())
        d->btnClickEvent(this, button->property("tag").toInt());
}

void QVInputView::disableAddAndMinusBtn()
{
    m_minusBtn->setEnabled(false);
    m_addBtn->setEnabled(false);
}

void QVInputView::enableAddAndMinusBtn()
{
    m_minusBtn->setEnabled(true);
    m_addBtn->setEnabled(true);
}

void QVInputView::addClickGesture()
{
    if (m_clickGesture)
        return;
    // Set once and not cleared, so repeated calls leave the installed filter as it is.
    m_clickGesture = true;
    m_textfield->installEventFilter(this);
}

bool QVInputView::eventFilter(QObject* watched, QEvent* event)
{
    // Counts as a click only if the left button is released inside the field, so dragging out
    // cancels it. The event is passed on afterwards, and the field still handles the release
    // itself.
    if (watched == m_textfield && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && m_textfield->isEnabled()
            && m_textfield->rect().contains(mouse->position().toPoint())) {
            if (auto* d = delegate())
                d->textfieldDidClick(this, m_textfield);
        }
    }
    return QWidget::eventFilter(watched, event);
}
