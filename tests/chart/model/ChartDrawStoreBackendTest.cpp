// The chart modules' drawing store: time-sharing drawings kept for one trading day and five-day
// drawings while their days are shown (in the user database), K-line drawings on the member
// service with one save in flight, and edits passed between modules of the same security and
// chart type. Each "module" here is a store with a list standing in for its chart.
#include "chart/model/QVChartDrawStore.h"
#include "data/storage/QVUserDataDBManager.h"
#include "data/storage/StorageContext.h"
#include "tests/support/TradeBackendFixture.h"

#include <QJsonArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A chart of one type holding drawings.
struct FakeChart {
    qint64 type = 0;
    qv::DrawItemList items;
    QString timestamp = QStringLiteral("202612160930");
    QStringList days;
    int sets = 0;

    qv::ChartDrawStore::Chart chart()
    {
        qv::ChartDrawStore::Chart c;
        c.chartType = type;
        c.items = [this] { return items; };
        c.setItems = [this](const qv::DrawItemList& list) {
            items = list;
            ++sets;
        };
        c.cleanDrawingViews = [this] {
            items.removeIf([](const auto& i) { return i->spotsArray.isEmpty(); });
        };
        c.firstMinuteTimestamp = [this] { return timestamp; };
        c.dayDates = [this] { return days; };
        return c;
    }
};

std::shared_ptr<QVKDrawItem> drawingAt(qint64 type, qint64 chartType, const QStringList& xs)
{
    auto item = QVKDrawItem::create();
    item->drawType = type;
    item->chartType = chartType;
    item->stockCode = QStringLiteral("00700.HK");
    item->dataType = QStringLiteral("10000");
    item->techIdxType = QVKDrawItem::kMainTechIdxType;
    for (const QString& x : xs) {
        Spot s;
        s.set_x(x.toStdString());
        s.set_y("380.000");
        item->spotsArray << s;
    }
    return item;
}

class ChartDrawStoreBackend : public qvtest::TradeBackendFixture {
protected:
    QTemporaryDir dir;

    void SetUp() override
    {
        qvtest::TradeBackendFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(dir.isValid());
        QVUserDataDBManager::resetForTesting();
        qv::StorageContext context;
        const QString folder = dir.filePath(QStringLiteral("support"));
        context.applicationSupportPath = [folder] { return folder; };
        context.memberNumber = [] { return QStringLiteral("80000001"); };
        qv::StorageContext::install(context);
        QVUserDataDBManager::userDBManager().loadDatabase();
        ASSERT_TRUE(QVUserDataDBManager::userDBManager().hasLoad());
    }
    void TearDown() override
    {
        if (backend.isRunning())
            EXPECT_EQ(backend.controlGet(QStringLiteral("/socket/unhandled")).value(u"unhandled").toArray(), QJsonArray());
        QVUserDataDBManager::resetForTesting();
        qv::StorageContext::resetForTesting();
        qvtest::TradeBackendFixture::TearDown();
    }

    std::unique_ptr<qv::ChartDrawStore> module(FakeChart& chart)
    {
        auto store = std::make_unique<qv::ChartDrawStore>();
        store->setSupportKDraw(true);
        store->setStock(QStringLiteral("00700.HK"), QStringLiteral("10000"));
        store->setChart(chart.chart());
        return store;
    }
    // Requests of a type the back end received since it started.
    int received(int type)
    {
        int total = 0;
        for (const QJsonValue& v : backend.controlGet(QStringLiteral("/socket/rates")).value(u"rates").toArray())
            if (v.toObject().value(u"requestMsgType").toInt() == type)
                total += v.toObject().value(u"total").toInt();
        return total;
    }
    static std::optional<QVariantMap> storedTime()
    {
        std::optional<QVariantMap> time;
        QVUserDataDBManager::userDBManager().selectKTimeDrawData(QStringLiteral("00700.HK"), &time, nullptr, nullptr, 0);
        return time;
    }
    static std::optional<QVariantList> storedFiveDay()
    {
        std::optional<QVariantList> five;
        QVUserDataDBManager::userDBManager().selectKTimeDrawData(QStringLiteral("00700.HK"), nullptr, &five, nullptr, 1);
        return five;
    }
};

