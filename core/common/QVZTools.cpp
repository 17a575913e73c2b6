#include "core/common/QVZTools.h"

#include "core/base/QVLocalized.h"
#include "core/base/QVLogging.h"
#include "core/theme/QVAppFont.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTextStream>

#include <openssl/evp.h>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

namespace {

void logFailure(int line, const char* function, const QString& what, const QString& path, const QString& error)
{
    qCWarning(lcCore).noquote() << QStringLiteral("ERROR in Line %1, %2").arg(line).arg(QLatin1String(function));
    qCWarning(lcCore).noquote() << QStringLiteral("%1 \"%2\":\n%3").arg(what, path, error);
}

QFont namedFont(const QString& name, double pointSize)
{
    QFont f(name);
    if (pointSize > 0)
        qv::setFontPixels(f, pointSize);
    return f;
}

double lineWidth(const QFontMetricsF& fm, const QString& text)
{
    return fm.horizontalAdvance(text);
}

QString cutShort(const QString& text, double width, const QFont& font)
{
    const QFontMetricsF fm(font);
    const QString dots = QStringLiteral("...");
    if (lineWidth(fm, dots) > width)
        return dots;
    const double whole = lineWidth(fm, text);
    if (whole < width)
        return text;
    qsizetype n = whole > 0 ? qsizetype(width / whole * double(text.size())) : 0;
    n = std::clamp<qsizetype>(n, 0, text.size());
    while (n > 0 && lineWidth(fm, text.left(n)) > width)
        --n;
    while (n < text.size() && lineWidth(fm, text.left(n)) < width)
        ++n;
    while (n > 0 && lineWidth(fm, text.left(n) + dots) > width)
        --n;
    return text.left(n) + dots;
}

// Finds the start identifier at or after `from` and its matching end identifier; answers the
// content's start and the end identifier's position.
bool matchPair(const QString& text, const QString& start, const QString& end, qsizetype from, qsizetype* contentStart,
               qsizetype* endPos, int depth = 0)
{
    if (start.isEmpty() || end.isEmpty() || depth > 256)
        return false;
    const qsizetype s = text.indexOf(start, from);
    if (s < 0)
        return false;
    const qsizetype firstEnd = text.indexOf(end, from);
    if (firstEnd < 0 || s + start.size() > firstEnd)
        return false;
    const qsizetype content = s + start.size();
    qsizetype pos = content;
    for (;;) {
        const qsizetype e = text.indexOf(end, pos);
        if (e < 0)
            return false;
        const qsizetype inner = text.indexOf(start, pos);
        if (inner >= 0 && inner < e) {
            qsizetype innerContent = 0, innerEnd = 0;
            if (!matchPair(text, start, end, inner, &innerContent, &innerEnd, depth + 1))
                return false;
            pos = innerEnd + end.size();
            continue;
        }
        *contentStart = content;
        *endPos = e;
        return true;
    }
}

QVariantMap parseTags(const QString& text, int depth)
{
    QVariantMap result;
    if (depth > 64)
        return result;
    qsizetype pos = 0;
    for (;;) {
        const qsizetype lt = text.indexOf(u'<', pos);
        if (lt < 0)
            break;
        const qsizetype gt = text.indexOf(u'>', lt);
        if (gt < 0)
            break;
        const QString name = text.mid(lt + 1, gt - lt - 1);
        const QString open = u'<' + name + u'>';
        const QString close = QStringLiteral("</") + name + u'>';
        qsizetype content = 0, endPos = 0;
        if (name.isEmpty() || name.startsWith(u'/') || !matchPair(text, open, close, lt, &content, &endPos)) {
            pos = gt + 1; // not the start of an element: look further
            continue;
        }
        const QString inner = text.mid(content, endPos - content);
        QVariant value = inner;
        if (inner.contains(u'<')) {
            const QVariantMap nested = parseTags(inner, depth + 1);
            if (!nested.isEmpty())
                value = nested;
        }
        result.insert(name, value);
        pos = endPos + close.size();
    }
    return result;
}

QByteArray aes(const QByteArray& data, const QByteArray& keyIn, bool encrypt)
{
    if (data.isNull() || keyIn.isNull())
        return QByteArray();
    if (keyIn.size() > 32)
        return QByteArray();
    QByteArray key = keyIn;
    if (key.size() < 32) {
        key = QCryptographicHash::hash(keyIn, QCryptographicHash::Sha256);
        if (key.size() != 32) {
            qCWarning(lcCore) << "AES: Failed to convert key.";
            return QByteArray();
        }
    }
    const unsigned char iv[16] = {};
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    if (!ctx) {
        qCWarning(lcCore) << "AES: Fail to allocate memory.";
        return QByteArray();
    }
    QByteArray out;
    out.resize((data.size() / 16) * 16 + 16);
    int len1 = 0, len2 = 0;
    bool ok = EVP_CipherInit_ex(ctx, EVP_aes_256_cbc(), nullptr, reinterpret_cast<const unsigned char*>(key.constData()),
                                iv, encrypt ? 1 : 0)
           == 1;
    ok = ok
      && EVP_CipherUpdate(ctx, reinterpret_cast<unsigned char*>(out.data()), &len1,
                          reinterpret_cast<const unsigned char*>(data.constData()), int(data.size()))
             == 1;
    ok = ok && EVP_CipherFinal_ex(ctx, reinterpret_cast<unsigned char*>(out.data()) + len1, &len2) == 1;
    EVP_CIPHER_CTX_free(ctx);
    if (!ok) {
        const bool misaligned = !encrypt && data.size() % 16 != 0;
        qCWarning(lcCore) << (misaligned ? "AES: Size is not aligned correctly." : "AES: Failed to encrypt data.");
        return QByteArray();
    }
    out.resize(len1 + len2);
    return out;
}

QString dump(const char* kind, const void* bytes, qsizetype length, bool appleChar, bool spaceAsSpace)
{
    QString out = QString::asprintf("%s <0x%08lX>, length: %ld\n", kind, (unsigned long)(quintptr)bytes, long(length));
    if (!bytes || length <= 0)
        return out;
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (qsizetype off = 0; off < length; off += 16) {
        const qsizetype n = std::min<qsizetype>(16, length - off);
        QString hex = QString::asprintf("%08lX: ", long(off));
        QString chars;
        for (qsizetype i = 0; i < n; ++i) {
            const unsigned char b = p[off + i];
            hex += QString::asprintf("%02X ", b);
            if (i == 7)
                hex += u' ';
            if (b == 10)
                chars += QChar(0x21B2);
            else if (b == 13)
                chars += QChar(0x2199);
            else if (b == 32 && spaceAsSpace)
                chars += u' ';
            else if ((b >= 33 && b < 127) || (appleChar && b >= 128))
                chars += QChar(b);
            else
                chars += u'.';
        }
        if (n < 16) {
            if (n < 9)
                hex += u' ';
            hex += QString(3 * (16 - n), u' ');
        }
        out += hex + u' ' + chars + u'\n';
    }
    return out;
}

QString infoEntry(const QVariant& information, const char* key, int index)
{
    if (information.metaType().id() != QMetaType::QVariantMap)
        return QString();
    const QVariantMap map = information.toMap();
    const int count = map.value(QStringLiteral("Addresses")).toList().size();
    if (index < 0 || index >= count)
        return QString();
    const QVariantList list = map.value(QLatin1String(key)).toList();
    if (index >= list.size())
        return QString();
    const QString text = list.at(index).toString();
    return QVZTools::stringIsValidIPv4(text) ? text : QString();
}

} // namespace

