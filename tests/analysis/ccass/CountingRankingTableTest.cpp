// The CCASS ranking panel against captured requests: dates and tabs resend, answers fill rows that
// fit (the rest are not shown), bad or foreign answers keep the old rows, the short-selling pair
// drops the other tab's list, picks tell the page, double clicks post the hub's jumps, and the
// panel draws in both skins.
#include "analysis/ccass/QVCountingRankingBaseViewController.h"
#include "ui/controls/QVLabel.h"
#include "core/base/QVLocalized.h"
#include "core/theme/QVAppFont.h"
#include "data/theme/QVSkinThemeManager.h"
#include "proto/buyback_short_sell.pb.h"
#include "proto/ccass.pb.h"
#include "tests/analysis/ccass/CcassTestSupport.h"
#include "tests/support/PaintedTexts.h"
#include "tests/support/WidgetProbe.h"
#include "tests/ui/controls/ControlTestSupport.h"
#include "market/hot/QVHotMarketTabView.h"
#include "ui/controls/QVButton.h"
#include "ui/controls/QVReadableTextColor.h"
#include "ui/controls/QVScroller.h"

#include <QHeaderView>

#include "ui/table/QVCustomHeaderCell.h"
#include "ui/table/QVTableItemDelegate.h"

#include <QScrollBar>
#include <QToolButton>
#include <gtest/gtest.h>

using ccasstest::SentLog;

namespace {

struct Picks : QVCountingRankingBaseViewControllerDelegate {
    QList<std::pair<int, QString>> picks; // (kind, code or "")
    void rankingBaseViewControllerSelectChanged(QVCountingRankingBaseViewController* panel,
                                                const std::optional<QVStockItem>& item) override
    {
        picks.append({panel->vcType(), item ? item->securityCode() : QString()});
    }
};

ShareholdingChangeListResponse changes(int count, const char* stake = "0.50")
{
    ShareholdingChangeListResponse a;
    GroupChange* g = a.add_groupchange();
    for (int i = 0; i < count; ++i) {
        Change* c = g->add_change();
        c->set_sharecode(QStringLiteral("%1").arg(700 + i, 5, 10, QLatin1Char('0')).toStdString());
        c->set_sharename("server name");
        c->set_brokercode("B09999");
        c->set_brokername("岫云证券");
        c->set_stake(i == 1 ? "-0.35" : stake);
        c->set_change("1000000");
    }
    return a;
}

class CountingRankingTable : public ::testing::Test {
protected:
    SentLog log;
    Picks delegate;

    void SetUp() override
    {
        controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
        // (The tables of the simplified wording: a few titles are keyed apart from their wording.)
        ASSERT_TRUE(QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese));
        QVDataCenter::resetForTesting();
        ccasstest::addStock(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股"));
    }

    std::unique_ptr<QVCountingRankingBaseViewController> make(int type, const QStringList& titles = {})
    {
        std::unique_ptr<QVCountingRankingBaseViewController> p(
            QVCountingRankingBaseViewController::rankingViewControllerWithControllerType(type));
        p->setTitles(titles);
        p->setDelegate(&delegate);
        p->setSender(log.sender());
        p->resize(360, 28 + 24 + 24 * 8 + 12); // room for 8.5 rows below the header
        p->viewDidLoad();
        p->show();
        return p;
    }
    void deliver(QVCountingRankingBaseViewController& p, const google::protobuf::Message& payload, int code = 0)
    {
        const ccasstest::Sent* s = log.sent.isEmpty() ? nullptr : &log.sent.last();
        ASSERT_TRUE(s);
        p.pbRankingCallback(s->type, ccasstest::answer(payload, s->id, code));
    }
    // Rows of one security's open short positions (the short-selling table's second tab), one
    // a figure of shares.
    void deliverOpenShortRows(QVCountingRankingBaseViewController& p, const char* name,
                              std::initializer_list<const char*> shareCounts = {"1389983", "357637"},
                              const char* week = "163448", const char* issued = "23.0512")
    {
        NotClosePositionShortSellListResponse open;
        for (const char* shares : shareCounts) {
            NotClosePositionShortSell* o = open.add_shortsell();
            o->set_sharecode("09888");
            o->set_sharename(name);
            o->set_shortsellshares(shares);
            o->set_weekshortsellshares(week);
            o->set_issuedsecuritiespercent(issued);
        }
        deliver(p, open);
    }
    // One company's buyback of the day.
    void deliverBuybackRow(QVCountingRankingBaseViewController& p, const std::string& name)
    {
        HkBuyBackListResponse repo;
        HkBuyBack* r = repo.add_hkbuyback();
        r->set_sharecode("09961");
        r->set_sharename(name);
        r->set_buybackavgprice("333.983");
        r->set_buybackamount("18900000");
        r->set_buybackpercent("6.49");
        deliver(p, repo);
    }
    // Where the last of the five columns starts.
    static int lastColumnLeft(const QList<int>& widths)
    {
        int left = 0;
        for (int i = 0; i + 1 < widths.size(); ++i)
            left += widths[i];
        return left;
    }
};

} // namespace

