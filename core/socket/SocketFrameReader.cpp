#include "core/socket/SocketFrameReader.h"

#include "core/base/QVLogging.h"


namespace qv {

namespace {
// The buffer memory kept once every buffered byte has been handed on.
constexpr qsizetype kKeptCapacity = 1024 * 1024;
} // namespace

void SocketFrameReader::reset()
{
    m_buffer.clear();
    m_offset = 0;
    m_chunk = nullptr;
    m_chunkPos = m_chunkSize = 0;
    m_pending.reset();
    m_resyncing = false;
}

QByteArrayView SocketFrameReader::unread() const
{
    if (m_chunk)
        return QByteArrayView(m_chunk + m_chunkPos, m_chunkSize - m_chunkPos);
    return QByteArrayView(m_buffer.constData() + m_offset, m_buffer.size() - m_offset);
}

void SocketFrameReader::keepChunkRest()
{
    if (!m_chunk)
        return;
    // Only read in place while nothing is buffered: the rest simply becomes the buffer.
    if (m_chunkPos < m_chunkSize)
        m_buffer.append(m_chunk + m_chunkPos, m_chunkSize - m_chunkPos);
    m_chunk = nullptr;
    m_chunkPos = m_chunkSize = 0;
}

void SocketFrameReader::consume(qsizetype n)
{
    if (m_chunk) {
        m_chunkPos += n;
        return;
    }
    m_offset += n;
    if (m_offset >= m_buffer.size()) {
        // Everything read: keep the memory for the next chunk unless it grew unusually large.
        if (m_buffer.capacity() > kKeptCapacity)
            m_buffer.clear();
        else
            m_buffer.resize(0);
        m_offset = 0;
    } else if (m_offset > 65536 && m_offset * 2 > m_buffer.size()) {
        // Compact now and then instead of moving the tail after every frame.
        m_buffer.remove(0, m_offset);
        m_offset = 0;
    }
}

bool SocketFrameReader::bodyCanStart(const SocketFrameHeader& header, QByteArrayView body)
{
    const auto b0 = quint8(body.at(0));
    if (header.uncompressed) {
        // An envelope's first field: a tag of field 1 to 15 (every envelope field is one of them),
        // a number or a length-delimited value.
        const quint8 field = b0 >> 3, wire = b0 & 7;
        return field >= 1 && field <= 15 && (wire == 0 || wire == 2);
    }
    // A zlib stream (RFC 1950): deflate with a window of at most 32 KB, no preset dictionary, and
    // the two header bytes a multiple of 31. One byte tells the method and window already.
    if ((b0 & 0x0F) != 8 || (b0 >> 4) > 7)
        return false;
    if (body.size() < 2)
        return true;
    const auto b1 = quint8(body.at(1));
    return (b1 & 0x20) == 0 && ((unsigned(b0) << 8) | b1) % 31 == 0;
}

template <bool InPlace, class Emit>
SocketFrameReader::Status SocketFrameReader::run(QByteArrayView chunk, const Emit& handOn)
{
    // A call made from a handler of another (the handler read the next chunk): the unread rest of
    // the outer chunk comes first, so it is buffered before this chunk, and the outer call then
    // carries on from the buffer.
    keepChunkRest();
    if (!chunk.isEmpty()) {
        if (InPlace && m_buffer.size() == m_offset) {
            m_chunk = chunk.data();
            m_chunkPos = 0;
            m_chunkSize = chunk.size();
        } else {
            m_buffer.append(chunk.data(), chunk.size());
        }
    }

    qsizetype skippedNow = 0;
    for (;;) {
        const QByteArrayView bytes = unread();
        if (!m_pending) {
            if (bytes.size() < socketframe::kHeaderSize)
                break;
            const auto header = socketframe::readHeader(bytes.first(socketframe::kHeaderSize));
            if (m_acceptedTypes != 0) {
                const bool fits = header->protocol == socketframe::kProtocolBuffers
                    && (m_acceptedTypes & typeBit(header->messageType)) != 0 && header->length <= m_maxBody
                    && (header->messageType != socketframe::kHeartbeat || header->length == 0);
                if (!fits) {
                    m_lastError = QStringLiteral("frame header %1 does not fit this connection (protocol %2, type %3, %4 body bytes, "
                                                 "at most %5)")
                                      .arg(QString::fromLatin1(bytes.first(socketframe::kHeaderSize).toByteArray().toHex()))
                                      .arg(header->protocol)
                                      .arg(header->messageType)
                                      .arg(header->length)
                                      .arg(m_maxBody);
                    qCWarning(lcCore) << "socket stream broken:" << m_lastError;
                    reset();
                    return Status::Broken;
                }
            }
            // While out of step, only a header that could really start a frame ends the search
            // (a known message type; a heartbeat has no body).
            const bool plausible = header->protocol == socketframe::kProtocolBuffers
                && (!m_resyncing
                    || (header->messageType <= socketframe::kPush && header->length <= m_maxBody
                        && (header->messageType != socketframe::kHeartbeat || header->length == 0)));
            if (!plausible) {
                m_resyncing = true;
                consume(1); // look for the next header one byte further on
                ++skippedNow;
                continue;
            }
            m_resyncing = false;
            if (header->length > m_maxBody) {
                m_lastError = QStringLiteral("frame header announces %1 body bytes, more than the limit of %2")
                                  .arg(header->length)
                                  .arg(m_maxBody);
                qCWarning(lcCore) << "socket stream broken:" << m_lastError;
                m_skipped += quint64(skippedNow);
                reset();
                return Status::Broken;
            }
            m_pending = *header;
        }
        const qsizetype need = socketframe::kHeaderSize + qsizetype(m_pending->length);
        // Trusting nothing out of step, a body is looked at as soon as it begins: one that cannot
        // be what its header says breaks the stream at once rather than once its length is in.
        if (m_acceptedTypes != 0 && m_pending->length > 0 && bytes.size() > socketframe::kHeaderSize
            && !bodyCanStart(*m_pending, bytes.sliced(socketframe::kHeaderSize))) {
            m_lastError = QStringLiteral("the body after frame header %1 begins with %2, which no %3 body does")
                              .arg(QString::fromLatin1(bytes.first(socketframe::kHeaderSize).toByteArray().toHex()))
                              .arg(QString::fromLatin1(bytes.sliced(socketframe::kHeaderSize).first(std::min<qsizetype>(2, bytes.size() - socketframe::kHeaderSize)).toByteArray().toHex()))
                              .arg(m_pending->uncompressed ? QStringLiteral("plain") : QStringLiteral("deflated"));
            qCWarning(lcCore) << "socket stream broken:" << m_lastError;
            reset();
            return Status::Broken;
        }
        if (bytes.size() < need)
            break;
        const SocketFrameHeader header = *m_pending;
        m_pending.reset();
        ++m_completed;
        const QByteArrayView body = bytes.sliced(socketframe::kHeaderSize, header.length);
        if constexpr (!InPlace) {
            QByteArray owned(body.data(), body.size());
            consume(need);
            handOn(header, owned);
        } else if (m_chunk) {
            // The chunk stays as it is for the whole call: the body is handed on where it lies.
            consume(need);
            handOn(header, body);
        } else {
            // Consuming may move the buffer's bytes: the body is copied first.
            const QByteArray owned(body.data(), body.size());
            consume(need);
            handOn(header, QByteArrayView(owned));
        }
    }
    if (skippedNow > 0) {
        m_skipped += quint64(skippedNow);
        qCWarning(lcCore) << "socket stream out of step: skipped" << skippedNow << "bytes looking for a frame header";
    }
    keepChunkRest();
    return Status::Ok;
}

SocketFrameReader::Status SocketFrameReader::append(QByteArrayView chunk, const FrameHandler& onFrame)
{
    return run<false>(chunk, [&](const SocketFrameHeader& header, QByteArray& body) {
        if (onFrame)
            onFrame(Frame{header, std::move(body)});
    });
}

SocketFrameReader::Status SocketFrameReader::appendInPlace(QByteArrayView chunk, const FrameViewHandler& onFrame)
{
    return run<true>(chunk, [&](const SocketFrameHeader& header, QByteArrayView body) {
        if (onFrame)
            onFrame(header, body);
    });
}

} // namespace qv
