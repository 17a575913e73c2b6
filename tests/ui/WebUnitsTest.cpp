// The web views' rules that need no browser engine: address encodings, origins, certificates,
// the native end of the bridge, uploads, the user agent, and the logged-in page jump against the
// local back end.
#include "core/base/QVLaunchSettings.h"
#include "core/env/QVDebuger.h"
#include "net/http/QVDefaultRequestContext.h"
#include "net/http/WebJumpTools.h"
#include "tests/net/HttpTestHelpers.h"
#include "tests/support/BackendProcess.h"
#include "tests/support/BuildPaths.h"
#include "ui/web/QVNewsWebWindowCtr.h"
#include "core/base/QVLocalized.h"
#include "core/config/QVClientConfig.h"
#include "data/theme/QVSkinThemeManager.h"
#include "tests/ui/UiTestHelpers.h"
#include "ui/web/WebAlertPanel.h"
#include "ui/common/CommonToolsUI.h"
#include "ui/controls/QVReadableTextColor.h"
#include "ui/web/WebBridge.h"
#include "ui/web/WebJumpOpener.h"
#include "ui/web/WebDialogRoutes.h"
#include "ui/web/WebPage.h"
#include "ui/web/WebPageTexts.h"
#include "ui/web/WebProfile.h"
#include "ui/web/WebUrlEncoding.h"

#include <QFile>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSslCertificate>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Each rule encodes raw text and leaves an escape that is already there alone, so encoding twice
// changes nothing (a refresh reloads the same address); only the redirect parameter encodes "%".
TEST(WebUrlEncoding, Table)
{
    // The string in the first field picks the encoder. A "%" counts as an existing escape just
    // when two hex digits follow it, so "50%" and "%zz" get "%25" while "%E6" stays. The "#" is
    // left as the fragment mark. The emoji is a surrogate pair in UTF-16 and has to come out as
    // one four-byte UTF-8 sequence, not as two halves. The "parameter" rule also escapes "&", so
    // that an address nested in another one stays a single value.
    const struct {
        const char* rule;
        const char* in;
        const char* out;
    } cases[] = {
        {"query", "https://h/p?q=港股", "https://h/p?q=%E6%B8%AF%E8%82%A1"},
        {"query", "https://h/p?q=%E6%B8%AF", "https://h/p?q=%E6%B8%AF"},
        {"query", "https://h/a b#part", "https://h/a%20b#part"},
        {"query", "https://h/p?x=50%", "https://h/p?x=50%25"},
        {"query", "https://h/p?x=%zz", "https://h/p?x=%25zz"},
        {"query", "https://h/p?a=1&b=[2]", "https://h/p?a=1&b=%5B2%5D"},
        {"query", "😀", "%F0%9F%98%80"},
        {"address", "https://h/p?a=(1)&b=2", "https://h/p?a=%281%29&b=2"},
        {"address", "https://h/p?q=%E6%B8%AF", "https://h/p?q=%E6%B8%AF"},
        {"address", "https://h/p?q=港", "https://h/p?q=%E6%B8%AF"},
        {"address", "https://h/p#f", "https://h/p#f"},
        {"parameter", "https://h/p?a=1&b=2", "https://h/p?a=1%26b=2"},
        {"parameter", "https://h/p?q=%E6", "https://h/p?q=%25E6"},
        {"parameter", "https://h/p?q=港", "https://h/p?q=%E6%B8%AF"},
    };
    for (const auto& c : cases) {
        const QString in = QString::fromUtf8(c.in);
        const QString rule = QString::fromLatin1(c.rule);
        // A rule name other than "query" or "address" falls through to the parameter encoder, so a
        // misspelt name in a new row would test the wrong function.
        const QString out = rule == u"query" ? qv::webQueryEncode(in)
                          : rule == u"address" ? qv::webAddressEncode(in)
                                               : qv::webParameterEncode(in);
        EXPECT_EQ(out, QString::fromUtf8(c.out)) << c.rule << " " << c.in;
        // The parameter rule is left out because a second pass changes its result: "%E6" becomes
        // "%25E6", and encoding that again would give "%2525E6".
        if (rule != u"parameter") {
            const QString twice = rule == u"query" ? qv::webQueryEncode(out) : qv::webAddressEncode(out);
            EXPECT_EQ(twice, out) << "encoded twice: " << c.in;
        }
    }
}

