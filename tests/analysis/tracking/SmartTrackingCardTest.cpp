// The smart tracking card offscreen with a fake history service: the tab chosen at load and the
// scope records built from the saved dictionary, the reports to the host, the saved dictionary,
// the condition settings window editing the card's configuration in place, live events reaching
// the selected tab's list, the close notice, and pictures in both skins.
#include "analysis/tracking/QVSmarMaketTrackingVc.h"
#include "analysis/tracking/QVSmartMarketTrackingAllMarketVc.h"
#include "analysis/tracking/QVSmartMarketTrackingCustomVc.h"
#include "analysis/tracking/QVSmartMarketTrackingOptionalVc.h"
#include "core/base/QVNotificationCenter.h"
#include "data/theme/QVSkinThemeManager.h"
#include "proto/push.pb.h"
#include "tests/analysis/tracking/TrackingTabFakes.h"
#include "tests/support/WidgetProbe.h"
#include "ui/controls/DrawViewBgColor.h"
#include "ui/controls/QVButton.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace qvtracking;
using namespace trackingtest;

namespace {

// Drives the card without a network: a fake service records each history request as a post that a
// test may answer, and a recorder standing as the card's delegate keeps what the card reports. The
// fixture builds a loaded card from a saved dictionary, and the tests then act on its tabs,
// drop-downs and settings window. Results are read from three sides: the posts sent, the reports
// received and the dictionary the card would save. Edits in the settings window change the card's
// own configuration objects, so one edit shows up on all three sides. The last tests compare
// rendered pixels with skin colours.
struct HostRecorder : QVSmarMaketTrackingVcDelegate {
    // Reports in order of arrival, each with its flag for a code change, so a test can check the
    // sequence as well as the number.
    QList<QPair<QVariantMap, bool>> saves;
    int clicks = 0;
    QStringList opened;
    void smartMarketTrackingVcSavaPreferenceWithTrackingVc(QVSmarMaketTrackingVc*, const QVariantMap& info,
                                                           bool changed) override
    {
        saves << qMakePair(info, changed);
    }
    void smartMarketTrackingVcClickEventWithVc(QVSmarMaketTrackingVc*) override { ++clicks; }
    void smartMarketTrackingVcDoubleClickEventWithVc(QVSmarMaketTrackingVc*, const QVStockItem& s) override
    {
        opened << s.securityCode();
    }
};

class SmartTrackingCard : public ::testing::Test {
protected:
    // The skin manager is shared by the whole process, and two tests leave skin 1 set; the reset
    // on both sides keeps colours independent of test order.
    void SetUp() override { QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(0); }
    void TearDown() override { QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(0); }

    std::unique_ptr<QVSmarMaketTrackingVc> make(const QVariant& dict)
    {
        auto card = std::make_unique<QVSmarMaketTrackingVc>(dict);
        // Services and delegate are set before viewDidLoad, because loading already selects a tab
        // and sends its request; set later, the fake would miss that post and the recorder any
        // report made while loading.
        card->services() = fake.services();
        card->setDelegate(&host);
        card->setIdentifier(QStringLiteral("3"));
        card->resize(370, 440);
        card->viewDidLoad();
        return card;
    }

    // The card is given the address of the recorder. Both members live until the fixture ends,
    // while the cards are locals of the test bodies and go first.
    FakeTracking fake;
    HostRecorder host;
};

} // namespace