int messagesIn(const std::optional<QVariantMap>& stored)
{
    return stored ? int(qv::ChartDrawStore::messagesFromStore(stored->value(QStringLiteral("data")).toList()).size()) : -1;
}

} // namespace

TEST_F(ChartDrawStoreBackend, TimeSharingDrawingsLastOneTradingDayAndTheirDeletionReachesTheOtherModules)
{
    FakeChart a, b;
    auto first = module(a);
    auto second = module(b);
    a.timestamp = QStringLiteral("202612150930");
    a.items = {drawingAt(1, 0, {QStringLiteral("0930"), QStringLiteral("1000")})};
    first->drawViewDragFinished();
    ASSERT_TRUE(storedTime());
    EXPECT_EQ(storedTime()->value(QStringLiteral("date")).toString(), QStringLiteral("202612150930"));
    ASSERT_EQ(b.items.size(), 1) << "the edit reached the other module";
    EXPECT_NE(b.items[0], a.items[0]) << "as a copy";

    // The next day: the stored drawings are gone and the column is NULL.
    FakeChart today;
    auto third = module(today);
    third->reqKTimeDrawData();
    EXPECT_TRUE(today.items.isEmpty());
    EXPECT_FALSE(storedTime()) << "the time-sharing column is cleared";

    // Three drawings of today; deleting one rewrites the other two and leaves the others alone.
    a.timestamp = b.timestamp = QStringLiteral("202612160930");
    a.items = {drawingAt(1, 0, {"0930", "1000"}), drawingAt(4, 0, {"1010"}), drawingAt(9, 0, {"1020"})};
    first->drawViewDragFinished();
    ASSERT_EQ(b.items.size(), 3);
    const int setsBefore = b.sets;
    const auto gone = a.items.takeFirst();
    first->timeChartDeleteDraws({gone});
    EXPECT_EQ(messagesIn(storedTime()), 2);
    EXPECT_EQ(b.sets, setsBefore) << "deleting one of three tells no one";
    // The last two go: the column is cleared and the other module empties.
    a.items.clear();
    first->timeChartDeleteDraws({gone});
    EXPECT_FALSE(storedTime());
    EXPECT_TRUE(b.items.isEmpty());
    // A module's own post is ignored, and so is one of another security or chart type.
    a.items = {drawingAt(1, 0, {"0930", "1000"})};
    FakeChart week;
    week.type = 3;
    auto weekly = module(week);
    second->setStock(QStringLiteral("00005.HK"), QStringLiteral("10000"));
    const int ownSets = a.sets;
    first->_syncDrawInfoToOtherKlineTimeCharts();
    EXPECT_EQ(a.sets, ownSets);
    EXPECT_TRUE(b.items.isEmpty());
    EXPECT_EQ(week.sets, 0);
}

TEST_F(ChartDrawStoreBackend, FiveDayDrawingsWhoseDaysLeftAreDropped)
{
    FakeChart five;
    five.type = 1;
    five.days = {QStringLiteral("20261210"), QStringLiteral("20261211"), QStringLiteral("20261214"),
                 QStringLiteral("20261215"), QStringLiteral("20261216")};
    auto store = module(five);
    five.items = {drawingAt(1, 1, {"202612090930", "202612141000"}), drawingAt(4, 1, {"202612151000"}),
                  drawingAt(9, 1, {"2026121"})};
    store->reqSaveKTimeDrawData();
    ASSERT_TRUE(storedFiveDay());
    ASSERT_EQ(storedFiveDay()->size(), 3);
    store->reqKTimeDrawData();
    ASSERT_EQ(five.items.size(), 1) << "a day gone and a text of 8 characters or fewer drop";
    EXPECT_EQ(five.items[0]->drawType, 4);
    ASSERT_TRUE(storedFiveDay());
    EXPECT_EQ(storedFiveDay()->size(), 1) << "the stored list is rewritten without them";
    // Its day leaves too: the column becomes NULL.
    five.days.removeAll(QStringLiteral("20261215"));
    store->reqKTimeDrawData();
    EXPECT_TRUE(five.items.isEmpty());
    EXPECT_FALSE(storedFiveDay());
}

