// The hot dashboard pages: which panel sits in which slot for each kind of user, the grid's
// geometry, the refresh pass's order and its full or fill-empty kind, one chosen row across the
// panels shown in the chart panel, the observers while on screen, rebuilding or moving the panels
// when the real-time flag changes, the banner, and the index and chart panels.
#include "analysis/ccass/QVCountingTimeChartViewController.h"
#include "chart/model/ChartDataDriver.h"
#include "chart/module/KlineTimeChartSwitchView.h"
#include "core/base/QVNotificationCenter.h"
#include "core/common/CommonTools.h"
#include "data/center/QVDataCenter.h"
#include "data/security/QVStockModel.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "ui/marketlist/QVBMPSwithVC.h"
#include "market/hot/QVHKHotMarketTurnOver.h"
#include "market/hot/QVHotDashboardPage.h"
#include "market/hot/QVHotMarketChartVC.h"
#include "market/hot/QVHotMarketFundInOutVC.h"
#include "market/hot/QVHotMarketSwingCommittee.h"
#include "market/hot/QVHotMarketTimeChartVC.h"
#include "market/hot/QVHotMarketZdVC.h"
#include "market/model/QVHotDashboardModel.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/capital_flow_finance.pb.h"
#include "proto/quote_snapshot.pb.h"
#include "chart/QVRealTimePriceView.h"
#include "tests/market/model/MarketListTestSupport.h"
#include "ui/controls/QVLabel.h"
#include "core/theme/QVAppFont.h"

#include <QPointer>
#include <QDateTime>
#include <QTest>

#include <gtest/gtest.h>

#include <set>

using namespace marketlisttest;
namespace hd = qv::hotdashboard;

namespace {

HqDetailBySecurityCodesResponse dashRows(int n)
{
    HqDetailBySecurityCodesResponse out;
    for (int i = 0; i < n; ++i) {
        auto* vo = out.add_data();
        vo->set_securitycode(QStringLiteral("00%1.HK").arg(800 + i).toStdString());
        vo->set_datatype("10000");
        vo->set_name(QStringLiteral("R%1").arg(i).toStdString());
        vo->set_lastprice("10.00");
        vo->set_highandlowlimited("1.25");
        vo->set_turnoverratio("0.85%");
    }
    return out;
}

HqPublicQueryFundFlowListResponse dashFlows(int n)
{
    HqPublicQueryFundFlowListResponse out;
    for (int i = 0; i < n; ++i) {
        auto* vo = out.add_data();
        vo->set_securitycode(QStringLiteral("00%1.HK").arg(900 + i).toStdString());
        vo->set_datatype("10000");
        vo->set_name(QStringLiteral("F%1").arg(i).toStdString());
        vo->set_lastprice("12.00");
        vo->set_highandlowlimited("0.50");
        vo->set_fundflow("1000000");
    }
    return out;
}

HqIndexSimpleDataVO* addIndex(google::protobuf::RepeatedPtrField<HqIndexSimpleDataVO>* list, const char* code,
                              const char* name, const char* dataType)
{
    HqIndexSimpleDataVO* vo = list->Add();
    vo->set_securitycode(code);
    vo->set_name(name);
    vo->set_datatype(dataType);
    vo->set_lastprice("100.5");
    vo->set_highandlow("1.25");
    vo->set_highandlowlimited("1.26");
    return vo;
}

// The index chart's requests, by kind ("chart", "31", "10007", "65") and code.
class HotIndexChartPort : public qv::ChartDataRequestPort {
public:
    QList<QPair<QString, QString>> sent;
    bool quoteReady() const override { return true; }
    void reqForChartData(const QString& code, qint64, qint64, qint64, const QString&, const QString&, const QString&,
                         bool) override
    {
        sent.append({QStringLiteral("chart"), code});
    }
    void reqUSFsData(const QVStockItem& stock, qint64, const QString&) override
    {
        sent.append({QStringLiteral("chart"), stock.securityCode()});
    }
    void reqBaseStockInfo(const QString& code, const QString&) override { sent.append({QStringLiteral("31"), code}); }
    void reqSpecifiedSection(const QString& code, const QString&) override
    {
        sent.append({QStringLiteral("10007"), code});
    }
    void reqWarrantRelatedStock(const QString& code) override { sent.append({QStringLiteral("65"), code}); }
    qsizetype count(const char* kind, const char* code) const
    {
        return sent.count({QString::fromLatin1(kind), QString::fromLatin1(code)});
    }
};

} // namespace

TEST(HotDashboardRules, SlotsOfBothKindsOfUserAndTheGridGeometry)
{
    const QList<int> realTime{0, 1, 2, 3, 4, 5, 6, 7, 8};
    const QList<int> basic{0, 1, 2, 3, 6, 8};
    for (int slot = 0; slot < 9; ++slot)
        EXPECT_EQ(hd::convertTypeFromIndex(slot, true), realTime[slot]) << slot;
    for (int slot = 0; slot < 6; ++slot)
        EXPECT_EQ(hd::convertTypeFromIndex(slot, false), basic[slot]) << slot;
    for (int slot : {6, 7, 8, 9, -1, 42})
        EXPECT_EQ(hd::convertTypeFromIndex(slot, false), 0) << slot;
    EXPECT_EQ(hd::convertTypeFromIndex(9, true), 0);
    EXPECT_EQ(hd::slotCount(true), 9);
    EXPECT_EQ(hd::slotCount(false), 6);

    // 648 x 348: cells of 200 x 100; y up from the bottom, then from the top of the container
    // view, which lies one point below the page's top line.
    const QSize page(648, 348);
    EXPECT_EQ(hd::slotFrameYUp(4, page), QRect(224, 124, 200, 100));
    EXPECT_EQ(hd::slotFrameYUp(0, page), QRect(12, 236, 200, 100));
    EXPECT_EQ(hd::slotFrameYUp(8, page), QRect(436, 12, 200, 100));
    EXPECT_EQ(hd::slotFrame(0, page), QRect(12, 11, 200, 100));
    EXPECT_EQ(hd::slotFrame(4, page), QRect(224, 123, 200, 100));
    EXPECT_EQ(hd::slotFrame(8, page), QRect(436, 235, 200, 100));
    // Cells cut toward zero.
    EXPECT_EQ(hd::slotFrameYUp(1, QSize(650, 350)), QRect(224, 237, 200, 100));
}

