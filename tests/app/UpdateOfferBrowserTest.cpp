#include "ui/dialogs/QVUpdateWC.h"
#include "core/config/QVClientConfig.h"
#include "core/base/QVUserDefaults.h"
#include "ui/common/CommonToolsUI.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QPushButton>
#include <QTest>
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
        int quits = 0;
        QVUpdateWC::quitApplication() = [&] { ++quits; };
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
        // Once the download page is open the program ends, for an optional update too.
        EXPECT_EQ(quits, c.opens ? 1 : 0);
        EXPECT_TRUE(offer.isVisible());
    }
    QVUpdateWC::quitApplication() = [] { QCoreApplication::quit(); };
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

// A forced update leaves only updating or quitting: "取消", the close button and Escape all end
// the program; an optional one just closes. The check box keeps the version while ticked.
TEST(UpdateOfferBrowser, ForcedOffersEndTheProgramAndTheCheckBoxKeepsTheVersion)
{
    QVClientConfig& config = QVClientConfig::shareClientConfig();
    const QString savedAppId = config.appId();
    config.setAppId(QStringLiteral("https://127.0.0.1/download"));
    int quits = 0;
    QVUpdateWC::quitApplication() = [&] { ++quits; };
    const struct {
        const char* how;
        std::function<void(QVUpdateWC&)> dismiss;
    } ways[] = {{"cancel", [](QVUpdateWC& w) { w.laterButton()->click(); }},
                {"close", [](QVUpdateWC& w) { w.close(); }},
                {"escape", [](QVUpdateWC& w) { QTest::keyClick(&w, Qt::Key_Escape); }}};
    for (const auto& way : ways) {
        for (bool forced : {true, false}) {
            SCOPED_TRACE(std::string(way.how) + (forced ? " forced" : " optional"));
            quits = 0;
            QVUpdateWC offer;
            offer.setForceUpdate(forced);
            offer.setTargetVerson(QStringLiteral("9.9.9"));
            offer.refreshUpdateContent();
            offer.showAbove(nullptr);
            EXPECT_FALSE(offer.ignoreButton()->isVisibleTo(&offer)) << "not without the configuration's consent";
            way.dismiss(offer);
            EXPECT_EQ(quits, forced ? 1 : 0);
            if (!forced)
                EXPECT_FALSE(offer.isVisible());
        }
    }
    QVUserDefaults& defaults = QVUserDefaults::standardUserDefaults();
    defaults.removeObjectForKey(QVUpdateWC::kUpdateNotifyKey);
    QVUpdateWC offer;
    offer.setForceUpdate(false);
    offer.setTargetVerson(QStringLiteral("9.9.9"));
    offer.refreshUpdateContent();
    offer.ignoreButton()->click();
    EXPECT_EQ(defaults.stringForKey(QVUpdateWC::kUpdateNotifyKey), u"9.9.9");
    offer.ignoreButton()->click();
    EXPECT_FALSE(defaults.objectForKey(QVUpdateWC::kUpdateNotifyKey).isValid()) << "unticking removes the version";
    QVUpdateWC::quitApplication() = [] { QCoreApplication::quit(); };
    config.setAppId(savedAppId);
}
