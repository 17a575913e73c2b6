#pragma once
#include <QString>

// Paths of this build for the tests. The values are made by tests/CMakeLists.txt into
// BuildPaths.cpp of the build folder, so that the tests using them compile the same in every
// clone (and the compiler cache serves them to any clone).
namespace qvtest {
QString backendExe();     // the local back end program
QString terminalExe();    // the terminal program
QString tlsDir();         // the build's test CA, server certificate and trade key pair
QString sourceDir();      // the source root
QString backendDataDir(); // the back end's simulated data (source tree)
} // namespace qvtest
