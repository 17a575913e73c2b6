// The chart module's context menu and its superimposed securities without a server: the menu's
// items, tags and enabled states by chart type, security type, market, watchlist and white list;
// where each item leads; coordinates, scales and style with their preferences and the two alerts;
// the superimposition submenus against the automatic switches, the stored lists of the user
// database, the picker hand-off, the percentage scale, the legends and the coordinate flip.
#include "chart/QVTimeChart.h"
#include "chart/fiveday/QVFiveDayTimeChart.h"
#include "chart/model/ChartDataDriver.h"
#include "chart/model/ChartModuleServices.h"
#include "models/chart/KLineChartEntity.h"
#include "models/chart/KLineCommon.h"
#include "models/chart/QVKlineTimeDrawObj.h"
#include "chart/module/KlineTimeChartSwitchView.h"
#include "chart/module/KlineToolBarVC.h"
#include "chart/overlays/QVStockSuperImposeWC.h"
#include "ui/chart/QVStockSuperimposeTipsVC.h"
#include "core/base/QVLocalized.h"
#include "data/center/QVDataCenter.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/QVMarketTool.h"
#include "data/security/QVStockModel.h"
#include "data/session/QVWhiteList.h"
#include "data/session/UserModel.h"
#include "data/storage/QVUserDataDBManager.h"
#include "data/storage/StorageContext.h"
#include "indicator/settings/QVTechIdxMenuView.h"
#include "indicator/settings/QVTechIdxOverlayBar.h"
#include "proto/chart_data.pb.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace chartmenutest {

// Stands in for the quote server: it notes what is asked and returns without answering. No bars or
// quotes reach a chart unless a test hands them to the driver itself, as the test of two quick
// picks does.
class SilentPort : public qv::ChartDataRequestPort {
public:
    QStringList sent;
    bool quoteReady() const override { return true; }
    void reqForChartData(const QString& code, qint64 type, qint64, qint64, const QString&, const QString&,
                         const QString& direction, bool) override
    {
        // Only code, chart type and direction are kept, so a day-K request for HSI.HK reads
        // "HSI.HK/2/0". Tests compare these strings literally, so a change of the format has to be
        // carried into them.
        sent << QStringLiteral("%1/%2/%3").arg(code).arg(type).arg(direction);
    }
    // Noted as the bare code, without slashes, which keeps it apart from the lines of
    // reqForChartData in the same list.
    void reqUSFsData(const QVStockItem& s, qint64, const QString&) override { sent << s.securityCode(); }
    void reqBaseStockInfo(const QString&, const QString&) override {}
    void reqSpecifiedSection(const QString&, const QString&) override {}
    void reqWarrantRelatedStock(const QString&) override {}
};

// One call of runAlert: its two texts, then the captions of its two buttons. The first button
// answers 1000, the second 1001.
struct Alert {
    QString title, detail, first, second;
};

// Takes the one menu action that goes to the view's delegate instead of a service hook, and counts
// it.
class NoteHost : public KlineTimeChartSwitchViewDelegate {
public:
    int notes = 0;
    void klineTimeChartSwitchViewClickCreateNewNotes() override { ++notes; }
};

// The menu as "title:tag" lines (":off" when disabled), submenus as "title>" followed by their items
// indented by two spaces.
QStringList describe(const QMenu* menu, const QString& indent = {})
{
    // Depth first, in the order of the menu. Separators are dropped, so moving one does not break
    // a test. An action without data also reads as 0, because an empty variant converts to 0; ":0"
    // alone does not prove that a tag was set.
    QStringList out;
    for (const QAction* a : menu->actions()) {
        if (a->isSeparator())
            continue;
        if (a->menu()) {
            out << indent + a->text() + u'>';
            out << describe(a->menu(), indent + QStringLiteral("  "));
            continue;
        }
        QString line = indent + a->text() + u':' + QString::number(a->data().toLongLong());
        // The suffixes come in a fixed order, ":off" before ":on", and ":on" is written for
        // checkable items only. An expected line for a ticked, disabled item would end in
        // ":off:on".
        if (!a->isEnabled())
            line += QStringLiteral(":off");
        if (a->isCheckable() && a->isChecked())
            line += QStringLiteral(":on");
        out << line;
    }
    return out;
}

// Searches submenus too and returns the first match in menu order, or null. An action that opens a
// submenu is searched but not compared, so the title of a submenu itself is not found.
QAction* findAction(const QMenu* menu, const QString& title)
{
    for (QAction* a : menu->actions()) {
        if (a->menu()) {
            if (QAction* inner = findAction(a->menu(), title))
                return inner;
        } else if (a->text() == title) {
            return a;
        }
    }
    return nullptr;
}

// Makes the entry that tests hand to the picker's stockItemChangedWithSearchItem in place of a
// search typed by a user. The name is read as UTF-8 because tests pass Chinese names.
std::shared_ptr<QVStockModel> searchEntry(const char* code, const char* name, const char* dataType)
{
    auto e = std::make_shared<QVStockModel>();
    e->initWithCode(QString::fromUtf8(code), QString::fromUtf8(name), QString::fromLatin1(dataType));
    e->setSearchType(-1);
    return e;
}


// n weekday bars ending on 2026-12-16.
HqHistoryQueryKlineResponse someBars(int n)
{
    HqHistoryQueryKlineResponse answer;
    QList<QDate> days;
    // Walks back from a Wednesday and prepends each weekday, so the bars come out oldest first.
    // someBars(4) gives 11, 14, 15 and 16 December: the 13th and 12th are a weekend and do not
    // count towards n.
    for (QDate d(2026, 12, 16); days.size() < n; d = d.addDays(-1))
        if (d.dayOfWeek() <= 5)
            days.prepend(d);
    for (const QDate& d : days) {
        HqKlineDataVo* b = answer.add_data();
        b->set_klinedate(d.toString(QStringLiteral("yyyy-MM-dd")).toStdString());
        // 16:00 at UTC+8, in milliseconds as text. The date string and the timestamp name the same
        // day only with this fixed offset, whatever the time zone of the machine. All bars carry
        // the same prices.
        b->set_timestamp(std::to_string(QDateTime(d, QTime(16, 0), QTimeZone(8 * 3600)).toMSecsSinceEpoch()));
        b->set_open("100");
        b->set_high("101");
        b->set_low("99");
        b->set_close("100");
        b->set_preclose("100");
        b->set_volume("1000");
    }
    return answer;
}

