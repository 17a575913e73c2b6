// K-line drawings on the back end: kept per account, so that a member's later logins and other
// terminals find them; a save stands for the whole set of its chart; a delete touches only the
// caller's own drawings.
#include "backend/BackendServer.h"
#include "core/env/CipherSettings.h"
#include "core/socket/SocketFrameCodec.h"
#include "core/socket/SocketFrameReader.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/member_settings.pb.h"
#include "tests/support/BackendProcess.h"
#include "tests/support/BackendServerFixture.h"
#include "tests/support/BuildPaths.h"

#include <QDir>
#include <QFile>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace backend;

namespace {

// Saves, queries and deletes drawings over the encrypted platform socket, as a terminal would. Who
// is asking is decided by the session id sent with a request, so one connection can speak for
// several logins and accounts.
class ChartDrawingsBackend : public qvtest::BackendServerFixture {
protected:
    std::unique_ptr<QSslSocket> platform;
    qv::SocketFrameReader reader;
    // Counts up with each request, so that no two requests of a test carry the same id.
    int nextId = 1;

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(startServer());
        platform = connectTo(server->ports().platform);
        ASSERT_TRUE(platform->isEncrypted());
        // Two logins of one member, one of another.
        server->sessions().bind(QStringLiteral("sid-a1"), QStringLiteral("80000001"));
        // Bound to the same member number as the session before it. This pair is what shows that
        // drawings belong to the account and not to the login.
        server->sessions().bind(QStringLiteral("sid-a2"), QStringLiteral("80000001"));
        server->sessions().bind(QStringLiteral("sid-b"), QStringLiteral("80000002"));
    }
    void TearDown() override
    {
        // The client's socket is closed before the server it talks to is destroyed. The cipher
        // settings are reset through a static call, so they are shared by the process and would
        // otherwise carry over into the next test.
        platform.reset();
        server.reset();
        qv::CipherSettings::resetForTesting();
    }

    PBResponse ask(const std::string& sid, int type, const google::protobuf::Message& payload)
    {
        return exchange(*platform, reader, request(type, "d_" + std::to_string(nextId++), sid, &payload));
    }

    // An id of 0 marks a drawing that has not been saved yet. No stock code is set here: the code
    // that a query later returns comes from the save request.
    static KlineDraw line(int drawingType, qint64 id = 0)
    {
        KlineDraw d;
        d.set_drawingtype(drawingType);
        d.set_klinetype(3);
        d.set_indextype(1);
        d.set_color("#ff0000");
        d.set_id(id);
        auto* s = d.add_spots();
        s->set_x("20261201");
        s->set_y("350.000");
        return d;
    }

    // The list stands for the chart's whole set, so a drawing left out of it is removed. True
    // needs both a response code of 0 and a success flag in the body. A body that cannot be
    // unpacked counts as false, the default of the flag.
    bool save(const std::string& sid, const QList<KlineDraw>& list, int klineType = 3)
    {
        MemberSaveKlineDrawRequest req;
        for (const KlineDraw& d : list)
            *req.add_klinelist() = d;
        req.set_stockcode("00700.HK");
        req.set_datatype("10000");
        req.set_klinetype(klineType);
        req.set_indextype(0);
        const PBResponse r = ask(sid, 90, req);
        return r.responsecode() == 0 && qv::QVAnyPacking::unpackAs<CommonBoolResponse>(r.payload()).value_or(CommonBoolResponse()).success();
    }

    // An answer that cannot be unpacked gives an empty list, the same as a chart without drawings.
    // The check on the response code is what tells a refused query from an empty chart.
    QList<KlineDraw> query(const std::string& sid, int klineType = 3)
    {
        MemberQueryKlineDrawRequest req;
        req.set_klinetype(klineType);
        req.set_indextype(0);
        req.set_stockcode("00700.HK");
        req.set_datatype("10000");
        const PBResponse r = ask(sid, 87, req);
        EXPECT_EQ(r.responsecode(), 0) << r.responsemsg();
        const MemberQueryKlineDrawResponse answer =
            qv::QVAnyPacking::unpackAs<MemberQueryKlineDrawResponse>(r.payload()).value_or(MemberQueryKlineDrawResponse());
        QList<KlineDraw> out;
        for (const KlineDraw& d : answer.drawlist())
            out << d;
        return out;
    }

