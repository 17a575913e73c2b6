// The US depth book's data side: the exchange list and the stored options, the merge of several
// exchanges' sides, stale answers and pushes of the other merge mode, the overnight rule, and the
// per-side refresh throttle on an injected clock.
#include "core/common/TextNumber.h"
#include "core/config/QVClientConfig.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/QVStockModel.h"
#include "data/session/UserModel.h"
#include "quote/model/DepthDistribution.h"
#include "quote/model/USDepthBookData.h"
#include "quote/model/USDepthBookMerge.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

FiveLevModel level(const char* price, const char* quantity, const char* mp)
{
    FiveLevModel m;
    m.price = QString::fromLatin1(price);
    m.aggregateQuantity = QString::fromLatin1(quantity);
    m.mpId = QString::fromLatin1(mp);
    return m;
}

QJsonArray exchanges()
{
    const auto e = [](const char* code, const char* topic, const char* merge) {
        return QJsonObject{{"code", code}, {"name", code}, {"topicId", topic}, {"mergeTopicId", merge}};
    };
    return {e("NSDQ", "61", "71"), e("ARCA", "62", "72"), e("BATS", "63", "73")};
}

QStringList prices(const QList<FiveLevModel>& list)
{
    QStringList out;
    for (const auto& l : list)
        out << l.price + u'/' + l.aggregateQuantity + u'/' + l.mpId;
    return out;
}

class DepthBook : public testing::Test {
protected:
    void SetUp() override
    {
        UserModel::resetForTesting();
        QVClientConfig::resetForTesting();
        QVPreferenceManager::setCurrentAccountProvider([] { return QString(); });
        QVClientConfig::shareClientConfig().setValueForKey(
            QString::fromUtf8(QJsonDocument(exchanges()).toJson(QJsonDocument::Compact)),
            QStringLiteral("depthOrderBookerConfig"));
        UserModel::currentUser().marketPermission().depthOrderBookPermission = QStringLiteral("NSDQ,ARCA");
    }
    void TearDown() override
    {
        UserModel::resetForTesting();
        QVClientConfig::resetForTesting();
    }
};

TEST_F(DepthBook, DefaultsAndTheExchangeList)
{
    USDepthBookData book;
    EXPECT_EQ(book.intLevl(), 10);
    EXPECT_EQ(book.configType(), 14);
    EXPECT_FALSE(book.hasOption(qv::MergeSamePrice));
    const auto& list = book.arrExchange();
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0].code, u"ARCA"); // first whatever the configuration's order
    EXPECT_TRUE(list[0].selected);
    EXPECT_TRUE(list[1].permission);
    EXPECT_FALSE(list[2].permission);
    EXPECT_FALSE(list[2].selected);
    EXPECT_EQ(book.selectedExchangeTypes().size(), 2);
    EXPECT_TRUE(book.isMergedPush(QStringLiteral("72")));
    EXPECT_FALSE(book.isMergedPush(QStringLiteral("62")));

    // Only ARCA in the right: only ARCA is chosen.
    UserModel::currentUser().marketPermission().depthOrderBookPermission = QStringLiteral("ARCA");
    book._reloadExchangeArr();
    ASSERT_EQ(book.selectedExchangeTypes().size(), 1);
    EXPECT_EQ(book.selectedExchangeTypes()[0].code, u"ARCA");
}

