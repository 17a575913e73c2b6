// The holding history window and its page: one tab per (security, participant) pair, the tab of
// an open pair selected again, a sixth pair refused with an alert, closing tabs (which page
// shows next, the cache of closed pages, the window closing with its last tab), the tick reaching
// the shown page only; the page's requests on selection and on its tick, its value panel and its
// table from the answers, the table's header, rows and frame as drawn; and the hub opening the
// window from the holdings rows' notification.
#include "analysis/ccass/QVCountingAnalysisVc.h"
#include "analysis/ccass/QVHoldingHistoryChangedVc.h"
#include "analysis/ccass/QVHoldingHistoryChangedWC.h"
#include "core/base/QVNotificationCenter.h"
#include "data/theme/QVSkinThemeManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "tests/support/WidgetProbe.h"
#include "tests/ui/controls/ControlTestSupport.h"
#include "ui/grid/QVTableGridHeaderView.h"

#include <QApplication>
#include <QDate>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct HhRequest {
    QVHoldingHistoryChangedVc* page;
    BrokerShareholdingListRequest request;
    QString id;
};

QVStockItem hhStock(const char* code) { return QVStockItem(QString::fromLatin1(code), QStringLiteral("股票"), QStringLiteral("10000")); }

QVParticipantModel hhParticipant(const char* code, const char* shortName = "", const char* name = "")
{
    return QVParticipantModel::participantWithCode(QString::fromLatin1(code), QString::fromUtf8(name), QString::fromUtf8(shortName));
}

QVHoldingHistoryChangedModel hhPair(const char* stock, const char* participant, const char* shortName = "")
{
    return QVHoldingHistoryChangedModel::changeModelWithItem(hhStock(stock), hhParticipant(participant, shortName));
}

BrokerShareholdingListResponse hhAnswer(int pageNo, int n)
{
    BrokerShareholdingListResponse r;
    r.set_pageno(pageNo);
    for (int i = 0; i < n; ++i) {
        Shareholding* s = r.add_shareholding();
        const QDate d = QDate(2025, 12, 31).addDays(-i);
        s->set_holdingdate(d.toString(QStringLiteral("yyyy-MM-dd")).toStdString());
        s->set_tradedate(d.addDays(-2).toString(QStringLiteral("yyyy-MM-dd")).toStdString());
        s->set_holdingcount("1234567");
        s->set_change(i % 2 ? "-25000" : "9999");
        s->set_holdingpercent("3.5");
        s->set_closeprice(QString::number(380 + i).toStdString());
        s->set_precloseprice(QString::number(381 + i).toStdString());
    }
    return r;
}

void hhPost(const google::protobuf::Message& payload, const QString& id)
{
    auto r = std::make_shared<PBResponse>();
    r->set_requestid(id.toStdString());
    qv::QVAnyPacking::pack(payload, r->mutable_payload());
    QVSocketNotifyCenter::defaultCenter().postNotificationName(
        QVSocketNotifyCenter::nameWithType(KSocketPtPbNotifyNamPrefix, BrokerShareholdingListRequestMsgType),
        QVariant::fromValue(QVPBResponsePtr(r)));
}

class HoldingHistoryWindow : public ::testing::Test {
protected:
    QVHoldingHistoryChangedWC window;
    QList<HhRequest> requests;
    QList<QPair<QVHoldingHistoryChangedVc*, QString>> quotes;
    QStringList alerts;
    bool trading = false;