// ---- JSON and data ----

QVariant QVZTools::dictionaryWithJsonString(const QString& text)
{
    if (text.isNull())
        return QVariant();
    return dictionaryWithJsonData(text.toUtf8());
}

QVariant QVZTools::dictionaryWithJsonData(const QByteArray& data)
{
    if (data.isEmpty())
        return QVariant();
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError || doc.isNull())
        return QVariant();
    return doc.isArray() ? QVariant(doc.array().toVariantList()) : QVariant(doc.object().toVariantMap());
}

QSizeF QVZTools::stringSizeWithFont(const QString& text, const QFont* font)
{
    const QFontMetricsF fm(font ? *font : QGuiApplication::font());
    return QSizeF(fm.horizontalAdvance(text), fm.height());
}

QString QVZTools::stringWithData(const QByteArray& data)
{
    if (data.isNull())
        return QString();
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(data);
    if (decoder.hasError())
        return QString();
    if (text.isNull())
        text = QStringLiteral("");
    return text;
}

QByteArray QVZTools::dataWithString(const QString& text)
{
    return text.toUtf8();
}

// ---- Text tests and searches ----

bool QVZTools::stringIsEmpty(const QString& text)
{
    return text.isEmpty() || text.front() == u'\n' || text.front() == u'\r';
}

