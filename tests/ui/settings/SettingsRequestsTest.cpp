// The settings pages' request matching: own answers only, each reply exactly once, a missing
// answer reported as such.
#include "ui/settings/QVSettingsRequests.h"

#include "core/common/CommonTools.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

// Plays the server's part: wraps the flag in a CommonBoolResponse inside a PBResponse and posts it
// on the default centre under the name for the request type. code and success are set separately,
// so they may disagree, as in the case {7, true}.
void answer(int requestType, const QString& requestId, int code, bool success)
{
    auto response = std::make_shared<PBResponse>();
    response->set_requestid(requestId.toStdString());
    response->set_responsecode(code);
    CommonBoolResponse payload;
    payload.set_success(success);
    qv::QVAnyPacking::pack(payload, response->mutable_payload());
    QVSocketNotifyCenter::defaultCenter().postNotificationName(
        QVSocketNotifyCenter::nameWithType(KSocketPtPbNotifyNamPrefix, requestType),
        QVariant::fromValue(QVPBResponsePtr(response)));
}

} // namespace

TEST(SettingsRequests, OnlyTheRequestsOwnAnswerRunsItsReplyOnce)
{
    qv::SettingsSocketClient client;
    qv::SettingsSocketClient other;
    QList<bool> replies;
    // Sent while no connection is up: the socket layer drops it, the answer comes from here.
    const QString id = client.send(83, nullptr, QStringLiteral("3"), [&](const PBResponse* r) {
        replies << qv::socketWriteResult(r).ok;
    });
    EXPECT_TRUE(id.endsWith(u"__3"));
    // The caller's suffix can be read back from the id: 3 from an id that ends in __3.
    EXPECT_EQ(qv::SettingsSocketClient::suffixOf(id), u"3");
    answer(83, CommonTools::generalRequestID(&other) + QStringLiteral("__3"), 0, true); // another owner
    answer(83, CommonTools::generalRequestID(&client) + QStringLiteral("__3"), 0, true); // not sent
    answer(84, id, 0, true); // another request type
    EXPECT_TRUE(replies.isEmpty());
    // The first answer with the right type and id runs the reply; the copy after it finds nothing
    // pending, so the list keeps a single true.
    answer(83, id, 0, true);
    answer(83, id, 0, true); // a second copy
    EXPECT_EQ(replies, QList<bool>{true});
    EXPECT_EQ(client.pendingCount(), 0);
}

TEST(SettingsRequests, WriteResultsTellFailuresApart)
{
    qv::SettingsSocketClient client;
    QList<qv::SettingsWriteResult> results;
    const struct {
        int code;
        bool success;
        bool ok;
    } cases[] = {{0, true, true}, {0, false, false}, {7, true, false}};
    // Success needs both code 0 and a true flag: {0, false} fails on the flag, {7, true} on the
    // code. A failure must also bring a message, and a success none.
    for (const auto& c : cases) {
        const QString id = client.send(171, nullptr, QStringLiteral("171"),
                                       [&](const PBResponse* r) { results << qv::socketWriteResult(r); });
        answer(171, id, c.code, c.success);
        ASSERT_FALSE(results.isEmpty());
        EXPECT_EQ(results.last().ok, c.ok);
        EXPECT_EQ(results.last().message.isEmpty(), c.ok);
    }
}

TEST(SettingsRequests, NoAnswerIsReportedOnce)
{
    qv::SettingsSocketClient client;
    // Set before send, so the request below runs under the 1 ms limit.
    client.setTimeoutMs(1);
    int replies = 0;
    bool withAnswer = true;
    const QString id = client.send(116, nullptr, QStringLiteral("116"), [&](const PBResponse* r) {
        ++replies;
        withAnswer = r != nullptr;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return replies > 0; }, qvtest::deadlineMs(10000)));
    EXPECT_FALSE(withAnswer);
    EXPECT_FALSE(qv::socketWriteResult(nullptr).ok);
    // The id matches, but the timeout has already used up the reply, so the count stays at 1.
    answer(116, id, 0, true); // too late
    EXPECT_EQ(replies, 1);
}
