// The saved-plan page and its pieces: the save-plan bar's states, the row view's colours, the
// plan cell's summaries, and the page's list rules (hidden plans kept in the sort, paging from
// 200, copies, deletions around the selection, drag targets, the selection debounce and the
// expired option plan), with the plan service's posts captured.
#include "core/config/QVClientConfig.h"
#include "data/clock/QVTimestamper.h"
#include "data/entitlement/EntitlementServices.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "proto/warrant_futures_quote.pb.h"
#include "strategy/centre/QVMyStrategyCell.h"
#include "strategy/centre/QVMyStrategyTableRowView.h"
#include "strategy/centre/QVMyStrategyVC.h"
#include "strategy/centre/QVStrategySaveView.h"
#include "strategy/picker/QVStockPickerListVC.h"
#include "analysis/warrant/QVWarrantStrategyTableVC.h"
#include "tests/support/WidgetProbe.h"
#include "ui/controls/QVButton.h"
#include "ui/controls/QVDelayTimer.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/TextFiledCursorSet.h"

#include <QJsonArray>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct SaveHost : QVStrategySaveViewDelegate {
    QStringList saves;
    QList<bool> resets;
    void saveBtnClickWithSaveView(QVStrategySaveView*, const QString& title) override { saves << title; }
    void resetBtnClickWithSaveView(QVStrategySaveView*, bool isReset) override { resets << isReset; }
};

QVStrataryMyPlanModel plan(const QString& id, qint64 kind, const QString& name, const QJsonObject& dict = {})
{
    QVStrataryMyPlanModel p;
    p.setPlanID(id);
    p.setPickType(kind);
    p.setName(name);
    p.setConditionDict(dict);
    return p;
}

struct Post {
    QString path;
    QJsonObject params;
};

} // namespace

TEST(StrategySaveBar, StatesFollowSaveCancelResetAndEdit)
{
    QVStrategySaveView bar;
    bar.resize(300, 76);
    // Without a delegate the save button does nothing at all.
    bar.savaBtnClick();
    EXPECT_FALSE(bar.isNaming());
    EXPECT_EQ(bar.resetBtn()->title(), u"重置");

    SaveHost host;
    bar.setDelegate(&host);
    bar.savaBtnClick();
    EXPECT_EQ(host.saves, QStringList{QString()});
    EXPECT_TRUE(bar.isNaming());
    EXPECT_EQ(bar.resetBtn()->title(), u"取消");
    EXPECT_FALSE(bar.saveBtn()->enable());
    // A blank counts as a name.
    bar.saveTextField()->setText(QStringLiteral(" "));
    EXPECT_TRUE(bar.saveBtn()->enable());
    bar.saveTextField()->clear();
    EXPECT_FALSE(bar.saveBtn()->enable());

    // Cancel while naming: cleared, hidden, "重置" again, reported as not a reset.
    bar.saveTextField()->setText(QStringLiteral("x"));
    bar.resetBtnClick();
    EXPECT_FALSE(bar.isNaming());
    EXPECT_TRUE(bar.saveTextField()->text().isEmpty());
    EXPECT_EQ(bar.resetBtn()->title(), u"重置");
    // "重置" on the collapsed bar is a reset.
    bar.resetBtnClick();
    EXPECT_EQ(host.resets, (QList<bool>{false, true}));

    // Editing an existing plan opens the bar on its name, ready to save.
    bar.editWithName(QStringLiteral("PE plan"));
    EXPECT_TRUE(bar.isNaming());
    EXPECT_EQ(bar.saveTextField()->text(), u"PE plan");
    EXPECT_EQ(bar.resetBtn()->title(), u"取消");
    EXPECT_TRUE(bar.saveBtn()->enable());
    bar.handleSaveSuccessAction();
    EXPECT_FALSE(bar.isNaming());
    EXPECT_TRUE(bar.saveBtn()->enable());

    // The enabled and disabled looks in both skins.
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        QVSkinThemeManager& sm = QVSkinThemeManager::shareSkinManager();
        sm.switchThemeStyleByID(skin);
        bar.savaBtnClick();
        const QImage naming = qvtest::saveShot(bar, QStringLiteral("save-bar-naming-skin%1.png").arg(skin));
        EXPECT_TRUE(qvtest::hasColor(naming, bar.saveBtn()->geometry(), sm.colorForName(QStringLiteral("kTheme_btnc_g"))));
        EXPECT_TRUE(qvtest::hasColor(naming, bar.saveTextFieldBgView()->geometry(), sm.colorForName(QStringLiteral("kTheme_trade_txt_bg"))));
        bar.handleSaveSuccessAction();
        const QImage closed = qvtest::renderWidget(bar);
        EXPECT_TRUE(qvtest::hasColor(closed, bar.saveBtn()->geometry(), sm.colorForName(QStringLiteral("kTheme_f_focus"))));
    }
}

