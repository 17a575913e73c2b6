// The watchlist model: groups from server records, column sorts within market blocks, the local
// copy, smart sort by the time of day, the query throttle, the server-wins merge, reorders by
// drag and menu, the real-time map and the A-share filter that acts on what the groups show,
// never on what they store.
#include "core/config/QVClientConfig.h"
#include "data/clock/QVTimestamper.h"
#include "data/storage/QVUserDataDBManager.h"
#include "tests/support/FastServerClock.h"
#include "tests/watchlist/model/WatchlistTestSupport.h"
#include "models/watchlist/QVOptUIComponets.h"

#include <QCoreApplication>
#include <QTimeZone>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace watchlisttest;

namespace {

using Group = QVOptionalGroupOperateModel;

// Sets the shared timestamper's fields to the given time on one fixed day. Nothing is re-sorted by
// this alone, so a test has to reload or sort a group afterwards to see the effect.
void setClock(int h, int m)
{
    QVTimestamper::shareTimestamper().setClockFields(2026, 12, 16, h, m, 0);
}

// Counts the group queries the manager tried to send (there is no connection in these tests, so
// each is reported as not sent).
struct QueryCounter : QObject {
    // Running total of failed group queries. It is never reset, so tests compare it with the sum
    // so far and not with the number since the last check.
    int queries = 0;
    QueryCounter()
    {
        // Passing this ties the registration to the counter object. Construct the counter before
        // the first request, or early failures go uncounted.
        QVSocketNotifyCenter::defaultCenter().addObserver(
            this,
            [this](const QVNotification& n) {
                // kRequestFailed is shared by other request kinds, order uploads among them, so
                // the message type carried in the notification's map has to be checked before
                // counting.
                const QVariantMap failure = QVSocketNotifyCenter::objectOf(n).toMap();
                if (failure.value(QStringLiteral("requestMsgType")).toInt() == QVOptionalStocksManager::kQueryGroups)
                    ++queries;
            },
            QVOptionalStocksManager::kRequestFailed);
    }
    int settle()
    {
        // Two passes, so that events queued while the first one runs are handled as well before
        // the total is read.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        return queries;
    }
};

TEST(WatchlistModel, LocalCopyRoundTrip)
{
    QVOptionalStocksManager& m = startSession();
    m.uiComponets().setNeedSmartSort(false);
    // The second group deliberately has neither a name nor a stock list, to exercise the defaults
    // of the reader and of the writer.
    const QByteArray copy = R"([
        {"name":"All","groupId":"S0","orderNum":"1","isSystem":"1","systemGroupIndex":"0",
         "stockArr":[{"securityCode":"00700.HK","name":"Tencent","dataType":"10000"},
                     {"securityCode":"AAPL","name":"Apple","dataType":"20000"}]},
        {"groupId":"C1","orderNum":"2","isSystem":"0","systemGroupIndex":""}])";
    // The copy has to be in the store before initOptionalData runs, since that call builds the
    // groups from it. The type "3" and the key are the same ones the save below writes under.
    QVUserDataDBManager::userDBManager().insertCustomDataForType("3", "kCusAttributeKeyOptionalStock", copy);
    m.initOptionalData();
    ASSERT_EQ(m.groupModels().size(), 2);
    EXPECT_EQ(codes(m.groupModels()[0]->showStockMrr), QStringList({"00700.HK", "AAPL"}));
    EXPECT_TRUE(m.groupModels()[1]->stockArr.isEmpty()); // no "stockArr"
    // The all group is the very object held in the list, not a second copy of it, so a change
    // through either is seen through both.
    EXPECT_EQ(m.allGroup(), m.groupModels()[0]);
    EXPECT_TRUE(m.judgeCurrentStockIsExistInOptionalListWithCode("AAPL"));
    EXPECT_FALSE(m.judgeCurrentStockIsExistInOptionalListWithCode(""));

    // Overwrites the copy inserted above, so what is read back next is the manager's own output
    // and not the test's input.
    m.saveOptionalStocksToDB();
    const auto stored = QVUserDataDBManager::userDBManager().selectCustomDataForType("3", "kCusAttributeKeyOptionalStock");
    ASSERT_TRUE(stored);
    const QJsonArray array = QJsonDocument::fromJson(*stored).array();
    ASSERT_EQ(array.size(), 2);
    EXPECT_EQ(array[1].toObject().value("name").toString(), ""); // absent name stored as ""
    EXPECT_EQ(array[1].toObject().value("stockArr").toArray().size(), 0);
    EXPECT_EQ(array[0].toObject().value("stockArr").toArray()[1].toObject().value("name").toString(), "Apple");

    // An unreadable copy gives no groups.
    QVUserDataDBManager::userDBManager().insertCustomDataForType("3", "kCusAttributeKeyOptionalStock", "{not json");
    // This reads the store directly and returns the groups. The groups the manager already holds
    // are not examined here.
    EXPECT_TRUE(m.getOptionalDataFromDB().isEmpty());
}

