// Validity of watchlist codes in the quote answers: a watchlist seeded (for these tests) with a
// stock the market no longer lists, which both watchlist quote requests (66 and 74) answer with
// isValid "0", its record's name and kind and no prices, while a listed stock is valid and a code
// outside the member's watchlist that the market does not know is left out; and the seed a member
// meets otherwise, which holds listed securities only.
#include "backend/BackendServer.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/member/WatchlistStore.h"
#include "proto/envelope.pb.h"
#include "proto/quote_snapshot.pb.h"
#include "proto/watchlist_alert.pb.h"
#include "tests/backend/InProcessAnswers.h"
#include "tests/support/BackendServerFixture.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace backend;

namespace {

constexpr const char* kSid = "sid-watch-validity";

struct Row {
    std::string name, dataType, isValid, lastPrice;
};

class WatchlistValidityBackend : public qvtest::BackendServerFixture {
protected:
    void SetUp() override
    {
        seedDelistedWatchlistStock = true;
        ASSERT_NO_FATAL_FAILURE(startServer(QStringLiteral("00700.HK")));
        ASSERT_NO_FATAL_FAILURE(openMemberSession(QString::fromLatin1(kSid)));
    }

    static std::string codesJson(const QStringList& codes)
    {
        QJsonArray list;
        for (const QString& c : codes)
            list.append(QJsonObject{{"securityCode", c}, {"dataType", c.endsWith(u".HK") ? "10000" : "20000"}});
        return QJsonDocument(list).toJson(QJsonDocument::Compact).toStdString();
    }
    // The rows of one answer, by code.
    QHash<QString, Row> rows(int type, const QStringList& codes)
    {
        QHash<QString, Row> out;
        if (type == HqRealTimeQuerySimplesRequestMsgType) {
            HqRealTimeQuerySimplesRequest r;
            r.set_securitycodes(codesJson(codes));
            const auto a = qvtest::askQuoteHandler<HqQuerySimpleBySecurityCodesResponse>(*server, type, r, nullptr, kSid);
            EXPECT_TRUE(a);
            if (a)
                for (const auto& vo : a->data())
                    out.insert(QString::fromStdString(vo.securitycode()), {vo.name(), vo.datatype(), vo.isvalid(), vo.lastprice()});
        } else {
            HqRealTimeQueryDetailRequest r;
            r.set_securitycodes(codesJson(codes));
            const auto a = qvtest::askQuoteHandler<HqDetailBySecurityCodesResponse>(*server, type, r, nullptr, kSid);
            EXPECT_TRUE(a);
            if (a)
                for (const auto& vo : a->data())
                    out.insert(QString::fromStdString(vo.securitycode()), {vo.name(), vo.datatype(), vo.isvalid(), vo.lastprice()});
        }
        return out;
    }
};

} // namespace

TEST_F(WatchlistValidityBackend, ADelistedWatchlistStockIsAnsweredInvalidAndAnUnknownCodeLeftOut)
{
    const QString gone = QString::fromLatin1(kDelistedDemoCode);
    ASSERT_FALSE(server->market().find(gone)) << "the market no longer lists the delisted stock";
    // The member's watchlist as request 138 answers it: the delisted stock with its record.
    const auto book = qvtest::askQuoteHandler<OptStockGroupQueryResponse>(*server, OptStockGroupQueryRequestMsgType,
                                                                           OptStockGroupQueryRequest(), nullptr, kSid);
    ASSERT_TRUE(book);
    bool held = false;
    for (const MemberOptStockGroup& g : book->group())
        for (const MemberOptionalStock& s : g.optionstocks())
            if (QString::fromStdString(s.securitycode()) == gone) {
                held = true;
                EXPECT_FALSE(s.name().empty());
                EXPECT_EQ(s.datatype(), "20000");
            }
    ASSERT_TRUE(held) << "the seeded watchlist holds the delisted stock";

    const QString unknown = QStringLiteral("04338.HK");
    ASSERT_FALSE(server->market().find(unknown));
    for (int type : {int(HqRealTimeQuerySimplesRequestMsgType), int(HqRealTimeQueryDetailRequestMsgType)}) {
        SCOPED_TRACE(type);
        const QHash<QString, Row> answer = rows(type, {QStringLiteral("00700.HK"), gone, unknown});
        ASSERT_TRUE(answer.contains(QStringLiteral("00700.HK")));
        EXPECT_NE(answer.value(QStringLiteral("00700.HK")).isValid, "0") << "a listed stock is valid";
        EXPECT_FALSE(answer.value(QStringLiteral("00700.HK")).lastPrice.empty());
        ASSERT_TRUE(answer.contains(gone)) << "the delisted watchlist stock is answered";
        const Row row = answer.value(gone);
        EXPECT_EQ(row.isValid, "0");
        EXPECT_FALSE(row.name.empty()) << "with its record's name";
        EXPECT_EQ(row.dataType, "20000");
        EXPECT_TRUE(row.lastPrice.empty()) << "and no price";
        EXPECT_FALSE(answer.contains(unknown)) << "a code outside the watchlist the market does not know is left out";
    }
}

// A member's first watchlist, as a back end started without the test seeding gives it: every stock
// in it is one the market lists (no row a new user meets reads "未知股票" with dashes).
class WatchlistSeed : public qvtest::BackendServerFixture {};

TEST_F(WatchlistSeed, AMembersFirstWatchlistHoldsListedSecuritiesOnly)
{
    ASSERT_NO_FATAL_FAILURE(startServer(QStringLiteral("00700.HK")));
    ASSERT_NO_FATAL_FAILURE(openMemberSession(QString::fromLatin1(kSid)));
    const auto book = qvtest::askQuoteHandler<OptStockGroupQueryResponse>(*server, OptStockGroupQueryRequestMsgType,
                                                                           OptStockGroupQueryRequest(), nullptr, kSid);
    ASSERT_TRUE(book);
    int stocks = 0;
    for (const MemberOptStockGroup& g : book->group())
        for (const MemberOptionalStock& s : g.optionstocks()) {
            ++stocks;
            EXPECT_TRUE(server->market().find(QString::fromStdString(s.securitycode())))
                << s.securitycode() << " in " << g.groupname();
        }
    EXPECT_GT(stocks, 0) << "the seeded watchlist holds the demo stocks";
}
