// Fuzz target: the client's consumers of decoded protocol-buffer payloads, one target keyed by
// message type.
//
// The first input byte picks the message (its value modulo the table below) and, in its high
// bits, the market and the kind of security the payload is read for; the rest is the message's
// wire bytes. A payload that decodes is handed to the code that turns it into the screens' models:
//   0  StatisticsNotify              quote push onto a list row and onto a chart's security, and
//                                    read into a message another push filled as a fresh one
//   1  HqMinuteLineDataResponse      time-sharing minutes and their running values
//   2  HqFiveDayDataResponse         five-day minutes
//   3  HqHistoryQueryKlineResponse   K-line bars, merged into the bars already shown
//   4  HqHistoryQueryMinuteResponse  minute bars with their trading-day running values
//   5  HqLevelListDataResponse       order book snapshot
//   6  OrderBookFullNotify           order book push merged into a snapshot, depth merge
//   7  HqBasicDataVo                 security detail into a chart's security
//   8  TradeTickerNotify             one trade push (tick by tick)
//   9  TradeTickerNotifyBatch        a batch of trade pushes
//  10  SpOrderVo                     a futures order row
#include "fuzz/FuzzSupport.h"
#include "models/chart/FiveDayTimeChartRecordEntity.h"
#include "models/chart/KLineChartEntity.h"
#include "models/chart/KLineChartRecordEntity.h"
#include "models/chart/KLineCommon.h"
#include "models/chart/TimeChartRecordEntity.h"
#include "data/push/QVMarketPushCommonTool.h"
#include "data/push/QVPerTradeSubscribePushBaseManager.h"
#include "data/security/QVStockModel.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/basic_data.pb.h"
#include "proto/chart_data.pb.h"
#include "proto/futures_trade.pb.h"
#include "proto/order_book_tick.pb.h"
#include "proto/QVStatisticsPush.h"
#include "proto/push.pb.h"
#include "models/quote/FiveLevModel.h"
#include "quote/model/FiveLevelBook.h"
#include "quote/model/USDepthBookMerge.h"
#include "trade/model/orders/OrderRowRecords.h"

#include <google/protobuf/any.pb.h>
#include <google/protobuf/unknown_field_set.h>