// Pins both ends of the Hong Kong period to the minute: 08:00 and 18:30 still list Hong Kong
// first, 07:59 and 18:31 list the US first. Inside a market block the stored order is kept, so
// 00700.HK stays ahead of 09988.HK at every hour.
TEST(WatchlistModel, SmartSortFollowsTheHongKongDay)
{
    QVOptionalStocksManager& m = startSession();
    setAShareRight(true);
    m.uiComponets().setNeedSmartSort(true);
    // The stored order mixes the markets, with 600519.SH between the two Hong Kong stocks, so that
    // no expected result can come from simply leaving the list as it was.
    MemberOptStockGroup r = record("C1", "mine", 1);
    addStock(r, "AAPL", "20000");
    addStock(r, "00700.HK", "10000");
    addStock(r, "600519.SH", "30000");
    addStock(r, "09988.HK", "10000");
    const auto g = Group::groupWithData(r);
    struct Case {
        int h, m;
        QStringList shown;
    };
    const Case cases[] = {
        {18, 30, {"00700.HK", "09988.HK", "600519.SH", "AAPL"}},
        {18, 31, {"AAPL", "00700.HK", "09988.HK", "600519.SH"}},
        {7, 59, {"AAPL", "00700.HK", "09988.HK", "600519.SH"}},
        {8, 0, {"00700.HK", "09988.HK", "600519.SH", "AAPL"}},
    };
    for (const Case& c : cases) {
        setClock(c.h, c.m);
        // The shown list is computed at reload and does not follow the clock by itself. The same
        // group serves all four cases, which also shows that a previous block order has no
        // influence on the next.
        g->reloadShowStocks();
        EXPECT_EQ(codes(g->showStockMrr), c.shown) << c.h << ":" << c.m;
    }
    {
        // A server clock 20 times as fast: the shown 18:43:20 puts the US first, though the
        // tick-counted fields still stand at 18:24:20.
        qvtest::FastServerClock server;
        ASSERT_TRUE(server.run(QDateTime(QDate(2026, 12, 29), QTime(18, 0), QVTimestamper::beijingZone()), 60));
        // 18:24 lies before the 18:30 limit, so a sort based on these fields would put 00700.HK
        // first. The US-first result below therefore proves that the sort goes by the shown time.
        ASSERT_EQ(server.fields().time(), QTime(18, 24, 20));
        g->reloadShowStocks();
        EXPECT_EQ(codes(g->showStockMrr), (QStringList{"AAPL", "00700.HK", "09988.HK", "600519.SH"}));
    }
    m.uiComponets().setNeedSmartSort(false);
    g->reloadShowStocks();
    EXPECT_EQ(codes(g->showStockMrr), codes(g->stockArr));
    // With smart sort off the per-market list is emptied too, so no stale block is left beside the
    // plain stored order.
    EXPECT_TRUE(g->hkStockMrr.isEmpty());
}

