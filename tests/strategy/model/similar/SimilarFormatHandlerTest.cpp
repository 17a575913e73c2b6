// The K-line pattern pick controller: its poll on a virtual clock, the answers it shows, its
// time-out alert, cancelling and retrying, against the local back end's pattern jobs and against
// answers made up for the row rules.
#include "data/entitlement/EntitlementServices.h"
#include "data/prefs/QVPreferenceManager.h"
#include "models/chart/KLineChartRecordEntity.h"
#include "strategy/model/similar/QVKSimilarFormatHandler.h"
#include "tests/data/MemberBackendFixture.h"
#include "tests/support/RequestBudgetCheck.h"

#include <QJsonArray>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The weak timer on virtual time: a new timer first fires one interval later; resuming a paused
// one fires at once, resuming a running one changes nothing.
struct VirtualTicker {
    qint64 now = 0, interval = 0, next = -1;
    bool exists = false, running = false;
    std::function<void()> tick;

    QVKSimilarFormatHandler::Ticker ticker()
    {
        return {[this](int ms, std::function<void()> t) {
                    exists = true;
                    interval = ms;
                    tick = std::move(t);
                    running = true;
                    next = now + interval;
                },
                [this] { running = false; },
                [this] {
                    if (running)
                        return;
                    running = true;
                    next = now + interval;
                    tick();
                },
                [this] { return exists; }};
    }
    // Moves the clock by one tick's worth, firing what falls due; `after` runs after each firing.
    void advance(qint64 ms, const std::function<void()>& after = {})
    {
        const qint64 end = now + ms;
        while (running && next <= end) {
            now = next;
            next += interval;
            tick();
            if (after)
                after();
        }
        now = end;
    }
};

struct FakeProgress : QVKSimilarProgressView {
    bool visible = false;
    int shown = 0;
    QList<double> progress;
    std::function<void()> cancel;
    void showInFront() override { visible = true, ++shown; }
    void close() override { visible = false; }
    bool isVisible() const override { return visible; }
    void setProgress(double p) override { progress << p; }
    void stopAnimation() override {}
    void setCancelBlock(std::function<void()> b) override { cancel = std::move(b); }
};

struct FakeResults : QVKSimilarResultsWindow {
    QString period, time;
    SimilarFormatRows rows;
    int reloads = 0, openedTab = -1;
    bool visible = false;
    QPointF origin;
    QVStockItem origin_stock;
    std::function<void()> closeBlock;
    QString currentSelPeriod() const override { return period; }
    QString currentSelTime() const override { return time; }
    void reloadData(const SimilarFormatRows& r) override { rows = r, ++reloads; }
    void setStockOrigin(const QVStockItem& s) override { origin_stock = s; }
    void setCloseBlock(std::function<void()> b) override { closeBlock = std::move(b); }
    void openWithTab(int tab) override { openedTab = tab, visible = true; }
    bool isVisible() const override { return visible; }
    void close() override { visible = false; }
    void autoRefreshStockListDetail() override {}
    QSizeF windowSize() const override { return {900, 560}; }
    void setWindowOrigin(const QPointF& o) override { origin = o; }
    std::function<void(const SimilarFormatModel&)> selBlock;
    std::function<void()> reqChoose;
    std::function<void(const QVKPatternItem&)> reqPattern;
    SavePatternBlock save;
    void setSelBlock(std::function<void(const SimilarFormatModel&)> b) override { selBlock = std::move(b); }
    void setReqChooseKlineBlock(std::function<void()> b) override { reqChoose = std::move(b); }
    void setReqForMyPatternSelBlock(std::function<void(const QVKPatternItem&)> b) override { reqPattern = std::move(b); }
    void setSavePatternBlock(SavePatternBlock b) override { save = std::move(b); }
};

// A handler wired to fakes of its windows and alert and to the virtual ticker.
struct Wired {
    VirtualTicker clock;
    FakeProgress* progress = new FakeProgress;
    FakeResults* results = new FakeResults;
    QVKSimilarFormatHandler handler;
    QList<qint64> alertsAt;
    int alertAnswer = 1001;
    QStringList cancelled;

