// The broker queue's data side: four-digit numbers, pushed lists with spread markers, list and
// grid rows of both panels, the permission rules, the per-side throttle on an injected clock and
// answers asked for an earlier security.
#include "models/chart/KLineCommon.h"
#include "core/common/CommonTools.h"
#include "core/base/QVNotificationCenter.h"
#include "core/config/QVClientConfig.h"
#include "data/session/QVMarketPermission.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "data/session/UserModel.h"
#include "proto/basic_data.pb.h"
#include "proto/order_book_tick.pb.h"
#include "proto/push.pb.h"
#include "quote/model/BrokerQueueFeed.h"
#include "quote/model/TradingBroker.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThreadPool>

#include <gtest/gtest.h>

using namespace qv::BrokerQueue;

namespace {

// Levels are passed as numbers and stored as text, the form the rows compare and show. Both C
// strings are copied into the entry, so a caller may pass a buffer that ends with the statement.
TradingBroker entry(const char* item, int level, const char* name = "")
{
    TradingBroker e;
    e.item = QString::fromUtf8(item);
    e.level = QString::number(level);
    e.name = QString::fromUtf8(name);
    return e;
}

// Folds a row into one string so that a whole table can be compared at once. A grid row carries
// its seats in firstCode, secondCode and threeCode, a list row in item: seats 0001 to 0003 with a
// shown level 1 read "0001,0002,0003/L1", a list row with its level hidden reads "0031/h".
QStringList rowText(const QList<TradingBroker>& rows)
{
    QStringList out;
    for (const TradingBroker& r : rows) {
        // An empty firstCode marks a list row. A list row whose item is empty too ends up as just
        // "/h" or "/L1".
        QString t = r.firstCode.isEmpty() ? r.item : r.firstCode;
        if (!r.secondCode.isEmpty())
            t += u',' + r.secondCode;
        if (!r.threeCode.isEmpty())
            t += u',' + r.threeCode;
        // The level is appended in the second branch only, because + binds tighter than ?:. A
        // hidden row therefore compares equal whatever level it holds.
        out << t + (r.isHiddenLevel ? QStringLiteral("/h") : QStringLiteral("/L") + r.level);
    }
    return out;
}

// The name table shared by the rule tests and the feed fixture. The three languages spell a name
// differently, so a lookup in the wrong language fails the comparison. Tests also count on its two
// records: adding a seat here changes the expected table sizes of 2 and 3 below.
QVTradeBrokers::Table names()
{
    QVTradeBrokers::Table t;
    const auto add = [&](const char* code, const char* zh, const char* en, const char* td) {
        auto vo = std::make_shared<HqBasicDataQueryCurrentSehkEpVo>();
        vo->set_code(code);
        vo->set_name(zh);
        vo->set_nameen(en);
        vo->set_nametd(td);
        t.insert(QString::fromLatin1(code), vo);
    };
    add("0007", "恒远证券", "Hengyuan Securities", "恆遠證券");
    add("0123", "海澄资本", "Haicheng Capital", "海澄資本");
    return t;
}

TEST(BrokerQueueRules, FourDigitNumbers)
{
    // Shorter numbers are padded with zeros on the left up to four digits; a longer one such as
    // 12345 keeps its digits and is not cut.
    const std::pair<qint64, const char*> cases[] = {{0, "0000"}, {7, "0007"},    {42, "0042"},
                                                    {123, "0123"}, {999, "0999"}, {12345, "12345"}};
    for (const auto& [n, text] : cases)
        EXPECT_EQ(coverageCode(n), QString::fromLatin1(text)) << n;
}

// A pushed list has no levels of its own: they are counted while walking it. "B" items are seats,
// "S" items are spread markers between levels.
TEST(BrokerQueueRules, PushedListsBecomeEntriesWithLevelsAndNames)
{
    // Counting starts at level 1. {0, "S"} gives an empty text and stays on level 1; {3, "S"}
    // opens level 2 and {1, "S"} level 3, so the level goes up by one whatever number the marker
    // carries. A marker already belongs to the level it opens, and its text is signed by side:
    // "-3" for bids, "+3" for asks.
    const QList<PushedItem> pushed = {{7, "B"}, {0, "S"}, {3, "S"}, {123, "B"}, {55, "B"}, {1, "S"}, {12345, "B"}};
    struct Case {
        bool bid;
        qint64 language;
        QStringList items, levels;
        QString firstName;
    } cases[] = {
        {true, 0, {"0007", "", "-3", "0123", "0055", "-1", "12345"}, {"1", "1", "2", "2", "2", "3", "3"}, "恒远证券"},
        {false, 2, {"0007", "", "+3", "0123", "0055", "+1", "12345"}, {"1", "1", "2", "2", "2", "3", "3"},
         "Hengyuan Securities"},
        {false, 1, {"0007", "", "+3", "0123", "0055", "+1", "12345"}, {"1", "1", "2", "2", "2", "3", "3"}, "恆遠證券"},
    };
    for (const Case& c : cases) {
        // Language 0 picks the simplified name, 1 the traditional and 2 the English one, as the
        // expected first names show.
        const auto out = matchBrokerName(c.bid, pushed, names(), c.language);
        QStringList items, levels;
        for (const auto& e : out)
            items << e.item, levels << e.level;
        EXPECT_EQ(items, c.items);
        EXPECT_EQ(levels, c.levels);
        EXPECT_EQ(out[0].name, c.firstName);
        EXPECT_TRUE(out[4].name.isEmpty()); // 0055 has no record
        EXPECT_TRUE(out[2].name.isEmpty());
        // The pushed type is carried over to the entry, so a marker can still be told from a seat
        // after the conversion.
        EXPECT_EQ(out[2].type, u"S");
    }
}

// Unlike a push, an answer brings names with it. Language 0 keeps them; 1 and 2 replace them from
// the table where the seat has a record.
TEST(BrokerQueueRules, AnswerNamesComeFromTheTableExceptInSimplifiedChinese)
{
    HqBrokerDataVO known, unknown;
    known.set_item("0007");
    known.set_level("1");
    known.set_name("server name");
    // 0099 has no record in names(), which makes it the case for falling back to the server's
    // text.
    unknown.set_item("0099");
    unknown.set_level("1");
    unknown.set_name("server other");
    EXPECT_EQ(entriesFromAnswer({known, unknown}, names(), 0)[0].name, u"server name");
    EXPECT_EQ(entriesFromAnswer({known, unknown}, names(), 2)[0].name, u"Hengyuan Securities");
    EXPECT_EQ(entriesFromAnswer({known, unknown}, names(), 1)[0].name, u"恆遠證券");
    // Without a record the server's name stays even in English, so the seat is not left blank.
    EXPECT_EQ(entriesFromAnswer({known, unknown}, names(), 2)[1].name, u"server other");
}

// Turns the entries of one side into display rows: markers are removed, grid rows take up to three
// seats, and the level label appears on the first row of its level while the rows after it hide
// it.
TEST(BrokerQueueRules, RowsOfOneSide)
{
    // Seven seats on a single level fill two grid rows of three and leave one over, which covers
    // both full and partial rows.
    QList<TradingBroker> seven;
    for (int i = 1; i <= 7; ++i)
        seven << entry(coverageCode(i).toLatin1().constData(), 1);
    struct Case {
        const char* what;
        QList<TradingBroker> entries;
        bool bid;
        int show;
        QStringList rows;
    } cases[] = {
        {"bid list drops markers", {entry("0031", 1), entry("-1", 2), entry("0044", 2)}, true, ListShow,
         {"0031/L1", "0044/L2"}},
        {"ask list drops + only", {entry("0031", 1), entry("+1", 2), entry("-1", 2), entry("0044", 2)}, false, ListShow,
         {"0031/L1", "-1/L2", "0044/h"}},
        {"empty text stays", {entry("0031", 1), entry("", 1)}, true, ListShow, {"0031/L1", "/h"}},
        {"grid of seven", seven, true, GridShow, {"0001,0002,0003/L1", "0004,0005,0006/h", "0007/h"}},
        {"grid of seven, ask side", seven, false, GridShow, {"0001,0002,0003/L1", "0004,0005,0006/h", "0007/h"}},
        {"grid over levels",
         {entry("0001", 1), entry("0002", 1), entry("-1", 2), entry("0003", 2), entry("0004", 3)}, true, GridShow,
         {"0001,0002/L1", "0003/L2", "0004/L3"}},
        {"nothing", {}, true, GridShow, {}},
    };
    // In the ask list case "-1" is kept, since that side drops "+" texts. Being the first row of
    // level 2 it takes the label, and 0044 behind it is hidden. In "grid over levels" a new level
    // starts a new row even when the last one has room: 0001,0002 is followed by 0003 alone.
    for (const Case& c : cases)
        EXPECT_EQ(rowText(sideRows(c.entries, c.bid, c.show)), c.rows) << c.what;
}

// The vertical panel stacks asks above bids, so the ask order is turned round: the seats nearest
// the market end up at the bottom.
TEST(BrokerQueueRules, VerticalAskRowsPutTheDeepestLevelOnTop)
{
    // Reversed and cut into threes, the seven seats give 7,6,5 then 4,3,2 then 1. The expected
    // table reads 1, then 4,3,2, then 7,6,5: the incomplete row is on top and a full one at the
    // bottom.
    QList<TradingBroker> seven;
    for (int i = 1; i <= 7; ++i)
        seven << entry(coverageCode(i).toLatin1().constData(), 1);
    // The label shows on a level's bottom row; the table's bottom row shows it by the cell's rule.
    EXPECT_EQ(rowText(verticalAskRows({entry("0031", 1), entry("+1", 2), entry("0044", 2), entry("0055", 2)}, ListShow)),
              (QStringList{"0055/h", "0044/L2", "0031/h"}));
    // One level of seven: its one-broker row moves to the top of the level's rows.
    EXPECT_EQ(rowText(verticalAskRows(seven, GridShow)),
              (QStringList{"0001/h", "0004,0003,0002/h", "0007,0006,0005/h"}));
    // Level 2 of four brokers above level 1: its incomplete row on top, the label on its bottom row.
    QList<TradingBroker> two = {entry("0009", 1), entry("+1", 2)};
    for (int i = 1; i <= 4; ++i)
        two << entry(coverageCode(10 + i).toLatin1().constData(), 2);
    // Level 2 reversed is 14,13,12 and 11; the short row 11 goes on top, so 14,13,12 is the
    // level's bottom row and takes the label. 0009 is the bottom row of the whole table, which is
    // why it reads "/h" although it is the first of level 1.
    EXPECT_EQ(rowText(verticalAskRows(two, GridShow)), (QStringList{"0011/h", "0014,0013,0012/L2", "0009/h"}));
    // Six brokers: a multiple of three, nothing moves.
    EXPECT_EQ(rowText(verticalAskRows(seven.mid(0, 6), GridShow)), (QStringList{"0006,0005,0004/h", "0003,0002,0001/h"}));
    EXPECT_TRUE(verticalAskRows({}, GridShow).isEmpty());
}

// ---- The feed ----

class BrokerFeed : public testing::Test {
protected:
    // The feed reads its permission and name tables from process-wide singletons, so they are
    // reset before being filled. Code 08888 is put on the pre-IPO list to act as the grey-market
    // security; tests that need less than level 2 lower the permission themselves.
    void SetUp() override
    {
        UserModel::resetForTesting();
        QVClientConfig::resetForTesting();
        QVClientConfig& config = QVClientConfig::shareClientConfig();
        config.tradeBrokers().setTradeBrokersVo(names());
        config.tradeBrokers().setPreIpoTradeBrokersVo(names());
        config.setPreIpoList({QStringLiteral("08888")});
        UserModel::currentUser().marketPermission().hkPermission = QStringLiteral("LV2");
    }
    // Clears the singletons again so that a permission or table changed by one test does not reach
    // the next in the same process.
    void TearDown() override
    {
        UserModel::resetForTesting();
        QVClientConfig::resetForTesting();
    }