    void SetUp() override
    {
        controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
        window.setAlertRunner([this](const QString& m, const QString& info) { alerts << m + u'|' + info; });
        window.setPageFactory([this](QWidget* parent) { return page(parent); });
        window.resize(1000, 700);
        window.show();
    }
    QVHoldingHistoryChangedVc* page(QWidget* parent)
    {
        auto* p = new QVHoldingHistoryChangedVc(parent);
        p->model()->setSender([this, p](quint32, const google::protobuf::Message& m, const QString& id) {
            requests.append({p, dynamic_cast<const BrokerShareholdingListRequest&>(m), id});
        });
        p->setQuoteRequester([this, p](const QString& code, const QString&) { quotes.append({p, code}); });
        p->setTradingTimeProvider([this] { return trading; });
        return p;
    }
    qsizetype requestsOf(const QVHoldingHistoryChangedVc* p) const
    {
        return std::count_if(requests.begin(), requests.end(), [&](const HhRequest& r) { return r.page == p; });
    }
    QVHoldingHistoryChangedVc* vcAt(int i) const { return window.changedVcs().at(i); }
    void openFive()
    {
        for (const char* s : {"00001.HK", "00002.HK", "00003.HK", "00004.HK", "00005.HK"})
            window.showDataWithModel(hhPair(s, "C00019", "汇丰"));
    }
};

} // namespace

TEST_F(HoldingHistoryWindow, NewPairsOpenTabsAndAnOpenPairIsSelectedAgain)
{
    EXPECT_EQ(window.windowTitle(), QStringLiteral("经纪商持股详情"));
    window.showDataWithModel(hhPair("00700.HK", "C00019", "汇丰"));
    ASSERT_EQ(window.changedModels().size(), 1);
    EXPECT_EQ(window.topMenuVc()->names(), QStringList{QStringLiteral("汇丰")});
    EXPECT_EQ(window.selectIndex(), 0);
    EXPECT_EQ(window.shownPage(), vcAt(0));
    EXPECT_TRUE(vcAt(0)->isVisible());
    // The page asked for its pair at once: the quote and the first page.
    ASSERT_EQ(requestsOf(vcAt(0)), 1);
    EXPECT_EQ(requests.last().request.brokercode(), "C00019");
    EXPECT_EQ(requests.last().request.sharecode(), "00700.HK");
    EXPECT_EQ(quotes.size(), 1);
    EXPECT_TRUE(vcAt(0)->lblCodeName()->text().startsWith(QStringLiteral("00700")));

    // Titles: the short name, else the full name, else the code; the security never shows.
    window.showDataWithModel(QVHoldingHistoryChangedModel::changeModelWithItem(hhStock("00700.HK"),
                                                                                hhParticipant("B01234", "", "某证券有限公司")));
    window.showDataWithModel(hhPair("00005.HK", "C00100"));
    window.showDataWithModel(hhPair("00005.HK", "C00019", "汇丰"));
    EXPECT_EQ(window.topMenuVc()->names(),
              (QStringList{"汇丰", "某证券有限公司", "C00100", "汇丰"}));
    EXPECT_EQ(window.selectIndex(), 3);
    EXPECT_EQ(window.shownPage(), vcAt(3));
    EXPECT_FALSE(vcAt(0)->isVisible());

    // The first pair again: its tab is selected and refreshed, no new tab or page.
    const qsizetype before = requestsOf(vcAt(0));
    window.showDataWithModel(hhPair("00700.HK", "C00019", "another short name"));
    EXPECT_EQ(window.changedModels().size(), 4);
    EXPECT_EQ(window.selectIndex(), 0);
    EXPECT_EQ(window.topMenuVc()->selectedIndex(), 0);
    EXPECT_EQ(window.shownPage(), vcAt(0));
    EXPECT_EQ(requestsOf(vcAt(0)), before + 1);

    // Closed and opened again on the pair of the tab on show: that page loads afresh too.
    window.hide();
    const qsizetype quotesBefore = quotes.size();
    window.show();
    window.showDataWithModel(hhPair("00700.HK", "C00019", "汇丰"));
    EXPECT_EQ(window.selectIndex(), 0);
    EXPECT_EQ(window.changedModels().size(), 4);
    EXPECT_EQ(requestsOf(vcAt(0)), before + 2);
    EXPECT_EQ(quotes.size(), quotesBefore + 1);
}

