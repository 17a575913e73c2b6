// The upcoming-events strip: event kinds and their icons, up to five icons and the first event's
// text, the pop-up list hanging below it (five rows high, scrolling beyond), the answer rules
// (late answers for another security and unusable answers change nothing), and the hover delays
// that open and close the list.
#include "quote/related/QVCompanyAdvanceNotice.h"

#include "tests/ui/controls/ControlTestSupport.h"
#include "core/theme/QVAppFont.h"

#include <QFontMetrics>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <gtest/gtest.h>

namespace companyeventstest {

// Drives one strip with hand-made answers instead of a back end: events are built as JSON objects,
// wrapped in an answer and passed to acceptAnswer(), after which the tests read the parsed items,
// the strip's rectangles and the pop-up list. A request has to come first, because an answer
// counts only for the security last requested; the fixture asks for 00700.HK, and a test that
// answers for another security asks for that one before. Icon rectangles are polled after an
// answer rather than read at once. Tests that change the skin set the white one again at their
// end.
QJsonObject event(const QString& code, const QString& kind, const QString& name, const QString& content)
{
    return {{QStringLiteral("stockCode"), code},
            {QStringLiteral("subEventCode"), kind},
            {QStringLiteral("subEventName"), name},
            {QStringLiteral("content"), content},
            {QStringLiteral("changeStockCode"), QString()}};
}

// The events must be an array directly under "data"; an object holding the same array under "list"
// is one of the answers refused further down.
QJsonObject answer(const QJsonArray& events)
{
    return {{QStringLiteral("data"), events}};
}

// Each test starts with a shown strip, 300 wide, that is waiting for the events of 00700.HK; what
// it reports to its owner gathers in backs.
class CompanyEventsStrip : public ::testing::Test {
protected:
    void SetUp() override
    {
        controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
        strip = std::make_unique<QVCompanyAdvanceNotice>();
        strip->resize(300, QVCompanyAdvanceNotice::kStripHeight);
        // One string per report, code and event count, so seven events read "00700.HK:7" and the
        // size of backs tells how often the owner was called.
        strip->setNoticeListBack([this](const QString& code, const QJsonArray& events) {
            backs << code + u':' + QString::number(events.size());
        });
        strip->show();
        // The pop-up's place is compared in global coordinates, so the window has to be up first.
        // A failure here is fatal and keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(strip.get()));
        // The request needs a data type; with no host answering, the answer is handed in.
        strip->reqAdvanceNotice(QVStockItem::itemWithCode(QStringLiteral("00700.HK"), QStringLiteral("晔棹控股"),
                                                          QStringLiteral("10000")));
    }
    // Members are destroyed in reverse order, so backs would go before the strip whose callback
    // writes to it. Resetting here ends the strip while backs still lives.
    void TearDown() override { strip.reset(); }

    // Two events more than the strip has icons and the list has visible rows. The order matters:
    // the first text, "12-20 事件内容", is the one the strip shows, and the fifth kind, 501, gives the
    // last icon drawn.
    QJsonArray seven() const
    {
        const char* kinds[] = {"201", "203", "202", "101", "501", "506", "999"};
        QJsonArray out;
        for (int i = 0; i < 7; ++i)
            out.append(event(QStringLiteral("00700.HK"), QString::fromLatin1(kinds[i]), QStringLiteral("事件%1").arg(i),
                             QStringLiteral("12-%1 事件内容").arg(20 + i)));
        return out;
    }