TEST(HotDashboardRules, PassKindAndOrder)
{
    struct Case {
        int market;
        bool force, trading, realTime, full;
    };
    for (const Case& c : {Case{0, false, false, true, false}, Case{0, false, true, true, true},
                          Case{0, false, true, false, false}, Case{0, true, false, false, true},
                          Case{2, false, true, false, true}, Case{2, false, false, true, false},
                          Case{1, false, true, false, true}, Case{1, true, false, false, true}})
        EXPECT_EQ(hd::isFullPass(c.market, c.force, c.trading, c.realTime), c.full)
            << c.market << c.force << c.trading << c.realTime;

    // Steps without an emptiness test always run; the others on a full pass or while empty.
    QStringList calls;
    bool boardsEmpty = false;
    auto step = [&calls](const QString& name, std::function<bool()> empty) {
        return hd::RefreshStep{std::move(empty), [&calls, name](bool full) { calls << name + (full ? "+" : "-"); }};
    };
    const QList<hd::RefreshStep> steps{step("time", {}), step("chart", {}), step("bars", [] { return true; }),
                                       step("swing", [] { return false; }),
                                       step("boards", [&boardsEmpty] { return boardsEmpty; })};
    hd::runRefreshPass(steps, false);
    EXPECT_EQ(calls, (QStringList{"time-", "chart-", "bars-"}));
    calls.clear();
    boardsEmpty = true;
    hd::runRefreshPass(steps, false);
    EXPECT_EQ(calls, (QStringList{"time-", "chart-", "bars-", "boards-"}));
    calls.clear();
    hd::runRefreshPass(steps, true);
    EXPECT_EQ(calls, (QStringList{"time+", "chart+", "bars+", "swing+", "boards+"}));
}

class HotDashboardPages : public ::testing::Test {
protected:
    std::vector<Sent> sent;
    void SetUp() override
    {
        setHkLevel("LV2");
        UserModel::currentUser().marketPermission().displayUSMarket = true;
    }
    void TearDown() override
    {
        setHkLevel("LV2");
        UserModel::currentUser().marketPermission().displayUSMarket = true;
    }
    template <class Page> std::unique_ptr<Page> make(QSize size = QSize(900, 700))
    {
        auto page = std::make_unique<Page>();
        page->setRequestSender([this](int connection, int type, const google::protobuf::Message& m, const QString& id) {
            std::shared_ptr<google::protobuf::Message> copy(m.New());
            copy->CopyFrom(m);
            sent.push_back({connection, type, copy, id});
        });
        page->resize(size);
        page->show();
        return page;
    }
    // Refuses every request sent since the last call, as a server would that answers an error:
    // the panels then ask again on their next pass (one asked twice while on its way goes out
    // once).
    void refuseAllSent()
    {
        for (; refused < sent.size(); ++refused) {
            auto response = std::make_shared<PBResponse>();
            response->set_requestid(sent[refused].id.toStdString());
            response->set_requestmsgtype(static_cast<RequestMsgType>(sent[refused].type));
            response->set_responsecode(1);
            QVSocketNotifyCenter::defaultCenter().postNotificationName(
                QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, sent[refused].type),
                QVariant::fromValue(QVPBResponsePtr(response)));
        }
    }
    size_t refused = 0;
    std::set<int> sentTypes(size_t from = 0) const
    {
        std::set<int> out;
        for (size_t i = from; i < sent.size(); ++i)
            out.insert(sent[i].type);
        return out;
    }
    const Sent* lastWithTag(int type, const QString& tag, const QObject* owner = nullptr) const
    {
        for (auto it = sent.rbegin(); it != sent.rend(); ++it)
            if (it->type == type && it->id.endsWith(tag)
                && (!owner || CommonTools::judgeRequestIDHandleByObject(it->id, owner)))
                return &*it;
        return nullptr;
    }
    static int slotOf(QVHotDashboardPage& page, int type)
    {
        QWidget* c = page.containerOfType(type);
        return c ? page.contentArrM().indexOf(static_cast<QVBaseView*>(c)) : -1;
    }
};

TEST_F(HotDashboardPages, HongKongPanelsPerUserKindAndTheBanner)
{
    auto page = make<QVHKMarketHot>(QSize(648, 348));
    ASSERT_EQ(page->contentArrM().size(), 9);
    for (int type = 0; type < 9; ++type)
        EXPECT_EQ(slotOf(*page, type), type) << type;
    EXPECT_TRUE(!page->bannerVc() || page->bannerVc()->isHidden());
    // The container of slot 4 in the page: one point for the top line.
    EXPECT_EQ(page->contentArrM()[4]->geometry(), QRect(224, 123, 200, 100));
    EXPECT_EQ(page->containerView()->geometry(), QRect(0, 1, 648, 347));
    EXPECT_EQ(page->lineView()->geometry(), QRect(0, 0, 648, 1));

    setHkLevel("BMP");
    page->hide();
    page->show();
    ASSERT_EQ(page->contentArrM().size(), 6);
    const QList<int> basic{0, 1, 2, 3, 6, 8};
    for (int slot = 0; slot < 6; ++slot)
        EXPECT_EQ(slotOf(*page, basic[slot]), slot) << slot;
    for (int type : {4, 5, 7})
        EXPECT_EQ(page->panel(type), nullptr) << type;
    ASSERT_TRUE(page->bannerVc());
    EXPECT_FALSE(page->bannerVc()->isHidden());
    EXPECT_EQ(page->bannerVc()->geometry(), QRect(0, 348 - 56, 648, 56));
}

