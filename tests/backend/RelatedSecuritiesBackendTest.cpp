// The related column's requests spoken to the back end with raw frames: ADR and A/H premiums
// against the live quotes of both listings, a futures chain main first, the transfer tip's code,
// and a VCM episode pushed to the connections subscribed to its security only.
#include "backend/market/RelatedSecurityHandlers.h"
#include "core/socket/SocketFrameCodec.h"
#include "core/socket/SocketFrameReader.h"
#include "proto/QVAnyPacking.h"
#include "proto/basic_data.pb.h"
#include "proto/ccass.pb.h"
#include "proto/envelope.pb.h"
#include "proto/market_list.pb.h"
#include "proto/sector.pb.h"
#include "proto/push.pb.h"
#include "proto/quote_snapshot.pb.h"
#include "tests/support/BackendProcess.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/TestEnvironment.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QSslSocket>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// The id is what an answer is later matched by, so each request on a connection needs one of its
// own. Without a payload the field stays unset, which is different from packing an empty message.
QByteArray relatedFrame(int type, const std::string& id, const google::protobuf::Message* payload = nullptr)
{
    PBRequest r;
    r.set_requestmsgtype(static_cast<RequestMsgType>(type));
    r.set_requestid(id);
    r.set_requesttime(1700000000000);
    if (payload)
        qv::QVAnyPacking::pack(*payload, r.mutable_payload());
    return qv::socketframe::buildFrame(qv::socketframe::kRequest, QByteArray::fromStdString(r.SerializeAsString()), true);
}

// The frame's header says whether the body was compressed. A body that does not inflate comes back
// empty, just like a frame that had none, so it yields no id and matches no request.
QByteArray relatedBody(const qv::SocketFrameReader::Frame& f)
{
    QByteArray body = f.body;
    if (!f.header.uncompressed && !body.isEmpty())
        body = qv::socketframe::zlibInflate(body).value_or(QByteArray());
    return body;
}

// A raw connection that reads frames until a condition on them holds or time runs out.
struct RelatedConnection {
    // Null when no connection could be made, so a test checks it before asking anything.
    std::unique_ptr<QSslSocket> socket;
    // One reader serves the connection for its whole life, so a frame split over two reads can
    // still be put together.
    qv::SocketFrameReader reader;
    // Frames stay here in the order they came and none is taken out. Answers and pushes are both
    // found by searching this list, so a push that arrives while an answer is awaited is not lost.
    std::vector<qv::SocketFrameReader::Frame> frames;