TEST(WebProfileRules, OnlyWebAddressesLoadAndBridgeNeedsHttpsBrokerHost)
{
    // Three forms of entry are covered: a host with its port, a domain with a leading dot, and a
    // bracketed IPv6 address with its port. The dotted entry takes the bare domain and its
    // subdomains, on the https default port since it names none.
    qv::WebProfile::setBridgeHostsProvider([] {
        return QStringList{QStringLiteral("127.0.0.1:8443"), QStringLiteral(".broker.example"), QStringLiteral("[::1]:9443")};
    });
    // Loading and the bridge are judged apart: an http page or a foreign https host may load yet
    // gets no bridge. "evilbroker.example" fails because a suffix must begin at a dot, and
    // "broker.example:443" passes because 443 is what https uses when no port is written.
    const struct {
        const char* url;
        bool loadable;
        bool bridge;
    } cases[] = {
        {"https://127.0.0.1:8443/page", true, true},  {"http://127.0.0.1:8443/page", true, false},
        {"https://localhost:8443/page", true, false}, {"https://www.broker.example/a", true, true},
        {"HTTPS://Broker.Example/", true, true},      {"https://evilbroker.example/", true, false},
        {"https://broker.example.evil/", true, false}, {"https://1.127.0.0.1/", true, false},
        // A page of the same host on another port is another origin.
        {"https://127.0.0.1:8444/page", true, false}, {"https://127.0.0.1/page", true, false},
        {"https://www.broker.example:8443/a", true, false}, {"https://broker.example:443/", true, true},
        {"https://[::1]:9443/", true, true},          {"https://[::1]/", true, false},
        {"file:///etc/passwd", false, false},         {"javascript:alert(1)", false, false},
        {"qrc:/qtwebchannel/qwebchannel.js", false, false}, {"data:text/html,hi", false, false},
        {"ftp://host/file", false, false},            {"https://", false, false},
        {"", false, false},
    };
    for (const auto& c : cases) {
        const QUrl url(QString::fromLatin1(c.url));
        EXPECT_EQ(qv::WebProfile::isLoadableUrl(url), c.loadable) << c.url;
        EXPECT_EQ(qv::WebProfile::isBridgeOrigin(url), c.bridge) << c.url;
    }
    // The provider is static state, so it is taken out again before another test asks for the
    // bridge hosts.
    qv::WebProfile::resetForTesting();
}

