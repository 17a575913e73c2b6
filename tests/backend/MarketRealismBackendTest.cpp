// The back end as a market: orders fill only while their market trades and only as far as the
// quoted volume reaches, an injected failure has no effect, a request type nobody serves fails and
// is listed, and the reference answers come from the universe, its invented firms and the
// simulated clock.
#include "backend/BackendServer.h"
#include "backend/accounts/OrderEngine.h"
#include "backend/config/ConfigBackend.h"
#include "backend/entitlement/EntitlementService.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/MarketCalendars.h"
#include "backend/market/OrderBook.h"
#include "backend/market/PriceHistory.h"
#include "backend/market/TradeQuoteHandlers.h"
#include "core/common/CommonTools.h"
#include "core/env/CipherSettings.h"
#include "core/socket/SocketFrameCodec.h"
#include "core/socket/SocketFrameReader.h"
#include "proto/QVAnyPacking.h"
#include "proto/basic_data.pb.h"
#include "proto/envelope.pb.h"
#include "proto/futures_trade.pb.h"
#include "proto/ipo.pb.h"
#include "proto/market_list.pb.h"
#include "proto/order_book_tick.pb.h"
#include "proto/member_settings.pb.h"
#include "proto/quote_snapshot.pb.h"
#include "proto/stock_account.pb.h"
#include "proto/stock_order.pb.h"
#include "proto/us_option.pb.h"
#include "proto/warrant_futures_quote.pb.h"
#include "tests/support/BackendProcess.h"
#include "tests/support/BackendServerFixture.h"
#include "tests/support/BuildPaths.h"

#include <QRegularExpression>
#include <QSet>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace backend;

namespace {

const QTimeZone kHongKong("Asia/Hong_Kong");
const QTimeZone kNewYork("America/New_York");

QDateTime hk(int y, int mo, int d, int h, int mi)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi), kHongKong);
}

QDateTime ny(int y, int mo, int d, int h, int mi)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi), kNewYork);
}

class MarketRealism : public qvtest::BackendServerFixture {
protected:
    std::unique_ptr<QTcpSocket> platform, quote;
    qv::SocketFrameReader platformReader, quoteReader;
    int nextId = 1;

    void SetUp() override
    {
        // A Saturday: every market is closed until a test moves the clock.
        // The clock is set before the market first moves, so that the days before are walked the same
        // way whatever the real time.
        ASSERT_NO_FATAL_FAILURE(startServerAt(hk(2026, 12, 19, 12, 0), 1, QStringLiteral("00700.HK")));
        platform = connectTo(server->ports().platform);
        quote = connectTo(server->ports().quote);
    }

    void TearDown() override
    {
        platform.reset();
        quote.reset();
        server.reset();
        qv::CipherSettings::resetForTesting();
    }

    OrderEngine& engine() { return server->orders(); }

    PBResponse ask(bool onQuote, int type, const google::protobuf::Message* payload)
    {
        QTcpSocket& s = onQuote ? *quote : *platform;
        qv::SocketFrameReader& reader = onQuote ? quoteReader : platformReader;
        const PBRequest r = request(type, "m_" + std::to_string(nextId++), "sid-1", payload);
        const PBResponse out = exchange(s, reader, r);
        EXPECT_EQ(out.requestid(), r.requestid());
        return out;
    }

    // The order imbalance of the ten levels the book answer gives (of a US session when asked):
    // (bid - ask) / (bid + ask) x 100 and the number of bid levels.
    std::pair<double, int> tenLevelImbalance(const std::string& code, int session = 0)
    {
        HqRealTimeQueryTenLevelRequest bookReq;
        bookReq.set_securitycode(code);
        if (session != 0)
            bookReq.set_mkttmtype(session);
        const auto levels = payloadOf<HqLevelListDataResponse>(ask(true, HqRealTimeQueryTenLevelRequestMsgType, &bookReq));
        double bid = 0, ask10 = 0;
        for (const auto& l : levels.data().bidlevellist())
            bid += QString::fromStdString(l.aggregatequantity()).toDouble();
        for (const auto& l : levels.data().asklevellist())
            ask10 += QString::fromStdString(l.aggregatequantity()).toDouble();
        EXPECT_GT(bid + ask10, 0);
        return {bid + ask10 > 0 ? (bid - ask10) / (bid + ask10) * 100 : 0, levels.data().bidlevellist_size()};
    }

    // The ratio the basic data and the trading-time pull show.
    QList<double> shownImbalances(const std::string& code, const char* dataType)
    {
        HqBasicDataQueryBasicRequest basicReq;
        basicReq.set_securitycode(code);
        basicReq.set_datatype(dataType);
        HqBasicDataPullDataRequest pullReq;
        pullReq.set_securitycode(code);
        pullReq.set_datatype(dataType);
        const auto basic = payloadOf<HqQueryBasicResponse>(ask(true, HqBasicDataQueryBasicRequestMsgType, &basicReq));
        const auto pull = payloadOf<HqPullBasicDataResponse>(ask(true, HqBasicDataPullDataRequestMsgType, &pullReq));
        QList<double> out;
        for (const std::string& shown : {basic.data().entrustratio(), pull.data().entrustratio()})
            out << QString::fromStdString(shown).remove(u'%').toDouble();
        return out;
    }

    void tradeLogin()
    {
        ASSERT_NO_FATAL_FAILURE(openMemberSession(QStringLiteral("sid-1")));
        StockLoginRequest login;
        ASSERT_TRUE(tradeLoginRequest(&login));
        ASSERT_EQ(ask(false, 13, &login).responsecode(), 0);
    }

    QString place(const char* code, const char* price, const char* quantity, const char* side = "1",
                  const char* type = "2", int session = 0)
    {
        QString id;
        const auto r = engine().place(QStringLiteral("80000001"),
                                      {QString::fromLatin1(code), QString::fromLatin1(price),
                                       QString::fromLatin1(quantity), QString::fromLatin1(side),
                                       QString::fromLatin1(type), {}, session},
                                      &id);
        EXPECT_TRUE(r.ok()) << r.message.toStdString();
        return id;
    }
};

