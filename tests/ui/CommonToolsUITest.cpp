/*
 * Checks the shared dialog, link, icon, launch and formatting helpers of CommonToolsUI against
 * real Qt widgets, with hooks standing in for what would leave the program. A test usually sets
 * the hooks it needs, calls a helper, then reads the widget, the captured arguments or the log.
 * Helpers that finish later (a modal alert, an opener process, a download) are observed through a
 * click scheduled beforehand or by waiting on the event loop. Skin, language, launch settings and
 * environment variables are process-wide, so tests that change them put them back for the tests
 * that follow.
 */
#include "ui/common/CommonToolsUI.h"

#include "tests/support/BackendProcess.h"
#include "core/base/QVLaunchSettings.h"
#include "core/env/AnswerSizeCap.h"
#include "core/env/QVChannelSettings.h"
#include "core/base/QVLocalized.h"
#include "core/config/QVClientConfig.h"
#include "tests/ui/UiTestHelpers.h"
#include "tests/support/WidgetProbe.h"
#include "data/theme/QVSkinThemeManager.h"
#include "ui/controls/QVReadableTextColor.h"
#include <QApplication>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTextBrowser>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The hooks are shared by the whole process and often hold lambdas that capture a test's locals by
// reference. Resetting before a test gives it a known start; resetting after it drops those
// lambdas before another test could call them with dead references.
class CommonToolsUITest : public ::testing::Test {
protected:
    void SetUp() override { CommonToolsUI::resetForTesting(); }
    void TearDown() override { CommonToolsUI::resetForTesting(); }
};

