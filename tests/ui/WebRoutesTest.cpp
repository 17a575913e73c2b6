// The router's web windows, consent pages and reminders, with the browser engine against the
// local back end's pages.
#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "core/config/QVClientConfig.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "tests/ui/UiTestHelpers.h"
#include "tests/ui/WebTestSupport.h"
#include "ui/controls/QVButton.h"
#include "ui/dialogs/QVAlertPopWC.h"
#include "ui/web/QVNewsWebWindowCtr.h"
#include "ui/web/QVWebView.h"
#include "ui/web/WebAlertPanel.h"
#include "ui/web/WebDialogRoutes.h"
#include "ui/windows/QVPromptQueue.h"
#include "ui/web/WebPageTexts.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>

namespace {

class WebRoutesLive : public webtest::WebEngineFixture {
protected:
    void SetUp() override
    {
        webtest::WebEngineFixture::SetUp();
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("80000001"); });
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
        H5UrlsConfiger& urls = QVClientConfig::shareClientConfig().urls();
        for (const char* page : {"npuStatementOfUsQuote", "OptionTradingRiskAgreement", "signHBCAN", "DEPOSIT_H5", "WITHDRAW_H5",
                                 "MUTUAL_TRANSFER_H5", "help", "about", "webCmsDetail"}) {
            const QString name = QString::fromLatin1(page);
            urls.setValueForKey(base + QStringLiteral("/pages/") + name, name);
        }
        routes.hooks().aggregationQueryHqPermission = [this] { ++permissionQueries; };
    }

    // The window shown with the page its latest showing loads: that page's own document (the view's
    // address changes as the load begins, while the document shown before, which may be of the same
    // address, stays until the new one takes its place), whole and with the bridge up. Each
    // document passes once: a showing loads anew, so the next wait is for the next document.
    bool shownAndLoaded(QVWebWindowCtr* w, const QString& path)
    {
        const QString loaded = QStringLiteral("(function () {"
                                              " if (window.qvTestSeen || document.readyState !== 'complete'"
                                              "     || window.bridgeState !== 'ready' || location.pathname !== '%1')"
                                              "   return false;"
                                              " window.qvTestSeen = true;"
                                              " return true; })()")
                                   .arg(path);
        return w && waitFor([&] { return w->isVisible() && w->currentWebView()->url().path() == path; })
            && waitFor([&] { return runJs(w->currentWebView(), loaded).toBool(); });
    }

    // Clicks an element of the page shown; false when the page has none of that id.
    bool click(QVWebWindowCtr* w, const char* id)
    {
        return runJs(w->currentWebView(), QStringLiteral("(function () { const e = document.getElementById('%1');"
                                                         " if (!e) return false; e.click(); return true; })()")
                                              .arg(QLatin1String(id)))
            .toBool();
    }

    qv::WebDialogRoutes routes;
    int permissionQueries = 0;
};

