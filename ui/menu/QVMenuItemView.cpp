/*
 * Draws one row of the drawn menu and carries out its choice. When the pointer enters, the row
 * posts a highlight notification that its sibling rows observe, which is how the previous one
 * loses its highlight. Releasing the button calls fire(), and two timer steps through blinkStep()
 * pass before the delegate is told. Texts are picked while painting, so pressing Alt shows only at
 * the next repaint. The plain setters don't call update(), so changing a visible row needs one
 * from the caller.
 */
#include "ui/menu/QVMenuItemView.h"

#include "core/base/QVNotificationCenter.h"
#include "core/theme/QVAppFont.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>

namespace {
std::function<bool()>& optionProbe()
{
    static std::function<bool()> probe;
    return probe;
}
bool optionKeyHeld()
{
    // One probe is shared by all rows; while it is empty, the keyboard's present state is asked,
    // not that of the last event.
    if (optionProbe())
        return optionProbe()();
    return QGuiApplication::queryKeyboardModifiers() & Qt::AltModifier;
}
} // namespace

// The enabled state hangs on isNull(), not isEmpty(), so only a null title starts the row
// disabled.
QVMenuItemView::QVMenuItemView(const QString& title, QObject* target, QWidget* parent)
    : QWidget(parent)
    , m_enabled(!title.isNull())
    , m_title(title)
    , m_target(target)
{
    resize(parent ? parent->width() : 0, kHeight);
    setAttribute(Qt::WA_Hover, true);
    QVNotificationCenter::defaultCenter().addObserver(this, QString::fromLatin1(kSimulatedMenuItemHighlighted),
                                                      [this](const QVNotification& n) { redrawIfNeeded(n.object()); });
    setBlinkTimer(qv::RestartableTimer::create());
}

QVMenuItemView::~QVMenuItemView() = default;

QVMenuItemView* QVMenuItemView::menuItemViewWithTitle(const QString& title, QObject* target)
{
    // A null title is swapped for a non-null one here, which makes the constructor leave the row
    // enabled.
    return new QVMenuItemView(title.isNull() ? QStringLiteral("") : title, target);
}

void QVMenuItemView::setOptionKeyProbe(std::function<bool()> probe)
{
    optionProbe() = std::move(probe);
}

void QVMenuItemView::setBlinkTimer(std::unique_ptr<qv::RestartableTimer> timer)
{
    // A null timer is accepted, but fire() then stops after its first step and the delegate hears
    // nothing.
    m_blinkTimer = std::move(timer);
    if (m_blinkTimer)
        m_blinkTimer->setCallback([this] { blinkStep(); });
}

QString QVMenuItemView::shownTitle() const
{
    if (m_altEnabled && !m_altTitle.isEmpty() && optionKeyHeld())
        return m_altTitle;
    return m_title;
}

QString QVMenuItemView::shownShortcut() const
{
    // This tests the alternate title, not the alternate shortcut, so both texts switch together;
    // an empty alternate shortcut then hides the ordinary one.
    if (m_altEnabled && !m_altTitle.isEmpty() && optionKeyHeld())
        return m_altShortcut;
    return m_shortcut;
}

QColor QVMenuItemView::textColor() const
{
    if (!m_enabled)
        return QPalette().color(QPalette::Disabled, QPalette::WindowText);
    if (m_highlighted)
        return QPalette().color(QPalette::Active, QPalette::HighlightedText);
    return QColor(0x71, 0x86, 0xA6);
}

void QVMenuItemView::redrawIfNeeded(QObject* highlighted)
{
    // The row named in the notification keeps its state, as mouseEntered() sets it; a null object
    // clears every row that has a parent.
    if (highlighted == this)
        return;
    if (parentWidget())
        m_highlighted = false;
    update();
}

void QVMenuItemView::mouseEntered()
{
    auto& centre = QVNotificationCenter::defaultCenter();
    centre.postNotification(QString::fromLatin1(kSimulatedMenuItemHighlighted), this);
    centre.postNotification(QString::fromLatin1(kSimulatedMenuMouseHoverNotification));
    m_highlighted = true;
    update();
    if (m_mouseHover)
        m_mouseHover(this);
}

void QVMenuItemView::mouseExited()
{
    m_highlighted = false;
    update();
    if (m_mouseOut)
        m_mouseOut(this);
}

void QVMenuItemView::fire()
{
    m_highlighted = false;
    update();
    m_blinkPhase = 1;
    if (m_blinkTimer)
        m_blinkTimer->start(kBlinkStepMs);
}

void QVMenuItemView::blinkStep()
{
    // After fire() the phase is 1: at 80 ms the highlight comes on and the phase becomes 2, at 160
    // ms it goes off and the delegate is called.
    if (m_blinkPhase == 1) {
        m_highlighted = true;
        update();
        m_blinkPhase = 2;
        m_blinkTimer->start(kBlinkStepMs);
        return;
    }
    if (m_blinkPhase != 2)
        return;
    // The phase is reset before the delegate runs, so a delegate that fires this row again starts
    // a fresh blink.
    m_blinkPhase = 0;
    m_highlighted = false;
    update();
    if (auto* d = m_delegate.get())
        d->didSelectedMenuItem(this);
}

void QVMenuItemView::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    mouseEntered();
}

void QVMenuItemView::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    mouseExited();
}

void QVMenuItemView::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    fire();
    if (m_mouseUp)
        m_mouseUp(this);
}

void QVMenuItemView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), backgroundColor());
    // mouseEntered() also marks disabled rows as highlighted, so the fill has to check m_enabled
    // itself.
    if (m_highlighted && m_enabled)
        painter.fillRect(rect(), QPalette().color(QPalette::Active, QPalette::Highlight));
    QFont font = painter.font();
    qv::setFontPixels(font, 14);
    painter.setFont(font);
    painter.setPen(textColor());
    const QFontMetrics fm(font);
    // Baseline-free placement: 1 point above the bottom edge, as the row is drawn bottom-up.
    const int textTop = height() - 1 - fm.height();
    painter.drawText(QRect(21, textTop, width() - 21, fm.height()), Qt::AlignLeft | Qt::AlignVCenter, shownTitle());
    const QString shortcut = shownShortcut();
    if (!shortcut.isEmpty()) {
        // The shortcut ends 12 short of the right edge: at width 200 and text width 30 it runs
        // from 158 to 188.
        const int w = fm.horizontalAdvance(shortcut);
        painter.drawText(QRect(width() - w - 12, textTop, w, fm.height()), Qt::AlignLeft | Qt::AlignVCenter, shortcut);
    }
}
