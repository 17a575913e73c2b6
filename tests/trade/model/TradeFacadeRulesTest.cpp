// The rules of the trade facade that need no server: the quote levels it reports, the throttle of
// the account figures, the parameters of the quotes of held securities and the choice of the
// quote request of a trade screen.
#include "core/common/CommonTools.h"
#include "core/config/QVClientConfig.h"
#include "data/center/QVDataCenter.h"
#include "models/trade/rules/QVDealCommon.h"
#include "data/session/QVMarketPermission.h"
#include "core/base/QVNotificationCenter.h"
#include "models/trade/accounts/QVPositionModel.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/QVStockItem.h"
#include "data/security/QVStockModel.h"
#include "models/trade/facade/QVTradeDataRequest.h"
#include "models/trade/accounts/QVTradeModel.h"
#include "net/trade/QVTradeServices.h"
#include "data/session/UserModel.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QVMarketPermission& permission()
{
    return UserModel::currentUser().marketPermission();
}

// Market and stock type follow from the data type.
QVStockItem item(const char* code, const char* dataType)
{
    return QVStockItem::itemWithCode(QString::fromLatin1(code), QStringLiteral("n"), QString::fromLatin1(dataType));
}

TEST(TradeFacadeRules, QuoteLevelList)
{
    struct Case {
        const char* hk;
        qint64 us;
        bool option, ashare, global, sgp, hkFutures;
        const char* indices;
        bool night;
        QStringList expected;
    };
    const Case cases[] = {
        {"LV1", 101, false, false, false, false, false, "", true, {"11", "3", "22"}},
        {"", 103, false, false, false, false, false, "", false, {}},
        {"BMP", 103, false, false, false, false, false, "0", false, {}},
        {"LV2", 100, true, true, true, true, true, "1", true, {"1", "2", "4", "5", "6", "7", "8", "21", "22"}},
    };
    for (const Case& c : cases) {
        QVMarketPermission& p = permission();
        p.hkPermission = QString::fromLatin1(c.hk);
        p.usHqPermission = c.us;
        p.usOptionPermission = c.option;
        p.ASharePermission = c.ashare;
        p.globalFuturesPermission = c.global;
        p.SGPFuturesPermission = c.sgp;
        p.hkFuturesPermission = c.hkFutures;
        p.usCodeIndicesPermission = QString::fromLatin1(c.indices);
        p.usNightPermission = c.night;
        EXPECT_EQ(QVTradeDataRequest::getHqPermissionList().join(u',').toStdString(), c.expected.join(u',').toStdString())
            << c.hk << " " << c.us;
    }
    // Without levels the services are sent "", not an empty list.
    permission() = QVMarketPermission();
    QVTradeDataRequest facade;
    QList<QVPositionModel> none;
    const QVariantMap parameters = facade.refreshAccountsListDataLastPrice(none, 0, false);
    EXPECT_EQ(parameters.value(QStringLiteral("hqPermission")), QVariant(QStringLiteral("")));
}

// Account figures: a request of one kind for one exchange within 500 ms of the last is dropped.
// Sent requests are seen through the notification a transport failure posts (nobody listens on
// the trade host here).
class HoldingsThrottle : public ::testing::Test {
protected:
    void SetUp() override
    {
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000001"); });
        qv::TradeServices::resetForTesting();
        qv::TradeServices::current().tradeHostUrl = [] { return QStringLiteral("https://127.0.0.1:1"); };
        QVNotificationCenter::defaultCenter().addObserver(
            &observer, QString::fromLatin1(QVRefreshAccountOrderListKey), [this](const QVNotification& n) {
                ++posted;
                withObject += n.userInfo.contains(QStringLiteral("object"));
            });
    }
    void TearDown() override
    {
        qv::TradeServices::resetForTesting();
        QVPreferenceManager::setCurrentAccountProvider({});
    }

    QObject observer;
    int posted = 0;
    int withObject = 0;
};