    // The condition is tested before the first read, so frames already held can satisfy it without
    // touching the socket. It is tested once more at the end, and that result is returned, so a
    // frame that arrives just as time runs out still counts.
    bool readUntil(const std::function<bool()>& done, int timeoutMs = 5000)
    {
        QElapsedTimer t;
        t.start();
        while (!done() && t.elapsed() < qvtest::deadlineMs(timeoutMs)) {
            // waitForReadyRead waits for new data, so it is called only when nothing is buffered;
            // otherwise it could sit out its time beside bytes that are ready to read. A wait that
            // brings nothing goes back to the loop's own deadline.
            if (socket->bytesAvailable() == 0 && !socket->waitForReadyRead(qvtest::deadlineMs(100)))
                continue;
            // One read may complete several frames, or none when it ends inside one, so the
            // condition is looked at again after each read.
            reader.append(socket->readAll(), [&](qv::SocketFrameReader::Frame&& f) { frames.push_back(std::move(f)); });
        }
        return done();
    }
    // Searches from the oldest frame and returns the first match. Asking again under a used id
    // would therefore return the old answer at once, without waiting for the new one.
    std::optional<PBResponse> answer(const std::string& id)
    {
        for (const auto& f : frames) {
            PBResponse r;
            const QByteArray b = relatedBody(f);
            // Type 2 is a response and type 3, used further down, a push. The type is tested
            // before parsing because protobuf bytes of one message can often be parsed as another.
            if (f.header.messageType == 2 && r.ParseFromArray(b.constData(), int(b.size())) && r.requestid() == id)
                return r;
        }
        return std::nullopt;
    }
    // Sends one request and blocks until its answer is among the frames. Pushes and answers to
    // other ids that arrive meanwhile are kept for later searches.
    PBResponse ask(int type, const std::string& id, const google::protobuf::Message& payload)
    {
        // The write only fills the socket's buffer. No event loop runs here, so the bytes go out
        // while readUntil waits on the socket.
        socket->write(relatedFrame(type, id, &payload));
        EXPECT_TRUE(readUntil([&] { return answer(id).has_value(); })) << id;
        // After a timeout the caller gets a default response, whose code is 0 like that of a
        // success. Callers therefore look at the payload too, which does not unpack to the message
        // they expect.
        return answer(id).value_or(PBResponse());
    }
    // The list answer (10103) of a list type with an issuer (a board or an index), by change.
    PBResponse askList(const std::string& id, const char* market, const char* type, const std::string& issuer)
    {
        HqPublicQueryListRequest list;
        list.set_markettype(market);
        list.set_type(type);
        list.set_issuercode(issuer);
        list.set_orderby("highAndLowLimited");
        list.set_order("DESC");
        return ask(10103, id, list);
    }
    // The VCM records pushed so far (notify 41, sub-type 0).
    QList<HqQueryVcmTirggerDataResponse> vcmPushes()
    {
        // The list is rebuilt from all kept frames at each call, so it grows over the connection's
        // life: an episode's start and end give two records, not one replaced by the other.
        QList<HqQueryVcmTirggerDataResponse> out;
        for (const auto& f : frames) {
            PBNotify n;
            const QByteArray b = relatedBody(f);
            // The record is wrapped twice: the notify carries a general push, and that one carries
            // the record under a type of its own. Both types have to match before the inner
            // payload is unpacked.
            if (f.header.messageType != 3 || !n.ParseFromArray(b.constData(), int(b.size())) || n.notifymsgtype() != 41)
                continue;
            const auto general = qv::QVAnyPacking::unpackAs<HqGeneralDataNotify>(n.payload());
            if (!general || general->generalpushmsgtype() != HqVcmTirggerDataMsgType)
                continue;
            if (const auto record = qv::QVAnyPacking::unpackAs<HqQueryVcmTirggerDataResponse>(general->payload()))
                out << *record;
        }
        return out;
    }
};

class RelatedSecuritiesBackend : public ::testing::Test {
protected:
    // The test framework makes a new fixture object for each test, so every test has its own back
    // end, and a clock, trade or episode set in one does not reach the next.
    qvtest::BackendProcess backend;
    void SetUp() override
    {
        // A fixed market time on a weekday morning keeps the tests independent of when they are
        // run.
        ASSERT_TRUE(backend.start({QStringLiteral("--clock-time"), QStringLiteral("2026-12-16T10:30:00+08:00")}))
            << backend.reason().toStdString();
    }
    RelatedConnection connect(int port)
    {
        RelatedConnection c;
        c.socket = qvtest::BackendProcess::connectSocket(quint16(port));
        // An ASSERT returns without a value and so cannot stand in a function that returns a
        // connection. The failure is recorded here and the tests stop on the null socket
        // themselves.
        EXPECT_TRUE(c.socket);
        if (c.socket)
            c.ask(5, "init", PBRequest());
        return c;
    }
    // Gives 0 when there is no quote to read. The request id is built from the code, so on one
    // connection this works once for each code: a second call would find the first answer and
    // return the older price.
    static double lastOf(RelatedConnection& quote, const char* code, const char* dataType)
    {
        HqBasicDataQueryBasicRequest r;
        r.set_securitycode(code);
        r.set_datatype(dataType);
        const PBResponse a = quote.ask(31, std::string("basic_") + code, r);
        const auto basic = qv::QVAnyPacking::unpackAs<HqQueryBasicResponse>(a.payload());
        // The leading "0" keeps std::stod from throwing on an empty price: "" is read as "0",
        // while "369.400" becomes "0369.400" and still gives 369.4.
        return basic ? std::stod("0" + basic->data().lastprice()) : 0;
    }
};

} // namespace

