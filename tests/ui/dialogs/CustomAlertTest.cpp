// The custom alert: the capped message area and the window's height, the buttons and the one
// completion, the customer-service link logged in and out, string links, and links with other
// schemes than http and https, which never leave the program.
#include "core/base/QVUserDefaults.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/theme/QVSkinThemeManager.h"
#include "tests/support/WidgetProbe.h"
#include "ui/dialogs/QVCustomAlertWC.h"

#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>

#include <utility>

#include <gtest/gtest.h>

namespace customalerttest {

// Drives the custom alert through its static factories, with its effects outside the window
// replaced by recorders. The fixture's hooks append addresses to lists, so a test clicks a button
// or emits a link signal and then reads what arrived. Those hooks are static, so they are set
// before each test and emptied after it. The last two tests work on the shared skin manager
// instead: they switch skins around an open alert, sample a grabbed picture, and end on the white
// skin.
QString u8(const char* s) { return QString::fromUtf8(s); }

class CustomAlert : public ::testing::Test {
protected:
    void SetUp() override
    {
        QVCustomAlertWC::hooks() = {};
        QVCustomAlertWC::hooks().openInBrowser = [this](const QString& u) { browser << u; };
        QVCustomAlertWC::hooks().openLoggedInPage = [this](const QString& t, const QString& f) { jumps << t + u'|' + f; };
        // Reads the member at the time of the call, so a test can flip loggedIn between two clicks
        // on the same alert.
        QVCustomAlertWC::hooks().hasLogin = [this] { return loggedIn; };
        // The links test builds its customer-service link from this same address; keep the two
        // equal.
        QVUserDefaults::standardUserDefaults().setObjectForKey(QStringLiteral("https://service.example.com/chat"),
                                                               QVCustomAlertWC::kDefaultServiceUrlKey);
    }
    // The lambdas capture this fixture, which is destroyed after the test; left in the static
    // hooks they would point at a dead object.
    void TearDown() override { QVCustomAlertWC::hooks() = {}; }
    QStringList browser, jumps;
    bool loggedIn = false;
};

TEST_F(CustomAlert, MessageCapAndWindowHeight)
{
    // The area is the smaller of the laid-out height and the cap, and a cap of zero or less counts
    // as 100: 340 with -5 gives 100, while 40 with 0 stays 40.
    const struct {
        double laidOut, cap, area;
    } cases[] = {{340, 200, 200}, {340, 0, 100}, {340, -5, 100}, {40, 200, 40}, {40, 0, 40}};
    for (const auto& c : cases)
        EXPECT_EQ(QVCustomAlertWC::cappedMessageHeight(c.laidOut, c.cap), c.area) << c.laidOut << " " << c.cap;

    // No note, a one-line title, a short message: 110 plus the title and the message.
    std::unique_ptr<QVCustomAlertWC> w(
        QVCustomAlertWC::alertWithTitlePlainMessage(u8("交易提示"), u8("一行"), QString(), false, 200, {}));
    EXPECT_EQ(w->noteHeight(), 0);
    EXPECT_TRUE(w->bottomTxtView()->isHidden()) << "an empty note hides the note area";
    EXPECT_GT(w->titleHeight(), 0);
    EXPECT_GT(w->messageAreaHeight(), 0);
    // The sum is truncated once, after adding. With parts of 20.6 and 30.6 it gives 161, where
    // truncating each part first would give 160.
    EXPECT_EQ(w->height(), int(w->titleHeight() + w->messageAreaHeight() + 110));

    // A long message is capped and scrolls.
    QString many;
    // Sixty lines pass the cap of 200 with any line height of 4 pixels or more, so the result
    // doesn't hang on the font.
    for (int i = 0; i < 60; ++i)
        many += u8("第%1行\n").arg(i);
    std::unique_ptr<QVCustomAlertWC> capped(
        QVCustomAlertWC::alertWithTitlePlainMessage(QString(), many, u8("说明"), false, 200, {}));
    EXPECT_EQ(capped->messageAreaHeight(), 200);
    EXPECT_EQ(capped->titleHeight(), 0);
    EXPECT_GT(capped->noteHeight(), 0);
    // Here the title is empty and the note filled, the reverse of the first alert, so each part's
    // share of the height is checked without the other.
    EXPECT_EQ(capped->height(), int(capped->noteHeight() + 200 + 110));
    EXPECT_GT(capped->messageTextView()->verticalScrollBar()->maximum(), 0);
    std::unique_ptr<QVCustomAlertWC> defaultCap(
        QVCustomAlertWC::alertWithTitlePlainMessage(QString(), many, QString(), false, 0, {}));
    EXPECT_EQ(defaultCap->messageAreaHeight(), 100);
}

TEST_F(CustomAlert, ButtonsAnswerOnceAndClose)
{
    // Cancel is pressed only in a row where supportCancel shows that button.
    const struct {
        bool supportCancel;
        bool pressConfirm;
        bool answer;
    } cases[] = {{false, true, true}, {true, true, true}, {true, false, false}};
    for (const auto& c : cases) {
        // Declared before the alert so that it is destroyed after it; the completion holds a
        // reference to this list.
        QList<bool> answers;
        std::unique_ptr<QVCustomAlertWC> w(QVCustomAlertWC::alertWithTitlePlainMessage(
            u8("提示"), u8("内容"), QString(), c.supportCancel, 0, [&](bool ok) { answers << ok; }));
        EXPECT_EQ(!w->cancelButton()->isHidden(), c.supportCancel);
        // No show() is called here: the factory shows the alert itself and returns while it is
        // still open.
        EXPECT_TRUE(w->isVisible());
        (c.pressConfirm ? w->okButton() : w->cancelButton())->click();
        EXPECT_EQ(answers, QList<bool>{c.answer});
        EXPECT_FALSE(w->isVisible());
        // Closing again after an answer must stay silent; a close that reported "not confirmed"
        // would add a second entry.
        w->close();
        EXPECT_EQ(answers.size(), 1) << "the completion runs once";
    }
    // Escape closes it and answers "not confirmed".
    QList<bool> answers;
    std::unique_ptr<QVCustomAlertWC> w(
        QVCustomAlertWC::alertWithTitlePlainMessage(u8("提示"), u8("内容"), QString(), true, 0, [&](bool ok) { answers << ok; }));
    QTest::keyClick(w.get(), Qt::Key_Escape);
    EXPECT_EQ(answers, QList<bool>{false});
}

TEST_F(CustomAlert, LinksByKindLoginAndScheme)
{
    const QString service = QStringLiteral("https://service.example.com/chat");
    std::unique_ptr<QVCustomAlertWC> w(QVCustomAlertWC::alertWithTitle(
        u8("提示"), u8("内容"), u8("请联系<a href=\"%1\">在线客服</a>").arg(service), false, 200, {}));
    EXPECT_FALSE(w->bottomTxtView()->isHidden());

    loggedIn = false;
    // Emitting the browser's own signal runs the alert's connected handler without having to find
    // the link's pixels.
    emit w->bottomTxtView()->anchorClicked(QUrl(service));
    EXPECT_EQ(browser, QStringList{service});
    EXPECT_TRUE(jumps.isEmpty());
    loggedIn = true;
    emit w->bottomTxtView()->anchorClicked(QUrl(service));
    EXPECT_EQ(jumps, QStringList{QStringLiteral("21002|") + service});
    // The one entry is left from the logged-out click; the logged-in click must not add to it.
    EXPECT_EQ(browser.size(), 1) << "logged in: the bridged address is asked for first";

    browser.clear();
    jumps.clear();
    const struct {
        const char* link;
        bool opened;
    } cases[] = {
        {"https://www.example.com/notice", true}, {"http://www.example.com/a", true},
        {"javascript:alert(1)", false},          {"file:///etc/passwd", false},
        {"link_1", false},                       {"link_2", false},
        {"mailto:someone@example.com", false},
    };
    for (const auto& c : cases) {
        browser.clear();
        // The result is true for dropped links as well, so only the size of the browser list tells
        // whether something was opened.
        EXPECT_TRUE(w->clickedOnLink(QUrl(QString::fromLatin1(c.link)))) << c.link;
        EXPECT_EQ(browser.size(), c.opened ? 1 : 0) << c.link;
    }
    // loggedIn is still true here, so this also shows that ordinary web links don't take the
    // logged-in route.
    EXPECT_TRUE(jumps.isEmpty());

    // A handler of the caller gets every address instead.
    QStringList handled;
    w->setClickHyperlinkHandler([&](const QString& u) { handled << u; });
    browser.clear();
    w->clickedOnLink(QUrl(service));
    EXPECT_EQ(handled, QStringList{service});
    EXPECT_TRUE(browser.isEmpty());
}

} // namespace customalerttest