// Without a provider the bridge hosts are the environment's: each server address with its own
// port, the socket host and the cookie domains on the https default port only.
TEST(WebProfileRules, TheEnvironmentsAddressesKeepTheirPorts)
{
    qv::WebProfile::resetForTesting();
    // The launch settings are shared by the whole process and current() gives access to them in
    // place, so a copy is kept to put back at the end.
    const QVLaunchSettings saved = QVLaunchSettings::current();
    QVLaunchSettings launch;
    launch.host = QStringLiteral("127.0.0.1");
    // The socket ports differ from the port in the https address, so the cases can tell them
    // apart: port 8443 comes from the https address, no port at all passes through the socket
    // host, and 9000 is refused although the sockets use it.
    launch.platformPort = launch.quotePort = launch.pushPort = 9000;
    launch.httpsBaseUrl = QStringLiteral("https://127.0.0.1:8443");
    QVLaunchSettings::current() = launch;
    QVDebuger::resetForTesting();
    const struct {
        const char* url;
        bool bridge;
    } cases[] = {
        {"https://127.0.0.1:8443/page", true}, {"https://127.0.0.1:8444/page", false},
        {"https://127.0.0.1:9000/page", false}, {"https://127.0.0.1/page", true},
        {"https://localhost:8443/page", false}, {"http://127.0.0.1:8443/page", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qv::WebProfile::isBridgeOrigin(QUrl(QString::fromLatin1(c.url))), c.bridge) << c.url;
    // Just EXPECT checks stand between the change and this line, so a failed case still reaches
    // the restore. The debugger state is reset after the settings are back, in the same order as
    // when they were changed.
    QVLaunchSettings::current() = saved;
    QVDebuger::resetForTesting();
}

// A refused certificate is taken only when it chains to a CA the program trusts.
TEST(WebProfileRules, RefusedCertificateNeedsTrustedIssuer)
{
    // The chain is read and asserted before the CA setting is touched, so an early return here
    // leaves nothing to restore.
    const QList<QSslCertificate> chain = QSslCertificate::fromPath(qvtest::tlsDir() + QStringLiteral("/server.pem"));
    ASSERT_FALSE(chain.isEmpty());
    const QString savedCa = QVLaunchSettings::current().caFile;
    // With no CA configured the very chain that is accepted below must be refused, which shows
    // that the acceptance comes from the CA file alone.
    QVLaunchSettings::current().caFile.clear();
    EXPECT_FALSE(qv::WebProfile::acceptsRefusedCertificate(true, chain, QStringLiteral("127.0.0.1")));
    QVLaunchSettings::current().caFile = qvtest::BackendProcess::caFile();
    EXPECT_TRUE(qv::WebProfile::acceptsRefusedCertificate(true, chain, QStringLiteral("127.0.0.1")));
    EXPECT_TRUE(qv::WebProfile::acceptsRefusedCertificate(true, chain, QStringLiteral("localhost")));
    // The CA is in place from here on, so each refusal has one cause: a host the certificate does
    // not name, a first argument of false, or an empty chain.
    EXPECT_FALSE(qv::WebProfile::acceptsRefusedCertificate(true, chain, QStringLiteral("broker.example")));
    EXPECT_FALSE(qv::WebProfile::acceptsRefusedCertificate(false, chain, QStringLiteral("127.0.0.1")));
    EXPECT_FALSE(qv::WebProfile::acceptsRefusedCertificate(true, {}, QStringLiteral("127.0.0.1")));
    QVLaunchSettings::current().caFile = savedCa;
}

// Native handlers run only while the gate is open; a closed gate sends nothing to the page either.
TEST(WebBridgeTest, HandlersRespondersAndGate)
{
    qv::WebBridge bridge;
    bool open = true;
    // The gate reads the local variable by reference, so flipping it changes what the bridge
    // allows from the next call on, with nothing registered anew.
    bridge.setGate([&] { return open; });
    QVariantList seen;
    // Counts the runs of the responder. The answer alone could not show whether a closed gate
    // stopped the responder or just threw its result away.
    int sums = 0;
    bridge.registerHandler(QStringLiteral("echo"), [&](const QVariant& d) { seen << d; });
    bridge.registerResponder(QStringLiteral("sum"), [&](const QVariant& d) {
        ++sums;
        return d.toList().value(0).toInt() + d.toList().value(1).toInt();
    });
    // A plain handler returns nothing, so the call gives back the data it was passed, here "x". A
    // responder's own return value is the answer instead, here 2 + 3 = 5.
    EXPECT_EQ(bridge.callHandler(QStringLiteral("echo"), QStringLiteral("x")).toString(), u"x");
    EXPECT_EQ(bridge.callHandler(QStringLiteral("sum"), QVariantList{2, 3}).toInt(), 5);
    EXPECT_EQ(sums, 1);
    // An unknown name gives an invalid QVariant, the same result as a call through a closed gate,
    // so the caller cannot tell the two apart.
    EXPECT_FALSE(bridge.callHandler(QStringLiteral("missing"), 1).isValid());

    int pageCalls = 0;
    QObject::connect(&bridge, &qv::WebBridge::pageCall, [&](int, const QString&, const QVariant&) { ++pageCalls; });
    QVariant answer;
    EXPECT_TRUE(bridge.callPage(QStringLiteral("p"), 1, [&](const QVariant& a) { answer = a; }));
    // The first page call of a bridge has the number 1, and the page's answer is matched to its
    // callback by that number. The callback serves one answer, so the second one for the same
    // number leaves "ok" in place.
    bridge.pageAnswered(1, QStringLiteral("ok"));
    bridge.pageAnswered(1, QStringLiteral("again"));
    EXPECT_EQ(answer.toString(), u"ok");

    open = false;
    EXPECT_FALSE(bridge.callHandler(QStringLiteral("echo"), QStringLiteral("y")).isValid());
    EXPECT_FALSE(bridge.callHandler(QStringLiteral("sum"), QVariantList{1, 1}).isValid());
    EXPECT_FALSE(bridge.callPage(QStringLiteral("p"), 2, {}));
    // These three values are the ones from before the gate closed: the refused calls reached
    // neither the handler nor the responder, and no signal went to the page.
    EXPECT_EQ(seen, QVariantList{QStringLiteral("x")});
    EXPECT_EQ(sums, 1);
    EXPECT_EQ(pageCalls, 1);

    open = true;
    bridge.removeHandler(QStringLiteral("echo"));
    // hasHandler covers handlers and responders alike, and removing one name leaves the others
    // registered.
    EXPECT_FALSE(bridge.hasHandler(QStringLiteral("echo")));
    EXPECT_TRUE(bridge.hasHandler(QStringLiteral("sum")));
}

// Page calls made before the page's end of the channel listens wait for it, in order, and go
// out once; a new document waits again; without holding they go out at once.
TEST(WebBridgeTest, CallsWaitUntilThePageListens)
{
    qv::WebBridge bridge;
    QStringList sent;
    QObject::connect(&bridge, &qv::WebBridge::pageCall, [&](int, const QString& name, const QVariant&) { sent << name; });
    bridge.holdCallsUntilAttached(true);
    QVariant answer;
    // callPage returns true for a call that is merely queued, so true means accepted and not yet
    // sent.
    EXPECT_TRUE(bridge.callPage(QStringLiteral("a"), 1, [&](const QVariant& v) { answer = v; }));
    EXPECT_TRUE(bridge.callPage(QStringLiteral("b"), 2, {}));
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_EQ(bridge.waitingCalls(), 2);
    bridge.relayAttached();
    EXPECT_EQ(sent, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    // A queued call keeps its number and its callback while it waits, so the answer to call 1
    // still finds the callback given with "a".
    bridge.pageAnswered(1, QStringLiteral("ok"));
    EXPECT_EQ(answer.toString(), u"ok");
    bridge.relayAttached();
    EXPECT_EQ(sent.size(), 2) << "nothing is sent twice";
    EXPECT_TRUE(bridge.callPage(QStringLiteral("c"), 3, {}));
    EXPECT_EQ(sent.size(), 3) << "an attached page gets calls at once";

    // The next document has not attached its end yet, so the bridge goes back to queueing even
    // though an earlier document was listening.
    bridge.documentLeft();
    EXPECT_TRUE(bridge.callPage(QStringLiteral("d"), 4, {}));
    EXPECT_EQ(sent.size(), 3);
    for (int i = 0; i < 300; ++i)
        bridge.callPage(QStringLiteral("e"), i, {});
    // "d" and the 300 calls of "e" make 301. The queue holds 256, so the 45 oldest are dropped:
    // "d" and the first 44 of "e".
    EXPECT_EQ(bridge.waitingCalls(), 256) << "a page that never listens does not grow the queue without end";
    // Turning the holding off sends what waits at once, with no relayAttached needed. The 3 calls
    // sent earlier and these 256 give the total below.
    bridge.holdCallsUntilAttached(false);
    EXPECT_EQ(bridge.waitingCalls(), 0);
    EXPECT_EQ(sent.size(), 3 + 256);
    // Index 3 is the first call sent after "a", "b" and "c". Had the queue dropped its newest
    // calls instead of its oldest, "d" would stand here.
    EXPECT_EQ(sent.value(3), u"e") << "the oldest calls went first";
    EXPECT_TRUE(bridge.callPage(QStringLiteral("f"), 5, {}));
    EXPECT_EQ(sent.last(), u"f");

    // The document that comes to listen may not use the bridge: what waited is dropped.
    bool open = true;
    // The gate is open while "g" is queued and closed before the page attaches, so this checks
    // that the gate is asked again when the queue is released and not just when a call is made.
    bridge.setGate([&] { return open; });
    bridge.holdCallsUntilAttached(true);
    bridge.documentLeft();
    bool answered = false;
    EXPECT_TRUE(bridge.callPage(QStringLiteral("g"), 6, [&](const QVariant&) { answered = true; }));
    open = false;
    const int before = sent.size();
    bridge.relayAttached();
    EXPECT_EQ(sent.size(), before);
    EXPECT_EQ(bridge.waitingCalls(), 0);
    EXPECT_FALSE(bridge.callPage(QStringLiteral("h"), 7, {}));
    // A dropped call is dropped silently: its callback is not run with an empty answer, so a
    // caller must not count on hearing back.
    EXPECT_FALSE(answered);
}

// Only pictures and PDF files that exist go to a page, whatever the dialog let through.
TEST(WebPageUploads, OnlyPicturesAndPdf)
{
    QTemporaryDir dir;
    QStringList files;
    // The five allowed names have to stay first, because the check below compares with the first
    // five entries. "b.JPEG" shows that case is ignored, "g.png.sh" that the last extension
    // decides, and "h" that a name without an extension is refused. Nothing is written to the
    // files, so name and existence are all the filter can go by.
    for (const char* name : {"a.png", "b.JPEG", "c.jpg", "d.bmp", "e.pdf", "f.exe", "g.png.sh", "h"}) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        files << f.fileName();
    }
    // This name has an allowed extension but is never created, so it can fall out for its absence
    // alone.
    files << dir.filePath(QStringLiteral("missing.png"));
    const QStringList allowed = qv::WebPage::filterUploadFiles(files);
    EXPECT_EQ(allowed, files.mid(0, 5));
}

TEST(WebProfileRules, UserAgentSuffix)
{
    // The agent id and the language are set by hand so that the suffix can be compared whole. The
    // version is read from the context, which keeps the test valid when the version changes.
    auto context = std::make_shared<QVDefaultRequestContext>();
    context->setAgentID(QStringLiteral("A7"));
    context->setLanguageString(QStringLiteral("zh_HK"));
    QVRequestContext::install(context);
    const QString version = context->appVersion();
    EXPECT_EQ(qv::WebProfile::userAgentSuffix(true),
              QStringLiteral("[QUVANET/%1 LANG/zh_HK THEME/dark NetType/Wifi AGENTID/A7 SELL_CLIENT/8]").arg(version));
    EXPECT_TRUE(qv::WebProfile::userAgentSuffix(false).contains(QStringLiteral(" THEME/light ")));
    // The installed context is global, so it is removed again and does not carry over into later
    // tests.
    QVRequestContext::install(nullptr);
}

TEST(NewsWindowRules, PdfAddresses)
{
    // The extension is looked for in the path alone, whatever its case, so a query after
    // "REPORT.PDF" does not hide it. A last segment of just "pdf" is no match without the dot.
    const struct {
        const char* address;
        bool pdf;
    } cases[] = {{"https://h/a/report.pdf", true}, {"https://h/a/REPORT.PDF?x=1", true}, {"https://h/a/news?id=1", false},
                 {"https://h/a/pdf", false},       {"", false}};
    for (const auto& c : cases)
        EXPECT_EQ(QVNewsWebWindowCtr::isPDFURLString(QString::fromLatin1(c.address)), c.pdf) << c.address;
}

// Warnings gather in one reminder until it is confirmed; without a configured ratio nothing shows
// but the line is kept.
TEST(WebRoutesReminder, CbbcWarningsGatherUntilConfirmed)
{
    QVClientConfig& config = QVClientConfig::shareClientConfig();
    // The configuration is shared by the process, so the ratio is emptied explicitly instead of
    // relying on what another test left there.
    config.setValueForKey(QString(), QStringLiteral("CBBC_RECALL_RATIO"));
    qv::WebDialogRoutes routes;
    routes.bullBearStockRecyclPriceRiskWarning(QStringLiteral("12345.HK"), QStringLiteral("ABC"));
    EXPECT_FALSE(routes.bullBearAlertWc()->isVisible());
    // The market suffix is cut from the code, so "12345.HK" is shown as "12345", and each warning
    // ends in its own line break.
    EXPECT_EQ(routes.bullBearStockInfo(), u"ABC (12345)\n");

    config.setValueForKey(QStringLiteral("5"), QStringLiteral("CBBC_RECALL_RATIO"));
    routes.bullBearStockRecyclPriceRiskWarning(QStringLiteral("67890.HK"), QStringLiteral("XYZ"));
    qv::WebAlertPanel* reminder = routes.bullBearAlertWc();
    ASSERT_TRUE(reminder->isVisible());
    const QString shown = reminder->informativeLabel()->text();
    EXPECT_TRUE(shown.contains(QStringLiteral("5%"))) << qPrintable(shown);
    // The first warning came while no ratio was set, yet it shows here with the second one. The
    // label holds rich text, so the line breaks of the stored lines appear as "<br>".
    EXPECT_TRUE(shown.contains(QStringLiteral("ABC (12345)<br>XYZ (67890)<br>"))) << qPrintable(shown);
    // The lines and the ratio are marked in the skin's orange, in a shade that reads as body text.
    const QColor panel = reminder->grab().toImage().pixelColor(4, reminder->height() - 4);
    int marked = 0;
    for (const QRegularExpressionMatch& m : QRegularExpression(QStringLiteral("color:(#[0-9a-fA-F]{6})")).globalMatch(shown)) {
        ++marked;
        const QColor orange(m.captured(1));
        EXPECT_GE(qv::contrastRatio(orange, panel), 4.5) << m.captured(1).toStdString() << " on " << panel.name().toStdString();
        // Contrast alone would also let black through on a light panel. Asking for more red than
        // blue rules out black and grey, where the two are equal.
        EXPECT_GT(orange.red(), orange.blue()) << "an orange";
    }
    // The ratio is one marked piece and the gathered lines together are the other, so the count
    // stays 2 however many warnings there are.
    EXPECT_EQ(marked, 2);
    const QString message = QVLocalizedString("您持有以下牛熊证的正股价离回收价不足%1，请注意强制回收风险。\n%2")
                                .arg(QStringLiteral("5%"), routes.bullBearStockInfo());
    // The height is measured on the plain message with its line breaks, not on the marked-up text
    // of the label. The width is fixed, so longer lists make the window grow downwards.
    EXPECT_EQ(reminder->size(), QSize(420, qv::WebDialogRoutes::getHeightLineWithString(message) + 110));
    EXPECT_GT(qv::WebDialogRoutes::getHeightLineWithString(message), qv::WebDialogRoutes::getHeightLineWithString(QStringLiteral("x")));
    EXPECT_EQ(qv::WebDialogRoutes::getHeightLineWithString(QString()), 0);
    // Both skins: the window's background and its text follow the skin and stay apart.
    for (const int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        // The reminder is already on screen and is not built again, so this checks that an open
        // window repaints when the skin changes.
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(skin);
        const QImage image = reminder->grab().toImage();
        const QColor background = image.pixelColor(4, image.height() - 4);
        EXPECT_EQ(background.lightness() > 128, skin == QVSkinThemeManager::kWhiteSkinID) << "skin " << skin;
        const QColor text = reminder->informativeLabel()->palette().color(QPalette::WindowText);
        EXPECT_GT(std::abs(text.lightness() - background.lightness()), 100) << "skin " << skin;
        EXPECT_TRUE(image.save(uitest::shotPath(QStringLiteral("web-cbbc-reminder-%1.png").arg(skin))));
    }
    QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);

    // Confirming both hides the reminder and empties the gathered lines, so the next warning
    // starts a new list that holds just "NEW".
    reminder->button()->click();
    EXPECT_FALSE(reminder->isVisible());
    EXPECT_TRUE(routes.bullBearStockInfo().isEmpty());
    routes.bullBearStockRecyclPriceRiskWarning(QStringLiteral("11111.HK"), QStringLiteral("NEW"));
    EXPECT_EQ(routes.bullBearStockInfo(), u"NEW (11111)\n");
    config.setValueForKey(QString(), QStringLiteral("CBBC_RECALL_RATIO"));
}

