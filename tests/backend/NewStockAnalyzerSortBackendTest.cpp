// The back end's analyzer screening sorted by the result list's name and listing-date columns:
// they order by the security name and the listing day instead of being refused.
#include "backend/BackendServer.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/TradeQuoteHandlers.h"
#include "proto/envelope.pb.h"
#include "proto/ipo.pb.h"
#include "proto/screener.pb.h"
#include "tests/backend/InProcessAnswers.h"
#include "tests/support/BuildPaths.h"

#include <QTest>

#include <gtest/gtest.h>

TEST(NewStockAnalyzerSortBackend, NameAndListingDateColumnsSortByTheirFields)
{
    backend::BackendServer server;
    QString error;
    ASSERT_TRUE(server.start({}, qvtest::backendDataDir(), qvtest::tlsDir(), &error)) << error.toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] {
        auto* live = backend::tradequotes::liveMarketOf(server);
        return live && live->quote(QStringLiteral("00700.HK"));
    }, 5000));
    auto screened = [&](const char* column, const char* order) {
        StockPickerQueryListRequest r;
        r.set_exchangetype("K");
        r.set_lang("en_US");
        r.set_orderby(column);
        r.set_order(order);
        int code = -1;
        const auto a = qvtest::askQuoteHandler<NewIpoPickResultResponse>(server, HqQueryNewIpoPickResultCodeRequestMsgType, r, &code);
        EXPECT_EQ(code, 0) << column;
        NewIpoPickResultDetailRequest d;
        d.set_lang("en_US");
        for (int i = 0; a && i < a->stocks_size() && i < 200; ++i)
            d.add_securitycodes(a->stocks(i));
        const auto rows = qvtest::askQuoteHandler<NewIpoPickResultDetailResponse>(server, HqQueryNewIpoPickResultDetailRequestMsgType, d);
        QStringList names, days;
        for (int i = 0; rows && i < rows->data_size(); ++i) {
            names << QString::fromStdString(rows->data(i).securityname());
            days << QString::fromStdString(rows->data(i).year());
        }
        return std::pair{names, days};
    };
    const auto [byNameUp, unusedDays] = screened("name", "ASC");
    ASSERT_GT(byNameUp.size(), 2);
    QStringList sorted = byNameUp;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(byNameUp, sorted);
    const auto [unusedNames, byDayDown] = screened("listingDate", "DESC");
    ASSERT_GT(byDayDown.size(), 2);
    QStringList days = byDayDown;
    std::sort(days.begin(), days.end(), std::greater<QString>());
    EXPECT_EQ(byDayDown, days);
    EXPECT_NE(byDayDown.first(), byDayDown.last());
}
