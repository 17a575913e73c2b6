/*
 * Exercises the HTTP client against a local back-end process and checks both ends: what the
 * callbacks received and what the back end recorded for a path. The fixture starts the back end
 * first and then holds a launch object built on it; the certificate test at the end does without
 * the fixture because it needs different trust settings. Requests are asynchronous, so a test
 * passes the two callback makers to a call, spins in waitFor until the Outcome is done, and then
 * checks it. A counter shared by the callbacks lets a test compare the order in which answers
 * arrived.
 */
#include "tests/net/HttpTestHelpers.h"
#include "backend/control/ServedSid.h"
#include "net/http/QVCookieStore.h"
#include "core/env/QVNetEnvironConfig.h"
#include "net/http/QVNetworking.h"
#include "core/base/QVNotificationCenter.h"
#include "net/http/QVRequestContext.h"
#include "net/http/QVRequestManager.h"
#include "net/http/RequestSigning.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Filled in through a reference held by the callbacks, so it has to stay alive until the request
// has ended. A failure shows as done without ok; answer then stays null, and after a success error
// keeps its default value.
struct Outcome {
    bool done = false;
    bool ok = false;
    QJsonValue answer;
    qv::HttpError error;
    // Zero means that no callback has run; the counter is incremented before it is stored, so the
    // first callback gets 1.
    int order = 0;
};

// Not reset between tests, so order values mean something only when compared with each other.
int g_sequence = 0;

QVNetworking::SuccessBlock onSuccess(Outcome& o)
{
    return [&o](const QJsonValue& a) {
        o.done = o.ok = true;
        o.answer = a;
        o.order = ++g_sequence;
    };
}

// Leaves ok as it was, which is false for a fresh Outcome. Each request therefore needs its own
// Outcome: a failure written over an earlier success would still read as ok.
QVNetworking::FailBlock onFail(Outcome& o)
{
    return [&o](const qv::HttpError& e) {
        o.done = true;
        o.error = e;
        o.order = ++g_sequence;
    };
}

// Looked up on each call and not cached, so the result follows whatever configuration is in force
// at that moment.
QString apiHost()
{
    return QVNetEnvironConfig::sharedConfig().getNetWorkStrWithKey(QStringLiteral("kHost"));
}

class NetworkingFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here makes gtest skip the test body but still run TearDown, where
        // resetting the empty m_launch does nothing.
        ASSERT_TRUE(m_backend.start()) << m_backend.reason().toStdString();
        m_launch = std::make_unique<httptest::LaunchWithBackend>(m_backend);
    }
    void TearDown() override { m_launch.reset(); }

    // Asks the back end what it recorded for a path. The record follows the latest request to that
    // path, and it is an empty object when no request arrived, which the plain HTTP test relies
    // on.
    QJsonObject seen(const QString& path) const
    {
        return m_backend.control(QStringLiteral("/https/seen"), {{QStringLiteral("path"), path}});
    }

    // Declared before m_launch, which is built on it, so that the reverse order of destruction
    // releases the launch object first. gtest creates a new fixture for each test, so records and
    // faults do not carry over from one test to the next.
    qvtest::BackendProcess m_backend;
    std::unique_ptr<httptest::LaunchWithBackend> m_launch;
};

} // namespace

