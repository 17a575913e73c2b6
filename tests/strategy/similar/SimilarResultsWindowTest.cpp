// The pattern results window: its selectors and their stored choices, saving a pattern, the rows
// with their ticks and choices, the tabs, closing; offscreen in both skins, and live against the
// back end's pattern job and quote details.
#include "models/chart/KLineChartRecordEntity.h"
#include "core/base/QVNotificationCenter.h"
#include "data/entitlement/EntitlementServices.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/theme/QVSkinThemeManager.h"
#include "strategy/similar/CustomInputWC.h"
#include "strategy/similar/QVKSimilarListWC.h"
#include "strategy/similar/QVMyKlinePatternVC.h"
#include "tests/data/MemberBackendFixture.h"
#include "tests/support/RequestBudgetCheck.h"
#include "tests/support/WidgetProbe.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVTipsButton.h"
#include "ui/table/QVCustomHeaderCell.h"

#include <QApplication>
#include <QCheckBox>
#include <QScreen>
#include <QHeaderView>
#include <QJsonArray>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Both fixtures name this account to the preference manager, so stored choices and patterns are
// read and written under one known account.
const char* const kResultsAccount = "70000346";

// Gives each test an empty set of stored choices under a fixed account and puts the skin back
// afterwards. The preference manager and the skin manager are shared by the whole process, so
// anything left in them would reach the next test.
class SimilarResultsWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        QVPreferenceManager::setCurrentAccountProvider([] { return QString::fromLatin1(kResultsAccount); });
        clearPrefs();
    }
    void TearDown() override
    {
        // Cleared while the account provider is still set, so the removal runs under the same
        // account as the test's own writes.
        clearPrefs();
        QVPreferenceManager::setCurrentAccountProvider({});
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(m_skin);
    }
    static void clearPrefs()
    {
        // The selectors' stored choices and the saved patterns. A further key that the window
        // stores has to be added here, or its value carries over from one test to the next.
        for (const QString& key : {QVKSimilarListWC::kSelTimeIdxKey, QVKSimilarListWC::kSelTimeCustomKey,
                                   QVKSimilarListWC::kSelPeriodIdxKey, QString::fromLatin1(QVKPatternStore::kPreferenceKey)})
            QVPreferenceManager::removePreferenceValueByKey(key);
    }
    // A window whose quote requests are counted, not sent.
    struct Window {
        // Built before the counters, which is harmless because the callbacks that touch them are
        // installed in the constructor's body, when every member is ready.
        QVKSimilarListWC wc;
        int detailRequests = 0;
        int picks = 0;
        Window()
        {
            // The callbacks capture this object's address, so a Window has to stay where it was
            // built and must not be copied or moved.
            wc.list().setSender([this](int, const google::protobuf::Message&, const QString&) { ++detailRequests; });
            wc.list().setCanReadLv2([] { return false; });
            // Stands in for the pick that a changed selector asks for; the count tells the tests
            // whether a choice led to a new pick.
            wc.setReqChooseKlineBlock([this] { ++picks; });
        }
    };
    // Makes n results whose values follow from the index, so a test can name the code, order and
    // colour it expects. The degree falls by 0.01 a row, from 0.9 to 0.89 and on, so the rows
    // arrive already sorted from best to worst.
    static SimilarFormatRows rows(int n)
    {
        SimilarFormatRows out;
        for (int i = 0; i < n; ++i) {
            auto r = std::make_shared<SimilarFormatModel>();
            // The number is padded to five digits and starts at one: index 0 gives 00001.HK and
            // index 5 gives 00006.HK.
            r->setSecurityCode(QStringLiteral("%1.HK").arg(i + 1, 5, 10, QChar('0')));
            r->setName(QStringLiteral("R%1").arg(i));
            r->setDataType("10000");
            r->matchingDegree = QString::number(0.9 - i * 0.01);
            // Even indexes rise and odd ones fall, so the first two results are enough to check
            // both colours.
            r->setHighAndLowLimited(i % 2 ? "-1.5" : "2.5");
            out << r;
        }
        return out;
    }
    // The map of one pattern as the store keeps it. The count under req matters: a pattern without
    // it is refused when it is chosen.
    static QVariantMap storedPattern(const QString& name, const QString& sid)
    {
        return {{"kline", QVariantMap{{"c", QVariantList{"1", "2"}}}},
                {"req", QVariantMap{{"count", "2"}, {"stockCode", "00700.HK"}, {"stockType", "10000"}}},
                {"patternName", name},
                {"sid", sid}};
    }

    // Read when the fixture object is built, before SetUp and the test body can switch the skin;
    // googletest builds a new object for each test.
    int m_skin = QVSkinThemeManager::shareSkinManager().skinID();
};

} // namespace