TEST_F(MarketRealism, AnInjectedFailureStandsForTheWholeAnswerAndPlacesNoOrder)
{
    tradeLogin();
    live()->setTime(hk(2026, 12, 16, 10, 0));
    const double frozen = server->accounts().findByMember(QStringLiteral("80000001"))->frozenCash.value(QStringLiteral("HKD"));
    StockEntrustRequest order;
    order.set_stockcode("00700.HK");
    order.set_entrustprice("250");
    order.set_entrustamount("100");
    order.set_entrustbs("1");
    order.set_entrusttype("2");
    order.set_exchangetype("K");
    server->sockets().setNextCode(SocketService::Platform, 17, 30777, QStringLiteral("refused"));
    const PBResponse refused = ask(false, 17, &order);
    EXPECT_EQ(refused.responsecode(), 30777);
    EXPECT_EQ(refused.responsemsg(), "refused");
    EXPECT_TRUE(engine().orders().isEmpty());
    EXPECT_DOUBLE_EQ(server->accounts().findByMember(QStringLiteral("80000001"))->frozenCash.value(QStringLiteral("HKD")),
                     frozen);
    // The injection was used up: the same order now goes through.
    EXPECT_EQ(ask(false, 17, &order).responsecode(), 0);
    EXPECT_EQ(engine().orders().size(), 1);
}

TEST_F(MarketRealism, ARequestTypeWithoutHandlerFailsAndIsListed)
{
    ASSERT_FALSE(server->sockets().hasHandler(IPOFundRequestMsgType));
    const PBResponse r = ask(true, IPOFundRequestMsgType, nullptr);
    EXPECT_EQ(r.responsecode(), SocketService::kNoHandler);
    EXPECT_NE(r.responsemsg().find(std::to_string(int(IPOFundRequestMsgType))), std::string::npos);
    ask(true, IPOFundRequestMsgType, nullptr);
    const QJsonArray unhandled = server->sockets().unhandledRequests().value(u"unhandled").toArray();
    ASSERT_EQ(unhandled.size(), 1);
    EXPECT_EQ(unhandled.at(0).toObject().value(u"requestMsgType").toInt(), int(IPOFundRequestMsgType));
    EXPECT_EQ(unhandled.at(0).toObject().value(u"count").toInt(), 2);
    // A handled type is not listed; clearing the log forgets the list.
    ask(true, HqCurrentTradeStatusRequestMsgType, nullptr);
    EXPECT_EQ(server->sockets().unhandledRequests().value(u"unhandled").toArray().size(), 1);
    server->sockets().clearLog();
    EXPECT_TRUE(server->sockets().unhandledRequests().value(u"unhandled").toArray().isEmpty());
}

TEST_F(MarketRealism, OrdersTradeOnlyInTheSessionsOfTheirMarketAndOrder)
{
    struct Case {
        const char* what;
        QDateTime at;
        int market;
        int sessionType;
        bool trades;
    } cases[] = {
        {"HK morning", hk(2026, 12, 16, 10, 0), 0, 0, true},
        {"HK lunch break", hk(2026, 12, 16, 12, 30), 0, 0, false},
        {"HK after the close", hk(2026, 12, 16, 16, 5), 0, 0, false},
        {"HK Saturday", hk(2026, 12, 19, 10, 0), 0, 0, false},
        {"A-share afternoon", hk(2026, 12, 16, 14, 0), 1, 0, true},
        {"A-share after 15:00", hk(2026, 12, 16, 15, 30), 1, 0, false},
        {"US regular, regular-only order", ny(2026, 12, 16, 10, 0), 2, 0, true},
        {"US pre-market, regular-only order", ny(2026, 12, 16, 8, 0), 2, 0, false},
        {"US pre-market, extended-hours order", ny(2026, 12, 16, 8, 0), 2, 1, true},
        {"US after-hours, extended-hours order", ny(2026, 12, 16, 17, 0), 2, 1, true},
        {"US regular, extended-hours order", ny(2026, 12, 16, 11, 0), 2, 1, true},
        {"US overnight, extended-hours order", ny(2026, 12, 16, 22, 0), 2, 1, false},
        {"US overnight, overnight order", ny(2026, 12, 16, 22, 0), 2, 3, true},
        {"US regular, overnight order", ny(2026, 12, 16, 11, 0), 2, 3, false},
    };
    for (const Case& c : cases) {
        live()->setTime(c.at);
        SimOrder o;
        o.market = c.market;
        o.sessionType = c.sessionType;
        EXPECT_EQ(engine().tradesNow(o), c.trades) << c.what;
    }
}

TEST_F(MarketRealism, AnOrderPlacedWhileClosedRestsAndFillsWhenTheMarketOpens)
{
    engine().setPriceOverride(QStringLiteral("00700.HK"), 300);
    live()->setTime(hk(2026, 12, 16, 8, 0)); // Wednesday before the open
    const QString id = place("00700.HK", "305", "200");
    engine().match();
    EXPECT_EQ(engine().find(id)->status, QStringLiteral("2"));
    EXPECT_EQ(engine().find(id)->filled, 0);
    // Lunch break: still nothing.
    live()->setTime(hk(2026, 12, 16, 12, 10));
    engine().match();
    EXPECT_EQ(engine().find(id)->filled, 0);
    // The afternoon session opens on the simulated clock: the resting order fills.
    live()->setTime(hk(2026, 12, 16, 12, 59));
    live()->setSpeed(60);
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine().find(id)->status == u"8"; }, qvtest::deadlineMs(8000)));
    EXPECT_EQ(engine().find(id)->filled, 200);
    EXPECT_GE(engine().find(id)->created.toMSecsSinceEpoch(), hk(2026, 12, 16, 8, 0).toMSecsSinceEpoch());
    EXPECT_LT(engine().find(id)->created.toMSecsSinceEpoch(), hk(2026, 12, 16, 8, 1).toMSecsSinceEpoch());
}

