// The trade prompts run as modal alerts (answered here by clicking their buttons), each saved as
// a picture in both skins, and the view and image helpers.
#include "core/config/QVClientConfig.h"
#include "data/clock/QVTimestamper.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/QVStockItem.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "proto/ipo.pb.h"
#include "tests/support/WidgetProbe.h"
#include "tests/ui/UiTestHelpers.h"
#include "trade/rules/QVDealCommonUI.h"
#include "ui/common/CommonToolsUI.h"
#include "core/theme/QVAppFont.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The hooks and preferences used here are process-wide, so each test gets a fresh set in SetUp and
// drops the hooks afterwards. No answer comes from a user: a test arms one with answerWith and
// then calls the prompt, which blocks until the armed click closes it.
class DealCommonUITest : public testing::Test {
protected:
    void SetUp() override
    {
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("880001"); });
        // The lambda captures the fixture, so the hook must not be called once the test object is
        // gone. It records a pair as one string, for example type 129 with value 0 as "129=0".
        QVDealCommonUI::hooks().setMemberPreference = [this](const QString& type, const QString& value) {
            sentPreferences << (type + u'=' + value);
        };
    }
    void TearDown() override
    {
        QVDealCommonUI::resetForTesting();
        CommonToolsUI::resetForTesting();
    }

    // Reads the stored preference back, so a test sees what a prompt really saved and not just
    // what it returned.
    static bool remindsMarketOrders()
    {
        return qv::preferenceBool(
            QVPreferenceManager::getPreferenceValueByKey(QString::fromLatin1(QVPreferenceManager::kMarketOrderRemindKey)));
    }

    QStringList sentPreferences;
};

// What an alert showed, read while it is up.
struct Shown {
    // Start each prompt whose buttons are checked with an empty value: answerWith overwrites the
    // other fields but appends to the button list.
    QString text;
    QString informative;
    QStringList buttons;
    bool checkBox = false;
};

// Arms a click on the button titled `button`, ticking the do-not-remind box first when `tick`;
// saves the alert as a picture named `shot` when given.
void answerWith(const QString& button, Shown* shown, bool tick = false, const QString& shot = QString())
{
    // Call this before the prompt, since the prompt does not return until it is answered. The
    // callback copies the pointer to the result, not the result itself, so the Shown object must
    // still exist when the alert comes up.
    uitest::clickMessageBoxButtonLater(button, [=](QMessageBox* box) {
        shown->text = box->text();
        shown->informative = box->informativeText();
        // Some alerts carry their long text in a child view instead of the box's own informative
        // text. When that view exists, its text replaces what was read above.
        if (auto* info = box->findChild<QWidget*>(QStringLiteral("infoTextView")))
            shown->informative = info->property("plainText").toString();
        for (QAbstractButton* b : box->buttons())
            shown->buttons << b->text();
        // The box is found by object name; a null result is how a prompt without a do-not-remind
        // choice is recorded.
        auto* check = box->findChild<QCheckBox*>(QStringLiteral("suppressionButton"));
        shown->checkBox = check != nullptr;
        // The tick has to be in place before the click, because the click ends the prompt.
        if (check && tick)
            check->setChecked(true);
        if (!shot.isEmpty()) {
            // Settles the box at its final size before the grab. The save uses a non-fatal check,
            // so a failed write still lets the callback finish and the alert be answered.
            box->adjustSize();
            EXPECT_TRUE(box->grab().save(qvtest::shotPath(shot)));
        }
    });
}

