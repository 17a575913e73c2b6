/*
 * Turns a text into digests, Base64, percent escapes or GBK hexadecimal, and reads GBK hexadecimal
 * back. Each operation first fixes the bytes it works on, mostly UTF-8, and then spells them in
 * ASCII characters. The two GBK directions share one strict iconv helper, which gives either a
 * complete conversion or nothing. No state is kept between calls.
 */
#include "core/common/CountStringCodec.h"

#include "core/env/CryptoPrimitives.h"
#include "core/base/QVLogging.h"

#include <optional>

#include <cerrno>
#include <iconv.h>

namespace {

// Converts bytes between two encodings with iconv; nothing when the input is not valid in the
// source encoding or has no form in the target encoding.
std::optional<QByteArray> convert(const char* to, const char* from, const QByteArray& input)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == iconv_t(-1)) {
        qCWarning(lcCore) << "no converter from" << from << "to" << to;
        return std::nullopt;
    }
    QByteArray out;
    // iconv wants a writable pointer and moves it forward as it consumes input, so it works on a
    // copy.
    QByteArray in = input;
    char* inPtr = in.data();
    size_t inLeft = size_t(in.size());
    char buffer[256];
    bool ok = true;
    while (inLeft > 0) {
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        const size_t rc = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
        out.append(buffer, qsizetype(sizeof buffer - outLeft));
        // E2BIG just means the 256-byte buffer is full: its content has been appended, and the
        // next round goes on from inPtr.
        if (rc == size_t(-1) && errno != E2BIG) {
            ok = false;  // EILSEQ (no form / invalid input) or EINVAL (cut off inside a character)
            break;
        }
        if (rc != size_t(-1) && rc > 0) {
            ok = false;  // characters replaced by an approximation
            break;
        }
    }
    // A call without input writes out what a stateful encoding still holds back; it must come
    // after the last input and before iconv_close.
    if (ok) {
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
        out.append(buffer, qsizetype(sizeof buffer - outLeft));
    }
    iconv_close(cd);
    if (!ok)
        return std::nullopt;
    return out;
}

// Cuts at the first zero byte, as a C string would end; bytes without one come back unchanged.
QByteArray upToZero(QByteArray bytes)
{
    const qsizetype zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    return bytes;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

namespace qv {

QString CountStringCodec::SHA1(const QString& text, const QString& key)
{
    const QByteArray mac = CryptoPrimitives::hmacSha1(upToZero(key.toUtf8()), upToZero(text.toUtf8()));
    return QString::fromLatin1(mac.toBase64());
}

QString CountStringCodec::MD5(const QString& text)
{
    return QString::fromLatin1(CryptoPrimitives::md5(text.toUtf8()).toHex());
}

QString CountStringCodec::Base64(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() > 127)
            return {};
    }
    QString out = QString::fromLatin1(text.toLatin1().toBase64());
    // An empty result is made non-null, so that a null text is left to mean non-ASCII input.
    if (out.isNull())
        out = QLatin1String("");
    return out;
}

QString CountStringCodec::UTF8ToJava(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    QString out;
    out.reserve(bytes.size() * 3);
    // The cast to unsigned char stops bytes above 127 from being sign-extended, which would print
    // more than two digits. "A" becomes "%41".
    for (const char b : bytes)
        out += QString::asprintf("%%%02X", unsigned(static_cast<unsigned char>(b)));
    return out;
}

int CountStringCodec::countOccurencesOfString(const QString& text, const QString& part)
{
    if (part.isEmpty())
        return 0;
    QString rest = text;
    rest.remove(part);
    // The length lost by removing the part tells the count: "banana" without "an" is "ba", so (6 -
    // 2) / 2 = 2.
    return int((text.size() - rest.size()) / part.size());
}

QString CountStringCodec::BinToHex(const QString& text)
{
    const auto gbk = convert(encoding().constData(), "UTF-8", text.toUtf8());
    if (!gbk) {
        qCDebug(lcCore) << "text cannot be written in GBK";
        return QLatin1String("");
    }
    QString out = QString::fromLatin1(gbk->toHex().toUpper());
    if (out.isNull())
        out = QLatin1String("");
    return out;
}

QString CountStringCodec::HexToBin(const QString& hex)
{
    const QByteArray digits = hex.toUtf8();
    if (digits.isEmpty() || digits.size() % 2 != 0)
        return QLatin1String("");
    QByteArray bytes;
    bytes.reserve(digits.size() / 2);
    for (qsizetype i = 0; i < digits.size(); i += 2) {
        const int high = hexValue(digits[i]);
        const int low = hexValue(digits[i + 1]);
        if (high < 0 || low < 0)
            return QLatin1String("");
        // The first digit of a pair is the high half: "4a" gives 4 * 16 + 10 = 74, the letter "J".
        bytes.append(char(high * 16 + low));
    }
    const auto utf8 = convert("UTF-8", encoding().constData(), upToZero(bytes));
    // Null here tells undecodable bytes apart from malformed digits, which returned a non-null
    // empty text above.
    if (!utf8)
        return {};
    QString out = QString::fromUtf8(*utf8);
    if (out.isNull())
        out = QLatin1String("");
    return out;
}

QByteArray CountStringCodec::encoding()
{
    return QByteArrayLiteral("GBK");
}

} // namespace qv
