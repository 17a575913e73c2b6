// The stock picker screen: markets by permission, conditions per market and carried across,
// section folding, every edit screening at once, the display type kept across restarts, the
// three-second rule outside trading hours, the focus chain, reset, and loading, editing and
// saving plans (the plan service's posts captured); and against the local back end a saved
// plan comes back in the saved-plan page, in both skins.
#include "data/center/QVDataCenter.h"
#include "data/clock/QVTimestamper.h"
#include "core/base/QVNotificationCenter.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/QVStockModel.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "proto/screener.pb.h"
#include "strategy/centre/QVMyStrategyCell.h"
#include "strategy/centre/QVMyStrategyVC.h"
#include "models/strategy/QVStrategyShareInfo.h"
#include "strategy/picker/QVStockPickerListVC.h"
#include "strategy/picker/QVStockPickerVC.h"
#include "tests/market/model/MarketListTestSupport.h"
#include "tests/net/HttpTestHelpers.h"
#include "tests/strategy/model/StrategySupport.h"
#include "tests/support/RequestBudgetCheck.h"
#include "tests/support/TradeBackendFixture.h"
#include "tests/support/WidgetProbe.h"
#include "ui/common/CommonToolsUI.h"
#include "ui/controls/QVButton.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVTipsButton.h"

#include <QApplication>
#include <QJsonArray>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace marketlisttest;

namespace {

class StockPickerScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000143"); });
        QVPreferenceManager::removePreferenceValueByKey(QVStockPickerVC::kPickerTypeKey);
        QVMarketPermission& perm = UserModel::currentUser().marketPermission();
        perm.ASharePermission = true;
        perm.displayUSMarket = true;
        setHkLevel("LV2");
        make();
    }
    void TearDown() override { UserModel::currentUser().marketPermission().ASharePermission = false; }
    void make()
    {
        picker.reset();
        sent.clear();
        picker = std::make_unique<QVStockPickerVC>();
        capture(picker->pickerListVc()->model(), &sent);
        picker->reqHandler()->setHttpPoster([this](const QString& path, const QJsonObject& params,
                                                   std::function<void(const QJsonValue&)>, std::function<void(const QString&)>) {
            posts.append({path, params});
        });
        picker->resize(1200, 700);
        picker->show();
        picker->activateWindow();
    }
    std::vector<Sent> screenings() const { return ofType(sent, 10050); }
    const StockPickerQueryListRequest& lastScreening() const
    {
        return as<StockPickerQueryListRequest>(screenings().back());
    }
    QVStrategyConditionModelPtr row(int section, const char* id) const
    {
        for (const auto& m : picker->sectionRows(section))
            if (m->conditionId() == QLatin1String(id))
                return m;
        return nullptr;
    }
    QVStockPickerSetionListCell* cellOf(const QVStrategyConditionModelPtr& model) const
    {
        for (int s = 0; s < 2; ++s)
            for (int r = 0; r < picker->sectionRows(s).size(); ++r)
                if (picker->sectionRows(s)[r] == model)
                    return qobject_cast<QVStockPickerSetionListCell*>(picker->sectionListView()->cellWithIndexPath({s, r}));
        return nullptr;
    }
    // Types a bound into a range row as a user would; the row reports 0.2 s later.
    void typeBound(const QVStrategyConditionModelPtr& model, const QString& text, bool upper = false)
    {
        QVStockPickerSetionListCell* cell = cellOf(model);
        ASSERT_TRUE(cell);
        TextFiledCursorSet* field = upper ? cell->textFieldView()->endValueTF() : cell->textFieldView()->startValueTF();
        field->setFocus();
        QTest::keyClicks(field, text);
    }
    struct Post {
        QString path;
        QJsonObject params;
    };
    std::unique_ptr<QVStockPickerVC> picker;
    std::vector<Sent> sent;
    QList<Post> posts;
};

} // namespace