    Wired()
    {
        handler.setTicker(clock.ticker());
        handler.setProgressViewFactory([this] { return progress; });
        handler.setResultsWindowFactory([this] { return results; });
        handler.setMainWindowFrame([] { return QRectF(100, 50, 1400, 900); });
        handler.setAlert([this](const QString& title, const QString& text, const QStringList& buttons) {
            EXPECT_EQ(title, "提示");
            EXPECT_EQ(text, "选股超时，请尝试重新选股");
            EXPECT_EQ(buttons, (QStringList{"重试", "取消"}));
            alertsAt << clock.now;
            return alertAnswer;
        });
        handler.setCanceller([this](const QString& url) { cancelled << url; });
    }
    ~Wired()
    {
        delete progress;
        delete results;
    }
};

QList<std::shared_ptr<QVChartRecord>> patternBars(int n)
{
    QList<std::shared_ptr<QVChartRecord>> out;
    for (int i = 0; i < n; ++i) {
        auto b = std::make_shared<KLineChartRecordEntity>();
        b->price = QString::number(10 + i % 3);
        out << b;
    }
    return out;
}

const QVStockItem kTencent(QStringLiteral("00700.HK"), QString(), QStringLiteral("10000"));

// Answers made up by the test: every post is kept with its callbacks.
struct HeldPosts {
    struct Post {
        QJsonObject form;
        std::function<void(const QJsonValue&)> ok;
        std::function<void(const QString&)> fail;
    };
    QList<Post> posts;
    QVKSimilarFormatHandler::Poster poster()
    {
        return [this](const QString&, const QString& path, const QJsonObject& form, auto ok, auto fail) {
            EXPECT_EQ(path, QVKSimilarFormatHandler::kPickPath);
            posts.append({form, ok, fail});
        };
    }
    static QJsonObject answer(const QJsonValue& progress, const QJsonArray& list = {})
    {
        QJsonObject data{{"progressBar", progress}};
        if (!list.isEmpty())
            data.insert("similarStockList", list);
        return {{"ro", QJsonObject{{"respCode", "0000"}}}, {"data", data}};
    }
};

} // namespace

