// The market root page: its tabs by permission and white list, the pages behind them, the empty
// futures page, the permission bits of the futures tabs, the places it reports and restores, and
// the routing of outside sorts.
#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "core/config/QVClientConfig.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/UserModel.h"
#include "market/home/QVHKMarket.h"
#include "market/home/QVHSMarket.h"
#include "market/home/QVMarketVC.h"
#include "market/home/QVUSMarket.h"
#include "tests/market/model/MarketListTestSupport.h"
#include "tests/support/WidgetProbe.h"
#include "ui/controls/QVMaketEmptyVc.h"
#include "ui/controls/QVTipsButton.h"
#include "data/theme/QVSkinThemeManager.h"
#include "market/home/QVShowView.h"
#include "market/home/QVMarketTabView.h"
#include "ui/controls/QVPopWindow.h"
#include "core/theme/QVAppFont.h"

#include <QJsonObject>
#include <QLabel>

#include <QTest>

#include <QFontMetricsF>

#include <cmath>

#include <gtest/gtest.h>

using namespace marketlisttest;

namespace {

class MarketRootPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000001"); });
        QVPreferenceManager::removePreferenceValueByKey(QVMarketVC::kShrinkKey);
        setHkLevel("LV2");
        permission() = QVMarketPermission();
        permission().hkPermission = QStringLiteral("LV2");
        UserModel::currentUser().whiteList().supportSGPMarketList = false;
    }
    void TearDown() override
    {
        permission() = QVMarketPermission();
        UserModel::currentUser().whiteList().supportSGPMarketList = false;
    }
    static QVMarketPermission& permission() { return UserModel::currentUser().marketPermission(); }

    std::unique_ptr<QVMarketVC> makeRoot()
    {
        auto root = std::make_unique<QVMarketVC>();
        root->setRequestSender([this](int connection, int type, const google::protobuf::Message& m, const QString& id) {
            std::shared_ptr<google::protobuf::Message> copy(m.New());
            copy->CopyFrom(m);
            sent.push_back({connection, type, copy, id});
        });
        root->setPageCacheReport([this](int module, const QVariant& a, const QVariant& b, const QVariant&, const QVariant& m) {
            places << QStringLiteral("%1/%2/%3/%4")
                          .arg(module)
                          .arg(a.toString(), b.toString(),
                               m.canConvert<QVStockItem>() && m.isValid() ? m.value<QVStockItem>().securityCode()
                                                                          : QStringLiteral("-"));
        });
        root->resize(1400, 700);
        return root;
    }
    QStringList tabTitles(const QVMarketVC& root) const
    {
        QStringList out;
        for (QVButton* b : root.tabMenu()->btnArray())
            out << b->title();
        return out;
    }

    std::vector<Sent> sent;
    QStringList places;
};

void postRootPermission(int mask)
{
    QVNotificationCenter::defaultCenter().postNotification(QVMarketPermission::kHqPermissionSwitchNotification, nullptr,
                                                           {{QVMarketPermission::kObjectKey, mask}});
}

} // namespace

