#pragma once

#include <QList>
#include <QObject>
#include <QSslError>

class QNetworkReply;

namespace qv {

// SecureTransport's watch of one reply's certificate errors: a slot of a child object of the
// reply, connected to its signal by name, so that the connection holds no functor of ours for
// Qt's network thread to free (see AnswerSizeCheck).
class CertificateErrorsCheck : public QObject {
    Q_OBJECT
public:
    static void attach(QNetworkReply* reply);

private slots:
    void refused(const QList<QSslError>& errors);

private:
    explicit CertificateErrorsCheck(QNetworkReply* reply);
};

} // namespace qv
