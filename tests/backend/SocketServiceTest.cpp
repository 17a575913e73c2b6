// The back end's socket service spoken to with raw frames.
#include "tests/support/TestEnvironment.h"
#include "tests/support/BackendProcess.h"
#include "proto/QVAnyPacking.h"
#include "core/socket/SocketFrameCodec.h"
#include "core/socket/SocketFrameReader.h"
#include "proto/envelope.pb.h"
#include "proto/member_settings.pb.h"
#include "proto/basic_data.pb.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QSslCertificate>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Builds one client request ready to write to a socket: a PBRequest serialised and wrapped in a
// kRequest frame. The type is a plain int, so a test can also send numbers that no handler serves.
QByteArray requestFrame(int type, const std::string& id, const google::protobuf::Message* payload = nullptr,
                        bool compress = true)
{
    PBRequest r;
    r.set_requestmsgtype(static_cast<RequestMsgType>(type));
    r.set_requestid(id);
    // A fixed time, so the same arguments describe the same request on every run.
    r.set_requesttime(1700000000000);
    r.set_sid("sid-socket"); // a session: the member preference (84) answers none without one
    // Without a payload the field stays unset, which is not the same as an empty message; the
    // trade login test below relies on sending none.
    if (payload)
        qv::QVAnyPacking::pack(*payload, r.mutable_payload());
    return qv::socketframe::buildFrame(qv::socketframe::kRequest, QByteArray::fromStdString(r.SerializeAsString()),
                                       compress);
}

// Reads frames from a raw socket until `count` arrived or time runs out.
std::vector<qv::SocketFrameReader::Frame> readFrames(QTcpSocket& s, qv::SocketFrameReader& reader, size_t count,
                                                    int timeoutMs = 30000)
{
    // Returns what has arrived when time is up, so a short or empty result means silence, and
    // callers assert the size before indexing. It can also hold more than count frames when one
    // read completes several.
    std::vector<qv::SocketFrameReader::Frame> out;
    QElapsedTimer t;
    t.start();
    while (out.size() < count && t.elapsed() < qvtest::deadlineMs(timeoutMs)) {
        // Bytes already buffered are taken at once, since waitForReadyRead() waits for new data
        // and would sit out its time. The short wait brings the loop back to check the total time.
        if (s.bytesAvailable() == 0 && !s.waitForReadyRead(qvtest::deadlineMs(200)))
            continue;
        // The reader belongs to the caller and is passed in again on the next call, so the start
        // of a frame that is still incomplete is not lost between calls. Use one reader for one
        // connection.
        reader.append(s.readAll(), [&](qv::SocketFrameReader::Frame&& f) { out.push_back(std::move(f)); });
    }
    return out;
}

// Undoes the framing of an answer: inflates the body if the header does not mark it as
// uncompressed, then parses it as a PBResponse.
PBResponse responseOf(const qv::SocketFrameReader::Frame& f)
{
    PBResponse r;
    QByteArray body = f.body;
    // An empty body is no zlib stream, yet it is a valid message with every field at its default,
    // so it skips the inflate.
    if (!f.header.uncompressed && !body.isEmpty())
        body = qv::socketframe::zlibInflate(body).value_or(QByteArray());
    // EXPECT_ and not ASSERT_, which returns without a value and would not compile in a function
    // that returns a PBResponse.
    EXPECT_TRUE(r.ParseFromArray(body.constData(), int(body.size())));
    return r;
}

} // namespace