TEST_F(SimilarResultsWindow, SelectorsStartFromTheStoredChoices)
{
    {
        // The inner scope ends this window before the preferences are written, so the second
        // window below is the one that reads them at its construction.
        Window w;
        EXPECT_EQ(w.wc.windowTitle(), "形态选股");
        EXPECT_EQ(w.wc.selTimeMenu()->selectItem()->title(), "最新");
        EXPECT_EQ(w.wc.selPeriodMenu()->selectItem()->title(), "标的所属市场股票");
        EXPECT_EQ(w.wc.currentSelTime(), "0");
        EXPECT_EQ(w.wc.currentSelPeriod(), "STOCK");
        EXPECT_EQ(w.wc.lblNoData()->text(), "您还没有执行选股");
        EXPECT_EQ(w.wc.tableView()->model()->rowCount(), 0);
        // The title counts the results, so it shows zero before any pick.
        EXPECT_EQ(w.wc.tableView()->model()->headerData(1, Qt::Horizontal).toString(), "股票名称(0只)");
        const QStringList titles{"最新", "1天前", "5天前", "20天前", "60天前", "自定义"};
        for (int i = 0; i < titles.size(); ++i)
            EXPECT_EQ(QVKSimilarListWC::selTimeItems()[i].title(), titles[i]);
    }
    // Index 5 is the last of the six titles, the custom one. It needs the day count stored beside
    // it, here 10, while index 2 of the market selector stands for HK.
    QVPreferenceManager::setPreferenceValue(5, QVKSimilarListWC::kSelTimeIdxKey);
    QVPreferenceManager::setPreferenceValue(10, QVKSimilarListWC::kSelTimeCustomKey);
    QVPreferenceManager::setPreferenceValue(2, QVKSimilarListWC::kSelPeriodIdxKey);
    Window w;
    // With a custom day count the menu shows the count itself, not the title of the custom item.
    EXPECT_EQ(w.wc.selTimeMenu()->menuTitle(), "10天前");
    EXPECT_EQ(w.wc.currentSelTime(), "10");
    EXPECT_EQ(w.wc.currentSelPeriod(), "HK");
    // The column's title depends on the chosen day: with 10 days it speaks of the change since
    // selection, with one day ago of today's change, as the next test checks.
    EXPECT_EQ(w.wc.tableView()->model()->headerData(3, Qt::Horizontal).toString(), "入选至今涨幅");
}

TEST_F(SimilarResultsWindow, CustomDayInputAndPresetChoicesPickAgainAndAreStored)
{
    Window w;
    // Captured by reference, so resetting it later turns the same input from an answer of 15 into
    // a cancel.
    std::optional<int> answer = 15;
    w.wc.setDayInput([&] { return answer; });
    w.wc.chooseSelTimeItem(QVKSimilarListWC::kCustomDayIndex);
    EXPECT_EQ(w.wc.selTimeMenu()->menuTitle(), "15天前");
    EXPECT_EQ(w.wc.currentSelTime(), "15");
    // The index and the day count are stored under separate keys; a new window needs both to
    // restore a custom choice.
    EXPECT_EQ(QVPreferenceManager::getPreferenceValueByKey(QVKSimilarListWC::kSelTimeIdxKey).toInt(), 5);
    EXPECT_EQ(QVPreferenceManager::getPreferenceValueByKey(QVKSimilarListWC::kSelTimeCustomKey).toInt(), 15);
    EXPECT_EQ(w.picks, 1);
    EXPECT_EQ(w.wc.tableView()->model()->headerData(4, Qt::Horizontal).toString(), "入选后最高涨幅");

    // A preset after a custom day count forgets it.
    w.wc.chooseSelTimeItem(3);
    EXPECT_EQ(w.wc.currentSelTime(), "20");
    // The key is removed, not set to zero, so a count of 15 cannot come back with a later custom
    // index.
    EXPECT_FALSE(QVPreferenceManager::getPreferenceValueByKey(QVKSimilarListWC::kSelTimeCustomKey).isValid());
    EXPECT_EQ(QVPreferenceManager::getPreferenceValueByKey(QVKSimilarListWC::kSelTimeIdxKey).toInt(), 3);
    EXPECT_EQ(w.picks, 2);

    // Cancelling the day input returns to the preset and picks nothing.
    answer.reset();
    w.wc.chooseSelTimeItem(QVKSimilarListWC::kCustomDayIndex);
    // The menu had already moved to the custom item when the input opened, so a cancel has to put
    // the selection back on 20 days as well as leave the value alone.
    EXPECT_EQ(w.wc.selTimeMenu()->selectItem()->itemID(), "20");
    EXPECT_EQ(w.wc.currentSelTime(), "20");
    EXPECT_EQ(w.picks, 2);
    w.wc.chooseSelTimeItem(1);
    // One day ago goes with today's change; the since-selection title came with the 15 days above.
    EXPECT_EQ(w.wc.tableView()->model()->headerData(3, Qt::Horizontal).toString(), "今日涨幅");

    // Only the custom item may be chosen again while it is selected.
    EXPECT_EQ(w.wc.dropMenuShouldRepeatSelect(w.wc.selTimeMenu(), QVKSimilarListWC::selTimeItems()[5]), true);
    EXPECT_EQ(w.wc.dropMenuShouldRepeatSelect(w.wc.selPeriodMenu(), QVKSimilarListWC::selPeriodItems()[2]), false);
    w.wc.chooseSelPeriodItem(4);
    EXPECT_EQ(w.wc.currentSelPeriod(), "CN");
    EXPECT_EQ(QVPreferenceManager::getPreferenceValueByKey(QVKSimilarListWC::kSelPeriodIdxKey).toInt(), 4);
    // Four picks in all: the 15 days, the 20 days, one day ago and the market. The cancelled input
    // and the two questions about repeating a choice add none.
    EXPECT_EQ(w.picks, 4);
}