TEST_F(HotDashboardPages, HongKongPassesAndTheFlagChange)
{
    auto page = make<QVHKMarketHot>();
    // Loading ran a forced pass: every panel asked.
    const std::set<int> all{62, 63, 10024, 10033, 10036};
    for (int type : all)
        EXPECT_TRUE(sentTypes().count(type)) << type << " of " << ::testing::PrintToString(sentTypes());
    QWidget* gainers = page->panel(hd::Gainers);
    QWidget* chart = page->panel(hd::SelectedChart);
    ASSERT_TRUE(gainers && chart);

    // A trading tick for a real-time user is full; outside trading only empty panels ask (here
    // all of them are still empty but the index panel's list came).
    refuseAllSent();
    size_t before = sent.size();
    page->threeSecondsRefresh(true);
    EXPECT_TRUE(sentTypes(before).count(10033));
    EXPECT_EQ(page->refreshPassCount(), 2);

    // Shown again with the same flag: the same panels.
    page->hide();
    EXPECT_FALSE(page->isObserving());
    page->show();
    EXPECT_TRUE(page->isObserving());
    EXPECT_EQ(page->panel(hd::Gainers), gainers);
    EXPECT_TRUE(QVSocketNotifyCenter::defaultCenter().isRegistered(page.get(), QStringLiteral("KQVNotificationHqInitSuccess")));
    EXPECT_TRUE(QVSocketNotifyCenter::defaultCenter().isRegistered(page.get(), QStringLiteral("KSMarketOpenTypeNotification")));

    // The quote connection's start forces a pass while on screen, and not while hidden.
    int passes = page->refreshPassCount();
    QVSocketNotifyCenter::defaultCenter().postNotificationName(QStringLiteral("KQVNotificationHqInitSuccess"));
    EXPECT_EQ(page->refreshPassCount(), passes + 1);
    page->hide();
    QVSocketNotifyCenter::defaultCenter().postNotificationName(QStringLiteral("KQVNotificationHqInitSuccess"));
    EXPECT_EQ(page->refreshPassCount(), passes + 1);
    page->show();

    // A permission change without the Hong Kong bit changes nothing; with it the panels are made
    // again and loaded with a forced pass.
    QVNotificationCenter::defaultCenter().postNotification(
        QVMarketPermission::kHqPermissionSwitchNotification, nullptr, {{QVMarketPermission::kObjectKey, 2}});
    EXPECT_EQ(page->panel(hd::Gainers), gainers);
    setHkLevel("BMP");
    passes = page->refreshPassCount();
    // The old panel is deleted: the new one may be given its address, so the old one is watched.
    const QPointer<QWidget> oldGainers(gainers);
    QVNotificationCenter::defaultCenter().postNotification(
        QVMarketPermission::kHqPermissionSwitchNotification, nullptr, {{QVMarketPermission::kObjectKey, 1}});
    EXPECT_EQ(page->contentArrM().size(), 6);
    EXPECT_NE(page->panel(hd::Gainers), nullptr);
    EXPECT_TRUE(oldGainers.isNull() || page->panel(hd::Gainers) != oldGainers.data()) << "made again";
    EXPECT_EQ(page->refreshPassCount(), passes + 1);
    // A basic-price user's trading tick only fills what is empty: the fund panel has no slot.
    before = sent.size();
    page->threeSecondsRefresh(true);
    EXPECT_FALSE(sentTypes(before).count(10033));
}

TEST_F(HotDashboardPages, OneChosenRowAcrossPanelsFollowsTheChart)
{
    auto page = make<QVHKMarketHot>();
    QVHKHotMarketTurnOver* turnOver = page->turnOverVC();
    QVHotMarketFundInOutVC* fund = page->fundVC();
    QVHotMarketZdVC* gainers = page->hotMarketZdVC();
    const HqDetailBySecurityCodesResponse rows = dashRows(5);
    const Sent* t = lastWithTag(10024, QStringLiteral("__turnOverRatio"));
    ASSERT_TRUE(t);
    turnOver->requests().handleAnswer(t->type, answer(t->id, &rows));
    ASSERT_EQ(turnOver->currentDataArr().size(), 5);
    turnOver->tableViewSelectionDidChange(QVHKHotMarketTurnOver::TurnOverRate, 2);
    EXPECT_EQ(page->lastSelectedRow(), 2);
    ASSERT_TRUE(dynamic_cast<QVCountingTimeChartViewController*>(page->chartVc())->stock());
    EXPECT_EQ(dynamic_cast<QVCountingTimeChartViewController*>(page->chartVc())->stock()->securityCode(), QStringLiteral("00802.HK"));
    EXPECT_EQ(turnOver->turnOverRateSelectedRow(), 2);

    // A row of the fund panel clears the turnover panel's row of the table it shows.
    const HqPublicQueryFundFlowListResponse flows = dashFlows(4);
    const Sent* f = lastWithTag(10033, QStringLiteral("__fundIn"));
    ASSERT_TRUE(f);
    fund->requests().handleAnswer(answer(f->id, &flows));
    fund->tableViewSelectionDidChange(0, 1);
    EXPECT_EQ(turnOver->turnOverRateSelectedRow(), -1);
    EXPECT_EQ(fund->fundInSelectedRow(), 1);
    EXPECT_EQ(dynamic_cast<QVCountingTimeChartViewController*>(page->chartVc())->stock()->securityCode(), QStringLiteral("00901.HK"));
    EXPECT_EQ(page->lastSelTableView(), fund->tableOf(0)->tableView());

    // Gainers after the fund panel: the fund row goes; then losers after gainers is left to the
    // panel itself (the page clears nothing and keeps following the chart).
    const Sent* desc = lastWithTag(10024, QStringLiteral("__tab0__DESC"), &gainers->requests());
    const Sent* asc = lastWithTag(10024, QStringLiteral("__tab0__ASC"), &gainers->requests());
    ASSERT_TRUE(desc && asc);
    const HqDetailBySecurityCodesResponse top = dashRows(6);
    gainers->requests().handleAnswer(desc->type, answer(desc->id, &top));
    gainers->requests().handleAnswer(asc->type, answer(asc->id, &top));
    // The first gainers list selected its top row by itself.
    EXPECT_EQ(page->lastSelTableView(), gainers->descTableView());
    EXPECT_EQ(fund->fundInSelectedRow(), -1);
    ASSERT_GE(gainers->numberOfRow(), 2);
    gainers->tableViewSelectionDidChange(gainers->ascTableView(), 1);
    EXPECT_EQ(page->lastSelTableView(), gainers->ascTableView());
    EXPECT_EQ(page->lastSelectedRow(), 1);
    EXPECT_EQ(gainers->ASCSelRow(), 1);
    EXPECT_EQ(gainers->DESCSelRow(), -1) << "the panel cleared its other table itself";

    // A stale previous row (beyond its table now) is not cleared; the new choice still shows.
    turnOver->tableViewSelectionDidChange(QVHKHotMarketTurnOver::TurnOverRate, 4);
    const HqDetailBySecurityCodesResponse fewer = dashRows(2);
    const Sent* t2 = lastWithTag(10024, QStringLiteral("__turnOverRatio"));
    page->threeSecondsRefresh(true);
    t2 = lastWithTag(10024, QStringLiteral("__turnOverRatio"));
    turnOver->requests().handleAnswer(t2->type, answer(t2->id, &fewer));
    fund->tableViewSelectionDidChange(0, 0);
    EXPECT_EQ(dynamic_cast<QVCountingTimeChartViewController*>(page->chartVc())->stock()->securityCode(), QStringLiteral("00900.HK"));
    EXPECT_EQ(page->lastSelectedRow(), 0);
}

