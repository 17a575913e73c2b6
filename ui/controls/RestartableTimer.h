#pragma once

#include <functional>
#include <memory>

namespace qv {

// A one-shot timer that each start() pushes back: it fires once, `msec` after the last start.
// Controls that time gestures (the end of a scroll) take one so that tests can fire it by hand.
class RestartableTimer {
public:
    virtual ~RestartableTimer() = default;

    virtual void start(int msec) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;

    void setCallback(std::function<void()> callback) { m_callback = std::move(callback); }

    // The timer of the event loop (a single-shot QTimer).
    static std::unique_ptr<RestartableTimer> create();

protected:
    // Called by an implementation when it fires, after it has become inactive.
    void fire()
    {
        if (m_callback)
            m_callback();
    }

private:
    std::function<void()> m_callback;
};

} // namespace qv
