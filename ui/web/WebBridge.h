#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>

namespace qv {

// The native end of the JavaScript bridge of one web view, reached by pages through the web
// channel as "QVBridge". Pages call named native handlers (callHandler) and the program calls
// named handlers of the page (the pageCall signal, answered through pageAnswered).
//
// Every call in either direction first asks the gate whether the page shown now may use the
// bridge; a page of another origin gets nothing and its calls run no native code.
class WebBridge : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(const QVariant& data)>;
    using Responder = std::function<QVariant(const QVariant& data)>;
    using Gate = std::function<bool()>;

    explicit WebBridge(QObject* parent = nullptr);

    void setGate(Gate gate) { m_gate = std::move(gate); }
    bool isOpen() const { return !m_gate || m_gate(); }

    // A handler answers the page with the page's own data, then gets the data.
    void registerHandler(const QString& name, Handler handler);
    // A responder's result is the answer to the page.
    void registerResponder(const QString& name, Responder responder);
    void removeHandler(const QString& name);
    bool hasHandler(const QString& name) const;

    // Calls a handler of the page; `answer` (may be empty) gets the page's response once.
    // False when the page may not use the bridge (nothing is sent). While the page's end of the
    // channel is not attached yet (see holdCallsUntilAttached) the call waits for it.
    bool callPage(const QString& name, const QVariant& data, std::function<void(const QVariant&)> answer);

    // Called by pages. An unknown name, or a page that may not use the bridge, gets null.
    Q_INVOKABLE QVariant callHandler(const QString& name, const QVariant& data);
    // The page's response to a pageCall.
    Q_INVOKABLE void pageAnswered(int id, const QVariant& data);
    // The page's end of the channel listens now: calls that waited for it go out.
    Q_INVOKABLE void relayAttached();

    // A channel's signal reaches only the listeners already connected, and a page connects some
    // time after its load may have finished: with this set, page calls wait until the page says
    // it listens (relayAttached), from the start and again after every documentLeft.
    void holdCallsUntilAttached(bool hold);
    // A new document is loading: its end of the channel is not attached yet.
    void documentLeft();
    int waitingCalls() const { return static_cast<int>(m_waiting.size()); }

signals:
    void pageCall(int id, const QString& name, const QVariant& data);

private:
    QHash<QString, Handler> m_handlers;
    QHash<QString, Responder> m_responders;
    QHash<int, std::function<void(const QVariant&)>> m_answers;
    struct Waiting {
        int id;
        QString name;
        QVariant data;
    };
    QList<Waiting> m_waiting;
    int m_nextId = 1;
    bool m_hold = false;
    bool m_attached = false;
    Gate m_gate;
};

} // namespace qv
