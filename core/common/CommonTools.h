#pragma once

#include <QString>

#include "core/common/CommonToolsSupport.h"
// Shared class operations used across the terminal. Never instantiated.
class CommonTools {
public:
    CommonTools() = delete;

    // ---- Request ids, security classification, dates, texts and numbers ----
    // (implemented in CommonTools.cpp)

    // -- Request ids --
    // An id is "<owner>_<milliseconds><sequence>" for an owner and "<milliseconds><sequence>"
    // without one. The owner part is the owner's request token (never its address), so an object
    // created later at the same address never accepts an answer meant for a dead one. The
    // sequence is below 2^31 and differs for every id the process makes.
    static QString generalRequestID();
    static QString generalRequestID(const qv::RequestOwnerToken& owner);
    static QString generalRequestID(const QObject* owner);
    // The text before the first "_"; a null string when there is none.
    static QString addressStringFromRequestID(const QString& requestId);
    // True when the id was made for this owner (compared on the owner part only).
    static bool judgeRequestIDHandleByObject(const QString& requestId, const qv::RequestOwnerToken& owner);
    static bool judgeRequestIDHandleByObject(const QString& requestId, const QObject* owner);
    // The owner text used in ids and as an observer key; null for no owner. A QObject gets its
    // token on first use and keeps it for life.
    static QString addressingString(const qv::RequestOwnerToken& owner);
    static QString addressingString(const QObject* owner);

    // -- Security classification --
    // Decodes a 5-digit data type. An empty data type sets the market to 4 and leaves the stock
    // type as it was; an unknown one gives market 4 and stock type -1.
    static void judgeMarketAndStockTypeFromDataTypeCode(int* marketType, int* stockType, const QString& dataType,
                                                         const QString& code = QString());
    static bool _isUSCboeIndex(const QString& code);
    static QString getMarketStrWithMarketType(int marketType);
    static QString judgeHSStockExchangeType(const QString& code);   // "SSE", "SZSE" or null
    static QString jugeWarrantType(const QString& warrantType);
    static QString rangeOfString(const QString& code);              // code without its market suffix
    static QString futuresSupportedTradeSqlCmd();

    static bool isExchangeIndexType(int stockType);
    static bool isIndexType(int stockType);
    static bool isWarrantType(int stockType);
    static bool isUSOptionTypeStockType(int marketType, int stockType);
    static bool isFuturesType(int stockType);

    // Price steps (implemented with the tick-size table in core/config): the step below a price
    // (moving down; chart axes) and the step above it (moving up), as decimal texts.
    static QString minimumPriSpreadsCodeMarketTypeStockType(double price, const QString& code, int marketType,
                                                            int stockType);
    static QString minimumAddPriSpreadsCodeMarketTypeStockType(double price, const QString& code, int marketType,
                                                               int stockType);
    // The built-in Hong Kong spread table, and the alternative one (up: lower <= price < upper).
    static QString getOldUnitPriceIsAdd(double price, bool isAdd);
    static QString getNewUnitPriceIsAdd(double price, bool isAdd);
    static bool isFuturesSupportedTrade(int stockType);
    static bool isSupportTrade(int stockType);
    static bool isHKFuturesType(int stockType);
    static bool isUSFuturesType(int stockType);
    static bool isSingapFuturesType(int stockType);
    static bool isUSIndexFutures(int stockType);
    static bool isUSTreasuryBondFutures(int stockType);
    static bool isUSFarmFutures(int stockType);
    static bool isUSMatalFutures(int stockType);
    static bool isUSEnergyFutures(int stockType);
    static bool isUSForexFutures(int stockType);
    static bool isMidUSTime(int stockType);

    // Predicates on a security item: any type with stockType(), marketType() and isTodayListing().
    template <class Item> static bool isSupportF10(const Item& item) { return isSupportF10StockType(item.stockType()); }
    template <class Item> static bool isTodayListingHKWarrant(const Item& item)
    {
        return isTodayListingHKWarrantFields(item.marketType(), item.stockType(), item.isTodayListing());
    }
    static bool isSupportF10StockType(int stockType);
    static bool isTodayListingHKWarrantFields(int marketType, int stockType, const QString& isTodayListing);

