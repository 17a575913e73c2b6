// The market module's watchlist page against the local back end: the groups' tabs and the table's
// live quotes (request 66 for the whole watchlist), a tab dragged to another place, a group renamed
// from its tab menu (a duplicate name refused), a stock moved by a row drag; after each change the
// server's group list, fetched again, holds it. Every request within its budget and answered;
// pictures of the page with its selected tab and of a row menu in both skins, probed.
#include "tests/support/TestEnvironment.h"
#include "data/security/QVStockModel.h"
#include "net/socket/QVSocketManager.h"
#include "tests/support/BackendProcess.h"
#include "tests/support/BackendSockets.h"
#include "tests/support/RequestBudgetCheck.h"
#include "tests/support/WidgetProbe.h"
#include "tests/watchlist/WatchlistUiSupport.h"
#include "ui/grid/QVTableGrid.h"
#include "watchlist/QVOptionalTabViewVC.h"
#include "watchlist/QVOptionalVC.h"
#include "watchlist/QVSubOptionalStockVC.h"

#include <QAction>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>

#include <gtest/gtest.h>

using namespace watchlistui;
using watchlisttest::codes;

namespace {

class WatchlistTabsBackend : public ::testing::Test {
protected:
    qvtest::BackendProcess backend;
    QVSocketManager* sockets = nullptr;
    QVOptionalStocksManager* manager = nullptr;
    QObject watcher;
    int groupQueries = 0;

    static bool waitFor(const std::function<bool()>& done, int ms = 20000) { return QTest::qWaitFor(done, qvtest::deadlineMs(ms)); }

    void SetUp() override
    {
        ASSERT_TRUE(backend.start()) << backend.reason().toStdString();
        const QString sid = QStringLiteral("sid-watch-tabs"), member = QStringLiteral("80000007");
        backend.control(QStringLiteral("/entitlement/session"), {{QStringLiteral("sid"), sid}, {QStringLiteral("memberId"), member}});
        ASSERT_TRUE(backend.openMemberSession(sid, member));
        sockets = &qvtest::pointSocketsAt(backend, sid);
        QVOptUIWindowHost::install();
        manager = &watchlisttest::startSession(member);
        watchlisttest::setAShareRight(true);
        manager->uiComponets().setNeedSmartSort(false);
        manager->uiComponets().setSmartShowGroup(false);
        QVSocketNotifyCenter::defaultCenter().addObserver(&watcher, [this](const QVNotification&) { ++groupQueries; },
                                                          QVOptionalStocksManager::kQuerySuccess);
        sockets->buildSocketConnect();
        ASSERT_TRUE(waitFor([&] { return sockets->ptInited() && sockets->hqInited(); }));
        ASSERT_TRUE(waitFor([&] { return groupQueries == 1; }));
    }
    void TearDown() override
    {
        if (sockets)
            sockets->cutOffSocket();
        if (backend.isRunning())
            EXPECT_EQ(backend.controlGet(QStringLiteral("/socket/unhandled")).value(u"unhandled").toArray(), QJsonArray());
    }
    bool editAndRefresh(const std::function<void()>& edit)
    {
        const int before = groupQueries;
        edit();
        return waitFor([&] { return groupQueries > before; });
    }
    static QStringList rowCodes(const QVSubOptionalStockVC& table)
    {
        QStringList out;
        for (const auto& row : table.listModel().dataArrM())
            out << row->stockModel()->securityCode();
        return out;
    }
    // Every row priced, but for a stock the market no longer lists, which the answer marks invalid.
    static bool allPriced(const QVSubOptionalStockVC& table)
    {
        const auto& rows = table.listModel().dataArrM();
        return !rows.isEmpty() && std::all_of(rows.cbegin(), rows.cend(), [](const auto& row) {
            const QString price = row->stockModel()->lastPrice();
            return (!price.isEmpty() && price != QLatin1String("--")) || row->stockModel()->isValid() == u"0";
        });
    }
};

const char* tabsSkinName(int skin)
{
    return skin == QVSkinThemeManager::kWhiteSkinID ? "white" : "dark";
}

} // namespace

