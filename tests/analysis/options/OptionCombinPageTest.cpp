// The combination analysis page: the first underlying with nothing stored (or the data centre's
// model of it), the stored history and chain choices restored, the history of searched
// underlyings kept to eight and written to the shared conditions, the panel's pickers and price
// reaching the chain, legs picked in the chain's expiry sections reaching the table (a fifth
// refused with the warning), the position handed to the host after the parameter answer, the
// host's parameter set and expiry choice read through the page, the more button and the
// calculator routes, the arrangement of the areas, and the usage time.
#include "analysis/options/chain/QVOptionsSectionView.h"
#include "analysis/options/chain/QVUsOptionChainVc.h"
#include "analysis/options/combination/QVOptionCombinAnalysisVc.h"
#include "analysis/options/combination/QVOptionCombinCaculateVc.h"
#include "core/diagnostics/QVZHelper.h"
#include "data/center/QVDataCenter.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/theme/QVSkinThemeManager.h"
#include "proto/us_option.pb.h"
#include "tests/support/WidgetProbe.h"
#include "tests/ui/controls/ControlTestSupport.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVButton.h"
#include "ui/controls/QVLabel.h"
#include "ui/section/QVSectionTableColumn.h"

#include <QApplication>
#include <QJsonValue>
#include <QMenu>
#include <QTest>
#include <QTimeZone>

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

const QList<const char*> kExpiries = {"2024-06-21", "2024-06-28"};

// The chain's answer for one of the two expiries of BABA, with the strikes 95..105.
UsOptionChainBaseFrameVOV2 chainAnswer(int current = 0)
{
    UsOptionChainBaseFrameVOV2 a;
    a.set_underlyingprice("100");
    *a.mutable_currentexpiredate() = expiryOf(kExpiries[current]);
    for (int i = 0; i < kExpiries.size(); ++i) {
        *a.add_expiredatelist() = expiryOf(kExpiries[i]);
        a.add_remaindayslist(18 + 7 * i);
    }
    const QString day = QString::fromLatin1(kExpiries[current]).remove(u'-').mid(2);
    for (int k = 95; k <= 105; ++k) {
        UsOptionBaseLineVO* line = a.add_baselinelist();
        for (bool call : {true, false}) {
            UsOptionBaseVO* s = call ? line->mutable_call() : line->mutable_put();
            const QString code = QStringLiteral("BABA%1%2%3").arg(day).arg(call ? "C" : "P").arg(k * 1000);
            s->set_securitycode(code.toStdString());
            s->set_securityname(code.toStdString());
            s->set_strikeprice(QString::number(k).toStdString());
            s->set_datatype("20003");
        }
    }
    return a;
}

