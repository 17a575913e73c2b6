// The custom panel request facade against the local back end: save, list, rename and delete of
// panel templates in the member's store, and which answers reach which handler.
#include "tests/support/BackendProcess.h"
#include "tests/support/TestEnvironment.h"
#include "net/panel/QVPanelRequestHandler.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Drives QVPanelRequestHandler over local sockets against a back end started for each test, and
// checks both the answers that reach the delegate and the requests the back end logged. Requests
// are answered later, while the event loop runs: the recorder collects the answers by kind, and
// the tests wait on their total before looking at them. The session id is looked up through a
// callback into the fixture, so a test changes member by assigning a string. The socket manager is
// shared, so each test configures it before connecting and cuts the connection afterwards.
struct Recorder : QVPanelReqHandlerDelegate {
    void reqHandlerDidRecvBatchCustomData(QVPanelRequestHandler*, const QStringList& data) override
    {
        // Each answer adds one entry, so an empty template list still counts as an answer in
        // total().
        lists.append(data);
    }
    void reqHandlerSaveCustomDataForPanelResult(QVPanelRequestHandler*, bool ok) override { saves.append(ok); }
    void reqHandlerModifyCustomDataResult(QVPanelRequestHandler*, bool ok) override { modifies.append(ok); }
    void reqHandlerDeleteCustomDataResult(QVPanelRequestHandler*, bool ok) override { deletes.append(ok); }
    // Counts answers of all four kinds since the test began and is never reset. Waits therefore
    // name running totals: one list and then two saves are waited for as 1 and 3.
    int total() const { return int(lists.size() + saves.size() + modifies.size() + deletes.size()); }
    QList<QStringList> lists;
    QList<bool> saves, modifies, deletes;
};

// A delegate that is a QObject, so the handler can see it go away.
class ObjectRecorder : public QObject, public Recorder {};

class PanelRequests : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in the set-up keeps the test body from running, so no test goes on
        // without a back end. The ports used below are known only after this start.
        ASSERT_TRUE(backend.start()) << backend.reason().toStdString();
        // Two members' sessions: the templates are the member's.
        ASSERT_TRUE(backend.openMemberSession(QStringLiteral("sid-panels")));
        ASSERT_TRUE(backend.openMemberSession(QStringLiteral("sid-someone-else"), QStringLiteral("80000006")));
        QVSocketManager& m = QVSocketManager::shareSocketManager();
        m.setAutomaticTimer(false);
        m.setReachabilityMonitoring(false);
        m.services().hasLogin = [] { return true; };
        // Reads the member variable at the time of the call instead of copying its value now;
        // TemplatesBelongToTheirAccount relies on this.
        m.services().sessionId = [this] { return sid; };
        m.setPtIpObj(QVIPItem::itemWithHost(QStringLiteral("127.0.0.1"), backend.platformPort()));
        m.setHqIpObj(QVIPItem::itemWithHost(QStringLiteral("127.0.0.1"), backend.quotePort()));
        m.setHqPushIpObj(QVIPItem::itemWithHost(QStringLiteral("127.0.0.1"), backend.pushPort()));
        m.buildSocketConnect();
        // Panel requests travel on the platform connection, so only that one is waited for; the
        // quote and push connections may still be opening when a test starts.
        ASSERT_TRUE(QTest::qWaitFor([&] { return m.ptInited(); }, qvtest::deadlineMs(8000)));
        handler.setDelegate(&rec);
    }
    void TearDown() override { QVSocketManager::shareSocketManager().cutOffSocket(); }

    // Asks the back end for its log and keeps the entries of one message type in log order, so
    // first() is the earliest such request. In these tests 120 is a save and 121 a list.
    QJsonArray requests(int type)
    {
        QJsonArray out;
        for (const QJsonValue& v : backend.controlGet(QStringLiteral("/socket/requests")).value(u"requests").toArray())
            if (v[u"requestMsgType"].toInt() == type)
                out.append(v);
        return out;
    }
    // Waits for at least n answers, so a surplus one does not fail here; the exact checks after
    // each wait have to catch it.
    bool waitTotal(int n) { return QTest::qWaitFor([&] { return rec.total() >= n; }, qvtest::deadlineMs(8000)); }

    QString sid = QStringLiteral("sid-panels");
    qvtest::BackendProcess backend;
    // Declared before the handler and so destroyed after it: the handler holds a plain pointer to
    // this recorder, which is not a QObject it could see go away.
    Recorder rec;
    QVPanelRequestHandler handler;
};

} // namespace

