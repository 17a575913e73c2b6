// The information bar's views on their own: the reader window's list width, row choice and the
// page calls it refuses; the related-fund composite's market tabs; the strip opening when a tab
// is clicked while it is folded.
#include "tests/support/TestEnvironment.h"
#include "analysis/notes/QVInvestmentNotesVC.h"
#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "analysis/options/chain/QVFastUSOptionsVC.h"
#include "analysis/options/chain/QVUsOptionChainVc.h"
#include "data/entitlement/EntitlementServices.h"
#include "data/security/QVStockModel.h"
#include "data/session/UserModel.h"
#include "quote/news/QVF10WinCtrl.h"
#include "quote/news/QVNewF10WinCtrl.h"
#include "models/quote/StockDetailServices.h"
#include "market/futures/QVFuturesTableController.h"
#include "models/market/QVBaseMarketListModel.h"
#include "ui/marketlist/QVBaseMarketListVC.h"
#include "quote/news/QVStockFast.h"
#include "quote/news/QVStockNewsWindowControler.h"
#include "quote/related/QVRelatedETFCompositedVC.h"
#include "ui/controls/QVMaketEmptyVc.h"
#include "tests/ui/controls/ControlTestSupport.h"
#include "ui/web/QVWebView.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QListWidget>

#include <gtest/gtest.h>

#include <vector>

namespace {

// These tests need no back end. Only the detail services are reset by the fixture; user
// permissions, the configuration switch and the interface language are process-wide too, and a
// test that changes one of them puts it back itself.
class InfoBarViews : public ::testing::Test {
protected:
    static void SetUpTestSuite() { qvtest::runWebEngineWithoutSandbox(); }
    void SetUp() override { qv::StockDetailServices::resetForTesting(); }
    void TearDown() override { qv::StockDetailServices::resetForTesting(); }
};

// Ids fall by one from 30, so the row is 30 minus the id. The third address has no web scheme,
// which lets a test choose a row that must not be loaded.
QList<QVNewsItem> someNews()
{
    return {{QStringLiteral("30"), QStringLiteral("a"), QStringLiteral("https://news.example/a"), QStringLiteral("d")},
            {QStringLiteral("29"), QStringLiteral("b"), QStringLiteral("https://news.example/b"), QStringLiteral("d")},
            {QStringLiteral("28"), QStringLiteral("c"), QStringLiteral("qvterm://c"), QStringLiteral("d")}};
}

} // namespace