int columnOf(QVSectionTableView* t, const char* id)
{
    const auto& columns = t->tableColumns();
    for (int i = 0; i < int(columns.size()); ++i)
        if (columns.at(i)->identifier() == QLatin1String(id))
            return i;
    return -1;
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
        QVUsOptionChainModel& chain = page->chainVc()->model();
        chain.setClock([] { return QDateTime(QDate(2024, 6, 3), QTime(15, 0), QTimeZone::utc()); });
        chain.setRequests({[this](const QVStockItem& s, const ExpireDateVO* e) {
                               chainAsks << s.securityCode() + u' ' + (e ? QString::fromStdString(e->expiredate()) : QStringLiteral("-"));
                           },
                           [](const QString&) {}, [](const QString&, const QString&) {}});
        chain.setMarketTests({[](int) { return false; }, [](qint64) { return false; }, [] { return false; }});
        page->resize(1100, 700);
    }
    // Both expiries of the chain loaded and their sections opened, as the user opens them.
    void loadChain()
    {
        QVUsOptionChainVc* chain = page->chainVc();
        chain->model().strategyReqDidRecvOptionList(nullptr, chainAnswer(0), true);
        chain->model().strategyReqDidRecvOptionList(nullptr, chainAnswer(1), false);
        for (int section = 0; section < 2; ++section) {
            std::unique_ptr<QWidget> header(chain->tableViewHeaderViewForSection(chain->callTableView(), section));
            QTest::mouseClick(header.get(), Qt::LeftButton);
        }
    }
    void click(QVSectionTableView* table, const char* column, int section, int row)
    {
        page->chainVc()->tableViewDidClickCellWithColumnIdx(table, columnOf(table, column), {section, row});
    }
    QVariantMap stored() const { return QVPreferenceManager::getPreferenceValueByKey("kUsOptionConditionKey1").toMap(); }
    QStringList storedCodes() const
    {
        QStringList codes;
        for (const QVariant& e : stored().value("kStockItemsInfoKey").toList())
            codes << e.toMap().value("kStockItemCodeKey").toString();
        return codes;
    }
    QStringList dropCodes() const
    {
        QStringList codes;
        for (const auto& m : page->conditionVc()->stockSearchVc()->dropShowStocks())
            codes << m->securityCode();
        return codes;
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
    QStringList chainAsks;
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
    ASSERT_TRUE(page->conditionVc()->currentStock());
    EXPECT_EQ(page->conditionVc()->currentStock()->securityCode(), u"BABA");
    // The combination variant of both: no view-mode picker, the more button, the chain's picks.
    EXPECT_TRUE(page->conditionVc()->isConbinAnalyze());
    EXPECT_EQ(page->chainVc()->source(), 3u);
    // The chain lists every expiry, with its own default expiry and strike count.
    EXPECT_EQ(page->listType(), 1u);
    EXPECT_EQ(page->chainVc()->listType(), 1u);
    EXPECT_TRUE(page->chainVc()->model().saveExpireDate().isEmpty());
    EXPECT_TRUE(page->chainVc()->model().saveStrikeCount().isEmpty());
    EXPECT_EQ(page->caculateAreaHeight(), QVOptionCombinAnalysisVc::kExpandedTableHeight);
    EXPECT_FALSE(QVPreferenceManager::getPreferenceValueByKey("kUsOptionConditionKey1").isValid());

    // Searching the current underlying again touches neither the history nor the store.
    page->conditionVcSearchStockChangedWithStock(page->conditionVc(), stock("BABA"));
    EXPECT_TRUE(page->conditions().historyItems().isEmpty());
    EXPECT_TRUE(dropCodes().isEmpty());
    EXPECT_EQ(changes, QStringList{"BABA"});
    EXPECT_FALSE(QVPreferenceManager::getPreferenceValueByKey("kUsOptionConditionKey1").isValid());

    // A new one is remembered, stored and made the underlying everywhere.
    page->conditionVcSearchStockChangedWithStock(page->conditionVc(), stock("AAPL"));
    EXPECT_EQ(changes, (QStringList{"BABA", "AAPL"}));
    EXPECT_EQ(page->conditionVc()->currentStock()->securityCode(), u"AAPL");
    EXPECT_EQ(page->chainVc()->model().selectItem()->securityCode(), u"AAPL");
    EXPECT_EQ(page->caculateVc()->model().stockItem()->securityCode(), u"AAPL");
    EXPECT_EQ(dropCodes(), QStringList{"AAPL"});
    EXPECT_EQ(storedCodes(), QStringList{"AAPL"});
    EXPECT_EQ(stored().value("kStockItemsInfoKey").toList().value(0).toMap().value("kStockItemNameKey").toString(), u"AAPL Inc");

    // The next page starts on the most recent one; selectStock leaves the history alone.
    make();
    EXPECT_EQ(page->stockItem()->securityCode(), u"AAPL");
    EXPECT_EQ(dropCodes(), QStringList{"AAPL"});
    page->selectStock(QVStockItem("TSLA", "Tesla", "20000"));
    EXPECT_EQ(page->stockItem()->securityCode(), u"TSLA");
    EXPECT_EQ(page->chainVc()->model().selectItem()->securityCode(), u"TSLA");
    EXPECT_EQ(page->conditions().historyItems().size(), 1);
    EXPECT_EQ(storedCodes(), QStringList{"AAPL"});
}

TEST_F(OptionCombinPage, TheDefaultUnderlyingIsTheDataCentresModelWhenItKnowsIt)
{
    auto known = std::make_shared<QVStockModel>(QVStockItem::itemWithCode<QVStockModel>("BABA", "Alibaba", "20001"));
    QVDataCenter::shareInstance().setStock(known, "BABA");
    make();
    ASSERT_TRUE(page->stockItem());
    EXPECT_EQ(page->stockItem()->name(), u"Alibaba");
    EXPECT_EQ(page->stockItem()->dataType(), u"20001");
}

