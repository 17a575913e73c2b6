// Push envelopes decoded one after another on the quote-push connection: each decoded envelope is
// field for field what a fresh full parse of its bytes gives, whatever form the bytes take and
// whatever the envelope decoded before it held.
#include "net/socket/QVSocketProtoBufSerialization.h"
#include "core/socket/SocketFrameCodec.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/push.pb.h"

#include <google/protobuf/util/message_differencer.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Low seven bits go first, and the high bit is set while more bits follow: 300 becomes AC 02. The
// loop tests after writing, so 0 still gives one zero byte.
std::string varint(quint64 v)
{
    std::string out;
    do {
        uchar b = uchar(v & 0x7F);
        v >>= 7;
        if (v)
            b |= 0x80;
        out.push_back(char(b));
    } while (v);
    return out;
}

// The key packs the number above three bits of wire type, so field 4 of type 2 starts with 0x22.
// Only type 2 gets a length in front; for type 0 the payload must already be a varint.
std::string field(int number, int wireType, const std::string& payload)
{
    std::string out = varint(quint64(number) << 3 | quint64(wireType));
    if (wireType == 2)
        out += varint(payload.size());
    return out + payload;
}

// Returns the bytes of the Any alone, without its envelope, so callers can wrap them as field 4
// themselves and damage, repeat or extend them.
std::string statistics(const std::string& code, const std::string& last)
{
    StatisticsNotify q;
    q.set_stockcode(code);
    q.set_lastprice(last);
    q.set_volume("1200");
    PBNotify n;
    qv::QVAnyPacking::pack(q, n.mutable_payload());
    return n.payload().SerializeAsString();
}

struct Case {
    const char* what;
    std::string bytes;
};

// Each form is built by hand, since a serializer would not write most of them. The order counts
// too: a shorter or missing payload comes after a full one, where leftovers of the earlier
// envelope would show.
std::vector<Case> envelopes()
{
    const std::string any = statistics("00700.HK", "360.200");
    const std::string shortAny = statistics("1.HK", "1");
    // C3 opens a two-byte UTF-8 sequence and 28 cannot continue it. No verdict is written here;
    // the fresh parse decides whether the envelope is accepted.
    std::string badUtf8Any = field(1, 2, "type.googleapis.com/\xC3\x28") + field(2, 2, "x");
    return {
        {"every field", field(1, 0, varint(0)) + field(2, 0, varint(7)) + field(3, 0, varint(1700000000123ull))
                            + field(4, 2, any)},
        {"payload only", field(4, 2, any)},
        {"no payload", field(1, 0, varint(20)) + field(2, 0, varint(3))},
        {"a shorter payload", field(4, 2, shortAny) + field(1, 0, varint(0))},
        {"empty payload", field(4, 2, "")},
        {"empty envelope", ""},
        {"fields out of order", field(4, 2, any) + field(3, 0, varint(5)) + field(1, 0, varint(11))},
        {"negative numbers", field(1, 0, varint(quint64(-3))) + field(2, 0, varint(quint64(-9))) + field(4, 2, any)},
        {"a type beyond 32 bits", field(1, 0, varint(0x1'0000'0005ull)) + field(4, 2, any)},
        {"non-minimal varint tag", std::string("\x88\x00\x05", 3) + field(4, 2, any)},
        {"payload twice (merged)", field(4, 2, any) + field(4, 2, field(2, 2, "other"))},
        {"type twice (last wins)", field(1, 0, varint(1)) + field(1, 0, varint(2)) + field(4, 2, any)},
        {"an unknown field", field(9, 2, "kept") + field(4, 2, any)},
        {"a known field with another wire type", field(2, 2, "x") + field(4, 2, any)},
        {"payload with an unknown field", field(4, 2, any + field(7, 0, varint(1)))},
        {"payload type not UTF-8", field(4, 2, badUtf8Any)},
        {"truncated payload", field(4, 2, any).substr(0, 20)},
        {"truncated varint", std::string("\x08\xff", 2)},
        {"tag zero", std::string("\x00\x01", 2)},
        {"end-group tag", field(4, 2, any) + std::string("\x0c", 1)},
    };
}

} // namespace

// The expected result, failure included, comes from ParseFromString on a new message, so a new
// case needs only a name and its bytes.
TEST(PushEnvelopeDecode, EveryEnvelopeIsWhatAFreshParseGives)
{
    // Decoded twice over in sequence, so that every form follows every other one.
    const auto cases = envelopes();
    // The second round puts the first envelope after the last ones, which a single pass would not
    // do.
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            PBNotify expected;
            const bool parses = expected.ParseFromString(c.bytes);
            // Both frames carry the same body, so each form is also decoded straight after itself.
            for (const bool compressed : {false, true}) {
                const QByteArray body = QByteArray::fromStdString(c.bytes);
                const QByteArray frame = qv::socketframe::buildFrame(qv::socketframe::kPush, body, compressed);
                // The first four bytes are the frame header; everything from the fifth on is
                // handed over as the body, still compressed when the flag was set.
                const auto header = qv::socketframe::readHeader(QByteArrayView(frame).first(4));
                ASSERT_TRUE(header);
                const auto package = QVSocketProtoBufSerialization::decodeFrame(*header, frame.mid(4));
                // Bytes that do not parse must leave the data null. The loop then moves on, as a
                // half-filled expected message is nothing to compare with.
                ASSERT_EQ(bool(package->data), parses);
                if (!parses)
                    continue;
                const auto got = std::dynamic_pointer_cast<PBNotify>(package->data);
                ASSERT_TRUE(got);
                EXPECT_TRUE(google::protobuf::util::MessageDifferencer::Equals(*got, expected));
                EXPECT_EQ(got->SerializeAsString(), expected.SerializeAsString());
                // Presence is checked apart from content: an empty payload field is present, while
                // an empty envelope has none.
                EXPECT_EQ(got->has_payload(), expected.has_payload());
                EXPECT_EQ(package->channelID, QString::number(int(expected.notifymsgtype())));
            }
        }
    }
}

// An envelope someone keeps is not the one the next push is decoded into.
TEST(PushEnvelopeDecode, AKeptEnvelopeStaysAsDecoded)
{
    // The returned pointer shares ownership of the envelope, so it outlives the temporary package
    // it is taken from.
    const auto decode = [](const std::string& bytes) {
        const QByteArray frame = qv::socketframe::buildFrame(qv::socketframe::kPush, QByteArray::fromStdString(bytes), true);
        return std::dynamic_pointer_cast<PBNotify>(
            QVSocketProtoBufSerialization::decodeFrame(*qv::socketframe::readHeader(QByteArrayView(frame).first(4)),
                                                       frame.mid(4))
                ->data);
    };
    const auto kept = decode(field(4, 2, statistics("00700.HK", "360.200")));
    ASSERT_TRUE(kept);
    // These envelopes differ from the kept one in type, code and price, so reuse of its storage
    // would show in the checks below.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(decode(field(1, 0, varint(20)) + field(4, 2, statistics("00005.HK", std::to_string(i)))));
    const auto back = qv::QVAnyPacking::unpackAs<StatisticsNotify>(kept->payload());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->stockcode(), "00700.HK");
    EXPECT_EQ(back->lastprice(), "360.200");
    // The kept bytes had no type field, so it reads 0; an envelope overwritten by the later ones
    // would read 20.
    EXPECT_EQ(kept->notifymsgtype(), 0);
}
