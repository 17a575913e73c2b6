// The keys that answer at any time, system-wide on X11: a virtual X server, another X client
// holding the focus, and this test program twice more as the two clients. Keys are pressed with
// xdotool. Skipped (with a message) where Xvfb or xdotool is missing.
#include "tests/support/TestEnvironment.h"
#include "tests/ui/shortcuts/ShortcutUiSupport.h"

#include "ui/shortcuts/QVX11KeyGrabber.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QProcess>
#include <QStandardPaths>

#include <cstdio>

namespace {

const char* const kChildVariable = "QV_SHORTCUT_CHILD";

void say(const QString& line)
{
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

// A child process and what it printed so far.
class Child {
public:
    Child(const QString& role, const QString& display)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("DISPLAY"), display);
        env.insert(QString::fromLatin1(kChildVariable), role);
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::SeparateChannels);
        QObject::connect(&process, &QProcess::readyReadStandardOutput, &process,
                         [this] { output += QString::fromUtf8(process.readAllStandardOutput()); });
        const QString filter = role == u"terminal" ? QStringLiteral("ShortcutGlobalKeyChild.Terminal")
                                                   : QStringLiteral("ShortcutGlobalKeyChild.FocusHolder");
        process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filter});
    }
    ~Child()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(qvtest::deadlineMs(5000));
        }
        // Killed, a child ends with no code of its own: its log tells whether a sanitizer reported.
        const QByteArray log = process.readAllStandardError();
        if (const QString report = qvtest::sanitizerReportIn(log); !report.isEmpty())
            ADD_FAILURE() << "a child wrote a sanitizer report (" << report.toStdString() << "):\n" << log.right(6000).constData();
    }
    bool printed(const QString& line) const { return output.split(u'\n').contains(line); }
    bool waitFor(const QString& line) { return QTest::qWaitFor([&] { return printed(line); }, qvtest::deadlineMs(20000)); }
    QString lineStartingWith(const QString& prefix) const
    {
        for (const QString& l : output.split(u'\n'))
            if (l.startsWith(prefix))
                return l.mid(prefix.size());
        return {};
    }

    QProcess process;
    QString output;
};

class VirtualDisplay {
public:
    bool start()
    {
        server.setProcessChannelMode(QProcess::SeparateChannels);
        server.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                                              QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                                              QStringLiteral("800x600x24")});
        QString number;
        const bool ok = QTest::qWaitFor(
            [&] {
                number += QString::fromUtf8(server.readAllStandardOutput());
                return number.contains(u'\n') || server.state() == QProcess::NotRunning;
            },
            qvtest::deadlineMs(20000));
        display = u':' + number.trimmed();
        return ok && server.state() == QProcess::Running && display.size() > 1;
    }
    ~VirtualDisplay()
    {
        if (server.state() != QProcess::NotRunning) {
            server.terminate();
            if (!server.waitForFinished(qvtest::deadlineMs(5000))) {
                server.kill();
                server.waitForFinished(qvtest::deadlineMs(5000));
            }
        }
    }
    // Runs xdotool on this display; true when it succeeded.
    bool xdotool(const QStringList& arguments) const
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display);
        p.setProcessEnvironment(env);
        p.start(QStringLiteral("xdotool"), arguments);
        return p.waitForFinished(qvtest::deadlineMs(20000)) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

    QProcess server;
    QString display;
};

// The window of the other client: it says which keys reach it.
class FocusWindow : public QWidget {
protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        say(QStringLiteral("KEY ") + QKeySequence(event->keyCombination()).toString(QKeySequence::PortableText));
    }
    void focusInEvent(QFocusEvent*) override { say(QStringLiteral("ACTIVE")); }
};

// The main window controller of the terminal child: it says which operation ran.
class SayingMainWindow : public shortcuttest::RecordingMainWindow {
public:
    void hotKeyEventForOpenMini() override { say(QStringLiteral("CALL OpenMini")); }
    void hotKeyEventForOpenList() override { say(QStringLiteral("CALL OpenList")); }
    void hotKeyEventForOpenDealDetail() override { say(QStringLiteral("CALL DealDetail")); }
};

} // namespace

