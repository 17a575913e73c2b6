// The trade-page book against the local back end: its base quote is the detail quote in every
// session, it drops its after-hours book topic "24" when it empties, it takes level pushes as
// soon as it is subscribed (a failed snapshot does not hold them back), and futures of the US and
// Singapore measure their price against the previous settlement.
#include "core/config/QVClientConfig.h"
#include "data/security/QVStockModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "core/base/QVNotificationCenter.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "proto/order_book_tick.pb.h"
#include "ui/common/ThemeLookup.h"
#include "tests/quote/LiveQuoteFixture.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "trade/ticket/QVFiveLevVC.h"

#include <QCoreApplication>
#include <QJsonDocument>

#include <QJsonArray>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

class TradeBookLive : public qvtest::LiveQuoteFixture {
protected:
    // A Hong Kong trading morning: a share's book stands only from the pre-opening session to the
    // closing auction's end of a trading day.
    QStringList backendArguments() const override
    {
        return {QStringLiteral("--clock-time"), QStringLiteral("2026-12-16T10:30:00+08:00")};
    }
    void TearDown() override
    {
        QVClientConfig::shareClientConfig().setBefAfterMarketType(1);
        qvtest::LiveQuoteFixture::TearDown();
    }

    // The book topics cancelled so far, in the order the back end received them.
    QStringList cancelledBookTopics()
    {
        QStringList out;
        for (const QJsonObject& r : requests(10)) {
            const QString topic = r.value(u"payload").toObject().value(u"topicId").toString();
            if (topic == u"17" || topic == u"24" || topic == u"36")
                out << topic;
        }
        return out;
    }
};

} // namespace

TEST_F(TradeBookLive, OutsideTheRegularSessionItAsksTheDetailQuoteAndDropsTheAfterHoursTopic)
{
    for (const qint64 session : {qint64(-1), qint64(-2), qint64(9)}) {
        SCOPED_TRACE(session);
        QVClientConfig::shareClientConfig().setBefAfterMarketType(session);
        backend.control(QStringLiteral("/socket/requests/clear"));
        std::unique_ptr<QVFiveLevVC> book(QVFiveLevVC::initWithMarketType(2));
        QVStockItem apple = item("AAPL", "20000");
        apple.setMarketType(2);
        book->setStockItem(apple);
        ASSERT_TRUE(waitFor([&] { return !requests(66).isEmpty() && !requests(69).isEmpty(); }))
            << "no detail quote (66) asked";
        // Outside the regular session a US stock's book listens on "24".
        ASSERT_TRUE(waitFor([&] { return subscribed("24").contains(u"AAPL"); }));
        book->emptyDataReload();
        // Only a topic the terminal holds goes out as a cancellation.
        ASSERT_TRUE(waitFor([&] { return !subscribed("24").contains(u"AAPL"); }));
        EXPECT_EQ(cancelledBookTopics(), QStringList{"24"});
    }
}

TEST_F(TradeBookLive, PushesReachTheBookWithoutASnapshot)
{
    // The snapshot is refused: the pushes still fill the book, five items of eight per side.
    backend.control(QStringLiteral("/socket/next-code"),
                    {{QStringLiteral("requestMsgType"), 69}, {QStringLiteral("code"), 1},
                     {QStringLiteral("message"), QStringLiteral("refused")}});
    std::unique_ptr<QVFiveLevVC> book(QVFiveLevVC::initWithMarketType(0));
    book->setStockItem(item("00700.HK", "10000"));
    ASSERT_TRUE(waitFor([&] { return subscribed("17").contains(u"00700.HK"); }));
    ASSERT_TRUE(waitFor([&] { return !requests(69).isEmpty(); }));
    QJsonArray items;
    for (int i = 0; i < 8; ++i)
        items.append(QJsonObject{{QStringLiteral("price"), QString::number(300.0 - i * 0.2, 'f', 1)},
                                 {QStringLiteral("quantity"), QStringLiteral("1500.7")}});
    const auto push = [&](const char* side) {
        backend.control(QStringLiteral("/socket/push"),
                        {{QStringLiteral("channel"), 2},
                         {QStringLiteral("notifyMsgType"), 9},
                         {QStringLiteral("payloadType"), QStringLiteral("OrderBookFullNotify")},
                         {QStringLiteral("payload"), QJsonObject{{QStringLiteral("stockCode"), QStringLiteral("00700.HK")},
                                                                 {QStringLiteral("side"), QString::fromLatin1(side)},
                                                                 {QStringLiteral("OrderBookItemNotifyList"), items}}}});
    };
    // The back end pushes the book it holds once the topic is subscribed: it is drawn although no
    // snapshot came.
    ASSERT_TRUE(waitFor([&] { return !book->bids().isEmpty(); })) << "a push before any snapshot was dropped";
    push("0");
    QList<qv::TradeBookRows::Level> kept;
    ASSERT_TRUE(waitFor([&] {
        if (book->bids().isEmpty() || book->bids().first().price != u"300.0")
            return false;
        kept = book->bids();
        return true;
    }));
    EXPECT_EQ(kept.size(), 5);
    // The quantity is kept as a whole number in units.
    EXPECT_EQ(kept.first().quantity, QStringLiteral("1.5K"));
}