TEST_F(CountingRankingTable, DatesAndTabsResendForTheChosenDate)
{
    auto p = make(1, {"增持比例", "增持市值"});
    // Before dates arrive the tick asks without a trade date.
    p->timerEvent();
    ASSERT_EQ(log.count(ShareholdingChangeListRequestMsgType), 1);
    EXPECT_TRUE(log.sent.last().as<ShareholdingChangeListRequest>().tradedate().empty());

    p->setDateArray({"2024/05/10", "2024/05/09", "2024/05/08"});
    ASSERT_EQ(log.count(ShareholdingChangeListRequestMsgType), 2);
    EXPECT_EQ(log.sent.last().as<ShareholdingChangeListRequest>().tradedate(), "2024-05-10");
    EXPECT_EQ(p->headerDateSelectBtn()->text(), u"2024/05/10");
    EXPECT_EQ(p->datePickMenu()->actions().size(), 3);

    p->datePickMenuItemClick(1);
    EXPECT_EQ(log.sent.last().as<ShareholdingChangeListRequest>().tradedate(), "2024-05-09");
    EXPECT_EQ(p->headerDateSelectBtn()->text(), u"2024/05/09");
    EXPECT_TRUE(p->datePickMenu()->actions().at(1)->isChecked());
    EXPECT_FALSE(p->datePickMenu()->actions().at(0)->isChecked());

    // The second tab: the same four column places, the last re-titled, kind 3 for the same date.
    ASSERT_TRUE(p->menuTableView());
    p->menuTableView()->selectTab(1, true);
    EXPECT_EQ(p->vcType(), 3);
    EXPECT_EQ(p->columnIdentifiers().size(), 4);
    EXPECT_EQ(p->columnIdentifiers().last(), u"ColID_ShareholdingChangeValue");
    const auto& again = log.sent.last().as<ShareholdingChangeListRequest>();
    EXPECT_EQ(again.types(0), 3);
    EXPECT_EQ(again.tradedate(), "2024-05-09");
    p->menuTableView()->selectTab(0, true);
    EXPECT_EQ(p->vcType(), 1);
}

// An empty list says what it waits for: "加载中…" from its first question until the answer,
// again for another date, and "暂无数据" only after an answer without rows; the rows hide it.
// The text lies below the column titles, readable on the table's ground, in both skins.
TEST_F(CountingRankingTable, AnEmptyListSaysItIsLoadingUntilTheAnswer)
{
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        SCOPED_TRACE(skin);
        controltest::useSkin(skin);
        auto p = make(1);
        p->setDateArray({"2024/05/10", "2024/05/09"});
        ASSERT_TRUE(p->stateLabel());
        EXPECT_TRUE(p->stateLabel()->isVisible());
        EXPECT_EQ(p->stateLabel()->text(), QVLocalizedString("加载中…"));
        EXPECT_GE(p->stateLabel()->y(), p->tableView()->y() + qv::ccass::kRankingHeaderHeight);
        const QImage shot = qvtest::renderWidget(*p);
        const QRect r = p->stateLabel()->geometry();
        const QColor ground = shot.pixelColor(r.left() + 2, r.top() + 2);
        double best = 1;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                best = std::max(best, qvtest::contrastRatio(shot.pixelColor(x, y), ground));
        EXPECT_GE(best, 3.0);

        deliver(*p, changes(3));
        EXPECT_FALSE(p->stateLabel()->isVisible()) << "rows are in";
        deliver(*p, ShareholdingChangeListResponse());
        EXPECT_TRUE(p->stateLabel()->isVisible());
        EXPECT_EQ(p->stateLabel()->text(), QVLocalizedString("暂无数据"));
        p->datePickMenuItemClick(1);
        EXPECT_EQ(p->stateLabel()->text(), QVLocalizedString("加载中…"));
        // A failed answer leaves the list waiting for the tick's next question.
        deliver(*p, changes(3), 1);
        EXPECT_EQ(p->stateLabel()->text(), QVLocalizedString("加载中…"));
    }
}

TEST_F(CountingRankingTable, RowsThatDoNotFitAreNotShownAndBadAnswersKeepTheRows)
{
    auto p = make(1);
    p->setDateArray({"2024/05/10", "2024/05/09"});
    deliver(*p, changes(20));
    ASSERT_TRUE(p->dataListArray());
    EXPECT_EQ(p->dataListArray()->size(), 20);
    EXPECT_EQ(p->shownRowCount(), 8);
    EXPECT_EQ(p->tableView()->model()->rowCount(), 8);
    EXPECT_EQ(p->cellAt(0, "name").text, u"腾讯控股") << "the master's name";
    EXPECT_EQ(p->cellAt(1, "name").text, u"server name");
    EXPECT_EQ(p->cellAt(0, "ColID_Participant").text, u"岫云证券") << "the answer's broker name";
    EXPECT_EQ(p->cellAt(1, "ColID_ShareholdingChange").text, u"-0.35%");
    // The kind-1 table picks its first row once the list is in, and tells the page.
    EXPECT_EQ(p->currentSelecRow(), 0);
    ASSERT_EQ(delegate.picks.size(), 1);
    EXPECT_EQ(delegate.picks.first(), std::make_pair(1, QStringLiteral("00700.HK")));

    // Growing the view shows more rows.
    p->resize(360, 28 + 24 + 24 * 12);
    EXPECT_EQ(p->tableView()->model()->rowCount(), 12);

    // A failed answer, one of another screen and one that does not read keep the rows.
    deliver(*p, changes(3), 1);
    p->pbRankingCallback(ShareholdingChangeListRequestMsgType,
                         ccasstest::answer(changes(3), CommonTools::generalRequestID()));
    p->pbRankingCallback(ShareholdingChangeListRequestMsgType,
                         ccasstest::answer(ShortSellListResponse(), log.sent.last().id));
    EXPECT_EQ(p->dataListArray()->size(), 20);
    // An answer without entries empties the table.
    deliver(*p, ShareholdingChangeListResponse());
    EXPECT_FALSE(p->dataListArray());
    EXPECT_EQ(p->tableView()->model()->rowCount(), 0);
    // The tick asks again only while the table is empty.
    const qsizetype before = log.sent.size();
    p->timerEvent();
    EXPECT_EQ(log.sent.size(), before + 1);
    deliver(*p, changes(2));
    p->timerEvent();
    EXPECT_EQ(log.sent.size(), before + 1);
}

