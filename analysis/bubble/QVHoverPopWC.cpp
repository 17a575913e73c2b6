/*
 * Shows the pop-up at once and closes it late, through a delay timer that a new openWindow
 * cancels.
 */
#include "analysis/bubble/QVHoverPopWC.h"

QVHoverPopWC::QVHoverPopWC(const QRect& windowFrame, QVAppMiniWCDelegate* delegate, QObject* parent)
    : QVAppMiniWC(windowFrame, delegate, parent)
{
}

QVHoverPopWC::~QVHoverPopWC() = default;

DelayTimeModel& QVHoverPopWC::closeDelayer()
{
    if (!m_closeDelayer) {
        m_closeDelayer = new DelayTimeModel(this);
        // A date in the far future means no close is pending: the elapsed time in delayCloseWindow
        // comes out negative, so the request takes the delayed path.
        m_closeDelayer->setDate(QDateTime::fromMSecsSinceEpoch(std::numeric_limits<qint64>::max() / 4, QTimeZone::utc()));
    }
    return *m_closeDelayer;
}

void QVHoverPopWC::openWindow()
{
    closeDelayer().cancelDelayAction();
    if (!isVisible())
        makeKeyAndOrderFront();
}

void QVHoverPopWC::delayCloseWindow()
{
    DelayTimeModel& d = closeDelayer();
    const double elapsed = double(d.date().msecsTo(d.now())) / 1000.0;
    if (elapsed >= kCloseDelaySeconds) {
        closeWindow();
        return;
    }
    // The block may run after the window is gone; the guarded pointer is then null and nothing is
    // touched.
    QPointer<QVHoverPopWC> self(this);
    d.setBackBlock([self](const std::shared_ptr<void>&) {
        if (!self)
            return;
        self->closeWindow();
        self->closeDelayer().setDate(
            QDateTime::fromMSecsSinceEpoch(std::numeric_limits<qint64>::max() / 4, QTimeZone::utc()));
    });
    d.beginDelayAction(kCloseDelaySeconds);
}

void QVHoverPopWC::closeWindow()
{
    if (!isVisible())
        return;
    close();
}
