#pragma once

#include <QString>

namespace qvtest {

// Points the per-user folders (XDG) of this test process at a fresh temporary folder. Called by
// the test main before the application object exists.
void isolateUserFolders();
// The temporary home of this test process.
QString testHome();
// Called before each test: fresh singletons and fresh user defaults.
void resetPerTestState();
// Installs the listener that calls resetPerTestState() around every test.
void installPerTestReset();

// A test's deadline for an awaited event, which only bounds a failure. The sanitizer builds run
// the same code several times slower (ThreadSanitizer about ten times), so their bounds grow with
// them; a passing test does not wait any longer for it.
#if defined(__SANITIZE_THREAD__)
inline constexpr int kSlowBuildFactor = 8;
#elif defined(__SANITIZE_ADDRESS__)
inline constexpr int kSlowBuildFactor = 4;
#else
inline constexpr int kSlowBuildFactor = 1;
#endif
constexpr int deadlineMs(int ms)
{
    return ms * kSlowBuildFactor;
}

} // namespace qvtest
