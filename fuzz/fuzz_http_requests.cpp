// Fuzz target: the back end's scan of HTTPS request streams (header blocks and the bodies they
// announce), fed in pieces as a connection delivers them.
//
// The first input byte sets the size of the pieces (1 to 256 bytes); the rest is the stream. A
// refusal carries a status of its kind, and nothing is looked at after it.
#include "fuzz/FuzzSupport.h"
#include "backend/http/HttpRequestScanner.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qvfuzz::setUp();
    if (size == 0)
        return 0;
    const qsizetype piece = qsizetype(data[0]) + 1;
    const QByteArray stream = qvfuzz::bytes(data + 1, size - 1);
    backend::HttpRequestScanner scanner([](const QByteArray& path) -> qint64 { return path == "/big" ? 1 << 20 : 4096; });
    for (qsizetype at = 0; at < stream.size(); at += piece) {
        const auto refusal = scanner.feed(QByteArrayView(stream).sliced(at, std::min(piece, stream.size() - at)));
        if (refusal) {
            if (refusal->status != 400 && refusal->status != 411 && refusal->status != 413 && refusal->status != 431)
                __builtin_trap();
            if (!scanner.stopped() || scanner.feed("GET / HTTP/1.1\r\n\r\n"))
                __builtin_trap(); // a refusal ends the scan
            break;
        }
    }
    return 0;
}
