// Fuzz target: the back end's request handlers, every request type through one target.
//
// One back end is started for the process (its data, ports picked by the system, nothing
// connects). Each input is one request:
//   byte 0   bit 0: the request comes with a session a member login issued (else an unknown one);
//            bit 1: an HTTPS signed request (else a socket request); bits 2-3: the socket channel
//   socket:  bytes 1-2 the request type (big-endian; a type without handler picks one of the
//            handled types), then the payload's wire bytes, packed as the catalogue's message of
//            that type, as the socket service hands it to the handler
//   HTTPS:   the signed path, a newline, then the business parameters (JSON object) of the
//            verified form
// The answer is packed the way the service sends it.
#include "fuzz/FuzzSupport.h"
#include "backend/BackendServer.h"
#include "backend/BuildPaths.h"
#include "proto/QVAnyPacking.h"
#include "proto/QVMessageTable.h"
#include "proto/envelope.pb.h"

#include <QDir>
#include <QJsonDocument>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/reflection.h>

namespace {

const QString kSid = QStringLiteral("fuzz-session-1");

struct BackendFixture {
    backend::BackendServer server;
    QList<int> types;
    QStringList paths;
};
void writeBackendSeeds(const BackendFixture& f, const QString& folder);

BackendFixture& fixture()
{
    static BackendFixture* f = [] {
        auto* made = new BackendFixture;
        QString error;
        if (!made->server.start(backend::BackendPorts{}, backend::buildDataDir(), backend::buildTlsDir(), &error)) {
            std::fprintf(stderr, "back end does not start: %s\n", qPrintable(error));
            std::abort();
        }
        made->server.sessions().bind(kSid, QStringLiteral("80000001"));
        made->types = made->server.sockets().handlerTypes();
        made->paths = made->server.https().signedPaths();
        if (made->types.isEmpty() || made->paths.isEmpty())
            std::abort();
        if (const QByteArray seeds = qgetenv("QVFUZZ_WRITE_SEEDS"); !seeds.isEmpty())
            writeBackendSeeds(*made, QString::fromLocal8Bit(seeds));
        return made;
    }();
    return *f;
}

void socketRequest(BackendFixture& f, int channel, const QString& sid, const uint8_t* data, size_t size)
{
    if (size < 2)
        return;
    int type = (data[0] << 8) | data[1];
    if (!f.server.sockets().hasHandler(type))
        type = f.types[type % f.types.size()];
    PBRequest request;
    request.set_requestmsgtype(static_cast<RequestMsgType>(type));
    request.set_requestid("fuzz_1");
    request.set_requesttime(1767225600000);
    request.set_sid(sid.toStdString());
    const std::string name = qv::QVMessageTable::requestFullName(type);
    request.mutable_payload()->set_type_url(std::string(qv::QVAnyPacking::typeUrlPrefix) + name);
    request.mutable_payload()->set_value(reinterpret_cast<const char*>(data + 2), size - 2);

    const auto handler = f.server.sockets().handler(type);
    backend::SocketService::Answer answer = handler(backend::SocketService::Request{channel, &request, nullptr});
    while (answer.offLoop) { // work the service does off its event loop, made here
        const std::function<backend::SocketService::Answer()> finish = answer.offLoop();
        answer = finish ? finish() : backend::SocketService::Answer{};
    }
    PBResponse response;
    response.set_responsecode(answer.code);
    response.set_responsemsg(answer.message.toStdString());
    if (answer.payload)
        qv::QVAnyPacking::pack(*answer.payload, response.mutable_payload());
    (void)response.SerializeAsString();
}

void signedRequest(BackendFixture& f, const QString& sid, const QByteArray& input)
{
    const qsizetype eol = input.indexOf('\n');
    if (eol < 0)
        return;
    const QString path = QString::fromUtf8(input.left(eol));
    const auto handler = f.server.https().signedEndpoint(path);
    if (!handler)
        return;
    const QJsonDocument buzz = QJsonDocument::fromJson(input.mid(eol + 1));
    backend::SignedRequest request;
    request.path = path;
    request.base = QJsonObject{{QStringLiteral("sid"), sid}, {QStringLiteral("version"), QStringLiteral("1.0.0")},
                               {QStringLiteral("imei"), QStringLiteral("fuzz-device")},
                               {QStringLiteral("lang"), QStringLiteral("zh_CN")}};
    request.buzz = buzz.object();
    request.contentEncoding = "gzip";
    request.cookie = QByteArrayLiteral("sid=") + sid.toUtf8();
    const backend::HttpsService::Answer answer = handler(request);
    (void)QJsonDocument(backend::HttpsService::envelope(answer)).toJson(QJsonDocument::Compact);
}

// A request message with every text field set to a plausible value (codes get the security's
// code) and every number to `number`: one seed per handled type that reaches past the defaults.
QByteArray filledPayload(int type, const std::string& code, int number)
{
    auto message = qv::QVMessageTable::newMessage(qv::QVMessageTable::requestFullName(type));
    if (!message)
        return {};
    const auto* d = message->GetDescriptor();
    const auto* r = message->GetReflection();
    for (int i = 0; i < d->field_count(); ++i) {
        const auto* field = d->field(i);
        if (field->is_repeated() || field->containing_oneof())
            continue;
        QString name = QString::fromStdString(field->name()).toLower();
        switch (field->cpp_type()) {
        case google::protobuf::FieldDescriptor::CPPTYPE_STRING:
            r->SetString(message.get(), field,
                         name.contains(u"code") ? code : name.contains(u"date") ? "20260105" : std::to_string(number));
            break;
        case google::protobuf::FieldDescriptor::CPPTYPE_INT32:
            r->SetInt32(message.get(), field, number);
            break;
        case google::protobuf::FieldDescriptor::CPPTYPE_INT64:
            r->SetInt64(message.get(), field, number);
            break;
        case google::protobuf::FieldDescriptor::CPPTYPE_BOOL:
            r->SetBool(message.get(), field, true);
            break;
        default:
            break;
        }
    }
    return QByteArray::fromStdString(message->SerializeAsString());
}

// With QVFUZZ_WRITE_SEEDS=<folder>, the seed corpus is written there: for every handled socket
// type an empty and two filled payloads, for every signed path an empty and a typical form.
void writeBackendSeeds(const BackendFixture& f, const QString& folder)
{
    QDir().mkpath(folder);
    auto put = [&](const QString& name, const QByteArray& bytes) {
        QFile out(folder + u'/' + name);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size())
            std::abort();
    };
    for (int type : f.types) {
        const QByteArray head = QByteArray(1, char(1)) + char(type >> 8) + char(type & 0xff);
        put(QStringLiteral("socket_%1").arg(type), head);
        put(QStringLiteral("socket_%1_hk").arg(type), head + filledPayload(type, "00700", 1));
        put(QStringLiteral("socket_%1_us").arg(type), head + filledPayload(type, "AAPL", 2));
    }
    const QByteArray typical = QByteArrayLiteral(R"({"securityCode":"00700","stockCode":"00700.HK","exchangeType":"K",)"
                                                 R"("pageNo":1,"pageSize":20,"market":"HK","type":"1","target":"11001"})");
    int n = 0;
    for (const QString& path : f.paths) {
        ++n;
        put(QStringLiteral("https_%1").arg(n), QByteArray(1, char(3)) + path.toUtf8() + "\n{}");
        put(QStringLiteral("https_%1_typical").arg(n), QByteArray(1, char(3)) + path.toUtf8() + '\n' + typical);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qvfuzz::setUp();
    BackendFixture& f = fixture();
    if (size == 0)
        return 0;
    const QString sid = (data[0] & 1) ? kSid : QStringLiteral("unknown-session");
    if (data[0] & 2)
        signedRequest(f, sid, qvfuzz::bytes(data + 1, size - 1));
    else
        socketRequest(f, (data[0] >> 2) % 3, sid, data + 1, size - 1);
    // Work the handlers queued (answers sent later, pushes) runs before the next request.
    QCoreApplication::sendPostedEvents();
    return 0;
}