// The declaration: accepting posts the US permission switch (2) and closes the page, which then
// unloads and queries the permissions again; declining turns the login check off. Pictures of the
// window in both skins.
TEST_F(WebRoutesLive, USDeclarationAcceptAndDecline)
{
    QList<QVariant> switches;
    QObject observer;
    QVNotificationCenter::defaultCenter().addObserver(&observer, QVMarketPermission::kHqPermissionSwitchNotification,
                                                      [&](const QVNotification& n) { switches << n.userInfo.value(QVMarketPermission::kObjectKey); });
    // The server asks for the declaration; the check at login respects the member's "no", the
    // user's own switch to US quotes does not.
    backend.control(QStringLiteral("/pages/us-declaration"),
                    {{QStringLiteral("sid"), QString::fromLatin1(webtest::kSid)}, {QStringLiteral("needToPopup"), true}});
    QVPreferenceManager::setPreferenceValue(false, qv::WebDialogRoutes::kLoginCheckHqStatementKey);
    routes.checkUSInfoDeclaration(false);
    ASSERT_TRUE(waitFor([&] { return permissionQueries == 1; }));
    EXPECT_EQ(routes.usInfoDeclarationWc(), nullptr);
    routes.checkUSInfoDeclaration(true);
    ASSERT_TRUE(waitFor([&] { return routes.usInfoDeclarationWc() != nullptr; }));
    EXPECT_EQ(permissionQueries, 1);
    QVPreferenceManager::setPreferenceValue(true, qv::WebDialogRoutes::kLoginCheckHqStatementKey);

    QVWebWindowCtr* w = routes.usInfoDeclarationWc();
    ASSERT_TRUE(shownAndLoaded(w, QStringLiteral("/pages/npuStatementOfUsQuote")));
    EXPECT_EQ(w->size(), QSize(470, 650));
    EXPECT_TRUE(w->supportGoOrBack());
    EXPECT_EQ(w->btnBack()->size(), QSize(18, 18));
    EXPECT_EQ(w->btnGo()->geometry().x(), w->btnBack()->geometry().right() + 1 + 8);
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMinimizeButtonHint);

    // Pictures in both skins: the title strip and the page follow the skin.
    struct Shot {
        int skin;
        const char* file;
        bool dark;
    } shots[] = {{QVSkinThemeManager::kWhiteSkinID, "web-declaration-light.png", false},
                 {QVSkinThemeManager::kDarkSkinID, "web-declaration-dark.png", true}};
    QRgb strip[2] = {0, 0};
    for (const Shot& s : shots) {
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(s.skin);
        routes.showUSInfoDeclaration();
        ASSERT_TRUE(shownAndLoaded(w, QStringLiteral("/pages/npuStatementOfUsQuote")));
        ASSERT_TRUE(waitFor([&] {
            const QImage image = w->grab().toImage();
            const QColor page = image.pixelColor(image.width() / 2, image.height() - 20);
            return s.dark ? page.lightness() < 80 : page.lightness() > 200;
        })) << s.file;
        const QImage image = w->grab().toImage();
        strip[s.dark] = image.pixel(5, 14);
        EXPECT_TRUE(image.save(uitest::shotPath(QString::fromLatin1(s.file))));
    }
    EXPECT_NE(strip[0], strip[1]) << "the title strip keeps one colour in both skins";
    QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);

    const int before = permissionQueries;
    ASSERT_TRUE(click(w, "accept"));
    ASSERT_TRUE(waitFor([&] { return !switches.isEmpty() && !w->isVisible(); }));
    EXPECT_EQ(switches, QList<QVariant>{2});
    EXPECT_TRUE(UserModel::currentUser().marketPermission().usAllDeclaration);
    EXPECT_EQ(permissionQueries, before + 2) << "the accept handler and the closed handler each query once";
    EXPECT_TRUE(waitFor([&] { return w->currentWebView()->url().toString() == u"about:blank"; }));

    routes.showUSInfoDeclaration();
    ASSERT_TRUE(shownAndLoaded(w, QStringLiteral("/pages/npuStatementOfUsQuote")));
    ASSERT_TRUE(click(w, "decline"));
    ASSERT_TRUE(waitFor([&] { return !w->isVisible(); }));
    EXPECT_FALSE(qv::preferenceBool(QVPreferenceManager::getPreferenceValueByKey(qv::WebDialogRoutes::kLoginCheckHqStatementKey)));
    EXPECT_EQ(switches.size(), 1);
}

// The US option quote declaration: its own title, 560 x 650 with back and forward buttons, no
// minimise button; accepting runs the caller's block once and closes the page.
TEST_F(WebRoutesLive, OptionDeclarationWindowAndAccept)
{
    int accepted = 0;
    routes.showUSOptionDeclaration(base + QStringLiteral("/pages/npuStatementOfOptionsQuote"), [&] { ++accepted; });
    QVWebWindowCtr* w = routes.usOptionDeclarationWc();
    ASSERT_TRUE(shownAndLoaded(w, QStringLiteral("/pages/npuStatementOfOptionsQuote")));
    EXPECT_EQ(w->windowTitle(), QVLocalizedString("美股期权行情声明"));
    EXPECT_EQ(w->size(), QSize(560, 650));
    EXPECT_TRUE(w->supportGoOrBack());
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
    ASSERT_TRUE(click(w, "accept"));
    ASSERT_TRUE(waitFor([&] { return accepted == 1 && !w->isVisible(); }));
    // Shown again, the same window is reused.
    routes.showUSOptionDeclaration(base + QStringLiteral("/pages/npuStatementOfOptionsQuote"), [&] { ++accepted; });
    EXPECT_EQ(routes.usOptionDeclarationWc(), w);
    ASSERT_TRUE(shownAndLoaded(w, QStringLiteral("/pages/npuStatementOfOptionsQuote")));
    ASSERT_TRUE(click(w, "decline"));
    ASSERT_TRUE(waitFor([&] { return !w->isVisible(); }));
    EXPECT_EQ(accepted, 1) << "declining does not count as the declaration";
}

