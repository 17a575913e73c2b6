// The warrant screener header's quote and ratios without widgets: the header texts and colours
// by market, the base-quote requests of a query (with and without pushes), the subscription an
// answer makes, the push throttle on an injected clock (a pending rewrite is fired by hand, so
// nothing waits on the wall clock), and which ratio answers are taken.
#include "analysis/model/warrant/QVWarrantStrategyFeed.h"
#include "core/common/CommonTools.h"
#include "core/config/QVClientConfig.h"
#include "data/center/QVDataCenter.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/basic_data.pb.h"
#include "proto/envelope.pb.h"
#include "proto/push.pb.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace warrantfeedtest {

// Builds a stock record with prices as text, as the feed receives them. The code stays the same
// whatever the market and type, because headerFor picks its format from those two fields. Status
// "0" makes the record tradable; a test that needs a halted stock changes it afterwards.
QVStockModel record(qint64 market, qint64 type, const char* last, const char* change, const char* rate,
                    const char* preClose)
{
    QVStockModel r = QVStockItem::itemWithCode<QVStockModel>(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股"),
                                                             QStringLiteral("10000"));
    r.setMarketType(market);
    r.setStockType(type);
    r.setLastPrice(QString::fromLatin1(last));
    r.setHighAndLow(QString::fromLatin1(change));
    r.setHighAndLowLimited(QString::fromLatin1(rate));
    r.setPreClosePrice(QString::fromLatin1(preClose));
    r.setStatus(QStringLiteral("0"));
    return r;
}

// Each test gets a new feed whose clock, quote requests and subscriptions are replaced before its
// first query, so what it sends ends up in the lists below and time moves only when a test says
// so.
class WarrantStrategyFeedTest : public ::testing::Test {
protected:
    struct Sent {
        QString code;
        QString extra;
    };
    void SetUp() override
    {
        // The permission belongs to the shared current user and levelTwo() overwrites it. TearDown
        // puts it back, and googletest runs that even after a failed ASSERT.
        savedHk = UserModel::currentUser().marketPermission().hkPermission;
        // Set before the feed is created. It is the throttle interval in seconds that the push
        // test counts on: a rewrite at 1.0 s allows the next at 1.3 s.
        QVClientConfig::shareClientConfig().setPushFrequencyNum(0.3);
        feed = std::make_unique<QVWarrantStrategyFeed>();
        // The lambda reads the member at each call, so a later at() changes the time the feed sees
        // without setting the clock again.
        feed->delayModel().setClock([this] { return now; });
        feed->setBaseQuoteSender([this](const QString& code, const QString&, const QString& extra) {
            quotes.push_back({code, extra});
        });
        feed->setSubscribeSender([this](const QString& code, const QString&, bool on) {
            // A subscription is logged as "+00005.HK" and its removal as "-00005.HK", which keeps
            // the order of both in one list.
            subscriptions << (on ? QStringLiteral("+") : QStringLiteral("-")) + code;
        });
        // One entry per header rewrite, so the list's size counts rewrites and its last entry is
        // the text now shown.
        feed->headerBlock = [this](const QVWarrantStrategyFeed::Header& h) { headers << h.priceText; };
    }
    void TearDown() override { UserModel::currentUser().marketPermission().hkPermission = savedHk; }
    void levelTwo(bool on) { UserModel::currentUser().marketPermission().hkPermission = on ? QStringLiteral("LV2") : QString(); }
    // Hands a quote answer straight to the feed's handler. The extra becomes the tail of the
    // request id, such as "owner_1__1", and its last digit tells the feed whether this answer
    // should subscribe. Previous close and change are fixed, so only code and last price vary.
    void answer(const char* code, const char* last, const QString& extra)
    {
        HqBasicDataVo vo;
        vo.set_securitycode(code);
        vo.set_lastprice(last);
        vo.set_precloseprice("345");
        vo.set_highandlow("5");
        feed->chartDataHandlerDidRecvStockDetailReqId(nullptr, vo, QStringLiteral("owner_1") + extra);
    }
    // Sends a push by the notification centre, the way the feed gets them, rather than by a direct
    // call, so it also tests that the feed is listening. Tests read the headers right after it
    // with no event loop, so they depend on the delivery being synchronous.
    static void push(const char* code, const char* last)
    {
        StatisticsNotify p;
        p.set_stockcode(code);
        p.set_lastprice(last);
        auto any = std::make_shared<google::protobuf::Any>();
        any->PackFrom(p);
        QVSocketNotifyCenter::defaultCenter().postNotificationName(
            QVSocketNotifyCenter::nameWithType(KSocketHqPbPushNotifyNamPrefix, 0), QVariant::fromValue(QVPBAnyPtr(any)));
    }
    // Joins each request as code/extra, for example "00700.HK/1", so that one comparison covers
    // the number, order and flags of the requests.
    QStringList extras() const
    {
        QStringList out;
        for (const Sent& s : quotes)
            out << s.code + u'/' + s.extra;
        return out;
    }
    // Sets the time counted from t0, not from the previous call: at(1.1) after at(1.0) moves the
    // clock on by 0.1 s.
    void at(double seconds) { now = t0.addMSecs(qint64(seconds * 1000)); }

