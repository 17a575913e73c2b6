// The IPO centre page: the right pane's remembered state, the tab bar switching between the
// subscription lists and the analyzer tab, which lists the refreshes ask again, the change
// colours of the performance list in both skins, and the lists filled by the local back end.
#include "analysis/ccass/QVParticipantRightChartViewController.h"
#include "analysis/ipo/QVNewStocIpo2.h"
#include "analysis/ipo/QVNewStockInfoVC.h"
#include "analysis/ipo/QVNewStockInformationVC.h"
#include "analysis/ipo/QVNewStockSituationVC.h"
#include "analysis/ipo/QVRecentNewStockesVC.h"
#include "analysis/ipo/QVSubscribeNewStockVC.h"
#include "analysis/ipo/QVSubsmissionCompanyVC.h"

#include "core/common/CommonTools.h"
#include "core/base/QVNotificationCenter.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "ui/marketlist/QVBMPSwithVC.h"
#include "models/market/QVBaseMarketListModel.h"
#include "models/quote/StockDetailServices.h"
#include "data/theme/QVSkinThemeManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/ipo.pb.h"
#include "tests/data/MemberBackendFixture.h"
#include "tests/support/RequestBudgetCheck.h"
#include "tests/support/WidgetProbe.h"
#include "tests/ui/controls/ControlTestSupport.h"
#include "ui/controls/QVScroller.h"
#include "ui/grid/QVGridText.h"
#include "ui/grid/QVTableGrid.h"
#include "ui/grid/QVTableGridActionCell.h"
#include "ui/grid/QVTableGridContentView.h"

#include <QApplication>
#include <QScrollBar>
#include <QJsonArray>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

namespace {

// Requests per type sent by the page's four lists (nothing reaches a socket).
class IpoPageRequests {
public:
    explicit IpoPageRequests(QVNewStocIpo2& page)
    {
        QVSubscribeNewStockVC* tab = page.subsNewStockVc();
        for (QVIpoListService* s : {&tab->recentNewStockesVc()->service(), &tab->newStockSituationVc()->service(),
                                    &tab->subsmissionCompanyVc()->service(), &tab->newStockInfoVc()->service()}) {
            s->setSender([this](QVSocketManager::Connection, quint32 type, const google::protobuf::Message&,
                                const QString&) { ++count[type]; });
            s->setRealTimeRights([] { return false; });
        }
        page.subsNewStockRightInfo()->service().setSender(
            [this](QVSocketManager::Connection, quint32 type, const google::protobuf::Message&, const QString&) { ++count[type]; });
        tab->newStockSituationVc()->infoHandle().setSender(
            [this](QVSocketManager::Connection, quint32 type, const google::protobuf::Message&, const QString&) { ++count[type]; });
    }
    std::map<quint32, int> count;
};

void deliver(QVIpoListService& service, const google::protobuf::Message& payload)
{
    auto r = std::make_shared<PBResponse>();
    r->set_requestid(CommonTools::generalRequestID(&service).toStdString());
    qv::QVAnyPacking::pack(payload, r->mutable_payload());
    service.answerCallback(QVNotification(
        QString(), nullptr, {{QString::fromLatin1(QVSocketNotificationObjectKey), QVariant::fromValue(QVPBResponsePtr(r))}}));
}

class IpoCentrePage : public ::testing::Test {
protected:
    void SetUp() override
    {
        controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("70000155"); });
        QVPreferenceManager::removePreferenceValueByKey(QVNewStocIpo2::kExpandBtnStatusKey);
    }
    void TearDown() override
    {
        QVPreferenceManager::removePreferenceValueByKey(QVNewStocIpo2::kExpandBtnStatusKey);
        controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
    }
};

} // namespace