TEST_F(HotDashboardPages, UsContainersMoveTheSamePanelsAndTheBannerGuard)
{
    auto page = make<QVUSMarketHot>();
    EXPECT_EQ(page->refreshPassCount(), 0) << "the US page waits for its market page's first tick";
    const char* names[9] = {"indexView",      "upDownView",    "blockView",     "midLeftView", "midView",
                            "midRightView",   "bottomLeftView", "bottomMidView", "kLineView"};
    for (int type = 0; type < 9; ++type)
        EXPECT_EQ(page->containerOfType(type), page->containerNamed(QString::fromLatin1(names[type]))) << type;
    QVHotMarketZdVC* gainers = page->hotMarketZdVC();
    QWidget* fund = page->panel(hd::FundInOut);
    gainers->tabMenu()->selectTab(1);
    const int tab = gainers->currentIndex();

    UserModel::currentUser().marketPermission().displayUSMarket = false;
    QVNotificationCenter::defaultCenter().postNotification(
        QVMarketPermission::kHqPermissionSwitchNotification, nullptr, {{QVMarketPermission::kObjectKey, 2}});
    EXPECT_EQ(page->containerOfType(hd::SelectedChart), page->containerNamed(QStringLiteral("midRightView")));
    for (int type : {hd::FundInOut, hd::TurnOver, hd::SwingCommittee})
        EXPECT_EQ(page->containerOfType(type), nullptr) << type;
    EXPECT_EQ(page->panel(hd::FundInOut), fund) << "kept out of sight";
    ASSERT_TRUE(page->bannerVc());
    EXPECT_FALSE(page->bannerVc()->isHidden());
    EXPECT_EQ(page->bannerVc()->height(), 56);
    EXPECT_EQ(page->bannerVc()->geometry().bottom(), page->height() - 1);

    UserModel::currentUser().marketPermission().displayUSMarket = true;
    QVNotificationCenter::defaultCenter().postNotification(
        QVMarketPermission::kHqPermissionSwitchNotification, nullptr, {{QVMarketPermission::kObjectKey, 2}});
    EXPECT_EQ(page->hotMarketZdVC(), gainers);
    EXPECT_EQ(page->containerOfType(hd::SelectedChart), page->containerNamed(QStringLiteral("kLineView")));
    EXPECT_EQ(page->containerOfType(hd::FundInOut), page->containerNamed(QStringLiteral("midRightView")));
    EXPECT_TRUE(page->bannerVc()->isHidden());
    EXPECT_GE(tab, 0);

    // The banner's refresh: two presses within 1.2 s give one forced pass.
    UserModel::currentUser().marketPermission().displayUSMarket = false;
    QVNotificationCenter::defaultCenter().postNotification(
        QVMarketPermission::kHqPermissionSwitchNotification, nullptr, {{QVMarketPermission::kObjectKey, 2}});
    QDateTime now = QDateTime::fromString(QStringLiteral("2026-12-16T10:00:00"), Qt::ISODate);
    page->bannerVc()->setClock([&now] { return now; });
    const int passes = page->refreshPassCount();
    page->bannerVc()->refreshAction();
    now = now.addMSecs(1000);
    page->bannerVc()->refreshAction();
    EXPECT_EQ(page->refreshPassCount(), passes + 1);
    now = now.addMSecs(300);
    page->bannerVc()->refreshAction();
    EXPECT_EQ(page->refreshPassCount(), passes + 2);
}

