/*
 * Checks how QVLaunchSettings collects its values from an ini file, command-line flags and a JSON
 * backend announcement, and how it sets graphics variables in the process environment. A later
 * source overwrites what an earlier one gave, and values not given keep their defaults. Failures
 * come back as false with an error text. The tests that parse flags are skipped when QV_PRODUCTION
 * is defined.
 */
#include "core/base/QVLaunchSettings.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(LaunchSettings, FileThenFlagsWithFlagsWinning)
{
#ifdef QV_PRODUCTION
    GTEST_SKIP() << "a production build takes no flags (tests/production checks that)";
#endif
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("terminal.ini"));
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[backend]\nenvironment=local\nhost=127.0.0.1\nplatformPort=7001\nquotePort=7002\npushPort=7003\n"
            "httpsBaseUrl=https://127.0.0.1:7443\ncaFile=ca.pem\n");
    f.close();

    QVLaunchSettings s;
    QString error;
    // The file supplies quotePort 7002 and the flag 9002, so 9002 must win, while platformPort
    // keeps the file's 7001. The flags come both as two arguments and in the name=value form.
    ASSERT_TRUE(s.parseArguments({QStringLiteral("terminal"), QStringLiteral("--config"), ini,
                                  QStringLiteral("--quote-port=9002"), QStringLiteral("--quit-after-start")},
                                 &error))
        << error.toStdString();
    EXPECT_EQ(s.platformPort, 7001);
    EXPECT_EQ(s.quotePort, 9002);
    // A relative caFile is resolved against the folder of the ini file, not the working directory.
    EXPECT_EQ(s.caFile, dir.filePath(QStringLiteral("ca.pem")));
    EXPECT_TRUE(s.quitAfterStart);
    EXPECT_TRUE(s.hasBackend());
}

TEST(LaunchSettings, BackendAnnouncementAndBadArguments)
{
#ifdef QV_PRODUCTION
    GTEST_SKIP() << "a production build takes no flags (tests/production checks that)";
#endif
    QVLaunchSettings s;
    QString error;
    ASSERT_TRUE(s.parseArguments({QStringLiteral("terminal"), QStringLiteral("--backend"),
                                  QStringLiteral(R"({"platform":1,"quote":2,"push":3,"https":4,"control":5})")},
                                 &error));
    // The announcement carries only ports, so the host is the loopback default and the base URL is
    // built from it and the https port 4.
    EXPECT_EQ(s.host, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(s.httpsBaseUrl, QStringLiteral("https://127.0.0.1:4"));
    EXPECT_EQ(s.controlPort, 5);

    // In order: a port above 65535, a flag without its value, an unknown flag, an announcement
    // lacking ports, and a file that does not exist.
    const QList<QStringList> bad = {
        {QStringLiteral("t"), QStringLiteral("--platform-port"), QStringLiteral("70000")},
        {QStringLiteral("t"), QStringLiteral("--platform-port")},
        {QStringLiteral("t"), QStringLiteral("--no-such-flag")},
        {QStringLiteral("t"), QStringLiteral("--backend"), QStringLiteral("{\"platform\":1}")},
        {QStringLiteral("t"), QStringLiteral("--config"), QStringLiteral("/nonexistent/terminal.ini")},
    };
    for (const auto& args : bad) {
        QVLaunchSettings t;
        EXPECT_FALSE(t.parseArguments(args, &error)) << args.join(u' ').toStdString();
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST(LaunchSettings, SocketsSpeakTlsUnlessTheSettingsSayPlain)
{
    QVLaunchSettings s;
    EXPECT_TRUE(s.tls);
    ASSERT_TRUE(s.loadBackendJson(R"({"platform":1,"quote":2,"push":3,"https":4})"));
    EXPECT_TRUE(s.tls);
    // Loading again into the same object shows that an explicit false overrides the true left by
    // the load before.
    ASSERT_TRUE(s.loadBackendJson(R"({"platform":1,"quote":2,"push":3,"https":4,"tls":false})"));
    EXPECT_FALSE(s.tls);

    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("terminal.ini"));
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[backend]\nhost=127.0.0.1\nplatformPort=7001\ntls=false\n");
    f.close();
    QVLaunchSettings fromFile;
    ASSERT_TRUE(fromFile.loadFile(ini));
    EXPECT_FALSE(fromFile.tls);
}

// The platform variables that keep OpenGL out are set where the environment has none, and a
// choice already there (even an empty one) is kept.
TEST(LaunchSettings, OpenGLIsKeptOutUnlessTheEnvironmentChoseOtherwise)
{
    const char* names[] = {"QT_XCB_GL_INTEGRATION", "QT_QPA_OFFSCREEN_NO_GLX", "QT_QUICK_BACKEND", "QMLSCENE_DEVICE"};
    constexpr int kNames = 4;
    // The environment belongs to the whole process, so the values found here are put back at the
    // end for the tests that follow.
    QByteArray saved[kNames];
    bool wasSet[kNames];
    for (int i = 0; i < kNames; ++i) {
        wasSet[i] = qEnvironmentVariableIsSet(names[i]);
        saved[i] = qgetenv(names[i]);
    }
    // Each variable before and after, in the order of `names`; null: unset.
    struct Case {
        const char* before[kNames];
        const char* after[kNames];
    } cases[] = {
        {{nullptr, nullptr, nullptr, nullptr}, {"none", "1", "software", nullptr}},
        {{"xcb_glx", nullptr, "rhi", nullptr}, {"xcb_glx", "1", "rhi", nullptr}},
        {{nullptr, "0", nullptr, "rhi"}, {"none", "0", nullptr, "rhi"}},
        {{"", "", "", nullptr}, {"", "", "", nullptr}},
    };
    for (const Case& c : cases) {
        // All four variables are set or cleared for each case, since the previous call to
        // keepOpenGLOut has left its own values behind.
        for (int i = 0; i < kNames; ++i) {
            if (c.before[i])
                qputenv(names[i], c.before[i]);
            else
                qunsetenv(names[i]);
        }
        // The last two names act as one choice: in the third case QMLSCENE_DEVICE is already
        // "rhi", so QT_QUICK_BACKEND stays unset instead of becoming "software".
        QVLaunchSettings::keepOpenGLOut();
        for (int i = 0; i < kNames; ++i) {
            // Set and unset are compared apart from the value, because qgetenv gives an empty
            // array both for an unset variable and for an empty one.
            EXPECT_EQ(qEnvironmentVariableIsSet(names[i]), c.after[i] != nullptr) << names[i];
            if (c.after[i])
                EXPECT_EQ(qgetenv(names[i]), QByteArray(c.after[i])) << names[i];
        }
    }
    for (int i = 0; i < kNames; ++i) {
        if (wasSet[i])
            qputenv(names[i], saved[i]);
        else
            qunsetenv(names[i]);
    }
}