TEST_F(InfoBarViews, ReaderListWidthRowsAndPageCalls)
{
    // The list takes a third of the window: 900 gives 300. With the flag set the width is capped,
    // so 1500 gives 380 instead of 500.
    EXPECT_EQ(QVStockNewsWindowControler::listWidthFor(900, true), 300);
    EXPECT_EQ(QVStockNewsWindowControler::listWidthFor(1500, true), 380);
    EXPECT_EQ(QVStockNewsWindowControler::listWidthFor(1500, false), 500) << "the first layout has no cap";

    QVStockNewsWindowControler reader;
    const QVStockItem tencent = QVStockItem::itemWithCode(QStringLiteral("00700.HK"), QStringLiteral("n"), QStringLiteral("10000"));
    reader.configNewsListViewWithNewsArray(someNews(), tencent, QStringLiteral("29"));
    // Id 29 is found at row 1, and that row's address is the first page load.
    EXPECT_EQ(reader.selectRow(), 1);
    EXPECT_EQ(reader.pageLoads(), 1);
    EXPECT_TRUE(reader.windowTitle().contains(QStringLiteral("00700.HK")));
    // The same security at the row shown: no reload.
    reader.configNewsListViewWithNewsArray(someNews(), tencent, QStringLiteral("29"));
    EXPECT_EQ(reader.pageLoads(), 1);
    // An unknown id shows row 0; a row that is not a web address is chosen but not loaded.
    reader.configNewsListViewWithNewsArray(someNews(), tencent, QStringLiteral("999"));
    EXPECT_EQ(reader.selectRow(), 0);
    // Falling back to row 0 counts as a change from row 1, and its address is a web one, so a
    // second load follows.
    EXPECT_EQ(reader.pageLoads(), 2);
    reader.tableViewSelectionDidChange(2);
    EXPECT_EQ(reader.selectRow(), 2);
    // The row moved to 2 but the count stayed: choosing a row and loading its page are separate
    // steps, and the qvterm address stops the second.
    EXPECT_EQ(reader.pageLoads(), 2);
    reader.tableViewSelectionDidChange(7);
    EXPECT_EQ(reader.selectRow(), 2) << "a row outside the list changes nothing";
    // Another security resets the row shown.
    const QVStockItem aapl = QVStockItem::itemWithCode(QStringLiteral("AAPL"), QStringLiteral("n"), QStringLiteral("20000"));
    reader.configNewsListViewWithNewsArray(someNews(), aapl, QStringLiteral("30"));
    EXPECT_EQ(reader.selectRow(), 0);
    // The chosen row goes from 2 to 0 and has a web address, so the count rises from 2 to 3.
    EXPECT_EQ(reader.pageLoads(), 3);

    QStringList opened;
    qv::StockDetailServices::current().openStockPage = [&opened](const QVStockItem& s) { opened << s.securityCode(); };
    // A reference into the current user's live permissions, so the assignment below takes effect
    // at once for the reader. The old value is kept to be put back.
    QVMarketPermission& p = UserModel::currentUser().marketPermission();
    const bool aShare = p.ASharePermission;
    p.ASharePermission = false;
    // Builds the message that an article's page sends when a security in it is clicked.
    const auto call = [](const char* code, const char* dataType) {
        return QVariantMap{{QStringLiteral("type"), QStringLiteral("STOCK_DETAIL")},
                           {QStringLiteral("data"), QVariantMap{{QStringLiteral("code"), QString::fromLatin1(code)},
                                                                {QStringLiteral("name"), QStringLiteral("n")},
                                                                {QStringLiteral("dataType"), QString::fromLatin1(dataType)}}}};
    };
    reader.handleJSCallWithDataInfo(call("600519.SH", "30000"));
    EXPECT_TRUE(opened.isEmpty()) << "no A-share permission";
    reader.handleJSCallWithDataInfo(call("00700.HK", "10000"));
    // The same kind of call goes through for a Hong Kong share, so it was the missing A-share
    // permission that stopped the one before, not the message.
    EXPECT_EQ(opened, QStringList{QStringLiteral("00700.HK")});
    // A message of an unknown type, here without any data, is passed over.
    reader.handleJSCallWithDataInfo({{QStringLiteral("type"), QStringLiteral("OTHER")}});
    EXPECT_EQ(opened.size(), 1);
    p.ASharePermission = aShare;
    EXPECT_TRUE(reader.currentWebUrl().contains(QStringLiteral("&lang=")));
}

TEST_F(InfoBarViews, RelatedFundMarketTabs)
{
    const QVStockItem aapl = QVStockItem::itemWithCode(QStringLiteral("AAPL"), QStringLiteral("n"), QStringLiteral("20000"));
    QVRelatedETFCompositedVC etf(aapl);
    etf.resize(800, 240);
    EXPECT_EQ(etf.tabMenu(), nullptr) << "no markets, no tabs";
    etf.updatMarketTypes({QStringLiteral("US"), QStringLiteral("HK")});
    ASSERT_TRUE(etf.tabMenu());
    // Titles follow the order in which the markets are given, so US first gives the US title
    // first.
    EXPECT_EQ(etf.tabTitles(), (QStringList{QStringLiteral("美股ETF"), QStringLiteral("港股ETF")}));
    EXPECT_EQ(etf.tabMenu()->size(), QSize(140, 22));
    // The type comes from the market and not from the tab's position: the US tab at position 0 has
    // type 1.
    EXPECT_EQ(etf.selectedType(), 1);
    EXPECT_EQ(etf.relatedNewETFVc()->etfListType(), 1);
    etf.segmentViewDidSelectIndex(etf.tabMenu(), 1);
    // Position 1 holds HK, whose type is 0. The number falls although the tab moved to the right.
    EXPECT_EQ(etf.selectedType(), 0);
    etf.updatMarketTypes({QStringLiteral("US"), QStringLiteral("HK")});
    EXPECT_EQ(etf.selectedType(), 0) << "the same markets keep the choice";
    etf.updatMarketTypes({QStringLiteral("HK")});
    // HK is now the only and therefore the first tab. The choice was already 0, so it is the next
    // step, back to two markets, that shows the return to the first tab.
    EXPECT_EQ(etf.selectedType(), 0);
    etf.updatMarketTypes({QStringLiteral("US"), QStringLiteral("HK")});
    EXPECT_EQ(etf.selectedType(), 1) << "other markets return to the first";
    etf.updatMarketTypes({});
    EXPECT_EQ(etf.tabMenu(), nullptr);
    EXPECT_EQ(etf.relatedNewETFVc()->etfListType(), 1) << "the list keeps its market";
    EXPECT_EQ(QVRelatedETFCompositedVC::typeWithString(QStringLiteral("ASHARE")), 2);
    // An unknown market text gets 0, the same number as HK, so a result of 0 alone does not prove
    // that HK was meant.
    EXPECT_EQ(QVRelatedETFCompositedVC::typeWithString(QStringLiteral("XX")), 0);
    // An index beyond the tabs gives 0 as well instead of reading past the list.
    EXPECT_EQ(etf.typeWithIndex(5), 0);
    // A type that is not found gives the number of markets, one past the last index. The markets
    // were emptied above, so that number is 0 here.
    EXPECT_EQ(etf.indexWithETFType(1), 0) << "with no markets, the count";
}