// ---- The logged-in page jump against the local back end ----

class RecordingJumpDelegate : public QObject, public WebJumpVCDelegate {
public:
    void webJumpSucess(const QJsonObject& reply) override { successes << reply; }
    void webJumpFailureURL(const QString& fallback) override { failures << fallback; }
    QList<QJsonObject> successes;
    QStringList failures;
    // Both outcomes are added up, so a test can wait for whichever comes and then check that
    // exactly one came.
    int calls() const { return int(successes.size() + failures.size()); }
};

class WebJumpLive : public ::testing::Test {
protected:
    // The back end has to run before the launch settings are built from it, and the settings have
    // to be in place before the debugger state is reset and the session is made. A failed start
    // skips the test body, but TearDown still runs and then resets empty pointers, which does
    // nothing.
    void SetUp() override
    {
        ASSERT_TRUE(backend.start()) << backend.reason().toStdString();
        launch = std::make_unique<httptest::LaunchWithBackend>(backend);
        QVDebuger::resetForTesting();
        session = std::make_unique<httptest::FakeSession>(QStringLiteral("sid-jump"));
    }
    void TearDown() override
    {
        // Taken down in the reverse order: the session goes while the launch settings still point
        // at the back end, and the debugger state is reset once those settings are gone.
        session.reset();
        launch.reset();
        QVDebuger::resetForTesting();
    }
    // Both switches are sent on each call, so a case cannot inherit a fault that an earlier one
    // turned on.
    void setFaults(bool fail, bool omitUrl)
    {
        backend.control(QStringLiteral("/pages/exlogin"), {{QStringLiteral("fail"), fail}, {QStringLiteral("omitUrl"), omitUrl}});
    }

