// The warrant screener page with its requests captured: the start-up screen of the Hang Seng
// Index, the type condition from the toggles and the entry operations, the table/bubble switch,
// the tick by state, folding the left column, the English header, a CBBC zone opened from the
// street distribution page, and the result rows' trade item reaching the strategy centre.
#include "analysis/warrant/QVWarrantStrategy.h"
#include "analysis/warrant/QVWarrantStrategyTableVC.h"
#include "analysis/warrant/QVWarrantUpDownView.h"
#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "core/config/QVClientConfig.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/screener.pb.h"
#include "proto/member_settings.pb.h"
#include "strategy/centre/QVStrategyVC.h"
#include "tests/support/WidgetProbe.h"
#include "ui/common/CommonToolsUI.h"

#include <QCheckBox>
#include <QLabel>
#include <QJsonObject>
#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "models/strategy/QVStrataryMyPlanModel.h"
#include "data/center/QVDataCenter.h"
#include <QJsonArray>
#include <gtest/gtest.h>

namespace warrantpagetest {

// Stands in for the strategy centre and records what the page tells its delegate. The tests
// compare these lists exactly, so a repeated or missing call shows up.
struct CentreRecorder : QVStrategyDelegate {
    QStringList selected;
    QList<QVariantMap> saved;
    // "code/type" of each trade item heard.
    QStringList traded;
    void listVcDidClickRightItem(const QVStockItem& item, int type) override
    {
        traded << item.securityCode() + u'/' + QString::number(type);
    }
    void tableViewSelectStockWithStock(const QVStockItem& stock, int type) override
    {
        // Type 0 is the screener's own type; a call with another type leaves no record here or in
        // saveDataWithStrategyType.
        if (type == 0)
            selected << stock.securityCode();
    }
    void saveDataWithStrategyType(int type, const QVariantMap& info) override
    {
        if (type == 0)
            saved << info;
    }
};

// Gives each test a new page whose senders record instead of sending. No answer comes back unless
// a test feeds one in, so counts stay at 0 and every recorded request results from the page's own
// steps. The page is built but not shown; most tests call show() themselves.
class WarrantStrategyPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The permission belongs to the shared current user, so its old value is kept for
        // TearDown. It and the skin are set before the page is built.
        savedHk = UserModel::currentUser().marketPermission().hkPermission;
        UserModel::currentUser().marketPermission().hkPermission = QStringLiteral("LV2");
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
        page = std::make_unique<QVWarrantStrategy>();
        page->setDelegate(&centre);
        // Replaces the table model's sender. The cast is valid only because type 10056 always goes
        // with this message class, so the type must be tested first. The message is copied, as the
        // reference need not outlive the call.
        page->warrantTableVC()->model().setRequestSender(
            [this](int, int type, const google::protobuf::Message& m, const QString& id) {
                if (type == 10056) {
                    screens << static_cast<const HqWarrantsPickerQueryListRequest&>(m);
                    lastScreenId = id;
                }
            });
        // Only the number of ratio requests matters to the tests, so the message itself is not
        // kept.
        page->feed().setRequestSender([this](int, int type, const google::protobuf::Message&, const QString&) {
            if (type == 10067)
                ++ratios;
        });
        // Joins code and extra into one string to compare, such as "HSI.HK/1" for a request that
        // re-subscribes and "HSI.HK/0" for a plain query.
        page->feed().setBaseQuoteSender([this](const QString& code, const QString&, const QString& extra) {
            quotes << code + u'/' + extra;
        });
        page->feed().setSubscribeSender([](const QString&, const QString&, bool) {});
        page->resize(1200, 700);
    }
    void TearDown() override
    {
        // The page goes first: its senders capture this fixture, and it should not see the
        // permission change back.
        page.reset();
        UserModel::currentUser().marketPermission().hkPermission = savedHk;
    }
    // Drops the requests recorded so far, so the next assertions count one action only.
    // lastScreenId and the centre's lists are left as they are.
    void clear()
    {
        screens.clear();
        ratios = 0;
        quotes.clear();
    }
    static QStringList typesOf(const HqWarrantsPickerQueryListRequest& r)
    {
        for (const HqPickerConditionVo& c : r.condition())
            if (c.key() == "warrantTypeList") {
                QStringList out;
                for (const std::string& v : c.value())
                    out << QString::fromStdString(v);
                return out;
            }
        return {QStringLiteral("<none>")};
    }
    // The pointer leads into the given request. It must not be used after clear() or once that
    // request is gone.
    static const HqPickerConditionVo* conditionOf(const HqWarrantsPickerQueryListRequest& r, const char* key)
    {
        for (const HqPickerConditionVo& c : r.condition())
            if (c.key() == key)
                return &c;
        return nullptr;
    }

    QString savedHk;
    CentreRecorder centre;
    std::unique_ptr<QVWarrantStrategy> page;
    // Copies in the order sent, so last() is the newest screen.
    QList<HqWarrantsPickerQueryListRequest> screens;
    // Id of the newest screen, needed by a test that plays the back end and answers it.
    QString lastScreenId;
    int ratios = 0;
    QStringList quotes;
};

} // namespace warrantpagetest

