#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWebEnginePage>
#include <QWebEngineScript>

#include <functional>

class QWebChannel;

namespace qv {

class UserAgentInterceptor;

// The page of every web view of the program, on the shared profile (WebProfile).
//
// It opens only http and https addresses in its main frame (and "about:blank"), takes the
// bridge's own start-up addresses without loading them, carries the bridge channel (in a script
// world of its own, so neither page scripts nor sub-frames of any origin hold its transport; its
// object answers only while the top document is of the broker's https origins), opens requests
// for new windows in place,
// limits uploads to pictures and PDF files, reloads after its render process ended and logs
// failed loads (the engine shows its own error page). Each page sends its own user agent.
class WebPage : public QWebEnginePage {
    Q_OBJECT
public:
    explicit WebPage(QObject* parent = nullptr);
    ~WebPage() override;

    // The script world that holds the web channel's transport: not the page's own, so page scripts
    // (and those of sub-frames above all) never reach the channel; only our relay there does.
    static constexpr quint32 kBridgeWorld = QWebEngineScript::ApplicationWorld;

    // The object pages reach through the web channel as "QVBridge" (null: no bridge). Not owned.
    // The object itself refuses every call while the page shown is not of a bridge origin.
    void setBridgeObject(QObject* bridge);
    // Whether the page shown now may use the bridge.
    bool hasBridge() const;

    // The user agent of this page's requests.
    void setUserAgent(const QString& userAgent);
    QString userAgent() const;

    // After the render process ended: remove every website data first (then reload).
    void setClearDataOnCrash(bool on) { m_clearDataOnCrash = on; }

    // The file types pages may upload, and the chooser that asks the user (tests replace it).
    static const QStringList& uploadSuffixes();
    static QStringList filterUploadFiles(const QStringList& files);
    using FileChooser = std::function<QStringList(bool multiple, const QStringList& nameFilters)>;
    static void setFileChooser(FileChooser chooser);

    // Addresses of the bridge's own start-up traffic, never loaded.
    static bool isBridgeUrl(const QUrl& url);

    // The owner's say on a navigation the page's own checks let through: false keeps the page
    // where it is (the owner may have sent the address elsewhere, e.g. to the user's browser).
    using NavigationFilter = std::function<bool(const QUrl& url, NavigationType type, bool isMainFrame)>;
    void setNavigationFilter(NavigationFilter filter) { m_navigationFilter = std::move(filter); }
    // Whether a link may leave for the user's browser: an http or https address whose scheme and
    // host (and port) are exactly those of `origin`; an address that merely contains the origin's
    // text, or of another scheme, may not.
    static bool isSameOriginLink(const QUrl& url, const QUrl& origin);

signals:
    // A navigation the page allowed (after its checks), before it starts.
    void navigationAllowed(const QUrl& url, bool isMainFrame);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    QStringList chooseFiles(FileSelectionMode mode, const QStringList& oldFiles, const QStringList& acceptedMimeTypes) override;

private:
    NavigationFilter m_navigationFilter;
    void onCertificateError(const QWebEngineCertificateError& error);

    QPointer<QObject> m_bridgeObject;
    UserAgentInterceptor* m_interceptor = nullptr;
    bool m_clearDataOnCrash = false;
};

} // namespace qv
