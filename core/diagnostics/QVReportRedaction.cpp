#include "core/diagnostics/QVReportRedaction.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QVariantList>

namespace qv {

namespace {
// A name is secret when it contains one of these words, in any case and anywhere in it:
// "newPwd", "tradePassword", "userSid", "QVWEB_SID", "Set-Cookie", "sign", "accessToken" ...
// "signal" (a crash report's signal number and name) is the one word that holds "sign" and is
// not a secret.
const QRegularExpression& secretNamePattern()
{
    static const QRegularExpression re(
        QStringLiteral("pwd|passw(or)?d|secret|token|sid|sign(?!al)|cookie|session|authorization"),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

// "name=value", "name: value", "\"name\":\"value\"" (also with escaped quotes) of a secret name.
const QRegularExpression& secretPairPattern()
{
    static const QRegularExpression re(
        QStringLiteral("(?<![A-Za-z0-9_.-])([A-Za-z0-9_.-]*(?:pwd|passw(?:or)?d|secret|token|sid|sign(?!al)|cookie|"
                       "session|authorization)[A-Za-z0-9_.-]*)(\\\\?\"?\\s*[=:]\\s*\\\\?\"?)"
                       "([^&\\s\",;}\\\\]+)"),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

QVariant redactValue(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QString:
        return redactSecrets(value.toString());
    case QMetaType::QVariantMap:
        return redactReport(value.toMap());
    case QMetaType::QVariantList: {
        QVariantList out;
        for (const QVariant& v : value.toList())
            out.append(redactValue(v));
        return out;
    }
    case QMetaType::QStringList: {
        QStringList out;
        for (const QString& s : value.toStringList())
            out.append(redactSecrets(s));
        return out;
    }
    default:
        return value;
    }
}

QJsonValue redactJson(const QJsonValue& value)
{
    if (value.isString())
        return redactSecrets(value.toString());
    if (value.isObject())
        return redactReport(value.toObject());
    if (value.isArray()) {
        QJsonArray out;
        for (const QJsonValue& v : value.toArray())
            out.append(redactJson(v));
        return out;
    }
    return value;
}
} // namespace

bool isSecretReportKey(const QString& key)
{
    return secretNamePattern().match(key.trimmed()).hasMatch();
}

QString redactSecrets(const QString& text)
{
    if (text.isEmpty())
        return text;
    QString out = text;
    out.replace(secretPairPattern(), QStringLiteral("\\1\\2<redacted>"));
    return out;
}

QString redactedBody(const QString& body)
{
    if (body.isEmpty())
        return body;
    return QStringLiteral("<redacted, %1 characters>").arg(body.size());
}

QVariantMap redactReport(const QVariantMap& report)
{
    QVariantMap out;
    for (auto it = report.begin(); it != report.end(); ++it) {
        if (isSecretReportKey(it.key()))
            continue;
        out.insert(it.key(), redactValue(it.value()));
    }
    return out;
}

QJsonObject redactReport(const QJsonObject& report)
{
    QJsonObject out;
    for (auto it = report.begin(); it != report.end(); ++it) {
        if (isSecretReportKey(it.key()))
            continue;
        out.insert(it.key(), redactJson(it.value()));
    }
    return out;
}

} // namespace qv