TEST_F(StockPickerScreen, FirstAppearanceAndMarketButtonsByPermission)
{
    EXPECT_EQ(picker->currentIndex(), 0);
    EXPECT_EQ(picker->marketType(), 0);
    EXPECT_TRUE(picker->marketButton(0)->isChecked());
    for (const auto& s : picker->sectionModels())
        EXPECT_TRUE(s->expand());
    EXPECT_TRUE(picker->countLabel()->text().contains(QStringLiteral(">0<")));
    EXPECT_EQ(picker->leftWidth(), QVStockPickerVC::kLeftWidth);
    // A screening without conditions for Hong Kong.
    picker->refreshBtnClick();
    ASSERT_FALSE(screenings().empty());
    EXPECT_EQ(lastScreening().exchangetype(), "K");
    EXPECT_EQ(lastScreening().condition_size(), 0);

    // Without US display the A-share button moves next to Hong Kong; without A-shares it is gone.
    QVMarketPermission& perm = UserModel::currentUser().marketPermission();
    perm.displayUSMarket = false;
    picker->updatePickBtnConstraint();
    EXPECT_FALSE(picker->marketButton(1)->isVisibleTo(picker.get()));
    EXPECT_EQ(picker->marketButton(2)->x(), picker->marketButton(0)->geometry().right() + 1 + 40);
    perm.ASharePermission = false;
    picker->updatePickBtnConstraint();
    EXPECT_FALSE(picker->marketButton(2)->isVisibleTo(picker.get()));
    perm.displayUSMarket = true;
    perm.ASharePermission = true;
    picker->updatePickBtnConstraint();

    // The US market; clicking it again sends nothing and keeps the name entry open.
    picker->marketTypeBtnClick(1);
    EXPECT_EQ(picker->marketType(), 2);
    EXPECT_EQ(lastScreening().exchangetype(), "P");
    picker->saveBtnClick();
    ASSERT_FALSE(picker->nominateBgView()->isHidden());
    const size_t before = screenings().size();
    picker->marketTypeBtnClick(1);
    EXPECT_EQ(screenings().size(), before);
    EXPECT_FALSE(picker->nominateBgView()->isHidden());

    // A US-display permission change takes the user back to Hong Kong and empties the grid.
    StockPickerQueryListResponse r;
    r.add_stockcode("AAPL");
    picker->pickerListVc()->model().pbRequestStockFundationInfoListCallback(answer(screenings().back().id, &r));
    ASSERT_EQ(picker->pickerListVc()->model().dataArrM().size(), 1);
    QVNotificationCenter::defaultCenter().postNotification(QVMarketPermission::kHqPermissionSwitchNotification, nullptr,
                                                           {{QVMarketPermission::kObjectKey, 2}});
    EXPECT_EQ(picker->marketType(), 0);
    EXPECT_TRUE(picker->pickerListVc()->model().dataArrM().isEmpty());
    EXPECT_TRUE(picker->nominateBgView()->isHidden());
}

