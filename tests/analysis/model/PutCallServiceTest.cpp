// The put/call pane's requests and records, with a fake sender: the fields of both requests, the
// tick's rules per tab, answers of others or with an error ignored, paging back from the left
// end only after a full page of 300 days (older days go first, in date order), and the right end
// leaving paging mode.
#include "analysis/model/volatility/QVTransactionHoldService.h"
#include "core/base/QVNotificationCenter.h"
#include "core/common/CommonTools.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/us_option.pb.h"

#include <QDate>

#include <gtest/gtest.h>

namespace pcrservicetest {

// Wraps a payload as the socket layer would deliver it. Without a request id, one is made for the
// owner, so passing another object gives a foreign answer. A page answer needs the id of its own
// request, and a code other than 0 marks an error.
QVNotification pcrAnswer(const QObject* owner, const google::protobuf::Message& payload, int code = 0,
                         const QString& requestId = QString())
{
    auto r = std::make_shared<PBResponse>();
    r->set_requestid((requestId.isEmpty() ? CommonTools::generalRequestID(owner) : requestId).toStdString());
    r->set_responsecode(code);
    qv::QVAnyPacking::pack(payload, r->mutable_payload());
    return QVNotification(QString(), nullptr,
                          {{QString::fromLatin1(QVSocketNotificationObjectKey), QVariant::fromValue(QVPBResponsePtr(r))}});
}

// Gives successive calendar days, oldest first, starting firstDay days after 1 January 2024; (5,
// 0) covers 1 to 5 January. The figures are the same every day, so only dates tell the records
// apart.
HqUsOptionPcrKlineResponse ratioDays(int count, int firstDay)
{
    HqUsOptionPcrKlineResponse a;
    for (int i = 0; i < count; ++i) {
        UsOptionRatio* vo = a.add_data();
        vo->set_tradedate(QDate(2024, 1, 1).addDays(firstDay + i).toString(Qt::ISODate).toStdString());
        vo->set_closeprice("251.30");
        vo->set_volumeselltobuyratio("0.82");
        vo->set_volume("1250000");
    }
    return a;
}

class PutCallService : public ::testing::Test {
protected:
    void SetUp() override
    {
        service.setSender([this](QVSocketManager::Connection, quint32 type, const google::protobuf::Message& m,
                                 const QString& id) {
            sent << type;
            // The type decides which class the message is cast to, and the cast itself checks
            // nothing. Any type other than the ratio request is read as a statistics request, so a
            // third kind would need its own branch.
            if (type == QVTransactionHoldService::kRatioRequest) {
                last = static_cast<const HqUsOptionPcrRequest&>(m);
                lastId = id;
            }
            else {
                EXPECT_EQ(static_cast<const HqUsOptionStatisticsRequest&>(m).securitycode(), "TSLA");
            }
        });
        // The flag is read at each call, so a test can open or close trading hours midway.
        service.setTradingTimeProvider([this] { return trading; });
        service.setUsDateProvider([] { return QStringLiteral("2026/12/18 10:31:00"); });
        // Setting the stock sends nothing by itself: the first test finds exactly the two requests
        // of requestData in the list.
        service.setStockItem(QVStockItem::itemWithCode(QStringLiteral("TSLA"), QString(), QStringLiteral("20000")));
    }
    QVTransactionHoldService service;
    QList<quint32> sent;
    HqUsOptionPcrRequest last;
    QString lastId;
    bool trading = false;
};

} // namespace pcrservicetest

using namespace pcrservicetest;