TEST_F(DealCommonUITest, GenericWarningsAnswerWithButtonNumbers)
{
    Shown shown;
    // The return value counts the buttons from 1000 in the order given: A would be 1000, and B,
    // the second, is 1001.
    answerWith(QStringLiteral("B"), &shown);
    EXPECT_EQ(QVDealCommonUI::waringPopWcWithTit(QStringLiteral("标题"), QStringLiteral("说明"), QString(), QIcon(),
                                                 {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}),
              1001);
    EXPECT_EQ(shown.text, u"错误提示"); // an empty message
    EXPECT_EQ(shown.informative, u"说明");
    EXPECT_EQ(shown.buttons, (QStringList{"A", "B", "C"}));

    shown = {};
    answerWith(QStringLiteral("确认"), &shown);
    // This helper takes one text only. It lands in the informative part, and the main text falls
    // back to the default heading.
    QVDealCommonUI::alertTipMessage(QStringLiteral("网络不可用"));
    EXPECT_EQ(shown.text, u"错误提示");
    EXPECT_EQ(shown.informative, u"网络不可用");
    EXPECT_EQ(shown.buttons, (QStringList{"确认"}));

    shown = {};
    answerWith(QStringLiteral("确认"), &shown);
    QVDealCommonUI::warningWin(QStringLiteral("下单失败"), QStringLiteral("余额不足"));
    EXPECT_EQ(shown.text, u"下单失败");
    EXPECT_EQ(shown.informative, u"余额不足");
}

// True means the user backed out and the order must stop; false lets it go on. Where no prompt is
// expected no answer is armed, so an unexpected alert would have nobody to close it.
TEST_F(DealCommonUITest, MarketOrderReminder)
{
    // A limit order on a Hong Kong ticket: no reminder, nothing shown.
    EXPECT_FALSE(QVDealCommonUI::marketOrderReminder(3, 0, false));

    struct Case {
        const char* button;
        bool tick;
        bool backedOut;
        bool remindsAfter;
    };
    // The tick is saved whichever button is pressed. The last row shows it: Cancel stops the order
    // and still switches the reminder off.
    const Case cases[] = {
        {"继续", false, false, true},
        {"继续", true, false, false},
        {"取消", true, true, false},
    };
    for (const Case& c : cases) {
        // The second row leaves the reminder off, so without this reset the third would get no
        // alert and its armed click no box. The sent list is cleared for the same reason: each row
        // must see only its own message.
        QVPreferenceManager::setPreferenceValue(true, QString::fromLatin1(QVPreferenceManager::kMarketOrderRemindKey));
        sentPreferences.clear();
        Shown shown;
        answerWith(QString::fromUtf8(c.button), &shown, c.tick);
        EXPECT_EQ(QVDealCommonUI::marketOrderReminder(2, 3, false), c.backedOut) << c.button << c.tick;
        EXPECT_EQ(shown.text, u"市价单提醒");
        EXPECT_TRUE(shown.informative.contains(QStringLiteral("4、期货市价单")));
        EXPECT_EQ(shown.buttons, (QStringList{"继续", "取消"}));
        EXPECT_TRUE(shown.checkBox);
        EXPECT_EQ(remindsMarketOrders(), c.remindsAfter);
        // Only a tick sends the preference to the server; an unticked answer must send nothing.
        EXPECT_EQ(sentPreferences, c.tick ? QStringList{"129=0"} : QStringList{});
    }
    // Switched off: later market orders go through without a prompt.
    EXPECT_FALSE(QVDealCommonUI::marketOrderReminder(5, 0, false));
}

// Replaces the whole listing table with this single entry, so a second call drops the code listed
// by the first.
void listUS(const char* code, const char* date, const char* time)
{
    auto ipo = std::make_shared<HqStockIpoVO>();
    ipo->set_securitycode(code);
    ipo->set_listingdate(date);
    ipo->set_timenode(time);
    QVClientConfig::shareClientConfig().setIPOListDict({{QString::fromLatin1(code), ipo}});
}

