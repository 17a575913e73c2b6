#pragma once

// A raw TLS client's side of the socket protocol, for tests that speak to the back end without the
// terminal's socket manager: the responses read with the terminal's own frame reader, the
// heartbeat, and the server's close.
#include "core/socket/SocketFrameCodec.h"
#include "core/socket/SocketFrameReader.h"
#include "proto/envelope.pb.h"
#include "tests/support/TestEnvironment.h"

#include "tests/support/BackendProcess.h"

#include <QAbstractSocket>
#include <QByteArray>
#include <QHostAddress>
#include <QSslSocket>
#include <QTest>

#include <memory>
#include <vector>

#include <linux/sockios.h>
#include <sys/ioctl.h>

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

// Waits until what was written to the socket is in the peer's kernel: written out and
// acknowledged (a peer held stopped finds it there when it goes on).
inline bool delivered(QSslSocket& s, int timeoutMs = 15000)
{
    return QTest::qWaitFor(
        [&] {
            s.flush();
            int unacknowledged = -1;
            return s.bytesToWrite() == 0 && s.encryptedBytesToWrite() == 0
                && ::ioctl(int(s.socketDescriptor()), SIOCOUTQ, &unacknowledged) == 0 && unacknowledged == 0;
        },
        qvtest::deadlineMs(timeoutMs));
}

// A TLS connection from the source address (127.0.0.x stands for a client of its own), the test
// CA trusted; null when it is not encrypted in time (refused, or closed by the server).
inline std::unique_ptr<QSslSocket> connectFrom(const QString& source, int port, int timeoutMs = 15000)
{
    auto s = std::make_unique<QSslSocket>();
    s->setSslConfiguration(qvtest::BackendProcess::sslTrustingTestCa());
    if (!s->bind(QHostAddress(source), 0))
        return nullptr;
    s->connectToHostEncrypted(QStringLiteral("127.0.0.1"), quint16(port));
    if (!QTest::qWaitFor([&] { return s->isEncrypted() || s->state() == QAbstractSocket::UnconnectedState; },
                         qvtest::deadlineMs(timeoutMs))
        || !s->isEncrypted())
        return nullptr;
    return s;
}

// Sends raw bytes on a TLS connection to the HTTPS port and reads what comes back until the
// answer's head is there (and its body, when it has a length) or the connection closes.
inline QByteArray httpExchange(QSslSocket& s, const QByteArray& bytes, int timeoutMs = 15000)
{
    s.write(bytes);
    QByteArray got;
    (void)QTest::qWaitFor(
        [&] {
            got += s.readAll();
            const qsizetype end = got.indexOf("\r\n\r\n");
            if (end >= 0) {
                const qsizetype at = got.toLower().indexOf("content-length:");
                if (at >= 0 && at < end) {
                    const qsizetype eol = got.indexOf("\r\n", at);
                    const qint64 length = got.mid(at + 15, eol - at - 15).trimmed().toLongLong();
                    if (got.size() >= end + 4 + length)
                        return true;
                }
            }
            return s.state() != QAbstractSocket::ConnectedState;
        },
        qvtest::deadlineMs(timeoutMs));
    return got;
}

} // namespace qvtest
