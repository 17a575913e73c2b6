// The alert shell, the pop alert and the alert content views: the title bar in both skins, the
// content installed keeping the top edge, the image and link prompts with their buttons and link,
// and the content views' default texts, keys and message frame.
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "tests/support/WidgetProbe.h"
#include "ui/common/ThemeLookup.h"
#include "ui/controls/QVBaseView.h"
#include "ui/dialogs/QVAlertPopWC.h"
#include "ui/dialogs/QVAlertView.h"
#include "ui/dialogs/QVAlertWindow.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace alertwindows {

QString u8(const char* s) { return QString::fromUtf8(s); }

class AlertWindows : public ::testing::Test {
protected:
    // The skin and the user's permission belong to objects shared by the whole process, so both go
    // back to their start values; otherwise a later test would depend on the one before it.
    void TearDown() override
    {
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
        UserModel::currentUser().marketPermission().hkPermission.clear();
    }
};

TEST_F(AlertWindows, ShellBarContentAndButtons)
{
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        SCOPED_TRACE(skin);
        // The skin is switched before the window is built, so each round tests a shell created
        // under the skin it is drawn in.
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(skin);
        QVAlertWindow shell;
        shell.setGeometry(100, 100, 400, 500);
        // No zoom or minimise button: hiding them is a no-op for the caller.
        EXPECT_EQ(shell.getWindowZoomButton(), nullptr);
        EXPECT_EQ(shell.getWindowMiniButton(), nullptr);
        ASSERT_TRUE(shell.getWindowCloseButton());
        // A new shell has no label until one is set, which is why the first picture below must
        // show a bare bar.
        EXPECT_EQ(shell.alertLabel(), nullptr);

        auto* content = new QWidget;
        content->resize(300, 200);
        shell.setAlertContentView(content);
        // The top edge stays: the top-left corner keeps its place, the window takes the view's size.
        EXPECT_EQ(shell.pos(), QPoint(100, 100));
        EXPECT_EQ(shell.size(), QSize(300, 200));
        EXPECT_EQ(content->parentWidget(), &shell);

        const QImage bare = qvtest::saveShot(shell, QStringLiteral("alert_shell_bare_%1.png").arg(skin));
        const QColor bar = qv::themeColor(QStringLiteral("kTheme_pop_tit"));
        EXPECT_TRUE(qvtest::colorAt(bare, QPoint(150, 10), bar, 2)) << "no title without a label";
        // The last row of the title bar is a dividing line in a colour of its own, so it is
        // sampled apart from the bar.
        EXPECT_TRUE(qvtest::colorAt(bare, QPoint(150, QVAlertWindow::kTitleBarHeight - 1),
                                    qv::themeColor(QStringLiteral("kTheme_f_main")), 2));

        auto* label = new QLabel(u8("提示"));
        shell.setAlertLabel(label);
        // Setting the label hands it over to the bar, which becomes its parent and therefore
        // deletes it.
        EXPECT_EQ(label->parentWidget(), shell.barView());
        // The bar is 300 wide, so its centre is 150; one pixel of difference is allowed for
        // rounding.
        EXPECT_LE(std::abs(label->geometry().center().x() - 150), 1) << "centred in the bar";
        const QImage titled = qvtest::saveShot(shell, QStringLiteral("alert_shell_titled_%1.png").arg(skin));
        EXPECT_TRUE(qvtest::colorAt(titled, QPoint(280, 10), bar, 2));

        shell.show();
        QTest::keyClick(&shell, Qt::Key_Escape);
        EXPECT_FALSE(shell.isVisible());
    }
}

