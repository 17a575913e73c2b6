// The coming corporate events the back end serves: only listed shares have them, and a few US
// companies announce a change of ticker first, with a new ticker that differs from the old one.
#include "backend/market/MarketListHandlers.h"
#include "backend/market/SimulatedMarket.h"
#include "tests/support/BuildPaths.h"
#include "backend/member/CompanyEventReminders.h"

#include <QJsonObject>
#include <QRegularExpression>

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

// A coming listing has not listed yet: it has announced no results date, dividend or split,
// whatever day it is asked on; the same share once listed has its events.
TEST(CompanyEventReminders, AComingListingHasNoEventsYet)
{
    backend::SimSecurity sec = security("02617.HK", "10000", 0);
    int listed = 0;
    for (QDate day(2026, 12, 1); day <= QDate(2027, 3, 1); day = day.addDays(7)) {
        sec.coming = true;
        EXPECT_TRUE(backend::CompanyEventReminders::eventsOf(sec, day).isEmpty()) << day.toString(Qt::ISODate).toStdString();
        sec.coming = false;
        listed += int(backend::CompanyEventReminders::eventsOf(sec, day).size());
    }
    EXPECT_GT(listed, 0);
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

// A dividend is a part of the year's that the company's yield gives at its price: a penny stock
// pays fractions of a cent, a dear one more, each a few percent of its price at most; a company
// that pays no dividend announces none.
TEST(CompanyEventReminders, ADividendIsAPartOfTheCompanysYield)
{
    backend::SimulatedMarket market;
    QString error;
    ASSERT_TRUE(market.load(qvtest::backendDataDir() + QStringLiteral("/securities.json"), &error)) << error.toStdString();
    const QDate today(2026, 12, 16);
    static const QRegularExpression amount(QStringLiteral("每股派(\\d+\\.\\d+)"));
    int dividends = 0, cheap = 0;
    for (const backend::SimSecurity& sec : market.securities()) {
        if (!sec.dataType.endsWith(QStringLiteral("0000")) || !(sec.lastClose > 0))
            continue;
        for (const QJsonValue& v : backend::CompanyEventReminders::eventsOf(sec, today)) {
            const QJsonObject e = v.toObject();
            if (e.value(u"subEventCode").toString() != u"201")
                continue;
            const QString content = e.value(u"content").toString();
            SCOPED_TRACE(sec.code.toStdString() + " " + content.toStdString());
            const auto m = amount.match(content);
            ASSERT_TRUE(m.hasMatch());
            const double perShare = m.captured(1).toDouble();
            EXPECT_GT(backend::marketlists::companyFigures(sec).dividendRatio, 0);
            EXPECT_GT(perShare, 0);
            EXPECT_LE(perShare, sec.lastClose * 0.08);
            ++dividends;
            cheap += sec.lastClose < 2;
        }
    }
    EXPECT_GT(dividends, 20);
    EXPECT_GT(cheap, 0) << "no low-priced share to tell";
}

} // namespace companyeventremindertest
