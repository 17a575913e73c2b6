// The news, announcement and research list of the information bar on its own: what a double
// click opens for each kind of item, and the cells' texts at their width.
#include "tests/support/TestEnvironment.h"
#include "models/quote/StockDetailServices.h"
#include "quote/news/QVStockNewsWindowControler.h"
#include "quote/news/StockNewsCell.h"
#include "quote/news/StockNewsView.h"
#include "tests/ui/controls/ControlTestSupport.h"

#include <QApplication>
#include <QFontMetrics>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

class StockNewsList : public ::testing::Test {
protected:
    static void SetUpTestSuite() { qvtest::runWebEngineWithoutSandbox(); }
    void SetUp() override
    {
        controltest::useSkin(0);
        qv::StockDetailServices::resetForTesting();
        qv::StockDetailServices::current().showNewsWebWin = [this](const QString& url, const QString& title) {
            webWindow << url + u'|' + title;
        };
        qv::StockDetailServices::current().openInBrowser = [this](const QString& url) { browser << url; };
    }
    void TearDown() override { qv::StockDetailServices::resetForTesting(); }

    QStringList webWindow;
    QStringList browser;
    const QVStockItem tencent = QVStockItem::itemWithCode(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股"),
                                                          QStringLiteral("10000"));
};

QJsonValue infoPage(const QStringList& urls)
{
    QString entries;
    for (int i = 0; i < urls.size(); ++i)
        entries += QStringLiteral(R"(%1{"id":%2,"title":"t%2","contentUrl":"%3","time":"2026-12-29"})")
                       .arg(i ? QStringLiteral(",") : QString())
                       .arg(i + 1)
                       .arg(urls.at(i));
    return QJsonDocument::fromJson(QStringLiteral(R"({"ro":{"respCode":"0000"},"data":[%1]})").arg(entries).toUtf8())
        .object();
}

} // namespace

// Announcements and research open in the news web window under the kind's title; a spreadsheet
// is only offered for download (the list's own question), and never shows the news window.
TEST_F(StockNewsList, ADoubleClickOpensTheWebWindowOrAsksBeforeADownload)
{
    struct Case {
        qint64 kind;
        const char* url;
        bool answer;
        const char* asked;   // the file name in the question, or nothing when none is asked
        const char* browser; // what the browser got
        const char* window;  // what the news web window got
    };
    const Case cases[] = {
        {2, "https://files.example/r/2026/report.XLSX", false, "report.XLSX", "", ""},
        {2, "https://files.example/r/2026/report.xlsx?id=7", true, "report.xlsx",
         "https://files.example/r/2026/report.xlsx?id=7", ""},
        {1, "https://files.example/n/list.xls", true, "list.xls", "https://files.example/n/list.xls", ""},
        {2, "https://files.example/r/2026/report.pdf", true, "", "", "https://files.example/r/2026/report.pdf|研报"},
        {1, "https://files.example/n/notice.pdf", true, "", "", "https://files.example/n/notice.pdf|公告"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        webWindow.clear();
        browser.clear();
        StockNewsView view(tencent);
        view.resize(800, 200);
        QStringList asked;
        view.askDownload = [&](const QString& name) {
            asked << name;
            return c.answer;
        };
        view.refreshWithStock(tencent, c.kind);
        view.feed().applyAnswer(infoPage({QString::fromLatin1(c.url)}), tencent.securityCode(), tencent.dataType(), 0);
        ASSERT_EQ(view.feed().items().size(), 1);
        view.doubleClickCell(0, 0);
        EXPECT_EQ(asked.join(u','), QString::fromUtf8(c.asked));
        EXPECT_EQ(browser.join(u','), QString::fromLatin1(c.browser));
        EXPECT_EQ(webWindow.join(u','), QString::fromUtf8(c.window));
    }
}

// A cell's title ends in an ellipsis inside its field when it is too long, measured in the field's
// own font, also when the cell is filled again; the date stands whole.
TEST_F(StockNewsList, ALongTitleIsShortenedInsideItsFieldAndTheDateStandsWhole)
{
    StockNewsView view(tencent);
    view.resize(700, 200);
    view.show();
    const QString longTitle = QStringLiteral("腾讯控股有限公司截至二零二六年九月三十日止三个月及九个月之未经审核综合业绩公告及董事会会议召开日期");
    const QString page = QStringLiteral(R"({"ro":{"respCode":"0000"},"data":[{"id":1,"title":"%1","contentUrl":"https://h/1","time":"2026-12-29 09:30"}]})")
                             .arg(longTitle);
    view.refreshWithStock(tencent, 1);
    view.feed().applyAnswer(QJsonDocument::fromJson(page.toUtf8()).object(), tencent.securityCode(), tencent.dataType(), 0);
    QApplication::processEvents();
    // Selecting the cell fills it again at the width it has.
    view.clickCell(0, 0);
    StockNewsCell* cell = view.cellAt(0, 0);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->background(), controltest::skin("kTheme_grid_selected"));
    const QLabel* title = cell->txtTitle();
    ASSERT_GT(title->width(), 0);
    EXPECT_TRUE(title->text().endsWith(QChar(0x2026))) << title->text().toStdString();
    EXPECT_LE(title->fontMetrics().horizontalAdvance(title->text()), title->width()) << title->text().toStdString();
    const QLabel* time = cell->txtTime();
    EXPECT_EQ(time->text(), QStringLiteral("2026-12-29 09:30"));
    EXPECT_LE(time->fontMetrics().horizontalAdvance(time->text()), time->width());
}
