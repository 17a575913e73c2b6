// The market root page's right panel: which block a security gets below the two cards, a
// warrant's underlying by request 65, the 3-second refresh and the heights that leave room.
#include "chart/model/ChartDataDriver.h"
#include "chart/module/KlineTimeChartSwitchView.h"
#include "chart/module/QVMarketDayKView.h"
#include "chart/module/QVMarketFenshiView.h"
#include "core/common/CommonTools.h"
#include "data/center/QVDataCenter.h"
#include "quote/satellite/QVMarketSatelliteInfoView.h"
#include "market/home/QVMarketWarrantViews.h"
#include "proto/basic_data.pb.h"
#include "tests/market/model/MarketListTestSupport.h"
#include "tests/support/ChartCodesPort.h"

#include <QLabel>

#include <gtest/gtest.h>

using namespace marketlisttest;

namespace {

// Plugged in through the panel's list factory in place of the real related list. It draws nothing
// and only records: each reset appends the security's code, each refresh adds one. That lets a
// test tell a newly selected security from a mere tick.
struct FakeRelatedList : QVSatelliteRelatedList {
    // The widget is a Qt child of the given parent, which deletes it; the fake keeps a plain
    // pointer and must not free it.
    explicit FakeRelatedList(QWidget* parent) : widget(new QWidget(parent)) {}
    QWidget* view() override { return widget; }
    void resetStockItem(const QVStockItem& item) override { resets << item.securityCode(); }
    void refreshStockListDetail() override { ++refreshes; }
    QWidget* widget;
    QStringList resets;
    int refreshes = 0;
};

// The code doubles as the name, so the item never has an empty name. The data type string is what
// sets a share, a future and a warrant apart in these tests.
QVStockItem satelliteStock(const char* code, const char* dataType)
{
    return QVStockItem::itemWithCode(QString::fromLatin1(code), QString::fromLatin1(code), QString::fromLatin1(dataType));
}

// Builds the reply to a request 65 by hand. The id must be that of a request the panel sent for
// the reply to count, and an empty name makes the definition incomplete.
PBResponse underlyingAnswer(const QString& id, const char* code, const char* name, const char* dataType)
{
    HqSecurityDefinitionResponse payload;
    payload.mutable_data()->set_securitycode(code);
    payload.mutable_data()->set_name(name);
    payload.mutable_data()->set_datatype(dataType);
    return answer(id, &payload);
}

// The chart requests of a card, by security code.
using CardRequests = qvtest::ChartCodesPort;

// Reads the upper card only and gives an empty string while it has no item. Where the lower card
// matters too, a test has to check dayKView() itself.
QString cardCode(const QVMarketSatelliteInfoView& panel)
{
    return panel.fenshiView()->item() ? panel.fenshiView()->item()->securityCode() : QString();
}

// Runs a panel of type 0 with no back end: what it sends lands in `sent`, and a test plays the
// server by passing answers to the panel itself.
class MarketSatellitePanel : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The probes are static and shared by all panels. They read `realTime` when called, so a
        // test can flip the flag between two selections without installing them again.
        QVMarketSatelliteInfoView::setRealTimeProbe([this] { return realTime; });
        QVMarketWarrantRelatedView::setRealTimeProbe([this] { return realTime; });
        // The panel gets ownership of the list through the returned pointer, while `related` only
        // observes it. The factory is installed before the panel is made, so that no list is built
        // without it.
        QVMarketSatelliteInfoView::setRelatedListFactory([this](QWidget* parent) {
            auto list = std::make_unique<FakeRelatedList>(parent);
            related = list.get();
            return list;
        });
        panel.reset(QVMarketSatelliteInfoView::marketSatelliteInfoView(0));
        panel->resize(360, 700);
        // The message is only lent for the length of the call, so it is copied. New() on the
        // abstract message creates the same concrete type, which lets a test cast the copy back
        // with as<>().
        panel->setRequestSender([this](int connection, int type, const google::protobuf::Message& m, const QString& id) {
            std::shared_ptr<google::protobuf::Message> copy(m.New());
            copy->CopyFrom(m);
            sent.push_back({connection, type, copy, id});
        });
    }
    void TearDown() override
    {
        // The panel goes first, while the probes and the factory it may call are still in place.
        // These are then emptied because their lambdas hold `this`, and the fixture object does
        // not outlive its test.
        panel.reset();
        QVMarketSatelliteInfoView::setRealTimeProbe({});
        QVMarketWarrantRelatedView::setRealTimeProbe({});
        QVMarketSatelliteInfoView::setRelatedListFactory({});
    }
    bool realTime = true;
    // Borrowed from the panel, and null until the factory has run.
    FakeRelatedList* related = nullptr;
    std::unique_ptr<QVMarketSatelliteInfoView> panel;
    // Grows over the whole test. Counts are therefore totals unless the test clears it first, and
    // back() of a type is the latest request.
    std::vector<Sent> sent;
};

} // namespace