TEST_F(MarketRealism, ALargeOrderFillsPartByPartInLotsAsTheBookIsQuotedAnew)
{
    // A thinly traded listing (the rights issue, board lot 2000): its book offers a few lots at a
    // time (a large cap's book takes such an order at once).
    const QString code = QStringLiteral("02978.HK");
    engine().setPriceOverride(code, 0.85);
    live()->setTime(hk(2026, 12, 16, 10, 0));
    live()->setSpeed(1);
    QList<std::pair<QString, qint64>> deals; // status and amount of every deal announced
    QObject::connect(&engine(), &OrderEngine::orderChanged, server.get(),
                     [&](const SimOrder& o, qint64 amount, double) {
                         if (amount > 0)
                             deals.append({o.status, amount});
                     });
    const qint64 offered = live()->quote(code)->askVol;
    ASSERT_GT(offered, 0);
    ASSERT_LT(offered, 50000);
    const QString id = place("02978.HK", "0.9", "50000");
    // The first fill takes what the book offers, no more.
    EXPECT_EQ(engine().find(id)->filled, offered);
    EXPECT_EQ(engine().find(id)->status, QStringLiteral("7"));
    // Matching again against the same quote adds nothing.
    engine().match();
    EXPECT_EQ(engine().find(id)->filled, offered);
    // Each new quote of the book fills more, in whole lots, until the order is done.
    for (int i = 0; i < 200 && engine().find(id)->isOpen(); ++i) {
        const qint64 before = engine().find(id)->filled;
        live()->trade(code);
        const qint64 ask = live()->quote(code)->askVol;
        engine().match();
        EXPECT_EQ(engine().find(id)->filled - before, std::min(ask, 50000 - before));
    }
    const SimOrder* o = engine().find(id);
    EXPECT_EQ(o->status, QStringLiteral("8"));
    EXPECT_EQ(o->filled, 50000);
    // Every deal was announced: part fills with status 7, the last with 8, amounts adding up.
    qint64 dealt = 0;
    for (const auto& [status, amount] : deals) {
        EXPECT_EQ(amount % 2000, 0);
        dealt += amount;
        EXPECT_EQ(status, dealt < 50000 ? QStringLiteral("7") : QStringLiteral("8"));
    }
    EXPECT_EQ(dealt, 50000);
    EXPECT_GT(deals.size(), 1);
}

TEST_F(MarketRealism, GreyMarketAndComingListingsFollowTheCalendarAndClock)
{
    EntitlementService* calendars = tradequotes::entitlementsOf(*server);
    ASSERT_TRUE(calendars);
    const SimulatedMarket& market = server->market();
    struct Case {
        QDateTime at;
        QStringList codes;
        const char* status;
    } cases[] = {
        {hk(2026, 12, 16, 10, 0), {QStringLiteral("02598.HK")}, "8"}, // listing Thursday: grey market today
        {hk(2026, 12, 16, 17, 0), {QStringLiteral("02598.HK")}, "7"},
        {hk(2026, 12, 16, 19, 0), {QStringLiteral("02598.HK")}, "9"},
        {hk(2026, 12, 19, 17, 0), {}, "9"}, // Saturday: no grey market
    };
    for (const Case& c : cases) {
        const ConfigBackendGreyMarket grey = configBackendGreyMarket(market, *calendars, c.at);
        EXPECT_EQ(grey.codes, c.codes) << c.at.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(grey.status, QString::fromLatin1(c.status)) << c.at.toString(Qt::ISODate).toStdString();
    }

    // The grey-market list and the US listings over the quote connection, on the simulated clock.
    live()->setTime(hk(2026, 12, 16, 17, 0));
    const auto greyAnswer = payloadOf<HqPublicQueryPreIpoListResponse>(ask(true, HqPublicQueryPreIpoListRequestMsgType, nullptr));
    ASSERT_EQ(greyAnswer.securitycode_size(), 1);
    EXPECT_EQ(greyAnswer.securitycode(0), "02598.HK");
    EXPECT_EQ(greyAnswer.tradestatus(), "7");
    HqQueryIpoStockListRequest usRequest;
    usRequest.set_datatype("20000");
    const auto us = payloadOf<HqQueryIpoStockListResponse>(ask(true, HqQueryIpoStockListRequestMsgType, &usRequest));
    ASSERT_EQ(us.data_size(), 2);
    // New York is on Wednesday morning: the 2nd and 5th trading days after it.
    EXPECT_EQ(us.data(0).securitycode(), "HZBX");
    EXPECT_EQ(us.data(0).listingdate(), "20261218");
    EXPECT_EQ(us.data(0).lowprice(), "17.00");
    EXPECT_EQ(us.data(0).highpirce(), "19.00");
    EXPECT_EQ(us.data(0).shares(), "8000000");
    EXPECT_EQ(us.data(1).securitycode(), "PKNR");
    EXPECT_EQ(us.data(1).listingdate(), "20261223");
    for (const auto& d : us.data())
        EXPECT_TRUE(market.find(QString::fromStdString(d.securitycode()))) << d.securitycode();
}

TEST_F(MarketRealism, UsMarketTimeTypeFollowsTheSimulatedClock)
{
    struct Case {
        QDateTime at;
        const char* overnightFlag;
        int type;
    } cases[] = {
        {ny(2026, 12, 16, 8, 0), "1", -1},   {ny(2026, 12, 16, 10, 0), "1", 1}, {ny(2026, 12, 16, 17, 0), "1", -2},
        {ny(2026, 12, 16, 22, 0), "1", -3},  {ny(2026, 12, 16, 22, 0), "0", 9}, {ny(2026, 12, 19, 12, 0), "1", 9},
    };
    for (const Case& c : cases) {
        live()->setTime(c.at);
        HqCurrentTradeStatusRequest request;
        request.set_datatype("20000");
        request.set_overnightflag(c.overnightFlag);
        const auto answer = payloadOf<HqCurrentTradeStatusResponse>(ask(true, HqCurrentTradeStatusRequestMsgType, &request));
        EXPECT_EQ(answer.data().mkttmtype(), c.type) << c.at.toString(Qt::ISODate).toStdString();
        EXPECT_NEAR(double(answer.data().systime()), double(c.at.toMSecsSinceEpoch()), 60000.0);
    }
}

