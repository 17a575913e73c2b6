/*
 * Binds a native bridge object to a web page by means of two injected scripts: an interface in the
 * page's own world and a relay in a separate world that holds the web channel. A page's call goes
 * from the interface to the relay as a JSON string in a document event, then over the channel to
 * the native object, and the answer returns the same way under the same id. Each setup gathers its
 * bridge and connections in one record, so replacing the record ends the old binding.
 * Registrations and calls made while no bridge is bound are dropped silently, so setup has to come
 * first.
 */
#include "ui/web/QVWebViewJSHandler.h"

#include "core/base/QVLogging.h"
#include "ui/web/WebBridge.h"
#include "ui/web/WebPage.h"
#include "ui/web/WebProfile.h"

#include <QFile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

namespace {

// The page side: window.WebViewJavascriptBridge for pages written for the common web-view
// bridge, in the page's own world. It holds no channel: it talks to our relay (below) by events on
// its own document, which no other frame can reach. Calls made before the relay is up wait in a
// queue; without a relay (a page that may not use the bridge) they stay there and nothing reaches
// the program.
const char kBridgeInterface[] = R"JS(
(function () {
  if (window.WebViewJavascriptBridge) { return; }
  var ready = false, queue = [], handlers = {}, callbacks = {}, nextId = 1;
  function send(name, detail) {
    document.dispatchEvent(new CustomEvent(name, { detail: JSON.stringify(detail) }));
  }
  function read(event) {
    if (typeof event.detail !== 'string') { return null; }
    try { return JSON.parse(event.detail); } catch (e) { return null; }
  }
  function toNative(name, data, callback) {
    if (!ready) { queue.push([name, data, callback]); return; }
    var id = nextId++;
    if (typeof callback === 'function') { callbacks[id] = callback; }
    send('qvbridge:call', { id: id, name: String(name), data: data === undefined ? null : data });
  }
  document.addEventListener('qvbridge:answer', function (event) {
    var m = read(event);
    if (!m) { return; }
    var callback = callbacks[m.id];
    delete callbacks[m.id];
    if (typeof callback === 'function') { callback(m.answer); }
  });
  document.addEventListener('qvbridge:page-call', function (event) {
    var m = read(event);
    if (!m) { return; }
    var handler = handlers[m.name];
    if (typeof handler !== 'function') { send('qvbridge:page-answer', { id: m.id, answer: null }); return; }
    var answered = false;
    handler(m.data, function (response) {
      if (answered) { return; }
      answered = true;
      send('qvbridge:page-answer', { id: m.id, answer: response === undefined ? null : response });
    });
  });
  document.addEventListener('qvbridge:ready', function () {
    if (ready) { return; }
    ready = true;
    var waiting = queue; queue = [];
    for (var i = 0; i < waiting.length; i++) { toNative(waiting[i][0], waiting[i][1], waiting[i][2]); }
  });
  var bridge = {
    registerHandler: function (name, handler) { handlers[name] = handler; },
    removeHandler: function (name) { delete handlers[name]; },
    callHandler: function (name, data, callback) {
      if (arguments.length === 2 && typeof data === 'function') { callback = data; data = null; }
      toNative(name, data, callback);
    },
    disableJavscriptAlertBoxSafetyTimeout: function () {}
  };
  function runStartQueue() {
    var callbacks = window.WVJBCallbacks;
    if (!callbacks) { return; }
    delete window.WVJBCallbacks;
    for (var i = 0; i < callbacks.length; i++) {
      try { callbacks[i](bridge); } catch (e) { console.error(e); }
    }
  }
  window.WebViewJavascriptBridge = bridge;
  send('qvbridge:hello', {});
  document.addEventListener('DOMContentLoaded', function () {
    runStartQueue();
    try { document.dispatchEvent(new Event('WebViewJavascriptBridgeReady')); } catch (e) {}
  });
  setTimeout(runStartQueue, 0);
})();
)JS";

