/*
 * Checks which cookies QVRequestManager writes to the shared QVCookieStore, for which domains, and
 * when it deletes them. The fixture writes a small channel file, selects one of its sections
 * through the shared QVDebuger and installs a request context; a test then supplies a session id
 * through FakeSession, calls the manager and reads the store back. SetUp installs a new debugger
 * and context before each fixture test, because both are reached through shared state. The last
 * test needs none of this and checks the manager's plain settings.
 */
#include "tests/net/HttpTestHelpers.h"
#include "net/http/QVCookieMirror.h"
#include "net/http/QVCookieStore.h"
#include "core/env/QVDebuger.h"
#include "net/http/QVDefaultRequestContext.h"
#include "core/base/QVLaunchSettings.h"
#include "core/env/QVNetEnvironConfig.h"
#include "net/http/QVRequestManager.h"
#include "core/base/QVSingleton.h"
#include "core/base/QVUserDefaults.h"

#include <QFile>
#include <QNetworkCookie>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class CookieFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString path = m_dir.filePath(QStringLiteral("channel.ini"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // [Open] gives two cookie domains and [Feat] one, which is where the counts of 2 and 1 per
        // cookie name in the tests come from. The space after the comma is not part of the domain.
        f.write("[Open]\nkHost=https://api.broker.example\ncookieDomains=.broker.example, .partner.example\n"
                "[Feat]\nkHost=https://api.feat.broker.example\ncookieDomains=.feat.broker.example\n");
        // Closing flushes the buffered text, so the environment built from this path below finds
        // the complete file.
        f.close();
        m_launch.channelFile = path;
        useEnvironment(QVNetEnvironConfig::kEnvirTypeOpen);
        m_context = std::make_shared<QVDefaultRequestContext>();
        m_context->setChannelKey(QStringLiteral("test-key"));
        QVRequestContext::install(m_context);
    }

    // Replaces the shared debugger with one bound to the given environment, so a test can switch
    // sections halfway. The type is set first because env is empty once it has been moved into the
    // debugger.
    void useEnvironment(uint type)
    {
        auto env = std::make_unique<QVNetEnvironConfig>(m_launch);
        env->setEnvironType(type);
        QVDebuger::setSharedForTesting(std::make_unique<QVDebuger>(std::move(env), QVChannelSettings()));
    }

    // Looks across all domains: a cookie written for two domains gives two entries, so the size of
    // the result is the number of domains it was written for.
    static QList<QNetworkCookie> cookiesNamed(const QString& name)
    {
        QList<QNetworkCookie> out;
        for (const QNetworkCookie& c : QVCookieStore::sharedStore().cookies())
            if (c.name() == name.toUtf8())
                out.append(c);
        return out;
    }

    QTemporaryDir m_dir;
    QVLaunchSettings m_launch;
    // Tests keep changing the context through this pointer after it is installed; the next
    // updateHTTPCookie picks the changes up.
    std::shared_ptr<QVDefaultRequestContext> m_context;
};

// Notes each call as name@domain, for example QVWEB_SID@.broker.example, with writes and deletions
// in separate lists so that each can be counted.
class RecordingMirror : public QVCookieMirror {
public:
    void cookieWritten(const QNetworkCookie& c) override { written.append(QString::fromUtf8(c.name()) + u'@' + c.domain()); }
    void cookieDeleted(const QNetworkCookie& c) override { deleted.append(QString::fromUtf8(c.name()) + u'@' + c.domain()); }
    QStringList written, deleted;
};

} // namespace

TEST_F(CookieFixture, SessionCookiesGoOnlyToTheBrokerDomainsWithSecureAndHttpOnly)
{
    httptest::FakeSession session(QStringLiteral("sid-42"));
    // Two web-view domains under the broker's, one outside it (refused).
    m_context->setWebviewCookieDomains({QStringLiteral(".web.broker.example"), QStringLiteral(".h5.partner.example"),
                                        QStringLiteral(".evil.example")});
    m_context->setColorSurePreference(true);
    QVRequestManager::updateHTTPCookie();

    // The comparison includes the order: the channel file's domains first, then the accepted
    // web-view domains as given. The third web-view domain is absent because it lies under neither
    // channel domain.
    const QStringList expected = {QStringLiteral(".broker.example"), QStringLiteral(".partner.example"),
                                  QStringLiteral(".web.broker.example"), QStringLiteral(".h5.partner.example")};
    EXPECT_EQ(QVRequestManager::cookieDomainList(), expected);
    const QList<QNetworkCookie> sessions = cookiesNamed(QStringLiteral("QVWEB_SID"));
    ASSERT_EQ(sessions.size(), 4);
    for (const QNetworkCookie& c : sessions) {
        EXPECT_TRUE(expected.contains(c.domain())) << c.domain().toStdString();
        EXPECT_EQ(c.value(), QByteArray("sid-42"));
        EXPECT_TRUE(c.isSecure());
        EXPECT_TRUE(c.isHttpOnly());
        EXPECT_TRUE(c.isSessionCookie());
        EXPECT_EQ(c.path(), QStringLiteral("/"));
    }
    const QList<QNetworkCookie> colours = cookiesNamed(QStringLiteral("qv_h5_colorType"));
    ASSERT_EQ(colours.size(), 4);
    EXPECT_EQ(colours.first().value(), QByteArray("1"));
    EXPECT_TRUE(cookiesNamed(QStringLiteral("grayVersion")).isEmpty());

    // The session cookie reaches a host below a broker domain over https only.
    EXPECT_EQ(QVCookieStore::sharedStore().cookiesForUrl(QUrl(QStringLiteral("https://m.web.broker.example/x"))).size(), 4);
    // Both .broker.example and .web.broker.example match this host, with two cookies each, so
    // https gives 2 x 2 = 4. Over http the two secure session cookies drop out and the two colour
    // cookies remain.
    EXPECT_EQ(QVCookieStore::sharedStore().cookiesForUrl(QUrl(QStringLiteral("http://m.web.broker.example/x"))).size(), 2);
    EXPECT_TRUE(QVCookieStore::sharedStore().cookiesForUrl(QUrl(QStringLiteral("https://www.evil.example/"))).isEmpty());

    // Direct writes: other names, foreign domains and missing values are ignored.
    QVRequestManager::clearHTTPCookie();
    // The store was cleared just before, so the empty check at the end shows that none of these
    // four calls wrote anything.
    QVRequestManager::setHTTPCookie(QStringLiteral(".evil.example"), QStringLiteral("QVWEB_SID"), QStringLiteral("x"));
    QVRequestManager::setHTTPCookie(QStringLiteral(".broker.example"), QStringLiteral("other"), QStringLiteral("x"));
    QVRequestManager::setHTTPCookie(QStringLiteral(".broker.example"), QStringLiteral("QVWEB_SID"), QString());
    QVRequestManager::setHTTPCookie(QString(), QStringLiteral("QVWEB_SID"), QStringLiteral("x"));
    EXPECT_TRUE(QVCookieStore::sharedStore().cookies().isEmpty());
}