TEST_F(HoldingsThrottle, DropsOnlyTheSameKindWithinHalfASecond)
{
    struct Case {
        const char* exchange;
        bool forced;
        const char* storedKey; // the record present before the request, at now + offset
        qint64 offsetMs;
        bool sent;
    };
    const Case cases[] = {
        {"P", false, "usHoldApiRefTimeKey", -300, false},
        {"P", false, "usHoldApiRefTimeKey", -600, true},
        {"K", true, "hkHoldApiRefTimeKey", -100, true},           // the forced kind has its own record
        {"K", false, "hkHoldApiRefTimeKey", -100, false},
        {"v,t", false, "hsHoldApiRefTimeKey", -200, false},
        {"v,t", true, "hsHoldApiRefTimeForceRefKey", -200, false},
        {"X", false, "hkHoldApiRefTimeKey", -200, false},          // any other exchange counts as HK
        {"P", false, "usHoldApiRefTimeKey", 60000, true},          // a record from the future holds nothing back
        {"K", false, "", 0, true},
    };
    for (const Case& c : cases) {
        for (const char* key : {"usHoldApiRefTimeKey", "usHoldApiRefTimeForceRefKey", "hkHoldApiRefTimeKey",
                                   "hkHoldApiRefTimeForceRefKey", "hsHoldApiRefTimeKey", "hsHoldApiRefTimeForceRefKey"})
            QVPreferenceManager::removePreferenceValueByKey(QString::fromLatin1(key));
        if (*c.storedKey)
            QVPreferenceManager::setPreferenceValue(QDateTime::currentDateTime().addMSecs(c.offsetMs),
                                                    QString::fromLatin1(c.storedKey));
        QVTradeDataRequest facade;
        const int before = posted;
        const QString recordKey = QVTradeDataRequest::holdingsThrottleKey(QString::fromLatin1(c.exchange), c.forced);
        const QVariant recordBefore = QVPreferenceManager::getPreferenceValueByKey(recordKey);
        const QDateTime askedFrom = QDateTime::currentDateTime().addSecs(-1); // the record keeps whole seconds
        facade.reqForHoldsListAccountInfoWithExchangeType(QString::fromLatin1(c.exchange), true, true, true, false,
                                                          true, true, false, c.forced);
        if (c.sent) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return posted > before; }, qvtest::deadlineMs(10000))) << c.exchange << c.forced;
            // The record now holds the time of this request.
            const QDateTime last =
                QVPreferenceManager::getPreferenceValueByKey(QVTradeDataRequest::holdingsThrottleKey(
                                                                 QString::fromLatin1(c.exchange), c.forced))
                    .toDateTime();
            EXPECT_LE(askedFrom, last);
            EXPECT_LE(last, QDateTime::currentDateTime());
        } else {
            // A request that goes out stamps its record at once; a dropped one leaves it as it was.
            EXPECT_EQ(QVPreferenceManager::getPreferenceValueByKey(recordKey), recordBefore)
                << c.exchange << c.forced << c.offsetMs;
            EXPECT_EQ(posted, before) << c.exchange << c.forced << c.offsetMs;
        }
    }
    // A transport failure is announced without figures.
    EXPECT_EQ(withObject, 0);
}

// Quotes of held securities: data types from the position, the data centre or the trade type.
TEST(TradeFacadeRules, HeldQuoteParameters)
{
    auto known = std::make_shared<QVStockModel>();
    known->initWithCode(QStringLiteral("00700.HK"), QStringLiteral("Tencent"), QStringLiteral("10000"));
    QVDataCenter::shareInstance().setStock(known, QStringLiteral("00700.HK"));
    QVClientConfig& config = QVClientConfig::shareClientConfig();
    config.setOvernightTradeSwitch(1);
    config.setUsNightStockDict({{QStringLiteral("TSLA"), std::make_shared<QVStockModel>()}});
    config.setPreIpoList({QStringLiteral("09999")});

    struct Case {
        qint64 tradeType;
        const char* code;
        const char* dataType;
        qint64 securityType;
        const char* expectedType;
        const char* expectedExchange;
        bool overnight, grey;
    };
    const Case cases[] = {
        {0, "00700", "", 0, "10000", "K", false, false},      // known under "00700.HK"
        {0, "NOPE", "", 0, "10000", "K", false, false},       // unknown: the trade type's default
        {2, "AAPL260116C185000X", "", 8192, "20003", "P", false, false},
        {2, "ZZZZ", "", 0, "20000", "P", false, false},
        {1, "600000", "", 0, "30000", "v,t", false, false},
        {3, "HSI2601Z", "", 0, "10000", "F", false, false},
        {2, "TSLA", "20000", 0, "20000", "P", true, false},   // an own data type is kept
        {0, "09999.HK", "10000", 0, "10000", "K", false, true},
    };
    QList<QVPositionModel> positions;
    for (const Case& c : cases) {
        QVPositionModel p;
        p.setStockCode(QString::fromLatin1(c.code));
        p.setDataType(QString::fromLatin1(c.dataType));
        p.setSecurityType(c.securityType);
        positions.append(p);
    }
    QVTradeDataRequest facade;
    for (qsizetype i = 0; i < positions.size(); ++i) {
        const Case& c = cases[i];
        QList<QVPositionModel> one{positions.at(i)};
        const QVariantMap parameters = facade.refreshAccountsListDataLastPrice(one, c.tradeType, true);
        const QVariantList codes = parameters.value(QStringLiteral("securityCodes")).toList();
        ASSERT_EQ(codes.size(), 1);
        const QVariantMap entry = codes.first().toMap();
        EXPECT_EQ(entry.value(QStringLiteral("dataType")).toString(), QString::fromLatin1(c.expectedType)) << c.code;
        EXPECT_EQ(entry.value(QStringLiteral("exchangeType")).toString(), QString::fromLatin1(c.expectedExchange));
        EXPECT_EQ(entry.contains(QStringLiteral("tradeOverNightEnabled")), c.overnight) << c.code;
        EXPECT_EQ(entry.contains(QStringLiteral("isGrayMarket")), c.grey) << c.code;
        EXPECT_EQ(parameters.value(QStringLiteral("hkRealTimeCount")).toString(), QStringLiteral("20"));
        // The data centre's type is written into the position itself.
        if (i == 0) {
            EXPECT_EQ(one.first().dataType(), QStringLiteral("10000"));
        }
    }

    // Codes with quotes and backslashes still make valid JSON once the parameters are written.
    QVPositionModel odd;
    odd.setStockCode(QStringLiteral("A\"B\\C"));
    odd.setDataType(QStringLiteral("20000"));
    QList<QVPositionModel> oddList{odd};
    const QVariantMap parameters = facade.refreshAccountsListDataLastPrice(oddList, 2, false);
    const QByteArray json = QJsonDocument(QJsonObject::fromVariantMap(parameters)).toJson();
    QJsonParseError error;
    const QJsonDocument back = QJsonDocument::fromJson(json, &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError);
    EXPECT_EQ(back.object().value(u"securityCodes").toArray().at(0).toObject().value(u"securityCode").toString(),
              QStringLiteral("A\"B\\C"));
}

