// The screening road in the real terminal against the local back end on a fast clock, as a user
// goes: after the log-in the market module lists Hong Kong, US and A-share stocks live and the
// status bar says Hong Kong is trading; 00700.HK's order-book tab shows its broker queue; the
// side bar's "策略" opens the strategy centre; on "选股器" a P/E range typed into its row screens
// the Hong Kong market, a row chosen shows in the quote panel; "保存" with a name keeps the
// conditions as a plan and the centre turns to "我的筛选", where the plan is listed and run; the
// clock moved to US hours, the status bar says the US is trading and the picker screens the US
// market; after the terminal is quit and started again the plan is still there.
#include "core/base/QVThreadHop.h"
#include "tests/e2e/RoadFixture.h"
#include "proto/envelope.pb.h"
#include "tests/support/RequestBudgetCheck.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/UniverseNames.h"

#include <QDBusConnection>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>

using namespace e2e;

// The desktop's notification service on the road's private session bus: it keeps the notices
// the terminal shows. It answers on a thread of its own and hands each notice to the main thread
// through ThreadHop (which the thread sanitizer follows): the list of notices is the main
// thread's alone, shared with no other thread.
class RoadNotificationService : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    struct Notice {
        QString summary;
        QString body;
    };
    // The notices that came, read on the main thread.
    QList<Notice> notices() const { return *m_kept; }

public slots:
    uint Notify(const QString&, uint, const QString&, const QString& summary, const QString& body, const QStringList&,
                const QVariantMap&, int)
    {
        qv::ThreadHop::postToMain([kept = m_kept, notice = Notice{summary, body}] { kept->append(notice); });
        return ++m_count;
    }
    void CloseNotification(uint) {}

private:
    // Shared with the calls posted to the main thread, which may run after the service is gone.
    const std::shared_ptr<QList<Notice>> m_kept = std::make_shared<QList<Notice>>();
    std::atomic<uint> m_count{0};
};

namespace {

class StrategyRoad : public RoadTest {
protected:
    // A private session bus with the notification service on it, named to the terminal; none
    // where dbus-daemon is missing (the notice is then not checked).
    void beforeTerminal() override
    {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty())
            return;
        m_bus.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        ASSERT_TRUE(m_bus.waitForStarted(qvtest::deadlineMs(10000))) << m_bus.errorString().toStdString();
        ASSERT_TRUE(d.waitUntil([&] { return m_bus.canReadLine() || m_bus.waitForReadyRead(qvtest::deadlineMs(100)); }, 10000)) << "the bus named no address";
        const QString address = QString::fromUtf8(m_bus.readLine()).trimmed();
        m_service = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(address, QStringLiteral("strategy-road-notices")));
        ASSERT_TRUE(m_service->isConnected());
        // It answers on a thread of its own: the terminal waits for the answer while the road
        // may be busy with a screenshot.
        m_notices = std::make_unique<RoadNotificationService>();
        m_notices->moveToThread(&m_serviceThread);
        m_serviceThread.start();
        ASSERT_TRUE(m_service->registerObject(QStringLiteral("/org/freedesktop/Notifications"), m_notices.get(),
                                              QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(m_service->registerService(QStringLiteral("org.freedesktop.Notifications")));
        d.setTerminalVariable(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
    }
    void TearDown() override
    {
        RoadTest::TearDown();
        if (m_serviceThread.isRunning()) {
            qv::ThreadHop::runAndWait(m_notices.get(), [this] { m_notices.reset(); });
            m_serviceThread.quit();
            m_serviceThread.wait();
        }
        m_notices.reset();
        m_service.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("strategy-road-notices"));
        if (m_bus.state() != QProcess::NotRunning) {
            m_bus.terminate();
            m_bus.waitForFinished(qvtest::deadlineMs(5000));
        }
    }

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
        EXPECT_GT(d.inkShown(shotName, grid->rect, 3000), 3000) << title << ": the rows are not drawn";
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
        EXPECT_TRUE(listed) << title << ": the list stays empty";
        EXPECT_GT(d.inkShown(shotName, QRect(80, 140, 1100, 300), 3000), 3000) << title << ": the rows are not drawn";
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
    // The first grid of the Hong Kong section list (boards, or a board's constituents).
    Widget sectionGrid() const
    {
        for (const Widget& page : d.find(cls(QStringLiteral("QVHKSectionList"))))
            for (const Widget& g : d.find(cls(QStringLiteral("QVTableGrid")) && inside(page.rect)))
                return g;
        return Widget{};
    }
    // The trading page's positions grid, once it lists a row of the code.
    Widget positionsGrid(const QString& code) const
    {
        for (const Widget& list : d.find(cls(QStringLiteral("QVAccountsListView")) && inWindowCls(QStringLiteral("QVMainWindowCtr"))))
            for (const Widget& g : d.find(cls(QStringLiteral("QVTableGrid")) && inside(list.rect)))
                if (rowOf(g, code) >= 0)
                    return g;
        return Widget{};
    }
    QJsonObject orderOf(const QString& id)
    {
        for (const QJsonValue& v : d.backend().controlGet(QStringLiteral("/trade/orders")).value(u"orders").toArray())
            if (v.toObject().value(u"orderId").toString() == id)
                return v.toObject();
        return {};
    }
    static int rowOf(const Widget& grid, const QString& code)
    {
        for (int r = 0; r < grid.rows.size(); ++r)
            for (const QString& c : grid.rows.at(r))
                if (c == code || c.startsWith(code + u'.') || c.startsWith(code + u' '))
                    return r;
        return -1;
    }

    QProcess m_bus;
    std::unique_ptr<QDBusConnection> m_service;
    QThread m_serviceThread;
    std::unique_ptr<RoadNotificationService> m_notices;
};

} // namespace

