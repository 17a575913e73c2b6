// The corporate-event pop-up (announcement rows, event blocks, the 400-point cap, the 0.6 s
// timelines) and the announcement window (rows, selection, page address, links to the browser).
#include "models/chart/ChartEventVos.h"
#include "models/chart/KLineChartRecordEntity.h"
#include "models/chart/KLineCommon.h"
#include "models/chart/RepurchaseDataVo.h"
#include "chart/overlays/QVKInfoMinesDetailWC.h"
#include "chart/overlays/QVKLineInfoMines.h"
#include "core/base/QVLocalized.h"
#include "core/base/QVUserDefaults.h"
#include "core/config/QVClientConfig.h"
#include "data/push/DelayTimeModel.h"
#include "tests/chart/ChartSkin.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVPopWindow.h"
#include "ui/web/WebPage.h"
#include "core/theme/QVAppFont.h"

#include <QFontMetrics>
#include <QImage>
#include <QTimeZone>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

// Builds a bar with count announcements. Ids count from 0 and headlines from 1, so index 5 has the
// id 00700.HK-20261205 and the headline "Notice 6". The last digit of the id is the index, not the
// day: the date is 1 December for them all. Keep count at ten or below, since index 10 would add a
// second digit to the id.
std::shared_ptr<KLineChartRecordEntity> barWithNotices(int count)
{
    auto bar = std::make_shared<KLineChartRecordEntity>();
    for (int i = 0; i < count; ++i) {
        auto b = std::make_shared<ChartBulletinVo>();
        b->vo.set_id(QStringLiteral("00700.HK-2026120%1").arg(i).toStdString());
        // Only the second announcement has a date with hyphens, so one list covers both spellings
        // the rows must cope with.
        b->vo.set_date(i == 1 ? "2026-12-01" : "20261201");
        b->vo.set_headline(QStringLiteral("Notice %1").arg(i + 1).toStdString());
        b->securityCode = QStringLiteral("00700.HK");
        b->dataType = QStringLiteral("10000");
        bar->bulletinArr << b;
    }
    return bar;
}

// Only the revenue varies, because it is the figure whose zero is shown as "--". The expected
// texts below rely on the fixed date, the 1.23 per share and the HKD.
std::shared_ptr<ChartFinreportVo> report(const char* revenue)
{
    auto f = std::make_shared<ChartFinreportVo>();
    f->vo.set_date("20261115");
    f->vo.set_eps("1.23");
    f->vo.set_totalrevenue(revenue);
    f->currency = QStringLiteral("HKD");
    return f;
}

// Serves for splits and dividends alike: the list the caller adds it to decides which it is. The
// type matters for splits, where leaving it empty is a case of its own.
std::shared_ptr<ChartDividendVo> event(const QString& message, const QString& type = {})
{
    auto d = std::make_shared<ChartDividendVo>();
    d->vo.set_date("20261020");
    d->vo.set_message(message.toStdString());
    d->type = type;
    return d;
}

// The switches go by position. The tests below turn off the first to hide reports and the second
// to hide dividends, so a reordering of the struct's fields would change what they test.
qv::KLineInfoMineSwitches allOn() { return {true, true, true, true}; }

} // namespace

