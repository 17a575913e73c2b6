// Device verification from the login window and the code panel in both modes and skins.
#include "tests/ui/login/LoginTestSupport.h"

#include "core/base/QVLocalized.h"
#include "data/login/QVLoginForm.h"
#include "data/login/QVPairsFactorRules.h"
#include "data/theme/QVSkinThemeManager.h"
#include "tests/support/WidgetProbe.h"
#include "ui/controls/DrawViewBgColor.h"
#include "ui/controls/QVPassWordView.h"
#include "ui/login/QVLoginPalette.h"

#include <QFontMetrics>
#include <QLabel>
#include <QTextLayout>

using logintest::LoginFixture;

namespace {
QString boxes(const QVPairsFactorVC& panel)
{
    QString out;
    for (const QVPassWordView* box : panel.digitBoxes())
        out += box->stringValue().isEmpty() ? QStringLiteral("_") : box->stringValue();
    return out;
}

// Messages of the process while a test runs (to show that no password or code is logged).
QStringList g_messages;
void capture(QtMsgType, const QMessageLogContext&, const QString& message)
{
    g_messages << message;
}

struct PanelHost : QVPairsFactorDelegate {
    int successes = 0, cancels = 0;
    QString token;
    void poairsFactorLoginSucess(const QString& t) override
    {
        ++successes;
        token = t;
    }
    void poairsFactorCancelLogin() override { ++cancels; }
};
} // namespace

TEST_F(LoginFixture, NewDeviceIsVerifiedBySmsCodeThenLogsIn)
{
    g_messages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(capture);
    struct Restore {
        QtMessageHandler handler;
        ~Restore() { qInstallMessageHandler(handler); }
    } restore{previous};
    fill(QStringLiteral("61234567"), QStringLiteral("Verify45"), QStringLiteral("+852"));
    wc->loginAction();
    ASSERT_TRUE(QTest::qWaitFor([&] { return wc->verifyDeviceView() != nullptr; }, qvtest::deadlineMs(15000)));
    QVPairsFactorVC* panel = wc->verifyDeviceView();
    EXPECT_TRUE(wc->deviceBgView()->isVisible());
    EXPECT_FALSE(wc->isEnable());
    EXPECT_FALSE(wc->isTimerRunning());
    EXPECT_EQ(UserModel::currentUser().phoneNum(), u"61234567");
    EXPECT_EQ(panel->countryCode(), u"852");
    EXPECT_EQ(panel->uid(), u"80000004");
    EXPECT_FALSE(panel->isMailBoxVerif());
    EXPECT_TRUE(panel->titleLabel()->text().contains(u"612**567"));
    EXPECT_EQ(panel->gainAuthCodeBtn()->title(), u"获取验证码");

    panel->setCountDownInterval(3600 * 1000);
    panel->gainAuthCode();
    EXPECT_EQ(panel->sendButton()->title(), u"59S");
    EXPECT_TRUE(panel->isClick());
    EXPECT_EQ(panel->digitBoxes().size(), 6);
    EXPECT_TRUE(panel->titleLabel()->text().startsWith(u"验证码已发送至："));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !lastCode().isEmpty(); }, qvtest::deadlineMs(10000)));
    const QString code = lastCode();
    // A send during the count-down sends nothing.
    panel->sendAuthCodeAction();
    panel->countDownTick();
    EXPECT_EQ(panel->sendButton()->title(), u"58S");
    QTest::qWait(100);
    EXPECT_EQ(lastCode(), code);

    // A wrong code: the server's message, the entry emptied; a seventh digit keeps six.
    const QString wrong = code == u"111111" ? QStringLiteral("222222") : QStringLiteral("111111");
    QTest::keyClicks(panel->codeField(), wrong + QStringLiteral("9"));
    EXPECT_EQ(boxes(*panel).size(), 6);
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel->isErrorShown(); }, qvtest::deadlineMs(10000)));
    EXPECT_EQ(panel->errorText(), u"验证码错误或已失效");
    EXPECT_TRUE(panel->codeField()->text().isEmpty());
    EXPECT_EQ(boxes(*panel), u"______");

    QTest::keyClicks(panel->codeField(), code);
    ASSERT_TRUE(QTest::qWaitFor([&] { return handOvers == 1; }, qvtest::deadlineMs(15000)));
    EXPECT_FALSE(wc->verifyDeviceView());
    EXPECT_FALSE(wc->deviceBgView()->isVisible());
    EXPECT_EQ(UserModel::currentUser().qvNo(), u"80000004");
    EXPECT_EQ(backendLogins(), 1);

    // The device is bound now: the next login needs no code.
    UserModel::currentUser().quitLogin();
    wc->show();
    wc->txtPwd()->setText(QStringLiteral("Verify45"));
    wc->loginAction();
    ASSERT_TRUE(QTest::qWaitFor([&] { return handOvers == 2; }, qvtest::deadlineMs(15000)));
    // Neither the password nor a code reached the terminal's log.
    for (const QString& m : g_messages) {
        EXPECT_FALSE(m.contains(u"Verify45")) << m.toStdString();
        EXPECT_FALSE(m.contains(code)) << m.toStdString();
    }
}