// The US turnover panel's tabs are turnover rate and volume ratio: a row chosen in another panel
// clears the remembered row of the ranking on show, so that it is not marked again at the next
// answer beside the new one.
TEST_F(HotDashboardPages, UsRowElsewhereClearsTheVolumeRatioRowOnShow)
{
    auto page = make<QVUSMarketHot>();
    page->refreshListData(true, true);
    QVHKHotMarketTurnOver* turnOver = page->turnOverVC();
    QVHotMarketFundInOutVC* fund = page->fundVC();
    turnOver->tabView()->selectTab(1);
    ASSERT_EQ(turnOver->currentRanking(), QVHKHotMarketTurnOver::RelativeRatio);
    const HqDetailBySecurityCodesResponse rows = dashRows(5);
    const Sent* t = lastWithTag(10024, QStringLiteral("__relativeRatio"));
    ASSERT_TRUE(t);
    turnOver->requests().handleAnswer(t->type, answer(t->id, &rows));
    turnOver->tableViewSelectionDidChange(QVHKHotMarketTurnOver::RelativeRatio, 3);
    ASSERT_EQ(turnOver->relativeRatioSelectedRow(), 3);
    ASSERT_EQ(page->lastSelectedRow(), 3);

    const HqPublicQueryFundFlowListResponse flows = dashFlows(4);
    const Sent* f = lastWithTag(10033, QStringLiteral("__fundIn"));
    ASSERT_TRUE(f);
    fund->requests().handleAnswer(answer(f->id, &flows));
    fund->tableViewSelectionDidChange(0, 1);
    EXPECT_EQ(turnOver->relativeRatioSelectedRow(), -1);
    EXPECT_EQ(fund->fundInSelectedRow(), 1);
}

// A Hong Kong user without real-time quotes sees the turnover table alone: a row chosen in the
// gainers panel clears that table's row.
TEST_F(HotDashboardPages, HongKongBasicUserRowElsewhereClearsTheTurnoverRow)
{
    setHkLevel("BMP");
    auto page = make<QVHKMarketHot>();
    QVHKHotMarketTurnOver* turnOver = page->turnOverVC();
    QVHotMarketZdVC* gainers = page->hotMarketZdVC();
    ASSERT_EQ(turnOver->currentRanking(), QVHKHotMarketTurnOver::TurnOver);
    const HqDetailBySecurityCodesResponse rows = dashRows(5);
    const Sent* t = lastWithTag(10024, QStringLiteral("__turnOver"));
    ASSERT_TRUE(t);
    turnOver->requests().handleAnswer(t->type, answer(t->id, &rows));
    turnOver->tableViewSelectionDidChange(QVHKHotMarketTurnOver::TurnOver, 2);
    ASSERT_EQ(turnOver->turnOverSelectedRow(), 2);

    const Sent* desc = lastWithTag(10024, QStringLiteral("__tab0__DESC"), &gainers->requests());
    ASSERT_TRUE(desc);
    const HqDetailBySecurityCodesResponse top = dashRows(6);
    gainers->requests().handleAnswer(desc->type, answer(desc->id, &top));
    ASSERT_GE(gainers->numberOfRow(), 2);
    gainers->tableViewSelectionDidChange(gainers->descTableView(), 1);
    EXPECT_EQ(page->lastSelTableView(), gainers->descTableView());
    EXPECT_EQ(turnOver->turnOverSelectedRow(), -1);
}

TEST_F(HotDashboardPages, AShareTradingPassesAskEveryPanel)
{
    auto page = make<QVHSMarketHot>();
    for (int type = 0; type < 9; ++type)
        EXPECT_NE(page->containerOfType(type), nullptr) << type;
    refuseAllSent();
    size_t before = sent.size();
    page->threeSecondsRefresh(true);
    const std::set<int> types = sentTypes(before);
    for (int type : {62, 63, 10045, 10033, 10036})
        EXPECT_TRUE(types.count(type)) << type;
    // The init handshake forces a pass outside trading hours too.
    const int passes = page->refreshPassCount();
    QVSocketNotifyCenter::defaultCenter().postNotificationName(QStringLiteral("KQVNotificationHqInitSuccess"));
    EXPECT_EQ(page->refreshPassCount(), passes + 1);
    // A double click on the index chart goes to the hot block.
    std::optional<QVStockItem> opened;
    page->setHotBlock([&opened](const QVStockItem& s) { opened = s; });
    QVHotMarketTimeChartVC* index = page->timeChartVC();
    index->klineTimeChartSwitchViewDidDoubleClick(index->timeChart());
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->securityCode(), index->timeChart()->stockItem().securityCode());
}

// In a narrow chart panel the figures keep their whole width and the name gives way: elided,
// whole in its tip; a wide panel shows the whole name. New figures of another width lay the
// header out again.
TEST_F(HotDashboardPages, ChartHeaderKeepsTheFiguresWholeAndElidesTheName)
{
    QVHotMarketChartVC panel;
    panel.setMarketType(0);
    QVCountingTimeChartViewController* vc = dynamic_cast<QVCountingTimeChartViewController*>(panel.chartVc());
    panel.resize(440, 300);
    panel.show();
    const QString longName = QString::fromUtf8("筠篁两倍看空恒生科技指数每日杠杆产品");
    vc->selectStock(QVStockItem::itemWithCode(QStringLiteral("07552.HK"), longName, QStringLiteral("10002")));
    QVStockModel quote;
    quote.initWithCode(QStringLiteral("07552.HK"), longName, QStringLiteral("10002"));
    quote.setLastPrice(QStringLiteral("6.000"));
    quote.setHighAndLow(QStringLiteral("0.125"));
    quote.setHighAndLowLimited(QStringLiteral("2.13"));
    QVRealTimePriceView* price = vc->priceView();
    price->refreshPriceData(quote);
    const auto rightOf = [](const QWidget* w) { return w->mapTo(w->window(), QPoint(w->width(), 0)).x(); };
    const auto leftOf = [](const QWidget* w) { return w->mapTo(w->window(), QPoint(0, 0)).x(); };
    for (QVLabel* figure : {price->lastPriceLabel(), price->riseOrFallPriceLabel(), price->riseOrFallPercentLabel()}) {
        EXPECT_GE(figure->width(), figure->fontMetrics().horizontalAdvance(figure->text())) << figure->text().toStdString();
        EXPECT_LE(rightOf(figure), rightOf(price)) << figure->text().toStdString() << " lies inside the view";
    }
    EXPECT_LE(rightOf(vc->nameLabel()), leftOf(price));
    EXPECT_NE(vc->nameLabel()->text(), longName);
    EXPECT_TRUE(vc->nameLabel()->text().endsWith(QChar(0x2026)));
    EXPECT_EQ(vc->nameLabel()->toolTip(), longName);
    EXPECT_EQ(vc->nameLabel()->accessibleName(), longName);

    // Wider figures move the name's end again.
    const int nameWidth = vc->nameLabel()->width();
    quote.setLastPrice(QStringLiteral("6.625"));
    quote.setHighAndLow(QStringLiteral("0.750"));
    quote.setHighAndLowLimited(QStringLiteral("12.75"));
    price->refreshPriceData(quote);
    EXPECT_LT(vc->nameLabel()->width(), nameWidth) << price->contentWidth() << " in " << price->width() << " name " << nameWidth;
    EXPECT_LE(rightOf(price->riseOrFallPercentLabel()), rightOf(price));

    panel.resize(900, 300);
    QCoreApplication::sendPostedEvents();
    QTRY_COMPARE(vc->nameLabel()->text(), longName);
}