TEST_F(PanelRequests, SaveListRenameDeleteRoundTrip)
{
    handler.reqBatchCustomDataForType(1, 0, 100);
    ASSERT_TRUE(waitTotal(1));
    EXPECT_EQ(rec.lists.value(0), QStringList());
    // The list request went on the platform connection with its counts as texts.
    const QJsonObject list = requests(121).first().toObject();
    EXPECT_EQ(list[u"channel"].toInt(), 0);
    EXPECT_EQ(list[u"payload"][u"attributeType"].toInt(), 1);
    EXPECT_EQ(list[u"payload"][u"offset"].toString(), u"0");
    EXPECT_EQ(list[u"payload"][u"limit"].toString(), u"100");

    handler.reqReqSaveCustomDataForPanel(QStringLiteral("我的面板"), QStringLiteral("iVBORw0KGgo="),
                                         QStringLiteral("{\"cards\":[1,2]}"));
    handler.reqReqSaveCustomDataForPanel(QStringLiteral("Second"), QString(), QStringLiteral("{}"));
    ASSERT_TRUE(waitTotal(3));
    // Comparing whole lists also checks that there was exactly one answer per request, in the
    // order sent.
    EXPECT_EQ(rec.saves, (QList<bool>{true, true}));
    const QJsonArray saves = requests(120);
    ASSERT_EQ(saves.size(), 2);
    EXPECT_EQ(saves[0][u"payload"][u"imageBase64"].toString(), u"iVBORw0KGgo=");
    EXPECT_FALSE(saves[1][u"payload"].toObject().contains(u"imageBase64")); // no thumbnail: unset

    handler.reqReqModifyCustomDataForPanel(QStringLiteral("Second"), QStringLiteral("Renamed"), QStringLiteral("{\"v\":2}"));
    // No template has this name. The rename is answered with false rather than left without an
    // answer, which the total of 5 depends on.
    handler.reqReqModifyCustomDataForPanel(QStringLiteral("Missing"), QStringLiteral("Other"), QStringLiteral("{}"));
    ASSERT_TRUE(waitTotal(5));
    EXPECT_EQ(rec.modifies, (QList<bool>{true, false}));

    handler.reqDeleteCustomDataForType(1, QStringLiteral("我的面板"));
    // The same delete again: the first one removed the template, so this one reports false.
    handler.reqDeleteCustomDataForType(1, QStringLiteral("我的面板"));
    ASSERT_TRUE(waitTotal(7));
    EXPECT_EQ(rec.deletes, (QList<bool>{true, false}));

    handler.reqBatchCustomDataForType(1, 0, 100);
    ASSERT_TRUE(waitTotal(8));
    // The one left is the renamed template, its page as the rename sent it.
    ASSERT_EQ(rec.lists.last().size(), 1);
    // Each list entry is a JSON text with the page under "model". It is parsed before comparing,
    // so spacing does not matter.
    EXPECT_EQ(QJsonDocument::fromJson(rec.lists.last().first().toUtf8()).object().value(u"model").toObject(),
              (QJsonObject{{QStringLiteral("v"), 2}}));
}

TEST_F(PanelRequests, TemplatesBelongToTheirAccount)
{
    handler.reqReqSaveCustomDataForPanel(QStringLiteral("Mine"), QString(), QStringLiteral("{}"));
    // The save must be confirmed before the switch; otherwise the empty list below could just mean
    // that nothing was stored yet.
    ASSERT_TRUE(waitTotal(1));
    // The connection stays open, so the second member's empty list shows that ownership follows
    // the current session id and not the connection.
    sid = QStringLiteral("sid-someone-else");
    handler.reqBatchCustomDataForType(1, 0, 100);
    ASSERT_TRUE(waitTotal(2));
    EXPECT_TRUE(rec.lists.last().isEmpty());
}

