// The buyback history pane with a recording sender: what each mode asks for, answers reaching
// the right chart, a late index answer dropped after switching to a company, day selection from
// the list, the collapse state per account, and the mode's titles and button tips.
#include "analysis/buyback/QVRepoHistoryChartView.h"
#include "analysis/buyback/QVRepoHistoryViewController.h"
#include "analysis/buyback/QVRepurchaseStatisticsChartView.h"
#include "tests/analysis/buyback/BuybackQueryTestSupport.h"

#include <QLabel>

using namespace buybacktest;

namespace {

// Gives count bars on consecutive calendar days, weekends included, starting at first. The closes
// cycle through three values, so with close 10 they run 10, 11, 12, 10 and so on.
HqHistoryQueryKlineResponse bars(const QDate& first, int count, double close = 10)
{
    HqHistoryQueryKlineResponse a;
    for (int i = 0; i < count; ++i) {
        HqKlineDataVo* v = a.add_data();
        v->set_klinedate(first.addDays(i).toString(Qt::ISODate).toStdString());
        v->set_close(QString::number(close + i % 3).toStdString());
    }
    return a;
}

// Gives month-end bars from January 2009. Each date is counted from 31 January and not from the
// bar before, so a short month is clamped without shifting the later ones: months(3) gives 31
// January, 28 February and 31 March, with closes 15000, 15100 and 15200.
HqHistoryQueryKlineResponse months(int count)
{
    HqHistoryQueryKlineResponse a;
    for (int i = 0; i < count; ++i) {
        HqKlineDataVo* v = a.add_data();
        v->set_klinedate(QDate(2009, 1, 31).addMonths(i).toString(Qt::ISODate).toStdString());
        v->set_close(QString::number(15000 + 100 * i).toStdString());
    }
    return a;
}

const QVStockItem kTech = QVStockItem::itemWithCode(QStringLiteral("00700.HK"), QStringLiteral("Tech"), QStringLiteral("10000"));

// Plays the server by hand: the pane's requests land in rec, and a test passes wrapped answers to
// the model's callbacks. Calls of the expand block are collected in handed.
class BuybackHistoryPage : public BuybackWidgetTest {
protected:
    void SetUp() override
    {
        // Has to run before the pane is built, as it clears the stored collapse state that setup()
        // reads.
        BuybackWidgetTest::SetUp();
        page = std::make_unique<QVRepoHistoryViewController>();
        page->historyModel().setSender(rec.sender());
        page->historyModel().setToday([] { return QDate(2024, 6, 30); });
        page->setExpandBtnClickBlock([this](bool e) { handed.append(e); });
        page->resize(600, 340);
    }
    // Declared before page, so that page is destroyed first: its sender and its expand block point
    // into this fixture.
    Recorder rec;
    QList<bool> handed;
    std::unique_ptr<QVRepoHistoryViewController> page;
};

} // namespace

TEST_F(BuybackHistoryPage, ASelectionWithoutBothDatesDoesNothing)
{
    // The start date is null. Besides sending nothing, the call must leave the mode at 0 although
    // 1 was passed in.
    page->updateHistoryDataWithSelectType(1, kTech, QDate(), QDate(2024, 5, 20));
    EXPECT_TRUE(rec.sent.isEmpty());
    EXPECT_EQ(page->selecType(), 0);
}

TEST_F(BuybackHistoryPage, MarketModeFeedsTheStatisticsChart)
{
    page->updateHistoryDataWithSelectType(0, std::nullopt, QDate(2024, 5, 14), QDate(2024, 5, 20));
    EXPECT_EQ(page->headerTitleLabel()->text(), QStringLiteral("市场回购统计"));
    EXPECT_FALSE(page->staticsChartView()->isHidden());
    EXPECT_TRUE(page->historyChartView()->isHidden());
    ASSERT_EQ(rec.ofType(HkBuyBackStatRequestMsgType).size(), 1);
    ASSERT_EQ(rec.ofType(HqHistoryQueryKlineRequestMsgType).size(), 1);
    // Sent is copied out of the recorder because its request id is needed again below, when the
    // answer is built.
    const Sent k = rec.ofType(HqHistoryQueryKlineRequestMsgType).first();
    EXPECT_EQ(k.as<HqHistoryQueryKlineRequest>().securitycode(), "HSI.HK");
    EXPECT_EQ(k.as<HqHistoryQueryKlineRequest>().type(), "4");

    HkBuyBackStatResponse stat;
    // Three months from 2009-01 to 2009-03 with 20, 25 and 30 companies, the same months that
    // months(3) covers for the index.
    for (int i = 0; i < 3; ++i) {
        HkBuyBackStat* s = stat.add_hkbuybackstat();
        s->set_buybackmonth(QDate(2009, 1 + i, 1).toString(QStringLiteral("yyyy-MM")).toStdString());
        s->set_buybackcompanynum(std::to_string(20 + i * 5));
    }
    // The two answers come separately, each under the id of its own request; the chart holds both
    // models once both are in.
    page->historyModel().pbAllRepoChartDataCallback(wrap(stat, rec.ofType(HkBuyBackStatRequestMsgType).first().id));
    page->historyModel().pbPriceDataWithStock(wrap(months(3), k.id));
    ASSERT_TRUE(page->staticsChartView()->repoModel());
    ASSERT_TRUE(page->staticsChartView()->priceModel());
    EXPECT_EQ(page->staticsChartView()->models().size(), 2);
    // The chart starts in January 2009 although the pane was given a range in May 2024, so the
    // list's range does not cut the statistics.
    EXPECT_EQ(page->staticsChartView()->startDate(), QDate(2009, 1, 1));
}

