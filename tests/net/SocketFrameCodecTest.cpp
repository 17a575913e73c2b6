#include "net/socket/QVSocketProtoBufSerialization.h"
#include "core/socket/SocketFrameCodec.h"
#include "proto/envelope.pb.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace qv;

namespace {

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

QByteArray responseFrame(const std::string& requestId, int requestType, bool compress = true)
{
    PBResponse r;
    r.set_requestid(requestId);
    r.set_requestmsgtype(static_cast<RequestMsgType>(requestType));
    return socketframe::buildFrame(socketframe::kResponse, QByteArray::fromStdString(r.SerializeAsString()), compress);
}

QByteArray pushFrame(int notifyType)
{
    PBNotify n;
    n.set_notifymsgtype(static_cast<NotifyMsgType>(notifyType));
    n.set_notifyid(7);
    return socketframe::buildFrame(socketframe::kPush, QByteArray::fromStdString(n.SerializeAsString()), true);
}

struct Collected {
    std::vector<std::shared_ptr<QVSocketPackage>> packages;
    int ends = 0;
    bool ok = true;
};

Collected feed(QVSocketProtoBufSerialization& s, const QByteArray& chunk)
{
    Collected c;
    c.ok = s.readData(chunk, 0, [&](bool ok, const std::shared_ptr<QVSocketPackage>& p) {
        if (ok) {
            EXPECT_TRUE(p);
            c.packages.push_back(p);
        } else {
            EXPECT_FALSE(p);
            ++c.ends;
        }
    });
    return c;
}

} // namespace

TEST(SocketFrameCodec, HeadersMatchTheWorkedBytes)
{
    struct Case {
        quint32 type, uncompressed, length;
        const char* bytes;
    } cases[] = {
        {0, 1, 0, "42000000"},       // heartbeat
        {1, 0, 300, "4400012c"},     // compressed request
        {1, 1, 300, "4600012c"},     // the same uncompressed
        {2, 0, 1000, "480003e8"},    // compressed response
        {3, 0, 70000, "4c011170"},   // compressed push
        {3, 0, 0x1FFFFFF, "4dffffff"}, // bit 24 of the length lands in the first byte
    };
    for (const auto& c : cases) {
        const QByteArray h = socketframe::headerBytes(1, c.type, c.uncompressed, c.length);
        EXPECT_EQ(h.toHex(), QByteArray(c.bytes)) << c.type << " " << c.length;
        const auto back = socketframe::readHeader(h);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->protocol, 1u);
        EXPECT_EQ(back->messageType, c.type);
        EXPECT_EQ(back->uncompressed, c.uncompressed == 1);
        EXPECT_EQ(back->length, c.length & 0x1FFFFFFu);
    }
    EXPECT_FALSE(socketframe::readHeader(hex("420000")));
    EXPECT_FALSE(socketframe::readHeader(hex("4200000000")));
    const auto bad = socketframe::readHeader(hex("84000010"));
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->protocol, 2u);
}

TEST(SocketFrameCodec, ABodyLongerThanAHeaderCarriesIsRefusedNotMasked)
{
    // 25 bits is the most a header can say; one more byte would be masked to a short length and
    // the peer would read the rest as further frames.
    EXPECT_EQ(socketframe::headerBytes(1, 3, 0, socketframe::kMaxSendLength).toHex(), QByteArray("4dffffff"));
    for (const qsizetype length : {socketframe::kMaxSendLength + 1, qsizetype(0x3FFFFFF), qsizetype(0x100000000LL), qsizetype(-1)})
        EXPECT_TRUE(socketframe::headerBytes(1, 3, 0, length).isEmpty()) << length;

    const QByteArray body(socketframe::kMaxSendLength + 1, 'x');
    QString error;
    EXPECT_TRUE(socketframe::buildFrame(socketframe::kPush, body, false, &error).isEmpty());
    EXPECT_TRUE(error.contains(QString::number(body.size()))) << error.toStdString();
    const QByteArray fits = socketframe::buildFrame(socketframe::kPush, body.left(socketframe::kMaxSendLength), false);
    EXPECT_EQ(fits.size(), socketframe::kHeaderSize + socketframe::kMaxSendLength);
}

