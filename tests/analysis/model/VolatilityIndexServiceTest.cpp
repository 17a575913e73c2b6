// The volatility index pane's requests and records, with a fake sender: both requests on a new
// underlying (the same one again only refreshes), the fields of each, the tick's rules (minute
// flag in trading hours, or an empty shown list), answers of others or with an error ignored,
// the skew index held in percent, and paging back from the left end only after a full page.
#include "analysis/model/volatility/QVVolatiIndexService.h"
#include "core/base/QVNotificationCenter.h"
#include "core/common/CommonTools.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/us_option.pb.h"

#include <gtest/gtest.h>

namespace vixservicetest {

// Builds an answer as the service receives it: the payload packed into an envelope, with the
// request id that decides whose answer it is. Without an explicit id it is derived from the owner,
// so passing the service gives its own answer and passing another object gives a stranger's. The
// paging tests pass an id caught from the sender instead. A code other than 0 marks an error.
QVNotification answerFor(const QObject* owner, const google::protobuf::Message& payload, int code = 0,
                         const QString& requestId = QString())
{
    auto r = std::make_shared<PBResponse>();
    r->set_requestid((requestId.isEmpty() ? CommonTools::generalRequestID(owner) : requestId).toStdString());
    r->set_responsecode(code);
    qv::QVAnyPacking::pack(payload, r->mutable_payload());
    return QVNotification(QString(), nullptr,
                          {{QString::fromLatin1(QVSocketNotificationObjectKey), QVariant::fromValue(QVPBResponsePtr(r))}});
}

// Makes consecutive days in ascending order, the first one firstDay days after 2024-01-01. So
// dayPage(500, 600) covers day offsets 600 to 1099, and two pages overlap exactly where their
// offsets do. The figures are the same in every record, so tests tell pages apart by size and
// dates only.
HqUsOptionVixKlineResponse dayPage(int count, int firstDay = 1)
{
    HqUsOptionVixKlineResponse a;
    const QDate start(2024, 1, 1);
    for (int i = 0; i < count; ++i) {
        UsOptionVixKlineDataVo* vo = a.add_data();
        vo->set_klinedate(start.addDays(firstDay + i).toString(QStringLiteral("yyyy-MM-dd")).toStdString());
        vo->set_vix("42.10");
        vo->set_skewindex("0.0531");
        vo->set_closeprice("251.30");
    }
    return a;
}

// For the minutes request start stays empty; the sender fills it from day requests only.
struct Sent {
    quint32 type;
    std::string start; // the day request's start
};

// The sender, the trading-hours check and the US clock are all replaced, so each test decides what
// the service sees and can count what it asks for.
class VolatilityIndexService : public ::testing::Test {
protected:
    void SetUp() override
    {
        service.setSender([this](QVSocketManager::Connection c, quint32 type, const google::protobuf::Message& m,
                                 const QString& id) {
            EXPECT_EQ(c, QVSocketManager::Hq);
            Sent s{type, {}};
            // Only the newest id is kept. A test that needs the id of an earlier day request has
            // to copy it before the next one goes out.
            if (type == QVVolatiIndexService::kDayRequest)
                lastDayId = id;
            if (type == QVVolatiIndexService::kDayRequest) {
                // The cast is unchecked: the type number alone says which message m really is, so
                // it must stay inside this branch.
                const auto& r = static_cast<const HqUsOptionVixKlineRequest&>(m);
                s.start = r.starttimestr();
                EXPECT_EQ(r.limit(), "500");
                EXPECT_EQ(r.querydirectionstr(), "0");
                EXPECT_EQ(r.datatype(), "20000");
                EXPECT_EQ(r.securitycode(), service.stockItem()->securityCode().toStdString());
            }
            sent << s;
        });
        // The lambda reads the member on each call, so a test can change the trading hours after
        // SetUp has run.
        service.setTradingTimeProvider([this] { return trading; });
        // The time of day is dropped on the way: the first day request starts at "2026/12/18".
        service.setUsDateProvider([] { return QStringLiteral("2026/12/18 10:31:00"); });
    }
    QList<quint32> types() const
    {
        QList<quint32> out;
        for (const Sent& s : sent)
            out << s.type;
        return out;
    }
    // Choosing an underlying and refreshing belong together here; with a new code the pair sends
    // one minutes request and one day request.
    void select(const char* code)
    {
        service.setStockItem(QVStockItem::itemWithCode(QString::fromLatin1(code), QString(), QStringLiteral("20000")));
        service.refreshData();
    }

    QVVolatiIndexService service;
    QList<Sent> sent;
    QString lastDayId;
    bool trading = false;
};

} // namespace vixservicetest

using namespace vixservicetest;

