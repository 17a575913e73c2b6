/*
 * Sends GET and POST requests over https only, and judges certificate chains against the same
 * extra CAs that the requests use. A request goes through admit(), which checks its address and
 * sets its TLS configuration, then to the network manager, and the reply goes through watched(),
 * which attaches a checker. That checker marks the reply when certificate errors arrive, and
 * certificateRefused() reads the mark later. The extra CAs are cached with the path they came
 * from, so the methods that use them call refreshCaFile() first.
 */
#include "core/env/SecureTransport.h"

#include "core/base/QVLaunchSettings.h"
#include "core/base/QVLogging.h"
#include "core/base/QVSingleton.h"
#include "core/env/CertificateErrorsCheck.h"

#include <QFile>
#include <QHostAddress>
#include <QHttpMultiPart>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslError>
#include <QStringList>
#include <QUrl>

#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>

#include <memory>

namespace qv {

namespace {

// The caller owns the result, which is null when the bytes do not parse. d2i_X509 moves the
// pointer it is given past what it read, so it gets a local one.
X509* toX509(const QSslCertificate& certificate)
{
    const QByteArray der = certificate.toDer();
    const auto* p = reinterpret_cast<const unsigned char*>(der.constData());
    return d2i_X509(nullptr, &p, long(der.size()));
}

} // namespace

SecureTransport& SecureTransport::instance()
{
    return Singleton<SecureTransport>::instance();
}

SecureTransport::SecureTransport()
{
    m_manager = new QNetworkAccessManager(this);
    m_manager->setAutoDeleteReplies(false);
}

SecureTransport::~SecureTransport() = default;

void SecureTransport::refreshCaFile()
{
    const QString path = QVLaunchSettings::current().caFile;
    // Only the path is compared, not the file's content. m_caRead tells a first call with an empty
    // path from a repeated one.
    if (m_caRead && path == m_caPath)
        return;
    // Connections made under another trust set are not reused under this one.
    if (m_caRead)
        m_manager->clearConnectionCache();
    // Noted before the file is opened, so an unreadable file is tried and warned about once per
    // path change, not at each request.
    m_caRead = true;
    m_caPath = path;
    // Cleared before the early returns below: after a switch to no file or to an unreadable one,
    // the former CAs no longer count.
    m_extraCas.clear();
    if (path.isEmpty())
        return;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        qCWarning(lcCore) << "CA file not readable:" << path;
        return;
    }
    m_extraCas = QSslCertificate::fromData(f.readAll(), QSsl::Pem);
    if (m_extraCas.isEmpty())
        qCWarning(lcCore) << "CA file holds no PEM certificate:" << path;
}

QList<QSslCertificate> SecureTransport::configuredCaCertificates()
{
    refreshCaFile();
    return m_extraCas;
}

QSslConfiguration SecureTransport::sslConfiguration()
{
    refreshCaFile();
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    if (!m_extraCas.isEmpty())
        ssl.addCaCertificates(m_extraCas);
    ssl.setPeerVerifyMode(QSslSocket::VerifyPeer);
    return ssl;
}

bool SecureTransport::isSecureUrl(const QUrl& url)
{
    return url.isValid() && url.scheme().compare(u"https", Qt::CaseInsensitive) == 0 && !url.host().isEmpty();
}

bool SecureTransport::admit(QNetworkRequest& request, QString* refusal)
{
    if (!isSecureUrl(request.url())) {
        const QString why = QStringLiteral("refused to send to a non-https address (%1)")
                                .arg(request.url().scheme().isEmpty() ? QStringLiteral("no scheme")
                                                                      : request.url().scheme());
        qCWarning(lcCore).noquote() << why;
        if (refusal)
            *refusal = why;
        return false;
    }
    // Replaces whatever TLS configuration the caller had set; get() and post() take the request by
    // value, so the caller's own object is unchanged.
    request.setSslConfiguration(sslConfiguration());
    return true;
}

namespace {
constexpr char kCertificateRefused[] = "qvCertificateRefused";
}

QNetworkReply* SecureTransport::watched(QNetworkReply* reply)
{
    // The certificate errors are never ignored: the reply fails with a handshake error. The
    // reasons are logged and the reply marked, so that a caller can say what went wrong.
    CertificateErrorsCheck::attach(reply);
    return reply;
}