TEST_F(CookieFixture, EmptySessionDeletesEverythingAndGreyCookieOnlyInTestEnvironments)
{
    // The grey version is stored before any cookie is written, so its absence in the first half is
    // due to the environment and not to a missing value.
    QVUserDefaults::standardUserDefaults().setString(QStringLiteral("g7"), QVRequestManager::kGrayVersionKey);
    httptest::FakeSession session(QStringLiteral("sid-1"));
    QVRequestManager::updateHTTPCookie();
    EXPECT_TRUE(cookiesNamed(QStringLiteral("grayVersion")).isEmpty()); // production
    EXPECT_EQ(cookiesNamed(QStringLiteral("QVWEB_SID")).size(), 2);

    useEnvironment(QVNetEnvironConfig::kEnvirTypeFeat);
    // Writes the cookies again under the new environment; [Feat] has one domain, hence one grey
    // cookie.
    QVRequestManager::domainHandleWithSid(QStringLiteral("sid-1"));
    const QList<QNetworkCookie> gray = cookiesNamed(QStringLiteral("grayVersion"));
    ASSERT_EQ(gray.size(), 1);
    EXPECT_EQ(gray.first().domain(), QStringLiteral(".feat.broker.example"));
    EXPECT_EQ(gray.first().value(), QByteArray("g7"));
    EXPECT_EQ(QVRequestManager::grayVersionInForce(), QStringLiteral("g7"));

    // An empty session id: everything is deleted and nothing is written.
    session.sid.clear();
    QVRequestManager::updateHTTPCookie();
    EXPECT_TRUE(QVCookieStore::sharedStore().cookies().isEmpty());
    // domainHandleWithSid with an empty id does nothing at all.
    QVCookieStore::sharedStore().insertCookie(QNetworkCookie("keep", "1"));
    QVRequestManager::domainHandleWithSid(QString());
    // The cookie was put straight into the store. Its survival tells doing nothing apart from the
    // delete-all that an empty id causes in updateHTTPCookie.
    EXPECT_EQ(QVCookieStore::sharedStore().cookies().size(), 1);
}

TEST_F(CookieFixture, MirrorReceivesExistingAndLaterChanges)
{
    httptest::FakeSession session(QStringLiteral("sid-2"));
    QVRequestManager::updateHTTPCookie();
    RecordingMirror mirror;
    // Attaching the mirror replays what the store already holds, so it also learns of cookies
    // written before it was there.
    QVCookieStore::sharedStore().setMirror(&mirror);
    EXPECT_EQ(mirror.written.size(), 4); // two domains x (session, colour)
    QVRequestManager::clearHTTPCookie();
    EXPECT_EQ(mirror.deleted.size(), 4);
    // The store outlives this test while the mirror is a local, so it must be detached before it
    // goes out of scope.
    QVCookieStore::sharedStore().setMirror(nullptr);
}

TEST(RequestManager, SettingsAndEnvelopeCode)
{
    QVRequestManager& m = QVRequestManager::shareManager();
    EXPECT_EQ(QVRequestManager::netWorkOKKey(), QStringLiteral("0000"));
    EXPECT_EQ(m.userAgent(), QStringLiteral("[Mac][qvzq]"));
    EXPECT_TRUE(m.version().startsWith(QStringLiteral("qvzq_")));
    EXPECT_DOUBLE_EQ(m.timeoutInterval(), 20.0);
    EXPECT_EQ(m.contentTypes().size(), 7);
    EXPECT_TRUE(m.acceptsContentType(QStringLiteral("application/json; charset=utf-8")));
    EXPECT_TRUE(m.acceptsContentType(QStringLiteral("text/html")));
    EXPECT_FALSE(m.acceptsContentType(QStringLiteral("application/octet-stream")));
    EXPECT_FALSE(m.acceptsContentType(QString()));
    QSignalSpy spy(&m, &QVRequestManager::timeoutIntervalChanged);
    m.setTimeoutInterval(5);
    m.setTimeoutInterval(5);
    // Going from 20 to 5 emits the signal once; setting 5 again emits nothing.
    EXPECT_EQ(spy.count(), 1);
}