TEST_F(SmartTrackingCard, NoDictionarySelectsAllMarketSilently)
{
    // An invalid QVariant stands for a card that was never saved.
    auto card = make(QVariant());
    EXPECT_EQ(card->currentType(), 0u);
    EXPECT_EQ(card->currentView(), card->allMarketVc());
    EXPECT_EQ(card->allMarketVc()->listVc()->model().secondInfo(),
              (QVariantMap{{kAllMarketIsCustomType, false}, {kMarketTypeKey, 0}, {kMarketCodeKey, QString()}}));
    // Choosing the tab at load is not a change by the user, so the host is told nothing.
    EXPECT_TRUE(host.saves.isEmpty());
    EXPECT_EQ(card->marketTabMenu()->counts(), 3);
    EXPECT_TRUE(card->saveDict().contains(u"settingInfo"_qs)) << "the default dictionary replaced the missing one";
    ASSERT_EQ(fake.posts.size(), 1);
    // The default configuration asks for 18 conditions, the number from which the settings test
    // later counts down.
    EXPECT_EQ(fake.posts.first().params.value(u"changeTypeList").toArray().size(), 18);

    const QVariantMap saved = card->getSaveInfo();
    // Indexes are saved as strings, and the condition settings as JSON text inside a string, so
    // the comparisons use string variants.
    EXPECT_EQ(saved.value("tabIndex"), QVariant("0"));
    EXPECT_EQ(saved.value("secIndex"), QVariant("0"));
    EXPECT_EQ(saved.value("marketCode"), QVariant(""));
    EXPECT_EQ(saved.value("setinfo"), QVariant(QVariantList()));
    EXPECT_TRUE(QJsonDocument::fromJson(saved.value("settingInfo").toString().toUtf8()).isArray());
}

TEST_F(SmartTrackingCard, TabSwitchesUseTheSavedDictionary)
{
    // The dictionary names a stock but no group, so one tab restores its choice and the other
    // falls back.
    auto card = make(QVariantMap{{"tabIndex", "1"}, {"code", "600519.SH"}});
    EXPECT_EQ(card->currentType(), 1u);
    EXPECT_EQ(card->optionalMaketVc()->currentGroupId(), u"G0") << "no saved group: the all-stocks group";

    card->marketTabMenu()->selectTab(2);
    EXPECT_EQ(card->customVc()->searchSelectItem()->securityCode(), u"600519.SH");
    // These two picks differ from the dictionary on purpose: AAPL against 600519.SH, and the
    // fourth group against G0. The switches below must undo both.
    card->customVc()->selectStock(fake.stocks.value("AAPL"));
    card->optionalMaketVc()->optionalItemClickWithGroup(fake.groups.at(3));
    // Clears the reports of the setup so that the flags below belong to the two switches alone.
    host.saves.clear();

    // Back and forth: the records come from the dictionary the card was made with.
    card->marketTabMenu()->selectTab(1);
    card->marketTabMenu()->selectTab(2);
    EXPECT_EQ(card->customVc()->searchSelectItem()->securityCode(), u"600519.SH");
    // Each switch: the tab's own save (the group switch, the restored pick) and the card's report.
    QList<bool> flags;
    for (const auto& s : host.saves)
        flags << s.second;
    // Switching to tab 1 gives false for the group and false for the card; switching to tab 2
    // gives true for the restored stock, which counts as a code change, and false for the card.
    EXPECT_EQ(flags, (QList<bool>{false, false, true, false}));
    EXPECT_EQ(card->optionalMaketVc()->currentGroupId(), u"G0");

    // The selected tab again: nothing.
    host.saves.clear();
    card->marketTabMenu()->selectTab(2);
    EXPECT_TRUE(host.saves.isEmpty());

    // What the tabs chose is saved.
    const QVariantMap saved = card->getSaveInfo();
    // The saved values are those the tabs hold now, after the restore, and not the earlier picks
    // of AAPL and the fourth group.
    EXPECT_EQ(saved.value("tabIndex"), QVariant("2"));
    EXPECT_EQ(saved.value("code"), QVariant("600519.SH"));
    EXPECT_EQ(saved.value("vGroupId"), QVariant("G0"));
}

