#pragma once

#include <QJsonObject>
#include <QString>
#include <QVariantMap>

namespace qv {

// What diagnostic reports may not carry: session ids, passwords, tokens, signatures, cookies,
// and the bodies of requests and answers. Every report the program writes passes through here.

// Whether a report key names such a value ("sid", "password", "token", "Cookie", ...).
bool isSecretReportKey(const QString& key);
// The text with every "name=value", "name: value" and "\"name\":\"value\"" of a secret name
// replaced by "name=<redacted>"-like text.
QString redactSecrets(const QString& text);
// Stands in for a request or answer body: its size only.
QString redactedBody(const QString& body);
// Drops the secret keys and redacts every text value, nested ones too.
QVariantMap redactReport(const QVariantMap& report);
QJsonObject redactReport(const QJsonObject& report);

} // namespace qv
