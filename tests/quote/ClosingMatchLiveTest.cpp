// Hong Kong's closing auction matching against the local back end started inside the auction (its
// closing minute replayed at start): the stock page tells the matching at its moment, not at the
// auction's end. The price header and the table show the matched price and the day's volume with
// it, the tick list its one trade, and with the books emptied by it (the time-sharing chart's
// depth map too) the 委比 reads "--".
#include "chart/QVRealTimePriceView.h"
#include "chart/QVTimeChart.h"
#include "models/chart/KLineChartEntity.h"
#include "models/chart/TimeChartRecordEntity.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/push/QVPushServices.h"
#include "data/security/QVStockModel.h"
#include "quote/QVStockBaseInfo.h"
#include "quote/QVStockFiveLevView.h"
#include "quote/model/PerTradeRules.h"
#include "quote/ticks/PerTradeVC.h"
#include "tests/quote/LiveQuoteFixture.h"
#include "tests/support/TradingSession.h"
#include "ui/controls/QVLabel.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <memory>

namespace {

class ClosingMatchLive : public qvtest::LivePushQuoteFixture {
protected:
    QStringList backendArguments() const override
    {
        return {QStringLiteral("--clock-time"), QStringLiteral("2026-12-30T16:08:40+08:00"), QStringLiteral("--clock-speed"),
                QStringLiteral("0.0001")};
    }
    void SetUp() override
    {
        LivePushQuoteFixture::SetUp();
        if (HasFatalFailure())
            return;
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000105"); });
        QVPreferenceManager::removePreferenceValueByKey(qv::ticks::kPerDealSettingKey);
    }
};

QString tableValue(const QVStockBaseInfo& table, qint64 code)
{
    for (const QVStockBaseInfo::Entry& e : table.datas())
        if (e.code == code)
            return e.value;
    return QStringLiteral("(no field)");
}

} // namespace

// 00700 on 2026-12-30: continuous trading ended at 373.600 (15:59:59) with 2,592万 shares; the
// auction matches 1,049,900 shares at 373.200 at 16:08:56, the day's volume then 26,967,700
// (2,697万), 373.200 - 368.200 = +5.000, +1.36 %.
TEST_F(ClosingMatchLive, ThePageTellsTheMatchingAtItsMoment)
{
    const QVStockItem tencent = item("00700.HK", "10000");
    QWidget page;
    page.resize(700, 700);
    QVRealTimePriceView header(0, &page);
    header.resize(240, 24);
    header.setItem(tencent);
    auto* table = new QVStockBaseInfo(&page);
    table->resize(330, 180);
    table->show();
    table->setTradingTimeTest([](const QVStockItem&) { return true; });
    table->refreshWithStock(tencent, false);
    auto* book = new QVStockFiveLevView(0, false, &page);
    book->resize(320, 180);
    book->resetWithStock(&tencent);
    // The time-sharing chart with its depth map, on the afternoon's last minutes.
    auto* chart = new QVTimeChart(&page);
    chart->setGeometry(0, 200, 700, 300);
    chart->setTimeChartType(1);
    chart->setShowDepth(true);
    auto entity = std::make_shared<KLineChartEntity>();
    auto stock = std::make_shared<QVStockModel>();
    stock->setSecurityCode(QStringLiteral("00700.HK"));
    stock->setDataType(QStringLiteral("10000"));
    stock->setMarketType(0);
    stock->setPreClosePrice(QStringLiteral("368.200"));
    entity->stockModel = stock;
    for (int i = 0; i < 10; ++i) {
        auto r = std::make_shared<TimeChartRecordEntity>();
        const QDateTime at(QDate(2026, 12, 30), QTime(15, 50).addSecs(60 * i), QTimeZone(8 * 3600));
        r->timestamp = QString::number(at.toMSecsSinceEpoch());
        r->date = at.toString(QStringLiteral("HH:mm"));
        r->price = QStringLiteral("373.600");
        r->avgPrice = r->price;
        r->volume = QStringLiteral("1000");
        entity->records << r;
    }
    chart->drawTimeChart(entity, true, false);
    ASSERT_TRUE(chart->_supportFSDepthMap());
    chart->handlePushLogic(true);
    auto ticks = std::unique_ptr<PerTradeVC>(PerTradeVC::initWithMarketType(0, false, false, tencent));
    ticks->resize(420, 24 + 6 * 20);
    ticks->show();
    ticks->setItem(tencent);
    page.show();
    // The auction's book: both sides at the indicative price; the header at continuous trading's last.
    ASSERT_TRUE(waitFor([&] {
        return header.isHadRefreshed() && table->reqBaseDataSuccess() && !book->buyArray().isEmpty()
               && !ticks->dataArray().isEmpty() && !chart->buyLvlArray().isEmpty();
    }));
    EXPECT_EQ(header.lastPriceLabel()->text(), QStringLiteral("373.600"));
    EXPECT_EQ(book->buyArray().first().price, book->sellArray().first().price);
    ASSERT_TRUE(waitFor([&] {
        return subscribed("11").contains(u"00700.HK") && subscribed("17").contains(u"00700.HK")
               && ticks->dataArray().last().time() == "15:59:59";
    }));

    backend.control(QStringLiteral("/market/clock"), {{QStringLiteral("speed"), 1}});
    const auto told = [&] {
        return header.lastPriceLabel()->text() == QStringLiteral("373.200") && !ticks->dataArray().isEmpty()
               && ticks->dataArray().last().time() == "16:08:56" && book->buyArray().isEmpty()
               && book->sellArray().isEmpty() && tableValue(*table, 21) == QStringLiteral("--")
               && chart->buyLvlArray().isEmpty() && chart->sellLvlArray().isEmpty();
    };
    const bool toldInTime = waitFor(told, 40000);
    const QDateTime at = qvtest::marketNow(backend);
    ASSERT_TRUE(toldInTime) << "header " << header.lastPriceLabel()->text().toStdString() << ", newest tick "
                            << (ticks->dataArray().isEmpty() ? std::string("none") : ticks->dataArray().last().time())
                            << ", 委比 " << tableValue(*table, 21).toStdString() << ", depth map "
                            << chart->buyLvlArray().size() << " bids " << chart->sellLvlArray().size() << " asks";
    EXPECT_LT(at, QDateTime::fromString(QStringLiteral("2026-12-30T16:10:00+08:00"), Qt::ISODate))
        << "told at " << at.toString(Qt::ISODate).toStdString() << ", the auction's end, not at its matching";
    const HqTradeDataVO& match = ticks->dataArray().last();
    EXPECT_EQ(match.price(), "373.200");
    EXPECT_EQ(match.quantity(), "1049900");
    EXPECT_EQ(ticks->dataArray().at(ticks->dataArray().size() - 2).time(), "15:59:59") << "the matching is one trade";
    EXPECT_EQ(header.riseOrFallPriceLabel()->text(), QStringLiteral("+5.000"));
    ASSERT_TRUE(waitFor([&] { return tableValue(*table, 2) == QStringLiteral("2697万"); }))
        << tableValue(*table, 2).toStdString();
}