// Gives each test its own database folder, clock, watchlist and scripted alerts, and replaces the
// windows a menu item opens by lines in a list. A test puts preferences and stored lists in place
// first, then makes a chart with make(), clicks, and looks at the chart, the preferences and the
// database.
class ChartMenu : public ::testing::Test {
protected:
    // Members are destroyed after TearDown, so the folder still exists while the database manager
    // and the storage context are being reset.
    QTemporaryDir dir;
    // Shared by every view of a test, so the requests of two charts land in one list. Tests that
    // check requests clear it just before the step they look at.
    std::shared_ptr<SilentPort> port = std::make_shared<SilentPort>();
    // 10:00 on a Wednesday in Hong Kong. The views read it through a lambda, so the charts do not
    // depend on the day the test runs.
    QDateTime clock = QDateTime(QDate(2026, 12, 16), QTime(2, 0), QTimeZone::utc());
    QStringList watchlist;
    QList<Alert> alerts;
    QList<int> answers; // what the alerts answer, in turn (1000 when none is left)
    QStringList opened;
    NoteHost host;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // These objects are shared by the whole process, so they are reset before the test as well
        // as after it. State left by an earlier test would otherwise decide what a new chart
        // starts with.
        QVDataCenter::resetForTesting();
        QVMarketTool::resetForTesting();
        qv::ChartModuleServices::resetForTesting();
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("70000096"); });
        qv::StorageContext context;
        // Captured by value below: the lambda lives in the installed context, long after this
        // local is gone.
        const QString folder = dir.filePath(QStringLiteral("support"));
        context.applicationSupportPath = [folder] { return folder; };
        context.memberNumber = [] { return QStringLiteral("70000096"); };
        // Has to come before the database manager is reset and loaded, so that the load already
        // finds this test's context in force.
        qv::StorageContext::install(context);
        QVUserDataDBManager::resetForTesting();
        QVUserDataDBManager::userDBManager().loadDatabase();
        ASSERT_TRUE(QVUserDataDBManager::userDBManager().hasLoad());
        // The user model is not reset with the other objects, so the two rights are set by hand
        // here and again in TearDown. A test that grants one would otherwise change the enabled
        // menu items of the next.
        UserModel::currentUser().whiteList().supportSpTrade = false;
        UserModel::currentUser().whiteList().supportStockWarningAskBid = false;

        // Each hook writes one line with the kind of window, then its argument. For the group
        // window the number comes first: "group 0 00700.HK" for adding, "group 1 00700.HK" for
        // removing from the watchlist.
        auto& s = qv::ChartModuleServices::current();
        s.popOptionalGroupWindow = [this](const QVStockItem& st, int type) {
            opened << QStringLiteral("group %1 %2").arg(type).arg(st.securityCode());
        };
        s.showFastTradeWin = [this](const QVStockItem& st, int) { opened << QStringLiteral("trade ") + st.securityCode(); };
        s.showSpecifiedSectionWin = [this](const QVStockItem& st) { opened << QStringLiteral("sectors ") + st.securityCode(); };
        s.showStockWarning = [this](const QVStockItem& st) { opened << QStringLiteral("alert ") + st.securityCode(); };
        s.showSimilarKLineWin = [this](const QVStockItem& st) { opened << QStringLiteral("similar ") + st.securityCode(); };
        s.openKChooseSimilarPattern = [this](int tab) { opened << QStringLiteral("patterns %1").arg(tab); };
        s.makeOverlayBar = [](QWidget* parent, qint64 type) -> QWidget* {
            auto* bar = new QVTechIdxOverlayBar(parent);
            bar->setChartViewType(type);
            // Without the delegate, closing a legend on the bar would not reach the chart view.
            // The cast gives null when the parent does not implement the interface.
            bar->setDelegate(dynamic_cast<TechIdxOverlayBarDelegate*>(parent));
            return bar;
        };
    }
    void TearDown() override
    {
        // The hooks hold a pointer to this fixture, so they must be dropped before it is
        // destroyed. One left installed would write into a dead object when a later test opens a
        // window.
        qv::ChartModuleServices::resetForTesting();
        QVUserDataDBManager::resetForTesting();
        qv::StorageContext::resetForTesting();
        QVPreferenceManager::setCurrentAccountProvider({});
        QVDataCenter::resetForTesting();
        UserModel::currentUser().whiteList().supportSpTrade = false;
        UserModel::currentUser().whiteList().supportStockWarningAskBid = false;
    }

    // Makes a view that runs without server, dialogs or wall clock. Preferences and stored
    // superimposition lists must be written before the call, because tests expect the returned
    // view to have taken them up already. The view is not shown; a test that needs a visible
    // window calls show() itself.
    std::unique_ptr<KlineTimeChartSwitchView> make(const char* code, const char* dataType, qint64 type,
                                                   const char* name = "")
    {
        auto m = std::make_unique<KlineTimeChartSwitchView>(
            QVStockItem(QString::fromLatin1(code), QString::fromUtf8(name), QString::fromLatin1(dataType)), type, true,
            true, 0);
        // The port and both clocks are replaced before the view is laid out or used. The driver
        // and the redraw delayer each keep a clock of their own, so setting one would leave the
        // other on real time.
        m->driver().setPort(port);
        m->driver().setClock([this] { return clock; });
        m->updateChartsDelayer().setClock([this] { return clock; });
        m->recordEvent = [](const QString&) {};
        m->setSupportMenu(true);
        m->setDelegate(&host);
        // Looks at the fixture's list when asked, so a test can change the watchlist and only has
        // to open the menu again.
        m->isInWatchlist = [this](const QString& c) { return watchlist.contains(c); };
        // Replaces the modal dialog, which would block the test. Answers are used up from the
        // front and then fall back to 1000, the first button. With answers = {1001} the first
        // alert is declined and a second one accepted.
        m->runAlert = [this](const QString& t, const QString& d, const QString& b1, const QString& b2) {
            alerts << Alert{t, d, b1, b2};
            return answers.isEmpty() ? 1000 : answers.takeFirst();
        };
        m->resize(1000, 600);
        // The view is hidden at this point, so the layout is asked for directly instead of waiting
        // for the events of a shown window. The fixed size keeps the click position of the mouse
        // test inside the chart.
        m->layoutNow();
        return m;
    }
    QStringList menuOf(KlineTimeChartSwitchView& m)
    {
        m.showRightMenu(false);
        return describe(m.rightMenu());
    }
    static void click(KlineTimeChartSwitchView& m, const char* title)
    {
        // The menu is filled anew before each click, so the item found has the state the chart is
        // in now. The title is a localization key, not the text on screen.
        m.showRightMenu(false);
        QAction* a = findAction(m.rightMenu(), QVLocalizedString(title));
        // In a helper this only leaves the helper: the test goes on after the failed click, and
        // its later checks can fail as a consequence.
        ASSERT_TRUE(a) << title;
        a->trigger();
    }
    static QStringList codes(const qv::ChartDataDriver::DrawObjs& list)
    {
        QStringList out;
        for (const auto& o : list)
            out << o->chartEntity->stockModel->securityCode();
        return out;
    }
    static std::optional<QVariantList> storedTime(const QString& code)
    {
        // Stays empty when nothing is stored, which is different from a stored list with no
        // entries. Tests rely on this to see that deleting the last stock removes the list itself.
        std::optional<QVariantList> time;
        QVUserDataDBManager::userDBManager().selecSuperImpose(code, &time, nullptr, nullptr, nullptr, nullptr, 0);
        return time;
    }
    // Each K-line type has its own list, so the type is part of the question: after a pick on the
    // day chart, type 2 has a list and type 3 has none.
    static std::optional<QVariantList> storedKline(const QString& code, int type)
    {
        std::optional<QVariantList> kline;
        QVUserDataDBManager::userDBManager().selecSuperImpose(code, nullptr, nullptr, &kline, nullptr, nullptr, type);
        return kline;
    }
    // Builds rows in the form the database stores: a map with code, name and data type. The name
    // is filled with the code, so a legend made from such a row shows the code.
    static QVariantList listOf(std::initializer_list<std::pair<const char*, const char*>> stocks)
    {
        QVariantList out;
        for (const auto& [code, dataType] : stocks)
            out << QVariantMap{{QStringLiteral("stockCode"), QString::fromLatin1(code)},
                               {QStringLiteral("stockName"), QString::fromLatin1(code)},
                               {QStringLiteral("dataType"), QString::fromLatin1(dataType)}};
        return out;
    }
};