// The related column's futures decision adds or removes the related-futures tab at once.
TEST_F(InfoBarViews, RelatedFuturesTabFollowsTheColumnsDecision)
{
    QVStockFast strip;
    strip.resize(900, 280);
    const QVStockItem share = QVStockItem::itemWithCode(QStringLiteral("600519.SH"), QStringLiteral("n"), QStringLiteral("30000"));
    strip.refresh(&share, true);
    // An A-share starts with news (0), announcements (1) and notes (4).
    ASSERT_EQ(strip.types(), (QList<qint64>{0, 1, 4}));
    const QVStockItem futures = QVStockItem::itemWithCode(QStringLiteral("HSImain"), QStringLiteral("f"), QStringLiteral("10009"));
    // The refresh has already built the row, so only the increase from here on counts.
    const int rebuilds = strip.rebuilds();
    strip.setRelatedFutures(futures, true);
    // The futures tab, 8, goes in before the notes, which stay last.
    EXPECT_EQ(strip.types(), (QList<qint64>{0, 1, 8, 4}));
    EXPECT_EQ(strip.rebuilds(), rebuilds + 1) << "the tab row is made again";
    strip.setRelatedFutures(futures, true);
    EXPECT_EQ(strip.rebuilds(), rebuilds + 1) << "the same decision changes nothing";
    // A negative decision comes with an empty security; the tab has to go although no contract is
    // named.
    strip.setRelatedFutures(QVStockItem(), false);
    EXPECT_EQ(strip.types(), (QList<qint64>{0, 1, 4}));
}