// The tab strip is the window's 26-point band, whole: its bottom line is drawn on the band's last
// row, not cut off below it.
TEST_F(HoldingHistoryWindow, TheTabStripFitsItsBandWithItsBottomLine)
{
    window.showDataWithModel(hhPair("00700.HK", "C00019", "汇丰"));
    QApplication::processEvents();
    QVTradeTabView* strip = window.topMenuVc();
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->height(), QVHoldingHistoryChangedWC::kTabBarHeight);
    EXPECT_EQ(strip->parentWidget()->height(), QVHoldingHistoryChangedWC::kTabBarHeight);
    const QImage image = strip->grab().toImage();
    ASSERT_EQ(image.height(), QVHoldingHistoryChangedWC::kTabBarHeight);
    // The last row is the line's colour across the strip, unlike the row above it.
    const int x = image.width() - 40;
    EXPECT_NE(image.pixel(x, image.height() - 1), image.pixel(x, image.height() - 3));
}

TEST_F(HoldingHistoryWindow, ASixthPairIsRefusedWithAnAlertAndOpenPairsStillSelect)
{
    openFive();
    ASSERT_EQ(window.changedModels().size(), 5);
    const auto pages = window.changedVcs();
    window.showDataWithModel(hhPair("00700.HK", "C00019"));
    EXPECT_EQ(alerts, QStringList{QStringLiteral("最多支持5个标签页|请关闭部分再新建标签页")});
    EXPECT_EQ(window.changedModels().size(), 5);
    EXPECT_EQ(window.changedVcs(), pages);
    EXPECT_EQ(window.selectIndex(), 4);
    // With five open, an open pair is selected without an alert.
    window.showDataWithModel(hhPair("00002.HK", "C00019"));
    EXPECT_EQ(alerts.size(), 1);
    EXPECT_EQ(window.selectIndex(), 1);
}

TEST(HoldingHistoryAlert, TheRefusalHasItsSizeAndKeepsItsAdviceOnOneLine)
{
    // A message box sizes itself to its texts: 209 by 128 with the advice broken in two.
    std::unique_ptr<QMessageBox> alert = QVHoldingHistoryChangedWC::makeRefusedPairAlert(
        QStringLiteral("最多支持5个标签页"), QStringLiteral("请关闭部分再新建标签页"));
    alert->show();
    QApplication::processEvents();
    EXPECT_GE(alert->width(), QVHoldingHistoryChangedWC::kAlertWidth);
    EXPECT_GE(alert->height(), QVHoldingHistoryChangedWC::kAlertHeight);
    EXPECT_LE(alert->width(), QVHoldingHistoryChangedWC::kAlertWidth + 40);
    EXPECT_EQ(alert->windowTitle(), u"提示");
    const auto* advice = alert->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"));
    ASSERT_TRUE(advice);
    EXPECT_GE(advice->contentsRect().width(), advice->fontMetrics().horizontalAdvance(advice->text()))
        << "the advice wraps";
    ASSERT_EQ(alert->buttons().size(), 1);
    EXPECT_EQ(alert->buttons().first()->text(), u"确定");
    alert->hide();
}