    // The response code is not looked at: a refusal, an unreadable body and a success flag of
    // false all come back as false.
    bool remove(const std::string& sid, const QList<qint64>& ids)
    {
        MemberDeleteKlineDrawRequest req;
        for (qint64 id : ids)
            req.add_id(id);
        const PBResponse r = ask(sid, 89, req);
        return qv::QVAnyPacking::unpackAs<CommonBoolResponse>(r.payload()).value_or(CommonBoolResponse()).success();
    }
};

} // namespace

// Saves under one login and reads under the other, then asks from a second account and for another
// chart period, both of which must come back empty.
TEST_F(ChartDrawingsBackend, TheAccountsSessionsShareDrawingsAndAnotherAccountSeesNone)
{
    ASSERT_TRUE(save("sid-a1", {line(1), line(3)}));
    const QList<KlineDraw> second = query("sid-a2");
    ASSERT_EQ(second.size(), 2) << "a second login of the account finds the drawings";
    for (const KlineDraw& d : second) {
        // 0xFFFFFFFF is 4294967295, the largest 32-bit number. An id above it cannot pass through
        // a 32-bit field unchanged, so a cut id would show.
        EXPECT_GT(d.id(), qint64(0xFFFFFFFF)) << "server ids are 64-bit";
        EXPECT_EQ(d.stockcode(), "00700.HK");
    }
    EXPECT_NE(second[0].id(), second[1].id());
    EXPECT_TRUE(query("sid-b").isEmpty()) << "another account sees none";
    EXPECT_TRUE(query("sid-a1", 4).isEmpty()) << "the week chart has its own set";
}

// Two drawings are saved, say A and B, then A with its id and a new C. A and C must remain and B
// must be gone. After that the other account tries to delete and to save what it does not own.
TEST_F(ChartDrawingsBackend, ASaveReplacesTheSetAndAForeignDeleteRemovesNothing)
{
    ASSERT_TRUE(save("sid-a1", {line(1), line(3)}));
    QList<KlineDraw> stored = query("sid-a1");
    ASSERT_EQ(stored.size(), 2);
    // The client sends every drawing of the chart: the first kept with its id, the second gone,
    // a new one without id.
    ASSERT_TRUE(save("sid-a2", {stored[0], line(6)}));
    // Read through the first login although the second one saved, so the replacement is seen by
    // the whole account.
    const QList<KlineDraw> after = query("sid-a1");
    ASSERT_EQ(after.size(), 2) << "the second save replaced the set";
    QList<qint64> ids;
    for (const KlineDraw& d : after)
        ids << d.id();
    EXPECT_TRUE(ids.contains(stored[0].id())) << "a kept drawing keeps its id";
    EXPECT_FALSE(ids.contains(stored[1].id()));

    // Another account cannot delete them, nor take them over by saving their ids.
    EXPECT_FALSE(remove("sid-b", ids));
    // The refusal alone would not show that nothing was touched, so the owner's set is counted
    // again.
    EXPECT_EQ(query("sid-a1").size(), 2);
    // The save itself succeeds. The drawing is stored as a new one of the other account under an
    // id of its own, and the owner's copy stays.
    ASSERT_TRUE(save("sid-b", {after[0]}));
    EXPECT_EQ(query("sid-a1").size(), 2);
    ASSERT_EQ(query("sid-b").size(), 1);
    EXPECT_NE(query("sid-b")[0].id(), after[0].id()) << "a foreign id is not taken over";

    // The owner deletes one.
    EXPECT_TRUE(remove("sid-a2", {after[0].id()}));
    ASSERT_EQ(query("sid-a1").size(), 1);
    // Relies on two queries giving the drawings in the same order, so that the one left is the
    // second of the earlier list.
    EXPECT_EQ(query("sid-a1")[0].id(), after[1].id());
}