bool QVZTools::stringIsEmpty(const QVariant& object)
{
    if (object.metaType().id() == QMetaType::QString)
        return stringIsEmpty(object.toString());
    if (object.metaType() == QMetaType::fromType<qv::ColoredText>())
        return stringIsEmpty(object.value<qv::ColoredText>().text);
    return true;
}

bool QVZTools::stringIsContainsSubString(const QString& text, const QString& sub)
{
    return !text.isNull() && !sub.isNull() && text.contains(sub);
}

bool QVZTools::stringMatchesRegularExpression(const QString& text, const QString& pattern)
{
    if (text.isNull() || pattern.isNull())
        return false;
    const QRegularExpression re(QRegularExpression::anchoredPattern(pattern));
    if (!re.isValid()) {
        qCWarning(lcCore) << "invalid pattern:" << re.errorString();
        return false;
    }
    return re.match(text).hasMatch();
}

qv::Range QVZTools::findSubStringInString(const QString& sub, const QString& text)
{
    if (sub.isEmpty() || text.isNull())
        return {};
    const qsizetype i = text.indexOf(sub);
    return i < 0 ? qv::Range{} : qv::Range{quint64(i), quint64(sub.size())};
}

bool QVZTools::dataIsContainsSubDataInRange(const QByteArray& data, const QByteArray& sub, qv::Range range)
{
    if (data.isNull() || sub.isNull() || range.location > quint64(data.size()))
        return false;
    const quint64 len = std::min<quint64>(range.length, quint64(data.size()) - range.location);
    return QByteArrayView(data).sliced(qsizetype(range.location), qsizetype(len)).indexOf(sub) >= 0;
}

qv::Range QVZTools::findSubDataInData(const QByteArray& sub, const QByteArray& data)
{
    if (sub.isEmpty() || data.isNull())
        return {};
    const qsizetype i = data.indexOf(sub);
    return i < 0 ? qv::Range{} : qv::Range{quint64(i), quint64(sub.size())};
}

QString QVZTools::subStringInWithStartIdentifierEndingIdentifier(const QString& text, const QString& start,
                                                                const QString& end)
{
    const qv::Range r = rangeOfSubStringInWithStartIdentifierEndingIdentifier(text, start, end);
    if (!r.found())
        return QString();
    return text.mid(qsizetype(r.location), qsizetype(r.length));
}

qv::Range QVZTools::rangeOfSubStringInWithStartIdentifierEndingIdentifier(const QString& text, const QString& start,
                                                                         const QString& end)
{
    qsizetype content = 0, endPos = 0;
    if (text.isNull() || !matchPair(text, start, end, 0, &content, &endPos))
        return qv::Range{qv::kNotFound, 0};
    return qv::Range{quint64(content), quint64(endPos - content)};
}

bool QVZTools::keyIsReturnKey(char16_t key)
{
    return key == 3 || key == 10 || key == 13;
}

bool QVZTools::keyIsEscapeKey(char16_t key)
{
    return key == 27;
}

// ---- Text building and cleaning ----

QString QVZTools::stringWithoutWhitespaceAndReturns(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\t' || u == u'\n' || u == u'\r' || u == 0x85 || u == 0x0C || u == 0x2028 || u == 0x2029)
            continue;
        out += c;
    }
    return out;
}

QString QVZTools::stringWithoutSpecifiedCharecterIn(const QString& text, const QString& characters)
{
    QString out;
    for (const QChar c : text)
        if (!characters.contains(c))
            out += c;
    return out;
}

qv::ColoredText QVZTools::stringWithColor(const QString& text, const QColor& color)
{
    return qv::ColoredText{text, color};
}

QByteArray QVZTools::dataBigEndianUnicodeWithString(const QString& text)
{
    QByteArray out;
    out.reserve(2 * text.size() + 2);
    for (const QChar c : text) {
        out += char(c.unicode() >> 8);
        out += char(c.unicode() & 0xff);
    }
    out += '\0';
    out += '\0';
    return out;
}

QByteArray QVZTools::dataLittleEndianUnicodeWithString(const QString& text)
{
    QByteArray out;
    out.reserve(2 * text.size() + 2);
    for (const QChar c : text) {
        out += char(c.unicode() & 0xff);
        out += char(c.unicode() >> 8);
    }
    out += '\0';
    out += '\0';
    return out;
}