TEST_F(OptionCombinPage, TheStoredHistoryAndChainChoicesAreRestoredAndTheScreensOwnKeptOnASearch)
{
    const QVariantList items{
        QVariantMap{{"kStockItemCodeKey", "NVDA"}, {"kStockItemNameKey", "Nvidia"}, {"kStockItemDataTypeKey", "20000"}},
        QVariantMap{{"kStockItemNameKey", "no code"}}, // nothing to make a security of: skipped
        QVariant(QStringLiteral("not an entry")),
        QVariantMap{{"kStockItemCodeKey", "TSLA"}, {"kStockItemNameKey", "Tesla"}, {"kStockItemDataTypeKey", "20000"}},
    };
    QVPreferenceManager::setPreferenceValue(QVariantMap{{"kStockItemsInfoKey", items},
                                                        {"kDueDateKey", "2024-06-28"},
                                                        {"kStrikeCountKey", "8"},
                                                        {"kModeTypeKey", "0"},
                                                        {"kTypeKey", "2"},
                                                        {"kPriceTypeKey", ""}},
                                            "kUsOptionConditionKey1");
    make();
    EXPECT_EQ(page->stockItem()->securityCode(), u"NVDA");
    EXPECT_EQ(changes, QStringList{"NVDA"});
    EXPECT_EQ(dropCodes(), (QStringList{"NVDA", "TSLA"}));
    EXPECT_EQ(page->chainVc()->model().saveExpireDate(), u"2024-06-28");
    ASSERT_TRUE(page->chainVc()->model().countModel());
    EXPECT_EQ(page->chainVc()->model().countModel()->count, 8);
    // The chain screen's view mode and side are its own: the page's chain keeps the list layout.
    EXPECT_EQ(page->chainVc()->listType(), 1u);
    EXPECT_EQ(page->chainVc()->callOrPutType(), 0u);

    // The stored expiry is the chain's chosen one once the expiries are known.
    page->chainVc()->model().strategyReqDidRecvOptionList(nullptr, chainAnswer(0), true);
    ASSERT_TRUE(page->chainVc()->model().selDateModel());
    EXPECT_EQ(page->chainVc()->model().selDateModel()->expireDate, u"2024-06-28");

    // A search writes the history back with the other stored choices as they were read.
    page->conditionVcSearchStockChangedWithStock(page->conditionVc(), stock("AAPL"));
    EXPECT_EQ(storedCodes(), (QStringList{"AAPL", "NVDA", "TSLA"}));
    EXPECT_EQ(stored().value("kDueDateKey").toString(), u"2024-06-28");
    EXPECT_EQ(stored().value("kStrikeCountKey").toString(), u"8");
    EXPECT_EQ(stored().value("kModeTypeKey").toString(), u"0");
    EXPECT_EQ(stored().value("kTypeKey").toString(), u"2");
    EXPECT_EQ(stored().value("kPriceTypeKey").toString(), u""); // not read, left as stored
}

TEST_F(OptionCombinPage, TheHistoryKeepsEightAndARepeatSwapsWithTheFirst)
{
    make();
    const QStringList codes{"A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8", "A9"};
    for (const QString& code : codes)
        page->conditionVcSearchStockChangedWithStock(page->conditionVc(), stock(code.toLatin1().constData()));
    const QStringList newestFirst{"A9", "A8", "A7", "A6", "A5", "A4", "A3", "A2"}; // A1 dropped
    EXPECT_EQ(storedCodes(), newestFirst);
    EXPECT_EQ(dropCodes(), newestFirst);

    // A4 is known: it changes places with A9, the rest stay where they were.
    page->conditionVcSearchStockChangedWithStock(page->conditionVc(), stock("A4"));
    const QStringList swapped{"A4", "A8", "A7", "A6", "A5", "A9", "A3", "A2"};
    EXPECT_EQ(storedCodes(), swapped);
    EXPECT_EQ(dropCodes(), swapped);
    EXPECT_EQ(page->stockItem()->securityCode(), u"A4");
    // The same one again is only made the underlying again.
    page->conditionVcSearchStockChangedWithStock(page->conditionVc(), stock("A4"));
    EXPECT_EQ(storedCodes(), swapped);
}