TEST_F(HotDashboardPages, ChartPanelHostsOneControllerAndFollowsRows)
{
    QVHotMarketChartVC panel;
    panel.setMarketType(2);
    EXPECT_EQ(panel.marketType(), 2);
    QVCountingTimeChartViewController* vc = dynamic_cast<QVCountingTimeChartViewController*>(panel.chartVc());
    EXPECT_EQ(dynamic_cast<QVCountingTimeChartViewController*>(panel.chartVc()), vc);
    panel.resize(400, 300);
    panel.show();
    EXPECT_EQ(vc->geometry(), QRect(0, 0, 400, 300));
    ASSERT_TRUE(vc->stock());
    EXPECT_EQ(vc->stock()->securityCode(), u"HSI.HK") << "the chart opens on the Hang Seng Index until a row is chosen";
    vc->refreshData();
    EXPECT_EQ(vc->refreshCount(), 1);
    EXPECT_EQ(vc->chartView()->chartViewType(), 0);
    EXPECT_EQ(QVCountingTimeChartViewController::chartTypeTitles().size(), 5);

    const QVStockItem stock = QVStockItem::itemWithCode(QStringLiteral("00700.HK"), QStringLiteral("N1"), QStringLiteral("10000"));
    vc->selectStock(stock);
    EXPECT_EQ(vc->nameLabel()->text(), QStringLiteral("N1"));
    EXPECT_EQ(vc->chartView()->stockItem().securityCode(), QStringLiteral("00700.HK"));
    ASSERT_TRUE(vc->searchVc()->currentItem());
    EXPECT_EQ(vc->searchVc()->currentItem()->securityCode(), QStringLiteral("00700.HK"));
    // The narrow box opens its results 275 points wider, with the type column, securities only.
    QVStockSearchVc* box = vc->searchVc();
    EXPECT_TRUE(box->showTypeColumn());
    EXPECT_EQ(box->searchViewStyle(), 0u);
    EXPECT_EQ(box->resultViewOffset(), QRectF(0, 0, 275, 0));
    EXPECT_FALSE(box->supportTechIdx());
    EXPECT_EQ(box->placeHolder(), QStringLiteral("代码/简拼"));
    ASSERT_TRUE(vc->priceView()->item());
    EXPECT_EQ(vc->priceView()->item()->securityCode(), QStringLiteral("00700.HK"));
    vc->selectChartType(2);
    EXPECT_EQ(vc->chartType(), 2);
    vc->selectChartType(7);
    EXPECT_EQ(vc->chartType(), 2) << "no such menu entry";
}

class HotIndexPanel : public ::testing::Test {
protected:
    std::vector<Sent> sent;
    std::unique_ptr<QVHotMarketTimeChartVC> make(qint64 market)
    {
        auto p = std::make_unique<QVHotMarketTimeChartVC>(market);
        p->setRequestSender([this](int connection, int type, const google::protobuf::Message& m, const QString& id) {
            std::shared_ptr<google::protobuf::Message> copy(m.New());
            copy->CopyFrom(m);
            sent.push_back({connection, type, copy, id});
        });
        p->resize(300, 220);
        return p;
    }
    static QStringList tabTitles(QVHotMarketTimeChartVC& p)
    {
        QStringList out;
        for (int i = 0; i < p.tabView()->count(); ++i)
            out << p.tabView()->buttonAt(i)->title();
        return out;
    }
    static QStringList codes(const QVHotIndexListRequests::List& list)
    {
        QStringList out;
        for (const auto& e : list)
            out << e->securityCode();
        return out;
    }
};

