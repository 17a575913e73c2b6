// The similar-K-line forecast window with a fake poster and a fake K-line sender: what it asks
// on opening, what an answer and the K-line replies fill in (rows, income chart, band), what
// the menus and a new security clear and ask again, which answers are dropped, what the refresh
// asks again, the stored choice, the layout of the scroll content and the source header.
#include "tests/support/PaintedTexts.h"
#include "models/chart/KLineChartEntity.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/theme/QVSkinThemeManager.h"
#include "proto/chart_data.pb.h"
#include "ui/controls/QVTipLabel.h"
#include "strategy/model/similar/QVSimilarKLineForecast.h"
#include "strategy/similar/QVSimilarIncomeStatisticsView.h"
#include "strategy/similar/QVSimilarKLineStockChartView.h"
#include "strategy/similar/QVSimilarKLineWc.h"
#include "strategy/similar/QVSimilarListView.h"
#include "data/entitlement/EntitlementServices.h"
#include "tests/data/MemberBackendFixture.h"
#include "tests/support/RequestBudgetCheck.h"
#include "tests/support/WidgetProbe.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVScrollView.h"

#include <QJsonArray>
#include <QTest>

#include <gtest/gtest.h>

using qv::QVSimilarKLineForecast;

namespace similar_kline_window {

// Both fixtures make this the current account before they touch the stored choice, so what a test
// writes and removes belongs to this account alone.
const char* const kWindowAccount = "70000412";

// One recorded forecast request. It stays pending until a test calls success or fail, and a copy
// can be answered later or a second time, which is how a late answer is played.
struct Post {
    QString path;
    QJsonObject form;
    std::function<void(const QJsonValue&)> success;
    std::function<void(const QString&)> fail;
};

// One recorded K-line request. The handle serves only to tell row requests from source requests by
// comparing pointers. Don't dereference it, since a cleared window replaces its row handler.
struct KLineAsk {
    ChartVIewDataRequestHandel* handle;
    QString code;
    qint64 limit;
    QString startTime;
};

// The market number decides the market entry's name and, while that entry is chosen, the range
// asked for: 0 is sent as "1", 2 as "2" and 1 as "3".
QVStockItem stockOf(const char* code, qint64 market)
{
    QVStockItem s = QVStockItem::itemWithCode(QString::fromLatin1(code), QStringLiteral("名称"), QStringLiteral("10000"));
    s.setMarketType(market);
    return s;
}

// Start and end date are the same for every row. Only the forecast end differs, so it alone shows
// which row a K-line request was made for. The gain goes out as a string and the matching degree
// as a number.
QJsonObject answerRow(const char* code, double degree, double gain, const char* end)
{
    return QJsonObject{{"stockCode", code},       {"stockName", QStringLiteral("股") + QString::fromLatin1(code)},
                       {"dataType", "10000"},     {"startDate", "20230103"},
                       {"endDate", "20230215"},   {"forecastEndDate", end},
                       {"matchingDegree", degree}, {"forecastPercentageGain", QString::number(gain)}};
}

// An accepted answer needs both the code "0000" and an array under "data". The bad answers further
// down break one of these at a time, or are no object at all.
QJsonObject okAnswer(const QJsonArray& rows)
{
    return QJsonObject{{"ro", QJsonObject{{"respCode", "0000"}}}, {"data", rows}};
}

HqHistoryQueryKlineResponse barsReply(int n, double from, double step, int firstDay = 0)
{
    HqHistoryQueryKlineResponse reply;
    for (int i = 0; i < n; ++i) {
        const double c = from + i * step;
        HqKlineDataVo* bar = reply.add_data();
        bar->set_klinedate(QDate(2024, 3, 1).addDays(firstDay + i).toString(QStringLiteral("yyyyMMdd")).toStdString());
        bar->set_open(QString::number(c).toStdString());
        bar->set_high(QString::number(c + 0.2).toStdString());
        bar->set_low(QString::number(c - 0.2).toStdString());
        bar->set_close(QString::number(c).toStdString());
    }
    return reply;
}

// Every test starts with no stored choice and the white skin. A test that needs a stored choice
// writes it before it declares its Window.
class SimilarKlineWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The provider comes first, so that the removal on the next line acts on the test account.
        QVPreferenceManager::setCurrentAccountProvider([] { return QString::fromLatin1(kWindowAccount); });
        QVPreferenceManager::removePreferenceValueByKey(QVSimilarKLineWc::kPreferenceKey);
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
    }
    void TearDown() override
    {
        // The skin manager is shared by the whole process, so a skin left switched would carry
        // over into later tests.
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(m_skin);
        // Removed while the test account is still the current one; once the provider is cleared,
        // the key would no longer be looked up under it.
        QVPreferenceManager::removePreferenceValueByKey(QVSimilarKLineWc::kPreferenceKey);
        QVPreferenceManager::setCurrentAccountProvider({});
    }

    // A window whose requests are recorded, not sent.
    struct Window {
        QVSimilarKLineWc wc;
        QList<Post> posts;
        QList<KLineAsk> klines;
        QList<QString> opened;
        // The fakes are installed before a security is set, because setStockItem is what sends the
        // first requests. They capture this, so a Window has to stay where it was built.
        Window()
        {
            wc.setHostUrl([] { return QStringLiteral("https://smart.test"); });
            wc.setPoster([this](const QString&, const QString& path, const QJsonObject& form,
                                std::function<void(const QJsonValue&)> ok, std::function<void(const QString&)> fail) {
                // Neither callback is called here, so the window sees a request in flight for as
                // long as the test wants. The poster's first argument is not recorded; tests
                // compare path and form only.
                posts << Post{path, form, std::move(ok), std::move(fail)};
            });
            // Only records. The bars come back when a test calls reply() with the handle they are
            // meant for.
            wc.setKLineSender([this](ChartVIewDataRequestHandel* h, const QString& code, qint64 limit, const QString&,
                                     const QString& start) { klines << KLineAsk{h, code, limit, start}; });
            wc.setOpenStock([this](const QVStockItem& s) { opened << s.securityCode(); });
        }
        // Compares with the row handle of this moment. Retries keep the handle and add to the
        // count (3, then 4 or 6), while a clear replaces it, so the count starts again from the
        // new rows.
        QList<KLineAsk> rowAsks() const
        {
            QList<KLineAsk> out;
            for (const auto& k : klines)
                if (k.handle == wc.rowHandle())
                    out << k;
            return out;
        }
        // Filters by the source's handle, which a retry keeps: after a lost request the same list
        // grows from 1 to 2.
        QList<KLineAsk> sourceAsks() const
        {
            QList<KLineAsk> out;
            for (const auto& k : klines)
                if (k.handle == wc.sourceHandle())
                    out << k;
            return out;
        }
        // Hands bars straight to the window's delegate method. The handle decides whether they
        // belong to the source or to a row, and the code then picks the row. Both are needed,
        // since the history row has the source's code.
        void reply(ChartVIewDataRequestHandel* h, const char* code, const HqHistoryQueryKlineResponse& r)
        {
            wc.chartDataHandlerDidReceiveKLineData(h, r, QString::fromLatin1(code), false);
        }
        // Chooses a menu entry as the drop-down does: its selection first, then the delegate.
        void choose(QVStrategyDropDrowMenuView* menu, const QString& id)
        {
            for (const auto& item : menu->menuItems())
                if (item.itemID() == id) {
                    menu->updateSelectItem(item);
                    wc.dropMenuViewItemClickWithDropMenuViewSelectItem(menu, item);
                    return;
                }
            // FAIL() leaves only this function, so the calling test carries on and its later
            // checks may fail as well.
            FAIL() << "no entry " << id.toStdString();
        }
    };

    // Read when the fixture object is built, before SetUp switches to white, so it holds the skin
    // that was active before the test.
    int m_skin = QVSkinThemeManager::shareSkinManager().skinID();

    // Three rows: the source's own history (best gain), a worst and a middle one.
    static QJsonArray threeRows()
    {
        // By similarity the order is 93.2, 88.0, 81.5 and by gain 12.5, 1.5, -6.4. The answer
        // itself starts with 00700.HK, so a list left unsorted would show in the first row.
        return QJsonArray{answerRow("00700.HK", 81.5, 12.5, "20230320"), answerRow("00005.HK", 93.2, -6.4, "20230410"),
                          answerRow("09988.HK", 88.0, 1.5, "20230501")};
    }
};


