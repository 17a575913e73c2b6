// The combination analysis page: the first underlying with nothing stored, the history of
// searched underlyings written to the shared conditions, legs picked in the chain reaching the
// table (a fifth refused with the warning), the position handed to the host after the parameter
// answer, the host's parameter set and expiry choice read through the page, and the usage time.
#include "analysis/options/combination/QVOptionCombinAnalysisVc.h"
#include "analysis/options/combination/QVOptionCombinCaculateVc.h"
#include "core/diagnostics/QVZHelper.h"
#include "data/center/QVDataCenter.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/theme/QVSkinThemeManager.h"
#include "proto/us_option.pb.h"
#include "tests/support/WidgetProbe.h"
#include "tests/ui/controls/ControlTestSupport.h"
#include "ui/controls/QVLabel.h"

#include <QApplication>
#include <QMenu>
#include <QJsonValue>

#include <gtest/gtest.h>

namespace optioncombinpagetest {

ExpireDateVO expiryOf(const char* date)
{
    ExpireDateVO e;
    e.set_expiredate(date);
    e.set_expirationtype("2");
    e.set_settlementdatetype("N");
    e.set_optioncategory("0");
    return e;
}

// The chain's answer with one expiry and the strikes 95..105 of BABA.
UsOptionChainBaseFrameVOV2 chainAnswer()
{
    UsOptionChainBaseFrameVOV2 a;
    a.set_underlyingprice("100");
    *a.mutable_currentexpiredate() = expiryOf("2024-06-21");
    *a.add_expiredatelist() = expiryOf("2024-06-21");
    a.add_remaindayslist(18);
    for (int k = 95; k <= 105; ++k) {
        UsOptionBaseLineVO* line = a.add_baselinelist();
        for (bool call : {true, false}) {
            UsOptionBaseVO* s = call ? line->mutable_call() : line->mutable_put();
            const QString code = QStringLiteral("BABA240621%1%2").arg(call ? "C" : "P").arg(k * 1000);
            s->set_securitycode(code.toStdString());
            s->set_securityname(code.toStdString());
            s->set_strikeprice(QString::number(k).toStdString());
            s->set_datatype("20003");
        }
    }
    return a;
}

class OptionCombinPage : public ::testing::Test, public QVOptionAnalyzeDataSource {
protected:
    void SetUp() override
    {
        controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
        QVDataCenter::resetForTesting();
        QVPreferenceManager::resetForTesting();
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("70000004"); });
        QVZHelper::Services s;
        s.hasLogin = [] { return true; };
        s.actionReportUrl = [] { return QStringLiteral("https://report.test"); };
        s.postSignedForm = [this](const QString&, const QString&, const QVariantMap& p,
                                  std::function<void(const QJsonValue&)>, std::function<void()>) { reports << p; };
        QVZHelper::defaultHelper().setServices(s);
    }
    void TearDown() override
    {
        page.reset();
        QVZHelper::resetForTesting();
        QVPreferenceManager::setCurrentAccountProvider({});
    }
    QVOptionsProfitParam* paramForOptionCombinCaculate() override { return &param; }
    bool getChartIsSelectExpire() override { return false; }

    void make(bool withSource = true)
    {
        page = std::make_unique<QVOptionCombinAnalysisVc>();
        if (withSource)
            page->setDataSource(this);
        page->setSelectStockChangeBlock([this](const QVStockModel& s) { changes << s.securityCode(); });
        page->setCaculateProfitBlock([this](const QList<QVOptsProfitStockModelPtr>& options, const QVOptionsModelPtr& stock) {
            handed << options.size();
            handedStock << (stock != nullptr);
        });
        page->setup();
        page->caculateVc()->model().setRequestSender([this](const QVOptsProfitStockModel*,
                                                            const QList<QVOptsProfitStockModelPtr>& legs, bool) {
            QStringList codes;
            for (const auto& l : legs)
                codes << l->optionsModel->stockModel->securityCode();
            requests << codes.join(u',');
        });
        page->caculateVc()->model().setTodayProvider([] { return QDate(2024, 6, 3); });
        page->resize(1100, 700);
    }
    static QVStockModel stock(const char* code)
    {
        return QVStockItem::itemWithCode<QVStockModel>(code, QStringLiteral("%1 Inc").arg(code), "20000");
    }

    std::unique_ptr<QVOptionCombinAnalysisVc> page;
    QVOptionsProfitParam param;
    QStringList changes;
    QList<qsizetype> handed;
    QList<bool> handedStock;
    QStringList requests;
    QList<QVariantMap> reports;
};

