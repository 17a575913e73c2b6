#pragma once

#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

// The request settings every HTTP client instance takes over (accepted answer types, time-out,
// user agent, version header), the answer envelope's success code, and the session cookies that
// the broker's web pages and services read.
//
// Session cookies are written only for the broker's own domains: the cookie domains configured
// for the environment in force, and those of the remote configuration's web-view list that lie
// under them (or under one of the environment's hosts). The session cookie is Secure and HttpOnly.
class QVRequestManager : public QObject {
    Q_OBJECT
    Q_PROPERTY(double timeoutInterval READ timeoutInterval WRITE setTimeoutInterval NOTIFY timeoutIntervalChanged)
public:
    static inline const QString kSessionCookieName = QStringLiteral("QVWEB_SID");
    static inline const QString kColorCookieName = QStringLiteral("qv_h5_colorType");
    static inline const QString kGrayCookieName = QStringLiteral("grayVersion");
    static inline const QString kGrayVersionKey = QStringLiteral("QVGrayVersionSetKey");

    static QVRequestManager& shareManager();
    // "0000"
    static QString netWorkOKKey();

    QVRequestManager();

    QSet<QString> contentTypes() const { return m_contentTypes; }
    void setContentTypes(const QSet<QString>& types) { m_contentTypes = types; }
    // Whether an answer's Content-Type header (parameters ignored) is one of the accepted types.
    bool acceptsContentType(const QString& header) const;
    double timeoutInterval() const { return m_timeoutInterval; }
    void setTimeoutInterval(double seconds);
    QString userAgent() const { return m_userAgent; }
    void setUserAgent(const QString& agent) { m_userAgent = agent; }
    QString version() const;
    void setVersion(const QString& version) { m_version = version; }

    // The grey-release version text when it applies (non-empty and environment 1 or 4), else empty.
    static QString grayVersionInForce();

    // Cookie operations on the shared cookie store.
    static void domainHandleWithSid(const QString& sid);
    static void updateHTTPCookie();
    // Writes the cookies of one domain; ignored unless all three are given, the name is
    // "QVWEB_SID" and the domain is one of the broker's own.
    static void setHTTPCookie(const QString& domain, const QString& key, const QString& value);
    static void clearHTTPCookie();

    // The domains that receive the session cookies, in order: the environment's cookie domains,
    // then the accepted entries of the web-view list.
    static QStringList cookieDomainList();
    // Whether a cookie domain lies under the broker's own domains of the environment in force.
    static bool isBrokerDomain(const QString& domain);

signals:
    void timeoutIntervalChanged(double seconds);

private:
    QSet<QString> m_contentTypes;
    double m_timeoutInterval = 20.0;
    QString m_userAgent;
    QString m_version;
};