TEST(USDepthMerge, OrdersByPriceThenQuantityThenParticipant)
{
    qv::DepthSideLists bids;
    bids[QStringLiteral("61")] = {level("10.00", "300", "NSDQ"), level("9.99", "100", "NSDQ")};
    bids[QStringLiteral("62")] = {level("10.01", "50", "ARCA"), level("10.00", "500", "ARCA"),
                                  level("10.00", "300", "ABCD")};
    EXPECT_EQ(prices(qv::mergeDepthSide(bids, true)),
              (QStringList{"10.01/50/ARCA", "10.00/500/ARCA", "10.00/300/ABCD", "10.00/300/NSDQ", "9.99/100/NSDQ"}));
    qv::DepthSideLists asks;
    asks[QStringLiteral("61")] = {level("10.02", "100", "NSDQ"), level("10.03", "100", "NSDQ")};
    asks[QStringLiteral("62")] = {level("10.01", "100", "ARCA"), level("10.03", "200", "ARCA")};
    EXPECT_EQ(prices(qv::mergeDepthSide(asks, false)),
              (QStringList{"10.01/100/ARCA", "10.02/100/NSDQ", "10.03/200/ARCA", "10.03/100/NSDQ"}));
    // Prices that differ only in the eighth significant digit are equal: quantity decides.
    qv::DepthSideLists close;
    close[QStringLiteral("a")] = {level("100.00001", "100", "A")};
    close[QStringLiteral("b")] = {level("100.00002", "200", "B")};
    EXPECT_EQ(prices(qv::mergeDepthSide(close, true)), (QStringList{"100.00002/200/B", "100.00001/100/A"}));
    // One list is itself; none is nothing; an unordered list is inserted level by level.
    EXPECT_EQ(qv::mergeDepthSide({{QStringLiteral("x"), {level("1", "1", "X")}}}, true).size(), 1);
    EXPECT_TRUE(qv::mergeDepthSide({}, true).isEmpty());
    qv::DepthSideLists unordered;
    unordered[QStringLiteral("a")] = {level("10", "1", "A"), level("9", "1", "A")};
    unordered[QStringLiteral("b")] = {level("8", "1", "B"), level("11", "1", "B")};
    EXPECT_EQ(prices(qv::mergeDepthSide(unordered, true)), (QStringList{"11/1/B", "10/1/A", "9/1/A", "8/1/B"}));
}

// The merge reads the usual price texts on a short path: every form must compare exactly as the
// general text reading does (in single precision), including texts that only start with a number.
TEST(USDepthMerge, EveryPriceFormComparesAsTheGeneralReading)
{
    const QStringList texts{"10",      "10.5",      "10.50",     "5.",        ".5",         "0",
                            "0.0001",  "180.01",    "179.99",    "16777217",  "16777216.5", "100.00001",
                            "1e2",     " 10",       "-1.5",      "+2",        "10.5%",      "abc",
                            "",        "1.2.3",     "0.1000000000000000055511151231257827", "0.100000000000000005551115",
                            "99999999999999999999999999999999", "340282356779733661637539395458142568448"};
    const auto at = [](const QString& price) {
        FiveLevModel l;
        l.price = price;
        l.aggregateQuantity = QStringLiteral("1");
        l.mpId = QStringLiteral("X");
        return l;
    };
    for (const QString& a : texts)
        for (const QString& b : texts) {
            const float fa = float(qv::textDoubleValue(a)), fb = float(qv::textDoubleValue(b));
            const bool expectedBid = fa != fb ? fa > fb : true; // equal quantities and participants
            EXPECT_EQ(qv::depthLevelBefore(at(a), at(b), true), expectedBid)
                << a.toStdString() << " vs " << b.toStdString();
        }
}

