// The CCASS statistics page: dates handed to its panels, the refresh on every fourth tick, the one
// highlighted row across the five ranking panels and the notices, and its framed areas in both
// skins. Every panel's requests are captured.
#include "analysis/ccass/QVCountingStatisticsViewController.h"
#include "data/theme/QVSkinThemeManager.h"
#include "proto/buyback_short_sell.pb.h"
#include "proto/ccass.pb.h"
#include "tests/analysis/ccass/CcassTestSupport.h"
#include "tests/support/WidgetProbe.h"
#include "tests/ui/controls/ControlTestSupport.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVTipsButton.h"
#include "ui/controls/TipsWindow.h"
#include "core/base/QVLocalized.h"

#include <QFontMetricsF>

#include <gtest/gtest.h>

#include <map>

using ccasstest::SentLog;

namespace {

// Row 0 is 00700 and each later row is 00005, so holdingChanges(3) gives 00700, 00005, 00005. The
// differing first code lets a test see from the chart's security whether row 0 or a later row was
// picked. The codes carry no market suffix, while the data centre's entries are keyed with ".HK".
ShareholdingChangeListResponse holdingChanges(int count)
{
    ShareholdingChangeListResponse a;
    // All rows go into a single group. The message owns the group, so the pointer is good only
    // while the message lives.
    GroupChange* g = a.add_groupchange();
    for (int i = 0; i < count; ++i) {
        Change* c = g->add_change();
        c->set_sharecode(i == 0 ? "00700" : "00005");
        c->set_stake("0.1");
    }
    return a;
}

// The answer is complete in one page: the total count equals the number of rows. A count of 0
// gives a valid but empty answer, which a test uses to clear the list.
MarketPositionChangeResponse notices(int count)
{
    MarketPositionChangeResponse a;
    for (int i = 0; i < count; ++i) {
        PositionChange* c = a.add_positionchange();
        c->set_stockcode("00005");
        c->set_holdingdate("2024-05-10");
        c->set_level("L1");
        c->set_type("T1");
    }
    a.set_totalcount(count);
    a.set_pageno(1);
    return a;
}

class CcassStatisticsPage : public ::testing::Test {
protected:
    std::unique_ptr<QVCountingStatisticsViewController> page;
    // One log for each ranking panel, created on first lookup. The senders keep a pointer to their
    // log, which works because std::map does not move its entries when others are added.
    std::map<QObject*, SentLog> logs;
    SentLog transfers;
    // The trading probe reads this through the fixture at each call, so a test can change it after
    // the page is built.
    bool trading = false;

