#pragma once

#include <QMetaMethod>
#include <QObject>
#include <QPointer>

#include <functional>

namespace qv {

// Calls a function when an object emits a signal without arguments, through a connection that
// holds nothing of ours: the function lives in a small relay object, a child of the sender, whose
// own slot the connection names.
//
// Why: a lambda connected to a signal is kept in a slot object that Qt frees with the connection,
// and Qt may free a connection on another thread: a network reply's connections are shared with
// Qt's network thread, which can be the last to let go of them. Qt orders that inside its own
// locks, which the thread sanitizer cannot follow (the system's Qt is not built with it), so the
// free is reported as a race with our allocation. The relay is freed with the sender, on the
// sender's thread, and the connection itself is made and freed wholly inside Qt.
//
// The function runs on the sender's thread, only while context (when given) is alive; sender and
// context must live on the same thread. The relay goes with the sender, or with disconnect().
// Without a sender nothing is connected (null).
class SignalRelay : public QObject {
    Q_OBJECT
public:
    template <typename Signal>
    static SignalRelay* connect(QObject* sender, Signal signal, QObject* context, std::function<void()> call)
    {
        return connect(sender, QMetaMethod::fromSignal(signal), context, std::move(call));
    }
    static SignalRelay* connect(QObject* sender, const QMetaMethod& signal, QObject* context, std::function<void()> call);

    // Stops the calls and frees the relay (later, on its thread).
    void disconnect();

public slots:
    void fire();

private:
    SignalRelay(QObject* sender, QObject* context, std::function<void()> call);

    QPointer<QObject> m_context;
    bool m_hasContext = false;
    std::function<void()> m_call;
};

} // namespace qv