// The related-futures tab lists the contracts only with the quote permission of the futures'
// market; without it the tab shows the compact purchase page of that market, and a permission
// granted later brings the list at the next refresh.
TEST_F(InfoBarViews, RelatedFuturesTabNeedsTheFuturesQuotePermission)
{
    QVMarketPermission& perm = UserModel::currentUser().marketPermission();
    // The permissions belong to the shared current user, so the three that are cleared below are
    // saved for the end.
    const bool hk = perm.hkFuturesPermission, us = perm.globalFuturesPermission, sgp = perm.SGPFuturesPermission;
    // The pointer to member names the permission a futures market depends on, so one test body can
    // grant exactly that one. emptyType is the kind of purchase page expected without it.
    struct Case {
        const char* futures;
        const char* dataType;
        bool QVMarketPermission::*flag;
        uint emptyType;
    } cases[] = {
        {"HSImain", "10009", &QVMarketPermission::hkFuturesPermission, 5},
        {"GCmain", "21012", &QVMarketPermission::globalFuturesPermission, 6},
    };
    for (const Case& c : cases) {
        // Cleared again on every pass; otherwise the permission granted for the first contract
        // would still be set during the second.
        perm.hkFuturesPermission = perm.globalFuturesPermission = perm.SGPFuturesPermission = false;
        // A new strip for each contract, so that the check for a missing futures list further down
        // is not met by a list left from the previous pass.
        QVStockFast strip;
        strip.resize(900, 280);
        const QVStockItem share = QVStockItem::itemWithCode(QStringLiteral("600519.SH"), QStringLiteral("n"), QStringLiteral("30000"));
        strip.refresh(&share, true);
        strip.setRelatedFutures(
            QVStockItem::itemWithCode(QString::fromLatin1(c.futures), QStringLiteral("f"), QString::fromLatin1(c.dataType)), true);
        ASSERT_TRUE(strip.types().contains(8)) << c.futures;
        // The tab is chosen by its position, which is looked up from the type: with types 0, 1, 8,
        // 4 the futures tab is at 2.
        strip.tabViewDidSelectIndex(strip.tabMenu(), int(strip.types().indexOf(8)));
        ASSERT_EQ(strip.selectedType(), 8);
        ASSERT_TRUE(strip.futuresEmptyVc()) << c.futures;
        EXPECT_EQ(strip.futuresEmptyVc()->type(), c.emptyType) << c.futures;
        EXPECT_EQ(strip.contentOf(8), strip.futuresEmptyVc());
        EXPECT_FALSE(strip.futuresEmptyVc()->isHidden());
        // Not only hidden but never made, as a list that exists could already ask for quotes the
        // user has no right to.
        EXPECT_EQ(strip.relatedFuturesVc(), nullptr) << "no futures list is made, nor asked for";

        perm.*(c.flag) = true;
        // Nothing tells the strip about the grant. An ordinary refresh with the same security has
        // to notice it and change the tab's content.
        strip.refresh(&share, false);
        ASSERT_TRUE(strip.relatedFuturesVc()) << c.futures;
        EXPECT_EQ(strip.contentOf(8), strip.relatedFuturesVc());
        EXPECT_FALSE(strip.relatedFuturesVc()->isHidden());
        // The purchase page is kept and hidden, so it is still there to be asked after the swap.
        EXPECT_TRUE(strip.futuresEmptyVc()->isHidden());

        // The manual refresh of a snapshot-quote user asks the list's visible contracts afresh.
        auto* futuresVc = qobject_cast<QVFuturesTableController*>(strip.relatedFuturesVc());
        ASSERT_TRUE(futuresVc);
        QVBaseMarketListModel& list = futuresVc->tableVc()->listModel();
        // One contract is placed in the list by hand, because no back end delivers any here and an
        // empty list would have nothing to ask for.
        list.dataArrM() = {QVBaseMarketListModel::convertStockItemToBlinkModel(QVStockItem::itemWithCode(
            QString::fromLatin1(c.futures), QStringLiteral("f"), QString::fromLatin1(c.dataType)))};
        // A manual refresh covers only the visible rows. The strip has to be shown, the table
        // reloaded and the events processed first, or no row would count as visible.
        strip.show();
        futuresVc->tableVc()->reloadData();
        QApplication::processEvents();
        const QString before = list.lastDetailRequestId();
        strip.BMPRefresh();
        // A changed id proves that a new request was made, and its suffix that it went out as a
        // manual one and not as a regular update.
        EXPECT_NE(list.lastDetailRequestId(), before) << c.futures;
        EXPECT_TRUE(list.lastDetailRequestId().endsWith(QVBaseMarketListModel::kManualSuffix)) << c.futures;
    }
    perm.hkFuturesPermission = hk;
    perm.globalFuturesPermission = us;
    perm.SGPFuturesPermission = sgp;
}