// A rebuilt window (a skin switch) makes the page before it is laid out: the first list may come
// while the table has no room for a row. The first row is picked once it shows, and the page told.
TEST_F(CountingRankingTable, TheFirstRowIsPickedWhenAListCameBeforeTheTableHadRoom)
{
    std::unique_ptr<QVCountingRankingBaseViewController> p(
        QVCountingRankingBaseViewController::rankingViewControllerWithControllerType(1));
    p->setDelegate(&delegate);
    p->setSender(log.sender());
    p->resize(0, 0);
    p->viewDidLoad();
    p->setDateArray({"2024/05/10", "2024/05/09"});
    deliver(*p, changes(5));
    EXPECT_EQ(p->shownRowCount(), 0);
    EXPECT_TRUE(delegate.picks.isEmpty());

    p->resize(360, 28 + 24 + 24 * 8 + 12);
    p->show();
    ASSERT_EQ(p->shownRowCount(), 5);
    ASSERT_EQ(delegate.picks.size(), 1) << "the page shows the chosen row's chart";
    EXPECT_EQ(delegate.picks.first(), std::make_pair(1, QStringLiteral("00700.HK")));
    EXPECT_EQ(p->tableView()->selectionModel()->currentIndex().row(), 0);
    // Later layouts pick nothing again.
    p->resize(360, 28 + 24 + 24 * 10);
    EXPECT_EQ(delegate.picks.size(), 1);
}

TEST_F(CountingRankingTable, PicksMoveTheHighlightAndTellThePage)
{
    auto p = make(2);
    EXPECT_EQ(p->currentSelecRow(), QVCountingRankingBaseViewController::kNoRow) << "only kind 1 starts on a row";
    p->setDateArray({"2024/05/10", "2024/05/09"});
    deliver(*p, changes(5));
    EXPECT_TRUE(delegate.picks.isEmpty());
    qvtest::renderWidget(*p); // the rows on screen have their row views
    p->tableView()->selectRow(3);
    EXPECT_EQ(p->currentSelecRow(), 3);
    ASSERT_EQ(delegate.picks.size(), 1);
    EXPECT_EQ(delegate.picks.last().second, QString()) << "a code the data centre does not know";
    ASSERT_TRUE(p->tableView()->rowViewAtRow(3));
    EXPECT_TRUE(p->tableView()->rowViewAtRow(3)->isChoosed());
    p->tableView()->selectRow(0);
    EXPECT_EQ(delegate.picks.last().second, u"00700.HK");
    EXPECT_FALSE(p->tableView()->rowViewAtRow(3)->isChoosed());
    EXPECT_TRUE(p->tableView()->rowViewAtRow(0)->isChoosed());
}

TEST_F(CountingRankingTable, ShortSellingPairKeepsItsOwnListsAndDates)
{
    auto p = make(6, {"每日沽空比例", "未平仓沽空"});
    p->setDateArray({"2024/05/10", "2024/05/09"});
    p->setHollowDateArray({"2024/05/03", "2024/04/26"});
    ASSERT_EQ(log.count(ShortSellListRequestMsgType), 2);
    EXPECT_EQ(log.last(ShortSellListRequestMsgType)->as<ShortSellListRequest>().enddate(), "2024-05-10");
    const QString dailyId = log.last(ShortSellListRequestMsgType)->id;

    p->menuTableView()->selectTab(1, true);
    EXPECT_EQ(p->vcType(), 7);
    EXPECT_EQ(p->headerDateSelectBtn()->text(), u"2024/05/03") << "the switch starts at the newest short-position date";
    EXPECT_EQ(log.last(NotClosePositionShortSellListRequestMsgType)->as<NotClosePositionShortSellListRequest>().enddate(),
              "2024-05-03");
    EXPECT_EQ(p->columnIdentifiers().last(), u"ColID_OpenShort");

    NotClosePositionShortSellListResponse open;
    NotClosePositionShortSell* o = open.add_shortsell();
    o->set_sharecode("00700");
    o->set_shortsellshares("1234567");
    deliver(*p, open);
    ASSERT_TRUE(p->dataListArray());
    // The daily list that arrives after the switch does not replace the outstanding positions.
    ShortSellListResponse daily;
    daily.add_shortsell()->set_sharecode("00005");
    p->pbRankingCallback(ShortSellListRequestMsgType, ccasstest::answer(daily, dailyId));
    ASSERT_EQ(p->dataListArray()->size(), 1);
    EXPECT_EQ(p->cellAt(0, "ColID_OpenShortCount").text, u"1,234,567");
    EXPECT_EQ(p->cellAt(0, "ColID_OpenShort").text, u"--");

    // Short-position dates missing: the kind-7 table sends nothing.
    const qsizetype before = log.sent.size();
    p->setHollowDateArray({});
    EXPECT_EQ(log.sent.size(), before);
}

// A short position of over a billion shares keeps all its digits in a panel of a third of the
// page: the number column takes the room it lacks from the name column.
TEST_F(CountingRankingTable, LargeShortPositionsShowEveryDigit)
{
    auto p = make(6, {"每日沽空比例", "未平仓沽空"});
    p->resize(470, 28 + 24 + 24 * 8 + 12);
    p->setHollowDateArray({"2024/05/03"});
    p->menuTableView()->selectTab(1, true);
    ASSERT_EQ(p->vcType(), 7);
    NotClosePositionShortSellListResponse open;
    for (const char* shares : {"1389983255", "357637579"}) {
        NotClosePositionShortSell* o = open.add_shortsell();
        o->set_sharecode("00700");
        o->set_sharename("名称");
        o->set_shortsellshares(shares);
        o->set_weekshortsellshares("163448500");
        o->set_issuedsecuritiespercent("3.9652");
    }
    deliver(*p, open);
    for (const char* skin : {"white", "dark"}) {
        controltest::useSkin(QByteArray(skin) == "white" ? QVSkinThemeManager::kWhiteSkinID : QVSkinThemeManager::kDarkSkinID);
        qvtest::renderWidget(*p);
        EXPECT_EQ(p->tableView()->elidedNumbersInLastPaint(), 0) << skin;
    }
    const QList<int> widths = p->columnWidths();
    ASSERT_EQ(widths.size(), 5);
    EXPECT_GE(widths[1], 60) << "the name column gives no more than down to its least width";
    EXPECT_GE(widths[2], QFontMetrics(p->tableView()->font()).horizontalAdvance(QStringLiteral("1,389,983,255")));
}