TEST_F(AlertWindows, ImagePromptIgnoresButtonsAndShowsItsMessage)
{
    int runs = 0;
    // Type 0 is the image prompt. It is given two titles on purpose, to show that it makes no
    // buttons from them.
    std::unique_ptr<QVAlertPopWC> pop(QVAlertPopWC::creatAlertPopWCWithType(0, {u8("确定"), u8("取消")}));
    pop->setAlertPopWcImage(QVSkinThemeManager::shareSkinManager().commonImageForName(QStringLiteral("QVCommon_short_sell")));
    pop->setMessageText(u8("您的账户尚未开通港股沽空权限，如需开通请用手机扫码申请。"));
    pop->setSureBlock([&] { ++runs; });
    pop->setCancelBlock([&] { ++runs; });
    QVAlertPopVC* vc = pop->alertPopVC();
    EXPECT_EQ(vc->alertPopLinkVC(), nullptr);
    EXPECT_TRUE(pop->findChildren<QPushButton*>().isEmpty()) << "an image prompt has no buttons";
    EXPECT_EQ(vc->messageLabel()->text(), u8("您的账户尚未开通港股沽空权限，如需开通请用手机扫码申请。"));
    // Setting the blocks must not run them, and without buttons there is nothing here that would.
    EXPECT_EQ(runs, 0);
    pop->resize(360, 355);
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(skin);
        pop->update();
        const QImage shot = qvtest::saveShot(*pop, QStringLiteral("alert_pop_image_%1.png").arg(skin));
        // One sample lies in the title bar and one near the lower left corner, away from image and
        // text, so each shows a plain background colour.
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(200, 8), qv::themeColor(QStringLiteral("kTheme_pop_tit")), 2))
            << skin;
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(5, 350), qv::themeColor(QStringLiteral("kTheme_pop_bg")), 2)) << skin;
    }
    pop->show();
    QTest::keyClick(pop.get(), Qt::Key_Escape);
    EXPECT_FALSE(pop->isVisible());
}

TEST_F(AlertWindows, LinkPromptButtonsTable)
{
    // With no title the sure button keeps its default and cancel is hidden. One title renames the
    // sure button alone. From two titles on, cancel appears and takes the last one, so of a, b and
    // c it shows c and b is not used.
    const struct {
        QStringList titles;
        QString sure;
        bool cancelShown;
        QString cancel;
    } cases[] = {
        {{}, u8("确定"), false, u8("取消")},
        {{u8("立即签署")}, u8("立即签署"), false, u8("取消")},
        {{u8("好"), u8("不")}, u8("好"), true, u8("不")},
        {{u8("a"), u8("b"), u8("c")}, u8("a"), true, u8("c")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.titles.join(u',').toStdString());
        std::unique_ptr<QVAlertPopWC> pop(QVAlertPopWC::creatAlertPopWCWithType(1, c.titles));
        pop->setMessageText(u8("提示"));
        pop->setInformativeText(u8("正文"));
        QVAlertPopLinkVC* link = pop->alertPopVC()->alertPopLinkVC();
        ASSERT_TRUE(link);
        EXPECT_EQ(link->sureBtn()->text(), c.sure);
        // The prompt is not shown in this test, so isVisible() would be false for both buttons;
        // isHidden() tells whether cancel itself was hidden.
        EXPECT_EQ(!link->cancelBtn()->isHidden(), c.cancelShown);
        EXPECT_EQ(link->cancelBtn()->text(), c.cancel);
    }
}