TEST_F(TradeBookLive, FuturesOfTheUsAndSingaporeMeasureAgainstThePreviousSettlement)
{
    struct Case {
        const char* what;
        int stockType;
        const char* arrow; // last 95 against settlement 100 and previous close 90
    };
    for (const Case c : {Case{"US future", 2200, "↓"}, Case{"Singapore future", 4200, "↓"}, Case{"US stock", 0, "↑"}}) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<QVFiveLevVC> book(QVFiveLevVC::initWithMarketType(2));
        book->resize(240, 280);
        QVStockItem stock = item("ESZ6", "20000");
        stock.setMarketType(2);
        stock.setStockType(c.stockType);
        book->setStockItem(stock);
        QVStockModel quote;
        quote.setSecurityCode(QStringLiteral("ESZ6"));
        quote.setDataType(QStringLiteral("20000"));
        quote.setLastPrice(QStringLiteral("95"));
        quote.setHighAndLow(QStringLiteral("-5"));
        quote.setPreSettle(QStringLiteral("100"));
        quote.setPreClosePrice(QStringLiteral("90"));
        book->reqStockHqBaseInfoCallBack(&quote);
        const QLabel* shown = book->stripShown() ? book->changeLabel() : book->priceLabel();
        EXPECT_TRUE(shown->text().endsWith(QString::fromUtf8(c.arrow))) << shown->text().toStdString();
    }
}

// In state 9 a US stock's book listens on "24" for pushes 9 and 34; a push 34 reaches it.
TEST_F(TradeBookLive, StateNineTakesTheAfterHoursPushOnTopic24)
{
    QVClientConfig::shareClientConfig().setBefAfterMarketType(9);
    std::unique_ptr<QVFiveLevVC> book(QVFiveLevVC::initWithMarketType(2));
    QVStockItem apple = item("AAPL", "20000");
    apple.setMarketType(2);
    book->setStockItem(apple);
    ASSERT_TRUE(waitFor([&] { return subscribed("24").contains(u"AAPL"); }));
    // Pushed again until drawn: the snapshot may still come and replace the levels.
    EXPECT_TRUE(waitFor([&] {
        backend.control(QStringLiteral("/socket/push"),
                    {{QStringLiteral("channel"), 2},
                     {QStringLiteral("notifyMsgType"), 34},
                     {QStringLiteral("payloadType"), QStringLiteral("OrderBookFullNotify")},
                     {QStringLiteral("payload"),
                      QJsonObject{{QStringLiteral("stockCode"), QStringLiteral("AAPL")},
                                  {QStringLiteral("side"), QStringLiteral("1")},
                                  {QStringLiteral("OrderBookItemNotifyList"),
                                   QJsonArray{QJsonObject{{QStringLiteral("price"), QStringLiteral("999.5")},
                                                          {QStringLiteral("quantity"), QStringLiteral("200")}}}}}}});
        return !book->asks().isEmpty() && book->asks().first().price == u"999.5";
    }));
}

