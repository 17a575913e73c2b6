// The composite ranking module (list types per market and tab, the saved tab, refreshes in and
// out of trading hours and on market notices, one selection across lists, the column layout)
// and the little clock (server time in two zones whatever the machine's zone, its font, the zone
// menu and the date button's hover).
#include "tests/quote/panels/PanelTestSupport.h"

#include "data/clock/QVTimestamper.h"
#include "data/security/QVStockModel.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "quote/modules/QVComplexPanelVC.h"
#include "quote/modules/QVCompreListVC.h"
#include "quote/modules/QVLittleClockVC.h"
#include "panels/QVAddTradeCardVC.h"
#include "panels/QVPanelVC.h"
#include "ui/panels/QVTradeTabView.h"
#include "ui/controls/DrawViewBgColor.h"
#include "tests/support/WidgetProbe.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <ctime>

using paneltest::PanelWidgetTest;

namespace {

using Ranking = PanelWidgetTest;
using LittleClock = PanelWidgetTest;

// Adds up the request counters of the module's three lists, so a refresh that reaches the whole
// module raises the sum by 3, one request per list. The counters are running totals, so callers
// take a value before the action and compare it with one taken after.
int requestsOf(QVComplexPanelVC& m)
{
    return m.list(0)->requestCount() + m.list(1)->requestCount() + m.list(2)->requestCount();
}

// Builds rows in the order of the codes given, which lets a test address a security by its row
// number. The code doubles as the name, and the data type is fixed at "10000", so the rows suit
// the Hong Kong callbacks they are fed to.
QVStockModelList rankingRows(std::initializer_list<const char*> codes)
{
    QVStockModelList out;
    for (const char* c : codes) {
        auto m = std::make_shared<QVStockModel>();
        m->setSecurityCode(QString::fromLatin1(c));
        m->setName(QString::fromLatin1(c));
        m->setDataType(QStringLiteral("10000"));
        out.append(m);
    }
    return out;
}

// Sets the process's time zone for the scope (the clock must not depend on it).
class ZoneScope {
public:
    // The old value is read in the initializer list, before the body overwrites TZ. tzset() makes
    // the C library take up the new zone; changing the variable by itself need not affect
    // conversions already set up.
    explicit ZoneScope(const char* zone) : m_old(qgetenv("TZ")), m_had(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    // Puts the process back as it was, so later tests run in the machine's own zone. The second
    // tzset() is needed for the same reason as the first.
    ~ZoneScope()
    {
        if (m_had)
            qputenv("TZ", m_old);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    QByteArray m_old;
    // qgetenv() gives an empty array both for an unset variable and for an empty one. This flag
    // tells them apart, so a variable that was never set is removed again instead of being left
    // behind as empty.
    bool m_had;
};

} // namespace

TEST_F(Ranking, EachMarketAndTabGivesItsListTypes)
{
    using T = QVComplexPanelVC::ListTypes;
    struct Case {
        qint64 market, tab;
        T types;
    };
    // The first three numbers are the types of the three lists, and the fourth stays the same for
    // a given market. A tab without types of its own falls back to 0, 1, 2 but keeps that fourth
    // number: market 1, tab 5 gives {0, 1, 2, 2}. An unknown market such as 7 gets the same answer
    // as market 0, tab 0. Tab numbers don't map evenly to types: market 2 goes from 30 at tab 2 to
    // 36 at tab 3.
    const Case cases[] = {
        {0, 0, {0, 1, 2, 0}},    {0, 2, {6, 7, 8, 0}},    {0, 3, {0, 1, 2, 0}},
        {1, 0, {9, 10, 11, 2}},  {1, 2, {15, 16, 17, 2}}, {1, 4, {21, 22, 23, 2}}, {1, 5, {0, 1, 2, 2}},
        {2, 0, {24, 25, 26, 1}}, {2, 2, {30, 31, 32, 1}}, {2, 3, {36, 37, 38, 1}}, {2, 4, {0, 1, 2, 1}},
        {3, 0, {39, 40, 41, 0}}, {3, 4, {51, 52, 53, 0}}, {7, 0, {0, 1, 2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "market " << c.market << " tab " << c.tab);
        EXPECT_EQ(QVComplexPanelVC::listTypesFor(c.market, c.tab), c.types);
    }
    // Module ids and ranking markets must convert both ways without loss. Id 2 belongs to the
    // quote module, so it has to come back as -1 and not as a market.
    for (qint64 m = 0; m < 4; ++m)
        EXPECT_EQ(QVComplexPanelVC::panelTypeForModuleId(QVComplexPanelVC::moduleIdFor(m)), m);
    EXPECT_EQ(QVComplexPanelVC::panelTypeForModuleId(2), -1);
}

TEST_F(Ranking, ASavedTabOpensItsListsAndIsHandedBackOnlyWhenThereIsOne)
{
    QList<QJsonObject> saved;
    QVComplexPanelVC us(1);
    // The callback and the record are both set before viewDidLoad(), because loading is what opens
    // the saved tab and hands the record back. Exactly one call is expected for it.
    us.getComplexPannelListUserBehaviorCallBack = [&](QVComplexPanelVC*, const QJsonObject& r) { saved << r; };
    us.setBehaviorDict(QVariantMap{{QStringLiteral("tabIndex"), 2}});
    us.viewDidLoad();
    EXPECT_EQ(us.currentTab(), 2);
    EXPECT_EQ(us.tabMenu()->currentIndex(), 2);
    // Types 15, 16 and 17 are the table's entry for market 1, tab 2, which shows that the saved
    // tab reached the lists as well as the menu.
    EXPECT_EQ(us.list(0)->compreListType(), 15);
    EXPECT_EQ(us.list(1)->compreListType(), 16);
    EXPECT_EQ(us.list(2)->compreListType(), 17);
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved.first().value("tabIndex").toInt(), 2);
    EXPECT_EQ(us.titName()->text(), QVComplexPanelVC::title(1));

    // Three ways of having no saved tab: an invalid variant, an empty map, and a map that lacks
    // "tabIndex". In these cases the module opens tab 0 and must not report a record, since none
    // was stored.
    for (const QVariant& record : {QVariant(), QVariant(QVariantMap()), QVariant(QVariantMap{{"other", 1}})}) {
        QList<QJsonObject> none;
        QVComplexPanelVC hk(0);
        hk.getComplexPannelListUserBehaviorCallBack = [&](QVComplexPanelVC*, const QJsonObject& r) { none << r; };
        hk.setBehaviorDict(record);
        hk.viewDidLoad();
        EXPECT_EQ(hk.currentTab(), 0);
        EXPECT_TRUE(none.isEmpty());
        EXPECT_EQ(hk.list(0)->compreListType(), 0);
    }

    // The copy descriptor: the class, the default security, the ranking market, the record.
    const QVariantList control = us.titView()->panelCreateNeedDataBlock()().value("control").toList();
    ASSERT_EQ(control.size(), 6);
    EXPECT_EQ(control.at(0).toString(), u"QVComplexPanelVC");
    EXPECT_EQ(control.at(1).toMap().value("code").toString(), u"00700.HK");
    EXPECT_EQ(control.at(4).toInt(), 1);
    EXPECT_EQ(control.at(5).toMap().value("tabIndex").toInt(), 2);
}

TEST_F(Ranking, RefreshesOnlyInTradingHoursOrOnTheirMarketsNotices)
{
    // The lambdas below capture this flag by reference, so changing it once switches the trading
    // state of the four modules together.
    bool trading = false;
    // Since C++17 the elements are constructed in place from these expressions, so the array works
    // although widgets can be neither copied nor moved.
    QVComplexPanelVC modules[4] = {QVComplexPanelVC(0), QVComplexPanelVC(1), QVComplexPanelVC(2), QVComplexPanelVC(3)};
    for (QVComplexPanelVC& m : modules) {
        m.isTradingTime = [&](qint64) { return trading; };
        m.resize(600, 320);
        m.show();
    }
    QVComplexPanelVC& hk = modules[0];
    // Read after show(), so requests made while the module came on screen belong to the baseline
    // and don't count as a refresh.
    const int before = requestsOf(hk);
    hk.refreshComplexPanelData();
    EXPECT_EQ(requestsOf(hk), before) << "outside trading hours nothing is asked";
    trading = true;
    hk.refreshComplexPanelData();
    EXPECT_EQ(requestsOf(hk), before + 3);

    // Market notices: 0, 1, 4, 5 for the Hong Kong and warrant modules, 2 for US, 3 for A-shares.
    struct Case {
        QVariant object;
        // Indexed by position in the modules array: 0 Hong Kong, 1 US, 2 A-shares, 3 warrants.
        // These positions differ from the notice numbers, so notice 3 refreshes index 2.
        QList<bool> refreshed; // ranking markets 0..3
    };
    // Trading hours are still on here, so a false entry means the notice itself must leave that
    // module alone. A notice without an object is expected to act like notice 0.
    const Case cases[] = {
        {0, {true, false, false, true}}, {1, {true, false, false, true}}, {4, {true, false, false, true}},
        {5, {true, false, false, true}}, {2, {false, true, false, false}}, {3, {false, false, true, false}},
        {QVariant(), {true, false, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object.toString().toStdString());
        int counts[4];
        // Counted afresh for each case, so that requests caused by an earlier notice can't make a
        // later one pass.
        for (int i = 0; i < 4; ++i)
            counts[i] = requestsOf(modules[i]);
        QVSocketNotifyCenter::defaultCenter().postNotificationName(QString::fromLatin1(KSMarketOpenTypeNotification),
                                                                  c.object);
        // The counts are compared straight after posting, without running the event loop, so the
        // modules have to react to the notice synchronously.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(requestsOf(modules[i]) > counts[i], c.refreshed.at(i)) << "ranking market " << i;
    }
    // A ready quote push refreshes every shown module; a hidden one hears nothing.
    modules[2].hide();
    const int us = requestsOf(modules[1]);
    const int ashare = requestsOf(modules[2]);
    QVNotificationCenter::defaultCenter().postNotification(QVComplexPanelVC::kHqPushInitSuccess);
    EXPECT_GT(requestsOf(modules[1]), us);
    EXPECT_EQ(requestsOf(modules[2]), ashare);
}

TEST_F(Ranking, OneSelectionAcrossTheListsAndADoubleClickHandsTheSecurityOn)
{
    QVComplexPanelVC m(0);
    int selected = 0;
    QString doubled;
    m.selectCurrentModule = [&](QVComplexPanelVC*) { ++selected; };
    m.doubleClickSelectRow = [&](const QVStockItem& s) { doubled = s.securityCode(); };
    m.resize(600, 320);
    m.show();
    // The descending callback fills the table(false) half and the ascending one the table(true)
    // half. Row 1 of the first list is therefore 00002.HK, and row 0 of the second list's other
    // half is 00003.HK.
    m.list(0)->reqHKDESCCallBack(rankingRows({"00001.HK", "00002.HK"}));
    m.list(1)->reqHKASCCallBack(rankingRows({"00003.HK"}));
    m.list(0)->table(false)->selectRow(1);
    EXPECT_EQ(selected, 1);
    m.list(1)->table(true)->selectRow(0);
    // The second selection also clears the first list's, as checked next. That clearing must not
    // report a selection of its own, or the count would be 3 here.
    EXPECT_EQ(selected, 2);
    EXPECT_TRUE(m.list(0)->table(false)->selectedItems().isEmpty());
    // The signal is emitted directly, so the check covers the way from table to callback without
    // depending on where a row lies on screen.
    emit m.list(1)->table(true)->cellDoubleClicked(0, 0);
    EXPECT_EQ(doubled, u"00003.HK");

    // 600 points: lists at 0, 200 and 401, each 200 wide; dividers at 200 and 400.
    EXPECT_EQ(m.list(0)->geometry().x(), 0);
    EXPECT_EQ(m.list(1)->geometry().x(), 200);
    EXPECT_EQ(m.list(2)->geometry().x(), 401);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(m.list(i)->width(), 200);
    EXPECT_EQ(m.divider(0)->x(), 200);
    EXPECT_EQ(m.divider(1)->x(), 400);
    // QRect::bottom() is top plus height minus 1, so 319 is the last row of a module 320 high.
    EXPECT_EQ(m.list(0)->geometry().bottom(), 319) << "the lists reach the module's bottom";
}

TEST_F(Ranking, RankingAndClockSitOnACardAndLeaveByTheirRemoveButtons)
{
    QVPanelVC panel;
    panel.resize(1400, 800);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    panel.tradeTabView()->addTabCardAction(false);
    QVAddTradeCardVC* card = panel.tradeVCArray().first();
    QVPanelModel blank;
    blank.setCustomPanelType(1000);
    blank.setPanelName(QStringLiteral("blank"));
    card->panelAgentDoubleClick(card->agentVC(), blank);
    // Modules are found by the order of their creation: the US ranking, id 57, becomes index 0 and
    // the clock, id 102, index 1. The casts below rely on this order.
    card->createDesignationModuleView(57);
    card->createDesignationModuleView(102);
    auto* ranking = qobject_cast<QVComplexPanelVC*>(card->moduleAt(0));
    auto* clock = qobject_cast<QVLittleClockVC*>(card->moduleAt(1));
    ASSERT_TRUE(ranking);
    ASSERT_TRUE(clock);
    EXPECT_EQ(ranking->panelType(), 1);
    // A tab choice is kept in the module's entry.
    ranking->tabMenu()->selectSegment(3, true);
    // Reads the stored layout back instead of asking the module, so this proves that the choice
    // was written to the first module of the first card.
    const QJsonObject entry = qv::PanelLayoutDocument::cards(*qv::PanelLayoutDocument::readRoot())
                                  .at(0).toObject().value(qv::PanelLayoutDocument::kModule).toArray().at(0).toObject();
    EXPECT_EQ(entry.value("tabIndex").toInt(), 3);
    QTest::mouseClick(clock->clockRemoveBtn(), Qt::LeftButton);
    // Polls while events are processed, so the removal may finish after the click returns. The
    // ranking must then still sit at index 0 under its old identifier. The clock pointer is not
    // used again after this point.
    QTRY_VERIFY(!card->moduleAt(1));
    ASSERT_TRUE(card->moduleAt(0));
    EXPECT_EQ(ranking->identifier(), u"0");
}

TEST_F(LittleClock, ShowsTheServerClockInBothZonesWhateverTheMachinesZone)
{
    {
        // A clock that was never given a time must yield zero placeholders in both zones, not a
        // converted date.
        QVTimestamper unset;
        unset.setAutomaticTimer(false);
        QVLittleClockViewModel vm(&unset);
        vm.updateTime();
        EXPECT_EQ(vm.model().currentTime, u"00:00:00");
        EXPECT_EQ(vm.model().currentDate, u"0000/00/00");
        EXPECT_EQ(vm.model().currentUSTime, u"00:00:00");
        EXPECT_EQ(vm.model().currentUSDate, u"0000/00/00");
    }
    struct Case {
        int y, mo, d, h;
        const char *date, *time, *usDate, *usTime;
    };
    // The fields set are Beijing time, UTC+8. 08:00 on 1 January is 00:00 UTC, which is 19:00 the
    // day before in New York at UTC-5. In July daylight time makes it UTC-4, hence 20:00. 10:00 on
    // 1 March 2024 is 02:00 UTC, or 21:00 on 29 February, which covers the leap day.
    const Case cases[] = {
        {2026, 1, 1, 8, "2026/01/01", "08:00:00", "2025/12/31", "19:00:00"},
        {2026, 7, 1, 8, "2026/07/01", "08:00:00", "2026/06/30", "20:00:00"},
        {2024, 3, 1, 10, "2024/03/01", "10:00:00", "2024/02/29", "21:00:00"},
    };
    // Two of these zones coincide with a zone the clock displays and London with neither, so a
    // conversion that leaned on local time would fail in at least one pass.
    for (const char* zone : {"Europe/London", "America/New_York", "Asia/Shanghai"}) {
        ZoneScope tz(zone);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << zone << " " << c.date);
            QVTimestamper clock;
            clock.setAutomaticTimer(false);
            clock.setClockFields(c.y, c.mo, c.d, c.h, 0, 0);
            // The view model is given the clock's address, so the clock is declared first and
            // outlives it.
            QVLittleClockViewModel vm(&clock);
            vm.updateTime();
            EXPECT_EQ(vm.model().currentDate, QString::fromLatin1(c.date));
            EXPECT_EQ(vm.model().currentTime, QString::fromLatin1(c.time));
            EXPECT_EQ(vm.model().currentUSDate, QString::fromLatin1(c.usDate));
            EXPECT_EQ(vm.model().currentUSTime, QString::fromLatin1(c.usTime));
            EXPECT_TRUE(vm.model().currentShowDate.endsWith(QStringLiteral("(CN) ") + QString::fromLatin1(c.date)));
            // Switching zones has to update the displayed time and date by itself; updateTime() is
            // not called again.
            vm.toggleClock(true);
            EXPECT_EQ(vm.model().currentShowTime, QString::fromLatin1(c.usTime));
            EXPECT_TRUE(vm.model().currentShowDate.endsWith(QStringLiteral("(US) ") + QString::fromLatin1(c.usDate)));
        }
    }
}

TEST_F(LittleClock, FontMenuDateButtonAndHover)
{
    struct Case {
        double w, h;
        int font;
    };
    // Both sides limit the font. At height 200, width 300 gives 52 but 250 gives 42; at width 300,
    // lowering the height from 200 to 120 brings 52 down to 32.
    for (const Case& c : {Case{360, 180, 72}, Case{300, 120, 32}, Case{300, 200, 52}, Case{180, 90, 32},
                          Case{330, 170, 62}, Case{250, 200, 42}})
        EXPECT_EQ(QVLittleClockVC::timeFontSize(c.w, c.h), c.font) << c.w << " x " << c.h;

    QVTimestamper clock;
    clock.setAutomaticTimer(false);
    clock.setClockFields(2026, 1, 1, 8, 0, 0);
    QVLittleClockVC vc(&clock);
    vc.resize(360, 180);
    vc.show();
    EXPECT_TRUE(vc.viewModel()->timerRunning());
    EXPECT_EQ(vc.clockResultTxt()->font().pixelSize(), 72);
    EXPECT_EQ(vc.clockResultTxt()->text(), u"08:00:00");
    // The date button before the menu was ever opened: the menu then marks US Eastern only.
    EXPECT_FALSE(vc.hasPopMenu());
    QTest::mouseClick(vc.clockQuickChangeBtn(), Qt::LeftButton);
    EXPECT_TRUE(vc.viewModel()->isUSTime());
    EXPECT_EQ(vc.clockResultTxt()->text(), u"19:00:00");
    const QList<QAction*> items = vc.popMenu()->actions();
    ASSERT_EQ(items.size(), 2);
    EXPECT_FALSE(items.at(0)->isChecked());
    EXPECT_TRUE(items.at(1)->isChecked());
    // The menu back to Beijing.
    vc.additemAction(items.at(0));
    EXPECT_FALSE(vc.viewModel()->isUSTime());
    // The same action objects are checked again, so the choice has to move the mark on the
    // existing menu and not build a new one.
    EXPECT_TRUE(items.at(0)->isChecked());
    EXPECT_FALSE(items.at(1)->isChecked());
    // The copy descriptor holds no zone.
    const QVariantList control = vc.topView()->panelCreateNeedDataBlock()().value("control").toList();
    // Entry 1 is compared with itself, which leaves the security open. What is pinned down is the
    // class name, the three zeros and the length of five; the ranking's descriptor has a sixth
    // entry for its record.
    EXPECT_EQ(control, (QVariantList{QStringLiteral("QVLittleClockVC"), control.value(1), 0, 0, 0}));

    // Underline and hand cursor only over the date button.
    vc.pointerMovedTo(vc.clockQuickChangeBtn()->geometry().center());
    EXPECT_TRUE(vc.lineView()->isVisible());
    EXPECT_EQ(vc.cursor().shape(), Qt::PointingHandCursor);
    vc.pointerMovedTo(QPoint(5, 60));
    EXPECT_FALSE(vc.lineView()->isVisible());
    EXPECT_EQ(vc.cursor().shape(), Qt::ArrowCursor);
}

TEST_F(LittleClock, BothSkinsDrawTheDigits)
{
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        SCOPED_TRACE(skin);
        // The skin manager is shared by the process, so the skin is switched before the clock is
        // built and the clock is created anew for each skin.
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(skin);
        QVTimestamper clock;
        clock.setAutomaticTimer(false);
        clock.setClockFields(2026, 1, 1, 8, 0, 0);
        QVLittleClockVC vc(&clock);
        vc.resize(360, 180);
        vc.show();
        const QImage shot = qvtest::saveShot(vc, QStringLiteral("little-clock-%1.png").arg(skin));
        const QRect digits = vc.clockResultTxt()->geometry();
        // Where the strokes fall depends on the font, so the text colour is looked for across the
        // label's rectangle, while the background is sampled at one point near the left edge.
        EXPECT_TRUE(qvtest::hasColor(shot, digits, qv::skinColor("kTheme_t_main"), 40));
        EXPECT_TRUE(qvtest::colorAt(shot, {5, 100}, qv::skinColor("kTheme_kmain_bg"), 2));
    }
}