// Row 0 gives one trading unit, row 1 the whole quantity, row 2 half and row 3 a third. Half and
// third are cut down to whole trading units.
TEST_F(CommonToolsUITest, QuickFillQuantities)
{
    // The expected value is text because the helper returns text; the quantity is a double so that
    // a fractional holding can be tried.
    struct Case {
        double quantity;
        int row;
        qint64 step;
        const char* expected;
    };
    // With 1000 held and a unit of 100, a third is 333.3 and is cut to three units, "300". With
    // 150 held, half is 75, less than one unit, hence "0". With 50 held the unit exceeds the
    // holding, so a third is 16.67 without cutting to units and is rounded to "17".
    const Case cases[] = {
        {1000, 0, 100, "100"}, {1000, 1, 100, "1000"}, {1000, 2, 100, "500"}, {1000, 3, 100, "300"},
        // Half and third below one trading unit become nothing.
        {150, 2, 100, "0"}, {150, 3, 100, "0"},
        // A trading unit larger than the quantity keeps the plain half and third.
        {50, 2, 100, "25"}, {50, 3, 100, "17"},
        // "All" rounds to the nearest whole number.
        {1234.6, 1, 100, "1235"},
        // Trading unit 0 and rows outside 0..3.
        {1000, 0, 0, "0"}, {1000, 1, 0, "0"}, {1000, 2, 0, "0"}, {1000, 3, 0, "0"},
        {1000, 4, 100, "0"}, {1000, -1, 100, "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommonToolsUI::screenSystemPositions(c.quantity, c.row, c.step), QLatin1String(c.expected))
            << c.quantity << " row " << c.row << " step " << c.step;
}

// Sound number 0 means silence: its name is empty and playing it reports false. Numbers outside
// the known ones, such as 7 and -1, fall back to the default sound instead of to silence.
TEST_F(CommonToolsUITest, SoundNamesAndColours)
{
    EXPECT_TRUE(CommonToolsUI::userNotifycationSoundName(0).isEmpty());
    EXPECT_EQ(CommonToolsUI::userNotifycationSoundName(1), CommonToolsUI::kDefaultSoundName);
    EXPECT_EQ(CommonToolsUI::userNotifycationSoundName(7), CommonToolsUI::kDefaultSoundName);
    EXPECT_EQ(CommonToolsUI::userNotifycationSoundName(-1), CommonToolsUI::kDefaultSoundName);
    EXPECT_EQ(CommonToolsUI::userNotifycationSoundName(2), u"Ding.aiff");
    EXPECT_EQ(CommonToolsUI::userNotifycationSoundName(3), u"DingDong.aiff");
    EXPECT_EQ(CommonToolsUI::userNotifycationSoundName(4), u"Gold.aiff");
    EXPECT_FALSE(CommonToolsUI::playUserNotificationSound(0));
    EXPECT_TRUE(CommonToolsUI::playUserNotificationSound(3));

    // An invalid colour becomes transparent; a valid one keeps its red, green and blue and only
    // its opacity drops.
    EXPECT_EQ(CommonToolsUI::unableColor(QColor()), QColor(Qt::transparent));
    const QColor dimmed = CommonToolsUI::unableColor(QColor(255, 0, 0));
    EXPECT_EQ(dimmed.red(), 255);
    EXPECT_EQ(dimmed.green(), 0);
    // The tolerance leaves room for colours kept in steps of 1/255: 0.3 x 255 is 76.5, and either
    // neighbour, 76 or 77, is within 0.002 of 0.3.
    EXPECT_NEAR(dimmed.alphaF(), 0.3, 0.005);

    // The colour is read from the palette's placeholder role, so the text the user types keeps its
    // own colour.
    QLineEdit field;
    CommonToolsUI::setPlacHolderColor(&field, QStringLiteral("tips"), QColor(1, 2, 3));
    EXPECT_EQ(field.placeholderText(), u"tips");
    EXPECT_EQ(field.palette().color(QPalette::PlaceholderText), QColor(1, 2, 3));
    CommonToolsUI::setPlacHolderColor(nullptr, QStringLiteral("tips"), QColor(1, 2, 3));  // no crash
}

// Unusable input, whether a null picture or a size with a zero side, gives a null image, so
// callers have one condition to test.
TEST_F(CommonToolsUITest, OvalImageKeepsOnlyTheInscribedOval)
{
    QImage source(10, 10, QImage::Format_ARGB32);
    source.fill(Qt::red);
    EXPECT_TRUE(CommonToolsUI::generalOvalImage(QImage(), QSize(40, 40)).isNull());
    EXPECT_TRUE(CommonToolsUI::generalOvalImage(source, QSize(0, 40)).isNull());
    EXPECT_TRUE(CommonToolsUI::generalOvalImage(QImage(0, 0, QImage::Format_ARGB32), QSize(40, 40)).isNull());

    // The target differs from the 10 x 10 source in both size and proportions, which shows that
    // the result takes the requested size and that the oval spans its full width and height.
    const QImage oval = CommonToolsUI::generalOvalImage(source, QSize(40, 20));
    ASSERT_EQ(oval.size(), QSize(40, 20));
    EXPECT_EQ(QColor(oval.pixel(20, 10)), QColor(Qt::red));  // centre: the image
    EXPECT_EQ(qAlpha(oval.pixel(0, 0)), 0);                    // corner: outside the oval
    // The last pixel of a 40 x 20 image is (39, 19), as coordinates start at 0. Checking two
    // opposite corners catches an oval that is drawn off centre.
    EXPECT_EQ(qAlpha(oval.pixel(39, 19)), 0);
}

// Version 10 gets the wider layout with larger type, 11 and later the narrower one with smaller
// type. The first checks ask for the layout directly, the later ones confirm that a built view
// follows it.
TEST_F(CommonToolsUITest, InfoTextLayoutBySystemVersion)
{
    EXPECT_EQ(CommonToolsUI::infoTextLayout(10).width, 300);
    EXPECT_EQ(CommonToolsUI::infoTextLayout(10).fontSize, 13);
    EXPECT_EQ(CommonToolsUI::infoTextLayout(11).width, 260);
    EXPECT_EQ(CommonToolsUI::infoTextLayout(14).fontSize, 12);

    // The version is read from the hook when a view is created, so changing it affects the next
    // view and not one that already exists.
    CommonToolsUI::hooks().systemMajorVersion = 10;
    auto view = CommonToolsUI::createCustomInfoTextView(QStringLiteral("text"), {}, {}, false);
    EXPECT_EQ(view->width(), 300);
    CommonToolsUI::hooks().systemMajorVersion = 12;
    view = CommonToolsUI::createCustomInfoTextView(QStringLiteral("text"), {}, {}, true);
    EXPECT_EQ(view->width(), 260);
    auto* text = view->findChild<QTextBrowser*>(QStringLiteral("infoTextView"));
    ASSERT_NE(text, nullptr);
    // With room for the check box, the container is 40 points taller than the text.
    EXPECT_EQ(view->height(), text->height() + 40);
    // With the text at the top and the container 40 higher, the spare strip lies below the text,
    // where the check box goes.
    EXPECT_EQ(text->y(), 0);
}

// An English notice (the market-order reminder) breaks its lines between words, never inside
// one, and its view is tall enough for every line; Chinese, without spaces, still fills its lines.
TEST_F(CommonToolsUITest, InfoTextWrapsAtWordsAndShowsWhole)
{
    // The text mixes long sentences, explicit line breaks and hyphenated times, so it meets both
    // wrapped lines and breaks after a hyphen.
    const QString english = QStringLiteral(
        "1. You are trading with a market order. The execution price of a market order may differ from the price you "
        "expected when placing it; your order may be filled at any price.\n"
        "2. A market order may be split into several orders, each of which may be filled at a different price.\n"
        "3. When liquidity is poor or there are no orders in the book, a market order may not be filled and may be "
        "cancelled; please keep an eye on the order status after placing it.\n"
        "4. Hong Kong market orders can only be placed during the continuous trading session (9:30-12:00; "
        "13:00-16:00).\nMore about market orders");
    const QString chinese = QStringLiteral("1、您当前正在使用市价单交易，请留意市价单的成交价格可能与您在下达指令时的预期价格存在差异，"
                                           "您的订单将可能以任何价格成交。\n更多市价单说明");
    // Both versions are tried because they differ in width and type size, and therefore in where
    // lines break and how tall the view must be.
    for (int version : {10, 12}) {
        SCOPED_TRACE(version);
        CommonToolsUI::hooks().systemMajorVersion = version;
        for (const QString* shown : {&english, &chinese}) {
            const QString& info = *shown;
            auto view = CommonToolsUI::createCustomInfoTextView(info, {}, QStringLiteral("More about market orders"), true);
            auto* text = view->findChild<QTextBrowser*>(QStringLiteral("infoTextView"));
            ASSERT_NE(text, nullptr);
            QTextDocument* doc = text->document();
            int lines = 0;
            qreal bottom = 0;
            // Walks the lines as Qt laid them out, block by block, since the document's plain text
            // does not tell where a line was wrapped.
            for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
                const QTextLayout* layout = b.layout();
                ASSERT_TRUE(layout);
                const QString block = b.text();
                for (int i = 0; i < layout->lineCount(); ++i) {
                    const QTextLine line = layout->lineAt(i);
                    ++lines;
                    // A line's y is relative to its block's layout, and the layout's position is
                    // relative to the document, so both are added to get the line's lower edge in
                    // the document. The maximum over the lines is the height the text needs.
                    bottom = std::max(bottom, layout->position().y() + line.y() + line.height());
                    // The first line of a block does not follow a wrap, and for it the index start
                    // - 1 below would be -1. Chinese may break between any two characters, so the
                    // word rule does not apply to it.
                    if (i == 0 || shown == &chinese)
                        continue;
                    // The character just before a wrapped line decides: a space, or a hyphen as in
                    // "9:30-12:00", is a proper break, while a letter there means that a word was
                    // cut in two.
                    const int start = line.textStart();
                    EXPECT_TRUE(block.at(start - 1).isSpace() || block.at(start - 1) == u'-')
                        << "broken inside a word: \"" << block.mid(std::max(0, start - 12), 24).toStdString() << '"';
                }
            }
            // At least one block must take more than one line; otherwise the word check above
            // would pass without having looked at a single break.
            EXPECT_GT(lines, doc->blockCount()) << "the text wraps";
            // The layout measures in fractions and a widget in whole points, so the lower edge is
            // rounded up: text ending at 200.2 needs a view 201 high.
            EXPECT_LE(std::ceil(bottom), text->height()) << "the last line is cut";
            EXPECT_EQ(view->height(), text->height() + 40);
        }
    }
}

// Formats of the link text: a link in blue when an address is given, only orange otherwise.
TEST_F(CommonToolsUITest, LinkTextFormatting)
{
    // The link text occurs twice here, at positions 3 and 13, so that marking the first occurrence
    // can be told from marking both.
    const QString info = QStringLiteral("请阅读风险披露声明后继续，风险披露声明见链接");
    const QString linkText = QStringLiteral("风险披露声明");
    const int at = int(info.indexOf(linkText));

    // A cursor's character format is that of the character before it, hence the + 1: to read the
    // character at 3 the cursor is put at 4.
    auto formatAt = [](QWidget* view, int position) {
        auto* text = view->findChild<QTextBrowser*>(QStringLiteral("infoTextView"));
        QTextCursor c(text->document());
        c.setPosition(position + 1);
        return c.charFormat();
    };

    // With an address the marked text is a real anchor that carries the address, not merely text
    // coloured like a link.
    auto withLink = CommonToolsUI::createCustomInfoTextView(info, QStringLiteral("https://example.com/risk"), linkText, false);
    QTextCharFormat f = formatAt(withLink.get(), at);
    EXPECT_TRUE(f.isAnchor());
    EXPECT_EQ(f.anchorHref(), u"https://example.com/risk");
    EXPECT_EQ(f.foreground().color(), QColor(Qt::blue));
    // Only the first occurrence is marked.
    EXPECT_FALSE(formatAt(withLink.get(), int(info.lastIndexOf(linkText))).isAnchor());

    auto noLink = CommonToolsUI::createCustomInfoTextView(info, QString(), linkText, false);
    f = formatAt(noLink.get(), at);
    EXPECT_FALSE(f.isAnchor());
    // The accent orange, dark enough to read as body text on the alert in either skin.
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        // The skin is switched before the view is built, so that the colour read below is one
        // chosen for this skin's background.
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(skin);
        auto marked = CommonToolsUI::createCustomInfoTextView(info, QString(), linkText, false);
        const QColor orange = formatAt(marked.get(), at).foreground().color();
        // The contrast is measured against the pop-up background of the skin in force, so one
        // orange need not serve both skins.
        EXPECT_GE(qv::contrastRatio(orange, QVSkinThemeManager::shareSkinManager().colorForName(QStringLiteral("kTheme_pop_bg"))), 4.5) << orange.name().toStdString();
        // Lightness may move to gain contrast, but the hue may not. Hue runs from 0 to 1: the
        // reference orange lies at about 30.6 degrees, or 0.085, and 0.03 allows some 11 degrees
        // either way, which keeps it from turning red or yellow.
        EXPECT_NEAR(orange.hslHueF(), QColor(0xFF, 0x82, 0x00).hslHueF(), 0.03) << orange.name().toStdString();
    }
    QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);

    // A link text that is not in the informative text changes nothing.
    auto missing = CommonToolsUI::createCustomInfoTextView(info, QStringLiteral("https://x"), QStringLiteral("无此文字"), false);
    EXPECT_FALSE(formatAt(missing.get(), at).isAnchor());
}

