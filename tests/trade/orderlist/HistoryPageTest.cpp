// The history page, its cell texts and the status icon cell: saved widths, the futures page's
// own request, the state button, right clicks, the suggestion keys, the cells of past orders and
// deals (US times in New York time under any machine zone, fees, futures amounts), and the
// marker layouts of the icon cell.
#include "data/prefs/QVPreferenceManager.h"
#include "data/theme/QVSkinThemeManager.h"
#include "trade/orderlist/HistoryCellTexts.h"
#include "trade/orderlist/QVHistoryOrderListVC.h"
#include "trade/orders/QVTableGridDealImgCell.h"

#include <QLineEdit>
#include <QTimeZone>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace hc = qv::historycells;

namespace {

// Builds a row from only the fields a case names. Keys left out keep the model's defaults, and the
// "missing" cases rely on this: an empty map must give "--" and not a zero.
UserTradeModel rowOf(const QVariantMap& fields)
{
    UserTradeModel row;
    row.setValuesForKeysWithDictionary(fields);
    return row;
}

// Sets the machine's zone for the scope of a test, restoring it after.
class MachineZone {
public:
    // Both members are filled before the body overwrites TZ, so they hold the state from before
    // the test.
    explicit MachineZone(const char* zone) : m_saved(qgetenv("TZ")), m_had(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        // The C library works from the zone it last read. Without this call it could go on
        // converting with the old one after TZ has changed.
        tzset();
    }
    ~MachineZone()
    {
        // qgetenv gives an empty array both for an unset and for an empty variable, so m_had
        // decides whether TZ is put back or removed again.
        if (m_had)
            qputenv("TZ", m_saved);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    QByteArray m_saved;
    bool m_had;
};

// The hooks installed by page() capture the fixture and write into its lists, so a page must not
// outlive its test. GoogleTest builds a new fixture for each test, so the lists start empty every
// time.
class HistoryPageTest : public ::testing::Test {
protected:
    // Preferences and skin are shared by the whole process. Resetting the former before and after
    // each test keeps saved values from leaking between tests, and a fixed skin makes the starting
    // theme the same for each.
    void SetUp() override
    {
        QVPreferenceManager::resetForTesting();
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000069"); });
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
    }
    void TearDown() override { QVPreferenceManager::resetForTesting(); }

    // Builds a loaded but unshown page with every outside dependency replaced. The hooks go in
    // before viewDidLoad because loading can already send: the futures page asks for its data
    // there. A request made before the hooks stood would miss the recording lists.
    std::unique_ptr<QVHistoryOrderListVC> page(qint64 markType, qint64 tradeType, bool fast = false,
                                               const QVariantList& colmnArray = {}, const QVariant& behaviour = {})
    {
        std::unique_ptr<QVHistoryOrderListVC> p(
            QVHistoryOrderListVC::creatHistoryOrderWithMarketType(markType, tradeType, fast, colmnArray));
        p->setBehaviorDict(behaviour);
        // The fixed day makes the default range predictable: with 17 December 2026 the fields read
        // 2026/12/10 to 2026/12/16, seven days ending yesterday.
        p->setTodayProvider([] { return QDate(2026, 12, 17); });
        p->setWarningPresenter([this](bool) { ++warnings; });
        p->setDataSetUp([this](qv::HistoryOrderData& data) {
            data.setGate([](qint64) { return true; });
            // Only the path is recorded and no reply is ever given, so a page stays without rows
            // until a test hands it an answer itself.
            data.setHttpSend([this](const QString& path, const QVariantMap&, auto) { http << path; });
            data.setFuturesSend([this](int type, int, int, const QString&, const QString&) { futures << type; });
        });
        p->viewDidLoad();
        p->resize(1000, 420);
        return p;
    }

    // Wraps rows in the envelope that the answer handler reads: a response code under "ro" and the
    // rows under "data".
    static QJsonObject answer(const QJsonArray& data)
    {
        return {{"ro", QJsonObject{{"respCode", "0000"}}}, {"data", data}};
    }