using warrantpagetest::WarrantStrategyPage;

TEST_F(WarrantStrategyPage, AFreshPageScreensTheHangSengIndexAtOnce)
{
    // Building and resizing the page must send nothing; the first show() does the loading.
    EXPECT_TRUE(screens.isEmpty()) << "nothing before the page is first shown";
    page->show();
    ASSERT_TRUE(page->isLoaded());
    EXPECT_EQ(page->stockModel().securityCode(), u"HSI.HK");
    EXPECT_EQ(page->stockModel().dataType(), u"10001");
    ASSERT_EQ(screens.size(), 1);
    EXPECT_EQ(screens[0].securitycode(), "HSI.HK");
    EXPECT_EQ(typesOf(screens[0]), (QStringList{"1", "2", "3", "4"})) << "call, put, bull and bear at start";
    EXPECT_EQ(screens[0].condition(screens[0].condition_size() - 1).key(), "warrantTypeList") << "the type condition last";
    EXPECT_EQ(ratios, 1);
    EXPECT_TRUE(quotes.contains(u"HSI.HK/1")) << quotes.join(u',').toStdString();
    // No answer was fed in, so the count is 0. The sentence is read from the "plainText" property
    // because text() also carries the colour markup checked next.
    EXPECT_EQ(page->warrantCountLabel()->property("plainText").toString(), QStringLiteral("共有0只衍生品满足筛选条件"));
    EXPECT_TRUE(page->warrantCountLabel()->text().contains(
        QVSkinThemeManager::shareSkinManager().colorForName(QStringLiteral("kTheme_t_focus")).name()));
    EXPECT_EQ(centre.selected, QStringList{"HSI.HK"}) << "the centre's panel shows the underlying";
    page->updateWarrantCountLabel(37);
    EXPECT_EQ(page->warrantCountLabel()->property("plainText").toString(), QStringLiteral("共有37只衍生品满足筛选条件"));
    // Ratio bars start as halves reading 0%.
    EXPECT_EQ(page->gouguView()->upLabel()->text(), u"0%");
    HqWarrantTypeRatioResponse r;
    // Ratios arrive as percentages in text. "63.4" is divided by 100 and kept with six decimals as
    // "0.634000", and the label shows it as a whole percentage, "63%".
    r.set_dcratio("63.4");
    r.set_dpratio("36.6");
    // With zero on both sides there is no total to take shares of, so the labels turn empty,
    // unlike the "0%" they start with.
    r.set_bullratio("0");
    r.set_bearratio("0");
    page->updateDownViewWithModel(r);
    EXPECT_EQ(page->gouguModel().upCount(), u"0.634000");
    EXPECT_EQ(page->gouguView()->upLabel()->text(), u"63%");
    EXPECT_EQ(page->bullBearView()->upLabel()->text(), u"") << "no CBBCs: empty labels";
}