TEST_F(SimilarKlineWindow, OpeningAsksTheForecastAndTheSourceBars)
{
    Window w;
    // The window is built and its fakes are in place, yet no question can be formed without a
    // code.
    EXPECT_TRUE(w.posts.isEmpty()) << "nothing before a security is set";
    w.wc.setStockItem(stockOf("00700.HK", 0));
    ASSERT_EQ(w.posts.size(), 1);
    EXPECT_EQ(w.posts[0].path, "/selectionStock/forecastSimilarLine");
    // The whole object is compared, so a missing or an additional field fails too. The values are
    // the default choice: 30 analysis days, the market range and 20 forecast days.
    EXPECT_EQ(w.posts[0].form, (QJsonObject{{"stockCode", "00700.HK"},
                                            {"dataType", "10000"},
                                            {"analysisCycle", "30"},
                                            {"analysisRange", "1"},
                                            {"forecastCycle", "20"}}));
    ASSERT_EQ(w.sourceAsks().size(), 1);
    // The source needs only the analysis days, with no forecast days added, and carries no start
    // date. A row's request has both.
    EXPECT_EQ(w.sourceAsks()[0].limit, 30);
    EXPECT_EQ(w.sourceAsks()[0].startTime, "");
    EXPECT_EQ(w.wc.rangeDropView()->menuItems().first().title(), QVSimilarKLineForecast::marketName(0));
    EXPECT_EQ(w.wc.stockCodeLabel()->text(), QStringLiteral("00700"));

    // Another market renames the market entry and the button that shows it.
    w.wc.setStockItem(stockOf("AAPL", 2));
    // The range entry stays chosen while its meaning follows the security: market 2 sends "2"
    // here, and market 1 sends "3" below.
    EXPECT_EQ(w.posts.last().form.value("analysisRange").toString(), "2");
    // Reads the selected item, not the menu's list, because the button would otherwise keep the
    // previous market's name after the entry is renamed.
    EXPECT_EQ(w.wc.rangeDropView()->selectItem()->title(), QVSimilarKLineForecast::marketName(2));
    w.wc.setStockItem(stockOf("600519.SH", 1));
    EXPECT_EQ(w.posts.last().form.value("analysisRange").toString(), "3");
    EXPECT_EQ(w.wc.rangeDropView()->selectItem()->title(), QVSimilarKLineForecast::marketName(1));
}