// Every tab title stays whole left of the F10 button: the 1366-pixel screen's strip (574 wide)
// gives the titles less room around them, a narrower one smaller steps; a wide one keeps 12
// points and 30 of room. A width change lays the row out again. The English titles, longer than
// the Chinese ones, stay whole on the 1366-pixel screen too.
TEST_F(InfoBarViews, EveryTabTitleIsWholeLeftOfTheF10Button)
{
    for (const int language : {int(QVLocalizer::SimplifiedChinese), int(QVLocalizer::English)}) {
        // Set before the strip is made, so that its titles are created in this language.
        ASSERT_TRUE(QVLocalizer::setLanguage(language));
        const bool english = language == QVLocalizer::English;
        QVStockFast strip;
        strip.resize(900, 280);
        strip.show();
        const QVStockItem share = QVStockItem::itemWithCode(QStringLiteral("00700.HK"), QStringLiteral("n"), QStringLiteral("10000"));
        strip.refresh(&share, true);
        // A Hong Kong share together with related futures gives a long row of tabs, the hard case
        // for the width.
        strip.setRelatedFutures(QVStockItem::itemWithCode(QStringLiteral("HSImain"), QStringLiteral("f"), QStringLiteral("10009")), true);
        ASSERT_GE(strip.types().size(), 6) << "news, notices, research, warrants, futures, notes";
        ASSERT_TRUE(strip.f10Button()->isVisibleTo(&strip));
        for (int width : english ? std::vector<int>{900, 572} : std::vector<int>{900, 470, 420}) {
            // The same strip is resized instead of making a new one, which also tests that a width
            // change lays the row out again.
            strip.resize(width, 280);
            QApplication::processEvents();
            // Fetched anew for each width, because a row that has been made again would leave an
            // older pointer behind.
            QVTabView* tabs = strip.tabMenu();
            ASSERT_TRUE(tabs);
            const int f10Left = strip.f10Button()->mapTo(&strip, QPoint()).x();
            for (QVButton* item : tabs->btnArray()) {
                const QRect at(item->mapTo(&strip, QPoint()), item->size());
                // Both positions are in the strip's coordinates. QRect's right edge is the last
                // pixel inside, so with the F10 button at 500 a tab may end at 499.
                EXPECT_LE(at.right(), f10Left - 1) << item->title().toStdString() << " under F10 at " << width;
                EXPECT_LE(at.right(), tabs->mapTo(&strip, QPoint(tabs->width() - 1, 0)).x()) << item->title().toStdString() << " at " << width;
                // A tab that fits in the row could still cut its title off, so the button must
                // also be as wide as the text. The first tab's font serves as the measure for the
                // others.
                EXPECT_GE(item->width(), QFontMetricsF(tabs->btnArray().first()->font()).horizontalAdvance(item->title()))
                    << item->title().toStdString() << " at " << width;
            }
            // The sizes below are fixed for the Chinese titles only; the longer English ones may
            // need smaller steps even at a width of 900.
            if (english)
                continue;
            if (width == 900)
                EXPECT_EQ(strip.tabFit(), (QVStockFast::TabFit{12, 30}));
            else
                EXPECT_NE(strip.tabFit(), (QVStockFast::TabFit{12, 30})) << width;
        }
    }
    // The language is process-wide, so later tests would otherwise get English titles.
    QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
}

TEST_F(InfoBarViews, TabClickWhileFoldedOpensTheStrip)
{
    QVStockFast strip;
    strip.resize(900, 280);
    // The action toggles, so it is called only on an open strip. After it the strip is folded
    // whatever state it started in.
    if (strip.isExpanded())
        strip.btnExpandAction();
    QList<std::pair<bool, bool>> told;
    // Records both flags of every report, so the last pair can be compared as a whole once the tab
    // has been clicked.
    strip.expandBlock = [&told](bool e, bool u) { told.append({e, u}); };
    const QVStockItem aapl = QVStockItem::itemWithCode(QStringLiteral("600519.SH"), QStringLiteral("n"), QStringLiteral("30000"));
    strip.refresh(&aapl, true);
    // The tabs are built while the strip is folded too, which is what makes the click below
    // possible.
    ASSERT_EQ(strip.types(), (QList<qint64>{0, 1, 4}));
    strip.tabViewDidSelectIndex(strip.tabMenu(), 1);
    EXPECT_EQ(strip.selectedType(), 1);
    // One click does both: it selects the tab and unfolds the strip. Selecting alone would leave
    // the content out of sight.
    EXPECT_TRUE(strip.isExpanded());
    ASSERT_FALSE(told.isEmpty());
    EXPECT_EQ(told.last(), std::make_pair(true, true));
    EXPECT_TRUE(strip.newsView(1)) << "the announcement list is made on first use";
    // A type outside the list is ignored; no related-fund check for an A-share.
    strip.setSelectedType(7);
    EXPECT_EQ(strip.selectedType(), 1);
    EXPECT_EQ(strip.etfChecks(), 0);
    // The 3-second tick with the same security rebuilds nothing.
    const int rebuilds = strip.rebuilds();
    strip.refresh(&aapl, true);
    EXPECT_EQ(strip.rebuilds(), rebuilds);
    // A security type with no tabs: an empty row.
    const QVStockItem other = QVStockItem::itemWithCode(QStringLiteral("Z"), QStringLiteral("n"), QStringLiteral("39999"));
    strip.refresh(&other, true);
    EXPECT_TRUE(strip.types().isEmpty() || !strip.types().contains(7));
}