// The pressed button's position comes back as 1000, 1001, ... with the check box.
TEST_F(CommonToolsUITest, LinkAlertReturnsButtonNumbers)
{
    // The position in this list is what the alert reports back, so the order of the titles is part
    // of the contract with callers.
    const QStringList titles{QStringLiteral("确定"), QStringLiteral("取消"), QStringLiteral("查看详情")};
    struct Case {
        int click;
        bool check;
        bool checkBoxShown;
    };
    // Between them the cases press each of the three buttons, and cover a check box left alone,
    // one ticked, and none shown.
    const Case cases[] = {{0, false, true}, {1, true, true}, {2, false, false}};
    for (const Case& c : cases) {
        // -1 is no possible answer, so a callback that was not called shows up as a wrong
        // response.
        int response = -1;
        bool gotCheckBox = false;
        bool checked = false;
        // Must come before the alert is opened: the alert call below returns only once it has been
        // answered, so a click arranged after it would come too late.
        uitest::clickMessageBoxButtonLater(titles[c.click], [&](QMessageBox* box) {
            auto* check = box->findChild<QCheckBox*>(QStringLiteral("suppressionButton"));
            EXPECT_EQ(check != nullptr, c.checkBoxShown);
            if (check && c.check)
                check->setChecked(true);
            if (c.click == 0 && c.checkBoxShown) {
                box->adjustSize();
                EXPECT_TRUE(box->grab().save(uitest::shotPath(QStringLiteral("link-alert.png"))));
            }
        });
        // The outcome reaches the callback as the button's number and the check box. The box
        // pointer is null when no check box was asked for, so callers must test it before reading
        // its state.
        CommonToolsUI::waringHyperLinksPopWcWithLink(
            QStringLiteral("https://example.com/risk"), QStringLiteral("下单前请阅读风险披露声明，确认已了解相关风险。"),
            QStringLiteral("交易提示"), QIcon(), titles, QStringLiteral("风险披露声明"), c.checkBoxShown,
            [&](int r, QCheckBox* box) {
                response = r;
                gotCheckBox = box != nullptr;
                checked = box && box->isChecked();
            });
        // Pressing the third title, index 2, gives 1002.
        EXPECT_EQ(response, 1000 + c.click);
        EXPECT_EQ(gotCheckBox, c.checkBoxShown);
        EXPECT_EQ(checked, c.check);
    }
}