    std::unique_ptr<QVCompanyAdvanceNotice> strip;
    QStringList backs;
};

TEST_F(CompanyEventsStrip, KindsAndIcons)
{
    struct Case {
        const char* code;
        qint64 kind;
        const char* icon;
    };
    // Codes are matched whole, not by their beginning: "2010" gives 0 although "201" gives 1.
    // Different codes may share a kind, as 101 and 102 do with 4, and kinds 9, 10 and 0 share one
    // icon.
    const Case cases[] = {{"201", 1, "QVStock_advNotice_dividend"},      {"203", 2, "QVStock_advNotice_stock_split"},
                          {"202", 3, "QVStock_advNotice_partnership"},   {"101", 4, "QVStock_advNotice_financial"},
                          {"102", 4, "QVStock_advNotice_financial"},     {"501", 5, "QVStock_advNotice_Issue_price"},
                          {"502", 9, "QVStock_advNotice_action"},        {"506", 9, "QVStock_advNotice_action"},
                          {"601", 10, "QVStock_advNotice_action"},       {"2010", 0, "QVStock_advNotice_action"},
                          {"", 0, "QVStock_advNotice_action"}};
    for (const Case& c : cases) {
        EXPECT_EQ(QVCompanyAdvanceNotice::noticeTypeWithCode(QString::fromLatin1(c.code)), c.kind) << c.code;
        EXPECT_EQ(QVCompanyAdvanceNotice::imageWithNoticeType(c.kind), QString::fromLatin1(c.icon)) << c.code;
    }
}

TEST_F(CompanyEventsStrip, SevenEventsShowFiveIconsTheFirstTextAndAScrollingList)
{
    strip->acceptAnswer(answer(seven()));
    // Checked without waiting: the owner is told inside acceptAnswer(), and of all seven events,
    // not only the five with icons.
    EXPECT_EQ(backs, QStringList{QStringLiteral("00700.HK:7")});
    QTRY_COMPARE(strip->iconRects().size(), 5);
    // Icons are 16 square, centred in the strip's height and 18 apart from x = 10, so their left
    // edges are 10, 28, 46, 64 and 82.
    const int y = (QVCompanyAdvanceNotice::kStripHeight - 16) / 2;
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(strip->iconRects()[i], QRect(10 + 18 * i, y, 16, 16));
    EXPECT_EQ(strip->iconNames().last(), QStringLiteral("QVStock_advNotice_Issue_price"));
    EXPECT_EQ(strip->text(), QStringLiteral("12-20 事件内容"));
    // The fifth icon starts at 82 and is 16 wide, so the text begins at 98, directly behind it.
    EXPECT_EQ(strip->labelRect().left(), 10 + 18 * 4 + 16);

    strip->showNoticeListPopWin();
    ASSERT_TRUE(strip->noticeListPopWin() && strip->noticeListPopWin()->isOpen());
    QVCompanyAdvanceNoticeList* list = strip->noticeListVc();
    EXPECT_EQ(list->rowCount(), 7);
    // A row is its text's height plus 34. With a text 17 high a row is 51, the visible list 5 * 51
    // = 255 and the widget inside it 7 * 51 = 357; the two rows between them are what scrolls.
    const int row = int(strip->arrNoticeList().first().tipDescHeight) + 34;
    EXPECT_EQ(list->size(), QSize(360, 5 * row));
    EXPECT_EQ(list->widget()->height(), 7 * row);
    // Hanging below the strip, 10 points in.
    EXPECT_EQ(strip->noticeListPopWin()->geometry().topLeft(), strip->mapToGlobal(QPoint(10, strip->height())));

    // Rows alternate white and light grey.
    const QImage rows = qvtest::renderWidget(*list->widget());
    // Sampled near the right edge and just under each row's top, where these short texts do not
    // reach.
    EXPECT_TRUE(qvtest::colorAt(rows, QPoint(350, 2), QColor(Qt::white)));
    EXPECT_TRUE(qvtest::colorAt(rows, QPoint(350, row + 2), QColor(249, 249, 249)));
}

TEST_F(CompanyEventsStrip, OneShortEventWithoutNameKeepsItsIconAndText)
{
    strip->acceptAnswer(answer({event(QStringLiteral("00700.HK"), QStringLiteral("201"), QString(), QStringLiteral("派息"))}));
    const QVAdvanceNoticeItem& item = strip->arrNoticeList().first();
    EXPECT_TRUE(item.subEventName.isEmpty());
    EXPECT_EQ(item.showTipDesc, QStringLiteral("派息"));
    QTRY_COMPARE(strip->iconNames(), QStringList{QStringLiteral("QVStock_advNotice_dividend")});
    EXPECT_EQ(strip->text(), QStringLiteral("派息"));
    // One line of text at 12 points: its row, and the list at least 50 high.
    QFont f;
    qv::setFontPixels(f, 12);
    // The height of 1000 is only room to wrap in; the width of 320 decides the number of lines.
    // The item keeps the measured height rounded up.
    const double line = QFontMetrics(f).boundingRect(QRect(0, 0, 320, 1000), Qt::TextWordWrap, item.showTipDesc).height();
    EXPECT_EQ(item.tipDescHeight, std::ceil(line));
    strip->showNoticeListPopWin();
    // The text part counts as at least 16, so a row is never under 50: a text 15 high gives 16 +
    // 34 = 50, one 18 high gives 52.
    const double row = qMax(item.tipDescHeight, 16.0) + 34;
    EXPECT_EQ(strip->noticeListVc()->_cellHeightForRow(0), row);
    EXPECT_EQ(strip->noticeListVc()->height(), int(qMax(row, 50.0)));
    // With one event, row 1 does not exist; it gets a plain 16, without the 34 added to real rows.
    EXPECT_EQ(strip->noticeListVc()->_cellHeightForRow(1), 16); // outside the list
}

TEST_F(CompanyEventsStrip, UnusableAndLateAnswersChangeNothing)
{
    strip->acceptAnswer(answer(seven()));
    QTRY_COMPARE(strip->iconRects().size(), 5);
    // Each is unusable in its own way: not an object, no "data", an empty array, an object where
    // the array belongs, and an event of another security. None may clear the seven events or call
    // the owner again.
    const QJsonValue unusable[] = {QJsonValue(QStringLiteral("text")),
                                   QJsonObject{},
                                   QJsonObject{{QStringLiteral("data"), QJsonArray()}},
                                   QJsonObject{{QStringLiteral("data"), QJsonObject{{QStringLiteral("list"), seven()}}}},
                                   answer({event(QStringLiteral("AAPL"), QStringLiteral("201"), QStringLiteral("x"),
                                                 QStringLiteral("y"))})};
    for (const QJsonValue& a : unusable)
        strip->acceptAnswer(a);
    EXPECT_EQ(strip->arrNoticeList().size(), 7);
    EXPECT_EQ(backs.size(), 1);

    // A switch to a security without events: the pop-up closes at once and the strip empties;
    // the old security's answer arriving now is dropped.
    strip->showNoticeListPopWin();
    // The list has to be open here, or the check after the switch would pass without showing that
    // the switch closes it.
    ASSERT_TRUE(strip->noticeListPopWin()->isOpen());
    strip->reqAdvanceNotice(QVStockItem::itemWithCode(QStringLiteral("AAPL"), QStringLiteral("卡德拉"),
                                                      QStringLiteral("20000")));
    EXPECT_FALSE(strip->noticeListPopWin()->isOpen());
    EXPECT_TRUE(strip->arrNoticeList().isEmpty());
    EXPECT_TRUE(strip->iconRects().isEmpty());
    strip->acceptAnswer(answer(seven()));
    EXPECT_TRUE(strip->arrNoticeList().isEmpty());
    // The count is still that of the first answer: neither the switch nor the dropped answer is
    // reported, not even as an empty list.
    EXPECT_EQ(backs.size(), 1);
}

TEST_F(CompanyEventsStrip, HoverOpensAfterItsDelayAndLeavingCloses)
{
    strip->acceptAnswer(answer(seven()));
    // Passing over: the pending show is cancelled, nothing opens.
    strip->hoverEntered();
    EXPECT_TRUE(strip->isShowPending());
    strip->hoverExited();
    EXPECT_FALSE(strip->isShowPending());
    // No pop-up object exists yet, so a cancelled hover has not built one either.
    EXPECT_FALSE(strip->noticeListPopWin());

    strip->hoverEntered();
    // The pointer is tested before isOpen() because the pop-up is still null while the show delay
    // runs.
    QTRY_VERIFY(strip->noticeListPopWin() && strip->noticeListPopWin()->isOpen());
    // Into the list within the close delay: it stays open.
    strip->hoverExited();
    EXPECT_TRUE(strip->isClosePending());
    // On the way from strip to list the pointer leaves the strip first, which starts the close
    // delay. Entering the list has to cancel it, or the list would close under the pointer.
    strip->noticeListVc()->hoverEnterBlock();
    EXPECT_FALSE(strip->isClosePending());
    // Leaving the list is enough to close it; the strip gets no second hoverExited().
    strip->noticeListVc()->hoverExitBlock();
    QTRY_VERIFY(!strip->noticeListPopWin()->isOpen());
}

TEST_F(CompanyEventsStrip, ACodeChangeLinksItsNewCodeInTheStripAndTheList)
{
    QJsonObject change = event(QStringLiteral("00700.HK"), QStringLiteral("601"), QStringLiteral("更改代码"),
                               QStringLiteral("01-10 起证券代码更改为"));
    change.insert(QStringLiteral("changeStockCode"), QStringLiteral("00701.HK"));
    // The new code is read only for a code change.
    QJsonObject dividend = event(QStringLiteral("00700.HK"), QStringLiteral("201"), QStringLiteral("派息"),
                                 QStringLiteral("一段足够长的派息说明，让这一行的文字在列表中换行显示出来，看看链接的位置"));
    dividend.insert(QStringLiteral("changeStockCode"), QStringLiteral("00702.HK"));
    // The change goes first because the strip shows the first event's text, and its link belongs
    // to that event.
    strip->acceptAnswer(answer({change, dividend}));
    ASSERT_EQ(strip->arrNoticeList().size(), 2);
    EXPECT_EQ(strip->arrNoticeList()[0].stockChangeCode, QStringLiteral("00701.HK"));
    EXPECT_TRUE(strip->arrNoticeList()[1].stockChangeCode.isEmpty());

    // The strip: the link follows the text and fills the rest of its width.
    QTRY_VERIFY(!strip->codeBtnRect().isEmpty());
    EXPECT_EQ(strip->codeBtnTitle(), QStringLiteral("00701.HK"));
    // QRect::right() is the last column inside the rectangle, so + 1 means the link touches the
    // text with neither gap nor overlap.
    EXPECT_EQ(strip->codeBtnRect().left(), strip->labelRect().right() + 1);
    EXPECT_EQ(strip->codeBtnRect().right(), strip->width() - 1);
    QStringList opened;
    strip->showNoticeListPopWin();
    // Set once the list exists; from here a click on a link only adds its code to opened.
    strip->noticeListVc()->codeBtnClickEvent = [&opened](const QString& code) { opened << code; };

    // The list: only the code-change row has a link, right after its text, inside the row.
    QVCompanyAdvanceNoticeList* list = strip->noticeListVc();
    const QRect link = list->codeBtnRect(0);
    ASSERT_FALSE(link.isEmpty());
    // Texts in the list start at x = 34, so a text 200 wide puts its link at 234.
    EXPECT_EQ(link.left(), 34 + list->detailWidth(0));
    EXPECT_LE(link.right(), QVCompanyAdvanceNoticeList::kWidth - 1);
    EXPECT_TRUE(list->codeBtnRect(1).isEmpty());
    // A row without a link leaves its text the full width.
    EXPECT_EQ(list->detailWidth(1), QVAdvanceNoticeItem::kTextWidth);
    QTest::mouseClick(list->widget(), Qt::LeftButton, {}, link.center());
    QTest::mouseClick(list->widget(), Qt::LeftButton, {}, list->rowRect(1).center());
    // Exactly one entry shows both that the link's click arrived and that the click on the
    // dividend row opened nothing.
    EXPECT_EQ(opened, QStringList{QStringLiteral("00701.HK")});

    // The link in the strip is drawn in the link colour of either skin.
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        controltest::useSkin(skin);
        const QImage shot = qvtest::renderWidget(*strip);
        // Read after useSkin(), so that it is the colour of the skin just set.
        const QColor linkColour = controltest::skin("kTheme_t_link");
        bool found = false;
        const QRect r = strip->codeBtnRect();
        // One matching pixel is enough, since where the glyphs fall depends on the font; the
        // search covers the link's first 60 columns and stops at the first hit.
        for (int x = r.left(); x < r.left() + 60 && !found; ++x)
            for (int y = r.top(); y <= r.bottom() && !found; ++y)
                found = qvtest::colorAt(shot, QPoint(x, y), linkColour, 40);
        EXPECT_TRUE(found) << skin;
    }
    controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);

    // A switch of security drops the link.
    strip->reqAdvanceNotice(QVStockItem::itemWithCode(QStringLiteral("AAPL"), QStringLiteral("卡德拉"),
                                                      QStringLiteral("20000")));
    EXPECT_TRUE(strip->codeBtnRect().isEmpty());
}