// ---------------------------------------------------------------- the menu

TEST_F(ChartMenu, TheMenuTables)
{
    // The part of the menu shared by all K-line cases, compared in order after the head. Two marks
    // are on because coordinates and scale are separate choices: ordinary or logarithmic, and
    // arithmetic, geometric or percent.
    const QStringList klineTail = {
        QStringLiteral("坐标转换>"),       QStringLiteral("  普通坐标:1668248171:on"), QStringLiteral("  对数坐标:1668248172"),
        QStringLiteral("  等差坐标:1668248173:on"), QStringLiteral("  等比坐标:1668248174"), QStringLiteral("  百分比坐标:1668248175"),
        QStringLiteral("K线类型>"),        QStringLiteral("  蜡烛图(空心阳线):1800698224:on"),
        QStringLiteral("  蜡烛图(实心阳线):1800698225"), QStringLiteral("  美国线:1800698226"),
        QStringLiteral("  收盘线:1800698227"), QStringLiteral("品种叠加>"), QStringLiteral("  指定品种叠加:1803052138"),
        QStringLiteral("  删除叠加品种:1803052139"), QStringLiteral("新建笔记:1852798053")};
    struct Case {
        const char* what;
        const char* code;
        const char* dataType;
        qint64 chart;
        bool inWatchlist;
        QStringList head;
    };
    // K-line tags belong to the item, not to its position: the week chart goes from 4 straight to
    // 8 because the pattern items are missing, and the A-share chart leaves out 7. An index keeps
    // trade and alert in the menu, but disabled.
    const QList<Case> cases = {
        {"outside the watchlist, day K", "00700.HK", "10000", 2, false,
         {"添加自选:0", "交易:2", "区间放大:3", "区间统计:4", "形态选股:5", "我的形态:6", "相似K线:7", "所属板块:8",
          "股票预警:9"}},
        {"in the watchlist, day K", "00700.HK", "10000", 2, true,
         {"删除自选:0", "添加分组:1", "交易:2", "区间放大:3", "区间统计:4", "形态选股:5", "我的形态:6", "相似K线:7",
          "所属板块:8", "股票预警:9"}},
        {"A-share day K", "600000.SH", "30000", 2, false,
         {"添加自选:0", "交易:2", "区间放大:3", "区间统计:4", "形态选股:5", "我的形态:6", "所属板块:8", "股票预警:9"}},
        {"week K", "00700.HK", "10000", 3, false,
         {"添加自选:0", "交易:2", "区间放大:3", "区间统计:4", "所属板块:8", "股票预警:9"}},
        {"an index", "HSI.HK", "10006", 4, false,
         {"添加自选:0", "交易:2:off", "区间放大:3", "区间统计:4", "所属板块:8", "股票预警:9:off"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        watchlist = c.inWatchlist ? QStringList{QString::fromLatin1(c.code)} : QStringList{};
        auto m = make(c.code, c.dataType, c.chart);
        const QStringList menu = menuOf(*m);
        // The menu is cut at the length of the expected head. One item too many or too few shifts
        // the rest, so the comparison of the tail fails as well.
        EXPECT_EQ(menu.mid(0, c.head.size()), c.head);
        EXPECT_EQ(menu.mid(c.head.size()), klineTail);
    }
    // The time-sharing and five-day charts: their own coordinates and superimposition submenus.
    for (qint64 chart : {0, 1}) {
        watchlist = {QStringLiteral("00700.HK")};
        auto m = make("00700.HK", "10000", chart);
        // The same titles carry other tags than on K-lines: sectors is 3 here and 8 there, the
        // alert 4 and 9. A click can therefore be understood only together with the chart type.
        // The automatic items show no ":on" as all switches are off.
        EXPECT_EQ(menuOf(*m), QStringList({"删除自选:0", "添加分组:1", "交易:2", "所属板块:3", "股票预警:4", "坐标转换>",
                                           "  普通坐标:1668247410:on", "  满占坐标:1668247411", "品种叠加>",
                                           "  指定品种叠加:1718838378", "  自动叠加对应大盘指数:1718838379",
                                           "  自动叠加对应行业指数:1718838380", "  自动叠加对应标的品种:1718838381",
                                           "  删除叠加品种:1718838382", "新建笔记:1852798053"}))
            << chart;
    }
}

TEST_F(ChartMenu, TradeAndAlertByTypeAndWhiteList)
{
    struct Case {
        const char* what;
        const char* code;
        const char* dataType;
        bool spTrade;
        bool warningAskBid;
        bool trade;
        bool alert;
    };
    // Trade and alert follow different rules. For futures the trade right decides trade and leaves
    // the alert alone; for the type 9 warrant the other right decides the alert and leaves trade
    // alone. The type 1000 contract stays without trade even when the right is given.
    const QList<Case> cases = {
        {"a stock", "00700.HK", "10000", false, false, true, true},
        {"an index", "HSI.HK", "10006", false, false, false, false},
        {"futures without the right", "HSIF.HK", "10010", false, false, false, true},
        {"futures with the right", "HSIF.HK", "10010", true, false, true, true},
        {"type 1000", "HSI1.HK", "10009", true, false, false, true},
        {"a type 9 warrant without the right", "12345.HK", "10016", false, false, true, false},
        {"a type 9 warrant with the right", "12345.HK", "10016", false, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before the view is made, so the result is the same whether the rights are read at
        // construction or when the menu opens.
        UserModel::currentUser().whiteList().supportSpTrade = c.spTrade;
        UserModel::currentUser().whiteList().supportStockWarningAskBid = c.warningAskBid;
        auto m = make(c.code, c.dataType, 0);
        m->showRightMenu(false);
        EXPECT_EQ(findAction(m->rightMenu(), QStringLiteral("交易"))->isEnabled(), c.trade);
        EXPECT_EQ(findAction(m->rightMenu(), QStringLiteral("股票预警"))->isEnabled(), c.alert);
    }
}

TEST_F(ChartMenu, ItemsOpenTheirWindows)
{
    struct Case {
        qint64 chart;
        bool inWatchlist;
        const char* title;
        QString opened;
    };
    // Sectors and alert appear for both kinds of chart because their tags differ, 3 and 8, 4 and
    // 9. A case for one kind alone would not notice a wrong mapping in the other.
    const QList<Case> cases = {
        {0, false, "添加自选", "group 0 00700.HK"}, {0, true, "删除自选", "group 1 00700.HK"},
        {2, true, "添加分组", "group 0 00700.HK"},  {0, false, "交易", "trade 00700.HK"},
        {0, false, "所属板块", "sectors 00700.HK"}, {2, false, "所属板块", "sectors 00700.HK"},
        {0, false, "股票预警", "alert 00700.HK"},   {2, false, "股票预警", "alert 00700.HK"},
        {2, false, "我的形态", "patterns 1"},       {2, false, "相似K线", "similar 00700.HK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        watchlist = c.inWatchlist ? QStringList{QStringLiteral("00700.HK")} : QStringList{};
        auto m = make("00700.HK", "10000", c.chart);
        opened.clear();
        click(*m, c.title);
        EXPECT_EQ(opened, QStringList{c.opened});
    }
    auto m = make("00700.HK", "10000", 2);
    click(*m, "新建笔记");
    EXPECT_EQ(host.notes, 1);
    // The range tools arm on the K-line; other tags do nothing.
    opened.clear();
    for (const char* t : {"区间放大", "区间统计", "形态选股"})
        click(*m, t);
    // A tag no item carries: it must fall through without opening a window or asking anything.
    m->rightMenuClick(4242);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(alerts.isEmpty());
}

TEST_F(ChartMenu, CoordinatesScalesAndStyleAreStored)
{
    // Time-sharing: full coordinates on the chart and the tool bar's mark.
    auto fs = make("00700.HK", "10000", 0);
    click(*fs, "满占坐标");
    EXPECT_TRUE(fs->isFsFullCoordinate());
    // The choice is checked in three places, the view, the preference and the chart itself, since
    // each could be missed separately.
    EXPECT_TRUE(QVPreferenceManager::getPreferenceValueByKey(QStringLiteral("QVTimeChartFullCoordinate")).toBool());
    EXPECT_TRUE(fs->timeChartView()->isFullCoordinate());
    EXPECT_EQ(fs->toolBar()->lblFsCoordinateType()->text(), QVLocalizedString("满占坐标"));
    click(*fs, "普通坐标");
    EXPECT_FALSE(fs->timeChartView()->isFullCoordinate());

    // Five-day: the same switch reaches the five-day chart, and a new module starts from it.
    auto five = make("00700.HK", "10000", 1);
    auto* fiveView = qobject_cast<QVFiveDayTimeChart*>(five->fiveDayTimeChartView());
    ASSERT_TRUE(fiveView);
    click(*five, "满占坐标");
    EXPECT_TRUE(fiveView->isFullCoordinate());
    // Made while the first module still shows full coordinates, so it can have learned of them
    // only from what was stored.
    auto fiveAgain = make("00700.HK", "10000", 1);
    auto* fiveAgainView = qobject_cast<QVFiveDayTimeChart*>(fiveAgain->fiveDayTimeChartView());
    ASSERT_TRUE(fiveAgainView);
    EXPECT_TRUE(fiveAgainView->isFullCoordinate());
    click(*five, "普通坐标");
    EXPECT_FALSE(fiveView->isFullCoordinate());

    // K-line: log coordinates, style, percent scale; a new module reads them back.
    auto k = make("00700.HK", "10000", 2);
    click(*k, "对数坐标");
    click(*k, "美国线");
    click(*k, "百分比坐标");
    // Three independent settings. Coordinates: 0 ordinary, 1 logarithmic. Style: 2 is the third
    // item of its submenu. Scale: 0 arithmetic, 1 geometric, 2 percent. Choosing percent last must
    // leave the other two as they were.
    EXPECT_EQ(k->currentKlineView()->coordsType(), 1);
    EXPECT_EQ(k->toolBar()->kCoordsType(), 1);
    EXPECT_EQ(k->currentKlineView()->kDrawType(), 2);
    EXPECT_EQ(k->currentKlineView()->scaleTagsType(), 2);
    ASSERT_TRUE(k->techIdxOverBar());
    EXPECT_TRUE(k->techIdxOverBar()->isKlinePercentScale());
    auto again = make("00700.HK", "10000", 2);
    EXPECT_EQ(again->kLineCoordsType(), 1);
    EXPECT_EQ(again->kLineDrawType(), 2);
    EXPECT_EQ(again->kLinescaleTagsType(), 2);
    EXPECT_EQ(again->currentKlineView()->kDrawType(), 2);
    // Nothing is superimposed here, so going from one scale to another needs no question.
    EXPECT_TRUE(alerts.isEmpty());
}

TEST_F(ChartMenu, LeavingPercentWithSuperimposedStocksAsks)
{
    QVUserDataDBManager::userDBManager().updateSuperImpose(QStringLiteral("00700.HK"), {}, {},
                                                           listOf({{"HSI.HK", "10006"}}), false, false, 2);
    // The list and the percent scale are both stored before the chart is made. The alert depends
    // on the two together: a chart with stocks laid over it, leaving the scale they need.
    QVPreferenceManager::setPreferenceValue(2, QStringLiteral("QVKLineCoordsScaleType"));
    auto k = make("00700.HK", "10000", 2);
    ASSERT_EQ(k->currentKlineView()->arrSuperimpose().size(), 1);
    // "百分比坐标" again: nothing asked, nothing changed.
    click(*k, "百分比坐标");
    EXPECT_TRUE(alerts.isEmpty());
    // "等差坐标": asked; "取消" leaves scale, preference and chart.
    answers = {1001};
    click(*k, "等差坐标");
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts[0].title, QVLocalizedString("温馨提示"));
    EXPECT_EQ(alerts[0].detail, QVLocalizedString("切换至其它坐标类型后，将不支持K线已叠加股票的展示，是否继续？"));
    EXPECT_EQ(alerts[0].first, QVLocalizedString("继续"));
    EXPECT_EQ(alerts[0].second, QVLocalizedString("取消"));
    EXPECT_EQ(k->kLinescaleTagsType(), 2);
    EXPECT_EQ(QVPreferenceManager::getPreferenceValueByKey(QStringLiteral("QVKLineCoordsScaleType")).toLongLong(), 2);
    EXPECT_EQ(k->currentKlineView()->scaleTagsType(), 2);
    // "继续": arithmetic.
    click(*k, "等差坐标");
    // The scripted answer is spent, so this second alert gets 1000, the first button, and the
    // change goes through.
    EXPECT_EQ(alerts.size(), 2);
    EXPECT_EQ(k->kLinescaleTagsType(), 0);
    EXPECT_EQ(QVPreferenceManager::getPreferenceValueByKey(QStringLiteral("QVKLineCoordsScaleType")).toLongLong(), 0);
}

TEST_F(ChartMenu, TheNegativePriceAlertOnlyWhileTheWindowShows)
{
    QVPreferenceManager::setPreferenceValue(1, QStringLiteral("QVKLineCoordsType"));
    auto k = make("00700.HK", "10000", 2);
    // Called through the interface by which a chart reports a value that logarithmic coordinates
    // cannot show.
    QVKlineChartProtocol* asChart = k.get();
    asChart->kLineLogCoordsValueNegative(k->currentKlineView());
    // The alert is queued, not raised at once. Without a turn of the event loop the list would be
    // empty even if a hidden window did ask.
    QCoreApplication::processEvents();
    EXPECT_TRUE(alerts.isEmpty()) << "hidden window";

    k->show();
    answers = {1001}; // "忽略"
    asChart->kLineLogCoordsValueNegative(k->currentKlineView());
    EXPECT_TRUE(alerts.isEmpty()) << "queued, not at once";
    QTRY_COMPARE(alerts.size(), 1);
    EXPECT_EQ(alerts[0].title, QVLocalizedString("确认提示"));
    EXPECT_EQ(alerts[0].first, QVLocalizedString("切换"));
    EXPECT_EQ(alerts[0].second, QVLocalizedString("忽略"));
    // Ignoring keeps logarithmic coordinates, so the next report asks again. That one finds no
    // scripted answer, takes the first button and goes back to ordinary coordinates, in the view,
    // the chart and the preference.
    EXPECT_EQ(k->kLineCoordsType(), 1);

    asChart->kLineLogCoordsValueNegative(k->currentKlineView());
    QTRY_COMPARE(alerts.size(), 2);
    EXPECT_EQ(k->kLineCoordsType(), 0);
    EXPECT_EQ(k->currentKlineView()->coordsType(), 0);
    EXPECT_EQ(QVPreferenceManager::getPreferenceValueByKey(QStringLiteral("QVKLineCoordsType")).toLongLong(), 0);
}

TEST_F(ChartMenu, ARightClickOpensTheMenuOnlyWhenSupported)
{
    auto m = make("00700.HK", "10000", 2);
    m->show();
    // The chart is a scroll area, whose mouse events arrive at its viewport; a click sent to the
    // outer widget would not take the path of a real one.
    QWidget* chart = m->currentKlineView()->viewport();
    QTest::mouseClick(chart, Qt::RightButton, {}, QPoint(200, 200));
    QTRY_VERIFY(m->rightMenu()->isVisible());
    EXPECT_FALSE(m->rightMenu()->actions().isEmpty());
    // Keys: Down moves to the first item, Escape closes.
    QTest::keyClick(m->rightMenu(), Qt::Key_Down);
    EXPECT_EQ(m->rightMenu()->activeAction(), m->rightMenu()->actions().first());
    QTest::keyClick(m->rightMenu(), Qt::Key_Escape);
    QTRY_VERIFY(!m->rightMenu()->isVisible());
    // Return triggers the active item.
    opened.clear();
    QTest::mouseClick(chart, Qt::RightButton, {}, QPoint(200, 200));
    QTRY_VERIFY(m->rightMenu()->isVisible());
    QTest::keyClick(m->rightMenu(), Qt::Key_Down);
    QTest::keyClick(m->rightMenu(), Qt::Key_Return);
    // The watchlist is empty, so the first item is the one that adds to it. The window hook
    // therefore notes the add form, with type 0.
    QTRY_COMPARE(opened, QStringList{QStringLiteral("group 0 00700.HK")});

    // Emptied first, so that any item found afterwards must come from the click below. Items left
    // from the last opening would hide the difference.
    m->rightMenu()->clear();
    m->setSupportMenu(false);
    QTest::mouseClick(chart, Qt::RightButton, {}, QPoint(200, 200));
    QCoreApplication::processEvents();
    EXPECT_TRUE(m->rightMenu()->actions().isEmpty());
    EXPECT_FALSE(m->rightMenu()->isVisible());
}

// ---------------------------------------------------------------- superimposition

TEST_F(ChartMenu, SpecifiedSuperimpositionAsksWhileAutomaticIsOn)
{
    QVPreferenceManager::setPreferenceValue(QVariantMap{{QStringLiteral("IndexSuperimposeState"), true}},
                                            QStringLiteral("QVFSSuperImposeType"));
    // The switch is read from the stored map when the chart is made, so the preference has to be
    // written before this line.
    auto m = make("00700.HK", "10000", 0);
    ASSERT_TRUE(m->indexSuperimposeState());
    answers = {1001};
    click(*m, "指定品种叠加");
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts[0].title, QVLocalizedString("品种叠加"));
    EXPECT_EQ(alerts[0].detail, QVLocalizedString("选择自定义叠加选项，需要删除自动叠加的品种，确定继续？"));
    EXPECT_TRUE(m->indexSuperimposeState()) << "cancel leaves the switch";
    // The picker is created on first use. Still having none shows that the declined alert stopped
    // the action before it opened anything.
    EXPECT_FALSE(m->existingSuperimposeWc());
    click(*m, "指定品种叠加");
    EXPECT_FALSE(m->indexSuperimposeState());
    ASSERT_TRUE(m->existingSuperimposeWc());
    EXPECT_TRUE(m->existingSuperimposeWc()->isVisible());
    EXPECT_FALSE(QVPreferenceManager::getPreferenceValueByKey(QStringLiteral("QVFSSuperImposeType"))
                     .toMap()
                     .value(QStringLiteral("IndexSuperimposeState"))
                     .toBool());
}

TEST_F(ChartMenu, AutomaticSuperimpositionDeletesEveryStoredTimeList)
{
    QVUserDataDBManager& db = QVUserDataDBManager::userDBManager();
    // The list belongs to AAPL while the chart shows 00700.HK. Only a deletion that reaches beyond
    // the current security can remove it.
    db.updateSuperImpose(QStringLiteral("AAPL"), listOf({{"MSFT", "20000"}}), {}, {}, false, false, 0);
    auto m = make("00700.HK", "10000", 0);
    // "取消" changes nothing.
    answers = {1001};
    click(*m, "自动叠加对应行业指数");
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts[0].detail, QVLocalizedString("选择自动叠加选项，需要删除当前股票和其他股票所有指定叠加的品种，确定继续？"));
    EXPECT_FALSE(m->industrySuperimposeState());
    EXPECT_EQ(db.selectTimeSuperimpose(), 1);
    // "继续": the other security's list goes, the switch is on and stored.
    click(*m, "自动叠加对应行业指数");
    EXPECT_TRUE(m->industrySuperimposeState());
    EXPECT_EQ(db.selectTimeSuperimpose(), 0);
    EXPECT_FALSE(storedTime(QStringLiteral("AAPL")));
    EXPECT_TRUE(QVPreferenceManager::getPreferenceValueByKey(QStringLiteral("QVFSSuperImposeType"))
                    .toMap()
                    .value(QStringLiteral("IndustrySuperimposeState"))
                    .toBool());
    // No list is left: switching the market index on asks nothing; both are on.
    click(*m, "自动叠加对应大盘指数");
    // The count is still the two alerts from above: the question depends on stored lists, and the
    // step before removed the last one.
    EXPECT_EQ(alerts.size(), 2);
    EXPECT_TRUE(m->indexSuperimposeState());
    EXPECT_TRUE(m->industrySuperimposeState());
    // The K-line kind keeps its own switches.
    m->setChartViewType(2);
    // The same view answers from another set of switches once its chart type changes, and going
    // back finds the time-sharing set untouched.
    EXPECT_FALSE(m->indexSuperimposeState());
    m->setChartViewType(0);
    EXPECT_TRUE(m->indexSuperimposeState());
    // "删除叠加品种" switches all off.
    click(*m, "删除叠加品种");
    EXPECT_FALSE(m->indexSuperimposeState() || m->industrySuperimposeState() || m->relatedStockSuperimposeState());
}

TEST_F(ChartMenu, DeletingOnAKlineChartWithoutStoredLists)
{
    // Geometric on purpose: deleting must not reset a scale the user chose. With the default 0, a
    // wrong reset to arithmetic would go unnoticed.
    QVPreferenceManager::setPreferenceValue(1, QStringLiteral("QVKLineCoordsScaleType"));
    auto k = make("00700.HK", "10000", 2);
    click(*k, "指定品种叠加");
    ASSERT_TRUE(k->existingSuperimposeWc() && k->existingSuperimposeWc()->isVisible());
    click(*k, "删除叠加品种");
    EXPECT_FALSE(k->existingSuperimposeWc()->isVisible());
    EXPECT_EQ(k->kLinescaleTagsType(), 1);
    EXPECT_TRUE(alerts.isEmpty());
}

TEST_F(ChartMenu, AFirstStockOnTheDayChartSwitchesToPercentAndItsDeletionBack)
{
    auto k = make("00700.HK", "10000", 2, "腾讯控股");
    ASSERT_EQ(k->kLinescaleTagsType(), 0);
    click(*k, "指定品种叠加");
    QVStockSuperImposeWC* wc = k->existingSuperimposeWc();
    ASSERT_TRUE(wc);
    EXPECT_EQ(wc->currentStockCode(), u"00700.HK");
    EXPECT_EQ(wc->chartType(), 2);
    // Drops what making the chart has asked for, so the request checked below comes from the pick.
    port->sent.clear();
    wc->stockItemChangedWithSearchItem(searchEntry("HSI.HK", "恒生指数", "10006"));
    EXPECT_EQ(k->kLinescaleTagsType(), 2);
    // The scale before the switch to percent is kept here. It is what the chart returns to when
    // the last superimposed stock goes: 0, then 2 with the stock, then 0 again.
    EXPECT_EQ(k->prekLinescaleTagsType(), 0);
    EXPECT_EQ(codes(k->driver().currentSuperimpose()), QStringList{QStringLiteral("HSI.HK")});
    EXPECT_EQ(k->currentKlineView()->arrSuperimpose().size(), 1);
    ASSERT_TRUE(storedKline(QStringLiteral("00700.HK"), 2));
    EXPECT_EQ(storedKline(QStringLiteral("00700.HK"), 2)->size(), 1);
    EXPECT_FALSE(storedKline(QStringLiteral("00700.HK"), 3)) << "one list per K-line type";
    EXPECT_TRUE(port->sent.contains(QStringLiteral("HSI.HK/2/0"))) << port->sent.join(u' ').toStdString();
    QVTechIdxOverlayBar* bar = k->techIdxOverBar();
    ASSERT_TRUE(bar);
    ASSERT_EQ(bar->arrSuperimposeItems().size(), 1);
    EXPECT_EQ(bar->arrSuperimposeItems().value(0).name(), u"恒生指数");
    EXPECT_TRUE(bar->isKlinePercentScale());
    ASSERT_EQ(bar->superimposeTipViews().size(), 1);

    // The overlay bar's legend close: the list goes and the scale comes back.
    static_cast<QVStockSuperimposeTipsVC*>(bar->superimposeTipViews()[0])->closeAction();
    EXPECT_EQ(k->kLinescaleTagsType(), 0);
    EXPECT_TRUE(k->driver().currentSuperimpose().isEmpty());
    EXPECT_TRUE(k->currentKlineView()->arrSuperimpose().isEmpty());
    EXPECT_FALSE(storedKline(QStringLiteral("00700.HK"), 2));
    EXPECT_TRUE(wc->arrStocks().isEmpty()) << "the open picker follows";
    EXPECT_TRUE(bar->arrSuperimposeItems().isEmpty());
    EXPECT_FALSE(bar->isKlinePercentScale());

    // A security not on the chart: only a refresh.
    k->techIdxBarCloseSuperimposeStock(QVStockItem(QStringLiteral("AAPL"), QString(), QStringLiteral("20000")));
    EXPECT_TRUE(bar->arrSuperimposeItems().isEmpty());
    EXPECT_TRUE(alerts.isEmpty());
}

// The percent scale belongs to the superimposed list of one security: another security without
// a list is drawn in the earlier scale, and the first one gets its percent scale back.
TEST_F(ChartMenu, AnotherSecurityWithoutAListLeavesThePercentScale)
{
    auto k = make("00700.HK", "10000", 2, "腾讯控股");
    ASSERT_EQ(k->kLinescaleTagsType(), 0);
    click(*k, "指定品种叠加");
    QVStockSuperImposeWC* wc = k->existingSuperimposeWc();
    ASSERT_TRUE(wc);
    wc->stockItemChangedWithSearchItem(searchEntry("09988.HK", "阿里巴巴-W", "10000"));
    ASSERT_EQ(k->kLinescaleTagsType(), 2);
    wc->close();

    // Opens the menu anew and collects the ticked items of both groups. Two titles are expected,
    // one for the coordinates and one for the scale; a third would mean that the old scale kept
    // its mark.
    const auto ticked = [&] {
        QStringList on;
        k->showRightMenu(false);
        for (const char* t : {"普通坐标", "对数坐标", "等差坐标", "等比坐标", "百分比坐标"})
            if (QAction* a = findAction(k->rightMenu(), QVLocalizedString(t)); a && a->isChecked())
                on << QString::fromUtf8(t);
        return on;
    };
    k->setStockItem(QVStockItem(QStringLiteral("HSI.HK"), QStringLiteral("恒生指数"), QStringLiteral("10006")));
    // Setting the security alone does not finish the change: the checks that follow look at the
    // chart after its list and scale have been taken up in this reload.
    k->reloadData();
    EXPECT_TRUE(k->currentKlineView()->arrSuperimpose().isEmpty());
    EXPECT_EQ(k->kLinescaleTagsType(), 0);
    EXPECT_EQ(k->currentKlineView()->scaleTagsType(), 0);
    EXPECT_FALSE(k->techIdxOverBar()->isKlinePercentScale());
    EXPECT_EQ(ticked(), QStringList({QStringLiteral("普通坐标"), QStringLiteral("等差坐标")}));
    // The stored scale is the one from before superimposition, not the percent that came with the
    // list of the other security.
    EXPECT_EQ(QVPreferenceManager::getPreferenceValueByKey(QStringLiteral("QVKLineCoordsScaleType")).toInt(), 0);

    // Back on the security with its list: percent again, with the legend.
    k->setStockItem(QVStockItem(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股"), QStringLiteral("10000")));
    k->reloadData();
    EXPECT_EQ(k->currentKlineView()->arrSuperimpose().size(), 1);
    EXPECT_EQ(k->kLinescaleTagsType(), 2);
    EXPECT_TRUE(k->techIdxOverBar()->isKlinePercentScale());
    EXPECT_EQ(k->techIdxOverBar()->arrSuperimposeItems().size(), 1);

    // A scale chosen by hand on a security without a list stays on the next one with a list.
    k->setStockItem(QVStockItem(QStringLiteral("HSI.HK"), QStringLiteral("恒生指数"), QStringLiteral("10006")));
    k->reloadData();
    ASSERT_EQ(k->kLinescaleTagsType(), 0);
    // No stock is superimposed on this security, so the choice asks nothing. It also ends the
    // percent scale that was tied to the list: the first security now opens in geometric scale, 1,
    // although its list is still there.
    click(*k, "等比坐标");
    k->setStockItem(QVStockItem(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股"), QStringLiteral("10000")));
    k->reloadData();
    EXPECT_EQ(k->kLinescaleTagsType(), 1);
    EXPECT_TRUE(alerts.isEmpty());
}

// The earlier scale is kept beside the scale: a chart module made later (another window's, the
// next start's) on a security without a list draws in the scale in force before superimposition,
// one on the security with its list in percent; a percent scale chosen by hand stays on the next
// security.
TEST_F(ChartMenu, AChartMadeLaterKnowsThePercentScaleCameWithAList)
{
    {
        // Lives only inside this block. When the later charts are made it is gone, and they can
        // know of its list and scale only through what was stored.
        auto k = make("00700.HK", "10000", 2, "腾讯控股");
        click(*k, "指定品种叠加");
        QVStockSuperImposeWC* wc = k->existingSuperimposeWc();
        ASSERT_TRUE(wc);
        wc->stockItemChangedWithSearchItem(searchEntry("09988.HK", "阿里巴巴-W", "10000"));
        ASSERT_EQ(k->kLinescaleTagsType(), 2);
        wc->close();
    }
    const struct {
        const char* code;
        const char* dataType;
        qint64 scale;
        // The last row repeats the first: showing the security with its list in percent, in
        // between, must not make percent the scale of charts without a list.
        int superimposed;
    } shown[] = {{"HSI.HK", "10006", 0, 0}, {"00700.HK", "10000", 2, 1}, {"HSI.HK", "10006", 0, 0}};
    for (const auto& c : shown) {
        SCOPED_TRACE(c.code);
        auto later = make(c.code, c.dataType, 2);
        later->reloadData();
        EXPECT_EQ(later->kLinescaleTagsType(), c.scale);
        ASSERT_TRUE(later->currentKlineView());
        EXPECT_EQ(later->currentKlineView()->scaleTagsType(), c.scale);
        EXPECT_EQ(later->currentKlineView()->arrSuperimpose().size(), c.superimposed);
        EXPECT_EQ(later->techIdxOverBar()->isKlinePercentScale(), c.scale == 2);
    }

    // Percent by hand on a security without a list: the next one keeps it.
    auto k = make("HSI.HK", "10006", 2);
    k->reloadData();
    ASSERT_EQ(k->kLinescaleTagsType(), 0);
    click(*k, "百分比坐标");
    ASSERT_EQ(k->kLinescaleTagsType(), 2);
    // Neither this security nor the one below has a list. Both take percent because it was chosen
    // by hand, unlike the percent above, which came with a stock and stayed with its security.
    k->setStockItem(QVStockItem(QStringLiteral("00388.HK"), QStringLiteral("港交所"), QStringLiteral("10000")));
    k->reloadData();
    EXPECT_EQ(k->kLinescaleTagsType(), 2);
    auto later = make("00005.HK", "10000", 2);
    later->reloadData();
    EXPECT_EQ(later->kLinescaleTagsType(), 2);
    EXPECT_TRUE(alerts.isEmpty());
}

TEST_F(ChartMenu, ClosingTheAutomaticIndexLegendAsksNothing)
{
    QVPreferenceManager::setPreferenceValue(QVariantMap{{QStringLiteral("IndexSuperimposeState"), true}},
                                            QStringLiteral("QVFSSuperImposeType"));
    auto m = make("00700.HK", "10000", 0);
    const auto index = m->currentChartEntity()->marketIndexItem();
    ASSERT_TRUE(index);
    // The legend is there although no data has arrived: the index to lay over the chart follows
    // from the security and the switch, without an answer from the server.
    ASSERT_EQ(m->toolBar()->arrSuperimposeItems().size(), 1);
    EXPECT_EQ(m->toolBar()->arrSuperimposeItems()[0]->securityCode(), index->securityCode());
    // An automatic stock has no stored list to delete. Closing its legend turns the switch off,
    // and with it go the legend and the line on the chart.
    m->toolBar()->arrSuperimposeTipsViews()[0]->closeAction();
    EXPECT_TRUE(alerts.isEmpty());
    EXPECT_FALSE(m->indexSuperimposeState());
    EXPECT_TRUE(m->toolBar()->arrSuperimposeItems().isEmpty());
    EXPECT_TRUE(m->timeChartView()->arrSuperimpose().isEmpty());
}

TEST_F(ChartMenu, TheFlipIsStoredPerSecurity)
{
    QVUserDataDBManager& db = QVUserDataDBManager::userDBManager();
    db.updateSuperImpose(QStringLiteral("00700.HK"), listOf({{"HSI.HK", "10006"}, {"00005.HK", "10000"}}), {}, {},
                         false, false, 0);
    auto m = make("00700.HK", "10000", 0);
    ASSERT_EQ(m->toolBar()->arrSuperimposeItems().size(), 2);
    // Taken before the flip, because making and laying out the chart may have drawn already; only
    // the difference counts.
    const int redraws = m->redrawCount();
    const bool delaying = m->updateChartsDelayer().isDelaying();
    m->_fsSuperimposeCoordsReverse();
    EXPECT_TRUE(m->timeChartView()->timeReverse());
    EXPECT_TRUE(m->toolBar()->chartReverState());
    EXPECT_EQ(m->redrawCount(), redraws) << "two superimposed: no redraw";
    EXPECT_EQ(m->updateChartsDelayer().isDelaying(), delaying);
    // Both start with the opposite of what is expected, so a read that fills neither of them
    // cannot pass the two checks below.
    bool timeReverse = false, kReverse = true;
    ASSERT_TRUE(db.selecSuperImpose(QStringLiteral("00700.HK"), nullptr, nullptr, nullptr, &timeReverse, &kReverse, 0));
    EXPECT_TRUE(timeReverse);
    EXPECT_FALSE(kReverse);
    EXPECT_EQ(storedTime(QStringLiteral("00700.HK"))->size(), 2) << "the list stays";
    // Another module of the same security starts flipped.
    auto again = make("00700.HK", "10000", 0);
    EXPECT_TRUE(again->timeChartView()->timeReverse());
    // On K-lines only the flag is stored.
    auto k = make("00700.HK", "10000", 2);
    // The K-line flag has its own place beside the time-sharing one. It was read as false above,
    // so the true below can only come from this flip.
    k->_fsSuperimposeCoordsReverse();
    ASSERT_TRUE(db.selecSuperImpose(QStringLiteral("00700.HK"), nullptr, nullptr, nullptr, &timeReverse, &kReverse, 2));
    EXPECT_TRUE(kReverse);
}

TEST_F(ChartMenu, TheFiveDayChartTakesTheFlipAndTheDoubleCoordinateSwitch)
{
    QVUserDataDBManager& db = QVUserDataDBManager::userDBManager();
    db.updateSuperImpose(QStringLiteral("00700.HK"), listOf({{"HSI.HK", "10006"}}), {}, {}, false, false, 1);
    auto m = make("00700.HK", "10000", 1);
    auto* five = qobject_cast<QVFiveDayTimeChart*>(m->fiveDayTimeChartView());
    ASSERT_TRUE(five);
    ASSERT_FALSE(five->timeReverse());
    m->_fsSuperimposeCoordsReverse();
    EXPECT_TRUE(five->timeReverse());
    EXPECT_TRUE(m->toolBar()->chartReverState());
    bool timeReverse = false;
    ASSERT_TRUE(db.selecSuperImpose(QStringLiteral("00700.HK"), nullptr, nullptr, nullptr, &timeReverse, nullptr, 1));
    EXPECT_TRUE(timeReverse);
    // The action is a toggle, so a second call has to bring the chart back and not just set the
    // flag again.
    m->_fsSuperimposeCoordsReverse();
    EXPECT_FALSE(five->timeReverse());

    // The double-coordinate tags follow their switch on the five-day chart too.
    for (const bool on : {false, true}) {
        // Writing the preference does not tell the chart, so the notification is called by hand
        // after it. Running off and then on shows that the chart follows the value in both
        // directions.
        QVPreferenceManager::setPreferenceValue(on, QStringLiteral("QVStockImposeTagsSwitch"));
        m->_superimposeTagsSwitchChanged();
        EXPECT_EQ(five->drawSuperimposeTags(), on);
    }
}

TEST_F(ChartMenu, PreIpoAndStoredSwitchesOfTheWrongType)
{
    auto m = make("00700.HK", "10000", 0);
    m->setIsPreIpo(true);
    m->showRightMenu(false);
    for (const char* t : {"指定品种叠加", "自动叠加对应大盘指数", "自动叠加对应行业指数", "自动叠加对应标的品种", "删除叠加品种"})
        EXPECT_FALSE(findAction(m->rightMenu(), QVLocalizedString(t))->isEnabled()) << t;
    auto k = make("00700.HK", "10000", 2);
    k->setIsPreIpo(true);
    k->showRightMenu(false);
    EXPECT_FALSE(findAction(k->rightMenu(), QStringLiteral("指定品种叠加"))->isEnabled());
    EXPECT_FALSE(findAction(k->rightMenu(), QStringLiteral("删除叠加品种"))->isEnabled());

    // A text holding the key's name, a list, a map without the keys and a number. Each must read
    // as all switches off, and the chart must still be made without legends.
    for (const QVariant& bad : {QVariant(QStringLiteral("IndexSuperimposeState")), QVariant(QVariantList{true, true}),
                                QVariant(QVariantMap{}), QVariant(7)}) {
        QVPreferenceManager::setPreferenceValue(bad, QStringLiteral("QVFSSuperImposeType"));
        auto w = make("00700.HK", "10000", 0);
        EXPECT_FALSE(w->indexSuperimposeState() || w->industrySuperimposeState() || w->relatedStockSuperimposeState());
        EXPECT_TRUE(w->toolBar()->arrSuperimposeItems().isEmpty());
    }
}

TEST_F(ChartMenu, TheTimeSharingListIsSharedWithTheFiveDayChartAndKeptPerSecurity)
{
    auto m = make("00700.HK", "10000", 0);
    click(*m, "指定品种叠加");
    QVStockSuperImposeWC* wc = m->existingSuperimposeWc();
    ASSERT_TRUE(wc);
    wc->stockItemChangedWithSearchItem(searchEntry("HSI.HK", "恒生指数", "10006"));
    wc->stockItemChangedWithSearchItem(searchEntry("00005.HK", "汇丰控股", "10000"));
    // The order of picking is kept. It decides which legend is which below, and which stock a row
    // number in the picker means.
    EXPECT_EQ(codes(m->timeChartView()->arrSuperimpose()), QStringList({"HSI.HK", "00005.HK"}));
    ASSERT_EQ(m->toolBar()->arrSuperimposeTipsViews().size(), 2);
    EXPECT_EQ(m->toolBar()->arrSuperimposeTipsViews()[1]->lblName()->text(), u"[汇丰控股]");
    m->setChartViewType(1);
    // Time-sharing and five-day use one list, so changing the type keeps both stocks, unlike the
    // K-line types, which have a list each.
    EXPECT_EQ(codes(m->driver().currentSuperimpose()), QStringList({"HSI.HK", "00005.HK"}));
    EXPECT_EQ(wc->chartType(), 1) << "the open picker follows the chart type";
    // Deleting in the picker stores the rest.
    wc->deleteStockAtRow(0);
    // Row 0 was HSI.HK, so the second pick remains and moves up to row 0. The next deletion of row
    // 0 therefore empties the list.
    EXPECT_EQ(codes(m->driver().currentSuperimpose()), QStringList({"00005.HK"}));
    EXPECT_EQ(storedTime(QStringLiteral("00700.HK"))->size(), 1);
    // Another security has its own (empty) list.
    auto other = make("AAPL", "20000", 0);
    EXPECT_TRUE(other->toolBar()->arrSuperimposeItems().isEmpty());
    // The last one deleted: the time-sharing list goes.
    wc->deleteStockAtRow(0);
    EXPECT_FALSE(storedTime(QStringLiteral("00700.HK")));
    EXPECT_TRUE(m->toolBar()->arrSuperimposeItems().isEmpty());
}

TEST_F(ChartMenu, ASecondPickWhileTheFirstIsAskedIsAskedAfterItsAnswer)
{
    auto k = make("00700.HK", "10000", 2);
    click(*k, "指定品种叠加");
    QVStockSuperImposeWC* wc = k->existingSuperimposeWc();
    ASSERT_TRUE(wc);
    port->sent.clear();
    wc->stockItemChangedWithSearchItem(searchEntry("HSI.HK", "恒生指数", "10006"));
    wc->stockItemChangedWithSearchItem(searchEntry("AAPL", "苹果", "20000"));
    // The pass of the second pick stops at the first, still unanswered.
    EXPECT_EQ(port->sent, QStringList{QStringLiteral("HSI.HK/2/0")});
    // The answer is passed in as the driver's own request handler would pass it, with the address
    // of that handler as the sender. Only now does the driver go on to the next stock without
    // data, which is AAPL.
    k->driver().chartDataHandlerDidReceiveKLineData(&k->driver().reqHandle(), someBars(30), QStringLiteral("HSI.HK"), false);
    EXPECT_EQ(port->sent, QStringList({QStringLiteral("HSI.HK/2/0"), QStringLiteral("AAPL/2/0")}));
    // Its answer asks nothing more; neither does a second answer of the first.
    k->driver().chartDataHandlerDidReceiveKLineData(&k->driver().reqHandle(), someBars(30), QStringLiteral("AAPL"), false);
    k->driver().chartDataHandlerDidReceiveKLineData(&k->driver().reqHandle(), someBars(30), QStringLiteral("HSI.HK"), false);
    // The late repeat for HSI.HK must not start another pass over the list, otherwise a request
    // would be added for each repeated answer.
    EXPECT_EQ(port->sent.size(), 2);
}

// The overlay bar's menus offer the main indicators the selector bar offers, in the fixed order,
// then "关闭全部": an indicator the user switched off in the list sheet is not offered there either.
TEST_F(ChartMenu, TheOverlayBarsMenusOfferWhatTheSelectorBarOffers)
{
    // A list of pairs, indicator type and whether it is on. The loop rewrites the pairs of 1001
    // and 1005 in place and leaves the order alone, so what is missing from the menus later is due
    // to the switch only.
    QVariantList order = KLineCommon::defaultTechIdxesTabArr();
    for (QVariant& pair : order)
        if (const qint64 type = pair.toList().value(0).toLongLong(); type == 1001 || type == 1005)
            pair = QVariantList{qlonglong(type), false};
    QVPreferenceManager::setPreferenceValue(order, QString::fromLatin1(QVPreferenceManager::kKLineTechIdxCurrentTypes));
    // Must be installed before the chart is made: the hook is what gives the view a selector bar,
    // whose offer the overlay bar's menus are compared with.
    qv::ChartModuleServices::current().makeSelectorBar = [](QWidget* parent, qint64 type) -> QWidget* {
        return new QVTechIdxMenuView(type, dynamic_cast<QVTechIdxMenuViewDelegate*>(parent), parent);
    };
    auto k = make("00700.HK", "10000", 2);
    QVTechIdxOverlayBar* bar = k->techIdxOverBar();
    ASSERT_TRUE(bar);
    // The four main indicators still switched on, in their order, then -1 for the entry that
    // closes all. The two switched off must be absent, not just disabled.
    const QList<qint64> offered{1000, 1002, 1003, 1004, -1};
    EXPECT_EQ(bar->techIdxTipsGetAllTypes(nullptr), std::optional<QList<qint64>>(offered)) << "the rows' menus";
    bar->btnTechNamAction();
    QList<qint64> items;
    // Separators carry no type and would read as 0, so they are left out before the comparison.
    for (QAction* a : bar->techTypeMenu()->actions())
        if (!a->isSeparator())
            items << a->data().toLongLong();
    bar->techTypeMenu()->close();
    EXPECT_EQ(items, offered) << "the 指标 menu";
}

} // namespace chartmenutest
