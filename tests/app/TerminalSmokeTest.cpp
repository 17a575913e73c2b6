#include "core/base/QVInstanceGuard.h"
#include "tests/support/BackendProcess.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/TestEnvironment.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

TEST(TerminalSmoke, StartsAgainstTheLocalBackendAndQuitsCleanly)
{
    qvtest::BackendProcess backend;
    ASSERT_TRUE(backend.start()) << backend.reason().toStdString();

    QProcess terminal;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    terminal.setProcessEnvironment(env);
    terminal.start(qvtest::terminalExe(),
                   {QStringLiteral("--backend"), QString::fromUtf8(backend.announcement()), QStringLiteral("--ca-file"),
                    qvtest::BackendProcess::caFile(), QStringLiteral("--quit-after-start")});
    ASSERT_TRUE(terminal.waitForFinished(qvtest::deadlineMs(60000))) << "terminal did not quit";
    EXPECT_EQ(terminal.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(terminal.exitCode(), 0) << terminal.readAllStandardError().toStdString();

    EXPECT_EQ(backend.stop(), 0);
}

TEST(TerminalSmoke, RejectsUnknownArguments)
{
    QProcess terminal;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    terminal.setProcessEnvironment(env);
    terminal.start(qvtest::terminalExe(), {QStringLiteral("--bogus")});
    ASSERT_TRUE(terminal.waitForFinished(qvtest::deadlineMs(60000)));
    EXPECT_EQ(terminal.exitCode(), 2);
}

// One terminal per home: a second start on the same data folder brings the first to the front and
// ends at once; once the first is gone (even killed), the folder is free again.
TEST(TerminalSmoke, ASecondStartOnTheSameHomeBringsTheFirstForwardAndEnds)
{
    qvtest::BackendProcess backend;
    ASSERT_TRUE(backend.start()) << backend.reason().toStdString();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const QStringList arguments{QStringLiteral("--backend"), QString::fromUtf8(backend.announcement()),
                                QStringLiteral("--ca-file"), qvtest::BackendProcess::caFile()};
    QProcess first;
    first.setProcessEnvironment(env);
    first.start(qvtest::terminalExe(), arguments);
    ASSERT_TRUE(first.waitForStarted(qvtest::deadlineMs(30000)));

    // The terminal's data folder in this test's home: it answers front requests once it runs.
    const QVInstanceGuard folder(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                                 + QStringLiteral("/terminal/terminal"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return folder.askRunningToFront(500); }, qvtest::deadlineMs(60000)))
        << first.readAllStandardError().toStdString();

    QProcess second;
    second.setProcessEnvironment(env);
    second.start(qvtest::terminalExe(), arguments);
    ASSERT_TRUE(second.waitForFinished(qvtest::deadlineMs(60000)));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(second.readAllStandardError().contains("brought to the front"));
    EXPECT_EQ(first.state(), QProcess::Running);

    // A folder whose holder was killed is taken over.
    first.kill();
    ASSERT_TRUE(first.waitForFinished(qvtest::deadlineMs(60000)));
    const QByteArray firstLog = first.readAllStandardError();
    EXPECT_TRUE(firstLog.contains("the window comes to the front"));
    // Killed, it ends with no code of its own: its log tells whether a sanitizer reported.
    EXPECT_EQ(qvtest::sanitizerReportIn(firstLog), QString()) << firstLog.right(6000).constData();
    QVInstanceGuard next(folder.dataFolder());
    EXPECT_TRUE(next.claim());
    EXPECT_EQ(backend.stop(), 0);
}