// Our relay, in a world of its own that page scripts cannot see, in the top frame only: the one
// place that holds the web channel's transport (the engine puts it in that world of every frame,
// so no frame's page scripts, a cross-origin sub-frame's least of all, get it). It carries the
// page's calls to the native bridge object and back; the engine takes channel messages from the
// top frame alone, and the object answers only while the top document is of a bridge origin.
const char kBridgeRelay[] = R"JS(
(function () {
  if (window.qvBridgeRelay || window.top !== window) { return; }
  window.qvBridgeRelay = true;
  var native = null, tries = 0;
  function send(name, detail) {
    document.dispatchEvent(new CustomEvent(name, { detail: JSON.stringify(detail) }));
  }
  function read(event) {
    if (typeof event.detail !== 'string') { return null; }
    try { return JSON.parse(event.detail); } catch (e) { return null; }
  }
  document.addEventListener('qvbridge:call', function (event) {
    var m = read(event);
    if (!native || !m) { return; }
    native.callHandler(String(m.name), m.data === undefined ? null : m.data, function (answer) {
      send('qvbridge:answer', { id: m.id, answer: answer === undefined ? null : answer });
    });
  });
  document.addEventListener('qvbridge:page-answer', function (event) {
    var m = read(event);
    if (!native || !m) { return; }
    native.pageAnswered(m.id, m.answer === undefined ? null : m.answer);
  });
  document.addEventListener('qvbridge:hello', function () {
    if (native) { send('qvbridge:ready', {}); }
  });
  function attach() {
    if (native) { return; }
    if (typeof qt === 'undefined' || !qt.webChannelTransport || typeof QWebChannel === 'undefined') {
      if (++tries < 100) { setTimeout(attach, 50); }
      return;
    }
    new QWebChannel(qt.webChannelTransport, function (channel) {
      var object = channel.objects.QVBridge;
      if (!object) { return; }
      object.pageCall.connect(function (id, name, data) {
        send('qvbridge:page-call', { id: id, name: name, data: data === undefined ? null : data });
      });
      native = object;
      if (typeof object.relayAttached === 'function') { object.relayAttached(); }
      send('qvbridge:ready', {});
    });
  }
  attach();
})();
)JS";

// The names double as keys: setup looks them up in the page's script collection and inserts a
// script just when its name is absent, so binding the same page twice does not inject it twice.
const QString kScriptName = QStringLiteral("qv-web-bridge");
const QString kRelayName = QStringLiteral("qv-web-bridge-relay");

} // namespace

// What one setup made, apart from the injected scripts, which stay in the page's collection. The
// page is not owned here and may die first, hence the weak pointer; the bridge is owned.
struct QVWebViewJSHandler::Bound {
    QPointer<qv::WebPage> page;
    std::unique_ptr<qv::WebBridge> bridge;
    // Two of these have the page as their context and would live as long as it does, so after a
    // second setup on the same page each event would be reported twice if they were not cut.
    QList<QMetaObject::Connection> connections;

    // The body runs before the members are destroyed, so the page lets go of the bridge object
    // while that object still exists.
    ~Bound()
    {
        for (const auto& c : connections)
            QObject::disconnect(c);
        if (page)
            page->setBridgeObject(nullptr);
    }
};

QVWebViewJSHandler::QVWebViewJSHandler() = default;
// Defined here, where Bound is a complete type, because the unique_ptr needs that to delete it.
QVWebViewJSHandler::~QVWebViewJSHandler() = default;

const QString& QVWebViewJSHandler::pageScript()
{
    // Converted on the first call and kept, so the returned reference stays valid.
    static const QString source = QString::fromUtf8(kBridgeInterface);
    return source;
}