TEST_F(DealCommonUITest, NewListingWarningStopsOnlyOnCancel)
{
    listUS("NEWCO", "2030-01-02", "11:30");
    // The clock stands at 09:00 on the listing day, two and a half hours before the 11:30 listing,
    // so the warning applies.
    QVTimestamper::shareTimestamper().setClockFields(2030, 1, 2, 9, 0, 0);
    for (const auto& [button, stopped] : {std::pair{"继续", false}, std::pair{"取消", true}}) {
        Shown shown;
        answerWith(QString::fromUtf8(button), &shown);
        EXPECT_EQ(QVDealCommonUI::iPOPlaceOrderTipWithCode(QStringLiteral("NEWCO"), QStringLiteral("5"), 2), stopped);
        EXPECT_EQ(shown.text, u"市价单风险提示");
    }
    // After the listing time: no warning.
    QVTimestamper::shareTimestamper().setClockFields(2030, 1, 3, 9, 0, 0);
    // One day later the same order passes. No answer is armed, as no alert may appear.
    EXPECT_FALSE(QVDealCommonUI::iPOPlaceOrderTipWithCode(QStringLiteral("NEWCO"), QStringLiteral("5"), 2));
}

TEST_F(DealCommonUITest, AssessmentPromptOpensTheAssessmentPage)
{
    QVClientConfig& config = QVClientConfig::shareClientConfig();
    config.urls().setValueForKey(QStringLiteral("https://example.com/derivatives"), QStringLiteral("QN_DERIVATIVES_TEACHING"));
    config.urls().setValueForKey(QStringLiteral("https://example.com/va"), QStringLiteral("VirtualAssetEvaluation"));
    // The data type decides whether a security counts as a derivative: the warrant below has 10006
    // and matches this list.
    config.setSupDerivativeTypes({QStringLiteral("10006")});
    // The virtual-asset list names a security by code and data type together; the fund below
    // carries the same pair.
    config.setIdealMoneyTypes(QJsonArray{QJsonObject{{QStringLiteral("stockCode"), QStringLiteral("03066.HK")},
                                                     {QStringLiteral("dataType"), QStringLiteral("10000")}}});
    QStringList opened;
    std::unique_ptr<QWidget> page;
    // Stands in for the web window and notes the address asked for. The test keeps ownership and
    // hands out a bare pointer, so the page is still there to be inspected after the prompt
    // returns. A second call destroys the first page.
    CommonToolsUI::hooks().showWebWinWithGoBack = [&](const QString& address, const QSize& size) {
        opened << address;
        page = std::make_unique<QWidget>();
        page->resize(size);
        return page.get();
    };
    const QVStockItem warrant = QVStockItem::itemWithCode(QStringLiteral("12345.HK"), QStringLiteral("w"), QStringLiteral("10006"));
    const QVStockItem etf = QVStockItem::itemWithCode(QStringLiteral("03066.HK"), QStringLiteral("e"), QStringLiteral("10000"));

    Shown shown;
    answerWith(QStringLiteral("取消"), &shown);
    // True means the trade is held back. Cancel and the assessment button both give true, since
    // opening the page does not pass the assessment; the difference is whether an address was
    // opened.
    EXPECT_TRUE(QVDealCommonUI::judgeHasDerivativeExperience(warrant, true, 0, true));
    EXPECT_EQ(shown.buttons, (QStringList{"取消", "去评估"}));
    EXPECT_TRUE(opened.isEmpty());

    answerWith(QStringLiteral("去评估"), &shown);
    EXPECT_TRUE(QVDealCommonUI::judgeHasDerivativeExperience(warrant, true, 0, true));
    EXPECT_EQ(opened, QStringList{"https://example.com/derivatives"});
    ASSERT_TRUE(page);
    EXPECT_EQ(page->size(), QSize(400, 700));
    // The hook leaves the window flags alone, so a missing minimise button is the work of the
    // caller, done after it received the page.
    EXPECT_FALSE(page->windowFlags() & Qt::WindowMinimizeButtonHint);

    shown = {};
    // This prompt titles its button differently from the derivative one, so the armed title must
    // differ too.
    answerWith(QStringLiteral("去测评"), &shown);
    EXPECT_TRUE(QVDealCommonUI::judgeHasIdealMoneyExperience(etf, true, 0, true));
    EXPECT_TRUE(shown.informative.startsWith(QStringLiteral("虚拟资产ETF")));
    EXPECT_EQ(opened.last(), u"https://example.com/va");

    // Closing trades and passed assessments show nothing.
    EXPECT_FALSE(QVDealCommonUI::judgeHasDerivativeExperience(warrant, false, 0, true));
    // The flag is on the shared current user. With it set, the same call that prompted above
    // returns false without an alert.
    UserModel::currentUser().setHasIDealMoney(true);
    EXPECT_FALSE(QVDealCommonUI::judgeHasIdealMoneyExperience(etf, true, 0, true));
}

