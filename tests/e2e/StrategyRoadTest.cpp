// The screening road in the real terminal against the local back end on a fast clock, as a user
// goes: after the log-in the market module lists Hong Kong, US and A-share stocks live and the
// status bar says Hong Kong is trading; 00700.HK's order-book tab shows its broker queue; the
// side bar's "策略" opens the strategy centre; on "选股器" a P/E range typed into its row screens
// the Hong Kong market, a row chosen shows in the quote panel; "保存" with a name keeps the
// conditions as a plan and the centre turns to "我的筛选", where the plan is listed and run; the
// clock moved to US hours, the status bar says the US is trading and the picker screens the US
// market; after the terminal is quit and started again the plan is still there.
#include "tests/e2e/RoadFixture.h"
#include "tests/support/RequestBudgetCheck.h"

#include <QDateTime>
#include <QJsonArray>
#include <QRegularExpression>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace e2e;

namespace {

class StrategyRoad : public RoadTest {
protected:
    // The side bar's strategy module, then one of the centre's tabs.
    bool openStrategyTab(const QString& title)
    {
        const WidgetTest mainWindow = inWindowCls(QStringLiteral("QVMainWindowCtr"));
        if (!d.click(need(text(QStringLiteral("策略")) && mainWindow && inside(QRect(0, 0, 80, 1000)), "the strategy module's button")))
            return false;
        const Widget tabs = need(named(QStringLiteral("strategyTabs")), "the strategy centre's tabs");
        if (tabs.cls.isEmpty())
            return false;
        return d.click(need(text(title) && inside(tabs.rect), "a strategy tab"));
    }
    // The market module's tab of a market, once a grid of it lists ten rows with that market's codes.
    // A market tab that opens on its hot page: the page drawn, then its whole list.
    bool marketTabListed(const char* title, const char* wholeList, const QString& codePattern, const QString& shotName)
    {
        const WidgetTest mainWindow = inWindowCls(QStringLiteral("QVMainWindowCtr"));
        if (!d.click(need(cls(QStringLiteral("QVLabel")) && text(QString::fromUtf8(title)) && mainWindow, title)))
            return false;
        const Widget all = need(cls(QStringLiteral("QVLabel")) && text(QString::fromUtf8(wholeList)) && mainWindow, wholeList);
        const QRect page(all.rect.x(), all.rect.bottom() + 8, 1100, 650);
        EXPECT_TRUE(d.waitUntil([&] { return countInk(d.shot(shotName + QStringLiteral("-hot")), page) > 20000; }, 60000))
            << title << ": the hot page stays empty";
        return d.click(all) && marketTabListed(title, codePattern, shotName, false);
    }
    bool marketTabListed(const char* title, const QString& codePattern, const QString& shotName, bool clickTab = true)
    {
        const WidgetTest mainWindow = inWindowCls(QStringLiteral("QVMainWindowCtr"));
        if (clickTab && !d.click(need(cls(QStringLiteral("QVLabel")) && text(QString::fromUtf8(title)) && mainWindow, title)))
            return false;
        const QRegularExpression code(codePattern);
        std::optional<Widget> grid;
        const bool listed = d.waitUntil([&] {
            for (const Widget& g : d.find(cls(QStringLiteral("QVTableGrid")) && mainWindow)) {
                int rows = 0;
                for (const QStringList& cells : g.rows)
                    for (const QString& c : cells)
                        if (code.match(c).hasMatch()) {
                            ++rows;
                            break;
                        }
                if (rows >= 10) {
                    grid = g;
                    return true;
                }
            }
            return false;
        }, 120000);
        if (!listed) {
            d.shot(shotName + QStringLiteral("-failed"));
            ADD_FAILURE() << "the list of " << title << " stays empty";
            return false;
        }
        const QImage shot = d.shot(shotName);
        EXPECT_GT(countInk(shot, grid->rect), 3000) << title << ": the rows are not drawn";
        return true;
    }
    // A sub-list of the Hong Kong tab (AH, ADR): its grid lists rows other than `before`'s.
    QStringList subListRows(const char* title, const QStringList& before, const QString& shotName)
    {
        const WidgetTest mainWindow = inWindowCls(QStringLiteral("QVMainWindowCtr"));
        if (!d.click(need(cls(QStringLiteral("QVLabel")) && text(QString::fromUtf8(title)) && mainWindow, title)))
            return {};
        QStringList rows;
        const bool listed = d.waitUntil([&] {
            for (const Widget& g : d.find(cls(QStringLiteral("QVTableGrid")) && mainWindow)) {
                QStringList now;
                for (const QStringList& cells : g.rows)
                    now << cells.mid(0, 3).join(u'|');
                if (now.size() >= 3 && now != before && !now.first().isEmpty()) {
                    rows = now;
                    return true;
                }
            }
            return false;
        }, 60000);
        const QImage shot = d.shot(shotName);
        EXPECT_TRUE(listed) << title << ": the list stays empty";
        EXPECT_GT(countInk(shot, QRect(80, 140, 1100, 300)), 3000) << title << ": the rows are not drawn";
        return rows;
    }
    QString statusOf(const char* label) const
    {
        const QList<Widget> found = d.find(named(QString::fromLatin1(label)));
        return found.isEmpty() ? QString() : found.first().text;
    }
    // Chooses a display type of the picker from its drop-down menu.
    bool chooseDisplayType(const QString& title)
    {
        if (!d.click(need(named(QStringLiteral("pickerTypeMenu")), "the picker's display types")))
            return false;
        std::optional<QPoint> at;
        const bool open = d.waitUntil([&] {
            for (const Widget& menu : d.find(cls(QStringLiteral("QMenu"))))
                for (const QJsonValue& v : menu.raw.value(u"items").toArray()) {
                    const QJsonObject item = v.toObject();
                    if (item.value(u"text").toString() == title)
                        at = QRect(item.value(u"x").toInt(), item.value(u"y").toInt(), item.value(u"w").toInt(),
                                   item.value(u"h").toInt()).center();
                }
            return at.has_value();
        }, 30000);
        if (!open) {
            ADD_FAILURE() << "the display-type menu has no " << title.toStdString();
            return false;
        }
        return d.click(*at);
    }
    // The number the picker's count text shows, -1 while it shows none.
    int pickerCount() const
    {
        const QList<Widget> labels = d.find(named(QStringLiteral("pickerCountLabel")));
        if (labels.isEmpty())
            return -1;
        static const QRegularExpression number(QStringLiteral(">(\\d+)<"));
        const QRegularExpressionMatch m = number.match(labels.first().text);
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    }
};

} // namespace

