/*
 * Draws a round avatar for a member id and publishes it on the back end's HTTPS service as a PNG
 * encoded here, with zlib for compression and checksums. serveAvatar registers the route and
 * returns its address; the picture is drawn only when the route is requested, by avatarPng handing
 * rgbPng a function that colours each pixel. No image is cached, so every request draws it again.
 */
#include "backend/member/MemberAvatars.h"

#include "backend/BackendServer.h"

#include <QtEndian>

#include <zlib.h>

namespace backend {

namespace {

// The length counts the data alone, while the CRC covers type and data, so both are joined in body
// first. An empty IEND chunk is 12 bytes: length 0, type, CRC.
void appendChunk(QByteArray& png, const char* type, const QByteArray& data)
{
    char length[4];
    qToBigEndian<quint32>(quint32(data.size()), length);
    png.append(length, 4);
    QByteArray body(type, 4);
    body.append(data);
    png.append(body);
    char crc[4];
    qToBigEndian<quint32>(quint32(crc32(0, reinterpret_cast<const Bytef*>(body.constData()), uInt(body.size()))), crc);
    png.append(crc, 4);
}

} // namespace

QString MemberAvatars::serveAvatar(BackendServer& server, const QString& memberId)
{
    const QString path = avatarPath(memberId);
    // A repeated login finds the route in place and just gets the address again. The handler runs
    // long after this call, so it holds its own copy of memberId.
    if (!server.https().hasRoute("GET", path))
        server.https().route("GET", path, [memberId](const QHttpServerRequest&) {
            HttpReply reply;
            reply.contentType = "image/png";
            reply.body = avatarPng(memberId);
            return reply;
        });
    return QStringLiteral("https://127.0.0.1:%1%2").arg(server.https().port()).arg(path);
}

QString MemberAvatars::avatarPath(const QString& memberId)
{
    return QStringLiteral("/static/avatar/%1.png").arg(memberId);
}

QByteArray MemberAvatars::avatarPng(const QString& memberId, int width)
{
    // One colour per member, from its number.
    static const quint8 palette[][3] = {{0x3C, 0x7C, 0xF0}, {0x2D, 0xB5, 0x5D}, {0xE8, 0x6A, 0x2C}, {0x8E, 0x5C, 0xD9}};
    // The hash of the id text picks the entry, so members can share a colour.
    const quint8* colour = palette[qHash(memberId) % 4];
    const double r = width / 2.0;
    return rgbPng(width, width, [&](int x, int y) -> std::array<quint8, 3> {
        // Adding 0.5 measures from the pixel's centre, which keeps the disc symmetric. At width
        // 64, r is 32 and the disc radius 25.6, so the middle rows are coloured from x = 6 to x =
        // 57.
        const double dx = x + 0.5 - r;
        const double dy = y + 0.5 - r;
        if (dx * dx + dy * dy <= (r * 0.8) * (r * 0.8))
            return {colour[0], colour[1], colour[2]};
        return {0xF2, 0xF2, 0xF2};
    });
}

QByteArray MemberAvatars::rgbPng(int width, int height, const Pixel& pixel)
{
    QByteArray raw;
    // Each row is one filter byte plus three bytes per pixel: 64 x 64 takes 193 * 64 = 12352
    // bytes.
    raw.reserve((width * 3 + 1) * height);
    for (int y = 0; y < height; ++y) {
        raw.append('\0'); // filter: none
        for (int x = 0; x < width; ++x) {
            const std::array<quint8, 3> rgb = pixel(x, y);
            for (quint8 c : rgb)
                raw.append(char(c));
        }
    }
    // compressBound gives the worst case; compress then overwrites size with the length really
    // written, and the buffer is cut to it.
    uLongf size = compressBound(uLong(raw.size()));
    QByteArray packed(int(size), Qt::Uninitialized);
    compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(raw.constData()),
             uLong(raw.size()));
    packed.resize(int(size));

    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    // Bytes 10 to 12 stay zero: deflate compression, the standard filter method and no
    // interlacing.
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(quint32(width), header.data());
    qToBigEndian<quint32>(quint32(height), header.data() + 4);
    header[8] = 8; // bit depth
    header[9] = 2; // colour type: RGB
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", packed);
    appendChunk(png, "IEND", {});
    return png;
}

} // namespace backend
