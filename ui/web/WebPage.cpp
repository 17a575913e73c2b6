/*
 * Runs one browser page on the shared profile and decides what it may load, upload and accept. A
 * navigation passes the bridge check, the address check, the owner's filter and the base class in
 * that order, and is announced by a signal once they have agreed. WebProfile is asked which
 * addresses load, which origins may use the bridge and which certificates pass. The user agent
 * lives in a request interceptor that the setter writes to, while the file chooser is one setting
 * for the whole process.
 */
#include "ui/web/WebPage.h"

#include "core/base/QVLocalized.h"
#include "core/base/QVLogging.h"
#include "ui/web/WebProfile.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QTimer>
#include <QWebChannel>
#include <QWebEngineCertificateError>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

namespace qv {

// Gives every request of one page that page's user agent.
class UserAgentInterceptor : public QWebEngineUrlRequestInterceptor {
public:
    explicit UserAgentInterceptor(QObject* parent) : QWebEngineUrlRequestInterceptor(parent) {}
    void interceptRequest(QWebEngineUrlRequestInfo& info) override
    {
        // An empty user agent leaves the header as the engine set it.
        if (!userAgent.isEmpty())
            info.setHttpHeader(QByteArrayLiteral("User-Agent"), userAgent.toUtf8());
    }
    QString userAgent;
};

namespace {

// Holds an empty function until setFileChooser() gives one; chooseFiles() takes empty as the sign
// to show its own dialog.
WebPage::FileChooser& fileChooser()
{
    static WebPage::FileChooser chooser;
    return chooser;
}

// The address without its query and fragment, for logs (queries may carry tokens).
QString loggable(const QUrl& url)
{
    // A user name and password in the address go as well; scheme, host, port and path stay.
    return url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo).toString();
}

} // namespace

WebPage::WebPage(QObject* parent) : QWebEnginePage(WebProfile::shared().profile(), parent)
{
    m_interceptor = new UserAgentInterceptor(this);
    // Set on the page, not on the profile: the profile is shared, and an interceptor there could
    // not tell one page's agent from another's.
    setUrlRequestInterceptor(m_interceptor);
    connect(this, &QWebEnginePage::certificateError, this, &WebPage::onCertificateError);
    connect(this, &QWebEnginePage::newWindowRequested, this, [this](QWebEngineNewWindowRequest& request) {
        // Links and scripts that open a window show their page here instead.
        const QUrl url = request.requestedUrl();
        if (WebProfile::isLoadableUrl(url))
            load(url);
        else
            qCWarning(lcUi) << "web page: new window of a" << url.scheme() << "address refused";
    });
    connect(this, &QWebEnginePage::loadFinished, this, [this](bool ok) {
        if (!ok)
            qCWarning(lcUi) << "web page: load failed:" << loggable(requestedUrl());
    });
    connect(this, &QWebEnginePage::renderProcessTerminated, this,
            [this](RenderProcessTerminationStatus status, int code) {
                if (status == NormalTerminationStatus)
                    return;
                qCWarning(lcUi) << "web page: render process ended" << status << code << "- reloading";
                // The reload waits for the next turn of the event loop, so it does not start
                // inside the engine's own signal. With this page as context, the call is dropped
                // if the page is destroyed first.
                QTimer::singleShot(0, this, [this] {
                    if (m_clearDataOnCrash)
                        WebProfile::shared().removeWebsiteData();
                    triggerAction(Reload);
                });
            });
}

WebPage::~WebPage()
{
    // The interceptor is a child of this object, so it is deleted only after the QWebEnginePage
    // part is gone. Detaching it first keeps the engine from holding a pointer to it during that
    // teardown.
    setUrlRequestInterceptor(nullptr);
}

void WebPage::setBridgeObject(QObject* bridge)
{
    if (bridge == m_bridgeObject)
        return;
    // One channel for the life of the page: the engine does not take a channel being taken away
    // and given again, so a new bridge object replaces the old one inside it.
    QWebChannel* channel = webChannel();
    // The pointer is a QPointer: a bridge destroyed earlier reads as null here and needs no
    // removal, since the channel drops destroyed objects itself.
    if (channel && m_bridgeObject)
        channel->deregisterObject(m_bridgeObject);
    m_bridgeObject = bridge;
    // With no bridge the channel stays set but without an object, ready for a later one.
    if (!bridge)
        return;
    if (!channel) {
        channel = new QWebChannel(this);
        // Registered before the channel is given to the page, so the object is already there when
        // a script first connects.
        channel->registerObject(QStringLiteral("QVBridge"), bridge);
        setWebChannel(channel, kBridgeWorld);
    } else {
        channel->registerObject(QStringLiteral("QVBridge"), bridge);
    }
}

bool WebPage::hasBridge() const
{
    // url() is the address of the top document, so the answer changes with navigation and has to
    // be asked for at each use.
    return m_bridgeObject && webChannel() && WebProfile::isBridgeOrigin(url());
}

void WebPage::setUserAgent(const QString& userAgent)
{
    m_interceptor->userAgent = userAgent;
}

QString WebPage::userAgent() const
{
    return m_interceptor->userAgent;
}