TEST_F(StrategyRoad, AScreeningSavedAsAPlanIsBackAfterARestart)
{
    ASSERT_TRUE(logIn());
    // The market module, live in its three markets; the status bar says Hong Kong trades.
    ASSERT_TRUE(marketTabListed("港股市场", QStringLiteral("^\\d{5}$"), QStringLiteral("st-00a-hk-list")));
    const QStringList ah = subListRows("AH股", {}, QStringLiteral("st-00a2-ah-list"));
    subListRows("港股ADR", ah, QStringLiteral("st-00a3-adr-list"));
    ASSERT_TRUE(d.waitUntil([&] { return statusOf("HKlabel") == u"交易中"; }, 60000))
        << "the status bar's Hong Kong state: " << statusOf("HKlabel").toStdString();
    const Widget statusBar = need(named(QStringLiteral("QVStatusBarView")), "the status bar");
    const QImage barBefore = d.shot(QStringLiteral("st-00b-status-bar"));
    EXPECT_TRUE(d.waitUntil([&] { return countChanged(barBefore, d.shot(QStringLiteral("st-00c-status-bar-later")), statusBar.rect) > 30; }, 60000))
        << "the status bar stands still (clock, marquee)";
    ASSERT_TRUE(marketTabListed("美股市场", "全部美股", QStringLiteral("^[A-Z]{1,5}$"), QStringLiteral("st-00d-us-list")));
    ASSERT_TRUE(marketTabListed("沪深市场", "全部A股", QStringLiteral("^\\d{6}$"), QStringLiteral("st-00e-a-share-list")));

    // 00700.HK's order-book tab: the broker queue under its titles, with brokers in it.
    ASSERT_TRUE(openFromSearch(QStringLiteral("00700")));
    const Widget queue = need(named(QStringLiteral("TradingBrokersVC")), "the broker queue of the order-book tab");
    need(text(QStringLiteral("买盘经纪")) && inside(queue.rect), "the bid title");
    const Widget bids = need(named(QStringLiteral("buyTableView")) && inside(queue.rect), "the bid table");
    EXPECT_TRUE(d.waitUntil([&] { return countInk(d.shot(QStringLiteral("st-00f-broker-queue")), bids.rect) > 60; }, 60000))
        << "the bid queue stays empty";
    // A click on the best bid's broker number opens the broker monitor on that seat.
    ASSERT_TRUE(d.click(QPoint(bids.rect.x() + 58, bids.rect.y() + 10)));
    const Widget seat = need(named(QStringLiteral("firBuyTab")) && inWindowCls(QStringLiteral("QVBrokerMonitorWC")), "the broker monitor");
    EXPECT_EQ(seat.window, QStringLiteral("经纪监察"));
    EXPECT_TRUE(d.waitUntil([&] { return countInk(d.shot(QStringLiteral("st-00g-broker-monitor")), seat.rect) > 50; }, 60000))
        << "the monitor does not say where the seat stands";
    ASSERT_TRUE(d.key(QStringLiteral("Escape")));

    ASSERT_TRUE(openStrategyTab(QStringLiteral("选股器")));
    const Widget picker = need(named(QStringLiteral("QVStockPickerVC")), "the stock picker");
    const Widget tabs = need(named(QStringLiteral("strategyTabs")), "the strategy centre's tabs");
    for (const char* title : {"窝轮筛选", "选股器", "我的筛选"})
        need(text(QString::fromUtf8(title)) && inside(tabs.rect), title);
    QImage shot = d.shot(QStringLiteral("st-01-picker"));
    EXPECT_GT(countInk(shot, tabs.rect), 200) << "the tab titles are not drawn";
    EXPECT_GT(countInk(shot, QRect(picker.rect.x(), picker.rect.y(), 282, picker.rect.height())), 2000)
        << "the condition sections are not drawn";

    // P/E TTM 5 to 15, typed into its row's two fields.
    const Widget row = need(named(QStringLiteral("pickerCondition_peTTM")), "the P/E TTM row");
    ASSERT_TRUE(d.click(QPoint(row.rect.x() + 145, row.rect.center().y())));
    ASSERT_TRUE(d.typeText(QStringLiteral("5")));
    ASSERT_TRUE(d.click(QPoint(row.rect.x() + 232, row.rect.center().y())));
    ASSERT_TRUE(d.typeText(QStringLiteral("15")));
    int found = -1;
    ASSERT_TRUE(d.waitUntil([&] {
        found = pickerCount();
        const QList<Widget> grids = d.find(cls(QStringLiteral("QVTableGrid")) && inside(picker.rect));
        return found > 0 && !grids.isEmpty() && !grids.first().rows.isEmpty();
    }, 60000)) << "the screening did not fill the grid";
    const Widget grid = d.find(cls(QStringLiteral("QVTableGrid")) && inside(picker.rect)).first();
    EXPECT_TRUE(grid.hasRow([](const QStringList& cells) {
        static const QRegularExpression hkCode(QStringLiteral("^\\d{5}$"));
        for (const QString& c : cells)
            if (hkCode.match(c).hasMatch())
                return true;
        return false;
    })) << "no Hong Kong code in the grid";
    shot = d.shot(QStringLiteral("st-02-screened"));
    EXPECT_GT(countInk(shot, grid.rect), 1500) << "the grid's rows are not drawn";

    // The bubble chart of the same screening, then back to the result set.
    ASSERT_TRUE(chooseDisplayType(QStringLiteral("气泡图")));
    const Widget bubbles = need(cls(QStringLiteral("QVBubbleChartVC")), "the bubble chart");
    EXPECT_TRUE(d.waitUntil([&] { return countInk(d.shot(QStringLiteral("st-02a-bubbles")), bubbles.rect) > 3000; }, 60000))
        << "the bubble chart stays empty";
    ASSERT_TRUE(chooseDisplayType(QStringLiteral("结果集")));
    need(cls(QStringLiteral("QVTableGrid")) && inside(picker.rect), "the grid again");
    shot = d.shot(QStringLiteral("st-02c-grid-again"));

    // A row chosen in the grid: the quote panel at the right shows that security.
    const Widget panel = need(named(QStringLiteral("marketSatelliteInfoView")), "the quote panel");
    ASSERT_TRUE(d.click(QPoint(grid.rect.x() + 120, grid.rect.y() + 58)));
    EXPECT_TRUE(d.waitUntil([&] { return countChanged(shot, d.shot(QStringLiteral("st-02b-chosen")), panel.rect) > 400; }, 60000))
        << "the quote panel did not take the chosen row";

    // Saved under a name: the centre turns to the saved plans, which list it.
    ASSERT_TRUE(d.click(need(named(QStringLiteral("pickerSaveBtn")), "the save button")));
    need(named(QStringLiteral("pickerNameField")), "the plan name field");
    ASSERT_TRUE(d.typeText(QStringLiteral("Road PE 5-15")));
    ASSERT_TRUE(d.key(QStringLiteral("Return")));
    const Widget name = need(named(QStringLiteral("planNameLabel")) && text(QStringLiteral("Road PE 5-15")), "the saved plan in the list");
    const Widget summary = need(named(QStringLiteral("planConditionLabel")), "the saved plan's summary");
    EXPECT_TRUE(summary.text.contains(QStringLiteral(">=5"))) << summary.text.toStdString();
    shot = d.shot(QStringLiteral("st-03-saved"));
    EXPECT_GT(countInk(shot, name.rect), 20) << "the plan's name is not drawn";
    // The preview runs the plan in the grid.
    ASSERT_TRUE(d.waitUntil([&] {
        const QList<Widget> grids = d.find(cls(QStringLiteral("QVTableGrid")) && inside(need(named(QStringLiteral("QVMyStrategyVC")), "the saved plans").rect));
        return !grids.isEmpty() && grids.first().rows.size() >= qMin(found, 3);
    }, 60000)) << "the plan's preview stays empty";
    d.shot(QStringLiteral("st-04-preview"));
    // US hours (10:00 in New York): the status bar says the US trades and the picker screens
    // the US market.
    const QDateTime marketNow = QDateTime::fromString(
        d.backend().control(QStringLiteral("/market/clock"), QJsonObject{}).value(u"now").toString(), Qt::ISODate);
    ASSERT_TRUE(marketNow.isValid());
    const QDate marketDay = marketNow.toTimeZone(QTimeZone("Asia/Hong_Kong")).date();
    const QDateTime usMorning = QDateTime(marketDay, QTime(10, 0), QTimeZone("America/New_York"));
    ASSERT_TRUE(d.backend().control(QStringLiteral("/market/clock"), {{QStringLiteral("time"), usMorning.toString(Qt::ISODateWithMs)}})
                    .value(u"ok")
                    .toBool());
    EXPECT_TRUE(d.waitUntil([&] { return statusOf("USLabel") == u"交易中"; }, 60000))
        << "the status bar's US state: " << statusOf("USLabel").toStdString();
    ASSERT_TRUE(openStrategyTab(QStringLiteral("选股器")));
    const Widget us = need(cls(QStringLiteral("QRadioButton")) && text(QStringLiteral("美股市场")), "the picker's US market");
    ASSERT_TRUE(d.click(us));
    ASSERT_TRUE(d.waitUntil([&] {
        const QList<Widget> grids = d.find(cls(QStringLiteral("QVTableGrid")) && inside(picker.rect));
        return pickerCount() > 0 && !grids.isEmpty() && grids.first().hasRow([](const QStringList& cells) {
            static const QRegularExpression usCode(QStringLiteral("^[A-Z]{1,5}$"));
            for (const QString& c : cells)
                if (usCode.match(c).hasMatch())
                    return true;
            return false;
        });
    }, 60000)) << "the US screening did not fill the grid";
    shot = d.shot(QStringLiteral("st-04b-us-screened"));
    EXPECT_GT(countInk(shot, picker.rect), 5000);

    const QStringList faults = qvtest::requestBudgetFaults(d.backend());
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();

    // Quit and start again: the plan is kept in the account.
    QString error;
    ASSERT_TRUE(quitFromMainWindow(&error)) << error.toStdString();
    ASSERT_TRUE(d.startTerminal(&error)) << error.toStdString();
    ASSERT_TRUE(logIn());
    ASSERT_TRUE(openStrategyTab(QStringLiteral("我的筛选")));
    const Widget again = need(named(QStringLiteral("planNameLabel")) && text(QStringLiteral("Road PE 5-15")), "the plan after the restart");
    shot = d.shot(QStringLiteral("st-05-after-restart"));
    EXPECT_GT(countInk(shot, again.rect), 20);
    EXPECT_TRUE(quitFromMainWindow(&error)) << error.toStdString();
}