    void SetUp() override
    {
        controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
        // The reset comes before the two securities are added, and both are in place before the
        // page is built.
        QVDataCenter::resetForTesting();
        ccasstest::addStock(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股"));
        ccasstest::addStock(QStringLiteral("00005.HK"), QStringLiteral("汇丰控股"));
        page = std::make_unique<QVCountingStatisticsViewController>();
        // The senders are replaced before a test sets dates, so the requests those dates cause
        // land in the logs instead of going to the socket.
        for (QVCountingRankingBaseViewController* p : page->rankingPanels())
            p->setSender(logs[p].sender());
        page->stockTransferPromptVc()->model()->setSender(transfers.sender());
        page->setTradingProbe([this] { return trading; });
        page->resize(1400, 700);
        page->show();
    }
    SentLog& logOf(QVCountingRankingBaseViewController* p) { return logs[p]; }
    // Counts the ranking panels' requests only. The notices have their own log and are compared
    // separately.
    qsizetype rankingRequests()
    {
        qsizetype n = 0;
        for (auto& [panel, log] : logs)
            n += log.sent.size();
        return n;
    }
    // Replies to the panel's latest request, echoing its type and id. The panel must already have
    // asked for something, because last() needs a non-empty list.
    void answer(QVCountingRankingBaseViewController* p, const google::protobuf::Message& payload)
    {
        const ccasstest::Sent& s = logOf(p).sent.last();
        p->pbRankingCallback(s.type, ccasstest::answer(payload, s.id));
    }
    // Hands the reply straight to the model under the id of the latest notices request, so at
    // least one must have been sent. With no newer request the same id is answered again.
    void answerNotices(int count)
    {
        page->stockTransferPromptVc()->model()->pbRequestDataListCallback(
            ccasstest::answer(notices(count), transfers.sent.last().id));
    }
};

} // namespace

TEST_F(CcassStatisticsPage, DatesGoToThePanelsAndEmptyListsAreIgnored)
{
    // The baseline is taken here so that the checks count only what the date calls add, whatever
    // was asked while the page was set up.
    const qsizetype before = transfers.sent.size();
    page->setDateArray({});
    EXPECT_TRUE(page->dateArray().isEmpty());
    EXPECT_EQ(transfers.sent.size(), before);

    page->setDateArray({"2024/05/10"});
    for (QVCountingRankingBaseViewController* p : {page->addRankingVc(), page->reduceRankVc(), page->hollowRankingVc(),
                                                   page->repoRankVc()})
        EXPECT_EQ(p->dateArray(), QStringList{"2024/05/10"}) << p->vcType();
    // The top five panel takes no date list, only the last trading date as a string.
    EXPECT_TRUE(page->top5Vc()->dateArray().isEmpty());
    EXPECT_EQ(page->top5Vc()->lastTradDateStr(), u"2024/05/10");
    EXPECT_EQ(transfers.sent.size(), before + 1) << "the notices are asked again";
    // Dates are held with slashes but sent with dashes: 2024/05/10 goes out as 2024-05-10.
    EXPECT_EQ(logOf(page->addRankingVc()).last(ShareholdingChangeListRequestMsgType)->as<ShareholdingChangeListRequest>().tradedate(),
              "2024-05-10");
    EXPECT_EQ(logOf(page->repoRankVc()).count(HkBuyBackListRequestMsgType), 1);

    // The hollow panel keeps this second list apart from dateArray, which was filled above. An
    // empty list leaves it as it was.
    page->setHollowDateArray({});
    EXPECT_TRUE(page->hollowRankingVc()->hollowDateArray().isEmpty());
    page->setHollowDateArray({"2024/05/03"});
    EXPECT_EQ(page->hollowRankingVc()->hollowDateArray(), QStringList{"2024/05/03"});
    EXPECT_EQ(page->top5Vc()->tipBtn()->text(), u"Top5占比=100%*前5名占比之和/(CCASS占比-不记名投资者占比)");
    EXPECT_TRUE(page->top5Vc()->tipBtn()->isVisibleTo(page->top5Vc()));
}

TEST_F(CcassStatisticsPage, EveryFourthTickAsksWhatIsEmpty)
{
    page->setDateArray({"2024/05/10", "2024/05/09"});
    page->setHollowDateArray({"2024/05/03"});
    // One ranking panel and the notices get rows, and the other four panels stay unanswered. That
    // split gives the counts below.
    answer(page->addRankingVc(), holdingChanges(3));
    answerNotices(2);
    const qsizetype ranking = rankingRequests();
    const qsizetype notes = transfers.sent.size();
    // These are the counts around 4 that are not multiples of it, and none may cause a request.
    for (qint64 count : {1, 2, 3, 5, 6, 7})
        page->timerEventWithReloadCount(count);
    EXPECT_EQ(rankingRequests(), ranking);
    EXPECT_EQ(transfers.sent.size(), notes);

    // Count 4: the four empty panels ask again, the one with rows does not; the notices hold rows.
    page->timerEventWithReloadCount(4);
    EXPECT_EQ(rankingRequests(), ranking + 4);
    EXPECT_EQ(logOf(page->addRankingVc()).sent.size(), 1);
    EXPECT_EQ(transfers.sent.size(), notes);
    // In trading hours every panel is ticked, still only the empty ones ask.
    trading = true;
    page->timerEventWithReloadCount(8);
    // Four requests came from tick 4 and four more from tick 8. The same panels ask again although
    // their earlier requests are still unanswered.
    EXPECT_EQ(rankingRequests(), ranking + 8);
    // Notices gone: the tick asks for them again.
    answerNotices(0);
    page->timerEventWithReloadCount(12);
    EXPECT_EQ(transfers.sent.size(), notes + 1);
}

TEST_F(CcassStatisticsPage, OneHighlightedRowAcrossTheSixLists)
{
    page->setDateArray({"2024/05/10", "2024/05/09"});
    answer(page->addRankingVc(), holdingChanges(3));
    answer(page->reduceRankVc(), holdingChanges(3));
    answerNotices(3);
    QVCountingRankingBaseViewController* add = page->addRankingVc();
    QVCountingRankingBaseViewController* reduce = page->reduceRankVc();
    // Nothing was clicked: the row was chosen when the answer arrived. The decrease panel's
    // answer, which came later, did not take the highlight over.
    EXPECT_EQ(add->currentSelecRow(), 0) << "the increase panel picks its first row";
    EXPECT_EQ(page->timeSharingChartVc()->stock()->securityCode(), u"00700.HK");
    EXPECT_EQ(page->lastSelectVc(), add);

    // A pick in another panel clears the first one's highlight.
    reduce->tableView()->selectRow(2);
    // Row 2 is 00005, so the chart moving away from 00700 shows that the pick reached it as well.
    EXPECT_EQ(add->currentSelecRow(), QVCountingRankingBaseViewController::kNoRow);
    EXPECT_EQ(reduce->currentSelecRow(), 2);
    EXPECT_EQ(page->lastSelectVc(), reduce);
    EXPECT_EQ(page->timeSharingChartVc()->stock()->securityCode(), u"00005.HK");
    // Another row of the same panel: the panel alone moves its highlight.
    reduce->tableView()->selectRow(0);
    EXPECT_EQ(reduce->currentSelecRow(), 0);
    EXPECT_EQ(page->lastSelectVc(), reduce);

    // A notice clears the ranking highlight.
    QVStockTransferPromptViewController* list = page->stockTransferPromptVc();
    list->tableView()->selectRow(1);
    EXPECT_EQ(reduce->currentSelecRow(), QVCountingRankingBaseViewController::kNoRow);
    EXPECT_EQ(list->currentSelecRow(), 1);
    // The page remembers either a ranking panel or the notices list as the last selection. Setting
    // one empties the other, here and in the reverse step below.
    EXPECT_TRUE(page->lastSelecTransfertVc());
    EXPECT_FALSE(page->lastSelectVc());

    // A ranking pick clears the notice, which stays clear after the notices come again.
    add->tableView()->selectRow(1);
    EXPECT_EQ(list->currentSelecRow(), QVStockTransferPromptViewController::kNoRow);
    EXPECT_FALSE(page->lastSelecTransfertVc());
    EXPECT_EQ(page->lastSelectVc(), add);
    // The same three notices are loaded again. The reload must neither restore the old highlight
    // nor disturb the ranking row.
    list->refreshData();
    answerNotices(3);
    EXPECT_EQ(list->currentSelecRow(), QVStockTransferPromptViewController::kNoRow);
    EXPECT_EQ(add->currentSelecRow(), 1);
}

TEST_F(CcassStatisticsPage, FramedAreasInBothSkins)
{
    for (const int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        // The page already exists, so this also checks that a live page repaints when the skin
        // changes. The shot has to be taken after the switch.
        controltest::useSkin(skin);
        QVSkinThemeManager& skins = QVSkinThemeManager::shareSkinManager();
        const QImage shot = qvtest::saveShot(*page, QStringLiteral("ccass_statistics_%1.png").arg(skin));
        const QRect area = page->addRankingVc()->parentWidget()->geometry();
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(area.center().x(), area.top()), skins.colorForName("kTheme_f_main"), 6))
            << skin;
        // QRect::bottom() is the last row inside the rectangle, so with top 0 and height 100 the
        // sample is at y = 96, within the frame.
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(area.center().x(), area.bottom() - 3), skins.colorForName("kTheme_kmain_bg"), 6))
            << skin;
        // The notices' header band and its title.
        const QRect notes = page->stockTransferPromptVc()->geometry().translated(
            page->stockTransferPromptVc()->parentWidget()->pos());
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(notes.right() - 4, notes.top() + 4), skins.colorForName("kTheme_kmain_bg2"), 6))
            << skin;
    }
    EXPECT_EQ(page->stockTransferPromptVc()->headerTitleLabel()->text(), u"非市场大额股份转移提示");
}

TEST_F(CcassStatisticsPage, TheTopFiveTipShowsItsFormulaOnOneLine)
{
    QVTipsButton* tip = page->top5Vc()->tipBtn();
    // Stops the test on null, since the pointer is used next. The window below is handled the same
    // way.
    ASSERT_TRUE(tip);
    EXPECT_TRUE(tip->isVisible());
    TipsWindow* window = tip->tipWindow();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->tipText(), QVLocalizedString("Top5占比=100%*前5名占比之和/(CCASS占比-不记名投资者占比)"));
    QVLabel* text = window->tipsTxt();
    // The window is shown before measuring, so that the label has been laid out and its width is
    // the real one.
    window->show();
    const QFontMetricsF metrics(text->font());
    // The whole formula on one line, not a last word wrapped under it.
    EXPECT_GE(text->contentsRect().width() + 0.5, metrics.horizontalAdvance(window->tipText()))
        << "label " << text->contentsRect().width() << " window " << window->width();
    // Two lines would need about twice the font height, so with a height of 16 the label must ask
    // for less than 32.
    EXPECT_LT(text->heightForWidth(text->width()), 2 * metrics.height());
}