// A panel narrower than the five columns' least widths (the small screen): the name gives what
// the figures and their whole titles need, so that every column ends inside the table, or the
// table scrolls sideways, and the code keeps its digits.
TEST_F(CountingRankingTable, ANarrowPanelKeepsItsLastColumnInsideTheTable)
{
    auto p = make(6, {"每日沽空比例", "未平仓沽空"});
    p->resize(280, 28 + 24 + 24 * 8 + 12);
    p->setHollowDateArray({"2024/05/03"});
    p->menuTableView()->selectTab(1, true);
    ASSERT_EQ(p->vcType(), 7);
    deliverOpenShortRows(*p, "苓蔓集团-SW");
    qvtest::renderWidget(*p);
    const QList<int> widths = p->columnWidths();
    ASSERT_EQ(widths.size(), 5);
    const int left = lastColumnLeft(widths);
    const QFontMetrics cells(p->tableView()->font());
    // The last column starts where its figure still fits before the table's right edge.
    const bool scrolls = p->tableView()->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff
                         && p->tableView()->horizontalScrollBar()->maximum() > 0;
    if (!scrolls)
        EXPECT_LE(left + cells.horizontalAdvance(QStringLiteral("23.05%")) + 2 * QVTableItemDelegate::kTextMargin,
                  p->tableView()->viewport()->width());
    for (int c = 0; c < widths.size(); ++c)
        EXPECT_FALSE(p->titleIsCut(c)) << c;
    EXPECT_GE(widths[0], cells.horizontalAdvance(QStringLiteral("09888")) + 2 * QVTableItemDelegate::kTextMargin);
    EXPECT_EQ(p->tableView()->elidedNumbersInLastPaint(), 0);
}

// The same narrow panel in English, whose column titles are longer: every column still ends
// inside the table, or the table scrolls sideways.
TEST_F(CountingRankingTable, ANarrowEnglishPanelKeepsItsLastColumnInsideTheTable)
{
    ASSERT_TRUE(QVLocalizer::setLanguage(QVLocalizer::English));
    {
        auto p = make(6, {QVLocalizedString("每日沽空比例"), QVLocalizedString("未平仓沽空")});
        p->resize(282, 28 + 24 + 24 * 8 + 12);
        p->setHollowDateArray({"2024/05/03"});
        p->menuTableView()->selectTab(1, true);
        deliverOpenShortRows(*p, "LINGMAN GROUP-SW");
        qvtest::renderWidget(*p);
        const QList<int> widths = p->columnWidths();
        ASSERT_EQ(widths.size(), 5);
        const int left = lastColumnLeft(widths);
        const QFontMetrics cells(p->tableView()->font());
        const bool scrolls = p->tableView()->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff
                             && p->tableView()->horizontalScrollBar()->maximum() > 0;
        if (!scrolls)
            EXPECT_LE(left + cells.horizontalAdvance(QStringLiteral("23.05%")) + 2 * QVTableItemDelegate::kTextMargin,
                      p->tableView()->viewport()->width());
        EXPECT_EQ(p->tableView()->elidedNumbersInLastPaint(), 0);
    }
    QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
}

TEST_F(CountingRankingTable, Top5AsksOnLoadAndDoubleClicksPostTheHubsJumps)
{
    auto top5 = make(5);
    ASSERT_EQ(log.count(ConcentrationListRequestMsgType), 1);
    EXPECT_EQ(log.sent.last().as<ConcentrationListRequest>().days(), "7");
    top5->setDateArray({"2024/05/10"});
    EXPECT_EQ(log.sent.size(), 1) << "dates do not concern the top-5 table";
    top5->datePickMenuItemClick(1);
    EXPECT_EQ(log.sent.last().as<ConcentrationListRequest>().days(), "1");
    EXPECT_EQ(top5->headerTitleLabel()->text(), u"TOP5集中度变动排行");

    ConcentrationListResponse conc;
    Concentration* c = conc.add_groupconcentration()->add_concentrationlist();
    c->set_sharecode("00700");
    c->set_toppercent("58.2");
    c->set_changepercent("-1.5");
    c->set_startdate("2024-05-03");
    c->set_enddate("2024-05-10");
    deliver(*top5, conc);
    EXPECT_EQ(top5->cellAt(0, "ColID_TOP5").text, u"58.2%");

    QList<QVariantMap> posted;
    QStringList names;
    for (const QString& n : {qv::ccass::kNotifyStockTransferSelectItem, qv::ccass::kNotifyJumpToRepoSearch})
        QVNotificationCenter::defaultCenter().addObserver(top5.get(), n, [&](const QVNotification& note) {
            names << note.name;
            posted << note.userInfo;
        });
    top5->doubleClickRow(0);
    ASSERT_EQ(posted.size(), 1);
    EXPECT_EQ(names.last(), qv::ccass::kNotifyStockTransferSelectItem);
    EXPECT_EQ(posted.last().value("date").toDate(), QDate(2024, 5, 10));
    EXPECT_EQ(posted.last().value("secondDate").toDate(), QDate(2024, 5, 3));
    EXPECT_EQ(posted.last().value("stockItem").value<QVStockItem>().securityCode(), u"00700.HK");

    // A holding-change table given one trade date only posts nothing.
    auto reduce = make(2);
    reduce->setDateArray({"2024/05/10"});
    deliver(*reduce, changes(2));
    reduce->doubleClickRow(0);
    EXPECT_EQ(posted.size(), 1);
    // Buybacks: the chosen date and the day after the same day 36 months before.
    auto repo = make(8);
    EXPECT_EQ(repo->headerTitleLabel()->text(), u"公司回购信息");
    repo->setDateArray({"2024/05/10", "2024/05/09"});
    HkBuyBackListResponse buys;
    buys.add_hkbuyback()->set_sharecode("00700");
    deliver(*repo, buys);
    repo->doubleClickRow(0);
    ASSERT_EQ(posted.size(), 2);
    EXPECT_EQ(names.last(), qv::ccass::kNotifyJumpToRepoSearch);
    EXPECT_EQ(posted.last().value("secondDate").toDate(), QDate(2021, 5, 11));
    repo->doubleClickRow(5);
    EXPECT_EQ(posted.size(), 2) << "no row there";
}

