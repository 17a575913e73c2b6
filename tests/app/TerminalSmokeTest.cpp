#include "tests/support/BackendProcess.h"
#include "tests/support/BuildPaths.h"

#include <QProcess>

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
