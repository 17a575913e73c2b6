// The futures-password reset mode of the trade password panel against the back end (177: the
// new password travels encrypted, a refusal and a lost answer are shown in the panel), the
// password-age prompt, and the agreement links the risk disclosure marks in its text.
#include "ui/login/QVRiskDisclosureWC.h"
#include "ui/login/QVTradePwdVC.h"

#include "core/base/QVNotificationCenter.h"
#include "data/login/QVTradeUnlockRules.h"
#include "data/session/UserModel.h"
#include "net/trade/QVTradeDataRequestBase.h"
#include "tests/support/TradeBackendFixture.h"
#include "tests/support/WidgetProbe.h"
#include "tests/ui/controls/ControlTestSupport.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>

namespace {

// Keeps one entry for each callback, in order, so a test can check both the outcome and how often
// the panel reported.
struct Host : QObject, loginTradeVCDelegate {
    QList<bool> resets;
    void spPwdResetCallBack(bool success) override { resets << success; }
};

class FuturesPwdReset : public qvtest::TradeBackendFixture {
protected:
    void SetUp() override
    {
        // A fatal assertion in the base set-up only leaves that function, so the check below stops
        // this one from going on without a back end.
        qvtest::TradeBackendFixture::SetUp();
        if (HasFatalFailure())
            return;
        UserModel::currentUser().setStockAccount(QStringLiteral("60000002"));
        // The hooks are shared by all panels. They are emptied first so that nothing set earlier
        // stays, then page openings are recorded in targets instead of being carried out.
        QVTradePwdVC::hooks() = {};
        QVTradePwdVC::hooks().openWebTarget = [this](const QString& t) { targets << t; };
    }
    void TearDown() override
    {
        // The openWebTarget lambda holds this fixture's address, so it has to go before the
        // fixture does.
        QVTradePwdVC::hooks() = {};
        qvtest::TradeBackendFixture::TearDown();
    }
    // Filters the back end's own record of socket requests by message type, so the tests judge
    // what arrived there and not what the panel claims to have sent.
    QJsonArray requests(int type)
    {
        QJsonArray out;
        for (const QJsonValue& v : backend.controlGet(QStringLiteral("/socket/requests")).value(u"requests").toArray())
            if (v[u"requestMsgType"].toInt() == type)
                out.append(v);
        return out;
    }
    QStringList targets;
};

// Returns the text when some label below the panel carries exactly that text, and an empty string
// otherwise, so a failed comparison prints "" against the wanted words. Hidden labels count too.
QString labelText(QWidget* panel, const QString& text)
{
    for (QLabel* l : panel->findChildren<QLabel*>())
        if (l->text() == text)
            return l->text();
    return {};
}

} // namespace

TEST_F(FuturesPwdReset, TheSixDigitsBecomeTheNewFuturesPassword)
{
    Host host;
    // No parent is given, so the test owns the panel. Being declared after host, it is destroyed
    // first and its delegate outlives it.
    std::unique_ptr<QVTradePwdVC> panel(QVTradePwdVC::initWithDealPwdVCIsDefTheme(false, false));
    panel->setIsSpPwdReset(true);
    panel->setPwdDelegate(&host);
    panel->show();
    EXPECT_EQ(labelText(panel.get(), QStringLiteral("密码重置")), QStringLiteral("密码重置"));
    EXPECT_EQ(labelText(panel.get(), QStringLiteral("期货账户:")), QStringLiteral("期货账户:"));

    // No button is pressed: the sixth digit is what sends the request.
    QTest::keyClicks(panel->entryField(), QStringLiteral("135790"));
    ASSERT_TRUE(waitFor([&] { return host.resets == QList<bool>{true}; }));
    const QJsonArray sent = requests(qv::TradeUnlockRules::kSpPwdResetRequest);
    ASSERT_EQ(sent.size(), 1);
    // Only the cipher travels; no unlock was asked.
    const QString newPwd = sent.at(0)[u"payload"][u"newPwd"].toString();
    // A missing newPwd field would read as an empty string and pass the next check, so emptiness
    // is ruled out first.
    EXPECT_FALSE(newPwd.isEmpty());
    EXPECT_FALSE(newPwd.contains(QStringLiteral("135790")));
    EXPECT_TRUE(requests(13).isEmpty());
    EXPECT_TRUE(panel->entryField()->text().isEmpty());

    // A refusal: the entry is emptied and the server's message shows in red.
    backend.control(QStringLiteral("/socket/next-code"), {{QStringLiteral("channel"), 0},
                                                          {QStringLiteral("requestMsgType"), 177},
                                                          {QStringLiteral("code"), 30001},
                                                          {QStringLiteral("message"), QStringLiteral("新密码不符合规则")}});
    // The refusal has to be set up before these digits are typed, because the last one sends the
    // request at once.
    QTest::keyClicks(panel->entryField(), QStringLiteral("112233"));
    ASSERT_TRUE(waitFor([&] { return panel->errorPromptText() == u"新密码不符合规则"; }));
    EXPECT_EQ(panel->errorPromptColor(), QColor(Qt::red));
    EXPECT_EQ(panel->filledDots(), 0);
    // Still the single entry from the first round: a refusal calls the delegate neither with true
    // nor with false.
    EXPECT_EQ(host.resets, QList<bool>{true});

    // A lost answer is reported after the time-out.
    panel->setAnswerTimeoutMs(300);
    backend.control(QStringLiteral("/socket/stall"), {{QStringLiteral("channel"), 0}, {QStringLiteral("stall"), true}});
    // Typed only after the time-out is cut to 300 ms and the channel is stalled, so this request
    // goes out under both settings.
    QTest::keyClicks(panel->entryField(), QStringLiteral("445566"));
    ASSERT_TRUE(waitFor([&] { return panel->errorPromptText() == qv::TradeUnlockRules::kTimeoutText; }));
    backend.control(QStringLiteral("/socket/stall"), {{QStringLiteral("channel"), 0}, {QStringLiteral("stall"), false}});
}