TEST(SimilarFormatRows, FinalAnswerKeepsAHundredOtherRowsAndMarksTheFirstBest)
{
    Wired w;
    HeldPosts held;
    w.handler.setPoster(held.poster());
    w.handler.beginPickStock(kTencent, "20251101", "20251128", patternBars(20), {}, {}, {});
    ASSERT_EQ(held.posts.size(), 1);
    EXPECT_EQ(held.posts[0].form.value("correspondMarket").toString(), "STOCK");
    EXPECT_EQ(held.posts[0].form.value("selecteDay").toString(), "0");
    EXPECT_EQ(held.posts[0].form.value("resultNum").toString(), "100");
    // Right edges aligned, its bottom edge 28 above the main window's: 50 + 900 - 560 - 28.
    EXPECT_EQ(w.results->origin, QPointF(600, 362));

    held.posts[0].ok(HeldPosts::answer(37.5));
    EXPECT_EQ(w.progress->progress, (QList<double>{37.5}));
    EXPECT_EQ(w.results->openedTab, -1);

    QJsonArray list;
    list.append(QJsonObject{{"stockCode", "00700.HK"}, {"matchingDegree", "0.99"}}); // the picked stock: skipped
    list.append(QJsonObject{{"stockCode", "A1"}, {"matchingDegree", "0.851"}, {"dataType", "20000"}});
    list.append(QJsonObject{{"stockCode", "A2"}, {"matchingDegree", "0.923"}, {"dataType", ""}});
    list.append(QJsonObject{{"stockCode", "A3"}, {"matchingDegree", 0.923}});
    list.append(QJsonObject{{"stockCode", "A4"}, {"matchingDegree", "0.5"}, {"dataType", 20000}}); // a number
    for (int i = 5; i < 150; ++i)
        list.append(QJsonObject{{"stockCode", QStringLiteral("B%1").arg(i)}, {"matchingDegree", "0.5"}, {"hasAdded", 1}});
    held.posts[0].ok(HeldPosts::answer("100", list));
    ASSERT_EQ(w.results->rows.size(), 100);
    EXPECT_EQ(w.results->rows[0]->securityCode(), "A1");
    EXPECT_EQ(w.results->rows[0]->dataType(), "20000");
    EXPECT_EQ(w.results->rows[1]->dataType(), "10000"); // empty data type
    EXPECT_EQ(w.results->rows[2]->dataType(), "10000"); // none
    EXPECT_TRUE(w.results->rows[1]->mostSimilar);
    EXPECT_FALSE(w.results->rows[2]->mostSimilar);
    EXPECT_EQ(w.results->rows[3]->dataType(), "20000"); // read through its text form
    EXPECT_EQ(w.results->rows[4]->hasAdded, "1");
    EXPECT_EQ(w.results->rows.last()->securityCode(), "B100");
    EXPECT_EQ(w.results->origin_stock.securityCode(), "00700.HK");
    EXPECT_EQ(w.handler.orgBeginMatchingDate(), "20251101");
    EXPECT_FALSE(w.handler.isPolling());
    // The results window opens on its results tab a moment later, the progress window gone.
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.results->openedTab == 0; }, qvtest::deadlineMs(5000)));
    EXPECT_FALSE(w.progress->visible);

    // All degrees 0: no row is marked.
    // The paused timer resumes with a tick at once: the request and that tick's repeat.
    w.handler.beginPickStock(kTencent, {}, {}, {}, {}, {}, {});
    ASSERT_EQ(held.posts.size(), 3);
    EXPECT_EQ(held.posts[1].form.value("startDate").toString(), "20251101"); // kept from the last pick
    EXPECT_EQ(held.posts[2].form, held.posts[1].form);
    EXPECT_EQ(w.handler.matchingKCount(), 20);                             // and its bars
    held.posts[1].ok(HeldPosts::answer(100, QJsonArray{QJsonObject{{"stockCode", "C1"}, {"matchingDegree", "0"}}}));
    ASSERT_EQ(w.results->rows.size(), 1);
    EXPECT_FALSE(w.results->rows[0]->mostSimilar);

    // Progress and degrees are read by the number at the start of their text.
    w.handler.beginPickStock(kTencent, {}, {}, {}, {}, {}, {});
    ASSERT_GE(held.posts.size(), 4);
    held.posts.last().ok(HeldPosts::answer("100.0%", QJsonArray{QJsonObject{{"stockCode", "D1"}, {"matchingDegree", "0.8"}},
                                                                QJsonObject{{"stockCode", "D2"}, {"matchingDegree", "0.9 "}},
                                                                QJsonObject{{"stockCode", "D3"}, {"matchingDegree", "0.95x"}}}));
    EXPECT_FALSE(w.handler.isPolling()) << "\"100.0%\" is a finished job";
    ASSERT_EQ(w.results->rows.size(), 3);
    EXPECT_TRUE(w.results->rows[2]->mostSimilar);
}

TEST(SimilarFormatRows, UnusableBeginsSendNothingAndStaleAnswersAreDropped)
{
    Wired w;
    HeldPosts held;
    w.handler.setPoster(held.poster());
    w.handler.beginPickStock(QVStockItem(QStringLiteral("00700.HK"), {}, {}), "20251101", "20251128", {}, {}, {}, {});
    w.handler.beginPickStock(kTencent, "20251101", {}, {}, {}, {}, {});
    EXPECT_TRUE(held.posts.isEmpty());
    EXPECT_EQ(w.progress->shown, 0);

    // A second pick replaces the first: the first one's late answer shows nothing.
    w.handler.beginPickStock(kTencent, "20251101", "20251128", patternBars(5), {}, {}, {});
    const QVStockItem other(QStringLiteral("AAPL"), {}, QStringLiteral("20000"));
    w.handler.beginPickStock(other, {}, {}, {}, {}, {}, {});
    ASSERT_EQ(held.posts.size(), 2);
    held.posts[0].ok(HeldPosts::answer(100, QJsonArray{QJsonObject{{"stockCode", "X"}, {"matchingDegree", "0.9"}}}));
    EXPECT_TRUE(w.results->rows.isEmpty());
    EXPECT_TRUE(w.progress->progress.isEmpty());
    // An error answer stops the poll and closes the progress window without showing anything.
    held.posts[1].ok(QJsonObject{{"ro", QJsonObject{{"respCode", "1"}, {"respMsg", "no"}}}});
    EXPECT_FALSE(w.handler.isPolling());
    EXPECT_FALSE(w.progress->visible);
    EXPECT_EQ(w.results->openedTab, -1);
}

