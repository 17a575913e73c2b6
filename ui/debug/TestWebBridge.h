#pragma once

#ifndef QV_PRODUCTION

#include <QHash>
#include <QObject>
#include <QVariant>

#include <functional>

namespace qv {

// The object a page of the test web window reaches through the web channel (as
// "QVBridge"): the page calls callHandler(name, data) and gets an answer.
class TestWebBridge : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(const QVariant& data)>;
    using Responder = std::function<QVariant(const QVariant& data)>;

    explicit TestWebBridge(QObject* parent = nullptr);

    // A handler answers the page with the page's own data, then gets the data.
    void registerHandler(const QString& name, Handler handler);
    // A responder's result is the answer to the page.
    void registerResponder(const QString& name, Responder responder);
    bool hasHandler(const QString& name) const;

    // Called by pages. An unknown name answers nothing (null).
    Q_INVOKABLE QVariant callHandler(const QString& name, const QVariant& data);

private:
    QHash<QString, Handler> m_handlers;
    QHash<QString, Responder> m_responders;
};

} // namespace qv

#endif // QV_PRODUCTION