TEST_F(SmartTrackingCard, SavedMarketCodeAndBadTab)
{
    auto card = make(QVariantMap{{"tabIndex", "0"}, {"secIndex", "2"}, {"marketCode", "000300.SH"}});
    // A saved secIndex of 2 selects the hs drop-down as the current market.
    EXPECT_EQ(card->allMarketVc()->currentDropView(), card->allMarketVc()->hsDropView());
    EXPECT_EQ(card->getSaveInfo().value("marketCode"), QVariant("000300.SH"));
    EXPECT_EQ(card->getSaveInfo().value("secIndex"), QVariant("2"));
    // "全部" in the drop-down: the saved code is no longer written.
    QVSmartDropView* drop = card->allMarketVc()->hsDropView();
    drop->firstMenuItemClickEvent(drop->firstLevelItem(0));
    EXPECT_EQ(card->getSaveInfo().value("marketCode"), QVariant(""));
    EXPECT_TRUE(host.saves.last().second) << "a drop-down choice reports a code change";

    // A second recorder keeps this card's reports apart from those of the first; it is declared
    // before the card that points to it.
    HostRecorder other;
    auto bad = std::make_unique<QVSmarMaketTrackingVc>(QVariantMap{{"tabIndex", "5"}});
    bad->services() = fake.services();
    bad->setDelegate(&other);
    bad->viewDidLoad();
    // Index 5 matches none of the three tabs: no view is shown, and the card saves -1 instead of
    // repeating the bad index.
    EXPECT_EQ(bad->currentView(), nullptr);
    EXPECT_EQ(bad->getSaveInfo().value("tabIndex"), QVariant("-1"));
}

TEST_F(SmartTrackingCard, SettingsWindowShowsEveryThresholdRowWholeWithoutSideScrolling)
{
    auto card = make(QVariant());
    card->show();
    // Widths are only meaningful once the window is laid out on screen, hence the wait before the
    // settings open.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(card.get()));
    card->settingBtnClickEvent();
    QVSmartMarketTrackingSettingWc* window = card->settingWc();
    ASSERT_TRUE(window->isVisible());
    int rows = 0;
    // Outline rows are numbered through headers and children alike. A header with 8 conditions
    // takes row 0 and rows 1 to 8, and the next header is row 9.
    for (int i = 0; i < window->outlineView()->topLevelItemCount(); ++i)
        rows += 1 + window->outlineView()->topLevelItem(i)->childCount();
    int checked = 0;
    for (int row = 0; row < rows; ++row) {
        // The loop also passes header rows. Selecting one leaves the condition before it on show,
        // which is then merely measured again.
        window->selectRow(row);
        // Lets the layout of the newly shown cells settle before their widths are read.
        QCoreApplication::processEvents();
        // A condition without values hides the scroll area and has no cells to measure.
        if (window->conditionScrollView()->isHidden())
            continue;
        SCOPED_TRACE(window->conditionModel()->name.toStdString());
        QScrollArea* scroll = window->conditionScrollView();
        EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
        for (const auto& cell : window->conditionCells()) {
            ASSERT_TRUE(cell);
            EXPECT_LE(cell->sizeHint().width(), scroll->viewport()->width());
            for (QLabel* label : cell->findChildren<QLabel*>()) {
                // A label narrower than its size hint would cut its text.
                EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
                ++checked;
            }
        }
    }
    // Fails the test if the loops never reached a label, since the checks above would then have
    // passed without testing anything.
    EXPECT_GT(checked, 0);
}