TEST_F(SimilarKlineWindow, AnswerFillsRowsThenKLinesDrawTheBand)
{
    Window w;
    w.wc.resize(760, 900);
    w.wc.setStockItem(stockOf("00700.HK", 0));
    w.posts[0].success(okAnswer(threeRows()));

    // An ASSERT, because the lines below index into the list and would read past its end if it
    // were shorter.
    ASSERT_EQ(w.wc.modelMrr().size(), 3);
    // The list's order: similarity, largest first; the history row is flagged.
    EXPECT_EQ(w.wc.modelMrr()[0]->stockCode(), "00005.HK");
    // Index 2 is 00700.HK with 81.5, the lowest similarity. It counts as history because its code
    // is the source's own.
    EXPECT_TRUE(w.wc.modelMrr()[2]->isHistory);
    EXPECT_EQ(w.wc.maxModel()->stockCode(), "00700.HK");
    EXPECT_EQ(w.wc.minModel()->stockCode(), "00005.HK");
    EXPECT_EQ(w.wc.incomeStaView()->dataMrr().size(), 3);
    // The chart's order runs from the lowest gain up, so -6.4 comes first.
    EXPECT_EQ(w.wc.incomeStaView()->dataMrr().first()->stockCode(), "00005.HK") << "the chart gets them by gain";
    EXPECT_FALSE(w.wc.listView()->emptyLabel()->isVisibleTo(w.wc.listView()));
    // Each row takes 163 and the rest 251 together: three rows give 740 here, and five rows give
    // the 1066 checked in the scroll test.
    EXPECT_EQ(w.wc.scrollView()->documentView()->height(), 3 * 163 + 24 + 40 + 187);

    // Row K-lines go out one by one in the list's order, ending at each row's forecast end.
    QTRY_COMPARE(w.rowAsks().size(), 3);
    // The row requests go out through the event loop, hence the QTRY wait above. Their order is
    // that of the sorted list, not of the answer.
    EXPECT_EQ(w.rowAsks()[0].code, "00005.HK");
    // 30 analysis days plus 20 forecast days.
    EXPECT_EQ(w.rowAsks()[0].limit, 50);
    EXPECT_EQ(w.rowAsks()[0].startTime, "20230410");
    // The rows are known, but no bars have arrived for the source or for any row, so there is
    // nothing to draw a band from.
    EXPECT_FALSE(w.wc.hasDrawForecast());

    // The source: 40 bars cut to the last 30, whose first and last days are its dates.
    w.reply(w.wc.sourceHandle(), "00700.HK", barsReply(40, 300, 1));
    ASSERT_TRUE(w.wc.currentModel()->entity);
    // Of the bars 0 to 39 the window keeps 10 to 39. The dates checked next are those of bars 10
    // and 39, so they come from the kept bars and not from the whole reply.
    EXPECT_EQ(w.wc.currentModel()->entity->records.size(), 30);
    EXPECT_EQ(w.wc.currentModel()->startDate, "20240311");
    EXPECT_EQ(w.wc.currentModel()->endDate, "20240409");

    // The history row shares the source's code; its reply is its own stretch, not the source's.
    w.reply(w.wc.rowHandle(), "00700.HK", barsReply(50, 200, 1, -400));
    // A row keeps all 50 bars, the matched 30 and the 20 after them. Only the source's reply is
    // cut to the analysis days.
    EXPECT_EQ(w.wc.maxModel()->entity->records.size(), 50);
    EXPECT_EQ(w.wc.currentModel()->entity->records.size(), 30);
    EXPECT_EQ(w.wc.currentModel()->endDate, "20240409");
    EXPECT_FALSE(w.wc.hasDrawForecast()) << "the worst match's bars are still missing";

    // The last of the three replies the band needs: source, best and worst. The middle row's bars
    // are still missing at this point and don't hold it back.
    w.reply(w.wc.rowHandle(), "00005.HK", barsReply(50, 60, -0.2, -300));
    EXPECT_TRUE(w.wc.hasDrawForecast());
    // One point more than the 20 forecast days.
    EXPECT_EQ(w.wc.stockChartView()->maxPointArr().size(), 21);
    EXPECT_EQ(w.wc.stockChartView()->minPointArr().size(), 21);
    // Only the best and the worst carry the forecast changes.
    const auto* bar = static_cast<const QVSimilarChartRecord*>(w.wc.maxModel()->entity->records[30].get());
    // Bars 0 to 29 are the matched stretch, so bar 30 is the first forecast day. The cast relies
    // on the window storing its own record type in the entity.
    EXPECT_FALSE(bar->increase.isEmpty());
    w.reply(w.wc.rowHandle(), "09988.HK", barsReply(50, 80, 0.1, -200));
    const auto middle = w.wc.modelMrr()[1];
    // Index 1 is 09988.HK with similarity 88.0, neither the best gain nor the worst, so its first
    // forecast bar carries no change.
    EXPECT_TRUE(static_cast<const QVSimilarChartRecord*>(middle->entity->records[30].get())->increase.isEmpty());

    qvtest::saveShot(w.wc, QStringLiteral("similar_kline_window.png"));

    // Everything is there: the refresh asks nothing more.
    const qsizetype asked = w.klines.size();
    w.wc.refreshData();
    // Runs the event loop once. Row requests are sent from there, so without this a wrongly
    // repeated one would not have been recorded yet.
    QTest::qWait(0);
    EXPECT_EQ(w.klines.size(), asked);
    EXPECT_EQ(w.posts.size(), 1);
}

