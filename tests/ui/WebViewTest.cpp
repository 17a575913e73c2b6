// The web view wrapper and its bridge in the browser engine, against the local back end's pages
// (https://127.0.0.1 is the broker's configured host; the same pages as https://localhost are
// another origin).
#include "backend/control/ServedSid.h"
#include "core/base/QVUserDefaults.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/theme/QVSkinThemeManager.h"
#include "tests/ui/WebTestSupport.h"
#include "ui/web/QVWebView.h"
#include "ui/web/WebBridge.h"
#include "ui/web/WebPage.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QWebEngineHistory>

namespace {

class WebViewLive : public webtest::WebEngineFixture {};

// The session cookie and the user agent reach the broker's pages; the page and the program call
// each other by name; the same page on another origin gets no cookie and no bridge; non-web
// addresses never load; a new bridge forgets the names of the old one.
TEST_F(WebViewLive, CookieAgentAndBridgeFollowTheOrigin)
{
    QVWebView view;
    view.resize(700, 500);
    view.show();
    QVariantList nativeSeen;
    int configCalls = 0;
    view.jsHandler().injectJSString(QStringLiteral("QV:JSBRIDGE:TEST"), [&](const QVariant& d) { nativeSeen << d; });
    view.jsHandler().injectJSStringJbResp(QStringLiteral("QV:JSBRIDGE:CONFIG"), [&](const QVariant&) {
        ++configCalls;
        return QVariantMap{{QStringLiteral("deviceNo"), QStringLiteral("D-1")}};
    });
    QWebEngineView* inner = view.currentWebView();

    ASSERT_TRUE(loadAndWait(inner, [&] { view.setURLString(base + QStringLiteral("/pages/help")); }));
    EXPECT_EQ(text(inner, "served-session"), backend::servedSid(QString::fromLatin1(webtest::kSid)));
    EXPECT_TRUE(text(inner, "served-ua").endsWith(qv::WebProfile::userAgentSuffix(false))) << qPrintable(text(inner, "served-ua"));
    // What the page was served with is for the tests to read, never for the user to see.
    EXPECT_EQ(runJs(inner, QStringLiteral("getComputedStyle(document.getElementById('served-session').parentElement)"
                                          ".display")).toString(), u"none");
    EXPECT_EQ(runJs(inner, QStringLiteral("document.cookie.indexOf('QVWEB_SID') < 0")).toBool(), true)
        << "the session cookie must stay out of page scripts";
    ASSERT_TRUE(bridgeReady(inner));

    // Page to program: the page gets its own data back; a responder's answer, once per call.
    runJs(inner, QStringLiteral("qvCall('QV:JSBRIDGE:TEST', {n: 1}); qvCall('QV:JSBRIDGE:CONFIG', {})"));
    ASSERT_TRUE(waitFor([&] {
        return runJs(inner, QStringLiteral("JSON.stringify([window.qvAnswers['QV:JSBRIDGE:TEST'], window.qvAnswers['QV:JSBRIDGE:CONFIG']])"))
                   .toString()
            == u"[{\"n\":1},{\"deviceNo\":\"D-1\"}]";
    }));
    ASSERT_EQ(nativeSeen.size(), 1);
    EXPECT_EQ(nativeSeen.value(0).toMap().value(QStringLiteral("n")).toInt(), 1);
    EXPECT_EQ(configCalls, 1);

    // Program to page: the page handler "echo" answers.
    QVariant echoed;
    view.jsHandler().sendJSString(QVariantMap{{QStringLiteral("a"), 2}}, QStringLiteral("echo"), [&](const QVariant& a) { echoed = a; });
    ASSERT_TRUE(waitFor([&] { return echoed.isValid(); }));
    EXPECT_EQ(echoed.toMap().value(QStringLiteral("echo")).toMap().value(QStringLiteral("a")).toInt(), 2);

    // Another origin: no cookie, no native call, nothing sent to it.
    // (The page itself goes there: a link to another host is remembered.)
    ASSERT_TRUE(loadAndWait(inner, [&] {
        runJs(inner, QStringLiteral("location.href = '%1/pages/help'; 0").arg(foreignBase));
    }));
    EXPECT_EQ(inner->url().host(), u"localhost");
    EXPECT_EQ(text(inner, "served-session"), u"none");
    EXPECT_FALSE(qobject_cast<qv::WebPage*>(inner->page())->hasBridge());
    ASSERT_TRUE(bridgeReady(inner));
    runJs(inner, QStringLiteral("qvCall('QV:JSBRIDGE:TEST', {n: 2}); qvCall('QV:JSBRIDGE:CONFIG', {})"));
    // The refused calls are answered with nothing.
    ASSERT_TRUE(waitFor([&] {
        return runJs(inner, QStringLiteral("'QV:JSBRIDGE:CONFIG' in window.qvAnswers && window.qvAnswers['QV:JSBRIDGE:CONFIG'] == null"))
            .toBool();
    }));
    EXPECT_FALSE(view.jsHandler().bridge()->callPage(QStringLiteral("echo"), 1, {}));
    EXPECT_FALSE(view.jsHandler().bridge()->callHandler(QStringLiteral("QV:JSBRIDGE:TEST"), 3).isValid());
    EXPECT_EQ(nativeSeen.size(), 1);
    EXPECT_EQ(configCalls, 1);
    EXPECT_TRUE(view.crossDominLink().startsWith(foreignBase));

    // Back on the broker's origin the bridge works again.
    ASSERT_TRUE(loadAndWait(inner, [&] { view.setURLString(base + QStringLiteral("/pages/about")); }));
    ASSERT_TRUE(bridgeReady(inner));
    runJs(inner, QStringLiteral("qvCall('QV:JSBRIDGE:TEST', {n: 3})"));
    ASSERT_TRUE(waitFor([&] { return nativeSeen.size() == 2; }));

    // Only web addresses load.
    const QUrl shown = inner->url();
    for (const char* address : {"file:///etc/passwd", "javascript:alert(1)", "qrc:/qtwebchannel/qwebchannel.js"}) {
        view.setURLString(QString::fromLatin1(address));
        QTest::qWait(0);
        EXPECT_EQ(inner->url(), shown) << address;
    }

    // A mode switch binds a new bridge: the names registered before are gone.
    view.setShouldUseWebView(true);
    EXPECT_FALSE(view.jsHandler().hasHandler(QStringLiteral("QV:JSBRIDGE:TEST")));
    EXPECT_EQ(view.jsHandler().webView(), view.webView());
    view.setShouldUseWebView(false);
    EXPECT_FALSE(view.jsHandler().hasHandler(QStringLiteral("QV:JSBRIDGE:CONFIG")));
}

// A call made while the page loads, before its end of the channel listens, reaches the page's
// handler once it does; after a change of the address's fragment (the same document) calls still
// arrive, and a new document gets the calls made while it loads.
TEST_F(WebViewLive, CallsMadeBeforeThePageListensReachIt)
{
    QVWebView view;
    view.resize(700, 500);
    view.show();
    QWebEngineView* inner = view.currentWebView();
    QVariant early;
    ASSERT_TRUE(loadAndWait(inner, [&] {
        view.setURLString(base + QStringLiteral("/pages/help"));
        view.jsHandler().sendJSString(QStringLiteral("early"), QStringLiteral("echo"), [&](const QVariant& a) { early = a; });
    }));
    ASSERT_TRUE(waitFor([&] { return early.isValid(); })) << "the call made during the load was lost";
    EXPECT_EQ(early.toMap().value(QStringLiteral("echo")).toString(), u"early");

    runJs(inner, QStringLiteral("location.hash = 'section'; 0"));
    ASSERT_TRUE(waitFor([&] { return inner->url().fragment() == u"section"; }));
    QVariant afterHash;
    view.jsHandler().sendJSString(QStringLiteral("hash"), QStringLiteral("echo"), [&](const QVariant& a) { afterHash = a; });
    ASSERT_TRUE(waitFor([&] { return afterHash.isValid(); })) << "a same-document change must not hold calls";

    QVariant next;
    ASSERT_TRUE(loadAndWait(inner, [&] {
        view.setURLString(base + QStringLiteral("/pages/about"));
        view.jsHandler().sendJSString(QStringLiteral("next"), QStringLiteral("echo"), [&](const QVariant& a) { next = a; });
    }));
    ASSERT_TRUE(waitFor([&] { return next.isValid(); })) << "the next document gets the call made while it loads";
    EXPECT_EQ(next.toMap().value(QStringLiteral("echo")).toString(), u"next");
    EXPECT_EQ(view.jsHandler().bridge()->waitingCalls(), 0);
}

// A sub-frame of another origin on a bridge page gets no channel transport and cannot reach the
// page's bridge or document; the page's own scripts do not hold the transport either (only the
// relay does), and the top page's calls still reach the program.
TEST_F(WebViewLive, CrossOriginFramesGetNoChannel)
{
    QVWebView view;
    view.resize(700, 500);
    view.show();
    QVariantList nativeSeen;
    view.jsHandler().injectJSString(QStringLiteral("QV:JSBRIDGE:TEST"), [&](const QVariant& d) { nativeSeen << d; });
    QWebEngineView* inner = view.currentWebView();
    ASSERT_TRUE(loadAndWait(inner, [&] { view.setURLString(base + QStringLiteral("/pages/help")); }));
    ASSERT_TRUE(bridgeReady(inner));
    EXPECT_EQ(runJs(inner, QStringLiteral("typeof qt === 'undefined' || !qt.webChannelTransport")).toBool(), true)
        << "the page's own world holds no transport";

    // The frames report what they can reach to the top page by message.
    const QString frameProbe = QStringLiteral(
        "<script>var r = {transport: typeof qt !== 'undefined' && !!qt.webChannelTransport};"
        "try { parent.WebViewJavascriptBridge.callHandler('QV:JSBRIDGE:TEST', {from: 'frame'}); r.bridge = 'reached'; }"
        " catch (e) { r.bridge = 'blocked'; }"
        "try { parent.document.dispatchEvent(new CustomEvent('qvbridge:call', {detail: JSON.stringify("
        "{id: 99, name: 'QV:JSBRIDGE:TEST', data: {from: 'frame'}})})); r.document = 'reached'; }"
        " catch (e) { r.document = 'blocked'; }"
        "parent.postMessage(JSON.stringify(r), '*');</script>");
    runJs(inner, QStringLiteral("window.frameReports = [];"
                                "window.addEventListener('message', function (e) { window.frameReports.push(e.data); });"
                                "var f = document.createElement('iframe');"
                                "f.src = 'data:text/html,' + encodeURIComponent(%1);"
                                "document.body.appendChild(f); 0")
                     .arg(QString::fromUtf8(QJsonDocument(QJsonArray{frameProbe}).toJson(QJsonDocument::Compact)
                                                .mid(1).chopped(1))));
    ASSERT_TRUE(waitFor([&] { return runJs(inner, QStringLiteral("window.frameReports.length")).toInt() == 1; }));
    const QJsonObject report =
        QJsonDocument::fromJson(runJs(inner, QStringLiteral("window.frameReports[0]")).toString().toUtf8()).object();
    EXPECT_EQ(report.value(u"transport").toBool(true), false);
    EXPECT_EQ(report.value(u"bridge").toString(), u"blocked");
    EXPECT_EQ(report.value(u"document").toString(), u"blocked");

    // The top page's own call goes through; nothing came from the frame.
    runJs(inner, QStringLiteral("qvCall('QV:JSBRIDGE:TEST', {from: 'top'})"));
    ASSERT_TRUE(waitFor([&] { return !nativeSeen.isEmpty(); }));
    ASSERT_EQ(nativeSeen.size(), 1); // the frame's attempts were refused before anything was sent
    EXPECT_EQ(nativeSeen.value(0).toMap().value(QStringLiteral("from")).toString(), u"top");
}

// History off leaves nothing to go back to; a page's new window opens in place; the theme of the
// user agent follows the skin only while followTheme is on, and the back end sees it.
TEST_F(WebViewLive, HistoryNewWindowsAndTheme)
{
    QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("80000001"); });
    auto& skin = QVSkinThemeManager::shareSkinManager();
    skin.switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);

    QVWebView view;
    view.resize(700, 500);
    view.show();
    QWebEngineView* inner = view.currentWebView();
    view.setAllowBackOrForward(false);
    ASSERT_TRUE(loadAndWait(inner, [&] { view.setURLString(base + QStringLiteral("/pages/help")); }));
    ASSERT_TRUE(loadAndWait(inner, [&] { view.setURLString(base + QStringLiteral("/pages/about")); }));
    EXPECT_FALSE(inner->history()->canGoBack());
    EXPECT_FALSE(inner->history()->canGoForward());

    ASSERT_TRUE(loadAndWait(inner, [&] { runJs(inner, QStringLiteral("window.open('/pages/feedback', '_blank'); 0")); }));
    EXPECT_EQ(inner->url().path(), u"/pages/feedback");

    EXPECT_TRUE(view.userAgent().contains(QStringLiteral("THEME/light")));
    skin.switchThemeStyleByID(QVSkinThemeManager::kDarkSkinID);
    EXPECT_TRUE(view.userAgent().contains(QStringLiteral("THEME/dark")));
    ASSERT_TRUE(loadAndWait(inner, [&] { view.setURLString(base + QStringLiteral("/pages/help")); }));
    EXPECT_TRUE(text(inner, "served-ua").contains(QStringLiteral("THEME/dark")));
    view.setFollowTheme(false);
    EXPECT_TRUE(view.userAgent().contains(QStringLiteral("THEME/light")));
    ASSERT_TRUE(loadAndWait(inner, [&] { view.setURLString(base + QStringLiteral("/pages/help")); }));
    EXPECT_TRUE(text(inner, "served-ua").contains(QStringLiteral("THEME/light")));
    EXPECT_EQ(text(inner, "served-ua").count(QStringLiteral("QUVANET/")), 1);
    skin.switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
}

} // namespace