namespace {

class SimilarFormatLive : public membertest::BackendFixture {
protected:
    void SetUp() override
    {
        membertest::BackendFixture::SetUp();
        savedHost = qv::entitlementServices().smartTrackingHostUrl;
        const QString host = backend.httpsBaseUrl();
        qv::entitlementServices().smartTrackingHostUrl = [host] { return host; };
        httptest::FakeSession* s = new httptest::FakeSession(QStringLiteral("sid-member"));
        session.reset(s);
    }
    void TearDown() override
    {
        if (backend.isRunning()) {
            EXPECT_EQ(backend.controlGet(QStringLiteral("/socket/unhandled")).value(u"unhandled").toArray(), QJsonArray());
            EXPECT_REQUESTS_WITHIN_BUDGET(backend);
        }
        backend.control(QStringLiteral("/similar/pattern/mode"), {{"mode", "normal"}});
        qv::entitlementServices().smartTrackingHostUrl = savedHost;
        session.reset();
        membertest::BackendFixture::TearDown();
    }
    int seenCount() { return backend.control(QStringLiteral("/https/count"), {{"path", QVKSimilarFormatHandler::kPickPath}}).value(u"count").toInt(); }

    // A pattern of the last weeks' trading days.
    static QString daysAgo(int days) { return QDate::currentDate().addDays(-days).toString(QStringLiteral("yyyyMMdd")); }

    std::function<QString()> savedHost;
    std::unique_ptr<httptest::FakeSession> session;
};

} // namespace

TEST_F(SimilarFormatLive, JobRisesThroughItsProgressToTheResults)
{
    Wired w;
    w.handler.beginPickStock(kTencent, daysAgo(60), daysAgo(30), patternBars(20), {}, {}, {});
    EXPECT_TRUE(w.progress->visible);
    // Each tick waits for the answer before the next, as 0.8 s apart they do.
    const auto answered = [&] {
        const qsizetype before = w.progress->progress.size();
        ASSERT_TRUE(membertest::waitFor([&] { return w.progress->progress.size() > before || !w.handler.isPolling(); }));
    };
    answered();
    w.clock.advance(2400, answered);
    EXPECT_EQ(w.progress->progress.mid(0, 4), (QList<double>{0, 37.5, 75, 100}));
    EXPECT_FALSE(w.handler.isPolling());
    ASSERT_FALSE(w.results->rows.isEmpty());
    EXPECT_LE(w.results->rows.size(), 100);
    for (const auto& row : w.results->rows)
        EXPECT_NE(row->securityCode(), "00700.HK");
    EXPECT_TRUE(membertest::waitFor([&] { return w.results->openedTab == 0; }));
    EXPECT_EQ(seenCount(), 4);

    // A re-pick from the results window sends the window's scope and day.
    w.results->period = "HK";
    w.results->time = "5";
    w.handler.beginPickStock(kTencent, {}, {}, {}, {}, {}, {});
    // The request and the resumed timer's immediate tick.
    ASSERT_TRUE(membertest::waitFor([&] { return seenCount() == 6; }));
    const QJsonObject seen = backend.control(QStringLiteral("/https/seen"), {{"path", QVKSimilarFormatHandler::kPickPath}});
    const QJsonObject buzz = seen.value(u"buzz").toObject();
    EXPECT_EQ(buzz.value(u"correspondMarket").toString(), "HK");
    EXPECT_EQ(buzz.value(u"selecteDay").toString(), "5");
    EXPECT_EQ(buzz.value(u"startDate").toString(), daysAgo(60));
}