    // Quote permissions of the logged-in user (read through qv::currentHqPermissions()).
    static bool hasHqPermissionStockType(int marketType, int stockType);
    static bool hasHqPermissionStockType(int marketType, int stockType, const qv::HqPermissions& permissions);
    static bool isDelayMarketStockType(int marketType, int stockType);
    static bool isDelayMarketStockType(int marketType, int stockType, const qv::HqPermissions& permissions);
    static bool shouldRefreshHQPermissinForMarketStockType(qint64 changeMask, int marketType, int stockType);
    static bool shouldReloadDataWithMarketTypeStockTypeOpenType(int marketType, int stockType, int openType);

    // -- Text measuring (application font) --
    static QSizeF getSizeWithStringSizeFontLineSpacing(const QString& text, const QSizeF& size, double fontSize,
                                                       double lineSpacing);
    static QRectF contentRectWithAttrStringSpecifiedWidth(const QString& text, double width);

    // -- Numbers and date-time texts --
    static qint64 convertNumber(const QString& text);                 // "1.5K" -> 1500
    // The quantity of a system quick-fill row for a quantity available and a lot: row 0 one lot,
    // 1 all of it (nearest whole number), 2 half and 3 a third of it, rounded down to whole lots
    // when the lot is below the quantity; "0" without a lot or for another row.
    static QString screenSystemPositions(double quantity, int selectRow, qint64 tempStep);
    static QString convertUnitNumberToString(qint64 number);          // 1500 -> "1.5K"
    static QString GetCurrentTimeNode();                              // local "yyyy/MM/dd HH:mm:ss"
    static QString GetCurrentTimeNode(int marketType);                // server clock (2: US time)
    static QString getTimestampToTime(const QString& timestamp);      // seconds, or 13-digit ms
    static QString yyyyMMddHHmmSSFormatter1();                        // the dash-form pattern
    static QString dateString();                                      // "yyyy-MM-dd HH:mm:ss:SSS"
    static QString dateString(const QDateTime& moment);
    static QString printCurrentDateAndTime();
    static qint64 compareDateTimeDifferenceWithEndDate(const QString& start, const QString& end);
    static int compareDateWithDate(const QString& first, const QString& second);
    static bool _parseDateToNumYearMonthDayHourMinSeconds(const QString& text, int* year, int* month, int* day,
                                                           int* hour, int* minute, int* second);
    static int compareDateWithDateDate2(const QDateTime& first, const QDateTime& second);
    static bool isSameDayDate2(const QDateTime& first, const QDateTime& second);
    static QString getCurrentWeekDayNode(const QString& date);
    static bool judgeLocalTimeIsInTimeIntevalEndTime(const QString& start, const QString& end);
    static bool judgeLocalTimeIsInTimeIntevalEndTime(const QString& start, const QString& end, int hour, int minute);
    static QString localTimeSwitchUSTime();
    static QString localTimeSwitchUSTime(const QDateTime& now);
    static bool judgeCurrentTimeIsAfBfTimeIsHalfDay(const QString& time, bool isHalfDay);
    static bool judgeCurrentTimeIsAfBfTimeIsHalfDay(const QString& time, bool isHalfDay,
                                                    const QVariantMap& condOrderLimitTimeDict);
    static bool containCurrentTimeStartTimeEndTime(const QString& time, const QString& start, const QString& end);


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
    // The folder name of a member number, the one rule for every per-user folder: the number
    // itself when it is 1 to 32 ASCII digits, "qvUser" when it is empty, otherwise "m" and 32 hex
    // digits of its SHA-256, so that text sent by the server never shapes a path.
    static QString memberFolderName(const QString& memberNumber);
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
