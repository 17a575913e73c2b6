#include "app/QVImageDownload.h"

#include "core/base/QVLogging.h"
#include "core/base/QVSignalRelay.h"
#include "core/env/SecureTransport.h"

#include <QNetworkReply>
#include <QNetworkRequest>

namespace qv {

void downloadImage(const QUrl& url, std::function<void(const QImage&)> done)
{
    QString refusal;
    QNetworkReply* reply = SecureTransport::instance().get(QNetworkRequest(url), &refusal);
    if (!reply) {
        qCInfo(lcApp).noquote() << "image not downloaded:" << refusal;
        done({});
        return;
    }
    SignalRelay::connect(reply, &QNetworkReply::finished, reply, [reply, done = std::move(done)] {
        reply->deleteLater();
        QImage image;
        if (reply->error() != QNetworkReply::NoError || !image.loadFromData(reply->readAll()))
            qCInfo(lcApp) << "image download failed:" << reply->errorString();
        done(image);
    });
}

} // namespace qv