// The agreement answers CONFIG with the device information and reopens the fast trade window on
// CLOSE; the consent page closes on Escape; the investor notice waits while the consent page shows.
TEST_F(WebRoutesLive, AgreementConsentAndInvestorNotice)
{
    int reopened = 0;
    routes.hooks().dealDeviceInfo = [] { return QVariantMap{{QStringLiteral("deviceNo"), QStringLiteral("DEV-9")}}; };
    routes.hooks().reopenFastTrade = [&] { ++reopened; };
    routes.showOptionTradeSignAgreement();
    QVWebWindowCtr* agreement = routes.optionDealSignAgrWc();
    ASSERT_TRUE(shownAndLoaded(agreement, QStringLiteral("/pages/OptionTradingRiskAgreement")));
    EXPECT_EQ(agreement->windowTitle(), QVLocalizedString("期权交易风险协议"));
    EXPECT_FALSE(agreement->supportGoOrBack());
    ASSERT_TRUE(waitFor([&] { return text(agreement->currentWebView(), "device").contains(QStringLiteral("DEV-9")); }));
    ASSERT_TRUE(click(agreement, "sign"));
    ASSERT_TRUE(waitFor([&] { return !agreement->isVisible(); }));
    EXPECT_EQ(reopened, 1);

    routes.showRetroactiveHBCAN();
    QVWebWindowCtr* consent = routes.retroactiveHBCANWc();
    ASSERT_TRUE(shownAndLoaded(consent, QStringLiteral("/pages/signHBCAN")));
    EXPECT_EQ(consent->size(), QSize(960, 800));
    routes.hkRetroactiveHBCANWithPopWc(true);
    EXPECT_EQ(routes.alertPopLinkWc(), nullptr) << "no notice while the consent page is shown";
    consent->activateWindow();
    QTest::keyClick(consent, Qt::Key_Escape);
    ASSERT_TRUE(waitFor([&] { return !consent->isVisible(); }));

    // At login the notice takes its turn behind a prompt already on screen (the holdings notice
    // of the same login), rather than lying under or over it.
    {
        QWidget holdings(nullptr, Qt::Window);
        holdings.resize(300, 200);
        QVPromptQueue::shared().present(&holdings, [&holdings] { holdings.show(); });
        ASSERT_TRUE(holdings.isVisible());
        routes.hkRetroactiveHBCANWithPopWc(true);
        ASSERT_NE(routes.alertPopLinkWc(), nullptr);
        EXPECT_FALSE(routes.alertPopLinkWc()->isVisible()) << "shown over the prompt on screen";
        holdings.close();
        ASSERT_TRUE(waitFor([&] { return routes.alertPopLinkWc()->isVisible(); }));
        routes.alertPopLinkWc()->close();
        ASSERT_TRUE(waitFor([] { return QVPromptQueue::shared().current() == nullptr; }));
    }

    // The notice at login and after a refused order.
    const struct {
        bool atLogin;
        QSize size;
        bool onTop;
        const char* text;
    } cases[] = {
        {true, {420, 195}, false, "应香港证监会的最新监管要求，为避免影响您日后的交易，请尽快完成有关同意书的查阅及确认。"},
        {false, {420, 155}, true, "由于没有投资者识别码导致您不能进行港股买入操作，完成签署个人资料收集同意书即可进行港股买入操作。"},
    };
    for (const auto& c : cases) {
        routes.hkRetroactiveHBCANWithPopWc(c.atLogin);
        QVAlertPopWC* notice = routes.alertPopLinkWc();
        ASSERT_NE(notice, nullptr);
        EXPECT_TRUE(notice->isVisible());
        EXPECT_EQ(notice->size(), c.size);
        EXPECT_EQ(bool(notice->windowFlags() & Qt::WindowStaysOnTopHint), c.onTop);
        QVAlertPopLinkVC* link = notice->alertPopVC()->alertPopLinkVC();
        ASSERT_TRUE(link);
        EXPECT_EQ(link->infoMsgTxt()->toPlainText(), QVLocalizedString(c.text));
        EXPECT_EQ(link->sureBtn()->text(), QVLocalizedString("立即签署"));
        EXPECT_TRUE(link->cancelBtn()->isHidden());
    }
    // Its button opens the consent page.
    routes.alertPopLinkWc()->alertPopVC()->alertPopLinkVC()->sureBtn()->click();
    EXPECT_FALSE(routes.alertPopLinkWc()->isVisible());
    ASSERT_TRUE(shownAndLoaded(consent, QStringLiteral("/pages/signHBCAN")));
    // At logout the notice goes with the login; the consent page stays for the next one.
    routes.forgetAtLogout();
    EXPECT_EQ(routes.alertPopLinkWc(), nullptr);
    EXPECT_EQ(routes.retroactiveHBCANWc(), consent);
}

