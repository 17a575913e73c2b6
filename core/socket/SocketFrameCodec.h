#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace qv {

// One 32-bit big-endian frame header of the socket protocol:
//   bits 31-30 protocol (1 = Protocol Buffers), bits 29-26 message type (0 heartbeat, 1 request,
//   2 response, 3 push), bit 25 "body is not compressed", bits 24-0 body length.
struct SocketFrameHeader {
    quint32 protocol = 0;
    quint32 messageType = 0;
    bool uncompressed = false;
    quint32 length = 0;
};

// Frame header and zlib helpers shared by the terminal and the local back end. QtCore and zlib only.
namespace socketframe {

inline constexpr quint32 kProtocolBuffers = 1;
inline constexpr quint32 kHeartbeat = 0;
inline constexpr quint32 kRequest = 1;
inline constexpr quint32 kResponse = 2;
inline constexpr quint32 kPush = 3;
inline constexpr qsizetype kHeaderSize = 4;
// Longest body accepted from a peer (21 bits); a header may encode up to 25 bits.
inline constexpr quint32 kMaxReceiveLength = 2097151;
// Largest body we inflate to; a frame whose body would inflate beyond it is dropped (the frames
// after it are read as usual). The largest answers the terminal asks for inflate to some 1.3 MB
// (a chip distribution, 175 KB on the wire), K-lines of 1000 bars and five-day minutes to some
// 140 KB; the whole security master, should it come over a socket, takes about 136 bytes a row
// (some 8 MB for 60,000 securities), and a body of the longest length received
// (kMaxReceiveLength) inflates to 16 MB at the highest ratio seen in real answers (8:1).
inline constexpr qsizetype kMaxInflatedLength = 16 * 1024 * 1024;
// Longest body a header can carry (25 bits). A longer body is refused, never cut to fit.
inline constexpr qsizetype kMaxSendLength = 0x1FFFFFF;

// The 4 header bytes; empty (refused) when the length does not fit in 25 bits. Protocol and type
// are not range checked.
QByteArray headerBytes(quint32 protocol, quint32 messageType, quint32 uncompressed, qsizetype length);
// Reads a header from exactly 4 bytes; nothing for any other size.
std::optional<SocketFrameHeader> readHeader(QByteArrayView bytes);

// A whole frame: header plus body. With `compress` the serialized envelope is deflated first (an
// empty envelope stays empty and keeps the compressed flag, as peers expect). Empty when the body
// is longer than a header can carry (error, when given, says so): such a frame is not sent.
QByteArray buildFrame(quint32 messageType, const QByteArray& serialized, bool compress, QString* error = nullptr);
// The refusal text for a body of that length.
QString overLongBodyError(qsizetype length);

// zlib (RFC 1950) stream at the default level. An empty input comes back empty.
std::optional<QByteArray> zlibDeflate(QByteArrayView input);
// Inflates a complete zlib stream; nothing when the stream is damaged, truncated, or inflates to
// more than maxOutput bytes. An empty input comes back empty.
std::optional<QByteArray> zlibInflate(QByteArrayView input, qsizetype maxOutput = kMaxInflatedLength);
// The same into out, whose memory is reused (for a caller that inflates body after body);
// false (out unspecified) when the data does not inflate within maxOutput. tooLarge, when given,
// tells the two failures apart: true when the stream went on beyond maxOutput (it is not read
// further), false when it is damaged or truncated.
bool zlibInflateInto(QByteArrayView input, QByteArray& out, qsizetype maxOutput = kMaxInflatedLength,
                     bool* tooLarge = nullptr);

} // namespace socketframe
} // namespace qv