TEST_F(SimilarResultsWindow, SavingStopsAtAHundredAndReplacesTheEditedPattern)
{
    // The cases fit a limit of 20 units, with two for a Chinese character and one for a Latin
    // letter: ten characters make 20 and pass, the same ten and an "a" make 21 and fail. The empty
    // name passes.
    const struct {
        const char* name;
        bool valid;
    } names[] = {{"一二三四五六七八九十", true}, {"abcdefghijabcdefghij", true}, {"一二三四五六七八九十壹", false},
                 {"一二三四五六七八九十a", false}, {"", true}};
    for (const auto& n : names)
        EXPECT_EQ(QVKSimilarListWC::isValidPatternName(QString::fromUtf8(n.name)), n.valid) << n.name;

    Window w;
    QStringList alerts;
    QStringList prefills;
    QList<QStringList> saved;
    w.wc.setAlert([&](const QString& title, const QString& text) { alerts << title + "/" + text; });
    // Records the name offered in the input and always answers with the same new one, so a list
    // that stays empty proves that the user was never asked.
    w.wc.setNameInput([&](const QString& prefill) -> std::optional<QString> {
        prefills << prefill;
        return QStringLiteral("新形态");
    });
    // Reports success without writing to the store, which therefore keeps its 99 patterns through
    // all the saves below.
    w.wc.setSavePatternBlock([&](const QVStockItem& stock, const QString& name, const QString& sid) {
        saved << QStringList{stock.securityCode(), name, sid};
        return true;
    });
    // Name and sid both equal the index, so a single digit later identifies the pattern that was
    // touched.
    QVariantList full;
    for (int i = 0; i < 100; ++i)
        full << storedPattern(QString::number(i), QString::number(i));
    QVKPatternStore::setPatterns(full);
    w.wc.clickBtnSave();
    EXPECT_EQ(alerts, (QStringList{"提示/最多保存100个形态"}));
    // The limit is checked before the name is asked for; otherwise the user would type a name that
    // cannot be kept.
    EXPECT_TRUE(prefills.isEmpty());

    // One below the limit, 99 patterns with the sids 0 to 98, so a save goes through again.
    full.removeLast();
    QVKPatternStore::setPatterns(full);
    w.wc.setStockOrigin(QVStockItem::itemWithCode("00700.HK", QString(), "10000"));
    w.wc.clickBtnSave();
    ASSERT_EQ(saved.size(), 1);
    // An empty sid asks for a new pattern; a filled one names the pattern to replace.
    EXPECT_EQ(saved[0], (QStringList{"00700.HK", "新形态", ""}));

    // A saved pattern double-clicked on the second tab: edit state, its name offered and its
    // identity passed when saving again.
    QList<QString> repicked;
    w.wc.setReqForMyPatternSelBlock([&](const QVKPatternItem& item) { repicked << item.sid; });
    w.wc.resize(560, 640);
    w.wc.openWithTab(1);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.wc));
    QVMyKlinePatternVC* mine = w.wc.myPatternVc();
    ASSERT_TRUE(mine && mine->isVisible());
    EXPECT_TRUE(w.wc.contentBgView()->isHidden());
    ASSERT_EQ(mine->arrDatas().size(), 99);
    // The cells are placed some time after the tab is shown. Once the second cell lies exactly one
    // row height down, the layout is done and the double click meets the right row.
    ASSERT_TRUE(QTest::qWaitFor([&] { return mine->cellAt(1) && mine->cellAt(1)->y() == QVMyKlinePatternVC::kRowHeight; }, qvtest::deadlineMs(5000)));
    QTest::mouseDClick(mine->cellAt(1), Qt::LeftButton, {}, QPoint(300, 60));
    // The list keeps the order of the store, so row 1 is the pattern with the sid 1, and choosing
    // it starts its pick again.
    EXPECT_EQ(repicked, (QList<QString>{"1"}));
    EXPECT_TRUE(w.wc.isEditState());
    w.wc.clickBtnSave();
    // In the edit state the old name is offered, so that replacing a pattern can keep it.
    EXPECT_EQ(prefills.last(), "1");
    ASSERT_EQ(saved.size(), 2);
    EXPECT_EQ(saved[1][2], "1") << "the edited pattern is replaced";
    EXPECT_EQ(mine->selectedRow(), 0) << "the saved pattern is chosen";

    // Picking another stock ends the edit state: the next save adds a pattern.
    w.wc.setStockOrigin(QVStockItem::itemWithCode("00005.HK", QString(), "10000"));
    // The sid belongs to the earlier pattern; kept across a change of stock, it would make the
    // next save overwrite that pattern.
    EXPECT_FALSE(w.wc.isEditState());
    w.wc.clickBtnSave();
    EXPECT_EQ(saved.last()[2], "");
    // A pattern without a bar count is not taken.
    QVKPatternItem noCount = mine->arrDatas()[2];
    // A copy loses its count, so the list itself stays whole. The choice must then be refused
    // entirely: no edit state and no further pick.
    noCount.matchingCount.clear();
    w.wc.choosePattern(noCount);
    EXPECT_FALSE(w.wc.isEditState());
    EXPECT_EQ(repicked.size(), 1);
    // The help tip follows the tab.
    EXPECT_EQ(w.wc.tipsButton()->text(), "若选股形态源日期超过两年，请手动定位至具体日期查看形态源");
    w.wc.switchWithTab(0);
    EXPECT_TRUE(w.wc.tipsButton()->text().startsWith("瑞曦汇利用大数据"));
    EXPECT_FALSE(mine->isVisible());
}