TEST_F(SimilarFormatLive, HangingJobAlertsAtTheTenthTickAndRetryPollsAgain)
{
    backend.control(QStringLiteral("/similar/pattern/mode"), {{"mode", "hang"}});
    Wired w;
    w.handler.beginPickStock(kTencent, daysAgo(60), daysAgo(30), patternBars(20), {}, {}, {});
    w.clock.advance(10000);
    EXPECT_EQ(w.alertsAt, (QList<qint64>{8000}));
    EXPECT_FALSE(w.progress->visible); // "取消"
    EXPECT_FALSE(w.handler.isPolling());
    EXPECT_TRUE(membertest::waitFor([&] { return seenCount() == 10; }));

    // A later pick resumes the paused timer, which fires at once: the alert comes 7.2 s on.
    const qint64 start = w.clock.now;
    w.alertAnswer = 1000; // "重试"
    w.handler.beginPickStock(kTencent, {}, {}, {}, {}, {}, {});
    w.clock.advance(7200);
    ASSERT_EQ(w.alertsAt.size(), 2);
    EXPECT_EQ(w.alertsAt[1] - start, 7200);
    // Retrying polls again from a fresh count, so another alert follows a full round later.
    EXPECT_TRUE(w.handler.isPolling());
    w.alertAnswer = 1001;
    w.clock.advance(8000);
    ASSERT_EQ(w.alertsAt.size(), 3);
    EXPECT_EQ(w.alertsAt[2] - w.alertsAt[1], 7200);
    // Ten requests a round; the retry's round sends its first at once, and nothing twice.
    EXPECT_TRUE(membertest::waitFor([&] { return seenCount() == 10 + 10 + 9; }));
    membertest::settle(200);
    EXPECT_EQ(seenCount(), 29);
}

TEST_F(SimilarFormatLive, CancelStopsThePollAndFailuresCloseTheProgress)
{
    Wired w;
    QVStockItem closedWith;
    w.handler.beginPickStock(kTencent, daysAgo(60), daysAgo(30), patternBars(20), {}, {},
                             [&](const QVStockItem& s) { closedWith = s; });
    ASSERT_TRUE(w.progress->cancel);
    w.progress->cancel();
    EXPECT_EQ(closedWith.securityCode(), "00700.HK");
    EXPECT_EQ(w.cancelled, (QStringList{backend.httpsBaseUrl() + QVKSimilarFormatHandler::kPickPath}));
    w.clock.advance(4000);
    ASSERT_TRUE(membertest::waitFor([&] { return seenCount() == 1; }));
    membertest::settle(300);
    EXPECT_EQ(seenCount(), 1);            // no tick sent again
    EXPECT_TRUE(w.progress->progress.isEmpty()); // the answer in flight was dropped
    EXPECT_TRUE(w.alertsAt.isEmpty());

    backend.control(QStringLiteral("/similar/pattern/mode"), {{"mode", "fail"}});
    w.handler.beginPickStock(kTencent, {}, {}, {}, {}, {}, {});
    EXPECT_TRUE(w.progress->visible);
    ASSERT_TRUE(membertest::waitFor([&] { return !w.handler.isPolling(); }));
    EXPECT_FALSE(w.progress->visible);
    EXPECT_EQ(w.results->openedTab, -1);
}

