/*
 * Builds one row of a strategy filter: a condition's name and a lower and upper bound, edited as
 * two text fields for a number range or two date buttons for a date range. Edits go into the
 * shared condition model first, and the delegate is then told: 0.2 s later for typed text, at once
 * for picked dates. Box colours are derived from the text on display, so text or titles must be
 * set before the colours are applied. An input pointer is null when the row's type does not use
 * it, which is why the methods test for it.
 */
#include "ui/strategy/QVStrategyConditionTextFieldView.h"
#include "data/clock/QVTimestamper.h"

#include "core/base/QVLocalized.h"
#include "data/security/QVMarketTool.h"
#include "models/strategy/QVStockPickerRules.h"
#include "ui/controls/QVButton.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVPopWindow.h"
#include "ui/controls/QVTipLabel.h"
#include "core/theme/QVAppFont.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>

namespace {

// These are theme keys, not colours. They are looked up when applied, so a theme switch only needs
// another pass of applyBoxColors.
const QString kBorder = QStringLiteral("kTheme_trade_borderColor");
const QString kEditingBorder = QStringLiteral("kTheme_f_high");
const QString kEmptyBg = QStringLiteral("kTheme_trade_txt_bg");
const QString kEmptyText = QStringLiteral("kTheme_t_main");
const QString kFilledBg = QStringLiteral("kTheme_f_focus");
const QString kFilledText = QStringLiteral("kTheme_t_inverse");

QFont rowFont(double points)
{
    QFont f;
    qv::setFontPixels(f, points);
    return f;
}

// The name's font: 12 points, or down to 9 when the name would not fit the given width (then
// cut at its tail).
void fitRowNameLabel(QVTipLabel* label, int width)
{
    // Each call starts again from 12, so a row that becomes wider gets its larger font back. A
    // zero or negative width simply runs the loop down to 9.
    QFont f = rowFont(12);
    const QString text = label->text();
    while (qv::fontPixels(f) > 9 && QFontMetrics(f).horizontalAdvance(text) > width)
        qv::setFontPixels(f, qv::fontPixels(f) - 0.5);
    // Setting a font makes a widget update itself, so an unchanged one is left alone during
    // repeated resizes.
    if (label->font() != f)
        label->setFont(f);
}

} // namespace

// Number range only. The constructor shows the model's name; the bounds and the tip reach the row
// through setModel.
QVStrategyConditionTextFieldView* QVStrategyConditionTextFieldView::conditionTextFieldViewWithModel(
    const QVStrategyConditionModelPtr& model, QWidget* parent)
{
    return new QVStrategyConditionTextFieldView(kNumberRange, model, parent);
}

// The row starts without a model. Until setModel supplies one, typed text and picked dates are
// dropped by the null checks in their handlers.
QVStrategyConditionTextFieldView* QVStrategyConditionTextFieldView::conditionTextFieldViewWithType(uint type,
                                                                                                  QWidget* parent)
{
    return new QVStrategyConditionTextFieldView(type, nullptr, parent);
}

QVStrategyConditionTextFieldView::QVStrategyConditionTextFieldView(uint type, const QVStrategyConditionModelPtr& model,
                                                                   QWidget* parent)
    : QVBaseView(parent), m_conditionType(type)
{
    setObjectName(QStringLiteral("QVStrategyConditionTextFieldView"));
    // Before the inputs exist the model is only stored.
    m_model = model;
    // The inputs must exist before setEnable, which reaches straight into the labels.
    setupUI();
    setEnable(true);
}

// The pop window is created on the top-level window, not on this row, so the row closes and
// deletes it itself.
QVStrategyConditionTextFieldView::~QVStrategyConditionTextFieldView()
{
    if (m_datePopWindow) {
        m_datePopWindow->popDownWindow();
        delete m_datePopWindow;
    }
}