TEST(StrategyPlanRow, PanelFollowsHoverAndSelection)
{
    QVSkinThemeManager& sm = QVSkinThemeManager::shareSkinManager();
    QVMyStrategyTableRowView row(QRect(0, 0, 270, 80));
    EXPECT_EQ(row.contentBgView()->geometry(), QRect(10, 5, 250, 70));
    // Until the list sets its default colour the panel shows the grid's alternate row colour.
    EXPECT_EQ(row.panelColor(), sm.colorForName(QStringLiteral("kTheme_grid_item_ex")));
    row.setDefBgColor(QColor(Qt::darkGray));
    row.setSelColor(QColor(Qt::blue));
    row.setHoverColor(QColor(Qt::green));
    row.mouseEntered();
    EXPECT_EQ(row.panelColor(), QColor(Qt::green));
    row.mouseExited();
    EXPECT_EQ(row.panelColor(), QColor(Qt::darkGray));
    row.setIsSelected(true);
    row.mouseEntered();
    EXPECT_EQ(row.panelColor(), QColor(Qt::blue));
    row.mouseExited();
    EXPECT_EQ(row.panelColor(), QColor(Qt::blue));
    const QImage shot = qvtest::saveShot(row, QStringLiteral("plan-row-selected.png"));
    EXPECT_TRUE(qvtest::colorAt(shot, QPoint(20, 40), QColor(Qt::blue)));
}

