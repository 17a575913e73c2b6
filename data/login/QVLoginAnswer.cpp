#include "data/login/QVLoginAnswer.h"

namespace qv {

QString loginJsonText(const QJsonValue& value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return QString::number(value.toDouble(), 'g', 17);
    return QStringLiteral("");
}

LoginAnswer LoginAnswer::evaluate(const QJsonValue& answer)
{
    LoginAnswer a;
    const QJsonObject o = answer.toObject();
    const QJsonObject ro = o.value(u"ro").toObject();
    a.respCode = loginJsonText(ro.value(u"respCode"));
    const QJsonValue msg = ro.value(u"respMsg");
    const QString message = msg.isString() && !msg.toString().isEmpty() ? msg.toString() : kFailedText;

    if (a.respCode == kSuccessCode) {
        const QJsonValue member = o.value(u"member");
        const QString sid = loginJsonText(o.value(u"sid"));
        if (member.isObject() && !member.toObject().isEmpty() && !sid.isEmpty()) {
            a.kind = Kind::Success;
            a.member = member.toObject();
            a.sid = sid;
            if (o.contains(u"token"))
                a.token = loginJsonText(o.value(u"token"));
            return a;
        }
        // A session cannot start without both: the window must not stay disabled.
        a.kind = Kind::Refused;
        a.message = kFailedText;
        return a;
    }
    if (a.respCode == kDeviceCode) {
        a.kind = Kind::DeviceVerification;
        a.mobileCipher = loginJsonText(o.value(u"mobile"));
        a.countryCode = loginJsonText(o.value(u"countryCode"));
        if (o.contains(u"authWay_1")) {
            a.hasAuthWay = true;
            const QJsonValue w = o.value(u"authWay_1");
            a.byEmail = (w.isDouble() ? int(w.toDouble()) : w.toString().toInt()) == 1;
            a.emailCipher = loginJsonText(o.value(u"email"));
            a.uid = loginJsonText(o.value(u"uid"));
        }
        return a;
    }
    a.kind = Kind::Refused;
    a.message = message;
    return a;
}

} // namespace qv
