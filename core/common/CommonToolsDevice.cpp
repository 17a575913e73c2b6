// Device values, folders and data files, JSON, text checks and the shared ciphers of CommonTools.
#include "core/common/CommonTools.h"

#include "core/env/CipherSettings.h"
#include "core/env/CryptoPrimitives.h"
#include "core/env/CurrentUserRecord.h"
#include "core/env/KeyChain_OpenUDID.h"
#include "core/env/QVDeviceInfo.h"
#include "core/base/QVLogging.h"
#include "core/base/QVSingleton.h"
#include "core/base/QVUserDefaults.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QNetworkInterface>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QThreadPool>
#include <QUrl>

#include <algorithm>

namespace {

// ---- device values ----

bool usableHardwareAddress(const QString& address)
{
    if (address.isEmpty())
        return false;
    QString digits = address;
    digits.remove(u':');
    return digits.size() == 12 && digits != QLatin1String("000000000000");
}

bool isEthernetClass(const QNetworkInterface& iface)
{
    return (iface.type() == QNetworkInterface::Ethernet || iface.type() == QNetworkInterface::Wifi)
        && !(iface.flags() & QNetworkInterface::IsLoopBack);
}

// The interface that carries the default route (the primary interface), from the kernel's table.
QString defaultRouteInterface()
{
    QFile f(QStringLiteral("/proc/net/route"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    f.readLine();  // header
    while (!f.atEnd()) {
        const QList<QByteArray> cols = f.readLine().simplified().split(' ');
        if (cols.size() > 2 && cols[1] == "00000000")
            return QString::fromLatin1(cols[0]);
    }
    return {};
}

// ---- the first stage of the device id ----

struct DeviceIdCache {
    QString value;
};

const QString kImeiKey = QStringLiteral("QVForMacIMei");

// ---- the log stamp: local time with the week-based year, "YYYY-MM-dd HH:mm:ss:SSS" ----

QString logStamp(const QDateTime& now)
{
    int weekYear = 0;
    now.date().weekNumber(&weekYear);
    return QStringLiteral("%1-%2")
        .arg(weekYear, 4, 10, QLatin1Char('0'))
        .arg(QLocale::c().toString(now, QStringLiteral("MM-dd HH:mm:ss:zzz")));
}

const QString kBookmarkKey = QStringLiteral("QuvanetBookmark");

// ---- text ----

bool fullMatch(const QString& pattern, const QString& text)
{
    const QRegularExpression re(QRegularExpression::anchoredPattern(pattern),
                                QRegularExpression::UseUnicodePropertiesOption);
    return re.match(text).hasMatch();
}

QString base64WithLineBreaks(const QByteArray& bytes)
{
    const QByteArray plain = bytes.toBase64();
    QByteArray out;
    out.reserve(plain.size() + plain.size() / 32);
    for (qsizetype i = 0; i < plain.size(); i += 64) {
        if (i > 0)
            out += "\r\n";
        out += plain.mid(i, 64);
    }
    return QString::fromLatin1(out);
}

QString strictUtf8(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder(bytes);
    if (decoder.hasError())
        return {};
    if (text.isNull())
        text = QLatin1String("");
    return text;
}

QByteArray aesKey()
{
    const QString channelKey = qv::CipherSettings::channelKey();
    if (channelKey.isEmpty()) {
        qCWarning(lcCore) << "AES parameter cipher: no channel key is configured";
        return {};
    }
    return qv::CipherSettings::aesKeyFromChannelKey(channelKey);
}

} // namespace

// ================= device values =================

QString CommonTools::currentEnthernetMACAddress()
{
    const QList<QNetworkInterface> all = QNetworkInterface::allInterfaces();
    const QString primary = defaultRouteInterface();
    QString address;
    for (const QNetworkInterface& iface : all) {
        if (iface.name() == primary && isEthernetClass(iface) && usableHardwareAddress(iface.hardwareAddress()))
            address = iface.hardwareAddress().toLower();
    }
    if (address.isEmpty()) {
        // No default route (or it runs over a virtual link): the first physical-looking interface.
        for (const QNetworkInterface& iface : all) {
            if (isEthernetClass(iface) && (iface.flags() & QNetworkInterface::IsUp)
                && usableHardwareAddress(iface.hardwareAddress())) {
                address = iface.hardwareAddress().toLower();
                break;
            }
        }
    }
    if (address.isEmpty()) {
        qCInfo(lcCore) << "no primary Ethernet interface with a hardware address was found";
        return {};
    }
    qCDebug(lcCore).noquote() << QStringLiteral("This system's Enthernet MAC address is %1").arg(address);
    return address;
}

QString CommonTools::currentWiFiMACAddress()
{
    QString last;
    for (const QNetworkInterface& iface : QNetworkInterface::allInterfaces()) {
        if (!isEthernetClass(iface))
            continue;
        qCDebug(lcCore) << "interface" << iface.name() << iface.hardwareAddress();
        if (usableHardwareAddress(iface.hardwareAddress()))
            last = iface.hardwareAddress().toLower();
    }
    return last.isEmpty() ? QString() : last;
}

QString CommonTools::systemVersion()
{
    return QVDeviceInfo::macOSSystemVersion();
}

QString CommonTools::deviceModelNumber()
{
    QFile f(QStringLiteral("/sys/class/dmi/id/product_name"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return QLatin1String("");
    return QString::fromUtf8(f.readAll()).trimmed();
}

QString CommonTools::imeiString()
{
    DeviceIdCache& cache = qv::Singleton<DeviceIdCache>::instance();
    if (!cache.value.isEmpty())
        return cache.value;

    QVUserDefaults& defaults = QVUserDefaults::standardUserDefaults();
    const QVariant stored = defaults.objectForKey(kImeiKey);
    if (stored.typeId() == QMetaType::QString && !stored.toString().isEmpty()) {
        cache.value = stored.toString();
        return cache.value;
    }

    QString value = KeyChain_OpenUDID::value();
    if (value.isEmpty())
        value = KeyChain_OpenUDID::generateIdentifier();
    defaults.setString(value, kImeiKey);
    defaults.synchronize();
    cache.value = value;
    return value;
}

// ================= folders and files =================

QString CommonTools::applicationSupportPath()
{
    QString path = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (path.isEmpty())
        path = QDir::homePath() + QStringLiteral("/.local/share/terminal");
    createDirPath(path);
    return path;
}

void CommonTools::createDirPath(const QString& path)
{
    if (path.isEmpty() || QFileInfo(path).isDir())
        return;
    if (!QDir().mkpath(path))
        qCDebug(lcCore) << "folder could not be created:" << path;
}

QString CommonTools::memberFolderName(const QString& memberNumber)
{
    if (memberNumber.isEmpty())
        return QStringLiteral("qvUser");
    const bool digits = memberNumber.size() <= 32
        && std::all_of(memberNumber.cbegin(), memberNumber.cend(),
                       [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
    if (digits)
        return memberNumber;
    qCWarning(lcCore) << "Member number is not a plain number; its folder is named after its hash";
    const QByteArray hash = QCryptographicHash::hash(memberNumber.toUtf8(), QCryptographicHash::Sha256).toHex();
    return QStringLiteral("m") + QString::fromLatin1(hash.left(32));
}

QString CommonTools::userAppSupportPath()
{
    QString member;
    if (const qv::CurrentUserRecord* user = qv::CurrentUserRecord::current())
        member = user->qvNo();
    const QString path = applicationSupportPath() + QStringLiteral("/Users/") + memberFolderName(member);
    createDirPath(path);
    return path;
}

QString CommonTools::appSupportToolPath()
{
    const QString path = applicationSupportPath() + QStringLiteral("/Tools");
    createDirPath(path);
    return path;
}

QString CommonTools::stockesJsonFilePath()
{
    return applicationSupportPath() + QStringLiteral("/CDefaultNetworkingFile.json");
}

QString CommonTools::stockesWeightJsonFilePath()
{
    return applicationSupportPath() + QStringLiteral("/keyboardGeniusWeight.json");
}

QString CommonTools::logPath()
{
    const QString path = QDir::homePath() + QStringLiteral("/Desktop/QuvanetWebTestLog/QuvanetWebTestLog.txt");
    if (!QFileInfo::exists(path)) {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.close();
    }
    return path;
}

void CommonTools::writeLogToFile(const QString& text)
{
    const QByteArray line = QStringLiteral("\n%1 瑞曦汇：%2").arg(logStamp(QDateTime::currentDateTime()), text).toUtf8();
    const QString path = logPath();
    QThreadPool::globalInstance()->start([path, line] {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
            return;
        f.write(line);
    });
}

void CommonTools::storeBookMarkPath(const QUrl& fileUrl)
{
    if (!fileUrl.isLocalFile())
        return;
    const QString path = fileUrl.toLocalFile();
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (canonical.isEmpty())
        return;  // no bookmark for a file that is not there
    QVUserDefaults& defaults = QVUserDefaults::standardUserDefaults();
    QVariantMap marks = defaults.dictionaryForKey(kBookmarkKey);
    marks.insert(path, canonical.toUtf8());
    defaults.setObjectForKey(marks, kBookmarkKey);
}

QUrl CommonTools::getBookMarkPath(const QString& path)
{
    const QVariantMap marks = QVUserDefaults::standardUserDefaults().dictionaryForKey(kBookmarkKey);
    const auto it = marks.constFind(path);
    if (it == marks.constEnd())
        return QUrl::fromLocalFile(path);
    const QString target = QString::fromUtf8(it->toByteArray());
    if (target.isEmpty() || !QFileInfo::exists(target)) {
        qCWarning(lcCore).noquote() << QStringLiteral("获取Bookmar url failed %1---%2---url %3")
                                           .arg(QStringLiteral("the bookmarked file is gone"), target, path);
        return QUrl::fromLocalFile(path);
    }
    return QUrl::fromLocalFile(target);
}

// ================= JSON =================

QVariant CommonTools::dictionaryOrArrayWithJsonString(const QString& json)
{
    if (json.isEmpty())
        return {};
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(json.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        return {};
    if (doc.isObject())
        return doc.object().toVariantMap();
    if (doc.isArray())
        return doc.array().toVariantList();
    return {};
}

QVariant CommonTools::dictionaryWithJsonString(const QString& json)
{
    return dictionaryOrArrayWithJsonString(json);
}

QString CommonTools::convertToJsonData(const QVariant& object)
{
    QJsonDocument doc;
    const int type = object.typeId();
    if (type == QMetaType::QVariantMap || type == QMetaType::QVariantList || type == QMetaType::QVariantHash
        || type == QMetaType::QStringList || type == QMetaType::QJsonObject || type == QMetaType::QJsonArray
        || type == QMetaType::QJsonDocument)
        doc = QJsonDocument::fromVariant(object);
    if (doc.isNull()) {
        qCWarning(lcCore) << "object could not be written as JSON: it is not a dictionary or an array";
        return QLatin1String("");
    }
    QString text = QString::fromUtf8(doc.toJson(QJsonDocument::Indented));
    text.remove(u' ');
    text.remove(u'\n');
    return text;
}

// ================= text checks and masks =================

int CommonTools::getByteStringLength(const QString& text)
{
    int length = int(text.size());
    for (const QChar c : text) {
        if (c.unicode() >= 128)
            ++length;
    }
    return length;
}

bool CommonTools::validateNumberString(const QString& text)
{
    return fullMatch(QStringLiteral("[0-9]*"), text);
}

bool CommonTools::validateContainNumber(const QString& text)
{
    return fullMatch(QStringLiteral(".*\\d+.*"), text);
}

bool CommonTools::validateContainAlpha(const QString& text)
{
    return fullMatch(QStringLiteral(".*[a-zA-Z]+.*"), text);
}

bool CommonTools::validateContainSpechars(const QString& text)
{
    return fullMatch(QStringLiteral(".*[^a-zA-Z0-9]+.*"), text);
}

bool CommonTools::validateMobileNum(const QString& text)
{
    // Mainland mobile numbers: "1", a second digit 3 to 9 (13x to 19x are all in use), nine digits.
    return fullMatch(QStringLiteral("1[3-9]\\d{9}"), text);
}

bool CommonTools::validateHKMobileNum(const QString& text)
{
    return fullMatch(QStringLiteral("\\d{8}"), text);
}

bool CommonTools::validateIDCardNumber(const QString& input)
{
    const QString id = input.trimmed();
    if (id.size() != 15 && id.size() != 18)
        return false;
    static const QList<int> regions = {11, 12, 13, 14, 15, 21, 22, 23, 31, 32, 33, 34, 35, 36, 37, 41, 42, 43,
                                       44, 45, 46, 50, 51, 52, 53, 54, 61, 62, 63, 64, 65, 71, 81, 82, 91};
    bool ok = false;
    const int region = id.left(2).toInt(&ok);
    if (!ok || !id.at(0).isDigit() || !id.at(1).isDigit() || !regions.contains(region))
        return false;

    if (id.size() == 18) {
        // Birth years 1900 to 2099.
        if (!fullMatch(QStringLiteral("[1-9][0-9]{5}(19|20)[0-9]{2}(0[1-9]|1[0-2])(0[1-9]|[12][0-9]|3[01])[0-9]{3}[0-9Xx]"), id))
            return false;
        if (!QDate::isValid(id.mid(6, 4).toInt(), id.mid(10, 2).toInt(), id.mid(12, 2).toInt()))
            return false;
        static const int weights[17] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
        int sum = 0;
        for (int i = 0; i < 17; ++i)
            sum += (id.at(i).unicode() - u'0') * weights[i];
        return id.at(17) == QLatin1String("10X98765432").at(sum % 11);
    }
    // The 15-character form: all digits, a two-digit year of the 1900s.
    if (!fullMatch(QStringLiteral("[1-9][0-9]{5}[0-9]{2}(0[1-9]|1[0-2])(0[1-9]|[12][0-9]|3[01])[0-9]{3}"), id))
        return false;
    return QDate::isValid(1900 + id.mid(6, 2).toInt(), id.mid(8, 2).toInt(), id.mid(10, 2).toInt());
}

bool CommonTools::existChineseString(const QString& text)
{
    // The CJK Unified Ideographs block, both ends included.
    for (const QChar c : text) {
        if (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF)
            return true;
    }
    return false;
}

QString CommonTools::urlEncodeString(const QString& text)
{
    static const QString reserved = QStringLiteral("!*'();@+$,~`_|^%[]");
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (reserved.contains(c))
            out += QStringLiteral("%%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
        else
            out += c;
    }
    return out;
}

QList<qsizetype> CommonTools::getRangeStr(const QString& text, const QString& findText)
{
    QList<qsizetype> starts;
    if (findText.isEmpty())
        return starts;
    qsizetype at = text.indexOf(findText, 0, Qt::CaseSensitive);
    if (at < 0)
        return starts;
    starts.append(at);
    while ((at = text.indexOf(findText, at + findText.size(), Qt::CaseInsensitive)) >= 0)
        starts.append(at);
    return starts;
}

QString CommonTools::securyPhoneNum(const QString& phone)
{
    if (phone.size() < 11)
        return QLatin1String("");
    return QStringLiteral("%1****%2").arg(phone.left(3), phone.mid(7, 4));
}

QString CommonTools::securyUserName(const QString& name)
{
    if (name.isEmpty())
        return QLatin1String("");
    if (name.size() == 1)
        return name;
    return QString(name.size() - 1, u'*') + name.back();
}

// ================= ciphers =================

QString CommonTools::rsaEncryptWithPubKey(const QString& plainText)
{
    if (plainText.isEmpty())
        return QLatin1String("");
    const auto cipher = qv::CryptoPrimitives::rsaPublicEncrypt(qv::CipherSettings::rsaPublicKeyPem(), plainText.toUtf8());
    if (!cipher)
        return {};
    return QString::fromLatin1(cipher->toBase64());
}

QString CommonTools::rsaDecryptWithPrivateKey(const QString& base64Text)
{
    if (base64Text.isEmpty())
        return QLatin1String("");
    const auto decoded = QByteArray::fromBase64Encoding(base64Text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (decoded.decodingStatus != QByteArray::Base64DecodingStatus::Ok || decoded.decoded.isEmpty()) {
        qCWarning(lcCore) << "RSA recovery: the value is not strict Base64";
        return {};
    }
    const auto plain = qv::CryptoPrimitives::rsaPublicRecover(qv::CipherSettings::rsaPublicKeyPem(), decoded.decoded);
    if (!plain)
        return {};
    return strictUtf8(*plain);
}

QString CommonTools::AES256ParmEncryptWithString(const QString& plainText)
{
    const QByteArray key = aesKey();
    if (key.isEmpty())
        return {};
    const auto cipher = qv::CryptoPrimitives::aes256EcbEncrypt(key, plainText.toUtf8());
    if (!cipher)
        return {};
    return base64WithLineBreaks(*cipher);
}

QString CommonTools::AES256ParmDecryptWithString(const QString& base64Text)
{
    if (base64Text.isEmpty())
        return {};
    const QByteArray key = aesKey();
    if (key.isEmpty())
        return {};
    // Characters outside the Base64 alphabet (the line breaks of the encrypted form) are skipped.
    const QByteArray cipher = QByteArray::fromBase64(base64Text.toLatin1());
    if (cipher.isEmpty())
        return {};
    const auto plain = qv::CryptoPrimitives::aes256EcbDecrypt(key, cipher);
    if (!plain)
        return {};
    return strictUtf8(*plain);
}