TEST_F(NetworkingFixture, SignedPostRoundTripsOverVerifiedTls)
{
    // Has to exist before the request is made, because the sid is expected among the common values
    // sent with it.
    httptest::FakeSession session(QStringLiteral("sid-round-trip"));
    ASSERT_FALSE(QVRequestContext::current().channelKey().isEmpty());
    Outcome out;
    // The parameters are given as bare object members without braces. The back end is expected to
    // see them wrapped: "configType":"6" arrives as {"configType":"6"}.
    QVNetworking::sharedRequest().getDataWithHost(apiHost(), QStringLiteral("/passport/logout"),
                                                  qv::HttpParameters::members(QStringLiteral("\"configType\":\"6\"")),
                                                  onSuccess(out), onFail(out));
    ASSERT_TRUE(httptest::waitFor([&] { return out.done; }));
    ASSERT_TRUE(out.ok) << out.error.description().toStdString();
    // The success block gets the whole answer, envelope included, so the caller takes "ro" out
    // itself.
    const QJsonObject ro = out.answer.toObject().value(u"ro").toObject();
    EXPECT_EQ(ro.value(u"respCode").toString(), QStringLiteral("0000"));
    EXPECT_TRUE(ro.value(u"ok").toBool());
    EXPECT_EQ(QVNetworking::sharedRequest().reqError().respCode(), QStringLiteral("0000"));
    EXPECT_TRUE(QVNetworking::sharedRequest().reqError().respOk());

    const QJsonObject s = seen(QStringLiteral("/passport/logout"));
    const QJsonObject base = s.value(u"base").toObject();
    // The back end knows the session under the form that servedSid derives, so the raw id is not
    // what is compared here.
    EXPECT_EQ(base.value(u"sid").toString(), backend::servedSid(QStringLiteral("sid-round-trip")));
    EXPECT_EQ(base.value(u"clientType").toString(), QStringLiteral("8"));
    EXPECT_EQ(base.value(u"agentID").toString(), QStringLiteral("1110126"));
    EXPECT_EQ(base.value(u"appType").toString(), QStringLiteral("4"));
    EXPECT_EQ(base.value(u"lang").toString(), QStringLiteral("zh_CN"));
    EXPECT_EQ(s.value(u"buzzText").toString(), QStringLiteral("{\"configType\":\"6\"}"));
    // A plain body goes without "Content-Encoding"; an instance that gzips its body says so.
    EXPECT_EQ(s.value(u"contentEncoding").toString(), QString());
    EXPECT_EQ(s.value(u"userAgent").toString(), QStringLiteral("[Mac][qvzq]"));
    EXPECT_TRUE(s.value(u"version").toString().startsWith(QStringLiteral("qvzq_")));

    // Gzip is switched on for a separate instance, so the shared one, which other tests use too,
    // keeps sending plain bodies.
    QVNetworking own;
    own.setSendsGzipBody(true);
    Outcome packed;
    own.getDataWithHost(apiHost(), QStringLiteral("/passport/logout"), {}, onSuccess(packed), onFail(packed));
    ASSERT_TRUE(httptest::waitFor([&] { return packed.done; }));
    EXPECT_TRUE(packed.ok) << packed.error.description().toStdString();
    EXPECT_EQ(seen(QStringLiteral("/passport/logout")).value(u"contentEncoding").toString(), QStringLiteral("gzip"));
    // Empty parameters still produce an object, "{}". Seeing it in place of the configType text
    // also shows that the record now belongs to the second request and that the back end unpacked
    // the body.
    EXPECT_EQ(seen(QStringLiteral("/passport/logout")).value(u"buzzText").toString(), QStringLiteral("{}"));
}

// Signs one set of fields and posts it with a bare QNetworkAccessManager. Going round QVNetworking
// makes it possible to change a field after signing, which the client's own calls give no chance
// to do.
TEST_F(NetworkingFixture, BackEndRefusesATamperedOrWronglyKeyedRequest)
{
    qv::RequestSigning::Fields fields;
    ASSERT_TRUE(qv::RequestSigning::sign(QJsonObject{{QStringLiteral("amount"), QStringLiteral("100")}},
                                         qv::RequestSigning::currentCommonValues(),
                                         QVRequestContext::current().channelKey(), &fields));
    // Waits for each post before returning, so the requests go out one after another. The result
    // pairs the HTTP status with respCode; with no HTTP response the status attribute is invalid
    // and reads as 0, which matches none of the expected values.
    auto post = [&](const qv::RequestSigning::Fields& f) {
        QNetworkAccessManager nam;
        QNetworkRequest req(QUrl(apiHost() + QStringLiteral("/passport/logout?")));
        req.setSslConfiguration(qvtest::BackendProcess::sslTrustingTestCa());
        req.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/x-www-form-urlencoded"));
        QNetworkReply* reply = nam.post(req, qv::RequestSigning::formBody(f.pairs()));
        httptest::waitFor([reply] { return reply->isFinished(); });
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QJsonObject o = QJsonDocument::fromJson(reply->readAll()).object();
        // The reply is a child of nam, and deleting it here removes it from its parent, so it is
        // not deleted again when nam goes out of scope. Status and body have been read by then.
        delete reply;
        return qMakePair(status, o.value(u"ro").toObject().value(u"respCode").toString());
    };
    EXPECT_EQ(post(fields).first, 200);

    qv::RequestSigning::Fields tampered = fields;
    // Only the payload changes, while the signature still belongs to the amount 100. The back end
    // must notice the mismatch and answer 403 with code 9001.
    tampered.buzz = QStringLiteral("{\"amount\":\"100000\"}");
    EXPECT_EQ(post(tampered), qMakePair(403, QStringLiteral("9001")));

    qv::RequestSigning::Fields otherKey;
    // Signing succeeds with a wrong key, since nothing on the client compares it with the real
    // one. The refusal has to come from the back end.
    ASSERT_TRUE(qv::RequestSigning::sign({}, qv::RequestSigning::currentCommonValues(), QStringLiteral("not-the-key"), &otherKey));
    EXPECT_EQ(post(otherKey).first, 403);
}