// A group built from a server record: its name in the interface language, unknown markets left
// out, a code listed twice kept twice in the stored order and once in the map, and the two
// builders' rules for a cached security without a name.
TEST(WatchlistModel, GroupsFromServerRecords)
{
    startSession();
    setAShareRight(true);
    QVClientConfig& config = QVClientConfig::shareClientConfig();
    // The configuration is shared by the whole process, so the language is remembered here and put
    // back after the name cases.
    const qint64 language = config.localizedType();
    MemberOptStockGroup r = record("C7", "自选", 3);
    r.set_groupftname("自選");
    // Languages 0, 1 and 2 pick groupname, groupftname and groupenname. The last row shows the
    // fallback: with language 2 and an empty English name, groupname is used instead of a blank
    // title.
    struct NameCase {
        qint64 language;
        const char* english;
        const char* name;
    } names[] = {{0, "Mine", "自选"}, {1, "Mine", "自選"}, {2, "Mine", "Mine"}, {2, "", "自选"}};
    for (const NameCase& c : names) {
        config.setLocalizedType(c.language);
        r.set_groupenname(c.english);
        EXPECT_EQ(Group::groupWithData(r)->name, QString::fromUtf8(c.name)) << c.language << " " << c.english;
    }
    config.setLocalizedType(language);

    addStock(r, "00700.HK", "10000", "Tencent");
    addStock(r, "ZZZ1", "99999", "unknown market");
    addStock(r, "00700.HK", "10000", "Tencent");
    addStock(r, "AAPL", "20000", "Apple");
    const auto g = Group::groupWithData(r);
    EXPECT_EQ(g->groupId, "C7");
    EXPECT_EQ(g->orderNum, "3");
    // Four stocks go in and three come out: ZZZ1 is dropped for its data type 99999, while both
    // entries of 00700.HK keep their places.
    EXPECT_EQ(codes(g->stockArr), QStringList({"00700.HK", "00700.HK", "AAPL"}));
    // The map is keyed by code, so the two 00700.HK entries share one slot, which with AAPL makes
    // two. The sizes of stockArr and stockMap may therefore differ.
    EXPECT_EQ(g->stockMap.size(), 2);
    EXPECT_FALSE(g->containStockWithCode("ZZZ1"));
    EXPECT_FALSE(g->getStockitemWithSecuretyCode("MSFT"));

    // A security cached with a valid code and data type but no name: the refill leaves the name
    // empty, a new group takes the record's.
    const auto cached = QVDataCenter::shareInstance().getStockWithStockCode("00005.HK", "10000");
    ASSERT_TRUE(cached);
    cached->setName(QString());
    MemberOptStockGroup named = record("C8", "b", 4);
    addStock(named, "00005.HK", "10000", "HSBC");
    // Refills g from a record with another id. The stocks are replaced as a whole, not merged, so
    // 00700.HK and AAPL disappear.
    g->updateGroupWithData(named);
    EXPECT_EQ(codes(g->stockArr), QStringList({"00005.HK"}));
    EXPECT_EQ(g->groupId, "C7") << "the refill keeps the group's own fields";
    EXPECT_TRUE(cached->name().isEmpty());
    // The returned group is dropped on purpose; the call matters for its effect on the shared
    // security, whose empty name it fills.
    Group::groupWithData(named);
    EXPECT_EQ(cached->name(), "HSBC");
    // A record without stocks empties the group it refills.
    g->updateGroupWithData(record("C7", "自选", 3));
    EXPECT_TRUE(g->stockArr.isEmpty());
    EXPECT_TRUE(g->stockMap.isEmpty());
    EXPECT_TRUE(g->showStockMrr.isEmpty());
}