TEST_F(DepthBook, StaleAnswersAndPushesOfTheOtherMergeModeAreIgnored)
{
    USDepthBookData book;
    int reloads = 0;
    book.onReload = [&] { ++reloads; };
    QVStockItem aapl(QStringLiteral("AAPL"), QStringLiteral("Apple"), QStringLiteral("20000"));
    book.refreshWithStock(&aapl, true);
    const QString plain = QStringLiteral("x_code:AAPL_topicId:62");
    book.takeAnswer(plain, {level("10.02", "100", "ARCA")}, {level("10.00", "100", "ARCA")}, QStringLiteral("9.9"));
    EXPECT_EQ(book.buyArr().size(), 1);
    EXPECT_FLOAT_EQ(float(book.yClose()), 9.9f);
    // Another security's answer is dropped.
    book.takeAnswer(QStringLiteral("x_code:MSFT_topicId:62"), {}, {level("1", "1", "X")}, QString());
    EXPECT_EQ(book.buyArr().size(), 1);

    book.toggleOption(qv::MergeSamePrice);
    EXPECT_TRUE(book.hasOption(qv::MergeSamePrice));
    EXPECT_TRUE(book.buyArr().isEmpty()); // requested again: cleared
    book.takeAnswer(plain, {}, {level("10.00", "100", "ARCA")}, QString()); // late, plain topic
    EXPECT_TRUE(book.buyArr().isEmpty());
    book.takeAnswer(QStringLiteral("x_code:AAPL_topicId:72"), {}, {level("10.00", "300", "ARCA")}, QString());
    EXPECT_EQ(book.buyArr().size(), 1);
    // Pushes on a topic not subscribed since (the plain one) are ignored.
    book.takePush(QStringLiteral("AAPL"), QStringLiteral("62"), true, {level("10.05", "1", "ARCA")}, QString());
    EXPECT_EQ(book.buyArr().first().price, u"10.00");

    // Choosing 40 levels keeps the lists and asks nothing.
    const int before = reloads;
    book.setIntLevl(40);
    EXPECT_EQ(book.intLevl(), 40);
    EXPECT_EQ(book.buyArr().size(), 1);
    EXPECT_EQ(reloads, before + 1);
}

