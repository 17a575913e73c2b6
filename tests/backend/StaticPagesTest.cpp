// The back end's static pages for the quote-permission banner: the US option quote declaration
// (accept and decline post their bridge messages) and the account-opening guide's QR picture.
#include "tests/support/BackendProcess.h"

#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslCertificate>
#include <QSslConfiguration>

#include <gtest/gtest.h>

namespace {

struct Fetched {
    int status = 0;
    QByteArray type;
    QByteArray body;
};

Fetched fetch(const QString& url)
{
    QNetworkAccessManager nam;
    QNetworkRequest req{QUrl(url)};
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    QFile ca(qvtest::BackendProcess::caFile());
    EXPECT_TRUE(ca.open(QIODevice::ReadOnly));
    ssl.addCaCertificates(QSslCertificate::fromData(ca.readAll(), QSsl::Pem));
    req.setSslConfiguration(ssl);
    QNetworkReply* reply = nam.get(req);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec();
    Fetched f;
    f.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    f.type = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    f.body = reply->readAll();
    reply->deleteLater();
    return f;
}

} // namespace

TEST(StaticPages, OptionDeclarationAndAccountOpeningQrCode)
{
    qvtest::BackendProcess backend;
    ASSERT_TRUE(backend.start()) << backend.reason().toStdString();

    const Fetched page = fetch(backend.httpsBaseUrl() + QStringLiteral("/pages/npuStatementOfOptionsQuote"));
    EXPECT_EQ(page.status, 200);
    EXPECT_TRUE(page.type.startsWith("text/html"));
    EXPECT_TRUE(page.body.contains("QV:JSBRIDGE:CLOSE")) << "accepting closes the page";
    EXPECT_TRUE(page.body.contains("QV:JSBRIDGE:TERMINATE")) << "declining ends it";

    const Fetched qr = fetch(backend.httpsBaseUrl() + QStringLiteral("/static/account/open-qrcode.png"));
    EXPECT_EQ(qr.status, 200);
    EXPECT_EQ(qr.type, "image/png");
    const QImage image = QImage::fromData(qr.body, "PNG");
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), image.height());
    // A finder square in the top-left corner (dark), a quiet zone around it (light).
    EXPECT_LT(qGray(image.pixel(15, 15)), 60);
    EXPECT_GT(qGray(image.pixel(2, 2)), 200);
}
