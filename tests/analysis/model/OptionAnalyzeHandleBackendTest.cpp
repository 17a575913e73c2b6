// The option analysis request handler against the local back end: each handler gets only its own
// answers and every one of them in arrival order, the request fields as the panes fill them,
// nothing sent without a code, error answers dropped and an answer that does not unpack handed
// over as none. And the refresh ticker of the volatility page.
#include "analysis/model/volatility/QVOptionAnalyzeHandle.h"
#include "analysis/model/volatility/QVOptionExpireDayModel.h"
#include "core/common/CommonTools.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/us_option.pb.h"
#include "tests/data/ConnectedBackendFixture.h"
#include "tests/support/RequestBudgetCheck.h"
#include "tests/support/SocketAnswers.h"

#include <QJsonArray>

#include <algorithm>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

class HandleListener : public QObject, public QVOptionAnalyzeHandleDelegate {
public:
    QList<int> skews;        // expiries per answer; -1 for one that did not unpack
    QList<int> structures;   // rows per answer; -1 for none
    QList<QString> compares; // the answer's first expiry; "none" for none
    void volatiSkeCallbackWithRespponse(const HqUsOptionVolatilityTiltResponse* r) override
    {
        skews << (r ? r->volatilitytilts_size() : -1);
    }
    void valatiStructCallbackWithResponse(const HqUsoptionVolatilityStructureResponse* r) override
    {
        structures << (r ? r->volatilitystructurelist_size() : -1);
    }
    void skewnessCompCallbackWithResponse(const HqUsoptionSkewnessCompareResponse* r) override
    {
        compares << (r ? QString::number(r->nowskewnesscomparevos_size()) : QStringLiteral("none"));
    }
};

class OptionAnalyzeHandleLive : public membertest::ConnectedBackendFixture {
protected:
    void TearDown() override
    {
        qvtest::expectNoUnhandledRequests(backend);
        membertest::ConnectedBackendFixture::TearDown();
    }
    // One quote-connection request and its answer's payload as Out.
    template <class Out>
    std::optional<Out> ask(int type, const google::protobuf::Message& message)
    {
        QObject observer;
        QVPBResponsePtr answer;
        const QString id = CommonTools::generalRequestID(&observer);
        const QString name = QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, type);
        qvtest::catchAnswer(observer, name, id, answer);
        QVSocketManager& m = QVSocketManager::shareSocketManager();
        m.getPbDataWithHost(m.hqSocket(), 1, 1, quint32(type), &message, id);
        const bool got = membertest::waitFor([&] { return bool(answer); });
        QVSocketNotifyCenter::defaultCenter().removeObserver(&observer);
        if (!got || answer->responsecode() != 0)
            return std::nullopt;
        return qv::QVAnyPacking::unpackAs<Out>(answer->payload());
    }

    QJsonObject lastPayload(int type)
    {
        const QJsonArray sent = requests(type);
        return sent.isEmpty() ? QJsonObject() : sent.last().toObject().value(u"payload").toObject();
    }
};

} // namespace

TEST_F(OptionAnalyzeHandleLive, EachHandlerHearsOnlyItsOwnAnswersAllOfThem)
{
    HandleListener pageOwner, paneOwner;
    QVOptionAnalyzeHandle page, pane;
    page.setDelegate(&pageOwner);
    pane.setDelegate(&paneOwner);
    // The page asks the strike list (no strikes), the pane two strikes, twice before any answer.
    page.requestVolatiStructDataWithCode(QStringLiteral("TSLA"), {});
    pane.requestVolatiStructDataWithCode(QStringLiteral("TSLA"), {QStringLiteral("200.00")});
    pane.requestVolatiStructDataWithCode(QStringLiteral("TSLA"), {QStringLiteral("200.00"), QStringLiteral("250.00")});
    ASSERT_TRUE(membertest::waitFor([&] { return pageOwner.structures.size() == 1 && paneOwner.structures.size() == 2; }));
    membertest::settle();
    EXPECT_EQ(pageOwner.structures, QList<int>{2}) << "the two default strikes";
    EXPECT_EQ(paneOwner.structures, (QList<int>{1, 2})) << "both answers, in arrival order";
    EXPECT_TRUE(lastPayload(10136).value(u"strikePrices").toArray().size() == 2);

    // The skew of asked expiries; the comparison with an empty expiry sends the code alone.
    page.requestVolatiSkeDataWithCode(QStringLiteral("TSLA"), {});
    ASSERT_TRUE(membertest::waitFor([&] { return !pageOwner.skews.isEmpty(); }));
    EXPECT_GE(pageOwner.skews.first(), 10) << "every expiry when none is asked";
    page.requestSkewnessCompDataWithCode(QStringLiteral("TSLA"), QString());
    ASSERT_TRUE(membertest::waitFor([&] { return !pageOwner.compares.isEmpty(); }));
    EXPECT_NE(pageOwner.compares.first(), QStringLiteral("none"));
    const QJsonObject compare = lastPayload(10137);
    EXPECT_EQ(compare.value(u"securityCode").toString(), QStringLiteral("TSLA"));
    EXPECT_FALSE(compare.contains(u"expireDate"));
    EXPECT_TRUE(paneOwner.skews.isEmpty() && paneOwner.compares.isEmpty());

    // Without a code nothing leaves; an error answer reaches nobody.
    clearRequests();
    page.requestVolatiSkeDataWithCode(QString(), {QStringLiteral("2026-12-18")});
    page.requestVolatiStructDataWithCode(QString(), {});
    page.requestSkewnessCompDataWithCode(QString(), QStringLiteral("2026-12-18"));
    page.requestVolatiSkeDataWithCode(QStringLiteral("00700.HK"), {});
    ASSERT_TRUE(membertest::waitFor([&] { return requests(10135).size() == 1; }));
    membertest::settle();
    EXPECT_EQ(requests(10136).size(), 0);
    EXPECT_EQ(requests(10137).size(), 0);
    EXPECT_EQ(pageOwner.skews.size(), 1) << "the refused answer is dropped";
    EXPECT_REQUESTS_WITHIN_BUDGET(backend);
}