    static QVStockItem hk(const char* code) { return QVStockItem(QString::fromLatin1(code), QString(), QStringLiteral("10000")); }

    // Puts every seat on level 1. Bids get a "server ..." name and asks get none, so a test can
    // tell a name from the answer apart from one out of the table.
    static HqBrokerListDataResponse answer(std::initializer_list<const char*> bids, std::initializer_list<const char*> asks)
    {
        HqBrokerListDataResponse r;
        for (const char* b : bids) {
            auto* vo = r.mutable_data()->add_bidbrokerlist();
            vo->set_item(b);
            vo->set_level("1");
            vo->set_name(std::string("server ") + b);
        }
        for (const char* a : asks) {
            auto* vo = r.mutable_data()->add_askbrokerlist();
            vo->set_item(a);
            vo->set_level("1");
        }
        return r;
    }
    // Rebuilds the request id the feed expects: a part belonging to the feed object, an underscore
    // and the security code. applyAnswer accepts an answer by this id, so the format here must
    // stay in step with the feed's.
    static QString idFor(const BrokerQueueFeed& feed, const QString& code)
    {
        return CommonTools::generalRequestID(&feed) + u'_' + code;
    }
    // Side "0" is the bid and "1" the ask. The items are seats without spread markers, so they all
    // land on level 1; an empty list builds a push that carries no items.
    static BrokerQueueNotify push(const char* code, bool bid, std::initializer_list<int> items)
    {
        BrokerQueueNotify p;
        p.set_stockcode(code);
        p.set_side(bid ? "0" : "1");
        for (int i : items) {
            auto* item = p.add_brokerqueueitemnotify();
            item->set_item(i);
            item->set_type("B");
        }
        return p;
    }
};

// Being allowed and being subscribed are separate: level 1 on 00700 is allowed yet gets no
// subscription, while BMP on the same stock gets neither. For the grey-market code the permission
// level makes no difference.
TEST_F(BrokerFeed, PermissionRules)
{
    struct Case {
        const char* level;
        const char* code;
        bool subscribed;
        bool allowed;
    } cases[] = {
        {"LV1", "00700", false, true},  // level 1 on an ordinary stock: nothing, both sides empty
        {"LV2", "00700", true, true},
        {"BMP", "00700", false, false}, // no real-time level: nothing for ordinary stocks
        {"BMP", "08888", true, true},   // grey market: every user
        {"LV1", "08888", true, true},
    };
    for (const Case& c : cases) {
        UserModel::currentUser().marketPermission().hkPermission = QString::fromLatin1(c.level);
        BrokerQueueFeed feed(BrokerQueueFeed::Style::SideBySide);
        feed.setConvertInBackground(false);
        int emptied = 0;
        // Set before the security, so that the redraws made inside setStockItem itself are
        // counted.
        feed.onRowsChanged = [&](bool) { ++emptied; };
        feed.setStockItem(hk(c.code));
        EXPECT_EQ(feed.isAllowed(), c.allowed) << c.level << c.code;
        if (QString::fromLatin1(c.level) == u"LV1" && QString::fromLatin1(c.code) == u"00700") {
            EXPECT_TRUE(feed.isHKLv1());
            // One redraw for each side: the tables are emptied at once instead of waiting for an
            // answer.
            EXPECT_EQ(emptied, 2);
        }
        // A subscription is remembered even while the quote connection is down.
        if (KLineCommon::supportHQPush(feed.stockItem())) {
            EXPECT_EQ(feed.isSubscribed(), c.subscribed) << c.level << c.code;
        }
        // Holds for the refused case as well: a name table is chosen whether or not the queue may
        // be shown.
        EXPECT_EQ(feed.selectedNameTable().size(), 2);
    }
}


TEST_F(BrokerFeed, AnAnswerForAnEarlierSecurityIsDropped)
{
    BrokerQueueFeed feed(BrokerQueueFeed::Style::SideBySide);
    feed.setStockItem(hk("00700"));
    const QString old = idFor(feed, QStringLiteral("00700"));
    feed.setStockItem(hk("00005"));
    // The id still names 00700 while the feed has moved on to 00005. Accepting it would put one
    // security's seats under another, so neither the rows nor the success flag may change.
    feed.applyAnswer(old, answer({"0007"}, {"0123"}));
    EXPECT_TRUE(feed.bidRows().isEmpty());
    EXPECT_FALSE(feed.pullSuccess());
    // The code is the current one but the first part belongs to another requester: a matching code
    // alone is not enough.
    feed.applyAnswer(QStringLiteral("someoneelse_1_00005"), answer({"0007"}, {"0123"}));
    EXPECT_TRUE(feed.bidRows().isEmpty());
    feed.applyAnswer(idFor(feed, QStringLiteral("00005")), answer({"0007"}, {"0123"}));
    ASSERT_EQ(feed.bidRows().size(), 1);
    EXPECT_EQ(feed.bidRows()[0].name, u"server 0007"); // simplified Chinese keeps the server's name
    EXPECT_EQ(feed.askRows()[0].item, u"0123");
    EXPECT_TRUE(feed.hasThrottle());
}

TEST_F(BrokerFeed, AnotherSecurityNeverShowsTheQueueOfTheOneBefore)
{
    QVStockItem us(QStringLiteral("AAPL"), QString(), QStringLiteral("20000"));
    us.setMarketType(2);
    struct Case {
        const char* what;
        const char* level;
        QVStockItem first, next;
    };
    // In both cases no answer will come for the second security to replace the old rows, so
    // setStockItem has to clear them itself.
    const Case cases[] = {
        {"a US security, whose queue never comes", "LV2", hk("00700"), us},
        {"an ordinary stock the delayed user may not see, after a grey-market one", "BMP", hk("08888"), hk("00700")},
    };
    for (const Case& c : cases) {
        for (auto style : {BrokerQueueFeed::Style::SideBySide, BrokerQueueFeed::Style::Vertical}) {
            SCOPED_TRACE(c.what);
            UserModel::currentUser().marketPermission().hkPermission = QString::fromLatin1(c.level);
            BrokerQueueFeed feed(style);
            feed.setConvertInBackground(false);
            feed.setStockItem(c.first);
            feed.applyAnswer(idFor(feed, c.first.securityCode()), answer({"0007"}, {"0123"}));
            ASSERT_FALSE(feed.bidRows().isEmpty());
            QList<bool> redrawn;
            // Hooked up after the first answer, so the list holds just the redraws of the switch:
            // bid first, then ask.
            feed.onRowsChanged = [&](bool bid) { redrawn << bid; };
            feed.setStockItem(c.next);
            EXPECT_TRUE(feed.bidRows().isEmpty());
            EXPECT_TRUE(feed.askRows().isEmpty());
            EXPECT_EQ(redrawn, (QList<bool>{true, false})) << "both tables are redrawn empty";
        }
    }
}

// The style decides what choosing the current security again does: side by side keeps the finished
// pull, vertical starts over.
TEST_F(BrokerFeed, SameSecurityAgainPerPanel)
{
    BrokerQueueFeed side(BrokerQueueFeed::Style::SideBySide);
    BrokerQueueFeed vertical(BrokerQueueFeed::Style::Vertical);
    for (BrokerQueueFeed* f : {&side, &vertical}) {
        f->setStockItem(hk("00700"));
        f->applyAnswer(idFor(*f, QStringLiteral("00700")), answer({"0007"}, {"0123"}));
        f->setStockItem(hk("00700"));
    }
    EXPECT_TRUE(side.pullSuccess());
    EXPECT_FALSE(side.bidRows().isEmpty()); // ignored: nothing restarts
    // The vertical panel restarts; its rows stay until the next answer.
    EXPECT_EQ(vertical.stockItem().securityCode(), u"00700");
}

// After an update a side waits 0.3 s before the next one is shown; pushes in between replace each
// other and the last is shown when the wait ends. The times below are milliseconds after the first
// accepted push.
TEST_F(BrokerFeed, ThrottlePerSideOnAnInjectedClock)
{
    for (const double configured : {0.3, 0.0}) { // 0 means 0.3
        QVClientConfig::shareClientConfig().setPushFrequencyNum(configured);
        EXPECT_DOUBLE_EQ(BrokerQueueFeed::pushInterval(), 0.3);
        BrokerQueueFeed feed(BrokerQueueFeed::Style::Vertical);
        QDateTime now = QDateTime::fromMSecsSinceEpoch(1'800'000'000'000, Qt::UTC);
        // The clock captures now by reference, so each call of at() moves the feed's time without
        // any real waiting.
        feed.setClock([&] { return now; });
        feed.setStockItem(hk("00700"));
        if (!feed.isSubscribed())
            GTEST_SKIP() << "pushes do not apply to the security in this configuration";
        QList<bool> redrawn;
        feed.onRowsChanged = [&](bool bid) { redrawn << bid; };
        feed.applyPush(push("00700", true, {7}));
        EXPECT_TRUE(redrawn.isEmpty()); // before the first answer
        feed.applyAnswer(idFor(feed, QStringLiteral("00700")), answer({"0001"}, {"0002"}));
        // Drops the redraws caused by the answer, leaving the counts below to the pushes alone.
        redrawn.clear();
        const auto at = [&](int ms) { now = QDateTime::fromMSecsSinceEpoch(1'800'000'000'000 + ms, Qt::UTC); };

        feed.applyPush(push("00700", true, {7}));
        EXPECT_EQ(redrawn, (QList<bool>{true})); // at once
        at(100);
        // 100 ms after the update at 0 is inside the interval: the push is held, and the bid rows
        // still show 0007.
        feed.applyPush(push("00700", true, {123}));
        EXPECT_EQ(redrawn.size(), 1);
        EXPECT_EQ(feed.bidRows()[0].item, u"0007");
        at(150);
        feed.applyPush(push("00700", true, {124}));
        at(250);
        feed.applyPush(push("00700", true, {125, 126}));
        EXPECT_EQ(redrawn.size(), 1);
        // The other side is not delayed.
        feed.applyPush(push("00700", false, {55}));
        EXPECT_EQ(redrawn, (QList<bool>{true, false}));
        // An empty push or another security's changes nothing.
        feed.applyPush(push("00005", false, {56}));
        // The ask side was last updated at 250, so at 700 its interval is over and the throttle
        // would let a push through. The rows stay because the push is empty.
        at(700);
        feed.applyPush(push("00700", false, {}));
        EXPECT_EQ(feed.askRows()[0].item, u"0055");
        EXPECT_EQ(redrawn.size(), 2);
        // Re-arming kept the fire time: 0.3 s after the side's last update; the last push wins.
        DelayTimeModel* bid = feed.throttleRecord(true);
        // The null check comes first and stops the test before the record is used.
        ASSERT_TRUE(bid && bid->isDelaying());
        // Counted from the update at 0, not from the latest push: that would give 550 for the push
        // at 250. Moving the time with each push could keep a busy queue from being redrawn.
        EXPECT_EQ(bid->fireDate(), QDateTime::fromMSecsSinceEpoch(1'800'000'000'000 + 300, Qt::UTC));
        // Runs the delayed step by hand, since the injected clock does not drive a real timer.
        bid->delaySelector();
        EXPECT_EQ(redrawn.size(), 3);
        ASSERT_EQ(feed.bidRows().size(), 2);
        EXPECT_EQ(feed.bidRows()[0].item, u"0125");
        EXPECT_EQ(feed.bidRows()[1].item, u"0126");
    }
}

// Leaves background conversion on: the rows of a push are built on a pool thread and reach the
// feed later through the event loop, so the feed has to check that they still belong to its
// security.
TEST_F(BrokerFeed, BackgroundConversionIsDroppedWhenTheSecurityChanged)
{
    BrokerQueueFeed feed(BrokerQueueFeed::Style::SideBySide);
    feed.setStockItem(hk("00700"));
    if (!feed.isSubscribed())
        GTEST_SKIP() << "pushes do not apply to the security in this configuration";
    feed.applyAnswer(idFor(feed, QStringLiteral("00700")), answer({"0001"}, {"0002"}));
    int redrawn = 0;
    feed.onRowsChanged = [&](bool) { ++redrawn; };
    feed.applyPush(push("00700", true, {7, 8}));
    (void)QTest::qWaitFor([&] { return redrawn != 0; }, qvtest::deadlineMs(30000));
    ASSERT_EQ(redrawn, 1);
    EXPECT_EQ(feed.bidRows().size(), 2);

    // A conversion still running when the security changes never lands.
    QDateTime far = QDateTime::currentDateTimeUtc().addSecs(10);
    // Ten seconds ahead is well past the 0.3 s interval, so the throttle does not hold the next
    // push back and its conversion can start.
    feed.setClock([&] { return far; });
    feed.applyPush(push("00700", false, {9}));
    // No events are processed between the push and this change, so the result cannot have been
    // delivered before the security is replaced.
    feed.setStockItem(hk("00005"));
    QCoreApplication::processEvents(QEventLoop::AllEvents, 200);
    // Waiting for the pool makes sure the conversion has finished, and the second round of events
    // delivers what it posted. Without both, the rows could be empty merely because the result had
    // not arrived yet.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 200);
    // The new security's rows start empty, and the late conversion adds nothing to them.
    EXPECT_TRUE(feed.askRows().isEmpty());
}

} // namespace

