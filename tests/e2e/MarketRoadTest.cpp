// The market module's road: on the Hong Kong tab the industry grid opens under its tab, a board
// picked there lists its constituents live, and Escape returns to the list of boards; a row of
// the whole list shows in the right-hand panel's cards; on the US tab the ETF menu's category
// filters the ETF list. The requests stay within their budgets throughout.
#include "tests/e2e/RoadFixture.h"
#include "tests/support/RequestBudgetCheck.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string_view>

using namespace e2e;

namespace {

class MarketRoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (const QString missing = RoadDriver::missingTools(); !missing.isEmpty())
            GTEST_SKIP() << "missing tools: " << missing.toStdString();
        // The roads' day at 10:00, so that the lists move.
        QString error;
        ASSERT_TRUE(d.startDisplay(&error)) << error.toStdString();
        ASSERT_TRUE(d.startRoadBackend(roadMorningArguments(), &error)) << error.toStdString();
        // The terminal of this road keeps its files (search tables, places, preferences) in a
        // home of its own, so that the roads after it start from a fresh terminal as before.
        ASSERT_TRUE(m_home.isValid());
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
            m_savedEnv.append({name, qgetenv(name)});
            const QString dir = std::string_view(name) == "HOME" ? m_home.path()
                                                                  : m_home.path() + u'/' + QString::fromLatin1(name).toLower();
            QDir().mkpath(dir);
            qputenv(name, dir.toUtf8());
        }
        ASSERT_TRUE(d.startTerminal(&error)) << error.toStdString();
    }
    void TearDown() override
    {
        if (HasFailure())
            std::fprintf(stderr, "terminal log:\n%s\n", d.terminalLog().right(6000).constData());
        d.stopAll();
        for (const auto& [name, value] : m_savedEnv)
            value.isNull() ? void(qunsetenv(name)) : void(qputenv(name, value));
    }
    Widget need(const WidgetTest& test, const char* what, int timeoutMs = 60000,
                std::source_location where = std::source_location::current())
    {
        const std::optional<Widget> w = d.waitFor(test, timeoutMs, where);
        if (!w)
            ADD_FAILURE() << "not on screen: " << what;
        return w.value_or(Widget{});
    }
    void checkRequests(const char* step)
    {
        const QStringList faults = qvtest::requestBudgetFaults(d.backend());
        EXPECT_TRUE(faults.isEmpty()) << "after " << step << ":\n" << faults.join(u'\n').toStdString();
    }
    // The first grid of the Hong Kong section list, when it shows rows priced live.
    Widget sectionGrid()
    {
        for (const Widget& page : d.find(cls(QStringLiteral("QVHKSectionList"))))
            for (const Widget& g : d.find(cls(QStringLiteral("QVTableGrid")) && inside(page.rect)))
                return g;
        return Widget{};
    }
    static bool priced(const Widget& grid)
    {
        return !grid.rows.isEmpty() && grid.rows.first().value(3).remove(u',').toDouble() > 0;
    }
    static bool listsName(const Widget& grid, const QString& name)
    {
        return grid.hasRow([&](const QStringList& row) { return row.contains(name); });
    }

    RoadDriver d;
    QTemporaryDir m_home{QDir::tempPath() + QStringLiteral("/qvmarketroad-XXXXXX")};
    QList<std::pair<const char*, QByteArray>> m_savedEnv;
};

} // namespace