TEST_F(WarrantStrategyPage, TypeTogglesAndEntryOperationsSetTheTypeCondition)
{
    page->show();
    // Removes the start-up requests, so that screens[0] and screens[1] below belong to the two
    // clicks.
    clear();
    const qsizetype rowsBefore = page->menuView()->disableConditionTfViews().size();
    // A click on bear and one on bull: CBBC rows go off with the last CBBC type.
    QTest::mouseClick(page->menuTopView()->bearBtn(), Qt::LeftButton, {}, QPoint(6, 10));
    QTest::mouseClick(page->menuTopView()->cowBtn(), Qt::LeftButton, {}, QPoint(6, 10));
    ASSERT_EQ(screens.size(), 2);
    // The page starts with 1, 2, 3, 4. The click on bear leaves 1, 2, 3 in screens[0], and the
    // click on bull leaves 1, 2 in screens[1].
    EXPECT_EQ(typesOf(screens[1]), (QStringList{"1", "2"}));
    EXPECT_NE(page->menuView()->disableConditionTfViews().size(), rowsBefore) << "the menu follows the types";
    // Despite its name, this list holds the rows that are open for the chosen types: the
    // call-price row is missing without CBBC types and present for bulls alone.
    EXPECT_FALSE(page->menuView()->disableConditionTfViews().contains(page->menuView()->rowView(QStringLiteral("recoveryPrice"))));

    // Flags count by position, from type 1 to type 5, and exactly five are needed. {0, 1, 0, 0, 1}
    // selects "2" and "5"; lists of four or six are ignored and send nothing. Flags may be numbers
    // or text.
    struct Case {
        const char* name;
        QVariantList flags;
        bool sends;
        QStringList types;
    } cases[] = {
        {"four flags", {1, 1, 0, 0}, false, {}},
        {"six flags", {1, 1, 0, 0, 1, 1}, false, {}},
        {"put and inline", {0, 1, 0, 0, 1}, true, {"2", "5"}},
        {"text flags", {QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0")},
         true, {"1", "3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear();
        page->configWithTypesArr(c.flags);
        ASSERT_EQ(screens.size(), c.sends ? 1 : 0);
        if (c.sends)
            EXPECT_EQ(typesOf(screens[0]), c.types);
    }

    page->configWithTypesArr({0, 0, 1, 0, 0});
    EXPECT_TRUE(page->menuView()->disableConditionTfViews().contains(page->menuView()->rowView(QStringLiteral("recoveryPrice"))))
        << "bulls alone open the CBBC rows";

    // Rankings 6000-6004: the flags set call to bear exactly; inline keeps its state.
    struct Rank {
        const char* dc;
        const char* dp;
        const char* bu;
        const char* be;
        // Set on the toggle before the call, because the call takes only four flags and leaves the
        // inline type as it finds it.
        bool inlineOn;
        // 1 asks for descending order and -1 for ascending.
        int direction;
        QStringList types;
        const char* order;
    } ranks[] = {{"1", "0", "0", "0", false, 1, {"1"}, "DESC"},
                 {"0", "0", "0", "1", false, -1, {"4"}, "ASC"},
                 {"0", "0", "0", "0", true, 1, {"5"}, "DESC"},
                 {"0", "0", "0", "0", false, 1, {}, "DESC"}};
    for (const Rank& k : ranks) {
        SCOPED_TRACE(k.types.join(u',').toStdString());
        // Done before clear(), so a screen caused by the toggle itself is not counted with the
        // ranking's single one.
        page->menuTopView()->insideBtn()->setChecked(k.inlineOn);
        clear();
        page->reloadDataSortedBy(QStringLiteral("highAndLowLimited"), k.dc, k.dp, k.bu, k.be, k.direction);
        ASSERT_EQ(screens.size(), 1);
        EXPECT_EQ(typesOf(screens[0]), k.types);
        EXPECT_EQ(screens[0].orderby(), "highAndLowLimited");
        EXPECT_EQ(screens[0].order(), k.order);
        EXPECT_EQ(page->stockModel().securityCode(), u"HSI.HK") << "the underlying stays";
    }
}

TEST_F(WarrantStrategyPage, ANewUnderlyingAndOneWithoutCode)
{
    page->show();
    clear();
    // An item without a code must change nothing: no screen, ratio or quote request, the old
    // underlying kept, and nothing passed to the centre to save.
    page->searchViewSelectItem(QVStockItem(QString(), QStringLiteral("无代码"), QStringLiteral("10000")));
    EXPECT_TRUE(screens.isEmpty());
    EXPECT_EQ(ratios, 0);
    EXPECT_TRUE(quotes.isEmpty());
    EXPECT_EQ(page->stockModel().securityCode(), u"HSI.HK");
    EXPECT_TRUE(centre.saved.isEmpty());

    // The opposite case: the code is there but the name is empty. The item is accepted, and the
    // record saved through the centre takes the default underlying's name instead.
    page->searchViewSelectItem(QVStockItem(QStringLiteral("00700.HK"), QString(), QStringLiteral("10000")));
    ASSERT_EQ(screens.size(), 1);
    EXPECT_EQ(screens[0].securitycode(), "00700.HK");
    EXPECT_EQ(ratios, 1);
    EXPECT_EQ(page->stockModel().securityCode(), u"00700.HK");
    ASSERT_EQ(centre.saved.size(), 1);
    EXPECT_EQ(centre.saved[0].value(QStringLiteral("securityCode")).toString(), u"00700.HK");
    EXPECT_EQ(centre.saved[0].value(QStringLiteral("dataType")).toString(), u"10000");
    EXPECT_EQ(centre.saved[0].value(QStringLiteral("name")).toString(), page->defaultStock().name())
        << "a missing name is the default underlying's";
}

TEST_F(WarrantStrategyPage, TableAndBubbleSwitchAndTheTickByState)
{
    page->show();
    clear();
    page->btnTableList()->click();
    EXPECT_TRUE(screens.isEmpty()) << "the list is already shown";
    EXPECT_EQ(page->rightChartType(), 0);

    // The periodic refresh asks for the quote and the ratios while the table shows; the same call
    // after the switch to the bubble chart must ask for neither.
    page->refreshWarrantStrategy();
    EXPECT_TRUE(quotes.contains(u"HSI.HK/1"));
    EXPECT_EQ(ratios, 1);

    clear();
    page->btnBubble()->click();
    EXPECT_EQ(page->rightChartType(), 1);
    EXPECT_FALSE(page->isTableListState());
    EXPECT_TRUE(screens.isEmpty()) << "the bubble chart screens through its own handler";
    EXPECT_TRUE(page->warrantTableVC()->isHidden());
    ASSERT_TRUE(page->bubbleChartVc()->isVisible());
    // The chart has to be a child of the results area and fill it, since it takes the place of the
    // hidden table there.
    EXPECT_EQ(page->bubbleChartVc()->parentWidget(), page->rightBottomView());
    EXPECT_EQ(page->bubbleChartVc()->size(), page->rightBottomView()->size());
    page->refreshWarrantStrategy();
    EXPECT_TRUE(quotes.isEmpty()) << "no tick work in the bubble state";
    EXPECT_EQ(ratios, 0);

    // A type changed while the chart shows: the table comes back with it.
    page->menuTopView()->insideBtn()->click();
    EXPECT_TRUE(screens.isEmpty());
    page->btnTableList()->click();
    EXPECT_EQ(page->rightChartType(), 0);
    EXPECT_TRUE(page->bubbleChartVc()->isHidden());
    EXPECT_TRUE(page->warrantTableVC()->isVisible());
    // The number of screens on return is left open; what counts is that there is at least one and
    // that none of them carries the old four types.
    ASSERT_FALSE(screens.isEmpty()) << "switching back screens in the table";
    for (const auto& s : screens)
        EXPECT_EQ(typesOf(s), (QStringList{"1", "2", "3", "4", "5"})) << "every screen with the current conditions";
}

TEST_F(WarrantStrategyPage, FoldingTheLeftColumnTwiceLeavesOne)
{
    page->show();
    // Taken after show(), when the layout has placed the results area, as the position to which
    // unfolding must return.
    const int tableX = page->rightBottomView()->x();
    page->foldBtnClick();
    EXPECT_TRUE(page->leftFolded());
    EXPECT_EQ(page->leftColumnCount(), 0);
    EXPECT_LT(page->rightBottomView()->x(), tableX);
    // Starting from folded, three clicks open, fold and open again. A count of 1 afterwards shows
    // that reopening does not add a second left column.
    page->foldBtnClick();
    page->foldBtnClick();
    page->foldBtnClick();
    EXPECT_EQ(page->leftColumnCount(), 1);
    EXPECT_EQ(page->leftView()->width(), QVWarrantStrategy::kLeftWidth);
    EXPECT_EQ(page->rightBottomView()->x(), tableX);
}

TEST_F(WarrantStrategyPage, InEnglishTheHeaderIsTallerAndTheMenuStartsLower)
{
    // The language setting is shared by the whole process, so it is kept here and put back as soon
    // as the English page has been shown.
    const qint64 saved = QVClientConfig::shareClientConfig().localizedType();
    page->show();
    const int chineseMenuY = page->menuView()->y();
    EXPECT_EQ(page->menuTopView()->height(), 162);
    QVClientConfig::shareClientConfig().setLocalizedType(2);
    QVWarrantStrategy english;
    english.resize(1200, 700);
    // This page is not the fixture's and has none of its recording senders. Its own empty ones
    // must be in place before show(), which sends the start-up requests.
    english.feed().setBaseQuoteSender([](const QString&, const QString&, const QString&) {});
    english.feed().setRequestSender([](int, int, const google::protobuf::Message&, const QString&) {});
    english.warrantTableVC()->model().setRequestSender([](int, int, const google::protobuf::Message&, const QString&) {});
    english.show();
    // Both pages are measured after the language is back, so the English page must have fixed its
    // layout during show().
    QVClientConfig::shareClientConfig().setLocalizedType(saved);
    EXPECT_EQ(english.menuTopView()->height(), 186);
    // The menu moves down by exactly what the header grows: 186 - 162 = 24.
    EXPECT_EQ(english.menuView()->y() - chineseMenuY, 24);
    const int rows = int(english.menuView()->baseDropViews().size() + english.menuView()->conditionTfViews().size());
    // Drop-down rows and condition rows are both 32 high, so the menu's height follows from their
    // number.
    EXPECT_EQ(english.menuView()->height(), rows * 32);
}

TEST_F(WarrantStrategyPage, ACbbcZoneOpensWithItsConditionsThenTheMenus)
{
    page->show();
    HqPickerConditionVo status;
    status.set_key("securityStatus");
    status.set_pickfieldtype("1");
    status.add_value("0");
    HqPickerConditionVo price;
    price.set_key("recoveryPrice");
    price.set_pickfieldtype("6");
    price.set_minval("17000");
    price.set_maxval("17099");
    // Conditions travel as serialized messages inside variants. The third cannot be parsed: both
    // bytes have the top bit set, so the varint of the first tag never ends.
    QVariantList zone{QVariant(QByteArray::fromStdString(status.SerializeAsString())),
                      QVariant(QByteArray::fromStdString(price.SerializeAsString())), QVariant(QByteArray("\xff\xfe"))};
    HqWarrantTypeRatioResponse r;
    // Gives the bar a share other than zero first, so that the "0%" checked below can only come
    // from the reset.
    r.set_dcratio("50");
    r.set_dpratio("50");
    page->updateDownViewWithModel(r);
    clear();
    // The argument is a list of zones, each a list of conditions; here one zone. The final true
    // chooses the bear side, type "4"; the strategy centre test passes false and gets "3".
    page->reloadDate(QVStockItem(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股"), QStringLiteral("10000")),
                     QVariantList{QVariant(zone)}, true);
    EXPECT_EQ(page->menuTopView()->selectedTypes(), QStringList{"4"});
    EXPECT_EQ(quotes, (QStringList{"00700.HK/1", "00700.HK/0", "00700.HK/1"}))
        << "the re-subscribing request, then the reset's query; no query of its own";
    EXPECT_EQ(page->gouguView()->upLabel()->text(), u"0%") << "both bars emptied";
    EXPECT_EQ(page->menuTopView()->waveText(), u"17000~17099");
    // Guards the index size() - 2 below.
    ASSERT_GE(screens.size(), 2);
    // The zone's own conditions first, then the menu's with the range filled in.
    const HqWarrantsPickerQueryListRequest& direct = screens[screens.size() - 2];
    EXPECT_EQ(direct.securitycode(), "00700.HK");
    // Only the status and the call price are left of the three entries. The zone's own screen
    // therefore carries no type condition; that comes with the menu's screen after it.
    EXPECT_EQ(direct.condition_size(), 2) << "a condition that does not read is left out";
    const HqWarrantsPickerQueryListRequest& menu = screens.last();
    EXPECT_EQ(typesOf(menu), QStringList{"4"});
    const HqPickerConditionVo* range = conditionOf(menu, "recoveryPrice");
    ASSERT_TRUE(range);
    EXPECT_EQ(range->minval(), "17000");
    EXPECT_EQ(range->maxval(), "17099");
    EXPECT_EQ(page->stockModel().securityCode(), u"00700.HK");
}

TEST_F(WarrantStrategyPage, ALoadedPlanScreensWithTheRowsOfItsOwnTypes)
{
    // A bull-only plan with a call-price range, loaded while the page shows every type.
    auto known = std::make_shared<QVStockModel>();
    known->setSecurityCode(QStringLiteral("00700.HK"));
    known->setName(QStringLiteral("腾讯控股"));
    known->setDataType(QStringLiteral("10000"));
    // Loading a plan needs its underlying to be known here. The entry is shared by all tests, so
    // the last line of this one takes it out again.
    QVDataCenter::shareInstance().setStock(known, QStringLiteral("00700.HK"));
    // Two-value arrays are ranges, low end first: 300 under "SHJ" comes out as the lower bound of
    // recoveryPrice.
    QJsonObject record{{QStringLiteral("ZG"), QStringLiteral("00700.HK")},
                       {QStringLiteral("WT"), QJsonArray{QStringLiteral("3")}},
                       {QStringLiteral("SHJ"), QJsonArray{QStringLiteral("300"), QStringLiteral("350")}},
                       {QStringLiteral("XSJ"), QJsonArray{QStringLiteral("1"), QStringLiteral("2")}}};
    QVStrataryMyPlanModel plan;
    plan.setPlanID(QStringLiteral("p1"));
    plan.setPickType(1);
    plan.setName(QStringLiteral("bulls"));
    plan.setConditionDict(record);
    clear();
    // The page was never shown in this test, so loading a plan has to lead to a screen by itself.
    // The plan's types must be applied before its values, or the call-price row would still follow
    // the old types.
    page->setupWarrantStrategyPlanWithModel(plan, true);
    ASSERT_FALSE(screens.isEmpty());
    const HqWarrantsPickerQueryListRequest& r = screens.last();
    EXPECT_EQ(typesOf(r), QStringList{"3"});
    const HqPickerConditionVo* callPrice = conditionOf(r, "recoveryPrice");
    ASSERT_TRUE(callPrice) << "the plan's own type enables its call-price row";
    // Only the leading digits are compared, so "300" and "300.000" both pass.
    EXPECT_EQ(callPrice->minval().substr(0, 3), "300");
    EXPECT_TRUE(conditionOf(r, "strikePrice"));
    EXPECT_FALSE(conditionOf(r, "leverage")) << "a call/put row stays off for bulls";
    QVDataCenter::shareInstance().setStock(nullptr, QStringLiteral("00700.HK"));
}

TEST_F(WarrantStrategyPage, TheQuoteIsAskedOnceWithReSubscriptionAtStartAndOnEachReturn)
{
    page->show();
    // The whole list is compared, so both an additional request and a different order would fail.
    EXPECT_EQ(quotes, (QStringList{"HSI.HK/0", "HSI.HK/1"})) << "the start-up's query, no second ask on the first show";
    page->hide();
    // Cleared after hide(), so that only what the second show() asks is left.
    clear();
    page->show();
    EXPECT_EQ(quotes, QStringList{"HSI.HK/1"}) << "coming back re-subscribes";
    // The name editor's border takes the focus colour while the field is focused.
    page->saveBtnClick();
    ASSERT_TRUE(page->planState().isNaming());
    // A widget has keyboard focus only in the active window, and activation takes a while, hence
    // the wait below.
    page->activateWindow();
    page->nominateTextField()->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->nominateTextField()->hasFocus(); }, qvtest::deadlineMs(5000)));
    EXPECT_EQ(page->nameEditorBorderColor(), QVSkinThemeManager::shareSkinManager().colorForName(QStringLiteral("kTheme_f_high")));
    EXPECT_EQ(page->nominateTextField()->placeholderText(), QStringLiteral("请输入自定义名称"));
    EXPECT_EQ(page->nominateTextField()->palette().color(QPalette::PlaceholderText),
              QVSkinThemeManager::shareSkinManager().colorForName(QStringLiteral("kTheme_t_edit_def")))
        << "the hint in the skin's hint colour";
    // While a plan is being named this button cancels instead of resetting the conditions; its
    // title then returns to 重置.
    page->resetBtnClick();
    EXPECT_FALSE(page->planState().isNaming()) << "取消 closes the editor";
    EXPECT_EQ(page->resetBtn()->text(), QStringLiteral("重置"));
}

TEST_F(WarrantStrategyPage, TheSaveButtonsTitleReadsOnTheAccentInBothSkins)
{
    QVSkinThemeManager& sm = QVSkinThemeManager::shareSkinManager();
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        SCOPED_TRACE(skin);
        sm.switchThemeStyleByID(skin);
        // Naming a plan paints the plan state again in this skin.
        if (!page->planState().isNaming())
            page->saveBtnClick();
        page->nominateTextField()->clear();
        QTest::keyClicks(page->nominateTextField(), QStringLiteral("ab"));
        // color(role) reads the colour group of the widget's present state, so a disabled button
        // would yield another title colour than the one to be measured.
        ASSERT_TRUE(page->saveBtn()->isEnabled());
        const QColor fill = sm.colorForName(QStringLiteral("kTheme_f_focus"));
        // A 12-point title: body text's 4.5:1 (the button draws the accent lighter than the skin's).
        EXPECT_GE(qvtest::contrastRatio(page->saveBtn()->palette().color(QPalette::ButtonText), fill), 4.5);
    }
    sm.switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
}

