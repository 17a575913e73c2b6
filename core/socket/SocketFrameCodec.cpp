/*
 * Builds and reads socket frames: a four-byte header followed by a body that may be
 * zlib-compressed. buildFrame() compresses first, since the header needs the final length and
 * flag, then puts the result of headerBytes() in front. Reading goes the other way, with
 * readHeader() for the header and zlibInflateInto() for a compressed body. Each thread that
 * inflates keeps one stream, which is reset before it is used again.
 */
#include "core/socket/SocketFrameCodec.h"

#include <zlib.h>

#include <algorithm>

namespace qv::socketframe {

QByteArray headerBytes(quint32 protocol, quint32 messageType, quint32 uncompressed, qsizetype bodyLength)
{
    if (bodyLength < 0 || bodyLength > kMaxSendLength)
        return {};
    const auto length = quint32(bodyLength);
    QByteArray out(4, Qt::Uninitialized);
    // From the top: two bits protocol, four bits type, one bit uncompressed, 25 bits length,
    // highest byte first. Protocol 1, type 2, uncompressed, 300 bytes gives 64 + 8 + 2 = 74, then
    // 0, 1, 44. The type must stay below 16: 16 * 4 would change the protocol bits.
    const quint32 first = (protocol * 64u + messageType * 4u + (uncompressed ? 1u : 0u) * 2u) & 0xFFu;
    out[0] = static_cast<char>(first | ((length >> 24) & 1u));
    out[1] = static_cast<char>((length >> 16) & 0xFFu);
    out[2] = static_cast<char>((length >> 8) & 0xFFu);
    out[3] = static_cast<char>(length & 0xFFu);
    return out;
}

std::optional<SocketFrameHeader> readHeader(QByteArrayView bytes)
{
    if (bytes.size() != kHeaderSize)
        return std::nullopt;
    // Read as unsigned: a plain char of 0x80 or more could be negative and spread its sign bits
    // over the word.
    const auto* p = reinterpret_cast<const uchar*>(bytes.data());
    const quint32 word = (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
    SocketFrameHeader h;
    h.protocol = word >> 30;
    h.messageType = (word >> 26) & 15u;
    h.uncompressed = ((word >> 25) & 1u) != 0;
    h.length = word & 0x1FFFFFFu;
    return h;
}

QString overLongBodyError(qsizetype length)
{
    return QStringLiteral("frame body of %1 bytes refused: a frame carries at most %2 bytes").arg(length).arg(kMaxSendLength);
}

QByteArray buildFrame(quint32 messageType, const QByteArray& serialized, bool compress, QString* error)
{
    QByteArray body = serialized;
    // An empty body is not deflated but keeps the compressed flag; zlibInflateInto() takes empty
    // input as empty output, so both ends agree.
    if (compress && !serialized.isEmpty()) {
        auto deflated = zlibDeflate(serialized);
        if (deflated)
            body = std::move(*deflated);
        else
            compress = false; // cannot happen with a working zlib; send it plain rather than lose it
    }
    QByteArray out = headerBytes(kProtocolBuffers, messageType, compress ? 0 : 1, body.size());
    // The length limit applies to the body as sent, so a message above it can still pass once
    // compressed.
    if (out.isEmpty()) {
        if (error)
            *error = overLongBodyError(body.size());
        return {};
    }
    out += body;
    return out;
}

std::optional<QByteArray> zlibDeflate(QByteArrayView input)
{
    if (input.isEmpty())
        return QByteArray();
    z_stream zs = {};
    if (deflateInit(&zs, Z_DEFAULT_COMPRESSION) != Z_OK)
        return std::nullopt;
    constexpr qsizetype step = 16384;
    QByteArray out(step, Qt::Uninitialized);
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
    zs.avail_in = static_cast<uInt>(input.size());
    int rc = Z_OK;
    do {
        if (zs.total_out >= static_cast<uLong>(out.size()))
            out.resize(out.size() + step);
        zs.next_out = reinterpret_cast<Bytef*>(out.data()) + zs.total_out;
        zs.avail_out = static_cast<uInt>(out.size() - qsizetype(zs.total_out));
        // With Z_FINISH, Z_OK or Z_BUF_ERROR on a full buffer calls for more room, until
        // Z_STREAM_END comes. An output of 40000 bytes takes the buffer through 16384, 32768 and
        // 49152.
        rc = deflate(&zs, Z_FINISH);
    } while (rc == Z_OK || (rc == Z_BUF_ERROR && zs.avail_out == 0));
    const qsizetype produced = qsizetype(zs.total_out);
    deflateEnd(&zs);
    if (rc != Z_STREAM_END)
        return std::nullopt;
    out.truncate(produced);
    return out;
}

namespace {

// One inflate stream per thread, reset between bodies: a push is a small body, and setting a
// stream up (and freeing its window) for each one cost more than inflating it.
class InflateStream {
public:
    InflateStream() { m_ready = inflateInit(&m_zs) == Z_OK; }
    ~InflateStream()
    {
        if (m_ready)
            inflateEnd(&m_zs);
    }
    InflateStream(const InflateStream&) = delete;
    InflateStream& operator=(const InflateStream&) = delete;

    // The stream, fresh; null when zlib could not set one up.
    z_stream* take()
    {
        // A failed set-up is tried again at the next call; a stream that cannot be reset is torn
        // down and built anew.
        if (!m_ready)
            m_ready = inflateInit(&m_zs) == Z_OK;
        else if (inflateReset(&m_zs) != Z_OK) {
            inflateEnd(&m_zs);
            m_zs = z_stream{};
            m_ready = inflateInit(&m_zs) == Z_OK;
        }
        return m_ready ? &m_zs : nullptr;
    }

private:
    z_stream m_zs{};
    bool m_ready = false;
};

} // namespace

std::optional<QByteArray> zlibInflate(QByteArrayView input, qsizetype maxOutput)
{
    QByteArray out;
    if (!zlibInflateInto(input, out, maxOutput))
        return std::nullopt;
    return out;
}

// On failure the content and size of out are not to be relied on; tooLarge tells the output limit
// from damaged data.
bool zlibInflateInto(QByteArrayView input, QByteArray& out, qsizetype maxOutput, bool* tooLarge)
{
    if (tooLarge)
        *tooLarge = false;
    if (input.isEmpty()) {
        out.resize(0);
        return true;
    }
    thread_local InflateStream stream;
    z_stream* zs = stream.take();
    if (!zs)
        return false;
    const qsizetype step = std::max<qsizetype>(input.size() / 2, 256);
    // Grows only: memory out already has is used as it is.
    const qsizetype first = std::min(maxOutput, input.size() + input.size() / 2 + 64);
    // For 1000 bytes of input the first size is 1564 and each step 500, with maxOutput as the
    // ceiling; a larger capacity in out is used at once.
    out.resize(std::max(first, std::min(maxOutput, out.capacity())));
    zs->next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
    zs->avail_in = static_cast<uInt>(input.size());
    int rc = Z_OK;
    bool ok = false;
    for (;;) {
        if (qsizetype(zs->total_out) >= out.size()) {
            if (out.size() >= maxOutput) {
                if (tooLarge)
                    *tooLarge = true;
                break; // larger than we accept
            }
            out.resize(std::min(maxOutput, out.size() + step));
        }
        zs->next_out = reinterpret_cast<Bytef*>(out.data()) + zs->total_out;
        zs->avail_out = static_cast<uInt>(out.size() - qsizetype(zs->total_out));
        rc = inflate(zs, Z_SYNC_FLUSH);
        if (rc == Z_STREAM_END) {
            ok = true;
            break;
        }
        // Z_BUF_ERROR with a full buffer only asks for more room; the next round grows it or stops
        // at the limit.
        if (rc != Z_OK && !(rc == Z_BUF_ERROR && zs->avail_out == 0))
            break; // damaged data, or the input ended before the stream did
        if (zs->avail_in == 0 && zs->avail_out != 0)
            break; // truncated stream
    }
    const qsizetype produced = qsizetype(zs->total_out);
    // The stream is reset before its next use; pointers into this call's buffers go now.
    zs->next_in = nullptr;
    zs->next_out = nullptr;
    zs->avail_in = 0;
    zs->avail_out = 0;
    if (!ok)
        return false;
    out.resize(produced);
    return true;
}

} // namespace qv::socketframe
