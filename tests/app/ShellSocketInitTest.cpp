// The init answers of the three connections as the shell handles them, with the work recorded:
// the first successful init after a connection came up runs the heavier work once, a repeated
// answer without a drop does not, a failed answer clears the flag (platform, quote) or leaves it
// (quote push) and does nothing else; the answer's code is read from an envelope or a dictionary.
#include "app/shell/QVShellHooks.h"
#include "app/shell/QVSocketInitHandler.h"
#include "core/base/QVNotificationCenter.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/envelope.pb.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Builds an init answer with the given code, packed the way the socket layer hands it over: a
// shared envelope in the user info under the object key. The shared pointer keeps the envelope
// alive as long as the notification holds it.
QVNotification answer(int code)
{
    auto r = std::make_shared<PBResponse>();
    r->set_responsecode(code);
    r->set_requestmsgtype(SocketInitRequestMsgType);
    return QVNotification(QStringLiteral("init"), nullptr,
                          {{QString::fromLatin1(QVSocketNotificationObjectKey), QVariant::fromValue(QVPBResponsePtr(r))}});
}

// Replaces each piece of the handler's work with a recorder. The names land in one list in call
// order, so comparing it checks the order as well as the selection.
class ShellSocketInit : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The inited flags live in the shared socket manager, so it is reset before and after each
        // test; otherwise a flag set by one test would change the next.
        QVSocketManager::resetForTesting();
        QVSocketInitHandler::Work& w = handler.work();
        // The returned function keeps only the pointer to the name. That works because the names
        // passed in are string literals, which live as long as the program.
        auto record = [this](const char* what) { return [this, what] { work << QString::fromLatin1(what); }; };
        w.reqQueryBMPState = record("8");
        w.queryUnreadMsgCount = record("11");
        w.reqSynPreferencesInfo = record("prefs");
        w.queryAppWhiteList = record("131");
        w.queryPtDealLockState = record("84");
        w.queryDealLoginState = record("checkLogin");
        w.requestParticipantsIfMissing = record("10075");
        // Timer starts are kept apart from the work list because they happen at every successful
        // platform answer. In the same list they would blur the difference between a first and a
        // repeated answer.
        w.turnOnTimerWithSecond = [this](double s) { timerStarts << s; };
        w.requestGetDealBrokers = record("brokers");
        w.requestBeforeAfterMarket = record("prePost");
        w.reqQueryTradeDateList = record("tradeDates");
        w.cycleQueryInfo = record("referenceLists");
        w.requestQueryUSNightStockList = record("10152");
        w.timerRefresh = record("tick");
        hooks.refreshConnectedState = [this] { ++statusRefreshes; };
        QVNotificationCenter& c = QVNotificationCenter::defaultCenter();
        for (const QString& name : {QVSocketInitHandler::kPtInitSuccess, QVSocketInitHandler::kHqInitSuccess,
                                    QVSocketInitHandler::kHqPushInitSuccess})
            c.addObserver(&observer, name, [this](const QVNotification& n) { posted << n.name; });
        // The market-open notice goes through a different notification centre from the three init
        // notices, so it needs its own observer. It is recorded under the short name "open".
        QVSocketNotifyCenter::defaultCenter().addObserver(
            &observer, [this](const QVNotification&) { posted << QStringLiteral("open"); },
            QString::fromLatin1(KSMarketOpenTypeNotification));
    }
    void TearDown() override { QVSocketManager::resetForTesting(); }

    QObject observer;
    QVShellHooks hooks;
    // Built from hooks, which therefore has to stay declared above it.
    QVSocketInitHandler handler{hooks};
    QStringList work;
    QList<double> timerStarts;
    QStringList posted;
    int statusRefreshes = 0;
};

} // namespace

TEST(ShellSocketInitCode, TheCodeComesFromAnEnvelopeOrADictionaryOnly)
{
    EXPECT_EQ(QVSocketInitHandler::parseSocketInitRespCode(answer(0)), QStringLiteral("0"));
    EXPECT_EQ(QVSocketInitHandler::parseSocketInitRespCode(answer(10014)), QStringLiteral("10014"));
    const QString key = QString::fromLatin1(QVSocketNotificationObjectKey);
    // In a dictionary the code sits under head and responseCode as a number, and it still comes
    // back as the text "0".
    const QVNotification dict(QStringLiteral("init"), nullptr,
                              {{key, QVariantMap{{QStringLiteral("head"), QVariantMap{{QStringLiteral("responseCode"), 0}}}}}});
    EXPECT_EQ(QVSocketInitHandler::parseSocketInitRespCode(dict), QStringLiteral("0"));
    // Plain text is refused even though it reads "0". The result is then empty and not a code, so
    // an unreadable answer cannot pass for a successful one.
    const QVNotification text(QStringLiteral("init"), nullptr, {{key, QStringLiteral("0")}});
    EXPECT_FALSE(QVSocketInitHandler::parseSocketInitRespCode(text).has_value());
    EXPECT_FALSE(QVSocketInitHandler::parseSocketInitRespCode(QVNotification()).has_value());
}

