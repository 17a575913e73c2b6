#pragma once

#include <QNetworkReply>
#include <QString>

namespace qv {

// Why an HTTP request failed: the transport error, the HTTP status (0 when none arrived) and a
// readable description.
struct HttpError {
    QNetworkReply::NetworkError networkError = QNetworkReply::NoError;
    int httpStatus = 0;
    QString description;

    bool isCancelled() const { return networkError == QNetworkReply::OperationCanceledError; }
};

} // namespace qv