// A code change with other events' icons before it in a column-wide strip: the new code, the
// point of the notice, shows whole at the strip's end; the text before it gives way.
TEST_F(CompanyEventsStrip, TheNewCodeShowsWholeWhereTheTextFillsTheStrip)
{
    // The fixture asked for 00700.HK, so without this request the BABA answer would be dropped.
    strip->reqAdvanceNotice(QVStockItem::itemWithCode(QStringLiteral("BABA"), QStringLiteral("璇骁集团"),
                                                      QStringLiteral("20000")));
    QJsonObject change = event(QStringLiteral("BABA"), QStringLiteral("601"), QStringLiteral("更改代码"),
                               QStringLiteral("2027-01-31 起证券代码由 BABA 更改为"));
    change.insert(QStringLiteral("changeStockCode"), QStringLiteral("BABD"));
    QJsonArray events{change};
    // With the change these make five events and fill all five icon places. The icons end at 98,
    // so a strip 220 wide has 122 left for text and code together.
    for (const char* kind : {"201", "101", "502", "203"})
        events.append(event(QStringLiteral("BABA"), QString::fromLatin1(kind), QStringLiteral("事件"),
                            QStringLiteral("2027-02-10 事件内容")));
    strip->acceptAnswer(answer(events));
    QTRY_COMPARE(strip->iconRects().size(), 5);
    QFont twelve;
    qv::setFontPixels(twelve, 12);
    // Measured rather than written as a number, because the width depends on the font found at run
    // time.
    const int code = QFontMetrics(twelve).horizontalAdvance(QStringLiteral("BABD"));
    for (const int width : {220, 260, 300, 420}) {
        SCOPED_TRACE(width);
        strip->resize(width, QVCompanyAdvanceNotice::kStripHeight);
        // Gives the event loop a turn, so that work queued by the resize is done before the
        // rectangles are read.
        QTest::qWait(0);
        const QRect link = strip->codeBtnRect();
        ASSERT_FALSE(link.isEmpty());
        EXPECT_EQ(strip->codeBtnTitle(), QStringLiteral("BABD"));
        EXPECT_GE(link.width(), code) << "the new code is cut";
        EXPECT_LE(link.right(), width - 1);
        // The text may shrink for the code but must not vanish, even at 220.
        EXPECT_GT(strip->labelRect().width(), 0);
        EXPECT_LE(strip->labelRect().right(), link.left() - 1) << "the text runs under the code";
    }
}

TEST_F(CompanyEventsStrip, StripBackgroundFollowsTheSkin)
{
    strip->acceptAnswer(answer(seven()));
    QTRY_COMPARE(strip->iconRects().size(), 5);
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        controltest::useSkin(skin);
        const QImage shot = qvtest::renderWidget(*strip);
        // The top right corner is clear of the icons and of the short first text, so the pixel
        // shows the bare background.
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(strip->width() - 2, 2), controltest::skin("kTheme_kmain_bg"))) << skin;
    }
    controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
}

} // namespace companyeventstest
