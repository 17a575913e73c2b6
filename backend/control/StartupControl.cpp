/*
 * Lets control commands override two parts of the served remote configuration and reports how
 * often it and two data files were fetched. The configuration endpoint's handler is wrapped: the
 * earlier handler answers first, then the overrides are laid over its answer. The control routes
 * write the same shared state, so a change shows on the next configuration request.
 */
#include "backend/control/StartupControl.h"

#include "backend/BackendServer.h"
#include "backend/market/SimulatedMarket.h"

#include <QJsonObject>

#include <memory>

namespace backend {

namespace {

const QString kConfigPath = QStringLiteral("/app/config/info/main");

struct StartupOverrides {
    QString masterVersion;        // empty: the master's own version
    QJsonValue patch;             // undefined: the built-in offer
    int configAnswers = 0;
};

} // namespace

void registerStartupControl(BackendServer& server)
{
    auto state = std::make_shared<StartupOverrides>();
    // A default QJsonValue is null, and null would count as an override, so the built-in offer has
    // to be chosen explicitly.
    state->patch = QJsonValue(QJsonValue::Undefined);
    HttpsService& https = server.https();

    // Fetched before the path is registered again, since the wrapper needs the earlier handler to
    // produce the base answer.
    const HttpsService::SignedHandler previous = https.signedEndpoint(kConfigPath);
    https.addSignedEndpoint(kConfigPath, [state, previous](const SignedRequest& request) {
        HttpsService::Answer answer;
        if (previous)
            answer = previous(request);
        // toString() gives an empty string for a JSON number, so only the text "6" matches. Other
        // answers pass through unchanged and uncounted.
        if (request.buzz.value(u"configType").toString() != u"6" || answer.respCode != u"0000")
            return answer;
        ++state->configAnswers;
        if (!state->masterVersion.isEmpty()) {
            QJsonObject config = answer.extra.value(u"config").toObject();
            config.insert(QStringLiteral("stockDefinitionVersion"), state->masterVersion);
            answer.extra.insert(QStringLiteral("config"), config);
        }
        if (!state->patch.isUndefined())
            answer.extra.insert(QStringLiteral("patch"), state->patch);
        return answer;
    });

    ControlService& control = server.control();
    control.route("POST", QStringLiteral("/startup/master-version"), [state](const QHttpServerRequest& r) {
        state->masterVersion = ControlService::body(r).value(u"version").toString();
        return HttpReply::json({{QStringLiteral("ok"), true}});
    });
    control.route("POST", QStringLiteral("/startup/patch"), [state](const QHttpServerRequest& r) {
        const QJsonObject o = ControlService::body(r);
        // A present null is kept and sent as null; only a missing key restores the built-in offer.
        state->patch = o.contains(u"patch") ? o.value(u"patch") : QJsonValue(QJsonValue::Undefined);
        return HttpReply::json({{QStringLiteral("ok"), true}});
    });
    control.route("GET", QStringLiteral("/startup/downloads"), [state, &https](const QHttpServerRequest&) {
        return HttpReply::json({{QStringLiteral("config"), state->configAnswers},
                                {QStringLiteral("master"), https.requestCount(SimulatedMarket::kMasterTablePath)},
                                {QStringLiteral("weight"), https.requestCount(SimulatedMarket::kWeightPath)}});
    });
}

} // namespace backend