bool QVZTools::writeDataWithFileHandle(const QByteArray& data, QIODevice* handle)
{
    if (data.isNull() || !handle || !handle->isWritable())
        return false;
    return handle->write(data) == data.size();
}

QVariantMap QVZTools::dictionaryWithXMLLikeString(const QString& text)
{
    const QString cleaned = stringWithoutWhitespaceAndReturns(text);
    if (stringIsEmpty(cleaned))
        return QVariantMap();
    return parseTags(cleaned, 0);
}

QString QVZTools::configValueFromFileWithParameter(const QString& path, const QString& name)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcCore).noquote() << QStringLiteral("fopen() %1: %2").arg(path, file.errorString());
        return QString();
    }
    const QString wanted = name.toUpper();
    while (!file.atEnd()) {
        QString line = QString::fromUtf8(file.readLine());
        while (line.endsWith(u'\n') || line.endsWith(u'\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const qsizetype eq = line.indexOf(u'=');
        const QString keyPart = (eq >= 0 ? line.left(eq) : line).toUpper();
        const QString compared = keyPart + (eq >= 0 ? line.mid(eq) : QString());
        if (wanted.isEmpty() || !compared.startsWith(wanted))
            continue;
        const qsizetype valueEq = line.indexOf(u'=', wanted.size());
        if (valueEq < 0)
            return QStringLiteral("");
        qsizetype i = valueEq + 1;
        while (i < line.size() && (line[i] == u' ' || line[i] == u'\t'))
            ++i;
        return line.mid(i);
    }
    return QString();
}

QString QVZTools::configValueFromFileURLWithParameter(const QUrl& url, const QString& name)
{
    if (!url.isLocalFile())
        return QString();
    return configValueFromFileWithParameter(url.toLocalFile(), name);
}

QString QVZTools::configValueFromBundleFileExtensionParameter(const QString& name, const QString& extension,
                                                             const QString& parameter)
{
    const QString file = extension.isEmpty() ? name : name + u'.' + extension;
    const QString resource = QStringLiteral(":/") + file;
    if (QFileInfo::exists(resource))
        return configValueFromFileWithParameter(resource, parameter);
    return configValueFromFileWithParameter(QCoreApplication::applicationDirPath() + u'/' + file, parameter);
}

// ---- Measuring and shortening ----

QSizeF QVZTools::stringSizeWithSystemFontSize(const QString& text, double pointSize)
{
    const QFont f = qv::appFont(pointSize);
    return stringSizeWithFont(text, &f);
}

QSizeF QVZTools::stringSizeWithFontNameSize(const QString& text, const QString& fontName, double pointSize)
{
    const QFont f = namedFont(fontName, pointSize);
    return stringSizeWithFont(text, &f);
}

QString QVZTools::stringCutShortInSystemFontWithWidthSize(const QString& text, double width, double pointSize)
{
    return cutShort(text, width, qv::appFont(pointSize));
}

QString QVZTools::stringCutShortWithWidthInFontNameSize(const QString& text, double width, const QString& fontName,
                                                       double pointSize)
{
    return cutShort(text, width, namedFont(fontName, pointSize));
}

// ---- Checksums, cipher and Base64 ----

QString QVZTools::MD5ChecksumStringWithData(const QByteArray& data)
{
    const QByteArray digest = MD5ChecksumDataWithData(data);
    return digest.isNull() ? QString() : QString::fromLatin1(digest.toHex());
}

QByteArray QVZTools::MD5ChecksumDataWithData(const QByteArray& data)
{
    if (data.isNull() || quint64(data.size()) > 4294967295ULL)
        return QByteArray();
    return QCryptographicHash::hash(data, QCryptographicHash::Md5);
}

bool QVZTools::dataConformsMD5ChecksumString(const QByteArray& data, const QString& checksum)
{
    if (data.isNull() || checksum.isNull())
        return false;
    return checksum.toLower() == MD5ChecksumStringWithData(data);
}

bool QVZTools::dataConformsMD5ChecksumData(const QByteArray& data, const QByteArray& checksum)
{
    if (data.isNull() || checksum.isNull())
        return false;
    return MD5ChecksumDataWithData(data) == checksum;
}

QByteArray QVZTools::_sha256(const QByteArray& data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Sha256);
}