// Sets up every condition first, so that each of the four prompts really appears, then runs them
// once per skin. The pictures are read back from disk, which also proves they were written.
TEST_F(DealCommonUITest, EveryPromptInBothSkins)
{
    QVClientConfig& config = QVClientConfig::shareClientConfig();
    config.setSupDerivativeTypes({QStringLiteral("10006")});
    listUS("NEWCO", "2030-01-02", "11:30");
    QVTimestamper::shareTimestamper().setClockFields(2030, 1, 2, 9, 0, 0);
    const QVStockItem warrant = QVStockItem::itemWithCode(QStringLiteral("12345.HK"), QStringLiteral("w"), QStringLiteral("10006"));
    const std::pair<int, const char*> skins[] = {{QVSkinThemeManager::kWhiteSkinID, "white"},
                                                 {QVSkinThemeManager::kDarkSkinID, "dark"}};
    for (const auto& [skin, skinName] : skins) {
        // The skin is switched before the alerts are built, so they are created with its colours.
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(skin);
        const QString suffix = QStringLiteral("-%1.png").arg(QLatin1String(skinName));
        Shown shown;
        answerWith(QStringLiteral("确认"), &shown, false, QStringLiteral("trade-warning") + suffix);
        QVDealCommonUI::warningWin(QStringLiteral("下单失败"), QStringLiteral("当前可用资金不足"));
        answerWith(QStringLiteral("取消"), &shown, false, QStringLiteral("trade-market-order") + suffix);
        // A stored "off" would suppress the alert and leave its picture unsaved, so the reminder
        // is switched on in each round.
        QVPreferenceManager::setPreferenceValue(true, QString::fromLatin1(QVPreferenceManager::kMarketOrderRemindKey));
        EXPECT_TRUE(QVDealCommonUI::marketOrderReminder(5, 2, false));
        answerWith(QStringLiteral("继续"), &shown, false, QStringLiteral("trade-new-listing") + suffix);
        EXPECT_FALSE(QVDealCommonUI::iPOPlaceOrderTipWithCode(QStringLiteral("NEWCO"), QStringLiteral("5"), 2));
        answerWith(QStringLiteral("取消"), &shown, false, QStringLiteral("trade-assessment") + suffix);
        EXPECT_TRUE(QVDealCommonUI::judgeHasDerivativeExperience(warrant, true, 0, true));
        for (const char* name : {"trade-warning", "trade-market-order", "trade-new-listing", "trade-assessment"}) {
            const QImage shot(qvtest::shotPath(QLatin1String(name) + suffix));
            EXPECT_FALSE(shot.isNull()) << name << skinName;
            EXPECT_GT(shot.width(), 100) << name << skinName;
        }
        // The trade warning ("交易操作失败!" and its reason) takes the skin's alert body and text, as
        // the trade windows behind it do: no light box over the dark skin.
        const QImage warning(qvtest::shotPath(QStringLiteral("trade-warning") + suffix));
        const QColor body = QVSkinThemeManager::shareSkinManager().colorForName(QStringLiteral("kTheme_pop_bg"));
        // Two opposite corners, 3 pixels in, lie clear of text and buttons and show the plain
        // alert body. Checking both catches a body only partly painted in the skin's colour.
        EXPECT_TRUE(qvtest::colorAt(warning, QPoint(3, warning.height() - 3), body, 6)) << skinName;
        EXPECT_TRUE(qvtest::colorAt(warning, QPoint(warning.width() - 3, 3), body, 6)) << skinName;
        // Glyph edges are blended with the background, so the match is loose and asks for more
        // than 20 pixels, not an exact count.
        EXPECT_GT(qvtest::countColor(warning, warning.rect(),
                                     QVSkinThemeManager::shareSkinManager().colorForName(QStringLiteral("kTheme_t_main")), 40),
                  20)
            << "the message in the skin's text colour " << skinName;
    }
}

