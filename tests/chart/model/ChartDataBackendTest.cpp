// The chart data request handler against the local back end: every request of its table answered
// through its delegate, answers reaching only the handler that asked, failures reported, and the
// back end's price history agreeing with its live market (today's bar, minutes, previous close,
// weeks).
#include "models/chart/ChartVIewDataRequestHandel.h"
#include "models/chart/KLineChartEntity.h"
#include "models/chart/KLineChartRecordEntity.h"
#include "models/chart/KLineCommon.h"
#include "models/chart/KTimeTradeInfoObj.h"
#include "core/config/QVClientConfig.h"
#include "data/security/QVStockItem.h"
#include "net/trade/QVDealDataDelegate.h"
#include "net/trade/QVTradeDataRequestBase.h"
#include "data/security/QVStockModel.h"
#include "proto/basic_data.pb.h"
#include "proto/envelope.pb.h"
#include "proto/chart_data.pb.h"
#include "proto/member_settings.pb.h"
#include "proto/order_book_tick.pb.h"
#include "proto/stock_order.pb.h"
#include "tests/net/HttpTestHelpers.h"
#include "tests/support/BackendProcess.h"
#include "tests/chart/ChartSessionFixture.h"

#include <QJsonArray>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <algorithm>

#include <map>

namespace {

// A chart screen standing in for the real ones: keeps what its handler tells it.
class Screen : public QObject, public ChartViewDataRequestHandelDelegate {
public:
    // Number of answers per label, where a label is a request number or a short name. The payload
    // fields below hold just the latest answer of their kind, so a test must read or copy them
    // before it sends the next request that writes the same field.
    std::map<QString, int> calls;
    QString code;
    bool preIpo = false, increase = false;
    qint64 days = 0;
    QString reqId;
    HqMinuteLineDataResponse fs;
    HqFiveDayDataResponse five;
    HqHistoryQueryKlineResponse kline;
    HqHistoryQueryMinuteResponse minuteKline;
    HqUsMinuteLineDataResponse us;
    MemberQueryKlineDrawResponse drawings;
    QVariantMap mines;
    QJsonValue trades, entrusts;
    QString minDate, maxDate, totShr;
    HqChipResponse chip;
    // Unlike the payload fields this list grows, so the tests can address failures by the order in
    // which they arrived.
    QList<ChartDataRequestFailure> failures;

    int count(const char* name) const
    {
        // Looks the label up with find, because operator[] would insert an entry and could not be
        // used in a const method.
        const auto it = calls.find(QString::fromLatin1(name));
        return it == calls.end() ? 0 : it->second;
    }
    // The callbacks that keep a payload store it before they call this, so once a count has gone
    // up the fields already hold that answer.
    void hit(const char* name) { ++calls[QString::fromLatin1(name)]; }

