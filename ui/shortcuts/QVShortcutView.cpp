/*
 * Draws a shortcut field and runs the recording of a new combination. A click calls
 * setRecording(), which installs the view as the router's key monitor and watches its window for
 * deactivation; handleRecordingKey() then judges each press and lets it pass, refuses it or writes
 * it into the entry. An accepted press goes into the entry first, is then registered and reported
 * through shortcutDidChanged(), and the recording ends last. The process-wide pointer from
 * current() keeps two views from recording at once.
 */
#include "ui/shortcuts/QVShortcutView.h"

#include "core/base/QVLocalized.h"
#include "data/shortcuts/QVShortcutMonitor.h"
#include "data/shortcuts/QVShortcutValidator.h"
#include "ui/shortcuts/QVShortcutAlert.h"
#include "ui/shortcuts/QVShortcutKeyRouter.h"
#include "ui/shortcuts/ShortcutPalette.h"
#include "ui/controls/QVThemeColor.h"
#include "core/theme/QVAppFont.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QToolTip>

namespace {
// Set on each attempt to record, even one that is then refused, so readers must also check
// isRecording(). It turns null by itself when the view is destroyed.
QPointer<QVShortcutView>& current()
{
    static QPointer<QVShortcutView> recorder;
    return recorder;
}

std::function<void()>& beeper()
{
    static std::function<void()> b;
    return b;
}

void beep()
{
    if (beeper())
        beeper()();
    else
        QApplication::beep();
}

constexpr qint64 kTab = 48, kEscape = 53, kDelete = 51, kForwardDelete = 117;
} // namespace

QVShortcutView::QVShortcutView(QWidget* parent) : QWidget(parent), m_validator(&QVShortcutValidator::sharedValidator())
{
    QFont f = font();
    qv::setFontPixels(f, 11);
    setFont(f);
    setMouseTracking(true);
    // The view needs no focus to record, since its keys come from the router.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
    qv::followTheme(this);
    updateAccessibleTexts();
}

QVShortcutView::~QVShortcutView()
{
    // The router holds a callback that captures this view, so it must be withdrawn before the view
    // is gone.
    activateEventMonitoring(false);
    activateResignObserver(false);
    // Only a view that is recording resets the cut; destroying an idle one must not disturb the
    // recording of another.
    if (current() == this && m_recording)
        QVShortcutMonitor::sharedMonitor().setRecordingCut(std::nullopt);
}

QVShortcutView* QVShortcutView::currentRecorder()
{
    QVShortcutView* r = current();
    return r && r->isRecording() ? r : nullptr;
}

void QVShortcutView::endCurrentRecording()
{
    if (QVShortcutView* r = current())
        r->setRecording(false);
}

void QVShortcutView::setBeeper(std::function<void()> b)
{
    beeper() = std::move(b);
}

// ---- Properties ----

void QVShortcutView::setShortcutValue(const QVShortCutRef& entry)
{
    m_entry = entry;
    resetToolTips();
    updateAccessibleTexts();
    updateGeometry();
    update();
}

void QVShortcutView::setEnabledRecorder(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    if (!enabled)
        m_hinting = false;
    setRecording(false);
    updateGeometry();
    update();
}

void QVShortcutView::setStyle(int style)
{
    if (m_style == style)
        return;
    m_style = style;
    updateGeometry();
    update();
}

void QVShortcutView::setShortcutPlaceholder(const QString& placeholder)
{
    m_placeholder = placeholder;
    updateGeometry();
    update();
}

void QVShortcutView::setHinting(bool hinting)
{
    if (m_hinting == hinting)
        return;
    m_hinting = hinting;
    updateGeometry();
    update();
}

void QVShortcutView::setShowsDeleteButton(bool shows)
{
    m_showsDeleteButton = shows;
    update();
}

void QVShortcutView::setAcceptsFirstResponder(bool accepts)
{
    m_acceptsFirstResponder = accepts;
    setFocusPolicy(accepts ? Qt::StrongFocus : Qt::NoFocus);
}

// ---- Recording ----