TEST_F(OptionCombinPage, StartsOnTheDefaultUnderlyingAndWritesNothingUntilASearch)
{
    make();
    ASSERT_TRUE(page->stockItem());
    EXPECT_EQ(page->stockItem()->securityCode(), u"BABA");
    EXPECT_EQ(page->stockItem()->dataType(), u"20000");
    EXPECT_EQ(changes, QStringList{"BABA"});
    EXPECT_EQ(page->caculateVc()->model().stockItem()->securityCode(), u"BABA");
    EXPECT_EQ(page->chainVc()->model().selectItem()->securityCode(), u"BABA");
    EXPECT_EQ(page->caculateAreaHeight(), QVOptionCombinAnalysisVc::kExpandedTableHeight);
    EXPECT_FALSE(QVPreferenceManager::getPreferenceValueByKey("kUsOptionConditionKey1").isValid());

    // Searching the current underlying again touches neither the history nor the store.
    page->conditionVcSearchStockChangedWithStock(page->conditionVc(), stock("BABA"));
    EXPECT_TRUE(page->conditions().historyItems().isEmpty());
    EXPECT_FALSE(QVPreferenceManager::getPreferenceValueByKey("kUsOptionConditionKey1").isValid());

    // A new one is remembered, stored and made the underlying everywhere.
    page->conditionVcSearchStockChangedWithStock(page->conditionVc(), stock("AAPL"));
    EXPECT_EQ(changes, (QStringList{"BABA", "AAPL"}));
    EXPECT_EQ(page->conditionVc()->stockItem()->securityCode(), u"AAPL");
    const QVariantMap stored = QVPreferenceManager::getPreferenceValueByKey("kUsOptionConditionKey1").toMap();
    EXPECT_EQ(stored.value("kStockItemsInfoKey").toList().size(), 1);

    // The next page starts on the most recent one; selectStock leaves the history alone.
    make();
    EXPECT_EQ(page->stockItem()->securityCode(), u"AAPL");
    page->selectStock(QVStockItem("TSLA", "Tesla", "20000"));
    EXPECT_EQ(page->stockItem()->securityCode(), u"TSLA");
    EXPECT_EQ(page->conditions().historyItems().size(), 1);
}

TEST_F(OptionCombinPage, ChainPicksBuildTheLegsAndAFifthShowsTheWarning)
{
    make();
    QVOptionCombinChainView* chain = page->chainVc();
    chain->model().setRequests({[](const QVStockItem&, const ExpireDateVO*) {}, [](const QString&) {},
                                [](const QString&, const QString&) {}});
    chain->model().strategyReqDidRecvOptionList(nullptr, chainAnswer(), true);
    ASSERT_GE(chain->rowCount(), 5);

    requests.clear();
    chain->clickPrice(0, QVOptionCombinChainView::kCallAsk);  // buy
    chain->clickPrice(1, QVOptionCombinChainView::kPutBid);   // sell
    QVOptionCombinCaculateModel& table = page->caculateVc()->model();
    ASSERT_EQ(table.rowCount(), 3);
    EXPECT_TRUE(table.rowModel(1)->optionsModel->isBuy);
    EXPECT_EQ(table.rowModel(1)->selPriceType(), 0u);
    EXPECT_FALSE(table.rowModel(2)->optionsModel->isBuy);
    EXPECT_EQ(table.rowModel(2)->selPriceType(), 3u);
    EXPECT_EQ(requests.size(), 2);

    // The same side again drops the pick; the table follows.
    chain->clickPrice(1, QVOptionCombinChainView::kPutBid);
    EXPECT_EQ(table.rowCount(), 2);

    chain->clickPrice(1, QVOptionCombinChainView::kPutBid);
    chain->clickPrice(2, QVOptionCombinChainView::kCallBid);
    chain->clickPrice(3, QVOptionCombinChainView::kCallAsk);
    EXPECT_EQ(table.rowCount(), 5);
    EXPECT_FALSE(table.tipsShown());
    chain->clickPrice(4, QVOptionCombinChainView::kCallAsk);
    EXPECT_EQ(table.rowCount(), 5);
    EXPECT_EQ(chain->picks().size(), 4);
    EXPECT_TRUE(table.tipsShown());
    EXPECT_TRUE(page->caculateVc()->tipsLabel()->isVisibleTo(page->caculateVc()));

    // Deleting a leg in the table drops it from the chain's picks too.
    table.deleteRow(1);
    EXPECT_EQ(chain->picks().size(), 3);
    EXPECT_FALSE(table.tipsShown());
}