// A link alert (the market-order reminder and the other trade notices) is drawn in the skin:
// its body, the informative text, the do-not-remind box and every button read on the skin's
// pop-up background, with no light platform box or button over the dark skin.
TEST_F(CommonToolsUITest, LinkAlertIsDrawnInTheSkin)
{
    // The alert is examined as a picture, because a palette or style sheet can hold the right
    // colours while the platform still paints something else.
    QVSkinThemeManager& skins = QVSkinThemeManager::shareSkinManager();
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        SCOPED_TRACE(skin);
        skins.switchThemeStyleByID(skin);
        const QColor body = skins.colorForName(QStringLiteral("kTheme_pop_bg"));
        // The checks on the alert sit in a lambda that runs while it is open. If it did not run
        // they would pass unnoticed, so this flag is verified at the end of the round.
        bool inspected = false;
        uitest::clickMessageBoxButtonLater(QStringLiteral("取消"), [&](QMessageBox* box) {
            inspected = true;
            // The size is settled before the picture is taken, so that the widget areas computed
            // below match what was drawn.
            box->adjustSize();
            const QImage shot = box->grab().toImage().convertToFormat(QImage::Format_ARGB32);
            shot.save(uitest::shotPath(QStringLiteral("link-alert-skin-%1.png").arg(skin)));
            // Three pixels in from the lower left corner lies the box's margin, where its own
            // background shows and no text or button covers it.
            EXPECT_TRUE(qvtest::colorAt(shot, QPoint(3, shot.height() - 3), body, 6));
            // Buttons and texts may be nested in containers, so their origin is mapped into the
            // box's coordinates, which are also those of the picture.
            const auto area = [box](QWidget* w) { return QRect(w->mapTo(box, QPoint()), w->size()); };
            for (QAbstractButton* b : box->buttons())
                EXPECT_TRUE(qvtest::readsOnSkinBody(shot, area(b), body)) << b->text().toStdString();
            auto* text = box->findChild<QTextBrowser*>(QStringLiteral("infoTextView"));
            auto* check = box->findChild<QCheckBox*>(QStringLiteral("suppressionButton"));
            // A failed ASSERT here leaves the lambda, not the test; it keeps the null pointers
            // from being used just below.
            ASSERT_TRUE(text && check);
            EXPECT_TRUE(qvtest::readsOnSkinBody(shot, area(text), body, 6)) << "informative text";
            EXPECT_TRUE(qvtest::readsOnSkinBody(shot, area(check), body, 6)) << "do-not-remind box";
        });
        // The empty last argument is an absent callback: the alert must accept that the caller has
        // no interest in the answer. The address is empty too, so the link text is only coloured.
        CommonToolsUI::waringHyperLinksPopWcWithLink(
            QString(), QStringLiteral("市价单将以市场最优价格成交，请留意成交价格可能与预期不同。更多市价单说明"),
            QStringLiteral("市价单提醒"), QIcon(), {QStringLiteral("继续"), QStringLiteral("取消")},
            QStringLiteral("更多市价单说明"), true, {});
        EXPECT_TRUE(inspected);
    }
    skins.switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
}