TEST(SimilarFormatSave, SavingNeedsANameAndBarsAndPutsThePatternFirst)
{
    QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("70000246"); });
    QVKPatternStore::setPatterns({});
    Wired w;
    HeldPosts held;
    w.handler.setPoster(held.poster());
    w.handler.setClock([] { return QDateTime(QDate(2026, 12, 20), QTime(5, 30)); });
    EXPECT_FALSE(w.handler.savePattern("a")); // no bars yet
    w.results->period = "ALL";
    w.handler.beginPickStock(kTencent, "20251101", "20251128", patternBars(3), {}, {}, {});
    EXPECT_FALSE(w.handler.savePattern({}));
    ASSERT_TRUE(w.handler.savePattern("a"));
    EXPECT_EQ(w.results->openedTab, 1);
    const QVariantMap saved = QVKPatternStore::patterns().value(0).toMap();
    EXPECT_EQ(saved.value("sid").toString(), "00700.HK 2026-12-20 05:30:00:000");
    EXPECT_EQ(saved.value("req").toMap().value("paramMarket").toString(), "ALL");
    EXPECT_EQ(saved.value("req").toMap().value("count").toString(), "3");
    QVKPatternStore::setPatterns({});
    QVPreferenceManager::setCurrentAccountProvider({});
}

TEST(SimilarFormatRows, TheResultsWindowsRequestsOpenStocksPickAgainAndSave)
{
    QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("70000247"); });
    QVKPatternStore::setPatterns({});
    Wired w;
    HeldPosts held;
    QList<QPair<QString, QVariantMap>> opened;
    w.handler.setPoster(held.poster());
    w.handler.setOpenStock([&](const QVStockItem& stock, const QVariantMap& jump) { opened.append({stock.securityCode(), jump}); });
    w.handler.beginPickStock(kTencent, "20251101", "20251128", patternBars(20), {}, {}, {});
    ASSERT_TRUE(w.results->selBlock && w.results->reqChoose && w.results->reqPattern && w.results->save);
    held.posts[0].ok(HeldPosts::answer(100, QJsonArray{QJsonObject{{"stockCode", "00005.HK"}, {"matchingDegree", "0.8"}}}));

    // A result opens with the window's selected day; the picked stock with its pattern's start.
    w.results->time = "20";
    w.results->selBlock(*w.results->rows[0]);
    SimilarFormatModel picked;
    picked.setSecurityCode("00700.HK");
    w.results->selBlock(picked);
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0].first, "00005.HK");
    EXPECT_EQ(opened[0].second, (QVariantMap{{"extentKCount", 20}, {"preSelTime", "20"}}));
    EXPECT_EQ(opened[1].second,
              (QVariantMap{{"extentKCount", 20}, {"originBeginMatchDate", "20251101"}, {"preSelTime", "0"}}));

    // A selector change picks the same stock again with the window's choices.
    w.results->period = "US";
    w.results->reqChoose();
    ASSERT_GE(held.posts.size(), 2);
    EXPECT_EQ(held.posts.last().form.value("correspondMarket").toString(), "US");
    EXPECT_EQ(held.posts.last().form.value("selecteDay").toString(), "20");
    EXPECT_EQ(held.posts.last().form.value("stockCode").toString(), "00700.HK");

    // Saving through the window stores the pattern; choosing a saved one opens its stock at its
    // start and picks with its dates, scope and day.
    ASSERT_TRUE(w.results->save(kTencent, "形态一", QString()));
    const QVKPatternItem item = QVKPatternItem::patternItemWithData(QVKPatternStore::patterns().value(0).toMap());
    EXPECT_EQ(item.patternName, "形态一");
    const qsizetype before = held.posts.size();
    w.results->reqPattern(item);
    ASSERT_EQ(opened.size(), 3);
    EXPECT_EQ(opened[2].first, "00700.HK");
    EXPECT_EQ(opened[2].second, (QVariantMap{{"extentKCount", 20}, {"originBeginMatchDate", "20251101"}}));
    ASSERT_GT(held.posts.size(), before);
    EXPECT_EQ(held.posts.last().form.value("startDate").toString(), "20251101");
    EXPECT_EQ(held.posts.last().form.value("endDate").toString(), "20251128");
    EXPECT_EQ(held.posts.last().form.value("correspondMarket").toString(), "US");
    QVKPatternStore::setPatterns({});
    QVPreferenceManager::setCurrentAccountProvider({});
}