TEST_F(WarrantStrategyPage, APermissionChangeAsksOnceHoweverOftenThePageWasShown)
{
    // Three rounds and one more show() make four showings. A page that registered for the
    // notification on every show would answer four times.
    for (int i = 0; i < 3; ++i) {
        page->show();
        page->hide();
    }
    page->show();
    clear();
    // The value 1 under kObjectKey stands for the Hong Kong permission and 2, posted below, for
    // the US one.
    QVNotificationCenter::defaultCenter().postNotification(QVMarketPermission::kHqPermissionSwitchNotification, nullptr,
                                                           {{QVMarketPermission::kObjectKey, 1}});
    EXPECT_EQ(ratios, 1) << "one ratio request for one Hong Kong permission change";
    EXPECT_EQ(quotes.count(u"HSI.HK/0"), 1) << "and one manual quote query";
    clear();
    QVNotificationCenter::defaultCenter().postNotification(QVMarketPermission::kHqPermissionSwitchNotification, nullptr,
                                                           {{QVMarketPermission::kObjectKey, 2}});
    EXPECT_EQ(ratios, 0) << "a US permission change does not concern a Hong Kong underlying";
}

TEST_F(WarrantStrategyPage, APlanWhoseUnderlyingIsUnknownDoesNotLoadAndIsNotOverwritten)
{
    page->show();
    clear();
    QVStrataryMyPlanModel plan;
    plan.setPlanID(QStringLiteral("77"));
    plan.setName(QStringLiteral("elsewhere"));
    plan.setPickType(1);
    // No stock is registered for this code, so the underlying cannot be resolved and the plan must
    // be refused as a whole, types included.
    plan.setConditionDict(QJsonObject{{QStringLiteral("ZG"), QStringLiteral("99999.XX")},
                                      {QStringLiteral("WT"), QJsonArray{QStringLiteral("3")}}});
    page->setupWarrantStrategyPlanWithModel(plan, true);
    EXPECT_TRUE(screens.isEmpty()) << "nothing is screened";
    EXPECT_FALSE(page->planState().isNaming()) << "the page shows what it showed";
    EXPECT_FALSE(page->planState().editPlan()) << "a save from this screen must not replace plan 77";
    // Builds the request that a save would send now. An empty id makes a new plan, whereas a kept
    // id 77 would overwrite the stored one.
    const MemberStockPickPlanSetRequest req = page->planState().saveRequest(QStringLiteral("mine"), QJsonObject());
    EXPECT_TRUE(req.id().empty());
}

