// The CCASS hub: its date requests and answers (exactly 30 usable trade dates, report dates), the
// tick handed to the pages and the full reload on a new server day, the jumps posted by the pages'
// rows, the disclaimer under the three CCASS pages, and the hub in both skins.
#include "analysis/ccass/QVCountingAnalysisVc.h"
#include "analysis/ccass/QVCountingStatisticsViewController.h"
#include "analysis/buyback/QVRopoQueryViewController.h"
#include "analysis/ccass/QVStockQueryViewController.h"
#include "analysis/model/ccass/QVCountingRankingRules.h"
#include "analysis/shortsell/QVHollowQueryViewController.h"
#include "data/clock/QVTimestamper.h"
#include "data/theme/QVSkinThemeManager.h"
#include "proto/basic_data.pb.h"
#include "proto/buyback_short_sell.pb.h"
#include "tests/analysis/ccass/CcassTestSupport.h"
#include "tests/support/FastServerClock.h"
#include "tests/support/WidgetProbe.h"
#include "tests/ui/controls/ControlTestSupport.h"

#include <QTimeZone>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

struct HubSent {
    quint32 type = 0;
    QString id;
    std::string tradeDate;
    std::string limit;
};

struct SavedPlaces : QVCountingAnalysisDelegate {
    QList<std::pair<int, QString>> saved;
    void saveDataWithAnalysisType(int type, const QString& subType, const QVariant&) override { saved.append({type, subType}); }
};

class CountingHub : public ::testing::Test {
protected:
    std::unique_ptr<QVCountingAnalysisVc> hub;
    QList<HubSent> sent;
    SavedPlaces places;

    void SetUp() override
    {
        controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
        QVDataCenter::resetForTesting();
        ccasstest::addStock(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股"));
        QVTimestamper::shareTimestamper().setClockFields(2024, 5, 11, 10, 0, 0);
        hub = std::make_unique<QVCountingAnalysisVc>();
        hub->setDelegate(&places);
        hub->setServerClock([] { return QDateTime(QDate(2024, 5, 11), QTime(10, 0), QTimeZone("Asia/Hong_Kong")); });
        hub->setSender([this](QVSocketManager::Connection, quint32 type, const google::protobuf::Message* m, const QString& id) {
            HubSent s{type, id, {}, {}};
            if (auto* r = dynamic_cast<const HqPublicQueryTradeDateListRequest*>(m)) {
                s.tradeDate = r->tradedate();
                s.limit = r->limit();
            }
            sent.append(s);
        });
        hub->resize(1400, 760);
        hub->show();
    }
    void TearDown() override { hub.reset(); }

    qsizetype count(quint32 type) const
    {
        qsizetype n = 0;
        for (const HubSent& s : sent)
            n += s.type == type;
        return n;
    }
    QString lastId(quint32 type) const
    {
        for (qsizetype i = sent.size() - 1; i >= 0; --i)
            if (sent.at(i).type == type)
                return sent.at(i).id;
        return {};
    }
    // Trade dates as the quote service writes them ("yyyy/MM/dd" and the day of the week), oldest first.
    void answerTradeDates(int usable, int broken = 0)
    {
        HqPublicQueryTradeDateListResponse a;
        QDate d(2024, 5, 10);
        QStringList dates;
        for (int i = 0; i < usable; ++i, d = d.addDays(-1))
            dates.prepend(d.toString(QStringLiteral("yyyy/MM/dd")) + QStringLiteral(" ") + QString::number(d.dayOfWeek()));
        for (int i = 0; i < broken; ++i)
            dates.append(QStringLiteral("2024-05-%1").arg(i + 1));
        for (const QString& t : dates)
            a.add_data(t.toStdString());
        hub->pbTradeDatesCallback(ccasstest::answer(a, lastId(HqPublicQueryTradeDateListRequestMsgType)));
    }
    void answerHollowDates(const QList<std::string>& dates)
    {
        ShortSellDateResponse a;
        for (const std::string& d : dates)
            a.add_date(d);
        hub->pbHollowDatesCallback(ccasstest::answer(a, lastId(ShortSellDateRequestMsgType)));
    }
};

} // namespace