QByteArray QVZTools::dataEncrypedFromWithKey(const QByteArray& data, const QByteArray& key)
{
    return aes(data, key, true);
}

QByteArray QVZTools::dataDecrypedFromWithKey(const QByteArray& data, const QByteArray& key)
{
    return aes(data, key, false);
}

QString QVZTools::base64EncodeWith(const QByteArray& data)
{
    if (data.isNull())
        return QString();
    return QString::fromLatin1(data.toBase64());
}

QByteArray QVZTools::base64DecodeWith(const QString& text)
{
    if (text.isNull())
        return QByteArray();
    const auto result = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!result)
        return QByteArray();
    return result.decoded.isNull() ? QByteArray("") : result.decoded;
}

QString QVZTools::stringBase64EncodeWith(const QString& text)
{
    if (text.isNull())
        return QString();
    return base64EncodeWith(text.toUtf8());
}

QString QVZTools::stringBase64DecodeWith(const QString& text)
{
    return stringWithData(base64DecodeWith(text));
}

QByteArray QVZTools::base64HelperTransformer(const QByteArray& input,
                                             const std::function<QByteArray(const QByteArray&)>& transformer)
{
    if (!transformer)
        return QByteArray();
    return transformer(input);
}

// ---- Network-address texts ----

bool QVZTools::stringIsValidIPv4(const QString& text)
{
    const QStringList parts = text.split(u'.');
    if (parts.size() != 4)
        return false;
    for (const QString& part : parts) {
        if (part.isEmpty() || part.size() > 3 || (part.size() > 1 && part.front() == u'0'))
            return false;
        for (const QChar c : part)
            if (c < u'0' || c > u'9')
                return false;
        if (part.toInt() > 255)
            return false;
    }
    return true;
}

bool QVZTools::stringIsValidMACMACInt(const QString& text, quint64* value)
{
    if (text.size() != 17)
        return false;
    for (const QChar separator : {QChar(u'-'), QChar(u':')}) {
        const QStringList parts = text.split(separator);
        if (parts.size() != 6)
            continue;
        quint64 v = 0;
        bool ok = true;
        for (const QString& part : parts) {
            bool hexOk = false;
            const uint byte = part.toUInt(&hexOk, 16);
            if (part.size() != 2 || !hexOk || !part[0].isLetterOrNumber() || !part[1].isLetterOrNumber()) {
                ok = false;
                break;
            }
            v = (v << 8) | byte;
        }
        if (!ok)
            continue;
        if (value)
            *value = v;
        return true;
    }
    return false;
}

quint32 QVZTools::integerFromIPString(const QString& text)
{
    const QStringList parts = text.split(u'.');
    if (parts.size() < 4)
        return 0;
    quint32 v = 0;
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        const int part = parts[i].toInt(&ok);
        if (!ok || part < 0 || part > 255)
            return 0;
        v = (v << 8) | quint32(part);
    }
    return v;
}

bool QVZTools::isIPv4AndIPv4AtTheSameSubnetMask(quint32 first, quint32 second, quint32 mask)
{
    return ((first ^ second) & mask) == 0;
}

QString QVZTools::descriptionWithMACLongSeparator(quint64 mac, const QString& separator)
{
    QStringList bytes;
    for (int i = 5; i >= 0; --i)
        bytes << QString::asprintf("%02llX", (unsigned long long)((mac >> (8 * i)) & 0xff));
    return bytes.join(separator);
}

QVariantMap QVZTools::localIPInformation()
{
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return QVariantMap();
    QString primary;
    QVariantList addresses, broadcasts, masks;
    auto text = [](const sockaddr* a) {
        if (!a || a->sa_family != AF_INET)
            return QString();
        char buf[INET_ADDRSTRLEN] = {};
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(a)->sin_addr, buf, sizeof buf);
        return QString::fromLatin1(buf);
    };
    for (ifaddrs* i = list; i; i = i->ifa_next) {
        if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET || !(i->ifa_flags & IFF_UP) || (i->ifa_flags & IFF_LOOPBACK))
            continue;
        const QString name = QString::fromLocal8Bit(i->ifa_name);
        if (primary.isEmpty())
            primary = name;
        if (name != primary)
            continue;
        addresses << text(i->ifa_addr);
        masks << text(i->ifa_netmask);
        broadcasts << ((i->ifa_flags & IFF_BROADCAST) ? text(i->ifa_broadaddr) : QString());
    }
    freeifaddrs(list);
    if (primary.isEmpty())
        return QVariantMap();
    return QVariantMap{{QStringLiteral("Addresses"), addresses},
                       {QStringLiteral("BroadcastAddresses"), broadcasts},
                       {QStringLiteral("SubnetMasks"), masks}};
}

