#pragma once

#include <QJsonObject>
#include <QString>
#include <QVariantMap>

namespace qv {

// What diagnostic reports may not carry: session ids, passwords, tokens, signatures, cookies,
// and the bodies of requests and answers. Every report the program writes passes through here.

// Whether a report key names such a value: any name that contains pwd, password, passwd, secret,
// token, sid, sign (not "signal"), cookie, session, auth (not a plain "author"), verifyCode,
// privateKey, channelKey, apiKey or credential, or has "otp" as a part of its own ("otp",
// "smsOtp", not "footprint"), in any case ("newPwd", "tradePassword", "userSid", "QVWEB_SID",
// "Set-Cookie", "authParam", ...).
bool isSecretReportKey(const QString& key);
// The text with the whole value of every pair whose name is secret (as above) replaced by
// "<redacted>": "name=value" (up to the next "&" or the line's end), "name: value" (up to the
// line's end), and quoted values in double or single quotes, escaped or not ("\"name\":\"value\"",
// "'name': 'value'"), up to the closing quote. The credentials after an authentication scheme
// ("Bearer X", "Basic ...") go too. Percent-encoded text is matched decoded (an inner query in a
// parameter); a line that had something to redact then comes back decoded. Lines without any
// hint of a secret are returned as they are, cheaply.
QString redactSecrets(const QString& text);
// Stands in for a request or answer body: its size only.
QString redactedBody(const QString& body);
// Drops the secret keys and redacts every text value, nested ones too.
QVariantMap redactReport(const QVariantMap& report);
QJsonObject redactReport(const QJsonObject& report);

// The text with the query and fragment cut off every URL in it ("scheme://..."): transport error
// texts name the whole address, whose query may carry the session id.
QString withoutUrlQueries(const QString& text);

// Installs the process's message handler that passes every log line through redactSecrets before
// the handler that was in force (the default one writes to the standard error). Called first
// thing in each program's main; installing again changes nothing.
void installRedactingMessageHandler();

} // namespace qv