// While the forecast is asked, the empty list and gain chart read as loading; "no data" only once
// an answer (or a failure) says there is none, and a new question loads again.
TEST_F(SimilarKlineWindow, AnAskedForecastReadsAsLoadingUntilItsAnswer)
{
    Window w;
    w.wc.resize(760, 900);
    w.wc.setStockItem(stockOf("00700.HK", 0));
    ASSERT_EQ(w.posts.size(), 1);
    // The label pointers are taken once and read through every state, so the views have to change
    // the text of the same label instead of making a new one.
    QVLabel* list = w.wc.listView()->emptyLabel();
    QVLabel* chart = w.wc.incomeStaView()->emptyLabel();
    // isVisibleTo asks whether the label would show if the list did, which works although this
    // window is never shown.
    EXPECT_TRUE(list->isVisibleTo(w.wc.listView()));
    EXPECT_EQ(list->text(), QStringLiteral("加载中..."));
    EXPECT_EQ(chart->text(), QStringLiteral("加载中..."));
    w.posts[0].success(okAnswer(QJsonArray{}));
    EXPECT_EQ(list->text(), QStringLiteral("暂无数据"));
    EXPECT_EQ(chart->text(), QStringLiteral("暂无数据"));
    // An empty answer leaves no rows, so the refresh asks again and the texts go back to loading.
    // The failure that follows must end that state just as an answer does.
    w.wc.refreshData();
    ASSERT_EQ(w.posts.size(), 2);
    EXPECT_EQ(list->text(), QStringLiteral("加载中..."));
    w.posts[1].fail(QStringLiteral("timeout"));
    EXPECT_EQ(list->text(), QStringLiteral("暂无数据"));
    EXPECT_EQ(chart->text(), QStringLiteral("暂无数据"));
}

TEST_F(SimilarKlineWindow, RefreshAsksOnlyWhatIsMissingAndNotWhatIsPending)
{
    Window w;
    w.wc.setStockItem(stockOf("00700.HK", 0));
    // While the forecast is pending the refresh does not ask it again.
    w.wc.refreshData();
    EXPECT_EQ(w.posts.size(), 1);
    EXPECT_EQ(w.sourceAsks().size(), 1);

    w.posts[0].success(okAnswer(threeRows()));
    QTRY_COMPARE(w.rowAsks().size(), 3);
    w.wc.refreshData();
    QTest::qWait(0);
    // Three requests are open, one for each row; a refresh that looked only for missing bars would
    // have raised this to six.
    EXPECT_EQ(w.rowAsks().size(), 3) << "requests in flight are not doubled";

    // One row's request failed: the next refresh asks that row only.
    ChartDataRequestFailure failure;
    // A failure names its row by code alone, and the window uses it to mark that single request as
    // no longer pending.
    failure.stockCode = QStringLiteral("09988.HK");
    w.wc.chartDataHandlerDidFail(w.wc.rowHandle(), failure);
    w.wc.refreshData();
    // The three first requests plus one repeat. The other two rows have no bars either, but their
    // requests are still in flight.
    QTRY_COMPARE(w.rowAsks().size(), 4);
    EXPECT_EQ(w.rowAsks().last().code, "09988.HK");
    // The forecast itself was answered with rows, so a failed row does not bring the question up
    // again.
    EXPECT_EQ(w.posts.size(), 1);
}

TEST_F(SimilarKlineWindow, RequestsLostForTenSecondsAreAskedAgain)
{
    Window w;
    qint64 now = 0;
    // Set before the security, so that the first requests are stamped with time 0 of this clock
    // and not with real time.
    w.wc.setClock([&] { return now; });
    w.wc.setStockItem(stockOf("00700.HK", 0));
    // One millisecond short of the limit the requests still count as in flight, and one past it
    // they count as lost. The limit itself is not tested.
    now = QVSimilarKLineWc::kRequestRetryMs - 1;
    w.wc.refreshData();
    EXPECT_EQ(w.posts.size(), 1);
    EXPECT_EQ(w.sourceAsks().size(), 1);
    now = QVSimilarKLineWc::kRequestRetryMs + 1;
    w.wc.refreshData();
    EXPECT_EQ(w.posts.size(), 2) << "the forecast";
    EXPECT_EQ(w.sourceAsks().size(), 2) << "the source's bars";

    w.posts.last().success(okAnswer(threeRows()));
    QTRY_COMPARE(w.rowAsks().size(), 3);
    // The row requests were stamped with the time of the previous step, so the clock has to move a
    // full interval on from there before they count as lost.
    now += QVSimilarKLineWc::kRequestRetryMs + 1;
    w.wc.refreshData();
    // Nothing was replied to, so all three rows are asked a second time: 3 + 3.
    QTRY_COMPARE(w.rowAsks().size(), 6);
}