TEST_F(IpoCentrePage, NewAccountOpensThePaneAndACollapseIsRemembered)
{
    {
        QVNewStocIpo2 page;
        IpoPageRequests sent(page);
        page.resize(1400, 900);
        page.show();
        EXPECT_TRUE(page.rightViewExpand());
        EXPECT_EQ(page.rightInfoBgView()->width(), 360);
        EXPECT_EQ(page.tabBgView()->geometry(), QRect(0, 0, 1040, 26));
        page.toggleRightExpand();
        EXPECT_EQ(page.tabBgView()->width(), 1400);
        EXPECT_EQ(page.contentBgView()->width(), 1400);
    }
    QVNewStocIpo2 again;
    IpoPageRequests sent(again);
    again.resize(1400, 900);
    again.show();
    EXPECT_FALSE(again.rightViewExpand());
    EXPECT_EQ(again.subsNewStockVc()->width(), 1400);
}

TEST_F(IpoCentrePage, TabsSwitchTheContentAndTheRefreshFollowsTheShownTab)
{
    QVNewStocIpo2 page;
    IpoPageRequests sent(page);
    page.resize(1400, 900);
    page.show();
    sent.count.clear();
    QVSubscribeNewStockVC* tab = page.subsNewStockVc();
    EXPECT_EQ(page.currentType(), 0);
    EXPECT_EQ(page.menuTab()->selectedIndex(), 0);
    EXPECT_EQ(tab->parentWidget(), page.contentBgView());
    EXPECT_EQ(tab->size(), page.contentBgView()->size());

    // The 3-second refresh: every list but the news (asked once, then every twentieth time) and
    // the delayed performance list (asked once until the banner or a sort asks).
    for (int i = 0; i < 3; ++i)
        page.refreshStockNewsIpo(true);
    EXPECT_EQ(sent.count[IPOStockListQueryRequestMsgType], 3);
    EXPECT_EQ(sent.count[IPOStockDeliveryListQueryRequestMsgType], 3);
    EXPECT_EQ(sent.count[HqQueryStockIpoPerfListRequestMsgType], 3);  // no answer yet: asks again
    EXPECT_EQ(sent.count[IPOStockNewsListQueryRequeatMsgType], 3);

    HqQueryStockIpoPrefListResponse perf;
    perf.add_data()->set_securitycode("02598.HK");
    deliver(tab->newStockSituationVc()->service(), perf);
    IPOStockNewsListQueryResponse news;
    news.add_data()->set_title("Harbour Lumen prices its offer");
    deliver(tab->newStockInfoVc()->service(), news);
    page.refreshStockNewsIpo(true);
    EXPECT_EQ(sent.count[HqQueryStockIpoPerfListRequestMsgType], 3);
    EXPECT_EQ(sent.count[IPOStockNewsListQueryRequeatMsgType], 3);
    page.refreshStockNewsIpo(false);  // the page coming into view: the performance list asks
    EXPECT_EQ(sent.count[HqQueryStockIpoPerfListRequestMsgType], 4);

    // The analyzer tab: the lists are hidden and not refreshed.
    page.menuTab()->selectTabAtIndex(1);
    EXPECT_EQ(page.currentType(), 1);
    EXPECT_TRUE(tab->isHidden());
    // Its right pane is the chart panel, in place of the IPO detail.
    ASSERT_TRUE(page.rightChartVc());
    EXPECT_TRUE(page.rightChartVc()->isVisible());
    EXPECT_TRUE(page.subsNewStockRightInfo()->isHidden());
    const auto before = sent.count;
    page.refreshStockNewsIpo(true);
    EXPECT_EQ(sent.count, before);

    // Back to the subscription tab: it refreshes its lists once as it comes back.
    page.menuTab()->selectTabAtIndex(0);
    EXPECT_FALSE(tab->isHidden());
    EXPECT_TRUE(page.rightChartVc()->isHidden());
    EXPECT_FALSE(page.subsNewStockRightInfo()->isHidden());
    EXPECT_EQ(sent.count[IPOStockListQueryRequestMsgType], before.at(IPOStockListQueryRequestMsgType) + 1);
    // An index outside the tabs is ignored.
    page.marketTabViewDidSelectIndex(page.menuTab(), 2);
    EXPECT_EQ(page.currentType(), 0);
}