TEST_F(MarketRoad, IndustryGridBoardConstituentsAndBack)
{
    const Widget account = need(named(QStringLiteral("txtAccount")), "account field", 120000);
    ASSERT_TRUE(d.fill(account, QStringLiteral("13800000001")));
    ASSERT_TRUE(d.fill(need(named(QStringLiteral("txtPwd")), "password field"), QStringLiteral("Demo1234")));
    ASSERT_TRUE(d.key(QStringLiteral("Return")));
    need(inWindowCls(QStringLiteral("QVMainWindowCtr")), "main window", 120000);
    // The market module opens on the Hong Kong market's whole list, live.
    ASSERT_TRUE(d.waitUntil(
        [&] {
            for (const Widget& page : d.find(cls(QStringLiteral("QVSubHKStockVC"))))
                for (const Widget& g : d.find(cls(QStringLiteral("QVTableGrid")) && inside(page.rect)))
                    if (g.rows.size() >= 20 && priced(g))
                        return true;
            return false;
        },
        120000))
        << "the Hong Kong list stays empty";
    need(cls(QStringLiteral("QVLabel")) && text(QString::fromUtf8("港股市场")) && inWindowCls(QStringLiteral("QVMainWindowCtr")),
         "Hong Kong market tab");
    QElapsedTimer road;
    road.start();

    // The industry tab: the list of boards.
    const Widget industryLabel = need(cls(QStringLiteral("QVLabel")) && text(QString::fromUtf8("行业"))
                                          && inWindowCls(QStringLiteral("QVMainWindowCtr")),
                                      "industry tab");
    ASSERT_TRUE(d.click(industryLabel));
    ASSERT_TRUE(d.waitUntil([&] { const Widget g = sectionGrid(); return priced(g) && listsName(g, QString::fromUtf8("金融业")); }, 60000))
        << "the industry list shows no boards";
    d.shot(QStringLiteral("market-01-industries"));
    checkRequests("the industry list");

    // Its arrow opens the grid of industries under the tab.
    Widget arrow;
    for (const Widget& w : d.find(named(QStringLiteral("marketTabExpandBtn")) && inWindowCls(QStringLiteral("QVMainWindowCtr"))))
        if (w.rect.left() > industryLabel.rect.left() && std::abs(w.center().y() - industryLabel.center().y()) < 12
            && (arrow.rect.isEmpty() || w.rect.left() < arrow.rect.left()))
            arrow = w;
    ASSERT_FALSE(arrow.rect.isEmpty()) << "no arrow beside the industry tab";
    ASSERT_TRUE(d.click(arrow));
    const Widget entry = need(inWindowCls(QStringLiteral("QVPopWindow")) && text(QString::fromUtf8("资讯科技业")), "industry grid entry");
    EXPECT_GE(entry.rect.top(), industryLabel.rect.bottom()) << "the grid opens under its tab";
    need(inWindowCls(QStringLiteral("QVPopWindow")) && text(QString::fromUtf8("全部")), "the grid's all entry");
    d.shot(QStringLiteral("market-02-industry-grid"));

    // A board picked there: its constituents, live, under the board's name on the tab.
    ASSERT_TRUE(d.click(entry));
    ASSERT_TRUE(d.waitGone(inWindowCls(QStringLiteral("QVPopWindow")) && text(QString::fromUtf8("资讯科技业")), 20000))
        << "the grid stays open";
    need(cls(QStringLiteral("QVLabel")) && text(QString::fromUtf8("资讯科技业")) && inWindowCls(QStringLiteral("QVMainWindowCtr")),
         "the board's name on its tab");
    ASSERT_TRUE(d.waitUntil(
        [&] {
            const Widget g = sectionGrid();
            return priced(g) && !listsName(g, QString::fromUtf8("金融业"))
                   && g.hasRow([](const QStringList& row) { return row.value(1).size() == 5; });
        },
        60000))
        << "the board's constituents do not show";
    const QImage before = d.shot(QStringLiteral("market-03-constituents"));
    const Widget grid = sectionGrid();
    ASSERT_TRUE(d.waitUntil([&] { return countChanged(before, d.shot(QStringLiteral("market-03b-constituents-moved")), grid.rect) > 50; }, 30000))
        << "the constituents list does not move";
    checkRequests("the board's constituents");

    // Escape: back to the list of boards under the tab's own title.
    ASSERT_TRUE(d.click(grid.center()));
    ASSERT_TRUE(d.key(QStringLiteral("Escape")));
    need(cls(QStringLiteral("QVLabel")) && text(QString::fromUtf8("行业")) && inWindowCls(QStringLiteral("QVMainWindowCtr")),
         "the industry tab's own title");
    ASSERT_TRUE(d.waitUntil([&] { const Widget g = sectionGrid(); return priced(g) && listsName(g, QString::fromUtf8("金融业")); }, 60000))
        << "Escape does not return to the boards";
    d.shot(QStringLiteral("market-04-back"));
    checkRequests("the way back");

    // The whole list again: a row chosen there shows in both cards of the right-hand panel.
    ASSERT_TRUE(d.click(need(cls(QStringLiteral("QVLabel")) && text(QString::fromUtf8("全部港股"))
                                 && inWindowCls(QStringLiteral("QVMainWindowCtr")),
                             "whole list tab")));
    const auto hkGrid = [&] {
        for (const Widget& page : d.find(cls(QStringLiteral("QVSubHKStockVC"))))
            for (const Widget& g : d.find(cls(QStringLiteral("QVTableGrid")) && inside(page.rect)))
                return g;
        return Widget{};
    };
    ASSERT_TRUE(d.waitUntil([&] { const Widget g = hkGrid(); return priced(g) && g.rows.size() > 6; }, 60000))
        << "the whole list is empty";
    // The fourth row (the panel shows the first one by itself); a re-sort between the look and
    // the click may move it by a row. On a busy machine the list may re-sort further before the
    // click lands: the row is then looked at and clicked again (at most three times).
    const Widget dayKCard = need(named(QStringLiteral("marketDayKView")), "day-K card");
    const Widget fenshiCard = need(named(QStringLiteral("marketFenshiView")), "time-sharing card");
    QStringList candidates;
    const auto cardsShowACandidate = [&] {
        for (const Widget& card : {dayKCard, fenshiCard}) {
            const QList<Widget> names = d.find(named(QStringLiteral("cardStockName")) && inside(card.rect));
            if (names.isEmpty() || names.first().text.isEmpty() || !candidates.contains(names.first().text))
                return false;
        }
        return true;
    };
    bool shown = false;
    for (int attempt = 0; attempt < 3 && !shown; ++attempt) {
        const Widget whole = hkGrid();
        ASSERT_GT(whole.rows.size(), 4);
        candidates.clear();
        for (int i = 2; i <= 4; ++i)
            candidates << whole.rows[i];
        ASSERT_TRUE(d.click(QPoint(whole.rect.left() + 60, whole.rect.top() + 24 * 4 + 12)));
        shown = d.waitUntil(cardsShowACandidate, 20000);
    }
    EXPECT_TRUE(shown) << "the cards do not show the chosen row";
    d.shot(QStringLiteral("market-05-selected-cards"));
    checkRequests("the selected security's cards");

    // The US market's ETF tab, then a category of its menu: only that category's ETFs.
    ASSERT_TRUE(d.click(need(cls(QStringLiteral("QVLabel")) && text(QString::fromUtf8("美股市场"))
                                 && inWindowCls(QStringLiteral("QVMainWindowCtr")),
                             "US market tab")));
    const auto usGrid = [&] {
        for (const Widget& page : d.find(cls(QStringLiteral("QVSubUSStockVC"))))
            for (const Widget& g : d.find(cls(QStringLiteral("QVTableGrid")) && inside(page.rect)))
                return g;
        return Widget{};
    };
    const auto etfListShown = [&] { const Widget g = usGrid(); return priced(g) && listsName(g, QStringLiteral("SPY")); };
    // A permission change builds the US bar again: a click that landed while it was rebuilt is
    // repeated on the new bar, as a user would.
    Widget etfLabel;
    bool etfShown = false;
    for (int attempt = 0; attempt < 3 && !etfShown; ++attempt) {
        etfLabel = need(cls(QStringLiteral("QVLabel")) && text(QStringLiteral("ETF")) && inWindowCls(QStringLiteral("QVMainWindowCtr")),
                        "ETF tab");
        ASSERT_TRUE(d.click(etfLabel));
        etfShown = d.waitUntil(etfListShown, 20000);
    }
    ASSERT_TRUE(etfShown) << "the ETF list shows no ETFs";
    // The panel takes the US list's first row: a row of the ETF list in both cards.
    ASSERT_TRUE(d.waitUntil(
        [&] {
            const Widget g = usGrid();
            for (const QString& name : {QStringLiteral("marketDayKView"), QStringLiteral("marketFenshiView")}) {
                const QList<Widget> cards = d.find(named(name));
                if (cards.isEmpty())
                    return false;
                const QList<Widget> names = d.find(named(QStringLiteral("cardStockName")) && inside(cards.first().rect));
                if (names.isEmpty() || names.first().text.isEmpty() || !listsName(g, names.first().text))
                    return false;
            }
            return true;
        },
        30000))
        << "the cards do not follow the ETF list";
    Widget etfArrow;
    for (const Widget& w : d.find(named(QStringLiteral("marketTabExpandBtn")) && inWindowCls(QStringLiteral("QVMainWindowCtr"))))
        if (w.rect.left() > etfLabel.rect.left() && std::abs(w.center().y() - etfLabel.center().y()) < 12
            && (etfArrow.rect.isEmpty() || w.rect.left() < etfArrow.rect.left()))
            etfArrow = w;
    ASSERT_FALSE(etfArrow.rect.isEmpty()) << "no arrow beside the ETF tab";
    ASSERT_TRUE(d.click(etfArrow));
    const Widget commodities = need(inWindowCls(QStringLiteral("QVMenuWindowCtr")) && text(QString::fromUtf8("商品ETF")),
                                    "the ETF menu's commodity entry");
    d.shot(QStringLiteral("market-06-etf-menu"));
    ASSERT_TRUE(d.click(commodities));
    need(cls(QStringLiteral("QVLabel")) && text(QString::fromUtf8("商品ETF")) && inWindowCls(QStringLiteral("QVMainWindowCtr")),
         "the category on the ETF tab");
    ASSERT_TRUE(d.waitUntil(
        [&] {
            const Widget g = usGrid();
            return priced(g) && listsName(g, QStringLiteral("GLD")) && listsName(g, QStringLiteral("SLV"))
                   && !listsName(g, QStringLiteral("SPY"));
        },
        60000))
        << "the ETF list does not follow the category";
    d.shot(QStringLiteral("market-07-etf-category"));
    checkRequests("the ETF category");
    std::fprintf(stderr, "market road: %lld ms from the first list to the way back\n", static_cast<long long>(road.elapsed()));
}