TEST_F(ChartDrawStoreBackend, KLineDrawingsSyncBetweenModulesOfTheSameChartType)
{
    FakeChart dayA, dayB, week;
    dayA.type = dayB.type = 2;
    week.type = 3;
    auto a = module(dayA);
    auto b = module(dayB);
    auto w = module(week);
    // Deleting a drawing the server never stored sends nothing.
    dayA.items = {drawingAt(1, 2, {"20261201", "20261210"})};
    const auto unsaved = dayA.items.takeFirst();
    a->klineChartDeleteDraws({unsaved});

    dayA.items = {drawingAt(1, 2, {"20261201", "20261210"}), drawingAt(3, 2, {"20261203", "20261208"})};
    a->drawViewDragFinished();
    EXPECT_TRUE(a->kDrawSaveReqing());
    ASSERT_TRUE(waitFor([&] { return dayB.items.size() == 2; }, 15000)) << "the other day chart reloads after the save";
    ASSERT_TRUE(waitFor([&] { return dayA.items.size() == 2 && dayA.items[0]->pId != 0; }, 15000));
    EXPECT_FALSE(a->kDrawSaveReqing());
    for (const auto& item : dayB.items)
        EXPECT_NE(item->pId, 0) << "with the server's ids";
    EXPECT_EQ(week.sets, 0) << "the week chart is not touched";
    EXPECT_EQ(received(89), 0) << "no delete went out for the unsaved drawing";

    // A stored drawing deleted: request 89, then the other module follows.
    const auto removed = dayA.items.takeFirst();
    a->klineChartDeleteDraws({removed});
    ASSERT_TRUE(waitFor([&] { return dayB.items.size() == 1; }, 15000));
    EXPECT_EQ(received(89), 1);
}

// A day chart shown before the platform connection is up (a start with the module restored) asks
// for its drawings in vain; it asks again once the connection is ready, and only then.
TEST_F(ChartDrawStoreBackend, KLineDrawingsAskedBeforeThePlatformIsReadyComeOnceItIs)
{
    FakeChart saved;
    saved.type = 2;
    auto writer = module(saved);
    saved.items = {drawingAt(1, 2, {"20261201", "20261210"})};
    writer->reqSaveKTimeDrawData();
    ASSERT_TRUE(waitFor([&] { return !writer->kDrawSaveReqing() && saved.items[0]->pId != 0; }, 15000));
    writer.reset();

    FakeChart day;
    day.type = 2;
    auto store = module(day);
    const int before = received(87);
    sockets->setPtInited(false);
    store->reqKTimeDrawData();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    sockets->setPtInited(true);
    EXPECT_EQ(day.sets, 0);
    QVNotificationCenter::defaultCenter().postNotification(qv::ChartDrawStore::kPlatformReadyNotification);
    ASSERT_TRUE(waitFor([&] { return day.items.size() == 1 && day.items[0]->pId != 0; }, 15000))
        << "the drawings come once the connection is ready";
    EXPECT_EQ(received(87), before + 1);
    // Another notice later, with no query waiting, sends nothing: the next query is the chart's own.
    QVNotificationCenter::defaultCenter().postNotification(qv::ChartDrawStore::kPlatformReadyNotification);
    store->reqKTimeDrawData();
    ASSERT_TRUE(waitFor([&] { return received(87) == before + 2; }, 15000));
    QCoreApplication::processEvents();
    EXPECT_EQ(received(87), before + 2);
}