TEST_F(WatchlistTabsBackend, GroupsRenamesAndMovesReachTheServer)
{
    QVOptionalVC page;
    page.resize(1100, 520);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    QVSubOptionalStockVC& table = *page.stockVC();
    QVOptionalTabViewVC& strip = *page.tabViewVC();
    ASSERT_TRUE(page.currentGroup());
    EXPECT_EQ(page.currentGroup()->systemGroupIndex, "0");
    EXPECT_EQ(strip.groups().size(), manager->getGroupModels().size());
    // The whole watchlist is quoted.
    ASSERT_TRUE(waitFor([&] { return allPriced(table); })) << rowCodes(table).join(' ').toStdString();
    EXPECT_GE(qvtest::requestsSinceStart(backend, 66), 1);

    // Tech's tab dragged to the front: one sort, and the server's list has it first.
    const auto tech = manager->getLocalGroupModelWithGroupId(QStringLiteral("C1"));
    ASSERT_TRUE(tech);
    const qint64 from = strip.searchGroupIndexWithGroup(tech);
    ASSERT_NE(from, QVOptionalTabViewVC::kNotFound);
    ASSERT_GT(from, 0);
    ASSERT_TRUE(editAndRefresh([&] {
        ASSERT_TRUE(strip.dragBegan({from}));
        std::unique_ptr<QMimeData> data(strip.mimeDataForDrag({from}));
        EXPECT_TRUE(strip.acceptDrop(data.get(), 0));
        strip.dragEnded();
    }));
    EXPECT_EQ(manager->getGroupModels().first()->groupId, "C1");
    EXPECT_EQ(strip.groups().first()->groupId, "C1");
    EXPECT_EQ(qvtest::requestsSinceStart(backend, 141), 1);

    // Renamed from its tab menu; the tab follows.
    strip.itemMenuTriggered(0, QVOptionalTabViewVC::kRenameGroupTag);
    QVOptionalAddGroupWc* rename = strip.renameWindowOfGroup(QStringLiteral("C1"));
    ASSERT_TRUE(rename);
    {
        // A name another group has is refused with a question, and nothing is sent.
        ScriptedAlerts alerts;
        rename->textField()->setText(QString::fromUtf8("港股"));
        rename->controlTextDidChange();
        rename->okBtnClick();
        EXPECT_EQ(alerts.asked.size(), 1);
        EXPECT_EQ(tech->name, "Tech");
        EXPECT_EQ(qvtest::requestsSinceStart(backend, 142), 0);
        if (!rename->isVisible())
            strip.itemMenuTriggered(0, QVOptionalTabViewVC::kRenameGroupTag);
    }
    rename->textField()->setText(QStringLiteral("Chips"));
    rename->controlTextDidChange();
    rename->okBtnClick();
    ASSERT_TRUE(waitFor([&] { return tech->name == QLatin1String("Chips"); }));
    ASSERT_TRUE(waitFor([&] { return strip.groups().first()->name == QLatin1String("Chips"); }));
    ASSERT_TRUE(editAndRefresh([&] { manager->requestOptStockGroupsData(); }));
    EXPECT_EQ(manager->getLocalGroupModelWithGroupId(QStringLiteral("C1"))->name, "Chips");

    // A stock of Tech moved by a row drag (row 0 dropped at 2: position 1).
    strip.didSelectItemAtIndex(0);
    ASSERT_EQ(page.currentGroup()->groupId, "C1");
    ASSERT_EQ(table.stockListType(), 5);
    const QStringList before = rowCodes(table);
    ASSERT_GE(before.size(), 3);
    QStringList expected = before;
    expected.move(0, 1);
    ASSERT_TRUE(editAndRefresh([&] { EXPECT_TRUE(table.moveRowsFrom(0, 2)); }));
    EXPECT_EQ(codes(manager->getLocalGroupModelWithGroupId(QStringLiteral("C1"))->stockArr), expected);
    EXPECT_EQ(rowCodes(table), expected);
    EXPECT_GE(qvtest::requestsSinceStart(backend, 149), 1);
    // The server's store holds all three changes.
    const QJsonArray stored = backend.controlGet(QStringLiteral("/watchlist/groups?member=80000007")).value(u"groups").toArray();
    ASSERT_FALSE(stored.isEmpty());
    const QJsonObject first = stored.first().toObject();
    EXPECT_EQ(first.value(u"id").toString(), "C1");
    EXPECT_EQ(first.value(u"name").toString(), "Chips");
    QStringList held;
    for (const QJsonValue& v : first.value(u"stocks").toArray())
        held << v.toString();
    EXPECT_EQ(held, expected);
    EXPECT_REQUESTS_WITHIN_BUDGET(backend);
}

