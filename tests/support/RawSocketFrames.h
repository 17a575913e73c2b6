#pragma once

// A raw TLS client's side of the socket protocol, for tests that speak to the back end without the
// terminal's socket manager: the responses read with the terminal's own frame reader, the
// heartbeat, and the server's close.
#include "core/socket/SocketFrameCodec.h"
#include "core/socket/SocketFrameReader.h"
#include "proto/envelope.pb.h"
#include "tests/support/TestEnvironment.h"

#include <QAbstractSocket>
#include <QByteArray>
#include <QTest>

#include <vector>

namespace qvtest {

// The responses that came within the time (at most until count came or the connection ended).
inline std::vector<PBResponse> readResponses(QAbstractSocket& s, size_t count, int timeoutMs = 15000)
{
    qv::SocketFrameReader reader;
    std::vector<PBResponse> out;
    (void)QTest::qWaitFor(
        [&] {
            reader.append(s.readAll(), [&](qv::SocketFrameReader::Frame&& f) {
                if (f.header.messageType != qv::socketframe::kResponse)
                    return;
                const QByteArray body = f.header.uncompressed ? f.body : qv::socketframe::zlibInflate(f.body).value_or(QByteArray());
                PBResponse r;
                if (r.ParseFromArray(body.constData(), int(body.size())))
                    out.push_back(r);
            });
            return out.size() >= count || s.state() != QAbstractSocket::ConnectedState;
        },
        qvtest::deadlineMs(timeoutMs));
    return out;
}

inline bool closedByPeer(QAbstractSocket& s, int timeoutMs = 15000)
{
    return QTest::qWaitFor([&] { return s.state() == QAbstractSocket::UnconnectedState; }, qvtest::deadlineMs(timeoutMs));
}

// The four-byte heartbeat answered in kind.
inline bool answersHeartbeat(QAbstractSocket& s)
{
    s.readAll();
    s.write(QByteArray::fromHex("42000000"));
    return QTest::qWaitFor([&] { return s.bytesAvailable() >= 4; }, qvtest::deadlineMs(15000))
        && s.read(4) == QByteArray::fromHex("42000000");
}

} // namespace qvtest
