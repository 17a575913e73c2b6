// A working order without a price of its own (an at-auction or market order, which the back end
// lists at price 0) gets no tag and no line on the time-sharing chart, wherever it falls: on a
// minute or before the first one; it does not take a priced working order's place either. A
// filled one is still tagged on its minute's price point.
#include "chart/model/TimeChartTags.h"
#include "data/security/QVStockModel.h"
#include "models/chart/KLineChartEntity.h"
#include "models/chart/KLineCommon.h"
#include "models/chart/KTimeTradeInfoObj.h"
#include "models/chart/TimeChartRecordEntity.h"
#include "tests/chart/model/ChartTestSupport.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

std::shared_ptr<QVChartRecord> pricelessMinute(int h, int mi)
{
    auto r = std::make_shared<TimeChartRecordEntity>();
    r->timestamp = QString::number(QDateTime(QDate(2026, 12, 16), QTime(h, mi), QTimeZone(8 * 3600)).toMSecsSinceEpoch());
    r->date = QStringLiteral("%1:%2").arg(h, 2, 10, QLatin1Char('0')).arg(mi, 2, 10, QLatin1Char('0'));
    r->price = QStringLiteral("370");
    return r;
}

std::shared_ptr<KTimeEntrustInfoObj> pricelessCaseOrder(const char* time, const char* status, const char* side,
                                                        const char* price)
{
    auto o = std::make_shared<KTimeEntrustInfoObj>();
    o->stockCodeWithSuffix = QStringLiteral("00700.HK");
    o->entrustDate = QStringLiteral("2026-12-16");
    o->entrustTime = o->businessTime = QString::fromLatin1(time);
    o->status = QString::fromLatin1(status);
    o->entrustBs = QString::fromLatin1(side);
    o->entrustPrice = QString::fromLatin1(price);
    o->sessionType = QStringLiteral("0");
    return o;
}

} // namespace

TEST(TimeChartPricelessOrders, GetNoTagAndLeaveThePricedOrdersTheirs)
{
    KLineChartEntity entity;
    entity.entityType = 0;
    entity.stockModel = std::make_shared<QVStockModel>(charttest::security(0, 3, "00700.HK", "10000"));
    entity.records = {pricelessMinute(9, 31), pricelessMinute(9, 32), pricelessMinute(9, 33)};
    qv::TimeChartPoints points(3);
    for (size_t i = 0; i < points.size(); ++i) {
        points[i].empty = false;
        points[i].price = QPointF(10.0 * double(i), 40);
    }
    qv::TagBuildInput in;
    in.priceFrame = QRectF(54, 100, 600, 236);
    in.priceTopGap = 18;
    in.minValue = 360;
    in.maxValue = 380;
    in.supportTradeTag = in.supportEntrustTag = true;

    struct Case {
        const char* what;
        QList<std::shared_ptr<KTimeEntrustInfoObj>> orders;
        int priced; // tags of orders with a price, the only ones expected
    };
    const auto limitSell = pricelessCaseOrder("09:32:00", "2", "2", "375");
    const auto limitBuy = pricelessCaseOrder("09:33:00", "2", "1", "365");
    const auto preSell = pricelessCaseOrder("09:10:00", "2", "2", "376");
    const auto preBuy = pricelessCaseOrder("09:11:00", "2", "1", "364");
    const Case cases[] = {
        {"an at-auction buy on a minute", {pricelessCaseOrder("09:31:00", "2", "1", "0")}, 0},
        {"a partly filled at-auction sell", {pricelessCaseOrder("09:31:00", "7", "2", "0")}, 0},
        {"an at-auction sell before a limit sell", {pricelessCaseOrder("09:31:00", "2", "2", "0"), limitSell}, 1},
        {"an at-auction buy after a limit buy", {limitBuy, pricelessCaseOrder("09:33:00", "2", "1", "")}, 1},
        {"at-auction orders of the pre-opening session", {pricelessCaseOrder("09:05:00", "2", "1", "0"),
                                                          pricelessCaseOrder("09:06:00", "2", "2", "0")}, 0},
        {"at-auction orders after the priced pre-opening ones",
         {preSell, preBuy, pricelessCaseOrder("09:12:00", "2", "2", "0"), pricelessCaseOrder("09:13:00", "2", "1", "0")},
         2},
        {"a filled at-auction buy", {pricelessCaseOrder("09:32:00", "8", "1", "0")}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KLineCommon::parseTimeEntrustTradeInfoData(c.orders, &entity, 1);
        const auto tags = qv::buildTimeChartTags(entity, points, in);
        ASSERT_EQ(int(tags.size()), c.priced);
        for (const auto& t : tags) {
            const bool fill = qv::isFillTagKind(t.kind);
            EXPECT_TRUE(fill || t.order->entrustPrice.toDouble() > 0) << t.order->entrustPrice.toStdString();
            if (fill)
                EXPECT_DOUBLE_EQ(t.point.y(), 100 + 40) << "on the minute's price point";
        }
    }
    // The priced ones keep their places: the pre-opening sell and buy, not the later at-auction ones.
    EXPECT_EQ(entity.preBuyEntrustObj, nullptr);
    KLineCommon::parseTimeEntrustTradeInfoData(cases[5].orders, &entity, 1);
    EXPECT_EQ(entity.preSellEntrustObj, preSell);
    EXPECT_EQ(entity.preBuyEntrustObj, preBuy);
}