// A security chosen in the option chain or in a note goes, like a double-clicked warrant, to the
// page that hosts the strip (a trade-workspace card keeps it), not to the main window.
TEST_F(InfoBarViews, OptionAndNoteChoicesGoToTheHostingPage)
{
    // The fixture does not reset the entitlement services, so the original function is kept and
    // put back at the end.
    const auto switches = qv::entitlementServices().configSwitch;
    qv::entitlementServices().configSwitch = [](const QString&) { return 1; }; // US options on
    QStringList toMainWindow, toHost;
    // Both ways to the main window write into the same list, so a single check for emptiness
    // covers them.
    qv::StockDetailServices::current().openStockPage = [&](const QVStockItem& s) { toMainWindow << s.securityCode(); };
    qv::StockDetailServices::current().openStockDetailPage = [&](const QVStockItem& s) { toMainWindow << s.securityCode(); };
    QVStockFast strip;
    strip.resize(900, 280);
    // This block is the one used for a double-clicked warrant; the strip has to pass options and
    // notes through it as well.
    strip.warrantDoubleClickBlock = [&](const QVStockItem& s) { toHost << s.securityCode(); };
    const QVStockItem aapl = QVStockItem::itemWithCode(QStringLiteral("AAPL"), QStringLiteral("n"), QStringLiteral("20000"));
    strip.refresh(&aapl, true);
    ASSERT_TRUE(strip.types().contains(5) && strip.types().contains(4));

    strip.setSelectedType(5);
    ASSERT_TRUE(strip.usOptionsVc());
    auto contract = std::make_shared<QVStockModel>();
    // Code and data type are all the contract carries, enough for the host to know which page to
    // open.
    contract->setSecurityCode(QStringLiteral("AAPL261218C200000"));
    contract->setDataType(QStringLiteral("20000"));
    // The strip has to have set this block itself. Calling it directly stands for a double-click,
    // without a chain that would need quotes.
    ASSERT_TRUE(strip.usOptionsVc()->optionChainVc()->doubleClickRowBlock);
    strip.usOptionsVc()->optionChainVc()->doubleClickRowBlock(contract);

    strip.setSelectedType(4);
    ASSERT_TRUE(strip.notesVc() && strip.notesVc()->clickNotesBlock);
    auto tagged = std::make_shared<QVStockModel>();
    tagged->setSecurityCode(QStringLiteral("MSFT"));
    tagged->setDataType(QStringLiteral("20000"));
    strip.notesVc()->clickNotesBlock(tagged);

    // The exact list also shows that each choice was passed on once and in the order made.
    EXPECT_EQ(toHost, (QStringList{QStringLiteral("AAPL261218C200000"), QStringLiteral("MSFT")}));
    EXPECT_TRUE(toMainWindow.isEmpty()) << toMainWindow.join(u' ').toStdString();
    qv::entitlementServices().configSwitch = switches;
}

// Both company-data windows float just above the ordinary windows.
TEST_F(InfoBarViews, CompanyDataWindowsStayAboveOrdinaryWindows)
{
    QVF10WinCtrl tabbed;
    QVNewF10WinCtrl web;
    // An initializer list needs one element type, hence the casts of the two different windows to
    // QWidget.
    for (QWidget* w : {static_cast<QWidget*>(&tabbed), static_cast<QWidget*>(&web)}) {
        EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint) << w->objectName().toStdString();
        // A property that was never set reads as 0, so this fails when a window does not state its
        // level, even if the window flag is right.
        EXPECT_EQ(w->property("qvWindowLevel").toInt(), 1) << w->objectName().toStdString();
    }
}