// One conversation on the platform connection, each step building on the ones before. The checks
// of the request log and of the heartbeat count depend on exactly what was sent earlier, so a
// frame added here changes the numbers below.
TEST(SocketService, AnswersHeartbeatsInitAndRequestsEchoingTheirIds)
{
    qvtest::BackendProcess backend;
    ASSERT_TRUE(backend.start()) << backend.reason().toStdString();
    // The id must be the one requestFrame() writes as sid, or the preference requests below would
    // find no session.
    ASSERT_TRUE(backend.openMemberSession(QStringLiteral("sid-socket")));
    const auto tls = qvtest::BackendProcess::connectSocket(quint16(backend.platformPort()));
    ASSERT_TRUE(tls);
    QTcpSocket& s = *tls;
    qv::SocketFrameReader reader;

    // A heartbeat is answered with the heartbeat frame itself.
    s.write(QByteArray::fromHex("42000000"));
    auto beat = readFrames(s, reader, 1);
    ASSERT_EQ(beat.size(), 1u);
    EXPECT_EQ(beat[0].header.messageType, 0u);
    EXPECT_TRUE(beat[0].header.uncompressed);
    EXPECT_TRUE(beat[0].body.isEmpty());

    // Init gets code 0; requests are answered with their id and type echoed; several requests in
    // one write are all answered in order.
    MemberPrefGetRequest pref;
    pref.set_preftype(12);
    // The middle request goes out uncompressed and the other two compressed, so the service has to
    // follow the flag in each header.
    s.write(requestFrame(5, "init_1") + requestFrame(84, "pref_2", &pref, false) + requestFrame(10013, "day_3"));
    auto answers = readFrames(s, reader, 3);
    ASSERT_EQ(answers.size(), 3u);
    // Listed in the order of sending, so the loop checks the order of the answers together with
    // their ids and types.
    const char* ids[] = {"init_1", "pref_2", "day_3"};
    const int types[] = {5, 84, 10013};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(answers[size_t(i)].header.messageType, 2u);
        // Answers come back compressed whatever the request was: pref_2 was sent uncompressed, and
        // its answer is not.
        EXPECT_FALSE(answers[size_t(i)].header.uncompressed);
        const PBResponse r = responseOf(answers[size_t(i)]);
        EXPECT_EQ(r.requestid(), ids[i]);
        EXPECT_EQ(int(r.requestmsgtype()), types[i]);
        EXPECT_EQ(r.responsecode(), 0);
    }

    // A fixed answer with a payload packed as Any, and a forced code for the next answer.
    backend.control(QStringLiteral("/socket/answer"),
                    {{QStringLiteral("requestMsgType"), 84},
                     {QStringLiteral("payloadType"), QStringLiteral("CommonIntResponse")},
                     {QStringLiteral("payload"), QJsonObject{{QStringLiteral("data"), 5}}}});
    // No request type is given, so the code applies to whichever request comes next, and to that
    // one alone: pref_4 gets 20003, and pref_5 gets the fixed answer set up just above. Both
    // settings have to be in place before the requests are written.
    backend.control(QStringLiteral("/socket/next-code"), {{QStringLiteral("code"), 20003}, {QStringLiteral("message"), "locked"}});
    s.write(requestFrame(84, "pref_4", &pref) + requestFrame(84, "pref_5", &pref));
    auto fixed = readFrames(s, reader, 2);
    ASSERT_EQ(fixed.size(), 2u);
    const PBResponse forced = responseOf(fixed[0]), normal = responseOf(fixed[1]);
    EXPECT_EQ(forced.responsecode(), 20003);
    EXPECT_EQ(forced.responsemsg(), "locked");
    EXPECT_EQ(normal.responsecode(), 0);
    // unpackAs() gives nothing if the Any holds another message type, so the ASSERT checks the
    // class of the payload before its value is read.
    const auto value = qv::QVAnyPacking::unpackAs<CommonIntResponse>(normal.payload());
    ASSERT_TRUE(value);
    EXPECT_EQ(value->data(), 5);

    // Every request is logged with its type, id, payload class and fields.
    const QJsonObject log = backend.controlGet(QStringLiteral("/socket/requests"));
    const QJsonArray requests = log.value(u"requests").toArray();
    // init_1, pref_2, day_3, pref_4 and pref_5. The heartbeat is no request and is counted
    // separately below.
    ASSERT_EQ(requests.size(), 5);
    const QJsonObject second = requests.at(1).toObject();
    EXPECT_EQ(second.value(u"requestId").toString(), QStringLiteral("pref_2"));
    EXPECT_EQ(second.value(u"payloadType").toString(), QStringLiteral("MemberPrefGetRequest"));
    // The log spells the field prefType, while the generated C++ setter is set_preftype().
    EXPECT_EQ(second.value(u"payload").toObject().value(u"prefType").toInt(), 12);
    EXPECT_EQ(log.value(u"heartbeats").toObject().value(u"platform").toInt(), 1);
    // Read before type 190 is sent, so it shows that the types used so far all have a handler.
    EXPECT_TRUE(backend.controlGet(QStringLiteral("/socket/unhandled")).value(u"unhandled").toArray().isEmpty());

    // A type no handler serves fails (a missing server part must not look like an empty success),
    // and the control endpoint lists it.
    s.write(requestFrame(190, "ipo_fund_6")); // a type the terminal never sends
    auto missing = readFrames(s, reader, 1);
    ASSERT_EQ(missing.size(), 1u);
    const PBResponse none = responseOf(missing[0]);
    EXPECT_EQ(none.requestid(), "ipo_fund_6");
    EXPECT_EQ(none.responsecode(), 10404);
    EXPECT_FALSE(none.has_payload());
    const QJsonArray unhandled = backend.controlGet(QStringLiteral("/socket/unhandled")).value(u"unhandled").toArray();
    ASSERT_EQ(unhandled.size(), 1);
    EXPECT_EQ(unhandled.at(0).toObject().value(u"requestMsgType").toInt(), 190);
    EXPECT_EQ(unhandled.at(0).toObject().value(u"count").toInt(), 1);
    // The log comes from another process and may arrive later than the answer, so the test waits
    // for the text and keeps the event loop running meanwhile.
    EXPECT_TRUE(QTest::qWaitFor([&] { return backend.log().contains("no handler for request type 190"); }, qvtest::deadlineMs(5000)));
}

