/*
 * Implements the restartable one-shot timer on a QTimer, whose start() restarts a running
 * countdown, so each call pushes the timeout back.
 */
#include "ui/controls/RestartableTimer.h"

#include <QTimer>

namespace qv {
namespace {

class QtRestartableTimer final : public RestartableTimer {
public:
    QtRestartableTimer()
    {
        // A single-shot QTimer is already inactive when it emits timeout, as fire() requires.
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { fire(); });
    }
    void start(int msec) override { m_timer.start(msec); }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
};

} // namespace

std::unique_ptr<RestartableTimer> RestartableTimer::create()
{
    return std::make_unique<QtRestartableTimer>();
}

} // namespace qv