// A notice that waits for no answer (a page that could not be opened) stands in the skin's
// colours: in the dark skin a light platform box stood over the dark windows.
TEST_F(CommonToolsUITest, ANoticeIsDrawnInTheSkin)
{
    QVSkinThemeManager& skins = QVSkinThemeManager::shareSkinManager();
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        SCOPED_TRACE(skin);
        skins.switchThemeStyleByID(skin);
        const QColor body = skins.colorForName(QStringLiteral("kTheme_pop_bg"));
        // This call returns at once and hands back no box, unlike the link alert, so the box has
        // to be searched for among the open windows.
        CommonToolsUI::showNotice(QStringLiteral("无法打开页面"), QStringLiteral("暂时无法打开该页面，请稍后重试或联系客服办理。"));
        QMessageBox* box = nullptr;
        // Being visible and carrying this title are both required, so that another message box
        // still alive in the process is not mistaken for the notice.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible() && b->text() == u"无法打开页面")
                box = b;
        ASSERT_TRUE(box);
        box->adjustSize();
        const QImage shot = box->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(3, shot.height() - 3), body, 6)) << "the body";
        const auto area = [box](QWidget* w) { return QRect(w->mapTo(box, QPoint()), w->size()); };
        for (QAbstractButton* b : box->buttons())
            EXPECT_TRUE(qvtest::readsOnSkinBody(shot, area(b), body)) << b->text().toStdString();
        box->close();
        // A deletion scheduled with deleteLater waits for the event loop. Delivering it here keeps
        // the first skin's box from still being around when the second round searches.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    skins.switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
}

// A missing title or explanation leaves that part empty instead of filling it with the other text.
// The two calls try the absence both ways round.
TEST_F(CommonToolsUITest, AlertWithMessageLeavesAbsentTextsUnset)
{
    auto alert = CommonToolsUI::alertWithMessage(QStringLiteral("标题"), QString());
    EXPECT_EQ(alert->text(), u"标题");
    EXPECT_TRUE(alert->informativeText().isEmpty());
    EXPECT_TRUE(alert->windowFlags() & Qt::WindowStaysOnTopHint);
    alert = CommonToolsUI::alertWithMessage(QString(), QStringLiteral("说明"));
    EXPECT_TRUE(alert->text().isEmpty());
    EXPECT_EQ(alert->informativeText(), u"说明");
}

// The hook records what would have gone to the browser, so a refusal is checked twice: by the
// false result and by the address not turning up in the list.
TEST_F(CommonToolsUITest, BrowserOpensOnlyWebAddresses)
{
    QList<QUrl> opened;
    CommonToolsUI::hooks().openExternalUrl = [&](const QUrl& url) {
        opened << url;
        return true;
    };
    EXPECT_TRUE(CommonToolsUI::openUrlOnSafari(QStringLiteral("https://example.com/a b?q=港股")));
    ASSERT_EQ(opened.size(), 1);
    // The space becomes %20 and the two Chinese characters become their three UTF-8 bytes each,
    // while the ? and = that structure the address stay as they are.
    EXPECT_EQ(opened[0].toString(QUrl::FullyEncoded), u"https://example.com/a%20b?q=%E6%B8%AF%E8%82%A1");
    EXPECT_FALSE(CommonToolsUI::openUrlOnSafari(QStringLiteral("file:///etc/passwd")));
    EXPECT_FALSE(CommonToolsUI::openUrlOnSafari(QStringLiteral("javascript:alert(1)")));
    EXPECT_FALSE(CommonToolsUI::openUrlOnSafari(QString()));
    // Still one entry: the file, javascript and empty addresses were turned down before the hook
    // was reached.
    EXPECT_EQ(opened.size(), 1);
}

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
// The desktop's opener is handed the address; where it finds no browser (its exit code 3) or does
// not start at all, the user is told that nothing opened rather than left with nothing.
TEST_F(CommonToolsUITest, APageTheDesktopFindsNoBrowserForIsSaidNotOpened)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Makes an opener that writes its first argument to a file named after itself with ".url"
    // added, then ends with the given code. The test can thus see both what was passed on and how
    // the ending was judged.
    const auto script = [&](const char* name, int code) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > \"$0.url\"\nexit %1\n").arg(code).toUtf8());
        // Closing flushes the buffered text to disk, and Linux refuses to run a file that is still
        // open for writing.
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    };
    struct Case {
        QString opener;
        bool told;
        bool handed;
    };
    // "told" is whether the user gets a notice, "handed" whether the opener received the address.
    // They vary independently: code 3 gives both, while an opener that cannot start gives a notice
    // but receives nothing.
    const Case cases[] = {
        {script("no-browser", 3), true, true},
        {script("opened", 0), false, true},
        {script("failed", 4), false, true}, // the browser's own failure is its to show
        {dir.filePath(QStringLiteral("missing-opener")), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opener.toStdString());
        QStringList notices;
        CommonToolsUI::hooks().showNotice = [&](const QString& message, const QString& text) { notices << message + u'|' + text; };
        CommonToolsUI::hooks().browserOpener = c.opener;
        // True even for the opener that does not exist: the result does not say that a page
        // opened, and a failure is reported afterwards through the notice hook.
        EXPECT_TRUE(CommonToolsUI::openSecureUrlOnSafari(QStringLiteral("https://127.0.0.1/pages/exlogin?target=11002")));
        const auto running = [] {
            // The running opener is a direct child of the application object under this name, so
            // its absence means that it has ended and been cleaned up.
            return !qApp->findChildren<QProcess*>(QStringLiteral("qvBrowserOpener"), Qt::FindDirectChildrenOnly).isEmpty();
        };
        // The notice depends on how the process ended, so the number of notices has meaning only
        // after this wait.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !running(); }, qvtest::deadlineMs(20000)));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(notices.size(), c.told ? 1 : 0) << notices.join(u'\n').toStdString();
        if (c.told && !notices.isEmpty())
            EXPECT_TRUE(notices.first().contains(QStringLiteral("没有可用的浏览器"))) << notices.first().toStdString();
        // For the opener that could not start there is no such file; opening it fails and the
        // comparison is made with an empty text.
        QFile handed(c.opener + QStringLiteral(".url"));
        EXPECT_EQ(handed.open(QIODevice::ReadOnly) ? QString::fromUtf8(handed.readAll()) : QString(),
                  c.handed ? QStringLiteral("https://127.0.0.1/pages/exlogin?target=11002") : QString());
    }
}

