// The stock page's information bar against the local back end: news pages continuing after the
// last id and announcement pages by offset, the research list's spreadsheet and PDF items; the
// strip of a Hong Kong share adding the related-fund tab after its check, its fund lists filled
// live; the web company-data window pushing a second security into the loaded page instead of
// reloading it, and refusing what a page of another origin asks. Pictures in both skins.
#include "tests/support/TestEnvironment.h"
#include "core/config/QVClientConfig.h"
#include "core/env/QVDebuger.h"
#include "ui/web/WebProfile.h"
#include "data/security/QVStockModel.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "models/quote/StockDetailServices.h"
#include "quote/news/QVNewF10WinCtrl.h"
#include "quote/news/QVStockFast.h"
#include "quote/news/StockNewsCell.h"
#include "quote/news/StockNewsView.h"
#include "quote/related/QVAffiliatedETFVC.h"
#include "quote/related/QVRelatedETFCompositedVC.h"
#include "tests/net/HttpTestHelpers.h"
#include "tests/support/RequestBudgetCheck.h"
#include "tests/support/TradeBackendFixture.h"
#include "tests/support/WidgetProbe.h"
#include "tests/ui/controls/ControlTestSupport.h"
#include "ui/controls/HoverButton.h"
#include "ui/web/QVWebView.h"

#include <QLabel>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <gtest/gtest.h>

namespace {

// The name is passed as a null string, so a security in these tests is told apart by its code and
// data type alone.
QVStockItem liveItem(const char* code, const char* dataType)
{
    return QVStockItem::itemWithCode(QString::fromLatin1(code), QString(), QString::fromLatin1(dataType));
}

// Setup and teardown mirror each other: the base fixture comes up first and goes down last. The
// debug settings, web profile and detail services are process-wide, so they are reset around a
// test; a callback set in one test holds references to that test's locals and must not reach the
// next.
class InfoBarLive : public qvtest::TradeBackendFixture {
protected:
    // The web engine runs in a root container without a display: its sandbox is switched off for
    // this test process only.
    static void SetUpTestSuite() { qvtest::runWebEngineWithoutSandbox(); }
    // Pins the back end's clock to a Wednesday morning in Hong Kong time, so answers that depend
    // on the time do not change with the day the suite runs.
    QStringList backendArguments() const override
    {
        return {QStringLiteral("--clock-time"), QStringLiteral("2026-12-16T10:30:00+08:00")};
    }
    void SetUp() override
    {
        TradeBackendFixture::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function. Without this check
        // the setup would go on and use a back end that may not have started.
        if (HasFatalFailure())
            return;
        launch = std::make_unique<httptest::LaunchWithBackend>(backend);
        QVDebuger::resetForTesting();
        qv::WebProfile::shared();
        // The quote push has to be up before a test body runs, since prices and fund figures come
        // with the quotes. If this wait fails, gtest skips the body but still calls TearDown.
        ASSERT_TRUE(waitFor([&] { return sockets->hqPushInited(); }));
        controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
        qv::StockDetailServices::resetForTesting();
    }
    void TearDown() override
    {
        // Counted first, while the back end and the launch built on it are still there to be
        // asked.
        EXPECT_REQUESTS_WITHIN_BUDGET(backend);
        qv::StockDetailServices::resetForTesting();
        // Released before the base teardown, because the launch object was built on the fixture's
        // back end. If SetUp stopped early the pointer is null and the reset does nothing.
        launch.reset();
        QVDebuger::resetForTesting();
        qv::WebProfile::resetForTesting();
        TradeBackendFixture::TearDown();
    }
    // Turns the asynchronous script call into a blocking one by waiting until the callback has
    // stored its value. After ten seconds without an answer the result is an invalid QVariant,
    // which reads as an empty string or 0, so a polling caller sees "not yet" and tries again.
    QVariant runJs(QWebEngineView* view, const QString& script)
    {
        QVariant result;
        bool done = false;
        view->page()->runJavaScript(script, [&](const QVariant& v) {
            result = v;
            done = true;
        });
        waitFor([&] { return done; }, 10000);
        return result;
    }
    // What the latest request of a path carried.
    QJsonObject seen(const char* path)
    {
        // An answer without this object gives an empty one, and a missing argument then reads as
        // an empty string. Comparisons such as offset against "50" therefore fail instead of
        // crashing.
        return backend.control(QStringLiteral("/https/seen"), {{QStringLiteral("path"), QString::fromLatin1(path)}})
            .value(u"buzz")
            .toObject();
    }
    std::unique_ptr<httptest::LaunchWithBackend> launch;
};

} // namespace

