// The by-participant CCASS tab: the hub's newest date reaches the holdings table once, every
// second tick refreshes the table and the history pane, the table's choices reach the other two
// areas, the history pane's fold sets its height, the index shows before a security is chosen,
// the hub's participant jump opens the tab on that participant, and the whole tab against the
// local back end within the request budgets.
#include "analysis/ccass/QVCountingAnalysisVc.h"
#include "analysis/ccass/QVParticipantHistoryViewController.h"
#include "analysis/ccass/QVParticipantQueryViewController.h"
#include "analysis/ccass/QVParticipantRightChartViewController.h"
#include "analysis/model/ccass/QVParticipantHistoryModel.h"
#include "analysis/model/ccass/QVParticipantSearchModel.h"
#include "core/base/QVNotificationCenter.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/QVStockModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "proto/ccass.pb.h"
#include "tests/analysis/ccass/CcassTestSupport.h"
#include "tests/data/MemberBackendFixture.h"
#include "tests/support/RequestBudgetCheck.h"
#include "tests/support/WidgetProbe.h"
#include "tests/ui/controls/ControlTestSupport.h"

#include <QApplication>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace participantquerytabtest {

class ParticipantQueryTab : public ::testing::Test {
protected:
    std::unique_ptr<QVParticipantQueryViewController> tab;
    int holdingsAsked = 0;
    int historyAsked = 0;

    void SetUp() override
    {
        controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("70000181"); });
        QVPreferenceManager::removePreferenceValueByKey(QString::fromLatin1(QVParticipantHistoryModel::kExpandStatusKey));
        tab = std::make_unique<QVParticipantQueryViewController>();
        tab->resize(1200, 800);
        tab->searchParticipantVc()->model()->setSender(
            [this](quint32, const google::protobuf::Message&, const QString&) { ++holdingsAsked; });
        tab->historyChartVc()->model()->setSender(
            [this](QVSocketManager::Connection, quint32, const google::protobuf::Message&, const QString&) {
                ++historyAsked;
            });
        tab->viewDidLoad();
    }
};

TEST_F(ParticipantQueryTab, TheNewestDateReachesTheTableOnceAndEverySecondTickRefreshes)
{
    tab->setDateArray({});
    EXPECT_EQ(holdingsAsked, 0) << "an empty list is ignored";
    tab->setDateArray({QStringLiteral("2024/05/13"), QStringLiteral("2024/05/10")});
    EXPECT_EQ(tab->searchParticipantVc()->searchDate(), u"2024/05/13");
    EXPECT_EQ(holdingsAsked, 1);
    // The table reports its participant and day: the history pane asks for them.
    ASSERT_TRUE(tab->historyChartVc()->model()->participant());
    EXPECT_EQ(tab->historyChartVc()->model()->participant()->participantCode(), u"C00019");
    EXPECT_EQ(historyAsked, 1);

    tab->setDateArray({QStringLiteral("2024/05/13"), QStringLiteral("2024/05/09")});
    EXPECT_EQ(holdingsAsked, 1) << "the same newest date asks nothing";
    tab->setDateArray({QStringLiteral("2024/05/14"), QStringLiteral("2024/05/13"), QStringLiteral("2024/05/10")});
    EXPECT_EQ(tab->searchParticipantVc()->searchDate(), u"2024/05/14");
    EXPECT_EQ(holdingsAsked, 2);
    EXPECT_EQ(tab->dateArray().size(), 3);

    // Nothing has answered, so both areas ask again on an even tick, never on an odd one; the
    // table's own renewed report of the same participant and day asks the history pane nothing.
    const int holdings = holdingsAsked, history = historyAsked;
    tab->timerEventWithReloadCount(1);
    tab->timerEventWithReloadCount(3);
    EXPECT_EQ(holdingsAsked, holdings);
    EXPECT_EQ(historyAsked, history);
    tab->timerEventWithReloadCount(0);
    EXPECT_EQ(holdingsAsked, holdings + 1);
    EXPECT_EQ(historyAsked, history + 1);
}