// One pop-up is reused for 7, 6 and then 3 announcements, so rows left over from a longer list
// would show up as a wrong count. The 3 must stay last, as the checks after the loop read that
// state.
TEST(InfoMinesPopup, AnnouncementRowsStopAtSixWithAnEllipsis)
{
    QVKInfoMinesVC vc;
    // The last field only picks the check for row index 5: dots for a cut list, any other text for
    // a real sixth announcement, null when there is no such row. Its "20261201" is never compared
    // with the row.
    struct Case {
        int count, rows;
        const char* sixth;
    };
    const Case cases[] = {{7, 6, "......"}, {6, 6, "20261201"}, {3, 3, nullptr}};
    for (const Case& c : cases) {
        vc.infoMinesTips(barWithNotices(c.count), 1, allOn());
        EXPECT_EQ(vc.numberOfRows(), c.rows);
        // Each row takes 20 points and the frame 6 more, so 7 announcements, cut to 6 rows, give 6
        // * 20 + 6 = 126.
        EXPECT_EQ(vc.bulletinBgView()->height(), c.rows * 20 + 6);
        EXPECT_EQ(vc.selectRow(), -1);
        EXPECT_EQ(vc.hoverRow(), -1);
        if (c.sixth && std::string(c.sixth) == "......")
            EXPECT_EQ(vc.rowText(5), u"......");
        else if (c.sixth)
            EXPECT_EQ(vc.rowText(5), u"2026-12-01 Notice 6");
    }
    // 3 announcements: 66 points. A date that already has hyphens is shown as received.
    EXPECT_EQ(vc.bulletinBgView()->height(), 66);
    EXPECT_EQ(vc.rowText(1), u"2026-12-01 Notice 2");
    // Three announcements fill rows 0 to 2. Asking for row 3 gives an empty text instead of
    // reading past the list.
    EXPECT_TRUE(vc.rowText(3).isEmpty());

    // A click reports the row; the "......" row opens the sixth; beyond the rows nothing.
    std::vector<int> picked;
    vc.selectedBlock = [&](const std::shared_ptr<KLineChartRecordEntity>&, qint64 kind, int row) {
        EXPECT_EQ(kind, 1);
        picked.push_back(row);
    };
    // Nine announcements still make rows 0 to 5 only. The callback was set before this load and
    // has to survive it, since the picks below are reported through it.
    vc.infoMinesTips(barWithNotices(9), 1, allOn());
    vc.selectRowAt(5);
    vc.selectRowAt(6);
    vc.selectRowAt(-1);
    // Comparing the whole vector proves two things at once: row 5 was reported, and 6 and -1 did
    // not reach the callback.
    EXPECT_EQ(picked, std::vector<int>{5});
    vc.setHoverRow(2);
    EXPECT_EQ(vc.rowLabel(2)->textColor(), qvtest::skinColor("kTheme_t_link"));
}

