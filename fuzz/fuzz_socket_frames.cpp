// Fuzz target: the socket de-framer and envelope decoding.
//
// The first input byte picks how the rest is cut into chunks, so that frames split across reads
// and many frames in one read are both explored. Every decoded envelope's payload is unpacked the
// way observers do it.
#include "fuzz/FuzzSupport.h"
#include "proto/QVAnyPacking.h"
#include "proto/QVMessageTable.h"
#include "net/socket/QVSocketProtoBufSerialization.h"
#include "core/socket/SocketFrameCodec.h"
#include "proto/envelope.pb.h"

#include <cstddef>
#include <cstdint>

namespace {
void inspect(const QVSocketPackage& package)
{
    const google::protobuf::Any* payload = nullptr;
    if (const auto* response = dynamic_cast<const PBResponse*>(package.data.get())) {
        payload = &response->payload();
        (void)qv::QVMessageTable::responseFullName(response->requestmsgtype());
    } else if (const auto* notify = dynamic_cast<const PBNotify*>(package.data.get())) {
        payload = &notify->payload();
        (void)qv::QVMessageTable::notifyPayloadFullName(notify->notifymsgtype());
    } else if (const auto* request = dynamic_cast<const PBRequest*>(package.data.get())) {
        payload = &request->payload();
    }
    if (payload && !payload->type_url().empty()) {
        if (auto message = qv::QVAnyPacking::unpackAny(*payload))
            (void)message->ByteSizeLong();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qvfuzz::setUp(); // rejected frames and parse failures are expected here: nothing is logged
    if (size == 0)
        return 0;
    const size_t chunk = size_t(data[0] % 64) + 1;
    // Bit 6 of the first byte: a connection that names the types it receives, as the terminal's do.
    const bool strict = (data[0] & 64) != 0;
    const auto* bytes = reinterpret_cast<const char*>(data + 1);
    const size_t length = size - 1;

    QVSocketProtoBufSerialization deframer;
    deframer.setIdentifier(QStringLiteral("fuzz"));
    if (strict)
        deframer.setAcceptedTypes(qv::SocketFrameReader::typeBit(qv::socketframe::kHeartbeat)
                                  | qv::SocketFrameReader::typeBit(qv::socketframe::kResponse)
                                  | qv::SocketFrameReader::typeBit(qv::socketframe::kPush));
    size_t frames = 0;
    for (size_t at = 0; at < length; at += chunk) {
        const size_t n = std::min(chunk, length - at);
        const bool ok = deframer.readData(QByteArray(bytes + at, qsizetype(n)), 0,
                                          [&](bool ok, const std::shared_ptr<QVSocketPackage>& package) {
                                              if (ok && package) {
                                                  ++frames;
                                                  inspect(*package);
                                              }
                                          });
        if (!ok)
            deframer.didDisConnected(); // the connection would be rebuilt
        if (deframer.bufferedBytes() > qsizetype(qv::socketframe::kMaxReceiveLength) + 4 + qsizetype(chunk))
            __builtin_trap(); // the buffer never holds more than one frame and one chunk
    }
    // The whole input as one zlib stream, bounded like a frame body.
    (void)qv::socketframe::zlibInflate(QByteArrayView(bytes, qsizetype(length)), 1 << 20);
    return 0;
}
