// The stock remark cache against the local back end: loading, saving, deleting, undoing a change
// the server refused, and dropping answers of a session that has ended.
#include "tests/data/MemberBackendFixture.h"

#include "core/base/QVNotificationCenter.h"
#include "data/security/QVStockItem.h"
#include "data/member/QVStockRemarkCache.h"
#include "data/session/UserModel.h"

namespace {

class StockRemarks : public membertest::BackendFixture {
protected:
    void SetUp() override
    {
        membertest::BackendFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(openSession(QStringLiteral("sid-remarks")));
        httptest::waitFor([] { return true; });
        session = std::make_unique<httptest::FakeSession>(QStringLiteral("sid-remarks"));
        QVNotificationCenter::defaultCenter().addObserver(
            &watcher, QVStockRemarkCache::KStockRemarkChangedNotification,
            [this](const QVNotification& n) { posted.append(n.userInfo.value(QStringLiteral("object"))); });
    }
    void TearDown() override
    {
        session.reset();
        membertest::BackendFixture::TearDown();
    }
    QJsonObject serverRemarks()
    {
        return backend.control(QStringLiteral("/member/remarks"), {{QStringLiteral("sid"), session->sid}})
            .value(u"remarks")
            .toObject();
    }
    int querySeen() { return seen(QVStockRemarkCache::kQueryPath).isEmpty() ? 0 : 1; }

