// The full tick page against the local back end: a Hong Kong page fills from the newest page,
// pages back one older page at a time to the day's first trade (and no further), grows with the
// pushes of the market's trades, shows the deal statistics of request 10116, and keeps to the
// request budgets.
#include "core/config/QVClientConfig.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/UserModel.h"
#include "quote/model/PerTradeRules.h"
#include "quote/ticks/QVDealsStatisticsVC.h"
#include "quote/ticks/QVPreDealDetailPageVC.h"
#include "tests/support/RequestBudgetCheck.h"
#include "tests/support/TradeBackendFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class PreDealDetailLive : public qvtest::TradeBackendFixture {
protected:
    QStringList backendArguments() const override
    {
        return {QStringLiteral("--clock-time"), QStringLiteral("2026-12-16T09:40:00+08:00")};
    }
    void SetUp() override
    {
        TradeBackendFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(waitFor([&] { return sockets->hqPushInited(); }));
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000106"); });
        QVPreferenceManager::removePreferenceValueByKey(qv::ticks::kPerDealSettingKey);
        UserModel::currentUser().marketPermission().hkPermission = QStringLiteral("LV2");
        QVClientConfig::shareClientConfig().setBefAfterMarketType(1);
    }
};

} // namespace

TEST_F(PreDealDetailLive, HongKongPageLoadsTheWholeDayAndGrowsWithPushes)
{
    ASSERT_TRUE(pinMarketClock(QStringLiteral("2026-12-16T09:40:00+08:00")));
    // More than one page of the day's trades.
    backend.control(QStringLiteral("/market/trade"),
                    {{QStringLiteral("code"), QStringLiteral("00700.HK")}, {QStringLiteral("count"), 700}});
    const QVStockItem tencent = QVStockItem::itemWithCode(QStringLiteral("00700.HK"), QString(), QStringLiteral("10000"));
    auto page = std::make_unique<QVPreDealDetailPageVC>();
    page->resize(1064, 706);
    page->setSelBfAftType(1);
    page->setStockItem(tencent);
    page->setMarkType(0);
    page->show();
    ASSERT_TRUE(waitFor([&] { return !page->dataArray().isEmpty() && page->isReqPerTradeReturn(); }));
    EXPECT_LE(page->dataArray().size(), 500);
    EXPECT_FALSE(page->criticalValue().isEmpty());
    // Older pages, one at a time, until the day's first trade.
    qsizetype held = page->dataArray().size();
    bool reachedFirst = false;
    for (int pages = 0; pages < 400 && !reachedFirst; ++pages) {
        page->reqIncremenPerTradeData();
        ASSERT_TRUE(waitFor([&] { return page->isReqPerTradeReturn(); })) << "older page " << pages;
        reachedFirst = page->dataArray().size() == held; // an empty page: nothing older
        held = page->dataArray().size();
    }
    ASSERT_TRUE(reachedFirst);
    ASSERT_GT(held, 500) << "more than one page of the day";
    // Oldest first, each trade once, down to the first of the day.
    const QList<HqTradeDataVO>& ticks = page->dataArray();
    EXPECT_LT(QString::fromStdString(ticks.first().time()), QStringLiteral("09:31")) << "the day's first trade";
    // Trade numbers rise through the day (a trade pushed meanwhile, on the end, carries none).
    auto numbersRise = [](const QList<HqTradeDataVO>& list) {
        qint64 before = -1;
        for (const HqTradeDataVO& vo : list) {
            if (vo.tradenumber().empty())
                continue;
            const qint64 n = std::stoll(vo.tradenumber());
            if (n <= before)
                return false;
            before = n;
        }
        return true;
    };
    EXPECT_TRUE(numbersRise(ticks));
    // An older page past the first trade brings nothing (not the newest page again): the first
    // trade stays first and no trade comes twice (the market may push a trade or two meanwhile).
    const std::string first = ticks.first().tradenumber();
    page->reqIncremenPerTradeData();
    ASSERT_TRUE(waitFor([&] { return page->isReqPerTradeReturn(); }));
    const QList<HqTradeDataVO>& again = page->dataArray();
    EXPECT_EQ(again.first().tradenumber(), first);
    EXPECT_LT(again.size(), held + 20);
    EXPECT_TRUE(numbersRise(again));
    held = again.size();
    // The market's trades are pushed onto the end.
    backend.control(QStringLiteral("/market/trade"),
                    {{QStringLiteral("code"), QStringLiteral("00700.HK")}, {QStringLiteral("count"), 8}});
    ASSERT_TRUE(waitFor([&] { return page->dataArray().size() >= held + 8; }));
    // The statistics panel shows the day's figures.
    ASSERT_TRUE(waitFor([&] { return page->dealsStatisticsVC()->avgValueText() != u"--"; }));
    EXPECT_NE(page->dealsStatisticsVC()->totalValueText(), u"--");
    EXPECT_REQUESTS_WITHIN_BUDGET(backend);
}