TEST_F(WarrantStrategyPage, TheStrategyCentreOpensThisPageAndItsJumpsReachIt)
{
    // The centre creates its own screener. The fixture's recording senders are not attached to it,
    // so this test reads the state of the page and not its requests.
    QVStrategyVC centreVc;
    centreVc.resize(1400, 700);
    centreVc.show();
    ASSERT_EQ(centreVc.currentTabType(), 0);
    QVWarrantStrategy* screener = centreVc.warrantStrategyVc();
    ASSERT_TRUE(screener);
    EXPECT_EQ(centreVc.currentScreen(), screener);
    EXPECT_TRUE(screener->isVisible());
    EXPECT_TRUE(screener->isLoaded());

    const QVStockItem tencent(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股"), QStringLiteral("10000"));
    // The flags come as text and by position again: the second and the fifth select types 2 and 5.
    centreVc.jumpToWarrantWithStock(tencent, {"0", "1", "0", "0", "1"});
    EXPECT_EQ(screener->menuTopView()->selectedTypes(), (QStringList{"2", "5"}));
    EXPECT_EQ(screener->stockModel().securityCode(), u"00700.HK");

    // Ranking 6002 stands for bulls. Inline was turned on by the jump before and is not part of
    // the ranking, so the result is 3 and 5.
    centreVc.reloadTableData(6002, QStringLiteral("highAndLowLimited"), 1);
    EXPECT_EQ(screener->menuTopView()->selectedTypes(), (QStringList{"3", "5"})) << "bulls, inline kept";
    EXPECT_EQ(screener->warrantTableVC()->model().sortKey(), u"highAndLowLimited");

    HqPickerConditionVo price;
    price.set_key("recoveryPrice");
    price.set_pickfieldtype("6");
    price.set_minval("350");
    price.set_maxval("359");
    // Opening a zone sets the types exactly, so inline, still on until now, goes off and only
    // bulls remain.
    centreVc.jumpToFirstMenu(0, tencent, {QVariant(QVariantList{QVariant(QByteArray::fromStdString(price.SerializeAsString()))})},
                             false);
    EXPECT_EQ(screener->menuTopView()->selectedTypes(), QStringList{"3"});
    EXPECT_EQ(screener->menuTopView()->waveText(), u"350~359");
}

TEST_F(WarrantStrategyPage, TheTradeItemOfAResultRowReachesTheCentreThenTheTradeWindow)
{
    QList<QPair<int, QString>> switches;
    // The hook is shared by the whole process. The destructor puts it back even when an ASSERT
    // leaves the test early, and since this object is declared after switches, the lambda is gone
    // before the list it refers to.
    struct RestoreSwitch {
        std::function<void(int, const QVariant&)> saved = CommonToolsUI::hooks().switchToModule;
        ~RestoreSwitch() { CommonToolsUI::hooks().switchToModule = saved; }
    } restore;
    CommonToolsUI::hooks().switchToModule = [&](int module, const QVariant& stock) {
        switches.append({module, stock.value<QVStockItem>().securityCode()});
    };
    page->show();
    ASSERT_FALSE(lastScreenId.isEmpty());
    HqWarrantsPickerQueryListResponse rows;
    for (const char* code : {"13001.HK", "13002.HK"}) {
        auto* vo = rows.add_stockcode();
        vo->set_securitycode(code);
        vo->set_datatype("10003");
    }
    PBResponse answer;
    // The answer carries the id of the screen just captured, as a reply to that request would.
    answer.set_requestid(lastScreenId.toStdString());
    qv::QVAnyPacking::pack(rows, answer.mutable_payload());
    QVWarrantStrategyTableVC* table = page->warrantTableVC();
    table->model().requestWarrantDataCallback(answer);
    ASSERT_EQ(table->model().dataArrM().size(), 2);

    // Nothing with two rows chosen; with one, its security and the screener's type 0, then the
    // fast trade window for it.
    table->setSelectedRowIndexes({0, 1});
    table->rightMenuItemClickEvent(QVBaseMarketListVC::kMenuItemDealID);
    EXPECT_TRUE(centre.traded.isEmpty());
    EXPECT_TRUE(switches.isEmpty());
    table->setSelectedRowIndexes({1});
    table->rightMenuItemClickEvent(QVBaseMarketListVC::kMenuItemDealID);
    // Row index 1 is the second code fed in, and 0 after the slash is the screener's type.
    EXPECT_EQ(centre.traded, QStringList{"13002.HK/0"});
    ASSERT_EQ(switches.size(), 1);
    // Module 6 is the trade window and module 1, further down, the stock module.
    EXPECT_EQ(switches.first(), qMakePair(6, QStringLiteral("13002.HK")));
    // Other items of the row menu are not the trade item: the quote item opens the row's quote
    // page in the stock module.
    table->rightMenuItemClickEvent(QVBaseMarketListVC::kMenuItemViewOfferID);
    EXPECT_EQ(centre.traded.size(), 1);
    ASSERT_EQ(switches.size(), 2);
    EXPECT_EQ(switches.last(), qMakePair(1, QStringLiteral("13002.HK")));

    // Without a centre the trade window still opens.
    page->setDelegate(nullptr);
    table->rightMenuItemClickEvent(QVBaseMarketListVC::kMenuItemDealID);
    ASSERT_EQ(switches.size(), 3);
    EXPECT_EQ(switches.last(), qMakePair(6, QStringLiteral("13002.HK")));
    EXPECT_EQ(centre.traded.size(), 1);
}

// The refresh, list and bubble-chart buttons over the results read whole in each language, side
// by side within the bar (English once showed "Bubb...hart").
TEST_F(WarrantStrategyPage, TheResultBarsButtonsReadWholeInEveryLanguage)
{
    for (const auto language : {QVLocalizer::SimplifiedChinese, QVLocalizer::TraditionalChinese, QVLocalizer::English}) {
        SCOPED_TRACE(int(language));
        // The language is set before the page is built, so its buttons get their texts and sizes
        // in that language.
        ASSERT_TRUE(QVLocalizer::setLanguage(language));
        QVWarrantStrategy shown;
        shown.resize(1000, 700);
        // Like every page made outside the fixture, this one needs empty senders before it is
        // shown.
        shown.feed().setBaseQuoteSender([](const QString&, const QString&, const QString&) {});
        shown.feed().setRequestSender([](int, int, const google::protobuf::Message&, const QString&) {});
        shown.warrantTableVC()->model().setRequestSender([](int, int, const google::protobuf::Message&, const QString&) {});
        shown.show();
        // Looked up by object name, so renaming the button there breaks this test.
        auto* refresh = shown.findChild<QToolButton*>(QStringLiteral("refreshBtn"));
        ASSERT_TRUE(refresh);
        const QList<QToolButton*> bar{refresh, shown.btnTableList(), shown.btnBubble()};
        // A button narrower than its size hint has to shorten its text, so width against hint is
        // the test for a title that reads whole.
        for (QToolButton* b : bar)
            EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString() << " is cut";
        // Compares each button with its left neighbour, starting from the second: the neighbour's
        // last pixel column must lie before the button's first.
        for (int i = 1; i < bar.size(); ++i)
            EXPECT_LT(bar.at(i - 1)->geometry().right(), bar.at(i)->x());
        EXPECT_LE(bar.last()->geometry().right(), bar.last()->parentWidget()->width());
    }
    // The language outlives the test, and other tests here compare with Simplified Chinese texts,
    // so it must be set back.
    QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
}
