// The trade-page book without a back end: its table redraws (at most one per interval, one
// side's rows alone unless both sides wait), the price and change written with one count of
// decimals, the order of what a click on a level tells the ticket, and the delayed-quote tip.
#include "core/base/QVLocalized.h"
#include "core/config/QVClientConfig.h"
#include "data/security/QVStockModel.h"
#include "models/market/QVBMPSwitchHandle.h"
#include "proto/order_book_tick.pb.h"
#include "quote/QVLevCommonDelegate.h"
#include "models/quote/BookMomentTick.h"
#include "models/quote/StockDetailServices.h"
#include "trade/ticket/QVFiveLevVC.h"
#include "ui/controls/QVTipsButton.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

OrderBookFullNotify tradeBookPush(const char* side, double firstPrice)
{
    OrderBookFullNotify push;
    push.set_stockcode("00700.HK");
    push.set_side(side);
    for (int i = 0; i < 5; ++i) {
        auto* item = push.add_orderbookitemnotifylist();
        item->set_price(QString::number(firstPrice + i * 0.2, 'f', 1).toStdString());
        item->set_quantity("100");
    }
    return push;
}

class TradeBookTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        QVClientConfig::shareClientConfig().setPushFrequencyNum(0);
        book.reset(QVFiveLevVC::initWithMarketType(0));
        book->resize(240, 300);
        book->delayRefreshModel().setClock([this] { return clock; });
    }
    void TearDown() override { QVClientConfig::shareClientConfig().setPushFrequencyNum(0); }

    QDateTime clock = QDateTime::fromMSecsSinceEpoch(1'800'000'000'000LL, Qt::UTC);
    std::unique_ptr<QVFiveLevVC> book;
};

} // namespace

TEST_F(TradeBookTable, PushesRedrawAtMostOncePerIntervalAndOnlyTheirSide)
{
    // Long after the last redraw a bid push redraws at once, its five rows only.
    book->applyPush(true, tradeBookPush("0", 10.0));
    EXPECT_EQ(book->tableRedraws(), 1);
    EXPECT_EQ(book->lastReloadedRows(), std::make_pair(5, 9));
    EXPECT_EQ(book->cellAt(5)->priceText(), QStringLiteral("10.000"));

    // Within the interval (0.35 s even with a push frequency of 0) a push waits for the timer.
    clock = clock.addMSecs(100);
    book->applyPush(true, tradeBookPush("0", 11.0));
    EXPECT_EQ(book->tableRedraws(), 1);
    EXPECT_TRUE(book->delayRefreshModel().delayTimer().isActive());
    EXPECT_EQ(book->delayRefreshModel().delayTimer().interval(), 350);
    book->delayRefreshModel().delaySelector();
    EXPECT_EQ(book->tableRedraws(), 2);
    EXPECT_EQ(book->lastReloadedRows(), std::make_pair(5, 9)) << "a lone bid push reloads rows 5 to 9";
    EXPECT_EQ(book->cellAt(5)->priceText(), QStringLiteral("11.000"));

    // Both sides within one interval: one reload of the whole table when the timer fires.
    clock = clock.addMSecs(100);
    book->applyPush(true, tradeBookPush("0", 12.0));
    book->applyPush(false, tradeBookPush("1", 12.2));
    EXPECT_EQ(book->tableRedraws(), 2);
    book->delayRefreshModel().delaySelector();
    EXPECT_EQ(book->tableRedraws(), 3);
    EXPECT_EQ(book->lastReloadedRows(), std::make_pair(0, 9));
    EXPECT_EQ(book->cellAt(4)->priceText(), QStringLiteral("12.200"));
    EXPECT_EQ(book->cellAt(5)->priceText(), QStringLiteral("12.000"));

    // A longer push interval lengthens the table's interval too.
    QVClientConfig::shareClientConfig().setPushFrequencyNum(1.0);
    clock = clock.addMSecs(500);
    book->applyPush(false, tradeBookPush("1", 13.0));
    EXPECT_EQ(book->tableRedraws(), 3);
    EXPECT_EQ(book->delayRefreshModel().delayTimer().interval(), 1000);
    book->delayRefreshModel().delaySelector();
    EXPECT_EQ(book->lastReloadedRows(), std::make_pair(0, 4));
}