TEST_F(MarketRootPage, TabsByPermissionAndWhiteList)
{
    auto root = makeRoot();
    // Without A-share quotes and outside the Singapore list: five tabs of 90 points.
    EXPECT_EQ(root->menuTypes(), QList<int>({0, 1, 2, 4, 5}));
    EXPECT_EQ(root->tabMenu()->width(), 450);
    EXPECT_EQ(tabTitles(*root), QStringList({QString::fromUtf8("自选"), QString::fromUtf8("港股市场"), QString::fromUtf8("美股市场"),
                                             QString::fromUtf8("港期"), QString::fromUtf8("美期")}));
    EXPECT_EQ(root->currentType(), 0);
    EXPECT_EQ(root->currentPageView(), root->optMarketVc());

    // On the US futures tab when the rights arrive: seven tabs, the current one highlighted.
    root->selectViewWithMarketType(QStringLiteral("5"), QString(), QVariant());
    ASSERT_EQ(root->currentType(), 5);
    QWidget* shown = root->currentPageView();
    permission().ASharePermission = true;
    UserModel::currentUser().whiteList().supportSGPMarketList = true;
    QVNotificationCenter::defaultCenter().postNotification(QVMarketPermission::kAStockPermissionNotification);
    EXPECT_EQ(root->menuTypes(), QList<int>({0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(root->tabMenu()->width(), 7 * 90);
    EXPECT_EQ(root->tabMenu()->currentIndex(), 5);
    EXPECT_EQ(root->currentPageView(), shown) << "a rebuild changes no page";
    // The current market no longer among the tabs: the first is highlighted, the page stays.
    root->selectViewWithMarketType(QStringLiteral("3"), QStringLiteral("3001"), QVariant());
    ASSERT_EQ(root->currentType(), 3);
    permission().ASharePermission = false;
    QVNotificationCenter::defaultCenter().postNotification(QVWhiteList::kInnerTestNotification);
    EXPECT_EQ(root->tabMenu()->currentIndex(), 0);
    EXPECT_EQ(root->currentType(), 3);
    EXPECT_EQ(root->currentPageView(), root->hsMarketVC());
}

// In English the market tabs take the width of their longest title ("A-Share Market"), so no
// title is cut; in Chinese they stay 90 points.
TEST_F(MarketRootPage, EnglishTabTitlesAreWhole)
{
    permission().ASharePermission = true;
    ASSERT_TRUE(QVLocalizer::setLanguage(QVLocalizer::English));
    auto root = makeRoot();
    root->show();
    ASSERT_TRUE(root->menuTypes().contains(3));
    const auto buttons = root->tabMenu()->btnArray();
    ASSERT_FALSE(buttons.isEmpty());
    for (QVButton* b : buttons) {
        SCOPED_TRACE(b->title().toStdString());
        QFont f = root->font();
        qv::setFontPixels(f, 12);
        f.setWeight(QFont::Medium);
        EXPECT_GE(b->width(), std::ceil(QFontMetricsF(f).horizontalAdvance(b->title())) + 8) << "the title is cut";
    }
    QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
}

TEST_F(MarketRootPage, SwitchingSavingAndRestoringPlaces)
{
    auto root = makeRoot();
    root->show();
    // Restoring "1" / "1008": the Hong Kong tab, then its financing list.
    root->selectViewWithMarketType(QStringLiteral("1"), QStringLiteral("1008"), QVariant());
    EXPECT_EQ(root->currentType(), 1);
    EXPECT_EQ(root->hkMarketVc()->currentListType(), 1008);
    EXPECT_EQ(places.last(), "0/1/1008/-");
    // The current tab clicked again saves nothing.
    const int saved = int(places.size());
    root->tabMenu()->selectTab(1, true);
    EXPECT_EQ(places.size(), saved);
    // A board from outside: tab, list type and board; the root keeps it as its second item.
    root->selectViewWithMarketType(QStringLiteral("1"), QStringLiteral("1010"),
                                   QVariant::fromValue(QVStockItem::itemWithCode(QStringLiteral("BK1001"), QStringLiteral("Banks"), QStringLiteral("10006"))));
    EXPECT_EQ(root->hkMarketVc()->currentListType(), 1010);
    EXPECT_EQ(places.last(), "0/1/1010/BK1001");
    ASSERT_TRUE(root->secondItem());
    // Leaving the module records the place again; a market without a tab does nothing.
    root->savePreferenceData();
    EXPECT_EQ(places.last(), "0/1/1010/BK1001");
    root->selectViewWithMarketType(QStringLiteral("6"), QString(), QVariant());
    EXPECT_EQ(root->currentType(), 1);
    // A page behind the shown one that changes its list leaves the kept place alone.
    root->usMarketVC()->selectTableWithListType(2001, std::nullopt);
    root->savePreferenceData();
    EXPECT_EQ(places.last(), "0/1/1010/BK1001");
    EXPECT_EQ(root->secondItem()->securityCode(), u"BK1001");
    // Escape on a board's constituents goes back to the boards.
    ASSERT_TRUE(root->currentList()->listModel().isSecondList());
    root->escBackToFirstMenu(1, 1010);
    EXPECT_FALSE(root->currentList()->listModel().isSecondList());

    // Sorting from outside goes to the page of the list type; 2014 goes nowhere.
    sent.clear();
    root->reloadTableData(2014, QStringLiteral("volume"), 1);
    root->reloadTableData(999, QStringLiteral("volume"), 1);
    EXPECT_TRUE(sent.empty());
    // (as the main window's jump to a change-ranked list does: the list first, then its sort)
    root->selectViewWithMarketType(QStringLiteral("1"), QStringLiteral("1002"), QVariant());
    sent.clear();
    root->reloadTableData(1002, QStringLiteral("volume"), -1);
    ASSERT_FALSE(ofType(sent, 10103).empty());
    EXPECT_EQ(as<HqPublicQueryListRequest>(ofType(sent, 10103).back()).order(), "ASC");

    // The dashboard's place wants no right panel: the panel and its button go; a list brings them back.
    root->selectViewWithMarketType(QStringLiteral("1"), QStringLiteral("1000"), QVariant());
    EXPECT_TRUE(QTest::qWaitFor([&] { return root->shrinkBtn()->isHidden(); }, qvtest::deadlineMs(5000)));
    EXPECT_FALSE(root->rightViewShown());
    root->selectViewWithMarketType(QStringLiteral("1"), QStringLiteral("1003"), QVariant());
    EXPECT_TRUE(QTest::qWaitFor([&] { return root->rightViewShown(); }, qvtest::deadlineMs(5000)));
    EXPECT_FALSE(root->shrinkBtn()->isHidden());

    // The tick reaches the page on screen only.
    root->selectViewWithMarketType(QStringLiteral("1"), QStringLiteral("1001"), QVariant());
    root->hkMarketVc()->currentList()->listModel().dataArrM().clear();
    sent.clear();
    root->refreshStock();
    EXPECT_FALSE(sent.empty()) << "the tick reaches the Hong Kong list";
    // On the watchlist tab the market pages hear nothing.
    root->selectViewWithMarketType(QStringLiteral("0"), QString(), QVariant());
    root->hkMarketVc()->currentList()->listModel().dataArrM().clear();
    sent.clear();
    root->refreshStock();
    for (const Sent& s : sent)
        EXPECT_NE(s.type, 10103) << "a hidden market list was asked";
}

TEST_F(MarketRootPage, ASearchFromTheKeyboardClosesTheHomePagesBoardPopUps)
{
    QJsonArray boards;
    for (int i = 0; i < 8; ++i)
        boards.append(QJsonObject{{QStringLiteral("securityCode"), QStringLiteral("BK%1").arg(2000 + i)},
                                  {QStringLiteral("industryName"), QStringLiteral("B%1").arg(i)},
                                  {QStringLiteral("cnSpellAbbr"), QStringLiteral("b")},
                                  {QStringLiteral("dataType"), QStringLiteral("10006")}});
    QVClientConfig::shareClientConfig().setMarketBoardDic(QJsonObject{{QStringLiteral("HKIndustryBlockList"), boards}},
                                                          false);
    auto root = makeRoot();
    root->show();
    root->selectViewWithMarketType(QStringLiteral("1"), QStringLiteral("1010"), QVariant());
    QVHKMarket* hk = root->hkMarketVc();
    QVMarketTabViewBtnView* button = hk->marketTabView()->btnViews().at(hk->positionOfType(1010));
    button->setIsExpand(true);
    hk->marketTabViewClickExpandBtnWithBtnView(hk->marketTabView(), button);
    ASSERT_TRUE(hk->popWindow() && hk->popWindow()->isOpen());
    // Whatever tab the root shows, and with no pop-up of the US page made yet.
    EXPECT_TRUE(root->keyAction(QStringLiteral("closeHomePopWindows")));
    EXPECT_FALSE(hk->popWindow()->isOpen());
    EXPECT_FALSE(button->isExpand()) << "closing folds the arrow as a click outside does";
    // With nothing open it is still the page's action.
    EXPECT_TRUE(root->keyAction(QStringLiteral("closeHomePopWindows")));
    QVClientConfig::shareClientConfig().setMarketBoardDic(QJsonObject(), false);
}

TEST_F(MarketRootPage, FuturesTabsWithoutAndWithPermission)
{
    auto root = makeRoot();
    root->show();
    root->selectViewWithMarketType(QStringLiteral("1"), QStringLiteral("1001"), QVariant());
    ASSERT_TRUE(QTest::qWaitFor([&] { return root->rightViewShown(); }, qvtest::deadlineMs(5000)));
    // HK futures without the right: the empty page of kind 0, no shrink button, no panel.
    root->selectViewWithMarketType(QStringLiteral("4"), QString(), QVariant());
    ASSERT_TRUE(root->emptyVc());
    EXPECT_EQ(root->currentPageView(), root->emptyVc());
    EXPECT_EQ(root->emptyVc()->type(), 0u);
    EXPECT_TRUE(root->shrinkBtn()->isHidden());
    EXPECT_FALSE(root->rightViewShown());
    EXPECT_EQ(places.last(), "0/4//-");
    // Back on the Hong Kong page the button stays hidden until the list asks for the panel.
    root->selectViewWithMarketType(QStringLiteral("1"), QString(), QVariant());
    root->refreshLayoutRightView(true);
    EXPECT_FALSE(root->shrinkBtn()->isHidden());
    EXPECT_TRUE(root->rightViewShown());

    // Bits 8 and 16 while US futures is current: only the US futures page is replaced.
    root->selectViewWithMarketType(QStringLiteral("5"), QString(), QVariant());
    EXPECT_EQ(root->emptyVc()->type(), 1u);
    EXPECT_EQ(root->currentPageView(), root->emptyVc());
    permission().globalFuturesPermission = true;
    permission().hkFuturesPermission = true;
    postRootPermission(8 | 16);
    ASSERT_TRUE(root->futuresVc(5));
    EXPECT_EQ(root->currentPageView(), root->futuresVc(5));
    EXPECT_EQ(root->futuresVc(5)->futuresType(), 0);
    EXPECT_EQ(root->futuresVc(4)->isVisible(), false);
    // The tick reaches the futures page; its list asks for the contracts.
    sent.clear();
    root->futuresVc(5)->list()->listModel().dataArrM().clear();
    root->refreshStock();
    EXPECT_FALSE(ofType(sent, 10103).empty());
}

TEST_F(MarketRootPage, PicturesInBothSkins)
{
    QVSkinThemeManager& skin = QVSkinThemeManager::shareSkinManager();
    const int first = skin.skinID();
    for (int id : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        SCOPED_TRACE(id);
        skin.switchThemeStyleByID(id);
        auto root = makeRoot();
        root->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(root.get()));
        root->selectViewWithMarketType(QStringLiteral("1"), QStringLiteral("1002"), QVariant());
        QCoreApplication::processEvents();
        const QImage shot = qvtest::saveShot(*root, QStringLiteral("market-root-skin%1.png").arg(id));
        // The selected market tab on its selected background.
        QVButton* hkTab = root->tabMenu()->itemAt(1);
        const QRect tabRect(hkTab->mapTo(root.get(), QPoint(0, 0)), hkTab->size());
        EXPECT_TRUE(qvtest::hasColor(shot, tabRect, skin.colorForName(QStringLiteral("kTheme_btnc_down2"))));
        // The selected list tab's title in its selected colour.
        QVMarketTabViewBtnView* listTab = root->hkMarketVc()->marketTabView()->btnViews().at(2);
        EXPECT_TRUE(listTab->selected());
        const QRect titleRect(listTab->mapTo(root.get(), QPoint(0, 0)), listTab->size());
        EXPECT_TRUE(qvtest::hasColor(shot, titleRect, skin.colorForName(QStringLiteral("kTheme_btnc_h")), 40));
    }
    skin.switchThemeStyleByID(first);
}

TEST(MarketShowViewPicture, ALetterInBothSkins)
{
    QVSkinThemeManager& skin = QVSkinThemeManager::shareSkinManager();
    const int first = skin.skinID();
    QJsonArray items;
    for (const char* abbr : {"wide", "water"})
        items.append(QJsonObject{{QStringLiteral("securityCode"), QStringLiteral("BK") + QString::fromLatin1(abbr)},
                                 {QStringLiteral("industryName"), QString::fromLatin1(abbr)},
                                 {QStringLiteral("cnSpellAbbr"), QString::fromLatin1(abbr)},
                                 {QStringLiteral("dataType"), QStringLiteral("10006")}});
    for (int id : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        SCOPED_TRACE(id);
        skin.switchThemeStyleByID(id);
        QVShowView grid(QRect(0, 0, 158, 3 * 24), items, 2, true, QString(), 3);
        grid.show();
        const QImage shot = qvtest::saveShot(grid, QStringLiteral("market-grid-skin%1.png").arg(id));
        const QLabel* letter = grid.letterLabels().first();
        EXPECT_TRUE(qvtest::hasColor(shot, letter->geometry(), skin.colorForName(QStringLiteral("kTheme_t_main")), 40));
        EXPECT_TRUE(grid.letterLabels().at(1)->isHidden());
    }
    skin.switchThemeStyleByID(first);
}

TEST(MarketShowViewPicture, AScrollingGridIsPaintedToItsFootWithLettersInTheSkinsColour)
{
    // The A-share board window is taller than six boards need: below the last row the grid
    // shows the page's background, never an unpainted (black) area; its letters read in both skins.
    QVSkinThemeManager& skin = QVSkinThemeManager::shareSkinManager();
    const int first = skin.skinID();
    QJsonArray items;
    for (int i = 0; i < 6; ++i)
        items.append(QJsonObject{{QStringLiteral("securityCode"), QStringLiteral("BK%1").arg(3000 + i)},
                                 {QStringLiteral("industryName"), QStringLiteral("Board %1").arg(i)},
                                 {QStringLiteral("cnSpellAbbr"), QStringLiteral("abc")},
                                 {QStringLiteral("dataType"), QStringLiteral("30006")}});
    for (int id : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        SCOPED_TRACE(id);
        skin.switchThemeStyleByID(id);
        std::unique_ptr<QVShowView> grid(QVShowView::scrollingGrid(QRect(0, 0, 780, 300), items, QString(), 5));
        grid->show();
        const QImage shot = qvtest::saveShot(*grid, QStringLiteral("market-scrolling-grid-skin%1.png").arg(id));
        const QColor page = skin.colorForName(QStringLiteral("kTheme_kmain_bg"));
        for (const QPoint& p : {QPoint(10, 120), QPoint(390, 200), QPoint(770, 295)})
            EXPECT_TRUE(qvtest::colorAt(shot, p, page));
        // Its letters are in the skin's text colour.
        const QLabel* letter = grid->letterLabels().first();
        const QRect letterRect(letter->mapTo(grid.get(), QPoint(0, 0)), letter->size());
        EXPECT_TRUE(qvtest::hasColor(shot, letterRect, skin.colorForName(QStringLiteral("kTheme_t_main")), 40));
    }
    skin.switchThemeStyleByID(first);
}
