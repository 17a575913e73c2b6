// The watchlist's quote request (66) of a US share carries the session of the moment and the
// day's pre-market and after-hours figures, so that a list's extended-hours line reads them (a
// list that waited for pushes showed "--" under "盘后" all night and on a weekend).
#include "backend/BackendServer.h"
#include "backend/market/LiveMarket.h"
#include "proto/envelope.pb.h"
#include "proto/quote_snapshot.pb.h"
#include "tests/backend/InProcessAnswers.h"
#include "tests/support/BackendServerFixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace backend;

namespace {

class ExtendedHoursDetailBackend : public qvtest::BackendServerFixture {
protected:
    HqDetailBySecurityCodesVO aapl(const char* sid = "sid-extended")
    {
        HqRealTimeQueryDetailRequest r;
        r.set_securitycodes(QJsonDocument(QJsonArray{QJsonObject{{"securityCode", "AAPL"}, {"dataType", "20000"}}})
                                .toJson(QJsonDocument::Compact)
                                .toStdString());
        const auto a = qvtest::askQuoteHandler<HqDetailBySecurityCodesResponse>(*server, HqRealTimeQueryDetailRequestMsgType,
                                                                               r, nullptr, sid);
        EXPECT_TRUE(a && a->data_size() == 1);
        return a && a->data_size() == 1 ? a->data(0) : HqDetailBySecurityCodesVO();
    }
};

} // namespace

TEST_F(ExtendedHoursDetailBackend, AUsShareCarriesItsSessionAndTheDaysExtendedFigures)
{
    struct Case {
        QTime at; // New York, a Wednesday
        const char* pType;
        bool preMarket, afterHours;
    };
    const Case cases[] = {
        {QTime(8, 30), "-1", true, false},
        {QTime(11, 0), "1", true, false},
        {QTime(17, 30), "-2", true, true},
        {QTime(22, 0), "-3", true, true}, // overnight: the after-hours close still reads
    };
    for (const Case& c : cases) {
        server.reset();
        ASSERT_NO_FATAL_FAILURE(startServerAt(QDateTime(QDate(2026, 12, 16), c.at, QTimeZone("America/New_York")), 1,
                                              QStringLiteral("AAPL")));
        const HqDetailBySecurityCodesVO vo = aapl();
        const std::string when = c.at.toString(QStringLiteral("HH:mm")).toStdString();
        EXPECT_EQ(vo.ptype(), c.pType) << when;
        EXPECT_EQ(!vo.bflastprice().empty(), c.preMarket) << when;
        EXPECT_EQ(!vo.aflastprice().empty(), c.afterHours) << when;
        if (c.preMarket) {
            // Against the previous close, in the market's decimals, the change worked out alike.
            EXPECT_EQ(vo.bfprecloseprice(), vo.precloseprice()) << when;
            const double last = std::stod(vo.bflastprice()), pre = std::stod(vo.bfprecloseprice());
            EXPECT_NEAR(std::stod(vo.bfhighandlowlimited()), (last - pre) / pre * 100, 0.006) << when;
            EXPECT_EQ(vo.bflastprice().find('.') + 3, vo.bflastprice().size()) << vo.bflastprice();
        }
        if (c.afterHours) {
            // After hours follow the regular close.
            EXPECT_EQ(vo.afprecloseprice(), vo.lastprice()) << when;
            const double last = std::stod(vo.aflastprice()), pre = std::stod(vo.afprecloseprice());
            EXPECT_NEAR(std::stod(vo.afhighandlow()), last - pre, 0.0051) << when;
        }
    }
    // Overnight, the session's own figures go to a member with the overnight right only.
    EXPECT_TRUE(aapl().overnightlastprice().empty());
    server->sessions().bind(QStringLiteral("sid-night"), QStringLiteral("80000001"));
    server->sessions().bind(QStringLiteral("sid-plain"), QStringLiteral("80000002"));
    const HqDetailBySecurityCodesVO night = aapl("sid-night");
    ASSERT_FALSE(night.overnightlastprice().empty());
    EXPECT_NEAR(std::stod(night.overnighthighandlow()),
                std::stod(night.overnightlastprice()) - std::stod(night.overnightprecloseprice()), 0.0051);
    EXPECT_TRUE(aapl("sid-plain").overnightlastprice().empty());

    // A Hong Kong share has no extended hours: no session type.
    HqRealTimeQueryDetailRequest r;
    r.set_securitycodes("00700.HK");
    const auto a = qvtest::askQuoteHandler<HqDetailBySecurityCodesResponse>(*server, HqRealTimeQueryDetailRequestMsgType, r,
                                                                           nullptr, "sid-extended");
    ASSERT_TRUE(a && a->data_size() == 1);
    EXPECT_TRUE(a->data(0).ptype().empty());
    EXPECT_TRUE(a->data(0).aflastprice().empty());
}