// The service line stands on a line of its own under what to do: in English the two sentences
// ran together ("... contact customer service.Customer service: 400-000-0000").
TEST_F(CommonToolsUITest, TheNoBrowserNoticeGivesTheServiceLineOnALineOfItsOwn)
{
    // The configuration is shared by the whole process, so the number found here is kept and
    // written back at the end.
    QVClientConfig& config = QVClientConfig::shareClientConfig();
    const QString phoneBefore = config.customerServicePhone();
    config.setCustomerServicePhone(QStringLiteral("400-000-0000"));
    for (const int language : {QVLocalizer::English, QVLocalizer::SimplifiedChinese}) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(QVLocalizer::setLanguage(language));
        QStringList notices;
        CommonToolsUI::hooks().showNotice = [&](const QString&, const QString& text) { notices << text; };
        // An opener that cannot start is the shortest way to the notice, with no script needed.
        CommonToolsUI::hooks().browserOpener = QStringLiteral("/nonexistent/opener");
        EXPECT_TRUE(CommonToolsUI::openSecureUrlOnSafari(QStringLiteral("https://127.0.0.1/pages/exlogin?target=11002")));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !notices.isEmpty(); }, qvtest::deadlineMs(20000)));
        // Ends the test here if the count is wrong, before first() is called on the list.
        ASSERT_EQ(notices.size(), 1);
        const QStringList lines = notices.first().split(u'\n');
        ASSERT_EQ(lines.size(), 2) << notices.first().toStdString();
        // The label is looked up in the language set for this round, so the same line checks the
        // English and the Chinese wording.
        EXPECT_EQ(lines.last(), QVLocalizedString("客服电话：%1").arg(QStringLiteral("400-000-0000")));
    }
    // The language outlasts the test, so it is set back to the one the Chinese texts elsewhere in
    // these tests are compared in.
    QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
    config.setCustomerServicePhone(phoneBefore);
}

// Without a chosen opener the program looks for "xdg-open" on the search path (scripts/install-deps
// installs it): found there, it is handed the address and its "no browser" is told; where the
// system has none, the desktop services are asked instead, and nothing of ours is started.
TEST_F(CommonToolsUITest, TheOpenerIsLookedForOnThePathAndTheDesktopServicesStandInWithoutIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray path = qgetenv("PATH");
    const QByteArray browser = qgetenv("BROWSER");
    qunsetenv("BROWSER"); // the desktop services would try it before the search path
    // A failed ASSERT returns from the test at once, so the environment is restored by a
    // destructor, which runs on that way out too.
    struct Restore {
        QByteArray path, browser;
        ~Restore()
        {
            qputenv("PATH", path);
            // qgetenv gives a null array for a variable that was not set, which differs from one
            // set to nothing. It is put back only if it existed, so the test does not leave an
            // empty BROWSER behind.
            if (!browser.isNull())
                qputenv("BROWSER", browser);
        }
    } restore{path, browser};
    // An empty opener is what sends the helper to the search path; with a name left here the path
    // would not be consulted.
    CommonToolsUI::hooks().browserOpener.clear();
    const QString address = QStringLiteral("https://127.0.0.1/pages/exlogin?target=11002");
    const auto running = [] {
        return !qApp->findChildren<QProcess*>(QStringLiteral("qvBrowserOpener"), Qt::FindDirectChildrenOnly).isEmpty();
    };

    for (const int code : {0, 3}) {
        SCOPED_TRACE(code);
        // Each exit code has its own directory, so the ".url" file written in the first round
        // cannot pass for the second round's.
        const QString bin = dir.filePath(QStringLiteral("bin%1").arg(code));
        ASSERT_TRUE(QDir().mkpath(bin));
        QFile f(bin + QStringLiteral("/xdg-open"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > \"$0.url\"\nexit %1\n").arg(code).toUtf8());
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The path holds this directory alone, so an xdg-open installed on the machine cannot be
        // picked instead. The script still runs, as it names /bin/sh in full and printf is built
        // into the shell.
        qputenv("PATH", bin.toLocal8Bit());
        QStringList notices;
        CommonToolsUI::hooks().showNotice = [&](const QString& message, const QString& text) { notices << message + u'|' + text; };
        EXPECT_TRUE(CommonToolsUI::openSecureUrlOnSafari(address));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !running(); }, qvtest::deadlineMs(20000)));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QFile handed(f.fileName() + QStringLiteral(".url"));
        EXPECT_EQ(handed.open(QIODevice::ReadOnly) ? QString::fromUtf8(handed.readAll()) : QString(), address);
        // Exit code 0 brings no notice, code 3 exactly one, the same reading as for an opener set
        // through the hook.
        EXPECT_EQ(notices.size(), code == 3 ? 1 : 0) << notices.join(u'\n').toStdString();
    }

    // No opener anywhere on the path: the desktop services are asked (the offscreen platform has
    // no browser to give, so the address is said not opened to the caller), no process of ours.
    const QString empty = dir.filePath(QStringLiteral("empty"));
    ASSERT_TRUE(QDir().mkpath(empty));
    qputenv("PATH", empty.toLocal8Bit());
    QStringList notices;
    CommonToolsUI::hooks().showNotice = [&](const QString& message, const QString& text) { notices << message + u'|' + text; };
    // Here the failure is known before the call returns, so it comes back as false and no notice
    // is raised, unlike the cases above where the result was true and the notice came later.
    EXPECT_FALSE(CommonToolsUI::openSecureUrlOnSafari(address));
    EXPECT_FALSE(running());
    EXPECT_TRUE(notices.isEmpty()) << notices.join(u'\n').toStdString();
}
#endif

