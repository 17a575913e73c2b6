#pragma once

#include <QString>

// Shared class operations used across the terminal. Never instantiated.
class CommonTools {
public:
    CommonTools() = delete;

    // ---- Request ids, security classification, dates, texts and numbers ----
    // (implemented in CommonTools.cpp)



    // ---- Device values, paths, JSON, encodings and ciphers ----
    // (implemented in CommonToolsDevice.cpp)

    // Device values. A hardware address is six bytes as "aa:bb:cc:dd:ee:ff"; a null text when
    // there is none.
    static QString currentEnthernetMACAddress();
    static QString currentWiFiMACAddress();
    static QString systemVersion();
    static QString deviceModelNumber();
    // The device id sent as "imei": the user default "QVForMacIMei", else the keyring's device
    // id, else a generated one; cached for the process. Never written to the log.
    static QString imeiString();

    // Folders and data files. Folders are created when missing; failures are ignored.
    static QString applicationSupportPath();
    static void createDirPath(const QString& path);
    static QString userAppSupportPath();
    static QString appSupportToolPath();
    static QString stockesJsonFilePath();
    static QString stockesWeightJsonFilePath();
    static QString logPath();
    static void writeLogToFile(const QString& text);
    // (QUrl: include <QUrl> to call these.)
    static void storeBookMarkPath(const class QUrl& fileUrl);
    static class QUrl getBookMarkPath(const QString& path);

    // JSON. Parsing answers a QVariantMap or QVariantList, or an invalid QVariant on any error.
    static QVariant dictionaryOrArrayWithJsonString(const QString& json);
    static QVariant dictionaryWithJsonString(const QString& json);
    static QString convertToJsonData(const QVariant& object);

    // Text checks and masks.
    static int getByteStringLength(const QString& text);
    static bool validateNumberString(const QString& text);
    static bool validateContainNumber(const QString& text);
    static bool validateContainAlpha(const QString& text);
    static bool validateContainSpechars(const QString& text);
    static bool validateMobileNum(const QString& text);
    static bool validateHKMobileNum(const QString& text);
    static bool validateIDCardNumber(const QString& text);
    static bool existChineseString(const QString& text);
    static QString urlEncodeString(const QString& text);
    // Start positions (UTF-16 units): the first match with exact case, then every later one
    // ignoring case. Empty when there is no match.
    static QList<qsizetype> getRangeStr(const QString& text, const QString& findText);
    static QString securyPhoneNum(const QString& phone);
    static QString securyUserName(const QString& name);

    // Ciphers. RSA uses the configured public key (qv::CipherSettings); AES-256-ECB uses the
    // channel key. A null text means the operation failed.
    static QString rsaEncryptWithPubKey(const QString& plainText);
    static QString rsaDecryptWithPrivateKey(const QString& base64Text);
    static QString AES256ParmEncryptWithString(const QString& plainText);
    static QString AES256ParmDecryptWithString(const QString& base64Text);

};
