// The related warrants answer (request 70 with a code) names the underlying its rows belong to:
// the asked security itself, or a derivative's own underlying, in the request's language.
#include "backend/market/SimulatedMarket.h"
#include "backend/member/RankingLists.h"
#include "backend/socket/SocketService.h"
#include "proto/warrant_futures_quote.pb.h"
#include "tests/support/BuildPaths.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Loads the simulated securities afresh for each test and calls the ranking lists directly,
// without starting a server. A test builds its request with ask(), changes fields if it needs to,
// passes it to relatedWarrants() and checks the message that comes back.
class RelatedWarrantsUnderlying : public ::testing::Test {
protected:
    void SetUp() override
    {
        QString error;
        // A failed load ends SetUp here and GoogleTest skips the test body, so no test runs with
        // lists still null.
        ASSERT_TRUE(market.load(qvtest::backendDataDir() + QStringLiteral("/securities.json"), &error))
            << error.toStdString();
        lists = std::make_unique<backend::RankingLists>(sockets, market, nullptr);
    }
    static HqRealTimeQueryWarrantsRequest ask(const QString& code, const char* lang)
    {
        HqRealTimeQueryWarrantsRequest r;
        r.set_securitycode(code.toStdString());
        r.set_dc("1");
        r.set_dp("1");
        r.set_bu("0");
        r.set_be("0");
        r.set_lang(lang);
        r.set_limit("100");
        r.set_offset("0");
        return r;
    }

    backend::SimulatedMarket market;
    backend::SocketService sockets;
    // Declared after market and sockets, so it is destroyed before them.
    std::unique_ptr<backend::RankingLists> lists;
};

} // namespace

TEST_F(RelatedWarrantsUnderlying, TheAnswerNamesTheUnderlyingInTheRequestLanguage)
{
    const backend::SimSecurity* tencent = market.find(QStringLiteral("00700.HK"));
    ASSERT_TRUE(tencent);
    QString warrant;
    // No break: with several matches the last one is kept, and any of them serves the test.
    for (const auto& s : market.securities())
        if (s.other0 == tencent->code && s.dataType == u"10003")
            warrant = s.code;
    ASSERT_FALSE(warrant.isEmpty());

    struct Case {
        QString asked;
        const char* lang;
        QString name;
    };
    // The last case asks with the derivative's code, yet expects the same underlying code and name
    // as the first.
    const Case cases[] = {{tencent->code, "zh_CN", tencent->nameCn},
                          {tencent->code, "zh_HK", tencent->nameTw},
                          {tencent->code, "en_US", tencent->nameEn},
                          {warrant, "zh_CN", tencent->nameCn}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked.toStdString() + " " + c.lang);
        const auto answer = lists->relatedWarrants(ask(c.asked, c.lang));
        // Fatal, because an unset protobuf submessage reads as defaults and the checks below would
        // only report blank fields.
        ASSERT_TRUE(answer->has_hkdata());
        EXPECT_EQ(answer->hkdata().securitycode(), "00700.HK");
        EXPECT_EQ(QString::fromStdString(answer->hkdata().name()), c.name);
        EXPECT_GT(QString::fromStdString(answer->hkdata().lastprice()).toDouble(), 0.0);
        EXPECT_GT(answer->data_size(), 0);
    }
    // A security the market does not know has no underlying and no rows.
    const auto unknown = lists->relatedWarrants(ask(QStringLiteral("99999.HK"), "zh_CN"));
    EXPECT_FALSE(unknown->has_hkdata());
    EXPECT_EQ(unknown->data_size(), 0);
}

TEST_F(RelatedWarrantsUnderlying, FiguresThatRoundToZeroCarryNoMinusSign)
{
    // An inline warrant's delta is a tiny negative number: it reads "0.000", never "-0.000".
    HqRealTimeQueryWarrantsRequest r = ask(QStringLiteral("00700.HK"), "zh_CN");
    r.set_dc("1");
    r.set_dp("1");
    // ask() set this and the next field to "0"; both are switched on here.
    r.set_bu("1");
    r.set_be("1");
    r.set_il("1");
    r.set_limit("500");
    const auto answer = lists->relatedWarrants(r);
    // With no rows the loop below would pass without checking a figure.
    ASSERT_GT(answer->data_size(), 0);
    // Matches "-0" and "-0.000" but not "0.000" or "-0.001", so true negatives pass.
    const QRegularExpression negativeZero(QStringLiteral("^-0(\\.0+)?$"));
    for (const HqWarrantDataVO& vo : answer->data()) {
        SCOPED_TRACE(vo.securitycode());
        for (const std::string& figure : {vo.delta(), vo.premium(), vo.swing(), vo.leverage(), vo.priceinout(),
                                          vo.nearupperstrike(), vo.nearlowerstrike(), vo.highandlowlimited()})
            EXPECT_FALSE(negativeZero.match(QString::fromStdString(figure)).hasMatch()) << figure;
    }
}