    // Paths in the order sent, from all pages of one test together. Tests clear the list before a
    // step whose requests they count.
    QStringList http;
    QList<int> futures;
    int warnings = 0;
};

// Identifiers in the grid's present column order, so comparing two lists checks both which columns
// there are and how they are arranged.
QStringList ids(const QVTableGrid* grid)
{
    QStringList out;
    for (const auto& c : *grid->gridColumns())
        out << c->identifier();
    return out;
}

} // namespace

TEST_F(HistoryPageTest, SavedWidthsOfAnotherCountAreIgnored)
{
    // The saved form is one entry for the orders grid, then one for the deals grid, each a list of
    // identifiers and a list of widths as text. Two and one columns differ from the defaults'
    // counts, so both grids fall back to their defaults.
    const QVariantList stale{QVariantList{QStringList{"stockName", "stockCode"}, QStringList{"120.00", "90.00"}},
                             QVariantList{QStringList{"stockCode"}, QStringList{"100.00"}}};
    auto p = page(0, 0, false, stale);
    EXPECT_EQ(ids(p->orderTableGrid()), QVHistoryOrderListVC::defaultOrderIdentifiers(0));
    EXPECT_EQ(ids(p->transactionTableGrid()), QVHistoryOrderListVC::defaultDealIdentifiers(0, 0));

    // A layout with the defaults' count stands, in its order and widths.
    QStringList order = QVHistoryOrderListVC::defaultOrderIdentifiers(0);
    // Swapping two columns makes the saved order differ from the default one; otherwise a page
    // that ignored the saved layout would pass as well.
    order.swapItemsAt(0, 1);
    QStringList widths;
    // Widths pair with columns by position, not by identifier. The first default width of 100 is
    // saved as "105.00" and goes to whichever column now stands first, here the one that was
    // second.
    for (int w : QVHistoryOrderListVC::defaultOrderWidths(0))
        widths << QString::asprintf("%.2f", double(w + 5));
    auto kept = page(0, 0, false, QVariantList{QVariant(QVariantList{order, widths})});
    EXPECT_EQ(ids(kept->orderTableGrid()), order);
    EXPECT_DOUBLE_EQ(kept->orderTableGrid()->gridColumns()->front()->currentWidth(), 105.0) << "the saved widths in their order";
    // The US deals grid shows nine fee columns with the US titles.
    auto us = page(2, 2);
    EXPECT_EQ(us->transactionTableGrid()->gridColumns()->size(), 16u);
    EXPECT_EQ(QVHistoryOrderListVC::columnTitle("fare1", 2), QString::fromUtf8("证监会费"));
    EXPECT_EQ(QVHistoryOrderListVC::columnTitle("fare2", 1), QString::fromUtf8("经手费"));
    EXPECT_EQ(QVHistoryOrderListVC::columnTitle("fare7", 0), QString());
}

TEST_F(HistoryPageTest, FuturesRequestAtOnceOtherMarketsWaitForTheOwner)
{
    // The page is never shown in this test, so isVisible() would be false for every child.
    // isVisibleTo asks whether the button would appear if the page did.
    auto stocks = page(0, 0);
    EXPECT_TRUE(http.isEmpty());
    EXPECT_TRUE(stocks->loadMoreButton(0)->isVisibleTo(stocks.get()));
    stocks->refreshHistoryOrderListVC(false);
    // One request for the orders and one for the deals.
    EXPECT_EQ(http.size(), 2);

    auto futuresPage = page(0, 3);
    // Nothing but page() has run here, so loading alone sent both requests. Their order is checked
    // too.
    EXPECT_EQ(futures, (QList<int>{168, 167}));
    EXPECT_FALSE(futuresPage->loadMoreButton(0)->isVisibleTo(futuresPage.get()));
    EXPECT_EQ(futuresPage->loadMoreButton(1)->height(), 0);
}

TEST_F(HistoryPageTest, StateButtonTitles)
{
    // The keys restore the state, the code and the start date. The fields show the date with
    // slashes, while the request range holds it without them: 2026/12/01 becomes 20261201.
    auto restored = page(0, 0, false, {}, QVariantMap{{"secIndex2", 1}, {"code", "00700"}, {"startDate", "2026/12/01"}});
    EXPECT_EQ(restored->stateButton()->text(), QString::fromUtf8("已完成"));
    EXPECT_EQ(restored->orderTradeStatus(), 1);
    EXPECT_EQ(restored->searchLabel()->text(), "00700");
    EXPECT_EQ(restored->prevTextField()->text(), "2026/12/01");
    EXPECT_EQ(restored->data().range().prevTime(), "20261201");

    auto p = page(0, 0);
    EXPECT_EQ(p->stateButton()->text(), QString::fromUtf8("全部"));
    p->orderFilterAction();
    ASSERT_TRUE(p->stateMenu());
    ASSERT_EQ(p->stateMenu()->actions().size(), 3);
    EXPECT_TRUE(p->stateMenu()->actions()[0]->isChecked());
    // The position in the menu is the state's number: action 1 sets state 1. The title for state 1
    // depends on how it was reached, since a restored page shows 已完成 and a choice from the menu
    // shows 已成交.
    p->stateMenu()->actions()[1]->trigger();
    EXPECT_EQ(p->stateButton()->text(), QString::fromUtf8("已成交"));
    EXPECT_EQ(p->orderTradeStatus(), 1);
    // Cancelled orders have no deals: nothing is asked for them and their list is complete.
    http.clear();
    // Loading button 1 belongs to the deals. It reads as complete at once, although no answer has
    // arrived, because no request for deals is under way.
    p->chooseOrderState(2);
    EXPECT_EQ(http, QStringList{qv::HistoryOrderData::kEntrustPath});
    EXPECT_EQ(p->loadMoreButton(1)->text(), QString::fromUtf8("已加载完毕"));
}

TEST_F(HistoryPageTest, TheDefaultWeekFollowsTheServersNextDayChosenDatesStay)
{
    // Both providers read this variable by reference, so assigning a new date later moves the day
    // for both pages. It is declared before the pages and so outlives them.
    QDate today(2026, 12, 17);
    auto shown = page(0, 0);
    shown->setTodayProvider([&] { return today; });
    shown->show();
    // Only the start date is restored and the end date is still the default one. That is enough
    // for the page to count as having chosen dates, and the day change then leaves both fields
    // alone.
    auto chosen = page(0, 0, false, {}, QVariantMap{{"startDate", "2026/12/01"}});
    chosen->setTodayProvider([&] { return today; });
    EXPECT_EQ(shown->prevTextField()->text(), "2026/12/10");
    EXPECT_EQ(shown->nextTextField()->text(), "2026/12/16");

    // The next morning: the shown page asks its new week, the chosen dates stay.
    today = QDate(2026, 12, 18);
    http.clear();
    // The argument is the day that has ended, while the provider already gives the new one. The
    // shown page's range was built from 17 December, so it matches and moves on by a day.
    shown->serverDayChanged(QDate(2026, 12, 17));
    chosen->serverDayChanged(QDate(2026, 12, 17));
    EXPECT_EQ(shown->prevTextField()->text(), "2026/12/11");
    EXPECT_EQ(shown->nextTextField()->text(), "2026/12/17");
    EXPECT_EQ(shown->data().range().nextTime(), "20261217");
    // Both pages record into the same list, so two requests in total also prove that the page with
    // chosen dates sent none.
    EXPECT_EQ(http.size(), 2) << http.join(u' ').toStdString();
    EXPECT_EQ(chosen->prevTextField()->text(), "2026/12/01");
    EXPECT_EQ(chosen->nextTextField()->text(), "2026/12/16");
    // A day change the page's range does not start from (a second announcement) changes nothing.
    shown->serverDayChanged(QDate(2026, 12, 17));
    // After the first call the range is built from 18 December. A repeated 17 no longer matches,
    // so the week is not moved a second time.
    EXPECT_EQ(shown->nextTextField()->text(), "2026/12/17");
}

TEST_F(HistoryPageTest, RightClicksAndTheRowMenu)
{
    const QJsonArray rows{QJsonObject{{"entrustId", "1"}, {"stockCode", "00700.HK"}, {"stockName", "腾讯控股"},
                                      {"entrustBs", "1"}, {"status", "8"}, {"date", "2026-12-16"},
                                      {"queryParamStr", "c1"}}};
    // The ordinary page comes first, then the fast trade one, each with the same single row so
    // that only the flag differs.
    for (bool fast : {false, true}) {
        auto p = page(0, 0, fast);
        // Hands the row straight to the data object, as the stubbed sender never answers.
        p->data().handleEntrustAnswer(answer(rows), false);
        ASSERT_EQ(p->numberOfRowsInTableGrid(p->orderTableGrid()), 1);
        p->show();
        QVTableGrid* grid = p->orderTableGrid();
        // The second column of the first row, in the grid's coordinates. The click is sent to the
        // viewport, so the point has to be mapped from one to the other first.
        const QRectF cell = grid->frameOfCellAtColumn(1, 0);
        auto rightClick = [&](QPointF at) {
            QWidget* content = grid->viewport();
            QTest::mouseClick(content, Qt::RightButton, {}, content->mapFrom(grid, at.toPoint()));
        };
        // 24 * 3 puts the point 72 points below the middle of the only row. This click has to come
        // before the one on the row: once a menu exists, a null check could no longer show that
        // empty space opens none.
        rightClick(cell.center() + QPointF(0, 24 * 3)); // below the last row
        EXPECT_EQ(p->rowMenu(), nullptr);
        rightClick(cell.center());
        if (fast) {
            EXPECT_EQ(p->rowMenu(), nullptr) << "no menu in the fast trade window";
            continue;
        }
        ASSERT_NE(p->rowMenu(), nullptr);
        EXPECT_EQ(p->identify(), "entrust");
        ASSERT_EQ(p->rowMenu()->actions().size(), 3);
        EXPECT_EQ(p->rowMenu()->actions()[2]->text(), QString::fromUtf8("查看报价"));
        // An open popup takes the mouse input of the application, so it is closed before the next
        // page gets its clicks.
        p->rowMenu()->close();
    }
}

TEST_F(HistoryPageTest, SuggestionKeysAndMarkets)
{
    // Codes run from 00000.HK to 00024.HK, and only the one at index 1 has type 1000.
    QVStockModel::ModelList results;
    for (int i = 0; i < 25; ++i) {
        auto m = std::make_shared<QVStockModel>();
        m->setSecurityCode(QStringLiteral("%1.HK").arg(i, 5, 10, QLatin1Char('0')));
        m->setStockType(i == 1 ? 1000 : 3);
        results << m;
    }
    // Futures results stay for A-shares only; at most 20 stay.
    const auto hk = QVHistoryOrderListVC::keptSuggestions(results, 0);
    // Dropping one futures result leaves 24 of the 25, so the limit of 20 is what decides the size
    // here.
    EXPECT_EQ(hk.size(), 20);
    EXPECT_TRUE(std::none_of(hk.begin(), hk.end(), [](const auto& m) { return m->stockType() == 1000; }));
    const auto ashare = QVHistoryOrderListVC::keptSuggestions(results, 1);
    // For A-shares nothing is filtered out, so the futures result keeps its place at index 1.
    EXPECT_EQ(ashare[1]->stockType(), 1000);

    auto p = page(0, 0);
    p->show();
    // A long name in the last of the three rows forces the list to size itself by its text and not
    // just by the width of the field.
    results[2]->setName(QString::fromUtf8("一个名字很长的股票"));
    p->showSuggestions(QVStockModel::ModelList(results.begin(), results.begin() + 3));
    EXPECT_EQ(p->searchIndex(), 0);
    // The list shows each code and name whole, at least as wide as the field.
    ASSERT_TRUE(p->suggestionWindow());
    // The scroll bar's width is taken off because it would cover the end of the text.
    const int listWidth = p->suggestionWindow()->width() - p->searchVC()->searchScroll()->verticalScrollBar()->sizeHint().width();
    EXPECT_GE(p->suggestionWindow()->width(), p->searchLabel()->width());
    EXPECT_GT(listWidth, QFontMetrics(p->searchVC()->searchScroll()->font()).horizontalAdvance(p->searchVC()->rowText(2)))
        << "the field is " << p->searchLabel()->width() << " wide";
    // With three rows the highlight goes from 0 to -1 and back to 0 on the two Up keys, then to 1,
    // 2 and again 2 on the three Down keys. -1 stands for no highlight.
    EXPECT_TRUE(p->handleSearchKey(Qt::Key_Up));
    EXPECT_EQ(p->searchIndex(), -1) << "Up on the first row leaves the highlight";
    EXPECT_TRUE(p->handleSearchKey(Qt::Key_Up));
    EXPECT_EQ(p->searchIndex(), 0) << "Up without a highlight highlights row 0";
    EXPECT_TRUE(p->handleSearchKey(Qt::Key_Down));
    EXPECT_TRUE(p->handleSearchKey(Qt::Key_Down));
    EXPECT_TRUE(p->handleSearchKey(Qt::Key_Down));
    EXPECT_EQ(p->searchIndex(), 2) << "Down on the last row stays";
    // False means the key was not used up, so ordinary typing still reaches the field.
    EXPECT_FALSE(p->handleSearchKey(Qt::Key_A));
    http.clear();
    // Return takes the highlighted row 2 even though it reports false. The field gets that row's
    // code, and the list and highlight are cleared, so a further Return has nothing left to
    // choose.
    EXPECT_FALSE(p->handleSearchKey(Qt::Key_Return)) << "Return goes on to the field";
    EXPECT_EQ(p->searchLabel()->text(), results[2]->codeShowed());
    EXPECT_EQ(p->searchIndex(), -1);
    EXPECT_TRUE(p->resultArr().isEmpty());
    EXPECT_EQ(http.size(), 2) << "a chosen suggestion queries again";
}

TEST_F(HistoryPageTest, OrderCellTexts)
{
    const QDate today(2026, 12, 17);
    // present tells a cell that shows nothing at all from one that shows a text, which an empty
    // string alone would not. It is true unless a case says otherwise.
    struct Case {
        const char* what;
        QVariantMap row;
        const char* id;
        qint64 tradeType;
        QString text;
        bool present = true;
    };
    // The same field reads differently by market and kind of row. An option quantity of "1200"
    // gets its separator and then the unit, giving 1,200张, while 0 stays bare and a missing one
    // becomes "--". The order type, not the price, decides on 市价: type 1 in Hong Kong shows it
    // despite a stored 370.000.
    const Case cases[] = {
        {"empty status shows nothing", {{"statusDesc", ""}}, "statusDesc", 0, QString(), false},
        {"status", {{"statusDesc", "已成交"}}, "statusDesc", 0, QString::fromUtf8("已成交")},
        {"option quantity in 张", {{"entrustAmount", "1200"}, {"dataType", "20003"}}, "entrustAmount", 2,
         QString::fromUtf8("1,200张")},
        {"option quantity 0 without 张", {{"entrustAmount", "0"}, {"dataType", "20003"}}, "entrustAmount", 2, "0"},
        {"futures quantity without 张", {{"entrustAmount", "2"}, {"exchangeType", "F"}}, "entrustAmount", 3, "2"},
        {"missing quantity", {}, "entrustAmount", 0, "--"},
        {"filled at price", {{"businessAmount", "12"}, {"businessPrice", "1.5"}, {"dataType", "20003"}},
         "businessAmount", 2, QString::fromUtf8("12张@1.5")},
        {"market price", {{"entrustPrice", "0"}, {"entrustTypeNum", "5"}}, "entrustPrice", 0, QString::fromUtf8("市价")},
        {"futures market price", {{"entrustPrice", "0"}, {"entrustTypeNum", "2"}}, "entrustPrice", 3,
         QString::fromUtf8("市价")},
        // An at-auction order has no price (a stored last price is no limit); its limit sibling has one.
        {"HK at-auction price", {{"entrustPrice", "370.000"}, {"entrustTypeNum", "1"}}, "entrustPrice", 0,
         QString::fromUtf8("市价")},
        {"HK at-auction limit price", {{"entrustPrice", "369.800"}, {"entrustTypeNum", "0"}}, "entrustPrice", 0,
         "369.800"},
        {"night session", {{"validType", "0"}, {"validTypeDesc", "当日有效"}, {"orderOptions", 1}}, "validTypeDesc", 3,
         QString::fromUtf8("当日有效(支持夜市)")},
        {"futures today: time only", {{"date", "2026-12-17"}, {"entrustTime", "10:01:02"}}, "date", 3, "10:01:02"},
        {"futures another day", {{"date", "2026-12-15"}, {"entrustTime", "10:01:02"}}, "date", 3, "2026-12-15 10:01:02"},
        {"overnight", {{"sessionType", "3"}}, "beforeAndAfterSupport", 2, QString::fromUtf8("仅夜盘")},
        {"no session", {}, "beforeAndAfterSupport", 2, QString::fromUtf8("仅盘中")},
        {"code without suffix", {{"stockCode", "00700.HK"}}, "stockCode", 0, "00700"},
    };
    for (const Case& c : cases) {
        // The fixed day matters for the futures date column only in these cases: an order of that
        // day shows its time alone, any other its date as well.
        const auto cell = hc::orderCell(rowOf(c.row), QString::fromLatin1(c.id), c.tradeType, today);
        EXPECT_EQ(cell.text, c.text) << c.what;
        EXPECT_EQ(cell.present, c.present) << c.what;
    }
}

TEST_F(HistoryPageTest, UsOrderTimeIsNewYorkTimeUnderAnyMachineZone)
{
    // 21:30 in UTC+8: 09:30 in New York in summer, 08:30 in winter.
    const qint64 summer = QDateTime(QDate(2026, 7, 15), QTime(21, 30), QTimeZone(8 * 3600)).toMSecsSinceEpoch();
    const qint64 winter = QDateTime(QDate(2026, 1, 15), QTime(21, 30), QTimeZone(8 * 3600)).toMSecsSinceEpoch();
    for (const char* zone : {"Pacific/Auckland", "UTC", "America/Los_Angeles", "Asia/Hong_Kong"}) {
        // Restored at the end of each pass, so the zones do not build on one another. Auckland is
        // a strong check: 13:30 UTC on 15 July is already 01:30 on the 16th there, so a conversion
        // to local time would get the date wrong too.
        MachineZone machine(zone);
        EXPECT_EQ(hc::orderTimeText(rowOf({{"originalEntrustTime", summer}}), 2, QDate(2026, 12, 17)),
                  "2026/07/15 09:30:00")
            << zone;
        EXPECT_EQ(hc::orderTimeText(rowOf({{"originalEntrustTime", winter}}), 2, QDate(2026, 12, 17)),
                  "2026/01/15 08:30:00")
            << zone;
        // Seconds read like milliseconds.
        EXPECT_EQ(hc::orderTimeText(rowOf({{"originalEntrustTime", winter / 1000}}), 2, QDate(2026, 12, 17)),
                  "2026/01/15 08:30:00")
            << zone;
    }
    EXPECT_EQ(hc::orderTimeText(rowOf({}), 2, QDate(2026, 12, 17)), "--");
}

TEST_F(HistoryPageTest, HongKongAndAShareOrderTimeIsTheMarketsTimeUnderAnyMachineZone)
{
    // An order at 10:38:09 in Hong Kong shows 10:38:09, as its deal does, wherever the machine is.
    const qint64 placed = QDateTime(QDate(2026, 12, 28), QTime(10, 38, 9), QTimeZone(8 * 3600)).toMSecsSinceEpoch();
    for (const char* zone : {"UTC", "Pacific/Auckland", "America/New_York", "Asia/Hong_Kong"}) {
        MachineZone machine(zone);
        for (qint64 tradeType : {0, 1})
            EXPECT_EQ(hc::orderTimeText(rowOf({{"originalEntrustTime", placed}}), tradeType, QDate(2026, 12, 29)),
                      "2026/12/28 10:38:09")
                << zone << " " << tradeType;
    }
}

TEST_F(HistoryPageTest, DealCellTextsAndFees)
{
    struct Case {
        const char* what;
        QVariantMap row;
        const char* id;
        qint64 tradeType;
        QString text;
    };
    // A futures deal's balance is computed from price and quantity, 23456.5 * 2 = 46913.00, with
    // two decimals and no separators. Other markets show the received balance, with separators
    // added and its decimals kept. An unknown time of "--:--:--" is dropped and the date stands
    // alone.
    const Case cases[] = {
        {"deal time joined", {{"date", "2026-12-16"}, {"businessTime", "10:00:01"}}, "businessTime", 0,
         "2026-12-16 10:00:01"},
        {"deal time unknown", {{"date", "2026-12-16"}, {"businessTime", "--:--:--"}}, "businessTime", 0, "2026-12-16"},
        {"futures balance", {{"businessPrice", "23456.5"}, {"businessAmount", "2"}}, "businessBalance", 3, "46913.00"},
        {"balance with separators", {{"businessBalance", "25000.5"}}, "businessBalance", 0, "25,000.5"},
        {"option deal in 张", {{"businessAmount", "12"}, {"securityType", 8192}}, "businessAmount", 2,
         QString::fromUtf8("12张")},
        {"sell side", {{"entrustBs", "2"}}, "entrustBs", 0, QString::fromUtf8("卖出")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hc::dealCell(rowOf(c.row), QString::fromLatin1(c.id), c.tradeType).text, c.text) << c.what;
    EXPECT_EQ(hc::dealCell(rowOf({{"entrustBs", "2"}}), "entrustBs", 0).colorName, "kTheme_t_sell_text");

    UserTradeModel deal;
    // fare0 and fare1 get the same value, so the difference in their texts can only come from the
    // column. fare2 stays unset and gives "--", a known fee without a value. An empty text means
    // the column is not shown at all, whatever it holds, as with fare7 and its "9".
    FareModel fare;
    fare.fare0 = "1234.5";
    fare.fare1 = "1234.5";
    fare.fare7 = "9";
    deal.setFareVo(fare);
    EXPECT_EQ(hc::feeText(deal, "fare0"), "1,234.5") << "commission with separators";
    EXPECT_EQ(hc::feeText(deal, "fare1"), "1234.5") << "stamp duty as received";
    EXPECT_EQ(hc::feeText(deal, "fare2"), "--");
    EXPECT_EQ(hc::feeText(deal, "fare7"), QString()) << "never shown";
    EXPECT_EQ(hc::feeText(deal, "fareq"), QString());
}

TEST_F(HistoryPageTest, ImageCellLayouts)
{
    QVTableGridDealImgCell cell;
    // The frame does not start at the origin, so a rectangle computed relative to the cell instead
    // of the grid would fail the checks. Its right edge is at 300 and its vertical middle at 62.
    const QRectF f(100, 50, 200, 24);
    // Asks for the images anew on each call, so every check sees the setters that ran just before
    // it.
    auto placed = [&] { return cell.imagesForFrame(f); };

    // Layout 0: alarm by status and remark type, the 26-point grid marker 3 points from the edge.
    cell.setStatus("9");
    cell.setRemarkType("2");
    ASSERT_EQ(placed().size(), 1);
    EXPECT_EQ(placed()[0].image, QVTableGridDealImgCell::Image::Alarm);
    cell.setRemarkType(QString());
    EXPECT_TRUE(placed().isEmpty()) << "status 9 without a remark type: text only";
    cell.setRemarkType("1");
    EXPECT_EQ(placed().size(), 1);
    cell.setStatus("10");
    cell.setRemarkType(QString());
    ASSERT_EQ(placed().size(), 1);
    // Works out to x 271 and y 54. The 29 is the marker's width of 26 plus the gap of 3, and 8 is
    // half its height.
    EXPECT_EQ(placed()[0].rect, QRectF(100 + 200 - 29, 50 + 12 - 8, 26, 16));
    int popped = 0;
    cell.setGridFirPopBlock([&](const QRectF&) { ++popped; });
    QImage image(400, 100, QImage::Format_ARGB32);
    // Declared after the image and so destroyed before it, as QPainter must finish before its
    // paint device goes away.
    QPainter painter(&image);
    cell.drawWithFrame(painter, f, nullptr);
    cell.drawWithFrame(painter, f, nullptr);
    EXPECT_EQ(popped, 2) << "called on every drawing of the row";

    // Layout 1: the four tags from the right end, 19 points apart.
    cell.setListType(QVTableGridDealImgCell::kSecurityTags);
    // Each of the next four setters switches on one tag. The real-time flag works the other way
    // round from the others: "0" adds its tag and "1" removes it.
    cell.setSupportOverNightDeal(true);
    cell.setSupportFlag("1");
    cell.setIsRealTime("0");
    cell.setStatus("1");
    QList<double> xs;
    for (const auto& p : placed())
        xs << p.rect.x() - f.x();
    EXPECT_EQ(xs, (QList<double>{200 - 19, 200 - 38, 200 - 57, 200 - 76}));
    cell.setSupportOverNightDeal(false);
    cell.setSupportFlag("0");
    cell.setIsRealTime("1");
    cell.setStatus("5");
    ASSERT_EQ(placed().size(), 1);
    EXPECT_EQ(placed()[0].image, QVTableGridDealImgCell::Image::Shou);
    // Tags that are off leave no gap: the single remaining one moves up to the right end, at x
    // 281.
    EXPECT_EQ(placed()[0].rect.x(), 100 + 200 - 19);

    // Layout 2: no cell type draws nothing; the price column narrows its text for the marker.
    cell.setListType(QVTableGridDealImgCell::kCondMarker);
    cell.setStatus("2");
    EXPECT_FALSE(cell.drawsText());
    EXPECT_TRUE(placed().isEmpty());
    // The cell type switches the marker on. The text then gives up 32 points, leaving 168 of 200,
    // and the marker sits flush with the right edge at 300.
    cell.setCellType("1");
    EXPECT_EQ(cell.imgTextRectForFrame(f, 14).width(), 200 - 32);
    ASSERT_EQ(placed().size(), 1);
    EXPECT_EQ(placed()[0].rect.right(), f.right());
    EXPECT_EQ(placed()[0].rect.y(), 50 + 12 - 11);
    // A list type beyond the three layouts draws neither text nor marker, even though the cell
    // type and status from before are still set.
    cell.setListType(3);
    EXPECT_FALSE(cell.drawsText());
    EXPECT_TRUE(placed().isEmpty());
    // A click is left to the grid.
    EXPECT_FALSE(cell.trackMouse(nullptr, 0, 0, f, nullptr));
}

// The filters never lie over each other: on the trading page of a small screen (some 550 px wide)
// the search and sort filters take a second line above the grids, and on a wide page one line.
TEST_F(HistoryPageTest, FiltersStayApartOnANarrowPage)
{
    for (const int width : {1000, 550, 420}) {
        SCOPED_TRACE(width);
        auto p = page(0, 0);
        p->resize(width, 420);
        p->show();
        // The layout is sure to be applied only once the window is up; geometries read earlier
        // could still be the initial ones.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(p.get()));
        const QWidget* box = p->prevTextField()->parentWidget();
        QList<const QWidget*> parts;
        // Children of the box can include its layout and hidden widgets, which take up no room, so
        // only widgets that would be visible are compared.
        for (const QObject* o : box->children())
            if (const auto* w = qobject_cast<const QWidget*>(o); w && w->isVisibleTo(box))
                parts << w;
        // Without a minimum, an empty list would pass both loops without checking anything.
        ASSERT_GE(parts.size(), 7);
        for (qsizetype i = 0; i < parts.size(); ++i) {
            const QRect at = parts[i]->geometry();
            EXPECT_TRUE(box->rect().contains(at)) << parts[i]->metaObject()->className() << " out of the filter box";
            // Running j below i takes each pair once and never compares a widget with itself;
            // seven parts give 21 pairs.
            for (qsizetype j = 0; j < i; ++j)
                EXPECT_FALSE(at.intersects(parts[j]->geometry()))
                    << parts[i]->metaObject()->className() << " over " << parts[j]->metaObject()->className();
        }
        // Equal vertical centres of the search field and the date field mean they share a line.
        // That holds at 1000 and not at 550 or 420.
        const bool oneLine = p->searchLabel()->geometry().center().y() == p->prevTextField()->geometry().center().y();
        EXPECT_EQ(oneLine, width == 1000);
        // The grids start below the filters.
        EXPECT_GE(p->orderTableGrid()->geometry().top(), box->geometry().bottom());
    }
}