// Answers come on the quote connection and pushes on the push connection, each in its own time,
// and every exchange pushes its two sides one after the other: what the book shows is still one
// book. Worked by hand: ARCA (62) and NSDQ (61) of AAPL while the price rises from 190.05/190.06.
TEST_F(DepthBook, AnswersAndPushesOfDifferentMomentsMakeOneBook)
{
    USDepthBookData book;
    QVStockItem aapl(QStringLiteral("AAPL"), QStringLiteral("Apple"), QStringLiteral("20000"));
    book.refreshWithStock(&aapl, true);
    if (!book.orderedTopicArr().contains(QStringLiteral("62")))
        GTEST_SKIP() << "pushes do not apply to the security for this user";
    const QString arca = QStringLiteral("62"), nsdq = QStringLiteral("61");
    const auto answer = [&](const QString& topic, const QList<FiveLevModel>& asks, const QList<FiveLevModel>& bids) {
        book.takeAnswer(QStringLiteral("x_code:AAPL_topicId:") + topic, asks, bids, QStringLiteral("189.70"));
    };
    const auto push = [&](const QString& topic, bool bids, const QList<FiveLevModel>& items) {
        book.takePush(QStringLiteral("AAPL"), topic, bids, items, QString());
    };
    const auto crossed = [&] {
        return !book.buyArr().isEmpty() && !book.sellArr().isEmpty()
            && book.buyArr().first().price.toFloat() >= book.sellArr().first().price.toFloat();
    };

    // ARCA's first push (its bids after the rise) comes before the answer asked earlier.
    push(arca, true, {level("190.12", "300", "ARCA"), level("190.11", "200", "ARCA")});
    answer(arca, {level("190.06", "100", "ARCA"), level("190.07", "100", "ARCA"), level("190.13", "100", "ARCA")},
           {level("190.05", "100", "ARCA")});
    // The pushed bids stand; of the answer's asks only 190.13 is above them.
    EXPECT_EQ(prices(book.buyArr()), (QStringList{"190.12/300/ARCA", "190.11/200/ARCA"}));
    EXPECT_EQ(prices(book.sellArr()), (QStringList{"190.13/100/ARCA"}));
    EXPECT_FALSE(crossed());
    // ARCA's asks follow; NSDQ's answer joins at the same prices.
    push(arca, false, {level("190.13", "400", "ARCA"), level("190.14", "100", "ARCA")});
    answer(nsdq, {level("190.13", "250", "NSDQ")}, {level("190.12", "500", "NSDQ")});
    EXPECT_EQ(prices(book.buyArr()), (QStringList{"190.12/500/NSDQ", "190.12/300/ARCA", "190.11/200/ARCA"}));
    EXPECT_EQ(prices(book.sellArr()), (QStringList{"190.13/400/ARCA", "190.13/250/NSDQ", "190.14/100/ARCA"}));

    // NSDQ's bids rise to 190.14: every ask at or under it was taken, ARCA's and NSDQ's alike.
    push(nsdq, true, {level("190.14", "600", "NSDQ")});
    EXPECT_EQ(prices(book.buyArr()), (QStringList{"190.14/600/NSDQ", "190.12/300/ARCA", "190.11/200/ARCA"}));
    EXPECT_TRUE(book.sellArr().isEmpty());
    // NSDQ's asks come: ARCA's older asks under NSDQ's newer bid stay out.
    push(nsdq, false, {level("190.15", "100", "NSDQ"), level("190.16", "700", "NSDQ")});
    EXPECT_EQ(prices(book.sellArr()), (QStringList{"190.15/100/NSDQ", "190.16/700/NSDQ"}));
    EXPECT_FALSE(crossed());
    // ARCA's news of both sides gives its levels back.
    push(arca, false, {level("190.15", "300", "ARCA"), level("190.16", "100", "ARCA")});
    push(arca, true, {level("190.14", "200", "ARCA"), level("190.13", "100", "ARCA")});
    EXPECT_EQ(prices(book.buyArr()),
              (QStringList{"190.14/600/NSDQ", "190.14/200/ARCA", "190.13/100/ARCA"}));
    EXPECT_EQ(prices(book.sellArr()),
              (QStringList{"190.15/300/ARCA", "190.15/100/NSDQ", "190.16/700/NSDQ", "190.16/100/ARCA"}));
    // The best level's size is the sum of the exchanges' rows at its price: 800 bid, 400 offered.
    EXPECT_FALSE(crossed());

    // The chart of that book: the bid curve ends at 190.14 with 800 shares, the ask curve starts
    // at 190.15 with 400, to the right of every bid point.
    const qv::DepthDisSeries series = qv::depthDistribution(book.buyArr(), book.sellArr());
    ASSERT_FALSE(series.bids.isEmpty());
    ASSERT_FALSE(series.asks.isEmpty());
    EXPECT_EQ(series.bids.last().price, u"190.14");
    EXPECT_EQ(series.bids.last().total, 800);
    EXPECT_EQ(series.asks.first().price, u"190.15");
    EXPECT_EQ(series.asks.first().total, 400);

    // A new request starts the book again: its answers are taken whole.
    book.requestUSDepthOrderBookData();
    answer(arca, {level("190.20", "100", "ARCA")}, {level("190.19", "100", "ARCA")});
    EXPECT_EQ(prices(book.buyArr()), (QStringList{"190.19/100/ARCA"}));
    EXPECT_EQ(prices(book.sellArr()), (QStringList{"190.20/100/ARCA"}));
}