// The type numbers also fix the order: 10127 asks for the minutes and goes first, 10126 asks for
// the days and is therefore sent[1], the entry that carries a start.
TEST_F(VolatilityIndexService, ANewUnderlyingAsksBothAndTheSameOneOnlyRefreshes)
{
    select("TSLA");
    EXPECT_EQ(types(), (QList<quint32>{10127, 10126}));
    EXPECT_EQ(sent[1].start, "2026/12/18") << "the US date";
    // Three records are put in so that keeping them and dropping them can be told apart below.
    service.usOptionVixKlineCallback(answerFor(&service, dayPage(3)));
    // The return value says whether the underlying changed: false for the same code, true for
    // another one, which also empties the day records.
    EXPECT_FALSE(service.setStockItem(QVStockItem::itemWithCode(QStringLiteral("TSLA"), QString(), QStringLiteral("20000"))));
    EXPECT_EQ(service.dayKDataArray().size(), 3) << "the same underlying keeps its records";
    EXPECT_TRUE(service.setStockItem(QVStockItem::itemWithCode(QStringLiteral("AAPL"), QString(), QStringLiteral("20000"))));
    EXPECT_TRUE(service.dayKDataArray().isEmpty());
    sent.clear();
    service.setStockItem(QVStockItem::itemWithCode(QString(), QString(), QStringLiteral("20000")));
    service.refreshData();
    EXPECT_TRUE(sent.isEmpty()) << "nothing without a code";
}

// Both lists get records first. While the shown one is empty every tick asks, and that would hide
// the rule about the minute flag and the trading hours.
TEST_F(VolatilityIndexService, TickAsksInTradingHoursOnTheMinuteOrWhileTheShownListIsEmpty)
{
    select("TSLA");
    service.usOptionVixKlineCallback(answerFor(&service, dayPage(2)));
    HqUsOptionVixMinutesResponse minutes;
    minutes.add_data()->set_klinedatetime("2026-12-18 09:31");
    minutes.set_datatype("20000");
    QString dataType;
    service.minutesAnswered = [&dataType](const QString& t) { dataType = t; };
    service.usOptionVixMinutesCallback(answerFor(&service, minutes));
    EXPECT_EQ(dataType, u"20000");
    ASSERT_EQ(service.fsDataArray().size(), 1);
    EXPECT_EQ(service.fsDataArray()[0]->klineDate, u"0931") << "a minute is held as its time";
    struct Case {
        bool minute, trading;
        int tab;
        bool asks;
    } cases[] = {{false, true, 1, false}, {true, false, 1, false}, {true, true, 1, true}, {true, true, 0, true}};
    // Either condition alone asks for nothing; both together ask whichever tab is shown. The list
    // is cleared before the tab is set, so a request caused by the tab change itself would count
    // as well.
    for (const Case& c : cases) {
        sent.clear();
        trading = c.trading;
        service.setCurrentIndex(c.tab);
        service.refreshEvent(c.minute);
        EXPECT_EQ(!sent.isEmpty(), c.asks) << c.minute << c.trading << c.tab;
    }
    // An empty shown list asks on every tick, outside trading hours too.
    trading = false;
    // An empty answer empties the minutes list, while the two day records stay. Tab 0 shows the
    // minutes, so the request below comes from that list alone.
    service.usOptionVixMinutesCallback(answerFor(&service, HqUsOptionVixMinutesResponse()));
    // Here the tab is set before the clear, so that only the tick's own requests are compared.
    service.setCurrentIndex(0);
    sent.clear();
    service.refreshEvent(false);
    EXPECT_EQ(types(), (QList<quint32>{10127, 10126}));
}

// Each page has its own size (2, 7 and 9), so the final count of 2 shows which answer was taken.
TEST_F(VolatilityIndexService, AnswersOfOthersOrWithAnErrorChangeNothing)
{
    select("TSLA");
    service.usOptionVixKlineCallback(answerFor(&service, dayPage(2)));
    QObject other;
    service.usOptionVixKlineCallback(answerFor(&other, dayPage(7)));
    service.usOptionVixKlineCallback(answerFor(&service, dayPage(9), 5001));
    // An envelope whose payload is another message does not unpack.
    service.usOptionVixKlineCallback(answerFor(&service, HqUsOptionStatisticsResponse()));
    ASSERT_EQ(service.dayKDataArray().size(), 2);
    EXPECT_EQ(service.dayKDataArray()[0]->skewIndex, u"5.31") << "the skew index in percent";
    EXPECT_EQ(service.dayKDataArray()[0]->vix, u"42.10");
}

