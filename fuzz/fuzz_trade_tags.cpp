// Fuzz target: the user's order and trade tag lists of the chart's HTTPS calls.
//
// The first input byte picks the reading of the rest (JSON text), its low bits the market:
//   0  the trade list as K-line tags (no split) attached to day, week and month bars
//   1  the trade list as five-day tags (US times converted, "T" split) attached to five days
//   2  the day's order list and the past day's trade list attached to a time-sharing day, and
//      each order's model and kind
//   3  the text as a date and a time to convert ("date|time")
// Every path must end without a crash; a split list never holds "T" records, a converted time
// has the shape of its input.
#include "fuzz/FuzzSupport.h"
#include "chart/model/ChartTradeTags.h"
#include "models/chart/FiveDayTimeChartRecordEntity.h"
#include "models/chart/KLineChartEntity.h"
#include "models/chart/KLineChartRecordEntity.h"
#include "models/chart/KLineCommon.h"
#include "models/chart/KTimeTradeInfoObj.h"
#include "models/chart/TimeChartOrders.h"
#include "models/chart/TimeChartRecordEntity.h"
#include "data/security/QVStockModel.h"
#include "net/trade/UserTradeModel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

void dayBars(KLineChartEntity& e, qint64 type)
{
    e.entityType = type;
    e.stockModel = std::make_shared<QVStockModel>();
    for (int i = 0; i < 40; ++i) {
        auto bar = std::make_shared<KLineChartRecordEntity>();
        bar->date = QDate(2024, 1, 1).addDays(i * 3).toString(QStringLiteral("yyyyMMdd"));
        e.records << bar;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qvfuzz::setUp();
    if (size == 0)
        return 0;
    const QByteArray raw = qvfuzz::bytes(data + 1, size - 1);
    const qint64 market = (data[0] >> 2) % 4;
    const qint64 stockType = (data[0] & 0x10) ? 2209 : 0;
    const QJsonValue json = QJsonDocument::fromJson(raw).isArray() ? QJsonValue(QJsonDocument::fromJson(raw).array())
                                                                    : QJsonValue(QJsonDocument::fromJson(raw).object());
    switch (data[0] % 4) {
    case 0: {
        const auto trades = KTimeTradeInfoObj::parseKTradeData(json, false, market, stockType);
        for (qint64 type : {2, 3, 4}) {
            KLineChartEntity e;
            dayBars(e, type);
            KLineCommon::parseKTradeInfoData(trades.value_or(KTimeTradeInfoObj::List()), &e);
        }
        if (trades)
            for (const auto& t : *trades)
                (void)qv::ChartTradeTagFlow::orderListInfo(*t, 3, QVStockModel(), QDateTime::currentDateTime(),
                                                           QDate::currentDate(), json);
        break;
    }
    case 1: {
        const auto trades = KTimeTradeInfoObj::parseKTradeData(json, true, market, stockType);
        if (trades)
            for (const auto& t : *trades)
                if (t->tradeFlag == u"T")
                    __builtin_trap(); // a mixed entry survived the split
        KLineChartEntity e;
        e.entityType = 1;
        e.stockModel = std::make_shared<QVStockModel>();
        for (int d = 0; d < 5; ++d) {
            auto day = std::make_shared<FiveDayTimeChartRecordEntity>();
            day->date = QDate(2024, 3, 11).addDays(d).toString(QStringLiteral("yyyyMMdd"));
            for (int m = 0; m < 10; ++m) {
                auto minute = std::make_shared<TimeChartRecordEntity>();
                minute->date = QStringLiteral("0311 %1:%2").arg(9 + m / 6, 2, 10, QLatin1Char('0')).arg(m * 10 % 60, 2, 10, QLatin1Char('0'));
                day->records << minute;
            }
            e.fiveDayRecords << day;
        }
        KLineCommon::parseFiveTimeTradeInfoData(trades.value_or(KTimeTradeInfoObj::List()), &e);
        break;
    }
    case 2: {
        QVStockModel stock;
        stock.setMarketType(market);
        stock.setStockType(stockType);
        const auto orders = KTimeEntrustInfoObj::parseTimeEntrustData(json, stock);
        KLineChartEntity e;
        e.entityType = 0;
        e.stockModel = std::make_shared<QVStockModel>(stock);
        for (int m = 0; m < 30; ++m) {
            auto minute = std::make_shared<TimeChartRecordEntity>();
            minute->date = QStringLiteral("0311 10:%1").arg(m, 2, 10, QLatin1Char('0'));
            e.records << minute;
        }
        KLineCommon::parseTimeEntrustTradeInfoData(orders, &e, 1);
        const auto trades = qv::tradeOrdersFromJson(json, QStringLiteral("AAPL"), market, stockType);
        for (const auto& t : trades)
            if (t->tradeFlag == u"T")
                __builtin_trap(); // a mixed entry survived the split
        KLineCommon::parseTimeEntrustTradeInfoData(trades, &e, 1);
        for (const auto& o : orders) {
            (void)KTimeEntrustInfoObj::tradeType(*o);
            (void)o->orderVo();
            (void)qv::ChartTradeTagFlow::tradeFromOrder(*o);
        }
        break;
    }
    default: {
        const QString text = QString::fromUtf8(raw);
        const QString date = text.section(u'|', 0, 0);
        const QString time = text.section(u'|', 1);
        const auto out = KTimeEntrustInfoObj::reduceDate(date, time, market, stockType);
        if (out && out->size() != (time.size() == 5 ? 16 : 19))
            __builtin_trap(); // not "yyyy-MM-dd HH:mm[:ss]"
        break;
    }
    }
    return 0;
}