// One common window resized by each call; one back-and-forward window that keeps its size and
// carries the funds pages; the news window offers spreadsheets for download and copies links
// with the language.
// The three funds pages in the window the trade page opens them in, in both skins: each is titled
// as its window is, shows its figures whole, scrolls not sideways, and every text reads at 3:1
// against what is behind it.
TEST_F(WebRoutesLive, TheFundsPagesReadWholeInBothSkins)
{
    struct Page {
        QVWebWindowCtr* (qv::WebDialogRoutes::*open)();
        const char* path;
        const char* title;
        const char* figure;
    };
    const Page pages[] = {
        {&qv::WebDialogRoutes::showStoreFunds, "/pages/DEPOSIT_H5", "存入资金", "388-512-0-036871-0"},
        {&qv::WebDialogRoutes::showDrawFunds, "/pages/WITHDRAW_H5", "提取资金", "HK$100.00 / US$20.00"},
        {&qv::WebDialogRoutes::showSecurityFuturesSwitch, "/pages/MUTUAL_TRANSFER_H5", "证期互转", "HK$5,000,000.00"},
    };
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(skin);
        for (const Page& page : pages) {
            const std::string what = std::string(page.path) + " in skin " + std::to_string(skin);
            QVWebWindowCtr* w = (routes.*page.open)();
            ASSERT_TRUE(shownAndLoaded(w, QString::fromLatin1(page.path))) << what;
            EXPECT_EQ(w->size(), QSize(400, 700));
            qv::webpagetexts::PageReading reading;
            bool answered = false;
            qv::webpagetexts::readPage(w->currentWebView()->page(), [&](const qv::webpagetexts::PageReading& r) {
                reading = r;
                answered = true;
            });
            ASSERT_TRUE(waitFor([&] { return answered; })) << what;
            ASSERT_TRUE(reading.ok) << what;
            EXPECT_EQ(qv::webpagetexts::faults(reading), QStringList()) << what;
            QStringList texts;
            for (const auto& t : reading.texts)
                texts << t.text;
            ASSERT_FALSE(texts.isEmpty()) << what;
            EXPECT_EQ(texts.first(), QString::fromUtf8(page.title)) << what << ": the page's heading";
            EXPECT_EQ(w->windowTitle(), QVLocalizedString(page.title)) << what;
            EXPECT_TRUE(texts.contains(QString::fromUtf8(page.figure))) << what << ": " << texts.join(u'|').toStdString();
            EXPECT_TRUE(texts.contains(QStringLiteral("关闭"))) << what;
            const bool dark = skin == QVSkinThemeManager::kDarkSkinID;
            EXPECT_EQ(reading.texts.first().background.lightnessF() < 0.5, dark) << what << ": the page follows the skin";
        }
    }
    QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
}

// The login links ask 900 x 950; on a screen with less room the window takes the screen's free
// area, whole, and loads its page.
TEST_F(WebRoutesLive, ACommonPageAskedLargerThanTheScreenStaysOnIt)
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    for (const QSize asked : {available.size() + QSize(100, 150), QSize(available.width() / 2, available.height() + 150)}) {
        QVWebWindowCtr* common = routes.showCommonWebWin(base + QStringLiteral("/pages/help"), asked);
        ASSERT_TRUE(shownAndLoaded(common, QStringLiteral("/pages/help")));
        EXPECT_TRUE(available.contains(common->frameGeometry()))
            << asked.width() << "x" << asked.height() << " asked, placed at " << common->x() << "," << common->y() << " "
            << common->width() << "x" << common->height() << " geometry at " << common->geometry().x() << "," << common->geometry().y() << " frame " << common->frameGeometry().width() << "x" << common->frameGeometry().height() << " on " << available.width() << "x" << available.height();
        EXPECT_EQ(common->size(), asked.boundedTo(available.size() - (common->frameGeometry().size() - common->size())));
        common->close();
    }
}