TEST_F(StrategyRoad, AScreeningSavedAsAPlanIsBackAfterARestart)
{
    ASSERT_TRUE(logIn());
    // The market module, live in its three markets; the status bar says Hong Kong trades.
    ASSERT_TRUE(marketTabListed("港股市场", QStringLiteral("^\\d{5}$"), QStringLiteral("st-00a-hk-list")));
    // The industry tab lists the boards; a board picked from the grid under the tab's arrow lists
    // its constituents, live.
    {
        const WidgetTest mainWindow = inWindowCls(QStringLiteral("QVMainWindowCtr"));
        const Widget industry = need(cls(QStringLiteral("QVLabel")) && text(QStringLiteral("行业")) && mainWindow, "the industry tab");
        ASSERT_TRUE(d.click(industry));
        const auto priced = [](const Widget& g) { return !g.rows.isEmpty() && g.rows.first().value(3).remove(u',').toDouble() > 0; };
        const auto isBoard = [](const QStringList& row) { return row.value(1).startsWith(u"BK"); };
        ASSERT_TRUE(d.waitUntil([&] { const Widget g = sectionGrid(); return priced(g) && g.rows.size() >= 3 && g.hasRow(isBoard); }, 60000))
            << "the industry tab lists no boards";
        d.shot(QStringLiteral("st-00a1-boards"));
        Widget arrow;
        for (const Widget& w : d.find(named(QStringLiteral("marketTabExpandBtn")) && mainWindow))
            if (w.rect.left() > industry.rect.left() && std::abs(w.center().y() - industry.center().y()) < 12
                && (arrow.rect.isEmpty() || w.rect.left() < arrow.rect.left()))
                arrow = w;
        ASSERT_FALSE(arrow.rect.isEmpty()) << "no arrow beside the industry tab";
        ASSERT_TRUE(d.click(arrow));
        const QString board = QStringLiteral("资讯科技业");
        ASSERT_TRUE(d.click(need(inWindowCls(QStringLiteral("QVPopWindow")) && text(board), "a board in the industry grid")));
        need(cls(QStringLiteral("QVLabel")) && text(board) && mainWindow, "the board's name on its tab");
        ASSERT_TRUE(d.waitUntil([&] {
            const Widget g = sectionGrid();
            // The board's own row heads the list of its stocks.
            int stocks = 0, boards = 0;
            for (const QStringList& row : g.rows) {
                stocks += row.value(1).size() == 5 ? 1 : 0;
                boards += isBoard(row) ? 1 : 0;
            }
            return priced(g) && stocks >= 3 && boards <= 1;
        }, 60000)) << "the board's constituents do not show: " << (d.shot(QStringLiteral("st-00a1b-failed")).isNull() ? "" : "")
                   << sectionGrid().rows.value(0).join(u'|').toStdString() << " / " << sectionGrid().rows.value(1).join(u'|').toStdString();
        const Widget grid = sectionGrid();
        QImage before;
        EXPECT_GT(d.inkShown(QStringLiteral("st-00a1b-constituents"), grid.rect, 3000, &before), 3000) << "the constituents are not drawn";
        EXPECT_TRUE(d.waitUntil([&] { return countChanged(before, d.shot(QStringLiteral("st-00a1c-constituents-later")), grid.rect) > 50; }, 60000))
            << "the constituents stand still";
    }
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
    // A click on the best bid's broker number opens the broker monitor on that seat. The page is
    // still laid out while its panels fill (the queue may move after it first showed) and every
    // push redraws the queue: each click goes where the map has the table now, once its first
    // number is drawn there, and a click that met a moving or redrawn row is made again (at most
    // three times).
    const WidgetTest monitor = inWindowCls(QStringLiteral("QVBrokerMonitorWC"));
    bool opened = false;
    for (int attempt = 0; attempt < 3 && !opened; ++attempt) {
        const Widget panel = need(named(QStringLiteral("TradingBrokersVC")), "the broker queue of the order-book tab");
        const Widget table = need(named(QStringLiteral("buyTableView")) && inside(panel.rect), "the bid table");
        const QRect firstNumber(table.rect.x() + 36, table.rect.y(), 44, 20);
        ASSERT_TRUE(d.waitUntil([&] { return countInk(d.shot(QStringLiteral("st-00f1-best-bid")), firstNumber) > 20; }, 60000))
            << "the best bid shows no broker number";
        ASSERT_TRUE(d.click(firstNumber.center()));
        opened = d.waitUntil([&] { return !d.find(named(QStringLiteral("firBuyTab")) && monitor).isEmpty(); }, 15000);
    }
    ASSERT_TRUE(opened) << "the best bid's broker number opens no monitor";
    const Widget seat = need(named(QStringLiteral("firBuyTab")) && monitor, "the broker monitor");
    EXPECT_EQ(seat.window, QStringLiteral("经纪监察"));
    EXPECT_TRUE(d.waitUntil([&] { return countInk(d.shot(QStringLiteral("st-00g-broker-monitor")), seat.rect) > 50; }, 60000))
        << "the monitor does not say where the seat stands";
    ASSERT_TRUE(d.key(QStringLiteral("Escape")));

    ASSERT_TRUE(openStrategyTab(QStringLiteral("选股器")));
    const Widget picker = need(named(QStringLiteral("QVStockPickerVC")), "the stock picker");
    const Widget tabs = need(named(QStringLiteral("strategyTabs")), "the strategy centre's tabs");
    for (const char* title : {"窝轮筛选", "选股器", "我的筛选"})
        need(text(QString::fromUtf8(title)) && inside(tabs.rect), title);
    QImage shot;
    EXPECT_GT(d.inkShown(QStringLiteral("st-01-picker"), tabs.rect, 200), 200) << "the tab titles are not drawn";
    EXPECT_GT(d.inkShown(QStringLiteral("st-01-picker"), QRect(picker.rect.x(), picker.rect.y(), 282, picker.rect.height()), 2000), 2000)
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
    EXPECT_GT(d.inkShown(QStringLiteral("st-02-screened"), grid.rect, 1500), 1500) << "the grid's rows are not drawn";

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
    EXPECT_GT(d.inkShown(QStringLiteral("st-03-saved"), name.rect, 20), 20) << "the plan's name is not drawn";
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
    // (The Hong Kong day the road runs on may be a US holiday: the next day New York trades.)
    const QDate marketDay = firstUSTradingDayFrom(marketNow.toTimeZone(QTimeZone("Asia/Hong_Kong")).date());
    ASSERT_TRUE(marketDay.isValid()) << "the US calendar has no day from " << marketNow.toString(Qt::ISODate).toStdString();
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
    EXPECT_GT(d.inkShown(QStringLiteral("st-04b-us-screened"), picker.rect, 5000), 5000) << "the US screening is not drawn";

    const QStringList faults = qvtest::requestBudgetFaults(d.backend());
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();

    // Quit and start again: the plan is kept in the account.
    QString error;
    ASSERT_TRUE(quitFromMainWindow(&error)) << error.toStdString();
    ASSERT_TRUE(d.startTerminal(&error)) << error.toStdString();
    ASSERT_TRUE(logIn());
    ASSERT_TRUE(openStrategyTab(QStringLiteral("我的筛选")));
    const Widget again = need(named(QStringLiteral("planNameLabel")) && text(QStringLiteral("Road PE 5-15")), "the plan after the restart");
    EXPECT_GT(d.inkShown(QStringLiteral("st-05-after-restart"), again.rect, 20), 20) << "the plan's name is not drawn after the restart";
    EXPECT_TRUE(quitFromMainWindow(&error)) << error.toStdString();
}

