#include "tests/support/BackendProcess.h"
#include "tests/support/TestEnvironment.h"

#include <QFile>
#include <QTest>
#include <QTemporaryDir>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

// A back end started as a program writes its sanitizer reports on stderr and goes on (or ends with
// a code nobody reads): the test that started it fails on such a report, however the back end
// ended. A small shell program stands in for the back end: it announces ports as the back end
// does after a line on stderr, then waits to be stopped, or ends by itself.
namespace {

QString backEndStandIn(const QTemporaryDir& dir, const QByteArray& stderrLine, bool endsByItself)
{
    const QString path = dir.filePath(QStringLiteral("standin.sh"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    // The line on stderr before the announcement: written before the test can stop the program.
    f.write("#!/bin/sh\necho '" + stderrLine + "' >&2\n");
    f.write("echo '{\"platform\":1,\"quote\":2,\"push\":3,\"https\":4,\"control\":5}'\n");
    f.write(endsByItself ? "exit 0\n" : "exec sleep 600\n");
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

} // namespace

TEST(BackendProcessReports, ASanitizerReportOnStderrFailsTheTestHoweverTheBackEndEnds)
{
    const struct {
        const char* name;
        QByteArray line;
        bool endsByItself;
        bool fails;
    } cases[] = {
        {"a race reported, then stopped", "WARNING: ThreadSanitizer: data race (pid=4242)", false, true},
        {"a race reported, then ended by itself", "WARNING: ThreadSanitizer: data race (pid=4242)", true, true},
        {"an address fault reported, then stopped", "==4242==ERROR: AddressSanitizer: heap-use-after-free", false, true},
        {"undefined behaviour reported, then ended", "x.cpp:1:2: runtime error: signed integer overflow", true, true},
        {"an ordinary log line, then stopped", "backend: listening", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString program = backEndStandIn(dir, c.line, c.endsByItself);
        ASSERT_FALSE(program.isEmpty());
        qvtest::BackendProcess backend;
        backend.setProgram(program);
        ASSERT_TRUE(backend.start()) << backend.reason().toStdString();
        EXPECT_EQ(backend.quotePort(), 2);
        if (c.endsByItself)
            ASSERT_TRUE(QTest::qWaitFor([&] { return !backend.isRunning(); }, qvtest::deadlineMs(10000)));
        if (c.fails)
            EXPECT_NONFATAL_FAILURE(backend.stop(), "the back end wrote a sanitizer report");
        else
            backend.stop();
    }
}