TEST_F(ShellSocketInit, ThePlatformsFirstInitAfterADropRunsTheWorkOnceAndTheTimerEveryTime)
{
    QVSocketManager& m = QVSocketManager::shareSocketManager();
    // The expected names stand in the order in which the handler must call them.
    const QStringList firstWork{QStringLiteral("8"),   QStringLiteral("11"),         QStringLiteral("prefs"),
                                QStringLiteral("131"), QStringLiteral("84"),         QStringLiteral("checkLogin"),
                                QStringLiteral("10075")};
    handler.ptSocketDidInitSuccess(answer(0));
    EXPECT_TRUE(m.ptInited());
    EXPECT_EQ(work, firstWork);
    handler.ptSocketDidInitSuccess(answer(0));
    EXPECT_EQ(work, firstWork) << "a repeated answer without a drop repeats nothing";
    EXPECT_EQ(timerStarts, (QList<double>{3.0, 3.0}));
    EXPECT_EQ(handler.ptiInitCount(), 2);
    // The notice arrives through the event loop, which has not turned so far, so both answers were
    // handled before it. It must nevertheless be posted once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return posted.contains(QVSocketInitHandler::kPtInitSuccess); }, qvtest::deadlineMs(2000)));
    EXPECT_EQ(posted.count(QVSocketInitHandler::kPtInitSuccess), 1);

    // The drop sets the count back to 0, which makes the next successful answer a first one again.
    handler.ptSocketDisConnected();
    EXPECT_EQ(handler.ptiInitCount(), 0);
    work.clear();
    handler.ptSocketDidInitSuccess(answer(0));
    EXPECT_EQ(work, firstWork) << "the first answer after a drop runs it again";

    work.clear();
    handler.ptSocketDidInitSuccess(answer(10014));
    EXPECT_FALSE(m.ptInited());
    EXPECT_TRUE(work.isEmpty());
    // Three starts come from the three successful answers: two before the drop and one after it.
    EXPECT_EQ(timerStarts.size(), 3) << "a failed answer starts nothing";
    // Four answers and one drop make five refreshes, so the failed answer counts as well.
    EXPECT_EQ(statusRefreshes, 5) << "the status bar refreshes after every answer and drop";
}

TEST_F(ShellSocketInit, TheQuoteInitRefreshesEveryTimeAndTheReferenceListsOnlyFirst)
{
    handler.hqDidInitSuccess(answer(0));
    EXPECT_EQ(work, (QStringList{QStringLiteral("brokers"), QStringLiteral("prePost"), QStringLiteral("tradeDates"),
                                 QStringLiteral("referenceLists"), QStringLiteral("10152"), QStringLiteral("tick")}));
    // The list is emptied so that the second answer is seen alone. It repeats four of the six
    // steps and leaves out referenceLists and 10152.
    work.clear();
    handler.hqDidInitSuccess(answer(0));
    EXPECT_EQ(work, (QStringList{QStringLiteral("brokers"), QStringLiteral("prePost"), QStringLiteral("tradeDates"),
                                 QStringLiteral("tick")}));
    // The init notice is posted for both answers, unlike the platform's, whereas the market-open
    // notice comes with the first one alone.
    EXPECT_TRUE(QTest::qWaitFor([&] { return posted.count(QVSocketInitHandler::kHqInitSuccess) == 2; }, qvtest::deadlineMs(2000)));
    EXPECT_EQ(posted.count(QStringLiteral("open")), 1) << "the market-open notice at the first quote init";
    // The flag was set by the two successes before, so this shows that a failed quote answer
    // really clears it.
    handler.hqDidInitSuccess(answer(1));
    EXPECT_FALSE(QVSocketManager::shareSocketManager().hqInited());
}

TEST_F(ShellSocketInit, AFailedQuotePushInitSendsAndPostsNothing)
{
    QVSocketManager& m = QVSocketManager::shareSocketManager();
    // The flag is set by hand first. Starting from false, a handler that cleared it and one that
    // left it would look the same.
    m.setHqPushInited(true);
    handler.hqPushDidInitSuccess(answer(5));
    EXPECT_TRUE(m.hqPushInited()) << "left as it is";
    EXPECT_TRUE(posted.isEmpty());
    EXPECT_EQ(handler.hqPushInitCount(), 0);
    // A success after the failure still counts as the first one, so it brings its own notice and
    // the market-open notice, once each.
    handler.hqPushDidInitSuccess(answer(0));
    EXPECT_EQ(handler.hqPushInitCount(), 1);
    // A notice the failed answer had scheduled would have come before this one.
    EXPECT_TRUE(QTest::qWaitFor([&] { return posted.contains(QVSocketInitHandler::kHqPushInitSuccess); }, qvtest::deadlineMs(2000)));
    EXPECT_EQ(posted.count(QVSocketInitHandler::kHqPushInitSuccess), 1);
    EXPECT_EQ(posted.count(QStringLiteral("open")), 1);
}