TEST_F(AlertWindows, ConsentBodyLinksTheFirstPhraseAndOpensNothing)
{
    const QString body = u8("由于没有投资者识别码导致您不能进行港股买入操作，完成签署个人资料收集同意书即可进行港股买入操作。");
    const QString phrase = u8("投资者识别码");
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        SCOPED_TRACE(skin);
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(skin);
        int links = 0, sures = 0, cancels = 0;
        std::unique_ptr<QVAlertPopWC> pop(QVAlertPopWC::creatAlertPopWCWithType(1, {u8("立即签署")}));
        pop->setAlertPopWcImage(QVSkinThemeManager::shareSkinManager().commonImageForName(QStringLiteral("QVTrade_alarm2")));
        pop->setMessageText(QVariant(42)); // not a string: an empty headline
        pop->setLinkBlock([&] { ++links; });
        pop->setSureBlock([&] { ++sures; });
        pop->setCancelBlock([&] { ++cancels; });
        // The phrase is set before the body, so it is already known when the body is rendered.
        pop->setLinkInfoMsg(phrase);
        pop->setInformativeText(body);
        QVAlertPopLinkVC* link = pop->alertPopVC()->alertPopLinkVC();
        ASSERT_TRUE(link);
        EXPECT_EQ(link->magTxt()->text(), QString());
        QTextBrowser* text = link->infoMsgTxt();
        // Linking changes formats only: the plain text must still be the whole body, character for
        // character.
        EXPECT_EQ(text->toPlainText(), body);
        EXPECT_TRUE(text->textInteractionFlags() & Qt::LinksAccessibleByMouse);

        // Exactly one run carries the link, on the first occurrence, in the link colour.
        int linkedRuns = 0;
        // A fragment is a stretch of text with one format, so walking all fragments of all blocks
        // finds each linked run and also checks the colour of the text around it.
        for (QTextBlock b = text->document()->begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextFragment f = it.fragment();
                const QTextCharFormat fmt = f.charFormat();
                if (fmt.isAnchor()) {
                    ++linkedRuns;
                    EXPECT_EQ(f.text(), phrase);
                    // Both numbers count characters from the start of the text, so equality proves
                    // that the first occurrence is the linked one.
                    EXPECT_EQ(f.position(), body.indexOf(phrase));
                    EXPECT_EQ(fmt.anchorHref(), QVAlertPopLinkVC::kLinkValue);
                    EXPECT_EQ(fmt.foreground().color(), qv::themeColor(QStringLiteral("kTheme_t_link")));
                } else {
                    EXPECT_EQ(fmt.foreground().color(), qv::themeColor(QStringLiteral("kTheme_t_main")));
                }
            }
        EXPECT_EQ(linkedRuns, 1);

        // A click on the link runs the link block only; the buttons run theirs.
        link->clickedOnLink(QUrl(QVAlertPopLinkVC::kLinkValue));
        emit text->anchorClicked(QUrl(QVAlertPopLinkVC::kLinkValue));
        link->sureBtn()->click();
        // The link was followed twice, once by calling the handler and once through the browser's
        // signal, which proves that the signal is connected.
        EXPECT_EQ(links, 2);
        EXPECT_EQ(sures, 1);
        EXPECT_EQ(cancels, 0);
        EXPECT_TRUE(pop->isHidden()) << "no button closes the window by itself";

        pop->resize(420, 155);
        pop->show();
        const QImage shot = qvtest::saveShot(*pop, QStringLiteral("alert_pop_link_%1.png").arg(skin));
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(300, 8), qv::themeColor(QStringLiteral("kTheme_pop_tit")), 2));
        // The picture has the window's coordinates, so the text area is mapped to them before its
        // pixels are searched.
        const QRect bodyArea(text->mapTo(pop.get(), QPoint(0, 0)), text->size());
        EXPECT_GT(qvtest::countColor(shot, bodyArea, qv::themeColor(QStringLiteral("kTheme_t_link")), 60), 0)
            << "the linked phrase is drawn in the link colour";
    }
}

TEST_F(AlertWindows, LinkBodyEdgeCases)
{
    std::unique_ptr<QVAlertPopWC> pop(QVAlertPopWC::creatAlertPopWCWithType(1, {}));
    QVAlertPopLinkVC* link = pop->alertPopVC()->alertPopLinkVC();
    ASSERT_TRUE(link);
    // With an empty phrase the body is set as plain text and loses all interaction, so it cannot
    // be selected or clicked.
    link->renderContentColor(u8("正文"), QString());
    EXPECT_EQ(link->infoMsgTxt()->toPlainText(), u8("正文"));
    EXPECT_EQ(link->infoMsgTxt()->textInteractionFlags(), Qt::NoTextInteraction);
    link->renderContentColor(QString(), u8("码"));
    EXPECT_EQ(link->infoMsgTxt()->toPlainText(), u8("正文")) << "an empty body changes nothing";
    // The phrase does not occur in this body, so the text is replaced but no link is made.
    link->renderContentColor(u8("没有短语"), u8("识别码"));
    EXPECT_EQ(link->infoMsgTxt()->toPlainText(), u8("没有短语"));
    EXPECT_FALSE(link->infoMsgTxt()->toHtml().contains(QVAlertPopLinkVC::kLinkValue)) << "no phrase, no link";
    pop->setMessageText(QString());
    EXPECT_EQ(link->magTxt()->text(), QString());
}

