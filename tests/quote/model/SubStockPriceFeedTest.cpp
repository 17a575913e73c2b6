// The sub-panel's price line: its texts and colours, the answer and the pushes merged into the
// snapshot, and the redraw throttle on an injected clock (a delay is fired by hand, so nothing
// waits on the wall clock).
#include "core/config/QVClientConfig.h"
#include "data/center/QVDataCenter.h"
#include "data/security/QVStockModel.h"
#include "data/session/UserModel.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/basic_data.pb.h"
#include "proto/push.pb.h"
#include "quote/model/SubStockPriceFeed.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <ostream>

namespace subpricetest {

// Holds a feed whose draws are collected in drawn and whose throttle reads its time from now. A
// test sends an answer or a push, moves the time with at(), and calls delaySelector() itself when
// a delayed draw is due. Both callbacks capture the fixture, which owns the feed.
class SubStockPrice : public ::testing::Test {
protected:
    using Line = SubStockPriceFeed::PriceLine;

    // Sends a push the way the feed receives it: a StatisticsNotify packed in an Any and posted
    // under a name made of the prefix and the notify type. An observer hears just the types it
    // registered for. The tests look at drawn straight after the call, so they count on the push
    // being handled before it returns.
    static void postPush(int notifyType, const char* code, const char* lastPrice)
    {
        StatisticsNotify push;
        push.set_stockcode(code);
        push.set_lastprice(lastPrice);
        auto any = std::make_shared<google::protobuf::Any>();
        any->PackFrom(push);
        QVSocketNotifyCenter::defaultCenter().postNotificationName(
            QVSocketNotifyCenter::nameWithType(KSocketHqPbPushNotifyNamPrefix, notifyType),
            QVariant::fromValue(QVPBAnyPtr(any)));
    }

    // The answer carries a last price and a previous close but no change, so the change that is
    // drawn has to be worked out from the two: 350 - 345 gives "+5.000".
    static HqBasicDataVo basicQuote(const char* code, const char* last, const char* preClose)
    {
        HqBasicDataVo vo;
        vo.set_securitycode(code);
        vo.set_name("腾讯控股");
        vo.set_lastprice(last);
        vo.set_precloseprice(preClose);
        return vo;
    }