TEST_F(MarketSatellitePanel, TheMarketRootTypeHasTheCards)
{
    EXPECT_EQ(panel->satelliteType(), 0);
    EXPECT_TRUE(panel->fenshiView() && panel->dayKView() && panel->sepLine1() && panel->sepLine2());
}

// One panel goes through all the rows in order, so each row also tests the change from the block
// before it, such as from no block for the futures to the tabs for the warrant.
TEST_F(MarketSatellitePanel, BottomBlockBySecurityAndUser)
{
    struct Case {
        const char* what;
        const char* code;
        const char* dataType;
        bool realTime;
        const char* bottom; // "related", "warrant" or "none"
        // Whether one tick must refresh the related list. The US OTC row shows the list but
        // expects no refresh.
        bool tickRefreshesRelated;
    };
    const Case cases[] = {
        {"Hong Kong stock", "00700.HK", "10000", true, "related", true},
        {"Hong Kong stock, basic prices", "09988.HK", "10000", false, "none", false},
        {"US stock, basic Hong Kong prices", "CLHA", "20000", false, "related", true},
        {"US OTC stock", "OTCA", "20009", true, "related", false},
        {"Hong Kong futures", "HSImain", "10009", true, "none", false},
        {"warrant", "13500.HK", "10003", true, "warrant", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        realTime = c.realTime;
        const QVStockItem stock = satelliteStock(c.code, c.dataType);
        // These checks pin how the item itself classifies the code. If one fails, the row's
        // premise is wrong and not the panel's choice of block.
        if (QLatin1String(c.code) == QLatin1String("OTCA"))
            ASSERT_EQ(stock.stockType(), 200);
        if (QLatin1String(c.code) == QLatin1String("HSImain"))
            ASSERT_GE(stock.stockType(), 1000);
        if (QLatin1String(c.bottom) == QLatin1String("warrant"))
            ASSERT_TRUE(QVMarketSatelliteInfoView::isWarrant(stock));
        panel->requestWithSelectedStockItem(stock);
        const QString bottom = !panel->bottomView()                                  ? QStringLiteral("none")
                               : panel->bottomView() == panel->warrantCBBCView() ? QStringLiteral("warrant")
                                                                                  : QStringLiteral("related");
        EXPECT_EQ(bottom, QString::fromLatin1(c.bottom));
        if (bottom == u"related")
            EXPECT_EQ(related->resets.last(), QString::fromLatin1(c.code));
        // The warrant row is left out because no underlying is answered here, so the cards still
        // show the security of the row before.
        if (bottom != u"warrant")
            EXPECT_EQ(cardCode(*panel), QString::fromLatin1(c.code)) << "both cards show the security";
        // The expectation follows from the stock type alone, not from whether a block is present.
        EXPECT_EQ(panel->bottomViewHidden(), stock.stockType() >= 1000);
        // The counter runs on across rows, so only the difference made by this one tick is
        // compared.
        const int before = related ? related->refreshes : 0;
        panel->threeSecondRefresh();
        EXPECT_EQ(related ? related->refreshes - before : 0, c.tickRefreshesRelated ? 1 : 0);
    }
}

TEST_F(MarketSatellitePanel, SameSecurityOnlyWithForce)
{
    panel->requestWithSelectedStockItem(satelliteStock("00700.HK", "10000"));
    ASSERT_TRUE(related);
    panel->requestWithSelectedStockItem(satelliteStock("00700.HK", "10000"));
    EXPECT_EQ(related->resets.size(), 1);
    panel->requestWithSelectedStockItem(satelliteStock("00700.HK", "10000"), true);
    EXPECT_EQ(related->resets.size(), 2);

    // A warrant again with force: its list asks for its next page.
    panel->requestWithSelectedStockItem(satelliteStock("13500.HK", "10003"));
    // Nothing is cleared between the selections, so the totals run 1, still 1 after the plain
    // repeat, then 2 after the forced one.
    ASSERT_EQ(ofType(sent, 70).size(), 1u);
    panel->requestWithSelectedStockItem(satelliteStock("13500.HK", "10003"));
    EXPECT_EQ(ofType(sent, 70).size(), 1u);
    panel->requestWithSelectedStockItem(satelliteStock("13500.HK", "10003"), true);
    EXPECT_EQ(ofType(sent, 70).size(), 2u);
}

TEST_F(MarketSatellitePanel, AWarrantWaitsForItsUnderlying)
{
    panel->requestWithSelectedStockItem(satelliteStock("09988.HK", "10000"));
    // Drops what the first share sent. That share is selected only to give the cards a known code,
    // so that "unchanged" can be seen below.
    sent.clear();
    panel->requestWithSelectedStockItem(satelliteStock("13500.HK", "10003"));
    const auto lookups = ofType(sent, 65);
    ASSERT_EQ(lookups.size(), 1u);
    EXPECT_EQ(as<HqRealTimeQueryWarrantHKCodeRequest>(lookups[0]).securitycode(), "13500.HK");
    EXPECT_EQ(as<HqRealTimeQueryWarrantHKCodeRequest>(lookups[0]).datatype(), "10003");
    EXPECT_EQ(cardCode(*panel), QStringLiteral("09988.HK")) << "the cards wait for the underlying";
    // The warrant tabs ask for the warrant's own list.
    EXPECT_EQ(as<HqRealTimeQueryWarrantsRequest>(ofType(sent, 70).back()).securitycode(), "13500.HK");

    // Foreign ids, errors and incomplete definitions change nothing; the tick asks again.
    const QString id = lookups[0].id;
    // Three answers that must be ignored, each wrong in one respect: a foreign id, response code 5
    // under the right id, and an empty name under the right id.
    panel->handleUnderlyingAnswer(underlyingAnswer(QStringLiteral("x"), "00700.HK", "T", "10000"));
    PBResponse failed = underlyingAnswer(id, "00700.HK", "T", "10000");
    failed.set_responsecode(5);
    panel->handleUnderlyingAnswer(failed);
    panel->handleUnderlyingAnswer(underlyingAnswer(id, "00700.HK", "", "10000"));
    EXPECT_FALSE(panel->underlyingStock());
    EXPECT_EQ(cardCode(*panel), QStringLiteral("09988.HK"));
    panel->threeSecondRefresh();
    EXPECT_EQ(ofType(sent, 65).size(), 2u);

    // The answer: both cards show the underlying, the tabs are titled by its name.
    panel->handleUnderlyingAnswer(underlyingAnswer(ofType(sent, 65).back().id, "00700.HK", "T", "10000"));
    ASSERT_TRUE(panel->underlyingStock());
    EXPECT_EQ(cardCode(*panel), QStringLiteral("00700.HK"));
    EXPECT_EQ(panel->dayKView()->item()->securityCode(), QStringLiteral("00700.HK"));
    // The expected title is the name held by the data centre, not the "T" of the answer. If the
    // centre does not know the stock, the title must be empty.
    const QVDataCenter::StockPtr cached = QVDataCenter::shareInstance().getStockWithStockCode(QStringLiteral("00700.HK"));
    EXPECT_EQ(panel->warrantCBBCView()->titleTF()->text(), cached ? cached->name() : QString());
    // Known: the tick refreshes the warrant list (still empty: it asks for its page again).
    sent.clear();
    panel->threeSecondRefresh();
    EXPECT_TRUE(ofType(sent, 65).empty());
    EXPECT_EQ(ofType(sent, 70).size(), 1u);
    // A stock afterwards: the tabs leave the panel.
    panel->requestWithSelectedStockItem(satelliteStock("00700.HK", "10000"));
    // 00700.HK was already charted as the underlying, yet selecting it counts as a new security
    // because the selected item was the warrant.
    EXPECT_FALSE(panel->warrantCBBCView()->isVisibleTo(panel.get()));
    EXPECT_FALSE(panel->underlyingStock());
}

TEST_F(MarketSatellitePanel, CardsAndRoomForTheBottomList)
{
    panel->requestWithSelectedStockItem(satelliteStock("00700.HK", "10000"));
    panel->show();
    struct Case {
        int height;
        bool bottomShown;
    };
    // The cards and the line between them take 230 + 1 + 230 = 461 points. At 461 nothing is left
    // and the list is hidden, at 462 one point is enough to show it, and at 700 it gets 239.
    for (const Case c : {Case{461, false}, Case{462, true}, Case{700, true}}) {
        SCOPED_TRACE(c.height);
        panel->resize(360, c.height);
        EXPECT_EQ(panel->fenshiView()->geometry(), QRect(0, 0, 360, 230));
        EXPECT_EQ(panel->sepLine1()->geometry(), QRect(0, 230, 360, 1));
        EXPECT_EQ(panel->dayKView()->geometry(), QRect(0, 231, 360, 230));
        // The second line lies on the last row of the lower card, which covers 231 to 460, so it
        // takes no height of its own.
        EXPECT_EQ(panel->sepLine2()->geometry(), QRect(0, 460, 360, 1));
        EXPECT_EQ(related->view()->isVisible(), c.bottomShown);
        if (c.bottomShown)
            EXPECT_EQ(related->view()->geometry(), QRect(0, 461, 360, c.height - 461));
    }
}

TEST_F(MarketSatellitePanel, TheTickReloadsBothCardsWithTheSecurityTheyShow)
{
    // The test shares ownership of the recorders with the chart drivers, so it can read and clear
    // the codes between ticks.
    auto fenshi = std::make_shared<CardRequests>();
    auto dayK = std::make_shared<CardRequests>();
    panel->fenshiView()->klineView()->driver().setPort(fenshi);
    panel->dayKView()->klineView()->driver().setPort(dayK);
    // The tick comes three seconds after the cards were set, past the charts' request throttle.
    QDateTime now = QDateTime::currentDateTimeUtc();
    // Both clocks read the same variable by reference, so one addSecs moves both cards' time.
    panel->fenshiView()->klineView()->driver().setClock([&now] { return now; });
    panel->dayKView()->klineView()->driver().setClock([&now] { return now; });
    // The charts have no records yet (nothing answers here), so every reload asks again: a chart
    // whose first answer never came is asked for on the next tick.
    struct Case {
        const char* what;
        const char* code;
        const char* dataType;
        const char* charted; // what the cards show and reload
    };
    const Case cases[] = {
        {"Hong Kong stock", "00700.HK", "10000", "00700.HK"},
        {"US stock", "CLHA", "20000", "CLHA"},
        {"warrant, by its underlying", "13500.HK", "10003", "09988.HK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        panel->requestWithSelectedStockItem(satelliteStock(c.code, c.dataType));
        // Without this answer the cards would keep CLHA from the row before. No row selects
        // 09988.HK itself, so the cards can only have it from the answer.
        if (QVMarketSatelliteInfoView::isWarrant(*panel->item()))
            panel->handleUnderlyingAnswer(underlyingAnswer(ofType(sent, 65).back().id, c.charted, "U", "10000"));
        ASSERT_EQ(cardCode(*panel), QString::fromLatin1(c.charted));
        // Selecting the security already made the charts ask, so the lists are emptied to leave
        // only what the tick requests.
        fenshi->codes.clear();
        dayK->codes.clear();
        now = now.addSecs(3);
        panel->threeSecondRefresh();
        EXPECT_TRUE(fenshi->codes.contains(QString::fromLatin1(c.charted))) << fenshi->codes.join(u' ').toStdString();
        EXPECT_TRUE(dayK->codes.contains(QString::fromLatin1(c.charted))) << dayK->codes.join(u' ').toStdString();
        EXPECT_EQ(cardCode(*panel), QString::fromLatin1(c.charted));
    }
    // Nothing shown, nothing asked.
    std::unique_ptr<QVMarketSatelliteInfoView> empty(QVMarketSatelliteInfoView::marketSatelliteInfoView(0));
    // Only the upper card of this second panel gets a recorder. No security was ever selected, so
    // the tick has no code to reload.
    auto none = std::make_shared<CardRequests>();
    empty->fenshiView()->klineView()->driver().setPort(none);
    empty->threeSecondRefresh();
    EXPECT_TRUE(none->codes.isEmpty());
}
