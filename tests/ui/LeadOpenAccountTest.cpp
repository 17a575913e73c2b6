// The account-opening guide: the placeholder code until a picture arrives, a failed download
// keeping it, an empty address downloading nothing, and the last address winning.
#include "ui/web/QVLeadOpenAccountVC.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <vector>

namespace {

struct PendingDownload {
    QUrl url;
    std::function<void(const QImage&)> done;
};

QImage code(QColor colour)
{
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

} // namespace

TEST(LeadOpenAccount, PlaceholderDownloadsAndTheLastAddressWins)
{
    std::vector<PendingDownload> downloads;
    QVLeadOpenAccountVC guide;
    guide.setImageDownload([&](const QUrl& url, std::function<void(const QImage&)> done) {
        downloads.push_back({url, std::move(done)});
    });
    guide.resize(320, 280);
    EXPECT_FALSE(guide.showsDownloadedCode());
    EXPECT_FALSE(guide.topTips()->text().isEmpty());
    EXPECT_FALSE(guide.bottomTips()->text().isEmpty());

    // An empty address is only stored.
    guide.setImageUrlStr(QString());
    EXPECT_TRUE(downloads.empty());

    // A failed download keeps the placeholder.
    guide.setImageUrlStr(QStringLiteral("https://127.0.0.1:1/static/account/open-qrcode.png"));
    ASSERT_EQ(downloads.size(), 1u);
    EXPECT_EQ(downloads[0].url.path(), QStringLiteral("/static/account/open-qrcode.png"));
    downloads[0].done({});
    EXPECT_FALSE(guide.showsDownloadedCode());

    // Two addresses in a row: the first answer arriving late is ignored.
    guide.setImageUrlStr(QStringLiteral("https://127.0.0.1:1/a.png"));
    guide.setImageUrlStr(QStringLiteral("https://127.0.0.1:1/b.png"));
    ASSERT_EQ(downloads.size(), 3u);
    downloads[2].done(code(Qt::black));
    EXPECT_TRUE(guide.showsDownloadedCode());
    downloads[1].done(code(Qt::red));
    const QImage shown = guide.loadImageView()->pixmap().toImage();
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown.pixelColor(shown.width() / 2, shown.height() / 2), QColor(Qt::black));
    EXPECT_EQ(guide.imageUrlStr(), QStringLiteral("https://127.0.0.1:1/b.png"));
}