TEST_F(OptionCombinPage, TheAnsweredPositionGoesToTheHostWithItsParameters)
{
    make();
    auto quote = std::make_shared<QVStockModel>();
    quote->setSecurityCode("BABA240621C100000");
    quote->setAskPrice("3.20");
    auto leg = QVOptionsModel::modelWithModel(quote);
    leg->priceType = 2;
    page->optionChainVcDidSelectOptionsToCaculate(page->chainVc(), QList<QVOptionsModelPtr>{leg}, false);
    handed.clear();
    handedStock.clear();

    HqOptionProfitLossParamResponse r;
    r.set_parentprice("100");
    r.set_vix("0.3");
    r.set_riskfreerate("0.05");
    r.set_dividendratio("0");
    OptionProfitLossResultVo* i = r.add_optionlist();
    i->set_securitycode("BABA240621C100000");
    i->set_expiredate("2024-06-21");
    i->set_iv("0.42");
    i->set_lotsize("100");
    page->caculateVc()->model().optionProfitAnalyzeDidReceiveDetail(nullptr, r, true);
    // The host's own parameter set took the server's figures, and the position went out once.
    EXPECT_EQ(param.parentPrice, u"100");
    EXPECT_DOUBLE_EQ(param.vix, 0.3);
    EXPECT_EQ(handed, QList<qsizetype>{1});
    EXPECT_EQ(handedStock, QList<bool>{false});
    EXPECT_FALSE(page->getChartIsSelectExpire());

    // Without a host there is no parameter set, and the expiry choice reads YES.
    make(false);
    EXPECT_EQ(page->paramForOptionCombinCaculate(), nullptr);
    EXPECT_TRUE(page->getChartIsSelectExpire());
}

TEST_F(OptionCombinPage, ACalculatorAskedOnAContractGetsTheUnderlyingTheContractAndTheStart)
{
    make();
    QVOptionCombinChainView* chain = page->chainVc();
    chain->model().setRequests({[](const QVStockItem&, const ExpireDateVO*) {}, [](const QString&) {},
                                [](const QString&, const QString&) {}});
    chain->model().strategyReqDidRecvOptionList(nullptr, chainAnswer(), true);
    // Without a way to open the calculator the chain offers none.
    EXPECT_EQ(chain->contextMenuFor(0, QVOptionCombinChainView::kCallBid), nullptr);

    QStringList opened;
    const QDateTime start = QDateTime::fromString("2024-06-03T10:00:00-04:00", Qt::ISODate);
    QVOptionCombinAnalysisVc::MainWindowActions actions;
    actions.showOptionCaculator = [&opened](const QVStockModel& stock, const QVStockModel& option, const QDateTime& at) {
        opened << stock.securityCode() + u' ' + option.securityCode() + u' ' + at.toString(Qt::ISODate);
    };
    page->setMainWindowActions(actions);
    page->setUsNow([start] { return start; });
    EXPECT_EQ(chain->contextMenuFor(0, QVOptionCombinChainView::kStrike), nullptr); // no contract there
    QMenu* menu = chain->contextMenuFor(0, QVOptionCombinChainView::kPutBid);
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->actions().size(), 1);
    menu->actions().first()->trigger();
    const QString put = chain->model().selDateModel()->showArray.at(0)->putModel()->stockModel->securityCode();
    ASSERT_FALSE(put.isEmpty());
    EXPECT_EQ(opened, QStringList{"BABA " + put + u' ' + start.toString(Qt::ISODate)});
}

TEST_F(OptionCombinPage, HidingThePageReportsTheTimeShown)
{
    make();
    page->hide();
    EXPECT_TRUE(reports.isEmpty()); // never shown: nothing
    page->show();
    EXPECT_TRUE(page->userEnterDate().isValid());
    page->hide();
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0].value("eventName").toString(), u"ComboAnalysis_View");
}

} // namespace optioncombinpagetest