TEST_F(HoldingHistoryWindow, ClosingTabsShowsTheRightPageAndTheLastOneClosesTheWindow)
{
    openFive();
    window.topMenuVc()->selectTabCard(2);
    QVHoldingHistoryChangedVc* shown = vcAt(2);
    // Closing a tab left of the shown one: the same page stays on screen, refreshed again.
    const qsizetype before = requestsOf(shown);
    window.topMenuVc()->removeTabCard(0);
    EXPECT_EQ(window.changedModels().size(), 4);
    EXPECT_EQ(window.shownPage(), shown);
    EXPECT_EQ(window.selectIndex(), 1);
    EXPECT_GT(requestsOf(shown), before);
    // Closing a tab right of it changes nothing on screen.
    window.topMenuVc()->removeTabCard(3);
    EXPECT_EQ(window.shownPage(), shown);
    // Closing the shown tab shows its left neighbour; closing the first shows the new first.
    QVHoldingHistoryChangedVc* left = vcAt(0);
    window.topMenuVc()->removeTabCard(1);
    EXPECT_EQ(window.shownPage(), left);
    EXPECT_EQ(window.selectIndex(), 0);
    QVHoldingHistoryChangedVc* next = vcAt(1);
    window.topMenuVc()->removeTabCard(0);
    EXPECT_EQ(window.shownPage(), next);
    EXPECT_TRUE(next->isVisible());
    EXPECT_EQ(window.changedModels().first().stockItem().securityCode(), QStringLiteral("00004.HK"));

    // After four closes only the last closed page is cached.
    EXPECT_EQ(window.tmpCache().size(), 1);
    // The last tab: the window closes; a new pair opens it again with one tab.
    window.topMenuVc()->removeTabCard(0);
    EXPECT_TRUE(window.changedModels().isEmpty());
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.tmpCache().size(), 2);
    window.show();
    window.showDataWithModel(hhPair("00700.HK", "C00019"));
    EXPECT_EQ(window.topMenuVc()->names().size(), 1);
    EXPECT_EQ(window.shownPage(), vcAt(0));
    EXPECT_TRUE(vcAt(0)->isVisible());
    window.showDataWithModel(hhPair("00701.HK", "C00019"));
    window.topMenuVc()->removeTabCard(1);
    EXPECT_EQ(window.tmpCache().size(), 3) << "after the next two closes, three";
    // Out-of-range positions are ignored.
    EXPECT_FALSE(window.removeTabView(window.topMenuVc(), {}, 0, 7));
    window.tradeTabViewDidSelectIndex(window.topMenuVc(), 9);
    EXPECT_EQ(window.selectIndex(), 0);
}

TEST_F(HoldingHistoryWindow, TheTickReachesTheShownPageOnly)
{
    window.showDataWithModel(hhPair("00700.HK", "C00019"));
    window.showDataWithModel(hhPair("00005.HK", "C00019"));
    QVHoldingHistoryChangedVc* hidden = vcAt(0);
    QVHoldingHistoryChangedVc* shown = vcAt(1);
    const qsizetype hiddenBefore = requestsOf(hidden);
    // Empty lists: the quote and the first page on every tick, whatever the market does.
    window.threeSecondEvent();
    window.threeSecondEvent();
    EXPECT_EQ(requestsOf(hidden), hiddenBefore);
    EXPECT_EQ(requestsOf(shown), 3);
    // With records and the market shut: nothing; trading: the quote only.
    hhPost(hhAnswer(1, 3), requests.last().id);
    ASSERT_EQ(shown->model()->holdList().size(), 3);
    const qsizetype quotesBefore = quotes.size();
    window.threeSecondEvent();
    EXPECT_EQ(quotes.size(), quotesBefore);
    trading = true;
    window.threeSecondEvent();
    EXPECT_EQ(quotes.size(), quotesBefore + 1);
    EXPECT_EQ(requestsOf(shown), 3);
    // Closed, the window asks nothing on its ticks; opened again, its page does.
    window.hide();
    window.threeSecondEvent();
    window.threeSecondEvent();
    EXPECT_EQ(quotes.size(), quotesBefore + 1);
    window.show();
    window.threeSecondEvent();
    EXPECT_EQ(quotes.size(), quotesBefore + 2);
}

