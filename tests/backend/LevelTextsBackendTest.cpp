// Hong Kong index and board levels are written with two decimals on every quote answer (their
// best bid and ask included, which the lists show as sent), shares with their market's three.
#include "backend/BackendServer.h"
#include "proto/basic_data.pb.h"
#include "proto/quote_snapshot.pb.h"
#include "tests/backend/InProcessAnswers.h"
#include "tests/support/BackendServerFixture.h"

#include <QTimeZone>

#include <gtest/gtest.h>

using namespace backend;

namespace {

class LevelTextsBackend : public qvtest::BackendServerFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(startServer(QStringLiteral("BK1001")));
        standClockAt(QDateTime(QDate(2026, 12, 29), QTime(10, 30), QTimeZone("Asia/Hong_Kong")));
    }
};

int decimalsOf(const std::string& text)
{
    const auto dot = text.find('.');
    return dot == std::string::npos ? 0 : int(text.size() - dot - 1);
}

} // namespace

TEST_F(LevelTextsBackend, HongKongLevelsHaveTwoDecimalsAndSharesThree)
{
    struct Case {
        const char* code;
        const char* dataType;
        int decimals;
    };
    for (const Case c : {Case{"BK1001", "10006", 2}, Case{"BK1102", "10007", 2}, Case{"HSI.HK", "10001", 2},
                         Case{"00700.HK", "10000", 3}}) {
        SCOPED_TRACE(c.code);
        HqRealTimeQueryDetailListRequest listReq;
        listReq.set_securitycodes(
            QStringLiteral(R"([{"securityCode":"%1","dataType":"%2"}])").arg(c.code, c.dataType).toStdString());
        const auto rows = qvtest::askQuoteHandler<HqRealTimeQueryDetailListResponse>(
            *server, HqRealTimeQueryDetailListRequestMsgType, listReq);
        ASSERT_TRUE(rows && rows->hqhkdetailvo_size() == 1);
        const HqBasicDetailVo& row = rows->hqhkdetailvo(0).hqbasicdetailvo();
        // (A level has no book: no bid or ask.)
        const bool level = c.decimals == 2;
        EXPECT_EQ(row.bidprice().empty(), level);
        for (const std::string* text : {&row.lastprice(), &row.bidprice(), &row.askprice(), &row.highprice(),
                                        &row.lowprice(), &row.precloseprice()}) {
            if (level && (text == &row.bidprice() || text == &row.askprice()))
                continue;
            ASSERT_FALSE(text->empty());
            EXPECT_EQ(decimalsOf(*text), c.decimals) << *text;
        }

        HqBasicDataQueryBasicRequest basicReq;
        basicReq.set_securitycode(c.code);
        const auto basic =
            qvtest::askQuoteHandler<HqQueryBasicResponse>(*server, HqBasicDataQueryBasicRequestMsgType, basicReq);
        ASSERT_TRUE(basic);
        EXPECT_EQ(decimalsOf(basic->data().lastprice()), c.decimals) << basic->data().lastprice();
        EXPECT_EQ(decimalsOf(basic->data().precloseprice()), c.decimals) << basic->data().precloseprice();
    }
}

// The detail by codes (the trade screens', the compact lists' and the constituent lists' quote of a
// row) gives an index or a board no book either: its bid, ask and sizes stay empty, a share's come.
TEST_F(LevelTextsBackend, TheDetailByCodesGivesALevelNoBook)
{
    for (const char* code : {"BK1001", "HSI.HK", "00700.HK"}) {
        SCOPED_TRACE(code);
        HqRealTimeQueryDetailRequest r;
        r.set_securitycodes(code);
        const auto a = qvtest::askQuoteHandler<HqDetailBySecurityCodesResponse>(*server, HqRealTimeQueryDetailRequestMsgType,
                                                                               r, nullptr, "sid-levels");
        ASSERT_TRUE(a && a->data_size() == 1);
        const HqDetailBySecurityCodesVO& row = a->data(0);
        const bool share = QLatin1String(code) == QLatin1String("00700.HK");
        EXPECT_EQ(row.bidprice().empty(), !share) << row.bidprice();
        EXPECT_EQ(row.askprice().empty(), !share) << row.askprice();
        EXPECT_EQ(row.bidvol().empty(), !share) << row.bidvol();
        EXPECT_EQ(row.askvol().empty(), !share) << row.askvol();
    }
}