namespace {

constexpr int kKinds = 11;

std::shared_ptr<KLineChartEntity> entityFor(qint64 market, qint64 stockType, qint64 chartType)
{
    auto e = std::make_shared<KLineChartEntity>();
    auto s = std::make_shared<QVStockModel>();
    s->setSecurityCode(QStringLiteral("00700"));
    s->setDataType(QStringLiteral("10000"));
    s->setMarketType(market);
    s->setStockType(stockType);
    e->stockModel = s;
    e->entityType = chartType;
    return e;
}

template <typename T>
bool decode(const QByteArray& bytes, T* message)
{
    return message->ParseFromArray(bytes.constData(), int(bytes.size()));
}

// A socket notification carrying the payload packed as Any, as the push observers get it.
QVNotification notificationOf(const google::protobuf::Message& message)
{
    auto any = std::make_shared<google::protobuf::Any>();
    any->PackFrom(message);
    QVariantMap info;
    info.insert(QString::fromLatin1(QVSocketNotificationObjectKey), QVariant::fromValue(QVPBAnyPtr(any)));
    return QVNotification(QStringLiteral("fuzz"), nullptr, info);
}

void checkRecords(const KLineCommon::ChartRecords& records)
{
    for (const auto& r : records) {
        if (!r)
            __builtin_trap(); // every record of a parsed answer exists
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qvfuzz::setUp();
    if (size == 0)
        return 0;
    const int kind = data[0] % kKinds;
    const qint64 market = (data[0] / kKinds) % 4;       // 0 Hong Kong, 1 A-shares, 2 US, 3 other
    const bool hkIndex = (data[0] / kKinds / 4) % 2;
    const qint64 chartType = 2 + (data[0] / kKinds / 8) % 9; // day K-line to minute bars
    const QByteArray bytes = qvfuzz::bytes(data + 1, size - 1);

    switch (kind) {
    case 0: {
        StatisticsNotify push;
        if (!decode(bytes, &push))
            return 0;
        {
            // Read into a message another push filled first (every field and an unknown one), as
            // the quote feed reads each push into one message: the same message as a fresh parse.
            StatisticsNotify reused;
            reused.set_stockcode("00700.HK");
            reused.set_lastprice("1");
            reused.set_midprice("2");
            reused.set_mkttmtype(3);
            reused.GetReflection()->MutableUnknownFields(&reused)->AddVarint(1000, 1);
            google::protobuf::Any any;
            any.PackFrom(push);
            any.set_value(bytes.toStdString());
            if (!qv::unpackStatisticsInto(any, reused) || reused.SerializeAsString() != push.SerializeAsString())
                __builtin_trap();
        }
        QVStockModel row;
        row.setSecurityCode(QString::fromStdString(push.stockcode()));
        row.setMarketType(market);
        row.setStockType(3);
        QVMarketPushCommonTool::parsePushStockInfo(&push, &row);
        QVMarketPushCommonTool::adjustStockInfoEntity(&row);
        QVMarketPushCommonTool::caculatePreMarketDataWithModel(&row);
        auto chart = entityFor(market, 3, chartType);
        chart->stockModel->setSecurityCode(QString::fromStdString(push.stockcode()));
        KLineCommon::parsePushStockInfo(push, chart->stockModel.get());
        break;
    }
    case 1: {
        HqMinuteLineDataResponse answer;
        if (!decode(bytes, &answer))
            return 0;
        const QString yClose = QString::fromStdString(answer.precloseprice());
        const auto records = KLineCommon::_parseTimeChartTradeData(answer.data(), market, hkIndex, yClose);
        for (const auto& r : records) {
            if (!r)
                __builtin_trap();
        }
        auto entity = entityFor(market, 3, 0);
        KLineCommon::reCalculateTimeChartIncreaseData(records, entity.get(), yClose);
        if (!records.isEmpty())
            KLineCommon::_reCalculateForTimeChartIncreaseData(records, records.size() / 2,
                                                              records.size() - records.size() / 2, yClose);
        break;
    }
    case 2: {
        HqFiveDayDataResponse answer;
        if (!decode(bytes, &answer))
            return 0;
        auto entity = entityFor(market, 3, 1);
        if (const auto days = KLineCommon::_parseFiveDayTimeChartTradeData(answer.data(), entity.get(), hkIndex)) {
            entity->fiveDayRecords = *days;
            KLineCommon::reCalculatefiveTimeChartIncreaseData(*days, entity.get());
        }
        break;
    }
    case 3: {
        HqHistoryQueryKlineResponse answer;
        if (!decode(bytes, &answer))
            return 0;
        auto entity = entityFor(market, 3, chartType);
        const auto bars = KLineCommon::_parseKlineTradeData(answer.data(), entity.get(), hkIndex);
        if (!bars)
            return 0;
        checkRecords(*bars);
        // The answer as the bars shown, then as an increment merged into them.
        KLineCommon::ChartRecords current = *bars;
        const auto again = KLineCommon::_parseKlineTradeData(answer.data(), entity.get(), hkIndex);
        checkRecords(KLineCommon::reCalculateKlineIncreaseData(*again, current, entity.get()));
        break;
    }
    case 4: {
        HqHistoryQueryMinuteResponse answer;
        if (!decode(bytes, &answer))
            return 0;
        auto entity = entityFor(market, 3 + 997 * hkIndex, chartType); // 1000: futures over midnight
        const auto bars = KLineCommon::_parseMinuteKlineDatas(answer.data(), entity.get(), hkIndex);
        if (!bars)
            return 0;
        checkRecords(*bars);
        KLineCommon::_reCalculateForKLineIncreaseData(*bars, entity.get(), bars->size() / 2);
        break;
    }
    case 5:
    case 6: {
        static HqLevelListDataResponse snapshot; // the last snapshot decoded: pushes merge into it
        qv::FiveLevelBook book;
        book.reloadSide = [](bool) {};
        book.redrawRow = [](bool, int) {};
        const qv::FiveLevelBook::Layout layout{market, hkIndex, int(chartType % 3)};
        if (kind == 5) {
            HqLevelListDataResponse answer;
            if (!decode(bytes, &answer))
                return 0;
            snapshot = answer;
            book.setSnapshot(answer);
            for (bool buy : {true, false}) {
                for (const HqLevelDataVO& level : book.side(buy).levels)
                    (void)FiveLevModel::fromLevelData(level);
            }
        } else {
            OrderBookFullNotify push;
            if (!decode(bytes, &push))
                return 0;
            book.setSnapshot(snapshot);
            const bool buy = push.side() != "S";
            book.applyPush(buy, push, layout, 0);
            // The same push merged for a redraw at a shared tick (the rows go to redrawRow, which
            // keeps to the table's own).
            for (int row : book.mergePush(!buy, push, layout))
                book.redrawRow(!buy, row);
            // The push's levels as the lists of two exchanges (alternately), merged into one side.
            qv::DepthSideLists lists;
            int n = 0;
            for (const OrderBookItemNotify& item : push.orderbookitemnotifylist()) {
                (void)qv::FiveLevelBook::levelFrom(item);
                lists[QString::fromStdString(push.depthorderbooktype()) + QString::number(n++ % 2)].append(
                    FiveLevModel::fiveLevModelFrom(item, hkIndex));
            }
            const auto ordered = [buy](const QList<FiveLevModel>& side) {
                for (qsizetype i = 1; i < side.size(); ++i) {
                    if (qv::depthLevelBefore(side[i], side[i - 1], buy) && !qv::depthLevelBefore(side[i - 1], side[i], buy))
                        return false;
                }
                return true;
            };
            bool allOrdered = true;
            for (const auto& [topic, side] : lists)
                allOrdered = allOrdered && ordered(side);
            const auto merged = qv::mergeDepthSide(lists, buy);
            if (merged.size() != n)
                __builtin_trap(); // every level of every exchange is kept
            if (allOrdered && !ordered(merged))
                __builtin_trap(); // exchanges' lists best first merge into one side best first
            book.cancelDelays();
        }
        for (bool buy : {true, false}) {
            const int n = int(book.side(buy).levels.size());
            for (int level = -1; level <= n + 1; ++level) {
                const int row = qv::FiveLevelBook::rowOfLevel(level, buy, layout);
                if (row >= 0)
                    (void)qv::FiveLevelBook::indexOfRow(row, buy, layout);
            }
        }
        break;
    }
    case 7: {
        HqBasicDataVo detail;
        if (!decode(bytes, &detail))
            return 0;
        const QVariantMap info = KLineCommon::basicDataDictionary(detail);
        auto entity = entityFor(market, 3, chartType);
        KLineCommon::parseStockInfo(info, entity->stockModel.get());
        KLineCommon::adjustStockInfoEntity(entity->stockModel.get());
        break;
    }
    case 8:
    case 9: {
        QVPerTradeSubscribePushBaseManager manager;
        QString code;
        QList<HqTradeDataVO> records;
        if (kind == 8) {
            TradeTickerNotify push;
            if (!decode(bytes, &push))
                return 0;
            records = manager.singleDataConversion(notificationOf(push), 1, &code);
        } else {
            TradeTickerNotifyBatch push;
            if (!decode(bytes, &push))
                return 0;
            records = manager.batchConversionData(notificationOf(push), &code);
            if (records.size() != push.tradetickeritemnotifylist_size())
                __builtin_trap(); // one row per pushed trade
        }
        manager.pushRefreshCallBack(records, code, 1);
        break;
    }
    default: {
        SpOrderVo vo;
        if (!decode(bytes, &vo))
            return 0;
        const UserTradeModel row = qv::orderrows::rowFromSpOrderVo(vo);
        (void)qv::orderrows::spOrderVoDictionary(vo);
        (void)qv::orderrows::isDealtStatus(row.status());
        break;
    }
    }
    return 0;
}