void QVStrategyConditionTextFieldView::setupUI()
{
    m_viewNameLabel = new QVTipLabel(m_model ? m_model->name() : QStringLiteral(""), QString(), this);
    m_viewNameLabel->setFont(rowFont(12));
    m_viewNameLabel->setLineBreakMode(Qt::ElideRight);
    m_viewNameLabel->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_secondary")));
    // The box keeps a pointer to the border name member and reads it at each paint. Changing that
    // string and calling update() is therefore enough to recolour the frame.
    const auto makeBox = [this](QString* borderName) {
        auto* box = new QVBaseView(this);
        box->setBackgroundColor(qv::ThemeColor::named(kEmptyBg));
        box->setDrawBlock([box, borderName](QPainter& p) {
            p.setPen(QPen(qv::skinColor(*borderName), 1));
            // The half-pixel inset centres the 1-pixel pen on whole pixels: in a box 60 wide the
            // line runs from 0.5 to 59.5 and covers pixels 0 to 59, with nothing cut off at the
            // edge.
            p.drawRect(QRectF(box->rect()).adjusted(0.5, 0.5, -0.5, -0.5));
        });
        return box;
    };
    m_startBox = makeBox(&m_startBorder);
    m_startBox->setObjectName(QStringLiteral("startValueBgView"));
    m_endBox = makeBox(&m_endBorder);
    m_endBox->setObjectName(QStringLiteral("endValueBgView"));
    m_toLabel = new QVLabel(QVLocalizedString("至"), this);
    m_toLabel->setFont(rowFont(12));
    m_toLabel->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_secondary")));
    if (m_conditionType == kNumberRange) {
        for (TextFiledCursorSet** field : {&m_startTF, &m_endTF}) {
            QVBaseView* box = field == &m_startTF ? m_startBox : m_endBox;
            auto* tf = new TextFiledCursorSet(box);
            tf->setFrame(false);
            tf->setFont(rowFont(12));
            tf->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            tf->setInputMethodHints(Qt::ImhPreferLatin | Qt::ImhNoPredictiveText);
            tf->setAttribute(Qt::WA_MacShowFocusRect, false);
            tf->setStyleSheet(QStringLiteral("background: transparent;"));
            tf->setResponDelegate(this);
            tf->installEventFilter(this);
            // QLineEdit emits textEdited for user input only, so the setText calls in setModel and
            // in the typing filter neither loop back here nor report a change.
            connect(tf, &QLineEdit::textEdited, this, [this, tf] { controlTextDidChange(tf); });
            *field = tf;
        }
        m_startTF->setObjectName(QStringLiteral("startValueTF"));
        m_endTF->setObjectName(QStringLiteral("endValueTF"));
    } else if (m_conditionType == kDateRange) {
        for (QVButton** button : {&m_startBtn, &m_endBtn}) {
            const bool lower = button == &m_startBtn;
            auto* b = new QVButton(lower ? m_startBox : m_endBox);
            b->setFont(rowFont(11));
            b->setObjectName(lower ? QStringLiteral("startBtn") : QStringLiteral("endBtn"));
            // The side is captured by value, because one handler serves both buttons and has to
            // know which bound was clicked.
            b->addTarget(this, [this, lower](QVButton*) { dateBtnClick(lower); });
            *button = b;
        }
    }
    // Text fields are given a colour already resolved from the theme, so it has to be resolved
    // again when the theme changes.
    qv::followTheme(this, [this] {
        applyBoxColors(true, false);
        applyBoxColors(false, false);
    });
    applyBoxColors(true, false);
    applyBoxColors(false, false);
    layoutRow();
}

void QVStrategyConditionTextFieldView::resizeEvent(QResizeEvent* event)
{
    QVBaseView::resizeEvent(event);
    layoutRow();
}