TEST_F(SimilarResultsWindow, TheGroupPopupOpensAtTheMainWindowsTopRight)
{
    Window w;
    // A plain window takes the place of the group popup, so its position can be read without the
    // real popup's content.
    QWidget popup;
    popup.resize(300, 400);
    int popped = 0;
    w.wc.setAddToWatchlist([&](const QList<QVStockItem>&) { ++popped; });
    w.wc.setGroupPopupWindow([&] { return &popup; });
    // The right edge lies at 100 + 1400 = 1500, so a popup 300 wide starts at 1500 - 300 = 1200;
    // its top is 50 + 126 = 176.
    w.wc.setMainWindowFrame([] { return QRect(100, 50, 1400, 900); });
    w.wc.setStockOrigin(QVStockItem::itemWithCode("00700.HK", "源", "10000"));
    w.wc.reloadData(rows(3));
    w.wc.addZxClick();
    EXPECT_EQ(popped, 0) << "nothing ticked";
    w.wc.list().setTicked(2, true);
    w.wc.addZxClick();
    EXPECT_EQ(popped, 1);
    // Its size kept, its right edge on the main window's, its top 126 below the main window's.
    EXPECT_EQ(popup.pos(), QPoint(1200, 176));
    EXPECT_EQ(popup.size(), QSize(300, 400));
}

TEST_F(SimilarResultsWindow, RowsTicksChoicesAndClosingInBothSkins)
{
    QVSkinThemeManager& skins = QVSkinThemeManager::shareSkinManager();
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        skins.switchThemeStyleByID(skin);
        const QString tag = skin == QVSkinThemeManager::kWhiteSkinID ? QStringLiteral("white") : QStringLiteral("dark");
        Window w;
        QList<QString> chosen;
        QList<QStringList> added;
        int closed = 0;
        w.wc.setSelBlock([&](const SimilarFormatModel& row) { chosen << row.securityCode(); });
        w.wc.setAddToWatchlist([&](const QList<QVStockItem>& stocks) {
            QStringList codes;
            for (const auto& s : stocks)
                codes << s.securityCode();
            added << codes;
        });
        w.wc.setCloseBlock([&] { ++closed; });
        w.wc.resize(560, 640);
        w.wc.openWithTab(0);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.wc));
        EXPECT_EQ(w.detailRequests, 0) << "nothing to ask for before a pick";

        // A pick without results: the source row alone.
        w.wc.setStockOrigin(QVStockItem::itemWithCode("00700.HK", "源", "10000"));
        // An empty answer is not the same as no pick at all: the hint changes from not having
        // picked to nothing matching, and the source row is still listed and has its quote asked
        // for.
        w.wc.reloadData({});
        EXPECT_EQ(w.wc.tableView()->model()->rowCount(), 1);
        EXPECT_FALSE(w.wc.lblNoData()->isHidden());
        EXPECT_EQ(w.wc.lblNoData()->text(), "暂无符合条件的标的");
        EXPECT_EQ(w.detailRequests, 1);

        w.wc.reloadData(rows(6));
        EXPECT_EQ(w.detailRequests, 2) << "one batch for the source row and six results";
        // The source row takes table row 0, so six results make seven rows, while the title counts
        // the six alone.
        EXPECT_EQ(w.wc.tableView()->model()->rowCount(), 7);
        EXPECT_TRUE(w.wc.lblNoData()->isHidden());
        EXPECT_EQ(w.wc.tableView()->model()->headerData(1, Qt::Horizontal).toString(), "股票名称(6只)");
        EXPECT_EQ(w.wc.tableView()->model()->index(0, 2).data().toString(), "形态源");
        // Showing the results tab again asks for nothing while it is already shown.
        w.wc.openWithTab(0);
        EXPECT_EQ(w.detailRequests, 2);

        // Ticks: the box of row 2 by a click, then all, then none.
        QVTableView* table = w.wc.tableView();
        // Because of the source row, table row r shows arrData()[r - 1]: the box in row 2 belongs
        // to arrData()[1], which is 00002.HK.
        const QRect box = table->visualRect(table->model()->index(2, 0));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, box.center());
        EXPECT_EQ(w.wc.arrData()[1]->selState, 1);
        EXPECT_TRUE(chosen.isEmpty()) << "a tick does not choose the row";
        w.wc.addZxClick();
        EXPECT_EQ(added, (QList<QStringList>{{"00002.HK"}}));
        w.wc.selectAllClick();
        EXPECT_TRUE(w.wc.btnSelectAll()->isChecked());
        // Selecting all includes the source row, which is held apart from arrData() and could be
        // missed by a loop over the results.
        EXPECT_EQ(w.wc.list().origin()->selState, 1);
        w.wc.selectAllClick();
        EXPECT_FALSE(w.wc.list().anyTicked());
        w.wc.addZxClick();
        EXPECT_EQ(added.size(), 1) << "nothing ticked, nothing added";

        // Choosing rows: the source row opens without moving the chosen look; a result takes it.
        const QRect nameOfLast = table->visualRect(table->model()->index(6, 1));
        // Clicked in the name column, since a click in column 0 would only change the tick.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, nameOfLast.center());
        w.wc.chooseRow(0);
        EXPECT_EQ(chosen, (QList<QString>{"00006.HK", "00700.HK"}));
        // The source row was chosen last, yet the chosen look stays on row 6: choosing row 0
        // reports its stock and leaves the selected row alone.
        EXPECT_EQ(w.wc.selectRow(), 6);
        w.wc.chooseRow(1);
        EXPECT_EQ(w.wc.selectRow(), 1);
        EXPECT_TRUE(table->rowViewAtRow(1)->isChoosed());
        EXPECT_FALSE(table->rowViewAtRow(6)->isChoosed());

        // Lets pending repaints run, so the picture shows the rows as they are after the last
        // choice.
        QApplication::processEvents();
        const QImage shot = qvtest::saveShot(w.wc, QStringLiteral("similar_results_%1.png").arg(tag));
        const QRect rowsArea = table->geometry().translated(w.wc.contentBgView()->pos());
        // visualRect answers in viewport coordinates. The picture is of the whole window, so the
        // viewport's offset in the table, the table's in the content area and that area's in the
        // window are all added.
        const QRect sourceRow = table->visualRect(table->model()->index(0, 2)).translated(rowsArea.topLeft() + table->viewport()->pos());
        // Text is antialiased and covers little of its cell, so the check counts near matches and
        // asks for more than five, not for one exact pixel.
        EXPECT_GT(qvtest::countColor(shot, sourceRow, qv::skinColor("kTheme_btnc_h"), 40), 5)
            << "the source row in the highlight colour, " << tag.toStdString();
        // Table row 1 holds the first result with 2.5 and row 2 the second with -1.5, hence the
        // rise and the fall colour.
        const QRect riseCell = table->visualRect(table->model()->index(1, 3)).translated(rowsArea.topLeft() + table->viewport()->pos());
        const QRect fallCell = table->visualRect(table->model()->index(2, 3)).translated(rowsArea.topLeft() + table->viewport()->pos());
        EXPECT_GT(qvtest::countColor(shot, riseCell, qv::skinColor("kTheme_main_rise"), 40), 5) << tag.toStdString();
        EXPECT_GT(qvtest::countColor(shot, fallCell, qv::skinColor("kTheme_main_fall"), 40), 5) << tag.toStdString();
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(w.wc.width() - 4, w.wc.height() - 4), qv::skinColor("kTheme_pop_bg")))
            << tag.toStdString();

        // Closing empties the results and keeps the source row; the close block runs.
        w.wc.close();
        EXPECT_EQ(closed, 1);
        EXPECT_TRUE(w.wc.arrData().isEmpty());
        EXPECT_EQ(w.wc.tableView()->model()->rowCount(), 1);
        // The chart's note that its pattern range was closed closes a shown window.
        w.wc.openWithTab(0);
        // The window listens to this notification by itself; closing through it has to run the
        // close block too, which brings the count to two.
        QVNotificationCenter::defaultCenter().postNotification(QVKSimilarListWC::kCloseNotify);
        EXPECT_FALSE(w.wc.isVisible());
        EXPECT_EQ(closed, 2);
    }
}