TEST_F(LoginFixture, EmailVerificationTextsAndCancelling)
{
    fill(QStringLiteral("verify5@example.com"), QStringLiteral("Verify56"));
    wc->loginAction();
    ASSERT_TRUE(QTest::qWaitFor([&] { return wc->verifyDeviceView() != nullptr; }, qvtest::deadlineMs(15000)));
    QVPairsFactorVC* panel = wc->verifyDeviceView();
    EXPECT_TRUE(panel->isMailBoxVerif());
    EXPECT_EQ(panel->mailBox(), u"verify5@example.com");
    EXPECT_TRUE(panel->titleLabel()->text().contains(u"ver****@example.com"));
    EXPECT_EQ(panel->gainAuthCodeBtn()->title(), u"发送验证邮件");
    EXPECT_EQ(panel->tipsLabel()->text(), u"无法验证此邮箱，请拨打客服电话。");
    // Escape gives up: the window is usable again and the panel gone.
    QTest::keyClick(panel, Qt::Key_Escape);
    EXPECT_TRUE(wc->isEnable());
    EXPECT_FALSE(wc->deviceBgView()->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !wc->verifyDeviceView(); }, qvtest::deadlineMs(2000)));
    EXPECT_EQ(backendLogins(), 0);
}

TEST_F(LoginFixture, RefusedBindingAndTransportFailuresAreShown)
{
    fill(QStringLiteral("61234567"), QStringLiteral("Verify45"), QStringLiteral("+852"));
    wc->loginAction();
    ASSERT_TRUE(QTest::qWaitFor([&] { return wc->verifyDeviceView() != nullptr; }, qvtest::deadlineMs(15000)));
    QVPairsFactorVC* panel = wc->verifyDeviceView();
    panel->setCountDownInterval(3600 * 1000);
    // A send that fails in transport stops the count-down and offers "重发".
    backend.control(QStringLiteral("/http/fault"), {{QStringLiteral("path"), QStringLiteral("/passport/sms/auth-code/send")},
                                                    {QStringLiteral("status"), 500}, {QStringLiteral("once"), true}});
    panel->gainAuthCode();
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel->isErrorShown(); }, qvtest::deadlineMs(10000)));
    EXPECT_EQ(panel->errorText(), u"网络出错");
    EXPECT_FALSE(panel->isClick());
    EXPECT_EQ(panel->sendButton()->title(), u"重发");
    panel->sendAuthCodeAction();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !lastCode().isEmpty(); }, qvtest::deadlineMs(10000)));
    // The binding is refused: its message is shown and the panel stays for another try.
    backend.control(QStringLiteral("/http/fault"), {{QStringLiteral("path"), QStringLiteral("/member/device/bind")},
                                                    {QStringLiteral("respCode"), QStringLiteral("20399")},
                                                    {QStringLiteral("respMsg"), QStringLiteral("设备数量已达上限")},
                                                    {QStringLiteral("once"), true}});
    QTest::keyClicks(panel->codeField(), lastCode());
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel->isErrorShown() && panel->errorText() == u"设备数量已达上限"; }, qvtest::deadlineMs(10000)));
    EXPECT_FALSE(panel->beingValidated());
    EXPECT_EQ(handOvers, 0);
    EXPECT_TRUE(wc->verifyDeviceView());
}