    const QDateTime t0 = QDateTime(QDate(2026, 12, 21), QTime(2, 0), QTimeZone::utc());
    // Initialised from t0, so it has to stay declared after it.
    QDateTime now = t0;
    QString savedHk;
    std::unique_ptr<QVWarrantStrategyFeed> feed;
    std::vector<Sent> quotes;
    QStringList subscriptions;
    QStringList headers;
};

} // namespace warrantfeedtest

using warrantfeedtest::WarrantStrategyFeedTest;

TEST_F(WarrantStrategyFeedTest, HeaderTextsAndColoursByMarket)
{
    // The page's stock type is passed beside the record because it can change the format: the same
    // A-share change of 0.125 reads +0.125 on a page of type 4 and +0.13 elsewhere.
    struct Case {
        const char* name;
        QVStockModel r;
        int pageStockType;
        const char* text;
        const char* color;
    };
    QVStockModel halted = warrantfeedtest::record(0, 0, "350", "-2", "-0.57%", "352");
    halted.setStatus(QStringLiteral("1"));
    // The last price, not the change, picks the decimals of the change: at 12.5 a US change of
    // 0.1234 reads +0.12, while at 0.8 a change of 0.0123 keeps four places. Positive changes and
    // rates gain a plus sign. A previous close of 0 overrides the received 0.5 and 4.17% with
    // zeros, and a change of 0 overrides a received rate of 0.01%.
    const Case cases[] = {
        {"Hong Kong stock rising: 3 decimals, signed", warrantfeedtest::record(0, 0, "350", "5", "1.45%", "345"), 0,
         "350.000 +5.000 +1.45%", "kTheme_main_rise"},
        {"falling: the rate as received", warrantfeedtest::record(0, 0, "340", "-5", "-1.45%", "345"), 0,
         "340.000 -5.000 -1.45%", "kTheme_main_fall"},
        {"unchanged: the rate reads 0.00%", warrantfeedtest::record(0, 0, "345", "0", "0.01%", "345"), 0,
         "345.000 0.000 0.00%", "kTheme_main_stop"},
        {"previous close 0: price and change 0", warrantfeedtest::record(0, 0, "12.5", "0.5", "4.17%", "0"), 0,
         "0.000 0.000 0.00%", "kTheme_main_stop"},
        {"index: 2 decimals", warrantfeedtest::record(0, 7, "18012.5", "12.25", "0.07%", "18000.25"), 0,
         "18012.50 +12.25 +0.07%", "kTheme_main_rise"},
        {"US below 1: 4 decimals", warrantfeedtest::record(2, 0, "0.8", "0.0123", "1.56%", "0.7877"), 0,
         "0.8000 +0.0123 +1.56%", "kTheme_main_rise"},
        {"US from 1: 2 decimals", warrantfeedtest::record(2, 0, "12.5", "0.1234", "1.00%", "12.3766"), 0,
         "12.500 +0.12 +1.00%", "kTheme_main_rise"},
        {"at 100000 and more: 1 decimal", warrantfeedtest::record(0, 0, "100000", "25", "0.03%", "99975"), 0,
         "100000.000 +25.0 +0.03%", "kTheme_main_rise"},
        {"A-share of page type 4: 3 decimals", warrantfeedtest::record(1, 0, "10.5", "0.125", "1.20%", "10.375"), 4,
         "10.50 +0.125 +1.20%", "kTheme_main_rise"},
        {"A-share otherwise: 2", warrantfeedtest::record(1, 0, "10.5", "0.125", "1.20%", "10.375"), 0,
         "10.50 +0.13 +1.20%", "kTheme_main_rise"},
        {"cannot trade: light grey", halted, 0, "350.000 -2.000 -0.57%", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QVWarrantStrategyFeed::Header h = QVWarrantStrategyFeed::headerFor(c.r, c.pageStockType);
        // The price part follows the market's own price rule; the change and rate are this
        // header's.
        const QString price = h.priceText.section(u' ', 0, 0);
        // Everything after the first space is compared exactly, "+5.000 +1.45%" in the first row,
        // so signs and decimals of the change and rate count.
        EXPECT_EQ(h.priceText.section(u' ', 1), QString::fromLatin1(c.text).section(u' ', 1));
        // The price is compared as a number, so "12.5" and "12.500" are equal here and its
        // decimals are not checked by this test.
        EXPECT_DOUBLE_EQ(price.toDouble(), QString::fromLatin1(c.text).section(u' ', 0, 0).toDouble());
        EXPECT_EQ(h.priceColorName, QString::fromLatin1(c.color));
        EXPECT_FALSE(h.waveText) << "no low or high: the range keeps its text";
    }
}

TEST_F(WarrantStrategyFeedTest, RangePartsAreColouredAgainstThePreviousClose)
{
    // The previous close of 345 is the reference for each row: 340 is a fall, 352 a rise, and 345
    // itself unchanged. A "--" has no value to compare and takes the unchanged colour, without
    // affecting the other end of the range.
    QVStockModel r = warrantfeedtest::record(0, 0, "350", "5", "1.45%", "345");
    struct Case {
        const char* low;
        const char* high;
        const char* lowColor;
        const char* highColor;
    } cases[] = {{"340.000", "352.000", "kTheme_main_fall", "kTheme_main_rise"},
                 {"345.000", "345.000", "kTheme_main_stop", "kTheme_main_stop"},
                 {"--", "352.000", "kTheme_main_stop", "kTheme_main_rise"},
                 {"346.000", "--", "kTheme_main_rise", "kTheme_main_stop"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.low);
        r.setLowPrice(QString::fromLatin1(c.low));
        r.setHighPrice(QString::fromLatin1(c.high));
        const auto h = QVWarrantStrategyFeed::headerFor(r, 0);
        // The text is optional and is dereferenced below, so the test has to stop here if it is
        // absent.
        ASSERT_TRUE(h.waveText);
        EXPECT_EQ(*h.waveText, QStringLiteral("%1 ~ %2").arg(QString::fromLatin1(c.low), QString::fromLatin1(c.high)));
        EXPECT_EQ(h.waveText->left(h.lowLength), QString::fromLatin1(c.low));
        // The 3 skips the separator " ~ ". For "340.000" the low length is 7 and the high price
        // starts at 10; for "--" they are 2 and 5.
        EXPECT_EQ(h.waveText->mid(h.lowLength + 3), QString::fromLatin1(c.high));
        EXPECT_EQ(h.lowColorName, QString::fromLatin1(c.lowColor));
        EXPECT_EQ(h.highColorName, QString::fromLatin1(c.highColor));
    }
}

TEST_F(WarrantStrategyFeedTest, QueriesAskAsTheUnderlyingsQuotesRefresh)
{
    const QVStockItem tencent(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股"), QStringLiteral("10000"));
    const QVStockItem hsbc(QStringLiteral("00005.HK"), QStringLiteral("汇丰控股"), QStringLiteral("10000"));
    QStringList queried;
    // Runs for each query, also for one that sends no request: the three queries below leave three
    // entries here but only two requests.
    feed->queriedBlock = [&](const QVStockModel& s) { queried << s.securityCode(); };

    // Without level 2 a Hong Kong stock neither refreshes by itself nor gets pushes.
    levelTwo(false);
    feed->queryCurrentStockData(tencent, false);
    EXPECT_EQ(extras(), QStringList{"00700.HK/0"});
    feed->queryCurrentStockData(tencent, false);
    EXPECT_EQ(extras(), QStringList{"00700.HK/0"}) << "the security shown, not manual: nothing";
    feed->queryCurrentStockData(tencent, true);
    EXPECT_EQ(extras(), (QStringList{"00700.HK/0", "00700.HK/0"}));
    EXPECT_EQ(queried, (QStringList{"00700.HK", "00700.HK", "00700.HK"}));
    EXPECT_EQ(feed->stockEntity(), QVDataCenter::shareInstance().getStockWithStockCode("00700.HK", "10000"));

    // With level 2: a plain request and one that subscribes with its answer.
    quotes.clear();
    // The permission is read at query time, so switching it between two queries on the same feed
    // is enough to change what the next one asks.
    levelTwo(true);
    feed->queryCurrentStockData(hsbc, false);
    EXPECT_EQ(extras(), (QStringList{"00005.HK/0", "00005.HK/1"}));
    answer("00005.HK", "60", QStringLiteral("__0"));
    EXPECT_TRUE(subscriptions.isEmpty()) << "an answer without the flag subscribes nothing";
    // Carries the subscribing flag but the code of the earlier security, so only the code check
    // can reject it. Such a late answer must not subscribe to a stock no longer shown.
    answer("00700.HK", "350", QStringLiteral("__1"));
    EXPECT_TRUE(subscriptions.isEmpty()) << "an answer for another security is ignored";
    answer("00005.HK", "60", QStringLiteral("__1"));
    EXPECT_EQ(subscriptions, QStringList{"+00005.HK"});
    answer("00005.HK", "60.5", QStringLiteral("__1"));
    EXPECT_EQ(subscriptions, QStringList{"+00005.HK"}) << "a tick's answer keeps the one subscription";
    EXPECT_TRUE(feed->orderedItem());
    // A new query drops the subscription before it asks again.
    quotes.clear();
    feed->queryCurrentStockData(tencent, false);
    EXPECT_EQ(subscriptions, (QStringList{"+00005.HK", "-00005.HK"}));
    EXPECT_EQ(extras(), (QStringList{"00700.HK/0", "00700.HK/1"}));
    // The query drops the old subscription but does not make the new one; that waits for an answer
    // to the request flagged 1.
    EXPECT_FALSE(feed->orderedItem());

    // An underlying without a data type asks nothing.
    quotes.clear();
    // Asked as a manual query, which otherwise sends even for the security already shown, so the
    // missing data type is the only thing left to stop it.
    feed->queryCurrentStockData(QVStockItem(QStringLiteral("XYZ"), QString(), QString()), true);
    EXPECT_TRUE(quotes.empty());
}

TEST_F(WarrantStrategyFeedTest, PushesRewriteTheHeaderAtMostOncePerInterval)
{
    levelTwo(true);
    feed->queryCurrentStockData(QVStockItem(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股"), QStringLiteral("10000")),
                                false);
    // Pushes count only after a subscription, and the flagged answer is what makes one. Without it
    // the checks below would see no rewrites at all.
    answer("00700.HK", "350", QStringLiteral("__1"));
    ASSERT_TRUE(feed->orderedItem());
    // Drops anything the answer itself wrote, so the counts below are of pushes alone.
    headers.clear();
    push("00005.HK", "61");
    EXPECT_TRUE(headers.isEmpty()) << "a push for another code";

    at(1.0);
    push("00700.HK", "351");
    ASSERT_EQ(headers.size(), 1) << "the first push after a quiet interval rewrites at once";
    EXPECT_TRUE(headers.last().startsWith(u"351.")) << headers.last().toStdString();
    // Only 0.1 s after the last rewrite, so this push must wait until 1.0 + 0.3 = 1.3 s.
    at(1.1);
    push("00700.HK", "352");
    EXPECT_EQ(headers.size(), 1);
    EXPECT_TRUE(feed->delayModel().isDelaying());
    EXPECT_EQ(feed->delayModel().fireDate(), t0.addMSecs(1300)) << "shown 0.2 s later";
    at(1.2);
    // Arrives while a rewrite is pending. It replaces the data to be shown but adds no second
    // rewrite, which is why 352 never reaches the header.
    push("00700.HK", "353");
    EXPECT_EQ(headers.size(), 1) << "still one pending rewrite";
    at(1.3);
    // Stands in for the timer. The clock is moved to the fire date first, so the feed sees the
    // time it would have when the timer ran.
    feed->delayModel().delaySelector();
    ASSERT_EQ(headers.size(), 2);
    EXPECT_TRUE(headers.last().startsWith(u"353.")) << "the newest push of the burst";

    // Once unsubscribed, pushes change nothing.
    feed->unSubscribeStockInfo();
    // Far beyond the interval after the rewrite at 1.3 s, so the throttle cannot be the reason
    // that this push changes nothing.
    at(5);
    push("00700.HK", "360");
    EXPECT_EQ(headers.size(), 2);
}

TEST_F(WarrantStrategyFeedTest, RatioAnswersOnlyOfTheFeedAndWithCodeZero)
{
    std::vector<std::pair<int, std::string>> sent;
    // Records the message type and the security code of each request in place of sending it. The
    // cast relies on the feed sending only ratio requests through this sender during the test.
    feed->setRequestSender([&](int, int type, const google::protobuf::Message& m, const QString&) {
        sent.emplace_back(type, static_cast<const HqQueryWarrantTypeRatioRequest&>(m).securitycode());
    });
    // The ratio request names no security itself; it takes the one set by this query.
    feed->queryCurrentStockData(QVStockItem(QStringLiteral("HSI.HK"), QStringLiteral("恒生指数"), QStringLiteral("10001")),
                                false);
    feed->requestWarrantTypeRate();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, 10067);
    EXPECT_EQ(sent[0].second, "HSI.HK");
    int shown = 0;
    feed->ratioBlock = [&](const HqWarrantTypeRatioResponse&) { ++shown; };
    // Posts a ratio answer under the type number the request was sent with. The request id names
    // the owner, the response code tells success, and each call uses a different ratio, so the
    // stored answer shows which of them was taken.
    const auto post = [](const QString& id, int code, const char* dc) {
        HqWarrantTypeRatioResponse a;
        a.set_dcratio(dc);
        a.set_dpratio("40");
        auto r = std::make_shared<PBResponse>();
        r->set_requestid(id.toStdString());
        r->set_responsecode(code);
        qv::QVAnyPacking::pack(a, r->mutable_payload());
        QVSocketNotifyCenter::defaultCenter().postNotificationName(
            QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, 10067), QVariant::fromValue(QVPBResponsePtr(r)));
    };
    QObject other;
    // Succeeds, but its id was made for another object, so only the owner check can turn it away.
    post(CommonTools::generalRequestID(&other), 0, "10");
    // The opposite case: the feed's own id with a code other than 0. Together the two show that
    // each condition rejects an answer by itself.
    post(CommonTools::generalRequestID(feed.get()), 1, "20");
    EXPECT_EQ(shown, 0);
    // A rejected answer must not be stored either, or a later reader of rateResp() would find
    // figures that were never shown.
    EXPECT_FALSE(feed->rateResp());
    post(CommonTools::generalRequestID(feed.get()), 0, "60");
    EXPECT_EQ(shown, 1);
    // Guards the dereference below, where "60" identifies the third answer as the one kept.
    ASSERT_TRUE(feed->rateResp());
    EXPECT_EQ(feed->rateResp()->dcratio(), "60");
    feed->dropRateResp();
    EXPECT_FALSE(feed->rateResp());
}
