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
