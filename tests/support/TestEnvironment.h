#pragma once

#include <QByteArray>
#include <QString>

namespace qvtest {

// Points the per-user folders (XDG) of this test process at a fresh temporary folder. Called by
// the test main before the application object exists.
void isolateUserFolders();
// The temporary home of this test process.
QString testHome();
// The end of a test program, after its application object went: removes the isolated user
// folders and ends the process with the tests' result. Outside the sanitizer builds the static
// teardown is skipped: every service is gone by then, and what is left (the libraries' own
// globals) races with the detached network threads still finishing at exit. The sanitizer builds
// keep it for their reports at exit.
[[noreturn]] void endTestProgram(int rc);
// Called before each test: fresh singletons and fresh user defaults.
void resetPerTestState();
// Installs the listener that calls resetPerTestState() around every test.
void installPerTestReset();

// A test's deadline for an awaited event, which only bounds a failure: a passing test does not
// wait any longer for it. It stretches with the machine: the sanitizer builds run the same code
// several times slower (ThreadSanitizer about ten times), and a machine whose processors are all
// busy (a parallel build beside the tests, more tests than cores) runs each test slower still.
// The load factor is read from the system's run-queue average at the time of the call, against
// the processors this process may run on; QV_TEST_DEADLINE_FACTOR fixes it instead.
#if defined(__SANITIZE_THREAD__)
inline constexpr int kSlowBuildFactor = 8;
#elif defined(__SANITIZE_ADDRESS__)
inline constexpr int kSlowBuildFactor = 4;
#else
inline constexpr int kSlowBuildFactor = 1;
#endif
// The stretch for the machine's load now: 1.5 on an idle machine, growing by 2 for each
// multiple of the processors that is runnable, at most 12.
double loadStretch();
// ms scaled by the build's and the machine's factors.
int deadlineMs(int ms);

// The mark of a sanitizer's report in what a program wrote on stderr (an empty string when
// there is none): an instrumented program goes on after most reports, and a program that is
// stopped or killed ends with a code nobody reads, so its output is what tells.
QString sanitizerReportIn(const QByteArray& log);

// The web engine runs in a root container without a display: its sandbox is switched off for this
// test process (before the first web view is made).
void runWebEngineWithoutSandbox();

} // namespace qvtest