TEST_F(HoldingHistoryWindow, ThePageFillsItsTableChartAndValuePanel)
{
    window.showDataWithModel(hhPair("00700.HK", "C00019"));
    QVHoldingHistoryChangedVc* p = vcAt(0);
    hhPost(hhAnswer(1, 250), requests.last().id);
    ASSERT_EQ(p->model()->holdList().size(), 250);
    EXPECT_EQ(p->tableView()->numberOfRows(), 250);
    EXPECT_EQ(p->historyHoldChart()->historyChart()->holdingList().size(), 250);
    // The chart reported its newest record at the reload: the panel shows it.
    EXPECT_EQ(p->ratioValueLabel()->text(), QStringLiteral("3.50%"));
    EXPECT_EQ(p->closeValueLabel()->text(), QStringLiteral("380.000"));
    EXPECT_EQ(p->changeValueLabel()->text(), QStringLiteral("+9999"));
    EXPECT_EQ(p->tableGridObjectValueForColumn(p->tableView(), 1, 0).toString(), QStringLiteral("1,234,567"));
    EXPECT_EQ(p->tableGridObjectValueForColumn(p->tableView(), 0, 0).toString(), QStringLiteral("2025-12-31"));
    // A hovered record, then none at all.
    p->chartViewMoveInModel(p->model()->holdList().at(1));
    EXPECT_EQ(p->changeValueLabel()->text(), QStringLiteral("-2.50万"));
    p->chartViewMoveOutModel(nullptr);
    EXPECT_EQ(p->ratioValueLabel()->text(), QStringLiteral("0.00%"));
    EXPECT_EQ(p->closeValueLabel()->text(), QStringLiteral("0.000"));
    EXPECT_EQ(p->changeValueLabel()->text(), QStringLiteral("0"));

    // The chart asks for more even while a request is outstanding; the table does not.
    p->chartViewShouldLoadMoreData();
    EXPECT_EQ(requests.last().request.pageno(), 2);
    EXPECT_TRUE(p->model()->isRequesting());
    const qsizetype before = requests.size();
    p->chartViewShouldLoadMoreData();
    EXPECT_EQ(requests.size(), before + 1);
    p->tableView()->scrollToBottom();
    p->gridTableScrollViewScrollDidEnd(p->tableView(), p->tableView());
    EXPECT_EQ(requests.size(), before + 1);
    hhPost(hhAnswer(2, 250), requests.last().id);
    EXPECT_EQ(p->model()->holdList().size(), 500);

    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        SCOPED_TRACE(skin);
        controltest::useSkin(skin);
        const QImage shot = qvtest::saveShot(window, QStringLiteral("holding_history_window_%1.png").arg(skin));
        const QPoint inTable = p->tableView()->mapTo(&window, QPoint(p->tableView()->width() - 4, p->tableView()->height() - 4));
        EXPECT_TRUE(qvtest::colorAt(shot, inTable, controltest::skin("kTheme_kmain_bg"), 16));
    }
}

TEST_F(HoldingHistoryWindow, TheTableHasA24PointHeaderAndRowsInsideAOnePointGridFrame)
{
    window.showDataWithModel(hhPair("00700.HK", "C00019"));
    QVHoldingHistoryChangedVc* p = vcAt(0);
    hhPost(hhAnswer(1, 30), requests.last().id);
    QVTableGrid* grid = p->tableView();
    ASSERT_EQ(grid->numberOfRows(), 30);
    EXPECT_EQ(grid->titleRowHeight(), 24);
    EXPECT_EQ(grid->columnHeaderView()->height(), 24);
    QWidget* frame = p->tableFrameView();
    ASSERT_EQ(grid->parentWidget(), frame);
    EXPECT_EQ(grid->geometry(), frame->rect().adjusted(1, 1, -1, -1)) << "the table inside the frame's border";

    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        SCOPED_TRACE(skin);
        controltest::useSkin(skin);
        const QImage shot = qvtest::saveShot(window, QStringLiteral("holding_history_table_%1.png").arg(skin));
        const QColor line = controltest::skin("kTheme_l_grid");
        const QColor header = controltest::skin("kTheme_kmain_bg2");
        const QColor rowBg = controltest::skin("kTheme_kmain_bg");
        const auto inFrame = [&](int x, int y) { return frame->mapTo(&window, QPoint(x, y)); };
        const auto inGrid = [&](int x, int y) { return grid->mapTo(&window, QPoint(x, y)); };
        struct Probe {
            const char* what;
            QPoint at;
            QColor color;
        };
        const int midY = frame->height() / 2, midX = frame->width() / 2;
        const Probe probes[] = {
            {"frame's left edge", inFrame(0, midY), line},
            {"frame's right edge", inFrame(frame->width() - 1, midY), line},
            {"frame's top edge", inFrame(midX, 0), line},
            {"frame's bottom edge", inFrame(midX, frame->height() - 1), line},
            {"header strip", inGrid(4, 12), header},
            {"header's bottom line", inGrid(4, 23), line},
            {"second row", inGrid(4, 24 + 24 + 12), rowBg},
            {"second row's bottom line", inGrid(4, 24 + 48 - 1), line},
            {"third row's top", inGrid(4, 24 + 48), rowBg},
            {"first column's right line", inGrid(int(grid->headerRectOfColumn(0).right()) - 1, 24 + 24 + 12), line},
        };
        for (const Probe& probe : probes)
            EXPECT_TRUE(qvtest::colorAt(shot, probe.at, probe.color, 6)) << probe.what;
    }
}

