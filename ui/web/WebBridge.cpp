#include "ui/web/WebBridge.h"

#include "core/base/QVLogging.h"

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
    if (!isOpen()) {
        qCInfo(lcUi) << "web bridge: not calling" << name << "of a page that may not use the bridge";
        return false;
    }
    const int id = m_nextId++;
    if (answer)
        m_answers.insert(id, std::move(answer));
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

} // namespace qv