// A Hong Kong warrant listed today draws its levels and its change without rise or fall; another
// Hong Kong security listed today keeps its colours.
TEST_F(TradeBookLive, AHongKongWarrantListedTodayShowsNoRiseOrFall)
{
    QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
    const QColor stop = qv::themeColor(QStringLiteral("kTheme_main_stop"));
    const QColor rise = qv::themeColor(QStringLiteral("kTheme_main_rise"));
    const QColor fall = qv::themeColor(QStringLiteral("kTheme_main_fall"));
    ASSERT_NE(rise, stop);
    for (const int stockType : {2, 0}) {
        SCOPED_TRACE(stockType);
        const bool warrant = stockType == 2;
        std::unique_ptr<QVFiveLevVC> book(QVFiveLevVC::initWithMarketType(0));
        book->resize(240, 280);
        QVStockItem stock = item("12345", "10000");
        stock.setMarketType(0);
        stock.setStockType(stockType);
        book->setStockItem(stock);
        HqLevelListDataResponse answer;
        answer.set_precloseprice("1.00");
        answer.set_istodaylisting("1");
        auto* ask = answer.mutable_data()->add_asklevellist();
        ask->set_price("1.20");
        ask->set_aggregatequantity("1000");
        auto* bid = answer.mutable_data()->add_bidlevellist();
        bid->set_price("0.90");
        bid->set_aggregatequantity("1000");
        book->applySnapshot(answer);
        EXPECT_EQ(book->isHKWarrantTodayListing(), warrant);
        EXPECT_EQ(book->cellAt(4)->priceColor(), warrant ? stop : rise);
        EXPECT_EQ(book->cellAt(5)->priceColor(), warrant ? stop : fall);
        QVStockModel quote;
        quote.setSecurityCode(QStringLiteral("12345"));
        quote.setDataType(QStringLiteral("10000"));
        quote.setLastPrice(QStringLiteral("1.15"));
        quote.setHighAndLow(QStringLiteral("0.15"));
        quote.setHighAndLowLimited(QStringLiteral("15.00%"));
        quote.setPreClosePrice(QStringLiteral("1.00"));
        book->reqStockHqBaseInfoCallBack(&quote);
        // The change carries the price's decimals (three in Hong Kong).
        EXPECT_EQ(book->changeLabel()->text(), warrant ? QStringLiteral("0.00") : QStringLiteral("+0.150"));
        EXPECT_EQ(book->changePercentLabel()->text(), warrant ? QStringLiteral("0.00%") : QStringLiteral("+15.00%"));
    }
}

// Losing the US rights (bit 2 of the rights change) empties a US stock's levels and leaves the
// header with its base quote.
TEST_F(TradeBookLive, LosingTheUsRightsEmptiesTheLevelsAndKeepsTheQuote)
{
    std::unique_ptr<QVFiveLevVC> book(QVFiveLevVC::initWithMarketType(2));
    book->resize(240, 280);
    book->show(); // the book hears rights changes while it is on screen
    QVStockItem apple = item("AAPL", "20000");
    apple.setMarketType(2);
    book->setStockItem(apple);
    ASSERT_TRUE(waitFor([&] { return !book->bids().isEmpty() && book->priceLabel()->text() != u"--"; }));
    UserModel::currentUser().marketPermission().displayUSMarket = false;
    backend.control(QStringLiteral("/socket/requests/clear"));
    QVNotificationCenter::defaultCenter().postNotification(QVMarketPermission::kHqPermissionSwitchNotification, nullptr,
                                                           {{QVMarketPermission::kObjectKey, qint64(2)}});
    EXPECT_TRUE(book->bids().isEmpty());
    EXPECT_TRUE(book->asks().isEmpty());
    EXPECT_NE(book->priceLabel()->text(), QStringLiteral("--"));
    EXPECT_TRUE(waitFor([&] { return !requests(66).isEmpty(); })) << "no base quote asked again";
    ASSERT_TRUE(waitFor([&] { return !subscribed("17").contains(u"AAPL"); }));

    // The rights come back: the levels and their pushes with them.
    UserModel::currentUser().marketPermission().displayUSMarket = true;
    QVNotificationCenter::defaultCenter().postNotification(QVMarketPermission::kHqPermissionSwitchNotification, nullptr,
                                                           {{QVMarketPermission::kObjectKey, qint64(2)}});
    EXPECT_TRUE(waitFor([&] { return !book->bids().isEmpty(); }));
    EXPECT_TRUE(waitFor([&] { return subscribed("17").contains(u"AAPL"); })) << "the level pushes did not come back";
}