// Uses the push connection, which the control requests call channel 2. The order matters: the
// overlong header comes last because it costs the test its connection.
TEST(SocketService, StallsInjectsPushesAndDropsBrokenClients)
{
    qvtest::BackendProcess backend;
    ASSERT_TRUE(backend.start()) << backend.reason().toStdString();
    const auto tls = qvtest::BackendProcess::connectSocket(quint16(backend.pushPort()));
    ASSERT_TRUE(tls);
    QTcpSocket& push = *tls;
    qv::SocketFrameReader reader;
    push.write(requestFrame(5, "init"));
    // Takes the init answer off the connection, so that the check for silence below does not
    // mistake it for an answer to a stalled frame.
    ASSERT_EQ(readFrames(push, reader, 1).size(), 1u);

    // A stalled channel answers nothing, heartbeats included.
    backend.control(QStringLiteral("/socket/stall"), {{QStringLiteral("channel"), 2}});
    // One heartbeat and one request, so neither kind may get through the stall.
    push.write(QByteArray::fromHex("42000000") + requestFrame(9, "sub_1"));
    // Silence can be shown only by waiting it out. The window is short because a passing run
    // spends all of it.
    EXPECT_TRUE(readFrames(push, reader, 1, 600).empty());
    // Lifting the stall must not bring late answers to the two frames above, since the next frame
    // read is expected to be the push.
    backend.control(QStringLiteral("/socket/stall"), {{QStringLiteral("channel"), 2}, {QStringLiteral("stall"), false}});

    // An injected push arrives as a compressed PBNotify with its payload.
    const QJsonObject sent = backend.control(
        QStringLiteral("/socket/push"),
        {{QStringLiteral("channel"), 2}, {QStringLiteral("notifyMsgType"), 39},
         {QStringLiteral("payloadType"), QStringLiteral("CommonStringResponse")},
         {QStringLiteral("payload"), QJsonObject{{QStringLiteral("data"), QStringLiteral("x")}}}});
    // This test holds the one connection on the push channel, so the push reaches one client.
    EXPECT_EQ(sent.value(u"clients").toInt(), 1);
    auto frames = readFrames(push, reader, 1);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].header.messageType, 3u);
    PBNotify n;
    const QByteArray body = *qv::socketframe::zlibInflate(frames[0].body);
    ASSERT_TRUE(n.ParseFromArray(body.constData(), int(body.size())));
    EXPECT_EQ(int(n.notifymsgtype()), 39);
    EXPECT_TRUE(qv::QVAnyPacking::unpackAs<CommonStringResponse>(n.payload()));

    // Passed to the control call because a refusal is expected: a payload type that names no known
    // message is answered with 400.
    int status = 0;
    backend.control(QStringLiteral("/socket/push"),
                    {{QStringLiteral("channel"), 2}, {QStringLiteral("notifyMsgType"), 39},
                     {QStringLiteral("payloadType"), QStringLiteral("NoSuchMessage")}},
                    &status);
    EXPECT_EQ(status, 400);

    // A client announcing an overlong body is dropped.
    push.write(QByteArray::fromHex("44200000"));
    // The drop may already have been noticed, and waitForDisconnected() returns false on a socket
    // that is already unconnected, so the state is tested first.
    EXPECT_TRUE(push.state() == QAbstractSocket::UnconnectedState || push.waitForDisconnected(qvtest::deadlineMs(5000)));
}