TEST_F(VolatilityIndexService, PagingBackOnlyAfterAFullPageAndOlderRecordsGoFirst)
{
    select("TSLA");
    // One record short of the limit of 500 in the request, which the service takes as the end of
    // the history.
    service.usOptionVixKlineCallback(answerFor(&service, dayPage(499, 600)));
    sent.clear();
    service.kLineChartDidScrollToLeft();
    EXPECT_TRUE(sent.isEmpty()) << "a page of fewer than 500 is the last";
    // The flag follows the scroll position, not the sending: it is set although no request went
    // out, and scrolling to the right end clears it.
    EXPECT_TRUE(service.needReqNewData());

    service.kLineChartDidScrollToRight();
    EXPECT_FALSE(service.needReqNewData());
    service.usOptionVixKlineCallback(answerFor(&service, dayPage(500, 600)));
    sent.clear();
    service.kLineChartDidScrollToLeft();
    ASSERT_EQ(types(), QList<quint32>{10126});
    // The next page is asked from the oldest held day, so its answer can contain that day again.
    EXPECT_EQ(QString::fromStdString(sent[0].start), service.dayKDataArray().first()->klineDate);
    sent.clear();
    service.kLineChartDidScrollToLeft();
    EXPECT_TRUE(sent.isEmpty()) << "the same count asks once";
    // The latest page would replace the whole series and with it the older records, so only the
    // minutes are refreshed until the chart is back at its right end.
    service.refreshData();
    EXPECT_EQ(types(), QList<quint32>{10127}) << "refreshes leave the day records alone while paging";

    // The older page (one day overlapping) goes before the held records, in date order.
    bool older = false;
    qsizetype added = 0;
    service.dayAnswered = [&](bool o, qsizetype n) { older = o, added = n; };
    const QString pageId = lastDayId;
    EXPECT_TRUE(pageId.endsWith(u"_older"));
    // Offsets 500 to 600 arrive while the held records begin at 600. The shared day is dropped,
    // which leaves 100 new records, 600 in all, and moves the former first record to index 100.
    service.usOptionVixKlineCallback(answerFor(&service, dayPage(101, 500), 0, pageId));
    EXPECT_TRUE(older);
    EXPECT_EQ(added, 100);
    ASSERT_EQ(service.dayKDataArray().size(), 600);
    EXPECT_EQ(service.dayKDataArray().first()->klineDate, QDate(2024, 1, 1).addDays(500).toString(Qt::ISODate));
    EXPECT_EQ(service.dayKDataArray()[100]->klineDate, QDate(2024, 1, 1).addDays(600).toString(Qt::ISODate));
}

// Answers can arrive late or out of order, so the request id decides where a page goes, not the
// scroll position at the time it arrives.
TEST_F(VolatilityIndexService, EachAnswerIsPlacedByTheRequestItAnswers)
{
    select("TSLA");
    service.usOptionVixKlineCallback(answerFor(&service, dayPage(500, 600)));
    const QString latestId = lastDayId;
    service.kLineChartDidScrollToLeft();
    const QString pageId = lastDayId;
    ASSERT_NE(pageId, latestId);
    // The latest page answered while older ones are wanted still replaces the series (nothing of
    // it goes before the oldest day).
    service.usOptionVixKlineCallback(answerFor(&service, dayPage(500, 601), 0, latestId));
    ASSERT_EQ(service.dayKDataArray().size(), 500);
    EXPECT_EQ(service.dayKDataArray().first()->klineDate, QDate(2024, 1, 1).addDays(601).toString(Qt::ISODate));
    // An older page answered after the chart went back to its right end still goes first.
    service.kLineChartDidScrollToRight();
    // Offsets 501 to 600 end just before the held 601, so nothing overlaps and all 100 records are
    // added.
    service.usOptionVixKlineCallback(answerFor(&service, dayPage(100, 501), 0, pageId));
    ASSERT_EQ(service.dayKDataArray().size(), 600);
    EXPECT_EQ(service.dayKDataArray().first()->klineDate, QDate(2024, 1, 1).addDays(501).toString(Qt::ISODate));
}

TEST_F(VolatilityIndexService, TheSkewIndexIsReadInSinglePrecisionBeforeItIsPutInPercent)
{
    select("TSLA");
    // Read as a single-precision number, 0.00115 lies just over its decimal value, so its
    // percent rounds up; in double precision it would round down to 0.11.
    const struct {
        const char* sent;
        const char* held;
    } cases[] = {{"0.00115", "0.12"}, {"0.0531", "5.31"}, {"abc", "0.00"}, {"", ""}, {"1.5e-2", "1.50"}};
    // Both answers go through the same conversion. Text that is no number becomes 0.00, an empty
    // text stays empty, and exponents are read: 1.5e-2 gives 1.50. Each answer replaces the one
    // before, so the lists hold a single record in every round.
    for (const auto& c : cases) {
        HqUsOptionVixKlineResponse a = dayPage(1);
        a.mutable_data(0)->set_skewindex(c.sent);
        service.usOptionVixKlineCallback(answerFor(&service, a));
        HqUsOptionVixMinutesResponse m;
        m.add_data()->set_skewindex(c.sent);
        service.usOptionVixMinutesCallback(answerFor(&service, m));
        ASSERT_EQ(service.dayKDataArray().size(), 1);
        ASSERT_EQ(service.fsDataArray().size(), 1);
        EXPECT_EQ(service.dayKDataArray()[0]->skewIndex, QString::fromLatin1(c.held)) << c.sent;
        EXPECT_EQ(service.fsDataArray()[0]->skewIndex, QString::fromLatin1(c.held)) << c.sent;
    }
}
