#pragma once

#include "core/diagnostics/QVReportRedaction.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QString>

namespace backend {

// What the control endpoint serves in place of a session id it has seen: "sid:" and the first 16
// hex digits of the id's SHA-256. A test that knows the id it sent compares the stand-ins; the
// log served on the control port never carries a session id that could be used. Empty stays
// empty, so "sent without a session" still reads as such.
inline QString servedSid(const QString& sid)
{
    if (sid.isEmpty())
        return sid;
    return QStringLiteral("sid:")
         + QString::fromLatin1(QCryptographicHash::hash(sid.toUtf8(), QCryptographicHash::Sha256).toHex().left(16));
}

// The text with the value of every "...sid=value" (cookie and query form) and "\"sid\":\"value\""
// (JSON form) replaced by its stand-in.
inline QString withServedSids(QString text)
{
    static const QRegularExpression pair(
        QStringLiteral("((?<![A-Za-z0-9])[A-Za-z0-9_]*sid(?:\\\\?\")?\\s*[=:]\\s*(?:\\\\?\")?)([^&;,\\s\"\\\\}]+)"),
        QRegularExpression::CaseInsensitiveOption);
    QString out;
    qsizetype last = 0;
    for (auto it = pair.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += text.mid(last, m.capturedStart(2) - last) + servedSid(m.captured(2));
        last = m.capturedEnd(2);
    }
    return out + text.mid(last);
}

// A request-log record as served: its "sid" member (at any depth) and texts that carry a
// session id hold the stand-in.
inline QJsonValue withServedSids(const QJsonValue& value);

inline QJsonObject withServedSids(const QJsonObject& record)
{
    QJsonObject out;
    for (auto it = record.begin(); it != record.end(); ++it) {
        if (it.value().isString() && it.key().compare(u"sid", Qt::CaseInsensitive) == 0)
            out.insert(it.key(), servedSid(it.value().toString()));
        else
            out.insert(it.key(), withServedSids(QJsonValue(it.value())));
    }
    return out;
}

inline QJsonValue withServedSids(const QJsonValue& value)
{
    if (value.isObject())
        return withServedSids(value.toObject());
    if (value.isArray()) {
        QJsonArray out;
        for (const QJsonValue& v : value.toArray())
            out.append(withServedSids(v));
        return out;
    }
    if (value.isString())
        return withServedSids(value.toString());
    return value;
}

// Whether a request member carries a password cipher or a second-factor value: names with pwd,
// passw, cipher, token or secret in them, and authParam, verifyCode and otp.
inline bool isServedSecretName(const QString& name)
{
    const QString lower = name.toLower();
    for (const char* word : {"pwd", "passw", "cipher", "token", "secret"})
        if (lower.contains(QLatin1String(word)))
            return true;
    return lower == u"authparam" || lower == u"verifycode" || lower == u"otp";
}

// A request-log record as served: every member that carries a password cipher or a second-factor
// value, at any depth, holds only a note of its size, so nothing captured from the log can be
// sent again.
inline QJsonValue withServedSecrets(const QJsonValue& value)
{
    if (value.isArray()) {
        QJsonArray out;
        for (const QJsonValue& v : value.toArray())
            out.append(withServedSecrets(v));
        return out;
    }
    if (!value.isObject())
        return value;
    QJsonObject out;
    const QJsonObject record = value.toObject();
    for (auto it = record.begin(); it != record.end(); ++it) {
        const QJsonValue v = it.value();
        const bool secret = isServedSecretName(it.key());
        if (secret && v.isString())
            out.insert(it.key(), v.toString().isEmpty() ? QString() : qv::redactedBody(v.toString()));
        else if (secret && !v.isNull())
            out.insert(it.key(), QStringLiteral("<redacted>"));
        else
            out.insert(it.key(), withServedSecrets(v));
    }
    return out;
}

} // namespace backend