TEST_F(HotIndexPanel, FallbackListsServerListsAndTabs)
{
    for (const char* code : {"DJI", "IXIC", "SPX"}) {
        auto model = std::make_shared<QVStockModel>();
        model->initWithCode(QString::fromLatin1(code), QStringLiteral("U-%1").arg(QLatin1String(code)), QStringLiteral("20001"));
        QVDataCenter::shareInstance().setStock(model, QString::fromLatin1(code));
    }
    auto us = make(2);
    EXPECT_EQ(codes(us->currentStockList()), (QStringList{"DJI", "IXIC", "SPX"}));
    EXPECT_EQ(tabTitles(*us), (QStringList{"U-DJI", "U-IXIC", "U-SPX"}));
    EXPECT_EQ(us->stockNameLabel()->text(), QStringLiteral("U-DJI"));

    // Each refresh asks while the market's list has not come (63, lang, api version 3).
    us->refreshTimeChart();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent.back().type, 63);
    EXPECT_EQ(as<HqRealTimeQueryAllIndexInfoRequest>(sent.back()).apiversion(), "3");
    // An answer without a US list keeps the fallback, and the next refresh asks again.
    HqIndexSimpleDataListResponse hkOnly;
    addIndex(hkOnly.mutable_hklist(), "HSI.HK", "H", "10001");
    EXPECT_TRUE(us->requests().handleAnswer(answer(sent.back().id, &hkOnly)));
    EXPECT_EQ(codes(us->currentStockList()), (QStringList{"DJI", "IXIC", "SPX"}));
    us->refreshTimeChart();
    EXPECT_EQ(sent.size(), 2u);
    // A foreign id or an error is dropped.
    HqIndexSimpleDataListResponse full;
    addIndex(full.mutable_uslist(), "DJI", "D", "20001");
    addIndex(full.mutable_uslist(), "IXIC", "", "20001");
    addIndex(full.mutable_uslist(), "SPX", "S", "20001");
    addIndex(full.mutable_uslist(), "NDX", "N", "20001");
    EXPECT_FALSE(us->requests().handleAnswer(answer(QStringLiteral("someone"), &full)));
    EXPECT_FALSE(us->requests().handleAnswer(answer(sent.back().id, &full, 3)));
    EXPECT_TRUE(us->requests().handleAnswer(answer(sent.back().id, &full)));
    EXPECT_EQ(tabTitles(*us), (QStringList{"D", "--", "S", "N"}));
    EXPECT_EQ(us->currentStockItem()->securityCode(), QStringLiteral("DJI"));
    // The entry's figures: the price in the market's decimals, the change as many.
    const auto& e = us->currentStockList().first();
    EXPECT_EQ(e->highAndLowLimited(), QStringLiteral("1.26"));
    EXPECT_FALSE(e->lastPrice().isEmpty());
    EXPECT_EQ(e->highAndLow().count(u'.') ? e->highAndLow().section(u'.', 1).size()
                                          : 0,
              e->lastPrice().count(u'.') ? e->lastPrice().section(u'.', 1).size() : 0);
    // Once the list came no refresh asks again.
    us->refreshTimeChart();
    EXPECT_EQ(sent.size(), 2u);

    // A tab, the same tab again (nothing), a nameless entry's title line "--".
    us->tabView()->selectTab(1);
    EXPECT_EQ(us->currentIndex(), 1);
    EXPECT_EQ(us->stockNameLabel()->text(), QStringLiteral("--"));
    EXPECT_EQ(us->timeChart()->stockItem().securityCode(), QStringLiteral("IXIC"));
    us->tabView()->selectTab(3);
    EXPECT_EQ(us->currentIndex(), 3);
    // A later list keeps the position while it lies within the list, else the first tab.
    HqIndexSimpleDataListResponse same = full;
    us->requests().requestIndexListData();
    us->requests().handleAnswer(answer(sent.back().id, &same));
    EXPECT_EQ(us->currentIndex(), 3);
    EXPECT_EQ(us->tabView()->currentIndex(), 3);
    HqIndexSimpleDataListResponse shorter;
    addIndex(shorter.mutable_uslist(), "DJI", "D", "20001");
    addIndex(shorter.mutable_uslist(), "SPX", "S", "20001");
    us->requests().requestIndexListData();
    us->requests().handleAnswer(answer(sent.back().id, &shorter));
    EXPECT_EQ(us->currentIndex(), 0);
    EXPECT_EQ(us->timeChart()->stockItem().securityCode(), QStringLiteral("DJI"));
    // A double click without a block does nothing; with one it hands over the chart's index.
    us->klineTimeChartSwitchViewDidDoubleClick(us->timeChart());
    std::optional<QVStockItem> clicked;
    us->setClickBlock([&clicked](const QVStockItem& s) { clicked = s; });
    us->klineTimeChartSwitchViewDidDoubleClick(us->timeChart());
    ASSERT_TRUE(clicked);
    EXPECT_EQ(clicked->securityCode(), QStringLiteral("DJI"));
}

// The index chart on a slow connection: a new list moves the chart to its first index with one
// reload, and the refresh passes before the chart's first answer ask its base data and sector no
// more than that once.
TEST_F(HotIndexPanel, ANewListAndTheRefreshPassesBeforeTheChartsAnswerAskItsSideFiguresOnce)
{
    auto hk = make(0);
    auto port = std::make_shared<HotIndexChartPort>();
    hk->timeChart()->driver().setPort(port);
    hk->refreshTimeChart();
    ASSERT_FALSE(sent.empty());
    ASSERT_EQ(sent.back().type, 63);
    HqIndexSimpleDataListResponse list;
    addIndex(list.mutable_hklist(), "HSTECH.HK", "T", "10001");
    addIndex(list.mutable_hklist(), "HSI.HK", "H", "10001");
    ASSERT_TRUE(hk->requests().handleAnswer(answer(sent.back().id, &list)));
    ASSERT_EQ(hk->timeChart()->stockItem().securityCode(), QStringLiteral("HSTECH.HK"));
    EXPECT_EQ(port->count("chart", "HSTECH.HK"), 1) << "one reload for the new index";
    EXPECT_EQ(port->count("31", "HSTECH.HK"), 1);
    EXPECT_EQ(port->count("10007", "HSTECH.HK"), 1);
    for (int pass = 0; pass < 3; ++pass)
        hk->refreshTimeChart(); // the list has come: each pass reloads the chart only
    EXPECT_EQ(port->count("31", "HSTECH.HK"), 1);
    EXPECT_EQ(port->count("10007", "HSTECH.HK"), 1);
}