    void SetUp() override
    {
        // The permission and the push frequency are shared by the whole process and outlive a
        // test. The frequency must be set again here, since one test leaves it at 2 and the
        // throttle tests count on 1 second.
        UserModel::currentUser().marketPermission().hkPermission = QStringLiteral("LV2");
        QVClientConfig::shareClientConfig().setPushFrequencyNum(1.0);
        feed = std::make_unique<SubStockPriceFeed>();
        feed->setDrawBlock([this](const Line& l) { drawn << l; });
        // The clock goes in before the first push, so that the throttle never mixes wall-clock
        // time with the test's own.
        feed->delayModel().setClock([this] { return now; });
        feed->setStockItem(QVStockItem(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股"), QStringLiteral("10000")));
    }
    // Hands the reply straight to the feed's handler, with no request sent. The defaults match the
    // security chosen in SetUp; another code plays a reply that belongs to a different security.
    void answer(const char* code = "00700.HK", const char* last = "350", const char* preClose = "345")
    {
        feed->chartDataHandlerDidRecvStockDetailReqId(nullptr, basicQuote(code, last, preClose), QString());
    }
    // Counts from t0, not from the previous call. Moving the time fires nothing: a pending draw
    // waits until the test calls delaySelector().
    void at(double seconds) { now = t0.addMSecs(qint64(seconds * 1000)); }
    // Gives -1 when nothing was drawn, which no price in these tests equals. Comparing numbers
    // leaves the decimals out of the throttle tests.
    double lastDrawnPrice() const { return drawn.isEmpty() ? -1 : drawn.last().lastPrice.toDouble(); }

    // Must stay above now, which is initialised from it; members are initialised in the order of
    // their declaration.
    const QDateTime t0 = QDateTime(QDate(2026, 12, 16), QTime(2, 0), QTimeZone::utc());
    QDateTime now = t0;
    std::unique_ptr<SubStockPriceFeed> feed;
    QList<Line> drawn;
};

} // namespace subpricetest

using subpricetest::SubStockPrice;

TEST_F(SubStockPrice, PriceLineTextsAndColours)
{
    struct Case {
        const char* name;
        const char* code;
        const char* stockName;
        const char* last;
        const char* change;
        const char* ratio;
        Line line;
        // The ratio left in the snapshot after the call, because priceLineFor also writes to the
        // snapshot it is given.
        const char* ratioAfter;
    };
    // A ratio that already ends in "%" is passed through without a sign. One without it gets both:
    // "2.5" is drawn as "+2.5%", and the snapshot then holds "+2.5". A missing name blanks the
    // change, a missing code blanks the price, and an empty ratio reads "000.000".
    const Case cases[] = {
        {"unchanged", "00700.HK", "腾讯", "350.000", "0.000", "0.00%", {"350.000", "0.000", "0.00%", "kTheme_main_stop"}, "0.00%"},
        {"rise", "00700.HK", "腾讯", "351.200", "1.2", "0.34%", {"351.200", "+1.2", "0.34%", "kTheme_main_rise"}, "0.34%"},
        {"ratio with per cent", "00700.HK", "腾讯", "358.750", "8.75", "2.50%", {"358.750", "+8.75", "2.50%", "kTheme_main_rise"}, "2.50%"},
        {"ratio without per cent", "00700.HK", "腾讯", "358.750", "8.75", "2.5", {"358.750", "+8.75", "+2.5%", "kTheme_main_rise"}, "+2.5"},
        {"fall", "00700.HK", "腾讯", "340.000", "-5.000", "-1.45", {"340.000", "-5.000", "-1.45%", "kTheme_main_fall"}, "-1.45"},
        {"no name", "00700.HK", "", "350.000", "1.0", "0.29%", {"350.000", "----", "0.29%", "kTheme_main_rise"}, "0.29%"},
        {"no last price", "00700.HK", "腾讯", "", "0", "", {"", "0", "000.000", "kTheme_main_stop"}, ""},
        {"no code", "", "腾讯", "1.000", "0", "0.00%", {"----", "0", "0.00%", "kTheme_main_stop"}, "0.00%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QVStockModel s;
        s.initWithCode(QString::fromLatin1(c.code), QString::fromUtf8(c.stockName), QStringLiteral("10000"));
        s.setLastPrice(QString::fromLatin1(c.last));
        s.setHighAndLow(QString::fromLatin1(c.change));
        s.setHighAndLowLimited(QString::fromLatin1(c.ratio));
        const Line line = SubStockPriceFeed::priceLineFor(s);
        EXPECT_EQ(line.lastPrice, c.line.lastPrice);
        EXPECT_EQ(line.change, c.line.change);
        EXPECT_EQ(line.changeRatio, c.line.changeRatio);
        EXPECT_EQ(line.colorName, c.line.colorName);
        EXPECT_EQ(s.highAndLowLimited(), QString::fromLatin1(c.ratioAfter));
    }
}

TEST_F(SubStockPrice, AnswerDrawsFormatsAndSubscribes)
{
    // The feed works on the data centre's entry for this code and data type rather than on one of
    // its own.
    EXPECT_EQ(feed->stockEntity(), QVDataCenter::shareInstance().getStockWithStockCode("00700.HK", "10000"));
    postPush(0, "00700.HK", "360");
    EXPECT_TRUE(drawn.isEmpty()) << "a push before the answer is ignored";
    answer("00005.HK");
    EXPECT_TRUE(drawn.isEmpty()) << "an answer for another security is dropped";
    EXPECT_FALSE(feed->reqBaseDataSuccess());

    answer();
    ASSERT_EQ(drawn.size(), 1);
    EXPECT_TRUE(feed->reqBaseDataSuccess());
    EXPECT_EQ(drawn[0].lastPrice, "350.000");
    EXPECT_EQ(drawn[0].change, "+5.000") << "the change takes the price's decimals";
    EXPECT_EQ(drawn[0].colorName, "kTheme_main_rise");
    ASSERT_TRUE(feed->orderedItem());
    EXPECT_EQ(feed->orderedItem()->securityCode(), "00700.HK");
    EXPECT_TRUE(QVSocketNotifyCenter::defaultCenter().isRegistered(
        feed.get(), QVSocketNotifyCenter::nameWithType(KSocketHqPbPushNotifyNamPrefix, 0)));
    // Type 20 is left out because this code is not on the pre-IPO list; the grey-market test
    // covers the other case.
    EXPECT_FALSE(QVSocketNotifyCenter::defaultCenter().isRegistered(
        feed.get(), QVSocketNotifyCenter::nameWithType(KSocketHqPbPushNotifyNamPrefix, 20)));

    // The same security again keeps its snapshot; the cancel stops the pushes.
    const auto snapshot = feed->stockEntity();
    // The name is empty this time, yet the snapshot is kept: code and data type are enough to make
    // it the same security.
    feed->setStockItem(QVStockItem(QStringLiteral("00700.HK"), QString(), QStringLiteral("10000")));
    EXPECT_EQ(feed->stockEntity(), snapshot);
    feed->reqUnorderStock("00700.HK", "10000");
    EXPECT_FALSE(feed->orderedItem());
    postPush(0, "00700.HK", "360");
    EXPECT_EQ(drawn.size(), 1);
}

TEST_F(SubStockPrice, PushesAreDrawnAtMostOncePerIntervalWithTheNewestData)
{
    answer();
    drawn.clear();
    // The clock has not moved since the answer was drawn, so this also shows that the answer's
    // draw does not start the interval.
    postPush(0, "00700.HK", "351");
    ASSERT_EQ(drawn.size(), 1) << "the first push is drawn at once";
    EXPECT_EQ(lastDrawnPrice(), 351);

    for (auto [t, price] : {std::pair{0.2, "352"}, std::pair{0.5, "353"}, std::pair{0.9, "354"}}) {
        at(t);
        postPush(0, "00700.HK", price);
    }
    EXPECT_EQ(drawn.size(), 1);
    // The time is the last draw plus the interval, 0 + 1.0 s. The later pushes at 0.5 s and 0.9 s
    // do not put it off; otherwise a steady stream of pushes could hold the draw back for ever.
    EXPECT_EQ(feed->delayModel().fireDate(), t0.addMSecs(1000)) << "one trailing draw at 1.0 s";
    postPush(0, "00005.HK", "999");
    at(1.0);
    // No event loop runs in this test, so the timer cannot fire by itself.
    feed->delayModel().delaySelector();
    ASSERT_EQ(drawn.size(), 2);
    EXPECT_EQ(lastDrawnPrice(), 354) << "the 0.9-s data; a push for another code is ignored";

    at(2.5);
    postPush(0, "00700.HK", "355");
    ASSERT_EQ(drawn.size(), 3) << "1.5 s after the last draw: at once";
    EXPECT_FALSE(feed->delayModel().delayTimer().isActive());
}

TEST_F(SubStockPrice, AnotherSecurityEndsTheSubscriptionAndThePendingDraw)
{
    answer();
    postPush(0, "00700.HK", "351");
    at(0.2);
    postPush(0, "00700.HK", "352");
    // Makes sure a draw is really pending; without it the check after the switch would pass even
    // if nothing were cancelled.
    ASSERT_TRUE(feed->delayModel().delayTimer().isActive());
    drawn.clear();
    feed->setStockItem(QVStockItem(QStringLiteral("00005.HK"), QString(), QStringLiteral("10000")));
    EXPECT_FALSE(feed->delayModel().delayTimer().isActive()) << "no draw of the previous snapshot";
    EXPECT_FALSE(feed->orderedItem());
    EXPECT_FALSE(feed->reqBaseDataSuccess());
    postPush(0, "00700.HK", "353");
    // The new security's own pushes have to wait for its answer too, just as those of the first
    // one did.
    postPush(0, "00005.HK", "60");
    EXPECT_TRUE(drawn.isEmpty()) << "nothing before the new answer";
    answer("00005.HK", "60", "59");
    ASSERT_EQ(drawn.size(), 1);
    EXPECT_EQ(lastDrawnPrice(), 60);
    EXPECT_EQ(feed->orderedItem()->securityCode(), "00005.HK");
}

TEST_F(SubStockPrice, ZeroFrequencyStillThrottlesAtThreeTenths)
{
    // The feed was built while the frequency was 1, and the 300 ms below still holds, so the
    // interval is read when it is needed and not kept from construction.
    QVClientConfig::shareClientConfig().setPushFrequencyNum(0);
    EXPECT_DOUBLE_EQ(SubStockPriceFeed::pushInterval(), 0.3);
    answer();
    drawn.clear();
    postPush(0, "00700.HK", "351");
    at(0.1);
    postPush(0, "00700.HK", "352");
    EXPECT_EQ(drawn.size(), 1);
    EXPECT_EQ(feed->delayModel().fireDate(), t0.addMSecs(300));
    QVClientConfig::shareClientConfig().setPushFrequencyNum(2);
    EXPECT_DOUBLE_EQ(SubStockPriceFeed::pushInterval(), 2);
}

TEST_F(SubStockPrice, GreyMarketSecuritiesAlsoHearNotifyType20)
{
    // The list is filled before the security is chosen and answered, so the feed finds the code
    // there when it registers for its pushes.
    QVClientConfig::shareClientConfig().setPreIpoList({QStringLiteral("02513.HK")});
    feed->setStockItem(QVStockItem(QStringLiteral("02513.HK"), QString(), QStringLiteral("10000")));
    answer("02513.HK", "20", "18");
    drawn.clear();
    ASSERT_TRUE(QVSocketNotifyCenter::defaultCenter().isRegistered(
        feed.get(), QVSocketNotifyCenter::nameWithType(KSocketHqPbPushNotifyNamPrefix, 20)));
    // A type 20 push takes the same path as type 0: it is merged into the snapshot and, as the
    // first push, drawn at once.
    postPush(20, "02513.HK", "21");
    ASSERT_EQ(drawn.size(), 1);
    EXPECT_EQ(lastDrawnPrice(), 21);
}