const QString& QVWebViewJSHandler::relayScript()
{
    // Built once, on first use. If the library cannot be read, the result is the relay alone: it
    // finds no QWebChannel, gives up after 100 tries 50 ms apart (about five seconds), and the
    // page's calls stay in the interface's queue.
    static const QString source = [] {
        QFile f(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
        QString library = f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
        if (library.isEmpty())
            qCWarning(lcUi) << "web bridge: the web channel library is missing";
        // The library is joined to the relay because the relay needs QWebChannel in its own world;
        // a copy loaded by the page would not be visible there.
        return library + QString::fromUtf8(kBridgeRelay);
    }();
    return source;
}

void QVWebViewJSHandler::setupHandlerWithWebView(QWebEngineView* view)
{
    // The old binding goes first. Were it dropped by the assignment at the end instead, its
    // destructor would clear the bridge object just set whenever both bindings share one page.
    m_bound.reset();
    // Kept even when the steps below stop early, so webView() can return a view while bridge() is
    // null.
    m_view = view;
    if (!view)
        return;
    auto* page = qobject_cast<qv::WebPage*>(view->page());
    if (!page) {
        qCWarning(lcUi) << "web bridge: the view's page is not one of ours; no bridge";
        return;
    }
    auto bound = std::make_unique<Bound>();
    bound->page = page;
    bound->bridge = std::make_unique<qv::WebBridge>();
    // Checked on every call: the document shown now must be of a bridge origin.
    QPointer<qv::WebPage> guard(page);
    // A page that is gone counts as refused. Moving from a bridge origin to another host closes
    // the gate without a new setup, and moving back opens it again.
    bound->bridge->setGate([guard] { return guard && qv::WebProfile::isBridgeOrigin(guard->url()); });

    QWebEngineScriptCollection& scripts = page->scripts();
    if (scripts.find(kRelayName).isEmpty()) {
        QWebEngineScript relay;
        relay.setName(kRelayName);
        relay.setSourceCode(relayScript());
        // The order in which the two scripts start does not matter. If the relay attaches first,
        // the interface's hello makes it repeat ready; if the interface is first, it hears the
        // ready sent on attaching.
        relay.setInjectionPoint(QWebEngineScript::DocumentCreation);
        // Worlds share the document but not their script variables, which is why the two sides
        // talk by document events.
        relay.setWorldId(qv::WebPage::kBridgeWorld);
        relay.setRunsOnSubFrames(false);
        scripts.insert(relay);
    }
    if (scripts.find(kScriptName).isEmpty()) {
        QWebEngineScript script;
        script.setName(kScriptName);
        script.setSourceCode(pageScript());
        script.setInjectionPoint(QWebEngineScript::DocumentCreation);
        // Page scripts look for window.WebViewJavascriptBridge, which they can see just in their
        // own world.
        script.setWorldId(QWebEngineScript::MainWorld);
        script.setRunsOnSubFrames(false);
        scripts.insert(script);
    }
    QPointer<QWebEngineView> viewGuard(view);
    // The lambda may use this because the handler owns the record that cuts the connection.
    bound->connections.append(QObject::connect(page, &qv::WebPage::navigationAllowed, page,
                                               [this, viewGuard](const QUrl& url, bool mainFrame) {
                                                   // The delegate was a QObject and has been destroyed,
                                                   // so m_lifecycle is a stale address and must not be
                                                   // called.
                                                   if (m_lifecycleTracked && !m_lifecycleObject)
                                                       return;
                                                   if (m_lifecycle && viewGuard)
                                                       m_lifecycle->webViewNavigationAllowed(viewGuard, url, mainFrame);
                                               }));
    bound->bridge->holdCallsUntilAttached(true);
    qv::WebBridge* bridgeObject = bound->bridge.get();
    // The bridge is also the context object, so Qt drops the connection together with it and the
    // raw pointer is not used afterwards.
    bound->connections.append(QObject::connect(page, &QWebEnginePage::loadStarted, bridgeObject,
                                               [bridgeObject] { bridgeObject->documentLeft(); }));
    // Failed loads are passed on too, with ok false.
    bound->connections.append(QObject::connect(page, &QWebEnginePage::loadFinished, page, [this, viewGuard](bool ok) {
        if (m_lifecycleTracked && !m_lifecycleObject)
            return;
        if (m_lifecycle && viewGuard)
            m_lifecycle->webViewLoadFinished(viewGuard, ok);
    }));
    // Given to the page after the gate is in place, so a page does not get this object without
    // one. The move below hands over ownership and leaves the object at the same address.
    page->setBridgeObject(bound->bridge.get());
    m_bound = std::move(bound);
}

// Null before the first setup, and after one with no view or with a page of another class.
qv::WebBridge* QVWebViewJSHandler::bridge() const
{
    return m_bound ? m_bound->bridge.get() : nullptr;
}

void QVWebViewJSHandler::injectJSString(const QString& name, JsCallback jsCallback)
{
    if (auto* b = bridge())
        b->registerHandler(name, std::move(jsCallback));
}

void QVWebViewJSHandler::injectJSStringJbResp(const QString& name, JbRespCallback jbRespCallback)
{
    if (auto* b = bridge())
        b->registerResponder(name, std::move(jbRespCallback));
}

// The data comes first and the handler's name second, the reverse of callJSHandler.
void QVWebViewJSHandler::sendJSString(const QVariant& data, const QString& key, JsCallback jsCallback)
{
    if (auto* b = bridge())
        b->callPage(key, data, std::move(jsCallback));
}

void QVWebViewJSHandler::callJSHandler(const QString& name, const QVariant& data)
{
    if (auto* b = bridge())
        b->callPage(name, data, {});
}

void QVWebViewJSHandler::removeHandler(const QString& name)
{
    if (auto* b = bridge())
        b->removeHandler(name);
}

bool QVWebViewJSHandler::hasHandler(const QString& name) const
{
    auto* b = bridge();
    return b && b->hasHandler(name);
}

// Takes effect at once for the present binding and stays for later ones, since the signal lambdas
// read these members on each event. Null turns the reports off.
void QVWebViewJSHandler::setLifecycleDelegate(QVWebViewLifecycleDelegate* delegate)
{
    m_lifecycle = delegate;
    // The delegate class is not a QObject itself, but the object behind it may be, as with
    // QVWebView, which inherits from both.
    m_lifecycleObject = dynamic_cast<QObject*>(delegate);
    // Tells a delegate that has died from one that never was a QObject; the weak pointer is null
    // in both cases. The second kind cannot be watched, so it has to be replaced or reset with
    // null before it is destroyed.
    m_lifecycleTracked = m_lifecycleObject != nullptr;
}
