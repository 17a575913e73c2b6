#pragma once

#include <QNetworkReply>
#include <QString>

namespace qv {

// Why an HTTP request failed: the transport error, the HTTP status (0 when none arrived) and a
// readable description. Transport texts name the whole URL, whose query can carry the session
// id; the description never keeps a URL's query or fragment, so it can be logged and shown.
class HttpError {
public:
    HttpError() = default;
    HttpError(QNetworkReply::NetworkError error, const QString& description, int status = 0)
        : networkError(error), httpStatus(status), m_description(withoutQueries(description))
    {
    }

    QNetworkReply::NetworkError networkError = QNetworkReply::NoError;
    int httpStatus = 0;
    // The TLS handshake failed because the server's certificate is not trusted.
    bool untrustedCertificate = false;

    const QString& description() const { return m_description; }
    void setDescription(const QString& text) { m_description = withoutQueries(text); }

    bool isCancelled() const { return networkError == QNetworkReply::OperationCanceledError; }

    // The text with the query and fragment cut off every URL in it ("scheme://...").
    static QString withoutQueries(const QString& text);

private:
    QString m_description;
};

} // namespace qv