    void chartDataHandlerDidRecvFlowStockIssue(ChartVIewDataRequestHandel*, const QString& t) override
    {
        totShr = t;
        hit("81");
    }
    void chartDataHandlerDidRecvStockDetailReqId(ChartVIewDataRequestHandel*, const HqBasicDataVo&,
                                                 const QString& id) override
    {
        reqId = id;
        hit("31");
    }
    void chartDataHandlerDidReceiveFsChartData(ChartVIewDataRequestHandel*, const HqMinuteLineDataResponse& m,
                                               const QString& c, bool p) override
    {
        fs = m;
        code = c;
        preIpo = p;
        hit("fs");
    }
    void chartDataHandlerDidRecvUSFsChartData(ChartVIewDataRequestHandel*, const HqUsMinuteLineDataResponse& m,
                                              const QString& c) override
    {
        us = m;
        code = c;
        hit("10026");
    }
    void chartDataHandlerDidReceiveFiveDayData(ChartVIewDataRequestHandel*, const HqFiveDayDataResponse& m,
                                               const QString& c) override
    {
        five = m;
        code = c;
        hit("10145");
    }
    void chartDataHandlerDidReceiveKLineData(ChartVIewDataRequestHandel*, const HqHistoryQueryKlineResponse& m,
                                             const QString& c, bool inc) override
    {
        // The interval answer (10120) is stored in the same field, so whichever of the two came
        // last is what a test finds in kline.
        kline = m;
        code = c;
        increase = inc;
        hit("125");
    }
    void chartDataHandlerDidRecvMinKlineData(ChartVIewDataRequestHandel*, const HqHistoryQueryMinuteResponse& m,
                                             const QString& c, bool p, bool inc) override
    {
        minuteKline = m;
        code = c;
        preIpo = p;
        increase = inc;
        hit("minK");
    }
    void chartDataHandlerDidRecvIntervalKData(ChartVIewDataRequestHandel*, const HqHistoryQueryKlineResponse& m,
                                              const QString& c, qint64 d) override
    {
        kline = m;
        code = c;
        days = d;
        hit("10120");
    }
    void chartDataHandlerDidRecvKDrawData(ChartVIewDataRequestHandel*, const MemberQueryKlineDrawResponse& m) override
    {
        drawings = m;
        hit("87");
    }
    void chartDataHandlerDidSaveKDraw(ChartVIewDataRequestHandel*, const CommonBoolResponse& m) override
    {
        // A refused save is not counted, so a test waiting for the label runs into its timeout
        // instead of going on. Deletion below works the same way.
        if (m.success())
            hit("90");
    }
    void chartDataHandlerDidDeleteKDraw(ChartVIewDataRequestHandel*, const CommonBoolResponse& m) override
    {
        if (m.success())
            hit("89");
    }
    void chartDataHandlerDidRecvInfoMines(ChartVIewDataRequestHandel*, const QVariantMap& d) override
    {
        mines = d;
        hit("mines");
    }
    void chartDataHandlerDidRecvStockChip(ChartVIewDataRequestHandel*, const HqChipResponse& m) override
    {
        chip = m;
        hit("10106");
    }
    void chartDataHandlerDidRecvEntrustData(ChartVIewDataRequestHandel*, const QJsonValue& d) override
    {
        entrusts = d;
        hit("entrust");
    }
    void chartDataHandlerDidRecvKTradeData(ChartVIewDataRequestHandel*, const QJsonValue& d) override
    {
        // Shared with the five-day trades below: a test that needs both answers has to copy the
        // first one out.
        trades = d;
        hit("ktrade");
    }
    void chartDataHandlerDidRecvKTradeDateRange(ChartVIewDataRequestHandel*, const QString& a, const QString& b) override
    {
        minDate = a;
        maxDate = b;
        hit("range");
    }
    void chartDataHandlerDidRecvFiveTimeTradeData(ChartVIewDataRequestHandel*, const QJsonValue& d) override
    {
        trades = d;
        hit("fivetrade");
    }
    void chartDataHandlerDidReceiveBeforeAfterTimeChartData(ChartVIewDataRequestHandel*, const HqPDataResponse&) override
    {
        // The content is ignored, so this label proves arrival and nothing more.
        hit("86");
    }
    void chartDataHandlerDidFail(ChartVIewDataRequestHandel*, const ChartDataRequestFailure& f) override
    {
        failures << f;
    }
};

// Connects one handler to one Screen on top of a running back end with a session. A test sends
// through handler, waits for a label with waitCall and then reads the fields of screen.
class ChartDataBackend : public qvtest::ChartSessionFixture {
protected:
    ChartVIewDataRequestHandel handler;
    Screen screen;

    void SetUp() override
    {
        ChartSessionFixture::SetUp();
        // A failed ASSERT inside the base SetUp only leaves that function. Without this check the
        // set-up would go on with a back end that may not be there.
        if (HasFatalFailure())
            return;
        handler.setDelegate(&screen);
        handler.setHostUrl(backend.httpsBaseUrl());
    }
    void TearDown() override
    {
        // Every request the handler sent has a server part.
        if (backend.isRunning()) {
            // Asked before the base class tears down, while the back end can still answer. A test
            // whose own checks all passed still fails here if it sent a socket request the back
            // end has no handler for.
            EXPECT_EQ(backend.controlGet(QStringLiteral("/socket/unhandled")).value(u"unhandled").toArray(), QJsonArray());
        }
        ChartSessionFixture::TearDown();
    }

    // Here n is the total since the test began, not the number of new answers. A second request
    // with the same label must therefore wait for 2, or for the earlier count plus one, or the
    // wait ends at once on the old answer.
    bool waitCall(const char* name, int n = 1) { return waitFor([&] { return screen.count(name) >= n; }, 15000); }

