// The market module's watchlist page made at login behind another tab: its table takes the pushes
// of its visible rows only while it is on screen. Whatever reloads its group while it is away (the
// start group, a group choice, the watchlist arriving again, the quote connection coming back, the
// tick, a sort) leaves it holding none; back on screen it takes them again.
#include "data/push/QVMarketSubcribePushManager.h"
#include "data/security/QVStockModel.h"
#include "tests/watchlist/WatchlistUiSupport.h"
#include "watchlist/QVOptionalTabViewVC.h"
#include "watchlist/QVOptionalVC.h"
#include "watchlist/QVSubOptionalStockVC.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace watchlistui;

namespace {

// The codes whose pushes the page's table holds, in order, as one text.
std::string heldCodes(QVOptionalVC& page)
{
    QStringList codes;
    for (const auto& stock : page.stockVC()->listModel().subcribeManager().subcribeArray())
        if (stock)
            codes << stock->securityCode();
    return codes.join(u',').toStdString();
}

} // namespace

TEST(WatchlistPageSight, APageAwayHoldsNoPushesWhateverReloadsItsGroup)
{
    sessionWithGroups();
    QWidget top;
    top.resize(1000, 600);
    // The market module's other tab is in front: the watchlist page waits behind it, made but
    // never shown, with the place the page stack gives it.
    auto* page = new QVOptionalVC(&top);
    page->setGeometry(0, 0, 1000, 600);
    page->hide();
    top.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&top));
    EXPECT_EQ(heldCodes(*page), "") << "made behind another tab, it takes no pushes";

    struct Case {
        const char* what;
        std::function<void()> reload;
    } cases[] = {
        {"a group chosen", [&] { page->tabViewVC()->didSelectItemAtIndex(4); }},
        {"the all-stocks group again", [&] { page->tabViewVC()->didSelectItemAtIndex(0); }},
        {"the watchlist read again", [&] { page->reloadLocalStockList(); }},
        {"the quote connection back", [&] { page->hqInitSuccess(); }},
        {"the tick", [&] { page->refreshAllStock(); }},
        {"a sort", [&] { page->stockVC()->optionalModel().sortDescriptorsDidChange(QStringLiteral("lastPrice"), true); }},
    };
    for (const Case& c : cases) {
        c.reload();
        EXPECT_EQ(heldCodes(*page), "") << c.what << " while away";
    }

    page->show();
    QApplication::processEvents();
    ASSERT_NE(heldCodes(*page), "") << "on screen it takes its visible rows' pushes";

    page->hide();
    EXPECT_EQ(heldCodes(*page), "") << "gone from the screen, it gives them up";
    for (const Case& c : cases) {
        c.reload();
        EXPECT_EQ(heldCodes(*page), "") << c.what << " after it left";
    }

    page->show();
    QApplication::processEvents();
    EXPECT_NE(heldCodes(*page), "") << "back on screen it takes them again";
}