TEST_F(WebRoutesLive, CommonGoBackFundsAndNewsWindows)
{
    // Sizes that fit the test screen with the window's frame (a larger one is bounded, above).
    QVWebWindowCtr* common = routes.showCommonWebWin(base + QStringLiteral("/pages/help"), QSize(700, 600));
    EXPECT_EQ(common->size(), QSize(700, 600));
    EXPECT_EQ(routes.showCommonWebWin(base + QStringLiteral("/pages/about"), QSize(500, 400)), common);
    EXPECT_EQ(common->size(), QSize(500, 400));
    ASSERT_TRUE(shownAndLoaded(common, QStringLiteral("/pages/about")));
    ASSERT_TRUE(click(common, "close"));
    ASSERT_TRUE(waitFor([&] { return !common->isVisible(); }));

    QVWebWindowCtr* goBack = routes.showWebWinWithGoBack(base + QStringLiteral("/pages/help"), QSize(600, 500));
    EXPECT_EQ(routes.showWebWinWithGoBack(base + QStringLiteral("/pages/about"), QSize(300, 300)), goBack);
    EXPECT_EQ(goBack->size(), QSize(600, 500));
    EXPECT_EQ(routes.showDrawFunds(), goBack);
    EXPECT_EQ(goBack->windowTitle(), QVLocalizedString("提取资金"));
    EXPECT_EQ(routes.showStoreFunds(), goBack);
    EXPECT_EQ(goBack->windowTitle(), QVLocalizedString("存入资金"));
    EXPECT_EQ(goBack->size(), QSize(400, 700));
    ASSERT_TRUE(shownAndLoaded(goBack, QStringLiteral("/pages/DEPOSIT_H5")));
    // The step buttons walk the history.
    ASSERT_TRUE(loadAndWait(goBack->currentWebView(), [&] { goBack->setConnectUrl(base + QStringLiteral("/pages/help")); }));
    ASSERT_TRUE(loadAndWait(goBack->currentWebView(), [&] { goBack->btnBack()->clicked(); }));
    EXPECT_EQ(goBack->currentWebView()->url().path(), u"/pages/DEPOSIT_H5");
    ASSERT_TRUE(loadAndWait(goBack->currentWebView(), [&] { goBack->btnGo()->clicked(); }));
    EXPECT_EQ(goBack->currentWebView()->url().path(), u"/pages/help");

    QStringList asked, opened;
    bool answer = false;
    routes.hooks().confirmDownload = [&](const QString& name) {
        asked << name;
        return answer;
    };
    routes.hooks().openInBrowser = [&](const QString& address) { opened << address; };
    const QString article = base + QStringLiteral("/pages/webCmsDetail?id=7");
    QVNewsWebWindowCtr* news = routes.showNewsWebWin(article);
    EXPECT_EQ(news->windowTitle(), QVLocalizedString("公告"));
    EXPECT_EQ(news->size(), QSize(960, 700));
    ASSERT_TRUE(waitFor([&] { return news->currentWebView()->url().path() == u"/pages/webCmsDetail"; }));
    const QString sheet = base + QStringLiteral("/files/report%202026.xlsx");
    EXPECT_EQ(routes.showNewsWebWin(sheet), news);
    answer = true;
    routes.showNewsWebWin(sheet);
    EXPECT_EQ(asked, (QStringList{QStringLiteral("report 2026.xlsx"), QStringLiteral("report 2026.xlsx")}));
    EXPECT_EQ(opened, QStringList{sheet});
    EXPECT_EQ(news->currentWebView()->url().path(), u"/pages/webCmsDetail") << "the article stays";

    news->copyLinkToPasteboard();
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              article + QStringLiteral("&lang=") + QVClientConfig::shareClientConfig().languageString());
    ASSERT_TRUE(loadAndWait(news->currentWebView(), [&] { news->refreshWebPage(); }));
    EXPECT_EQ(news->url(), article) << "a refresh reloads the stored address unchanged";
    EXPECT_EQ(news->currentWebView()->url().toString(QUrl::FullyEncoded), article);
    // The page's red heading shows under the title strip.
    ASSERT_TRUE(waitFor([&] {
        const QImage image = news->grab().toImage();
        for (int x = 0; x < image.width(); ++x)
            for (int y = 40; y < 90; y += 2) {
                const QColor c = image.pixelColor(x, y);
                if (c.red() > 150 && c.green() < 60 && c.blue() < 60)
                    return true;
            }
        return false;
    }));
    EXPECT_TRUE(news->grab().save(uitest::shotPath(QStringLiteral("web-news-window.png"))));
    EXPECT_EQ(news->moreMenu(), nullptr);
    news->moreInteractAction(news->moreButton());
    ASSERT_NE(news->moreMenu(), nullptr);
    EXPECT_EQ(news->moreMenu()->actions().size(), 3);
    routes.forgetAtLogout();
    EXPECT_EQ(routes.newsWebWinCtrl(), nullptr);
}

} // namespace