TEST(SocketFrameCodec, ZlibInteroperatesWithAnotherImplementation)
{
    // A PBResponse (requestId "ext-1", code 401, message "ok", request type 84) deflated at level 9
    // by python3's zlib module.
    const QByteArray deflated = hex("78da13624dad28d1359498c8acc4949f6d100200205e03f5");
    const auto plain = socketframe::zlibInflate(deflated);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->toHex(), QByteArray("12056578742d3118910322026f6b3054"));
    PBResponse r;
    ASSERT_TRUE(r.ParseFromArray(plain->constData(), int(plain->size())));
    EXPECT_EQ(r.requestid(), "ext-1");
    EXPECT_EQ(r.responsecode(), 401);
    EXPECT_EQ(r.responsemsg(), "ok");
    EXPECT_EQ(r.requestmsgtype(), MemberPrefGetRequestMsgType);

    // Our own stream carries the zlib wrapper (78 9c, default level) and round-trips large input.
    QByteArray big;
    for (int i = 0; i < 4000; ++i)
        big += QByteArray::number(i).rightJustified(6, '0') + ',';
    const auto ours = socketframe::zlibDeflate(big);
    ASSERT_TRUE(ours);
    EXPECT_EQ(ours->left(2).toHex(), QByteArray("789c"));
    EXPECT_EQ(socketframe::zlibInflate(*ours), big);

    EXPECT_EQ(socketframe::zlibDeflate(QByteArray()), QByteArray());
    EXPECT_EQ(socketframe::zlibInflate(QByteArray()), QByteArray());
    // Damaged, truncated and oversized streams give nothing.
    QByteArray damaged = deflated;
    damaged[5] = char(damaged[5] ^ 0x5a);
    EXPECT_FALSE(socketframe::zlibInflate(damaged));
    EXPECT_FALSE(socketframe::zlibInflate(deflated.left(deflated.size() - 6)));
    EXPECT_FALSE(socketframe::zlibInflate(*ours, 1000));
    EXPECT_FALSE(socketframe::zlibInflate(hex("00112233")));
}

// Inflating body after body into one buffer: each result is exactly its body, whatever the
// buffer held before, and a body that does not inflate is reported.
TEST(SocketFrameCodec, InflateIntoOneBufferGivesEachBodyExactly)
{
    QByteArray big;
    for (int i = 0; i < 3000; ++i)
        big += QByteArray::number(i * 7919 % 100003).rightJustified(6, '0') + ',';
    const QByteArray bodies[] = {big, QByteArray("short body"), QByteArray(), QByteArray(1, 'x'), big.left(777)};
    QByteArray buffer;
    for (const QByteArray& body : bodies) {
        const auto deflated = socketframe::zlibDeflate(body);
        ASSERT_TRUE(deflated);
        ASSERT_TRUE(socketframe::zlibInflateInto(*deflated, buffer)) << body.size();
        EXPECT_EQ(buffer, body);
    }
    const auto deflated = socketframe::zlibDeflate(big);
    EXPECT_FALSE(socketframe::zlibInflateInto(deflated->left(deflated->size() / 2), buffer));
    EXPECT_FALSE(socketframe::zlibInflateInto(*deflated, buffer, 1000));
    ASSERT_TRUE(socketframe::zlibInflateInto(*socketframe::zlibDeflate("after"), buffer));
    EXPECT_EQ(buffer, QByteArray("after"));
}