bool WebPage::isBridgeUrl(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    const QString host = url.host().toLower();
    // The scheme or one of the two hosts is enough: an https address whose host is
    // "__bridge_loaded__" counts too.
    return scheme == u"wvjbscheme" || host == u"__bridge_loaded__" || host == u"__wvjb_queue_message__";
}

bool WebPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame)
{
    // Comes first, so bridge traffic ends here without a warning in the log and without reaching
    // the owner's filter.
    if (isBridgeUrl(url))
        return false;
    if (isMainFrame) {
        const bool blank = url.scheme() == u"about" && url.path() == u"blank";
        if (!blank && !WebProfile::isLoadableUrl(url)) {
            qCWarning(lcUi) << "web page: refused to open a" << url.scheme() << "address";
            return false;
        }
    } else {
        const QString scheme = url.scheme().toLower();
        // Frames may also hold inline documents (about, data, blob), which the main frame takes
        // only as "about:blank" or when WebProfile calls them loadable.
        if (!(WebProfile::isLoadableUrl(url) || scheme == u"about" || scheme == u"data" || scheme == u"blob")) {
            qCWarning(lcUi) << "web page: refused a frame of a" << scheme << "address";
            return false;
        }
    }
    // An unset filter lets the navigation pass. The signal comes later, so an address the filter
    // holds back is not announced.
    if (m_navigationFilter && !m_navigationFilter(url, type, isMainFrame))
        return false;
    if (!QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame))
        return false;
    emit navigationAllowed(url, isMainFrame);
    return true;
}

bool WebPage::isSameOriginLink(const QUrl& url, const QUrl& origin)
{
    if (!url.isValid() || !origin.isValid() || origin.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme != u"http" && scheme != u"https")
        return false;
    // A port left out counts as the scheme's usual one: a link naming port 443 matches an https
    // origin that names none, one naming 8443 does not.
    const auto defaultPort = [](const QUrl& u) { return u.port(u.scheme().toLower() == u"https" ? 443 : 80); };
    return scheme == origin.scheme().toLower() && url.host().toLower() == origin.host().toLower() &&
           defaultPort(url) == defaultPort(origin) && url.userInfo().isEmpty();
}

const QStringList& WebPage::uploadSuffixes()
{
    static const QStringList suffixes{QStringLiteral("bmp"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                      QStringLiteral("png"), QStringLiteral("pdf")};
    return suffixes;
}

QStringList WebPage::filterUploadFiles(const QStringList& files)
{
    QStringList out;
    for (const QString& f : files) {
        const QFileInfo info(f);
        // Only the part after the last dot counts, in any case: "A.PDF" passes, "a.pdf.exe" does
        // not. isFile() also drops folders and names that do not exist.
        if (uploadSuffixes().contains(info.suffix().toLower()) && info.isFile())
            out.append(f);
        else
            qCInfo(lcUi) << "web page: upload of" << info.fileName() << "refused";
    }
    return out;
}

void WebPage::setFileChooser(FileChooser chooser)
{
    // Applies to every page from the next upload on; an empty function brings the built-in dialog
    // back.
    fileChooser() = std::move(chooser);
}

QStringList WebPage::chooseFiles(FileSelectionMode mode, const QStringList& oldFiles, const QStringList& acceptedMimeTypes)
{
    Q_UNUSED(oldFiles);
    Q_UNUSED(acceptedMimeTypes);
    const bool multiple = mode == FileSelectOpenMultiple;
    const QStringList filters{QVLocalizedString("图片或PDF文件") + QStringLiteral(" (*.bmp *.BMP *.jpg *.JPG *.jpeg *.JPEG *.png *.PNG *.pdf *.PDF)")};
    QStringList chosen;
    if (fileChooser()) {
        chosen = fileChooser()(multiple, filters);
    } else {
        // The dialog belongs to the view showing this page, and exec() holds this call until the
        // user has answered.
        QFileDialog dialog(QWebEngineView::forPage(this));
        dialog.setFileMode(multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
        dialog.setNameFilters(filters);
        if (dialog.exec() == QDialog::Accepted)
            chosen = dialog.selectedFiles();
    }
    // A name typed into the dialog can get round its filter: the types are checked here.
    QStringList allowed = filterUploadFiles(chosen);
    // A replaced chooser may return several files although one was asked for. The cut follows the
    // type check, so of "a.exe", "b.png" and "c.pdf" the page gets "b.png".
    if (!multiple && allowed.size() > 1)
        allowed = allowed.mid(0, 1);
    return allowed;
}

void WebPage::onCertificateError(const QWebEngineCertificateError& error)
{
    // Accepting and rejecting need a non-const object; copies share their state, so the answer
    // given through this one counts for the original.
    auto e = error;
    if (WebProfile::acceptsRefusedCertificate(e.type() == QWebEngineCertificateError::CertificateAuthorityInvalid,
                                              e.certificateChain(), e.url().host())) {
        e.acceptCertificate();
        return;
    }
    qCWarning(lcUi) << "web page: certificate refused for" << e.url().host() << e.description();
    e.rejectCertificate();
}

} // namespace qv