// The server sends a book's two sides one push after the other: the asks that follow bids drawn
// at once, or by the timer before the asks came, are of that moment and are drawn at once too.
TEST_F(TradeBookTable, TheSecondSideOfAMomentIsDrawnWithTheFirst)
{
    book->applyPush(true, tradeBookPush("0", 10.0));
    book->applyPush(false, tradeBookPush("1", 10.2));
    EXPECT_EQ(book->tableRedraws(), 2);
    EXPECT_EQ(book->lastReloadedRows(), std::make_pair(0, 4));
    EXPECT_EQ(book->cellAt(4)->priceText(), QStringLiteral("10.200"));
    EXPECT_EQ(book->cellAt(5)->priceText(), QStringLiteral("10.000"));

    clock = clock.addMSecs(100);
    book->applyPush(true, tradeBookPush("0", 11.0));
    EXPECT_EQ(book->tableRedraws(), 2);
    book->delayRefreshModel().delaySelector();
    EXPECT_EQ(book->tableRedraws(), 3);
    book->applyPush(false, tradeBookPush("1", 11.2));
    EXPECT_EQ(book->tableRedraws(), 4);
    EXPECT_EQ(book->cellAt(4)->priceText(), QStringLiteral("11.200"));
    EXPECT_EQ(book->cellAt(5)->priceText(), QStringLiteral("11.000"));
    EXPECT_FALSE(book->delayRefreshModel().delayTimer().isActive());
}

// Shown, the book draws at the tick the security's books on screen share: a moment's bids read
// without its asks wait for them, and the whole table redraws once with both.
TEST_F(TradeBookTable, ShownItDrawsBothSidesOfAMomentAtTheSharedTick)
{
    book->setStockItem(QVStockItem::itemWithCode(QStringLiteral("00700.HK"), QStringLiteral("x"), QStringLiteral("10000")));
    book->show();
    ASSERT_NE(book->bookMoment(), nullptr);
    std::shared_ptr<BookMomentTick> shared = BookMomentTick::forSecurity(QStringLiteral("00700.HK"));
    EXPECT_EQ(book->bookMoment(), shared.get());
    shared->setClock([this] { return clock; });
    DelayTimeModel& tick = shared->delayModel();
    const int before = book->tableRedraws();
    const auto push = [&](const char* side, double price, const char* moment) {
        OrderBookFullNotify p = tradeBookPush(side, price);
        p.set_sourcetime(moment);
        book->applyPush(std::string(side) == "0", p);
    };

    // A whole moment read at once: one redraw at the end of the turn.
    push("0", 9.0, "0");
    push("1", 9.2, "0");
    EXPECT_EQ(book->tableRedraws(), before) << "drawn at the tick, not by the book's own throttle";
    tick.delaySelector();
    EXPECT_EQ(book->tableRedraws(), before + 1);

    clock = clock.addMSecs(1000);
    push("0", 10.0, "1");
    tick.delaySelector();
    EXPECT_TRUE(shared->isHoldingForPartner());
    EXPECT_EQ(book->tableRedraws(), before + 1) << "the bids of a moment beside the asks of the one before";
    clock = clock.addMSecs(20);
    push("1", 10.2, "1");
    tick.delaySelector();
    EXPECT_EQ(book->tableRedraws(), before + 2);
    EXPECT_EQ(book->lastReloadedRows(), std::make_pair(0, 9));
    EXPECT_EQ(book->cellAt(4)->priceText(), QStringLiteral("10.200"));
    EXPECT_EQ(book->cellAt(5)->priceText(), QStringLiteral("10.000"));

    book->hide();
    EXPECT_EQ(book->bookMoment(), nullptr);
    EXPECT_EQ(shared->memberCount(), 0);
}

