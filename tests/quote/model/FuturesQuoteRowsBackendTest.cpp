// The futures rows of the detail page's quote table as the local back end's basic quote fills
// them: the last trading day row reads the contract's last trading day, the one the contract
// panel gives, in the table's dotted date form.
#include "backend/market/FuturesContractInfo.h"
#include "models/chart/KLineCommon.h"
#include "data/security/QVStockItem.h"
#include "data/security/QVStockModel.h"
#include "proto/basic_data.pb.h"
#include "proto/warrant_futures_quote.pb.h"
#include "models/quote/StockBaseInfoCatalogue.h"
#include "tests/backend/InProcessAnswers.h"
#include "tests/support/BackendServerFixture.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

// The shared fixture brings the server; the empty class only gives these tests a suite name of
// their own.
class FuturesQuoteRows : public qvtest::BackendServerFixture {};

TEST_F(FuturesQuoteRows, TheLastTradingDayRowReadsTheContractsLastTradingDay)
{
    // The server is started for a fixed Hong Kong moment, so the contracts' dates do not depend on
    // the day of the run. A fatal failure inside the helper would leave only the helper, hence the
    // macro, which ends the test too.
    ASSERT_NO_FATAL_FAILURE(startServerAt(QDateTime(QDate(2026, 12, 16), QTime(10, 30), QTimeZone("Asia/Hong_Kong")),
                                          1, QStringLiteral("HSImain")));
    struct Case {
        const char* code;
        const char* dataType;
    } cases[] = {{"HSImain", "10009"}, {"HSI2701", "10009"}, {"HHImain", "10009"}, {"ESmain", "21033"}, {"CNmain", "40001"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        HqBasicDataQueryBasicRequest basic;
        basic.set_securitycode(c.code);
        basic.set_datatype(c.dataType);
        // Starting at -1 means that a status nobody has set cannot pass for the 0 of success.
        int status = -1;
        const auto answer = qvtest::askQuoteHandlerAs<HqQueryBasicResponse>(*server, HqBasicDataQueryBasicRequestMsgType,
                                                                             basic, "w-futures-rows", &status);
        ASSERT_EQ(status, 0);
        // The contract panel's last trading day (10140), "yyyy-MM-dd".
        HqFuturesContractInfoRequest infoReq;
        infoReq.set_securitycode(c.code);
        infoReq.set_datatype(c.dataType);
        const auto info =
            qvtest::askQuoteHandlerAs<HqFuturesContractInfoResponse>(*server, 10140, infoReq, "w-futures-rows").data();
        // A text that is no ISO date gives an invalid QDate, which prints as an empty string.
        // Without the check on it, an empty row could match and pass.
        const QDate last = QDate::fromString(QString::fromStdString(info.expiredate()), Qt::ISODate);
        ASSERT_TRUE(last.isValid()) << info.expiredate();

        auto model = QVStockItem::itemWithCode<QVStockModel>(QString::fromLatin1(c.code), QString(),
                                                             QString::fromLatin1(c.dataType));
        ASSERT_TRUE(CommonTools::isFuturesType(int(model.stockType()))) << model.stockType();
        // The row is read through the same steps as the basic quote: answer to dictionary,
        // dictionary to model, model to row.
        KLineCommon::parseStockInfo(KLineCommon::basicDataDictionary(answer.data()), &model);
        const QStringList row = qv::StockBaseInfoCatalogue::getProperty(model, 32, qint64(101));
        EXPECT_EQ(row.value(0).toStdString(), "最后交易");
        // The panel's date is rewritten with dots, 2026-12-30 as 2026.12.30. QStringList::value
        // gives an empty string for a missing entry, so a short row fails the comparison instead
        // of crashing.
        EXPECT_EQ(row.value(1).toStdString(), last.toString(QStringLiteral("yyyy.MM.dd")).toStdString());
    }
}

} // namespace