// Runs the same scenario for both session-end codes: two requests hang, a third is answered with
// the code, and that answer must end the hanging ones.
TEST_F(NetworkingFixture, SessionEndCodesCancelRunningTasksAndPostOnce)
{
    struct Case {
        QString code;
        QString notification;
    };
    for (const Case& c : {Case{QStringLiteral("10007"), QVNetworking::kLoginTimeOutNotification},
                          Case{QStringLiteral("10016"), QVNetworking::kLoginKickedNotification}}) {
        // Both notifications are counted in each round, so posting the wrong one is noticed as
        // well as missing the right one.
        int timeouts = 0, kicks = 0;
        QObject observer;
        QVNotificationCenter::defaultCenter().addObserver(&observer, QVNetworking::kLoginTimeOutNotification,
                                                          [&](const QVNotification&) { ++timeouts; });
        QVNotificationCenter::defaultCenter().addObserver(&observer, QVNetworking::kLoginKickedNotification,
                                                          [&](const QVNotification&) { ++kicks; });
        // The silent fault leaves /slow unanswered, which keeps two tasks running until the answer
        // of /expired cancels them.
        m_backend.control(QStringLiteral("/http/fault"), {{QStringLiteral("path"), QStringLiteral("/slow")},
                                                          {QStringLiteral("silent"), true}});
        m_backend.control(QStringLiteral("/http/fault"), {{QStringLiteral("path"), QStringLiteral("/expired")},
                                                          {QStringLiteral("respCode"), c.code}});
        // An instance of its own, so that runningTaskCount below covers just the three requests of
        // this round.
        QVNetworking net;
        Outcome slow1, slow2, expired;
        net.getDataWithHost(apiHost(), QStringLiteral("/slow"), {}, onSuccess(slow1), onFail(slow1));
        net.reqDataInGet(apiHost(), QStringLiteral("/slow"), {}, false, onSuccess(slow2), onFail(slow2));
        ASSERT_TRUE(httptest::waitFor([&] { return m_backend.controlGet(QStringLiteral("/health")).contains(u"ok"); }));
        net.getDataWithHost(apiHost(), QStringLiteral("/expired"), {}, onSuccess(expired), onFail(expired));
        ASSERT_TRUE(httptest::waitFor([&] { return expired.done && slow1.done && slow2.done; }));

        // The caller gets the answer first; then every running task ends with the cancellation.
        EXPECT_TRUE(expired.ok);
        // A session-end code still reaches the success block, as the transfer itself worked; the
        // code is read from reqError.
        EXPECT_EQ(net.reqError().respCode(), c.code);
        EXPECT_TRUE(slow1.error.isCancelled());
        EXPECT_TRUE(slow2.error.isCancelled());
        // If the counter stood at 5, the answer of /expired would take 6 and the cancelled tasks 7
        // and 8.
        EXPECT_LT(expired.order, slow1.order);
        EXPECT_EQ(net.runningTaskCount(), 0);
        // Keeps the event loop running a little longer, so a second post of the notification would
        // be counted before the exact comparison with 1.
        QTest::qWait(50);
        // The case chooses the counter: for 10007 timeouts must be 1 and kicks 0, for 10016 the
        // other way round.
        EXPECT_EQ(c.notification == QVNetworking::kLoginTimeOutNotification ? timeouts : kicks, 1);
        EXPECT_EQ(c.notification == QVNetworking::kLoginTimeOutNotification ? kicks : timeouts, 0);
        // Removes the faults before the next round sets /expired up with the other code.
        m_backend.control(QStringLiteral("/http/clear"));
    }
}