TEST_F(TradeBookTable, PriceAndChangeCarryTheSameDecimals)
{
    struct Case {
        int marketType;
        int stockType;
        const char* last;
        const char* change;
        const char* wantLast;
        const char* wantChange;
    } cases[] = {
        {0, 0, "1.15", "0.15", "1.150", "0.150"},
        {1, 0, "10.5", "-0.1", "10.50", "-0.10"},
        {0, 0, "", "0.15", "", "0.15"}, // a missing price leaves both as they came
        {0, 0, "2", "", "2.000", ""},   // a missing change stays missing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.last);
        QVStockModel model;
        model.setSecurityCode(QStringLiteral("X"));
        model.setLastPrice(QString::fromLatin1(c.last));
        model.setHighAndLow(QString::fromLatin1(c.change));
        QVFiveLevVC::changeValueBitConut(model, c.marketType, c.stockType);
        EXPECT_EQ(model.lastPrice(), QString::fromLatin1(c.wantLast));
        EXPECT_EQ(model.highAndLow(), QString::fromLatin1(c.wantChange));
    }
}

namespace {
struct TradeBookHost : QVLevCommonDelegate {
    QStringList calls;
    qv::FiveLevFillData fill;
    void fiveLevMouseDownClick() override { calls << QStringLiteral("down"); }
    void fiveLevClickCell(QWidget*, const QVStockItem&, const qv::FiveLevFillData& f) override
    {
        calls << QStringLiteral("fill");
        fill = f;
    }
};
} // namespace