// With a state folder the saved drawings outlive the back end: a new back end on the folder
// answers them with their ids, gives new drawings ids beyond them and keeps a deletion; a broken
// file leaves the back end starting without drawings, the file kept aside.
TEST_F(ChartDrawingsBackend, DrawingsOfTheStateFolderOutliveTheBackEnd)
{
    // Declared outside the restarts, so the folder lasts through all of them and is removed when
    // the test ends.
    QTemporaryDir state;
    ASSERT_TRUE(state.isValid());
    // Replaces the running back end with a new one on the same folder. The first call also
    // replaces the one from SetUp, which was started without this folder. The old server is
    // destroyed before the new one is created, so two never work on the folder together. Its
    // ASSERTs only leave the lambda, which is why the calls are wrapped in
    // ASSERT_NO_FATAL_FAILURE.
    const auto restart = [&] {
        platform.reset();
        server.reset();
        server = std::make_unique<BackendServer>();
        server->setUniverse(universe);
        // Set before start(), so the folder is known by the time the back end starts up.
        server->setStateDir(state.path());
        QString error;
        ASSERT_TRUE(server->start({}, qvtest::backendDataDir(), qvtest::tlsDir(), &error)) << error.toStdString();
        platform = connectTo(server->ports().platform);
        ASSERT_TRUE(platform->isEncrypted());
        // A new reader for the new connection, so that bytes left from the old one are not taken
        // for the start of a frame.
        reader = qv::SocketFrameReader();
        // Sessions were bound on the old server object and have to be bound again on this one.
        // Only these two are, so the rest of the test cannot use the second login of the first
        // member.
        server->sessions().bind(QStringLiteral("sid-a1"), QStringLiteral("80000001"));
        server->sessions().bind(QStringLiteral("sid-b"), QStringLiteral("80000002"));
    };
    ASSERT_NO_FATAL_FAILURE(restart());
    ASSERT_TRUE(save("sid-a1", {line(1), line(6)}));
    // A second set under period 4, which must neither replace the one saved under period 3 nor be
    // lost at the restart.
    ASSERT_TRUE(save("sid-a1", {line(2)}, 4));
    const QList<KlineDraw> saved = query("sid-a1");
    ASSERT_EQ(saved.size(), 2);

    ASSERT_NO_FATAL_FAILURE(restart());
    const QList<KlineDraw> back = query("sid-a1");
    ASSERT_EQ(back.size(), 2) << "the day chart's drawings come back";
    // Compared as serialized bytes and by position, so ids, points, colours and the order of the
    // drawings must all survive the restart.
    for (qsizetype i = 0; i < back.size(); ++i)
        EXPECT_EQ(back[i].SerializeAsString(), saved[i].SerializeAsString());
    EXPECT_EQ(query("sid-a1", 4).size(), 1) << "and the week chart's";
    EXPECT_TRUE(query("sid-b").isEmpty()) << "still the account's own";
    // Sends the two restored drawings with their ids and one new one. If numbering began again
    // after a restart, the new drawing could receive an id already in use.
    ASSERT_TRUE(save("sid-a1", {back[0], back[1], line(3)}));
    qint64 largest = 0;
    for (const KlineDraw& d : query("sid-a1"))
        largest = std::max(largest, qint64(d.id()));
    EXPECT_GT(largest, qint64(std::max(back[0].id(), back[1].id()))) << "a new drawing takes an id of its own";
    EXPECT_TRUE(remove("sid-a1", {back[0].id()}));

    ASSERT_NO_FATAL_FAILURE(restart());
    // Three drawings were stored and one was deleted just before the restart, which leaves two.
    EXPECT_EQ(query("sid-a1").size(), 2) << "the deletion was kept";

    QFile file(QDir(state.path()).filePath(QStringLiteral("chart-drawings.json")));
    // The file is overwritten while the back end is still running and is read again at the next
    // start. Were it written once more as the old back end stops, the broken text would be lost
    // and the last check would fail.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("{\"members\": [");
    // Closing writes out the buffered text, so the new back end finds the broken file in full.
    file.close();
    ASSERT_NO_FATAL_FAILURE(restart());
    EXPECT_TRUE(query("sid-a1").isEmpty()) << "a broken file reads as none";
    // The back end must not only start but also store drawings again after setting the broken file
    // aside.
    EXPECT_TRUE(save("sid-a1", {line(1)}));
    QFile aside(file.fileName() + QStringLiteral(".unreadable"));
    ASSERT_TRUE(aside.open(QIODevice::ReadOnly)) << "the broken file is kept aside";
    // Read after the new save, so it also shows that saving does not overwrite the copy. The text
    // must be the broken one, byte for byte.
    EXPECT_EQ(aside.readAll(), QByteArray("{\"members\": ["));
}
