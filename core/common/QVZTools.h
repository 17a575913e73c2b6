#pragma once

#include <QString>

#include "core/common/QVZToolsSupport.h"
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
    // The operations on widgets (focus order, pop-ups, file panels, controls) are in
    // qv::WidgetTools (ui/common).

    // Window placement on the main screen: only the window's position changes. The rules keep
    // the edges of the screen's visible area (without panels and docks); a missing window does
    // nothing.
    static void windowSetCentered(class QWindow* window);
    static void windowSetCenteredInVisableScreen(class QWindow* window);
    static void windowSetTopLeft(class QWindow* window);
    static void windowSetTopRight(class QWindow* window);
    static void windowSetTopCenter(class QWindow* window);
    static void windowSetBottomLeftInVisableScreen(class QWindow* window);
    static void windowSetBottomRightInVisableScreen(class QWindow* window);
    static void windowSetBottomCenterInVisableScreen(class QWindow* window);
    static void windowSetCenterLeftInVisableScreen(class QWindow* window);
    static void windowSetCenterRightInVisableScreen(class QWindow* window);
    // The window centred on the point at (ratioX, ratioY) of the screen, measured from its
    // bottom-left corner.
    static void windowSetInScreenRatioX(class QWindow* window, double ratioX, double ratioY);
    static void windowSetInVisableScreenRatioX(class QWindow* window, double ratioX, double ratioY);

    // Window chrome and sheets.
    static void windowSetResizeEnable(class QWindow* window, bool enable);
    static void windowSetMinimumEnable(class QWindow* window, bool enable);
    static void windowSetCloseEnable(class QWindow* window, bool enable);
    static void windowSetCanToggleFullScreen(class QWindow* window, bool enable);
    static void windowDragInToWindow(class QWindow* window, class QWindow* sheet);
    static void windowDragOut(class QWindow* sheet);

    // Drawing, colours, images and screen metrics.
    static void drawLineFromPoint(class QPainter* painter, const class QPointF& from, const class QPointF& to);
    static class QColor colorWithRed(int red, int green, int blue);
    static bool isPoint(const class QPointF& point, const class QRectF& inRect);
    static class QPixmap nsImageFromCGImageRef(const class QImage& image);
    static class QImage cgImageRefFromNSImage(const class QPixmap& pixmap);
    static double statusBarThickness();

    // Application and system.
    static void terminateApplication(class QObject* sender);
    static void restartApplication();
    // Other running instances of the program at `executablePath` (this program when empty),
    // started by the same user. Bringing to the front asks the one that holds this program's
    // data folder (QVInstanceGuard) to show its window; true when another instance runs or the
    // holder of the folder answered.
    static bool checkAppDuplicateAndBringToFrontWithBundle(const QString& executablePath = QString());
    static bool checkAppDuplicateAndKillOthersWithBundle(const QString& executablePath = QString());
    static bool authorize();
    static bool isInMainThread();
    static QString descriptionForOS();
    static QString versionForOS();
    static bool isOSXYosemiteOrLater();
    static bool isOSXYosemiteOrLater(const QString& versionText);  // the rule itself
    static QString descriptionForCallerOfCurrentMethod();
    static bool openWebSite(const QString& address);
    static QByteArray weblocContentWithWebLocation(const QString& address);
    static bool isSelector(const char* selector, const char* equalTo);

    // Time.
    static double time();
    static double timeDifferenceBetween(double time1, double andTime);
    // `format` is a Unicode date pattern ("yyyy-MM-dd HH:mm:ss.SSS", "EEE", "a" ...), written
    // with the fixed POSIX English locale.
    static QString timeStringForDate(const class QDateTime& date, const QString& withDateFormat);
    static QString timeStringForCurrentTimeWithDateFormat(const QString& format);
    // Calls `handler` on the main thread whenever the system clock is set. The registration ends
    // with removeSystemClockChangeObserver() or when `observer` is destroyed.
    static void addSystemClockChangeObserver(class QObject* observer, std::function<void()> handler);
    static void removeSystemClockChangeObserver(class QObject* observer);
    static inline const QString kSystemClockDidChangeNotification = QStringLiteral("NSSystemClockDidChangeNotification");
    static double systemUpTime();
    static void sleep(double seconds);
    static void sleepToNextSecond();
    static void sleepUntilSeconds(unsigned int seconds);

    // Numbers.
    static double fastInverseSquareRoot(double x);
    static double fastSquareRoot(double x);
    static double floatRound(double x);
    static double floatRoundUp(double x);
    static double floatRoundDown(double x);
    static double _floatRoundCut(double x);
    // Ring counters: c advances by d around a ring of n values (d is first reduced modulo n when
    // larger than n). A ring of size 0 leaves the counter unchanged.
    static void barrelIncreaseUInt8(quint8& counter, quint8 increment, quint8 barrelSize);
    static void barrelIncreaseUInt16(quint16& counter, quint16 increment, quint16 barrelSize);
    static void barrelIncreaseUInt32(quint32& counter, quint32 increment, quint32 barrelSize);
    static void barrelIncreaseUInt64(quint64& counter, quint64 increment, quint64 barrelSize);
    // `counter` points at an unsigned integer of `width` bytes (1, 2, 4 or 8; others do nothing).
    static void barrelIncreaseUInt(void* counter, int width, quint64 increment, quint64 barrelSize);
    static void barrelIncreaseUInteger(quint64& counter, quint64 increment, quint64 barrelSize);

    // Byte order.
    static bool isSystemBigEndian();
    static bool isSystemLittleEndian();
    static quint64 htonll(quint64 value);
    static quint64 ntohll(quint64 value);
    static quint16 htoles(quint16 value);
    static quint32 htolel(quint32 value);
    static quint64 htolell(quint64 value);
    static quint16 ntoles(quint16 value);
    static quint32 ntolel(quint32 value);
    static quint64 ntolell(quint64 value);
    static quint16 letohs(quint16 value);
    static quint32 letohl(quint32 value);
    static quint64 letohll(quint64 value);
    static quint16 letons(quint16 value);
    static quint32 letonl(quint32 value);
    static quint64 letonll(quint64 value);

};
