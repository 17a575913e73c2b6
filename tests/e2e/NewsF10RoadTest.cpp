// The stock page's information bar in the real terminal against the local back end, as a user
// reaches it: on 00700.HK's page a news item of the bottom bar opens in the reader, the F10
// button opens company data, and switching the page to AAPL and pressing the F10 key shows AAPL
// in the same company-data page without reloading it.
#include "tests/e2e/RoadFixture.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/RequestBudgetCheck.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace e2e;

namespace {

class NewsF10Road : public RoadTest {
protected:
    // Opens a security's page by the keyboard search of the main window.
    void openStock(const QString& code, bool fromStockPage = false)
    {
        // The main window takes the keys: its title, or on the stock page the right end of the
        // stock header (company data may cover the rest). Keys that went astray on a busy display
        // are typed again into the search field (searchHolds).
        if (fromStockPage) {
            const Widget header = need(cls(QStringLiteral("QVStockInfoHeader")), "stock header");
            ASSERT_TRUE(d.click(QPoint(header.rect.right() - 12, header.rect.bottom() - 12)));
        } else {
            ASSERT_TRUE(d.click(need(text(QStringLiteral("瑞曦汇行情交易软件")) && cls(QStringLiteral("QLabel")), "title")));
        }
        ASSERT_TRUE(d.typeText(code));
        ASSERT_TRUE(d.searchHolds(code)) << "not on screen: search results for " << code.toStdString();
        ASSERT_TRUE(d.key(QStringLiteral("Return")));
    }
    int f10Loads() { return d.backend().controlGet(QStringLiteral("/f10/loads")).value(u"desktop").toInt(); }
};

} // namespace

TEST_F(NewsF10Road, NewsReaderAndCompanyDataFromTheBottomBar)
{
    ASSERT_TRUE(logIn());

    openStock(QStringLiteral("00700"));
    need(named(QStringLiteral("chartHost")), "the stock page's chart", 60000);
    const Widget bar = need(named(QStringLiteral("fastView")), "the bottom bar");

    // A click on the news tab opens the bar (it starts folded for a new account) and lists news.
    ASSERT_TRUE(d.click(need(text(QStringLiteral("新闻")) && inside(bar.rect), "news tab")));
    const Widget row = need(named(QStringLiteral("txtTitle")) && inWindowCls(QStringLiteral("QVMainWindowCtr")), "a news row", 60000);
    ASSERT_FALSE(row.text.isEmpty());
    // The row is in the widget map as soon as it exists; its title is painted a moment later.
    QImage shot;
    EXPECT_TRUE(d.waitUntil([&] {
        shot = d.shot(QStringLiteral("nf-01-news"));
        return countInk(shot, row.rect) > 20;
    }, 30000)) << "the news title is drawn";
    const Widget opened = need(named(QStringLiteral("fastView")), "the opened bar");
    EXPECT_GT(opened.rect.height(), bar.rect.height()) << "the tab click opened the bar";
    need(text(QStringLiteral("公告")) && inside(opened.rect), "announcement tab");
    need(text(QStringLiteral("研报")) && inside(opened.rect), "research tab");

    // A double click reads it in the reader, titled with the security.
    ASSERT_TRUE(d.doubleClick(row.center()));
    need(named(QStringLiteral("newsReaderWeb")) && inWindowCls(QStringLiteral("QVStockNewsWindowControler")), "the reader", 60000);
    const Widget reader = need(inWindowCls(QStringLiteral("QVStockNewsWindowControler")), "the reader window");
    EXPECT_TRUE(reader.window.contains(QStringLiteral("00700.HK"))) << reader.window.toStdString();
    d.shot(QStringLiteral("nf-02-reader"));

    // F10 from the bar: the company-data web page for 00700.HK.
    const Widget f10 = need(named(QStringLiteral("f10Button")) && inWindowCls(QStringLiteral("QVMainWindowCtr")), "F10 button");
    ASSERT_TRUE(d.click(f10));
    need(named(QStringLiteral("nameLabel")) && inWindowCls(QStringLiteral("QVNewF10WinCtrl")) && textContains(QStringLiteral("00700")),
         "the company-data header", 60000);
    ASSERT_TRUE(d.waitUntil([&] { return f10Loads() == 1; }, 60000)) << "the company-data page is loaded once";
    // The server has served the page before the terminal has it loaded (a busy machine): the next
    // security goes to the loaded page only.
    need([](const Widget& w) { return w.windowCls == u"QVNewF10WinCtrl" && w.raw.value(u"loaded").toBool(); },
         "the company-data page loaded in the terminal", 60000);
    d.shot(QStringLiteral("nf-03-f10"));

    // AAPL on the page, F10 again: the same page shows AAPL, not loaded again.
    openStock(QStringLiteral("AAPL"), true);
    need(textContains(QStringLiteral("AAPL")) && inWindowCls(QStringLiteral("QVMainWindowCtr")), "AAPL's page", 60000);
    // The hot key this time (the company-data window covers the bar's button).
    const Widget header = need(cls(QStringLiteral("QVStockInfoHeader")), "stock header");
    ASSERT_TRUE(d.click(QPoint(header.rect.right() - 12, header.rect.bottom() - 12)));
    ASSERT_TRUE(d.key(QStringLiteral("F10")));
    need(named(QStringLiteral("nameLabel")) && inWindowCls(QStringLiteral("QVNewF10WinCtrl")) && textContains(QStringLiteral("AAPL")),
         "AAPL in the company-data header", 60000);
    EXPECT_EQ(f10Loads(), 1) << "the page took AAPL without a reload";
    d.shot(QStringLiteral("nf-04-f10-aapl"));

    const QStringList faults = qvtest::requestBudgetFaults(d.backend());
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}