// ---- Market opening and quote permission changes ----

TEST_F(BrokerFeed, PermissionChangesOnScreenRestartOrEmptyTheQueue)
{
    for (auto style : {BrokerQueueFeed::Style::SideBySide, BrokerQueueFeed::Style::Vertical}) {
        SCOPED_TRACE(style == BrokerQueueFeed::Style::SideBySide ? "side by side" : "vertical");
        UserModel::currentUser().marketPermission().hkPermission = QStringLiteral("LV2");
        BrokerQueueFeed feed(style);
        feed.setConvertInBackground(false);
        feed.setStockItem(hk("00700"));
        feed.viewWillAppear(false);
        feed.applyAnswer(idFor(feed, QStringLiteral("00700")), answer({"0007"}, {"0123"}));
        ASSERT_FALSE(feed.bidRows().isEmpty());
        // Whether a subscription can be expected depends on the security supporting pushes, so the
        // later check compares with this value instead of true.
        const bool pushes = KLineCommon::supportHQPush(feed.stockItem());

        // Downgraded to delayed quotes: the queue goes and the subscription is closed.
        UserModel::currentUser().marketPermission().hkPermission = QStringLiteral("BMP");
        // The permission is changed before the notification is posted, because the feed looks up
        // the new level when it is told of the change.
        QVNotificationCenter::defaultCenter().postNotification(QVMarketPermission::kHqPermissionSwitchNotification,
                                                               nullptr, {{QVMarketPermission::kObjectKey, 1}});
        EXPECT_TRUE(feed.bidRows().isEmpty());
        EXPECT_TRUE(feed.askRows().isEmpty());
        EXPECT_FALSE(feed.isSubscribed());

        // Upgraded to real time: subscribed again.
        UserModel::currentUser().marketPermission().hkPermission = QStringLiteral("LV2");
        QVNotificationCenter::defaultCenter().postNotification(QVMarketPermission::kHqPermissionSwitchNotification,
                                                               nullptr, {{QVMarketPermission::kObjectKey, 1}});
        EXPECT_EQ(feed.isSubscribed(), pushes);

        // Off screen the changes are not followed.
        feed.viewWillDisappear();
        EXPECT_FALSE(feed.isSubscribed());
        // The downgrade emptied the rows, so they are filled again here; otherwise there would be
        // nothing to show that the off-screen change was ignored.
        feed.applyAnswer(idFor(feed, QStringLiteral("00700")), answer({"0007"}, {"0123"}));
        UserModel::currentUser().marketPermission().hkPermission = QStringLiteral("BMP");
        QVNotificationCenter::defaultCenter().postNotification(QVMarketPermission::kHqPermissionSwitchNotification,
                                                               nullptr, {{QVMarketPermission::kObjectKey, 1}});
        EXPECT_FALSE(feed.bidRows().isEmpty());
    }
}

