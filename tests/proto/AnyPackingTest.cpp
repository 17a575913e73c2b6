// Packing and unpacking of envelope payloads.

#include <gtest/gtest.h>

#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/push.pb.h"
#include "proto/quote_snapshot.pb.h"

using qv::QVAnyPacking;

namespace {

// Each call builds the message anew. The tests compare one call's result with bytes packed from
// another, so it must keep giving the same content.
HqDetailDataResponse sampleDetail()
{
    HqDetailDataResponse response;
    // mutable_data() creates the nested message inside response, which owns it, so row needs no
    // delete and is valid only as long as response.
    HqDetailDataVO *row = response.mutable_data();
    row->set_securitycode("00700.HK");
    row->set_lastprice("388.200");
    return response;
}

} // namespace

TEST(AnyPacking, TypeUrlIsTheStandardPrefixAndTheBareName)
{
    const google::protobuf::Any any = QVAnyPacking::pack(sampleDetail());
    EXPECT_EQ(any.type_url(), "type.googleapis.com/HqDetailDataResponse");
    EXPECT_EQ(any.value(), sampleDetail().SerializeAsString());
    EXPECT_EQ(QVAnyPacking::typeNameOf(any), "HqDetailDataResponse");
}

TEST(AnyPacking, UnpacksByTheNameAfterTheLastSlashWhateverTheHost)
{
    const std::string value = sampleDetail().SerializeAsString();
    // Everything up to the last slash is dropped: "a/b/c/HqDetailDataResponse" gives
    // "HqDetailDataResponse". The host may be empty, as in the last entry, but the slash must be
    // there.
    for (const char *url : {"type.googleapis.com/HqDetailDataResponse",
                            "quote.example.net/HqDetailDataResponse",
                            "a/b/c/HqDetailDataResponse",
                            "/HqDetailDataResponse"}) {
        google::protobuf::Any any;
        any.set_type_url(url);
        any.set_value(value);

        const auto unpacked = QVAnyPacking::unpackAs<HqDetailDataResponse>(any);
        ASSERT_TRUE(unpacked.has_value()) << url;
        EXPECT_EQ(unpacked->data().lastprice(), "388.200") << url;

        const auto generic = QVAnyPacking::unpackAny(any);
        ASSERT_NE(generic, nullptr) << url;
        // unpackAny() picks the class from the URL alone. Comparing descriptor pointers shows that
        // it made the generated class, not a look-alike with the same fields.
        EXPECT_EQ(generic->GetDescriptor(), HqDetailDataResponse::descriptor());
    }
}

TEST(AnyPacking, RefusesAnotherClassOrAMalformedUrl)
{
    const std::string value = sampleDetail().SerializeAsString();
    struct Case
    {
        const char *url;
        const char *why;
    };
    // All cases carry the same valid bytes, so the URL alone causes each refusal.
    const Case cases[] = {
        {"type.googleapis.com/HqDetailBySecurityCodesResponse", "another class"},
        {"type.googleapis.com/HqDetailDataResponseX", "longer name"},
        {"type.googleapis.com/.HqDetailDataResponse", "leading dot"},
        {"HqDetailDataResponse", "no slash"},
        {"type.googleapis.com/HqDetailDataResponse/", "nothing after the last slash"},
        {"", "empty"},
    };
    for (const Case &c : cases) {
        google::protobuf::Any any;
        any.set_type_url(c.url);
        any.set_value(value);

        HqDetailDataResponse out;
        // Filled beforehand so that the has_data() check proves a refusal clears the target,
        // rather than leaving an earlier message to be taken for the new one.
        out.mutable_data()->set_securitycode("stale");
        EXPECT_FALSE(QVAnyPacking::unpack(any, &out)) << c.why;
        EXPECT_FALSE(out.has_data()) << c.why << ": a refused unpack leaves no message";
    }

    // The right class name on a payload of another class is refused too.
    const google::protobuf::Any detail = QVAnyPacking::pack(sampleDetail());
    // Protobuf keeps fields it does not know, so bytes of one class can often parse as another.
    // The class name therefore has to be compared as well.
    EXPECT_FALSE(QVAnyPacking::unpackAs<HqDetailBySecurityCodesResponse>(detail).has_value());
    EXPECT_FALSE(QVAnyPacking::unpackAs<StatisticsNotify>(detail).has_value());
}

TEST(AnyPacking, CorruptBytesYieldNoMessage)
{
    google::protobuf::Any any;
    any.set_type_url("type.googleapis.com/HqDetailDataResponse");
    any.set_value(std::string("\x0a\x7f\x01", 3)); // field 1, length 127, one byte present
    EXPECT_FALSE(QVAnyPacking::unpackAs<HqDetailDataResponse>(any).has_value());
    EXPECT_EQ(QVAnyPacking::unpackAny(any), nullptr);

    any.set_type_url("type.googleapis.com/NoSuchMessage");
    // Empty bytes are a valid encoding of a message without required fields, so the null result
    // below comes from the unknown name.
    any.set_value(std::string());
    EXPECT_EQ(QVAnyPacking::unpackAny(any), nullptr);
}

TEST(AnyPacking, GeneralDataPushCarriesAnInnerPayload)
{
    HqQueryVcmTirggerDataResponse vcm;
    vcm.set_securitycode("00700.HK");

    HqGeneralDataNotify push;
    push.set_generalpushmsgtype(HqVcmTirggerDataMsgType);
    // Pack from the inside out: packing serialises the message at that moment, so a change to push
    // after it is packed into the envelope would not reach the wire.
    QVAnyPacking::pack(vcm, push.mutable_payload());

    PBNotify envelope;
    envelope.set_notifymsgtype(HqGeneralDataNotifyMsgType);
    QVAnyPacking::pack(push, envelope.mutable_payload());

    PBNotify parsed;
    ASSERT_TRUE(parsed.ParseFromString(envelope.SerializeAsString()));
    const auto outer = QVAnyPacking::unpackAs<HqGeneralDataNotify>(parsed.payload());
    // An empty optional must stop the test here, because the next line dereferences it.
    ASSERT_TRUE(outer.has_value());
    const auto inner = QVAnyPacking::unpackAs<HqQueryVcmTirggerDataResponse>(outer->payload());
    ASSERT_TRUE(inner.has_value());
    EXPECT_EQ(inner->securitycode(), "00700.HK");
}