TEST_F(TradeBookTable, AClickOnALevelTellsTheTicketOfTheClickFirstThenTheFill)
{
    TradeBookHost host;
    book->setFiveLevDelegate(&host);
    book->show();
    book->setStockItem(QVStockItem::itemWithCode(QStringLiteral("00700.HK"), QString(), QStringLiteral("10000")));
    book->setLevels({{"300.2", "1.5K"}}, {{"300.0", "0.5K"}});
    QVFiveLevelCell* bestBid = book->cellAt(5);
    QTest::mouseClick(bestBid, Qt::LeftButton, {}, bestBid->countRect().center());
    EXPECT_EQ(host.calls, (QStringList{"down", "fill"}));
    EXPECT_TRUE(host.fill.isBuyLev);
    EXPECT_EQ(host.fill.number, QStringLiteral("500"));

    // An empty row: the table still hears the click, no fill follows.
    host.calls.clear();
    QTest::mouseClick(book->cellAt(0), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(host.calls, QStringList{"down"});
    // The header is not the table.
    host.calls.clear();
    QTest::mouseClick(book.get(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(host.calls.isEmpty());
}

TEST_F(TradeBookTable, TheDelayedQuoteTipOffersRealTimeQuotesOfTheMarket)
{
    std::optional<qint64> offered;
    auto& services = qv::StockDetailServices::current();
    const auto saved = services.switchDelayMarke;
    services.switchDelayMarke = [&](qint64 type) { offered = type; };
    QVTipsButton* tip = book->delayTipsBtn();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->text(), QVLocalizedString("延时15分钟"));
    QVStockItem apple = QVStockItem::itemWithCode(QStringLiteral("AAPL"), QString(), QStringLiteral("20000"));
    apple.setMarketType(2);
    book->show();
    book->setStockItem(apple);
    tip->show();
    QTest::mouseClick(tip, Qt::LeftButton, {}, QPoint(7, 7));
    ASSERT_TRUE(offered.has_value()) << "the tip's click did nothing";
    EXPECT_EQ(*offered, QVBMPSwitchHandle::delaySwitchTypeForMarket(2, 0));
    services.switchDelayMarke = saved;
}

TEST_F(TradeBookTable, TheFuturesTicketsBookHasLowerRows)
{
    for (const int tradeType : {0, 2, 3}) {
        SCOPED_TRACE(tradeType);
        std::unique_ptr<QVFiveLevVC> b(QVFiveLevVC::initWithMarketType(tradeType));
        b->resize(240, 320);
        b->show();
        const int rowH = tradeType == 3 ? 21 : 22;
        EXPECT_EQ(b->cellAt(0)->height(), rowH);
        EXPECT_EQ(b->cellAt(9)->geometry().bottom() - b->cellAt(0)->geometry().top() + 1, 10 * rowH);
        EXPECT_LT(b->changeLabel()->geometry().bottom(), b->cellAt(0)->geometry().top());
    }
}

TEST_F(TradeBookTable, TheOneLevelBestAskBarKeepsClearOfItsQuantity)
{
    std::unique_ptr<QVFiveLevVC> us(QVFiveLevVC::initWithMarketType(2));
    us->resize(240, 300);
    us->show();
    us->setMarketType(2);
    us->setLevels({{"1.5", "100"}}, {{"1.4", "100"}});
    // Equal quantities span the whole width, less two points more on the best ask.
    EXPECT_EQ(us->cellAt(5)->barWidth(), us->cellAt(5)->availableBarWidth());
    EXPECT_EQ(us->cellAt(4)->barWidth(), us->cellAt(4)->availableBarWidth() - 2);
}

TEST_F(TradeBookTable, ANarrowUsBookOutsideTheRegularSessionWritesItsChangeWhole)
{
    QVClientConfig::shareClientConfig().setBefAfterMarketType(-2);
    std::unique_ptr<QVFiveLevVC> us(QVFiveLevVC::initWithMarketType(2));
    us->resize(230, 300);
    us->show();
    QVStockItem apple = QVStockItem::itemWithCode(QStringLiteral("AAPL"), QString(), QStringLiteral("20000"));
    apple.setMarketType(2);
    us->setStockItem(apple);
    QVStockModel quote;
    quote.setSecurityCode(QStringLiteral("AAPL"));
    quote.setDataType(QStringLiteral("20000"));
    quote.setLastPrice(QStringLiteral("191.45"));
    quote.setHighAndLow(QStringLiteral("1.75"));
    quote.setHighAndLowLimited(QStringLiteral("0.92%"));
    quote.setPreClosePrice(QStringLiteral("189.70"));
    us->reqStockHqBaseInfoCallBack(&quote);
    QVClientConfig::shareClientConfig().setBefAfterMarketType(1);
    ASSERT_TRUE(us->stripShown());
    QLabel* change = us->changePercentLabel();
    EXPECT_EQ(change->text(), QStringLiteral("+1.75 +0.92%"));
    EXPECT_LE(change->geometry().right(), us->width() - 1);
    EXPECT_GE(change->width(), change->fontMetrics().horizontalAdvance(change->text())) << "the change % is cut";
    EXPECT_LE(us->changeLabel()->geometry().right(), change->x());
}

// The quantities the ticket's book hands the base quote beside it for its 委比 are those of the
// rows it shows: five a side in Hong Kong (units read), the best level alone in the US.
TEST_F(TradeBookTable, ShownQuantitiesAreThoseOfTheRowsShown)
{
    book->setStockItem(QVStockItem::itemWithCode(QStringLiteral("00700.HK"), QString(), QStringLiteral("10000")));
    double bid = -1, ask = -1;
    book->setLevels({}, {});
    EXPECT_FALSE(book->shownQuantities(QStringLiteral("00700.HK"), &bid, &ask)) << "an empty book";
    // Asks 1.5K + 4 x 100 = 1,900; bids 0.5K + 200 = 700; a sixth level is not shown.
    book->setLevels({{"300.2", "1.5K"}, {"300.4", "100"}, {"300.6", "100"}, {"300.8", "100"}, {"301.0", "100"}, {"301.2", "9000"}},
                    {{"300.0", "0.5K"}, {"299.8", "200"}});
    ASSERT_TRUE(book->shownQuantities(QStringLiteral("00700.HK"), &bid, &ask));
    EXPECT_EQ(bid, 700.0);
    EXPECT_EQ(ask, 1900.0);
    EXPECT_FALSE(book->shownQuantities(QStringLiteral("09988.HK"), &bid, &ask)) << "another security";

    std::unique_ptr<QVFiveLevVC> us(QVFiveLevVC::initWithMarketType(2));
    us->setMarketType(2);
    us->setStockItem(QVStockItem::itemWithCode(QStringLiteral("AAPL"), QString(), QStringLiteral("20000")));
    us->setLevels({{"1.5", "300"}, {"1.6", "900"}}, {{"1.4", "100"}, {"1.3", "900"}});
    ASSERT_TRUE(us->shownQuantities(QStringLiteral("AAPL"), &bid, &ask));
    EXPECT_EQ(bid, 100.0);
    EXPECT_EQ(ask, 300.0);
}