TEST_F(IpoCentrePage, JumpFromAListOpensTheAnalyzerTabFirst)
{
    QVNewStocIpo2 page;
    IpoPageRequests sent(page);
    std::optional<qint64> typeWhenRun;
    QList<QVNewStockAnalyzerPreset> conditions;
    page.setAnalyzerJump([&](const std::optional<QVStockItem>& stock, const QList<QVNewStockAnalyzerPreset>& c) {
        typeWhenRun = page.currentType();
        conditions = c;
        EXPECT_EQ(stock->securityCode(), u"02598.HK");
    });
    QVNewStockAnalyzerPreset board;
    board.identifier = QStringLiteral("marketCode");
    board.selectedItems = {QStringLiteral("1000")};
    page.subsNewStockVc()->jumpToNewStockWithStock(QVStockItem(QStringLiteral("02598.HK"), QStringLiteral("Harbour Lumen"), QStringLiteral("10000")), {board});
    EXPECT_EQ(typeWhenRun, std::optional<qint64>(1));
    EXPECT_EQ(page.menuTab()->selectedIndex(), 1);
    EXPECT_EQ(conditions, QList<QVNewStockAnalyzerPreset>{board});
}

TEST_F(IpoCentrePage, RecentListSelectsItsFirstRowOnceAndRelaysOutOnCountChanges)
{
    QVNewStocIpo2 page;
    IpoPageRequests sent(page);
    page.resize(1400, 900);
    page.show();
    sent.count.clear();
    QVSubscribeNewStockVC* tab = page.subsNewStockVc();
    QVRecentNewStockesVC* recent = tab->recentNewStockesVc();
    EXPECT_EQ(recent->height(), 119);
    IPOStockListQueryResponse answer;
    for (const char* code : {"02598.HK", "02611.HK", "02630.HK", "02645.HK", "02650.HK"}) {
        StockIpoVo* r = answer.add_data();
        r->set_securitycode(code);
        r->set_name("Harbour Lumen");
        r->set_datatype("10000");
    }
    deliver(recent->service(), answer);
    ASSERT_TRUE(page.currentStock().has_value());
    EXPECT_EQ(page.currentStock()->securityCode(), u"02598.HK");
    // (Its sideways scroll bar, shown while the columns are wider than the page, below the rows.)
    const int sideways = recent->tableGrid()->horizontalScrollBar()->maximum() > 0 ? QVScroller::kThickness : 0;
    EXPECT_EQ(recent->height(), 24 * 5 + 47 + sideways);
    // The height the layout gives it holds the title bar, the header and every row: the last
    // row is whole above the list's bottom border.
    QVTableGrid* grid = recent->tableGrid();
    const QRect lastRow = QRect(grid->contentView()->mapTo(recent, QPoint(0, 0)), QSize(1, 24 * 5));
    EXPECT_LE(lastRow.bottom(), recent->height() - 1);
    EXPECT_GE(grid->contentView()->height(), 24 * 5 - 1);
    // The user's selection stays while the count does.
    recent->tableGrid()->setSelectedRowIndexes({3});
    deliver(recent->service(), answer);
    EXPECT_EQ(recent->tableGrid()->selectedRowIndexes(), qv::IndexSet{3});
    EXPECT_EQ(page.currentStock()->securityCode(), u"02598.HK");

    // A click: the main window follows the row's security and the page keeps it.
    QStringList followed;
    qv::MarketListServices::current().setCurrentSelectedStockItem = [&](const std::shared_ptr<QVStockModel>& stock) {
        followed << stock->securityCode();
    };
    recent->tableGridDidMouseClick(recent->tableGrid(), nullptr);
    EXPECT_EQ(page.currentStock()->securityCode(), u"02645.HK");
    EXPECT_EQ(followed, QStringList{"02645.HK"});
    // Coming into view again hands the page's security to the main window once more.
    page.hide();
    page.show();
    EXPECT_EQ(followed, (QStringList{"02645.HK", "02645.HK"}));
    qv::MarketListServices::resetForTesting();
}