void QVShortcutView::setRecording(bool recording)
{
    if (recording) {
        // The previous recorder is ended first: its ending removes its monitor and clears the
        // recording cut, which would wipe out what this view sets further down.
        QVShortcutView* previous = current();
        if (previous && previous != this)
            previous->setRecording(false);
        current() = this;
        // A recorder switched off, or on a page that takes no keys at the moment, does not record.
        if (!m_enabled || !isEnabled())
            return;
    }
    if (recording == m_recording)
        return;
    m_recording = recording;
    // A placeholder lasts for one state only: starting and ending both clear it, so one meant for
    // the recording has to be set after it began.
    m_placeholder.clear();
    resetToolTips();
    activateEventMonitoring(recording);
    activateResignObserver(recording);
    updateGeometry();
    update();
    if (recording && m_entry)
        QVShortcutMonitor::sharedMonitor().setRecordingCut(*m_entry);
    else
        QVShortcutMonitor::sharedMonitor().setRecordingCut(std::nullopt);
    if (!recording)
        setAccessibleDescription(m_entry ? QVLocalizedString("设置快捷键") : QVLocalizedString("删除快捷键"));
}

void QVShortcutView::activateEventMonitoring(bool on)
{
    QVShortcutKeyRouter& router = QVShortcutKeyRouter::shared();
    if (on)
        router.setKeyMonitor(this, [this](QKeyEvent* e) { return handleRecordingKey(e); });
    else
        router.removeKeyMonitor(this);
}

void QVShortcutView::activateResignObserver(bool on)
{
    // The old window is released first, so repeated activation leaves no filter behind, even if
    // the view has moved to another window.
    if (m_observedWindow) {
        m_observedWindow->removeEventFilter(this);
        m_observedWindow = nullptr;
    }
    if (on && window()) {
        m_observedWindow = window();
        m_observedWindow->installEventFilter(this);
    }
}

bool QVShortcutView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_observedWindow && (event->type() == QEvent::WindowDeactivate || event->type() == QEvent::Hide)) {
        // Another window became the active one (an alert included): the recording ends.
        QTimer::singleShot(0, this, [this] {
            // Looked at one turn of the event loop later, when the change of window has settled:
            // if this window is active again by then, the recording goes on.
            if (m_recording && (!window()->isVisible() || !window()->isActiveWindow()))
                setRecording(false);
        });
    }
    return QWidget::eventFilter(watched, event);
}

bool QVShortcutView::handleRecordingKey(QKeyEvent* event)
{
    if (!m_recording)
        return false;
    QVShortCut s = QVShortCut::shortcutWithEvent(*event);
    // The candidate takes over the entry's id and description, so the validator and the conflict
    // callback receive it as a combination for this entry.
    if (m_entry) {
        s.setKeyId(m_entry->keyId());
        s.setKeyDesc(m_entry->keyDesc());
    }
    const bool noModifiers = s.modifierFlags() == 0;
    // Returning false lets the press travel on to its widget. Tab does so whatever the modifiers,
    // Escape only when it is pressed alone.
    if (s.keyCode() == kTab)
        return false;
    if (noModifiers && s.keyCode() == kEscape)
        return false;
    // Only the bare delete keys clear the entry; with a modifier they go through the checks below
    // like other keys.
    if (noModifiers && (s.keyCode() == kDelete || s.keyCode() == kForwardDelete)) {
        clearEntry();
        setRecording(false);
        return true;
    }
    // The platform's close-window and quit keys end the recording and do their work.
    if (event->matches(QKeySequence::Close) || event->matches(QKeySequence::Quit)) {
        setRecording(false);
        return false;
    }
    if (s.keyCodeString().isEmpty())
        return false;
    // A refused press is still taken, so it does not type into the focused widget, and the
    // recording stays open for another try.
    if (m_validator && !m_validator->isShortcutValid(s)) {
        beep();
        return true;
    }
    std::optional<QVShortCut> holder;
    QString explanation;
    bool bySystem = false;
    if (m_validator) {
        holder = m_validator->isShortcutAlreadyTakenInSettingWithCut(s);
        bySystem = m_validator->isShortcutAlreadyTakenBySystem(s, &explanation);
    }
    // A clash with the system is handled before one with another entry, so a press that has both
    // shows only the alert.
    if (bySystem) {
        showTakenAlert(s, explanation);
        return true;
    }
    if (holder) {
        // The holder is copied into the closure, and the callback is tested again inside it
        // because it can be replaced before the timer fires. The entry stays as it was and the
        // recording continues.
        if (m_confictCallback) {
            // Asked after the key event is over: the owner shows a modal alert.
            QTimer::singleShot(0, this, [this, s, h = *holder] {
                if (m_confictCallback)
                    m_confictCallback(s, h);
            });
        }
        return true;
    }
    // The entry is updated in place before the registration, and the change callback runs while
    // isRecording() is still true.
    if (m_entry) {
        m_entry->setKeyCode(s.keyCode());
        m_entry->setModifierFlags(s.modifierFlags());
    }
    shortcutDidChanged(&s);
    setShortcutValue(m_entry);
    setRecording(false);
    return true;
}

