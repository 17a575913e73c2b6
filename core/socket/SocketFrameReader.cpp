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
    m_pending.reset();
    m_resyncing = false;
}

void SocketFrameReader::consume(qsizetype n)
{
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

SocketFrameReader::Status SocketFrameReader::append(QByteArrayView chunk, const FrameHandler& onFrame)
{
    if (!chunk.isEmpty())
        m_buffer.append(chunk.data(), chunk.size());

    qsizetype skippedNow = 0;
    for (;;) {
        if (!m_pending) {
            if (bufferedBytes() < socketframe::kHeaderSize)
                break;
            const auto header = socketframe::readHeader(
                QByteArrayView(m_buffer.constData() + m_offset, socketframe::kHeaderSize));
            // While out of step, only a header that could really start a frame ends the search
            // (a known message type; a heartbeat has no body).
            const bool plausible = header->protocol == socketframe::kProtocolBuffers
                && (!m_resyncing
                    || (header->messageType <= socketframe::kPush && header->length <= socketframe::kMaxReceiveLength
                        && (header->messageType != socketframe::kHeartbeat || header->length == 0)));
            if (!plausible) {
                m_resyncing = true;
                consume(1); // look for the next header one byte further on
                ++skippedNow;
                continue;
            }
            m_resyncing = false;
            if (header->length > socketframe::kMaxReceiveLength) {
                m_lastError = QStringLiteral("frame header announces %1 body bytes, more than the limit of %2")
                                  .arg(header->length)
                                  .arg(socketframe::kMaxReceiveLength);
                qCWarning(lcCore) << "socket stream broken:" << m_lastError;
                m_skipped += quint64(skippedNow);
                reset();
                return Status::Broken;
            }
            m_pending = *header;
        }
        const qsizetype need = socketframe::kHeaderSize + qsizetype(m_pending->length);
        if (bufferedBytes() < need)
            break;
        Frame frame;
        frame.header = *m_pending;
        frame.body = QByteArray(m_buffer.constData() + m_offset + socketframe::kHeaderSize, m_pending->length);
        m_pending.reset();
        consume(need);
        if (onFrame)
            onFrame(std::move(frame));
    }
    if (skippedNow > 0) {
        m_skipped += quint64(skippedNow);
        qCWarning(lcCore) << "socket stream out of step: skipped" << skippedNow << "bytes looking for a frame header";
    }
    return Status::Ok;
}

} // namespace qv
