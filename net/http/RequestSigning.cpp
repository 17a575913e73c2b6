/*
 * Turns business parameters and common client values into the four signed form fields. sign()
 * builds the members texts of base and buzz once and uses the same texts for the fields and for
 * the signature; building them twice could yield fields that do not fit it. formBody() sorts and
 * percent-encodes the pairs afterwards, so the signature covers the plain text, not the encoded
 * one. The functions keep no state between calls.
 */
#include "net/http/RequestSigning.h"

#include "net/http/QVRequestContext.h"
#include "net/http/QVSessionProvider.h"
#include "core/env/CryptoPrimitives.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QUrl>

#include <openssl/params.h>
#include <zlib.h>

#include <algorithm>

namespace qv {

QList<QPair<QString, QString>> RequestSigning::Fields::pairs() const
{
    return {{QStringLiteral("base"), base}, {QStringLiteral("buzz"), buzz}, {QStringLiteral("format"), format},
            {QStringLiteral("sign"), sign}};
}

RequestSigning::CommonValues RequestSigning::currentCommonValues()
{
    const QVRequestContext& c = QVRequestContext::current();
    CommonValues v;
    v.sid = QVSessionProvider::currentSessionId();
    v.version = c.appVersion();
    v.agentID = c.agentID();
    v.imei = c.imei();
    v.appType = c.appType();
    v.lang = c.languageString();
    v.ts = QString::number(QDateTime::currentMSecsSinceEpoch());
    // Four 32-bit numbers make 16 bytes, written as 32 hex digits.
    quint32 random[4];
    QRandomGenerator::system()->fillRange(random);
    v.nonce = QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(random), sizeof random).toHex());
    return v;
}

QString RequestSigning::jsonString(const QString& text)
{
    // The text is written as a one-element array and the outer brackets are cut off: a"b becomes
    // ["a\"b"], then "a\"b".
    const QByteArray a = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(a.mid(1, a.size() - 2));
}

QString RequestSigning::baseMembers(const CommonValues& v)
{
    // The order of this list is part of the signed text, so moving a member changes the signature.
    QList<QPair<QString, QString>> members = {
        {QStringLiteral("sid"), v.sid},         {QStringLiteral("version"), v.version},
        {QStringLiteral("clientType"), v.clientType}, {QStringLiteral("agentID"), v.agentID},
        {QStringLiteral("imei"), v.imei},       {QStringLiteral("appType"), v.appType},
        {QStringLiteral("lang"), v.lang},
    };
    if (!v.ts.isEmpty())
        members.append({QStringLiteral("ts"), v.ts});
    if (!v.nonce.isEmpty())
        members.append({QStringLiteral("nonce"), v.nonce});
    QStringList parts;
    for (const auto& m : members)
        parts.append(jsonString(m.first) + u':' + jsonString(m.second));
    return parts.join(u',');
}

bool RequestSigning::buzzMembers(const HttpParameters& parameters, QString* members, QString* error)
{
    switch (parameters.kind()) {
    case HttpParameters::Kind::None:
        members->clear();
        return true;
    case HttpParameters::Kind::Object: {
        if (parameters.object().isEmpty()) {
            members->clear();
            return true;
        }
        // Dropping the outer braces leaves the members: {"n":1} gives "n":1. sign() and
        // textToSign() put the braces back.
        const QByteArray json = QJsonDocument(parameters.object()).toJson(QJsonDocument::Compact);
        *members = QString::fromUtf8(json.mid(1, json.size() - 2));
        return true;
    }
    case HttpParameters::Kind::Members: {
        const QString& text = parameters.membersText();
        if (text.trimmed().isEmpty()) {
            members->clear();
            return true;
        }
        QJsonParseError pe;
        // The parse is only a check. The caller's text goes on unchanged, so its spacing, member
        // order and number spelling are signed and sent as written.
        const QJsonDocument doc = QJsonDocument::fromJson(QByteArray("{") + text.toUtf8() + QByteArray("}"), &pe);
        if (pe.error != QJsonParseError::NoError || !doc.isObject()) {
            if (error)
                *error = QStringLiteral("request parameters are not JSON members: %1").arg(pe.errorString());
            return false;
        }
        *members = text;
        return true;
    }
    }
    return false;
}

QString RequestSigning::textToSign(const QString& baseMembers, const QString& buzzMembers)
{
    // The braces must match those sign() puts around base and buzz, and the format text must match
    // the format field, or the signed text differs from the fields sent.
    return QStringLiteral("base={") + baseMembers + QStringLiteral("}&buzz={") + buzzMembers
         + QStringLiteral("}&format=json");
}

QString RequestSigning::signature(const QString& key, const QString& text)
{
    const QByteArray digest = CryptoPrimitives::hmacSha1(key.toUtf8(), text.toUtf8());
    return digest.isEmpty() ? QString() : QString::fromLatin1(digest.toBase64());
}

bool RequestSigning::sign(const HttpParameters& parameters, const CommonValues& values, const QString& key,
                          Fields* out, QString* error)
{
    // Checked before anything is written: a missing key or unusable parameters leave out
    // untouched, while a failed signature leaves base, buzz and format filled in.
    if (key.isEmpty()) {
        if (error)
            *error = QStringLiteral("no channel key configured: the request cannot be signed");
        return false;
    }
    QString buzz;
    if (!buzzMembers(parameters, &buzz, error))
        return false;
    const QString base = baseMembers(values);
    out->base = u'{' + base + u'}';
    out->buzz = u'{' + buzz + u'}';
    out->format = QStringLiteral("json");
    out->sign = signature(key, textToSign(base, buzz));
    if (out->sign.isEmpty()) {
        if (error)
            *error = QStringLiteral("the request signature could not be computed");
        return false;
    }
    return true;
}

QByteArray RequestSigning::formBody(QList<QPair<QString, QString>> pairs)
{
    std::stable_sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QByteArray body;
    for (const auto& p : pairs) {
        if (!body.isEmpty())
            body += '&';
        // Encoding escapes "&" and "=" inside values, so here these two only separate; a space
        // becomes %20, not "+".
        body += QUrl::toPercentEncoding(p.first) + '=' + QUrl::toPercentEncoding(p.second);
    }
    return body;
}

QByteArray RequestSigning::gzip(const QByteArray& data)
{
    z_stream zs = {};
    // 15 is the largest window, and adding 16 makes zlib write a gzip header and trailer instead
    // of its own.
    if (deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    // Sized from the worst-case bound so that a single deflate call can finish; any result but
    // Z_STREAM_END counts as failure.
    QByteArray out(static_cast<qsizetype>(deflateBound(&zs, static_cast<uLong>(data.size()))) + 32, Qt::Uninitialized);
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    zs.avail_in = static_cast<uInt>(data.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    const int rc = deflate(&zs, Z_FINISH);
    const auto produced = static_cast<qsizetype>(zs.total_out);
    deflateEnd(&zs);
    if (rc != Z_STREAM_END)
        return {};
    out.resize(produced);
    return out;
}

} // namespace qv