// The related boxes show the change as the answer writes it: in the decimals of the price, whatever
// the size or sign of the change (a US change below one dollar is no sub-dollar price).
TEST(RelatedSecurityTexts, AChangeTakesTheDecimalsOfItsPrice)
{
    struct Case {
        double change, last;
        int market;
        const char* text;
    };
    // The price picks the decimals, not the change: 0.44 at 7.00 in market 2 keeps two, while
    // 0.0123 at 0.5 takes four because the price itself is below one. Market 0 writes three, so
    // 1.2 becomes "1.200". A change of -0.001 at 135.37 rounds to zero and loses its minus sign.
    const Case cases[] = {
        {-1.43, 135.37, 2, "-1.43"}, {0.44, 7.00, 2, "0.44"},     {3.99, 30.39, 2, "3.99"},
        {0.0123, 0.5, 2, "0.0123"},  {1.2, 369.4, 0, "1.200"},   {-0.005, 0.35, 0, "-0.005"},
        {-0.001, 135.37, 2, "0.00"}, {0.12, 2962.81, 1, "0.12"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(backend::related::changeText(c.change, c.last, c.market).toStdString(), c.text)
            << c.change << " at " << c.last << " in market " << c.market;
}

TEST_F(RelatedSecuritiesBackend, PairPremiumsFollowBothListingsLiveQuotes)
{
    RelatedConnection quote = connect(backend.quotePort());
    ASSERT_TRUE(quote.socket);
    // A/H from the Hong Kong side: the A share in Hong Kong dollars against the H share.
    HqQueryAhkDetailRequest ah;
    ah.set_securitycode("02318.HK");
    ah.set_datatype("10000");
    const auto ahAnswer = qv::QVAnyPacking::unpackAs<HqQueryAhkDetailResponse>(quote.ask(10052, "ah", ah).payload());
    ASSERT_TRUE(ahAnswer);
    // These prices are asked for after the pair's answer and may have moved since, which is why
    // the checks below allow a margin instead of asking for equality.
    const double hk = lastOf(quote, "02318.HK", "10000"), a = lastOf(quote, "601318.SH", "30000");
    ASSERT_GT(hk, 0);
    EXPECT_EQ(ahAnswer->data().securitycode(), "601318.SH");
    const double converted = std::stod(ahAnswer->data().exchangeprice());
    // With the A share at 50.00 the converted price should be 50 x 1.08 = 54.000, give or take
    // 0.50.
    EXPECT_NEAR(converted, a * 1.08, a * 0.01);
    // The premium is measured against the Hong Kong share: 54 against 50 is (54 - 50) / 50 x 100 =
    // 8, and the answer may differ by one percentage point.
    EXPECT_NEAR(std::stod(ahAnswer->data().highandlowlimitedtoah()), (converted - hk) / hk * 100, 1.0);
    // Each side's converted price is written as its own market writes prices: three decimals in
    // Hong Kong dollars, two in renminbi.
    const auto decimals = [](const std::string& text) {
        // In "54.000" the dot is at index 2 of 6 characters, which leaves 6 - 2 - 1 = 3 decimals.
        // Text without a dot has none.
        const size_t dot = text.find('.');
        return dot == std::string::npos ? 0 : int(text.size() - dot - 1);
    };
    EXPECT_EQ(decimals(ahAnswer->data().exchangeprice()), 3) << ahAnswer->data().exchangeprice();
    // The request is reused with code and data type replaced together, since the pair must be
    // looked up from the other listing. The new id keeps the first answer from being found again.
    ah.set_securitycode("601318.SH");
    ah.set_datatype("30000");
    const auto aSide = qv::QVAnyPacking::unpackAs<HqQueryAhkDetailResponse>(quote.ask(10052, "ah_a", ah).payload());
    ASSERT_TRUE(aSide);
    EXPECT_EQ(aSide->data().securitycode(), "02318.HK");
    EXPECT_EQ(decimals(aSide->data().exchangeprice()), 2) << aSide->data().exchangeprice();
    // The same rate the other way round: a Hong Kong share at 54 gives 54 / 1.08 = 50.00.
    EXPECT_NEAR(std::stod(aSide->data().exchangeprice()), hk / 1.08, hk * 0.01);
    // ADR from the US side: the depositary receipt in Hong Kong dollars per Hong Kong share.
    HqRealTimeQueryAdrInfoRequest adr;
    adr.set_securitycode("BABA");
    adr.set_datatype("20000");
    const auto adrAnswer = qv::QVAnyPacking::unpackAs<HqAdrInfoDataResponse>(quote.ask(10037, "adr", adr).payload());
    ASSERT_TRUE(adrAnswer);
    EXPECT_EQ(adrAnswer->adrdata().hksecuritycode(), "09988.HK");
    EXPECT_EQ(adrAnswer->adrdata().ussecuritycode(), "BABA");
    EXPECT_EQ(adrAnswer->hqdata().securitycode(), "09988.HK");
    const double us = lastOf(quote, "BABA", "20000"), hkShare = lastOf(quote, "09988.HK", "10000");
    const double adrHk = std::stod(adrAnswer->adrdata().exchangeprice());
    // A receipt at 140 dollars works out at 140 / 7 x 7.8 = 156 Hong Kong dollars, within 1.40.
    EXPECT_NEAR(adrHk, us / 7 * 7.8, us * 0.01);
    // The check on the next line would hold for a gap of any size, so this one separately asks
    // that the two listings are priced within 15 % of each other.
    EXPECT_LT(std::abs(std::stod(adrAnswer->adrdata().highandlowlimitedtohk())), 15.0);
    EXPECT_NEAR(std::stod(adrAnswer->adrdata().highandlowlimitedtohk()), (adrHk - hkShare) / hkShare * 100, 1.0);
    // A security without a counterpart: an empty answer, not an error.
    adr.set_securitycode("AAPL");
    const PBResponse none = quote.ask(10037, "adr_none", adr);
    EXPECT_EQ(none.responsecode(), 0);
    // The payload still has to unpack; only the record inside it is unset. Presence is tested
    // because reading an unset message would just give empty fields.
    EXPECT_FALSE(qv::QVAnyPacking::unpackAs<HqAdrInfoDataResponse>(none.payload())->has_adrdata());
}

TEST_F(RelatedSecuritiesBackend, FuturesChainMainFirstAndTransferTipCode)
{
    RelatedConnection quote = connect(backend.quotePort());
    ASSERT_TRUE(quote.socket);
    HqBasisStockInfoRequest chain;
    chain.set_securitycode("HSI.HK");
    chain.set_datatype("10001");
    const auto answer = qv::QVAnyPacking::unpackAs<HqSecurityDefinitionResponse>(quote.ask(10117, "chain", chain).payload());
    ASSERT_TRUE(answer);
    ASSERT_GE(answer->data().codes_size(), 2);
    // Each entry is a text of fields separated by "|" with the code first, so section 0 of
    // "HSImain|..." is "HSImain".
    EXPECT_EQ(QString::fromStdString(answer->data().codes(0)).section(u'|', 0, 0), QStringLiteral("HSImain"));
    chain.set_securitycode("00700.HK");
    const auto stock = qv::QVAnyPacking::unpackAs<HqSecurityDefinitionResponse>(quote.ask(10117, "chain2", chain).payload());
    ASSERT_TRUE(stock);
    // A code without a chain is answered with a record whose list is empty, so the answer itself
    // must still unpack.
    EXPECT_EQ(stock->data().codes_size(), 0);

    // The tip names the code without its market suffix, as the column compares it.
    RelatedConnection platform = connect(backend.platformPort());
    ASSERT_TRUE(platform.socket);
    // Any one of the codes may be without a tip, so the loop skips those and counts the others.
    // The count is checked at the end because the field checks would otherwise pass without having
    // run.
    int tips = 0;
    for (const char* code : {"00700.HK", "09988.HK", "00005.HK", "01810.HK", "03690.HK", "00941.HK"}) {
        NotInCCASSLatestChangeRequest r;
        r.set_sharecode(code);
        r.set_days(90);
        r.set_datatype("10000");
        const auto tip = qv::QVAnyPacking::unpackAs<NotInCCASSLatestChangeResponse>(
            platform.ask(10085, std::string("tip_") + code, r).payload());
        ASSERT_TRUE(tip);
        // An empty share code is how an answer says there is no tip.
        if (tip->sharecode().empty())
            continue;
        ++tips;
        EXPECT_EQ(tip->sharecode() + ".HK", code);
        EXPECT_TRUE(tip->level() == "L1" || tip->level() == "L2");
        EXPECT_FALSE(tip->tradedate().empty());
    }
    EXPECT_GT(tips, 0);
}

TEST_F(RelatedSecuritiesBackend, VcmEpisodeReachesOnlyItsSubscribers)
{
    RelatedConnection watching = connect(backend.pushPort());
    RelatedConnection other = connect(backend.pushPort());
    ASSERT_TRUE(watching.socket && other.socket);
    PushsubscribeRequest sub;
    sub.set_topicid("11");
    sub.set_relatedparam(R"({"securityCodes":[{"securityCode":"00700.HK","dataType":"10000"}]})");
    // ask returns only once the subscription is answered. Switching the episode on before that
    // could send the push while nobody was subscribed yet.
    watching.ask(9, "sub_a", sub);
    sub.set_relatedparam(R"({"securityCodes":[{"securityCode":"00005.HK","dataType":"10000"}]})");
    other.ask(9, "sub_b", sub);

    backend.control(QStringLiteral("/vcm"), {{QStringLiteral("code"), QStringLiteral("00700.HK")}, {QStringLiteral("on"), true}});
    // Only the watching connection is read here. Whatever the other one was sent waits in its
    // socket until it asks again at the end.
    ASSERT_TRUE(watching.readUntil([&] { return !watching.vcmPushes().isEmpty(); }));
    const HqQueryVcmTirggerDataResponse started = watching.vcmPushes().first();
    EXPECT_EQ(started.securitycode(), "00700.HK");
    EXPECT_EQ(started.calmperiodflag(), "Y");
    EXPECT_LT(std::stod(started.vcmlowerprice()), std::stod(started.vcmupperprice()));
    // A time of the form "10:35:00" has eight characters.
    EXPECT_EQ(started.coolingoffendtime().size(), 8u);

    // The state answers 10143 too, and the end of the period is pushed as "N".
    RelatedConnection quote = connect(backend.quotePort());
    HqQueryVcmTriggerDataRequest q;
    q.set_securitycode("00700.HK");
    q.set_datatype("10000");
    const auto state = qv::QVAnyPacking::unpackAs<HqQueryVcmTirggerDataResponse>(quote.ask(10143, "vcm", q).payload());
    ASSERT_TRUE(state);
    EXPECT_EQ(state->calmperiodflag(), "Y");
    // The same end time shows that the query reports the episode already pushed and does not begin
    // one of its own.
    EXPECT_EQ(state->coolingoffendtime(), started.coolingoffendtime());
    backend.control(QStringLiteral("/vcm"), {{QStringLiteral("code"), QStringLiteral("00700.HK")}, {QStringLiteral("on"), false}});
    // The start is still among the kept records, so the end of the period is the second one.
    ASSERT_TRUE(watching.readUntil([&] { return watching.vcmPushes().size() == 2; }));
    EXPECT_EQ(watching.vcmPushes().last().calmperiodflag(), "N");

    // The connection watching another security heard nothing of it: the back end writes a push to
    // every subscriber before it goes on, so an answer asked now follows any push it was sent.
    other.ask(5, "init_again", PBRequest());
    // The request just above has an id of its own because "init" was answered when connecting:
    // that answer would be found at once and no waiting push would be read.
    EXPECT_TRUE(other.vcmPushes().isEmpty());
}

// A cooling-off needs the move its rule names: at 10:12 with 00700 where it stood five minutes
// before there is none; a trade 12 % above that price starts one of five minutes, its band 10 %
// either side of the price five minutes before (at 370.000: 333.000 to 407.000).
TEST_F(RelatedSecuritiesBackend, VcmCoolingOffComesOfATenPercentMoveOnly)
{
    // At this speed the market's clock all but stands still, so the start and end of the
    // cooling-off can be checked to the second below.
    backend.control(QStringLiteral("/market/clock"), {{QStringLiteral("time"), QStringLiteral("2026-12-16T10:12:00+08:00")},
                                                      {QStringLiteral("speed"), 0.0001}});
    RelatedConnection quote = connect(backend.quotePort());
    ASSERT_TRUE(quote.socket);
    HqQueryVcmTriggerDataRequest q;
    q.set_securitycode("00700.HK");
    q.set_datatype("10000");
    // Each call needs a new id, since a repeated one would return the state from before the trade.
    auto vcmNow = [&](const char* id) {
        return qv::QVAnyPacking::unpackAs<HqQueryVcmTirggerDataResponse>(quote.ask(10143, id, q).payload());
    };
    const auto still = vcmNow("vcm_still");
    ASSERT_TRUE(still);
    EXPECT_EQ(still->calmperiodflag(), "N") << "no move, no cooling-off";

    const double last = backend.controlGet(QStringLiteral("/market/quote?code=00700.HK")).value(u"last").toDouble();
    ASSERT_GT(last, 0);
    // Rounds to a multiple of 0.2 while staying clear of the 10 % limit: 369.4 x 1.12 = 413.728,
    // which is 2068.64 steps, rounded to 2069 and so 413.8, still 12 % up.
    const double up = std::round(last * 1.12 / 0.2) * 0.2;
    backend.control(QStringLiteral("/market/trade"), {{QStringLiteral("code"), QStringLiteral("00700.HK")}, {QStringLiteral("price"), up}});
    const auto moved = vcmNow("vcm_moved");
    ASSERT_TRUE(moved);
    ASSERT_EQ(moved->calmperiodflag(), "Y");
    const double reference = std::stod(moved->vcmreferenceprice());
    // The reference is an earlier price and not the last one before the trade, so the two may be
    // up to 2 % apart.
    EXPECT_NEAR(reference, last, last * 0.02) << "the price five minutes before";
    // The band is worked from the answer's own reference, not from the last price, so the 2 %
    // margin above does not add to this one. The 0.2 leaves room for rounding the limits.
    EXPECT_NEAR(std::stod(moved->vcmlowerprice()), reference * 0.9, 0.2);
    EXPECT_NEAR(std::stod(moved->vcmupperprice()), reference * 1.1, 0.2);
    EXPECT_EQ(moved->coolingoffstarttime(), "10:12:00");
    EXPECT_EQ(moved->coolingoffendtime(), "10:17:00");
}

TEST_F(RelatedSecuritiesBackend, BoardConstituentListsAnswerEveryMarketsBoards)
{
    RelatedConnection quote = connect(backend.quotePort());
    ASSERT_TRUE(quote.socket);
    // The types the related stock list opens with a board or index as issuer: a stock's industry
    // (its first 10007 board) and an index's constituents, in the three markets.
    struct Case {
        const char* market;
        const char* type;
        const char* stock;
        const char* dataType;
        // True when the code is itself the issuer of the list, so no board has to be looked up.
        bool index;
    };
    const Case cases[] = {
        {"HK", "7", "00700.HK", "10000", false}, {"US", "6", "AAPL", "20000", false},
        {"ASHARE", "3", "600519.SH", "30000", false}, {"HK", "4", "HSI.HK", "10001", true},
        {"US", "2", "SPX", "20001", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stock);
        // For an index this is already the issuer to ask for; for a stock it is replaced below.
        std::string board = c.stock;
        if (!c.index) {
            HqPublicQueryBelongBlockRequest belong;
            belong.set_securitycode(c.stock);
            belong.set_datatype(c.dataType);
            belong.set_infotype("1");
            belong.set_offset("0");
            belong.set_limit("100");
            const auto boards = qv::QVAnyPacking::unpackAs<HqBelongBlockBySecurityCodesResponse>(
                quote.ask(10007, std::string("belong_") + c.stock, belong).payload());
            ASSERT_TRUE(boards);
            // Emptied so that a stock without an industry stops at the assertion below. Otherwise
            // its own code would be sent as if it were a board.
            board.clear();
            for (const auto& vo : boards->data())
                if (vo.type() == "1") {
                    board = vo.industrycode();
                    break;
                }
            ASSERT_FALSE(board.empty());
        }
        const PBResponse answer = quote.askList(std::string("list_") + c.stock, c.market, c.type, board);
        EXPECT_EQ(answer.responsecode(), 0);
        const auto members = qv::QVAnyPacking::unpackAs<HqPublicQueryListResponse>(answer.payload());
        ASSERT_TRUE(members);
        EXPECT_GT(members->stockcode_size(), 1) << board;
        // An index is not one of its own constituents, so only a stock is looked for in the list.
        if (!c.index) {
            bool listed = false;
            for (const auto& s : members->stockcode())
                listed = listed || s.securitycode() == c.stock;
            EXPECT_TRUE(listed) << "the stock is among its industry's stocks";
        }
    }
}

// A security's boards are named in the language the terminal asks in: English names on an
// English screen, traditional ones on a traditional screen, the same boards in the same order.
TEST_F(RelatedSecuritiesBackend, ASecuritysBoardsAreNamedInTheLanguageAsked)
{
    RelatedConnection quote = connect(backend.quotePort());
    ASSERT_TRUE(quote.socket);
    // One such character is enough, so a name mixing Latin and Chinese counts as Chinese. The
    // letter test leaves out full-width punctuation, which also lies above 0x2e80.
    const auto han = [](const QString& s) {
        return std::any_of(s.cbegin(), s.cend(), [](QChar c) { return c.unicode() >= 0x2e80 && c.isLetter(); });
    };
    for (const auto& [stock, dataType] : {std::pair{"00700.HK", "10000"}, std::pair{"AAPL", "20000"}}) {
        SCOPED_TRACE(stock);
        QMap<QString, QList<std::pair<QString, QString>>> boards; // lang -> (code, name)
        for (const char* lang : {"zh_CN", "zh_HK", "en_US"}) {
            HqPublicQueryBelongBlockRequest belong;
            belong.set_securitycode(stock);
            belong.set_datatype(dataType);
            belong.set_infotype("1");
            belong.set_offset("0");
            belong.set_limit("100");
            // The language is the only field that differs between the three requests, so any
            // difference in the answers comes from it.
            belong.set_lang(lang);
            const auto answer = qv::QVAnyPacking::unpackAs<HqBelongBlockBySecurityCodesResponse>(
                quote.ask(10007, std::string("belong_") + stock + "_" + lang, belong).payload());
            ASSERT_TRUE(answer);
            for (const auto& vo : answer->data())
                boards[QString::fromLatin1(lang)] << std::pair{QString::fromStdString(vo.industrycode()),
                                                               QString::fromStdString(vo.industryname())};
        }
        const auto& cn = boards[QStringLiteral("zh_CN")];
        const auto& tw = boards[QStringLiteral("zh_HK")];
        const auto& en = boards[QStringLiteral("en_US")];
        ASSERT_GE(cn.size(), 2);
        // The loop below reads all three lists by one index, so their sizes have to agree before
        // it starts.
        ASSERT_EQ(tw.size(), cn.size());
        ASSERT_EQ(en.size(), cn.size());
        // Some names are written alike in both scripts, as 石油 is, so a difference cannot be asked
        // of each board. One that differs, as 银行 and 銀行 do, is enough.
        bool traditionalDiffers = false;
        for (qsizetype i = 0; i < cn.size(); ++i) {
            EXPECT_EQ(tw[i].first, cn[i].first);
            EXPECT_EQ(en[i].first, cn[i].first);
            EXPECT_TRUE(han(cn[i].second)) << cn[i].second.toStdString();
            EXPECT_FALSE(en[i].second.isEmpty());
            EXPECT_FALSE(han(en[i].second)) << en[i].second.toStdString();
            EXPECT_TRUE(han(tw[i].second)) << tw[i].second.toStdString();
            traditionalDiffers = traditionalDiffers || tw[i].second != cn[i].second;
        }
        EXPECT_TRUE(traditionalDiffers) << "no board is written in traditional characters";
    }
}

// The boards of a kind differ in their stocks: each concept takes tens of its market's own, and
// no industry is left without stocks.
// A firm whose name speaks of an industry of its market is in that industry: every bank in the
// banks' board, every carmaker in the carmakers' board (a solar firm no longer leads the banks).
TEST_F(RelatedSecuritiesBackend, FirmsAreInTheIndustryTheirNamesSpeakOf)
{
    // The expected firms are read from the back end's own data, so securities added there are
    // checked without changing this test.
    QFile file(qvtest::backendDataDir() + QStringLiteral("/securities.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
    // The file may be a bare array or an object that holds it under "securities".
    const QJsonArray securities = doc.isArray() ? doc.array() : doc.object().value(u"securities").toArray();
    QHash<QString, QString> nameOf;
    for (const QJsonValue& v : securities)
        nameOf.insert(v[u"code"].toString(), v[u"nameCn"].toString());
    RelatedConnection quote = connect(backend.quotePort());
    ASSERT_TRUE(quote.socket);
    struct Industry {
        const char* market;
        const char* board;
        const char* word; // every stock of the market whose name has it is in the board
    };
    // A board may appear more than once with different words, as BK1002 does for banks and
    // insurers. Each row is then checked on its own against the whole board.
    const Industry industries[] = {
        {"HK", "BK1002", "银行"},    {"HK", "BK1002", "保险"},    {"HK", "BK1003", "地产"}, {"HK", "BK1005", "石油"},
        {"HK", "BK1006", "电力"},    {"US", "BK2003", "银行"},    {"US", "BK2005", "汽车"}, {"US", "BK2001", "半导体"},
        {"ASHARE", "BK3001", "银行"}, {"ASHARE", "BK3002", "酒业"}, {"ASHARE", "BK3003", "半导体"},
        {"ASHARE", "BK3006", "汽车"}, {"ASHARE", "BK3006", "新能源"}, {"ASHARE", "BK3004", "保险"},
    };
    const QHash<QString, QString> stockType{{"HK", "10000"}, {"US", "20000"}, {"ASHARE", "30000"}};
    const QHash<QString, QByteArray> listType{{"HK", "7"}, {"US", "6"}, {"ASHARE", "3"}};
    // Numbers the request ids, because ids made from the board would repeat for boards listed
    // twice.
    int asked = 0;
    for (const Industry& industry : industries) {
        SCOPED_TRACE(std::string(industry.board) + " " + industry.word);
        // The pointer from constData belongs to a temporary that lives until this whole statement
        // ends, so it is valid throughout the call. Kept in a variable for later use it would
        // dangle.
        const PBResponse answer = quote.askList("industry_" + std::to_string(++asked), industry.market,
                                                listType.value(QLatin1String(industry.market)).constData(), industry.board);
        ASSERT_EQ(answer.responsecode(), 0);
        const auto codes = qv::QVAnyPacking::unpackAs<HqPublicQueryListResponse>(answer.payload());
        ASSERT_TRUE(codes);
        QSet<QString> members;
        for (const auto& c : codes->stockcode())
            members.insert(QString::fromStdString(c.securitycode()));
        int named = 0;
        for (const QJsonValue& v : securities) {
            // Passes over other markets, names without the word and securities of sub-type RIGHTS.
            // The check runs one way only: a board may also hold firms whose names do not have the
            // word.
            if (v[u"dataType"].toString() != stockType.value(QLatin1String(industry.market)) ||
                !v[u"nameCn"].toString().contains(QString::fromUtf8(industry.word)) || v[u"subType"].toString() == u"RIGHTS")
                continue;
            ++named;
            EXPECT_TRUE(members.contains(v[u"code"].toString()))
                << v[u"code"].toString().toStdString() << " " << v[u"nameCn"].toString().toStdString();
        }
        // A word that no name contains would pass without a single comparison, so at least one
        // match is required.
        EXPECT_GT(named, 0) << "the universe names no such firm";
    }
}

TEST_F(RelatedSecuritiesBackend, BoardsOfAKindHoldDifferentStocks)
{
    RelatedConnection quote = connect(backend.quotePort());
    ASSERT_TRUE(quote.socket);
    struct Kind {
        const char* market;
        const char* type;
        QStringList boards;
    };
    // Boards are compared only within their own row. A board of one row may hold the same stocks
    // as a board of another without failing.
    const Kind kinds[] = {
        {"HK", "7", {"BK1101", "BK1102", "BK1103", "BK1104", "BK1105", "BK1106"}},
        {"HK", "7", {"BK1001", "BK1002", "BK1003", "BK1004", "BK1005", "BK1006"}},
        {"US", "6", {"BK2101", "BK2102", "BK2103", "BK2104", "BK2105", "BK2106"}},
        {"US", "6", {"BK2001", "BK2002", "BK2003", "BK2004", "BK2005", "BK2006"}},
        {"ASHARE", "3", {"BK3101", "BK3102", "BK3103", "BK3104", "BK3105", "BK3106"}},
        {"ASHARE", "3", {"BK3001", "BK3002", "BK3003", "BK3004", "BK3005", "BK3006"}},
    };
    int asked = 0;
    for (const Kind& k : kinds) {
        // Starts empty for each kind and gathers the stock lists of the boards already asked for.
        QList<QStringList> members;
        for (const QString& board : k.boards) {
            SCOPED_TRACE(board.toStdString());
            const PBResponse answer = quote.askList("boards_" + std::to_string(++asked), k.market, k.type, board.toStdString());
            ASSERT_EQ(answer.responsecode(), 0);
            const auto codes = qv::QVAnyPacking::unpackAs<HqPublicQueryListResponse>(answer.payload());
            ASSERT_TRUE(codes);
            QStringList stocks;
            for (const auto& s : codes->stockcode())
                stocks << QString::fromStdString(s.securitycode());
            // The answers come ordered by change, so the same stocks could arrive in two different
            // orders. Sorting makes lists with the same stocks equal: B, A and A, B both become A,
            // B.
            stocks.sort();
            EXPECT_GT(stocks.size(), 1);
            // Whole lists are compared, so boards may share stocks and fail only when they hold
            // exactly the same ones.
            EXPECT_FALSE(members.contains(stocks)) << "another board of the kind holds the same stocks";
            members << stocks;
        }
    }
}
