// Before a security's first trade of the day the market lists carry no open, high or low ("--",
// not the previous close), and a list sorted by one of them puts such rows after those that
// traded, in either order.
#include "backend/BackendServer.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/SimulatedMarket.h"
#include "proto/market_list.pb.h"
#include "proto/quote_snapshot.pb.h"
#include "tests/backend/InProcessAnswers.h"
#include "tests/support/BackendServerFixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace backend;

namespace {

class UnopenedDayLists : public qvtest::BackendServerFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(startServer(QStringLiteral("00700.HK")));
        // The pre-opening session's order input: no Hong Kong share has traded yet.
        standClockAt(QDateTime(QDate(2026, 12, 16), QTime(9, 10), QTimeZone("Asia/Hong_Kong")));
    }

    QStringList list(const char* orderBy, const char* order)
    {
        HqPublicQueryListRequest req;
        req.set_markettype("HK");
        req.set_type("0");
        req.set_orderby(orderBy);
        req.set_order(order);
        const auto answer = qvtest::askQuoteHandler<HqPublicQueryListResponse>(*server, HqPublicQueryListRequestMsgType, req);
        QStringList codes;
        if (answer)
            for (const auto& vo : answer->stockcode())
                codes << QString::fromStdString(vo.securitycode());
        return codes;
    }

    HqBasicDetailVo detail(const QString& code)
    {
        HqRealTimeQueryDetailListRequest req;
        QJsonArray codes{QJsonObject{{QStringLiteral("securityCode"), code}, {QStringLiteral("dataType"), QStringLiteral("10000")}}};
        req.set_securitycodes(QJsonDocument(codes).toJson(QJsonDocument::Compact).toStdString());
        const auto rows = qvtest::askQuoteHandler<HqRealTimeQueryDetailListResponse>(
            *server, HqRealTimeQueryDetailListRequestMsgType, req);
        EXPECT_TRUE(rows && rows->hqhkdetailvo_size() == 1) << code.toStdString();
        return rows && rows->hqhkdetailvo_size() == 1 ? rows->hqhkdetailvo(0).hqbasicdetailvo() : HqBasicDetailVo();
    }
};

} // namespace

TEST_F(UnopenedDayLists, NoOpenHighOrLowBeforeTheFirstTradeAndSuchRowsSortLast)
{
    const QString tradedA = QStringLiteral("00700.HK"), tradedB = QStringLiteral("00005.HK");
    const QString quiet = QStringLiteral("00001.HK");
    ASSERT_TRUE(live()->quote(quiet));
    for (const QString& code : {tradedA, tradedB, quiet})
        ASSERT_FALSE(live()->quote(code)->tradedToday) << code.toStdString();

    // Before any trade: the previous close stands, no day's range.
    const HqBasicDetailVo before = detail(tradedA);
    EXPECT_EQ(before.openprice(), "--");
    EXPECT_EQ(before.highprice(), "--");
    EXPECT_EQ(before.lowprice(), "--");
    EXPECT_EQ(before.precloseprice(), LiveMarket::priceText(live()->quote(tradedA)->preClose, *live()->quote(tradedA)).toStdString());

    // Two shares trade (whatever the session): they have an open, the rest none.
    ASSERT_TRUE(live()->trade(tradedA, 3));
    ASSERT_TRUE(live()->trade(tradedB, 3));
    const LiveQuote* a = live()->quote(tradedA);
    ASSERT_TRUE(a->tradedToday);
    const HqBasicDetailVo after = detail(tradedA);
    EXPECT_EQ(after.openprice(), LiveMarket::priceText(a->open, *a).toStdString());
    EXPECT_EQ(after.highprice(), LiveMarket::priceText(a->high, *a).toStdString());
    EXPECT_EQ(after.lowprice(), LiveMarket::priceText(a->low, *a).toStdString());
    const HqBasicDetailVo untraded = detail(quiet);
    EXPECT_EQ(untraded.openprice(), "--");
    EXPECT_EQ(untraded.highprice(), "--");
    EXPECT_EQ(untraded.lowprice(), "--");

    const QSet<QString> traded{tradedA, tradedB};
    for (const char* key : {"openPrice", "highPrice", "lowPrice"})
        for (const char* order : {"ASC", "DESC"}) {
            SCOPED_TRACE(std::string(key) + " " + order);
            const QStringList codes = list(key, order);
            ASSERT_GT(codes.size(), 10);
            EXPECT_EQ(QSet<QString>(codes.begin(), codes.begin() + 2), traded) << codes.mid(0, 4).join(u' ').toStdString();
            // The untraded rest in the order of their codes.
            QStringList rest = codes.mid(2);
            QStringList byCode = rest;
            byCode.sort();
            EXPECT_EQ(rest, byCode);
            // The two that traded in the order asked.
            const double first = std::stod(detail(codes[0]).openprice()), second = std::stod(detail(codes[1]).openprice());
            if (std::string(key) == "openPrice")
                EXPECT_TRUE(std::string(order) == "ASC" ? first <= second : first >= second) << first << " " << second;
        }
}