TEST_F(MarketRealism, FirmsAreTheInventedOnesOfTheReferenceData)
{
    const ReferenceData& ref = server->reference();
    ASSERT_GE(ref.brokers().size(), 5);
    ASSERT_GE(ref.warrantIssuers().size(), 2);
    ASSERT_GE(ref.ipoSponsors().size(), 2);

    // 80 and 10042 list every seat, each with the names and the broker code of its broker; every
    // broker trades under several four-digit seats, and one broker is the house broker.
    const auto seats = payloadOf<HqBasicDataQueryCurrentSehkEpResponse>(ask(true, HqBasicDataQueryCurrentSehkEpRequestMsgType, nullptr));
    ASSERT_EQ(seats.data_size(), ref.seats().size());
    QHash<QString, QStringList> seatsOfBroker;
    QSet<QString> seatCodes;
    for (const auto& v : seats.data()) {
        const QString code = QString::fromStdString(v.code());
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9]{4}$")).match(code).hasMatch()) << v.code();
        EXPECT_FALSE(seatCodes.contains(code)) << "seat listed twice: " << v.code();
        seatCodes.insert(code);
        const QString brokerCode = QString::fromStdString(v.brokercode());
        const auto broker = std::find_if(ref.brokers().begin(), ref.brokers().end(),
                                         [&](const ReferenceData::Firm& b) { return b.code == brokerCode; });
        ASSERT_NE(broker, ref.brokers().end()) << v.brokercode();
        EXPECT_EQ(QString::fromStdString(v.name()), broker->nameCn);
        EXPECT_EQ(QString::fromStdString(v.nametd()), broker->nameTw);
        EXPECT_EQ(QString::fromStdString(v.nameen()), broker->nameEn);
        EXPECT_EQ(QString::fromStdString(v.cnspellabbr()), broker->cnSpellAbbr);
        seatsOfBroker[brokerCode] << code;
    }
    ASSERT_EQ(seatsOfBroker.size(), ref.brokers().size());
    for (const ReferenceData::Firm& b : ref.brokers()) {
        EXPECT_GE(seatsOfBroker.value(b.code).size(), 2) << b.code.toStdString();
        EXPECT_TRUE(seatsOfBroker.value(b.code).contains(b.code)) << "the broker code is its main seat";
    }
    ASSERT_NE(ref.houseBroker(), nullptr);
    EXPECT_EQ(std::count_if(ref.brokers().begin(), ref.brokers().end(), [](const auto& b) { return b.house; }), 1);
    const auto grey = payloadOf<HqBasicDataQueryCurrentSehkEpResponse>(ask(true, HqBasicDataQueryCurrentPreIpoEpRequestMsgType, nullptr));
    ASSERT_GT(grey.data_size(), 0);
    ASSERT_LT(grey.data_size(), seats.data_size());
    qsizetype greySeats = 0;
    for (const ReferenceData::Firm& b : ref.greyMarketBrokers())
        greySeats += seatsOfBroker.value(b.code).size();
    EXPECT_EQ(grey.data_size(), greySeats);
    for (const auto& v : grey.data())
        EXPECT_TRUE(seatsOfBroker.value(QString::fromStdString(v.brokercode())).contains(QString::fromStdString(v.code())));

    HqQueryIpoSponsorRequest english;
    english.set_lang("en_US");
    const auto sponsors = payloadOf<HqQueryIpoSponsorResponse>(ask(true, HqQueryIpoSponsorRequestMsgType, &english));
    ASSERT_EQ(sponsors.sponsordata_size(), ref.ipoSponsors().size());
    EXPECT_EQ(QString::fromStdString(sponsors.sponsordata(0).sponsorname()), ref.ipoSponsors().first().nameEn);
    EXPECT_EQ(QString::fromStdString(sponsors.sponsordata(0).cnspell()), ref.ipoSponsors().first().cnSpell);

    // Every warrant and CBBC of the universe is issued by one of the listed issuers, by name.
    const auto issuers = payloadOf<HqPublicQueryWarrantIssuerListResponse>(ask(true, HqPublicQueryWarrantIssuerListRequestMsgType, nullptr));
    ASSERT_EQ(issuers.data_size(), ref.warrantIssuers().size());
    int derivatives = 0;
    for (const SimSecurity& s : server->market().securities()) {
        if (s.dataType != u"10003" && s.dataType != u"10004" && s.dataType != u"10016")
            continue;
        ++derivatives;
        bool known = false;
        for (const auto& i : issuers.data())
            known = known || (s.nameCn.contains(QString::fromStdString(i.shortname()))
                              && s.nameEn.contains(u' ' + QString::fromStdString(i.code()) + u' '));
        EXPECT_TRUE(known) << s.code.toStdString() << " " << s.nameCn.toStdString();
    }
    EXPECT_GT(derivatives, 20);
}

TEST_F(MarketRealism, OptionUnderlyingsAndTheOvernightListComeFromTheUniverse)
{
    const auto parents = payloadOf<HqUsOptionParentCodeResponse>(ask(true, HqUsOptionParentCodeRequestMsgType, nullptr));
    QStringList codes;
    for (const auto& c : parents.parentcode())
        codes << QString::fromStdString(c);
    // The universe's fixed option rows, then the day's chains (BABA has a chain, no fixed rows).
    EXPECT_EQ(codes, (QStringList{QStringLiteral("AAPL"), QStringLiteral("TSLA"), QStringLiteral("NVDA"),
                                  QStringLiteral("SPY"), QStringLiteral("BABA")}));
    HqStockListRequest fresh;
    const auto night = payloadOf<HqStockListResponse>(ask(true, HqStockListRequestMsgType, &fresh));
    int eligible = 0;
    for (const SimSecurity& sec : server->market().securities())
        eligible += tradequotes::tradesUsExtendedHours(sec) ? 1 : 0;
    ASSERT_EQ(night.stockcode_size(), eligible);
    EXPECT_EQ(night.totalcount(), std::to_string(eligible));
    for (const auto& v : night.stockcode())
        EXPECT_TRUE(tradequotes::tradesUsExtendedHours(*server->market().find(QString::fromStdString(v.securitycode()))))
            << v.securitycode();
    // A client holding the current version gets no list again.
    HqStockListRequest current;
    current.set_version(night.version());
    EXPECT_EQ(payloadOf<HqStockListResponse>(ask(true, HqStockListRequestMsgType, &current)).stockcode_size(), 0);
}

TEST_F(MarketRealism, FuturesProductsCarryTheirContractSizesAndMonths)
{
    live()->setTime(hk(2026, 12, 16, 10, 0));
    SpTradeQueryProductInfoRequest request;
    for (const char* code : {"HSI2612", "MHImain", "MCH2703", "00700.HK"})
        request.add_stockcode(code);
    const auto info = payloadOf<SpTradeQueryProductInfoResponse>(ask(false, SpTradeQueryProductInfoRequestMsgType, &request));
    ASSERT_EQ(info.fundinfo_size(), 3); // a stock is not a futures product
    struct Expect {
        const char* instrument;
        const char* size;
        const char* expiry;
    // A main code's month is its front month, December's.
    } expected[] = {{"HSI", "50", "20261230"}, {"MHI", "10", "20261230"}, {"MCH", "10", "20270330"}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(info.fundinfo(i).instcode(), expected[i].instrument);
        EXPECT_EQ(info.fundinfo(i).contractsize(), expected[i].size);
        EXPECT_EQ(info.fundinfo(i).expirydate(), expected[i].expiry) << info.fundinfo(i).prodcode();
        EXPECT_EQ(info.fundinfo(i).lotsize(), 1);
    }
}