TEST_F(InfoBarLive, NewsPagesFollowTheLastIdAndAnnouncementPagesTheOffset)
{
    StockNewsFeed news(liveItem("00700.HK", "10000"));
    news.refreshWithStock(liveItem("00700.HK", "10000"), 0);
    // A full page is 50 items. Waiting for the request to end as well keeps the next page's
    // request from overlapping the first.
    ASSERT_TRUE(waitFor([&] { return news.items().size() == 50 && !news.isRequesting(); }, 20000));
    EXPECT_EQ(seen("/cms/content/stockNewsV6").value(u"sinceId").toString(),
              QStringLiteral("0"));
    // Read before the second page is added, because last() will name a different item afterwards.
    const qint64 lastId = news.items().last().id_p.toLongLong();
    news.refreshWithStock(liveItem("00700.HK", "10000"), 0);
    EXPECT_EQ(news.requestsSent(), 1) << "a filled list asks nothing on a refresh";
    news.requestNextPage();
    ASSERT_TRUE(waitFor([&] { return news.items().size() == 100; }, 20000));
    EXPECT_EQ(seen("/cms/content/stockNewsV6").value(u"sinceId").toString(),
              QString::number(lastId));
    // Index 50 is the first item of the second page, as the first page fills 0 to 49. Ids fall
    // down the list, so a smaller id here means the pages neither overlap nor restart at the join.
    EXPECT_LT(news.items().at(50).id_p.toLongLong(), lastId) << "the next page continues after the last id";

    StockNewsFeed notices(liveItem("00700.HK", "10000"));
    notices.refreshWithStock(liveItem("00700.HK", "10000"), 1);
    ASSERT_TRUE(waitFor([&] { return notices.items().size() == 50; }, 20000));
    notices.requestNextPage();
    // The wait is on the offset and not on the number of items, since the offset is what the next
    // announcement request is built from. Passing 50 shows that the second page has been counted
    // in.
    ASSERT_TRUE(waitFor([&] { return notices.offset() > 50 && !notices.isRequesting(); }, 20000));
    EXPECT_EQ(seen("/cms/iisnews/queryInfo").value(u"offset").toString(),
              QStringLiteral("50"));
    // The offset now stands behind the last announcement, so the third request asks from there and
    // gets nothing. Were the offset moved by an empty answer, later requests would skip notices
    // published in between.
    const qint64 all = notices.offset();
    notices.requestNextPage();
    ASSERT_TRUE(waitFor([&] { return !notices.isRequesting() && notices.requestsSent() == 3; }, 20000));
    ASSERT_TRUE(waitFor([&] {
        return seen("/cms/iisnews/queryInfo").value(u"offset").toString() ==
               QString::number(all);
    }));
    EXPECT_EQ(notices.offset(), all) << "an empty page leaves the offset";

    StockNewsFeed research(liveItem("AAPL", "20000"));
    research.refreshWithStock(liveItem("AAPL", "20000"), 2);
    ASSERT_TRUE(waitFor([&] { return research.items().size() >= 2; }, 20000));
    // Upper-casing first lets .xls and .xlsx match in either case. The order matters too: the
    // spreadsheet is item 0 and the PDF item 1.
    EXPECT_TRUE(research.items().at(0).URL.toUpper().contains(QStringLiteral(".XLS")));
    EXPECT_TRUE(research.items().at(1).URL.contains(QStringLiteral(".pdf")));
}