TEST_F(BuybackHistoryPage, CompanyModeFeedsTheHistoryChartAndDropsALateIndexAnswer)
{
    page->updateHistoryDataWithSelectType(0, std::nullopt, QDate(2024, 5, 14), QDate(2024, 5, 20));
    // Taken before the switch: the company's price request has the same message type, so last()
    // would return that one afterwards.
    const Sent lateIndex = rec.ofType(HqHistoryQueryKlineRequestMsgType).last();
    page->updateHistoryDataWithSelectType(1, kTech, QDate(2024, 5, 1), QDate(2024, 5, 20));
    EXPECT_EQ(page->headerTitleLabel()->text(), QStringLiteral("历史走势图"));
    EXPECT_TRUE(page->staticsChartView()->isHidden());
    EXPECT_FALSE(page->historyChartView()->isHidden());
    page->historyModel().pbPriceDataWithStock(wrap(months(3), lateIndex.id));
    EXPECT_FALSE(page->staticsChartView()->priceModel()) << "the index line of the left mode is dropped";

    const Sent list = rec.ofType(HkBuyBackListRequestMsgType).last();
    EXPECT_EQ(list.as<HkBuyBackListRequest>().querytype(), 4);
    const Sent price = rec.ofType(HqHistoryQueryKlineRequestMsgType).last();
    EXPECT_EQ(price.as<HqHistoryQueryKlineRequest>().type(), "2");
    // Newest day first, which fixes the circle indexes used below: 10 May is 0 and 3 May is 1.
    page->historyModel().pbStockChartDataCallback(wrap(listAnswer({"2024-05-10", "2024-05-03"}), list.id));
    // 31 daily bars run from 20 April to 20 May. The 11 in April lie before the range that starts
    // on 1 May, which leaves the 20 points expected below.
    page->historyModel().pbPriceDataWithStock(wrap(bars(QDate(2024, 4, 20), 31), price.id));
    QVRepoHistoryChartView* chart = page->historyChartView();
    ASSERT_TRUE(chart->priceModel());
    EXPECT_EQ(chart->pointArray().size(), 20) << "only the days of the range are drawn";
    EXPECT_EQ(chart->repoPointArray().size(), 2);

    page->selectHistoryCircleWithDate(QDate(2024, 5, 3));
    EXPECT_EQ(chart->currentCycleIndex(), 1);
    // An unknown day keeps the circle that was already marked; it does not clear the selection.
    page->selectHistoryCircleWithDate(QDate(2024, 5, 4)); // not a loaded buyback day
    EXPECT_EQ(chart->currentCycleIndex(), 1);

    // Back to the market: the company chart starts empty again.
    page->updateHistoryDataWithSelectType(0, std::nullopt, QDate(2024, 5, 14), QDate(2024, 5, 20));
    EXPECT_FALSE(chart->priceModel());
    EXPECT_TRUE(chart->repoModelArray().isEmpty());
    EXPECT_TRUE(chart->isHidden());
    EXPECT_TRUE(page->historyModel().priceArray().isEmpty()) << "the company's collected closes are dropped";
}

TEST_F(BuybackHistoryPage, CollapseStateIsKeptPerAccountWithTheModesTips)
{
    // With nothing stored, setup() writes true for expanded. The host is told of a stored
    // collapsed state here, or of a later click.
    page->setup();
    EXPECT_TRUE(handed.isEmpty()) << "first use stores the expanded state without telling the host";
    EXPECT_EQ(QVPreferenceManager::getPreferenceValueByKey(QString::fromLatin1(QVRepoHistoryViewController::kBtnStatusKey)),
              QVariant(true));
    page->updateHistoryDataWithSelectType(1, kTech, QDate(2024, 5, 1), QDate(2024, 5, 20));
    EXPECT_EQ(page->expandTipText(), QStringLiteral("收起历史走势图"));
    // Each click flips the stored state and hands the new value to the block, so the first one
    // gives false.
    page->expendBtnClick();
    EXPECT_EQ(handed, QList<bool>{false});
    EXPECT_EQ(page->expandImageName(), QStringLiteral("QVStock_bottomExpand"));
    EXPECT_EQ(page->expandTipText(), QStringLiteral("展开历史走势图"));
    // Changing the mode leaves the pane collapsed and swaps just the wording of the tip.
    page->updateHistoryDataWithSelectType(0, std::nullopt, QDate(2024, 5, 14), QDate(2024, 5, 20));
    EXPECT_EQ(page->expandTipText(), QStringLiteral("展开市场回购统计图"));
    page->expendBtnClick();
    EXPECT_EQ(handed, (QList<bool>{false, true}));
    EXPECT_EQ(page->expandTipText(), QStringLiteral("收起市场回购统计图"));

    // The next pane of the account starts collapsed and tells its host at once.
    page->expendBtnClick();
    QList<bool> again;
    QVRepoHistoryViewController next;
    // Set before setup(), because a stored collapsed state is handed over during that call.
    next.setExpandBtnClickBlock([&](bool e) { again.append(e); });
    next.setup();
    EXPECT_EQ(again, QList<bool>{false});
    EXPECT_EQ(next.expandImageName(), QStringLiteral("QVStock_bottomExpand"));
}