TEST_F(CountingHub, StartAsksForBothDateListsAndTakesExactlyThirtyTradeDates)
{
    ASSERT_EQ(count(HqPublicQueryTradeDateListRequestMsgType), 1);
    EXPECT_EQ(sent.first().tradeDate, "2024-05-10") << "yesterday by the server clock";
    EXPECT_EQ(sent.first().limit, "-30");
    EXPECT_EQ(count(ShortSellDateRequestMsgType), 1);
    EXPECT_EQ(hub->currentType(), 0);
    ASSERT_TRUE(hub->existingStatisticsVc());

    // 29 usable dates, or 31 entries of which two are not 12 characters long: nothing changes.
    answerTradeDates(29);
    EXPECT_TRUE(hub->dateArray().isEmpty());
    answerTradeDates(29, 2);
    EXPECT_TRUE(hub->dateArray().isEmpty());
    hub->timerReloadEvent();
    EXPECT_EQ(count(HqPublicQueryTradeDateListRequestMsgType), 2) << "asked again while missing";
    // The quote connection's init asks again while the dates are missing.
    QVSocketNotifyCenter::defaultCenter().postNotificationName(QVCountingAnalysisVc::kHqInitSuccess);
    EXPECT_EQ(count(HqPublicQueryTradeDateListRequestMsgType), 3);

    answerTradeDates(30);
    EXPECT_EQ(hub->dateArray(), (QStringList{"2024/05/10", "2024/05/09", "2024/05/08", "2024/05/07", "2024/05/06"}));
    ASSERT_EQ(hub->nearly30DatesArray().size(), 30);
    EXPECT_EQ(hub->nearly30DatesArray().last(), u"2024/04/11");
    EXPECT_EQ(hub->existingStatisticsVc()->dateArray(), hub->dateArray());
    QVSocketNotifyCenter::defaultCenter().postNotificationName(QVCountingAnalysisVc::kHqInitSuccess);
    EXPECT_EQ(count(HqPublicQueryTradeDateListRequestMsgType), 3) << "dates held: the init asks nothing";
    // A failed answer keeps the dates.
    hub->pbTradeDatesCallback(ccasstest::answer(HqPublicQueryTradeDateListResponse(), lastId(HqPublicQueryTradeDateListRequestMsgType), 3));
    EXPECT_EQ(hub->dateArray().size(), 5);

    // Report dates: converted, to the statistics page and to the short-selling page, made for them.
    EXPECT_FALSE(hub->existingHollowQueryVc());
    answerHollowDates({"2024-05-03", "bad", "2024-04-26"});
    EXPECT_EQ(hub->hollowDateArray(), (QStringList{"2024/05/03", "2024/04/26"}));
    EXPECT_EQ(hub->existingStatisticsVc()->hollowDateArray(), hub->hollowDateArray());
    ASSERT_TRUE(hub->existingHollowQueryVc());
    EXPECT_EQ(hub->existingHollowQueryVc()->hollowDateArray(), hub->hollowDateArray());
    EXPECT_EQ(hub->existingHollowQueryVc()->nearly30DatesArray().size(), 30) << "a new page gets the 30 dates at once";
}

TEST_F(CountingHub, TicksReachThePagesAndANewServerDayReloadsEverything)
{
    answerTradeDates(30);
    answerHollowDates({"2024-05-03"});
    const qsizetype before = sent.size();
    hub->timerReloadEvent();
    EXPECT_EQ(hub->timerEventReloadCount(), 1);
    EXPECT_EQ(sent.size(), before) << "nothing missing, nothing asked";

    // A new server day: both lists asked again, no page ticked.
    QVTimestamper::shareTimestamper().setClockFields(2024, 5, 12, 0, 0, 5);
    hub->timerReloadEvent();
    EXPECT_EQ(hub->timerEventReloadCount(), 2);
    EXPECT_EQ(count(HqPublicQueryTradeDateListRequestMsgType), 2);
    EXPECT_EQ(count(ShortSellDateRequestMsgType), 2);
    hub->timerReloadEvent();
    EXPECT_EQ(count(HqPublicQueryTradeDateListRequestMsgType), 2) << "the same day again";
    // The new answer replaces the dates and reaches the statistics page.
    HqPublicQueryTradeDateListResponse a;
    QDate d(2024, 5, 13);
    QStringList dates;
    for (int i = 0; i < 30; ++i, d = d.addDays(-1))
        a.add_data((d.toString(QStringLiteral("yyyy/MM/dd")) + QStringLiteral(" 1")).toStdString());
    hub->pbTradeDatesCallback(ccasstest::answer(a, lastId(HqPublicQueryTradeDateListRequestMsgType)));
    EXPECT_EQ(hub->dateArray().first(), u"2024/05/13");
    EXPECT_EQ(hub->existingStatisticsVc()->dateArray().first(), u"2024/05/13");
}

// On a server clock 20 times as fast, past Hong Kong's midnight by the shown time while the
// tick-counted fields and the last time answer are still on the day before: the new day reloads
// both lists, and the trade dates are asked up to the shown day's yesterday.
TEST_F(CountingHub, ANewDayOfTheShownTimeOfAFastServerReloadsEverything)
{
    answerTradeDates(30);
    answerHollowDates({"2024-05-03"});
    hub->setServerClock({});
    qvtest::FastServerClock server;
    ASSERT_TRUE(server.run(QDateTime(QDate(2024, 5, 11), QTime(23, 20), QTimeZone("Asia/Hong_Kong")), 60));
    ASSERT_EQ(server.fields().date(), QDate(2024, 5, 11));
    hub->timerReloadEvent();
    EXPECT_EQ(count(HqPublicQueryTradeDateListRequestMsgType), 2);
    EXPECT_EQ(count(ShortSellDateRequestMsgType), 2);
    ASSERT_FALSE(sent.isEmpty());
    const auto last = std::find_if(sent.crbegin(), sent.crend(),
                                   [](const HubSent& s) { return s.type == HqPublicQueryTradeDateListRequestMsgType; });
    ASSERT_NE(last, sent.crend());
    EXPECT_EQ(last->tradeDate, "2024-05-11");
}