namespace {

// The poll's timer stepped by the test: ticks only when told.
struct SteppedTicker {
    // The callback that the handler passes when it starts the timer. The test calls it by hand, so
    // no real time passes between two polls.
    std::function<void()> tick;
    // Two flags, because a stopped timer still exists: stopping clears running and leaves made
    // set.
    bool running = false, made = false;
    QVKSimilarFormatHandler::Ticker ticker()
    {
        // In order: start, stop, resume with an immediate tick, and whether a timer was made. They
        // capture this object, so it must outlive the handler. Resume relies on an earlier start,
        // since calling an empty std::function throws.
        return {[this](int, std::function<void()> t) { tick = std::move(t), running = true, made = true; },
                [this] { running = false; },
                [this] {
                    // Resuming a running timer does nothing; a second immediate tick would send
                    // one poll too many.
                    if (running)
                        return;
                    running = true;
                    tick();
                },
                [this] { return made; }};
    }
};

// A progress view without a window. It remembers whether it is shown and keeps every value it
// gets, and drops the cancel block because this test never cancels.
struct CountedProgress : QVKSimilarProgressView {
    // Grows by one with each progress answer, which the live test uses as the sign that an answer
    // has arrived.
    QList<double> progress;
    bool visible = false;
    void showInFront() override { visible = true; }
    void close() override { visible = false; }
    bool isVisible() const override { return visible; }
    void setProgress(double p) override { progress << p; }
    void stopAnimation() override {}
    void setCancelBlock(std::function<void()>) override {}
};

class SimilarResultsLive : public membertest::BackendFixture {
protected:
    void SetUp() override
    {
        // The base comes first, because the back end's address is read just below.
        membertest::BackendFixture::SetUp();
        savedHost = qv::entitlementServices().smartTrackingHostUrl;
        const QString host = backend.httpsBaseUrl();
        // The host is captured by value: the function is kept in shared services and may be called
        // long after SetUp has returned.
        qv::entitlementServices().smartTrackingHostUrl = [host] { return host; };
        session = std::make_unique<httptest::FakeSession>(QStringLiteral("sid-member"));
        connectSockets();
        QVPreferenceManager::setCurrentAccountProvider([] { return QString::fromLatin1(kResultsAccount); });
    }
    void TearDown() override
    {
        // The checks put questions to the back end, so they are left out if it never came up, and
        // they run before the base's TearDown.
        if (backend.isRunning()) {
            EXPECT_EQ(backend.controlGet(QStringLiteral("/socket/unhandled")).value(u"unhandled").toArray(), QJsonArray());
            EXPECT_REQUESTS_WITHIN_BUDGET(backend);
        }
        QVPreferenceManager::setCurrentAccountProvider({});
        // The entitlement services are shared by the process; with this host left in place, later
        // tests would call a back end that is gone.
        qv::entitlementServices().smartTrackingHostUrl = savedHost;
        session.reset();
        membertest::BackendFixture::TearDown();
    }
    // Counted back from today, so the range stays equally recent on whatever day the test runs.
    static QString daysAgo(int days) { return QDate::currentDate().addDays(-days).toString(QStringLiteral("yyyyMMdd")); }