namespace customalerttest {

// The reminder's buttons are the skin's, made in either skin or switched to it while shown:
// no light platform button on the dark body.
TEST_F(CustomAlert, ButtonsAreDrawnInTheSkin)
{
    QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000001"); });
    auto& skin = QVSkinThemeManager::shareSkinManager();
    // The first pair builds and draws in the dark skin; the other two change skin under an open
    // alert, once in each direction.
    for (const auto& [from, to] : {std::pair{QVSkinThemeManager::kDarkSkinID, QVSkinThemeManager::kDarkSkinID},
                                   std::pair{QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID},
                                   std::pair{QVSkinThemeManager::kDarkSkinID, QVSkinThemeManager::kWhiteSkinID}}) {
        SCOPED_TRACE(testing::Message() << from << " -> " << to);
        skin.switchThemeStyleByID(from);
        std::unique_ptr<QVCustomAlertWC> w(QVCustomAlertWC::alertWithTitlePlainMessage(
            u8("交易提示"), u8("以下股票已调出港股通名单：600900"), u8("如有疑问请联系在线客服"), true, 200, {}));
        skin.switchThemeStyleByID(to);
        const QImage picture = w->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        // Looked up after the second switch, so it is the body colour of the skin the picture was
        // drawn in.
        const QColor body = skin.colorForName(QStringLiteral("kTheme_pop_bg"));
        // geometry() is in the parent's coordinates, which fit the grabbed picture as long as the
        // buttons are direct children of the alert.
        for (QPushButton* b : {w->okButton(), w->cancelButton()})
            EXPECT_TRUE(qvtest::readsOnSkinBody(picture, b->geometry(), body)) << b->text().toStdString();
    }
    skin.switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
}

// A reminder left open over a skin switch reads in the new skin: title, message and note take
// its text colour.
TEST_F(CustomAlert, AnOpenAlertTakesTheTextColourOfTheSkinSwitchedTo)
{
    QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000001"); });
    auto& skin = QVSkinThemeManager::shareSkinManager();
    for (const auto& [from, to] : {std::pair{QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID},
                                   std::pair{QVSkinThemeManager::kDarkSkinID, QVSkinThemeManager::kWhiteSkinID}}) {
        SCOPED_TRACE(to);
        skin.switchThemeStyleByID(from);
        const QColor before = skin.colorForName(QStringLiteral("kTheme_t_main"));
        std::unique_ptr<QVCustomAlertWC> w(QVCustomAlertWC::alertWithTitlePlainMessage(
            u8("交易提示"), u8("以下股票已调出港股通名单"), u8("如有疑问请联系在线客服"), false, 200, {}));
        skin.switchThemeStyleByID(to);
        const QColor text = skin.colorForName(QStringLiteral("kTheme_t_main"));
        // If both skins had the same text colour, the count below would pass without the alert
        // having recoloured anything.
        ASSERT_NE(text, before);
        const QImage picture = w->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        for (QWidget* part : {static_cast<QWidget*>(w->titleLabel()), static_cast<QWidget*>(w->messageTextView()),
                              static_cast<QWidget*>(w->bottomTxtView())}) {
            SCOPED_TRACE(part->objectName().toStdString());
            // One matching pixel within the tolerance is enough, as smoothed glyph edges blend
            // with the background.
            EXPECT_GT(qvtest::countColor(picture, part->geometry(), text, 24), 0);
        }
    }
    skin.switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
}

} // namespace customalerttest