TEST_F(StockPickerScreen, EditsScreenAtOnceAndCommonConditionsCarryAcrossMarkets)
{
    const QVStrategyConditionModelPtr price = row(1, "lastPrice");
    ASSERT_TRUE(price);
    // Two quick digits: two screenings, one per keystroke, neither cancelled.
    const size_t before = screenings().size();
    typeBound(price, QStringLiteral("12"));
    ASSERT_TRUE(httptest::waitFor([&] { return screenings().size() == before + 2; }, 5000)) << "screenings().size()";
    EXPECT_EQ(picker->sectionModels()[1]->changeCount(), 1);
    ASSERT_EQ(lastScreening().condition_size(), 1);
    EXPECT_EQ(picker->changedViewIds(), QStringList{QStringLiteral("lastPrice")});

    // An index on Hong Kong stays with Hong Kong.
    QVStrategyConditionModelPtr index = row(0, "indexCode");
    ASSERT_TRUE(index);
    ASSERT_GT(index->conditionItems().size(), 1);
    picker->selectTypeWithMarketType(0, {{QStringLiteral("indexCode"), index->conditionItems()[1].itemID()}});
    EXPECT_EQ(picker->sectionModels()[0]->changeCount(), 1);
    // A ready-made selection without an index puts it back on "全部": no longer in use or counted.
    picker->selectTypeWithMarketType(0, {});
    EXPECT_EQ(picker->sectionModels()[0]->changeCount(), 0);
    EXPECT_FALSE(picker->currentCondMrr().contains(index));
    EXPECT_TRUE(index->selectArr().isEmpty());
    picker->selectTypeWithMarketType(0, {{QStringLiteral("indexCode"), index->conditionItems()[1].itemID()}});
    EXPECT_EQ(picker->sectionModels()[0]->changeCount(), 1);

    // On the US market the price range is set too (with the US digits), the index is not.
    picker->marketTypeBtnClick(1);
    QVStrategyConditionModelPtr usPrice = row(1, "lastPrice");
    EXPECT_EQ(usPrice, price);
    EXPECT_TRUE(picker->currentCondMrr().contains(price));
    qint64 usDigits = -1;
    for (const auto& e : QVStrategyShareInfo::getSotckPickerMarketConditonsWithMarketType(2))
        if (e.conditionId == u"lastPrice")
            usDigits = e.decimalDigits.toLongLong();
    EXPECT_EQ(price->decimalDigits(), usDigits);
    for (const auto& m : picker->currentCondMrr())
        EXPECT_NE(m->conditionId(), u"indexCode");
    picker->updateSecionHeaderChangeCount();
    EXPECT_EQ(picker->sectionModels()[1]->changeCount(), 1);
    // Back on Hong Kong the index is there again.
    picker->marketTypeBtnClick(0);
    bool indexBack = false;
    for (const auto& m : picker->currentCondMrr())
        indexBack |= m->conditionId() == u"indexCode";
    EXPECT_TRUE(indexBack);

    // Clearing the range removes it and screens again; the header count drops.
    QVStockPickerSetionListCell* cell = cellOf(row(1, "lastPrice"));
    ASSERT_TRUE(cell);
    const size_t now = screenings().size();
    cell->textFieldView()->startValueTF()->setFocus();
    cell->textFieldView()->startValueTF()->selectAll();
    QTest::keyClick(cell->textFieldView()->startValueTF(), Qt::Key_Backspace);
    ASSERT_TRUE(httptest::waitFor([&] { return screenings().size() == now + 1; }, 5000)) << "screenings().size()";
    EXPECT_EQ(picker->sectionModels()[1]->changeCount(), 0);
}

// The row menu's trade item reaches the strategy centre as the picker's, then opens the fast
// trade window with the row's security.
TEST_F(StockPickerScreen, TheRowMenusTradeItemIsReportedToTheCentreAndOpensTrading)
{
    struct Centre : QVStrategyDelegate {
        QList<QPair<QString, int>> trades;
        void listVcDidClickRightItem(const QVStockItem& item, int type) override { trades.append({item.securityCode(), type}); }
    } centre;
    picker->setDelegate(&centre);
    QList<QPair<int, QString>> switched;
    CommonToolsUI::hooks().switchToModule = [&](int module, const QVariant& stock) {
        switched.append({module, stock.value<QVStockItem>().securityCode()});
    };
    auto stock = std::make_shared<QVStockModel>();
    stock->setSecurityCode(QStringLiteral("00700.HK"));
    stock->setDataType(QStringLiteral("10000"));
    const auto trade = picker->pickerListVc()->tradeStockBlock();
    ASSERT_TRUE(trade);
    trade(stock);
    CommonToolsUI::hooks().switchToModule = nullptr;
    picker->setDelegate(nullptr);
    EXPECT_EQ(centre.trades, (QList<QPair<QString, int>>{{QStringLiteral("00700.HK"), 1}}));
    EXPECT_EQ(switched, (QList<QPair<int, QString>>{{6, QStringLiteral("00700.HK")}}));
}