TEST_F(AlertWindows, ContentViewWordingByQuoteLevel)
{
    const struct {
        const char* level;
        const char* ok;
    } cases[] = {{"BMP", "获取"}, {"LV2", "切换"}, {"LV1", "切换"}, {"", "切换"}};
    // One level gets the word for obtaining and the others, the empty one included, get the word
    // for switching, so that is also the fallback.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        // The permission is set before the view is created, because the wording checked below is
        // there as soon as it has been built.
        UserModel::currentUser().marketPermission().hkPermission = u8(c.level);
        QVAlertView v;
        EXPECT_EQ(v.btnOK()->text(), u8(c.ok));
        EXPECT_EQ(v.btnCancel()->text(), u8("取消"));
        // The message repeats the word on the OK button, so both have to change together with the
        // quote level.
        EXPECT_TRUE(v.lblContent()->text().contains(u8(c.ok)));
        v.setBtnOKTitle(QString());
        EXPECT_EQ(v.btnOK()->text(), u8(c.ok)) << "an empty title keeps the current one";
        v.setTips(QVariant());
        EXPECT_TRUE(v.lblContent()->text().contains(u8(c.ok))) << "no string keeps the text";
    }
}

// Tab moves between the two buttons and wraps round: no tab leaves OK as the target of Return, one
// tab moves it to cancel, and two bring it back to OK.
TEST_F(AlertWindows, ReturnActsOnTheDefaultButtonAfterTabs)
{
    for (int tabs : {0, 1, 2}) {
        SCOPED_TRACE(tabs);
        QWidget window;
        auto* view = new QVAlertView(&window);
        (new QVBoxLayout(&window))->addWidget(view);
        int oks = 0, cancels = 0;
        bool closedBeforeBlock = false;
        // The window's visibility is recorded inside the block, since after the key press it would
        // no longer tell which came first.
        view->setOkBlock([&] {
            ++oks;
            closedBeforeBlock = !window.isVisible();
        });
        view->setCancelBlock([&] { ++cancels; });
        window.show();
        view->setFocus();
        // OK becomes the default button some time after the window is shown, so the keys must wait
        // for it; the time limit keeps a failure from hanging the test.
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->btnOK()->isDefault(); }, qvtest::deadlineMs(5000)));
        for (int i = 0; i < tabs; ++i)
            QTest::keyClick(view, Qt::Key_Tab);
        QTest::keyClick(view, Qt::Key_Return);
        EXPECT_EQ(oks, tabs == 1 ? 0 : 1);
        EXPECT_EQ(cancels, tabs == 1 ? 1 : 0);
        // Both buttons close the window, whichever of the two Return acted on.
        EXPECT_FALSE(window.isVisible());
        if (oks)
            EXPECT_TRUE(closedBeforeBlock) << "the window closes before the block runs";
    }
}