TEST_F(LoginFixture, TradeModePanelChecksWithReturnAndReportsWithoutBinding)
{
    UserModel::currentUser().setPhoneNum(QStringLiteral("61234567"));
    UserModel::currentUser().setTradeVerifyType(QStringLiteral("1"));
    PanelHost host;
    std::unique_ptr<QVPairsFactorVC> panel(QVPairsFactorVC::pairsFactorInitWithTradeLogin(true));
    panel->setDelegate(&host);
    panel->setVerifyType(QStringLiteral("1"));
    panel->setCountryCode(QStringLiteral("852"));
    panel->setCountDownInterval(3600 * 1000);
    panel->show();
    EXPECT_TRUE(panel->titleLabel()->text().contains(u"612**567"));
    panel->gainAuthCode();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !lastCode().isEmpty(); }, qvtest::deadlineMs(10000)));
    EXPECT_EQ(seen(qv::PairsFactorRules::kSendPath).value(u"buzz").toObject().value(u"type").toString(), u"17");
    // A Return (or the confirm button) on the empty field, as right after the password, checks
    // nothing and shows no error.
    QTest::keyClick(panel->codeField(), Qt::Key_Return);
    panel->loginAction();
    QTest::qWait(0);
    EXPECT_FALSE(panel->beingValidated());
    EXPECT_FALSE(panel->isErrorShown());
    EXPECT_TRUE(seen(qv::PairsFactorRules::kUsePath).isEmpty()) << "no code was checked";
    QTest::keyClicks(panel->codeField(), lastCode());
    QTest::keyClick(panel->codeField(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.successes == 1; }, qvtest::deadlineMs(10000)));
    EXPECT_FALSE(host.token.isEmpty());
    EXPECT_TRUE(panel->codeField()->text().isEmpty());
    EXPECT_TRUE(seen(qv::PairsFactorRules::kBindPath).isEmpty());
    EXPECT_FALSE(panel->isCountingDown());
    panel->codeField()->setText(QStringLiteral("123"));
    panel->loginCancelAction();
    EXPECT_EQ(host.cancels, 1);
    EXPECT_TRUE(panel->codeField()->text().isEmpty());
}

// A send the back end refuses (asked for too often) leaves no count-down and no "sent to" line
// beside the refusal: the member may ask again at once.
TEST_F(LoginFixture, TradeModePanelShowsARefusedSendAsUnsent)
{
    UserModel::currentUser().setPhoneNum(QStringLiteral("61234567"));
    UserModel::currentUser().setTradeVerifyType(QStringLiteral("1"));
    PanelHost host;
    std::unique_ptr<QVPairsFactorVC> panel(QVPairsFactorVC::pairsFactorInitWithTradeLogin(true));
    panel->setDelegate(&host);
    panel->setVerifyType(QStringLiteral("1"));
    panel->setCountryCode(QStringLiteral("852"));
    panel->setCountDownInterval(3600 * 1000);
    panel->show();
    backend.control(QStringLiteral("/http/fault"), {{QStringLiteral("path"), QStringLiteral("/passport/sms/auth-code/send")},
                                                    {QStringLiteral("respCode"), QStringLiteral("20306")},
                                                    {QStringLiteral("respMsg"), QStringLiteral("验证码发送过于频繁，请46秒后再试")},
                                                    {QStringLiteral("once"), true}});
    panel->gainAuthCode();
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel->isErrorShown(); }, qvtest::deadlineMs(10000)));
    EXPECT_EQ(panel->errorText(), u"验证码发送过于频繁，请46秒后再试");
    EXPECT_FALSE(panel->isCountingDown());
    EXPECT_FALSE(panel->isClick());
    EXPECT_FALSE(panel->titleLabel()->isVisible()) << panel->titleLabel()->text().toStdString();
    // Asked again, the code goes out and the line is back.
    panel->gainAuthCode();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !lastCode().isEmpty(); }, qvtest::deadlineMs(10000)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return panel->titleLabel()->isVisible(); }, qvtest::deadlineMs(10000)));
    EXPECT_TRUE(panel->isCountingDown());
}