TEST(SocketDeframer, DeliversFramesSplitAcrossReadsAndManyInOneRead)
{
    QVSocketProtoBufSerialization s;
    const QByteArray a = responseFrame("a_1", 84), b = pushFrame(39), c = responseFrame("c_3", 17, false);

    // Two complete frames and the first half of a third.
    auto first = feed(s, a + b + c.left(c.size() / 2));
    ASSERT_EQ(first.packages.size(), 2u);
    EXPECT_EQ(first.ends, 1);
    EXPECT_EQ(first.packages[0]->type, 2u);
    EXPECT_TRUE(first.packages[0]->isCompress);
    EXPECT_EQ(first.packages[0]->requestID, QStringLiteral("a_1"));
    EXPECT_EQ(first.packages[1]->type, 3u);
    EXPECT_EQ(first.packages[1]->channelID, QStringLiteral("39"));
    auto rest = feed(s, c.mid(c.size() / 2));
    ASSERT_EQ(rest.packages.size(), 1u);
    EXPECT_FALSE(rest.packages[0]->isCompress);
    EXPECT_EQ(rest.packages[0]->requestID, QStringLiteral("c_3"));
    EXPECT_EQ(s.bufferedBytes(), 0);

    // Fewer than 4 bytes wait for the next chunk.
    auto tiny = feed(s, a.left(3));
    EXPECT_TRUE(tiny.packages.empty());
    EXPECT_EQ(tiny.ends, 1);
    EXPECT_EQ(s.bufferedBytes(), 3);
    // Byte by byte the rest of that frame and another one arrive.
    size_t got = 0;
    const QByteArray stream = a.mid(3) + b;
    for (char ch : stream)
        got += feed(s, QByteArray(1, ch)).packages.size();
    EXPECT_EQ(got, 2u);

    // Every frame of a long chain in one chunk is delivered, in order, and nothing is lost.
    QByteArray chain;
    for (int i = 0; i < 400; ++i)
        chain += responseFrame("r_" + std::to_string(i), 31);
    chain += a.left(10);
    auto many = feed(s, chain);
    ASSERT_EQ(many.packages.size(), 400u);
    for (int i = 0; i < 400; ++i)
        EXPECT_EQ(many.packages[size_t(i)]->requestID, QStringLiteral("r_%1").arg(i));
    EXPECT_EQ(s.bufferedBytes(), 10);
    EXPECT_EQ(feed(s, a.mid(10)).packages.size(), 1u);
}

TEST(SocketDeframer, HeartbeatsEmptyBodiesAndUndecodableFrames)
{
    QVSocketProtoBufSerialization s;
    // 42 00 00 00 is a heartbeat; a compressed frame with an empty body parses without inflating.
    auto beats = feed(s, hex("42000000") + hex("40000000"));
    ASSERT_EQ(beats.packages.size(), 2u);
    for (const auto& p : beats.packages) {
        EXPECT_EQ(p->type, 0u);
        EXPECT_TRUE(std::dynamic_pointer_cast<HeartBeat>(p->data));
    }
    // A body that does not inflate, a body that does not parse and a frame of type 5 are consumed
    // and dropped; the frames after them are decoded.
    const QByteArray notZlib = hex("48000004") + hex("01020304");
    const QByteArray notProto = hex("4a000002") + hex("ffff");
    const QByteArray type5 = hex("56000001") + hex("00");
    auto mixed = feed(s, notZlib + notProto + type5 + responseFrame("ok_1", 5));
    ASSERT_EQ(mixed.packages.size(), 1u);
    EXPECT_EQ(mixed.packages[0]->requestID, QStringLiteral("ok_1"));
    EXPECT_EQ(s.bufferedBytes(), 0);
}

namespace {
QStringList g_netWarnings;
void keepWarnings(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtWarningMsg)
        g_netWarnings.append(text);
}

// An answer whose envelope serializes to exactly `size` bytes (a long message of one letter:
// a few KB on the wire).
QByteArray answerOfSize(const std::string& requestId, qsizetype size)
{
    PBResponse r;
    r.set_requestid(requestId);
    r.set_requestmsgtype(static_cast<RequestMsgType>(34));
    qsizetype text = size;
    for (int i = 0; i < 4; ++i) {
        r.set_responsemsg(std::string(size_t(text), 'a'));
        text -= qsizetype(r.ByteSizeLong()) - size;
    }
    r.set_responsemsg(std::string(size_t(text), 'a'));
    EXPECT_EQ(qsizetype(r.ByteSizeLong()), size);
    return socketframe::buildFrame(socketframe::kResponse, QByteArray::fromStdString(r.SerializeAsString()), true);
}
} // namespace