TEST_F(MarketRealism, RiskRemindersListTheUniversesDerivativesUntilTheMemberStoresItsOwn)
{
    const auto defaults = payloadOf<DerivativesRiskRemindGetResponse>(ask(false, DerivativesRiskRemindGetRequestMsgType, nullptr));
    ASSERT_EQ(defaults.options_size(), 3);
    EXPECT_EQ(defaults.options(0).optiontype(), "1");
    EXPECT_EQ(defaults.options(1).optiontype(), "2");
    EXPECT_EQ(defaults.options(2).optiontype(), "3");
    DerivativesRiskRemindSetRequest set;
    RiskRemindOption* o = set.add_options();
    o->set_optiontype("2");
    o->set_checked("0");
    o->set_optionvalue("8");
    set.set_remindfrequencytype("2");
    const PBResponse stored = ask(false, DerivativesRiskRemindSetRequestMsgType, &set);
    ASSERT_EQ(stored.responsecode(), 0);
    EXPECT_TRUE(payloadOf<CommonBoolResponse>(stored).success());
    const auto back = payloadOf<DerivativesRiskRemindGetResponse>(ask(false, DerivativesRiskRemindGetRequestMsgType, nullptr));
    ASSERT_EQ(back.options_size(), 1);
    EXPECT_EQ(back.options(0).optionvalue(), "8");
    EXPECT_EQ(back.options(0).checked(), "0");
    EXPECT_EQ(back.remindfrequencytype(), "2");
}

TEST_F(MarketRealism, RankingListsShowTheLiveMarketsPrices)
{
    // The lunch break: no market trades on its own while the answer is awaited, so the quote read
    // afterwards is the one the answer was made from.
    live()->setTime(hk(2026, 12, 16, 12, 10));
    live()->trade(QStringLiteral("00700.HK"), 5);
    HqPublicQueryAllListRequest request;
    request.set_listtype("0");
    request.set_key("highAndLowLimited");
    request.set_order("DESC");
    request.set_offset("0");
    request.set_limit("200");
    const auto list = payloadOf<HqDetailBySecurityCodesResponse>(ask(true, HqPublicQueryAllListRequestMsgType, &request));
    bool seen = false;
    for (const auto& d : list.data()) {
        if (d.securitycode() != "00700.HK")
            continue;
        seen = true;
        const LiveQuote* q = live()->quote(QStringLiteral("00700.HK"));
        EXPECT_NEAR(QString::fromStdString(d.lastprice()).toDouble(), q->last, 1e-6);
        EXPECT_NEAR(QString::fromStdString(d.precloseprice()).toDouble(), q->preClose, 1e-6);
        EXPECT_EQ(QString::fromStdString(d.highandlowlimited()),
                  QString::number((q->last - q->preClose) / q->preClose * 100, 'f', 2));
    }
    EXPECT_TRUE(seen);

    // The US boards and the China concept list are the universe's own listings.
    struct Board {
        const char* type;
        const char* member;
        const char* outsider;
    } boards[] = {{"1", "AAPL", "JPM"}, {"2", "JPM", "AAPL"}, {"3", "GE", "MSFT"}};
    for (const Board& b : boards) {
        HqPublicQueryUsMarketBlockRequest board;
        board.set_markettype(b.type);
        board.set_key("highAndLowLimited");
        board.set_order("DESC");
        board.set_offset("0");
        board.set_limit("100");
        QStringList codes;
        const auto answer = payloadOf<HqDetailBySecurityCodesResponse>(ask(true, 56, &board));
        for (const auto& d : answer.data()) {
            codes << QString::fromStdString(d.securitycode());
            EXPECT_EQ(server->market().find(codes.last())->usBoard, QString::fromLatin1(b.type));
        }
        EXPECT_TRUE(codes.contains(QLatin1String(b.member))) << b.type;
        EXPECT_FALSE(codes.contains(QLatin1String(b.outsider))) << b.type;
    }
    HqPublicQueryChinaConceptRequest conceptRequest;
    conceptRequest.set_key("highAndLowLimited");
    conceptRequest.set_order("DESC");
    conceptRequest.set_offset("0");
    conceptRequest.set_limit("100");
    int chinaConcept = 0;
    for (const SimSecurity& sec : server->market().securities())
        chinaConcept += sec.chinaConcept ? 1 : 0;
    const auto listed = payloadOf<HqDetailBySecurityCodesResponse>(ask(true, 55, &conceptRequest));
    EXPECT_EQ(listed.data_size(), chinaConcept);
    for (const auto& d : listed.data())
        EXPECT_TRUE(server->market().find(QString::fromStdString(d.securitycode()))->chinaConcept) << d.securitycode();
}

// After the close the five-minute speeds stand as they were at the last trades, as an
// exchange's do, instead of falling to nothing; they do not change while the market is shut.
// (Before, every speed read 0.00 from five minutes after the close.)
TEST_F(MarketRealism, FiveMinuteSpeedsStandAfterTheClose)
{
    live()->setTime(hk(2026, 12, 16, 17, 0));
    const auto speeds = [this] {
        HqPublicQueryAllListRequest request;
        request.set_listtype("0");
        request.set_key("speed");
        request.set_order("DESC");
        request.set_offset("0");
        request.set_limit("200");
        QMap<QString, QString> out;
        const auto list = payloadOf<HqDetailBySecurityCodesResponse>(ask(true, HqPublicQueryAllListRequestMsgType, &request));
        for (const auto& d : list.data())
            out.insert(QString::fromStdString(d.securitycode()), QString::fromStdString(d.speed()));
        return out;
    };
    const QMap<QString, QString> atFive = speeds();
    int moved = 0;
    for (const QString& v : atFive)
        moved += v.toDouble() != 0 ? 1 : 0;
    EXPECT_GE(moved, atFive.size() / 4) << "of " << atFive.size();
    live()->setTime(hk(2026, 12, 16, 18, 30));
    const QMap<QString, QString> later = speeds();
    QStringList changed;
    // (Coming listings trade in the grey market until 18:30.)
    for (auto it = atFive.cbegin(); it != atFive.cend(); ++it)
        if (!server->market().find(it.key())->coming && later.value(it.key()) != it.value())
            changed << it.key() + u' ' + it.value() + QStringLiteral(" -> ") + later.value(it.key());
    EXPECT_TRUE(changed.isEmpty()) << changed.join(u',').toStdString();
}