TEST_F(InfoBarLive, HongKongShareGetsTheRelatedFundTabAndLiveFundLists)
{
    QVStockFast strip;
    strip.resize(1000, 300);
    QString f10;
    // The replaced service only notes the code, so the click further down can be checked without
    // opening a real company-data window.
    qv::StockDetailServices::current().showNewF10Window = [&f10](const QVStockItem& s) { f10 = s.securityCode(); };
    strip.show();
    // btnExpandAction toggles, so it is called only on a folded strip; on an open one it would
    // fold it.
    if (!strip.isExpanded())
        strip.btnExpandAction();
    const QVStockItem tencent = liveItem("00700.HK", "10000");
    strip.refresh(&tencent, true);
    // The optional is empty until the check is answered, which differs from an answer that names
    // no market. That is why having a value and having entries are asserted separately.
    ASSERT_TRUE(waitFor([&] { return strip.etfMarketTypes().has_value(); }, 20000)) << "the related-fund check answers";
    ASSERT_FALSE(strip.etfMarketTypes()->isEmpty());
    EXPECT_EQ(strip.etfMarketTypes()->first(), QStringLiteral("HK"));
    const QList<qint64> tabs = strip.types();
    ASSERT_TRUE(tabs.contains(7));
    // Adjacent positions are required, not just the right order: with type 7 at index 3, type 4
    // has to be at index 4.
    EXPECT_EQ(tabs.indexOf(7) + 1, tabs.indexOf(4)) << "related ETFs before the notes";
    EXPECT_TRUE(strip.f10Button()->isVisible());
    strip.f10Button()->click();
    EXPECT_EQ(f10, QStringLiteral("00700.HK"));

    // News come on the first tab.
    ASSERT_TRUE(waitFor([&] { return strip.newsView(0) && !strip.newsView(0)->feed().items().isEmpty(); }, 20000));
    // The related-fund tab: Hong Kong funds first, priced.
    strip.setSelectedType(7);
    ASSERT_EQ(strip.selectedType(), 7);
    QVRelatedETFCompositedVC* etf = strip.relatedNewETFVc();
    ASSERT_TRUE(etf);
    strip.refresh(&tencent, false);
    ASSERT_TRUE(waitFor([&] { return !etf->marketTypesArray().isEmpty(); }));
    EXPECT_EQ(etf->tabTitles().first(), QStringLiteral("港股ETF"));
    // Rows come first and their figures later with the quotes, so there are two waits. The first
    // also guarantees that first() in the second has an element to return.
    ASSERT_TRUE(waitFor([&] { return !etf->relatedNewETFVc()->model().dataArrM().isEmpty(); }, 20000));
    ASSERT_TRUE(waitFor([&] { return !etf->relatedNewETFVc()->model().dataArrM().first()->stockModel()->aum().isEmpty(); }, 20000))
        << "the fund figures come with the quotes";
    EXPECT_FALSE(etf->relatedNewETFVc()->model().usDataArr().isEmpty()) << "the US funds are kept apart";
    // The same markets again keep the choice; the US tab shows the US funds at once.
    etf->segmentViewDidSelectIndex(etf->tabMenu(), int(etf->marketTypesArray().indexOf(QStringLiteral("US"))));
    // The selected type is a market number and not a tab position: US is 1, HK is 0 and ASHARE is
    // 2, wherever their tabs stand.
    EXPECT_EQ(etf->selectedType(), 1);
    etf->updatMarketTypes(etf->marketTypesArray());
    EXPECT_EQ(etf->selectedType(), 1);
    // The lists hold pointers, so equality means that the tab shows the very US rows already kept
    // aside, not a second fetch of them.
    EXPECT_EQ(etf->relatedNewETFVc()->model().dataArrM(), etf->relatedNewETFVc()->model().usDataArr());
    // The "A股ETF" tab shows the answer's A-share funds only: none here, never the Hong Kong ones.
    etf->updatMarketTypes({QStringLiteral("ASHARE"), QStringLiteral("HK")});
    // A different set of markets drops the earlier US choice and returns to the first tab, which
    // is now ASHARE, type 2.
    EXPECT_EQ(etf->selectedType(), 2);
    EXPECT_TRUE(etf->relatedNewETFVc()->model().dataArrM().isEmpty());

    // The parent-fund tab of a US stock: each fund carries the stock's weight.
    QVAffiliatedETFVC parents(liveItem("AAPL", "20000"));
    parents.resize(900, 200);
    parents.show();
    const QVStockItem aapl = liveItem("AAPL", "20000");
    parents.refresDataWithStock(&aapl);
    ASSERT_TRUE(waitFor([&] { return !parents.listModel().dataArrM().isEmpty(); }, 20000));
    ASSERT_TRUE(waitFor([&] { return !parents.listModel().dataArrM().first()->stockModel()->weight().isEmpty(); }, 20000))
        << "the quotes carry the weight";
    parents.hide();

    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        controltest::useSkin(skin);
        // Going to 7 first makes the choice of 0 a real tab change in both passes; on the second
        // pass 0 is already selected from the first.
        strip.setSelectedType(7);
        strip.setSelectedType(0);
        // A tab change cleans the lists and asks again.
        ASSERT_TRUE(waitFor([&] { return strip.newsView(0)->feed().items().size() > 2 && strip.newsView(0)->cellAt(1, 0); }, 20000));
        // Taken only after the rows are back, because the cell looked up below has to be the one
        // that was drawn in this picture.
        const QImage shot = strip.grab().toImage();
        const auto colour = [](const char* name) { return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name)); };
        EXPECT_EQ(QColor(shot.pixel(5, 15)), colour("kTheme_kmain_bg2")) << "the tab row's background in skin " << skin;
        // A news row: its cell on the row colour, its title drawn in the text colour.
        StockNewsCell* cell = strip.newsView(0)->cellAt(1, 0);
        ASSERT_TRUE(cell);
        // The picture is in the strip's coordinates, so the cell's point is mapped into them. Two
        // pixels below the cell's top edge the row colour is expected, with no text over it.
        const QPoint inCell = cell->mapTo(&strip, QPoint(cell->width() / 2, 2));
        EXPECT_EQ(QColor(shot.pixel(inCell)), cell->background()) << "row colour in skin " << skin;
        EXPECT_TRUE(cell->background() == colour("kTheme_grid_item") || cell->background() == colour("kTheme_grid_item_ex"));
        const QRect title(cell->mapTo(&strip, cell->txtTitle()->geometry().topLeft()), cell->txtTitle()->size());
        // Counts the pixels in the first 120 columns of the title that differ from the row colour.
        // A title painted in its own background colour would give 0, so the threshold catches text
        // that a skin makes invisible. QRect's right and bottom are inclusive, hence the <= in the
        // loops.
        int ink = 0;
        for (int y = title.top(); y <= title.bottom(); ++y)
            for (int x = title.left(); x < title.left() + 120 && x <= title.right(); ++x)
                ink += QColor(shot.pixel(x, y)) != cell->background();
        EXPECT_GT(ink, 30) << "the news title is drawn in skin " << skin;
    }
}

