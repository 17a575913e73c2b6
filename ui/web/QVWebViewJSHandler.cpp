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
// bridge. Calls made before the channel is up wait in a queue; without a channel (a page that
// may not use the bridge) they stay there and nothing reaches the program.
const char kBridgeInterface[] = R"JS(
(function () {
  if (window.WebViewJavascriptBridge) { return; }
  var native = null, queue = [], handlers = {}, tries = 0;
  function toNative(name, data, callback) {
    if (!native) { queue.push([name, data, callback]); return; }
    native.callHandler(String(name), data === undefined ? null : data, function (answer) {
      if (typeof callback === 'function') { callback(answer); }
    });
  }
  var bridge = {
    registerHandler: function (name, handler) { handlers[name] = handler; },
    removeHandler: function (name) { delete handlers[name]; },
    callHandler: function (name, data, callback) {
      if (arguments.length === 2 && typeof data === 'function') { callback = data; data = null; }
      toNative(name, data, callback);
    },
    disableJavscriptAlertBoxSafetyTimeout: function () {}
  };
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
        var handler = handlers[name];
        if (typeof handler !== 'function') { object.pageAnswered(id, null); return; }
        var answered = false;
        handler(data, function (response) {
          if (answered) { return; }
          answered = true;
          object.pageAnswered(id, response === undefined ? null : response);
        });
      });
      native = object;
      var waiting = queue; queue = [];
      for (var i = 0; i < waiting.length; i++) { toNative(waiting[i][0], waiting[i][1], waiting[i][2]); }
    });
  }
  function runStartQueue() {
    var callbacks = window.WVJBCallbacks;
    if (!callbacks) { return; }
    delete window.WVJBCallbacks;
    for (var i = 0; i < callbacks.length; i++) {
      try { callbacks[i](bridge); } catch (e) { console.error(e); }
    }
  }
  window.WebViewJavascriptBridge = bridge;
  attach();
  document.addEventListener('DOMContentLoaded', function () {
    runStartQueue();
    try { document.dispatchEvent(new Event('WebViewJavascriptBridgeReady')); } catch (e) {}
  });
  setTimeout(runStartQueue, 0);
})();
)JS";

const QString kScriptName = QStringLiteral("qv-web-bridge");

} // namespace

struct QVWebViewJSHandler::Bound {
    QPointer<qv::WebPage> page;
    std::unique_ptr<qv::WebBridge> bridge;
    QList<QMetaObject::Connection> connections;

    ~Bound()
    {
        for (const auto& c : connections)
            QObject::disconnect(c);
        if (page)
            page->setBridgeObject(nullptr);
    }
};

QVWebViewJSHandler::QVWebViewJSHandler() = default;
QVWebViewJSHandler::~QVWebViewJSHandler() = default;

const QString& QVWebViewJSHandler::pageScript()
{
    static const QString source = [] {
        QFile f(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
        QString library = f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
        if (library.isEmpty())
            qCWarning(lcUi) << "web bridge: the web channel library is missing";
        return library + QString::fromUtf8(kBridgeInterface);
    }();
    return source;
}

void QVWebViewJSHandler::setupHandlerWithWebView(QWebEngineView* view)
{
    m_bound.reset();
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
    bound->bridge->setGate([guard] { return guard && qv::WebProfile::isBridgeOrigin(guard->url()); });

    QWebEngineScriptCollection& scripts = page->scripts();
    if (scripts.find(kScriptName).isEmpty()) {
        QWebEngineScript script;
        script.setName(kScriptName);
        script.setSourceCode(pageScript());
        script.setInjectionPoint(QWebEngineScript::DocumentCreation);
        script.setWorldId(QWebEngineScript::MainWorld);
        script.setRunsOnSubFrames(false);
        scripts.insert(script);
    }
    QPointer<QWebEngineView> viewGuard(view);
    bound->connections.append(QObject::connect(page, &qv::WebPage::navigationAllowed, page,
                                               [this, viewGuard](const QUrl& url, bool mainFrame) {
                                                   if (m_lifecycleTracked && !m_lifecycleObject)
                                                       return;
                                                   if (m_lifecycle && viewGuard)
                                                       m_lifecycle->webViewNavigationAllowed(viewGuard, url, mainFrame);
                                               }));
    bound->connections.append(QObject::connect(page, &QWebEnginePage::loadFinished, page, [this, viewGuard](bool ok) {
        if (m_lifecycleTracked && !m_lifecycleObject)
            return;
        if (m_lifecycle && viewGuard)
            m_lifecycle->webViewLoadFinished(viewGuard, ok);
    }));
    page->setBridgeObject(bound->bridge.get());
    m_bound = std::move(bound);
}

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

void QVWebViewJSHandler::setLifecycleDelegate(QVWebViewLifecycleDelegate* delegate)
{
    m_lifecycle = delegate;
    m_lifecycleObject = dynamic_cast<QObject*>(delegate);
    m_lifecycleTracked = m_lifecycleObject != nullptr;
}
