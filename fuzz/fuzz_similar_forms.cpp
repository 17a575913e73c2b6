// Fuzz target: the back end's reading of the K-line similarity forms.
//
// One back end is started for the process (its data, ports picked by the system, nothing
// connects). Each input is one signed request's business parameters as the HTTPS service hands
// them to the handler:
//   byte 0   bit 0: the pattern pick ("/ccass/formchangestock/queryFormSimilarStock"), else the
//            forecast ("/selectionStock/forecastSimilarLine"); bit 1: a member's session (else an
//            unknown one); bits 2-3: how many times the same form is sent (1 to 4), so a pick job
//            is polled through its steps
//   then     the form (a JSON object; anything else reaches the handler as an empty form)
// The answer is wrapped the way the service sends it.
#include "fuzz/FuzzSupport.h"
#include "backend/BackendServer.h"
#include "backend/BuildPaths.h"

#include <QJsonDocument>

namespace {

const QString kMemberSid = QStringLiteral("fuzz-similar-1");
const QString kPickPath = QStringLiteral("/ccass/formchangestock/queryFormSimilarStock");
const QString kForecastPath = QStringLiteral("/selectionStock/forecastSimilarLine");

backend::BackendServer& similarServer()
{
    static backend::BackendServer* server = [] {
        auto* made = new backend::BackendServer;
        QString error;
        if (!made->start(backend::BackendPorts{}, backend::buildDataDir(), backend::buildTlsDir(), &error)) {
            std::fprintf(stderr, "back end does not start: %s\n", qPrintable(error));
            std::abort();
        }
        made->sessions().bind(kMemberSid, QStringLiteral("80000001"));
        if (!made->https().signedEndpoint(kPickPath) || !made->https().signedEndpoint(kForecastPath))
            std::abort();
        return made;
    }();
    return *server;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qvfuzz::setUp();
    backend::BackendServer& server = similarServer();
    if (size == 0)
        return 0;
    const QString path = (data[0] & 1) ? kPickPath : kForecastPath;
    const QString sid = (data[0] & 2) ? kMemberSid : QStringLiteral("unknown-session");
    const int times = 1 + ((data[0] >> 2) & 3);
    backend::SignedRequest request;
    request.path = path;
    request.base = QJsonObject{{QStringLiteral("sid"), sid}, {QStringLiteral("version"), QStringLiteral("1.0.0")},
                               {QStringLiteral("imei"), QStringLiteral("fuzz-device")},
                               {QStringLiteral("lang"), QStringLiteral("zh_CN")}};
    request.buzz = QJsonDocument::fromJson(qvfuzz::bytes(data + 1, size - 1)).object();
    request.contentEncoding = "gzip";
    request.cookie = QByteArrayLiteral("sid=") + sid.toUtf8();
    const auto handler = server.https().signedEndpoint(path);
    for (int i = 0; i < times; ++i) {
        const backend::HttpsService::Answer answer = handler(request);
        (void)QJsonDocument(backend::HttpsService::envelope(answer)).toJson(QJsonDocument::Compact);
    }
    QCoreApplication::sendPostedEvents();
    return 0;
}