TEST_F(StockPickerScreen, SectionsFoldAndTheFocusRunsThroughTheRangesAndBack)
{
    QVSetionListView* list = picker->sectionListView();
    const int baseRows = int(picker->sectionRows(0).size());
    auto* header = qobject_cast<QVSectionListSectionView*>(list->sectionViewWithSection(0));
    ASSERT_TRUE(header);
    header->expandBtnClick(); // fold
    EXPECT_FALSE(picker->sectionModels()[0]->expand());
    // Header, then the section's rows at 0.
    ASSERT_GT(list->heightMrr().size(), baseRows);
    for (int r = 1; r <= baseRows; ++r)
        EXPECT_EQ(list->heightMrr()[r], 0.0) << r;
    // Opening it again pushes the sections below down; the header and what lies above it keep
    // their place in the list's window (the offset from the top stays), also when scrolled.
    header->expandBtnClick();
    EXPECT_EQ(list->scrollView()->contentOffset().y(), 0);
    ASSERT_GT(list->contentView()->height(), list->height() + 40) << "the list must scroll for this";
    list->scrollView()->setContentOffset(QPoint(0, 20));
    list->scrollViewScrollDidEnd(list->scrollView());
    header->expandBtnClick(); // fold
    header->expandBtnClick(); // open
    EXPECT_EQ(list->scrollView()->contentOffset().y(), 20);

    // Tab from the last range row goes to the first one and opens its folded section.
    const auto& ranges = picker->intervalCellMrr();
    ASSERT_GE(ranges.size(), 2);
    header->expandBtnClick();
    ASSERT_FALSE(picker->sectionModels()[0]->expand());
    picker->cellViewShouldLetNextViewBecomeFirstResponderWithModel(ranges.last(), ranges.last()->model());
    EXPECT_TRUE(picker->sectionModels()[0]->expand());
    EXPECT_EQ(picker->focusWidget(), ranges.first()->textFieldView()->startValueTF());

    // The left column folds to nothing and back.
    picker->foldBtnClick();
    EXPECT_EQ(picker->leftWidth(), 0);
    EXPECT_EQ(picker->foldBtn()->text(), u"展开左侧");
    picker->foldBtnClick();
    EXPECT_EQ(picker->leftWidth(), QVStockPickerVC::kLeftWidth);
}

TEST_F(StockPickerScreen, DisplayTypeIsKeptAcrossRestartsAndTheBubblePageIsFedThroughItsSeam)
{
    const auto item = [](const char* id) { return QVDropDownMenuItem::dropDownItemWithTitle(QString(), QString::fromLatin1(id)); };
    QWidget* grid = picker->pickerListVc();
    picker->dropMenuViewItemClickWithDropMenuViewSelectItem(picker->typeMenuView(), item("1"));
    EXPECT_EQ(picker->pickType(), 1u);
    EXPECT_EQ(picker->pickerListVc(), grid);
    EXPECT_EQ(picker->pickerListVc()->pickType(), 1u);
    const size_t before = screenings().size();
    picker->handleSwitchBtnClickHandleWithItem(item("1")); // the same again: nothing
    EXPECT_EQ(screenings().size(), before);

    picker->dropMenuViewItemClickWithDropMenuViewSelectItem(picker->typeMenuView(), item("2"));
    EXPECT_EQ(QVPreferenceManager::getPreferenceValueByKey(QVStockPickerVC::kPickerTypeKey).toString(), u"2");
    ASSERT_FALSE(picker->bubbleFeeds().isEmpty());
    EXPECT_TRUE(picker->bubbleFeeds().back().conditions.has_value()) << "the bubble page gets the conditions";
    EXPECT_EQ(screenings().size(), before) << "the grid does not screen behind the bubble chart";
    ASSERT_TRUE(picker->bubbleChartVc());
    EXPECT_FALSE(picker->bubbleChartVc()->isHidden());
    EXPECT_EQ(picker->bubbleChartVc()->marketType(), picker->marketType());
    EXPECT_EQ(picker->bubbleChartVc()->geometry(), QRect(QPoint(0, 0), picker->rightBgView()->size()));

    // A new screen opens on the bubble chart.
    make();
    EXPECT_EQ(picker->pickType(), 2u);
    EXPECT_FALSE(picker->isTableListState());
    ASSERT_TRUE(picker->bubbleChartView());
    EXPECT_TRUE(picker->pickerListVc()->isHidden());
    // A stored type no item has leaves the result set.
    QVPreferenceManager::setPreferenceValue(QStringLiteral("7"), QVStockPickerVC::kPickerTypeKey);
    make();
    EXPECT_EQ(picker->pickType(), 0u);
}