// The page's figures that follow from the price (最新价, 总市值, 市盈率, 市净率) follow the header's
// price as the quote moves, without asking the back end again; a quote of another security
// changes nothing.
TEST_F(InfoBarLive, WebCompanyDataFiguresFollowTheHeadersPrice)
{
    QVNewF10WinCtrl win;
    win.openF10Win();
    win.setStockItem(liveItem("AAPL", "20000"), {});
    ASSERT_TRUE(waitFor([&] { return win.hasLoadRef(); }, 60000));
    QWebEngineView* view = win.f10WebView()->currentWebView();
    const auto text = [&](const char* id) {
        return runJs(view, QStringLiteral("document.getElementById('%1').textContent").arg(QLatin1String(id))).toString();
    };
    // The script yields 0 while the page has not yet made its state object, so polling can start
    // before the page is ready.
    ASSERT_TRUE(waitFor([&] { return runJs(view, QStringLiteral("window.f10State ? window.f10State.sections : 0")).toInt() >= 1; }, 60000));
    // The header's quote came meanwhile; from here on the test's own quotes stand for it.
    ASSERT_TRUE(waitFor([&] { return win.quoteMessages() >= 1 && text("last") == win.priceLabel()->text().remove(u'↑').remove(u'↓'); },
                        60000));
    win.close(); // no more pushes of the subscription
    // Shown again without a new load: the figures read next come from the page that was loaded
    // before the close.
    win.show();
    const double last = text("last").toDouble(), pe = text("pe").toDouble(), pb = text("pb").toDouble(),
                 cap = text("cap").toDouble();
    ASSERT_GT(last, 0);
    ASSERT_GT(pe, 0);
    ASSERT_GT(pb, 0);
    // Remembered so that the end of the test can show that the price move made the page fetch no
    // further section.
    const int sections = runJs(view, QStringLiteral("window.f10State.sections")).toInt();

    // The price 10 % higher: value, P/E and P/B 10 % higher (from two-decimal figures: within a
    // cent or two), the price the header's.
    QVStockModel moved;
    moved.initWithCode(QStringLiteral("AAPL"), QStringLiteral("AAPL"), QStringLiteral("20000"));
    // Rounded to two decimals as the page shows it: 200.03 becomes 220.03, not 220.033. The factor
    // used for the other figures is therefore worked out again from this rounded text.
    const QString higher = QString::number(last * 1.1, 'f', 2);
    moved.setLastPrice(higher);
    moved.setPreClosePrice(QString::number(last, 'f', 2));
    const int told = win.quoteMessages();
    win.setStockPriceData(&moved);
    // Checked without a wait: the message is counted during the call itself, while the page
    // applies it some time later.
    EXPECT_EQ(win.quoteMessages(), told + 1);
    ASSERT_TRUE(waitFor([&] { return text("last") == higher; }, 60000));
    const double factor = higher.toDouble() / last;
    // The starting figure may be off by 0.005 from rounding, which grows to 0.0055 after the rise,
    // and the new figure is rounded by up to 0.005 again. Together that is 0.0105, within the 0.02
    // allowed.
    EXPECT_NEAR(text("pe").toDouble(), pe * factor, 0.02);
    EXPECT_NEAR(text("pb").toDouble(), pb * factor, 0.02);
    // The value's size depends on the company, so the tolerance is relative, one part in a
    // thousand.
    EXPECT_NEAR(text("cap").toDouble(), cap * factor, cap * 0.001);
    const QString finance = runJs(view, QStringLiteral("document.getElementById('finance').textContent")).toString();
    // The finance section repeats both ratios, and it has to show exactly the text of the main
    // figures. Label and number follow each other without a space in textContent.
    EXPECT_TRUE(finance.contains(QStringLiteral("市盈率TTM") + text("pe"))) << finance.toStdString();
    EXPECT_TRUE(finance.contains(QStringLiteral("市净率MRQ") + text("pb"))) << finance.toStdString();
    EXPECT_EQ(runJs(view, QStringLiteral("window.f10State.sections")).toInt(), sections) << "no new request for a price";
    // The same price again is not told again; another security's quote changes nothing.
    win.setStockPriceData(&moved);
    EXPECT_EQ(win.quoteMessages(), told + 1);
    QVStockModel other;
    other.initWithCode(QStringLiteral("MSFT"), QStringLiteral("MSFT"), QStringLiteral("20000"));
    other.setLastPrice(QStringLiteral("1.00"));
    win.setStockPriceData(&other);
    EXPECT_EQ(win.quoteMessages(), told + 1);
    EXPECT_EQ(text("last"), higher);
    win.close();
}

