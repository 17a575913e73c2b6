// Fuzz target: the server answers of the futures, volatility, short-selling and alert screens,
// read without widgets.
//
// The first byte picks the input:
//   0  a futures contract's terms (HqFuturesContractInfoResponse, request 10140) turned
//      into the information view's fifteen rows: always fifteen texts, none empty.
//   1  the member's alert list (StockRemindListResponse, request 105) held and sorted by the
//      alert window's list service.
//   2, 3  the volatility index's day records (10126) and minutes (10127) for an underlying.
//   4, 5  the put/call ratios (10133) and the day's statistics (10134).
//   6  a security's daily short selling (ShortSellListResponse, 10086) as the detail table and
//      chart: every cell of every row is read.
//   7  its weekly outstanding short positions (NotClosePositionShortSellListResponse, 10087).
#include "analysis/model/alerts/QVStockWarningListService.h"
#include "analysis/model/buyback/QVHollowDetailQuery.h"
#include "analysis/model/buyback/QVOpenShortQuery.h"
#include "analysis/model/volatility/QVTransactionHoldService.h"
#include "analysis/model/volatility/QVVolatiIndexService.h"
#include "data/security/QVStockItem.h"
#include "fuzz/FuzzAnswers.h"
#include "fuzz/FuzzSupport.h"
#include "market/model/QVFuturesContractInfo.h"
#include "proto/envelope.pb.h"
#include "proto/buyback_short_sell.pb.h"
#include "proto/watchlist_alert.pb.h"
#include "proto/us_option.pb.h"
#include "proto/warrant_futures_quote.pb.h"

#include <QDate>

#include <cstdlib>

