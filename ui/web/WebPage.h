#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWebEnginePage>

#include <functional>

class QWebChannel;

namespace qv {

class UserAgentInterceptor;

// The page of every web view of the program, on the shared profile (WebProfile).
//
// It opens only http and https addresses in its main frame (and "about:blank"), takes the
// bridge's own start-up addresses without loading them, hands its document the bridge channel
// only while the document's origin may use the bridge, opens requests for new windows in place,
// limits uploads to pictures and PDF files, reloads after its render process ended and logs
// failed loads (the engine shows its own error page). Each page sends its own user agent.
class WebPage : public QWebEnginePage {
    Q_OBJECT
public:
    explicit WebPage(QObject* parent = nullptr);
    ~WebPage() override;

    // The bridge channel, handed to documents of bridge origins only (null: no bridge).
    void setBridgeChannel(QWebChannel* channel);
    bool hasBridge() const { return webChannel() != nullptr; }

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

signals:
    // A navigation the page allowed (after its checks), before it starts.
    void navigationAllowed(const QUrl& url, bool isMainFrame);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    QStringList chooseFiles(FileSelectionMode mode, const QStringList& oldFiles, const QStringList& acceptedMimeTypes) override;

private:
    void gateBridge(const QUrl& url);
    void onCertificateError(const QWebEngineCertificateError& error);

    QPointer<QWebChannel> m_channel;
    UserAgentInterceptor* m_interceptor = nullptr;
    bool m_clearDataOnCrash = false;
};

} // namespace qv