    qvtest::BackendProcess backend;
    std::unique_ptr<httptest::LaunchWithBackend> launch;
    std::unique_ptr<httptest::FakeSession> session;
    const QString fallback = QStringLiteral("https://broker.example/home");
};

TEST_F(WebJumpLive, SuccessFailureAndFallback)
{
    // In the third case the server does not refuse, but its reply carries no address. That counts
    // as a failure too, and the delegate gets the fallback.
    const struct {
        bool fail;
        bool omitUrl;
        bool success;
    } cases[] = {{false, false, true}, {true, false, false}, {false, true, false}};
    for (const auto& c : cases) {
        setFaults(c.fail, c.omitUrl);
        RecordingJumpDelegate delegate;
        WebJumpTools tool;
        tool.setWebDelegate(&delegate);
        tool.webJumpAction(WebJumpTools::kTargetChangeLoginPwd, fallback);
        ASSERT_TRUE(httptest::waitFor([&] { return delegate.calls() > 0; })) << c.fail << c.omitUrl;
        // The wait above ends at the first callback. This short pause gives a second, unwanted one
        // time to arrive before the count is checked.
        QTest::qWait(50);
        ASSERT_EQ(delegate.calls(), 1);
        if (c.success) {
            const QString url = WebJumpTools::addressForReply(delegate.successes.value(0), true, fallback);
            EXPECT_TRUE(url.startsWith(backend.httpsBaseUrl() + QStringLiteral("/pages/exlogin?target=11001"))) << url.toStdString();
        } else {
            EXPECT_EQ(delegate.failures, QStringList{fallback});
        }
    }
    // The standard jump's parameters, "agentId" always empty.
    const QJsonObject seen = backend.control(QStringLiteral("/https/seen"), {{QStringLiteral("path"), WebJumpTools::kExLoginPath}});
    const QJsonObject buzz = seen.value(u"buzz").toObject();
    EXPECT_EQ(buzz.value(u"target").toString(), u"11001");
    // Presence is checked apart from the value, because a missing key also reads as an empty
    // string.
    EXPECT_TRUE(buzz.contains(u"agentId"));
    EXPECT_EQ(buzz.value(u"agentId").toString(), u"");
    EXPECT_FALSE(buzz.value(u"_lang").toString().isEmpty());
}