TEST_F(CountingRankingTable, DrawsItsBackgroundAndSignColoursInBothSkins)
{
    for (const int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        controltest::useSkin(skin);
        auto p = make(2);
        p->setDateArray({"2024/05/10", "2024/05/09"});
        deliver(*p, changes(3, "0.80"));
        const QImage shot = qvtest::renderWidget(*p);
        QVSkinThemeManager& skins = QVSkinThemeManager::shareSkinManager();
        const QPoint tableAt = p->tableView()->viewport()->mapTo(p.get(), QPoint(0, 0));
        const int lastColumn = p->tableView()->horizontalHeader()->sectionPosition(3);
        const auto rowBand = [&](int row) {
            return QRect(tableAt.x() + lastColumn, tableAt.y() + row * 24, p->columnWidths().value(3), 24);
        };
        EXPECT_TRUE(qvtest::hasColor(shot, rowBand(0), skins.colorForName("kTheme_main_rise"), 40)) << skin;
        EXPECT_TRUE(qvtest::hasColor(shot, rowBand(1), skins.colorForName("kTheme_main_fall"), 40)) << skin;
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(p->width() / 2, p->height() - 3), skins.colorForName("kTheme_kmain_bg"), 6))
            << skin;
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(p->width() / 2, 3), skins.colorForName("kTheme_kmain_bg2"), 6)) << skin;
        qvtest::saveShot(*p, QStringLiteral("ccass_ranking_%1.png").arg(skin));
    }
}

// The chosen tab's title (the legend of the list below) reads at 3:1 or more in both skins.
TEST_F(CountingRankingTable, TheChosenTabReadsInBothSkins)
{
    for (const int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        controltest::useSkin(skin);
        for (const int type : {1, 2}) {
            auto p = make(type, {"增持比例", "增持市值"});
            ASSERT_TRUE(p->menuTableView());
            QVButton* chosen = p->menuTableView()->buttonAt(p->menuTableView()->currentIndex());
            ASSERT_TRUE(chosen);
            const QImage shot = qvtest::renderWidget(*p);
            const QRect area(chosen->mapTo(p.get(), QPoint(0, 0)), chosen->size());
            EXPECT_GE(qvtest::inkContrast(shot, area), 3.0) << "skin " << skin << " type " << type;
        }
    }
    controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
}

TEST_F(CountingRankingTable, AmountsShowInTenThousandsAndHundredMillions)
{
    auto p = make(6);
    p->setDateArray({QStringLiteral("2024/05/10"), QStringLiteral("2024/05/09")});
    ShortSellListResponse daily;
    for (const char* amount : {"726512.34", "326400000.00"}) {
        ShortSell* s = daily.add_shortsell();
        s->set_sharecode("00002");
        s->set_shortsellamount(amount);
        s->set_shortsellavgprice("61.565");
        s->set_shortsellpercent("23.80");
    }
    deliver(*p, daily);
    ASSERT_TRUE(p->dataListArray());
    EXPECT_EQ(p->cellAt(0, "ColID_HollowPrice").text, QStringLiteral("72.65万"));
    EXPECT_EQ(p->cellAt(1, "ColID_HollowPrice").text, QStringLiteral("3.264亿"));
}