TEST_F(StockPickerScreen, OutsideTradingAFilledGridWaitsAndAnEmptyOneScreensEveryTick)
{
    // A Saturday: no market trades.
    QVTimestamper::shareTimestamper().setClockFields(2026, 12, 12, 12, 0, 0);
    picker->refreshBtnClick();
    size_t before = screenings().size();
    picker->refreshStockPicker();
    EXPECT_GT(screenings().size(), before) << "an empty grid screens again";
    StockPickerQueryListResponse r;
    r.add_stockcode("00700.HK");
    picker->pickerListVc()->model().pbRequestStockFundationInfoListCallback(answer(screenings().back().id, &r));
    ASSERT_EQ(picker->pickerListVc()->model().dataArrM().size(), 1);
    picker->pickerListVc()->model().dataArrM().first()->stockModel()->setLastPrice(QStringLiteral("380.2"));
    before = sent.size();
    picker->refreshStockPicker();
    EXPECT_EQ(sent.size(), before) << "a priced grid outside trading hours is left alone";
}

TEST_F(StockPickerScreen, APlanLoadsIntoItsMarketSavesAsAnEditAndResetForgetsIt)
{
    // A US plan as the server keeps it.
    QVStrategyConditionModels conditions{strategytest::ranged(2, "lastPrice", QStringLiteral("10"), QStringLiteral("50"))};
    QVStrataryMyPlanModel plan;
    plan.setPlanID(QStringLiteral("77"));
    plan.setPickType(3);
    plan.setName(QStringLiteral("US range"));
    plan.setConditionDict(QVStrategyShareInfo::getSaveStockPickerPlanWithMarketType(2, conditions, {}).value(u"stockSetting").toObject());
    picker->configStockPickerViewWithPlanModel(plan, true);
    EXPECT_EQ(picker->marketType(), 2);
    EXPECT_TRUE(picker->marketButton(1)->isChecked());
    ASSERT_EQ(picker->currentCondMrr().size(), 1);
    EXPECT_EQ(picker->currentCondMrr()[0]->minStr(), u"10");
    EXPECT_EQ(lastScreening().exchangetype(), "P");
    EXPECT_EQ(lastScreening().condition_size(), 1);
    EXPECT_FALSE(picker->nominateBgView()->isHidden());
    EXPECT_EQ(picker->nominateTextField()->text(), u"US range");
    EXPECT_TRUE(picker->saveBtn()->enable());
    ASSERT_TRUE(httptest::waitFor([&] { return picker->nominateTextField()->selectedText() == QStringLiteral("US range"); }, 3000)) << "picker->nominateTextField()->selectedText()";

    // Saving updates that plan; the block sees the edit and can still read the plan.
    picker->saveBtnClick();
    ASSERT_EQ(posts.size(), 1);
    EXPECT_EQ(posts[0].path, QVStrategyReqHandler::kUpdatePlanPath);
    EXPECT_EQ(posts[0].params.value(u"planId").toString(), u"77");
    EXPECT_EQ(posts[0].params.value(u"pickType").toString(), u"3");
    QList<bool> jumps;
    QString seenId;
    picker->setJumpMyStrategyPlanBlock([&](bool edit) {
        jumps << edit;
        seenId = picker->editPlanModel() ? picker->editPlanModel()->planID() : QString();
    });
    picker->strategyReqStockPlanDidSaveSuccess(nullptr, QStringLiteral("0"), true, false); // ignored
    EXPECT_TRUE(jumps.isEmpty());
    EXPECT_FALSE(picker->nominateBgView()->isHidden());
    // The id as the server's text: a number with a fraction is still the plan's number.
    picker->strategyReqStockPlanDidSaveSuccess(nullptr, QStringLiteral("77.0"), true, true);
    EXPECT_EQ(jumps, QList<bool>{true});
    EXPECT_EQ(seenId, u"77");
    EXPECT_FALSE(picker->editPlanModel());
    EXPECT_TRUE(picker->nominateBgView()->isHidden());

    // Reset with a loaded plan: every market empty, a screening without conditions, and the
    // next save is a new plan.
    picker->configStockPickerViewWithPlanModel(plan, true);
    picker->resetBtnClick(); // "取消" while naming
    EXPECT_TRUE(picker->nominateBgView()->isHidden());
    picker->configStockPickerViewWithPlanModel(plan, true);
    picker->cancelSaveAction();
    picker->resetBtnClick(); // "重置"
    EXPECT_TRUE(picker->currentCondMrr().isEmpty());
    EXPECT_TRUE(picker->conditionsOfMarket(0).isEmpty());
    EXPECT_EQ(lastScreening().condition_size(), 0);
    EXPECT_FALSE(picker->editPlanModel());
    posts.clear();
    picker->saveBtnClick(); // opens the name entry
    EXPECT_TRUE(posts.isEmpty());
    EXPECT_FALSE(picker->saveBtn()->enable());
    QTest::keyClicks(picker->nominateTextField(), QStringLiteral("N"));
    EXPECT_TRUE(picker->saveBtn()->enable());
    QTest::keyClick(picker->nominateTextField(), Qt::Key_Return);
    ASSERT_EQ(posts.size(), 1);
    EXPECT_EQ(posts[0].path, QVStrategyReqHandler::kAddPlanPath);
    EXPECT_FALSE(posts[0].params.contains(u"planId"));
}

