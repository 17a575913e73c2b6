#pragma once

// Stand-ins for the system ping tool, so that tests of the prober never depend on whether the
// machine has the tool or may send echo requests: a small /bin/sh script in a temporary folder
// that prints a captured run (tests/net/fixtures/) and exits as the tool would.
#include <QCoreApplication>
#include "tests/support/BuildPaths.h"
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace nettest {

class FakePingTool {
public:
    enum class Kind {
        Answers,      // prints a run with every echo answered, exits 0
        NotPermitted, // "ping: socket: Operation not permitted" on stderr, exits 2
        Unreachable,  // prints a run without answers, exits 1
    };

    // The script lives beside the test program (a temporary folder may not allow running files).
    explicit FakePingTool(Kind kind)
        : m_dir(QCoreApplication::applicationDirPath() + QStringLiteral("/fake-ping-XXXXXX"))
    {
        const char* fixture = kind == Kind::Answers        ? "ping_linux_ok.txt"
                              : kind == Kind::NotPermitted ? "ping_linux_permission_denied.txt"
                                                           : "ping_linux_unreachable.txt";
        const QString source = qvtest::sourceDir() + QStringLiteral("/tests/net/fixtures/") + QString::fromLatin1(fixture);
        const char* tail = kind == Kind::Answers ? "\nexit 0\n" : kind == Kind::NotPermitted ? " >&2\nexit 2\n" : "\nexit 1\n";
        m_path = m_dir.filePath(QStringLiteral("ping"));
        QFile script(m_path);
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\ncat '" + source.toUtf8() + "'" + tail);
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QString path() const { return m_path; }

private:
    QTemporaryDir m_dir;
    QString m_path;
};

} // namespace nettest