TEST_F(SimilarKlineWindow, BadAnswersLeaveTheWindowAsItWas)
{
    Window w;
    w.wc.setStockItem(stockOf("00700.HK", 0));
    // The source's bars arrive before any forecast answer, so that the loop can show that a
    // rejected answer leaves them alone.
    w.reply(w.wc.sourceHandle(), "00700.HK", barsReply(30, 300, 1));
    ASSERT_TRUE(w.wc.currentModel()->entity);

    // In turn: an error code with perfectly good rows, a good code with an object where the array
    // belongs, and a value that is no object at all.
    const QJsonValue bad[] = {
        QJsonObject{{"ro", QJsonObject{{"respCode", "1001"}}}, {"data", threeRows()}},
        QJsonObject{{"ro", QJsonObject{{"respCode", "0000"}}}, {"data", QJsonObject{}}},
        QJsonValue(QStringLiteral("<html>")),
    };
    // Each round answers the newest request and the refresh adds the next one, so the three rounds
    // take the number of posts from 1 to 4.
    for (const QJsonValue& answer : bad) {
        w.posts.last().success(answer);
        EXPECT_TRUE(w.wc.modelMrr().isEmpty());
        EXPECT_TRUE(w.wc.currentModel()->entity) << "the source's candles stay";
        EXPECT_TRUE(w.wc.listView()->emptyLabel()->isVisibleTo(w.wc.listView()));
        // Without rows the refresh asks again.
        const qsizetype before = w.posts.size();
        w.wc.refreshData();
        EXPECT_EQ(w.posts.size(), before + 1);
    }
    w.posts.last().fail(QStringLiteral("timed out"));
    w.wc.refreshData();
    // The failed fourth request is followed by a fifth: a failure ends the pending state at once,
    // with no wait for the retry interval.
    EXPECT_EQ(w.posts.size(), 5);

    // An empty list is an answer: no rows, no band, and the refresh keeps asking.
    w.posts.last().success(okAnswer({}));
    EXPECT_TRUE(w.wc.modelMrr().isEmpty());
    EXPECT_FALSE(w.wc.hasDrawForecast());
    w.wc.refreshData();
    EXPECT_EQ(w.posts.size(), 6);
    // The earlier failures leave nothing behind that blocks a good answer.
    w.posts.last().success(okAnswer(threeRows()));
    EXPECT_EQ(w.wc.modelMrr().size(), 3);

    // One row only: the band has the best match alone.
    Window one;
    one.wc.setStockItem(stockOf("00700.HK", 0));
    one.posts[0].success(okAnswer(QJsonArray{answerRow("00005.HK", 90, 4, "20230410")}));
    EXPECT_TRUE(one.wc.maxModel());
    // A single row is the best match whatever its gain, and there is then no worst one. Code that
    // uses minModel() has to expect null.
    EXPECT_FALSE(one.wc.minModel());
    one.reply(one.wc.sourceHandle(), "00700.HK", barsReply(30, 300, 1));
    one.reply(one.wc.rowHandle(), "00005.HK", barsReply(50, 60, 0.2));
    // With no worst row the band waits only for the source and the best match.
    EXPECT_TRUE(one.wc.hasDrawForecast());
    EXPECT_EQ(one.wc.stockChartView()->maxPointArr().size(), 21);
    EXPECT_TRUE(one.wc.stockChartView()->minPointArr().isEmpty());
}

TEST_F(SimilarKlineWindow, MenuChoicesClearAskAgainAndAreStored)
{
    Window w;
    w.wc.setStockItem(stockOf("00700.HK", 0));
    // A copy, because its success callback is called once more after the menu change, when the
    // list has newer entries.
    Post first = w.posts[0];
    first.success(okAnswer(threeRows()));
    w.reply(w.wc.sourceHandle(), "00700.HK", barsReply(30, 300, 1));
    QTRY_COMPARE(w.rowAsks().size(), 3);
    ChartVIewDataRequestHandel* oldRows = w.wc.rowHandle();

    // The new period makes both the forecast and the source's bars wrong, so everything shown is
    // cleared and both are asked again, now with 60 days.
    w.choose(w.wc.periodDropView(), QStringLiteral("60"));
    EXPECT_TRUE(w.wc.modelMrr().isEmpty());
    EXPECT_FALSE(w.wc.currentModel()->entity);
    EXPECT_TRUE(w.wc.stockChartView()->maxLabel()->text().isEmpty());
    ASSERT_EQ(w.posts.size(), 2);
    EXPECT_EQ(w.posts[1].form.value("analysisCycle").toString(), "60");
    EXPECT_EQ(w.sourceAsks().last().limit, 60);
    EXPECT_NE(w.wc.rowHandle(), oldRows) << "replies of the cleared rows go to a handler that is gone";
    QVariantMap stored = QVPreferenceManager::getPreferenceValueByKey(QVSimilarKLineWc::kPreferenceKey).toMap();
    EXPECT_EQ(stored.value(QVSimilarKLineWc::kPreferenceAnalyzeKey).toString(), "60");
    EXPECT_EQ(stored.value(QVSimilarKLineWc::kPreferenceForeKey).toString(), "20");
    // The range is stored as the menu entry's id, not as the number sent in the request, which for
    // the market entry depends on the security.
    EXPECT_EQ(stored.value(QVSimilarKLineWc::kPreferenceRangeKey).toString(), QVSimilarKLineForecast::kItemMarket);

    // The answer to the request made before the change comes late: dropped.
    first.success(okAnswer(threeRows()));
    // The answer is well formed and would fill three rows. It is refused only because it belongs
    // to the question for 30 days.
    EXPECT_TRUE(w.wc.modelMrr().isEmpty());

    w.choose(w.wc.forecastDropView(), QStringLiteral("60"));
    EXPECT_EQ(w.posts.last().form.value("forecastCycle").toString(), "60");
    w.choose(w.wc.rangeDropView(), QVSimilarKLineForecast::kItemIndustry);
    // The opening request and one for each of the three menu choices.
    EXPECT_EQ(w.posts.size(), 4);
    // The industry entry sends "0", whereas the market entry sends a number that follows the
    // security's market.
    EXPECT_EQ(w.posts.last().form.value("analysisRange").toString(), "0");
    stored = QVPreferenceManager::getPreferenceValueByKey(QVSimilarKLineWc::kPreferenceKey).toMap();
    EXPECT_EQ(stored.value(QVSimilarKLineWc::kPreferenceRangeKey).toString(), QVSimilarKLineForecast::kItemIndustry);
    // The forecast period chosen one step earlier is still there: storing the range keeps the
    // other two choices.
    EXPECT_EQ(stored.value(QVSimilarKLineWc::kPreferenceForeKey).toString(), "60");

    w.posts.last().success(okAnswer(threeRows()));
    QTRY_COMPARE(w.rowAsks().size(), 3);
    EXPECT_EQ(w.rowAsks()[0].limit, 120) << "60 analysis days and 60 forecast days";

    // The same security again keeps what is shown; another one clears and asks.
    w.wc.setStockItem(stockOf("00700.HK", 0));
    EXPECT_EQ(w.posts.size(), 4);
    EXPECT_EQ(w.wc.modelMrr().size(), 3);
    w.wc.setStockItem(stockOf("00005.HK", 0));
    EXPECT_EQ(w.posts.size(), 5);
    EXPECT_TRUE(w.wc.modelMrr().isEmpty());
}