namespace {

// Id of the latest request sent through a stub sender. The helpers share it and it is not cleared
// between inputs, so each helper that forges an answer has to send its request first; otherwise
// the answer would carry an id left from an earlier run.
QString g_lastId;

void keepId(const QString& id)
{
    g_lastId = id;
}

void futuresRows(const QByteArray& body)
{
    HqFuturesContractInfoResponse answer;
    // Bytes that protobuf rejects end the run quietly; the row checks below apply only to a
    // decoded message.
    if (!answer.ParseFromArray(body.constData(), int(body.size())))
        return;
    const QVStockItem item = QVStockItem::itemWithCode(QStringLiteral("HSI2601"), QStringLiteral("HSI"), QStringLiteral("10011"));
    const QStringList rows = qv::futuresinfo::rowValues(item, &answer.data());
    if (rows.size() != qv::futuresinfo::kRowCount)
        std::abort();
    // This holds for a message with unset fields too: a missing value still has to give some text.
    for (const QString& r : rows)
        if (r.isEmpty())
            std::abort();
    (void)qv::futuresinfo::specificationUrl(&answer.data());
}

void alertList(const QByteArray& body)
{
    QVStockWarningListService service;
    // The stub sender drops the message and keeps only its id, so nothing goes out and the answer
    // can be forged in this function.
    service.setSender([](quint32, const google::protobuf::Message&, const QString& id) { keepId(id); });
    service.requestMyWarningList();
    auto r = std::make_shared<PBResponse>();
    r->set_requestid(g_lastId.toStdString());
    r->set_requestmsgtype(StockRemindListRequestMsgType);
    // An Any names its type after the last slash of the URL. The body goes in as raw bytes,
    // without being parsed here, so malformed input gets as far as the callback.
    r->mutable_payload()->set_type_url("type.googleapis.com/" + StockRemindListResponse::descriptor()->full_name());
    r->mutable_payload()->set_value(body.toStdString());
    service.pbMyWarningCallback(QVNotification(
        QString(), nullptr, {{QString::fromLatin1(QVSocketNotificationObjectKey), QVariant::fromValue(QVPBResponsePtr(r))}}));
    (void)service.allWarningArr().size();
}

const QVStockItem& tsla()
{
    // Built on the first call and then reused, so the returned reference stays valid for every
    // later input.
    static const QVStockItem item = QVStockItem::itemWithCode(QStringLiteral("TSLA"), QStringLiteral("Tesla"), QStringLiteral("20000"));
    return item;
}

void volatilityIndex(const QByteArray& body, bool minutes)
{
    QVVolatiIndexService service;
    service.setSender([](QVSocketManager::Connection, quint32, const google::protobuf::Message&, const QString& id) { keepId(id); });
    // Constant trading state and US date replace the clock, so a saved input meets the same values
    // on any day.
    service.setTradingTimeProvider([] { return true; });
    service.setUsDateProvider([] { return QStringLiteral("2026/12/18 15:00:00"); });
    service.setStockItem(tsla());
    if (minutes) {
        service.reqForUsOptionVixMinutesInfo(QStringLiteral("TSLA"));
        service.usOptionVixMinutesCallback(qvfuzz::answerNotification(body, HqUsOptionVixMinutesResponse(), g_lastId));
    } else {
        service.reqForUsOptionVixKlineInfo(QStringLiteral("TSLA"), QStringLiteral("20000"));
        service.usOptionVixKlineCallback(qvfuzz::answerNotification(body, HqUsOptionVixKlineResponse(), g_lastId));
        // A second page, as a scroll to the left end asks for.
        service.kLineChartDidScrollToLeft();
        // The same body is delivered again, so the second page repeats the records of the first.
        // The id is read afresh: if the scroll sent a request, this answers that one, otherwise
        // the first request once more.
        service.usOptionVixKlineCallback(qvfuzz::answerNotification(body, HqUsOptionVixKlineResponse(), g_lastId));
    }
    (void)service.dayKDataArray().size();
    (void)service.fsDataArray().size();
}

void putCall(const QByteArray& body, bool statistics)
{
    QVTransactionHoldService service;
    service.setSender([](QVSocketManager::Connection, quint32, const google::protobuf::Message&, const QString& id) { keepId(id); });
    service.setTradingTimeProvider([] { return true; });
    service.setUsDateProvider([] { return QStringLiteral("2026/12/18 15:00:00"); });
    // Set after the sender and the providers, so that anything this call asks of them already
    // meets the stubs.
    service.setStockItem(tsla());
    // One call comes before either kind of answer. Should it send several requests, only the last
    // id is kept, and the chosen callback gets that one.
    service.requestData();
    if (statistics)
        service.usOptionStatisticsCallback(qvfuzz::answerNotification(body, HqUsOptionStatisticsResponse(), g_lastId));
    else
        service.usOptionPcrCallback(qvfuzz::answerNotification(body, HqUsOptionPcrKlineResponse(), g_lastId));
    (void)service.usOptionPcrArray().size();
}

void dailyShortSelling(const QByteArray& body)
{
    QVHollowDetailQuery query;
    query.setSender([](QVSocketManager::Connection, quint32, const google::protobuf::Message&, const QString& id) { keepId(id); });
    query.setStockItem(QVStockItem::itemWithCode(QStringLiteral("00700.HK"), QStringLiteral("T"), QStringLiteral("10000")));
    query.setDateTitles(QStringLiteral("2026/11/02"), QStringLiteral("2026/12/18"));
    query.requestHollowDetailData();
    query.pbrHollowDetailDataCallback(qvfuzz::answerNotification(body, ShortSellListResponse(), g_lastId));
    // Rows are read again after each sort, so every column's order is walked in full. With no rows
    // the sorts still run, on an empty table, and the inner loop is skipped.
    for (const auto& column : QVHollowDetailQuery::columns()) {
        query.sortWith(column.identifier, true);
        for (int row = 0; row < query.dataArr().size(); ++row)
            (void)query.cellText(column.identifier, row);
    }
    (void)query.chartRecords().size();
}

void weeklyShortPositions(const QByteArray& body)
{
    QVOpenShortQuery query;
    query.setSender([](QVSocketManager::Connection, quint32, const google::protobuf::Message&, const QString& id) { keepId(id); });
    query.updateDatePickerMenuWithDateArray({QStringLiteral("2026/12/11"), QStringLiteral("2026/12/04")});
    const QVStockItem stock = QVStockItem::itemWithCode(QStringLiteral("00700.HK"), QStringLiteral("T"), QStringLiteral("10000"));
    // The date matches the first entry of the menu filled above, 2026/12/11.
    query.selectStockItem(&stock, QDate(2026, 12, 11));
    query.requestOpenShortDetailData();
    query.pbOpenShortDetailDataCallback(qvfuzz::answerNotification(body, NotClosePositionShortSellListResponse(), g_lastId));
    for (const auto& column : QVOpenShortQuery::columns())
        for (int row = 0; row < query.dataArr().size(); ++row)
            (void)query.cellText(column.identifier, row);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qvfuzz::setUp();
    // The selector byte must exist: with size 0, size - 1 would wrap round to a huge unsigned
    // length.
    if (size < 1)
        return 0;
    const QByteArray body = qvfuzz::bytes(data + 1, size - 1);
    // The remainder maps all 256 byte values onto the eight cases: 10 gives 2, the volatility day
    // records, and 255 gives 7, which falls to the default.
    switch (data[0] % 8) {
    case 0: futuresRows(body); break;
    case 1: alertList(body); break;
    case 2: volatilityIndex(body, false); break;
    case 3: volatilityIndex(body, true); break;
    case 4: putCall(body, false); break;
    case 5: putCall(body, true); break;
    case 6: dailyShortSelling(body); break;
    default: weeklyShortPositions(body); break;
    }
    return 0;
}
