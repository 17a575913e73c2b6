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

} // namespace qvtest