TEST_F(SimilarKlineWindow, StoredChoiceAndTheSharesOfTheTopStrip)
{
    QVPreferenceManager::setPreferenceValue(QVariantMap{{QVSimilarKLineWc::kPreferenceRangeKey, QVSimilarKLineForecast::kItemIndustry},
                                                        {QVSimilarKLineWc::kPreferenceAnalyzeKey, "120"},
                                                        {QVSimilarKLineWc::kPreferenceForeKey, "60"}},
                                            QVSimilarKLineWc::kPreferenceKey);
    Window w;
    w.wc.resize(760, 900);
    EXPECT_EQ(w.wc.analyzePeriod(), "120");
    EXPECT_EQ(w.wc.forecastPeriod(), "60");
    EXPECT_EQ(w.wc.rangeDropView()->selectItem()->itemID(), QVSimilarKLineForecast::kItemIndustry);
    EXPECT_EQ(w.wc.periodDropView()->selectItem()->itemID(), "120");
    // The left part takes two thirds of the strip after 25 is taken off, cut to a whole number. A
    // strip 745 wide would give 720 * 2 / 3 = 480.
    EXPECT_EQ(w.wc.similarBgView()->width(), int((w.wc.topView()->width() - 25) * 2.0 / 3.0));
    EXPECT_TRUE(w.wc.forecastLabel()->text().contains(QStringLiteral("60")));
    w.wc.setStockItem(stockOf("00700.HK", 0));
    EXPECT_EQ(w.posts[0].form.value("analysisRange").toString(), "0");
    EXPECT_EQ(w.posts[0].form.value("analysisCycle").toString(), "120");

    // An unknown stored value leaves the default.
    QVPreferenceManager::setPreferenceValue(QVariantMap{{QVSimilarKLineWc::kPreferenceAnalyzeKey, "45"}},
                                            QVSimilarKLineWc::kPreferenceKey);
    // A second window, since the first already holds its choice of 120 days. 45 is not an entry of
    // the period menu, so the default of 30 applies.
    Window fresh;
    EXPECT_EQ(fresh.wc.analyzePeriod(), "30");
}

TEST_F(SimilarKlineWindow, TheTitleStaysReadableInBothSkins)
{
    Window w;
    w.wc.resize(760, 900);
    // The same window lives through both skins, so its colours have to follow a switch made after
    // it was built.
    for (int skinId : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(skinId);
        const QImage shot = qvtest::renderWidget(w.wc);
        // This point has to lie on bare title bar, clear of text and buttons. If something is
        // placed there, move the sample point.
        const QColor bar = shot.pixelColor(w.wc.width() - 60, 11);
        EXPECT_EQ(bar, w.wc.titleBar()->backgroundColor()) << "skin " << skinId;
        EXPECT_GT(qvtest::colorDistance(bar, w.wc.titleLabel()->textColor()), 80) << "skin " << skinId;
        const QRect title = w.wc.titleLabel()->geometry();
        // The checks above compare colour values; this one looks for the text colour among the
        // painted pixels, so a title that is covered or not drawn fails.
        EXPECT_TRUE(qvtest::hasColor(shot, title, w.wc.titleLabel()->textColor(), 40)) << "skin " << skinId;
    }
}