TEST_F(SmartTrackingCard, SettingsWindowEditsInPlace)
{
    auto card = make(QVariant());
    card->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(card.get()));
    card->settingBtnClickEvent();
    QVSmartMarketTrackingSettingWc* window = card->settingWc();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->currentSelecRow(), 1) << "the first condition is shown";
    ASSERT_EQ(window->conditionCells().size(), 1);
    EXPECT_EQ(window->conditionTitleLabel()->text(), u"大笔买入");
    EXPECT_EQ(window->conditionCells().first()->conditionTextField()->text(), u"50");
    // Compares addresses, not contents: an edit in the window reaches the card because both hold
    // the same objects.
    EXPECT_EQ(window->settingConfigs().first().get(), card->locSettingConfigs().first().get()) << "the same objects";

    // Typing a value within the bound reaches the card at that keystroke: the tab asks again.
    const int posts = fake.posts.size();
    auto* cell = window->conditionCells().first().data();
    cell->controlTextDidChange(QStringLiteral("5"));
    EXPECT_EQ(fake.posts.size(), posts) << "below the bound: nothing stored";
    EXPECT_TRUE(host.saves.isEmpty());
    cell->controlTextDidChange(QStringLiteral("80"));
    // One accepted keystroke gives exactly one new request and one report. The request carries the
    // value under sub-code 11.
    ASSERT_EQ(fake.posts.size(), posts + 1);
    EXPECT_EQ(fake.posts.last().params.value(u"changeTypeSubMap").toObject().value(u"11").toString(), u"80");
    ASSERT_EQ(host.saves.size(), 1);
    EXPECT_TRUE(host.saves.last().first.value("settingInfo").toString().contains(u"\"value\":\"80\""));
    // Leaving the window with a value below the bound clamps it.
    cell->controlTextDidChange(QStringLiteral("3"));
    // Called directly, so the test does not depend on the platform really moving the focus. The
    // typed 3 lies below the minimum of 10 and becomes 10.
    window->windowDidResignKey();
    EXPECT_EQ(cell->conditionTextField()->text(), u"10");
    EXPECT_TRUE(card->getSaveInfo().value("settingInfo").toString().contains(u"\"value\":\"10\""));

    // Condition 5 shows its fixed comparison as plain text; 15 has no values.
    window->selectRow(5);
    EXPECT_EQ(window->conditionModel()->code, u"5");
    EXPECT_EQ(window->plainConditionRows().size(), 1 + 0) << "sub-code 50 as text";
    EXPECT_EQ(window->conditionCells().size(), 2);
    // Row 9 is the second header, so 9 + 7 is the seventh condition below it.
    window->selectRow(9 + 7);
    EXPECT_EQ(window->conditionModel()->code, u"15");
    EXPECT_TRUE(window->conditionScrollView()->isHidden());
    EXPECT_FALSE(window->emptyTf()->isHidden());
    EXPECT_EQ(window->emptyTf()->text(), u"暂无数值设置");
    // A header row is not selectable.
    window->selectRow(9);
    EXPECT_EQ(window->conditionModel()->code, u"15");

    // The header of the full volume section deselects its conditions: nothing of them is asked.
    host.saves.clear();
    window->clickCheckBoxAtRow(0);
    EXPECT_EQ(window->outlineView()->topLevelItem(0)->checkState(0), Qt::PartiallyChecked);
    const QJsonArray types = fake.posts.last().params.value(u"changeTypeList").toArray();
    // The first section holds 8 of the 18 conditions, which leaves 10. The header reads partially
    // checked in this state.
    EXPECT_EQ(types.size(), 10);
    EXPECT_FALSE(types.contains(QJsonValue("1")));
    EXPECT_EQ(host.saves.size(), 1);

    // The same through the outline's own check box and selection, as a user's click sets them.
    host.saves.clear();
    // Setting the state on the item makes the tree widget emit its change signal, the path a click
    // takes. The result is polled because it may arrive through the event loop.
    window->outlineView()->topLevelItem(0)->setCheckState(0, Qt::Checked);
    QTRY_COMPARE(host.saves.size(), 1);
    EXPECT_EQ(window->outlineView()->topLevelItem(0)->checkState(0), Qt::Checked);
    EXPECT_TRUE(window->settingConfigs().first()->sectionArray.at(2)->isSelect);
    // Child 2 is row 3, as the header itself takes row 0.
    window->outlineView()->setCurrentItem(window->outlineView()->topLevelItem(0)->child(2));
    QTRY_COMPARE(window->currentSelecRow(), 3);
    EXPECT_EQ(window->conditionModel()->code, u"3");
    window->outlineView()->topLevelItem(0)->child(0)->setCheckState(0, Qt::Unchecked);
    // The second report since the clear: checking the header gave one for the whole section, and
    // moving the selection gave none.
    QTRY_COMPARE(host.saves.size(), 2);
    EXPECT_EQ(window->outlineView()->topLevelItem(0)->checkState(0), Qt::PartiallyChecked);

    // Reopened, the window keeps its selection and shows the card's current boxes.
    window->close();
    // Closing only hides the window, so the pointer taken earlier is still valid here.
    card->settingBtnClickEvent();
    EXPECT_EQ(window->conditionModel()->code, u"3");
    EXPECT_EQ(window->outlineView()->topLevelItem(0)->child(0)->checkState(0), Qt::Unchecked);
    window->setSettingConfigs({});
    EXPECT_FALSE(window->settingConfigs().isEmpty()) << "an empty configuration is ignored";
    card->hide();
    EXPECT_FALSE(window->isVisible()) << "the window closes with the card";
}