TEST(StrategyPlanCell, SummariesOfWarrantAndOptionPlans)
{
    auto issuer = [](const char* code, const char* name) {
        auto vo = std::make_shared<HqWarrantIssuerVO>();
        vo->set_code(code);
        vo->set_shortname(name);
        return std::shared_ptr<const HqWarrantIssuerVO>(vo);
    };
    QVClientConfig::shareClientConfig().setWarrantPublisherArr({issuer("GS", "GSX"), issuer("UB", "UBX")});
    struct Case {
        const char* what;
        QJsonObject dict;
        QString expected;
    } cases[] = {
        {"no underlying starts with the status; ALL issuers; missing listing date",
         QJsonObject{{"ZT", 1}, {"FXR", QJsonArray{"ALL"}}, {"DQR", 3}},
         QStringLiteral("状态:正常,发行人:全部,到期日:1周-1个月,上市日期:全部")},
        {"an issuer without a configured record is skipped; ranges with one bound; percent keys",
         QJsonObject{{"ZGNAME", "ABC"}, {"ZT", "2"}, {"FXR", QJsonArray{"GS", "ZZ"}}, {"SSRQ", 2},
                     {"CJL", QJsonArray{"", "20"}}},
         QStringLiteral("正股:ABC,状态:停牌,发行人:GSX,到期日:全部,上市日期:今天上市,成交量(万):<=20.00")},
        {"a percent range and an empty range",
         QJsonObject{{"ZT", 9}, {"FXR", QJsonArray{"GS", "UB"}}, {"JHZB", QJsonArray{"10", "50"}}, {"ZXJ", QJsonArray{"", ""}}},
         QStringLiteral("状态:,发行人:GSX、UBX,到期日:全部,上市日期:全部,街货占比%:>=10.00、<=50.00")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QVMyStrategyCell::warrantSummary(c.dict), c.expected) << c.what;
    EXPECT_EQ(QVMyStrategyCell::formatStringWithMin(QStringLiteral("3"), QString()), u">=3.00");
    EXPECT_EQ(QVMyStrategyCell::formatStringWithMin(QStringLiteral("1"), QStringLiteral("5.5")), u">=1.00、<=5.50");

    // Option plans: the expiry on a second line; no strike count leaves the trailing comma.
    EXPECT_EQ(QVMyStrategyCell::usOptionSummary(QJsonObject{{"usListType", 0}, {"callType", 1}, {"usOptionDQR", "2026/12/18"},
                                                            {"priceType", 2}, {"strikeCount", "10"}}),
              QStringLiteral("类型:看涨期权,\n到期日:2026/12/18,价内/外:价外,行权价:10行"));
    EXPECT_EQ(QVMyStrategyCell::usOptionSummary(QJsonObject{{"usListType", 1}, {"usOptionDQR", "2026/12/18"}}),
              QStringLiteral("类型:全部期权,价内/外:全部,"));

    // The cell: strip text and colour by kind; an unknown kind shows neither colour nor summary.
    QVMyStrategyCell cell;
    cell.resize(250, 70);
    cell.setPlanModel(plan(QStringLiteral("1"), 1, QStringLiteral("W"), cases[0].dict));
    EXPECT_EQ(cell.typeNameLabel()->text(), u"窝轮");
    EXPECT_EQ(cell.conditionLabel()->text(), cases[0].expected);
    EXPECT_TRUE(cell.editBtn()->isHidden());
    cell.mouseEntered();
    EXPECT_FALSE(cell.editBtn()->isHidden());
    cell.setPlanModel(plan(QStringLiteral("2"), 5, QStringLiteral("odd"), cases[0].dict));
    EXPECT_TRUE(cell.editBtn()->isHidden());
    EXPECT_TRUE(cell.typeNameLabel()->text().isEmpty());
    EXPECT_TRUE(cell.conditionLabel()->text().isEmpty());
    EXPECT_TRUE(QVMyStrategyCell::stripColorName(5).isEmpty());
    // A name from the store is shown as typed, never as markup.
    cell.setPlanModel(plan(QStringLiteral("3"), 2, QStringLiteral("<b>bold</b>")));
    EXPECT_EQ(cell.nameLabel()->textFormat(), Qt::PlainText);
    EXPECT_EQ(cell.nameLabel()->text(), u"<b>bold</b>");
    // The delete action hands back the plan and its row.
    QString deleted;
    qint64 deletedRow = -1;
    cell.setCurrentRow(4);
    cell.setDeleteBlock([&](const QVStrataryMyPlanModel& p, qint64 r) { deleted = p.planID(), deletedRow = r; });
    cell.deleteBtnClick();
    EXPECT_EQ(deleted, u"3");
    EXPECT_EQ(deletedRow, 4);
}

// ---------------------------------------------------------------- the page

namespace {

class MyStrategyPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000142"); });
        UserModel::currentUser().marketPermission().ASharePermission = false;
        UserModel::currentUser().marketPermission().displayUSMarket = true;
        clock = std::make_unique<qv::ManualClock>();
        page = std::make_unique<QVMyStrategyVC>();
        page->reqHandler()->setHttpPoster([this](const QString& path, const QJsonObject& params,
                                                 std::function<void(const QJsonValue&)>, std::function<void(const QString&)>) {
            posts.append({path, params});
        });
        page->resize(900, 500);
        page->show();
    }
    void TearDown() override { UserModel::currentUser().marketPermission().ASharePermission = false; }
    QList<QVStrataryMyPlanModel> plans(int n, int from = 0, qint64 kind = 2)
    {
        QList<QVStrataryMyPlanModel> out;
        for (int i = from; i < from + n; ++i)
            out << plan(QString::number(i + 1), kind, QStringLiteral("P%1").arg(i + 1));
        return out;
    }
    void answer(const QList<QVStrataryMyPlanModel>& list) { page->strategyReqDidRecvMyStrategyData(nullptr, list); }
    QStringList shownIds() const
    {
        QStringList out;
        for (const auto& p : page->leftDataArrM())
            out << p.planID();
        return out;
    }
    std::unique_ptr<qv::ManualClock> clock;
    std::unique_ptr<QVMyStrategyVC> page;
    QList<Post> posts;
};

} // namespace