TEST_F(IpoCentrePage, PerformanceChangesDrawInTheSkinsRiseAndFallColours)
{
    for (const int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        controltest::useSkin(skin);
        QVNewStockSituationVC list;
        list.show();
        list.service().setRealTimeRights([] { return true; });
        list.service().setSender([](QVSocketManager::Connection, quint32, const google::protobuf::Message&, const QString&) {});
        list.resize(1300, 200);
        HqQueryStockIpoPrefListResponse answer;
        for (const char* change : {"12.00", "-9.00"}) {
            HqStockIpoDetailVO* r = answer.add_data();
            r->set_securitycode("02598.HK");
            r->set_securityname("Harbour Lumen");
            r->set_lastprice("88.88");
            r->set_highandlow(change);
            r->set_highandlowlimited(change);
        }
        deliver(list.service(), answer);
        QVTableGrid* grid = list.tableGrid();
        const qint64 column = 4;  // "涨跌幅"
        const QColor rise = QVSkinThemeManager::shareSkinManager().colorForName(QStringLiteral("kTheme_main_rise"));
        const QColor fall = QVSkinThemeManager::shareSkinManager().colorForName(QStringLiteral("kTheme_main_fall"));
        const auto up = list.tableGridObjectValueForColumn(grid, column, 0).value<qv::GridText>();
        const auto down = list.tableGridObjectValueForColumn(grid, column, 1).value<qv::GridText>();
        EXPECT_EQ(up.text, u"+12.00%") << "a rise reads with its sign, as in the other lists";
        EXPECT_EQ(up.color, rise) << skin;
        EXPECT_EQ(down.color, fall) << skin;

        // The row band of each cell holds its colour on screen.
        const QImage shot = qvtest::renderWidget(list);
        auto band = [&](qint64 row) {
            const QRectF cell = grid->frameOfCellAtColumn(column, row);
            return cell.toRect().translated(grid->mapTo(&list, QPoint(0, 0)));
        };
        EXPECT_TRUE(qvtest::hasColor(shot, band(0), rise, 40)) << skin;
        EXPECT_TRUE(qvtest::hasColor(shot, band(1), fall, 40)) << skin;
        EXPECT_EQ(qvtest::countColor(shot, band(0), fall, 20), 0) << skin;
        // A skin change reaches a list already on screen.
        const int other = skin == QVSkinThemeManager::kWhiteSkinID ? QVSkinThemeManager::kDarkSkinID
                                                                   : QVSkinThemeManager::kWhiteSkinID;
        controltest::useSkin(other);
        EXPECT_EQ(grid->backgroundColor(),
                  QVSkinThemeManager::shareSkinManager().colorForName(QStringLiteral("kTheme_kmain_bg")));
        controltest::useSkin(skin);
    }
}