// A value typed outside the bound turns the row's hint ("(数值必须≥10)") to the warning colour
// while it stands in the field; a value the end of editing replaces by the bound is said in the
// window, for a minimum and a maximum alike, and the note goes once a new value is typed or
// another condition is shown; the window has a close control of its own.
TEST_F(SmartTrackingCard, SettingsWindowSaysWhenItReplacesATypedValueAndClosesByItsButton)
{
    auto card = make(QVariant());
    card->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(card.get()));
    card->settingBtnClickEvent();
    QVSmartMarketTrackingSettingWc* window = card->settingWc();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    ASSERT_EQ(window->conditionCells().size(), 1);
    auto* cell = window->conditionCells().first().data();
    EXPECT_TRUE(window->boundNote()->isHidden());

    // The cases run in order on one window. The second also shows that typing removes the note
    // left by the first, and the fourth and fifth use a row with a maximum, 1.2, where the others
    // meet a minimum of 10.
    const struct {
        int row;          // outline row of the condition
        int cellIndex;    // its threshold row
        const char* typed;
        const char* kept;
        const char* note; // empty: no note
        bool warned;      // the hint in the warning colour while typed
    } cases[] = {
        {1, 0, "5", "10", "5小于最小值10，已改为10", true},
        {1, 0, "12", "12", "", false},
        {1, 0, "", "10", "空值小于最小值10，已改为10", true},
        {12, 1, "3", "1.2", "3大于最大值1.2，已改为1.2", true},
        {12, 1, "0.5", "0.5", "", false},
    };
    const QColor warning(0xE0, 0x46, 0x2E);
    // Renders the row by itself, so the label's geometry can be used as it is, without mapping to
    // the window.
    const auto hintWarns = [&](QVTrackingSettingConditionCellView* row) {
        QCoreApplication::processEvents(); // a row just shown is laid out
        const QImage shot = qvtest::renderWidget(*row);
        return qvtest::countColor(shot, row->rightLabel()->geometry(), warning, 40) > 0;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        window->selectRow(c.row);
        ASSERT_GT(window->conditionCells().size(), c.cellIndex);
        // Taken anew after selectRow, because the cells belong to the condition on show.
        cell = window->conditionCells().at(c.cellIndex).data();
        cell->conditionTextField()->setText(QString::fromUtf8(c.typed));
        // QLineEdit does not report setText as an edit by the user, so the handler is called by
        // hand with the same text.
        cell->controlTextDidChange(QString::fromUtf8(c.typed));
        EXPECT_TRUE(window->boundNote()->isHidden()) << "typing says nothing yet";
        EXPECT_EQ(cell->isOutOfBound(), c.warned);
        EXPECT_EQ(hintWarns(cell), c.warned) << "the hint's colour while typed";
        // The hint stands on the row's ground, not in a white box of its own.
        EXPECT_TRUE(qvtest::colorAt(qvtest::renderWidget(*window),
                                    cell->rightLabel()->mapTo(window, QPoint(cell->rightLabel()->width() - 1, 1)),
                                    QColor(0xEC, 0xEC, 0xEC), 2));
        cell->controlTextDidEndEditing();
        EXPECT_EQ(cell->conditionTextField()->text(), QString::fromUtf8(c.kept));
        EXPECT_FALSE(hintWarns(cell)) << "the value kept lies within the bound";
        // An empty string starts with its terminating zero, so this is false for cases that expect
        // no note.
        if (*c.note) {
            EXPECT_FALSE(window->boundNote()->isHidden());
            EXPECT_EQ(window->boundNote()->text(), QString::fromUtf8(c.note));
        } else {
            EXPECT_TRUE(window->boundNote()->isHidden()) << window->boundNote()->text().toStdString();
        }
    }
    EXPECT_TRUE(qvtest::colorAt(qvtest::renderWidget(*window),
                                window->conditionTitleLabel()->mapTo(window, QPoint(1, 1)), Qt::white, 2))
        << "the detail area stays white";
    // Another condition shown: the note goes with the one it spoke of.
    window->selectRow(2);
    EXPECT_TRUE(window->boundNote()->isHidden());

    ASSERT_NE(window->closeButton(), nullptr);
    EXPECT_TRUE(window->closeButton()->isVisible());
    window->closeButton()->click();
    EXPECT_FALSE(window->isVisible());
}