TEST_F(WatchlistTabsBackend, PicturesOfTheTabsAndTheRowMenuInBothSkins)
{
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        SCOPED_TRACE(tabsSkinName(skin));
        useSkin(skin);
        // Views take the skin's colours when they are made.
        QVOptionalVC page;
        page.resize(1100, 420);
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
        QVSubOptionalStockVC& table = *page.stockVC();
        QVOptionalTabViewVC& strip = *page.tabViewVC();
        strip.didSelectItemAtIndex(strip.searchGroupIndexWithGroup(manager->getLocalGroupModelWithGroupId(QStringLiteral("C1"))));
        ASSERT_TRUE(waitFor([&] { return allPriced(table); }));
        const QImage shot = qvtest::saveShot(page, QStringLiteral("watchlist_tabs_%1.png").arg(tabsSkinName(skin)));
        QVSkinThemeManager& skins = QVSkinThemeManager::shareSkinManager();
        // The selected tab's title in its colour, the others in the main text colour.
        const qint64 selected = strip.searchGroupIndexWithGroup(page.currentGroup());
        const QRect on = strip.frameOfItemAtIndex(selected).translated(strip.mapTo(&page, QPoint()));
        const QRect off = strip.frameOfItemAtIndex(0).translated(strip.mapTo(&page, QPoint()));
        ASSERT_NE(selected, 0);
        EXPECT_GT(qvtest::countColor(shot, on, skins.colorForName(QStringLiteral("kTheme_btnc_h")), 40), 20);
        EXPECT_EQ(qvtest::countColor(shot, off, skins.colorForName(QStringLiteral("kTheme_btnc_h")), 20), 0);
        EXPECT_GT(qvtest::countColor(shot, off, skins.colorForName(QStringLiteral("kTheme_t_main")), 40), 10);
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(page.width() - 60, 4), skins.colorForName(QStringLiteral("kTheme_kmain_bg")), 6));
        // The first row's code in the table, in the watchlist's code colour or the text colour.
        const QRectF code = table.tableGrid()->frameOfCellAtColumn(1, 0);
        const QRect codeRect = QRectF(table.tableGrid()->mapTo(&page, code.topLeft().toPoint()), code.size()).toRect();
        EXPECT_GT(qvtest::countColor(shot, codeRect, table.txtColor(), 40) +
                      qvtest::countColor(shot, codeRect, skins.colorForName(QStringLiteral("kTheme_t_self_code")), 40),
                  10);

        // The row menu of a user group's stock: the move and group items.
        table.selectRowAfterReload(1);
        table.listModel().tableGridDidChangeSelection();
        QMenu* menu = table.rightClickRowMenu();
        QStringList titles;
        for (QAction* a : menu->actions())
            if (!a->isSeparator())
                titles << a->text();
        EXPECT_TRUE(titles.contains(QString::fromUtf8("上移一位")));
        EXPECT_TRUE(titles.contains(QString::fromUtf8("移出分组")));
        menu->popup(page.mapToGlobal(QPoint(200, 120)));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        const QImage menuShot = qvtest::saveShot(*menu, QStringLiteral("watchlist_row_menu_%1.png").arg(tabsSkinName(skin)));
        EXPECT_GT(menuShot.height(), 10 * 18);
        menu->hide();
    }
    EXPECT_REQUESTS_WITHIN_BUDGET(backend);
}