// The performance list's names read whole beside the marks their cell draws (the grey-market
// sign is 40 points wide): a name longer than the Chinese ones the column was opened for (an
// English one) widens the column by what it lacks, up to 260 points; short names keep the width.
TEST_F(IpoCentrePage, PerformanceNamesReadWholeBesideTheirMarks)
{
    enum Width { Kept, Whole, Most };
    const struct {
        const char* name;
        Width width;
    } cases[] = {{"衢芷生物-B", Kept}, {"HENGZHI BIO-B", Whole}, {"HENGZHI BIOTECHNOLOGY INTERNATIONAL HOLDINGS GROUP", Most}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QVNewStockSituationVC list;
        list.service().setRealTimeRights([] { return true; });
        list.service().setSender([](QVSocketManager::Connection, quint32, const google::protobuf::Message&, const QString&) {});
        list.resize(1300, 200);
        qint64 column = -1;
        for (size_t i = 0; i < list.columns()->size(); ++i)
            if ((*list.columns())[i]->identifier() == u"name")
                column = qint64(i);
        ASSERT_GE(column, 0);
        QVGridColumn& name = *(*list.columns())[size_t(column)];
        const double opened = name.currentWidth();
        HqQueryStockIpoPrefListResponse answer;
        for (const bool grey : {true, false}) {
            HqStockIpoDetailVO* r = answer.add_data();
            r->set_securitycode(grey ? "02598.HK" : "00016.HK");
            r->set_securityname(grey ? c.name : "晓菁地产");
            r->set_lastprice("9.20");
            r->set_preipotradeflag(grey);
        }
        deliver(list.service(), answer);
        auto* cell = dynamic_cast<QVTableGridActionCell*>(name.dataCell());
        ASSERT_NE(cell, nullptr);
        // The grey-market row, as its cell draws it.
        const QString shown = list.tableGridObjectValueForColumn(list.tableGrid(), column, 0).value<qv::GridText>().text;
        ASSERT_EQ(shown, QString::fromUtf8(c.name));
        const QFontMetricsF metrics(cell->font());
        const QRectF frame(0, 0, name.currentWidth(), list.tableGrid()->rowHeight());
        const double room = cell->layoutForFrame(frame, metrics.height()).name.width();
        if (c.width == Kept)
            EXPECT_EQ(name.currentWidth(), opened);
        else if (c.width == Whole)
            EXPECT_GE(room + 0.5, metrics.horizontalAdvance(shown)) << name.currentWidth();
        else
            EXPECT_EQ(name.currentWidth(), 260);
    }
}

TEST_F(IpoCentrePage, RowMenuOffersCopyOnlyForWatchedStocksAndItsAnalysisOpensTheAnalyzer)
{
    QVNewStocIpo2 page;
    IpoPageRequests sent(page);
    QVNewStockSituationVC* perf = page.subsNewStockVc()->newStockSituationVc();
    HqQueryStockIpoPrefListResponse answer;
    HqStockIpoDetailVO* r = answer.add_data();
    r->set_securitycode("02598.HK");
    r->set_securityname("Harbour Lumen");
    r->set_datatype("10000");
    deliver(perf->service(), answer);

    auto titles = [](QMenu* menu) {
        QStringList out;
        for (QAction* a : menu->actions())
            out << a->text();
        return out;
    };
    EXPECT_EQ(titles(perf->rightClickMenu(false, 0)),
              (QStringList{"交易", "添加自选", "查看报价", "股票预警", "新股分析"}));
    EXPECT_EQ(titles(perf->rightClickMenu(true, 0)),
              (QStringList{"交易", "删除自选", "查看报价", "股票预警", "新股分析", "复制至其他分组"}));
    // "交易" opens the fast trade window with the row's security.
    QStringList traded;
    qv::StockDetailServices::current().showFastTradeWin = [&](const QVStockItem& s, int) { traded << s.securityCode(); };
    perf->rowMenu()->actions().at(0)->trigger();
    EXPECT_EQ(traded, QStringList{"02598.HK"});
    qv::StockDetailServices::resetForTesting();
    // The filed companies list has no row menu.
    EXPECT_EQ(page.subsNewStockVc()->subsmissionCompanyVc()->rightClickMenu(false, 0), nullptr);

    // "新股分析": the IPO's own parameters are asked for; their answer opens the analyzer tab.
    std::vector<std::string> asked;
    perf->infoHandle().setSender([&](QVSocketManager::Connection, quint32 type, const google::protobuf::Message& m,
                                     const QString&) {
        if (type == HqQueryIpoAnalyseIndexRequestMsgType)
            asked.push_back(static_cast<const HqQueryIpoAnalyseIndexRequest&>(m).securitycode());
    });
    std::optional<QString> jumped;
    page.setAnalyzerJump([&](const std::optional<QVStockItem>& stock, const QList<QVNewStockAnalyzerPreset>&) {
        jumped = stock ? stock->securityCode() : QString();
    });
    perf->rowMenu()->actions().at(4)->trigger();
    EXPECT_EQ(asked, std::vector<std::string>{"02598.HK"});
    EXPECT_EQ(page.currentType(), 0);
    HqQueryIpoAnalyseIndexResponse params;
    perf->newStockAnalyzerParamsCallbackWithResponse(&params);
    EXPECT_EQ(jumped, std::optional<QString>(QStringLiteral("02598.HK")));
    EXPECT_EQ(page.currentType(), 1);
}