TEST_F(OptionCombinPage, ThePanelsPickersAndPriceReachTheChainButAreNotStored)
{
    make();
    QVOptionConditionVc* panel = page->conditionVc();
    EXPECT_FALSE(panel->pickerView("kModeTypeKey"));
    panel->selectConditionView("kTypeKey", {2});
    EXPECT_EQ(page->callOrPutType(), 2u);
    EXPECT_EQ(page->chainVc()->callOrPutType(), 2u);
    panel->selectConditionView("kPriceTypeKey", {1});
    EXPECT_EQ(page->priceType(), 1u);
    EXPECT_EQ(page->chainVc()->priceType(), 1u);
    // The view mode, as the chain screen's panel would report it.
    page->conditionVcConditionChangedWithConditionID(panel, "kModeTypeKey", 0);
    EXPECT_EQ(page->listType(), 0u);
    EXPECT_EQ(page->chainVc()->listType(), 0u);
    EXPECT_FALSE(QVPreferenceManager::getPreferenceValueByKey("kUsOptionConditionKey1").isValid());

    // The panel's live price is the chain's reference for the moneyness; an empty one is not.
    page->conditionVcDidPriceChanged(panel, "101.5");
    EXPECT_EQ(page->chainVc()->model().lastPrice(), u"101.5");
    page->conditionVcDidPriceChanged(panel, QString());
    EXPECT_EQ(page->chainVc()->model().lastPrice(), u"101.5");
}