TEST_F(DealCommonUITest, CaretPosition)
{
    QLineEdit field(QStringLiteral("12.50"));
    // A field created with text has its caret at the end, here 5, yet without focus the answer is
    // 0, the same as for a null field.
    EXPECT_EQ(QVDealCommonUI::getCurrentInputCharacterIndex(&field), 0);
    EXPECT_EQ(QVDealCommonUI::getCurrentInputCharacterIndex(nullptr), 0);
    field.show();
    QApplication::setActiveWindow(&field);
    field.setFocus();
    // Focus arrives through events, so the check polls instead of reading it once.
    QTRY_VERIFY(field.hasFocus());
    field.setCursorPosition(3);
    EXPECT_EQ(QVDealCommonUI::getCurrentInputCharacterIndex(&field), 3);
    // Selecting two characters from 1 puts the caret itself at 3. The helper must report 1, the
    // start of the selection, which is where typed text would go in.
    field.setSelection(1, 2);
    EXPECT_EQ(QVDealCommonUI::getCurrentInputCharacterIndex(&field), 1);
}

TEST_F(DealCommonUITest, ButtonStyling)
{
    QPushButton button;
    button.resize(80, 30);
    QVDealCommonUI::setBtnAttribute(&button, QStringLiteral("买入"), 14, Qt::white, QColor(0xE6, 0x3E, 0x3E),
                                    QColor(0x33, 0x33, 0x33), 1, 4);
    EXPECT_EQ(button.text(), u"买入");
    EXPECT_EQ(qv::fontPixels(button.font()), 14);
    const QImage image = qvtest::renderWidget(button);
    // The first point is inside the rounded corner but away from the centred title, so it shows
    // the fill. The strip below hugs the left edge at mid-height, clear of the corners, and must
    // hold the border colour.
    EXPECT_TRUE(qvtest::colorAt(image, QPoint(6, 4), QColor(0xE6, 0x3E, 0x3E), 16));
    EXPECT_TRUE(qvtest::hasColor(image, QRect(0, 10, 2, 10), QColor(0x33, 0x33, 0x33), 16));
}

// At 200 pixels wide, red covers 0 to 49, blue 50 to 149 and green 150 to 199. The colour at a
// point therefore tells which part of the source was kept.
QImage striped(const QSize& size)
{
    // Left quarter red, middle half blue, right quarter green.
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    QPainter p(&image);
    p.fillRect(0, 0, size.width() / 4, size.height(), Qt::red);
    p.fillRect(size.width() * 3 / 4, 0, size.width() / 4, size.height(), Qt::green);
    return image;
}