TEST(InfoMinesPopup, EventBlocksShowTheirFiguresAndTitles)
{
    QVKInfoMinesVC vc;
    auto bar = std::make_shared<KLineChartRecordEntity>();
    // A revenue of "0" counts as no figure and must read "--", as must the zero buyback amount
    // below.
    bar->finReportArr << report("0");
    auto buyback = std::make_shared<RepurchaseDataVo>();
    buyback->date = QStringLiteral("20261122");
    buyback->repoAmt = QStringLiteral("0");
    buyback->repoNum = QStringLiteral("1200000");
    buyback->currency = QStringLiteral("HKD");
    bar->repurchaseArr << buyback;
    // The split list does not exist until emplace() creates it, and the next line dereferences it,
    // so this call has to come first.
    bar->splittArr.emplace();
    *bar->splittArr << event(QStringLiteral("1 share<br>into 10"), QStringLiteral("1")) << event(QStringLiteral("x"), QStringLiteral("2"))
                    << event(QStringLiteral("y"));
    // The 16 does not narrow the pop-up to one sort of event: splits, report and buyback all get
    // blocks in the same call.
    vc.infoMinesTips(bar, 16, allOn());
    const auto texts = [](QWidget* block) {
        QStringList out;
        auto labels = block->findChildren<QVLabel*>();
        // findChildren() does not return labels by position, so they are sorted from top to bottom
        // before their texts are compared. Two labels at the same height would have no fixed
        // order.
        std::sort(labels.begin(), labels.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
        for (QVLabel* l : labels)
            out << l->text();
        return out;
    };
    // Three splits, one report and one buyback make five. This is an ASSERT because the lines
    // below index the list up to 4.
    ASSERT_EQ(vc.blocks().size(), 5);
    // From the top: the three splits, the report, the buyback.
    EXPECT_EQ(texts(vc.blocks()[0]),
              (QStringList{QVLocalizedString("拆股") + ": 2026-10-20", QStringLiteral("1 share into 10")}));
    // Type "1" gave the first block its title 拆股; "2" here and the empty type in the next block
    // both fall under 合股. The first block also shows that a <br> in the message becomes a space.
    EXPECT_EQ(texts(vc.blocks()[1])[0], QVLocalizedString("合股") + ": 2026-10-20");
    EXPECT_EQ(texts(vc.blocks()[2])[0], QVLocalizedString("合股") + ": 2026-10-20");
    EXPECT_EQ(texts(vc.blocks()[3]), (QStringList{QVLocalizedString("财报") + ": 2026-11-15",
                                                   QVLocalizedString("每股收益") + " HKD 1.23",
                                                   QVLocalizedString("营收") + " --"}));
    // The quantity is expected through the same formatter, as its text may depend on the language.
    // The amount of "0" turns into "--" and drops its currency.
    EXPECT_EQ(texts(vc.blocks()[4]),
              (QStringList{QVLocalizedString("回购_infoMine") + ": 2026-11-22",
                           QVLocalizedString("回购数量_infoMine") + " " + KLineCommon::fourSignificantFigures(1200000),
                           QVLocalizedString("回购金额_infoMine") + " --"}));
    // Blocks may touch but not overlap: each must start at or below the bottom edge of the one
    // before.
    for (qsizetype i = 1; i < vc.blocks().size(); ++i)
        EXPECT_GE(vc.blocks()[i]->y(), vc.blocks()[i - 1]->y() + vc.blocks()[i - 1]->height());

    // A dividend message 2.5 block widths long takes three 16-point lines.
    QVKInfoMinesVC wide;
    auto dividendBar = std::make_shared<KLineChartRecordEntity>();
    QString text = QStringLiteral("Dividend");
    const int blockWidth = wide.documentView()->width() - 6;
    // The width is tested before a word is added, so the text ends at or just past 2.5 widths.
    // With a width of 200 it stops at the first length of 500 or more, which needs a third line.
    while (QFontMetrics(wide.font()).horizontalAdvance(text) < blockWidth * 5 / 2)
        text += QStringLiteral(" dividend");
    dividendBar->dividendtArr << event(text);
    wide.infoMinesTips(dividendBar, 256, allOn());
    ASSERT_EQ(wide.blocks().size(), 1);
    auto labels = wide.blocks()[0]->findChildren<QVLabel*>();
    std::sort(labels.begin(), labels.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
    ASSERT_EQ(labels.size(), 2);
    // The labels are sorted by height, so index 1 is the message under the title: 3 lines * 16 =
    // 48 points.
    EXPECT_EQ(labels[1]->height(), 48);
}

// Rows of an image that hold any ink (a pixel other than the fill).
int inkRows(QWidget* w)
{
    QImage image(w->size(), QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so it must be filled before rendering. White is also what
    // the loop below takes as empty, so a widget painting another background would count in full.
    image.fill(Qt::white);
    w->render(&image);
    int rows = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                // A row counts once however many pixels are inked, hence the break to the next
                // row.
                ++rows;
                break;
            }
    return rows;
}

TEST(InfoMinesPopup, AWrappedDividendMessageReadsWholeWhereverItsWordsFall)
{
    QVKInfoMinesVC vc;
    const int blockWidth = vc.documentView()->width() - 6;
    // The text is measured in a label's default font set to 12 pixels. The line counts worked out
    // here hold for the pop-up only while its message uses the same font.
    QVLabel probe;
    QFont font = probe.font();
    qv::setFontPixels(font, 12);
    const QFontMetrics fm(font);
    // Long words, under 2.9 block widths in all: three lines when the text breaks anywhere, a
    // fourth when it may break only between words.
    QString text = QStringLiteral("Distributions");
    // This loop tests the text with the next word already added, so the result stays under 2.9
    // widths. With a width of 200 it stays below 580, and three full lines could hold it.
    while (fm.horizontalAdvance(text + QStringLiteral(" Distributions")) < blockWidth * 29 / 10)
        text += QStringLiteral(" Distributions");
    // These three checks prove that the text suits the test with the fonts at hand: it needs more
    // than two lines, breaking only at spaces would exceed 48 points, and three lines fit into 48.
    // Otherwise the final comparison would prove nothing.
    ASSERT_GT(fm.horizontalAdvance(text), blockWidth * 2);
    ASSERT_GT(fm.boundingRect(QRect(0, 0, blockWidth, 100000), Qt::TextWordWrap, text).height(), 48);
    ASSERT_LE(fm.lineSpacing() * 3, 48);

    auto bar = std::make_shared<KLineChartRecordEntity>();
    bar->dividendtArr << event(text);
    vc.infoMinesTips(bar, 256, allOn());
    ASSERT_EQ(vc.blocks().size(), 1);
    auto labels = vc.blocks()[0]->findChildren<QVLabel*>();
    std::sort(labels.begin(), labels.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
    ASSERT_EQ(labels.size(), 2);
    QVLabel* message = labels[1];
    EXPECT_EQ(message->height(), 48);
    // Cut lines would show more ink once the label has room to spare.
    const int fitted = inkRows(message);
    // Only the height grows, from 48 to 112, so the text wraps as before. Counting inked rows
    // rather than comparing positions keeps the check valid even if the text moves within the
    // taller label.
    message->resize(message->width(), message->height() + 64);
    EXPECT_EQ(inkRows(message), fitted);
}

TEST(InfoMinesPopup, TallListsScrollInsideFourHundredPoints)
{
    QVKInfoMinesVC vc;
    auto bar = std::make_shared<KLineChartRecordEntity>();
    for (int i = 0; i < 7; ++i)
        bar->finReportArr << report("123456789");
    vc.infoMinesTips(bar, 16, allOn());
    // 6 + 7 x 57 + 6 x 2 + 6 = 423.
    EXPECT_EQ(vc.documentView()->height(), 423);
    // The document keeps its full 423 points while the pop-up stops at 400, which leaves 23 points
    // to reach by scrolling.
    EXPECT_EQ(vc.height(), 400);
    EXPECT_GT(vc.scrollView()->verticalScrollBar()->maximum(), 0);
    // Switched off, the reports make no blocks.
    vc.infoMinesTips(bar, 16, {false, true, true, true});
    // The same pop-up held seven blocks a moment ago, so an empty list also proves that old blocks
    // are removed.
    EXPECT_TRUE(vc.blocks().isEmpty());
}

TEST(InfoMinesPopup, OpensAfterRestAndClosesByTheTimeline)
{
    QWidget host;
    QVKLineInfoMines mines(&host);
    QDateTime now(QDate(2026, 12, 18), QTime(10, 0), QTimeZone::utc());
    // The clock reads now by reference, so assigning to it moves time for the pop-up without any
    // waiting. The delayed steps are then run by hand through delaySelector().
    mines.setClock([&] { return now; });
    const auto bar = barWithNotices(3);

    // Onto an icon, then onto another within 0.6 s: nothing shows in between.
    mines.showInfoMinesPopWindow(bar, 1, QPoint(400, 300), allOn());
    EXPECT_EQ(mines.openDelayer()->fireDate(), now.addMSecs(600));
    now = now.addMSecs(300);
    mines.showInfoMinesPopWindow(barWithNotices(7), 1, QPoint(500, 300), allOn());
    EXPECT_FALSE(mines.isOpen());
    // The second show restarts the wait instead of keeping the first one: opening is due 300 + 600
    // = 900 ms after the start, not 600.
    EXPECT_EQ(mines.openDelayer()->fireDate(), now.addMSecs(600));
    now = now.addMSecs(600);
    mines.openDelayer()->delaySelector();
    EXPECT_TRUE(mines.isOpen());
    // Announcements hang below the anchor, centred on it.
    EXPECT_EQ(mines.infoMinesPopWin()->size(), QSize(QVKInfoMinesVC::kWidth, 6 * 20 + 6));
    // The 500 is the second anchor's, so the latest show wins. The top edge lies 2 points above
    // the anchor's 300.
    EXPECT_EQ(mines.infoMinesPopWin()->pos(), QPoint(500 - QVKInfoMinesVC::kWidth / 2, 298));

    // The first close after a quiet spell is at once ...
    mines.closeInfoMinesPopWindow();
    EXPECT_FALSE(mines.isOpen());
    // ... one within 0.6 s of it waits 0.6 s, and a show before then cancels it.
    mines.showInfoMinesPopWindow(bar, 1, QPoint(400, 300), allOn());
    mines.openDelayer()->delaySelector();
    ASSERT_TRUE(mines.isOpen());
    now = now.addMSecs(200);
    mines.closeInfoMinesPopWindow();
    EXPECT_TRUE(mines.isOpen());
    // Only 200 ms have passed since the last close, so this one is put off. The 600 ms run from
    // this call, not from the earlier close.
    EXPECT_EQ(mines.closeDelayer()->fireDate(), now.addMSecs(600));
    mines.showInfoMinesPopWindow(bar, 1, QPoint(400, 300), allOn());
    EXPECT_FALSE(mines.closeDelayer()->isDelaying());
    EXPECT_TRUE(mines.isOpen());

    // Other kinds stand above the anchor; a bar whose only event is switched off shows nothing.
    auto dividendOnly = std::make_shared<KLineChartRecordEntity>();
    dividendOnly->dividendtArr << event(QStringLiteral("Cash dividend 1.00 per share"));
    now = now.addSecs(5);
    // The window is still open from the step before, so this also shows that a bar with nothing to
    // show closes it. The five seconds put the call well past the 0.6 s spell.
    mines.showInfoMinesPopWindow(dividendOnly, 256, QPoint(400, 300), {true, false, true, true});
    EXPECT_FALSE(mines.openDelayer()->isDelaying());
    EXPECT_FALSE(mines.isOpen());
    mines.showInfoMinesPopWindow(dividendOnly, 256, QPoint(400, 300), allOn());
    mines.openDelayer()->delaySelector();
    // The bottom edge sits exactly on the anchor's 300, whatever height the message needs.
    EXPECT_EQ(mines.infoMinesPopWin()->y() + mines.infoMinesPopWin()->height(), 300);
}

TEST(InfoMinesPopup, BothSkinsPaintThePopUp)
{
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        // The skin is set before the pop-up is built, so each pass checks a fresh pop-up and not a
        // change of skin while one is open.
        qvtest::useSkin(skin);
        QVKInfoMinesVC vc;
        auto bar = std::make_shared<KLineChartRecordEntity>();
        bar->finReportArr << report("123456789");
        bar->dividendtArr << event(QStringLiteral("Cash dividend 1.00 per share"));
        vc.infoMinesTips(bar, 16, allOn());
        const QString suffix = skin == QVSkinThemeManager::kWhiteSkinID ? QStringLiteral("white") : QStringLiteral("dark");
        const QImage image = qvtest::saveShot(vc, QStringLiteral("info_mines_%1.png").arg(suffix));
        EXPECT_TRUE(qvtest::colorAt(image, QPoint(vc.width() - 2, 2), qvtest::skinColor("kTheme_kline_infoform_bg"), 8));
        // geometry() is relative to the block's parent, while the image shows the whole pop-up.
        // The two agree only while the content is unscrolled and starts at the pop-up's origin.
        const QRect first = vc.blocks()[0]->geometry();
        EXPECT_TRUE(qvtest::lineColorIn(image, first, qvtest::skinColor("kTheme_t_main")));
        EXPECT_TRUE(qvtest::lineColorIn(image, first, qvtest::skinColor("kTheme_t_secondary")));
        vc.infoMinesTips(barWithNotices(7), 1, allOn());
        // The list is drawn by itself here, so that the row label's geometry can be used directly
        // as a place in the image.
        const QImage list = qvtest::saveShot(*vc.bulletinBgView(), QStringLiteral("info_mines_list_%1.png").arg(suffix));
        EXPECT_TRUE(qvtest::lineColorIn(list, vc.rowLabel(0)->geometry(), qvtest::skinColor("kTheme_t_main")));
    }
}

// ---------------------------------------------------------------- the announcement window

TEST(InfoMinesDetail, ListsSelectsAndLoadsTheAnnouncement)
{
    qvtest::useSkin(QVSkinThemeManager::kWhiteSkinID);
    // The address ends in "?id=", so the announcement's id can be appended as it is. It lives in
    // the shared configuration and must be set before the window loads a page.
    QVClientConfig::shareClientConfig().urls().setValueForKey(
        QStringLiteral("https://news.local.example:8443/pages/webCmsInfoMineDetail?id="), QStringLiteral("webCmsInfoMineDetail"));
    QVKInfoMinesDetailWC wc;
    QList<QUrl> loaded;
    // Replacing the loader keeps the test off the network and records every address asked for.
    wc.loadPage = [&](const QUrl& u) { loaded << u; };
    wc.infoMinesDetai(barWithNotices(9), 1, 5);
    // Unlike the pop-up, the window has no limit of six rows: all nine announcements are listed.
    EXPECT_EQ(wc.numberOfRows(), 9);
    EXPECT_EQ(wc.selectRow(), 5);
    ASSERT_EQ(loaded.size(), 1);
    EXPECT_EQ(loaded[0].toString(), u"https://news.local.example:8443/pages/webCmsInfoMineDetail?id=00700.HK-20261205"
                                    u"&stockCode=00700.HK&dataType=10000");
    EXPECT_EQ(wc.rowDate(0)->text(), u"2026-12-01");
    EXPECT_EQ(wc.rowDate(1)->text(), u"2026-12-01"); // already hyphenated
    EXPECT_EQ(wc.rowTitle(8)->text(), u"Notice 9");
    const QColor selected = qvtest::skinColor("kTheme_grid_selected");
    EXPECT_EQ(wc.rowView(5)->backgroundColor(), selected);
    // Selecting a row has three effects, checked below: the old row loses its background, the new
    // one gains it, and one more page is loaded.
    wc.tableViewSelectionDidChange(2);
    EXPECT_NE(wc.rowView(5)->backgroundColor(), selected);
    EXPECT_EQ(wc.rowView(2)->backgroundColor(), selected);
    EXPECT_EQ(loaded.size(), 2);
    // An index beyond the list selects nothing and keeps the page.
    wc.infoMinesDetai(barWithNotices(3), 1, 4);
    EXPECT_EQ(wc.selectRow(), -1);
    EXPECT_EQ(loaded.size(), 2);
    wc.infoMinesDetai(barWithNotices(3), 1, 0);
    // The first part of the query is the id. It ends in 0 because the ids count from 0, so this is
    // the first announcement.
    EXPECT_EQ(loaded.last().query().section(u'&', 0, 0), u"id=00700.HK-20261200");
}

TEST(InfoMinesDetail, TheListKeepsItsWidthAndThePageTakesTheRestOnResize)
{
    QVKInfoMinesDetailWC wc;
    wc.loadPage = [](const QUrl&) {};
    wc.infoMinesDetai(barWithNotices(3), 1, 0);
    // Qt holds back the resize event of a hidden widget until it is shown. Without show() the
    // geometry read right after resize() could be out of date.
    wc.show();
    for (const QSize size : {QSize(1200, 800), QSize(700, 420)}) {
        wc.resize(size);
        auto* page = wc.findChild<QWidget*>(QStringLiteral("infoMinesPage"));
        auto* list = wc.findChild<QWidget*>(QStringLiteral("infoMinesList"));
        ASSERT_TRUE(page && list);
        EXPECT_EQ(list->geometry(), QRect(0, 0, QVKInfoMinesDetailWC::kListWidth, size.height()));
        // One point stays free between list and page, so the widths add up: kListWidth + 1 + page
        // = the window's width.
        EXPECT_EQ(page->geometry(), QRect(QVKInfoMinesDetailWC::kListWidth + 1, 0,
                                          size.width() - QVKInfoMinesDetailWC::kListWidth - 1, size.height()));
    }
}

TEST(InfoMinesDetail, OnlyLinksOfTheOriginGoToTheBrowser)
{
    QVClientConfig::shareClientConfig().urls().setValueForKey(
        QStringLiteral("https://news.local.example:8443/pages/webCmsInfoMineDetail?id="), QStringLiteral("webCmsInfoMineDetail"));
    // A stored origin would take precedence over the one in the page address, so it is cleared
    // before the table is checked.
    QVUserDefaults::standardUserDefaults().removeObjectForKey(QVKInfoMinesDetailWC::kBrowserOriginKey);
    QVKInfoMinesDetailWC wc;
    QList<QUrl> browser;
    wc.openInBrowser = [&](const QUrl& u) { browser << u; };
    struct Case {
        const char* url;
        bool toBrowser;
    };
    // A link matches on scheme, host and port together, not on containing the address somewhere.
    // Capitals in the host make no difference. The https link without a port means 443, not 8443,
    // and is refused, as is one that adds a user name.
    const Case cases[] = {
        {"https://news.local.example:8443/pages/list?code=1", true},
        {"https://NEWS.local.example:8443/other", true},
        {"https://evil.example/?next=https://news.local.example:8443/", false},
        {"https://news.local.example.evil.example:8443/", false},
        {"http://news.local.example:8443/", false},
        {"https://news.local.example/", false},
        {"https://user@news.local.example:8443/", false},
        {"javascript:alert('https://news.local.example:8443/')", false},
        {"file:///etc/passwd", false},
    };
    for (const Case& c : cases) {
        browser.clear();
        // The result is true when the link is not handed to the browser, so the return value and
        // the browser list must always disagree: false with one entry, or true with none.
        const bool stays = wc.pageLinkRequested(QUrl(QString::fromLatin1(c.url)));
        EXPECT_EQ(stays, !c.toBrowser) << c.url;
        EXPECT_EQ(browser.size(), c.toBrowser ? 1 : 0) << c.url;
    }
    // A configured origin replaces the page's own.
    QVUserDefaults::standardUserDefaults().setObjectForKey(QStringLiteral("https://help.local.example"),
                                                           QVKInfoMinesDetailWC::kBrowserOriginKey);
    // The configured origin has no port, so https with its default port matches. The next line
    // shows that it takes the place of the page's origin and is not added to it.
    EXPECT_FALSE(wc.pageLinkRequested(QUrl(QStringLiteral("https://help.local.example/a"))));
    EXPECT_TRUE(wc.pageLinkRequested(QUrl(QStringLiteral("https://news.local.example:8443/a"))));
    // The setting is shared, so it is removed again to keep it from reaching tests that run later.
    QVUserDefaults::standardUserDefaults().removeObjectForKey(QVKInfoMinesDetailWC::kBrowserOriginKey);
}