// A column sort under smart sort orders each market block and keeps the blocks' order; the stored
// order stays, and an empty key or order changes nothing.
TEST(WatchlistModel, ColumnSortWithinMarketBlocks)
{
    QVOptionalStocksManager& m = startSession();
    setAShareRight(true);
    m.uiComponets().setNeedSmartSort(true);
    // 10:00 falls in the Hong Kong period, so the Hong Kong block comes first in every case below,
    // whatever the sort direction.
    setClock(10, 0);
    MemberOptStockGroup r = record("C1", "mine", 1);
    addStock(r, "AAPL", "20000", "Apple");
    addStock(r, "00700.HK", "10000", "Tencent");
    addStock(r, "MSFT", "20000", "Microsoft");
    addStock(r, "00005.HK", "10000", "HSBC");
    const auto g = Group::groupWithData(r);
    // Names of its own, whatever the security master calls them.
    const QHash<QString, QPair<QString, QString>> quote{{"AAPL", {"190.5", "Apple"}},
                                                       {"00700.HK", {"388.2", "Tencent"}},
                                                       {"MSFT", {"41.07", "Microsoft"}},
                                                       {"00005.HK", {"--", "HSBC"}}};
    for (const auto& s : std::as_const(g->stockArr)) {
        // The price is stored under askPrice while the cases sort by sellPrice, so the column key
        // and the model key are two names that must lead to the same value.
        s->setValueForKey(quote.value(s->securityCode()).first, QStringLiteral("askPrice"));
        s->setName(quote.value(s->securityCode()).second);
    }
    const QStringList stored = codes(g->stockArr);
    // For sellPrice ascending, "--" ranks below 388.2, so 00005.HK leads its block, and MSFT at
    // 41.07 comes before AAPL at 190.5. Descending reverses each block but not the order of the
    // blocks.
    struct Case {
        const char* key;
        const char* order;
        QStringList shown;
    } cases[] = {
        {"sellPrice", "ASC", {"00005.HK", "00700.HK", "MSFT", "AAPL"}},
        {"sellPrice", "DESC", {"00700.HK", "00005.HK", "AAPL", "MSFT"}},
        {"name", "DESC", {"00700.HK", "00005.HK", "MSFT", "AAPL"}},
        {"name", "asc", {"00700.HK", "00005.HK", "MSFT", "AAPL"}}, // only "ASC" is ascending
        {"name", "ASC", {"00005.HK", "00700.HK", "AAPL", "MSFT"}},
        {"", "DESC", {"00005.HK", "00700.HK", "AAPL", "MSFT"}},    // no key: unchanged
        {"name", "", {"00005.HK", "00700.HK", "AAPL", "MSFT"}},    // no order: unchanged
    };
    for (const Case& c : cases) {
        // All cases sort the same group one after another. The last two expect the order left by
        // the name ASC case before them, so moving or inserting rows in the table changes what
        // they must show.
        g->sortWithKey(QString::fromLatin1(c.key), QString::fromLatin1(c.order));
        EXPECT_EQ(codes(g->showStockMrr), c.shown) << c.key << " " << c.order;
        EXPECT_EQ(codes(g->stockArr), stored);
    }
    m.uiComponets().setNeedSmartSort(false);
}

TEST(WatchlistModel, QueryThrottleOfOneSecond)
{
    QVOptionalStocksManager& m = startSession();
    QDateTime now = QDateTime(QDate(2026, 12, 16), QTime(10, 0), QTimeZone::utc());
    // The manager reads the time through a reference to now, so assigning to now moves its clock
    // without any real waiting.
    m.setClock([&] { return now; });
    QueryCounter counter;
    const QDateTime start = now;
    // Three requests within 600 ms are folded into one pending query. The later ones do not push
    // the deadline back: it stays at 1000 ms, counted from the first, and not at 1600 ms.
    for (int ms : {0, 300, 600}) {
        now = start.addMSecs(ms);
        m.delayRequestGroupsData();
    }
    EXPECT_EQ(counter.settle(), 0);
    EXPECT_EQ(m.queueDelayModel().fireDate(), start.addMSecs(1000));
    now = start.addMSecs(1000);
    // The delayed action is run by hand, because the test's clock moves without the real time that
    // a timer would need.
    m.queueDelayModel().delaySelector();
    EXPECT_EQ(counter.settle(), 1);

    // 1.5 s after that query: the next waits a whole second.
    now = start.addMSecs(2500);
    m.delayRequestGroupsData();
    EXPECT_EQ(counter.settle(), 1);
    // The wait is counted from the request, not from the last query: asked at 2500 ms, it is due
    // at 3500 ms, although the previous query at 1000 ms is already more than a second old.
    EXPECT_EQ(m.queueDelayModel().fireDate(), start.addMSecs(3500));
}