TEST_F(OptionAnalyzeHandleLive, AnAnswerThatDoesNotUnpackArrivesAsNone)
{
    // The back end answers 10137 with another message.
    backend.control(QStringLiteral("/socket/answer"),
                    {{QStringLiteral("requestMsgType"), 10137},
                     {QStringLiteral("payloadType"), QStringLiteral("HqUsOptionStatisticsResponse")},
                     {QStringLiteral("payload"), QJsonObject()}});
    HandleListener owner;
    auto handle = std::make_unique<QVOptionAnalyzeHandle>();
    handle->setDelegate(&owner);
    handle->requestSkewnessCompDataWithCode(QStringLiteral("TSLA"), QStringLiteral("2026-12-18"));
    ASSERT_TRUE(membertest::waitFor([&] { return !owner.compares.isEmpty(); }));
    EXPECT_EQ(owner.compares, QStringList{QStringLiteral("none")});
    // An owner gone before the answer hears nothing.
    {
        auto gone = std::make_unique<HandleListener>();
        handle->setDelegate(gone.get());
        handle->requestSkewnessCompDataWithCode(QStringLiteral("TSLA"), QString());
    }
    membertest::settle();
}

TEST_F(OptionAnalyzeHandleLive, TheFiveSeriesOfAnUnderlyingPageBackToTheirFirstRecord)
{
    // The volatility index and the put/call ratios, each paged back from today until a page comes
    // back empty: two years of days in date order, none twice.
    auto pageAll = [&](auto makeRequest, auto dateOf, int type, int page) {
        QList<QString> dates;
        QString start = QStringLiteral("2026-12-16");
        for (int guard = 0; guard < 10; ++guard) {
            const auto answer = makeRequest(start);
            if (!answer || answer->data_size() == 0)
                break;
            QList<QString> chunk;
            for (const auto& d : answer->data())
                chunk << dateOf(d);
            EXPECT_LE(chunk.size(), page) << type;
            EXPECT_TRUE(dates.isEmpty() || chunk.last() < dates.first()) << "no day twice, type " << type;
            dates = chunk + dates;
            start = chunk.first();
        }
        return dates;
    };
    const QList<QString> vixDays = pageAll(
        [&](const QString& start) {
            HqUsOptionVixKlineRequest r;
            r.set_securitycode("TSLA");
            r.set_datatype("20000");
            r.set_limit("500");
            r.set_starttimestr(start.toStdString());
            r.set_querydirectionstr("0");
            return ask<HqUsOptionVixKlineResponse>(10126, r);
        },
        [](const UsOptionVixKlineDataVo& d) { return QString::fromStdString(d.klinedate()); }, 10126, 500);
    const QList<QString> ratioDays = pageAll(
        [&](const QString& start) {
            HqUsOptionPcrRequest r;
            r.set_securitycode("TSLA");
            r.set_datatype("20000");
            r.set_limit("300");
            r.set_starttime(start.toStdString());
            r.set_querydirection("0");
            return ask<HqUsOptionPcrKlineResponse>(10133, r);
        },
        [](const UsOptionRatio& d) { return QString::fromStdString(d.tradedate()); }, 10133, 300);
    EXPECT_GT(vixDays.size(), 480);
    EXPECT_LT(vixDays.size(), 530) << "two years of trading days";
    EXPECT_EQ(ratioDays, vixDays) << "both series cover the same days";
    EXPECT_TRUE(std::is_sorted(vixDays.begin(), vixDays.end()));

    HqUsOptionVixMinutesRequest minutes;
    minutes.set_securitycode("TSLA");
    EXPECT_TRUE(ask<HqUsOptionVixMinutesResponse>(10127, minutes));
    HqUsOptionStatisticsRequest stats;
    stats.set_securitycode("TSLA");
    const auto byExpiry = ask<HqUsOptionStatisticsResponse>(10134, stats);
    ASSERT_TRUE(byExpiry);
    EXPECT_GE(byExpiry->data_size(), 8);
    EXPECT_REQUESTS_WITHIN_BUDGET(backend);
}

TEST(OptionAnalyzeRefreshTicker, TheTwentiethTickIsTheMinutes)
{
    QVOptionAnalyzeRefreshTicker ticker;
    for (int round = 0; round < 2; ++round) {
        for (int i = 1; i < QVOptionAnalyzeRefreshTicker::kTicksPerMinute; ++i)
            EXPECT_FALSE(ticker.tick()) << "tick " << i;
        EXPECT_TRUE(ticker.tick()) << "the 20th";
    }
    for (int i = 0; i < 7; ++i)
        ticker.tick();
    ticker.restart(); // a request starts the count again
    for (int i = 1; i < QVOptionAnalyzeRefreshTicker::kTicksPerMinute; ++i)
        EXPECT_FALSE(ticker.tick());
    EXPECT_TRUE(ticker.tick());
}