// Volume ratios of the Hong Kong stocks, in the session and after the close, on a day the back
// end replayed from its open (only its last minutes have ticks): in the session they stand about
// the day's average pace, after the close they stand as they were at the last trades.
// (Before, they read 0.00 on every row after the close, and in the session they measured the last
// five minutes against the whole day's volume, as if it had traded in those minutes only.)
TEST_F(MarketRealism, VolumeRatiosFollowTheDaysPaceAndStandAfterTheClose)
{
    const auto ratios = [this] {
        HqPublicQueryAllListRequest request;
        request.set_listtype("0");
        request.set_key("relativeRatio");
        request.set_order("DESC");
        request.set_offset("0");
        request.set_limit("200");
        QMap<QString, double> out;
        const auto list = payloadOf<HqDetailBySecurityCodesResponse>(ask(true, HqPublicQueryAllListRequestMsgType, &request));
        for (const auto& d : list.data()) {
            const QString code = QString::fromStdString(d.securitycode());
            const LiveQuote* q = live()->quote(code);
            if (q && q->volume > 0 && !server->market().find(code)->coming)
                out.insert(code, QString::fromStdString(d.relativeratio()).toDouble());
        }
        return out;
    };
    const auto median = [](QList<double> v) {
        std::sort(v.begin(), v.end());
        return v.isEmpty() ? 0.0 : v.at(v.size() / 2);
    };
    live()->setTime(hk(2026, 12, 16, 11, 0));
    const QMap<QString, double> morning = ratios();
    ASSERT_GE(morning.size(), 20);
    EXPECT_GT(median(morning.values()), 0.3);
    EXPECT_LT(median(morning.values()), 3.0);

    live()->setTime(hk(2026, 12, 17, 17, 0));
    const QMap<QString, double> atFive = ratios();
    ASSERT_GE(atFive.size(), 20);
    int zero = 0;
    for (const double v : atFive)
        zero += v == 0 ? 1 : 0;
    EXPECT_LE(zero, atFive.size() / 4) << "of " << atFive.size();
    EXPECT_GT(median(atFive.values()), 0.3);
    live()->setTime(hk(2026, 12, 17, 18, 30));
    EXPECT_EQ(ratios(), atFive);
}

// Past days' minutes in every market: they make up exactly their day bar, move with the stock's
// own volatility (not a tick or so off a straight line), trade most at the open and the close,
// and are the same every time for one seed.
TEST_F(MarketRealism, PastDaysMinutesMakeUpTheirDayBarWithTheStocksOwnMovesAndVolume)
{
    PriceHistory history(*live(), tradequotes::entitlementsOf(*server));
    PriceHistory again(*live(), tradequotes::entitlementsOf(*server));
    struct Case {
        const char* code;
        int minutes; // regular-session minutes of its market, a future's of its own sessions
    };
    // (The A50 future: 16:45-05:15 the evening before and 09:00-16:30.)
    for (const Case& c : {Case{"00700.HK", 330}, Case{"AAPL", 390}, Case{"600519.SH", 240}, Case{"01810.HK", 330}, Case{"CNmain", 1200}}) {
        SCOPED_TRACE(c.code);
        const SimSecurity* sec = server->market().find(QString::fromLatin1(c.code));
        ASSERT_TRUE(sec);
        const QList<HistoryBar> days = history.dayBars(*sec);
        ASSERT_GT(days.size(), 60);
        double ratioSum = 0;
        int ratioDays = 0;
        double openVolume = 0, middleVolume = 0, closeVolume = 0;
        int checked = 0;
        for (qsizetype d = days.size() - 45; d < days.size(); ++d) {
            const HistoryBar& day = days[d];
            if (day.date >= history.today(*sec))
                continue;
            SCOPED_TRACE(day.date.toString(Qt::ISODate).toStdString());
            const QList<HistoryBar> minutes = history.dayMinutes(*sec, day.date);
            // A half day (the day after Thanksgiving in New York, Christmas Eve) trades its
            // early hours only.
            if (marketcalendars::isHalfDay(marketcalendars::calendarOfSecurity(*sec), day.date)) {
                ASSERT_GT(minutes.size(), 60);
                ASSERT_LT(minutes.size(), c.minutes);
            } else {
                ASSERT_EQ(minutes.size(), c.minutes);
            }
            ++checked;
            double high = minutes.first().high, low = minutes.first().low;
            qint64 volume = 0;
            for (const HistoryBar& m : minutes) {
                EXPECT_LE(m.low, std::min(m.open, m.close));
                EXPECT_GE(m.high, std::max(m.open, m.close));
                high = std::max(high, m.high);
                low = std::min(low, m.low);
                volume += m.volume;
            }
            EXPECT_DOUBLE_EQ(minutes.first().open, day.open);
            EXPECT_DOUBLE_EQ(high, day.high);
            EXPECT_DOUBLE_EQ(low, day.low);
            EXPECT_DOUBLE_EQ(minutes.last().close, day.close);
            EXPECT_EQ(volume, day.volume);

            const QList<HistoryBar> repeated = again.dayMinutes(*sec, day.date);
            ASSERT_EQ(repeated.size(), minutes.size());
            for (qsizetype i = 0; i < minutes.size(); ++i) {
                EXPECT_EQ(repeated[i].close, minutes[i].close);
                EXPECT_EQ(repeated[i].volume, minutes[i].volume);
            }

            // The spread of minute returns over the day against the day's range.
            const double range = (day.high - day.low) / day.preClose;
            if (day.high - day.low > 8 * LiveMarket::tickStep(sec->market, day.close)) {
                double sum = 0, squares = 0;
                double before = day.open;
                for (const HistoryBar& m : minutes) {
                    const double r = std::log(m.close / before);
                    sum += r;
                    squares += r * r;
                    before = m.close;
                }
                const double n = double(minutes.size());
                const double sd = std::sqrt(std::max(0.0, squares / n - (sum / n) * (sum / n)));
                ratioSum += sd * std::sqrt(n) / range;
                ++ratioDays;
            }
            // A quiet spell: an hour or so before the middle of the day, away from every break.
            const qsizetype quiet = minutes.size() / 2 - 60;
            for (qsizetype i = 0; i < 20; ++i) {
                openVolume += double(minutes[i].volume);
                closeVolume += double(minutes[minutes.size() - 1 - i].volume);
                middleVolume += double(minutes[quiet + i].volume);
            }
        }
        ASSERT_GT(checked, 30);
        ASSERT_GT(ratioDays, 10);
        const double ratio = ratioSum / ratioDays;
        EXPECT_GT(ratio, 0.4) << "minute moves far smaller than the day's range";
        EXPECT_LT(ratio, 3.0) << "minute moves far larger than the day's range";
        EXPECT_GT(openVolume, 1.8 * middleVolume);
        EXPECT_GT(closeVolume, 1.4 * middleVolume);
    }
}