// The reply is the parent: the checker goes with it, and refused() can get it back through
// parent().
CertificateErrorsCheck::CertificateErrorsCheck(QNetworkReply* reply) : QObject(reply) {}

void CertificateErrorsCheck::attach(QNetworkReply* reply)
{
    if (!reply)
        return;
    auto* check = new CertificateErrorsCheck(reply);
    connect(reply, SIGNAL(sslErrors(QList<QSslError>)), check, SLOT(refused(QList<QSslError>)));
}

void CertificateErrorsCheck::refused(const QList<QSslError>& errors)
{
    auto* reply = static_cast<QNetworkReply*>(parent());
    QStringList reasons;
    for (const QSslError& e : errors)
        reasons << e.errorString();
    qCWarning(lcCore).noquote() << "the certificate of" << reply->url().host() << "is not trusted:"
                                << reasons.join(QStringLiteral("; "));
    reply->setProperty(kCertificateRefused, true);
}

bool SecureTransport::certificateRefused(const QNetworkReply* reply)
{
    return reply && reply->property(kCertificateRefused).toBool();
}

QNetworkReply* SecureTransport::get(QNetworkRequest request, QString* refusal)
{
    return admit(request, refusal) ? watched(m_manager->get(request)) : nullptr;
}

QNetworkReply* SecureTransport::post(QNetworkRequest request, const QByteArray& body, QString* refusal)
{
    return admit(request, refusal) ? watched(m_manager->post(request, body)) : nullptr;
}

QNetworkReply* SecureTransport::post(QNetworkRequest request, QHttpMultiPart* multiPart, QString* refusal)
{
    if (!admit(request, refusal)) {
        delete multiPart;
        return nullptr;
    }
    QNetworkReply* reply = watched(m_manager->post(request, multiPart));
    // The body is read while it is being sent, so it must live as long as the reply, which now
    // deletes it.
    multiPart->setParent(reply);
    return reply;
}

bool SecureTransport::verifiesChain(const QList<QSslCertificate>& chain, const QString& host)
{
    if (chain.isEmpty() || host.isEmpty())
        return false;
    refreshCaFile();
    std::unique_ptr<X509_STORE, decltype(&X509_STORE_free)> store(X509_STORE_new(), X509_STORE_free);
    std::unique_ptr<STACK_OF(X509), void (*)(STACK_OF(X509)*)> untrusted(
        sk_X509_new_null(), [](STACK_OF(X509)* s) { sk_X509_pop_free(s, X509_free); });
    std::unique_ptr<X509_STORE_CTX, decltype(&X509_STORE_CTX_free)> ctx(X509_STORE_CTX_new(), X509_STORE_CTX_free);
    if (!store || !untrusted || !ctx)
        return false;
    X509_STORE_set_default_paths(store.get()); // the system's trusted CAs
    for (const QSslCertificate& ca : std::as_const(m_extraCas)) {
        if (X509* x = toX509(ca)) {
            X509_STORE_add_cert(store.get(), x);
            X509_free(x);
        }
    }
    std::unique_ptr<X509, decltype(&X509_free)> leaf(toX509(chain.first()), X509_free);
    if (!leaf)
        return false;
    // Certificates after the leaf are only candidates for building the path; they earn no trust by
    // being in the chain. The stack then owns each one.
    for (qsizetype i = 1; i < chain.size(); ++i)
        if (X509* x = toX509(chain.at(i)))
            sk_X509_push(untrusted.get(), x);
    if (X509_STORE_CTX_init(ctx.get(), store.get(), leaf.get(), untrusted.get()) != 1)
        return false;
    X509_VERIFY_PARAM* param = X509_STORE_CTX_get0_param(ctx.get());
    X509_VERIFY_PARAM_set_purpose(param, X509_PURPOSE_SSL_SERVER);
    const QByteArray name = host.toUtf8();
    // A host that parses as an IP address is matched against the certificate's IP entries, any
    // other as a DNS name.
    const bool hostSet = QHostAddress(host).isNull()
        ? X509_VERIFY_PARAM_set1_host(param, name.constData(), size_t(name.size())) == 1
        : X509_VERIFY_PARAM_set1_ip_asc(param, name.constData()) == 1;
    // Without a host set, a valid chain for some other name would pass, so that failure counts as
    // a refusal. X509_verify_cert can also answer negative values, hence the comparison with 1.
    return hostSet && X509_verify_cert(ctx.get()) == 1;
}

} // namespace qv
