#include "net/http/HttpTransport.h"

#include "net/http/QVCookieStore.h"
#include "core/base/QVLaunchSettings.h"
#include "core/base/QVLogging.h"
#include "core/base/QVSingleton.h"

#include <QFile>

namespace qv {

HttpTransport& HttpTransport::instance()
{
    return Singleton<HttpTransport>::instance();
}

HttpTransport::HttpTransport()
{
    m_manager = new QNetworkAccessManager(this);
    m_cookies = new QVCookieStore(m_manager);
    m_manager->setCookieJar(m_cookies);
    m_manager->setAutoDeleteReplies(false);
    const QString ca = QVLaunchSettings::current().caFile;
    if (!ca.isEmpty())
        loadCaFile(ca);
}

HttpTransport::~HttpTransport() = default;

bool HttpTransport::loadCaFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        qCWarning(lcNet) << "CA file not readable:" << path;
        return false;
    }
    const QList<QSslCertificate> certs = QSslCertificate::fromData(f.readAll(), QSsl::Pem);
    if (certs.isEmpty()) {
        qCWarning(lcNet) << "CA file holds no PEM certificate:" << path;
        return false;
    }
    m_extraCas += certs;
    return true;
}

QSslConfiguration HttpTransport::sslConfiguration() const
{
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    if (!m_extraCas.isEmpty())
        ssl.addCaCertificates(m_extraCas);
    ssl.setPeerVerifyMode(QSslSocket::VerifyPeer);
    return ssl;
}

} // namespace qv