TEST_F(OptionCombinPage, ChainPicksOverTheExpiriesBuildTheLegsAndAFifthShowsTheWarning)
{
    make();
    loadChain();
    QVUsOptionChainVc* chain = page->chainVc();
    QVSectionTableView* calls = chain->callTableView();
    QVSectionTableView* puts = chain->putTableView();
    // The list shows the selector's first count ("4行") around the money until another is chosen.
    ASSERT_EQ(chain->tableViewNumberOfRowsInSection(calls, 0), 4);
    ASSERT_EQ(chain->tableViewNumberOfRowsInSection(calls, 1), 4);
    chain->model().selectStrikeCount(
        QVOptionsStrikeCountModel(QStringLiteral("全部"), QVOptionsStrikeCountModel::kStrikeCountIdAll, 0));
    ASSERT_EQ(chain->tableViewNumberOfRowsInSection(calls, 0), 11);
    ASSERT_EQ(chain->tableViewNumberOfRowsInSection(calls, 1), 11);

    requests.clear();
    click(calls, "askPrice", 0, 0); // buy
    click(puts, "bidPrice", 1, 1);  // sell, of the later expiry
    QVOptionCombinCaculateModel& table = page->caculateVc()->model();
    ASSERT_EQ(table.rowCount(), 3);
    EXPECT_TRUE(table.rowModel(1)->optionsModel->isBuy);
    EXPECT_EQ(table.rowModel(1)->selPriceType(), 0u);
    EXPECT_EQ(table.rowModel(1)->optionsModel->stockModel->securityCode(), u"BABA240621C95000");
    EXPECT_FALSE(table.rowModel(2)->optionsModel->isBuy);
    EXPECT_EQ(table.rowModel(2)->selPriceType(), 3u);
    EXPECT_EQ(table.rowModel(2)->optionsModel->stockModel->securityCode(), u"BABA240628P96000");
    EXPECT_EQ(requests.size(), 2);

    // The same side again drops the pick; the table follows.
    click(puts, "bidPrice", 1, 1);
    EXPECT_EQ(table.rowCount(), 2);

    click(puts, "bidPrice", 1, 1);
    click(calls, "bidPrice", 0, 2);
    click(calls, "askPrice", 1, 3);
    EXPECT_EQ(table.rowCount(), 5);
    EXPECT_FALSE(table.tipsShown());
    click(calls, "askPrice", 0, 4);
    EXPECT_EQ(table.rowCount(), 5);
    EXPECT_EQ(chain->model().cacuDataMrr().size(), 4);
    EXPECT_TRUE(table.tipsShown());
    EXPECT_TRUE(page->caculateVc()->tipsLabel()->isVisibleTo(page->caculateVc()));

    // Deleting a leg in the table drops it from the chain's picks too; the next pick is accepted
    // and hides the warning.
    table.deleteRow(1);
    EXPECT_EQ(chain->model().cacuDataMrr().size(), 3);
    EXPECT_EQ(chain->legAt(calls, {0, 0})->priceType, 0u);
    click(calls, "askPrice", 0, 4);
    EXPECT_EQ(table.rowCount(), 5);
    EXPECT_FALSE(table.tipsShown());
    EXPECT_FALSE(page->caculateVc()->tipsLabel()->isVisibleTo(page->caculateVc()));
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

TEST_F(OptionCombinPage, TheMoreButtonOpensTheFullChainOnTheUnderlyingWithNoExpiry)
{
    make();
    QStringList jumps;
    // Without the main window's action the button does nothing.
    QTest::mouseClick(page->conditionVc()->moreBtn(), Qt::LeftButton);
    QVOptionCombinAnalysisVc::MainWindowActions actions;
    actions.jumpToUsOption = [&jumps](const QVStockItem& stock, const QString& expiry) {
        jumps << stock.securityCode() + u'|' + expiry;
    };
    page->setMainWindowActions(actions);
    ASSERT_TRUE(page->conditionVc()->moreBtn()->isVisibleTo(page->conditionVc()));
    QTest::mouseClick(page->conditionVc()->moreBtn(), Qt::LeftButton);
    page->conditionVcSearchStockChangedWithStock(page->conditionVc(), stock("AAPL"));
    QTest::mouseClick(page->conditionVc()->moreBtn(), Qt::LeftButton);
    EXPECT_EQ(jumps, (QStringList{"BABA|", "AAPL|"}));
}

TEST_F(OptionCombinPage, ACalculatorAskedOnAContractGetsTheUnderlyingTheContractAndTheStart)
{
    make();
    loadChain();
    QVUsOptionChainVc* chain = page->chainVc();
    QVSectionTableView* puts = chain->putTableView();
    const auto askFromMenu = [&] {
        chain->tableViewDidRightMouseClickRowAtIndexPath(puts, {1, 0}, nullptr);
        ASSERT_TRUE(chain->rightClickMenu());
        const QList<QAction*> items = chain->rightClickMenu()->actions();
        const auto it = std::find_if(items.begin(), items.end(), [](QAction* a) { return a->text() == u"期权计算器"; });
        ASSERT_NE(it, items.end());
        (*it)->trigger();
    };
    // Without a way to open the calculator the choice does nothing.
    askFromMenu();

    QStringList opened;
    const QDateTime start = QDateTime::fromString("2024-06-03T10:00:00-04:00", Qt::ISODate);
    QVOptionCombinAnalysisVc::MainWindowActions actions;
    actions.showOptionCaculator = [&opened](const QVStockModel& stock, const QVStockModel& option, const QDateTime& at) {
        opened << stock.securityCode() + u' ' + option.securityCode() + u' ' + at.toString(Qt::ISODate);
    };
    page->setMainWindowActions(actions);
    page->setUsNow([start] { return start; });
    askFromMenu();
    // The first row of the later expiry's four strikes around the money.
    EXPECT_EQ(opened, QStringList{"BABA BABA240628P99000 " + start.toString(Qt::ISODate)});
}

TEST_F(OptionCombinPage, ThePanelSitsLeftOfTheChainAboveTheTableWithTheRuleBetween)
{
    make();
    page->show();
    const QRect panel = page->conditionVc()->geometry();
    const QRect line = page->lineView()->geometry();
    const QRect chain = page->chainVc()->geometry();
    const QRect table = page->caculateVc()->geometry();
    EXPECT_EQ(panel.topLeft(), QPoint(0, 0));
    EXPECT_GE(panel.width(), page->conditionVc()->sizeHint().width());
    // The more button fits beside the search box.
    EXPECT_LE(page->conditionVc()->moreBtn()->geometry().right(), panel.width() - 1);
    EXPECT_EQ(line, QRect(panel.right() + 1, 0, 1, panel.height()));
    EXPECT_EQ(chain, QRect(line.right() + 1, 0, page->width() - line.right() - 1, panel.height()));
    EXPECT_EQ(table, QRect(0, panel.height(), page->width(), QVOptionCombinAnalysisVc::kExpandedTableHeight));

    const QImage shot = qvtest::renderWidget(*page);
    EXPECT_TRUE(qvtest::colorAt(shot, line.center(), controltest::skin("kTheme_f_main")));

    // Folding the table gives its height to the panel and the chain.
    page->caculateVc()->expendBtnClick();
    EXPECT_EQ(page->caculateAreaHeight(), QVOptionCombinAnalysisVc::kFoldedTableHeight);
    EXPECT_EQ(page->caculateVc()->height(), QVOptionCombinAnalysisVc::kFoldedTableHeight);
    EXPECT_EQ(page->chainVc()->height(), page->height() - QVOptionCombinAnalysisVc::kFoldedTableHeight);
    EXPECT_EQ(page->lineView()->height(), page->conditionVc()->height());
    page->caculateVc()->expendBtnClick();
    EXPECT_EQ(page->caculateVc()->height(), QVOptionCombinAnalysisVc::kExpandedTableHeight);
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
    EXPECT_TRUE(reports[0].value("attr").toMap().contains("accessTime"));
    // Hidden again without being shown: nothing more.
    page->hide();
    EXPECT_EQ(reports.size(), 1);
}

} // namespace optioncombinpagetest