TEST(WatchlistModel, ServerWinsMergeKeepsObjectsById)
{
    QVOptionalStocksManager& m = startSession();
    setAShareRight(true);
    OptStockGroupQueryResponse first;
    *first.add_group() = record("A", "a", 1);
    *first.add_group() = record("C", "c", 2);
    // An answer is accepted when its request id was generated for this manager, its code is 0 and
    // it carries a payload. The rejected answers at the end each break one of these conditions.
    m.pbGroupOptionalListCallBack(answer(&m, 138, &first, 0, "__query"));
    ASSERT_EQ(m.groupModels().size(), 2);
    // The pointers are kept to compare identity later, not just content: others may hold a group
    // object across a refresh, so the merge has to update it in place.
    const auto heldA = m.groupModels()[0];
    const auto heldC = m.groupModels()[1];

    OptStockGroupQueryResponse second;
    // B is sent ahead of A although its order number is higher. A is still expected at index 0, so
    // the list is arranged by order number and not by arrival.
    MemberOptStockGroup b = record("B", "b", 2);
    MemberOptStockGroup a = record("A", "a2", 1);
    addStock(a, "00700.HK", "10000");
    *second.add_group() = b;
    *second.add_group() = a;
    int posted = 0;
    QObject observer;
    // Registered after the first answer, so the count covers the second answer and the rejected
    // ones, and has to stay at 1.
    QVSocketNotifyCenter::defaultCenter().addObserver(&observer, [&](const QVNotification&) { ++posted; },
                                                      QVOptionalStocksManager::kQuerySuccess);
    m.pbGroupOptionalListCallBack(answer(&m, 138, &second, 0, "__query"));
    ASSERT_EQ(m.groupModels().size(), 2);
    EXPECT_EQ(m.groupModels()[0], heldA);
    EXPECT_EQ(heldA->name, "a2");
    EXPECT_EQ(codes(heldA->stockArr), QStringList({"00700.HK"}));
    EXPECT_EQ(m.groupModels()[1]->groupId, "B");
    // C is gone from the list, which now holds A and B, yet a lookup by id still returns the same
    // object.
    EXPECT_EQ(m.getLocalGroupModelWithGroupId("C"), heldC);
    EXPECT_EQ(posted, 1);

    // A failed or empty answer, or another object's answer, changes nothing.
    QObject stranger;
    m.pbGroupOptionalListCallBack(answer(&m, 138, &second, 1, "__query"));
    m.pbGroupOptionalListCallBack(answer(&m, 138, nullptr, 0, "__query"));
    m.pbGroupOptionalListCallBack(answer(&stranger, 138, &first, 0, "__query"));
    // Had the stranger's answer been applied, C from the first response would stand here again.
    EXPECT_EQ(m.groupModels()[1]->groupId, "B");
    EXPECT_EQ(posted, 1);
}