    std::function<QString()> savedHost;
    std::unique_ptr<httptest::FakeSession> session;
};

} // namespace

TEST_F(SimilarResultsLive, APickShowsItsRowsWithTheirQuoteDetails)
{
    QVSkinThemeManager& skins = QVSkinThemeManager::shareSkinManager();
    const int savedSkin = skins.skinID();
    skins.switchThemeStyleByID(QVSkinThemeManager::kDarkSkinID);
    QVKSimilarListWC window;
    window.list().setCanReadLv2([] { return false; });
    CountedProgress progress;
    // The window, the progress view and this clock are all declared before the handler, which
    // borrows them and so is destroyed first.
    SteppedTicker clock;
    QVKSimilarFormatHandler handler;
    handler.setTicker(clock.ticker());
    handler.setProgressViewFactory([&] { return &progress; });
    handler.setResultsWindowFactory([&] { return &window; });
    handler.setMainWindowFrame([] { return QRectF(100, 50, 1400, 900); });
    QList<std::shared_ptr<QVChartRecord>> bars;
    for (int i = 0; i < 20; ++i) {
        auto b = std::make_shared<KLineChartRecordEntity>();
        // The prices repeat 10, 11, 12 over the 20 bars, so the pattern is not a flat line.
        b->price = QString::number(10 + i % 3);
        bars << b;
    }
    handler.beginPickStock(QVStockItem(QStringLiteral("00700.HK"), QString(), QStringLiteral("10000")), daysAgo(60),
                           daysAgo(30), bars, {}, {}, {});
    // Each tick once the previous answer is in, until the job has its results.
    for (int step = 0; step < 6 && handler.isPolling(); ++step) {
        // Taken before the wait, which then ends on either outcome: a further progress value, or
        // the end of polling when the results are in.
        const qsizetype before = progress.progress.size();
        ASSERT_TRUE(membertest::waitFor([&] { return progress.progress.size() > before || !handler.isPolling(); }))
            << backend.control(QStringLiteral("/https/count"), {{"path", QVKSimilarFormatHandler::kPickPath}}).value(u"count").toInt()
            << " progress " << progress.progress.size();
        // The answer may just have ended the job; a tick after that would poll for a pick that is
        // over.
        if (handler.isPolling())
            clock.tick();
    }
    ASSERT_FALSE(handler.isPolling());
    // Must hold before the details are checked, because std::all_of is true for an empty list and
    // would let the wait below pass without a single quote.
    ASSERT_FALSE(window.arrData().isEmpty());
    EXPECT_EQ(window.tableView()->model()->rowCount(), window.arrData().size() + 1);
    EXPECT_EQ(window.tableView()->model()->index(0, 2).data().toString(), "形态源");
    // The window opens on the results, right-aligned with the main window, its bottom edge 28
    // points above the main window's.
    ASSERT_TRUE(membertest::waitFor([&] { return window.isVisible(); }));
    // A window of 560 by 640 would stand at x = 1500 - 560 = 940 and y = 950 - 640 - 28 = 282.
    EXPECT_EQ(window.pos(), QPoint(100 + 1400 - window.width(), 50 + 900 - window.height() - 28));

    // Quote details for the source row and every result, in batches of at most 60.
    const int batches = int((window.arrData().size() + 1 + 59) / 60);
    ASSERT_TRUE(membertest::waitFor([&] { return !window.list().origin()->highAndLowLimited().isEmpty(); }));
    ASSERT_TRUE(membertest::waitFor([&] {
        return std::all_of(window.arrData().cbegin(), window.arrData().cend(),
                           [](const auto& r) { return !r->totalMarketCap().isEmpty(); });
    }));
    const QJsonArray details = requests(QVKSimilarResultsList::kDetailRequest);
    // The count is rounded up with the source row included: 59 results give (59 + 1 + 59) / 60 = 1
    // batch, 60 results give 120 / 60 = 2.
    EXPECT_EQ(details.size(), batches) << "asked once per batch, not again when the window opened";
    const QImage shot = qvtest::saveShot(window, QStringLiteral("similar_results_live.png"));
    EXPECT_TRUE(qvtest::colorAt(shot, QPoint(window.width() - 4, window.height() - 4), qv::skinColor("kTheme_pop_bg")));
    skins.switchThemeStyleByID(savedSkin);
}

