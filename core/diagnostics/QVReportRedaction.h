#pragma once

#include <QJsonObject>
#include <QString>
#include <QVariantMap>

namespace qv {

// What diagnostic reports may not carry: session ids, passwords, tokens, signatures, cookies,
// and the bodies of requests and answers. Every report the program writes passes through here.

// Whether a report key names such a value: any name that contains pwd, password, passwd, secret,
// token, sid, sign (not "signal"), cookie, session or authorization, in any case ("newPwd",
// "tradePassword", "userSid", "QVWEB_SID", "Set-Cookie", ...).
bool isSecretReportKey(const QString& key);
// The text with the value of every "name=value", "name: value" and "\"name\":\"value\"" whose
// name is secret (as above) replaced by "<redacted>".
QString redactSecrets(const QString& text);
// Stands in for a request or answer body: its size only.
QString redactedBody(const QString& body);
// Drops the secret keys and redacts every text value, nested ones too.
QVariantMap redactReport(const QVariantMap& report);
QJsonObject redactReport(const QJsonObject& report);

} // namespace qv