void QVShortcutView::showTakenAlert(const QVShortCut& recorded, const QString& explanation)
{
    // Both are switched off before the alert opens: the alert takes the activation, which would
    // end the recording, and its own keys would be recorded.
    activateResignObserver(false);
    activateEventMonitoring(false);
    QTimer::singleShot(0, this, [this, recorded, explanation] {
        QVShortcutAlert alert;
        alert.iconName = QStringLiteral("QVTrade_alarm2");
        alert.message = m_validator ? m_validator->hadUsedTipTitleF().arg(recorded.displayText()) : QString();
        alert.informativeText = explanation;
        alert.buttons = {m_validator ? m_validator->hadUsedBuT() : QVLocalizedString("确认")};
        alert.run(window());
        m_placeholder.clear();
        // The recording may have been ended while the alert was open; then nothing is switched on
        // again.
        if (m_recording) {
            activateResignObserver(true);
            activateEventMonitoring(true);
        }
        update();
    });
}

void QVShortcutView::shortcutDidChanged(const QVShortCut* recorded)
{
    if (m_entry)
        unRegistWithShortcut(*m_entry);
    if (recorded && recorded->keyCode() != QVShortCut::kUnassigned)
        registWithShortcut(*recorded);
    if (m_valueChange)
        m_valueChange(m_entry);
}

void QVShortcutView::registWithShortcut(const QVShortCut& shortcut)
{
    if (QVShortcutDataCenter* dc = QVShortcutDataCenter::current())
        dc->registWithShortcut(shortcut);
}

void QVShortcutView::unRegistWithShortcut(const QVShortCut& shortcut)
{
    QVShortcutMonitor::sharedMonitor().unregisterShortcut(shortcut);
}

void QVShortcutView::clearEntry()
{
    if (!m_entry)
        return;
    // Unregistered while the entry still carries its old combination, which the next two lines
    // erase.
    unRegistWithShortcut(*m_entry);
    m_entry->setKeyCode(QVShortCut::kUnassigned);
    m_entry->setModifierFlags(0);
    if (m_valueChange)
        m_valueChange(m_entry);
    setShortcutValue(m_entry);
}

// ---- Geometry ----

int QVShortcutView::hintWidth() const
{
    switch (m_style) {
    case TexturedRect:
        return 25;
    case Rounded:
        return 26;
    case Flat:
        // A font of 11 pixels gives a strip of 15.
        return int(QFontInfo(font()).pixelSize()) + 4;
    default:
        return 23;
    }
}

QRect QVShortcutView::hintRect() const
{
    // A view 120 wide in the default style has a strip of 23 starting at x = 97, and
    // shortcutRect() covers 0 to 96. A view narrower than the strip is all strip.
    const int w = std::min(hintWidth(), width());
    return QRect(width() - w, 0, w, height());
}

QRect QVShortcutView::shortcutRect() const
{
    return QRect(0, 0, std::max(0, width() - hintWidth()), height());
}

QSize QVShortcutView::sizeHint() const
{
    return QSize(120, std::max(22, fontMetrics().height() + 8));
}

// ---- Texts and drawing ----

QString QVShortcutView::markText() const
{
    const bool assigned = m_entry && m_entry->keyCode() != QVShortCut::kUnassigned;
    if (assigned) {
        if (m_recording)
            return QString(QChar(0x238B));
        return m_showsDeleteButton ? QString(QChar(0x2715)) : QString();
    }
    return m_recording ? QString(QChar(0x238B)) : QString();
}