TEST(WatchlistModel, ReordersByDragAndMenu)
{
    QVOptionalStocksManager& m = startSession();
    setAShareRight(true);
    QDateTime now = QDateTime(QDate(2026, 12, 16), QTime(10, 0), QTimeZone::utc());
    m.setClock([&] { return now; });
    // Builds a fresh group for each case, so moves don't add up. Mind the parameter order: the
    // system index comes first and the system flag second, the reverse of record().
    auto group = [](const char* index, const char* system, std::initializer_list<std::pair<const char*, const char*>> stocks) {
        MemberOptStockGroup r = record("G", "g", 1, system, index);
        for (const auto& [code, type] : stocks)
            addStock(r, code, type);
        return Group::groupWithData(r);
    };
    const std::initializer_list<std::pair<const char*, const char*>> abcd{
        {"00001.HK", "10000"}, {"00002.HK", "10000"}, {"00003.HK", "10000"}, {"00004.HK", "10000"}};
    // Both numbers are row positions, and to is where the stock ends up once the move is done:
    // dragging 0 to 2 turns 1, 2, 3, 4 into 2, 3, 1, 4.
    struct Drag {
        int from, to;
        QStringList stored;
    };
    m.uiComponets().setNeedSmartSort(false);
    const Drag drags[] = {{2, 0, {"00003.HK", "00001.HK", "00002.HK", "00004.HK"}},
                          {0, 2, {"00002.HK", "00003.HK", "00001.HK", "00004.HK"}},
                          {3, 3, {"00001.HK", "00002.HK", "00003.HK", "00004.HK"}}};
    for (const Drag& d : drags) {
        const auto g = group("", "0", abcd);
        m.moveStockWithStockIdx(d.from, d.to, g, g->showStockMrr);
        EXPECT_EQ(codes(g->stockArr), d.stored) << d.from << "->" << d.to;
    }
    // Command 0 moves the row to the top, 1 to the bottom, 2 one place up and 3 one place down.
    // For example, command 3 at row 1 swaps 00002.HK with 00003.HK.
    struct Menu {
        int command, index;
        QStringList stored;
    };
    // The first four cases are moves already at their limit, which have to leave the order alone
    // and not wrap around or run past the ends.
    const Menu menus[] = {{0, 0, {"00001.HK", "00002.HK", "00003.HK", "00004.HK"}},  // top of the first
                          {1, 3, {"00001.HK", "00002.HK", "00003.HK", "00004.HK"}},  // bottom of the last
                          {2, 0, {"00001.HK", "00002.HK", "00003.HK", "00004.HK"}},
                          {3, 3, {"00001.HK", "00002.HK", "00003.HK", "00004.HK"}},
                          {0, 2, {"00003.HK", "00001.HK", "00002.HK", "00004.HK"}},
                          {1, 0, {"00002.HK", "00003.HK", "00004.HK", "00001.HK"}},
                          {2, 2, {"00001.HK", "00003.HK", "00002.HK", "00004.HK"}},
                          {3, 1, {"00001.HK", "00003.HK", "00002.HK", "00004.HK"}}};
    for (const Menu& c : menus) {
        const auto g = group("", "0", abcd);
        m.moveStockWithType(c.command, c.index, g, g->showStockMrr);
        EXPECT_EQ(codes(g->stockArr), c.stored) << c.command << " at " << c.index;
    }
    // A list's rows may hold other objects for the group's stocks (built before a query answer
    // refilled the group): the moves go by the stocks they stand for.
    const auto copiesOf = [](const Group::Stocks& stocks) {
        Group::Stocks out;
        for (const auto& s : stocks) {
            // A new object with the same code and data type, made outside the data center, so that
            // any match by pointer between rows and group would fail.
            auto copy = std::make_shared<QVStockModel>();
            copy->setSecurityCodeDataType(s->securityCode(), s->dataType());
            out << copy;
        }
        return out;
    };
    for (const Menu& c : menus) {
        const auto g = group("", "0", abcd);
        m.moveStockWithType(c.command, c.index, g, copiesOf(g->showStockMrr));
        EXPECT_EQ(codes(g->stockArr), c.stored) << "rows of copies: " << c.command << " at " << c.index;
    }
    for (const Drag& d : drags) {
        const auto g = group("", "0", abcd);
        m.moveStockWithStockIdx(d.from, d.to, g, copiesOf(g->showStockMrr));
        EXPECT_EQ(codes(g->stockArr), d.stored) << "rows of copies: " << d.from << "->" << d.to;
    }

    // Smart sort on, Hong Kong hours: the all group moves by code.
    m.uiComponets().setNeedSmartSort(true);
    setClock(10, 0);
    // The stored order starts with AAPL but the shown one ends with it, so a row's position
    // differs between the two lists: shown row 1, 00002.HK, is stored at index 2.
    const auto all = group("0", "1", {{"AAPL", "20000"}, {"00001.HK", "10000"}, {"00002.HK", "10000"}, {"600519.SH", "30000"}});
    EXPECT_EQ(codes(all->showStockMrr), QStringList({"00001.HK", "00002.HK", "600519.SH", "AAPL"}));
    // The row indexes refer to the shown list. 00002.HK is placed just before 00001.HK in the
    // stored list, and AAPL keeps its first place there; using the indexes on the stored list
    // would have moved 00001.HK instead.
    m.moveStockWithStockIdx(1, 0, all, all->showStockMrr);
    EXPECT_EQ(codes(all->stockArr), QStringList({"AAPL", "00002.HK", "00001.HK", "600519.SH"}));
}

