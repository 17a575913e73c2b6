#include "ui/web/WebBridge.h"

#include "core/base/QVLogging.h"

#include <utility>

namespace qv {

WebBridge::WebBridge(QObject* parent) : QObject(parent) {}

void WebBridge::registerHandler(const QString& name, Handler handler)
{
    m_responders.remove(name);
    m_handlers.insert(name, std::move(handler));
}

void WebBridge::registerResponder(const QString& name, Responder responder)
{
    m_handlers.remove(name);
    m_responders.insert(name, std::move(responder));
}

void WebBridge::removeHandler(const QString& name)
{
    m_handlers.remove(name);
    m_responders.remove(name);
}

bool WebBridge::hasHandler(const QString& name) const
{
    return m_handlers.contains(name) || m_responders.contains(name);
}

QVariant WebBridge::callHandler(const QString& name, const QVariant& data)
{
    if (!isOpen()) {
        qCWarning(lcUi) << "web bridge: call of" << name << "from a page that may not use the bridge refused";
        return {};
    }
    // Copies: a handler may register or remove names, or close the window, while it runs.
    if (const auto it = m_responders.constFind(name); it != m_responders.constEnd()) {
        const Responder responder = *it;
        return responder ? responder(data) : QVariant();
    }
    if (const auto it = m_handlers.constFind(name); it != m_handlers.constEnd()) {
        const Handler handler = *it;
        if (handler)
            handler(data);
        return data;
    }
    qCDebug(lcUi) << "web bridge: page called an unknown handler" << name;
    return {};
}

bool WebBridge::callPage(const QString& name, const QVariant& data, std::function<void(const QVariant&)> answer)
{
    // A page still loading is asked at the gate when it listens: the address shown now may be
    // the one before it.
    const bool waits = m_hold && !m_attached;
    if (!waits && !isOpen()) {
        qCInfo(lcUi) << "web bridge: not calling" << name << "of a page that may not use the bridge";
        return false;
    }
    const int id = m_nextId++;
    if (answer)
        m_answers.insert(id, std::move(answer));
    if (waits) {
        // Bounded: a page that never listens must not grow the queue without end.
        constexpr int kMostWaiting = 256;
        if (m_waiting.size() >= kMostWaiting) {
            qCWarning(lcUi) << "web bridge: the page is not listening; dropping the call of" << m_waiting.front().name;
            m_answers.remove(m_waiting.front().id);
            m_waiting.removeFirst();
        }
        m_waiting.append({id, name, data});
        return true;
    }
    emit pageCall(id, name, data);
    return true;
}

void WebBridge::pageAnswered(int id, const QVariant& data)
{
    if (!isOpen())
        return;
    const auto answer = m_answers.take(id);
    if (answer)
        answer(data);
}

void WebBridge::relayAttached()
{
    m_attached = true;
    // Copied first: a page handler's answer may call the page again.
    const QList<Waiting> waiting = std::exchange(m_waiting, {});
    if (!isOpen()) {
        if (!waiting.isEmpty())
            qCInfo(lcUi) << "web bridge: the page that listens may not use the bridge;" << waiting.size() << "calls dropped";
        for (const Waiting& w : waiting)
            m_answers.remove(w.id);
        return;
    }
    for (const Waiting& w : waiting)
        emit pageCall(w.id, w.name, w.data);
}

void WebBridge::holdCallsUntilAttached(bool hold)
{
    m_hold = hold;
    if (!hold)
        relayAttached();
}

void WebBridge::documentLeft()
{
    m_attached = false;
}

} // namespace qv
