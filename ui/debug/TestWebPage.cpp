/*
 * Filters which addresses the page may open and decides per address whether its document gets the
 * web channel. Main-frame navigations go through acceptNavigationRequest, which sets the channel
 * before the load goes on. The urlChanged signal and setBridgeHosts run the same check again, so
 * the channel follows both the address and the host list. Certificate errors take a separate path
 * that ends in accept or reject.
 */
#ifndef QV_PRODUCTION

#include "ui/debug/TestWebPage.h"

#include "core/base/QVLogging.h"
#include "core/env/SecureTransport.h"

#include <QSslCertificate>
#include <QSslError>
#include <QWebEngineCertificateError>

namespace qv {

TestWebPage::TestWebPage(QWebEngineProfile* profile, QWebChannel* channel, QObject* parent)
    : QWebEnginePage(profile, parent), m_channel(channel)
{
    connect(this, &QWebEnginePage::urlChanged, this, [this](const QUrl& url) { gateBridge(url); });
    connect(this, &QWebEnginePage::certificateError, this, &TestWebPage::onCertificateError);
}

void TestWebPage::setBridgeHosts(const QStringList& hosts)
{
    m_hosts = hosts;
    gateBridge(url());
}

bool TestWebPage::isLoadableUrl(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
}

// Matches without regard to case and only at a label border: for the entry "example.com", the host
// "a.example.com" ends with ".example.com" and matches, while "badexample.com" does not.
bool TestWebPage::hostMatches(const QString& host, const QStringList& hosts)
{
    const QString h = host.toLower();
    if (h.isEmpty())
        return false;
    for (QString entry : hosts) {
        entry = entry.trimmed().toLower();
        if (entry.startsWith(u'.'))
            entry.remove(0, 1);
        // An empty entry would make the suffix a lone ".", which any host written with a trailing
        // dot would match.
        if (entry.isEmpty())
            continue;
        if (h == entry || h.endsWith(u'.' + entry))
            return true;
    }
    return false;
}

void TestWebPage::gateBridge(const QUrl& url)
{
    const bool allowed = isLoadableUrl(url) && hostMatches(url.host(), m_hosts);
    // m_channel is a QPointer, so a channel destroyed elsewhere reads as null here and the page
    // gets none.
    QWebChannel* wanted = allowed ? m_channel.data() : nullptr;
    if (webChannel() != wanted)
        setWebChannel(wanted);
}

bool TestWebPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame)
{
    if (isMainFrame) {
        if (!isLoadableUrl(url)) {
            qCWarning(lcUi) << "test web window: refused to open" << url.scheme() << "address";
            return false;
        }
        // Decide before the new document exists whether it may reach the bridge.
        gateBridge(url);
    } else {
        // Frames may also use about, data and blob, which isLoadableUrl refuses.
        const QString scheme = url.scheme().toLower();
        if (!(isLoadableUrl(url) || scheme == u"about" || scheme == u"data" || scheme == u"blob")) {
            qCWarning(lcUi) << "test web window: refused a frame of" << scheme << "address";
            return false;
        }
    }
    return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
}

bool TestWebPage::acceptsRefusedCertificate(bool unknownIssuer, const QList<QSslCertificate>& chain, const QString& host)
{
    return unknownIssuer && qv::SecureTransport::instance().verifiesChain(chain, host);
}

void TestWebPage::onCertificateError(const QWebEngineCertificateError& error)
{
    // The signal hands over a const reference, but accepting and rejecting are non-const; the copy
    // refers to the same pending decision.
    auto e = error;
    if (acceptsRefusedCertificate(e.type() == QWebEngineCertificateError::CertificateAuthorityInvalid,
                                  e.certificateChain(), e.url().host())) {
        e.acceptCertificate();
        return;
    }
    qCWarning(lcUi) << "test web window: certificate refused for" << e.url().host() << e.description();
    e.rejectCertificate();
}

} // namespace qv

#endif // QV_PRODUCTION