// In the short-selling and buyback tables (panels of some 283 points at 1366 x 768, 420 at 1920)
// a name takes what the table leaves beside its columns and what the code's and the figures'
// columns hold beyond their texts and titles before it steps down, and is cut with its tip only
// when none of them has a point left.
TEST_F(CountingRankingTable, ShortSellingAndBuybackNamesTakeTheRoomOtherColumnsLeaveBeforeBeingCut)
{
    const std::pair<int, std::array<QString, 2>> languages[] = {
        {QVLocalizer::SimplifiedChinese, {QStringLiteral("汐樟生物科技"), QStringLiteral("瑷瀚两倍看空网络科技控股集团")}},
        {QVLocalizer::TraditionalChinese, {QStringLiteral("汐樟生物科技"), QStringLiteral("瑷瀚兩倍看空網絡科技控股集團")}},
        {QVLocalizer::English, {QStringLiteral("XIZHANG BIOTECH"), QStringLiteral("AIHAN 2X INVERSE NETWORK TECH HOLDINGS")}},
    };
    bool wholeSeen = false, cutSeen = false;
    for (const auto& [language, names] : languages) {
    ASSERT_TRUE(QVLocalizer::setLanguage(language));
    for (const int type : {6, 7, 8}) {
        for (const int width : {283, 420}) {
            for (const QString& full : names) {
                SCOPED_TRACE(std::to_string(language) + " " + std::to_string(type) + " " + std::to_string(width) + " " +
                             full.toStdString());
                auto p = type == 8 ? make(8) : make(6, {QVLocalizedString("每日沽空比例"), QVLocalizedString("未平仓沽空")});
                p->resize(width, 28 + 24 + 24 * 8 + 12);
                p->setDateArray({"2024/05/10", "2024/05/09"});
                p->setHollowDateArray({"2024/05/03"});
                if (type == 7) {
                    p->menuTableView()->selectTab(1, true);
                    ASSERT_EQ(p->vcType(), 7);
                }
                if (type == 6) {
                    ShortSellListResponse daily;
                    for (const char* amount : {"726512.34", "326400000.00"}) {
                        ShortSell* r = daily.add_shortsell();
                        r->set_sharecode("02558");
                        r->set_sharename(full.toStdString());
                        r->set_shortsellamount(amount);
                        r->set_shortsellavgprice("13.684");
                        r->set_shortsellpercent("65.00");
                    }
                    deliver(*p, daily);
                } else if (type == 7) {
                    deliverOpenShortRows(*p, full.toUtf8().constData());
                } else {
                    deliverBuybackRow(*p, full.toStdString());
                }
                qvtest::renderWidget(*p);
                ASSERT_TRUE(p->dataListArray() && !p->dataListArray()->isEmpty());
                ASSERT_EQ(p->cellAt(0, "name").text, full);
                const QModelIndex name = p->tableView()->model()->index(0, 1);
                const QString shown = name.data(Qt::DisplayRole).toString();
                const QList<int> widths = p->columnWidths();
                // What each column needs for its texts and title (the table's own measure).
                const QFontMetricsF cells(p->tableView()->font());
                const QFontMetricsF heads(p->tableView()->horizontalHeader()->font());
                const auto titles = qv::ccass::QVCountingRankingRules::columnsForType(p->vcType());
                const auto columns = p->tableView()->model()->columnCount();
                ASSERT_EQ(titles.size(), columns);
                int spare = p->tableView()->viewport()->width();
                for (int c = 0; c < columns; ++c) {
                    spare -= widths.value(c);
                    if (c == 1)
                        continue;
                    double need = heads.horizontalAdvance(titles.at(c).title);
                    for (int row = 0; row < p->tableView()->model()->rowCount(); ++row)
                        need = std::max(need, cells.horizontalAdvance(p->tableView()->model()->index(row, c).data().toString()));
                    const int least = int(std::ceil(need)) + 2 * QVTableItemDelegate::kTextMargin + 2;
                    // (A name at the widest a column takes leaves the rest to the last column.)
                    if (shown != full && widths.value(1) < qv::ccass::kColumnMaxWidth)
                        EXPECT_LE(widths.value(c), least + 2) << "column " << c << " holds room the cut name lacks";
                }
                if (shown != full) {
                    cutSeen = true;
                    EXPECT_LE(spare, int(columns)) << "the table leaves room the cut name lacks";
                    EXPECT_EQ(name.data(Qt::ToolTipRole).toString(), full);
                } else {
                    wholeSeen = true;
                    EXPECT_FALSE(name.data(Qt::ToolTipRole).isValid());
                }
                EXPECT_EQ(p->tableView()->elidedNumbersInLastPaint(), 0);
                // Each title stands whole in its own column (a longer one smaller).
                QHeaderView* header = p->tableView()->horizontalHeader();
                const QList<qvtest::PaintedText> heads2 = qvtest::paintedTexts(*header);
                for (int c = 0; c < columns; ++c) {
                    const QRectF section(header->sectionViewportPosition(c), 0, header->sectionSize(c), header->height());
                    const qvtest::PaintedText t = qvtest::paintedTextIn(heads2, section);
                    EXPECT_FALSE(t.text.isEmpty()) << "title " << c;
                    EXPECT_GE(t.rect.left(), section.left() - 0.5) << "title " << c << " runs over the column before it";
                    EXPECT_LE(t.rect.right(), section.right() + 1.5) << "title " << c << " runs over the column after it";
                    EXPECT_EQ(t.text, titles.at(c).title) << "title " << c << " is cut";
                    EXPECT_FALSE(p->titleIsCut(c)) << "title " << c;
                }
                // Only a table whose figures and code take it all, the name cut to a letter, scrolls
                // sideways (the small screen's outstanding positions).
                if (p->tableView()->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff) {
                    EXPECT_NE(shown, full);
                    EXPECT_LT(spare, 0);
                }
            }
        }
    }
    }
    QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
    EXPECT_TRUE(wholeSeen);
    EXPECT_TRUE(cutSeen) << "a name of fourteen characters is cut in the small screen's panel";
}

