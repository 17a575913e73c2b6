#pragma once

#include "ui/common/WeakDelegate.h"
#include "ui/web/QVWebViewJSHandler.h"

#include <QPointer>
#include <QString>
#include <QWebEngineView>
#include <QWebEngineHttpRequest>
#include <QWidget>

class QVWebView;

namespace qv {
class WebPage;
}

// Told when the page of a QVWebView has finished loading.
class QVWebViewDelegate {
public:
    virtual ~QVWebViewDelegate() = default;
    virtual void qvWebViewDidFinishLoad(QVWebView* webView) { Q_UNUSED(webView); }
};

// The program's embedded browser view. It hosts one of two inner web views (the default one, or
// the plain one chosen with setShouldUseWebView(true)), both on the shared profile, so that
// every page of the broker gets the member's session cookies from the engine's cookie store, a
// user agent that tells the desktop client apart (version, language, theme, channel, client
// kind), and the JavaScript bridge through its handler. In the default mode a configured
// loading-redirect page can take every load. Requests for new windows open in place, uploads
// are limited to pictures and PDF files, and a page whose render process ended is reloaded.
class QVWebView : public QWidget, public QVWebViewLifecycleDelegate {
    Q_OBJECT
public:
    explicit QVWebView(QWidget* parent = nullptr);
    ~QVWebView() override;

    bool shouldUseWebView() const { return m_shouldUseWebView; }
    // Switches the inner view; the bridge is set up anew on the new one (register names after).
    void setShouldUseWebView(bool on);

    // Loads an address; a null or empty one loads "about:blank" and keeps URLString.
    void setURLString(const QString& address);
    // The address of the last load, after encoding and after the redirect prefix.
    QString URLString() const { return m_URLString; }

    bool allowBackOrForward() const { return m_allowBackOrForward; }
    // Off: the history is emptied after every finished load, so there is no back and no forward.
    void setAllowBackOrForward(bool on);
    bool followTheme() const { return m_followTheme; }
    // Whether the user agent reports the chosen theme ("dark") or always "light".
    void setFollowTheme(bool on);
    // The user agent the pages of this view receive.
    QString userAgent() const;

    // Held weakly; null is ignored (the old delegate stays).
    void setDelegate(QVWebViewDelegate* delegate);
    QVWebViewDelegate* delegate() const { return m_delegate.get(); }

    QWebEngineView* currentWebView();
    QWebEngineView* wkWebView();
    QWebEngineView* webView();
    QVWebViewJSHandler& jsHandler() { return m_jsHandler; }
    // The absolute address of the last navigation to a host other than the page's own.
    QString crossDominLink() const { return m_crossDominLink; }

    // The rule of the loading-redirect parameter (see qv::webParameterEncode).
    static QString urlEncodeString(const QString& text);
    // A request for the address that asks for no cached data; the flag has no effect.
    static QWebEngineHttpRequest requestForUrl(const QString& address, bool setCookie = false);
    // Removes every website data of the shared profile (the session cookies are put back).
    static void removeWKCache();
    static void removeWebViewCache();

    // The inner views' steps (installed on construction and on every mode switch).
    void setupUI();
    void configWKWebView();
    void configWebView();
    void configUserAgent();

    // QVWebViewLifecycleDelegate
    void webViewNavigationAllowed(QWebEngineView* view, const QUrl& url, bool isMainFrame) override;
    void webViewLoadFinished(QWebEngineView* view, bool ok) override;

private:
    QWebEngineView* makeInnerView();
    void install(QWebEngineView* view);
    qv::WebPage* pageOf(QWebEngineView* view) const;
    void loadInCurrent(const QString& address);

    // The handler goes before the inner views (which are children and die after it).
    QVWebViewJSHandler m_jsHandler;
    QPointer<QWebEngineView> m_wkWebView;
    QPointer<QWebEngineView> m_webView;
    bool m_shouldUseWebView = false;
    bool m_allowBackOrForward = true;
    bool m_followTheme = true;
    QString m_URLString;
    QString m_crossDominLink;
    qv::WeakDelegate<QVWebViewDelegate> m_delegate;
};