TEST_F(FuturesPwdReset, PasswordAgePrompt)
{
    QWidget window;
    window.resize(500, 400);
    auto* panel = QVTradePwdVC::initWithDealPwdVCIsDefTheme(false, false, &window);
    window.show();
    QWidget* tips = panel->showChangePwdTipsWindow();
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(panel->showChangePwdTipsWindow(), tips); // one at a time
    EXPECT_EQ(tips->size(), QSize(400, 171));
    EXPECT_EQ(tips->windowTitle(), QStringLiteral("密码风险提示"));
    // The prompt belongs to the surrounding window, not to the panel that made it.
    EXPECT_EQ(tips->parentWidget(), &window);
    // The same open prompt is drawn in both skins, so it must follow a change of skin while it is
    // on screen.
    for (const int skinID : {0, 1}) {
        controltest::useSkin(skinID);
        const QImage shot = qvtest::saveShot(*tips, QStringLiteral("password-age-prompt-%1.png").arg(skinID));
        // The skin's pop-up background behind the text, and the text drawn on it.
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(8, 8), controltest::skin("kTheme_pop_bg"))) << "skin " << skinID;
        // Asks for more than 10 pixels near the text colour inside a 340 by 60 area: enough to
        // prove that words are drawn, without depending on the exact shapes of the font.
        EXPECT_GT(qvtest::countColor(shot, QRect(30, 28, 340, 60), controltest::skin("kTheme_t_main"), 60), 10)
            << "skin " << skinID;
    }
    // The skin outlasts this test, so it is put back to 0.
    controltest::useSkin(0);

    // "暂不修改": the member goes on (the order screens hear it) and the prompt closes.
    int goOn = 0;
    QObject observer;
    QVNotificationCenter::defaultCenter().addObserver(&observer, QString::fromLatin1(QVDealOrderBuySellNotification),
                                                      [&](const QVNotification&) { ++goOn; });
    // Turns null only when the prompt is destroyed, so the wait below fails for a prompt that is
    // merely hidden.
    QPointer<QWidget> shown(tips);
    for (QPushButton* b : tips->findChildren<QPushButton*>())
        if (b->text() == u"暂不修改")
            b->click();
    // Checked without waiting: the notification must arrive during click() itself, while the
    // closing may take some turns of the event loop.
    EXPECT_EQ(goOn, 1);
    ASSERT_TRUE(waitFor([&] { return shown.isNull(); }));

    // "马上修改" opens the forgotten-password page.
    tips = panel->showChangePwdTipsWindow();
    for (QPushButton* b : tips->findChildren<QPushButton*>())
        if (b->text() == u"马上修改")
            b->click();
    // Comparing the whole list also shows that the first button opened no page.
    EXPECT_EQ(targets, QStringList{QStringLiteral("11003")});
}

TEST(RiskDisclosureLinks, FirstAgreementWordsAreLinked)
{
    QVRiskDisclosureWC::hooks() = {};
    QVRiskDisclosureWC wc;
    wc.setNeedLink(true);
    const QString text = QStringLiteral("请先阅读客户协议书及「场外交易」条款。客户协议书另附。");
    // Without a static host nothing is linked.
    wc.updateTips(text);
    EXPECT_FALSE(wc.txtTips()->document()->toHtml().contains(QStringLiteral("href")));

    QVRiskDisclosureWC::hooks().staticWebHost = [] { return QStringLiteral("https://static.example.test/"); };
    // The host is given with a trailing slash and the expected address is built without it, so the
    // slash must be dropped before the path is added. The host is also set after the first
    // updateTips, so its absence then must not be remembered.
    const QString url = QVRiskDisclosureWC::clientAgreementUrl();
    EXPECT_EQ(url, QStringLiteral("https://static.example.test") + QVRiskDisclosureWC::kClientAgreementPath);
    wc.updateTips(text);
    // The anchors over the text: the first "客户协议书" and "「场外交易」", not the second.
    QStringList linked;
    // A fragment is a run of text in one character format, so each linked phrase comes out as its
    // own entry, apart from the plain words around it. Linking the second mention as well would
    // give three entries instead of two.
    for (QTextBlock b = wc.txtTips()->document()->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isAnchor()) {
                EXPECT_EQ(it.fragment().charFormat().anchorHref(), url);
                EXPECT_EQ(it.fragment().charFormat().foreground().color(), QColor(0, 122, 255));
                linked << it.fragment().text();
            }
    EXPECT_EQ(linked, (QStringList{QStringLiteral("客户协议书"), QStringLiteral("「场外交易」")}));
    // These flags let the reader follow the links by mouse or keyboard and select the text.
    EXPECT_EQ(wc.txtTips()->textInteractionFlags(), Qt::TextBrowserInteraction);

    // Without the flag the text stays plain.
    wc.setNeedLink(false);
    // The host is still set and the window has just shown links, so the flag alone must keep new
    // anchors out, and the old ones must not survive.
    wc.updateTips(text);
    EXPECT_FALSE(wc.txtTips()->document()->toHtml().contains(QStringLiteral("href")));
    // The hooks are static and would otherwise carry the test host into later tests.
    QVRiskDisclosureWC::hooks() = {};
}