TEST(ShortcutGlobalKeys, AnyTimeKeysAnswerWhileAnotherClientHasTheFocus)
{
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
        GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps installs it): the system-wide keys are not tested";
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        GTEST_SKIP() << "xdotool is not installed (scripts/install-deps installs it): the system-wide keys are not tested";
    VirtualDisplay x;
    ASSERT_TRUE(x.start()) << "Xvfb did not start";

    // The other client first: it holds Control+Option+K system-wide.
    Child other(QStringLiteral("focus"), x.display);
    ASSERT_TRUE(other.waitFor(QStringLiteral("READY"))) << other.process.readAllStandardError().toStdString();
    ASSERT_TRUE(other.printed(QStringLiteral("HOLDS"))) << other.output.toStdString();
    const QString window = other.lineStartingWith(QStringLiteral("WINDOW "));
    ASSERT_FALSE(window.isEmpty());
    Child terminal(QStringLiteral("terminal"), x.display);
    ASSERT_TRUE(terminal.waitFor(QStringLiteral("READY"))) << terminal.output.toStdString()
                                                           << terminal.process.readAllStandardError().toStdString();
    ASSERT_TRUE(terminal.printed(QStringLiteral("GLOBAL 1"))) << "the terminal child has no X11 grabs";
    ASSERT_TRUE(x.xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window}));
    ASSERT_TRUE(other.waitFor(QStringLiteral("ACTIVE")));

    // Control+M: the mini window's operation runs in the terminal; the other client sees nothing.
    ASSERT_TRUE(x.xdotool({QStringLiteral("key"), QStringLiteral("ctrl+m")}));
    EXPECT_TRUE(terminal.waitFor(QStringLiteral("CALL OpenMini"))) << terminal.output.toStdString();
    // F1 is no system-wide key: it goes to the focused client. Control+L then shows that the
    // terminal has handled everything before it.
    ASSERT_TRUE(x.xdotool({QStringLiteral("key"), QStringLiteral("F1")}));
    EXPECT_TRUE(other.waitFor(QStringLiteral("KEY F1"))) << other.output.toStdString();
    ASSERT_TRUE(x.xdotool({QStringLiteral("key"), QStringLiteral("ctrl+l")}));
    EXPECT_TRUE(terminal.waitFor(QStringLiteral("CALL OpenList"))) << terminal.output.toStdString();
    EXPECT_FALSE(terminal.printed(QStringLiteral("CALL DealDetail")));
    EXPECT_FALSE(other.printed(QStringLiteral("KEY Ctrl+M")));
    EXPECT_FALSE(other.printed(QStringLiteral("KEY Ctrl+L")));

    // A combination another client holds is taken by the system; the terminal's own and free
    // ones are not.
    EXPECT_TRUE(terminal.printed(QStringLiteral("SYSTEM-CHECK ok"))) << terminal.output.toStdString();
}

// ---- The two child roles (skipped unless started by the test above) ----

TEST(ShortcutGlobalKeyChild, Terminal)
{
    if (qEnvironmentVariable(kChildVariable) != u"terminal")
        GTEST_SKIP() << "runs only as a child of ShortcutGlobalKeys";
    shortcuttest::LoggedIn login;
    auto backend = std::make_unique<QVDesktopHotKeyBackend>();
    QVDesktopHotKeyBackend* desktop = backend.get();
    QVShortcutMonitor::sharedMonitor().setBackend(std::move(backend));
    SayingMainWindow mainWindow;
    QVShortcutDataCenter::setHotKeyDelegate(&mainWindow);
    login.dc().registeHotKeys();
    say(QStringLiteral("GLOBAL %1").arg(desktop->hasSystemWideKeys() ? 1 : 0));
    // Our own grab is no conflict with the system; a free combination is not taken.
    const bool ownNotTaken = !desktop->isTakenBySystem(*login.dc().shortcutForKeyId(QStringLiteral("KeyId_OpenMini")));
    const bool freeNotTaken = !desktop->isTakenBySystem(QVShortCut(38, QVShortCut::kControl | QVShortCut::kOption));
    const bool heldTaken = desktop->isTakenBySystem(QVShortCut(40, QVShortCut::kControl | QVShortCut::kOption));
    if (ownNotTaken && freeNotTaken && heldTaken)
        say(QStringLiteral("SYSTEM-CHECK ok"));
    say(QStringLiteral("READY"));
    (void)QTest::qWaitFor([] { return false; }, qvtest::deadlineMs(60000)); // until the test ends it
    QVShortcutDataCenter::setHotKeyDelegate(nullptr);
}

TEST(ShortcutGlobalKeyChild, FocusHolder)
{
    if (qEnvironmentVariable(kChildVariable) != u"focus")
        GTEST_SKIP() << "runs only as a child of ShortcutGlobalKeys";
    // Holds Control+Option+K, as another program's global shortcut would.
    std::unique_ptr<QVX11KeyGrabber> grabber = QVX11KeyGrabber::create();
    if (grabber && grabber->grab(1, QKeyCombination(Qt::ControlModifier | Qt::AltModifier, Qt::Key_K)))
        say(QStringLiteral("HOLDS"));
    FocusWindow w;
    w.setFocusPolicy(Qt::StrongFocus);
    w.resize(200, 100);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    say(QStringLiteral("WINDOW %1").arg(w.winId()));
    say(QStringLiteral("READY"));
    (void)QTest::qWaitFor([] { return false; }, qvtest::deadlineMs(60000));
}
