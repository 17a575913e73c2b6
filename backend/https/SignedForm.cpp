/*
 * Turns a request body into signed fields and checks their signature. parse undoes gzip, splits
 * the pairs with decodeForm, keeps the decoded texts and reads two of them as JSON objects. verify
 * rebuilds the signed text from those kept texts, so it has a meaning only after parse returned
 * true.
 */
#include "backend/https/SignedForm.h"

#include "core/env/CryptoPrimitives.h"

#include <QJsonDocument>

#include <openssl/crypto.h>
#include <zlib.h>

namespace backend {

QHash<QString, QString> SignedForm::decodeForm(const QByteArray& body)
{
    QHash<QString, QString> pairs;
    // Splitting comes before percent-decoding, so an encoded & or = stays inside its value.
    for (const QByteArray& part : body.split('&')) {
        if (part.isEmpty())
            continue;
        const qsizetype eq = part.indexOf('=');
        QByteArray key = eq < 0 ? part : part.left(eq);
        QByteArray value = eq < 0 ? QByteArray() : part.mid(eq + 1);
        // Plus signs become spaces before the percent-decoding, so an encoded plus survives:
        // "a+b%2Bc" gives "a b+c".
        key.replace('+', ' ');
        value.replace('+', ' ');
        pairs.insert(QString::fromUtf8(QByteArray::fromPercentEncoding(key)),
                     QString::fromUtf8(QByteArray::fromPercentEncoding(value)));
    }
    return pairs;
}

bool SignedForm::gunzip(const QByteArray& data, QByteArray* out, qsizetype maxSize)
{
    z_stream zs = {};
    // Window bits of 15 plus 16 make zlib accept the gzip wrapper only; a bare zlib stream fails.
    if (inflateInit2(&zs, 15 + 16) != Z_OK)
        return false;
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    zs.avail_in = static_cast<uInt>(data.size());
    QByteArray result;
    char buffer[16384];
    int rc = Z_OK;
    while (rc == Z_OK) {
        zs.next_out = reinterpret_cast<Bytef*>(buffer);
        zs.avail_out = sizeof buffer;
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END)
            break;
        result.append(buffer, static_cast<qsizetype>(sizeof buffer - zs.avail_out));
        // Checked after each chunk, so a small body that inflates hugely is dropped at most one
        // buffer (16384 bytes) past maxSize.
        if (result.size() > maxSize) {
            rc = Z_MEM_ERROR;
            break;
        }
        // Input used up with room left in the buffer means inflate wants more data before the
        // stream's end. A full buffer may hide pending output, so the loop then goes on.
        if (rc == Z_OK && zs.avail_in == 0 && zs.avail_out != 0) {
            rc = Z_DATA_ERROR; // truncated stream
            break;
        }
    }
    inflateEnd(&zs);
    if (rc != Z_STREAM_END)
        return false;
    *out = result;
    return true;
}

bool SignedForm::parse(const QByteArray& rawBody, const QByteArray& contentEncoding, QString* error, qsizetype maxInflated)
{
    QByteArray body = rawBody;
    const QByteArray encoding = contentEncoding.trimmed().toLower();
    if (encoding == "gzip") {
        if (!gunzip(rawBody, &body, maxInflated)) {
            *error = QStringLiteral("body is not a gzip stream of at most %1 bytes although Content-Encoding says gzip")
                         .arg(maxInflated);
            return false;
        }
    } else if (!encoding.isEmpty() && encoding != "identity") {
        *error = QStringLiteral("unsupported Content-Encoding: %1").arg(QString::fromLatin1(encoding));
        return false;
    }
    const QHash<QString, QString> form = decodeForm(body);
    for (const char* name : {"base", "buzz", "format", "sign"}) {
        if (!form.contains(QString::fromLatin1(name))) {
            *error = QStringLiteral("signed form lacks the field %1").arg(QString::fromLatin1(name));
            return false;
        }
    }
    m_base = form.value(QStringLiteral("base"));
    m_buzz = form.value(QStringLiteral("buzz"));
    m_format = form.value(QStringLiteral("format"));
    m_sign = form.value(QStringLiteral("sign"));
    if (m_format != u"json") {
        *error = QStringLiteral("format must be json");
        return false;
    }
    const QJsonDocument base = QJsonDocument::fromJson(m_base.toUtf8());
    const QJsonDocument buzz = QJsonDocument::fromJson(m_buzz.toUtf8());
    if (!base.isObject() || !buzz.isObject()) {
        *error = QStringLiteral("base and buzz must be JSON objects");
        return false;
    }
    m_baseObject = base.object();
    m_buzzObject = buzz.object();
    return true;
}

bool SignedForm::verify(const QByteArray& key) const
{
    // The two-argument arg fills both places in one pass, so a "%2" inside the base text is not
    // taken for a placeholder.
    const QByteArray text = QStringLiteral("base=%1&buzz=%2&format=json").arg(m_base, m_buzz).toUtf8();
    if (key.isEmpty())
        return false; // no key configured: nothing verifies
    const QByteArray expected = qv::CryptoPrimitives::hmacSha1(key, text).toBase64();
    const QByteArray given = m_sign.toLatin1();
    // CRYPTO_memcmp reads the same count from both sides, hence the length test first; its time
    // does not depend on where the bytes differ.
    return !expected.isEmpty() && expected.size() == given.size()
        && CRYPTO_memcmp(expected.constData(), given.constData(), static_cast<size_t>(given.size())) == 0;
}

} // namespace backend