TEST_F(NetworkingFixture, TaskActionsMatchWholeUrlsAndFailuresReachTheFailBlock)
{
    m_backend.control(QStringLiteral("/http/fault"), {{QStringLiteral("path"), QStringLiteral("/slow")},
                                                      {QStringLiteral("silent"), true}});
    QVNetworking net;
    Outcome slow, other;
    net.getDataWithHost(apiHost(), QStringLiteral("/slow"), {}, onSuccess(slow), onFail(slow));
    // The parameters of a post are not part of its URL, so both tasks run under the same address
    // ending in "/slow?" and the single cancel further down ends both.
    net.getDataWithHost(apiHost(), QStringLiteral("/slow"), QJsonObject{{QStringLiteral("x"), 1}}, onSuccess(other), onFail(other));
    EXPECT_EQ(net.runningTaskCount(), 2);
    net.cancelAllRequestsWithType(3); // unknown action: nothing
    net.cancelRequestWithType(QVNetworking::Cancel, apiHost() + QStringLiteral("/slow")); // no trailing "?": no match
    // An empty URL must match no task, not every task.
    net.cancelRequestWithType(QVNetworking::Cancel, QString());
    // Cancellations are delivered through the event loop, so it has to run for a while before an
    // undone Outcome proves that nothing matched.
    QTest::qWait(100);
    EXPECT_FALSE(slow.done);
    net.cancelRequestWithType(QVNetworking::Cancel, apiHost() + QStringLiteral("/slow?"));
    ASSERT_TRUE(httptest::waitFor([&] { return slow.done && other.done; }));
    EXPECT_TRUE(slow.error.isCancelled());

    // Answers already waiting for delivery are dropped by stopRequest: no callback at all.
    Outcome dropped;
    // The three calls follow each other without returning to the event loop. The cancellation is
    // therefore still waiting for delivery when stopRequest discards it; a wait in between would
    // let the fail block run.
    net.getDataWithHost(apiHost(), QStringLiteral("/slow"), {}, onSuccess(dropped), onFail(dropped));
    net.cancelAllRequestsWithType(QVNetworking::Cancel);
    net.stopRequest();
    QTest::qWait(200);
    EXPECT_FALSE(dropped.done);
    EXPECT_EQ(net.runningTaskCount(), 0);

    // Suspended answers are held until resumed.
    Outcome held;
    net.getDataWithHost(apiHost(), QStringLiteral("/passport/logout"), {}, onSuccess(held), onFail(held));
    // Called before the event loop runs again, so the answer cannot be delivered ahead of the
    // suspension. The wait that follows leaves time for one to slip through.
    net.cancelAllRequestsWithType(QVNetworking::Suspend);
    QTest::qWait(500);
    EXPECT_FALSE(held.done);
    net.cancelAllRequestsWithType(QVNetworking::Resume);
    ASSERT_TRUE(httptest::waitFor([&] { return held.done; }));
    EXPECT_TRUE(held.ok);

    // Status outside 2xx, a non-JSON answer and an unknown path fail with a reason.
    m_backend.control(QStringLiteral("/http/fault"), {{QStringLiteral("path"), QStringLiteral("/broken")},
                                                      {QStringLiteral("status"), 200},
                                                      {QStringLiteral("body"), QStringLiteral("not json")}});
    // The status of /broken is 200, so its failure can only come from the body not being JSON.
    // /no/such has no fault set and gets the back end's own 404.
    Outcome broken, missing;
    net.getDataWithHost(apiHost(), QStringLiteral("/broken"), {}, onSuccess(broken), onFail(broken));
    net.getDataWithHost(apiHost(), QStringLiteral("/no/such"), {}, onSuccess(missing), onFail(missing));
    ASSERT_TRUE(httptest::waitFor([&] { return broken.done && missing.done; }));
    EXPECT_FALSE(broken.ok);
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.error.httpStatus, 404);

    // A bad URL fails asynchronously without sending anything.
    Outcome bad;
    net.getDataWithHost(QString(), QStringLiteral("/x"), {}, onSuccess(bad), onFail(bad));
    // The fail block must not run inside the call itself, so a caller can finish its own set-up
    // after starting a request, even when the address is unusable.
    EXPECT_FALSE(bad.done);
    ASSERT_TRUE(httptest::waitFor([&] { return bad.done; }));
    EXPECT_FALSE(bad.ok);
}

// The answer of /health has "ok" at the top level and no "ro" envelope, and must still count as a
// success.
TEST_F(NetworkingFixture, GetAnswersWithoutEnvelopeReactions)
{
    Outcome out;
    QVNetworking::sharedRequest().reqDataInGet(apiHost(), QStringLiteral("/health"), {}, true, onSuccess(out), onFail(out));
    ASSERT_TRUE(httptest::waitFor([&] { return out.done; }));
    ASSERT_TRUE(out.ok) << out.error.description().toStdString();
    EXPECT_TRUE(out.answer.toObject().value(u"ok").toBool());
}