// The minute K-line request's limit counts trading days: a page of five-minute bars is ten whole
// days (66 bars a Hong Kong day), the next page back the ten before it, and a one-minute page two
// days; without the day count the limit stays a number of bars.
TEST_F(MarketRealism, MinuteKLinePagesAreWholeTradingDays)
{
    PriceHistory history(*live(), tradequotes::entitlementsOf(*server));
    const SimSecurity* sec = server->market().find(QStringLiteral("00700.HK"));
    ASSERT_TRUE(sec);
    const QTimeZone zone = LiveMarket::zoneOf(sec->market);
    const auto dayOf = [&](const HistoryBar& b) { return QDateTime::fromMSecsSinceEpoch(b.endMs - 60000, zone).date(); };
    const auto daysIn = [&](const QList<HistoryBar>& bars) {
        QSet<QDate> days;
        for (const HistoryBar& b : bars)
            days.insert(dayOf(b));
        return days;
    };
    struct Case {
        int minutes, days, barsPerDay;
    };
    for (const Case& c : {Case{5, 10, 66}, Case{1, 2, 330}, Case{60, 60, 6}}) {
        SCOPED_TRACE(c.minutes);
        const qint64 before = QDateTime(history.today(*sec), QTime(0, 0), zone).toMSecsSinceEpoch();
        const QList<HistoryBar> page = history.minuteBars(*sec, c.minutes, 0, before, 0, c.days, true);
        ASSERT_EQ(daysIn(page).size(), c.days);
        EXPECT_EQ(page.size(), c.days * c.barsPerDay);
        const QList<HistoryBar> older = history.minuteBars(*sec, c.minutes, 0, page.first().endMs - 60000, 0, c.days, true);
        ASSERT_EQ(daysIn(older).size(), c.days);
        EXPECT_LT(older.last().endMs, page.first().endMs);
        EXPECT_LT(dayOf(older.last()), dayOf(page.first())) << "the older page ends on the day before the first page";
    }
    EXPECT_EQ(history.minuteBars(*sec, 5, 0, 0, 0, 10).size(), 10) << "a bar count without the day count";
}

// The status bar's continuous month contracts are quoted, close to the index they follow.
TEST_F(MarketRealism, TheMarqueesMonthContractsFollowTheirIndex)
{
    for (const auto& [code, index] : {std::pair{"999010.HK", "HSI.HK"}, std::pair{"999011.HK", "HSI.HK"},
                                      std::pair{"999050.HK", "HSCEI.HK"}, std::pair{"999051.HK", "HSCEI.HK"}}) {
        SCOPED_TRACE(code);
        const LiveQuote* q = live()->quote(QString::fromLatin1(code));
        const LiveQuote* i = live()->quote(QString::fromLatin1(index));
        ASSERT_TRUE(q && i);
        ASSERT_GT(q->last, 0);
        EXPECT_LT(std::abs(q->last / i->last - 1), 0.02) << q->last << " against " << i->last;
        EXPECT_GT(q->preClose, 0);
    }
}

} // namespace

TEST_F(MarketRealism, IndexCapsAndTurnoversAreMoneyAtTheScaleOfTheirMarket)
{
    // The Hang Seng's constituents are worth tens of trillions of dollars and trade tens of
    // billions a day; the terminal reads a Hong Kong index's cap in thousandths of a dollar.
    ASSERT_TRUE(live()->trade(QStringLiteral("HSI.HK"), 30));
    HqBasicDataQueryBasicRequest req;
    req.set_securitycode("HSI.HK");
    req.set_datatype("10001");
    const auto hsi = payloadOf<HqQueryBasicResponse>(ask(true, HqBasicDataQueryBasicRequestMsgType, &req));
    const double cap = QString::fromStdString(hsi.data().totalmarketcap()).toDouble() / 1000;
    EXPECT_GE(cap, 5e12);
    EXPECT_LE(cap, 6e13);
    const double volume = QString::fromStdString(hsi.data().volume()).toDouble();
    const double turnover = QString::fromStdString(hsi.data().turnover()).toDouble();
    ASSERT_GT(volume, 0);
    EXPECT_LT(turnover / volume, 200) << "money per share of volume, not the index level";
}