// The hub's tables and the short-selling and buyback tables of the small screen (panels of some
// 283 points at 1366 x 768) in English, whose titles are longer than their figures: a firm's name
// (a stock's, a participant's) the table cuts takes what the figures' columns hold beyond their
// figures and their titles, which step down but stand whole; no figure loses a digit and the
// columns end inside the table.
TEST_F(CountingRankingTable, EnglishNamesTakeTheRoomTheFiguresTitlesHeldAtTheSmallScreen)
{
    ASSERT_TRUE(QVLocalizer::setLanguage(QVLocalizer::English));
    const std::string stock = "CHANGXUAN HOLDINGS", broker = "QINGRONG SECURITIES LIMITED";
    struct Case {
        int type;
        QStringList tabs;
    };
    const Case cases[] = {
        {1, {QVLocalizedString("增持比例"), QVLocalizedString("增持市值")}},
        {3, {QVLocalizedString("增持比例"), QVLocalizedString("增持市值")}},
        {2, {QVLocalizedString("减持比例"), QVLocalizedString("减持市值")}},
        {5, {}},
        {6, {QVLocalizedString("每日沽空比例"), QVLocalizedString("未平仓沽空")}},
        {8, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type));
        auto p = make(c.type == 3 ? 1 : c.type, c.tabs);
        p->resize(283, 28 + 24 + 24 * 8 + 12);
        p->setDateArray({"2024/05/10", "2024/05/09"});
        if (c.type == 3) {
            p->menuTableView()->selectTab(1, true);
            ASSERT_EQ(p->vcType(), 3);
        }
        if (c.type <= 3) {
            ShareholdingChangeListResponse a;
            for (int i = 0; i < 3; ++i) {
                Change* r = a.add_groupchange()->add_change();
                r->set_sharecode("02216");
                r->set_sharename(stock);
                r->set_brokercode("B0" + std::to_string(8000 + i));
                r->set_brokername(broker);
                r->set_stake(c.type == 2 ? "-4.90" : "2.45");
                r->set_change(c.type == 2 ? "-186400000" : "186400000");
            }
            deliver(*p, a);
        } else if (c.type == 5) {
            ConcentrationListResponse conc;
            Concentration* r = conc.add_groupconcentration()->add_concentrationlist();
            r->set_sharecode("03458");
            r->set_sharename(stock);
            r->set_toppercent("58.25");
            r->set_changepercent("1.62");
            deliver(*p, conc);
        } else if (c.type == 6) {
            ShortSellListResponse daily;
            ShortSell* r = daily.add_shortsell();
            r->set_sharecode("02558");
            r->set_sharename(stock);
            r->set_shortsellamount("1324000");
            r->set_shortsellavgprice("0.168");
            r->set_shortsellpercent("65.00");
            deliver(*p, daily);
        } else {
            deliverBuybackRow(*p, stock);
        }
        qvtest::renderWidget(*p);
        ASSERT_TRUE(p->dataListArray() && !p->dataListArray()->isEmpty());
        QAbstractItemModel* model = p->tableView()->model();
        const auto columns = qv::ccass::QVCountingRankingRules::columnsForType(p->vcType());
        ASSERT_EQ(columns.size(), model->columnCount());
        const QList<int> widths = p->columnWidths();
        const QFontMetricsF cells(p->tableView()->font());
        QFont leastTitle = p->tableView()->horizontalHeader()->font();
        qv::setFontPixels(leastTitle, QVCustomHeaderCell::kLeastTitlePixels);
        bool nameCut = false;
        for (int col = 0; col < model->columnCount(); ++col) {
            const QString id = columns.at(col).identifier;
            if (id != u"name" && id != u"ColID_Participant")
                continue;
            const QModelIndex index = model->index(0, col);
            const QString whole = p->cellAt(0, id).text;
            if (index.data(Qt::DisplayRole).toString() != whole) {
                nameCut = true;
                EXPECT_EQ(index.data(Qt::ToolTipRole).toString(), whole);
            }
        }
        ASSERT_TRUE(nameCut) << "names of this length are cut in a panel this narrow";
        // No figure's column holds room beyond its widest figure while a name is cut.
        for (int col = 0; col < model->columnCount(); ++col) {
            if (!columns.at(col).rightAligned)
                continue;
            double widest = 0;
            for (int row = 0; row < model->rowCount(); ++row)
                widest = std::max(widest, cells.horizontalAdvance(model->index(row, col).data().toString()));
            const double title = std::ceil(QFontMetricsF(leastTitle).horizontalAdvance(columns.at(col).title)) + 2 * QVCustomHeaderCell::kTitleInset + 1;
            EXPECT_LE(widths.value(col), std::max(std::ceil(widest) + 2 * QVTableItemDelegate::kTextMargin + 2, title) + 2)
                << "figure column " << col << " (" << columns.at(col).title.toStdString() << ") keeps room the cut name lacks";
            EXPECT_FALSE(p->titleIsCut(col)) << columns.at(col).title.toStdString();
        }
        // The stock's name keeps more than a few letters (five columns leave it less than four).
        const QString shown = model->index(0, 1).data(Qt::DisplayRole).toString();
        EXPECT_GE(shown.size(), model->columnCount() > 4 ? 6 : 8) << shown.toStdString();
        EXPECT_EQ(p->tableView()->elidedNumbersInLastPaint(), 0);
        EXPECT_EQ(p->tableView()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        int total = 0;
        for (int w : widths)
            total += w;
        EXPECT_LE(total, p->tableView()->viewport()->width());
    }
    QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
}

// The TOP5 table's period button shows its period whole in every language at the small
// screen's panel width ("Last week", not "L…k"), both periods, beside the table's title.
TEST_F(CountingRankingTable, Top5PeriodStandsWholeInItsButton)
{
    for (const int language : {QVLocalizer::SimplifiedChinese, QVLocalizer::TraditionalChinese, QVLocalizer::English}) {
        ASSERT_TRUE(QVLocalizer::setLanguage(language));
        auto p = make(5);
        p->resize(283, 28 + 24 + 24 * 8 + 12);
        for (int period = 0; period < 2; ++period) {
            SCOPED_TRACE(std::to_string(language) + " period " + std::to_string(period));
            p->datePickMenuItemClick(period);
            qvtest::renderWidget(*p);
            QToolButton* b = p->headerDateSelectBtn();
            EXPECT_EQ(b->text(), qv::ccass::QVCountingRankingRules::top5Periods().at(period));
            EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString();
            EXPECT_LE(p->headerTitleLabel()->geometry().right(), b->geometry().left());
            // The table's title beside it whole, a smaller step where need be, else cut with its tip.
            QVLabel* title = p->headerTitleLabel();
            if (QFontMetricsF(title->font()).horizontalAdvance(title->text()) > title->width())
                EXPECT_EQ(title->toolTip(), title->text());
            EXPECT_GE(qv::fontPixels(title->font()), 10.0);
        }
    }
    QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
}

// The hub's tab titles at the small screen's panel width read whole in English (a smaller step
// where need be), not "Increa…" beside a whole "Increase Value", the short-selling pair too.
TEST_F(CountingRankingTable, EnglishTabTitlesStandWholeAtTheSmallScreen)
{
    ASSERT_TRUE(QVLocalizer::setLanguage(QVLocalizer::English));
    const std::pair<int, QStringList> panels[] = {
        {1, {QVLocalizedString("增持比例"), QVLocalizedString("增持市值")}},
        {2, {QVLocalizedString("减持比例"), QVLocalizedString("减持市值")}},
        {6, {QVLocalizedString("每日沽空比例"), QVLocalizedString("未平仓沽空")}},
    };
    for (const auto& [type, tabs] : panels) {
        SCOPED_TRACE(tabs.join(u'/').toStdString());
        auto p = make(type, tabs);
        p->setDateArray({"2026/12/29", "2026/12/28"});
        p->setHollowDateArray({"2026/12/24"});
        p->resize(283, 28 + 24 + 24 * 8 + 12);
        qvtest::renderWidget(*p);
        ASSERT_TRUE(p->menuTableView());
        for (int i = 0; i < tabs.size(); ++i) {
            QVButton* b = p->menuTableView()->buttonAt(i);
            ASSERT_TRUE(b);
            EXPECT_EQ(b->title(), tabs.at(i));
            EXPECT_LE(b->geometry().right(), p->menuTableView()->width() - 1);
        }
    }
    QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
}