TEST_F(PutCallService, RequestFieldsAndTheTicksRules)
{
    service.requestData();
    EXPECT_EQ(sent, (QList<quint32>{10133, 10134}));
    EXPECT_EQ(last.securitycode(), "TSLA");
    EXPECT_EQ(last.datatype(), "20000");
    // The limit and the direction travel as text, not as numbers.
    EXPECT_EQ(last.limit(), "300");
    EXPECT_EQ(last.starttime(), "2026-12-18") << "today as yyyy-MM-dd";
    EXPECT_EQ(last.querydirection(), "0");

    // With five days held, only the statistics are missing, so the tick below asks because of them
    // alone.
    service.usOptionPcrCallback(pcrAnswer(&service, ratioDays(5, 0)));
    HqUsOptionStatisticsResponse stats;
    stats.add_data()->set_contractdate("2026-12-24");
    // Tab 2 without statistics asks on every tick, both requests.
    service.setCurrentIndex(2);
    // Cleared so that only what the tick itself sends is counted.
    sent.clear();
    service.refreshEvent(false);
    EXPECT_EQ(sent, (QList<quint32>{10133, 10134}));
    service.usOptionStatisticsCallback(pcrAnswer(&service, stats));
    ASSERT_EQ(service.usOptionVixMinutesArray().size(), 1);
    EXPECT_EQ(service.usOptionVixMinutesArray()[0]->contractDate, u"2026-12-24");
    sent.clear();
    service.refreshEvent(true);
    EXPECT_TRUE(sent.isEmpty()) << "out of trading hours with both lists held";
    trading = true;
    service.refreshEvent(true);
    EXPECT_EQ(sent, (QList<quint32>{10133, 10134}));

    // Others' answers, error codes and payloads of another kind change nothing.
    QObject other;
    // Each of the three answers fails for one reason: a foreign id, an error code, a payload of
    // the wrong kind. The first two carry nine days, so a wrongly accepted one would show as nine
    // records instead of five.
    service.usOptionPcrCallback(pcrAnswer(&other, ratioDays(9, 0)));
    service.usOptionPcrCallback(pcrAnswer(&service, ratioDays(9, 0), 7));
    service.usOptionPcrCallback(pcrAnswer(&service, stats));
    ASSERT_EQ(service.usOptionPcrArray().size(), 5);
    EXPECT_EQ(service.usOptionPcrArray()[0]->volume, u"1250000");
    // An empty answer empties the list.
    service.usOptionPcrCallback(pcrAnswer(&service, HqUsOptionPcrKlineResponse()));
    EXPECT_TRUE(service.usOptionPcrArray().isEmpty());
}

TEST_F(PutCallService, PagingBackAfterAFullPage)
{
    service.usOptionPcrCallback(pcrAnswer(&service, ratioDays(299, 400)));
    sent.clear();
    service.kLineChartDidScrollToLeft();
    EXPECT_TRUE(sent.isEmpty()) << "299 days: the last page";
    service.kLineChartDidScrollToRight();
    service.usOptionPcrCallback(pcrAnswer(&service, ratioDays(300, 400)));
    service.kLineChartDidScrollToRight(); // as the chart reports after each load
    sent.clear();
    service.kLineChartDidScrollToLeft();
    ASSERT_EQ(sent, QList<quint32>{10133}) << "a load's right-end report does not block the first page";
    // The page starts from the oldest day held, day 400 or 4 February 2025, so the answer can
    // contain that day again.
    EXPECT_EQ(QString::fromStdString(last.starttime()), service.usOptionPcrArray().first()->tradeDate);
    EXPECT_EQ(last.limit(), "300");
    // Kept because the older days must come back under this id to be put in front of the series;
    // an answer with a fresh id would not belong to the page request.
    const QString pageId = lastId;
    sent.clear();
    service.kLineChartDidScrollToLeft();
    EXPECT_TRUE(sent.isEmpty()) << "one request per count, not one per scroll step";
    service.requestData();
    EXPECT_EQ(sent, QList<quint32>{10134}) << "while paging the series is not asked again";

    // The page covers days 100 to 400, and day 400 is already held, so 300 of its 301 days are
    // new: 300 + 300 = 600, running from 10 April 2024 onwards.
    service.usOptionPcrCallback(pcrAnswer(&service, ratioDays(301, 100), 0, pageId));
    ASSERT_EQ(service.usOptionPcrArray().size(), 600) << "the overlapping day is not taken twice";
    EXPECT_EQ(service.usOptionPcrArray().first()->tradeDate, QDate(2024, 1, 1).addDays(100).toString(Qt::ISODate));
    sent.clear();
    // Trading hours are switched on only now, so the refresh at the right end can send. Both
    // requests going out, where requestData sent just the statistics a moment ago, shows that
    // paging mode has ended.
    trading = true;
    service.kLineChartDidScrollToRight();
    EXPECT_FALSE(service.needReqNewData());
    EXPECT_EQ(sent, (QList<quint32>{10133, 10134})) << "the count changed: a minute refresh in trading hours";
    sent.clear();
    // The count is still 600, so reaching the right end again must not repeat the refresh.
    service.kLineChartDidScrollToRight();
    EXPECT_TRUE(sent.isEmpty()) << "the same count again";
}