// Places the row from the right edge inwards, and the name gets what is left. If boxes were 80
// wide and the middle label 12, a 400-wide row would put the upper box at 305, the label at 293
// and the lower box at 213.
void QVStrategyConditionTextFieldView::layoutRow()
{
    const int h = height();
    const int boxY = (h - kBoxHeight) / 2;
    const int endX = width() - 15 - kBoxWidth;
    m_endBox->setGeometry(endX, boxY, kBoxWidth, kBoxHeight);
    const QSize to = m_toLabel->sizeHint();
    m_toLabel->setGeometry(endX - to.width(), (h - to.height()) / 2, to.width(), to.height());
    m_startBox->setGeometry(endX - to.width() - kBoxWidth, boxY, kBoxWidth, kBoxHeight);
    // A long name takes a smaller font rather than slipping under the lower bound's box.
    fitRowNameLabel(m_viewNameLabel, m_startBox->x() - kNameGap - 10);
    // Measured after the fit, since the font chosen there decides the name's height and width.
    const QSize name = m_viewNameLabel->sizeHint();
    const int nameRoom = std::max(0, m_startBox->x() - kNameGap - 10);
    m_viewNameLabel->setGeometry(10, (h - name.height()) / 2, std::min(name.width(), nameRoom), name.height());
    // A name cut even so shows itself whole on hover, ahead of the condition's own tip.
    const bool cut = QFontMetrics(m_viewNameLabel->font()).horizontalAdvance(m_viewNameLabel->text()) > nameRoom;
    // With a cut name "Dividend yield" and the tip "Last 12 months", hovering shows "Dividend
    // yield: Last 12 months". With enough room only the tip is shown.
    if (!cut)
        m_viewNameLabel->setTipText(m_nameTip);
    else
        m_viewNameLabel->setTipText(m_nameTip.isEmpty() ? m_viewNameLabel->text()
                                                        : m_viewNameLabel->text() + QStringLiteral(": ") + m_nameTip);
    for (QWidget* input : {static_cast<QWidget*>(m_startTF), static_cast<QWidget*>(m_endTF),
                           static_cast<QWidget*>(m_startBtn), static_cast<QWidget*>(m_endBtn)}) {
        if (!input)
            continue;
        if (qobject_cast<TextFiledCursorSet*>(input))
            input->setGeometry(3, 3, kBoxWidth - 6, kBoxHeight - 3);
        else
            input->setGeometry(0, 0, kBoxWidth, kBoxHeight);
    }
}

// ---------------------------------------------------------------- model and state

void QVStrategyConditionTextFieldView::setModel(const QVStrategyConditionModelPtr& model)
{
    // A null model is ignored and the row keeps the one it has.
    if (!model)
        return;
    m_model = model;
    m_nameTip = model->tipText().isEmpty() ? QStringLiteral("") : model->tipText();
    m_viewNameLabel->setTipText(m_nameTip);
    m_viewNameLabel->setText(model->name().isEmpty() ? QStringLiteral("") : model->name());
    m_viewNameLabel->setTitle(m_viewNameLabel->text());
    // Number bounds are cut to the model's decimal digits and written back to it, while date
    // bounds are shown exactly as stored.
    if (m_conditionType == kNumberRange) {
        setConditonViewWithStartStr(model->minStr(), model->maxStr());
    } else if (m_conditionType == kDateRange) {
        m_startBtn->setTitle(model->minStr().isNull() ? QStringLiteral("") : model->minStr());
        m_endBtn->setTitle(model->maxStr().isNull() ? QStringLiteral("") : model->maxStr());
        setBtnState();
    }
    // The new name may need another font size and may be cut, which also decides the final tip
    // text.
    layoutRow();
}

// One bound is enough: "5" with an empty upper bound counts as changed. Two empty bounds, or no
// model, do not.
bool QVStrategyConditionTextFieldView::conditonHasChanged() const
{
    return m_model && (!m_model->minStr().isEmpty() || !m_model->maxStr().isEmpty());
}

// Puts the same cut text into the fields and the model so that they cannot differ. The delegate is
// not told.
void QVStrategyConditionTextFieldView::setConditonViewWithStartStr(const QString& start, const QString& end)
{
    const qint64 digits = m_model ? m_model->decimalDigits() : 0;
    const QString lower = qv::picker::cutToDecimalDigits(start, digits);
    const QString upper = qv::picker::cutToDecimalDigits(end, digits);
    if (m_startTF) {
        m_startTF->setText(lower);
        m_endTF->setText(upper);
    }
    if (m_model) {
        m_model->setMinStr(lower);
        m_model->setMaxStr(upper);
    }
    applyBoxColors(true, false);
    applyBoxColors(false, false);
}

// Clears the model's bounds and its chosen range item without telling the delegate; a caller that
// needs to react must do so itself.
void QVStrategyConditionTextFieldView::resetConditons()
{
    if (m_model) {
        m_model->setMinStr(QStringLiteral(""));
        m_model->setMaxStr(QStringLiteral(""));
        m_model->setSelectArr({});
    }
    if (m_startTF) {
        m_startTF->clear();
        m_endTF->clear();
        applyBoxColors(true, false);
        applyBoxColors(false, false);
    }
}

// Disabling also discards the bounds, and enabling the row again does not bring them back.
void QVStrategyConditionTextFieldView::setEnable(bool on)
{
    m_enable = on;
    m_viewNameLabel->setEnabled(on);
    m_toLabel->setEnabled(on);
    if (m_startTF) {
        m_startTF->setEnabled(on);
        m_endTF->setEnabled(on);
    }
    if (!on)
        resetConditons();
}