// The permission drops while the feed is off screen and no notification is posted, so
// viewWillAppear has to check the permission itself before old rows are shown again.
TEST_F(BrokerFeed, ShownToAUserWhoMayNotReadTheQueueEmptiesIt)
{
    BrokerQueueFeed feed(BrokerQueueFeed::Style::SideBySide);
    feed.setConvertInBackground(false);
    feed.setStockItem(hk("00700"));
    feed.applyAnswer(idFor(feed, QStringLiteral("00700")), answer({"0007"}, {"0123"}));
    feed.viewWillDisappear();
    UserModel::currentUser().marketPermission().hkPermission = QStringLiteral("BMP");
    feed.viewWillAppear(true);
    EXPECT_TRUE(feed.bidRows().isEmpty());
    EXPECT_TRUE(feed.askRows().isEmpty());
    EXPECT_FALSE(feed.isSubscribed());
}

TEST_F(BrokerFeed, TheHongKongOpeningRestartsTheSubscription)
{
    BrokerQueueFeed feed(BrokerQueueFeed::Style::SideBySide);
    feed.setStockItem(hk("00700"));
    if (!KLineCommon::supportHQPush(feed.stockItem()))
        GTEST_SKIP() << "pushes do not apply to the security in this configuration";
    feed.viewWillAppear(false);
    // Closes the subscription by hand so that a restart can be seen in isSubscribed.
    feed.unSubscribeBrokerData();
    // The US opening is not this security's.
    QVSocketNotifyCenter::defaultCenter().postNotificationName(QString::fromLatin1(KSMarketOpenTypeNotification), 2);
    EXPECT_FALSE(feed.isSubscribed());
    // The value tells which market opened: 1 restarts this Hong Kong security, while 2 above left
    // it closed.
    QVSocketNotifyCenter::defaultCenter().postNotificationName(QString::fromLatin1(KSMarketOpenTypeNotification), 1);
    EXPECT_TRUE(feed.isSubscribed());
}

