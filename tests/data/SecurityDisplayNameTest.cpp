// The name a screen shows for a security: the security master's English name in the English
// interface, the name the answer carried otherwise or when the master has no English name.
#include "data/security/QVSearchStockData.h"
#include "data/security/QVStockList.h"
#include "data/security/SecurityDisplayName.h"
#include "data/security/SecurityServices.h"

#include <gtest/gtest.h>

TEST(SecurityDisplayName, EnglishFromTheMasterWhereItHasOne)
{
    auto table = std::make_shared<QVStockList::StockMap>();
    auto tencent = std::make_shared<QVSearchStockData>();
    tencent->setSecurityCode(QStringLiteral("00700.HK"));
    tencent->setEnName(QStringLiteral("TENCENT"));
    table->insert(QStringLiteral("00700.HK"), tencent);
    auto unnamed = std::make_shared<QVSearchStockData>();
    unnamed->setSecurityCode(QStringLiteral("00005.HK"));
    table->insert(QStringLiteral("00005.HK"), unnamed);
    QVStockList::setAllStockDict(table);

    int language = 2;
    qv::SecurityServices s;
    s.localizedType = [&] { return language; };
    qv::SecurityServices::install(s);
    EXPECT_EQ(qv::securityDisplayName(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股")), u"TENCENT");
    EXPECT_EQ(qv::securityDisplayName(QStringLiteral("00005.HK"), QStringLiteral("汇丰控股")), u"汇丰控股");
    EXPECT_EQ(qv::securityDisplayName(QStringLiteral("NOPE.HK"), QStringLiteral("某股")), u"某股");
    EXPECT_EQ(qv::securityDisplayName(QString(), QStringLiteral("恒生指数")), u"恒生指数");
    language = 0;
    EXPECT_EQ(qv::securityDisplayName(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股")), u"腾讯控股");
    language = 1;
    EXPECT_EQ(qv::securityDisplayName(QStringLiteral("00700.HK"), QStringLiteral("騰訊控股")), u"騰訊控股");

    // In traditional Chinese the master's traditional name replaces the simplified one the quotes
    // and lists carry (the status bar's indexes, the watchlists), as the ticket names the firm.
    auto dow = std::make_shared<QVSearchStockData>();
    dow->setSecurityCode(QStringLiteral("DJI"));
    dow->setCnName(QStringLiteral("道琼斯指数"));
    dow->setFtName(QStringLiteral("道瓊斯指數"));
    dow->setEnName(QStringLiteral("DOW JONES INDUSTRIAL AVERAGE"));
    table->insert(QStringLiteral("DJI"), dow);
    struct Case {
        int language;
        const char* code;
        const char* expected;
    };
    const Case cases[] = {
        {1, "DJI", "道瓊斯指數"},
        {2, "DJI", "DOW JONES INDUSTRIAL AVERAGE"},
        {0, "DJI", "道琼斯指数"},
        {1, "00700.HK", "腾讯控股"}, // no traditional name in the master: the name carried
        {1, "NOPE.HK", "腾讯控股"},
    };
    for (const Case& c : cases) {
        language = c.language;
        const QString shown = QString::fromLatin1(c.code) == u"DJI" ? QStringLiteral("道琼斯指数") : QStringLiteral("腾讯控股");
        EXPECT_EQ(qv::securityDisplayName(QString::fromLatin1(c.code), shown), QString::fromUtf8(c.expected))
            << c.language << " " << c.code;
    }

    // A screen's default security takes the master's name in the interface language.
    tencent->setCnName(QStringLiteral("晔棹控股"));
    tencent->setFtName(QStringLiteral("曄棹控股"));
    language = 0;
    EXPECT_EQ(qv::securityMasterName(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股")), u"晔棹控股");
    language = 1;
    EXPECT_EQ(qv::securityMasterName(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股")), u"曄棹控股");
    language = 2;
    EXPECT_EQ(qv::securityMasterName(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股")), u"TENCENT");
    EXPECT_EQ(qv::securityMasterName(QStringLiteral("NOPE.HK"), QStringLiteral("腾讯控股")), u"腾讯控股");

    qv::SecurityServices::resetForTesting();
    QVStockList::setAllStockDict(std::make_shared<QVStockList::StockMap>());
}