TEST_F(LoginFixture, PicturesOfBothModesAndOfTheCodePanelInBothSkins)
{
    QVSkinThemeManager& skin = QVSkinThemeManager::shareSkinManager();
    for (int skinId : {0, 1}) {
        skin.switchThemeStyleByID(skinId);
        SCOPED_TRACE(skinId);
        // The login window keeps its light look in every skin.
        fill(QStringLiteral("13800000001"), QStringLiteral("x"), QStringLiteral("+86"));
        QImage phone = qvtest::saveShot(*wc, QStringLiteral("login_phone_%1.png").arg(skinId));
        const QPoint content = wc->contentArea()->mapTo(wc.get(), QPoint(0, 0));
        EXPECT_TRUE(qvtest::colorAt(phone, content + QPoint(10, 10), qv::loginPalette::white()));
        EXPECT_TRUE(qvtest::hasColor(phone, wc->btnLogin()->geometry().translated(content), qv::loginPalette::accent()));
        // Its title reads on the accent.
        EXPECT_GE(qvtest::inkContrast(phone, wc->btnLogin()->geometry().translated(content)), 3.0);
        const QPoint regionPixel = wc->hkAreaBtn()->geometry().translated(content).topLeft() + QPoint(3, 3);
        const auto nearer = [](const QColor& px, const QColor& a, const QColor& b) {
            return qvtest::colorDistance(px, a) < qvtest::colorDistance(px, b);
        };
        EXPECT_TRUE(nearer(phone.pixelColor(regionPixel), qv::loginPalette::regionButton(), qv::loginPalette::white()));
        wc->otherWayLoginBtnClick();
        QImage account = qvtest::saveShot(*wc, QStringLiteral("login_account_%1.png").arg(skinId));
        EXPECT_TRUE(nearer(account.pixelColor(regionPixel), qv::loginPalette::white(), qv::loginPalette::regionButton()));
        wc->otherWayLoginBtnClick();

        // The code panel: login mode on its white page, trade mode on the skin's pop colour.
        std::unique_ptr<QVPairsFactorVC> login(QVPairsFactorVC::pairsFactorInitWithTradeLogin(false));
        login->resize(360, 300);
        login->setCountDownInterval(3600 * 1000);
        login->show();
        login->gainAuthCode();
        login->codeField()->setText(QStringLiteral("12"));
        QImage loginShot = qvtest::saveShot(*login, QStringLiteral("code_login_%1.png").arg(skinId));
        EXPECT_TRUE(qvtest::colorAt(loginShot, QPoint(4, 4), qv::loginPalette::white()));
        EXPECT_TRUE(qvtest::hasColor(loginShot, login->digitBoxes().at(0)->geometry().adjusted(-1, -1, 1, 1), qv::loginPalette::border()));
        std::unique_ptr<QVPairsFactorVC> trade(QVPairsFactorVC::pairsFactorInitWithTradeLogin(true));
        trade->resize(360, 200);
        trade->show();
        QImage tradeShot = qvtest::saveShot(*trade, QStringLiteral("code_trade_%1.png").arg(skinId));
        EXPECT_TRUE(qvtest::colorAt(tradeShot, QPoint(4, 4), qv::skinColor(QStringLiteral("kTheme_pop_bg"))));
    }
    EXPECT_NE(qv::skinColor(QStringLiteral("kTheme_pop_bg")), QColor(Qt::white));
}