TEST_F(NetworkingFixture, SessionCookieTravelsToTheConfiguredHost)
{
    httptest::FakeSession session(QStringLiteral("sid-cookie"));
    // Takes the session id into the cookie store, so it belongs after the session is set and
    // before the request that should carry the cookie.
    QVRequestManager::updateHTTPCookie();
    Outcome out;
    QVNetworking::sharedRequest().getDataWithHost(apiHost(), QStringLiteral("/passport/logout"), {}, onSuccess(out), onFail(out));
    ASSERT_TRUE(httptest::waitFor([&] { return out.done; }));
    const QString cookie = seen(QStringLiteral("/passport/logout")).value(u"cookie").toString();
    EXPECT_TRUE(cookie.contains(QStringLiteral("QVWEB_SID=") + backend::servedSid(QStringLiteral("sid-cookie"))))
        << cookie.toStdString();
    // The cookie may hold the derived form of the id but nowhere the raw one.
    EXPECT_FALSE(cookie.contains(QStringLiteral("sid-cookie"))) << cookie.toStdString();
    EXPECT_TRUE(cookie.contains(QStringLiteral("qv_h5_colorType=0"))) << cookie.toStdString();
}

TEST_F(NetworkingFixture, DownloadReplacesTheTargetOnlyWhenComplete)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("master.json"));
    {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    const QString url = apiHost() + QStringLiteral("/health");
    // A text without a host is turned down at once through the return value. This differs from an
    // address with a refused scheme, where the call returns true and the fail block reports the
    // error.
    EXPECT_FALSE(QVNetworking::downloadFileWithURL(QStringLiteral("https"), target, target + QStringLiteral(".tmp"),
                                                   nullptr, nullptr));

    // A failing download leaves the old file and no temporary file.
    m_backend.control(QStringLiteral("/http/fault"), {{QStringLiteral("path"), QStringLiteral("/health")},
                                                      {QStringLiteral("status"), 503}, {QStringLiteral("once"), true}});
    int finished = 0;
    // Starts as true so that the false expected below must have been set by the callback.
    bool result = true;
    QVNetworking::downFileWithUrl(url, target, [&](bool ok) {
        ++finished;
        result = ok;
    });
    ASSERT_TRUE(httptest::waitFor([&] { return finished == 1; }));
    EXPECT_FALSE(result);
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old"));
    old.close();
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("TMPmaster.json"))));

    // A stale temporary file is replaced; the complete download takes the target's place.
    {
        // The leftover text is not JSON. If the download were added after it, parsing the finished
        // file further down would fail.
        QFile stale(dir.filePath(QStringLiteral("TMPmaster.json")));
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.write("stale stale stale");
    }
    // Doubles as the completion signal: it stays empty until the success block hands over the
    // path, which must be the target and not the temporary name.
    QString landed;
    ASSERT_TRUE(QVNetworking::downloadFileWithURL(url, target, dir.filePath(QStringLiteral("TMPmaster.json")),
                                                  [&](const QString& p) { landed = p; }, nullptr));
    ASSERT_TRUE(httptest::waitFor([&] { return !landed.isEmpty(); }));
    EXPECT_EQ(landed, target);
    QFile fresh(target);
    ASSERT_TRUE(fresh.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QJsonDocument::fromJson(fresh.readAll()).object().value(u"ok").toBool());
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("TMPmaster.json"))));
}