TEST(WatchlistModel, OrderUploadsGoOutAtOnceUnlessOneIsPending)
{
    QVOptionalStocksManager& m = startSession();
    m.uiComponets().setNeedSmartSort(false);
    QDateTime now = QDateTime(QDate(2026, 12, 16), QTime(10, 0), QTimeZone::utc());
    m.setClock([&] { return now; });
    int uploads = 0;
    QObject counter;
    // With no connection each upload attempt ends in a failure notification, so counting those of
    // type kSortStocks counts the attempts.
    QVSocketNotifyCenter::defaultCenter().addObserver(
        &counter,
        [&](const QVNotification& n) {
            if (QVSocketNotifyCenter::objectOf(n).toMap().value(QStringLiteral("requestMsgType")).toInt() ==
                QVOptionalStocksManager::kSortStocks)
                ++uploads;
        },
        QVOptionalStocksManager::kRequestFailed);
    const auto settle = [&] {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        return uploads;
    };
    auto groupOf = [](const char* id) {
        MemberOptStockGroup r = record(id, "g", 1);
        for (const char* code : {"00001.HK", "00002.HK", "00003.HK"})
            addStock(r, code, "10000");
        return Group::groupWithData(r);
    };
    const auto a = groupOf("C1");
    const auto b = groupOf("C2");

    // Moves that change nothing upload nothing.
    m.moveStockWithType(2, 0, a, a->showStockMrr);
    m.moveStockWithType(0, 0, a, a->showStockMrr);
    m.moveStockWithType(3, 2, a, a->showStockMrr);
    m.moveStockWithType(1, 2, a, a->showStockMrr);
    // Dropping a row on its own place counts as no change, just like the four menu moves at the
    // ends of the three-row list above.
    m.moveStockWithStockIdx(2, 2, a, a->showStockMrr);
    EXPECT_EQ(settle(), 0);

    // Two reorders of one group a second apart: both go out at once.
    m.moveStockWithType(3, 0, a, a->showStockMrr);
    EXPECT_EQ(settle(), 1);
    now = now.addSecs(1);
    // This puts the group back in its initial order and still uploads: a move is compared with the
    // order just before it, not with the one the group started from.
    m.moveStockWithType(3, 0, a, a->showStockMrr);
    EXPECT_EQ(settle(), 2);
    EXPECT_FALSE(m.sortDelayModel().isDelaying());

    // While an upload is pending, the newest group's upload takes its place and goes out once.
    m.sortDelayModel().setDate(now);
    // Starts a 20 second wait by hand to stand in for a pending upload. It is due at 10:00:21 on
    // the test's clock.
    m.sortDelayModel().beginDelayAction(20);
    now = now.addSecs(5);
    // Both moves really change their group's order, so each would upload at once if nothing were
    // pending.
    m.moveStockWithType(0, 2, a, a->showStockMrr);
    m.moveStockWithType(0, 2, b, b->showStockMrr);
    EXPECT_EQ(settle(), 2);
    ASSERT_TRUE(m.sortDelayModel().isDelaying());
    // Five seconds of the 20 have passed, which leaves 15. The two moves replaced what is to be
    // sent without restarting the wait.
    EXPECT_EQ(m.sortDelayModel().fireDate(), now.addSecs(15));
    m.sortDelayModel().delaySelector();
    // Two groups were moved during the wait, but the total rises by one only.
    EXPECT_EQ(settle(), 3);
}

