#pragma once

#include <QString>

#include "QVZToolsSupport.h"
// Generic utilities. Never instantiated.
class QVZTools {
public:
    QVZTools() = delete;

    // ---- Data, text and files ----
    // (implemented in QVZTools.cpp)

    // JSON: the parsed top-level value (object or array); an invalid QVariant for missing or bad text.
    static QVariant dictionaryWithJsonString(const QString& text);
    static QVariant dictionaryWithJsonData(const QByteArray& data);
    static QSizeF stringSizeWithFont(const QString& text, const QFont* font = nullptr);
    static QString stringWithData(const QByteArray& data);          // null when not valid UTF-8
    static QByteArray dataWithString(const QString& text);

    // Text tests and searches (ranges: location qv::kNotFound when not found).
    static bool stringIsEmpty(const QVariant& object);
    static bool stringIsEmpty(const QString& text);
    static bool stringIsValid(const QString& text) { return !stringIsEmpty(text); }
    static bool stringIsValid(const QVariant& object) { return !stringIsEmpty(object); }
    static bool stringIsContainsSubString(const QString& text, const QString& sub);
    static bool stringMatchesRegularExpression(const QString& text, const QString& pattern);
    static qv::Range findSubStringInString(const QString& sub, const QString& text);
    static bool dataIsContainsSubDataInRange(const QByteArray& data, const QByteArray& sub, qv::Range range);
    static qv::Range findSubDataInData(const QByteArray& sub, const QByteArray& data);
    static QString subStringInWithStartIdentifierEndingIdentifier(const QString& text, const QString& start,
                                                                  const QString& end);
    static qv::Range rangeOfSubStringInWithStartIdentifierEndingIdentifier(const QString& text, const QString& start,
                                                                           const QString& end);
    static bool keyIsReturnKey(char16_t key);
    static bool keyIsEscapeKey(char16_t key);

    // Text building and cleaning.
    static QString stringWithoutWhitespaceAndReturns(const QString& text);
    static QString stringWithoutSpecifiedCharecterIn(const QString& text, const QString& characters);
    static qv::ColoredText stringWithColor(const QString& text, const QColor& color);
    static QByteArray dataBigEndianUnicodeWithString(const QString& text);
    static QByteArray dataLittleEndianUnicodeWithString(const QString& text);
    static bool writeDataWithFileHandle(const QByteArray& data, QIODevice* handle);
    static QVariantMap dictionaryWithXMLLikeString(const QString& text);   // empty map for nothing
    static QString configValueFromFileWithParameter(const QString& path, const QString& name);
    static QString configValueFromFileURLWithParameter(const QUrl& url, const QString& name);
    static QString configValueFromBundleFileExtensionParameter(const QString& name, const QString& extension,
                                                               const QString& parameter);

    // Text measuring and shortening (application font unless a font is named).
    static QSizeF stringSizeWithSystemFontSize(const QString& text, double pointSize);
    static QSizeF stringSizeWithFontNameSize(const QString& text, const QString& fontName, double pointSize);
    static QString stringCutShortInSystemFontWithWidthSize(const QString& text, double width, double pointSize);
    static QString stringCutShortWithWidthInFontNameSize(const QString& text, double width, const QString& fontName,
                                                         double pointSize);

    // Checksums, cipher and Base64 (a null byte array / string means nothing).
    static QString MD5ChecksumStringWithData(const QByteArray& data);
    static QByteArray MD5ChecksumDataWithData(const QByteArray& data);
    static bool dataConformsMD5ChecksumString(const QByteArray& data, const QString& checksum);
    static bool dataConformsMD5ChecksumData(const QByteArray& data, const QByteArray& checksum);
    static QByteArray _sha256(const QByteArray& data);
    static QByteArray dataEncrypedFromWithKey(const QByteArray& data, const QByteArray& key);
    static QByteArray dataDecrypedFromWithKey(const QByteArray& data, const QByteArray& key);
    static QString base64EncodeWith(const QByteArray& data);
    static QByteArray base64DecodeWith(const QString& text);
    static QString stringBase64EncodeWith(const QString& text);
    static QString stringBase64DecodeWith(const QString& text);
    static QByteArray base64HelperTransformer(const QByteArray& input,
                                              const std::function<QByteArray(const QByteArray&)>& transformer);

    // Network-address texts.
    static bool stringIsValidIPv4(const QString& text);
    static bool stringIsValidMACMACInt(const QString& text, quint64* value = nullptr);
    static quint32 integerFromIPString(const QString& text);
    static bool isIPv4AndIPv4AtTheSameSubnetMask(quint32 first, quint32 second, quint32 mask);
    static QString descriptionWithMACLongSeparator(quint64 mac, const QString& separator);
    // {"Addresses": [...], "BroadcastAddresses": [...], "SubnetMasks": [...]} of the primary
    // IPv4 interface (the first one that is up and not a loopback); empty when there is none.
    static QVariantMap localIPInformation();
    static int ipCountInIPInformation(const QVariant& information);
    static QString ipAddressInInformationAtIndex(const QVariant& information, int index);
    static QString broadcastAddressInInformationAtIndex(const QVariant& information, int index);
    static QString subnetMaskAddressInInformationAtIndex(const QVariant& information, int index);

    // Readable dumps and descriptions.
    static QString descriptionReadableForNSData(const QByteArray* data);
    static QString descriptionReadableForBytesLength(const void* bytes, qsizetype length);
    static QString descriptionReadableAppleCharForBytesLength(const void* bytes, qsizetype length);
    static QString descriptionReadableAppleCharForNSData(const QByteArray& data);
    static QString descriptionWithNSRect(const QRectF& rect);
    static QString descriptionWithNSSize(const QSizeF& size);
    static QString descriptionWithNSPoint(const QPointF& point);
    static QString descriptionWithNSRange(qv::Range range);
    static QString descriptionWithSelector(const char* name);
    static QString bitMaskDescriptionWithUnsignedInteger(quint64 value);

    // Files and folders (symbolic links stand for alias files).
    static bool isFileExist(const QString& path);
    static bool isFilePathDirectory(const QString& path);
    static bool isFilePathFile(const QString& path);
    static bool isFilePathAlias(const QString& path);
    static bool isURLWritable(const QUrl& url);
    static bool isPathWritable(const QString& path);
    static bool removeFileAtPathError(const QString& path, QString* error);
    static bool removeFileAtPath(const QString& path) { return removeFileAtPathError(path, nullptr); }
    static bool createDirectoryAtPathError(const QString& path, QString* error);
    static bool createDirectoryAtPath(const QString& path) { return createDirectoryAtPathError(path, nullptr); }
    static QStringList fileListInFolder(const QString& path);
    static std::optional<QStringList> fileListInFolderWithExtension(const QString& path, const QString& extension);
    static bool makeSureIsDirectoryInPath(const QString& path);
    static bool makeSureIsFileInPath(const QString& path);
    static bool makeTargetURLToAliasURL(const QUrl& target, const QUrl& alias);
    static bool moveContentsFromFolderToFolder(const QString& source, const QString& destination);
    static QUrl URLWithPath(const QString& path);
    static QString getOpenPanelPathAtIndex(const QStringList& chosenPaths, int index);
    static QString pwd();
    static QString pwdWithAppName();
    static QString homeDirectory();
    static QString localize(const QString& key);
    static const char* cStrError();
    static QString strError();
    static std::error_code errorFromOSStatus(int status);


    // ---- Windows, views, time and numbers ----
    // (implemented in QVZToolsViews.cpp)



};