// The book hears the market opening, the session and the rights only while it is on screen;
// going off screen drops its subscriptions, and coming back asks again.
TEST_F(TradeBookLive, NotificationsReachTheBookOnlyWhileItIsShown)
{
    std::unique_ptr<QVFiveLevVC> book(QVFiveLevVC::initWithMarketType(0));
    book->resize(240, 280);
    book->setStockItem(item("00700.HK", "10000"));
    ASSERT_TRUE(waitFor([&] { return subscribed("17").contains(u"00700.HK") && book->orderedItem().has_value(); }));
    const auto openHongKong = [] {
        QVSocketNotifyCenter::defaultCenter().postNotificationName(QString::fromLatin1(KSMarketOpenTypeNotification),
                                                                   1);
    };
    // Not shown yet: the opening of Hong Kong asks nothing.
    backend.control(QStringLiteral("/socket/requests/clear"));
    openHongKong();
    QCoreApplication::processEvents();
    EXPECT_FALSE(book->isObserving());
    EXPECT_TRUE(requests(66).isEmpty());

    book->show();
    ASSERT_TRUE(book->isObserving());
    backend.control(QStringLiteral("/socket/requests/clear"));
    openHongKong();
    EXPECT_TRUE(waitFor([&] { return !requests(66).isEmpty() && !requests(69).isEmpty(); }))
        << "the market opening did not ask the quote and the book again";

    // Off screen: both subscriptions end and the opening is no longer heard.
    book->hide();
    EXPECT_FALSE(book->isObserving());
    EXPECT_FALSE(book->orderedItem().has_value());
    ASSERT_TRUE(waitFor([&] { return !subscribed("17").contains(u"00700.HK") && !subscribed("11").contains(u"00700.HK"); }));
    backend.control(QStringLiteral("/socket/requests/clear"));
    openHongKong();
    QVNotificationCenter::defaultCenter().postNotification(QVMarketPermission::kHqPermissionSwitchNotification, nullptr,
                                                           {{QVMarketPermission::kObjectKey, qint64(1)}});
    QCoreApplication::processEvents();
    EXPECT_TRUE(requests(66).isEmpty());
    EXPECT_TRUE(requests(69).isEmpty());

    // Back on screen it subscribes again.
    book->show();
    EXPECT_TRUE(waitFor([&] { return subscribed("17").contains(u"00700.HK") && subscribed("11").contains(u"00700.HK"); }));
}

// The ticket's periodic refresh asks only for what has not come: nothing once the quote and the
// book are in (pushes keep them fresh), the snapshot alone when only it is missing.
TEST_F(TradeBookLive, ThePeriodicRefreshAsksOnlyWhatHasNotCome)
{
    std::unique_ptr<QVFiveLevVC> book(QVFiveLevVC::initWithMarketType(0));
    book->setStockItem(item("00700.HK", "10000"));
    ASSERT_TRUE(waitFor([&] { return !book->bids().isEmpty() && book->priceLabel()->text() != u"--"; }));
    backend.control(QStringLiteral("/socket/requests/clear"));
    book->refreshDataAction();
    // A later request would show up behind this one.
    std::unique_ptr<QVFiveLevVC> probe(QVFiveLevVC::initWithMarketType(0));
    probe->setStockItem(item("00005.HK", "10000"));
    ASSERT_TRUE(waitFor([&] { return requests(66).size() >= 1 && requests(69).size() >= 1; }));
    for (const int type : {66, 69})
        for (const QJsonObject& r : requests(type))
            EXPECT_FALSE(QJsonDocument(r).toJson().contains("00700.HK")) << type << " asked again";

    // The snapshot refused, the quote in: the next round asks the snapshot alone.
    backend.control(QStringLiteral("/socket/next-code"),
                    {{QStringLiteral("requestMsgType"), 69}, {QStringLiteral("code"), 1},
                     {QStringLiteral("message"), QStringLiteral("refused")}});
    std::unique_ptr<QVFiveLevVC> refused(QVFiveLevVC::initWithMarketType(0));
    refused->setStockItem(item("00388.HK", "10000"));
    ASSERT_TRUE(waitFor([&] { return !requests(69).isEmpty() && refused->priceLabel()->text() != u"--"; }));
    backend.control(QStringLiteral("/socket/requests/clear"));
    refused->refreshDataAction();
    ASSERT_TRUE(waitFor([&] { return !requests(69).isEmpty(); })) << "the missing snapshot was not asked again";
    EXPECT_TRUE(requests(66).isEmpty()) << "a quote that pushes keep fresh was asked again";
}

// A trade-page book set up while the quote-push connection is not ready (the trade page restored
// at start-up) subscribes its statistics and its levels once the connection is ready.
TEST_F(TradeBookLive, ABookSetUpBeforeThePushConnectionIsReadySubscribesOnceItIs)
{
    ASSERT_NO_FATAL_FAILURE(cutPushConnection());
    std::unique_ptr<QVFiveLevVC> book(QVFiveLevVC::initWithMarketType(0));
    book->resize(240, 280);
    book->show();
    book->setStockItem(item("00700.HK", "10000"));
    ASSERT_TRUE(waitFor([&] { return !requests(66).isEmpty() && !requests(69).isEmpty(); }));
    ASSERT_TRUE(waitFor([&] { return book->priceLabel()->text() != u"--" || book->changeLabel()->text() != u"--"; }))
        << "the base quote";
    ASSERT_NO_FATAL_FAILURE(reconnectPushAsTheShellDoes());
    for (const char* topic : {"11", "17"})
        EXPECT_TRUE(waitFor([&] { return subscribed(topic).contains(u"00700.HK"); })) << "topic " << topic;
}