// A long name in the TOP5 table reads whole at the table's font where the percentages leave room
// (they give what they hold beyond their own texts); in a narrower panel it takes smaller steps
// down to 10 pixels, and only then is it cut with "…", its whole text the cell's tip.
TEST_F(CountingRankingTable, Top5NamesAreWholeWhereTheTableHasRoomElseCutWithATip)
{
    const QString longName = QStringLiteral("瑷瀚两倍看空网络");
    const QString veryLong = QStringLiteral("瑷瀚两倍看空网络科技控股集团有限公司");
    bool cutSeen = false;
    for (const int width : {360, 300, 260}) {
        for (const QString& full : {longName, veryLong}) {
            SCOPED_TRACE(std::to_string(width) + " " + full.toStdString());
            auto p = make(5);
            p->resize(width, 28 + 24 + 24 * 8 + 12);
            ConcentrationListResponse conc;
            Concentration* row = conc.add_groupconcentration()->add_concentrationlist();
            row->set_sharecode("07552");
            row->set_sharename(full.toStdString());
            row->set_toppercent("58.21");
            row->set_changepercent("-1.57");
            deliver(*p, conc);
            qvtest::renderWidget(*p);
            ASSERT_EQ(p->cellAt(0, "name").text, full);
            const QModelIndex name = p->tableView()->model()->index(0, 1);
            const QFont tableFont = p->tableView()->font();
            const QFont font = qvariant_cast<QFont>(name.data(Qt::FontRole)).resolve(tableFont);
            const QString shown = name.data(Qt::DisplayRole).toString();
            const int room = p->columnWidths().value(1) - 2 * QVTableItemDelegate::kTextMargin;
            EXPECT_GE(qv::fontPixels(font), 10);
            EXPECT_LE(QFontMetricsF(font).horizontalAdvance(shown), room);
            if (width == 360 && full == longName) {
                EXPECT_EQ(shown, full) << "the percentages leave room for it";
                EXPECT_EQ(qv::fontPixels(font), qv::fontPixels(tableFont));
            }
            QFont least = tableFont;
            qv::setFontPixels(least, 10);
            if (QFontMetricsF(least).horizontalAdvance(full) <= room) {
                EXPECT_EQ(shown, full) << "whole at a step down to 10 pixels";
                EXPECT_FALSE(name.data(Qt::ToolTipRole).isValid());
            } else {
                cutSeen = true;
                EXPECT_TRUE(shown.endsWith(QStringLiteral("…"))) << shown.toStdString();
                EXPECT_EQ(name.data(Qt::ToolTipRole).toString(), full);
            }
            // The percentages keep every digit, and the columns end inside the table.
            EXPECT_EQ(p->tableView()->elidedNumbersInLastPaint(), 0);
            EXPECT_EQ(p->tableView()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        }
    }
    EXPECT_TRUE(cutSeen) << "the longest name is cut in the narrowest panel";
}

// Where the columns together are wider than the card (the small screen's outstanding positions,
// whose share counts are written whole), the card shows that it scrolls sideways: its scroller
// stands below the rows from the start, knob and track drawn in either skin, and the rows leave
// it its room, so the last column is found without first scrolling by chance.
TEST_F(CountingRankingTable, ACardWiderThanItsPanelShowsItsSidewaysScroller)
{
    for (const int language : {QVLocalizer::SimplifiedChinese, QVLocalizer::TraditionalChinese, QVLocalizer::English}) {
        ASSERT_TRUE(QVLocalizer::setLanguage(language));
        for (const auto skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
            SCOPED_TRACE(testing::Message() << "language " << language << " skin " << skin);
            controltest::useSkin(skin);
            auto p = make(6, {QVLocalizedString("每日沽空比例"), QVLocalizedString("未平仓沽空")});
            p->resize(282, 285);
            p->setHollowDateArray({"2024/05/03"});
            p->menuTableView()->selectTab(1, true);
            deliverOpenShortRows(*p, "WEIJIN BANK", {"1509667532", "51354874"}, "186288900", "4.3066");
            qvtest::renderWidget(*p);
            QVTableView* table = p->tableView();
            auto* bar = qobject_cast<QVScroller*>(table->horizontalScrollBar());
            ASSERT_TRUE(bar);
            ASSERT_GT(bar->maximum(), 0) << "the columns fit: nothing to show";
            ASSERT_TRUE(QTest::qWaitFor([&] { return bar->isVisible(); }));
            const QRect barRect(bar->parentWidget()->mapTo(table, bar->geometry().topLeft()), bar->size());
            EXPECT_LE(table->viewport()->geometry().bottom(), barRect.top() - 1) << "the rows are drawn over the scroller";
            const QImage shot = p->grab().toImage();
            const QPoint knob = bar->mapTo(p.get(), bar->knobRect().center().toPoint());
            const QPoint track = bar->mapTo(p.get(), QPoint(bar->width() - 2, bar->height() / 2));
            const QColor ground = shot.pixelColor(table->mapTo(p.get(), QPoint(table->width() / 2, barRect.top() - 30)));
            EXPECT_GE(qv::contrastRatio(shot.pixelColor(knob), shot.pixelColor(track)), QVScroller::kKnobContrast - 0.1)
                << "the knob does not show on its track";
            EXPECT_NE(shot.pixelColor(track).rgb(), ground.rgb()) << "no track below the rows";
            // Scrolled to its end, the last column stands whole in the card.
            bar->setValue(bar->maximum());
            const QRect last(table->columnViewportPosition(4), 0, table->columnWidth(4), 1);
            EXPECT_LE(last.right(), table->viewport()->width() - 1);
        }
    }
    QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
}