TEST_F(SmartTrackingCard, PushesReachTheSelectedListAndClicksTheHost)
{
    auto card = make(QVariant());
    card->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(card.get()));
    QVSmartMarketTrackingListModel& feed = card->allMarketVc()->listVc()->model();
    ASSERT_EQ(fake.posts.size(), 1);
    // The open request is answered with no rows, so the list can hold nothing but what is pushed
    // below.
    fake.posts.first().answer(QJsonDocument::fromJson(R"({"data":[]})").object());
    StareNotify n;
    n.set_securitycode("00700.HK");
    n.set_changetype(1);
    n.set_sidetype(1);
    n.set_changename("大笔买入");
    n.set_data1("60");
    n.set_occurtime(1766112345000);
    n.set_dataid("E1");
    // The values of a push come as JSON text keyed by sub-code: 60 under sub-code 11 meets the
    // default threshold of 50.
    n.set_conds(R"({"11":"60"})");
    feed.subscribeCallback(n);
    ASSERT_EQ(feed.dataArr().size(), 1);
    EXPECT_EQ(feed.dataArr().first()->transactionId, u"E1");
    // A new id makes sure that the event is refused for its value of 20 and not as a repeat of E1.
    n.set_dataid("E2");
    n.set_conds(R"({"11":"20"})");
    feed.subscribeCallback(n);
    EXPECT_EQ(feed.dataArr().size(), 1) << "below the threshold of 50";

    card->allMarketVc()->listVcMouseClickEvent();
    EXPECT_EQ(host.clicks, 1);
    // The stock is blank, so just the number of reports is checked, not the code.
    card->allMarketVc()->listVcDoubleClickEventWithSelectItem(QVStockModel());
    EXPECT_EQ(host.opened.size(), 1);
}

TEST_F(SmartTrackingCard, CloseAndCopy)
{
    auto card = make(QVariant());
    QVariantMap got;
    QObject* sender = nullptr;
    QObject listener;
    QVNotificationCenter::defaultCenter().addObserver(&listener, QVSmarMaketTrackingVc::kRemoveNotification,
                                                      [&](const QVNotification& n) {
                                                          got = n.userInfo;
                                                          sender = n.object();
                                                      });
    // The action posts a notice and does not destroy the card, which is still used below; removing
    // it is left to whoever observes the notice.
    card->removeselfAction();
    // The notice names the card by the identifier given in make, and the sender is the card
    // itself.
    EXPECT_EQ(got.value("object"), QVariant("3"));
    EXPECT_EQ(sender, card.get());

    const QVariantList control = card->copyData().value("control").toList();
    ASSERT_EQ(control.size(), 6);
    EXPECT_EQ(control.at(0), QVariant("QVSmarMaketTrackingVc"));
    // Without a saved dictionary the copied code is the default stock.
    EXPECT_EQ(control.at(1).toMap().value("code"), QVariant("00700.HK"));
    EXPECT_EQ(control.at(5).toMap().value("tabIndex"), QVariant("0"));
}

