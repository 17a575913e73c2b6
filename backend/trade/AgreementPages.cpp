// Agreements signed on web pages: the US overnight trading agreement (its state asked by
// "/protocol/queryProtocolSignStatus", per member) and the option trading agreement (the
// disclosure type "3" of request 133). The pages record the signature for the session of their
// cookie before they tell the terminal through their bridge.
#include "backend/trade/TradeService.h"

#include "backend/BackendServer.h"
#include "backend/control/ControlService.h"
#include "backend/https/HttpsService.h"

#include <QJsonArray>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcAgreements, "backend.trade.agreements")

namespace backend {

namespace {

QString cookieSid(const QByteArray& cookieHeader)
{
    for (const QByteArray& part : cookieHeader.split(';')) {
        const QByteArray pair = part.trimmed();
        if (pair.startsWith("QVWEB_SID="))
            return QString::fromUtf8(pair.mid(10));
    }
    return {};
}

} // namespace

QString TradeService::holderOfSid(const QString& sid) const
{
    QString member = m_server.sessions().memberOf(sid);
    if (member.isEmpty())
        member = memberOfSid(sid);
    return member.isEmpty() ? (sid.isEmpty() ? QString() : QStringLiteral("sid:") + sid) : member;
}

void TradeService::registerAgreements()
{
    HttpsService& https = m_server.https();
    https.addSignedEndpoint(QStringLiteral("/protocol/queryProtocolSignStatus"), [this](const SignedRequest& r) {
        HttpsService::Answer a;
        const QString holder = holderOfSid(r.sid());
        if (holder.isEmpty()) {
            a.respCode = QStringLiteral("112");
            a.respMsg = QStringLiteral("登录已超时");
            return a;
        }
        const QString bizType = r.buzz.value(u"bizType").toString();
        QJsonArray states;
        if (bizType.isEmpty() || bizType == u"NIGHT_TRADE")
            states.append(QJsonObject{{QStringLiteral("bizType"), QStringLiteral("NIGHT_TRADE")},
                                      {QStringLiteral("signStatus"), m_overnightSigned.contains(holder)}});
        a.data = QJsonObject{{QStringLiteral("signStatus"), states}};
        return a;
    });

    // The pages' own signing calls: the session comes from the page's cookie.
    auto signing = [this](const QHttpServerRequest& request, const std::function<void(const QString&)>& record) {
        const QString holder = holderOfSid(cookieSid(request.value("Cookie")));
        if (holder.isEmpty())
            return HttpReply::json({{QStringLiteral("ok"), false}, {QStringLiteral("error"), QStringLiteral("no session")}}, 403);
        record(holder);
        return HttpReply::json({{QStringLiteral("ok"), true}});
    };
    https.route("POST", QStringLiteral("/pages/OverNightAgreementLink/sign"), [this, signing](const QHttpServerRequest& r) {
        return signing(r, [this](const QString& holder) {
            m_overnightSigned.insert(holder);
            qCInfo(lcAgreements) << "overnight agreement signed";
        });
    });
    https.route("POST", QStringLiteral("/pages/OptionTradingRiskAgreement/sign"), [this, signing](const QHttpServerRequest& r) {
        return signing(r, [this](const QString& holder) { signDisclosure(holder, QStringLiteral("3")); });
    });

    // The unified buying power sign-up: the member's accounts count together from the next
    // answer of request 187 on.
    https.route("POST", QStringLiteral("/pages/UnifiedPurchasingPowerSettings/sign"), [this](const QHttpServerRequest& r) {
        const QString holder = holderOfSid(cookieSid(r.value("Cookie")));
        SimAccount* account = holder.isEmpty() ? nullptr : m_server.accounts().findByMember(holder);
        if (!account)
            return HttpReply::json({{QStringLiteral("ok"), false}, {QStringLiteral("error"), QStringLiteral("no session")}}, 403);
        account->permissions.unitedBuyPower = 1;
        qCInfo(lcAgreements) << "unified buying power signed up";
        return HttpReply::json({{QStringLiteral("ok"), true}});
    });

    // Tests: {"memberId": M, "signed": bool} sets a member's overnight agreement.
    m_server.control().route("POST", QStringLiteral("/protocol/overnight"), [this](const QHttpServerRequest& request) {
        const QJsonObject o = ControlService::body(request);
        const QString member = o.value(u"memberId").toString();
        if (member.isEmpty())
            return HttpReply::json({{QStringLiteral("error"), QStringLiteral("needs a memberId")}}, 400);
        if (o.value(u"signed").toBool())
            m_overnightSigned.insert(member);
        else
            m_overnightSigned.remove(member);
        return HttpReply::json({{QStringLiteral("ok"), true}});
    });
}

} // namespace backend