TEST_F(NetworkingFixture, PlainHttpIsRefusedForServerCallsAndDownloads)
{
    QString plainHost = apiHost();
    // Guards the replacement below. With any other scheme it would change nothing, and the test
    // would no longer be calling over plain HTTP.
    ASSERT_TRUE(plainHost.startsWith(QStringLiteral("https://")));
    plainHost.replace(QStringLiteral("https://"), QStringLiteral("http://"));

    Outcome post, get;
    QVNetworking::sharedRequest().getDataWithHost(plainHost, QStringLiteral("/passport/logout"), {}, onSuccess(post),
                                                  onFail(post));
    QVNetworking::sharedRequest().reqDataInGet(plainHost, QStringLiteral("/health"), {}, false, onSuccess(get),
                                               onFail(get));
    ASSERT_TRUE(httptest::waitFor([&] { return post.done && get.done; }));
    EXPECT_FALSE(post.ok);
    EXPECT_FALSE(get.ok);
    // This error code ties the failure to the scheme; a connection that was tried and broke down
    // would report a different one.
    EXPECT_EQ(post.error.networkError, QNetworkReply::ProtocolUnknownError);
    EXPECT_EQ(get.error.networkError, QNetworkReply::ProtocolUnknownError);
    EXPECT_TRUE(seen(QStringLiteral("/passport/logout")).isEmpty()); // nothing reached the server

    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("file.json"));
    for (const QString& address : {plainHost + QStringLiteral("/health"), QStringLiteral("ftp://127.0.0.1/x.json"),
                                   QStringLiteral("file:///etc/hostname")}) {
        bool failed = false;
        // No success block is passed. The call itself returns true, and the refusal arrives later
        // through the fail block.
        EXPECT_TRUE(QVNetworking::downloadFileWithURL(address, target, target + QStringLiteral(".tmp"), nullptr,
                                                      [&](const qv::HttpError&) { failed = true; }));
        ASSERT_TRUE(httptest::waitFor([&] { return failed; })) << address.toStdString();
        EXPECT_FALSE(QFile::exists(target));
        EXPECT_FALSE(QFile::exists(target + QStringLiteral(".tmp")));
    }
}

TEST_F(NetworkingFixture, ErrorDescriptionsNeverCarryAQuery)
{
    // A signed GET carries the session id in its query; the failure's text names the URL.
    httptest::FakeSession session(QStringLiteral("sid-in-the-query"));
    Outcome out;
    QVNetworking::sharedRequest().reqDataInGet(apiHost(), QStringLiteral("/no/such/path"),
                                               QJsonObject{{QStringLiteral("code"), QStringLiteral("7")}}, true,
                                               onSuccess(out), onFail(out));
    ASSERT_TRUE(httptest::waitFor([&] { return out.done; }));
    ASSERT_FALSE(out.ok);
    // The path has to survive so that the message still tells which request failed; just the part
    // from the question mark on is dropped.
    EXPECT_TRUE(out.error.description().contains(QStringLiteral("/no/such/path"))) << out.error.description().toStdString();
    EXPECT_FALSE(out.error.description().contains(QStringLiteral("sid-in-the-query")))
        << out.error.description().toStdString();
    EXPECT_FALSE(out.error.description().contains(u'?')) << out.error.description().toStdString();

    const struct {
        const char* in;
        const char* out;
    } texts[] = {
        {"Error transferring https://h:1/a/b?sid=S&x=1 - server replied: Not Found",
         "Error transferring https://h:1/a/b - server replied: Not Found"},
        {"bad request URL: https://h/p?", "bad request URL: https://h/p"},
        {"see http://a/x#frag and https://b/y?q=1", "see http://a/x and https://b/y"},
        {"no address here?", "no address here?"},
        // A word character right before the scheme (found by the URL fuzz target).
        {"link_https://h/p?sid=S and 1http://h/q#t", "link_https://h/p and 1http://h/q"},
    };
    for (const auto& t : texts) {
        EXPECT_EQ(qv::HttpError::withoutQueries(QString::fromLatin1(t.in)), QString::fromLatin1(t.out)) << t.in;
        // The same texts pass through an error object as well, because description() must drop
        // queries from a message given to the constructor, not just from one built out of a
        // request.
        EXPECT_EQ(qv::HttpError(QNetworkReply::UnknownNetworkError, QString::fromLatin1(t.in)).description(),
                  QString::fromLatin1(t.out));
    }
}

// Uses no fixture, since the fixture's launch object is made without turning off trust in the test
// CA. The back end is still declared before the launch object, so it outlives it.
TEST(NetworkingTls, UntrustedCertificateIsRefused)
{
    qvtest::BackendProcess backend;
    ASSERT_TRUE(backend.start()) << backend.reason().toStdString();
    httptest::LaunchWithBackend launch(backend, /*trustTestCa=*/false);
    Outcome out;
    QVNetworking net;
    net.getDataWithHost(backend.httpsBaseUrl(), QStringLiteral("/passport/logout"), {}, onSuccess(out), onFail(out));
    ASSERT_TRUE(httptest::waitFor([&] { return out.done; }));
    EXPECT_FALSE(out.ok);
    // The error must name the handshake. A general failure would not show that the certificate was
    // the reason, and HTTP data is sent only after a completed handshake.
    EXPECT_EQ(out.error.networkError, QNetworkReply::SslHandshakeFailedError);
}