void QVStrategyConditionTextFieldView::becomeFirstResponder()
{
    // Only a number row can take the focus this way. With the Tab reason a QLineEdit normally
    // selects its content, so typing replaces the old bound.
    if (m_startTF)
        m_startTF->setFocus(Qt::TabFocusReason);
}

QString QVStrategyConditionTextFieldView::boxBackgroundName(bool lower) const
{
    return (lower ? m_startBox : m_endBox)->backgroundThemeColor().name();
}

void QVStrategyConditionTextFieldView::applyBoxColors(bool lower, bool editing)
{
    QVBaseView* box = lower ? m_startBox : m_endBox;
    (lower ? m_startBorder : m_endBorder) = editing ? kEditingBorder : kBorder;
    // While a box is being edited only its border changes. After "5" is typed into an empty box,
    // the filled background and inverse text appear when the field loses focus.
    if (!editing) {
        bool filled = false;
        if (TextFiledCursorSet* tf = lower ? m_startTF : m_endTF)
            filled = !tf->text().isEmpty();
        else if (QVButton* b = lower ? m_startBtn : m_endBtn)
            filled = !b->title().isEmpty();
        box->setBackgroundColor(qv::ThemeColor::named(filled ? kFilledBg : kEmptyBg));
        const QString text = filled ? kFilledText : kEmptyText;
        if (TextFiledCursorSet* tf = lower ? m_startTF : m_endTF)
            tf->setTextColor(qv::skinColor(text));
        if (QVButton* b = lower ? m_startBtn : m_endBtn)
            b->setTitleColor(qv::ThemeColor::named(text));
    }
    box->update();
}

void QVStrategyConditionTextFieldView::setBtnState()
{
    applyBoxColors(true, false);
    applyBoxColors(false, false);
}

// Any field other than the lower one is taken to be the upper one.
void QVStrategyConditionTextFieldView::txtFieldDidBecomeFirstResponder(TextFiledCursorSet* field)
{
    applyBoxColors(field == m_startTF, true);
}

void QVStrategyConditionTextFieldView::txtFieldDidResignFirstResponder(TextFiledCursorSet* field)
{
    applyBoxColors(field == m_startTF, false);
}

// ---------------------------------------------------------------- typing and keys

void QVStrategyConditionTextFieldView::controlTextDidChange(TextFiledCursorSet* field)
{
    if (!m_model)
        return;
    const qv::picker::TypedBound typed =
        qv::picker::filterTypedBound(field->text(), m_model->canInputMinus(), m_model->decimalDigits());
    // The filtered text is shown even when it is not accepted; in that case the model keeps its
    // previous bound.
    if (typed.text != field->text())
        field->setText(typed.text);
    if (!typed.accepted)
        return;
    const bool lower = field == m_startTF;
    // If filtering leads back to the stored bound, say "12" again, nothing has changed and no
    // report is sent.
    if (typed.text == (lower ? m_model->minStr() : m_model->maxStr()))
        return;
    if (lower)
        m_model->setMinStr(typed.text);
    else
        m_model->setMaxStr(typed.text);
    reportLater();
}

// Tab, Return and Enter go from the lower field to the upper one, and from there to the delegate,
// which picks the next row. Returning true keeps Qt from also moving the focus. Shift+Tab arrives
// as Key_Backtab and keeps its normal behaviour.
bool QVStrategyConditionTextFieldView::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == m_startTF || watched == m_endTF) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == m_startTF)
                m_endTF->setFocus(Qt::TabFocusReason);
            else if (QVStrategyConditionTextFieldViewDelegate* d = m_delegate.get())
                d->textFieldViewShouldLetNextViewBecomeFirstResponderWithTfView(this);
            return true;
        }
    }
    return QVBaseView::eventFilter(watched, event);
}

void QVStrategyConditionTextFieldView::reportLater()
{
    // Every accepted keystroke reports once, 0.2 s later, while the row lives.
    QPointer<QVStrategyConditionTextFieldView> self(this);
    // Timers are not merged, and each report reads the model when it fires. Typing "1" and then
    // "12" 0.1 s later gives two reports, both carrying "12".
    QTimer::singleShot(kChangeDelayMs, this, [self] {
        if (self)
            self->reportNow();
    });
}

void QVStrategyConditionTextFieldView::reportNow()
{
    if (QVStrategyConditionTextFieldViewDelegate* d = m_delegate.get())
        d->conditionTextViewValueDidChanged(this, m_model);
}

