// The coming corporate events the back end serves: only listed shares have them, and a few US
// companies announce a change of ticker first, with a new ticker that differs from the old one.
#include "backend/market/SimulatedMarket.h"
#include "backend/member/CompanyEventReminders.h"

#include <QJsonObject>

#include <gtest/gtest.h>

#include <algorithm>

namespace companyeventremindertest {

backend::SimSecurity security(const char* code, const char* dataType, int market)
{
    backend::SimSecurity sec;
    sec.code = QString::fromLatin1(code);
    sec.dataType = QString::fromLatin1(dataType);
    sec.market = market;
    return sec;
}

TEST(CompanyEventReminders, SomeUsCompaniesChangeTheirTickerAndNoOtherSecurityDoes)
{
    const QDate today(2026, 12, 16);
    QStringList changing;
    for (const char* code : {"AAPL", "MSFT", "NVDA", "TSLA", "AMZN", "GOOGL", "META", "NFLX", "AMD", "INTC", "QCOM",
                             "AVGO", "ORCL", "CRM", "ADBE", "IBM", "CSCO", "JPM", "BAC", "WFC", "GS", "MS", "KO",
                             "PEP", "MCD", "SBUX", "NKE"}) {
        const QJsonArray events = backend::CompanyEventReminders::eventsOf(security(code, "20000", 2), today);
        for (int i = 0; i < events.size(); ++i) {
            const QJsonObject e = events[i].toObject();
            const QString newCode = e.value(u"changeStockCode").toString();
            if (e.value(u"subEventCode").toString() != u"601") {
                EXPECT_TRUE(newCode.isEmpty()) << code;
                continue;
            }
            EXPECT_EQ(i, 0) << code; // the change leads the list
            EXPECT_FALSE(newCode.isEmpty()) << code;
            EXPECT_NE(newCode, QString::fromLatin1(code));
            EXPECT_TRUE(e.value(u"content").toString().contains(QString::fromLatin1(code))) << code;
            changing << QString::fromLatin1(code);
        }
    }
    EXPECT_FALSE(changing.isEmpty());
    EXPECT_LT(changing.size(), 10) << changing.join(u',').toStdString();
    // Hong Kong shares and non-shares never carry one.
    for (const auto& sec : {security("00700.HK", "10000", 0), security("00005.HK", "10000", 0),
                            security("HSI", "10001", 0), security("AAPL", "20003", 2)})
        for (const QJsonValue& e : backend::CompanyEventReminders::eventsOf(sec, today))
            EXPECT_NE(e.toObject().value(u"subEventCode").toString(), QStringLiteral("601")) << sec.code.toStdString();
}

// The events read in the language the client asks in: the same events on the same days, their
// names and texts in English without a Chinese character, in traditional Chinese with its own
// characters; an unknown language reads simplified Chinese.
TEST(CompanyEventReminders, NamesAndTextsFollowTheRequestLanguage)
{
    const QDate today(2026, 12, 16);
    const auto hasChinese = [](const QString& t) {
        return std::any_of(t.begin(), t.end(), [](QChar c) { return c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF; });
    };
    int texts = 0;
    for (const auto& sec : {security("00700.HK", "10000", 0), security("00005.HK", "10000", 0), security("AAPL", "20000", 2),
                            security("MSFT", "20000", 2), security("600519.SH", "30000", 1)}) {
        SCOPED_TRACE(sec.code.toStdString());
        const QJsonArray simplified = backend::CompanyEventReminders::eventsOf(sec, today);
        const QJsonArray unknown = backend::CompanyEventReminders::eventsOf(sec, today, QStringLiteral("fr_FR"));
        const QJsonArray traditional = backend::CompanyEventReminders::eventsOf(sec, today, QStringLiteral("zh_HK"));
        const QJsonArray english = backend::CompanyEventReminders::eventsOf(sec, today, QStringLiteral("en_US"));
        EXPECT_EQ(unknown, simplified);
        ASSERT_EQ(english.size(), simplified.size());
        ASSERT_EQ(traditional.size(), simplified.size());
        for (qsizetype i = 0; i < english.size(); ++i) {
            const QJsonObject zh = simplified[i].toObject(), hk = traditional[i].toObject(), en = english[i].toObject();
            EXPECT_EQ(en.value(u"subEventCode"), zh.value(u"subEventCode"));
            EXPECT_EQ(en.value(u"changeStockCode"), zh.value(u"changeStockCode"));
            for (const char* key : {"subEventName", "content"}) {
                const QString k = QString::fromLatin1(key);
                EXPECT_FALSE(hasChinese(en.value(k).toString())) << en.value(k).toString().toStdString();
                EXPECT_TRUE(hasChinese(hk.value(k).toString()));
                ++texts;
            }
            // The dates stand in every language.
            const QString zhContent = zh.value(u"content").toString();
            const QString date = zhContent.left(10);
            if (date.count(u'-') == 2)
                EXPECT_TRUE(en.value(u"content").toString().contains(date)) << en.value(u"content").toString().toStdString();
        }
        if (!english.isEmpty() && english[0].toObject().value(u"subEventCode").toString() == u"101")
            EXPECT_NE(traditional[0].toObject().value(u"subEventName"), simplified[0].toObject().value(u"subEventName"));
    }
    EXPECT_GT(texts, 4);
}

} // namespace companyeventremindertest