TEST_F(ParticipantQueryTab, TheTablesChoicesReachTheChartsAndTheHistoryFolds)
{
    // Before a security is chosen the right side shows the index.
    ASSERT_TRUE(tab->rightChartVc()->stockItem());
    EXPECT_EQ(tab->rightChartVc()->stockItem()->securityCode(), u"HSI.HK");
    EXPECT_EQ(tab->rightChartVc()->stockItem()->dataType(), u"10001");

    auto stock = std::make_shared<QVStockModel>();
    stock->setSecurityCode(QStringLiteral("00005.HK"));
    stock->setDataType(QStringLiteral("10000"));
    stock->setName(QStringLiteral("芮屹控股"));
    tab->participantVcSelectStock(stock);
    EXPECT_EQ(tab->rightChartVc()->stockItem()->securityCode(), u"00005.HK");
    tab->participantVcSelectStock(nullptr);
    EXPECT_EQ(tab->rightChartVc()->stockItem()->securityCode(), u"00005.HK") << "an unknown security changes nothing";

    const QVParticipantModel broker = QVParticipantModel::participantWithCode("B01021", "砚池证券有限公司", "砚池证券");
    tab->participantInfoChangedQuedate(broker, QDate(2024, 6, 3));
    ASSERT_TRUE(tab->historyChartVc()->model()->participant());
    EXPECT_EQ(tab->historyChartVc()->model()->participant()->participantCode(), u"B01021");
    const int asked = historyAsked;
    tab->participantInfoChangedQuedate(broker, QDate(2024, 6, 3));
    EXPECT_EQ(historyAsked, asked) << "the same participant and day again";
    tab->participantInfoChangedQuedate(broker, QDate(2024, 6, 4));
    EXPECT_EQ(historyAsked, asked + 1);

    // Another screen's participant: the table and the history pane both take it.
    const QVParticipantModel other = QVParticipantModel::participantWithCode("B01146", "岫云证券有限公司", "岫云证券");
    tab->selectParticipant(other, QDate(2024, 6, 4));
    EXPECT_EQ(tab->searchParticipantVc()->participant().participantCode(), u"B01146");
    EXPECT_EQ(tab->historyChartVc()->model()->participant()->participantCode(), u"B01146");

    // The history pane's fold: 400 open, its title bar shut; the table takes the rest.
    tab->expandHistory(false);
    EXPECT_EQ(tab->historyChartBgView()->height(), QVParticipantQueryViewController::kHistoryCollapsedHeight);
    EXPECT_EQ(tab->searchBgView()->height(), 800 - QVParticipantQueryViewController::kHistoryCollapsedHeight);
    tab->expandHistory(true);
    EXPECT_EQ(tab->historyChartBgView()->height(), QVParticipantQueryViewController::kHistoryExpandedHeight);
    EXPECT_EQ(tab->historyChartBgView()->geometry().bottom(), 799);
    EXPECT_EQ(tab->rightChartBgView()->geometry().left(), tab->searchBgView()->geometry().right() + 2);
}

// A rebuilt window (a skin switch) finds the holdings answer at hand: the table chooses its
// security before the tab is first shown, and the tab's first showing keeps it.
TEST(ParticipantQueryTabFirstShow, ASecurityChosenBeforeTheTabShowsStaysOnTheRight)
{
    controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
    QVParticipantQueryViewController early;
    early.resize(1200, 800);
    early.searchParticipantVc()->model()->setSender([](quint32, const google::protobuf::Message&, const QString&) {});
    early.historyChartVc()->model()->setSender(
        [](QVSocketManager::Connection, quint32, const google::protobuf::Message&, const QString&) {});
    auto stock = std::make_shared<QVStockModel>();
    stock->setSecurityCode(QStringLiteral("00968.HK"));
    stock->setDataType(QStringLiteral("10000"));
    stock->setName(QStringLiteral("潇蓁光能"));
    early.participantVcSelectStock(stock);
    early.viewDidLoad();
    ASSERT_TRUE(early.rightChartVc()->stockItem());
    EXPECT_EQ(early.rightChartVc()->stockItem()->securityCode(), u"00968.HK");
    EXPECT_EQ(early.rightChartVc()->fsChartVc()->stockInfoLabel()->text(), u"潇蓁光能(00968)");
    EXPECT_EQ(early.rightChartVc()->dayChartVc()->stockInfoLabel()->text(), u"潇蓁光能(00968)");
}