TEST_F(MyStrategyPage, HiddenPlansAreKeptInTheSortAndDragTargetsMoveRows)
{
    // The page was asked for its first page before the poster was installed: ask again.
    page->strategyReqDidRecvMyStrategyData(nullptr, std::nullopt);
    QList<QVStrataryMyPlanModel> list = plans(5);
    list.insert(2, plan(QStringLiteral("A1"), 6, QStringLiteral("A-share")));
    answer(list);
    EXPECT_EQ(shownIds(), (QStringList{"1", "2", "3", "4", "5"}));
    ASSERT_EQ(page->filteredDataMrr().size(), 1);
    EXPECT_EQ(page->selectedRow(), 0);

    struct Case {
        qint64 from, to;
        bool accepted;
        QStringList order;
    } cases[] = {
        {0, 3, true, {"2", "3", "1", "4", "5"}}, // row 0 onto row 3 lands at row 2
        {3, 0, true, {"4", "2", "3", "1", "5"}}, // row 3 onto row 0 lands at row 0
        {0, -1, false, {"4", "2", "3", "1", "5"}},
        {0, 6, false, {"4", "2", "3", "1", "5"}},
        {4, 5, true, {"4", "2", "3", "1", "5"}}, // onto the end: stays last
    };
    for (const Case& c : cases) {
        posts.clear();
        EXPECT_EQ(page->acceptDrop(c.from, c.to), c.accepted) << c.from << "->" << c.to;
        EXPECT_EQ(shownIds(), c.order) << c.from << "->" << c.to;
        if (!c.accepted) {
            EXPECT_TRUE(posts.isEmpty());
            continue;
        }
        ASSERT_EQ(posts.size(), 1);
        EXPECT_EQ(posts[0].path, QVStrategyReqHandler::kSortPath);
        const QJsonArray sort = posts[0].params.value(u"planSort").toArray();
        ASSERT_EQ(sort.size(), 6);
        // The A-share plan the user cannot see goes after the shown ones.
        EXPECT_EQ(sort.last().toObject().value(u"id").toVariant().toString(), u"A1");
    }
}

TEST_F(MyStrategyPage, PagesOf200CopiesAndDeletionsAroundTheSelection)
{
    posts.clear();
    page->requestMyStrategyListData(); // still outstanding from the set-up: dropped
    EXPECT_TRUE(posts.isEmpty());
    answer(plans(200));
    EXPECT_EQ(page->dataOffset(), 200);
    // Scrolled to the top nothing more is asked; near the end the next page from 200.
    page->listScrollDidEnd();
    EXPECT_TRUE(posts.isEmpty());
    page->listView()->verticalScrollBar()->setValue(page->listView()->verticalScrollBar()->maximum());
    page->listScrollDidEnd();
    ASSERT_EQ(posts.size(), 1);
    EXPECT_EQ(posts[0].params.value(u"startIndex").toInt(), 200);
    EXPECT_EQ(posts[0].params.value(u"pageSize").toInt(), 200);
    answer(plans(3, 200));
    EXPECT_EQ(page->leftDataArrM().size(), 203);

    // A copy asks for the name with "副本" once.
    posts.clear();
    page->copyPlan(plan(QStringLiteral("9"), 2, QStringLiteral("Mine")));
    page->copyPlan(plan(QStringLiteral("9"), 2, QStringLiteral("Mine副本")));
    ASSERT_EQ(posts.size(), 2);
    EXPECT_EQ(posts[0].path, QVStrategyReqHandler::kCopyPath);
    EXPECT_EQ(posts[0].params.value(u"name").toString(), u"Mine副本");
    EXPECT_EQ(posts[1].params.value(u"name").toString(), u"Mine副本");
    // A successful copy reloads from the start and selects the first row again.
    posts.clear();
    page->strategyReqDidCopyMyStrategyData(nullptr, true);
    EXPECT_EQ(page->selectedRow(), -1);
    ASSERT_EQ(posts.size(), 1);
    EXPECT_EQ(posts[0].params.value(u"startIndex").toInt(), 0);
    answer(plans(3));
    EXPECT_EQ(page->leftDataArrM().size(), 3);
    EXPECT_EQ(page->selectedRow(), 0);

    // Deleting an unselected row keeps the selected plan selected at its new row.
    page->tableViewSelectionDidChange(2);
    clock->advance(QVMyStrategyVC::kSelectDebounceMs);
    page->deletePlan(page->leftDataArrM()[0], 0);
    page->strategyReqDidDeleteMyStrategyData(nullptr, true);
    EXPECT_EQ(shownIds(), (QStringList{"2", "3"}));
    EXPECT_EQ(page->selectedRow(), 1);
    // Deleting the selected last row moves the selection up.
    page->deletePlan(page->leftDataArrM()[1], 1);
    page->strategyReqDidDeleteMyStrategyData(nullptr, true);
    EXPECT_EQ(shownIds(), QStringList{"2"});
    EXPECT_EQ(page->selectedRow(), 0);
    // A failed delete changes nothing; deleting the only plan empties the preview and the count.
    page->deletePlan(page->leftDataArrM()[0], 0);
    page->strategyReqDidDeleteMyStrategyData(nullptr, false);
    EXPECT_EQ(shownIds(), QStringList{"2"});
    page->strategyReqDidDeleteMyStrategyData(nullptr, true);
    EXPECT_TRUE(shownIds().isEmpty());
    EXPECT_TRUE(page->countLabel()->text().isEmpty());
    EXPECT_TRUE(!page->stockPickerVC() || page->stockPickerVC()->isHidden());
}