// ---------------------------------------------------------------- dates

void QVStrategyConditionTextFieldView::dateBtnClick(bool lowerBound)
{
    // Remembered for later: openDatePop uses it to place the window, and the date handler to know
    // which bound was picked.
    m_startButtonOpen = lowerBound;
    // With the focus outside this row, the row takes it first and opens the window after a short
    // delay, so the widget losing focus can finish its handling. Having no focused widget at all
    // takes this path too.
    if (!isAncestorOf(QApplication::focusWidget()) && QApplication::focusWidget() != this) {
        setFocusPolicy(Qt::ClickFocus);
        setFocus(Qt::MouseFocusReason);
        QPointer<QVStrategyConditionTextFieldView> self(this);
        QTimer::singleShot(kChangeDelayMs, this, [self] {
            if (self)
                self->openDatePop();
        });
        return;
    }
    openDatePop();
}

void QVStrategyConditionTextFieldView::openDatePop()
{
    // Built on first use and then reused, so the later steps refresh its content, size and
    // position every time it opens.
    if (!m_datePopWindow) {
        m_datePopWindow = new QVPopWindow(QRect(0, 0, QVStrategyDatePickView::kWidth, QVStrategyDatePickView::kHeight), window());
        m_datePickView = new QVStrategyDatePickView(m_model);
        m_datePickView->setDelegate(this);
        m_datePopWindow->setContentView(m_datePickView);
    }
    QVButton* clicked = m_startButtonOpen ? m_startBtn : m_endBtn;
    // The window's top left corner goes to the clicked button's bottom left corner, in screen
    // coordinates.
    m_datePopWindow->setFrameTopLeftPoint(clicked->mapToGlobal(QPoint(0, clicked->height())));
    m_datePickView->updateUI();
    m_datePickView->resize(QVStrategyDatePickView::kWidth, QVStrategyDatePickView::kHeight);
    m_datePopWindow->resize(QVStrategyDatePickView::kWidth, QVStrategyDatePickView::kHeight);
    m_datePopWindow->popUpWindow();
    // The calendar follows the clicked bound's title, with the server's date passed along rather
    // than the local clock's.
    m_datePickView->setCalenderCurrentDate(qv::picker::calendarDateOfTitle(clicked->title(), QVTimestamper::shareTimestamper().serverDate()));
}

void QVStrategyConditionTextFieldView::datePickViewDidSelectDate(QVStrategyDatePickView*, const QDate& date)
{
    if (m_datePopWindow)
        m_datePopWindow->popDownWindow();
    if (!m_model)
        return;
    // Both current bounds go in and both come back, so both are stored and shown, not just the
    // clicked one.
    const qv::picker::DateBounds bounds =
        qv::picker::pickDateBound({m_model->minStr(), m_model->maxStr()}, date, m_startButtonOpen);
    m_model->setMinStr(bounds.minStr);
    m_model->setMaxStr(bounds.maxStr);
    m_startBtn->setTitle(bounds.minStr);
    m_endBtn->setTitle(bounds.maxStr);
    setBtnState();
    // A hand-picked date and a preset range exclude each other, so choosing one clears the other
    // here and in the handler below.
    m_currentRangeItem.reset();
    m_model->setSelectArr({});
    m_currentDate = date;
    reportNow();
}

// A preset range replaces both bounds, whichever button opened the window, and reports at once.
void QVStrategyConditionTextFieldView::datePickViewDidSelectDateRangeItem(QVStrategyDatePickView*,
                                                                         const QVDropDownMenuItem& item)
{
    if (m_datePopWindow)
        m_datePopWindow->popDownWindow();
    if (!m_model)
        return;
    m_currentDate.reset();
    m_currentRangeItem = item;
    const QVariantMap range = QVMarketTool::getListingDateWithId(item.itemID());
    // A key absent from the map yields an empty string, which leaves that side without a bound and
    // its box in the empty colours.
    const QString lower = range.value(QStringLiteral("kMinDateKey")).toString();
    const QString upper = range.value(QStringLiteral("kMaxDateKey")).toString();
    m_startBtn->setTitle(lower);
    m_endBtn->setTitle(upper);
    setBtnState();
    m_model->setMinStr(lower);
    m_model->setMaxStr(upper);
    m_model->setSelectArr({item});
    reportNow();
}
