#include "core/diagnostics/QVReportRedaction.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QUrl>
#include <QVariantList>

#include <atomic>
#include <cstdio>

namespace qv {

namespace {

const QString kRedacted = QStringLiteral("<redacted>");

// Words that make a name secret wherever they stand in it (compared in lower case).
constexpr const char* kSecretWords[] = {"pwd",         "passw",      "secret",      "token",      "cookie",
                                        "session",     "verifycode", "verify_code", "privatekey", "private_key",
                                        "channelkey",  "channel_key", "apikey",     "api_key",    "credential"};

// Words that make a name secret only as a part of their own: "sid", "userSid", "QVWEB_SID",
// "PHPSESSID", "otp", "smsOtp", "otp_code", but not "side", "inside" or "footprint".
constexpr const char16_t* kSecretParts[] = {u"sid", u"otp"};

bool hasPart(QStringView name, QStringView part)
{
    bool upperName = true;
    for (QChar c : name)
        upperName = upperName && !c.isLower();
    const qsizetype len = part.size();
    for (qsizetype i = name.indexOf(part, 0, Qt::CaseInsensitive); i >= 0;
         i = name.indexOf(part, i + 1, Qt::CaseInsensitive)) {
        if (upperName)
            return true;
        const bool leftOk = i == 0 || !name[i - 1].isLetter() || (name[i].isUpper() && name[i - 1].isLower());
        const qsizetype after = i + len;
        const bool rightOk = after >= name.size() || !name[after].isLetter() || name[after].isUpper();
        if (leftOk && rightOk)
            return true;
    }
    return false;
}

bool isSecretName(QStringView name)
{
    if (name.isEmpty())
        return false;
    const QString lower = name.toString().toLower();
    for (const char* word : kSecretWords)
        if (lower.contains(QLatin1String(word)))
            return true;
    // "sign" except "signal" (a crash report's signal number and name).
    for (qsizetype i = lower.indexOf(u"sign"); i >= 0; i = lower.indexOf(u"sign", i + 1))
        if (QStringView(lower).mid(i + 4, 2) != u"al")
            return true;
    // "auth" (authorization, authParam, authCode, oauth) except a plain "author".
    for (qsizetype i = lower.indexOf(u"auth"); i >= 0; i = lower.indexOf(u"auth", i + 1)) {
        const QStringView rest = QStringView(lower).mid(i + 4);
        if (!rest.startsWith(u"or") || rest.startsWith(u"oriz") || rest.startsWith(u"oris"))
            return true;
    }
    for (const char16_t* part : kSecretParts)
        if (hasPart(name, QStringView(part)))
            return true;
    return false;
}

// Anything that could make a line hold a secret; lines without it are passed on untouched.
const QRegularExpression& hintPattern()
{
    static const QRegularExpression re(
        QStringLiteral("pwd|passw|secret|token|sid|sign|cookie|session|auth|verif|otp|key|credential|bearer|basic|%"),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

// A name, the quotation mark that may close it and the separator: "name=", "name: ", "\"name\":",
// "'name': ", "\\\"name\\\":".
const QRegularExpression& pairPattern()
{
    static const QRegularExpression re(
        QStringLiteral("(?<![A-Za-z0-9_.\\-])([A-Za-z0-9_.\\-]+)(\\\\?[\"']?)[ \\t]*([=:])[ \\t]*"));
    return re;
}

// An authentication scheme and its credentials: "Bearer X", "Basic dXNlcjpwdw==".
const QRegularExpression& schemePattern()
{
    static const QRegularExpression re(QStringLiteral("(?<![A-Za-z0-9])(Bearer|Basic|Digest)[ \\t]+([^\\s\"',;&]+)"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

// Where the value that starts at `from` ends, and where its text starts (after an opening quote).
struct ValueSpan {
    qsizetype begin = 0;
    qsizetype end = 0;
};

ValueSpan valueAt(const QString& text, qsizetype from, bool quotedName, QChar separator)
{
    const qsizetype n = text.size();
    auto lineEnd = [&](qsizetype i) {
        while (i < n && text[i] != u'\n' && text[i] != u'\r')
            ++i;
        return i;
    };
    if (from + 1 < n && text[from] == u'\\' && (text[from + 1] == u'"' || text[from + 1] == u'\'')) {
        // A value in escaped quotes (JSON inside a string): up to the same escaped quote.
        const QString quote = text.mid(from, 2);
        const qsizetype close = text.indexOf(quote, from + 2);
        const qsizetype end = lineEnd(from + 2);
        return {from + 2, close >= 0 && close < end ? close : end};
    }
    if (from < n && (text[from] == u'"' || text[from] == u'\'')) {
        const QChar quote = text[from];
        qsizetype i = from + 1;
        while (i < n && text[i] != quote && text[i] != u'\n' && text[i] != u'\r') {
            if (text[i] == u'\\' && i + 1 < n && text[i + 1] != u'\n')
                ++i;
            ++i;
        }
        return {from + 1, std::min(i, n)};
    }
    // Unquoted: a JSON value ends at its delimiter, a query value at the next parameter, a
    // header value at the line's end.
    qsizetype i = from;
    while (i < n) {
        const QChar c = text[i];
        if (c == u'\n' || c == u'\r')
            break;
        if (quotedName && (c == u',' || c == u'}' || c == u']'))
            break;
        if (!quotedName && separator == u'=' && (c == u'&' || c == u'"' || c == u'\''))
            break;
        ++i;
    }
    return {from, i};
}

QString redactPairs(const QString& text)
{
    QString out;
    qsizetype copied = 0;
    qsizetype pos = 0;
    const QRegularExpression& re = pairPattern();
    while (pos < text.size()) {
        const QRegularExpressionMatch m = re.match(text, pos);
        if (!m.hasMatch())
            break;
        if (!isSecretName(m.capturedView(1))) {
            // The value may itself hold a pair ("redirect=...?sid=x"): go on right after the name.
            pos = m.capturedEnd(1);
            continue;
        }
        const ValueSpan v = valueAt(text, m.capturedEnd(0), !m.capturedView(2).isEmpty(), m.capturedView(3).at(0));
        if (v.end > v.begin) {
            out += QStringView(text).mid(copied, v.begin - copied);
            out += kRedacted;
            copied = v.end;
        }
        pos = std::max(v.end, m.capturedEnd(0));
    }
    if (copied == 0)
        return text;
    out += QStringView(text).mid(copied);
    return out;
}

QString redactSchemes(const QString& text)
{
    QString out;
    qsizetype copied = 0;
    QRegularExpressionMatchIterator it = schemePattern().globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const QStringView credentials = m.capturedView(2);
        if (credentials == kRedacted)
            continue;
        // "basic information" is prose: a credential is not a plain lower-case word.
        if (m.capturedView(1).compare(u"bearer", Qt::CaseInsensitive) != 0) {
            bool word = true;
            for (QChar c : credentials)
                word = word && c.isLower();
            if (word)
                continue;
        }
        out += QStringView(text).mid(copied, m.capturedStart(2) - copied);
        out += kRedacted;
        copied = m.capturedEnd(2);
    }
    if (copied == 0)
        return text;
    out += QStringView(text).mid(copied);
    return out;
}

QString redactPlain(const QString& text)
{
    return redactSchemes(redactPairs(text));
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

std::atomic<QtMessageHandler> g_nextHandler{nullptr};

void redactingMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    const QString clean = redactSecrets(message);
    if (QtMessageHandler next = g_nextHandler.load(std::memory_order_acquire)) {
        next(type, context, clean);
        return;
    }
    const QString line = qFormatLogMessage(type, context, clean);
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    std::fflush(stderr);
}

} // namespace

bool isSecretReportKey(const QString& key)
{
    return isSecretName(QStringView(key).trimmed());
}

QString redactSecrets(const QString& text)
{
    if (text.isEmpty() || !hintPattern().match(text).hasMatch())
        return text;
    if (text.contains(u'%')) {
        // Percent-encoded names and inner queries ("next=%2Fx%3Fsid%3Dabc") are matched decoded;
        // a line that needs nothing redacted keeps its escapes.
        QString decoded = text;
        for (int round = 0; round < 3 && decoded.contains(u'%'); ++round) {
            const QString again = QUrl::fromPercentEncoding(decoded.toUtf8());
            if (again == decoded)
                break;
            decoded = again;
        }
        if (decoded != text) {
            const QString cleaned = redactPlain(decoded);
            if (cleaned != decoded)
                return cleaned;
        }
    }
    return redactPlain(text);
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

QString withoutUrlQueries(const QString& text)
{
    if (!text.contains(u"://"))
        return text;
    // No word boundary before the scheme: "_https://..." or "1https://..." are addresses too.
    static const QRegularExpression url(QStringLiteral("([A-Za-z][A-Za-z0-9+.-]*://[^\\s?#\"'<>]*)[?#][^\\s\"'<>]*"));
    QString out = text;
    out.replace(url, QStringLiteral("\\1"));
    return out;
}

void installRedactingMessageHandler()
{
    const QtMessageHandler previous = qInstallMessageHandler(redactingMessageHandler);
    if (previous != redactingMessageHandler)
        g_nextHandler.store(previous, std::memory_order_release);
}

} // namespace qv
