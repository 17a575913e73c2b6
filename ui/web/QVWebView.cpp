#include "ui/web/QVWebView.h"

#include "core/base/QVLogging.h"
#include "core/config/QVClientConfig.h"
#include "data/theme/QVSkinThemeManager.h"
#include "ui/web/WebPage.h"
#include "ui/web/WebProfile.h"
#include "ui/web/WebUrlEncoding.h"

#include <QVBoxLayout>
#include <QWebEngineHistory>
#include <QWebEngineSettings>
#include <QWebEngineView>

QVWebView::QVWebView(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setupUI();
    m_jsHandler.setLifecycleDelegate(this);
    connect(&QVSkinThemeManager::shareSkinManager(), &QVSkinThemeManager::themeChanged, this, [this] { configUserAgent(); });
}

QVWebView::~QVWebView() = default;

QWebEngineView* QVWebView::makeInnerView()
{
    auto* view = new QWebEngineView(this);
    auto* page = new qv::WebPage(view);
    page->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
    page->settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, true);
    view->setPage(page);
    view->hide();
    return view;
}

qv::WebPage* QVWebView::pageOf(QWebEngineView* view) const
{
    return view ? qobject_cast<qv::WebPage*>(view->page()) : nullptr;
}

QWebEngineView* QVWebView::wkWebView()
{
    if (!m_wkWebView) {
        m_wkWebView = makeInnerView();
        m_wkWebView->setObjectName(QStringLiteral("wkWebView"));
    }
    return m_wkWebView;
}

QWebEngineView* QVWebView::webView()
{
    if (!m_webView) {
        m_webView = makeInnerView();
        m_webView->setObjectName(QStringLiteral("webView"));
    }
    return m_webView;
}

QWebEngineView* QVWebView::currentWebView()
{
    return m_shouldUseWebView ? webView() : wkWebView();
}

void QVWebView::install(QWebEngineView* view)
{
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    if (layout->indexOf(view) < 0)
        layout->addWidget(view, 1);
    view->show();
    configUserAgent();
    m_jsHandler.setupHandlerWithWebView(view);
}

void QVWebView::setupUI()
{
    configWKWebView();
}

void QVWebView::configWKWebView()
{
    install(wkWebView());
}

void QVWebView::configWebView()
{
    install(webView());
}

void QVWebView::setShouldUseWebView(bool on)
{
    if (on == m_shouldUseWebView)
        return;
    QWebEngineView* old = currentWebView();
    layout()->removeWidget(old);
    old->hide();
    m_shouldUseWebView = on;
    if (on)
        configWebView();
    else
        configWKWebView();
}

QString QVWebView::userAgent() const
{
    const qv::WebProfile& profile = qv::WebProfile::shared();
    return profile.userAgent(m_followTheme && qv::WebProfile::isDarkThemeChosen());
}

void QVWebView::configUserAgent()
{
    const QString agent = userAgent();
    for (QWebEngineView* view : {m_wkWebView.data(), m_webView.data()})
        if (auto* page = pageOf(view))
            page->setUserAgent(agent);
}

void QVWebView::setFollowTheme(bool on)
{
    if (on == m_followTheme)
        return;
    m_followTheme = on;
    configUserAgent();
}

void QVWebView::setAllowBackOrForward(bool on)
{
    m_allowBackOrForward = on;
    if (!on)
        for (QWebEngineView* view : {m_wkWebView.data(), m_webView.data()})
            if (view)
                view->history()->clear();
}

void QVWebView::setDelegate(QVWebViewDelegate* delegate)
{
    if (delegate)
        m_delegate = delegate;
}

QString QVWebView::urlEncodeString(const QString& text)
{
    return qv::webParameterEncode(text);
}

QWebEngineHttpRequest QVWebView::requestForUrl(const QString& address, bool setCookie)
{
    Q_UNUSED(setCookie);
    QWebEngineHttpRequest request{QUrl(address, QUrl::TolerantMode)};
    // Fresh from the server every time, never from the local cache.
    request.setHeader(QByteArrayLiteral("Cache-Control"), QByteArrayLiteral("no-cache"));
    request.setHeader(QByteArrayLiteral("Pragma"), QByteArrayLiteral("no-cache"));
    return request;
}

void QVWebView::removeWKCache()
{
    qv::WebProfile::shared().removeWebsiteData();
}

void QVWebView::removeWebViewCache()
{
    qv::WebProfile::shared().removeHttpCache();
}

void QVWebView::loadInCurrent(const QString& address)
{
    const QUrl url(address, QUrl::TolerantMode);
    if (!qv::WebProfile::isLoadableUrl(url)) {
        qCWarning(lcUi) << "web view: not an http or https address; nothing loaded";
        return;
    }
    currentWebView()->load(requestForUrl(address));
}

void QVWebView::setURLString(const QString& address)
{
    if (address.isEmpty()) {
        currentWebView()->load(QUrl(QStringLiteral("about:blank")));
        return;
    }
    m_URLString = qv::webAddressEncode(address);
    if (!m_shouldUseWebView) {
        const QString redirect = QVClientConfig::shareClientConfig().urls().WEBVIEW_LOADING_REDIRECT();
        if (!redirect.isEmpty())
            m_URLString = redirect + urlEncodeString(address);
    }
    loadInCurrent(m_URLString);
}

void QVWebView::webViewNavigationAllowed(QWebEngineView* view, const QUrl& url, bool isMainFrame)
{
    if (view != currentWebView() || !isMainFrame || !qv::WebProfile::isLoadableUrl(url))
        return;
    const QString reference = m_crossDominLink.isEmpty() ? QUrl(m_URLString, QUrl::TolerantMode).host()
                                                          : QUrl(m_crossDominLink).host();
    if (url.host().compare(reference, Qt::CaseInsensitive) != 0)
        m_crossDominLink = url.toString(QUrl::FullyEncoded);
}

void QVWebView::webViewLoadFinished(QWebEngineView* view, bool ok)
{
    Q_UNUSED(ok);
    if (!m_allowBackOrForward && view)
        view->history()->clear();
    if (QVWebViewDelegate* d = m_delegate.get())
        d->qvWebViewDidFinishLoad(this);
}