// ---------------------------------------------------------------- against the back end

namespace {

class StockPickerScreenLive : public qvtest::TradeBackendFixture, public ::testing::WithParamInterface<int> {
protected:
    QString sessionId() const override { return QStringLiteral("sid-picker142"); }
    void SetUp() override
    {
        qvtest::TradeBackendFixture::SetUp();
        if (HasFatalFailure())
            return;
        backend.control(QStringLiteral("/entitlement/session"),
                        {{QStringLiteral("sid"), sessionId()}, {QStringLiteral("memberId"), QStringLiteral("80000001")}});
        ASSERT_TRUE(pinMarketClock(QStringLiteral("2026-12-12T12:00:00+08:00")));
        launch = std::make_unique<httptest::LaunchWithBackend>(backend);
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000144"); });
        QVPreferenceManager::removePreferenceValueByKey(QVStockPickerVC::kPickerTypeKey);
        setHkLevel("LV2");
        // After the user model is made (it takes the session provider's place when it is): the
        // plan calls carry the member session's id.
        session = std::make_unique<httptest::FakeSession>(sessionId());
    }
    void TearDown() override
    {
        EXPECT_REQUESTS_WITHIN_BUDGET(backend);
        session.reset();
        launch.reset();
        qvtest::TradeBackendFixture::TearDown();
    }
    std::unique_ptr<httptest::LaunchWithBackend> launch;
    std::unique_ptr<httptest::FakeSession> session;
};

} // namespace