TEST_F(CountingHub, JumpsSelectTheirTabsAndTheShortSellingPageTakesTheStock)
{
    const QVStockItem tencent(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股"), QStringLiteral("10000"));
    const auto post = [&](const QString& name, const QVariantMap& info) {
        QVNotificationCenter::defaultCenter().postNotification(name, nullptr, info);
    };
    const QVariantMap jump{{"stockItem", QVariant::fromValue(tencent)}, {"date", QDate(2024, 5, 10)},
                           {"secondDate", QDate(2024, 4, 10)}};
    post(qv::ccass::kNotifyStockTransferSelectItem, jump);
    EXPECT_EQ(hub->currentType(), 1);
    auto* byStock = qobject_cast<QVStockQueryViewController*>(hub->existingPage(1));
    ASSERT_TRUE(byStock) << "the by-stock page";
    EXPECT_TRUE(byStock->hasSelectStock()) << "the jump chose its security";
    EXPECT_TRUE(hub->isDisclaimerShown());
    EXPECT_EQ(places.saved.last(), std::make_pair(0, QStringLiteral("1")));

    post(QVCountingAnalysisVc::kNotifyJumpParticipantQuery, {{"dateKey", QDate(2024, 5, 10)}});
    EXPECT_EQ(hub->currentType(), 2) << "a jump without a participant only selects the tab";
    post(qv::ccass::kNotifyJumpToRepoSearch, jump);
    EXPECT_EQ(hub->currentType(), 3);
    EXPECT_FALSE(hub->isDisclaimerShown()) << "the buyback page runs without the disclaimer";
    EXPECT_EQ(hub->existingPage(3)->height(), hub->contentView()->height());
    // The buyback page shows the jump's company in its chart panel.
    auto* repo = qobject_cast<QVRopoQueryViewController*>(hub->existingPage(3));
    ASSERT_TRUE(repo);
    ASSERT_TRUE(repo->rightVc()->stock());
    EXPECT_EQ(repo->rightVc()->stock()->securityCode(), u"00700.HK");

    post(qv::ccass::kNotifyJumpToHollowSearch, jump);
    EXPECT_EQ(hub->currentType(), 4);
    ASSERT_TRUE(hub->existingHollowQueryVc());
    ASSERT_TRUE(hub->existingHollowQueryVc()->defaultStock());
    EXPECT_EQ(hub->existingHollowQueryVc()->defaultStock()->securityCode(), u"00700.HK");
    EXPECT_TRUE(hub->existingHollowQueryVc()->isVisible());
    EXPECT_FALSE(hub->existingPage(3)->isVisible());

    // Back to the statistics page: the page ends where the disclaimer begins, so the disclaimer
    // covers none of it (its chart's time axis is the page's last row).
    hub->selectModuleWithCountingType(0);
    EXPECT_TRUE(hub->isDisclaimerShown());
    const QRect disclaimer = hub->disclaimerLabel()->geometry();
    EXPECT_EQ(hub->existingPage(0)->geometry().bottom() + 1, disclaimer.top());
    EXPECT_FALSE(hub->existingPage(0)->geometry().intersects(disclaimer));
    EXPECT_EQ(disclaimer.left(), 12);
    EXPECT_EQ(hub->contentView()->height() - disclaimer.bottom() - 1, 5);
    // The centre's jumps: type 4 with a stock, others only the tab.
    hub->jumpToCountingModuleWithCoutingType(2, {{"kItemKey", QVariant::fromValue(tencent)}});
    EXPECT_EQ(hub->currentType(), 2);
    hub->selectModuleWithCountingType(9);
    EXPECT_EQ(hub->currentType(), 2);
}

TEST_F(CountingHub, DrawsItsStripAndDisclaimerInBothSkins)
{
    for (const int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        controltest::useSkin(skin);
        QVSkinThemeManager& skins = QVSkinThemeManager::shareSkinManager();
        const QImage shot = qvtest::saveShot(*hub, QStringLiteral("ccass_hub_%1.png").arg(skin));
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(hub->width() - 5, 5), skins.colorForName("kTheme_kmain_bg2"), 6)) << skin;
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(hub->width() / 2, QVCountingAnalysisVc::kTopHeight - 1),
                                    skins.colorForName("kTheme_f_main"), 6))
            << skin;
        const QRect d = hub->disclaimerLabel()->geometry().translated(hub->contentView()->pos());
        EXPECT_TRUE(qvtest::hasColor(shot, d, skins.colorForName("kTheme_t_secondary"), 60)) << skin;
    }
}