TEST_F(AlertWindows, SureAlertTextsAndMessageFrame)
{
    // The factory keeps an empty text as it is, while setTips() below turns the same empty text
    // into two dashes.
    std::unique_ptr<QVSureAlertVC> empty(QVSureAlertVC::suerAlertWithTips(QString()));
    EXPECT_EQ(empty->tips(), QString());
    EXPECT_EQ(empty->btnOK()->text(), u8("确认"));
    // An empty string, a number and an invalid variant stand for the kinds of value that carry no
    // text; each one gives the dashes.
    const QVariant notTexts[] = {QVariant(QString()), QVariant(3), QVariant()};
    for (const QVariant& v : notTexts) {
        empty->setTips(v);
        EXPECT_EQ(empty->tips(), QStringLiteral("--"));
    }
    empty->setTips(u8("同步完成"));
    EXPECT_EQ(empty->tips(), u8("同步完成"));

    // 400 x 171 with the OK button's top 40 above the bottom: (25, 50) 350 x 86 measured from the
    // bottom, i.e. 35 from the top.
    QVAlertView view;
    view.resize(400, 171);
    // The message frame is measured from the OK button, so the button is placed first: its top at
    // 131 is 40 above the bottom of a view 171 high.
    view.btnOK()->setGeometry(291, 171 - 40, 84, 28);
    // Qt holds back resize events for a widget that has not been shown, so one is sent by hand to
    // make the view lay out its message.
    QResizeEvent ev(view.size(), view.size());
    QCoreApplication::sendEvent(&view, &ev);
    // The button is put back in its place in case handling the event has moved it.
    view.btnOK()->setGeometry(291, 171 - 40, 84, 28);
    view.resize(400, 172);
    view.resize(400, 171);
    const QRect r = view.lblContent()->geometry();
    // The frame is 50 above the bottom and 86 high, so its top is 171 - 50 - 86 = 35.
    EXPECT_EQ(r, QRect(25, 35, 350, 86));
    // QRect::bottom() is the last row inside the rectangle, here 120, so one more is subtracted to
    // get the free space of 50.
    EXPECT_EQ(171 - r.bottom() - 1, 50);

    QVAlertVC alert;
    int sures = 0;
    alert.setSureBlock([&] { ++sures; });
    // In this alert the message text goes to the title label, which is where it is read back.
    alert.setMessageText(u8("提示"));
    EXPECT_EQ(alert.titleLabel()->text(), u8("提示"));
    EXPECT_EQ(alert.sureBtn()->text(), u8("确认"));
    alert.cancelBtn()->click(); // no block: nothing
    alert.sureBtn()->click();
    EXPECT_EQ(sures, 1);
}

TEST_F(AlertWindows, TheCloseMarkReadsOnTheTitleBarAfterASkinChange)
{
    // Made under one skin, shown under the other: the mark follows the skin in use.
    QVSkinThemeManager& skins = QVSkinThemeManager::shareSkinManager();
    // Both directions are tried, because a mark that keeps the colour of its first skin could
    // still be readable by luck in one of them.
    for (int made : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        skins.switchThemeStyleByID(made);
        std::unique_ptr<QVAlertPopWC> pop(QVAlertPopWC::creatAlertPopWCWithType(1, {u8("立即签署")}));
        // Both windows exist before the skin changes, so their close buttons have to react to the
        // switch and cannot just read the colours while being built.
        QVAlertWindow window;
        const int shown = made == QVSkinThemeManager::kWhiteSkinID ? QVSkinThemeManager::kDarkSkinID
                                                                   : QVSkinThemeManager::kWhiteSkinID;
        skins.switchThemeStyleByID(shown);
        // The bar colour is looked up after the switch, so it belongs to the skin in which the
        // mark has to be read.
        const QColor bar = skins.colorForName(QStringLiteral("kTheme_pop_tit"));
        for (QAbstractButton* close : {pop->closeButton(), window.getWindowCloseButton()}) {
            ASSERT_NE(close, nullptr);
            // The palette colour is compared and not a rendered pixel, so the close button has to
            // keep its mark colour in ButtonText for this check to mean anything.
            const QColor mark = close->palette().color(QPalette::ButtonText);
            EXPECT_GE(qvtest::contrastRatio(mark, bar), 3.0)
                << mark.name().toStdString() << " on " << bar.name().toStdString() << ", made in skin " << made;
        }
    }
}

} // namespace alertwindows