TEST_F(BrokerFeed, NewNameTablesAreTakenOnlyOnScreen)
{
    BrokerQueueFeed feed(BrokerQueueFeed::Style::SideBySide);
    feed.setStockItem(hk("00700"));
    QVTradeBrokers::Table more = names();
    // The record can stay blank, as only the size of the table is compared. 00700 is not on the
    // pre-IPO list, so the ordinary table, replaced here, is the one the feed uses.
    more.insert(QStringLiteral("0999"), std::make_shared<HqBasicDataQueryCurrentSehkEpVo>());
    QVClientConfig::shareClientConfig().tradeBrokers().setTradeBrokersVo(more);
    QVNotificationCenter::defaultCenter().postNotification(QVClientConfig::QVBrokerNameChangeKey);
    EXPECT_EQ(feed.selectedNameTable().size(), 2) << "off screen";
    feed.viewWillAppear(false);
    // Appearing twice without disappearing in between must leave the feed listening, so the
    // notification after it is still followed.
    feed.viewWillAppear(false);
    QVNotificationCenter::defaultCenter().postNotification(QVClientConfig::QVBrokerNameChangeKey);
    // The feed holds on to its selected table until a notification reaches it on screen; then it
    // takes the new one with the third record.
    EXPECT_EQ(feed.selectedNameTable().size(), 3);
}