// The quote a trade screen asks for, by session, permission and security.
TEST(TradeFacadeRules, QuoteRequestChoice)
{
    QVClientConfig& config = QVClientConfig::shareClientConfig();
    config.setUsNightStockDict({{QStringLiteral("AAPL"), std::make_shared<QVStockModel>()}});
    const QVStockItem usStock = item("AAPL", "20000");
    const QVStockItem usOption = item("AAPL260116C185000", "20003");
    const QVStockItem usFutures = item("CLmain", "21000");
    const QVStockItem type200 = item("TCEHY", "20009");
    const QVStockItem hkStock = item("00700.HK", "10000");
    const QVStockItem noType = item("AAPL", "");
    ASSERT_EQ(usStock.marketType(), 2);
    ASSERT_EQ(type200.stockType(), 200);
    ASSERT_TRUE(CommonTools::isFuturesType(int(usFutures.stockType())));
    ASSERT_TRUE(CommonTools::isUSOptionTypeStockType(2, int(usOption.stockType())));

    struct Case {
        const QVStockItem* item;
        qint64 session;
        bool needOverNight, nightPermission, nightSwitch, displayUS;
        int expected;
    };
    const Case cases[] = {
        {&usStock, -3, true, true, true, true, 10150},
        {&usStock, -3, false, true, true, true, 10107},
        {&usFutures, -3, false, true, true, true, 66},
        {&type200, -3, false, true, true, true, 66},
        {&usStock, -3, true, false, true, true, 10107},   // no overnight permission
        {&usStock, -3, true, true, false, true, 10107},   // overnight switch off
        {&usStock, 1, true, true, true, true, 66},        // regular session: always 66
        {&usOption, 1, false, true, true, true, 66},
        {&hkStock, 1, false, true, true, true, 66},
        {&usOption, -1, false, true, true, true, 66},     // options outside the session
        {&usStock, -1, false, true, true, false, 66},     // the user may not see US quotes
        {&usStock, -2, false, false, false, true, 10107},
        {&hkStock, -1, false, true, true, true, 66},
        {&noType, 1, false, true, true, true, 0},         // nothing without a data type
        {nullptr, 1, false, true, true, true, 0},
    };
    for (const Case& c : cases) {
        config.setBefAfterMarketType(c.session);
        config.setOvernightTradeSwitch(c.nightSwitch ? 1 : 0);
        permission().usNightPermission = c.nightPermission;
        permission().displayUSMarket = c.displayUS;
        EXPECT_EQ(QVTradeDataRequest::stockPriceRequestType(c.item, c.needOverNight), c.expected)
            << (c.item ? c.item->securityCode().toStdString() : "none") << " session " << c.session;
    }
}

TEST(TradeFacadeRules, DealCommonSecurityTests)
{
    EXPECT_TRUE(QVDealCommon::checkIsOptionStockWithDataType(QStringLiteral("20010"), 0));
    EXPECT_FALSE(QVDealCommon::checkIsOptionStockWithDataType(QStringLiteral("20000"), 8192));
    EXPECT_TRUE(QVDealCommon::checkIsOptionStockWithDataType(QString(), 8192 | 1));
    EXPECT_FALSE(QVDealCommon::checkIsOptionStockWithDataType(QString(), 4096));

    const QVStockItem held = item("00700.HK", "10000");
    EXPECT_FALSE(QVDealCommon::judgeCurrentStockIsPositionCode(&held));
    QVDealCommon::setPositionCodesSource([] { return QStringList{QStringLiteral("00700.HK")}; });
    EXPECT_TRUE(QVDealCommon::judgeCurrentStockIsPositionCode(&held));
    const QVStockItem other = item("00005.HK", "10000");
    EXPECT_FALSE(QVDealCommon::judgeCurrentStockIsPositionCode(&other));
    QVDealCommon::setPositionCodesSource({});
}

} // namespace