QString QVShortcutView::titleText() const
{
    const bool assigned = m_entry && m_entry->keyCode() != QVShortCut::kUnassigned;
    if (m_recording) {
        // Over the hint strip the title says what a click there would do.
        if (m_hinting)
            return assigned ? QVLocalizedString("还原快捷键") : QVLocalizedString("取消");
        return m_placeholder.isEmpty() ? QVLocalizedString("键入新快捷键") : m_placeholder;
    }
    return assigned ? m_entry->displayText() : QVLocalizedString("记录快捷键");
}

void QVShortcutView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the one-pixel outline on pixel centres and keeps it sharp: a 120 x
    // 22 view gives a frame of 119 x 21.
    QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (m_style == TexturedRect || m_style == Rounded)
        frame.translate(0, 1);
    const qreal radius = m_style == Rounded ? frame.height() / 2 : 4;
    const qv::shortcutpalette::Palette colors = qv::shortcutpalette::current();
    if (m_style != Flat) {
        QPainterPath path;
        path.addRoundedRect(frame, radius, radius);
        const QColor fill = m_recording ? colors.recordingField : colors.field;
        p.fillPath(path, m_enabled ? fill : colors.page);
        p.setPen(QPen(m_recording ? colors.recordingBorder : colors.fieldBorder, 1));
        p.drawPath(path);
    }
    const QColor text = m_enabled ? colors.text : colors.disabledText;
    p.setPen(text);
    p.setFont(font());
    const QString mark = markText();
    if (!mark.isEmpty()) {
        p.setPen(m_recording ? text : colors.secondaryText);
        p.drawText(hintRect().adjusted(0, 0, -6, 0), Qt::AlignRight | Qt::AlignVCenter, mark);
        p.setPen(text);
    }
    const bool assigned = m_entry && m_entry->keyCode() != QVShortCut::kUnassigned;
    // Without a combination and outside a recording there is no mark, so the title is centred over
    // the full width.
    const QRect titleArea = (assigned || m_recording) ? shortcutRect() : rect();
    p.drawText(titleArea, Qt::AlignCenter, fontMetrics().elidedText(titleText(), Qt::ElideRight, titleArea.width() - 4));
}

// ---- Mouse ----

void QVShortcutView::mousePressEvent(QMouseEvent* event)
{
    if (!m_enabled || event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPoint at = event->position().toPoint();
    const bool assigned = m_entry && m_entry->keyCode() != QVShortCut::kUnassigned;
    const bool inHint = hintRect().contains(at);
    // During a recording only the strip reacts; a click elsewhere does nothing and does not
    // restart it.
    if (m_recording) {
        if (inHint)
            setRecording(false); // the entry keeps its combination
        return;
    }
    if (assigned && inHint) {
        clearEntry();
        return;
    }
    setRecording(true);
}

void QVShortcutView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_enabled)
        setHinting(hintRect().contains(event->position().toPoint()));
    QWidget::mouseMoveEvent(event);
}

void QVShortcutView::leaveEvent(QEvent* event)
{
    setHinting(false);
    QWidget::leaveEvent(event);
}

bool QVShortcutView::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const bool assigned = m_entry && m_entry->keyCode() != QVShortCut::kUnassigned;
        QString tip;
        if (assigned && !m_recording && m_enabled)
            tip = hintRect().contains(help->pos()) ? QVLocalizedString("删除快捷键") : QVLocalizedString("点击记录新快捷键");
        // An empty tip must hide the old one, which may still be showing from before the state
        // changed.
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, this);
        return true;
    }
    return QWidget::event(event);
}

void QVShortcutView::resetToolTips()
{
    // Tool tips are answered per area when asked (event()); nothing is kept.
    QToolTip::hideText();
}

void QVShortcutView::updateAccessibleTexts()
{
    const QString shown = m_entry ? m_entry->displayText() : QStringLiteral("Empty");
    setAccessibleName(shown + u' ' + QVLocalizedString("快捷键"));
    setAccessibleDescription(QVLocalizedString("点击记录新快捷键"));
}