// A refused answer to the caller's parameters is a failure too; the one-call form opens the
// address it got, or the fallback; a delegate that went away hears nothing.
TEST_F(WebJumpLive, CallerParametersOneCallFormAndGoneDelegate)
{
    setFaults(true, false);
    RecordingJumpDelegate delegate;
    WebJumpTools tool;
    tool.setWebDelegate(&delegate);
    tool.webJumpActionWithParams({{QStringLiteral("target"), QStringLiteral("12014")},
                                  {QStringLiteral("agentId"), QString()},
                                  {QStringLiteral("queryString"), QStringLiteral("dataType=1&stockCode=00700")}},
                                 fallback);
    ASSERT_TRUE(httptest::waitFor([&] { return delegate.calls() > 0; }));
    EXPECT_EQ(delegate.failures, QStringList{fallback});
    EXPECT_TRUE(delegate.successes.isEmpty());

    setFaults(false, false);
    // The static form needs neither a tool nor a delegate: the callback gets the address to open
    // and whether it is a logged-in one, which is true here since the faults were switched off
    // just before.
    QString opened;
    bool loggedIn = false;
    WebJumpTools::jumpToTarget(WebJumpTools::kTargetChangeTradePwd, fallback, [&](const QString& address, bool login) {
        opened = address;
        loggedIn = login;
    });
    ASSERT_TRUE(httptest::waitFor([&] { return !opened.isEmpty(); }));
    EXPECT_TRUE(loggedIn);
    EXPECT_TRUE(opened.contains(QStringLiteral("target=11002")));

    // The screens' one call: the logged-in address goes to the browser with its escapes as given.
    QList<QUrl> browsed;
    // The hook stands in for starting a browser, so the test records addresses and opens nothing.
    // Its return value says whether the browser started.
    CommonToolsUI::hooks().openExternalUrl = [&](const QUrl& url) {
        browsed << url;
        return true;
    };
    qv::openLoggedInPage(QStringLiteral("tax data"), fallback);
    ASSERT_TRUE(httptest::waitFor([&] { return !browsed.isEmpty(); }));
    // The default text form of a QUrl shows "%20" as a space, so the fully encoded form is needed
    // to see that the escape was kept.
    EXPECT_TRUE(browsed.value(0).toString(QUrl::FullyEncoded).contains(QStringLiteral("target=tax%20data")))
        << qPrintable(browsed.value(0).toString(QUrl::FullyEncoded));
    setFaults(true, false);
    qv::openLoggedInPage(WebJumpTools::kTargetChangeLoginPwd, fallback);
    ASSERT_TRUE(httptest::waitFor([&] { return browsed.size() == 2; }));
    EXPECT_EQ(browsed.value(1).toString(), fallback);
    // A page that is not https is not opened: the user is told instead.
    QStringList notices;
    CommonToolsUI::hooks().showNotice = [&](const QString& message, const QString&) { notices << message; };
    // The server still refuses, so the fallback is what would be opened, and this one is plain
    // http. The count of browsed addresses therefore stays at 2.
    qv::openLoggedInPage(WebJumpTools::kTargetChangeLoginPwd, QStringLiteral("http://broker.example/home"));
    ASSERT_TRUE(httptest::waitFor([&] { return !notices.isEmpty(); }));
    EXPECT_EQ(browsed.size(), 2);
    // Nothing to open (refused, no fallback), and a browser that does not start: the user is told
    // what to do, once each, rather than the click doing nothing.
    QStringList advice;
    CommonToolsUI::hooks().showNotice = [&](const QString& message, const QString& inform) {
        notices << message;
        advice << inform;
    };
    // Without this the next wait would end at once on the notice left from the http page.
    notices.clear();
    qv::openLoggedInPage(WebJumpTools::kTargetChangeTradePwd, QString());
    ASSERT_TRUE(httptest::waitFor([&] { return !notices.isEmpty(); }));
    EXPECT_EQ(notices, QStringList{QStringLiteral("无法打开页面")});
    EXPECT_TRUE(advice.value(0).contains(u"联系客服")) << advice.value(0).toStdString();
    EXPECT_EQ(browsed.size(), 2);
    CommonToolsUI::hooks().openExternalUrl = [&](const QUrl& url) {
        browsed << url;
        return false;
    };
    qv::openLoggedInPage(WebJumpTools::kTargetChangeTradePwd, fallback);
    // The first of the two notices is from the empty fallback above, the second from the browser
    // hook returning false.
    ASSERT_TRUE(httptest::waitFor([&] { return notices.size() == 2; }));
    EXPECT_EQ(browsed.size(), 3) << "the browser was asked";
    // The hooks hold references to local variables of this test, so they have to be gone before it
    // returns. The faults are cleared as well, so that the jumps below are answered with success.
    CommonToolsUI::resetForTesting();
    setFaults(false, false);

    auto gone = std::make_unique<RecordingJumpDelegate>();
    WebJumpTools late;
    late.setWebDelegate(gone.get());
    late.webJumpAction(WebJumpTools::kTargetFeedback, fallback);
    // The delegate is destroyed before the event loop runs again, so the reply can arrive only
    // after it is gone. The second jump gives the test something to wait for, and that wait is
    // when a late call to the dead delegate would show.
    gone.reset();
    bool done = false;
    WebJumpTools::jumpToTarget(WebJumpTools::kTargetFeedback, fallback, [&](const QString&, bool) { done = true; });
    ASSERT_TRUE(httptest::waitFor([&] { return done; }));
}

