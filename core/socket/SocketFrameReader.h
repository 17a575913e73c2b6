#pragma once

#include "core/socket/SocketFrameCodec.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace qv {

// Turns the byte stream of one socket connection back into frames.
//
// Bytes are buffered until a frame is complete; every complete frame in the buffer is handed on in
// stream order, however many arrive in one chunk. A header whose protocol is not Protocol Buffers
// means the stream is out of step: the reader drops bytes one at a time until a plausible header
// starts the buffer and carries on at once. A header announcing a body longer than the receive
// limit is refused: the reader reports the stream as broken (the connection must be rebuilt) and
// never reserves memory for the announced length.
class SocketFrameReader {
public:
    struct Frame {
        SocketFrameHeader header;
        QByteArray body; // as received (still deflated when the header says so)
    };
    enum class Status { Ok, Broken };
    using FrameHandler = std::function<void(Frame&&)>;

    // Appends a chunk and hands on every frame now complete.
    Status append(QByteArrayView chunk, const FrameHandler& onFrame);
    // Forgets everything buffered (the connection dropped).
    void reset();

    // Why the stream was reported broken.
    QString lastError() const { return m_lastError; }
    qsizetype bufferedBytes() const { return m_buffer.size() - m_offset; }
    // Bytes dropped while finding the next header, since creation.
    quint64 skippedBytes() const { return m_skipped; }
    bool hasPendingHeader() const { return m_pending.has_value(); }

private:
    void consume(qsizetype n);

    QByteArray m_buffer;
    qsizetype m_offset = 0; // bytes at the front already consumed
    std::optional<SocketFrameHeader> m_pending;
    bool m_resyncing = false;
    QString m_lastError;
    quint64 m_skipped = 0;
};

} // namespace qv