TEST_F(IpoCentrePage, DetailPaneFollowsTheSelectionAndItsLinkOpensTheAnalyzerWithoutThePane)
{
    QVNewStocIpo2 page;
    IpoPageRequests sent(page);
    page.resize(1400, 900);
    page.show();
    QVNewStockInfoVC* detail = page.subsNewStockRightInfo();
    EXPECT_TRUE(detail->isVisible());
    EXPECT_EQ(detail->size(), page.rightInfoBgView()->size());
    sent.count.clear();
    IPOStockListQueryResponse answer;
    StockIpoVo* r = answer.add_data();
    r->set_securitycode("02598.HK");
    r->set_name("Harbour Lumen");
    r->set_datatype("10000");
    deliver(page.subsNewStockVc()->recentNewStockesVc()->service(), answer);
    EXPECT_EQ(sent.count[IPOStockDetailQueryRequestMsgType], 1);
    EXPECT_EQ(sent.count[HqQueryStockIpoDetailRequestMsgType], 1);
    EXPECT_EQ(detail->labelText(QStringLiteral("stockName")), u"Harbour Lumen");
    EXPECT_FALSE(detail->investorsShown());
    // Unanswered, both are asked again on the 3-second refresh, also while the analyzer shows.
    page.menuTab()->selectTabAtIndex(1);
    EXPECT_TRUE(detail->isHidden());
    page.refreshStockNewsIpo(true);
    EXPECT_EQ(sent.count[IPOStockDetailQueryRequestMsgType], 2);
    page.menuTab()->selectTabAtIndex(0);
    EXPECT_TRUE(detail->isVisible());

    std::optional<bool> paneHiddenWhenRun;
    page.setAnalyzerJump([&](const std::optional<QVStockItem>& stock, const QList<QVNewStockAnalyzerPreset>&) {
        paneHiddenWhenRun = page.currentType() == 1 && detail->isHidden() && stock && stock->securityCode() == u"02598.HK";
    });
    std::vector<quint32> asked;
    detail->infoHandle().setSender([&](QVSocketManager::Connection, quint32 type, const google::protobuf::Message&,
                                       const QString&) { asked.push_back(type); });
    detail->jumpToNewStockEvent();
    EXPECT_EQ(asked, std::vector<quint32>{HqQueryIpoAnalyseIndexRequestMsgType});
    HqQueryIpoAnalyseIndexResponse params;
    detail->newStockAnalyzerParamsCallbackWithResponse(&params);
    EXPECT_EQ(paneHiddenWhenRun, std::optional<bool>(true));
    EXPECT_EQ(page.menuTab()->selectedIndex(), 1);
}