// What a page reading calls a fault: a cut text, a text under 3:1 (a translucent one judged as
// it shows over its background), a page that scrolls sideways; a page that did not answer.
TEST(WebPageTexts, ReadingsAndTheirFaults)
{
    using namespace qv::webpagetexts;
    EXPECT_EQ(faults(parseReading(QVariant())), QStringList{QStringLiteral("the page did not answer")});
    const QString answer = QStringLiteral(
        R"({"sideways":true,"texts":[)"
        R"({"text":"存入资金","colour":[208,2,27,1],"background":[255,255,255,1],"box":[20,20,88,26],"cut":false},)"
        R"({"text":"388-512-0-036871-0","colour":[34,34,34,1],"background":[255,255,255,1],"box":[250,80,170,18],"cut":true},)"
        R"({"text":"说明","colour":[34,34,34,0.2],"background":[255,255,255,1],"box":[20,120,30,18],"cut":false}]})");
    const PageReading reading = parseReading(answer);
    ASSERT_TRUE(reading.ok);
    ASSERT_EQ(reading.texts.size(), 3);
    // The four numbers of a box are x, y, width and height, in that order.
    EXPECT_EQ(reading.texts[1].box, QRectF(250, 80, 170, 18));
    EXPECT_EQ(reading.texts[0].colour, QColor(208, 2, 27));
    const QStringList found = faults(reading);
    // One fault for the page and one for each of the last two texts. The red heading has about
    // 5.7:1 on white and passes. The third text is dark grey at a fifth of its strength, which
    // over white shows as a light grey of about 211 and gives roughly 1.5:1; judged without its
    // transparency it would pass at about 16:1.
    ASSERT_EQ(found.size(), 3) << found.join(u'|').toStdString();
    EXPECT_EQ(found[0], u"the page scrolls sideways");
    EXPECT_EQ(found[1], u"cut: \"388-512-0-036871-0\"");
    EXPECT_TRUE(found[2].startsWith(u"contrast: \"说明\"")) << found[2].toStdString();
    // A page that answers with no texts has no faults, unlike one that does not answer. A caller
    // that expects content has to check for an empty list itself.
    EXPECT_TRUE(faults(parseReading(QStringLiteral(R"({"sideways":false,"texts":[]})"))).isEmpty());
}

} // namespace