TEST_F(SimilarResultsWindow, HeaderCellsCarryTheTitlesAndOneSortArrowInTheSkinsColours)
{
    QVSkinThemeManager& skins = QVSkinThemeManager::shareSkinManager();
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        skins.switchThemeStyleByID(skin);
        Window w;
        w.wc.resize(560, 640);
        w.wc.openWithTab(0);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.wc));
        w.wc.setStockOrigin(QVStockItem::itemWithCode("00700.HK", "源", "10000"));
        w.wc.reloadData(rows(6));
        for (int c = 0; c < QVKSimilarResultsList::kColumnCount; ++c) {
            QVCustomHeaderCell* cell = w.wc.headerCell(c);
            ASSERT_NE(cell, nullptr) << c;
            // The header draws cells of its own, apart from the model, so each title is compared
            // with the model's to show that the two agree.
            EXPECT_EQ(cell->title(), w.wc.tableView()->model()->headerData(c, Qt::Horizontal).toString()) << c;
            EXPECT_EQ(cell->arrowColor(), qv::skinColor("kTheme_btnc_sort"));
            EXPECT_EQ(cell->borderColor(), qv::skinColor("kTheme_f_main"));
        }
        EXPECT_EQ(w.wc.headerCell(QVKSimilarResultsList::kName)->title(), "股票名称(6只)");
        // The matching degree shows its arrow from the start, the others none.
        EXPECT_EQ(w.wc.headerCell(QVKSimilarResultsList::kMatchingDegree)->priority(), 0);
        // Priority 0 marks the column that the rows are sorted by, and with it the arrow; 1 means
        // no arrow.
        EXPECT_TRUE(w.wc.headerCell(QVKSimilarResultsList::kMatchingDegree)->ascending());
        EXPECT_EQ(w.wc.headerCell(QVKSimilarResultsList::kHighAndLowLimited)->priority(), 1);
        // A click on another column moves the arrow there; the mode's titles follow the selected day.
        QHeaderView* header = w.wc.tableView()->horizontalHeader();
        // Five pixels inside the section and at half its height, in the coordinates of the
        // header's viewport, which is also where the click is sent.
        const QPoint at(header->sectionViewportPosition(QVKSimilarResultsList::kHighAndLowLimited) + 5, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
        EXPECT_EQ(w.wc.headerCell(QVKSimilarResultsList::kHighAndLowLimited)->priority(), 0);
        // The old column has to give up its arrow, or two columns would both claim the order.
        EXPECT_EQ(w.wc.headerCell(QVKSimilarResultsList::kMatchingDegree)->priority(), 1);
        w.wc.chooseSelTimeItem(3);
        // Item 3 is 20 days ago, so both titles speak of the time since selection; the custom
        // cells must follow the model here as well.
        EXPECT_EQ(w.wc.headerCell(QVKSimilarResultsList::kHighAndLowLimited)->title(), "入选至今涨幅");
        EXPECT_EQ(w.wc.headerCell(QVKSimilarResultsList::kTotalMarketCap)->title(), "入选后最高涨幅");
    }
}

TEST_F(SimilarResultsWindow, StepsAsideWhileAnotherApplicationIsInFront)
{
    Window w;
    int closed = 0;
    w.wc.setCloseBlock([&] { ++closed; });
    w.wc.openWithTab(0);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.wc));
    // The slot is called directly, so the test does not depend on the desktop really moving the
    // focus.
    w.wc.applicationStateChanged(Qt::ApplicationInactive);
    // The qualified call asks the widget whether it is on the screen; the class's own isVisible
    // answers whether the window counts as open. While it steps aside the two differ.
    EXPECT_FALSE(w.wc.QWidget::isVisible());
    EXPECT_TRUE(w.wc.isVisible()) << "still open for its controller";
    // Stepping aside must not run the close block, since closing would also empty the results.
    EXPECT_EQ(closed, 0);
    w.wc.applicationStateChanged(Qt::ApplicationActive);
    EXPECT_TRUE(w.wc.QWidget::isVisible());

    // Closed while aside (a logout): it is cleaned and stays closed when the application returns.
    w.wc.applicationStateChanged(Qt::ApplicationInactive);
    w.wc.close();
    // The widget is already hidden at this point, so closing must not depend on its being on the
    // screen to run the close block.
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(w.wc.isVisible());
    w.wc.applicationStateChanged(Qt::ApplicationActive);
    EXPECT_FALSE(w.wc.QWidget::isVisible());
    // A window that was not open does not appear.
    w.wc.applicationStateChanged(Qt::ApplicationInactive);
    // The return shows a window again only if it was open when it stepped aside.
    w.wc.applicationStateChanged(Qt::ApplicationActive);
    EXPECT_FALSE(w.wc.QWidget::isVisible());
}

