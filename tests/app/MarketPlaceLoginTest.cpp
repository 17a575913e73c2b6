// The market module's place across a logout: where the user was in the module (market, list type,
// board) is what the next login shows.
#include "app/mainwindow/QVNavigationPath.h"
#include "ui/marketlist/QVBaseMarketListVC.h"
#include "market/home/QVHKMarket.h"
#include "market/home/QVMarketVC.h"
#include "tests/app/MainWindowTestSupport.h"

#include <gtest/gtest.h>

using MarketPlaceLogin = mainwindowtest::MainWindowFixture;

// Each pass goes through two logins on one window object. The first login picks a place and
// deallocContent plays the logout. The second login must then show that place with no further
// selection. The fixture marks the account as not on its first login, which the restore depends
// on.
TEST_F(MarketPlaceLogin, APlaceSavedAtLogoutComesBackAfterTheNextLogin)
{
    UserModel::currentUser().marketPermission().hkPermission = QStringLiteral("LV2");
    // Looks the page up again on every call, because a pointer taken before deallocContent must
    // not be used after the content has been set up anew.
    const auto market = [&] { return qobject_cast<QVMarketVC*>(pageView(QVMainModule::Market)); };
    struct Case {
        const char* what;
        QString marketType;
        QString subType;
        QVariant item;
        qint64 listType;
        QString secondCode;
    };
    // The second row opens a list inside a list: list type 1010 with BK1001 as the item, so the
    // board's code has to survive as well as the type.
    const QList<Case> cases{
        {"a list", QStringLiteral("1"), QStringLiteral("1008"), QVariant(), 1008, QString()},
        {"a board's constituents", QStringLiteral("1"), QStringLiteral("1010"),
         qv::stockVariant(QVStockItem::itemWithCode(QStringLiteral("BK1001"), QStringLiteral("Banks"), QStringLiteral("10006"))),
         1010, QStringLiteral("BK1001")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        window->setUpMainWindow();
        ASSERT_TRUE(market());
        // Starts each pass from the module at index 0, whatever place the previous pass left
        // behind.
        window->sideBarDidClickMenuAtIndex(nullptr, 0);
        market()->selectViewWithMarketType(c.marketType, c.subType, c.item);
        window->deallocContent();
        const QVariantMap saved =
            QVPreferenceManager::getPreferenceValueByKey(QVMainWindowCtr::kCurrentViewBeforeQuit).toMap();
        EXPECT_EQ(saved.value(qv::kPathModuleType).toInt(), 0);
        EXPECT_EQ(saved.value(qv::kPathFirstMenu).toString(), c.marketType);
        EXPECT_EQ(saved.value(qv::kPathSecondMenu).toString(), c.subType);

        // Nothing is clicked or selected after this call, so the checks below see only what was
        // restored.
        window->setUpMainWindow();
        EXPECT_EQ(window->currentTabType(), 0);
        ASSERT_TRUE(market());
        EXPECT_EQ(market()->currentType(), c.marketType.toInt());
        EXPECT_EQ(market()->hkMarketVc()->currentListType(), c.listType);
        QVBaseMarketListVC* list = market()->currentList();
        ASSERT_TRUE(list);
        EXPECT_EQ(list->stockListType(), c.listType);
        // Only the board row has a second code; the plain list row skips this block.
        if (!c.secondCode.isEmpty()) {
            EXPECT_TRUE(list->listModel().isSecondList());
            ASSERT_TRUE(list->listModel().secondItem());
            EXPECT_EQ(list->listModel().secondItem()->stockModel()->securityCode(), c.secondCode);
        }
        window->deallocContent();
    }
}