TEST_F(ParticipantQueryTab, TheHubsParticipantJumpOpensTheTabOnThatParticipant)
{
    QVCountingAnalysisVc hub;
    hub.setServerClock([] { return QDateTime(QDate(2024, 5, 11), QTime(10, 0), QTimeZone("Asia/Hong_Kong")); });
    hub.setSender([](QVSocketManager::Connection, quint32, const google::protobuf::Message*, const QString&) {});
    hub.resize(1300, 900);
    hub.show();
    QVNotificationCenter::defaultCenter().postNotification(
        QVCountingAnalysisVc::kNotifyJumpParticipantQuery, nullptr,
        {{QStringLiteral("participantKey"),
          QVariant::fromValue(QVParticipantModel::participantWithCode("B01021", "砚池证券有限公司", "砚池证券"))},
         {QStringLiteral("dateKey"), QDate(2024, 5, 10)}});
    EXPECT_EQ(hub.currentType(), QVCountingAnalysisVc::kParticipantQuery);
    auto* page = qobject_cast<QVParticipantQueryViewController*>(hub.existingPage(QVCountingAnalysisVc::kParticipantQuery));
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(page->searchParticipantVc()->participant().participantCode(), u"B01021");
    EXPECT_EQ(page->searchParticipantVc()->searchDate(), u"2024/05/10");
}

TEST_F(ParticipantQueryTab, OnA1920PointScreenEveryHoldingsColumnFitsBesideTheCharts)
{
    // The analysis page beside the left bar on a 1920-point screen: no column needs a scroll.
    tab->resize(1848, 900);
    tab->show();
    QApplication::sendPostedEvents();
    QApplication::processEvents();
    QVParticipantSearchViewController* table = tab->searchParticipantVc();
    double total = 0;
    for (const auto& column : *table->columnModels())
        total += column->currentWidth();
    EXPECT_LE(total, table->tableGrid()->visibleRect().width() + 0.5);
    EXPECT_GE(tab->rightChartBgView()->width(), 680) << "the charts keep their room";
}

TEST_F(ParticipantQueryTab, BothSkinsPaintTheTabBackground)
{
    tab->show();
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        controltest::useSkin(skin);
        const QImage shot = qvtest::renderWidget(*tab);
        // The one-point gap between the left column and the charts is the tab's own background.
        const int gap = tab->searchBgView()->geometry().right() + 1;
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(gap, 400), controltest::skin("kTheme_kmain_bg"), 12)) << skin;
    }
    controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
}

class ParticipantQueryTabLive : public membertest::BackendFixture {
protected:
    void SetUp() override
    {
        membertest::BackendFixture::SetUp();
        controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("70000182"); });
        QVPreferenceManager::removePreferenceValueByKey(QString::fromLatin1(QVParticipantSearchModel::kColumnsKey));
        QVPreferenceManager::removePreferenceValueByKey(QString::fromLatin1(QVParticipantHistoryModel::kExpandStatusKey));
    }
};

TEST_F(ParticipantQueryTabLive, TheDefaultCustodianFillsAllThreeAreas)
{
    connectSockets();
    QVParticipantQueryViewController live;
    live.resize(1300, 860);
    live.show();
    const QString day = QDate::currentDate().addDays(-1).toString(QStringLiteral("yyyy/MM/dd"));
    live.setDateArray({day});
    ASSERT_TRUE(membertest::waitFor([&] { return live.searchParticipantVc()->model()->dataArr().size() > 0; }, 15000));
    ASSERT_TRUE(membertest::waitFor([&] { return live.historyChartVc()->model()->infoModels().size() == 5; }, 15000));
    // A row chosen in the table is what the right side shows (the security master here knows
    // only what the test adds).
    const QVParticipantHoldingStockModel row = live.searchParticipantVc()->model()->dataArr().first();
    ccasstest::addStock(row.code() + QStringLiteral(".HK"), row.name());
    live.searchParticipantVc()->tableGrid()->setSelectedRowIndexes({1});
    live.searchParticipantVc()->tableGrid()->setSelectedRowIndexes({0});
    ASSERT_TRUE(live.rightChartVc()->stockItem());
    EXPECT_EQ(live.rightChartVc()->stockItem()->securityCode(), row.code() + QStringLiteral(".HK"));
    for (quint64 tick = 0; tick < 4; ++tick)
        live.timerEventWithReloadCount(tick);
    qvtest::saveShot(live, QStringLiteral("ccass-participant-tab-live.png"));
    EXPECT_EQ(backend.controlGet(QStringLiteral("/socket/unhandled")).value(u"unhandled").toArray(), QJsonArray());
    EXPECT_REQUESTS_WITHIN_BUDGET(backend);
}

} // namespace participantquerytabtest