// Two hooks provide the page's address and the window; the helper looks up the first, passes it to
// the second and then adjusts the window it got back.
TEST_F(CommonToolsUITest, MarketDataPurchaseWindow)
{
    EXPECT_EQ(CommonToolsUI::showGoBuyHqPermissionWin(), nullptr);  // no main window yet

    // The hook below hands out the address of this local window, so it stays the test's property
    // and the helper must not delete it.
    QWidget window;
    QString requestedAddress;
    QSize requestedSize;
    // Answers for one key and returns an empty address for others, so asking for another page
    // would show in the address check below.
    CommonToolsUI::hooks().webPageAddress = [](const QString& key) {
        return key == u"VIP_QUOTES_MALL" ? QStringLiteral("https://mall.example/vip") : QString();
    };
    CommonToolsUI::hooks().showWebWinWithGoBack = [&](const QString& address, const QSize& size) {
        requestedAddress = address;
        requestedSize = size;
        // Places the window at the requested size like a real one, which gives the later resize a
        // known corner to start from.
        window.setGeometry(100, 100, size.width(), size.height());
        return &window;
    };
    ASSERT_EQ(CommonToolsUI::showGoBuyHqPermissionWin(), &window);
    EXPECT_EQ(requestedAddress, u"https://mall.example/vip");
    EXPECT_EQ(requestedSize, QSize(560, 650));
    EXPECT_EQ(window.windowTitle(), QVLocalizedString("行情商城"));
    // The window is requested at 560 x 650 and then resized to 400 x 700, so both sizes are
    // checked separately.
    EXPECT_EQ(window.size(), QSize(400, 700));
    // The bottom-left corner stays where it was.
    EXPECT_EQ(window.geometry().bottomLeft(), QPoint(100, 100 + 650 - 1));

    int module = -1;
    QVariant stock;
    CommonToolsUI::hooks().switchToModule = [&](int m, const QVariant& s) {
        module = m;
        stock = s;
    };
    // The module number and the stock reach the hook unchanged, the stock wrapped in a QVariant.
    CommonToolsUI::swithToModule(1, QStringLiteral("00700"));
    EXPECT_EQ(module, 1);
    EXPECT_EQ(stock.toString(), u"00700");
}

TEST_F(CommonToolsUITest, LaunchesOnlyProgramsTheConfigurationNames)
{
    // An executable the configuration does not name is never started.
    QVChannelSettings::resetForTesting();
    EXPECT_FALSE(CommonToolsUI::launchSoftWithBundleID(QStringLiteral("/bin/true")));

    QVChannelSettings settings;
    // The second entry names a file that does not exist, to show that being listed is not enough
    // to be launched.
    settings.launchablePrograms = {QStringLiteral("/bin/true"), qvtest::testHome() + QStringLiteral("/missing")};
    QVChannelSettings::setCurrentForTesting(settings);
    EXPECT_FALSE(CommonToolsUI::launchSoftWithBundleID(QString()));
    // A directory exists and may carry the execute permission, yet it is no program and is not
    // named either.
    EXPECT_FALSE(CommonToolsUI::launchSoftWithBundleID(qvtest::testHome()));
    EXPECT_FALSE(CommonToolsUI::launchSoftWithBundleID(qvtest::testHome() + QStringLiteral("/missing")));
    EXPECT_FALSE(CommonToolsUI::launchSoftWithBundleID(QStringLiteral("/bin/false"))); // executable, not named
    EXPECT_TRUE(CommonToolsUI::launchSoftWithBundleID(QStringLiteral("/bin/true")));
    // The same program reached by another path is the same program; a link elsewhere is not.
    EXPECT_TRUE(CommonToolsUI::launchSoftWithBundleID(QStringLiteral("/bin/../bin/true")));
    const QString link = qvtest::testHome() + QStringLiteral("/looks-like-true");
    // QFile::link fails if the name is already taken, so a link left by an earlier run is removed
    // first.
    QFile::remove(link);
    ASSERT_TRUE(QFile::link(QStringLiteral("/bin/false"), link));
    EXPECT_FALSE(CommonToolsUI::launchSoftWithBundleID(link));
    // The settings are process-wide, so the list made here must not remain for later tests.
    QVChannelSettings::resetForTesting();
}