TEST_F(SmartTrackingCard, PicturesInBothSkins)
{
    for (int skin : {0, 1}) {
        // The skin is switched before the card is made, so this covers building in a skin; the
        // next test covers switching under a card already shown.
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(skin);
        auto card = make(QVariant());
        card->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(card.get()));
        const QImage shot = qvtest::saveShot(*card, QStringLiteral("smart-tracking-card-%1.png").arg(skin));
        const QColor bar = QVSkinThemeManager::shareSkinManager().colorForName(QStringLiteral("kTheme_kmain_bg2"));
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(200, 3), bar)) << skin;
        const QColor selected = QVSkinThemeManager::shareSkinManager().colorForName(QStringLiteral("kTheme_btnc_down2"));
        const QRect firstTab = card->marketTabMenu()->geometry();
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(firstTab.left() + 4, firstTab.center().y()), selected)) << skin;
        EXPECT_EQ(card->size(), QSize(370, 440));
        // The current market's name in the focus colour, the other market's in the main text colour.
        auto titleArea = [&](QVSmartDropView* drop) {
            // The picture is of the whole card, so the button's origin is mapped to card
            // coordinates.
            QVButton* title = drop->titleBtn();
            return QRect(title->mapTo(card.get(), QPoint(0, 0)), title->size());
        };
        auto* all = card->allMarketVc();
        const QColor focus = QVSkinThemeManager::shareSkinManager().colorForName(QStringLiteral("kTheme_t_focus"));
        const QColor text = QVSkinThemeManager::shareSkinManager().colorForName(QStringLiteral("kTheme_t_main"));
        EXPECT_TRUE(qvtest::hasColor(shot, titleArea(all->hkDropView()), focus, 40)) << skin;
        // The counterpart of the check above: without it, a card painting both titles in the focus
        // colour would pass.
        EXPECT_FALSE(qvtest::hasColor(shot, titleArea(all->usDropView()), focus, 40)) << skin;
        EXPECT_TRUE(qvtest::hasColor(shot, titleArea(all->usDropView()), text, 40)) << skin;
    }
}

TEST_F(SmartTrackingCard, ListFollowsASkinSwitch)
{
    auto card = make(QVariant());
    card->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(card.get()));
    auto* list = card->allMarketVc()->listVc();
    QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(1);
    // Read after the switch, since the manager answers for the skin then in force.
    const QColor bg = QVSkinThemeManager::shareSkinManager().colorForName(QStringLiteral("kTheme_kmain_bg"));
    const QImage shot = list->grab().toImage();
    // Five pixels above the bottom edge, in the middle of the list; its request is still
    // unanswered, so no row text lies there.
    EXPECT_TRUE(qvtest::colorAt(shot, QPoint(list->width() / 2, list->height() - 5), bg))
        << "the list's rows take the new skin's background";
    EXPECT_EQ(list->tableGridBackgroundColorForColumn(list->tableView(), 0, 0), bg);
}

TEST_F(SmartTrackingCard, SettingsOutlineShowsTheChosenConditionsBoxAsItIs)
{
    auto card = make(QVariant());
    card->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(card.get()));
    card->settingBtnClickEvent();
    QVSmartMarketTrackingSettingWc* window = card->settingWc();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // The test switches off row 1, so that row must be the chosen one for its colour and its box
    // to be tested together.
    ASSERT_EQ(window->currentSelecRow(), 1);
    // The chosen condition switched off: its row keeps the chosen colour, its box reads empty.
    window->clickCheckBoxAtRow(1);
    QTreeWidget* outline = window->outlineView();
    QTreeWidgetItem* chosen = outline->topLevelItem(0)->child(0);
    ASSERT_EQ(chosen->checkState(0), Qt::Unchecked);
    // visualItemRect is relative to the outline's viewport, while the picture covers the whole
    // window; this offset joins the two.
    const QPoint at = outline->viewport()->mapTo(window, QPoint(0, 0));
    const QRect row = outline->visualItemRect(chosen).translated(at);
    const QImage shot = window->grab().toImage();
    // The box lies at the left end of the row: a square of the row's height, less 2 pixels at top
    // and bottom. A row 24 high gives an area of 24 by 20.
    const QRect box(row.left(), row.top() + 2, row.height(), row.height() - 4);
    EXPECT_FALSE(qvtest::hasColor(shot, box, QColor(Qt::black), 60)) << "no filled box";
    // Sampled 4 pixels from the right end, away from the box and the start of the name.
    EXPECT_TRUE(qvtest::colorAt(shot, QPoint(row.right() - 4, row.center().y()), QColor(0xE6, 0xE6, 0xE6)));
    // Another row is white.
    const QRect other = outline->visualItemRect(outline->topLevelItem(0)->child(1)).translated(at);
    EXPECT_TRUE(qvtest::colorAt(shot, QPoint(other.right() - 4, other.center().y()), QColor(Qt::white)));
}