// Repeats the same three clients on the platform, quote and push ports. The port is added to the
// messages because a failure in the loop would not otherwise tell which one it was.
TEST(SocketService, ServesTlsOnlyWithTheLocalCaCertificate)
{
    qvtest::BackendProcess backend;
    ASSERT_TRUE(backend.start()) << backend.reason().toStdString();
    for (const int port : {backend.platformPort(), backend.quotePort(), backend.pushPort()}) {
        // A TLS client that trusts the build's local CA gets its init answered.
        const auto tls = qvtest::BackendProcess::connectSocket(quint16(port));
        ASSERT_TRUE(tls) << port;
        // issuerInfo() returns a list, as a name may hold several common names; exactly one is
        // expected.
        EXPECT_EQ(tls->peerCertificate().issuerInfo(QSslCertificate::CommonName),
                  QStringList{QStringLiteral("Terminal Local Test CA")});
        qv::SocketFrameReader reader;
        tls->write(requestFrame(5, "init"));
        const auto answers = readFrames(*tls, reader, 1);
        ASSERT_EQ(answers.size(), 1u) << port;
        EXPECT_EQ(responseOf(answers[0]).responsecode(), 0);

        // A client that does not trust it fails the handshake (verification is on).
        QSslSocket untrusting;
        // A client-side QSslSocket verifies its peer by default, and this one is given no
        // additional CA, so it cannot build a chain for the certificate.
        untrusting.connectToHostEncrypted(QStringLiteral("127.0.0.1"), quint16(port));
        EXPECT_FALSE(untrusting.waitForEncrypted(qvtest::deadlineMs(5000))) << port;

        // The clear-text frame protocol gets nothing: the init is not a TLS hello.
        QTcpSocket plain;
        plain.connectToHost(QStringLiteral("127.0.0.1"), quint16(port));
        // The TCP connection itself has to succeed, as TLS starts only after it; otherwise the
        // silence checked below would prove nothing.
        ASSERT_TRUE(plain.waitForConnected(qvtest::deadlineMs(5000)));
        plain.write(requestFrame(5, "plain-init"));
        // A separate reader, because the parsing state belongs to one connection.
        qv::SocketFrameReader plainReader;
        EXPECT_TRUE(readFrames(plain, plainReader, 1, 1000).empty()) << port;
    }
}

