#include "core/base/QVSignalRelay.h"

#include <QThread>

namespace qv {

SignalRelay::SignalRelay(QObject* sender, QObject* context, std::function<void()> call)
    : QObject(sender), m_context(context), m_hasContext(context != nullptr), m_call(std::move(call))
{
}

SignalRelay* SignalRelay::connect(QObject* sender, const QMetaMethod& signal, QObject* context, std::function<void()> call)
{
    if (!sender)
        return nullptr;
    Q_ASSERT(signal.isValid() && signal.parameterCount() == 0);
    Q_ASSERT(!context || context->thread() == sender->thread());
    auto* relay = new SignalRelay(sender, context, std::move(call));
    static const QMetaMethod slot = staticMetaObject.method(staticMetaObject.indexOfSlot("fire()"));
    QObject::connect(sender, signal, relay, slot, Qt::DirectConnection);
    return relay;
}

void SignalRelay::disconnect()
{
    // No more calls once the connection is gone; the function itself is kept until the relay
    // goes, as this may run from inside it.
    QObject::disconnect(parent(), nullptr, this, nullptr);
    deleteLater();
}

void SignalRelay::fire()
{
    if (m_call && (!m_hasContext || m_context))
        m_call();
}

} // namespace qv