TEST_F(MyStrategyPage, TwoClicksWithinTheDebouncePreviewOnlyTheSecond)
{
    QList<QVStrataryMyPlanModel> list = plans(2);
    list << plan(QStringLiteral("W"), 1, QStringLiteral("warrants"), QJsonObject{{"ZT", 1}});
    answer(list);
    clock->advance(QVMyStrategyVC::kSelectDebounceMs);
    ASSERT_EQ(page->myStrategyPlanType(), 2);
    page->tableViewSelectionDidChange(2);
    clock->advance(50);
    page->tableViewSelectionDidChange(1);
    clock->advance(60);
    EXPECT_EQ(page->myStrategyPlanType(), 2) << "the warrant plan was never previewed";
    clock->advance(40);
    page->tableViewSelectionDidChange(2);
    clock->advance(QVMyStrategyVC::kSelectDebounceMs);
    EXPECT_EQ(page->myStrategyPlanType(), 1);
    // The warrant plan runs in the warrant table with its own conditions; the grid is put away.
    ASSERT_TRUE(page->warrantVC());
    EXPECT_EQ(page->currentPreview(), page->warrantVC());
    EXPECT_TRUE(page->warrantVC()->isVisible());
    EXPECT_TRUE(page->stockPickerVC()->isHidden());
    ASSERT_EQ(page->warrantVC()->model().conditions().size(), 1);
    EXPECT_EQ(page->warrantVC()->model().conditions()[0].key(), "securityStatus");
    EXPECT_TRUE(page->rowViewAt(2)->isSelected());
    EXPECT_FALSE(page->rowViewAt(1)->isSelected());
}

TEST_F(MyStrategyPage, AnOptionPlanThatExpiredYesterdayIsFlagged)
{
    // The server clock: Saturday 12 December 2026 in New York.
    QVTimestamper::shareTimestamper().setClockFields(2026, 12, 12, 23, 0, 0);
    qint64 y = 0, m = 0, d = 0, h = 0;
    QVTimestamper::shareTimestamper().usYear(&y, &m, &d, &h);
    const QDate today{int(y), int(m), int(d)};
    ASSERT_TRUE(today.isValid());
    auto& switches = qv::entitlementServices().configSwitch;
    const auto keep = switches;
    switches = [](const QString&) { return 1; }; // US options on for everyone
    const auto option = [&](const char* id, const QDate& expiry) {
        return plan(QString::fromLatin1(id), 8, QStringLiteral("opt"),
                    QJsonObject{{"usListType", 0}, {"ZG", "AAPL"}, {"usOptionDQR", expiry.toString(QStringLiteral("yyyy/MM/dd"))}});
    };
    answer({option("O1", today), option("O2", today.addDays(-1))});
    clock->advance(QVMyStrategyVC::kSelectDebounceMs);
    EXPECT_EQ(page->myStrategyPlanType(), 8);
    EXPECT_FALSE(page->expiredAlert()) << "expiring today is still valid";
    EXPECT_TRUE(page->refreshBtn()->isHidden());
    page->tableViewSelectionDidChange(1);
    clock->advance(QVMyStrategyVC::kSelectDebounceMs);
    ASSERT_TRUE(page->expiredAlert());
    EXPECT_EQ(page->expiredAlert()->informativeText(), u"该策略已过期!");
    page->expiredAlert()->close();
    switches = keep;
}