// The menus' captions ("分析范围", "分析周期", "预测周期") read whole before their buttons, and the
// menus stand apart.
TEST_F(SimilarKlineWindow, MenuCaptionsReadWhole)
{
    Window w;
    w.wc.resize(760, 900);
    w.wc.show();
    QCoreApplication::processEvents();
    QList<QRect> frames;
    for (QVStrategyDropDrowMenuView* menu : {w.wc.rangeDropView(), w.wc.periodDropView(), w.wc.forecastDropView()}) {
        QVTipLabel* caption = menu->titleLabel();
        ASSERT_TRUE(caption);
        // Takes what is really painted inside the caption's rectangle. The label's text() would
        // stay whole even when the drawing is shortened.
        const qvtest::PaintedText painted = qvtest::paintedTextIn(qvtest::paintedTexts(*caption), caption->rect());
        EXPECT_EQ(painted.text, caption->text());
        // U+2026 is the ellipsis character that Qt puts in place of text it cuts off.
        EXPECT_FALSE(painted.text.contains(QChar(0x2026)));
        // The right 90 plus the button's margin are kept for the button. In a menu 200 wide with a
        // margin of 10, the caption may reach 100 at most.
        EXPECT_LE(caption->geometry().right(), menu->width() - 90 - menu->dropBtnRightMargin()) << "before its button";
        frames << menu->geometry();
    }
    // Geometry is relative to the parent, so this comparison holds for menus that share one. Index
    // 1 is the period menu and 2 the forecast menu.
    EXPECT_FALSE(frames[1].intersects(frames[2])) << "the forecast menu beside the period menu";
}

TEST_F(SimilarKlineWindow, ScrollContentResizeAndTheSourceHeader)
{
    Window w;
    w.wc.resize(760, 700);
    w.wc.show();
    // The viewport's height is read just below, so the window has to be on screen and laid out
    // first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.wc));
    QWidget* document = w.wc.scrollView()->documentView();
    const int viewport = w.wc.scrollView()->viewport()->height();
    // Without rows the content still fills the viewport. 374 takes over only where the viewport is
    // lower than that.
    EXPECT_EQ(document->height(), std::max(374, viewport)) << "no rows: laid out as one";
    EXPECT_EQ(document->width(), 760 - 15);

    w.wc.setStockItem(stockOf("00700.HK", 0));
    QJsonArray five = threeRows();
    five << answerRow("00001.HK", 70, 3, "20230601") << answerRow("00002.HK", 60, 2, "20230701");
    w.posts[0].success(okAnswer(five));
    EXPECT_EQ(document->height(), 1066);

    // A resize that changes only the width keeps the vertical offset.
    w.wc.scrollView()->setContentOffset(QPoint(0, 200));
    // The height stays at 700, so only the width is laid out anew, and the five rows still leave
    // room to scroll by 200.
    w.wc.resize(820, 700);
    EXPECT_EQ(document->width(), 820 - 15);
    EXPECT_EQ(w.wc.scrollView()->contentOffset(), QPoint(0, 200));

    // The source header opens the source once and is painted as chosen; a list choice unselects it.
    QTest::mouseClick(w.wc.stockBgView(), Qt::LeftButton, {}, QPoint(100, 10));
    EXPECT_EQ(w.opened, QStringList({"00700.HK"}));
    EXPECT_TRUE(w.wc.stockBtnSelect());
    EXPECT_EQ(w.wc.stockBgView()->backgroundColor(), qv::skinColor(QStringLiteral("kTheme_grid_selected")));
    QTest::mouseClick(w.wc.stockBgView(), Qt::LeftButton, {}, QPoint(100, 10));
    // The header is already the chosen one, so the second click opens nothing.
    EXPECT_EQ(w.opened.size(), 1);
    // The selection passes between header and list: choosing a row opens its security and takes
    // the header's mark away.
    w.wc.listView()->selectRow(1);
    EXPECT_FALSE(w.wc.stockBtnSelect());
    EXPECT_EQ(w.wc.stockBgView()->backgroundColor(), qv::skinColor(QStringLiteral("kTheme_kmain_bg")));
    EXPECT_EQ(w.opened.size(), 2) << "the list opened its row";
}


// Two rows share the highest gain: one of them is the best match, and stays the only one so
// flagged however the list is sorted and the window resized; the chart bars follow the resize.
TEST_F(SimilarKlineWindow, ABestMatchOfTiedGainsStaysTheOnlyOneThroughSortAndResize)
{
    Window w;
    w.wc.resize(760, 700);
    w.wc.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.wc));
    w.wc.setStockItem(stockOf("00700.HK", 0));
    // Listed by similarity, each tied pair stands the other way round than in the answer.
    w.posts[0].success(okAnswer(QJsonArray{answerRow("00001.HK", 60, 8, "20230320"),
                                           answerRow("00002.HK", 90, 8, "20230410"),
                                           answerRow("00003.HK", 70, -2, "20230501"),
                                           answerRow("00004.HK", 80, -2, "20230601")}));
    // Collects the codes with the best (true) or worst (false) flag. It goes through the rows
    // themselves, so a flag left on a second row shows up, which maxModel() alone would hide.
    const auto flagged = [&w](bool max) {
        QStringList out;
        for (const auto& r : w.wc.modelMrr())
            if (max ? r->isMaxIncreace : r->isMinIncreace)
                out << r->stockCode();
        return out;
    };
    ASSERT_EQ(flagged(true).size(), 1);
    ASSERT_EQ(flagged(false).size(), 1);
    // Which of the tied rows wins is not prescribed. The test only remembers the choice and
    // demands that it stays.
    const QStringList best = flagged(true);
    const QStringList worst = flagged(false);
    const double oldRight = w.wc.modelMrr().first()->barFrame.right();

    w.wc.resize(900, 700);
    // The sort stands between two resizes, so the chart is laid out once in each order. Picking
    // the best again by position could then settle on the other row of a tie.
    w.wc.listView()->increaseSortView()->sortBtnClick();
    w.wc.resize(1000, 700);
    EXPECT_EQ(flagged(true), best);
    EXPECT_EQ(flagged(false), worst);
    // The flag and the pointer are separate records of the best match and have to name the same
    // row.
    EXPECT_EQ(w.wc.maxModel()->stockCode(), best.value(0));
    EXPECT_NE(w.wc.modelMrr().first()->barFrame.right(), oldRight) << "the bars follow the new width";
}


