// The P/E and P/B rows of the detail page's quote table as the local back end's basic quote fills
// them and the statistics pushes keep them: after a push the rows read what a basic quote asked at
// the pushed price reads (the company page works its figures out at the header's price the same
// way), not the ratios of the price the page was opened at.
#include "data/security/QVStockItem.h"
#include "data/security/QVStockModel.h"
#include "models/chart/KLineCommon.h"
#include "models/quote/StockBaseInfoCatalogue.h"
#include "proto/basic_data.pb.h"
#include "proto/push.pb.h"
#include "tests/backend/InProcessAnswers.h"
#include "tests/support/BackendServerFixture.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

class QuoteRatioRows : public qvtest::BackendServerFixture {
protected:
    HqBasicDataVo basicQuote(const char* code, const char* dataType)
    {
        HqBasicDataQueryBasicRequest basic;
        basic.set_securitycode(code);
        basic.set_datatype(dataType);
        int status = -1;
        const auto answer = qvtest::askQuoteHandlerAs<HqQueryBasicResponse>(*server, HqBasicDataQueryBasicRequestMsgType,
                                                                             basic, "w-ratio-rows", &status);
        EXPECT_EQ(status, 0);
        return answer.data();
    }
    // The P/E and P/B rows' values.
    static QStringList ratioRows(const QVStockModel& model)
    {
        return {qv::StockBaseInfoCatalogue::getProperty(model, 3, qint64(101)).value(1),
                qv::StockBaseInfoCatalogue::getProperty(model, 16, qint64(101)).value(1)};
    }
};

TEST_F(QuoteRatioRows, TheRatiosFollowThePushedPriceAsAFreshQuoteReadsThem)
{
    // New York's morning (Hong Kong's evening): every case trades its regular session's price.
    ASSERT_NO_FATAL_FAILURE(startServerAt(QDateTime(QDate(2026, 12, 29), QTime(10, 30), QTimeZone("America/New_York")),
                                          1, QStringLiteral("00700.HK")));
    struct Case {
        const char* code;
        const char* dataType;
        double opened; // the price the page is opened at
        double pushed;
        const char* peThen; // the rows after the push, worked by hand where given
        const char* pbThen;
    } cases[] = {
        // 405.00 x 11,495,499,000 shares over the TTM profit 110,139,025,027 and the equity
        // 1,247,923.48 million (CompanyFinancials' figures of 00700).
        {"00700.HK", "10000", 368.2, 405.0, "42.27", "3.73"},
        {"AAPL", "20000", 190.0, 171.0, nullptr, nullptr},
        {"02388.HK", "10000", 21.3, 23.45, "亏损", "2.57"}, // a loss maker
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const QString code = QString::fromLatin1(c.code);
        ASSERT_TRUE(live()->tradeAt(code, c.opened));
        auto model = QVStockItem::itemWithCode<QVStockModel>(code, QString(), QString::fromLatin1(c.dataType));
        KLineCommon::parseStockInfo(KLineCommon::basicDataDictionary(basicQuote(c.code, c.dataType)), &model);
        const QStringList opened = ratioRows(model);

        ASSERT_TRUE(live()->tradeAt(code, c.pushed));
        StatisticsNotify push;
        push.set_stockcode(c.code);
        push.set_datatype(c.dataType);
        push.set_lastprice(QString::number(c.pushed, 'f', 3).toStdString());
        KLineCommon::parsePushStockInfo(push, &model);
        auto fresh = QVStockItem::itemWithCode<QVStockModel>(code, QString(), QString::fromLatin1(c.dataType));
        KLineCommon::parseStockInfo(KLineCommon::basicDataDictionary(basicQuote(c.code, c.dataType)), &fresh);

        const QStringList pushed = ratioRows(model);
        EXPECT_EQ(pushed, ratioRows(fresh)) << opened.join(u' ').toStdString() << " when opened";
        EXPECT_NE(pushed.value(1), opened.value(1)) << "the P/B moves with the price";
        if (c.peThen) {
            EXPECT_EQ(pushed.value(0).toStdString(), c.peThen);
            EXPECT_EQ(pushed.value(1).toStdString(), c.pbThen);
        }
    }
}

} // namespace