// Forces code 0 twice, each time bound to the type of the request that follows: first where the
// handler refuses, then where it succeeds.
TEST(SocketService, AForcedCodeZeroKeepsAHandlersRefusal)
{
    qvtest::BackendProcess backend;
    ASSERT_TRUE(backend.start()) << backend.reason().toStdString();
    ASSERT_TRUE(backend.openMemberSession(QStringLiteral("sid-socket")));
    const auto tls = qvtest::BackendProcess::connectSocket(quint16(backend.platformPort()));
    ASSERT_TRUE(tls);
    qv::SocketFrameReader reader;
    tls->write(requestFrame(5, "init"));
    // With the init answer read, the next frame is the answer to the forced request.
    ASSERT_EQ(readFrames(*tls, reader, 1).size(), 1u);

    // A trade login without its payload is refused by its handler; a forced code 0 lets the
    // handler answer and keeps that refusal (its code and its own message).
    backend.control(QStringLiteral("/socket/next-code"), {{QStringLiteral("requestMsgType"), 13},
                                                          {QStringLiteral("code"), 0},
                                                          {QStringLiteral("message"), QStringLiteral("forced")}});
    tls->write(requestFrame(13, "login_1"));
    auto answers = readFrames(*tls, reader, 1);
    ASSERT_EQ(answers.size(), 1u);
    const PBResponse refused = responseOf(answers[0]);
    // Which code the handler picks is left open; it just must not be the forced 0.
    EXPECT_NE(refused.responsecode(), 0);
    EXPECT_NE(refused.responsemsg(), "forced");

    // A success stays a success and takes the forced message.
    MemberPrefGetRequest pref;
    pref.set_preftype(12);
    // The earlier setting was bound to type 13, so type 84 needs one of its own.
    backend.control(QStringLiteral("/socket/next-code"), {{QStringLiteral("requestMsgType"), 84},
                                                          {QStringLiteral("code"), 0},
                                                          {QStringLiteral("message"), QStringLiteral("fine")}});
    tls->write(requestFrame(84, "pref_1", &pref));
    answers = readFrames(*tls, reader, 1);
    ASSERT_EQ(answers.size(), 1u);
    const PBResponse fine = responseOf(answers[0]);
    EXPECT_EQ(fine.responsecode(), 0);
    // The code would be 0 without any forcing, so it is the message that shows the setting took
    // hold.
    EXPECT_EQ(fine.responsemsg(), "fine");
}

// Sends one init and three quote requests for the same security on the quote connection, then
// reads the counts, which are kept by connection, request type and security.
TEST(SocketService, CountsWhatItReceivesPerConnectionTypeAndSecurity)
{
    qvtest::BackendProcess backend;
    ASSERT_TRUE(backend.start()) << backend.reason().toStdString();
    const auto tls = qvtest::BackendProcess::connectSocket(quint16(backend.quotePort()));
    ASSERT_TRUE(tls);
    QSslSocket& s = *tls;
    qv::SocketFrameReader reader;
    HqBasicDataQueryBasicRequest quote;
    quote.set_securitycode("00700.HK");
    quote.set_datatype("10000");
    QByteArray frames = requestFrame(5, "init_1");
    for (int i = 0; i < 3; ++i)
        frames += requestFrame(31, "basic_" + std::to_string(i), &quote);
    s.write(frames);
    // Four answers mean that all four requests have been received, so the counts read next are
    // complete.
    ASSERT_EQ(readFrames(s, reader, 4).size(), 4u);

    const QJsonObject rates = backend.controlGet(QStringLiteral("/socket/rates"));
    EXPECT_EQ(rates.value(u"windowSeconds").toInt(), 10);
    // Entries are picked by type, so their order does not matter. If one is absent, its object
    // stays empty and its total reads as 0, which fails below.
    QJsonObject basic, init;
    for (const QJsonValue& v : rates.value(u"rates").toArray()) {
        const QJsonObject r = v.toObject();
        if (r.value(u"requestMsgType").toInt() == 31)
            basic = r;
        if (r.value(u"requestMsgType").toInt() == 5)
            init = r;
    }
    EXPECT_EQ(basic.value(u"connection").toString(), u"quote");
    EXPECT_EQ(basic.value(u"securityCode").toString(), u"00700.HK");
    // The requests were sent moments ago, well inside the 10 seconds, so window and total agree at
    // 3.
    EXPECT_EQ(basic.value(u"window").toInt(), 3);
    EXPECT_EQ(basic.value(u"total").toInt(), 3);
    EXPECT_EQ(init.value(u"securityCode").toString(), u"");
    EXPECT_EQ(init.value(u"total").toInt(), 1);
    // Clearing the request log leaves the counts.
    backend.control(QStringLiteral("/socket/requests/clear"));
    // Two entries, one for type 5 and one for type 31, the same as before the clearing.
    EXPECT_EQ(backend.controlGet(QStringLiteral("/socket/rates")).value(u"rates").toArray().size(), 2);
}