TEST_F(DealCommonUITest, ImageHelpers)
{
    // 200 x 100 to 100 x 100: scale 1, centred, 50 cut on each side.
    const QImage cover = QVDealCommonUI::resizeImage2(striped(QSize(200, 100)), QSize(100, 100));
    // The 50 columns cut on each side are exactly the red and green ones, so even the outermost
    // pixels must be blue.
    ASSERT_EQ(cover.size(), QSize(100, 100));
    for (const QPoint& at : {QPoint(0, 50), QPoint(99, 50), QPoint(50, 0), QPoint(50, 99)})
        EXPECT_TRUE(qvtest::colorAt(cover.convertToFormat(QImage::Format_ARGB32), at, Qt::blue)) << at.x() << "," << at.y();
    // 100 x 50 to 200 x 200: scale 4, centred: the middle is blue, the edges cut.
    const QImage up = QVDealCommonUI::resizeImage2(striped(QSize(100, 50)), QSize(200, 200)).convertToFormat(QImage::Format_ARGB32);
    // The scaled picture is 400 x 200 and loses 100 on each side, which leaves the blue band.
    // Scaling by the smaller ratio, 2, would put red at x = 20.
    EXPECT_TRUE(qvtest::colorAt(up, QPoint(20, 100), Qt::blue));
    EXPECT_TRUE(QVDealCommonUI::resizeImage2(QImage(), QSize(10, 10)).isNull());
    const QImage same = striped(QSize(40, 20));
    EXPECT_EQ(QVDealCommonUI::resizeImage2(same, QSize(40, 20)), same);

    const QImage stretched = QVDealCommonUI::resizeImage(striped(QSize(200, 100)), QSize(100, 100));
    ASSERT_EQ(stretched.size(), QSize(100, 100));
    // This helper ignores the proportions: the width is halved, so red still covers 0 to 24 and
    // nothing is cut.
    EXPECT_TRUE(qvtest::colorAt(stretched.convertToFormat(QImage::Format_ARGB32), QPoint(2, 50), Qt::red));

    const QByteArray best = QVDealCommonUI::compressedImageDataWithImg(striped(QSize(200, 100)), 1.0);
    const QByteArray small = QVDealCommonUI::compressedImageDataWithImg(striped(QSize(200, 100)), 0.1);
    ASSERT_GT(best.size(), 2);
    // These two bytes open every JPEG stream. The size comparison after it shows that the quality
    // argument takes effect.
    EXPECT_TRUE(best.startsWith("\xFF\xD8"));
    EXPECT_LT(small.size(), best.size());
    EXPECT_TRUE(QVDealCommonUI::compressedImageDataWithImg(QImage(), 0.5).isEmpty());

    QWidget view;
    view.resize(30, 20);
    // Without this a plain widget need not paint its palette colour, and the snapshot would have
    // nothing to compare.
    view.setAutoFillBackground(true);
    QPalette pal = view.palette();
    pal.setColor(QPalette::Window, QColor(0x12, 0x34, 0x56));
    view.setPalette(pal);
    const QImage snapshot = QVDealCommonUI::imageFromView(&view);
    ASSERT_EQ(snapshot.size(), QSize(30, 20));
    EXPECT_TRUE(qvtest::colorAt(snapshot.convertToFormat(QImage::Format_ARGB32), QPoint(15, 10), QColor(0x12, 0x34, 0x56)));

    EXPECT_EQ(QVDealCommonUI::getHeightLineWithString(QString(), 100), 0);
    const double line = QVDealCommonUI::getHeightLineWithString(QStringLiteral("价格"), 300);
    EXPECT_GT(line, 0);
    // At 60 pixels the long text must wrap to more than two lines, so its height has to exceed
    // twice that of the single line.
    EXPECT_GT(QVDealCommonUI::getHeightLineWithString(QStringLiteral("委托价格高于触发价九个价位或低于触发价二十四个价位"), 60), 2 * line);
}

} // namespace

// A trade alert hands the keyboard back to the window it answered for: the widget that held it
// holds it again and Tab goes on from there (the keys went nowhere when the platform left no
// window active after the alert).
TEST_F(DealCommonUITest, AnAlertGivesTheKeyboardBackToItsWindow)
{
    QWidget window;
    // Created before the button, so it comes first in the tab order. Tab from the button, the last
    // of the two, wraps round to it.
    auto* field = new QLineEdit(&window);
    auto* button = new QPushButton(QStringLiteral("买入"), &window);
    button->move(0, 40);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    button->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), button);

    Shown shown;
    answerWith(QStringLiteral("确认"), &shown);
    QVDealCommonUI::alertTipMessage(QStringLiteral("请输入正确的股票代码"));
    EXPECT_EQ(shown.informative, u"请输入正确的股票代码");
    // The platform may give activation back some time after the alert closes, so this waits; the
    // focus check after it relies on the window being active.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }));
    EXPECT_EQ(QApplication::focusWidget(), button);
    QTest::keyClick(button, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), field);
}