TEST_F(SimilarResultsWindow, ANewChartPatternOfTheSameStockIsSavedAsANewPattern)
{
    QVKPatternStore::setPatterns({storedPattern(QStringLiteral("旧形态"), QStringLiteral("00700.HK 1"))});
    // The test sets no save block, so a save ends in the pattern store, which is read at the end.
    QVKSimilarListWC window;
    window.list().setSender([](int, const google::protobuf::Message&, const QString&) {});
    QStringList names;
    window.setNameInput([&](const QString& prefill) -> std::optional<QString> {
        names << prefill;
        return QStringLiteral("新形态");
    });
    QVKSimilarFormatHandler handler;
    // Posts are swallowed and never answered: the test is about what starting a pick does to the
    // window, not about results.
    handler.setPoster([](const QString&, const QString&, const QJsonObject&, auto, auto) {});
    handler.setResultsWindowFactory([&] { return &window; });
    // Neither starting nor resuming this ticker ever ticks, and it claims to exist, so no poll
    // runs during the test.
    handler.setTicker({[](int, std::function<void()>) {}, [] {}, [] {}, [] { return true; }});
    QList<std::shared_ptr<QVChartRecord>> bars;
    for (int i = 0; i < 5; ++i) {
        auto b = std::make_shared<KLineChartRecordEntity>();
        b->price = QString::number(10 + i);
        bars << b;
    }
    const QVStockItem tencent = QVStockItem::itemWithCode("00700.HK", QString(), "10000");
    handler.beginPickStock(tencent, "20251001", "20251007", bars, {}, {}, {});
    // The saved pattern chosen: edit state, kept by its own pick and by a re-pick with another scope.
    window.choosePattern(QVKPatternItem::patternItemWithData(QVKPatternStore::patterns().value(0).toMap()));
    EXPECT_TRUE(window.isEditState());
    // A changed market picks again for the same pattern, so the next save should still replace it.
    window.chooseSelPeriodItem(2);
    EXPECT_TRUE(window.isEditState());

    // Bars marked anew on the chart of the same stock: saving keeps the old pattern.
    handler.beginPickStock(tencent, "20251101", "20251107", bars, {}, {}, {});
    // The stock is unchanged, so comparing stocks would not notice the new bars. It is the pick
    // started from the chart that ends the edit state.
    EXPECT_FALSE(window.isEditState());
    window.clickBtnSave();
    // The input opens empty; the old name would be offered only while its pattern is being edited.
    EXPECT_EQ(names, (QStringList{""}));
    const QVariantList stored = QVKPatternStore::patterns();
    // Two entries show that the old pattern was kept; the new one is put in front of it.
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored[0].toMap().value("patternName").toString(), "新形态");
    EXPECT_EQ(stored[1].toMap().value("patternName").toString(), "旧形态");
}

TEST_F(SimilarResultsWindow, TheHelpTipStaysOnTheScreenAtItsRightEdge)
{
    Window w;
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    w.wc.resize(560, 640);
    // The window's right edge lies on the screen's, so a tip opened beside the button without
    // regard to the screen could run over that edge.
    w.wc.move(screen.x() + screen.width() - 560, screen.y());
    w.wc.openWithTab(0);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.wc));
    QVTipsButton* help = w.wc.tipsButton();
    const QPointF p(help->width() / 2.0, help->height() / 2.0);
    // The event is built and sent by hand, so the tip opens without moving the real mouse pointer.
    QEnterEvent enter(p, p, help->mapToGlobal(p));
    QApplication::sendEvent(help, &enter);
    ASSERT_TRUE(help->isTipShown());
    const QRect tip = help->tipWindow()->frameGeometry();
    EXPECT_LE(tip.x() + tip.width(), screen.x() + screen.width()) << "the whole tip on the screen, " << tip.width() << " wide";
    // Keeps the test from passing with a tip that was merely squeezed narrow to fit.
    EXPECT_GE(tip.width(), 235);
}

TEST_F(SimilarResultsWindow, ReturnInTheNameInputSavesThePattern)
{
    QVKSimilarListWC window;
    window.list().setSender([](int, const google::protobuf::Message&, const QString&) {});
    QStringList saved;
    window.setSavePatternBlock([&](const QVStockItem&, const QString& name, const QString&) {
        saved << name;
        return true;
    });
    window.resize(560, 640);
    window.openWithTab(0);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.setStockOrigin(QVStockItem::itemWithCode("00700.HK", QString(), "10000"));
    // Queued before the save, because the input dialog blocks inside clickBtnSave until it is
    // answered. The timer fires in the dialog's own event loop, when the dialog can be found and
    // typed into.
    QTimer::singleShot(0, &window, [&] {
        // Found by its object name, which therefore has to stay the same in the window's code.
        auto* dialog = window.findChild<CustomInputWC*>(QStringLiteral("similarPatternNameInput"));
        ASSERT_NE(dialog, nullptr);
        QTest::keyClicks(dialog->textField(), QStringLiteral("xyz"));
        QTest::keyClick(dialog->textField(), Qt::Key_Return);
    });
    window.clickBtnSave();
    // The save block has already run when clickBtnSave returns, so there is nothing to wait for.
    EXPECT_EQ(saved, (QStringList{"xyz"}));

    // The same for the custom day count.
    int picks = 0;
    window.setReqChooseKlineBlock([&] { ++picks; });
    // The day input blocks in the same way, so its answer too is queued before the item is chosen.
    QTimer::singleShot(0, &window, [&] {
        auto* dialog = window.findChild<CustomInputWC*>(QStringLiteral("similarDayInput"));
        ASSERT_NE(dialog, nullptr);
        QTest::keyClicks(dialog->textField(), QStringLiteral("15"));
        QTest::keyClick(dialog->textField(), Qt::Key_Return);
    });
    window.chooseSelTimeItem(QVKSimilarListWC::kCustomDayIndex);
    EXPECT_EQ(window.currentSelTime(), "15");
    // Return confirms the input once; a key press handled twice would show up here as a second
    // pick.
    EXPECT_EQ(picks, 1);
}