// The rule by itself: which levels a later list of the other side leaves out.
TEST(USDepthUncross, LaterListsOfTheOtherSideTakeWhatTheyReach)
{
    struct Case {
        const char* name;
        quint64 bidStamp, askStamp;
        QStringList bids, asks;           // one exchange's prices each, best first
        QStringList keptBids, keptAsks;
    };
    const QList<Case> cases{
        {"bids later, rose through two asks", 2, 1, {"10.03", "10.02"}, {"10.02", "10.03", "10.04"},
         {"10.03", "10.02"}, {"10.04"}},
        {"asks later, fell through the bids", 1, 2, {"10.03", "10.02", "10.01"}, {"10.02", "10.03"},
         {"10.01"}, {"10.02", "10.03"}},
        {"locked counts as reached", 2, 1, {"10.02"}, {"10.02", "10.03"}, {"10.02"}, {"10.03"}},
        {"one moment: left alone", 3, 3, {"10.03"}, {"10.02"}, {"10.03"}, {"10.02"}},
        {"not crossed: nothing left out", 2, 1, {"10.01"}, {"10.02"}, {"10.01"}, {"10.02"}},
        {"single precision: equal in the eighth digit", 2, 1, {"1000.0001"}, {"1000.00011"}, {"1000.0001"}, {}},
    };
    for (const Case& c : cases) {
        qv::DepthSideLists bids, asks;
        for (const QString& p : c.bids)
            bids["62"] << level(p.toLatin1().constData(), "100", "ARCA");
        for (const QString& p : c.asks)
            asks["61"] << level(p.toLatin1().constData(), "100", "NSDQ");
        qv::uncrossDepthLists(bids, {{"62", c.bidStamp}}, asks, {{"61", c.askStamp}});
        QStringList keptBids, keptAsks;
        for (const auto& l : bids["62"])
            keptBids << l.price;
        for (const auto& l : asks["61"])
            keptAsks << l.price;
        EXPECT_EQ(keptBids, c.keptBids) << c.name;
        EXPECT_EQ(keptAsks, c.keptAsks) << c.name;
    }
}

TEST_F(DepthBook, OvernightSecuritiesShowNoBook)
{
    auto& config = QVClientConfig::shareClientConfig();
    config.setBefAfterMarketType(-3);
    UserModel::currentUser().marketPermission().usNightPermission = true;
    QVClientConfig::NightStockTable night;
    night.insert(QStringLiteral("AAPL"), std::make_shared<QVStockModel>());
    config.setUsNightStockDict(night);
    USDepthBookData book;
    QVStockItem aapl(QStringLiteral("AAPL"), QStringLiteral("Apple"), QStringLiteral("20000"));
    book.refreshWithStock(&aapl, true);
    book.takeAnswer(QStringLiteral("x_code:AAPL_topicId:62"), {}, {level("10", "1", "A")}, QString());
    EXPECT_TRUE(book.buyArr().isEmpty());
    // A security that does not trade overnight is served.
    QVStockItem msft(QStringLiteral("MSFT"), QStringLiteral("Microsoft"), QStringLiteral("20000"));
    book.refreshWithStock(&msft, true);
    book.takeAnswer(QStringLiteral("x_code:MSFT_topicId:62"), {}, {level("10", "1", "A")}, QString());
    EXPECT_EQ(book.buyArr().size(), 1);
}

TEST_F(DepthBook, ThreePushesAFifthOfTheIntervalApartDrawTheLastOneTrailing)
{
    QVClientConfig::shareClientConfig().setPushFrequencyNum(0.3);
    USDepthBookData book;
    QDateTime now = QDateTime::fromMSecsSinceEpoch(1'800'000'000'000, Qt::UTC);
    book.delayModel(true).setClock([&] { return now; });
    QList<bool> refreshed;
    book.onSideRefresh = [&](bool bid) { refreshed << bid; };
    book.takePush(QStringLiteral("AAPL"), QStringLiteral("62"), true, {level("10", "1", "A")}, QString());
    EXPECT_TRUE(refreshed.isEmpty()); // no security, no subscription: ignored

    // A security without a push right still takes its subscribed topics in this test's stand-in.
    QVStockItem aapl(QStringLiteral("AAPL"), QStringLiteral("Apple"), QStringLiteral("20000"));
    book.refreshWithStock(&aapl, true);
    if (!book.orderedTopicArr().contains(QStringLiteral("62")))
        GTEST_SKIP() << "pushes do not apply to the security for this user";
    const auto push = [&](int ms, const char* price) {
        now = QDateTime::fromMSecsSinceEpoch(1'800'000'000'000 + ms, Qt::UTC);
        book.takePush(QStringLiteral("AAPL"), QStringLiteral("62"), true, {level(price, "1", "ARCA")}, QString());
    };
    push(0, "10.00");
    EXPECT_EQ(refreshed.size(), 1); // at once
    push(100, "10.01");
    EXPECT_EQ(book.delayModel(true).fireDate(), now.addMSecs(200));
    push(200, "10.02");
    EXPECT_EQ(book.delayModel(true).fireDate(), now.addMSecs(100));
    EXPECT_EQ(refreshed.size(), 1);
    book.delayModel(true).delaySelector();
    EXPECT_EQ(refreshed.size(), 2);
    EXPECT_EQ(book.buyArr().first().price, u"10.02");
}

} // namespace