// Every text of the panel is whole in the sizes its hosts give it: the trade mode's prompt "...的手机"
// (in the unlock window and the security settings) and the login mode's texts, before and after
// the code is sent, with the longest phone numbers.
TEST_F(LoginFixture, EveryTextOfThePanelIsWhole)
{
    const auto cut = [](QWidget& panel) {
        QStringList out;
        for (QLabel* l : panel.findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
            if (!l->isVisible() || l->text().isEmpty())
                continue;
            const int needed = l->wordWrap() ? l->heightForWidth(l->width()) : l->sizeHint().height();
            if (needed > l->height() || (!l->wordWrap() && l->sizeHint().width() > l->width()))
                out << QStringLiteral("%1 (%2 px of %3)").arg(l->text()).arg(needed).arg(l->height());
        }
        return out.join(u"; ").toStdString();
    };
    for (const char* phone : {"61234567", "13800000001"}) {
        SCOPED_TRACE(phone);
        UserModel::currentUser().setPhoneNum(QString::fromLatin1(phone));
        // The unlock window gives it 360 x 192 under its title and user rows; the panel's own size.
        for (const QSize size : {QSize(360, 192), QSize(360, 200)}) {
            std::unique_ptr<QVPairsFactorVC> trade(QVPairsFactorVC::pairsFactorInitWithTradeLogin(true));
            trade->resize(size);
            trade->show();
            ASSERT_TRUE(trade->titleLabel()->text().endsWith(u"的手机"));
            EXPECT_EQ(cut(*trade), "");
            // Nothing below the prompt lies over it, and the buttons stay inside the panel.
            const QRect title = trade->titleLabel()->geometry();
            for (QWidget* w : trade->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (w == trade->titleLabel() || !w->isVisible())
                    continue;
                EXPECT_FALSE(w->geometry().intersects(title)) << w->metaObject()->className();
                EXPECT_TRUE(trade->rect().contains(w->geometry())) << w->metaObject()->className();
            }
        }
        std::unique_ptr<QVPairsFactorVC> login(QVPairsFactorVC::pairsFactorInitWithTradeLogin(false));
        login->resize(360, 300);
        login->setCountDownInterval(3600 * 1000);
        login->show();
        EXPECT_EQ(cut(*login), "") << "before the code is sent";
        login->gainAuthCode();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !lastCode().isEmpty(); }, qvtest::deadlineMs(10000)));
        QTest::qWait(0);
        EXPECT_EQ(cut(*login), "") << "after";
    }
}

// The e-mail prompt stands centred over the login window's cover: its sentence breaks into lines
// of like length in every language (no word or "證。" alone on the last line), and the mailbox
// under it stays whole on its own line.
TEST(PairsFactorMailPrompt, TheSentenceBreaksIntoLinesOfLikeLengthAndTheMailboxStaysWhole)
{
    const QVLocalizer::Language languages[] = {QVLocalizer::SimplifiedChinese, QVLocalizer::TraditionalChinese,
                                               QVLocalizer::English};
    for (QVLocalizer::Language language : languages) {
        SCOPED_TRACE(int(language));
        ASSERT_TRUE(QVLocalizer::setLanguage(language));
        std::unique_ptr<QVPairsFactorVC> panel(QVPairsFactorVC::pairsFactorInitWithTradeLogin(false));
        panel->setMailBox(QStringLiteral("verification.desk@example.com"));
        panel->setIsMailBoxVerif(true);
        panel->resize(380, 300);
        panel->show();
        QCoreApplication::processEvents();
        QLabel* title = panel->titleLabel();
        const QString sentence = title->text().section(u'\n', 0, 0);
        const QString mailbox = title->text().section(u'\n', -1);
        ASSERT_FALSE(sentence.isEmpty());
        ASSERT_TRUE(mailbox.contains(u"@example.com"));
        // The lines the label draws the sentence in, at its width.
        QTextLayout layout(sentence, title->font());
        QTextOption option(Qt::AlignHCenter);
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        QList<double> widths;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(title->contentsRect().width());
            widths << line.naturalTextWidth();
        }
        layout.endLayout();
        ASSERT_GE(widths.size(), 1);
        if (widths.size() > 1) {
            EXPECT_GE(widths.constLast(), 0.5 * widths.constFirst()) << "last line " << widths.constLast() << " of "
                                                                     << widths.constFirst() << " px";
        }
        EXPECT_LE(QFontMetrics(title->font()).horizontalAdvance(mailbox), title->contentsRect().width());
        EXPECT_LE(title->heightForWidth(title->width()), title->height()) << "no line cut";
        EXPECT_TRUE(panel->rect().contains(title->geometry()));
    }
    QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
}
