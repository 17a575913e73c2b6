/*
 * Keeps named callbacks in two tables, one for callbacks that only receive data and one for those
 * whose result goes back to the page, and dispatches page calls by name. Registering a name in one
 * table drops it from the other, so a name has one meaning at a time.
 */
#ifndef QV_PRODUCTION

#include "ui/debug/TestWebBridge.h"

#include "core/base/QVLogging.h"

namespace qv {

TestWebBridge::TestWebBridge(QObject* parent) : QObject(parent) {}

void TestWebBridge::registerHandler(const QString& name, Handler handler)
{
    m_responders.remove(name);
    m_handlers.insert(name, std::move(handler));
}

void TestWebBridge::registerResponder(const QString& name, Responder responder)
{
    m_handlers.remove(name);
    m_responders.insert(name, std::move(responder));
}

bool TestWebBridge::hasHandler(const QString& name) const
{
    return m_handlers.contains(name) || m_responders.contains(name);
}

QVariant TestWebBridge::callHandler(const QString& name, const QVariant& data)
{
    if (const auto it = m_responders.constFind(name); it != m_responders.constEnd())
        return (*it) ? (*it)(data) : QVariant();
    if (const auto it = m_handlers.constFind(name); it != m_handlers.constEnd()) {
        // Calling an empty std::function would throw, so it is skipped and the page still gets its
        // data back.
        if (*it)
            (*it)(data);
        return data;
    }
    qCDebug(lcUi) << "page called an unknown bridge handler" << name;
    return {};
}

} // namespace qv

#endif // QV_PRODUCTION