// The trading road on the fast morning: the positions move with the market; a price condition
// on 00700.HK fires when the price is moved across its trigger, the condition-order list shows
// it fired and the desktop notice reaches the session bus; one HSI futures contract is bought
// below the market, amended up to it, filled and closed out.
TEST_F(StrategyRoad, AConditionFiresAndAFuturesContractIsBoughtAmendedAndClosed)
{
    ASSERT_TRUE(logIn());
    const WidgetTest mainWindow = inWindowCls(QStringLiteral("QVMainWindowCtr"));
    ASSERT_TRUE(d.click(need(cls(QStringLiteral("QVButton")) && mainWindow && inside(QRect(0, 380, 72, 70)), "trade button")));
    ASSERT_TRUE(d.click(need(cls(QStringLiteral("QPushButton")) && text(QStringLiteral("解锁交易")), "unlock button")));
    ASSERT_TRUE(unlockWithPassword());
    ASSERT_TRUE(d.waitGone(text(QStringLiteral("解锁交易")), 60000)) << "trading stays locked";
    closeExpiryReminder();

    // Accounts and positions, live: the row of 00700 and the account's P/L of the day change with
    // the market.
    Widget positions;
    ASSERT_TRUE(d.waitUntil([&] { positions = positionsGrid(QStringLiteral("00700")); return !positions.cls.isEmpty(); }, 60000))
        << "the positions list does not show 00700";
    const QStringList firstRow = positions.rows.at(rowOf(positions, QStringLiteral("00700")));
    const Widget dayPL = need(named(QStringLiteral("dayProLossTxt")) && mainWindow, "the account's P/L of the day");
    QImage shot;
    EXPECT_GT(d.inkShown(QStringLiteral("st-10-positions"), positions.rect, 1500, &shot), 1500) << "the positions are not drawn";
    EXPECT_TRUE(d.waitUntil([&] {
        const Widget g = positionsGrid(QStringLiteral("00700"));
        return !g.cls.isEmpty() && g.rows.at(rowOf(g, QStringLiteral("00700"))) != firstRow;
    }, 90000)) << "the 00700 position stands still: " << firstRow.join(u'|').toStdString();
    EXPECT_TRUE(d.waitUntil([&] {
        const QList<Widget> now = d.find(named(QStringLiteral("dayProLossTxt")) && mainWindow);
        return !now.isEmpty() && now.first().text != dayPL.text;
    }, 90000)) << "the account's P/L of the day stands still at " << dayPL.text.toStdString();
    // The list's picture follows its figures: on a busy machine its repaint may come a little later.
    EXPECT_TRUE(d.waitUntil([&] { return countChanged(shot, d.shot(QStringLiteral("st-10b-positions-later")), positions.rect) > 30; },
                            30000))
        << "the positions list is not repainted";

    // A price condition on 00700: rise to 3 % above the last price, 100 shares.
    const double last = d.backend().controlGet(QStringLiteral("/market/quote?code=00700.HK")).value(u"last").toDouble();
    ASSERT_GT(last, 0);
    const int trigger = int(std::ceil(last * 1.03));
    const Widget codeField = need(placeholder(QStringLiteral("代码/名称")) && mainWindow, "code field");
    ASSERT_TRUE(d.fill(codeField, QStringLiteral("00700")));
    need(inWindowCls(QStringLiteral("QVPopWindow")), "code suggestions");
    ASSERT_TRUE(d.key(QStringLiteral("Return")));
    need(cls(QStringLiteral("QLabel")) && mainWindow
             && [name = qvtest::universeName(QStringLiteral("00700.HK"))](const Widget& w) { return w.text.startsWith(name); },
         "ticket security name");
    ASSERT_TRUE(placePriceCondition(QStringLiteral("00700.HK"), QString::number(trigger), QStringLiteral("100"), QStringLiteral("st-11-cond-")));
    // The price moved across the trigger: the price orders fill at, then a trade there.
    const QString lastOrder = newestOrder().value(u"orderId").toString();
    const QJsonObject across{{QStringLiteral("code"), QStringLiteral("00700.HK")}, {QStringLiteral("price"), trigger + 1}};
    ASSERT_TRUE(d.backend().control(QStringLiteral("/trade/price"), across).value(u"ok").toBool());
    ASSERT_TRUE(d.backend().control(QStringLiteral("/market/trade"), across).value(u"ok").toBool());
    ASSERT_TRUE(d.waitUntil([&] { return newestOrder().value(u"orderId").toString() != lastOrder; }, 60000)) << "the condition did not fire";
    EXPECT_TRUE(condListShowsFired(QStringLiteral("00700.HK"), QStringLiteral("st-12-cond-fired")));
    // The Hong Kong tab with the condition-order list, left alone: its lists, the buying power and
    // the chart header's buy/sell volumes once a tick, no more.
    expectSitting("the Hong Kong trade tab's condition-order list", 4,
                  {{StockCondOrderPageGetRequestMsgType, QString(), 1},
                   {UnitedBuyPowerRequestMsgType, QString(), 1},
                   {HqBasicDataPullDataRequestMsgType, QString(), 1}});
    if (m_notices) {
        // The member's stock alerts fire in the moving market too: the condition's notice is
        // looked for among all the notices that came.
        const auto isConditionNotice = [](const RoadNotificationService::Notice& n) {
            return n.summary == QStringLiteral("条件单触发提醒") && n.body.contains(QStringLiteral("00700"));
        };
        const auto noticesText = [&] {
            QString out;
            for (const auto& n : m_notices->notices())
                out += n.summary + QStringLiteral(" / ") + n.body + u'\n';
            return out.toStdString();
        };
        ASSERT_TRUE(d.waitUntil([&] {
            const auto all = m_notices->notices();
            return std::any_of(all.cbegin(), all.cend(), isConditionNotice);
        }, 60000)) << "no condition-order notice came among:\n" << noticesText();
        // An announcement alert is the watched 600519's, at most once a day: one notice, not a flood.
        int announcementNotices = 0;
        for (const auto& n : m_notices->notices()) {
            if (!n.body.contains(QStringLiteral("公告提醒")))
                continue;
            ++announcementNotices;
            EXPECT_TRUE(n.summary.contains(QStringLiteral("600519"))) << n.summary.toStdString();
        }
        EXPECT_LE(announcementNotices, 1) << noticesText();
        int announcementsFired = 0;
        for (const QJsonValue& v : d.backend().controlGet(QStringLiteral("/alerts")).value(u"alerts").toArray())
            if (v.toObject().value(u"remindType").toInt() == 5) {
                EXPECT_EQ(v.toObject().value(u"code").toString(), QStringLiteral("600519.SH"));
                announcementsFired += v.toObject().value(u"fired").toInt();
            }
        EXPECT_LE(announcementsFired, 1) << "the announcement alert fired more than once on one day";
    } else {
        std::fprintf(stderr, "dbus-daemon is missing: the desktop notice is not checked\n");
    }
    expectWithinBudgets("the condition order");

    // The market's own price again for what follows.
    d.backend().control(QStringLiteral("/trade/price/clear"), QJsonObject{});

    // The US tab left alone: its buying power once a tick. Its positions hold a US option, and
    // on a market day within the reminder's days of its expiry the list reminds of it as its
    // rows arrive: closed here, it would otherwise sit over the futures positions and take
    // the clicks meant for them and for the amendment's confirmation.
    ASSERT_TRUE(d.click(need(named(QStringLiteral("txtFiled")) && text(QStringLiteral("美股交易")) && mainWindow, "the US trade tab")));
    closeExpiryReminder();
    expectSitting("the US trade tab", 4,
                  {{UnitedBuyPowerRequestMsgType, QString(), 1}, {HqBasicDataPullDataRequestMsgType, QString(), 1}});

    // The futures tab: one HSI contract bought 200 points below the market rests.
    ASSERT_TRUE(d.click(need(named(QStringLiteral("txtFiled")) && text(QStringLiteral("期货交易")) && mainWindow, "the futures tab")));
    const Widget spTicket = need(cls(QStringLiteral("QVSpTradeVC")) && mainWindow, "the futures ticket");
    if (const QList<Widget> locked = d.find(cls(QStringLiteral("QPushButton")) && text(QStringLiteral("解锁交易")) && inside(spTicket.rect));
        !locked.isEmpty()) {
        ASSERT_TRUE(d.click(locked.first()));
        ASSERT_TRUE(unlockWithPassword());
    }
    // Left alone: the futures holdings (one request for the account summary and the positions
    // list together), today's orders and deals and the chart header's volumes once a tick.
    expectSitting("the futures tab", 4,
                  {{SpTradeQueryHoldsListRequestMsgType, QString(), 1},
                   {SpTradeQueryRealEntrustListRequestMsgType, QString(), 1},
                   {SpTradeQueryRealDeliverListRequestMsgType, QString(), 1},
                   {HqBasicDataPullDataRequestMsgType, QString(), 1}});
    const WidgetTest inTicket = mainWindow && inside(spTicket.rect);
    // The spot month the exchange lists on the market's day (the back end's listing), not a
    // month named once that expires.
    const QString hsiMonth = d.backend().frontFuturesMonth(QStringLiteral("HSImain"));
    ASSERT_FALSE(hsiMonth.isEmpty()) << "no HSI month listed";
    ASSERT_TRUE(d.fill(need(named(QStringLiteral("codeTxt")) && inTicket, "the contract field"), hsiMonth));
    need(cls(QStringLiteral("QVSearchVC")), "the contract suggestions");
    ASSERT_TRUE(d.key(QStringLiteral("Return")));
    need(named(QStringLiteral("priceTxt")) && inTicket && [](const Widget& w) { return w.text.toDouble() > 0; }, "the contract's price");
    const double hsi = d.backend().controlGet(QStringLiteral("/market/quote?code=") + hsiMonth).value(u"last").toDouble();
    ASSERT_GT(hsi, 1000);
    ASSERT_TRUE(d.fill(need(named(QStringLiteral("priceTxt")) && inTicket, "the price field"), QString::number(int(hsi) - 200)));
    ASSERT_TRUE(d.fill(need(named(QStringLiteral("numTxt")) && inTicket, "the contracts field"), QStringLiteral("1")));
    d.shot(QStringLiteral("st-13-futures-ticket"));
    int before = orderCount();
    ASSERT_TRUE(pressAndConfirm(need(named(QStringLiteral("buyBtn")) && inTicket, "the futures buy button"),
                                [&] { return orderCount() > before; }, QStringLiteral("st-13b-futures-confirm")))
        << "the futures order did not reach the back end";
    const QString futuresOrder = newestOrder().value(u"orderId").toString();
    EXPECT_EQ(newestOrder().value(u"code").toString(), hsiMonth);

    // Listed in the order panel; its amend mark (left in the action column) opens the futures
    // amendment, which moves the price 150 points above the market: the order fills.
    const Widget orderPanel = need(cls(QStringLiteral("QVOrderListVC")) && mainWindow, "the order panel");
    Widget orders;
    ASSERT_TRUE(d.waitUntil([&] {
        for (const Widget& g : d.find(cls(QStringLiteral("QVTableGrid")) && inside(orderPanel.rect)))
            if (rowOf(g, hsiMonth) >= 0) {
                orders = g;
                return true;
            }
        return false;
    }, 60000)) << "the futures order is not listed";
    d.shot(QStringLiteral("st-14-futures-listed"));
    const QRect action = orders.cell(5, rowOf(orders, hsiMonth));
    ASSERT_FALSE(action.isEmpty());
    ASSERT_TRUE(d.click(QPoint(action.x() + 13, action.y() + 12)));
    const WidgetTest inAmend = inWindowCls(QStringLiteral("QVSpChangeOrderWC"));
    const Widget amendWindow = need(named(QStringLiteral("QVSpChangeOrderWC")), "the futures amendment");
    EXPECT_EQ(amendWindow.window, QStringLiteral("改单(期货)"));
    const auto futuresLast = [&] { return d.backend().controlGet(QStringLiteral("/market/quote?code=") + hsiMonth).value(u"last").toDouble(); };
    // The amended price is 150 points above the market, and the market trades there, pinned
    // through the control endpoint: the market's own walk may have moved on by the time the
    // amendment is confirmed (the original order, 200 points below, stays unfilled).
    const double amendLast = futuresLast();
    const QString amendedPrice = QString::number(int(amendLast) + 150);
    const QJsonObject pinned{{QStringLiteral("code"), hsiMonth}, {QStringLiteral("price"), double(int(amendLast))}};
    ASSERT_TRUE(d.backend().control(QStringLiteral("/trade/price"), pinned).value(u"ok").toBool());
    ASSERT_TRUE(d.fill(need(named(QStringLiteral("priTxt")) && inAmend, "the amendment's price"), amendedPrice));
    need(named(QStringLiteral("priTxt")) && inAmend && text(amendedPrice), "the typed price");
    EXPECT_GT(d.inkShown(QStringLiteral("st-15-futures-amend"), amendWindow.rect, 1500), 1500) << "the amendment is not drawn";
    ASSERT_TRUE(pressAndConfirm(need(named(QStringLiteral("placeOrderBtn")) && inAmend, "the amendment's button"),
                                [&] { return orderOf(futuresOrder).value(u"status").toString() == u"8"; },
                                QStringLiteral("st-15b-futures-amend-confirm")))
        << "the amended order did not fill: " << QJsonDocument(orderOf(futuresOrder)).toJson().constData();
    EXPECT_EQ(orderOf(futuresOrder).value(u"price").toString().toDouble(), amendedPrice.toDouble());
    d.waitGone(named(QStringLiteral("QVSpChangeOrderWC")), 20000);

    // The futures positions hold the contract; its row's menu closes it out ("平仓") in the
    // futures form, which sells it 150 points below the market: the position is gone.
    Widget held;
    ASSERT_TRUE(d.waitUntil([&] { held = positionsGrid(hsiMonth); return !held.cls.isEmpty(); }, 60000))
        << "the futures positions do not show the contract";
    const QRect heldRow = held.cell(0, rowOf(held, hsiMonth));
    ASSERT_FALSE(heldRow.isEmpty());
    d.shot(QStringLiteral("st-16-futures-held"));
    ASSERT_TRUE(d.click(heldRow.center()));
    ASSERT_TRUE(d.click(heldRow.center(), 3));
    const Widget closeOut = need(cls(QStringLiteral("QAction")) && text(QStringLiteral("平仓")), "the close-out entry");
    ASSERT_TRUE(closeOut.enabled) << "the close-out entry is off";
    ASSERT_TRUE(d.click(closeOut));
    const Widget closeWindow = need(named(QStringLiteral("QVSpChangeOrderWC")) && inWindowTitled(QStringLiteral("平仓")), "the close-out form");
    need(named(QStringLiteral("stockCodeTxt")) && inAmend && text(hsiMonth), "the contract in the close-out form");
    const Widget sell = need(named(QStringLiteral("placeOrderBtn")) && inAmend && text(QStringLiteral("卖出")), "the close-out's sell button");
    // The close-out fills 100 points above the market's last price, so that the round trip
    // realises a gain whatever the market does meanwhile (near a session's end it may not move).
    const QJsonObject above{{QStringLiteral("code"), hsiMonth}, {QStringLiteral("price"), futuresLast() + 100}};
    ASSERT_TRUE(d.backend().control(QStringLiteral("/trade/price"), above).value(u"ok").toBool());
    const QString closePrice = QString::number(int(futuresLast()) - 150);
    ASSERT_TRUE(d.fill(need(named(QStringLiteral("priTxt")) && inAmend, "the close-out's price"), closePrice));
    need(named(QStringLiteral("priTxt")) && inAmend && text(closePrice), "the typed close-out price");
    EXPECT_GT(d.inkShown(QStringLiteral("st-17-futures-close"), closeWindow.rect, 1500), 1500) << "the close-out form is not drawn";
    before = orderCount();
    ASSERT_TRUE(pressAndConfirm(sell, [&] { return orderCount() > before; }, QStringLiteral("st-17b-futures-close-confirm")))
        << "the close-out did not reach the back end";
    const QJsonObject closing = newestOrder();
    EXPECT_EQ(closing.value(u"code").toString(), hsiMonth);
    EXPECT_EQ(closing.value(u"side").toString(), QStringLiteral("2")) << "a close-out of a long contract sells";
    EXPECT_EQ(closing.value(u"quantity").toInt(), 1);
    ASSERT_TRUE(d.waitUntil([&] { return orderOf(closing.value(u"orderId").toString()).value(u"status").toString() == u"8"; }, 60000))
        << "the close-out did not fill";
    d.backend().control(QStringLiteral("/trade/price/clear"), QJsonObject{});
    QStringList heldCells = held.rows.at(rowOf(held, hsiMonth));
    EXPECT_TRUE(d.waitUntil([&] {
        const Widget g = positionsGrid(hsiMonth);
        if (g.cls.isEmpty())
            return true;
        heldCells = g.rows.at(rowOf(g, hsiMonth));
        return false;
    }, 60000)) << "the closed contract stays in the positions: " << heldCells.join(u'|').toStdString();
    // The account's realised P/L takes the round trip.
    const Widget realisedTitle = need(named(QStringLiteral("titleLabel")) && text(QStringLiteral("已实现盈亏")) && mainWindow,
                                      "the futures account's realised P/L");
    const WidgetTest realisedValue = [&](const Widget& w) {
        return w.name == u"infoLabel" && w.windowCls == u"QVMainWindowCtr" && w.rect.left() > realisedTitle.rect.right()
               && std::abs(w.center().y() - realisedTitle.center().y()) < 4;
    };
    EXPECT_TRUE(d.waitUntil([&] {
        const QList<Widget> value = d.find(realisedValue);
        return !value.isEmpty() && value.first().text != u"0.00" && !value.first().text.isEmpty();
    }, 60000)) << "the realised P/L stays at " << need(realisedValue, "the realised P/L's value").text.toStdString();
    d.shot(QStringLiteral("st-18-futures-closed"));
    expectWithinBudgets("the futures trades");
    QString error;
    EXPECT_TRUE(quitFromMainWindow(&error)) << error.toStdString();
}

#include "StrategyRoadTest.moc"