TEST_F(HotIndexPanel, UnknownCodesAndEnglishAShareTitles)
{
    // Codes the store does not know give empty entries titled "--".
    const auto hk = QVHotIndexListRequests::fallbackList(0, 0);
    ASSERT_EQ(hk.size(), 4);
    for (int i = 0; i < 4; ++i)
        if (!QVDataCenter::shareInstance().getStockWithStockCode(QVHotIndexListRequests::fallbackCodes(0)[i]))
            EXPECT_TRUE(hk[i]->securityCode().isEmpty());
    auto model = std::make_shared<QVStockModel>();
    model->initWithCode(QStringLiteral("399006.SZ"), QStringLiteral("X"), QStringLiteral("30001"));
    QVDataCenter::shareInstance().setStock(model, QStringLiteral("399006.SZ"));
    const auto english = QVHotIndexListRequests::fallbackList(1, 2);
    EXPECT_EQ(english[2]->name(), QStringLiteral("ChiNext"));
    EXPECT_EQ(QVHotIndexListRequests::fallbackList(1, 0)[2]->name(), QStringLiteral("X"));
    EXPECT_EQ(QVHotIndexListRequests::fallbackCodes(2), (QStringList{"DJI", "IXIC", "SPX"}));
}

// The title's price view is 200 wide, and wider when an index's figures need it, so that the
// percentage is never cut.
TEST_F(HotIndexPanel, TitleFiguresAreNeverCut)
{
    auto model = std::make_shared<QVStockModel>();
    model->initWithCode(QStringLiteral("DJI"), QString::fromUtf8("道琼斯指数"), QStringLiteral("20001"));
    QVDataCenter::shareInstance().setStock(model, QStringLiteral("DJI"));
    auto panel = make(2);
    panel->resize(500, 220);
    panel->show();
    QVRealTimePriceView* view = panel->realTimeView();
    QVStockModel quote;
    quote.initWithCode(QStringLiteral("DJI"), QString::fromUtf8("道琼斯指数"), QStringLiteral("20001"));
    for (const char* last : {"5.00", "36500.46"}) {
        quote.setLastPrice(QString::fromLatin1(last));
        quote.setHighAndLow(QStringLiteral("300.46"));
        quote.setHighAndLowLimited(QStringLiteral("-10.83"));
        view->refreshPriceData(quote);
        SCOPED_TRACE(last);
        EXPECT_GE(view->width(), 200);
        EXPECT_LE(view->contentWidth(), view->width());
        const QVLabel* percent = view->riseOrFallPercentLabel();
        EXPECT_LE(percent->geometry().right() + 1, view->width());
    }
}

// The index tabs and the title line read in the 12-point font of the figures beside them and of
// the other panels' tabs; the name stands whole on the figures' middle line.
TEST_F(HotIndexPanel, TabsAndTitleLineReadInTheFiguresFontOnOneLine)
{
    auto model = std::make_shared<QVStockModel>();
    model->initWithCode(QStringLiteral("HSI.HK"), QString::fromUtf8("恒生指数"), QStringLiteral("10001"));
    QVDataCenter::shareInstance().setStock(model, QStringLiteral("HSI.HK"));
    auto panel = make(0);
    panel->resize(500, 220);
    panel->show();
    QVRealTimePriceView* view = panel->realTimeView();
    QVStockModel quote;
    quote.initWithCode(QStringLiteral("HSI.HK"), QString::fromUtf8("恒生指数"), QStringLiteral("10001"));
    quote.setLastPrice(QStringLiteral("17898.23"));
    quote.setHighAndLow(QStringLiteral("97.73"));
    quote.setHighAndLowLimited(QStringLiteral("0.55"));
    view->refreshPriceData(quote);

    const QFont figures = view->lastPriceLabel()->font();
    ASSERT_DOUBLE_EQ(qv::fontPixels(figures), 12);
    ASSERT_GT(panel->tabView()->count(), 0);
    for (int i = 0; i < panel->tabView()->count(); ++i)
        EXPECT_DOUBLE_EQ(qv::fontPixels(panel->tabView()->buttonAt(i)->font()), 12) << "tab " << i;
    QVLabel* name = panel->stockNameLabel();
    EXPECT_EQ(name->text(), QString::fromUtf8("恒生指数"));
    EXPECT_DOUBLE_EQ(qv::fontPixels(name->font()), 12);
    EXPECT_EQ(QFontInfo(name->font()).pixelSize(), QFontInfo(figures).pixelSize());
    // Whole: as wide and as high as its text.
    const QFontMetrics fm(name->font());
    EXPECT_GE(name->height(), fm.height());
    EXPECT_GE(name->width(), fm.horizontalAdvance(name->text()));
    // One middle line for the name and the figures.
    QWidget* line = panel->indexTitleView();
    const double nameMiddle = name->geometry().center().y() + 0.5;
    const QRect price(view->lastPriceLabel()->mapTo(line, QPoint(0, 0)), view->lastPriceLabel()->size());
    EXPECT_NEAR(nameMiddle, price.center().y() + 0.5, 1.0);
    EXPECT_GE(name->geometry().top(), 0);
    EXPECT_LE(name->geometry().bottom(), line->height() - 1);
}

// An index entry's price and change read the leading number of their texts, as every quote
// figure does ("" and "abc" read 0).
TEST_F(HotIndexPanel, EntryFiguresReadTheLeadingNumberOfTheirTexts)
{
    struct Case {
        const char* last;
        const char* change;
        const char* wantLast;
        const char* wantChange;
    };
    for (const Case& c : {Case{"17898.23", "97.73", "17898.23", "97.73"}, Case{"3918.6pts", "-28.2x", "3918.60", "-28.20"},
                          Case{"", "abc", "0.00", "0.00"}}) {
        SCOPED_TRACE(c.last);
        HqIndexSimpleDataListResponse list;
        HqIndexSimpleDataVO* vo = addIndex(list.mutable_hklist(), "HSI.HK", "H", "10001");
        vo->set_lastprice(c.last);
        vo->set_highandlow(c.change);
        const auto entry = QVHotIndexListRequests::parseEntry(*vo);
        EXPECT_EQ(entry->lastPrice(), QString::fromLatin1(c.wantLast));
        EXPECT_EQ(entry->highAndLow(), QString::fromLatin1(c.wantChange));
    }
}