TEST_P(StockPickerScreenLive, AScreeningSavedAsAPlanIsListedAndPreviewed)
{
    QVSkinThemeManager& skin = QVSkinThemeManager::shareSkinManager();
    skin.switchThemeStyleByID(GetParam());
    QVStockPickerVC picker;
    picker.resize(1200, 700);
    picker.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&picker));
    // P/E 5 to 15 typed into its row.
    QVStrategyConditionModelPtr pe;
    for (const auto& m : picker.sectionRows(0))
        if (m->conditionId() == u"peTTM")
            pe = m;
    ASSERT_TRUE(pe);
    QVStockPickerSetionListCell* cell = nullptr;
    for (int r = 0; r < picker.sectionRows(0).size(); ++r)
        if (picker.sectionRows(0)[r] == pe)
            cell = qobject_cast<QVStockPickerSetionListCell*>(picker.sectionListView()->cellWithIndexPath({0, r}));
    ASSERT_TRUE(cell);
    cell->textFieldView()->startValueTF()->setFocus();
    QTest::keyClicks(cell->textFieldView()->startValueTF(), QStringLiteral("5"));
    cell->textFieldView()->endValueTF()->setFocus();
    QTest::keyClicks(cell->textFieldView()->endValueTF(), QStringLiteral("15"));
    ASSERT_TRUE(httptest::waitFor([&] { return picker.currentCondMrr().size() == 1 && pe->maxStr() == u"15"; }, 5000));
    // The grid reports only the latest screening's answer; the refresh button screens once more.
    int answers = 0;
    picker.pickerListVc()->setFilteredFinishedBlock([&](quint64 n) {
        ++answers;
        picker.updateWarrantCountLabel(qint64(n));
    });
    picker.refreshBtnClick();
    ASSERT_TRUE(httptest::waitFor([&] { return answers > 0; }, 15000));
    const int results = int(picker.pickerListVc()->model().dataArrM().size());
    ASSERT_GT(results, 0);
    const StockPickerQueryListRequest sentLast = QVStrategyShareInfo::stockPickerRequest(0, picker.currentCondMrr());
    ASSERT_EQ(sentLast.condition_size(), 1);
    ASSERT_TRUE(httptest::waitFor([&] { return picker.countLabel()->text().contains(QStringLiteral(">%1<").arg(results)); }, 15000));

    // The same conditions on the US market: its rows are quoted too.
    picker.marketTypeBtnClick(1);
    ASSERT_TRUE(httptest::waitFor([&] {
        const auto& rows = picker.pickerListVc()->model().dataArrM();
        return !rows.isEmpty() && !rows.first()->stockModel()->lastPrice().isEmpty();
    }, 15000)) << "the US rows get no quotes";
    EXPECT_EQ(picker.pickerListVc()->model().dataArrM().first()->stockModel()->dataType(), u"20000");
    picker.marketTypeBtnClick(0);

    // Saved under a name; the save answer comes back with its id.
    bool jumped = false;
    picker.setJumpMyStrategyPlanBlock([&](bool edit) { jumped = !edit; });
    picker.saveBtnClick();
    QTest::keyClicks(picker.nominateTextField(), QStringLiteral("PE 5-15"));
    picker.saveBtnClick();
    ASSERT_TRUE(httptest::waitFor([&] { return jumped; }, 15000));
    const QImage shot = qvtest::saveShot(picker, QStringLiteral("picker-screen-skin%1.png").arg(GetParam()));
    EXPECT_TRUE(qvtest::hasColor(shot, QRect(0, 0, QVStockPickerVC::kLeftWidth, picker.height()),
                                 skin.colorForName(QStringLiteral("kTheme_kmain_bg"))));
    EXPECT_TRUE(qvtest::hasColor(shot, QRect(QVStockPickerVC::kLeftWidth, 0, 600, 36), skin.colorForName(QStringLiteral("kTheme_t_focus")), 40));

    // The saved-plan page lists it with its summary and previews it in the grid.
    QVMyStrategyVC page;
    page.resize(1100, 600);
    page.show();
    ASSERT_TRUE(httptest::waitFor([&] { return !page.leftDataArrM().isEmpty(); }, 15000));
    const QVStrataryMyPlanModel saved = page.leftDataArrM().first();
    EXPECT_EQ(saved.name(), u"PE 5-15");
    EXPECT_EQ(saved.pickType(), 2);
    ASSERT_TRUE(page.cellAt(0));
    EXPECT_TRUE(page.cellAt(0)->conditionLabel()->text().contains(QStringLiteral("15"))) << page.cellAt(0)->conditionLabel()->text().toStdString();
    ASSERT_TRUE(httptest::waitFor([&] { return page.stockPickerVC() && int(page.stockPickerVC()->model().dataArrM().size()) == results; }, 15000))
        << (page.stockPickerVC() ? page.stockPickerVC()->model().dataArrM().size() : -1) << " of " << results;
    ASSERT_TRUE(httptest::waitFor([&] { return !page.stockPickerVC()->model().dataArrM().first()->stockModel()->lastPrice().isEmpty(); }, 15000));
    const QImage plans = qvtest::saveShot(page, QStringLiteral("my-strategies-skin%1.png").arg(GetParam()));
    EXPECT_TRUE(qvtest::hasColor(plans, QRect(10, 5, 250, 70), skin.colorForName(QStringLiteral("kTheme_grid_selected")), 12));
    EXPECT_TRUE(qvtest::hasColor(plans, QRect(10, 5, 24, 70), skin.colorForName(QStringLiteral("kTheme_StrategyCellBg_HK")), 12));

    // Deleted again, so the next run starts from an empty list.
    page.deletePlan(saved, 0);
    ASSERT_TRUE(httptest::waitFor([&] { return page.leftDataArrM().isEmpty(); }, 15000));
}

INSTANTIATE_TEST_SUITE_P(Skins, StockPickerScreenLive,
                         ::testing::Values(QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID));