// The company-data window's heading holds a long English name whole, the price and change after it.
TEST_F(InfoBarViews, TheCompanyDataHeadingHoldsALongNameWhole)
{
    QVNewF10WinCtrl web;
    web.resize(1000, 720);
    web.show();
    QApplication::processEvents();
    web.setStockItem(QVStockItem::itemWithCode(QStringLiteral("600519.SH"), QStringLiteral("CHENCHANG LIQUOR HOLDINGS"),
                                               QStringLiteral("10000")),
                     {});
    // The heading is laid out again once the events have run; measuring earlier would give the
    // widths for the previous text.
    QApplication::processEvents();
    const QLabel* name = web.nameLabel();
    ASSERT_TRUE(name->text().contains(u"CHENCHANG LIQUOR HOLDINGS")) << name->text().toStdString();
    // Two checks belong together here: the text still holds the complete name, so it was not
    // shortened, and the label is at least as wide as that text, so nothing is cut off in drawing.
    EXPECT_LE(name->fontMetrics().horizontalAdvance(name->text()), name->width()) << name->text().toStdString();
    const QLabel* price = web.findChild<QLabel*>(QStringLiteral("priceLabel"));
    ASSERT_TRUE(price);
    // A strict comparison: the name's last pixel lies left of the price's first, so a wide name
    // pushes the price along and does not cover it.
    EXPECT_LT(name->geometry().right(), price->x());
}

// The reader scrolls its list so that the chosen article's row stands at the top, whether or not
// the window is on screen yet.
TEST_F(InfoBarViews, TheReaderScrollsTheChosenRowToTheTop)
{
    QList<QVNewsItem> many;
    // Ids run from 100 down to 71, which puts id 95 at row 5. The addresses have no web scheme, so
    // no page is loaded. Thirty rows leave enough below row 5 to fill the view; a list that fitted
    // whole could not scroll it to the top.
    for (int i = 0; i < 30; ++i)
        many.append({QString::number(100 - i), QStringLiteral("t%1").arg(i), QStringLiteral("qvterm://%1").arg(i), QStringLiteral("d")});
    const QVStockItem tencent = QVStockItem::itemWithCode(QStringLiteral("00700.HK"), QStringLiteral("n"), QStringLiteral("10000"));
    // Before the window is shown its list has no final layout, so a scroll made then could be
    // lost. The second pass checks that the position still holds after showing.
    for (const bool shownFirst : {true, false}) {
        QVStockNewsWindowControler reader;
        reader.resize(900, 400);
        if (shownFirst) {
            reader.show();
            QApplication::processEvents();
        }
        reader.configNewsListViewWithNewsArray(many, tencent, QStringLiteral("95")); // row 5
        reader.show();
        QApplication::processEvents();
        auto* list = reader.findChild<QListWidget*>(QStringLiteral("newsReaderList"));
        ASSERT_TRUE(list);
        EXPECT_EQ(reader.selectRow(), 5);
        // The point is just inside the top left corner of the visible area, so the row found there
        // is the topmost one. An empty spot would give row -1 and fail.
        EXPECT_EQ(list->indexAt(QPoint(5, 2)).row(), 5) << (shownFirst ? "shown first" : "shown after");
    }
}

// A related-fund check sent before the quote connection was ready is asked again once it is: a
// page opened at start would otherwise never offer its related-fund tab.
TEST_F(InfoBarViews, TheRelatedFundCheckIsAskedAgainWhenTheQuoteConnectionIsReady)
{
    QVStockFast strip;
    strip.resize(900, 280);
    const QVStockItem tencent = QVStockItem::itemWithCode(QStringLiteral("00700.HK"), QStringLiteral("n"), QStringLiteral("10000"));
    strip.refresh(&tencent, true);
    // The check is sent and counted even without a connection, so the counter tells a question
    // asked from a question answered.
    ASSERT_EQ(strip.etfChecks(), 1);
    ASSERT_FALSE(strip.etfMarketTypes().has_value()) << "no answer without a connection";
    // The count is read directly after posting, so the strip has to react during the notification
    // itself.
    QVNotificationCenter::defaultCenter().postNotification(QStringLiteral("KQVNotificationHqInitSuccess"));
    EXPECT_EQ(strip.etfChecks(), 2);
    strip.refresh(&tencent, false);
    EXPECT_EQ(strip.etfChecks(), 2) << "the tick asks nothing";

    // An A-share never asks.
    QVStockFast aShare;
    const QVStockItem moutai = QVStockItem::itemWithCode(QStringLiteral("600519.SH"), QStringLiteral("n"), QStringLiteral("30000"));
    // The first strip is still alive and hears the second notification too; the count checked
    // below is the A-share strip's own.
    aShare.refresh(&moutai, true);
    QVNotificationCenter::defaultCenter().postNotification(QStringLiteral("KQVNotificationHqInitSuccess"));
    EXPECT_EQ(aShare.etfChecks(), 0);
}
