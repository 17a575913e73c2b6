#pragma once

#include "core/socket/SocketFrameCodec.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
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
    // A frame's header and body; the body's bytes are valid only during the call.
    using FrameViewHandler = std::function<void(const SocketFrameHeader&, QByteArrayView body)>;

    // Appends a chunk and hands on every frame now complete.
    Status append(QByteArrayView chunk, const FrameHandler& onFrame);
    // The same without copying: a frame that lies whole in the chunk is handed on where it lies,
    // and only the bytes of an incomplete frame are kept. The chunk's bytes must stay as they
    // are until the call returns, also while a handler reads the next chunk (a nested call).
    Status appendInPlace(QByteArrayView chunk, const FrameViewHandler& onFrame);
    // Forgets everything buffered (the connection dropped).
    void reset();
    // The longest body accepted (at most kMaxReceiveLength): a header announcing more breaks the
    // stream, so an incomplete frame never holds more than this many bytes.
    void setMaxBodyLength(quint32 length) { m_maxBody = std::min(length, socketframe::kMaxReceiveLength); }
    quint32 maxBodyLength() const { return m_maxBody; }
    // The message types this connection receives (bit n for type n). Once set, the reader trusts
    // nothing out of step: a header of another protocol or type, a heartbeat with a body, a
    // length past the limit, or a body whose first bytes cannot begin what its header announces
    // (a deflated body that is no zlib stream, a plain one that is no envelope) breaks the stream
    // at once (the connection must be rebuilt) instead of bytes being dropped in search of the
    // next header, where stray bytes could pass for one and hold the stream for the body they
    // seem to announce.
    void setAcceptedTypes(quint32 typeMask) { m_acceptedTypes = typeMask; }
    static constexpr quint32 typeBit(quint32 messageType) { return messageType < 32 ? 1u << messageType : 0; }

    // Why the stream was reported broken.
    QString lastError() const { return m_lastError; }
    qsizetype bufferedBytes() const { return m_buffer.size() - m_offset + (m_chunk ? m_chunkSize - m_chunkPos : 0); }
    // Bytes dropped while finding the next header, since creation.
    quint64 skippedBytes() const { return m_skipped; }
    // Frames whose last byte has arrived, since creation (whether or not their bodies decode): a
    // count that stands still while bytes are buffered means one frame is still on its way,
    // however many chunks of it come.
    quint64 framesCompleted() const { return m_completed; }
    bool hasPendingHeader() const { return m_pending.has_value(); }

    // Whether a body of that header may begin with these bytes (at least one).
    static bool bodyCanStart(const SocketFrameHeader& header, QByteArrayView body);

private:
    template <bool InPlace, class Emit>
    Status run(QByteArrayView chunk, const Emit& emit);
    QByteArrayView unread() const;
    void consume(qsizetype n);
    // Moves the unread rest of a chunk being read in place into the buffer.
    void keepChunkRest();

    QByteArray m_buffer;
    qsizetype m_offset = 0; // bytes at the front already consumed
    // The chunk being read in place (only while the buffer is empty), and how far.
    const char* m_chunk = nullptr;
    qsizetype m_chunkPos = 0;
    qsizetype m_chunkSize = 0;
    std::optional<SocketFrameHeader> m_pending;
    bool m_resyncing = false;
    QString m_lastError;
    quint64 m_skipped = 0;
    quint64 m_completed = 0;
    quint32 m_maxBody = socketframe::kMaxReceiveLength;
    quint32 m_acceptedTypes = 0; // none set: out-of-step bytes are searched through
};

} // namespace qv