TEST(WatchlistModel, RealTimeMapAndAShareFilter)
{
    QVOptionalStocksManager& m = startSession();
    MemberOptStockGroup all = record("S0", "all", 1, "1", "0");
    // An index placed ahead of the stocks, to show that it neither enters the real-time map nor
    // uses up one of its 20 places.
    addStock(all, "HSI.HK", "10001");
    // Codes are padded to five digits, 00001.HK to 00024.HK, four more than the map takes.
    for (int i = 1; i <= 24; ++i)
        addStock(all, QStringLiteral("%1.HK").arg(i, 5, 10, QLatin1Char('0')).toLatin1().constData(), "10000");
    addStock(all, "600519.SH", "30000");
    OptStockGroupQueryResponse list;
    *list.add_group() = all;
    *list.add_group() = record("S3", "A", 2, "1", "3");
    // The right is withdrawn before the answer arrives, so the groups are built and filtered
    // without it from the start.
    setAShareRight(false);
    m.pbGroupOptionalListCallBack(answer(&m, 138, &list, 0, "__query"));
    // The first 20 Hong Kong stocks in list order are taken. If HSI.HK had counted, the map would
    // end at 00019.HK instead of 00020.HK.
    ASSERT_EQ(m.realTimeStockMap().size(), 20);
    EXPECT_FALSE(m.realTimeStockMap().contains("HSI.HK"));
    EXPECT_TRUE(m.realTimeStockMap().contains("00020.HK"));
    EXPECT_FALSE(m.realTimeStockMap().contains("00021.HK"));

    // Without the right: no A-share group, no A-share stock shown; the stored list keeps it.
    const auto groups = m.getGroupModels();
    // Two groups were received; S3 is held back here, which leaves the all group.
    ASSERT_EQ(groups.size(), 1);
    EXPECT_FALSE(codes(groups[0]->showStockMrr).contains("600519.SH"));
    EXPECT_TRUE(codes(groups[0]->stockArr).contains("600519.SH"));
    setAShareRight(true);
    // A change of the right doesn't touch lists already shown, so the group has to be reloaded
    // before 600519.SH appears. It can return without a new query because stockArr kept it.
    groups[0]->reloadShowStocks();
    EXPECT_TRUE(codes(groups[0]->showStockMrr).contains("600519.SH"));
    EXPECT_EQ(m.getPositionGroupModel(), nullptr);
}

TEST(WatchlistModel, RequestTexts)
{
    QVStockItem named = QVStockItem::itemWithCode(QStringLiteral("00700.HK"), QStringLiteral("Tencent"), QStringLiteral("10000"));
    QVStockItem unnamed = QVStockItem::itemWithCode(QStringLiteral("AAPL"), QString(), QStringLiteral("20000"));
    // Text A leaves an empty name empty but keeps both separators, so the number of fields stays
    // at three.
    EXPECT_EQ(QVOptionalStocksManager::stockTextA({named, unnamed}), "00700.HK|Tencent|10000;AAPL||20000");
    // Text B differs only for a nameless stock, where the code is repeated in place of the name.
    EXPECT_EQ(QVOptionalStocksManager::stockTextB({named, unnamed}), "00700.HK|Tencent|10000;AAPL|AAPL|20000");
    EXPECT_EQ(QVOptionalStocksManager::stockTextA({}), "");
    // Text C carries no name; its third field is the position in the list, counted from 1.
    EXPECT_EQ(QVOptionalStocksManager::stockTextC({stock("00700.HK", "10000"), stock("AAPL", "20000")}),
              "00700.HK|10000|1;AAPL|20000|2");
}

} // namespace