TEST_F(PanelRequests, RefusalsAndErrorCodes)
{
    // A refusal the server states as success false is reported; a non-zero code reports nothing.
    handler.reqReqSaveCustomDataForPanel(QString(), QString(), QStringLiteral("{}"));
    ASSERT_TRUE(waitTotal(1));
    EXPECT_EQ(rec.saves, QList<bool>{false});

    // Tells the back end to answer the next save on the platform channel with code 3.
    backend.control(QStringLiteral("/socket/next-code"),
                    {{QStringLiteral("channel"), 0}, {QStringLiteral("requestMsgType"), 120}, {QStringLiteral("code"), 3}});
    handler.reqReqSaveCustomDataForPanel(QStringLiteral("P"), QString(), QStringLiteral("{}"));
    handler.reqBatchCustomDataForType(1, 0, 10); // answered after the refused one
    // The save with the error code adds nothing to the total: one earlier refusal plus this list
    // makes 2.
    ASSERT_TRUE(waitTotal(2));
    // Leaves time for a stray save result to arrive before the count is checked.
    QTest::qWait(200);
    EXPECT_EQ(rec.saves, QList<bool>{false});
    EXPECT_EQ(rec.lists.size(), 1);
}

TEST_F(PanelRequests, TwoHandlersEachGetOnlyTheirOwnAnswers)
{
    QVPanelRequestHandler other;
    Recorder otherRec;
    other.setDelegate(&otherRec);
    handler.reqReqSaveCustomDataForPanel(QStringLiteral("A"), QString(), QStringLiteral("{}"));
    ASSERT_TRUE(waitTotal(1));
    handler.reqBatchCustomDataForType(1, 0, 100);
    other.reqBatchCustomDataForType(1, 0, 100);
    // waitTotal sees only the fixture's recorder, so this waits on both. The two requests are
    // identical; only the handler that sent them tells their answers apart.
    ASSERT_TRUE(QTest::qWaitFor([&] { return rec.lists.size() == 1 && otherRec.lists.size() == 1; }, qvtest::deadlineMs(8000)));
    // If each answer went to both handlers, the second one would arrive in this pause and raise a
    // count to 2.
    QTest::qWait(200);
    EXPECT_EQ(rec.lists.size(), 1);
    EXPECT_EQ(otherRec.lists.size(), 1);
    EXPECT_EQ(otherRec.saves.size(), 0);
}

TEST_F(PanelRequests, AnswerAfterTheDelegateWentIsDropped)
{
    auto gone = std::make_unique<ObjectRecorder>();
    // Replaces the fixture's recorder, whose total must still be 0 at the end.
    handler.setDelegate(gone.get());
    handler.reqBatchCustomDataForType(1, 0, 100); // answered only once the event loop runs
    // The delegate has to go before the event loop next runs, so that the answer finds none.
    gone.reset();
    EXPECT_EQ(handler.delegate(), nullptr);
    // Shows that the request really went out; without this the final check would also pass if
    // nothing had been sent.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !requests(121).isEmpty(); }, qvtest::deadlineMs(8000)));
    // A released handler leaves no registration behind.
    {
        QVPanelRequestHandler shortLived;
        shortLived.reqBatchCustomDataForType(1, 0, 1);
        // Checks that the registration exists while the handler lives. The handler then leaves the
        // scope with its request still unanswered.
        EXPECT_TRUE(QVSocketNotifyCenter::defaultCenter().isRegistered(
            &shortLived, QVSocketNotifyCenter::nameWithType(KSocketPtPbNotifyNamPrefix, 121)));
    }
    // Runs the event loop so that answers to both requests can arrive while their receivers are
    // gone.
    QTest::qWait(300);
    EXPECT_EQ(rec.total(), 0);
}