    // Stops the Hong Kong market on its own day: the clock moves to the same day after the close.
    void closeHongKong()
    {
        // With the market closed, prices and volumes stand still. A quote read now can then be
        // compared exactly with bars and minutes requested later.
        ASSERT_TRUE(backend.control(QStringLiteral("/market/clock"),
                                    {{QStringLiteral("time"), QStringLiteral("2026-12-16T16:30:00+08:00")}})
                        .value(u"ok")
                        .toBool());
    }
};

// Started in the middle of a Hong Kong trading afternoon: the morning is replayed from the open.
class ChartDataMidSession : public ChartDataBackend {
protected:
    // This goes straight to TradeBackendFixture and skips the SetUp of both classes in between, so
    // the launch, the session and the handler's connections have to be made here by hand.
    void SetUp() override
    {
        // TradeBackendFixture starts the back end; a second start with the clock arguments is
        // not possible, so the fixture's back end is stopped and started again here.
        qvtest::TradeBackendFixture::SetUp();
        if (HasFatalFailure())
            return;
        restartBackendAt(QStringLiteral("2026-12-16T14:00:00+08:00"), QStringLiteral("11"));
        if (HasFatalFailure())
            return;
        // Must follow the restart: the launch object is built on the back end as it now runs, and
        // the host address given to the handler below is read from it as well.
        launch = std::make_unique<httptest::LaunchWithBackend>(backend);
        session = std::make_unique<httptest::FakeSession>(sessionId());
        handler.setDelegate(&screen);
        handler.setHostUrl(backend.httpsBaseUrl());
    }
};

// Goes through the requests one after another on a single screen. The counts waited for later in
// the test include the answers of the loop, so adding or removing a row in the table shifts them.
TEST_F(ChartDataBackend, EveryChartRequestIsAnswered)
{
    const QString tencent = QStringLiteral("00700.HK");
    struct Case {
        qint64 chartType;
        const char* direction;
        bool preIpo;
        const char* call;
        bool expectPreIpo;
        bool expectIncrease;
    };
    // Direction "1" is what comes back as an increase, as in the rows for types 12 and 13. The
    // call column names the label to wait for, and several chart types can share one.
    const Case cases[] = {
        {0, "0", false, "fs", false, false},
        {1, "0", false, "10145", false, false},
        {2, "0", false, "125", false, false},
        {12, "1", false, "125", false, true},
        {7, "0", false, "minK", false, false},
        {13, "1", true, "minK", true, true},
    };
    for (const Case& c : cases) {
        // Types 2 and 12 both report under 125. When type 12 is sent the count is already 1, so
        // the loop waits for 2 and cannot mistake the earlier answer for the new one.
        const int before = screen.count(c.call);
        handler.reqForChartData(tencent, c.chartType, 0, 50, QStringLiteral("10000"), QString(),
                                QString::fromLatin1(c.direction), c.preIpo);
        ASSERT_TRUE(waitCall(c.call, before + 1)) << c.chartType;
        EXPECT_EQ(screen.code, tencent);
        // The callbacks for 10145 and 125 do not write preIpo, so after them the field still holds
        // the value of an earlier answer and says nothing about this request.
        if (QByteArray(c.call) != "10145" && QByteArray(c.call) != "125")
            EXPECT_EQ(screen.preIpo, c.expectPreIpo) << c.chartType;
        // The same applies to increase, which is written by the 125 and minute K-line callbacks
        // alone.
        if (QByteArray(c.call) == "125" || QByteArray(c.call) == "minK")
            EXPECT_EQ(screen.increase, c.expectIncrease) << c.chartType;
    }
    EXPECT_EQ(screen.five.data_size(), 5);
    EXPECT_GT(screen.minuteKline.data_size(), 0);

    // A grey-market code asks with 10044 and is told so.
    QVClientConfig::shareClientConfig().setPreIpoList({tencent});
    // The request leaves out the pre-IPO argument, so the flag in the answer has to come from the
    // list set just above. The count waited for is 2, because type 0 in the loop was the first.
    handler.reqForChartData(tencent, 0, 0, 0, QStringLiteral("10000"), QString());
    ASSERT_TRUE(waitFor([&] { return screen.count("fs") == 2; }));
    EXPECT_TRUE(screen.preIpo);
    // The list belongs to the shared configuration. It is emptied so that the remaining requests
    // for the same code are treated as ordinary ones.
    QVClientConfig::shareClientConfig().setPreIpoList({});

    handler.reqIntervalKline(tencent, QStringLiteral("10000"), 2, 0, QStringLiteral("20260101"),
                             QStringLiteral("20261231"), 30);
    ASSERT_TRUE(waitCall("10120"));
    EXPECT_EQ(screen.code, tencent);
    // The 30 given as the last argument of the request comes back with its answer, which tells a
    // screen which interval the bars belong to.
    EXPECT_EQ(screen.days, 30);
    EXPECT_GT(screen.kline.data_size(), 0);

    handler.reqUSFsData(QVStockItem::itemWithCode(QStringLiteral("AAPL"), {}, QStringLiteral("20000")), 4, QString());
    ASSERT_TRUE(waitCall("10026"));
    EXPECT_EQ(screen.code, "AAPL");
    handler.reqForBeforeAfterTimeChartData(QStringLiteral("AAPL"), QStringLiteral("20000"));
    ASSERT_TRUE(waitCall("86"));

    handler.reqBaseStockInfo(tencent, QStringLiteral("10000"), QStringLiteral("header"));
    ASSERT_TRUE(waitCall("31"));
    // The handler puts more in front of the caller's id, so a caller can recognise its own answer
    // by the ending but not by comparing the whole string.
    EXPECT_TRUE(screen.reqId.endsWith(QStringLiteral("__header")));
    handler.reqQueryFlowStockIssues(tencent, QStringLiteral("10000"), QString());
    ASSERT_TRUE(waitCall("81"));
    EXPECT_GT(screen.totShr.toLongLong(), 0);
    handler.reqChipForStock(tencent, QStringLiteral("10000"), QString());
    ASSERT_TRUE(waitCall("10106"));
    EXPECT_GT(screen.chip.data_size(), 0);
    // An empty lower bound is read as 0, because std::stod throws on an empty string.
    const double low90 = screen.chip.chipcenterlow90().empty() ? 0 : std::stod(screen.chip.chipcenterlow90());
    const double high90 = std::stod(screen.chip.chipcenterhigh90());
    EXPECT_LT(low90, high90);

    // Drawings: saved, found, deleted.
    KlineDraw line;
    line.set_drawingtype(3);
    line.set_color("#ff0000");
    EXPECT_TRUE(handler.reqSaveKlineDraw(tencent, QStringLiteral("10000"), 2, 1, {line}));
    ASSERT_TRUE(waitCall("90"));
    handler.reqQueryKlineDraw(tencent, QStringLiteral("10000"), 2, 1, 3);
    ASSERT_TRUE(waitCall("87"));
    ASSERT_EQ(screen.drawings.drawlist_size(), 1);
    // The test set neither this field nor the index type on the line it saved. Both were filled in
    // on the way through the handler and the back end.
    EXPECT_EQ(screen.drawings.drawlist(0).klinetype(), 3);
    EXPECT_EQ(screen.drawings.drawlist(0).indextype(), 2);
    handler.reqDeleteKlineDraw(tencent, QStringLiteral("10000"), 2, 1, {line}); // no server id: nothing sent
    handler.reqDeleteKlineDraw(tencent, QStringLiteral("10000"), 2, 1, {screen.drawings.drawlist(0)});
    ASSERT_TRUE(waitCall("89"));
    // Two deletions were asked for and one was answered: the line built locally carries no server
    // id and was dropped before sending.
    EXPECT_EQ(screen.count("89"), 1);

    // Corporate events land on the bars of the day K-line they were asked for.
    handler.reqForChartData(tencent, 2, 0, 600, QStringLiteral("10000"), QString());
    // The third answer under this label, after types 2 and 12 in the loop. It also replaces the
    // interval bars in screen.kline with the 600 day bars the events are to be placed on.
    ASSERT_TRUE(waitCall("125", 3));
    handler.reqKInfoMines(tencent, QStringLiteral("10000"), 2, QString(), QString());
    ASSERT_TRUE(waitCall("mines"));
    const QVariantList dividends = screen.mines.value(QStringLiteral("dividendDTOList")).toList();
    ASSERT_FALSE(dividends.isEmpty());
    KLineChartEntity entity;
    entity.entityType = 2;
    entity.stockModel = std::make_shared<QVStockModel>();
    // The bars have to be in the entity before the events are parsed, since _parseInfoMines
    // attaches each event to a record that already exists. Entity type 2 matches the chart type of
    // both requests.
    entity.records = *KLineCommon::_parseKlineTradeData(screen.kline.data(), &entity, false);
    KLineCommon::_parseInfoMines(screen.mines, &entity);
    int placed = 0;
    // The records are held through a base pointer. The static cast is unchecked and relies on
    // every record here having been made by the K-line parser.
    for (const auto& r : entity.records)
        placed += int(static_cast<KLineChartRecordEntity*>(r.get())->dividendtArr.size());
    EXPECT_GT(placed, 0);
    EXPECT_TRUE(screen.failures.isEmpty());
}

// The trade login's answers, as the unlock window takes them.
class ChartTradeLoginWatch : public QObject, public QVDealDataDelegate {
public:
    // Despite the name of the callback, a successful login arrives through it too, with code 0.
    // The test below waits for the first code and then expects it to be 0.
    QList<int> codes;
    void loginIsNotSuccess(const PBResponse& r, const QString&) override { codes.append(r.responsecode()); }
};

// The chart's market index of a US security is the S&P 500 under the code "GSPC": the back end
// knows it by that code too (the lists call it SPX), so a US five-day chart gets its index line.
TEST_F(ChartDataBackend, TheUsMarketIndexOfTheChartsIsAnsweredUnderItsCode)
{
    const int before = screen.count("10145");
    handler.reqForChartData(QStringLiteral("GSPC"), 1, 0, 50, QStringLiteral("20001"), QString());
    ASSERT_TRUE(waitCall("10145", before + 1));
    EXPECT_EQ(screen.code, "GSPC");
    EXPECT_EQ(screen.five.data_size(), 5);
    // Two answers without minutes would also compare equal below, so the first day must have some.
    ASSERT_GT(screen.five.data(0).data_size(), 0);
    // A copy, because the answer to the next request overwrites screen.five.
    HqFiveDayDataResponse gspc = screen.five;
    handler.reqForChartData(QStringLiteral("SPX"), 1, 0, 50, QStringLiteral("20001"), QString());
    ASSERT_TRUE(waitCall("10145", before + 2));
    HqFiveDayDataResponse spx = screen.five;
    // While New York trades, the minute still forming (and a minute begun between the two answers)
    // moves on: the days are compared up to the last minute both answers hold whole.
    ASSERT_EQ(spx.data_size(), gspc.data_size());
    // Only the last day can still be moving, so the earlier days are compared without any
    // trimming.
    auto* a = gspc.mutable_data(gspc.data_size() - 1)->mutable_data();
    auto* b = spx.mutable_data(spx.data_size() - 1)->mutable_data();
    // Keeps the minutes both answers have, less the last one. With 120 and 121 minutes this gives
    // 119, and both lists are cut to that length. The lower limit of 0 covers a day that has no
    // minutes yet.
    const int whole = std::max(0, std::min(a->size(), b->size()) - 1);
    a->DeleteSubrange(whole, a->size() - whole);
    b->DeleteSubrange(whole, b->size() - whole);
    // Comparing the serialized bytes covers every field of the answer at once, not just prices and
    // volumes.
    EXPECT_EQ(spx.SerializeAsString(), gspc.SerializeAsString()) << "the same index under its two codes";
}

// The steps depend on each other: the order needs an accepted login, and the chart requests need
// the order to exist, so each stage is waited for before the next is sent.
TEST_F(ChartDataBackend, TheUsersTradesAndOrders)
{
    // Trade login under the session the HTTPS calls carry, then, once it is answered (the back end
    // checks the password off its event loop), an order that rests.
    QVTradeDataRequestBase facade;
    ChartTradeLoginWatch login;
    facade.setDealDataDelegate(&login);
    facade.loginTradePbRequest(QStringLiteral("60000001"), encryptedPassword(), QStringLiteral("K"),
                               QStringLiteral("0"), QStringLiteral("device"));
    ASSERT_TRUE(waitFor([&] { return !login.codes.isEmpty(); }));
    ASSERT_EQ(login.codes.last(), 0);
    StockEntrustRequest order;
    order.set_stockcode("00700.HK");
    order.set_entrustprice("100");
    order.set_entrustamount("100");
    order.set_entrustbs("1");
    order.set_entrusttype("2");
    order.set_exchangetype("K");
    order.set_ext("{\"enableBalance\":\"0\"}");
    facade.reqOrderEffectiveEntrust(order);
    // Waits until the back end itself shows the order. Asking for the chart's orders any earlier
    // could return an empty list.
    ASSERT_TRUE(waitFor([&] { return !newestOrder().isEmpty(); }));
    const QDateTime now =
        QDateTime::fromString(backend.control(QStringLiteral("/market/clock")).value(u"now").toString(), Qt::ISODateWithMs);
    // The date comes from the back end's market clock, not from this machine, and is taken in Hong
    // Kong time. At 17:00 UTC on 15 December, for example, it is already the 16th there, and the
    // UTC date would ask for the wrong day.
    const QString today = now.toTimeZone(QTimeZone("Asia/Hong_Kong")).date().toString(QStringLiteral("yyyyMMdd"));

    handler.reqTimeEntrustData(QStringLiteral("00700.HK"), 0, QString()); // no date: nothing sent
    handler.reqTimeEntrustData(QStringLiteral("00700.HK"), 0, today);
    ASSERT_TRUE(waitCall("entrust"));
    // Of the two requests above only the one with a date was answered, which shows the other never
    // left.
    EXPECT_EQ(screen.count("entrust"), 1);
    ASSERT_EQ(screen.entrusts.toArray().size(), 1);
    const QJsonObject placed = screen.entrusts.toArray().first().toObject();
    EXPECT_EQ(placed.value(u"stockCodeWithSuffix").toString(), "00700.HK");
    // Compared as a number, so the way the text writes its decimals does not matter.
    EXPECT_EQ(placed.value(u"entrustPrice").toString().toDouble(), 100.0);
    EXPECT_TRUE(KTimeEntrustInfoObj::isEntrustType(placed.value(u"status").toString()));
    handler.reqKTradeData(QStringLiteral("00700.HK"), 0, QStringLiteral("20991231"), QStringLiteral("0"), 2, 500);
    ASSERT_TRUE(waitCall("ktrade"));
    ASSERT_TRUE(screen.trades.isArray());
    EXPECT_FALSE(screen.trades.toArray().isEmpty()); // the seeded past fills
    // The trades are copied into objects of their own because the five-day answer further down
    // replaces screen.trades.
    QList<std::shared_ptr<KTimeTradeInfoObj>> tags;
    for (const QJsonValue& v : screen.trades.toArray()) {
        auto t = std::make_shared<KTimeTradeInfoObj>();
        t->tradeDate = v[u"tradeDate"].toString();
        t->tradeTime = v[u"tradeTime"].toString();
        t->tradeFlag = v[u"tradeFlag"].toString();
        tags << t;
    }
    handler.reqKTradeDateRange(QStringLiteral("00700.HK"), 0, 2);
    ASSERT_TRUE(waitCall("range"));
    // The start of the range must be the date of the first trade, so the list is expected oldest
    // first. QString::remove works in place: the tag itself loses its dashes, for example
    // 2026-03-05 becomes 20260305.
    EXPECT_EQ(screen.minDate, tags.first()->tradeDate.remove(u'-'));
    handler.reqFiveTimeTradeData(QStringLiteral("00700.HK"), 0, QStringLiteral("20240101"), QStringLiteral("20991231"));
    ASSERT_TRUE(waitCall("fivetrade"));
    // Both requests cover the same past fills, so the second must return as many trades as were
    // copied from the first.
    EXPECT_EQ(screen.trades.toArray().size(), tags.size());
    EXPECT_TRUE(screen.failures.isEmpty());
}

TEST_F(ChartDataBackend, EventsAgreeWithTheBarsAndAnnouncementsHaveTheirPages)
{
    // Dividends and splits fall on day bars whose reference price carries them.
    const QString tencent = QStringLiteral("00700.HK");
    handler.reqForChartData(tencent, 2, 0, 2000, QStringLiteral("10000"), QString());
    ASSERT_TRUE(waitCall("125"));
    // The keys are dates written as yyyyMMdd, whose text order is also their date order. That is
    // why bars.begin() below is the earliest day.
    std::map<QString, std::pair<double, double>> bars; // date -> (preClose, previous close)
    // Starts at 1 because each entry needs the close of the bar before it. The first bar therefore
    // has no entry, and an event on that day counts as earlier than the range.
    for (int i = 1; i < screen.kline.data_size(); ++i)
        bars[QString::fromStdString(screen.kline.data(i).klinedate()).remove(u'-').left(8)] = {
            std::stod(screen.kline.data(i).preclose()), std::stod(screen.kline.data(i - 1).close())};
    handler.reqKInfoMines(tencent, QStringLiteral("10000"), 2, QString(), QString());
    ASSERT_TRUE(waitCall("mines"));
    int checked = 0;
    for (const char* list : {"dividendDTOList", "splitDTOList"})
        for (const QVariant& v : screen.mines.value(QString::fromLatin1(list)).toList()) {
            const QString date = v.toMap().value(QStringLiteral("date")).toString();
            const auto bar = bars.find(date);
            // Only events older than the first entry may be skipped. One that falls inside the
            // range without a bar of its own fails at the check that follows.
            if (bar == bars.end() && date < bars.begin()->first)
                continue; // before the bars asked for
            ASSERT_NE(bar, bars.end()) << list << " on " << date.toStdString() << " has no day bar";
            // A dividend or split lowers the reference price below the previous close: after a
            // close of 100 and a dividend of 2 the reference would be 98. An event on the wrong
            // day would normally find the two equal.
            EXPECT_LT(bar->second.first, bar->second.second) << list << " on " << date.toStdString();
            ++checked;
        }
    // Guards against a pass in which every event was skipped and nothing was compared.
    EXPECT_GT(checked, 0);

    // A US stock has buybacks too, and each announcement its page.
    handler.reqKInfoMines(QStringLiteral("AAPL"), QStringLiteral("20000"), 2, QString(), QString());
    ASSERT_TRUE(waitCall("mines", 2));
    EXPECT_FALSE(screen.mines.value(QStringLiteral("repurchaseDTOList")).toList().isEmpty());
    const QVariantList notices = screen.mines.value(QStringLiteral("noticeDTOList")).toList();
    const QVariantList reports = screen.mines.value(QStringLiteral("finreportDTOList")).toList();
    ASSERT_FALSE(notices.isEmpty());
    ASSERT_EQ(notices.size(), reports.size());
    // Notices and financial reports run in parallel, so the last entry of each describes the same
    // announcement. The page is requested by the notice's id and must show the figures of the
    // report.
    const QVariantMap notice = notices.last().toMap();
    const QVariantMap report = reports.last().toMap();
    // The id is percent-encoded because it goes into the query part of the address, where a
    // reserved character would cut it short.
    const QString address = backend.httpsBaseUrl() + QStringLiteral("/pages/webCmsInfoMineDetail?id=") +
                            QString::fromUtf8(QUrl::toPercentEncoding(notice.value(QStringLiteral("id")).toString())) +
                            QStringLiteral("&stockCode=AAPL&dataType=20000");
    const qvtest::HttpsAnswer page = qvtest::BackendProcess::httpsGet(address);
    EXPECT_EQ(page.status, 200);
    const QString html = QString::fromUtf8(page.body);
    // The headline is escaped before the search, since the page contains the escaped form. A
    // headline with an ampersand would not be found otherwise.
    EXPECT_TRUE(html.contains(notice.value(QStringLiteral("headLine")).toString().toHtmlEscaped()));
    EXPECT_TRUE(html.contains(QStringLiteral("<td id=\"eps\">%1</td>").arg(report.value(QStringLiteral("eps")).toString())));
    EXPECT_TRUE(html.contains(QStringLiteral("<td id=\"revenue\">%1</td>").arg(report.value(QStringLiteral("totalRevenue")).toString())));
    EXPECT_TRUE(html.contains(QStringLiteral("id=\"inside\" href=\"") + backend.httpsBaseUrl()));
    EXPECT_TRUE(html.contains(QStringLiteral("id=\"outside\" href=\"https://exchange-news.example/")));
    const qvtest::HttpsAnswer missing = qvtest::BackendProcess::httpsGet(
        backend.httpsBaseUrl() + QStringLiteral("/pages/webCmsInfoMineDetail?id=AAPL-19990101&stockCode=AAPL"));
    EXPECT_TRUE(missing.body.contains("Announcement not found"));
    EXPECT_TRUE(screen.failures.isEmpty());
}

// Both handlers use the same connection at the same time, with different securities, so an answer
// delivered to the wrong screen shows up in its code or its count.
TEST_F(ChartDataBackend, TwoHandlersEachGetOnlyTheirOwnAnswers)
{
    // No host address is set on this handler. It sends nothing but chart data requests, which are
    // answered without one.
    ChartVIewDataRequestHandel other;
    Screen otherScreen;
    other.setDelegate(&otherScreen);
    handler.reqForChartData(QStringLiteral("00700.HK"), 2, 0, 10, QStringLiteral("10000"), QString());
    other.reqForChartData(QStringLiteral("AAPL"), 2, 0, 10, QStringLiteral("20000"), QString());
    // The same request is sent twice on purpose: each must get its own answer, so the other screen
    // ends with 2 and the first with 1.
    other.reqForChartData(QStringLiteral("AAPL"), 2, 0, 10, QStringLiteral("20000"), QString());
    ASSERT_TRUE(waitFor([&] { return screen.count("125") == 1 && otherScreen.count("125") == 2; }));
    EXPECT_EQ(screen.code, "00700.HK");
    EXPECT_EQ(otherScreen.code, "AAPL");
    // A third request round trip: nothing late arrived at the wrong screen meanwhile.
    handler.reqForChartData(QStringLiteral("00700.HK"), 2, 0, 10, QStringLiteral("10000"), QString());
    ASSERT_TRUE(waitCall("125", 2));
    // The extra round trip gave a stray answer time to arrive. The counts are compared exactly, as
    // one too many is the error looked for.
    EXPECT_EQ(screen.count("125"), 2);
    EXPECT_EQ(otherScreen.count("125"), 2);
}

TEST_F(ChartDataBackend, FailuresReachTheDelegate)
{
    // An unknown security, an injected server code, an unknown security over HTTPS.
    handler.reqForChartData(QStringLiteral("NOPE.HK"), 2, 0, 10, QStringLiteral("10000"), QString());
    ASSERT_TRUE(waitFor([&] { return screen.failures.size() == 1; }));
    // A failure carries the request number and the security, so a screen with several requests
    // under way can tell which one failed.
    EXPECT_EQ(screen.failures[0].requestType, 125);
    EXPECT_EQ(screen.failures[0].code, 1);
    EXPECT_EQ(screen.failures[0].stockCode, "NOPE.HK");

    // Sets code 500 for request 10145. The request sent next is valid in itself, so a failure with
    // that code comes from this setting and not from its arguments.
    backend.control(QStringLiteral("/socket/next-code"),
                    {{QStringLiteral("requestMsgType"), 10145}, {QStringLiteral("code"), 500}});
    handler.reqForChartData(QStringLiteral("00700.HK"), 1, 0, 0, QStringLiteral("10000"), QString());
    ASSERT_TRUE(waitFor([&] { return screen.failures.size() == 2; }));
    EXPECT_EQ(screen.failures[1].code, 500);
    EXPECT_EQ(screen.failures[1].stockCode, "00700.HK");

    handler.reqKInfoMines(QStringLiteral("NOPE.HK"), QStringLiteral("10000"), 2, QString(), QString());
    ASSERT_TRUE(waitFor([&] { return screen.failures.size() == 3; }, 15000));
    // A failure over HTTPS is recognised by its path, where the socket failures above are told
    // apart by request number.
    EXPECT_EQ(screen.failures[2].path, ChartVIewDataRequestHandel::kInfoMinesPath);

    // A connection that is down: the request cannot go out and the screen hears so.
    sockets->cutOffSocket();
    handler.reqForChartData(QStringLiteral("00700.HK"), 2, 0, 10, QStringLiteral("10000"), QString());
    ASSERT_TRUE(waitFor([&] { return screen.failures.size() == 4; }));
    // No server took part in this failure, so the code is -1 and not one sent by the back end.
    EXPECT_EQ(screen.failures[3].code, -1);
    // Neither the unknown security nor the request on the closed connection also delivered data: a
    // failed request gives a failure and no answer.
    EXPECT_EQ(screen.count("125"), 0);
}

TEST_F(ChartDataMidSession, HistoryAgreesWithTheLiveMarket)
{
    // Closing comes before anything is read, so that the quote below stays valid for every
    // comparison in this test.
    closeHongKong();
    const QString code = QStringLiteral("00700.HK");
    const QJsonObject quote = backend.controlGet(QStringLiteral("/market/quote?code=00700.HK"));
    ASSERT_TRUE(quote.value(u"tradedToday").toBool()); // the morning was replayed

    handler.reqForChartData(code, 2, 0, 300, QStringLiteral("10000"), QString());
    ASSERT_TRUE(waitCall("125"));
    const auto& bars = screen.kline.data();
    ASSERT_GT(bars.size(), 2);
    const HqKlineDataVo& today = bars[bars.size() - 1];
    EXPECT_EQ(today.klinedate(), "2026-12-16");
    EXPECT_DOUBLE_EQ(std::stod(today.open()), quote.value(u"open").toDouble());
    EXPECT_DOUBLE_EQ(std::stod(today.high()), quote.value(u"high").toDouble());
    EXPECT_DOUBLE_EQ(std::stod(today.low()), quote.value(u"low").toDouble());
    EXPECT_DOUBLE_EQ(std::stod(today.close()), quote.value(u"last").toDouble());
    // Volumes are compared as integers, with no rounding allowed.
    EXPECT_EQ(std::stoll(today.volume()), quote.value(u"volume").toInteger());
    // The last past close is today's previous close.
    EXPECT_DOUBLE_EQ(std::stod(bars[bars.size() - 2].close()), quote.value(u"preClose").toDouble());
    for (const HqKlineDataVo& b : bars) {
        // Holds for every bar, past and present: the low is not above the open or the close, and
        // the high is not below either of them.
        EXPECT_LE(std::stod(b.low()), std::min(std::stod(b.open()), std::stod(b.close()))) << b.klinedate();
        EXPECT_GE(std::stod(b.high()), std::max(std::stod(b.open()), std::stod(b.close()))) << b.klinedate();
    }

    // Minute volumes add up to the day's, today's (live) and a past day's (seeded path).
    handler.reqForChartData(code, 1, 0, 0, QStringLiteral("10000"), QString());
    ASSERT_TRUE(waitCall("10145"));
    ASSERT_EQ(screen.five.data_size(), 5);
    for (const HqFiveDayDataVO& day : screen.five.data()) {
        qint64 sum = 0;
        // The starting values lie outside any real price, so the first minute replaces both.
        double high = 0, low = 1e18;
        for (const HqMinuteLineDataVO& m : day.data()) {
            sum += std::stoll(m.volume());
            high = std::max(high, std::stod(m.high()));
            low = std::min(low, std::stod(m.low()));
        }
        // The five-day answer writes dates as 20261216 and the bars as 2026-12-16, so the date is
        // rewritten before the two are matched.
        const QString dashed = QDate::fromString(QString::fromStdString(day.date()), QStringLiteral("yyyyMMdd"))
                                   .toString(QStringLiteral("yyyy-MM-dd"));
        for (const HqKlineDataVo& b : bars) {
            if (QString::fromStdString(b.klinedate()) != dashed)
                continue;
            EXPECT_EQ(sum, std::stoll(b.volume())) << day.date();
            EXPECT_DOUBLE_EQ(high, std::stod(b.high())) << day.date();
            EXPECT_DOUBLE_EQ(low, std::stod(b.low())) << day.date();
            // Both fields are text and must agree character for character, unlike the highs and
            // lows, which are parsed first.
            EXPECT_EQ(day.zsj(), b.preclose()) << day.date();
        }
    }

    // A week bar is its days.
    handler.reqForChartData(code, 3, 0, 10, QStringLiteral("10000"), QString());
    ASSERT_TRUE(waitCall("125", 2));
    const HqKlineDataVo& week = screen.kline.data(screen.kline.data_size() - 2);
    const QDate weekEnd = QDate::fromString(QString::fromStdString(week.klinedate()), QStringLiteral("yyyy-MM-dd"));
    // Qt counts the days of the week from Monday as 1. For a Friday (5) this steps back 4 days,
    // and for a Monday 0.
    const QDate monday = weekEnd.addDays(1 - weekEnd.dayOfWeek());
    qint64 volume = 0;
    double high = 0;
    std::string open;
    for (const HqKlineDataVo& b : bars) {
        const QDate d = QDate::fromString(QString::fromStdString(b.klinedate()), QStringLiteral("yyyy-MM-dd"));
        if (d < monday || d > weekEnd)
            continue;
        if (open.empty())
            open = b.open();
        volume += std::stoll(b.volume());
        high = std::max(high, std::stod(b.high()));
    }
    EXPECT_EQ(week.open(), open);
    EXPECT_EQ(std::stoll(week.volume()), volume);
    EXPECT_DOUBLE_EQ(std::stod(week.high()), high);

    // The time-sharing answer parses and merges into today's minutes with the day's total.
    handler.reqForChartData(code, 0, 0, 0, QStringLiteral("10000"), QString());
    ASSERT_TRUE(waitCall("fs"));
    KLineChartEntity entity;
    const auto minutes = KLineCommon::_parseTimeChartTradeData(screen.fs.data(), 0, false,
                                                               QString::fromStdString(screen.fs.precloseprice()));
    ASSERT_FALSE(minutes.isEmpty());
    KLineCommon::reCalculateTimeChartIncreaseData(minutes, &entity, QString::fromStdString(screen.fs.precloseprice()));
    // The running total of the last minute must equal the day's volume from the quote read at the
    // start, which is possible because the closed market has added nothing since.
    EXPECT_EQ(minutes.last()->sumVol.toLongLong(), quote.value(u"volume").toInteger());
}

} // namespace