#include "quote/model/DepthDistribution.h"

namespace {

TEST(DepthDistribution, CurvesCutAtFortyLevelsAndFarPrices)
{
    // Bids at 10, 9 and 0.4: 0.4 is not above a twentieth of 10.
    auto s = qv::depthDistribution({level("10", "100", "A"), level("9", "50", "A"), level("0.4", "10", "A")},
                                   {level("10.5", "10", "A"), level("50", "20", "A"), level("120", "30", "A")});
    ASSERT_EQ(s.bids.size(), 2);
    EXPECT_EQ(s.bids[0].price, u"9"); // lowest first
    EXPECT_EQ(s.bids[0].total, 150);
    EXPECT_EQ(s.bids[1].total, 100);
    ASSERT_EQ(s.asks.size(), 2); // 120 is not below eleven times the best ask
    EXPECT_EQ(s.asks.last().price, u"50");
    EXPECT_DOUBLE_EQ(s.numMaxValue, 150); // the larger side
    EXPECT_DOUBLE_EQ(s.priMinValue, 9);
    EXPECT_DOUBLE_EQ(s.priMaxValue, 50);

    // Equal prices from two exchanges make one point holding both quantities.
    s = qv::depthDistribution({level("10", "100", "A"), level("10", "30", "B"), level("9.9", "50", "A")}, {});
    ASSERT_EQ(s.bids.size(), 2);
    EXPECT_EQ(s.bids[1].total, 130);
    EXPECT_EQ(s.bids[0].total, 180);

    // Fifty levels: only forty count.
    QList<FiveLevModel> many;
    for (int i = 0; i < 50; ++i)
        many << level(QString::number(100 - i * 0.1, 'f', 1).toLatin1().constData(), "1", "A");
    s = qv::depthDistribution(many, {});
    EXPECT_EQ(s.bids.size(), 40);
    EXPECT_DOUBLE_EQ(s.numMaxValue, 40);

    // Mapping and the hit zones: half-way between two evenly spaced points hits the right one.
    s = qv::depthDistribution({level("10", "100", "A"), level("9", "100", "A")}, {level("11", "100", "A")});
    qv::mapDepthDistribution(s, 200, 136);
    EXPECT_DOUBLE_EQ(s.bids[0].at.x(), 0);
    EXPECT_DOUBLE_EQ(s.bids[1].at.x(), 100);
    EXPECT_DOUBLE_EQ(s.asks[0].at.x(), 200);
    EXPECT_DOUBLE_EQ(s.bids[0].at.y(), 20 + 100); // 200 of 200
    EXPECT_EQ(qv::depthDisHit(s, 50), 1);
    EXPECT_EQ(qv::depthDisHit(s, 49), 0);

    // One price only, or no quantity: flat, no division by zero.
    s = qv::depthDistribution({level("10", "0", "A")}, {});
    qv::mapDepthDistribution(s, 200, 136);
    EXPECT_DOUBLE_EQ(s.bids[0].at.x(), 100);
    EXPECT_DOUBLE_EQ(s.bids[0].at.y(), 20);
    s = qv::depthDistribution({}, {});
    EXPECT_DOUBLE_EQ(s.priMinValue, 0);
}

} // namespace