// A body that inflates beyond the cap (a zlib bomb: megabytes from a few KB) is dropped with a
// warning that says so; the connection's stream goes on and the next frame is read. A body of
// exactly the cap still passes, and the cap leaves room for the largest real answers.
TEST(SocketDeframer, DropsABodyThatInflatesBeyondTheCapAndReadsOn)
{
    constexpr qsizetype kCap = 16 * 1024 * 1024;
    EXPECT_EQ(socketframe::kMaxInflatedLength, kCap);
    QVSocketProtoBufSerialization s;
    const QByteArray over = answerOfSize("bomb", kCap + 1);
    EXPECT_LT(over.size(), 64 * 1024);
    g_netWarnings.clear();
    const QtMessageHandler before = qInstallMessageHandler(keepWarnings);
    auto c = feed(s, over + responseFrame("after_1", 84));
    qInstallMessageHandler(before);
    EXPECT_TRUE(c.ok);
    ASSERT_EQ(c.packages.size(), 1u);
    EXPECT_EQ(c.packages[0]->requestID, QStringLiteral("after_1"));
    EXPECT_EQ(s.bufferedBytes(), 0);
    ASSERT_EQ(g_netWarnings.size(), 1) << qPrintable(g_netWarnings.join(u'\n'));
    EXPECT_TRUE(g_netWarnings[0].contains(QStringLiteral("inflates beyond %1 bytes").arg(kCap)))
        << qPrintable(g_netWarnings[0]);

    auto edge = feed(s, answerOfSize("edge", kCap));
    ASSERT_EQ(edge.packages.size(), 1u);
    EXPECT_EQ(edge.packages[0]->requestID, QStringLiteral("edge"));
}

TEST(SocketDeframer, ResynchronisesAfterABadHeaderWithinTheSameChunk)
{
    QVSocketProtoBufSerialization s;
    // A header of protocol 2, then stray bytes, then good frames: the reader skips to the next
    // real header at once instead of waiting for more data.
    auto c = feed(s, hex("84000010") + hex("0000109a7f") + hex("42000000") + responseFrame("x_1", 84));
    EXPECT_TRUE(c.ok);
    ASSERT_EQ(c.packages.size(), 2u);
    EXPECT_EQ(c.packages[0]->type, 0u);
    EXPECT_EQ(c.packages[1]->requestID, QStringLiteral("x_1"));
    EXPECT_EQ(s.skippedBytes(), 9u);
    EXPECT_EQ(s.bufferedBytes(), 0);

    // Garbage alone is dropped without growing the buffer beyond a header's worth.
    QByteArray junk(5000, char(0xC3));
    auto j = feed(s, junk);
    EXPECT_TRUE(j.packages.empty());
    EXPECT_LT(s.bufferedBytes(), 4);
    EXPECT_EQ(feed(s, pushFrame(20)).packages.size(), 1u);
}