TEST_F(InfoBarLive, WebCompanyDataPushesTheNextSecurityIntoTheLoadedPage)
{
    QVNewF10WinCtrl win;
    QStringList opened;
    // Collects the addresses instead of starting a browser, so a refused request shows up as a
    // list that stays empty.
    win.openInBrowser = [&opened](const QString& a) { opened << a; };
    win.openF10Win();
    win.setStockItem(liveItem("00700.HK", "10000"), {});
    EXPECT_EQ(win.pageLoads(), 1);
    ASSERT_TRUE(waitFor([&] { return win.hasLoadRef(); }, 60000)) << win.f10WebView()->URLString().toStdString();
    EXPECT_TRUE(win.f10WebView()->URLString().contains(QStringLiteral("/desktop/f10?securityCode=00700.HK&dataType=10000")));
    // The back end's own count of page loads. It backs up the window's counter, because a reload
    // started by the page itself would show only here.
    const int loads = backend.controlGet(QStringLiteral("/f10/loads")).value(u"desktop").toInt();
    win.setStockItem(liveItem("AAPL", "20000"), {});
    EXPECT_EQ(win.pageLoads(), 1) << "no reload for the second security";
    EXPECT_EQ(win.optionMessages(), 1);
    QWebEngineView* view = win.f10WebView()->currentWebView();
    // The option message is counted at once but handled by the page later, so the page's own state
    // is polled until it names the new security.
    ASSERT_TRUE(waitFor([&] { return runJs(view, QStringLiteral("window.f10State ? window.f10State.code : ''")).toString() == u"AAPL"; }, 60000))
        << "the page shows the second security";
    EXPECT_EQ(runJs(view, QStringLiteral("document.getElementById('title').textContent")).toString().contains(u"AAPL"), true);
    EXPECT_EQ(runJs(view, QStringLiteral("window.f10State.locale")).toString(), QVClientConfig::shareClientConfig().languageString());
    win.setStockItem(liveItem("AAPL", "20000"), {});
    EXPECT_EQ(win.optionMessages(), 1) << "the same security again changes nothing";
    EXPECT_EQ(backend.controlGet(QStringLiteral("/f10/loads")).value(u"desktop").toInt(), loads);
    // The finance screen's report path reloads at the finance page.
    win.setStockItem(liveItem("AAPL", "20000"), {{QStringLiteral("firstLevelPath"), 2}});
    // The security is the one already shown, for which the previous call did nothing. The path
    // alone makes this a reload.
    EXPECT_EQ(win.pageLoads(), 2);
    EXPECT_TRUE(win.f10WebView()->URLString().contains(QStringLiteral("/desktop/f10/financial-analysis?securityCode=AAPL")));

    // Only the configured origin may open addresses, and only web ones.
    const QUrl page(win.baseAddress());
    const QVariantMap ask{{QStringLiteral("type"), QStringLiteral("OPEN_URL_WITH_BROWSER")},
                          {QStringLiteral("data"), QVariantMap{{QStringLiteral("url"), QStringLiteral("https://company-site.example/AAPL")}}}};
    // A well-formed request whose only defect is its origin.
    win.handleToNative(ask, QUrl(QStringLiteral("https://elsewhere.example/desktop/f10")));
    EXPECT_TRUE(opened.isEmpty());
    // Only the address is exchanged and the origin is now the right one, so the scheme is the sole
    // ground for refusing it.
    QVariantMap file = ask;
    file[QStringLiteral("data")] = QVariantMap{{QStringLiteral("url"), QStringLiteral("file:///etc/passwd")}};
    win.handleToNative(file, page);
    EXPECT_TRUE(opened.isEmpty());
    // The message refused from the other origin is accepted here unchanged, which shows that the
    // earlier refusals did not come from a malformed message.
    win.handleToNative(ask, page);
    EXPECT_EQ(opened, QStringList{QStringLiteral("https://company-site.example/AAPL")});
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        controltest::useSkin(skin);
        // Only the title bar and the header are grabbed, as these are native widgets; the web page
        // below has no part in the colour checks.
        const QImage shot = win.grab(QRect(0, 0, win.width(), QVNewF10WinCtrl::kTitleBarHeight + QVNewF10WinCtrl::kHeaderHeight)).toImage();
        EXPECT_EQ(QColor(shot.pixel(5, QVNewF10WinCtrl::kTitleBarHeight + 5)),
                  QVSkinThemeManager::shareSkinManager().colorForName(QStringLiteral("kTheme_kmain_bg")))
            << "the header's background in skin " << skin;
        EXPECT_EQ(QColor(shot.pixel(5, 5)), QVSkinThemeManager::shareSkinManager().colorForName(QStringLiteral("kTheme_pop_tit")))
            << "the title bar in the pop-up title fill, skin " << skin;
        EXPECT_FALSE(win.nameLabel()->text().isEmpty());
        // The label takes its colour from a style sheet, so the skin's colour is looked for there
        // by its name in #rrggbb form.
        EXPECT_TRUE(win.nameLabel()->styleSheet().contains(
            QVSkinThemeManager::shareSkinManager().colorForName(QStringLiteral("kTheme_t_main")).name()))
            << "the name in the skin's text colour, skin " << skin;
    }
    win.close();
}
