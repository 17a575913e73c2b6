// The back end's analyzer screening sorted by the result list's name and listing-date columns:
// they order by the security name and the listing day instead of being refused.
#include "proto/envelope.pb.h"
#include "proto/ipo.pb.h"
#include "proto/screener.pb.h"
#include "tests/backend/InProcessAnswers.h"
#include "tests/support/BackendServerFixture.h"

#include <gtest/gtest.h>

namespace newstockanalyzersorttest {

// Each check takes two requests to an in-process server: a screening that returns security codes
// in the asked order, then a detail request for those codes, whose rows supply the names and days
// compared.
class NewStockAnalyzerSortBackend : public qvtest::BackendServerFixture {};

} // namespace newstockanalyzersorttest

using newstockanalyzersorttest::NewStockAnalyzerSortBackend;

TEST_F(NewStockAnalyzerSortBackend, NameAndListingDateColumnsSortByTheirFields)
{
    ASSERT_NO_FATAL_FAILURE(startServer(QStringLiteral("00700.HK")));
    // Failures in here are EXPECTs because ASSERT cannot return from a lambda that yields a value;
    // a missing answer leaves the lists empty, and the size checks below stop the test.
    auto screened = [&](const char* column, const char* order) {
        StockPickerQueryListRequest r;
        r.set_exchangetype("K");
        r.set_lang("en_US");
        r.set_orderby(column);
        r.set_order(order);
        int code = -1;
        const auto a = qvtest::askQuoteHandler<NewIpoPickResultResponse>(*server, HqQueryNewIpoPickResultCodeRequestMsgType, r, &code);
        EXPECT_EQ(code, 0) << column;
        NewIpoPickResultDetailRequest d;
        d.set_lang("en_US");
        // Codes go in as ranked, at most the first 200, so the rows must come back in request
        // order for the comparisons to hold.
        for (int i = 0; a && i < a->stocks_size() && i < 200; ++i)
            d.add_securitycodes(a->stocks(i));
        const auto rows = qvtest::askQuoteHandler<NewIpoPickResultDetailResponse>(*server, HqQueryNewIpoPickResultDetailRequestMsgType, d);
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
    // QString's own order goes by UTF-16 code unit, not locale: "Z" sorts before "a".
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(byNameUp, sorted);
    const auto [unusedNames, byDayDown] = screened("listingDate", "DESC");
    ASSERT_GT(byDayDown.size(), 2);
    QStringList days = byDayDown;
    // Days compare as text, which matches date order only for year-first, fixed-width values.
    std::sort(days.begin(), days.end(), std::greater<QString>());
    EXPECT_EQ(byDayDown, days);
    // If all days were equal, any order would pass the check above.
    EXPECT_NE(byDayDown.first(), byDayDown.last());
}