// A connection that names the types it receives trusts nothing out of step: a header that does
// not fit it breaks the stream at once (the frames before it are handed on, nothing after), where
// searching on would lock onto stray bytes that pass for a header and wait for their "body".
TEST(SocketDeframer, AHeaderThatDoesNotFitTheConnectionBreaksTheStreamAtOnce)
{
    const struct {
        const char* what;
        QByteArray header;
    } cases[] = {
        {"a request, which a server never sends", socketframe::headerBytes(1, socketframe::kRequest, 0, 10)},
        {"an unknown type", socketframe::headerBytes(1, 9, 0, 10)},
        {"another protocol", socketframe::headerBytes(2, socketframe::kResponse, 0, 10)},
        {"a heartbeat with a body", socketframe::headerBytes(1, socketframe::kHeartbeat, 0, 10)},
        {"a length past the cap", socketframe::headerBytes(1, socketframe::kResponse, 0, socketframe::kMaxReceiveLength + 1)},
        // Stray bytes whose second byte starts what looks like a response of 206,077 bytes: a
        // search for the next header would wait for them.
        {"stray bytes", hex("c44a0324fd") + QByteArray(3000, char(0x5A))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QVSocketProtoBufSerialization s;
        s.setAcceptedTypes(SocketFrameReader::typeBit(socketframe::kHeartbeat) | SocketFrameReader::typeBit(socketframe::kResponse)
                           | SocketFrameReader::typeBit(socketframe::kPush));
        const Collected got = feed(s, responseFrame("before", 84) + c.header + QByteArray(10, 'x') + pushFrame(20));
        EXPECT_FALSE(got.ok);
        ASSERT_EQ(got.packages.size(), 1u);
        EXPECT_EQ(got.packages[0]->requestID, QStringLiteral("before"));
        EXPECT_EQ(s.bufferedBytes(), 0);
        EXPECT_TRUE(s.lastError().contains(u"does not fit")) << s.lastError().toStdString();
        // The rebuilt connection's stream reads as usual.
        s.didDisConnected();
        const Collected after = feed(s, socketframe::headerBytes(1, socketframe::kHeartbeat, 0, 0) + pushFrame(20));
        EXPECT_TRUE(after.ok);
        EXPECT_EQ(after.packages.size(), 2u);
    }
}

// Trusting nothing out of step, a body is judged by its first bytes: a deflated one that is no
// zlib stream, or a plain one that starts with no envelope field, breaks the stream as soon as
// they arrive, not once the length its header announces is in (stray bytes rarely carry it).
TEST(SocketDeframer, ABodyThatCannotBeginWhatItsHeaderSaysBreaksTheStreamAtOnce)
{
    const QByteArray deflated = socketframe::headerBytes(1, socketframe::kResponse, 0, 206077);
    const QByteArray plain = socketframe::headerBytes(1, socketframe::kPush, 1, 206077);
    const struct {
        const char* what;
        QByteArray bytes;
        bool broken;
    } cases[] = {
        {"deflated, no zlib method", deflated + hex("5a5a"), true},
        {"deflated, a window past 32 KB", deflated + hex("8801"), true},
        {"deflated, a header check that fails", deflated + hex("789d"), true},
        {"deflated, a preset dictionary", deflated + hex("78bb"), true},
        {"deflated, one byte that is no zlib method", deflated + hex("5a"), true},
        {"plain, field 0", plain + hex("00"), true},
        {"plain, a group's start", plain + hex("0b"), true},
        {"plain, a field past 15 (a two-byte tag)", plain + hex("8201"), true},
        // What a body may begin with: it waits for the rest.
        {"deflated, zlib at the default level", deflated + hex("789c"), false},
        {"deflated, one byte of a zlib method", deflated + hex("78"), false},
        {"deflated, zlib at the best level", deflated + hex("78da"), false},
        {"plain, field 1 as a number", plain + hex("0814"), false},
        {"plain, field 4 as bytes", plain + hex("22"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QVSocketProtoBufSerialization s;
        s.setAcceptedTypes(SocketFrameReader::typeBit(socketframe::kHeartbeat) | SocketFrameReader::typeBit(socketframe::kResponse)
                           | SocketFrameReader::typeBit(socketframe::kPush));
        const Collected got = feed(s, responseFrame("before", 84) + c.bytes);
        ASSERT_EQ(got.packages.size(), 1u);
        EXPECT_EQ(got.ok, !c.broken);
        EXPECT_EQ(s.bufferedBytes(), c.broken ? 0 : c.bytes.size());
        if (c.broken)
            EXPECT_TRUE(s.lastError().contains(u"begins with")) << s.lastError().toStdString();
    }
    // Real frames of either kind, cut after their header and after their first byte, read whole.
    for (const QByteArray& f : {responseFrame("deflated", 84), responseFrame("plain", 84, false), pushFrame(20)}) {
        QVSocketProtoBufSerialization s;
        s.setAcceptedTypes(SocketFrameReader::typeBit(socketframe::kResponse) | SocketFrameReader::typeBit(socketframe::kPush));
        EXPECT_TRUE(feed(s, f.left(4)).ok);
        EXPECT_TRUE(feed(s, f.mid(4, 1)).ok);
        const Collected rest = feed(s, f.mid(5));
        EXPECT_TRUE(rest.ok);
        EXPECT_EQ(rest.packages.size(), 1u);
    }
}

TEST(SocketDeframer, RefusesOverlongBodiesAndResetsOnDisconnect)
{
    QVSocketProtoBufSerialization s;
    // The longest accepted body waits for its bytes (nothing is reserved for it).
    auto edge = feed(s, socketframe::headerBytes(1, 2, 0, 2097151) + QByteArray(100, 'x'));
    EXPECT_TRUE(edge.ok);
    EXPECT_TRUE(edge.packages.empty());
    EXPECT_EQ(s.bufferedBytes(), 104);
    s.didDisConnected();
    EXPECT_EQ(s.bufferedBytes(), 0);

    // One more byte is refused: the stream is reported broken and the buffer emptied.
    auto over = feed(s, socketframe::headerBytes(1, 2, 0, 2097152) + responseFrame("lost", 84));
    EXPECT_FALSE(over.ok);
    EXPECT_TRUE(over.packages.empty());
    EXPECT_EQ(over.ends, 1);
    EXPECT_EQ(s.bufferedBytes(), 0);
    EXPECT_FALSE(s.lastError().isEmpty());

    // After a reset, the rest of a frame cut in two is not taken for a frame; a new connection's
    // stream starts from a header again.
    const QByteArray f = responseFrame("after", 84);
    s.didDisConnected();
    feed(s, f.left(7));
    s.didDisConnected();
    EXPECT_TRUE(feed(s, f.mid(7)).packages.empty());
    s.didDisConnected();
    auto resumed = feed(s, f);
    ASSERT_EQ(resumed.packages.size(), 1u);
    EXPECT_EQ(resumed.packages[0]->requestID, QStringLiteral("after"));
}

// A callback may read the next chunk before the current one is done (a nested event loop):
// frames still arrive once each and in stream order, and a connection dropped from a callback
// delivers nothing more of the old stream.
TEST(SocketDeframer, NestedReadsKeepStreamOrder)
{
    QVSocketProtoBufSerialization s;
    const QByteArray a = responseFrame("a_1", 84), b = pushFrame(39), c = responseFrame("c_3", 17, false),
                     d = responseFrame("d_4", 31);
    const QByteArray first = a + b + c.left(5);
    const QByteArray second = c.mid(5) + d + a.left(2);
    const QByteArray firstCopy = first;
    std::vector<QString> order;
    bool nestedDone = false;
    std::function<void(bool, const std::shared_ptr<QVSocketPackage>&)> onPackage =
        [&](bool ok, const std::shared_ptr<QVSocketPackage>& p) {
            if (!ok)
                return;
            order.push_back(p->type == 3 ? QStringLiteral("push ") + p->channelID : p->requestID);
            if (!nestedDone) {
                nestedDone = true;
                EXPECT_TRUE(s.readData(second, 0, onPackage));
            }
        };
    EXPECT_TRUE(s.readData(first, 0, onPackage));
    EXPECT_EQ(order, (std::vector<QString>{QStringLiteral("a_1"), QStringLiteral("push 39"), QStringLiteral("c_3"),
                                           QStringLiteral("d_4")}));
    EXPECT_EQ(first, firstCopy);
    EXPECT_EQ(s.bufferedBytes(), 2);
    ASSERT_EQ(feed(s, a.mid(2)).packages.size(), 1u);

    // Dropped while the first of three frames is handed on: the other two are not.
    order.clear();
    s.readData(a + b + d, 0, [&](bool ok, const std::shared_ptr<QVSocketPackage>& p) {
        if (!ok)
            return;
        order.push_back(p->requestID);
        s.didDisConnected();
    });
    EXPECT_EQ(order, std::vector<QString>{QStringLiteral("a_1")});
    EXPECT_EQ(s.bufferedBytes(), 0);
    EXPECT_EQ(feed(s, d).packages.size(), 1u);
}