TEST_F(ChartDrawStoreBackend, AKLineSaveRefusedOrUnansweredEndsAndTheSaveAskedMeanwhileGoesOut)
{
    FakeChart day;
    day.type = 2;
    auto store = module(day);
    std::function<void()> timeout;
    store->armTimeout = [&timeout](int ms, std::function<void()> fire) {
        EXPECT_EQ(ms, 10000);
        timeout = std::move(fire);
    };
    day.items = {drawingAt(1, 2, {"20261201", "20261210"})};

    // Refused: the in-flight flag clears, and the save asked for meanwhile is sent once.
    backend.control(QStringLiteral("/socket/next-code"),
                    {{QStringLiteral("requestMsgType"), 90}, {QStringLiteral("code"), 30009}});
    store->reqSaveKTimeDrawData();
    store->reqSaveKTimeDrawData();
    store->reqSaveKTimeDrawData();
    EXPECT_TRUE(store->kDrawSavePending());
    ASSERT_TRUE(waitFor([&] { return received(90) == 2; }, 15000)) << "the refused save and one more";
    ASSERT_TRUE(waitFor([&] { return !store->kDrawSaveReqing() && day.items[0]->pId != 0; }, 15000));
    EXPECT_EQ(received(90), 2);

    // Stalled: no answer; after 10 s the flag clears and the waiting save goes out.
    backend.control(QStringLiteral("/socket/stall"), {{QStringLiteral("channel"), 0}, {QStringLiteral("stall"), true}});
    day.items << drawingAt(4, 2, {"20261205"});
    store->reqSaveKTimeDrawData();
    ASSERT_TRUE(waitFor([&] { return received(90) == 3; }, 15000));
    store->reqSaveKTimeDrawData();
    EXPECT_TRUE(store->kDrawSaveReqing());
    EXPECT_EQ(received(90), 3) << "one save at a time";
    backend.control(QStringLiteral("/socket/stall"), {{QStringLiteral("channel"), 0}, {QStringLiteral("stall"), false}});
    ASSERT_TRUE(timeout);
    timeout();
    ASSERT_TRUE(waitFor([&] { return received(90) == 4; }, 15000));
    ASSERT_TRUE(waitFor([&] { return !store->kDrawSaveReqing() && day.items.size() == 2 && day.items[1]->pId != 0; }, 15000));
    // And later saves go out again.
    store->reqSaveKTimeDrawData();
    ASSERT_TRUE(waitFor([&] { return received(90) == 5; }, 15000));
}

// After a save the day chart reads its drawings back for their ids. The drawing the user just
// placed and still has selected stays the chart's own record (the edit bar and its view hold it):
// it takes its id and keeps its selection and its note edit, so the bar's next style reaches the
// drawing on the chart. A drawing already stored keeps its record as well.
TEST_F(ChartDrawStoreBackend, AKLineSaveReadBackKeepsTheChartsOwnRecords)
{
    FakeChart day;
    day.type = 2;
    auto store = module(day);
    const auto stored = drawingAt(3, 2, {"20261203", "20261208"});
    day.items = {stored};
    store->reqSaveKTimeDrawData();
    ASSERT_TRUE(waitFor([&] { return !store->kDrawSaveReqing() && day.items.size() == 1 && day.items[0]->pId != 0; },
                        15000));
    const auto storedNow = day.items[0];
    const qint64 storedId = storedNow->pId;

    const auto placed = drawingAt(11, 2, {"20261201"});
    Tag tag;
    tag.set_content("备注");
    tag.set_textsize("12");
    placed->tagsArray << tag;
    placed->selected = true;
    placed->editing = true;
    day.items << placed;
    const int setsBefore = day.sets;
    store->drawViewDragFinished();
    ASSERT_TRUE(waitFor([&] { return day.sets > setsBefore && !store->kDrawSaveReqing(); }, 15000));
    ASSERT_EQ(day.items.size(), 2);
    EXPECT_EQ(day.items[0].get(), storedNow.get()) << "the stored drawing keeps its record";
    EXPECT_EQ(day.items[0]->pId, storedId);
    ASSERT_EQ(day.items[1].get(), placed.get()) << "the placed drawing keeps its record";
    EXPECT_NE(placed->pId, 0) << "with the server's id";
    EXPECT_NE(placed->pId, storedId);
    EXPECT_TRUE(placed->selected);
    EXPECT_TRUE(placed->editing);
    EXPECT_FALSE(storedNow->selected);
}
