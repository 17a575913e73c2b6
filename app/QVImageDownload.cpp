/*
 * Fetches one picture through the shared HTTPS transport and hands it to a callback as a decoded
 * image, or as a null one on failure.
 */
#include "app/QVImageDownload.h"

#include "core/base/QVLogging.h"
#include "core/base/QVSignalRelay.h"
#include "core/env/AnswerSizeCap.h"
#include "core/env/SecureTransport.h"
#include "net/http/HttpError.h"

#include <QNetworkReply>
#include <QNetworkRequest>

namespace qv {

void downloadImage(const QUrl& url, std::function<void(const QImage&)> done)
{
    QString refusal;
    QNetworkReply* reply = SecureTransport::instance().get(QNetworkRequest(url), &refusal);
    if (!reply) {
        qCInfo(lcApp).noquote() << "image not downloaded:" << refusal;
        // A refusal is reported before downloadImage returns, so callers must be ready for done to
        // run inside their own call.
        done({});
        return;
    }
    AnswerSizeCap::watch(reply, AnswerSizeCap::Image);
    SignalRelay::connect(reply, &QNetworkReply::finished, reply, [reply, done = std::move(done)] {
        reply->deleteLater();
        QImage image;
        // The cap is tested first, so that an oversized answer is logged as such and not decoded.
        if (AnswerSizeCap::exceeded(reply))
            qCInfo(lcApp).noquote() << "image download failed:" << AnswerSizeCap::exceededText(reply);
        else if (reply->error() != QNetworkReply::NoError || !image.loadFromData(reply->readAll()))
            qCInfo(lcApp).noquote() << "image download failed:" << HttpError(reply->error(), reply->errorString()).description();
        done(image);
    });
}

} // namespace qv