int QVZTools::ipCountInIPInformation(const QVariant& information)
{
    if (information.metaType().id() != QMetaType::QVariantMap)
        return 0;
    return int(information.toMap().value(QStringLiteral("Addresses")).toList().size());
}

QString QVZTools::ipAddressInInformationAtIndex(const QVariant& information, int index)
{
    return infoEntry(information, "Addresses", index);
}

QString QVZTools::broadcastAddressInInformationAtIndex(const QVariant& information, int index)
{
    return infoEntry(information, "BroadcastAddresses", index);
}

QString QVZTools::subnetMaskAddressInInformationAtIndex(const QVariant& information, int index)
{
    return infoEntry(information, "SubnetMasks", index);
}

// ---- Dumps and descriptions ----

QString QVZTools::descriptionReadableForNSData(const QByteArray* data)
{
    if (!data)
        return QStringLiteral("NSData <NULL>, length: 0\n");
    return dump("NSData", data->constData(), data->size(), false, true);
}

QString QVZTools::descriptionReadableForBytesLength(const void* bytes, qsizetype length)
{
    return dump("Bytes", bytes, length, false, false);
}

QString QVZTools::descriptionReadableAppleCharForBytesLength(const void* bytes, qsizetype length)
{
    return dump("Bytes", bytes, length, true, false);
}

QString QVZTools::descriptionReadableAppleCharForNSData(const QByteArray& data)
{
    return descriptionReadableForBytesLength(data.constData(), data.size());
}

QString QVZTools::descriptionWithNSRect(const QRectF& r)
{
    return QString::asprintf("(%.1f, %.1f), %.1f*%.1f", r.x(), r.y(), r.width(), r.height());
}

QString QVZTools::descriptionWithNSSize(const QSizeF& s)
{
    return QString::asprintf("%.1f*%.1f", s.width(), s.height());
}

QString QVZTools::descriptionWithNSPoint(const QPointF& p)
{
    return QString::asprintf("(%.1f,%.1f)", p.x(), p.y());
}

QString QVZTools::descriptionWithNSRange(qv::Range r)
{
    return QString::asprintf("(%lld -> %lld <%lld>)", (long long)r.location, (long long)(r.location + r.length),
                             (long long)r.length);
}

QString QVZTools::descriptionWithSelector(const char* name)
{
    return name ? QString::fromLatin1(name) : QString();
}

QString QVZTools::bitMaskDescriptionWithUnsignedInteger(quint64 value)
{
    const int width = value >= (quint64(1) << 48) ? 64 : value >= (quint64(1) << 32) ? 48 : value >= 65536 ? 32 : 16;
    QString picture;
    for (int bit = width - 1; bit >= 0; --bit) {
        if ((bit + 1) % 8 == 0)
            picture += QString::asprintf("\n\t%02d-%02d: ", bit, bit - 7);
        else if ((bit + 1) % 4 == 0)
            picture += u' ';
        picture += ((value >> bit) & 1) ? u'1' : u'.';
    }
    return QString::asprintf("0x%08llX:\n{", (unsigned long long)value) + picture + QStringLiteral("\n}");
}

// ---- Files and folders ----

bool QVZTools::isFileExist(const QString& path)
{
    return !path.isEmpty() && (QFileInfo::exists(path) || QFileInfo(path).isSymLink());
}

