// What a push costs the stock-page order book on screen: a level whose price and size did not
// change is not drawn again, nor its row; the percentages of the bar ask no new layout; a
// changed level is drawn again alone, and a skin change still redraws every row.
#include "proto/order_book_tick.pb.h"
#include "proto/push.pb.h"
#include "quote/FiveLevTableView.h"
#include "quote/QVStockFiveLevView.h"
#include "models/quote/BookMomentTick.h"
#include "quote/model/FiveLevServices.h"
#include "data/session/UserModel.h"
#include "tests/ui/controls/ControlTestSupport.h"
#include "tests/ui/table/ManualTimers.h"
#include "ui/controls/QVLabel.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

namespace bookrepaint {

struct Level {
    const char* price;
    const char* quantity;
    const char* orders;
};

const Level kBids[] = {{"319.800", "1000", "2"}, {"319.600", "200", "3"}, {"319.400", "300", "4"},
                       {"319.200", "400", "5"}, {"319.000", "500", "6"}};
const Level kAsks[] = {{"320.200", "300", "1"}, {"320.400", "600", "2"}, {"320.600", "900", "3"},
                       {"320.800", "1200", "4"}, {"321.000", "1500", "5"}};

HqLevelListDataResponse snapshot()
{
    HqLevelListDataResponse a;
    a.set_precloseprice("320.000");
    for (int i = 0; i < 5; ++i) {
        for (const bool bid : {true, false}) {
            const Level& l = bid ? kBids[i] : kAsks[i];
            HqLevelDataVO* v = bid ? a.mutable_data()->add_bidlevellist() : a.mutable_data()->add_asklevellist();
            v->set_pricelevel(std::to_string(i + 1));
            v->set_price(l.price);
            v->set_aggregatequantity(l.quantity);
            v->set_numberoforders(l.orders);
        }
    }
    return a;
}

// One side as the push sends it, with the quantities of some rows replaced.
OrderBookFullNotify push(bool bid, const std::map<int, std::string>& quantities = {})
{
    OrderBookFullNotify p;
    p.set_stockcode("00700.HK");
    p.set_side(bid ? "0" : "1");
    for (int i = 0; i < 5; ++i) {
        const Level& l = bid ? kBids[i] : kAsks[i];
        OrderBookItemNotify* item = p.add_orderbookitemnotifylist();
        item->set_pricelevel(std::to_string(i + 1));
        item->set_price(l.price);
        const auto it = quantities.find(i);
        item->set_quantity(it != quantities.end() ? it->second : std::string(l.quantity));
        item->set_numberoforders(l.orders);
    }
    return p;
}

// Paint and layout-request events per watched widget.
struct EventTally : QObject {
    std::map<const QObject*, int> paints, layouts;
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints[watched];
        else if (e->type() == QEvent::LayoutRequest)
            ++layouts[watched];
        return false;
    }
    void watch(QObject* o) { o->installEventFilter(this); }
    void clear()
    {
        paints.clear();
        layouts.clear();
    }
    int paintsOf(const QObject* o) const
    {
        const auto it = paints.find(o);
        return it == paints.end() ? 0 : it->second;
    }
    int layoutsOf(const QObject* o) const
    {
        const auto it = layouts.find(o);
        return it == layouts.end() ? 0 : it->second;
    }
};

class OrderBookRepaint : public ::testing::Test {
protected:
    uitest::ManualClock clock;
    QDateTime now = QDateTime::currentDateTimeUtc();
    std::unique_ptr<QVStockFiveLevView> book;
    EventTally tally;

    void SetUp() override
    {
        controltest::useSkin(0);
        FiveLevCellView::setTimerFactory([this] { return clock.makeTimer(); });
        UserModel::currentUser().marketPermission().hkPermission = QStringLiteral("LV2");
        qv::FiveLevServices::resetForTesting();
        book = std::make_unique<QVStockFiveLevView>(0, false);
        book->setClock([this] { return now; });
        book->resize(360, 160);
        book->setStockItem(QVStockItem::itemWithCode(QStringLiteral("00700.HK"), QStringLiteral("x"),
                                                     QStringLiteral("10000")));
        book->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(book.get()));
        tally.watch(book.get());
        for (const bool bid : {true, false}) {
            FiveLevTableView* t = bid ? book->buyTableView() : book->sellTableView();
            tally.watch(t->viewport());
            for (int row = 0; row < 5; ++row)
                tally.watch(book->cellAt(bid, row));
        }
        for (QVLabel* l : {book->buyPercentLabel(), book->sellPercentLabel(), book->leftTitle()})
            tally.watch(l);
        book->feed().onSnapshot(snapshot());
        // Everything the snapshot asked drawn.
        settleOn(book->leftTitle());
        tally.clear();
    }
    void TearDown() override
    {
        book.reset();
        FiveLevCellView::setTimerFactory({});
        qv::FiveLevServices::resetForTesting();
    }

    // Hands a push over as the feed would, past the side's redraw interval, and lets the redraw
    // tick of the security's books on screen draw it (at the end of the turn).
    void send(bool bid, const std::map<int, std::string>& quantities = {})
    {
        now = now.addSecs(5);
        book->feed().onPush(bid, push(bid, quantities));
        BookMomentTick* tick = book->bookMoment();
        ASSERT_NE(tick, nullptr);
        tick->setClock([this] { return now; });
        for (int k = 0; k < 2 && tick->delayModel().isDelaying(); ++k)
            tick->delayModel().delaySelector();
    }
    // Waits until `fence` has been painted: every repaint posted before it came in the same pass.
    void settleOn(QWidget* fence)
    {
        tally.paints[fence] = 0;
        fence->update();
        QTRY_VERIFY_WITH_TIMEOUT(tally.paintsOf(fence) > 0, 5000);
    }
};

} // namespace bookrepaint

