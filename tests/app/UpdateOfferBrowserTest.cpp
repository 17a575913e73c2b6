#include "app/QVUpdateWC.h"
#include "core/config/QVClientConfig.h"
#include "ui/common/CommonToolsUI.h"

#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

// "Update now" opens the download page through the desktop's browser opener. Where none can be
// started (the opener is not installed), the offer stays on screen and reports nothing as opened.
TEST(UpdateOfferBrowser, ClosesOnlyWhenTheBrowserOpenedThePage)
{
    QVClientConfig& config = QVClientConfig::shareClientConfig();
    const QString savedAppId = config.appId();
    config.setAppId(QStringLiteral("https://127.0.0.1/download"));
    struct Case {
        const char* what;
        bool opens;
    };
    for (const Case& c : {Case{"no opener", false}, Case{"opener present", true}}) {
        SCOPED_TRACE(c.what);
        QList<QUrl> asked;
        CommonToolsUI::hooks().openExternalUrl = [&](const QUrl& url) {
            asked << url;
            return c.opens;
        };
        QVUpdateWC offer;
        offer.setForceUpdate(false);
        offer.refreshUpdateContent();
        offer.show();
        QSignalSpy requested(&offer, &QVUpdateWC::downloadRequested);
        ASSERT_TRUE(offer.updateButton()->isEnabled());
        offer.updateButton()->click();
        ASSERT_EQ(asked.size(), 1);
        EXPECT_EQ(asked[0].host(), QStringLiteral("127.0.0.1"));
        EXPECT_EQ(requested.size(), c.opens ? 1 : 0);
        EXPECT_EQ(offer.isVisible(), !c.opens);
    }
    CommonToolsUI::hooks().openExternalUrl = {};
    config.setAppId(savedAppId);
}

// Only an https download page is opened: a plain http address (which anyone on the path could
// swap for another program) leaves the button off, opens nothing and says why in the window.
TEST(UpdateOfferBrowser, OnlyAnHttpsDownloadPageOpens)
{
    QVClientConfig& config = QVClientConfig::shareClientConfig();
    const QString savedAppId = config.appId();
    QList<QUrl> asked;
    CommonToolsUI::hooks().openExternalUrl = [&](const QUrl& url) {
        asked << url;
        return true;
    };
    QStringList notices;
    CommonToolsUI::hooks().showNotice = [&](const QString& m, const QString&) { notices << m; };
    EXPECT_TRUE(QVUpdateWC::isOpenableDownloadUrl(QStringLiteral("https://127.0.0.1/download")));
    for (const char* address : {"http://127.0.0.1/download", "ftp://127.0.0.1/download", "https:///nohost"}) {
        SCOPED_TRACE(address);
        EXPECT_FALSE(QVUpdateWC::isOpenableDownloadUrl(QString::fromLatin1(address)));
        config.setAppId(QString::fromLatin1(address));
        QVUpdateWC offer;
        offer.setForceUpdate(false);
        offer.refreshUpdateContent();
        offer.show();
        QSignalSpy requested(&offer, &QVUpdateWC::downloadRequested);
        EXPECT_FALSE(offer.updateButton()->isEnabled());
        EXPECT_FALSE(offer.noticeText().isEmpty());
        offer.updateButton()->click();
        EXPECT_TRUE(asked.isEmpty());
        EXPECT_EQ(requested.size(), 0);
    }
    // The page jump's opener refuses the same way, with a notice to the user.
    EXPECT_FALSE(CommonToolsUI::openSecureUrlOnSafari(QStringLiteral("http://127.0.0.1/download")));
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(notices.size(), 1);
    EXPECT_TRUE(CommonToolsUI::openSecureUrlOnSafari(QStringLiteral("https://127.0.0.1/download")));
    EXPECT_EQ(asked.size(), 1);
    CommonToolsUI::resetForTesting();
    config.setAppId(savedAppId);
}