// Runs the window with its own poster and K-line sender against the test back end, so the request
// as really sent and the bars coming over the sockets are covered too.
class SimilarKlineWindowLive : public membertest::BackendFixture {
protected:
    void SetUp() override
    {
        membertest::BackendFixture::SetUp();
        savedHost = qv::entitlementServices().smartTrackingHostUrl;
        const QString host = backend.httpsBaseUrl();
        // The host is captured by value. Host provider, session and sockets are all in place
        // before a test builds its window.
        qv::entitlementServices().smartTrackingHostUrl = [host] { return host; };
        session = std::make_unique<httptest::FakeSession>(QStringLiteral("sid-member"));
        connectSockets();
        QVPreferenceManager::setCurrentAccountProvider([] { return QString::fromLatin1(kWindowAccount); });
        QVPreferenceManager::removePreferenceValueByKey(QVSimilarKLineWc::kPreferenceKey);
    }
    void TearDown() override
    {
        // Both checks ask the back end, so they are made only while it runs and before the base
        // class tears it down.
        if (backend.isRunning()) {
            EXPECT_EQ(backend.controlGet(QStringLiteral("/socket/unhandled")).value(u"unhandled").toArray(), QJsonArray());
            EXPECT_REQUESTS_WITHIN_BUDGET(backend);
        }
        QVPreferenceManager::removePreferenceValueByKey(QVSimilarKLineWc::kPreferenceKey);
        QVPreferenceManager::setCurrentAccountProvider({});
        // The services object is shared by the process, so the earlier provider goes back before
        // other tests use it.
        qv::entitlementServices().smartTrackingHostUrl = savedHost;
        session.reset();
        membertest::BackendFixture::TearDown();
    }

    std::function<QString()> savedHost;
    std::unique_ptr<httptest::FakeSession> session;
};


TEST_F(SimilarKlineWindowLive, AForecastOfTheBackEndFillsTheListAndDrawsTheBand)
{
    QVSimilarKLineWc wc;
    wc.resize(760, 900);
    QVStockItem source(QStringLiteral("00700.HK"), QStringLiteral("腾飞控股"), QStringLiteral("10000"));
    source.setMarketType(0);
    wc.setStockItem(source);

    // Evaluated only on failure, the count in the message tells a forecast that was not asked (0)
    // from one that was asked and brought no rows.
    ASSERT_TRUE(membertest::waitFor([&] { return !wc.modelMrr().isEmpty(); }))
        << backend.control(QStringLiteral("/https/count"), {{"path", QVSimilarKLineForecast::kForecastPath}})
               .value(u"count")
               .toInt();
    ASSERT_TRUE(membertest::waitFor([&] { return wc.hasDrawForecast(); }, 15000));
    ASSERT_TRUE(wc.currentModel()->entity);
    EXPECT_EQ(wc.currentModel()->entity->records.size(), 30);
    EXPECT_FALSE(wc.currentModel()->endDate.isEmpty());
    ASSERT_TRUE(wc.maxModel() && wc.maxModel()->entity);
    EXPECT_EQ(wc.maxModel()->entity->records.size(), 50) << "the matched stretch and the 20 days after it";
    EXPECT_EQ(wc.stockChartView()->maxPointArr().size(), 21);
    // Every row gets its bars, the list's cells draw them.
    ASSERT_TRUE(membertest::waitFor([&] {
        // Goes through the rows afresh on every poll. The list is known to be non-empty here, so
        // the loop can't succeed for want of rows.
        for (const auto& r : wc.modelMrr())
            if (!r->entity)
                return false;
        return true;
    }, 20000));
    EXPECT_EQ(wc.incomeStaView()->dataMrr().size(), wc.modelMrr().size());
    // One forecast was asked for (the answer came on the first try), with the window's choices.
    EXPECT_EQ(backend.control(QStringLiteral("/https/count"), {{"path", QVSimilarKLineForecast::kForecastPath}})
                  .value(u"count")
                  .toInt(),
              1);
    // The form travels as JSON text inside the field buzzText, so the checks below search for
    // exact pieces of compact JSON, without spaces after the colons.
    const QString sent = seen(QVSimilarKLineForecast::kForecastPath).value(u"buzzText").toString();
    EXPECT_TRUE(sent.contains(QStringLiteral("\"analysisCycle\":\"30\""))) << sent.toStdString();
    EXPECT_TRUE(sent.contains(QStringLiteral("\"analysisRange\":\"1\""))) << sent.toStdString();
}

} // namespace similar_kline_window
