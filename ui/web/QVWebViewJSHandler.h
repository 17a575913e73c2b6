#pragma once

#include <QPointer>
#include <QString>
#include <QWebEngineView>
#include <QVariant>

#include <functional>
#include <memory>

class QWebChannel;

namespace qv {
class WebBridge;
}

// Hears the navigation events of the web view a JavaScript bridge is bound to, apart from the
// bridge's own traffic. Every operation is optional.
class QVWebViewLifecycleDelegate {
public:
    virtual ~QVWebViewLifecycleDelegate() = default;
    // A navigation the page allowed, before it starts.
    virtual void webViewNavigationAllowed(QWebEngineView* view, const QUrl& url, bool isMainFrame)
    {
        Q_UNUSED(view);
        Q_UNUSED(url);
        Q_UNUSED(isMainFrame);
    }
    virtual void webViewLoadFinished(QWebEngineView* view, bool ok)
    {
        Q_UNUSED(view);
        Q_UNUSED(ok);
    }
};

// The program's handler around the JavaScript bridge of one web view: it binds a bridge to the
// view, registers native handlers under names ("QV:JSBRIDGE:CLOSE" ...), and calls named
// handlers of the page. Pages use the message interface of the common web-view bridge
// (window.WebViewJavascriptBridge with registerHandler and callHandler, and the
// window.WVJBCallbacks start-up queue), which a script of ours gives the top document of the
// view; the messages travel over the web channel, which only a relay of ours in a world of its
// own holds (never a page script, never a sub-frame), and only for pages of the broker's own
// https origins.
//
// Every setup makes a new bridge: names registered before are gone. Owned by its web view wrapper.
class QVWebViewJSHandler {
public:
    using JsCallback = std::function<void(const QVariant& data)>;
    using JbRespCallback = std::function<QVariant(const QVariant& data)>;

    // All handler names of the program begin with this.
    static inline const QString kNamePrefix = QStringLiteral("QV:JSBRIDGE:");
    static inline const QString kClose = QStringLiteral("QV:JSBRIDGE:CLOSE");
    static inline const QString kTerminate = QStringLiteral("QV:JSBRIDGE:TERMINATE");
    static inline const QString kConfig = QStringLiteral("QV:JSBRIDGE:CONFIG");
    static inline const QString kToNative = QStringLiteral("QV:JSBRIDGE:TO:NATIVE");
    static inline const QString kThirdLoginResult = QStringLiteral("QV:JSBRIDGE:3rdLOGIN:RESULT");
    static inline const QString kThirdLoginFailed = QStringLiteral("QV:JSBRIDGE:3rdLOGIN:FAILED");
    static inline const QString kSetF10Options = QStringLiteral("QV:JSBRIDGE:SETF10OPTIONS");
    static inline const QString kSetF10Theme = QStringLiteral("QV:JSBRIDGE:SETF10THEME");
    static inline const QString kSetF10Locale = QStringLiteral("QV:JSBRIDGE:SETF10LOCALE");
    static inline const QString kSetF10ColorType = QStringLiteral("QV:JSBRIDGE:SETF10COLORTYPE");
    // The price the company-data window's header shows, so that the page's figures that follow
    // from it (value, P/E, P/B) tell the same price: {"securityCode", "lastPrice"}.
    static inline const QString kSetF10Quote = QStringLiteral("QV:JSBRIDGE:SETF10QUOTE");

    QVWebViewJSHandler();
    ~QVWebViewJSHandler();
    QVWebViewJSHandler(const QVWebViewJSHandler&) = delete;
    QVWebViewJSHandler& operator=(const QVWebViewJSHandler&) = delete;

    // Makes a new bridge for the view (its page must be a qv::WebPage) and drops the old one.
    void setupHandlerWithWebView(QWebEngineView* view);
    QWebEngineView* webView() const { return m_view; }

    // The page gets its own data back as the answer, then the callback runs with the data.
    void injectJSString(const QString& name, JsCallback jsCallback);
    // The callback's result is the answer to the page; it runs once per call.
    void injectJSStringJbResp(const QString& name, JbRespCallback jbRespCallback);
    // Calls the page handler `key` with the data; the page's response goes to the callback.
    void sendJSString(const QVariant& data, const QString& key, JsCallback jsCallback);
    // Calls the page handler without waiting for a response.
    void callJSHandler(const QString& name, const QVariant& data);
    void removeHandler(const QString& name);
    bool hasHandler(const QString& name) const;

    // Hears the view's navigation events (held weakly when it is a QObject).
    void setLifecycleDelegate(QVWebViewLifecycleDelegate* delegate);

    qv::WebBridge* bridge() const;

    // The script the top document of a bridged view gets in its own world: our bridge interface,
    // which talks to the relay by events on the document and holds no channel itself.
    static const QString& pageScript();
    // The relay, in a world of its own in the top frame only: the web channel library and the
    // code that carries the page's calls over the channel.
    static const QString& relayScript();

private:
    struct Bound;
    std::unique_ptr<Bound> m_bound;
    QPointer<QWebEngineView> m_view;
    QVWebViewLifecycleDelegate* m_lifecycle = nullptr;
    QPointer<QObject> m_lifecycleObject;
    bool m_lifecycleTracked = false;
};
