// The back end's static pages for the quote-permission banner: the US option quote declaration
// (accept and decline post their bridge messages) and the account-opening guide's QR picture.
#include "tests/support/BackendProcess.h"

#include <QImage>

#include <gtest/gtest.h>

TEST(StaticPages, OptionDeclarationAndAccountOpeningQrCode)
{
    qvtest::BackendProcess backend;
    ASSERT_TRUE(backend.start()) << backend.reason().toStdString();

    const qvtest::HttpsAnswer page = qvtest::BackendProcess::httpsGet(backend.httpsBaseUrl() + QStringLiteral("/pages/npuStatementOfOptionsQuote"));
    EXPECT_EQ(page.status, 200);
    EXPECT_TRUE(page.contentType.startsWith("text/html"));
    EXPECT_TRUE(page.body.contains("QV:JSBRIDGE:CLOSE")) << "accepting closes the page";
    EXPECT_TRUE(page.body.contains("QV:JSBRIDGE:TERMINATE")) << "declining ends it";

    const qvtest::HttpsAnswer qr = qvtest::BackendProcess::httpsGet(backend.httpsBaseUrl() + QStringLiteral("/static/account/open-qrcode.png"));
    EXPECT_EQ(qr.status, 200);
    EXPECT_EQ(qr.contentType, "image/png");
    const QImage image = QImage::fromData(qr.body, "PNG");
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), image.height());
    // A finder square in the top-left corner (dark), a quiet zone around it (light).
    EXPECT_LT(qGray(image.pixel(15, 15)), 60);
    EXPECT_GT(qGray(image.pixel(2, 2)), 200);
}
