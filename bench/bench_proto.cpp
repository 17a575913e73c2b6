// Decoding cost of the two hottest socket payloads: a quote push and a page
// of detail rows.

#include <benchmark/benchmark.h>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <string>

#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/push.pb.h"
#include "proto/quote_snapshot.pb.h"

namespace {

// Fills every singular text and number field, as a full server snapshot does.
void fillAll(google::protobuf::Message *message, int seed)
{
    const auto *descriptor = message->GetDescriptor();
    const auto *reflection = message->GetReflection();
    for (int i = 0; i < descriptor->field_count(); ++i) {
        const auto *field = descriptor->field(i);
        // The singular setters of reflection abort on a repeated field, so lists stay empty here
        // and the caller adds their rows itself.
        if (field->is_repeated())
            continue;
        switch (field->cpp_type()) {
        case google::protobuf::FieldDescriptor::CPPTYPE_STRING:
            // The text depends on seed and field index: seed 7 at index 3 gives "1010.125". It
            // keeps eight characters as long as 1000 + seed + i stays below 10000.
            reflection->SetString(message, field, std::to_string(1000 + seed + i) + ".125");
            break;
        case google::protobuf::FieldDescriptor::CPPTYPE_INT32:
            reflection->SetInt32(message, field, seed + i);
            break;
        // Fields of other types, such as 64-bit numbers, enums and nested messages, stay unset.
        default:
            break;
        }
    }
}

// Returns the bare serialized envelope, with no transport header or compression around it, which
// is the form ParseFromString takes in the benchmark.
std::string quotePushFrame()
{
    StatisticsNotify quote;
    fillAll(&quote, 7);
    // These two must follow fillAll, which writes a made-up number into every singular text field
    // and would overwrite them.
    quote.set_stockcode("00700.HK");
    quote.set_datatype("10002");

    PBNotify notify;
    notify.set_notifymsgtype(StatisticsMsgType);
    notify.set_notifyid(1);
    notify.set_notifytime(1700000000123ull);
    qv::QVAnyPacking::pack(quote, notify.mutable_payload());
    return notify.SerializeAsString();
}

std::string detailPageFrame(int rows)
{
    HqDetailBySecurityCodesResponse page;
    // The row number is the seed, so neighbouring rows differ: the field at index 0, if a text,
    // reads "1000.125" in row 0 and "1001.125" in row 1.
    for (int i = 0; i < rows; ++i)
        fillAll(page.add_data(), i);

    PBResponse response;
    response.set_requestmsgtype(HqRealTimeQueryDetailRequestMsgType);
    response.set_requestid("0x600001234_1700000000000_42");
    response.set_responsecode(0);
    qv::QVAnyPacking::pack(page, response.mutable_payload());
    return response.SerializeAsString();
}

void BM_QuotePushParseAndUnpack(benchmark::State &state)
{
    // Built before the loop, so that filling and serializing are not timed.
    const std::string bytes = quotePushFrame();
    for (auto _ : state) {
        // A new envelope on each pass, so its allocation and destruction count towards the figure.
        PBNotify notify;
        if (!notify.ParseFromString(bytes))
            state.SkipWithError("envelope did not parse");
        // Parsing the envelope leaves the payload packed; this second step decodes the quote
        // itself, and both are timed.
        const auto quote = qv::QVAnyPacking::unpackAs<StatisticsNotify>(notify.payload());
        if (!quote)
            state.SkipWithError("payload did not unpack");
        benchmark::DoNotOptimize(quote->lastprice().data());
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
    state.counters["frameBytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_QuotePushParseAndUnpack);

void BM_DetailPageParseAndUnpack(benchmark::State &state)
{
    const int rows = static_cast<int>(state.range(0));
    const std::string bytes = detailPageFrame(rows);
    for (auto _ : state) {
        PBResponse response;
        if (!response.ParseFromString(bytes))
            state.SkipWithError("envelope did not parse");
        const auto page = qv::QVAnyPacking::unpackAs<HqDetailBySecurityCodesResponse>(response.payload());
        // Checking the row count also guards the read of the last row below, which needs rows to
        // be at least 1.
        if (!page || page->data_size() != rows)
            state.SkipWithError("payload did not unpack");
        benchmark::DoNotOptimize(page->data(rows - 1).lastprice().data());
    }
    // One item is one whole response (envelope plus its rows).
    state.SetItemsProcessed(state.iterations());
    // Counts serialized envelope bytes, so the reported rate is for uncompressed data.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
    state.counters["frameBytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_DetailPageParseAndUnpack)->Arg(200);

} // namespace

BENCHMARK_MAIN();
