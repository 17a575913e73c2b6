#pragma once

#include <QList>
#include <QNetworkCookie>
#include <QNetworkCookieJar>

class QVCookieMirror;

// The one cookie store of the program's HTTP requests. Every change is forwarded to an
// optional mirror (the web views' cookie store, once web views exist).
class QVCookieStore : public QNetworkCookieJar {
    Q_OBJECT
public:
    explicit QVCookieStore(QObject* parent = nullptr);
    ~QVCookieStore() override;

    // The store used by every HTTP request of the process.
    static QVCookieStore& sharedStore();

    QList<QNetworkCookie> cookies() const { return allCookies(); }
    // Deletes every cookie.
    void clear();

    // The mirror receives every cookie present now, then every later change. Not owned; null removes it.
    void setMirror(QVCookieMirror* mirror);

    bool insertCookie(const QNetworkCookie& cookie) override;
    bool updateCookie(const QNetworkCookie& cookie) override;
    bool deleteCookie(const QNetworkCookie& cookie) override;

private:
    QVCookieMirror* m_mirror = nullptr;
};