bool QVZTools::isFilePathDirectory(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

bool QVZTools::isFilePathFile(const QString& path)
{
    return isFileExist(path) && !QFileInfo(path).isDir();
}

bool QVZTools::isFilePathAlias(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isSymLink();
}

bool QVZTools::isURLWritable(const QUrl& url)
{
    return url.isLocalFile() && isPathWritable(url.toLocalFile());
}

bool QVZTools::isPathWritable(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isWritable();
}

bool QVZTools::removeFileAtPathError(const QString& path, QString* error)
{
    if (!isFileExist(path))
        return true;
    const QFileInfo info(path);
    bool ok = false;
    QString reason;
    if (info.isDir() && !info.isSymLink()) {
        ok = QDir(path).removeRecursively();
        reason = QStringLiteral("the folder could not be removed");
    } else {
        QFile f(path);
        ok = f.remove();
        reason = f.errorString();
    }
    if (!ok) {
        if (error)
            *error = reason;
        logFailure(__LINE__, __func__, QStringLiteral("Failed to remove"), path, reason);
    }
    return ok;
}

bool QVZTools::createDirectoryAtPathError(const QString& path, QString* error)
{
    if (path.isEmpty())
        return false;
    if (isFileExist(path))
        return isFilePathDirectory(path);
    if (QDir().mkpath(path))
        return true;
    const QString reason = QString::fromLocal8Bit(std::strerror(errno));
    if (error)
        *error = reason;
    logFailure(__LINE__, __func__, QStringLiteral("Failed to create directory at"), path, reason);
    return false;
}

QStringList QVZTools::fileListInFolder(const QString& path)
{
    if (!isFilePathDirectory(path))
        return {};
    return QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

std::optional<QStringList> QVZTools::fileListInFolderWithExtension(const QString& path, const QString& extension)
{
    if (!isFilePathDirectory(path) || !QFileInfo(path).isReadable())
        return std::nullopt;
    const QStringList all = fileListInFolder(path);
    if (extension.isEmpty())
        return all;
    // Whole names are compared, without regard to case (an entry named "TXT" matches "txt").
    QStringList matching;
    for (const QString& name : all)
        if (name.compare(extension, Qt::CaseInsensitive) == 0)
            matching << name;
    return matching;
}

bool QVZTools::makeSureIsDirectoryInPath(const QString& path)
{
    if (isFilePathDirectory(path))
        return true;
    if (isFileExist(path) && !removeFileAtPath(path))
        return false;
    return createDirectoryAtPath(path);
}

bool QVZTools::makeSureIsFileInPath(const QString& path)
{
    if (isFilePathFile(path))
        return true;
    if (isFileExist(path) && !removeFileAtPath(path))
        return false;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        logFailure(__LINE__, __func__, QStringLiteral("Failed to create"), path, f.errorString());
        return false;
    }
    return true;
}

bool QVZTools::makeTargetURLToAliasURL(const QUrl& target, const QUrl& alias)
{
    if (!target.isLocalFile() || !alias.isLocalFile() || !QFile::link(target.toLocalFile(), alias.toLocalFile())) {
        qCWarning(lcCore).noquote() << QStringLiteral("Failed to generate alias: %1").arg(alias.toString());
        return false;
    }
    return true;
}

bool QVZTools::moveContentsFromFolderToFolder(const QString& source, const QString& destination)
{
    if (source.isEmpty() || destination.isEmpty() || !isFilePathDirectory(source))
        return false;
    if (isFileExist(destination) && !isFilePathDirectory(destination))
        return false;
    if (!createDirectoryAtPath(destination))
        return false;
    for (const QString& name : fileListInFolder(source)) {
        const QString from = QStringLiteral("%1/%2").arg(source, name);
        const QString to = QStringLiteral("%1/%2").arg(destination, name);
        if (!QFile::rename(from, to) && !QDir().rename(from, to))
            qCWarning(lcCore) << "could not move" << from << "to" << to;
    }
    return true;
}

QUrl QVZTools::URLWithPath(const QString& path)
{
    return QUrl::fromEncoded(QUrl::toPercentEncoding(path, QByteArrayLiteral("!$&'()*+,-./:;=?@_~")));
}

QString QVZTools::getOpenPanelPathAtIndex(const QStringList& chosenPaths, int index)
{
    if (index < 0 || index >= chosenPaths.size())
        return QString();
    return chosenPaths.at(index);
}

QString QVZTools::pwd()
{
    return QCoreApplication::applicationDirPath();
}

QString QVZTools::pwdWithAppName()
{
    return QCoreApplication::applicationFilePath();
}

QString QVZTools::homeDirectory()
{
    return QDir::homePath();
}

QString QVZTools::localize(const QString& key)
{
    return QVLocalizedString(key);
}

const char* QVZTools::cStrError()
{
    return std::strerror(errno);
}

QString QVZTools::strError()
{
    return QString::fromLocal8Bit(cStrError());
}

std::error_code QVZTools::errorFromOSStatus(int status)
{
    return std::error_code(status, std::system_category());
}