// The basic data's tradingDay is the quote's time the detail header shows: the newest trade of the
// regular session, as date and time in the market's own zone.
TEST_F(MarketRealism, TheBasicDataCarriesTheTimeOfTheNewestTradeInItsMarketsZone)
{
    // Hong Kong's lunch break and New York's night: nothing trades on its own meanwhile.
    live()->setTime(hk(2026, 12, 16, 12, 10));
    for (const auto& [code, zone] : {std::pair{"00700.HK", "Asia/Hong_Kong"}, std::pair{"AAPL", "America/New_York"}}) {
        SCOPED_TRACE(code);
        const QString c = QString::fromLatin1(code);
        ASSERT_TRUE(live()->trade(c, 3));
        const LiveQuote* q = live()->quote(c);
        ASSERT_TRUE(q && !q->ticks.empty());
        qint64 newest = 0;
        for (const LiveTick& t : q->ticks)
            if (t.session == 1)
                newest = std::max(newest, t.msecs);
        // New York's regular session was replayed in aggregate: its newest trade lies in its
        // last minute.
        qint64 lastMinute = 0;
        for (const LiveMinute& m : q->minutes)
            if (m.session == 1)
                lastMinute = std::max(lastMinute, m.startMs);
        if (newest == 0)
            newest = q->lastTradeMs;
        ASSERT_GE(newest, lastMinute);
        ASSERT_LT(newest, lastMinute + 60000);
        HqBasicDataQueryBasicRequest req;
        req.set_securitycode(code);
        const auto basic = payloadOf<HqQueryBasicResponse>(ask(true, HqBasicDataQueryBasicRequestMsgType, &req));
        const QString shown = QString::fromStdString(basic.data().tradingday());
        EXPECT_EQ(shown, QDateTime::fromMSecsSinceEpoch(newest, QTimeZone(zone)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$")).match(shown).hasMatch())
            << shown.toStdString();
    }
}

// The basic data carries the day's active buying and selling (外盘, 内盘) as the trading-time pull
// does, so a page that stops pulling them (a cooling-off, after the close) still has them.
TEST_F(MarketRealism, TheBasicDataCarriesTheDaysBuyAndSellVolumes)
{
    live()->setTime(hk(2026, 12, 16, 10, 30));
    ASSERT_TRUE(live()->trade(QStringLiteral("00700.HK"), 40));
    HqBasicDataQueryBasicRequest basicReq;
    basicReq.set_securitycode("00700.HK");
    basicReq.set_datatype("10000");
    HqBasicDataPullDataRequest pullReq;
    pullReq.set_securitycode("00700.HK");
    pullReq.set_datatype("10000");
    live()->setTime(hk(2026, 12, 16, 16, 30));
    const auto basic = payloadOf<HqQueryBasicResponse>(ask(true, HqBasicDataQueryBasicRequestMsgType, &basicReq));
    const auto pull = payloadOf<HqPullBasicDataResponse>(ask(true, HqBasicDataPullDataRequestMsgType, &pullReq));
    const QString buy = QString::fromStdString(basic.data().buycount());
    const QString sell = QString::fromStdString(basic.data().sellcount());
    EXPECT_GT(buy.toLongLong() + sell.toLongLong(), 0);
    EXPECT_EQ(buy.toStdString(), pull.data().buycount());
    EXPECT_EQ(sell.toStdString(), pull.data().sellcount());
}

// The order imbalance ratio (委比) is that of the ten levels the book answer gives at the same
// moment, in the basic data and in the trading-time pull alike, not of the best level alone.
TEST_F(MarketRealism, TheImbalanceRatioIsThatOfTheTenLevelsOfTheBook)
{
    // With a test account's buy resting at the tenth bid level (it stands in the book the terminal
    // shows beside the ratio: as much again as the level holds, so that the ratio leans to the
    // bid), and without.
    for (const auto& [code, withOrder] : {std::pair{"00700.HK", true}, std::pair{"09988.HK", false}}) {
        SCOPED_TRACE(code);
        live()->setTime(hk(2026, 12, 16, 10, 30));
        QString orderId;
        if (withOrder) {
            const LiveQuote* q = live()->quote(QString::fromLatin1(code));
            ASSERT_NE(q, nullptr);
            const SimBook plain = simulatedBook(*q, *live(), 1, {});
            ASSERT_EQ(plain.bids.size(), 10);
            // Room for the level's size, whatever the day's book draws.
            server->accounts().findByMember(QStringLiteral("80000001"))->cash[QStringLiteral("HKD")] = 1e10;
            const OrderEngine::Result placed = server->orders().place(
                QStringLiteral("80000001"),
                {QString::fromLatin1(code), LiveMarket::priceText(plain.bids.last().price, 0),
                 QString::number(plain.bids.last().quantity), QStringLiteral("1"), QStringLiteral("2"), {}, 0},
                &orderId);
            ASSERT_TRUE(placed.ok()) << placed.message.toStdString();
            ASSERT_TRUE(server->orders().find(orderId)->isOpen());
        }
        const auto [expected, bidLevels] = tenLevelImbalance(code);
        ASSERT_EQ(bidLevels, 10);
        for (const double shown : shownImbalances(code, "10000"))
            EXPECT_NEAR(shown, expected, 0.01);
        if (withOrder)
            EXPECT_TRUE(server->orders().cancel(QStringLiteral("80000001"), orderId).ok());
    }
}

// In a US extended session the ratio is that of the book of that session the page shows (the
// ten-level answer asked for the session), not the regular session's.
TEST_F(MarketRealism, AUsExtendedSessionsImbalanceRatioIsThatOfItsOwnBook)
{
    const QString code = QStringLiteral("AAPL");
    const struct {
        QDateTime at;
        int session;
    } cases[] = {{ny(2026, 12, 16, 7, 0), -1}, {ny(2026, 12, 16, 17, 30), -2}, {ny(2026, 12, 16, 22, 0), -3},
                 {ny(2026, 12, 16, 11, 0), 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.session);
        live()->setTime(c.at);
        const LiveQuote* q = live()->quote(code);
        ASSERT_NE(q, nullptr);
        ASSERT_EQ(int(live()->sessionOf(*q)), c.session);
        const double expected = tenLevelImbalance(code.toStdString(), c.session == 1 ? 0 : c.session).first;
        for (const double shown : shownImbalances(code.toStdString(), "20000"))
            EXPECT_NEAR(shown, expected, 0.01);
    }
}

// The ranking lists write each market's prices as its quotes do: three decimals in Hong Kong, two
// for A-shares and for US shares of a dollar or more.
TEST_F(MarketRealism, RankingListsWriteEachMarketsPricesInItsOwnForm)
{
    struct Case {
        int type;
        const char* listType;
        int market;
    } cases[] = {{HqPublicQueryAllListRequestMsgType, "0", 0},
                 {HqPublicQueryAllListRequestMsgType, "2", 2},
                 {HqPublicQueryAShareAllListRequestMsgType, "6", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.market);
        HqPublicQueryAllListRequest request;
        request.set_listtype(c.listType);
        request.set_key("highAndLowLimited");
        request.set_order("DESC");
        request.set_offset("0");
        request.set_limit("30");
        const auto list = payloadOf<HqDetailBySecurityCodesResponse>(ask(true, c.type, &request));
        ASSERT_GT(list.data_size(), 0);
        for (const auto& d : list.data()) {
            const QString last = QString::fromStdString(d.lastprice());
            const double value = last.toDouble();
            EXPECT_EQ(last, LiveMarket::priceText(value, c.market)) << d.securitycode();
            if (c.market != 0 && value >= 1)
                EXPECT_EQ(last.size() - last.indexOf(u'.') - 1, 2) << d.securitycode() << " " << last.toStdString();
            if (c.market == 0)
                EXPECT_GE(last.size() - last.indexOf(u'.') - 1, 3) << d.securitycode() << " " << last.toStdString();
        }
    }
}