using namespace bookrepaint;

TEST_F(OrderBookRepaint, APushThatChangesNothingDrawsNothingAndAsksNoLayout)
{
    tally.clear();
    send(true);
    send(false);
    // The row memory and the flash marks are what they were: nothing differs on screen.
    EXPECT_EQ(book->cellAt(true, 0)->quantityMark(), 0);
    // A fence outside the book's rows: the title strip's label.
    settleOn(book->leftTitle());
    for (const bool bid : {true, false}) {
        FiveLevTableView* t = bid ? book->buyTableView() : book->sellTableView();
        EXPECT_EQ(tally.paintsOf(t->viewport()), 0) << (bid ? "buy" : "sell");
        for (int row = 0; row < 5; ++row)
            EXPECT_EQ(tally.paintsOf(book->cellAt(bid, row)), 0) << (bid ? "buy row " : "sell row ") << row;
    }
    EXPECT_EQ(tally.paintsOf(book->buyPercentLabel()), 0);
    EXPECT_EQ(tally.layoutsOf(book.get()), 0);
}

TEST_F(OrderBookRepaint, AChangedLevelIsDrawnAloneAndItsFlashStillShows)
{
    tally.clear();
    send(true, {{2, "350"}});
    FiveLevCellView* changed = book->cellAt(true, 2);
    EXPECT_EQ(changed->countField().text, QStringLiteral("350"));
    EXPECT_EQ(changed->quantityMark(), -1);
    QTRY_VERIFY_WITH_TIMEOUT(tally.paintsOf(changed) > 0, 5000);
    settleOn(book->leftTitle());
    for (int row = 0; row < 5; ++row)
        if (row != 2)
            EXPECT_EQ(tally.paintsOf(book->cellAt(true, row)), 0) << "row " << row;
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(tally.paintsOf(book->cellAt(false, row)), 0) << "sell row " << row;

    // The flash ends after its second, drawn again; the next unchanged push then draws nothing.
    tally.clear();
    clock.advance(1000);
    EXPECT_EQ(changed->quantityMark(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(tally.paintsOf(changed) > 0, 5000);
    send(true, {{2, "350"}});
    settleOn(book->leftTitle());
    tally.clear();
    send(true, {{2, "350"}});
    settleOn(book->leftTitle());
    EXPECT_EQ(tally.paintsOf(changed), 0);

    // A reload after a flash that is still on ends it (drawn again, now without it).
    send(true, {{2, "360"}});
    EXPECT_EQ(changed->quantityMark(), -1);
    settleOn(book->leftTitle());
    tally.clear();
    send(true, {{2, "360"}});
    EXPECT_EQ(changed->quantityMark(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(tally.paintsOf(changed) > 0, 5000);
}

TEST_F(OrderBookRepaint, ANewBestQuantityMovesTheBarWithoutAskingALayout)
{
    const QRect barBefore = book->buyPercentView()->geometry();
    tally.clear();
    send(true, {{0, "3000"}});
    EXPECT_EQ(book->buyPercentLabel()->text(), QStringLiteral("90.91%"));
    EXPECT_EQ(book->sellPercentLabel()->text(), QStringLiteral("9.09%"));
    EXPECT_GT(book->buyPercentView()->width(), barBefore.width());
    EXPECT_EQ(book->buyPercentView()->geometry().right() + 1, book->sellPercentView()->geometry().left());
    QTRY_VERIFY_WITH_TIMEOUT(tally.paintsOf(book->buyPercentLabel()) > 0, 5000);
    settleOn(book->leftTitle());
    EXPECT_EQ(tally.layoutsOf(book.get()), 0);
    // The labels keep their places at a new width.
    book->resize(420, 160);
    EXPECT_EQ(book->sellPercentLabel()->geometry(), QRect(210, 24, 206, 18));
}

TEST_F(OrderBookRepaint, ASkinChangeRedrawsEveryRow)
{
    tally.clear();
    controltest::useSkin(1);
    for (const bool bid : {true, false})
        for (int row = 0; row < 5; ++row)
            QTRY_VERIFY_WITH_TIMEOUT(tally.paintsOf(book->cellAt(bid, row)) > 0, 5000);
    controltest::useSkin(0);
}
