// The coming corporate events the back end serves: only listed shares have them, and a few US
// companies announce a change of ticker first, with a new ticker that differs from the old one.
#include "backend/market/SimulatedMarket.h"
#include "backend/member/CompanyEventReminders.h"

#include <QJsonObject>

#include <gtest/gtest.h>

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

} // namespace companyeventremindertest