    QVStockItem tencent = QVStockItem::itemWithCode(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股"), QStringLiteral("10000"));
    QVStockItem apple = QVStockItem::itemWithCode(QStringLiteral("AAPL"), QStringLiteral("APPLE"), QStringLiteral("20000"));
    std::unique_ptr<httptest::FakeSession> session;
    QObject watcher;
    QVariantList posted;
};

} // namespace

TEST_F(StockRemarks, SavesLoadsAndDeletesThroughTheServer)
{
    {
        QVStockRemarkCache cache;
        EXPECT_TRUE(cache.stockRemarkName(QStringLiteral("00700.HK")).isNull()); // starts the full load
        EXPECT_TRUE(cache.loadedRemarkData());
        QList<bool> results;
        cache.requestSaveStockRemarkInfo(QStringLiteral("鹅厂"), QStringLiteral("长期持有"), tencent,
                                         [&](bool ok) { results << ok; });
        // The change shows at once, before the server answered.
        EXPECT_EQ(cache.stockRemarkName(QStringLiteral("00700.HK")), u"鹅厂");
        EXPECT_EQ(posted.value(0).toString(), u"00700.HK");
        cache.requestSaveStockRemarkInfo(QStringLiteral("Apple"), QString(), apple, [&](bool ok) { results << ok; });
        EXPECT_TRUE(cache.stockRemarkNote(QStringLiteral("AAPL")).isNull());
        ASSERT_TRUE(membertest::waitFor([&] { return results.size() == 2; }));
        EXPECT_EQ(results, (QList<bool>{true, true}));
        const QJsonObject stored = serverRemarks();
        EXPECT_EQ(stored[u"00700.HK"][u"remark"].toString(), u"鹅厂");
        EXPECT_EQ(stored[u"00700.HK"][u"stockDesc"].toString(), u"长期持有");
        EXPECT_EQ(stored[u"00700.HK"][u"dataType"].toString(), u"10000");
    }
    // A new cache (as after a restart) loads every remark and announces the load without a code.
    QVStockRemarkCache cache;
    posted.clear();
    cache.reqestStockRemarkInfo();
    ASSERT_TRUE(membertest::waitFor([&] { return !posted.isEmpty(); }));
    EXPECT_FALSE(posted.first().isValid());
    EXPECT_EQ(cache.stockRemarkNote(QStringLiteral("00700.HK")), u"长期持有");

    // Saving an empty name and no note deletes the remark.
    posted.clear();
    QList<bool> results;
    cache.requestSaveStockRemarkInfo(QStringLiteral(""), QString(), tencent, [&](bool ok) { results << ok; });
    EXPECT_TRUE(cache.stockRemarkName(QStringLiteral("00700.HK")).isNull());
    EXPECT_EQ(posted, QVariantList{QStringLiteral("00700.HK")});
    ASSERT_TRUE(membertest::waitFor([&] { return results.size() == 1; }));
    EXPECT_TRUE(results.first());
    EXPECT_FALSE(serverRemarks().contains(u"00700.HK"));
    EXPECT_FALSE(seen(QVStockRemarkCache::kDeletePath).isEmpty());
}

TEST_F(StockRemarks, ARefusedOrFailedChangeIsUndoneAndReported)
{
    QVStockRemarkCache cache;
    QList<bool> results;
    cache.requestSaveStockRemarkInfo(QStringLiteral("Old"), QString(), tencent, [&](bool ok) { results << ok; });
    ASSERT_TRUE(membertest::waitFor([&] { return results.size() == 1; }));
    // The first use also loads every remark; let that answer land before counting notifications.
    ASSERT_TRUE(membertest::waitFor([&] { return cache.loadedRemarkData(); }));
    membertest::settle(100);

    struct Case {
        QString path;
        QJsonObject fault;
        bool isDelete;
    };
    const Case cases[] = {
        {QVStockRemarkCache::kAddPath, {{"respCode", "5001"}, {"respMsg", "refused"}, {"once", true}}, false},
        {QVStockRemarkCache::kAddPath, {{"status", 500}, {"body", "oops"}, {"once", true}}, false},
        {QVStockRemarkCache::kDeletePath, {{"respCode", "5001"}, {"once", true}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        QJsonObject fault = c.fault;
        fault.insert(QStringLiteral("path"), c.path);
        backend.control(QStringLiteral("/http/fault"), fault);
        results.clear();
        posted.clear();
        if (c.isDelete)
            cache.reqestDeleteStockRemarkInfo(tencent, [&](bool ok) { results << ok; });
        else
            cache.requestSaveStockRemarkInfo(QStringLiteral("New"), QStringLiteral("n"), tencent,
                                             [&](bool ok) { results << ok; });
        ASSERT_TRUE(membertest::waitFor([&] { return results.size() == 1; }));
        EXPECT_FALSE(results.first());
        // Back to what the server still holds, and the screens are told twice (change, undo).
        EXPECT_EQ(cache.stockRemarkName(QStringLiteral("00700.HK")), u"Old");
        EXPECT_TRUE(cache.stockRemarkNote(QStringLiteral("00700.HK")).isEmpty());
        EXPECT_EQ(posted.size(), 2);
    }
}

TEST_F(StockRemarks, AnswersOfAnEndedSessionNeverReachTheNextUser)
{
    QList<bool> results;
    {
        // This cache goes away with its own answers: only the one below is under test, and a
        // list answer of this one still on its way must not be counted against it.
        QVStockRemarkCache cache;
        cache.requestSaveStockRemarkInfo(QStringLiteral("A's remark"), QString(), tencent, [&](bool ok) { results << ok; });
        ASSERT_TRUE(membertest::waitFor([&] { return results.size() == 1; }));
    }

    // A's full load and a refused save are still under way when A logs out.
    backend.control(QStringLiteral("/http/fault"),
                    {{"path", QVStockRemarkCache::kAddPath}, {"respCode", "5001"}, {"once", true}});
    QVStockRemarkCache fresh;
    fresh.reqestStockRemarkInfo();
    fresh.requestSaveStockRemarkInfo(QStringLiteral("late"), QString(), apple, [&](bool ok) { results << ok; });
    fresh.sessionDidEnd();
    EXPECT_FALSE(fresh.loadedRemarkData());
    posted.clear();
    session->sid = QStringLiteral("sid-user-b");
    membertest::settle(600);
    // Nothing of A arrived: no completion, no notification, no remark of A in B's memory.
    EXPECT_EQ(results.size(), 1);
    EXPECT_TRUE(posted.isEmpty());
    EXPECT_TRUE(fresh.stockRemarkName(QStringLiteral("00700.HK")).isNull());
    EXPECT_TRUE(fresh.stockRemarkName(QStringLiteral("AAPL")).isNull());
}

TEST_F(StockRemarks, InvalidSecuritiesAndCodesDoNothing)
{
    QVStockRemarkCache cache;
    const QVStockItem noType = QVStockItem::itemWithCode(QStringLiteral("00700.HK"), QString(), QString());
    cache.requestSaveStockRemarkInfo(QStringLiteral("x"), QStringLiteral("y"), noType);
    cache.reqestDeleteStockRemarkInfo(noType);
    EXPECT_TRUE(posted.isEmpty());
    EXPECT_TRUE(cache.stockRemarkName(QString()).isNull());
    // After the memory is emptied the next read asks the server again.
    membertest::settle(200);
    cache.cleanCacheInRAM();
    EXPECT_FALSE(cache.loadedRemarkData());
    cache.stockRemarkName(QStringLiteral("00700.HK"));
    EXPECT_TRUE(cache.loadedRemarkData());
}