// A press on a row of the recent IPOs or the performance list shows that row's IPO in the
// detail pane at once, not the row selected before the press.
TEST_F(IpoCentrePage, AClickShowsTheClickedRowsIpoInTheDetailPane)
{
    QVNewStocIpo2 page;
    IpoPageRequests sent(page);
    page.resize(1400, 900);
    page.show();
    QVSubscribeNewStockVC* tab = page.subsNewStockVc();
    IPOStockListQueryResponse recent;
    HqQueryStockIpoPrefListResponse performance;
    for (const char* code : {"02598.HK", "02611.HK", "02630.HK"}) {
        StockIpoVo* r = recent.add_data();
        r->set_securitycode(code);
        r->set_datatype("10000");
        performance.add_data()->set_securitycode(std::string("0") + code);
    }
    deliver(tab->recentNewStockesVc()->service(), recent);
    deliver(tab->newStockSituationVc()->service(), performance);
    ASSERT_EQ(page.currentStock()->securityCode(), u"02598.HK");
    auto clickRow = [&](QVHeaderListBaseVC* list, int row) {
        QVTableGrid* grid = list->tableGrid();
        const qint64 column = 1;
        // (As a user does: a row half under the sideways scroll bar is scrolled into view first.)
        grid->scrollRowToVisible(row);
        QApplication::processEvents();
        const QPoint at = grid->contentView()->mapFrom(grid, grid->frameOfCellAtColumn(column, row).center().toPoint());
        QTest::mouseClick(grid->contentView(), Qt::LeftButton, Qt::NoModifier, at);
    };
    clickRow(tab->recentNewStockesVc(), 2);
    EXPECT_EQ(page.currentStock()->securityCode(), u"02630.HK");
    EXPECT_EQ(page.subsNewStockRightInfo()->service().stockItem()->securityCode(), u"02630.HK");
    clickRow(tab->recentNewStockesVc(), 1);
    EXPECT_EQ(page.subsNewStockRightInfo()->service().stockItem()->securityCode(), u"02611.HK");
    clickRow(tab->newStockSituationVc(), 2);
    EXPECT_EQ(page.subsNewStockRightInfo()->service().stockItem()->securityCode(), u"002630.HK");
}

// The basic-price banner follows the Hong Kong quote level: a change of another market's bit
// changes nothing; with the Hong Kong bit the banner comes (51 points high, the content and the
// right pane 50 higher) or goes, and the lists ask again.
TEST_F(IpoCentrePage, TheBannerFollowsTheHongKongQuoteLevel)
{
    QVMarketPermission& permission = UserModel::currentUser().marketPermission();
    const QString level = permission.hkPermission;
    permission.hkPermission = QStringLiteral("LV2");
    {
        QVNewStocIpo2 page;
        IpoPageRequests sent(page);
        page.resize(1400, 900);
        page.show();
        auto bannerShown = [&] { return page.bmpSwithVC() && page.bmpSwithVC()->isVisible(); };
        EXPECT_FALSE(bannerShown());
        EXPECT_EQ(page.contentBgView()->geometry().bottom(), 899);
        auto post = [](int mask) {
            QVNotificationCenter::defaultCenter().postNotification(QVMarketPermission::kHqPermissionSwitchNotification, nullptr,
                                                                   {{QVMarketPermission::kObjectKey, mask}});
        };
        permission.hkPermission = QStringLiteral("BMP");
        sent.count.clear();
        post(2);
        EXPECT_FALSE(bannerShown());
        EXPECT_TRUE(sent.count.empty());
        post(1 | 2);
        ASSERT_TRUE(bannerShown());
        EXPECT_EQ(page.bmpSwithVC()->geometry(), QRect(0, 900 - 51, 1400, 51));
        EXPECT_EQ(page.contentBgView()->geometry().bottom(), 899 - 50);
        EXPECT_EQ(page.rightInfoBgView()->geometry().bottom(), 899 - 50);
        EXPECT_EQ(sent.count[IPOStockListQueryRequestMsgType], 1);
        EXPECT_EQ(sent.count[HqQueryStockIpoPerfListRequestMsgType], 1);
        permission.hkPermission = QStringLiteral("LV1");
        post(1);
        EXPECT_FALSE(bannerShown());
        EXPECT_EQ(page.contentBgView()->geometry().bottom(), 899);
        // A hidden page hears nothing until it is shown again.
        page.hide();
        permission.hkPermission = QStringLiteral("BMP");
        post(1);
        EXPECT_FALSE(page.bmpSwithVC()->isVisibleTo(&page));
        page.show();
        EXPECT_TRUE(bannerShown());
    }
    permission.hkPermission = level;
}