TEST(HoldingHistoryHub, TheHoldingsNotificationOpensTheWindowOnThePair)
{
    controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
    QVCountingAnalysisVc hub;
    hub.setSender([](QVSocketManager::Connection, quint32, const google::protobuf::Message*, const QString&) {});
    hub.viewDidLoad();
    EXPECT_EQ(hub.historyWindow(), nullptr);
    const auto post = [](const char* stock, const char* participant) {
        QVNotificationCenter::defaultCenter().postNotification(
            QStringLiteral("KQVNotifyShowHistoryWindow"), nullptr,
            {{QStringLiteral("item"), QVariant::fromValue(hhStock(stock))},
             {QStringLiteral("partcipant"), QVariant::fromValue(hhParticipant(participant, "汇丰"))},
             {QStringLiteral("currentDate"), QStringLiteral("2025-12-31")}});
    };
    post("00700.HK", "C00019");
    QTRY_VERIFY_WITH_TIMEOUT(hub.historyWindow() && hub.historyWindow()->isVisible(), 5000);
    QVHoldingHistoryChangedWC* w = hub.historyWindow();
    EXPECT_EQ(w->changedModels().size(), 1);
    EXPECT_EQ(w->topMenuVc()->names(), QStringList{QStringLiteral("汇丰")});
    // Closed by the user, the window comes back with its tabs for the next pair.
    w->close();
    post("00005.HK", "C00019");
    QTRY_VERIFY_WITH_TIMEOUT(w->isVisible() && w->changedModels().size() == 2, 5000);
    EXPECT_EQ(hub.historyWindow(), w);
    // A notification without a participant opens nothing new.
    QVNotificationCenter::defaultCenter().postNotification(QStringLiteral("KQVNotifyShowHistoryWindow"), nullptr,
                                                           {{QStringLiteral("item"), QVariant::fromValue(hhStock("00001.HK"))}});
    // The hub's tick reaches the window's shown page.
    hub.timerReloadEvent();
    EXPECT_EQ(w->changedModels().size(), 2);
}

TEST_F(HoldingHistoryWindow, EveryColumnOfTheTableIsShownWhole)
{
    window.showDataWithModel(hhPair("00700.HK", "C00019"));
    QVHoldingHistoryChangedVc* p = vcAt(0);
    BrokerShareholdingListResponse answer = hhAnswer(1, 30);
    for (int i = 0; i < answer.shareholding_size(); ++i) {
        answer.mutable_shareholding(i)->set_holdingcount("4956006334");
        answer.mutable_shareholding(i)->set_marketvalue("1887890000000");
    }
    hhPost(answer, requests.last().id);
    QVTableGrid* grid = p->tableView();
    for (QSize size : {QSize(1000, 720), QSize(1300, 720)}) {
        SCOPED_TRACE(size.width());
        window.resize(size);
        QApplication::sendPostedEvents();
        const qint64 last = grid->numberOfColumns() - 1;
        ASSERT_EQ(p->tableGridHeaderStringForColumn(grid, last), u"持股市值");
        EXPECT_LE(grid->headerRectOfColumn(last).right(), grid->visibleRect().right() + 0.5)
            << "the last column runs past the table's edge";
        EXPECT_GE(grid->headerRectOfColumn(last).right(), grid->visibleRect().right() - 10)
            << "the columns share the table's width";
        qvtest::renderWidget(window);
        EXPECT_EQ(grid->elidedNumbersInLastPaint(), 0) << "a figure was cut";
    }
}