// The downloaded image becomes the application icon once it arrives; anything else leaves
// the icon as it was.
TEST_F(CommonToolsUITest, WebAppIconFromTheBackend)
{
    // The process belongs to this object, so the server lasts until the end of the test and covers
    // downloads that finish late.
    qvtest::BackendProcess backend;
    ASSERT_TRUE(backend.start()) << qPrintable(backend.reason());
    // The test CA is trusted the way the program trusts it: through the launch settings.
    const QString savedCa = QVLaunchSettings::current().caFile;
    QVLaunchSettings::current().caFile = qvtest::BackendProcess::caFile();

    // Starting from a null icon makes any change visible as an icon that is no longer null.
    QApplication::setWindowIcon(QIcon());
    CommonToolsUI::switchWebAppIcon(backend.httpsBaseUrl() + QStringLiteral("/debug/test-page"));  // not an image
    CommonToolsUI::switchWebAppIcon(QStringLiteral("file:///etc/hostname"));                      // not a web address
    QString plain = backend.httpsBaseUrl() + QStringLiteral("/debug/test-icon.png");
    plain.replace(QStringLiteral("https://"), QStringLiteral("http://"));
    CommonToolsUI::switchWebAppIcon(plain);                                                       // not https
    // An icon that does not change gives no signal to wait for, so a fixed time is allowed in
    // which a wrongly accepted answer could arrive.
    QTest::qWait(500);
    EXPECT_TRUE(QApplication::windowIcon().isNull());

    CommonToolsUI::switchWebAppIcon(backend.httpsBaseUrl() + QStringLiteral("/debug/test-icon.png"));
    EXPECT_TRUE(QApplication::windowIcon().isNull());  // not before the image arrived
    // The deadline only bounds a failure; the wait ends as soon as the icon is set.
    EXPECT_TRUE(QTest::qWaitFor([] { return !QApplication::windowIcon().isNull(); }, qvtest::deadlineMs(10000)));
    const QImage icon = QApplication::windowIcon().pixmap(32, 32).toImage();
    // The centre pixel is compared with the test picture's colour, which proves that this very
    // image was decoded and not some default icon.
    EXPECT_EQ(QColor(icon.pixel(16, 16)), QColor(0xD0, 0x02, 0x1B));

    QVLaunchSettings::current().caFile = savedCa;
    QApplication::setWindowIcon(QIcon());
}

namespace {
// A Qt message handler is a plain function pointer and cannot capture a local, so the lines are
// collected in a variable of this file.
QStringList g_iconLog;
// Stores the message without passing it on, so while it is installed the program's log output goes
// to the list alone.
void captureIconLog(QtMsgType, const QMessageLogContext&, const QString& message)
{
    g_iconLog << message;
}
} // namespace

// A failed download is logged without its address's query (which may carry the session), and a
// picture over the image cap is not read at all.
TEST_F(CommonToolsUITest, WebAppIconFailuresLogNoQueryAndStopAtTheCap)
{
    qvtest::BackendProcess backend;
    ASSERT_TRUE(backend.start()) << qPrintable(backend.reason());
    const QString savedCa = QVLaunchSettings::current().caFile;
    QVLaunchSettings::current().caFile = qvtest::BackendProcess::caFile();
    QApplication::setWindowIcon(QIcon());
    g_iconLog.clear();
    // The call returns the handler that was in place, which is kept so that it can be put back.
    const QtMessageHandler before = qInstallMessageHandler(captureIconLog);

    // The query carries two recognisable values, so that the log can be searched for them
    // afterwards.
    CommonToolsUI::switchWebAppIcon(backend.httpsBaseUrl() + QStringLiteral("/no/such/icon.png?sid=s3cr3t&token=t0k"));
    // The failure is known only when the server has answered, so the log line itself serves as the
    // sign that the download is over.
    EXPECT_TRUE(QTest::qWaitFor([] { return g_iconLog.join(u'\n').contains(u"icon download failed"); }, qvtest::deadlineMs(10000)));

    // Sixteen bytes are fewer than any PNG needs: its signature and header chunk alone take 8 + 25
    // = 33.
    qv::AnswerSizeCap::setCapForTesting(qv::AnswerSizeCap::Image, 16);
    CommonToolsUI::switchWebAppIcon(backend.httpsBaseUrl() + QStringLiteral("/debug/test-icon.png"));
    // The cap stays at 16 until this line has appeared, because the download is still under way
    // when the call returns.
    EXPECT_TRUE(QTest::qWaitFor([] { return g_iconLog.join(u'\n').contains(u"larger than the 16 bytes"); }, qvtest::deadlineMs(10000)));
    qv::AnswerSizeCap::setCapForTesting(qv::AnswerSizeCap::Image, 0);
    // The handler stays in place a little longer, so that a late message is collected and searched
    // as well.
    QTest::qWait(100);
    qInstallMessageHandler(before);

    // The whole log is searched, not just the failure line, so the values may not appear in any
    // other message either.
    const QString logged = g_iconLog.join(u'\n');
    EXPECT_FALSE(logged.contains(u"s3cr3t")) << qPrintable(logged);
    EXPECT_FALSE(logged.contains(u"t0k")) << qPrintable(logged);
    // Neither the failed download nor the oversized picture touched the icon.
    EXPECT_TRUE(QApplication::windowIcon().isNull());
    QVLaunchSettings::current().caFile = savedCa;
}

} // namespace
